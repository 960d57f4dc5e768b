// The run window with real runs of the engine: the button table, the output
// and latest-record files, Next, Stop, Close, the refusals that keep two runs
// from meeting inside the engine, and the progress bar and line.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <memory>

#include "Datoteke.h"
#include "LazniUpiti.h"
#include "MorvikDllHeader.h"
#include "Prozor.h"
#include "ThreadVrsta.h"
#include "Vrsta.h"

namespace {

// Generous: the sanitizer build runs the engine many times slower.
constexpr int Strpljenje = 120000;

// Generations enough that a run never ends by itself within a test.
constexpr int Beskonacno = 2000000000;

// Enabled state of Start, Next, Stop and Close.
struct TGumbi {
    bool start, next, stop, close;
};

TGumbi Gumbi(const TVrstaFm &w)
{
    return {w.BBStart->isEnabled(), w.BBNext->isEnabled(), w.BBStop->isEnabled(),
            w.BBClose->isEnabled()};
}

const TGumbi Shown{false, false, false, true};
const TGumbi Ready{true, false, false, true};
const TGumbi Running{false, true, true, true};
const TGumbi Stopped{true, false, true, true};

#define PROVJERI_GUMBE(w, g)                                                                       \
    do {                                                                                           \
        const TGumbi s = Gumbi(w);                                                                 \
        QCOMPARE(s.start, (g).start);                                                              \
        QCOMPARE(s.next, (g).next);                                                                \
        QCOMPARE(s.stop, (g).stop);                                                                \
        QCOMPARE(s.close, (g).close);                                                              \
    } while (0)

// The progress line's values; fails the test when the line has another form.
struct TNapredak {
    QString prefiks;  // what comes before the values: the ending, or nothing
    double najbolja = 0.0;
    int gen = -1;
};

TNapredak Napredak(const QString &linija)
{
    static const QRegularExpression oblik(
        QStringLiteral("^(.*)Najbolja dobrota: (\\S+)  Generacija: (\\d+)$"));
    const QRegularExpressionMatch m = oblik.match(linija);
    TNapredak n;
    if (!m.hasMatch())
        return n;
    bool broj = false;
    n.najbolja = QLocale::c().toDouble(m.captured(2), &broj);
    if (!broj)
        return n;
    n.prefiks = m.captured(1);
    n.gen = m.captured(3).toInt();
    return n;
}

}  // namespace

class VrstaTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TLazniUpiti> upiti;
    std::unique_ptr<TVrstaFm> w;

    QString Put(const QString &ime) const { return dir->filePath(ime); }
    QString Izlaz() const { return Put(QStringLiteral("run.out")); }
    QString Zadnji() const { return Put(QStringLiteral("TEMP.$$$")); }

    // Loads a tournament search of one variable into the engine, as the
    // main window's Start does before it shows the run window. The report
    // template makes every record three lines.
    void Ucitaj(int maxGen)
    {
        const QByteArray ul = "# A 0\n# BINARNA\n# RBR_FJE 0\n# DIM 1\n# G -1 2\n# VELPOP 10\n"
                              "# M 0\n# K_MUT 0\n# NB 22\n# I " +
                              QByteArray::number(maxGen) +
                              "\n# J 1\n# O 0\n# S R N V N F.\n";
        Zapisi(Put("zadatak.ul"), ul);
        PostaviImeDat(QFile::encodeName(Put("zadatak.ul")).constData());
        QCOMPARE(ucitaj_parametre(), 0);
    }

    // Shows the window and chooses the output file through its dialog.
    void PrikaziIOdaberi(const QString &izlaz)
    {
        w->show();
        upiti->izbori.enqueue(izlaz);
        QTest::mouseClick(w->SBDat, Qt::LeftButton);
        QCOMPARE(w->EDat->text(), izlaz);
    }

    void CekajKraj()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!w->RunInProgress(), Strpljenje);
        // The worker's news arrives queued.
        QCoreApplication::processEvents();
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
        QDir::setCurrent(QDir::tempPath());
        dir.reset();
    }

    void buttonTableThroughAllStates()
    {
        Ucitaj(Beskonacno);
        w->show();
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Morvik"));
        PROVJERI_GUMBE(*w, Shown);

        // A cancelled dialog changes nothing.
        upiti->izbori.enqueue(std::nullopt);
        w->SBDatClick();
        PROVJERI_GUMBE(*w, Shown);
        QVERIFY(w->EDat->text().isEmpty());

        upiti->izbori.enqueue(Izlaz());
        w->SBDatClick();
        PROVJERI_GUMBE(*w, Ready);
        QCOMPARE(w->EDat->text(), Izlaz());

        QTest::mouseClick(w->BBStart, Qt::LeftButton);
        PROVJERI_GUMBE(*w, Running);
        QVERIFY(w->RunInProgress());

        QTest::mouseClick(w->BBStop, Qt::LeftButton);
        PROVJERI_GUMBE(*w, Stopped);
        CekajKraj();
        QCOMPARE(VratiNext(), 2);
        // Stop pressed twice: Start stays enabled and Next disabled.
        QTest::mouseClick(w->BBStop, Qt::LeftButton);
        PROVJERI_GUMBE(*w, Stopped);

        // Stopped goes to Ready when a file is chosen.
        upiti->izbori.enqueue(Izlaz());
        w->SBDatClick();
        PROVJERI_GUMBE(*w, Ready);

        QTest::mouseClick(w->BBClose, Qt::LeftButton);
        QVERIFY(!w->isVisible());

        // Shown again: field and memo empty, the Shown pattern.
        w->MIzlaz->setPlainText(QStringLiteral("staro"));
        w->show();
        PROVJERI_GUMBE(*w, Shown);
        QVERIFY(w->EDat->text().isEmpty());
        QVERIFY(w->MIzlaz->toPlainText().isEmpty());
        QVERIFY(upiti->poruke.isEmpty());
    }

    void outputDialogSettings()
    {
        w->show();
        upiti->izbori.enqueue(Izlaz());
        w->SBDatClick();
        upiti->izbori.enqueue(std::nullopt);
        w->SBDatClick();
        QCOMPARE(upiti->spremanja.size(), 2);
        const TDatotecniDijalog &d = upiti->spremanja.at(0);
        QCOMPARE(d.naslov, QStringLiteral("Izlazna Datoteka"));
        QCOMPARE(d.filter, QStringLiteral("Morvik Izlazna Datoteka (*.out);;Sve Datoteke (*.*)"));
        QCOMPARE(d.zadanaEkstenzija, QStringLiteral("out"));
        QVERIFY(d.pitajZaPrepisivanje);
        QVERIFY(d.predlozenoIme.isEmpty());
        // The dialog starts with the name of its previous use.
        QCOMPARE(upiti->spremanja.at(1).predlozenoIme, Izlaz());
        QCOMPARE(w->EDat->text(), Izlaz());
    }

    void refusedOutputNamesAreOfferedAgain_data()
    {
        QTest::addColumn<QString>("koji");
        QTest::newRow("too long for the engine") << "dugo";
        QTest::newRow("read-only") << "samo za citanje";
    }
    void refusedOutputNamesAreOfferedAgain()
    {
        QFETCH(QString, koji);
        QString los;
        if (koji == "dugo") {
            los = Put(QString(300, QLatin1Char('d')) + ".out");
        } else {
            los = Put("zasticeno.out");
            Zapisi(los, "x");
            QFile::setPermissions(los, QFileDevice::ReadOwner | QFileDevice::ReadUser);
            if (QFileInfo(los).isWritable())
                QSKIP("this user may write read-only files");
        }
        w->show();
        upiti->izbori.enqueue(los);
        upiti->izbori.enqueue(Izlaz());
        w->SBDatClick();
        QCOMPARE(upiti->spremanja.size(), 2);
        QCOMPARE(upiti->spremanja.at(1).predlozenoIme, los);
        QCOMPARE(upiti->poruke.size(), 1);
        QCOMPARE(w->EDat->text(), Izlaz());
        PROVJERI_GUMBE(*w, Ready);
    }

    void runThatEndsWritesBothFilesAndNextShowsTheRecord()
    {
        Ucitaj(40);
        PrikaziIOdaberi(Izlaz());
        // Start deletes an old output file: the report begins empty.
        Zapisi(Izlaz(), "STARI IZVJESTAJ\r\n");
        QTest::mouseClick(w->BBStart, Qt::LeftButton);
        CekajKraj();
        QCOMPARE(VratiNext(), 3);
        // The end of a run changes nothing in the window.
        PROVJERI_GUMBE(*w, Running);
        QVERIFY(w->STPoruka->text().isEmpty());

        const QByteArray izlaz = Procitaj(Izlaz());
        const QByteArray zadnji = Procitaj(Zadnji());
        QVERIFY(!izlaz.contains("STARI"));
        // The closing record: three lines, the counter at MaxGen; the
        // latest-record file holds it alone, the output file ends with it.
        QVERIFY(!zadnji.isEmpty());
        QVERIFY(izlaz.endsWith(zadnji));
        QCOMPARE(zadnji.count("\r\n"), 3);
        QVERIFY(zadnji.startsWith("     40 \r\n"));

        QTest::mouseClick(w->BBNext, Qt::LeftButton);
        const QStringList linije = w->MIzlaz->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(linije.size(), 3);
        QCOMPARE(linije.at(0), QStringLiteral("     40 "));
        // The engine's own copy of the last line built says the same.
        QStringList kodStroja = QString::fromLatin1(VratiMorvikIspis()).split(QStringLiteral("\r\n"));
        QCOMPARE(kodStroja.takeLast(), QString());
        QCOMPARE(linije, kodStroja);
        bool broj = false;
        const double x = linije.at(1).trimmed().toDouble(&broj);
        QVERIFY(broj && x >= -1.0 && x <= 2.0);

        // Stop brings it to Stopped; Start runs again with the same file.
        QTest::mouseClick(w->BBStop, Qt::LeftButton);
        PROVJERI_GUMBE(*w, Stopped);
        Zapisi(Izlaz(), "OZNAKA\r\n", QIODevice::Append);
        QTest::mouseClick(w->BBStart, Qt::LeftButton);
        CekajKraj();
        const QByteArray drugi = Procitaj(Izlaz());
        QVERIFY(!drugi.contains("OZNAKA"));
        QVERIFY(drugi.endsWith(Procitaj(Zadnji())));
    }

    void nextShowsTheLatestRecordFile_data()
    {
        QTest::addColumn<bool>("postoji");
        QTest::addColumn<QByteArray>("sadrzaj");
        QTest::addColumn<QString>("memo");
        QTest::newRow("one line") << true << QByteArray("  12 0.5\r\n") << "  12 0.5";
        QTest::newRow("several lines")
            << true << QByteArray("a\r\nb\r\n\r\nc\r\n") << "a\nb\n\nc";
        QTest::newRow("template without full stop")
            << true << QByteArray("x\n\r\n") << "x\n";
        QTest::newRow("no final line end") << true << QByteArray("a\r\nb") << "a\nb";
        QTest::newRow("empty file empties the memo") << true << QByteArray() << "";
        QTest::newRow("Windows-1250 letters")
            << true << QByteArray("\x8a\x9a\xe8\xe6\x9e\xf0\r\n") << QString::fromUtf8("Šščćžđ");
        QTest::newRow("missing file keeps the memo") << false << QByteArray() << "prije";
    }
    void nextShowsTheLatestRecordFile()
    {
        QFETCH(bool, postoji);
        QFETCH(QByteArray, sadrzaj);
        QFETCH(QString, memo);
        PrikaziIOdaberi(Izlaz());
        w->MIzlaz->setPlainText(QStringLiteral("prije"));
        if (postoji)
            Zapisi(Zadnji(), sadrzaj);
        w->BBNextClick();
        QCOMPARE(w->MIzlaz->toPlainText(), memo);
        // Next never touches the file.
        QCOMPARE(QFile::exists(Zadnji()), postoji);
    }

    void stopEndsTheRunAndRestartEmptiesTheOutput()
    {
        Ucitaj(Beskonacno);
        PrikaziIOdaberi(Izlaz());
        QTest::mouseClick(w->BBStart, Qt::LeftButton);
        QVERIFY(w->RunInProgress());
        TVrsta *prvi = w->TekuciRadnik();
        std::atomic<bool> prviGotov{false};
        connect(prvi, &QThread::finished, prvi, [&] { prviGotov = true; }, Qt::DirectConnection);

        // Start pressed right after Stop waits for the earlier worker to
        // leave the engine, then runs: no refusal, no second run inside.
        QTest::mouseClick(w->BBStop, Qt::LeftButton);
        QTest::mouseClick(w->BBStart, Qt::LeftButton);
        QVERIFY(prviGotov);
        QVERIFY(w->TekuciRadnik() != prvi);
        QVERIFY(w->RunInProgress());
        PROVJERI_GUMBE(*w, Running);
        QVERIFY(upiti->poruke.isEmpty());

        QTest::mouseClick(w->BBStop, Qt::LeftButton);
        CekajKraj();
        QCOMPARE(VratiNext(), 2);
        // A stopped run writes no closing line and says nothing.
        QVERIFY(w->STPoruka->text().isEmpty());

        // A short run now: its report starts from an empty file.
        PostaviMaxGen(30);
        Zapisi(Izlaz(), "OZNAKA\r\n", QIODevice::Append);
        QTest::mouseClick(w->BBStart, Qt::LeftButton);
        CekajKraj();
        const QByteArray izlaz = Procitaj(Izlaz());
        QVERIFY(!izlaz.contains("OZNAKA"));
        QVERIFY(izlaz.endsWith(Procitaj(Zadnji())));
        QVERIFY(izlaz.contains("     30 \r\n"));
    }

    void overlappingActionsAreRefusedDuringARun()
    {
        Ucitaj(Beskonacno);
        PrikaziIOdaberi(Izlaz());
        QTest::mouseClick(w->BBStart, Qt::LeftButton);
        TVrsta *radnik = w->TekuciRadnik();

        // A second Start.
        w->BBStartClick();
        QCOMPARE(upiti->poruke.size(), 1);
        QVERIFY(upiti->poruke.at(0).tekst.contains(QStringLiteral("Stop")));
        QCOMPARE(w->TekuciRadnik(), radnik);
        QVERIFY(w->RunInProgress());
        PROVJERI_GUMBE(*w, Running);

        // A new output file: the dialog is not even offered.
        upiti->izbori.enqueue(Put("drugi.out"));
        QTest::mouseClick(w->SBDat, Qt::LeftButton);
        QCOMPARE(upiti->poruke.size(), 2);
        QVERIFY(upiti->poruke.at(1).tekst.contains(QStringLiteral("izlazna datoteka")));
        QCOMPARE(upiti->spremanja.size(), 1);
        QCOMPARE(w->EDat->text(), Izlaz());
        PROVJERI_GUMBE(*w, Running);

        // A close request before any Stop or Close is refused silently.
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        QCOMPARE(upiti->poruke.size(), 2);

        // Close waits for the run to leave the engine, deletes the latest
        // record and keeps the output file.
        Zapisi(Zadnji(), "zapis\r\n");
        Zapisi(Izlaz(), "izvjestaj\r\n", QIODevice::Append);
        QTest::mouseClick(w->BBClose, Qt::LeftButton);
        QVERIFY(!w->RunInProgress());
        QCOMPARE(VratiNext(), 2);
        QVERIFY(!w->isVisible());
        QVERIFY(!QFile::exists(Zadnji()));
        QVERIFY(Procitaj(Izlaz()).contains("izvjestaj"));
    }

    void closeRequestAfterStopStopsARunningRun()
    {
        Ucitaj(Beskonacno);
        PrikaziIOdaberi(Izlaz());
        QTest::mouseClick(w->BBStart, Qt::LeftButton);
        QTest::mouseClick(w->BBStop, Qt::LeftButton);
        QTest::mouseClick(w->BBStart, Qt::LeftButton);
        QVERIFY(w->RunInProgress());
        // Allowed now (Stop was pressed), but the run does not go on unseen.
        QVERIFY(w->close());
        QVERIFY(!w->isVisible());
        QVERIFY(!w->RunInProgress());
        QCOMPARE(VratiNext(), 2);
        w->show();
        PROVJERI_GUMBE(*w, Shown);
    }

    void stopAndWaitLeavesNoRunBehind()
    {
        // Without a run it returns at once and posts nothing.
        PostaviNext(3);
        w->StopAndWait();
        QCOMPARE(VratiNext(), 3);

        Ucitaj(Beskonacno);
        PrikaziIOdaberi(Izlaz());
        QTest::mouseClick(w->BBStart, Qt::LeftButton);
        w->StopAndWait();
        QVERIFY(!w->RunInProgress());
        QCOMPARE(VratiNext(), 2);

        // The window going away during a run stops and waits too.
        QTest::mouseClick(w->BBStop, Qt::LeftButton);
        QTest::mouseClick(w->BBStart, Qt::LeftButton);
        QVERIFY(w->RunInProgress());
        w.reset();
        QCOMPARE(VratiNext(), 2);
    }

    void refusedParametersAreReported()
    {
        Ucitaj(40);
        PostaviVPop(0);
        PrikaziIOdaberi(Izlaz());
        QTest::mouseClick(w->BBStart, Qt::LeftButton);
        CekajKraj();
        QCOMPARE(VratiNext(), 3);
        QVERIFY(w->STPoruka->text().contains(PorukaProvjere(MORVIK_GRESKA_VPOP)));
        // The buttons keep the Running pattern; nothing was written.
        PROVJERI_GUMBE(*w, Running);
        QVERIFY(!QFile::exists(Izlaz()));
        // The next Start clears the notice.
        PostaviVPop(10);
        QTest::mouseClick(w->BBStop, Qt::LeftButton);
        QTest::mouseClick(w->BBStart, Qt::LeftButton);
        QVERIFY(w->STPoruka->text().isEmpty());
        CekajKraj();
        QVERIFY(w->STPoruka->text().isEmpty());
    }

    void endingsAreToldApart_data()
    {
        QTest::addColumn<bool>("iznimka");
        QTest::addColumn<int>("kod");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("rbrGen");
        QTest::addColumn<int>("maxGen");
        QTest::addColumn<int>("ishod");
        QTest::addColumn<bool>("javlja");  // the window shows a notice
        QTest::newRow("full run") << false << 0 << 3 << 500 << 500 << int(TVrsta::Zavrsen) << false;
        QTest::newRow("no generations") << false << 0 << 3 << 0 << 0 << int(TVrsta::Zavrsen) << false;
        QTest::newRow("stopped") << false << 0 << 2 << 7 << 500 << int(TVrsta::Zaustavljen) << false;
        QTest::newRow("ended early") << false << 0 << 3 << 7 << 500 << int(TVrsta::Prekinut) << true;
        QTest::newRow("refused") << false << 5 << 3 << 500 << 500 << int(TVrsta::Odbijen) << true;
        QTest::newRow("exception") << true << 0 << 1 << 0 << 500 << int(TVrsta::Iznimka) << true;
    }
    void endingsAreToldApart()
    {
        QFETCH(bool, iznimka);
        QFETCH(int, kod);
        QFETCH(int, next);
        QFETCH(int, rbrGen);
        QFETCH(int, maxGen);
        QFETCH(int, ishod);
        QFETCH(bool, javlja);
        const TVrsta::Ishod i = TVrsta::Razvrstaj(iznimka, kod, next, rbrGen, maxGen);
        QCOMPARE(int(i), ishod);
        const QString opis = TVrsta::Opis(i, kod, rbrGen, maxGen, QString());
        QCOMPARE(!opis.isEmpty(), javlja);
        if (i == TVrsta::Prekinut)
            QVERIFY(opis.contains(QStringLiteral("7 od 500")));
    }

    void progressLineDuringAndAfterARun()
    {
        // The numbers keep their C-locale form under a decimal-comma locale.
        const QLocale prije;
        QLocale::setDefault(QLocale(QLocale::Croatian, QLocale::Croatia));
        auto vrati = qScopeGuard([&] { QLocale::setDefault(prije); });

        Ucitaj(Beskonacno);
        w->show();
        QVERIFY(w->STNapredak->text().isEmpty());
        QCOMPARE(w->PBNapredak->value(), 0);
        QVERIFY(w->height() >= w->STNapredak->geometry().bottom());
        PrikaziIOdaberi(Izlaz());
        QTest::mouseClick(w->BBStart, Qt::LeftButton);
        QCOMPARE(w->PBNapredak->minimum(), 0);
        QCOMPARE(w->PBNapredak->maximum(), Beskonacno);
        QVERIFY(w->TMNapredak->isActive());
        QVERIFY(w->TMNapredak->interval() <= 500);

        // The timer refreshes the line while the run goes on.
        QTRY_VERIFY_WITH_TIMEOUT(Napredak(w->STNapredak->text()).gen > 0, Strpljenje);
        const TNapredak a = Napredak(w->STNapredak->text());
        QVERIFY(a.prefiks.isEmpty());
        QVERIFY2(a.najbolja >= 0.0 && a.najbolja <= 3.0, qPrintable(w->STNapredak->text()));
        QVERIFY(!w->STNapredak->text().contains(QLatin1Char(',')));
        QVERIFY(w->PBNapredak->value() > 0);
        QTRY_VERIFY_WITH_TIMEOUT(Napredak(w->STNapredak->text()).gen > a.gen, Strpljenje);
        QVERIFY(w->PBNapredak->value() > a.gen);

        // Stopped: the bar where the run stopped, the line says so.
        QTest::mouseClick(w->BBStop, Qt::LeftButton);
        CekajKraj();
        QVERIFY(!w->TMNapredak->isActive());
        const TNapredak z = Napredak(w->STNapredak->text());
        QCOMPARE(z.prefiks, QString::fromUtf8("Zaustavljeno.  "));
        QCOMPARE(z.gen, VratiRbrGen());
        QCOMPARE(z.najbolja, QString::number(VratiMaxV(), 'g', 10).toDouble());
        QCOMPARE(w->PBNapredak->value(), VratiRbrGen());
        QVERIFY(w->PBNapredak->value() < Beskonacno);

        // Finished: a full bar.
        PostaviMaxGen(40);
        QTest::mouseClick(w->BBStart, Qt::LeftButton);
        QCOMPARE(w->PBNapredak->maximum(), 40);
        QCOMPARE(w->PBNapredak->value(), 0);
        CekajKraj();
        QCOMPARE(VratiNext(), 3);
        QCOMPARE(w->PBNapredak->value(), 40);
        QCOMPARE(w->STNapredak->text(),
                 QString::fromUtf8("Završeno.  Najbolja dobrota: %1  Generacija: 40")
                     .arg(QString::number(VratiMaxV(), 'g', 10)));
        const TNapredak k = Napredak(w->STNapredak->text());
        QCOMPARE(k.gen, 40);
        // Ten digits of the value shown.
        QVERIFY(std::fabs(k.najbolja - VratiMaxV()) <= 1e-9 * std::fabs(VratiMaxV()));

        // Shown again after Close: bar and line start empty.
        QTest::mouseClick(w->BBClose, Qt::LeftButton);
        w->show();
        QVERIFY(w->STNapredak->text().isEmpty());
        QCOMPARE(w->PBNapredak->value(), 0);
    }

    void endingLine_data()
    {
        QTest::addColumn<int>("ishod");
        QTest::addColumn<QString>("opis");
        QTest::addColumn<QString>("linija");
        const QString greska = QString::fromUtf8("Izvođenje je prekinuto greškom: x");
        QTest::newRow("finished") << int(TVrsta::Zavrsen) << QString()
                                  << QString::fromUtf8("Završeno.  Najbolja dobrota: -0.0001234567891  Generacija: 7");
        QTest::newRow("stopped") << int(TVrsta::Zaustavljen) << QString()
                                 << QString::fromUtf8("Zaustavljeno.  Najbolja dobrota: -0.0001234567891  Generacija: 7");
        QTest::newRow("ended early") << int(TVrsta::Prekinut) << greska << greska;
        QTest::newRow("exception") << int(TVrsta::Iznimka) << greska << greska;
        QTest::newRow("refused") << int(TVrsta::Odbijen) << greska << greska;
        QTest::newRow("failure without a text")
            << int(TVrsta::Iznimka) << QString() << QString::fromUtf8("Izvođenje je prekinuto.");
    }
    void endingLine()
    {
        QFETCH(int, ishod);
        QFETCH(QString, opis);
        QFETCH(QString, linija);
        QCOMPARE(TVrstaFm::TekstKraja(ishod, opis, -0.000123456789123, 7), linija);
    }

    void runWithoutGenerationsFillsTheBar()
    {
        Ucitaj(0);
        PrikaziIOdaberi(Izlaz());
        QTest::mouseClick(w->BBStart, Qt::LeftButton);
        // Never the busy look of an empty range.
        QVERIFY(w->PBNapredak->maximum() > w->PBNapredak->minimum());
        CekajKraj();
        QCOMPARE(w->PBNapredak->value(), w->PBNapredak->maximum());
        QVERIFY(w->STNapredak->text().startsWith(QString::fromUtf8("Završeno.  ")));
    }

    void chartWindowIsPlacedBesideTheOtherWindow()
    {
        const QRect zaslon = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget drugi;
        QWidget graf;
        graf.resize(zaslon.width() / 3, zaslon.height() / 3);
        const QSize velicina = graf.size();
        // Wherever the other window stands, the chart goes where there is
        // room for it, whole and on the screen, without covering it.
        const QPoint mjesta[] = {zaslon.topLeft(), zaslon.bottomRight() - QPoint(99, 99),
                                 QPoint(zaslon.left(), zaslon.bottom() - 99),
                                 QPoint(zaslon.right() - 99, zaslon.top())};
        for (const QPoint &m : mjesta) {
            drugi.setGeometry(QRect(m, QSize(100, 100)));
            SmjestiUz(&graf, &drugi);
            QCOMPARE(graf.size(), velicina);
            QVERIFY(zaslon.contains(graf.geometry()));
            QVERIFY(!graf.geometry().intersects(drugi.geometry()));
        }
        // With no room on any side it shrinks, down to its minimum size.
        graf.setMinimumSize(velicina * 2 / 3);
        drugi.setGeometry(zaslon.adjusted(10, 10, -10, -10));
        SmjestiUz(&graf, &drugi);
        QVERIFY(graf.width() >= graf.minimumWidth() && graf.height() >= graf.minimumHeight());
        QVERIFY(graf.width() == graf.minimumWidth() || graf.height() == graf.minimumHeight());
        QVERIFY(zaslon.contains(graf.geometry()));
    }

    void closeDeletesTheLatestRecordBesideTheField()
    {
        // With an empty field the record's name is "TEMP.$$$" alone, in the
        // current folder.
        QDir::setCurrent(dir->path());
        Zapisi(Zadnji(), "x");
        w->show();
        QTest::keyClick(w.get(), Qt::Key_Escape);  // Esc presses Close
        QVERIFY(!w->isVisible());
        QVERIFY(w->CloseAllowed);
        QVERIFY(!QFile::exists(Zadnji()));

        // Otherwise the record beside the output file, never the output.
        QVERIFY(QDir(dir->path()).mkdir("pod"));
        const QString izlaz = Put("pod/a.out");
        Zapisi(izlaz, "r");
        Zapisi(Put("pod/TEMP.$$$"), "z");
        Zapisi(Zadnji(), "ostaje");
        PrikaziIOdaberi(izlaz);
        QCOMPARE(w->ImeZadnjegZapisa(), Put("pod/TEMP.$$$"));
        QTest::mouseClick(w->BBClose, Qt::LeftButton);
        QVERIFY(!QFile::exists(Put("pod/TEMP.$$$")));
        QVERIFY(QFile::exists(izlaz));
        QVERIFY(QFile::exists(Zadnji()));
    }
};

QTEST_MAIN(VrstaTest)
#include "vrsta_test.moc"
