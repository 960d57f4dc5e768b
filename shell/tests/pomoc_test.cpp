// The help window on the manual as built, in Croatian and in English: where
// the manual is found, that its contents, index and links all lead to pages
// that exist, that the full-text search finds what a user would look for,
// that the two languages have the same pages, contents and index, and that
// every way of asking for help opens the page it should, in the language of
// the windows.
#include <QAction>
#include <QDir>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTextBlock>
#include <QXmlStreamReader>
#include <QtTest>

#include "shell/tests/DatotekeTestova.h"
#include "shell/tests/LazniUpiti.h"
#include "shell/prozori/Main.h"
#include "shell/prozori/About.h"
#include "shell/prozori/OptionsFm.h"
#include "shell/prozori/Pomoc.h"
#include "shell/prozori/Vrsta.h"
#include "shell/prozori/Jezik.h"
#include "shell/kontrole/SpinEdit.h"

namespace {

// The macro must be a string literal, because the English path is made by joining "/en" to it at
// compile time. The English folder thus lies inside the Croatian one; the page lists below take
// files alone and do not descend, so the two sets of pages stay apart.
const QString IzvorHr = QStringLiteral(MORVIK_PRIRUCNIK_IZVOR);
const QString IzvorEn = QStringLiteral(MORVIK_PRIRUCNIK_IZVOR "/en");

// A help project's contents as a tree of references ("ref" of every
// section, a child's indented under its page) and its keywords' references
// in order.
struct TProjekt {
    // Two spaces stand before a reference for each level of depth, so comparing two lists compares
    // the nesting as well as the order: "a.html" followed by "  a.html#b" differs from the same
    // two references side by side.
    QStringList sadrzaj, kazalo;
};

// A project that cannot be opened gives two empty lists, and broken XML ends the loop early with
// what was read so far. Neither is reported here, so the caller has to check that the lists are
// long enough before it compares them.
TProjekt ProcitajProjekt(const QString &put)
{
    TProjekt p;
    QFile f(put);
    if (!f.open(QIODevice::ReadOnly))
        return p;
    QXmlStreamReader xml(&f);
    int dubina = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        // The depth is used before it is raised: a top-level section gets 0 blanks, its child 2, a
        // grandchild 4. The end tag lowers it again, so the next sibling starts at its own level.
        if (xml.isStartElement() && xml.name() == QLatin1String("section"))
            p.sadrzaj << QString(2 * dubina++, u' ') + xml.attributes().value(QLatin1String("ref")).toString();
        else if (xml.isEndElement() && xml.name() == QLatin1String("section"))
            --dubina;
        else if (xml.isStartElement() && xml.name() == QLatin1String("keyword"))
            p.kazalo << xml.attributes().value(QLatin1String("ref")).toString();
    }
    return p;
}

// The anchors (id and name) of a page.
QStringList Sidra(const QString &put)
{
    static const QRegularExpression sidro(QStringLiteral("\\b(?:id|name)=\"([^\"]+)\""));
    QStringList s;
    for (auto i = sidro.globalMatch(QString::fromUtf8(Procitaj(put))); i.hasNext();)
        s << i.next().captured(1);
    // Sorted, so that the order of anchors on a page does not count. Repeats are kept: an anchor
    // that stands twice in one language and once in the other makes the lists differ.
    s.sort();
    return s;
}

QString ImeStranice(const QUrl &u) { return u.fileName(); }

// "datoteka.html#kljuc-V" for a page address.
QString StranicaIAdresa(const QUrl &u)
{
    // The host and the folder are dropped, so the same expected text serves both languages, whose
    // manuals differ in the host of their addresses.
    return u.hasFragment() ? u.fileName() + QLatin1Char('#') + u.fragment() : u.fileName();
}

void CekajSadrzaj(QHelpEngine *e)
{
    // The wait is entered just when the contents are being built or still empty. With the contents
    // already there the signal would not come again, and the wait would run out its 10 seconds. A
    // failed QVERIFY in a helper such as this marks the test as failed but returns from the helper
    // alone; the calling test goes on.
    if (e->contentModel()->isCreatingContents() || e->contentModel()->rowCount() == 0) {
        QSignalSpy gotov(e->contentModel(), &QHelpContentModel::contentsCreated);
        QVERIFY(gotov.wait(10000));
    }
}

void CekajKazalo(QHelpEngine *e)
{
    if (e->indexModel()->isCreatingIndex() || e->indexModel()->rowCount() == 0) {
        QSignalSpy gotov(e->indexModel(), &QHelpIndexModel::indexCreated);
        QVERIFY(gotov.wait(10000));
    }
}

void CekajIndeks(TPomocFm *p)
{
    // Full-text searches need this first. The window is asked before the spy is set up, since an
    // index finished earlier sends no further signal. The limit is twice that of the contents and
    // the keywords.
    if (!p->PretragaSpremna())
        QVERIFY(QSignalSpy(p, &TPomocFm::PretragaIndeksirana).wait(20000));
}

