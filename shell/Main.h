// The main window: menu, tool bar, the parameter panel, the start button and
// the status line. The file commands themselves live in TNaredbe.
#pragma once

#include <QMainWindow>

#include "Naredbe.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStatusBar;
class QToolButton;
class TSpinEdit;

class TMainForm : public QMainWindow, public TProzorDokumenta {
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);

    TNaredbe &Naredbe() { return naredbe_; }

    // Tool bar.
    QWidget *SpeedBar;
    QToolButton *SBtnNew, *SBtnOpen, *SBtnSave, *SBStartMorvik, *SBOptions, *SBtnHelp,
        *SBtnAbout, *SBtnExit;

    // Menu.
    QMenu *FileMenu, *EditMenu, *PropMenu, *HelpMenu;
    QAction *FileNewItem, *FileOpenItem, *FileSaveItem, *FileSaveAsItem, *FilePrintItem,
        *FilePrintSetupItem, *FileExitItem;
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

    QPushButton *BBStartMorvik;
    QStatusBar *StatusLine;

    // TProzorDokumenta
    QWidget *Roditelj() override { return this; }
    void PrikaziDokument() override;
    void PostaviNaslov(const QString &naslov) override;
    void PrimijeniKontrole(const TKontrole &k) override;
    bool RunInProgress() override;
    void PrikaziProzorVrste(const QString &naslov) override;

    // Opens a file named on the command line, as Open does once a file was chosen.
    void OtvoriSaKomandneLinije(const QString &putanja);

public slots:
    void ShowHint(const QString &hint);
    void FileNew() { naredbe_.FileNew(); }
    void FileOpen() { naredbe_.FileOpen(); }
    void FileSave() { naredbe_.FileSave(); }
    void FileSaveAs() { naredbe_.FileSaveAs(); }
    void BBStartMorvikClick() { naredbe_.Start(); }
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

private:
    void FormCreate();
    void NapraviIzbornik();
    void NapraviTraku();
    void NapraviPanel();
    void OznaciIzmjenu() { naredbe_.Izmijenjeno(); }
    void PostaviBitove();

    void CBKakoChange(int indeks);
    void CBReprezentChange(int indeks);
    void SEVelPopChange();
    void SEMChange();
    void SEBrMutChange();
    void SEBrTocChange();
    void EFIspisChange();

    TNaredbe naredbe_;
};

extern TMainForm *MainForm;

// Creates every window of the program, hidden, in start-up order: the main
// window, the bounds and points editors, the about box, the options dialog
// and the run window.
void StvoriProzore();
// Stops a run in progress and destroys what StvoriProzore created.
void UnistiProzore();
