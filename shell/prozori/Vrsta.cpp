#include "shell/prozori/Vrsta.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cstring>

#include "run/Brojevi.h"
#include "shell/dokument/Cp1250.h"
#include "run/Datoteke.h"
#include "shell/dokument/Dokument.h"
#include "shell/prozori/Graf.h"
#include "shell/dokument/MorvikDllHeader.h"
#include "shell/dokument/PoljeFormule.h"
#include "run/PovijestRuna.h"
#include "shell/prozori/Prozor.h"
#include "run/SpremljenoStanje.h"
#include "run/Ucitavanje.h"
#include "shell/dokument/Upiti.h"

namespace {

QFont Arial(int piksela)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(piksela);
    return f;
}

std::string Bajtovi(const QString &put) { return QFile::encodeName(put).toStdString(); }

QString IzBajtova(const std::string &put) { return QFile::decodeName(QByteArray::fromStdString(put)); }

QString Razlog(int greska) { return QString::fromLocal8Bit(std::strerror(greska)); }

QString Broj(double v) { return QString::fromStdString(morvik::TocanRealni(v)); }

// Buttons laid out left to right from x, each as wide as its text needs and
// at least sirina.
int Redom(std::initializer_list<QWidget *> gumbi, int x, int y, int sirina = 75)
{
    for (QWidget *g : gumbi) {
        const int w = std::max(sirina, g->sizeHint().width());
        g->setGeometry(x, y, w, 25);
        x += w;
    }
    return x;
}

// The captions' column as wide as its widest caption needs (the window is
// drawn for Arial; where another font stands in for it, a caption may need
// more), and everything right of the column moved over by as much.
void ProsiriStupacNatpisa(QDialog *prozor, std::initializer_list<QLabel *> natpisi)
{
    const QRect stupac = (*natpisi.begin())->geometry();
    int potrebno = stupac.width();
    for (const QLabel *l : natpisi)
        potrebno = std::max(potrebno, l->sizeHint().width());
    const int pomak = potrebno - stupac.width();
    if (pomak == 0)
        return;
    for (QWidget *d : prozor->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!d->isWindow() && d->x() > stupac.right())
            d->move(d->x() + pomak, d->y());
    for (QLabel *l : natpisi)
        l->resize(potrebno, l->height());
    prozor->setFixedSize(prozor->width() + pomak, prozor->height());
}

const char *const FilterStanja = QT_TRANSLATE_NOOP("TVrstaFm", "Morvik Stanje (*.mkt);;Sve Datoteke (*)");

}  // namespace

