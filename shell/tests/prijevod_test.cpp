// The workbench in English. The translation is whole and well formed, and a
// person's way through every window (with a document, a run, its chart, the
// editors, the small windows, the help and an experiment with results)
// shows no text that did not come through the translation: once with a
// translator that marks every text it gives, so that an unmarked text is
// one that never asked for its translation, and once in English, where no
// Croatian text may be left.
#include <QAbstractSpinBox>
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHelpEngine>
#include <QHelpSearchEngine>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolBar>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include "shell/prozori/About.h"
#include "shell/tests/DatotekeTestova.h"
#include "shell/dokument/Funkcije.h"
#ifdef MORVIK_S_EKSPERIMENTOM
#include "shell/dokument/Eksperiment.h"
#include "shell/prozori/EksperimentFm.h"
#include "shell/kontrole/SpinEdit.h"
#endif
#include "shell/prozori/Graf.h"
#include "run/Izlaz.h"
#include "shell/prozori/Jezik.h"
#include "shell/tests/LazniUpiti.h"
#include "shell/prozori/Main.h"
#include "shell/dokument/MorvikDllHeader.h"
#include "shell/prozori/OptionsFm.h"
#include "shell/prozori/Pomoc.h"
#include "shell/prozori/UnosGranica.h"
#include "shell/prozori/UnosTocaka.h"
#include "shell/prozori/Vrsta.h"

namespace {

// Milliseconds, so two minutes. It is an upper bound for the waits on a run or an experiment: they
// end as soon as their condition holds.
constexpr int Strpljenje = 120000;

// One message of a .ts file.
struct TPorukaTs {
    // vrsta is the type attribute of the translation element. It is empty for a finished message
    // and holds words such as "unfinished" or "vanished" otherwise.
    QString kontekst, izvor, prijevod, vrsta;
};

// Walks the elements flat, without keeping track of their nesting: readNextStartElement returns
// false at each closing tag and the loop simply goes on. A message is added when its translation
// element is met, so the source has to stand before it, as it does in .ts files. A file that can't
// be opened gives an empty list, and a broken one the messages read up to the error.
QList<TPorukaTs> ProcitajTs(const QString &put)
{
    QList<TPorukaTs> poruke;
    QFile f(put);
    if (!f.open(QIODevice::ReadOnly))
        return poruke;
    QXmlStreamReader xml(&f);
    QString kontekst;
    TPorukaTs p;
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            // The context's name stands before its messages, and stays in force for all of them
            // until the next name.
            kontekst = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // Starts afresh, so that a message without a source doesn't take over that of the
            // message before it.
            p = {kontekst, {}, {}, {}};
        } else if (xml.name() == QLatin1String("source")) {
            p.izvor = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // The attribute has to be read before the text: readElementText moves the reader on to
            // the closing tag, which has no attributes.
            p.vrsta = xml.attributes().value(QLatin1String("type")).toString();
            p.prijevod = xml.readElementText();
            poruke << p;
        }
    }
    return poruke;
}

// The placeholders %1 to %9 of a text, sorted.
QStringList Mjesta(const QString &t)
{
    // Sorted because a translation may order its placeholders otherwise: "%2 of %1" and "%1: %2"
    // both give %1, %2. Repeats are kept, so a text with %1 twice differs from one with %1 once.
    QStringList m;
    static const QRegularExpression mjesto(QStringLiteral("%[1-9]"));
    for (auto i = mjesto.globalMatch(t); i.hasNext();)
        m << i.next().captured();
    m.sort();
    return m;
}

