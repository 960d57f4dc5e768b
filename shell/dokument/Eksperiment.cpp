#include "shell/dokument/Eksperiment.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "exp/DatotekeEksperimenta.h"
#include "exp/Kljucevi.h"
#include "exp/Priprema.h"
#include "exp/Provjera.h"
#include "run/Kraj.h"
#include "run/Statusi.h"

namespace mx = morvik::exp;

namespace {

// Enough for any grid a person compares by eye; the runner takes more.
constexpr int NajviseVrijednosti = 100;
// The results are read again this often while the runs go on.

QString Q(const std::string &s) { return QString::fromStdString(s); }
std::string S(const QString &s) { return s.toStdString(); }

struct TVrijednosti {
    std::vector<std::string> V;  // canonical
    QString Razlog;
};

TVrijednosti VrijednostiRaspona(const mx::Kljuc &k, const TVarijacija &v)
{
    if (k.Reprezentacija)
        return {{}, TEksperiment::tr("Prikaz se zadaje popisom: BINARNA, FP.")};
    if (v.Korak <= 0)
        return {{}, TEksperiment::tr("Korak mora biti veći od 0.")};
    if (v.Od > v.Do)
        return {{}, TEksperiment::tr("Početna vrijednost je veća od završne.")};
    if ((static_cast<qint64>(v.Do) - v.Od) / v.Korak + 1 > NajviseVrijednosti)
        return {{}, TEksperiment::tr("Najviše %1 vrijednosti.").arg(NajviseVrijednosti)};
    TVrijednosti r;
    for (qint64 x = v.Od; x <= v.Do; x += v.Korak)
        r.V.push_back(std::to_string(x));
    return r;
}

TVrijednosti VrijednostiPopisa(const mx::Kljuc &k, const TVarijacija &v)
{
    static const QRegularExpression razmak(QStringLiteral("[,;\\s]+"));
    const QStringList dijelovi = v.Popis.split(razmak, Qt::SkipEmptyParts);
    if (dijelovi.isEmpty())
        return {{}, TEksperiment::tr("Upišite barem jednu vrijednost.")};
    if (dijelovi.size() > NajviseVrijednosti)
        return {{}, TEksperiment::tr("Najviše %1 vrijednosti.").arg(NajviseVrijednosti)};
    TVrijednosti r;
    for (const QString &d : dijelovi) {
        const std::string kanon = mx::KanonskaVrijednost(k, S(d));
        if (kanon.empty())
            return {{}, k.Reprezentacija ? TEksperiment::tr("„%1“ nije BINARNA ni FP.").arg(d)
                                         : TEksperiment::tr("„%1“ nije cijeli broj.").arg(d)};
        if (std::find(r.V.begin(), r.V.end(), kanon) != r.V.end())
            return {{}, TEksperiment::tr("%1 je navedena dvaput.").arg(Q(kanon))};
        r.V.push_back(kanon);
    }
    return r;
}

QString OpisKonfiguracije(const mx::Konfiguracija &k)
{
    QStringList dijelovi;
    for (const mx::Postavka &p : k.Postavke)
        dijelovi << Q(p.Kljuc) + QLatin1Char('=') + Q(p.Vrijednost);
    return dijelovi.join(TEksperiment::tr(" uz "));
}

// Every configuration against the engine's limits; each reason goes beside
// the first varied key that takes part in the limit it breaks.
void ProvjeriGranice(const mx::Nacrt &n, const std::array<int, NajviseVarijacija> &polje, const TParametri &osnova,
                     TProvjeraNacrta &r)
{
    const morvik::Parametri v = UParametre(osnova);
    for (const mx::Konfiguracija &k : mx::Konfiguracije(n)) {
        const int32_t kod = mx::PrekrsajKonfiguracije(v, k);
        if (kod == MORVIK_PARAMETRI_U_REDU)
            continue;
        QString *mjesto = &r.Opci;
        for (std::string_view kljuc : mx::KljuceviGranice(kod)) {
            const auto i = std::find_if(n.Variranja.begin(), n.Variranja.end(),
                                        [&](const mx::Variranje &x) { return x.Kljuc == kljuc; });
            if (i != n.Variranja.end()) {
                mjesto = &r.Razlog[polje[static_cast<std::size_t>(i - n.Variranja.begin())]];
                break;
            }
        }
        if (!mjesto->isEmpty())
            continue;
        *mjesto = k.Postavke.empty() ? TEksperiment::tr("Osnovna datoteka: %1").arg(PorukaProvjere(kod))
                                     : OpisKonfiguracije(k) + QStringLiteral(": ") + PorukaProvjere(kod);
    }
}

}  // namespace

