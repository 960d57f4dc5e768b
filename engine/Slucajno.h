// The engine's one 15-bit pseudo-random generator and the draws built on it.
#pragma once

#include <cstdint>

#include "MorvikDll.h"  // PostaviSjeme, InitMorvik

// One draw, 0 .. 32767.
int32_t Slucajno15();
// Two draws, the first giving the low 15 bits: 0 .. 2^30 - 1.
uint32_t Slucajno30();
// Slucajno30() modulo n; n >= 1.
uint32_t SlucajnoDo(uint32_t n);
// d / 32767 * (b - a) + a for one draw d: both ends reachable.
double SlucajnoIzmedu(double a, double b);
