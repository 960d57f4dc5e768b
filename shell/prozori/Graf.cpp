/*
 * Shows one run as two charts, fitness by generation and, for a run with a curve, its time series
 * with the best individual's model, and saves them as an image or CSV. Iznova clears the window
 * for a run and fixes the model's points and abscissae; Osvjezi then takes a snapshot, refills the
 * series and rebuilds the model curve when the best value has changed. The TNizovi functions turn
 * the history into points and text without touching the window. Each refill ends by fitting the
 * axes, which a resize or a toggled box also does, and a zoomed fitness chart is left as it is.
 * Saved images lay out the same live charts at another size and then put them back.
 */
#include "shell/prozori/Graf.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QLogValueAxis>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScatterSeries>
#include <QShowEvent>
#include <QSpinBox>
#include <QSvgGenerator>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

#include "run/Brojevi.h"
#include "run/Datoteke.h"
#include "run/Izvodenje.h"
#include "run/ProvjeraFormule.h"
#include "shell/dokument/MorvikDllHeader.h"
#include "shell/dokument/PoljeFormule.h"
#include "shell/dokument/Upiti.h"
#include "shell/prozori/Prozor.h"

namespace {

// Ticks are counted from 0 rather than from the range's end, so that the one
// at 0 reads 0 and not a rounding residue such as 5.55e-17.
QValueAxis *NovaOs(const QString &naslov)
{
    auto *os = new QValueAxis;
    os->setTitleText(naslov);
    // Whole numbers up to ten digits written out, not as 1.03867e+06.
    os->setLabelFormat(QStringLiteral("%.10g"));
    os->setRange(0, 1);
    os->setTickAnchor(0.0);
    // The interval is in place before the axis turns to dynamic ticks, which are laid out by it:
    // with Qt's default of five ticks over 0 to 1 it is 0.25.
    os->setTickInterval(1.0 / (os->tickCount() - 1));
    os->setTickType(QValueAxis::TicksDynamic);
    return os;
}

// Sets the axis to [a, b] with its usual number of ticks. The chart lays its
// ticks out at every change, so the range and the interval change in the
// order that never has it lay out more ticks than the two settings give.
void Raspon(QValueAxis *os, double a, double b, int crtica = 0)
{
    // Written as a negation so that a NaN bound lands here too, along with a flat or reversed
    // range.
    if (!(b > a))
        b = a + 1;
    if (crtica < 2)
        crtica = os->tickCount();
    // Dynamic ticks ignore the tick count when drawn, so the count is turned into a step here: 0
    // to 1000 with five ticks gives 250.
    const double korak = (b - a) / std::max(crtica - 1, 1);
    // Going from 0 to 1 in steps of 0.25 to 0 to 1000, setting the range first would lay out 4001
    // ticks before the step grew to 250. When the step shrinks, the range goes first for the same
    // reason.
    if (korak >= os->tickInterval()) {
        os->setTickInterval(korak);
        os->setRange(a, b);
    } else {
        os->setRange(a, b);
        os->setTickInterval(korak);
    }
}

// The axis grown to round tick values around its range.
void Zaokruzi(QValueAxis *os)
{
    // The rounding is done on a scratch axis outside any chart, so the shown one changes once,
    // through Raspon, and not at each trial setting. A range of 0 to 97 with five ticks comes out
    // as 0 to 100 with six, 20 apart.
    QValueAxis probna;
    probna.setTickCount(os->tickCount());
    probna.setRange(os->min(), os->max());
    probna.applyNiceNumbers();
    // Round numbers may need another count of ticks than the axis had.
    Raspon(os, probna.min(), probna.max(), probna.tickCount());
}

// A range that shows [a, b] with a little room; a flat one gets room of its
// own size.
void PostaviRaspon(QValueAxis *os, double a, double b)
{
    // A span of 100 gets 5 on either side. A flat range has no span to take a share of: at 200 it
    // gets 10 and becomes 190 to 210, while at 3 the floor of 1 makes it 2 to 4.
    double rub = (b - a) * 0.05;
    if (!(rub > 0.0))
        rub = std::max(std::fabs(a) * 0.05, 1.0);
    Raspon(os, a - rub, b + rub);
    Zaokruzi(os);
}

// Ten significant digits, the same precision as the labels NovaOs sets, for the values read out
// under the chart.
QString Broj(double v) { return QString::number(v, 'g', 10); }

// Little room around the plot: in a small window two charts must still keep
// their axis labels and titles whole.
void Zbijeno(QChart *c)
{
    c->setMargins(QMargins(4, 4, 4, 4));
    c->layout()->setContentsMargins(0, 0, 0, 0);
    c->setBackgroundRoundness(0);
}

// The lowest and highest ordinate of the shown series; false when they have
// no points.
bool Opseg(const QList<const QList<QPointF> *> &nizovi, double &lo, double &hi, double &xMax)
{
    // Until the first point is seen the outputs are not written, so a caller that gets false still
    // has the values it set beforehand. The first point sets all three, which lets ranges wholly
    // below zero come out right.
    bool ima = false;
    for (const QList<QPointF> *n : nizovi)
        for (const QPointF &t : *n) {
            lo = ima ? std::min(lo, t.y()) : t.y();
            hi = ima ? std::max(hi, t.y()) : t.y();
            xMax = ima ? std::max(xMax, t.x()) : t.x();
            ima = true;
        }
    return ima;
}

// As many ticks on an upright axis as its labels have room for, one label's
// height apart at least, from two to five: a short chart (the model's, or
// any at a large scale) keeps fewer labels whole rather than many cut short.
void CrticePoVisini(QValueAxis *os, const QChartView *pogled)
{
    const double red = QFontMetricsF(os->labelsFont()).height();
    // The plot's height: the chart's less its title, the other axis's
    // labels and title, and a legend below.
    const double visina = pogled->height() - 6.0 * red;
    // With labels 15 high, a chart of 150 leaves 60 for the plot and gets 60 / 30 + 1 = 3 ticks. A
    // chart too short for its titles gives a negative height here, and the clamp still yields two.
    // The count shows once Raspon is called, since it is Raspon that turns it into an interval.
    os->setTickCount(std::clamp(int(visina / (2.0 * red)) + 1, 2, 5));
}

}  // namespace

