// The main window driven as a person would, with the dialog seam answering:
// the enabling table, the file commands, the save question, the start of a
// run, the parameter panel's rules and the small windows.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include "shell/prozori/About.h"
#include "shell/tests/DatotekeTestova.h"
#ifdef MORVIK_S_EKSPERIMENTOM
#include "shell/prozori/EksperimentFm.h"
#endif
#include "shell/dokument/Funkcije.h"
#include "shell/tests/LazniUpiti.h"
#include "shell/prozori/Main.h"
#include "shell/dokument/MorvikDllHeader.h"
#include "shell/prozori/OptionsFm.h"
#include "shell/kontrole/SpinEdit.h"
#include "shell/prozori/SplashFm.h"
#include "shell/prozori/UnosGranica.h"
#include "shell/prozori/UnosTocaka.h"
#include "shell/prozori/Vrsta.h"
#include "shell/prozori/Jezik.h"

namespace {

// The window under test, created afresh for every case.
TMainForm *MainForm = nullptr;

// Looks MainForm up on each call, so it follows the window made by init() or remade by
// everyTextFits. A reference kept from an earlier call dangles once that window is deleted; call
// it again instead of storing the result.
TDokument &Dok() { return MainForm->Dokument(); }

// The controls of the main window's enabling table.
struct TTablica {
    // The order of the nine flags is part of the contract: the constants below and Tablica() fill
    // them by position, not by name. A flag inserted in the middle would shift the values of all
    // three constants without a compile error, since every member is a bool.
    bool panelShown, panelEnabled, editMenu;
    bool saveItem, saveButton, saveAs;
    bool startShown, startEnabled, startTool;
    // Compares all nine flags, so one QCOMPARE checks the whole table at once and no test has to
    // remember which control it might have missed.
    bool operator==(const TTablica &) const = default;
};

// QtTest finds this overload by argument-dependent lookup when a QCOMPARE of two tables fails, and
// prints both sides with it. The framework frees the returned text with delete[], which is why it
// is built by qstrdup and not returned as a pointer into the temporary byte array. Each flag
// prints as 0 or 1.
char *toString(const TTablica &t)
{
    return qstrdup(QStringLiteral("panel %1/%2 edit %3 save %4/%5 saveAs %6 start %7/%8/%9")
                       .arg(t.panelShown)
                       .arg(t.panelEnabled)
                       .arg(t.editMenu)
                       .arg(t.saveItem)
                       .arg(t.saveButton)
                       .arg(t.saveAs)
                       .arg(t.startShown)
                       .arg(t.startEnabled)
                       .arg(t.startTool)
                       .toUtf8()
                       .constData());
}

// The state with no document at all: the panel and the start button are hidden as well as
// disabled, and nothing can be saved.
constexpr TTablica BezDokumenta{false, false, false, false, false, false, false, false, false};
// The state of a document with changes, whether it came from New or from an opened file that was
// then edited. Tests use it for both, since Save and Save As are available in either case.
constexpr TTablica NakonNew{true, true, true, true, true, true, true, true, true};
// Differs from NakonNew in two flags, saveItem and saveButton. Save As stays available because an
// unchanged document can still be written under another name, as saveAsWritesUnderTheNewName
// shows.
constexpr TTablica NakonSpremanja{true, true, true, false, false, true, true, true, true};

// Reads the live controls in the order of the members of TTablica. It holds no state, so it has to
// be called after the command whose effect is being checked.
TTablica Tablica()
{
    // isHidden() tells whether the control itself was hidden, whatever its window does;
    // isVisible() would also turn false when the main window is closed or not yet shown, and would
    // mix the two questions. isEnabled() does count the parents, so a disabled parent shows up
    // here as a disabled control.
    const TMainForm *f = MainForm;
    return {!f->GBParametri->isHidden(),          f->GBParametri->isEnabled(),
            f->EditMenu->menuAction()->isEnabled(), f->FileSaveItem->isEnabled(),
            f->SBtnSave->isEnabled(),              f->FileSaveAsItem->isEnabled(),
            !f->BBStartMorvik->isHidden(),         f->BBStartMorvik->isEnabled(),
            f->SBStartMorvik->isEnabled()};
}

// A parameter file that runs: steady state, population 20.
TParametri Ispravni()
{
    // The base for nearly every document in these tests: a case copies it and changes the one or
    // two values it is about. The values must therefore stay runnable together. With a population
    // of 20 the steady state limit for M is 20 - 2 = 18, so M = 5 passes, and Dim 2 lies within 1
    // to 40.
    TParametri p;
    // The list in the panel runs the other way round from the stored value: Kako 1 is its first
    // item and Kako 0 its second, which is why openShowsTheFile stores 0 and expects index 1.
    p.Kako = 1;
    p.Reprezent = 1;
    p.RbrFje = 2;
    p.VPop = 20;
    p.M = 5;
    p.BrMut = 3;
    p.BrVrsta = 4;
    p.Dim = 2;
    // Bounds are filled from index 1, one pair for each of the Dim = 2 variables: -5 to 5 for the
    // first and 0 to 10 for the second.
    p.DG[1] = -5;
    p.GG[1] = 5;
    p.DG[2] = 0;
    p.GG[2] = 10;
    p.BrB = 12;
    p.MaxGen = 100;
    p.Nisp = 10;
    // The template is held as Windows-1250 bytes, not as Unicode. Byte 8A is Š there, so the panel
    // has to show this value as "aŠ" while the document keeps the two bytes.
    p.IspForm = "a\x8a";
    return p;
}

// Answers the next modal window with the given action once it is shown.
void KadSeOtvori(std::function<void(QWidget *)> radnja)
{
    // Must be called before the command that opens the window, because that command does not
    // return until the window closes. The zero timer waits in the queue and fires inside the modal
    // window's own event loop. The action has to close the window, or the test hangs there. If no
    // modal window is up when the timer fires, the action is dropped silently, so the caller's
    // later checks must be able to notice that.
    QTimer::singleShot(0, [radnja] {
        if (QWidget *w = QApplication::activeModalWidget())
            radnja(w);
    });
}

// The texts of a window that do not fit their controls: captions, buttons,
// radio buttons, group titles, lists, and numeric fields for the longest
// number they take. Empty when everything fits.
QStringList NeStaju(QWidget *prozor)
{
    // Walks all descendants, not just direct children, so controls inside groups and the central
    // widget are measured too. It returns one line of text for each problem found, and a control
    // can give two: one for text that is too wide and one for reaching out of its parent.
    QStringList losi;
    for (QWidget *w : prozor->findChildren<QWidget *>()) {
        // Dialogs can be children of the main window and yet be windows of their own; comparing
        // window() leaves them to their own call. isVisibleTo() asks about the control as seen
        // from this window, so a control hidden for the moment, such as the formula field for an
        // ordinary function, is not measured.
        if (!w->isVisibleTo(prozor) || w->window() != prozor)
            continue;
        QString tekst;
        bool staje = true;
        const QFontMetrics fm = w->fontMetrics();
        if (auto *l = qobject_cast<QLabel *>(w)) {
            tekst = l->text();
            // A caption without text, or one that shows a picture, has nothing to measure. The
            // continue also skips the check below that the control lies inside its parent.
            if (tekst.isEmpty() || !l->pixmap().isNull())
                continue;
            // A wrapped caption may use more lines, so its question is whether the height needed
            // at the present width is there. A caption on one line is measured by its width.
            staje = l->wordWrap() ? l->heightForWidth(l->width()) <= l->height()
                                  : l->sizeHint().width() <= l->width();
        } else if (auto *r = qobject_cast<QRadioButton *>(w)) {
            tekst = r->text();
            staje = r->sizeHint().width() <= r->width();
        } else if (auto *b = qobject_cast<QPushButton *>(w)) {
            tekst = b->text();
            // The ampersand marks the access key and is not drawn, so it is taken out before the
            // text is measured; otherwise a button would seem to need more room than it does.
            QString bez = tekst;
            bez.remove(u'&');
            // A button with an icon needs room for the icon and a gap of 4 pixels, and 8 pixels
            // more are kept for the edges. A text 60 pixels wide with a 16 pixel icon thus needs
            // 60 + 20 + 8 = 88 pixels; without the icon 68 are enough.
            const int ikona = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
            staje = fm.horizontalAdvance(bez) + ikona + 8 <= b->width();
        } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
            tekst = g->title();
            // The title is measured in bold, whatever the group's own font says, and with 16
            // pixels to spare, so that it fits in the wider of the two faces.
            QFont f = g->font();
            f.setBold(true);
            staje = QFontMetrics(f).horizontalAdvance(tekst) + 16 <= g->width();
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            // Every item is measured, not just the chosen one, since the user may pick any of
            // them; 30 pixels are allowed beside the text. The loop does not stop at the first
            // item that is too wide, so the one reported is the last.
            for (int i = 0; i < c->count(); ++i)
                if (fm.horizontalAdvance(c->itemText(i)) + 30 > c->width()) {
                    tekst = c->itemText(i);
                    staje = false;
                }
        } else if (auto *s = qobject_cast<TSpinEdit *>(w)) {
            // A numeric field has no caption of its own, so its object name stands in the report.
            // Its size hint, rather than the number it holds now, is what must fit.
            tekst = s->objectName();
            staje = s->sizeHint().width() <= s->width();
        }
        if (!staje)
            losi << QStringLiteral("%1 %2 \"%3\" %4")
                        .arg(QLatin1String(w->metaObject()->className()), w->objectName(), tekst)
                        .arg(w->width());
        // A control placed in the window or a group stays inside it.
        QWidget *okvir = w->parentWidget();
        // Containment is checked where the parent is the window, a group box or the main window's
        // central widget. Parts that a control makes for itself, such as the edit line inside a
        // list, have other parents and are left out. geometry() is given in the parent's
        // coordinates and rect() starts at 0,0 there, so the two can be compared directly.
        const auto *glavni = qobject_cast<QMainWindow *>(prozor);
        if (okvir && (okvir == prozor || qobject_cast<QGroupBox *>(okvir) || (glavni && okvir == glavni->centralWidget()))
            && !okvir->rect().contains(w->geometry()))
            losi << QStringLiteral("%1 %2 \"%3\" reaches out of its %4")
                        .arg(QLatin1String(w->metaObject()->className()), w->objectName(), tekst,
                             QLatin1String(okvir->metaObject()->className()));
    }
    return losi;
}

// Types over what the field shows, as a person selecting it all would.
void Tipkaj(TSpinEdit *polje, const QString &tekst)
{
    // The keys arrive one by one, so the panel's rules run for each value on the way: typing 200
    // passes through 2 and 20 first. Tests that count on this say so. The first key replaces the
    // selected text; an empty text sends no key and leaves the field as it was.
    polje->setFocus();
    polje->selectAll();
    QTest::keyClicks(polje, tekst);
}

}  // namespace

// Every case, and every data row of a case, runs between init() and cleanup() with a new window
// and a new dialog seam, so no document or answer is carried over. The temporary folder belongs to
// the test object and lives for the whole run, so files left by one case are still there for the
// next; cases that depend on a file being absent remove it first.
class TGlavniTest : public QObject {
    Q_OBJECT

    QTemporaryDir mapa_;
    // Stands in for the message boxes and file dialogs. Tests queue answers in odgovori and paths
    // in izbori before the command that will ask, and read afterwards what was asked from poruke,
    // otvaranja and spremanja. With no path queued a file dialog counts as cancelled.
    TLazniUpiti *upiti_ = nullptr;

    // Gives the path and creates nothing. The path is absolute, which is why captions, messages
    // and CurrentFile() can be compared with it as whole strings.
    QString Put(const QString &ime) const { return mapa_.filePath(ime); }

