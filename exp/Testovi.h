// Rank tests between an experiment's configurations: whether their best
// values differ by more than luck, which ones are better, and by how much.
// The engine maximises, so a larger value is better throughout. Values that
// are no number (NaN) are kept out of every test and counted.
//
// Each statistic has a sentence beside it that explains it to a student,
// for the help, the manual and the report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvik::exp {

// The ranks of the values, 1 for the smallest; tied values share the mean
// of the ranks they cover (midranks).
struct Rangiranje {
    std::vector<double> Rangovi;  // in the order of the values
    double Veze = 0.0;            // the sum of t^3 - t over the groups of t tied values
};
Rangiranje Rangiraj(const std::vector<double> &vrijednosti);

// ---------------------------------------------------------------------------
// Kruskal-Wallis: do the configurations' values come from one distribution?

inline constexpr std::string_view ObjasnjenjeKruskalWallis =
    "Kruskal-Wallis test: all runs are ranked together; if every configuration were equally good, each "
    "would get about the same average rank, and the p-value is the chance of average ranks at least as "
    "different as these by luck alone (small p: some configuration differs).";

struct KruskalWallis {
    double H = 0.0;  // corrected for ties; NaN when the test cannot be made
    int Df = 0;      // groups with a value, less one
    double P = 0.0;  // chi-square with Df degrees of freedom; NaN when the test cannot be made
    int N = 0;       // values in the test
};
// Needs at least two groups with values and two different values; empty
// groups take no part.
KruskalWallis TestKruskalWallis(const std::vector<std::vector<double>> &skupine);

// ---------------------------------------------------------------------------
// Friedman: the same, for a design in which every configuration ran the same
// seeds, comparing the configurations seed by seed.

inline constexpr std::string_view ObjasnjenjeFriedman =
    "Friedman test: when every configuration ran the same seeds, the configurations are ranked within "
    "each seed; if they were equally good, their rank sums would be about equal, and the p-value is the "
    "chance of rank sums at least as different as these by luck alone.";

struct Friedman {
    double ChiKvadrat = 0.0;  // corrected for ties within blocks; NaN when the test cannot be made
    int Df = 0;               // treatments less one
    double P = 0.0;           // NaN when the test cannot be made
    int Blokova = 0;
    // Kept for the post-hoc comparison: the rank sum of each treatment
    // (larger for larger values) and the sum of all squared ranks.
    std::vector<double> ZbrojeviRangova;
    double ZbrojKvadrataRangova = 0.0;
};
// blokovi[b][j]: the value of treatment j in block b, every block of the
// same length (no NaN). Needs two blocks and two treatments; the test cannot
// be made when every block is one tie.
Friedman TestFriedman(const std::vector<std::vector<double>> &blokovi);

// The post-hoc comparison of two treatments after a Friedman test: Conover's
// t test of their rank sums, with (blocks - 1)(treatments - 1) degrees of
// freedom, as racing tuners use it (no further correction: it is made only
// when the Friedman test itself has found a difference).
inline constexpr std::string_view ImePostHoca = "Conover post-hoc test after the Friedman test";
inline constexpr std::string_view ObjasnjenjePostHoca =
    "Conover post-hoc test: after a Friedman test has found a difference, two configurations differ "
    "when their rank sums are further apart than the seed-to-seed variation of the ranks allows; the "
    "p-value is the chance of so large a gap by luck alone.";

struct PostHoc {
    double Razlika = 0.0;  // rank sum of a less that of b
    double T = 0.0;        // |Razlika| over its standard error; infinite when the ranks never vary
    int Df = 0;
    double P = 0.0;        // two-sided
};
PostHoc TestConover(const Friedman &f, std::size_t a, std::size_t b);

// ---------------------------------------------------------------------------
// Wilcoxon rank-sum (Mann-Whitney U): is one configuration's value larger
// than the other's more often than not?

inline constexpr std::string_view ObjasnjenjeMannWhitney =
    "Wilcoxon rank-sum (Mann-Whitney U) test: counts how often a run of one configuration beats a run of "
    "the other; the p-value is the chance of a count at least this far from an even split by luck "
    "alone. Exact for small samples without ties, otherwise the normal approximation with tie and "
    "continuity corrections.";

