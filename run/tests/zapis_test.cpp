// The canonical writer and the engine's reader, both made from the table of
// fields: whatever a record holds comes back from the engine as it was.
#include <gtest/gtest.h>

#include <type_traits>

#include "run/Parametri.h"
#include "run/Ucitavanje.h"
#include "run/tests/Mapa.h"

using namespace morvik;

namespace {

class ZapisTest : public SMapom {};

// Field by field, so that a failure names the field.
void OcekujIste(const Parametri &a, const Parametri &b)
{
    polja::ZaSvakaDvaPolja(a, b, [](const polja::Opis &o, const auto &x, const auto &y) { EXPECT_EQ(x, y) << o.Ime; });
}

// Every field of the table at a value of its own, none its start-up value:
// a field the writer leaves out, or the reader takes into another field,
// shows here, also one added to the table later.
TEST_F(ZapisTest, EveryFieldComesBackFromTheEngineAsItWasWritten)
{
    Parametri p;
    int32_t sljedeci = 2;
    polja::ZaSvakoPoljeDatoteke(p, [&](const polja::Opis &o, auto &v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, int32_t>)
            v = o.O == polja::Oblik::Izbor ? 1 : sljedeci++;
        else if constexpr (std::is_same_v<T, std::string>)
            v = std::string("tekst ") + o.Ime + " \xe8\x9a";
        else
            for (std::size_t k = 0; k < v.size(); ++k)
                v[k] = k % 2 ? -1.25 * static_cast<double>(k) : static_cast<double>(k) + 0.1;
    });
    // As many bounds and points as the arrays hold: every entry is read back.
    p.Dim = MORVIK_NAJVISE_VARIJABLI;
    p.BrToc = MORVIK_NAJVISE_TOCAKA;
    Pisi("sve.ul", KanonskiZapis(p));
    ASSERT_EQ(UcitajParametre(Put("sve.ul")).Rezultat, Ucitavanje::Ucitano);
    OcekujIste(ParametriStroja(), p);

    // And the record's start: what a new document is written as.
    Pisi("pocetni.ul", KanonskiZapis(Parametri{}));
    ASSERT_EQ(UcitajParametre(Put("pocetni.ul")).Rezultat, Ucitavanje::Ucitano);
    Parametri pocetni = ParametriStroja();
    // The arrays beyond the one bound and no point keep what they held.
    pocetni.DG = pocetni.GG = {};
    pocetni.Tocke = {};
    OcekujIste(pocetni, Parametri{});
}

}  // namespace
