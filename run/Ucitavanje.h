// Loading a parameter file into the engine, with the reason when it cannot.
#pragma once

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

// Names the file to the engine and has it read the file.
Ucitavanje UcitajParametre(const std::string &datoteka);
// Names the file to the engine without reading it: for parameters that a
// checkpoint brought, which came from that file.
void ImenujParametre(const std::string &datoteka);

}  // namespace morvik
