// Checkpoints of a run, as the front ends use them.
#pragma once

#include <cstdint>
#include <string>

namespace morvik {

struct RezultatStanja {
    int32_t Kod = 0;     // MORVIK_STANJE_...
    int32_t Greska = 0;  // the system's error number for MORVIK_STANJE_DATOTEKA
    bool Dobro() const { return Kod == 0; }
};

// Writes the state of the paused or stopped run to the file.
RezultatStanja SpremiStanje(const std::string &datoteka);
// Reads a checkpoint into the engine: against the parameters loaded now
// (provjeri), or taking its parameters and report name.
RezultatStanja UcitajStanje(const std::string &datoteka, bool provjeri);

// What went wrong, in words ("the checkpoint 'x' is damaged or cut short").
std::string OpisStanja(const RezultatStanja &r, const std::string &datoteka);

}  // namespace morvik
