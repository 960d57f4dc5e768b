// An experiment's statistics and runs as text: the table printed at the end,
// and CSV files for spreadsheets, R or pandas (header line, one row each,
// numbers in the shortest form that reads back exactly, empty where there
// is no number).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "exp/Analiza.h"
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
// max [, target, reached, share_reached, median_generation_reached] (the
// first target), median_rank, mean_rank, place, best_group (1 or 0), beats
// (the configurations it beats, separated by blanks), and per target T:
// reached@T, share_reached@T, ert@T (evaluations), ert_generations@T;
// nan_runs only when runs gave NaN.
std::string CsvSazetka(const std::vector<StatistikaKonfiguracije> &s, const Analiza &a,
                       const std::vector<Variranje> &variranja);

// Every pair of configurations: a, b, u (of a), p, method (exact or normal),
// p_holm, a12 (Vargha-Delaney A of a over b), effect, better (the
// configuration significantly better, empty when neither).
std::string CsvParova(const Analiza &a, const std::vector<ZapisKonfiguracije> &konfiguracije);

// The comparison for the report: the Kruskal-Wallis and Friedman tests, the
// configurations in the ranking's order with whom each beats, every pair,
// and the best group in one line.
std::string TekstUsporedbe(const Analiza &a, const std::vector<ZapisKonfiguracije> &konfiguracije,
                           const std::vector<Variranje> &variranja);

// Per target, per configuration: runs, reached, share, ERT in evaluations
// and in generations; with several targets also the share of all pairs of
// run and target reached. Empty without targets.
std::string TekstDoCilja(const Analiza &a, const std::vector<ZapisKonfiguracije> &konfiguracije,
                         const std::vector<Variranje> &variranja);

// A tuning: how far it went (races, rounds, runs of the budget, how it
// ended), the candidates drawn, refused and eliminated, and the survivors
// best first with their settings; with sPojedinostima also every round's
// test and every elimination with its reason.
std::string TekstUtrke(const StanjeUtrke &s, const std::vector<ZapisKonfiguracije> &konfiguracije,
                       const std::vector<Variranje> &stupci, bool sPojedinostima);

// "k01 k03": the configurations that the i-th beats.
std::string KogaPobjeduje(const Usporedba &u, const std::vector<ZapisKonfiguracije> &konfiguracije, std::size_t i);

// configuration, <varied keys>, seed, ending, best, best_generation,
// generations, max_generations, seconds [, target_generation], report,
// evaluations (empty when not known), x1, x2, ...; target_generation is empty
// for a run that did not reach the target, -1 for one that reached it at a
// generation not known.
std::string CsvRunova(const std::vector<ZapisKonfiguracije> &konfiguracije, const std::vector<ZapisRuna> &runovi,
                      const std::vector<Variranje> &variranja, std::optional<double> cilj);

}  // namespace morvik::exp
