// The steady-state elimination: M picks without repetition from the wheel
// that Statistika builds in Kum, weighted toward the worst.
//
// The rules, on Kum as the population holds it, with chosen entries marked
// -1: a pick takes the first entry whose value reaches the target (or, when
// none does, the last entry not -1 other than the best), marks it, and
// subtracts its slice from every entry after it; chosen entries stay -1.
// The next target scales with the last entry not -1. The survivors are the
// entries not -1.
//
// The work is done in a copy of the wheel laid out in blocks of eight, so
// that a pick looks at the bounds of the blocks before the one it lands in,
// four at a time, and the subtraction runs over whole blocks without a
// branch: pair by pair, or four entries at a time where the processor has
// AVX. Chosen entries hold NaN there, not -1: NaN minus anything stays
// NaN, so they take slices like any other entry and need no putting back,
// and a NaN reaches no target and raises no block's bound. A rule that
// looks for the value -1 asks the chosen-set as well. Every unchosen entry
// takes exactly the subtractions, in the same order, that it takes in Kum,
// so every value is the same to the last bit.
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/Par.h"
#include "engine/Sheme.h"
#include "engine/Slucajno.h"
#include "engine/Stanje.h"

namespace {

constexpr double Oznaceno = -1.0;
constexpr double NijeBroj = std::numeric_limits<double>::quiet_NaN();
constexpr double Beskonacno = std::numeric_limits<double>::infinity();

// Entries per block: four pairs.
constexpr int32_t Blok = 8;
constexpr int32_t NajviseBlokova = (MaxJedinki + Blok - 1) / Blok;
constexpr int32_t Rijeci = (NajviseBlokova * Blok + 63) / 64;

struct KOLO {
    int32_t Vel = 0, Blokova = 0;
    // The entries, padded to whole blocks with NaN.
    double Kum[NajviseBlokova * Blok];
    // No entry of its block that is not NaN lies above a block's bound;
    // the bounds after the last block (as many as a look at four of them
    // may read) are infinite.
    double Gornja[NajviseBlokova + 4];
    // The chosen entries, and every place past the last entry as if it
    // were one: the places not chosen are then exactly the entries left.
    uint64_t Izabrani[Rijeci];
};

bool Izabran(const KOLO &k, int32_t j) { return (k.Izabrani[j >> 6] >> (j & 63)) & 1u; }

// An entry as Kum holds it.
double Vrijednost(const KOLO &k, int32_t j) { return Izabran(k, j) ? Oznaceno : k.Kum[j]; }

// The largest value of a block that is not NaN; -infinity when all are.
UVIJEK_UMETNI double NajvecaUBloku(const double *blok)
{
    const Par m = ParIz(-Beskonacno);
    const Par m01 = Veci(UcitajPar(blok + 2), Veci(UcitajPar(blok), m));
    const Par m23 = Veci(UcitajPar(blok + 6), Veci(UcitajPar(blok + 4), m));
    const Par n = Veci(m23, m01);
    return n[1] > n[0] ? n[1] : n[0];
}

UVIJEK_UMETNI void Postavi(KOLO &k, const double *kum, int32_t vel)
{
    k.Vel = vel;
    k.Blokova = (vel + Blok - 1) / Blok;
    for (int32_t j = 0; j < vel; ++j)
        k.Kum[j] = kum[j];
    for (int32_t j = vel; j < k.Blokova * Blok; ++j)
        k.Kum[j] = NijeBroj;
    for (int32_t b = 0; b < k.Blokova; ++b)
        k.Gornja[b] = NajvecaUBloku(k.Kum + b * Blok);
    for (int32_t b = k.Blokova; b < k.Blokova + 4; ++b)
        k.Gornja[b] = Beskonacno;
    for (int32_t w = 0; w < Rijeci; ++w) {
        const int32_t od = w * 64;
        k.Izabrani[w] = vel <= od ? ~uint64_t{0} : vel >= od + 64 ? 0 : ~uint64_t{0} << (vel - od);
    }
}

// The first chosen entry; Vel or past it when there is none.
int32_t PrviIzabrani(const KOLO &k)
{
    for (int32_t w = 0; w < Rijeci; ++w)
        if (k.Izabrani[w] != 0)
            return w * 64 + std::countr_zero(k.Izabrani[w]);
    return k.Vel;
}

// The first entry of a block whose value reaches the target; Blok when
// none does.
UVIJEK_UMETNI int32_t PrviUBloku(const double *blok, double cilj)
{
    const Par c = ParIz(cilj);
    const uint32_t dosezu = static_cast<uint32_t>(
        NijeManji(UcitajPar(blok), c) | NijeManji(UcitajPar(blok + 2), c) << 2 |
        NijeManji(UcitajPar(blok + 4), c) << 4 | NijeManji(UcitajPar(blok + 6), c) << 6 | 1 << Blok);
    return std::countr_zero(dosezu);
}

// The first block from b on whose bound reaches the target (not NaN), four
// bounds looked at together; the bounds after the last block stop it.
UVIJEK_UMETNI int32_t PrviBlok(const KOLO &k, int32_t b, double cilj)
{
    const Par c = ParIz(cilj);
    for (;; b += 4) {
        const uint32_t dosezu =
            static_cast<uint32_t>(NijeManji(UcitajPar(k.Gornja + b), c) | NijeManji(UcitajPar(k.Gornja + b + 2), c) << 2);
        if (dosezu != 0)
            return b + std::countr_zero(dosezu);
    }
}

// The first entry whose value reaches the target; Vel when none does.
template <bool Avx>
UVIJEK_UMETNI int32_t PrviDoCilja(const KOLO &k, double cilj)
{
    const int32_t blokova = k.Blokova;
    int32_t nadjen = k.Vel;
    // No value reaches a NaN target; any other stops at the bound after the
    // last block.
    for (int32_t b = 0; !std::isnan(cilj); ++b) {
        b = PrviBlok(k, b, cilj);
        if (b == blokova)
            break;
        const int32_t i = PrviUBloku(k.Kum + b * Blok, cilj);
        if (i < Blok) {
            nadjen = b * Blok + i;
            break;
        }
    }
    // The chosen entries count as -1: a target of -1 or below (from a wheel
    // broken by infinite values) reaches the first of them.
    if (cilj <= Oznaceno) {
        const int32_t izabrani = PrviIzabrani(k);
        if (izabrani < nadjen)
            nadjen = izabrani;
    }
    return nadjen;
}

// The last entry not -1 other than the best; -1 when there is none.
int32_t ZadnjiNeoznaceni(const KOLO &k, int32_t max)
{
    int32_t j = k.Vel - 1;
    while (j >= 0 && (Vrijednost(k, j) == Oznaceno || j == max))
        --j;
    return j;
}

// The value of the last entry not -1, or ukupno when every entry is: the
// last place not chosen whose value is not -1.
UVIJEK_UMETNI double ZadnjaVrijednost(const KOLO &k, double ukupno)
{
    for (int32_t w = (k.Vel - 1) >> 6; w >= 0; --w)
        for (uint64_t ostali = ~k.Izabrani[w]; ostali != 0;) {
            const int32_t i = 63 - std::countl_zero(ostali);
            const double v = k.Kum[w * 64 + i];
            if (v != Oznaceno)
                return v;
            ostali &= ~(uint64_t{1} << i);
        }
    return ukupno;
}

// Every entry of the blocks from od on less s, and their bounds with them:
// with AVX four entries at a time, else two. Each lane's subtraction is the
// same IEEE subtraction either way.
template <bool Avx>
UVIJEK_UMETNI void OduzmiBlokovima(KOLO &k, int32_t od, double s)
{
    double *const gornja = k.Gornja;
#if PAR_AVX
    if constexpr (Avx) {
        const Cetiri sp = {s, s, s, s};
        for (int32_t b = od; b < k.Blokova; ++b) {
            double *const blok = k.Kum + b * Blok;
            Cetiri prva, druga;
            std::memcpy(&prva, blok, sizeof prva);
            std::memcpy(&druga, blok + 4, sizeof druga);
            prva = prva - sp;
            druga = druga - sp;
            std::memcpy(blok, &prva, sizeof prva);
            std::memcpy(blok + 4, &druga, sizeof druga);
            gornja[b] = gornja[b] - s;
        }
        return;
    }
#endif
    const Par sp = ParIz(s);
    for (int32_t b = od; b < k.Blokova; ++b) {
        double *const blok = k.Kum + b * Blok;
        SpremiPar(blok, UcitajPar(blok) - sp);
        SpremiPar(blok + 2, UcitajPar(blok + 2) - sp);
        SpremiPar(blok + 4, UcitajPar(blok + 4) - sp);
        SpremiPar(blok + 6, UcitajPar(blok + 6) - sp);
        gornja[b] = gornja[b] - s;
    }
}

#if PAR_AVX
// For an entry at place i of its block, Iza[i] has all ones in the places
// after it: the part of the block that takes its slice.
struct IZA {
    int64_t Maske[Blok][Blok];
};
constexpr IZA NapraviIza()
{
    IZA iza{};
    for (int32_t i = 0; i < Blok; ++i)
        for (int32_t j = 0; j < Blok; ++j)
            iza.Maske[i][j] = j > i ? -1 : 0;
    return iza;
}
alignas(32) constexpr IZA Iza = NapraviIza();
#endif

// The entries of a block after place i less s. With AVX the whole block
// takes s masked by Iza[i]: the places up to i take +0.0 away, which leaves
// every value as it was.
template <bool Avx>
UVIJEK_UMETNI void OduzmiIza(double *blok, int32_t i, double s)
{
#if PAR_AVX
    if constexpr (Avx) {
        typedef int64_t CetiriMaske __attribute__((vector_size(32)));
        const CetiriMaske sp = (CetiriMaske)(Cetiri{s, s, s, s});
        Cetiri prva, druga;
        CetiriMaske m1, m2;
        std::memcpy(&prva, blok, sizeof prva);
        std::memcpy(&druga, blok + 4, sizeof druga);
        std::memcpy(&m1, Iza.Maske[i], sizeof m1);
        std::memcpy(&m2, Iza.Maske[i] + 4, sizeof m2);
        prva = prva - (Cetiri)(sp & m1);
        druga = druga - (Cetiri)(sp & m2);
        std::memcpy(blok, &prva, sizeof prva);
        std::memcpy(blok + 4, &druga, sizeof druga);
        return;
    }
#endif
    for (int32_t j = i + 1; j < Blok; ++j)
        blok[j] = blok[j] - s;
}

// Entry izbor is chosen and its slice s leaves the wheel: every entry after
// it takes s away. Its own block gets its bound anew; a later block's bound
// takes s away too, which keeps it exact, since rounding keeps the order of
// values and the largest entry stays the largest. A slice that is not
// finite can turn an infinite entry into NaN and the bound with it: the
// later bounds are then only known to be infinite at most.
template <bool Avx>
UVIJEK_UMETNI void Izaberi(KOLO &k, int32_t izbor, double s)
{
    const uint32_t j = static_cast<uint32_t>(izbor);
    const int32_t blok = static_cast<int32_t>(j / Blok), blokova = k.Blokova;
    double *const kum = k.Kum;
    k.Izabrani[j / 64] |= uint64_t{1} << (j % 64);
    kum[j] = NijeBroj;
    OduzmiIza<Avx>(kum + blok * Blok, static_cast<int32_t>(j % Blok), s);
    k.Gornja[blok] = NajvecaUBloku(kum + blok * Blok);
    OduzmiBlokovima<Avx>(k, blok + 1, s);
    if (!std::isfinite(s))
        for (int32_t b = blok + 1; b < blokova; ++b)
            k.Gornja[b] = Beskonacno;
}

// The survivors, the entries not -1 in ascending order: the places not
// chosen, but for any whose value is -1.
UVIJEK_UMETNI void Prezivjeli(POPULACIJA &p, const KOLO &k)
{
    int32_t n = 0;
    for (int32_t w = 0; w <= (k.Vel - 1) >> 6; ++w)
        for (uint64_t ostali = ~k.Izabrani[w]; ostali != 0; ostali &= ostali - 1) {
            const int32_t j = w * 64 + std::countr_zero(ostali);
            if (k.Kum[j] != Oznaceno)
                p.Prezivjeli[n++] = j;
        }
}

template <bool Avx>
UVIJEK_UMETNI void Eliminiraj(POPULACIJA &p)
{
    const int32_t vel = p.Vel;
    const int32_t m = Param.M;
    const int32_t max = Param.Max.load(std::memory_order_relaxed);
    const double raspon = p.Jedinke[max]->Dobrota - p.Jedinke[p.Najgori]->Dobrota;
    double ukupno = p.Kum[vel - 1];

    KOLO kolo;
    Postavi(kolo, p.Kum, vel);
    int32_t izabrano = 0;
    for (; izabrano < m; ++izabrano) {
        const double cilj = Slucajno15() * (1.0 / 32767.0) * ukupno;
        int32_t izbor = PrviDoCilja<Avx>(kolo, cilj);
        if (izbor == vel) {
            // None reaches it (a NaN among the values).
            izbor = ZadnjiNeoznaceni(kolo, max);
            if (izbor < 0)
                break;  // nothing left to choose; the run's limits rule this out
        }
        p.Eliminirani[izabrano] = izbor;
        Izaberi<Avx>(kolo, izbor, raspon - p.Relativno[izbor]);
        ukupno = ZadnjaVrijednost(kolo, ukupno);
    }

    for (int32_t j = 0; j < vel; ++j)
        p.Kum[j] = kolo.Kum[j];
    for (int32_t k = 0; k < izabrano; ++k)
        p.Kum[p.Eliminirani[k]] = Oznaceno;
    Prezivjeli(p, kolo);
}

#if PAR_AVX
// The whole elimination compiled for AVX, so that the subtractions need no
// call of their own.
__attribute__((target("avx"))) void EliminacijaAvx(POPULACIJA &p) { Eliminiraj<true>(p); }
#else
void EliminacijaAvx(POPULACIJA &p) { Eliminiraj<false>(p); }
#endif

}  // namespace

void Eliminacija(POPULACIJA &p)
{
    if (SaAvx)
        EliminacijaAvx(p);
    else
        Eliminiraj<false>(p);
}
