// The canonical writer and the engine's reader, both made from the table of
// fields: whatever a record holds comes back from the engine as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>
#include <vector>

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
// Integers counted up from od, texts of their own that begin with tekst.
Parametri SvakoPoljeSvoje(int32_t od = 2, const std::string &tekst = "tekst ")
{
    Parametri p;
    int32_t sljedeci = od;
    polja::ZaSvakoPoljeDatoteke(p, [&](const polja::Opis &o, auto &v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, int32_t>)
            v = o.O == polja::Oblik::Izbor ? 1 : sljedeci++;
        else if constexpr (std::is_same_v<T, std::string>)
            v = tekst + o.Ime + " \xe8\x9a";
        else
            for (std::size_t k = 0; k < v.size(); ++k)
                v[k] = k % 2 ? -1.25 * static_cast<double>(k) : static_cast<double>(k) + 0.1;
    });
    // As many bounds and points as the arrays hold: every entry is read back.
    p.Dim = MORVIK_NAJVISE_VARIJABLI;
    p.BrToc = MORVIK_NAJVISE_TOCAKA;
    return p;
}

TEST_F(ZapisTest, EveryFieldComesBackFromTheEngineAsItWasWritten)
{
    const Parametri p = SvakoPoljeSvoje();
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

// The lines of the canonical text z that do not set field o.
std::string BezPolja(const std::string &z, const Parametri &p, const polja::Opis &o)
{
    std::string red;
    polja::ZaSvakoPoljeDatoteke(p, [&](const polja::Opis &polje, const auto &v) {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, int32_t>)
            if (&polje == &o)
                red = RedKljuca(o, v);
    });
    // A text's lines: its key line, or the lines of its own.
    const std::string pocetak = *o.Redak ? o.Redak : "# " + std::string(o.Rijec) + " ";
    std::string ostalo;
    for (size_t od = 0, kraj; (kraj = z.find("\r\n", od)) != std::string::npos; od = kraj + 2) {
        const std::string r = z.substr(od, kraj - od);
        const bool izostavljen = o.O == polja::Oblik::Tekst ? r.rfind(pocetak, 0) == 0 : r == red;
        if (!izostavljen)
            ostalo += r + "\r\n";
    }
    return ostalo;
}

// A file that leaves a key out gives that field as a fresh library has it
// (zero or empty; what every load sets first, for the fields it sets), and
// the bounds and points beyond the file's count as zero, whatever file was
// loaded before: the values of the file alone. Every field with a line of
// its own but the dimension, without which the bounds lines mean nothing.
TEST_F(ZapisTest, AFileLoadedAfterAnotherGivesItsOwnValuesAlone)
{
    Pisi("prije.ul", KanonskiZapis(SvakoPoljeSvoje()));
    Parametri b = SvakoPoljeSvoje(50, "drugi ");
    b.Dim = 2;
    b.DG = b.GG = {};
    b.DG[0] = -3, b.GG[0] = 3, b.DG[1] = -4, b.GG[1] = 4;
    b.BrToc = 2;
    b.Tocke = {};
    b.Tocke[0] = 1, b.Tocke[1] = 2, b.Tocke[2] = 3, b.Tocke[3] = 5;
    const std::string zapis = KanonskiZapis(b);

    std::vector<const polja::Opis *> izostavljeni = {nullptr};  // first: nothing left out
    for (const polja::Opis *o : polja::Sva)
        if (o->G == polja::Gdje::Datoteka && o != &polja::Dim && (*o->Kljuc || *o->Redak) &&
            o->O != polja::Oblik::Niz)
            izostavljeni.push_back(o);
    for (const polja::Opis *o : izostavljeni) {
        SCOPED_TRACE(o ? o->Ime : "nothing left out");
        Parametri ocekivano = b;
        std::string datoteka = zapis;
        if (o) {
            datoteka = BezPolja(zapis, b, *o);
            ASSERT_LT(datoteka.size(), zapis.size());
            polja::ZaSvakoPoljeDatoteke(ocekivano, [&](const polja::Opis &polje, auto &v) {
                using T = std::decay_t<decltype(v)>;
                if (&polje != o)
                    return;
                if constexpr (std::is_same_v<T, int32_t>)
                    v = polje.PriUcitavanju ? polje.Pocetna : 0;
                else if constexpr (std::is_same_v<T, std::string>)
                    v.clear();
            });
        }
        Pisi("drugi.ul", datoteka);
        ASSERT_EQ(UcitajParametre(Put("prije.ul")).Rezultat, Ucitavanje::Ucitano);
        ASSERT_EQ(UcitajParametre(Put("drugi.ul")).Rezultat, Ucitavanje::Ucitano);
        OcekujIste(ParametriStroja(), ocekivano);
    }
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