enum class MetodaP {
    Tocna,     // the exact distribution of U (samples under 50 each, no ties)
    Normalna,  // the normal approximation, corrected for ties and for continuity
};
std::string_view ImeMetode(MetodaP m);  // "exact", "normal approximation ..."

struct MannWhitney {
    double U = 0.0;  // of the first sample: the pairs it wins, and half the tied ones
    double P = 0.0;  // two-sided; NaN when a sample is empty; 1 when every value is the same
    MetodaP Metoda = MetodaP::Tocna;
};
MannWhitney TestMannWhitney(const std::vector<double> &a, const std::vector<double> &b);

// Holm's step-down correction of p-values for the number of comparisons
// made; in the order given. NaN stays NaN and is not counted.
inline constexpr std::string_view ObjasnjenjeHolm =
    "Holm's correction: many comparisons make some small p-values by luck; Holm's method raises each "
    "p-value by the number of comparisons still in question, so that all of them together are wrong "
    "with at most the chosen chance (alpha).";
std::vector<double> Holm(const std::vector<double> &p);

// ---------------------------------------------------------------------------
// The Vargha-Delaney A effect size: the chance that a run of the first
// configuration beats one of the second (a tie counting half).

inline constexpr std::string_view ObjasnjenjeVarghaDelaney =
    "Vargha-Delaney A: the chance that a run of one configuration beats a run of the other (a tie counts "
    "half); 0.5 means no difference, and the distance from 0.5 reads as negligible (under 0.06), small "
    "(under 0.14), medium (under 0.21) or large.";

enum class Ucinak { Zanemariv, Malen, Srednji, Velik };
std::string_view ImeUcinka(Ucinak u);  // negligible, small, medium, large
// The thresholds of Vargha and Delaney (2000): 0.56, 0.64 and 0.71 (and
// 0.44, 0.36 and 0.29 below 0.5).
Ucinak VelicinaUcinka(double a);

// ---------------------------------------------------------------------------
// The whole comparison of an experiment's configurations.

struct Ishod {
    uint32_t Sjeme = 0;
    double Vrijednost = 0.0;  // the run's best value; NaN when it has none
};
struct Skupina {
    std::string Ime;  // k01
    std::vector<Ishod> Ishodi;
};

inline constexpr std::string_view ObjasnjenjePobjeda =
    "Beats: the configurations that this one is better than with a Holm-corrected rank-sum p-value "
    "below alpha; a configuration that beats none and is beaten by none is not shown to differ.";
inline constexpr std::string_view ObjasnjenjePoretka =
    "Ranking: all runs are ranked together, the best value first; a configuration's place is the median "
    "of its runs' ranks. The best group are the configurations that the first does not beat "
    "significantly: any of them may be as good.";

struct OpisSkupine {
    int Vrijednosti = 0;  // values in the tests
    int BezBroja = 0;     // NaN values left out
    // Of the runs' ranks among all runs, 1 for the largest value; NaN without values.
    double MedijanRanga = 0.0;
    double SrednjiRang = 0.0;
};

struct UsporedbaPara {
    std::size_t A = 0, B = 0;  // configurations, A < B
    MannWhitney Test;          // of A's values against B's
    double PHolm = 0.0;
    double VDA = 0.0;  // A over B; NaN when either has no value
    Ucinak Velicina = Ucinak::Zanemariv;
    // The configuration significantly better (PHolm < alpha), if either.
    std::optional<std::size_t> Bolja;
};

struct Usporedba {
    double Alfa = 0.05;
    std::vector<OpisSkupine> Skupine;  // in the order given
    KruskalWallis KW;
    // Over the seeds that every configuration has a value of, when at least
    // two; the seeds that some configuration lacks are counted.
    std::optional<Friedman> F;
    int IzostavljenaSjemena = 0;
    std::vector<UsporedbaPara> Parovi;  // (0,1), (0,2), ..., (1,2), ...
    // Pobjeduje[i][j]: i is significantly better than j.
    std::vector<std::vector<bool>> Pobjeduje;
    // Best first: by median rank, then mean rank, then the order given;
    // configurations without values last.
    std::vector<std::size_t> Poredak;
    // The first of the ranking and every configuration with values that it
    // does not beat significantly, in the ranking's order; empty when no
    // configuration has a value.
    std::vector<std::size_t> NajboljaSkupina;
};
Usporedba Usporedi(const std::vector<Skupina> &skupine, double alfa = 0.05);

}  // namespace morvik::exp
