// Loading a parameter file into the engine, with the reason when it cannot.
#pragma once

#include <cstdint>
#include <string>

namespace morvik {

struct Ucitavanje {
    enum Ishod {
        Ucitano,       // the engine holds the file's parameters
        NemaDatoteke,  // cannot be opened (Greska: the system's error number)
        Losa,          // broken: a bounds block cut short, or more than 40 variables or points
        PredugoIme,    // longer than the engine's name field: it would read another file
        UTijeku,       // a run is in progress; nothing changed
    };
    Ishod Rezultat = NemaDatoteke;
    int Greska = 0;
};

// Names the file to the engine and has it read the file: the file's values
// alone, whatever was loaded or set before, as in a fresh process.
Ucitavanje UcitajParametre(const std::string &datoteka);
// A parameter file loaded into the engine and checked once: what a run
// starts from.
struct PripremaRuna {
    Ucitavanje Ucitano;
    // The first limit the loaded values break (ProvjeriParametre's code),
    // MORVIK_PARAMETRI_U_REDU when none; only after a load.
    int32_t Prekrsaj = 0;
    bool Spremna() const { return Ucitano.Rezultat == Ucitavanje::Ucitano && Prekrsaj == 0; }
};

// Loads and checks the file, unless the engine still holds what the last
// preparation loaded from it: the engine names the same file, the file is
// unchanged on disk, and no parameters were loaded since. A Start that
// follows the main window's start of the same file thus reads it once.
PripremaRuna PripremiRun(const std::string &datoteka);
// Parameters reached the engine by another road (a checkpoint): the next
// preparation reads its file again.
void ParametriPromijenjeni();

// Names the file to the engine without reading it: for parameters that a
// checkpoint brought, which came from that file.
void ImenujParametre(const std::string &datoteka);

}  // namespace morvik
