/*
 * Builds the experiment window and keeps it in step with the open document and with eksperiment_,
 * which runs experiments and holds their results. Edits in the design fields lead to Provjeri,
 * which reads them through Nacrt, shows the reasons against them and switches the start button.
 * Pokreni hands the same Nacrt to eksperiment_, whose Promijenjen signal leads to PrikaziStanje
 * and, when the results differ from those last drawn, to the tables and charts. Exports and the
 * open commands read eksperiment_.Rezultati() afresh. Provjeri must not read the fields before
 * they exist, and a null BBPokreni tells it so.
 */
#include "shell/prozori/EksperimentFm.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QDoubleSpinBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "run/Statusi.h"
#include "shell/dokument/Cp1250.h"
#include "exp/DatotekeEksperimenta.h"
#include "shell/dokument/Dokument.h"
#include "shell/dokument/Naredbe.h"
#include "shell/kontrole/SpinEdit.h"
#include "exp/Tablice.h"
#include "shell/dokument/Upiti.h"
#include "shell/prozori/Prozor.h"

namespace mx = morvik::exp;

namespace {

// Holds the untranslated text: the macro only marks it for the translation tools, under the
// context TEksperimentFm. It has to pass through tr() where it is used.
const char *const Naslov = QT_TRANSLATE_NOOP("TEksperimentFm", "Eksperiment");

QString Q(const std::string &s) { return QString::fromStdString(s); }

// Makes a number field owned by its parent. The limits go in before the value because SetValue
// brings the value within them: a start value of 2000 in a field limited to 1 to 1024 shows 1024.
// The value is set before a caller can connect to Change, so building a field triggers no check.
TSpinEdit *Polje(QWidget *roditelj, const char *ime, qint32 od, qint32 do_, qint32 vrijednost)
{
    auto *p = new TSpinEdit(roditelj);
    p->setObjectName(QLatin1String(ime));
    p->SetMinValue(od);
    p->SetMaxValue(do_);
    p->SetValue(vrijednost);
    return p;
}

// Makes a read-only cell that holds the value as a QVariant and not as text. The table then sorts
// numbers by size, with 9 before 10, where text would put "10" first. The caller hands the cell to
// a table, which takes ownership.
QTableWidgetItem *Celija(const QVariant &v)
{
    auto *c = new QTableWidgetItem;
    c->setData(Qt::DisplayRole, v);
    c->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return c;
}

// A configuration with no settings of its own is the unchanged base, and is shown as such instead
// of as an empty cell.
QString PostavkeRuna(const std::vector<mx::Postavka> &p)
{
    return p.empty() ? TEksperimentFm::tr("(osnova)") : Q(mx::OpisPostavki(p));
}

}  // namespace

// --- TGrafEksperimenta ---

TGrafEksperimenta::TGrafEksperimenta(TSadrzaj sadrzaj, QWidget *parent) : QWidget(parent), sadrzaj_(sadrzaj)
{
    setMinimumSize(320, 220);
}

void TGrafEksperimenta::Postavi(const mx::PodaciGrafa &g)
{
    g_ = g;
    // update() only schedules a repaint, so new data set several times in a row is painted once,
    // when control returns to the event loop.
    update();
}

// Picks what to draw from the kind of chart and from the data present. With no configurations the
// area stays white. The box plot is tried first because it needs no history. A target chart
// without targets explains how to get one, and this test must come before the one for data, or the
// person would read that the runs lack a history.
void TGrafEksperimenta::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (g_.Konfiguracije.empty())
        return;
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF okvir = QRectF(rect()).adjusted(4, 4, -4, -4);
    if (sadrzaj_ == TSadrzaj::Kutije) {
        mx::NacrtajKutije(p, okvir, g_);
    } else if (sadrzaj_ == TSadrzaj::DoCilja && g_.Ciljevi.empty()) {
        p.drawText(okvir, Qt::AlignCenter | Qt::TextWordWrap,
                   tr("Zadajte cilj (jedan ili više) i vidjet ćete koliko brzo runovi do njega dolaze."));
    } else if (sadrzaj_ == TSadrzaj::DoCilja && g_.ImaDoCilja()) {
        mx::NacrtajDoCilja(p, okvir, g_);
    } else if (sadrzaj_ == TSadrzaj::Konvergencija && g_.ImaKonvergenciju()) {
        mx::NacrtajKonvergenciju(p, okvir, g_);
    } else {
        // Two cases end here: a convergence chart without convergence data, and a target chart
        // that has targets but no data for them.
        p.drawText(okvir, Qt::AlignCenter, tr("Runovi nemaju povijest."));
    }
}

// --- TEksperimentFm ---

TEksperimentFm::TEksperimentFm(TDokument &dok, TNaredbe &naredbe, QWidget *parent)
    : QMainWindow(parent), dok_(dok), naredbe_(naredbe)
{
    setObjectName(QStringLiteral("EksperimentFm"));
    setWindowTitle(tr(Naslov));
    // Its own window beside the main one, not a part of it.
    setWindowFlag(Qt::Window);
    // The menu comes before the first PrikaziStanje, which switches its actions on and off.
    NapraviIzbornik();

    auto *dijelovi = new QSplitter(Qt::Vertical, this);
    dijelovi->addWidget(NapraviNacrt());
    dijelovi->addWidget(NapraviRezultate());
    dijelovi->setStretchFactor(1, 1);
    // On a small screen (or a large scale) the window is smaller than its
    // fields need: they scroll rather than stand past the screen's edges.
    auto *rolanje = new QScrollArea(this);
    rolanje->setObjectName(QStringLiteral("SCEksperiment"));
    rolanje->setFrameShape(QFrame::NoFrame);
    rolanje->setWidgetResizable(true);
    rolanje->setWidget(dijelovi);
    setCentralWidget(rolanje);
    resize(1150, 820);

    // Signals are connected after both halves are built, since their handlers touch widgets of the
    // design and of the results.
    connect(&eksperiment_, &TEksperiment::Promijenjen, this, &TEksperimentFm::PrikaziStanje);
    connect(&eksperiment_, &TEksperiment::Zavrsen, this, [this](int status) {
        using St = morvik::StatusEksperimenta;
        // The progress line takes the first line of the message, while the box below shows the
        // whole of it. A message "A\nB" leaves "A" beside the progress bar. An empty message
        // leaves the line as it was.
        if (!eksperiment_.Poruka().isEmpty())
            STNapredak->setText(eksperiment_.Poruka().section(QLatin1Char('\n'), 0, 0));
        // An ending the person did not ask for is told in a box.
        if (status != St::Gotovo && status != St::Sigint && status != St::Sigterm && status != St::Sighup)
            Poruka(TPoruka::Warning, eksperiment_.Poruka());
    });
    connect(&dok_, &TDokument::Promijenjen, this, &TEksperimentFm::PratiDokument);
    // Remembers the document present at the start, so that the first PratiDokument compares with
    // it and does not take a plain edit for a change of document.
    dokumentPrikaza_ = dok_.CurrentFile();
    imaoDatoteku_ = dok_.HasFileName();
    PrikaziOsnovu();
    Provjeri();
    PrikaziStanje();
}

void TEksperimentFm::NapraviIzbornik()
{
    QMenu *datoteka = menuBar()->addMenu(tr("&Datoteka"));
    // Makes one menu entry: object name, text, status tip and the method it triggers. The lambda
    // captures by reference and must stay within this method, because datoteka is a local
    // variable. The menu owns the actions.
    const auto stavka = [&](const char *ime, const QString &tekst, const QString &savjet,
                            void (TEksperimentFm::*naredba)()) {
        QAction *a = datoteka->addAction(tekst);
        a->setObjectName(QLatin1String(ime));
        a->setStatusTip(savjet);
        connect(a, &QAction::triggered, this, naredba);
        return a;
    };
    OtvoriEksperimentItem = stavka("OtvoriEksperimentItem", tr("&Otvori eksperiment…"),
                                   tr("Prikaz postojeće baze eksperimenta"),
                                   &TEksperimentFm::OtvoriEksperiment);
    datoteka->addSeparator();
    IzveziTablicuItem = stavka("IzveziTablicuItem", tr("Izvezi &tablicu (CSV)…"),
                               tr("Tablica konfiguracija kao CSV"), &TEksperimentFm::IzveziTablicu);
    SpremiGrafItem = stavka("SpremiGrafItem", tr("Spremi &grafove (PNG, SVG)…"),
                            tr("Kutijasti dijagram i konvergencija kao slika"),
                            &TEksperimentFm::SpremiGraf);
    datoteka->addSeparator();
    // Built by hand because stavka takes a void method of TEksperimentFm, and QWidget::close
    // returns bool.
    ZatvoriItem = datoteka->addAction(tr("&Zatvori"));
    ZatvoriItem->setObjectName(QStringLiteral("ZatvoriItem"));
    connect(ZatvoriItem, &QAction::triggered, this, &QWidget::close);
}

