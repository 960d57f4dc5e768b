// The bounds and points editors, driven as a user drives them: cells painted
// from the document exactly, the in-place editor, the value taken at
// every keystroke, refused texts marked, Reset, the dialog's size, and OK as
// the only way out.
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "shell/tests/DatotekeTestova.h"
#include "shell/dokument/Dokument.h"
#include "shell/tests/LazniUpiti.h"
#include "shell/dokument/MorvikDllHeader.h"
#include "shell/dokument/Tablica.h"
#include "shell/prozori/UnosGranica.h"
#include "shell/prozori/UnosTocaka.h"

extern "C" void MorvikPunDiskIznova(void);

namespace {

// The document of the editors under test.
TDokument *Dok = nullptr;

// Changes the record as a file loaded with those values would: the
// document is not modified.
void Postavi(const std::function<void(TParametri &)> &promjena)
{
    // Ucitaj takes a whole record, so the change is made on a copy and the remaining fields keep
    // their values. Spremljen comes last because tests rely on Modified() being false from here
    // on.
    TParametri p = Dok->Parametri();
    promjena(p);
    Dok->Ucitaj(QStringLiteral("t.ul"), p);
    Dok->Spremljen(QStringLiteral("t.ul"));
}

// One editor seen through what both have in common.
struct TUrednik {
    // The tests written for both editors reach the dialog and the record through these members, so
    // a case names its editor and the body stays the same. The widgets belong to the dialog;
    // nothing is deleted here.
    QDialog *dlg;
    TMaskGrid *grid;
    QPushButton *reset;
    QPushButton *ok;
    // Returns a reference into the record it is given, so one function serves both reading and
    // writing. Columns are 1 and 2, and rows count from 1 as in the grid.
    std::function<double &(TParametri &p, int col, int row)> polje;
    qint32 TParametri::*broj;  // Dim or BrToc

    double vrijednost(int col, int row) const
    {
        // Parametri() is copied because polje wants a record it could change.
        TParametri p = Dok->Parametri();
        return polje(p, col, row);
    }
    void postavi(int col, int row, double v) const
    {
        // Goes through Postavi, so placing a value leaves the document unmodified and a later
        // Modified() can be put down to the editor.
        Postavi([&](TParametri &p) { polje(p, col, row) = v; });
    }
    void postaviBroj(int n) const
    {
        Postavi([&](TParametri &p) { p.*broj = n; });
    }
};

TUrednik Granice(TUnosGranicaFm &f)
{
    // Column 1 is the lower bound DG and column 2 the upper bound GG. The grid row is the array
    // index without any shift, because row 0 is the header.
    return {&f, f.SGGranice, f.BtnReset, f.BBOK,
            [](TParametri &p, int c, int r) -> double & { return c == 1 ? p.DG[r] : p.GG[r]; },
            &TParametri::Dim};
}

TUrednik Tocke(TUnosTocakaFm &f)
{
    // Here the two columns are x and y of one point, where the bounds use two separate arrays.
    return {&f, f.SGTocke, f.BBReset, f.BBOK,
            [](TParametri &p, int c, int r) -> double & {
                return c == 1 ? p.Tocke[r].x : p.Tocke[r].y;
            },
            &TParametri::BrToc};
}

QString Prikaz(TMaskGrid *g, int col, int row)
{
    // Celija turns grid coordinates, which count the header row and column, into a model index.
    // The result is the text as the cell shows it, padding included.
    return g->model()->data(g->Celija(col, row)).toString();
}

// Opens the in-place editor of a value cell, as a double click would.
QLineEdit *Otvori(TMaskGrid *g, int col, int row)
{
    const QModelIndex i = g->Celija(col, row);
    // The cell is made current first, then put into editing. The result is null if no line edit
    // opened, so callers check it before sending keys.
    g->setCurrentIndex(i);
    g->edit(i);
    return qobject_cast<QLineEdit *>(g->indexWidget(i));
}

}  // namespace

class UnosTest : public QObject {
    Q_OBJECT

    TUnosGranicaFm *granice = nullptr;
    TUnosTocakaFm *tocke = nullptr;

    // Any name other than "granice" selects the points editor, so a misspelt data row would test
    // that one without complaint.
    TUrednik Urednik(const QString &koji) { return koji == "granice" ? Granice(*granice) : Tocke(*tocke); }

