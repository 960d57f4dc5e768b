// How long a configuration's runs take to reach a target value: the
// run-length distribution by generations and by evaluations, the expected
// running time, and the distribution aggregated over several targets.
//
// A run reaches a target at its first improvement whose new record is at
// least the target. Evaluations are the engine's own count, not estimated
// from generations: the number of evaluations per generation depends on the
// population (a crossover of equal parents evaluates once more) and, in the
// tournament scheme, on the generator.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace morvik::exp {

// One new record of a run.
struct Poboljsanje {
    int32_t Generacija = 0;  // as the run's history gives it
    int64_t Evaluacija = 0;  // evaluations made when it was found (this one included)
    double Vrijednost = 0.0;
};

// What a run's course says about reaching targets. A count that is not
// known (a run of a program that kept none) is -1.
struct TijekRuna {
    int32_t Generacije = 0;   // generations the run made
    int64_t Evaluacije = -1;  // evaluations it made in all
    std::vector<Poboljsanje> Poboljsanja;  // oldest first
};

// The first improvement that reaches the target; nothing when none does.
std::optional<Poboljsanje> Dosezanje(const TijekRuna &r, double cilj);

enum class Os { Generacije, Evaluacije };

// A step of a distribution: from X on, the share Udio (0 ... 1).
struct Stepenica {
    double X = 0.0;
    double Udio = 0.0;
    bool operator==(const Stepenica &) const = default;
};

// The share of the pairs (run, target) in which the run had reached the
// target by each number of generations or evaluations: one step where the
// share grows, in increasing X. With one target it is the run-length
// distribution. Empty when no run reached any target, or when the
// evaluations of a run are not known.
std::vector<Stepenica> Ecdf(const std::vector<TijekRuna> &runovi, const std::vector<double> &ciljevi, Os os);

inline constexpr std::string_view ObjasnjenjeRld =
    "Run-length distribution: for each number of generations (or evaluations of the objective), the "
    "share of runs that had reached the target by then; a curve that rises earlier and higher is a "
    "configuration that gets there sooner and more often.";
inline constexpr std::string_view ObjasnjenjeErt =
    "Expected running time (ERT): the evaluations that all runs spent, the successful ones until they "
    "reached the target and the others until their end, divided by the number of successful runs: "
    "about how many evaluations it takes to reach the target once, restarts included (infinite when "
    "no run reached it).";
inline constexpr std::string_view ObjasnjenjeSkupneEcdf =
    "ECDF over targets: for each number of evaluations, the share of all pairs of a run and a target "
    "in which the run had reached the target by then; one curve that sums up easy and hard targets.";

// A configuration's runs against one target.
struct VrijemeDoCilja {
    int Runova = 0;
    int Dosegnulo = 0;
    std::vector<Stepenica> PoGeneracijama;
    std::vector<Stepenica> PoEvaluacijama;  // empty when the evaluations are not known
    // Of all runs, the successful ones to the improvement that reached the
    // target, the others to their end, over the successful runs: infinite
    // when none reached it, NaN without runs; the evaluations' NaN also when
    // they are not known.
    double Ert = 0.0;
    double ErtGeneracija = 0.0;
    // The largest generations and evaluations of a run: how far the
    // distributions are known (the evaluations -1 when not known).
    int32_t NajviseGeneracija = 0;
    int64_t NajviseEvaluacija = -1;
};
VrijemeDoCilja DoCilja(const std::vector<TijekRuna> &runovi, double cilj);

}  // namespace morvik::exp
