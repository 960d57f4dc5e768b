/*
 * Drives one run of the engine at a time for a view: it checks and prepares files, starts, pauses,
 * stops and resumes the run, and keeps the texts, bar and button states to show. Start, Nastavi
 * and NastaviIzStanja load the parameters through Pripremi, settle the report and then meet in
 * PokreniRun. From there the timer samples progress in Otkucaj until the end arrives as a queued
 * call to RunGotov. The engine's state is shared by the whole process, so parameters and reports
 * are changed only once no run is inside it.
 */
#include "shell/dokument/UpravljacRuna.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "run/Brojevi.h"
#include "run/Datoteke.h"
#include "run/Parametri.h"
#include "run/ProvjeraFormule.h"
#include "run/SpremljenoStanje.h"
#include "run/Ucitavanje.h"
#include "shell/dokument/Cp1250.h"
#include "shell/dokument/Dokument.h"
#include "shell/dokument/MorvikDllHeader.h"
#include "shell/dokument/Naredbe.h"
#include "shell/dokument/PoljeFormule.h"
#include "shell/dokument/Upiti.h"

namespace {

// The engine takes paths as the bytes of the file system's encoding; IzBajtova is the way back.
std::string Bajtovi(const QString &put) { return QFile::encodeName(put).toStdString(); }

QString IzBajtova(const std::string &put) { return QFile::decodeName(QByteArray::fromStdString(put)); }

// strerror answers in the locale's encoding, which need not be UTF-8.
QString Razlog(int greska) { return QString::fromLocal8Bit(std::strerror(greska)); }

QString Broj(double v) { return QString::fromStdString(morvik::TocanRealni(v)); }

const char *const FilterStanja = QT_TRANSLATE_NOOP("TVrstaFm", "Morvik Stanje (*.mkt);;Sve Datoteke (*)");

// A dialog for one of the run's side files, its filter's first entry chosen.
TDatotecniDijalog DijalogSporedne(const QString &naslov, const QString &filter, const QString &ekstenzija)
{
    TDatotecniDijalog d;
    d.naslov = naslov;
    d.filter = filter;
    d.odabraniFilter = filter.section(QStringLiteral(";;"), 0, 0);
    d.zadanaEkstenzija = ekstenzija;
    return d;
}

}  // namespace

// The numbers for which PodaciUcitanih marks the run's data as a curve.
bool JeFunkcijaKrivulje(int rbrFje)
{
    switch (rbrFje) {
    case 20:
    case 21:
    case 22:
    case 25:
    case 30:
    case MORVIK_FORMULA_MODELA: return true;
    default: return false;
    }
}

// Milliseconds between two samples: a tenth of the run's age, held within 20 and 250. A run 100 ms
// old is sampled every 20 ms, one of 1 s every 100 ms, and from 2.5 s on the interval stays at 250
// ms.
int RazmakUzorka(qint64 msOdStarta)
{
    return int(std::clamp<qint64>(msOdStarta / 10, 20, 250));
}

TUpravljacRuna::TUpravljacRuna(TPrikazRuna *prikaz) : prikaz_(prikaz)
{
    sat_.setInterval(RazmakUzorka(0));
    QObject::connect(&sat_, &QTimer::timeout, [this] { Otkucaj(); });
    // The program may end while a run goes on: the run must leave the engine
    // before the library and the windows go away.
    if (QCoreApplication::instance())
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &sat_,
                         [this] { StopAndWait(); });
}

// The callback given to the run captures this object, so the run must be over before the members
// go.
TUpravljacRuna::~TUpravljacRuna() { StopAndWait(); }

void TUpravljacRuna::Promjena()
{
    if (prikaz_)
        prikaz_->Prikazi();
}

QString TUpravljacRuna::Naslov() const
{
    return datoteka_.isEmpty() ? QStringLiteral("Morvik") : tr("Morvik - %1").arg(datoteka_);
}

// Takes another parameter file and drops what was kept of the earlier run. The same file again
// changes nothing, so a result on show survives it.
void TUpravljacRuna::PostaviDatoteku(const QString &datoteka)
{
    // The main window starts no run while one is inside the engine.
    if (datoteka == datoteka_ || RunInProgress())
        return;
    Iznova(datoteka);
}

