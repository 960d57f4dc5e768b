// The run window with real runs of the engine: the button table, the output
// and latest-record files, Next, Stop, Close, the refusals that keep two runs
// from meeting inside the engine, the progress bar and line, and how every
// ending is told.
#include <QDir>
#include <QDirIterator>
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

#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>

#include "shell/tests/DatotekeTestova.h"
#include "shell/tests/LazniUpiti.h"
#include "shell/dokument/Cp1250.h"
#include "shell/dokument/MorvikDllHeader.h"
#include "shell/prozori/Prozor.h"
#include "run/Brojevi.h"
#include "run/Izvodenje.h"
#include "run/Ucitavanje.h"
#include "shell/prozori/Vrsta.h"

extern "C" void MorvikPunDiskIznova(void);

namespace {

// Generous: the sanitizer build runs the engine many times slower.
constexpr int Strpljenje = 120000;

// Generations enough that a run never ends by itself within a test.
constexpr int Beskonacno = 2000000000;

// A run of a second or so: long enough to be paused or stopped in its course.
const QByteArray DugiRun = "# A 1\n# VELPOP 100\n# M 50\n# K_MUT 10\n# S R F $1[V].\n# O 0\n";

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
// A run that ended by itself (finished, refused or failed): Start for the
// next run, Next for the last record, nothing to stop.
const TGumbi Ended{true, true, false, true};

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

    // Writes a tournament search of one variable (lines in dodatak override
    // the keys before them) and makes it the window's file, loaded into the
    // engine as the main window's Start does before it shows the run window.
    // The report template makes every record three lines.
    void Ucitaj(int maxGen, const QByteArray &dodatak = {})
    {
        const QByteArray ul = "# A 0\n# BINARNA\n# RBR_FJE 0\n# DIM 1\n# G -1 2\n# VELPOP 10\n"
                              "# M 0\n# K_MUT 0\n# NB 22\n# I " +
                              QByteArray::number(maxGen) +
                              "\n# J 1\n# O 0\n# S R N V N F.\n" + dodatak;
        Zapisi(Put("zadatak.ul"), ul);
        QCOMPARE(morvik::UcitajParametre(QFile::encodeName(Put("zadatak.ul")).toStdString()).Rezultat,
                 morvik::Ucitavanje::Ucitano);
        w->PostaviDatoteku(Put("zadatak.ul"));
    }

    // Shows the window and chooses the output file through its dialog.
    void PrikaziIOdaberi(const QString &izlaz)
    {
        w->show();
        upiti->izbori.enqueue(izlaz);
        QTest::mouseClick(w->SBDat, Qt::LeftButton);
        QCOMPARE(w->EDat->text(), izlaz);
    }

    // Waits for a run whose pause was asked for to pause; while its report
    // is empty, lets it go on and asks again as soon as it goes, so that it
    // pauses at the end of the next generation. (A whole run of these tests
    // takes milliseconds: a wait for a later generation while it goes would
    // often find it over.)
    bool PauzaNakonPrvogRetka()
    {
        for (;;) {
            if (!QTest::qWaitFor([&] { return w->UPauzi(); }, Strpljenje))
                return false;
            if (!Procitaj(Izlaz()).isEmpty())
                return true;
            w->BBNastaviClick();
            const QDeadlineTimer rok(Strpljenje);
            while (w->UPauzi())
                if (rok.hasExpired())
                    return false;
                else
                    std::this_thread::yield();
            w->BBPauzaClick();
        }
    }

