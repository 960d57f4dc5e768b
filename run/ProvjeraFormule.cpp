/*
 * Wraps the engine's C check of a formula in strings and optionals, and turns a fault's byte
 * offset into a line, a column and a marked excerpt. The functions about the engine's own formula
 * fetch its text, function number and dimension and pass them to the same helpers that serve given
 * parameters. Greska decides what counts as a fault, and OpisGreskeFormule words it for a
 * terminal.
 */
#include "run/ProvjeraFormule.h"

#include <algorithm>

namespace morvik {

bool JeFormula(int32_t rbrFje) { return MORVIK_JE_FORMULA(rbrFje); }

GreskaFormule ProvjeriFormulu(const std::string &tekst, int32_t rbrFje, int32_t dim, JezikPoruke jezik)
{
    GreskaFormule g;
    char poruka[1024];
    g.Kod = ProvjeriTekstFormule(tekst.c_str(), rbrFje, dim, static_cast<int32_t>(jezik), &g.Mjesto, &g.Duljina,
                                 poruka, sizeof poruka);
    g.Poruka = poruka;
    return g;
}

std::vector<std::string> ImenaFormule(const std::string &tekst, int32_t rbrFje, int32_t dim)
{
    // Room for the longest list: each name at full length and one byte more for the space after it
    // or the closing null.
    char imena[MORVIK_NAJVISE_VARIJABLI * (MORVIK_NAJDULJE_IME_FORMULE + 1)];
    // The :: is needed: the plain name would find this wrapper, which hides the engine's function.
    const int32_t n = ::ImenaFormule(tekst.c_str(), rbrFje, dim, imena, sizeof imena);
    std::vector<std::string> v;
    const std::string popis = imena;
    // The count ends the loop, so n of 0 or less gives an empty list. With "x1 alfa" and n of 2,
    // the first name ends at 2, the second starts at 3, and the missing space after it is cut to
    // the size, 7.
    for (std::size_t od = 0; static_cast<int32_t>(v.size()) < n;) {
        const std::size_t razmak = std::min(popis.find(' ', od), popis.size());
        v.push_back(popis.substr(od, razmak - od));
        od = razmak + 1;
    }
    return v;
}

namespace {

// A function without a formula and an empty text return before the compile, so a value from here
// always carries a code other than MORVIK_FORMULA_U_REDU.
std::optional<GreskaFormule> Greska(const std::string &tekst, int32_t rbrFje, int32_t dim, JezikPoruke jezik)
{
    if (!JeFormula(rbrFje) || tekst.empty())
        return std::nullopt;
    GreskaFormule g = ProvjeriFormulu(tekst, rbrFje, dim, jezik);
    if (g.Dobro())
        return std::nullopt;
    return g;
}

}  // namespace

std::optional<GreskaFormule> GreskaFormuleParametara(const Parametri &p, JezikPoruke jezik)
{
    return Greska(p.Formula, p.RbrFje, p.Dim, jezik);
}

std::optional<GreskaFormule> GreskaFormuleStroja(JezikPoruke jezik)
{
    return Greska(VratiFormula(), VratiRbrFje(), VratiDim(), jezik);
}

std::vector<std::string> ImenaVarijabliStroja()
{
    if (!JeFormula(VratiRbrFje()))
        return {};
    return ImenaFormule(VratiFormula(), VratiRbrFje(), VratiDim());
}

MjestoUTekstu MjestoGreske(const std::string &tekst, int32_t mjesto)
{
    MjestoUTekstu m;
    // Held within 0 and the text's size: the offset just past the last byte is valid, and a
    // negative one counts as the start.
    const std::size_t do_ = std::min<std::size_t>(static_cast<std::size_t>(std::max(mjesto, 0)), tekst.size());
    for (std::size_t i = 0; i < do_; ++i) {
        if (tekst[i] == '\n') {
            ++m.Redak;
            m.Stupac = 1;
        } else {
            ++m.Stupac;
        }
    }
    return m;
}

std::string OpisGreskeFormule(const std::string &tekst, const GreskaFormule &g)
{
    const MjestoUTekstu m = MjestoGreske(tekst, g.Mjesto);
    std::string s = "line " + std::to_string(m.Redak) + ", column " + std::to_string(m.Stupac) + ": " + g.Poruka;
    // The line of the fault, at most a screen's width of it around the mark.
    constexpr std::size_t Sirina = 72;
    const std::size_t mjesto = std::min<std::size_t>(static_cast<std::size_t>(std::max(g.Mjesto, 0)), tekst.size());
    // The column less one is the number of bytes since the line began. MjestoGreske clamps the
    // offset in the same way, so this cannot go below 0.
    const std::size_t pocetak = mjesto - (static_cast<std::size_t>(m.Stupac) - 1);
    const std::size_t kraj = std::min(tekst.find('\n', pocetak), tekst.size());
    // A mark more than 36 bytes into its line moves the excerpt along: at 100 bytes in, the
    // excerpt starts 64 bytes into the line and the mark has 36 blanks before it.
    const std::size_t od = mjesto - pocetak > Sirina / 2 ? mjesto - Sirina / 2 : pocetak;
    const std::size_t do_ = std::min(kraj, od + Sirina);
    std::string red = tekst.substr(od, do_ - od);
    // Only printable ASCII, so that the mark stands under its byte.
    for (char &c : red)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f)
            c = c == '\t' ? ' ' : '?';
    // Under the wrong token as far as the line shown goes; one mark at the end.
    const std::size_t duljina = static_cast<std::size_t>(std::max(g.Duljina, 1));
    const std::size_t oznaka = do_ > mjesto ? std::min(duljina, do_ - mjesto) : 1;
    s += "\n    " + red + "\n    " + std::string(mjesto - od, ' ') + std::string(oznaka, '^');
    return s;
}

std::optional<std::string> OpisGreskeFormuleStroja()
{
    const auto g = GreskaFormuleStroja();
    if (!g)
        return std::nullopt;
    return OpisGreskeFormule(VratiFormula(), *g);
}

std::optional<std::string> OpisGreskeFormuleDatoteke(const std::string &datoteka)
{
    const auto opis = OpisGreskeFormuleStroja();
    if (!opis)
        return std::nullopt;
    return "the formula in '" + datoteka + "' does not compile, at " + *opis;
}

}  // namespace morvik
