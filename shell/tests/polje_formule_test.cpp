// The formula field's controller apart from any widget: the engine's verdict
// on the field's text with the wrong token's place in the field's
// characters and the message in the workbench's language, the text as the
// document keeps it, and the names of the variables.
#include <QLocale>
#include <QtTest>

#include "shell/dokument/Cp1250.h"
#include "shell/dokument/MorvikDllHeader.h"
#include "shell/dokument/PoljeFormule.h"

class TPoljeFormuleTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::Croatian, QLocale::Croatia)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // The broken formulas of every kind: the message, and the characters to
    // mark, counted in the field's text (one for a Windows-1250 letter, two
    // for a character beyond 16 bits, one line break for CR LF).
    void brokenFormulasAreMarkedWhereTheyBreak_data()
    {
        QTest::addColumn<int>("rbrFje");
        QTest::addColumn<int>("dim");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("poruka");
        QTest::addColumn<int>("pocetak");
        QTest::addColumn<int>("duljina");
        QString duga = QStringLiteral("x1");
        while (duga.size() < 100000)
            duga += QStringLiteral(" + x1");
        const QString gnijezdo = QString(10000, u'(') + QStringLiteral("x1") + QString(10000, u')');
        QTest::newRow("unknown name") << 11 << 2 << "x1 + y" << QString::fromUtf8("Nepoznato ime 'y'.") << 5 << 1;
        QTest::newRow("argument count") << 11 << 2 << "1 + sin(x1, x2)"
                                        << QString::fromUtf8("Funkcija sin prima argumenata: 1, a zadano ih je 2.")
                                        << 4 << 11;
        QTest::newRow("unclosed parenthesis") << 11 << 2 << "(x1 + 2" << QString::fromUtf8("Ova zagrada nije zatvorena.")
                                              << 0 << 1;
        QTest::newRow("beyond Dim") << 11 << 2 << "x1 + x3"
                                    << QString::fromUtf8("'x3' bila bi varijabla 3, a Dim je 2.") << 5 << 2;
        QTest::newRow("a name twice") << 31 << 3 << "k = b*t;\nk = 2;\na*k"
                                      << QString::fromUtf8("Ime 'k' već je zauzeto.") << 9 << 1;
        QTest::newRow("empty") << 11 << 2 << "" << QString::fromUtf8("Formula je prazna.") << 0 << 0;
        QTest::newRow("100,000 characters") << 11 << 2 << duga
                                            << QString::fromUtf8("Formula je dulja od 16384 znakova.") << 16384 << 1;
        QTest::newRow("10,000 nested parentheses") << 11 << 2 << gnijezdo
                                                   << QString::fromUtf8("Formula je dulja od 16384 znakova.") << 16384 << 1;
        QTest::newRow("a Croatian letter") << 11 << 2 << QString::fromUtf8("x1 + č")
                                           << QString::fromUtf8("Bajt 0xE8 nije dopušten") << 5 << 1;
        QTest::newRow("after a character beyond 16 bits") << 11 << 2 << QString::fromUtf8("x1 + \U0001F600 + y")
                                                           << QString::fromUtf8("'?' nije dio jezika formula.") << 5 << 2;
        QTest::newRow("after CR LF") << 11 << 2 << "s = x1;\r\nx1 + y" << QString::fromUtf8("Nepoznato ime 'y'.")
                                     << 14 << 1;
        QTest::newRow("at the end") << 31 << 2 << "a + b*" << QString::fromUtf8("Ovdje se očekuje vrijednost.")
                                    << 6 << 0;
    }
    void brokenFormulasAreMarkedWhereTheyBreak()
    {
        QFETCH(int, rbrFje);
        QFETCH(int, dim);
        QFETCH(QString, tekst);
        QFETCH(QString, poruka);
        QFETCH(int, pocetak);
        QFETCH(int, duljina);
        const TProvjeraFormule f = ProvjeriFormuluPolja(tekst, rbrFje, dim);
        QVERIFY(!f.Ispravna);
        QVERIFY2(f.Poruka.startsWith(poruka), qPrintable(f.Poruka));
        QCOMPARE(f.Pocetak, pocetak);
        QCOMPARE(f.Duljina, duljina);
    }

    void messagesFollowTheWorkbenchsLanguage()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(ProvjeriFormuluPolja(QStringLiteral("x1 + y"), 11, 2).Poruka, QStringLiteral("Unknown name 'y'."));
        QLocale::setDefault(QLocale(QLocale::Croatian, QLocale::Croatia));
        QCOMPARE(ProvjeriFormuluPolja(QStringLiteral("x1 + y"), 11, 2).Poruka,
                 QString::fromUtf8("Nepoznato ime 'y'."));
    }

    // A right formula, and the document's own: the bytes it keeps.
    void theDocumentKeepsTheFormulasBytes()
    {
        const QString tekst = QString::fromUtf8("var a, b;\r\na*exp(-b*t)\u2029 + 1\n");
        const QByteArray bajtovi = FormulaIzTeksta(tekst);
        QCOMPARE(bajtovi, QByteArray("var a, b;\na*exp(-b*t)\n + 1\n"));
        TParametri p;
        p.RbrFje = MORVIK_FORMULA_MODELA;
        p.Dim = 3;
        p.Formula = bajtovi;
        QCOMPARE(TekstFormule(p), IzCp1250(bajtovi));
        const TProvjeraFormule f = ProvjeriFormuluDokumenta(p);
        QVERIFY(f.Ispravna);
        QVERIFY(f.Poruka.isEmpty());
        QCOMPARE(ImenaVarijabli(p), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(OznakaVarijable(ImenaVarijabli(p), 2), QStringLiteral("b"));
        QCOMPARE(OznakaVarijable(ImenaVarijabli(p), 3), QStringLiteral("x3"));
        // Without var the model's parameters in the order they appear.
        p.Formula = "c + a*t";
        QCOMPARE(ImenaVarijabli(p), QStringList({QStringLiteral("c"), QStringLiteral("a")}));
        // The objective's are x1 ... xDim; a broken one and a built-in
        // function have none to give.
        p.RbrFje = MORVIK_FORMULA_CILJA;
        p.Dim = 2;
        p.Formula = "x2 - x1";
        QCOMPARE(ImenaVarijabli(p), QStringList({QStringLiteral("x1"), QStringLiteral("x2")}));
        QVERIFY(ImaPoljeFormule(p));
        p.Formula = "x2 -";
        QVERIFY(ImenaVarijabli(p).isEmpty());
        p.Formula = "x2 - x1";
        p.RbrFje = 10;
        QVERIFY(!ImaPoljeFormule(p));
        QVERIFY(ImenaVarijabli(p).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TPoljeFormuleTest)
#include "polje_formule_test.moc"