    // Data for the tests that need nothing but the choice of editor.
    void Oba()
    {
        QTest::addColumn<QString>("koji");
        QTest::newRow("granice") << QStringLiteral("granice");
        QTest::newRow("tocke") << QStringLiteral("tocke");
    }

    // The editor of row 2's upper bound, 305, in the bounds editor shown.
    QLineEdit *UrediGornju305()
    {
        Postavi([](TParametri &p) {
            p.Dim = 2;
            p.GG[2] = 305;
        });
        granice->show();
        if (!QTest::qWaitForWindowExposed(granice))
            return nullptr;
        return Otvori(granice->SGGranice, 2, 2);
    }

private slots:
    void initTestCase()
    {
        // Both dialogs are built on this document, so it has to exist before them.
        Dok = new TDokument;
        granice = new TUnosGranicaFm(*Dok);
        tocke = new TUnosTocakaFm(*Dok);
    }
    void cleanupTestCase()
    {
        // The reverse of the setup: the dialogs go before the document they were built on.
        delete granice;
        delete tocke;
        delete Dok;
    }
    void init()
    {
        // A default record under an empty name, so counts and values left by the previous test are
        // gone.
        Dok->Ucitaj(QString(), TParametri{});
        Dok->Pocetak();
    }
    void cleanup()
    {
        // Let an editor's pending close finish before the views drop editors.
        QCoreApplication::sendPostedEvents();
        granice->SGGranice->reset();
        tocke->SGTocke->reset();
        granice->hide();
        tocke->hide();
    }

    void rowsFollowTheDocumentCount_data()
    {
        QTest::addColumn<QString>("koji");
        QTest::addColumn<int>("broj");
        QTest::addColumn<int>("redova");  // grid rows, header row included
        for (const char *k : {"granice", "tocke"}) {
            QTest::addRow("%s 3", k) << QString(k) << 3 << 4;
            QTest::addRow("%s 1", k) << QString(k) << 1 << 2;
            QTest::addRow("%s 40", k) << QString(k) << 40 << 41;
            // A count beyond the arrays never shows rows past the fortieth.
            QTest::addRow("%s 57", k) << QString(k) << 57 << 41;
        }
    }
    void rowsFollowTheDocumentCount()
    {
        QFETCH(QString, koji);
        QFETCH(int, broj);
        QFETCH(int, redova);
        TUrednik u = Urednik(koji);
        u.postaviBroj(broj);
        u.dlg->show();
        QCOMPARE(u.grid->RowCount(), redova);
        // The model leaves out the header row that RowCount includes: for a count of 3 these are 3
        // and 4.
        QCOMPARE(u.grid->model()->rowCount(), redova - 1);
        // Shown again with fewer rows: the grid shrinks, values beyond stay.
        u.postavi(2, 5, 17);
        u.dlg->hide();
        // The count changes while the dialog is hidden, so the rows have to be right when it is
        // shown again.
        u.postaviBroj(2);
        u.dlg->show();
        QCOMPARE(u.grid->RowCount(), 3);
        QCOMPARE(u.vrijednost(2, 5), 17.0);
    }

    void headersAndRowNumbers()
    {
        Postavi([](TParametri &p) {
            p.Dim = 3;
            p.BrToc = 4;
        });
        granice->show();
        tocke->show();
        // Each case pairs what the draw function returned with the text and offset expected.
        // Titles start at x 2, numbers at x 10, and the corner cell is empty.
        const struct {
            QDialog *dlg;
            TCrtez c, ocekivano;
        } slucajevi[] = {
            {granice, granice->SGGraniceDrawCell(1, 0), {"Donje", 2, 2}},
            {granice, granice->SGGraniceDrawCell(2, 0), {"Gornje", 2, 2}},
            {granice, granice->SGGraniceDrawCell(0, 3), {"3", 10, 2}},
            {granice, granice->SGGraniceDrawCell(0, 0), {"", 0, 0}},
            {tocke, tocke->SGTockeDrawCell(1, 0), {"1", 10, 2}},
            {tocke, tocke->SGTockeDrawCell(2, 0), {"2", 10, 2}},
            {tocke, tocke->SGTockeDrawCell(0, 4), {"4", 10, 2}},
            {tocke, tocke->SGTockeDrawCell(0, 0), {"", 0, 0}},
        };
        for (const auto &s : slucajevi) {
            QCOMPARE(s.c.tekst, s.ocekivano.tekst);
            QCOMPARE(s.c.x, s.ocekivano.x);
            QCOMPARE(s.c.y, s.ocekivano.y);
        }
        // The grid's header rows carry the same texts.
        QCOMPARE(granice->SGGranice->model()->headerData(1, Qt::Horizontal).toString(),
                 QStringLiteral("Gornje"));
        // Model sections count from 0 without the headers: section 3 is grid row 4, and section 1
        // above is grid column 2.
        QCOMPARE(tocke->SGTocke->model()->headerData(3, Qt::Vertical).toString(),
                 QStringLiteral("4"));
    }

