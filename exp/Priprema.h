// The steps of an experiment around its runs, shared by the terminal
// program and the workbench: check the design, open or create the database,
// write the configuration files, gather the results that runs have left,
// and tell which runs remain.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "exp/Baza.h"
#include "exp/Brava.h"
#include "exp/Nacrt.h"
#include "exp/Utrka.h"

namespace morvik::exp {

struct Neuspjeh {
    enum Uzrok {
        LosNacrt,    // the design itself is unsound (two keys alike, ...)
        NemaOsnove,  // the base file cannot be read
        LosaOsnova,  // the base file is broken
        Granica,     // a configuration breaks an engine limit
        TudaBaza,    // the database is another experiment's, or none
        NePise,      // a file or folder cannot be created or written
        NemaBaze,    // no database to open
        Zauzeta,     // another runner has the experiment, or another program its database locked
        Interno,     // anything else (the check could not be made, ...)
    };
    Uzrok V = Interno;
    std::vector<std::string> Poruke;
};

struct OtvoreniEksperiment {
    // Held by a runner that writes, from before the database is made or
    // opened until after it is closed.
    Brava Zauzeto;
    Baza B;
    Eksperiment E;
    std::vector<ZapisKonfiguracije> Konfiguracije;
    std::filesystem::path PutBaze;
    std::filesystem::path Mapa;  // the experiment's folder
    bool Nov = false;            // the database was made just now
    std::optional<StanjeUtrke> Utrka;  // a tuning's state as stored
    // A tuning's check of its draws against the engine's limits, with the
    // base file's other values; set when it is prepared to go on.
    ProvjeraPostavki Provjera;
};

struct ZahtjevEksperimenta {
    std::string Osnova;  // the base file
    Nacrt N;
    std::vector<double> Ciljevi;    // none: those the database holds stay
    std::filesystem::path PutBaze;  // empty: beside the base file
    std::string Verzija;
    Zauzimanje Z;
};

// Checks the design through the engine, takes the experiment for this
// runner and opens the experiment's database, creating it with the
// configuration files when it does not exist yet. An existing database must
// hold the same experiment. Nothing is created or changed when a check
// fails.
struct Pripremljeno {
    std::optional<OtvoreniEksperiment> O;
    Neuspjeh N;
};
Pripremljeno PripremiEksperiment(const ZahtjevEksperimenta &z);

// Opens an existing database, for reading only or, taking the experiment
// for this runner, to collect runs into it.
Pripremljeno OtvoriEksperiment(const std::filesystem::path &putBaze, bool samoCitanje, const Zauzimanje &z = {});

// A tuning: the settings checked, the base file through the engine, the
// experiment taken for this runner and its database opened, or created with the first race's candidates, each
// checked against the engine's limits before anything runs (in the engine of
// this process). An existing database must hold the same tuning; nothing
// is created or changed when a check fails.
struct ZahtjevUtrke {
    std::string Osnova;
    PostavkeUtrke P;
    std::vector<double> Ciljevi;    // none: those the database holds stay
    std::filesystem::path PutBaze;  // empty: BASE.tune.sqlite beside the base file
    std::string Verzija;
    Zauzimanje Z;
};
Pripremljeno PripremiUtrku(const ZahtjevUtrke &z);

// A tuning's step: the runs of the tuner's batch that the database holds
// are given to it, batch after batch, until its batch lacks runs or it
// ends; each state reached is stored with the candidates it drew, whose
// files are written first. The reason when it cannot be.
std::string NapredujUtrku(OtvoreniEksperiment &o);

// The configurations of a tuning's candidates.
std::vector<Konfiguracija> KonfiguracijeKandidata(const StanjeUtrke &s, const std::vector<int> &kandidati);

// Gathers into the database the runs that have left a finished result in
// the experiment's folder but are not in it yet (left by cluster tasks, or
// by a run whose program was killed before it recorded it).
struct Prikupljeno {
    int Novih = 0;
    std::vector<std::string> Upozorenja;  // unreadable files, runs that failed
    std::string Greska;                   // the database could not be written
};
Prikupljeno PrikupiRezultate(OtvoreniEksperiment &o);

// The runs the experiment wants: every run of its grid, in run order, or the
// tuner's batch.
std::vector<Run> TrazeniRunovi(const OtvoreniEksperiment &o);

// Those that the database does not hold.
std::vector<Run> PreostaliRunovi(OtvoreniEksperiment &o, std::string *greska = nullptr);

// The configuration with that number.
const Konfiguracija *NadjiKonfiguraciju(const OtvoreniEksperiment &o, int broj);

// "k02 seed 7"
std::string OpisRuna(const OtvoreniEksperiment &o, const Run &r);

}  // namespace morvik::exp
