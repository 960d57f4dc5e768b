#include "UnosTocaka.h"

TUnosTocakaFm *UnosTocakaFm = nullptr;

TUnosTocakaFm::TUnosTocakaFm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8("Unos Točaka"));
}
