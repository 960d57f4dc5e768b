// The run window: output file, start, latest record, stop.
#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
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

    // The worker of the latest Start; kept so that no run can overlap another.
    std::unique_ptr<TVrsta> Radnik;
    // Counts Starts, so that news from an earlier worker is not shown as
    // news of the current run.
    int RbrStarta = 0;
    // The save dialog starts where it was last used.
    QString ZadnjiIzbor;
};

extern TVrstaFm *VrstaFm;
