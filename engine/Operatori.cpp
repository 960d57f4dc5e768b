#include "Operatori.h"

#include "Matematika.h"
#include "Slucajno.h"
#include "Stanje.h"

namespace {

bool JednakiRoditelji(const KROMOSOM &A, const KROMOSOM &B, int32_t dim)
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

}  // namespace

const KROMOSOM &Krizaj(const KROMOSOM &A, KROMOSOM &B)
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
    const double g = static_cast<double>(Param.RbrGen.load(std::memory_order_relaxed));
    const double e = Potencija(1.0 - g / static_cast<double>(Param.MaxGen), 5.0);
    const double d = Slucajno15();
    const double u = d * (1.0 / 32767.0);
    return 1.0 - Potencija(u, e);
}
