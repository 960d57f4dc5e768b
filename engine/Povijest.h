// A run's history: every improvement of the record, and the population's
// record, mean and worst at generations spread evenly over the run so far.
//
// The run's thread writes it; any thread reads it while the run goes on.
// Both buffers have a fixed size, so memory stays the same for any number of
// generations: when the improvements fill theirs, every other older one is
// dropped; when the samples fill theirs, every other one is dropped and the
// distance between samples doubles. A reader never waits for the writer and
// the writer never waits for a reader: a sequence number, odd while the
// buffers change, tells a reader to read again.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/MorvikDll.h"

struct NAPREDAK {
    std::atomic<int32_t> Generacija;
    std::atomic<double> Vrijednost;
    // The run's evaluations up to and including the one that improved the
    // record; -1 when not known (a run taken up from a checkpoint that
    // kept no count).
    std::atomic<int64_t> Evaluacije;
};

struct UZORAK {
    std::atomic<int32_t> Generacija;
    // The best value at that generation: the population's highest, or the
    // record where that is higher. (The record alone can lie below the
    // population: its creation starts the record again from the first
    // individual.)
    std::atomic<double> Najbolja;
    std::atomic<double> Srednja;    // the population's mean value
    std::atomic<double> Najlosija;  // the population's lowest value
};

// The samples at evenly spread generations leave room for one more: the
// run's last state, kept apart so that it never moves the spread.
constexpr int32_t NajviseRedovnih = MORVIK_NAJVISE_UZORAKA - 1;

struct POVIJEST {
    std::atomic<uint32_t> Slijed{0};  // odd while the buffers change
    std::atomic<int32_t> BrNapredaka{0};
    std::atomic<int32_t> BrUzoraka{0};
    NAPREDAK Napredci[MORVIK_NAJVISE_NAPREDAKA];
    UZORAK Uzorci[NajviseRedovnih];
    // The last state of a run that has ended, when it lies after the last
    // sample (a stop, or a last generation off the spread).
    std::atomic<bool> ImaZadnji{false};
    UZORAK Zadnji;
    // The run thread's own: a sample is taken at generations divisible by this.
    int32_t Razmak = 1;
};

extern POVIJEST Povijest;

// Starts an empty history for a new run of maxGen generations (samples at
// every generation when they all fit, else at the closest power-of-two spread
// that fits them, which keeps at least half the buffer).
void PovijestIznova(int32_t maxGen = 0);
// The record improved to vrijednost during generation gen, at the run's
// evaluacije-th evaluation.
void ZapisiNapredak(int32_t gen, double vrijednost, int64_t evaluacije);
// gen generations are done: a sample of the population when it is due.
void UzorakAkoTreba(int32_t gen);
// A sample of the population now, whatever the distance (a run's first state).
void ZapisiUzorak(int32_t gen);
// The run has ended after gen generations: its last state, kept apart.
void ZapisiZadnjiUzorak(int32_t gen);
// The run goes on from generation od: a last state kept before is no
// longer the last, and the sample of generation od is taken if it is due
// and not taken yet.
void ZaboraviZadnjiUzorak(int32_t od);