TVrstaFm::TVrstaFm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    qRegisterMetaType<morvik::Ishod>();
    setWindowTitle(QStringLiteral("Morvik"));

    STDat = new QLabel(tr("&Datoteka:"), this);
    STDat->setGeometry(8, 10, 63, 22);
    STDat->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    STDat->setFont(Arial(12));
    STDat->setStatusTip(tr("U koju datoteku će biti izlaz Morvik"));

    EDat = new QLineEdit(this);
    EDat->setGeometry(78, 12, 500, 22);
    EDat->setReadOnly(true);
    EDat->setFont(Arial(12));
    STDat->setBuddy(EDat);

    SBDat = new QPushButton(QStringLiteral("..."), this);
    SBDat->setGeometry(584, 10, 25, 25);
    SBDat->setAutoDefault(false);
    connect(SBDat, &QPushButton::clicked, this, [this] { SBDatClick(); });

    STIzlaz = new QLabel(tr("&Izlaz:"), this);
    STIzlaz->setGeometry(8, 42, 63, 22);
    STIzlaz->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    STIzlaz->setFont(Arial(12));
    STIzlaz->setStatusTip(tr("Izlaz Genetskog Algoritma"));

    MIzlaz = new QPlainTextEdit(this);
    MIzlaz->setGeometry(78, 42, 500, 161);
    MIzlaz->setReadOnly(true);
    MIzlaz->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MIzlaz->setFont(Arial(11));
    STIzlaz->setBuddy(MIzlaz);

    QStyle *s = style();
    BBStart = new QPushButton(s->standardIcon(QStyle::SP_MediaPlay), tr("S&tart"), this);
    BBStart->setGeometry(78, 220, 75, 25);
    BBStart->setDefault(true);
    connect(BBStart, &QPushButton::clicked, this, [this] { BBStartClick(); });

    BBNext = new QPushButton(s->standardIcon(QStyle::SP_MediaSeekForward), tr("&Next"),
                             this);
    BBNext->setGeometry(153, 220, 75, 25);
    connect(BBNext, &QPushButton::clicked, this, [this] { BBNextClick(); });

    BBStop = new QPushButton(s->standardIcon(QStyle::SP_MediaStop), tr("&Stop"), this);
    BBStop->setGeometry(228, 220, 75, 25);
    connect(BBStop, &QPushButton::clicked, this, [this] { BBStopClick(); });

    BBClose = new QPushButton(s->standardIcon(QStyle::SP_DialogCancelButton),
                              tr("Close"), this);
    BBClose->setGeometry(303, 220, 75, 25);
    connect(BBClose, &QPushButton::clicked, this, [this] { BBCloseClick(); });

    STPoruka = new QLabel(this);
    STPoruka->setGeometry(384, 206, 228, 46);
    STPoruka->setWordWrap(true);
    STPoruka->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    STPoruka->setFont(Arial(11));

    BBPauza = new QPushButton(s->standardIcon(QStyle::SP_MediaPause), tr("&Pauza"), this);
    BBPauza->setStatusTip(tr("Izvođenje čeka na kraju generacije"));
    connect(BBPauza, &QPushButton::clicked, this, [this] { BBPauzaClick(); });
    BBNastavi = new QPushButton(s->standardIcon(QStyle::SP_MediaSkipForward), tr("Nast&avi"),
                                this);
    BBNastavi->setStatusTip(tr("Izvođenje ide dalje od pauze ili od zaustavljanja"));
    connect(BBNastavi, &QPushButton::clicked, this, [this] { BBNastaviClick(); });
    BBSpremiStanje = new QPushButton(tr("Spremi stan&je…"), this);
    BBSpremiStanje->setStatusTip(
        tr("Cijelo stanje pauziranog ili zaustavljenog izvođenja u datoteku"));
    connect(BBSpremiStanje, &QPushButton::clicked, this, [this] { BBSpremiStanjeClick(); });
    BBNastaviIzStanja = new QPushButton(tr("Nastavi i&z stanja…"), this);
    BBNastaviIzStanja->setStatusTip(
        tr("Izvođenje ide dalje od spremljenog stanja, kao da nije ni stalo"));
    connect(BBNastaviIzStanja, &QPushButton::clicked, this, [this] { BBNastaviIzStanjaClick(); });
    for (QPushButton *g : {BBPauza, BBNastavi, BBSpremiStanje, BBNastaviIzStanja})
        g->setAutoDefault(false);
    Redom({BBPauza, BBNastavi, BBSpremiStanje, BBNastaviIzStanja}, 78, 252);

    STSjeme = new QLabel(tr("Sje&me:"), this);
    STSjeme->setGeometry(8, 287, 63, 22);
    STSjeme->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    STSjeme->setFont(Arial(12));
    STSjeme->setStatusTip(tr(
        "Prazno: sjeme sa sata; broj od 0 do 4294967295: izvođenje se točno ponavlja"));
    ESjeme = new QLineEdit(this);
    ESjeme->setGeometry(78, 287, 100, 22);
    ESjeme->setFont(Arial(12));
    ESjeme->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), ESjeme));
    ESjeme->setToolTip(STSjeme->statusTip());
    STSjeme->setBuddy(ESjeme);
    STKoristenoSjeme = new QLabel(this);
    STKoristenoSjeme->setGeometry(184, 287, 190, 22);
    STKoristenoSjeme->setFont(Arial(12));
    STKoristenoSjeme->setTextInteractionFlags(Qt::TextSelectableByMouse);

    BBSpremiNajbolju = new QPushButton(tr("Spremi naj&bolju…"), this);
    BBSpremiNajbolju->setAutoDefault(false);
    BBSpremiNajbolju->setStatusTip(tr("Najbolja nađena jedinka u tekstualnu datoteku"));
    connect(BBSpremiNajbolju, &QPushButton::clicked, this, [this] { BBSpremiNajboljuClick(); });
    BBGraf = new QPushButton(tr("&Graf"), this);
    BBGraf->setAutoDefault(false);
    connect(BBGraf, &QPushButton::clicked, this, [this] { BBGrafClick(); });
    {
        const int sirina = std::max(75, BBSpremiNajbolju->sizeHint().width());
        BBGraf->setGeometry(609 - 75, 285, 75, 25);
        BBSpremiNajbolju->setGeometry(BBGraf->x() - sirina, 285, sirina, 25);
    }

    PBNapredak = new QProgressBar(this);
    PBNapredak->setGeometry(78, 320, 531, 20);
    PBNapredak->setRange(0, 1);
    PBNapredak->setValue(0);

    STNapredak = new QLabel(this);
    STNapredak->setGeometry(78, 346, 531, 36);
    STNapredak->setWordWrap(true);
    STNapredak->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    STNapredak->setFont(Arial(12));

    setFixedSize(616, 388);
    ProsiriStupacNatpisa(this, {STDat, STIzlaz, STSjeme});

    TMNapredak = new QTimer(this);
    TMNapredak->setInterval(RazmakUzorka(0));
    connect(TMNapredak, &QTimer::timeout, this, &TVrstaFm::Osvjezi);

    GrafFm = new TGrafFm(this);

    connect(this, &TVrstaFm::RunZavrsen, this,
            [this](int rbr, const morvik::Ishod &ishod) {
                if (rbr == rbrStarta_)
                    RunGotov(ishod);
            },
            Qt::QueuedConnection);

    BBStart->setEnabled(false);
    BBNext->setEnabled(false);
    BBStop->setEnabled(false);
    PostaviGumbe();

    // The program may end while a run goes on: the run must leave the engine
    // before the library and the windows go away.
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                &TVrstaFm::StopAndWait);
}

