#include "shell/prozori/OptionsFm.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

#include "shell/prozori/Pomoc.h"

TPropFm::TPropFm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("PropFm"));
    setWindowTitle(QStringLiteral("Options"));
    setFixedSize(254, 225);

    GBIzlaz = new QGroupBox(QStringLiteral("Izlaz"), this);
    GBIzlaz->setObjectName(QStringLiteral("GBIzlaz"));
    GBIzlaz->setGeometry(8, 10, 183, 87);
    GBIzlaz->setStyleSheet(QStringLiteral("QGroupBox#GBIzlaz { font-family: Arial; "
                                          "font-size: 13px; font-weight: bold; }"
                                          "QGroupBox#GBIzlaz::title { color: red; }"));

    RBIsta = new QRadioButton(QStringLiteral("Uvijek u &istu datoteku"), GBIzlaz);
    RBIsta->setObjectName(QStringLiteral("RBIsta"));
    RBIsta->setGeometry(20, 26, 153, 17);
    RBIsta->setChecked(true);
    RBIsta->setStatusTip(QStringLiteral("Datoteka je ona izabrana"));

    RBRazlicita = new QRadioButton(QStringLiteral("Uvijek u &različitu datoteku"), GBIzlaz);
    RBRazlicita->setObjectName(QStringLiteral("RBRazlicita"));
    RBRazlicita->setGeometry(20, 52, 149, 17);
    RBRazlicita->setEnabled(false);
    RBRazlicita->setStatusTip(QStringLiteral("Izlaz je u ime1.iz, ime2.iz, ..."));

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(8, 193, 75, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(88, 193, 75, 25);
    Button2->setAutoDefault(false);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    Button3 = new QPushButton(QStringLiteral("&Help"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setGeometry(168, 193, 75, 25);
    Button3->setAutoDefault(false);
    connect(Button3, &QPushButton::clicked, this, [this] { PomocZaOpcije(this); });
}

void TPropFm::Smjesti()
{
    int desno = 0;
    for (QRadioButton *r : {RBIsta, RBRazlicita}) {
        r->resize(std::max(r->width(), r->sizeHint().width()),
                  std::max(r->height(), r->sizeHint().height()));
        desno = std::max(desno, r->geometry().right());
    }
    GBIzlaz->resize(std::max(183, desno + 10), GBIzlaz->height());
    setFixedSize(std::max(254, GBIzlaz->geometry().right() + 9), height());
}

void TPropFm::showEvent(QShowEvent *e)
{
    Smjesti();
    QDialog::showEvent(e);
}

bool TPropFm::event(QEvent *e)
{
    // The hints belong on the main window's status line.
    if (e->type() == QEvent::StatusTip && parentWidget())
        return QApplication::sendEvent(parentWidget(), e);
    return QDialog::event(e);
}
