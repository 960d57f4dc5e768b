// The racing tuner: it draws candidate configurations over parameter ranges,
// runs them on the same seeds in rounds, drops those that a Friedman test
// with its post-hoc comparison shows to be worse, and spends the rest of the
// budget on the survivors and on new candidates drawn around them.
//
// Pure logic, deterministic for a given seed, without I/O: the caller runs
// the runs. The state answers "which runs next" (SljedeciRunovi) and takes
// their results (PrimiRezultate), which gives the new state with the
// eliminations and their reasons; it can be written as text and read back,
// so that a killed tuning resumes with the same decisions.
//
// The tuning goes in races. Race 1 draws candidates uniformly over the
// ranges; each later race keeps the best survivors of the one before (the
// elites, whose runs count again) and draws new candidates around them,
// closer as the races go on. Within a race, round r runs seed r on every
// candidate still in it (a candidate that has that run already does not run
// it again); from round PrviTest on, after every round, a Friedman test of
// the candidates over the race's seeds, and if it finds a difference, every
// candidate that Conover's post-hoc test shows to be worse than the best is
// eliminated. A race ends when few candidates are left, or when its share
// of the budget cannot pay the next round; the tuning ends when the budget
// cannot pay the next round, or when no new candidate can be drawn.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exp/Nacrt.h"
#include "exp/Testovi.h"

namespace morvik::exp {

// The values of one parameter in a tuning: an integer range, whose values
// have an order (a candidate is drawn near its parent's value), or a list of
// choices, which have none.
struct Raspon {
    std::string Kljuc;                  // the key's long name: VELPOP
    std::vector<std::string> Izbori;    // the choices in canonical form; empty for a range
    int64_t Od = 0, Do = 0, Korak = 1;  // a range: Od, Od + Korak, ..., Do

    uint64_t Broj() const;
    std::string Vrijednost(uint64_t i) const;
    bool Uredjen() const { return Izbori.empty(); }
    // As an argument: "VELPOP=20..200:10", "REPREZENTACIJA=BINARNA,FP".
    std::string Tekst() const;
    bool operator==(const Raspon &) const = default;
};

// One --tune argument: "KEY=LOW..HIGH[:STEP]" (integers, HIGH = LOW plus a
// multiple of STEP) or "KEY=A,B,C". The reason on failure.
struct ProcitaniRaspon {
    Raspon R;
    std::string Greska;  // empty when R holds the range
};
ProcitaniRaspon ProcitajRaspon(const std::string &argument);

struct PostavkeUtrke {
    std::vector<Raspon> Rasponi;
    int64_t Budzet = 0;      // runs at most
    uint32_t PrvoSjeme = 1;  // round r runs seed PrvoSjeme + r - 1
    uint64_t Sjeme = 1;      // of the tuner's own draws
    double Alfa = 0.05;      // of the Friedman test and the post-hoc test
    int PrviTest = 5;        // rounds before the first test
    int PrviKandidati = 0;   // candidates of race 1; 0: from the budget

    bool operator==(const PostavkeUtrke &) const = default;
};

// The reason the settings cannot make a tuning (no range, a key twice, a
// budget too small for two candidates' first test, ...); empty when they can.
std::string ProvjeriPostavkeUtrke(const PostavkeUtrke &p);

struct Kandidat {
    int Broj = 0;                   // 1, 2, ... in the order drawn
    std::vector<uint64_t> Indeksi;  // per range, the index of its value
    int Utrka = 0;                  // the race it was drawn for
    int Roditelj = 0;               // the elite it was drawn around; 0 when drawn uniformly
    bool Ziv = true;