// Builds the upper half: the base line, the choice between grid and tuning, the group for each,
// the run settings and the row with the buttons. The order matters. PrikaziNacin needs SERunova
// and EBaza, and Provjeri reads all the design fields as soon as BBPokreni is set, so that button
// is created after them. A new field that Nacrt reads belongs above BBPokreni.
QWidget *TEksperimentFm::NapraviNacrt()
{
    auto *okvir = new QWidget(this);
    auto *glavni = new QVBoxLayout(okvir);

    STOsnova = new QLabel(okvir);
    STOsnova->setObjectName(QStringLiteral("STOsnova"));
    glavni->addWidget(STOsnova);

    auto *nacin = new QHBoxLayout;
    RBMreza = new QRadioButton(tr("&Mreža: svaka kombinacija vrijednosti"), okvir);
    RBMreza->setObjectName(QStringLiteral("RBMreza"));
    // Checked before the signal is connected, so the mode is not shown yet. PrikaziNacin is called
    // directly further down, once the widgets it changes exist.
    RBMreza->setChecked(true);
    RBPodesavanje = new QRadioButton(tr("&Podešavanje: utrka bira postavke"), okvir);
    RBPodesavanje->setObjectName(QStringLiteral("RBPodesavanje"));
    RBPodesavanje->setToolTip(tr("Kandidati se izvode s istim sjemenima u krugovima; lošiji ispadaju, a proračun ide "
                                 "onima o kojima se još odlučuje."));
    nacin->addWidget(RBMreza);
    nacin->addWidget(RBPodesavanje);
    nacin->addStretch(1);
    glavni->addLayout(nacin);
    glavni->addWidget(NapraviMrezu(okvir));
    glavni->addWidget(NapraviPodesavanje(okvir));
    // One connection is enough: the two buttons exclude each other, so a switch in either
    // direction toggles RBPodesavanje exactly once.
    connect(RBPodesavanje, &QRadioButton::toggled, this, &TEksperimentFm::PrikaziNacin);

    auto *gbRunovi = new QGroupBox(tr("Runovi"), okvir);
    auto *forma = new QGridLayout(gbRunovi);
    SERunova = Polje(gbRunovi, "SERunova", 1, 100000, 10);
    SEPrvoSjeme = Polje(gbRunovi, "SEPrvoSjeme", 0, 2147483647, 1);
    // One parallel run per processor thread by default. The lower bound keeps the start value
    // valid, and Polje cuts it at 1024 on a larger machine.
    const int jezgre = std::max(1, QThread::idealThreadCount());
    SEPoslova = Polje(gbRunovi, "SEPoslova", 1, 1024, jezgre);
    CHCilj = new QCheckBox(tr("Cilj:"), gbRunovi);
    CHCilj->setObjectName(QStringLiteral("CHCilj"));
    ECilj = new QLineEdit(gbRunovi);
    ECilj->setObjectName(QStringLiteral("ECilj"));
    // Matches CHCilj, which starts unticked. From then on its toggled signal keeps the two
    // together.
    ECilj->setEnabled(false);
    EBaza = new QLineEdit(gbRunovi);
    EBaza->setObjectName(QStringLiteral("EBaza"));
    EBaza->setPlaceholderText(tr("uz datoteku dokumenta (IME.exp.sqlite)"));
    ECilj->setPlaceholderText(tr("npr. 0,999; više ciljeva odvojite točkom-zarezom"));
    SEAlfa = new QDoubleSpinBox(gbRunovi);
    SEAlfa->setObjectName(QStringLiteral("SEAlfa"));
    // Three decimals are needed for the lower limit below: with the default two, 0.001 would round
    // to 0.00.
    SEAlfa->setDecimals(3);
    SEAlfa->setRange(0.001, 0.5);
    SEAlfa->setSingleStep(0.01);
    SEAlfa->setValue(0.05);
    SEAlfa->setToolTip(tr("Razina značajnosti testova: razlika se broji kad je njezina p-vrijednost, korigirana "
                          "Holmovom metodom, manja od α."));
    forma->addWidget(new QLabel(tr("Sjemena po konfiguraciji:"), gbRunovi), 0, 0);
    forma->addWidget(SERunova, 0, 1);
    forma->addWidget(new QLabel(tr("Prvo sjeme:"), gbRunovi), 0, 2);
    forma->addWidget(SEPrvoSjeme, 0, 3);
    forma->addWidget(new QLabel(tr("Istodobno:"), gbRunovi), 0, 4);
    forma->addWidget(SEPoslova, 0, 5);
    forma->addWidget(new QLabel(tr("α:"), gbRunovi), 0, 6);
    forma->addWidget(SEAlfa, 0, 7);
    forma->addWidget(CHCilj, 1, 0);
    forma->addWidget(ECilj, 1, 1, 1, 3);
    forma->addWidget(new QLabel(tr("Baza:"), gbRunovi), 1, 4);
    forma->addWidget(EBaza, 1, 5, 1, 4);
    forma->setColumnStretch(8, 1);
    STOpci = new QLabel(gbRunovi);
    STOpci->setObjectName(QStringLiteral("STOpci"));
    STOpci->setStyleSheet(QStringLiteral("color: #b00000;"));
    STOpci->setWordWrap(true);
    forma->addWidget(STOpci, 2, 0, 1, 9);
    connect(CHCilj, &QCheckBox::toggled, ECilj, &QWidget::setEnabled);
    connect(CHCilj, &QCheckBox::toggled, this, &TEksperimentFm::Provjeri);
    connect(ECilj, &QLineEdit::textChanged, this, &TEksperimentFm::Provjeri);
    for (TSpinEdit *p : {SERunova, SEPrvoSjeme, SEPoslova})
        connect(p, &TSpinEdit::Change, this, &TEksperimentFm::Provjeri);
    // The level goes to eksperiment_ at once and does not wait for a start, because it also
    // governs the tests on results already shown. PrikaziRezultate compares it with the level last
    // drawn. The initial 0.05 was set before this connection, so it does not pass through here.
    connect(SEAlfa, &QDoubleSpinBox::valueChanged, this, [this](double a) {
        eksperiment_.PostaviAlfu(a);
        Provjeri();
    });
    glavni->addWidget(gbRunovi);
    // Brings visibility, enabled state and placeholder in line with the chosen mode. The Provjeri
    // at its end returns early, as BBPokreni is still null.
    PrikaziNacin();

    auto *red = new QHBoxLayout;
    BBPokreni = new QPushButton(tr("Pokreni"), okvir);
    BBPokreni->setObjectName(QStringLiteral("BBPokreni"));
    BBPokreni->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    BBZaustavi = new QPushButton(tr("Zaustavi"), okvir);
    BBZaustavi->setObjectName(QStringLiteral("BBZaustavi"));
    BBZaustavi->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    BBZaustavi->setToolTip(tr("Runovi u tijeku završavaju svoju generaciju; gotovi ostaju u bazi."));
    PBNapredak = new QProgressBar(okvir);
    PBNapredak->setObjectName(QStringLiteral("PBNapredak"));
    PBNapredak->setFormat(QStringLiteral("%v / %m"));
    STNapredak = new QLabel(okvir);
    STNapredak->setObjectName(QStringLiteral("STNapredak"));
    // A runner's message can be a long sentence: it wraps in its place
    // rather than widening the window past its screen.
    STNapredak->setWordWrap(true);
    STNapredak->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    red->addWidget(BBPokreni);
    red->addWidget(BBZaustavi);
    red->addWidget(PBNapredak, 1);
    red->addWidget(STNapredak, 2);
    glavni->addLayout(red);
    connect(BBPokreni, &QPushButton::clicked, this, &TEksperimentFm::Pokreni);
    connect(BBZaustavi, &QPushButton::clicked, this, &TEksperimentFm::Zaustavi);
    return okvir;
}

