#include "engine/Operatori.h"

#include "engine/Matematika.h"
#include "engine/Par.h"
#include "engine/Slucajno.h"
#include "engine/Stanje.h"

namespace {

// The mutation scale's exponent (1 - g/G)^5 for generation g of G.
double EksponentSkale(int32_t gen, int32_t maxGen)
{
    auto &e = Skala.Eksponent;
    if (!e.Izracunat || e.Gen != gen || e.MaxGen != maxGen) {
        const double g = static_cast<double>(gen);
        e = {true, gen, maxGen, Potencija(1.0 - g / static_cast<double>(maxGen), 5.0)};
    }
    return e.Vrijednost;
}

bool JednakiRoditelji(const KROMOSOM &A, const KROMOSOM &B, int32_t dim)
{
    if (Param.Reprezent == 0) {
        for (int32_t i = 0; i < dim; ++i)
            if (A.Bin[i] != B.Bin[i])
                return false;
    } else if (Param.Reprezent == 1) {
        // Two genes at a time; a NaN differs from everything, itself too.
        int32_t i = 0;
        for (; i + 2 <= dim; i += 2)
            if (Razliciti(UcitajPar(A.X + i), UcitajPar(B.X + i)))
                return false;
        if (i < dim && A.X[i] != B.X[i])
            return false;
    }
    return true;
}

// The working child, made at the first crossover of the process.
KROMOSOM &Dijete()
{
    if (!RadnoDijete)
        RadnoDijete = NoviKromosom();
    return *RadnoDijete;
}

// Equal binary parents: fresh random genes.
void NoviBinarniGeni(KROMOSOM &u, KROMOSOM &dijete, int32_t dim)
{
    const uint64_t opseg = OpsegGena(Param.BrB);
    for (int32_t i = 0; i < dim; ++i)
        u.Bin[i] = dijete.Bin[i] = static_cast<uint32_t>(Slucajno30() % opseg);
}

// Bits the parents agree in are inherited, the others drawn.
void KrizajBinarno(const KROMOSOM &A, const KROMOSOM &B, KROMOSOM &u, KROMOSOM &dijete, int32_t dim)
{
    for (int32_t i = 0; i < dim; ++i) {
        const uint32_t r = Slucajno30();
        const uint32_t a = A.Bin[i], b = B.Bin[i];
        u.Bin[i] = dijete.Bin[i] = (a & b) | ((a ^ b) & r);
    }
}

// Each value SlucajnoIzmedu(A.X[i], B.X[i]): the draws in gene order, the
// arithmetic four genes at a time with AVX, else two, operation for
// operation the same. Each group of u is read before it is written, so u
// may be a parent.
template <bool Avx>
UVIJEK_UMETNI void Mijesaj(const KROMOSOM &A, const KROMOSOM &B, KROMOSOM &u, KROMOSOM &dijete, int32_t dim)
{
    int32_t i = 0;
#if PAR_AVX
    if constexpr (Avx) {
        typedef uint32_t CetiriStanja __attribute__((vector_size(16)));
        typedef int32_t CetiriCijela __attribute__((vector_size(16)));
        for (; i + 4 <= dim; i += 4) {
            const uint32_t s1 = SljedeceStanje(StanjeGeneratora), s2 = SljedeceStanje(s1);
            const uint32_t s3 = SljedeceStanje(s2), s4 = SljedeceStanje(s3);
            StanjeGeneratora = s4;
            const CetiriStanja d = (CetiriStanja{s1, s2, s3, s4} >> PomakIzvlacenja) & MaskaIzvlacenja;
            const Cetiri x15 = __builtin_convertvector((CetiriCijela)d, Cetiri);
            Cetiri a, b;
            std::memcpy(&a, A.X + i, sizeof a);
            std::memcpy(&b, B.X + i, sizeof b);
            const Cetiri x = x15 * (1.0 / 32767.0) * (b - a) + a;
            std::memcpy(u.X + i, &x, sizeof x);
            std::memcpy(dijete.X + i, &x, sizeof x);
        }
    }
#endif
    for (; i + 2 <= dim; i += 2) {
        const Par a = UcitajPar(A.X + i), b = UcitajPar(B.X + i);
        const Par x = Slucajno15Par() * ParIz(1.0 / 32767.0) * (b - a) + a;
        SpremiPar(u.X + i, x);
        SpremiPar(dijete.X + i, x);
    }
    if (i < dim)
        u.X[i] = dijete.X[i] = SlucajnoIzmedu(A.X[i], B.X[i]);
}

#if PAR_AVX
__attribute__((target("avx"))) void MijesajAvx(const KROMOSOM &A, const KROMOSOM &B, KROMOSOM &u, KROMOSOM &dijete,
                                                 int32_t dim)
{
    Mijesaj<true>(A, B, u, dijete, dim);
}
#endif

void Mijesaj(const KROMOSOM &A, const KROMOSOM &B, KROMOSOM &u, KROMOSOM &dijete, int32_t dim)
{
#if PAR_AVX
    if (SaAvx) {
        MijesajAvx(A, B, u, dijete, dim);
        return;
    }
#endif
    Mijesaj<false>(A, B, u, dijete, dim);
}

}  // namespace

