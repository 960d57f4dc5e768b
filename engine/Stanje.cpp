#include "Stanje.h"

#include "Povijest.h"

#include <algorithm>
#include <cstring>

PARAMETRI Param;
uint32_t StanjeGeneratora = 1;
double ZadnjiIspis = 0.0;
POPULACIJA *Populacija = nullptr;
KROMOSOM *RadnoDijete = nullptr;
NAJBOLJI Najbolji;
STRAZA Straza;
int GreskaZapisa = 0;
PAUZA Pauza;
int32_t SljedecaGeneracija = -1;
bool UStvaranju = false;
KONTROLNA_TOCKA KontrolnaTocka;
SADRZAJ_PARAMETARA SadrzajParametara;
SKALA_MUTACIJE Skala;
TOCKE_CILJA TockeCilja;

void Probudi()
{
    Pauza.Budilica.fetch_add(1);
    Pauza.Budilica.notify_all();
}

void ZapamtiNajboljeg(const KROMOSOM &c)
{
    const int32_t dim = std::max(BrojVarijabli(), 0);
    std::lock_guard<std::mutex> brava(Najbolji.Brava);
    std::memcpy(Najbolji.X, c.X, static_cast<size_t>(dim) * sizeof(double));
    Najbolji.Dobrota = c.Dobrota;
    Najbolji.Dim = dim;
}

int32_t KopirajNajboljeg(double *X, double *dobrota)
{
    std::lock_guard<std::mutex> brava(Najbolji.Brava);
    const int32_t dim = Najbolji.Dim;
    if (X)
        std::memcpy(X, Najbolji.X, static_cast<size_t>(dim) * sizeof(double));
    if (dobrota)
        *dobrota = Najbolji.Dobrota;
    return dim;
}

bool PreuzmiParametre(STRAZA::Vlasnik v)
{
    std::lock_guard<std::mutex> brava(Straza.Brava);
    if (Straza.Drzi != STRAZA::Nitko)
        return false;
    Straza.Drzi = v;
    return true;
}

void OtpustiParametre()
{
    std::lock_guard<std::mutex> brava(Straza.Brava);
    Straza.Drzi = STRAZA::Nitko;
}

void VratiPocetnoStanje()
{
    if (Populacija) {
        OslobodiPopulaciju(Populacija);
        Populacija = nullptr;
    }
    delete RadnoDijete;
    RadnoDijete = nullptr;

    // Every plain field back to zero, the atomics to their load-time values.
    Param.Kako = Param.Reprezent = Param.RbrFje = Param.Dim = Param.VPop = 0;
    Param.M = Param.BrMut = Param.BrB = Param.MaxGen = Param.BrVrsta = Param.Nisp = 0;
    Param.BrToc = 0;
    std::memset(Param.DG, 0, sizeof Param.DG);
    std::memset(Param.GG, 0, sizeof Param.GG);
    std::memset(Param.Tocke, 0, sizeof Param.Tocke);
    std::memset(Param.ImeDat, 0, sizeof Param.ImeDat);
    std::memset(Param.ImeIzlaz, 0, sizeof Param.ImeIzlaz);
    std::memset(Param.IspForm, 0, sizeof Param.IspForm);
    std::memset(Param.MorvikIspis, 0, sizeof Param.MorvikIspis);
    Param.Next.store(1);
    Param.Max.store(0);
    Param.MaxV.store(0.0);
    Param.RbrGen.store(0);

    StanjeGeneratora = 1;
    ZadnjiIspis = 0.0;
    GreskaZapisa = 0;
    Pauza.Zahtjev.store(0);
    Pauza.Stoji.store(0);
    SljedecaGeneracija = -1;
    UStvaranju = false;
    KontrolnaTocka.Ime[0] = '\0';
    KontrolnaTocka.Svakih = 0;
    KontrolnaTocka.Greska.store(0);
    SadrzajParametara = {};
    Skala.Eksponent = {};
    std::fill(std::begin(Skala.LogBaze), std::end(Skala.LogBaze), LOGARITAM2{});
    TockeCilja.Napravljene = false;
    PovijestIznova();
    {
        std::lock_guard<std::mutex> straza(Straza.Brava);
        Straza.Drzi = STRAZA::Nitko;
        Straza.Kraj = MORVIK_KRAJ_NEMA;
        Straza.Razlog = Straza.Generacija = 0;
    }

    std::lock_guard<std::mutex> brava(Najbolji.Brava);
    Najbolji.Dim = 0;
    std::memset(Najbolji.X, 0, sizeof Najbolji.X);
    Najbolji.Dobrota = 0.0;
}
