// Checkpoints of a run, as the front ends use them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace morvik {

struct RezultatStanja {
    int32_t Kod = 0;     // MORVIK_STANJE_...
    int32_t Greska = 0;  // the system's error number for MORVIK_STANJE_DATOTEKA
    bool Dobro() const { return Kod == 0; }

    // A checkpoint read: the engine's parameter file (the checkpoint's,
    // when its parameters were taken), the report it continues, as the
    // current folder sees it, and the seed of its run (none when it kept
    // none: a checkpoint of the first format).
    std::string Datoteka;
    std::string Izlaz;
    std::optional<uint32_t> Sjeme;
};

// Writes the state of the paused or stopped run to the file.
RezultatStanja SpremiStanje(const std::string &datoteka);
// Reads a checkpoint into the engine: against the parameters loaded now
// (provjeri), or taking its parameters and report name.
RezultatStanja UcitajStanje(const std::string &datoteka, bool provjeri);

// The run writes a checkpoint to the file every svakih generations (an
// empty name or 0: none). The system's error number of the first one of
// the last run that could not be written, 0 when all were.
void PostaviKontrolneTocke(const std::string &datoteka, int32_t svakih);
int32_t GreskaKontrolnihTocaka();

// What went wrong, in words ("the checkpoint 'x' is damaged or cut short").
std::string OpisStanja(const RezultatStanja &r, const std::string &datoteka);

}  // namespace morvik