// The document is not owned, and its pointer is read again by Pripremi, SlijediDokument and Close,
// so it has to be alive whenever those run.
void TUpravljacRuna::PratiDokument(const TDokument *dokument)
{
    dokument_ = dokument;
    QObject::connect(dokument, &TDokument::Promijenjen, &sat_, [this] { SlijediDokument(); });
}

// True also between the end of the thread and the arrival of RunGotov, and as long as an outcome
// or a report's text is kept. SlijediDokument asks it whether moving to another file would lose
// something.
bool TUpravljacRuna::ImaRun() const
{
    return RunInProgress() || cekaKraj_ || ishod_.has_value() || !izvjestaj_.isEmpty();
}

// Follows the document to another file. With nothing to lose, everything starts anew under the new
// name. Otherwise only the name moves, and only if the document is saved, has a name and its
// parameters have the same canonical form as those the run started with; in any other case the
// window stays with the run's own file.
void TUpravljacRuna::SlijediDokument()
{
    if (!dokument_ || datoteka_.isEmpty() || dokument_->CurrentFile() == datoteka_)
        return;
    if (!ImaRun()) {
        Iznova(dokument_->CurrentFile());
        return;
    }
    // A run the user has not dismissed stays with the file it ran from; a
    // Save As of that file takes it along, as the parameters are the same.
    if (parametriRuna_ && dokument_->HasFileName() && !dokument_->Modified() &&
        morvik::KanonskiZapis(UParametre(dokument_->Parametri())) == *parametriRuna_) {
        datoteka_ = dokument_->CurrentFile();
        Promjena();
    }
}

// Clears what is kept and shown, but stops nothing: callers make sure first that no run is in the
// engine. The chosen output goes too, so it must be picked again, while zadnjiIzbor_ stays as the
// proposal for that dialog.
void TUpravljacRuna::Iznova(const QString &datoteka)
{
    datoteka_ = datoteka;
    runActive_ = false;
    mozeNastaviti_ = false;
    ishod_.reset();
    parametriRuna_.reset();
    izvjestajRuna_.clear();
    start_ = next_ = stop_ = false;
    izlaz_.clear();
    izvjestaj_.clear();
    poruka_.clear();
    napredak_.clear();
    tekstSjemena_.clear();
    traka_ = 0;
    imaSnimku_ = false;
    snimka_ = {};
    if (prikaz_)
        prikaz_->GrafIznova(nullptr);
    Promjena();
}

// pauza_ is only the request. This asks the engine whether the run has really come to rest, which
// saving its state or its best depends on.
bool TUpravljacRuna::UPauzi() const { return RunInProgress() && morvik::Izvodenje::UPauzi(); }

void TUpravljacRuna::PostaviPauzu(bool pauza)
{
    pauza_ = pauza;
    morvik::Izvodenje::Pauziraj(pauza);
}

void TUpravljacRuna::StopAndWait()
{
    if (!RunInProgress())
        return;
    run_.Zaustavi();
    // The stop request comes before the pause is lifted, so that a paused run wakes up to a stop
    // already set instead of computing on.
    morvik::Izvodenje::Pauziraj(false);
    // After a stop request the engine leaves at the end of the generation in
    // progress (or sooner in a huge one), so this wait is short.
    run_.Cekaj();
}

void TUpravljacRuna::Odbij(const QString &razlog)
{
    Upiti().Poruka(roditelj_, TPoruka::Information, QStringLiteral("Morvik"), razlog, TPoruka::Ok);
}

void TUpravljacRuna::Obavijesti(const QString &tekst, bool greska)
{
    poruka_ = tekst;
    porukaGreska_ = greska;
}

QString TUpravljacRuna::ZadnjiZapis() const
{
    return IzBajtova(morvik::ZadnjiZapisUz(Bajtovi(izlaz_)));
}

