// A run's history as the engine keeps it, read in one piece, and as CSV
// written and read back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace morvik {


struct TockaNapretka {
    int32_t Generacija;
    double Vrijednost;  // the new record
    // The run's evaluations when it was made, -1 when not known.
    int64_t Evaluacije = -1;
    bool operator==(const TockaNapretka &) const = default;
};

struct Uzorak {
    int32_t Generacija;
    double Najbolja;   // the population's best, or the record where that is higher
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

// A row of a run's history: a sample of the population, or an improvement
// of the best value, which has no mean and no worst.
struct RedPovijesti {
    int32_t Generacija = 0;
    double Najbolja = 0.0;
    std::optional<double> Srednja;
    std::optional<double> Najlosija;
    // An improvement's: the run's evaluations when it was made; -1 for a
    // sample, or when not known.
    int64_t Evaluacije = -1;

    bool operator==(const RedPovijesti &) const = default;
};

// One row per sample and per improvement in the order of the run (a sample
// of generation g, taken when g generations were done, before the
// improvements made in generation g).
std::vector<RedPovijesti> RedoviPovijesti(const PovijestRuna &p);

// The history as CSV: a header "generation,best,mean,worst,evaluations",
// then the rows of RedoviPovijesti, an improvement's with empty mean and
// worst, a sample's with empty evaluations (an improvement's too when they
// are not known). Numbers in the shortest form that reads back exactly.
std::string CsvPovijesti(const PovijestRuna &p);
// The rows of such a CSV (any line ends), also of one written before the
// evaluations had their column ("generation,best,mean,worst"); nothing
// when it is not one.
std::optional<std::vector<RedPovijesti>> CitajCsvPovijesti(const std::string &tekst);

}  // namespace morvik
