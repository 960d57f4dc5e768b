// The bounds editor: lower and upper bound of every variable.
#pragma once

#include <QDialog>

class TUnosGranicaFm : public QDialog {
    Q_OBJECT
public:
    explicit TUnosGranicaFm(QWidget *parent = nullptr);
};

extern TUnosGranicaFm *UnosGranicaFm;