// The pages that a full-text search for the words finds.
QStringList Nadji(QHelpEngine *e, const QString &upit)
{
    QHelpSearchEngine *s = e->searchEngine();
    // The spy has to exist before search() is called, or a quick finish could pass unseen.
    QSignalSpy gotov(s, &QHelpSearchEngine::searchingFinished);
    s->search(upit);
    // A search that times out gives a text in place of a page name, not an empty list, which would
    // look like a search without hits. A caller that prints the list then shows the reason.
    if (!gotov.wait(10000))
        return {QStringLiteral("(search did not finish)")};
    QStringList stranice;
    for (const QHelpSearchResult &r : s->searchResults(0, s->searchResultCount()))
        stranice << ImeStranice(r.url());
    return stranice;
}

}  // namespace

// The tests of the manual itself, run once for each language. They share one help window, made in
// initTestCase and kept to the end, so the current page, the search field and the results carry
// over from one test to the next; a test that depends on them must set or clear them itself.
class TPomocTest : public QObject {
    Q_OBJECT

    const QString jezik_;
    // The folder of the pages the manual is built from. Tests take the list of pages from here and
    // look them up in the built manual, so a page left out of the build is noticed.
    const QString izvor_;
    TPomocFm *pomoc = nullptr;
    bool Engleski() const { return jezik_ == QLatin1String(JezikEngleski); }

    // The text of a page of the manual, as the window reads it.
    QString Tekst(const QUrl &u) { return QString::fromUtf8(pomoc->Engine()->fileData(u)); }

    // The address leads to a page, and its fragment to an anchor on it.
    void ProvjeriAdresu(const QUrl &u, const QString &odakle)
    {
        // The page is read without the fragment, and the fragment is then sought in the page's
        // text. For "datoteka.html#kljuc-V" the page must not be empty and must hold id="kljuc-V"
        // or name="kljuc-V".
        const QString html = Tekst(u.adjusted(QUrl::RemoveFragment));
        QVERIFY2(!html.isEmpty(), qPrintable(odakle + QStringLiteral(": no page ") + u.toString()));
        if (u.hasFragment()) {
            // Escaped, so that a dot or another special character in a fragment matches itself and
            // not a pattern.
            const QString id = QRegularExpression::escape(u.fragment());
            QVERIFY2(html.contains(QRegularExpression(QStringLiteral("(id|name)=\"%1\"").arg(id))),
                     qPrintable(odakle + QStringLiteral(": no anchor ") + StranicaIAdresa(u)));
        }
    }

public:
    // Any language other than English takes the Croatian pages as its source, while the window
    // gets the language as given.
    explicit TPomocTest(const QString &jezik)
        : jezik_(jezik), izvor_(jezik == QLatin1String(JezikEngleski) ? IzvorEn : IzvorHr)
    {
    }

private slots:
    void initTestCase()
    {
        pomoc = new TPomocFm(MjestoPrirucnika(), nullptr, jezik_);
        // When this fails, Qt Test skips the remaining tests of the class, which would all use the
        // window.
        QVERIFY2(pomoc->Ucitan(), "the manual of the build cannot be opened");
    }

    void cleanupTestCase() { delete pomoc; }

    void mjestoPrirucnika_data()
    {
        // The second column has a meaning just with the first: it says whether the installed
        // folder holds both help files or the collection file alone. The last column names a
        // folder by a short word, as the real paths are known only once the temporary folder is
        // made.
        QTest::addColumn<bool>("instalirano");
        QTest::addColumn<bool>("instaliranoCijelo");
        QTest::addColumn<bool>("gradnja");
        QTest::addColumn<QString>("ocekivano");
        QTest::newRow("installed wins over the build") << true << true << true << "share";
        QTest::newRow("only in the build") << false << false << true << "build";
        QTest::newRow("installed without its help file") << true << false << true << "build";
        QTest::newRow("nowhere") << false << false << false << "";
    }

    void mjestoPrirucnika()
    {
        QFETCH(bool, instalirano);
        QFETCH(bool, instaliranoCijelo);
        QFETCH(bool, gradnja);
        QFETCH(QString, ocekivano);
        QTemporaryDir t;
        QVERIFY(t.isValid());
        const QString program = t.path() + QStringLiteral("/bin");
        const QString share = t.path() + QStringLiteral("/share/morvik/prirucnik");
        const QString build = t.path() + QStringLiteral("/build/doc/prirucnik");
        QVERIFY(QDir().mkpath(program));
        // Writes morvik.qhc in any case and morvik.qch on request. The row "installed without its
        // help file" thus has a folder that exists and holds a collection, and the search must
        // still pass over it to the build's.
        const auto napravi = [](const QString &mapa, bool knjiga) {
            QVERIFY(QDir().mkpath(mapa));
            Zapisi(mapa + QStringLiteral("/morvik.qhc"), "x");
            if (knjiga)
                Zapisi(mapa + QStringLiteral("/morvik.qch"), "x");
        };
        if (instalirano)
            napravi(share, instaliranoCijelo);
        if (gradnja)
            napravi(build, true);
        // The installed place is given relative to the program's folder: from <temp>/bin,
        // "../share/morvik/prirucnik" leads to <temp>/share/morvik/prirucnik. The result must come
        // back in that plain form, without the "..", to equal the expected path.
        const QString nadjeno =
            MjestoPrirucnika(program, QStringLiteral("../share/morvik/prirucnik"), build);
        const QString ocekivanaMapa = ocekivano == QLatin1String("share")   ? share
                                      : ocekivano == QLatin1String("build") ? build
                                                                            : QString();
        QCOMPARE(nadjeno, ocekivanaMapa);
    }

