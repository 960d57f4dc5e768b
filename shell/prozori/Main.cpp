/*
 * Builds the main window and keeps its fields, the document and the commands in step. A field's
 * change handler writes its value into dokument_, and the document's Promijenjen signal makes
 * PrimijeniDokument refresh the title, the formula check and the state of the controls;
 * PrikaziDokument carries values the other way, from the document into the fields. The elimination
 * and mutation counts hang on the population size, and programskiBroj_ tells their handlers
 * whether the program or the user changed them. Menu entries and toolbar buttons share the same
 * handlers. The widgets must all exist before FormCreate fills them, and runs are stopped before
 * the window goes away.
 */
#include "shell/prozori/Main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QValidator>

#include <algorithm>

#include "shell/prozori/About.h"
#ifdef MORVIK_S_EKSPERIMENTOM
#include "shell/prozori/EksperimentFm.h"
#endif
#include "shell/dokument/Cp1250.h"
#include "shell/dokument/Funkcije.h"
#include "shell/dokument/MorvikDllHeader.h"
#include "shell/dokument/PoljeFormule.h"
#include "shell/prozori/Ispis.h"
#include "shell/prozori/OptionsFm.h"
#include "shell/prozori/Pomoc.h"
#include "shell/prozori/Prozor.h"
#include "shell/kontrole/SpinEdit.h"
#include "shell/prozori/SplashFm.h"
#include "shell/prozori/UnosGranica.h"
#include "shell/prozori/UnosTocaka.h"
#include "shell/dokument/Upiti.h"
#include "shell/prozori/Vrsta.h"

namespace {

const QString NaslovPrograma = QStringLiteral("Morvik V0.8");

constexpr int SirinaProzora = 520;
constexpr int VisinaProzora = 515;

// The format field is one line: a line break typed or pasted into it becomes
// one blank there and then (the template ends at its file line's end, so a
// break would cut it and turn its rest into a time-series point).
class TJedanRed final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &tekst, int &) const override
    {
        // The text is corrected in place through the reference and then accepted, so the field
        // refuses no input; it only reshapes it.
        tekst = TDokument::JedanRed(tekst);
        return Acceptable;
    }
};

// A tool tip as rich text, which Qt wraps to a readable width; a plain
// one stays a single line as wide as the screen.
QString Oblacic(const QString &tekst)
{
    // Escaping comes before the line breaks are replaced; the other way round the inserted <br>
    // would be escaped too and show as text.
    return QStringLiteral("<p>") + tekst.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
           QStringLiteral("</p>");
}

}  // namespace

// Joins a command's own shortcuts with the platform's, without duplicates. The own ones stay in
// front, because Qt shows an action's first shortcut in the menu: F3 and Ctrl+O joined with a
// platform Ctrl+O give two entries, with F3 shown. F1 is left out even where the platform binds it
// to help, so no menu action made here claims that key.
QList<QKeySequence> Precaci(QList<QKeySequence> vlastiti, QKeySequence::StandardKey standardni)
{
    for (const QKeySequence &k : QKeySequence::keyBindings(standardni))
        if (!vlastiti.contains(k) && k != QKeySequence(Qt::Key_F1))
            vlastiti << k;
    return vlastiti;
}

// The order of the steps matters: the menu, the toolbar, the panel, the start button and the
// status bar come first, then FormCreate, which fills and switches them, and last the dialogs and
// the run window.
TMainForm::TMainForm(QWidget *parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                      | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                      | Qt::WindowCloseButtonHint),
      naredbe_(dokument_, *this)
{
    setObjectName(QStringLiteral("MainForm"));
    setAcceptDrops(true);
    setWindowTitle(NaslovPrograma);
    setWindowIcon(QIcon(SlikaPrograma()));

    auto *sredina = new QWidget(this);
    // NapraviTraku and NapraviPanel take centralWidget() as the parent of what they make, so it
    // has to be set before they run.
    setCentralWidget(sredina);
    NapraviIzbornik();
    NapraviTraku();
    NapraviPanel();

    BBStartMorvik = new QPushButton(QStringLiteral("Morvik"), sredina);
    BBStartMorvik->setObjectName(QStringLiteral("BBStartMorvik"));
    BBStartMorvik->setGeometry(205, 408, 110, 30);
    BBStartMorvik->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    BBStartMorvik->setStatusTip(tr("Startanje genetskog algoritma - F9"));
    // Qt itself acts on a default button only in dialogs; in this window keyPressEvent hands Enter
    // to it.
    BBStartMorvik->setDefault(true);
    connect(BBStartMorvik, &QPushButton::clicked, this, &TMainForm::BBStartMorvikClick);

    StatusLine = statusBar();
    StatusLine->setObjectName(QStringLiteral("StatusLine"));
    StatusLine->setSizeGripEnabled(false);

    // The user cannot resize the window; there is no maximize box.
    setFixedSize(SirinaProzora, VisinaProzora);
    // Comes after setFixedSize, because rect() must already have the final size. Its centre is
    // (259, 257), so on a 1920 by 1080 area with the centre (959, 539) the window goes to (700,
    // 282). Without a screen the position is left to the platform.
    if (const QScreen *zaslon = QGuiApplication::primaryScreen())
        move(zaslon->availableGeometry().center() - rect().center());

    // PrimijeniDokument, reached from here, touches menu entries, toolbar buttons and the start
    // button, so this call cannot move above their creation.
    FormCreate();

    UnosGranicaFm = new TUnosGranicaFm(dokument_, this);
    UnosTocakaFm = new TUnosTocakaFm(dokument_, this);
    AboutBox = new TAboutBox(this);
    PropFm = new TPropFm(this);
    VrstaFm = new TVrstaFm(this);
    VrstaFm->PratiDokument(&dokument_);
#ifdef MORVIK_S_EKSPERIMENTOM
    EksperimentFm = new TEksperimentFm(dokument_, naredbe_, this);
#endif
    UgradiF1();
}

// Covers a window destroyed without a closeEvent. The members of this class are destroyed before
// Qt deletes the child windows, so the run has to end here, while dokument_ and naredbe_ still
// exist.
TMainForm::~TMainForm() { VrstaFm->StopAndWait(); }

