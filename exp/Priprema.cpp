#include "exp/Priprema.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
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

fs::path MapaOd(const fs::path &put) { return put.has_parent_path() ? put.parent_path() : fs::path("."); }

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
    for (const Konfiguracija &k : konf)
        z.push_back({k, (mapa.filename() / ImeParametara(k)).string(), TekstKonfiguracije(osnova, k)});
    return z;
}

// Writes the configuration files that are missing or differ; the reason
// when one cannot be written.
std::string ZapisiKonfiguracije(const fs::path &mapa, const std::vector<ZapisKonfiguracije> &konf)
{
    std::error_code ec;
    fs::create_directory(mapa, ec);
    if (ec)
        return "cannot make the experiment's folder '" + mapa.string() + "': " + ec.message();
    if (std::string g = NePiseSeU(mapa); !g.empty())
        return g;
    for (const ZapisKonfiguracije &k : konf) {
        const fs::path put = mapa / ImeParametara(k.K);
        std::string g;
        if (const auto stari = ProcitajSve(put, g); stari && *stari == k.Sadrzaj)
            continue;
        if (std::string razlog = ZapisiAtomski(put.string(), k.Sadrzaj); !razlog.empty())
            return "cannot write the configuration file '" + put.string() + "': " + razlog;
    }
    return {};
}

}  // namespace

namespace {

// An existing database opened to go on with the experiment e, which it must
// hold; its configuration files written again where missing or changed
// (those given, else the database's own), its targets replaced by those given.
Pripremljeno Nastavi(const fs::path &putBaze, const Eksperiment &e, const std::vector<double> &ciljevi,
                     const std::vector<ZapisKonfiguracije> *zapisi)
{
    Pripremljeno p = OtvoriEksperiment(putBaze, false);
    if (!p.O)
        return p;
    if (std::string razlika = RazlikaEksperimenata(p.O->E, e); !razlika.empty())
        return Ne(Neuspjeh::TudaBaza, "the database '" + putBaze.string() + "' was made for another " +
                                          (p.O->E.Utrka ? "tuning: " : "experiment: ") + razlika + " (" +
                                          (p.O->E.Utrka ? OpisIdentitetaUtrke : OpisIdentiteta) +
                                          "); name another database with --db");
    if (std::string g = ZapisiKonfiguracije(p.O->Mapa, zapisi ? *zapisi : p.O->Konfiguracije); !g.empty())
        return Ne(Neuspjeh::NePise, g);
    if (!ciljevi.empty() && ciljevi != p.O->E.Ciljevi) {
        if (std::string g = p.O->B.PostaviCiljeve(ciljevi); !g.empty())
            return Ne(Neuspjeh::NePise, "cannot write the targets into '" + putBaze.string() + "': " + g);
        p.O->E.Ciljevi = ciljevi;
    }
    return p;
}

// Why no new database can be made there; no message when one can.
Pripremljeno MozeNova(const fs::path &putBaze)
{
    if (std::string g = NePiseSeU(MapaOd(putBaze)); !g.empty())
        return Ne(Neuspjeh::NePise, "cannot create the database '" + putBaze.string() + "': " + g);
    // Results without a database are an earlier experiment's: collecting
    // them into this one would mix two experiments.
    const fs::path mapa = MapaEksperimenta(putBaze);
    if (ImaRezultata(mapa))
        return Ne(Neuspjeh::TudaBaza, "the folder '" + mapa.string() +
                                          "' holds results of runs that no database records (an earlier "
                                          "experiment's?); remove that folder or name another database with --db");
    return {};
}

// The engine's refusal as the experiment's.
Pripremljeno Odbijeno(const Provjera &provjera)
{
    Pripremljeno p;
    p.N.V = provjera.Rezultat == Provjera::Ishod::LosaOsnova ? Neuspjeh::LosaOsnova
            : provjera.Rezultat == Provjera::Ishod::Granica  ? Neuspjeh::Granica
                                                             : Neuspjeh::Interno;
    p.N.Poruke = provjera.Poruke;
    return p;
}

// The new database, its configuration files written already.
Pripremljeno Stvori(const fs::path &putBaze, const Eksperiment &e, const std::vector<ZapisKonfiguracije> &zapisi,
                    std::optional<StanjeUtrke> utrka)
{
    OtvoreniEksperiment o;
    if (std::string g = o.B.Stvori(putBaze, e, zapisi, utrka ? &*utrka : nullptr); !g.empty())
        return Ne(Neuspjeh::NePise, "cannot create the database '" + putBaze.string() + "': " + g);
    o.E = e;
    o.Konfiguracije = zapisi;
    o.PutBaze = putBaze;
    o.Mapa = MapaEksperimenta(putBaze);
    o.Nov = true;
    o.Utrka = std::move(utrka);
    Pripremljeno p;
    p.O = std::move(o);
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

}  // namespace

Pripremljeno OtvoriEksperiment(const fs::path &putBaze, bool samoCitanje)
{
    OtvoreniEksperiment o;
    o.PutBaze = putBaze;
    o.Mapa = MapaEksperimenta(putBaze);
    std::error_code ec;
    if (!fs::exists(putBaze, ec))
        return Ne(Neuspjeh::NemaBaze, "there is no database '" + putBaze.string() + "'");
    if (!samoCitanje) {
        if (access(putBaze.c_str(), W_OK) != 0)
            return Ne(Neuspjeh::NePise,
                      "the database '" + putBaze.string() + "' cannot be written: " + std::strerror(errno));
        // SQLite keeps its journal beside the database.
        if (std::string g = NePiseSeU(MapaOd(putBaze)); !g.empty())
            return Ne(Neuspjeh::NePise, "the database '" + putBaze.string() + "' cannot be written: " + g);
    }
    if (std::string g = o.B.Otvori(putBaze, samoCitanje); !g.empty())
        return Ne(Neuspjeh::TudaBaza, "cannot use the database '" + putBaze.string() + "': " + g);
    std::string g;
    auto e = o.B.CitajEksperiment(&g);
    if (!e)
        return Ne(Neuspjeh::TudaBaza, "cannot use the database '" + putBaze.string() + "': " + g);
    o.E = std::move(*e);
    o.Konfiguracije = o.B.Konfiguracije(&g);
    if (!g.empty() || o.Konfiguracije.empty())
        return Ne(Neuspjeh::TudaBaza, "cannot read the configurations of the database '" + putBaze.string() + "'" +
                                          (g.empty() ? std::string() : ": " + g));
    if (o.E.Utrka) {
        o.Utrka = o.B.CitajUtrku(&g);
        if (!o.Utrka)
            return Ne(Neuspjeh::TudaBaza, "cannot use the database '" + putBaze.string() + "': " + g);
    }
    Pripremljeno p;
    p.O = std::move(o);
    return p;
}

Pripremljeno PripremiEksperiment(const ZahtjevEksperimenta &z)
{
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
    const fs::path mapa = MapaEksperimenta(putBaze);
    const std::vector<ZapisKonfiguracije> zapisi = ZapisiKonfiguracija(mapa, *osnova, konf);
    std::error_code ec;

    if (fs::exists(putBaze, ec) || fs::is_symlink(putBaze, ec))
        return Nastavi(putBaze, e, z.Ciljevi, &zapisi);
    if (Pripremljeno p = MozeNova(putBaze); !p.N.Poruke.empty())
        return p;
    if (std::string g = ZapisiKonfiguracije(mapa, zapisi); !g.empty())
        return Ne(Neuspjeh::NePise, g);

    return Stvori(putBaze, e, zapisi, std::nullopt);
}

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
    if (!o.Utrka)
        return Runovi(o.E.N);
    std::vector<Run> r;
    for (const ZadatakRuna &z : SljedeciRunovi(*o.Utrka))
        r.push_back({z.Kandidat, z.Sjeme});
    return r;
}

