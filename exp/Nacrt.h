// An experiment's design: the parameters it varies, with their values, and
// the seeds that every configuration runs with. Pure data: it neither reads
// nor writes files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace morvik::exp {

// One parameter varied over a list of values, in the parameter file's own
// key (the long word of its canonical line: VELPOP, K_MUT, ...), the values
// in canonical form (decimal integers; BINARNA or FP for the representation).
struct Variranje {
    std::string Kljuc;
    std::vector<std::string> Vrijednosti;

    bool operator==(const Variranje &) const = default;
};

// One key set to one value.
struct Postavka {
    std::string Kljuc;
    std::string Vrijednost;

    bool operator==(const Postavka &) const = default;
};

struct Konfiguracija {
    int Broj = 0;                    // 1, 2, ... in the grid's order
    std::string Ime;                 // k01, k02, ...
    std::vector<Postavka> Postavke;  // one per varied key, in the order of the --vary options
};

struct Nacrt {
    std::vector<Variranje> Variranja;  // at most NajviseVariranja
    uint32_t PrvoSjeme = 1;
    uint32_t BrojSjemena = 0;  // seeds PrvoSjeme ... PrvoSjeme + BrojSjemena - 1

    bool operator==(const Nacrt &) const = default;
};

// One run: a configuration (its Broj) and a seed.
struct Run {
    int Konfiguracija = 0;
    uint32_t Sjeme = 0;

    bool operator==(const Run &) const = default;
    auto operator<=>(const Run &) const = default;
};

inline constexpr std::size_t NajviseVariranja = 2;

// The runs an experiment holds at most (configurations times seeds): each is
// a row of its database, three files of its folder and a place in the lists
// the runner keeps while it runs.
inline constexpr uint64_t NajviseRunova = 1'000'000;

// Parses one --vary argument, "KEY=V1,V2,...". The key may be given in its
// long or short form and in any case; the values are checked for their form
// only (the engine's limits are checked on whole configurations). The
// reason on failure.
struct ProcitanoVariranje {
    Variranje V;
    std::string Greska;  // empty when V holds the variation
};
ProcitanoVariranje ProcitajVariranje(const std::string &argument);

// Checks the design as a whole (at most two keys, no key twice, seeds within
// 32 bits, at most NajviseRunova runs); the reason, empty when it is sound.
std::string ProvjeriNacrt(const Nacrt &n);

// The configurations of the grid (the product of the numbers of values, at
// most UINT64_MAX), and whether the design has more runs than NajviseRunova.
uint64_t BrojKonfiguracija(const Nacrt &n);
bool PrevelikNacrt(const Nacrt &n);

// The grid of a design that ProvjeriNacrt accepts: one configuration for
// every combination of values, the first key's values changing slowest. Without a varied key there is one
// configuration, the base file as it is.
std::vector<Konfiguracija> Konfiguracije(const Nacrt &n);

// Every run: all configurations with the first seed, then all with the
// next, so that an experiment stopped halfway has every configuration
// equally far.
std::vector<Run> Runovi(const Nacrt &n);

// "VELPOP=50, M=10"; "base file" without a varied key.
std::string OpisPostavki(const std::vector<Postavka> &postavke);

// The variations as one line, "VELPOP=50,100,200 M=10,20": the form that
// identifies them in a database.
std::string TekstVariranja(const std::vector<Variranje> &v);
std::optional<std::vector<Variranje>> CitajTekstVariranja(const std::string &tekst);

}  // namespace morvik::exp
