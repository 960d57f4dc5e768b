/*
 * Passes checkpoint requests to the engine's C functions and returns the code and the system's
 * error number in one struct. After a successful read it also asks the engine for the file names
 * and the seed, and OpisStanja puts a code into English.
 */
#include "run/SpremljenoStanje.h"

#include <cstring>

#include "engine/MorvikDll.h"
#include "run/Ucitavanje.h"

namespace morvik {

RezultatStanja SpremiStanje(const std::string &datoteka)
{
    RezultatStanja r;
    // Without the :: this would name the wrapper itself, not the engine's function.
    r.Kod = ::SpremiStanje(datoteka.c_str(), &r.Greska);
    return r;
}

RezultatStanja UcitajStanje(const std::string &datoteka, bool provjeri)
{
    RezultatStanja r;
    // Taken parameters replace the loaded ones; a check changes nothing.
    if (!provjeri)
        ParametriPromijenjeni();
    // The load count has gone up before this call, so a failed read raises it too. That costs
    // PripremiRun one more reading of its file, where a count left alone could let it reuse an
    // outdated preparation.
    r.Kod = ::UcitajStanje(datoteka.c_str(), provjeri ? 1 : 0, &r.Greska);
    if (r.Dobro()) {
        r.Datoteka = VratiImeDat();
        r.Izlaz = VratiImeIzlaz();
        // Sjeme stays empty when the engine has no seed to give, which keeps 0 usable as a real
        // one.
        if (uint32_t sjeme = 0; VratiSjemeRuna(&sjeme))
            r.Sjeme = sjeme;
    }
    return r;
}

void PostaviKontrolneTocke(const std::string &datoteka, int32_t svakih)
{
    PostaviKontrolnuTocku(datoteka.c_str(), svakih);
}

int32_t GreskaKontrolnihTocaka() { return VratiGreskuKontrolneTocke(); }

// The checkpoint's name comes separately because r.Datoteka holds the parameter file's, and only
// after a successful read.
std::string OpisStanja(const RezultatStanja &r, const std::string &datoteka)
{
    const std::string ime = "the checkpoint '" + datoteka + "'";
    switch (r.Kod) {
    case MORVIK_STANJE_U_REDU:
        return ime + " is written";
    case MORVIK_STANJE_NEMA_RUNA:
        return "there is no stopped or paused run to save";
    case MORVIK_STANJE_NEDOVRSENA:
        return "the run was stopped inside a generation, so there is no generation's end to go on from";
    case MORVIK_STANJE_RUN_U_TIJEKU:
        return "the run is going on; pause it first";
    case MORVIK_STANJE_DATOTEKA:
        return ime + " cannot be " + (r.Greska == EISDIR ? "used: it is a folder" : std::string("used: ") +
                                                                                      std::strerror(r.Greska));
    case MORVIK_STANJE_OSTECENO:
        return ime + " is not a checkpoint, or it is damaged or cut short";
    case MORVIK_STANJE_VERZIJA:
        return ime + " was written by another version of the format";
    case MORVIK_STANJE_DRUGI_PARAMETRI:
        return ime + " belongs to other parameters than those loaded";
    default:
        return ime + " cannot be used (code " + std::to_string(r.Kod) + ")";
    }
}

}  // namespace morvik
