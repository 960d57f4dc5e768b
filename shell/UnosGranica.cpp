#include "UnosGranica.h"

TUnosGranicaFm *UnosGranicaFm = nullptr;

TUnosGranicaFm::TUnosGranicaFm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Unos Granica"));
}
