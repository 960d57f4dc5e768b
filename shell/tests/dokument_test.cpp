// The document's parts without widgets: what a function number means, two
// columns of numbers read and written as text, and the grid editors' paste,
// import and export through the dialog seam.
#include <QTemporaryDir>
#include <QtTest>

#include "shell/tests/DatotekeTestova.h"
#include "shell/dokument/Dokument.h"
#include "shell/dokument/Funkcije.h"
#include "shell/tests/LazniUpiti.h"
#include "shell/dokument/Tablica.h"
#include "shell/dokument/UnosTablice.h"

using TRedovi = QList<QList<double>>;

// Drives the document layer as the editors do, but with no windows. Tests that may raise a dialog
// create a TLazniUpiti first: its constructor installs it as the dialog seam, its queue supplies
// the chosen files, and its lists show what was asked. Each such test has its own TDokument, while
// the temporary folder is shared by the whole class.
class TDokumentTest : public QObject {
    Q_OBJECT

    QTemporaryDir mapa_;
    // Gives only a path in the temporary folder; nothing is created. The folder is shared by all
    // the tests, so two of them using one name would meet in the same file.
    QString Put(const QString &ime) const { return mapa_.filePath(ime); }

private slots:
    // --- function numbers ---

    void everyFunctionExplainsItself_data()
    {
        QTest::addColumn<int>("rbr");
        QTest::addColumn<QString>("dio");  // a part of its text
        QTest::newRow("0") << 0 << QString::fromUtf8("x·sin(10πx) + 1");
        QTest::newRow("1") << 1 << QString::fromUtf8("sin(10πx²) / x");
        QTest::newRow("2") << 2 << QString::fromUtf8("x²·sin(10πx²)");
        QTest::newRow("3") << 3 << QString::fromUtf8("x^sin(x)");
        QTest::newRow("4") << 4 << QString::fromUtf8("x·cos(tan(x))");
        QTest::newRow("5") << 5 << QString::fromUtf8("cos(tan(√x))");
        QTest::newRow("6") << 6 << QString::fromUtf8("atan(x)");
        QTest::newRow("7") << 7 << QString::fromUtf8("0.001x² + 1");
        QTest::newRow("10") << 10 << QString::fromUtf8("s = Σ xᵢ²");
        QTest::newRow("20") << 20 << QString::fromUtf8("potencija");
        QTest::newRow("21") << 21 << QString::fromUtf8("polinom");
        QTest::newRow("22") << 22 << QString::fromUtf8("sinusi");
        QTest::newRow("25") << 25 << QString::fromUtf8("sech²");
        QTest::newRow("30") << 30 << QString::fromUtf8("impulsi");
        QTest::newRow("11") << 11 << QString::fromUtf8("formula u x₁ … xₙ");
        QTest::newRow("31") << 31 << QString::fromUtf8("formula u t");
    }

    void everyFunctionExplainsItself()
    {
        QFETCH(int, rbr);
        QFETCH(QString, dio);
        QVERIFY(PostojiFunkcija(rbr));
        QVERIFY2(OpisFunkcije(rbr).contains(dio), qPrintable(OpisFunkcije(rbr)));
        // This phrase belongs to the warning for unknown numbers, so a known function must not
        // show it.
        QVERIFY(!OpisFunkcije(rbr).contains(QStringLiteral("uvijek 0")));
    }

    void otherNumbersWarnThatTheObjectiveIsZero()
    {
        // Takes gaps between the known numbers, their outer neighbours, a far value and a negative
        // one; each must get the full warning with its own number in it.
        for (int rbr : {8, 9, 12, 19, 23, 24, 26, 29, 32, 3000, -1}) {
            QVERIFY(!PostojiFunkcija(rbr));
            QCOMPARE(OpisFunkcije(rbr),
                     QString::fromUtf8("Nema funkcije s brojem %1: cilj je uvijek 0.").arg(rbr));
        }
    }

