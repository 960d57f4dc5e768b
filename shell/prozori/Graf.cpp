/*
 * Plots a run in two charts: best fitness against generation and, for certain functions, the data
 * points with the curve of the best individual's model. NoviRun has to come first, since it reads
 * the points and fixes the abscissas that later curves are computed on. Each sample then goes
 * through Dodaj, where TNizNajboljih decides whether the series is extended, restarted or left
 * alone, and a changed fitness rebuilds the curve. Kraj adds the last sample and refreshes the
 * curve once more, while Odbijen empties both lines but keeps the points.
 */
#include "Graf.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

#include "MorvikDllHeader.h"
#include "Upiti.h"

namespace {

// Ticks are counted from 0 rather than from the range's end, so that the one
// at 0 reads 0 and not a rounding residue such as 5.55e-17.
QValueAxis *NovaOs(const QString &naslov)
{
    auto *os = new QValueAxis;
    os->setTitleText(naslov);
    os->setLabelFormat(QStringLiteral("%g"));
    os->setRange(0, 1);
    os->setTickAnchor(0.0);
    os->setTickInterval(1.0 / (os->tickCount() - 1));
    os->setTickType(QValueAxis::TicksDynamic);
    return os;
}

// Sets the axis to [a, b] with its usual number of ticks. The chart lays its
// ticks out at every change, so the range and the interval change in the
// order that never has it lay out more ticks than the two settings give.
void Raspon(QValueAxis *os, double a, double b)
{
    // Written as a negation so that an empty, reversed or NaN range also ends up here.
    if (!(b > a))
        b = a + 1;
    // With 5 ticks, going from [0, 1] to [0, 1000] changes the step from 0.25 to 250. Setting that
    // range first would lay out about 4000 ticks at the old step.
    const double korak = (b - a) / std::max(os->tickCount() - 1, 1);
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
    // The rounding is done on a scratch axis, so the shown one changes only once, through Raspon.
    // Only the rounded bounds are taken over; the step still follows from the shown axis's own
    // tick count.
    QValueAxis probna;
    probna.setTickCount(os->tickCount());
    probna.setRange(os->min(), os->max());
    probna.applyNiceNumbers();
    Raspon(os, probna.min(), probna.max());
}

// A range that shows [a, b] with a little room; a flat one gets room of its
// own size.
void PostaviRaspon(QValueAxis *os, double a, double b)
{
    // [10, 30] gets a margin of 1 and becomes [9, 31] before rounding. A flat 200 becomes [190,
    // 210], and a flat 3 becomes [2, 4] because the margin is then at least 1.
    double rub = (b - a) * 0.05;
    if (!(rub > 0.0))
        rub = std::max(std::fabs(a) * 0.05, 1.0);
    Raspon(os, a - rub, b + rub);
    Zaokruzi(os);
}

}  // namespace

// Keeps generation and best fitness from falling along the series, which PrikazniNiz relies on.
// After (10, 0.5), the sample (12, 0.7) is appended, a repeated (10, 0.5) changes nothing, and (3,
// 0.2) discards the series and starts it again from itself. Non-finite fitness is ignored.
TNizNajboljih::Ishod TNizNajboljih::Dodaj(int gen, double najbolja)
{
    if (!std::isfinite(najbolja))
        return Isti;
    const QPointF t(gen, najbolja);
    if (tocke_.isEmpty()) {
        tocke_.append(t);
        return Dodan;
    }
    // A reference into the list, so it must not be read after the clear below.
    const QPointF &z = tocke_.constLast();
    if (gen == z.x() && najbolja == z.y())
        return Isti;
    if (gen < z.x() || najbolja < z.y()) {
        tocke_.clear();
        tocke_.append(t);
        return Iznova;
    }
    tocke_.append(t);
    return Dodan;
}

// A tenth of the elapsed time, within limits: 20 at the start, 100 after 1000 ms, and 250 from
// 2500 ms on.
int RazmakUzorka(qint64 msOdStarta)
{
    return int(std::clamp<qint64>(msOdStarta / 10, 20, 250));
}

bool JeFunkcijaKrivulje(int rbrFje)
{
    switch (rbrFje) {
    case 20:
    case 21:
    case 22:
    case 25:
    case 30: return true;
    default: return false;
    }
}