// The access key of a text: the letter after a single "&", or nothing.
QChar Tipka(const QString &t)
{
    // Stops one short of the end, so that the letter after "&" can be read. A lone "&" at the very
    // end gives no key.
    for (qsizetype i = 0; i + 1 < t.size(); ++i) {
        if (t.at(i) != u'&')
            continue;
        // "&&" is a shown ampersand, not a key, and both characters are stepped over. In "A && &B"
        // the pair is skipped and the key is b.
        if (t.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        // In lower case, since access keys don't tell capitals apart: "&Save" and "Clo&se" both
        // give s.
        return t.at(i + 1).toLower();
    }
    return {};
}

// Gives every text marked, so that a text shown unmarked is one that never
// went through the translation.
class TOznacivac final : public QTranslator {
public:
    static constexpr QChar Lijevo = u'\u27e6';
    static constexpr QChar Desno = u'\u27e7';
    QString translate(const char *, const char *izvor, const char *, int) const override
    {
        // The marks go round the source before its placeholders are filled, so they are still
        // there once arg() has put the values in. An empty source gives a null string, which Qt
        // takes as no translation found.
        return izvor && *izvor ? Lijevo + QString::fromUtf8(izvor) + Desno : QString();
    }
    // A translator that has loaded no file counts as empty by default, and for an empty one
    // installTranslator returns false and sends no LanguageChange event.
    bool isEmpty() const override { return false; }
};

// gdje says where the text was found. It serves only the failure report, where the text alone
// would not lead to its control.
struct TTekst {
    QString gdje, tekst;
};

// Leaves empty texts out, so the sizes the tests check count only texts that say something.
void Dodaj(QList<TTekst> &t, const QString &gdje, const QString &tekst)
{
    if (!tekst.isEmpty())
        t.append({gdje, tekst});
}

// A chart, its series and its axes are not widgets, so the search for child widgets doesn't come
// upon their texts and they are gathered here.
void DodajGraf(QList<TTekst> &t, const QString &gdje, QChart *c)
{
    Dodaj(t, gdje + QStringLiteral(" title"), c->title());
    for (QAbstractSeries *s : c->series())
        Dodaj(t, gdje + QStringLiteral(" series"), s->name());
    for (QAbstractAxis *o : c->axes())
        Dodaj(t, gdje + QStringLiteral(" axis"), o->titleText());
}

// Every caption-like text of a window and its controls, menus and actions:
// titles, labels, buttons, groups, list items, placeholders, tabs, table
// headers, tool tips, status tips, charts. What a person typed or a file
// holds (field texts, report lines, table cells) is left out.
QList<TTekst> TekstoviProzora(QWidget *prozor)
{
    QList<TTekst> t;
    const QString ime = QLatin1String(prozor->metaObject()->className());
    Dodaj(t, ime + QStringLiteral(" title"), prozor->windowTitle());
    // findChildren doesn't give the window itself, so it is added, or its own tool tip and the
    // like would be missed. Controls that are hidden at the moment are gathered too.
    QList<QWidget *> dijelovi = prozor->findChildren<QWidget *>();
    dijelovi << prozor;
    for (QWidget *w : dijelovi) {
        // Windows owned by this one are its children as well, and their controls are left to their
        // own call. A menu is a window of its own to Qt, so without the exception every menu would
        // be passed over.
        if (w->window() != prozor && !qobject_cast<QMenu *>(w))
            continue;
        const QString gdje = ime + QLatin1Char(' ') + QLatin1String(w->metaObject()->className()) +
                             QLatin1Char(' ') + w->objectName();
        Dodaj(t, gdje + QStringLiteral(" tool tip"), w->toolTip());
        Dodaj(t, gdje + QStringLiteral(" status tip"), w->statusTip());
        Dodaj(t, gdje + QStringLiteral(" what's this"), w->whatsThis());
        if (auto *l = qobject_cast<QLabel *>(w))
            Dodaj(t, gdje, l->text());
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            Dodaj(t, gdje, b->text());
        if (auto *g = qobject_cast<QGroupBox *>(w))
            Dodaj(t, gdje, g->title());
        if (auto *m = qobject_cast<QMenu *>(w))
            Dodaj(t, gdje, m->title());
        if (auto *b = qobject_cast<QToolBar *>(w))
            Dodaj(t, gdje, b->windowTitle());
        if (auto *c = qobject_cast<QComboBox *>(w))
            for (int i = 0; i < c->count(); ++i)
                Dodaj(t, gdje + QStringLiteral(" item"), c->itemText(i));
        // Only the placeholder, since the text in the field is a person's. The same holds for the
        // spin box below, of which only the suffix is taken.
        if (auto *e = qobject_cast<QLineEdit *>(w))
            Dodaj(t, gdje + QStringLiteral(" placeholder"), e->placeholderText());
        if (auto *s = qobject_cast<QSpinBox *>(w))
            Dodaj(t, gdje + QStringLiteral(" suffix"), s->suffix());
        if (auto *p = qobject_cast<QProgressBar *>(w))
            Dodaj(t, gdje + QStringLiteral(" format"), p->format());
        if (auto *k = qobject_cast<QTabWidget *>(w))
            for (int i = 0; i < k->count(); ++i) {
                Dodaj(t, gdje + QStringLiteral(" tab"), k->tabText(i));
                Dodaj(t, gdje + QStringLiteral(" tab tool tip"), k->tabToolTip(i));
            }
        // A column without a header item gives null and is skipped.
        if (auto *tb = qobject_cast<QTableWidget *>(w))
            for (int i = 0; i < tb->columnCount(); ++i)
                if (const QTableWidgetItem *z = tb->horizontalHeaderItem(i))
                    Dodaj(t, gdje + QStringLiteral(" header"), z->text());
        if (auto *v = qobject_cast<QChartView *>(w))
            DodajGraf(t, gdje, v->chart());
    }
    // Actions are not widgets, so they need a search of their own. An action without a tool tip
    // gives one made from its text.
    for (QAction *a : prozor->findChildren<QAction *>()) {
        const QString gdje = ime + QStringLiteral(" action ") + a->objectName();
        Dodaj(t, gdje, a->text());
        Dodaj(t, gdje + QStringLiteral(" tool tip"), a->toolTip());
        Dodaj(t, gdje + QStringLiteral(" status tip"), a->statusTip());
    }
    return t;
}

// Access keys used twice among the menu bar and the controls of a window,
// or within one menu.
QStringList DvaputTipke(QWidget *prozor)
{
    QStringList losi;
    // Goes through one group of texts that share their keys and reports each clash with the text
    // that last had the key. With "&Save", "&Select" and "Clo&se" it reports the first with the
    // second, then the second with the third.
    const auto provjeri = [&losi](const QString &gdje, const QStringList &tekstovi) {
        QHash<QChar, QString> vidjeno;
        for (const QString &t : tekstovi) {
            const QChar k = Tipka(t);
            if (k.isNull())
                continue;
            if (vidjeno.contains(k))
                losi << QStringLiteral("%1: \"%2\" and \"%3\"").arg(gdje, vidjeno.value(k), t);
            vidjeno.insert(k, t);
        }
    };
    QStringList prozorski;
    // The menu bar is asked for only if there is one, because menuBar() would otherwise create it.
    if (auto *g = qobject_cast<QMainWindow *>(prozor); g && g->menuWidget())
        for (QAction *a : g->menuBar()->actions())
            prozorski << a->text();
    for (QWidget *w : prozor->findChildren<QWidget *>()) {
        if (w->window() != prozor)
            continue;
        // A label's "&" is an access key only when the label has a buddy to pass the focus to.
        if (auto *l = qobject_cast<QLabel *>(w); l && l->buddy())
            prozorski << l->text();
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            prozorski << b->text();
    }
    provjeri(QLatin1String(prozor->metaObject()->className()), prozorski);
    // Keys within a menu count only while it is open, so each menu, submenus included, is a group
    // apart from the window and from the other menus.
    for (QMenu *m : prozor->findChildren<QMenu *>()) {
        QStringList stavke;
        for (QAction *a : m->actions())
            stavke << a->text();
        provjeri(m->title(), stavke);
    }
    return losi;
}

}  // namespace

