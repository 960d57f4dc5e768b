// Formulas against the built-in functions they write out, each evaluated
// through the engine's objective as a run evaluates it: function 10 in ten
// variables against function 11 with its formula, and the polynomial model
// (function 21) in five parameters over thirty points against function 31
// with its formula.
#pragma once

#include <map>
#include <string>

// The benchmarks BM_Formula/..., each with the counter evals/run.
void RegistrirajFormule();
// Their CPU time per evaluation (by benchmark name) as ratios, formula to built-in.
void IspisiOmjereFormula(const std::map<std::string, double> &procesorPoIzracunu);
// --formula-evaluations=NAME:N, for callgrind: n evaluations of one of them
// and nothing else (with n = 0 the set-up alone). Returns the exit status.
int IzracunajFormule(const std::string &zadatak);
