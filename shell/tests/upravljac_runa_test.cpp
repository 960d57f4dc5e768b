// The run window's controller without any widget (this program links no
// Qt Widgets): the buttons after every kind of ending, one look at the run
// per tick handed whole to the window and the chart, and the one rule that
// a modified document is saved before it runs.
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "run/Izvodenje.h"
#include "run/PovijestRuna.h"
#include "run/Ucitavanje.h"
#include "shell/dokument/Dokument.h"
#include "shell/dokument/MorvikDllHeader.h"
#include "shell/dokument/UpravljacRuna.h"
#include "shell/tests/DatotekeTestova.h"
#include "shell/tests/LazniUpiti.h"

namespace {

// Generous: the sanitizer build runs the engine many times slower.
constexpr int Strpljenje = 120000;

// Records what the controller hands its window.
class TLazniPrikaz final : public TPrikazRuna {
public:
    void Prikazi() override { ++prikaza; }
    void GrafIznova(const TPodaciRuna *podaci) override { iznova << (podaci != nullptr); }
    void GrafSnimka(const TSnimkaRuna &s) override { snimke << s; }

    int prikaza = 0;
    QList<bool> iznova;
    QList<TSnimkaRuna> snimke;
};

}  // namespace

class UpravljacRunaTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TLazniUpiti> upiti;
    std::unique_ptr<TLazniPrikaz> prikaz;
    std::unique_ptr<TUpravljacRuna> u;

    QString Put(const QString &ime) const { return dir->filePath(ime); }

    // A tournament search of one variable, named to the controller and
    // ready with an output file.
    void Pripremi(int maxGen, const QByteArray &dodatak = {})
    {
        Zapisi(Put("zadatak.ul"), "# A 0\n# BINARNA\n# RBR_FJE 0\n# DIM 1\n# G -1 2\n# VELPOP 10\n"
                                  "# M 0\n# K_MUT 0\n# NB 22\n# I " +
                                      QByteArray::number(maxGen) + "\n# J 1\n# O 0\n# S R N V N F.\n" +
                                      dodatak);
        u->PostaviDatoteku(Put("zadatak.ul"));
        u->Prikazan();
        upiti->izbori.enqueue(Put("run.out"));
        u->IzaberiIzlaz();
        QCOMPARE(u->Izlaz(), Put("run.out"));
    }

    void CekajKraj()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!u->RunInProgress(), Strpljenje);
        QTRY_VERIFY_WITH_TIMEOUT(u->ZadnjiIshod().has_value(), Strpljenje);
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        upiti = std::make_unique<TLazniUpiti>();
        prikaz = std::make_unique<TLazniPrikaz>();
        u = std::make_unique<TUpravljacRuna>(prikaz.get());
    }
    void cleanup()
    {
        u.reset();
        prikaz.reset();
        upiti.reset();
        dir.reset();
    }

    void everyEndingLeavesStartAvailable_data()
    {
        QTest::addColumn<QByteArray>("dodatak");
        QTest::addColumn<bool>("zaustavi");
        QTest::addColumn<int>("kraj");
        QTest::addColumn<bool>("next");
        QTest::addColumn<bool>("stop");
        QTest::newRow("finished") << QByteArray() << false << int(morvik::Kraj::Zavrsen) << true << false;
        QTest::newRow("refused") << QByteArray("# VELPOP 0\n") << false << int(morvik::Kraj::Odbijen) << true
                                 << false;
        // Stop gives the stopped buttons, which the end keeps.
        QTest::newRow("stopped") << QByteArray() << true << int(morvik::Kraj::Zaustavljen) << false << true;
    }
    void everyEndingLeavesStartAvailable()
    {
        QFETCH(QByteArray, dodatak);
        QFETCH(bool, zaustavi);
        QFETCH(int, kraj);
        QFETCH(bool, next);
        QFETCH(bool, stop);
        Pripremi(zaustavi ? 2000000000 : 40, dodatak);
        u->Start(QStringLiteral("3"));
        QVERIFY(!u->Gumbi().Start);
        QVERIFY(u->Gumbi().Stop);
        if (zaustavi)
            u->Stop();
        CekajKraj();
        QCOMPARE(int(u->ZadnjiIshod()->KrajRuna), kraj);
        const TGumbiRuna g = u->Gumbi();
        QVERIFY(g.Start);
        QCOMPARE(g.Next, next);
        QCOMPARE(g.Stop, stop);
        QVERIFY(g.Close);
        QVERIFY(!u->RunActive());
        // And Start begins the next run at once.
        u->Start(QStringLiteral("3"));
        QVERIFY(!u->ZadnjiIshod().has_value());
        QVERIFY(!u->Gumbi().Start);
        u->StopAndWait();
    }

    void eachTickHandsOneLookToWindowAndChart()
    {
        Pripremi(300);
        u->Start(QStringLiteral("7"));
        CekajKraj();
        // The chart cleared for the file, then started afresh for the run,
        // with its function's data.
        QCOMPARE(prikaz->iznova, (QList<bool>{false, true}));
        QCOMPARE(u->PodaciRuna().RbrFje, 0);
        QVERIFY(!u->PodaciRuna().Krivulja);

        prikaz->snimke.clear();
        const int prije = prikaz->prikaza;
        u->Otkucaj();
        QCOMPARE(prikaz->snimke.size(), 1);
        QVERIFY(prikaz->prikaza > prije);
        // One moment of the run in all its parts, as the engine holds it,
        // and the window's line and bar read from the same look.
        const TSnimkaRuna &s = prikaz->snimke.constFirst();
        const morvik::Napredak n = morvik::Izvodenje::Procitaj();
        QCOMPARE(s.Napredak.Generacija, n.Generacija);
        QCOMPARE(s.Napredak.Najbolja, n.Najbolja);
        QCOMPARE(s.Napredak.Generacija, 300);
        const morvik::PovijestRuna p = morvik::ProcitajPovijest();
        QVERIFY(s.Povijest.Napredci == p.Napredci);
        QVERIFY(s.Povijest.Uzorci == p.Uzorci);
        QVERIFY(!s.Povijest.Napredci.empty());
        QCOMPARE(s.Povijest.Napredci.back().Vrijednost, s.Napredak.Najbolja);
        QCOMPARE(s.Najbolji, morvik::NajboljiSada());
        QCOMPARE(s.Najbolji.size(), std::size_t(1));
        QCOMPARE(u->TekstNapretka(), TUpravljacRuna::TekstNapretka(s.Napredak.Najbolja, 300));
        QCOMPARE(u->TrakaVrijednost(), 300);
        QCOMPARE(u->TrakaMaksimum(), 300);
        QCOMPARE(u->Snimka().Napredak.Generacija, 300);
    }

    void aModifiedDocumentIsSavedBeforeItRuns()
    {
        TDokument dok;
        dok.Novi();
        u->PratiDokument(&dok);
        Pripremi(40);
        // The window runs the document's own file while it is modified.
        const QString ime = Put("zadatak.ul");
        dok.Spremljen(ime);
        dok.OznaciIzmjenu();
        u->Start(QString());
        QCOMPARE(upiti->tekstovi(),
                 QStringList{QStringLiteral("Datoteku treba snimiti prije pokretanja Genetskog Algoritma!!")});
        QVERIFY(!u->RunInProgress());
        QVERIFY(!u->ZadnjiIshod().has_value());
        // Saved, it runs.
        dok.Spremljen(ime);
        upiti->obrisi();
        u->Start(QString());
        CekajKraj();
        QVERIFY(upiti->poruke.isEmpty());
        QCOMPARE(u->ZadnjiIshod()->KrajRuna, morvik::Kraj::Zavrsen);
    }
};

QTEST_GUILESS_MAIN(UpravljacRunaTest)
#include "upravljac_runa_test.moc"
