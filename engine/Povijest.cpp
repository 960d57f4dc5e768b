#include "engine/Povijest.h"

#include <thread>

#include "engine/Stanje.h"

POVIJEST Povijest;

namespace {

constexpr auto Rel = std::memory_order_relaxed;

// Brackets a change of the buffers: readers that saw the sequence number
// before it, or an odd one, read again.
class Promjena {
public:
    Promjena() : s_(Povijest.Slijed.load(Rel))
    {
        Povijest.Slijed.store(s_ + 1, Rel);
        std::atomic_thread_fence(std::memory_order_release);
    }
    ~Promjena() { Povijest.Slijed.store(s_ + 2, std::memory_order_release); }

private:
    uint32_t s_;
};

void Kopiraj(NAPREDAK &u, const NAPREDAK &iz)
{
    u.Generacija.store(iz.Generacija.load(Rel), Rel);
    u.Vrijednost.store(iz.Vrijednost.load(Rel), Rel);
    u.Evaluacije.store(iz.Evaluacije.load(Rel), Rel);
}

void Kopiraj(UZORAK &u, const UZORAK &iz)
{
    u.Generacija.store(iz.Generacija.load(Rel), Rel);
    u.Najbolja.store(iz.Najbolja.load(Rel), Rel);
    u.Srednja.store(iz.Srednja.load(Rel), Rel);
    u.Najlosija.store(iz.Najlosija.load(Rel), Rel);
}

// Full: the older half keeps every other improvement, the newer half all.
void ProrijediNapretke()
{
    constexpr int32_t n = MORVIK_NAJVISE_NAPREDAKA, starija = n / 2;
    int32_t k = 0;
    for (int32_t i = 0; i < starija; i += 2)
        Kopiraj(Povijest.Napredci[k++], Povijest.Napredci[i]);
    for (int32_t i = starija; i < n; ++i)
        Kopiraj(Povijest.Napredci[k++], Povijest.Napredci[i]);
    Povijest.BrNapredaka.store(k, Rel);
}

// Full: every other sample goes, and samples come half as often.
void ProrijediUzorke()
{
    const int32_t n = Povijest.BrUzoraka.load(Rel);
    int32_t k = 0;
    for (int32_t i = 0; i < n; i += 2)
        Kopiraj(Povijest.Uzorci[k++], Povijest.Uzorci[i]);
    Povijest.BrUzoraka.store(k, Rel);
    if (Povijest.Razmak <= INT32_MAX / 2)
        Povijest.Razmak *= 2;
}

}  // namespace

void PovijestIznova(int32_t maxGen)
{
    Promjena p;
    Povijest.BrNapredaka.store(0, Rel);
    Povijest.BrUzoraka.store(0, Rel);
    Povijest.ImaZadnji.store(false, Rel);
    // A sample measures the whole population, as dear as a generation of a
    // small tournament run: a spread wide enough for the run's length from
    // the start takes only the samples kept, instead of filling the buffer
    // and thinning it again and again.
    int32_t razmak = 1;
    while (maxGen / razmak >= NajviseRedovnih && razmak <= INT32_MAX / 2)  // maxGen / razmak + 1 samples
        razmak *= 2;
    Povijest.Razmak = razmak;
}

void ZapisiNapredak(int32_t gen, double vrijednost, int64_t evaluacije)
{
    Promjena p;
    if (Povijest.BrNapredaka.load(Rel) == MORVIK_NAJVISE_NAPREDAKA)
        ProrijediNapretke();
    const int32_t n = Povijest.BrNapredaka.load(Rel);
    Povijest.Napredci[n].Generacija.store(gen, Rel);
    Povijest.Napredci[n].Vrijednost.store(vrijednost, Rel);
    Povijest.Napredci[n].Evaluacije.store(evaluacije, Rel);
    Povijest.BrNapredaka.store(n + 1, Rel);
}

namespace {

// The population's best, mean and lowest value into u; false without a
// population.
bool Izmjeri(int32_t gen, UZORAK &u)
{
    const POPULACIJA *p = Populacija;
    if (!p || p->Vel < 1)
        return false;
    double zbroj = 0.0, najlosija = p->Jedinke[0]->Dobrota, najbolja = Param.MaxV.load(Rel);
    for (int32_t i = 0; i < p->Vel; ++i) {
        const double f = p->Jedinke[i]->Dobrota;
        zbroj += f;
        if (f < najlosija)
            najlosija = f;
        if (f > najbolja)
            najbolja = f;
    }
    u.Generacija.store(gen, Rel);
    u.Najbolja.store(najbolja, Rel);
    u.Srednja.store(zbroj / p->Vel, Rel);
    u.Najlosija.store(najlosija, Rel);
    return true;
}

}  // namespace