// Derives the buttons from the state at each call, so nothing has to be kept in step with it
// except start_, next_ and stop_, which are set by the commands.
TGumbiRuna TUpravljacRuna::Gumbi() const
{
    const bool uTijeku = RunInProgress() || cekaKraj_;
    TGumbiRuna g;
    g.Start = start_;
    g.Next = next_;
    g.Stop = stop_;
    g.Pauza = uTijeku && runActive_ && !pauza_;
    // Two different continuations share this button: lifting the pause of a live run, and taking
    // up a stopped one, which needs an output to write to.
    g.Nastavi = (uTijeku && runActive_ && pauza_) || (!uTijeku && mozeNastaviti_ && !izlaz_.isEmpty());
    // A requested pause is not enough here: the state can be saved only once the engine reports
    // that it is waiting, so this button may come on later than Nastavi.
    g.SpremiStanjeRuna = (uTijeku && runActive_ && UPauzi()) || (!uTijeku && mozeNastaviti_);
    g.NastaviIzStanja = !uTijeku && !datoteka_.isEmpty();
    // The best so far of a paused run too: it stands still while it waits.
    g.SpremiNajbolju = (!uTijeku && ishod_ && !ishod_->X.empty()) || (uTijeku && runActive_ && UPauzi());
    return g;
}

// With no active run all three buttons go off, and choosing an output in IzaberiIzlaz is what
// turns Start on. The bar and progress text of a run still in the engine are left alone, as the
// timer keeps them current.
void TUpravljacRuna::Prikazan()
{
    start_ = next_ = stop_ = runActive_;
    izvjestaj_.clear();
    izlaz_.clear();
    poruka_.clear();
    if (!RunInProgress()) {
        traka_ = 0;
        napredak_.clear();
    }
    Promjena();
}

// The switch has no default, so a compiler can warn about a new reason without words; the return
// after it serves values outside the cases.
QString TUpravljacRuna::OpisGreskeIzlaza(const morvik::GreskaIzlaza &g)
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

