// Writing the document to a parameter file and loading one through the
// engine. The file layer only reports: it never asks or tells the person.
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <clocale>
#include <unistd.h>

#include "shell/tests/DatotekeTestova.h"
#include "shell/tests/LazniUpiti.h"
#include "shell/dokument/MorvikDllHeader.h"

namespace {

// Splits at LF only, so each element keeps its CR and the tests can check the line ending as part
// of the line. A closing LF leaves one empty last piece, which is dropped: "a\r\nb\r\n" gives
// "a\r" and "b\r". A file that ends without LF keeps its last line.
QList<QByteArray> Redovi(const QByteArray &sadrzaj)
{
    QList<QByteArray> r = sadrzaj.split('\n');
    // An empty input also splits into one empty piece, so it comes out as an empty list.
    if (!r.isEmpty() && r.last().isEmpty())
        r.removeLast();
    return r;
}

// The record that data/zapis.ul holds, written out by hand.
TParametri ZapisUzorka()
{
    // Bounds and points are filled from index 1, and Dim and BrToc say how many of them count. The
    // entries set past those counts would show up as extra text if the writer ran too far.
    TParametri p;
    p.Kako = 0;
    p.Reprezent = 1;
    p.RbrFje = 12;
    p.Dim = 3;
    p.DG[1] = 2.5;
    p.GG[1] = -1.7;
    p.DG[2] = 3.5;
    p.GG[2] = 10.0;
    p.DG[3] = -0.5;
    p.GG[3] = 1000.49;
    p.DG[4] = 77.0;  // beyond Dim: not written
    p.VPop = 50;
    p.M = 20;
    p.BrMut = 3;
    p.BrB = 16;
    p.MaxGen = 1000;
    p.BrVrsta = 2;
    p.Nisp = -1;
    // Raw single bytes, not UTF-8. A conversion to Unicode and back on the way to the file could
    // change them, 0x81 above all.
    p.IspForm = QByteArray("Gen %g \x8a\x9a\xe8 \x81");
    p.BrToc = 2;
    p.Tocke[1] = {1.5, 2.5};
    p.Tocke[2] = {-3.2, 7.9};
    p.Tocke[3] = {5.0, 5.0};  // beyond BrToc: not written
    return p;
}

// Makes a locale whose decimal separator is a comma, in a folder of our own;
// an empty name when none can be had.
QByteArray LokalSaZarezom(const QString &mapa)
{
    // The probe switches the whole process to the locale, so a hit is undone with "C" before its
    // name is returned. The caller makes the real switch.
    for (const char *ime : {"hr_HR.UTF-8", "hr_HR.utf8", "de_DE.UTF-8", "de_DE.utf8"}) {
        if (std::setlocale(LC_ALL, ime)) {
            std::setlocale(LC_ALL, "C");
            return ime;
        }
    }
    if (QStandardPaths::findExecutable(QStringLiteral("localedef")).isEmpty())
        return {};
    const int izlaz = QProcess::execute(
        QStringLiteral("localedef"),
        {QStringLiteral("-i"), QStringLiteral("hr_HR"), QStringLiteral("-f"),
         QStringLiteral("UTF-8"), mapa + QStringLiteral("/hr_HR.UTF-8")});
    // localedef can return nonzero for mere warnings and still write the locale, so a failure
    // counts only when the LC_NUMERIC part, which holds the decimal separator, is absent.
    if (izlaz != 0 && !QFileInfo::exists(mapa + QStringLiteral("/hr_HR.UTF-8/LC_NUMERIC")))
        return {};
    // glibc looks for locales under LOCPATH, so the folder must exist for as long as the caller
    // still has to load the locale by name.
    qputenv("LOCPATH", QFile::encodeName(mapa));
    return "hr_HR.UTF-8";
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data feeds
// rows to the slot of the same name without it. One temporary folder serves the whole run and goes
// away with the object. Files stay in it from slot to slot, so each slot uses names of its own.
class TParametriTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir mapa_;
    // Only joins the path and creates nothing, so a name may point to a file or folder that does
    // not exist.
    QString Put(const QString &ime) const { return mapa_.filePath(ime); }

private slots:
    void writerProducesTheFixtureBytes()
    {
        QVERIFY(SaveParamFile(Put(QStringLiteral("z.ul")), ZapisUzorka()));
        QCOMPARE(Procitaj(Put(QStringLiteral("z.ul"))),
                 Procitaj(QFINDTESTDATA("data/zapis.ul")));
    }

    void writerKeepsWholeNumbersAndExactValues_data()
    {
        QTest::addColumn<double>("vrijednost");
        QTest::addColumn<QByteArray>("zapis");
        QTest::newRow("whole") << 10.0 << QByteArray("10");
        QTest::newRow("negative whole") << -7.0 << QByteArray("-7");
        // The sign of a negative zero must not reach the file. Its opposite is plain zero, so both
        // bounds read "0".
        QTest::newRow("negative zero") << -0.0 << QByteArray("0");
        // Larger than 4294967295, so a detour through a 32-bit integer would spoil it.
        QTest::newRow("beyond 32 bits") << 6e9 << QByteArray("6000000000");
        QTest::newRow("1e20") << 1e20 << QByteArray("100000000000000000000");
        QTest::newRow("2.5") << 2.5 << QByteArray("2.5");
        QTest::newRow("-1.7") << -1.7 << QByteArray("-1.7");
        QTest::newRow("0.1") << 0.1 << QByteArray("0.1");
        // Sixteen digits are enough here to read back the same double, while the usual six of %g
        // would not be.
        QTest::newRow("a third") << 1.0 / 3.0 << QByteArray("0.3333333333333333");
        QTest::newRow("tiny") << 1e-300 << QByteArray("1e-300");
    }

    void writerKeepsWholeNumbersAndExactValues()
    {
        QFETCH(double, vrijednost);
        QFETCH(QByteArray, zapis);
        TParametri p;
        p.Dim = 1;
        p.DG[1] = vrijednost;
        p.GG[1] = -vrijednost;
        p.BrToc = 1;
        p.Tocke[1] = {vrijednost, vrijednost};
        QVERIFY(SaveParamFile(Put(QStringLiteral("r.ul")), p));
        const QList<QByteArray> redovi = Redovi(Procitaj(Put(QStringLiteral("r.ul"))));
        // Text expected for the upper bound, which is the negated value: "-7" becomes "7", "2.5"
        // becomes "-2.5", and "0" stays "0" because zero is written without a sign.
        const QByteArray suprotni = zapis == "0" ? zapis : zapis.startsWith('-') ? zapis.mid(1)
                                                                                 : "-" + zapis;
        QVERIFY(redovi.contains("# G " + zapis + " " + suprotni
                                + " /* donja i gornja granica */\r"));
        // Points come after the template line, so with BrToc 1 the only point is the last line of
        // the file.
        QCOMPARE(redovi.last(), zapis + " " + zapis + "\r");
    }

    void writerShapesTheFileByTheRecord()
    {
        // Dim 3: three bounds lines between "#########" and "# ".
        TParametri p;
        p.Dim = 3;
        p.Reprezent = 0;
        QVERIFY(SaveParamFile(Put(QStringLiteral("d.ul")), p));
        QList<QByteArray> r = Redovi(Procitaj(Put(QStringLiteral("d.ul"))));
        // The search wants the whole line with its CR. A missing marker gives -1, which the next
        // check stops before it is used as an index.
        const qsizetype pocetak = r.indexOf("#########\r");
        QVERIFY(pocetak > 0);
        for (int i = 1; i <= 3; ++i)
            QVERIFY2(r.at(pocetak + i).startsWith("# G "), r.at(pocetak + i).constData());
        QCOMPARE(r.at(pocetak + 4), QByteArray("# \r"));
        QCOMPARE(r.at(5), QByteArray("# BINARNA REPREZENTACIJA (moze biti i FP)\r"));
        // BrToc 0: the file ends with the template line.
        QCOMPARE(r.last(), QByteArray("# S \r"));

        // A representation other than 0 or 1 writes no representation line.
        p.Reprezent = 2;
        QVERIFY(SaveParamFile(Put(QStringLiteral("d.ul")), p));
        r = Redovi(Procitaj(Put(QStringLiteral("d.ul"))));
        // With no representation line the following line moves up into index 5. The 1 is the
        // default of RbrFje, which this record never sets.
        QCOMPARE(r.at(5), QByteArray("# RBR_FJE 1 /* redni broj funkcije */\r"));

        // Every line ends with CR LF, none with a bare LF.
        const QByteArray sve = Procitaj(Put(QStringLiteral("d.ul")));
        QCOMPARE(sve.count("\r\n"), sve.count('\n'));
    }

    void writerCutsTheTemplateLineTo255()
    {
        TParametri p;
        p.IspForm = QByteArray(255, 'x');
        // The limit counts the key and its blank: "# S " takes 4 bytes, which leaves 251 for the
        // template, indexes 0 to 250. So 'y' is the last byte kept and 'z' the first one lost,
        // which pins the cut to the exact byte.
        p.IspForm[250] = 'y';
        p.IspForm[251] = 'z';
        QVERIFY(SaveParamFile(Put(QStringLiteral("s.ul")), p));
        const QList<QByteArray> r = Redovi(Procitaj(Put(QStringLiteral("s.ul"))));
        QCOMPARE(r.last().size(), 256);  // 255 and the CR
        QCOMPARE(r.last(), "# S " + QByteArray(250, 'x') + "y\r");
    }

    void failedWriteLeavesTheOldFileAndSaysWhy()
    {
        TParametri p;
        QString razlog;
        QVERIFY(!SaveParamFile(Put(QStringLiteral("nema/mape.ul")), p, &razlog));
        QVERIFY(!razlog.isEmpty());
        // The writer must not create missing folders on the way to the file.
        QVERIFY(!QFileInfo::exists(Put(QStringLiteral("nema"))));

        // A path that is a folder: the folder stays as it was.
        QVERIFY(QDir(mapa_.path()).mkpath(QStringLiteral("mapa.ul")));
        // Emptied so that the text from the first failure cannot satisfy the check on the second.
        razlog.clear();
        QVERIFY(!SaveParamFile(Put(QStringLiteral("mapa.ul")), p, &razlog));
        QVERIFY(!razlog.isEmpty());
        QVERIFY(QFileInfo(Put(QStringLiteral("mapa.ul"))).isDir());
    }

    void saveReplacesTheFileInsteadOfOverwritingIt()
    {
        // The old file stays whole until the new one is complete: the
        // writer puts a new file in its place rather than truncating it, as
        // a second link to the old file shows.
        const QString ime = Put(QStringLiteral("l.ul"));
        // The closing check lists everything that matches "l*", so no slot declared before this
        // one may leave a file starting with that letter. The listing is sorted by name, and '-'
        // comes before '.', which puts the link first.
        const QString veza = Put(QStringLiteral("l-veza.ul"));
        Zapisi(ime, "stari sadrzaj\r\n");
        QCOMPARE(::link(QFile::encodeName(ime).constData(), QFile::encodeName(veza).constData()), 0);
        QVERIFY(SaveParamFile(ime, ZapisUzorka()));
        QCOMPARE(Procitaj(veza), QByteArray("stari sadrzaj\r\n"));
        QCOMPARE(Procitaj(ime), Procitaj(QFINDTESTDATA("data/zapis.ul")));
        // No temporary file is left behind.
        QCOMPARE(QDir(mapa_.path()).entryList({QStringLiteral("l*")}, QDir::Files),
                 QStringList({QStringLiteral("l-veza.ul"), QStringLiteral("l.ul")}));
    }

    void loadSaveRoundTrip()
    {
        TLazniUpiti upiti;
        const TParametri izvor = ZapisUzorka();
        QVERIFY(SaveParamFile(Put(QStringLiteral("k.ul")), izvor));
        TParametri ucitani;
        // The source record holds 77 in this place, so -9 surviving the load rules out both a
        // copied value and a reset to zero.
        ucitani.DG[4] = -9.0;  // beyond Dim: left alone
        QCOMPARE(LoadParamFile(Put(QStringLiteral("k.ul")), ucitani), MORVIK_UCITANO);
        QVERIFY(upiti.poruke.isEmpty());

        QCOMPARE(ucitani.Kako, 0);
        QCOMPARE(ucitani.Reprezent, 1);
        QCOMPARE(ucitani.RbrFje, 12);
        QCOMPARE(ucitani.VPop, 50);
        QCOMPARE(ucitani.M, 20);
        QCOMPARE(ucitani.BrMut, 3);
        QCOMPARE(ucitani.BrVrsta, 2);
        QCOMPARE(ucitani.Dim, 3);
        QCOMPARE(ucitani.BrB, 16);
        QCOMPARE(ucitani.MaxGen, 1000);
        QCOMPARE(ucitani.Nisp, -1);
        QCOMPARE(ucitani.IspForm, izvor.IspForm);  // single bytes, undefined 0x81 too
        // Bounds and points come back exactly, whole or not.
        for (int k = 1; k <= 3; ++k) {
            QCOMPARE(ucitani.DG[k], izvor.DG[k]);
            QCOMPARE(ucitani.GG[k], izvor.GG[k]);
        }
        QCOMPARE(ucitani.DG[4], -9.0);
        QCOMPARE(ucitani.BrToc, 2);
        QCOMPARE(ucitani.Tocke[1].x, 1.5);
        QCOMPARE(ucitani.Tocke[1].y, 2.5);
        QCOMPARE(ucitani.Tocke[2].x, -3.2);
        QCOMPARE(ucitani.Tocke[2].y, 7.9);

        // Saved again, the file is the same byte for byte.
        QVERIFY(SaveParamFile(Put(QStringLiteral("k2.ul")), ucitani));
        QCOMPARE(Procitaj(Put(QStringLiteral("k2.ul"))), Procitaj(Put(QStringLiteral("k.ul"))));
    }

    void loadTakesTheTemplateWithoutKeyBlankAndLineEnd_data()
    {
        QTest::addColumn<QByteArray>("redak");
        QTest::addColumn<QByteArray>("forma");
        QTest::newRow("text") << QByteArray("# S abc.\r\n") << QByteArray("abc.");
        // Ends in a bare LF, so the loader has to accept lines without CR as well.
        QTest::newRow("key alone") << QByteArray("# S\n") << QByteArray();
        // The blank after the key belongs to the key and is not part of the template.
        QTest::newRow("blank alone") << QByteArray("# S \r\n") << QByteArray();
        // On loading, the limit of 254 applies to the template alone, without the key and blank
        // that the writer counts in its 255.
        QTest::newRow("300 characters")
            << "# S " + QByteArray(300, 'q') + "\r\n" << QByteArray(254, 'q');
        QTest::newRow("Windows-1250")
            << QByteArray("# S \x8a\x9a\xe8\x81\r\n") << QByteArray("\x8a\x9a\xe8\x81");
    }

    void loadTakesTheTemplateWithoutKeyBlankAndLineEnd()
    {
        QFETCH(QByteArray, redak);
        QFETCH(QByteArray, forma);
        TLazniUpiti upiti;
        Zapisi(Put(QStringLiteral("t.ul")), "# DIM 1\r\n# G 0 1\r\n" + redak);
        TParametri p;
        // Old text in the record, so an empty result can only come from the load clearing it.
        p.IspForm = "staro";
        QCOMPARE(LoadParamFile(Put(QStringLiteral("t.ul")), p), MORVIK_UCITANO);
        QCOMPARE(p.IspForm, forma);
    }

    void longTemplateComesBackCutTo251()
    {
        TLazniUpiti upiti;
        TParametri p;
        p.IspForm = QByteArray(255, 'w');
        QVERIFY(SaveParamFile(Put(QStringLiteral("w.ul")), p));
        TParametri natrag;
        QCOMPARE(LoadParamFile(Put(QStringLiteral("w.ul")), natrag), MORVIK_UCITANO);
        // The writer makes the cut, 255 less the 4 bytes of "# S ". The result is below the
        // loader's own limit of 254, so nothing more is lost on the way back.
        QCOMPARE(natrag.IspForm, QByteArray(251, 'w'));
    }

    void refusedFileIsReportedAndTheRecordKept()
    {
        TLazniUpiti upiti;
        // Dim 3 with only two bounds lines.
        const QString ime = Put(QStringLiteral("losa.ul"));
        Zapisi(ime, "# A 0\r\n# DIM 3\r\n# G 1 2\r\n# G 3 4\r\n# kraj\r\n");
        TParametri p = ZapisUzorka();
        QCOMPARE(LoadParamFile(ime, p), MORVIK_LOSA_DATOTEKA);
        QVERIFY(upiti.poruke.isEmpty());
        QCOMPARE(p.Kako, 0);
        QCOMPARE(p.Dim, 3);
        // The first bounds line of the file would make this 1. Finding 2.5 shows that values read
        // before the refusal do not reach the caller's record.
        QCOMPARE(p.DG[1], 2.5);
        QCOMPARE(p.IspForm, ZapisUzorka().IspForm);
    }

    void unopenableFileIsReportedAndTheRecordKept_data()
    {
        QTest::addColumn<QString>("ime");
        QTest::newRow("missing") << QStringLiteral("nema.ul");
        // Reported with the same code as a missing file, not as a bad one.
        QTest::newRow("too long for the engine") << QString(320, QLatin1Char('d')) + ".ul";
    }

    void unopenableFileIsReportedAndTheRecordKept()
    {
        QFETCH(QString, ime);
        TLazniUpiti upiti;
        const QString put = Put(ime);
        TParametri p = ZapisUzorka();
        QCOMPARE(LoadParamFile(put, p), MORVIK_NEMA_DATOTEKE);
        QVERIFY(upiti.poruke.isEmpty());
        QCOMPARE(p.RbrFje, 12);
        QCOMPARE(p.BrToc, 2);
    }

    void numbersDoNotDependOnTheLocale()
    {
        // Has to live to the end of the test: LOCPATH may point into it, and the locale is loaded
        // a second time further down.
        QTemporaryDir lokali;
        const QByteArray lokal = LokalSaZarezom(lokali.path());
        if (lokal.isEmpty())
            QSKIP("no locale with a decimal comma can be had here");
        QVERIFY(std::setlocale(LC_ALL, lokal.constData()));
        QCOMPARE(std::localeconv()->decimal_point[0], ',');
        // QLocale keeps its own default apart from the C locale, so both are switched to cover
        // either way of formatting numbers.
        QLocale::setDefault(QLocale(QLocale::Croatian, QLocale::Croatia));

        TLazniUpiti upiti;
        QVERIFY(SaveParamFile(Put(QStringLiteral("hr.ul")), ZapisUzorka()));
        TParametri p;
        // The result is held until both locales are back, since a failing QVERIFY leaves the
        // function at once and would skip the reset.
        const bool ucitano = LoadParamFile(Put(QStringLiteral("hr.ul")), p) == MORVIK_UCITANO;
        std::setlocale(LC_ALL, "C");
        QLocale::setDefault(QLocale::c());

        QCOMPARE(Procitaj(Put(QStringLiteral("hr.ul"))), Procitaj(QFINDTESTDATA("data/zapis.ul")));
        QVERIFY(ucitano);
        QCOMPARE(p.Nisp, -1);
        // Number parsing that follows a comma locale stops at the point and would give 1000.
        QCOMPARE(p.GG[3], 1000.49);
        QCOMPARE(p.Tocke[2].x, -3.2);

        // A file written by hand with fractions reads them with a point.
        Zapisi(Put(QStringLiteral("razlomci.ul")), "# DIM 1\r\n# G 2.5 7.25\r\n0.5 -1.75\r\n");
        QVERIFY(std::setlocale(LC_ALL, lokal.constData()));
        // This file has no template line; the point follows the bounds directly and is still read.
        const bool razlomci =
            LoadParamFile(Put(QStringLiteral("razlomci.ul")), p) == MORVIK_UCITANO;
        std::setlocale(LC_ALL, "C");
        QVERIFY(razlomci);
        QCOMPARE(p.DG[1], 2.5);
        QCOMPARE(p.GG[1], 7.25);
        QCOMPARE(p.Tocke[1].x, 0.5);
        QCOMPARE(p.Tocke[1].y, -1.75);
    }
};

// Supplies main and runs the class. The .moc file is included after it because the Q_OBJECT class
// is defined in this source file and its generated code needs the full definition.
QTEST_MAIN(TParametriTest)
#include "parametri_test.moc"
