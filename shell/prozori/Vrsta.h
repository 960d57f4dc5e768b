// The run window: output file, seed, start, latest record, pause, stop, the
// best individual found, and the run's state saved and taken up again. Runs
// go through the run layer (morvik::Izvodenje), which tells how they ended.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QMetaType>

#include <cstdint>
#include <optional>

#include "run/Izlaz.h"
#include "run/Izvodenje.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class TDokument;
class TGrafFm;

Q_DECLARE_METATYPE(morvik::Ishod)

class TVrstaFm : public QDialog {
    Q_OBJECT
public:
    explicit TVrstaFm(QWidget *parent = nullptr);
    ~TVrstaFm() override;

    // The parameter file this window runs; its caption names it. Every
    // start loads it again, so the run is always of the file the caption
    // names.
    void PostaviDatoteku(const QString &datoteka);
    const QString &Datoteka() const { return datoteka_; }
    // The main window's document: when it comes to stand for another file,
    // the window follows it (re-captioned and reset, once no run is in the
    // engine), and a document that was never saved cannot be started here.
    void PratiDokument(const TDokument *dokument);

    // True while a run of this window is inside the engine (also paused).
    bool RunInProgress() const;
    // Asks a run in progress to stop and waits until it has left the engine.
    void StopAndWait();
    // True while the run waits in a pause at a generation's end.
    bool UPauzi() const;
    // How the last run of this window ended (nothing before the first end).
    const std::optional<morvik::Ishod> &ZadnjiIshod() const { return ishod_; }
    // The report the window shows: the latest record, or a stopped run's best.
    QString TekstIzvjestaja() const;

    QLabel *STDat;
    QLineEdit *EDat;
    QPushButton *SBDat;
    QLabel *STIzlaz;
    QPlainTextEdit *MIzlaz;
    QPushButton *BBStart;
    QPushButton *BBNext;
    QPushButton *BBStop;
    QPushButton *BBClose;
    // A line beside the buttons telling how a run failed, or what was saved.
    QLabel *STPoruka;
    // Pause at the end of the generation; go on from a pause or a stop.
    QPushButton *BBPauza;
    QPushButton *BBNastavi;
    // The run's whole state to a file and back.
    QPushButton *BBSpremiStanje;
    QPushButton *BBNastaviIzStanja;
    // The best individual found to a small text file.
    QPushButton *BBSpremiNajbolju;
    // The seed: empty draws it from the clock; the seed of the run is shown
    // beside it.
    QLabel *STSjeme;
    QLineEdit *ESjeme;
    QLabel *STKoristenoSjeme;
    QProgressBar *PBNapredak;
    QLabel *STNapredak;
    QPushButton *BBGraf;
    // Samples the run's progress for the line and the chart.
    QTimer *TMNapredak;
    TGrafFm *GrafFm;

    // True from Start until Stop, Close or the choice of an output file.
    bool RunActive = false;
    // Set by Stop and Close; the close query answers with it.
    bool CloseAllowed = false;

    void FormShow();
    bool FormCloseQuery();
    void SBDatClick();
    void BBStartClick();
    void BBNextClick();
    void BBStopClick();
    void BBCloseClick();
    void BBGrafClick();
    void BBPauzaClick();
    void BBNastaviClick();
    void BBSpremiStanjeClick();
    void BBNastaviIzStanjaClick();
    void BBSpremiNajboljuClick();
    // One look at the run's progress, taken by the timer on this thread.
    void Osvjezi();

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
    // The seed field's text: nothing for the clock; false in ispravno when
    // the text is no seed.
    static std::optional<uint32_t> SjemeIzTeksta(const QString &tekst, bool *ispravno);

    // The latest-record file beside the output file named in EDat.
    QString ImeZadnjegZapisa() const;

    // Esc presses Close.
    void reject() override;

signals:
    // Emitted on the run's own thread when a run has ended; connected queued.
    void RunZavrsen(int rbrStarta, const morvik::Ishod &ishod);

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void Odbij(const QString &razlog);
    void Obavijesti(const QString &tekst, bool greska);
    void RunGotov(const morvik::Ishod &ishod);
    void PostaviTraku(int gen);
    void PostaviGumbe();
    // The caption's file loaded into the engine; false after telling why not.
    bool UcitajDatoteku();
    // The output in EDat made ready as a new report; false after telling why not.
    bool PripremiNoviIzvjestaj();
    // Starts (or goes on with) a run whose parameters and output are ready.
    void PokreniRun(bool nastavak, std::optional<uint32_t> sjeme);
    // Asks for a file through the dialog seam until one that is none of the
    // run's own files is chosen; nothing when cancelled.
    std::optional<QString> ImeSporedneDatoteke(const QString &naslov, const QString &filter,
                                               const QString &ekstenzija);
    // Another file for the window: caption, and everything of the old one cleared.
    void Iznova(const QString &datoteka);
    void SlijediDokument();

    QString datoteka_;
    const TDokument *dokument_ = nullptr;
    // The document moved to another file during a run: followed once it ends.
    bool cekaDokument_ = false;

    morvik::Izvodenje run_;
    // The report of the run in progress or the last one, held while it runs.
    morvik::PripremljeniIzlaz izlaz_;
    // Its name, for going on after a stop in the same report.
    QString izvjestajRuna_;
    std::optional<morvik::Ishod> ishod_;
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
    QElapsedTimer pocetakRuna_;
};
