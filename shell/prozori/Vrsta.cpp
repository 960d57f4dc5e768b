/*
 * Lays out the run window in fixed pixels and keeps it in step with its controller. The run
 * buttons hand their clicks to upravljac_, and the window is updated through the private
 * TPrikazRuna side: Prikazi refreshes the widgets from the controller's state, GrafIznova and
 * GrafSnimka feed the chart. Whether the window may close is also the controller's decision, asked
 * for in closeEvent.
 */
#include "shell/prozori/Vrsta.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTimer>

#include <algorithm>

#include "shell/prozori/Graf.h"
#include "shell/prozori/Prozor.h"

namespace {

// Sized in pixels, not points, because the widgets have fixed pixel geometry and the text must not
// grow with the screen's DPI.
QFont Arial(int piksela)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(piksela);
    return f;
}

// Buttons laid out left to right from x, each as wide as its text needs and
// at least sirina.
int Redom(std::initializer_list<QWidget *> gumbi, int x, int y, int sirina = 75)
{
    for (QWidget *g : gumbi) {
        // From x = 78, buttons needing 60 and 90 pixels land at 78 and 153, and 243 is returned.
        const int w = std::max(sirina, g->sizeHint().width());
        g->setGeometry(x, y, w, 25);
        x += w;
    }
    return x;
}

// The captions' column as wide as its widest caption needs (the window is
// drawn for Arial; where another font stands in for it, a caption may need
// more), and everything right of the column moved over by as much.
void ProsiriStupacNatpisa(QDialog *prozor, std::initializer_list<QLabel *> natpisi)
{
    // The first label stands for the whole column, so the list must not be empty and its labels
    // must share one x and one width.
    const QRect stupac = (*natpisi.begin())->geometry();
    int potrebno = stupac.width();
    for (const QLabel *l : natpisi)
        potrebno = std::max(potrebno, l->sizeHint().width());
    // For a column at x 8 and 63 wide, a caption needing 80 gives 17: widgets at x 78 move to 95
    // and a window 616 wide becomes 633.
    const int pomak = potrebno - stupac.width();
    if (pomak == 0)
        return;
    // Direct children are enough, since anything deeper moves with its parent. Child windows are
    // skipped because their position is not relative to this one.
    for (QWidget *d : prozor->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!d->isWindow() && d->x() > stupac.right())
            d->move(d->x() + pomak, d->y());
    for (QLabel *l : natpisi)
        l->resize(potrebno, l->height());
    prozor->setFixedSize(prozor->width() + pomak, prozor->height());
}

}  // namespace