TVrstaFm::~TVrstaFm() { StopAndWait(); }

void TVrstaFm::PostaviDatoteku(const QString &datoteka)
{
    datoteka_ = datoteka;
    setWindowTitle(tr("Morvik - %1").arg(datoteka));
}

void TVrstaFm::PratiDokument(const TDokument *dokument)
{
    dokument_ = dokument;
    connect(dokument, &TDokument::Promijenjen, this, &TVrstaFm::SlijediDokument);
}

void TVrstaFm::SlijediDokument()
{
    if (!dokument_ || datoteka_.isEmpty() || dokument_->CurrentFile() == datoteka_)
        return;
    if (RunInProgress()) {
        cekaDokument_ = true;
        return;
    }
    Iznova(dokument_->CurrentFile());
}

void TVrstaFm::Iznova(const QString &datoteka)
{
    cekaDokument_ = false;
    PostaviDatoteku(datoteka);
    RunActive = false;
    mozeNastaviti_ = false;
    ishod_.reset();
    izvjestajRuna_.clear();
    BBStart->setEnabled(false);
    BBNext->setEnabled(false);
    BBStop->setEnabled(false);
    EDat->clear();
    MIzlaz->clear();
    STPoruka->clear();
    STNapredak->clear();
    STKoristenoSjeme->clear();
    PBNapredak->setValue(0);
    GrafFm->Ocisti();
    PostaviGumbe();
}

bool TVrstaFm::RunInProgress() const { return run_.UTijeku(); }

bool TVrstaFm::UPauzi() const { return RunInProgress() && morvik::Izvodenje::UPauzi(); }

void TVrstaFm::StopAndWait()
{
    if (!RunInProgress())
        return;
    run_.Zaustavi();
    morvik::Izvodenje::Pauziraj(false);
    // After a stop request the engine leaves at the end of the generation in
    // progress (or sooner in a huge one), so this wait is short.
    run_.Cekaj();
}

void TVrstaFm::Odbij(const QString &razlog)
{
    Upiti().Poruka(this, TPoruka::Information, QStringLiteral("Morvik"), razlog, TPoruka::Ok);
}

void TVrstaFm::Obavijesti(const QString &tekst, bool greska)
{
    QPalette pl = palette();
    pl.setColor(QPalette::WindowText, greska ? QColor(128, 0, 0) : QColor(0, 96, 0));
    STPoruka->setPalette(pl);
    STPoruka->setText(tekst);
}

QString TVrstaFm::ImeZadnjegZapisa() const
{
    return IzBajtova(morvik::ZadnjiZapisUz(Bajtovi(EDat->text())));
}

void TVrstaFm::PostaviGumbe()
{
    const bool uTijeku = RunInProgress() || cekaKraj_;
    BBPauza->setEnabled(uTijeku && RunActive && !pauza_);
    BBNastavi->setEnabled((uTijeku && RunActive && pauza_) ||
                          (!uTijeku && mozeNastaviti_ && !EDat->text().isEmpty()));
    BBSpremiStanje->setEnabled((uTijeku && RunActive && UPauzi()) || (!uTijeku && mozeNastaviti_));
    BBNastaviIzStanja->setEnabled(!uTijeku && !datoteka_.isEmpty());
    BBSpremiNajbolju->setEnabled(!uTijeku && ishod_ && !ishod_->X.empty());
}

void TVrstaFm::FormShow()
{
    BBStart->setEnabled(RunActive);
    BBNext->setEnabled(RunActive);
    BBStop->setEnabled(RunActive);
    BBClose->setEnabled(true);
    MIzlaz->clear();
    EDat->clear();
    STPoruka->clear();
    if (!RunInProgress()) {
        PBNapredak->setValue(0);
        STNapredak->clear();
    }
    PostaviGumbe();
}

bool TVrstaFm::FormCloseQuery() { return CloseAllowed; }

