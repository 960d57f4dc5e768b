// The experiment window's logic, apart from its widgets: the design as the
// window holds it and its check against the engine's limits, the experiment
// run as a background process of morvik-exp (never in this process's
// engine, which a single run may be using), and its results read back from
// the experiment's database as they arrive.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

#include "exp/Analiza.h"
#include "exp/Baza.h"
#include "exp/Grafovi.h"
#include "shell/dokument/MorvikDllHeader.h"
#include "exp/Nacrt.h"
#include "exp/Statistika.h"

class QProcess;

// One parameter varied: its key (empty: none) and its values, typed as a
// list or given from-to-step.
struct TVarijacija {
    QString Kljuc;
    bool Raspon = false;
    QString Popis;  // "50, 100, 200"
    qint32 Od = 0;
    qint32 Do = 0;
    qint32 Korak = 1;
};

inline constexpr int NajviseVarijacija = 2;

// One parameter tuned: its key (empty: none) and its whole numbers from-to-
// step; the representation takes both its choices.
struct TRasponPodesavanja {
    QString Kljuc;
    qint32 Od = 0;
    qint32 Do = 0;
    qint32 Korak = 1;
};

inline constexpr int NajviseRaspona = 4;

// A grid of runs, or a tuning by racing.
struct TNacrtEksperimenta {
    std::array<TVarijacija, NajviseVarijacija> Varijacije;
    quint32 Runova = 10;  // seeds per configuration
    quint32 PrvoSjeme = 1;
    std::vector<double> Ciljevi;  // a text that is no number is NaN here
    int Poslova = 1;  // runs at once
    bool Podesavanje = false;
    std::array<TRasponPodesavanja, NajviseRaspona> Rasponi;
    qint64 Budzet = 1000;  // runs of a tuning
    quint64 SjemeUtrke = 1;
    double Alfa = 0.05;    // of a tuning's tests
};

// The targets as typed, separated by blanks or semicolons, a comma taken
// for a decimal point; one that is no number is NaN. And the text of
// targets, as they are typed.
std::vector<double> CitajCiljeve(const QString &tekst);
QString TekstCiljeva(const std::vector<double> &ciljevi);

// The keys the window offers, in the order of the runner's list.
QStringList KljuceviVarijacije();

// The verdict on a design: a reason beside each varied parameter's values,
// and one tied to no value; the runner's design when there is no reason.
struct TProvjeraNacrta {
    std::array<QString, NajviseVarijacija> Razlog;
    std::array<QString, NajviseRaspona> RazlogRaspona;
    QString Opci;
    std::optional<morvik::exp::Nacrt> N;
    std::optional<morvik::exp::PostavkeUtrke> Utrka;

    bool URedu() const { return N.has_value() || Utrka.has_value(); }
};

// Where the base's values come from, to name what breaks a limit: the saved
// file, or the document's changes that no file holds yet.
enum class TIzvorOsnove { Datoteka, NesnimljeniDokument };

// The form of each value, then every configuration against the engine's
// limits with the document's values as the base (the engine's check on
// given values: nothing is loaded into this process's engine). A tuning:
// each range's form, the settings as a whole, and the first race drawn
// against the engine's limits as morvik-exp will draw it.
TProvjeraNacrta ProvjeriNacrtEksperimenta(const TNacrtEksperimenta &d, const TParametri &osnova,
                                          TIzvorOsnove izvor = TIzvorOsnove::Datoteka);

// The design of an experiment's database in the window's terms, to continue it.
TNacrtEksperimenta NacrtIzEksperimenta(const morvik::exp::Eksperiment &e, int poslova);

// What the window shows of an experiment: its database as read last, and
// the progress of the runs.
struct TRezultatiEksperimenta {
    QString Baza;
    std::optional<morvik::exp::Eksperiment> E;
    std::vector<morvik::exp::ZapisKonfiguracije> Konfiguracije;
    std::vector<morvik::exp::ZapisRuna> Runovi;  // with their histories
    std::vector<morvik::exp::StatistikaKonfiguracije> Statistika;  // of every configuration
    std::optional<morvik::exp::StanjeUtrke> Utrka;                 // a tuning's state
    // The configurations compared and drawn: every one of a grid, a
    // tuning's candidates still in it, best first.
    std::vector<morvik::exp::ZapisKonfiguracije> Usporedjene;
    morvik::exp::Analiza Analiza;  // of those, at the window's alpha
    int Ukupno = 0;   // runs of the design
    int Gotovo = 0;   // in the database
    int UTijeku = 0;  // started and not ended
    std::optional<double> PreostaloSekundi;
};

