// The points editor: the time-series points.
#pragma once

#include "shell/prozori/UnosFm.h"

class TUnosTocakaFm : public TUnosFm {
    Q_OBJECT
public:
    explicit TUnosTocakaFm(TDokument &dok, QWidget *parent = nullptr);

    // These three point at the base window's own Mreza, Reset and Crta, so there is no second grid
    // or button.
    TMaskGrid *SGTocke;
    QPushButton *BBReset;
    QFrame *Bevel1;

    TCrtez SGTockeDrawCell(int col, int row) const;
    QString SGTockeGetEditText(int col, int row) const { return TekstVrijednosti(col, row); }
    bool SGTockeSetEditText(int col, int row, const QString &tekst) { return UzmiTekst(col, row, tekst); }
    void BBResetClick() { PonistiSve(); }

protected:
    // Through this override the base's drawing hook reaches the numbered captions.
    TCrtez Crtez(int col, int row) const override { return SGTockeDrawCell(col, row); }
};