class TPrijevodTest : public QObject {
    Q_OBJECT

    QTemporaryDir mapa_;
    QList<TPorukaTs> ts_;

    QString Put(const QString &ime) const { return mapa_.filePath(ime); }

    // A person's way through the windows; every text they showed or asked with.
    QList<TTekst> Obilazak()
    {
        // The translator or the language has to be in place before this is called, since the
        // windows are built and filled in here. Questions and file dialogs are answered from the
        // queues in upiti, so each answer has to be queued before the call that asks, in the order
        // of the asking.
        QList<TTekst> t;
        const auto dodaj = [&t](const QList<TTekst> &novi) { t << novi; };
        TLazniUpiti upiti;
        auto *f = new TMainForm;
        // Set through the translation under the About box's own context, so that this label can be
        // judged like the others.
        f->AboutBox->Version->setText(QCoreApplication::translate("TAboutBox", "Version 0.8 R1 Build 30"));
        f->show();
        dodaj(TekstoviProzora(f));

        // A new document, started before it was saved.
        f->FileNew();
        f->BBStartMorvikClick();
#ifdef MORVIK_S_EKSPERIMENTOM
        f->EksperimentFm->Pokreni();
#endif
        dodaj(TekstoviProzora(f));

        // A curve fitted to points: every window has something to show.
        // (The new document is not saved.)
        for (const QString &ime : QDir(mapa_.path()).entryList(QDir::Files))
            QFile::remove(Put(ime));
        // The loop above removes files only, so the directories an earlier walk left have to go
        // separately. Two tests make this walk in the same temporary directory.
        QDir(Put(QStringLiteral("puls.exp"))).removeRecursively();
        QDir(Put(QStringLiteral("puls.tune"))).removeRecursively();
        // QFile::copy doesn't overwrite: a puls.ul left from the walk before would make it fail.
        QFile::copy(QStringLiteral(MORVIK_PRIMJERI "/pulse.ul"), Put(QStringLiteral("puls.ul")));
        // Two choices for one call: the empty one goes to the new document, which stays unsaved,
        // and the path to the opening itself.
        upiti.izbori.enqueue(std::nullopt);
        upiti.izbori.enqueue(Put(QStringLiteral("puls.ul")));
        f->FileOpen();
        dodaj(TekstoviProzora(f));
        for (TUnosFm *u : {static_cast<TUnosFm *>(f->UnosGranicaFm), static_cast<TUnosFm *>(f->UnosTocakaFm)}) {
            u->show();
            dodaj(TekstoviProzora(u));
            u->hide();
        }
        // These headers are given by the drawing method and not held in a control, so
        // TekstoviProzora can't find them.
        for (int c = 1; c <= 2; ++c)
            Dodaj(t, QStringLiteral("bounds header"), f->UnosGranicaFm->SGGraniceDrawCell(c, 0).tekst);
        for (QDialog *d : {static_cast<QDialog *>(f->PropFm), static_cast<QDialog *>(f->AboutBox)}) {
            d->show();
            dodaj(TekstoviProzora(d));
            d->hide();
        }
        upiti.odgovori.enqueue(TPoruka::No);
        f->AboutBox->ProgramIconClick();

        // A run, its endings and refusals, and its chart.
        f->BBStartMorvikClick();
        TVrstaFm *w = f->VrstaFm;
        dodaj(TekstoviProzora(w));
        // Both names are queued before the single click, so that a second one is at hand if the
        // first is turned down.
        upiti.izbori.enqueue(Put(QStringLiteral("TEMP.$$$")));
        upiti.izbori.enqueue(Put(QStringLiteral("puls.out")));
        w->SBDatClick();
        // 99999999999 is more than 32 bits can hold (4294967295 at most). The start with 3 is the
        // one whose outcome is awaited below.
        w->ESjeme->setText(QStringLiteral("99999999999"));
        w->BBStartClick();
        w->ESjeme->setText(QStringLiteral("3"));
        w->BBStartClick();
        // The Qt Test macros leave the function with a plain return, which a function that returns
        // a list can't have, hence the lambda. A failure or a timeout marks the test as failed,
        // but leaves only the lambda: the walk goes on.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(w->ZadnjiIshod().has_value(), Strpljenje); }();
        w->BBGrafClick();
        dodaj(TekstoviProzora(w));
        dodaj(TekstoviProzora(w->GrafFm));
        // A hover text shows only under the mouse, so it is asked for directly. It is made from
        // the history read here, so it comes after the run.
        Dodaj(t, QStringLiteral("chart hover"), TNizovi::Opis(morvik::ProcitajPovijest(), 10));
        // An empty choice means that no file is picked, but the dialog's title and filter are
        // still recorded and are gathered at the end of the walk.
        upiti.izbori.enqueue(std::nullopt);
        w->BBSpremiNajboljuClick();
        upiti.izbori.enqueue(std::nullopt);
        w->GrafFm->SpremiSliku();
        w->BBNastaviIzStanjaClick();
        w->BBCloseClick();
        // Every ending, every refusal of an output or a state, every limit.
        for (morvik::Kraj k : {morvik::Kraj::Zavrsen, morvik::Kraj::Zaustavljen, morvik::Kraj::Odbijen,
                               morvik::Kraj::Zapis, morvik::Kraj::Greska}) {
            morvik::Ishod i;
            i.KrajRuna = k;
            // Only a refusal is given a reason code; the other endings keep 0.
            i.Razlog = k == morvik::Kraj::Odbijen ? MORVIK_GRESKA_NASTAVAK : 0;
            i.X = {1.5};
            Dodaj(t, QStringLiteral("ending"), TUpravljacRuna::TekstKraja(i));
            // Each ending is worded twice, first without an exception text and then with one.
            i.Iznimka = "bad_alloc";
            Dodaj(t, QStringLiteral("ending"), TUpravljacRuna::TekstKraja(i));
            Dodaj(t, QStringLiteral("best"), TUpravljacRuna::OpisNajboljeg(i));
        }
        // Counts through the causes by number, so they have to stay consecutive, with PredugoIme
        // first and NijeObicna last. A cause added outside these two would not be tried.
        for (int r = morvik::GreskaIzlaza::PredugoIme; r <= morvik::GreskaIzlaza::NijeObicna; ++r)
            Dodaj(t, QStringLiteral("output"),
                  TUpravljacRuna::OpisGreskeIzlaza({static_cast<morvik::GreskaIzlaza::Uzrok>(r), ENOENT}));
        // One past the last known code, so that the text for an unknown state is gathered too. The
        // loop over the limits below does the same.
        for (int k = MORVIK_STANJE_U_REDU; k <= MORVIK_STANJE_DRUGI_PARAMETRI + 1; ++k)
            Dodaj(t, QStringLiteral("state"), TUpravljacRuna::OpisStanja(k, EISDIR, Put(QStringLiteral("s.mkt"))));
        for (int k = MORVIK_GRESKA_VPOP; k <= MORVIK_GRESKA_NASTAVAK + 1; ++k)
            Dodaj(t, QStringLiteral("limit"), PorukaProvjere(k));
        for (int rbr : {0, 10, 20, 21, 22, 25, 30, 99})
            Dodaj(t, QStringLiteral("function"), OpisFunkcije(rbr));

        // The help, searched for a word no page has.
        PomocSadrzaj(f);
        [&] { QVERIFY(PomocFm); }();
        dodaj(TekstoviProzora(PomocFm));
        {
            // Waits only if the index isn't ready yet: a spy made after the signal had come would
            // wait out its 20 seconds for nothing.
            if (!PomocFm->PretragaSpremna())
                QSignalSpy(PomocFm.data(), &TPomocFm::PretragaIndeksirana).wait(20000);
            // Made before the key press, so that the end of the search can't slip by unseen.
            QSignalSpy gotovo(PomocFm->Engine()->searchEngine(), &QHelpSearchEngine::searchingFinished);
            PomocFm->PrikaziPretragu();
            auto *upit = PomocFm->findChild<QLineEdit *>(QStringLiteral("EPretraga"));
            upit->setText(QStringLiteral("qqzzqq"));
            QTest::keyClick(upit, Qt::Key_Return);
            [&] { QVERIFY(gotovo.wait(20000)); }();
            // TekstoviProzora doesn't take the contents of a text browser, so the answer to a
            // search without hits is read here.
            Dodaj(t, QStringLiteral("search"),
                  PomocFm->findChild<QTextBrowser *>(QStringLiteral("MRezultati"))->toPlainText());
        }

#ifdef MORVIK_S_EKSPERIMENTOM
        // An experiment with its results.
        TEksperimentFm *e = f->EksperimentFm;
        e->show();
        TNacrtEksperimenta d;
        d.Varijacije[0].Kljuc = QStringLiteral("VELPOP");
        d.Varijacije[0].Popis = QStringLiteral("20, 30");
        d.Runova = 2;
        d.Ciljevi = {0.5};
        e->PostaviNacrt(d);
        e->CBNacin[1]->setCurrentIndex(1);
        e->BBPokreni->click();
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!e->Eksperiment().UTijeku(), Strpljenje); }();
        // The row is selected before MRun is read below, since that field tells of a single run.
        e->TBRunovi->selectRow(0);
        dodaj(TekstoviProzora(e));
        // Keeps the first two blocks between blank lines: of "A\n\nB\n\nC" it takes "A\n\nB".
        Dodaj(t, QStringLiteral("experiment run"), e->MRun->toPlainText().section(QStringLiteral("\n\n"), 0, 1));
        // Table cells are left out of TekstoviProzora as data, but this column holds worded
        // endings, so it is added by hand.
        for (int i = 0; i < e->TBRunovi->rowCount(); ++i)
            Dodaj(t, QStringLiteral("experiment ending"), e->TBRunovi->item(i, 3)->text());
        const morvik::exp::PodaciGrafa g = GrafEksperimenta(e->Eksperiment().Rezultati());
        for (const std::string &n : {g.N.Kutije, g.N.Konvergencija, g.N.Vrijednost, g.N.Generacija, g.N.Cilj,
                                     g.N.DoCilja, g.N.DoCiljeva, g.N.Udio, g.N.Evaluacija})
            Dodaj(t, QStringLiteral("experiment plot"), QString::fromStdString(n));
        Dodaj(t, QStringLiteral("experiment explanations"), e->MObjasnjenja->toPlainText());
        // A tuning of the same file, with its page.
        e->RBPodesavanje->setChecked(true);
        dodaj(TekstoviProzora(e));
        // Looked up by the item's data and not by its shown text, which changes with the language.
        e->CBRaspon[0]->setCurrentIndex(e->CBRaspon[0]->findData(QStringLiteral("VELPOP")));
        // From 20 to 60 in steps of 10, that is four steps.
        e->SERasponOd[0]->SetValue(20);
        e->SERasponDo[0]->SetValue(60);
        e->SERasponKorak[0]->SetValue(10);
        e->SEBudzet->SetValue(40);
        e->EBaza->clear();
        e->BBPokreni->click();
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!e->Eksperiment().UTijeku(), Strpljenje); }();
        // Makes sure that the results at hand are the tuning's, before its texts are gathered.
        [&] { QVERIFY(e->Eksperiment().Rezultati().Utrka); }();
        dodaj(TekstoviProzora(e));
        Dodaj(t, QStringLiteral("tuning eliminations"), e->MEliminacije->toPlainText());
        Dodaj(t, QStringLiteral("tuning end"), e->Eksperiment().Poruka());
        e->RBMreza->setChecked(true);
        TNacrtEksperimenta bezSjemena;
        // A design with no runs is only checked, never started, to get the general message of the
        // check.
        bezSjemena.Runova = 0;
        Dodaj(t, QStringLiteral("experiment design"), ProvjeriNacrtEksperimenta(bezSjemena, {}).Opci);
        e->TBRunovi->clearSelection();
        e->OtvoriKaoDokument();
        upiti.izbori.enqueue(std::nullopt);
        e->IzveziTablicu();
        upiti.izbori.enqueue(std::nullopt);
        e->SpremiGraf();
        upiti.izbori.enqueue(std::nullopt);
        e->OtvoriEksperiment();
        e->hide();
