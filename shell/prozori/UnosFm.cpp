#include "shell/prozori/UnosFm.h"

#include <QEvent>
#include <QFrame>
#include <QLocale>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <cmath>

#include "shell/dokument/Dokument.h"
#include "shell/prozori/Prozor.h"

TUnosFm::TUnosFm(TDokument &dok, const TOpis &opis, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      dok_(dok),
      sadrzaj_(opis.sadrzaj),
      tablica_(dok, opis.sadrzaj)
{
    setWindowTitle(opis.naslov);
    // The import and export buttons take a row above the rule and OK.
    constexpr int RedUvoza = 30;
    setFixedSize(188, 383 + RedUvoza);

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
    Mreza->Paste = [this](int c, int r, const QString &t) { Zalijepi(c, r, t); };
    Mreza->CellHint = [this](int c, int r) { return SavjetCelije(c, r); };
    Label1->setBuddy(Mreza);

    Reset = new QPushButton(tr("&Reset"), this);
    Reset->setGeometry(10, 295, opis.sirinaReseta, 25);
    Reset->setAutoDefault(false);

    BtnUvoz = new QPushButton(tr("U&voz…"), this);
    BtnUvoz->setGeometry(10, 295 + RedUvoza, 80, 25);
    BtnUvoz->setAutoDefault(false);
    BtnUvoz->setToolTip(TUnosTablice::SavjetUvoza());
    connect(BtnUvoz, &QPushButton::clicked, this, &TUnosFm::Uvezi);
    if (opis.izvoz) {
        BtnIzvoz = new QPushButton(tr("I&zvoz…"), this);
        BtnIzvoz->setGeometry(98, 295 + RedUvoza, 80, 25);
        BtnIzvoz->setAutoDefault(false);
        BtnIzvoz->setToolTip(TUnosTablice::SavjetIzvoza());
        connect(BtnIzvoz, &QPushButton::clicked, this, &TUnosFm::Izvezi);
    }
    Mreza->setToolTip(tr("Ctrl+V lijepi jedan ili dva stupca brojeva (npr. iz "
                         "proračunske tablice) od označene ćelije nadolje."));

    Crta = new QFrame(this);
    Crta->setGeometry(0, 330 + RedUvoza, 188, 4);
    Crta->setFrameShape(QFrame::HLine);
    Crta->setFrameShadow(QFrame::Raised);

    BBOK = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                           tr("&OK"), this);
    BBOK->setGeometry(56, 345 + RedUvoza, 75, 25);
    BBOK->setDefault(true);
    connect(BBOK, &QPushButton::clicked, this, &QDialog::accept);
}

void TUnosFm::FormActivate()
{
    Mreza->SetRowCount(qBound(0, BrojUnosa(), Najvise) + 1);
}

int TUnosFm::BrojUnosa() const { return TUnosTablice::Broj(sadrzaj_, dok_.Parametri()); }

double TUnosFm::Vrijednost(int col, int row) const
{
    return TUnosTablice::Vrijednost(sadrzaj_, dok_.Parametri(), col, row);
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
            TUnosTablice::Vrijednost(sadrzaj_, p, col, row) = *v;
    });
}

void TUnosFm::PonistiSve()
{
    dok_.Izmijeni([this](TParametri &p) {
        for (int i = 1; i <= Najvise; ++i) {
            TUnosTablice::Vrijednost(sadrzaj_, p, 1, i) = 0.0;
            TUnosTablice::Vrijednost(sadrzaj_, p, 2, i) = 0.0;
        }
    });
    Mreza->Osvjezi();
}

void TUnosFm::Zalijepi(int col, int row, const QString &tekst)
{
    if (tablica_.Zalijepi(this, tekst, col, row)) {
        FormActivate();
        Mreza->Osvjezi();
    }
}

void TUnosFm::Uvezi()
{
    if (tablica_.Uvezi(this)) {
        FormActivate();
        Mreza->Osvjezi();
    }
}

void TUnosFm::Izvezi() { tablica_.Izvezi(this); }

QString TUnosFm::SavjetCelije(int col, int row) const
{
    if (!VrijednostnaCelija(col, row))
        return {};
    const double v = Vrijednost(col, row);
    if (v == std::nearbyint(v))
        return {};
    // The cell shows the nearest whole number; the value itself is kept.
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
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