void TMainForm::FormCreate()
{
    // Hints reach ShowHint through the status tip events (see event()).
    // The document starts with the start-up values.
    PrikaziDokument();
    // Connected only after the fields are filled, so that changes made by the filling do not each
    // run PrimijeniDokument; PratiDokument calls it once itself.
    PratiDokument();
    naredbe_.Pocetak();
    // The button and the menu entry for points start disabled, to match the count of 0 that
    // SEBrToc is built with; later SEBrTocChange switches both together.
    BtnTocke->setEnabled(false);
    EditUnostocakaItem->setEnabled(false);
}

void TMainForm::NapraviIzbornik()
{
    // Makes one menu entry. The object name is a fixed identifier apart from the translated
    // caption, so it is the same in both languages; the hint becomes the status tip, which reaches
    // the status bar through event() and ShowHint. An empty list gives an entry without a
    // shortcut.
    const auto stavka = [this](QMenu *izbornik, const char *ime, const QString &tekst,
                               const QString &hint, const QList<QKeySequence> &precaci,
                               void (TMainForm::*naredba)()) {
        auto *a = izbornik->addAction(tekst);
        a->setObjectName(QLatin1String(ime));
        a->setStatusTip(hint);
        a->setShortcuts(precaci);
        connect(a, &QAction::triggered, this, naredba);
        return a;
    };

    FileMenu = menuBar()->addMenu(tr("&File"));
    FileNewItem = stavka(FileMenu, "FileNewItem", tr("&New"),
                         tr("Create a new file"), Precaci({Qt::CTRL | Qt::Key_N}, QKeySequence::New),
                         &TMainForm::FileNew);
    FileOpenItem = stavka(FileMenu, "FileOpenItem", tr("&Open..."),
                          tr("Open an existing file"),
                          Precaci({Qt::Key_F3, Qt::CTRL | Qt::Key_O}, QKeySequence::Open),
                          &TMainForm::FileOpen);
    FileSaveItem = stavka(FileMenu, "FileSaveItem", tr("&Save"),
                          tr("Save current file"),
                          Precaci({Qt::Key_F2, Qt::CTRL | Qt::Key_S}, QKeySequence::Save),
                          &TMainForm::FileSave);
    FileSaveAsItem = stavka(FileMenu, "FileSaveAsItem", tr("Save &As..."),
                            tr("Save current file under a new name"),
                            Precaci({Qt::CTRL | Qt::SHIFT | Qt::Key_S}, QKeySequence::SaveAs),
                            &TMainForm::FileSaveAs);
#ifdef MORVIK_S_EKSPERIMENTOM
    FileMenu->addSeparator();
    FileEksperimentItem = stavka(FileMenu, "FileEksperimentItem", tr("E&ksperiment..."),
                                 tr("Ponovljeni runovi dokumenta i njihova usporedba"), {},
                                 &TMainForm::EksperimentClick);
#endif
    FileMenu->addSeparator();
    FilePrintItem = stavka(FileMenu, "FilePrintItem", tr("&Print"),
                           tr("Print current file"), Precaci({}, QKeySequence::Print), &TMainForm::FilePrint);
    FilePrintSetupItem = stavka(FileMenu, "FilePrintSetupItem", tr("P&rint Setup..."),
                                tr("Change printer setup"), {},
                                &TMainForm::FilePrintSetup);
    FileMenu->addSeparator();
    FileExitItem = stavka(FileMenu, "FileExitItem", tr("E&xit"),
                          tr("Exit this application"), Precaci({Qt::CTRL | Qt::Key_Q}, QKeySequence::Quit),
                          &TMainForm::FileExit);

    EditMenu = menuBar()->addMenu(tr("&Edit"));
    EditUnosgranicaItem = stavka(EditMenu, "EditUnosgranicaItem", tr("Unos &granica"),
                                 tr("Unos granica"), {}, &TMainForm::BtnGraniceClick);
    EditUnostocakaItem = stavka(EditMenu, "EditUnostocakaItem", tr("Unos &tocaka"),
                                tr("Unos tocaka"), {}, &TMainForm::BtnTockeClick);

    PropMenu = menuBar()->addMenu(tr("&Properties"));
    PropOptionsItem = stavka(PropMenu, "PropOptionsItem", tr("&Options"),
                             tr("Opcije programa"), {},
                             &TMainForm::PropOptionsItemClick);

    HelpMenu = menuBar()->addMenu(tr("&Help"));
    HelpContentsItem = stavka(HelpMenu, "HelpContentsItem", tr("&Contents"),
                              tr("Display the help contents screen"), Precaci({}, QKeySequence::HelpContents),
                              &TMainForm::HelpContents);
    HelpSearchItem = stavka(HelpMenu, "HelpSearchItem", tr("&Search for Help On..."),
                            tr("Search help file for a topic"), {},
                            &TMainForm::HelpSearch);
    HelpHowToUseItem = stavka(HelpMenu, "HelpHowToUseItem", tr("&How to Use Help"),
                              tr("Help on using the help system"), {},
                              &TMainForm::HelpHowToUse);
    HelpMenu->addSeparator();
    HelpAboutItem = stavka(HelpMenu, "HelpAboutItem", tr("&About..."),
                           tr("Show program information"), {}, &TMainForm::HelpAbout);
}