    // The layout of Dim each curve model takes, and the nearest Dim that
    // fit when it has not that layout (within the 40 variables).
    void curveModelsSayWhichDimTheyTake_data()
    {
        QTest::addColumn<int>("rbr");
        QTest::addColumn<int>("dim");
        QTest::addColumn<QString>("opis");
        QTest::addColumn<QString>("upozorenje");
        const QString sinusi = QString::fromUtf8("Dim = 2 + 3n: pravac, pa trojke (A, ω, φ).");
        const QString sekanse = QString::fromUtf8("Dim = 11 + 3n: pravac, trojke sinusa i tri trojke sech².");
        const QString impulsi = QStringLiteral("Dim = 1 + 3n: osnova, pa impulsi (A, W, S).");
        const QString parovi = QStringLiteral("Dim = 2n: parovi (a, b).");
        QTest::newRow("22, the line alone") << 22 << 2 << sinusi << "";
        QTest::newRow("22, one sine") << 22 << 5 << sinusi << "";
        // 2 + 3n gives 5 for n = 1 and 8 for n = 2, so 6 lies between two layouts and both are
        // offered.
        QTest::newRow("22, between") << 22 << 6 << sinusi << "Dim 6 ne odgovara modelu; odgovara 5 ili 8.";
        // Nothing fits below n = 0, so only the upper neighbour is named.
        QTest::newRow("22, below the line") << 22 << 1 << sinusi << "Dim 1 ne odgovara modelu; odgovara 2.";
        // The neighbours of 40 are 38 (n = 12) and 41. The second is over the limit of 40
        // variables and is left out.
        QTest::newRow("22, 40") << 22 << 40 << sinusi << "Dim 40 ne odgovara modelu; odgovara 38.";
        QTest::newRow("25, no sine") << 25 << 11 << sekanse << "";
        QTest::newRow("25, two sines") << 25 << 17 << sekanse << "";
        // The smallest layout is 11, even though 8 = 11 - 3 would continue the steps downwards.
        QTest::newRow("25, too few") << 25 << 8 << sekanse << "Dim 8 ne odgovara modelu; odgovara 11.";
        QTest::newRow("25, between") << 25 << 13 << sekanse << "Dim 13 ne odgovara modelu; odgovara 11 ili 14.";
        QTest::newRow("30, the base alone") << 30 << 1 << impulsi << "";
        // 40 = 1 + 3 · 13 fits exactly, so the limit itself is a usable Dim.
        QTest::newRow("30, 40") << 30 << 40 << impulsi << "";
        QTest::newRow("30, between") << 30 << 3 << impulsi << "Dim 3 ne odgovara modelu; odgovara 1 ili 4.";
        QTest::newRow("20, pairs") << 20 << 4 << parovi << "";
        QTest::newRow("20, odd") << 20 << 1 << parovi << "Dim 1 ne odgovara modelu; odgovara 2.";
        // Here both neighbours are within the limit, as 40 itself is even.
        QTest::newRow("20, 39") << 20 << 39 << parovi << "Dim 39 ne odgovara modelu; odgovara 38 ili 40.";
        // Numbers without a fixed layout give neither text, whatever Dim is; the last one, 8, is
        // not even a known function.
        for (const int rbr : {0, 10, 21, 31, 8})
            QTest::newRow(qPrintable(QStringLiteral("%1 takes any").arg(rbr))) << rbr << 7 << "" << "";
    }

    void curveModelsSayWhichDimTheyTake()
    {
        QFETCH(int, rbr);
        QFETCH(int, dim);
        QFETCH(QString, opis);
        QFETCH(QString, upozorenje);
        const TRaspored r = RasporedFunkcije(rbr, dim);
        QCOMPARE(r.Opis, opis);
        QCOMPARE(r.Upozorenje, upozorenje);
        // Odgovara() must agree with the warning: true exactly when there is none.
        QCOMPARE(r.Odgovara(), upozorenje.isEmpty());
    }

    // --- two columns as text ---

