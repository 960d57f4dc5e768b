#include "run/Parametri.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>

#include "engine/MorvikDll.h"
#include "engine/RedoviTeksta.h"
#include "run/ProvjeraFormule.h"

namespace morvik {

namespace {

// A bound or coordinate as the file holds it. A whole number is written as
// one, as files always had it. Any other value (pasted or imported into the
// editors, or read from a file) is written in the shortest form that reads
// back exactly: rounding it would hand the run other data than the user's.
std::string VrijednostZapisa(double x)
{
    char buf[400];
    const bool cijeli = std::isfinite(x) && x == std::floor(x);
    const auto rez = cijeli ? std::to_chars(buf, buf + sizeof buf, x + 0.0, std::chars_format::fixed, 0)
                            : std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, rez.ptr);
}

// A text cut as the field's canonical line is.
std::string Odrezan(const std::string &t, const polja::Opis &o)
{
    return o.NajviseURedu > 0 ? t.substr(0, o.NajviseURedu) : t;
}

// The key lines of one part of the layout, in the table's order, and the
// lines of a text that has its own (already ended).
template <class F, class G>
void RedoviDijela(const Parametri &p, polja::Dio dio, F &&red, G &&reci)
{
    polja::ZaSvakoPoljeDatoteke(p, [&](const polja::Opis &o, const auto &v) {
        if (o.D != dio)
            return;
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
            if (*o.Redak)
                reci(polja::RedoviTeksta(o, v));
            else
                red(Odrezan("# " + std::string(o.Rijec) + " " + v, o));
        } else if constexpr (std::is_same_v<std::decay_t<decltype(v)>, int32_t>) {
            if (const std::string r = RedKljuca(o, v); !r.empty())
                red(r);
        }
    });
}

// What the engine's getter gives, in the record's form.
void Uzmi(const polja::Opis &, int32_t &v, int32_t iz) { v = iz; }
template <std::size_t N>
void Uzmi(const polja::Opis &, std::array<double, N> &v, const double *iz)
{
    std::copy(iz, iz + N, v.begin());
}
// The engine keeps a key line's text as the line held it: the blank after
// the key in front, the line feed behind; a text of its own lines as it is.
void Uzmi(const polja::Opis &o, std::string &v, const char *iz)
{
    if (*o.Redak) {
        v = iz;
        return;
    }
    std::string t(iz);
    if (!t.empty())
        t.pop_back();
    t = Odrezan(t, o);
    if (!t.empty())
        t.erase(0, 1);
    v = t;
}

}  // namespace

std::string RedKljuca(const polja::Opis &o, int32_t v)
{
    if (o.O == polja::Oblik::Izbor)
        return v >= 0 && v < static_cast<int32_t>(std::size(o.Izbori)) && o.Izbori[v] ? o.Izbori[v] : "";
    return "# " + std::string(o.Rijec) + " " + std::to_string(v) + o.Komentar;
}

std::string KanonskiZapis(const Parametri &p)
{
    std::string z;
    const auto red = [&z](const std::string &tekst) { z += tekst + "\r\n"; };
    const auto reci = [&z](const std::string &redovi) { z += redovi; };

    red("#   /************/");
    red("#  /*  ZADATAK */");
    red("# /************/");
    red("# ====================================================");
    RedoviDijela(p, polja::Dio::Zadatak, red, reci);
    red("# ");
    red("# granice");
    red("#########");
    for (int k = 0; k < std::min<int32_t>(p.Dim, MORVIK_NAJVISE_VARIJABLI); ++k)
        red("# G " + VrijednostZapisa(p.DG[k]) + " " + VrijednostZapisa(p.GG[k]) + " /* donja i gornja granica */");
    red("# ");
    red("# parametri Morvik");
    red("##############");
    RedoviDijela(p, polja::Dio::Parametri, red, reci);
    red("# ");
    red("# format ispisa");
    red("###############");
    RedoviDijela(p, polja::Dio::Format, red, reci);
    if (p.BrToc >= 1) {
        red("  ");
        red("# vremenski niz: ");
        for (int k = 0; k < std::min<int32_t>(p.BrToc, MORVIK_NAJVISE_TOCAKA); ++k)
            red(VrijednostZapisa(p.Tocke[2 * k]) + " " + VrijednostZapisa(p.Tocke[2 * k + 1]));
    }
    return z;
}

void PostaviCijeli(Parametri &p, const polja::Opis &o, int32_t v)
{
    polja::ZaSvakoPoljeDatoteke(p, [&](const polja::Opis &polje, auto &vrijednost) {
        if constexpr (std::is_same_v<std::decay_t<decltype(vrijednost)>, int32_t>)
            if (&polje == &o)
                vrijednost = v;
    });
}

Parametri ParametriStroja()
{
    Parametri p;
#define MORVIK_UZMI(ime, gdje, ...) MORVIK_U_DATOTECI(gdje, Uzmi(polja::ime, p.ime, Vrati##ime());)
    MORVIK_POLJA(MORVIK_UZMI)
#undef MORVIK_UZMI
    return p;
}

int32_t Prekrsaj(const Parametri &p)
{
    if (const int32_t kod = ProvjeriVrijednosti(p.Kako, p.Reprezent, p.VPop, p.Dim, p.BrB, p.M, p.BrMut);
        kod != MORVIK_PARAMETRI_U_REDU)
        return kod;
    return GreskaFormuleParametara(p) ? MORVIK_GRESKA_FORMULA : MORVIK_PARAMETRI_U_REDU;
}

int32_t PrekrsajStroja() { return ProvjeriParametre(); }

}  // namespace morvik