    // Page for page, section for section, keyword for keyword: what one
    // language's manual has, the other's has at the same place.
    void bothLanguagesHaveTheSamePagesContentsAndIndex()
    {
        // The comparison reads the source folders of both languages and not the window, so a
        // second pass would repeat the same work.
        if (!Engleski())
            QSKIP("compared once, with the English manual");
        const QStringList stranice = QDir(IzvorHr).entryList({QStringLiteral("*.html")}, QDir::Files);
        // Both listings come sorted by name, so equal sets of pages give equal lists and a page
        // missing in one language shows as a difference.
        QCOMPARE(QDir(IzvorEn).entryList({QStringLiteral("*.html")}, QDir::Files), stranice);
        for (const QString &s : stranice)
            QVERIFY2(Sidra(IzvorHr + QLatin1Char('/') + s) == Sidra(IzvorEn + QLatin1Char('/') + s),
                     qPrintable(s + QStringLiteral(" has other anchors in English")));
        const TProjekt hr = ProcitajProjekt(IzvorHr + QStringLiteral("/morvik.qhp"));
        const TProjekt en = ProcitajProjekt(IzvorEn + QStringLiteral("/morvik.qhp"));
        // Without this, two projects that could not be read would compare as equal empty lists.
        QVERIFY(hr.sadrzaj.size() > 50 && hr.kazalo.size() > 50);
        QCOMPARE(en.sadrzaj, hr.sadrzaj);
        QCOMPARE(en.kazalo, hr.kazalo);
    }

    void missingManualIsNotLoaded()
    {
        // Two ways to have no manual: no path at all, and a folder that exists but is empty. In
        // both the window must still be constructed and report that nothing is loaded.
        TPomocFm prazna(QString{});
        QVERIFY(!prazna.Ucitan());
        QTemporaryDir t;
        TPomocFm bezDatoteka(t.path());
        QVERIFY(!bezDatoteka.Ucitan());
    }

    void contentsHasEveryPageAtTopLevel()
    {
        CekajSadrzaj(pomoc->Engine());
        QHelpContentModel *m = pomoc->Engine()->contentModel();
        QStringList uSadrzaju;
        for (int i = 0; i < m->rowCount(); ++i)
            uSadrzaju << ImeStranice(m->contentItemAt(m->index(i, 0))->url());
        QStringList stranice = QDir(izvor_).entryList({QStringLiteral("*.html")}, QDir::Files);
        // Guards the loop below, which would pass without checking anything if the source folder
        // were wrong and the list empty.
        QVERIFY(stranice.size() >= 14);
        for (const QString &s : stranice)
            QVERIFY2(uSadrzaju.contains(s), qPrintable(s + QStringLiteral(" is not in the contents")));
        QCOMPARE(uSadrzaju.first(), QLatin1String(Stranica::Sadrzaj));
        QCOMPARE(uSadrzaju.last(), QLatin1String(Stranica::KakoKoristiti));
        // Together with the loop this rules out extras: when all the source pages are found at the
        // top level and the counts agree, no page stands there twice and no other entry is among
        // them.
        QCOMPARE(uSadrzaju.size(), stranice.size());
    }

    void everyContentsEntryLeadsToItsPlace()
    {
        CekajSadrzaj(pomoc->Engine());
        QHelpContentModel *m = pomoc->Engine()->contentModel();
        // A std::function, because the lambda calls itself for the children of each entry. The
        // walk starts from an invalid index, which in Qt's models stands for the root.
        // ProvjeriAdresu returns to the loop after a failure, so one bad entry does not hide the
        // ones after it.
        std::function<void(const QModelIndex &)> obidji = [&](const QModelIndex &roditelj) {
            for (int i = 0; i < m->rowCount(roditelj); ++i) {
                const QModelIndex ix = m->index(i, 0, roditelj);
                QHelpContentItem *stavka = m->contentItemAt(ix);
                ProvjeriAdresu(stavka->url(), QStringLiteral("contents '") + stavka->title() + '\'');
                obidji(ix);
            }
        };
        obidji({});
    }

    void everyIndexKeywordLeadsToItsPlace()
    {
        CekajKazalo(pomoc->Engine());
        QHelpIndexModel *m = pomoc->Engine()->indexModel();
        QVERIFY(m->rowCount() > 50);
        for (int i = 0; i < m->rowCount(); ++i) {
            const QString rijec = m->data(m->index(i, 0), Qt::DisplayRole).toString();
            // The keyword is looked up by the text shown in the list, as a user would choose it,
            // and may lead to more than one page; each of its links is checked.
            const QList<QHelpLink> linkovi = pomoc->Engine()->documentsForKeyword(rijec);
            QVERIFY2(!linkovi.isEmpty(), qPrintable(rijec));
            for (const QHelpLink &l : linkovi)
                ProvjeriAdresu(l.url, QStringLiteral("index '") + rijec + '\'');
        }
    }

