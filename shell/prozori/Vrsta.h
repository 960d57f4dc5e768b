// The run window: output file, seed, start, latest record, pause, stop, the
// best individual found, and the run's state saved and taken up again. It
// shows what its controller (TUpravljacRuna) gives it; the controller drives
// the runs through the run layer.
#pragma once

#include <QDialog>

#include <cstdint>
#include <optional>

#include "shell/dokument/UpravljacRuna.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class TDokument;
class TGrafFm;

class TVrstaFm : public QDialog, private TPrikazRuna {
    Q_OBJECT
public:
    explicit TVrstaFm(QWidget *parent = nullptr);
    ~TVrstaFm() override;

    TUpravljacRuna &Upravljac() { return upravljac_; }
    const TUpravljacRuna &Upravljac() const { return upravljac_; }

    // The parameter file this window runs; its caption names it.
    void PostaviDatoteku(const QString &datoteka) { upravljac_.PostaviDatoteku(datoteka); }
    const QString &Datoteka() const { return upravljac_.Datoteka(); }
    // The main window's document, which the window follows (see
    // TUpravljacRuna::PratiDokument).
    void PratiDokument(const TDokument *dokument) { upravljac_.PratiDokument(dokument); }

    // True while a run of this window is inside the engine (also paused).
    bool RunInProgress() const { return upravljac_.RunInProgress(); }
    // Asks a run in progress to stop and waits until it has left the engine.
    void StopAndWait() { upravljac_.StopAndWait(); }
    // True while the run waits in a pause at a generation's end.
    bool UPauzi() const { return upravljac_.UPauzi(); }
    // How the last run of this window ended (nothing before the first end).
    const std::optional<morvik::Ishod> &ZadnjiIshod() const { return upravljac_.ZadnjiIshod(); }
    bool RunActive() const { return upravljac_.RunActive(); }
    bool CloseAllowed() const { return upravljac_.CloseAllowed(); }
    // The report box's text; empty when there is none.
    QString TekstIzvjestaja() const { return upravljac_.TekstIzvjestaja(); }
    // The latest-record file beside the output file.
    QString ZadnjiZapis() const { return upravljac_.ZadnjiZapis(); }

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
    // The controller's clock, which samples the run's progress.
    QTimer *TMNapredak;
    TGrafFm *GrafFm;

    void SBDatClick() { upravljac_.IzaberiIzlaz(); }
    void BBStartClick();
    void BBNextClick() { upravljac_.Next(); }
    void BBStopClick() { upravljac_.Stop(); }
    void BBCloseClick();
    void BBGrafClick();
    void BBPauzaClick() { upravljac_.Pauza(); }
    void BBNastaviClick() { upravljac_.Nastavi(); }
    void BBSpremiStanjeClick() { upravljac_.SpremiStanjeRuna(); }
    void BBNastaviIzStanjaClick() { upravljac_.NastaviIzStanja(); }
    void BBSpremiNajboljuClick() { upravljac_.SpremiNajbolju(); }

    // Esc presses Close.
    void reject() override;

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void Prikazi() override;
    void GrafIznova(const TPodaciRuna *podaci) override;
    void GrafSnimka(const TSnimkaRuna &snimka) override;

    TUpravljacRuna upravljac_;
};
