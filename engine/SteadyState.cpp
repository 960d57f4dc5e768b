#include "engine/Sheme.h"

#include "engine/Operatori.h"
#include "engine/Slucajno.h"
#include "engine/Stanje.h"

void Statistika(POPULACIJA &p)
{
    const int32_t vel = p.Vel;
    int32_t max = 0, najgori = 0;
    double najbolja = p.Jedinke[0]->Dobrota, najlosija = najbolja;
    p.Relativno[0] = najbolja;
    for (int32_t i = 1; i < vel; ++i) {
        const double f = p.Jedinke[i]->Dobrota;
        p.Relativno[i] = f;
        if (f > najbolja) {
            max = i;
            najbolja = f;
        }
        if (f < najlosija) {
            najgori = i;
            najlosija = f;
        }
    }
    p.Najgori = najgori;
    Param.Max.store(max, std::memory_order_relaxed);

    // Each slice of the wheel is the best value less the individual's own.
    double kum = 0.0;
    for (int32_t i = 0; i < vel; ++i) {
        kum = kum + najbolja - p.Relativno[i];
        p.Kum[i] = kum;
        p.Relativno[i] = p.Relativno[i] - najlosija;
    }
}

void Reprodukcija(POPULACIJA &p)
{
    const int32_t m = Param.M;
    // Nothing eliminated, nothing bred (a negative M would also overflow
    // the survivors' count).
    if (m <= 0)
        return;
    const uint32_t prezivjelih = static_cast<uint32_t>(p.Vel - m);
    for (int32_t k = 0; k < m; ++k) {
        const int32_t a = p.Prezivjeli[SlucajnoDo(prezivjelih)];
        int32_t b;
        do
            b = p.Prezivjeli[SlucajnoDo(prezivjelih)];
        while (b == a);
        KROMOSOM &meta = *p.Jedinke[p.Eliminirani[k]];
        Krizaj(*p.Jedinke[a], *p.Jedinke[b], meta);
        Ocijeni(meta);
    }
}

void MutacijaSteadyState(POPULACIJA &p)
{
    const int32_t brMut = Param.BrMut;
    const uint32_t vel = static_cast<uint32_t>(p.Vel);
    for (int32_t k = 0; k < brMut; ++k) {
        // A generation of millions of mutations would keep a stop waiting
        // for minutes: look at the control word between blocks of them.
        // Generations of ordinary size never get here.
        if (k % MutacijaIzmeduPogleda == 0 && k > 0 && Param.Next.load() == 2) {
            PrekinutaGeneracija();
            return;
        }
        int32_t j;
        // The best index as it stands now: this generation's evaluations may
        // have moved it.
        do
            j = static_cast<int32_t>(SlucajnoDo(vel));
        while (j == Param.Max.load(std::memory_order_relaxed));
        KROMOSOM &c = *p.Jedinke[j];
        if (Param.Reprezent == 0)
            MutirajBinarno(c, 1);
        else if (Param.Reprezent == 1)
            MutirajRealno(c, SkalaMutacije());
        Ocijeni(c);
    }
}

void SteadyState(int32_t gen)
{
    POPULACIJA &p = *Populacija;
    const int32_t maxGen = Param.MaxGen;
    Param.RbrGen.store(gen, std::memory_order_relaxed);
    while (gen < maxGen) {
        Statistika(p);
        Eliminacija(p);
        Reprodukcija(p);
        MutacijaSteadyState(p);
        if (Param.Next.load() == 2) {
            ZaustavljenNaKraju(gen);
            break;
        }
        // Release: a reader that sees this generation also sees the record and
        // the best individual's copy as the generation left them.
        Param.RbrGen.store(++gen, std::memory_order_release);
        if (!NaGranici(gen))
            break;
    }
}