    // A file on disk, then Open through the seam.
    QString Otvori(const QString &ime, const TParametri &p)
    {
        // Returns an empty path, without touching the window, when the file cannot be written. A
        // path that comes back means the open command was given, not that the document was taken.
        // If the current document is modified, the caller must queue the answer to the save
        // question first. The call itself counts as one entry in otvaranja.
        const QString put = Put(ime);
        if (!SaveParamFile(put, p))
            return {};
        upiti_->izbori.enqueue(put);
        MainForm->FileOpen();
        return put;
    }

private slots:
    // The options dialog keeps the language with the user's settings: the
    // tests keep theirs apart.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        // The seam is made before the window, so it is in place for anything the window might ask
        // while it is built.
        upiti_ = new TLazniUpiti;
        MainForm = new TMainForm;
        MainForm->show();
        MainForm->activateWindow();
        // Many cases send keys and check the focus, and focus changes take effect in an active
        // window. Without this wait they would depend on how fast the desktop activates it.
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
    }

    void cleanup()
    {
        // The reverse of init(): the window goes first, while the seam it asks through still
        // exists. The pointers are cleared so that a use between two cases fails at once and does
        // not read freed memory.
        delete MainForm;
        MainForm = nullptr;
        delete upiti_;
        upiti_ = nullptr;
    }

    void startUpState()
    {
        // Checks the window as built, before any command has run, so it also fixes the starting
        // values the other cases build on: no file name, nothing modified, and a counter of 1 from
        // which the first New takes the name Untitled1.ul.
        TMainForm *f = MainForm;
        QCOMPARE(Tablica(), BezDokumenta);
        QCOMPARE(f->windowTitle(), QStringLiteral("Morvik V0.8"));
        QVERIFY(Dok().CurrentFile().isEmpty());
        QVERIFY(!Dok().Modified());
        QVERIFY(!Dok().HasFileName());
        QCOMPARE(Dok().UntitledCounter(), quint16(1));
        // isEnabledTo() leaves the panel's own state out of the answer. The panel is disabled
        // without a document, so plain isEnabled() would be false whatever the button's own
        // setting was and would prove nothing.
        QVERIFY(!f->BtnTocke->isEnabledTo(f->GBParametri));
        QVERIFY(!f->EditUnostocakaItem->isEnabled());
        for (QAction *a : {f->FileNewItem, f->FileOpenItem, f->FilePrintItem,
                           f->FilePrintSetupItem, f->FileExitItem, f->PropOptionsItem,
                           f->HelpContentsItem, f->HelpSearchItem, f->HelpHowToUseItem,
                           f->HelpAboutItem})
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
        for (QToolButton *b : {f->SBtnNew, f->SBtnOpen, f->SBOptions, f->SBtnHelp, f->SBtnAbout,
                               f->SBtnExit})
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
#ifdef MORVIK_S_EKSPERIMENTOM
        // The experiment window is for a document.
        QVERIFY(!f->FileEksperimentItem->isEnabled());
        QVERIFY(!f->SBEksperiment->isEnabled());
#else
        // In a build without the experiment runner both pointers are null, so code outside the
        // same condition must not use them.
        QVERIFY(!f->FileEksperimentItem && !f->SBEksperiment);
#endif
        QVERIFY(upiti_->poruke.isEmpty());

        // Fixed size, no maximize box, no size grip.
        QCOMPARE(f->size(), QSize(520, 515));
        // Equal minimum and maximum sizes are what keeps the window from being resized; the window
        // flags checked next only take the maximize button away.
        QCOMPARE(f->minimumSize(), f->maximumSize());
        QVERIFY(!(f->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(f->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!f->StatusLine->isSizeGripEnabled());
    }

    void toolBarAndMenuTexts()
    {
        TMainForm *f = MainForm;
        // The left edges are pixels from the tool bar's start. Buttons are 25 wide but neighbours
        // in a group stand 24 apart, so they share a border: 8 + 25 = 33 overlaps the next one at
        // 32 by one pixel. Steps of 28 and 29, as from 56 to 84 and from 108 to 137, are the gaps
        // between groups.
        const struct {
            QToolButton *gumb;
            int lijevo;
            const char *hint;
        } gumbi[] = {
            {f->SBtnNew, 8, "New"},
            {f->SBtnOpen, 32, "Open"},
            {f->SBtnSave, 56, "Save"},
            {f->SBStartMorvik, 84, "Startanje Genetskog Algoritma - F9"},
            {f->SBOptions, 108, "Opcije programa"},
            {f->SBtnHelp, 137, "Help Contents"},
            {f->SBtnAbout, 161, "About"},
            {f->SBtnExit, 189, "Exit"},
#ifdef MORVIK_S_EKSPERIMENTOM
            {f->SBEksperiment, 218, "Eksperiment: ponovljeni runovi i njihova usporedba"},
#endif
        };
        for (const auto &g : gumbi) {
            QCOMPARE(g.gumb->toolTip(), QString::fromUtf8(g.hint));
            QCOMPARE(g.gumb->statusTip(), QString::fromUtf8(g.hint));
            QCOMPARE(g.gumb->geometry(), QRect(g.lijevo, 4, 25, 25));
        }
        // The shortcut compared is the action's first one, the one the menu shows; further keys
        // are the business of platformKeysBesideTheOwnOnes. An empty sequence means that the
        // command must have none. For Print the platform's first key is looked up when the test
        // runs, and value(0) gives an empty sequence where the platform defines no key.
        const struct {
            QAction *stavka;
            const char *tekst, *hint;
            QKeySequence precac;
        } stavke[] = {
            {f->FileNewItem, "&New", "Create a new file", QKeySequence(QStringLiteral("Ctrl+N"))},
            {f->FileOpenItem, "&Open...", "Open an existing file", QKeySequence(Qt::Key_F3)},
            {f->FileSaveItem, "&Save", "Save current file", QKeySequence(Qt::Key_F2)},
            {f->FileSaveAsItem, "Save &As...", "Save current file under a new name",
             QKeySequence(QStringLiteral("Ctrl+Shift+S"))},
#ifdef MORVIK_S_EKSPERIMENTOM
            {f->FileEksperimentItem, "E&ksperiment...", "Ponovljeni runovi dokumenta i njihova usporedba", {}},
#endif
            {f->FilePrintItem, "&Print", "Print current file", QKeySequence::keyBindings(QKeySequence::Print).value(0)},
            {f->FilePrintSetupItem, "P&rint Setup...", "Change printer setup", {}},
            {f->FileExitItem, "E&xit", "Exit this application", QKeySequence(QStringLiteral("Ctrl+Q"))},
            {f->EditUnosgranicaItem, "Unos &granica", "Unos granica", {}},
            {f->EditUnostocakaItem, "Unos &tocaka", "Unos tocaka", {}},
            {f->PropOptionsItem, "&Options", "Opcije programa", {}},
            {f->HelpContentsItem, "&Contents", "Display the help contents screen", {}},
            {f->HelpSearchItem, "&Search for Help On...", "Search help file for a topic", {}},
            {f->HelpHowToUseItem, "&How to Use Help", "Help on using the help system", {}},
            {f->HelpAboutItem, "&About...", "Show program information", {}},
        };
        for (const auto &s : stavke) {
            QCOMPARE(s.stavka->text(), QString::fromUtf8(s.tekst));
            QCOMPARE(s.stavka->statusTip(), QString::fromUtf8(s.hint));
            QCOMPARE(s.stavka->shortcut(), s.precac);
        }
        QCOMPARE(f->BBStartMorvik->text(), QStringLiteral("Morvik"));
        QCOMPARE(f->BBStartMorvik->statusTip(), QStringLiteral("Startanje genetskog algoritma - F9"));
        // The start button has its text on its face and its hint in the status line, so it must
        // show no tool tip, unlike the tool button for the same command.
        QVERIFY(f->BBStartMorvik->toolTip().isEmpty());
    }

    // Each command takes the platform's keys for it beside the workbench's
    // own, which the menu shows; F1 stays the context help's, and no key
    // belongs to two commands.
    void platformKeysBesideTheOwnOnes()
    {
        TMainForm *f = MainForm;
        // The order within vlastiti matters: the first key is the one the menu shows and must be
        // the first of the action's list. Print and Contents have no keys of their own here, so
        // for them just the platform's keys are checked.
        const struct {
            QAction *stavka;
            QList<QKeySequence> vlastiti;
            QKeySequence::StandardKey standardni;
        } stavke[] = {
            {f->FileNewItem, {QKeySequence(QStringLiteral("Ctrl+N"))}, QKeySequence::New},
            {f->FileOpenItem, {QKeySequence(Qt::Key_F3), QKeySequence(QStringLiteral("Ctrl+O"))}, QKeySequence::Open},
            {f->FileSaveItem, {QKeySequence(Qt::Key_F2), QKeySequence(QStringLiteral("Ctrl+S"))}, QKeySequence::Save},
            {f->FileSaveAsItem, {QKeySequence(QStringLiteral("Ctrl+Shift+S"))}, QKeySequence::SaveAs},
            {f->FilePrintItem, {}, QKeySequence::Print},
            {f->FileExitItem, {QKeySequence(QStringLiteral("Ctrl+Q"))}, QKeySequence::Quit},
            {f->HelpContentsItem, {}, QKeySequence::HelpContents},
        };
        for (const auto &s : stavke) {
            const QList<QKeySequence> k = s.stavka->shortcuts();
            if (!s.vlastiti.isEmpty())
                QCOMPARE(k.front(), s.vlastiti.front());
            for (const QKeySequence &v : s.vlastiti)
                QVERIFY2(k.contains(v), qPrintable(s.stavka->objectName() + QLatin1Char(' ') + v.toString()));
            // On platforms where F1 is the key for help contents it appears in this list, so it is
            // let through here; the check after the loop then makes sure that no command has taken
            // it.
            for (const QKeySequence &v : QKeySequence::keyBindings(s.standardni))
                QVERIFY2(v == QKeySequence(Qt::Key_F1) || k.contains(v),
                         qPrintable(s.stavka->objectName() + QLatin1Char(' ') + v.toString()));
            QVERIFY(!k.contains(QKeySequence(Qt::Key_F1)));
        }
        // Maps each key to the action that holds it. Qt treats a key shared by two actions as
        // ambiguous and triggers neither, so a clash would disable both commands; the failure
        // message names the two.
        QMap<QString, QString> cije;
        for (const QAction *a : f->findChildren<QAction *>())
            for (const QKeySequence &k : a->shortcuts()) {
                QVERIFY2(!cije.contains(k.toString()),
                         qPrintable(k.toString() + QStringLiteral(": ") + cije.value(k.toString()) +
                                    QStringLiteral(", ") + a->objectName()));
                cije.insert(k.toString(), a->objectName());
            }

        // The keys work, the old and the new.
        QTest::keySequence(f, QKeySequence(QStringLiteral("Ctrl+O")));
        QCOMPARE(upiti_->otvaranja.size(), 1);
        QTest::keyClick(f, Qt::Key_F3);
        QCOMPARE(upiti_->otvaranja.size(), 2);
        // Without a document nothing is modified, so the plain question is asked. The answer No
        // keeps the window open, which the last check needs.
        upiti_->odgovori.enqueue(TPoruka::No);
        QTest::keySequence(f, QKeySequence(QStringLiteral("Ctrl+Q")));
        QCOMPARE(upiti_->tekstovi(), QStringList{QStringLiteral("Are you sure ?")});
        QVERIFY(f->isVisible());
    }

    void hintsGoToTheStatusLine()
    {
        TMainForm *f = MainForm;
        f->FileNew();
        // The event is sent straight to the button, so the test needs no real mouse pointer and
        // does not depend on where the pointer happens to be.
        QEnterEvent ulaz(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(f->SBtnSave, &ulaz);
        QCOMPARE(f->StatusLine->currentMessage(), QStringLiteral("Save"));
        // Highlighting File, Open in the open menu.
        f->menuBar()->setActiveAction(f->FileMenu->menuAction());
        // The menu opens through the event loop, so its visibility is waited for before an item in
        // it is highlighted.
        QTRY_VERIFY(f->FileMenu->isVisible());
        f->FileMenu->setActiveAction(f->FileOpenItem);
        QCOMPARE(f->StatusLine->currentMessage(), QStringLiteral("Open an existing file"));
        f->FileMenu->hide();
        QEvent izlaz(QEvent::Leave);
        QApplication::sendEvent(f->SBtnSave, &izlaz);
        QCOMPARE(f->StatusLine->currentMessage(), QString());

        // The options dialog's hints land on the main window's status line.
        QEnterEvent ulazOpcija(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        // The dialog has not been opened in this case. The hint of its radio button still has to
        // reach the status line of the main window, since the dialog has none that this test knows
        // of.
        QApplication::sendEvent(MainForm->PropFm->RBIsta, &ulazOpcija);
        QCOMPARE(f->StatusLine->currentMessage(), QStringLiteral("Datoteka je ona izabrana"));
    }

    void experimentWindowOpensForADocument()
    {
#ifdef MORVIK_S_EKSPERIMENTOM
        TMainForm *f = MainForm;
        // The experiment window is disabled without a document, as startUpState checks, so one is
        // made first.
        f->FileNew();
        QVERIFY(f->FileEksperimentItem->isEnabled());
        QVERIFY(f->SBEksperiment->isEnabled());
        f->SBEksperiment->click();
        QVERIFY(f->EksperimentFm->isVisible());
        QVERIFY(f->EksperimentFm->STOsnova->text().contains(Dok().CurrentFile()));
        // Minimised, it comes back from the button and the menu, a
        // maximised one stays maximised.
        for (QAction *stavka : {static_cast<QAction *>(nullptr), f->FileEksperimentItem}) {
            // Runs twice: the null pointer stands for the tool button and the second entry for the
            // menu item. The cast gives both list entries the same type, without which the loop's
            // list could not be deduced.
            f->EksperimentFm->setWindowState(Qt::WindowMinimized);
            QVERIFY(f->EksperimentFm->isMinimized());
            stavka ? stavka->trigger() : f->SBEksperiment->click();
            QVERIFY(!f->EksperimentFm->isMinimized());
            QVERIFY(f->EksperimentFm->isVisible());
        }
        // A window minimised while maximised carries both flags. Bringing it back must remove just
        // the minimised one; setting the state to plain normal would pass the loop above and fail
        // here.
        f->EksperimentFm->setWindowState(Qt::WindowMaximized | Qt::WindowMinimized);
        f->SBEksperiment->click();
        QCOMPARE(f->EksperimentFm->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized), Qt::WindowMaximized);
        f->EksperimentFm->close();
        QVERIFY(!f->EksperimentFm->isVisible());
#else
        QSKIP("built without the experiment runner");
#endif
    }

    void newDocument()
    {
        // An unmodified document with bounds and points is replaced.
        TParametri p = Ispravni();
        p.DG[1] = 7;
        p.GG[1] = 9;
        p.BrToc = 3;
        p.Tocke[3] = {1, 2};
        Otvori(QStringLiteral("prethodni.ul"), p);
        // The open made by the helper was recorded too. Clearing the record lets the counts below
        // start from zero.
        upiti_->obrisi();
        MainForm->FileNew();
        QCOMPARE(Tablica(), NakonNew);
        QCOMPARE(Dok().CurrentFile(), QStringLiteral("Untitled1.ul"));
        QCOMPARE(MainForm->windowTitle(), QStringLiteral("Morvik V0.8 - Untitled1.ul"));
        QVERIFY(Dok().Modified());
        QVERIFY(!Dok().HasFileName());
        // The counter holds the number for the next new document: Untitled1 has used 1, so it now
        // reads 2. It moves on with each New, also when the save dialog for the old document was
        // cancelled, which is how Untitled2 and Untitled3 come about below.
        QCOMPARE(Dok().UntitledCounter(), quint16(2));
        QVERIFY(upiti_->poruke.isEmpty());
        // The bounds and points of the previous document stay.
        QCOMPARE(Dok().Parametri().DG[1], 7.0);
        QCOMPARE(Dok().Parametri().GG[1], 9.0);
        QCOMPARE(Dok().Parametri().Tocke[3].y, 2.0);
        // While bounds and points stay, the population starts again from 1 and the template from
        // empty. The previous document had 20 and a text, so the two kinds of value can be told
        // apart.
        QCOMPARE(MainForm->SEVelPop->Text(), QStringLiteral("1"));
        QVERIFY(MainForm->EFIspis->text().isEmpty());

        // New on a new document that was never saved: the save dialog at
        // once, proposing the bare name; cancelling drops the document.
        MainForm->FileNew();
        QVERIFY(upiti_->poruke.isEmpty());
        QCOMPARE(upiti_->spremanja.size(), 1);
        const TDatotecniDijalog &d = upiti_->spremanja[0];
        QCOMPARE(d.predlozenoIme, QStringLiteral("Untitled1.ul"));
        QCOMPARE(d.naslov, QStringLiteral("Sačuvaj Datoteku"));
        QCOMPARE(d.zadanaEkstenzija, QStringLiteral("ul"));
        QVERIFY(d.pitajZaPrepisivanje);
        // Qt takes the last pair of parentheses as the pattern and shows what stands before it, so
        // the first pair is part of the visible description. The chosen filter has to match one
        // entry of the list letter for letter.
        QCOMPARE(d.filter, QStringLiteral("All Files (*.*) (*);;Morvik Ulazna Datoteka (*.ul) (*.ul)"));
        QCOMPARE(d.odabraniFilter, QStringLiteral("Morvik Ulazna Datoteka (*.ul) (*.ul)"));
        QVERIFY(d.samoOpisi);
        QCOMPARE(Dok().CurrentFile(), QStringLiteral("Untitled2.ul"));
        QCOMPARE(Tablica(), NakonNew);

        // Confirming the dialog writes the old document; the new one is
        // still a new, unnamed document.
        upiti_->izbori.enqueue(Put(QStringLiteral("stari.ul")));
        MainForm->FileNew();
        QVERIFY(QFile::exists(Put(QStringLiteral("stari.ul"))));
        QCOMPARE(Dok().CurrentFile(), QStringLiteral("Untitled3.ul"));
        QVERIFY(!Dok().HasFileName());
        QVERIFY(Dok().Modified());
    }

    void openShowsTheFile()
    {
        // Values are chosen so that most fields differ from one another and from a fresh document.
        // A field filled from the wrong parameter would then show a wrong number and not pass by
        // chance.
        TParametri p = Ispravni();
        p.Kako = 0;
        p.BrToc = 2;
        const QString put = Otvori(QStringLiteral("o.ul"), p);
        QCOMPARE(upiti_->otvaranja.size(), 1);
        const TDatotecniDijalog &d = upiti_->otvaranja[0];
        QCOMPARE(d.naslov, QStringLiteral("Otvori Novu Datoteku"));
        QVERIFY(d.predlozenoIme.isEmpty());
        QVERIFY(d.moraPostojati);
        QCOMPARE(d.zadanaEkstenzija, QStringLiteral("ul"));
        QCOMPARE(d.filter, QStringLiteral("All Files (*.*) (*);;Morvik Ulazna Datoteka (*.ul) (*.ul)"));
        QCOMPARE(d.odabraniFilter, QStringLiteral("Morvik Ulazna Datoteka (*.ul) (*.ul)"));

        QCOMPARE(Tablica(), NakonSpremanja);
        QCOMPARE(Dok().CurrentFile(), put);
        QCOMPARE(MainForm->windowTitle(), QStringLiteral("Morvik V0.8 - ") + put);
        QVERIFY(!Dok().Modified());
        QVERIFY(Dok().HasFileName());
        TMainForm *f = MainForm;
        // Kako 0 is the second item of the list, so the index and the stored value differ here.
        // For Reprezent they are the same.
        QCOMPARE(f->CBKako->currentIndex(), 1);
        QCOMPARE(f->CBReprezent->currentIndex(), 1);
        QCOMPARE(f->SERBrFje->Text(), QStringLiteral("2"));
        QCOMPARE(f->SEVelPop->Text(), QStringLiteral("20"));
        QCOMPARE(f->SEM->Text(), QStringLiteral("5"));
        QCOMPARE(f->SEBrMut->Text(), QStringLiteral("3"));
        QCOMPARE(f->SEBrojVrsta->Text(), QStringLiteral("4"));
        QCOMPARE(f->SEMaxGen->Text(), QStringLiteral("100"));
        QCOMPARE(f->SENIspis->Text(), QStringLiteral("10"));
        QCOMPARE(f->SEBrB->Text(), QStringLiteral("12"));
        QCOMPARE(f->SEDim->Text(), QStringLiteral("2"));
        QCOMPARE(f->SEBrToc->Text(), QStringLiteral("2"));
        // The field shows Unicode, while the document holds Windows-1250. Showing the text must
        // not count as an edit, which is why the bytes are compared as well and the document was
        // found unmodified above.
        QCOMPARE(f->EFIspis->text(), QStringLiteral("aŠ"));
        QCOMPARE(Dok().Parametri().IspForm, QByteArray("a\x8a"));
        // Floating point: the bits field and its caption are disabled.
        QVERIFY(!f->SEBrB->isEnabled());
        QVERIFY(!f->STBrB->isEnabled());
        QVERIFY(f->BtnTocke->isEnabled());
        QVERIFY(f->EditUnostocakaItem->isEnabled());
        // The first change marks the document modified.
        Tipkaj(f->SEBrojVrsta, QStringLiteral("5"));
        QVERIFY(Dok().Modified());
        QCOMPARE(Tablica(), NakonNew);
    }

    void openRoundTripKeepsWindows1250Template()
    {
        // Through the panel's format field and back, every byte survives.
        TParametri p = Ispravni();
        // Bytes 81 and 98 have no character in Windows-1250. A plain conversion to Unicode and
        // back would turn them into question marks or drop them, so they are the ones that show
        // whether the panel's conversion loses anything.
        p.IspForm = QByteArray("x \x8a\x9a\xe8 \x81 \x98 %d");
        const QString put = Otvori(QStringLiteral("cp.ul"), p);
        QCOMPARE(Dok().Parametri().IspForm, p.IspForm);
        upiti_->izbori.enqueue(Put(QStringLiteral("cp2.ul")));
        MainForm->FileSaveAs();
        // Compares the two files byte for byte, so anything else the panel might have altered
        // while showing the document would fail here too.
        QCOMPARE(Procitaj(Put(QStringLiteral("cp2.ul"))), Procitaj(put));
    }

    void cancelledOpenChangesNothing()
    {
        MainForm->FileOpen();
        QCOMPARE(upiti_->otvaranja.size(), 1);
        QCOMPARE(Tablica(), BezDokumenta);
        QVERIFY(Dok().CurrentFile().isEmpty());
    }

    void saveQuestionBeforeOpen_data()
    {
        QTest::addColumn<bool>("da");
        QTest::newRow("Yes writes the changes") << true;
        QTest::newRow("No drops them") << false;
    }

    void saveQuestionBeforeOpen()
    {
        QFETCH(bool, da);
        const QString prvi = Otvori(QStringLiteral("prvi.ul"), Ispravni());
        // The file's bytes before the edit. The No row compares against them, so it catches any
        // write at all and not just the changed value.
        const QByteArray prije = Procitaj(prvi);
        Tipkaj(MainForm->SEMaxGen, QStringLiteral("777"));
        QVERIFY(Dok().Modified());

        // The question comes before the open dialog, and the answer must be waiting when the
        // command runs. No path is queued, so the command ends with nothing opened.
        upiti_->odgovori.enqueue(da ? TPoruka::Yes : TPoruka::No);
        MainForm->FileOpen();  // the open dialog is cancelled
        QCOMPARE(upiti_->poruke.size(), 1);
        QCOMPARE(upiti_->poruke[0].tekst, QStringLiteral("Da li da snimim prijašnju datoteku?"));
        QCOMPARE(upiti_->poruke[0].ikona, TPoruka::Question);
        QCOMPARE(upiti_->poruke[0].gumbi, TPoruka::Yes | TPoruka::No | TPoruka::Cancel);
        // Two, because the helper that opened the first file counts as well. It shows that after
        // either answer the command went on to the open dialog.
        QCOMPARE(upiti_->otvaranja.size(), 2);
        // Both rows share this line: after Yes the new value must be in the file, after No it must
        // not.
        QVERIFY(Procitaj(prvi).contains("# I 777 ") == da);
        if (!da)
            QCOMPARE(Procitaj(prvi), prije);
        // Even after Yes the document stays marked modified.
        QVERIFY(Dok().Modified());
        QCOMPARE(Dok().CurrentFile(), prvi);
        QCOMPARE(Tablica(), NakonNew);

        // The same question before New.
        upiti_->obrisi();
        upiti_->odgovori.enqueue(TPoruka::No);
        // The document is still marked modified, in the Yes row too, so New has to ask again.
        // After No it must go on without a save dialog, and the first new document of this window
        // is Untitled1.
        MainForm->FileNew();
        QCOMPARE(upiti_->tekstovi(), QStringList{QStringLiteral("Da li da snimim prijašnju datoteku?")});
        QVERIFY(upiti_->spremanja.isEmpty());
        QCOMPARE(Dok().CurrentFile(), QStringLiteral("Untitled1.ul"));
    }

    void refusedFileOnOpenKeepsTheDocument_data()
    {
        // The first row is a file that can be read but whose bounds block does not follow the
        // format; the second has no file at all. The two must end in different messages but leave
        // the same state.
        QTest::addColumn<QByteArray>("sadrzaj");  // empty: the file is missing
        QTest::addColumn<QString>("pocetak");
        QTest::newRow("broken bounds block")
            << QByteArray("# DIM 2\r\n# G 1 2\r\n# kraj\r\n") << QStringLiteral("Greska u ulaznoj datoteci (");
        QTest::newRow("cannot be opened") << QByteArray() << QStringLiteral("Datoteka se ne može otvoriti (");
    }

    void refusedFileOnOpenKeepsTheDocument()
    {
        QFETCH(QByteArray, sadrzaj);
        QFETCH(QString, pocetak);
        const QString prvi = Otvori(QStringLiteral("dobar.ul"), Ispravni());
        Tipkaj(MainForm->SEMaxGen, QStringLiteral("55"));
        upiti_->obrisi();

        const QString los = Put(QStringLiteral("los.ul"));
        // The folder is shared between the rows, so the broken file of the first row would still
        // be there for the second, where it must be missing.
        QFile::remove(los);
        if (!sadrzaj.isEmpty())
            Zapisi(los, sadrzaj);
        upiti_->odgovori.enqueue(TPoruka::No);  // don't save the changes
        upiti_->izbori.enqueue(los);
        MainForm->FileOpen();
        // The save question comes first and the error second. Both belong to one command, so a
        // refusal that asked again or reported twice would be noticed.
        QCOMPARE(upiti_->poruke.size(), 2);
        QCOMPARE(upiti_->poruke[1].tekst, pocetak + los + QStringLiteral(")!!!"));
        QCOMPARE(upiti_->poruke[1].naslov, QStringLiteral("Greska"));
        QCOMPARE(upiti_->poruke[1].ikona, TPoruka::Critical);

        QCOMPARE(Dok().CurrentFile(), prvi);
        QCOMPARE(MainForm->windowTitle(), QStringLiteral("Morvik V0.8 - ") + prvi);
        QVERIFY(Dok().Modified());
        // The value typed by the user and not yet saved is still there, so the refused file was
        // not read over the live document. 55 is in no file at this point; the first file still
        // has 100.
        QCOMPARE(Dok().Parametri().MaxGen, 55);
        QCOMPARE(Dok().Parametri().VPop, 20);
        QCOMPARE(MainForm->SEVelPop->Text(), QStringLiteral("20"));
        // A later Save writes to the previous file.
        MainForm->FileSave();
        QVERIFY(Procitaj(prvi).contains("# I 55 "));
    }

    void saveCommand()
    {
        // Not modified: nothing at all.
        const QString put = Otvori(QStringLiteral("s.ul"), Ispravni());
        // With the file deleted, any write would bring it back, so its absence afterwards proves
        // that Save did nothing.
        QFile::remove(put);
        MainForm->FileSave();
        QVERIFY(!QFile::exists(put));
        QVERIFY(upiti_->spremanja.isEmpty());

        // With a file name: written at once.
        Tipkaj(MainForm->SERBrFje, QStringLiteral("17"));
        MainForm->FileSave();
        QVERIFY(Procitaj(put).contains("# RBR_FJE 17 "));
        QVERIFY(!Dok().Modified());
        QCOMPARE(Tablica(), NakonSpremanja);
        QVERIFY(upiti_->spremanja.isEmpty());
    }

    void saveOfANewDocument()
    {
        // A new document has no path, so Save has to ask for one. The first Save is cancelled and
        // the second answered, in the same document, which shows that a cancelled dialog leaves it
        // ready for another try.
        MainForm->FileNew();
        // Cancelled: nothing changes, Save As stays available.
        MainForm->FileSave();
        QCOMPARE(upiti_->spremanja.size(), 1);
        QCOMPARE(upiti_->spremanja[0].predlozenoIme, QStringLiteral("Untitled1.ul"));
        QVERIFY(Dok().Modified());
        QCOMPARE(Dok().CurrentFile(), QStringLiteral("Untitled1.ul"));
        QCOMPARE(Tablica(), NakonNew);

        const QString put = Put(QStringLiteral("novi.ul"));
        upiti_->izbori.enqueue(put);
        MainForm->FileSave();
        QCOMPARE(Dok().CurrentFile(), put);
        QCOMPARE(MainForm->windowTitle(), QStringLiteral("Morvik V0.8 - ") + put);
        QVERIFY(Dok().HasFileName());
        QVERIFY(!Dok().Modified());
        QCOMPARE(Tablica(), NakonSpremanja);
        QVERIFY(Procitaj(put).startsWith("#   /************/\r\n"));
    }

    void saveAsWritesUnderTheNewName()
    {
        const QString put = Otvori(QStringLiteral("a.ul"), Ispravni());
        MainForm->FileSaveAs();  // cancelled
        QCOMPARE(Dok().CurrentFile(), put);
        // The proposed name is the bare file name, without its folder, although the document's own
        // name is the full path.
        QCOMPARE(upiti_->spremanja[0].predlozenoIme, QStringLiteral("a.ul"));

        const QString drugi = Put(QStringLiteral("b.ul"));
        upiti_->izbori.enqueue(drugi);
        MainForm->FileSaveAs();  // not modified, still written
        // Save As wrote the file although nothing was modified, unlike Save. Equal bytes show that
        // opening and writing again changes nothing in the layout.
        QCOMPARE(Procitaj(drugi), Procitaj(put));
        QCOMPARE(Dok().CurrentFile(), drugi);
        QCOMPARE(MainForm->windowTitle(), QStringLiteral("Morvik V0.8 - ") + drugi);
        QVERIFY(!Dok().Modified());
        QVERIFY(Dok().HasFileName());
        QCOMPARE(Tablica(), NakonSpremanja);
    }

    void failedWriteKeepsTheState_data()
    {
        QTest::addColumn<QString>("naredba");
        QTest::newRow("Save with a file name") << QStringLiteral("save");
        QTest::newRow("Save from the dialog") << QStringLiteral("save-dialog");
        QTest::newRow("Save As") << QStringLiteral("save-as");
        QTest::newRow("New saving the previous") << QStringLiteral("new");
        QTest::newRow("Open saving the previous") << QStringLiteral("open");
    }

    void failedWriteKeepsTheState()
    {
        // One body for five commands. Each is brought to a write that must fail, and the checks at
        // the end are the same for all: an error with the path and the reason, and a document,
        // caption and table that have not moved.
        QFETCH(QString, naredba);
        // The folder of the document's file is gone, or the chosen path is a folder.
        const QString nestala = Put(QStringLiteral("nestala"));
        QVERIFY(QDir().mkpath(nestala));
        QVERIFY(SaveParamFile(nestala + QStringLiteral("/d.ul"), Ispravni()));
        const QString mapa = Put(QStringLiteral("mapa.ul"));
        // A folder with the name of the file makes the write fail on any system and for any user.
        // File permissions would not do, since an administrator may write all the same.
        QVERIFY(QDir().mkpath(mapa));

        if (naredba == QStringLiteral("save-dialog")) {
            MainForm->FileNew();
        } else {
            upiti_->izbori.enqueue(nestala + QStringLiteral("/d.ul"));
            MainForm->FileOpen();
            Tipkaj(MainForm->SEBrojVrsta, QStringLiteral("9"));
            // The folder goes after the document was opened and changed, so the document is valid
            // and named but can no longer be written back. For the dialog row a new, unnamed
            // document is used instead, as a named one would be saved without a dialog.
            QVERIFY(QDir(nestala).removeRecursively());
        }
        const QString datoteka = Dok().CurrentFile();
        const QString naslov = MainForm->windowTitle();
        const bool imaIme = Dok().HasFileName();
        upiti_->obrisi();

        // The path the error has to name: the document's own file for Save, New and Open, the
        // chosen folder for the two commands that ask for a path.
        QString put = datoteka;
        if (naredba == QStringLiteral("save")) {
            MainForm->FileSave();
        } else if (naredba == QStringLiteral("save-dialog")) {
            put = mapa;
            upiti_->izbori.enqueue(mapa);
            MainForm->FileSave();
        } else if (naredba == QStringLiteral("save-as")) {
            put = mapa;
            upiti_->izbori.enqueue(mapa);
            MainForm->FileSaveAs();
        } else if (naredba == QStringLiteral("new")) {
            upiti_->odgovori.enqueue(TPoruka::Yes);
            MainForm->FileNew();
        } else {
            upiti_->odgovori.enqueue(TPoruka::Yes);
            // The path is queued to tempt the command: if it went on after the failed write, the
            // open dialog would be recorded and the check below would fail.
            upiti_->izbori.enqueue(Put(QStringLiteral("nikad.ul")));
            MainForm->FileOpen();
            QVERIFY(upiti_->otvaranja.isEmpty());  // the command ended at the failed write
        }

        // For New and Open the save question was recorded before the error, so the error is the
        // last entry and not the first.
        const TZapisPoruke &greska = upiti_->poruke.last();
        QCOMPARE(greska.ikona, TPoruka::Critical);
        QVERIFY2(greska.tekst.startsWith(QStringLiteral("Datoteka se ne može snimiti (") + put
                                         + QStringLiteral(")!!!\n")),
                 qPrintable(greska.tekst));
        // The 5 stands for the characters that follow the path, a closing parenthesis, three
        // exclamation marks and a line break. Anything beyond them is the reason given by the
        // system, whose wording differs between systems and is therefore not compared.
        QVERIFY2(greska.tekst.size() > QStringLiteral("Datoteka se ne može snimiti (").size()
                                           + put.size() + 5,
                 "the system's reason is missing");
        QCOMPARE(Dok().CurrentFile(), datoteka);
        QCOMPARE(MainForm->windowTitle(), naslov);
        QCOMPARE(Dok().HasFileName(), imaIme);
        QVERIFY(Dok().Modified());
        QCOMPARE(Tablica(), NakonNew);
        QVERIFY(QFileInfo(mapa).isDir());
    }

    void startNeedsASavedDocument()
    {
        // The new document has no file, and a run reads its parameters from a file. The start must
        // stop at the warning and not open the save dialog by itself.
        MainForm->FileNew();
        MainForm->BBStartMorvikClick();
        QCOMPARE(upiti_->poruke.size(), 1);
        QCOMPARE(upiti_->poruke[0].tekst,
                 QStringLiteral("Datoteku treba snimiti prije pokretanja Genetskog Algoritma!!"));
        QCOMPARE(upiti_->poruke[0].naslov, QStringLiteral("Obavijest"));
        QCOMPARE(upiti_->poruke[0].ikona, TPoruka::Warning);
        QVERIFY(!MainForm->VrstaFm->isVisible());
    }

    void startOpensTheRunWindow()
    {
        const QString put = Otvori(QStringLiteral("run.ul"), Ispravni());
        MainForm->BBStartMorvikClick();
        QVERIFY(upiti_->poruke.isEmpty());
        QVERIFY(MainForm->VrstaFm->isVisible());
        QCOMPARE(MainForm->VrstaFm->windowTitle(), QStringLiteral("Morvik - ") + put);
        // The engine holds what the file holds.
        QCOMPARE(VratiVPop(), 20);
        QCOMPARE(VratiRbrFje(), 2);
    }

    void runWindowRunsTheFileItsCaptionNames()
    {
        TVrstaFm *v = MainForm->VrstaFm;
        // Chooses the output file, starts and waits for the outcome. The output has to be chosen
        // first, since the start button is disabled without it. The wait is right for a second run
        // just as long as a start drops the outcome of the one before.
        const auto runIDoKraja = [&](const QString &izlaz) {
            upiti_->izbori.enqueue(Put(izlaz));
            v->SBDatClick();
            v->BBStartClick();
            QTRY_VERIFY(v->ZadnjiIshod().has_value());
        };
        const QString a = Otvori(QStringLiteral("a.ul"), Ispravni());
        MainForm->BBStartMorvikClick();
        QCOMPARE(v->windowTitle(), QStringLiteral("Morvik - ") + a);
        upiti_->izbori.enqueue(Put(QStringLiteral("a.out")));
        v->SBDatClick();

        // Another file opened in the main window: the run window follows it,
        // and its start loads that file, not the one loaded before.
        TParametri p = Ispravni();
        p.VPop = 30;
        p.RbrFje = 3;
        const QString b = Otvori(QStringLiteral("b.ul"), p);
        QCOMPARE(v->windowTitle(), QStringLiteral("Morvik - ") + b);
        // The output chosen for the first file is dropped with it. Kept, it would let a run of the
        // second file write over the first one's results.
        QVERIFY(v->EDat->text().isEmpty());
        QVERIFY(!v->BBStart->isEnabled());
        runIDoKraja(QStringLiteral("b.out"));
        QCOMPARE(v->ZadnjiIshod()->KrajRuna, morvik::Kraj::Zavrsen);
        QCOMPARE(VratiVPop(), 30);
        QCOMPARE(VratiRbrFje(), 3);

        // Every start reads the file again: a change made on disk is run.
        p.VPop = 40;
        QVERIFY(SaveParamFile(b, p));
        runIDoKraja(QStringLiteral("b.out"));
        QCOMPARE(VratiVPop(), 40);

        // The document saved under another name with other values than the
        // file that runs: the caption keeps naming what ran, also once the
        // run has stopped, until Close dismisses the run.
        p.MaxGen = 2000000000;
        QVERIFY(SaveParamFile(b, p));
        upiti_->izbori.enqueue(Put(QStringLiteral("b.out")));
        v->SBDatClick();
        v->BBStartClick();
        QVERIFY(v->RunInProgress());
        const QString c = Put(QStringLiteral("c.ul"));
        // Save As in the middle of a run renames the document but not the run. From here the two
        // names differ on purpose, b for the run and c for the document, until Close lets the
        // window follow the document again.
        upiti_->izbori.enqueue(c);
        MainForm->FileSaveAs();
        QCOMPARE(Dok().CurrentFile(), c);
        QCOMPARE(v->windowTitle(), QStringLiteral("Morvik - ") + b);
        v->BBStopClick();
        QTRY_VERIFY(v->ZadnjiIshod().has_value());
        QCOMPARE(v->windowTitle(), QStringLiteral("Morvik - ") + b);
        QVERIFY(!v->RunInProgress());
        v->BBCloseClick();
        QCOMPARE(v->windowTitle(), QStringLiteral("Morvik - ") + c);

        // A new document, never saved, cannot be run from the run window.
        MainForm->FileNew();
        QCOMPARE(v->windowTitle(), QStringLiteral("Morvik - ") + Dok().CurrentFile());
        upiti_->obrisi();
        upiti_->izbori.enqueue(Put(QStringLiteral("n.out")));
        v->SBDatClick();
        v->BBStartClick();
        QCOMPARE(upiti_->tekstovi(),
                 QStringList{QStringLiteral("Datoteku treba snimiti prije pokretanja Genetskog Algoritma!!")});
        QVERIFY(!v->RunInProgress());
        QVERIFY(!v->ZadnjiIshod().has_value());
    }

    // Following the document throws away no run the user has not
    // dismissed: the run belongs to the file it ran from.
    void aStoppedRunOutlivesSaveAsAndOpen()
    {
        TVrstaFm *v = MainForm->VrstaFm;
        TParametri p = Ispravni();
        // As many as the panel holds, so that the document saves the same.
        p.MaxGen = MainForm->SEMaxGen->MaxValue();
        const QString a = Otvori(QStringLiteral("a.ul"), p);
        MainForm->BBStartMorvikClick();
        upiti_->izbori.enqueue(Put(QStringLiteral("a.out")));
        v->SBDatClick();
        v->BBStartClick();
        // Waits for at least one generation, so that a best individual exists and the stop happens
        // in the middle of the run and not before it.
        QTRY_VERIFY(VratiRbrGen() > 0);
        v->BBStopClick();
        QTRY_VERIFY(v->ZadnjiIshod().has_value());
        QCOMPARE(v->ZadnjiIshod()->KrajRuna, morvik::Kraj::Zaustavljen);
        // Kept for comparison: the report must be the same text after Save As and after another
        // file is opened, since neither has anything to do with the run.
        const QString najbolji = v->TekstIzvjestaja();
        QVERIFY(najbolji.startsWith(QString::fromUtf8("Najbolja nađena jedinka")));
        QCOMPARE(v->MIzlaz->toPlainText(), najbolji);

        // Save As of the run's file: the same parameters under a new name,
        // and the run comes along, its best and its going on with it.
        const QString a2 = Put(QStringLiteral("a2.ul"));
        upiti_->izbori.enqueue(a2);
        MainForm->FileSaveAs();
        QCOMPARE(v->windowTitle(), QStringLiteral("Morvik - ") + a2);
        QCOMPARE(v->TekstIzvjestaja(), najbolji);
        QCOMPARE(v->EDat->text(), Put(QStringLiteral("a.out")));
        QVERIFY(v->BBNastavi->isEnabled());
        QVERIFY(v->BBSpremiNajbolju->isEnabled());

        // Another document opened: the stopped run stays, with its file.
        TParametri q = Ispravni();
        q.VPop = 30;
        const QString b = Otvori(QStringLiteral("b.ul"), q);
        QCOMPARE(Dok().CurrentFile(), b);
        QCOMPARE(v->windowTitle(), QStringLiteral("Morvik - ") + a2);
        QCOMPARE(v->TekstIzvjestaja(), najbolji);
        QVERIFY(v->BBNastavi->isEnabled());

        // It goes on from where it stopped, as the run of its own file.
        const int stao = v->ZadnjiIshod()->Generacija;
        v->BBNastaviClick();
        QVERIFY(v->RunInProgress());
        QTRY_VERIFY(VratiRbrGen() > stao);
        QCOMPARE(VratiVPop(), p.VPop);
        v->BBStopClick();
        QTRY_VERIFY(v->ZadnjiIshod().has_value());
        QCOMPARE(v->ZadnjiIshod()->KrajRuna, morvik::Kraj::Zaustavljen);

        // Close dismisses it; the window then follows the document.
        v->BBCloseClick();
        QCOMPARE(v->windowTitle(), QStringLiteral("Morvik - ") + b);
        MainForm->BBStartMorvikClick();
        QVERIFY(v->isVisible());
        QVERIFY(v->TekstIzvjestaja().isEmpty());
        QVERIFY(!v->BBNastavi->isEnabled());
        QVERIFY(!v->ZadnjiIshod().has_value());
        Q_UNUSED(a);
    }

    void startReadsTheFileFromDisk()
    {
        // A population of 500 is shown as 300; the file keeps 500, which
        // the start refuses as a run.
        TParametri p = Ispravni();
        p.VPop = 500;
        const QString put = Otvori(QStringLiteral("p500.ul"), p);
        QCOMPARE(MainForm->SEVelPop->Text(), QStringLiteral("300"));
        QVERIFY(!Dok().Modified());
        QVERIFY(Procitaj(put).contains("# VELPOP 500 "));
        MainForm->BBStartMorvikClick();
        QCOMPARE(upiti_->tekstovi(),
                 QStringList{QStringLiteral("Veličina populacije mora biti od 1 do 300!")});
        QVERIFY(!MainForm->VrstaFm->isVisible());
    }

    void startRefusesParametersThatCannotRun_data()
    {
        // Each value is just outside its limit: 33 bits where 32 are allowed, or M 19 where a
        // population of 20 allows 20 - 2 = 18. A row may hold several lines, separated by CR LF,
        // when one change alone does not lead to the message wanted.
        QTest::addColumn<QByteArray>("zamjena");  // key line replacing the one with the same key
        QTest::addColumn<QString>("poruka");
        QTest::newRow("population") << QByteArray("# VELPOP 0") << QStringLiteral("Veličina populacije mora biti od 1 do 300!");
        QTest::newRow("dimension") << QByteArray("# DIM 0") << QStringLiteral("Dimenzija problema mora biti od 1 do 40!");
        QTest::newRow("bits") << QByteArray("# NB 33") << QStringLiteral("Broj bitova za binarni prikaz mora biti od 1 do 32!");
        QTest::newRow("eliminated") << QByteArray("# M 19")
                                    << QStringLiteral("Broj jedinki za eliminaciju smije biti najviše veličina populacije manje 2 (Steady State)!");
        QTest::newRow("tournament") << QByteArray("# VELPOP 2\r\n# A 0")
                                    << QStringLiteral("Turnirska selekcija traži populaciju od barem 3 jedinke!");
        QTest::newRow("mutation") << QByteArray("# VELPOP 1\r\n# M 0")
                                  << QStringLiteral("Mutacija traži populaciju od barem 2 jedinke!");
    }

    void startRefusesParametersThatCannotRun()
    {
        QFETCH(QByteArray, zamjena);
        QFETCH(QString, poruka);
        TParametri p = Ispravni();
        // The number of bits matters for the binary representation, which 0 stands for, so the row
        // with 33 bits needs it.
        p.Reprezent = 0;
        const QString put = Otvori(QStringLiteral("granice.ul"), p);
        // Hand-edit the saved file, as a user might outside the program.
        QByteArray sadrzaj = Procitaj(put);
        // Splitting at the line feed leaves a carriage return on all but the last piece, and
        // trimmed() takes it off.
        for (const QByteArray &red : zamjena.split('\n')) {
            const QByteArray r = red.trimmed();
            // Looks for the line by its first three characters, such as "# V" for VELPOP, and
            // takes the first match. The line break in front makes sure that the match is at the
            // start of a line, and also means that the first line of the file cannot be found.
            const qsizetype i = sadrzaj.indexOf("\r\n" + r.left(3));
            QVERIFY(i >= 0);
            const qsizetype kraj = sadrzaj.indexOf("\r\n", i + 2);
            // i stands on the line break before the line, so the line begins at i + 2. If i is 100
            // and the next break is at 125, the 23 bytes from 102 are replaced and both breaks
            // stay.
            sadrzaj.replace(i + 2, kraj - i - 2, r);
        }
        Zapisi(put, sadrzaj);
        upiti_->obrisi();
        MainForm->BBStartMorvikClick();
        QCOMPARE(upiti_->tekstovi(), QStringList{poruka});
        QCOMPARE(upiti_->poruke[0].naslov, QStringLiteral("Greska"));
        QVERIFY(!MainForm->VrstaFm->isVisible());
    }

    void startOnAFileThatWentBad()
    {
        // The document is opened while its file is good, so the window holds valid parameters
        // throughout. Just the file changes, and the two failures are told apart: a broken file
        // gives no message, a missing one does.
        const QString put = Otvori(QStringLiteral("bad.ul"), Ispravni());
        // Broken by hand after it was saved: nothing visible happens.
        Zapisi(put, "# DIM 2\r\n# G 1 2\r\n");
        MainForm->BBStartMorvikClick();
        QVERIFY(upiti_->poruke.isEmpty());
        QVERIFY(!MainForm->VrstaFm->isVisible());

        // Gone altogether: said so, and the program goes on.
        QFile::remove(put);
        MainForm->BBStartMorvikClick();
        QCOMPARE(upiti_->tekstovi(), QStringList{QStringLiteral("Datoteka se ne može otvoriti (") + put + QStringLiteral(")!!!")});
        QCOMPARE(upiti_->poruke[0].naslov, QStringLiteral("Greska"));
        QVERIFY(!MainForm->VrstaFm->isVisible());
        QVERIFY(MainForm->isVisible());
    }

    void f9AndEnterStart()
    {
        // No document: F9 does nothing.
        QTest::keyClick(MainForm, Qt::Key_F9);
        QVERIFY(upiti_->poruke.isEmpty());

        MainForm->FileNew();
        // F9 is the start key by itself. With Shift, Ctrl or Alt held it must do nothing, although
        // a new document is now open and the plain key would answer with a warning.
        for (auto mod : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
            QTest::keyClick(MainForm, Qt::Key_F9, mod);
            QVERIFY(upiti_->poruke.isEmpty());
        }
        QTest::keyClick(MainForm, Qt::Key_F9);
        QCOMPARE(upiti_->tekstovi(), QStringList{QStringLiteral("Datoteku treba snimiti prije pokretanja Genetskog Algoritma!!")});

        // Enter in a field of the panel presses the start button.
        upiti_->obrisi();
        // A number field could keep the Enter key to itself. The warning shows that the key was
        // passed on and pressed the start button.
        MainForm->SEMaxGen->setFocus();
        QTest::keyClick(MainForm->SEMaxGen, Qt::Key_Return);
        QCOMPARE(upiti_->tekstovi(), QStringList{QStringLiteral("Datoteku treba snimiti prije pokretanja Genetskog Algoritma!!")});
        upiti_->obrisi();
        MainForm->CBKako->setFocus();
        // The Enter key of the number pad is a different key to Qt, with a modifier of its own. It
        // is tried from a list, which handles keys differently from a number field.
        QTest::keyClick(MainForm->CBKako, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(upiti_->poruke.size(), 1);
    }

    // The window's close request goes through the close question: an
    // unmodified document asks "Are you sure ?", a modified one whether to
    // save it (every answer of both is in the commands' tests).
    void closeQuestion_data()
    {
        // The three columns are the state before, the answer given, and whether the window must
        // end up closed. "Yes" closes an unmodified document's window, but for a modified one it
        // leads to saving first.
        QTest::addColumn<bool>("izmijenjen");
        QTest::addColumn<TPoruka::StandardButton>("odgovor");
        QTest::addColumn<bool>("zatvoren");
        QTest::newRow("unmodified Yes") << false << TPoruka::Yes << true;
        QTest::newRow("unmodified No") << false << TPoruka::No << false;
        QTest::newRow("unmodified Cancel") << false << TPoruka::Cancel << false;
        QTest::newRow("modified No") << true << TPoruka::No << true;
        QTest::newRow("modified Cancel") << true << TPoruka::Cancel << false;
        // A new document's save dialog, cancelled.
        QTest::newRow("modified Yes, no name") << true << TPoruka::Yes << false;
    }

    void closeQuestion()
    {
        QFETCH(bool, izmijenjen);
        QFETCH(TPoruka::StandardButton, odgovor);
        QFETCH(bool, zatvoren);
        // A new document is modified from the start and is called Untitled1.ul, the name the
        // question has to mention.
        if (izmijenjen)
            MainForm->FileNew();
        // Zatvoren is the signal that the window has really closed. Counting it beside isVisible()
        // catches a window that hides without reporting, or reports although it stays.
        QSignalSpy kraj(MainForm, &TMainForm::Zatvoren);
        upiti_->odgovori.enqueue(odgovor);
        MainForm->close();  // the window's close box
        QCOMPARE(upiti_->poruke.size(), 1);
        QCOMPARE(upiti_->poruke[0].tekst,
                 izmijenjen ? QStringLiteral("Da li da snimim izmjene u datoteci Untitled1.ul?")
                            : QStringLiteral("Are you sure ?"));
        QCOMPARE(upiti_->poruke[0].gumbi, TPoruka::Yes | TPoruka::No | TPoruka::Cancel);
        QCOMPARE(kraj.size(), zatvoren ? 1 : 0);
        QCOMPARE(MainForm->isVisible(), !zatvoren);
        // Closing does not touch the mark: a document whose changes were dropped is still
        // modified, and a cancelled save leaves it so too.
        QCOMPARE(Dok().Modified(), izmijenjen);

        // Exit asks the same.
        if (!zatvoren) {
            upiti_->obrisi();
            // The answer that closes differs: No for a modified document, so that no save dialog
            // comes in between, and Yes for an unmodified one. The signal count of 1 is for both
            // attempts together, since the first did not close.
            upiti_->odgovori.enqueue(izmijenjen ? TPoruka::No : TPoruka::Yes);
            MainForm->FileExit();
            QCOMPARE(upiti_->poruke.size(), 1);
            QCOMPARE(kraj.size(), 1);
            QVERIFY(!MainForm->isVisible());
        }
    }

    void closingDuringARunStopsItFirst()
    {
        TParametri p = Ispravni();
        p.MaxGen = 2000000000;  // would run for hours
        Otvori(QStringLiteral("dugo.ul"), p);
        MainForm->BBStartMorvikClick();
        QVERIFY(MainForm->VrstaFm->isVisible());
        const QString izlaz = Put(QStringLiteral("dugo.out"));
        upiti_->izbori.enqueue(izlaz);
        MainForm->VrstaFm->SBDatClick();
        MainForm->VrstaFm->BBStartClick();
        // Waits until the worker is inside the engine and has made a generation. Closing earlier
        // might meet a run that had not begun and would test nothing.
        QTRY_VERIFY(VratiRbrGen() > 0);
        QVERIFY(MainForm->VrstaFm->RunInProgress());

        QSignalSpy kraj(MainForm, &TMainForm::Zatvoren);
        // The document is unmodified, so Yes answers the plain question. There is no second
        // question about the run: closing stops it.
        upiti_->odgovori.enqueue(TPoruka::Yes);
        MainForm->FileExit();
        QCOMPARE(kraj.size(), 1);
        // The worker has left the engine before the window reported closing.
        QVERIFY(!MainForm->VrstaFm->RunInProgress());
        QCOMPARE(VratiNext(), 2);
        // Fewer generations than asked for, so the run was cut short and did not come to its own
        // end.
        QVERIFY(VratiRbrGen() < p.MaxGen);
    }

    // --- the parameter panel ---

    void populationAndCapRules()
    {
        TMainForm *f = MainForm;
        MainForm->FileNew();
        // The upper limit of both counts is the population plus one, so 10 gives 11. That extra
        // step lets the arrow key go past the population and be corrected by the rule, which the
        // next lines check.
        Tipkaj(f->SEVelPop, QStringLiteral("10"));
        QCOMPARE(Dok().Parametri().VPop, 10);
        QCOMPARE(f->SEM->MaxValue(), 11);
        QCOMPARE(f->SEBrMut->MaxValue(), 11);

        // The arrows reach 11 and the field at once shows 10 again.
        f->SEM->SetValue(10);
        f->SEM->setFocus();
        QTest::keyClick(f->SEM, Qt::Key_Up);
        QCOMPARE(f->SEM->Text(), QStringLiteral("10"));
        QCOMPARE(Dok().Parametri().M, 10);
        // Typing 15 gives 10.
        Tipkaj(f->SEM, QStringLiteral("15"));
        QCOMPARE(Dok().Parametri().M, 10);
        QCOMPARE(f->SEM->Text(), QStringLiteral("10"));
        Tipkaj(f->SEBrMut, QStringLiteral("0"));
        QCOMPARE(Dok().Parametri().BrMut, 1);
        QCOMPARE(f->SEBrMut->Text(), QStringLiteral("1"));

        // Lowering the population pulls both down; raising it again brings
        // back what the user chose, up to the new population.
        f->SEVelPop->SetValue(50);
        Tipkaj(f->SEM, QStringLiteral("30"));
        Tipkaj(f->SEBrMut, QStringLiteral("25"));
        QCOMPARE(Dok().Parametri().M, 30);
        QCOMPARE(Dok().Parametri().BrMut, 25);
        f->SEVelPop->SetValue(20);
        QCOMPARE(Dok().Parametri().M, 20);
        QCOMPARE(Dok().Parametri().BrMut, 20);
        QCOMPARE(f->SEM->Text(), QStringLiteral("20"));
        f->SEVelPop->SetValue(27);
        QCOMPARE(Dok().Parametri().M, 27);
        QCOMPARE(Dok().Parametri().BrMut, 25);
        QCOMPARE(f->SEM->Text(), QStringLiteral("27"));
        f->SEVelPop->SetValue(200);
        QCOMPARE(Dok().Parametri().M, 30);
        QCOMPARE(Dok().Parametri().BrMut, 25);
        QCOMPARE(f->SEBrMut->Text(), QStringLiteral("25"));

        // A population of 0 typed and not yet corrected: M ends as 1.
        f->SEVelPop->SetText(QStringLiteral("0"));
        Tipkaj(f->SEM, QStringLiteral("5"));
        QCOMPARE(Dok().Parametri().M, 1);

        // 999 stays until the focus leaves, then 300 with limits 301.
        Tipkaj(f->SEVelPop, QStringLiteral("999"));
        // While the field has the focus the document takes the number as typed, since the user may
        // still be in the middle of it. The correction to 300, and with it the limits of 300 + 1,
        // comes when the focus leaves.
        QCOMPARE(Dok().Parametri().VPop, 999);
        f->SEBrojVrsta->setFocus();
        QTRY_VERIFY(f->SEBrojVrsta->hasFocus());
        QCOMPARE(f->SEVelPop->Text(), QStringLiteral("300"));
        QCOMPARE(Dok().Parametri().VPop, 300);
        QCOMPARE(f->SEM->MaxValue(), 301);
        QCOMPARE(f->SEBrMut->MaxValue(), 301);
    }

    void typingAPopulationKeepsTheCounts()
    {
        // With M 50 and BrMut 20, typing 200 passes through 2 and 20.
        TParametri p = Ispravni();
        p.VPop = 100;
        p.M = 50;
        p.BrMut = 20;
        Otvori(QStringLiteral("pop.ul"), p);
        TMainForm *f = MainForm;
        f->SEVelPop->setFocus();
        f->SEVelPop->selectAll();
        QTest::keyClick(f->SEVelPop, Qt::Key_2);
        QCOMPARE(f->SEM->Text(), QStringLiteral("2"));
        QCOMPARE(f->SEBrMut->Text(), QStringLiteral("2"));
        QTest::keyClicks(f->SEVelPop, QStringLiteral("00"));
        QCOMPARE(Dok().Parametri().VPop, 200);
        QCOMPARE(Dok().Parametri().M, 50);
        QCOMPARE(Dok().Parametri().BrMut, 20);
        QCOMPARE(f->SEM->Text(), QStringLiteral("50"));

        // Once the user edits a count, its new value is the one kept.
        Tipkaj(f->SEVelPop, QStringLiteral("10"));
        QCOMPARE(f->SEM->Text(), QStringLiteral("10"));
        Tipkaj(f->SEM, QStringLiteral("7"));
        Tipkaj(f->SEVelPop, QStringLiteral("100"));
        QCOMPARE(Dok().Parametri().M, 7);
        QCOMPARE(Dok().Parametri().BrMut, 20);

        // A new document starts from its own counts.
        MainForm->FileNew();  // the save dialog is cancelled
        // If the remembered 7 and 20 had outlived New, raising the population would bring them
        // back. Both stay at 1, the counts of the new document.
        f->SEVelPop->SetValue(100);
        QCOMPARE(Dok().Parametri().M, 1);
        QCOMPARE(Dok().Parametri().BrMut, 1);
    }

    // Documents opened in turn: each shows and saves its own counts, never
    // what the cap remembered of the one before (also after that one was
    // edited and its changes dropped).
    void eachOpenedDocumentKeepsItsOwnCounts_data()
    {
        QTest::addColumn<QList<int>>("prvi");   // VPop, M, BrMut of the first file
        QTest::addColumn<QList<int>>("drugi");  // of the second
        QTest::addColumn<QString>("izmjena");   // typed into the first's population
        // The start of the line the second file leaves out (none when empty):
        // it shows and saves what a fresh workbench makes of the file, the
        // lower limit of a count, an empty template, never the first's value.
        QTest::addColumn<QByteArray>("bezRetka");
        // Higher to lower: the first's counts exceed the second population,
        // so the cap takes part; lower to higher: it does not.
        QTest::newRow("higher then lower")
            << QList<int>{300, 150, 100} << QList<int>{100, 50, 10} << "" << QByteArray();
        QTest::newRow("higher then lower, edited")
            << QList<int>{300, 150, 100} << QList<int>{100, 50, 10} << "20" << QByteArray();
        QTest::newRow("lower then higher")
            << QList<int>{100, 50, 10} << QList<int>{300, 150, 100} << "" << QByteArray();
        QTest::newRow("lower then higher, edited")
            << QList<int>{100, 50, 10} << QList<int>{300, 150, 100} << "5" << QByteArray();
        QTest::newRow("same population, smaller counts")
            << QList<int>{40, 30, 35} << QList<int>{40, 3, 2} << "" << QByteArray();
        QTest::newRow("counts below the cap either way")
            << QList<int>{60, 4, 3} << QList<int>{50, 20, 30} << "10" << QByteArray();
        QTest::newRow("second without a mutation count")
            << QList<int>{300, 150, 100} << QList<int>{100, 50, 1} << "" << QByteArray("# K_MUT ");
        QTest::newRow("second without a population")
            << QList<int>{300, 150, 100} << QList<int>{1, 1, 1} << "" << QByteArray("# VELPOP ");
        QTest::newRow("second without a template")
            << QList<int>{60, 4, 3} << QList<int>{50, 20, 30} << "" << QByteArray("# S ");
    }
    void eachOpenedDocumentKeepsItsOwnCounts()
    {
        // Opens two files in turn, first, second, first, second, and checks the panel, the
        // document and a saved copy each time. Coming back to each file shows whether anything of
        // the other one was kept.
        QFETCH(QList<int>, prvi);
        QFETCH(QList<int>, drugi);
        QFETCH(QString, izmjena);
        QFETCH(QByteArray, bezRetka);
        const auto datoteka = [](const QList<int> &b) {
            TParametri p = Ispravni();
            p.VPop = b[0];
            p.M = b[1];
            p.BrMut = b[2];
            return p;
        };
        const QString putevi[] = {Put(QStringLiteral("prvi.ul")), Put(QStringLiteral("drugi.ul"))};
        TParametri zapisi[] = {datoteka(prvi), datoteka(drugi)};
        // The expected values come from drugi, but the template is not among those three numbers.
        // For the row that leaves it out, the expected file must have an empty one.
        if (bezRetka.startsWith("# S"))
            zapisi[1].IspForm.clear();
        // What each document saves: its file as the layout writes it.
        QByteArray sadrzaji[2];
        // The files are written once to obtain the exact bytes that saving these parameters gives.
        // They serve later as the expected content of the copies.
        for (int k = 0; k < 2; ++k) {
            QVERIFY(SaveParamFile(putevi[k], zapisi[k]));
            sadrzaji[k] = Procitaj(putevi[k]);
        }
        // The second file without the chosen line. Splitting takes the line feeds away, so each is
        // put back; the empty piece after the last one is passed over. With no line to leave out,
        // the result equals the original.
        QByteArray bez;
        for (const QByteArray &red : sadrzaji[1].split('\n'))
            if (!red.isEmpty() && (bezRetka.isEmpty() || !red.startsWith(bezRetka)))
                bez += red + '\n';
        // A guard for the test itself: the file must be shorter exactly when a line was to be left
        // out. If the layout changed and the key were no longer found, the row would otherwise
        // pass without testing anything.
        QCOMPARE(bez.size() < sadrzaji[1].size(), !bezRetka.isEmpty());
        // First, second, first again, second again.
        for (int korak = 0; korak < 4; ++korak) {
            const int k = korak % 2;
            const QList<int> &b = k == 0 ? prvi : drugi;
            // The edits of the document before are dropped.
            if (Dok().Modified())
                upiti_->odgovori.enqueue(TPoruka::No);
            // Written again in every round, so each open reads the intended content whatever an
            // earlier round did to the file.
            Zapisi(putevi[k], k == 0 ? sadrzaji[0] : bez);
            upiti_->izbori.enqueue(putevi[k]);
            MainForm->FileOpen();
            QCOMPARE(Dok().CurrentFile(), putevi[k]);
            QCOMPARE(MainForm->SEVelPop->Text(), QString::number(b[0]));
            QCOMPARE(MainForm->SEM->Text(), QString::number(b[1]));
            QCOMPARE(MainForm->SEBrMut->Text(), QString::number(b[2]));
            QCOMPARE(Dok().Parametri().M, b[1]);
            QCOMPARE(Dok().Parametri().BrMut, b[2]);
            const QString kopija = Put(QStringLiteral("kopija%1.ul").arg(korak));
            upiti_->izbori.enqueue(kopija);
            MainForm->FileSaveAs();
            // The copy must have the complete layout even when the file that was opened lacked a
            // line. The missing value is then written as its lower limit or as an empty template.
            QCOMPARE(Procitaj(kopija), sadrzaji[k]);
            if (izmjena.isEmpty())
                continue;
            // A smaller population pulls the counts down; a larger one gives
            // back this file's counts, no others.
            Tipkaj(MainForm->SEVelPop, izmjena);
            // With M 150 and a population of 20 typed, 20 is in force; typing 300 afterwards
            // passes 3 and 30 and must end at 150 again. A count from the other file would show
            // here.
            QCOMPARE(Dok().Parametri().M, std::min(b[1], izmjena.toInt()));
            Tipkaj(MainForm->SEVelPop, QStringLiteral("300"));
            QCOMPARE(Dok().Parametri().M, b[1]);
            QCOMPARE(Dok().Parametri().BrMut, b[2]);
        }
        // In the edited rows each of the four rounds leaves changes behind, but the question comes
        // at the next open, and the last round has none after it: 3 questions. In the other rows
        // nothing is modified and nothing is asked.
        QCOMPARE(upiti_->poruke.size(), izmjena.isEmpty() ? 0 : 3);
    }

    void eliminationLimitsStartEqualUntilThePopulationChanges()
    {
        TMainForm *f = MainForm;
        MainForm->FileNew();
        QCOMPARE(f->SEM->MinValue(), 1);
        QCOMPARE(f->SEM->MaxValue(), 1);
        // A single digit, so the rule runs once: the limit goes from 1 to 4 + 1 = 5.
        Tipkaj(f->SEVelPop, QStringLiteral("4"));
        QCOMPARE(f->SEM->MaxValue(), 5);
    }

    void emptyFieldsReadAsTheirLowerLimit_data()
    {
        // The field's object name and the number that must be in the file when the field is left
        // empty. The lower limits differ, with -1 for the output interval, so a common default
        // such as 0 would fail.
        QTest::addColumn<QString>("polje");
        QTest::addColumn<int>("vrijednost");
        QTest::newRow("function number") << QStringLiteral("SERBrFje") << 0;
        QTest::newRow("output interval") << QStringLiteral("SENIspis") << -1;
        QTest::newRow("number of points") << QStringLiteral("SEBrToc") << 0;
        QTest::newRow("generations") << QStringLiteral("SEMaxGen") << 1;
        QTest::newRow("dimension") << QStringLiteral("SEDim") << 1;
    }

    void emptyFieldsReadAsTheirLowerLimit()
    {
        QFETCH(QString, polje);
        QFETCH(int, vrijednost);
        TParametri p = Ispravni();
        p.BrToc = 3;
        const QString put = Otvori(QStringLiteral("e.ul"), p);
        // Found by its object name, which is also the key of the table at the end. The names in
        // the data rows, in the window and in that table must stay the same.
        auto *s = MainForm->findChild<TSpinEdit *>(polje);
        QVERIFY(s);
        s->setFocus();
        s->selectAll();
        QTest::keyClick(s, Qt::Key_Delete);
        QVERIFY(s->Text().isEmpty());
        // Leaving the field is when a number out of range is corrected, as the population shows.
        // An empty field must not be filled in then; it stays empty on screen and just counts as
        // its lower limit.
        MainForm->EFIspis->setFocus();
        QTRY_VERIFY(MainForm->EFIspis->hasFocus());
        QVERIFY(s->Text().isEmpty());
        MainForm->FileSave();
        upiti_->obrisi();
        TParametri ucitani;
        // Reads the saved file into a separate set of parameters, so what is checked is what was
        // written and not what the window holds in memory.
        QCOMPARE(LoadParamFile(put, ucitani), MORVIK_UCITANO);
        const QHash<QString, qint32> polja{{QStringLiteral("SERBrFje"), ucitani.RbrFje},
                                           {QStringLiteral("SENIspis"), ucitani.Nisp},
                                           {QStringLiteral("SEBrToc"), ucitani.BrToc},
                                           {QStringLiteral("SEMaxGen"), ucitani.MaxGen},
                                           {QStringLiteral("SEDim"), ucitani.Dim}};
        QCOMPARE(polja.value(polje), vrijednost);
    }

    void listsStoreTheirChoice()
    {
        TMainForm *f = MainForm;
        MainForm->FileNew();
        f->CBKako->setFocus();
        // Sent as a key, since the rule is meant to run for a user's choice. In a new document the
        // first item is chosen, Kako 1, and one step down gives 0.
        QTest::keyClick(f->CBKako, Qt::Key_Down);
        QCOMPARE(Dok().Parametri().Kako, 0);
        QTest::keyClick(f->CBKako, Qt::Key_Up);
        QCOMPARE(Dok().Parametri().Kako, 1);

        f->CBReprezent->setFocus();
        QTest::keyClick(f->CBReprezent, Qt::Key_Down);
        QCOMPARE(Dok().Parametri().Reprezent, 1);
        QVERIFY(!f->SEBrB->isEnabled());
        QVERIFY(!f->STBrB->isEnabled());
        QTest::keyClick(f->CBReprezent, Qt::Key_Up);
        QCOMPARE(Dok().Parametri().Reprezent, 0);
        QVERIFY(f->SEBrB->isEnabled());
        QVERIFY(f->STBrB->isEnabled());
        // The program choosing an item runs no rule.
        QCOMPARE(Dok().Parametri().Reprezent, 0);
        // A QComboBox reports a change made by the program through other signals than a choice by
        // the user. The document must keep 0, or filling the panel from a file would run the rules
        // and mark the document as modified.
        f->CBReprezent->setCurrentIndex(1);
        QCOMPARE(Dok().Parametri().Reprezent, 0);
    }

    void pointsButtonFollowsTheCount()
    {
        TMainForm *f = MainForm;
        MainForm->FileNew();
        // A new document has no points, so there is nothing to edit. The button and the menu item
        // must change together, since both lead to the same editor.
        QVERIFY(!f->BtnTocke->isEnabled());
        Tipkaj(f->SEBrToc, QStringLiteral("3"));
        QVERIFY(f->BtnTocke->isEnabled());
        QVERIFY(f->EditUnostocakaItem->isEnabled());
        Tipkaj(f->SEBrToc, QStringLiteral("0"));
        QVERIFY(!f->BtnTocke->isEnabled());
        QVERIFY(!f->EditUnostocakaItem->isEnabled());
    }

    void formatKeepsItsFirst255Characters()
    {
        MainForm->FileNew();
        // 254 letters, one č and 45 more make 300 characters. The limit of 255 falls right after
        // the č, so the document must end with it. In Windows-1250 it is the single byte E8; in
        // UTF-8 it would take two and the cut would fall inside it.
        const QString dugi = QString(254, QLatin1Char('a')) + QStringLiteral("č") + QString(45, QLatin1Char('b'));
        MainForm->EFIspis->setText(dugi);
        QCOMPARE(MainForm->EFIspis->text(), dugi);
        QCOMPARE(Dok().Parametri().IspForm, QByteArray(254, 'a') + "\xe8");
    }

    void lineBreaksNeverEnterTheFormat()
    {
        MainForm->FileNew();
        // The template is written to one line of the parameter file, so a line break in it would
        // split that line. Each break becomes one space, and CR LF together count as one break.
        QLineEdit *e = MainForm->EFIspis;
        e->setFocus();
        // Pasted, as a person would from another program.
        QGuiApplication::clipboard()->setText(QStringLiteral("abc\ndef 5"));
        e->paste();
        QCOMPARE(e->text(), QStringLiteral("abc def 5"));
        QCOMPARE(Dok().Parametri().IspForm, QByteArray("abc def 5"));
        // Set by the program, CR LF too.
        e->setText(QStringLiteral("R\r\nF."));
        QCOMPARE(e->text(), QStringLiteral("R F."));
        QCOMPARE(Dok().Parametri().IspForm, QByteArray("R F."));
    }

    void everyTextFits_data()
    {
        QTest::addColumn<QString>("jezik");
        QTest::newRow("Croatian") << QString::fromLatin1(JezikHrvatski);
        QTest::newRow("English") << QString::fromLatin1(JezikEngleski);
    }

    void everyTextFits()
    {
        QFETCH(QString, jezik);
        // The windows made anew in the language; Croatian again afterwards.
        const auto natrag = qScopeGuard([] { PostaviJezik(*qApp, QLatin1String(JezikHrvatski)); });
        QVERIFY(PostaviJezik(*qApp, jezik));
        // The window made by init() has its texts in the old language, so it is replaced.
        // cleanup() deletes whatever MainForm points to, so the new one needs no special care.
        delete MainForm;
        MainForm = new TMainForm;
        MainForm->show();
        TParametri p = Ispravni();
        // Values that take up room: a six-digit number, a negative one, and a function with
        // several lines of description. The fit is judged by what the fields have to show in the
        // widest cases.
        p.MaxGen = 200000;
        p.Nisp = -1;
        p.RbrFje = 22;
        p.BrToc = 3;
        Otvori(QStringLiteral("tekstovi.ul"), p);
        TMainForm *f = MainForm;
        QCOMPARE(f->SEMaxGen->Text(), QStringLiteral("200000"));
        f->AboutBox->Version->setText(QCoreApplication::translate("TAboutBox", "Version 0.8 R1 Build 30"));
        // The dialogs are shown plainly and not as modal windows, so the loop is not held up. The
        // wait before measuring lets each one get its real size first.
        QWidget *prozori[] = {f, f->AboutBox, f->PropFm, f->UnosGranicaFm, f->UnosTocakaFm,
                              f->VrstaFm};
        for (QWidget *w : prozori) {
            if (w != f)
                w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            const QStringList losi = NeStaju(w);
            QVERIFY2(losi.isEmpty(), qPrintable(losi.join(QStringLiteral("; "))));
            if (w != f)
                w->hide();
        }
        // A number that is no function: the warning fits too.
        Tipkaj(f->SERBrFje, QStringLiteral("3000"));
        QVERIFY2(NeStaju(f).isEmpty(), qPrintable(NeStaju(f).join(QStringLiteral("; "))));
        // The formula's description, field and longest message.
        Tipkaj(f->SERBrFje, QStringLiteral("31"));
        f->MFormula->setPlainText(QStringLiteral("a + t = b"));
        // The long message has to be there before it is measured. With a short one in its place
        // the check that it fits would pass without saying anything.
        QVERIFY(f->STFormula->text().size() > 80);
        QVERIFY2(NeStaju(f).isEmpty(), qPrintable(NeStaju(f).join(QStringLiteral("; "))));
    }

    void everyPanelFieldHasATooltipWithItsRange()
    {
        TMainForm *f = MainForm;
        MainForm->FileNew();
        for (QLabel *natpis : f->GBParametri->findChildren<QLabel *>()) {
            // The buddy links a caption to its field. Captions that merely show text have none and
            // are passed over.
            QWidget *polje = natpis->buddy();
            if (!polje)
                continue;
            const QString savjet = polje->toolTip();
            QVERIFY2(savjet.size() > 30, qPrintable(natpis->text()));
            QCOMPARE(natpis->toolTip(), savjet);
            // The limits of these two fields move with the population, so fixed numbers in their
            // tool tips would soon be wrong. They are checked below for words that refer to the
            // population instead.
            if (auto *s = qobject_cast<TSpinEdit *>(polje); s && s != f->SEM && s != f->SEBrMut) {
                QVERIFY2(savjet.contains(QStringLiteral("od %1 do %2").arg(s->MinValue()).arg(s->MaxValue()))
                             || savjet.contains(QStringLiteral("0 do %1").arg(s->MaxValue())),
                         qPrintable(savjet));
            }
        }
        QVERIFY(f->SEM->toolTip().contains(QString::fromUtf8("do veličine populacije")));
        QVERIFY(f->SEBrMut->toolTip().contains(QString::fromUtf8("do veličine populacije")));
        QVERIFY(f->EFIspis->toolTip().contains(QStringLiteral("255")));
    }

    void functionNumberExplainsItself()
    {
        TMainForm *f = MainForm;
        const QString put = Otvori(QStringLiteral("fje.ul"), Ispravni());
        QCOMPARE(f->STOpisFje->text(), OpisFunkcije(2));
        // Mixes numbers that are functions with some that are not, among them 8 and 3000, so both
        // the plain and the red state of the description are met.
        for (int rbr : {0, 7, 10, 21, 30, 8, 3000}) {
            Tipkaj(f->SERBrFje, QString::number(rbr));
            QCOMPARE(f->STOpisFje->text().section(QLatin1Char('\n'), 0, 0), OpisFunkcije(rbr));
            // The tool tip is rich text and the caption is plain. Turning it back into plain text
            // compares the words and line breaks without depending on the markup.
            QCOMPARE(QTextDocumentFragment::fromHtml(f->STOpisFje->toolTip()).toPlainText(), f->STOpisFje->text());
            const bool upozorenje =
                f->STOpisFje->palette().color(QPalette::WindowText) == QColor(160, 0, 0);
            // Red has two causes: the number is no function, or the function wants another layout
            // of Dim than the present one. The expected value is worked out from the same
            // functions the program has, so this checks that the colour follows them, not the
            // functions themselves.
            QCOMPARE(upozorenje, !PostojiFunkcija(rbr) || !RasporedFunkcije(rbr, Dok().Parametri().Dim).Odgovara());
        }
        // A number that is no function still runs.
        Tipkaj(f->SERBrFje, QStringLiteral("8"));
        MainForm->FileSave();
        MainForm->BBStartMorvikClick();
        QVERIFY(upiti_->poruke.isEmpty());
        QVERIFY(MainForm->VrstaFm->isVisible());
        QVERIFY(Procitaj(put).contains("# RBR_FJE 8 "));
    }

    // Beside the function number, a curve model's layout of Dim, and a
    // warning, marked, while Dim has it not; the text fits its place.
    void curveModelSaysWhichDimItTakes()
    {
        TMainForm *f = MainForm;
        Otvori(QStringLiteral("raspored.ul"), Ispravni());
        Tipkaj(f->SERBrFje, QStringLiteral("22"));
        const auto crveno = [f] { return f->STOpisFje->palette().color(QPalette::WindowText) == QColor(160, 0, 0); };
        for (const int dim : {5, 6, 2, 40}) {
            Tipkaj(f->SEDim, QString::number(dim));
            const TRaspored r = RasporedFunkcije(22, dim);
            // The text is built from up to three lines: the description, the layout the model
            // takes, and a warning while Dim does not match. The warning adds a line, so the
            // height is checked for each dimension.
            QCOMPARE(f->STOpisFje->text(), QStringList({OpisFunkcije(22), r.Opis}).join(QLatin1Char('\n')) +
                                               (r.Odgovara() ? QString() : QLatin1Char('\n') + r.Upozorenje));
            QCOMPARE(crveno(), !r.Odgovara());
            QVERIFY2(f->STOpisFje->heightForWidth(f->STOpisFje->width()) <= f->STOpisFje->height(),
                     qPrintable(f->STOpisFje->text()));
        }
        Tipkaj(f->SERBrFje, QStringLiteral("25"));
        QVERIFY(f->STOpisFje->text().contains(QStringLiteral("Dim = 11 + 3n")));
        // Valid dimensions are 11, 14, 17 and so on. For 40 the nearest below is 11 + 3 * 9 = 38;
        // the next one, 41, would exceed the limit of 40, so 38 is the one proposed.
        QVERIFY(f->STOpisFje->text().contains(QStringLiteral("Dim 40 ne odgovara modelu; odgovara 38.")));
        QVERIFY(crveno());
    }

    // Long tool tips are wrapped to a readable width, not one line as wide
    // as the screen.
    void longToolTipsAreWrapped()
    {
        TMainForm *f = MainForm;
        f->FileNew();
        for (QWidget *w : {static_cast<QWidget *>(f->STRBrFje), static_cast<QWidget *>(f->SERBrFje),
                           static_cast<QWidget *>(f->STM), static_cast<QWidget *>(f->STOpisFje)}) {
            const QString savjet = w->toolTip();
            // Qt wraps a tool tip when it is rich text and shows a plain one on a single line.
            // That is why these texts must be recognised as rich.
            QVERIFY2(Qt::mightBeRichText(savjet), qPrintable(savjet));
            QToolTip::showText(w->mapToGlobal(QPoint(2, 2)), savjet, w);
            QLabel *oblacic = nullptr;
            QTRY_VERIFY((oblacic = qobject_cast<QLabel *>(
                             [] {
                                 // Qt gives no access to the tool tip's own widget, so it is
                                 // looked for among the top-level windows by the object name Qt
                                 // gives it. The text appears with a delay, hence the wait around
                                 // the search.
                                 for (QWidget *p : QApplication::topLevelWidgets())
                                     if (p->objectName() == QLatin1String("qtooltip_label") && p->isVisible())
                                         return p;
                                 return static_cast<QWidget *>(nullptr);
                             }())));
            QVERIFY2(oblacic->wordWrap(), qPrintable(savjet));
            QVERIFY2(oblacic->width() <= 100 * oblacic->fontMetrics().averageCharWidth(),
                     qPrintable(QString::number(oblacic->width())));
            QToolTip::hideText();
        }
    }

    // Functions 11 and 31 show the formula field: every change of it, of
    // the function or of Dim is checked by the engine at once, the wrong
    // token marked and the message under it; Start is refused with it.
    void formulaFieldIsCheckedAsItIsTyped()
    {
        TMainForm *f = MainForm;
        TParametri p = Ispravni();
        // A text left over from earlier, with a line break in it. It must survive while another
        // function hides the field, and be shown unchanged once the function needs a formula.
        p.Formula = "stari\ntekst";
        const QString put = Otvori(QStringLiteral("formula.ul"), p);
        QVERIFY(!f->MFormula->isVisible());
        Tipkaj(f->SERBrFje, QStringLiteral("11"));
        QVERIFY(f->MFormula->isVisible() && f->STFormula->isVisible());
        QCOMPARE(f->MFormula->toPlainText(), QStringLiteral("stari\ntekst"));
        f->MFormula->selectAll();
        f->MFormula->setFocus();
        QTest::keyClicks(f->MFormula, QStringLiteral("x1 + y"));
        QCOMPARE(Dok().Parametri().Formula, QByteArray("x1 + y"));
        QCOMPARE(f->STFormula->text(), QString::fromUtf8("Nepoznato ime 'y'."));
        QCOMPARE(f->STFormula->palette().color(QPalette::WindowText), QColor(160, 0, 0));
        const QList<QTextEdit::ExtraSelection> oznake = f->MFormula->extraSelections();
        QCOMPARE(oznake.size(), 1);
        // In "x1 + y" the unknown name is at position 5, counted from 0, and is one character
        // long, so the mark runs from 5 to 6. The names known here are x1 and x2.
        QCOMPARE(oznake.at(0).cursor.selectionStart(), 5);
        QCOMPARE(oznake.at(0).cursor.selectionEnd(), 6);
        QCOMPARE(oznake.at(0).format.underlineStyle(), QTextCharFormat::WaveUnderline);

        // A wrong formula can be saved, so unfinished work is not lost. It is the start that
        // refuses it, with the same message as under the field.
        MainForm->FileSave();
        upiti_->obrisi();
        MainForm->BBStartMorvikClick();
        QCOMPARE(upiti_->tekstovi(), QStringList{QString::fromUtf8("Formula nije ispravna: Nepoznato ime 'y'.")});
        QVERIFY(!MainForm->VrstaFm->isVisible());

        // Corrected: no mark, the names told; Dim follows at once.
        QTest::keyClick(f->MFormula, Qt::Key_Backspace);
        QTest::keyClicks(f->MFormula, QStringLiteral("x2"));
        QVERIFY(f->MFormula->extraSelections().isEmpty());
        QCOMPARE(f->STFormula->text(), QString::fromUtf8("Formula je ispravna. Varijable: x1, x2"));
        // The formula is not touched here. With Dim 1 there is no second variable, so the change
        // of Dim alone must bring the error, and going back to 2 must take it away.
        Tipkaj(f->SEDim, QStringLiteral("1"));
        QCOMPARE(f->STFormula->text(), QString::fromUtf8("'x2' bila bi varijabla 2, a Dim je 1."));
        Tipkaj(f->SEDim, QStringLiteral("2"));
        QVERIFY(f->MFormula->extraSelections().isEmpty());
        MainForm->FileSave();
        upiti_->obrisi();
        MainForm->BBStartMorvikClick();
        QVERIFY(upiti_->poruke.isEmpty());
        QVERIFY(MainForm->VrstaFm->isVisible());
        QVERIFY(Procitaj(put).contains("# DIM 2 /* dimenzija problema */\r\n#~f x1 + x2\r\n# \r\n"));
        MainForm->VrstaFm->hide();

        // Another function hides the field; the document keeps the formula.
        Tipkaj(f->SERBrFje, QStringLiteral("10"));
        QVERIFY(!f->MFormula->isVisible());
        QCOMPARE(Dok().Parametri().Formula, QByteArray("x1 + x2"));

        // An empty field is refused with a word, and its mark stays inside
        // the text (the field has no character to underline).
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QTextCursor")));
        Tipkaj(f->SERBrFje, QStringLiteral("11"));
        f->MFormula->clear();
        QCOMPARE(Dok().Parametri().Formula, QByteArray());
        QCOMPARE(f->STFormula->palette().color(QPalette::WindowText), QColor(160, 0, 0));
        // characterCount() includes the closing paragraph mark, so an empty document counts 1 and
        // the last allowed position is 0. A mark made one character long without a check would end
        // at 1.
        for (const QTextEdit::ExtraSelection &o : f->MFormula->extraSelections())
            QVERIFY(o.cursor.selectionEnd() <= f->MFormula->document()->characterCount() - 1);
    }

    void droppedParameterFileIsOpened()
    {
        TMainForm *f = MainForm;
        const QString prvi = Otvori(QStringLiteral("prvi.ul"), Ispravni());
        Tipkaj(f->SEMaxGen, QStringLiteral("321"));
        TParametri p = Ispravni();
        p.RbrFje = 21;
        // The extension is in capitals, so the drop has to recognise it without regard to case.
        const QString drugi = Put(QStringLiteral("Drugi.UL"));
        QVERIFY(SaveParamFile(drugi, p));
        upiti_->obrisi();

        // Plays a drop as Qt delivers it: the drop event follows just when the entering drag was
        // accepted. The result says whether the files were taken, not whether one was opened. The
        // data live until the lambda returns, so a window that opens the file later must have
        // copied the path by then.
        const auto pusti = [f](const QList<QUrl> &urls) {
            QMimeData podaci;
            podaci.setUrls(urls);
            QDragEnterEvent ulaz(QPoint(50, 50), Qt::CopyAction, &podaci, Qt::LeftButton,
                                 Qt::NoModifier);
            QApplication::sendEvent(f, &ulaz);
            if (!ulaz.isAccepted())
                return false;
            QDropEvent pad(QPointF(50, 50), Qt::CopyAction, &podaci, Qt::LeftButton,
                           Qt::NoModifier);
            QApplication::sendEvent(f, &pad);
            return true;
        };
        // Other files are not taken.
        QVERIFY(!pusti({QUrl::fromLocalFile(Put(QStringLiteral("izvjesce.out")))}));
        // The address ends in .ul but is not a local file, so the extension alone must not be
        // enough.
        QVERIFY(!pusti({QUrl(QStringLiteral("https://example.invalid/a.ul"))}));

        // The same save question as Open; Cancel keeps the document.
        upiti_->odgovori.enqueue(TPoruka::Cancel);
        QVERIFY(pusti({QUrl::fromLocalFile(drugi)}));
        // Waited for and not compared at once, because the question may come after the drop event
        // has been handled.
        QTRY_COMPARE(upiti_->poruke.size(), 1);
        QCOMPARE(upiti_->poruke[0].tekst, QStringLiteral("Da li da snimim prijašnju datoteku?"));
        QCOMPARE(Dok().CurrentFile(), prvi);
        QVERIFY(Dok().Modified());

        upiti_->odgovori.enqueue(TPoruka::No);
        // Of the two files the first is not a parameter file. One fitting file in the list is
        // enough, and that one must be opened.
        QVERIFY(pusti({QUrl::fromLocalFile(Put(QStringLiteral("a.txt"))),
                       QUrl::fromLocalFile(drugi)}));
        QTRY_COMPARE(Dok().CurrentFile(), drugi);
        QVERIFY(!Dok().Modified());
        QCOMPARE(f->SERBrFje->Text(), QStringLiteral("21"));
        QCOMPARE(f->windowTitle(), QStringLiteral("Morvik V0.8 - ") + drugi);
        QVERIFY(!Procitaj(prvi).contains("# I 321 "));
    }

    void everyTextChangeMarksTheDocumentModified()
    {
        const QString put = Otvori(QStringLiteral("m.ul"), Ispravni());
        QVERIFY(!Dok().Modified());
        // Deleting the 2 and typing 2 again.
        MainForm->SERBrFje->setFocus();
        // The value ends where it began, at 2, but the text changed twice on the way. The mark
        // follows changes of the text and not a comparison with the saved value.
        QTest::keyClick(MainForm->SERBrFje, Qt::Key_End);
        QTest::keyClick(MainForm->SERBrFje, Qt::Key_Backspace);
        QTest::keyClick(MainForm->SERBrFje, Qt::Key_2);
        QCOMPARE(Dok().Parametri().RbrFje, 2);
        QVERIFY(Dok().Modified());
        QCOMPARE(Tablica(), NakonNew);
    }

    void accessKeysMoveToTheirFields()
    {
        MainForm->FileNew();
        const struct {
            Qt::Key tipka;
            QWidget *polje;
        } kljucevi[] = {
            {Qt::Key_V, MainForm->CBKako},  {Qt::Key_K, MainForm->CBReprezent},
            {Qt::Key_L, MainForm->SEVelPop}, {Qt::Key_J, MainForm->SEM},
            {Qt::Key_I, MainForm->EFIspis}, {Qt::Key_D, MainForm->SEDim},
        };
        // Neighbouring entries lead to different fields, so a key that did nothing would leave the
        // focus on the previous one and be noticed.
        for (const auto &k : kljucevi) {
            QTest::keyClick(MainForm, k.tipka, Qt::AltModifier);
            QTRY_COMPARE(QApplication::focusWidget(), k.polje);
        }
    }

    void accessKeysOfMenusAndPanelAreUnique()
    {
        // Alt+E and Alt+P open the Edit and Properties menus.
        MainForm->FileNew();
        for (QMenu *izbornik : {MainForm->EditMenu, MainForm->PropMenu}) {
            const QChar slovo = izbornik->title().at(izbornik->title().indexOf(u'&') + 1);
            // For Latin letters the Qt key code equals the code of the capital letter, so the key
            // can be made from the menu's title. The test thus follows the title if its letter
            // changes.
            QTest::keyClick(MainForm, Qt::Key(slovo.toUpper().unicode()), Qt::AltModifier);
            QTRY_VERIFY2(izbornik->isVisible(), qPrintable(izbornik->title()));
            // An open menu takes the keyboard, so the next Alt key would go to it and not to the
            // window.
            izbornik->hide();
            QTRY_VERIFY(!izbornik->isVisible());
        }

        // Every access key of the window's menu bar, captions and buttons is
        // its own.
        QStringList tekstovi;
        for (QAction *a : MainForm->menuBar()->actions())
            tekstovi << a->text();
        for (QLabel *l : MainForm->centralWidget()->findChildren<QLabel *>())
            tekstovi << l->text();
        for (QAbstractButton *b : MainForm->centralWidget()->findChildren<QAbstractButton *>())
            tekstovi << b->text();
        QHash<QChar, QString> kljucevi;
        for (const QString &t : tekstovi) {
            // A double ampersand stands for the character itself and one at the end marks nothing,
            // so neither counts as an access key. The letters are compared as capitals, because
            // Alt+e and Alt+E are the same key.
            const qsizetype i = t.indexOf(u'&');
            if (i < 0 || i + 1 >= t.size() || t.at(i + 1) == u'&')
                continue;
            const QChar slovo = t.at(i + 1).toUpper();
            QVERIFY2(!kljucevi.contains(slovo),
                     qPrintable(t + QStringLiteral(" and ") + kljucevi.value(slovo)));
            kljucevi.insert(slovo, t);
        }
        // A guard against passing with nothing collected: if the captions lost their marks, there
        // would be no clash to find either.
        QVERIFY(kljucevi.size() >= 17);
    }

    void loadedCountsAreCutOnlyToTheNewPopulation()
    {
        // The population field's previous value does not cut M and BrMut.
        TParametri p = Ispravni();
        // Leaves the fields with limits of 11. If the next file's counts were put in before its
        // population, 30 and 45 would be cut to fit the old one.
        p.VPop = 10;
        Otvori(QStringLiteral("c0.ul"), p);
        QCOMPARE(MainForm->SEM->MaxValue(), 11);
        p.VPop = 50;
        p.M = 30;
        p.BrMut = 45;
        Otvori(QStringLiteral("c.ul"), p);
        QCOMPARE(MainForm->SEM->Text(), QStringLiteral("30"));
        QCOMPARE(Dok().Parametri().M, 30);
        QCOMPARE(Dok().Parametri().BrMut, 45);

        // The other direction: here the new population of 20 is really smaller than both counts of
        // 30 and 45, so the cut is right and applies to both.
        p.VPop = 20;
        Otvori(QStringLiteral("c2.ul"), p);
        QCOMPARE(Dok().Parametri().M, 20);
        QCOMPARE(Dok().Parametri().BrMut, 20);
    }

    void editorsSetTheSaveControlsFromModified()
    {
        Otvori(QStringLiteral("g.ul"), Ispravni());
        // Accepting the editor without a change must leave the document unmodified. The action is
        // set up before the click because the click returns after the editor has closed.
        KadSeOtvori([](QWidget *w) { static_cast<QDialog *>(w)->accept(); });
        MainForm->BtnGraniceClick();
        QVERIFY(!Dok().Modified());
        QVERIFY(!MainForm->FileSaveItem->isEnabled());
        QVERIFY(MainForm->FileSaveAsItem->isEnabled());

        KadSeOtvori([](QWidget *w) {
            // Stands in for an edit inside the window. When the editor closes, the save controls
            // must follow the document's mark, whatever button closed it.
            Dok().OznaciIzmjenu();
            static_cast<QDialog *>(w)->accept();
        });
        MainForm->BtnGraniceClick();
        QCOMPARE(Tablica(), NakonNew);
    }

    // --- print, options, about, splash ---

    // Without a document Print says there is nothing to print; Print Setup
    // and help are there all the same.
    void printWithoutADocumentSaysSo()
    {
        // The one message at the end of this group comes from Print; Print Setup reaches its own
        // dialog, and the three help commands after it add no message.
        MainForm->FilePrint();
        MainForm->FilePrintSetup();
        QCOMPARE(upiti_->ispisa, 0);
        QCOMPARE(upiti_->postavki, 1);
        QCOMPARE(upiti_->poruke.size(), 1);
        QCOMPARE(upiti_->poruke[0].ikona, TPoruka::Information);
        MainForm->HelpContents();
        MainForm->HelpSearch();
        MainForm->HelpHowToUse();
        QCOMPARE(upiti_->poruke.size(), 1);
        QCOMPARE(Tablica(), BezDokumenta);
    }

    void optionsOfferOnlyTheChoiceInForce()
    {
        QVERIFY(MainForm->PropFm->RBIsta->isChecked());
        QVERIFY(!MainForm->PropFm->RBRazlicita->isEnabled());
        KadSeOtvori([](QWidget *w) {
            // Tries the disabled choice with the mouse and then with its access key before
            // accepting. Neither may move the selection.
            QTest::mouseClick(MainForm->PropFm->RBRazlicita, Qt::LeftButton);
            QTest::keyClick(w, Qt::Key_R, Qt::AltModifier);
            static_cast<QDialog *>(w)->accept();
        });
        MainForm->PropOptionsItemClick();
        QVERIFY(MainForm->PropFm->RBIsta->isChecked());
        QVERIFY(!MainForm->PropFm->RBRazlicita->isChecked());
        KadSeOtvori([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
        MainForm->PropOptionsItemClick();
        QVERIFY(!MainForm->PropFm->isVisible());
        QCOMPARE(Tablica(), BezDokumenta);
    }

    void aboutBoxJoke_data()
    {
        // The second column lists all the messages in order. The answer Yes ends the exchange,
        // while No brings one more.
        QTest::addColumn<TPoruka::StandardButton>("odgovor");
        QTest::addColumn<QStringList>("poruke");
        QTest::newRow("Yes") << TPoruka::Yes
                             << QStringList{QStringLiteral("It is not a bug, it is a feature.")};
        QTest::newRow("No") << TPoruka::No
                            << QStringList{QStringLiteral("It is not a bug, it is a feature."),
                                           QStringLiteral("Wrong answer !")};
    }

    void aboutBoxJoke()
    {
        QFETCH(TPoruka::StandardButton, odgovor);
        QFETCH(QStringList, poruke);
        upiti_->odgovori.enqueue(odgovor);
        KadSeOtvori([](QWidget *w) {
            // The click brings up the message while the box is open. The seam answers it at once
            // from the queue, so the next line can close the box.
            QTest::mouseClick(MainForm->AboutBox->ProgramIcon, Qt::LeftButton);
            static_cast<QDialog *>(w)->accept();
        });
        MainForm->HelpAbout();
        QCOMPARE(upiti_->tekstovi(), poruke);
        QCOMPARE(upiti_->poruke[0].naslov, QStringLiteral("Feature"));
        QCOMPARE(upiti_->poruke[0].ikona, TPoruka::Question);
        QCOMPARE(upiti_->poruke[0].gumbi, TPoruka::Yes | TPoruka::No);
        if (poruke.size() > 1) {
            QCOMPARE(upiti_->poruke[1].naslov, QStringLiteral("Answer"));
            QCOMPARE(upiti_->poruke[1].ikona, TPoruka::Warning);
        }
    }

    void splashGoesAwayByItselfAndRestoresTheCursor()
    {
        // The splash window deletes itself, and QPointer turns null when it does. A plain pointer
        // would dangle and could not be asked.
        const QPointer<TSplash> prozor = PrikaziSplash();
        QVERIFY(prozor);
        QVERIFY(prozor->isVisible());
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QCOMPARE(prozor->TSplashFm->interval(), 2000);
        QVERIFY(prozor->TSplashFm->isActive());
        QCOMPARE(prozor->size(), QSize(412, 459));
        // The timer runs for 2 seconds; the wait allows 10, so that a slow machine does not fail
        // the test. The override cursor must be gone by then, since it applies to the whole
        // program and would leave every window with the wait cursor.
        QTRY_VERIFY_WITH_TIMEOUT(prozor.isNull(), 10000);
        QVERIFY(!QApplication::overrideCursor());
    }
};

// Makes the QApplication the widgets need and runs the private slots in the order they are
// declared. The class is declared in this source and not in a header, so the generated meta-object
// code has to be included after it.
QTEST_MAIN(TGlavniTest)
#include "glavni_test.moc"
