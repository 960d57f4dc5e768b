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
#include "exp/Nacrt.h"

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
        Interno,     // anything else (the check could not be made, ...)
    };
    Uzrok V = Interno;
    std::vector<std::string> Poruke;
};

struct OtvoreniEksperiment {
    Baza B;
    Eksperiment E;
    std::vector<ZapisKonfiguracije> Konfiguracije;
    std::filesystem::path PutBaze;
    std::filesystem::path Mapa;  // the experiment's folder
    bool Nov = false;            // the database was made just now
};

struct ZahtjevEksperimenta {
    std::string Osnova;  // the base file
    Nacrt N;
    std::vector<double> Ciljevi;    // none: those the database holds stay
    std::filesystem::path PutBaze;  // empty: beside the base file
    std::string Verzija;
};

// Checks the design through the engine and opens the experiment's database,
// creating it with the configuration files when it does not exist yet. An
// existing database must hold the same experiment. Nothing is created or
// changed when a check fails.
struct Pripremljeno {
    std::optional<OtvoreniEksperiment> O;
    Neuspjeh N;
};
Pripremljeno PripremiEksperiment(const ZahtjevEksperimenta &z);

// Opens an existing database, for reading only or to collect runs into it.
Pripremljeno OtvoriEksperiment(const std::filesystem::path &putBaze, bool samoCitanje);

// Gathers into the database the runs that have left a finished result in
// the experiment's folder but are not in it yet (left by cluster tasks, or
// by a run whose program was killed before it recorded it).
struct Prikupljeno {
    int Novih = 0;
    std::vector<std::string> Upozorenja;  // unreadable files, runs that failed
    std::string Greska;                   // the database could not be written
};
Prikupljeno PrikupiRezultate(OtvoreniEksperiment &o);

// The runs of the design that the database does not hold, in run order.
std::vector<Run> PreostaliRunovi(OtvoreniEksperiment &o, std::string *greska = nullptr);

// The configuration with that number.
const Konfiguracija *NadjiKonfiguraciju(const OtvoreniEksperiment &o, int broj);

// "k02 seed 7"
std::string OpisRuna(const OtvoreniEksperiment &o, const Run &r);

}  // namespace morvik::exp
