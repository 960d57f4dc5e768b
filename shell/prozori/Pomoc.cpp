/*
 * Shows the manual in a window of its own, with Qt's help engine supplying the pages, the contents
 * tree, the keyword index and the full-text search. The functions at the end and the F1 filter ask
 * Pomoc for the one shared window, built on first use, and then call a Prikazi method, which picks
 * a tab, sets a page through Otvori if needed and brings the window up through Pokazi. A search
 * goes either to the engine, which answers later by a signal, or to the page texts kept in
 * tekstovi_; both end in PrikaziPogotke, and uzorak_ remembers what to mark once a result is
 * opened. StranicaZa turns the widget in use into a page address.
 */
#include "shell/prozori/Pomoc.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

#include "shell/dokument/Upiti.h"
#include "shell/prozori/Jezik.h"
#include "shell/prozori/Prozor.h"

// The pointer clears itself when the window is deleted, for instance along with its parent, and
// Pomoc then builds a new one.
QPointer<TPomocFm> PomocFm;

namespace {

// The manual in a language: the collection and the help file in the
// manual's folder, and the namespace and folder of its pages' addresses.
// The languages' pages have the same names and anchors.
struct TKnjiga {
    // KnjigaJezika fills these by position, so their order here must match its braces.
    QString kolekcija, knjiga, prostor, mapa;
};

// A code other than JezikEngleski, an empty one included, gives the Croatian manual. The last two
// values must agree with the namespace and folder built into the help file, or the engine finds no
// page at the addresses made by Adresa.
TKnjiga KnjigaJezika(const QString &jezik)
{
    if (jezik == QLatin1String(JezikEngleski))
        return {QStringLiteral("morvik_en.qhc"), QStringLiteral("morvik_en.qch"),
                QStringLiteral("morvik.manual"), QStringLiteral("manual")};
    return {QStringLiteral("morvik.qhc"), QStringLiteral("morvik.qch"), QStringLiteral("morvik.prirucnik"),
            QStringLiteral("prirucnik")};
}

// An empty folder name counts as no manual. Both files are needed, as the collection without its
// help file has no pages. A caller that passes the folder alone tests for the Croatian files; the
// window's constructor passes its own language's.
bool ImaPrirucnik(const QString &mapa, const TKnjiga &k = KnjigaJezika(QLatin1String(JezikHrvatski)))
{
    return !mapa.isEmpty() && QFileInfo::exists(mapa + QLatin1Char('/') + k.kolekcija)
           && QFileInfo::exists(mapa + QLatin1Char('/') + k.knjiga);
}

// The help engine writes into its collection and keeps its search index
// beside it, and the installed manual may not be writable: the window works
// on a copy of its own, made anew every time and gone with the window.
bool Kopiraj(const QString &iz, const QString &u, const TKnjiga &k)
{
    for (const QString &ime : {k.kolekcija, k.knjiga}) {
        const QString cilj = u + QLatin1Char('/') + ime;
        // QFile::copy does not overwrite, so the target folder must not hold these files yet. One
        // failure is enough to give up, since the caller uses the copy only when both files are
        // there.
        if (!QFile::copy(iz + QLatin1Char('/') + ime, cilj))
            return false;
        // A copy takes over the permissions of its source; from a read-only installation it would
        // be read-only too, and the engine could not write into it.
        QFile::setPermissions(cilj, QFile::ReadOwner | QFile::WriteOwner);
    }
    return true;
}

// Puts a window at its full size right of, left of, below or above another,
// moved onto the screen, wherever it hides least of the other.
void SmjestiPokraj(QWidget *prozor, const QWidget *uz)
{
    // With no screen to measure, the window stays where it is.
    const QRect zaslon = Zaslon(uz);
    if (zaslon.isNull())
        return;
    const QMargins okvir = Okvir(prozor, uz);
    const QRect r = MjestoPokraj(zaslon, uz->frameGeometry(), prozor->size(), okvir);
    // MjestoPokraj returns the place with the window frame included. resize wants the size without
    // the frame, move the position with it, hence the frame is taken off here and not below.
    const QSize velicina = r.size().shrunkBy(okvir);
    if (velicina != prozor->size())
        prozor->resize(velicina);
    prozor->move(r.topLeft());
}

}  // namespace

// Tries right, left, below and above in that order and keeps the place with the smallest overlap.
// For a 1920x1080 screen, another window at (100,100) sized 800x600 and a frameless 980x700
// window, the right side starts at x = 900 and ends before 1880, so nothing is covered and it
// wins.
QRect MjestoPokraj(const QRect &zaslon, const QRect &drugi, QSize velicina, const QMargins &okvir)
{
    // Cut to the screen with the frame counted in, so that a large window can still be moved
    // wholly onto it.
    const QSize vel = velicina.grownBy(okvir).boundedTo(zaslon.size());
    const QPoint mjesta[] = {
        {drugi.right() + 1, drugi.top()},
        {drugi.left() - vel.width(), drugi.top()},
        {drugi.left(), drugi.bottom() + 1},
        {drugi.left(), drugi.top() - vel.height()},
    };
    QRect najbolje;
    // Minus one means no place has been tried yet, so the first is taken whatever it covers. The
    // strict comparison below keeps the earlier place on a tie.
    qint64 najmanje = -1;
    for (const QPoint &m : mjesta) {
        const QRect r = UnutarZaslona(QRect(m, vel), zaslon);
        const QRect preklop = r.intersected(drugi);
        // Widened before multiplying, so that the area cannot overflow an int.
        const qint64 p = qint64(preklop.width()) * preklop.height();
        if (najmanje < 0 || p < najmanje) {
            najmanje = p;
            najbolje = r;
        }
    }
    return najbolje;
}

