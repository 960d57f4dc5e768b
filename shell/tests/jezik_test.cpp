// The language of the workbench: how a start picks it, that the options keep
// the choice, that Qt's own dialogs and the numbers of the windows follow it,
// and that the files the workbench writes are the same whatever it is.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "shell/tests/DatotekeTestova.h"
#include "shell/prozori/Graf.h"
#include "shell/prozori/Jezik.h"
#include "shell/tests/LazniUpiti.h"
#include "shell/prozori/Main.h"
#include "shell/prozori/OptionsFm.h"
#include "shell/kontrole/SpinEdit.h"
#include "shell/prozori/UnosTocaka.h"
#include "shell/prozori/Vrsta.h"

namespace {

// Runs the windows, the options dialog and the language functions in Croatian and in English, and
// checks what they show, return or write. Data rows cover the choice at start and Qt's own texts.
// One session helper drives the main window from a new document to the exports, and the byte maps
// from two such sessions are compared file by file. The installed language belongs to the one
// application object, so cleanup puts Croatian back after a test and the next one can count on it.
// Answers to file dialogs are queued before the command that asks for them.
constexpr int Strpljenje = 120000;

// The bytes of every file one session writes, by name.
using TDatoteke = QMap<QString, QByteArray>;

}  // namespace

class TJezikTest : public QObject {
    Q_OBJECT

