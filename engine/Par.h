// Two doubles handled as one value, for loops whose elements are independent
// of each other: each lane computes exactly what the plain loop computes for
// its element (the same IEEE operations in the same order; nothing fused, no
// reassociation), two at a time. GCC and Clang, MinGW included, give it
// their vector extension, which becomes SSE2 on x86-64; any other compiler
// gets the plain pair below, with the same results.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__GNUC__)

typedef double Par __attribute__((vector_size(16)));
typedef int32_t CijeliPar __attribute__((vector_size(8)));

inline Par ParIz(double a, double b) { return Par{a, b}; }
inline Par ParIzCijelih(int32_t a, int32_t b) { return __builtin_convertvector((CijeliPar{a, b}), Par); }
typedef int64_t Maska __attribute__((vector_size(16)));

// Lane by lane, x > m ? x : m (a NaN in x leaves m).
inline Par Veci(Par x, Par m) { return x > m ? x : m; }
// Lane by lane, x where the mask is all ones, +0.0 where it is zero.
inline Par Maskiraj(Par x, Maska m) { return std::bit_cast<Par>(std::bit_cast<Maska>(x) & m); }

#else

struct Par {
    double v[2];
    double operator[](int i) const { return v[i]; }
};
inline Par operator+(Par a, Par b) { return Par{{a.v[0] + b.v[0], a.v[1] + b.v[1]}}; }
inline Par operator-(Par a, Par b) { return Par{{a.v[0] - b.v[0], a.v[1] - b.v[1]}}; }
inline Par operator*(Par a, Par b) { return Par{{a.v[0] * b.v[0], a.v[1] * b.v[1]}}; }
inline Par ParIz(double a, double b) { return Par{{a, b}}; }
inline Par ParIzCijelih(int32_t a, int32_t b) { return Par{{static_cast<double>(a), static_cast<double>(b)}}; }
inline Par Veci(Par x, Par m) { return Par{{x.v[0] > m.v[0] ? x.v[0] : m.v[0], x.v[1] > m.v[1] ? x.v[1] : m.v[1]}}; }
struct Maska {
    int64_t v[2];
};
inline Par Maskiraj(Par x, Maska m) { return Par{{m.v[0] ? x.v[0] : 0.0, m.v[1] ? x.v[1] : 0.0}}; }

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

// Two lanes of a mask: 0 or -1 each.
inline Maska UcitajMasku(const int64_t *p)
{
    Maska r;
    std::memcpy(&r, p, sizeof r);
    return r;
}
