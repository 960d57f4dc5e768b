// The bounds editor: lower and upper bound of every variable.
#pragma once

#include <QDialog>

#include "MaskGrid.h"

class QLabel;
class QPushButton;
class QFrame;

class TUnosGranicaFm : public QDialog {
    Q_OBJECT
public:
    explicit TUnosGranicaFm(QWidget *parent = nullptr);

    QLabel *Label1;
    TMaskGrid *SGGranice;
    QPushButton *BtnReset;
    QFrame *Bevel2;
    QPushButton *BBOK;

    void FormActivate();
    TCrtez SGGraniceDrawCell(int col, int row) const;
    QString SGGraniceGetEditMask(int col, int row) const;
    QString SGGraniceGetEditText(int col, int row) const;
    void SGGraniceSetEditText(int col, int row, const QString &tekst);
    void BtnResetClick();

    // OK is the only way out: Esc and close requests are ignored.
    void reject() override;

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
};

extern TUnosGranicaFm *UnosGranicaFm;