// Builds the rows for the varied parameters. Parameter i takes grid row 2i for its fields and row
// 2i + 1 for the reason it is refused, so the second parameter uses rows 2 and 3. The arrays are
// indexed from 0, while labels and object names count from 1.
QGroupBox *TEksperimentFm::NapraviMrezu(QWidget *okvir)
{
    auto *gbParametri = new QGroupBox(tr("Parametri koji se mijenjaju"), okvir);
    GBParametri = gbParametri;
    GBParametri->setObjectName(QStringLiteral("GBParametri"));
    auto *mreza = new QGridLayout(gbParametri);
    const QStringList kljucevi = KljuceviVarijacije();
    for (int i = 0; i < NajviseVarijacija; ++i) {
        const auto n = static_cast<std::size_t>(i);
        const QString broj = QString::number(i + 1);
        CBParametar[n] = new QComboBox(gbParametri);
        CBParametar[n]->setObjectName(QStringLiteral("CBParametar") + broj);
        // The empty key stored with the first entry means that the row is unused. Nacrt reads the
        // stored key and not the visible text, so the translation of the entry does not matter.
        CBParametar[n]->addItem(tr("(ne mijenja se)"), QString());
        for (const QString &k : kljucevi)
            CBParametar[n]->addItem(k, k);
        CBNacin[n] = new QComboBox(gbParametri);
        CBNacin[n]->setObjectName(QStringLiteral("CBNacin") + broj);
        CBNacin[n]->addItems({tr("popis"), tr("od – do – korak")});
        EVrijednosti[n] = new QLineEdit(gbParametri);
        EVrijednosti[n]->setObjectName(QStringLiteral("EVrijednosti") + broj);
        EVrijednosti[n]->setPlaceholderText(tr("npr. 50, 100, 200"));
        SEOd[n] = Polje(gbParametri, "SEOd", -2147483647, 2147483647, 50);
        SEDo[n] = Polje(gbParametri, "SEDo", -2147483647, 2147483647, 200);
        SEKorak[n] = Polje(gbParametri, "SEKorak", 1, 2147483647, 50);
        // Polje gave the three fields a name without a number. The row number makes the names
        // distinct, so findChild can reach a particular row.
        SEOd[n]->setObjectName(QStringLiteral("SEOd") + broj);
        SEDo[n]->setObjectName(QStringLiteral("SEDo") + broj);
        SEKorak[n]->setObjectName(QStringLiteral("SEKorak") + broj);
        STRazlog[n] = new QLabel(gbParametri);
        STRazlog[n]->setObjectName(QStringLiteral("STRazlog") + broj);
        STRazlog[n]->setStyleSheet(QStringLiteral("color: #b00000;"));
        STRazlog[n]->setWordWrap(true);

        auto *raspon = new QWidget(gbParametri);
        auto *r = new QHBoxLayout(raspon);
        r->setContentsMargins(0, 0, 0, 0);
        r->addWidget(new QLabel(tr("od"), raspon));
        r->addWidget(SEOd[n]);
        r->addWidget(new QLabel(tr("do"), raspon));
        r->addWidget(SEDo[n]);
        r->addWidget(new QLabel(tr("korak"), raspon));
        r->addWidget(SEKorak[n]);

        const int red = 2 * i;
        mreza->addWidget(new QLabel(tr("Parametar %1:").arg(broj), gbParametri), red, 0);
        mreza->addWidget(CBParametar[n], red, 1);
        mreza->addWidget(CBNacin[n], red, 2);
        mreza->addWidget(EVrijednosti[n], red, 3);
        // The list field and the range share one cell. The lambda below shows one of them and
        // hides the other.
        mreza->addWidget(raspon, red, 3);
        mreza->addWidget(STRazlog[n], red + 1, 1, 1, 3);

        // Adapts a row to its two boxes: the second one chooses list or range, and without a key
        // the inputs are disabled but keep their contents. It captures by value because it lives
        // on in the connections after this method has returned. It ends in Provjeri, since either
        // box changes the design.
        const auto nacin = [this, n, raspon] {
            const bool imaKljuc = !CBParametar[n]->currentData().toString().isEmpty();
            const bool jeRaspon = CBNacin[n]->currentIndex() == 1;
            CBNacin[n]->setEnabled(imaKljuc);
            EVrijednosti[n]->setVisible(!jeRaspon);
            EVrijednosti[n]->setEnabled(imaKljuc);
            raspon->setVisible(jeRaspon);
            raspon->setEnabled(imaKljuc);
            Provjeri();
        };
        connect(CBParametar[n], &QComboBox::currentIndexChanged, this, nacin);
        connect(CBNacin[n], &QComboBox::currentIndexChanged, this, nacin);
        connect(EVrijednosti[n], &QLineEdit::textChanged, this, &TEksperimentFm::Provjeri);
        for (TSpinEdit *p : {SEOd[n], SEDo[n], SEKorak[n]})
            connect(p, &TSpinEdit::Change, this, &TEksperimentFm::Provjeri);
        // The boxes were filled before they were connected, so the starting state has to be set by
        // one direct call.
        nacin();
    }
    mreza->setColumnStretch(3, 1);
    return gbParametri;
}

// Builds the tuning counterpart of NapraviMrezu. A row has a key and a range but no list of
// values, and the key REPREZENTACIJA, which has no numeric range, shows a fixed label in its
// place. Below the rows stand the budget in runs and the seed of the race.
QGroupBox *TEksperimentFm::NapraviPodesavanje(QWidget *okvir)
{
    GBPodesavanje = new QGroupBox(tr("Parametri koji se podešavaju"), okvir);
    GBPodesavanje->setObjectName(QStringLiteral("GBPodesavanje"));
    auto *mreza = new QGridLayout(GBPodesavanje);
    const QStringList kljucevi = KljuceviVarijacije();
    for (int i = 0; i < NajviseRaspona; ++i) {
        const auto n = static_cast<std::size_t>(i);
        const QString broj = QString::number(i + 1);
        CBRaspon[n] = new QComboBox(GBPodesavanje);
        CBRaspon[n]->setObjectName(QStringLiteral("CBRaspon") + broj);
        CBRaspon[n]->addItem(tr("(ne podešava se)"), QString());
        for (const QString &k : kljucevi)
            CBRaspon[n]->addItem(k, k);
        SERasponOd[n] = Polje(GBPodesavanje, "SERasponOd", -2147483647, 2147483647, 20);
        SERasponDo[n] = Polje(GBPodesavanje, "SERasponDo", -2147483647, 2147483647, 200);
        SERasponKorak[n] = Polje(GBPodesavanje, "SERasponKorak", 1, 2147483647, 1);
        // Two ranges share a row: fields as wide as the values a parameter takes.
        for (TSpinEdit *p : {SERasponOd[n], SERasponDo[n], SERasponKorak[n]})
            p->SetMaxLength(6);
        // Numbered for the same reason as in NapraviMrezu: the helper's names would repeat from
        // row to row.
        SERasponOd[n]->setObjectName(QStringLiteral("SERasponOd") + broj);
        SERasponDo[n]->setObjectName(QStringLiteral("SERasponDo") + broj);
        SERasponKorak[n]->setObjectName(QStringLiteral("SERasponKorak") + broj);
        STRazlogRaspona[n] = new QLabel(GBPodesavanje);
        STRazlogRaspona[n]->setObjectName(QStringLiteral("STRazlogRaspona") + broj);
        STRazlogRaspona[n]->setStyleSheet(QStringLiteral("color: #b00000;"));
        STRazlogRaspona[n]->setWordWrap(true);
        auto *raspon = new QWidget(GBPodesavanje);
        auto *r = new QHBoxLayout(raspon);
        r->setContentsMargins(0, 0, 0, 0);
        r->addWidget(new QLabel(tr("od"), raspon));
        r->addWidget(SERasponOd[n]);
        r->addWidget(new QLabel(tr("do"), raspon));
        r->addWidget(SERasponDo[n]);
        r->addWidget(new QLabel(tr("korak"), raspon));
        r->addWidget(SERasponKorak[n]);
        r->addStretch(1);
        auto *izbori = new QLabel(tr("oba prikaza: BINARNA i FP"), GBPodesavanje);
        // Two ranges a row.
        const int red = (i / 2) * 2;
        // Each range takes three columns: label, key and range. With i = 3 the integer divisions
        // give row 2 and column 3, the right half of the second pair; its reason goes to row 3.
        const int stupac = (i % 2) * 3;
        mreza->addWidget(new QLabel(tr("Parametar %1:").arg(broj), GBPodesavanje), red, stupac);
        mreza->addWidget(CBRaspon[n], red, stupac + 1);
        mreza->addWidget(raspon, red, stupac + 2);
        // Placed in the same cell as the range; the lambda below leaves exactly one of the two
        // visible.
        mreza->addWidget(izbori, red, stupac + 2);
        mreza->addWidget(STRazlogRaspona[n], red + 1, stupac + 1, 1, 2);
        // Shows the range or the fixed label according to the key. With no key the range stays
        // visible but disabled, so the row keeps its shape. Captured by value, as the connection
        // outlives this method.
        const auto kljuc = [this, n, raspon, izbori] {
            const QString k = CBRaspon[n]->currentData().toString();
            const bool prikaz = k == QLatin1String("REPREZENTACIJA");
            raspon->setVisible(!prikaz);
            raspon->setEnabled(!k.isEmpty());
            izbori->setVisible(prikaz);
            Provjeri();
        };
        connect(CBRaspon[n], &QComboBox::currentIndexChanged, this, kljuc);
        for (TSpinEdit *p : {SERasponOd[n], SERasponDo[n], SERasponKorak[n]})
            connect(p, &TSpinEdit::Change, this, &TEksperimentFm::Provjeri);
        kljuc();
    }
    SEBudzet = Polje(GBPodesavanje, "SEBudzet", 1, 100000, 1000);
    SESjemeUtrke = Polje(GBPodesavanje, "SESjemeUtrke", 0, 2147483647, 1);
    auto *donji = new QHBoxLayout;
    donji->addWidget(new QLabel(tr("Proračun (runova):"), GBPodesavanje));
    donji->addWidget(SEBudzet);
    donji->addSpacing(16);
    donji->addWidget(new QLabel(tr("Sjeme utrke:"), GBPodesavanje));
    donji->addWidget(SESjemeUtrke);
    donji->addStretch(1);
    // The first free row under the ranges, with an odd count rounded up. Five ranges would fill
    // three pairs of rows, 0 to 5, and this line would go to row 6. It spans the six columns of
    // both halves.
    mreza->addLayout(donji, 2 * ((NajviseRaspona + 1) / 2), 0, 1, 6);
    mreza->setColumnStretch(2, 1);
    mreza->setColumnStretch(5, 1);
    for (TSpinEdit *p : {SEBudzet, SESjemeUtrke})
        connect(p, &TSpinEdit::Change, this, &TEksperimentFm::Provjeri);
    return GBPodesavanje;
}

