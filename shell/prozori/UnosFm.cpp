#include "UnosFm.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "Dokument.h"
#include "Prozor.h"

TUnosFm::TUnosFm(TDokument &dok, const TOpis &opis, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      dok_(dok)
{
    setWindowTitle(opis.naslov);
    setFixedSize(188, 383);

    Label1 = new QLabel(opis.oznaka, this);
    Label1->setGeometry(10, 12, opis.sirinaOznake, 16);
    QFont f = Label1->font();
    f.setPixelSize(13);
    Label1->setFont(f);
    QPalette pl = Label1->palette();
    pl.setColor(QPalette::WindowText, QColor(0, 0, 128));
    Label1->setPalette(pl);

    Mreza = new TMaskGrid(3, this);
    Mreza->setGeometry(10, 32, 168, 257);
    Mreza->DrawCell = [this](int c, int r) { return Crtez(c, r); };
    Mreza->GetEditMask = [this](int c, int r) { return Maska(c, r); };
    Mreza->GetEditText = [this](int c, int r) { return TekstVrijednosti(c, r); };
    Mreza->SetEditText = [this](int c, int r, const QString &t) { UzmiTekst(c, r, t); };
    Label1->setBuddy(Mreza);

    Reset = new QPushButton(QStringLiteral("&Reset"), this);
    Reset->setGeometry(10, 295, opis.sirinaReseta, 25);
    Reset->setAutoDefault(false);

    Crta = new QFrame(this);
    Crta->setGeometry(0, 330, 188, 4);
    Crta->setFrameShape(QFrame::HLine);
    Crta->setFrameShadow(QFrame::Raised);

    BBOK = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                           QStringLiteral("&OK"), this);
    BBOK->setGeometry(56, 345, 75, 25);
    BBOK->setDefault(true);
    connect(BBOK, &QPushButton::clicked, this, &QDialog::accept);
}

void TUnosFm::FormActivate()
{
    Mreza->SetRowCount(qBound(0, BrojUnosa(dok_.Parametri()), Najvise) + 1);
}

double TUnosFm::Vrijednost(int col, int row) const
{
    // The accessor serves reading too; nothing is written through it here.
    return Vrijednost(const_cast<TParametri &>(dok_.Parametri()), col, row);
}

bool TUnosFm::VrijednostnaCelija(int col, int row)
{
    return (col == 1 || col == 2) && row >= 1 && row <= Najvise;
}

TCrtez TUnosFm::CrtezBrojaIVrijednosti(int col, int row) const
{
    if (col == 0 && row >= 1 && row <= Najvise)
        return {QString::number(row), 10, 2};
    if (VrijednostnaCelija(col, row))
        return {QStringLiteral("  ") + CijeliBroj(Vrijednost(col, row)) + QStringLiteral("   "), 0,
                2, true};
    return {};
}

QString TUnosFm::TekstVrijednosti(int col, int row) const
{
    if (!VrijednostnaCelija(col, row))
        return {};
    return CijeliBroj(Vrijednost(col, row));
}

void TUnosFm::UzmiTekst(int col, int row, const QString &tekst)
{
    std::optional<double> v;
    if (VrijednostnaCelija(col, row) && !tekst.isEmpty() && tekst.at(0) != QLatin1Char(' '))
        v = UBroj(tekst);
    dok_.Izmijeni([&](TParametri &p) {
        if (v)
            Vrijednost(p, col, row) = *v;
    });
}

void TUnosFm::PonistiSve()
{
    dok_.Izmijeni([this](TParametri &p) {
        for (int i = 1; i <= Najvise; ++i) {
            Vrijednost(p, 1, i) = 0.0;
            Vrijednost(p, 2, i) = 0.0;
        }
    });
    Mreza->Osvjezi();
}

void TUnosFm::reject() {}

bool TUnosFm::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    if (ProslijediSavjet(this, e))
        return true;
    return QDialog::event(e);
}

void TUnosFm::showEvent(QShowEvent *e)
{
    FormActivate();
    CentrirajNaEkranu(this);
    QDialog::showEvent(e);
    BBOK->setFocus();
}
