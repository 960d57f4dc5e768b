/*
 * Builds at compile time a table of the fields that have a place among the experiment's keys, and
 * answers name lookups and value conversions from it. A key found by NadjiKljuc goes with the
 * user's text to KanonskaVrijednost, whose result is the form that BrojVrijednosti and RedKljuca
 * expect.
 */
#include "exp/Kljucevi.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "run/Parametri.h"

namespace morvik::exp {

namespace {

constexpr std::size_t BrojKljuceva = [] {
    std::size_t n = 0;
    for (const polja::Opis *o : polja::Sva)
        n += o->Pokus > 0 ? 1 : 0;
    return n;
}();

// With n keys, n different places between 1 and n leave no gap, so range and repetition are all
// that is checked: two keys at 1 and 3 fail because 3 > 2. The table below relies on this to fill
// every element.
static_assert([] {
    bool zauzeto[BrojKljuceva] = {};
    for (const polja::Opis *o : polja::Sva) {
        if (o->Pokus <= 0)
            continue;
        if (static_cast<std::size_t>(o->Pokus) > BrojKljuceva || zauzeto[o->Pokus - 1])
            return false;
        zauzeto[o->Pokus - 1] = true;
    }
    return true;
}(), "the places of the experiment's keys must be 1, 2, ... without a gap");

// In the order of their places in the table.
constexpr std::array<Kljuc, BrojKljuceva> Kljucevi = [] {
    std::array<Kljuc, BrojKljuceva> k{};
    for (const polja::Opis *o : polja::Sva)
        if (o->Pokus > 0)
            k[static_cast<std::size_t>(o->Pokus - 1)] = {o->Rijec, *o->Kratko ? o->Kratko : o->Kljuc, o,
                                                         o->O == polja::Oblik::Izbor};
    return k;
}();

// Changes ASCII letters only, whatever the locale; other bytes stay as they are.
std::string Velika(std::string_view s)
{
    std::string r(s);
    for (char &c : r)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return r;
}

}  // namespace

std::span<const Kljuc> SviKljucevi() { return Kljucevi; }

// The pointer leads into the constant table, so it stays valid and is not to be freed.
const Kljuc *NadjiKljuc(std::string_view ime)
{
    const std::string v = Velika(ime);
    for (const Kljuc &k : Kljucevi)
        if (v == k.Ime || v == k.Kratko)
            return &k;
    return nullptr;
}

std::string PopisKljuceva()
{
    std::string s;
    for (const Kljuc &k : Kljucevi) {
        if (!s.empty())
            s += ", ";
        s += k.Ime;
        if (k.Kratko != k.Ime)
            s += " (" + std::string(k.Kratko) + ")";
    }
    return s;
}

std::string KanonskaVrijednost(const Kljuc &k, std::string_view tekst)
{
    if (k.Reprezentacija) {
        // A value's name, or its key letter (B, F).
        const std::string v = Velika(tekst);
        for (std::size_t i = 0; i < std::size(k.Polje->Vrijednosti); ++i)
            if (v == k.Polje->Vrijednosti[i] || (v.size() == 1 && v[0] == k.Polje->Kljuc[i]))
                return k.Polje->Vrijednosti[i];
        return {};
    }
    // The engine reads a sign and digits; a "+" or leading zeros are the
    // same number, so they are the same configuration.
    std::string_view t = tekst;
    // from_chars takes no "+", so one is removed: "+050" gives 50. In "+-5" it stays, and the text
    // is refused instead of being read as -5.
    if (t.size() > 1 && t[0] == '+' && t[1] != '-')
        t.remove_prefix(1);
    int32_t broj = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), broj);
    // A number followed by anything else, as in "50x", is refused, and so is one outside 32 bits.
    if (r.ec != std::errc() || r.ptr != t.data() + t.size())
        return {};
    return std::to_string(broj);
}

// A named value's number is its position in the field's list, or -1 when it is not there. Other
// text must already be canonical, because stol throws on text that is no number.
int32_t BrojVrijednosti(const Kljuc &k, const std::string &vrijednost)
{
    if (k.Reprezentacija) {
        for (std::size_t i = 0; i < std::size(k.Polje->Vrijednosti); ++i)
            if (vrijednost == k.Polje->Vrijednosti[i])
                return static_cast<int32_t>(i);
        return -1;
    }
    // Canonical values are 32-bit decimal integers.
    return static_cast<int32_t>(std::stol(vrijednost));
}

std::string RedKljuca(const Kljuc &k, const std::string &vrijednost)
{
    return morvik::RedKljuca(*k.Polje, BrojVrijednosti(k, vrijednost));
}

}  // namespace morvik::exp
