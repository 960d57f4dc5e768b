/*
 * Dialog for the lower and upper bounds, edited in place in the shared Parametri. The grid asks
 * for its text and hands back edits through four callbacks, so a change takes effect at once and
 * OK merely closes the window. The number of rows follows Parametri.Dim and is taken anew whenever
 * the window is shown or activated.
 */
#include "UnosGranica.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "MorvikDllHeader.h"
#include "Prozor.h"

TUnosGranicaFm *UnosGranicaFm = nullptr;

namespace {

constexpr int Najvise = 40;  // entries of DG and GG, from 1

// Row 0 holds the headings and column 0 the row numbers. The row is also the index into DG and GG,
// so this test keeps array accesses within 1 to Najvise.
bool VrijednostnaCelija(int col, int row)
{
    return (col == 1 || col == 2) && row >= 1 && row <= Najvise;
}

}  // namespace

TUnosGranicaFm::TUnosGranicaFm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("Unos Granica"));
    setFixedSize(188, 383);

    Label1 = new QLabel(QStringLiteral("&Unos Granica:"), this);
    Label1->setGeometry(10, 12, 85, 16);
    QFont f = Label1->font();
    f.setPixelSize(13);
    Label1->setFont(f);
    QPalette pl = Label1->palette();
    pl.setColor(QPalette::WindowText, QColor(0, 0, 128));
    Label1->setPalette(pl);
    Label1->setToolTip(QStringLiteral("Unos donjih i gornjih granica"));
    // The label sizes itself to its text.
    Label1->adjustSize();

    SGGranice = new TMaskGrid(3, this);
    SGGranice->setGeometry(10, 32, 168, 257);
    SGGranice->DrawCell = [this](int c, int r) { return SGGraniceDrawCell(c, r); };
    SGGranice->GetEditMask = [this](int c, int r) { return SGGraniceGetEditMask(c, r); };
    SGGranice->GetEditText = [this](int c, int r) { return SGGraniceGetEditText(c, r); };
    SGGranice->SetEditText = [this](int c, int r, const QString &t) {
        SGGraniceSetEditText(c, r, t);
    };
    Label1->setBuddy(SGGranice);

    BtnReset = new QPushButton(QStringLiteral("&Reset"), this);
    BtnReset->setGeometry(10, 295, 65, 25);
    // Otherwise Reset would become the default button while focused, and Enter would clear the
    // bounds instead of pressing OK.
    BtnReset->setAutoDefault(false);
    BtnReset->setStatusTip(QStringLiteral("Postavi obje granice na nulu"));
    connect(BtnReset, &QPushButton::clicked, this, [this] { BtnResetClick(); });

    Bevel2 = new QFrame(this);
    Bevel2->setGeometry(0, 330, 188, 4);
    Bevel2->setFrameShape(QFrame::HLine);
    Bevel2->setFrameShadow(QFrame::Raised);

    BBOK = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                           QStringLiteral("&OK"), this);
    BBOK->setGeometry(56, 345, 75, 25);
    BBOK->setDefault(true);
    connect(BBOK, &QPushButton::clicked, this, &QDialog::accept);

    FormActivate();
}

void TUnosGranicaFm::FormActivate()
{
    // One row more for the headings: Dim 3 gives 4 rows, Dim 60 is held to 40 and gives 41, and a
    // negative Dim leaves the headings alone.
    SGGranice->SetRowCount(qBound(0, Parametri.Dim, Najvise) + 1);
}

TCrtez TUnosGranicaFm::SGGraniceDrawCell(int col, int row) const
{
    if (row == 0 && col == 1)
        return {QStringLiteral("Donje"), 2, 2};
    if (row == 0 && col == 2)
        return {QStringLiteral("Gornje"), 2, 2};
    if (col == 0 && row >= 1 && row <= Najvise)
        return {QString::number(row), 10, 2};
    if (VrijednostnaCelija(col, row)) {
        const double v = col == 1 ? Parametri.DG[row] : Parametri.GG[row];
        return {QStringLiteral("  ") + CijeliBroj(v) + QStringLiteral("   "), 0, 2, true};
    }
    return {};
}

QString TUnosGranicaFm::SGGraniceGetEditMask(int, int) const
{
    // A sign or digit, then three digits, each optional; blanks fill the rest.
    return QStringLiteral("#000; ");
}

QString TUnosGranicaFm::SGGraniceGetEditText(int col, int row) const
{
    if (!VrijednostnaCelija(col, row))
        return {};
    return CijeliBroj(col == 1 ? Parametri.DG[row] : Parametri.GG[row]);
}

void TUnosGranicaFm::SGGraniceSetEditText(int col, int row, const QString &tekst)
{
    // Text that is empty, starts with a blank or cannot be read by UBroj leaves the old bound in
    // place.
    if (VrijednostnaCelija(col, row) && !tekst.isEmpty() && tekst.at(0) != QLatin1Char(' ')) {
        if (const std::optional<double> v = UBroj(tekst))
            (col == 1 ? Parametri.DG : Parametri.GG)[row] = *v;
    }
    Modified = true;
}

void TUnosGranicaFm::BtnResetClick()
{
    // Clears all entries, including those beyond Dim that the grid does not show.
    for (int i = 1; i <= Najvise; ++i) {
        Parametri.DG[i] = 0.0;
        Parametri.GG[i] = 0.0;
    }
    Modified = true;
    // The values changed behind the grid's back, so it has to be told.
    SGGranice->Osvjezi();
}

// Does nothing, so Escape or a close request leaves the dialog open and OK is the way out. There
// would be nothing to cancel, as edits are already in Parametri.
void TUnosGranicaFm::reject() {}

bool TUnosGranicaFm::event(QEvent *e)
{
    // Dim may have changed while another window was active. The event still goes on to QDialog.
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    if (ProslijediSavjet(this, e))
        return true;
    return QDialog::event(e);
}

void TUnosGranicaFm::showEvent(QShowEvent *e)
{
    FormActivate();
    CentrirajNaEkranu(this);
    QDialog::showEvent(e);
    // Focus starts on OK rather than in the grid, so typing does not alter a bound by accident.
    BBOK->setFocus();
}
