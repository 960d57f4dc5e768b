// The engine's own verdict on an experiment's configurations, before any
// run. ProvjeriKonfiguracije loads each configuration file through the
// engine's reader and checks it with ProvjeriParametre: it loads files into
// the engine of the calling process and must not be used while that engine
// runs a search. PrekrsajKonfiguracije checks given values with the engine's
// ProvjeriVrijednosti and touches no engine state, for a design checked as
// it is typed while the calling process may be running a search.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exp/Nacrt.h"
#include "exp/Utrka.h"
#include "run/Parametri.h"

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

// The same for a tuner's draws, one at a time: settings over the base file,
// loaded into the engine of the calling process as their configuration file
// would be; empty when they can run, else the reason, naming the settings.
ProvjeraPostavki ProvjeraNaOsnovi(const std::string &osnova);

// The values after the configuration's settings, as the engine's reader
// takes the lines that its file appends to the base.
Parametri SaPostavkama(Parametri v, const std::vector<Postavka> &postavke);

// The engine's verdict on the base values with the configuration's
// settings: MORVIK_PARAMETRI_U_REDU or the code of the limit broken.
int32_t PrekrsajKonfiguracije(const Parametri &osnova, const Konfiguracija &k);

// The varied keys whose values take part in the limit that the code names
// (VELPOP and M for M's limit, ...), in the order a message names them.
std::vector<std::string_view> KljuceviGranice(int32_t kod);

}  // namespace morvik::exp