// Merges the points' own t values with n evenly spaced ones, so the curve is also evaluated
// exactly at each point. For t = 0, 3, 10 and n = 5 the result is 0, 2.5, 3, 5, 7.5, 10. The input
// holds t and y in alternation, hence the stride of 2.
QList<double> ApscisePrikaza(const double *tocke, int brToc, int n)
{
    brToc = std::clamp(brToc, 0, MaxTocaka);
    QList<double> a;
    if (!tocke || brToc == 0)
        return a;
    double lo = tocke[0];
    double hi = tocke[0];
    for (int j = 0; j < brToc; ++j) {
        const double t = tocke[2 * j];
        a.append(t);
        lo = std::min(lo, t);
        hi = std::max(hi, t);
    }
    // When all points share one t, the range is widened by 1 on both sides to give the curve some
    // width.
    if (!(hi > lo)) {
        lo -= 1.0;
        hi += 1.0;
    }
    if (n >= 2) {
        const double korak = (hi - lo) / (n - 1);
        for (int i = 0; i < n - 1; ++i)
            a.append(lo + korak * i);
        // The end is added as hi itself, because a computed one could differ by rounding and
        // survive as a near duplicate.
        a.append(hi);
    }
    std::sort(a.begin(), a.end());
    a.erase(std::unique(a.begin(), a.end()), a.end());
    return a;
}

// Abscissas where the model is not finite are left out, so the line joins the neighbours on either
// side.
QList<QPointF> KrivuljaModela(const QList<double> &apscise, const double *X)
{
    QList<QPointF> k;
    k.reserve(apscise.size());
    for (double t : apscise) {
        const double y = ModelVrijednost(t, X);
        if (std::isfinite(y))
            k.append(QPointF(t, y));
    }
    return k;
}

TGrafFm::TGrafFm(QWidget *parent) : QDialog(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Morvik - Graf"));
    resize(760, 620);
    // Below this the axes' labels no longer fit and are cut short.
    setMinimumSize(560, 460);

    // Created without parents: the chart takes over its series and axes, the view its chart, and
    // the layout hands the views to okvir_.
    auto *chart = new QChart;
    chart->setTitle(QStringLiteral("Najbolja dobrota po generacijama"));
    chart->legend()->hide();
    LSNajbolji = new QLineSeries;
    LSNajbolji->setName(QStringLiteral("Najbolja dobrota"));
    chart->addSeries(LSNajbolji);
    OsGeneracija = NovaOs(QStringLiteral("Generacija"));
    OsDobrota = NovaOs(QStringLiteral("Najbolja dobrota"));
    // An axis must belong to the chart before a series can be attached to it.
    chart->addAxis(OsGeneracija, Qt::AlignBottom);
    chart->addAxis(OsDobrota, Qt::AlignLeft);
    LSNajbolji->attachAxis(OsGeneracija);
    LSNajbolji->attachAxis(OsDobrota);
    Raspon(OsGeneracija, 0, 1);
    Raspon(OsDobrota, 0, 1);
    CVNajbolji = new QChartView(chart);
    CVNajbolji->setRenderHint(QPainter::Antialiasing);

    auto *model = new QChart;
    model->setTitle(QStringLiteral("Vremenski niz i model najbolje jedinke"));
    SSTocke = new QScatterSeries;
    SSTocke->setName(QStringLiteral("Točke"));
    SSTocke->setMarkerSize(8);
    LSModel = new QLineSeries;
    LSModel->setName(QStringLiteral("Model"));
    model->addSeries(LSModel);
    model->addSeries(SSTocke);
    // Beside the plot, so that the axis labels keep their height.
    model->legend()->setAlignment(Qt::AlignRight);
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

    // The charts alone, without the button row: what the saved image shows.
    okvir_ = new QWidget(this);
    auto *grafovi = new QVBoxLayout(okvir_);
    grafovi->setContentsMargins(0, 0, 0, 0);
    grafovi->addWidget(CVNajbolji);
    grafovi->addWidget(CVModel);

    BBSpremi = new QPushButton(QStringLiteral("Spremi sliku"), this);
    // Otherwise Enter in the dialog could press this button.
    BBSpremi->setAutoDefault(false);
    connect(BBSpremi, &QPushButton::clicked, this, [this] { SpremiSliku(); });

    auto *gumbi = new QHBoxLayout;
    gumbi->addStretch();
    gumbi->addWidget(BBSpremi);

    auto *sve = new QVBoxLayout(this);
    sve->addWidget(okvir_, 1);
    sve->addLayout(gumbi);
}

// Resets everything kept from the previous run. The axes are set last, once the new points are in
// and the old curve is gone, so they fit the points alone.
void TGrafFm::NoviRun()
{
    niz_.Obrisi();
    LSNajbolji->clear();
    Raspon(OsGeneracija, 0, 1);
    Raspon(OsDobrota, 0, 1);

    imaZadnju_ = false;
    x_.fill(0.0);
    LSModel->clear();
    tockeModela_.clear();
    tockeNiza_.clear();
    apscise_.clear();
    krivulja_ = JeFunkcijaKrivulje(VratiRbrFje());
    if (krivulja_) {
        const int brToc = std::clamp<int>(VratiBrToc(), 0, MaxTocaka);
        const double *tocke = VratiTocke();
        for (int j = 0; j < brToc; ++j)
            tockeNiza_.append(QPointF(tocke[2 * j], tocke[2 * j + 1]));
        apscise_ = ApscisePrikaza(tocke, brToc);
    }
    SSTocke->replace(tockeNiza_);
    PostaviOsiModela();
    CVModel->setVisible(krivulja_);
}

