// A parameter file's values as the front ends keep them, made from the
// engine's table of fields (engine/PoljaParametara.h): the record, the
// canonical layout it is written in, and what the engine has loaded.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/PoljaParametara.h"

namespace morvik {

// How the record keeps a field: integers, texts as the file's key line holds
// them, arrays of doubles from 0 as the engine has them.
template <polja::Oblik O, std::size_t N>
struct VrijednostPolja {
    using Tip = int32_t;
};
template <std::size_t N>
struct VrijednostPolja<polja::Oblik::Tekst, N> {
    using Tip = std::string;
};
template <std::size_t N>
struct VrijednostPolja<polja::Oblik::Niz, N> {
    using Tip = std::array<double, N>;
};
template <const polja::Opis &Polje>
using Vrijednost = typename VrijednostPolja<Polje.O, Polje.Duljina>::Tip;

// A field's start-up value: the table's for an integer, empty or zero else.
template <const polja::Opis &Polje>
Vrijednost<Polje> PocetnaVrijednost()
{
    if constexpr (Polje.O == polja::Oblik::Cijeli || Polje.O == polja::Oblik::Izbor)
        return Polje.Pocetna;
    else
        return {};
}

// Every field that a parameter file holds, at its start-up value.
struct Parametri {
#define MORVIK_CLAN(ime, gdje, ...) \
    MORVIK_U_DATOTECI(gdje, Vrijednost<polja::ime> ime = PocetnaVrijednost<polja::ime>();)
    MORVIK_POLJA(MORVIK_CLAN)
#undef MORVIK_CLAN

    bool operator==(const Parametri &) const = default;
};

// The parameter file of the values in the canonical layout, each line ending
// with CR LF. Bounds and points that are whole numbers are written as whole
// numbers, any other in the shortest form that reads back exactly.
std::string KanonskiZapis(const Parametri &p);

// The canonical line (without its end) that sets an integer or a choice to
// v, as the layout writes it: "# VELPOP 100    /* velicina populacije */";
// empty for a choice without a line for v.
std::string RedKljuca(const polja::Opis &o, int32_t v);

// Sets the integer or choice o of p to v.
void PostaviCijeli(Parametri &p, const polja::Opis &o, int32_t v);

// What the engine holds now, after it loaded a file: every value, the
// template as its line gave it (without the blank after the key and the line
// feed, cut as the layout cuts its line).
Parametri ParametriStroja();

// The engine's verdict on the values: MORVIK_PARAMETRI_U_REDU, or the
// ProvjeriParametre code of the first limit they break (a formula that does
// not compile the last). Touches no engine state, so it may be asked during
// a run.
int32_t Prekrsaj(const Parametri &p);
// The same on what the engine holds now (ProvjeriParametre).
int32_t PrekrsajStroja();

}  // namespace morvik