    void everyLinkOfEveryPageLeadsToItsPlace()
    {
        // Takes the href of any tag, not just of links in the text, so files a page refers to in
        // its head are checked too.
        static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
        for (const QString &s : QDir(izvor_).entryList({QStringLiteral("*.html")}, QDir::Files)) {
            const QUrl stranica = pomoc->Adresa(s);
            const QString html = Tekst(stranica);
            // Shows that the page was really read. An empty text holds no links and would
            // otherwise pass the loop below unnoticed.
            QVERIFY2(html.contains(QStringLiteral("<title>")), qPrintable(s));
            for (auto it = href.globalMatch(html); it.hasNext();) {
                const QString cilj = it.next().captured(1);
                QVERIFY2(!cilj.contains(QStringLiteral("://")),
                         qPrintable(s + QStringLiteral(" links outside the manual: ") + cilj));
                // Resolved against the page it stands on: "sheme.html#turnir" leads to the
                // neighbouring page, and a bare "#turnir" to an anchor on the same page.
                ProvjeriAdresu(stranica.resolved(QUrl(cilj)), s);
            }
        }
    }

    void searchFindsTheRightPage_data()
    {
        QTest::addColumn<QString>("upit");
        QTest::addColumn<QString>("stranica");
        QTest::newRow("a parameter file key") << "VELPOP" << "datoteka.html";
        QTest::newRow("a long key word") << "K_MUT" << "datoteka.html";
        QTest::newRow("a term of function 25") << "cosh" << "funkcije.html";
        // The words searched for may differ by language, but the expected file does not, since
        // both manuals use the same file names.
        QTest::newRow("a term of function 6") << (Engleski() ? "arctan" : "arctg") << "funkcije.html";
        QTest::newRow("the latest-record file") << "TEMP" << "izvjestaj.html";
        QTest::newRow("a key in lower case") << "velpop" << "datoteka.html";
        QTest::newRow("a runner option") << "trace" << "morvik-run.html";
        // The asterisk asks for words that begin so; the quotes in the next row ask for the words
        // side by side in that order.
        QTest::newRow("a word's beginning") << (Engleski() ? "mutat*" : "mutac*") << "sheme.html";
        QTest::newRow("a phrase") << (Engleski() ? "\"end of the template\"" : "\"kraj predloška\"")
                                  << "ispis.html";
        QTest::newRow("the language") << "LANGUAGE" << "opcije.html";
    }

    void searchFindsTheRightPage()
    {
        QFETCH(QString, upit);
        QFETCH(QString, stranica);
        CekajIndeks(pomoc);
        const QStringList nadjeno = Nadji(pomoc->Engine(), upit);
        QVERIFY2(nadjeno.contains(stranica), qPrintable(nadjeno.join(' ')));
    }

    void searchWantsEveryWord()
    {
        CekajIndeks(pomoc);
        // The searches above find VELPOP on datoteka.html and cosh on funkcije.html. Asked for
        // together, neither page may come up for its one word. An empty result is allowed; a page
        // that is found must hold both words.
        const QStringList nadjeno = Nadji(pomoc->Engine(), QStringLiteral("VELPOP cosh"));
        QVERIFY(!nadjeno.contains(QStringLiteral("datoteka.html")));
        QVERIFY(!nadjeno.contains(QStringLiteral("funkcije.html")));
        for (const QString &s : nadjeno) {
            const QString tekst = Tekst(pomoc->Adresa(s));
            QVERIFY2(tekst.contains(QStringLiteral("VELPOP")) && tekst.contains(QStringLiteral("cosh")),
                     qPrintable(s));
        }
    }

    void searchTabShowsHitsAndOpensThem()
    {
        CekajIndeks(pomoc);
        pomoc->PrikaziPretragu();
        auto *upit = pomoc->findChild<QLineEdit *>(QStringLiteral("EPretraga"));
        auto *rezultati = pomoc->findChild<QTextBrowser *>(QStringLiteral("MRezultati"));
        QVERIFY(upit && rezultati);
        QSignalSpy gotov(pomoc->Engine()->searchEngine(), &QHelpSearchEngine::searchingFinished);
        upit->setText(QStringLiteral("VELPOP"));
        QTest::keyClick(upit, Qt::Key_Return);
        QVERIFY(gotov.wait(10000));
        const QString html = rezultati->toHtml();
        QVERIFY2(html.contains(QStringLiteral("datoteka.html")), qPrintable(html));
        // The signal is sent directly in place of a mouse click on the link, so the test does not
        // depend on where the hit is drawn.
        emit rezultati->anchorClicked(pomoc->Adresa(QStringLiteral("datoteka.html")));
        QCOMPARE(ImeStranice(pomoc->TrenutnaStranica()), QStringLiteral("datoteka.html"));

        upit->setText(QStringLiteral("nepostojecarijec"));
        QTest::keyClick(upit, Qt::Key_Return);
        // The spy from the first search serves again, because wait() counts just the signals that
        // arrive after it is called.
        QVERIFY(gotov.wait(10000));
        // The Croatian message is expected in the English pass as well: this class hands the
        // language to the help window alone and does not switch the program's own with
        // PostaviJezik.
        QVERIFY(rezultati->toPlainText().contains(QString::fromUtf8("Nijedna stranica")));
        pomoc->close();
    }

