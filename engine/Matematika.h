// The engine's own elementary functions. A run must give the same bits on
// every platform and with every C library, so the objectives and the
// mutation scale use these instead of <cmath>: each follows the fdlibm 5.3
// algorithm step for step, and returns exactly what that algorithm returns.
#pragma once

double Sinus(double x);
double Kosinus(double x);
double Tangens(double x);
double Arkustangens(double x);
double KosinusHiperbolni(double x);
// x raised to y.
double Potencija(double x, double y);
