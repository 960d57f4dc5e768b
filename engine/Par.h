// Two doubles handled as one value, for loops whose elements are independent
// of each other: each lane computes exactly what the plain loop computes for
// its element (the same IEEE operations in the same order; nothing fused, no
// reassociation), two at a time. GCC and Clang, MinGW included, give it
// their vector extension, which becomes SSE2 on x86-64; any other compiler
// gets the plain pair below, with the same results.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__GNUC__)

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

typedef double Par __attribute__((vector_size(16)));

inline Par ParIz(double a, double b) { return Par{a, b}; }

// Veci: lane by lane, x > m ? x : m (a NaN in x leaves m), SSE2's max
// exactly. NijeManji: bit i set where lane i of x >= c (never for a NaN).
// Razliciti: some lane of a != the same of b (as != has it: a NaN differs).
#if defined(__SSE2__)
inline Par Veci(Par x, Par m) { return _mm_max_pd(x, m); }
inline int NijeManji(Par x, Par c) { return _mm_movemask_pd(_mm_cmpge_pd(x, c)); }
inline bool Razliciti(Par a, Par b) { return _mm_movemask_pd(_mm_cmpneq_pd(a, b)) != 0; }
#else
inline Par Veci(Par x, Par m) { return x > m ? x : m; }
inline int NijeManji(Par x, Par c) { return (x[0] >= c[0] ? 1 : 0) | (x[1] >= c[1] ? 2 : 0); }
inline bool Razliciti(Par a, Par b) { return a[0] != b[0] || a[1] != b[1]; }
#endif

#else

struct Par {
    double v[2];
    double operator[](int i) const { return v[i]; }
};
inline Par operator+(Par a, Par b) { return Par{{a.v[0] + b.v[0], a.v[1] + b.v[1]}}; }
inline Par operator-(Par a, Par b) { return Par{{a.v[0] - b.v[0], a.v[1] - b.v[1]}}; }
inline Par operator*(Par a, Par b) { return Par{{a.v[0] * b.v[0], a.v[1] * b.v[1]}}; }
inline Par ParIz(double a, double b) { return Par{{a, b}}; }
inline Par Veci(Par x, Par m) { return Par{{x.v[0] > m.v[0] ? x.v[0] : m.v[0], x.v[1] > m.v[1] ? x.v[1] : m.v[1]}}; }
inline int NijeManji(Par x, Par c) { return (x.v[0] >= c.v[0] ? 1 : 0) | (x.v[1] >= c.v[1] ? 2 : 0); }
inline bool Razliciti(Par a, Par b) { return a.v[0] != b.v[0] || a.v[1] != b.v[1]; }

#endif

inline Par ParIz(double a) { return ParIz(a, a); }

// From and to memory of any alignment.
inline Par UcitajPar(const double *p)
{
    Par r;
    std::memcpy(&r, p, sizeof r);
    return r;
}

inline void SpremiPar(double *p, Par v) { std::memcpy(p, &v, sizeof v); }

