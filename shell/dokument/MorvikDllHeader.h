// The engine's imports (its public header), the document's record and the
// parameter file writer and loader. No widgets: results are returned, and
// the commands tell the person.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "engine/MorvikDll.h"

// The engine's limits as the shell uses them (published by the engine).
constexpr int MaxVarijabli = MORVIK_NAJVISE_VARIJABLI;  // Dim: entries of the bounds arrays
constexpr int MaxTocaka = MORVIK_NAJVISE_TOCAKA;        // BrToc: time-series points
constexpr int MaxImenaDatoteke = MORVIK_NAJDULJE_IME;   // bytes the engine keeps of a file name
constexpr int MaxVPop = MORVIK_NAJVISE_JEDINKI;         // population size a run accepts
constexpr int MaxBrB = MORVIK_NAJVISE_BITOVA;           // bits per gene

// The parameter file's template line is "# S " and the template, cut to
// this many characters; the document keeps no more of a template.
constexpr int MaxIspForm = 255;

// The document's parameters. Arrays are indexed from 1, as the panel and the
// grid editors number them; entry 0 is never used. Entry k corresponds to
// entry k-1 of the engine's arrays.
struct TParametri {
    qint32 Kako = 1;
    qint32 Reprezent = 0;
    qint32 RbrFje = 1;
    qint32 VPop = 1;
    qint32 M = 1;
    qint32 BrMut = 1;
    qint32 BrVrsta = 1;
    qint32 Dim = 1;
    qint32 BrToc = 0;
    qint32 BrB = 1;
    qint32 MaxGen = 1;
    qint32 Nisp = 0;
    QByteArray IspForm;  // single-byte (Windows-1250) text, at most MaxIspForm bytes
    double DG[MaxVarijabli + 1] = {};
    double GG[MaxVarijabli + 1] = {};
    struct Tocka {
        double x = 0.0;
        double y = 0.0;
    } Tocke[MaxTocaka + 1];
};

// Start-up values of the scalar fields and the format; bounds and points
// keep what they hold (New relies on that).
void PostaviPocetneVrijednosti(TParametri &rec);

// Writes Rec to FileName in the canonical parameter file layout. The bytes go
// to a temporary file beside it that replaces FileName only once complete,
// so a failed write leaves an existing file as it was. On failure returns
// false with the system's reason in *Razlog.
[[nodiscard]] bool SaveParamFile(const QString &FileName, const TParametri &Rec,
                                 QString *Razlog = nullptr);

// Has the engine load FileName (through the run layer) and, when it did,
// copies what it loaded into Rec. The engine's result: MORVIK_UCITANO, or
// MORVIK_LOSA_DATOTEKA or MORVIK_NEMA_DATOTEKE (also for a path too long for
// the engine's name field) with Rec left as it was.
[[nodiscard]] qint32 LoadParamFile(const QString &FileName, TParametri &Rec);

// The limit that ProvjeriParametre's result names, as a sentence for the user.
QString PorukaProvjere(qint32 kod);