#endif

        // The way out.
        upiti.odgovori.enqueue(TPoruka::No);
        // Closed before the messages are gathered, so that the question asked on closing is among
        // them.
        f->close();
        for (const TZapisPoruke &p : upiti.poruke) {
            Dodaj(t, QStringLiteral("message title"), p.naslov);
            Dodaj(t, QStringLiteral("message"), p.tekst);
        }
        for (const TDatotecniDijalog &dd : upiti.otvaranja + upiti.spremanja) {
            Dodaj(t, QStringLiteral("file dialog title"), dd.naslov);
            Dodaj(t, QStringLiteral("file dialog filter"), dd.filter);
            // The entry selected at first is one of the filter's own entries
            // (the filter asked for its translation whole), or said apart.
            if (!dd.filter.split(QStringLiteral(";;")).contains(dd.odabraniFilter))
                Dodaj(t, QStringLiteral("file dialog filter"), dd.odabraniFilter);
        }
        // Deleted while upiti still exists, so that anything asked on the way down still finds its
        // answers there.
        delete f;
        return t;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(mapa_.isValid());
        ts_ = ProcitajTs(QStringLiteral(MORVIK_PRIJEVODI_IZVOR "/morvik_en.ts"));
        // A guard against a hollow pass: with an empty or cut list the tests that go through it
        // would find nothing to report.
        QVERIFY(ts_.size() > 300);
    }

    // Runs after each test, failed ones too, so that a test that leaves early in English doesn't
    // pass that language on to the next.
    void cleanup() { PostaviJezik(*qApp, QLatin1String(JezikHrvatski)); }

    // Whole, and kept to its sources' form: the same placeholders, an access
    // key where the source has one, the same blanks and line breaks at the
    // ends (the texts are joined to others).
    void theTranslationIsWholeAndWellFormed()
    {
        QStringList losi;
        for (const TPorukaTs &p : ts_) {
            const QString gdje = p.kontekst + QStringLiteral(": ") + p.izvor;
            // A finished translation has no type, so any type at all counts as not translated,
            // even if there is a text.
            if (!p.vrsta.isEmpty() || p.prijevod.isEmpty())
                losi << gdje + QStringLiteral(" is not translated");
            if (Mjesta(p.izvor) != Mjesta(p.prijevod))
                losi << gdje + QStringLiteral(" has other placeholders: ") + p.prijevod;
            // Only whether there is a key is compared, since the letter may well differ between
            // the languages.
            if (Tipka(p.izvor).isNull() != Tipka(p.prijevod).isNull())
                losi << gdje + QStringLiteral(" has its access key otherwise: ") + p.prijevod;
            // The lazy middle leaves the blanks at the end to the second group: "  Best: " gives
            // two blanks and one. The dot has to match line breaks as well: otherwise a text of
            // several lines would not match, both groups would come out empty and a difference
            // would go unnoticed.
            static const QRegularExpression krajevi(QStringLiteral("^(\\s*).*?(\\s*)$"),
                                                    QRegularExpression::DotMatchesEverythingOption);
            const auto a = krajevi.match(p.izvor), b = krajevi.match(p.prijevod);
            if (a.captured(1) != b.captured(1) || a.captured(2) != b.captured(2))
                losi << gdje + QStringLiteral(" begins or ends otherwise: ") + p.prijevod;
        }
        QVERIFY2(losi.isEmpty(), qPrintable(losi.join(QLatin1Char('\n'))));
    }

    // With a translator that marks what it gives: no text without the mark
    // but names and data (the program's name, file names, numbers, the
    // parameter file's keys in capitals).
    void everyTextShownAsksForItsTranslation()
    {
        TOznacivac oznacivac;
        // Installed before the walk, because the main window and the texts it sets while being
        // built come into being inside it.
        QCoreApplication::installTranslator(&oznacivac);
        const QList<TTekst> tekstovi = Obilazak();
        QCoreApplication::removeTranslator(&oznacivac);
        QVERIFY(tekstovi.size() > 300);
        // Takes out whatever has a slash or a dot within a run of non-blanks, such as puls.ul or
        // 0.5.
        static const QRegularExpression datoteka(QStringLiteral("\\S*[/.]\\S*"));
        // A run of letters with at least one small letter: "VELPOP" doesn't match, "Velpop" does.
        static const QRegularExpression rijec(QStringLiteral("[^\\W\\d_]*\\p{Ll}[^\\W\\d_]*"));
        QStringList losi;
        for (const TTekst &t : tekstovi) {
            // One mark anywhere is enough, since a shown text may be joined from a translated part
            // and data.
            if (t.tekst.contains(TOznacivac::Lijevo))
                continue;
            QString bez = t.tekst;
            // The directory goes first and whole: if its path had a blank in it, the file pattern
            // could leave a piece of it behind as a word.
            bez.remove(mapa_.path()).remove(datoteka).remove(QStringLiteral("Morvik"));
            // Single letters are let through. "VELPOP = x" passes, while "VELPOP = 20 runs" is
            // reported for "runs".
            for (auto i = rijec.globalMatch(bez); i.hasNext();)
                if (i.next().capturedLength() >= 2) {
                    losi << t.gdje + QStringLiteral(": ") + t.tekst;
                    break;
                }
        }
        losi.removeDuplicates();
        QVERIFY2(losi.isEmpty(), qPrintable(losi.join(QLatin1Char('\n'))));
    }

    // In English: no Croatian text of the translation, whole or as a part,
    // and no Croatian letter.
    void inEnglishNoCroatianIsLeft()
    {
        QVERIFY(PostaviJezik(*qApp, QLatin1String(JezikEngleski)));
        QList<QStringList> hrvatski;
        for (const TPorukaTs &p : ts_) {
            // A text that is the same in both languages can't tell whether it was translated.
            if (p.izvor == p.prijevod)
                continue;
            // The source's words between its placeholders, those long
            // enough not to stand in an English text as well.
            QStringList dijelovi;
            // A shown text has its placeholders filled in, so the source can't be looked for
            // whole. "Spremi %1" gives "Spremi", just long enough at six letters; a lone "od" is
            // dropped, while a shorter part with a blank inside is kept.
            for (const QString &d : QString(p.izvor).remove(u'&').split(QRegularExpression(QStringLiteral("%[1-9]"))))
                if (d.trimmed().size() >= 6 || d.trimmed().contains(u' '))
                    dijelovi << d.trimmed();
            if (!dijelovi.isEmpty())
                hrvatski << dijelovi;
        }
        const QList<TTekst> tekstovi = Obilazak();
        QVERIFY(tekstovi.size() > 300);
        // Catches Croatian texts that the translation file doesn't hold at all, and which the
        // comparison with its sources can't find.
        static const QRegularExpression slova(QString::fromUtf8("[čćđšžČĆĐŠŽ]"));
        QStringList losi;
        for (const TTekst &t : tekstovi) {
            // The access key may stand elsewhere or be missing in the shown text, so "&" is
            // removed here as it was from the sources.
            const QString tekst = QString(t.tekst).remove(u'&');
            bool hr = tekst.contains(slova);
            // A single part found is enough: a text that is Croatian only in one piece is reported
            // too.
            for (const QStringList &dijelovi : hrvatski)
                hr = hr || std::any_of(dijelovi.begin(), dijelovi.end(),
                                       [&](const QString &d) { return tekst.contains(d); });
            if (hr)
                losi << t.gdje + QStringLiteral(": ") + t.tekst;
        }
        // The walk gathers some windows more than once, so the same text would be listed again and
        // again.
        losi.removeDuplicates();
        QVERIFY2(losi.isEmpty(), qPrintable(losi.join(QLatin1Char('\n'))));
    }

    // In English each access key of a window, and of a menu, is one
    // control's.
    void inEnglishAccessKeysAreDistinct()
    {
        QVERIFY(PostaviJezik(*qApp, QLatin1String(JezikEngleski)));
        // Declared before the window, so that it outlives it and can still answer while the window
        // is destroyed.
        TLazniUpiti upiti;
        TMainForm f;
        f.FileNew();
        // The help window has to be opened before the list below is made, since PomocFm is read
        // there.
        PomocSadrzaj(&f);
        QList<QWidget *> prozori{&f, f.VrstaFm, f.VrstaFm->GrafFm, f.UnosGranicaFm,
                                 f.UnosTocakaFm, f.PropFm, PomocFm.data()};
#ifdef MORVIK_S_EKSPERIMENTOM
        f.EksperimentFm->show();
        prozori << f.EksperimentFm;
#endif
        QStringList losi;
        for (QWidget *w : prozori)
            losi << DvaputTipke(w);
        QVERIFY2(losi.isEmpty(), qPrintable(losi.join(QLatin1Char('\n'))));
    }
};

// Creates the QApplication that PostaviJezik is given as qApp, then runs initTestCase and the
// tests in the order of their declaration, with cleanup after each.
QTEST_MAIN(TPrijevodTest)
#include "prijevod_test.moc"
