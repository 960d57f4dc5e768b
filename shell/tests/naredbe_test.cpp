// The document and the file commands apart from any widget, against a
// stand-in window: here a run can be in progress whenever the test says so,
// and the person at the screen is the dialog seam's stand-in.
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "shell/tests/DatotekeTestova.h"
#include "shell/dokument/Dokument.h"
#include "shell/tests/LazniUpiti.h"
#include "shell/dokument/MorvikDllHeader.h"
#include "shell/dokument/Naredbe.h"

extern "C" void MorvikPunDiskIznova(void);

namespace {

// Records what the commands ask of a window: how many times the document was to be shown, and the
// name passed with each request for a run window.
class TLazniProzor final : public TProzorDokumenta {
public:
    QWidget *Roditelj() override { return nullptr; }
    void PrikaziDokument() override { ++prikaza; }
    bool RunInProgress() override { return runUTijeku; }
    void PrikaziProzorVrste(const QString &n) override { prozoriVrste << n; }

    // Set by the tests by hand; the commands read it through RunInProgress to decide whether
    // opening or starting is allowed.
    bool runUTijeku = false;
    int prikaza = 0;
    QStringList prozoriVrste;
};

// The control states expected from KontroleDokumenta when there is no document, when it has
// changes, and when it is saved. The last two differ in the third flag alone.
const TKontrole BezDokumenta{};
const TKontrole Izmijenjen{true, true, true, true, true};
const TKontrole Spremljen{true, true, false, true, true};

const QString PitanjePrijasnje = QStringLiteral("Da li da snimim prijašnju datoteku?");

}  // namespace

// Lets QTest carry an optional file name in a data column; closeQuestion needs it to tell a
// cancelled save dialog from a confirmed one.
Q_DECLARE_METATYPE(std::optional<QString>)

class TNaredbeTest : public QObject {
    Q_OBJECT

    QTemporaryDir mapa_;
    // Held by pointer so that init can build a new set and cleanup can take it down in a chosen
    // order.
    std::unique_ptr<TLazniUpiti> upiti_;
    std::unique_ptr<TDokument> dok_;
    std::unique_ptr<TLazniProzor> prozor_;
    std::unique_ptr<TNaredbe> naredbe_;

    QString Put(const QString &ime) const { return mapa_.filePath(ime); }

    // A parameter file on disk, opened as the command line would.
    QString Otvoreno(const QString &ime, TParametri p = {})
    {
        // Gives the full path, or an empty string when writing or opening fails. The file is
        // written anew each time, so content left under that name by an earlier test or row does
        // not matter.
        const QString put = Put(ime);
        if (!SaveParamFile(put, p) || !naredbe_->OtvoriDatoteku(put))
            return {};
        return put;
    }

    // The document's state in one line, for comparing whole states.
    QString Stanje() const
    {
        // The flags print as 1 and 0, so a new document reads "Untitled1.ul modified=1 named=0".
        return QStringLiteral("%1 modified=%2 named=%3")
            .arg(dok_->CurrentFile())
            .arg(dok_->Modified())
            .arg(dok_->HasFileName());
    }

private slots:
    // QTest calls this before each test function and before each row of a data-driven one, so
    // counters, queues and recorded messages start fresh.
    void init()
    {
        upiti_ = std::make_unique<TLazniUpiti>();
        dok_ = std::make_unique<TDokument>();
        prozor_ = std::make_unique<TLazniProzor>();
        naredbe_ = std::make_unique<TNaredbe>(*dok_, *prozor_);
        naredbe_->Pocetak();
    }

    void cleanup()
    {
        naredbe_.reset();
        prozor_.reset();
        dok_.reset();
        upiti_.reset();
    }

    // --- the document ---

    void documentStartsWithoutAFileAndAnnouncesEveryChange()
    {
        QVERIFY(dok_->CurrentFile().isEmpty());
        QVERIFY(!dok_->Modified());
        QVERIFY(!dok_->HasFileName());
        QVERIFY(!dok_->Otvoren());
        // This is the number the next new document will get, not how many there have been.
        QCOMPARE(dok_->UntitledCounter(), quint16(1));
        QCOMPARE(KontroleDokumenta(*dok_), BezDokumenta);
        QCOMPARE(NaslovGlavnog(*dok_), QStringLiteral("Morvik V0.8"));

        // Counts one signal for each of the six calls below. OznaciIzmjenu comes when the document
        // is already modified and must still announce itself.
        QSignalSpy promjene(dok_.get(), &TDokument::Promijenjen);
        dok_->Novi();
        dok_->Izmijeni([](TParametri &p) { p.VPop = 7; });
        dok_->OznaciIzmjenu();
        dok_->PostaviFormatIspisa(QStringLiteral("x"));
        dok_->Spremljen(Put(QStringLiteral("a.ul")));
        dok_->Ucitaj(Put(QStringLiteral("b.ul")), TParametri{});
        QCOMPARE(promjene.size(), 6);
    }

