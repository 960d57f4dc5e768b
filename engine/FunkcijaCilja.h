// The objective functions, chosen by the parameter RbrFje.
#pragma once

#include <cstdint>

// Objective value of one individual's values (40 slots, the first Dim used).
double FunkcijaCilja(const double *X);
// Series model of kind 0, 1, 2 or 5 at abscissa t (any other kind gives 0).
double ModelNiza(int32_t kind, const double *X, double t);
// Pulse model at abscissa t.
double ImpulsniModel(const double *X, double t);
// The formula model of function 31 at abscissa t (0 when the formula is no
// model), in a work area of its own: from any thread, also during a run.
double ModelFormuleParametara(const double *X, double t);
