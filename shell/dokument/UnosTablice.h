// Whole columns of numbers into the bounds and points editors, apart from
// any widget: paste, import from a file and (for the points) export, each
// with its messages through the dialog seam. Values enter the document
// exactly; nothing changes when any row is malformed.
#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;
class TDokument;
struct TParametri;

class TUnosTablice {
    Q_DECLARE_TR_FUNCTIONS(TUnosTablice)

public:
    enum Sadrzaj {
        Granice,  // Dim rows of DG and GG
        Tocke,    // BrToc rows of the points' x and y
    };

    TUnosTablice(TDokument &dok, Sadrzaj sadrzaj);

    // Pasted text: one or two columns; the rows go from row (1 on) down,
    // two columns into both value columns, one into column col (1 or 2).
    // Rows beyond the count in use extend it. True when anything was taken.
    bool Zalijepi(QWidget *roditelj, const QString &tekst, int col, int row);
    // Asks for a file and takes its two columns as the whole table: the
    // count in use becomes its number of rows.
    bool Uvezi(QWidget *roditelj);
    // Asks for a file and writes the rows in use to it.
    bool Izvezi(QWidget *roditelj);

    // The texts of the import and export buttons' tooltips.
    static QString SavjetUvoza();
    static QString SavjetIzvoza();

    // The value behind column col (1 or 2) of row row (1 on) of a table,
    // and the number of its rows in use (Dim or BrToc).
    static double &Vrijednost(Sadrzaj sadrzaj, TParametri &p, int col, int row);
    static double Vrijednost(Sadrzaj sadrzaj, const TParametri &p, int col, int row);
    static qint32 &Broj(Sadrzaj sadrzaj, TParametri &p);
    static qint32 Broj(Sadrzaj sadrzaj, const TParametri &p);

private:
    bool Primijeni(QWidget *roditelj, const QString &tekst, int col, int row, bool cijela,
                   bool zarezOdvaja = false);
    void Greska(QWidget *roditelj, const QString &tekst) const;

    TDokument &dok_;
    Sadrzaj sadrzaj_;
};
