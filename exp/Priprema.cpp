/*
 * Prepares an experiment for use: checks the request, takes the lock, and opens the database or
 * creates it along with the configuration files. PripremiEksperiment does this for a grid and
 * PripremiUtrku for a tuning, both through ZauzmiIOtvori, while OtvoriEksperiment opens an
 * existing database. The resulting OtvoreniEksperiment carries lock, database and tuning state by
 * move from step to step. Later calls work on it: PrikupiRezultate records finished runs,
 * NapredujUtrku then advances a tuning by them, and PreostaliRunovi tells what is left to run.
 */
#include "exp/Priprema.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "run/Datoteke.h"
#include "exp/DatotekeEksperimenta.h"
#include "exp/Prikupljanje.h"
#include "exp/Provjera.h"

namespace morvik::exp {

namespace fs = std::filesystem;

namespace {

Pripremljeno Ne(Neuspjeh::Uzrok v, std::string poruka)
{
    Pripremljeno p;
    p.N.V = v;
    p.N.Poruke.push_back(std::move(poruka));
    return p;
}

std::optional<std::string> ProcitajSve(const fs::path &put, std::string &greska)
{
    std::error_code ec;
    // Tested first, because on Linux a folder can be opened as a stream and fails only when read,
    // which would give no clear reason.
    if (fs::is_directory(put, ec)) {
        greska = "it is a folder";
        return std::nullopt;
    }
    std::ifstream f(put, std::ios::binary);
    if (!f) {
        greska = std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream s;
    s << f.rdbuf();
    if (f.bad()) {
        greska = "it cannot be read";
        return std::nullopt;
    }
    return s.str();
}

// Why nothing can be written in the folder, empty when it can.
std::string NePiseSeU(const fs::path &mapa)
{
    std::error_code ec;
    if (!fs::is_directory(mapa, ec))
        return "the folder '" + mapa.string() + "' does not exist";
    if (access(mapa.c_str(), W_OK) != 0)
        return "the folder '" + mapa.string() + "' cannot be written: " + std::strerror(errno);
    return {};
}

std::vector<ZapisKonfiguracije> ZapisiKonfiguracija(const fs::path &mapa, const std::string &osnova,
                                                     const std::vector<Konfiguracija> &konf)
{
    std::vector<ZapisKonfiguracije> z;
    // The stored path starts with the experiment folder's own name, not its full path, so it stays
    // right when database and folder are moved together.
    for (const Konfiguracija &k : konf)
        z.push_back({k, (mapa.filename() / ImeParametara(k)).string(), TekstKonfiguracije(osnova, k)});
    return z;
}

// Writes the configuration files that are missing or differ; the reason
// when one cannot be written.
std::string ZapisiKonfiguracije(const fs::path &mapa, const std::vector<ZapisKonfiguracije> &konf)
{
    std::error_code ec;
    // An existing folder is no error here. The parent is not made, so a missing one is reported
    // below.
    fs::create_directory(mapa, ec);
    if (ec)
        return "cannot make the experiment's folder '" + mapa.string() + "': " + ec.message();
    if (std::string g = NePiseSeU(mapa); !g.empty())
        return g;
    // What a writer stopped before its rename left (only the runner that
    // has the experiment writes these files).
    for (fs::directory_iterator i(mapa, ec), kraj; !ec && i != kraj; i.increment(ec)) {
        const std::string ime = i->path().filename().string();
        // For a name such as x.ul.tmp.7, tmp is 1 and the first tmp + 3 = 4 characters, x.ul, are
        // compared with the names of the parameter files given. Leftovers of other configurations
        // stay, and a removal that fails is ignored.
        const std::size_t tmp = ime.find(".ul.tmp.");
        if (tmp != std::string::npos && std::any_of(konf.begin(), konf.end(), [&](const ZapisKonfiguracije &k) {
                return ime.compare(0, tmp + 3, ImeParametara(k.K)) == 0;
            }))
            fs::remove(i->path(), ec);
    }
    ec.clear();
    for (const ZapisKonfiguracije &k : konf) {
        const fs::path put = mapa / ImeParametara(k.K);
        std::string g;
        // An unchanged file is not touched, and one that cannot be read counts as different and is
        // written anew.
        if (const auto stari = ProcitajSve(put, g); stari && *stari == k.Sadrzaj)
            continue;
        if (std::string razlog = ZapisiAtomski(put.string(), k.Sadrzaj); !razlog.empty())
            return "cannot write the configuration file '" + put.string() + "': " + razlog;
    }
    return {};
}

// What a name that leads to no file is, when it is more than missing: a
// link to nothing, a loop of links, a name that cannot be reached. Empty
// for a file there, or none.
std::string StoJeIme(const fs::path &put)
{
    std::error_code ec;
    const fs::file_status s = fs::status(put, ec);
    // Tested before ec, because status can set ec for a plainly missing name as well. It follows
    // links, so a link to nothing also arrives here, and is_symlink tells the two apart.
    if (s.type() == fs::file_type::not_found) {
        if (fs::is_symlink(put, ec))
            return "it is a symbolic link to '" + fs::read_symlink(put, ec).string() + "', which does not exist";
        return {};
    }
    if (ec == std::errc::too_many_symbolic_link_levels)
        return "it is a loop of symbolic links";
    if (ec)
        return "it cannot be reached: " + ec.message();
    return {};
}

// Why the existing database cannot be written, empty when it can.
std::string NePiseBaza(const fs::path &putBaze)
{
    if (access(putBaze.c_str(), W_OK) != 0)
        return std::strerror(errno);
    // SQLite keeps its journal beside the database.
    return NePiseSeU(MapaOd(putBaze));
}

// Takes the experiment for this runner; the refusal when it cannot.
std::optional<Pripremljeno> Zauzmi(Brava &b, const fs::path &putBaze, const Zauzimanje &z)
{
    std::string opis;
    switch (b.Uzmi(putBaze, z, opis)) {
    case Brava::Ishod::Uzeta:
        return std::nullopt;
    case Brava::Ishod::Zauzeta:
        return Ne(Neuspjeh::Zauzeta, "the experiment of '" + putBaze.string() + "' is in use by another morvik-exp (" +
                                         opis + "); it belongs to one runner at a time: try again once that one "
                                                "has ended, or wait for it with --wait-lock");
    default:
        return Ne(Neuspjeh::NePise, "cannot take the experiment of '" + putBaze.string() + "': " + opis);
    }
}

// Why a tuning read from its database does not hold together, empty when
// it does: its configurations must be its state's candidates, each with its
// settings, and its runs of them and of its rounds' seeds.
std::string NeskladUtrke(OtvoreniEksperiment &o)
{
    const StanjeUtrke &s = *o.Utrka;
    if (o.Konfiguracije.size() != s.Kandidati.size())
        return "its tuning has drawn " + std::to_string(s.Kandidati.size()) +
               " candidates, and its table of configurations holds " + std::to_string(o.Konfiguracije.size());
    for (const ZapisKonfiguracije &z : o.Konfiguracije) {
        const Konfiguracija &k = z.K;
        // Checked before the call below, which uses Broj - 1 as an index into Kandidati without a
        // check of its own.
        if (k.Broj < 1 || k.Broj > static_cast<int>(s.Kandidati.size()))
            return "its configuration " + std::to_string(k.Broj) + " (" + k.Ime + ") is no candidate of its tuning";
        const Konfiguracija kandidat = KonfiguracijeKandidata(s, {k.Broj}).front();
        if (k.Ime != kandidat.Ime || k.Postavke != kandidat.Postavke)
            return "its configuration " + std::to_string(k.Broj) + " is " + k.Ime + " (" + OpisPostavki(k.Postavke) +
                   "), where its tuning drew " + kandidat.Ime + " (" + OpisPostavki(kandidat.Postavke) + ")";
    }
    // Round r runs seed first + r - 1, and no tuning has more rounds than runs.
    const Nacrt sjemena{{}, s.P.PrvoSjeme, static_cast<uint32_t>(s.P.Budzet)};
    std::string g;
    // When no run is found, g is still returned, so a failure to read the runs also counts as a
    // reason.
    if (const auto r = o.B.RunIzvanNacrta(sjemena, &g))
        return "it records a run of configuration " + std::to_string(r->Konfiguracija) + " with seed " +
               std::to_string(r->Sjeme) + ", which its tuning cannot have made";
    return g;
}

// Why the experiment read from its database does not hold together (it is
// a file a user can edit), empty when it does: its configurations must be
// its design's grid, name by name, and its runs of that grid and its seeds.
std::string Nesklad(OtvoreniEksperiment &o)
{
    // A tuning is judged separately and first: PripremiUtrku leaves BrojSjemena at 0, which
    // ProvjeriNacrt would refuse.
    if (o.Utrka)
        return NeskladUtrke(o);
    // Konfiguracije needs a design that passed this check, and the one here comes from the
    // database, not from a request that PripremiEksperiment has checked.
    if (std::string g = ProvjeriNacrt(o.E.N); !g.empty())
        return "its design is unsound: " + g;
    const std::vector<Konfiguracija> mreza = Konfiguracije(o.E.N);
    if (mreza.size() != o.Konfiguracije.size())
        return "its varied keys (" + TekstVariranja(o.E.N.Variranja) + ") make " + std::to_string(mreza.size()) +
               " configurations, and its table of them holds " + std::to_string(o.Konfiguracije.size());
    // Compared position by position, so the table must be in the grid's order as well as complete.
    // The sizes were found equal above, so one index serves both lists.
    for (std::size_t i = 0; i < mreza.size(); ++i) {
        const Konfiguracija &k = o.Konfiguracije[i].K;
        if (k.Broj != mreza[i].Broj || k.Ime != mreza[i].Ime || k.Postavke != mreza[i].Postavke)
            return "its configuration " + std::to_string(k.Broj) + " is " + k.Ime + " (" + OpisPostavki(k.Postavke) +
                   "), where its varied keys make " + std::to_string(mreza[i].Broj) + " " + mreza[i].Ime + " (" +
                   OpisPostavki(mreza[i].Postavke) + ")";
    }
    std::string g;
    if (const auto r = o.B.RunIzvanNacrta(o.E.N, &g))
        return "it records a run of configuration " + std::to_string(r->Konfiguracija) + " with seed " +
               std::to_string(r->Sjeme) + ", which its design does not have";
    return g;
}

// Reads the experiment from its database, with this runner's lock (when it
// writes) already in o.
Pripremljeno Otvori(OtvoreniEksperiment o, const fs::path &putBaze, bool samoCitanje)
{
    o.PutBaze = putBaze;
    o.Mapa = MapaEksperimenta(putBaze);
    bool zakljucana = false;
    if (std::string g = o.B.Otvori(putBaze, samoCitanje, &zakljucana); !g.empty())
        return Ne(zakljucana ? Neuspjeh::Zauzeta : Neuspjeh::TudaBaza,
                  "cannot use the database '" + putBaze.string() + "': " + g);
    std::string g;
    auto e = o.B.CitajEksperiment(&g);
    if (!e)
        return Ne(Neuspjeh::TudaBaza, "cannot use the database '" + putBaze.string() + "': " + g);
    o.E = std::move(*e);
    o.Konfiguracije = o.B.Konfiguracije(&g);
    // An experiment has at least one configuration, the base file as it is when no key varies, so
    // an empty table is refused even when g names no error.
    if (!g.empty() || o.Konfiguracije.empty())
        return Ne(Neuspjeh::TudaBaza, "cannot read the configurations of the database '" + putBaze.string() + "'" +
                                          (g.empty() ? std::string() : ": " + g));
    if (o.E.Utrka) {
        o.Utrka = o.B.CitajUtrku(&g);
        if (!o.Utrka)
            return Ne(Neuspjeh::TudaBaza, "cannot use the database '" + putBaze.string() + "': " + g);
    }
    if (std::string n = Nesklad(o); !n.empty())
        return Ne(Neuspjeh::TudaBaza, "the database '" + putBaze.string() + "' does not hold together: " + n);
    Pripremljeno p;
    // The lock moves along with o. Had a step above failed, o would have been dropped together
    // with its lock and database.
    p.O = std::move(o);
    return p;
}

// The engine's refusal as the experiment's.
Pripremljeno Odbijeno(const Provjera &provjera)
{
    Pripremljeno p;
    // Outcomes other than these two become Interno; URedu does not get here, since the callers
    // test for it first.
    p.N.V = provjera.Rezultat == Provjera::Ishod::LosaOsnova ? Neuspjeh::LosaOsnova
            : provjera.Rezultat == Provjera::Ishod::Granica  ? Neuspjeh::Granica
                                                             : Neuspjeh::Interno;
    p.N.Poruke = provjera.Poruke;
    return p;
}

Eksperiment NoviEksperiment(const std::string &osnovaIme, const std::string &osnova, const std::string &verzija)
{
    Eksperiment e;
    e.OsnovaIme = osnovaIme;
    e.Osnova = osnova;
    e.Verzija = verzija;
    e.Stvoren = SadaUtc();
    return e;
}

// The new database made by the runner that holds o, its configuration files
// written first.
Pripremljeno Stvori(OtvoreniEksperiment o, const fs::path &putBaze, const Eksperiment &e,
                    const std::vector<ZapisKonfiguracije> &zapisi, std::optional<StanjeUtrke> utrka)
{
    const fs::path mapa = MapaEksperimenta(putBaze);
    // Files first, then the database: if making the database fails, what this leaves are
    // configuration files, which ImaRezultata does not count, so a second attempt is not refused
    // because of them.
    if (std::string g = ZapisiKonfiguracije(mapa, zapisi); !g.empty())
        return Ne(Neuspjeh::NePise, g);
    if (std::string g = o.B.Stvori(putBaze, e, zapisi, utrka ? &*utrka : nullptr); !g.empty())
        return Ne(Neuspjeh::NePise, "cannot create the database '" + putBaze.string() + "': " + g);
    o.E = e;
    o.Konfiguracije = zapisi;
    o.PutBaze = putBaze;
    o.Mapa = mapa;
    o.Nov = true;
    o.Utrka = std::move(utrka);
    Pripremljeno p;
    p.O = std::move(o);
    return p;
}

// Takes the experiment e at putBaze for this runner and opens its database,
// which must hold e: its configuration files are written again where missing
// or changed (those given, else the database's own) and its targets replaced
// by those given. Without a database, stvori makes it.
Pripremljeno ZauzmiIOtvori(const fs::path &putBaze, const Eksperiment &e, const std::vector<double> &ciljevi,
                           const Zauzimanje &zauzimanje, const std::vector<ZapisKonfiguracije> *zapisi,
                           const std::function<Pripremljeno(OtvoreniEksperiment)> &stvori)
{
    std::error_code ec;
    // A link that leads to no file is no place to make a database in.
    if (std::string sto = StoJeIme(putBaze); !sto.empty())
        return Ne(Neuspjeh::NePise, "cannot create the database '" + putBaze.string() + "': " + sto);
    // Only picks the right permission check and message. Whether to open or create is decided anew
    // under the lock, and a database that NezapocetaBaza reports counts as missing both times.
    const bool postoji = fs::exists(putBaze, ec) && !NezapocetaBaza(putBaze);
    // The lock and SQLite's journal lie beside the database.
    if (std::string g = postoji ? NePiseBaza(putBaze) : NePiseSeU(MapaOd(putBaze)); !g.empty())
        return Ne(Neuspjeh::NePise, (postoji ? "the database '" + putBaze.string() + "' cannot be written: "
                                             : "cannot create the database '" + putBaze.string() + "': ") +
                                        g);
    OtvoreniEksperiment o;
    // The lock is taken into o itself, which then moves on to Otvori or stvori, so it stays held
    // between the decision below and the writing that follows from it.
    if (auto n = Zauzmi(o.Zauzeto, putBaze, zauzimanje))
        return std::move(*n);

    // Looked at again: the runner that held the experiment may have made
    // the database meanwhile.
    if (fs::exists(putBaze, ec) && !NezapocetaBaza(putBaze)) {
        Pripremljeno p = Otvori(std::move(o), putBaze, false);
        if (!p.O)
            return p;
        // Compared before the configuration files and targets are written, so those of a different
        // experiment stay as they are.
        if (std::string razlika = RazlikaEksperimenata(p.O->E, e); !razlika.empty())
            return Ne(Neuspjeh::TudaBaza, "the database '" + putBaze.string() + "' was made for another " +
                                              (p.O->E.Utrka ? "tuning: " : "experiment: ") + razlika + " (" +
                                              (p.O->E.Utrka ? OpisIdentitetaUtrke : OpisIdentiteta) +
                                              "); name another database with --db");
        if (std::string g = ZapisiKonfiguracije(p.O->Mapa, zapisi ? *zapisi : p.O->Konfiguracije); !g.empty())
            return Ne(Neuspjeh::NePise, g);
        // An empty list means that no targets were given and keeps the recorded ones. The copy in
        // memory changes only after the database has taken the new list.
        if (!ciljevi.empty() && ciljevi != p.O->E.Ciljevi) {
            if (std::string g = p.O->B.PostaviCiljeve(ciljevi); !g.empty())
                return Ne(Neuspjeh::NePise, "cannot write the targets into '" + putBaze.string() + "': " + g);
            p.O->E.Ciljevi = ciljevi;
        }
        return p;
    }

    // Results without a database are an earlier experiment's: collecting
    // them into this one would mix two experiments.
    const fs::path mapa = MapaEksperimenta(putBaze);
    if (ImaRezultata(mapa))
        return Ne(Neuspjeh::TudaBaza, "the folder '" + mapa.string() +
                                          "' holds results of runs that no database records (an earlier "
                                          "experiment's?); remove that folder or name another database with --db");
    return stvori(std::move(o));
}

}  // namespace

Pripremljeno OtvoriEksperiment(const fs::path &putBaze, bool samoCitanje, const Zauzimanje &z)
{
    std::error_code ec;
    // A link to nothing also counts as missing, and StoJeIme adds that reason to the message.
    if (!fs::exists(putBaze, ec)) {
        const std::string sto = StoJeIme(putBaze);
        return Ne(Neuspjeh::NemaBaze, "there is no database '" + putBaze.string() + "'" + (sto.empty() ? "" : ": " + sto));
    }
    OtvoreniEksperiment o;
    // Reading takes no lock and needs no right to write, so a runner that holds the experiment
    // does not stand in its way here.
    if (!samoCitanje) {
        if (std::string g = NePiseBaza(putBaze); !g.empty())
            return Ne(Neuspjeh::NePise, "the database '" + putBaze.string() + "' cannot be written: " + g);
        if (auto n = Zauzmi(o.Zauzeto, putBaze, z))
            return std::move(*n);
    }
    return Otvori(std::move(o), putBaze, samoCitanje);
}

Pripremljeno PripremiEksperiment(const ZahtjevEksperimenta &z)
{
    // The design, the base file and the configurations are checked, in this order, before
    // ZauzmiIOtvori takes the lock or writes. Konfiguracije below relies on this first check to
    // keep the grid within bounds.
    if (std::string g = ProvjeriNacrt(z.N); !g.empty())
        return Ne(Neuspjeh::LosNacrt, g);

    std::string razlog;
    const auto osnova = ProcitajSve(z.Osnova, razlog);
    if (!osnova)
        return Ne(Neuspjeh::NemaOsnove, "cannot open the base file '" + z.Osnova + "': " + razlog);

    const std::vector<Konfiguracija> konf = Konfiguracije(z.N);
    if (const Provjera p = ProvjeriKonfiguracije(z.Osnova, *osnova, konf); p.Rezultat != Provjera::Ishod::URedu)
        return Odbijeno(p);

    Eksperiment e = NoviEksperiment(z.Osnova, *osnova, z.Verzija);
    e.N = z.N;
    e.Ciljevi = z.Ciljevi;
    const fs::path putBaze = z.PutBaze.empty() ? ZadanaBaza(z.Osnova) : z.PutBaze;
    const std::vector<ZapisKonfiguracije> zapisi = ZapisiKonfiguracija(MapaEksperimenta(putBaze), *osnova, konf);
    // The function is called only when there is no database to open, and before ZauzmiIOtvori
    // returns, so its references to the locals stay valid.
    return ZauzmiIOtvori(putBaze, e, z.Ciljevi, z.Z, &zapisi, [&](OtvoreniEksperiment o) {
        return Stvori(std::move(o), putBaze, e, zapisi, std::nullopt);
    });
}

// The pointer leads into o.Konfiguracije, so it may dangle once NapredujUtrku has appended
// candidates there. A number that is not in the list gives nullptr, which callers must handle.
const Konfiguracija *NadjiKonfiguraciju(const OtvoreniEksperiment &o, int broj)
{
    for (const ZapisKonfiguracije &k : o.Konfiguracije)
        if (k.K.Broj == broj)
            return &k.K;
    return nullptr;
}

std::string OpisRuna(const OtvoreniEksperiment &o, const Run &r)
{
    const Konfiguracija *k = NadjiKonfiguraciju(o, r.Konfiguracija);
    return (k ? k->Ime : "configuration " + std::to_string(r.Konfiguracija)) + " seed " + std::to_string(r.Sjeme);
}

std::vector<Run> TrazeniRunovi(const OtvoreniEksperiment &o)
{
    // A grid asks for its whole list at once, a tuning only for the runs its current state needs
    // next, so a tuning's list has to be fetched again after NapredujUtrku.
    if (!o.Utrka)
        return Runovi(o.E.N);
    std::vector<Run> r;
    for (const ZadatakRuna &z : SljedeciRunovi(*o.Utrka))
        r.push_back({z.Kandidat, z.Sjeme});
    return r;
}

std::vector<Run> PreostaliRunovi(OtvoreniEksperiment &o, std::string *greska)
{
    // What counts as done is what the database records, so a run whose files are on disk but not
    // collected yet is still listed. The order of TrazeniRunovi is kept.
    const std::set<Run> gotovi = o.B.GotoviRunovi(greska);
    std::vector<Run> r;
    for (const Run &run : TrazeniRunovi(o))
        if (!gotovi.count(run))
            r.push_back(run);
    return r;
}

std::vector<Konfiguracija> KonfiguracijeKandidata(const StanjeUtrke &s, const std::vector<int> &kandidati)
{
    std::vector<Konfiguracija> k;
    // Candidate numbers start at 1, so number 3 reads Kandidati[2]. The numbers must lie between 1
    // and Kandidati.size(), as nothing here checks them.
    for (const int broj : kandidati)
        k.push_back({broj, ImeKandidata(broj), PostavkeKandidata(s.P, s.Kandidati[static_cast<std::size_t>(broj - 1)])});
    return k;
}

Pripremljeno PripremiUtrku(const ZahtjevUtrke &z)
{
    if (std::string g = ProvjeriPostavkeUtrke(z.P); !g.empty())
        return Ne(Neuspjeh::LosNacrt, g);
    std::string razlog;
    const auto osnova = ProcitajSve(z.Osnova, razlog);
    if (!osnova)
        return Ne(Neuspjeh::NemaOsnove, "cannot open the base file '" + z.Osnova + "': " + razlog);
    // The base file itself need not keep to the limits, only be readable:
    // the tuned keys replace its values.
    if (const Provjera p = ProvjeriKonfiguracije(z.Osnova, *osnova, {}); p.Rezultat != Provjera::Ishod::URedu)
        return Odbijeno(p);

    Eksperiment e = NoviEksperiment(z.Osnova, *osnova, z.Verzija);
    // BrojSjemena stays 0 and Variranja empty: a tuning's runs come from its state, not from a
    // grid.
    e.N.PrvoSjeme = z.P.PrvoSjeme;
    e.Ciljevi = z.Ciljevi;
    e.Utrka = z.P;
    const fs::path putBaze = z.PutBaze.empty() ? ZadanaBazaUtrke(z.Osnova) : z.PutBaze;
    ProvjeraPostavki provjera = ProvjeraNaOsnovi(*osnova);
    // No configuration files are passed, since an existing tuning's candidates are those its
    // database holds. The first draw is made only when a database has to be created.
    Pripremljeno p = ZauzmiIOtvori(putBaze, e, z.Ciljevi, z.Z, nullptr, [&](OtvoreniEksperiment o) {
        KorakUtrke k = ZapocniUtrku(z.P, provjera);
        if (!k.Greska.empty())
            return Ne(Neuspjeh::Granica, "the tuning cannot start: " + k.Greska);
        const std::vector<ZapisKonfiguracije> zapisi =
            ZapisiKonfiguracija(MapaEksperimenta(putBaze), *osnova, KonfiguracijeKandidata(k.S, k.Novi));
        return Stvori(std::move(o), putBaze, e, zapisi, std::move(k.S));
    });
    // Moved out only now, because the draw in the function above uses provjera. NapredujUtrku
    // cannot go on without it.
    if (p.O)
        p.O->Provjera = std::move(provjera);
    return p;
}

std::string NapredujUtrku(OtvoreniEksperiment &o)
{
    if (!o.Utrka)
        return {};
    // PripremiUtrku sets Provjera; OtvoriEksperiment does not, so a tuning opened that way is
    // refused here unless it is given one.
    if (!o.Provjera)
        return "the tuning cannot go on: its draws cannot be checked";
    std::string g;
    std::map<Run, double> gotovi;
    for (const ZapisRuna &r : o.B.Runovi(false, &g))
        gotovi[{r.Konfiguracija, r.Sjeme}] = r.Najbolja;
    if (!g.empty())
        return "cannot read the runs: " + g;
    // One call may take several steps: when the database already holds results for the following
    // runs too, the loop goes on until none of the next runs is recorded or the tuning is done.
    while (!o.Utrka->Gotova) {
        std::vector<RezultatRuna> rezultati;
        for (const ZadatakRuna &z : SljedeciRunovi(*o.Utrka))
            if (const auto i = gotovi.find({z.Kandidat, z.Sjeme}); i != gotovi.end())
                rezultati.push_back({z.Kandidat, z.Sjeme, i->second});
        if (rezultati.empty())
            break;
        KorakUtrke k = PrimiRezultate(*o.Utrka, rezultati, o.Provjera);
        if (!k.Greska.empty())
            return k.Greska;
        const std::vector<ZapisKonfiguracije> novi =
            ZapisiKonfiguracija(o.Mapa, o.E.Osnova, KonfiguracijeKandidata(k.S, k.Novi));
        // Files, then database, then memory: if a write fails, o.Utrka is unchanged and the step
        // can be taken again from the same state. The database then names no new candidate whose
        // file was not written first.
        if (std::string g = ZapisiKonfiguracije(o.Mapa, novi); !g.empty())
            return g;
        if (std::string g = o.B.ZapisiUtrku(k.S, novi); !g.empty())
            return "cannot record the tuning's step: " + g;
        o.Konfiguracije.insert(o.Konfiguracije.end(), novi.begin(), novi.end());
        o.Utrka = std::move(k.S);
    }
    return {};
}

Prikupljeno PrikupiRezultate(OtvoreniEksperiment &o)
{
    Prikupljeno p;
    // All in one transaction.
    std::vector<ZapisRuna> gotovi;
    // Only runs not recorded yet are looked at, so a second call does not collect the same run
    // again.
    for (const Run &r : PreostaliRunovi(o, &p.Greska)) {
        const Konfiguracija *k = NadjiKonfiguraciju(o, r.Konfiguracija);
        if (!k)
            continue;
        ProcitaniRun pr = ProcitajRun(o.Mapa, *k, r.Sjeme);
        switch (pr.S) {
        case ProcitaniRun::Gotov:
            gotovi.push_back(std::move(pr.Zapis));
            break;
        case ProcitaniRun::Neuspio:
        case ProcitaniRun::Tudi:
            p.Upozorenja.push_back(OpisRuna(o, r) + ": " + pr.Opis);
            break;
        // NemaRezultata and Zaustavljen are no cause for a warning: the run is simply still to be
        // done.
        default:
            break;
        }
    }
    if (gotovi.empty())
        return p;
    // Novih is set only after the whole batch is recorded. On failure the result files are still
    // on disk, where a later call can collect them.
    if (std::string g = o.B.Dodaj(gotovi); !g.empty()) {
        p.Greska = "cannot record the runs collected in '" + o.PutBaze.string() + "': " + g;
        return p;
    }
    p.Novih = static_cast<int>(gotovi.size());
    return p;
}

}  // namespace morvik::exp