    bool operator==(const Kandidat &) const = default;
};

// The candidate's settings, one per range, as a configuration has them.
std::vector<Postavka> PostavkeKandidata(const PostavkeUtrke &p, const Kandidat &k);

// The engine's verdict on settings: empty when they can run, else the
// reason. The caller checks them against the base file's other values.
using ProvjeraPostavki = std::function<std::string(const std::vector<Postavka> &)>;

struct ZadatakRuna {
    int Kandidat = 0;
    uint32_t Sjeme = 0;
    bool operator==(const ZadatakRuna &) const = default;
};
struct RezultatRuna {
    int Kandidat = 0;
    uint32_t Sjeme = 0;
    double Vrijednost = 0.0;  // the run's best value; NaN ranks below every number
};

struct Eliminacija {
    enum class Zasto {
        Test,  // Conover's post-hoc test against the best, after a Friedman test
        Kraj,  // not among the elites when its race ended
    };
    Zasto Razlog = Zasto::Test;
    int Kandidat = 0;
    int Utrka = 0;
    int Krug = 0;      // the round after which it went
    int Najbolji = 0;  // the candidate it was compared with
    double PFriedman = 0.0;
    double PConover = 0.0;
    double Razlika = 0.0;  // its rank sum less the best's, over Sjemena seeds
    int Sjemena = 0;

    bool operator==(const Eliminacija &) const = default;
};
// "k07 eliminated after round 6 of race 2: worse than k03 (rank sums 14 lower
// over 6 seeds; Friedman p = 0.0031, Conover post-hoc p = 0.012)".
std::string OpisEliminacije(const Eliminacija &e);

// A round's test, when one was made.
struct ZapisKruga {
    int Utrka = 0;
    int Krug = 0;
    int Kandidata = 0;  // in the test
    double ChiKvadrat = 0.0;
    double P = 0.0;
    int Eliminirano = 0;

    bool operator==(const ZapisKruga &) const = default;
};

struct StanjeUtrke {
    PostavkeUtrke P;
    uint64_t Izvuceno = 0;  // the generator's draws so far
    int Utrka = 0;          // the race in progress
    int Krug = 0;           // its rounds done
    int64_t BudzetUtrke = 0;
    int64_t PotrosenoUtrke = 0;
    int64_t Potroseno = 0;  // runs made in all
    int Odbijeno = 0;       // draws that the engine refused
    std::vector<Kandidat> Kandidati;
    std::map<std::pair<int, uint32_t>, double> Rezultati;  // (candidate, seed)
    std::vector<Eliminacija> Eliminacije;
    std::vector<ZapisKruga> Krugovi;
    bool Gotova = false;
    std::string Kraj;  // why it ended
};

struct KorakUtrke {
    StanjeUtrke S;
    std::vector<Eliminacija> Eliminacije;  // made by this step
    std::vector<int> Novi;                 // candidates drawn by this step
    std::string Greska;                    // S is the state given when set
};

// The tuning's start: race 1's candidates drawn. The reason on failure (the
// settings, or no two candidates that the engine accepts).
KorakUtrke ZapocniUtrku(const PostavkeUtrke &p, const ProvjeraPostavki &provjera);

// The runs to make next, in the order of their seeds; empty only when the
// tuning has ended. Runs of a batch already received are not listed again.
std::vector<ZadatakRuna> SljedeciRunovi(const StanjeUtrke &s);

// Takes results of runs that SljedeciRunovi asked for, in any order and in
// any number of calls; when the batch is complete, the tests are made and
// the tuning goes on to the next batch. A result that was not asked for is
// refused, with the state unchanged.
KorakUtrke PrimiRezultate(const StanjeUtrke &s, const std::vector<RezultatRuna> &rezultati,
                          const ProvjeraPostavki &provjera);

// The candidates still in the tuning, best first: by their rank sums over
// the seeds of the race in progress (or the last one), then their numbers.
std::vector<int> PoredakZivih(const StanjeUtrke &s);

// The candidates' results as groups for the comparison statistics, named
// k<number>.
std::vector<Skupina> SkupineKandidata(const StanjeUtrke &s, const std::vector<int> &kandidati);
std::string ImeKandidata(int broj);

// The state as text (lines of words, numbers that read back exactly), and
// back. The reason on failure.
std::string ZapisiStanje(const StanjeUtrke &s);
std::optional<StanjeUtrke> CitajStanje(std::string_view tekst, std::string *greska = nullptr);

inline constexpr std::string_view ObjasnjenjeUtrke =
    "Racing: candidate settings run the same seeds in rounds; after each round from the first test on, "
    "a Friedman test asks whether they differ, and those that the Conover post-hoc test shows to be "
    "worse than the best leave the race, so that the budget goes to the settings still in question.";

}  // namespace morvik::exp