    // One person's session in a language: a new document of a curve
    // function with points, saved; a run of it with a fixed seed; the best
    // individual, the history and the points written out. Every file it
    // wrote, read back. The paths are the same in every language.
    TDatoteke Sjednica(const QString &jezik, const QString &mapa)
    {
        // Installed before the window is built, since the title checked below is read from a
        // window made after this call.
        PostaviJezik(*qApp, jezik);
        // Declared before the window, so it is destroyed after it and can still answer a dialog
        // while the window lives.
        TLazniUpiti upiti;
        TMainForm f;
        f.show();
        // The windows do speak the language.
        [&] {
            // The test macros leave their function with a plain return, which a function returning
            // a value does not allow. The lambda takes that return: a failure is recorded, but the
            // session goes on to the next step.
            QCOMPARE(f.GBParametri->title(), jezik == QLatin1String(JezikEngleski)
                                                 ? QStringLiteral("Genetic Algorithm Parameters")
                                                 : QStringLiteral("Parametri Genetskog Algoritma"));
        }();
        const QString ul = mapa + QStringLiteral("/puls.ul");
        const QString izlaz = mapa + QStringLiteral("/puls.out");
        f.FileNew();
        f.SERBrFje->SetValue(30);
        f.SEDim->SetValue(4);
        f.SEVelPop->SetValue(30);
        f.SEM->SetValue(10);
        f.SEBrMut->SetValue(3);
        f.SEMaxGen->SetValue(300);
        f.SEBrToc->SetValue(3);
        f.CBReprezent->setCurrentIndex(1);
        // Setting the index from code does not emit activated, which Qt keeps for a choice made by
        // the user, so the signal is sent by hand.
        emit f.CBReprezent->activated(1);
        f.EFIspis->setText(QString::fromUtf8("R F $4[V] š."));
        f.Dokument().Izmijeni([](TParametri &p) {
            for (int i = 1; i <= 4; ++i) {
                // The bounds carry fractions so that a decimal comma would show in the file. For i
                // = 1 they are -2.5 and 1.75, the pair the last test looks for in puls.ul; for i =
                // 4 they are -10 and 4.75.
                p.DG[i] = -2.5 * i;
                p.GG[i] = 0.75 + i;
            }
            p.Tocke[1] = {0.0, 1.0};
            p.Tocke[2] = {1.5, 3.25};
            p.Tocke[3] = {3.0, 1.0};
        });
        upiti.izbori.enqueue(ul);
        f.FileSaveAs();
        upiti.izbori.enqueue(mapa + QStringLiteral("/tocke.csv"));
        f.UnosTocakaFm->BtnIzvoz->click();

        f.BBStartMorvikClick();
        TVrstaFm *w = f.VrstaFm;
        upiti.izbori.enqueue(izlaz);
        w->SBDatClick();
        // The same seed in both sessions makes the two runs comparable; the value is also looked
        // for in najbolja.txt.
        w->ESjeme->setText(QStringLiteral("11"));
        w->BBStartClick();
        // Keeps the event loop turning until the run has an outcome, for at most 120000 ms. The
        // exports below need that outcome.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(w->ZadnjiIshod().has_value(), Strpljenje); }();
        upiti.izbori.enqueue(mapa + QStringLiteral("/najbolja.txt"));
        w->BBSpremiNajboljuClick();
        upiti.izbori.enqueue(mapa + QStringLiteral("/povijest.csv"));
        w->GrafFm->IzveziCsv();
        // A message here means that a step was refused or failed; its text becomes the text of the
        // failure.
        [&] { QVERIFY2(upiti.poruke.isEmpty(), qPrintable(upiti.tekstovi().join('\n'))); }();

        TDatoteke d;
        // Takes whatever the folder holds, not a fixed list, so files the session wrote without
        // being asked for a name are compared too.
        for (const QString &ime : QDir(mapa).entryList(QDir::Files))
            d.insert(ime, Procitaj(mapa + QLatin1Char('/') + ime));
        w->BBCloseClick();
        // The second session uses the same folder. Without this removal a file left by the first
        // could pass for one the second had written.
        for (const QString &ime : d.keys())
            QFile::remove(mapa + QLatin1Char('/') + ime);
        return d;
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void cleanup() { PostaviJezik(*qApp, QLatin1String(JezikHrvatski)); }

    void languageOfAStart_data()
    {
        // In order: the command line, the choice kept by the options, the value of LANGUAGE, the
        // language expected, and the arguments that must remain once the option is taken out.
        QTest::addColumn<QStringList>("argumenti");
        QTest::addColumn<QString>("izabran");
        QTest::addColumn<QString>("okolina");
        QTest::addColumn<QString>("jezik");
        QTest::addColumn<QStringList>("ostalo");
        const QStringList samo{QStringLiteral("Morvik")};
        const QStringList sDatotekom{QStringLiteral("Morvik"), QStringLiteral("a.ul")};
        QTest::newRow("nothing: Croatian") << samo << "" << "" << "hr" << samo;
        QTest::newRow("--lang en") << QStringList{"Morvik", "--lang", "en"} << "" << "" << "en" << samo;
        QTest::newRow("--lang=en before a file, over the choice")
            << QStringList{"Morvik", "--lang=en", "a.ul"} << "hr" << "" << "en" << sDatotekom;
        QTest::newRow("--lang hr over the choice and LANGUAGE")
            << QStringList{"Morvik", "a.ul", "--lang", "hr"} << "en" << "en_US:en" << "hr" << sDatotekom;
        QTest::newRow("the choice") << sDatotekom << "en" << "" << "en" << sDatotekom;
        QTest::newRow("LANGUAGE beginning with en") << samo << "" << "en_GB:en" << "en" << samo;
        QTest::newRow("the choice over LANGUAGE") << samo << "hr" << "en" << "hr" << samo;
        // What counts is how the list begins: "de:en" does not begin with English, so the start
        // falls back to Croatian.
        QTest::newRow("LANGUAGE with English second") << samo << "" << "de:en" << "hr" << samo;
        // The unknown code is still taken out of the arguments, but decides nothing, so LANGUAGE
        // is asked next.
        QTest::newRow("a language it does not know")
            << QStringList{"Morvik", "--lang", "de"} << "" << "en" << "en" << samo;
        QTest::newRow("--lang without its value") << QStringList{"Morvik", "--lang"} << "en" << "" << "en"
                                                   << samo;
    }

    void languageOfAStart()
    {
        QFETCH(QStringList, argumenti);
        QFETCH(QString, izabran);
        QFETCH(QString, okolina);
        QFETCH(QString, jezik);
        QFETCH(QStringList, ostalo);
        // Kept because JezikIzArgumenata removes the option from the very list it is given.
        const QStringList bilo = argumenti;
        const std::optional<QString> izNaredbe = JezikIzArgumenata(argumenti);
        QCOMPARE(argumenti, ostalo);
        // A value comes back exactly when something was removed. For "Morvik --lang" the list
        // shrinks from 2 to 1, so there is a value, although it names no usable language and the
        // choice "en" decides.
        QCOMPARE(izNaredbe.has_value(), bilo.size() != ostalo.size());
        QCOMPARE(JezikPokretanja(izNaredbe.value_or(QString()), izabran, okolina), jezik);
    }

    void languageCodes()
    {
        // Case, territory and encoding are ignored, but "english" is not shortened to its first
        // two letters: it gives an empty code, as does empty text.
        QCOMPARE(KodJezika(QStringLiteral("EN")), QStringLiteral("en"));
        QCOMPARE(KodJezika(QStringLiteral("en_GB.UTF-8")), QStringLiteral("en"));
        QCOMPARE(KodJezika(QStringLiteral("hr_HR")), QStringLiteral("hr"));
        QCOMPARE(KodJezika(QStringLiteral("english")), QString());
        QCOMPARE(KodJezika(QString()), QString());
    }

    void optionsKeepTheChosenLanguage()
    {
        // Empties the stored settings first, so that a choice left by an earlier run cannot answer
        // for this one.
        QSettings(QStringLiteral("Morvik"), QStringLiteral("Morvik")).clear();
        QCOMPARE(IzabraniJezik(), QString());
        TPropFm o;
        const auto izaberi = [&](QRadioButton *r, bool potvrdi) {
            // exec() blocks in its own event loop, so the clicks are posted beforehand with a zero
            // timer and run once the dialog is open. Button1 confirms and Button2 cancels.
            QTimer::singleShot(0, &o, [&o, r, potvrdi] {
                r->click();
                if (potvrdi)
                    o.Button1->click();
                else
                    o.Button2->click();
            });
            o.exec();
        };
        // Nothing chosen yet: the dialog shows the language in use.
        QTimer::singleShot(0, &o, [&o] { o.reject(); });
        o.exec();
        QVERIFY(o.RBHrvatski->isChecked());

        izaberi(o.RBEngleski, true);
        QCOMPARE(IzabraniJezik(), QStringLiteral("en"));
        QCOMPARE(JezikPokretanja({}, IzabraniJezik(), {}), QStringLiteral("en"));
        // Cancel keeps the choice, and the dialog shows it again.
        izaberi(o.RBHrvatski, false);
        QCOMPARE(IzabraniJezik(), QStringLiteral("en"));
        QTimer::singleShot(0, &o, [&o] { o.reject(); });
        o.exec();
        QVERIFY(o.RBEngleski->isChecked());
        izaberi(o.RBHrvatski, true);
        QCOMPARE(IzabraniJezik(), QStringLiteral("hr"));
        // The language of the windows changes at the next start only.
        QCOMPARE(TrenutniJezik(), QStringLiteral("hr"));
    }

    void qtDialogsAndNumbersFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("jezik");
        QTest::addColumn<QString>("da");
        QTest::addColumn<QString>("odustani");
        QTest::addColumn<QString>("broj");
        QTest::addColumn<QString>("natpis");
        // The ampersands mark the shortcut letters and are part of the compared text.
        QTest::newRow("hr") << "hr" << "&Da" << "Odustani" << "0,5" << "Ve&ličina Populacije";
        QTest::newRow("en") << "en" << "&Yes" << "Cancel" << "0.5" << "Population si&ze";
    }

