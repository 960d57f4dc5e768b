// Individuals, the population and their operations: creation, decoding,
// copying and evaluation with the best-so-far record and the progress rule.
#pragma once

#include <cstdint>

constexpr int MaxVarijabli = 40;
constexpr int MaxJedinki = 300;

struct KROMOSOM {
    int32_t BrBitova;
    int32_t Rbr;
    uint32_t Bin[MaxVarijabli];
    double X[MaxVarijabli];
    double Dobrota;
};

struct POPULACIJA {
    int32_t Vel;
    int32_t Najgori;
    int32_t Prezivjeli[MaxJedinki];
    int32_t Eliminirani[MaxJedinki];
    double Relativno[MaxJedinki];
    double Kum[MaxJedinki];
    KROMOSOM *Jedinke[MaxJedinki];
};

// A new random individual under the current parameters (Rbr and Dobrota are
// the caller's to set).
KROMOSOM *NoviKromosom();
void Dekodiraj(KROMOSOM &c);
void Kopiraj(KROMOSOM &dst, const KROMOSOM &src);
// Evaluates c, keeps the best-so-far record and applies the progress rule.
void Ocijeni(KROMOSOM &c);

// A population of n random, evaluated individuals; the record ends at index 0.
POPULACIJA *NovaPopulacija(int32_t n);
void OslobodiPopulaciju(POPULACIJA *p);