    void newGivesStartUpValuesAndKeepsBoundsAndPoints()
    {
        TParametri p;
        p.VPop = 50;
        p.IspForm = "abc";
        p.Dim = 2;
        p.DG[1] = 7;
        p.GG[2] = 9;
        p.BrToc = 1;
        // Point 3 lies past BrToc, which is 1, so the test shows that the whole table of points
        // survives Novi, not just the part in use.
        p.Tocke[3] = {1, 2};
        dok_->Ucitaj(Put(QStringLiteral("p.ul")), p);
        dok_->Novi();
        const TParametri &n = dok_->Parametri();
        QCOMPARE(n.VPop, 1);
        QCOMPARE(n.Dim, 1);
        QCOMPARE(n.BrToc, 0);
        QVERIFY(n.IspForm.isEmpty());
        QCOMPARE(n.DG[1], 7.0);
        QCOMPARE(n.GG[2], 9.0);
        QCOMPARE(n.Tocke[3].y, 2.0);
        // A new document counts as modified from the start, though nothing was typed into it. That
        // is why replacing it leads to the save dialog.
        QCOMPARE(Stanje(), QStringLiteral("Untitled1.ul modified=1 named=0"));
        QCOMPARE(KontroleDokumenta(*dok_), Izmijenjen);
        QCOMPARE(NaslovGlavnog(*dok_), QStringLiteral("Morvik V0.8 - Untitled1.ul"));
    }

    // The counts the cap gives back belong to the document being edited:
    // each way a document begins starts from its own M and BrMut.
    void everyDocumentStartsFromItsOwnCounts_data()
    {
        // The way the document begins, then the two counts expected both in its parameters and as
        // its remembered wishes.
        QTest::addColumn<QString>("kako");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("brMut");
        QTest::newRow("open") << "open" << 50 << 10;
        QTest::newRow("dropped file") << "drop" << 50 << 10;
        QTest::newRow("new") << "new" << 1 << 1;
        QTest::newRow("experiment's configuration") << "config" << 50 << 10;
    }
    void everyDocumentStartsFromItsOwnCounts()
    {
        QFETCH(QString, kako);
        QFETCH(int, m);
        QFETCH(int, brMut);
        TParametri veci;
        veci.VPop = 300;
        veci.M = 150;
        veci.BrMut = 100;
        Otvoreno(QStringLiteral("veci.ul"), veci);
        // Opening a file also sets the remembered counts, here to the 150 and 100 it holds.
        QCOMPARE(dok_->ZeljeniM(), 150);
        QCOMPARE(dok_->ZeljeniBrMut(), 100);
        // The user chose other counts, then left the document unmodified.
        dok_->ZapamtiZeljeniM(200);
        // Remembering a wish does not mark the document as modified, so the commands below meet no
        // save question and need no queued answer. The values 200 and 250 occur in neither file,
        // so a leftover would be recognised.
        dok_->ZapamtiZeljeniBrMut(250);

        TParametri manji;
        manji.VPop = 100;
        manji.M = 50;
        manji.BrMut = 10;
        const QString put = Put(QStringLiteral("manji.ul"));
        QVERIFY(SaveParamFile(put, manji));
        if (kako == "open") {
            upiti_->izbori.enqueue(put);
            naredbe_->FileOpen();
        } else if (kako == "drop") {
            naredbe_->OtvoriPrevucenu(put);
        } else if (kako == "new") {
            naredbe_->FileNew();
        } else {
            // This way takes the bytes of a configuration, not its path.
            QVERIFY(naredbe_->OtvoriKaoNovi(Procitaj(put)));
        }
        QCOMPARE(dok_->Parametri().M, m);
        QCOMPARE(dok_->Parametri().BrMut, brMut);
        // The remembered counts must follow the new document as well. With manji.ul they are 50
        // and 10, after New 1 and 1; a wish of 200 kept from before would later be given back to a
        // document that never had it.
        QCOMPARE(dok_->ZeljeniM(), m);
        QCOMPARE(dok_->ZeljeniBrMut(), brMut);
    }

    void untitledCounterWrapsToOneNeverZero()
    {
        // The counter starts at 1, so 65534 calls bring it to 65535, the largest value of a
        // quint16. The next call uses that number for the name and, where plain counting would
        // give 0, goes back to 1.
        for (int i = 1; i < 65535; ++i)
            dok_->Novi();
        QCOMPARE(dok_->UntitledCounter(), quint16(65535));
        dok_->Novi();
        QCOMPARE(dok_->CurrentFile(), QStringLiteral("Untitled65535.ul"));
        QCOMPARE(dok_->UntitledCounter(), quint16(1));
        dok_->Novi();
        QCOMPARE(dok_->CurrentFile(), QStringLiteral("Untitled1.ul"));
    }