TVrstaFm::TVrstaFm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), upravljac_(this)
{
    upravljac_.PostaviRoditelja(this);
    setWindowTitle(QStringLiteral("Morvik"));

    STDat = new QLabel(tr("&Datoteka:"), this);
    STDat->setGeometry(8, 10, 63, 22);
    STDat->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    STDat->setFont(Arial(12));
    STDat->setStatusTip(tr("U koju datoteku će biti izlaz Morvik"));

    EDat = new QLineEdit(this);
    EDat->setGeometry(78, 12, 500, 22);
    EDat->setReadOnly(true);
    EDat->setFont(Arial(12));
    STDat->setBuddy(EDat);

    SBDat = new QPushButton(QStringLiteral("..."), this);
    SBDat->setGeometry(584, 10, 25, 25);
    // In a dialog a button is auto-default unless told otherwise; focused, it would take Enter
    // away from Start, the default button.
    SBDat->setAutoDefault(false);
    connect(SBDat, &QPushButton::clicked, this, [this] { SBDatClick(); });

    STIzlaz = new QLabel(tr("&Izlaz:"), this);
    STIzlaz->setGeometry(8, 42, 63, 22);
    STIzlaz->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    STIzlaz->setFont(Arial(12));
    STIzlaz->setStatusTip(tr("Izlaz Genetskog Algoritma"));

    MIzlaz = new QPlainTextEdit(this);
    MIzlaz->setGeometry(78, 42, 500, 161);
    MIzlaz->setReadOnly(true);
    MIzlaz->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MIzlaz->setFont(Arial(11));
    STIzlaz->setBuddy(MIzlaz);

    QStyle *s = style();
    BBStart = new QPushButton(s->standardIcon(QStyle::SP_MediaPlay), tr("S&tart"), this);
    BBStart->setGeometry(78, 220, 75, 25);
    BBStart->setDefault(true);
    connect(BBStart, &QPushButton::clicked, this, [this] { BBStartClick(); });

    BBNext = new QPushButton(s->standardIcon(QStyle::SP_MediaSeekForward), tr("&Next"),
                             this);
    BBNext->setGeometry(153, 220, 75, 25);
    connect(BBNext, &QPushButton::clicked, this, [this] { BBNextClick(); });

    BBStop = new QPushButton(s->standardIcon(QStyle::SP_MediaStop), tr("&Stop"), this);
    BBStop->setGeometry(228, 220, 75, 25);
    connect(BBStop, &QPushButton::clicked, this, [this] { BBStopClick(); });

    BBClose = new QPushButton(s->standardIcon(QStyle::SP_DialogCancelButton),
                              tr("Close"), this);
    BBClose->setGeometry(303, 220, 75, 25);
    connect(BBClose, &QPushButton::clicked, this, [this] { BBCloseClick(); });

    STPoruka = new QLabel(this);
    STPoruka->setGeometry(384, 206, 228, 46);
    STPoruka->setWordWrap(true);
    STPoruka->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    STPoruka->setFont(Arial(11));

    BBPauza = new QPushButton(s->standardIcon(QStyle::SP_MediaPause), tr("&Pauza"), this);
    BBPauza->setStatusTip(tr("Izvođenje čeka na kraju generacije"));
    connect(BBPauza, &QPushButton::clicked, this, [this] { BBPauzaClick(); });
    BBNastavi = new QPushButton(s->standardIcon(QStyle::SP_MediaSkipForward), tr("Nast&avi"),
                                this);
    BBNastavi->setStatusTip(tr("Izvođenje ide dalje od pauze ili od zaustavljanja"));
    connect(BBNastavi, &QPushButton::clicked, this, [this] { BBNastaviClick(); });
    BBSpremiStanje = new QPushButton(tr("Spremi stan&je…"), this);
    BBSpremiStanje->setStatusTip(
        tr("Cijelo stanje pauziranog ili zaustavljenog izvođenja u datoteku"));
    connect(BBSpremiStanje, &QPushButton::clicked, this, [this] { BBSpremiStanjeClick(); });
    BBNastaviIzStanja = new QPushButton(tr("Nastavi i&z stanja…"), this);
    BBNastaviIzStanja->setStatusTip(
        tr("Izvođenje ide dalje od spremljenog stanja, kao da nije ni stalo"));
    connect(BBNastaviIzStanja, &QPushButton::clicked, this, [this] { BBNastaviIzStanjaClick(); });
    for (QPushButton *g : {BBPauza, BBNastavi, BBSpremiStanje, BBNastaviIzStanja})
        g->setAutoDefault(false);
    // Laid out only after the captions are set, because Redom takes the widths from sizeHint.
    Redom({BBPauza, BBNastavi, BBSpremiStanje, BBNastaviIzStanja}, 78, 252);

    STSjeme = new QLabel(tr("Sje&me:"), this);
    STSjeme->setGeometry(8, 287, 63, 22);
    STSjeme->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    STSjeme->setFont(Arial(12));
    STSjeme->setStatusTip(tr(
        "Prazno: sjeme sa sata; broj od 0 do 4294967295: izvođenje se točno ponavlja"));
    ESjeme = new QLineEdit(this);
    ESjeme->setGeometry(78, 287, 100, 22);
    ESjeme->setFont(Arial(12));
    // Limits the field to digits, at most ten; empty stays allowed. It does not hold the upper
    // limit: 9999999999 can be typed, so the text given to Start may still be out of range.
    ESjeme->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), ESjeme));
    ESjeme->setToolTip(STSjeme->statusTip());
    STSjeme->setBuddy(ESjeme);
    STKoristenoSjeme = new QLabel(this);
    STKoristenoSjeme->setGeometry(184, 287, 190, 22);
    STKoristenoSjeme->setFont(Arial(12));
    STKoristenoSjeme->setTextInteractionFlags(Qt::TextSelectableByMouse);

    BBSpremiNajbolju = new QPushButton(tr("Spremi naj&bolju…"), this);
    BBSpremiNajbolju->setAutoDefault(false);
    BBSpremiNajbolju->setStatusTip(tr("Najbolja nađena jedinka u tekstualnu datoteku"));
    connect(BBSpremiNajbolju, &QPushButton::clicked, this, [this] { BBSpremiNajboljuClick(); });
    BBGraf = new QPushButton(tr("&Graf"), this);
    BBGraf->setAutoDefault(false);
    connect(BBGraf, &QPushButton::clicked, this, [this] { BBGrafClick(); });
    {
        // The pair is aligned to the right edge 609, shared with the progress bar (78 + 531). The
        // chart button starts at 534, and a longer caption makes the other button grow to the
        // left.
        const int sirina = std::max(75, BBSpremiNajbolju->sizeHint().width());
        BBGraf->setGeometry(609 - 75, 285, 75, 25);
        BBSpremiNajbolju->setGeometry(BBGraf->x() - sirina, 285, sirina, 25);
    }

    PBNapredak = new QProgressBar(this);
    PBNapredak->setGeometry(78, 320, 531, 20);
    // A range of 0 to 0 would show Qt's busy indicator; 0 to 1 with value 0 is an empty bar.
    PBNapredak->setRange(0, 1);
    PBNapredak->setValue(0);

    STNapredak = new QLabel(this);
    STNapredak->setGeometry(78, 346, 531, 36);
    STNapredak->setWordWrap(true);
    STNapredak->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    STNapredak->setFont(Arial(12));

    setFixedSize(616, 388);
    // Must follow the base size and every widget placed above, since it shifts what exists at this
    // moment; a widget added later would keep its unshifted place.
    ProsiriStupacNatpisa(this, {STDat, STIzlaz, STSjeme});

    TMNapredak = &upravljac_.Sat();
    GrafFm = new TGrafFm(this);
    // Last, because it writes into the widgets created above.
    Prikazi();
}