// True when the query has a sign other than word characters, white space, quotation marks, * and
// -. So "mutac*" goes to the index, while "sin(10" has a bracket and is looked up literally.
bool DoslovnaPretraga(const QString &upit)
{
    // Without Unicode properties \w would cover ASCII letters only, and a word with č or ž would
    // be taken for a text with signs.
    static const QRegularExpression znakRijeci(QStringLiteral("^[\\w\\s\"*-]*$"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    return !znakRijeci.match(upit).hasMatch();
}

// "10π" is one word; "10 π", "mutac*" and a quoted word are not, since a space, a star or a
// quotation mark gives the query a meaning of its own.
bool JednaRijec(const QString &upit)
{
    const QString tekst = upit.simplified();
    return !tekst.isEmpty() && !tekst.contains(QRegularExpression(QStringLiteral("[\\s\"*]")));
}

// Builds the pattern that OznaciPogotke marks on the page. Taken literally, the text matches
// anywhere, inside words too. Otherwise each part becomes an alternative: mutac* "broj vrsta"
// gives \bmutac\w*|\bbroj\s+vrsta\b, so the beginning of a word and the whole phrase are both
// marked.
QRegularExpression UzorakPogodaka(const QString &upit, bool doslovno)
{
    const QString tekst = upit.simplified();
    const auto izraz = [](const QString &t) {
        // Escaping comes first and turns a space into a backslash and a space, which is then
        // replaced so that it matches any run of white space. The other way round the \s+ itself
        // would be escaped.
        return QRegularExpression::escape(t).replace(QStringLiteral("\\ "), QStringLiteral("\\s+"));
    };
    QStringList dijelovi;
    if (doslovno) {
        dijelovi << izraz(tekst);
    } else {
        // Words, a word's beginning (mutac*) and phrases in quotation marks.
        static const QRegularExpression dio(QStringLiteral("\"([^\"]+)\"|(\\S+)"));
        for (auto it = dio.globalMatch(tekst); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.hasCaptured(1)) {
                dijelovi << QStringLiteral("\\b") + izraz(m.captured(1).simplified()) + QStringLiteral("\\b");
                continue;
            }
            QString rijec = m.captured(2);
            // A quotation mark without its pair ends up inside a word and is dropped. A part made
            // of nothing but such marks or stars becomes empty and adds no alternative, as that
            // would match everywhere.
            rijec.remove(QLatin1Char('"'));
            const bool pocetak = rijec.endsWith(QLatin1Char('*'));
            while (rijec.endsWith(QLatin1Char('*')))
                rijec.chop(1);
            if (!rijec.isEmpty())
                dijelovi << QStringLiteral("\\b") + izraz(rijec) + (pocetak ? QStringLiteral("\\w*") : QStringLiteral("\\b"));
        }
    }
    // An empty pattern is the sign for nothing to mark; OznaciPogotke checks for it.
    if (dijelovi.isEmpty())
        return QRegularExpression();
    return QRegularExpression(dijelovi.join(QLatin1Char('|')),
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
}

// The installed manual is preferred to the one in the build folder. A relative installed path
// counts from the program's folder: ../share/doc beside /opt/x/bin gives /opt/x/share/doc, while
// an absolute path is used as it is. The result is empty when neither folder has the manual.
QString MjestoPrirucnika(const QString &mapaPrograma, const QString &instalirano,
                         const QString &gradnja)
{
    if (!instalirano.isEmpty()) {
        const QString kraj = QDir::cleanPath(QDir(mapaPrograma).absoluteFilePath(instalirano));
        if (ImaPrirucnik(kraj))
            return kraj;
    }
    if (ImaPrirucnik(gradnja))
        return QDir::cleanPath(gradnja);
    return {};
}

QString MjestoPrirucnika()
{
    // The program's folder is known only while the application object exists, so this must not run
    // before it.
    return MjestoPrirucnika(QCoreApplication::applicationDirPath(),
                            QStringLiteral(MORVIK_PRIRUCNIK_OD_PROGRAMA),
                            QStringLiteral(MORVIK_PRIRUCNIK_GRADNJA));
}

// --- the page view ---

TPreglednik::TPreglednik(QHelpEngine *engine, QWidget *parent)
    : QTextBrowser(parent), engine_(engine)
{
    setOpenExternalLinks(false);
}

// The view asks here for every page, style sheet and picture. On the page manual/parametri.html a
// relative stil.css becomes manual/stil.css in the same namespace.
QVariant TPreglednik::loadResource(int type, const QUrl &name)
{
    // A page's style sheet and pictures come with relative addresses.
    const QUrl adresa = name.isRelative() ? source().resolved(name) : name;
    // Only the help engine can read this scheme. An address it does not know gives empty data,
    // which is also how the constructor tells that the manual is unusable.
    if (adresa.scheme() == QLatin1String("qthelp"))
        return engine_->fileData(adresa);
    return QTextBrowser::loadResource(type, name);
}

// --- the window ---

TPomocFm::TPomocFm(const QString &mapaPrirucnika, QWidget *parent, const QString &jezik)
    : QMainWindow(parent, Qt::Window), jezik_(jezik)
{
    setObjectName(QStringLiteral("PomocFm"));
    setWindowTitle(tr("Morvik - Pomoć"));

    const TKnjiga knjiga = KnjigaJezika(jezik_);
    // The order of the tests matters: nothing is copied unless the source files exist and there is
    // a folder to copy into.
    const bool kopirano = ImaPrirucnik(mapaPrirucnika, knjiga) && kopija_.isValid()
                          && Kopiraj(mapaPrirucnika, kopija_.path(), knjiga);
    // Without a copy the engine gets no collection. The window is still built in full, so its
    // pointers hold, but Ucitan tells Pomoc to discard it.
    engine_ = new QHelpEngine(kopirano ? kopija_.path() + QLatin1Char('/') + knjiga.kolekcija : QString(),
                              this);
    // Must precede setupData: the engine has to write into its collection, which is why it works
    // on a copy.
    engine_->setReadOnly(false);
    // Asked for before the setup, so that the setup starts the indexing.
    QHelpSearchEngine *pretraga = engine_->searchEngine();
    // Indexing goes on after the constructor has returned; the flag and the signal tell when it is
    // done.
    connect(pretraga, &QHelpSearchEngine::indexingFinished, this, [this] {
        pretragaSpremna_ = true;
        emit PretragaIndeksirana();
    });
    // A successful setup does not prove that the pages can be reached, so the first page is read
    // as well; a namespace that does not match the help file shows up here.
    ucitan_ = kopirano && engine_->setupData()
              && !engine_->fileData(Adresa(QLatin1String(Stranica::Sadrzaj))).isEmpty();

    Preglednik = new TPreglednik(engine_, this);
    Preglednik->setObjectName(QStringLiteral("Preglednik"));
    connect(Preglednik, &QTextBrowser::sourceChanged, this, &TPomocFm::OznaciUSadrzaju);
    // The marks of a search belong to the page it opened.
    connect(Preglednik, &QTextBrowser::sourceChanged, Preglednik,
            [this] { Preglednik->setExtraSelections({}); });

    // Both need Preglednik: the tool bar connects its actions to it at once, and the tabs'
    // handlers read its address. The splitter below needs PCPomoc from the second call.
    NapraviTraku();
    NapraviKartice();

    Razdjel = new QSplitter(Qt::Horizontal, this);
    Razdjel->addWidget(PCPomoc);
    Razdjel->addWidget(Preglednik);
    // When the window is resized, the page takes the extra width and the tabs keep theirs.
    Razdjel->setStretchFactor(0, 0);
    Razdjel->setStretchFactor(1, 1);
    setCentralWidget(Razdjel);

    // A third of the screen's width for the tabs and the page together is
    // too narrow for the formulas; most of a small screen is not.
    setMinimumSize(480, 360);
    QSize velicina(980, 700);
    // At most nine tenths of the free screen: on 1024x768 the window becomes 922x691, and the
    // split below gives the tabs 276 and the page 645.
    if (const QScreen *zaslon = QGuiApplication::primaryScreen())
        velicina = velicina.boundedTo(zaslon->availableGeometry().size() * 9 / 10);
    resize(velicina);
    Razdjel->setSizes({velicina.width() * 3 / 10, velicina.width() * 7 / 10});
}

// Left to Qt, the engine as a child would be deleted in the base class's destructor, after the
// members and so after kopija_ had gone.
TPomocFm::~TPomocFm()
{
    // The engine's readers go before the copy they read is removed.
    delete engine_;
}

void TPomocFm::NapraviTraku()
{
    auto *traka = addToolBar(tr("Pomoć"));
    traka->setObjectName(QStringLiteral("TBPomoc"));
    traka->setMovable(false);
    traka->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    // Gives back both the action and its button. The action carries the shortcut, the enabled
    // state and the click; the button is kept for its object name and the public pointers. A plain
    // action in a tool bar gets a QToolButton, so the cast holds.
    const auto gumb = [this, traka](const char *ime, const QString &tekst,
                                    QStyle::StandardPixmap slika, const QKeySequence &precac) {
        auto *a = new QAction(style()->standardIcon(slika), tekst, this);
        a->setShortcut(precac);
        traka->addAction(a);
        auto *b = qobject_cast<QToolButton *>(traka->widgetForAction(a));
        b->setObjectName(QLatin1String(ime));
        return std::pair{a, b};
    };
    auto [natrag, sbNatrag] = gumb("SBNatrag", tr("Natrag"), QStyle::SP_ArrowBack,
                                   QKeySequence(Qt::ALT | Qt::Key_Left));
    auto [naprijed, sbNaprijed] = gumb("SBNaprijed", tr("Naprijed"),
                                       QStyle::SP_ArrowForward, QKeySequence(Qt::ALT | Qt::Key_Right));
    auto [pocetna, sbPocetna] = gumb("SBPocetna", tr("Sadržaj"),
                                     QStyle::SP_DirHomeIcon, QKeySequence(Qt::ALT | Qt::Key_Home));
    auto [trazi, sbTrazi] = gumb("SBPretraga", tr("Pretraga"),
                                 QStyle::SP_FileDialogContentsView,
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    SBNatrag = sbNatrag;
    SBNaprijed = sbNaprijed;
    SBPocetna = sbPocetna;
    SBPretraga = sbTrazi;

    // The view reports a change in its history, not the state at the start, so both begin disabled
    // and follow its signals from then on.
    natrag->setEnabled(false);
    naprijed->setEnabled(false);
    connect(natrag, &QAction::triggered, Preglednik, &QTextBrowser::backward);
    connect(naprijed, &QAction::triggered, Preglednik, &QTextBrowser::forward);
    connect(Preglednik, &QTextBrowser::backwardAvailable, natrag, &QAction::setEnabled);
    connect(Preglednik, &QTextBrowser::forwardAvailable, naprijed, &QAction::setEnabled);
    connect(pocetna, &QAction::triggered, this, &TPomocFm::PrikaziSadrzaj);
    connect(trazi, &QAction::triggered, this, &TPomocFm::PrikaziPretragu);
}

void TPomocFm::NapraviKartice()
{
    PCPomoc = new QTabWidget(this);
    PCPomoc->setObjectName(QStringLiteral("PCPomoc"));

    // Contents.
    TSSadrzaj = engine_->contentWidget();
    TSSadrzaj->setObjectName(QStringLiteral("TSSadrzaj"));
    engine_->contentWidget()->setHeaderHidden(true);
    connect(engine_->contentWidget(), &QHelpContentWidget::linkActivated, this, &TPomocFm::Otvori);
    // Titles are shown whole: the tree scrolls sideways rather than cut them.
    QHelpContentWidget *stablo = engine_->contentWidget();
    stablo->setTextElideMode(Qt::ElideNone);
    stablo->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    stablo->header()->setStretchLastSection(false);
    // One click opens a page, as in any help viewer; the tree by itself
    // opens one only on a double click or Enter.
    connect(stablo, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        // A click on something that is no entry gives null and opens nothing.
        if (QHelpContentItem *stavka = engine_->contentModel()->contentItemAt(i))
            Otvori(stavka->url());
    });
    // The engine fills the contents on its own time after setupData, perhaps once the window is
    // already up with a page open. So the tree is expanded and the page marked here; in a hidden
    // window the widening is left to Pokazi.
    connect(engine_->contentModel(), &QHelpContentModel::contentsCreated, this, [this] {
        engine_->contentWidget()->expandToDepth(0);
        if (isVisible())
            ProsiriSadrzaj();
        OznaciUSadrzaju(Preglednik->source());
    });
    PCPomoc->addTab(TSSadrzaj, tr("Sa&držaj"));

    // Index: a word typed above narrows the list to the keywords that begin with it.
    TSKazalo = new QWidget(PCPomoc);
    TSKazalo->setObjectName(QStringLiteral("TSKazalo"));
    auto *kazalo = new QVBoxLayout(TSKazalo);
    auto *natpisKazala = new QLabel(tr("&Traži pojam:"), TSKazalo);
    EKazalo = new QLineEdit(TSKazalo);
    EKazalo->setObjectName(QStringLiteral("EKazalo"));
    EKazalo->setClearButtonEnabled(true);
    natpisKazala->setBuddy(EKazalo);
    QHelpIndexWidget *popis = engine_->indexWidget();
    kazalo->addWidget(natpisKazala);
    kazalo->addWidget(EKazalo);
    kazalo->addWidget(popis);
    // Setting the text from the program narrows the list as well, which PrikaziKazalo relies on.
    connect(EKazalo, &QLineEdit::textChanged, popis,
            [popis](const QString &t) { popis->filterIndices(t); });
    connect(EKazalo, &QLineEdit::returnPressed, popis, &QHelpIndexWidget::activateCurrentItem);
    connect(popis, &QAbstractItemView::clicked, popis, &QHelpIndexWidget::activateCurrentItem);
    connect(popis, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink &d, const QString &) { Otvori(d.url); });
    // A keyword that stands for several pages arrives by this signal instead of the one above; the
    // first page is opened without asking.
    connect(popis, &QHelpIndexWidget::documentsActivated, this,
            [this](const QList<QHelpLink> &d, const QString &) {
                if (!d.isEmpty())
                    Otvori(d.first().url);
            });
    PCPomoc->addTab(TSKazalo, tr("&Kazalo"));

    // Full-text search: every word of the query must stand on the page.
    TSPretraga = new QWidget(PCPomoc);
    TSPretraga->setObjectName(QStringLiteral("TSPretraga"));
    auto *trazenje = new QVBoxLayout(TSPretraga);
    auto *natpisPretrage = new QLabel(tr("Traži r&iječi:"), TSPretraga);
    auto *upit = new QLineEdit(TSPretraga);
    upit->setObjectName(QStringLiteral("EPretraga"));
    upit->setClearButtonEnabled(true);
    natpisPretrage->setBuddy(upit);
    auto *trazi = new QPushButton(tr("Traži"), TSPretraga);
    trazi->setObjectName(QStringLiteral("BtnTrazi"));
    auto *rezultati = new QTextBrowser(TSPretraga);
    rezultati->setObjectName(QStringLiteral("MRezultati"));
    // Otherwise a click would load the page into this list of results. The address goes to
    // anchorClicked instead, which opens it in the main view.
    rezultati->setOpenLinks(false);
    auto *redUpita = new QHBoxLayout;
    redUpita->addWidget(upit);
    redUpita->addWidget(trazi);
    trazenje->addWidget(natpisPretrage);
    trazenje->addLayout(redUpita);
    trazenje->addWidget(rezultati);

    Rezultati = rezultati;
    const auto pokreni = [this, upit] { Trazi(upit->text()); };
    connect(upit, &QLineEdit::returnPressed, this, pokreni);
    connect(trazi, &QPushButton::clicked, this, pokreni);
    QHelpSearchEngine *pretraga = engine_->searchEngine();
    // The engine answers after Trazi has returned, so the query is read back from the engine and
    // not from the input field.
    connect(pretraga, &QHelpSearchEngine::searchingFinished, this, [this, pretraga](int broj) {
        QList<TPogodak> pogoci;
        // Paths of the pages the index found, so that a page found again by the literal search is
        // not listed twice.
        QStringList nadjene;
        for (const QHelpSearchResult &r : pretraga->searchResults(0, broj)) {
            pogoci << TPogodak{r.url(), r.title().toHtmlEscaped(), r.snippet()};
            nadjene << r.url().path();
        }
        // The index holds whole words: one word may still stand inside
        // others in the text (a formula's "10π" in "10πx").
        if (JednaRijec(pretraga->searchInput()))
            for (const TPogodak &p : DoslovniPogoci(pretraga->searchInput()))
                if (!nadjene.contains(p.adresa.path()))
                    pogoci << p;
        PrikaziPogotke(pogoci);
    });
    // The order counts: opening a page clears the old marks, and the pattern has to be looked for
    // in the new page's text.
    connect(rezultati, &QTextBrowser::anchorClicked, this, [this](const QUrl &adresa) {
        Otvori(adresa);
        OznaciPogotke();
    });
    PCPomoc->addTab(TSPretraga, tr("P&retraga"));
}

// Works only with a filled tree and a laid out window, so both callers check for contents or
// visibility first.
void TPomocFm::ProsiriSadrzaj()
{
    // Wide enough for the longest title, up to nearly half the window.
    QHelpContentWidget *stablo = engine_->contentWidget();
    stablo->resizeColumnToContents(0);
    // The column, the scroll bar, the tree's frames and what the tab widget takes around the tree.
    // A column of 300, a bar of 16, a frame of 1 on each side and 8 around make 326; in 980 pixels
    // that is under the limit of 441, so tabs of 294 grow to 326 and the page keeps 654.
    const int treba = stablo->header()->length() + stablo->verticalScrollBar()->sizeHint().width()
                      + 2 * stablo->frameWidth() + PCPomoc->width() - stablo->width();
    QList<int> sirine = Razdjel->sizes();
    const int ukupno = sirine.value(0) + sirine.value(1);
    const int lijevo = qMin(treba, ukupno * 45 / 100);
    // The tabs are only ever widened here; a width the user has made larger stays.
    if (sirine.value(0) < lijevo)
        Razdjel->setSizes({lijevo, ukupno - lijevo});
}

// The page may carry an anchor: in English "parametri.html#M" gives the host morvik.manual, the
// path /manual/parametri.html and the fragment M. Since the manuals share page names, callers need
// not know the language.
QUrl TPomocFm::Adresa(const QString &stranica) const
{
    const TKnjiga knjiga = KnjigaJezika(jezik_);
    return QUrl(QStringLiteral("qthelp://%1/%2/%3").arg(knjiga.prostor, knjiga.mapa, stranica));
}

QUrl TPomocFm::TrenutnaStranica() const { return Preglednik->source(); }

// An empty query leaves the old results standing.
void TPomocFm::Trazi(const QString &upit)
{
    const QString tekst = upit.simplified();
    if (tekst.isEmpty())
        return;
    // The index keeps words only: a text with other signs ("sin(10") is
    // looked for in the pages themselves.
    const bool doslovno = DoslovnaPretraga(tekst);
    // Kept for later, when a result is clicked. One word is marked inside other words too, because
    // the list may hold pages where it stands only there.
    uzorak_ = UzorakPogodaka(tekst, doslovno || JednaRijec(tekst));
    // The literal search shows its hits before returning; the index search ends in the handler of
    // searchingFinished.
    if (doslovno)
        PrikaziPogotke(DoslovniPogoci(tekst));
    else
        engine_->searchEngine()->search(tekst);
}

// Gives at most one hit per page, for the first place where the text stands, upper and lower case
// alike.
QList<TPomocFm::TPogodak> TPomocFm::DoslovniPogoci(const QString &upit)
{
    // The pages are read at the first literal search and kept for the window's lifetime, so later
    // searches only go through the texts.
    if (tekstovi_.isEmpty()) {
        const QUrl sadrzaj = Adresa(QLatin1String(Stranica::Sadrzaj));
        for (const QUrl &u : engine_->files(sadrzaj.host(), QString(), QStringLiteral("html"))) {
            QTextDocument d;
            // Going through a document strips the markup. The white space of both the page and the
            // query is simplified, so line breaks in the source do not hide a match.
            d.setHtml(QString::fromUtf8(engine_->fileData(u)));
            tekstovi_ << TTekstStranice{u, d.metaInformation(QTextDocument::DocumentTitle),
                                        d.toPlainText().simplified()};
        }
    }
    const QString trazeno = upit.simplified();
    QList<TPogodak> pogoci;
    for (const TTekstStranice &t : std::as_const(tekstovi_)) {
        const QString &tekst = t.tekst;
        const qsizetype i = tekst.indexOf(trazeno, 0, Qt::CaseInsensitive);
        if (i < 0)
            continue;
        // The hit in its sentence, as the index's own results show it.
        qsizetype od = std::max<qsizetype>(0, i - 60);
        // Moves a cut beginning forward to the start of a word. For a hit at 200 the excerpt would
        // start at 140; with the next space at 145 it starts at 146. It never starts beyond the
        // hit itself.
        if (od > 0)
            od = std::min(i, tekst.indexOf(QLatin1Char(' '), od) + 1);
        // The three pieces are cut from the plain text and escaped one by one, so that the
        // positions hold and a "<" in a formula is shown as a sign and not read as markup.
        const QString odlomak = tekst.mid(od, i - od).toHtmlEscaped() + QStringLiteral("<b>")
                                + tekst.mid(i, trazeno.size()).toHtmlEscaped() + QStringLiteral("</b>")
                                + tekst.mid(i + trazeno.size(), 60).toHtmlEscaped();
        pogoci << TPogodak{t.adresa, t.naslov.toHtmlEscaped(), (od > 0 ? QStringLiteral("…") : QString()) + odlomak};
    }
    return pogoci;
}

// Titles and excerpts go in as they are, so whoever makes a TPogodak must have escaped them.
void TPomocFm::PrikaziPogotke(const QList<TPogodak> &pogoci)
{
    QString html = pogoci.isEmpty() ? tr("<p>Nijedna stranica ne sadrži sve tražene riječi.</p>")
                                    : tr("<p>Pronađeno stranica: %1</p>").arg(pogoci.size());
    for (const TPogodak &p : pogoci)
        html += QStringLiteral("<p><a href=\"%1\"><b>%2</b></a><br>%3</p>").arg(p.adresa.toString(), p.naslov, p.odlomak);
    Rezultati->setHtml(html);
}

// Marks every match of the last query on the page now open and scrolls to the first. The marks are
// drawn over the text, and the document itself is not changed.
void TPomocFm::OznaciPogotke()
{
    QList<QTextEdit::ExtraSelection> oznake;
    if (uzorak_.pattern().isEmpty())
        return;
    QTextDocument *d = Preglednik->document();
    for (QTextCursor k = d->find(uzorak_); !k.isNull(); k = d->find(uzorak_, k)) {
        // An empty match would not move the search forward, and the loop might never end.
        if (!k.hasSelection())
            break;
        QTextEdit::ExtraSelection oznaka;
        oznaka.cursor = k;
        oznaka.format.setBackground(QColor(255, 225, 60));
        oznake << oznaka;
    }
    Preglednik->setExtraSelections(oznake);
    if (!oznake.isEmpty()) {
        // A bare position and not the found selection, so that the selection colour does not cover
        // the first mark.
        QTextCursor prvi(d);
        prvi.setPosition(oznake.first().cursor.selectionStart());
        Preglednik->setTextCursor(prvi);
        Preglednik->ensureCursorVisible();
    }
}

// The single way to a page from the tree, the index, the results and the Prikazi methods.
void TPomocFm::Otvori(const QUrl &adresa)
{
    Preglednik->setExtraSelections({});
    // A page already shown is read again; setting the address afterwards brings the view back to
    // its anchor.
    if (adresa == Preglednik->source())
        Preglednik->reload();
    Preglednik->setSource(adresa);
}

void TPomocFm::OznaciUSadrzaju(const QUrl &adresa)
{
    // The tree finds a page by its path alone: a section is looked for among
    // the page's own entries, so that the entry clicked stays marked.
    QHelpContentWidget *sadrzaj = engine_->contentWidget();
    QHelpContentModel *model = engine_->contentModel();
    // A page that is not in the contents, or contents not filled yet, leaves the tree's selection
    // as it was.
    const QModelIndex stranica = sadrzaj->indexOf(adresa);
    if (!stranica.isValid())
        return;
    // Goes depth first and compares whole addresses, anchor included. It is a std::function
    // because it calls itself by name.
    const std::function<QModelIndex(const QModelIndex &)> nadji = [&](const QModelIndex &i) -> QModelIndex {
        if (const QHelpContentItem *stavka = model->contentItemAt(i); stavka && stavka->url() == adresa)
            return i;
        for (int r = 0; r < model->rowCount(i); ++r)
            if (const QModelIndex n = nadji(model->index(r, 0, i)); n.isValid())
                return n;
        return {};
    };
    const QModelIndex odjeljak = adresa.hasFragment() ? nadji(stranica) : QModelIndex();
    // An anchor without an entry of its own falls back to its page. Setting the current entry is
    // no click, so it does not open the page again.
    sadrzaj->setCurrentIndex(odjeljak.isValid() ? odjeljak : stranica);
}

void TPomocFm::Pokazi()
{
    // Over a modal dialog (the options' Help button, F1 in an editor) the
    // window must be modal itself, or the dialog would block it.
    QWidget *modalni = QApplication::activeModalWidget();
    // Three cases: the help window is itself the modal one and stays as it is; another dialog is
    // modal and help joins it; or nothing is modal and help must not block the other windows.
    const Qt::WindowModality nacin = modalni == this ? windowModality()
                                     : modalni      ? Qt::ApplicationModal
                                                    : Qt::NonModal;
    if (windowModality() != nacin) {
        // Qt applies a new modality only to a hidden window; it is shown again further down.
        hide();
        setWindowModality(nacin);
    }
    // Must follow the hide above, because hideEvent clears dijalog_. When the help window is the
    // modal one, the dialog noted earlier is kept.
    if (modalni != this)
        dijalog_ = modalni;
    // The first time beside the window it was asked from; afterwards where
    // the user left it.
    if (!isVisible() && !testAttribute(Qt::WA_Moved))
        if (const QWidget *uz = QApplication::activeWindow(); uz && uz != this)
            SmjestiPokraj(this, uz);
    PrikaziNaVrhu(this);
    // On first use the tree may still be empty; the contentsCreated handler then does the
    // widening.
    if (engine_->contentModel()->rowCount() > 0)
        ProsiriSadrzaj();
}

void TPomocFm::PrikaziSadrzaj()
{
    PCPomoc->setCurrentWidget(TSSadrzaj);
    Otvori(Adresa(QLatin1String(Stranica::Sadrzaj)));
    Pokazi();
    // After Pokazi, so that the arrow keys work in the tree at once.
    TSSadrzaj->setFocus();
}

void TPomocFm::PrikaziPretragu()
{
    // Only a window that has shown nothing yet gets the first page; a page being read stays beside
    // the search.
    if (Preglednik->source().isEmpty())
        Otvori(Adresa(QLatin1String(Stranica::Sadrzaj)));
    PCPomoc->setCurrentWidget(TSPretraga);
    Pokazi();
    // Found by the object name given in NapraviKartice, so the two must stay the same, or there is
    // no field to focus.
    auto *upit = TSPretraga->findChild<QLineEdit *>(QStringLiteral("EPretraga"));
    upit->setFocus();
    upit->selectAll();
}

void TPomocFm::PrikaziKazalo(const QString &rijec)
{
    if (Preglednik->source().isEmpty())
        Otvori(Adresa(QLatin1String(Stranica::Sadrzaj)));
    PCPomoc->setCurrentWidget(TSKazalo);
    // The change of text filters the index list; an empty word lifts the filter. If the same word
    // is there already, the list is already narrowed to it.
    EKazalo->setText(rijec);
    Pokazi();
    EKazalo->setFocus();
}

// Takes a page name with or without an anchor, in the form StranicaZa returns.
void TPomocFm::PrikaziStranicu(const QString &stranica)
{
    PCPomoc->setCurrentWidget(TSSadrzaj);
    Otvori(Adresa(stranica));
    Pokazi();
}

// A spontaneous hide comes from the window system, such as minimising, and does not raise the
// dialog. The dialog is forgotten in either case; Pokazi notes it anew.
void TPomocFm::hideEvent(QHideEvent *e)
{
    QMainWindow::hideEvent(e);
    // The dialog that help was asked from takes the input back, so that its
    // own keys (Esc, Enter) work again at once.
    if (QWidget *dijalog = dijalog_.data(); dijalog && dijalog->isVisible() && !e->spontaneous()) {
        dijalog->raise();
        dijalog->activateWindow();
    }
    dijalog_.clear();
}

void TPomocFm::keyPressEvent(QKeyEvent *e)
{
    // Esc with a modifier is left to the base class. Closing hides the window and so leads to
    // hideEvent, which gives the input back to the dialog.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

// --- opening it ---

TPomocFm *Pomoc(QWidget *uz)
{
    if (PomocFm)
        return PomocFm;
    // The topmost ancestor becomes the parent, so help opened from a dialog does not go away when
    // that dialog is deleted.
    QWidget *roditelj = uz;
    while (roditelj && roditelj->parentWidget())
        roditelj = roditelj->parentWidget();
    const QString mapa = MjestoPrirucnika();
    auto *p = new TPomocFm(mapa, roditelj);
    // PomocFm is not set on failure, so the next request tries again. Callers get null after the
    // user has been told, and have only to do nothing.
    if (!p->Ucitan()) {
        delete p;
        const QString instalirano = QDir::cleanPath(
            QDir(QCoreApplication::applicationDirPath())
                .absoluteFilePath(QStringLiteral(MORVIK_PRIRUCNIK_OD_PROGRAMA)));
        Upiti().Poruka(uz, TPoruka::Warning, TPomocFm::tr("Pomoć"),
                       TPomocFm::tr("Priručnik se ne može otvoriti. Traži se datoteka %1 u "
                                    "mapi\n%2\nili\n%3")
                           .arg(KnjigaJezika(TrenutniJezik()).kolekcija, instalirano,
                                QStringLiteral(MORVIK_PRIRUCNIK_GRADNJA)),
                       TPoruka::Ok);
        return nullptr;
    }
    PomocFm = p;
    return p;
}

// Climbs from the widget to its parents and takes the first match, so the nearest one decides. A
// child of SEM with no entry of its own gives parametri.html#M; the OK button of the options has
// none either and gives the page of TPropFm. A null widget gives the first page.
QString StranicaZa(const QWidget *w)
{
    // Each field of the parameter panel, by its control or its caption.
    static const QHash<QString, QString> polja = {
        {QStringLiteral("CBKako"), QStringLiteral("parametri.html#Kako")},
        {QStringLiteral("STKako"), QStringLiteral("parametri.html#Kako")},
        {QStringLiteral("CBReprezent"), QStringLiteral("parametri.html#Reprezent")},
        {QStringLiteral("STReprezent"), QStringLiteral("parametri.html#Reprezent")},
        {QStringLiteral("SERBrFje"), QStringLiteral("parametri.html#RbrFje")},
        {QStringLiteral("STRBrFje"), QStringLiteral("parametri.html#RbrFje")},
        {QStringLiteral("SEVelPop"), QStringLiteral("parametri.html#VPop")},
        {QStringLiteral("STVelPop"), QStringLiteral("parametri.html#VPop")},
        {QStringLiteral("SEM"), QStringLiteral("parametri.html#M")},
        {QStringLiteral("STM"), QStringLiteral("parametri.html#M")},
        {QStringLiteral("SEBrMut"), QStringLiteral("parametri.html#BrMut")},
        {QStringLiteral("STBrMut"), QStringLiteral("parametri.html#BrMut")},
        {QStringLiteral("SEBrojVrsta"), QStringLiteral("parametri.html#BrVrsta")},
        {QStringLiteral("STBrojVrsta"), QStringLiteral("parametri.html#BrVrsta")},
        {QStringLiteral("SEMaxGen"), QStringLiteral("parametri.html#MaxGen")},
        {QStringLiteral("STMaxGen"), QStringLiteral("parametri.html#MaxGen")},
        {QStringLiteral("SENIspis"), QStringLiteral("parametri.html#Nisp")},
        {QStringLiteral("STNIspis"), QStringLiteral("parametri.html#Nisp")},
        {QStringLiteral("SEBrB"), QStringLiteral("parametri.html#BrB")},
        {QStringLiteral("STBrB"), QStringLiteral("parametri.html#BrB")},
        {QStringLiteral("SEDim"), QStringLiteral("parametri.html#Dim")},
        {QStringLiteral("STDim"), QStringLiteral("parametri.html#Dim")},
        {QStringLiteral("SEBrToc"), QStringLiteral("parametri.html#BrToc")},
        {QStringLiteral("STBrToc"), QStringLiteral("parametri.html#BrToc")},
        {QStringLiteral("EFIspis"), QStringLiteral("ispis.html")},
        {QStringLiteral("MFormula"), QStringLiteral("formule.html")},
        {QStringLiteral("STFormula"), QStringLiteral("formule.html#greske")},
        {QStringLiteral("STFIspis"), QStringLiteral("ispis.html")},
        {QStringLiteral("BtnGranice"), QStringLiteral("urednici.html#granice")},
        {QStringLiteral("BtnTocke"), QStringLiteral("urednici.html#tocke")},
        {QStringLiteral("GBParametri"), QStringLiteral("parametri.html")},
    };
    // Each window, by its class.
    static const QHash<QString, QString> prozori = {
        {QStringLiteral("TMainForm"), QStringLiteral("glavni-prozor.html")},
        {QStringLiteral("TVrstaFm"), QStringLiteral("prozor-izvodenja.html")},
        {QStringLiteral("TGrafFm"), QStringLiteral("prozor-izvodenja.html#graf")},
        {QStringLiteral("TUnosGranicaFm"), QStringLiteral("urednici.html#granice")},
        {QStringLiteral("TUnosTocakaFm"), QStringLiteral("urednici.html#tocke")},
        {QStringLiteral("TPropFm"), QLatin1String(Stranica::Opcije)},
        // What the program is: the manual's first page.
        {QStringLiteral("TAboutBox"), QLatin1String(Stranica::Sadrzaj)},
        {QStringLiteral("TPomocFm"), QLatin1String(Stranica::KakoKoristiti)},
    };
    for (const QWidget *x = w; x; x = x->parentWidget()) {
        // The object name is tried before the class, and it must match the name set where the
        // control is made.
        if (const auto p = polja.constFind(x->objectName()); p != polja.cend())
            return *p;
        // Base classes are tried too, so a class derived from a listed window gets that window's
        // page.
        for (const QMetaObject *m = x->metaObject(); m; m = m->superClass())
            if (const auto p = prozori.constFind(QLatin1String(m->className())); p != prozori.cend())
                return *p;
    }
    return QLatin1String(Stranica::Sadrzaj);
}

namespace {

// Turns F1 anywhere in the program into the help page for the field in use. As a filter on the
// application it sees key presses before the widgets do.
class TF1 : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Every event of the program passes here, so all but key presses are let through at once.
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto *k = static_cast<QKeyEvent *>(e);
        // The keypad flag is ignored; F1 with Shift, Ctrl or Alt is not taken and goes on to its
        // receiver.
        if (k->key() != Qt::Key_F1 || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // The receiver may be a window object that is no widget, so the focused widget is asked
        // first, then the receiver, and last the active window.
        QWidget *w = QApplication::focusWidget();
        if (!w)
            w = qobject_cast<QWidget *>(o);
        if (!w)
            w = QApplication::activeWindow();
        if (TPomocFm *p = Pomoc(w))
            p->PrikaziStranicu(StranicaZa(w));
        // The key is used up even if the manual could not be opened, as Pomoc has already shown
        // its message.
        return true;
    }
};

}  // namespace

// Call it once the application object exists; before that it does nothing, and a second call adds
// no second filter. The application owns the filter, and the pointer clears with it, so a later
// application object can get its own.
void UgradiF1()
{
    static QPointer<TF1> filter;
    if (filter || !qApp)
        return;
    filter = new TF1(qApp);
    qApp->installEventFilter(filter);
}

// Like the three below, it does nothing more when Pomoc returns null, since the warning has been
// shown by then.
void PomocSadrzaj(QWidget *uz)
{
    if (TPomocFm *p = Pomoc(uz))
        p->PrikaziSadrzaj();
}

void PomocPretraga(QWidget *uz)
{
    if (TPomocFm *p = Pomoc(uz))
        p->PrikaziPretragu();
}

void PomocOPomoci(QWidget *uz)
{
    if (TPomocFm *p = Pomoc(uz))
        p->PrikaziStranicu(QLatin1String(Stranica::KakoKoristiti));
}

// Serves the Help button of the options; if that dialog is modal, Pokazi makes the help window
// modal too, so that it can be used.
void PomocZaOpcije(QWidget *uz)
{
    if (TPomocFm *p = Pomoc(uz))
        p->PrikaziStranicu(QLatin1String(Stranica::Opcije));
}
