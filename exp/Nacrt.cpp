/*
 * Turns --vary arguments into a checked experiment design and expands it into numbered
 * configurations and runs. ProcitajVariranje parses one argument into canonical form,
 * ProvjeriNacrt judges the assembled design, and Konfiguracije and Runovi expand it, relying on
 * that check because they bound neither the grid nor the seeds themselves. TekstVariranja and
 * CitajTekstVariranja carry the variations to one line of text and back. The functions share no
 * state.
 */
#include "exp/Nacrt.h"

#include <algorithm>
#include <cstdint>

#include "exp/Kljucevi.h"

namespace morvik::exp {

namespace {

std::string_view BezPraznina(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Empty pieces are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty piece.
// ProcitajVariranje needs them to notice a missing value.
std::vector<std::string_view> Razdvoji(std::string_view s, char znak)
{
    std::vector<std::string_view> dijelovi;
    for (;;) {
        const std::size_t i = s.find(znak);
        dijelovi.push_back(s.substr(0, i));
        if (i == std::string_view::npos)
            return dijelovi;
        s.remove_prefix(i + 1);
    }
}

// Configuration names sort in the grid's order: k01 ... k99, or k001 ...
// when there are more.
std::string ImeKonfiguracije(int broj, std::size_t ukupno)
{
    // Padding to the width of the total makes the text order equal the numeric one: of 12
    // configurations the third is k03, of 120 it is k003.
    const std::size_t sirina = std::max<std::size_t>(2, std::to_string(ukupno).size());
    std::string b = std::to_string(broj);
    return "k" + std::string(sirina - std::min(sirina, b.size()), '0') + b;
}

}  // namespace

ProcitanoVariranje ProcitajVariranje(const std::string &argument)
{
    const std::size_t jednako = argument.find('=');
    if (jednako == std::string::npos)
        return {{}, "--vary takes KEY=V1,V2,..., not '" + argument + "'"};
    const std::string_view ime = BezPraznina(std::string_view(argument).substr(0, jednako));
    const Kljuc *k = NadjiKljuc(ime);
    if (!k)
        return {{}, "'" + std::string(ime) + "' cannot be varied; --vary takes " + PopisKljuceva()};

    Variranje v;
    // The key's own name replaces the user's spelling, so that ProvjeriNacrt finds a key given
    // once in long and once in short form by plain comparison.
    v.Kljuc = std::string(k->Ime);
    for (std::string_view dio : Razdvoji(std::string_view(argument).substr(jednako + 1), ',')) {
        dio = BezPraznina(dio);
        if (dio.empty())
            return {{}, "'" + argument + "': a value is missing"};
        const std::string vrijednost = KanonskaVrijednost(*k, dio);
        if (vrijednost.empty()) {
            const std::string zasto = k->Reprezentacija
                                          ? "the representation is BINARNA (B) or FP (F)"
                                          : "a value of " + v.Kljuc + " is a whole number from -2147483648 to 2147483647";
            return {{}, "'" + argument + "': '" + std::string(dio) + "' is no value of " + v.Kljuc + "; " + zasto};
        }
        // Compared in canonical form, so B and BINARNA in one list count as the same value.
        if (std::find(v.Vrijednosti.begin(), v.Vrijednosti.end(), vrijednost) != v.Vrijednosti.end())
            return {{}, "'" + argument + "': " + v.Kljuc + "=" + vrijednost + " is given twice"};
        v.Vrijednosti.push_back(vrijednost);
    }
    return {v, {}};
}

std::string ProvjeriNacrt(const Nacrt &n)
{
    if (n.Variranja.size() > NajviseVariranja)
        return "at most " + std::to_string(NajviseVariranja) + " keys can be varied at once";
    for (std::size_t i = 0; i < n.Variranja.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (n.Variranja[i].Kljuc == n.Variranja[j].Kljuc)
                return n.Variranja[i].Kljuc + " is varied twice; give all its values in one --vary";
    // Must come before the seed range check, where BrojSjemena - 1 would wrap around for zero.
    if (n.BrojSjemena == 0)
        return "--runs must be at least 1";
    // Compared by subtraction, because the last seed itself may not fit in 32 bits. With PrvoSjeme
    // 4294967290, BrojSjemena 6 passes (5 > 5 is false) and 7 is refused.
    if (n.BrojSjemena - 1 > UINT32_MAX - n.PrvoSjeme)
        return "the seeds " + std::to_string(n.PrvoSjeme) + " to " +
               std::to_string(uint64_t{n.PrvoSjeme} + n.BrojSjemena - 1) + " go beyond 4294967295";
    if (PrevelikNacrt(n)) {
        const uint64_t k = BrojKonfiguracija(n);
        return "the design has " + std::to_string(k) + (k == 1 ? " configuration" : " configurations") + " of " +
               std::to_string(n.BrojSjemena) + (n.BrojSjemena == 1 ? " seed" : " seeds") +
               ", more runs than an experiment holds (at most " + std::to_string(NajviseRunova) + ")";
    }
    return {};
}

uint64_t BrojKonfiguracija(const Nacrt &n)
{
    uint64_t k = 1;
    for (const Variranje &v : n.Variranja) {
        const uint64_t b = v.Vrijednosti.size();
        // Tests by division whether the product would overflow, and then settles on UINT64_MAX,
        // which PrevelikNacrt finds too large for any seed count above zero.
        if (b != 0 && k > UINT64_MAX / b)
            return UINT64_MAX;
        k *= b;
    }
    return k;
}

// Rounding down loses nothing: with 3 seeds the limit is 333333 configurations, 999999 runs, and
// one more would make 1000002.
bool PrevelikNacrt(const Nacrt &n)
{
    // Divided, not multiplied: the product may not fit.
    return n.BrojSjemena > 0 && BrojKonfiguracija(n) > NajviseRunova / n.BrojSjemena;
}

std::vector<Konfiguracija> Konfiguracije(const Nacrt &n)
{
    const std::size_t ukupno = BrojKonfiguracija(n);
    std::vector<Konfiguracija> konf;
    konf.reserve(ukupno);
    for (std::size_t i = 0; i < ukupno; ++i) {
        Konfiguracija k;
        k.Broj = static_cast<int>(i) + 1;
        k.Ime = ImeKonfiguracije(k.Broj, ukupno);
        // Mixed radix, the last key the fastest digit.
        std::size_t ostatak = i;
        // Sized first, since the digits are found from the last key to the first while Postavke
        // keeps the keys' order. For VELPOP=50,100,200 M=10,20 and i = 3, M takes 3 % 2 = 1, so
        // 20, and VELPOP takes 1 % 3 = 1, so 100: k04 is VELPOP=100, M=20.
        k.Postavke.resize(n.Variranja.size());
        for (std::size_t j = n.Variranja.size(); j-- > 0;) {
            const Variranje &v = n.Variranja[j];
            k.Postavke[j] = {v.Kljuc, v.Vrijednosti[ostatak % v.Vrijednosti.size()]};
            ostatak /= v.Vrijednosti.size();
        }
        konf.push_back(std::move(k));
    }
    return konf;
}

std::vector<Run> Runovi(const Nacrt &n)
{
    const std::size_t brojKonf = Konfiguracije(n).size();
    std::vector<Run> r;
    r.reserve(brojKonf * n.BrojSjemena);
    // Two configurations with seeds 5 and 6 give (1,5), (2,5), (1,6), (2,6).
    for (uint32_t s = 0; s < n.BrojSjemena; ++s)
        for (std::size_t k = 1; k <= brojKonf; ++k)
            r.push_back({static_cast<int>(k), n.PrvoSjeme + s});
    return r;
}

std::string OpisPostavki(const std::vector<Postavka> &postavke)
{
    if (postavke.empty())
        return "base file";
    std::string s;
    for (const Postavka &p : postavke) {
        if (!s.empty())
            s += ", ";
        s += p.Kljuc + "=" + p.Vrijednost;
    }
    return s;
}

std::string TekstVariranja(const std::vector<Variranje> &v)
{
    std::string s;
    for (const Variranje &x : v) {
        if (!s.empty())
            s += ' ';
        s += x.Kljuc + "=";
        for (std::size_t i = 0; i < x.Vrijednosti.size(); ++i)
            s += (i ? "," : "") + x.Vrijednosti[i];
    }
    return s;
}

// Each piece goes through ProcitajVariranje, so a doubled space is refused as an empty piece. A
// key that appears twice is left for ProvjeriNacrt to refuse.
std::optional<std::vector<Variranje>> CitajTekstVariranja(const std::string &tekst)
{
    std::vector<Variranje> v;
    // TekstVariranja writes an empty list as an empty text; without this, Razdvoji would give one
    // empty piece and the text would be refused.
    if (tekst.empty())
        return v;
    for (std::string_view dio : Razdvoji(tekst, ' ')) {
        const ProcitanoVariranje p = ProcitajVariranje(std::string(dio));
        if (!p.Greska.empty())
            return std::nullopt;
        v.push_back(p.V);
    }
    return v;
}

}  // namespace morvik::exp