    void qtDialogsAndNumbersFollowTheLanguage()
    {
        QFETCH(QString, jezik);
        QFETCH(QString, da);
        QFETCH(QString, odustani);
        QFETCH(QString, broj);
        QFETCH(QString, natpis);
        QVERIFY2(PostaviJezik(*qApp, jezik),
                 "a translation is missing (Qt's Croatian ones come with qt6-translations-l10n)");
        QCOMPARE(TrenutniJezik(), jezik);
        // Built after the language is installed, because the box takes the texts of its standard
        // buttons when they are created.
        QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), QStringLiteral("Are you sure ?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), da);
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), odustani);
        // A QLocale made without arguments is the default one, so this checks that PostaviJezik
        // changed the default for the whole application.
        QCOMPARE(QLocale().toString(0.5), broj);
        TMainForm f;
        QCOMPARE(f.STVelPop->text(), natpis);
        // The menus' own English words stay English in the Croatian interface.
        QCOMPARE(f.FileMenu->title(), QStringLiteral("&File"));
    }

    void filesAreTheSameInEveryLanguage()
    {
        QTemporaryDir mapa;
        QVERIFY(mapa.isValid());
        const TDatoteke hrvatski = Sjednica(QLatin1String(JezikHrvatski), mapa.path());
        const TDatoteke engleski = Sjednica(QLatin1String(JezikEngleski), mapa.path());
        // The keys of a QMap come sorted, with capitals before small letters, which puts TEMP.$$$
        // first.
        QCOMPARE(hrvatski.keys(),
                 (QStringList{"TEMP.$$$", "najbolja.txt", "povijest-model.csv", "povijest.csv", "puls.out", "puls.ul",
                              "tocke.csv"}));
        for (auto i = hrvatski.cbegin(); i != hrvatski.cend(); ++i) {
            // Two empty files would compare equal, and a file missing from the English map reads
            // as empty, so emptiness is ruled out first.
            QVERIFY2(!i.value().isEmpty(), qPrintable(i.key()));
            QVERIFY2(i.value() == engleski.value(i.key()), qPrintable(i.key()));
        }
        // Numbers with a point, the document's words as the file has them.
        QVERIFY(hrvatski.value("puls.ul").contains("# G -2.5 1.75 /* donja i gornja granica */\r\n"));
        // Points 1 and 2 of the session, (0, 1) and (1.5, 3.25): a semicolon parts the fields and
        // the point stays decimal under Croatian too.
        QVERIFY(hrvatski.value("tocke.csv").startsWith("0;1\r\n1.5;3.25\r\n"));
        QVERIFY(hrvatski.value("najbolja.txt").contains("Sjeme = 11\n"));
    }
};

QTEST_MAIN(TJezikTest)
#include "jezik_test.moc"