    // The search tab, from the query to the page it opens: the pages found,
    // and on the page opened every hit marked and the first in view. A
    // formula's fragment, which the index does not hold as a word, is
    // looked for in the pages' text.
    void searchMarksItsHitsInThePageItOpens_data()
    {
        QTest::addColumn<QString>("upit");
        QTest::addColumn<QString>("stranica");
        QTest::addColumn<QString>("oznaceno");  // each mark's text, in lower case
        QTest::newRow("a key word") << "VELPOP" << "datoteka.html" << "velpop";
        QTest::newRow("a formula's fragment") << "sin(10" << "funkcije.html" << "sin(10";
        // The blanks at both ends and the capitals must not matter: the query "  SIN(10πx) " has
        // to mark "sin(10πx)", without the blanks.
        QTest::newRow("a fragment in other case, with blanks") << "  SIN(10πx) " << "funkcije.html" << "sin(10πx)";
        QTest::newRow("no word of the index") << "10π" << "funkcije.html" << "10π";
    }

    void searchMarksItsHitsInThePageItOpens()
    {
        QFETCH(QString, upit);
        QFETCH(QString, stranica);
        QFETCH(QString, oznaceno);
        CekajIndeks(pomoc);
        pomoc->PrikaziPretragu();
        auto *polje = pomoc->findChild<QLineEdit *>(QStringLiteral("EPretraga"));
        // The results of the previous row are still in the shared window. Two rows after another
        // expect funkcije.html, so without clearing, the wait below could be satisfied by the old
        // list.
        pomoc->Rezultati->clear();
        polje->setText(upit);
        QTest::keyClick(polje, Qt::Key_Return);
        const QUrl adresa = pomoc->Adresa(stranica);
        // Polled until the page's address appears, because the results come after the key press
        // and not at once.
        QTRY_VERIFY2(pomoc->Rezultati->toHtml().contains(adresa.toString()), qPrintable(pomoc->Rezultati->toPlainText()));
        emit pomoc->Rezultati->anchorClicked(adresa);
        QCOMPARE(ImeStranice(pomoc->TrenutnaStranica()), stranica);
        const QList<QTextEdit::ExtraSelection> oznake = pomoc->Preglednik->extraSelections();
        QVERIFY(!oznake.isEmpty());
        const QString tekst = pomoc->Preglednik->toPlainText();
        // The expected marks are worked out from the plain text the browser shows: the number of
        // occurrences gives the number of marks, and the first one's offset gives both the start
        // of the first mark and the place of the cursor.
        const qsizetype prvi = tekst.indexOf(oznaceno, 0, Qt::CaseInsensitive);
        QCOMPARE(oznake.size(), tekst.count(oznaceno, Qt::CaseInsensitive));
        for (const QTextEdit::ExtraSelection &o : oznake)
            QCOMPARE(o.cursor.selectedText().toLower(), oznaceno);
        QCOMPARE(oznake.first().cursor.selectionStart(), prvi);
        QCOMPARE(pomoc->Preglednik->textCursor().position(), prvi);

        // Another page, by the contents: no marks.
        pomoc->PrikaziStranicu(QStringLiteral("sheme.html"));
        QVERIFY(pomoc->Preglednik->extraSelections().isEmpty());
        pomoc->close();
    }

    void indexTabOpensTheKeywordsPage()
    {
        CekajKazalo(pomoc->Engine());
        // Opens the index tab with the word already given; Return in its field then opens the
        // page. The expected address has the fragment too, so landing at the top of the right page
        // is not enough.
        pomoc->PrikaziKazalo(QStringLiteral("VELPOP"));
        QTest::keyClick(pomoc->EKazalo, Qt::Key_Return);
        QCOMPARE(StranicaIAdresa(pomoc->TrenutnaStranica()), QStringLiteral("datoteka.html#kljuc-V"));
        pomoc->close();
    }

    void pagesShowTheirText()
    {
        pomoc->PrikaziStranicu(QStringLiteral("funkcije.html#f25"));
        QVERIFY(pomoc->Preglednik->toPlainText().contains(QStringLiteral("cosh")));
        // The page's style sheet, named relative to it, is read from the manual.
        const QVariant stil = pomoc->Preglednik->loadResource(QTextDocument::StyleSheetResource,
                                                               QUrl(QStringLiteral("stil.css")));
        QVERIFY(stil.toByteArray().contains("h1"));
        // And applied: headings in the manual's colour.
        const QTextBlock naslov = pomoc->Preglednik->document()->firstBlock();
        QCOMPARE(naslov.text(), Engleski() ? QStringLiteral("Objective functions") : QStringLiteral("Funkcije cilja"));
        // The colour comes from the style sheet, so a heading drawn in the default colour shows
        // that the sheet was found but not used. The text is compared first, which also makes sure
        // the block has a fragment to ask.
        QCOMPARE(naslov.begin().fragment().charFormat().foreground().color(), QColor(0x8b, 0, 0));
        pomoc->close();
    }
};

// Every way of asking for help, in the program's own windows.
class TPomocNaredbeTest : public QObject {
    Q_OBJECT

    TLazniUpiti upiti;
    // Made anew for each test and each data row, and deleted after it, so no help window, history
    // or focus passes from one to the next.
    TMainForm *MainForm = nullptr;

    // Needs an open or hidden help window: PomocFm is null until help is first asked for.
    static QString Otvoreno() { return StranicaIAdresa(PomocFm->TrenutnaStranica()); }

private slots:
    void init()
    {
        MainForm = new TMainForm;
        MainForm->show();
        // Key presses and focus go to the active window, so the tests start after the main window
        // has become that.
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
    }

    void cleanup()
    {
        delete MainForm;
        MainForm = nullptr;
        // The help window goes with the main window.
        QVERIFY(PomocFm.isNull());
        upiti.obrisi();
    }

