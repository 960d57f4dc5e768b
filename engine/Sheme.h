// The two selection schemes; each runs the generation loop on Populacija.
#pragma once

#include "Kromosom.h"

void SteadyState();

// In a steady-state generation, a stop request is also looked for after
// every this many mutations.
constexpr int32_t MutacijaIzmeduPogleda = 4096;
void Turnirska();

// The steps of one generation, each on its own so that it can be tested.
// Steady state: statistics, elimination, reproduction, mutation.
void Statistika(POPULACIJA &p);
void Eliminacija(POPULACIJA &p);
void Reprodukcija(POPULACIJA &p);
void MutacijaSteadyState(POPULACIJA &p);
// Tournament: one three-way tournament, one mutation.
void Turnir(POPULACIJA &p);
void MutirajJednu(POPULACIJA &p);
