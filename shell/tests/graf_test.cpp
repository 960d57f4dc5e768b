// The chart window: what counts as a new sample, the model curve's
// abscissae and values, the charts fed by real runs from the run window,
// and the saved image.
#include <QChartView>
#include <QFile>
#include <QImage>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QtTest>

#include <array>
#include <cmath>
#include <limits>
#include <memory>

#include "Graf.h"
#include "Datoteke.h"
#include "LazniUpiti.h"
#include "MorvikDllHeader.h"
#include "Vrsta.h"

namespace {

// Generous: the sanitizer build runs the engine many times slower.
constexpr int Strpljenje = 120000;
constexpr int Beskonacno = 2000000000;

using TUzorci = QList<QPointF>;

struct TKorak {
    int gen;
    double najbolja;
    TNizNajboljih::Ishod ishod;
};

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

// Neither coordinate falls anywhere along the series.
void ProvjeriNepadajuci(const TUzorci &s)
{
    for (qsizetype i = 1; i < s.size(); ++i) {
        QVERIFY2(s.at(i).x() >= s.at(i - 1).x(), qPrintable(QString::number(i)));
        QVERIFY2(s.at(i).y() >= s.at(i - 1).y(), qPrintable(QString::number(i)));
    }
}

}  // namespace

Q_DECLARE_METATYPE(QList<TKorak>)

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
    }

    // Function 21 in three variables on the parabola's points.
    void UcitajParabolu(int maxGen)
    {
        QByteArray ul = "# A 1\n# FP\n# RBR_FJE 21\n# DIM 3\n# G -10 10\n# G -10 10\n# G -10 10\n"
                        "# VELPOP 60\n# M 30\n# K_MUT 6\n# NB 16\n# I " +
                        QByteArray::number(maxGen) + "\n# J 1\n# O 50\n# S R F.\n";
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
        QVERIFY(w->RunInProgress());
    }

    void CekajKraj()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!w->RunInProgress(), Strpljenje);
        QCoreApplication::processEvents();  // the worker's news arrives queued
    }

    // The chart shows exactly the kept series, and ends at the engine's
    // final record.
    void ProvjeriNizNakonRuna(const TGrafFm &g)
    {
        const TUzorci &s = g.Niz().Tocke();
        QCOMPARE(g.LSNajbolji->points(), s);
        QVERIFY2(s.size() > 1, qPrintable(QString::number(s.size())));
        ProvjeriNepadajuci(s);
        QCOMPARE(s.constLast().y(), VratiMaxV());
        QCOMPARE(s.constLast().x(), double(VratiRbrGen()));
        // The axes take in the whole series.
        QVERIFY(g.OsGeneracija->min() <= s.constFirst().x());
        QVERIFY(g.OsGeneracija->max() >= s.constLast().x());
        QVERIFY(g.OsDobrota->min() <= s.constFirst().y());
        QVERIFY(g.OsDobrota->max() >= s.constLast().y());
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

    void samplesKeptOrRestarted_data()
    {
        QTest::addColumn<QList<TKorak>>("koraci");
        QTest::addColumn<TUzorci>("niz");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        using I = TNizNajboljih;
        QTest::newRow("unchanged samples are not kept")
            << QList<TKorak>{{0, 1.0, I::Dodan}, {0, 1.0, I::Isti}, {0, 1.0, I::Isti}}
            << TUzorci{{0, 1.0}};
        QTest::newRow("a new generation or a new best is a new point")
            << QList<TKorak>{{0, 1.0, I::Dodan}, {5, 1.0, I::Dodan}, {5, 1.5, I::Dodan},
                             {9, 2.0, I::Dodan}, {9, 2.0, I::Isti}}
            << TUzorci{{0, 1.0}, {5, 1.0}, {5, 1.5}, {9, 2.0}};
        QTest::newRow("the counter starting again begins a new series")
            << QList<TKorak>{{40, 2.0, I::Dodan}, {40, 2.5, I::Dodan}, {0, 0.5, I::Iznova},
                             {3, 0.5, I::Dodan}}
            << TUzorci{{0, 0.5}, {3, 0.5}};
        // An earlier run's record, then the new population's first value.
        QTest::newRow("a lower best begins a new series")
            << QList<TKorak>{{0, 2.85, I::Dodan}, {0, -1.0, I::Iznova}, {1, -0.5, I::Dodan}}
            << TUzorci{{0, -1.0}, {1, -0.5}};
        QTest::newRow("values that cannot be placed are not kept")
            << QList<TKorak>{{0, nan, I::Isti}, {1, 3.0, I::Dodan}, {2, inf, I::Isti},
                             {3, -inf, I::Isti}, {4, 3.0, I::Dodan}}
            << TUzorci{{1, 3.0}, {4, 3.0}};
        QTest::newRow("negative values rise toward zero")
            << QList<TKorak>{{0, -5000.0, I::Dodan}, {1, -12.5, I::Dodan}, {2, -0.0, I::Dodan},
                             {3, 0.0, I::Dodan}}
            << TUzorci{{0, -5000.0}, {1, -12.5}, {2, 0.0}, {3, 0.0}};
    }
    void samplesKeptOrRestarted()
    {
        QFETCH(QList<TKorak>, koraci);
        QFETCH(TUzorci, niz);
        TNizNajboljih n;
        for (qsizetype i = 0; i < koraci.size(); ++i) {
            const TKorak &k = koraci.at(i);
            QCOMPARE(int(n.Dodaj(k.gen, k.najbolja)), int(k.ishod));
        }
        QCOMPARE(n.Tocke(), niz);
        n.Obrisi();
        QVERIFY(n.Prazan());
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
        for (int f : {20, 21, 22, 25, 30})
            QTest::addRow("%d", f) << f << true;
        for (int f : {0, 7, 10, 19, 23, 24, 26, 29, 31, -1})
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

    void runFeedsTheBestValueSeries()
    {
        // A run that goes on until stopped, so that the timer takes several
        // samples however fast the machine.
        UcitajSinus(Beskonacno);
        Pokreni();
        TGrafFm &g = *w->GrafFm;
        QVERIFY(g.isVisible());
        QVERIFY(!g.CVModel->isVisibleTo(&g));
        QCOMPARE(g.OsGeneracija->titleText(), QStringLiteral("Generacija"));
        QCOMPARE(g.OsDobrota->titleText(), QStringLiteral("Najbolja dobrota"));
        QTRY_VERIFY_WITH_TIMEOUT(g.Niz().Tocke().size() >= 3, Strpljenje);
        ProvjeriNepadajuci(g.LSNajbolji->points());
        QTest::mouseClick(w->BBStop, Qt::LeftButton);
        CekajKraj();
        QCOMPARE(VratiNext(), 2);
        ProvjeriNizNakonRuna(g);
        QVERIFY(!g.ImaKrivulju());

        // The next run starts from an empty series.
        UcitajSinus(40);
        QTest::mouseClick(w->BBStart, Qt::LeftButton);
        QVERIFY(g.Niz().Prazan());
        QVERIFY(g.LSNajbolji->points().isEmpty());
        CekajKraj();
        QCOMPARE(VratiNext(), 3);
        const TUzorci &s = g.Niz().Tocke();
        QVERIFY(!s.isEmpty());
        ProvjeriNepadajuci(s);
        QCOMPARE(s.constLast(), QPointF(40, VratiMaxV()));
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
        QTRY_VERIFY_WITH_TIMEOUT(g.Niz().Tocke().size() >= 3, Strpljenje);
        QVERIFY(!g.LSModel->points().isEmpty());
        QTest::mouseClick(w->BBStop, Qt::LeftButton);
        CekajKraj();
        ProvjeriNizNakonRuna(g);

        // A run that ends by itself.
        UcitajParabolu(300);
        QTest::mouseClick(w->BBStart, Qt::LeftButton);
        QVERIFY(g.LSModel->points().isEmpty());
        CekajKraj();
        QCOMPARE(VratiNext(), 3);
        QCOMPARE(g.Niz().Tocke().constLast(), QPointF(300, VratiMaxV()));

        std::array<double, 40> x{};
        QCOMPARE(VratiNajbolji(x.data()), 3);
        QCOMPARE(g.XKrivulje(), x);
        QList<double> t;
        for (const QPointF &p : TockeParabole)
            t << p.x() << p.y();
        const QList<QPointF> k =
            KrivuljaModela(ApscisePrikaza(t.constData(), int(TockeParabole.size())), x.data());
        QCOMPARE(g.TockeModela(), k);
        QCOMPARE(g.LSModel->points(), k);
        // The model's error over the points is the run's best value.
        double greska = 0.0;
        for (const QPointF &p : TockeParabole)
            greska += std::pow(ModelVrijednost(p.x(), x.data()) - p.y(), 2.0);
        QCOMPARE(-greska, VratiMaxV());
        // The axes take in every point and the curve.
        for (const QList<QPointF> &l : {g.TockeNiza(), g.TockeModela()})
            for (const QPointF &p : l) {
                QVERIFY(p.x() >= g.OsT->min() && p.x() <= g.OsT->max());
                QVERIFY(p.y() >= g.OsY->min() && p.y() <= g.OsY->max());
            }
    }

    void refusedRunLeavesTheChartsEmpty()
    {
        UcitajParabolu(40);
        PostaviVPop(0);
        Pokreni();
        CekajKraj();
        QVERIFY(w->GrafFm->Niz().Prazan());
        QVERIFY(w->GrafFm->LSNajbolji->points().isEmpty());
        QVERIFY(w->GrafFm->LSModel->points().isEmpty());
    }

    void saveImageWritesAPng_data()
    {
        QTest::addColumn<bool>("krivulja");
        QTest::newRow("best value only") << false;
        QTest::newRow("with the model chart") << true;
    }
    void saveImageWritesAPng()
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
        QCOMPARE(d.filter, QStringLiteral("Slike (*.png)"));
        QCOMPARE(d.zadanaEkstenzija, QStringLiteral("png"));
        QVERIFY(d.pitajZaPrepisivanje);
        QVERIFY(QDir(dir->path()).entryList({QStringLiteral("*.png")}).isEmpty());

        const QString ime = Put("graf.png");
        upiti->izbori.enqueue(ime);
        QTest::mouseClick(g.BBSpremi, Qt::LeftButton);
        QFile f(ime);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(8) == QByteArray("\x89PNG\r\n\x1a\n", 8));
        f.close();
        QImage slika;
        QVERIFY(slika.load(ime, "PNG"));
        QVERIFY(slika.width() > 0 && slika.height() > 0);
        // Both charts when there are two, one under the other.
        const int visina = g.CVNajbolji->height() + (krivulja ? g.CVModel->height() : 0);
        QVERIFY(slika.height() * 1.0 / slika.devicePixelRatio() >= visina);
        QVERIFY(upiti->poruke.isEmpty());

        // A file that cannot be written is reported.
        upiti->izbori.enqueue(Put("nema/graf.png"));
        QVERIFY(!g.SpremiSliku());
        QCOMPARE(upiti->poruke.size(), 1);
    }
};

QTEST_MAIN(GrafTest)
#include "graf_test.moc"
