// The two selection schemes; each runs the generation loop on Populacija.
#pragma once

#include "engine/Kromosom.h"

// Each runs generations od, od + 1, ... up to MaxGen (a new run starts at 0,
// a run taken up again where it left off).
void SteadyState(int32_t od = 0);

// In a steady-state generation, a stop request is also looked for after
// every this many mutations.
constexpr int32_t MutacijaIzmeduPogleda = 4096;
void Turnirska(int32_t od = 0);

// The loops' common steps at a generation's end. ZaustavljenNaKraju: a stop
// was seen after generation gen (counted from 0) had run. NaGranici: gen
// generations are done and counted; takes a sample for the history, writes
// a checkpoint when one is due and waits while the run is paused. False
// when the run was stopped while it waited.
void ZaustavljenNaKraju(int32_t gen);
bool NaGranici(int32_t gen);
// A stop cut the generation in progress short.
void PrekinutaGeneracija();

// The steps of one generation, each on its own so that it can be tested.
// Steady state: statistics, elimination, reproduction, mutation.
void Statistika(POPULACIJA &p);
void Eliminacija(POPULACIJA &p);
void Reprodukcija(POPULACIJA &p);
void MutacijaSteadyState(POPULACIJA &p);
// Tournament: one three-way tournament, one mutation.
void Turnir(POPULACIJA &p);
void MutirajJednu(POPULACIJA &p);