std::vector<double> CitajCiljeve(const QString &tekst)
{
    static const QRegularExpression razmak(QStringLiteral("[;\\s]+"));
    std::vector<double> c;
    for (QString d : tekst.split(razmak, Qt::SkipEmptyParts)) {
        bool broj = false;
        const double v = QLocale::c().toDouble(d.replace(QLatin1Char(','), QLatin1Char('.')), &broj);
        c.push_back(broj ? v : std::nan(""));
    }
    return c;
}

QString TekstCiljeva(const std::vector<double> &ciljevi)
{
    QStringList t;
    for (const double c : ciljevi)
        t << QString::number(c, 'g', 17);
    return t.join(QStringLiteral("; "));
}

QStringList KljuceviVarijacije()
{
    QStringList r;
    for (const mx::Kljuc &k : mx::SviKljucevi())
        r << Q(std::string(k.Ime));
    return r;
}

TProvjeraNacrta ProvjeriNacrtEksperimenta(const TNacrtEksperimenta &d, const TParametri &osnova)
{
    TProvjeraNacrta r;
    mx::Nacrt n;
    n.PrvoSjeme = d.PrvoSjeme;
    n.BrojSjemena = d.Runova;
    std::array<int, NajviseVarijacija> polje{};  // the field of each of n's variations
    for (int i = 0; i < NajviseVarijacija; ++i) {
        const TVarijacija &v = d.Varijacije[static_cast<std::size_t>(i)];
        if (v.Kljuc.isEmpty())
            continue;
        const mx::Kljuc *k = mx::NadjiKljuc(S(v.Kljuc));
        QString &razlog = r.Razlog[static_cast<std::size_t>(i)];
        if (!k) {
            razlog = TEksperiment::tr("%1 se ne može mijenjati.").arg(v.Kljuc);
            continue;
        }
        if (std::any_of(n.Variranja.begin(), n.Variranja.end(),
                        [&](const mx::Variranje &x) { return x.Kljuc == k->Ime; })) {
            razlog = TEksperiment::tr("%1 je već odabran.").arg(Q(std::string(k->Ime)));
            continue;
        }
        TVrijednosti vr = v.Raspon ? VrijednostiRaspona(*k, v) : VrijednostiPopisa(*k, v);
        if (!vr.Razlog.isEmpty()) {
            razlog = vr.Razlog;
            continue;
        }
        polje[n.Variranja.size()] = i;
        n.Variranja.push_back({std::string(k->Ime), std::move(vr.V)});
    }
    if (d.Runova < 1)
        r.Opci = TEksperiment::tr("Barem jedno sjeme.");
    else if (static_cast<quint64>(d.PrvoSjeme) + d.Runova - 1 > std::numeric_limits<quint32>::max())
        r.Opci = TEksperiment::tr("Sjemena prelaze %1.").arg(std::numeric_limits<quint32>::max());
    if (d.Poslova < 1)
        r.Opci = TEksperiment::tr("Barem jedan run istodobno.");
    if (std::any_of(d.Ciljevi.begin(), d.Ciljevi.end(), [](double c) { return !std::isfinite(c); }))
        r.Opci = TEksperiment::tr("Cilj mora biti broj.");
    if (std::any_of(r.Razlog.begin(), r.Razlog.end(), [](const QString &s) { return !s.isEmpty(); }) ||
        !r.Opci.isEmpty())
        return r;
    ProvjeriGranice(n, polje, osnova, r);
    if (std::all_of(r.Razlog.begin(), r.Razlog.end(), [](const QString &s) { return s.isEmpty(); }) &&
        r.Opci.isEmpty())
        r.N = std::move(n);
    return r;
}

TNacrtEksperimenta NacrtIzEksperimenta(const mx::Eksperiment &e, int poslova)
{
    TNacrtEksperimenta d;
    for (std::size_t i = 0; i < e.N.Variranja.size() && i < d.Varijacije.size(); ++i) {
        TVarijacija &v = d.Varijacije[i];
        v.Kljuc = Q(e.N.Variranja[i].Kljuc);
        QStringList vrijednosti;
        for (const std::string &x : e.N.Variranja[i].Vrijednosti)
            vrijednosti << Q(x);
        v.Popis = vrijednosti.join(QStringLiteral(", "));
    }
    d.Runova = e.N.BrojSjemena;
    d.PrvoSjeme = e.N.PrvoSjeme;
    d.Ciljevi = e.Ciljevi;
    d.Poslova = poslova;
    return d;
}

