// The run window's controller without any widget (this program links no
// Qt Widgets): the buttons after every kind of ending, one look at the run
// per tick handed whole to the window and the chart, the one rule that a
// modified document is saved before it runs, a run that follows the
// document only while it holds nothing the user has not dismissed, the best
// of a paused run saved, a stopped run going on, and one load per run.
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

#include <functional>
#include <map>
#include <memory>

#include "run/Brojevi.h"
#include "run/Izvodenje.h"
#include "run/PovijestRuna.h"
#include "run/Ucitavanje.h"
#include "shell/dokument/Cp1250.h"
#include "shell/dokument/Dokument.h"
#include "shell/dokument/MorvikDllHeader.h"
#include "shell/dokument/Naredbe.h"
#include "shell/dokument/UpravljacRuna.h"
#include "shell/tests/DatotekeTestova.h"
#include "shell/tests/LazniUpiti.h"

namespace {

// Generous: the sanitizer build runs the engine many times slower.
constexpr int Strpljenje = 120000;

// Generations enough that a run never ends by itself within a test.
constexpr int Beskonacno = 2000000000;

// A run long enough to be stopped far from its end, short enough to run
// twice in a test.
const QByteArray DugiRun = "# A 1\n# VELPOP 100\n# M 50\n# K_MUT 10\n# S R F $1[V].\n# O 0\n";

// Sets a file's modification time to the second sekunda.
void PostaviVrijeme(const QString &put, time_t sekunda)
{
    const struct timespec t[2] = {{sekunda, 0}, {sekunda, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(put).constData(), t, 0), 0);
}

// The main window as the commands see it: its Start shows the controller's
// window for the file.
class TLazniGlavni final : public TProzorDokumenta {
public:
    explicit TLazniGlavni(TUpravljacRuna &u) : u_(u) {}
    QWidget *Roditelj() override { return nullptr; }
    void PrikaziDokument() override {}
    bool RunInProgress() override { return u_.RunInProgress(); }
    void PrikaziProzorVrste(const QString &datoteka) override
    {
        u_.PostaviDatoteku(datoteka);
        u_.Prikazan();
    }

private:
    TUpravljacRuna &u_;
};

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

    // Writes a tournament search of one variable (lines in dodatak override
    // the keys before them) as ime; its path.
    QString Zadatak(const QString &ime, int maxGen, const QByteArray &dodatak = {})
    {
        const QString put = Put(ime);
        Zapisi(put, "# A 0\n# BINARNA\n# RBR_FJE 0\n# DIM 1\n# G -1 2\n# VELPOP 10\n"
                    "# M 0\n# K_MUT 0\n# NB 22\n# I " +
                        QByteArray::number(maxGen) + "\n# J 1\n# O 0\n# S R N V N F.\n" + dodatak);
        return put;
    }

    // Chooses the output file through the dialog.
    void OdaberiIzlaz(const QString &izlaz)
    {
        upiti->izbori.enqueue(izlaz);
        u->IzaberiIzlaz();
        QCOMPARE(u->Izlaz(), izlaz);
    }

    // That search named to the controller and ready with an output file.
    void Pripremi(int maxGen, const QByteArray &dodatak = {})
    {
        u->PostaviDatoteku(Zadatak(QStringLiteral("zadatak.ul"), maxGen, dodatak));
        u->Prikazan();
        OdaberiIzlaz(Put("run.out"));
    }