// The results table: the column titles, and per configuration its cells
// (numbers as numbers, so that the table sorts them; an invalid QVariant
// where there is no number).
QStringList NasloviTablice(const TRezultatiEksperimenta &r);
std::vector<std::vector<QVariant>> RedoviTablice(const TRezultatiEksperimenta &r);

// The comparison: the tests over all configurations compared and the best
// group, as lines; the ranking with whom each beats; every pair.
QStringList SazetakUsporedbe(const TRezultatiEksperimenta &r);
QStringList NasloviPoretka(const TRezultatiEksperimenta &r);
std::vector<std::vector<QVariant>> RedoviPoretka(const TRezultatiEksperimenta &r);
QStringList NasloviParova();
std::vector<std::vector<QVariant>> RedoviParova(const TRezultatiEksperimenta &r);

// The time to the targets: a row per target and configuration.
QStringList NasloviDoCilja(const TRezultatiEksperimenta &r);
std::vector<std::vector<QVariant>> RedoviDoCilja(const TRezultatiEksperimenta &r);

// A tuning's progress in a few lines, every round's test, every elimination
// with its reason, and the candidates still in it, best first.
QStringList SazetakUtrke(const TRezultatiEksperimenta &r);
QStringList NasloviKrugova();
std::vector<std::vector<QVariant>> RedoviKrugova(const TRezultatiEksperimenta &r);
QString RazlogIspadanja(const morvik::exp::Eliminacija &e);
QStringList NasloviPrezivjelih(const TRezultatiEksperimenta &r);
std::vector<std::vector<QVariant>> RedoviPrezivjelih(const TRezultatiEksperimenta &r);

// Each statistic in a sentence, for the comparison's page.
QString ObjasnjenjaStatistike();

// The plots' data with their words in the workbench's language.
morvik::exp::PodaciGrafa GrafEksperimenta(const TRezultatiEksperimenta &r);

// "2 min 5 s" for the progress line.
QString TekstTrajanja(double sekunde);

// A run's ending, named as its database names it ("zavrsen", ...), in
// words; a name that is no ending as it stands.
QString KrajZaPrikaz(const std::string &kraj);

class TEksperiment : public QObject {
    Q_OBJECT
public:
    explicit TEksperiment(QObject *parent = nullptr);
    // An experiment still running is stopped and waited for.
    ~TEksperiment() override;

    // The runner program: beside this program, in the build tree, or on the PATH.
    static QString Program();

    // Starts the design's runs of the saved base file, or continues them
    // when the database holds some already. The database: baza, or beside
    // the base file when empty. The reason it cannot start, empty when it
    // started.
    QString Pokreni(const QString &osnova, const TParametri &parametri, const TNacrtEksperimenta &d,
                    const QString &baza);
    // Runs in progress end at their generation; finished runs are kept.
    void Zaustavi();
    bool UTijeku() const;
    bool Zaustavlja() const { return zaustavlja_; }
    // Waits for the runner to end; false when it did not within ms.
    bool CekajKraj(int ms);

    // Shows an existing database (also one collected from a cluster). The
    // reason it cannot, empty when it is shown.
    QString Otvori(const QString &baza);
    // Reads the database again.
    void Osvjezi();
    // Shows no experiment any more; nothing while one runs.
    void Zaboravi();
    // The base file of the experiment shown, as Start named it or as its
    // database recorded it (a relative name taken beside the database);
    // empty when none is shown.
    const QString &Osnova() const { return osnova_; }
    // True when no experiment is shown or the one shown was made from this file.
    bool IzDatoteke(const QString &datoteka) const;

    const TRezultatiEksperimenta &Rezultati() const { return rez_; }
    // The level of the comparison's tests; the analysis is made again.
    void PostaviAlfu(double alfa);
    double Alfa() const { return alfa_; }
    // How the last run of the runner ended, for the window's status line.
    const QString &Poruka() const { return poruka_; }

signals:
    // The results or the state changed.
    void Promijenjen();
    // The runner ended; status is its exit status (-1 when it did not start
    // or did not exit by itself).
    void Zavrsen(int status);

private:
    void Kraj(int status);
    // The runner's ending in the window's words: its status, and for some
    // the runner's standard error, from which only names are taken.
    QString PorukaKraja(int status, const QString &greske) const;
    void Analiziraj();
    int RunovaUTijeku() const;
    // The runner's lines: each says that runs started or were recorded.
    void ProcitajRedove();

    QProcess *proces_ = nullptr;
    // A look at the database is due: the lines that come meanwhile ask for
    // no other.
    bool osvjezavanjeNaRedu_ = false;
    QElapsedTimer proteklo_;
    int gotovoNaPocetku_ = -1;
    bool zaustavlja_ = false;
    double alfa_ = 0.05;
    QString poruka_;
    QString osnova_;
    TRezultatiEksperimenta rez_;
};
