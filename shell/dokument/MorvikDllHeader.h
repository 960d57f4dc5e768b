// The engine's imports (its public header), the document's record and the
// parameter file writer and loader. No widgets: results are returned, and
// the commands tell the person.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <array>
#include <type_traits>

#include "engine/MorvikDll.h"
#include "run/Parametri.h"

// The engine's limits as the shell uses them (published by the engine).
constexpr int MaxVarijabli = MORVIK_NAJVISE_VARIJABLI;  // Dim: entries of the bounds arrays
constexpr int MaxTocaka = MORVIK_NAJVISE_TOCAKA;        // BrToc: time-series points
constexpr int MaxImenaDatoteke = MORVIK_NAJDULJE_IME;   // bytes the engine keeps of a file name
constexpr int MaxVPop = MORVIK_NAJVISE_JEDINKI;         // population size a run accepts
constexpr int MaxBrB = MORVIK_NAJVISE_BITOVA;           // bits per gene

// The parameter file's template line is "# S " and the template, cut to
// this many characters; the document keeps no more of a template.
constexpr int MaxIspForm = static_cast<int>(morvik::polja::IspForm.NajviseURedu);

// A time-series point of the document.
struct TTocka {
    double x = 0.0;
    double y = 0.0;
};

// How the document keeps a field of the table: integers, single-byte
// (Windows-1250) texts, arrays indexed from 1 as the panel and the grid
// editors number them (entry 0 is never used), a point's x and y together.
template <morvik::polja::Oblik O, std::size_t N, int Sirina>
struct TPoljeDokumenta {
    using Tip = qint32;
};
template <std::size_t N, int Sirina>
struct TPoljeDokumenta<morvik::polja::Oblik::Tekst, N, Sirina> {
    using Tip = QByteArray;
};
template <std::size_t N>
struct TPoljeDokumenta<morvik::polja::Oblik::Niz, N, 1> {
    using Tip = std::array<double, N + 1>;
};
template <std::size_t N>
struct TPoljeDokumenta<morvik::polja::Oblik::Niz, N, 2> {
    using Tip = std::array<TTocka, N / 2 + 1>;
};
template <const morvik::polja::Opis &Polje>
using TPolje = typename TPoljeDokumenta<Polje.O, Polje.Duljina, Polje.Sirina>::Tip;

template <const morvik::polja::Opis &Polje>
TPolje<Polje> TPocetno()
{
    if constexpr (std::is_same_v<TPolje<Polje>, qint32>)
        return Polje.Pocetna;
    else
        return {};
}

// The document's parameters: every field a parameter file holds, under the
// engine's names, at its start-up value. Entry k of an array corresponds to
// entry k-1 of the engine's.
struct TParametri {
    using Tocka = TTocka;
#define MORVIK_CLAN(ime, gdje, ...) \
    MORVIK_U_DATOTECI(gdje, TPolje<morvik::polja::ime> ime = TPocetno<morvik::polja::ime>();)
    MORVIK_POLJA(MORVIK_CLAN)
#undef MORVIK_CLAN
};

// Start-up values of the scalar fields and the format; bounds and points
// keep what they hold (New relies on that).
void PostaviPocetneVrijednosti(TParametri &rec);

// The document's values as the run layer keeps them (arrays from 0).
morvik::Parametri UParametre(const TParametri &rec);
// The run layer's values into the document: every scalar and text, and of
// each array the entries in use (the others keep what they hold).
void UDokument(const morvik::Parametri &p, TParametri &rec);

// Writes Rec to FileName in the canonical parameter file layout. The bytes go
// to a temporary file beside it that replaces FileName only once complete,
// so a failed write leaves an existing file as it was. Where the folder takes
// no new file, a writable FileName is written in place (its old bytes put
// back should the write fail). On failure returns false with a sentence on
// what failed in *Razlog.
[[nodiscard]] bool SaveParamFile(const QString &FileName, const TParametri &Rec,
                                 QString *Razlog = nullptr);

// Has the engine load FileName (through the run layer) and, when it did,
// copies what it loaded into Rec. The engine's result: MORVIK_UCITANO, or
// MORVIK_LOSA_DATOTEKA or MORVIK_NEMA_DATOTEKE (also for a path too long for
// the engine's name field) with Rec left as it was.
[[nodiscard]] qint32 LoadParamFile(const QString &FileName, TParametri &Rec);

// The limit that ProvjeriParametre's result names, as a sentence for the user.
QString PorukaProvjere(qint32 kod);
