/*
 * Answers from constant tables what a function number means: its formula, whether it exists, and
 * which Dim values suit its curve model. Both public lookups go through one search, so a number
 * counts as existing exactly when it has a text. The layout check takes its start and step from
 * the engine's macros and only the wording from a second table here. The tables hold untranslated
 * source texts; each call translates them anew in the context "Funkcije".
 */
#include "shell/dokument/Funkcije.h"

#include <QCoreApplication>
#include <QStringList>

#include "engine/MorvikDll.h"

namespace {

struct TFunkcija {
    qint32 rbr;
    const char *opis;  // UTF-8, translated in the context "Funkcije"
};

// Curve functions fit a model to the time-series points: their value is the
// negated sum of squared residuals, at most 0.
constexpr TFunkcija Funkcije[] = {
    {0, QT_TRANSLATE_NOOP("Funkcije", "f(x) = x·sin(10πx) + 1")},
    {1, QT_TRANSLATE_NOOP("Funkcije", "f(x) = sin(10πx²) / x")},
    {2, QT_TRANSLATE_NOOP("Funkcije", "f(x) = x²·sin(10πx²)")},
    {3, QT_TRANSLATE_NOOP("Funkcije", "f(x) = x^sin(x)")},
    {4, QT_TRANSLATE_NOOP("Funkcije", "f(x) = x·cos(tan(x))")},
    {5, QT_TRANSLATE_NOOP("Funkcije", "f(x) = x·cos(tan(√x))")},
    {6, QT_TRANSLATE_NOOP("Funkcije", "f(x) = x·sin(30·(π/2 − atan(x)) / x)")},
    {7, QT_TRANSLATE_NOOP("Funkcije", "f(x) = 0.5 − (sin²x − 0.5) / q², q = 0.001x² + 1")},
    {10, QT_TRANSLATE_NOOP("Funkcije", "f = 0.5 − (sin²√s − 0.5) / (0.001s + 1)², s = Σ xᵢ²")},
    {11, QT_TRANSLATE_NOOP("Funkcije", "f = formula u x₁ … xₙ (ili imenima iz var):")},
    {20, QT_TRANSLATE_NOOP("Funkcije",
                      "Krivulja: zbroj potencija Σ a·t^b (parovi a, b); f = −Σ(model − y)²")},
    {21, QT_TRANSLATE_NOOP("Funkcije",
                      "Krivulja: polinom x₁ + x₂t + x₃t² + …; f = −Σ(model − y)²")},
    {22, QT_TRANSLATE_NOOP("Funkcije",
                      "Krivulja: pravac i sinusi x₁ + x₂t + Σ A·sin(ωt + φ); f = −Σ(model − y)²")},
    {25, QT_TRANSLATE_NOOP("Funkcije", "Krivulja: pravac, sinusi i tri sech²; f = −Σ(model − y)²")},
    {30, QT_TRANSLATE_NOOP("Funkcije", "Krivulja: impulsi x₁ + Σ (A, W, S); f = −Σ(model − y)²")},
    {31, QT_TRANSLATE_NOOP("Funkcije", "Krivulja: formula u t i parametrima; f = −Σ(model − y)²")},
};

// A linear search, because the numbers have gaps (7 is followed by 10) and cannot serve as an
// index. The pointer leads into a constant table, so it stays valid; null means that the number
// has no entry.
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
        return QCoreApplication::translate("Funkcije", f->opis);
    return QCoreApplication::translate("Funkcije", "Nema funkcije s brojem %1: cilj je uvijek 0.")
        .arg(rbrFje);
}

namespace {

// The parts of each curve model's variables, as the layout names them.
constexpr TFunkcija DijeloviModela[] = {
    {20, QT_TRANSLATE_NOOP("Funkcije", "parovi (a, b)")},
    {22, QT_TRANSLATE_NOOP("Funkcije", "pravac, pa trojke (A, ω, φ)")},
    {25, QT_TRANSLATE_NOOP("Funkcije", "pravac, trojke sinusa i tri trojke sech²")},
    {30, QT_TRANSLATE_NOOP("Funkcije", "osnova, pa impulsi (A, W, S)")},
};

}  // namespace

TRaspored RasporedFunkcije(qint32 rbrFje, qint32 dim)
{
    const qint32 pocetak = MORVIK_POCETAK_MODELA(rbrFje);
    const qint32 korak = MORVIK_KORAK_MODELA(rbrFje);
    // A step of 0 marks a function without a layout: both texts stay empty and Odgovara() is true.
    // It also keeps the divisions by korak below from dividing by zero.
    if (korak == 0)
        return {};
    const char *dijelovi = "";
    for (const TFunkcija &d : DijeloviModela)
        if (d.rbr == rbrFje)
            dijelovi = d.opis;
    const QString oblik = pocetak == 0 ? QStringLiteral("%1n").arg(korak) : QStringLiteral("%1 + %2n").arg(pocetak).arg(korak);
    TRaspored r;
    r.Opis = QCoreApplication::translate("Funkcije", "Dim = %1: %2.")
                 .arg(oblik, QCoreApplication::translate("Funkcije", dijelovi));
    // The first test is needed because a negative remainder can be 0 too: with start 2 and step 3,
    // Dim -1 would give -3 % 3 == 0.
    if (dim >= pocetak && (dim - pocetak) % korak == 0)
        return r;
    // The nearest that fit, below and above, among the Dim a run takes.
    const qint32 ispod = dim < pocetak ? -1 : pocetak + (dim - pocetak) / korak * korak;
    // With start 2 and step 3, Dim 6 gives 5 below and 8 above. Dim 1 lies under the start, so -1
    // stands for "none below" and the start itself, 2, is the one above.
    const qint32 iznad = ispod < 0 ? pocetak : ispod + korak;
    QStringList blizu;
    // Drops the -1, a Dim of 0 and what exceeds the engine's limit, so one or both neighbours may
    // be missing from the warning.
    for (const qint32 d : {ispod, iznad})
        if (d >= 1 && d <= MORVIK_NAJVISE_VARIJABLI)
            blizu << QString::number(d);
    r.Upozorenje = blizu.isEmpty()
                       ? QCoreApplication::translate("Funkcije", "Dim %1 ne odgovara modelu.").arg(dim)
                       : QCoreApplication::translate("Funkcije", "Dim %1 ne odgovara modelu; odgovara %2.")
                             .arg(dim)
                             .arg(blizu.join(QCoreApplication::translate("Funkcije", " ili ")));
    return r;
}