// The abscissae at which the model is drawn: the points' own and an even grid of n across their
// range, in rising order without repeats. PostaviOsiModela relies on that order when it takes the
// first and last as the axis's range.
QList<double> ApscisePrikaza(const double *tocke, int brToc, int n)
{
    brToc = std::clamp(brToc, 0, MaxTocaka);
    QList<double> a;
    if (!tocke || brToc == 0)
        return a;
    double lo = tocke[0];
    double hi = tocke[0];
    for (int j = 0; j < brToc; ++j) {
        // The array holds pairs t, y one after another, so the abscissae are at the even places.
        const double t = tocke[2 * j];
        a.append(t);
        lo = std::min(lo, t);
        hi = std::max(hi, t);
    }
    // One point, or several at the same t, would leave the grid no width; a single point at 5 is
    // given a grid from 4 to 6.
    if (!(hi > lo)) {
        lo -= 1.0;
        hi += 1.0;
    }
    if (n >= 2) {
        const double korak = (hi - lo) / (n - 1);
        for (int i = 0; i < n - 1; ++i)
            a.append(lo + korak * i);
        // The end is added as it is, since lo + korak * (n - 1) could miss it by a rounding
        // residue and leave two nearly equal abscissae there.
        a.append(hi);
    }
    std::sort(a.begin(), a.end());
    // The unique call removes neighbours alone, hence the sort before it. Points at 0 and 4 with n
    // = 5 give 0, 4, 0, 1, 2, 3, 4 and end as 0, 1, 2, 3, 4.
    a.erase(std::unique(a.begin(), a.end()), a.end());
    return a;
}

QList<QPointF> KrivuljaModela(const QList<double> &apscise, const double *X)
{
    QList<QPointF> k;
    k.reserve(apscise.size());
    for (double t : apscise) {
        const double y = morvik::VrijednostModela(t, X);
        // An abscissa where the model has no finite value is left out, and the line series then
        // joins the points on either side of it straight across.
        if (std::isfinite(y))
            k.append(QPointF(t, y));
    }
    return k;
}

namespace TNizovi {

// The best value as a staircase: it holds its level until the generation of the next improvement
// and rises there. Improvements 5 at generation 0 and 8 at generation 10, shown up to 25, give
// (0,5), (10,5), (10,8), (25,8). The records must come in order of generation.
QList<QPointF> Najbolja(const morvik::PovijestRuna &p, int doGeneracije)
{
    QList<QPointF> n;
    for (const morvik::TockaNapretka &t : p.Napredci) {
        if (!std::isfinite(t.Vrijednost))
            continue;
        // The old level is carried up to the new record's generation, or the line would climb
        // slantwise through generations in which nothing improved. Two records of the same
        // generation need no such point.
        if (!n.isEmpty() && t.Generacija > n.constLast().x())
            n.append(QPointF(t.Generacija, n.constLast().y()));
        n.append(QPointF(t.Generacija, t.Vrijednost));
    }
    // The last level is drawn on to the current generation, so the line keeps growing while the
    // run goes on without improving.
    if (!n.isEmpty() && doGeneracije > n.constLast().x())
        n.append(QPointF(doGeneracije, n.constLast().y()));
    return n;
}

namespace {
// The samples' mean and worst series differ in the field alone, which the callers hand over as a
// pointer to member. Samples whose value is not finite are dropped.
QList<QPointF> Uzorci(const morvik::PovijestRuna &p, double morvik::Uzorak::*polje)
{
    QList<QPointF> n;
    n.reserve(qsizetype(p.Uzorci.size()));
    for (const morvik::Uzorak &u : p.Uzorci)
        if (std::isfinite(u.*polje))
            n.append(QPointF(u.Generacija, u.*polje));
    return n;
}
}  // namespace

QList<QPointF> Srednja(const morvik::PovijestRuna &p) { return Uzorci(p, &morvik::Uzorak::Srednja); }

QList<QPointF> Najlosija(const morvik::PovijestRuna &p) { return Uzorci(p, &morvik::Uzorak::Najlosija); }

// How far each value lies below the best. With a best of 10, a value of 7 becomes 3 and the 10
// itself is dropped, for a logarithmic axis has no place for zero; values above the best and NaN
// go the same way. The best line thus ends before its final level.
QList<QPointF> Udaljenosti(const QList<QPointF> &niz, double najbolja)
{
    QList<QPointF> d;
    for (const QPointF &t : niz) {
        const double u = najbolja - t.y();
        if (u > 0.0 && std::isfinite(u))
            d.append(QPointF(t.x(), u));
    }
    return d;
}

QString Opis(const morvik::PovijestRuna &p, double generacija)
{
    // The mouse position maps to a fractional generation, and near the left edge possibly to one
    // below 0; both are brought to a whole generation from 0 up.
    const int g = std::max(0, int(std::lround(generacija)));
    QString t = TGrafFm::tr("Generacija %1").arg(g);
    const morvik::TockaNapretka *rekord = nullptr;
    // The last record not later than g is the one that held at g, which again needs the records in
    // order of generation. Before the first record the text has no best value.
    for (const morvik::TockaNapretka &n : p.Napredci)
        if (n.Generacija <= g)
            rekord = &n;
    if (rekord)
        t += TGrafFm::tr(":  najbolja %1").arg(Broj(rekord->Vrijednost));
    const morvik::Uzorak *uzorak = nullptr;
    // Samples need not exist for every generation, so the nearest is described under its own
    // number. On a tie the one met first stays: between samples 10 and 20, generation 15 shows 10.
    for (const morvik::Uzorak &u : p.Uzorci)
        if (!uzorak || std::abs(u.Generacija - g) < std::abs(uzorak->Generacija - g))
            uzorak = &u;
    if (uzorak)
        t += TGrafFm::tr("   (uzorak generacije %1:  srednja %2,  najlošija %3)")
                 .arg(uzorak->Generacija)
                 .arg(Broj(uzorak->Srednja), Broj(uzorak->Najlosija));
    return t;
}

}  // namespace TNizovi