    void menuItemsAndToolButtonOpenTheirPages_data()
    {
        QTest::addColumn<QString>("naredba");
        QTest::addColumn<QString>("stranica");
        QTest::addColumn<QString>("kartica");
        QTest::newRow("Contents") << "HelpContentsItem" << "index.html" << "TSSadrzaj";
        QTest::newRow("Search for Help On") << "HelpSearchItem" << "index.html" << "TSPretraga";
        QTest::newRow("How to Use Help") << "HelpHowToUseItem" << "pomoc.html" << "TSSadrzaj";
        QTest::newRow("tool bar button") << "SBtnHelp" << "index.html" << "TSSadrzaj";
    }

    void menuItemsAndToolButtonOpenTheirPages()
    {
        QFETCH(QString, naredba);
        QFETCH(QString, stranica);
        QFETCH(QString, kartica);
        // The name is tried as a menu action first and as a tool button otherwise. A new row must
        // name one of the two, as the second lookup is used without a check.
        if (auto *a = MainForm->findChild<QAction *>(naredba))
            a->trigger();
        else
            MainForm->findChild<QToolButton *>(naredba)->click();
        QVERIFY(PomocFm);
        QVERIFY(PomocFm->isVisible());
        QCOMPARE(Otvoreno(), stranica);
        QCOMPARE(PomocFm->PCPomoc->currentWidget()->objectName(), kartica);
        // The field gets the focus once the window is active, which may take a few rounds of the
        // event loop.
        if (kartica == QLatin1String("TSPretraga"))
            QTRY_VERIFY(PomocFm->findChild<QLineEdit *>(QStringLiteral("EPretraga"))->hasFocus());
        QVERIFY(upiti.poruke.isEmpty());
    }

    void helpIsOneWindowReused()
    {
        MainForm->HelpContentsItem->trigger();
        TPomocFm *prvi = PomocFm;
        // The history becomes index.html, sheme.html, pomoc.html. One step back from the last must
        // give sheme.html, which shows that the second request kept the history of the same
        // window.
        PomocFm->PrikaziStranicu(QStringLiteral("sheme.html"));
        MainForm->HelpHowToUseItem->trigger();
        QCOMPARE(PomocFm.data(), prvi);
        QCOMPARE(Otvoreno(), QStringLiteral("pomoc.html"));
        // Back returns to the page before.
        PomocFm->SBNatrag->click();
        QCOMPARE(Otvoreno(), QStringLiteral("sheme.html"));
    }

    void optionsHelpButtonOpensTheOptionsPageOverTheDialog()
    {
        QString otvoreno;
        bool modalna = false;
        // exec() does not return until the dialog closes, so the work is queued beforehand and
        // runs in the dialog's own event loop. The results go into the variables outside and are
        // compared afterwards; reject() is reached even when no help window appeared, or exec()
        // would not end.
        QTimer::singleShot(0, MainForm->PropFm, [&] {
            MainForm->PropFm->Button3->click();
            if (PomocFm) {
                otvoreno = Otvoreno();
                modalna = PomocFm->isModal();
                PomocFm->close();
            }
            MainForm->PropFm->reject();
        });
        MainForm->PropFm->exec();
        QCOMPARE(otvoreno, QStringLiteral("opcije.html"));
        // Usable while the dialog waits.
        QVERIFY(modalna);
        // Afterwards an ordinary window again.
        MainForm->HelpContentsItem->trigger();
        QVERIFY(!PomocFm->isModal());
    }

    // Help asked for from a modal dialog takes the mouse and the keys while
    // the dialog waits (a click in the contents opens its page), and once
    // it goes, the dialog has the input again: Esc closes the help, then
    // the dialog.
    void helpOverAModalDialogWorksAndGivesTheDialogBack_data()
    {
        QTest::addColumn<QString>("dijalog");
        QTest::addColumn<QString>("stranica");
        QTest::newRow("the options' Help button") << "TPropFm" << "opcije.html";
        QTest::newRow("F1 in the about box") << "TAboutBox" << "index.html";
    }