QStringList NasloviTablice(const TRezultatiEksperimenta &r)
{
    QStringList n{TEksperiment::tr("Konfiguracija")};
    if (r.E)
        for (const mx::Variranje &v : r.E->N.Variranja)
            n << Q(v.Kljuc);
    n << TEksperiment::tr("Runova") << TEksperiment::tr("Medijan") << TEksperiment::tr("Srednja")
      << TEksperiment::tr("Std. dev.") << TEksperiment::tr("Min") << TEksperiment::tr("Max");
    if (r.E && !r.E->Ciljevi.empty())
        n << TEksperiment::tr("Dosegnulo cilj (%)") << TEksperiment::tr("Medijan gen. do cilja");
    return n;
}

std::vector<std::vector<QVariant>> RedoviTablice(const TRezultatiEksperimenta &r)
{
    const auto broj = [](double x) { return std::isnan(x) ? QVariant() : QVariant(x); };
    std::vector<std::vector<QVariant>> redovi;
    for (const mx::StatistikaKonfiguracije &s : r.Statistika) {
        std::vector<QVariant> red{Q(s.Ime)};
        for (const mx::Postavka &p : s.Postavke) {
            // Whole numbers sort as numbers; the representation as text.
            bool jeBroj = false;
            const int v = Q(p.Vrijednost).toInt(&jeBroj);
            red.push_back(jeBroj ? QVariant(v) : QVariant(Q(p.Vrijednost)));
        }
        red.insert(red.end(), {QVariant(s.Runova), broj(s.Medijan), broj(s.Srednja), broj(s.StdDev), broj(s.Min),
                               broj(s.Max)});
        if (r.E && !r.E->Ciljevi.empty())
            red.insert(red.end(), {broj(s.Runova > 0 ? 100.0 * s.Udio : std::nan("")), broj(s.MedijanGeneracije)});
        redovi.push_back(std::move(red));
    }
    return redovi;
}

mx::PodaciGrafa GrafEksperimenta(const TRezultatiEksperimenta &r)
{
    if (!r.E)
        return {};
    mx::PodaciGrafa g = mx::PripremiGraf(r.Konfiguracije, r.Runovi, r.Analiza);
    g.N.Kutije = TEksperiment::tr("Najbolja vrijednost svakog runa, po konfiguraciji").toStdString();
    g.N.Konvergencija =
        TEksperiment::tr("Medijan najbolje vrijednosti po generaciji (pojas: kvartili)").toStdString();
    g.N.Vrijednost = TEksperiment::tr("najbolja vrijednost").toStdString();
    g.N.Generacija = TEksperiment::tr("generacija").toStdString();
    g.N.Cilj = TEksperiment::tr("cilj").toStdString();
    return g;
}

QString TekstTrajanja(double sekunde)
{
    const qint64 s = std::llround(std::max(0.0, sekunde));
    if (s < 60)
        return TEksperiment::tr("%1 s").arg(s);
    if (s < 3600)
        return TEksperiment::tr("%1 min %2 s").arg(s / 60).arg(s % 60);
    return TEksperiment::tr("%1 h %2 min").arg(s / 3600).arg(s % 3600 / 60);
}

QString KrajZaPrikaz(const std::string &kraj)
{
    switch (morvik::KrajIzImena(kraj)) {
    case morvik::Kraj::UTijeku: return TEksperiment::tr("u tijeku");
    case morvik::Kraj::Zavrsen: return TEksperiment::tr("završen");
    case morvik::Kraj::Zaustavljen: return TEksperiment::tr("zaustavljen");
    case morvik::Kraj::Odbijen: return TEksperiment::tr("odbijen");
    case morvik::Kraj::Zapis: return TEksperiment::tr("izvještaj nepotpun");
    case morvik::Kraj::Greska: return TEksperiment::tr("greška");
    default: return Q(kraj);
    }
}

// --- TEksperiment ---

TEksperiment::TEksperiment(QObject *parent) : QObject(parent) {}

TEksperiment::~TEksperiment()
{
    if (!proces_)
        return;
    Zaustavi();
    if (!CekajKraj(60000) && proces_)
        proces_->kill();
}

QString TEksperiment::Program()
{
    const QString uz = QCoreApplication::applicationDirPath() + QStringLiteral("/morvik-exp");
    if (QFileInfo(uz).isExecutable())
        return uz;
#ifdef MORVIK_EXP_U_GRADNJI
    if (QFileInfo(QStringLiteral(MORVIK_EXP_U_GRADNJI)).isExecutable())
        return QStringLiteral(MORVIK_EXP_U_GRADNJI);
#endif
    return QStandardPaths::findExecutable(QStringLiteral("morvik-exp"));
}

