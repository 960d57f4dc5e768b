// The run window's logic apart from its widgets: the state of a run (which
// buttons can be used, the output file, the report box, the progress line),
// the output and checkpoint files, the best individual, and the words for
// every ending. It talks to the run layer alone and asks the person only
// through the dialog seam; the window and its chart show what it gives them.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <optional>
#include <vector>

#include "run/Izlaz.h"
#include "run/Izvodenje.h"
#include "run/Parametri.h"
#include "run/PovijestRuna.h"

class QWidget;
class TDokument;

// Which of the run window's buttons can be used.
struct TGumbiRuna {
    bool Start = false;
    bool Next = false;
    bool Stop = false;
    bool Close = true;
    bool Pauza = false;
    bool Nastavi = false;
    bool SpremiStanjeRuna = false;
    bool NastaviIzStanja = false;
    bool SpremiNajbolju = false;
    bool operator==(const TGumbiRuna &) const = default;
};

// What a chart needs of a run before it starts: the function and, for a
// curve model, the time-series points and the names of the values.
struct TPodaciRuna {
    int RbrFje = 0;
    bool Krivulja = false;
    std::vector<double> Tocke;  // t and y of each point, in turn
    QStringList Imena;
};

// One look at a run, taken once per tick: its progress, its history and its
// best individual, all of the same moment.
struct TSnimkaRuna {
    morvik::Napredak Napredak;
    morvik::PovijestRuna Povijest;
    std::vector<double> Najbolji;
};

// Functions whose value is a curve model's fit to the time-series points
// (the formula's model among them).
bool JeFunkcijaKrivulje(int rbrFje);

// The pause before the next look at a run, given the time since it started:
// short at first, where a short run ends before a second has passed, then
// growing to a quarter of a second.
int RazmakUzorka(qint64 msOdStarta);

// What the controller's window shows: it is told after every change.
class TPrikazRuna {
public:
    virtual ~TPrikazRuna() = default;
    // The state changed: the buttons, fields and lines are read again.
    virtual void Prikazi() = 0;
    // The chart starts afresh for a run (nothing to show without podaci).
    virtual void GrafIznova(const TPodaciRuna *podaci) = 0;
    // A new look at the run for the chart.
    virtual void GrafSnimka(const TSnimkaRuna &snimka) = 0;
};

class TUpravljacRuna {
    Q_DECLARE_TR_FUNCTIONS(TVrstaFm)

public:
    explicit TUpravljacRuna(TPrikazRuna *prikaz = nullptr);
    ~TUpravljacRuna();
    TUpravljacRuna(const TUpravljacRuna &) = delete;
    TUpravljacRuna &operator=(const TUpravljacRuna &) = delete;

    void PostaviPrikaz(TPrikazRuna *prikaz) { prikaz_ = prikaz; }
    // Parent of the message boxes and dialogs.
    void PostaviRoditelja(QWidget *roditelj) { roditelj_ = roditelj; }

    // The parameter file this window runs; its caption names it. A file
    // other than the one the window holds starts the window afresh.
    void PostaviDatoteku(const QString &datoteka);
    const QString &Datoteka() const { return datoteka_; }
    QString Naslov() const;
    // The main window's document. The window follows it to another file
    // while it holds nothing of a run: a run in progress, stopped or ended
    // and not dismissed with Close stays with the file it ran from, until
    // Close. A Save As of that file takes the run along to the new name.
    void PratiDokument(const TDokument *dokument);

    // The window is shown, asked to close, and its buttons.
    void Prikazan();
    bool CloseQuery() const { return closeAllowed_; }
    void IzaberiIzlaz();
    void Start(const QString &tekstSjemena);
    void Next();
    void Stop();
    // Stops the run, removes the latest record; the window then hides.
    void Close();
    void Pauza();
    void Nastavi();
    void SpremiStanjeRuna();
    void NastaviIzStanja();
    void SpremiNajbolju();
    // A close request other than Close, once it was allowed: a run still in
    // the engine is stopped, not left running unseen.
    void Zatvoren();
    // One look at the run: progress, history and best, read once and handed
    // to the window and the chart.
    void Otkucaj();

    // True while a run of this window is inside the engine (also paused).
    bool RunInProgress() const { return run_.UTijeku(); }
    // Asks a run in progress to stop and waits until it has left the engine.
    void StopAndWait();
    // True while the run waits in a pause at a generation's end.
    bool UPauzi() const;
    // How the last run ended (nothing before the first end, or after the
    // window started afresh).
    const std::optional<morvik::Ishod> &ZadnjiIshod() const { return ishod_; }

