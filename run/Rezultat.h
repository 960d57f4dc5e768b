// A run's result as a small text file: what a batch of runs (an experiment,
// a cluster job) keeps of each run. One "key=value" line each, numbers in
// the C locale, reals in the shortest form that reads back exactly:
//
//   morvik-rezultat 1
//   datoteka=<parameter file as given>
//   izlaz=<report file as given>
//   sjeme=<generator seed, 0 .. 4294967295; left out when not known (a run
//          taken up from a checkpoint of the first format)>
//   kraj=zavrsen|zaustavljen|odbijen|zapis|greska
//   razlog=<ProvjeriParametre code for odbijen, errno for zapis, else 0>
//   generacije=<RbrGen when the run ended>
//   maxgen=<MaxGen>
//   najbolja=<best value>
//   generacija_najbolje=<generation at which the best value was first
//                        reached, -1 when not known>
//   evaluacije=<evaluations of the objective in the whole run, 0 ..
//               9223372036854775807; left out when not known>
//   trajanje=<seconds of wall time>
//   x=<the best individual's values, comma-separated, Dim of them>
//   x.<name>=<the value of the variable of that name>, one line for each
//            variable a formula names, in slot order (none for the
//            built-in functions): x.b=0.25 is the second value of x when b
//            is the formula's second name
//
// Readers ignore keys they do not know, so later versions may add keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "run/Kraj.h"

namespace morvik {

struct Rezultat {
    std::string Datoteka;
    std::string Izlaz;
    std::optional<uint32_t> Sjeme;
    Kraj KrajRuna = Kraj::Nema;
    int32_t Razlog = 0;
    int32_t Generacije = 0;
    int32_t MaxGen = 0;
    double Najbolja = 0.0;
    int32_t GeneracijaNajbolje = -1;
    std::optional<int64_t> Evaluacije;
    double Trajanje = 0.0;
    std::vector<double> X;
    std::vector<std::string> Imena;  // the names of X's first values

    bool operator==(const Rezultat &) const = default;
};

// The file's text.
std::string TekstRezultata(const Rezultat &r);
// Parses the text; nothing when it is not a result file of a known version.
std::optional<Rezultat> CitajRezultat(const std::string &tekst);

// Writes the result atomically (a temporary file beside it, flushed to the
// disk unless naDisk is false, then a rename), so a reader never sees half a
// result. The reason on failure, empty on success.
std::string ZapisiRezultat(const std::string &putanja, const Rezultat &r, bool naDisk = true);
std::optional<Rezultat> UcitajRezultat(const std::string &putanja);

}  // namespace morvik