TVrstaFm::~TVrstaFm()
{
    // The run leaves the engine before the widgets it is shown on go away.
    upravljac_.StopAndWait();
    // Cuts the controller off from the view before the rest goes: upravljac_ is destroyed after
    // this body, and the child widgets later still, with the QDialog base.
    upravljac_.PostaviPrikaz(nullptr);
}

// Rewrites the whole window from the controller's present state, so it can be called at any time
// after construction and needs no word of what changed.
void TVrstaFm::Prikazi()
{
    setWindowTitle(upravljac_.Naslov());
    const TGumbiRuna g = upravljac_.Gumbi();
    BBStart->setEnabled(g.Start);
    BBNext->setEnabled(g.Next);
    BBStop->setEnabled(g.Stop);
    BBClose->setEnabled(g.Close);
    BBPauza->setEnabled(g.Pauza);
    BBNastavi->setEnabled(g.Nastavi);
    BBSpremiStanje->setEnabled(g.SpremiStanjeRuna);
    BBNastaviIzStanja->setEnabled(g.NastaviIzStanja);
    BBSpremiNajbolju->setEnabled(g.SpremiNajbolju);
    // The two text boxes are set only on a change: setting the same text again would drop the
    // user's selection, and in the report box the scroll position too.
    if (EDat->text() != upravljac_.Izlaz())
        EDat->setText(upravljac_.Izlaz());
    if (MIzlaz->toPlainText() != upravljac_.TekstIzvjestaja())
        MIzlaz->setPlainText(upravljac_.TekstIzvjestaja());
    // Starts from the window's palette and sets one of two colours each time, so red never stays
    // behind after an error.
    QPalette pl = palette();
    pl.setColor(QPalette::WindowText, upravljac_.PorukaJeGreska() ? QColor(128, 0, 0) : QColor(0, 96, 0));
    STPoruka->setPalette(pl);
    STPoruka->setText(upravljac_.Poruka());
    STNapredak->setText(upravljac_.TekstNapretka());
    STKoristenoSjeme->setText(upravljac_.TekstSjemena());
    // The range goes first, because QProgressBar ignores a value outside its present range.
    PBNapredak->setRange(0, upravljac_.TrakaMaksimum());
    PBNapredak->setValue(upravljac_.TrakaVrijednost());
}

void TVrstaFm::GrafIznova(const TPodaciRuna *podaci) { GrafFm->Iznova(podaci); }

void TVrstaFm::GrafSnimka(const TSnimkaRuna &snimka) { GrafFm->Osvjezi(snimka); }

void TVrstaFm::BBStartClick() { upravljac_.Start(ESjeme->text()); }

void TVrstaFm::BBGrafClick()
{
    // Before any run the chart shows the loaded parameters' points.
    if (!GrafFm->ImaPodatke()) {
        // A local object: it is gone at the end of this block, so the chart must not keep the
        // pointer. The snapshot follows Iznova, as it is drawn upon the data given there.
        const TPodaciRuna podaci = TUpravljacRuna::PodaciUcitanih();
        GrafFm->Iznova(&podaci);
        if (upravljac_.ImaSnimku())
            GrafFm->Osvjezi(upravljac_.Snimka());
    }
    // The first time beside this window, so that its buttons stay in sight;
    // afterwards where the user left it.
    if (!GrafFm->testAttribute(Qt::WA_Moved))
        SmjestiUz(GrafFm, this);
    PrikaziNaVrhu(GrafFm);
}

void TVrstaFm::BBCloseClick()
{
    // The controller is told first; close() then leads to closeEvent, where CloseQuery can still
    // refuse.
    upravljac_.Close();
    close();
}

// QDialog::reject is not called, so Esc takes the same way as the Close button and does nothing
// while that button is disabled.
void TVrstaFm::reject()
{
    if (BBClose->isEnabled())
        BBCloseClick();
}

bool TVrstaFm::event(QEvent *e)
{
    if (ProslijediSavjet(this, e))
        return true;
    return QDialog::event(e);
}

void TVrstaFm::showEvent(QShowEvent *e)
{
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window; those neither tell the controller nor move the window back to the centre.
    if (!e->spontaneous()) {
        upravljac_.Prikazan();
        CentrirajNaEkranu(this);
    }
    QDialog::showEvent(e);
}

// Minimising this window also gives a spontaneous event and leaves the chart open.
void TVrstaFm::hideEvent(QHideEvent *e)
{
    // The chart belongs to this window's runs.
    if (!e->spontaneous())
        GrafFm->hide();
    QDialog::hideEvent(e);
}

void TVrstaFm::closeEvent(QCloseEvent *e)
{
    // QDialog::closeEvent is left out on purpose of order: it would call reject(), which here
    // presses Close again. A refusal ignores the event, so the window stays and Zatvoren is not
    // called.
    if (!upravljac_.CloseQuery()) {
        e->ignore();
        return;
    }
    upravljac_.Zatvoren();
    e->accept();
}
