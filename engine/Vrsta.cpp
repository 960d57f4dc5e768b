#include "MorvikDll.h"

#include "Ispis.h"
#include "Kromosom.h"
#include "Sheme.h"
#include "Stanje.h"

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

}  // namespace

void vrsta()
{
    {
        std::lock_guard<std::mutex> brava(Straza.Brava);
        if (Straza.Drzi != STRAZA::Nitko)
            return;  // another run, or the reader, has the block
        Straza.Drzi = STRAZA::Run;
        Straza.Kraj = MORVIK_KRAJ_U_TIJEKU;
        Straza.Razlog = Straza.Generacija = 0;
    }
    GreskaZapisa = 0;

    if (const int32_t kod = ProvjeriParametre(); kod != MORVIK_PARAMETRI_U_REDU) {
        Param.Next.store(3);
        ZavrsiRun(MORVIK_KRAJ_ODBIJEN, kod);
        return;
    }

    // A stopped run left its population in place; it is of no further use.
    OslobodiPopulaciju(Populacija);
    Populacija = nullptr;
    try {
        Populacija = NovaPopulacija(Param.VPop);
    } catch (...) {
        ZavrsiRun(MORVIK_KRAJ_GRESKA, 0);
        throw;
    }

    try {
        if (Param.Kako == 0)
            Turnirska();
        else
            SteadyState();
        IspisiJedinku(*Populacija->Jedinke[Param.Max.load(std::memory_order_relaxed)]);
        const int32_t next = Param.Next.load();
        if (next == 2 || next == 3) {
            // stopped, or started without leave to report: keep the population
            ZavrsiRun(KrajPetlje(next), GreskaZapisa);
            return;
        }
    } catch (...) {
        Param.Next.store(3);
        OslobodiPopulaciju(Populacija);
        Populacija = nullptr;
        ZavrsiRun(MORVIK_KRAJ_GRESKA, 0);
        return;
    }
    OslobodiPopulaciju(Populacija);
    Populacija = nullptr;
    Param.Next.store(3);
    ZavrsiRun(KrajPetlje(1), GreskaZapisa);
}
