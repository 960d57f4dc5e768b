/*
 * Judges what a run left on disk and turns a finished one into a database row. ProcitajRun first
 * makes sure that the result file is this run's own, then sorts it by its ending, and for a
 * completed run also needs a readable history before it reports Gotov. ImaRezultata detects
 * results in a folder, and ObrisiTragoveRuna clears one run's result and history.
 */
#include "exp/Prikupljanje.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "exp/DatotekeEksperimenta.h"
#include "run/Kraj.h"
#include "run/Rezultat.h"

namespace morvik::exp {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> ProcitajDatoteku(const fs::path &put)
{
    std::ifstream f(put, std::ios::binary);
    if (!f)
        return std::nullopt;
    std::ostringstream s;
    // An empty file makes this insertion set the fail bit of s, but str() still returns the empty
    // text, so an empty file is not taken for a missing one.
    s << f.rdbuf();
    return s.str();
}

}  // namespace

ProcitaniRun ProcitajRun(const fs::path &mapa, const Konfiguracija &k, uint32_t sjeme)
{
    ProcitaniRun p;
    const std::string run = ImeRuna(k.Ime, sjeme);
    const fs::path putRezultata = mapa / ImeRezultata(run);
    std::error_code ec;
    if (!fs::exists(putRezultata, ec))
        return p;

    const auto r = UcitajRezultat(putRezultata.string());
    // The seed, the parameter file's name and the report's name must all match, so that a copied
    // or renamed result is not credited to this run.
    if (!r || r->Sjeme != sjeme || r->Datoteka != ImeParametara(k) || r->Izlaz != ImeIzvjestaja(run)) {
        p.S = ProcitaniRun::Tudi;
        p.Opis = r ? "the result file '" + putRezultata.string() + "' belongs to another run"
                   : "the result file '" + putRezultata.string() + "' cannot be read";
        return p;
    }

    const std::string nakon = " after " + std::to_string(r->Generacije) + " of " + std::to_string(r->MaxGen) + " generations";
    switch (r->KrajRuna) {
    case Kraj::Zavrsen:
        // Only provisional: the history check below can still turn it into Neuspio with Zapis
        // partly filled, so Zapis may be used only when S is Gotov.
        p.S = ProcitaniRun::Gotov;
        break;
    case Kraj::Zaustavljen:
        p.S = ProcitaniRun::Zaustavljen;
        p.Opis = "stopped" + nakon;
        return p;
    case Kraj::Zapis:
        p.S = ProcitaniRun::Neuspio;
        // Razlog is read according to the ending: an errno value here, the engine's check code for
        // Odbijen.
        p.Opis = "its report could not be written in full" + nakon + ": " + std::strerror(r->Razlog);
        return p;
    case Kraj::Odbijen:
        p.S = ProcitaniRun::Neuspio;
        p.Opis = "the engine refused its parameters (check code " + std::to_string(r->Razlog) + ")";
        return p;
    case Kraj::Greska:
        p.S = ProcitaniRun::Neuspio;
        p.Opis = "an error inside the run ended it" + nakon;
        return p;
    default:
        p.S = ProcitaniRun::Tudi;
        p.Opis = "the result file '" + putRezultata.string() + "' tells no ending";
        return p;
    }

    ZapisRuna &z = p.Zapis;
    z.Konfiguracija = k.Broj;
    z.Sjeme = sjeme;
    z.Kraj = std::string(ImeKraja(r->KrajRuna));
    z.Najbolja = r->Najbolja;
    z.GeneracijaNajbolje = r->GeneracijaNajbolje;
    z.Generacije = r->Generacije;
    z.MaxGen = r->MaxGen;
    z.Evaluacije = r->Evaluacije.value_or(-1);
    z.Trajanje = r->Trajanje;
    z.X = r->X;
    z.Izvjestaj = (mapa.filename() / ImeIzvjestaja(run)).string();
    // The history stays in its file; the row names it as it is now. Every
    // run is asked for one: a run without it is not done (its writing
    // failed, as on a full disk, after the result said finished).
    const fs::path putPovijesti = mapa / ImePovijesti(run);
    const auto tekst = ProcitajDatoteku(putPovijesti);
    const auto povijest = tekst ? CitajCsvPovijesti(*tekst) : std::nullopt;
    if (!povijest) {
        p.S = ProcitaniRun::Neuspio;
        p.Opis = "its history '" + putPovijesti.string() + (tekst ? "' cannot be read" : "' is missing") +
                 ", so the run is not done and runs again";
        return p;
    }
    z.Povijest = *povijest;
    z.DatotekaPovijesti = (mapa.filename() / ImePovijesti(run)).string();
    // Size and fingerprint are taken from the text just parsed, not from the file again, so they
    // describe the same bytes as Povijest.
    z.BajtovaPovijesti = static_cast<int64_t>(tekst->size());
    z.OtisakPovijesti = OtisakBajtova(*tekst);
    return p;
}

bool ImaRezultata(const fs::path &mapa)
{
    std::error_code ec;
    // A folder that does not exist sets ec, which ends the loop at once and counts as having no
    // results.
    for (fs::directory_iterator i(mapa, ec), kraj; !ec && i != kraj; i.increment(ec))
        if (i->path().extension() == ".rez")
            return true;
    return false;
}

void ObrisiTragoveRuna(const fs::path &mapa, const Konfiguracija &k, uint32_t sjeme)
{
    const std::string run = ImeRuna(k.Ime, sjeme);
    // Looked for first: removing, even a file that is not there, locks the
    // folder the runs in progress write in.
    std::error_code ec;
    // The result goes first: a history left alone still reads as NemaRezultata, while a finished
    // result without its history would read as a failed run. symlink_status does not follow links,
    // so a link to nothing is removed too.
    for (const fs::path &p : {mapa / ImeRezultata(run), mapa / ImePovijesti(run)})
        if (fs::symlink_status(p, ec).type() != fs::file_type::not_found)
            fs::remove(p, ec);
}

}  // namespace morvik::exp
