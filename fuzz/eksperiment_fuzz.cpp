// Fuzz target of the experiment runner's text surfaces: the --vary grammar,
// the variations as the database keeps them (with the design they make),
// a run's result file and a run's history CSV. Besides surviving any bytes,
// what is accepted must hold what the readers promise: --vary values in
// canonical form, each once; every text read back as it is written; a
// design that is accepted within the limit and its grid what it says.
//
// Input: the first byte chooses the surface by its value modulo 4 (so '0'
// to '3' in the seeds): --vary, the variations, a result file, a history;
// for the variations the next eight bytes are the first seed and the number
// of seeds; the rest is the text.
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "exp/Kljucevi.h"
#include "exp/Nacrt.h"
#include "fuzz/Provjera.h"
#include "run/Brojevi.h"
#include "run/PovijestRuna.h"
#include "run/Rezultat.h"

namespace {

using namespace morvik;
using namespace morvik::exp;

using morvik::fuzz::Isti;
using morvik::fuzz::Provjeri;

bool Isti(const std::optional<double> &a, const std::optional<double> &b)
{
    return a.has_value() == b.has_value() && (!a || Isti(*a, *b));
}

void PrihvacenoVariranje(const Variranje &v)
{
    const Kljuc *k = NadjiKljuc(v.Kljuc);
    Provjeri(k && k->Ime == v.Kljuc && !v.Vrijednosti.empty());
    std::set<std::string> vidjene;
    for (const std::string &x : v.Vrijednosti) {
        Provjeri(KanonskaVrijednost(*k, x) == x);
        Provjeri(vidjene.insert(x).second);
    }
    const ProcitanoVariranje opet = ProcitajVariranje(TekstVariranja({v}));
    Provjeri(opet.Greska.empty() && opet.V == v);
}

void Vary(const std::string &tekst)
{
    const ProcitanoVariranje p = ProcitajVariranje(tekst);
    if (!p.Greska.empty())
        return;
    PrihvacenoVariranje(p.V);
}

void Variranja(const uint8_t *podaci, size_t n)
{
    if (n < 8)
        return;
    uint32_t prvo, broj;
    std::memcpy(&prvo, podaci, 4);
    std::memcpy(&broj, podaci + 4, 4);
    const auto v = CitajTekstVariranja(std::string(reinterpret_cast<const char *>(podaci) + 8, n - 8));
    if (!v)
        return;
    for (const Variranje &x : *v)
        PrihvacenoVariranje(x);
    Provjeri(CitajTekstVariranja(TekstVariranja(*v)) == v);

    const Nacrt nacrt{*v, prvo, broj};
    if (!ProvjeriNacrt(nacrt).empty())
        return;
    const uint64_t konfiguracija = BrojKonfiguracija(nacrt);
    Provjeri(!PrevelikNacrt(nacrt) && broj > 0 && konfiguracija <= NajviseRunova / broj);
    // A grid of many, as one of few: spared, so that the runs stay quick.
    if (konfiguracija > 4096)
        return;
    const std::vector<Konfiguracija> k = Konfiguracije(nacrt);
    Provjeri(k.size() == konfiguracija);
    std::set<std::string> imena;
    for (std::size_t i = 0; i < k.size(); ++i) {
        Provjeri(k[i].Broj == static_cast<int>(i) + 1 && imena.insert(k[i].Ime).second);
        Provjeri(k[i].Postavke.size() == v->size());
        for (std::size_t j = 0; j < v->size(); ++j)
            Provjeri(k[i].Postavke[j].Kljuc == (*v)[j].Kljuc);
    }
    if (konfiguracija * broj > 4096)
        return;
    const std::vector<Run> r = Runovi(nacrt);
    Provjeri(r.size() == konfiguracija * broj);
    for (const Run &x : r)
        Provjeri(x.Konfiguracija >= 1 && static_cast<uint64_t>(x.Konfiguracija) <= konfiguracija &&
                 x.Sjeme - prvo < broj);
}

void RezultatRuna(const std::string &tekst)
{
    const auto r = CitajRezultat(tekst);
    if (!r)
        return;
    const std::string zapisan = TekstRezultata(*r);
    const auto opet = CitajRezultat(zapisan);
    Provjeri(opet.has_value());
    Provjeri(opet->Datoteka == r->Datoteka && opet->Izlaz == r->Izlaz && opet->Sjeme == r->Sjeme &&
             opet->KrajRuna == r->KrajRuna && opet->Razlog == r->Razlog && opet->Generacije == r->Generacije &&
             opet->MaxGen == r->MaxGen && Isti(opet->Najbolja, r->Najbolja) &&
             opet->GeneracijaNajbolje == r->GeneracijaNajbolje && Isti(opet->Trajanje, r->Trajanje) &&
             opet->X.size() == r->X.size());
    for (std::size_t i = 0; i < r->X.size(); ++i)
        Provjeri(Isti(opet->X[i], r->X[i]));
    Provjeri(TekstRezultata(*opet) == zapisan);
}

std::string Polje(const std::optional<double> &v) { return v ? TocanRealni(*v) : std::string(); }

void Povijest(const std::string &tekst)
{
    const auto p = CitajCsvPovijesti(tekst);
    if (!p)
        return;
    // Written as morvik-run writes it, it reads back the same.
    std::string csv = "generation,best,mean,worst,evaluations\n";
    for (const RedPovijesti &r : *p)
        csv += std::to_string(r.Generacija) + "," + TocanRealni(r.Najbolja) + "," + Polje(r.Srednja) + "," +
               Polje(r.Najlosija) + "," + (r.Evaluacije >= 0 ? std::to_string(r.Evaluacije) : std::string()) + "\n";
    const auto opet = CitajCsvPovijesti(csv);
    Provjeri(opet && opet->size() == p->size());
    for (std::size_t i = 0; i < p->size(); ++i)
        Provjeri((*opet)[i].Generacija == (*p)[i].Generacija && Isti((*opet)[i].Najbolja, (*p)[i].Najbolja) &&
                 Isti((*opet)[i].Srednja, (*p)[i].Srednja) && Isti((*opet)[i].Najlosija, (*p)[i].Najlosija) &&
                 (*opet)[i].Evaluacije == (*p)[i].Evaluacije);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *podaci, size_t n)
{
    if (n < 1)
        return 0;
    const std::string tekst(reinterpret_cast<const char *>(podaci) + 1, n - 1);
    switch (podaci[0] % 4) {
    case 0: Vary(tekst); break;
    case 1: Variranja(podaci + 1, n - 1); break;
    case 2: RezultatRuna(tekst); break;
    default: Povijest(tekst); break;
    }
    return 0;
}
