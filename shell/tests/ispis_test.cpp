// Printing the document: what the printed text holds, what the main window
// gives it, the Print command through the dialog seam down to a PDF file,
// and the printer settings kept from Print Setup for the next Print.
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>
#include <QtTest>

#include "shell/dokument/MorvikDllHeader.h"
#include "shell/kontrole/SpinEdit.h"
#include "shell/prozori/Graf.h"
#include "shell/prozori/Ispis.h"
#include "shell/prozori/Main.h"
#include "shell/prozori/PraviUpiti.h"
#include "shell/prozori/Vrsta.h"
#include "shell/tests/DatotekeTestova.h"
#include "shell/tests/LazniUpiti.h"

namespace {

// The cells of each table of a printed text, row by row.
QList<QList<QStringList>> Tablice(const QTextDocument &d)
{
    // Only the root frame's direct children are looked at, in document order; a table nested in
    // another table's cell would not get an entry of its own.
    QList<QList<QStringList>> tablice;
    for (QTextFrame *okvir : d.rootFrame()->childFrames()) {
        auto *t = qobject_cast<QTextTable *>(okvir);
        // A QTextTable is one kind of QTextFrame, so the cast tells tables from plain frames,
        // which are passed over.
        if (!t)
            continue;
        QList<QStringList> redovi;
        for (int r = 0; r < t->rows(); ++r) {
            QStringList red;
            for (int c = 0; c < t->columns(); ++c) {
                // A cell has no text getter, so its text is taken by selecting from its first to
                // its last cursor position. Were a cell to hold several paragraphs, selectedText()
                // would part them with U+2029, not with '\n'.
                const QTextTableCell celija = t->cellAt(r, c);
                QTextCursor k = celija.firstCursorPosition();
                k.setPosition(celija.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                red << k.selectedText();
            }
            redovi << red;
        }
        tablice << redovi;
    }
    return tablice;
}

// The pages of a PDF that Qt wrote: the count of its page tree.
int StranicePdf(const QByteArray &pdf)
{
    // The pattern takes the count that follows the Kids array in the same object; [^\]]* cannot
    // run past that array's end. Latin-1 turns each byte into one character, so the binary streams
    // in the file do not upset the search.
    static const QRegularExpression stablo(QStringLiteral("/Type /Pages\\s*/Kids\\s*\\[[^\\]]*\\]\\s*/Count (\\d+)"));
    const QRegularExpressionMatch m = stablo.match(QString::fromLatin1(pdf));
    // No match gives 0, which a caller's lower bound on the page count then fails on.
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Searches the raw bytes: a PDF stream may be compressed, but the dictionary in front of it, which
// carries this entry, is plain text.
bool ImaSliku(const QByteArray &pdf) { return pdf.contains("/Subtype /Image"); }

// The least content to print: a title, two fields and two bounds. Formula, points, run and chart
// are left unset so that a test adds just the parts it is about. One value has doubled spaces, a
// tag and an ampersand, which must come through unchanged.
TSadrzajIspisa Primjer()
{
    TSadrzajIspisa s;
    s.naslov = QStringLiteral("Morvik V0.8 - /tmp/a.ul");
    s.datoteka = QStringLiteral("/tmp/a.ul");
    s.naslovPolja = QStringLiteral("Parametri Genetskog Algoritma");
    s.polja = {{QStringLiteral("Veličina Populacije"), QStringLiteral("300")},
               {QStringLiteral("Format Ispisa U Datoteku"), QStringLiteral("R  <b> &  F")}};
    // Bounds that show up careless number formatting: 0.1 has no exact binary form and must still
    // print as 0.1, and 1e300 must print as 1e+300, not as a row of digits.
    s.granice = {{QStringLiteral("x1"), -1.5, 9.5}, {QStringLiteral("a"), 0.1, 1e300}};
    return s;
}

// One flat colour is enough, since the test that uses it checks the picture's presence and its
// scaled size, not what it shows.
QImage SlikaZaGraf(QSize velicina)
{
    QImage slika(velicina, QImage::Format_ARGB32);
    slika.fill(Qt::blue);
    return slika;
}

}  // namespace

// Tests printing at three depths: DokumentIspisa lays out content made by hand, SadrzajIspisa
// collects content from a live main window, and Ispisi or FilePrint carries it to a PDF whose
// bytes are then searched. Each test, and each data row, gets a new folder, new fake dialogs and a
// new main window, so no queued answer or recorded message passes from one to the next.
class TIspisTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TLazniUpiti> upiti;
    std::unique_ptr<TMainForm> MainForm;

    QString Put(const QString &ime) const { return dir->filePath(ime); }

    // Opens a document as a user would: the parameters are saved to a file, and that file's name
    // is the answer to the Open command's dialog. The name has to be queued before FileOpen()
    // runs, because the command asks for it while running.
    void Otvori(const TParametri &p)
    {
        QVERIFY(SaveParamFile(Put(QStringLiteral("zadatak.ul")), p));
        upiti->izbori.enqueue(Put(QStringLiteral("zadatak.ul")));
        MainForm->FileOpen();
        QCOMPARE(MainForm->Dokument().CurrentFile(), Put(QStringLiteral("zadatak.ul")));
    }

    // A file with everything the print shows: a formula, exact real bounds
    // and points.
    static TParametri Zadatak()
    {
        // DG, GG and Tocke are filled from index 1, and Dim and BrToc state how many entries
        // count. Dim is 2 because the formula has two unknowns, a and b; t is the abscissa of the
        // points. The numeric fields differ enough for a mixed-up caption to show, and 20
        // generations keep a real run short.
        TParametri p;
        p.Kako = 0;
        p.Reprezent = 0;
        p.RbrFje = 31;
        p.VPop = 30;
        p.M = 4;
        p.BrMut = 2;
        p.BrVrsta = 1;
        p.Dim = 2;
        p.DG[1] = -1.5;
        p.GG[1] = 9.5;
        p.DG[2] = -4.88;
        p.GG[2] = 0.1;
        p.BrB = 12;
        p.MaxGen = 20;
        p.Nisp = 0;
        p.BrToc = 3;
        p.Tocke[1] = {0, 1.25};
        p.Tocke[2] = {0.5, -2};
        p.Tocke[3] = {1, 3e-7};
        p.IspForm = "R F";
        p.Formula = "a*sin(10*t)+b";
        return p;
    }

    // The PDF format is set outright rather than left to the name's suffix. Making the printer
    // writes nothing: the file appears only once painting begins, which the cancelled case of
    // printCommand relies on.
    std::unique_ptr<QPrinter> PdfPisac(const QString &ime)
    {
        auto pisac = std::make_unique<QPrinter>(QPrinter::HighResolution);
        pisac->setOutputFormat(QPrinter::PdfFormat);
        pisac->setOutputFileName(ime);
        return pisac;
    }

private slots:
    // Sends the writable QStandardPaths locations to separate test folders. It runs once, before
    // init() builds the first window, so the user's own folders are left alone.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        // The fake dialogs are in place before the main window exists, so nothing the window asks
        // can reach a real dialog and block the test.
        upiti = std::make_unique<TLazniUpiti>();
        MainForm = std::make_unique<TMainForm>();
        MainForm->show();
    }