bool TEksperiment::UTijeku() const { return proces_ != nullptr; }

QString TEksperiment::Pokreni(const QString &osnova, const TParametri &parametri, const TNacrtEksperimenta &d,
                              const QString &baza)
{
    if (UTijeku())
        return tr("Eksperiment je već u tijeku.");
    const TProvjeraNacrta p = ProvjeriNacrtEksperimenta(d, parametri);
    if (!p.URedu()) {
        QStringList razlozi;
        for (std::size_t i = 0; i < p.Razlog.size(); ++i)
            if (!p.Razlog[i].isEmpty())
                razlozi << d.Varijacije[i].Kljuc + QStringLiteral(": ") + p.Razlog[i];
        if (!p.Opci.isEmpty())
            razlozi << p.Opci;
        return razlozi.join(QLatin1Char('\n'));
    }
    const QString program = Program();
    if (program.isEmpty())
        return tr("Program morvik-exp nije pronađen ni uz Morvik ni na PATH-u.");

    QStringList argumenti{osnova,
                          QStringLiteral("--runs"),
                          QString::number(d.Runova),
                          QStringLiteral("--seed"),
                          QString::number(d.PrvoSjeme)};
    for (const mx::Variranje &v : p.N->Variranja)
        argumenti << QStringLiteral("--vary") << Q(mx::TekstVariranja({v}));
    for (const double c : d.Ciljevi)
        argumenti << QStringLiteral("--target") << QString::number(c, 'g', 17);
    const QString put = baza.isEmpty() ? Q(mx::ZadanaBaza(S(osnova)).string()) : baza;
    argumenti << QStringLiteral("-j") << QString::number(d.Poslova) << QStringLiteral("--db") << put
              << QStringLiteral("--quiet") << QStringLiteral("--progress-lines");

    rez_ = {};
    rez_.Baza = put;
    poruka_.clear();
    zaustavlja_ = false;
    // What a database continued holds already; the time left counts the
    // runs of this start only.
    Osvjezi();
    gotovoNaPocetku_ = rez_.Gotovo;
    proces_ = new QProcess(this);
    proces_->setProgram(program);
    proces_->setArguments(argumenti);
    // A line on standard output whenever runs start or are recorded (the
    // final table follows them there); the window reads the database then.
    connect(proces_, &QProcess::readyReadStandardOutput, this, &TEksperiment::ProcitajRedove);
    connect(proces_, &QProcess::finished, this,
            [this](int status, QProcess::ExitStatus kako) { Kraj(kako == QProcess::NormalExit ? status : -1); });
    connect(proces_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            Kraj(-1);
    });
    proteklo_.start();
    proces_->start();
    emit Promijenjen();
    return poruka_;
}

void TEksperiment::Zaustavi()
{
    if (!proces_ || zaustavlja_)
        return;
    zaustavlja_ = true;
    // The runner takes SIGTERM as Ctrl+C: the runs end at their generation.
    proces_->terminate();
    emit Promijenjen();
}

bool TEksperiment::CekajKraj(int ms)
{
    if (!proces_)
        return true;
    QProcess *p = proces_;
    return p->waitForFinished(ms) || !proces_;
}

void TEksperiment::Kraj(int status)
{
    if (!proces_)
        return;
    const QString greske = QString::fromLocal8Bit(proces_->readAllStandardError()).trimmed();
    const QString opis = proces_->error() == QProcess::FailedToStart ? proces_->errorString() : greske;
    proces_->deleteLater();
    proces_ = nullptr;
    zaustavlja_ = false;
    Osvjezi();
    switch (status) {
    case morvik::StatusEksperimenta::Gotovo:
        poruka_ = tr("Gotovo: svih %1 runova.").arg(rez_.Ukupno);
        break;
    case morvik::StatusEksperimenta::Sigint:
    case morvik::StatusEksperimenta::Sigterm:
        poruka_ = tr("Zaustavljeno: gotovo %1 od %2 runova; Nastavi izvodi ostale.")
                      .arg(rez_.Gotovo)
                      .arg(rez_.Ukupno);
        break;
    case morvik::StatusEksperimenta::NeuspjeliRunovi:
        poruka_ = tr("Neki runovi nisu uspjeli (Pokreni ih ponavlja):\n%1").arg(opis);
        break;
    case morvik::StatusEksperimenta::TudaBaza:
        poruka_ = tr("Baza pripada drugom eksperimentu; za ovaj nacrt upišite drugu u polje Baza.\n%1").arg(opis);
        break;
    default:
        poruka_ = tr("morvik-exp je završio sa statusom %1:\n%2").arg(status).arg(opis);
        break;
    }
    emit Zavrsen(status);
    emit Promijenjen();
}