void TMainForm::NapraviTraku()
{
    SpeedBar = new QWidget(centralWidget());
    SpeedBar->setObjectName(QStringLiteral("SpeedBar"));
    SpeedBar->setGeometry(0, 0, SirinaProzora, 33);

    // Makes one toolbar button at a given left edge. The hint serves twice, as the tool tip and as
    // the status tip shown in the status bar.
    const auto gumb = [this](const char *ime, int lijevo, QStyle::StandardPixmap slika,
                             const QString &hint, void (TMainForm::*naredba)()) {
        auto *b = new QToolButton(SpeedBar);
        b->setObjectName(QLatin1String(ime));
        b->setGeometry(lijevo, 4, 25, 25);
        b->setAutoRaise(true);
        // A click on the toolbar leaves the focus in the field being edited, so typing can go on
        // there and keyPressEvent does not take the toolbar for the focused widget.
        b->setFocusPolicy(Qt::NoFocus);
        b->setIcon(style()->standardIcon(slika));
        b->setIconSize(QSize(18, 18));
        b->setToolTip(hint);
        b->setStatusTip(hint);
        connect(b, &QToolButton::clicked, this, naredba);
        return b;
    };
    // Within a group the left edges step by 24 with a width of 25, so neighbours overlap by one
    // pixel; a step of 28 or 29, as from 56 to 84, leaves a gap between groups.
    SBtnNew = gumb("SBtnNew", 8, QStyle::SP_FileIcon, tr("New"), &TMainForm::FileNew);
    SBtnOpen = gumb("SBtnOpen", 32, QStyle::SP_DialogOpenButton, tr("Open"),
                    &TMainForm::FileOpen);
    SBtnSave = gumb("SBtnSave", 56, QStyle::SP_DialogSaveButton, tr("Save"),
                    &TMainForm::FileSave);
    SBStartMorvik = gumb("SBStartMorvik", 84, QStyle::SP_MediaPlay,
                         tr("Startanje Genetskog Algoritma - F9"),
                         &TMainForm::BBStartMorvikClick);
    SBOptions = gumb("SBOptions", 108, QStyle::SP_FileDialogDetailedView,
                     tr("Opcije programa"), &TMainForm::PropOptionsItemClick);
    SBtnHelp = gumb("SBtnHelp", 137, QStyle::SP_DialogHelpButton, tr("Help Contents"),
                    &TMainForm::HelpContents);
    SBtnAbout = gumb("SBtnAbout", 161, QStyle::SP_MessageBoxInformation, tr("About"),
                     &TMainForm::HelpAbout);
    SBtnExit = gumb("SBtnExit", 189, QStyle::SP_DialogCloseButton, tr("Exit"),
                    &TMainForm::FileExit);
#ifdef MORVIK_S_EKSPERIMENTOM
    SBEksperiment = gumb("SBEksperiment", 218, QStyle::SP_FileDialogContentsView,
                         tr("Eksperiment: ponovljeni runovi i njihova usporedba"),
                         &TMainForm::EksperimentClick);
#endif
}

