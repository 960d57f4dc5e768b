// The points editor: the time-series points.
#pragma once

#include <QDialog>

#include "MaskGrid.h"

class QLabel;
class QPushButton;
class QFrame;

class TUnosTocakaFm : public QDialog {
    Q_OBJECT
public:
    explicit TUnosTocakaFm(QWidget *parent = nullptr);

    QLabel *Label1;
    TMaskGrid *SGTocke;
    QPushButton *BBReset;
    QFrame *Bevel1;
    QPushButton *BBOK;

    void FormActivate();
    TCrtez SGTockeDrawCell(int col, int row) const;
    QString SGTockeGetEditMask(int col, int row) const;
    QString SGTockeGetEditText(int col, int row) const;
    void SGTockeSetEditText(int col, int row, const QString &tekst);
    void BBResetClick();

    // OK is the only way out: Esc and close requests are ignored.
    void reject() override;

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
};

extern TUnosTocakaFm *UnosTocakaFm;
