// What the bounds and points editors have in common: a small modal dialog
// around a grid of two columns of numbers kept in the document, a
// Reset button that zeroes all the pairs, paste and import of whole columns
// (exact values), and OK as the only way out.
#pragma once

#include <QDialog>

#include "shell/kontrole/MaskGrid.h"
#include "shell/dokument/MorvikDllHeader.h"
#include "shell/dokument/UnosTablice.h"

static_assert(MaxVarijabli == MaxTocaka, "both editors share one grid of rows");

class QFrame;
class QLabel;
class QPushButton;
class TDokument;
struct TParametri;

class TUnosFm : public QDialog {
    Q_OBJECT
public:
    QLabel *Label1;
    QPushButton *BBOK;
    // "Uvoz…": two columns from a CSV or text file replace the table.
    QPushButton *BtnUvoz;
    // "Izvoz…": the table to a CSV file (the points editor only).
    QPushButton *BtnIzvoz = nullptr;

    // Shows the header row and one row per entry in use.
    void FormActivate();

    // OK is the only way out: Esc and close requests are ignored.
    void reject() override;

protected:
    // What sets one editor apart from the other.
    struct TOpis {
        QString naslov;      // the caption
        QString oznaka;      // the label over the grid, with its accelerator
        int sirinaOznake;
        int sirinaReseta;
        TUnosTablice::Sadrzaj sadrzaj;  // bounds or points
        bool izvoz;                 // with an export button
    };
    TUnosFm(TDokument &dok, const TOpis &opis, QWidget *parent);

    // The number of entries in use (Dim or BrToc).
    int BrojUnosa() const;
    // The value of a cell (column 1 or 2, row 1 to the arrays' end) as the
    // document holds it.
    double Vrijednost(int col, int row) const;
    // The grid's painting handler of each editor.
    virtual TCrtez Crtez(int col, int row) const = 0;

    static bool VrijednostnaCelija(int col, int row);
    // Rows of values: the length of the document's arrays.
    static constexpr int Najvise = MaxVarijabli;
    // The row number in column 0, and the stored value exactly, over a
    // background wide enough to hide whatever the grid keeps in the cell.
    TCrtez CrtezBrojaIVrijednosti(int col, int row) const;
    // The text the in-place editor starts from: the value exactly.
    QString TekstVrijednosti(int col, int row) const;
    // The editor's whole text, taken at every change: stored when it is a
    // number (a decimal point or comma, an exponent) and does not begin with
    // a blank; the document is modified either way. False when refused.
    bool UzmiTekst(int col, int row, const QString &tekst);
    // Zeroes all the pairs, those beyond the entries in use too.
    void PonistiSve();
    // Whole columns: pasted at the current cell, or imported.
    void Zalijepi(int col, int row, const QString &tekst);
    void Uvezi();
    void Izvezi();
    // A value cell's tooltip: the value when it is too long for its cell.
    QString SavjetCelije(int col, int row) const;
    // Sizes the dialog to its caption and to columns that show a value of
    // a dozen characters whole.
    void Rasporedi();

    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;

    TDokument &dok_;
    TUnosTablice::Sadrzaj sadrzaj_;
    TUnosTablice tablica_;
    TMaskGrid *Mreza;
    QPushButton *Reset;
    QFrame *Crta;
};