void TMainForm::NapraviPanel()
{
    GBParametri = new QGroupBox(tr("Parametri Genetskog Algoritma"), centralWidget());
    GBParametri->setObjectName(QStringLiteral("GBParametri"));
    GBParametri->setGeometry(6, 36, 500, 366);
    // The selectors find the box by its object name, so other group boxes are not matched;
    // renaming the object without changing them would lose the bold and the red title.
    GBParametri->setStyleSheet(
        QStringLiteral("QGroupBox#GBParametri { font-weight: bold; }"
                       "QGroupBox#GBParametri::title { color: red; }"));

    // The two helpers below read this row by reference, so a caption and its field land on the
    // same line until it is raised. Row 2 is at 30 + 25 * 2 = 80. The fixed heights elsewhere must
    // agree with it: the combo boxes at 30 and 55 are rows 0 and 1, and EFIspis at 330 is row 12.
    int red = 0;
    const auto natpis = [this, &red](const char *ime, const QString &tekst) {
        auto *l = new QLabel(tekst, GBParametri);
        l->setObjectName(QLatin1String(ime));
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setGeometry(8, 30 + 25 * red, 169, 21);
        // Small enough, with a small indent, for the longest caption to fit
        // its box.
        QFont f = font();
        f.setPixelSize(11);
        l->setFont(f);
        l->setIndent(3);
        return l;
    };
    // Makes a number field for the current row. Its limits and length are set before the starting
    // value, and a length of 0 leaves the field's own length limit alone, as for SEDim. The change
    // handlers are connected at the end of NapraviPanel, so these starting values do not reach the
    // document.
    const auto polje = [this, &red](const char *ime, qint32 dolje, qint32 gore, int duljina,
                                    qint32 pocetno) {
        auto *s = new TSpinEdit(GBParametri);
        s->setObjectName(QLatin1String(ime));
        s->SetMinValue(dolje);
        s->SetMaxValue(gore);
        if (duljina > 0)
            s->SetMaxLength(duljina);
        s->SetValue(pocetno);
        s->setFont(font());
        // Never narrower than 66, wider where its longest number needs it.
        s->setGeometry(184, 30 + 25 * red, std::max(66, s->sizeHint().width()), 21);
        return s;
    };

    STKako = natpis("STKako", tr("&Vrste selekcije"));
    CBKako = new QComboBox(GBParametri);
    CBKako->setObjectName(QStringLiteral("CBKako"));
    // The order of the entries is part of the rule: CBKakoChange and PrikaziDokument translate
    // between the index and Kako, so a new or moved entry needs both changed.
    CBKako->addItems({tr("SteadyState"), tr("Turnirska")});
    CBKako->setGeometry(184, 30, 180, 21);
    CBKako->setFont(font());
    ++red;
    STReprezent = natpis("STReprezent", tr("Pri&kaz"));
    CBReprezent = new QComboBox(GBParametri);
    CBReprezent->setObjectName(QStringLiteral("CBReprezent"));
    CBReprezent->addItems({tr("Binarna"), tr("Broj s pomičnom točkom")});
    CBReprezent->setGeometry(184, 55, 180, 21);
    CBReprezent->setFont(font());
    ++red;
    // The fields start out showing the start-up record, so that the limits
    // of SEM and SEBrMut stay 1 to 1 until the population size first changes.
    STRBrFje = natpis("STRBrFje", tr("&Redni Broj Funkcije"));
    SERBrFje = polje("SERBrFje", 0, 3000, 4, 1);
    ++red;
    STVelPop = natpis("STVelPop", tr("Ve&ličina Populacije"));
    SEVelPop = polje("SEVelPop", 1, MaxVPop, 3, 1);
    ++red;
    STM = natpis("STM", tr("Broj &Jedinki Za Eliminaciju"));
    SEM = polje("SEM", 1, 1, 3, 1);
    ++red;
    STBrMut = natpis("STBrMut", tr("Broj &Mutacija Po Iteraciji"));
    SEBrMut = polje("SEBrMut", 1, 1, 3, 1);
    ++red;
    STBrojVrsta = natpis("STBrojVrsta", tr("&Broj Vrsta"));
    SEBrojVrsta = polje("SEBrojVrsta", 1, 300, 3, 1);
    ++red;
    STMaxGen = natpis("STMaxGen", tr("Broj &Generacija (Iteracija)"));
    SEMaxGen = polje("SEMaxGen", 1, 200000, 6, 1);
    ++red;
    STNIspis = natpis("STNIspis", tr("&Svakih Koliko Za Ispis"));
    SENIspis = polje("SENIspis", -1, 200000, 6, 0);
    ++red;
    STBrB = natpis("STBrB", tr("Broj Bi&tova Za Prikaz"));
    SEBrB = polje("SEBrB", 1, MaxBrB, 2, 1);
    ++red;
    STDim = natpis("STDim", tr("&Dimenzija Problema"));
    SEDim = polje("SEDim", 1, MaxVarijabli, 0, 1);
    ++red;
    STBrToc = natpis("STBrToc", tr("Broj To&caka Vremenskog Niza"));
    SEBrToc = polje("SEBrToc", 0, MaxTocaka, 2, 0);
    ++red;
    STFIspis = natpis("STFIspis", tr("Format &Ispisa U Datoteku"));
    EFIspis = new QLineEdit(GBParametri);
    EFIspis->setObjectName(QStringLiteral("EFIspis"));
    EFIspis->setGeometry(184, 330, 310, 21);
    EFIspis->setFont(font());
    EFIspis->setValidator(new TJedanRed(EFIspis));

    STOpisFje = new QLabel(GBParametri);
    STOpisFje->setObjectName(QStringLiteral("STOpisFje"));
    // The description begins beside the number field as it was really sized. At the least width of
    // 66 the field's right edge is 249, so the label starts at 257 and is 494 - 257 = 237 wide; a
    // wider field narrows the label.
    const int lijevoOpisa = SERBrFje->geometry().right() + 8;
    STOpisFje->setGeometry(lijevoOpisa, 78, 494 - lijevoOpisa, 48);
    STOpisFje->setWordWrap(true);
    STOpisFje->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    {
        QFont f = font();
        f.setPixelSize(11);
        STOpisFje->setFont(f);
    }

    // The formula under the description, in the column beside the fields.
    MFormula = new QPlainTextEdit(GBParametri);
    MFormula->setObjectName(QStringLiteral("MFormula"));
    MFormula->setGeometry(264, 106, 494 - 264, 114);
    // Tab moves on to the next field and types no tab character, which the tab order set below
    // relies on.
    MFormula->setTabChangesFocus(true);
    MFormula->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    {
        QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        f.setPixelSize(12);
        MFormula->setFont(f);
    }
    // The editor and its message label start hidden; PrikaziFormulu shows both when the chosen
    // function takes a formula.
    MFormula->hide();
    STFormula = new QLabel(GBParametri);
    STFormula->setObjectName(QStringLiteral("STFormula"));
    STFormula->setGeometry(264, 222, 494 - 264, 54);
    STFormula->setWordWrap(true);
    STFormula->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    {
        QFont f = font();
        f.setPixelSize(11);
        STFormula->setFont(f);
    }
    STFormula->hide();

    BtnGranice = new QPushButton(tr("U&nos Granica"), GBParametri);
    BtnGranice->setObjectName(QStringLiteral("BtnGranice"));
    BtnGranice->setGeometry(258, 280, 100, 24);
    BtnGranice->setFont(font());
    BtnTocke = new QPushButton(tr("Unos Toc&aka"), GBParametri);
    BtnTocke->setObjectName(QStringLiteral("BtnTocke"));
    BtnTocke->setGeometry(258, 304, 100, 24);
    BtnTocke->setFont(font());

    // Each caption with its field, in the order from top to bottom. The loop makes the field the
    // caption's buddy, so the caption's access key moves the focus there, and chains the fields in
    // the same order for Tab. A caption missing here would have no buddy, which PostaviSavjete
    // dereferences.
    const std::pair<QLabel *, QWidget *> redovi[] = {
        {STKako, CBKako},     {STReprezent, CBReprezent}, {STRBrFje, SERBrFje},
        {STVelPop, SEVelPop}, {STM, SEM},                 {STBrMut, SEBrMut},
        {STBrojVrsta, SEBrojVrsta}, {STMaxGen, SEMaxGen}, {STNIspis, SENIspis},
        {STBrB, SEBrB},       {STDim, SEDim},             {STBrToc, SEBrToc},
        {STFIspis, EFIspis},
    };
    QWidget *prethodni = nullptr;
    for (const auto &[natpisReda, poljeReda] : redovi) {
        natpisReda->setBuddy(poljeReda);
        if (prethodni)
            setTabOrder(prethodni, poljeReda);
        prethodni = poljeReda;
    }
    // Puts the formula editor into the finished chain between the function number and the
    // population. Both calls are needed: the first places it after SERBrFje, the second leads from
    // it to SEVelPop.
    setTabOrder(SERBrFje, MFormula);
    setTabOrder(MFormula, SEVelPop);
    setTabOrder(EFIspis, BtnGranice);
    setTabOrder(BtnGranice, BtnTocke);

    // activated is sent for the user's choice only, not for setCurrentIndex. Filling the boxes in
    // PrikaziDokument therefore does not write back, and a value the box cannot show is not
    // replaced in the document.
    connect(CBKako, &QComboBox::activated, this, &TMainForm::CBKakoChange);
    connect(CBReprezent, &QComboBox::activated, this, &TMainForm::CBReprezentChange);
    // Ties a field to one member of the parameters: a change copies the field's value into the
    // document through Izmijeni. It suits fields without further consequences; the population, the
    // two counts limited by it and the number of points have handlers of their own.
    const auto pravilo = [this](TSpinEdit *s, qint32 TParametri::*polje) {
        connect(s, &TSpinEdit::Change, this, [this, s, polje] {
            dokument_.Izmijeni([s, polje](TParametri &p) { p.*polje = s->Value(); });
        });
    };
    pravilo(SERBrFje, &TParametri::RbrFje);
    // Connected after the rule for the same field, and Qt calls slots in the order of connection,
    // so the description is built from the number already stored. The same holds for SEDim below.
    connect(SERBrFje, &TSpinEdit::Change, this, &TMainForm::PrikaziOpisFunkcije);
    pravilo(SEBrojVrsta, &TParametri::BrVrsta);
    pravilo(SEMaxGen, &TParametri::MaxGen);
    pravilo(SENIspis, &TParametri::Nisp);
    pravilo(SEBrB, &TParametri::BrB);
    pravilo(SEDim, &TParametri::Dim);
    connect(SEDim, &TSpinEdit::Change, this, &TMainForm::PrikaziOpisFunkcije);
    connect(SEVelPop, &TSpinEdit::Change, this, &TMainForm::SEVelPopChange);
    connect(SEM, &TSpinEdit::Change, this, &TMainForm::SEMChange);
    connect(SEBrMut, &TSpinEdit::Change, this, &TMainForm::SEBrMutChange);
    connect(SEBrToc, &TSpinEdit::Change, this, &TMainForm::SEBrTocChange);
    connect(EFIspis, &QLineEdit::textChanged, this, &TMainForm::EFIspisChange);
    connect(MFormula, &QPlainTextEdit::textChanged, this, &TMainForm::MFormulaChange);
    connect(BtnGranice, &QPushButton::clicked, this, &TMainForm::BtnGraniceClick);
    connect(BtnTocke, &QPushButton::clicked, this, &TMainForm::BtnTockeClick);
    // Has to follow the loop that sets the buddies, since each tip is also put on the caption's
    // buddy.
    PostaviSavjete();
}