QString TEksperiment::Otvori(const QString &baza)
{
    if (UTijeku())
        return tr("Eksperiment je u tijeku: zaustavite ga prije otvaranja drugog.");
    const mx::Pripremljeno p = mx::OtvoriEksperiment(S(baza), true);
    if (!p.O)
        return tr("Eksperiment se ne može otvoriti:\n%1")
            .arg(Q(p.N.Poruke.empty() ? std::string() : p.N.Poruke.front()));
    rez_ = {};
    rez_.Baza = baza;
    poruka_.clear();
    Osvjezi();
    return {};
}

void TEksperiment::ProcitajRedove()
{
    if (!proces_ || !proces_->readAllStandardOutput().contains("runs done: ") || osvjezavanjeNaRedu_)
        return;
    osvjezavanjeNaRedu_ = true;
    QTimer::singleShot(0, this, [this] {
        osvjezavanjeNaRedu_ = false;
        if (proces_)
            Osvjezi();
    });
}

int TEksperiment::RunovaUTijeku() const
{
    // A run that began since the runner started has its report in the
    // experiment's folder and is not in the database yet.
    QSet<QString> gotovi;
    for (const mx::ZapisRuna &r : rez_.Runovi)
        gotovi.insert(QFileInfo(Q(r.Izvjestaj)).fileName());
    const QDateTime pocetak = QDateTime::currentDateTime().addMSecs(-proteklo_.elapsed() - 1000);
    const QDir mapa(Q(mx::MapaEksperimenta(S(rez_.Baza)).string()));
    int n = 0;
    for (const QFileInfo &f : mapa.entryInfoList({QStringLiteral("*.out")}, QDir::Files))
        if (!gotovi.contains(f.fileName()) && f.lastModified() >= pocetak)
            ++n;
    return n;
}

void TEksperiment::PostaviAlfu(double alfa)
{
    if (alfa == alfa_)
        return;
    alfa_ = alfa;
    Analiziraj();
    emit Promijenjen();
}

void TEksperiment::Analiziraj()
{
    if (rez_.E)
        rez_.Analiza = mx::Analiziraj(rez_.Konfiguracije, rez_.Runovi, rez_.E->Ciljevi, alfa_);
}

void TEksperiment::Osvjezi()
{
    if (rez_.Baza.isEmpty() || !QFileInfo::exists(rez_.Baza))
        return;
    mx::Pripremljeno p = mx::OtvoriEksperiment(S(rez_.Baza), true);
    if (!p.O)
        return;
    std::string greska;
    std::vector<mx::ZapisRuna> runovi = p.O->B.Runovi(false, &greska);
    if (!greska.empty())
        return;
    // A recorded run does not change: only the histories of runs new since
    // the last look are read.
    std::map<mx::Run, std::vector<mx::RedPovijesti>> procitane;
    for (mx::ZapisRuna &r : rez_.Runovi)
        procitane[{r.Konfiguracija, r.Sjeme}] = std::move(r.Povijest);
    for (mx::ZapisRuna &r : runovi) {
        const auto i = procitane.find({r.Konfiguracija, r.Sjeme});
        if (i != procitane.end())
            r.Povijest = std::move(i->second);
        else
            p.O->B.CitajPovijest(r);
    }
    rez_.E = p.O->E;
    rez_.Konfiguracije = p.O->Konfiguracije;
    rez_.Runovi = std::move(runovi);
    rez_.Statistika = mx::Statistika(rez_.Konfiguracije, rez_.Runovi, mx::PrviCilj(rez_.E->Ciljevi));
    Analiziraj();
    rez_.Ukupno = static_cast<int>(mx::Runovi(rez_.E->N).size());
    rez_.Gotovo = static_cast<int>(rez_.Runovi.size());
    rez_.UTijeku = 0;
    rez_.PreostaloSekundi.reset();
    if (proces_) {
        rez_.UTijeku = std::min(RunovaUTijeku(), rez_.Ukupno - rez_.Gotovo);
        if (const int sada = rez_.Gotovo - gotovoNaPocetku_; sada > 0)
            rez_.PreostaloSekundi = proteklo_.elapsed() / 1000.0 / sada * (rez_.Ukupno - rez_.Gotovo);
    }
    emit Promijenjen();
}
