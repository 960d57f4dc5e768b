// The two selection schemes; each runs the generation loop on Populacija.
#pragma once

#include "Kromosom.h"

void SteadyState();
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
