// The experiment window: the design of repeated runs of the current
// document, their progress, and their results as they arrive (the table per
// configuration, the box plot, the convergence curves and each run). The
// runs and the results are TEksperiment's; this window shows them.
#pragma once

#include <QMainWindow>
#include <array>

#include "shell/dokument/Eksperiment.h"
#include "shell/dokument/Upiti.h"
#include "exp/Grafovi.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TDokument;
class TNaredbe;
class TSpinEdit;

// One of the experiment's plots, drawn by the runner's own plotting code.
class TGrafEksperimenta : public QWidget {
    Q_OBJECT
public:
    enum class TSadrzaj { Kutije, Konvergencija };
    TGrafEksperimenta(TSadrzaj sadrzaj, QWidget *parent = nullptr);
    void Postavi(const morvik::exp::PodaciGrafa &g);
    QSize sizeHint() const override { return {560, 380}; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    TSadrzaj sadrzaj_;
    morvik::exp::PodaciGrafa g_;
};

class TEksperimentFm : public QMainWindow {
    Q_OBJECT
public:
    TEksperimentFm(TDokument &dok, TNaredbe &naredbe, QWidget *parent = nullptr);

    TEksperiment &Eksperiment() { return eksperiment_; }

    // The design as the fields hold it, and the fields set from one.
    TNacrtEksperimenta Nacrt() const;
    void PostaviNacrt(const TNacrtEksperimenta &d);

    // Asked before the window or the program closes during an experiment:
    // true when nothing runs or the person agreed to stop the runs.
    bool PitajZaustavljanje();
    // Stops the runs and waits until they have ended at their generation.
    void ZaustaviICekaj();
    // Both: true when the window may close, the runs then ended.
    bool Zatvaranje();

    // Design.
    std::array<QComboBox *, NajviseVarijacija> CBParametar{}, CBNacin{};
    std::array<QLineEdit *, NajviseVarijacija> EVrijednosti{};
    std::array<TSpinEdit *, NajviseVarijacija> SEOd{}, SEDo{}, SEKorak{};
    std::array<QLabel *, NajviseVarijacija> STRazlog{};
    TSpinEdit *SERunova = nullptr, *SEPrvoSjeme = nullptr, *SEPoslova = nullptr;
    QCheckBox *CHCilj = nullptr;
    QLineEdit *ECilj = nullptr, *EBaza = nullptr;
    QLabel *STOsnova = nullptr, *STOpci = nullptr;
    QPushButton *BBPokreni = nullptr, *BBZaustavi = nullptr;
    // Progress.
    QProgressBar *PBNapredak = nullptr;
    QLabel *STNapredak = nullptr;
    // Results.
    QTabWidget *TCRezultati = nullptr;
    QTableWidget *TBTablica = nullptr, *TBRunovi = nullptr;
    TGrafEksperimenta *GKutije = nullptr, *GKonvergencija = nullptr;
    QPlainTextEdit *MRun = nullptr;
    QPushButton *BBOtvoriKaoDokument = nullptr;
    QAction *OtvoriEksperimentItem = nullptr, *IzveziTablicuItem = nullptr, *SpremiGrafItem = nullptr,
            *ZatvoriItem = nullptr;

public slots:
    void Pokreni();
    void Zaustavi();
    void OtvoriEksperiment();
    void IzveziTablicu();
    void SpremiGraf();
    void OtvoriKaoDokument();

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void NapraviIzbornik();
    QWidget *NapraviNacrt();
    QWidget *NapraviRezultate();
    // The check as the design is typed: the reasons beside the values, Start.
    void Provjeri();
    void PrikaziStanje();
    void PrikaziRezultate();
    void PrikaziTablicu();
    void PrikaziRunove();
    void PrikaziRun();
    void PrikaziOsnovu();
    void Poruka(TPoruka::Icon ikona, const QString &tekst);
    const morvik::exp::ZapisRuna *OdabraniRun() const;

    TDokument &dok_;
    TNaredbe &naredbe_;
    TEksperiment eksperiment_;
    int prikazanoRunova_ = -1;
    bool smjesten_ = false;
    QString prikazanaBaza_;
};
