// One run of the engine, driven the same way by every front end: the order
// of the engine's calls, the run on a thread of its own, its progress read
// from any thread, and how it ended.
//
// The engine's state is one per process, so one Izvodenje drives it at a
// time. Load the parameters (UcitajParametre, or PripremiRun, which also
// checks them) and make the output ready (PripremiIzlaz) first; then
// Pokreni.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "run/Kraj.h"

namespace morvik {

struct Napredak {
    int32_t Generacija = 0;  // RbrGen
    int32_t MaxGen = 0;
    double Najbolja = 0.0;   // MaxV
};

struct Ishod {
    Kraj KrajRuna = Kraj::Nema;
    // The ProvjeriParametre code for Odbijen, the system's error number for
    // Zapis, 0 otherwise.
    int32_t Razlog = 0;
    int32_t Generacija = 0;  // RbrGen as the run left it
    int32_t MaxGen = 0;
    double Najbolja = 0.0;
    std::vector<double> X;  // the best individual's values (Dim of them)
    // Their names, in slot order, where the problem names them (a formula;
    // maybe fewer than X); none for the built-in functions.
    std::vector<std::string> Imena;
    uint32_t Sjeme = 0;
    // False for a run taken up from a checkpoint that kept no seed (Sjeme
    // is then 0).
    bool SjemePoznato = true;
    // Evaluations of the objective in the whole run; -1 when not known.
    int64_t Evaluacije = -1;
    int32_t GeneracijaNajbolje = -1;  // where the record last rose
    std::string Iznimka;    // what an error that escaped the engine said
    double Trajanje = 0.0;  // seconds
};

// The best individual found so far (or by the last run): its values.
std::vector<double> NajboljiSada();
// The value at t of the curve model of the loaded function, for values X
// (40 doubles); 0 when the function is no curve model.
double VrijednostModela(double t, const double *X);

class Izvodenje {
public:
    // Called on the run's thread when the run has ended, after the ending
    // is stored; keep it short (hand it on to your own thread).
    using Obavijest = std::function<void(const Ishod &)>;

    Izvodenje() = default;
    Izvodenje(const Izvodenje &) = delete;
    Izvodenje &operator=(const Izvodenje &) = delete;
    // Stops a run still in progress and waits for it.
    ~Izvodenje();

    // Starts a run of the parameters the engine holds: what earlier runs of
    // the process left in the engine forgotten (so that the seed alone
    // decides the run, as in a fresh process), the control word set to run,
    // the generator seeded (from the clock when no seed is given, as
    // InitMorvik does, but the seed is kept), then vrsta on a new thread.
    // False when a run of this object is still in progress.
    bool Pokreni(std::optional<uint32_t> sjeme, Obavijest kraj = {});
    // Goes on with the run whose state the engine holds (stopped or paused
    // at a generation's end, or read from a checkpoint), on a new thread; the
    // generator goes on from where that run left it, and the seed is that
    // run's.
    bool Nastavi(Obavijest kraj = {});
    // Asks the run to wait at the end of its generation, or to go on.
    static void Pauziraj(bool pauza);
    // True while the run waits in a pause.
    static bool UPauzi();
    // Asks the run to stop at the end of its generation; returns at once.
    void Zaustavi();
    // Waits for the run to end and gives its ending (Kraj::Nema when none
    // was started).
    Ishod Cekaj();

    // True from Pokreni until the run's thread has stored the ending.
    bool UTijeku() const;
    // The ending of the last run, once it has ended.
    std::optional<Ishod> ZadnjiIshod() const;
    // The seed of the run in progress or of the last one (0 when a run
    // taken up from a checkpoint does not know it).
    uint32_t Sjeme() const { return sjeme_; }

    // Progress from the engine: safe from any thread at any time.
    static Napredak Procitaj();

private:
    bool Zapocni();
    void Radi(Obavijest kraj, bool nastavak);

    mutable std::mutex brava_;
    std::thread nit_;
    bool uTijeku_ = false;               // under brava_
    std::optional<Ishod> zadnji_;        // under brava_
    uint32_t sjeme_ = 0;
    bool sjemePoznato_ = true;
};

}  // namespace morvik