std::vector<Run> PreostaliRunovi(OtvoreniEksperiment &o, std::string *greska)
{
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
    e.N.PrvoSjeme = z.P.PrvoSjeme;
    e.Ciljevi = z.Ciljevi;
    e.Utrka = z.P;
    const fs::path putBaze = z.PutBaze.empty() ? ZadanaBazaUtrke(z.Osnova) : z.PutBaze;
    ProvjeraPostavki provjera = ProvjeraNaOsnovi(*osnova);
    std::error_code ec;
    if (fs::exists(putBaze, ec) || fs::is_symlink(putBaze, ec)) {
        Pripremljeno p = Nastavi(putBaze, e, z.Ciljevi, nullptr);
        if (p.O)
            p.O->Provjera = std::move(provjera);
        return p;
    }
    if (Pripremljeno p = MozeNova(putBaze); !p.N.Poruke.empty())
        return p;

    KorakUtrke k = ZapocniUtrku(z.P, provjera);
    if (!k.Greska.empty())
        return Ne(Neuspjeh::Granica, "the tuning cannot start: " + k.Greska);
    const fs::path mapa = MapaEksperimenta(putBaze);
    const std::vector<ZapisKonfiguracije> zapisi = ZapisiKonfiguracija(mapa, *osnova, KonfiguracijeKandidata(k.S, k.Novi));
    if (std::string g = ZapisiKonfiguracije(mapa, zapisi); !g.empty())
        return Ne(Neuspjeh::NePise, g);
    Pripremljeno p = Stvori(putBaze, e, zapisi, std::move(k.S));
    if (p.O)
        p.O->Provjera = std::move(provjera);
    return p;
}

std::string NapredujUtrku(OtvoreniEksperiment &o)
{
    if (!o.Utrka)
        return {};
    if (!o.Provjera)
        return "the tuning cannot go on: its draws cannot be checked";
    std::string g;
    std::map<Run, double> gotovi;
    for (const ZapisRuna &r : o.B.Runovi(false, &g))
        gotovi[{r.Konfiguracija, r.Sjeme}] = r.Najbolja;
    if (!g.empty())
        return "cannot read the runs: " + g;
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
    for (const Run &r : PreostaliRunovi(o, &p.Greska)) {
        const Konfiguracija *k = NadjiKonfiguraciju(o, r.Konfiguracija);
        if (!k)
            continue;
        ProcitaniRun pr = ProcitajRun(o.Mapa, *k, r.Sjeme);
        switch (pr.S) {
        case ProcitaniRun::Gotov:
            gotovi.push_back(std::move(pr.Zapis));
            if (!pr.Opis.empty())
                p.Upozorenja.push_back(OpisRuna(o, r) + ": " + pr.Opis);
            break;
        case ProcitaniRun::Neuspio:
        case ProcitaniRun::Tudi:
            p.Upozorenja.push_back(OpisRuna(o, r) + ": " + pr.Opis);
            break;
        default:
            break;
        }
    }
    if (gotovi.empty())
        return p;
    if (std::string g = o.B.Dodaj(gotovi); !g.empty()) {
        p.Greska = "cannot record the runs collected in '" + o.PutBaze.string() + "': " + g;
        return p;
    }
    p.Novih = static_cast<int>(gotovi.size());
    return p;
}

}  // namespace morvik::exp