    void templateTakesNoLineBreak_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QByteArray>("forma");
        // A pasted line break becomes one blank; the text after it stays.
        QTest::newRow("LF") << QStringLiteral("abc\ndef 5") << QByteArray("abc def 5");
        QTest::newRow("CR LF is one break") << QStringLiteral("abc\r\ndef") << QByteArray("abc def");
        QTest::newRow("CR") << QStringLiteral("a\rb") << QByteArray("a b");
        QTest::newRow("two breaks") << QStringLiteral("a\n\nb") << QByteArray("a  b");
        QTest::newRow("line separator") << QStringLiteral("a\u2028b") << QByteArray("a b");
        QTest::newRow("break at the end") << QStringLiteral("R F.\n") << QByteArray("R F. ");
        // The template is held as Windows-1250, one byte for a letter: Š is 8a, č is e8 and ž is
        // 9e.
        QTest::newRow("Windows-1250") << QStringLiteral("Šč\nž") << QByteArray("\x8a\xe8 \x9e");
        // The break turns into a blank before the text is cut. Of the 254 letters, the blank and
        // "bbb", 258 characters in all, the first 255 stay, so the blank is the last one kept.
        QTest::newRow("cut after the break is gone")
            << QString(254, u'a') + QStringLiteral("\nbbb") << QByteArray(254, 'a') + ' ';
    }

    void templateTakesNoLineBreak()
    {
        QFETCH(QString, tekst);
        QFETCH(QByteArray, forma);
        dok_->Novi();
        dok_->PostaviFormatIspisa(tekst);
        QCOMPARE(dok_->Parametri().IspForm, forma);

        // Saved and opened again, the template is the whole text and no
        // line of it becomes a time-series point.
        const QString put = Put(QStringLiteral("forma.ul"));
        // The document is new and has no file name, so FileSave asks for one and takes this path.
        upiti_->izbori.enqueue(put);
        naredbe_->FileSave();
        QVERIFY(naredbe_->OtvoriDatoteku(put));
        // The text read back is compared up to MaxIspForm - 4 bytes, so for the long row the file
        // may hold less than the document had in memory.
        QCOMPARE(dok_->Parametri().IspForm, forma.left(MaxIspForm - 4));
        QCOMPARE(dok_->Parametri().BrToc, 0);
        QVERIFY(!Procitaj(put).contains("\n\n"));
    }

    // --- the commands ---

    void openAndStartAreRefusedWhileARunIsInProgress()
    {
        TParametri p;
        p.VPop = 10;
        const QString put = Otvoreno(QStringLiteral("r.ul"), p);
        QCOMPARE(KontroleDokumenta(*dok_), Spremljen);
        dok_->OznaciIzmjenu();  // unsaved changes: Open would otherwise ask

        prozor_->runUTijeku = true;
        naredbe_->FileOpen();
        naredbe_->OtvoriPrevucenu(put);
        naredbe_->Start();
        const QString otvaranje = QStringLiteral(
            "Genetski Algoritam je u tijeku: zaustavite ga prije otvaranja druge datoteke!");
        // Three refusals and nothing else: the run is checked before the save question, although
        // the document has unsaved changes.
        QCOMPARE(upiti_->tekstovi(),
                 QStringList({otvaranje, otvaranje,
                              QStringLiteral("Genetski Algoritam je u tijeku: zaustavite ga prije "
                                             "novog pokretanja!")}));
        // Plain notices with a single button, so there is no answer to queue for them.
        for (const auto &poruka : upiti_->poruke) {
            QCOMPARE(poruka.naslov, QStringLiteral("Obavijest"));
            QCOMPARE(poruka.gumbi, TPoruka::StandardButtons(TPoruka::Ok));
        }
        // The refusal also comes before the open dialog, and no run window was asked for.
        QVERIFY(upiti_->otvaranja.isEmpty());
        QVERIFY(prozor_->prozoriVrste.isEmpty());
        QCOMPARE(Stanje(), put + QStringLiteral(" modified=1 named=1"));

        // Once the run is over both work again.
        prozor_->runUTijeku = false;
        upiti_->obrisi();
        // The document still carries the change marked above, so it is saved before the start. It
        // has a name, so no dialog is needed.
        naredbe_->FileSave();
        naredbe_->Start();
        QVERIFY(upiti_->poruke.isEmpty());
        QCOMPARE(prozor_->prozoriVrste, QStringList{put});
    }

    // A formula that does not compile refuses the start with the engine's
    // message (an empty field too: the function is the formula's); once it
    // compiles, the run window is shown. A built-in function number starts
    // whatever formula the document also holds.
    void startIsRefusedWhileTheFormulaIsBroken()
    {
        // The messages compared below are the Croatian ones, so the default locale is Croatian
        // meanwhile.
        QLocale::setDefault(QLocale(QLocale::Croatian, QLocale::Croatia));
        TParametri p;
        p.VPop = 10;
        p.M = 2;
        p.RbrFje = MORVIK_FORMULA_CILJA;
        // Two variables, x1 and x2. This is what puts x3 out of range in the third case and lets
        // "x1 + x2" compile at the end.
        p.Dim = 2;
        const QString put = Otvoreno(QStringLiteral("f.ul"), p);
        struct {
            QByteArray formula;
            QString poruka;
        } const slucajevi[] = {
            {"", QString::fromUtf8("Formula nije ispravna: Formula je prazna.")},
            {"x1 + y", QString::fromUtf8("Formula nije ispravna: Nepoznato ime 'y'.")},
            {"x1 + x3", QString::fromUtf8("Formula nije ispravna: 'x3' bila bi varijabla 3, a Dim je 2.")},
        };
        for (const auto &s : slucajevi) {
            upiti_->obrisi();
            dok_->Izmijeni([&](TParametri &d) { d.Formula = s.formula; });
            // Saving accepts a broken formula without a word: the single message expected after
            // both calls comes from Start.
            naredbe_->FileSave();
            naredbe_->Start();
            // The records are cleared at the top of the loop, so the list holds the message of
            // this case alone.
            QCOMPARE(upiti_->tekstovi(), QStringList{s.poruka});
            QCOMPARE(upiti_->poruke.at(0).ikona, TPoruka::Critical);
            QVERIFY(prozor_->prozoriVrste.isEmpty());
        }
        upiti_->obrisi();
        dok_->Izmijeni([](TParametri &d) { d.Formula = "x1 + x2"; });
        naredbe_->FileSave();
        naredbe_->Start();
        QVERIFY(upiti_->poruke.isEmpty());
        QCOMPARE(prozor_->prozoriVrste, QStringList{put});

        dok_->Izmijeni([](TParametri &d) {
            // The formula is broken again, but function 10 does not use it, so the start goes
            // through. The window's list is not cleared in between and therefore grows to 2.
            d.Formula = "x1 +";
            d.RbrFje = 10;
        });
        naredbe_->FileSave();
        naredbe_->Start();
        QVERIFY(upiti_->poruke.isEmpty());
        QCOMPARE(prozor_->prozoriVrste.size(), 2);
        // The default locale holds for the whole process, so the C locale is put back for the
        // tests that follow.
        QLocale::setDefault(QLocale::c());
    }

    // Save and Open keep the formula byte for byte: its line breaks, long
    // lines, blanks and Windows-1250 bytes.
    void saveAndOpenKeepTheFormula()
    {
        TParametri p;
        p.RbrFje = MORVIK_FORMULA_MODELA;
        p.Dim = 4;
        // An empty line, leading blanks, a tab before a break, a line of more than 4000 bytes and
        // a byte outside ASCII: what a reader working line by line or trimming blanks would lose.
        p.Formula = "var a, b, c, d;\n\n  a*exp(-b*t)*sin(c*t + d)\t\n" + QByteArray(4000, 'x') + " \xe8\n";
        const QString put = Otvoreno(QStringLiteral("f.ul"), p);
        QCOMPARE(dok_->Parametri().Formula, p.Formula);
        naredbe_->FileSave();
        // Cleared in memory and not saved, so the comparison at the end can succeed only if the
        // formula is read from the file.
        dok_->Izmijeni([](TParametri &d) { d.Formula.clear(); });
        QVERIFY(naredbe_->OtvoriDatoteku(put));
        QCOMPARE(dok_->Parametri().Formula, p.Formula);
    }

    void newAndSaveStayAvailableDuringARun()
    {
        prozor_->runUTijeku = true;
        naredbe_->FileNew();
        QCOMPARE(dok_->CurrentFile(), QStringLiteral("Untitled1.ul"));
        QCOMPARE(prozor_->prikaza, 1);
        const QString put = Put(QStringLiteral("n.ul"));
        // Save during a run still has to ask for a name, since the document has just been created.
        upiti_->izbori.enqueue(put);
        naredbe_->FileSave();
        QVERIFY(QFile::exists(put));
        QVERIFY(upiti_->poruke.isEmpty());
        QCOMPARE(Stanje(), put + QStringLiteral(" modified=0 named=1"));
    }

    void commandLineOpenNeedsNoDialog()
    {
        const QString put = Otvoreno(QStringLiteral("k.ul"));
        QVERIFY(!put.isEmpty());
        // The path is given directly, so the open dialog must not appear, and the window is told
        // once to show the document.
        QVERIFY(upiti_->otvaranja.isEmpty());
        QCOMPARE(KontroleDokumenta(*dok_), Spremljen);
        QCOMPARE(prozor_->prikaza, 1);
        QCOMPARE(Stanje(), put + QStringLiteral(" modified=0 named=1"));
    }

    void loadFailuresAreToldAndChangeNothing_data()
    {
        // The last column holds the message up to the opening bracket; the test adds the path and
        // the closing marks itself.
        QTest::addColumn<QString>("ime");
        QTest::addColumn<QByteArray>("sadrzaj");  // empty: no such file
        QTest::addColumn<QString>("pocetak");
        QTest::newRow("missing") << QStringLiteral("nema.ul") << QByteArray()
                                 << QStringLiteral("Datoteka se ne može otvoriti (");
        // A file name of 323 characters. It gets the same message as a missing file and must not
        // be cut to fit.
        QTest::newRow("too long for the engine") << QString(320, u'd') + QStringLiteral(".ul")
                                                 << QByteArray()
                                                 << QStringLiteral("Datoteka se ne može otvoriti (");
        // This file can be opened but not understood: it declares DIM 3 and gives a single line of
        // bounds. Hence the other message.
        QTest::newRow("broken bounds block")
            << QStringLiteral("losa.ul") << QByteArray("# DIM 3\r\n# G 1 2\r\n# kraj\r\n")
            << QStringLiteral("Greska u ulaznoj datoteci (");
    }

    void loadFailuresAreToldAndChangeNothing()
    {
        QFETCH(QString, ime);
        QFETCH(QByteArray, sadrzaj);
        QFETCH(QString, pocetak);
        TParametri p;
        p.RbrFje = 12;
        // A good document is opened first, so that the failed load has something it could spoil.
        // Its function number 12 is the mark checked afterwards.
        const QString dobar = Otvoreno(QStringLiteral("dobar.ul"), p);
        const QString put = Put(ime);
        if (!sadrzaj.isEmpty())
            Zapisi(put, sadrzaj);

        QVERIFY(!naredbe_->OtvoriDatoteku(put));
        QCOMPARE(upiti_->tekstovi(), QStringList{pocetak + put + QStringLiteral(")!!!")});
        QCOMPARE(upiti_->poruke[0].naslov, QStringLiteral("Greska"));
        QCOMPARE(upiti_->poruke[0].ikona, TPoruka::Critical);
        QCOMPARE(upiti_->poruke[0].gumbi, TPoruka::StandardButtons(TPoruka::Ok));
        // The earlier document keeps its name, its unmodified state and its values, and prikaza
        // stays at the 1 from the first opening.
        QCOMPARE(Stanje(), dobar + QStringLiteral(" modified=0 named=1"));
        QCOMPARE(dok_->Parametri().RbrFje, 12);
        QCOMPARE(prozor_->prikaza, 1);
    }

    // The save question before New and Open: Yes, No and Cancel, and a new
    // document's save dialog.
    void saveQuestionBeforeReplacing_data()
    {
        QTest::addColumn<QString>("naredba");  // "new", "open" or "drop"
        QTest::addColumn<TPoruka::StandardButton>("odgovor");
        QTest::addColumn<bool>("zapisano");
        QTest::addColumn<bool>("zamijenjen");
        // Nine rows, three commands by three answers. Yes writes the old file and replaces the
        // document, No replaces it without writing, Cancel does neither.
        for (const char *n : {"new", "open", "drop"}) {
            QTest::addRow("%s Yes", n) << QString(n) << TPoruka::Yes << true << true;
            QTest::addRow("%s No", n) << QString(n) << TPoruka::No << false << true;
            QTest::addRow("%s Cancel", n) << QString(n) << TPoruka::Cancel << false << false;
        }
    }

    void saveQuestionBeforeReplacing()
    {
        QFETCH(QString, naredba);
        QFETCH(TPoruka::StandardButton, odgovor);
        QFETCH(bool, zapisano);
        QFETCH(bool, zamijenjen);
        const QString drugi = Otvoreno(QStringLiteral("drugi.ul"));
        // Opened second, so prvi.ul is the current document while drugi.ul waits on disk to be
        // opened.
        const QString prvi = Otvoreno(QStringLiteral("prvi.ul"));
        const QByteArray prije = Procitaj(prvi);
        // The value 777 marks the unsaved change; further down, "# I 777 " in the file on disk
        // tells whether it was saved.
        dok_->Izmijeni([](TParametri &p) { p.MaxGen = 777; });
        // Taken after both openings, so that a cancelled command can be shown not to have redrawn
        // the window.
        const int prikaza = prozor_->prikaza;

        upiti_->odgovori.enqueue(odgovor);
        if (naredba == QStringLiteral("new")) {
            naredbe_->FileNew();
        } else if (naredba == QStringLiteral("open")) {
            // Queued for the Cancel row too, where it must stay unused because the command stops
            // before its dialog.
            upiti_->izbori.enqueue(drugi);
            naredbe_->FileOpen();
        } else {
            naredbe_->OtvoriPrevucenu(drugi);
        }
        QCOMPARE(upiti_->tekstovi(), QStringList{PitanjePrijasnje});
        QCOMPARE(upiti_->poruke[0].gumbi,
                 TPoruka::Yes | TPoruka::No | TPoruka::Cancel);
        QCOMPARE(upiti_->poruke[0].ikona, TPoruka::Question);
        // The document has a file name, so Yes writes straight to it without a save dialog.
        QVERIFY(upiti_->spremanja.isEmpty());
        QCOMPARE(Procitaj(prvi).contains("# I 777 "), zapisano);
        if (!zapisano)
            QCOMPARE(Procitaj(prvi), prije);
        // Open asks for the file only when the question did not cancel.
        QCOMPARE(upiti_->otvaranja.size(), naredba == QStringLiteral("open") && zamijenjen ? 1 : 0);

        if (!zamijenjen) {
            QCOMPARE(Stanje(), prvi + QStringLiteral(" modified=1 named=1"));
            QCOMPARE(dok_->Parametri().MaxGen, 777);
            QCOMPARE(prozor_->prikaza, prikaza);
        } else if (naredba == QStringLiteral("new")) {
            QCOMPARE(Stanje(), QStringLiteral("Untitled1.ul modified=1 named=0"));
        } else {
            QCOMPARE(Stanje(), drugi + QStringLiteral(" modified=0 named=1"));
        }
    }

    void newDocumentIsOfferedTheSaveDialogBeforeReplacing()
    {
        // A new document that was never saved: no question, the dialog at
        // once; cancelling it drops the document, confirming writes it.
        naredbe_->FileNew();
        // Nothing is queued, so the save dialog counts as cancelled. New goes on all the same:
        // Untitled1.ul is dropped and Untitled2.ul takes its place.
        naredbe_->FileNew();
        QVERIFY(upiti_->poruke.isEmpty());
        QCOMPARE(upiti_->spremanja.size(), 1);
        QCOMPARE(upiti_->spremanja[0].predlozenoIme, QStringLiteral("Untitled1.ul"));
        QCOMPARE(Stanje(), QStringLiteral("Untitled2.ul modified=1 named=0"));

        const QString stari = Put(QStringLiteral("stari.ul"));
        // One queued path is enough: it answers the save dialog for Untitled2.ul, while the
        // dropped file brings its own path.
        upiti_->izbori.enqueue(stari);
        const QString drugi = Put(QStringLiteral("drugi.ul"));
        QVERIFY(SaveParamFile(drugi, TParametri{}));
        naredbe_->OtvoriPrevucenu(drugi);
        QVERIFY(QFile::exists(stari));
        QCOMPARE(Stanje(), drugi + QStringLiteral(" modified=0 named=1"));
    }

    // Closing: an unmodified document asks "Are you sure ?"; a modified one
    // asks whether to save it, with Cancel.
    void closeQuestion_data()
    {
        QTest::addColumn<bool>("izmijenjen");
        QTest::addColumn<bool>("imaIme");
        QTest::addColumn<TPoruka::StandardButton>("odgovor");
        QTest::addColumn<std::optional<QString>>("dijalog");  // the save dialog's answer
        QTest::addColumn<bool>("zatvara");
        QTest::addColumn<bool>("zapisano");
        // An empty optional stands for a save dialog that is cancelled, or that is not expected to
        // appear at all.
        const std::optional<QString> nista;
        const std::optional<QString> ime = QStringLiteral("spremljen.ul");
        QTest::newRow("unmodified Yes") << false << true << TPoruka::Yes << nista << true << false;
        QTest::newRow("unmodified No") << false << true << TPoruka::No << nista << false << false;
        QTest::newRow("unmodified Cancel")
            << false << true << TPoruka::Cancel << nista << false << false;
        QTest::newRow("named Yes saves") << true << true << TPoruka::Yes << nista << true << true;
        QTest::newRow("named No drops") << true << true << TPoruka::No << nista << true << false;
        QTest::newRow("named Cancel stays")
            << true << true << TPoruka::Cancel << nista << false << false;
        QTest::newRow("new Yes, dialog confirmed")
            << true << false << TPoruka::Yes << ime << true << true;
        // Unlike New, closing stops when the save dialog is cancelled: the window stays open and
        // the document is kept.
        QTest::newRow("new Yes, dialog cancelled")
            << true << false << TPoruka::Yes << nista << false << false;
        QTest::newRow("new No drops") << true << false << TPoruka::No << nista << true << false;
        QTest::newRow("new Cancel stays")
            << true << false << TPoruka::Cancel << nista << false << false;
    }

    void closeQuestion()
    {
        QFETCH(bool, izmijenjen);
        QFETCH(bool, imaIme);
        QFETCH(TPoruka::StandardButton, odgovor);
        QFETCH(std::optional<QString>, dijalog);
        QFETCH(bool, zatvara);
        QFETCH(bool, zapisano);
        QString put = Put(QStringLiteral("z.ul"));
        if (imaIme) {
            Otvoreno(QStringLiteral("z.ul"));
        } else {
            naredbe_->FileNew();
            // The path where the document should end up; empty when no file is expected, and then
            // the check of the file's content below is not made.
            put = dijalog ? Put(*dijalog) : QString();
        }
        if (izmijenjen)
            dok_->Izmijeni([](TParametri &p) { p.MaxGen = 555; });
        const QString prije = Stanje();

        upiti_->odgovori.enqueue(odgovor);
        if (dijalog)
            upiti_->izbori.enqueue(Put(*dijalog));
        // True lets the window close, false keeps it open.
        QCOMPARE(naredbe_->Zatvaranje(), zatvara);

        QCOMPARE(upiti_->poruke.size(), 1);
        // The name in the question comes without its folder. The state begins with the current
        // file, so its first word is the path, and fileName() keeps just the last part, such as
        // "z.ul".
        QCOMPARE(upiti_->poruke[0].tekst,
                 izmijenjen ? QStringLiteral("Da li da snimim izmjene u datoteci %1?")
                                  .arg(QFileInfo(prije.section(u' ', 0, 0)).fileName())
                            : QStringLiteral("Are you sure ?"));
        QCOMPARE(upiti_->poruke[0].gumbi, TPoruka::Yes | TPoruka::No | TPoruka::Cancel);
        // The save dialog only for a new document whose saving was chosen.
        QCOMPARE(upiti_->spremanja.size(), izmijenjen && !imaIme && odgovor == TPoruka::Yes);
        if (!upiti_->spremanja.isEmpty())
            QCOMPARE(upiti_->spremanja[0].predlozenoIme, QStringLiteral("Untitled1.ul"));
        QCOMPARE(!put.isEmpty() && Procitaj(put).contains("# I 555 "), zapisano);
        // Only a successful save changes the state. After No the window closes, but the document
        // still reads modified=1.
        if (zapisano)
            QCOMPARE(Stanje(), put + QStringLiteral(" modified=0 named=1"));
        else
            QCOMPARE(Stanje(), prije);
    }

    void failedSaveOnCloseKeepsTheWindowOpen()
    {
        const QString mapa = Put(QStringLiteral("nestaje"));
        QVERIFY(QDir().mkpath(mapa));
        const QString put = mapa + QStringLiteral("/d.ul");
        QVERIFY(SaveParamFile(put, TParametri{}));
        QVERIFY(naredbe_->OtvoriDatoteku(put));
        dok_->OznaciIzmjenu();
        // The folder goes away after the document was opened from it, so the save at closing has
        // nowhere to write.
        QVERIFY(QDir(mapa).removeRecursively());

        upiti_->odgovori.enqueue(TPoruka::Yes);
        QVERIFY(!naredbe_->Zatvaranje());
        // The first message is the save question, the second tells of the failure.
        QCOMPARE(upiti_->poruke.size(), 2);
        QVERIFY(upiti_->poruke[1].tekst.startsWith(QStringLiteral("Datoteka se ne može snimiti (")
                                                   + put));
        // The change is still marked as unsaved, so the user can try again under another name.
        QCOMPARE(Stanje(), put + QStringLiteral(" modified=1 named=1"));
    }

    // Save where the folder takes no new file (read-only) but the file may
    // be written: in place, the old bytes put back when the new ones do not
    // all go in; each failure says what failed. Root writes into any folder
    // and file, so those rows are skipped for root and run as an ordinary
    // user by naredbe_test_kao_korisnik.
    void saveWhereTheFolderTakesNoNewFile_data()
    {
        QTest::addColumn<bool>("mapaZatvorena");     // the folder takes no new file
        QTest::addColumn<bool>("datotekaZatvorena"); // the file is read-only
        // Bytes the disk takes past where the new file first differs from
        // the old; -1 no limit.
        QTest::addColumn<int>("punDisk");
        QTest::addColumn<QString>("razlog");         // begins the reason told; empty: saved
        QTest::addColumn<QString>("sadrzaj");        // the file after: "novo", "staro", "nepotpuno"
        // The folder refuses a temporary file, so the new bytes go into the file itself and the
        // save succeeds.
        QTest::newRow("read-only folder") << true << false << -1 << "" << "novo";
        QTest::newRow("read-only folder and file")
            << true << true << -1 << "Datoteka je samo za čitanje" << "staro";
        // Here the target itself is being written when the space runs out, and the file ends up
        // with neither the old content nor the whole new one. The message must warn of that.
        QTest::newRow("read-only folder, the disk fills")
            << true << false << 10
            << "U mapi se ne može napraviti privremena datoteka, pa se pisalo u samu datoteku, "
               "i to nije uspjelo"
            << "nepotpuno";
        QTest::newRow("read-only file") << false << true << -1 << "Datoteka je samo za čitanje"
                                        << "staro";
        // The folder accepts new files in this row, so running out of space leaves the old file as
        // it was.
        QTest::newRow("the disk fills") << false << false << 10
                                        << "Zapisivanje nije uspjelo" << "staro";
    }
    void saveWhereTheFolderTakesNoNewFile()
    {
        QFETCH(bool, mapaZatvorena);
        QFETCH(bool, datotekaZatvorena);
        QFETCH(int, punDisk);
        QFETCH(QString, razlog);
        QFETCH(QString, sadrzaj);
        // Each row gets a folder named after it, so the permissions set in one row do not reach
        // the files of another.
        const QString mapa = Put(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(mapa));
        const QString put = mapa + QStringLiteral("/p.ul");
        TParametri staro;
        staro.VPop = 7;
        QVERIFY(SaveParamFile(put, staro));
        const QByteArray stariBajtovi = Procitaj(put);
        QVERIFY(naredbe_->OtvoriDatoteku(put));
        dok_->Izmijeni([](TParametri &p) {
            p.VPop = 9;
            p.IspForm = "R F";
        });
        // The bytes a successful save should give, written with no restriction in place. The file
        // lies outside the row's folder, because that folder must hold p.ul alone at the end.
        const QString ocekivano = Put(QStringLiteral("ocekivano.ul"));
        QVERIFY(SaveParamFile(ocekivano, dok_->Parametri()));

        // Set up before the first permission is taken away. It runs on each way out, after a
        // failed check or a skip as well, so the folder can be removed later and the disk limit
        // does not reach the next row.
        const auto natrag = qScopeGuard([&] {
            QFile::setPermissions(mapa, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                            | QFileDevice::ExeOwner);
            QFile::setPermissions(put, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            qunsetenv("MORVIK_PUN_DISK");
        });
        if (datotekaZatvorena) {
            QVERIFY(QFile::setPermissions(put, QFileDevice::ReadOwner));
            // A probe: a user who can open the read-only file is not bound by permissions, and the
            // row would prove nothing. Append mode leaves the bytes as they are.
            QFile proba(put);
            if (proba.open(QIODevice::Append))
                QSKIP("this user writes into a read-only file (root)");
        }
        if (mapaZatvorena) {
            // Reading and entering stay allowed, so p.ul can still be reached; just new entries
            // are refused.
            QVERIFY(QFile::setPermissions(mapa, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            QFile proba(mapa + QStringLiteral("/proba"));
            if (proba.open(QIODevice::WriteOnly)) {
                // Removed before the skip so that the probe leaves nothing in the folder.
                proba.remove();
                QSKIP("this user writes into a read-only folder (root)");
            }
        }
        if (punDisk >= 0) {
            const QByteArray novi = Procitaj(ocekivano);
            qsizetype razlika = 0;
            // Finds the first byte where old and new differ. There is no check for the end, so the
            // two must differ before the shorter one ends; VPop 7 against 9 sees to that.
            while (novi.at(razlika) == stariBajtovi.at(razlika))
                ++razlika;
            MorvikPunDiskIznova();
            // The value is the folder, a colon and the byte count. If the first difference were at
            // byte 40, the limit would be 50: the write gets past the changed byte and then stops,
            // so a partly written file cannot pass for the old one.
            qputenv("MORVIK_PUN_DISK",
                    QFile::encodeName(mapa) + "/:" + QByteArray::number(razlika + punDisk));
        }
        naredbe_->FileSave();
        // Lifted right after the save, before the files are read and compared; the guard above
        // covers the earlier exits.
        qunsetenv("MORVIK_PUN_DISK");

        // A failed save must leave the document marked as modified, a successful one must clear
        // the mark.
        QCOMPARE(dok_->Modified(), !razlog.isEmpty());
        if (razlog.isEmpty()) {
            QCOMPARE(upiti_->poruke.size(), 0);
        } else {
            QCOMPARE(upiti_->poruke.size(), 1);
            const QString prefiks = QStringLiteral("Datoteka se ne može snimiti (") + put + QStringLiteral(")!!!\n");
            const QString tekst = upiti_->poruke[0].tekst;
            QVERIFY2(tekst.startsWith(prefiks + razlog), qPrintable(tekst));
            // Then the system's words on it.
            const QString dalje = tekst.mid((prefiks + razlog).size());
            // After the reason comes the system's own text in brackets; an empty pair would mean
            // that the error was lost on the way.
            QVERIFY2(dalje.startsWith(QStringLiteral(" (")) && !dalje.startsWith(QStringLiteral(" ()")),
                     qPrintable(tekst));
            if (sadrzaj == "nepotpuno")
                QVERIFY2(tekst.endsWith(QStringLiteral("datoteka je možda nepotpuna.")), qPrintable(tekst));
        }
        // Read back from disk, since the message alone does not show what the file now holds: the
        // new bytes, the old ones, or a mix equal to neither.
        const QByteArray poslije = Procitaj(put);
        if (sadrzaj == "novo")
            QCOMPARE(poslije, Procitaj(ocekivano));
        else if (sadrzaj == "staro")
            QCOMPARE(poslije, stariBajtovi);
        else
            QVERIFY(poslije != stariBajtovi && poslije != Procitaj(ocekivano));
        // No temporary file stays behind.
        QCOMPARE(QDir(mapa).entryList(QDir::Files), QStringList{QStringLiteral("p.ul")});
    }
};

QTEST_MAIN(TNaredbeTest)
#include "naredbe_test.moc"
