#include "engine/Sheme.h"

#include "engine/Operatori.h"
#include "engine/Slucajno.h"
#include "engine/Stanje.h"

void Turnir(POPULACIJA &p)
{
    const uint32_t vel = static_cast<uint32_t>(p.Vel);
    const int32_t a = static_cast<int32_t>(SlucajnoDo(vel));
    int32_t b, c;
    do
        b = static_cast<int32_t>(SlucajnoDo(vel));
    while (b == a);
    do
        c = static_cast<int32_t>(SlucajnoDo(vel));
    while (c == a || c == b);

    // The lowest of the three loses; ties go against c, then against b.
    const double fa = p.Jedinke[a]->Dobrota, fb = p.Jedinke[b]->Dobrota, fc = p.Jedinke[c]->Dobrota;
    int32_t gubitnik = -1;
    if (fc > fb)
        gubitnik = b;
    if (fc > fa && fa < fb)
        gubitnik = a;

    int32_t prvi, drugi;
    if (gubitnik == a) {
        prvi = c;
        drugi = b;
    } else if (gubitnik == b) {
        prvi = a;
        drugi = c;
    } else {
        gubitnik = c;
        prvi = a;
        drugi = b;
    }
    KROMOSOM &meta = *p.Jedinke[gubitnik];
    Krizaj(*p.Jedinke[prvi], *p.Jedinke[drugi], meta);
    Ocijeni(meta);
}

void MutirajJednu(POPULACIJA &p)
{
    const uint32_t vel = static_cast<uint32_t>(p.Vel);
    int32_t j;
    do
        j = static_cast<int32_t>(SlucajnoDo(vel));
    while (j == Param.Max.load(std::memory_order_relaxed));
    KROMOSOM &c = *p.Jedinke[j];
    if (Param.Reprezent == 0)
        MutirajBinarno(c, static_cast<int32_t>(SlucajnoDo(3)) + 1);
    else if (Param.Reprezent == 1)
        MutirajRealno(c, SkalaMutacije());
    Ocijeni(c);
}

void Turnirska(int32_t gen)
{
    POPULACIJA &p = *Populacija;
    const int32_t maxGen = Param.MaxGen;
    Param.RbrGen.store(gen, std::memory_order_relaxed);
    while (gen < maxGen) {
        // Both bounds are drawn afresh at every test.
        for (uint32_t i = 0; i < SlucajnoDo(7); ++i)
            Turnir(p);
        for (uint32_t i = 0; i < SlucajnoDo(3); ++i)
            MutirajJednu(p);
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
