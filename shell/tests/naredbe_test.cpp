// The file commands apart from any widget, against a stand-in window: here
// a run can be in progress whenever the test says so.
#include <QTemporaryDir>
#include <QtTest>

#include "LazniUpiti.h"
#include "MorvikDllHeader.h"
#include "Naredbe.h"

namespace {

class TLazniProzor final : public TProzorDokumenta {
public:
    QWidget *Roditelj() override { return nullptr; }
    void PrikaziDokument() override { ++prikaza; }
    void PostaviNaslov(const QString &n) override { naslov = n; }
    void PrimijeniKontrole(const TKontrole &k) override { kontrole = k; }
    bool RunInProgress() override { return runUTijeku; }
    void PrikaziProzorVrste(const QString &n) override { prozoriVrste << n; }

    bool runUTijeku = false;
    int prikaza = 0;
    QString naslov;
    TKontrole kontrole;
    QStringList prozoriVrste;
};

}  // namespace

class TNaredbeTest : public QObject {
    Q_OBJECT

    QTemporaryDir mapa_;

private slots:
    void init() { PocetnoStanjeDokumenta(); }

    void openAndStartAreRefusedWhileARunIsInProgress()
    {
        TLazniUpiti upiti;
        TLazniProzor prozor;
        TNaredbe naredbe(prozor);
        naredbe.Pocetak();
        const QString put = mapa_.filePath(QStringLiteral("r.ul"));
        TParametri p;
        p.VPop = 10;
        QVERIFY(SaveParamFile(put, p));
        QVERIFY(naredbe.OtvoriDatoteku(put));
        QVERIFY(prozor.kontrole.Start);
        naredbe.Izmijenjeno();  // unsaved changes: Open would otherwise ask

        prozor.runUTijeku = true;
        naredbe.FileOpen();
        naredbe.Start();
        QCOMPARE(upiti.tekstovi(),
                 QStringList({QStringLiteral("Genetski Algoritam je u tijeku: zaustavite ga prije "
                                             "otvaranja druge datoteke!"),
                              QStringLiteral("Genetski Algoritam je u tijeku: zaustavite ga prije "
                                             "novog pokretanja!")}));
        for (const auto &poruka : upiti.poruke) {
            QCOMPARE(poruka.naslov, QStringLiteral("Obavijest"));
            QCOMPARE(poruka.gumbi, QMessageBox::StandardButtons(QMessageBox::Ok));
        }
        QVERIFY(upiti.otvaranja.isEmpty());
        QVERIFY(prozor.prozoriVrste.isEmpty());
        QCOMPARE(CurrentFile, put);
        QVERIFY(Modified);

        // Once the run is over both work again.
        prozor.runUTijeku = false;
        upiti.obrisi();
        naredbe.FileSave();
        naredbe.Start();
        QVERIFY(upiti.poruke.isEmpty());
        QCOMPARE(prozor.prozoriVrste, QStringList{QStringLiteral("Morvik - ") + put});
    }

    void newAndSaveStayAvailableDuringARun()
    {
        TLazniUpiti upiti;
        TLazniProzor prozor;
        TNaredbe naredbe(prozor);
        naredbe.Pocetak();
        prozor.runUTijeku = true;
        naredbe.FileNew();
        QCOMPARE(CurrentFile, QStringLiteral("Untitled1.ul"));
        QCOMPARE(prozor.naslov, QStringLiteral("Morvik V0.8 - Untitled1.ul"));
        const QString put = mapa_.filePath(QStringLiteral("n.ul"));
        upiti.izbori.enqueue(put);
        naredbe.FileSave();
        QVERIFY(QFile::exists(put));
        QVERIFY(upiti.poruke.isEmpty());
    }

    void commandLineOpenNeedsNoDialog()
    {
        TLazniUpiti upiti;
        TLazniProzor prozor;
        TNaredbe naredbe(prozor);
        naredbe.Pocetak();
        QCOMPARE(prozor.kontrole, TKontrole{});
        const QString put = mapa_.filePath(QStringLiteral("k.ul"));
        QVERIFY(SaveParamFile(put, TParametri{}));
        QVERIFY(naredbe.OtvoriDatoteku(put));
        QVERIFY(upiti.otvaranja.isEmpty());
        QCOMPARE(prozor.kontrole, (TKontrole{true, true, false, true, true}));
        QCOMPARE(prozor.prikaza, 1);
        QVERIFY(HasFileName);
        QVERIFY(!Modified);

        QVERIFY(!naredbe.OtvoriDatoteku(mapa_.filePath(QStringLiteral("nema.ul"))));
        QCOMPARE(CurrentFile, put);
        QCOMPARE(upiti.poruke.size(), 1);
    }
};

QTEST_MAIN(TNaredbeTest)
#include "naredbe_test.moc"