    // A formula's variables: each row its number and name, as the formula
    // changes; rows beyond its names, and while it does not compile, their
    // number alone.
    void aFormulasRowsCarryTheNames()
    {
        Postavi([](TParametri &p) {
            p.RbrFje = MORVIK_FORMULA_MODELA;
            p.Dim = 4;
            p.Formula = "var K, r, m;\n1000*K/(1 + exp(-r*(t - m)))";
        });
        granice->show();
        QCOMPARE(granice->SGGranice->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("1 K"));
        QCOMPARE(granice->SGGraniceDrawCell(0, 3).tekst, QStringLiteral("3 m"));
        QCOMPARE(granice->SGGraniceDrawCell(0, 4).tekst, QStringLiteral("4"));
        Postavi([](TParametri &p) { p.Formula = "b*t + a"; });
        QCOMPARE(granice->SGGraniceDrawCell(0, 1).tekst, QStringLiteral("1 b"));
        Postavi([](TParametri &p) { p.Formula = "b*t +"; });
        QCOMPARE(granice->SGGraniceDrawCell(0, 1).tekst, QStringLiteral("1"));
        Postavi([](TParametri &p) {
            p.Formula = "b*t + a";
            p.RbrFje = 21;
        });
        QCOMPARE(granice->SGGraniceDrawCell(0, 1).tekst, QStringLiteral("1"));
    }

    void valueCellsShowTheExactStoredValue_data()
    {
        QTest::addColumn<QString>("koji");
        QTest::addColumn<int>("col");
        QTest::addColumn<double>("vrijednost");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("a half") << "granice" << 1 << 2.5 << "  2.5   ";
        QTest::newRow("pasted -1.5") << "granice" << 1 << -1.5 << "  -1.5   ";
        QTest::newRow("9.5") << "granice" << 2 << 9.5 << "  9.5   ";
        QTest::newRow("-0.5, not 0") << "granice" << 1 << -0.5 << "  -0.5   ";
        QTest::newRow("-12") << "granice" << 2 << -12.0 << "  -12   ";
        QTest::newRow("minus zero") << "granice" << 2 << -0.0 << "  0   ";
        QTest::newRow("0.1, shortest") << "tocke" << 1 << 0.1 << "  0.1   ";
        QTest::newRow("sum with a tail") << "tocke" << 1 << 0.1 + 0.2 << "  0.30000000000000004   ";
        QTest::newRow("0.5, not 0") << "tocke" << 2 << 0.5 << "  0.5   ";
        QTest::newRow("-3.2") << "tocke" << 1 << -3.2 << "  -3.2   ";
        QTest::newRow("whole, plain digits") << "tocke" << 2 << 123456.0 << "  123456   ";
        QTest::newRow("tiny") << "tocke" << 2 << 1e-20 << "  1e-20   ";
        QTest::newRow("huge") << "granice" << 2 << -1e300 << "  -1e+300   ";
    }
    void valueCellsShowTheExactStoredValue()
    {
        QFETCH(QString, koji);
        QFETCH(int, col);
        QFETCH(double, vrijednost);
        QFETCH(QString, tekst);
        TUrednik u = Urednik(koji);
        u.postaviBroj(3);
        u.postavi(col, 2, vrijednost);
        u.dlg->show();
        QCOMPARE(Prikaz(u.grid, col, 2), tekst);
        // The text reads back as the stored value.
        QCOMPARE(tekst.trimmed().toDouble(), vrijednost);
        const TCrtez c = u.grid->DrawCell(col, 2);
        QCOMPARE(c.x, 0);
        QCOMPARE(c.y, 2);
        QVERIFY(c.neprozirno);
        // A text too long for its cell has the whole value in its tooltip.
        const QVariant savjet = u.grid->model()->data(u.grid->Celija(col, 2), Qt::ToolTipRole);
        const bool dug = u.grid->fontMetrics().horizontalAdvance(tekst.trimmed() + "  ")
                         > u.grid->columnWidth(col - 1);
        QCOMPARE(savjet.toString(), dug ? tekst.trimmed() : QString());
    }