// Switches the window between grid and tuning: which group shows, whether the seeds per
// configuration can be edited, and which default name the database field suggests. It runs on a
// click, and also when PostaviNacrt changes the radio buttons.
void TEksperimentFm::PrikaziNacin()
{
    const bool podesavanje = RBPodesavanje->isChecked();
    // The database a start chose for the other kind of experiment would
    // refuse this one: the field goes back to its default.
    if (dok_.HasFileName()) {
        const std::string osnova = dok_.CurrentFile().toStdString();
        // The default name of the mode just left: after a switch to tuning this is the grid's
        // database, and the other way round. Pokreni writes the name it used into the field, which
        // is how it gets there.
        const QString drugaZadana = QString::fromStdString(
            (podesavanje ? mx::ZadanaBaza(osnova) : mx::ZadanaBazaUtrke(osnova)).string());
        // An exact match is required, so a database the person named otherwise stays in the field.
        if (EBaza->text().trimmed() == drugaZadana)
            EBaza->clear();
    }
    GBParametri->setVisible(!podesavanje);
    GBPodesavanje->setVisible(podesavanje);
    SERunova->setEnabled(!podesavanje);
    EBaza->setPlaceholderText(podesavanje ? tr("uz datoteku dokumenta (IME.tune.sqlite)")
                                          : tr("uz datoteku dokumenta (IME.exp.sqlite)"));
    Provjeri();
}

// Builds the tabs of the lower half. The tables start empty and are filled by the Prikazi methods,
// which empty and refill the same widgets instead of making new ones.
QWidget *TEksperimentFm::NapraviRezultate()
{
    TCRezultati = new QTabWidget(this);
    TCRezultati->setObjectName(QStringLiteral("TCRezultati"));

    TBTablica = new QTableWidget(TCRezultati);
    TBTablica->setObjectName(QStringLiteral("TBTablica"));
    TBTablica->setSortingEnabled(true);
    TBTablica->setSelectionBehavior(QAbstractItemView::SelectRows);
    TBTablica->setSelectionMode(QAbstractItemView::SingleSelection);
    TBTablica->verticalHeader()->hide();
    TBTablica->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    TCRezultati->addTab(TBTablica, tr("Tablica"));
    TSUsporedba = NapraviUsporedbu(TCRezultati);
    TCRezultati->addTab(TSUsporedba, tr("Usporedba"));

    GKutije = new TGrafEksperimenta(TGrafEksperimenta::TSadrzaj::Kutije, TCRezultati);
    GKutije->setObjectName(QStringLiteral("GKutije"));
    TCRezultati->addTab(GKutije, tr("Kutijasti dijagram"));
    GKonvergencija = new TGrafEksperimenta(TGrafEksperimenta::TSadrzaj::Konvergencija, TCRezultati);
    GKonvergencija->setObjectName(QStringLiteral("GKonvergencija"));
    TCRezultati->addTab(GKonvergencija, tr("Konvergencija"));
    TSDoCilja = NapraviDoCilja(TCRezultati);
    TCRezultati->addTab(TSDoCilja, tr("Do cilja"));
    // The page is kept in a member because PrikaziUtrku hides its tab when the results hold no
    // race.
    TSPodesavanje = NapraviStranicuUtrke(TCRezultati);
    TCRezultati->addTab(TSPodesavanje, tr("Podešavanje"));

    auto *runovi = new QSplitter(Qt::Horizontal, TCRezultati);
    TBRunovi = new QTableWidget(runovi);
    TBRunovi->setObjectName(QStringLiteral("TBRunovi"));
    TBRunovi->setSortingEnabled(true);
    TBRunovi->setSelectionBehavior(QAbstractItemView::SelectRows);
    TBRunovi->setSelectionMode(QAbstractItemView::SingleSelection);
    TBRunovi->verticalHeader()->hide();
    TBRunovi->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    auto *desno = new QWidget(runovi);
    auto *d = new QVBoxLayout(desno);
    d->setContentsMargins(0, 0, 0, 0);
    MRun = new QPlainTextEdit(desno);
    MRun->setObjectName(QStringLiteral("MRun"));
    MRun->setReadOnly(true);
    MRun->setLineWrapMode(QPlainTextEdit::NoWrap);
    MRun->setFont(QFont(QStringLiteral("Monospace")));
    BBOtvoriKaoDokument = new QPushButton(tr("Otvori kao dokument"), desno);
    BBOtvoriKaoDokument->setObjectName(QStringLiteral("BBOtvoriKaoDokument"));
    BBOtvoriKaoDokument->setToolTip(tr("Konfiguracija odabranog runa kao novi dokument"));
    d->addWidget(MRun);
    d->addWidget(BBOtvoriKaoDokument);
    runovi->addWidget(TBRunovi);
    runovi->addWidget(desno);
    runovi->setStretchFactor(0, 3);
    runovi->setStretchFactor(1, 2);
    TCRezultati->addTab(runovi, tr("Runovi"));
    // The selection drives the panel at the right: PrikaziRun rewrites the text and switches the
    // button under it.
    connect(TBRunovi, &QTableWidget::itemSelectionChanged, this, &TEksperimentFm::PrikaziRun);
    connect(BBOtvoriKaoDokument, &QPushButton::clicked, this, &TEksperimentFm::OtvoriKaoDokument);
    return TCRezultati;
}

