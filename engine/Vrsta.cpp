#include "MorvikDll.h"

#include "Ispis.h"
#include "Kromosom.h"
#include "Sheme.h"
#include "Stanje.h"

void vrsta()
{
    if (ProvjeriParametre() != MORVIK_PARAMETRI_U_REDU) {
        Param.Next.store(3);
        return;
    }

    // A stopped run left its population in place; it is of no further use.
    OslobodiPopulaciju(Populacija);
    Populacija = nullptr;
    Populacija = NovaPopulacija(Param.VPop);

    try {
        if (Param.Kako == 0)
            Turnirska();
        else
            SteadyState();
        IspisiJedinku(*Populacija->Jedinke[Param.Max.load(std::memory_order_relaxed)]);
        const int32_t next = Param.Next.load();
        if (next == 2 || next == 3)
            return;  // stopped, or started without leave to report: keep the population
    } catch (...) {
        Param.Next.store(3);
    }
    OslobodiPopulaciju(Populacija);
    Populacija = nullptr;
    Param.Next.store(3);
}
