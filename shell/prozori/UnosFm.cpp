/*
 * Builds the dialog that both editors share around a grid whose numbers live in the document: the
 * grid's callbacks read each value from there and write changes back through Izmijeni. The derived
 * class supplies the painting through Crtez. Rasporedi measures fonts, caption and screen and then
 * places everything, so the positions set in the constructor are provisional. FormActivate fits
 * the row count to the document, at each show and activation and after a successful paste or
 * import.
 */
#include "shell/prozori/UnosFm.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

#include "shell/dokument/Dokument.h"
#include "shell/dokument/Tablica.h"
#include "shell/prozori/Prozor.h"

namespace {
// The import and export buttons take a row above the rule and OK.
constexpr int RedUvoza = 30;
}  // namespace

// The document is held by reference and must outlive the dialog. CustomizeWindowHint turns off the
// default decorations and only the title is asked back, so no close button is requested that
// reject() would ignore.
TUnosFm::TUnosFm(TDokument &dok, const TOpis &opis, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      dok_(dok),
      sadrzaj_(opis.sadrzaj),
      tablica_(dok, opis.sadrzaj)
{
    setWindowTitle(opis.naslov);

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
    // Crtez is pure virtual in this class, so the grid may call this only once the derived object
    // exists. Storing the lambda here is fine, as painting waits until the dialog is shown.
    Mreza->DrawCell = [this](int c, int r) { return Crtez(c, r); };
    Mreza->GetEditText = [this](int c, int r) { return TekstVrijednosti(c, r); };
    Mreza->SetEditText = [this](int c, int r, const QString &t) { return UzmiTekst(c, r, t); };
    Mreza->Paste = [this](int c, int r, const QString &t) { Zalijepi(c, r, t); };
    Mreza->CellHint = [this](int c, int r) { return SavjetCelije(c, r); };
    Label1->setBuddy(Mreza);

    Reset = new QPushButton(tr("&Reset"), this);
    Reset->setGeometry(10, 295, opis.sirinaReseta, 25);
    // Buttons in a QDialog are auto-default; with that off, Enter on this button goes to the
    // default one, OK.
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
    Rasporedi();
}

void TUnosFm::Rasporedi()
{
    const QFontMetrics fm = Mreza->fontMetrics();
    const int stupac = std::max(48, fm.horizontalAdvance(QStringLiteral("  -0.0000012345   ")));
    Mreza->horizontalHeader()->setDefaultSectionSize(stupac);
    // Without a scroll bar the last column takes its room.
    Mreza->horizontalHeader()->setStretchLastSection(true);
    // The row header, two value columns, the grid's frame and room for a scroll bar, so that a bar
    // appearing does not squeeze the numbers.
    const int mreza = Mreza->verticalHeader()->minimumWidth() + 2 * stupac + 2 * Mreza->frameWidth()
                      + Mreza->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Mreza);
    // The caption is drawn by the window manager: room for it in a bold
    // title font and for the frame's icon and buttons.
    QFont naslovni = font();
    naslovni.setBold(true);
    const int naslov = QFontMetrics(naslovni).horizontalAdvance(windowTitle()) + 120;
    const int sirina = std::max({mreza + 20, naslov, Label1->width() + 20, 188});
    // On a small screen (or at a large scale) the grid gives up rows so
    // that OK stays on the screen.
    int visina = 257;
    if (const QRect zaslon = Zaslon(this); !zaslon.isNull()) {
        const int naslovnaTraka = 2 * style()->pixelMetric(QStyle::PM_TitleBarHeight);
        // What lies below the grid: 383 + 30 - 32 - 257 = 124, the same as the 94 + RedUvoza added
        // to dno in setFixedSize. Change the two together.
        const int ispodMreze = 383 + RedUvoza - 32 - 257;
        // A free area 400 high with a 24 pixel title bar leaves 400 - 48 - 32 - 124 = 196 for the
        // grid. The result stays within 112 and 257, so on a very low screen the dialog can still
        // be taller than the free area.
        visina = std::clamp(zaslon.height() - naslovnaTraka - 32 - ispodMreze,
                            4 * 22 + 24, 257);
    }
    const int dno = 32 + visina;
    setFixedSize(sirina, dno + 94 + RedUvoza);
    Mreza->setGeometry(10, 32, sirina - 20, visina);
    Reset->move(10, dno + 6);
    BtnUvoz->move(10, dno + 6 + RedUvoza);
    // Null in an editor without export.
    if (BtnIzvoz)
        BtnIzvoz->move(sirina - 10 - BtnIzvoz->width(), dno + 6 + RedUvoza);
    Crta->setGeometry(0, dno + 41 + RedUvoza, sirina, 4);
    BBOK->move((sirina - BBOK->width()) / 2, dno + 56 + RedUvoza);
}