    void CekajKraj()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!w->RunInProgress(), Strpljenje);
        // The run's news arrives queued.
        QTRY_VERIFY_WITH_TIMEOUT(w->ZadnjiIshod().has_value(), Strpljenje);
    }

    // The files of the test's folder (and of its subfolders, as a/b).
    QStringList Datoteke() const
    {
        QStringList d;
        QDirIterator it(dir->path(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            d << QDir(dir->path()).relativeFilePath(it.next());
        d.sort();
        return d;
    }

    // A run of the window's file from Start to its end with the given seed;
    // the report it wrote.
    QByteArray Run(const QString &sjeme)
    {
        w->ESjeme->setText(sjeme);
        w->BBStartClick();
        CekajKraj();
        return Procitaj(Izlaz());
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
        QCOMPARE(w->windowTitle(), QStringLiteral("Morvik - ") + Put("zadatak.ul"));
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
        QCOMPARE(d.filter, QStringLiteral("Morvik Izlazna Datoteka (*.out) (*.out);;Sve Datoteke (*.*) (*)"));
        QCOMPARE(d.odabraniFilter, QStringLiteral("Morvik Izlazna Datoteka (*.out) (*.out)"));
        QVERIFY(d.samoOpisi);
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
        // The end of a run leaves Start available without a Stop.
        PROVJERI_GUMBE(*w, Ended);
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

        // Start runs again with the same file, without a Stop first.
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

        // Start pressed right after Stop waits for the earlier run to leave
        // the engine, then runs: no refusal, no second run inside, and the
        // earlier run's ending is not told as this one's.
        QTest::mouseClick(w->BBStop, Qt::LeftButton);
        QTest::mouseClick(w->BBStart, Qt::LeftButton);
        QVERIFY(w->RunInProgress());
        PROVJERI_GUMBE(*w, Running);
        QVERIFY(upiti->poruke.isEmpty());
        QTest::qWait(50);
        QVERIFY(!w->ZadnjiIshod().has_value());
        QVERIFY(!w->STNapredak->text().startsWith(QString::fromUtf8("Zaustavljeno")));

        QTest::mouseClick(w->BBStop, Qt::LeftButton);
        CekajKraj();
        QCOMPARE(VratiNext(), 2);
        // A stopped run writes no closing line and says nothing.
        QVERIFY(w->STPoruka->text().isEmpty());

        // A short run now: its report starts from an empty file.
        Ucitaj(30);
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

        // A second Start.
        w->BBStartClick();
        QCOMPARE(upiti->poruke.size(), 1);
        QVERIFY(upiti->poruke.at(0).tekst.contains(QStringLiteral("Stop")));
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
        Ucitaj(40, "# VELPOP 0\n");
        PrikaziIOdaberi(Izlaz());
        QTest::mouseClick(w->BBStart, Qt::LeftButton);
        CekajKraj();
        QCOMPARE(VratiNext(), 3);
        QVERIFY(w->STPoruka->text().contains(PorukaProvjere(MORVIK_GRESKA_VPOP)));
        // Start is available again at once; nothing was written.
        PROVJERI_GUMBE(*w, Ended);
        QCOMPARE(Procitaj(Izlaz()), QByteArray());
        QVERIFY(!QFile::exists(Zadnji()));
        // The next Start clears the notice.
        Ucitaj(40);
        QTest::mouseClick(w->BBStop, Qt::LeftButton);
        QTest::mouseClick(w->BBStart, Qt::LeftButton);
        QVERIFY(w->STPoruka->text().isEmpty());
        CekajKraj();
        QVERIFY(w->STPoruka->text().isEmpty());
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

        // Finished: a full bar. The run's end shows itself: with no look of
        // the timer at all, the line still says so.
        Ucitaj(40);
        QTest::mouseClick(w->BBStart, Qt::LeftButton);
        w->TMNapredak->stop();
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

    // The best individual's values under a formula's names, in the window
    // and in the file alike; values past the names, and a built-in
    // function's, numbered.
    void theBestIsShownUnderItsNames()
    {
        morvik::Ishod i;
        i.Najbolja = -0.5;
        i.X = {1.5, -2.0, 0.25};
        i.Imena = {"K", "r"};
        for (const bool prevedeno : {true, false}) {
            const QStringList r = TUpravljacRuna::OpisNajboljeg(i, prevedeno).split(QLatin1Char('\n'));
            QCOMPARE(r.mid(2), QStringList({QStringLiteral("K = 1.5"), QStringLiteral("r = -2"),
                                            QStringLiteral("x3 = 0.25")}));
        }
        i.Imena.clear();
        QCOMPARE(TUpravljacRuna::OpisNajboljeg(i).split(QLatin1Char('\n')).at(2), QStringLiteral("x1 = 1.5"));
    }

    void endingLine_data()
    {
        QTest::addColumn<int>("kraj");
        QTest::addColumn<int>("razlog");
        QTest::addColumn<QString>("iznimka");
        QTest::addColumn<QString>("linija");
        QTest::addColumn<bool>("greska");  // also told beside the buttons
        using K = morvik::Kraj;
        QTest::newRow("finished") << int(K::Zavrsen) << 0 << QString()
                                  << QString::fromUtf8("Završeno.  Najbolja dobrota: -0.0001234567891  Generacija: 7")
                                  << false;
        QTest::newRow("stopped") << int(K::Zaustavljen) << 0 << QString()
                                 << QString::fromUtf8("Zaustavljeno.  Najbolja dobrota: -0.0001234567891  Generacija: 7")
                                 << false;
        QTest::newRow("refused") << int(K::Odbijen) << int(MORVIK_GRESKA_TURNIR_VPOP) << QString()
                                 << QString::fromUtf8("Morvik nije pokrenut: ") + PorukaProvjere(MORVIK_GRESKA_TURNIR_VPOP)
                                 << true;
        QTest::newRow("cannot go on") << int(K::Odbijen) << int(MORVIK_GRESKA_NASTAVAK) << QString()
                                      << QString::fromUtf8("Izvođenje se ne može nastaviti: Morvik nema zaustavljenog "
                                                           "izvođenja ovih parametara na kraju generacije.")
                                      << true;
        QTest::newRow("report not written")
            << int(K::Zapis) << int(ENOSPC) << QString()
            << QString::fromUtf8("Izvještaj nije upisan u cijelosti (%1): izvođenje je došlo do generacije 7, "
                                 "ali izvještaj je nepotpun.")
                   .arg(QString::fromLocal8Bit(std::strerror(ENOSPC)))
            << true;
        QTest::newRow("error") << int(K::Greska) << 0 << QStringLiteral("x")
                               << QString::fromUtf8("Izvođenje je prekinuto greškom u generaciji 7 od 500: x") << true;
        QTest::newRow("error without a text")
            << int(K::Greska) << 0 << QString()
            << QString::fromUtf8("Izvođenje je prekinuto greškom u generaciji 7 od 500.") << true;
    }
    void endingLine()
    {
        QFETCH(int, kraj);
        QFETCH(int, razlog);
        QFETCH(QString, iznimka);
        QFETCH(QString, linija);
        QFETCH(bool, greska);
        morvik::Ishod i;
        i.KrajRuna = morvik::Kraj(kraj);
        i.Razlog = razlog;
        i.Generacija = 7;
        i.MaxGen = 500;
        i.Najbolja = -0.000123456789123;
        i.Iznimka = iznimka.toStdString();
        QCOMPARE(TUpravljacRuna::TekstKraja(i), linija);
        QCOMPARE(TUpravljacRuna::OpisKraja(i), greska ? linija : QString());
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

        // A minimum larger than the screen (a small screen, or one scaled
        // up) gives way: the window stands on the screen whole.
        graf.setMinimumSize(zaslon.size() + QSize(40, 19));
        SmjestiUz(&graf, &drugi);
        QVERIFY(zaslon.contains(graf.geometry()));
    }

    // A window that its frame pushed off the screen is brought back whole.
    void aWindowIsKeptOnTheScreen_data()
    {
        const QRect z = QGuiApplication::primaryScreen()->availableGeometry();
        QTest::addColumn<QRect>("mjesto");
        QTest::addColumn<QSize>("najmanja");
        QTest::newRow("19 px below") << QRect(z.left() + 10, z.bottom() - 300 + 19, 400, 300) << QSize(100, 100);
        QTest::newRow("past the right edge") << QRect(z.right() - 100, z.top() + 10, 400, 300) << QSize(100, 100);
        QTest::newRow("above and left") << QRect(z.left() - 30, z.top() - 5, 400, 300) << QSize(100, 100);
        QTest::newRow("taller than the screen, its minimum too")
            << QRect(z.left(), z.top() + 5, 400, z.height() + 19) << QSize(200, z.height() + 19);
        QTest::newRow("already on it") << QRect(z.left() + 5, z.top() + 5, 400, 300) << QSize(100, 100);
    }
    void aWindowIsKeptOnTheScreen()
    {
        QFETCH(QRect, mjesto);
        QFETCH(QSize, najmanja);
        const QRect zaslon = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget prozor;
        prozor.setMinimumSize(najmanja);
        prozor.setGeometry(mjesto);
        const bool stalo = zaslon.contains(mjesto);
        NaZaslonu(&prozor);
        QVERIFY(zaslon.contains(prozor.frameGeometry()));
        if (stalo)
            QCOMPARE(prozor.geometry(), mjesto);
        // Only what does not fit is changed.
        QCOMPARE(prozor.width(), std::min(mjesto.width(), zaslon.width()));
        QCOMPARE(prozor.height(), std::min(mjesto.height(), zaslon.height()));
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
        QVERIFY(w->CloseAllowed());
        QVERIFY(!QFile::exists(Zadnji()));

        // Otherwise the record beside the output file, never the output.
        QVERIFY(QDir(dir->path()).mkdir("pod"));
        const QString izlaz = Put("pod/a.out");
        Zapisi(izlaz, "r");
        Zapisi(Put("pod/TEMP.$$$"), "z");
        Zapisi(Zadnji(), "ostaje");
        PrikaziIOdaberi(izlaz);
        QCOMPARE(w->ZadnjiZapis(), Put("pod/TEMP.$$$"));
        QTest::mouseClick(w->BBClose, Qt::LeftButton);
        QVERIFY(!QFile::exists(Put("pod/TEMP.$$$")));
        QVERIFY(QFile::exists(izlaz));
        QVERIFY(QFile::exists(Zadnji()));
    }
    // Every way a run can end, as the run layer and morvik-run tell them:
    // what the person is told, and that nothing but the output and the
    // latest-record file is touched.
    void endingsAreToldAsTheRunLayerTellsThem_data()
    {
        QTest::addColumn<QByteArray>("dodatak");  // lines overriding the file's keys
        QTest::addColumn<QString>("prijeStarta");  // what happens between the choice and Start
        QTest::addColumn<QByteArray>("punDisk");   // bytes before the disk is full, or empty
        QTest::addColumn<bool>("zaustavi");
        QTest::addColumn<QString>("poruka");       // the message box, or empty
        QTest::addColumn<QString>("linija");       // how the progress line begins
        QTest::addColumn<QStringList>("nove");     // files the case leaves besides the old ones
        const QStringList izvjestaj{QStringLiteral("run.out"), QStringLiteral("TEMP.$$$")};
        QTest::newRow("finished") << QByteArray() << QString() << QByteArray() << false << QString()
                                  << QString::fromUtf8("Završeno.  ") << izvjestaj;
        QTest::newRow("stopped") << QByteArray("# I 2000000000\n") << QString() << QByteArray() << true
                                 << QString() << QString::fromUtf8("Zaustavljeno.  ")
                                 << QStringList{QStringLiteral("run.out")};
        const std::pair<const char *, int> granice[] = {
            {"# VELPOP 0\n", MORVIK_GRESKA_VPOP},
            {"# DIM 0\n", MORVIK_GRESKA_DIM},
            {"# NB 33\n", MORVIK_GRESKA_BRB},
            {"# A 1\n# M 9\n", MORVIK_GRESKA_M},
            {"# VELPOP 2\n", MORVIK_GRESKA_TURNIR_VPOP},
            {"# A 1\n# VELPOP 1\n# K_MUT 1\n", MORVIK_GRESKA_MUTACIJA_VPOP},
        };
        for (const auto &[dodatak, kod] : granice)
            QTest::addRow("refused %d", kod)
                << QByteArray(dodatak) << QString() << QByteArray() << false << QString()
                << QString::fromUtf8("Morvik nije pokrenut: ") + PorukaProvjere(kod)
                << QStringList{QStringLiteral("run.out")};
        QTest::newRow("parameter file missing at Start")
            << QByteArray() << QStringLiteral("bez parametara") << QByteArray() << false
            << QStringLiteral("Datoteka se ne može otvoriti (%1)!!!") << QString() << QStringList();
        QTest::newRow("output folder missing")
            << QByteArray() << QStringLiteral("bez mape") << QByteArray() << false
            << QString::fromUtf8("Mapa izlazne datoteke ne postoji.") << QString() << QStringList();
        QTest::newRow("output not writable")
            << QByteArray() << QStringLiteral("mapa umjesto izlaza") << QByteArray() << false
            << QString::fromUtf8("U izlaznu datoteku ne može se pisati: %1.")
                   .arg(QString::fromLocal8Bit(std::strerror(EISDIR)))
            << QString() << QStringList{QStringLiteral("run.out")};
        QTest::newRow("disk full during the run")
            << QByteArray("# S R F $2[V] $30[F].\n") << QString() << QByteArray("2000") << false << QString()
            << QString::fromUtf8("Izvještaj nije upisan u cijelosti (%1)")
                   .arg(QString::fromLocal8Bit(std::strerror(ENOSPC)))
            << izvjestaj;
        QTest::newRow("stop in a huge generation")
            << QByteArray("# A 1\n# M 2\n# K_MUT 2000000000\n# I 5\n") << QString() << QByteArray() << true
            << QString() << QString::fromUtf8("Zaustavljeno.  ") << QStringList{QStringLiteral("run.out")};
    }
    void endingsAreToldAsTheRunLayerTellsThem()
    {
        QFETCH(QByteArray, dodatak);
        QFETCH(QString, prijeStarta);
        QFETCH(QByteArray, punDisk);
        QFETCH(bool, zaustavi);
        QFETCH(QString, poruka);
        QFETCH(QString, linija);
        QFETCH(QStringList, nove);
        Ucitaj(300, dodatak);
        Zapisi(Put("drugi.txt"), "ne dirati\n");
        QVERIFY(QDir(dir->path()).mkdir("pod"));
        const QString izlaz = prijeStarta == "bez mape" ? Put("pod/run.out") : Izlaz();
        PrikaziIOdaberi(izlaz);
        if (prijeStarta == "bez parametara") {
            QVERIFY(QFile::remove(Put("zadatak.ul")));
            poruka = poruka.arg(Put("zadatak.ul"));
        } else if (prijeStarta == "bez mape") {
            QVERIFY(QDir(Put("pod")).removeRecursively());
        } else if (prijeStarta == "mapa umjesto izlaza") {
            QVERIFY(QDir(dir->path()).mkdir("run.out"));
        }
        QStringList prije = Datoteke();

        if (!punDisk.isEmpty()) {
            MorvikPunDiskIznova();
            qputenv("MORVIK_PUN_DISK", QFile::encodeName(dir->path()) + "/:" + punDisk);
        }
        w->BBStartClick();
        if (zaustavi) {
            QTest::qWait(150);
            w->BBStopClick();
        }
        const bool runa = poruka.isEmpty();
        if (runa)
            CekajKraj();
        qunsetenv("MORVIK_PUN_DISK");

        QCOMPARE(upiti->poruke.size(), runa ? 0 : 1);
        if (!runa) {
            QVERIFY(upiti->poruke.at(0).tekst.contains(poruka));
            QVERIFY(!w->RunInProgress());
            QVERIFY(!w->ZadnjiIshod().has_value());
            PROVJERI_GUMBE(*w, Ready);
        } else {
            QVERIFY2(w->STNapredak->text().startsWith(linija), qPrintable(w->STNapredak->text()));
            // A failure is said beside the buttons too; "Završeno" only for
            // a finished run whose report was written whole.
            const bool greska = !linija.startsWith(QString::fromUtf8("Završeno")) &&
                                !linija.startsWith(QString::fromUtf8("Zaustavljeno"));
            QCOMPARE(w->STPoruka->text().isEmpty(), !greska);
            if (greska)
                QVERIFY(w->STPoruka->text().startsWith(linija));
        }
        for (const QString &d : nove)
            if (!prije.contains(d))
                prije << d;
        prije.sort();
        QStringList poslije = Datoteke();
        // Whether a stopped run wrote a record before its stop is chance.
        if (zaustavi && !nove.contains(QStringLiteral("TEMP.$$$")))
            poslije.removeAll(QStringLiteral("TEMP.$$$"));
        QCOMPARE(poslije, prije);
        QCOMPARE(Procitaj(Put("drugi.txt")), QByteArray("ne dirati\n"));
    }

    void outputDialogRefusesWhatTheRunWould_data()
    {
        QTest::addColumn<QString>("ime");
        QTest::addColumn<QString>("razlog");
        QTest::newRow("folder missing") << "nema/run.out" << QString::fromUtf8("Mapa izlazne datoteke ne postoji.");
        QTest::newRow("a folder") << "mapa" << QString::fromUtf8("U izlaznu datoteku ne može se pisati");
        QTest::newRow("the parameter file") << "zadatak.ul" << QString::fromUtf8("To je parametarska datoteka");
        QTest::newRow("the latest-record file") << "TEMP.$$$" << QString::fromUtf8("ne smije se zvati TEMP.$$$");
        QTest::newRow("too long for the engine") << QString(300, QLatin1Char('d')) + ".out"
                                                 << QString::fromUtf8("Put je predug");
    }
    void outputDialogRefusesWhatTheRunWould()
    {
        QFETCH(QString, ime);
        QFETCH(QString, razlog);
        Ucitaj(40);
        QVERIFY(QDir(dir->path()).mkdir("mapa"));
        const QString los = Put(ime);
        w->show();
        upiti->izbori.enqueue(los);
        upiti->izbori.enqueue(Izlaz());
        w->SBDatClick();
        // Offered again, with the refused name.
        QCOMPARE(upiti->spremanja.size(), 2);
        QCOMPARE(upiti->spremanja.at(1).predlozenoIme, los);
        QCOMPARE(upiti->poruke.size(), 1);
        QVERIFY2(upiti->poruke.at(0).tekst.contains(razlog), qPrintable(upiti->poruke.at(0).tekst));
        QCOMPARE(w->EDat->text(), Izlaz());
        PROVJERI_GUMBE(*w, Ready);
    }

    void anUnwritableFolderIsRefused()
    {
        // Root writes into a folder without write rights; its own test run
        // gives it a read-only mount instead (see the tests' CMakeLists).
        QString mapa = qEnvironmentVariable("MORVIK_MAPA_SAMO_ZA_CITANJE");
        if (mapa.isEmpty()) {
            mapa = Put(QStringLiteral("zasticena"));
            QVERIFY(QDir().mkdir(mapa));
            QFile::setPermissions(mapa, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
        const auto vrati = qScopeGuard([&] {
            QFile::setPermissions(mapa, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        });
        if (QFileInfo(mapa).isWritable() && ::access(QFile::encodeName(mapa).constData(), W_OK) == 0)
            QSKIP("this user may write into a folder without write rights");
        Ucitaj(40);
        w->show();
        const QString los = mapa + QStringLiteral("/run.out");
        upiti->izbori.enqueue(los);
        upiti->izbori.enqueue(Izlaz());
        w->SBDatClick();
        QCOMPARE(upiti->spremanja.size(), 2);
        QCOMPARE(upiti->spremanja.at(1).predlozenoIme, los);
        QCOMPARE(upiti->poruke.size(), 1);
        QVERIFY2(upiti->poruke.at(0).tekst.contains(QString::fromUtf8("U izlaznu datoteku ne može se pisati")),
                 qPrintable(upiti->poruke.at(0).tekst));
        QCOMPARE(w->EDat->text(), Izlaz());
        QVERIFY(!QFileInfo::exists(los));
    }

    void theLatestRecordBesideTheOutputMustNotBeTheParameterFile()
    {
        // A parameter file named as the latest-record file: an output in its
        // folder would have it overwritten by every record.
        QVERIFY(QDir(dir->path()).mkdir("pod"));
        Ucitaj(40);
        QVERIFY(QFile::copy(Put("zadatak.ul"), Put("pod/TEMP.$$$")));
        w->PostaviDatoteku(Put("pod/TEMP.$$$"));
        w->show();
        upiti->izbori.enqueue(Put("pod/run.out"));
        upiti->izbori.enqueue(std::nullopt);
        w->SBDatClick();
        QCOMPARE(upiti->spremanja.size(), 2);
        QVERIFY(upiti->poruke.at(0).tekst.contains(QString::fromUtf8("Parametarsku datoteku prepisao bi")));
        QVERIFY(w->EDat->text().isEmpty());
    }

    void aDeviceOrFifoIsWrittenAsItIs()
    {
        // An ordinary old report is deleted at Start; a FIFO given as the
        // output stays a FIFO, and its reader gets the report.
        Ucitaj(40);
        const QString cijev = Put("cijev");
        QVERIFY(mkfifo(QFile::encodeName(cijev).constData(), 0600) == 0);
        PrikaziIOdaberi(cijev);
        QByteArray procitano;
        std::thread citac([&] {
            QFile f(cijev);
            if (f.open(QIODevice::ReadOnly))
                procitano = f.readAll();
        });
        QTest::qWait(50);
        w->BBStartClick();
        CekajKraj();
        QCOMPARE(w->ZadnjiIshod()->KrajRuna, morvik::Kraj::Zavrsen);
        // The window lets the FIFO go once another output is chosen.
        upiti->izbori.enqueue(Izlaz());
        w->SBDatClick();
        w->BBStartClick();
        CekajKraj();
        citac.join();
        struct stat st {};
        QCOMPARE(stat(QFile::encodeName(cijev).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
        QVERIFY(procitano.contains("     40 \r\n"));
    }

    void theSameSeedGivesTheSameReport()
    {
        Ucitaj(400, "# S R F $1[V].\n");
        PrikaziIOdaberi(Izlaz());
        const QByteArray a = Run(QStringLiteral("12345"));
        QVERIFY(!a.isEmpty());
        QCOMPARE(w->STKoristenoSjeme->text(), QStringLiteral("Sjeme izvođenja: 12345"));
        QCOMPARE(w->ZadnjiIshod()->Sjeme, 12345u);
        QCOMPARE(Run(QStringLiteral("12345")), a);
        QVERIFY(Run(QStringLiteral("12346")) != a);
        // An empty field takes the clock, and the seed is shown so that the
        // run can be repeated.
        const QByteArray b = Run(QString());
        const uint32_t sjeme = w->ZadnjiIshod()->Sjeme;
        QVERIFY(qAbs(qint64(sjeme) - QDateTime::currentSecsSinceEpoch()) < 600);
        QCOMPARE(w->STKoristenoSjeme->text(), QStringLiteral("Sjeme izvođenja: %1").arg(sjeme));
        QCOMPARE(Run(QString::number(sjeme)), b);
        // A number past the generator's range is refused.
        upiti->obrisi();
        w->ESjeme->setText(QStringLiteral("4294967296"));
        w->BBStartClick();
        QVERIFY(!w->RunInProgress());
        QCOMPARE(upiti->poruke.size(), 1);
        QVERIFY(upiti->poruke.at(0).tekst.contains(QStringLiteral("4294967295")));
    }

    void aPausedRunWritesTheReportOfARunNeverPaused()
    {
        Ucitaj(8000, DugiRun);
        PrikaziIOdaberi(Izlaz());
        const QByteArray ravno = Run(QStringLiteral("77"));
        const QByteArray ravnoZadnji = Procitaj(Zadnji());

        w->ESjeme->setText(QStringLiteral("77"));
        w->BBStartClick();
        QVERIFY(w->BBPauza->isEnabled());
        QVERIFY(!w->BBSpremiStanje->isEnabled());
        w->BBPauzaClick();
        QTRY_VERIFY_WITH_TIMEOUT(w->UPauzi(), Strpljenje);
        QTRY_VERIFY(w->BBSpremiStanje->isEnabled());
        QVERIFY(w->BBNastavi->isEnabled());
        QVERIFY(!w->BBPauza->isEnabled());
        const int gen = VratiRbrGen();
        QTest::qWait(100);
        QCOMPARE(VratiRbrGen(), gen);
        QVERIFY(w->STNapredak->text().startsWith(QStringLiteral("Pauza.")));
        w->BBNastaviClick();
        // Pause is offered again at once: the rest of the run may take only
        // milliseconds, and its end takes it away again.
        QVERIFY(w->BBPauza->isEnabled());
        // The run leaves its wait on its own thread.
        QTRY_VERIFY_WITH_TIMEOUT(!w->UPauzi(), Strpljenje);
        CekajKraj();
        QCOMPARE(w->ZadnjiIshod()->KrajRuna, morvik::Kraj::Zavrsen);
        QCOMPARE(Procitaj(Izlaz()), ravno);
        QCOMPARE(Procitaj(Zadnji()), ravnoZadnji);
    }

    void afterAStopTheBestIsShownSavedAndTheRunGoesOn()
    {
        Ucitaj(8000, DugiRun);
        PrikaziIOdaberi(Izlaz());
        const QByteArray ravno = Run(QStringLiteral("5"));

        // Held at the end of its first generation (the whole run takes only
        // milliseconds: waiting for a later one would often find it over),
        // then let go and stopped at once, far from its end.
        w->ESjeme->setText(QStringLiteral("5"));
        w->BBStartClick();
        w->BBPauzaClick();
        QTRY_VERIFY_WITH_TIMEOUT(w->UPauzi(), Strpljenje);
        // The best so far is saved while the run waits: the engine's own
        // record and values, and the run's seed.
        QTRY_VERIFY(w->BBSpremiNajbolju->isEnabled());
        upiti->izbori.enqueue(Put("pauza.txt"));
        w->BBSpremiNajboljuClick();
        {
            const QStringList uPauzi = IzCp1250(Procitaj(Put("pauza.txt"))).split(QLatin1Char('\n'));
            QVERIFY(uPauzi.contains(QStringLiteral("Sjeme = 5")));
            QVERIFY(uPauzi.contains(QStringLiteral("Dobrota = ") + QString::fromStdString(morvik::TocanRealni(VratiMaxV()))));
            const std::vector<double> x = morvik::NajboljiSada();
            QVERIFY(uPauzi.contains(QStringLiteral("x1 = ") + QString::fromStdString(morvik::TocanRealni(x.at(0)))));
        }
        QVERIFY(w->UPauzi());
        w->BBNastaviClick();
        w->BBStopClick();
        CekajKraj();
        const morvik::Ishod zaustavljen = *w->ZadnjiIshod();
        QCOMPARE(zaustavljen.KrajRuna, morvik::Kraj::Zaustavljen);
        QVERIFY(zaustavljen.Generacija < 8000);

        // The report box holds the best individual: its value and variable.
        const QStringList memo = w->MIzlaz->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(memo.size(), 3);
        QVERIFY(memo.at(0).startsWith(QString::fromUtf8("Najbolja nađena jedinka (generacija ")));
        QCOMPARE(memo.at(1), QStringLiteral("Dobrota = ") + QString::fromStdString(morvik::TocanRealni(VratiMaxV())));
        QCOMPARE(memo.at(2), QStringLiteral("x1 = ") + QString::fromStdString(morvik::TocanRealni(zaustavljen.X.at(0))));
        // The report has no closing line and stays as the engine wrote it.
        const QByteArray izvjestaj = Procitaj(Izlaz());
        QVERIFY(!izvjestaj.contains("   8000 "));

        // Saved through the dialog: the same values, exactly.
        QVERIFY(w->BBSpremiNajbolju->isEnabled());
        upiti->izbori.enqueue(Put("najbolja.txt"));
        w->BBSpremiNajboljuClick();
        QCOMPARE(upiti->spremanja.constLast().zadanaEkstenzija, QStringLiteral("txt"));
        // Windows-1250, as the run's own files, with the workbench's words whole.
        const QByteArray bajtovi = Procitaj(Put("najbolja.txt"));
        QVERIFY(bajtovi.contains("Izvje\x9A" "taj = " + QFile::encodeName(Izlaz()) + "\n"));
        QVERIFY(bajtovi.contains("Najbolja na\xF0" "ena jedinka"));
        const QStringList spremljeno = IzCp1250(bajtovi).split(QLatin1Char('\n'));
        QVERIFY(spremljeno.contains(QStringLiteral("Sjeme = 5")));
        QVERIFY(spremljeno.contains(memo.at(1)));
        QVERIFY(spremljeno.contains(memo.at(2)));
        QCOMPARE(morvik::CitajRealni(memo.at(2).mid(5).toStdString()), zaustavljen.X.at(0));
        QCOMPARE(Procitaj(Izlaz()), izvjestaj);
        // The report itself is refused as the file for the best.
        upiti->izbori.enqueue(Izlaz());
        upiti->izbori.enqueue(std::nullopt);
        w->BBSpremiNajboljuClick();
        QCOMPARE(upiti->poruke.size(), 1);
        QCOMPARE(Procitaj(Izlaz()), izvjestaj);

        // Going on without a file: the run ends as the straight one did; the
        // lines the stop held back are all that is missing.
        QVERIFY(w->BBNastavi->isEnabled());
        w->BBNastaviClick();
        PROVJERI_GUMBE(*w, Running);
        CekajKraj();
        QCOMPARE(w->ZadnjiIshod()->KrajRuna, morvik::Kraj::Zavrsen);
        const QByteArray nastavljen = Procitaj(Izlaz());
        QVERIFY(nastavljen.startsWith(izvjestaj));
        const QList<QByteArray> sve = ravno.split('\n');
        QCOMPARE(nastavljen.split('\n').constLast(), sve.constLast());
        qsizetype i = 0;
        for (const QByteArray &red : nastavljen.split('\n')) {
            while (i < sve.size() && sve.at(i) != red)
                ++i;
            QVERIFY2(i < sve.size(), red.constData());
        }
        QVERIFY(nastavljen.contains("   8000 "));
        QVERIFY(!w->BBNastavi->isEnabled());
    }

    void aSavedStateGoesOnInAnotherWindowAsIfNeverStopped()
    {
        Ucitaj(8000, DugiRun);
        PrikaziIOdaberi(Izlaz());
        const QByteArray ravno = Run(QStringLiteral("3"));
        const QByteArray ravnoZadnji = Procitaj(Zadnji());

        // Paused far from its end, once its report has a line (so that what
        // is left of it below is less than the whole).
        w->ESjeme->setText(QStringLiteral("3"));
        w->BBStartClick();
        w->BBPauzaClick();
        QVERIFY(PauzaNakonPrvogRetka());
        QTRY_VERIFY_WITH_TIMEOUT(w->BBSpremiStanje->isEnabled(), Strpljenje);
        QVERIFY(VratiRbrGen() < 8000);
        upiti->izbori.enqueue(Put("run.mkt"));
        w->BBSpremiStanjeClick();
        QCOMPARE(upiti->spremanja.constLast().zadanaEkstenzija, QStringLiteral("mkt"));
        QVERIFY(upiti->poruke.isEmpty());
        QVERIFY(w->STPoruka->text().contains(Put("run.mkt")));
        w->BBStopClick();
        CekajKraj();
        QCOMPARE(w->ZadnjiIshod()->KrajRuna, morvik::Kraj::Zaustavljen);

        // The program closed and opened again: another window, another run
        // in the engine meanwhile.
        w.reset();
        w = std::make_unique<TVrstaFm>();
        Ucitaj(30);
        PrikaziIOdaberi(Put("drugi.out"));
        Run(QString());
        Ucitaj(8000, DugiRun);
        w.reset();
        w = std::make_unique<TVrstaFm>();
        w->PostaviDatoteku(Put("zadatak.ul"));
        w->show();
        QVERIFY(w->BBNastaviIzStanja->isEnabled());
        upiti->izbori.enqueue(Put("run.mkt"));
        w->BBNastaviIzStanjaClick();
        QVERIFY2(upiti->poruke.isEmpty(), qPrintable(upiti->tekstovi().join('\n')));
        // Without an output chosen, the report the state belongs to goes on.
        QCOMPARE(w->EDat->text(), Izlaz());
        PROVJERI_GUMBE(*w, Running);
        CekajKraj();
        QCOMPARE(w->ZadnjiIshod()->KrajRuna, morvik::Kraj::Zavrsen);
        QCOMPARE(Procitaj(Izlaz()), ravno);
        QCOMPARE(Procitaj(Zadnji()), ravnoZadnji);

        // Another output takes the rest of the run as a report of its own.
        upiti->izbori.enqueue(Put("ostatak.out"));
        w->SBDatClick();
        upiti->izbori.enqueue(Put("run.mkt"));
        w->BBNastaviIzStanjaClick();
        CekajKraj();
        const QByteArray ostatak = Procitaj(Put("ostatak.out"));
        QVERIFY(!ostatak.isEmpty());
        QVERIFY(ravno.endsWith(ostatak));
        QVERIFY2(ostatak.size() < ravno.size(), (ostatak + "|" + ravno).constData());
    }

    void statesThatCannotBeTakenUpAreRefused_data()
    {
        QTest::addColumn<QString>("koje");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("other parameters") << "drugi" << QString::fromUtf8("pripada drugim parametrima");
        QTest::newRow("cut short") << "skraceno" << QString::fromUtf8("oštećena ili skraćena");
        QTest::newRow("flipped bytes") << "izmijenjeno" << QString::fromUtf8("oštećena ili skraćena");
        QTest::newRow("empty") << "prazno" << QString::fromUtf8("oštećena ili skraćena");
        QTest::newRow("a parameter file") << "strano" << QString::fromUtf8("nije spremljeno stanje Morvika");
        QTest::newRow("a folder") << "mapa" << QString::fromUtf8("to je mapa");
        QTest::newRow("missing") << "nema" << QString::fromLocal8Bit(std::strerror(ENOENT));
    }
    void statesThatCannotBeTakenUpAreRefused()
    {
        QFETCH(QString, koje);
        QFETCH(QString, poruka);
        // A state saved after a stop.
        Ucitaj(Beskonacno);
        PrikaziIOdaberi(Izlaz());
        w->BBStartClick();
        QTRY_VERIFY_WITH_TIMEOUT(VratiRbrGen() > 10, Strpljenje);
        w->BBStopClick();
        CekajKraj();
        upiti->izbori.enqueue(Put("s.mkt"));
        w->BBSpremiStanjeClick();
        QVERIFY2(upiti->poruke.isEmpty(), qPrintable(upiti->tekstovi().join('\n')));
        const QByteArray stanje = Procitaj(Put("s.mkt"));
        QVERIFY(stanje.size() > 100);

        QString ime = Put("los.mkt");
        if (koje == "drugi") {
            Ucitaj(Beskonacno, "# VELPOP 12\n");
            ime = Put("s.mkt");
        } else if (koje == "skraceno") {
            Zapisi(ime, stanje.left(stanje.size() / 2));
        } else if (koje == "izmijenjeno") {
            QByteArray b = stanje;
            b[b.size() / 2] = char(b[b.size() / 2] ^ 0x5a);
            Zapisi(ime, b);
        } else if (koje == "prazno") {
            Zapisi(ime, QByteArray());
        } else if (koje == "strano") {
            ime = Put("zadatak.ul");
        } else if (koje == "mapa") {
            QVERIFY(QDir(dir->path()).mkdir("los.mkt"));
        }
        const QByteArray izvjestaj = Procitaj(Izlaz());
        upiti->obrisi();
        upiti->izbori.enqueue(ime);
        w->BBNastaviIzStanjaClick();
        QCOMPARE(upiti->poruke.size(), 1);
        QVERIFY2(upiti->poruke.at(0).tekst.contains(poruka), qPrintable(upiti->poruke.at(0).tekst));
        QVERIFY(!w->RunInProgress());
        QCOMPARE(Procitaj(Izlaz()), izvjestaj);
    }

    void aStopInsideAHugeGenerationLeavesNoStateToSave()
    {
        Ucitaj(5, "# A 1\n# M 2\n# K_MUT 2000000000\n");
        PrikaziIOdaberi(Izlaz());
        w->BBStartClick();
        QTest::qWait(100);
        w->BBStopClick();
        CekajKraj();
        QCOMPARE(w->ZadnjiIshod()->KrajRuna, morvik::Kraj::Zaustavljen);
        upiti->izbori.enqueue(Put("s.mkt"));
        w->BBSpremiStanjeClick();
        QCOMPARE(upiti->poruke.size(), 1);
        QVERIFY(upiti->poruke.at(0).tekst.contains(QString::fromUtf8("usred generacije")));
        QVERIFY(!QFile::exists(Put("s.mkt")));
        // Nor can it go on.
        w->BBNastaviClick();
        CekajKraj();
        QCOMPARE(w->ZadnjiIshod()->KrajRuna, morvik::Kraj::Odbijen);
        QVERIFY(w->STPoruka->text().contains(QString::fromUtf8("ne može nastaviti")));
    }
};

QTEST_MAIN(VrstaTest)
#include "vrsta_test.moc"
