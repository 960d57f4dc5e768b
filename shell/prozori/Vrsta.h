// The run window: output file, start, latest record, stop.
#pragma once

#include <QDialog>
#include <QElapsedTimer>

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class TGrafFm;
class TVrsta;

class TVrstaFm : public QDialog {
    Q_OBJECT
public:
    explicit TVrstaFm(QWidget *parent = nullptr);
    ~TVrstaFm() override;

    // True while a worker is inside the engine's run.
    bool RunInProgress() const;
    // Asks a run in progress to stop and waits until its worker has left the
    // engine; returns at once when no run is in progress.
    void StopAndWait();

    QLabel *STDat;
    QLineEdit *EDat;
    QPushButton *SBDat;
    QLabel *STIzlaz;
    QPlainTextEdit *MIzlaz;
    QPushButton *BBStart;
    QPushButton *BBNext;
    QPushButton *BBStop;
    QPushButton *BBClose;
    // A line beside the buttons telling how a run failed; empty otherwise.
    // Refused actions are explained in a message box.
    QLabel *STPoruka;
    // Under the buttons: the run's generation against MaxGen, and a line
    // with the best value and the generation, refreshed while the run goes
    // on and telling how it ended once it has.
    QProgressBar *PBNapredak;
    QLabel *STNapredak;
    // Opens the chart window.
    QPushButton *BBGraf;
    // Samples the run's progress for the line and the chart; a few times a
    // second once the run has gone on for a while.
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
    // One sample of the run's progress, taken by the timer on this thread:
    // two atomic reads in the engine, nothing asked of the worker.
    void Osvjezi();

    static QString TekstNapretka(double najbolja, int gen);
    // The line once a run is over: how it ended, with the last values for a
    // finished or stopped run, the failure text otherwise.
    static QString TekstKraja(int ishod, const QString &opis, double najbolja, int gen);

    // The latest-record file beside the output file named in EDat.
    QString ImeZadnjegZapisa() const;

    // The worker of the latest Start (null before the first); it may have
    // ended.
    TVrsta *TekuciRadnik() const { return Radnik.get(); }

    // Esc presses Close.
    void reject() override;

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void Odbij(const QString &razlog);
    void CekajRadnika();
    void RunGotov(int ishod, const QString &opis);
    void PostaviTraku(int gen);

    // The worker of the latest Start; kept so that no run can overlap another.
    std::unique_ptr<TVrsta> Radnik;
    // Counts Starts, so that news from an earlier worker is not shown as
    // news of the current run.
    int RbrStarta = 0;
    // The save dialog starts where it was last used.
    QString ZadnjiIzbor;
    // MaxGen of the latest Start.
    int MaxGenRuna = 0;
    // Since the latest Start: samples come often at first, then less often.
    QElapsedTimer PocetakRuna;
};
