// An experiment's statistics and runs as text: the table printed at the end,
// and CSV files for spreadsheets, R or pandas (header line, one row each,
// numbers in the shortest form that reads back exactly, empty where there
// is no number).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "exp/Baza.h"
#include "exp/Statistika.h"

namespace morvik::exp {

// Columns: configuration, one per varied key, runs, median, mean, sd (sample,
// n - 1), min, max; with a target also reached (share) and median generation.
// When runs gave NaN, a column NaN after runs counts them (and a line says
// so); the columns from median on leave them out.
std::string TablicaStatistike(const std::vector<StatistikaKonfiguracije> &s, const std::vector<Variranje> &variranja,
                              std::optional<double> cilj);

// configuration, <varied keys>, runs [, nan_runs], median, mean, sd, min,
// max [, target, reached, share_reached, median_generation_reached];
// nan_runs only when runs gave NaN.
std::string CsvSazetka(const std::vector<StatistikaKonfiguracije> &s, const std::vector<Variranje> &variranja,
                       std::optional<double> cilj);

// configuration, <varied keys>, seed, ending, best, best_generation,
// generations, max_generations, seconds [, target_generation], report,
// x1, x2, ...; target_generation is empty for a run that did not reach the
// target, -1 for one that reached it at a generation not known.
std::string CsvRunova(const std::vector<ZapisKonfiguracije> &konfiguracije, const std::vector<ZapisRuna> &runovi,
                      const std::vector<Variranje> &variranja, std::optional<double> cilj);

}  // namespace morvik::exp
