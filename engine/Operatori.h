// Crossover and mutation, shared by both selection schemes.
#pragma once

#include "Kromosom.h"

// Breeds a child of A and B in the working child and returns it. (When the
// parents are equal, B itself is mutated and evaluated.)
const KROMOSOM &Krizaj(const KROMOSOM &A, KROMOSOM &B);
void MutirajBinarno(KROMOSOM &c, int32_t k);
void MutirajRealno(KROMOSOM &c, double s);
double SkalaMutacije();
