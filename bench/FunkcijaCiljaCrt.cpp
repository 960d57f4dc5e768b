// The objective functions as a build with the C library's elementary
// functions compiles them: the engine's own source with <cmath>'s functions
// in place of the engine's, inline where the compiler sees them (so that, as
// in such a build, it turns a square through pow into a multiplication).
#include <cmath>

#include "engine/FunkcijaCilja.h"
#include "engine/Matematika.h"

namespace {
inline double PotencijaCrt(double x, double y) { return std::pow(x, y); }
inline double PotencijaCrt(double x, double y, LOGARITAM2 &) { return std::pow(x, y); }
}  // namespace

#define Sinus std::sin
#define Kosinus std::cos
#define Tangens std::tan
#define Arkustangens std::atan
#define KosinusHiperbolni std::cosh
#define Potencija PotencijaCrt
#define FunkcijaCilja FunkcijaCiljaCrt
#define ModelNiza ModelNizaCrt
#define ImpulsniModel ImpulsniModelCrt
// Its own table of the points, made with the C library's powers.
#define TockeCilja TockeCiljaCrt

#include "engine/FunkcijaCilja.cpp"

TOCKE_CILJA TockeCiljaCrt;
