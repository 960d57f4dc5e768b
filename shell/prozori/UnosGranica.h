// The bounds editor: lower and upper bound of every variable.
#pragma once

#include "shell/prozori/UnosFm.h"

class TUnosGranicaFm : public TUnosFm {
    Q_OBJECT
public:
    explicit TUnosGranicaFm(TDokument &dok, QWidget *parent = nullptr);

    TMaskGrid *SGGranice;
    QPushButton *BtnReset;
    QFrame *Bevel2;

    TCrtez SGGraniceDrawCell(int col, int row) const;
    QString SGGraniceGetEditMask(int col, int row) const;
    QString SGGraniceGetEditText(int col, int row) const { return TekstVrijednosti(col, row); }
    void SGGraniceSetEditText(int col, int row, const QString &tekst) { UzmiTekst(col, row, tekst); }
    void BtnResetClick() { PonistiSve(); }

protected:
    TCrtez Crtez(int col, int row) const override { return SGGraniceDrawCell(col, row); }
    QString Maska(int col, int row) const override { return SGGraniceGetEditMask(col, row); }
};