QString TVrstaFm::OpisGreskeIzlaza(const morvik::GreskaIzlaza &g)
{
    using G = morvik::GreskaIzlaza;
    switch (g.Razlog) {
    case G::PredugoIme:
        return tr("Put je predug: najviše %1 znakova.").arg(MaxImenaDatoteke);
    case G::ImeMape:
        return tr("Izlaz mora biti datoteka, a ne mapa.");
    case G::ImeZadnjegZapisa:
        return tr("Izlazna datoteka ne smije se zvati %1: u nju Morvik upisuje zadnji zapis.")
            .arg(QStringLiteral(MORVIK_ZADNJI_ZAPIS));
    case G::ParametarskaDatoteka:
        return tr("To je parametarska datoteka koja se izvodi: Start bi je obrisao. "
                  "Odaberite drugo ime.");
    case G::ZadnjiJeParametarska:
        return tr("Parametarsku datoteku prepisao bi zadnji zapis (%1 u mapi izlazne datoteke). "
                  "Odaberite izlaz u drugoj mapi.")
            .arg(QStringLiteral(MORVIK_ZADNJI_ZAPIS));
    case G::NemaMape:
        return tr("Mapa izlazne datoteke ne postoji.");
    case G::NeMozeSePisati:
        return tr("U izlaznu datoteku ne može se pisati: %1.").arg(Razlog(g.Greska));
    case G::NeMozeSeObrisati:
        return tr("Stara izlazna datoteka ne može se obrisati: %1.").arg(Razlog(g.Greska));
    case G::CijevBezCitaca:
        return tr("Izlaz je cijev (FIFO) koju nitko ne čita.");
    case G::KraciIzvjestaj:
        return tr("Izvještaj koji se nastavlja ne postoji ili je kraći nego kad je stanje "
                  "spremljeno. Odaberite novu izlaznu datoteku.");
    case G::DrugiIzvjestaj:
        return tr("To nije izvještaj uz koji je stanje spremljeno: njegov se početak razlikuje. "
                  "Odaberite novu izlaznu datoteku.");
    case G::NijeObicna:
        return tr("Izlaz mora biti obična datoteka, a ne uređaj ili cijev.");
    }
    return tr("Izlazna datoteka ne može se koristiti.");
}

void TVrstaFm::SBDatClick()
{
    if (RunInProgress()) {
        if (RunActive) {
            Odbij(tr(
                "Morvik radi: izlazna datoteka ne može se mijenjati dok traje izvođenje. "
                "Najprije pritisnite Stop."));
            return;
        }
        // Stop was pressed; the run is finishing its generation.
        StopAndWait();
    }

    TDatotecniDijalog d;
    d.naslov = tr("Izlazna Datoteka");
    PostaviFilter(d, tr("Morvik Izlazna Datoteka (*.out)|*.out|Sve Datoteke (*.*)|*.*"), 0);
    d.zadanaEkstenzija = QStringLiteral("out");
    d.predlozenoIme = zadnjiIzbor_;
    d.pitajZaPrepisivanje = true;

    std::optional<QString> izbor;
    for (;;) {
        izbor = Upiti().Spremi(this, d);
        if (!izbor)
            return;
        // Refused as the start would refuse it, and offered again; a
        // read-only file too, which the start would replace.
        const QFileInfo fi(*izbor);
        QString razlog;
        if (const auto g = morvik::ProvjeriIzlaz(Bajtovi(*izbor), Bajtovi(datoteka_)))
            razlog = OpisGreskeIzlaza(*g);
        else if (fi.isFile() && !fi.isWritable())
            razlog = tr("Datoteka je samo za čitanje. Odaberite drugo ime.");
        if (razlog.isEmpty())
            break;
        Upiti().Poruka(this, TPoruka::Warning, tr("Izlazna Datoteka"),
                       *izbor + QLatin1Char('\n') + razlog, TPoruka::Ok);
        d.predlozenoIme = *izbor;
    }
    zadnjiIzbor_ = *izbor;

    RunActive = false;
    BBNext->setEnabled(false);
    BBStart->setEnabled(true);
    BBStop->setEnabled(false);
    EDat->setText(*izbor);
    morvik::ImenujIzlaz(Bajtovi(EDat->text()));
    MIzlaz->clear();
    STPoruka->clear();
    PostaviGumbe();
}

std::optional<uint32_t> TVrstaFm::SjemeIzTeksta(const QString &tekst, bool *ispravno)
{
    *ispravno = true;
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const auto v = morvik::CitajCijeli(t.toStdString(), 0, UINT32_MAX);
    *ispravno = v.has_value();
    if (!v)
        return std::nullopt;
    return static_cast<uint32_t>(*v);
}

bool TVrstaFm::UcitajDatoteku()
{
    if (dokument_ && dokument_->CurrentFile() == datoteka_ && !dokument_->HasFileName()) {
        Upiti().Poruka(this, TPoruka::Warning, tr("Obavijest"),
                       tr("Datoteku treba snimiti prije pokretanja Genetskog Algoritma!!"),
                       TPoruka::Ok);
        return false;
    }
    const morvik::Ucitavanje u = morvik::UcitajParametre(Bajtovi(datoteka_));
    if (u.Rezultat == morvik::Ucitavanje::Ucitano)
        return true;
    const QString tekst = u.Rezultat == morvik::Ucitavanje::Losa
                              ? tr("Greska u ulaznoj datoteci (%1)!!!")
                              : tr("Datoteka se ne može otvoriti (%1)!!!");
    Upiti().Poruka(this, TPoruka::Critical, tr("Greska"), tekst.arg(datoteka_), TPoruka::Ok);
    return false;
}

