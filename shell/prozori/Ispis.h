// The printed document: the parameters under the panel's captions, the
// bounds, the points, the formula and, while the run window is open, its
// report and chart; laid out as a text document and printed page by page.
#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <memory>

#include "shell/dokument/MorvikDllHeader.h"

class QPrinter;
class QTextDocument;
class TMainForm;

// A field of the panel: its caption (without the access key's mark) and
// what it shows.
struct TRedIspisa {
    QString natpis, vrijednost;
};

struct TGranicaIspisa {
    QString varijabla;
    double donja = 0.0, gornja = 0.0;
};

struct TSadrzajIspisa {
    QString naslov;                 // the main window's caption: program and file
    QString datoteka;               // the document's file
    bool izmijenjen = false;        // the document has changes not yet saved
    QString naslovPolja;            // the panel's title
    QList<TRedIspisa> polja;        // the panel's fields, in its order
    QString formula;                // the formula of a function that has one
    QList<TGranicaIspisa> granice;  // the first Dim bounds
    QList<TTocka> tocke;            // the first BrToc points
    bool run = false;               // the run window is open
    QString stanjeRuna;             // its progress line
    QString izvjestaj;              // its report
    QImage graf;                    // its charts; null without a history
};

// The size at which the charts are laid out in print (in pixels at 96 per
// inch), and how many times finer they are drawn.
inline constexpr int SirinaGrafa = 640;
inline constexpr int FinoceGrafa = 3;

// What the main window shows now, for printing.
TSadrzajIspisa SadrzajIspisa(TMainForm &f);

// The printed text, with no picture wider than sirina (pixels at 96 per inch).
std::unique_ptr<QTextDocument> DokumentIspisa(const TSadrzajIspisa &s, qreal sirina = SirinaGrafa);

// Prints on the printer, each page with its number; the printer's page
// range is kept. False when the printer (or the PDF file) cannot be started.
bool Ispisi(const TSadrzajIspisa &s, QPrinter &pisac);

// The Print command: the print dialog through the seam, then the print, or
// the message why there is nothing to print or it failed.
void IspisiDokument(TMainForm &f);
