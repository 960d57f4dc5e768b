// The objective functions. FunkcijaCilja is the hot path of every run: it
// allocates nothing, and it picks the function once per call, not per point.
// Functions 11 and 31 evaluate the parameters' compiled formula.
// The order of every operation is kept as written, squares and roots go
// through the power function, and every elementary function is the engine's
// own (Matematika.h), so that values repeat exactly on every platform.
#include "engine/FunkcijaCilja.h"

#include <cstring>

#include "engine/Matematika.h"
#include "engine/MorvikDll.h"
#include "engine/Stanje.h"

namespace {

constexpr double DesetPi = 31.41592653589793;
constexpr double PolaPi = 1.5707963267948966;

// A model term reads three consecutive slots from k; a term whose slots
// fall outside the 40 (possible when Dim has not the layout of its model)
// contributes nothing.
inline bool TrojkaUnutra(int32_t k) { return k >= 0 && k + 2 < MaxVarijabli; }

// Dim as the models use it. Any Dim outside 0..80 reads the same slots as
// the nearer end of that range, and keeps Dim - 9 and the like from overflowing.
inline int32_t ModelDim()
{
    const int32_t dim = Param.Dim;
    if (dim < 0)
        return 0;
    return dim > 2 * MaxVarijabli ? 2 * MaxVarijabli : dim;
}

inline int32_t NajviseVarijabli(int32_t dim) { return dim < MaxVarijabli ? dim : MaxVarijabli; }

// Kind 0: pairs (coefficient, exponent), log2|t| kept in log2t.
inline double ZbrojPotencija(const double *X, double t, int32_t dim, LOGARITAM2 &log2t)
{
    constexpr int32_t par = MORVIK_KORAK_MODELA(20);
    int32_t h = dim / par;
    if (h > MaxVarijabli / par)
        h = MaxVarijabli / par;
    double s = 0.0;
    for (int32_t i = 0; i < h; ++i)
        s += X[par * i] * Potencija(t, X[par * i + 1], log2t);
    return s;
}

// Kind 1: polynomial with X[i] the coefficient of t^i, of the n powers of t
// given.
inline double Polinom(const double *X, const double *potencije, int32_t n)
{
    double s = 0.0;
    for (int32_t i = 0; i < n; ++i)
        s += potencije[i] * X[i];
    return s;
}

// t^0 ... t^(n-1), i passed to the power function as a double.
inline void PotencijeOd(double t, int32_t n, double *potencije)
{
    for (int32_t i = 0; i < n; ++i)
        potencije[i] = Potencija(t, static_cast<double>(i));
}

// Sine triples (amplitude, angular frequency, phase) after the line while k < do_.
inline double DodajSinuse(double s, const double *X, double t, int32_t do_)
{
    for (int32_t k = MORVIK_PRAVAC_MODELA; k < do_ && TrojkaUnutra(k); k += MORVIK_TROJKA_MODELA)
        s += Sinus(X[k + 1] * t + X[k + 2]) * X[k];
    return s;
}

// Kind 2: a line plus sines.
inline double PravacISinusi(const double *X, double t, int32_t dim)
{
    return DodajSinuse(X[1] * t + X[0], X, t, dim);
}

// Kind 5: a line plus sines plus three squared hyperbolic secants, the last
// three triples (amplitude, rate, shift).
inline double PravacSinusiISekanse(const double *X, double t, int32_t dim)
{
    double s = DodajSinuse(X[1] * t + X[0], X, t, dim - MORVIK_SEKANSE_MODELA);
    for (int32_t k = dim - MORVIK_SEKANSE_MODELA; k <= dim - MORVIK_TROJKA_MODELA; k += MORVIK_TROJKA_MODELA)
        if (TrojkaUnutra(k))
            s += Potencija(KosinusHiperbolni(X[k + 1] * t + X[k + 2]), -2.0) * X[k];
    return s;
}

// Pulse triples (height, width, start) after the base X[0].
inline double Impulsi(const double *X, double t, int32_t dim)
{
    double r = X[0];
    for (int32_t k = MORVIK_POCETAK_MODELA(30); k < dim && TrojkaUnutra(k); k += MORVIK_KORAK_MODELA(30)) {
        const double A = X[k];
        const double W = X[k + 1];
        const double S = X[k + 2];
        if (S <= t && t < S + W)
            r = r + A;
        if (S + W <= t && t < 2.0 * W + S)
            r = r - A;
    }
    return r;
}

// The per-point values for the parameters in the block, made anew when
// they are not those the table was made of.
TOCKE_CILJA &PripremljeneTocke()
{
    TOCKE_CILJA &p = TockeCilja;
    const int32_t brToc = BrojTocakaBloka();
    const size_t bajtova = sizeof(double) * 2 * static_cast<size_t>(brToc);
    if (p.Napravljene && p.RbrFje == Param.RbrFje && p.Dim == Param.Dim && p.BrToc == brToc &&
        std::memcmp(p.Tocke, Param.Tocke, bajtova) == 0)
        return p;
    p.Napravljene = true;
    p.RbrFje = Param.RbrFje;
    p.Dim = Param.Dim;
    p.BrToc = brToc;
    std::memcpy(p.Tocke, Param.Tocke, bajtova);
    for (int32_t j = 0; j < brToc; ++j) {
        p.Log2[j] = {};
        if (p.RbrFje == 21)
            PotencijeOd(p.Tocke[2 * j], NajviseVarijabli(ModelDim()), p.Potencije[j]);
    }
    return p;
}

// Negated sum of squared residuals over the time-series points of a model,
// model(j, t) at point j of abscissa t.
template <class Model>
double NegiranaGreska(Model model)
{
    const int32_t brToc = BrojTocakaBloka();
    const double *tocke = Param.Tocke;
    double s = 0.0;
    for (int32_t j = 0; j < brToc; ++j)
        s += Potencija(model(j, tocke[2 * j]) - tocke[2 * j + 1], 2.0);
    return -s;
}

// The same, of a model whose value at t needs nothing but X and t.
template <double (*Model)(const double *, double, int32_t)>
double NegiranaGreska(const double *X)
{
    const int32_t dim = ModelDim();
    return NegiranaGreska([X, dim](int32_t, double t) { return Model(X, t, dim); });
}

double Vrijednost(const double *X)
{
    // Taken as unsigned: a negative number is a very large one, and gives 0.
    switch (static_cast<uint32_t>(Param.RbrFje)) {
    case 0: {
        const double x = X[0];
        return Sinus(DesetPi * x) * x + 1.0;
    }
    case 1: {
        const double x = X[0];
        return Sinus(DesetPi * x * x) / x;
    }
    case 2: {
        const double x = X[0];
        return Sinus(DesetPi * x * x) * (x * x);
    }
    case 3: {
        const double x = X[0];
        return Potencija(x, Sinus(x));
    }
    case 4: {
        const double x = X[0];
        return Kosinus(Tangens(x)) * x;
    }
    case 5: {
        const double x = X[0];
        return Kosinus(Tangens(Potencija(x, 0.5))) * x;
    }
    case 6: {
        const double x = X[0];
        return Sinus((PolaPi - Arkustangens(x)) * 30.0 / x) * x;
    }
    case 7: {
        const double x = X[0];
        const double q = 0.001 * x * x + 1.0;
        return 0.5 - ((Sinus(x) * Sinus(x) - 0.5) / q) / q;
    }
    case 10: {
        const int32_t n = NajviseVarijabli(Param.Dim);
        double s = 0.0;
        for (int32_t i = 0; i < n; ++i)
            s += X[i] * X[i];
        return 0.5 - (Potencija(Sinus(Potencija(s, 0.5)), 2.0) - 0.5) / Potencija(0.001 * s + 1.0, 2.0);
    }
    case 20: {
        TOCKE_CILJA &p = PripremljeneTocke();
        const int32_t dim = ModelDim();
        return NegiranaGreska([&](int32_t j, double t) { return ZbrojPotencija(X, t, dim, p.Log2[j]); });
    }
    case 21: {
        const TOCKE_CILJA &p = PripremljeneTocke();
        const int32_t n = NajviseVarijabli(ModelDim());
        return NegiranaGreska([&](int32_t j, double) { return Polinom(X, p.Potencije[j], n); });
    }
    case 22: return NegiranaGreska<PravacISinusi>(X);
    case 25: return NegiranaGreska<PravacSinusiISekanse>(X);
    case 30: return NegiranaGreska<Impulsi>(X);
    // Prepared for the block's points by PrevediFormuluParametara.
    case MORVIK_FORMULA_CILJA:
    case MORVIK_FORMULA_MODELA: return VrijednostFormule(FormulaParametara.F, FormulaParametara.Radno, X);
    default: return 0.0;
    }
}

}  // namespace

double FunkcijaCilja(const double *X)
{
    try {
        return Vrijednost(X);
    } catch (...) {
        return 0.0;
    }
}

double ModelNiza(int32_t kind, const double *X, double t)
{
    const int32_t dim = ModelDim();
    switch (kind) {
    case 0: {
        LOGARITAM2 log2t;
        return ZbrojPotencija(X, t, dim, log2t);
    }
    case 1: {
        const int32_t n = NajviseVarijabli(dim);
        double potencije[MaxVarijabli];
        PotencijeOd(t, n, potencije);
        return Polinom(X, potencije, n);
    }
    case 2: return PravacISinusi(X, t, dim);
    case 5: return PravacSinusiISekanse(X, t, dim);
    default: return 0.0;
    }
}

double ImpulsniModel(const double *X, double t) { return Impulsi(X, t, ModelDim()); }
