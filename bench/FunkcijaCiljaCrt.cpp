// The objective functions as a build with the C library's elementary
// functions compiles them: the engine's own source with <cmath>'s functions
// in place of the engine's, inline where the compiler sees them (so that, as
// in such a build, it turns a square through pow into a multiplication).
#include <cmath>

#include "engine/FunkcijaCilja.h"
#include "engine/Matematika.h"

#define Sinus std::sin
#define Kosinus std::cos
#define Tangens std::tan
#define Arkustangens std::atan
#define KosinusHiperbolni std::cosh
#define Potencija std::pow
#define FunkcijaCilja FunkcijaCiljaCrt
#define ModelNiza ModelNizaCrt
#define ImpulsniModel ImpulsniModelCrt

#include "engine/FunkcijaCilja.cpp"
