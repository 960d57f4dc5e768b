/*
 * Lays out the options dialog at fixed coordinates, then adjusts it whenever it is shown:
 * showEvent ticks the language in force and Smjesti widens the controls for their texts before the
 * window appears. OK runs accept, which hands the language to IzaberiJezik and then closes; Cancel
 * goes to reject and stores nothing. Hints of the controls are passed to the parent window instead
 * of being handled here.
 */
#include "shell/prozori/OptionsFm.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

#include "shell/prozori/Pomoc.h"
#include "shell/prozori/Jezik.h"

TPropFm::TPropFm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("PropFm"));
    setWindowTitle(tr("Options"));
    setFixedSize(254, 225);

    GBIzlaz = new QGroupBox(tr("Izlaz"), this);
    GBIzlaz->setObjectName(QStringLiteral("GBIzlaz"));
    GBIzlaz->setGeometry(8, 10, 183, 87);
    // Both %1 marks take the group's object name, so the rule touches that one box; setObjectName
    // must therefore come before the style is built.
    const QString naslovSkupine = QStringLiteral("QGroupBox#%1 { font-family: Arial; "
                                                 "font-size: 13px; font-weight: bold; }"
                                                 "QGroupBox#%1::title { color: red; }");
    GBIzlaz->setStyleSheet(naslovSkupine.arg(GBIzlaz->objectName()));

    RBIsta = new QRadioButton(tr("Uvijek u &istu datoteku"), GBIzlaz);
    RBIsta->setObjectName(QStringLiteral("RBIsta"));
    RBIsta->setGeometry(20, 26, 153, 17);
    RBIsta->setChecked(true);
    RBIsta->setStatusTip(tr("Datoteka je ona izabrana"));

    RBRazlicita = new QRadioButton(tr("Uvijek u &različitu datoteku"), GBIzlaz);
    RBRazlicita->setObjectName(QStringLiteral("RBRazlicita"));
    RBRazlicita->setGeometry(20, 52, 149, 17);
    RBRazlicita->setEnabled(false);
    RBRazlicita->setStatusTip(tr("Izlaz je u ime1.iz, ime2.iz, ..."));

    // Radio buttons exclude each other among children of one parent, so picking a language in this
    // box leaves the output choice alone.
    GBJezik = new QGroupBox(tr("Jezik"), this);
    GBJezik->setObjectName(QStringLiteral("GBJezik"));
    GBJezik->setGeometry(8, 104, 183, 82);
    GBJezik->setStyleSheet(naslovSkupine.arg(GBJezik->objectName()));
    // Each language by its own name, to be found whatever the windows speak.
    RBHrvatski = new QRadioButton(tr("Hr&vatski"), GBJezik);
    RBHrvatski->setObjectName(QStringLiteral("RBHrvatski"));
    RBHrvatski->setGeometry(20, 22, 153, 17);
    RBHrvatski->setStatusTip(tr("Prozori i priručnik na hrvatskom"));
    RBEngleski = new QRadioButton(tr("&English"), GBJezik);
    RBEngleski->setObjectName(QStringLiteral("RBEngleski"));
    RBEngleski->setGeometry(20, 42, 153, 17);
    RBEngleski->setStatusTip(tr("Prozori i priručnik na engleskom"));
    STJezik = new QLabel(tr("Vrijedi od sljedećeg pokretanja."), GBJezik);
    STJezik->setObjectName(QStringLiteral("STJezik"));
    STJezik->setGeometry(10, 62, 165, 14);
    {
        QFont f = STJezik->font();
        f.setPixelSize(11);
        STJezik->setFont(f);
    }

    Button1 = new QPushButton(tr("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(8, 193, 75, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    Button2 = new QPushButton(tr("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(88, 193, 75, 25);
    // Without auto-default the button does not become the default one on getting the focus, so OK
    // keeps that role.
    Button2->setAutoDefault(false);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    Button3 = new QPushButton(tr("&Help"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setGeometry(168, 193, 75, 25);
    Button3->setAutoDefault(false);
    connect(Button3, &QPushButton::clicked, this, [this] { PomocZaOpcije(this); });
}

// Sizes only grow from what they are, so repeated calls at each show do no harm. With a text
// ending at x = 240 inside its group, the groups become 250 wide, their right edge is 257 and the
// dialog is 266 wide; short texts keep 183 and 254.
void TPropFm::Smjesti()
{
    int desno = 0;
    for (QWidget *w : std::initializer_list<QWidget *>{RBIsta, RBRazlicita, RBHrvatski, RBEngleski, STJezik}) {
        w->resize(std::max(w->width(), w->sizeHint().width()),
                  std::max(w->height(), w->sizeHint().height()));
        desno = std::max(desno, w->geometry().right());
    }
    // Both groups as wide as the wider needs.
    for (QGroupBox *g : {GBIzlaz, GBJezik})
        g->resize(std::max(183, desno + 10), g->height());
    // The groups must have their final width by now, since the dialog's width is taken from
    // GBIzlaz.
    setFixedSize(std::max(254, GBIzlaz->geometry().right() + 9), height());
}

// Ticking the button anew at each show drops a choice that was cancelled last time. A value other
// than JezikEngleski ticks Croatian.
void TPropFm::showEvent(QShowEvent *e)
{
    // The language chosen, or while none was, the one the windows speak.
    const QString jezik = IzabraniJezik().isEmpty() ? TrenutniJezik() : IzabraniJezik();
    (jezik == QLatin1String(JezikEngleski) ? RBEngleski : RBHrvatski)->setChecked(true);
    Smjesti();
    QDialog::showEvent(e);
}

// Confirming stores a language even if the user touched nothing: the one preselected by showEvent
// then counts as chosen.
void TPropFm::accept()
{
    IzaberiJezik(QLatin1String(RBEngleski->isChecked() ? JezikEngleski : JezikHrvatski));
    QDialog::accept();
}

bool TPropFm::event(QEvent *e)
{
    // The hints belong on the main window's status line.
    if (e->type() == QEvent::StatusTip && parentWidget())
        return QApplication::sendEvent(parentWidget(), e);
    return QDialog::event(e);
}
