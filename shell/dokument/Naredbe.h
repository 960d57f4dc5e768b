// The file commands and the start of a run, apart from any widget: what they
// do to the document, what they ask through the dialog seam, and which
// controls the document leaves available. The main window carries them out
// and follows the document's changes on its controls.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <optional>

class QWidget;
class TDokument;

// Which of the document's controls can be used.
struct TKontrole {
    bool Panel = false;     // the parameter group: shown and enabled
    bool EditMenu = false;  // the Edit menu
    bool Save = false;      // the Save item and the Save tool bar button
    bool SaveAs = false;    // the Save As item
    bool Start = false;     // the start button (shown and enabled) and its tool bar button

    bool operator==(const TKontrole &) const = default;
};

// The controls a document leaves available: none without one; with one open,
// Save exactly while it is modified and the rest always (Save As too, also
// after an editor changed nothing or a save dialog was cancelled).
TKontrole KontroleDokumenta(const TDokument &dok);

// The main window's caption: the program's name, and with a document open
// " - " and its file.
QString NaslovGlavnog(const TDokument &dok);

// A run starts only from a saved document: false after the warning that
// says so, when the document has unsaved changes.
bool SpremljenZaRun(const TDokument &dok, QWidget *roditelj);

// What the commands need from the window they run in.
class TProzorDokumenta {
public:
    virtual ~TProzorDokumenta() = default;
    // Parent of the message boxes and dialogs.
    virtual QWidget *Roditelj() = 0;
    // Fills the parameter panel from the document's record (its change
    // rules run).
    virtual void PrikaziDokument() = 0;
    // True while a run is inside the engine.
    virtual bool RunInProgress() = 0;
    // Shows the run window for the parameter file datoteka, which the
    // engine has just loaded.
    virtual void PrikaziProzorVrste(const QString &datoteka) = 0;
};

class TNaredbe {
    Q_DECLARE_TR_FUNCTIONS(TNaredbe)

public:
    TNaredbe(TDokument &dok, TProzorDokumenta &prozor);

    // The state without a document, as the window is created.
    void Pocetak();

    void FileNew();
    void FileOpen();
    // Opens Putanja as Open does once a file was chosen (the command line).
    bool OtvoriDatoteku(const QString &Putanja);
    // A file dropped on the window: Open without the dialog, with the same
    // save question first.
    void OtvoriPrevucenu(const QString &Putanja);
    // A new document with the parameters of the file bytes sadrzaj (an
    // experiment's configuration), untitled and modified, after the same
    // save question as New.
    bool OtvoriKaoNovi(const QByteArray &sadrzaj);
    void FileSave();
    void FileSaveAs();
    void Start();
    // A request to close the main window: true when it may close. An
    // unmodified document asks "Are you sure ?"; a modified one asks
    // whether to save it, and closes only once saved or declined.
    bool Zatvaranje();

private:
    // Why a modified document may have to be saved first.
    enum class TPovod { Zamjena, Zatvaranje };
    bool SpremiPrije(TPovod povod);
    bool Zapisi(const QString &putanja);
    std::optional<QString> PitajImeZaSpremanje();
    bool Odbij(const QString &tekst);
    void PorukaUcitavanja(qint32 rezultat, const QString &putanja);

    TDokument &dok_;
    TProzorDokumenta &prozor_;
};
