/*
 * Creates, decodes, copies, evaluates and frees individuals, and keeps the record of the best
 * value found. NovaPopulacija draws, numbers and evaluates each individual in turn. Ocijeni passes
 * the values to FunkcijaCilja and, on a new record, updates Param, the locked copy in Najbolji,
 * the history and, past a threshold, the report. The record stores Rbr, so an individual needs its
 * number before it is evaluated.
 */
#include "engine/Kromosom.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>

#include "engine/FunkcijaCilja.h"
#include "engine/Ispis.h"
#include "engine/Povijest.h"
#include "engine/Slucajno.h"
#include "engine/Stanje.h"

KROMOSOM *NoviKromosom()
{
    KROMOSOM *c = new KROMOSOM();
    c->BrBitova = Param.BrB;
    const int32_t dim = BrojVarijabli();
    if (Param.Reprezent == 0) {
        // With 10 bits the bound is 1024, so the remainder gives genes 0 to 1023.
        const uint64_t opseg = OpsegGena(c->BrBitova);
        for (int32_t i = 0; i < dim; ++i)
            c->Bin[i] = static_cast<uint32_t>(Slucajno30() % opseg);
    } else if (Param.Reprezent == 1) {
        for (int32_t i = 0; i < dim; ++i)
            c->X[i] = SlucajnoIzmedu(Param.DG[i], Param.GG[i]);
    }
    return c;
}

void Dekodiraj(KROMOSOM &c)
{
    const int32_t dim = BrojVarijabli();
    // The same value the power function gives for 2^n, computed once.
    const double najveci = std::ldexp(1.0, c.BrBitova) - 1.0;
    // Maps gene 0 to DG and the largest gene to GG: with 10 bits and bounds -5 and 5, gene 1023
    // gives 1023 / 1023 * 10 - 5 = 5.
    for (int32_t i = 0; i < dim; ++i)
        c.X[i] = static_cast<double>(c.Bin[i]) / najveci * (Param.GG[i] - Param.DG[i]) + Param.DG[i];
}

// Leaves dst its own Rbr and BrBitova. With Reprezent 0, X is not copied either and stays stale
// until Ocijeni decodes the new genes.
void Kopiraj(KROMOSOM &dst, const KROMOSOM &src)
{
    const int32_t dim = BrojVarijabli();
    if (Param.Reprezent == 1) {
        for (int32_t i = 0; i < dim; ++i)
            dst.X[i] = src.X[i];
    } else {
        for (int32_t i = 0; i < dim; ++i)
            dst.Bin[i] = src.Bin[i];
    }
    dst.Dobrota = src.Dobrota;
}

void Ocijeni(KROMOSOM &c)
{
    if (Param.Reprezent == 0)
        Dekodiraj(c);
    c.Dobrota = FunkcijaCilja(c.X);
    // The run results are only ever written by this thread; relaxed access
    // keeps them race-free for readers elsewhere at no cost here.
    const int64_t evaluacije = Param.BrEvaluacija.load(std::memory_order_relaxed) + 1;
    Param.BrEvaluacija.store(evaluacije, std::memory_order_relaxed);
    // In generation 0 the base of the threshold follows each evaluated value, so with Nisp at 0 or
    // above the test below cannot pass and nothing is reported.
    if (Param.RbrGen.load(std::memory_order_relaxed) == 0)
        ZadnjiIspis = c.Dobrota;
    if (c.Dobrota > Param.MaxV.load(std::memory_order_relaxed)) {
        Param.Max.store(c.Rbr, std::memory_order_relaxed);
        Param.MaxV.store(c.Dobrota, std::memory_order_relaxed);
        ZapamtiNajboljeg(c);
        // While a population is being created, an improvement is filed under generation 0,
        // whatever RbrGen holds.
        ZapisiNapredak(UStvaranju ? 0 : Param.RbrGen.load(std::memory_order_relaxed), c.Dobrota,
                       PoznateEvaluacije());
        const double f = Param.Nisp * 0.01 + 1.0;
        // Dividing keeps the threshold above a negative base: with Nisp 5, a last report of 100
        // asks for more than 105, one of -100 for more than about -95.24.
        const double prag = c.Dobrota > 0.0 ? ZadnjiIspis * f : ZadnjiIspis / f;
        if (c.Dobrota > prag) {
            ZadnjiIspis = c.Dobrota;
            IspisiJedinku(c);
        }
    }
}

int64_t PoznateEvaluacije()
{
    return Param.EvaluacijePoznate.load(std::memory_order_relaxed) ? Param.BrEvaluacija.load(std::memory_order_relaxed)
                                                                     : -1;
}

void ZapamtiNajboljeg(const KROMOSOM &c)
{
    // A negative count would turn into a huge memcpy size in the cast to size_t.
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

// n must be 1 .. 300; the run driver checks the parameters before it comes here.
POPULACIJA *NovaPopulacija(int32_t n)
{
    // Built under a guard so that a failed allocation part-way leaks nothing.
    std::unique_ptr<POPULACIJA> p(new POPULACIJA());
    p->Vel = 0;
    UStvaranju = true;
    struct Stvoreno {
        ~Stvoreno() { UStvaranju = false; }
    } stvoreno;
    try {
        for (int32_t i = 0; i < n; ++i) {
            p->Jedinke[i] = NoviKromosom();
            // Vel goes up before the evaluation, so that if Ocijeni throws, OslobodiPopulaciju
            // frees this individual too.
            p->Vel = i + 1;
            p->Jedinke[i]->Rbr = i;
            Ocijeni(*p->Jedinke[i]);
        }
    } catch (...) {
        // release() ends the guard's ownership first; otherwise the population would be deleted
        // twice.
        OslobodiPopulaciju(p.release());
        throw;
    }
    p->Vel = n;
    Param.Max.store(0, std::memory_order_relaxed);
    const double prvi = p->Jedinke[0]->Dobrota;
    // The record starts again from the first individual; the history shows
    // it, as the counter shows it, even where that is lower than before.
    if (!(Param.MaxV.load(std::memory_order_relaxed) == prvi))
        ZapisiNapredak(0, prvi, PoznateEvaluacije());
    Param.MaxV.store(prvi, std::memory_order_relaxed);
    ZapamtiNajboljeg(*p->Jedinke[0]);
    return p.release();
}

void OslobodiPopulaciju(POPULACIJA *p)
{
    if (!p)
        return;
    for (int32_t i = 0; i < p->Vel && i < MaxJedinki; ++i)
        delete p->Jedinke[i];
    delete p;
}
