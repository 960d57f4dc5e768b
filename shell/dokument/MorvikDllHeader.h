// The engine's imports (its public header) and the shell's document state:
// the one parameter document that the windows edit.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "MorvikDll.h"

// The document's parameters. Arrays are indexed from 1 to 40, as the panel
// and the grid editors number them; entry 0 is never used. Entry k
// corresponds to entry k-1 of the engine's arrays.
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
    QByteArray IspForm;  // single-byte (Windows-1250) text, at most 255 bytes
    double DG[41] = {};
    double GG[41] = {};
    struct Tocka {
        double x = 0.0;
        double y = 0.0;
    } Tocke[41];
};

constexpr int MaxIspForm = 255;

extern TParametri Parametri;
extern QString CurrentFile;      // full path, or "UntitledN.ul"; empty at start-up
extern bool Modified;            // changes not yet written to the file
extern bool HasFileName;         // opened from or saved to a file the user chose
extern quint16 UntitledCounter;  // number of the next new document

// Start-up values of the scalar fields and the format; bounds and points
// keep what they hold (New relies on that).
void PostaviPocetneVrijednosti(TParametri &rec);

// Writes Rec to FileName in the canonical parameter file layout. The bytes go
// to a temporary file beside it that replaces FileName only once complete,
// so a failed write leaves an existing file as it was. On failure returns
// false with the system's reason in *Razlog.
[[nodiscard]] bool SaveParamFile(const QString &FileName, const TParametri &Rec,
                                 QString *Razlog = nullptr);

// Has the engine load FileName and copies what it loaded into Rec. A file
// the engine refuses or cannot open is reported in a message box; then Rec
// is left as it was and the result is false.
bool LoadParamFile(const QString &FileName, TParametri &Rec);

// Names FileName to the engine and has it read the file; the engine's
// result (MORVIK_UCITANO, MORVIK_LOSA_DATOTEKA, MORVIK_NEMA_DATOTEKE). A path
// too long for the engine's name field counts as one it cannot open.
qint32 UcitajUStroj(const QString &FileName);

// The message for a parameter file that cannot be opened.
void PorukaNemaDatoteke(const QString &FileName);

// The limit that ProvjeriParametre's result names, as a sentence for the user.
QString PorukaProvjere(qint32 kod);

// Puts the whole document state back to its start-up values (tests use it
// to begin each case afresh).
void PocetnoStanjeDokumenta();
