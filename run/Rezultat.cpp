/*
 * Writes a run's result as key=value text and parses it back. TekstRezultata and CitajRezultat are
 * two halves of one format, so a key renamed in one must be renamed in the other; ZapisiRezultat
 * and UcitajRezultat add the file access. The parser gives up at the first bad value of a key it
 * knows, but passes over unknown keys.
 */
#include "run/Rezultat.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "run/Brojevi.h"
#include "run/Datoteke.h"

namespace morvik {

namespace {

// Compared with the whole first line, so a different number at its end makes the parser refuse the
// file.
constexpr std::string_view Zaglavlje = "morvik-rezultat 1";

}  // namespace

std::string TekstRezultata(const Rezultat &r)
{
    std::string t;
    t += Zaglavlje;
    t += "\n";
    const auto red = [&t](std::string_view kljuc, const std::string &vrijednost) {
        t.append(kljuc).append("=").append(vrijednost).append("\n");
    };
    red("datoteka", r.Datoteka);
    red("izlaz", r.Izlaz);
    // Left out, not written as 0, because 0 is a valid seed and the reader must be able to tell
    // the two apart.
    if (r.Sjeme)
        red("sjeme", std::to_string(*r.Sjeme));
    red("kraj", std::string(ImeKraja(r.KrajRuna)));
    red("razlog", std::to_string(r.Razlog));
    red("generacije", std::to_string(r.Generacije));
    red("maxgen", std::to_string(r.MaxGen));
    red("najbolja", TocanRealni(r.Najbolja));
    red("generacija_najbolje", std::to_string(r.GeneracijaNajbolje));
    if (r.Evaluacije)
        red("evaluacije", std::to_string(*r.Evaluacije));
    red("trajanje", TocanRealni(r.Trajanje));
    std::string x;
    // No values give a bare "x=", which reads back as an empty list.
    for (std::size_t i = 0; i < r.X.size(); ++i)
        x += (i ? "," : "") + TocanRealni(r.X[i]);
    red("x", x);
    // Stops at the shorter list: two names and three values give two named lines, and the third
    // value stands in x alone.
    for (std::size_t i = 0; i < r.Imena.size() && i < r.X.size(); ++i)
        red("x." + r.Imena[i], TocanRealni(r.X[i]));
    return t;
}

std::optional<Rezultat> CitajRezultat(const std::string &tekst)
{
    std::istringstream ulaz(tekst);
    std::string linija;
    if (!std::getline(ulaz, linija) || linija != Zaglavlje)
        return std::nullopt;
    Rezultat r;
    // The end of the run is the one key a file must have; the others keep the struct's defaults
    // when absent.
    bool imaKraj = false;
    while (std::getline(ulaz, linija)) {
        // The first = ends the key, so a value may hold more of them: "datoteka=a=b.ul" gives
        // "a=b.ul".
        const std::size_t jednako = linija.find('=');
        if (jednako == std::string::npos)
            return std::nullopt;
        const std::string_view kljuc = std::string_view(linija).substr(0, jednako);
        const std::string_view v = std::string_view(linija).substr(jednako + 1);
        const auto cijeli = [&](long long od, long long do_) { return CitajCijeli(v, od, do_); };
        bool dobro = true;
        if (kljuc == "datoteka") {
            r.Datoteka = v;
        } else if (kljuc == "izlaz") {
            r.Izlaz = v;
        } else if (kljuc == "sjeme") {
            const auto s = cijeli(0, UINT32_MAX);
            dobro = s.has_value();
            r.Sjeme = static_cast<uint32_t>(s.value_or(0));
        } else if (kljuc == "evaluacije") {
            const auto n = cijeli(0, INT64_MAX);
            dobro = n.has_value();
            r.Evaluacije = n.value_or(0);
        } else if (kljuc == "kraj") {
            r.KrajRuna = KrajIzImena(v);
            // Nema counts as a bad value, so a result that parses never carries it.
            dobro = imaKraj = r.KrajRuna != Kraj::Nema;
        } else if (kljuc == "razlog" || kljuc == "generacije" || kljuc == "maxgen" ||
                   kljuc == "generacija_najbolje") {
            const auto n = cijeli(INT32_MIN, INT32_MAX);
            dobro = n.has_value();
            const auto v32 = static_cast<int32_t>(n.value_or(0));
            if (kljuc == "razlog")
                r.Razlog = v32;
            else if (kljuc == "generacije")
                r.Generacije = v32;
            else if (kljuc == "maxgen")
                r.MaxGen = v32;
            else
                r.GeneracijaNajbolje = v32;
        } else if (kljuc == "najbolja" || kljuc == "trajanje") {
            const auto d = CitajRealni(v);
            dobro = d.has_value();
            (kljuc == "najbolja" ? r.Najbolja : r.Trajanje) = d.value_or(0.0);
        } else if (kljuc.starts_with("x.")) {
            // A name of a value of x: the value itself is x's.
            dobro = kljuc.size() > 2 && CitajRealni(v).has_value();
            // Names are kept in the order of their lines, which is what ties each to its value in
            // X. The bare key "x." yields an empty name here, but the size test has already
            // refused it.
            r.Imena.emplace_back(kljuc.substr(2));
        } else if (kljuc == "x") {
            std::size_t od = 0;
            // For "1,2.5" the first piece ends at the comma at 1, the second runs from 2 to the
            // size, 5, and od of 6 ends the loop.
            while (dobro && od < v.size()) {
                const std::size_t zarez = std::min(v.find(',', od), v.size());
                const auto d = CitajRealni(v.substr(od, zarez - od));
                dobro = d.has_value();
                r.X.push_back(d.value_or(0.0));
                od = zarez + 1;
            }
        }
        if (!dobro)
            return std::nullopt;
    }
    if (!imaKraj)
        return std::nullopt;
    return r;
}

std::string ZapisiRezultat(const std::string &putanja, const Rezultat &r, bool naDisk)
{
    return ZapisiAtomski(putanja, TekstRezultata(r), naDisk);
}

std::optional<Rezultat> UcitajRezultat(const std::string &putanja)
{
    // Binary mode leaves line ends as they are; a carriage return at the end of the first line
    // makes the header comparison fail.
    std::ifstream f(putanja, std::ios::binary);
    // The caller cannot tell a file that does not open from one that does not parse: both give
    // nothing.
    if (!f)
        return std::nullopt;
    std::ostringstream s;
    s << f.rdbuf();
    return CitajRezultat(s.str());
}

}  // namespace morvik