    void helpOverAModalDialogWorksAndGivesTheDialogBack()
    {
        QFETCH(QString, dijalog);
        QFETCH(QString, stranica);
        // The casts give both branches the common type QDialog, which the conditional operator
        // needs.
        QDialog *d = dijalog == QLatin1String("TPropFm") ? static_cast<QDialog *>(MainForm->PropFm)
                                                         : static_cast<QDialog *>(MainForm->AboutBox);
        QString otvoreno, nakonKlika;
        bool dijalogVracen = false;
        QTimer::singleShot(0, d, [&] {
            QVERIFY(QTest::qWaitForWindowActive(d));
            if (d == MainForm->PropFm)
                MainForm->PropFm->Button3->click();
            else
                QTest::keyClick(d, Qt::Key_F1);
            QVERIFY(PomocFm && PomocFm->isVisible());
            otvoreno = Otvoreno();
            QVERIFY(QTest::qWaitForWindowActive(PomocFm));
            QHelpEngine *e = PomocFm->Engine();
            CekajSadrzaj(e);
            QHelpContentWidget *stablo = e->contentWidget();
            // A section of a page: its page opens at it, and it stays marked.
            QModelIndex turnir;
            // Looks for sheme.html among the top-level entries and takes its second section, row
            // 1, which the manual has as "turnir". Moving the sections of that page about changes
            // what this click opens.
            for (int i = 0; i < stablo->model()->rowCount() && !turnir.isValid(); ++i) {
                const QModelIndex stranicaSadrzaja = stablo->model()->index(i, 0);
                if (ImeStranice(e->contentModel()->contentItemAt(stranicaSadrzaja)->url()) == QLatin1String("sheme.html"))
                    turnir = stablo->model()->index(1, 0, stranicaSadrzaja);
            }
            QVERIFY(turnir.isValid());
            // The section has to be unfolded and scrolled into view first, as a hidden row has no
            // rectangle to click in.
            stablo->expand(turnir.parent());
            stablo->scrollTo(turnir);
            QTest::mouseClick(stablo->viewport(), Qt::LeftButton, {}, stablo->visualRect(turnir).center());
            nakonKlika = Otvoreno();
            QCOMPARE(stablo->currentIndex(), turnir);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY(!PomocFm->isVisible());
            dijalogVracen = QTest::qWaitForWindowActive(d);
            // Esc goes to the widget with the focus, or to the dialog itself if none has it.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d, Qt::Key_Escape);
            // A dialog that missed its Esc is not left blocking the test.
            QTimer::singleShot(2000, d, &QDialog::reject);
        });
        // Esc ends a dialog with Rejected.
        QCOMPARE(d->exec(), int(QDialog::Rejected));
        QCOMPARE(otvoreno, stranica);
        QCOMPARE(nakonKlika, QStringLiteral("sheme.html#turnir"));
        QVERIFY(dijalogVracen);
        QVERIFY(!d->isVisible());
        QVERIFY(upiti.poruke.isEmpty());
    }

    // The help window beside the window it was asked from: its frame counted,
    // wholly on the screen, at full size where the screen allows.
    void helpGoesBesideTheWindowOnTheScreen_data()
    {
        QTest::addColumn<QRect>("zaslon");
        QTest::addColumn<QRect>("drugi");
        QTest::addColumn<QSize>("velicina");
        QTest::addColumn<QMargins>("okvir");
        QTest::addColumn<QRect>("ocekivano");
        // The frame is added to the size: 600 + 1 + 1 = 602 wide, 500 + 20 + 5 = 525 high. The
        // other window ends at 700 + 522 = 1222, and 1222 + 602 = 1824 still fits into 1920, so
        // the help stands there at the same height.
        QTest::newRow("room right of the other")
            << QRect(0, 0, 1920, 1080) << QRect(700, 270, 522, 540) << QSize(600, 500) << QMargins(1, 20, 1, 5)
            << QRect(1222, 270, 602, 525);
        // With its frame the window is 866 by 499, while the room is 218 at the right, 220 at the
        // left, 12 above and none below. From the other's left edge it would reach 220 + 866 =
        // 1086, so it moves back to 960 - 866 = 94, and its top stops at 0.
        QTest::newRow("at 2x, no room anywhere: above, to the screen's edges")
            << QRect(0, 0, 960, 540) << QRect(220, 12, 522, 528) << QSize(864, 486) << QMargins(1, 10, 1, 3)
            << QRect(94, 0, 866, 499);
        // 2002 by 1525 with the frame cannot fit, so the window is cut down to the screen, frame
        // included.
        QTest::newRow("larger than the screen") << QRect(0, 0, 800, 600) << QRect(100, 100, 300, 200)
                                                << QSize(2000, 1500) << QMargins(1, 20, 1, 5) << QRect(0, 0, 800, 600);
        // The screen does not begin at 0, 0. At the right 3200 - 3100 = 100 is too little for 502;
        // at the left 2600 - 1920 = 680 is enough, so the window starts at 2600 - 502 = 2098.
        QTest::newRow("a second screen under a panel, room left of the other")
            << QRect(1920, 24, 1280, 1000) << QRect(2600, 300, 500, 400) << QSize(500, 300) << QMargins(1, 20, 1, 5)
            << QRect(2098, 300, 502, 325);
    }

    void helpGoesBesideTheWindowOnTheScreen()
    {
        QFETCH(QRect, zaslon);
        QFETCH(QRect, drugi);
        QFETCH(QSize, velicina);
        QFETCH(QMargins, okvir);
        QFETCH(QRect, ocekivano);
        const QRect r = MjestoPokraj(zaslon, drugi, velicina, okvir);
        QCOMPARE(r, ocekivano);
        QVERIFY(zaslon.contains(r));
    }

    // Asked for again, a minimised help window comes back in front.
    void aMinimisedHelpWindowComesBack_data()
    {
        QTest::addColumn<QString>("naredba");
        QTest::newRow("Contents") << "HelpContentsItem";
        QTest::newRow("Search for Help On") << "HelpSearchItem";
        QTest::newRow("How to Use Help") << "HelpHowToUseItem";
    }