bool TVrstaFm::PripremiNoviIzvjestaj()
{
    const auto g = morvik::PripremiIzlaz(Bajtovi(EDat->text()), Bajtovi(datoteka_), izlaz_);
    if (!g)
        return true;
    Upiti().Poruka(this, TPoruka::Critical, tr("Izlazna Datoteka"),
                   EDat->text() + QLatin1Char('\n') + OpisGreskeIzlaza(*g), TPoruka::Ok);
    return false;
}

void TVrstaFm::BBStartClick()
{
    if (RunInProgress()) {
        if (RunActive) {
            Odbij(tr("Morvik već radi: novo izvođenje može početi tek nakon Stop."));
            return;
        }
        // Stop was pressed and the run may still be in its last generation:
        // the next run must not meet it in the engine.
        StopAndWait();
    }
    bool ispravno = true;
    const std::optional<uint32_t> sjeme = SjemeIzTeksta(ESjeme->text(), &ispravno);
    if (!ispravno) {
        Odbij(tr("Sjeme je cijeli broj od 0 do 4294967295; prazno polje uzima sjeme sa "
                 "sata."));
        return;
    }
    if (!UcitajDatoteku() || !PripremiNoviIzvjestaj())
        return;
    izvjestajRuna_ = EDat->text();
    PokreniRun(false, sjeme);
}

void TVrstaFm::PokreniRun(bool nastavak, std::optional<uint32_t> sjeme)
{
    RunActive = true;
    BBStart->setEnabled(false);
    BBNext->setEnabled(true);
    BBStop->setEnabled(true);
    STPoruka->clear();
    mozeNastaviti_ = false;
    ishod_.reset();
    pauza_ = false;
    morvik::Izvodenje::Pauziraj(false);

    // Read while no run is in the engine.
    const morvik::Napredak n = morvik::Izvodenje::Procitaj();
    maxGenRuna_ = n.MaxGen;
    PBNapredak->setRange(0, std::max(maxGenRuna_, 1));
    PostaviTraku(nastavak ? n.Generacija : 0);
    STNapredak->clear();
    if (nastavak)
        GrafFm->Nastavak();
    else
        GrafFm->NoviRun();

    const int rbr = ++rbrStarta_;
    auto kraj = [this, rbr](const morvik::Ishod &ishod) { emit RunZavrsen(rbr, ishod); };
    // The buttons show the run as going on until its end is shown, however
    // soon its thread ends.
    cekaKraj_ = nastavak ? run_.Nastavi(kraj) : run_.Pokreni(sjeme, kraj);
    if (!nastavak)
        STKoristenoSjeme->setText(tr("Sjeme izvođenja: %1").arg(run_.Sjeme()));
    pocetakRuna_.start();
    TMNapredak->start(RazmakUzorka(0));
    PostaviGumbe();
}

void TVrstaFm::RunGotov(const morvik::Ishod &ishod)
{
    cekaKraj_ = false;
    TMNapredak->stop();
    morvik::Izvodenje::Pauziraj(false);
    pauza_ = false;
    ishod_ = ishod;
    const QString opis = OpisKraja(ishod);
    if (!opis.isEmpty())
        Obavijesti(opis, true);
    STNapredak->setText(TekstKraja(ishod));
    if (ishod.KrajRuna == morvik::Kraj::Odbijen) {
        // Nothing ran: the engine's counter and record are an earlier run's.
        PBNapredak->setValue(0);
        GrafFm->Odbijen();
    } else {
        PostaviTraku(ishod.Generacija);
        GrafFm->Osvjezi();
    }
    mozeNastaviti_ = ishod.KrajRuna == morvik::Kraj::Zaustavljen;
    // A stopped run has no closing line: its best is shown here instead.
    if (ishod.KrajRuna == morvik::Kraj::Zaustavljen)
        MIzlaz->setPlainText(OpisNajboljeg(ishod));
    if (cekaDokument_)
        SlijediDokument();
    PostaviGumbe();
}

void TVrstaFm::PostaviTraku(int gen)
{
    // With no generations to run, a finished run shows a full bar.
    if (maxGenRuna_ <= 0)
        gen = gen >= maxGenRuna_ ? 1 : 0;
    PBNapredak->setValue(std::clamp(gen, 0, PBNapredak->maximum()));
}

void TVrstaFm::Osvjezi()
{
    if (TMNapredak->isActive())
        TMNapredak->setInterval(RazmakUzorka(pocetakRuna_.elapsed()));
    const morvik::Napredak n = morvik::Izvodenje::Procitaj();
    PostaviTraku(n.Generacija);
    QString tekst = TekstNapretka(n.Najbolja, n.Generacija);
    if (UPauzi())
        tekst = tr("Pauza.  %1").arg(tekst);
    STNapredak->setText(tekst);
    GrafFm->Osvjezi();
    PostaviGumbe();
}