// Gives the same tip to a caption and its field. Many of the numbers in the texts are read from
// the fields' limits, so a range changed in NapraviPanel shows up in those tips without editing
// the text.
void TMainForm::PostaviSavjete()
{
    const auto savjet = [](QLabel *natpis, const QString &tekst) {
        natpis->setToolTip(Oblacic(tekst));
        natpis->buddy()->setToolTip(Oblacic(tekst));
    };
    savjet(STKako, tr("Vrsta selekcije: SteadyState (u svakoj generaciji eliminira se M jedinki "
                      "i nadomješta križanjem) ili Turnirska (turniri triju jedinki)."));
    savjet(STReprezent, tr("Prikaz gena: Binarna (niz bitova po varijabli) ili "
                           "Broj s pomičnom točkom (realan broj)."));
    savjet(STRBrFje, tr("Redni broj funkcije cilja koja se maksimizira: 0 do 7 i 10 su ispitne "
                        "funkcije, 20, 21, 22, 25 i 30 krivulje prilagođene točkama "
                        "vremenskog niza, 11 cilj i 31 krivulja zadani formulom (upisuje se u "
                        "polje Formula). Polje prima 0 do %1; drugi brojevi daju cilj 0.")
                         .arg(SERBrFje->MaxValue()));
    // The formula editor has no caption in the table of rows, so its tip is set directly and not
    // through savjet.
    MFormula->setToolTip(Oblacic(tr("Formula cilja (11) u x1 … xn ili krivulje (31) u t i parametrima: "
                            "+ - * / ^, usporedbe, if(uvjet, a, b), sin, exp, log, sqrt … "
                            "i međuvrijednosti (s = x1^2 + x2^2; 1 - s). Najviše %1 znakova i "
                            "%2 razina zagrada. F1: jezik formula.")
                             .arg(MORVIK_NAJDULJA_FORMULA)
                             .arg(MORVIK_NAJVECA_DUBINA_FORMULE)));
    savjet(STVelPop, tr("Veličina populacije: broj jedinki, od 1 do %1.").arg(SEVelPop->MaxValue()));
    savjet(STM, tr("Broj jedinki koje se u svakoj generaciji eliminiraju (SteadyState): od 1 do "
                   "veličine populacije; izvođenje traži najviše veličinu populacije manje 2."));
    savjet(STBrMut, tr("Broj mutacija u svakoj generaciji: od 1 do veličine populacije."));
    savjet(STBrojVrsta, tr("Broj vrsta: od 1 do %1. Zapisuje se u datoteku; izvođenje ga ne koristi.")
                            .arg(SEBrojVrsta->MaxValue()));
    savjet(STMaxGen, tr("Broj generacija (iteracija) jednog izvođenja: od 1 do %1.")
                         .arg(SEMaxGen->MaxValue()));
    savjet(STNIspis, tr("Svakih koliko posto poboljšanja se ispisuje redak izvješća: od %1 do "
                        "%2; 0 ispisuje svako poboljšanje.")
                         .arg(SENIspis->MinValue())
                         .arg(SENIspis->MaxValue()));
    savjet(STBrB, tr("Broj bitova po varijabli u binarnom prikazu: od 1 do %1.").arg(SEBrB->MaxValue()));
    savjet(STDim, tr("Dimenzija problema: broj varijabli, od 1 do %1. Granice "
                     "svake varijable unose se u Unos Granica.")
                      .arg(SEDim->MaxValue()));
    savjet(STBrToc, tr("Broj točaka vremenskog niza: od 0 do %1. Krivulje "
                       "(funkcije 20 do 30) prilagođavaju se točkama iz Unos Točaka.")
                        .arg(SEBrToc->MaxValue()));
    savjet(STFIspis, tr("Predložak retka izvješća, jedan redak do %1 znakova: R generacija, F "
                        "dobrota, V sljedeća varijabla, N novi redak, . kraj (ostali znakovi "
                        "ispisuju se kako jesu).")
                         .arg(MaxIspForm));
}

// --- change rules of the panel ---

void TMainForm::CBKakoChange(int indeks)
{
    // The index runs opposite to the stored value: entry 0, SteadyState, stores 1 and entry 1,
    // Turnirska, stores 0. PrikaziDokument applies the reverse.
    dokument_.Izmijeni([indeks](TParametri &p) { p.Kako = indeks == 1 ? 0 : 1; });
}

// The bit count matters for the binary representation only. Any stored value but 1 counts as
// binary here, also one for which the combo box stays blank. Disabling the field leaves its number
// and the document's BrB as they are.
void TMainForm::PostaviBitove()
{
    const bool binarna = dokument_.Parametri().Reprezent != 1;
    SEBrB->setEnabled(binarna);
    STBrB->setEnabled(binarna);
}

void TMainForm::CBReprezentChange(int indeks)
{
    // Stored first, because PostaviBitove reads the representation from the document and not from
    // the combo box.
    dokument_.Izmijeni([indeks](TParametri &p) { p.Reprezent = indeks == 1 ? 1 : 0; });
    PostaviBitove();
}