TGrafFm::TGrafFm(QWidget *parent) : QDialog(parent, Qt::Window)
{
    setWindowTitle(tr("Morvik - Graf"));

    auto *chart = new QChart;
    chart->setTitle(tr("Dobrota po generacijama"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    Zbijeno(chart);
    // The axes' numbers as the language writes them (a decimal comma in
    // Croatian); the values below the chart stay exact.
    chart->setLocalizeNumbers(true);
    LSNajbolji = new QLineSeries;
    LSNajbolji->setName(tr("Najbolja"));
    LSSrednja = new QLineSeries;
    LSSrednja->setName(tr("Srednja"));
    LSNajlosija = new QLineSeries;
    LSNajlosija->setName(tr("Najlošija"));
    // Series added later are drawn over earlier ones, so the best line goes in last and stays
    // visible where the three meet.
    for (QLineSeries *s : {LSNajlosija, LSSrednja, LSNajbolji})
        chart->addSeries(s);
    {
        QPen p = LSNajbolji->pen();
        p.setWidthF(2.0);
        LSNajbolji->setPen(p);
    }
    OsGeneracija = NovaOs(tr("Generacija"));
    OsDobrota = NovaOs(tr("Dobrota"));
    // This axis is made here but not put on the chart; PostaviLog exchanges it with OsDobrota when
    // the logarithmic view is chosen.
    OsUdaljenost = new QLogValueAxis;
    OsUdaljenost->setTitleText(tr("Udaljenost"));
    OsUdaljenost->setLabelFormat(QStringLiteral("%g"));
    OsUdaljenost->setBase(10.0);
    chart->addAxis(OsGeneracija, Qt::AlignBottom);
    chart->addAxis(OsDobrota, Qt::AlignLeft);
    for (QLineSeries *s : {LSNajbolji, LSSrednja, LSNajlosija}) {
        s->attachAxis(OsGeneracija);
        s->attachAxis(OsDobrota);
    }
    Raspon(OsGeneracija, 0, 1);
    Raspon(OsDobrota, 0, 1);
    CVNajbolji = new QChartView(chart);
    CVNajbolji->setRenderHint(QPainter::Antialiasing);
    // A rectangle drawn with the mouse zooms in, the right button out.
    CVNajbolji->setRubberBand(QChartView::RectangleRubberBand);
    // Without tracking, moves would arrive while a button is held and not otherwise, and the
    // values under the pointer would not follow it.
    CVNajbolji->setMouseTracking(true);
    CVNajbolji->viewport()->setMouseTracking(true);
    // Mouse moves are delivered to the viewport and the resizes are watched on the view itself, so
    // eventFilter has to be installed on both.
    CVNajbolji->viewport()->installEventFilter(this);
    CVNajbolji->installEventFilter(this);

    auto *model = new QChart;
    model->setTitle(NaslovModela());
    SSTocke = new QScatterSeries;
    SSTocke->setName(tr("Točke"));
    SSTocke->setMarkerSize(8);
    LSModel = new QLineSeries;
    LSModel->setName(tr("Model"));
    // The model's line is added first so that the measured points lie over it.
    model->addSeries(LSModel);
    model->addSeries(SSTocke);
    // Beside the plot, so that the axis labels keep their height.
    model->legend()->setAlignment(Qt::AlignRight);
    Zbijeno(model);
    model->setLocalizeNumbers(true);
    OsT = NovaOs(QStringLiteral("t"));
    OsY = NovaOs(QStringLiteral("y"));
    model->addAxis(OsT, Qt::AlignBottom);
    model->addAxis(OsY, Qt::AlignLeft);
    for (QXYSeries *s : {static_cast<QXYSeries *>(LSModel), static_cast<QXYSeries *>(SSTocke)}) {
        s->attachAxis(OsT);
        s->attachAxis(OsY);
    }
    CVModel = new QChartView(model);
    CVModel->setRenderHint(QPainter::Antialiasing);
    CVModel->hide();
    CVModel->installEventFilter(this);

    // The charts alone, without the controls: what a saved image shows.
    okvir_ = new QWidget(this);
    auto *grafovi = new QVBoxLayout(okvir_);
    grafovi->setContentsMargins(0, 0, 0, 0);
    grafovi->addWidget(CVNajbolji, 3);
    grafovi->addWidget(CVModel, 2);

    CKSrednja = new QCheckBox(tr("&Srednja"), this);
    CKSrednja->setChecked(true);
    CKNajlosija = new QCheckBox(tr("Naj&lošija"), this);
    CKNajlosija->setChecked(true);
    CKLog = new QCheckBox(tr("Udaljenost od najbolje, &logaritamski"), this);
    BBPonistiZum = new QPushButton(tr("&Poništi zum"), this);
    // In a dialog push buttons become auto-default, and Enter in one of the size fields could
    // press one; the three buttons here opt out.
    BBPonistiZum->setAutoDefault(false);
    BBPonistiZum->setToolTip(tr(
        "Pravokutnik povučen mišem povećava dio grafa, desna tipka ga smanjuje."));
    // Hiding a series also takes it out of the range, so the axes are fitted again to what is
    // left. The boxes were ticked before these connections, so building the window does not set
    // off a fit.
    connect(CKSrednja, &QCheckBox::toggled, this, [this](bool d) {
        LSSrednja->setVisible(d);
        PostaviOsi();
    });
    connect(CKNajlosija, &QCheckBox::toggled, this, [this](bool d) {
        LSNajlosija->setVisible(d);
        PostaviOsi();
    });
    connect(CKLog, &QCheckBox::toggled, this, &TGrafFm::PostaviLog);
    connect(BBPonistiZum, &QPushButton::clicked, this, [this] {
        // The zoom must go first, since PostaviOsi does nothing to a zoomed chart.
        CVNajbolji->chart()->zoomReset();
        PostaviOsi();
    });

    STVrijednost = new QLabel(this);
    STVrijednost->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Two lines' room, so that the values show whole in a narrow window.
    STVrijednost->setWordWrap(true);
    STVrijednost->setMinimumHeight(2 * STVrijednost->fontMetrics().lineSpacing());
    STVrijednost->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *natpisVelicine = new QLabel(tr("Veličina slike:"), this);
    SESirina = new QSpinBox(this);
    SEVisina = new QSpinBox(this);
    for (QSpinBox *s : {SESirina, SEVisina}) {
        s->setRange(200, 8000);
        s->setSuffix(tr(" px"));
    }
    SESirina->setValue(1600);
    SEVisina->setValue(1200);
    natpisVelicine->setBuddy(SESirina);
    BBSpremi = new QPushButton(tr("Spremi sliku"), this);
    BBSpremi->setAutoDefault(false);
    connect(BBSpremi, &QPushButton::clicked, this, [this] { SpremiSliku(); });
    BBCsv = new QPushButton(tr("Izvoz CSV"), this);
    BBCsv->setAutoDefault(false);
    connect(BBCsv, &QPushButton::clicked, this, [this] { IzveziCsv(); });

    auto *izbor = new QHBoxLayout;
    izbor->addWidget(CKSrednja);
    izbor->addWidget(CKNajlosija);
    izbor->addWidget(CKLog);
    izbor->addStretch();
    izbor->addWidget(BBPonistiZum);

    auto *gumbi = new QHBoxLayout;
    gumbi->addWidget(natpisVelicine);
    gumbi->addWidget(SESirina);
    gumbi->addWidget(new QLabel(QString::fromUtf8("×"), this));
    gumbi->addWidget(SEVisina);
    gumbi->addStretch();
    gumbi->addWidget(BBSpremi);
    gumbi->addWidget(BBCsv);

    auto *sve = new QVBoxLayout(this);
    sve->addWidget(okvir_, 1);
    sve->addLayout(izbor);
    sve->addWidget(STVrijednost);
    sve->addLayout(gumbi);

    resize(820, 640);
    // Below this the axes' titles and labels no longer fit and are cut short.
    setMinimumSize(std::max(620, sve->minimumSize().width()), 500);
    // Last, because it touches the series, axes, label and buttons made above; with no run it
    // leaves both charts empty and the model's hidden.
    Iznova(nullptr);
}

// Starts the window over for another run, or for none when the pointer is null. It must come
// before that run's Osvjezi, which finds here whether there is a curve and the abscissae it is
// drawn at.
void TGrafFm::Iznova(const TPodaciRuna *podaci)
{
    imaPodatke_ = podaci != nullptr;
    snimka_ = {};
    povijest_ = {};
    imaPovijest_ = false;
    doGeneracije_ = 0;
    // A zoom left from the run before would keep PostaviOsi below from setting the axes.
    CVNajbolji->chart()->zoomReset();
    for (QLineSeries *s : {LSNajbolji, LSSrednja, LSNajlosija})
        s->clear();
    STVrijednost->clear();
    BBCsv->setEnabled(false);

    imaZadnju_ = false;
    x_.fill(0.0);
    LSModel->clear();
    tockeModela_.clear();
    tockeNiza_.clear();
    apscise_.clear();
    krivulja_ = podaci && podaci->Krivulja;
    CVModel->chart()->setTitle(NaslovModela());
    imena_ = podaci ? podaci->Imena : QStringList();
    if (krivulja_) {
        // Two numbers make a point, so seven would give three and leave the last out. The count is
        // held to MaxTocaka here as in ApscisePrikaza, so the points shown and the curve's
        // abscissae come from the same ones.
        const int brToc = std::clamp<int>(int(podaci->Tocke.size() / 2), 0, MaxTocaka);
        const double *tocke = podaci->Tocke.data();
        for (int j = 0; j < brToc; ++j)
            tockeNiza_.append(QPointF(tocke[2 * j], tocke[2 * j + 1]));
        apscise_ = ApscisePrikaza(tocke, brToc);
    }
    SSTocke->replace(tockeNiza_);
    PostaviOsi();
    PostaviOsiModela();
    CVModel->setVisible(krivulja_);
}

void TGrafFm::Osvjezi(const TSnimkaRuna &snimka)
{
    // The caller may hand over the window's own snapshot to have it shown again, and then there is
    // nothing to copy.
    if (&snimka != &snimka_)
        snimka_ = snimka;
    povijest_ = snimka_.Povijest;
    imaPovijest_ = !povijest_.Napredci.empty() || !povijest_.Uzorci.empty();
    doGeneracije_ = snimka_.Napredak.Generacija;
    BBCsv->setEnabled(imaPovijest_);
    PrikaziPovijest();
    const double najbolja = snimka_.Napredak.Najbolja;
    // The curve is evaluated again when the best value differs from the one it was last built for,
    // not at every snapshot. The flag covers the first snapshot, when there is no earlier value to
    // compare with, and later tells IzveziCsv that there is a model to write.
    if (krivulja_ && imaPovijest_ && (!imaZadnju_ || najbolja != zadnjaKrivulja_)) {
        zadnjaKrivulja_ = najbolja;
        imaZadnju_ = true;
        IzgradiKrivulju();
    }
}

void TGrafFm::PrikaziPovijest()
{
    const QList<QPointF> najbolja = TNizovi::Najbolja(povijest_, doGeneracije_);
    const QList<QPointF> srednja = TNizovi::Srednja(povijest_);
    const QList<QPointF> najlosija = TNizovi::Najlosija(povijest_);
    if (CKLog->isChecked()) {
        // Distances are measured from the newest best, so the whole picture is computed anew at
        // each refill: a sample of 9 is at 3 while the best is 12 and at 6 once it reaches 15.
        const double vrh = najbolja.isEmpty() ? 0.0 : najbolja.constLast().y();
        LSNajbolji->replace(TNizovi::Udaljenosti(najbolja, vrh));
        LSSrednja->replace(TNizovi::Udaljenosti(srednja, vrh));
        LSNajlosija->replace(TNizovi::Udaljenosti(najlosija, vrh));
    } else {
        LSNajbolji->replace(najbolja);
        LSSrednja->replace(srednja);
        LSNajlosija->replace(najlosija);
    }
    PostaviOsi();
}

// Exchanges the upright axis between fitness and distance. The check box has already changed when
// this runs, so PrikaziPovijest and PostaviOsi, which read the box, agree with the argument.
void TGrafFm::PostaviLog(bool log)
{
    QChart *c = CVNajbolji->chart();
    c->zoomReset();
    QAbstractAxis *staro = log ? static_cast<QAbstractAxis *>(OsDobrota) : OsUdaljenost;
    QAbstractAxis *novo = log ? static_cast<QAbstractAxis *>(OsUdaljenost) : OsDobrota;
    for (QLineSeries *s : {LSNajbolji, LSSrednja, LSNajlosija})
        s->detachAxis(staro);
    // Removing an axis from a chart does not delete it, which is what lets the same two be
    // exchanged back and forth.
    c->removeAxis(staro);
    c->addAxis(novo, Qt::AlignLeft);
    // The series take their new values before the axis is attached, so that
    // a logarithmic axis never sees a value it cannot show.
    PrikaziPovijest();
    for (QLineSeries *s : {LSNajbolji, LSSrednja, LSNajlosija})
        s->attachAxis(novo);
    // PrikaziPovijest has fitted the axes once already, but while the series had no upright axis;
    // this fits them with the new one attached.
    PostaviOsi();
}

void TGrafFm::PostaviOsi()
{
    // A zoomed chart keeps the part the user chose.
    if (CVNajbolji->chart()->isZoomed())
        return;
    QList<const QList<QPointF> *> vidljivi;
    // The lists are held in locals because vidljivi keeps pointers to them until Opseg has read
    // them.
    const QList<QPointF> najbolja = LSNajbolji->points();
    const QList<QPointF> srednja = LSSrednja->points();
    const QList<QPointF> najlosija = LSNajlosija->points();
    vidljivi << &najbolja;
    if (CKSrednja->isChecked())
        vidljivi << &srednja;
    if (CKNajlosija->isChecked())
        vidljivi << &najlosija;
    double lo = 0.0, hi = 0.0, xMax = 0.0;
    const bool ima = Opseg(vidljivi, lo, hi, xMax);
    CrticePoVisini(OsDobrota, CVNajbolji);
    // The axis reaches the current generation even when the points end earlier, as they can in the
    // distance view. At generation 0 the range is flat and Raspon makes it 0 to 1.
    Raspon(OsGeneracija, 0, std::max(xMax, double(doGeneracije_)));
    Zaokruzi(OsGeneracija);
    if (CKLog->isChecked()) {
        if (!ima) {
            OsUdaljenost->setRange(0.1, 10);
            return;
        }
        // Whole decades around the distances, a tick every few of them when
        // they are many, so that the labels never crowd one another out.
        const double dolje = std::floor(std::log10(lo));
        // At least one decade is kept, so that distances all equal to 10 still get 10 to 100. The
        // logarithms are defined because Udaljenosti lets positive values alone through.
        const double gore = std::max(std::ceil(std::log10(hi)), dolje + 1.0);
        // Distances from 0.03 to 450 span the decades -2 to 3 and get a tick at each. From 2e-9 to
        // 400 they span -9 to 3, twelve decades, so the step is 3 and the ticks stand at 1e-9,
        // 1e-6, 1e-3, 1 and 1000.
        const double korak = std::max(1.0, std::ceil((gore - dolje) / 5.0));
        const double a = korak * std::floor(dolje / korak);
        const double b = std::max(korak * std::ceil(gore / korak), a + korak);
        // The axis puts its ticks at powers of its base, so a step of several decades is made by
        // raising the base, and both ends are multiples of the step so that they fall on ticks.
        OsUdaljenost->setBase(std::pow(10.0, korak));
        OsUdaljenost->setRange(std::pow(10.0, a), std::pow(10.0, b));
        return;
    }
    if (ima)
        PostaviRaspon(OsDobrota, lo, hi);
    else
        Raspon(OsDobrota, 0, 1);
}

void TGrafFm::IzgradiKrivulju()
{
    const std::vector<double> &x = snimka_.Najbolji;
    if (x.empty())
        return;
    // Places beyond the individual's own variables stay 0, with nothing left over from a longer
    // one before. CsvModela later computes from this same array.
    x_.fill(0.0);
    std::copy(x.begin(), x.end(), x_.begin());
    tockeModela_ = KrivuljaModela(apscise_, x_.data());
    LSModel->replace(tockeModela_);
    PostaviOsiModela();
    // The values the curve is drawn for, each under its name.
    QStringList vrijednosti;
    QLocale jezik;
    // The values are joined by commas, so a grouped 1,234.5 would read as two of them.
    jezik.setNumberOptions(QLocale::OmitGroupSeparator);
    for (std::size_t k = 0; k < x.size(); ++k)
        vrijednosti << OznakaVarijable(imena_, int(k) + 1) + QStringLiteral(" = ") + jezik.toString(x[k], 'g', 6);
    CVModel->chart()->setTitle(NaslovModela(vrijednosti.join(QStringLiteral(", "))));
}

QString TGrafFm::NaslovModela(const QString &vrijednosti)
{
    return vrijednosti.isEmpty() ? tr("Vremenski niz i model najbolje jedinke")
                                 : tr("Model najbolje jedinke: %1").arg(vrijednosti);
}

// Fits the model chart's axes, upright to the points and the curve together so that neither is cut
// off. There is no zoom to respect here, as the rubber band is set on the fitness chart alone.
void TGrafFm::PostaviOsiModela()
{
    CrticePoVisini(OsY, CVModel);
    if (apscise_.isEmpty()) {
        Raspon(OsT, 0, 1);
        Raspon(OsY, 0, 1);
        return;
    }
    Raspon(OsT, apscise_.constFirst(), apscise_.constLast());
    Zaokruzi(OsT);
    double lo = 0.0, hi = 0.0, x = 0.0;
    if (Opseg({&tockeNiza_, &tockeModela_}, lo, hi, x))
        PostaviRaspon(OsY, lo, hi);
    else
        Raspon(OsY, 0, 1);
}

bool TGrafFm::event(QEvent *e)
{
    // A spontaneous show comes from the window system, as when a minimized window returns, and
    // must not move a window the user has already placed.
    if (e->type() == QEvent::Show && !static_cast<QShowEvent *>(e)->spontaneous())
        cekaOkvir_ = true;
    // The frame's size is not known at the moment of showing; once the outer and inner geometry
    // differ, it is. The flag drops before NaZaslonu, so a move or resize raised during that call
    // does not enter here again.
    if ((e->type() == QEvent::Move || e->type() == QEvent::Resize) && cekaOkvir_ && isVisible() &&
        frameGeometry() != geometry()) {
        cekaOkvir_ = false;
        NaZaslonu(this);
    }
    return QDialog::event(e);
}

bool TGrafFm::eventFilter(QObject *o, QEvent *e)
{
    if (o == CVNajbolji->viewport() && e->type() == QEvent::MouseMove)
        PrikaziVrijednost(static_cast<QMouseEvent *>(e)->position().toPoint());
    // The labels' room changes with a chart's height.
    if (e->type() == QEvent::Resize && o == CVNajbolji) {
        // A short chart keeps its height for the plot and the axes, its
        // legend beside it as the model's.
        const qreal red = QFontMetricsF(CVNajbolji->chart()->legend()->font()).height();
        CVNajbolji->chart()->legend()->setAlignment(CVNajbolji->height() < 16 * red ? Qt::AlignRight
                                                                                   : Qt::AlignBottom);
        // Done after the legend has its place. The tick count depends on the view's height and has
        // to be taken anew.
        PostaviOsi();
    }
    if (e->type() == QEvent::Resize && o == CVModel)
        PostaviOsiModela();
    // Nothing is consumed here, so the rubber band and the charts still get their own events.
    return QDialog::eventFilter(o, e);
}

void TGrafFm::PrikaziVrijednost(const QPoint &uPogledu)
{
    QChart *c = CVNajbolji->chart();
    // The position passes from the viewport to the scene and then to the chart, whose plot area is
    // given in its own coordinates.
    const QPointF uGrafu = c->mapFromScene(CVNajbolji->mapToScene(uPogledu));
    if (!imaPovijest_ || !c->plotArea().contains(uGrafu)) {
        STVrijednost->clear();
        QToolTip::hideText();
        return;
    }
    // The text is made from the history and not from the drawn series, so in the distance view it
    // still gives the fitness values themselves.
    const QString tekst = TNizovi::Opis(povijest_, c->mapToValue(uGrafu, LSNajbolji).x());
    STVrijednost->setText(tekst);
    QToolTip::showText(CVNajbolji->viewport()->mapToGlobal(uPogledu), tekst, CVNajbolji->viewport());
}

namespace {

// Draws each shown chart laid out afresh in its share of the height of an
// area of the given size, the first at the top.
void NacrtajGrafove(QPainter &p, QSize velicina, const QList<QChartView *> &pogledi)
{
    int ukupno = 0;
    for (QChartView *v : pogledi)
        ukupno += std::max(v->height(), 1);
    int y = 0;
    for (qsizetype i = 0; i < pogledi.size(); ++i) {
        QChartView *v = pogledi.at(i);
        // The heights are shared as on the screen: views of 300 and 200 in an area of 1001 get 600
        // and 401. The last takes whatever is left, so the integer division leaves no empty strip
        // at the bottom. A view of no height counts as 1, which keeps the total above zero.
        const int h = i + 1 == pogledi.size() ? velicina.height() - y
                                              : velicina.height() * std::max(v->height(), 1) / ukupno;
        QChart *c = v->chart();
        const QRectF prije = c->geometry();
        // The live chart itself is resized for the drawing, so its text keeps its proportions
        // instead of being stretched with the picture. The ranges, a zoom included, stay as in the
        // window.
        c->setGeometry(QRectF(prije.topLeft(), QSizeF(velicina.width(), h)));
        // A layout is otherwise recomputed later, from the event loop, and the chart would be
        // rendered still arranged for its old size.
        if (c->layout())
            c->layout()->activate();
        v->scene()->render(&p, QRectF(0, y, velicina.width(), h), c->geometry(), Qt::IgnoreAspectRatio);
        // The window's chart goes back to its place at once, before the event loop can paint it at
        // the borrowed size.
        c->setGeometry(prije);
        if (c->layout())
            c->layout()->activate();
        y += h;
    }
}

}  // namespace

void TGrafFm::Nacrtaj(QPainter &p, const QRectF &kamo)
{
    QList<QChartView *> pogledi{CVNajbolji};
    if (krivulja_)
        pogledi << CVModel;
    // The shift to the target's corner is undone afterwards, so the caller's painter comes back as
    // it was given.
    p.save();
    p.translate(kamo.topLeft());
    NacrtajGrafove(p, kamo.size().toSize(), pogledi);
    p.restore();
}

QImage TGrafFm::Slika(QSize velicina, int finoca)
{
    // The drawing is laid out in velicina while the pixels are finoca times as many each way: 1600
    // by 1200 at 2 gives 3200 by 2400 with the same arrangement, drawn finer.
    QImage slika(velicina * finoca, QImage::Format_ARGB32);
    slika.fill(Qt::white);
    QPainter p(&slika);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(finoca, finoca);
    Nacrtaj(p, QRectF(QPointF(0, 0), velicina));
    p.end();
    // Set after the painting, because a painter opened on an image with this ratio would scale by
    // it too, on top of the scale above.
    slika.setDevicePixelRatio(finoca);
    return slika;
}

bool TGrafFm::ZapisiSvg(const QString &ime, QSize velicina)
{
    QBuffer buf;
    QSvgGenerator svg;
    svg.setOutputDevice(&buf);
    svg.setSize(velicina);
    svg.setViewBox(QRect(QPoint(0, 0), velicina));
    svg.setTitle(windowTitle());
    {
        // The generator completes its document when the painter ends, so the painter has a block
        // of its own and the buffer is read after it.
        QPainter p(&svg);
        p.fillRect(QRect(QPoint(0, 0), velicina), Qt::white);
        Nacrtaj(p, QRectF(QPointF(0, 0), velicina));
    }
    return morvik::ZapisiAtomski(QFile::encodeName(ime).toStdString(), buf.data().toStdString()).empty();
}

bool TGrafFm::SpremiSliku()
{
    TDatotecniDijalog d;
    d.naslov = tr("Spremi sliku");
    d.filter = tr("PNG slika (*.png);;SVG crtež (*.svg)");
    d.odabraniFilter = tr("PNG slika (*.png)");
    d.zadanaEkstenzija = QStringLiteral("png");
    d.pitajZaPrepisivanje = true;
    // A cancelled dialog returns false without a message; a failed write returns false after a
    // warning.
    const std::optional<QString> ime = Upiti().Spremi(this, d);
    if (!ime)
        return false;
    const QSize velicina(SESirina->value(), SEVisina->value());
    bool zapisano = false;
    // The name's ending decides the format, not the filter chosen in the dialog; a name with any
    // ending but .svg is written as PNG.
    if (ime->endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        zapisano = ZapisiSvg(*ime, velicina);
    } else {
        QBuffer buf;
        // The picture is encoded in memory first, and the chain stops at the first failure, so a
        // picture that cannot be encoded never reaches the file.
        zapisano = buf.open(QIODevice::WriteOnly) && Slika(velicina).save(&buf, "PNG") &&
                   morvik::ZapisiAtomski(QFile::encodeName(*ime).toStdString(), buf.data().toStdString())
                       .empty();
    }
    if (zapisano)
        return true;
    Upiti().Poruka(this, TPoruka::Warning, tr("Spremi sliku"),
                   tr("Slika nije spremljena:\n%1").arg(*ime), TPoruka::Ok);
    return false;
}

bool TGrafFm::IzveziCsv()
{
    if (!imaPovijest_)
        return false;
    TDatotecniDijalog d;
    d.naslov = tr("Izvoz CSV");
    d.filter = tr("CSV (*.csv);;Sve Datoteke (*)");
    d.odabraniFilter = tr("CSV (*.csv)");
    d.zadanaEkstenzija = QStringLiteral("csv");
    d.pitajZaPrepisivanje = true;
    const std::optional<QString> ime = Upiti().Spremi(this, d);
    if (!ime)
        return false;
    // The writer returns the reason for a failure, empty when it succeeded. The model goes to a
    // second file after the history has been written; if that second write fails, the result is
    // false though the history's file is already there.
    std::string razlog =
        morvik::ZapisiAtomski(QFile::encodeName(*ime).toStdString(), morvik::CsvPovijesti(povijest_));
    if (razlog.empty() && krivulja_ && imaZadnju_) {
        const QString model = ImeCsvModela(*ime);
        razlog = morvik::ZapisiAtomski(QFile::encodeName(model).toStdString(), CsvModela().toStdString());
        if (!razlog.empty()) {
            Upiti().Poruka(this, TPoruka::Warning, tr("Izvoz CSV"),
                           tr("Model nije zapisan (%1):\n%2")
                               .arg(model, QString::fromLocal8Bit(razlog.c_str())),
                           TPoruka::Ok);
            return false;
        }
    }
    if (razlog.empty())
        return true;
    Upiti().Poruka(this, TPoruka::Warning, tr("Izvoz CSV"),
                   tr("Povijest nije zapisana (%1):\n%2")
                       .arg(*ime, QString::fromLocal8Bit(razlog.c_str())),
                   TPoruka::Ok);
    return false;
}

QString TGrafFm::ImeCsvModela(const QString &ime)
{
    const QFileInfo fi(ime);
    const QString ext = fi.suffix();
    // One more than the suffix, for its dot: run.a.csv becomes run.a-model.csv, and a name without
    // a suffix simply gains -model.
    const QString osnova = ext.isEmpty() ? fi.fileName() : fi.fileName().chopped(ext.size() + 1);
    return fi.dir().filePath(osnova + QStringLiteral("-model") + (ext.isEmpty() ? QString() : QLatin1Char('.') + ext));
}

// One row for each measured point, with the model computed at that point's own t and not read off
// the drawn curve. The residual is y less the model, so 5 against 4.5 gives 0.5. Unlike in
// KrivuljaModela, a point where the model is not finite keeps its row.
QByteArray TGrafFm::CsvModela() const
{
    const auto broj = [](double v) { return QByteArray::fromStdString(morvik::TocanRealni(v)); };
    QByteArray csv = "t,y,model,residual\n";
    for (const QPointF &t : tockeNiza_) {
        const double model = morvik::VrijednostModela(t.x(), x_.data());
        csv += broj(t.x()) + ',' + broj(t.y()) + ',' + broj(model) + ',' + broj(t.y() - model) + '\n';
    }
    return csv;
}