QString TVrstaFm::TekstNapretka(double najbolja, int gen)
{
    return tr("Najbolja dobrota: %1  Generacija: %2")
        .arg(QString::number(najbolja, 'g', 10), QString::number(gen));
}

QString TVrstaFm::OpisKraja(const morvik::Ishod &i)
{
    switch (i.KrajRuna) {
    case morvik::Kraj::Odbijen:
        if (i.Razlog == MORVIK_GRESKA_NASTAVAK)
            return tr("Izvođenje se ne može nastaviti: Morvik nema zaustavljenog "
                      "izvođenja ovih parametara na kraju generacije.");
        return tr("Morvik nije pokrenut: %1").arg(PorukaProvjere(i.Razlog));
    case morvik::Kraj::Zapis:
        return tr("Izvještaj nije upisan u cijelosti (%1): izvođenje je došlo do "
                  "generacije %2, ali izvještaj je nepotpun.")
            .arg(Razlog(i.Razlog))
            .arg(i.Generacija);
    case morvik::Kraj::Greska:
        return i.Iznimka.empty()
                   ? tr("Izvođenje je prekinuto greškom u generaciji %1 od %2.")
                         .arg(i.Generacija)
                         .arg(i.MaxGen)
                   : tr("Izvođenje je prekinuto greškom u generaciji %1 od %2: %3")
                         .arg(i.Generacija)
                         .arg(i.MaxGen)
                         .arg(QString::fromLocal8Bit(i.Iznimka.c_str()));
    default:
        return {};
    }
}

QString TVrstaFm::TekstKraja(const morvik::Ishod &i)
{
    switch (i.KrajRuna) {
    case morvik::Kraj::Zavrsen:
        return tr("Završeno.  %1").arg(TekstNapretka(i.Najbolja, i.Generacija));
    case morvik::Kraj::Zaustavljen:
        return tr("Zaustavljeno.  %1").arg(TekstNapretka(i.Najbolja, i.Generacija));
    default: {
        const QString opis = OpisKraja(i);
        return opis.isEmpty() ? tr("Izvođenje je prekinuto.") : opis;
    }
    }
}

QString TVrstaFm::OpisNajboljeg(const morvik::Ishod &i, bool prevedeno)
{
    const auto tekst = [prevedeno](const char *izvor) {
        return prevedeno ? tr(izvor) : QString::fromUtf8(izvor);
    };
    QStringList r;
    r << tekst(QT_TR_NOOP("Najbolja nađena jedinka (generacija %1, izvođenje do generacije %2 od %3)"))
             .arg(i.GeneracijaNajbolje)
             .arg(i.Generacija)
             .arg(i.MaxGen);
    r << tekst(QT_TR_NOOP("Dobrota = ")) + Broj(i.Najbolja);
    // A formula's values under their names.
    QStringList imena;
    for (const std::string &ime : i.Imena)
        imena << QString::fromLatin1(ime);
    for (std::size_t k = 0; k < i.X.size(); ++k)
        r << OznakaVarijable(imena, int(k) + 1) + QStringLiteral(" = ") + Broj(i.X[k]);
    return r.join(QLatin1Char('\n'));
}

void TVrstaFm::BBGrafClick()
{
    // Before any run the chart shows the loaded parameters' points.
    if (rbrStarta_ == 0)
        GrafFm->NoviRun();
    // The first time beside this window, so that its buttons stay in sight;
    // afterwards where the user left it.
    if (!GrafFm->testAttribute(Qt::WA_Moved))
        SmjestiUz(GrafFm, this);
    PrikaziNaVrhu(GrafFm);
}

QString TVrstaFm::TekstIzvjestaja() const { return MIzlaz->toPlainText(); }

void TVrstaFm::BBNextClick()
{
    const QString ime = ImeZadnjegZapisa();
    if (ime.isEmpty())
        return;
    QFile f(ime);
    if (!f.open(QIODevice::ReadOnly))
        return;
    QByteArray sve = f.readAll();
    f.close();

    // Read as text: CR LF ends a line as LF does; a final line end closes
    // the last line rather than opening an empty one.
    sve.replace("\r\n", "\n");
    QList<QByteArray> linije = sve.split('\n');
    if (sve.isEmpty() || sve.endsWith('\n'))
        linije.removeLast();
    QStringList tekst;
    tekst.reserve(linije.size());
    for (const QByteArray &l : linije)
        tekst << IzCp1250(l);
    MIzlaz->setPlainText(tekst.join(QLatin1Char('\n')));
}

void TVrstaFm::BBStopClick()
{
    CloseAllowed = true;
    RunActive = false;
    BBStart->setEnabled(true);
    BBNext->setEnabled(false);
    run_.Zaustavi();
    // A run waiting in a pause ends there.
    morvik::Izvodenje::Pauziraj(false);
    pauza_ = false;
    PostaviGumbe();
}

