/*
 * Translates endings to names and back by searching one table in both directions, so the two
 * functions cannot disagree.
 */
#include "run/Kraj.h"

#include <array>
#include <utility>

namespace morvik {

namespace {

// A new ending needs a row here, or it is written as "nema" and reads back as Nema.
constexpr std::array<std::pair<Kraj, std::string_view>, 7> Imena{{
    {Kraj::Nema, "nema"},
    {Kraj::UTijeku, "u_tijeku"},
    {Kraj::Zavrsen, "zavrsen"},
    {Kraj::Zaustavljen, "zaustavljen"},
    {Kraj::Odbijen, "odbijen"},
    {Kraj::Zapis, "zapis"},
    {Kraj::Greska, "greska"},
}};

}  // namespace

std::string_view ImeKraja(Kraj k)
{
    for (const auto &[kraj, ime] : Imena)
        if (kraj == k)
            return ime;
    return "nema";
}

Kraj KrajIzImena(std::string_view ime)
{
    for (const auto &[kraj, i] : Imena)
        if (i == ime)
            return kraj;
    return Kraj::Nema;
}

}  // namespace morvik
