// Qt's own dialogs and buttons speak Croatian once the system's
// translations are installed, as the program does at start-up.
#include <QDialogButtonBox>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "shell/prozori/Jezik.h"
#include "shell/prozori/Main.h"

class TJezikTest : public QObject {
    Q_OBJECT

private slots:
    void standardButtonsAreCroatian()
    {
        QVERIFY2(UcitajPrijevodeQt(*QCoreApplication::instance()),
                 "Qt's Croatian translations are missing (qt6-translations-l10n)");
        QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"),
                        QStringLiteral("Are you sure ?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Da"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Odustani"));
        QDialogButtonBox gumbi(QDialogButtonBox::Ok | QDialogButtonBox::Open);
        QCOMPARE(gumbi.button(QDialogButtonBox::Open)->text(), QStringLiteral("Otvori"));

        // The program's own texts stay as they are.
        TMainForm f;
        QCOMPARE(f.FileMenu->title(), QStringLiteral("&File"));
        QCOMPARE(f.BBStartMorvik->text(), QStringLiteral("Morvik"));
    }
};

QTEST_MAIN(TJezikTest)
#include "jezik_test.moc"