void ZapisiUzorak(int32_t gen)
{
    Promjena promjena;
    if (Povijest.BrUzoraka.load(Rel) == NajviseRedovnih) {
        ProrijediUzorke();
        if (gen % Povijest.Razmak != 0)
            return;  // off the new, wider spread
    }
    const int32_t n = Povijest.BrUzoraka.load(Rel);
    if (Izmjeri(gen, Povijest.Uzorci[n]))
        Povijest.BrUzoraka.store(n + 1, Rel);
}

void ZapisiZadnjiUzorak(int32_t gen)
{
    Promjena promjena;
    const int32_t n = Povijest.BrUzoraka.load(Rel);
    const bool iza = n == 0 || Povijest.Uzorci[n - 1].Generacija.load(Rel) < gen;
    Povijest.ImaZadnji.store(iza && Izmjeri(gen, Povijest.Zadnji), Rel);
}

void ZaboraviZadnjiUzorak(int32_t od)
{
    {
        Promjena promjena;
        Povijest.ImaZadnji.store(false, Rel);
    }
    // A run stopped after a generation's work left its loop before that
    // generation's end was counted, and sampled.
    const int32_t n = Povijest.BrUzoraka.load(Rel);
    if (n == 0 || Povijest.Uzorci[n - 1].Generacija.load(Rel) < od)
        UzorakAkoTreba(od);
}

void UzorakAkoTreba(int32_t gen)
{
    if (gen % Povijest.Razmak == 0)
        ZapisiUzorak(gen);
}

namespace {

// Reads the history as one whole: again whenever it changed meanwhile.
template <class Citaj>
int32_t CitajCijelo(Citaj citaj)
{
    for (;;) {
        const uint32_t prije = Povijest.Slijed.load(std::memory_order_acquire);
        if (prije & 1u) {
            std::this_thread::yield();
            continue;
        }
        const int32_t n = citaj();
        std::atomic_thread_fence(std::memory_order_acquire);
        if (Povijest.Slijed.load(Rel) == prije)
            return n;
    }
}

}  // namespace

int32_t VratiNapretkeSEvaluacijama(int32_t *generacije, double *vrijednosti, int64_t *evaluacije,
                                   int32_t najvise)
{
    return CitajCijelo([&] {
        const int32_t ukupno = Povijest.BrNapredaka.load(Rel);
        if (!generacije && !vrijednosti && !evaluacije)
            return ukupno;
        const int32_t n = najvise < ukupno ? (najvise > 0 ? najvise : 0) : ukupno;
        for (int32_t i = 0; i < n; ++i) {
            const NAPREDAK &p = Povijest.Napredci[i];
            if (generacije)
                generacije[i] = p.Generacija.load(Rel);
            if (vrijednosti)
                vrijednosti[i] = p.Vrijednost.load(Rel);
            if (evaluacije)
                evaluacije[i] = p.Evaluacije.load(Rel);
        }
        return n;
    });
}

int32_t VratiNapretke(int32_t *generacije, double *vrijednosti, int32_t najvise)
{
    return VratiNapretkeSEvaluacijama(generacije, vrijednosti, nullptr, najvise);
}

int32_t VratiUzorke(int32_t *generacije, double *najbolje, double *srednje, double *najlosije, int32_t najvise)
{
    return CitajCijelo([&] {
        const int32_t redovnih = Povijest.BrUzoraka.load(Rel);
        const int32_t ukupno = redovnih + (Povijest.ImaZadnji.load(Rel) ? 1 : 0);
        if (!generacije && !najbolje && !srednje && !najlosije)
            return ukupno;
        const int32_t n = najvise < ukupno ? (najvise > 0 ? najvise : 0) : ukupno;
        for (int32_t i = 0; i < n; ++i) {
            const UZORAK &u = i < redovnih ? Povijest.Uzorci[i] : Povijest.Zadnji;
            if (generacije)
                generacije[i] = u.Generacija.load(Rel);
            if (najbolje)
                najbolje[i] = u.Najbolja.load(Rel);
            if (srednje)
                srednje[i] = u.Srednja.load(Rel);
            if (najlosije)
                najlosije[i] = u.Najlosija.load(Rel);
        }
        return n;
    });
}
