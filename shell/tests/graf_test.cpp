// The chart window: the series drawn from a run's history, the model
// curve's abscissae and values, the charts fed by real runs from the run
// window, hiding, the logarithmic distance, zoom and hover, the saved image
// and the exported history.
#include <QChartView>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLogValueAxis>
#include <QSpinBox>
#include <QFile>
#include <QImage>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QtTest>

#include <QFontMetricsF>
#include <QPainter>
#include <QScopeGuard>

#include <array>
#include <cmath>
#include <limits>
#include <memory>

#include "shell/prozori/Graf.h"
#include "shell/tests/DatotekeTestova.h"
#include "shell/tests/LazniUpiti.h"
#include "shell/dokument/MorvikDllHeader.h"
#include "run/PovijestRuna.h"
#include "run/Izvodenje.h"
#include "run/Brojevi.h"
#include "shell/prozori/Vrsta.h"

namespace {

// Generous: the sanitizer build runs the engine many times slower.
constexpr int Strpljenje = 120000;
constexpr int Beskonacno = 2000000000;

using TUzorci = QList<QPointF>;

// y = 2 + 3t - t^2 at whole and half abscissae, given out of order: every
// value is exact in binary, so the model must meet each point exactly.
const QList<QPointF> TockeParabole{{-4, -26}, {5, -8}, {0.5, 3.25}, {-1, -2}, {0, 2},
                                   {1, 4},    {2, 4},  {3, 2},      {4, -2}, {-2.5, -11.75}};

void PostaviParabolu()
{
    QList<double> t;
    for (const QPointF &p : TockeParabole)
        t << p.x() << p.y();
    PostaviRbrFje(21);
    const double dg[3] = {-10, -10, -10};
    const double gg[3] = {10, 10, 10};
    PostaviDimG(3, dg, gg);
    PostaviTocke(t.constData(), int32_t(TockeParabole.size()));
}

// Neither coordinate falls along the series after the population is built
// (while it is built the record starts again from its first individual).
void ProvjeriNepadajuci(const TUzorci &s)
{
    for (qsizetype i = 1; i < s.size(); ++i) {
        QVERIFY2(s.at(i).x() >= s.at(i - 1).x(), qPrintable(QString::number(i)));
        if (s.at(i - 1).x() > 0)
            QVERIFY2(s.at(i).y() >= s.at(i - 1).y(), qPrintable(QString::number(i)));
    }
}

// The axis's ticks fall on round numbers (1, 2, 2.5 or 5 times a power of
// ten apart, counted from 0) at both ends of its range.
void ProvjeriOkrugleCrtice(const QValueAxis *os)
{
    const QString ime = os->titleText();
    QCOMPARE(os->tickType(), QValueAxis::TicksDynamic);
    QCOMPARE(os->tickAnchor(), 0.0);
    const double korak = os->tickInterval();
    QVERIFY2(korak > 0.0, qPrintable(ime));
    const double m = korak / std::pow(10.0, std::floor(std::log10(korak)));
    bool okrugao = false;
    for (double d : {1.0, 2.0, 2.5, 5.0, 10.0})
        okrugao = okrugao || std::fabs(m - d) < 1e-9;
    QVERIFY2(okrugao, qPrintable(ime + QStringLiteral(" korak ") + QString::number(korak)));
    for (double kraj : {os->min(), os->max()}) {
        const double n = kraj / korak;
        QVERIFY2(std::fabs(n - std::round(n)) < 1e-9, qPrintable(ime + QStringLiteral(" kraj ") + QString::number(kraj)));
    }
}

}  // namespace

Q_DECLARE_METATYPE(morvik::PovijestRuna)

class GrafTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TLazniUpiti> upiti;
    std::unique_ptr<TVrstaFm> w;

    QString Put(const QString &ime) const { return dir->filePath(ime); }

    // Loads a parameter file as the main window's Start does.
    void Ucitaj(const QByteArray &ul)
    {
        Zapisi(Put("zadatak.ul"), ul);
        PostaviImeDat(QFile::encodeName(Put("zadatak.ul")).constData());
        QCOMPARE(ucitaj_parametre(), 0);
        w->PostaviDatoteku(Put("zadatak.ul"));
    }

    // Function 21 in three variables on the parabola's points, or (formula)
    // the same polynomial written as a formula model, function 31.
    void UcitajParabolu(int maxGen, bool formula = false)
    {
        QByteArray ul = QByteArray("# A 1\n# FP\n# RBR_FJE ") + (formula ? "31" : "21") +
                        "\n# DIM 3\n# G -10 10\n# G -10 10\n# G -10 10\n"
                        "# VELPOP 60\n# M 30\n# K_MUT 6\n# NB 16\n# I " +
                        QByteArray::number(maxGen) + "\n# J 1\n# O 50\n# S R F.\n";
        if (formula)
            ul += "#~f var a, b, c;\n#~f 0 + t^0*a + t^1*b + t^2*c\n";
        for (const QPointF &p : TockeParabole)
            ul += QByteArray::number(p.x()) + ' ' + QByteArray::number(p.y()) + '\n';
        Ucitaj(ul);
    }

    void UcitajSinus(int maxGen)
    {
        Ucitaj("# A 0\n# BINARNA\n# RBR_FJE 0\n# DIM 1\n# G -1 2\n# VELPOP 10\n# M 0\n"
               "# K_MUT 0\n# NB 22\n# I " +
               QByteArray::number(maxGen) + "\n# J 1\n# O 0\n# S R F.\n");
    }

    void Pokreni()
    {
        w->show();
        upiti->izbori.enqueue(Put("run.out"));
        w->SBDatClick();
        QTest::mouseClick(w->BBGraf, Qt::LeftButton);
        QTest::mouseClick(w->BBStart, Qt::LeftButton);
        // Past the window's own checks and handed to the run layer (a short
        // or refused run may be over already).
        QVERIFY(w->RunActive());
        QVERIFY(!w->BBStart->isEnabled());
    }

    void CekajKraj()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!w->RunInProgress(), Strpljenje);
        // The run's news arrives queued.
        QTRY_VERIFY_WITH_TIMEOUT(w->ZadnjiIshod().has_value(), Strpljenje);
    }

    // The chart shows the engine's history whole: the record as a step
    // through every improvement up to the generation reached, the samples'
    // mean and worst.
    void ProvjeriPovijest(const TGrafFm &g)
    {
        const morvik::PovijestRuna p = morvik::ProcitajPovijest();
        QCOMPARE(g.Povijest().Napredci, p.Napredci);
        QCOMPARE(g.Povijest().Uzorci, p.Uzorci);
        const TUzorci najbolja = g.LSNajbolji->points();
        QCOMPARE(najbolja, TNizovi::Najbolja(p, VratiRbrGen()));
        for (const morvik::TockaNapretka &t : p.Napredci)
            QVERIFY2(najbolja.contains(QPointF(t.Generacija, t.Vrijednost)), qPrintable(QString::number(t.Generacija)));
        ProvjeriNepadajuci(najbolja);
        QCOMPARE(najbolja.constLast(), QPointF(VratiRbrGen(), VratiMaxV()));
        QCOMPARE(g.LSSrednja->points(), TNizovi::Srednja(p));
        QCOMPARE(g.LSNajlosija->points(), TNizovi::Najlosija(p));
        // The axes take in every series.
        for (const QLineSeries *s : {g.LSNajbolji, g.LSSrednja, g.LSNajlosija})
            for (const QPointF &t : s->points()) {
                QVERIFY(t.x() >= g.OsGeneracija->min() && t.x() <= g.OsGeneracija->max());
                QVERIFY(t.y() >= g.OsDobrota->min() && t.y() <= g.OsDobrota->max());
            }
    }

    // The model curve is the best individual's (its three values into x),
    // drawn at every abscissa shown, and its error over the parabola's
    // points is the run's best value.
    void ProvjeriKrivulju(const TGrafFm &g, std::array<double, 40> &x)
    {
        QCOMPARE(VratiNajbolji(x.data()), 3);
        QCOMPARE(g.XKrivulje(), x);
        QList<double> t;
        for (const QPointF &p : TockeParabole)
            t << p.x() << p.y();
        const QList<QPointF> k =
            KrivuljaModela(ApscisePrikaza(t.constData(), int(TockeParabole.size())), x.data());
        QVERIFY(k.size() > int(TockeParabole.size()));
        QCOMPARE(g.TockeModela(), k);
        QCOMPARE(g.LSModel->points(), k);
        double greska = 0.0;
        for (const QPointF &p : TockeParabole)
            greska += std::pow(ModelVrijednost(p.x(), x.data()) - p.y(), 2.0);
        QCOMPARE(-greska, VratiMaxV());
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        upiti = std::make_unique<TLazniUpiti>();
        w = std::make_unique<TVrstaFm>();
    }
    void cleanup()
    {
        w.reset();
        upiti.reset();
        dir.reset();
    }

    void samplesComeOftenAtFirstThenFourTimesASecond_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<int>("razmak");
        QTest::newRow("start") << qint64(0) << 20;
        QTest::newRow("first fifth of a second") << qint64(199) << 20;
        QTest::newRow("growing") << qint64(1000) << 100;
        QTest::newRow("quarter second reached") << qint64(2500) << 250;
        QTest::newRow("an hour in") << qint64(3600000) << 250;
        QTest::newRow("a month in") << qint64(2600000000) << 250;
    }
    void samplesComeOftenAtFirstThenFourTimesASecond()
    {
        QFETCH(qint64, ms);
        QFETCH(int, razmak);
        QCOMPARE(RazmakUzorka(ms), razmak);
    }

    void curveFunctions_data()
    {
        QTest::addColumn<int>("rbrFje");
        QTest::addColumn<bool>("krivulja");
        for (int f : {20, 21, 22, 25, 30, 31})
            QTest::addRow("%d", f) << f << true;
        for (int f : {0, 7, 10, 11, 19, 23, 24, 26, 29, 32, -1})
            QTest::addRow("%d", f) << f << false;
    }
    void curveFunctions()
    {
        QFETCH(int, rbrFje);
        QFETCH(bool, krivulja);
        QCOMPARE(JeFunkcijaKrivulje(rbrFje), krivulja);
    }

    void abscissaeSpanThePointsAndHoldEachOne()
    {
        QList<double> t;
        for (const QPointF &p : TockeParabole)
            t << p.x() << p.y();
        const int n = int(TockeParabole.size());
        const QList<double> a = ApscisePrikaza(t.constData(), n);
        QCOMPARE(a.constFirst(), -4.0);
        QCOMPARE(a.constLast(), 5.0);
        for (qsizetype i = 1; i < a.size(); ++i)
            QVERIFY(a.at(i) > a.at(i - 1));
        for (const QPointF &p : TockeParabole)
            QVERIFY2(a.contains(p.x()), qPrintable(QString::number(p.x())));
        // 200 evenly spaced, less those that fall on a point's abscissa.
        QVERIFY(a.size() >= 200 && a.size() <= 200 + n);
        // No gap wider than the even spacing.
        for (qsizetype i = 1; i < a.size(); ++i)
            QVERIFY(a.at(i) - a.at(i - 1) <= 9.0 / 199 * (1 + 1e-12));

        QVERIFY(ApscisePrikaza(t.constData(), 0).isEmpty());
        QVERIFY(ApscisePrikaza(nullptr, 5).isEmpty());

        // One point, or all at one abscissa: a range around it.
        const double jedna[4] = {3.0, 1.0, 3.0, 7.0};
        const QList<double> b = ApscisePrikaza(jedna, 2, 11);
        QCOMPARE(b.size(), 11);
        QCOMPARE(b.constFirst(), 2.0);
        QCOMPARE(b.constLast(), 4.0);
        QVERIFY(b.contains(3.0));
    }

    void polynomialCoefficientsGiveACurveThroughEveryPoint()
    {
        PostaviParabolu();
        const std::array<double, 40> x{2.0, 3.0, -1.0};
        QList<double> t;
        for (const QPointF &p : TockeParabole)
            t << p.x() << p.y();
        const QList<QPointF> k =
            KrivuljaModela(ApscisePrikaza(t.constData(), int(TockeParabole.size())), x.data());
        QVERIFY(k.size() >= 200);
        for (const QPointF &p : TockeParabole) {
            QCOMPARE(ModelVrijednost(p.x(), x.data()), p.y());
            QVERIFY2(k.contains(p), qPrintable(QStringLiteral("%1 %2").arg(p.x()).arg(p.y())));
        }
        // Between the points it is the parabola as well.
        for (const QPointF &p : k)
            QCOMPARE(p.y(), 2.0 + 3.0 * p.x() - p.x() * p.x());

        // Other coefficients miss the points.
        const std::array<double, 40> y{2.0, 3.0, -0.5};
        const QList<QPointF> l = KrivuljaModela({-4.0, 0.0, 5.0}, y.data());
        QCOMPARE(l, (QList<QPointF>{{-4, -18}, {0, 2}, {5, 4.5}}));
    }

    void valuesThatCannotBeDrawnAreLeftOut()
    {
        // Function 20 raises t to an exponent: a negative t with a
        // fractional exponent has no real value.
        PostaviRbrFje(20);
        const double dg[2] = {0, 0};
        PostaviDimG(2, dg, dg);
        const std::array<double, 40> x{1.0, 0.5};
        const QList<QPointF> k = KrivuljaModela({-1.0, 0.0, 4.0}, x.data());
        QCOMPARE(k, (QList<QPointF>{{0, 0}, {4, 2}}));
    }

    void seriesFromAHistory()
    {
        morvik::PovijestRuna p;
        p.Napredci = {{0, -5.0}, {0, -2.0}, {3, -1.0}, {7, 0.5}, {7, 0.75}};
        p.Uzorci = {{0, -2.0, -9.0, -20.0}, {5, -1.0, -3.0, -8.0}, {10, 0.75, 0.25, -1.0}};
        // A step through every improvement, held to the generation reached.
        QCOMPARE(TNizovi::Najbolja(p, 12),
                 (TUzorci{{0, -5}, {0, -2}, {3, -2}, {3, -1}, {7, -1}, {7, 0.5}, {7, 0.75}, {12, 0.75}}));
        QCOMPARE(TNizovi::Najbolja(p, 7).constLast(), QPointF(7, 0.75));
        QVERIFY(TNizovi::Najbolja({}, 10).isEmpty());
        QCOMPARE(TNizovi::Srednja(p), (TUzorci{{0, -9}, {5, -3}, {10, 0.25}}));
        QCOMPARE(TNizovi::Najlosija(p), (TUzorci{{0, -20}, {5, -8}, {10, -1}}));
        // Distances to the best: the best itself and anything not finite is
        // left out, as a logarithmic axis cannot show it.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QCOMPARE(TNizovi::Udaljenosti({{0, -1.25}, {1, 0.75}, {2, nan}, {3, 0.5}}, 0.75),
                 (TUzorci{{0, 2.0}, {3, 0.25}}));
        // The values under the mouse: the record then and the nearest sample.
        QCOMPARE(TNizovi::Opis(p, 4.4),
                 QString::fromUtf8("Generacija 4:  najbolja -1   (uzorak generacije 5:  srednja -3,  najlošija -8)"));
        QCOMPARE(TNizovi::Opis(p, -3), QString::fromUtf8("Generacija 0:  najbolja -2   (uzorak generacije 0:  srednja -9,  najlošija -20)"));
    }

    void aShortRunShowsItsWholeConvergence()
    {
        // pulse.ul: 3000 generations, most of the progress in the first few.
        const QByteArray pulse = Procitaj(QStringLiteral(MORVIK_EXAMPLES "/pulse.ul"));
        QVERIFY(!pulse.isEmpty());
        Ucitaj(pulse);
        // A fixed seed: the report's length depends on it (from 21 to 60
        // lines for seeds 1 to 16; one from the clock gave fewer than 20).
        w->ESjeme->setText(QStringLiteral("2"));
        Pokreni();
        CekajKraj();
        QCOMPARE(w->ZadnjiIshod()->KrajRuna, morvik::Kraj::Zavrsen);
        TGrafFm &g = *w->GrafFm;
        ProvjeriPovijest(g);
        const TUzorci najbolja = g.LSNajbolji->points();
        QCOMPARE(najbolja.constFirst().x(), 0.0);
        QCOMPARE(najbolja.constLast().x(), 3000.0);
        // Every line of the report is a point of the chart.
        const QList<QByteArray> linije = Procitaj(Put("run.out")).split('\n');
        int redaka = 0;
        for (const QByteArray &l : linije) {
            const QList<QByteArray> polja = l.simplified().split(' ');
            if (polja.size() < 4)
                continue;
            const double f = polja.at(3).toDouble();
            bool ima = false;
            for (const QPointF &t : najbolja)
                ima = ima || (t.x() == polja.at(0).toInt() && std::fabs(t.y() - f) <= 1e-6 * std::max(1.0, std::fabs(f)));
            QVERIFY2(ima, l.constData());
            ++redaka;
        }
        QVERIFY(redaka >= 20);
        QVERIFY(g.LSSrednja->count() >= 500);
        // The axis from the start to the end of the run, in round ticks.
        QCOMPARE(g.OsGeneracija->min(), 0.0);
        QCOMPARE(g.OsGeneracija->max(), 3000.0);
        QCOMPARE(g.OsGeneracija->tickAnchor(), 0.0);
        for (const QValueAxis *os : {g.OsGeneracija, g.OsDobrota, g.OsT, g.OsY})
            ProvjeriOkrugleCrtice(os);
    }

    void runFeedsTheSeriesAsItGoes()
    {
        UcitajSinus(Beskonacno);
        Pokreni();
        TGrafFm &g = *w->GrafFm;
        QVERIFY(g.isVisible());
        QVERIFY(!g.CVModel->isVisibleTo(&g));
        QCOMPARE(g.OsGeneracija->titleText(), QStringLiteral("Generacija"));
        QCOMPARE(g.OsDobrota->titleText(), QStringLiteral("Dobrota"));
        // Improvements are kept from the first; samples of a run this long come
        // only every few million generations.
        QTRY_VERIFY_WITH_TIMEOUT(g.LSNajbolji->count() >= 3, Strpljenje);
        ProvjeriNepadajuci(g.LSNajbolji->points());
        QTest::mouseClick(w->BBStop, Qt::LeftButton);
        CekajKraj();
        ProvjeriPovijest(g);
        QVERIFY(!g.ImaKrivulju());

        // The next run starts from an empty chart.
        UcitajSinus(40);
        QTest::mouseClick(w->BBStart, Qt::LeftButton);
        QVERIFY(!g.ImaPovijest());
        QVERIFY(g.LSNajbolji->points().isEmpty());
        CekajKraj();
        ProvjeriPovijest(g);
        QCOMPARE(g.LSNajbolji->points().constLast(), QPointF(40, VratiMaxV()));
    }

    void meanAndWorstCanBeHiddenAndTheDistanceShownLogarithmically()
    {
        UcitajSinus(300);
        Pokreni();
        CekajKraj();
        TGrafFm &g = *w->GrafFm;
        const double najlosija = g.OsDobrota->min();
        for (const morvik::Uzorak &u : g.Povijest().Uzorci)
            QVERIFY(najlosija <= u.Najlosija);
        g.CKNajlosija->setChecked(false);
        g.CKSrednja->setChecked(false);
        QVERIFY(!g.LSNajlosija->isVisible());
        QVERIFY(!g.LSSrednja->isVisible());
        // The axis now fits the best alone.
        QVERIFY(g.OsDobrota->min() > najlosija);
        QVERIFY(g.OsDobrota->min() <= g.LSNajbolji->points().constFirst().y());
        g.CKSrednja->setChecked(true);
        QVERIFY(g.LSSrednja->isVisible());

        g.CKLog->setChecked(true);
        QCOMPARE(g.LSNajbolji->attachedAxes().size(), 2);
        QVERIFY(g.LSNajbolji->attachedAxes().contains(g.OsUdaljenost));
        const double vrh = VratiMaxV();
        QCOMPARE(g.LSSrednja->points(), TNizovi::Udaljenosti(TNizovi::Srednja(g.Povijest()), vrh));
        for (const QLineSeries *s : {g.LSNajbolji, g.LSSrednja})
            for (const QPointF &t : s->points()) {
                QVERIFY(t.y() > 0.0);
                QVERIFY(t.y() >= g.OsUdaljenost->min() && t.y() <= g.OsUdaljenost->max());
            }
        // Whole decades.
        const double a = std::log10(g.OsUdaljenost->min()), b = std::log10(g.OsUdaljenost->max());
        QCOMPARE(a, std::round(a));
        QCOMPARE(b, std::round(b));
        // However many decades, few enough labels to be read.
        QVERIFY(std::log(g.OsUdaljenost->max() / g.OsUdaljenost->min()) / std::log(g.OsUdaljenost->base()) <= 6.0 + 1e-9);
        g.CKLog->setChecked(false);
        QVERIFY(g.LSNajbolji->attachedAxes().contains(g.OsDobrota));
        QCOMPARE(g.LSNajbolji->points(), TNizovi::Najbolja(g.Povijest(), VratiRbrGen()));
    }

    void zoomKeepsItsPartAndHoverTellsTheValues()
    {
        UcitajSinus(300);
        Pokreni();
        CekajKraj();
        TGrafFm &g = *w->GrafFm;
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        const double prije = g.OsGeneracija->max();
        g.CVNajbolji->chart()->zoomIn(QRectF(g.CVNajbolji->chart()->plotArea().topLeft(),
                                             g.CVNajbolji->chart()->plotArea().size() / 2));
        QVERIFY(g.CVNajbolji->chart()->isZoomed());
        const double zum = g.OsGeneracija->max();
        QVERIFY(zum < prije);
        g.Osvjezi();
        QCOMPARE(g.OsGeneracija->max(), zum);
        QTest::mouseClick(g.BBPonistiZum, Qt::LeftButton);
        QVERIFY(!g.CVNajbolji->chart()->isZoomed());
        QCOMPARE(g.OsGeneracija->max(), prije);

        const QRectF plot = g.CVNajbolji->chart()->plotArea();
        const QPoint sredina = g.CVNajbolji->mapFromScene(g.CVNajbolji->chart()->mapToScene(plot.center()));
        QTest::mouseMove(g.CVNajbolji->viewport(), sredina);
        QTRY_VERIFY(g.STVrijednost->text().startsWith(QStringLiteral("Generacija ")));
        QVERIFY(g.STVrijednost->text().contains(QStringLiteral("najbolja ")));
        QTest::mouseMove(g.CVNajbolji->viewport(), QPoint(1, 1));
        QTRY_VERIFY(g.STVrijednost->text().isEmpty());
    }

    void curveOfAFinishedRunIsTheBestIndividualsModel()
    {
        UcitajParabolu(Beskonacno);
        Pokreni();
        TGrafFm &g = *w->GrafFm;
        QVERIFY(g.CVModel->isVisibleTo(&g));
        QVERIFY(g.ImaKrivulju());
        // The points are shown from the start.
        QCOMPARE(g.SSTocke->points(), TockeParabole);
        // Improvements are kept from the first; samples of a run this long come
        // only every few million generations.
        QTRY_VERIFY_WITH_TIMEOUT(g.LSNajbolji->count() >= 3, Strpljenje);
        QTRY_VERIFY_WITH_TIMEOUT(!g.LSModel->points().isEmpty(), Strpljenje);
        QTest::mouseClick(w->BBStop, Qt::LeftButton);
        CekajKraj();
        ProvjeriPovijest(g);

        // A run that ends by itself.
        UcitajParabolu(300);
        QTest::mouseClick(w->BBStart, Qt::LeftButton);
        QVERIFY(g.LSModel->points().isEmpty());
        CekajKraj();
        QCOMPARE(g.LSNajbolji->points().constLast(), QPointF(300, VratiMaxV()));

        std::array<double, 40> x{};
        ProvjeriKrivulju(g, x);
        for (const QList<QPointF> &l : {g.TockeNiza(), g.TockeModela()})
            for (const QPointF &p : l) {
                QVERIFY(p.x() >= g.OsT->min() && p.x() <= g.OsT->max());
                QVERIFY(p.y() >= g.OsY->min() && p.y() <= g.OsY->max());
            }
    }

    // However short a chart, its upright labels stand apart, none cut
    // short or hidden by its neighbour.
    void uprightLabelsKeepTheirRoom()
    {
        UcitajParabolu(300);
        Pokreni();
        CekajKraj();
        TGrafFm &g = *w->GrafFm;
        for (const int visina : {g.minimumHeight(), 640, 900}) {
            g.resize(g.width(), visina);
            QTest::qWait(50);
            QCoreApplication::processEvents();
            for (QChartView *v : {g.CVNajbolji, g.CVModel}) {
                auto *os = qobject_cast<QValueAxis *>(v->chart()->axes(Qt::Vertical).constFirst());
                QVERIFY(os);
                const double red = QFontMetricsF(os->labelsFont()).height();
                const double razmak = v->chart()->plotArea().height() * os->tickInterval() / (os->max() - os->min());
                QVERIFY2(razmak >= 1.5 * red, qPrintable(QStringLiteral("%1 px: %2 px apart for %3 px labels")
                                                             .arg(visina).arg(razmak).arg(red)));
            }
        }
    }

    // A formula model's curve is drawn as a built-in model's, its error over
    // the points the run's best value; the chart names each value.
    void aFormulaModelsCurveIsDrawnWithItsNames()
    {
        UcitajParabolu(300, true);
        Pokreni();
        CekajKraj();
        TGrafFm &g = *w->GrafFm;
        QVERIFY(g.ImaKrivulju() && g.CVModel->isVisibleTo(&g));
        std::array<double, 40> x{};
        ProvjeriKrivulju(g, x);
        QLocale jezik;
        jezik.setNumberOptions(QLocale::OmitGroupSeparator);
        QCOMPARE(g.CVModel->chart()->title(),
                 TGrafFm::NaslovModela(QStringLiteral("a = %1, b = %2, c = %3")
                                           .arg(jezik.toString(x[0], 'g', 6), jezik.toString(x[1], 'g', 6),
                                                jezik.toString(x[2], 'g', 6))));
    }

    void refusedRunLeavesTheChartsEmpty()
    {
        UcitajParabolu(40);
        Ucitaj(Procitaj(Put("zadatak.ul")) + "# VELPOP 0\n");
        Pokreni();
        CekajKraj();
        QCOMPARE(w->ZadnjiIshod()->KrajRuna, morvik::Kraj::Odbijen);
        QVERIFY(!w->GrafFm->ImaPovijest());
        QVERIFY(w->GrafFm->LSNajbolji->points().isEmpty());
        QVERIFY(w->GrafFm->LSModel->points().isEmpty());
    }

    void theChartFollowsItsRunWindow()
    {
        UcitajSinus(40);
        Pokreni();
        CekajKraj();
        TGrafFm &g = *w->GrafFm;
        QVERIFY(g.ImaPovijest());
        // It stands on the screen whole.
        QVERIFY(g.screen()->availableGeometry().contains(g.frameGeometry()));
        // Another file in the window: cleared.
        w->PostaviDatoteku(Put("drugi.ul"));
        g.Ocisti();
        QVERIFY(!g.ImaPovijest());
        QVERIFY(g.LSNajbolji->points().isEmpty());
        QVERIFY(!g.BBCsv->isEnabled());
        // It closes with its run window.
        QVERIFY(g.isVisible());
        QTest::mouseClick(w->BBClose, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(!g.isVisible());
    }

    void saveImageAtAChosenSizeAndAsSvg_data()
    {
        QTest::addColumn<bool>("krivulja");
        QTest::newRow("best value only") << false;
        QTest::newRow("with the model chart") << true;
    }
    void saveImageAtAChosenSizeAndAsSvg()
    {
        QFETCH(bool, krivulja);
        if (krivulja)
            UcitajParabolu(60);
        else
            UcitajSinus(60);
        Pokreni();
        CekajKraj();
        TGrafFm &g = *w->GrafFm;

        // Cancelled: nothing written.
        upiti->obrisi();
        upiti->izbori.enqueue(std::nullopt);
        QTest::mouseClick(g.BBSpremi, Qt::LeftButton);
        QCOMPARE(upiti->spremanja.size(), 1);
        const TDatotecniDijalog &d = upiti->spremanja.at(0);
        QCOMPARE(d.filter, QString::fromUtf8("PNG slika (*.png);;SVG crtež (*.svg)"));
        QCOMPARE(d.zadanaEkstenzija, QStringLiteral("png"));
        QVERIFY(d.pitajZaPrepisivanje);
        QVERIFY(QDir(dir->path()).entryList({QStringLiteral("*.png")}).isEmpty());

        g.SESirina->setValue(1000);
        g.SEVisina->setValue(700);
        const QString ime = Put("graf.png");
        upiti->izbori.enqueue(ime);
        QTest::mouseClick(g.BBSpremi, Qt::LeftButton);
        QVERIFY(Procitaj(ime).startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)));
        QImage slika;
        QVERIFY(slika.load(ime, "PNG"));
        QCOMPARE(slika.size(), QSize(1000, 700));
        // Drawn, not blank: more than the background's colour.
        QSet<QRgb> boje;
        for (int y = 0; y < slika.height(); y += 7)
            for (int x = 0; x < slika.width(); x += 7)
                boje.insert(slika.pixel(x, y));
        QVERIFY(boje.size() > 3);
        // The window's charts keep their own size.
        QVERIFY(g.CVNajbolji->chart()->size().width() <= g.CVNajbolji->width());
        // Drawn into a part of a page (as printing does): all of it there,
        // nothing outside it.
        {
            QImage strana(600, 800, QImage::Format_ARGB32);
            strana.fill(Qt::white);
            const QRect dio(50, 400, 500, 350);
            {
                QPainter p(&strana);
                g.Nacrtaj(p, dio);
            }
            QSet<QRgb> unutra;
            for (int y = 0; y < strana.height(); ++y)
                for (int x = 0; x < strana.width(); ++x) {
                    if (dio.contains(x, y))
                        unutra.insert(strana.pixel(x, y));
                    else
                        QCOMPARE(strana.pixel(x, y), QColor(Qt::white).rgb());
                }
            QVERIFY(unutra.size() > 3);
        }

        upiti->izbori.enqueue(Put("graf.svg"));
        QTest::mouseClick(g.BBSpremi, Qt::LeftButton);
        const QByteArray svg = Procitaj(Put("graf.svg"));
        QVERIFY(svg.contains("<svg"));
        QVERIFY(svg.contains("width=\"") && svg.contains("viewBox=\"0 0 1000 700\""));
        QVERIFY(svg.contains("Generacija"));
        // The model chart's title, before and after its curve is drawn.
        QCOMPARE(svg.contains("najbolje jedinke"), krivulja);
        QVERIFY(upiti->poruke.isEmpty());

        // A file that cannot be written is reported.
        upiti->izbori.enqueue(Put("nema/graf.png"));
        QVERIFY(!g.SpremiSliku());
        QCOMPARE(upiti->poruke.size(), 1);
    }

    void historyExportedAsCsv()
    {
        UcitajSinus(80);
        Pokreni();
        CekajKraj();
        TGrafFm &g = *w->GrafFm;
        QVERIFY(g.BBCsv->isEnabled());
        upiti->obrisi();
        upiti->izbori.enqueue(Put("povijest.csv"));
        QTest::mouseClick(g.BBCsv, Qt::LeftButton);
        QCOMPARE(upiti->spremanja.at(0).zadanaEkstenzija, QStringLiteral("csv"));
        const QByteArray csv = Procitaj(Put("povijest.csv"));
        QCOMPARE(csv, QByteArray::fromStdString(morvik::CsvPovijesti(morvik::ProcitajPovijest())));
        QVERIFY(csv.startsWith("generation,best,mean,worst,evaluations\n"));
        upiti->izbori.enqueue(Put("nema/povijest.csv"));
        QVERIFY(!g.IzveziCsv());
        QCOMPARE(upiti->poruke.size(), 1);
        // A function without a model writes no fit.
        QVERIFY(!QFile::exists(Put("povijest-model.csv")));
    }

    // A curve model's export carries its fit: each point, the model of the
    // best individual there and the residual, exactly, whatever the locale.
    void aCurveModelsFitIsExportedBesideItsHistory()
    {
        QLocale::setDefault(QLocale(QLocale::Croatian));
        const auto vrati = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
        UcitajParabolu(300);
        Pokreni();
        CekajKraj();
        TGrafFm &g = *w->GrafFm;
        QVERIFY(g.ImaKrivulju());
        upiti->obrisi();
        upiti->izbori.enqueue(Put("fit.csv"));
        QVERIFY(g.IzveziCsv());
        QVERIFY(upiti->poruke.isEmpty());
        QCOMPARE(TGrafFm::ImeCsvModela(Put("fit.csv")), Put("fit-model.csv"));
        QCOMPARE(TGrafFm::ImeCsvModela(Put("fit")), Put("fit-model"));
        const QList<QByteArray> redovi = Procitaj(Put("fit-model.csv")).split('\n');
        QCOMPARE(redovi.constFirst(), QByteArray("t,y,model,residual"));
        QCOMPARE(redovi.constLast(), QByteArray());
        QCOMPARE(redovi.size(), TockeParabole.size() + 2);
        double kvadrati = 0.0;
        for (qsizetype i = 0; i < TockeParabole.size(); ++i) {
            const QList<QByteArray> r = redovi.at(i + 1).split(',');
            QCOMPARE(r.size(), 4);
            std::array<double, 4> v{};
            for (int k = 0; k < 4; ++k) {
                const auto broj = morvik::CitajRealni(r.at(k).toStdString());
                QVERIFY2(broj.has_value(), r.at(k).constData());
                v[k] = *broj;
                // The shortest form that reads back.
                QCOMPARE(r.at(k), QByteArray::fromStdString(morvik::TocanRealni(v[k])));
            }
            QCOMPARE(QPointF(v[0], v[1]), TockeParabole.at(i));
            QCOMPARE(v[2], morvik::VrijednostModela(v[0], g.XKrivulje().data()));
            QCOMPARE(v[3], v[1] - v[2]);
            kvadrati += v[3] * v[3];
        }
        // The run's value is the negated squared error of this fit.
        QVERIFY(std::fabs(-kvadrati - VratiMaxV()) <= 1e-9 * std::max(1.0, std::fabs(VratiMaxV())));
        // A fit that cannot be written is told; the history was.
        QVERIFY(QDir().mkdir(Put("zauzeto-model.csv")));
        upiti->izbori.enqueue(Put("zauzeto.csv"));
        QVERIFY(!g.IzveziCsv());
        QCOMPARE(upiti->poruke.size(), 1);
        QVERIFY(upiti->poruke.constFirst().tekst.contains(Put("zauzeto-model.csv")));
    }
};

QTEST_MAIN(GrafTest)
#include "graf_test.moc"