    // What the window shows.
    TGumbiRuna Gumbi() const;
    bool RunActive() const { return runActive_; }
    bool CloseAllowed() const { return closeAllowed_; }
    const QString &Izlaz() const { return izlaz_; }
    // The report box's text (the latest record, or a stopped run's best);
    // empty when there is none.
    const QString &TekstIzvjestaja() const { return izvjestaj_; }
    // A line telling how a run failed (Greska) or what was saved.
    const QString &Poruka() const { return poruka_; }
    bool PorukaJeGreska() const { return porukaGreska_; }
    const QString &TekstNapretka() const { return napredak_; }
    const QString &TekstSjemena() const { return tekstSjemena_; }
    // The progress bar: generations done of MaxGen (1 of 1 for a finished
    // run without generations).
    int TrakaVrijednost() const { return traka_; }
    int TrakaMaksimum() const { return std::max(maxGenRuna_, 1); }
    const TPodaciRuna &PodaciRuna() const { return podaci_; }
    // The last look at the run, for a chart opened after it.
    const TSnimkaRuna &Snimka() const { return snimka_; }
    bool ImaSnimku() const { return imaSnimku_; }
    // The latest-record file beside the output file.
    QString ZadnjiZapis() const;
    QTimer &Sat() { return sat_; }
    // The parameters the engine holds, for a chart opened before any run.
    static TPodaciRuna PodaciUcitanih();

    static QString TekstNapretka(double najbolja, int gen);
    // The line once a run is over: how it ended, with the last values for a
    // finished or stopped run, the failure otherwise.
    static QString TekstKraja(const morvik::Ishod &ishod);
    // What went wrong in a run, in words; empty for a finished or stopped one.
    static QString OpisKraja(const morvik::Ishod &ishod);
    // The best individual of a run: its value and every variable, in the
    // workbench's language, or (prevedeno false, for a file) in the same
    // words whatever the language.
    static QString OpisNajboljeg(const morvik::Ishod &ishod, bool prevedeno = true);
    // Why an output file cannot be used, in words.
    static QString OpisGreskeIzlaza(const morvik::GreskaIzlaza &g);
    // Why a checkpoint cannot be saved or taken up, in words.
    static QString OpisStanja(int32_t kod, int32_t greska, const QString &datoteka);

private:
    // The file "Spremi najbolju…" writes: Windows-1250 text, the paths as
    // their own bytes.
    static QByteArray DatotekaNajboljeg(const QString &parametri, const QString &izvjestaj,
                                        const morvik::Ishod &ishod);
    // The seed field's text: nothing for the clock; false in ispravno when
    // the text is no seed.
    static std::optional<uint32_t> SjemeIzTeksta(const QString &tekst, bool *ispravno);
    void Promjena();
    void Odbij(const QString &razlog);
    void Obavijesti(const QString &tekst, bool greska);
    void RunGotov(const morvik::Ishod &ishod);
    // The pause asked for (or lifted) in the engine and remembered here.
    void PostaviPauzu(bool pauza);
    void PostaviTraku(int gen);
    // The caption's file ready in the engine; false after telling why not.
    bool Pripremi();
    // The output made ready as a new report; false after telling why not.
    bool PripremiNoviIzvjestaj();
    // Tells why the output cannot take the run.
    void OdbijIzlaz(const morvik::GreskaIzlaza &g);
    // Starts (or goes on with) a run whose parameters and output are ready.
    void PokreniRun(bool nastavak, std::optional<uint32_t> sjeme);
    // Asks for a file through the dialog seam until one that is none of the
    // run's own files is chosen; nothing when cancelled.
    std::optional<QString> ImeSporedneDatoteke(const QString &naslov, const QString &filter,
                                               const QString &ekstenzija);
    // True while the window holds a run the user has not dismissed.
    bool ImaRun() const;
    // Another file for the window: everything of the old one cleared.
    void Iznova(const QString &datoteka);
    void SlijediDokument();

    TPrikazRuna *prikaz_ = nullptr;
    QWidget *roditelj_ = nullptr;
    QString datoteka_;
    const TDokument *dokument_ = nullptr;

    bool runActive_ = false;
    bool closeAllowed_ = false;
    bool start_ = false, next_ = false, stop_ = false;
    QString izlaz_;
    QString izvjestaj_;
    QString poruka_;
    bool porukaGreska_ = false;
    QString napredak_;
    QString tekstSjemena_;
    int traka_ = 0;

    morvik::Izvodenje run_;
    // The report of the run in progress or the last one, held while it runs.
    morvik::PripremljeniIzlaz pripremljeni_;
    // Its name, for going on after a stop in the same report.
    QString izvjestajRuna_;
    std::optional<morvik::Ishod> ishod_;
    // The parameters the window's last run was started with, as a file
    // writes them.
    std::optional<std::string> parametriRuna_;
    // A stopped run of this window whose state the engine keeps.
    bool mozeNastaviti_ = false;
    // A pause has been asked for and not yet lifted.
    bool pauza_ = false;
    // A run was started whose end has not been shown yet.
    bool cekaKraj_ = false;
    // Counts starts, so that news of an earlier run is not taken for the
    // current one's.
    int rbrStarta_ = 0;
    // The save dialog starts where it was last used.
    QString zadnjiIzbor_;
    int maxGenRuna_ = 0;
    TPodaciRuna podaci_;
    TSnimkaRuna snimka_;
    bool imaSnimku_ = false;
    QElapsedTimer pocetakRuna_;
    // Samples the run's progress; also the context of the news of its end.
    QTimer sat_;
};
