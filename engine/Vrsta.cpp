// The run driver and run control: one run from its population to its
// ending, taken up again from a checkpoint, and the steps at every
// generation's end (a stop seen, the history, checkpoints, a pause).
#include "engine/MorvikDll.h"

#include "engine/Ispis.h"
#include "engine/KontrolnaTocka.h"
#include "engine/Kromosom.h"
#include "engine/Povijest.h"
#include "engine/Sheme.h"
#include "engine/Stanje.h"

namespace {

// Records how the run ended and gives the parameter block back.
void ZavrsiRun(int32_t kraj, int32_t razlog)
{
    std::lock_guard<std::mutex> brava(Straza.Brava);
    Straza.Kraj = kraj;
    Straza.Razlog = razlog;
    // A refused run reached no generation; RbrGen still shows the last run's.
    Straza.Generacija = kraj == MORVIK_KRAJ_ODBIJEN ? 0 : Param.RbrGen.load(std::memory_order_relaxed);
    Straza.Drzi = STRAZA::Nitko;
}

// The ending of a run that got through its loop: a report that lost a line
// tells more than whether the run was stopped.
int32_t KrajPetlje(int32_t next)
{
    if (GreskaZapisa != 0)
        return MORVIK_KRAJ_ZAPIS;
    return next == 2 ? MORVIK_KRAJ_ZAUSTAVLJEN : MORVIK_KRAJ_ZAVRSEN;
}

// Takes the parameter block for a run; false when another run or the
// reader has it.
bool PreuzmiZaRun()
{
    std::lock_guard<std::mutex> brava(Straza.Brava);
    if (Straza.Drzi != STRAZA::Nitko)
        return false;
    Straza.Drzi = STRAZA::Run;
    Straza.Kraj = MORVIK_KRAJ_U_TIJEKU;
    Straza.Razlog = Straza.Generacija = 0;
    return true;
}

void PocetakRuna()
{
    GreskaZapisa = 0;
    GeneracijaPrekinuta = false;
    SljedecaGeneracija = -1;
    KontrolnaTocka.Greska.store(0);
    // The report may be a new file where an old one was (even at its place
    // on the disk): its checksum starts afresh.
    KontrolnaTocka.Pisani = {};
    // The run evaluates the formula as it was compiled and prepared: for
    // the block as it is now, whatever wrote to it last.
    PrevediFormuluParametara();
}

// From the breeding loop at generation od to the ending, as the run driver
// defines it: the closing line, and the population kept after a stop.
void Petlja(int32_t od)
{
    try {
        if (Param.Kako == 0)
            Turnirska(od);
        else
            SteadyState(od);
        // The last state, after as many generations as were done whole.
        ZapisiZadnjiUzorak(SljedecaGeneracija >= 0 ? SljedecaGeneracija
                                                   : Param.RbrGen.load(std::memory_order_relaxed));
        const bool zatvoren = IspisiJedinku(*Populacija->Jedinke[Param.Max.load(std::memory_order_relaxed)]);
        if (zatvoren)
            SljedecaGeneracija = -1;  // over: nothing to go on with
        const int32_t next = Param.Next.load();
        if (next == 2 || next == 3) {
            // Stopped, or started without leave to report: the population is
            // kept. A stop that came after the closing line was written came
            // too late: the run finished.
            ZavrsiRun(KrajPetlje(zatvoren ? 1 : next), GreskaZapisa);
            return;
        }
    } catch (...) {
        Param.Next.store(3);
        OslobodiPopulaciju(Populacija);
        Populacija = nullptr;
        SljedecaGeneracija = -1;
        ZavrsiRun(MORVIK_KRAJ_GRESKA, 0);
        return;
    }
    OslobodiPopulaciju(Populacija);
    Populacija = nullptr;
    SljedecaGeneracija = -1;
    Param.Next.store(3);
    ZavrsiRun(KrajPetlje(1), GreskaZapisa);
}

}  // namespace

void ZaustavljenNaKraju(int32_t gen) { SljedecaGeneracija = GeneracijaPrekinuta ? -1 : gen + 1; }

void PrekinutaGeneracija() { GeneracijaPrekinuta = true; }

bool NaGranici(int32_t gen)
{
    UzorakAkoTreba(gen);
    SljedecaGeneracija = gen;
    if (KontrolnaTocka.Svakih > 0 && gen % KontrolnaTocka.Svakih == 0) {
        const int32_t greska = ZapisiKontrolnuTocku(KontrolnaTocka.Ime);
        int32_t nema = 0;
        if (greska != 0)
            KontrolnaTocka.Greska.compare_exchange_strong(nema, greska);
    }
    if (Pauza.Zahtjev.load() == 0)
        return true;
    // Wait at the generation's end. Budilica changes whenever the request
    // or the control word does, so a change between the look and the wait
    // is never missed.
    Pauza.Stoji.store(1, std::memory_order_release);
    for (;;) {
        const uint32_t budilica = Pauza.Budilica.load();
        if (Pauza.Zahtjev.load() == 0 || Param.Next.load() == 2)
            break;
        Pauza.Budilica.wait(budilica);
    }
    Pauza.Stoji.store(0);
    return Param.Next.load() != 2;
}

void PostaviPauzu(int32_t pauza)
{
    Pauza.Zahtjev.store(pauza != 0 ? 1 : 0);
    Probudi();
}

int32_t VratiPauzu(void)
{
    if (Pauza.Stoji.load(std::memory_order_acquire))
        return 2;
    return Pauza.Zahtjev.load() != 0 ? 1 : 0;
}

void vrsta()
{
    if (!PreuzmiZaRun())
        return;  // another run, or the reader, has the block
    PocetakRuna();

    if (const int32_t kod = ProvjeriParametre(); kod != MORVIK_PARAMETRI_U_REDU) {
        Param.Next.store(3);
        ZavrsiRun(MORVIK_KRAJ_ODBIJEN, kod);
        return;
    }

    PostavkeRuna = TrenutnePostavke();
    // A stopped run left its population in place; it is of no further use.
    OslobodiPopulaciju(Populacija);
    Populacija = nullptr;
    PovijestIznova(Param.MaxGen);
    Param.BrEvaluacija.store(0);
    Param.EvaluacijePoznate.store(true);
    Param.SjemeRuna.store(StanjeGeneratora);
    try {
        Populacija = NovaPopulacija(Param.VPop);
    } catch (...) {
        ZavrsiRun(MORVIK_KRAJ_GRESKA, 0);
        throw;
    }
    ZapisiUzorak(0);
    Petlja(0);
}

void NastaviVrstu(void)
{
    if (!PreuzmiZaRun())
        return;
    // Only a run stopped or paused at a generation's end, or brought back by
    // a checkpoint, can go on, and only with the parameters it was made with.
    const int32_t od = SljedecaGeneracija;
    PocetakRuna();
    if (!Populacija || od < 0 || !IstePostavke(PostavkeRuna, TrenutnePostavke())) {
        ZavrsiRun(MORVIK_KRAJ_ODBIJEN, MORVIK_GRESKA_NASTAVAK);
        return;
    }
    ZaboraviZadnjiUzorak(od);
    Petlja(od);
}

void ZaboraviRunove(void)
{
    if (!PreuzmiParametre(STRAZA::Citac))
        return;  // a run has the block
    ZaboraviStanjeRunova();
    OtpustiParametre();
}