    void tablesAreRead_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<TRedovi>("redovi");
        QTest::addColumn<QList<int>>("losi");
        // The newline at the end must not count as another, empty row.
        QTest::newRow("tabs from a spreadsheet")
            << QStringLiteral("1\t2\n-3.5\t4e2\n") << TRedovi{{1, 2}, {-3.5, 400}} << QList<int>{};
        // With semicolons between the columns a comma is free to be the decimal sign.
        QTest::newRow("semicolons, decimal commas, CR LF")
            << QStringLiteral("0,25;-1,5\r\n2;3\r\n") << TRedovi{{0.25, -1.5}, {2, 3}}
            << QList<int>{};
        // A first line of words is skipped as a header, not reported; empty lines are skipped too,
        // and runs of blanks count as one separator.
        QTest::newRow("blanks, header and empty lines")
            << QStringLiteral("x  y\n\n  1   2  \n\n3 4") << TRedovi{{1, 2}, {3, 4}} << QList<int>{};
        QTest::newRow("one column") << QStringLiteral("5\n6,5\n") << TRedovi{{5}, {6.5}}
                                    << QList<int>{};
        QTest::newRow("point-led and exponent")
            << QStringLiteral(".5;1E-3") << TRedovi{{0.5, 0.001}} << QList<int>{};
        QTest::newRow("a comma separates no columns")
            << QStringLiteral("1;2\n1.5,2.5\n3;4") << TRedovi{{1, 2}, {3, 4}} << QList<int>{2};
        QTest::newRow("words and missing fields by line number")
            << QStringLiteral("1;2\nabc;3\n4\n5;6;7\n8;\n9;10")
            << TRedovi{{1, 2}, {9, 10}} << QList<int>{2, 3, 4, 5};
        // Digits inside a name do not turn the header into a malformed row.
        QTest::newRow("a header with digits in its names")
            << QStringLiteral("t1 CO2\n1 2") << TRedovi{{1, 2}} << QList<int>{};
        // Words are a header only on the first line; further down they are an error.
        QTest::newRow("a header only first") << QStringLiteral("1 2\nx y\n")
                                             << TRedovi{{1, 2}} << QList<int>{2};
        // A point and a comma in one number are not accepted. Though it is the first line, it is
        // reported and not passed over as a header.
        QTest::newRow("thousands separators") << QStringLiteral("1.234,5;2")
                                              << TRedovi{} << QList<int>{1};
        // A value too large for a double makes the row malformed; it must not come through as
        // infinity.
        QTest::newRow("overflow") << QStringLiteral("1e999;2") << TRedovi{} << QList<int>{1};
        QTest::newRow("empty") << QString() << TRedovi{} << QList<int>{};
    }

    void tablesAreRead()
    {
        QFETCH(QString, tekst);
        QFETCH(TRedovi, redovi);
        QFETCH(QList<int>, losi);
        const TTablica t = ProcitajTablicu(tekst);
        QCOMPARE(t.redovi, redovi);
        QCOMPARE(t.losiRedovi, losi);
        // The column count comes from the rows accepted, so it is 0 when there are none.
        QCOMPARE(t.stupaca, redovi.isEmpty() ? 0 : int(redovi.first().size()));
    }

    void csvFilesSeparateByCommas_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<TRedovi>("redovi");
        QTest::addColumn<QList<int>>("losi");
        // The same comma that was a decimal sign above now separates fields, and the blank after
        // it in the last line does no harm.
        QTest::newRow("comma-separated with a header")
            << QStringLiteral("godina,co2\r\n0,354.45\r\n1, 355.7\r\n") << TRedovi{{0, 354.45}, {1, 355.7}}
            << QList<int>{};
        // A semicolon wins even in CSV mode: 1,5 stays one number, 1.5.
        QTest::newRow("semicolons keep decimal commas")
            << QStringLiteral("x;y\n1,5;2") << TRedovi{{1.5, 2}} << QList<int>{};
        QTest::newRow("a field that is no number")
            << QStringLiteral("0,1\n2,abc\n3,4,5") << TRedovi{{0, 1}} << QList<int>{2, 3};
    }

    void csvFilesSeparateByCommas()
    {
        QFETCH(QString, tekst);
        QFETCH(TRedovi, redovi);
        QFETCH(QList<int>, losi);
        // The last argument lets commas separate columns; the tests above leave it at its default.
        const TTablica t = ProcitajTablicu(tekst, 2, true);
        QCOMPARE(t.redovi, redovi);
        QCOMPARE(t.losiRedovi, losi);
    }

    void writtenTablesReadBackExactly()
    {
        // Values hard to keep in text: a fraction with no finite decimal form, a very small
        // number, negative zero and one with many digits.
        const QList<std::pair<double, double>> parovi{
            {0.1, -2.5}, {1.0 / 3.0, 1e-300}, {-0.0, 123456789.125}, {5, 6}};
        const QByteArray zapis = ZapisiTablicu(parovi);
        // The written form has decimal points, semicolons and CR LF, which the reader takes
        // without its CSV switch.
        QVERIFY(zapis.startsWith("0.1;-2.5\r\n"));
        QVERIFY(zapis.endsWith("5;6\r\n"));
        const TTablica t = ProcitajTablicu(QString::fromLatin1(zapis));
        QVERIFY(t.losiRedovi.isEmpty());
        QCOMPARE(t.redovi.size(), parovi.size());
        for (int i = 0; i < parovi.size(); ++i) {
            QCOMPARE(t.redovi[i][0], parovi[i].first);
            QCOMPARE(t.redovi[i][1], parovi[i].second);
        }
    }

    // --- paste, import and export into the document ---

    void pasteFillsRowsFromTheCurrentCell_data()
    {
        QTest::addColumn<int>("sadrzaj");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("broj");       // the count in use afterwards
        QTest::addColumn<TRedovi>("stupci");  // rows 1 to 5 after, x and y
        // Two pasted columns fill both columns whichever one is current: the first case starts in
        // column 2, yet -1.5 goes to column 1. It covers rows 2 and 3, so the count stays 3.
        const int g = TUnosTablice::Granice, t = TUnosTablice::Tocke;
        // Before: count 3, rows (k, 10k).
        QTest::newRow("two columns at row 2")
            << t << QStringLiteral("-1.5\t2.25\n7\t8") << 2 << 2 << 3
            << TRedovi{{1, 10}, {-1.5, 2.25}, {7, 8}, {0, 0}, {0, 0}};
        // A single column goes into the current one: the second column changes in rows 1 and 2,
        // the first keeps 1 and 2, and row 3 is untouched.
        QTest::newRow("one column into y")
            << g << QStringLiteral("0,5\n0,75") << 2 << 1 << 3
            << TRedovi{{1, 0.5}, {2, 0.75}, {3, 30}, {0, 0}, {0, 0}};
        // Two rows from row 4 end at 4 + 2 - 1 = 5, which becomes the new count.
        QTest::newRow("beyond the count extends it")
            << g << QStringLiteral("4 40\n5 50") << 1 << 4 << 5
            << TRedovi{{1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}};
    }

    void pasteFillsRowsFromTheCurrentCell()
    {
        QFETCH(int, sadrzaj);
        QFETCH(QString, tekst);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(int, broj);
        QFETCH(TRedovi, stupci);
        const auto v = TUnosTablice::Sadrzaj(sadrzaj);
        TLazniUpiti upiti;
        TDokument dok;
        TParametri p;
        // Broj and Vrijednost return references, so one setup serves both bounds and points;
        // columns and rows count from 1.
        TUnosTablice::Broj(v, p) = 3;
        for (int k = 1; k <= 3; ++k) {
            TUnosTablice::Vrijednost(v, p, 1, k) = k;
            TUnosTablice::Vrijednost(v, p, 2, k) = 10 * k;
        }
        dok.Ucitaj(QStringLiteral("d.ul"), p);
        // Marks the document as saved, so Modified() below can only come from the paste.
        dok.Spremljen(QStringLiteral("d.ul"));

        TUnosTablice tablica(dok, v);
        QVERIFY(tablica.Zalijepi(nullptr, tekst, col, row));
        QVERIFY(dok.Modified());
        QCOMPARE(TUnosTablice::Broj(v, dok.Parametri()), broj);
        // Goes past the count to row 5 to show that rows outside the paste stay zero.
        for (int k = 1; k <= 5; ++k) {
            QCOMPARE(TUnosTablice::Vrijednost(v, dok.Parametri(), 1, k), stupci[k - 1][0]);
            QCOMPARE(TUnosTablice::Vrijednost(v, dok.Parametri(), 2, k), stupci[k - 1][1]);
        }
        // Fractions are kept exactly, without a word.
        QCOMPARE(upiti.poruke.size(), 0);
    }

    void badInputChangesNothing_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("poruka");
        // Rows 1 and 3 are good, but one bad row is enough to refuse the whole paste; both bad
        // ones are named.
        QTest::newRow("malformed rows by number")
            << QStringLiteral("1;2\n3;x\n5;6\n7") << 1 << QStringLiteral("Neispravni reci: 2, 4.");
        QTest::newRow("nothing but a header") << QStringLiteral("x;y\n") << 1
                                              << QStringLiteral("Nema brojeva.");
        // Three rows from row 39 would end at 39 + 3 - 1 = 41, one over the limit.
        QTest::newRow("past the fortieth row")
            << QStringLiteral("1;2\n3;4\n5;6") << 39 << QStringLiteral("Najviše 40 redaka");
        QTest::newRow("three columns") << QStringLiteral("1;2;3") << 1
                                       << QStringLiteral("Neispravni reci: 1.");
    }

    void badInputChangesNothing()
    {
        QFETCH(QString, tekst);
        QFETCH(int, row);
        QFETCH(QString, poruka);
        TLazniUpiti upiti;
        TDokument dok;
        TParametri p;
        // Two points with only the first set: the second stays at zero, which makes a partly
        // applied paste visible in either row.
        p.BrToc = 2;
        p.Tocke[1] = {1, 1};
        dok.Ucitaj(QStringLiteral("d.ul"), p);
        dok.Spremljen(QStringLiteral("d.ul"));
        TUnosTablice tablica(dok, TUnosTablice::Tocke);
        // A refusal gives false, exactly one warning and an unmodified document; the checks below
        // take these one by one.
        QVERIFY(!tablica.Zalijepi(nullptr, tekst, 1, row));
        QCOMPARE(upiti.poruke.size(), 1);
        QCOMPARE(upiti.poruke[0].ikona, TPoruka::Warning);
        QVERIFY2(upiti.poruke[0].tekst.startsWith(poruka), qPrintable(upiti.poruke[0].tekst));
        QVERIFY(upiti.poruke[0].tekst.endsWith(QString::fromUtf8("Ništa nije promijenjeno.")));
        QVERIFY(!dok.Modified());
        QCOMPARE(dok.Parametri().BrToc, 2);
        QCOMPARE(dok.Parametri().Tocke[1].x, 1.0);
        QCOMPARE(dok.Parametri().Tocke[2].x, 0.0);
    }

    void importReplacesTheTableAndExportWritesItBack()
    {
        TLazniUpiti upiti;
        TDokument dok;
        dok.Novi();
        // Thirty real points, as a spreadsheet would save them.
        QByteArray csv = "t;y\r\n";
        QList<std::pair<double, double>> tocke;
        for (int i = 0; i < 30; ++i) {
            const double t = i * 0.25, y = 2.0 + 3.0 * t - t * t;
            tocke.append({t, y});
            // Seventeen significant digits are enough to restore any double. The decimal commas
            // make the file look like one from a spreadsheet with such a locale.
            csv += QByteArray::number(t, 'g', 17).replace('.', ',') + ';'
                   + QByteArray::number(y, 'g', 17).replace('.', ',') + "\r\n";
        }
        const QString ulaz = Put(QStringLiteral("tocke.csv"));
        Zapisi(ulaz, csv);

        TUnosTablice tablica(dok, TUnosTablice::Tocke);
        upiti.izbori.enqueue(ulaz);
        QVERIFY(tablica.Uvezi(nullptr));
        QCOMPARE(upiti.otvaranja.size(), 1);
        QVERIFY(upiti.otvaranja[0].moraPostojati);
        QCOMPARE(dok.Parametri().BrToc, 30);
        // The points in TParametri start at index 1, the list here at 0.
        for (int i = 0; i < 30; ++i) {
            QCOMPARE(dok.Parametri().Tocke[i + 1].x, tocke[i].first);
            QCOMPARE(dok.Parametri().Tocke[i + 1].y, tocke[i].second);
        }
        QCOMPARE(upiti.poruke.size(), 0);
        // Saved and loaded by the engine, the real points come back exactly.
        const QString ul = Put(QStringLiteral("tocke.ul"));
        // Goes through the parameter file as well, so that the points are checked after saving and
        // not just in memory.
        QVERIFY(SaveParamFile(ul, dok.Parametri()));
        TParametri ucitani;
        QCOMPARE(LoadParamFile(ul, ucitani), MORVIK_UCITANO);
        for (int i = 0; i < 30; ++i) {
            QCOMPARE(ucitani.Tocke[i + 1].x, tocke[i].first);
            QCOMPARE(ucitani.Tocke[i + 1].y, tocke[i].second);
        }

        const QString izlaz = Put(QStringLiteral("izvoz.csv"));
        upiti.izbori.enqueue(izlaz);
        QVERIFY(tablica.Izvezi(nullptr));
        QCOMPARE(upiti.spremanja[0].zadanaEkstenzija, QStringLiteral("csv"));
        QVERIFY(upiti.spremanja[0].pitajZaPrepisivanje);
        // The file must hold byte for byte what ZapisiTablicu gives for the same points, with no
        // header line added.
        QCOMPARE(Procitaj(izlaz), ZapisiTablicu(tocke));

        // A bounds import sets Dim from its rows.
        TUnosTablice granice(dok, TUnosTablice::Granice);
        // Replaces the earlier contents, since Zapisi truncates by default. Two rows of lower and
        // upper bound must give Dim = 2.
        Zapisi(ulaz, "-5 5\n-1.5 2.5\n");
        upiti.izbori.enqueue(ulaz);
        QVERIFY(granice.Uvezi(nullptr));
        QCOMPARE(dok.Parametri().Dim, 2);
        QCOMPARE(dok.Parametri().DG[2], -1.5);
        QCOMPARE(dok.Parametri().GG[2], 2.5);

        // A comma-separated file with a header, as most programs write one.
        Zapisi(ulaz, "godina,co2\r\n0,354.45\r\n1,355.7\r\n");
        upiti.izbori.enqueue(ulaz);
        QVERIFY(tablica.Uvezi(nullptr));
        // The count falls from 30 to 2: an import replaces the table, where a paste only writes
        // over part of it.
        QCOMPARE(dok.Parametri().BrToc, 2);
        QCOMPARE(dok.Parametri().Tocke[1].y, 354.45);
        QCOMPARE(dok.Parametri().Tocke[2].x, 1.0);
        // Counts over the whole test: none of the three imports nor the export may have raised a
        // box.
        QCOMPARE(upiti.poruke.size(), 0);
    }

    void importNeedsTwoColumnsAndAFile()
    {
        TLazniUpiti upiti;
        TDokument dok;
        dok.Novi();
        TUnosTablice tablica(dok, TUnosTablice::Tocke);

        // Cancelled: nothing asked, nothing changed.
        QVERIFY(!tablica.Uvezi(nullptr));
        QVERIFY(upiti.poruke.isEmpty());

        // The file is never created, so the dialog is answered but opening fails; the message must
        // name the path.
        const QString nema = Put(QStringLiteral("nema.csv"));
        upiti.izbori.enqueue(nema);
        QVERIFY(!tablica.Uvezi(nullptr));
        QCOMPARE(upiti.poruke.size(), 1);
        QVERIFY(upiti.poruke[0].tekst.startsWith(
            QString::fromUtf8("Datoteka se ne može otvoriti (") + nema + QStringLiteral("): ")));

        const QString jedan = Put(QStringLiteral("jedan.csv"));
        Zapisi(jedan, "1\n2\n");
        // Empties the record too, so that poruke[0] below is the message of this import.
        upiti.obrisi();
        upiti.izbori.enqueue(jedan);
        QVERIFY(!tablica.Uvezi(nullptr));
        QVERIFY(upiti.poruke[0].tekst.startsWith(QString::fromUtf8("Potrebna su dva stupca")));
        // Still 0 after a cancelled, an unreadable and a one-column import.
        QCOMPARE(dok.Parametri().BrToc, 0);

        // An export that cannot be written says why.
        upiti.obrisi();
        // The folder in this path does not exist, so the file cannot be created.
        upiti.izbori.enqueue(Put(QStringLiteral("nema/mape.csv")));
        QVERIFY(!tablica.Izvezi(nullptr));
        QCOMPARE(upiti.poruke[0].ikona, TPoruka::Critical);
        QVERIFY(upiti.poruke[0].tekst.startsWith(QString::fromUtf8("Datoteka se ne može snimiti")));
    }
};

// Unlike the codec test, this one runs with an application object.
QTEST_MAIN(TDokumentTest)
#include "dokument_test.moc"