    void cleanup()
    {
        // The reverse of init(): the window goes while the dialogs and the folder it worked with
        // still exist. A test that has already reset the dialogs does no harm, as resetting an
        // empty pointer does nothing.
        MainForm.reset();
        upiti.reset();
        dir.reset();
    }

    // The text holds exactly what it is given, as text (no markup of the
    // user's is taken for the page's), the numbers in the shortest form that
    // reads back, and each part only when there is something in it.
    void theTextHoldsWhatItIsGiven_data()
    {
        // Each flag adds one optional part. The third row has a run but no chart, so the two are
        // shown to be independent of each other.
        QTest::addColumn<bool>("formula");
        QTest::addColumn<bool>("tocke");
        QTest::addColumn<bool>("run");
        QTest::addColumn<bool>("graf");
        QTest::newRow("parameters and bounds only") << false << false << false << false;
        QTest::newRow("with a formula and points") << true << true << false << false;
        QTest::newRow("with a run window without a chart") << false << false << true << false;
        QTest::newRow("with a run and its chart") << true << true << true << true;
    }

    void theTextHoldsWhatItIsGiven()
    {
        QFETCH(bool, formula);
        QFETCH(bool, tocke);
        QFETCH(bool, run);
        QFETCH(bool, graf);
        TSadrzajIspisa s = Primjer();
        // The line break must survive, and the '<' must not be read as the start of a tag that
        // swallows the rest.
        if (formula)
            s.formula = QStringLiteral("a*sin(10*t)\n+b<c");
        if (tocke)
            s.tocke = {{0, 1.25}, {0.5, -4.88}};
        s.run = run;
        if (run) {
            s.stanjeRuna = QStringLiteral("Završeno");
            s.izvjestaj = QStringLiteral("R 10 F 0.5 <i>");
        }
        if (graf)
            s.graf = SlikaZaGraf({900, 300});
        const std::unique_ptr<QTextDocument> d = DokumentIspisa(s, 600);
        const QString tekst = d->toPlainText();
        QVERIFY(tekst.startsWith(s.naslov + QStringLiteral("\n") + s.naslovPolja));

        // The whole list is compared, so a superfluous table, such as an empty one for points,
        // fails as surely as a missing one. Points are numbered from 1 in their first column.
        QList<QList<QStringList>> ocekivano;
        ocekivano << QList<QStringList>{{"Polje", "Vrijednost"},
                                        {"Veličina Populacije", "300"},
                                        {"Format Ispisa U Datoteku", "R  <b> &  F"}};
        ocekivano << QList<QStringList>{{"Varijabla", "Donja", "Gornja"}, {"x1", "-1.5", "9.5"}, {"a", "0.1", "1e+300"}};
        if (tocke)
            ocekivano << QList<QStringList>{{"Točka", "t", "y"}, {"1", "0", "1.25"}, {"2", "0.5", "-4.88"}};
        QCOMPARE(Tablice(*d), ocekivano);

        QCOMPARE(tekst.contains(QStringLiteral("a*sin(10*t)\n+b<c")), formula);
        QCOMPARE(tekst.contains(QStringLiteral("Formula")), formula);
        QCOMPARE(tekst.contains(QStringLiteral("Izvođenje")), run);
        QCOMPARE(tekst.contains(QStringLiteral("R 10 F 0.5 <i>")), run);
        QCOMPARE(tekst.contains(QStringLiteral("Završeno")), run);
        // The sample content is not marked as changed, so the notice checked in
        // unsavedChangesAreSaid must be absent here.
        QVERIFY(!tekst.contains(QStringLiteral("izmjene")));

        // The chart comes whole, scaled down to the width given.
        const QVariant slika = d->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("morvik-ispis:graf")));
        QCOMPARE(slika.isValid(), graf);
        // The picture is 900 by 300 and the width given is 600, so the factor is 600/900 and the
        // height becomes 300 * 2/3 = 200. A height still at 300 would mean a distorted chart.
        if (graf) {
            const QString html = d->toHtml();
            QVERIFY2(html.contains(QStringLiteral("width=\"600\"")) && html.contains(QStringLiteral("height=\"200\"")),
                     qPrintable(html));
        }
    }

    void unsavedChangesAreSaid()
    {
        TSadrzajIspisa s = Primjer();
        s.izmijenjen = true;
        QVERIFY(DokumentIspisa(s)->toPlainText().contains(
            QStringLiteral("Dokument ima izmjene koje još nisu spremljene u datoteku.")));
    }

    // The main window gives every field of its panel under its caption as it
    // reads (no access key's mark), with what the field shows, then the
    // document's own bounds, points and formula.
    void theMainWindowGivesWhatItShows()
    {
        Otvori(Zadatak());
        const TSadrzajIspisa s = SadrzajIspisa(*MainForm);
        QCOMPARE(s.naslov, MainForm->windowTitle());
        QCOMPARE(s.datoteka, Put(QStringLiteral("zadatak.ul")));
        QVERIFY(!s.izmijenjen);
        // The order matters as much as the wording: the checks on the values below go by position
        // in this list.
        const QStringList natpisi = {
            "Vrste selekcije", "Prikaz", "Redni Broj Funkcije", "Veličina Populacije",
            "Broj Jedinki Za Eliminaciju", "Broj Mutacija Po Iteraciji", "Broj Vrsta",
            "Broj Generacija (Iteracija)", "Svakih Koliko Za Ispis", "Broj Bitova Za Prikaz",
            "Dimenzija Problema", "Broj Tocaka Vremenskog Niza", "Format Ispisa U Datoteku"};
        QStringList dani, vrijednosti;
        for (const TRedIspisa &r : s.polja) {
            dani << r.natpis;
            vrijednosti << r.vrijednost;
        }
        QCOMPARE(dani, natpisi);
        QCOMPARE(vrijednosti.at(0), QStringLiteral("Turnirska"));
        QCOMPARE(vrijednosti.at(1), QStringLiteral("Binarna"));
        // Only the number and colon are held to; the description after them may be reworded
        // freely.
        QVERIFY2(vrijednosti.at(2).startsWith(QStringLiteral("31: ")), qPrintable(vrijednosti.at(2)));
        // Positions 3 to 11 in the panel's order, which is not the order in Zadatak(): VPop 30, M
        // 4, BrMut 2, BrVrsta 1, MaxGen 20, Nisp 0, BrB 12, Dim 2, BrToc 3.
        QCOMPARE(vrijednosti.mid(3, 9), (QStringList{"30", "4", "2", "1", "20", "0", "12", "2", "3"}));
        QCOMPARE(vrijednosti.at(12), QStringLiteral("R F"));

        QCOMPARE(s.formula, QStringLiteral("a*sin(10*t)+b"));
        QCOMPARE(s.granice.size(), 2);
        // For a formula the bounds carry the formula's own names. The list counts from 0 while the
        // parameters count from 1, so DG[1] is found in granice[0].
        QCOMPARE(s.granice[0].varijabla, QStringLiteral("a"));
        QCOMPARE(s.granice[1].varijabla, QStringLiteral("b"));
        QCOMPARE(s.granice[0].donja, -1.5);
        QCOMPARE(s.granice[0].gornja, 9.5);
        QCOMPARE(s.granice[1].donja, -4.88);
        QCOMPARE(s.granice[1].gornja, 0.1);
        QCOMPARE(s.tocke.size(), 3);
        // QCOMPARE allows doubles a relative difference only, so even a value this small could not
        // pass if it had been rounded to 0.
        QCOMPARE(s.tocke[2].y, 3e-7);
        // No run window open: no run printed.
        QVERIFY(!s.run);
        QVERIFY(s.graf.isNull());

        // An edit shows at once, and is said to be unsaved.
        MainForm->SEVelPop->SetValue(40);
        // The content is a snapshot, so it has to be collected anew to see the edit; position 3 is
        // the population size.
        const TSadrzajIspisa izmijenjen = SadrzajIspisa(*MainForm);
        QVERIFY(izmijenjen.izmijenjen);
        QCOMPARE(izmijenjen.polja.at(3).vrijednost, QStringLiteral("40"));
    }

    // Print through the seam, as a user would answer its dialog.
    void printCommand_data()
    {
        // A row fixes what the user has open and answers, and what must follow: a file or none, a
        // message or none. Cancelling is the one case that leaves neither.
        QTest::addColumn<bool>("dokument");
        QTest::addColumn<QString>("izlaz");   // the PDF chosen; empty: cancelled
        QTest::addColumn<bool>("napisano");
        QTest::addColumn<QString>("poruka");  // the message shown; empty: none
        QTest::newRow("confirmed") << true << "ispis.pdf" << true << "";
        QTest::newRow("cancelled") << true << "" << false << "";
        QTest::newRow("a folder that does not exist") << true << "nema/ispis.pdf" << false
                                                      << "ne može se zapisati: ispis nije napravljen.";
        QTest::newRow("no document") << false << "ispis.pdf" << false << "Nema otvorenog dokumenta";
    }

    void printCommand()
    {
        QFETCH(bool, dokument);
        QFETCH(QString, izlaz);
        QFETCH(bool, napisano);
        QFETCH(QString, poruka);
        if (dokument)
            Otvori(Zadatak());
        // A cancelled row has no name of its own; it takes the usual one, so that the check for a
        // missing file has a definite path to look at.
        const QString pdf = Put(izlaz.isEmpty() ? QStringLiteral("ispis.pdf") : izlaz);
        const std::unique_ptr<QPrinter> pisac = PdfPisac(pdf);
        // Leaving the fake's printer unset stands for Cancel. The fake gets a bare pointer and the
        // test keeps ownership, so the printer must outlive FilePrint().
        if (!izlaz.isEmpty())
            upiti->pisac = pisac.get();
        MainForm->FilePrint();
        // Without a document the command must stop before its dialog, not after it; with one it
        // asks exactly once, even if the writing then fails.
        QCOMPARE(upiti->ispisa, dokument ? 1 : 0);
        QCOMPARE(QFileInfo::exists(pdf), napisano);
        if (poruka.isEmpty()) {
            QVERIFY2(upiti->poruke.isEmpty(), qPrintable(upiti->tekstovi().join('\n')));
        } else {
            QCOMPARE(upiti->poruke.size(), 1);
            QVERIFY2(upiti->poruke[0].tekst.contains(poruka), qPrintable(upiti->poruke[0].tekst));
        }
        if (!napisano)
            return;
        const QByteArray bajtovi = Procitaj(pdf);
        QVERIFY(bajtovi.startsWith("%PDF-"));
        QVERIFY2(StranicePdf(bajtovi) >= 1, bajtovi.left(2000).constData());
        // No run window is open here, so there is no chart and the file must hold no picture;
        // aRunWindowAddsItsReportAndChart checks the opposite.
        QVERIFY(!ImaSliku(bajtovi));
        QVERIFY(MainForm->StatusLine->currentMessage().contains(QDir::toNativeSeparators(pdf)));
    }

    // A long document goes on to further pages, and the printer's page
    // range is kept.
    void longDocumentsTakePagesAndTheRangeIsKept()
    {
        // Forty points and two hundred report lines make the text long enough for several pages
        // whatever the exact line height.
        TSadrzajIspisa s = Primjer();
        for (int i = 0; i < 40; ++i)
            s.tocke << TTocka{double(i), i * 0.5};
        s.run = true;
        s.izvjestaj = QStringList(200, QStringLiteral("R 1 F 0.25")).join('\n');
        const auto sve = PdfPisac(Put(QStringLiteral("sve.pdf")));
        QVERIFY(Ispisi(s, *sve));
        const int stranica = StranicePdf(Procitaj(Put(QStringLiteral("sve.pdf"))));
        // At least three pages are needed for the range below to lie wholly inside the document;
        // pages 2 to 3 then give 3 - 2 + 1 = 2.
        QVERIFY2(stranica >= 3, qPrintable(QString::number(stranica)));

        const auto dio = PdfPisac(Put(QStringLiteral("dio.pdf")));
        dio->setFromTo(2, 3);
        QVERIFY(Ispisi(s, *dio));
        QCOMPARE(StranicePdf(Procitaj(Put(QStringLiteral("dio.pdf")))), 2);
    }

    // With the run window open, its report and its chart are printed too.
    void aRunWindowAddsItsReportAndChart()
    {
        Otvori(Zadatak());
        MainForm->BBStartMorvikClick();
        TVrstaFm *v = MainForm->VrstaFm;
        QVERIFY(v->isVisible());
        // The output file's name is queued before the click that asks for it, and the run is
        // started only after it has been chosen.
        upiti->izbori.enqueue(Put(QStringLiteral("zadatak.out")));
        v->SBDatClick();
        v->BBStartClick();
        // The outcome arrives through the event loop, so the wait has to keep that loop turning; a
        // plain sleep would never see it.
        QTRY_VERIFY_WITH_TIMEOUT(v->ZadnjiIshod().has_value(), 20000);
        QCOMPARE(v->ZadnjiIshod()->KrajRuna, morvik::Kraj::Zavrsen);
        v->BBNextClick();
        // Makes sure there is a report at all, so that the comparison of the two texts below
        // cannot pass on two empty strings.
        QVERIFY(!v->TekstIzvjestaja().isEmpty());

        const TSadrzajIspisa s = SadrzajIspisa(*MainForm);
        QVERIFY(s.run);
        QCOMPARE(s.izvjestaj, v->TekstIzvjestaja());
        QCOMPARE(s.stanjeRuna, v->STNapredak->text());
        QVERIFY(!s.graf.isNull());
        // The curve function's chart has the model below the course.
        QCOMPARE(s.graf.deviceIndependentSize().toSize(), QSize(SirinaGrafa, SirinaGrafa));
        QCOMPARE(s.graf.devicePixelRatio(), qreal(FinoceGrafa));
        // Drawn, not blank.
        QImage graf = s.graf.convertToFormat(QImage::Format_RGB32);
        // Every seventh pixel each way, about one in 49, is enough to find lines and labels
        // without reading the whole image.
        int obojenih = 0;
        for (int y = 0; y < graf.height(); y += 7)
            for (int x = 0; x < graf.width(); x += 7)
                obojenih += graf.pixel(x, y) != qRgb(255, 255, 255);
        QVERIFY(obojenih > 100);

        const QString pdf = Put(QStringLiteral("run.pdf"));
        const std::unique_ptr<QPrinter> pisac = PdfPisac(pdf);
        upiti->pisac = pisac.get();
        MainForm->FilePrint();
        QVERIFY2(upiti->poruke.isEmpty(), qPrintable(upiti->tekstovi().join('\n')));
        QVERIFY(ImaSliku(Procitaj(pdf)));

        // Closed again, the run window is not printed.
        v->BBCloseClick();
        QTRY_VERIFY(!v->isVisible());
        QVERIFY(!SadrzajIspisa(*MainForm).run);
    }

    // The real dialogs share one printer: what Print Setup chose, the next
    // Print starts from.
    void printSetupHoldsForTheNextPrint()
    {
        // The fakes must give way to the real dialogs, as the shared printer is what is being
        // tested. The guard takes the real ones out again even when a check ends the test early.
        upiti.reset();
        PostaviPraveUpite(&PraviUpiti());
        const auto vrati = qScopeGuard([] { PostaviPraveUpite(nullptr); });
        bool odabrano = false;
        // The dialog call below blocks until its dialog closes, so the answer is scheduled
        // beforehand and runs inside the dialog's own event loop. The lambda may capture locals by
        // reference because they are still in scope then.
        QTimer::singleShot(0, [&] {
            auto *dlg = qobject_cast<QPageSetupDialog *>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            // The dialog's own choice of a landscape page.
            if (auto *polozeno = dlg->findChild<QRadioButton *>(QStringLiteral("landscape"))) {
                polozeno->click();
                odabrano = true;
            }
            // Accepted even when the button was not found; otherwise the dialog would stay open
            // and the test hang instead of failing on odabrano.
            dlg->accept();
        });
        Upiti().PostavkeIspisa(MainForm.get());
        QVERIFY(odabrano);

        // Stays empty if no print dialog ever came up, which the last check can then tell from a
        // dialog that came up in portrait.
        std::optional<QPageLayout::Orientation> uIspisu;
        QTimer::singleShot(0, [&] {
            if (auto *dlg = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
                // Read before the dialog is dismissed. Rejecting it means nothing is printed, and
                // Ispis() must then return no printer.
                uIspisu = dlg->printer()->pageLayout().orientation();
                dlg->reject();
            }
        });
        QCOMPARE(Upiti().Ispis(MainForm.get()), nullptr);
        QCOMPARE(uIspisu, std::optional(QPageLayout::Landscape));
    }
};

QTEST_MAIN(TIspisTest)
#include "ispis_test.moc"