    void aMinimisedHelpWindowComesBack()
    {
        QFETCH(QString, naredba);
        MainForm->HelpContentsItem->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(PomocFm));
        PomocFm->showMinimized();
        // The window system confirms the new state later, so it is polled before help is asked for
        // again.
        QTRY_VERIFY(PomocFm->isMinimized());
        MainForm->findChild<QAction *>(naredba)->trigger();
        QVERIFY(!PomocFm->isMinimized());
        QVERIFY(PomocFm->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(PomocFm));
    }

    void f1OpensThePageOfTheFocusedWindow_data()
    {
        QTest::addColumn<QString>("polje");
        QTest::addColumn<QString>("stranica");
        QTest::newRow("population field") << "SEVelPop" << "parametri.html#VPop";
        QTest::newRow("function number field") << "SERBrFje" << "parametri.html#RbrFje";
        QTest::newRow("selection list") << "CBKako" << "parametri.html#Kako";
        QTest::newRow("format field") << "EFIspis" << "ispis.html";
        QTest::newRow("bounds button") << "BtnGranice" << "urednici.html#granice";
        QTest::newRow("the main window itself") << "" << "glavni-prozor.html";
    }

    void f1OpensThePageOfTheFocusedWindow()
    {
        QFETCH(QString, polje);
        QFETCH(QString, stranica);
        MainForm->FileNewItem->trigger();
        QWidget *fokus = polje.isEmpty() ? static_cast<QWidget *>(MainForm)
                                         : MainForm->findChild<QWidget *>(polje);
        QVERIFY(fokus);
        fokus->setFocus();
        QTRY_VERIFY(QApplication::focusWidget());
        // The key goes to the widget that really holds the focus, which may be a part inside the
        // named field, as it would when a user types.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QVERIFY(PomocFm);
        QCOMPARE(Otvoreno(), stranica);
        // F1 with a modifier is not a help request.
        PomocFm->close();
        // Puts index.html in the hidden window as a marker. No row above expects that page, so if
        // Shift+F1 were taken as a request for help, the page would change and the comparison
        // would show it.
        PomocFm->PrikaziSadrzaj();
        PomocFm->close();
        fokus->activateWindow();
        QTest::keyClick(fokus, Qt::Key_F1, Qt::ShiftModifier);
        QCOMPARE(Otvoreno(), QStringLiteral("index.html"));
    }

    void f1InTheRunWindowAndTheHelpWindow()
    {
        TVrstaFm *VrstaFm = MainForm->VrstaFm;
        VrstaFm->show();
        QVERIFY(QTest::qWaitForWindowActive(VrstaFm));
        QTest::keyClick(VrstaFm, Qt::Key_F1);
        QVERIFY(PomocFm);
        QCOMPARE(Otvoreno(), QStringLiteral("prozor-izvodenja.html"));
        QVERIFY(QTest::qWaitForWindowActive(PomocFm));
        // Inside the help window F1 has its own answer, the page on using help, and replaces the
        // page shown in the same window.
        QTest::keyClick(PomocFm, Qt::Key_F1);
        QCOMPARE(Otvoreno(), QStringLiteral("pomoc.html"));
        VrstaFm->BBCloseClick();
    }

    // The manual speaks the language of the windows, F1 included.
    void helpOpensInTheLanguageOfTheWindows_data()
    {
        QTest::addColumn<QString>("jezik");
        // The namespace of the manual, which is the host part of a page's address; it tells which
        // language's manual is open, as the file names are the same in both.
        QTest::addColumn<QString>("prostor");
        QTest::addColumn<QString>("naslov");
        QTest::addColumn<QString>("kartica");
        QTest::newRow("hr") << "hr" << "morvik.prirucnik" << "Morvik – priručnik" << "Sa&držaj";
        QTest::newRow("en") << "en" << "morvik.manual" << "Morvik – manual" << "&Contents";
    }

    void helpOpensInTheLanguageOfTheWindows()
    {
        QFETCH(QString, jezik);
        QFETCH(QString, prostor);
        QFETCH(QString, naslov);
        QFETCH(QString, kartica);
        // The language holds for the whole program, so Croatian is put back when the test leaves,
        // also when a failed check returns early.
        const auto natrag = qScopeGuard([] { PostaviJezik(*qApp, QLatin1String(JezikHrvatski)); });
        QVERIFY(PostaviJezik(*qApp, jezik));
        // The window made in init() was built before the language changed. It is replaced by one
        // built afterwards, which cleanup() then deletes as usual.
        delete MainForm;
        MainForm = new TMainForm;
        MainForm->show();
        MainForm->FileNew();
        MainForm->SEVelPop->setFocus();
        QTRY_VERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QVERIFY(PomocFm);
        QCOMPARE(PomocFm->TrenutnaStranica().host(), prostor);
        QCOMPARE(Otvoreno(), QStringLiteral("parametri.html#VPop"));
        QCOMPARE(PomocFm->PCPomoc->tabText(0), kartica);
        PomocFm->PrikaziSadrzaj();
        QCOMPARE(PomocFm->Preglednik->document()->firstBlock().text().trimmed(), naslov);
        QVERIFY(upiti.poruke.isEmpty());
    }
};

// Written out because the ready-made Qt Test macros run one class, and here one class runs twice
// with a different argument and another follows.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int status = 0;
    for (const char *jezik : {JezikHrvatski, JezikEngleski}) {
        TPomocTest t{QLatin1String(jezik)};
        // qExec returns 0 when all went well, so joining the results with "or" leaves 0 just when
        // no run failed, and a failure in one run does not keep the next from starting.
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        // The block ends the test object's life while the application still exists, which widgets
        // need.
        TPomocNaredbeTest t;
        status |= QTest::qExec(&t, argc, argv);
    }
    return status;
}

#include "pomoc_test.moc"
