// What a run left in the experiment's folder: its result file, read with
// the run layer's reader, and its history, made into a database row.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "exp/Baza.h"
#include "exp/Nacrt.h"

namespace morvik::exp {

struct ProcitaniRun {
    enum Nalaz {
        NemaRezultata,  // no result file: not run yet, still running, or killed
        Gotov,          // ran all its generations, its history written: Zapis holds the row
        Zaustavljen,    // stopped on request: runs again
        Neuspio,        // ended another way, or its history is not there (Opis says): runs again
        Tudi,           // the result file is unreadable or names another run
    };
    Nalaz S = NemaRezultata;
    ZapisRuna Zapis;
    std::string Opis;
};

// mapa: the experiment's folder. The report's name in the row is relative
// to the database's folder (the experiment folder's name, then the file).
ProcitaniRun ProcitajRun(const std::filesystem::path &mapa, const Konfiguracija &k, uint32_t sjeme);

// Whether the folder holds any run's result file.
bool ImaRezultata(const std::filesystem::path &mapa);

// Removes what an earlier attempt of the run left, so that its next
// attempt cannot be mistaken for it.
void ObrisiTragoveRuna(const std::filesystem::path &mapa, const Konfiguracija &k, uint32_t sjeme);

}  // namespace morvik::exp