void TGrafFm::Dodaj(int gen, double najbolja)
{
    switch (niz_.Dodaj(gen, najbolja)) {
    case TNizNajboljih::Isti:
        return;
    case TNizNajboljih::Dodan:
        LSNajbolji->append(niz_.Tocke().constLast());
        break;
    case TNizNajboljih::Iznova:
        LSNajbolji->replace(niz_.Tocke());
        break;
    }
    // Markers show the few samples of a short run; on a long one they would
    // hide the line.
    LSNajbolji->setPointsVisible(niz_.Tocke().size() <= 60);
    PrikaziNiz();
    // The curve costs one model evaluation per abscissa, so it is rebuilt only when the fitness
    // differs from that of the last attempt.
    if (krivulja_ && (!imaZadnju_ || najbolja != zadnjaKrivulja_))
        IzgradiKrivulju(najbolja);
}

// Builds the curve even if the fitness has not changed, a case Dodaj skips.
void TGrafFm::Kraj(int gen, double najbolja)
{
    Dodaj(gen, najbolja);
    if (krivulja_)
        IzgradiKrivulju(najbolja);
}

void TGrafFm::Odbijen()
{
    niz_.Obrisi();
    LSNajbolji->clear();
    // Lets the next sample build the curve even if its fitness equals the last one.
    imaZadnju_ = false;
    LSModel->clear();
    tockeModela_.clear();
    PostaviOsiModela();
}

// Needs at least one point; Dodaj calls it only after one was added.
void TGrafFm::PrikaziNiz()
{
    // Neither coordinate falls along the series: its ends are its extremes.
    const QPointF &a = niz_.Tocke().constFirst();
    const QPointF &b = niz_.Tocke().constLast();
    Raspon(OsGeneracija, a.x(), b.x());
    Zaokruzi(OsGeneracija);
    PostaviRaspon(OsDobrota, a.y(), b.y());
}

void TGrafFm::IzgradiKrivulju(double najbolja)
{
    zadnjaKrivulja_ = najbolja;
    imaZadnju_ = true;
    // Fetched into a local array, so that when nothing is returned x_ and the drawn curve stay as
    // they were.
    std::array<double, MaxVarijabli> x{};
    if (VratiNajbolji(x.data()) == 0)
        return;
    x_ = x;
    tockeModela_ = KrivuljaModela(apscise_, x_.data());
    LSModel->replace(tockeModela_);
    PostaviOsiModela();
}

void TGrafFm::PostaviOsiModela()
{
    if (apscise_.isEmpty()) {
        Raspon(OsT, 0, 1);
        Raspon(OsY, 0, 1);
        return;
    }
    // The abscissas are sorted, so the first and last are the extremes.
    Raspon(OsT, apscise_.constFirst(), apscise_.constLast());
    double lo = 0.0;
    double hi = 0.0;
    bool prva = true;
    for (const QList<QPointF> *l : {&tockeNiza_, &tockeModela_}) {
        for (const QPointF &p : *l) {
            // The first value seeds both bounds; starting from 0 would pull 0 into the range of
            // values such as 5 to 9.
            lo = prva ? p.y() : std::min(lo, p.y());
            hi = prva ? p.y() : std::max(hi, p.y());
            prva = false;
        }
    }
    if (prva)
        Raspon(OsY, 0, 1);
    else
        PostaviRaspon(OsY, lo, hi);
}

QImage TGrafFm::Slika()
{
    // A hidden model chart is not drawn, so the image then holds the fitness chart alone.
    return okvir_->grab().toImage();
}

// False means either cancelled or not written; only the latter shows a message.
bool TGrafFm::SpremiSliku()
{
    TDatotecniDijalog d;
    d.naslov = QStringLiteral("Spremi sliku");
    d.filter = QStringLiteral("Slike (*.png)");
    d.odabraniFilter = d.filter;
    d.zadanaEkstenzija = QStringLiteral("png");
    d.pitajZaPrepisivanje = true;
    const std::optional<QString> ime = Upiti().Spremi(this, d);
    if (!ime)
        return false;
    if (Slika().save(*ime, "PNG"))
        return true;
    Upiti().Poruka(this, QMessageBox::Warning, QStringLiteral("Spremi sliku"),
                   QString::fromUtf8("Slika nije spremljena:\n%1").arg(*ime), QMessageBox::Ok);
    return false;
}
