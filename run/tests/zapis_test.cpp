// The canonical writer and the engine's reader, both made from the table of
// fields: whatever a record holds comes back from the engine as it was.
#include <gtest/gtest.h>

#include <algorithm>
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

// The formula's lines: whatever its text (line breaks, long lines, blanks,
// CRs, bytes of Windows-1250), the engine reads it back byte for byte, and
// each line is a comment to a reader of the keys alone, no longer than the
// template's line and so never cut into pieces by the reader; the other
// fields are read as from the file without it.
TEST_F(ZapisTest, TheFormulaComesBackByteForByteInLinesOfCommentsToAnOlderReader)
{
    std::string dugi;
    for (int i = 0; i < 500; ++i)
        dugi += " + x" + std::to_string(i % 3 + 1) + "*" + std::to_string(i);
    const std::string tekstovi[] = {
        "x1 + x2",
        "var a, b, c;\n\na*exp(-b*t) + c\n",
        "s = 0" + dugi + ";\ns",
        "\n",
        "  a\r\n\tb\r \xe8\x9a  ",
        std::string(254, 'y') + "\n" + std::string(251, 'z') + std::string(252, 'w'),
    };
    std::string kljucevi;
    for (const polja::Opis *o : polja::Sva)
        kljucevi += o->Kljuc;
    for (const std::string &t : tekstovi) {
        SCOPED_TRACE(t.substr(0, 40));
        Parametri p;
        p.RbrFje = 10;
        p.Dim = 3;
        p.Formula = t;
        const std::string zapis = KanonskiZapis(p);
        size_t redova = 0;
        for (size_t od = 0, kraj; (kraj = zapis.find("\r\n", od)) != std::string::npos; od = kraj + 2) {
            const std::string red = zapis.substr(od, kraj - od);
            if (red.rfind("#~", 0) != 0)
                continue;
            ++redova;
            EXPECT_LE(red.size(), polja::IspForm.NajviseURedu);
            EXPECT_EQ(red.find('\n'), std::string::npos);
            ASSERT_GE(red.size(), 3u);
            EXPECT_EQ(kljucevi.find(red[2]), std::string::npos) << red;
        }
        EXPECT_GE(redova, static_cast<size_t>(std::count(t.begin(), t.end(), '\n') + 1));
        Pisi("formula.ul", zapis);
        ASSERT_EQ(UcitajParametre(Put("formula.ul")).Rezultat, Ucitavanje::Ucitano);
        Parametri procitano = ParametriStroja();
        EXPECT_EQ(procitano.Formula, t);

        Parametri bez = p;
        bez.Formula.clear();
        Pisi("bez.ul", KanonskiZapis(bez));
        ASSERT_EQ(UcitajParametre(Put("bez.ul")).Rezultat, Ucitavanje::Ucitano);
        procitano.Formula.clear();
        OcekujIste(procitano, ParametriStroja());
    }
    // Without a formula the layout has no line of it.
    EXPECT_EQ(KanonskiZapis(Parametri{}).find("#~"), std::string::npos);
}

}  // namespace