// The population is stored before the two dependent fields are touched, because SEMChange and
// SEBrMutChange take their cap from the document. With the old population still there, a count
// returning to a larger value would be cut again.
void TMainForm::SEVelPopChange()
{
    const qint32 vpop = SEVelPop->Value();
    dokument_.Izmijeni([vpop](TParametri &p) { p.VPop = vpop; });
    // The limit is one above the population, so at 100 the field can reach 101; SEMChange then
    // cuts that back to 100. The mutation count works the same way.
    SEM->SetMaxValue(vpop + 1);
    SEBrMut->SetMaxValue(vpop + 1);
    VratiZeljeno(SEM, dokument_.ZeljeniM(), vpop);
    VratiZeljeno(SEBrMut, dokument_.ZeljeniBrMut(), vpop);
}

// Brings a count to the smaller of the wanted number and the population. With 50 wanted, typing
// 200 gives 2 at "2", 20 at "20" and 50 at "200".
void TMainForm::VratiZeljeno(TSpinEdit *polje, qint32 zeljeno, qint32 vpop)
{
    // Typing a population passes through smaller ones (200 through 2 and
    // 20): the cap pulls the count down, and the count comes back as the
    // population grows again.
    const qint32 cilj = std::min(zeljeno, vpop);
    if (polje->Value() == cilj)
        return;
    // A number above the wanted one but still within the population is left alone: with 5 wanted,
    // 8 in the field and a population of 10, the 8 stays.
    if (polje->Value() > vpop || polje->Value() < cilj) {
        // While this is set, SEMChange and SEBrMutChange store the number but do not remember it
        // as wanted; otherwise the 2 met on the way to 200 would replace the 50. The former value
        // is restored at the end, not simply false, so a call from within PrikaziDokument leaves
        // its flag set.
        const QScopedValueRollback programski(programskiBroj_, true);
        polje->SetValue(cilj);
    }
}

namespace {
// The cap rule shared by the elimination and mutation counts: the field's
// value, at most the population and at least 1.
qint32 Ograniceno(qint32 vrijednost, qint32 vpop)
{
    if (vrijednost > vpop)
        vrijednost = vpop;
    // Tested last, so the result is at least 1 even if the population were 0. With a population of
    // 100, 101 becomes 100 and 0 becomes 1.
    if (vrijednost < 1)
        vrijednost = 1;
    return vrijednost;
}
}  // namespace

// Stores the capped count, remembers it as the wanted one if the user set it, and writes it back
// so that the field and the document agree. Should the write-back signal another change, the
// second pass finds a number already within the cap and arrives at the same one.
void TMainForm::SEMChange()
{
    const qint32 m = Ograniceno(SEM->Value(), dokument_.Parametri().VPop);
    dokument_.Izmijeni([m](TParametri &p) { p.M = m; });
    if (!programskiBroj_)
        dokument_.ZapamtiZeljeniM(m);
    SEM->SetValue(m);
}

// Follows the path of SEMChange with a wanted count of its own. The elimination and mutation
// counts are each limited by the population and not by one another.
void TMainForm::SEBrMutChange()
{
    const qint32 brMut = Ograniceno(SEBrMut->Value(), dokument_.Parametri().VPop);
    dokument_.Izmijeni([brMut](TParametri &p) { p.BrMut = brMut; });
    if (!programskiBroj_)
        dokument_.ZapamtiZeljeniBrMut(brMut);
    SEBrMut->SetValue(brMut);
}

// Stores the number of points in use and opens their editor only when there is at least one; at 0
// both the button and the menu entry are off. The points themselves are not touched here.
void TMainForm::SEBrTocChange()
{
    const qint32 brToc = SEBrToc->Value();
    dokument_.Izmijeni([brToc](TParametri &p) { p.BrToc = brToc; });
    BtnTocke->setEnabled(brToc != 0);
    EditUnostocakaItem->setEnabled(brToc != 0);
}

// textChanged is also sent for setText, so a document being shown passes through here as well when
// it alters the field's text.
void TMainForm::EFIspisChange() { dokument_.PostaviFormatIspisa(EFIspis->text()); }

void TMainForm::MFormulaChange() { dokument_.PostaviFormulu(MFormula->toPlainText()); }

// Shows or hides the formula widgets and marks the first error the check reports. The text comes
// from the editor, the function number and Dim from the document, so a change of Dim alone can
// turn a correct formula into a wrong one; PrimijeniDokument therefore calls this on every
// document change.
void TMainForm::PrikaziFormulu()
{
    const TParametri &p = dokument_.Parametri();
    const bool formula = ImaPoljeFormule(p);
    MFormula->setVisible(formula);
    STFormula->setVisible(formula);
    // The description gives the field its room; without it, it has room
    // for a curve model's layout and its warning.
    STOpisFje->resize(STOpisFje->width(), formula ? 26 : 78);
    if (!formula)
        return;
    const TProvjeraFormule f = ProvjeriFormuluPolja(MFormula->toPlainText(), p.RbrFje, p.Dim);
    QList<QTextEdit::ExtraSelection> oznake;
    if (!f.Ispravna) {
        // The wrong token, or at the text's end the character before it.
        QTextEdit::ExtraSelection oznaka;
        oznaka.cursor = QTextCursor(MFormula->document());
        // An empty field has no character to mark: the mark stays within it.
        const int zadnja = std::max(0, MFormula->document()->characterCount() - 1);
        // An error at 4 with length 3 marks positions 4 to 7. For "x1 +" with an error at the end,
        // Pocetak is 4 and Duljina 0: the start steps back to 3 and the end is 4, which marks the
        // plus sign. In an empty editor characterCount() is 1, so zadnja is 0 and both ends are 0.
        const int pocetak = std::min(f.Duljina > 0 ? f.Pocetak : std::max(0, f.Pocetak - 1), zadnja);
        oznaka.cursor.setPosition(pocetak);
        oznaka.cursor.setPosition(std::min(std::max(f.Pocetak + f.Duljina, pocetak + 1), zadnja),
                                  QTextCursor::KeepAnchor);
        oznaka.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        oznaka.format.setUnderlineColor(QColor(200, 0, 0));
        oznaka.format.setBackground(QColor(255, 210, 210));
        oznake << oznaka;
    }
    // Replaces the earlier marks, so the empty list of a correct formula clears them. Such marks
    // belong to the view and not to the text, so textChanged is not sent and MFormulaChange does
    // not run again.
    MFormula->setExtraSelections(oznake);
    // Taken afresh from the panel each time, so the red of an earlier error does not linger once
    // the formula is correct.
    QPalette boja = GBParametri->palette();
    if (!f.Ispravna)
        boja.setColor(QPalette::WindowText, QColor(160, 0, 0));
    STFormula->setPalette(boja);
    const QStringList imena = ImenaVarijabli(p);
    STFormula->setText(!f.Ispravna      ? f.Poruka
                       : imena.isEmpty() ? tr("Formula je ispravna.")
                                         : tr("Formula je ispravna. Varijable: %1").arg(imena.join(QStringLiteral(", "))));
}

