// Statistics of an experiment's runs, per configuration.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exp/Baza.h"

namespace morvik::exp {

// The target of the table per configuration: the first of an experiment's
// targets; none without.
inline std::optional<double> PrviCilj(const std::vector<double> &ciljevi)
{
    return ciljevi.empty() ? std::nullopt : std::optional(ciljevi.front());
}

// Only runs that ran all their generations count in the statistics; of
// those, a run whose best value is no number (NaN: the objective gave none)
// is counted apart and left out of the statistics of the values.
bool RunZavrsen(const ZapisRuna &r);

// The p-quantile (0 <= p <= 1) of sorted values, linear between the two
// nearest order statistics: h = (n - 1) p, x[floor h] + (h - floor h)
// (x[floor h + 1] - x[floor h]). The median is the 0.5-quantile.
double Kvantil(const std::vector<double> &sortirano, double p);

// The generation at which the run first reached the target: the first row
// of its history whose best value is at least the target, or, without a
// history, the generation of its best value when that is at least the
// target. -1 when the run reached it but that generation is not known;
// nothing when it did not reach it.
std::optional<int32_t> GeneracijaCilja(const ZapisRuna &r, double cilj);

struct StatistikaKonfiguracije {
    int Konfiguracija = 0;
    std::string Ime;
    std::vector<Postavka> Postavke;
    int Runova = 0;    // runs that ran all their generations
    int BezBroja = 0;  // of them, those whose best value is NaN
    // Of the best values of the others; NaN without any. The standard
    // deviation is the sample one (divided by n - 1), NaN for fewer than 2.
    double Medijan = 0.0;
    double Srednja = 0.0;
    double StdDev = 0.0;
    double Min = 0.0;
    double Max = 0.0;
    // With a target: the runs that reached it, their share of Runova, and
    // the median of the generations at which they did (NaN when none did).
    int Dosegnulo = 0;
    double Udio = 0.0;
    double MedijanGeneracije = 0.0;
};

// One entry per configuration, in their order; runs in any order.
std::vector<StatistikaKonfiguracije> Statistika(const std::vector<ZapisKonfiguracije> &konfiguracije,
                                                const std::vector<ZapisRuna> &runovi,
                                                std::optional<double> cilj);

// Whether any configuration has runs whose best value is NaN.
bool ImaBezBroja(const std::vector<StatistikaKonfiguracije> &s);

// The best values of a configuration's finished runs, sorted, NaN left out.
std::vector<double> NajboljeVrijednosti(const std::vector<ZapisRuna> &runovi, int konfiguracija);

// Median best value by generation, with its quartiles, over the histories
// of a configuration's finished runs. A history has rows where the best
// value changed (and samples between); at a generation each run counts with
// its last row up to it, from its first row on. The generations are those of
// the rows, or 1000 spread evenly over them when there are more.
struct TockaKonvergencije {
    int32_t Generacija = 0;
    double Q1 = 0.0;
    double Medijan = 0.0;
    double Q3 = 0.0;
};
std::vector<TockaKonvergencije> Konvergencija(const std::vector<ZapisRuna> &runovi, int konfiguracija);

}  // namespace morvik::exp