void TVrstaFm::BBPauzaClick()
{
    if (!RunInProgress() || !RunActive)
        return;
    pauza_ = true;
    morvik::Izvodenje::Pauziraj(true);
    PostaviGumbe();
}

void TVrstaFm::BBNastaviClick()
{
    if (RunInProgress()) {
        if (!RunActive || !pauza_)
            return;
        pauza_ = false;
        morvik::Izvodenje::Pauziraj(false);
        PostaviGumbe();
        return;
    }
    if (!mozeNastaviti_ || EDat->text().isEmpty() || !UcitajDatoteku())
        return;
    // The same report goes on; another output chosen since the stop takes
    // the rest of the run as a new report.
    if (!morvik::IstaDatoteka(Bajtovi(EDat->text()), Bajtovi(izvjestajRuna_))) {
        if (!PripremiNoviIzvjestaj())
            return;
        izvjestajRuna_ = EDat->text();
    } else {
        morvik::ImenujIzlaz(Bajtovi(EDat->text()));
    }
    PokreniRun(true, std::nullopt);
}

QString TVrstaFm::OpisStanja(int32_t kod, int32_t greska, const QString &datoteka)
{
    switch (kod) {
    case MORVIK_STANJE_U_REDU:
        return tr("Stanje je spremljeno u %1.").arg(datoteka);
    case MORVIK_STANJE_NEMA_RUNA:
        return tr("Nema zaustavljenog ni pauziranog izvođenja čije bi se stanje spremilo.");
    case MORVIK_STANJE_NEDOVRSENA:
        return tr("Izvođenje je zaustavljeno usred generacije, pa nema kraja generacije "
                  "od kojeg bi se nastavilo.");
    case MORVIK_STANJE_RUN_U_TIJEKU:
        return tr("Izvođenje traje: pauzirajte ga prije spremanja stanja.");
    case MORVIK_STANJE_DATOTEKA:
        return tr("Datoteka stanja %1 ne može se koristiti: %2.")
            .arg(datoteka, greska == EISDIR ? tr("to je mapa") : Razlog(greska));
    case MORVIK_STANJE_OSTECENO:
        return tr("Datoteka %1 nije spremljeno stanje Morvika, ili je oštećena ili "
                  "skraćena.")
            .arg(datoteka);
    case MORVIK_STANJE_VERZIJA:
        return tr("Stanje %1 zapisano je drugom verzijom formata.").arg(datoteka);
    case MORVIK_STANJE_DRUGI_PARAMETRI:
        return tr("Stanje %1 pripada drugim parametrima, a ne onima iz datoteke koja je "
                  "otvorena.")
            .arg(datoteka);
    default:
        return tr("Stanje %1 ne može se koristiti (greška %2).").arg(datoteka).arg(kod);
    }
}

std::optional<QString> TVrstaFm::ImeSporedneDatoteke(const QString &naslov, const QString &filter,
                                                      const QString &ekstenzija)
{
    TDatotecniDijalog d;
    d.naslov = naslov;
    d.filter = filter;
    d.odabraniFilter = filter.section(QStringLiteral(";;"), 0, 0);
    d.zadanaEkstenzija = ekstenzija;
    d.pitajZaPrepisivanje = true;
    for (;;) {
        const std::optional<QString> izbor = Upiti().Spremi(this, d);
        if (!izbor)
            return std::nullopt;
        const std::string ime = Bajtovi(*izbor);
        const bool svoja = (!datoteka_.isEmpty() && morvik::IstaDatoteka(ime, Bajtovi(datoteka_))) ||
                           (!EDat->text().isEmpty() && (morvik::IstaDatoteka(ime, Bajtovi(EDat->text())) ||
                                                        morvik::IstaDatoteka(ime, Bajtovi(ImeZadnjegZapisa()))));
        if (!svoja)
            return izbor;
        Upiti().Poruka(this, TPoruka::Warning, naslov,
                       *izbor + QLatin1Char('\n') +
                           tr("To je datoteka izvođenja (parametri, izvještaj ili zadnji "
                              "zapis). Odaberite drugo ime."),
                       TPoruka::Ok);
        d.predlozenoIme = *izbor;
    }
}

void TVrstaFm::BBSpremiStanjeClick()
{
    if (RunInProgress() ? !UPauzi() : !mozeNastaviti_)
        return;
    const auto ime = ImeSporedneDatoteke(tr("Spremi stanje"), tr(FilterStanja), QStringLiteral("mkt"));
    if (!ime)
        return;
    const morvik::RezultatStanja r = morvik::SpremiStanje(Bajtovi(*ime));
    const QString opis = OpisStanja(r.Kod, r.Greska, *ime);
    if (r.Dobro()) {
        Obavijesti(opis, false);
        return;
    }
    Upiti().Poruka(this, TPoruka::Critical, tr("Spremi stanje"), opis, TPoruka::Ok);
}

