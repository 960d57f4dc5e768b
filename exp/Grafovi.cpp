/*
 * Draws an experiment's results as panels side by side in one picture: box plots of the runs'
 * values, convergence curves, and the share of targets reached over time. PripremiGraf gathers the
 * data into a PodaciGrafa, NacrtajGraf lays out the panels and calls one function for each, and
 * SpremiGraf runs it on an SVG or PNG held in memory. VelicinaGrafa and NacrtajGraf ask the same
 * ImaKonvergenciju and ImaDoCilja, so the size and the panels agree. Each panel settles its value
 * axis first, then gets its plot area from NacrtajOkvir and maps values into it with UY.
 */
#include "exp/Grafovi.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>

#include "exp/DatotekeEksperimenta.h"

namespace morvik::exp {

namespace {

constexpr double Lijevo = 72.0;   // room for the value labels
constexpr double Desno = 16.0;
constexpr double Gore = 34.0;     // the title
constexpr double Dolje = 52.0;    // the axis labels under the plot
constexpr double VisinaGrafa = 560.0;
constexpr double SirinaKutija = 640.0;
constexpr double SirinaKrivulja = 760.0;

QString Tekst(const std::string &s) { return QString::fromStdString(s); }

// Round steps (1, 2 or 5 times a power of ten) that cover lo..hi in about
// five to eight ticks.
struct Skala {
    // OkrugliRaspon makes both ends multiples of Korak, so ticks counted up from Od fall on round
    // numbers.
    double Od = 0.0;
    double Do = 1.0;
    double Korak = 0.2;
};

// Widens the range by a margin, then rounds it outwards to whole steps. For 0..100 the margin
// gives -4..104, a sixth of that is 18, the next round step is 20, and the axis runs from -20 to
// 120.
Skala OkrugliRaspon(double lo, double hi)
{
    // Callers start from infinities and pass them on when there is no data; the axis is then made
    // for 0..1 instead.
    if (!std::isfinite(lo) || !std::isfinite(hi)) {
        lo = 0.0;
        hi = 1.0;
    }
    if (hi < lo)
        std::swap(lo, hi);
    // Equal values would give a range of zero and a logarithm of zero below. A lone 100 is opened
    // to 95..105, a lone 0 to -0.5..0.5.
    if (hi - lo < 1e-12 * std::max(1.0, std::fabs(hi))) {
        const double pola = std::max(0.5, std::fabs(hi) * 0.05);
        lo -= pola;
        hi += pola;
    }
    // A margin, so that the extreme values do not lie on the frame.
    const double rub = (hi - lo) * 0.04;
    lo -= rub;
    hi += rub;
    const double grubo = (hi - lo) / 6.0;
    const double mag = std::pow(10.0, std::floor(std::log10(grubo)));
    const double omjer = grubo / mag;
    // omjer lies between 1 and 10, so the step is rounded up, never down, and the number of ticks
    // stays small.
    const double korak = (omjer <= 1.0 ? 1.0 : omjer <= 2.0 ? 2.0 : omjer <= 5.0 ? 5.0 : 10.0) * mag;
    return {std::floor(lo / korak) * korak, std::ceil(hi / korak) * korak, korak};
}

QString OznakaBroja(double v, double korak)
{
    // A tick a rounding error away from 0 reads 0.
    if (std::fabs(v) < korak * 1e-9)
        v = 0.0;
    // Eight digits also hide the error that adding up steps leaves: 0.6000000000000001 reads 0.6.
    return QString::number(v, 'g', 8);
}

// The plot area inside okvir, and the frame, title, ticks and value labels
// of its y axis.
QRectF NacrtajOkvir(QPainter &p, const QRectF &okvir, const QString &naslov, const Skala &y, const QString &opisY)
{
    // The four margins are fixed and do not shrink with okvir, so the labels keep their room and
    // only the plot area gives way.
    const QRectF podrucje(okvir.left() + Lijevo, okvir.top() + Gore, okvir.width() - Lijevo - Desno,
                          okvir.height() - Gore - Dolje);
    QFont naslovni = p.font();
    naslovni.setBold(true);
    p.save();
    p.setFont(naslovni);
    p.setPen(Qt::black);
    p.drawText(QRectF(okvir.left(), okvir.top() + 4, okvir.width(), Gore - 8), Qt::AlignCenter, naslov);
    p.restore();

    const QFontMetricsF fm(p.font());
    // The small allowance keeps the top tick when the repeated additions end just above Do.
    for (double v = y.Od; v <= y.Do + y.Korak * 1e-6; v += y.Korak) {
        const double yy = podrucje.bottom() - (v - y.Od) / (y.Do - y.Od) * podrucje.height();
        p.setPen(QPen(QColor(225, 225, 225), 1));
        p.drawLine(QPointF(podrucje.left(), yy), QPointF(podrucje.right(), yy));
        p.setPen(Qt::black);
        p.drawLine(QPointF(podrucje.left() - 4, yy), QPointF(podrucje.left(), yy));
        const QString t = OznakaBroja(v, y.Korak);
        p.drawText(QRectF(okvir.left(), yy - fm.height() / 2, Lijevo - 8, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, t);
    }
    p.save();
    // The origin moves to the middle of the left edge before the turn, so that the text, centred
    // on it, reads upwards beside the middle of the axis.
    p.translate(okvir.left() + fm.height() * 0.2, podrucje.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-podrucje.height() / 2, 0, podrucje.height(), fm.height()), Qt::AlignCenter, opisY);
    p.restore();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(podrucje);
    return podrucje;
}

// Painter coordinates grow downwards, so Od lies at the bottom and Do at the top. With a plot 474
// high and an axis 0..1, the value 0.2 lies 94.8 above the bottom. Values outside the axis land
// outside the plot; a caller that cannot have that clamps them first.
double UY(const QRectF &podrucje, const Skala &y, double v)
{
    return podrucje.bottom() - (v - y.Od) / (y.Do - y.Od) * podrucje.height();
}

void NacrtajCiljeve(QPainter &p, const QRectF &podrucje, const Skala &y, const std::vector<double> &ciljevi,
                    const std::string &natpis)
{
    for (const double cilj : ciljevi) {
        // A target off the axis is left out, as its line would cross the title or the labels.
        if (cilj < y.Od || cilj > y.Do)
            continue;
        const double yy = UY(podrucje, y, cilj);
        p.save();
        p.setPen(QPen(QColor(200, 0, 0), 1, Qt::DashLine));
        p.drawLine(QPointF(podrucje.left(), yy), QPointF(podrucje.right(), yy));
        p.drawText(QRectF(podrucje.left() + 4, yy - QFontMetricsF(p.font()).height() - 1, podrucje.width() - 8,
                          QFontMetricsF(p.font()).height()),
                   Qt::AlignRight | Qt::AlignBottom, QString::fromStdString(natpis));
        p.restore();
    }
}

// The values that the axis must show besides the data: the targets.
void UzCiljeve(double &lo, double &hi, const std::vector<double> &ciljevi)
{
    // lo is still infinite when no value was found. Leaving both ends alone lets OkrugliRaspon
    // choose its default range, rather than building an axis from targets alone.
    if (!std::isfinite(lo))
        return;
    for (const double c : ciljevi) {
        lo = std::min(lo, c);
        hi = std::max(hi, c);
    }
}

// The ticks and label of an x axis from xOd to xDo under the plot area.
void NacrtajOsX(QPainter &p, const QRectF &podrucje, double xOd, double xDo, const std::string &natpis)
{
    // Only the step is taken from the rounded range: the axis itself runs exactly from xOd to xDo,
    // so the curves fill the width. xDo must be greater than xOd, because ux divides by their
    // difference.
    const Skala x = OkrugliRaspon(xOd, xDo);
    const auto ux = [&](double v) { return podrucje.left() + (v - xOd) / (xDo - xOd) * podrucje.width(); };
    const QFontMetricsF fm(p.font());
    p.setPen(Qt::black);
    // Ticks begin at the first multiple of the step inside the axis: for 1..500 the step is 100
    // and the ticks are 100, 200, 300, 400 and 500, with none at 1.
    for (double v = std::ceil(xOd / x.Korak) * x.Korak; v <= xDo + x.Korak * 1e-6; v += x.Korak) {
        const double xx = ux(v);
        p.drawLine(QPointF(xx, podrucje.bottom()), QPointF(xx, podrucje.bottom() + 4));
        p.drawText(QRectF(xx - 40, podrucje.bottom() + 5, 80, fm.height()), Qt::AlignCenter, OznakaBroja(v, x.Korak));
    }
    p.drawText(QRectF(podrucje.left(), podrucje.bottom() + 6 + fm.height(), podrucje.width(), fm.height()),
               Qt::AlignCenter, QString::fromStdString(natpis));
}

// A line per configuration with its name and settings (of many, the names
// alone, in as many columns as keep it within half the plot's height), in
// the plot area's lower right corner or its upper left.
void NacrtajLegendu(QPainter &p, const QRectF &podrucje, const PodaciGrafa &g, bool doljeDesno)
{
    constexpr std::size_t SPostavkama = 8;
    const std::size_t n = g.Konfiguracije.size();
    // Must come before the clamp below, whose upper bound n may not be less than 1.
    if (n == 0)
        return;
    const QFontMetricsF fm(p.font());
    const double red = fm.height() + 2;
    const auto natpis = [&](const PodaciGrafa::Konfiguracija &k) {
        return Tekst(k.Ime + (k.Opis.empty() || n > SPostavkama ? "" : "  " + k.Opis));
    };
    double sirina = 0;
    for (const auto &k : g.Konfiguracije)
        sirina = std::max(sirina, fm.horizontalAdvance(natpis(k)));
    // Rows are filled first, then columns. If half the height holds 13 rows, 30 configurations
    // take 3 columns, and number 20, counted from 0, stands in column 1, row 7.
    const std::size_t redaka =
        std::clamp<std::size_t>(static_cast<std::size_t>((podrucje.height() / 2 - 8) / red), 1, n);
    const std::size_t stupaca = (n + redaka - 1) / redaka;
    // The 36 is made of 28 for the colour sample before the text, 4 of slack after it and a gap of
    // 4 between columns; ukupno drops the gap after the last column.
    const double stupac = sirina + 36;
    const double visina = red * static_cast<double>(std::min(redaka, n)) + 8;
    const double ukupno = stupac * static_cast<double>(stupaca) - 4;
    const QRectF legenda(doljeDesno ? podrucje.right() - ukupno - 8 : podrucje.left() + 8,
                         doljeDesno ? podrucje.bottom() - visina - 4 : podrucje.top() + 8, ukupno, visina);
    p.setPen(QPen(QColor(160, 160, 160), 1));
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawRect(legenda);
    for (std::size_t i = 0; i < n; ++i) {
        const double x = legenda.left() + stupac * static_cast<double>(i / redaka);
        const double yy = legenda.top() + 4 + red * static_cast<double>(i % redaka);
        p.setPen(QPen(BojaKonfiguracije(i), 3));
        p.drawLine(QPointF(x + 6, yy + red / 2), QPointF(x + 22, yy + red / 2));
        p.setPen(Qt::black);
        p.drawText(QRectF(x + 28, yy, sirina + 4, red), Qt::AlignLeft | Qt::AlignVCenter, natpis(g.Konfiguracije[i]));
    }
}

}  // namespace

bool PodaciGrafa::ImaKonvergenciju() const
{
    return std::any_of(Konfiguracije.begin(), Konfiguracije.end(),
                       [](const Konfiguracija &k) { return !k.Konvergencija.empty(); });
}

bool PodaciGrafa::ImaDoCilja() const
{
    // Without a positive length on the chosen axis there is nothing to spread the curves over, so
    // the panel is left out even when there are targets.
    return !Ciljevi.empty() && std::any_of(Konfiguracije.begin(), Konfiguracije.end(),
                                           [](const Konfiguracija &k) { return k.NajviseX > 0.0; });
}

PodaciGrafa PripremiGraf(const std::vector<ZapisKonfiguracije> &konfiguracije, const std::vector<ZapisRuna> &runovi,
                         const Analiza &a)
{
    PodaciGrafa g;
    g.Ciljevi = a.Ciljevi;
    // One axis serves all configurations, since curves by evaluations and curves by generations
    // cannot share a scale.
    g.OsDoCilja = a.EvaluacijePoznate ? Os::Evaluacije : Os::Generacije;
    for (std::size_t i = 0; i < konfiguracije.size(); ++i) {
        const ZapisKonfiguracije &k = konfiguracije[i];
        PodaciGrafa::Konfiguracija c{k.K.Ime, k.K.Postavke.empty() ? std::string() : OpisPostavki(k.K.Postavke),
                                     NajboljeVrijednosti(runovi, k.K.Broj), Konvergencija(runovi, k.K.Broj), {}, 0.0};
        // a.DoCilja is matched by position and must follow the order of konfiguracije. A
        // configuration beyond its end keeps an empty curve and the length 0.
        if (i < a.DoCilja.size()) {
            const CiljeviKonfiguracije &d = a.DoCilja[i];
            const bool evaluacije = g.OsDoCilja == Os::Evaluacije;
            c.DoCilja = evaluacije ? d.SkupnoPoEvaluacijama : d.SkupnoPoGeneracijama;
            c.NajviseX = evaluacije ? static_cast<double>(d.NajviseEvaluacija) : d.NajviseGeneracija;
        }
        g.Konfiguracije.push_back(std::move(c));
    }
    return g;
}

// The colour depends on the index alone, so a configuration looks the same in each panel and
// legend.
QColor BojaKonfiguracije(std::size_t i)
{
    static const QColor Boje[] = {
        QColor(31, 119, 180), QColor(255, 127, 14), QColor(44, 160, 44),  QColor(214, 39, 40),
        QColor(148, 103, 189), QColor(140, 86, 75), QColor(227, 119, 194), QColor(127, 127, 127),
        QColor(188, 189, 34),  QColor(23, 190, 207),
    };
    constexpr std::size_t Broj = sizeof Boje / sizeof Boje[0];
    if (i < Broj)
        return Boje[i];
    // Past the fixed colours the hue moves on by 137 degrees each time, which sets neighbours far
    // apart: index 10 gets hue 290, index 11 gets 67.
    return QColor::fromHsv(static_cast<int>((i * 137) % 360), 200, 190);
}

void NacrtajKutije(QPainter &p, const QRectF &okvir, const PodaciGrafa &g)
{
    double lo = INFINITY;
    double hi = -INFINITY;
    for (const auto &k : g.Konfiguracije)
        if (!k.Vrijednosti.empty()) {
            // The first and last values are taken as the smallest and largest, so Vrijednosti must
            // be in ascending order.
            lo = std::min(lo, k.Vrijednosti.front());
            hi = std::max(hi, k.Vrijednosti.back());
        }
    UzCiljeve(lo, hi, g.Ciljevi);
    const Skala y = OkrugliRaspon(lo, hi);
    const QRectF podrucje =
        NacrtajOkvir(p, okvir, QString::fromStdString(g.N.Kutije), y, QString::fromStdString(g.N.Vrijednost));
    NacrtajCiljeve(p, podrucje, y, g.Ciljevi, g.N.Cilj);

    const std::size_t n = g.Konfiguracije.size();
    // The frame and the target lines are already drawn, so an experiment without configurations
    // still shows its axes; the width below is divided by n.
    if (n == 0)
        return;
    const double mjesto = podrucje.width() / static_cast<double>(n);
    // A box takes up to 0.6 of its place but is never wider than 80. At the natural size four
    // configurations have 138 each, so the limit of 40 to a side applies.
    const double pola = std::min(mjesto * 0.3, 40.0);
    const QFontMetricsF fm(p.font());
    for (std::size_t i = 0; i < n; ++i) {
        const auto &k = g.Konfiguracije[i];
        const double x = podrucje.left() + mjesto * (static_cast<double>(i) + 0.5);

        // The labels under the axis: the name, and the settings when they fit.
        p.setPen(Qt::black);
        p.drawText(QRectF(x - mjesto / 2, podrucje.bottom() + 4, mjesto, fm.height()), Qt::AlignCenter, Tekst(k.Ime));
        if (!k.Opis.empty() && fm.horizontalAdvance(Tekst(k.Opis)) <= mjesto - 2)
            p.drawText(QRectF(x - mjesto / 2, podrucje.bottom() + 4 + fm.height(), mjesto, fm.height()),
                       Qt::AlignCenter, Tekst(k.Opis));

        const auto &v = k.Vrijednosti;
        if (v.empty())
            continue;
        const double q1 = Kvantil(v, 0.25);
        const double med = Kvantil(v, 0.5);
        const double q3 = Kvantil(v, 0.75);
        // Whiskers to the furthest values within 1.5 interquartile ranges of
        // the box; values beyond are drawn as points of their own.
        const double iqr = q3 - q1;
        // Starting from the box's edges keeps a whisker from ending inside the box. With quartiles
        // 10 and 14 the limits are 4 and 20: values 5 and 19 carry the whiskers, and a 3 becomes a
        // point.
        double brkDolje = q1;
        double brkGore = q3;
        for (double a : v) {
            if (a >= q1 - 1.5 * iqr)
                brkDolje = std::min(brkDolje, a);
            if (a <= q3 + 1.5 * iqr)
                brkGore = std::max(brkGore, a);
        }
        const QColor boja = BojaKonfiguracije(i);
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(QPointF(x, UY(podrucje, y, brkDolje)), QPointF(x, UY(podrucje, y, q1)));
        p.drawLine(QPointF(x, UY(podrucje, y, q3)), QPointF(x, UY(podrucje, y, brkGore)));
        p.drawLine(QPointF(x - pola / 2, UY(podrucje, y, brkDolje)), QPointF(x + pola / 2, UY(podrucje, y, brkDolje)));
        p.drawLine(QPointF(x - pola / 2, UY(podrucje, y, brkGore)), QPointF(x + pola / 2, UY(podrucje, y, brkGore)));
        QColor ispuna = boja;
        ispuna.setAlpha(110);
        p.setBrush(ispuna);
        p.drawRect(QRectF(QPointF(x - pola, UY(podrucje, y, q3)), QPointF(x + pola, UY(podrucje, y, q1))));
        // The median is drawn after the box, in a darker shade of its colour, so that the
        // translucent fill does not cover it.
        p.setPen(QPen(boja.darker(160), 2.5));
        p.drawLine(QPointF(x - pola, UY(podrucje, y, med)), QPointF(x + pola, UY(podrucje, y, med)));
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        for (double a : v)
            if (a < brkDolje || a > brkGore)
                p.drawEllipse(QPointF(x, UY(podrucje, y, a)), 3, 3);
    }
}

void NacrtajKonvergenciju(QPainter &p, const QRectF &okvir, const PodaciGrafa &g)
{
    int32_t gMin = INT32_MAX;
    int32_t gMax = INT32_MIN;
    for (const auto &k : g.Konfiguracije)
        for (const TockaKonvergencije &t : k.Konvergencija) {
            gMin = std::min(gMin, t.Generacija);
            gMax = std::max(gMax, t.Generacija);
        }
    // The values axis fits the curves from a twentieth of the generations
    // on: the first generations' steep rise would otherwise squeeze the
    // differences that matter into a line. It starts lower only when the
    // target lies there.
    const double odGeneracije = gMin + 0.05 * (static_cast<double>(gMax) - gMin);
    double lo = INFINITY;
    double hi = -INFINITY;
    for (const auto &k : g.Konfiguracije)
        for (const TockaKonvergencije &t : k.Konvergencija) {
            if (t.Generacija >= odGeneracije)
                lo = std::min(lo, t.Q1);
            // The upper end takes in all points, the early ones too, so only the bottom of a curve
            // can lie off the axis.
            hi = std::max(hi, t.Q3);
        }
    UzCiljeve(lo, hi, g.Ciljevi);
    const Skala y = OkrugliRaspon(lo, hi);
    const QRectF podrucje = NacrtajOkvir(p, okvir, QString::fromStdString(g.N.Konvergencija), y,
                                         QString::fromStdString(g.N.Vrijednost));
    // The starting limits are still crossed when no configuration has a point; only the empty
    // frame is left then.
    if (gMin > gMax)
        return;
    NacrtajCiljeve(p, podrucje, y, g.Ciljevi, g.N.Cilj);

    const double xOd = gMin;
    // A single generation would make the axis zero wide and ux divide by zero, so it is given a
    // width of one.
    const double xDo = gMax > gMin ? gMax : gMin + 1.0;
    auto ux = [&](double gen) { return podrucje.left() + (gen - xOd) / (xDo - xOd) * podrucje.width(); };
    NacrtajOsX(p, podrucje, xOd, xDo, g.N.Generacija);

    // Values beyond the axis are drawn on its edge: SVG has no clipping here.
    auto uy = [&](double v) { return UY(podrucje, y, std::clamp(v, y.Od, y.Do)); };
    p.save();
    p.setClipRect(podrucje);
    for (std::size_t i = 0; i < g.Konfiguracije.size(); ++i) {
        const auto &t = g.Konfiguracije[i].Konvergencija;
        if (t.empty())
            continue;
        const QColor boja = BojaKonfiguracije(i);
        // The band between the quartiles is one closed outline: along the upper quartile from left
        // to right, then back along the lower one.
        QPainterPath pojas;
        pojas.moveTo(ux(t.front().Generacija), uy(t.front().Q3));
        for (const auto &a : t)
            pojas.lineTo(ux(a.Generacija), uy(a.Q3));
        for (auto a = t.rbegin(); a != t.rend(); ++a)
            pojas.lineTo(ux(a->Generacija), uy(a->Q1));
        pojas.closeSubpath();
        QColor ispuna = boja;
        ispuna.setAlpha(55);
        p.setPen(Qt::NoPen);
        p.setBrush(ispuna);
        p.drawPath(pojas);

        QPainterPath medijan;
        medijan.moveTo(ux(t.front().Generacija), uy(t.front().Medijan));
        for (const auto &a : t)
            medijan.lineTo(ux(a.Generacija), uy(a.Medijan));
        p.setPen(QPen(boja, 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(medijan);
    }
    p.restore();

    // In the lower right corner, where the curves have risen away.
    NacrtajLegendu(p, podrucje, g, true);
}

void NacrtajDoCilja(QPainter &p, const QRectF &okvir, const PodaciGrafa &g)
{
    // Shares have a known range, so the axis is exactly 0..1, without the margin that
    // OkrugliRaspon would add.
    const Skala y{0.0, 1.0, 0.2};
    const std::string &naslov = g.Ciljevi.size() > 1 ? g.N.DoCiljeva : g.N.DoCilja;
    const QRectF podrucje = NacrtajOkvir(p, okvir, QString::fromStdString(naslov), y, QString::fromStdString(g.N.Udio));
    double xDo = 0.0;
    for (const auto &k : g.Konfiguracije)
        xDo = std::max(xDo, k.NajviseX);
    // Keeps ux from dividing by zero when the panel is drawn without any run length.
    if (xDo <= 0.0)
        xDo = 1.0;
    auto ux = [&](double x) { return podrucje.left() + x / xDo * podrucje.width(); };
    NacrtajOsX(p, podrucje, 0.0, xDo, g.OsDoCilja == Os::Evaluacije ? g.N.Evaluacija : g.N.Generacija);

    // Steps: the share holds from each X to the next, and after the last
    // to the longest run's end.
    p.save();
    // Two units of room on each side, so that a line along share 0 or 1 is not cut to half its
    // thickness by the frame.
    p.setClipRect(podrucje.adjusted(-2, -2, 2, 2));
    for (std::size_t i = 0; i < g.Konfiguracije.size(); ++i) {
        const auto &k = g.Konfiguracije[i];
        QPainterPath krivulja;
        krivulja.moveTo(ux(0.0), UY(podrucje, y, 0.0));
        double udio = 0.0;
        // Each step draws a level stretch at the old share, then a rise. Steps (100, 0.25) and
        // (300, 0.5) with runs up to 1000 stay at 0 until 100, at 0.25 until 300 and at 0.5 until
        // 1000.
        for (const Stepenica &s : k.DoCilja) {
            krivulja.lineTo(ux(s.X), UY(podrucje, y, udio));
            udio = s.Udio;
            krivulja.lineTo(ux(s.X), UY(podrucje, y, udio));
        }
        // Taking the larger end keeps the last stretch from running backwards; a configuration
        // that reached nothing becomes a level line at 0.
        krivulja.lineTo(ux(std::max(k.NajviseX, k.DoCilja.empty() ? 0.0 : k.DoCilja.back().X)), UY(podrucje, y, udio));
        p.setPen(QPen(BojaKonfiguracije(i), 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(krivulja);
    }
    p.restore();
    // In the upper left corner: the curves rise from the lower left to the right.
    NacrtajLegendu(p, podrucje, g, false);
}

namespace {

double SirinaKutijaZa(const PodaciGrafa &g)
{
    // Each configuration gets at least 70 for its box and name, so the panel grows from the eighth
    // on: 88 + 8 * 70 = 648 instead of 640.
    return std::max(SirinaKutija, Lijevo + Desno + 70.0 * static_cast<double>(g.Konfiguracije.size()));
}

}  // namespace

QSize VelicinaGrafa(const PodaciGrafa &g)
{
    // With both further panels and few configurations this is 640 + 760 + 760 = 2160 wide; the
    // height is the same for any choice of panels.
    const double sirina = SirinaKutijaZa(g) + (g.ImaKonvergenciju() ? SirinaKrivulja : 0.0) +
                          (g.ImaDoCilja() ? SirinaKrivulja : 0.0);
    return QSize(static_cast<int>(sirina), static_cast<int>(VisinaGrafa));
}

void NacrtajGraf(QPainter &p, const QRectF &okvir, const PodaciGrafa &g)
{
    // Font, pen, brush and render hints are changed from here on; the matching restore gives the
    // caller's painter back as it was.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    p.setFont(f);
    p.fillRect(okvir, Qt::white);
    // Each panel its share of the width it has at its natural size.
    const double mjera = okvir.width() / VelicinaGrafa(g).width();
    // An okvir 1080 wide for a natural 2160 halves the panels to 320, 380 and 380. The font and
    // the margins are not scaled.
    QRectF dio(okvir.left(), okvir.top(), SirinaKutijaZa(g) * mjera, okvir.height());
    NacrtajKutije(p, dio, g);
    if (g.ImaKonvergenciju()) {
        dio = QRectF(dio.right(), okvir.top(), SirinaKrivulja * mjera, okvir.height());
        NacrtajKonvergenciju(p, dio, g);
    }
    // dio is the last panel drawn, so this one follows the convergence curves, or the boxes
    // directly when there are none.
    if (g.ImaDoCilja())
        NacrtajDoCilja(p, QRectF(dio.right(), okvir.top(), SirinaKrivulja * mjera, okvir.height()), g);
    p.restore();
}

namespace {

// The name's extension in small letters, read from its bytes.
std::string Nastavak(const std::string &put)
{
    std::string n = std::filesystem::path(put).extension().string();
    // tolower is defined only for values an unsigned char can hold, so the bytes of a name that is
    // not ASCII must not reach it as negative numbers.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return n;
}

}  // namespace

// SpremiGraf makes no such check and writes PNG data for any ending but .svg, so a caller that
// wants other names refused has to ask here first.
bool PodrzanGraf(const std::string &put)
{
    const std::string n = Nastavak(put);
    return n == ".png" || n == ".svg";
}

std::string SpremiGraf(const std::string &put, const PodaciGrafa &g)
{
    // Drawn into memory and written under the name as its bytes: Qt would
    // take the name for text and change what is not UTF-8 in it.
    const QSize velicina = VelicinaGrafa(g);
    QBuffer slika;
    // Both branches write into this buffer, so it has to be open before either begins.
    slika.open(QIODevice::WriteOnly);
    if (Nastavak(put) == ".svg") {
        QSvgGenerator svg;
        svg.setOutputDevice(&slika);
        svg.setSize(velicina);
        // The view box equals the size, so one drawing unit is one pixel, as in the PNG.
        svg.setViewBox(QRect(QPoint(0, 0), velicina));
        svg.setTitle(QStringLiteral("morvik-exp"));
        QPainter p;
        if (!p.begin(&svg))
            return "cannot draw the SVG picture";
        NacrtajGraf(p, QRectF(QPointF(0, 0), velicina), g);
        // Ending the painter completes the SVG document in the buffer, which must happen before
        // its bytes are read below.
        p.end();
    } else {
        QImage png(velicina, QImage::Format_ARGB32_Premultiplied);
        png.fill(Qt::white);
        QPainter p(&png);
        NacrtajGraf(p, QRectF(QPointF(0, 0), velicina), g);
        // The painter lets go of the image before it is encoded.
        p.end();
        if (!png.save(&slika, "PNG"))
            return "cannot make the PNG picture";
    }
    // An ordinary file is replaced once the picture is complete; a device or
    // pipe is written as it is.
    return ZapisiDatoteku(put, std::string(slika.data().constData(), static_cast<std::size_t>(slika.data().size())));
}

}  // namespace morvik::exp
