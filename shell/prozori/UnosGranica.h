// The bounds editor: lower and upper bound of every variable.
#pragma once

#include <QStringList>

#include "shell/prozori/UnosFm.h"

class TUnosGranicaFm : public TUnosFm {
    Q_OBJECT
public:
    explicit TUnosGranicaFm(TDokument &dok, QWidget *parent = nullptr);

    // This and the next two are second names for the base's Mreza, Reset and Crta: the same
    // widgets, copied as pointers, so the base constructor must have set them first.
    TMaskGrid *SGGranice;
    QPushButton *BtnReset;
    QFrame *Bevel2;

    TCrtez SGGraniceDrawCell(int col, int row) const;
    QString SGGraniceGetEditText(int col, int row) const { return TekstVrijednosti(col, row); }
    bool SGGraniceSetEditText(int col, int row, const QString &tekst) { return UzmiTekst(col, row, tekst); }
    void BtnResetClick() { PonistiSve(); }

protected:
    TCrtez Crtez(int col, int row) const override { return SGGraniceDrawCell(col, row); }

private:
    // The names of the document's variables (a formula's), made again only
    // when the formula, its function or Dim change.
    const QStringList &Imena() const;
    mutable QByteArray kljucImena_;
    mutable QStringList imena_;
};
