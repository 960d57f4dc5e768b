// The numeric field: how it reads, limits and reports its text.
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include "shell/kontrole/SpinEdit.h"

// Drives the field through program calls, key presses and focus changes, then checks its text, its
// value and how often Change was emitted. Qt Test runs init before and cleanup after each test
// function and each data row, so no state carries over from one case to the next. Unless a test
// changes them, the limits are 1 to 300 and the length is three characters. Limits act at
// different moments: SetValue and the arrows apply them at once, while typed or set text keeps its
// value until focus moves to the second field.
class TSpinEditTest : public QObject {
    Q_OBJECT

    QWidget *prozor_ = nullptr;
    TSpinEdit *polje_ = nullptr;
    QLineEdit *drugo_ = nullptr;

    // Waits in the event loop until the widget really has focus, because setFocus alone may take
    // effect later and the keys or the focus-out handling would come too early.
    void Fokusiraj(QWidget *w)
    {
        w->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w->hasFocus());
    }

private slots:
    void init()
    {
        prozor_ = new QWidget;
        polje_ = new TSpinEdit(prozor_);
        polje_->SetMinValue(1);
        polje_->SetMaxValue(300);
        polje_->SetMaxLength(3);
        drugo_ = new QLineEdit(prozor_);
        // Both children start at the window's origin; the move keeps the second field off the
        // first.
        drugo_->move(0, 40);
        prozor_->show();
        prozor_->activateWindow();
        // A widget reports hasFocus only in the active window, so Fokusiraj depends on this wait.
        QVERIFY(QTest::qWaitForWindowActive(prozor_));
    }

    void cleanup()
    {
        // The field and the line edit are children of the window and are deleted with it.
        delete prozor_;
        prozor_ = nullptr;
    }

    void textThatIsNoWholeNumberReadsAsTheLowerLimit_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("vrijednost");
        QTest::newRow("number") << QStringLiteral("42") << 42;
        QTest::newRow("plus sign") << QStringLiteral("+7") << 7;
        // The lower limit only stands in for unreadable text. A readable -5 is returned as it is,
        // although the limits are 1 to 300, and so is 999 in the next row.
        QTest::newRow("negative") << QStringLiteral("-5") << -5;
        QTest::newRow("out of range as typed") << QStringLiteral("999") << 999;
        QTest::newRow("empty") << QString() << 1;
        QTest::newRow("minus alone") << QStringLiteral("-") << 1;
        QTest::newRow("plus alone") << QStringLiteral("+") << 1;
        QTest::newRow("two signs") << QStringLiteral("--3") << 1;
    }

    void textThatIsNoWholeNumberReadsAsTheLowerLimit()
    {
        QFETCH(QString, tekst);
        QFETCH(int, vrijednost);
        polje_->SetText(tekst);
        QCOMPARE(polje_->Value(), vrijednost);
    }

    void programValuesAreClampedUnlessLimitsAreEqual_data()
    {
        QTest::addColumn<int>("dolje");
        QTest::addColumn<int>("gore");
        QTest::addColumn<int>("zadano");
        QTest::addColumn<QString>("prikazano");
        QTest::newRow("within") << 1 << 300 << 50 << QStringLiteral("50");
        QTest::newRow("above") << 1 << 300 << 500 << QStringLiteral("300");
        QTest::newRow("below") << 1 << 300 << -4 << QStringLiteral("1");
        // Equal limits switch clamping off instead of allowing one value: with 1 and 1, 30 stays
        // 30 and -30 stays -30.
        QTest::newRow("equal limits take anything") << 1 << 1 << 30 << QStringLiteral("30");
        QTest::newRow("equal limits, below") << 1 << 1 << -30 << QStringLiteral("-30");
        QTest::newRow("negative lower limit") << -1 << 200000 << -7 << QStringLiteral("-1");
    }

    void programValuesAreClampedUnlessLimitsAreEqual()
    {
        QFETCH(int, dolje);
        QFETCH(int, gore);
        QFETCH(int, zadano);
        QFETCH(QString, prikazano);
        polje_->SetMinValue(dolje);
        polje_->SetMaxValue(gore);
        polje_->SetValue(zadano);
        QCOMPARE(polje_->Text(), prikazano);
    }

    void changeRunsOnEveryTextChangeButNotOnTheSameText()
    {
        QSignalSpy promjene(polje_, &TSpinEdit::Change);
        polje_->SetValue(5);
        QCOMPARE(promjene.size(), 1);
        polje_->SetValue(5);
        QCOMPARE(promjene.size(), 1);
        // 900 is clamped to 300, so the text goes from 5 to 300 and the count becomes 2.
        polje_->SetValue(900);  // shows 300
        polje_->SetValue(301);  // 300 again: no change
        QCOMPARE(promjene.size(), 2);

        Fokusiraj(polje_);
        polje_->SetText(QString());
        // Drops the signal from emptying the field, so only keys are counted: "1" and "12" make
        // two, Backspace makes the third.
        promjene.clear();
        QTest::keyClicks(polje_, QStringLiteral("12"));
        QCOMPARE(promjene.size(), 2);
        QTest::keyClick(polje_, Qt::Key_Backspace);
        QCOMPARE(promjene.size(), 3);
        QCOMPARE(polje_->Text(), QStringLiteral("1"));
    }

    void typingAcceptsOnlyNumberCharactersUpToTheMaximumLength()
    {
        Fokusiraj(polje_);
        polje_->SetText(QString());
        // The letters are refused, so "-", "2" and "5" fill the three places, the sign included,
        // and the 9 no longer fits.
        QTest::keyClicks(polje_, QStringLiteral("-2a5x9"));
        QCOMPARE(polje_->Text(), QStringLiteral("-25"));
        polje_->SetText(QString());
        QTest::keyClicks(polje_, QStringLiteral("12345"));
        QCOMPARE(polje_->Text(), QStringLiteral("123"));
    }

    void typedValueOutOfRangeStaysUntilFocusLeaves()
    {
        Fokusiraj(polje_);
        polje_->SetText(QString());
        QTest::keyClicks(polje_, QStringLiteral("999"));
        QCOMPARE(polje_->Text(), QStringLiteral("999"));
        QCOMPARE(polje_->Value(), 999);
        // Created after the typing, so the one signal expected is the change from 999 to 300 on
        // losing focus.
        QSignalSpy promjene(polje_, &TSpinEdit::Change);
        Fokusiraj(drugo_);
        QCOMPARE(polje_->Text(), QStringLiteral("300"));
        QCOMPARE(promjene.size(), 1);

        // An empty field reads as the lower limit and stays empty.
        Fokusiraj(polje_);
        polje_->SetText(QString());
        Fokusiraj(drugo_);
        QCOMPARE(polje_->Text(), QString());

        // With equal limits nothing is clamped.
        polje_->SetMaxValue(1);
        Fokusiraj(polje_);
        polje_->SetText(QStringLiteral("77"));
        Fokusiraj(drugo_);
        QCOMPARE(polje_->Text(), QStringLiteral("77"));
    }

    void arrowsStepByOneWithinTheLimits()
    {
        // With an upper limit of 11, the first Up from 10 reaches the limit and the second must
        // leave the text alone.
        polje_->SetMaxValue(11);
        polje_->SetValue(10);
        Fokusiraj(polje_);
        QTest::keyClick(polje_, Qt::Key_Up);
        QCOMPARE(polje_->Text(), QStringLiteral("11"));
        QTest::keyClick(polje_, Qt::Key_Up);
        QCOMPARE(polje_->Text(), QStringLiteral("11"));
        QTest::keyClick(polje_, Qt::Key_Down);
        QCOMPARE(polje_->Text(), QStringLiteral("10"));
        polje_->stepBy(10);  // whatever the step asked for, one at a time
        QCOMPARE(polje_->Text(), QStringLiteral("11"));

        polje_->SetValue(1);
        QTest::keyClick(polje_, Qt::Key_Down);
        QCOMPARE(polje_->Text(), QStringLiteral("1"));

        // From an empty field the arrows start at the lower limit.
        polje_->SetText(QString());
        // The empty field counts as 1, so one step up shows 2.
        QTest::keyClick(polje_, Qt::Key_Up);
        QCOMPARE(polje_->Text(), QStringLiteral("2"));
    }
};

QTEST_MAIN(TSpinEditTest)
#include "spinedit_test.moc"