// Chooses the output for the next start or continuation. An active run refuses the change, while a
// stopped one is waited for, because the name is handed to the engine at the end. Cancelling the
// dialog leaves the earlier choice and the buttons as they were.
void TUpravljacRuna::IzaberiIzlaz()
{
    if (RunInProgress()) {
        if (runActive_) {
            Odbij(tr("Morvik radi: izlazna datoteka ne može se mijenjati dok traje izvođenje. "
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
        izbor = Upiti().Spremi(roditelj_, d);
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
        Upiti().Poruka(roditelj_, TPoruka::Warning, tr("Izlazna Datoteka"),
                       *izbor + QLatin1Char('\n') + razlog, TPoruka::Ok);
        // The refused name is proposed again, so that it can be corrected rather than typed anew.
        d.predlozenoIme = *izbor;
    }
    zadnjiIzbor_ = *izbor;

    // mozeNastaviti_ and ishod_ are left as they are: a stopped run can still go on, now into the
    // new output, and its best can still be saved. Next goes off until PokreniRun turns it on
    // again.
    runActive_ = false;
    next_ = false;
    start_ = true;
    stop_ = false;
    izlaz_ = *izbor;
    morvik::ImenujIzlaz(Bajtovi(izlaz_));
    izvjestaj_.clear();
    poruka_.clear();
    Promjena();
}

// An empty field and a malformed one both give no seed, and only ispravno tells them apart. " 42 "
// gives 42, "" gives nothing with ispravno true, and "4294967296", one above the upper bound,
// gives nothing with ispravno false.
std::optional<uint32_t> TUpravljacRuna::SjemeIzTeksta(const QString &tekst, bool *ispravno)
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

// Loads the parameter file into the engine, so no run may be inside. The file is read from disk:
// if the document is that very file, SpremljenZaRun has to agree first, or edits not yet saved
// would be missing from the run. When it does not agree, the start ends here without a further
// message.
bool TUpravljacRuna::Pripremi()
{
    if (dokument_ && dokument_->CurrentFile() == datoteka_ && !SpremljenZaRun(*dokument_, roditelj_))
        return false;
    const morvik::PripremaRuna p = morvik::PripremiRun(Bajtovi(datoteka_));
    if (p.Ucitano.Rezultat == morvik::Ucitavanje::Ucitano)
        return true;
    const QString tekst = p.Ucitano.Rezultat == morvik::Ucitavanje::Losa
                              ? tr("Greska u ulaznoj datoteci (%1)!!!")
                              : tr("Datoteka se ne može otvoriti (%1)!!!");
    Upiti().Poruka(roditelj_, TPoruka::Critical, tr("Greska"), tekst.arg(datoteka_), TPoruka::Ok);
    return false;
}

// Callers run Pripremi first, so a parameter file that cannot be loaded leaves an old report on
// disk untouched. An empty result from PripremiIzlaz means success.
bool TUpravljacRuna::PripremiNoviIzvjestaj()
{
    const auto g = morvik::PripremiIzlaz(Bajtovi(izlaz_), Bajtovi(datoteka_), pripremljeni_);
    if (!g)
        return true;
    OdbijIzlaz(*g);
    return false;
}

void TUpravljacRuna::OdbijIzlaz(const morvik::GreskaIzlaza &g)
{
    Upiti().Poruka(roditelj_, TPoruka::Critical, tr("Izlazna Datoteka"),
                   izlaz_ + QLatin1Char('\n') + OpisGreskeIzlaza(g), TPoruka::Ok);
}

void TUpravljacRuna::Start(const QString &tekstSjemena)
{
    if (RunInProgress()) {
        if (runActive_) {
            Odbij(tr("Morvik već radi: novo izvođenje može početi tek nakon Stop."));
            return;
        }
        // Stop was pressed and the run may still be in its last generation:
        // the next run must not meet it in the engine.
        StopAndWait();
    }
    // The seed is checked before any file is touched, so a mistyped one costs neither the old
    // report nor the loaded parameters.
    bool ispravno = true;
    const std::optional<uint32_t> sjeme = SjemeIzTeksta(tekstSjemena, &ispravno);
    if (!ispravno) {
        Odbij(tr("Sjeme je cijeli broj od 0 do 4294967295; prazno polje uzima sjeme sa "
                 "sata."));
        return;
    }
    if (!Pripremi() || !PripremiNoviIzvjestaj())
        return;
    // Remembers where this run's report goes: Nastavi compares it with the output chosen later to
    // tell whether the same report continues.
    izvjestajRuna_ = izlaz_;
    PokreniRun(false, sjeme);
}

TPodaciRuna TUpravljacRuna::PodaciUcitanih()
{
    const morvik::Parametri p = morvik::ParametriStroja();
    TPodaciRuna d;
    d.RbrFje = p.RbrFje;
    d.Krivulja = JeFunkcijaKrivulje(p.RbrFje);
    // Each point takes two numbers, so a BrToc of 3 copies 6. A negative or oversized count is
    // held within 0 and MaxTocaka before it bounds the copy.
    const int brToc = std::clamp<int>(p.BrToc, 0, MaxTocaka);
    d.Tocke.assign(p.Tocke.begin(), p.Tocke.begin() + 2 * brToc);
    d.Imena = ImenaIzRuna(morvik::ImenaVarijabliStroja());
    return d;
}

// The common path of a new run and of one that goes on. It expects the parameters loaded, the
// report prepared or named, and the engine empty, since it copies the engine's parameters and
// counters before the start.
void TUpravljacRuna::PokreniRun(bool nastavak, std::optional<uint32_t> sjeme)
{
    runActive_ = true;
    start_ = false;
    next_ = true;
    stop_ = true;
    poruka_.clear();
    mozeNastaviti_ = false;
    ishod_.reset();
    // A pause left from an earlier run must not carry over into this one.
    PostaviPauzu(false);

    // Read while no run is in the engine.
    const morvik::Napredak n = morvik::Izvodenje::Procitaj();
    maxGenRuna_ = n.MaxGen;
    // A continued run starts its bar at the engine's counter. For a new one that counter may still
    // hold an earlier run's generation, so the bar starts at 0.
    PostaviTraku(nastavak ? n.Generacija : 0);
    napredak_.clear();
    podaci_ = PodaciUcitanih();
    // Kept in canonical form so that SlijediDokument can later recognise the same parameters under
    // another file name.
    parametriRuna_ = morvik::KanonskiZapis(morvik::ParametriStroja());
    imaSnimku_ = false;
    if (prikaz_)
        prikaz_->GrafIznova(&podaci_);

    // The end is queued to the timer's thread with its own copy of the outcome, so the members are
    // changed only there. The number guards against a late end: if run 1 was stopped and run 2
    // started before the queued call came, rbrStarta_ is already 2 and the end of run 1 is dropped
    // instead of closing run 2.
    const int rbr = ++rbrStarta_;
    auto kraj = [this, rbr](const morvik::Ishod &ishod) {
        QMetaObject::invokeMethod(
            &sat_, [this, rbr, ishod] {
                if (rbr == rbrStarta_)
                    RunGotov(ishod);
            },
            Qt::QueuedConnection);
    };
    // The buttons show the run as going on until its end is shown, however
    // soon its thread ends.
    cekaKraj_ = nastavak ? run_.Nastavi(kraj) : run_.Pokreni(sjeme, kraj);
    // Asked after the start, when a seed left to the clock has been drawn as well.
    if (!nastavak)
        tekstSjemena_ = tr("Sjeme izvođenja: %1").arg(run_.Sjeme());
    // A run that goes on shows its history whole at once.
    if (nastavak)
        Otkucaj();
    // Age and interval start over with each run, a continued one too: the first samples come 20 ms
    // apart and Otkucaj spaces them out as the run grows older.
    pocetakRuna_.start();
    sat_.start(RazmakUzorka(0));
    Promjena();
}

// Turns the outcome into what is shown, for the latest start only. runActive_ tells the two ways
// of ending apart: still true, the run ended by itself; false, Stop or a closing came first.
void TUpravljacRuna::RunGotov(const morvik::Ishod &ishod)
{
    cekaKraj_ = false;
    sat_.stop();
    PostaviPauzu(false);
    ishod_ = ishod;
    // Over by itself, however it ended: Start is there for the next run,
    // Next still shows the last record, and there is nothing left to stop.
    // A stopped run keeps the buttons its Stop gave.
    if (runActive_) {
        runActive_ = false;
        start_ = true;
        stop_ = false;
    }
    // OpisKraja is empty for a finished or stopped run, so only a refusal or a failure posts an
    // error message.
    const QString opis = OpisKraja(ishod);
    if (!opis.isEmpty())
        Obavijesti(opis, true);
    napredak_ = TekstKraja(ishod);
    if (ishod.KrajRuna == morvik::Kraj::Odbijen) {
        // Nothing ran: the engine's counter and record are an earlier run's.
        traka_ = 0;
        imaSnimku_ = false;
        if (prikaz_)
            prikaz_->GrafIznova(nullptr);
    } else {
        // The last tick may be older than the end, so a final snapshot is taken, with the
        // outcome's own X, and it stays on show.
        PostaviTraku(ishod.Generacija);
        snimka_ = {morvik::Izvodenje::Procitaj(), morvik::ProcitajPovijest(), ishod.X};
        imaSnimku_ = true;
        if (prikaz_)
            prikaz_->GrafSnimka(snimka_);
    }
    // Only a stopped run can go on; after a finished, refused or failed one both Nastavi and
    // saving the state stay off.
    mozeNastaviti_ = ishod.KrajRuna == morvik::Kraj::Zaustavljen;
    // A stopped run has no closing line: its best is shown here instead.
    if (ishod.KrajRuna == morvik::Kraj::Zaustavljen)
        izvjestaj_ = OpisNajboljeg(ishod);
    Promjena();
}

// The bar counts generations. If maxGenRuna_ is 0, generation 0 is already the end and is turned
// into 1; without that the bar would stay empty.
void TUpravljacRuna::PostaviTraku(int gen)
{
    // With no generations to run, a finished run shows a full bar.
    if (maxGenRuna_ <= 0)
        gen = gen >= maxGenRuna_ ? 1 : 0;
    traka_ = std::clamp(gen, 0, TrakaMaksimum());
}

void TUpravljacRuna::Otkucaj()
{
    // PokreniRun also calls this directly for a continued run, when the timer may not be going
    // yet; it then sets the interval itself.
    if (sat_.isActive())
        sat_.setInterval(RazmakUzorka(pocetakRuna_.elapsed()));
    snimka_ = {morvik::Izvodenje::Procitaj(), morvik::ProcitajPovijest(), morvik::NajboljiSada()};
    imaSnimku_ = true;
    PostaviTraku(snimka_.Napredak.Generacija);
    napredak_ = TekstNapretka(snimka_.Napredak.Najbolja, snimka_.Napredak.Generacija);
    // Asks the engine and not pauza_, so the text speaks of a pause only once the run is really
    // waiting.
    if (UPauzi())
        napredak_ = tr("Pauza.  %1").arg(napredak_);
    if (prikaz_)
        prikaz_->GrafSnimka(snimka_);
    Promjena();
}

// Ten significant digits do for watching a run; the values of the best are written through Broj
// instead.
QString TUpravljacRuna::TekstNapretka(double najbolja, int gen)
{
    return tr("Najbolja dobrota: %1  Generacija: %2")
        .arg(QString::number(najbolja, 'g', 10), QString::number(gen));
}

QString TUpravljacRuna::OpisKraja(const morvik::Ishod &i)
{
    // Razlog changes meaning with the kind of end: for Odbijen it is a code of the parameter check
    // or of the continuation, for Zapis a system error number.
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

// The line left beside the bar. An end that has neither its own case nor a description from
// OpisKraja gets the general sentence.
QString TUpravljacRuna::TekstKraja(const morvik::Ishod &i)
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

// Used both on screen and in the saved file. With prevedeno false the source words are taken, so
// the file reads the same whatever language the interface is in.
QString TUpravljacRuna::OpisNajboljeg(const morvik::Ishod &i, bool prevedeno)
{
    const auto tekst = [prevedeno](const char *izvor) {
        return prevedeno ? tr(izvor) : QString::fromUtf8(izvor);
    };
    QStringList r;
    // QT_TR_NOOP marks the text for the translation tools, which could not find it through the
    // variable passed to tr.
    r << tekst(QT_TR_NOOP("Najbolja nađena jedinka (generacija %1, izvođenje do generacije %2 od %3)"))
             .arg(i.GeneracijaNajbolje)
             .arg(i.Generacija)
             .arg(i.MaxGen);
    r << tekst(QT_TR_NOOP("Dobrota = ")) + Broj(i.Najbolja);
    // A formula's values under their names.
    const QStringList imena = ImenaIzRuna(i.Imena);
    // Labels count from 1 while X counts from 0, so X[0] gets the label of variable 1.
    for (std::size_t k = 0; k < i.X.size(); ++k)
        r << OznakaVarijable(imena, int(k) + 1) + QStringLiteral(" = ") + Broj(i.X[k]);
    return r.join(QLatin1Char('\n'));
}

// The result may mix two encodings, so it has to be written as bytes; decoding the whole as one
// text could damage the paths.
QByteArray TUpravljacRuna::DatotekaNajboljeg(const QString &parametri, const QString &izvjestaj,
                                             const morvik::Ishod &ishod)
{
    // The words in Windows-1250, as the run's own files; a path as the
    // bytes that name its file, which that encoding may not be able to hold.
    QByteArray b = UCp1250(QStringLiteral("Parametri = ")) + QFile::encodeName(parametri) + '\n';
    b += UCp1250(QString::fromUtf8("Izvještaj = ")) + QFile::encodeName(izvjestaj) + '\n';
    b += UCp1250(QStringLiteral("Sjeme = %1\n").arg(ishod.Sjeme));
    b += UCp1250(OpisNajboljeg(ishod, false)) + '\n';
    return b;
}

// Shows the last record, which lies beside the chosen output. If it has no name yet or cannot be
// opened, the text on show stays as it was.
void TUpravljacRuna::Next()
{
    const QString ime = ZadnjiZapis();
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
    // split gives one part more than there are line ends: "a\nb\n" yields "a", "b" and an empty
    // part, and an empty file one empty part. The last part is dropped in both cases, while "a\nb"
    // keeps both of its lines.
    QList<QByteArray> linije = sve.split('\n');
    if (sve.isEmpty() || sve.endsWith('\n'))
        linije.removeLast();
    QStringList tekst;
    tekst.reserve(linije.size());
    for (const QByteArray &l : linije)
        tekst << IzCp1250(l);
    izvjestaj_ = tekst.join(QLatin1Char('\n'));
    Promjena();
}

// Only requests the end and returns at once, so the run may still be in the engine when Start
// becomes available. That is why Start and IzaberiIzlaz wait for it themselves.
void TUpravljacRuna::Stop()
{
    closeAllowed_ = true;
    runActive_ = false;
    start_ = true;
    next_ = false;
    run_.Zaustavi();
    // A run waiting in a pause ends there.
    PostaviPauzu(false);
    Promjena();
}

void TUpravljacRuna::Pauza()
{
    if (!RunInProgress() || !runActive_)
        return;
    PostaviPauzu(true);
    Promjena();
}

// A live run only loses its pause. A stopped one has its parameters loaded again from the file
// before it goes on; if the engine cannot continue with them, the end comes back as Odbijen and
// OpisKraja says why.
void TUpravljacRuna::Nastavi()
{
    if (RunInProgress()) {
        if (!runActive_ || !pauza_)
            return;
        PostaviPauzu(false);
        Promjena();
        return;
    }
    if (!mozeNastaviti_ || izlaz_.isEmpty() || !Pripremi())
        return;
    // The same report goes on; another output chosen since the stop takes
    // the rest of the run as a new report.
    if (!morvik::IstaDatoteka(Bajtovi(izlaz_), Bajtovi(izvjestajRuna_))) {
        if (!PripremiNoviIzvjestaj())
            return;
        izvjestajRuna_ = izlaz_;
    } else {
        // The report is only named again, not prepared, because preparing it as new would discard
        // what the run has written so far.
        morvik::ImenujIzlaz(Bajtovi(izlaz_));
    }
    PokreniRun(true, std::nullopt);
}

// greska matters only for MORVIK_STANJE_DATOTEKA, where it is a system error number; a code not
// listed is shown as its number.
QString TUpravljacRuna::OpisStanja(int32_t kod, int32_t greska, const QString &datoteka)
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

// Asks until the name is not one of the run's own files, since saving there would overwrite the
// parameters, the report or the last record. Paths that are still empty are left out of the
// comparison. Cancelling returns nothing.
std::optional<QString> TUpravljacRuna::ImeSporedneDatoteke(const QString &naslov, const QString &filter,
                                                            const QString &ekstenzija)
{
    TDatotecniDijalog d = DijalogSporedne(naslov, filter, ekstenzija);
    d.pitajZaPrepisivanje = true;
    for (;;) {
        const std::optional<QString> izbor = Upiti().Spremi(roditelj_, d);
        if (!izbor)
            return std::nullopt;
        const std::string ime = Bajtovi(*izbor);
        const bool svoja = (!datoteka_.isEmpty() && morvik::IstaDatoteka(ime, Bajtovi(datoteka_))) ||
                           (!izlaz_.isEmpty() && (morvik::IstaDatoteka(ime, Bajtovi(izlaz_)) ||
                                                  morvik::IstaDatoteka(ime, Bajtovi(ZadnjiZapis()))));
        if (!svoja)
            return izbor;
        Upiti().Poruka(roditelj_, TPoruka::Warning, naslov,
                       *izbor + QLatin1Char('\n') +
                           tr("To je datoteka izvođenja (parametri, izvještaj ili zadnji "
                              "zapis). Odaberite drugo ime."),
                       TPoruka::Ok);
        d.predlozenoIme = *izbor;
    }
}

// Needs a run at rest: one in the engine must really be waiting, and without one there must be a
// stopped run that can go on. Success goes to the window's message line, a failure to a message
// box.
void TUpravljacRuna::SpremiStanjeRuna()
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
        Promjena();
        return;
    }
    Upiti().Poruka(roditelj_, TPoruka::Critical, tr("Spremi stanje"), opis, TPoruka::Ok);
}

// Takes up a run from a saved state. The order matters: the parameters are loaded first, because
// the state is checked against them, then the state is read, then the report is settled, and only
// then does the run start.
void TUpravljacRuna::NastaviIzStanja()
{
    if (RunInProgress() || datoteka_.isEmpty())
        return;
    TDatotecniDijalog d = DijalogSporedne(tr("Nastavi iz stanja"), tr(FilterStanja), QStringLiteral("mkt"));
    d.moraPostojati = true;
    const std::optional<QString> ime = Upiti().Otvori(roditelj_, d);
    if (!ime || !Pripremi())
        return;
    const std::string stanje = Bajtovi(*ime);
    // Against the parameters just loaded: a refusal changes nothing.
    const morvik::RezultatStanja r = morvik::UcitajStanje(stanje, true);
    if (!r.Dobro()) {
        Upiti().Poruka(roditelj_, TPoruka::Critical, tr("Nastavi iz stanja"),
                       OpisStanja(r.Kod, r.Greska, *ime), TPoruka::Ok);
        return;
    }
    // Read again, taking its report's name: the parameters are the same.
    const morvik::RezultatStanja procitano = morvik::UcitajStanje(stanje, false);
    if (!procitano.Dobro())
        return;
    const QString izvjestaj = IzBajtova(procitano.Izlaz);
    morvik::ImenujParametre(Bajtovi(datoteka_));
    // With no output chosen, the run goes on in the report named by the state.
    if (izlaz_.isEmpty())
        izlaz_ = izvjestaj;
    // The report it belonged to goes on from where the state was saved;
    // another output takes the rest of the run as a new report.
    if (morvik::IstaDatoteka(Bajtovi(izlaz_), Bajtovi(izvjestaj))) {
        const auto g = morvik::NastaviIzlaz(Bajtovi(izlaz_), Bajtovi(datoteka_), pripremljeni_);
        if (g) {
            OdbijIzlaz(*g);
            Promjena();
            return;
        }
    } else if (!PripremiNoviIzvjestaj()) {
        Promjena();
        return;
    }
    izvjestajRuna_ = izlaz_;
    // The next output dialog proposes this report, as if it had been picked there.
    zadnjiIzbor_ = izlaz_;
    izvjestaj_.clear();
    PokreniRun(true, std::nullopt);
}

// The button's own condition is asked again here. It also guarantees that ishod_ holds a value
// whenever no run is in the engine, which the else branch below relies on.
void TUpravljacRuna::SpremiNajbolju()
{
    if (!Gumbi().SpremiNajbolju)
        return;
    // A paused run's best as it stands, with the run's seed and counts.
    morvik::Ishod najbolji;
    // Gathered before the dialog opens, so the file holds the best of the moment when saving was
    // asked for.
    if (RunInProgress()) {
        const morvik::Napredak n = morvik::Izvodenje::Procitaj();
        najbolji.KrajRuna = morvik::Kraj::Zaustavljen;
        najbolji.Generacija = n.Generacija;
        najbolji.MaxGen = n.MaxGen;
        najbolji.Najbolja = n.Najbolja;
        najbolji.X = morvik::NajboljiSada();
        najbolji.Imena = morvik::ImenaVarijabliStroja();
        najbolji.GeneracijaNajbolje = morvik::GeneracijaNajbolje(morvik::ProcitajPovijest());
        najbolji.Sjeme = run_.Sjeme();
    } else {
        najbolji = *ishod_;
    }
    const auto ime = ImeSporedneDatoteke(tr("Spremi najbolju jedinku"),
                                         tr("Tekst (*.txt);;Sve Datoteke (*)"),
                                         QStringLiteral("txt"));
    if (!ime)
        return;
    const std::string razlog = morvik::ZapisiAtomski(
        Bajtovi(*ime), DatotekaNajboljeg(datoteka_, izvjestajRuna_, najbolji).toStdString());
    if (razlog.empty()) {
        Obavijesti(tr("Najbolja jedinka spremljena je u %1.").arg(*ime), false);
        Promjena();
        return;
    }
    Upiti().Poruka(roditelj_, TPoruka::Critical, tr("Spremi najbolju jedinku"),
                   tr("Datoteka se ne može zapisati (%1): %2")
                       .arg(*ime, QString::fromLocal8Bit(razlog.c_str())),
                   TPoruka::Ok);
}

// Ends the run, deletes its last record and leaves the report on disk.
void TUpravljacRuna::Close()
{
    closeAllowed_ = true;
    runActive_ = false;
    // Wait before the record is deleted and before anything can reuse the
    // engine: the run ends after its generation in progress.
    run_.Zaustavi();
    StopAndWait();
    // The record's name is derived from izlaz_, so it must be removed before Iznova clears that
    // path.
    QFile::remove(ZadnjiZapis());
    // Dismissed: the window follows the document when it is shown again.
    if (dokument_ && dokument_->Otvoren() && dokument_->CurrentFile() != datoteka_)
        Iznova(dokument_->CurrentFile());
    Promjena();
}

// Stops the run as Close does but keeps the last record and the chosen output. The view is brought
// up to date when the queued RunGotov arrives.
void TUpravljacRuna::Zatvoren()
{
    if (RunInProgress()) {
        runActive_ = false;
        StopAndWait();
    }
}
