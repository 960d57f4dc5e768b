// What an experiment's runs say beyond their statistics: whether the
// configurations differ by more than luck (rank tests of the best values),
// and how soon their runs reach the targets. Made from the database's
// records, for the terminal program and the workbench alike.
#pragma once

#include <vector>

#include "exp/Baza.h"
#include "exp/DoCilja.h"
#include "exp/Testovi.h"

namespace morvik::exp {

// Per configuration, in their order, the best values of its finished runs
// by seed.
std::vector<Skupina> SkupineRunova(const std::vector<ZapisKonfiguracije> &konfiguracije,
                                   const std::vector<ZapisRuna> &runovi);

// A run's course from its history's improvement rows (the rows without mean
// and worst), with its generations and evaluations; nothing for a run
// without a history, whose course is not known.
std::optional<TijekRuna> TijekIzPovijesti(const ZapisRuna &r);

struct CiljeviKonfiguracije {
    int BezPovijesti = 0;                  // finished runs left out: no history
    std::vector<VrijemeDoCilja> PoCilju;   // one per target
    // Over all targets (with one target, its run-length distribution).
    std::vector<Stepenica> SkupnoPoGeneracijama;
    std::vector<Stepenica> SkupnoPoEvaluacijama;  // empty when the evaluations are not known
    int32_t NajviseGeneracija = 0;
    int64_t NajviseEvaluacija = -1;
};

struct Analiza {
    Usporedba U;
    std::vector<double> Ciljevi;
    std::vector<CiljeviKonfiguracije> DoCilja;  // per configuration; empty without targets
    // Whether every run's evaluations are known, so that the distributions
    // can be drawn over evaluations.
    bool EvaluacijePoznate = false;
};

// The runs' histories are needed for the targets (runs without one are
// counted apart).
Analiza Analiziraj(const std::vector<ZapisKonfiguracije> &konfiguracije, const std::vector<ZapisRuna> &runovi,
                   const std::vector<double> &ciljevi, double alfa);

}  // namespace morvik::exp
