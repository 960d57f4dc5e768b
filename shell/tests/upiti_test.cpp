// The real file dialog behind the dialog seam, driven as a person would:
// a name typed without an extension takes the chosen file type's.
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "shell/prozori/PraviUpiti.h"

class TUpitiTest : public QObject {
    Q_OBJECT

private slots:
    void typedNameTakesTheChosenTypesExtension_data()
    {
        QTest::addColumn<int>("pomakFiltra");  // key presses down the type list
        QTest::addColumn<QString>("ocekivano");
        QTest::newRow("type left as proposed") << 0 << QStringLiteral("graf.png");
        QTest::newRow("SVG chosen") << 1 << QStringLiteral("graf.svg");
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
        d.predlozenoIme = mapa.filePath(QStringLiteral("prijedlog.png"));

        bool vidio = false;
        QTimer::singleShot(0, [&] {
            auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            vidio = true;
            auto *vrste = dlg->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            auto *ime = dlg->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (!vrste || !ime) {
                dlg->reject();
                return;
            }
            if (pomakFiltra < 0) {  // down to SVG, then back up
                QTest::keyClick(vrste, Qt::Key_Down);
                QTest::keyClick(vrste, Qt::Key_Up);
            }
            for (int i = 0; i < pomakFiltra; ++i)
                QTest::keyClick(vrste, Qt::Key_Down);
            ime->setText(QStringLiteral("graf"));
            QMetaObject::invokeMethod(dlg, "accept");
        });
        const std::optional<QString> put = PraviUpiti().Spremi(nullptr, d);
        QVERIFY(vidio);
        QVERIFY(put.has_value());
        QCOMPARE(QFileInfo(*put).fileName(), ocekivano);
    }
};

QTEST_MAIN(TUpitiTest)
#include "upiti_test.moc"