    void editorOffersTheExactValue_data()
    {
        QTest::addColumn<QString>("koji");
        QTest::addColumn<double>("vrijednost");
        QTest::addColumn<QString>("ponuda");  // the editor's whole text
        QTest::newRow("bound -12") << "granice" << -12.0 << "-12";
        QTest::newRow("bound 2.5") << "granice" << 2.5 << "2.5";
        QTest::newRow("bound 99999") << "granice" << 99999.0 << "99999";
        QTest::newRow("point 405") << "tocke" << 405.0 << "405";
        QTest::newRow("point -4.88") << "tocke" << -4.88 << "-4.88";
    }
    void editorOffersTheExactValue()
    {
        QFETCH(QString, koji);
        QFETCH(double, vrijednost);
        QFETCH(QString, ponuda);
        TUrednik u = Urednik(koji);
        u.postaviBroj(3);
        u.postavi(1, 2, vrijednost);
        u.dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(u.dlg));
        QLineEdit *e = Otvori(u.grid, 1, 2);
        QVERIFY(e);
        // No mask: a sign, a point and an exponent can be typed anywhere.
        QVERIFY(e->inputMask().isEmpty());
        QCOMPARE(e->displayText(), ponuda);
        // Filling the editor is not an edit: nothing stored, nothing modified.
        QCOMPARE(u.vrijednost(1, 2), vrijednost);
        QVERIFY(!Dok->Modified());
        // Left as it was offered, the value is the same.
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(u.vrijednost(1, 2), vrijednost);
    }

    void typingStoresAtEveryKeystroke_data()
    {
        QTest::addColumn<QString>("koji");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("tipke");
        QTest::addColumn<QList<double>>("nakonSvake");  // stored after each key
        // "-" alone does not convert: the old value stays.
        QTest::newRow("bound -12") << "granice" << 1 << 2 << "-12" << QList<double>{8, -1, -12};
        QTest::newRow("bound +7") << "granice" << 2 << 1 << "+7" << QList<double>{8, 7};
        QTest::newRow("point 405") << "tocke" << 2 << 3 << "405" << QList<double>{4, 40, 405};
        QTest::newRow("point -4.88") << "tocke" << 1 << 3 << "-4.88"
                                     << QList<double>{8, -4, -4, -4.8, -4.88};
        QTest::newRow("bound decimal comma") << "granice" << 2 << 2 << "-1,5"
                                             << QList<double>{8, -1, -1, -1.5};
        QTest::newRow("point exponent") << "tocke" << 2 << 1 << "2e-3"
                                        << QList<double>{2, 2, 2, 0.002};
        QTest::newRow("bound beyond four digits") << "granice" << 1 << 1 << "123456"
                                                  << QList<double>{1, 12, 123, 1234, 12345, 123456};
    }
    void typingStoresAtEveryKeystroke()
    {
        QFETCH(QString, koji);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, tipke);
        QFETCH(QList<double>, nakonSvake);
        TUrednik u = Urednik(koji);
        u.postaviBroj(3);
        u.postavi(col, row, 8);
        u.dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(u.dlg));
        QLineEdit *e = Otvori(u.grid, col, row);
        QVERIFY(e);
        e->selectAll();
        for (int k = 0; k < tipke.size(); ++k) {
            QTest::keyClick(e, tipke.at(k).toLatin1());
            QCOMPARE(u.vrijednost(col, row), nakonSvake.at(k));
        }
        QCOMPARE(e->displayText(), tipke);
        QVERIFY(Dok->Modified());
        // The other coordinate of the row is untouched.
        QCOMPARE(u.vrijednost(3 - col, row), 0.0);
        // The cell shows the stored value once the editor is gone.
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(Prikaz(u.grid, col, row),
                 QStringLiteral("  ") + TekstBroja(nakonSvake.last()) + QStringLiteral("   "));
    }

    // A text that is no number keeps the old value and marks the editor,
    // whose tooltip names the value kept; a number takes the mark away.
    void refusedTextIsMarked()
    {
        QLineEdit *e = UrediGornju305();
        QVERIFY(e);
        const QColor obicna = e->palette().color(QPalette::Base);
        const struct {
            const char *tekst;
            double spremljeno;
            bool oznacen;
        } koraci[] = {
            {"x", 305, true},   // a letter
            {"7", 7, false},
            {"7e", 7, true},    // an exponent without its digits yet
            {"7e1", 70, false},
            {"7a", 7, true},
        };
        for (const auto &k : koraci) {
            e->selectAll();
            QTest::keyClicks(e, k.tekst);
            QCOMPARE(Dok->Parametri().GG[2], k.spremljeno);
            QCOMPARE(e->palette().color(QPalette::Base) != obicna, k.oznacen);
            QCOMPARE(e->toolTip().isEmpty(), !k.oznacen);
            if (k.oznacen)
                QVERIFY2(e->toolTip().contains(TekstBroja(k.spremljeno)), qPrintable(e->toolTip()));
        }
        // Leaving the cell with a refused text shows the value kept.
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(Prikaz(granice->SGGranice, 2, 2), QStringLiteral("  7   "));
    }

    void blanksInTheEditorStoreNothing()
    {
        QLineEdit *e = UrediGornju305();
        QVERIFY(e);
        // A blank typed before the number: the text begins with a blank.
        QTest::keyClick(e, Qt::Key_Home);
        QTest::keyClick(e, Qt::Key_Space);
        QCOMPARE(e->displayText(), QStringLiteral(" 305"));
        QCOMPARE(Dok->Parametri().GG[2], 305.0);
        QVERIFY(Dok->Modified());
        // A blank between two digits does not convert.
        e->selectAll();
        QTest::keyClicks(e, "1 2");
        QCOMPARE(e->displayText(), QStringLiteral("1 2"));
        QCOMPARE(Dok->Parametri().GG[2], 1.0);
    }

    void handedTextsConvertOrAreRefused_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("sprema");
        QTest::addColumn<double>("broj");
        QTest::newRow("digits padded") << "12  " << true << 12.0;
        QTest::newRow("signed") << "-405" << true << -405.0;
        QTest::newRow("plus") << "+3  " << true << 3.0;
        QTest::newRow("point") << "12.5" << true << 12.5;
        QTest::newRow("decimal comma") << "-4,88" << true << -4.88;
        QTest::newRow("point without fraction") << "12." << true << 12.0;
        QTest::newRow("fraction without digits before") << ".5" << true << 0.5;
        QTest::newRow("exponent") << "1e2 " << true << 100.0;
        QTest::newRow("signed exponent") << "5E-1" << true << 0.5;
        QTest::newRow("sign alone") << "-   " << false << 0.0;
        QTest::newRow("blank inside") << "1 2 " << false << 0.0;
        QTest::newRow("leading blank") << " 12 " << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("point and comma") << "1.5,2" << false << 0.0;
        QTest::newRow("exponent without digits") << "1e  " << false << 0.0;
        QTest::newRow("letters") << "x1  " << false << 0.0;
        QTest::newRow("overflow") << "1e999" << false << 0.0;
    }
    void handedTextsConvertOrAreRefused()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, sprema);
        QFETCH(double, broj);
        // Numbers read the same under a locale that writes decimal commas.
        QLocale::setDefault(QLocale(QLocale::Croatian, QLocale::Croatia));
        const double staro = 77;
        for (int col = 1; col <= 2; ++col) {
            Postavi([staro](TParametri &p) {
                p.DG[4] = p.GG[4] = staro;
                p.Tocke[4].x = p.Tocke[4].y = staro;
            });
            QCOMPARE(granice->SGGraniceSetEditText(col, 4, tekst), sprema);
            QVERIFY(Dok->Modified());
            Postavi([](TParametri &) {});
            QCOMPARE(tocke->SGTockeSetEditText(col, 4, tekst), sprema);
            QVERIFY(Dok->Modified());
            const double ocekivano = sprema ? broj : staro;
            const TParametri &p = Dok->Parametri();
            QCOMPARE(col == 1 ? p.DG[4] : p.GG[4], ocekivano);
            QCOMPARE(col == 1 ? p.Tocke[4].x : p.Tocke[4].y, ocekivano);
            // The other column keeps its value.
            QCOMPARE(col == 1 ? p.GG[4] : p.DG[4], staro);
        }
        QLocale::setDefault(QLocale::c());
    }

    void resetZeroesAllForty_data() { Oba(); }
    void resetZeroesAllForty()
    {
        QFETCH(QString, koji);
        TUrednik u = Urednik(koji);
        // Few rows are visible, 5 or 2, while all forty slots are filled below. Reset has to reach
        // those the grid does not show.
        u.postaviBroj(koji == "granice" ? 5 : 2);
        for (int i = 1; i <= 40; ++i) {
            // Row i gets i and -i, so no slot is zero before the click.
            u.postavi(1, i, i);
            u.postavi(2, i, -i);
        }
        u.dlg->show();
        QTest::mouseClick(u.reset, Qt::LeftButton);
        for (int i = 1; i <= 40; ++i) {
            QCOMPARE(u.vrijednost(1, i), 0.0);
            QCOMPARE(u.vrijednost(2, i), 0.0);
        }
        QVERIFY(Dok->Modified());
        QCOMPARE(Prikaz(u.grid, 2, 1), QStringLiteral("  0   "));
    }

    void columnsArePastedAndImportedExactly_data() { Oba(); }
    void columnsArePastedAndImportedExactly()
    {
        QFETCH(QString, koji);
        TLazniUpiti upiti;
        QTemporaryDir mapa;
        TUrednik u = Urednik(koji);
        u.postaviBroj(2);
        u.dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(u.dlg));

        // Ctrl+V of two spreadsheet columns at row 2: rows 2 and 3.
        u.grid->setCurrentIndex(u.grid->Celija(2, 2));
        u.grid->setFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral("-1.5\t2,25\r\n3\t4\r\n"));
        QTest::keyClick(u.grid, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(u.vrijednost(1, 2), -1.5);
        QCOMPARE(u.vrijednost(2, 2), 2.25);
        QCOMPARE(u.vrijednost(1, 3), 3.0);
        QCOMPARE(u.grid->RowCount(), 4);
        QVERIFY(Dok->Modified());
        // The cells show the exact values.
        QCOMPARE(Prikaz(u.grid, 1, 2), QStringLiteral("  -1.5   "));
        QCOMPARE(Prikaz(u.grid, 2, 2), QStringLiteral("  2.25   "));
        QCOMPARE(upiti.poruke.size(), 0);

        // A malformed row: reported, nothing changed.
        upiti.obrisi();
        QGuiApplication::clipboard()->setText(QStringLiteral("7\t8\nx\t9"));
        QTest::keyClick(u.grid, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(upiti.tekstovi().value(0).startsWith(QStringLiteral("Neispravni reci: 2.")));
        QCOMPARE(u.vrijednost(1, 2), -1.5);

        // Uvoz… replaces the table with the file's rows.
        const QString csv = mapa.filePath(QStringLiteral("t.csv"));
        Zapisi(csv, "a;b\n1;2\n0.5;4\n5;6\n7;8\n9;10\n");
        upiti.obrisi();
        upiti.izbori.enqueue(csv);
        QTest::mouseClick(static_cast<TUnosFm *>(u.dlg)->BtnUvoz, Qt::LeftButton);
        QCOMPARE(upiti.otvaranja.size(), 1);
        QCOMPARE(TUnosTablice::Broj(koji == "granice" ? TUnosTablice::Granice : TUnosTablice::Tocke,
                                    Dok->Parametri()),
                 5);
        QCOMPARE(u.grid->RowCount(), 6);
        QCOMPARE(u.vrijednost(2, 5), 10.0);
        QCOMPARE(Prikaz(u.grid, 1, 2), QStringLiteral("  0.5   "));

        // Izvoz… only in the points editor.
        QPushButton *izvoz = static_cast<TUnosFm *>(u.dlg)->BtnIzvoz;
        QCOMPARE(izvoz != nullptr, koji == "tocke");
        if (izvoz) {
            const QString van = mapa.filePath(QStringLiteral("van.csv"));
            upiti.izbori.enqueue(van);
            QTest::mouseClick(izvoz, Qt::LeftButton);
            QCOMPARE(Procitaj(van), QByteArray("1;2\r\n0.5;4\r\n5;6\r\n7;8\r\n9;10\r\n"));
        }
    }

    // The window manager draws the caption with its icon and buttons (about
    // 110 pixels of a frame); the grid shows both value columns and a value
    // of a dozen characters whole; run at 1x and at 2x.
    void dialogFitsItsCaptionAndColumns_data() { Oba(); }
    void dialogFitsItsCaptionAndColumns()
    {
        QFETCH(QString, koji);
        TUrednik u = Urednik(koji);
        u.postaviBroj(40);
        u.postavi(1, 1, -0.0000012345);
        u.dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(u.dlg));
        QFont naslovni = u.dlg->font();
        naslovni.setBold(true);
        QVERIFY2(QFontMetrics(naslovni).horizontalAdvance(u.dlg->windowTitle()) + 110 <= u.dlg->width(),
                 qPrintable(QString::number(u.dlg->width())));
        TMaskGrid *g = u.grid;
        QTRY_VERIFY(g->verticalScrollBar()->isVisible());
        QVERIFY(g->verticalHeader()->width() + g->columnWidth(0) + g->columnWidth(1)
                    + g->verticalScrollBar()->width() + 2 * g->frameWidth()
                <= g->width());
        QVERIFY(g->model()->data(g->Celija(1, 1), Qt::ToolTipRole).isNull());
        for (QWidget *w : u.dlg->findChildren<QWidget *>())
            if (w->parentWidget() == u.dlg && w->isVisible())
                QVERIFY2(u.dlg->rect().contains(w->geometry()), qPrintable(w->objectName()));
        // Also at a large scale the dialog stays on its screen.
        QVERIFY(u.dlg->screen()->availableGeometry().contains(u.dlg->geometry()));
    }

    // An export that the disk cannot take whole says so and leaves the
    // file it was to replace as it was.
    void exportToAFullDiskKeepsTheOldFile()
    {
        TLazniUpiti upiti;
        QTemporaryDir mapa;
        const QString van = mapa.filePath(QStringLiteral("van.csv"));
        Zapisi(van, "staro\r\n");
        Postavi([](TParametri &p) {
            p.BrToc = 3;
            p.Tocke[1] = {1.25, -2};
        });
        MorvikPunDiskIznova();
        qputenv("MORVIK_PUN_DISK", QFile::encodeName(mapa.path()) + "/:6");
        upiti.izbori.enqueue(van);
        QTest::mouseClick(tocke->BtnIzvoz, Qt::LeftButton);
        qunsetenv("MORVIK_PUN_DISK");
        QCOMPARE(Procitaj(van), QByteArray("staro\r\n"));
        QCOMPARE(upiti.poruke.size(), 1);
        QVERIFY(upiti.poruke[0].tekst.startsWith(QStringLiteral("Datoteka se ne može snimiti (") + van));
        QCOMPARE(QDir(mapa.path()).entryList(QDir::Files), QStringList{QStringLiteral("van.csv")});
    }

    void okIsTheOnlyWayOut_data() { Oba(); }
    void okIsTheOnlyWayOut()
    {
        QFETCH(QString, koji);
        TUrednik u = Urednik(koji);
        u.postaviBroj(2);
        bool otvoren = false, nakonEsc = false, nakonZatvaranja = false;
        // exec() blocks, so the steps are queued first and run inside its event loop. Results go
        // into variables and are checked afterwards: a failed check in here would leave only the
        // lambda, before OK is clicked, and exec() would not return.
        QTimer::singleShot(0, u.dlg, [&] {
            otvoren = u.dlg->isVisible();
            // Escape and close() would normally end a dialog. Here it must still be visible after
            // each, which leaves OK to end exec().
            QTest::keyClick(u.dlg, Qt::Key_Escape);
            nakonEsc = u.dlg->isVisible();
            u.dlg->close();
            nakonZatvaranja = u.dlg->isVisible();
            // An edit made in the dialog survives closing with OK.
            u.grid->SetEditText(1, 2, QStringLiteral("42  "));
            QTest::mouseClick(u.ok, Qt::LeftButton);
        });
        QCOMPARE(u.dlg->exec(), int(QDialog::Accepted));
        QVERIFY(otvoren);
        QVERIFY(nakonEsc);
        QVERIFY(nakonZatvaranja);
        QVERIFY(!u.dlg->isVisible());
        QCOMPARE(u.vrijednost(1, 2), 42.0);
        QVERIFY(Dok->Modified());
    }
};

// Starts a QApplication and runs the slots above, initTestCase first and cleanupTestCase last.
QTEST_MAIN(UnosTest)
#include "unos_test.moc"
