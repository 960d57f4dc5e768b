/*
 * Shows the points as a grid of three columns, the row number and then x and y, and edits them in
 * place. The grid's callbacks read and write the global Parametri.Tocke directly, so an edit takes
 * effect at once and OK has nothing left to copy. FormActivate sizes the grid from Parametri.BrToc
 * whenever the window is shown or activated, so the rows follow a count changed elsewhere. Edits
 * and the reset both set Modified.
 */
#include "UnosTocaka.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "MorvikDllHeader.h"
#include "Prozor.h"

TUnosTocakaFm *UnosTocakaFm = nullptr;

namespace {

constexpr int Najvise = 40;  // entries of Tocke, from 1

// True for the x and y cells of rows 1 to 40. The edit callbacks test this before they call
// Koordinata, which checks nothing itself.
bool VrijednostnaCelija(int col, int row)
{
    return (col == 1 || col == 2) && row >= 1 && row <= Najvise;
}

// Returns a reference into the global record, so assigning to the result changes the point itself.
double &Koordinata(int col, int row)
{
    return col == 1 ? Parametri.Tocke[row].x : Parametri.Tocke[row].y;
}

}  // namespace

TUnosTocakaFm::TUnosTocakaFm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QString::fromUtf8("Unos Točaka"));
    setFixedSize(188, 383);

    Label1 = new QLabel(QString::fromUtf8("&Unos Točaka :"), this);
    Label1->setGeometry(10, 12, 117, 16);
    QFont f = Label1->font();
    f.setPixelSize(13);
    Label1->setFont(f);
    QPalette pl = Label1->palette();
    pl.setColor(QPalette::WindowText, QColor(0, 0, 128));
    Label1->setPalette(pl);

    SGTocke = new TMaskGrid(3, this);
    SGTocke->setGeometry(10, 32, 168, 257);
    SGTocke->DrawCell = [this](int c, int r) { return SGTockeDrawCell(c, r); };
    SGTocke->GetEditMask = [this](int c, int r) { return SGTockeGetEditMask(c, r); };
    SGTocke->GetEditText = [this](int c, int r) { return SGTockeGetEditText(c, r); };
    SGTocke->SetEditText = [this](int c, int r, const QString &t) { SGTockeSetEditText(c, r, t); };
    Label1->setBuddy(SGTocke);

    BBReset = new QPushButton(QStringLiteral("&Reset"), this);
    BBReset->setGeometry(10, 295, 75, 25);
    // An auto-default button takes over Enter while it has the focus; with that off, Enter stays
    // with OK.
    BBReset->setAutoDefault(false);
    connect(BBReset, &QPushButton::clicked, this, [this] { BBResetClick(); });

    Bevel1 = new QFrame(this);
    Bevel1->setGeometry(0, 330, 188, 4);
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Raised);

    BBOK = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                           QStringLiteral("&OK"), this);
    BBOK->setGeometry(56, 345, 75, 25);
    BBOK->setDefault(true);
    connect(BBOK, &QPushButton::clicked, this, &QDialog::accept);

    FormActivate();
}

void TUnosTocakaFm::FormActivate()
{
    // One row more than there are points, for the headings: BrToc 12 gives 13 rows, 0 leaves the
    // headings alone, and 55 is held to 41.
    SGTocke->SetRowCount(qBound(0, Parametri.BrToc, Najvise) + 1);
}

TCrtez TUnosTocakaFm::SGTockeDrawCell(int col, int row) const
{
    if (row == 0 && (col == 1 || col == 2))
        return {QString::number(col), 10, 2};
    if (col == 0 && row >= 1 && row <= Najvise)
        return {QString::number(row), 10, 2};
    if (VrijednostnaCelija(col, row)) {
        const double v = col == 1 ? Parametri.Tocke[row].x : Parametri.Tocke[row].y;
        return {QStringLiteral("  ") + CijeliBroj(v) + QStringLiteral("   "), 0, 2, true};
    }
    return {};
}

QString TUnosTocakaFm::SGTockeGetEditMask(int, int) const
{
    // Three optional digits, no sign; blanks fill the rest.
    return QStringLiteral("000; ");
}

QString TUnosTocakaFm::SGTockeGetEditText(int col, int row) const
{
    if (!VrijednostnaCelija(col, row))
        return {};
    return CijeliBroj(Koordinata(col, row));
}

void TUnosTocakaFm::SGTockeSetEditText(int col, int row, const QString &tekst)
{
    // Empty text, text that starts with a blank and text that UBroj cannot read all leave the
    // point as it was.
    if (VrijednostnaCelija(col, row) && !tekst.isEmpty() && tekst.at(0) != QLatin1Char(' ')) {
        if (const std::optional<double> v = UBroj(tekst))
            Koordinata(col, row) = *v;
    }
    Modified = true;
}

void TUnosTocakaFm::BBResetClick()
{
    // Clears all 40 entries, also those past BrToc that the grid does not show, so raising the
    // count afterwards brings up zeros instead of old points.
    for (int i = 1; i <= Najvise; ++i) {
        Parametri.Tocke[i].x = 0.0;
        Parametri.Tocke[i].y = 0.0;
    }
    Modified = true;
    SGTocke->Osvjezi();
}

// QDialog sends both Esc and the close event here; as the dialog stays visible, the close is
// refused. OK calls accept and does not pass through here.
void TUnosTocakaFm::reject() {}

bool TUnosTocakaFm::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    if (ProslijediSavjet(this, e))
        return true;
    return QDialog::event(e);
}

void TUnosTocakaFm::showEvent(QShowEvent *e)
{
    FormActivate();
    CentrirajNaEkranu(this);
    QDialog::showEvent(e);
    BBOK->setFocus();
}
