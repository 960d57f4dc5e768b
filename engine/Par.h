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

// Four doubles at a time with AVX, where GCC or Clang can give it for
// x86-64: the loops that use it are compiled a second time for AVX, taken
// when the processor has it, and give the same values either way. Not on
// Windows, where GCC does not align the stack for AVX's spills.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(_WIN32)
#define PAR_AVX 1
typedef double Cetiri __attribute__((vector_size(32)));
inline bool ImaAvx()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx");
}
#else
#define PAR_AVX 0
inline bool ImaAvx() { return false; }
#endif

// Whether those loops take AVX: as the processor allows; tests turn it off
// to try the other way.
inline bool SaAvx = ImaAvx();

// For the helpers of a loop compiled for AVX: inlined into it, they are
// compiled for AVX too.
#if defined(__GNUC__)
#define UVIJEK_UMETNI inline __attribute__((always_inline))
#else
#define UVIJEK_UMETNI inline
#endif