// Builds the description from the function number and Dim in the document, then adds the layout
// and the warning when there are any. Both values matter, so a change of either field leads here.
void TMainForm::PrikaziOpisFunkcije()
{
    const TParametri &p = dokument_.Parametri();
    const TRaspored raspored = RasporedFunkcije(p.RbrFje, p.Dim);
    QStringList redovi{OpisFunkcije(p.RbrFje)};
    if (!raspored.Opis.isEmpty())
        redovi << raspored.Opis;
    if (!raspored.Odgovara())
        redovi << raspored.Upozorenje;
    const QString opis = redovi.join(QLatin1Char('\n'));
    STOpisFje->setText(opis);
    // The tool tip repeats the whole text, because the label is only 26 pixels high while the
    // formula editor is shown and can cut off the later lines.
    STOpisFje->setToolTip(Oblacic(opis));
    // A number that is no function, or a Dim its model is not made for, is
    // not refused, only marked.
    QPalette boja = GBParametri->palette();
    if (!PostojiFunkcija(p.RbrFje) || !raspored.Odgovara())
        boja.setColor(QPalette::WindowText, QColor(160, 0, 0));
    STOpisFje->setPalette(boja);
}

// --- showing a document ---

void TMainForm::PrikaziDokument()
{
    const TParametri &Parametri = dokument_.Parametri();
    // Filling the fields is not the user's choice of a count: the document
    // keeps the counts it brought.
    QScopedValueRollback programski(programskiBroj_, true);
    // The new population size sets the limits of the elimination and
    // mutation fields before they are filled, so a loaded M or BrMut is cut
    // only to the new population, never to the previous one.
    const qint32 novaPopulacija = SEVelPop->UGranicama(Parametri.VPop);
    // With a population of 10 shown and a document bringing 200 and an M of 150, the limit rises
    // from 11 to 201 first, so the 150 goes in whole.
    if (SEVelPop->Text() != QString::number(novaPopulacija)) {
        SEM->SetMaxValue(novaPopulacija + 1);
        SEBrMut->SetMaxValue(novaPopulacija + 1);
    }

    SERBrFje->SetValue(Parametri.RbrFje);
    SEBrB->SetValue(Parametri.BrB);
    SEBrMut->SetValue(Parametri.BrMut);
    SEBrojVrsta->SetValue(Parametri.BrVrsta);
    SEBrToc->SetValue(Parametri.BrToc);
    SEDim->SetValue(Parametri.Dim);
    SEM->SetValue(Parametri.M);
    SEMaxGen->SetValue(Parametri.MaxGen);
    SENIspis->SetValue(Parametri.Nisp);
    // The population follows both counts, so a SEVelPopChange set off here finds them filled and
    // settles them by the document's own wanted counts.
    SEVelPop->SetValue(Parametri.VPop);
    // Kako 1 selects entry 0 and Kako 0 entry 1; any other value leaves the box blank.
    CBKako->setCurrentIndex(Parametri.Kako == 1 ? 0 : Parametri.Kako == 0 ? 1 : -1);
    CBReprezent->setCurrentIndex(Parametri.Reprezent == 0   ? 0
                                 : Parametri.Reprezent == 1 ? 1
                                                            : -1);
    EFIspis->setText(IzCp1250(Parametri.IspForm));
    // setPlainText moves the cursor to the start and clears the undo history, so it is called only
    // when the text really differs.
    if (const QString formula = TekstFormule(Parametri); MFormula->toPlainText() != formula)
        MFormula->setPlainText(formula);
    // Called directly, because setCurrentIndex does not set off CBReprezentChange and a function
    // number equal to the one shown need not signal a change.
    PostaviBitove();
    PrikaziOpisFunkcije();
}

// --- TProzorDokumenta ---

void TMainForm::PratiDokument()
{
    connect(&dokument_, &TDokument::Promijenjen, this, &TMainForm::PrimijeniDokument);
    // Brings the title and the controls in line with the document as it stands now; the signal
    // covers only later changes.
    PrimijeniDokument();
}

// Takes the title from NaslovGlavnog and the states from KontroleDokumenta, and applies them to
// menu entries and their toolbar twins together. It writes no value into an input field or the
// document, so running it on the document's signal does not set off another round of changes. A
// new control that depends on the document belongs here.
void TMainForm::PrimijeniDokument()
{
    setWindowTitle(NaslovGlavnog(dokument_));
    PrikaziFormulu();
    const TKontrole k = KontroleDokumenta(dokument_);
    GBParametri->setVisible(k.Panel);
    GBParametri->setEnabled(k.Panel);
    EditMenu->menuAction()->setEnabled(k.EditMenu);
    FileSaveItem->setEnabled(k.Save);
    SBtnSave->setEnabled(k.Save);
    FileSaveAsItem->setEnabled(k.SaveAs);
    BBStartMorvik->setVisible(k.Start);
    // F9 and Enter in keyPressEvent look at this button's state, so disabling it also holds back
    // the keyboard start.
    BBStartMorvik->setEnabled(k.Start);
    SBStartMorvik->setEnabled(k.Start);
#ifdef MORVIK_S_EKSPERIMENTOM
    FileEksperimentItem->setEnabled(k.Start);
    SBEksperiment->setEnabled(k.Start);
#endif
}

// Without MORVIK_S_EKSPERIMENTOM the body is empty, and the menu entry and toolbar button that
// lead here are not made either.
void TMainForm::EksperimentClick()
{
#ifdef MORVIK_S_EKSPERIMENTOM
    if (!dokument_.Otvoren())
        return;
    PrikaziNaVrhu(EksperimentFm);
#endif
}

