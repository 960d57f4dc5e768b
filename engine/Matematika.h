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
double Eksponent(double x);
double Logaritam(double x);          // natural
double DekadskiLogaritam(double x);  // base 10
double Arkussinus(double x);
double Arkuskosinus(double x);
// The angle of the point (x, y), -pi to pi: atan2.
double Arkustangens2(double y, double x);
double SinusHiperbolni(double x);
double TangensHiperbolni(double x);

// Exact in IEEE arithmetic, written out so that a NaN, too, comes out with
// the same bits from every compiler and C library: a NaN argument is returned
// (quieted by the square root, unchanged by the others).
double Korijen(double x);          // a negative x gives the default NaN
double ZaokruziNadolje(double x);  // floor
// The smaller and the larger; -0 is taken as smaller than +0, and a NaN
// wins: a when a is one, else b.
double Minimum(double a, double b);
double Maksimum(double a, double b);

// Potencija(x, y), with the same bits, for a caller that raises the same
// bases again and again: log2(x), the costlier half of the work, is kept in
// log2x, one for each base. A zero LOGARITAM2 is one not known yet; the
// call fills it in where it needs it.
struct LOGARITAM2 {
    double Visi = 0.0, Nizi = 0.0;
};
double Potencija(double x, double y, LOGARITAM2 &log2x);
