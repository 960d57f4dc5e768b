// The engine's own verdict on an experiment's configurations, before any
// run: each configuration file is loaded through the engine's reader and
// checked with ProvjeriParametre. This loads files into the engine of the
// calling process; it must not be used while that engine runs a search.
#pragma once

#include <string>
#include <vector>

#include "Nacrt.h"

namespace morvik::exp {

struct Provjera {
    enum class Ishod {
        URedu,       // every configuration can run
        LosaOsnova,  // the base file is broken
        Granica,     // configurations break the engine's limits
        Greska,      // the check itself could not be made
    };
    Ishod Rezultat = Ishod::URedu;
    // One line per refused configuration, naming it by its settings:
    // "M=60 with VELPOP=50: the number to eliminate (M = 60) must be ...".
    std::vector<std::string> Poruke;
};

// osnovaIme: the base file's name, for messages; osnova: its bytes.
Provjera ProvjeriKonfiguracije(const std::string &osnovaIme, const std::string &osnova,
                               const std::vector<Konfiguracija> &konfiguracije);

}  // namespace morvik::exp