void TUnosFm::FormActivate()
{
    // One row more than the entries, for the header. The count is clamped to the arrays' length,
    // so no entries leave the header alone.
    Mreza->SetRowCount(qBound(0, BrojUnosa(), Najvise) + 1);
}

int TUnosFm::BrojUnosa() const { return TUnosTablice::Broj(sadrzaj_, dok_.Parametri()); }

double TUnosFm::Vrijednost(int col, int row) const
{
    return TUnosTablice::Vrijednost(sadrzaj_, dok_.Parametri(), col, row);
}

bool TUnosFm::VrijednostnaCelija(int col, int row)
{
    // Guards cell access to the arrays, whose rows count from 1. Rows past the entries in use pass
    // too, since the arrays hold them.
    return (col == 1 || col == 2) && row >= 1 && row <= Najvise;
}

TCrtez TUnosFm::CrtezBrojaIVrijednosti(int col, int row) const
{
    if (col == 0 && row >= 1 && row <= Najvise)
        return {QString::number(row), 10, 2};
    if (VrijednostnaCelija(col, row))
        return {QStringLiteral("  ") + TekstBroja(Vrijednost(col, row)) + QStringLiteral("   "), 0,
                2, true};
    return {};
}

QString TUnosFm::TekstVrijednosti(int col, int row) const
{
    if (!VrijednostnaCelija(col, row))
        return {};
    return TekstBroja(Vrijednost(col, row));
}

bool TUnosFm::UzmiTekst(int col, int row, const QString &tekst)
{
    std::optional<double> v;
    // The empty test must come before at(0). A text such as " 5" leaves v empty, and the lambda
    // below then writes nothing, so the cell keeps its last accepted value.
    if (VrijednostnaCelija(col, row) && !tekst.isEmpty() && tekst.at(0) != QLatin1Char(' '))
        v = BrojPolja(tekst);
    dok_.Izmijeni([&](TParametri &p) {
        if (v)
            TUnosTablice::Vrijednost(sadrzaj_, p, col, row) = *v;
    });
    return v.has_value();
}

void TUnosFm::PonistiSve()
{
    dok_.Izmijeni([this](TParametri &p) {
        for (int i = 1; i <= Najvise; ++i) {
            TUnosTablice::Vrijednost(sadrzaj_, p, 1, i) = 0.0;
            TUnosTablice::Vrijednost(sadrzaj_, p, 2, i) = 0.0;
        }
    });
    // Only values changed, not the number of entries, so FormActivate is not needed here as it is
    // after a paste or import.
    Mreza->Osvjezi();
}

void TUnosFm::Zalijepi(int col, int row, const QString &tekst)
{
    if (tablica_.Zalijepi(this, tekst, col, row)) {
        // The rows are fitted to the document's count before the refresh; when nothing was taken
        // the grid is left alone.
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
    const QString tekst = TekstBroja(Vrijednost(col, row));
    const QFontMetrics fm = Mreza->fontMetrics();
    // Measured with the two leading blanks that the cell is drawn with. The view numbers its value
    // columns from 0, hence col - 1.
    if (fm.horizontalAdvance(QStringLiteral("  ") + tekst) <= Mreza->columnWidth(col - 1))
        return {};
    return tekst;
}

// QDialog brings both Esc and its close event here and stays open as long as nothing hides it.
void TUnosFm::reject() {}

bool TUnosFm::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    // Comes after the activation check, which does not consume its event: that one still reaches
    // QDialog.
    if (ProslijediSavjet(this, e))
        return true;
    return QDialog::event(e);
}

void TUnosFm::showEvent(QShowEvent *e)
{
    FormActivate();
    // Laid out again because a derived constructor may resize Label1 after the base constructor's
    // call, and its width counts. Centring comes after this, as it needs the final size.
    Rasporedi();
    CentrirajNaEkranu(this);
    QDialog::showEvent(e);
    BBOK->setFocus();
}