void TVrstaFm::BBNastaviIzStanjaClick()
{
    if (RunInProgress() || datoteka_.isEmpty())
        return;
    TDatotecniDijalog d;
    d.naslov = tr("Nastavi iz stanja");
    d.filter = tr(FilterStanja);
    d.odabraniFilter = d.filter.section(QStringLiteral(";;"), 0, 0);
    d.zadanaEkstenzija = QStringLiteral("mkt");
    d.moraPostojati = true;
    const std::optional<QString> ime = Upiti().Otvori(this, d);
    if (!ime || !UcitajDatoteku())
        return;
    const std::string stanje = Bajtovi(*ime);
    // Against the parameters just loaded: a refusal changes nothing.
    const morvik::RezultatStanja r = morvik::UcitajStanje(stanje, true);
    if (!r.Dobro()) {
        Upiti().Poruka(this, TPoruka::Critical, tr("Nastavi iz stanja"),
                       OpisStanja(r.Kod, r.Greska, *ime), TPoruka::Ok);
        return;
    }
    // Read again, taking its report's name: the parameters are the same.
    const morvik::RezultatStanja procitano = morvik::UcitajStanje(stanje, false);
    if (!procitano.Dobro())
        return;
    const QString izvjestaj = QFile::decodeName(QByteArray::fromStdString(procitano.Izlaz));
    morvik::ImenujParametre(Bajtovi(datoteka_));
    if (EDat->text().isEmpty())
        EDat->setText(izvjestaj);
    // The report it belonged to goes on from where the state was saved;
    // another output takes the rest of the run as a new report.
    if (morvik::IstaDatoteka(Bajtovi(EDat->text()), Bajtovi(izvjestaj))) {
        const auto g = morvik::NastaviIzlaz(Bajtovi(EDat->text()), Bajtovi(datoteka_), izlaz_);
        if (g) {
            Upiti().Poruka(this, TPoruka::Critical, tr("Izlazna Datoteka"),
                           EDat->text() + QLatin1Char('\n') + OpisGreskeIzlaza(*g), TPoruka::Ok);
            return;
        }
    } else if (!PripremiNoviIzvjestaj()) {
        return;
    }
    izvjestajRuna_ = EDat->text();
    zadnjiIzbor_ = EDat->text();
    MIzlaz->clear();
    PokreniRun(true, std::nullopt);
}

void TVrstaFm::BBSpremiNajboljuClick()
{
    if (!ishod_ || ishod_->X.empty() || RunInProgress())
        return;
    const auto ime = ImeSporedneDatoteke(tr("Spremi najbolju jedinku"),
                                         tr("Tekst (*.txt);;Sve Datoteke (*)"),
                                         QStringLiteral("txt"));
    if (!ime)
        return;
    // The file reads the same whatever the language of the windows.
    QString tekst = QStringLiteral("Parametri = ") + datoteka_ + QLatin1Char('\n');
    tekst += QStringLiteral("Izvjestaj = ") + izvjestajRuna_ + QLatin1Char('\n');
    tekst += QStringLiteral("Sjeme = %1\n").arg(ishod_->Sjeme);
    tekst += OpisNajboljeg(*ishod_, false) + QLatin1Char('\n');
    const std::string razlog =
        morvik::ZapisiAtomski(Bajtovi(*ime), QFile::encodeName(tekst).toStdString());
    if (razlog.empty()) {
        Obavijesti(tr("Najbolja jedinka spremljena je u %1.").arg(*ime), false);
        return;
    }
    Upiti().Poruka(this, TPoruka::Critical, tr("Spremi najbolju jedinku"),
                   tr("Datoteka se ne može zapisati (%1): %2")
                       .arg(*ime, QString::fromLocal8Bit(razlog.c_str())),
                   TPoruka::Ok);
}

void TVrstaFm::BBCloseClick()
{
    CloseAllowed = true;
    RunActive = false;
    // Wait before the record is deleted and before anything can reuse the
    // engine: the run ends after its generation in progress.
    run_.Zaustavi();
    StopAndWait();
    QFile::remove(ImeZadnjegZapisa());
    close();
}

void TVrstaFm::reject()
{
    if (BBClose->isEnabled())
        BBCloseClick();
}

bool TVrstaFm::event(QEvent *e)
{
    if (ProslijediSavjet(this, e))
        return true;
    return QDialog::event(e);
}

void TVrstaFm::showEvent(QShowEvent *e)
{
    if (!e->spontaneous()) {
        FormShow();
        CentrirajNaEkranu(this);
    }
    QDialog::showEvent(e);
}

void TVrstaFm::hideEvent(QHideEvent *e)
{
    // The chart belongs to this window's runs.
    if (!e->spontaneous())
        GrafFm->hide();
    QDialog::hideEvent(e);
}

void TVrstaFm::closeEvent(QCloseEvent *e)
{
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    if (RunInProgress()) {
        // A close request after an earlier Stop, while a later run goes on:
        // the run is stopped, not left running unseen.
        RunActive = false;
        StopAndWait();
    }
    e->accept();
}