void Krizaj(const KROMOSOM &A, KROMOSOM &B, KROMOSOM &u)
{
    KROMOSOM &dijete = Dijete();
    const int32_t dim = BrojVarijabli();
    const bool jednaki = JednakiRoditelji(A, B, dim);

    if (Param.Reprezent == 0) {
        // The best individual is never disturbed here.
        if (jednaki && B.Rbr != Param.Max.load(std::memory_order_relaxed)) {
            MutirajBinarno(B, 6);
            Ocijeni(B);
        }
        if (jednaki)
            NoviBinarniGeni(u, dijete, dim);
        else
            KrizajBinarno(A, B, u, dijete, dim);
    } else if (Param.Reprezent == 1 && !jednaki) {
        Mijesaj(A, B, u, dijete, dim);
    } else {
        // The child comes of the working child as the last crossover left
        // it (unchanged in any other representation).
        if (Param.Reprezent == 1) {
            MutirajRealno(B, 0.1);
            Ocijeni(B);
            MutirajRealno(dijete, 1.0);
        }
        if (&u != &dijete)
            Kopiraj(u, dijete);
        return;
    }
    u.Dobrota = dijete.Dobrota;
}

const KROMOSOM &Krizaj(const KROMOSOM &A, KROMOSOM &B)
{
    KROMOSOM &dijete = Dijete();
    Krizaj(A, B, dijete);
    return dijete;
}

void MutirajBinarno(KROMOSOM &c, int32_t k)
{
    if (k <= 0)
        return;
    // A gene of no bits has only bit 0 to flip (and no division by zero).
    const uint32_t brb = c.BrBitova != 0 ? static_cast<uint32_t>(c.BrBitova) : 1u;
    const int32_t dim = BrojVarijabli();
    for (int32_t i = 0; i < dim; ++i)
        for (int32_t j = 0; j < k; ++j) {
            const uint32_t p = SlucajnoDo(brb);
            c.Bin[i] ^= 1u << (p & 31u);
        }
}

void MutirajRealno(KROMOSOM &c, double s)
{
    const int32_t dim = BrojVarijabli();
    for (int32_t i = 0; i < dim; ++i) {
        if (SlucajnoDo(3) != 0)
            continue;
        const double dg = Param.DG[i], gg = Param.GG[i];
        const double w = gg - dg;
        double lo = c.X[i] - s * w;
        if (lo < dg)
            lo = dg;
        double hi = c.X[i] + s * w;
        if (hi > gg)
            hi = gg;
        c.X[i] = SlucajnoIzmedu(lo, hi);
    }
}

double SkalaMutacije()
{
    const double e = EksponentSkale(Param.RbrGen.load(std::memory_order_relaxed), Param.MaxGen);
    const int32_t d = Slucajno15();
    const double u = d * (1.0 / 32767.0);
    return 1.0 - Potencija(u, e, Skala.LogBaze[d]);
}
