// Crossover and mutation, shared by both selection schemes.
#pragma once

#include "engine/Kromosom.h"

// Breeds a child of A and B into u, the individual it replaces (which may be
// A or B), and keeps it in the working child as well. (When the parents are
// equal, B itself is mutated and evaluated first.) u gets the genes of the
// representation in use and the working child's stale value, as a copy of
// the working child with Kopiraj would give it.
void Krizaj(const KROMOSOM &A, KROMOSOM &B, KROMOSOM &u);
// The same, breeding into the working child alone, which it returns.
const KROMOSOM &Krizaj(const KROMOSOM &A, KROMOSOM &B);
void MutirajBinarno(KROMOSOM &c, int32_t k);
void MutirajRealno(KROMOSOM &c, double s);
double SkalaMutacije();