namespace {

// Gives the result tables one common look: sortable, selected by whole rows, one row at a time,
// with compact rows as high as the font plus six pixels.
QTableWidget *Tablica(QWidget *roditelj, const char *ime)
{
    auto *t = new QTableWidget(roditelj);
    t->setObjectName(QLatin1String(ime));
    t->setSortingEnabled(true);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
    return t;
}

// Replaces the whole content of a table, headings included, since the columns may differ from one
// experiment to the next. Old cells are deleted by clear() and the new ones belong to the table. A
// row with fewer values than headings leaves its last cells empty. The selection is lost;
// PrikaziRunove, which must keep it, does its own filling.
void Popuni(QTableWidget *t, const QStringList &naslovi, const std::vector<std::vector<QVariant>> &redovi)
{
    // With sorting on, a row could move as soon as its cell in the sort column is set, and its
    // remaining cells would then land in another row.
    t->setSortingEnabled(false);
    t->clear();
    // The columns must exist before their labels are set, as clear() has removed the old headings.
    t->setColumnCount(static_cast<int>(naslovi.size()));
    t->setHorizontalHeaderLabels(naslovi);
    t->setRowCount(static_cast<int>(redovi.size()));
    for (int i = 0; i < static_cast<int>(redovi.size()); ++i)
        for (int j = 0; j < static_cast<int>(redovi[static_cast<std::size_t>(i)].size()); ++j)
            t->setItem(i, j, Celija(redovi[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]));
    // Turning sorting on again sorts at once by the column and direction last chosen, so a refresh
    // keeps the person's order.
    t->setSortingEnabled(true);
    t->resizeColumnsToContents();
}

QLabel *Podnaslov(const QString &tekst, QWidget *roditelj)
{
    auto *l = new QLabel(tekst, roditelj);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

}  // namespace

QWidget *TEksperimentFm::NapraviUsporedbu(QWidget *roditelj)
{
    auto *dijelovi = new QSplitter(Qt::Horizontal, roditelj);
    auto *lijevo = new QWidget(dijelovi);
    auto *l = new QVBoxLayout(lijevo);
    l->setContentsMargins(0, 0, 0, 0);
    STUsporedba = new QLabel(lijevo);
    STUsporedba->setObjectName(QStringLiteral("STUsporedba"));
    STUsporedba->setWordWrap(true);
    STUsporedba->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->addWidget(STUsporedba);
    l->addWidget(Podnaslov(tr("Poredak po medijanu ranga i koga koja konfiguracija nadmašuje"), lijevo));
    TBPoredak = Tablica(lijevo, "TBPoredak");
    l->addWidget(TBPoredak, 2);
    l->addWidget(Podnaslov(tr("Parovi: test zbroja rangova, Holmova korekcija, Vargha–Delaneyjev A"), lijevo));
    TBParovi = Tablica(lijevo, "TBParovi");
    l->addWidget(TBParovi, 3);
    MObjasnjenja = new QTextBrowser(dijelovi);
    MObjasnjenja->setObjectName(QStringLiteral("MObjasnjenja"));
    // The explanations do not depend on the results, so they are set once here, and
    // PrikaziUsporedbu leaves them alone.
    MObjasnjenja->setHtml(ObjasnjenjaStatistike());
    dijelovi->addWidget(lijevo);
    dijelovi->addWidget(MObjasnjenja);
    dijelovi->setStretchFactor(0, 2);
    dijelovi->setStretchFactor(1, 1);
    // The sizes give the first division of the space; the stretch factors above share out later
    // changes of width.
    dijelovi->setSizes({700, 350});
    return dijelovi;
}

QWidget *TEksperimentFm::NapraviDoCilja(QWidget *roditelj)
{
    auto *dijelovi = new QSplitter(Qt::Horizontal, roditelj);
    GDoCilja = new TGrafEksperimenta(TGrafEksperimenta::TSadrzaj::DoCilja, dijelovi);
    GDoCilja->setObjectName(QStringLiteral("GDoCilja"));
    TBDoCilja = Tablica(dijelovi, "TBDoCilja");
    dijelovi->addWidget(GDoCilja);
    dijelovi->addWidget(TBDoCilja);
    dijelovi->setStretchFactor(0, 1);
    dijelovi->setStretchFactor(1, 1);
    dijelovi->setSizes({560, 560});
    return dijelovi;
}

// Builds the page of the tuning race: a summary on top, the candidates with the open button at the
// left, the rounds and the list of eliminations at the right. PrikaziUtrku fills it.
QWidget *TEksperimentFm::NapraviStranicuUtrke(QWidget *roditelj)
{
    auto *stranica = new QWidget(roditelj);
    auto *l = new QVBoxLayout(stranica);
    STUtrka = new QLabel(stranica);
    STUtrka->setObjectName(QStringLiteral("STUtrka"));
    STUtrka->setWordWrap(true);
    l->addWidget(STUtrka);
    auto *dijelovi = new QSplitter(Qt::Horizontal, stranica);
    auto *lijevo = new QWidget(dijelovi);
    auto *ll = new QVBoxLayout(lijevo);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->addWidget(Podnaslov(tr("Kandidati u utrci, najbolji prvi"), lijevo));
    TBPrezivjeli = Tablica(lijevo, "TBPrezivjeli");
    ll->addWidget(TBPrezivjeli, 1);
    BBOtvoriNajbolju = new QPushButton(tr("Otvori najbolju kao dokument"), lijevo);
    BBOtvoriNajbolju->setObjectName(QStringLiteral("BBOtvoriNajbolju"));
    BBOtvoriNajbolju->setToolTip(tr("Postavke prvog kandidata kao novi dokument"));
    ll->addWidget(BBOtvoriNajbolju, 0, Qt::AlignLeft);
    auto *desno = new QWidget(dijelovi);
    auto *dl = new QVBoxLayout(desno);
    dl->setContentsMargins(0, 0, 0, 0);
    dl->addWidget(Podnaslov(tr("Friedmanov test nakon svakog kruga"), desno));
    TBKrugovi = Tablica(desno, "TBKrugovi");
    dl->addWidget(TBKrugovi, 1);
    dl->addWidget(Podnaslov(tr("Tko je ispao i zašto"), desno));
    MEliminacije = new QPlainTextEdit(desno);
    MEliminacije->setObjectName(QStringLiteral("MEliminacije"));
    MEliminacije->setReadOnly(true);
    MEliminacije->setLineWrapMode(QPlainTextEdit::NoWrap);
    dl->addWidget(MEliminacije, 1);
    dijelovi->addWidget(lijevo);
    dijelovi->addWidget(desno);
    l->addWidget(dijelovi, 1);
    connect(BBOtvoriNajbolju, &QPushButton::clicked, this, &TEksperimentFm::OtvoriNajbolju);
    return stranica;
}

// --- The design ---

TNacrtEksperimenta TEksperimentFm::Nacrt() const
{
    // Reads the fields of both modes whichever one is chosen, and d.Podesavanje tells which part
    // counts. A number field without a whole number reads as its lower limit, so an emptied
    // SERunova gives 1 run. Nothing is judged here: that is left to Provjeri.
    TNacrtEksperimenta d;
    for (std::size_t i = 0; i < d.Varijacije.size(); ++i) {
        TVarijacija &v = d.Varijacije[i];
        v.Kljuc = CBParametar[i]->currentData().toString();
        // Index 1 is the second entry added in NapraviMrezu, the range. The typed list is read as
        // well, so switching back and forth loses nothing.
        v.Raspon = CBNacin[i]->currentIndex() == 1;
        v.Popis = EVrijednosti[i]->text();
        v.Od = SEOd[i]->Value();
        v.Do = SEDo[i]->Value();
        v.Korak = SEKorak[i]->Value();
    }
    d.Runova = static_cast<quint32>(SERunova->Value());
    d.PrvoSjeme = static_cast<quint32>(SEPrvoSjeme->Value());
    d.Poslova = SEPoslova->Value();
    d.Podesavanje = RBPodesavanje->isChecked();
    for (std::size_t i = 0; i < d.Rasponi.size(); ++i)
        d.Rasponi[i] = {CBRaspon[i]->currentData().toString(), SERasponOd[i]->Value(), SERasponDo[i]->Value(),
                        SERasponKorak[i]->Value()};
    d.Budzet = SEBudzet->Value();
    d.SjemeUtrke = static_cast<quint64>(SESjemeUtrke->Value());
    d.Alfa = SEAlfa->value();
    // With the box unticked the typed targets are left out, though the text stays in its field.
    if (CHCilj->isChecked()) {
        d.Ciljevi = CitajCiljeve(ECilj->text());
        // A target ticked and not typed is a target the check refuses.
        if (d.Ciljevi.empty())
            d.Ciljevi.push_back(std::nan(""));
    }
    return d;
}

// The reverse of Nacrt: writes a design into the fields. Most of these setters emit signals, so
// Provjeri may run on a half-written design in between. Those results are overwritten by the last
// call, which sees the whole.
void TEksperimentFm::PostaviNacrt(const TNacrtEksperimenta &d)
{
    for (std::size_t i = 0; i < d.Varijacije.size(); ++i) {
        const TVarijacija &v = d.Varijacije[i];
        // findData gives -1 for a key that is not in the list, and the row then falls back to
        // entry 0, "not varied", instead of an empty box.
        CBParametar[i]->setCurrentIndex(std::max(0, CBParametar[i]->findData(v.Kljuc)));
        CBNacin[i]->setCurrentIndex(v.Raspon ? 1 : 0);
        EVrijednosti[i]->setText(v.Popis);
        SEOd[i]->SetValue(v.Od);
        SEDo[i]->SetValue(v.Do);
        SEKorak[i]->SetValue(v.Korak);
    }
    // Cut to the range of qint32 before the cast, which could otherwise turn a large count
    // negative. 3000000000 becomes 2147483647 here, and SetValue then lowers it to the field's
    // limit of 100000.
    SERunova->SetValue(static_cast<qint32>(std::min<quint32>(d.Runova, 2147483647u)));
    SEPrvoSjeme->SetValue(static_cast<qint32>(std::min<quint32>(d.PrvoSjeme, 2147483647u)));
    SEPoslova->SetValue(d.Poslova);
    for (std::size_t i = 0; i < d.Rasponi.size(); ++i) {
        const TRasponPodesavanja &r = d.Rasponi[i];
        CBRaspon[i]->setCurrentIndex(std::max(0, CBRaspon[i]->findData(r.Kljuc)));
        SERasponOd[i]->SetValue(r.Od);
        SERasponDo[i]->SetValue(r.Do);
        SERasponKorak[i]->SetValue(r.Korak);
    }
    // Budzet is compared as a 64-bit number and cut to the field's own maximum before it is
    // narrowed: 5000000 shows as 100000.
    SEBudzet->SetValue(static_cast<qint32>(std::min<qint64>(d.Budzet, SEBudzet->MaxValue())));
    SESjemeUtrke->SetValue(static_cast<qint32>(std::min<quint64>(d.SjemeUtrke, 2147483647u)));
    SEAlfa->setValue(d.Alfa);
    (d.Podesavanje ? RBPodesavanje : RBMreza)->setChecked(true);
    // Ticking the box also enables the text field through its connection; with no targets the box
    // is unticked and the field disabled.
    CHCilj->setChecked(!d.Ciljevi.empty());
    ECilj->setText(TekstCiljeva(d.Ciljevi));
    Provjeri();
}

// Checks the design as it stands and shows the verdict next to the fields. It is connected to the
// edits, so it runs at almost every keystroke, and it starts nothing. It is also called when the
// document or the state of the run changes, because the start button depends on those too.
void TEksperimentFm::Provjeri()
{
    if (!BBPokreni)
        return;  // still being built
    // The check also learns whether the base is the file or a document with unsaved changes, as
    // the runs read the file.
    const TProvjeraNacrta p =
        ProvjeriNacrtEksperimenta(Nacrt(), dok_.Parametri(),
                                  dok_.Modified() ? TIzvorOsnove::NesnimljeniDokument : TIzvorOsnove::Datoteka);
    // Reasons are written for the rows without one as well, which clears a message left from the
    // previous check.
    for (std::size_t i = 0; i < STRazlog.size(); ++i)
        STRazlog[i]->setText(p.Razlog[i]);
    for (std::size_t i = 0; i < STRazlogRaspona.size(); ++i)
        STRazlogRaspona[i]->setText(p.RazlogRaspona[i]);
    STOpci->setText(p.Opci);
    // All three must hold: a valid design, an open document and no experiment in progress. When a
    // run ends, PrikaziStanje calls this method again and the button can come back.
    BBPokreni->setEnabled(p.URedu() && dok_.Otvoren() && !eksperiment_.UTijeku());
}

// Runs at each change of the document, edits included. The part that may drop the experiment is
// entered when the file name differs from the one remembered; the base line and the check are
// refreshed in any case.
void TEksperimentFm::PratiDokument()
{
    if (dok_.CurrentFile() != dokumentPrikaza_) {
        // imaoDatoteku_ still describes the previous document here, and is updated further down
        // for the next call. From file a to file b gives true; from a to a new document, or from a
        // new document to b, gives false and the experiment stays.
        const bool izDatoteke = imaoDatoteku_ && dok_.HasFileName();
        dokumentPrikaza_ = dok_.CurrentFile();
        // From one file to another: the experiment of the one before goes,
        // unless it still runs or it is this file's own. A new document (a
        // configuration opened from the experiment among them) keeps it,
        // named as another's.
        if (izDatoteke && !eksperiment_.UTijeku() && !eksperiment_.IzDatoteke(dokumentPrikaza_)) {
            // Clears the field when it names the database of the experiment about to be dropped;
            // another name is kept. This has to come before Zaboravi, while the results still tell
            // which database that is.
            if (EBaza->text().trimmed() == eksperiment_.Rezultati().Baza)
                EBaza->clear();
            eksperiment_.Zaboravi();
            STNapredak->clear();
        }
    }
    imaoDatoteku_ = dok_.HasFileName();
    PrikaziOsnovu();
    Provjeri();
}

// Tells whether the results on show belong to something other than the open document.
// PrikaziOsnovu words its line by it, and PrikaziStanje does not offer to continue when it is
// true. With no document open there is nothing to differ from, so it is false.
bool TEksperimentFm::PrikazujeDrugi() const
{
    return dok_.Otvoren() && !eksperiment_.IzDatoteke(dok_.CurrentFile());
}

void TEksperimentFm::PrikaziOsnovu()
{
    if (!dok_.Otvoren()) {
        STOsnova->setText(tr("Nema otvorenog dokumenta."));
        return;
    }
    // The mark is added to the line that names the open document, in both forms of the text. It
    // hints at why Pokreni would refuse to start.
    const QString nesnimljen = dok_.Modified() ? tr(" (nije snimljena)") : QString();
    // The experiment shown is another's: "Osnova" names its own base, and
    // the document that Pokreni would run is named apart.
    STOsnova->setText(!PrikazujeDrugi()
                          ? tr("Osnova: %1").arg(dok_.CurrentFile()) + nesnimljen
                          : tr("Osnova: %1 (prikazan je drugi eksperiment, baza %2)")
                                    .arg(eksperiment_.Osnova(), eksperiment_.Rezultati().Baza) +
                                QLatin1Char('\n') + tr("Pokreni izvodi dokument: %1").arg(dok_.CurrentFile()) +
                                nesnimljen);
}

// --- Commands ---

void TEksperimentFm::Poruka(TPoruka::Icon ikona, const QString &tekst)
{
    Upiti().Poruka(this, ikona, tr(Naslov), tekst, TPoruka::Ok);
}

// Starts the experiment, or continues it, from the saved file. The conditions are tested here
// again although Provjeri switches the button, since the button does not look at whether the
// document is saved.
void TEksperimentFm::Pokreni()
{
    if (!dok_.Otvoren())
        return;
    // The runs read the file, so it must hold what the panel shows.
    if (dok_.Modified() || !dok_.HasFileName()) {
        Poruka(TPoruka::Warning,
               tr("Datoteku treba snimiti prije pokretanja eksperimenta!"));
        return;
    }
    // eksperiment_.Pokreni returns an empty text on success and the reason otherwise. After a
    // refusal the fields stay as they were, ready to be corrected.
    if (const QString r = eksperiment_.Pokreni(dok_.CurrentFile(), dok_.Parametri(), Nacrt(), EBaza->text().trimmed());
        !r.isEmpty()) {
        Poruka(TPoruka::Critical, r);
        return;
    }
    // The field now shows the database really in use, also when it was left empty for the default.
    // The next start passes that name, and PrikaziNacin recognises it when the mode changes.
    EBaza->setText(eksperiment_.Rezultati().Baza);
}

void TEksperimentFm::Zaustavi() { eksperiment_.Zaustavi(); }

// Opens an existing database and loads its design into the fields. Cancelling the dialog, or a
// database that cannot be opened, leaves the fields untouched.
void TEksperimentFm::OtvoriEksperiment()
{
    TDatotecniDijalog d;
    d.naslov = tr("Otvori eksperiment");
    d.filter = tr("Baze eksperimenata (*.sqlite);;Sve datoteke (*)");
    d.odabraniFilter = tr("Baze eksperimenata (*.sqlite)");
    d.moraPostojati = true;
    const auto put = Upiti().Otvori(this, d);
    if (!put)
        return;
    if (const QString r = eksperiment_.Otvori(*put); !r.isEmpty()) {
        Poruka(TPoruka::Critical, r);
        return;
    }
    // The design of the database, so that Start goes on with its runs.
    if (const auto &e = eksperiment_.Rezultati().E)
        PostaviNacrt(NacrtIzEksperimenta(*e, SEPoslova->Value()));
    // The path goes into the field so that a following start is given this same database.
    EBaza->setText(*put);
    STNapredak->setText(tr("Otvoren: %1").arg(QFileInfo(*put).fileName()));
    PrikaziOsnovu();
}

// Writes the table of configurations as CSV. The menu entry is disabled without an experiment, and
// the test of r.E keeps the later *r.E valid if the method is called in another way.
void TEksperimentFm::IzveziTablicu()
{
    const TRezultatiEksperimenta &r = eksperiment_.Rezultati();
    if (!r.E)
        return;
    TDatotecniDijalog d;
    d.naslov = tr("Izvezi tablicu");
    d.filter = QStringLiteral("CSV (*.csv)");
    d.odabraniFilter = d.filter;
    d.zadanaEkstenzija = QStringLiteral("csv");
    // completeBaseName drops only the last extension: for IME.exp.sqlite the suggestion is
    // IME.exp.csv, so the names of a grid and of a tuning stay apart.
    d.predlozenoIme = QFileInfo(r.Baza).completeBaseName() + QStringLiteral(".csv");
    d.pitajZaPrepisivanje = true;
    const auto put = Upiti().Spremi(this, d);
    if (!put)
        return;
    const std::string csv = mx::CsvSazetka(r.Statistika, r.Analiza, mx::StupciPostavki(*r.E));
    // An empty text means the file was written; otherwise the text is the reason, shown with the
    // path.
    if (const std::string g = mx::ZapisiDatoteku(put->toStdString(), csv); !g.empty())
        Poruka(TPoruka::Critical, tr("Tablica se ne može zapisati u %1: %2").arg(*put, Q(g)));
}

// Saves the charts to one file, PNG or SVG according to its extension. It follows the same steps
// as IzveziTablicu, with a check of the extension in between.
void TEksperimentFm::SpremiGraf()
{
    const TRezultatiEksperimenta &r = eksperiment_.Rezultati();
    if (!r.E)
        return;
    TDatotecniDijalog d;
    d.naslov = tr("Spremi grafove");
    d.filter = QStringLiteral("PNG (*.png);;SVG (*.svg)");
    d.odabraniFilter = QStringLiteral("PNG (*.png)");
    d.zadanaEkstenzija = QStringLiteral("png");
    d.predlozenoIme = QFileInfo(r.Baza).completeBaseName() + QStringLiteral(".png");
    d.pitajZaPrepisivanje = true;
    const auto put = Upiti().Spremi(this, d);
    if (!put)
        return;
    // The person may type an extension outside the two filters, so the name is checked before the
    // chart data is prepared.
    if (!mx::PodrzanGraf(put->toStdString())) {
        Poruka(TPoruka::Warning, tr("Graf se sprema kao .png ili .svg."));
        return;
    }
    // The same function supplies the charts in the tabs, so the picture is made from the results
    // on show and not from a separate calculation.
    const mx::PodaciGrafa g = GrafEksperimenta(r);
    if (const std::string greska = mx::SpremiGraf(put->toStdString(), g); !greska.empty())
        Poruka(TPoruka::Critical, tr("Graf se ne može zapisati u %1: %2").arg(*put, Q(greska)));
}

// Finds the run behind the selected row, or null when nothing is selected. The row number itself
// is no use, because sorting moves the rows; column 0 carries the index into Runovi that
// PrikaziRunove stored. The pointer leads into the current results, so use it at once and do not
// keep it over a change of eksperiment_.
const mx::ZapisRuna *TEksperimentFm::OdabraniRun() const
{
    const QList<QTableWidgetItem *> odabrano = TBRunovi->selectedItems();
    if (odabrano.isEmpty())
        return nullptr;
    const QTableWidgetItem *prva = TBRunovi->item(odabrano.front()->row(), 0);
    const int indeks = prva ? prva->data(Qt::UserRole).toInt() : -1;
    const auto &runovi = eksperiment_.Rezultati().Runovi;
    // During a refresh the table still holds the old rows while the results are new. A stored
    // index of 12 against 5 runs gives null instead of reading past the end.
    return indeks >= 0 && indeks < static_cast<int>(runovi.size()) ? &runovi[static_cast<std::size_t>(indeks)]
                                                                   : nullptr;
}

void TEksperimentFm::OtvoriKaoDokument()
{
    const mx::ZapisRuna *run = OdabraniRun();
    if (!run) {
        Poruka(TPoruka::Information, tr("Odaberite run u popisu runova."));
        return;
    }
    OtvoriKonfiguraciju(run->Konfiguracija);
}

// Takes the first compared configuration as the best one, in the order the results give. With none
// compared it does nothing, and PrikaziUtrku keeps the button disabled in that case.
void TEksperimentFm::OtvoriNajbolju()
{
    const auto &najbolje = eksperiment_.Rezultati().Usporedjene;
    if (!najbolje.empty())
        OtvoriKonfiguraciju(najbolje.front().K.Broj);
}

// Looks the configuration up by its number, not by its place in the list, and opens its stored
// text as a new document. The main window comes to the front only if the command succeeded; an
// unknown number changes nothing.
void TEksperimentFm::OtvoriKonfiguraciju(int broj)
{
    for (const mx::ZapisKonfiguracije &k : eksperiment_.Rezultati().Konfiguracije)
        if (k.K.Broj == broj && naredbe_.OtvoriKaoNovi(QByteArray::fromStdString(k.Sadrzaj)) && parentWidget()) {
            parentWidget()->raise();
            parentWidget()->activateWindow();
        }
}

// Asks whether a running experiment may be stopped, and returns true without a question when none
// runs. It stops nothing itself: the caller does that after a yes.
bool TEksperimentFm::PitajZaustavljanje()
{
    if (!eksperiment_.UTijeku())
        return true;
    const auto odgovor = Upiti().Poruka(
        this, TPoruka::Question, tr(Naslov),
        tr("Eksperiment je u tijeku. Zaustaviti ga? Runovi u tijeku završit će svoju generaciju, "
           "a gotovi ostaju u bazi."),
        TPoruka::Yes | TPoruka::No);
    return odgovor == TPoruka::Yes;
}

// Stopping is gradual, as the runs in progress first finish their generation. The request
// therefore comes first and the wait for the end after it; waiting alone would last until the
// whole experiment is done.
void TEksperimentFm::ZaustaviICekaj()
{
    eksperiment_.Zaustavi();
    eksperiment_.CekajKraj(-1);
}

// Returns false when the person wants the experiment to go on, and the window must then stay open.
// After true the experiment has been told to stop and has been waited for.
bool TEksperimentFm::Zatvaranje()
{
    if (!PitajZaustavljanje())
        return false;
    ZaustaviICekaj();
    return true;
}

void TEksperimentFm::closeEvent(QCloseEvent *e)
{
    // Ignoring the event is what keeps a window open in Qt. closeEvent also serves the menu entry,
    // which goes through close().
    if (Zatvaranje())
        e->accept();
    else
        e->ignore();
}

// Centres the window, frame included, on the free part of its screen and shrinks it if needed.
// showEvent calls it twice, before and after the real frame is known. If no screen area is found
// the window stays where it is.
void TEksperimentFm::SmjestiNaZaslon()
{
    const QRect slobodno = Zaslon(this);
    if (slobodno.isNull())
        return;
    // A window not yet shown has no frame, and a move places its inside:
    // the main window's frame tells how large it will be.
    QSize okvir = frameGeometry().size() - size();
    QPoint unutra;  // from the frame's corner to the inside's
    if (okvir.isNull() && parentWidget()) {
        const QWidget *glavni = parentWidget()->window();
        okvir = glavni->frameGeometry().size() - glavni->size();
        unutra = glavni->geometry().topLeft() - glavni->frameGeometry().topLeft();
    }
    // The second call usually ends here: a visible window that already fits is left alone, along
    // with a position the person may have given it meanwhile.
    if (isVisible() && slobodno.contains(frameGeometry()))
        return;
    // The frame is taken off the free space first. On a 1280 x 800 screen with a frame of 10 x 30,
    // the window of 1150 x 820 becomes 1150 x 770. The minimum size has the last word, even if the
    // window then exceeds the screen.
    resize(size().boundedTo(slobodno.size() - okvir).expandedTo(minimumSize()));
    const QSize cijeli = size() + okvir;
    // In that example the whole is 1160 x 800 and its corner goes to (60, 0). A window larger than
    // the screen would give a negative offset; max keeps its top left corner, and so the title
    // bar, in view.
    move(QPoint(slobodno.x() + std::max(0, (slobodno.width() - cijeli.width()) / 2),
                slobodno.y() + std::max(0, (slobodno.height() - cijeli.height()) / 2)) +
         unutra);
}

void TEksperimentFm::showEvent(QShowEvent *e)
{
    // The first time in the middle of its screen, frame and all, shrunk to
    // fit it when the screen is smaller than the window; again once the
    // window manager has given it its frame, which may differ from the
    // main window's.
    if (!smjesten_) {
        smjesten_ = true;
        SmjestiNaZaslon();
        // Passing the window as the context cancels the call if the window is destroyed before the
        // 300 ms are over.
        QTimer::singleShot(300, this, &TEksperimentFm::SmjestiNaZaslon);
    }
    // The document may have changed while the window was hidden, so the base line and the check
    // are refreshed at each showing.
    PrikaziOsnovu();
    Provjeri();
    QMainWindow::showEvent(e);
}

// --- Progress and results ---

void TEksperimentFm::PrikaziStanje()
{
    // Brings the buttons, the menu and the progress line in line with eksperiment_, then passes on
    // to the check and the results. It is called at each Promijenjen, so it has to stay cheap; the
    // costly redrawing is held back in PrikaziRezultate.
    const TRezultatiEksperimenta &r = eksperiment_.Rezultati();
    const bool radi = eksperiment_.UTijeku();
    // Goes off after the first press, while the runs in progress are still ending, so a stop is
    // not requested twice.
    BBZaustavi->setEnabled(radi && !eksperiment_.Zaustavlja());
    OtvoriEksperimentItem->setEnabled(!radi);
    IzveziTablicuItem->setEnabled(r.E.has_value());
    SpremiGrafItem->setEnabled(r.E.has_value());
    // Offers to continue when some runs are done, more remain and the experiment belongs to the
    // open document. With 40 of 100 done the button reads "Nastavi", with 100 of 100 "Pokreni". A
    // race goes by its own Gotova flag and not by the counts.
    const bool nastavak = !radi && r.E && r.Gotovo > 0 && !PrikazujeDrugi() &&
                          (r.Utrka ? !r.Utrka->Gotova : r.Gotovo < r.Ukupno);
    BBPokreni->setText(nastavak ? tr("Nastavi") : tr("Pokreni"));
    PrikaziOsnovu();
    // A maximum of 0 would turn the bar into Qt's moving busy sign, so it is at least 1. It is set
    // before the value because the bar ignores a value outside its range.
    PBNapredak->setMaximum(std::max(1, r.Ukupno));
    PBNapredak->setValue(r.Gotovo);
    PBNapredak->setFormat(r.E ? QStringLiteral("%v / %m") : QString());
    // The line is rewritten only during a run. Afterwards the closing message, or the name of an
    // opened database, stays readable. While the experiment is stopping, the estimate of the
    // remaining time gives way to the notice of the stop.
    if (radi) {
        QString t = tr("gotovo %1 od %2, u tijeku %3").arg(r.Gotovo).arg(r.Ukupno).arg(r.UTijeku);
        if (eksperiment_.Zaustavlja())
            t += tr(", zaustavlja se…");
        else if (r.PreostaloSekundi)
            t += tr(", preostalo oko %1").arg(TekstTrajanja(*r.PreostaloSekundi));
        STNapredak->setText(t);
    }
    Provjeri();
    PrikaziRezultate();
}

// Redraws the tables and charts if the results differ from those last drawn. Besides saving work,
// this leaves the person's scrolling and selection alone between two runs.
void TEksperimentFm::PrikaziRezultate()
{
    const TRezultatiEksperimenta &r = eksperiment_.Rezultati();
    // Read every half second; drawn again only when runs arrived, a
    // tuning took a step, or the level of the tests changed.
    const std::size_t korakUtrke = r.Utrka ? r.Utrka->Krugovi.size() + r.Utrka->Kandidati.size() + r.Utrka->Gotova : 0;
    if (r.Gotovo == prikazanoRunova_ && r.Baza == prikazanaBaza_ && eksperiment_.Alfa() == prikazanaAlfa_ &&
        korakUtrke == prikazaniKorak_)
        return;
    // What is about to be drawn is noted for the next comparison. A new table that depends on
    // something else needs its own value here and in the condition above.
    prikazanoRunova_ = r.Gotovo;
    prikazanaBaza_ = r.Baza;
    prikazanaAlfa_ = eksperiment_.Alfa();
    prikazaniKorak_ = korakUtrke;
    PrikaziTablicu();
    PrikaziUsporedbu();
    PrikaziDoCilja();
    PrikaziUtrku();
    PrikaziRunove();
    // Prepared once and given to the three charts; each draws the part that its sadrzaj_ asks for.
    const mx::PodaciGrafa g = GrafEksperimenta(r);
    GKutije->Postavi(g);
    GKonvergencija->Postavi(g);
    GDoCilja->Postavi(g);
}

void TEksperimentFm::PrikaziTablicu()
{
    const TRezultatiEksperimenta &r = eksperiment_.Rezultati();
    Popuni(TBTablica, NasloviTablice(r), RedoviTablice(r));
}

void TEksperimentFm::PrikaziUsporedbu()
{
    const TRezultatiEksperimenta &r = eksperiment_.Rezultati();
    // Results may be without an experiment, for instance after Zaboravi, and the summary is then
    // blank. The tables below are refilled even so, which removes the rows of the previous
    // experiment.
    STUsporedba->setText(r.E ? SazetakUsporedbe(r).join(QLatin1Char('\n')) : QString());
    Popuni(TBPoredak, NasloviPoretka(r), RedoviPoretka(r));
    Popuni(TBParovi, NasloviParova(), RedoviParova(r));
}

void TEksperimentFm::PrikaziDoCilja()
{
    const TRezultatiEksperimenta &r = eksperiment_.Rezultati();
    Popuni(TBDoCilja, NasloviDoCilja(r), RedoviDoCilja(r));
}

void TEksperimentFm::PrikaziUtrku()
{
    const TRezultatiEksperimenta &r = eksperiment_.Rezultati();
    // The tab is found through its page, so adding or moving other tabs does not disturb this.
    TCRezultati->setTabVisible(TCRezultati->indexOf(TSPodesavanje), r.Utrka.has_value());
    STUtrka->setText(SazetakUtrke(r).join(QLatin1Char('\n')));
    Popuni(TBPrezivjeli, NasloviPrezivjelih(r), RedoviPrezivjelih(r));
    Popuni(TBKrugovi, NasloviKrugova(), RedoviKrugova(r));
    // The page is refilled even when there is no race: the list stays empty and the reasons of an
    // earlier race disappear.
    QStringList eliminacije;
    if (r.Utrka)
        for (const mx::Eliminacija &e : r.Utrka->Eliminacije)
            eliminacije << RazlogIspadanja(e);
    MEliminacije->setPlainText(eliminacije.join(QLatin1Char('\n')));
    BBOtvoriNajbolju->setEnabled(!r.Usporedjene.empty());
}

void TEksperimentFm::PrikaziRunove()
{
    const TRezultatiEksperimenta &r = eksperiment_.Rezultati();
    // The selected run stays selected.
    const mx::ZapisRuna *odabrani = OdabraniRun();
    // The run is remembered by configuration and seed, copied before clear() deletes the cells.
    // Its index would not do, as new runs may shift it. Configuration -1 stands for "nothing
    // selected" and is meant to match no run.
    const mx::Run bio = odabrani ? mx::Run{odabrani->Konfiguracija, odabrani->Sjeme} : mx::Run{-1, 0};
    // Off while filling, for the same reason as in Popuni: rows must not move between two cells of
    // one run.
    TBRunovi->setSortingEnabled(false);
    TBRunovi->clear();
    TBRunovi->setColumnCount(8);
    TBRunovi->setHorizontalHeaderLabels({tr("Konfiguracija"), tr("Postavke"),
                                         tr("Sjeme"), tr("Kraj"),
                                         tr("Najbolja"), tr("Gen. najbolje"),
                                         tr("Generacija"), tr("Trajanje (s)")});
    TBRunovi->setRowCount(static_cast<int>(r.Runovi.size()));
    QTableWidgetItem *odabranaCelija = nullptr;
    for (int i = 0; i < static_cast<int>(r.Runovi.size()); ++i) {
        const mx::ZapisRuna &z = r.Runovi[static_cast<std::size_t>(i)];
        QString ime, postavke;
        for (const mx::ZapisKonfiguracije &k : r.Konfiguracije)
            if (k.K.Broj == z.Konfiguracija) {
                ime = Q(k.K.Ime);
                postavke = PostavkeRuna(k.K.Postavke);
            }
        auto *prva = Celija(ime);
        // The index into Runovi travels with the cell when the table is sorted, and OdabraniRun
        // reads it back from column 0.
        prva->setData(Qt::UserRole, i);
        const QVariant celije[] = {postavke, static_cast<qulonglong>(z.Sjeme), KrajZaPrikaz(z.Kraj), z.Najbolja,
                                   z.GeneracijaNajbolje, z.Generacije, z.Trajanje};
        TBRunovi->setItem(i, 0, prva);
        // The seven remaining columns, after the name; the array above must keep the order of the
        // headings.
        for (int j = 0; j < 7; ++j)
            TBRunovi->setItem(i, j + 1, Celija(celije[j]));
        if (bio == mx::Run{z.Konfiguracija, z.Sjeme})
            odabranaCelija = prva;
    }
    // Sorting comes before the selection because it moves the rows. The cell of run 0 may now
    // stand in row 7, and row() below gives that final place.
    TBRunovi->setSortingEnabled(true);
    TBRunovi->resizeColumnsToContents();
    if (odabranaCelija)
        TBRunovi->selectRow(odabranaCelija->row());
    // Set here as well, since the earlier selection may not have been found again and the button
    // must then go off.
    BBOtvoriKaoDokument->setEnabled(OdabraniRun() != nullptr);
}

// Shows the selected run: its outcome, its best individual and the text of its report. An empty
// selection clears the panel and disables the button under it.
void TEksperimentFm::PrikaziRun()
{
    const mx::ZapisRuna *run = OdabraniRun();
    BBOtvoriKaoDokument->setEnabled(run != nullptr);
    if (!run) {
        MRun->clear();
        return;
    }
    // Seventeen significant digits are enough to tell any two doubles apart, so a value copied
    // from here can be read back exactly. The price is a text such as 0.10000000000000001 for 0.1.
    QString t = tr("Sjeme %1, kraj: %2\nNajbolja vrijednost: %3 (generacija %4 od %5)\n\nNajbolja jedinka:\n")
                    .arg(run->Sjeme)
                    .arg(KrajZaPrikaz(run->Kraj))
                    .arg(QString::number(run->Najbolja, 'g', 17))
                    .arg(run->GeneracijaNajbolje)
                    .arg(run->Generacije);
    for (std::size_t i = 0; i < run->X.size(); ++i)
        t += QStringLiteral("  x%1 = %2\n").arg(i + 1).arg(QString::number(run->X[i], 'g', 17));
    // Report names are relative to the database's folder.
    QFile izvjestaj(QFileInfo(eksperiment_.Rezultati().Baza).dir().filePath(Q(run->Izvjestaj)));
    t += tr("\nIzvještaj (%1):\n").arg(Q(run->Izvjestaj));
    // The report's bytes are converted from the Windows code page 1250. A missing or unreadable
    // report puts a note in its place, and the rest of the panel is still shown.
    if (izvjestaj.open(QIODevice::ReadOnly))
        t += IzCp1250(izvjestaj.readAll());
    else
        t += tr("(ne može se pročitati)");
    MRun->setPlainText(t);
}
