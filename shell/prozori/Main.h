// The main window: menu, tool bar, the parameter panel, the start button and
// the status line. The file commands themselves live in TNaredbe.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QMainWindow>

#include "shell/dokument/Dokument.h"
#include "shell/dokument/Naredbe.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMimeData;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QToolButton;
class TAboutBox;
class TEksperimentFm;
class TPropFm;
class TSpinEdit;
class TUnosGranicaFm;
class TUnosTocakaFm;
class TVrstaFm;

class TMainForm : public QMainWindow, public TProzorDokumenta {
    Q_OBJECT
public:
    // The main window with the program's other windows, all hidden: the
    // bounds and points editors, the about box, the options dialog and the
    // run window, created in that order after the main window itself.
    explicit TMainForm(QWidget *parent = nullptr);
    // Stops a run in progress before the windows and the engine go away.
    ~TMainForm() override;

    TNaredbe &Naredbe() { return naredbe_; }
    TDokument &Dokument() { return dokument_; }

    // The program's other windows; the main window owns them.
    TUnosGranicaFm *UnosGranicaFm = nullptr;
    TUnosTocakaFm *UnosTocakaFm = nullptr;
    TAboutBox *AboutBox = nullptr;
    TPropFm *PropFm = nullptr;
    TVrstaFm *VrstaFm = nullptr;
    TEksperimentFm *EksperimentFm = nullptr;

    // Tool bar.
    QWidget *SpeedBar;
    QToolButton *SBtnNew, *SBtnOpen, *SBtnSave, *SBStartMorvik, *SBOptions, *SBtnHelp,
        *SBtnAbout, *SBtnExit, *SBEksperiment = nullptr;  // none without the experiment runner

    // Menu.
    QMenu *FileMenu, *EditMenu, *PropMenu, *HelpMenu;
    QAction *FileNewItem, *FileOpenItem, *FileSaveItem, *FileSaveAsItem, *FilePrintItem,
        *FilePrintSetupItem, *FileExitItem, *FileEksperimentItem = nullptr;
    QAction *EditUnosgranicaItem, *EditUnostocakaItem, *PropOptionsItem;
    QAction *HelpContentsItem, *HelpSearchItem, *HelpHowToUseItem, *HelpAboutItem;

    // Parameter panel.
    QGroupBox *GBParametri;
    QLabel *STKako, *STReprezent, *STRBrFje, *STVelPop, *STM, *STBrMut, *STBrojVrsta,
        *STMaxGen, *STNIspis, *STBrB, *STDim, *STBrToc, *STFIspis;
    QComboBox *CBKako, *CBReprezent;
    TSpinEdit *SERBrFje, *SEVelPop, *SEM, *SEBrMut, *SEBrojVrsta, *SEMaxGen, *SENIspis, *SEBrB,
        *SEDim, *SEBrToc;
    QLineEdit *EFIspis;
    QPushButton *BtnGranice, *BtnTocke;
    // Beside the function number: the chosen function's formula or name, or
    // a warning for a number that is no function.
    QLabel *STOpisFje;
    // Functions 11 and 31: the formula, checked by the engine as it is
    // typed, the wrong token marked and why it is wrong told under it.
    QPlainTextEdit *MFormula;
    QLabel *STFormula;

    QPushButton *BBStartMorvik;
    QStatusBar *StatusLine;

    // TProzorDokumenta
    QWidget *Roditelj() override { return this; }
    void PrikaziDokument() override;
    bool RunInProgress() override;
    void PrikaziProzorVrste(const QString &datoteka) override;

    // Opens a file named on the command line, as Open does once a file was chosen.
    void OtvoriSaKomandneLinije(const QString &putanja);

public slots:
    void ShowHint(const QString &hint);
    void FileNew() { naredbe_.FileNew(); }
    void FileOpen() { naredbe_.FileOpen(); }
    void FileSave() { naredbe_.FileSave(); }
    void FileSaveAs() { naredbe_.FileSaveAs(); }
    void BBStartMorvikClick() { naredbe_.Start(); }
    // The experiment window, for the current document.
    void EksperimentClick();
    void FileExit() { close(); }
    void FilePrint();
    void FilePrintSetup();
    void HelpContents();
    void HelpSearch();
    void HelpHowToUse();
    void HelpAbout();
    void PropOptionsItemClick();
    void BtnGraniceClick();
    void BtnTockeClick();

signals:
    // The close question was answered Yes: the program ends.
    void Zatvoren();

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    // A parameter file dropped on the window is opened.
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    void FormCreate();
    void NapraviIzbornik();
    void NapraviTraku();
    void NapraviPanel();
    // The caption and the controls follow the document.
    void PratiDokument();
    void PrimijeniDokument();
    void PostaviBitove();

    void CBKakoChange(int indeks);
    void CBReprezentChange(int indeks);
    void SEVelPopChange();
    void SEMChange();
    void SEBrMutChange();
    void SEBrTocChange();
    void EFIspisChange();
    void MFormulaChange();
    void PrikaziOpisFunkcije();
    // The formula field shown for functions 11 and 31, its text's verdict.
    void PrikaziFormulu();
    void PostaviSavjete();
    // Brings a count the population cap pulled down back towards what the
    // user last chose for it, within the new population.
    void VratiZeljeno(TSpinEdit *polje, qint32 zeljeno, qint32 vpop);

    TDokument dokument_;
    TNaredbe naredbe_;
    // True while the program, not the user, sets M or BrMut.
    bool programskiBroj_ = false;
};

// A command's keys: the workbench's own first (the one its menu shows), then
// the platform's for the same command. F1 is left to the context help,
// which opens the manual at the page of the field in use.
QList<QKeySequence> Precaci(QList<QKeySequence> vlastiti,
                            QKeySequence::StandardKey standardni = QKeySequence::UnknownKey);

// The parameter file that a drop would open: the first local file whose
// name ends in ".ul" (any case); empty when there is none.
QString PrevucenaDatoteka(const QMimeData *podaci);
