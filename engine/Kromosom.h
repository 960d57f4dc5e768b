// Individuals, the population and their operations: creation, decoding,
// copying and evaluation with the best-so-far record and the progress rule.
#pragma once

#include <cstdint>

#include "engine/MorvikDll.h"

constexpr int MaxVarijabli = MORVIK_NAJVISE_VARIJABLI;
constexpr int MaxJedinki = MORVIK_NAJVISE_JEDINKI;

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

// 2^brb as the bound of a gene draw. Taken in 64 bits so that 32 bits per
// gene work (every 30-bit draw is then its own gene); below one bit the only
// gene is 0, above 32 the gene simply keeps all of its 32 bits.
inline uint64_t OpsegGena(int32_t brb)
{
    if (brb <= 0)
        return 1;
    if (brb >= 32)
        return uint64_t{1} << 32;
    return uint64_t{1} << brb;
}

// A new random individual under the current parameters (Rbr and Dobrota are
// the caller's to set).
KROMOSOM *NoviKromosom();
void Dekodiraj(KROMOSOM &c);
void Kopiraj(KROMOSOM &dst, const KROMOSOM &src);
// Evaluates c, counts the evaluation, keeps the best-so-far record and
// applies the progress rule.
void Ocijeni(KROMOSOM &c);
// The run's evaluations so far, -1 when not known.
int64_t PoznateEvaluacije();

// Takes c as the new copy of the best (Najbolji: its first Dim values, Dim
// clamped to the 40 slots).
void ZapamtiNajboljeg(const KROMOSOM &c);
// Copies the best's values into X (room for 40) and returns how many; 0 when
// there is no copy. dobrota, when not null, receives its objective value.
int32_t KopirajNajboljeg(double *X, double *dobrota);

// A population of n random, evaluated individuals; the record ends at index 0.
POPULACIJA *NovaPopulacija(int32_t n);
void OslobodiPopulaciju(POPULACIJA *p);
