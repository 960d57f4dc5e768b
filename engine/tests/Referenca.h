// The reference: the steady-state wheel, the crossover, the mutation scale
// and the generation steps built on them as the engine had them before they
// were made faster, kept here word for word (only moved into this
// namespace). usporedba_test.cpp holds the engine's operators to these, bit
// for bit. Change nothing here: a difference from these is a change of
// every run's results.
#pragma once

#include "engine/Matematika.h"
#include "engine/Operatori.h"
#include "engine/Sheme.h"
#include "engine/Slucajno.h"
#include "engine/Stanje.h"

namespace Referenca {

inline void Eliminacija(POPULACIJA &p)
{
    constexpr double Oznaceno = -1.0;
    const int32_t vel = p.Vel;
    const int32_t m = Param.M;
    const int32_t max = Param.Max.load(std::memory_order_relaxed);
    double *const kum = p.Kum;
    const double raspon = p.Jedinke[max]->Dobrota - p.Jedinke[p.Najgori]->Dobrota;
    double ukupno = kum[vel - 1];

    for (int32_t k = 0; k < m; ++k) {
        const double cilj = Slucajno15() * (1.0 / 32767.0) * ukupno;

        // The first entry whose cumulative value reaches the target (marked
        // entries never do, the target not being negative), looked for four
        // at a time.
        int32_t izbor = 0;
        for (; izbor + 4 <= vel; izbor += 4)
            if ((kum[izbor] >= cilj) | (kum[izbor + 1] >= cilj) | (kum[izbor + 2] >= cilj) |
                (kum[izbor + 3] >= cilj))
                break;
        while (izbor < vel && !(kum[izbor] >= cilj))
            ++izbor;
        if (izbor == vel) {
            // None does (a NaN among the values): the last unmarked entry
            // other than the best.
            izbor = vel - 1;
            while (izbor >= 0 && (kum[izbor] == Oznaceno || izbor == max))
                --izbor;
            if (izbor < 0)
                break;  // nothing left to choose; the run's limits rule this out
        }
        kum[izbor] = Oznaceno;
        p.Eliminirani[k] = izbor;

        // The chosen slice leaves the wheel. The loop subtracts from every
        // entry after the chosen one, without a branch, and the few marked
        // entries among them are then put back to exactly -1.
        const double odsjecak = raspon - p.Relativno[izbor];
        for (int32_t j = izbor + 1; j < vel; ++j)
            kum[j] = kum[j] - odsjecak;
        for (int32_t e = 0; e < k; ++e)
            if (p.Eliminirani[e] > izbor)
                kum[p.Eliminirani[e]] = Oznaceno;
        for (int32_t j = vel - 1; j >= 0; --j)
            if (kum[j] != Oznaceno) {
                ukupno = kum[j];
                break;
            }
    }

    int32_t n = 0;
    for (int32_t j = 0; j < vel; ++j)
        if (kum[j] != Oznaceno)
            p.Prezivjeli[n++] = j;
}

inline bool JednakiRoditelji(const KROMOSOM &A, const KROMOSOM &B, int32_t dim)
{
    if (Param.Reprezent == 0) {
        for (int32_t i = 0; i < dim; ++i)
            if (A.Bin[i] != B.Bin[i])
                return false;
    } else if (Param.Reprezent == 1) {
        for (int32_t i = 0; i < dim; ++i)
            if (A.X[i] != B.X[i])
                return false;
    }
    return true;
}

inline const KROMOSOM &Krizaj(const KROMOSOM &A, KROMOSOM &B)
{
    if (!RadnoDijete)
        RadnoDijete = NoviKromosom();
    KROMOSOM &dijete = *RadnoDijete;
    const int32_t dim = BrojVarijabli();
    const bool jednaki = JednakiRoditelji(A, B, dim);

    if (Param.Reprezent == 0) {
        // The best individual is never disturbed here.
        if (jednaki && B.Rbr != Param.Max.load(std::memory_order_relaxed)) {
            MutirajBinarno(B, 6);
            Ocijeni(B);
        }
        if (jednaki) {
            const uint64_t opseg = OpsegGena(Param.BrB);
            for (int32_t i = 0; i < dim; ++i)
                dijete.Bin[i] = static_cast<uint32_t>(Slucajno30() % opseg);
        } else {
            for (int32_t i = 0; i < dim; ++i) {
                const uint32_t r = Slucajno30();
                const uint32_t a = A.Bin[i], b = B.Bin[i];
                dijete.Bin[i] = (a & b) | ((a ^ b) & r);
            }
        }
    } else if (Param.Reprezent == 1) {
        if (jednaki) {
            MutirajRealno(B, 0.1);
            Ocijeni(B);
            MutirajRealno(dijete, 1.0);
        } else {
            for (int32_t i = 0; i < dim; ++i)
                dijete.X[i] = SlucajnoIzmedu(A.X[i], B.X[i]);
        }
    }
    return dijete;
}

inline double SkalaMutacije()
{
    const double g = static_cast<double>(Param.RbrGen.load(std::memory_order_relaxed));
    const double e = Potencija(1.0 - g / static_cast<double>(Param.MaxGen), 5.0);
    const double d = Slucajno15();
    const double u = d * (1.0 / 32767.0);
    return 1.0 - Potencija(u, e);
}

inline void Reprodukcija(POPULACIJA &p)
{
    const int32_t m = Param.M;
    const uint32_t prezivjelih = static_cast<uint32_t>(p.Vel - m);
    for (int32_t k = 0; k < m; ++k) {
        const int32_t a = p.Prezivjeli[SlucajnoDo(prezivjelih)];
        int32_t b;
        do
            b = p.Prezivjeli[SlucajnoDo(prezivjelih)];
        while (b == a);
        KROMOSOM &meta = *p.Jedinke[p.Eliminirani[k]];
        Kopiraj(meta, Referenca::Krizaj(*p.Jedinke[a], *p.Jedinke[b]));
        Ocijeni(meta);
    }
}

inline void MutacijaSteadyState(POPULACIJA &p)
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

inline void Turnir(POPULACIJA &p)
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
    Kopiraj(meta, Referenca::Krizaj(*p.Jedinke[prvi], *p.Jedinke[drugi]));
    Ocijeni(meta);
}

inline void MutirajJednu(POPULACIJA &p)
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

}  // namespace Referenca
