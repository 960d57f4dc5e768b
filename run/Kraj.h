// How a run ended, as every front end tells it.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/MorvikDll.h"

namespace morvik {

enum class Kraj : int32_t {
    Nema = MORVIK_KRAJ_NEMA,                // no run yet
    UTijeku = MORVIK_KRAJ_U_TIJEKU,         // in progress
    Zavrsen = MORVIK_KRAJ_ZAVRSEN,          // ran all its generations
    Zaustavljen = MORVIK_KRAJ_ZAUSTAVLJEN,  // stopped on request
    Odbijen = MORVIK_KRAJ_ODBIJEN,          // parameters refused, nothing ran
    Zapis = MORVIK_KRAJ_ZAPIS,              // the report could not be written in full
    Greska = MORVIK_KRAJ_GRESKA,            // an error inside the run ended it
};

// The ending's name in result files and databases ("zavrsen", ...).
std::string_view ImeKraja(Kraj k);
// The ending for a name; Kraj::Nema for an unknown one.
Kraj KrajIzImena(std::string_view ime);

}  // namespace morvik
