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
class QDoubleSpinBox;
class QGroupBox;
class QRadioButton;
class QTextBrowser;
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
    enum class TSadrzaj { Kutije, Konvergencija, DoCilja };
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

    // Design: a grid or a tuning.
    QRadioButton *RBMreza = nullptr, *RBPodesavanje = nullptr;
    QGroupBox *GBParametri = nullptr, *GBPodesavanje = nullptr;
    std::array<QComboBox *, NajviseVarijacija> CBParametar{}, CBNacin{};
    std::array<QLineEdit *, NajviseVarijacija> EVrijednosti{};
    std::array<TSpinEdit *, NajviseVarijacija> SEOd{}, SEDo{}, SEKorak{};
    std::array<QLabel *, NajviseVarijacija> STRazlog{};
    std::array<QComboBox *, NajviseRaspona> CBRaspon{};
    std::array<TSpinEdit *, NajviseRaspona> SERasponOd{}, SERasponDo{}, SERasponKorak{};
    std::array<QLabel *, NajviseRaspona> STRazlogRaspona{};
    TSpinEdit *SEBudzet = nullptr, *SESjemeUtrke = nullptr;
    QDoubleSpinBox *SEAlfa = nullptr;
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
    QWidget *TSUsporedba = nullptr, *TSDoCilja = nullptr, *TSPodesavanje = nullptr;  // their tabs
    QLabel *STUsporedba = nullptr;
    QTableWidget *TBPoredak = nullptr, *TBParovi = nullptr;
    QTextBrowser *MObjasnjenja = nullptr;
    TGrafEksperimenta *GKutije = nullptr, *GKonvergencija = nullptr, *GDoCilja = nullptr;
    QTableWidget *TBDoCilja = nullptr;
    QLabel *STUtrka = nullptr;
    QTableWidget *TBPrezivjeli = nullptr, *TBKrugovi = nullptr;
    QPlainTextEdit *MEliminacije = nullptr;
    QPlainTextEdit *MRun = nullptr;
    QPushButton *BBOtvoriKaoDokument = nullptr, *BBOtvoriNajbolju = nullptr;
    QAction *OtvoriEksperimentItem = nullptr, *IzveziTablicuItem = nullptr, *SpremiGrafItem = nullptr,
            *ZatvoriItem = nullptr;

public slots:
    void Pokreni();
    void Zaustavi();
    void OtvoriEksperiment();
    void IzveziTablicu();
    void SpremiGraf();
    void OtvoriKaoDokument();
    // The tuning's best configuration as a new document.
    void OtvoriNajbolju();

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void NapraviIzbornik();
    QWidget *NapraviNacrt();
    QGroupBox *NapraviMrezu(QWidget *okvir);
    QGroupBox *NapraviPodesavanje(QWidget *okvir);
    QWidget *NapraviRezultate();
    QWidget *NapraviUsporedbu(QWidget *roditelj);
    QWidget *NapraviDoCilja(QWidget *roditelj);
    QWidget *NapraviStranicuUtrke(QWidget *roditelj);
    // A grid or a tuning shown as the choice says.
    void PrikaziNacin();
    // The check as the design is typed: the reasons beside the values, Start.
    void Provjeri();
    void PrikaziStanje();
    void PrikaziRezultate();
    void PrikaziTablicu();
    void PrikaziUsporedbu();
    void PrikaziDoCilja();
    void PrikaziUtrku();
    void PrikaziRunove();
    void OtvoriKonfiguraciju(int broj);
    void PrikaziRun();
    void PrikaziOsnovu();
    // In its screen, frame and all, shrunk to it when it must.
    void SmjestiNaZaslon();
    // The window follows the document: another one drops the experiment
    // shown for the one before.
    void PratiDokument();
    // The experiment shown is not of the document's file.
    bool PrikazujeDrugi() const;
    void Poruka(TPoruka::Icon ikona, const QString &tekst);
    const morvik::exp::ZapisRuna *OdabraniRun() const;

    TDokument &dok_;
    TNaredbe &naredbe_;
    TEksperiment eksperiment_;
    int prikazanoRunova_ = -1;
    double prikazanaAlfa_ = 0.0;
    std::size_t prikazaniKorak_ = 0;  // of a tuning: its rounds, candidates and end
    bool smjesten_ = false;
    QString prikazanaBaza_;
    QString dokumentPrikaza_;  // the document's file the window last followed
    bool imaoDatoteku_ = false;  // and whether it had been saved
};