    void CekajKraj()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!u->RunInProgress(), Strpljenje);
        QTRY_VERIFY_WITH_TIMEOUT(u->ZadnjiIshod().has_value(), Strpljenje);
    }

    // Held at the end of its first generation (a whole run takes only
    // milliseconds: waiting for a later one would often find it over).
    void PauzaNaPocetku(const QString &sjeme)
    {
        u->Start(sjeme);
        u->Pauza();
        QTRY_VERIFY_WITH_TIMEOUT(u->UPauzi(), Strpljenje);
    }

    // A run let go from that pause and stopped by Stop at once, at the end
    // of a generation; the report box shows its best.
    void ZaustavljenRun(const QString &sjeme)
    {
        PauzaNaPocetku(sjeme);
        if (QTest::currentTestFailed())
            return;
        u->Nastavi();
        u->Stop();
        CekajKraj();
        QCOMPARE(u->ZadnjiIshod()->KrajRuna, morvik::Kraj::Zaustavljen);
        QVERIFY(u->TekstIzvjestaja().startsWith(QString::fromUtf8("Najbolja nađena jedinka")));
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

    // A Save As of the run's file writes the same parameters under a new
    // name: a stopped run comes along, its best and its going on with it.
    void aStoppedRunFollowsASaveAsOfItsFile()
    {
        TDokument dok;
        TLazniGlavni glavni(*u);
        TNaredbe naredbe(dok, glavni);
        naredbe.Pocetak();
        u->PratiDokument(&dok);
        QVERIFY(naredbe.OtvoriDatoteku(Zadatak(QStringLiteral("a.ul"), Beskonacno)));
        naredbe.Start();
        QCOMPARE(u->Datoteka(), Put("a.ul"));
        OdaberiIzlaz(Put("a.out"));
        ZaustavljenRun(QStringLiteral("3"));
        if (QTest::currentTestFailed())
            return;
        const QString najbolji = u->TekstIzvjestaja();
        const int stao = u->ZadnjiIshod()->Generacija;

        const QString a2 = Put("a2.ul");
        upiti->izbori.enqueue(a2);
        naredbe.FileSaveAs();
        QCOMPARE(dok.CurrentFile(), a2);
        QCOMPARE(u->Datoteka(), a2);
        QCOMPARE(u->Naslov(), QStringLiteral("Morvik - ") + a2);
        QCOMPARE(u->TekstIzvjestaja(), najbolji);
        QCOMPARE(u->Izlaz(), Put("a.out"));
        QVERIFY(u->Gumbi().Nastavi);
        QVERIFY(u->Gumbi().SpremiNajbolju);

        // It goes on as the run of the new name, not refused as another's.
        u->Nastavi();
        QVERIFY(u->RunInProgress());
        QTRY_VERIFY_WITH_TIMEOUT(VratiRbrGen() > stao, Strpljenje);
        QCOMPARE(QFile::decodeName(VratiImeDat()), a2);
        u->Stop();
        CekajKraj();
        QCOMPARE(u->ZadnjiIshod()->KrajRuna, morvik::Kraj::Zaustavljen);
        QVERIFY(u->ZadnjiIshod()->Generacija > stao);
        QVERIFY(upiti->poruke.isEmpty());
    }

    // Another document in the main window leaves a run the user has not
    // dismissed with the file it ran from; Close dismisses it, and the
    // window then follows the document.
    void anUndismissedRunStaysWithItsFileUntilClose_data()
    {
        QTest::addColumn<QString>("naredba");
        QTest::addColumn<bool>("zaustavi");  // stopped; otherwise run to its end
        QTest::newRow("New after a stop") << QStringLiteral("new") << true;
        QTest::newRow("Open after a stop") << QStringLiteral("open") << true;
        QTest::newRow("Open after the end") << QStringLiteral("open") << false;
        // Written under a new name, but not the parameters that ran.
        QTest::newRow("Save As of other values") << QStringLiteral("save-as") << true;
    }
    void anUndismissedRunStaysWithItsFileUntilClose()
    {
        QFETCH(QString, naredba);
        QFETCH(bool, zaustavi);
        TDokument dok;
        TLazniGlavni glavni(*u);
        TNaredbe naredbe(dok, glavni);
        naredbe.Pocetak();
        u->PratiDokument(&dok);
        const QString a = Zadatak(QStringLiteral("a.ul"), zaustavi ? Beskonacno : 40);
        QVERIFY(naredbe.OtvoriDatoteku(a));
        naredbe.Start();
        OdaberiIzlaz(Put("a.out"));
        if (zaustavi) {
            ZaustavljenRun(QStringLiteral("3"));
            if (QTest::currentTestFailed())
                return;
        } else {
            u->Start(QStringLiteral("3"));
            CekajKraj();
            QCOMPARE(u->ZadnjiIshod()->KrajRuna, morvik::Kraj::Zavrsen);
            u->Next();
        }
        const QString izvjestaj = u->TekstIzvjestaja();
        QVERIFY(!izvjestaj.isEmpty());

        const std::map<QString, std::function<void()>> radnje = {
            {QStringLiteral("new"), [&] { naredbe.FileNew(); }},
            {QStringLiteral("open"), [&] {
                 QVERIFY(naredbe.OtvoriDatoteku(Zadatak(QStringLiteral("b.ul"), 40, "# VELPOP 30\n")));
             }},
            {QStringLiteral("save-as"), [&] {
                 dok.Izmijeni([](TParametri &p) { p.VPop = 30; });
                 upiti->izbori.enqueue(Put("c.ul"));
                 naredbe.FileSaveAs();
             }},
        };
        radnje.at(naredba)();
        QVERIFY(dok.CurrentFile() != a);
        // Named and saved: only the run keeps the window from following.
        if (naredba != QLatin1String("new"))
            QVERIFY(dok.HasFileName() && !dok.Modified());
        QCOMPARE(u->Datoteka(), a);
        QCOMPARE(u->TekstIzvjestaja(), izvjestaj);
        QVERIFY(u->ZadnjiIshod().has_value());
        QCOMPARE(u->Gumbi().Nastavi, zaustavi);

        // A stopped run goes on from where it stopped, as the run of its own
        // file.
        if (zaustavi) {
            const int stao = u->ZadnjiIshod()->Generacija;
            u->Nastavi();
            QVERIFY(u->RunInProgress());
            QTRY_VERIFY_WITH_TIMEOUT(VratiRbrGen() > stao, Strpljenje);
            QCOMPARE(VratiVPop(), 10);
            u->Stop();
            CekajKraj();
            QCOMPARE(u->ZadnjiIshod()->KrajRuna, morvik::Kraj::Zaustavljen);
        }

        u->Close();
        QCOMPARE(u->Datoteka(), dok.CurrentFile());
        QVERIFY(!u->ZadnjiIshod().has_value());
        QVERIFY(u->TekstIzvjestaja().isEmpty());
        QVERIFY(!u->Gumbi().Nastavi);
        QVERIFY(!u->Gumbi().SpremiNajbolju);
    }

    // The best so far of a paused run, with the run's seed: Windows-1250
    // text, as the run's own files.
    void theBestOfAPausedRunIsSaved()
    {
        Pripremi(Beskonacno);
        upiti->obrisi();
        u->Start(QStringLiteral("5"));
        // Not while it goes on: nothing is asked.
        QVERIFY(!u->Gumbi().SpremiNajbolju);
        u->SpremiNajbolju();
        QVERIFY(upiti->spremanja.isEmpty());
        u->Pauza();
        QTRY_VERIFY_WITH_TIMEOUT(u->UPauzi(), Strpljenje);
        QVERIFY(u->Gumbi().SpremiNajbolju);

        const QString ime = Put("pauza.txt");
        upiti->izbori.enqueue(ime);
        u->SpremiNajbolju();
        QCOMPARE(upiti->spremanja.size(), 1);
        QVERIFY(upiti->poruke.isEmpty());
        QCOMPARE(u->Poruka(), QStringLiteral("Najbolja jedinka spremljena je u %1.").arg(ime));
        QVERIFY(!u->PorukaJeGreska());
        QVERIFY(u->UPauzi());

        const QByteArray b = Procitaj(ime);
        QVERIFY(b.startsWith("Parametri = " + QFile::encodeName(Put("zadatak.ul")) + "\n"));
        QVERIFY(b.contains("\nIzvje\x9A" "taj = " + QFile::encodeName(Put("run.out")) + "\n"));
        QVERIFY(b.contains("\nNajbolja na\xF0" "ena jedinka (generacija "));
        QVERIFY(!b.contains("\xC5\xA1"));
        const QStringList redovi = IzCp1250(b).split(QLatin1Char('\n'));
        QVERIFY(redovi.contains(QStringLiteral("Sjeme = 5")));
        const auto tocno = [](double v) { return QString::fromStdString(morvik::TocanRealni(v)); };
        QVERIFY(redovi.contains(QStringLiteral("Dobrota = ") + tocno(VratiMaxV())));
        QVERIFY(redovi.contains(QStringLiteral("x1 = ") + tocno(morvik::NajboljiSada().at(0))));
        QVERIFY(IzCp1250(b).contains(QString::fromUtf8(", izvođenje do generacije %1 od %2)")
                                         .arg(VratiRbrGen())
                                         .arg(Beskonacno)));
        u->StopAndWait();
    }

    // Stop asks the run layer: the run ends as stopped, and goes on in the
    // same report to the end an uninterrupted run of its seed reaches.
    void aStoppedRunGoesOnToTheEndOfAnUninterruptedOne()
    {
        Pripremi(2000, DugiRun);
        u->Start(QStringLiteral("5"));
        CekajKraj();
        const morvik::Ishod ravno = *u->ZadnjiIshod();
        QCOMPARE(ravno.KrajRuna, morvik::Kraj::Zavrsen);
        const QByteArray ravnoIzvjestaj = Procitaj(Put("run.out"));
        const QByteArray ravnoZadnji = Procitaj(u->ZadnjiZapis());

        ZaustavljenRun(QStringLiteral("5"));
        if (QTest::currentTestFailed())
            return;
        const morvik::Ishod zaustavljen = *u->ZadnjiIshod();
        QVERIFY(zaustavljen.Generacija < 2000);
        QCOMPARE(u->TekstIzvjestaja(), TUpravljacRuna::OpisNajboljeg(zaustavljen));
        QVERIFY(u->Gumbi().Nastavi);
        const QByteArray dioIzvjestaja = Procitaj(Put("run.out"));

        u->Nastavi();
        CekajKraj();
        const morvik::Ishod nastavljen = *u->ZadnjiIshod();
        QCOMPARE(nastavljen.KrajRuna, morvik::Kraj::Zavrsen);
        QCOMPARE(nastavljen.Generacija, ravno.Generacija);
        QCOMPARE(nastavljen.Najbolja, ravno.Najbolja);
        QCOMPARE(nastavljen.X, ravno.X);
        QCOMPARE(Procitaj(u->ZadnjiZapis()), ravnoZadnji);
        // The report goes on where it stopped; the lines the stop held back
        // are all that is missing.
        const QByteArray izvjestaj = Procitaj(Put("run.out"));
        QVERIFY(izvjestaj.startsWith(dioIzvjestaja));
        const QByteArray ostatak = izvjestaj.mid(dioIzvjestaja.size());
        QVERIFY(!ostatak.isEmpty());
        QVERIFY(ravnoIzvjestaj.startsWith(dioIzvjestaja));
        QVERIFY(ravnoIzvjestaj.endsWith(ostatak));
        QVERIFY(!u->Gumbi().Nastavi);
    }

    // A Start reads the parameter file only when it changed since the last
    // load; otherwise the engine runs what it holds. A marker set in the
    // engine between the runs, which a load would overwrite, tells which.
    void aStartLoadsTheFileOnlyWhenItChanged_data()
    {
        QTest::addColumn<QByteArray>("dodatak");  // rewritten with this; nothing: left alone
        QTest::addColumn<int>("pomak");           // seconds added to its time
        QTest::addColumn<int>("vPop");            // the population the second run has
        QTest::newRow("unchanged") << QByteArray() << 0 << 7;
        QTest::newRow("new values") << QByteArray("# VELPOP 12\n") << 1 << 12;
        QTest::newRow("touched") << QByteArray() << 1 << 10;
    }
    void aStartLoadsTheFileOnlyWhenItChanged()
    {
        QFETCH(QByteArray, dodatak);
        QFETCH(int, pomak);
        QFETCH(int, vPop);
        const time_t vrijeme = 1000000000;
        Pripremi(40);
        PostaviVrijeme(Put("zadatak.ul"), vrijeme);
        u->Start(QStringLiteral("3"));
        CekajKraj();
        QCOMPARE(VratiVPop(), 10);

        PostaviVPop(7);
        if (!dodatak.isEmpty())
            Zadatak(QStringLiteral("zadatak.ul"), 40, dodatak);
        PostaviVrijeme(Put("zadatak.ul"), vrijeme + pomak);
        u->Start(QStringLiteral("3"));
        CekajKraj();
        QCOMPARE(u->ZadnjiIshod()->KrajRuna, morvik::Kraj::Zavrsen);
        QCOMPARE(VratiVPop(), vPop);
    }
};

QTEST_GUILESS_MAIN(UpravljacRunaTest)
#include "upravljac_runa_test.moc"
