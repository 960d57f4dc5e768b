// Formulas against the built-in functions they write out: function 10 in
// ten variables, and the polynomial model in five parameters over thirty
// points, against the engine's function and against a copy of it that
// takes the powers of t from a table made once per run.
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
