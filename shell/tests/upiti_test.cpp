// The real file dialog behind the dialog seam, driven as a person would:
// a name typed without an extension takes the chosen file type's, and the
// file types read as they were given.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "shell/prozori/PraviUpiti.h"

// Opens the dialog through PraviUpiti and operates it from inside its own modal loop. Spremi and
// Otvori block until the dialog closes, so each test first queues a zero timer whose lambda runs
// while the call is waiting. The lambda finds the active modal dialog, works its widgets or copies
// what they show into captured locals, and closes it. The checks come after the call has returned,
// on its result and those locals.
class TUpitiTest : public QObject {
    Q_OBJECT

private slots:
    void typedNameTakesTheChosenTypesExtension_data()
    {
        QTest::addColumn<int>("pomakFiltra");  // key presses down the type list
        QTest::addColumn<QString>("ocekivano");
        QTest::newRow("type left as proposed") << 0 << QStringLiteral("graf.png");
        QTest::newRow("SVG chosen") << 1 << QStringLiteral("graf.svg");
        // -1 is no distance but a marker for going down to SVG and back up to PNG.
        QTest::newRow("SVG chosen, then PNG again") << -1 << QStringLiteral("graf.png");
    }

    void typedNameTakesTheChosenTypesExtension()
    {
        QFETCH(int, pomakFiltra);
        QFETCH(QString, ocekivano);
        QTemporaryDir mapa;
        QVERIFY(mapa.isValid());

        TDatotecniDijalog d;
        d.naslov = QStringLiteral("Spremi grafove");
        d.filter = QStringLiteral("PNG (*.png);;SVG (*.svg)");
        d.odabraniFilter = QStringLiteral("PNG (*.png)");
        d.zadanaEkstenzija = QStringLiteral("png");
        // The proposal already ends in .png, but the lambda replaces it with a bare "graf", so the
        // extension in the result has to be added by the code under test.
        d.predlozenoIme = mapa.filePath(QStringLiteral("prijedlog.png"));

        bool vidio = false;
        // Must be queued before Spremi is called, since nothing after that call runs until the
        // dialog is closed. Capturing by reference works because the locals outlive the blocked
        // call.
        QTimer::singleShot(0, [&] {
            auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            vidio = true;
            // These are the object names inside Qt's own widget dialog; a native platform dialog
            // has no such children to find.
            auto *vrste = dlg->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            auto *ime = dlg->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (!vrste || !ime) {
                // Closes the dialog so that the blocked call can return and the test can go on to
                // its checks.
                dlg->reject();
                return;
            }
            // Passing through SVG shows that the extension follows the type back to PNG and does
            // not stick at the last change.
            if (pomakFiltra < 0) {  // down to SVG, then back up
                QTest::keyClick(vrste, Qt::Key_Down);
                QTest::keyClick(vrste, Qt::Key_Up);
            }
            for (int i = 0; i < pomakFiltra; ++i)
                QTest::keyClick(vrste, Qt::Key_Down);
            ime->setText(QStringLiteral("graf"));
            // QFileDialog::accept is protected, so it is invoked by name through the meta-object.
            QMetaObject::invokeMethod(dlg, "accept");
        });
        const std::optional<QString> put = PraviUpiti().Spremi(nullptr, d);
        // Checked first, so that a dialog never reached is told apart from a wrong name.
        QVERIFY(vidio);
        QVERIFY(put.has_value());
        QCOMPARE(QFileInfo(*put).fileName(), ocekivano);
    }

    // The file types as the user reads them: each entry's text exactly, the
    // second selected at first; "All Files (*.*)" lists every file, also one
    // whose name has no dot.
    void fileTypesShowTheirTextAndAllFilesMatchesEveryName_data()
    {
        QTest::addColumn<QString>("opis");
        QTest::addColumn<int>("odabrani");
        QTest::addColumn<QStringList>("tekstovi");
        QTest::addColumn<QList<QStringList>>("nadeno");  // names each entry lists
        // The description alternates shown text and pattern, separated by "|", and the index
        // counts such pairs from 0, so 1 preselects the .ul entry. The first entry must also list
        // "podaci", which a plain *.* wildcard would miss because it requires a dot.
        QTest::newRow("parameter files")
            << "All Files (*.*)|*.*|Morvik Ulazna Datoteka (*.ul)|*.ul" << 1
            << QStringList{"All Files (*.*)", "Morvik Ulazna Datoteka (*.ul)"}
            << QList<QStringList>{{"a.ul", "b.out", "c.csv", "d.txt", "podaci"}, {"a.ul"}};
        QTest::newRow("output files")
            << "Morvik Izlazna Datoteka (*.out)|*.out|Sve Datoteke (*.*)|*.*" << 0
            << QStringList{"Morvik Izlazna Datoteka (*.out)", "Sve Datoteke (*.*)"}
            << QList<QStringList>{{"b.out"}, {"a.ul", "b.out", "c.csv", "d.txt", "podaci"}};
        QTest::newRow("several patterns")
            << "Tablice (*.csv;*.txt)|*.csv;*.txt" << 0 << QStringList{"Tablice (*.csv;*.txt)"}
            << QList<QStringList>{{"c.csv", "d.txt"}};
    }
    void fileTypesShowTheirTextAndAllFilesMatchesEveryName()
    {
        QFETCH(QString, opis);
        QFETCH(int, odabrani);
        QFETCH(QStringList, tekstovi);
        QFETCH(QList<QStringList>, nadeno);
        QTemporaryDir mapa;
        QVERIFY(mapa.isValid());
        const QStringList imena{"a.ul", "b.out", "c.csv", "d.txt", "podaci"};
        for (const QString &ime : imena) {
            QFile f(mapa.filePath(ime));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        TDatotecniDijalog d;
        PostaviFilter(d, opis, odabrani);
        d.predlozenoIme = mapa.filePath(QStringLiteral("x"));

        QStringList vidljivi;
        // No row expects -1, so a type list that was never found fails the comparison.
        int odabran = -1;
        QStringList uzorci;
        QTimer::singleShot(0, [&] {
            auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            if (auto *vrste = dlg->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"))) {
                for (int i = 0; i < vrste->count(); ++i)
                    vidljivi << vrste->itemText(i);
                odabran = vrste->currentIndex();
            }
            uzorci = dlg->nameFilters();
            // Cancelling is enough here, as only the offered types matter; Otvori must then return
            // no path.
            dlg->reject();
        });
        QVERIFY(!PraviUpiti().Otvori(nullptr, d).has_value());
        QCOMPARE(vidljivi, tekstovi);
        // The equal sizes checked next keep nadeno.at(i) within range in the loop.
        QCOMPARE(odabran, odabrani);
        // What each entry lists, by the patterns Qt reads from it.
        QCOMPARE(uzorci.size(), nadeno.size());
        for (int i = 0; i < uzorci.size(); ++i) {
            const QString &u = uzorci.at(i);
            // The shown text may hold parentheses itself, so the patterns are taken from the last
            // "(" on. chopped(1) drops the closing one, and a space separates patterns: "(*.csv
            // *.txt)" gives *.csv and *.txt.
            const QStringList zaUzorak = u.mid(u.lastIndexOf(u'(') + 1).chopped(1).split(u' ');
            // entryList sorts by name by default, which is why the expected names stand in
            // alphabetical order.
            QCOMPARE(QDir(mapa.path()).entryList(zaUzorak, QDir::Files), nadeno.at(i));
        }
    }
};

QTEST_MAIN(TUpitiTest)
#include "upiti_test.moc"
