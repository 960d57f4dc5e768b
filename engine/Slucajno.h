// The engine's one 15-bit pseudo-random generator and the draws built on it.
#pragma once

#include <cstdint>

#include "MorvikDll.h"  // PostaviSjeme, InitMorvik

// The generator's state; 1 when the library is loaded.
extern uint32_t StanjeGeneratora;

// The draws are defined here so that the operators' loops, which make
// several per gene, get them inlined.

// One draw, 0 .. 32767.
inline int32_t Slucajno15()
{
    StanjeGeneratora = StanjeGeneratora * 22695477u + 1u;
    return static_cast<int32_t>((StanjeGeneratora >> 16) & 0x7FFFu);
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
