// The seam between the commands and the person at the screen: every message
// box and file dialog goes through the current TUpiti, so tests can answer
// them without a person.
#pragma once

#include <QFlags>
#include <QString>
#include <optional>

class QPrinter;
class QWidget;

// A message box's icon and buttons, under QMessageBox's names and with its
// values, which the real dialog takes as they are: the document and its
// commands ask without knowing widgets.
struct TPoruka {
    enum Icon { NoIcon = 0, Information = 1, Warning = 2, Critical = 3, Question = 4 };
    enum StandardButton {
        NoButton = 0x00000000,
        Ok = 0x00000400,
        Yes = 0x00004000,
        No = 0x00010000,
        Cancel = 0x00400000,
    };
    Q_DECLARE_FLAGS(StandardButtons, StandardButton)
};
Q_DECLARE_OPERATORS_FOR_FLAGS(TPoruka::StandardButtons)

struct TDatotecniDijalog {
    QString naslov;            // window title
    QString filter;            // Qt filter list, entries separated by ";;"
    QString odabraniFilter;    // the entry selected at first
    QString zadanaEkstenzija;  // added to a typed name without one, e.g. "ul"
    QString predlozenoIme;     // proposed file name (may be empty)
    bool pitajZaPrepisivanje = false;  // save: ask before replacing a file
    bool moraPostojati = false;        // open: the file must exist
    // Each entry of filter shows its text alone, without the last "(…)"
    // from which Qt reads its patterns (filters made by PostaviFilter).
    bool samoOpisi = false;
};

// A dialog's file types given as "text|patterns|text|patterns…" ("All
// Files (*.*)|*.*|…", patterns separated by ";"): each entry shows its text
// exactly, "*.*" matches every name as it does where that form comes from,
// also one without a dot, and entry odabrani (from 0) is selected at first.
void PostaviFilter(TDatotecniDijalog &d, const QString &opis, int odabrani);

class TUpiti {
public:
    virtual ~TUpiti() = default;
    virtual TPoruka::StandardButton Poruka(QWidget *roditelj, TPoruka::Icon ikona, const QString &naslov,
                                           const QString &tekst, TPoruka::StandardButtons gumbi) = 0;
    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<QString> Otvori(QWidget *roditelj, const TDatotecniDijalog &d) = 0;
    virtual std::optional<QString> Spremi(QWidget *roditelj, const TDatotecniDijalog &d) = 0;
    // The standard print dialog: the printer to print on once confirmed,
    // nothing when cancelled. The printer setup dialog works on the same
    // printer, so that what is chosen there holds for the next print.
    virtual QPrinter *Ispis(QWidget *roditelj) = 0;
    virtual void PostavkeIspisa(QWidget *roditelj) = 0;
};

// The seam in force: the real dialogs unless a test installed its own.
TUpiti &Upiti();
// Installs another seam (nullptr restores the real dialogs).
void PostaviUpiti(TUpiti *upiti);
// Makes pravi the real dialogs: the program gives the windows' own
// (shell/prozori/PraviUpiti.h) at its start.
void PostaviPraveUpite(TUpiti *pravi);
