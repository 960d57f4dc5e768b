#include "shell/dokument/Funkcije.h"

namespace {

struct TFunkcija {
    qint32 rbr;
    const char *opis;  // UTF-8
};

// Curve functions fit a model to the time-series points: their value is the
// negated sum of squared residuals, at most 0.
constexpr TFunkcija Funkcije[] = {
    {0, "f(x) = x·sin(10πx) + 1"},
    {1, "f(x) = sin(10πx²) / x"},
    {2, "f(x) = x²·sin(10πx²)"},
    {3, "f(x) = x^sin(x)"},
    {4, "f(x) = x·cos(tan(x))"},
    {5, "f(x) = x·cos(tan(√x))"},
    {6, "f(x) = x·sin(30·(π/2 − atan(x)) / x)"},
    {7, "f(x) = 0.5 − (sin²x − 0.5) / q², q = 0.001x² + 1"},
    {10, "f = 0.5 − (sin²√s − 0.5) / (0.001s + 1)², s = Σ xᵢ²"},
    {20, "Krivulja: zbroj potencija Σ a·t^b (parovi a, b); f = −Σ(model − y)²"},
    {21, "Krivulja: polinom x₁ + x₂t + x₃t² + …; f = −Σ(model − y)²"},
    {22, "Krivulja: pravac i sinusi x₁ + x₂t + Σ A·sin(ωt + φ); f = −Σ(model − y)²"},
    {25, "Krivulja: pravac, sinusi i tri sech²; f = −Σ(model − y)²"},
    {30, "Krivulja: impulsi x₁ + Σ (A, W, S); f = −Σ(model − y)²"},
};

const TFunkcija *Nadji(qint32 rbrFje)
{
    for (const TFunkcija &f : Funkcije)
        if (f.rbr == rbrFje)
            return &f;
    return nullptr;
}

}  // namespace

bool PostojiFunkcija(qint32 rbrFje) { return Nadji(rbrFje) != nullptr; }

QString OpisFunkcije(qint32 rbrFje)
{
    if (const TFunkcija *f = Nadji(rbrFje))
        return QString::fromUtf8(f->opis);
    return QString::fromUtf8("Nema funkcije s brojem %1: cilj je uvijek 0.").arg(rbrFje);
}