// VrstaFm is created after FormCreate in the constructor, so this can be asked only from then on.
bool TMainForm::RunInProgress() { return VrstaFm->RunInProgress(); }

void TMainForm::PrikaziProzorVrste(const QString &datoteka)
{
    // The file is set before the window is raised, so it does not appear with the file of an
    // earlier run.
    VrstaFm->PostaviDatoteku(datoteka);
    PrikaziNaVrhu(VrstaFm);
}

// Gives the path of the first local file whose name ends in ".ul", in either letter case, or an
// empty string. Dropping "slika.png" together with "B.UL" gives the second. toLocalFile() is empty
// for addresses that are not local files, so those are passed over; the content is not looked at.
QString PrevucenaDatoteka(const QMimeData *podaci)
{
    if (!podaci || !podaci->hasUrls())
        return {};
    for (const QUrl &url : podaci->urls()) {
        const QString put = url.toLocalFile();
        if (!put.isEmpty() && put.endsWith(QStringLiteral(".ul"), Qt::CaseInsensitive))
            return put;
    }
    return {};
}

// Applies the same test as dropEvent, so a drag without a usable file is refused on entry and no
// drop follows.
void TMainForm::dragEnterEvent(QDragEnterEvent *e)
{
    if (!PrevucenaDatoteka(e->mimeData()).isEmpty())
        e->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent *e)
{
    const QString put = PrevucenaDatoteka(e->mimeData());
    if (put.isEmpty())
        return;
    e->acceptProposedAction();
    // The save question and any message come after the drop has finished,
    // not inside the platform's drag and drop.
    QTimer::singleShot(0, this, [this, put] { naredbe_.OtvoriPrevucenu(put); });
}

// A path is ignored while a run is in progress. A relative one is resolved against the current
// directory here: "a.ul" in /tmp becomes "/tmp/a.ul", so the commands receive a full path.
void TMainForm::OtvoriSaKomandneLinije(const QString &putanja)
{
    if (RunInProgress())
        return;
    naredbe_.OtvoriDatoteku(QFileInfo(putanja).absoluteFilePath());
}

// --- frame ---

void TMainForm::ShowHint(const QString &hint)
{
    // Qt sends an empty tip when the pointer leaves a control or menu entry, and that takes the
    // last hint off the bar.
    if (hint.isEmpty())
        StatusLine->clearMessage();
    else
        StatusLine->showMessage(hint);
}

// Status tips travel from the child widgets up to the window. They are caught here and reported as
// handled, so ShowHint alone decides what the bar shows; all other events must go on to the base
// class, which does the window's ordinary work.
bool TMainForm::event(QEvent *e)
{
    if (e->type() == QEvent::StatusTip) {
        ShowHint(static_cast<QStatusTipEvent *>(e)->tip());
        return true;
    }
    return QMainWindow::event(e);
}

// Only keys that the focused child did not take arrive here: Enter in the formula editor breaks
// the line there and starts no run.
void TMainForm::keyPressEvent(QKeyEvent *e)
{
    // Enter on the numeric keypad carries the keypad modifier, which is removed so that it counts
    // as plain Enter. F9 below is compared with the full set of modifiers.
    const Qt::KeyboardModifiers mod = e->modifiers() & ~Qt::KeypadModifier;
    if (e->key() == Qt::Key_F9 && e->modifiers() == Qt::NoModifier
        && QApplication::mouseButtons() == Qt::NoButton) {
        // The key is used up even when the start is disabled, so it does not travel on to the base
        // class.
        if (BBStartMorvik->isEnabled())
            BBStartMorvikClick();
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && mod == Qt::NoModifier) {
        // A push button with the focus takes Enter itself; elsewhere the
        // start button is the window's default button.
        if (auto *gumb = qobject_cast<QPushButton *>(focusWidget()); gumb && gumb->isEnabled()) {
            gumb->click();
            return;
        }
        // Both states are checked, because the button is hidden as well as disabled when the
        // document allows no start; Enter then goes to the base class.
        if (BBStartMorvik->isVisible() && BBStartMorvik->isEnabled()) {
            BBStartMorvik->click();
            return;
        }
    }
    QMainWindow::keyPressEvent(e);
}

// Asks every question before anything is stopped, so a refusal at the save question leaves the
// window open and an experiment still running. Only after the last consent are the experiment and
// the run stopped and waited for, and then the event is accepted.
void TMainForm::closeEvent(QCloseEvent *e)
{
    // An experiment is asked about first, and stopped only once the
    // program really closes.
#ifdef MORVIK_S_EKSPERIMENTOM
    if (!EksperimentFm->PitajZaustavljanje()) {
        e->ignore();
        return;
    }
#endif
    if (!naredbe_.Zatvaranje()) {
        e->ignore();
        return;
    }
#ifdef MORVIK_S_EKSPERIMENTOM
    EksperimentFm->ZaustaviICekaj();
#endif
    // No run may go on unseen once the windows and the engine go away.
    VrstaFm->StopAndWait();
    e->accept();
    // Sent last, so whoever listens finds the runs ended and the closing accepted.
    emit Zatvoren();
}

void TMainForm::FilePrint() { IspisiDokument(*this); }

void TMainForm::FilePrintSetup() { Upiti().PostavkeIspisa(this); }

void TMainForm::HelpContents() { PomocSadrzaj(this); }

void TMainForm::HelpSearch() { PomocPretraga(this); }

void TMainForm::HelpHowToUse() { PomocOPomoci(this); }

// The dialog is made once in the constructor and reused; exec() blocks this handler until it is
// closed.
void TMainForm::HelpAbout() { AboutBox->exec(); }

void TMainForm::PropOptionsItemClick() { PropFm->exec(); }

// An import in an editor may have changed the count of rows in use.
void TMainForm::BtnGraniceClick()
{
    UnosGranicaFm->exec();
    // Read after the editor closes, however it was left. If an import brought 5 rows while the
    // field shows 3, the field moves to 5, and the change also renews the function's description,
    // which depends on Dim.
    SEDim->SetValue(dokument_.Parametri().Dim);
}

void TMainForm::BtnTockeClick()
{
    UnosTocakaFm->exec();
    // The change runs through SEBrTocChange, so a count that comes back as 0 also switches off the
    // way into this editor.
    SEBrToc->SetValue(dokument_.Parametri().BrToc);
}
