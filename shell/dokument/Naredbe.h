// The file commands and the start of a run, apart from any widget: what they
// do to the document state, what they ask, and which controls they leave
// available. The main window carries them out on its controls.
#pragma once

#include <QString>

class QWidget;

// Which of the document's controls can be used.
struct TKontrole {
    bool Panel = false;     // the parameter group: shown and enabled
    bool EditMenu = false;  // the Edit menu
    bool Save = false;      // the Save item and the Save tool bar button
    bool SaveAs = false;    // the Save As item
    bool Start = false;     // the start button (shown and enabled) and its tool bar button

    bool operator==(const TKontrole &) const = default;
};

// What the commands need from the window they run in.
class TProzorDokumenta {
public:
    virtual ~TProzorDokumenta() = default;
    // Parent of the message boxes and dialogs.
    virtual QWidget *Roditelj() = 0;
    // Fills the parameter panel from Parametri (its change rules run).
    virtual void PrikaziDokument() = 0;
    virtual void PostaviNaslov(const QString &naslov) = 0;
    virtual void PrimijeniKontrole(const TKontrole &k) = 0;
    // True while a run is inside the engine.
    virtual bool RunInProgress() = 0;
    virtual void PrikaziProzorVrste(const QString &naslov) = 0;
};

class TNaredbe {
public:
    explicit TNaredbe(TProzorDokumenta &prozor);

    // The state without a document, as the window is created.
    void Pocetak();

    void FileNew();
    void FileOpen();
    // Opens Putanja as Open does once a file was chosen (also the command line).
    bool OtvoriDatoteku(const QString &Putanja);
    void FileSave();
    void FileSaveAs();
    void Start();

    // A change in the panel: the document is modified and can be saved.
    void Izmijenjeno();
    // A grid editor has closed: the save controls follow Modified.
    void NakonUrednika();

    const TKontrole &Kontrole() const { return kontrole_; }
    bool DokumentOtvoren() const { return kontrole_.Panel; }

private:
    bool SpremiPrethodni();
    bool Zapisi(const QString &putanja);
    void PostaviKontrole(const TKontrole &k);
    QString NaslovGlavnog() const;

    TProzorDokumenta &prozor_;
    TKontrole kontrole_;
};

// The file dialogs' settings.
QString FilterDatoteka();
QString FilterUlaznih();
