/*
 * Turns a check code into an English clause by reading the current parameter values from the
 * engine. The values are fetched when the text is made, so ask before other parameters are loaded,
 * or the numbers will not match the code.
 */
#include "run/Ogranicenja.h"

#include "engine/MorvikDll.h"
#include "run/ProvjeraFormule.h"

namespace morvik {

std::string OpisPrekrsaja(int32_t kod)
{
    const auto broj = [](int32_t v) { return std::to_string(v); };
    const std::string vpop = "(VPop = " + broj(VratiVPop()) + ")";
    switch (kod) {
    case MORVIK_GRESKA_VPOP:
        return "the population size " + vpop + " must be from 1 to " + broj(MORVIK_NAJVISE_JEDINKI);
    case MORVIK_GRESKA_DIM:
        return "the dimension (Dim = " + broj(VratiDim()) + ") must be from 1 to " +
               broj(MORVIK_NAJVISE_VARIJABLI);
    case MORVIK_GRESKA_BRB:
        return "the number of bits per gene (BrB = " + broj(VratiBrB()) + ") must be from 1 to " +
               broj(MORVIK_NAJVISE_BITOVA) + " in the binary representation";
    case MORVIK_GRESKA_M:
        // With VPop = 10 the text allows M up to 8.
        return "the number to eliminate (M = " + broj(VratiM()) +
               ") must be at most the population size less 2 " + vpop + " in the steady-state scheme";
    case MORVIK_GRESKA_TURNIR_VPOP:
        return "the population size " + vpop + " must be at least 3 in the tournament scheme";
    case MORVIK_GRESKA_MUTACIJA_VPOP:
        return "the population size " + vpop + " must be at least 2 for the mutations (BrMut = " +
               broj(VratiBrMut()) + ") of the steady-state scheme";
    case MORVIK_GRESKA_FORMULA:
        // The description follows "at", so it has to begin with the place of the error; without
        // one the plain sentence below is used.
        if (const auto opis = OpisGreskeFormuleStroja())
            return "the formula does not compile, at " + *opis;
        return "the formula does not compile";
    // An unlisted code still yields a message, with its number.
    default:
        return "the engine refuses them (check code " + broj(kod) + ")";
    }
}

}  // namespace morvik
