// A run's history as the engine keeps it, read in one piece, and as CSV.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace morvik {


struct TockaNapretka {
    int32_t Generacija;
    double Vrijednost;  // the new record
    bool operator==(const TockaNapretka &) const = default;
};

struct Uzorak {
    int32_t Generacija;
    double Najbolja;   // the record
    double Srednja;    // the population's mean
    double Najlosija;  // the population's lowest value
    bool operator==(const Uzorak &) const = default;
};

struct PovijestRuna {
    std::vector<TockaNapretka> Napredci;  // oldest first
    std::vector<Uzorak> Uzorci;           // oldest first
};

// The history of the run in progress or of the last run; safe from any
// thread, and it never holds the run up.
PovijestRuna ProcitajPovijest();

// The generation in which the record last rose: where the best value was
// found; -1 without improvements.
int32_t GeneracijaNajbolje(const PovijestRuna &p);

// The history as CSV: a header "generation,best,mean,worst", then one row
// per sample and per improvement in the order of the run (a sample of
// generation g, taken when g generations were done, before the improvements
// made in generation g). An improvement's row has no mean and no worst.
// Numbers in the shortest form that reads back exactly.
std::string CsvPovijesti(const PovijestRuna &p);

}  // namespace morvik
