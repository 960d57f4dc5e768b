// The parameter file keys that an experiment may vary (the fields of the
// engine's table with a place among them), and the lines that set them, in
// the form the canonical layout writes them.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/PoljaParametara.h"

namespace morvik::exp {

struct Kljuc {
    std::string_view Ime;     // the long word of the canonical line: VELPOP
    std::string_view Kratko;  // the letter the reader acts on: V
    const polja::Opis *Polje; // the field it sets
    bool Reprezentacija;      // values BINARNA and FP instead of integers
};

// Every key, the parameters of the search first, then the problem's.
std::span<const Kljuc> SviKljucevi();

// The key for a name given in its long or short form, in any case; null
// for a key that cannot be varied.
const Kljuc *NadjiKljuc(std::string_view ime);

// "VELPOP (V), M, K_MUT (K), ..." for messages and help.
std::string PopisKljuceva();

// The value in canonical form ("050" -> "50", "f" -> "FP"); empty when the
// text is no value of the key (not a 32-bit integer, or no representation).
std::string KanonskaVrijednost(const Kljuc &k, std::string_view tekst);

// The value of a canonical value text as the field keeps it (FP -> 1).
int32_t BrojVrijednosti(const Kljuc &k, const std::string &vrijednost);

// The line that sets the key to the value, without its line end, as the
// canonical layout writes it: "# VELPOP 100    /* velicina populacije */".
std::string RedKljuca(const Kljuc &k, const std::string &vrijednost);

}  // namespace morvik::exp
