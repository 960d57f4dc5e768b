// The engine's one 15-bit pseudo-random generator and the draws built on it.
#pragma once

#include <cstdint>

#include "engine/MorvikDll.h"  // PostaviSjeme, InitMorvik
#include "engine/Par.h"

// The generator's state; 1 when the library is loaded.
extern uint32_t StanjeGeneratora;

// The draws are defined here so that the operators' loops, which make
// several per gene, get them inlined.

// One step of the generator, and the draw a state gives: bits 16 to 30.
inline uint32_t SljedeceStanje(uint32_t s) { return s * 22695477u + 1u; }
constexpr int PomakIzvlacenja = 16;
constexpr uint32_t MaskaIzvlacenja = 0x7FFFu;
inline int32_t Izvlacenje(uint32_t s) { return static_cast<int32_t>((s >> PomakIzvlacenja) & MaskaIzvlacenja); }

// How many values one draw takes.
constexpr int BrojIzvlacenja = MaskaIzvlacenja + 1;

// One draw, 0 .. 32767.
inline int32_t Slucajno15()
{
    StanjeGeneratora = SljedeceStanje(StanjeGeneratora);
    return Izvlacenje(StanjeGeneratora);
}

// Two draws in a row as a pair of doubles, the first in lane 0.
inline Par Slucajno15Par()
{
    const uint32_t s1 = SljedeceStanje(StanjeGeneratora);
    const uint32_t s2 = SljedeceStanje(s1);
    StanjeGeneratora = s2;
#if defined(__GNUC__) && defined(__SSE2__)
    // Both draws taken out of their states side by side.
    const __m128i s = _mm_setr_epi32(static_cast<int>(s1), static_cast<int>(s2), 0, 0);
    const __m128i d = _mm_and_si128(_mm_srli_epi32(s, PomakIzvlacenja), _mm_set1_epi32(MaskaIzvlacenja));
    return _mm_cvtepi32_pd(d);
#else
    return ParIz(Izvlacenje(s1), Izvlacenje(s2));
#endif
}

// Two draws, the first giving the low 15 bits: 0 .. 2^30 - 1.
inline uint32_t Slucajno30()
{
    const uint32_t nizi = static_cast<uint32_t>(Slucajno15());
    const uint32_t visi = static_cast<uint32_t>(Slucajno15());
    return (visi << 15) | nizi;
}

// Slucajno30() modulo n; n >= 1.
inline uint32_t SlucajnoDo(uint32_t n) { return Slucajno30() % n; }

// d / 32767 * (b - a) + a for one draw d: both ends reachable.
inline double SlucajnoIzmedu(double a, double b)
{
    const double d = Slucajno15();
    return d * (1.0 / 32767.0) * (b - a) + a;
}
