// The seam between the commands and the person at the screen: every message
// box and file dialog goes through the current TUpiti, so tests can answer
// them without a person.
#pragma once

#include <QMessageBox>
#include <QString>
#include <optional>

class QWidget;

struct TDatotecniDijalog {
    QString naslov;            // window title
    QString filter;            // Qt filter list, entries separated by ";;"
    QString odabraniFilter;    // the entry selected at first
    QString zadanaEkstenzija;  // added to a typed name without one, e.g. "ul"
    QString predlozenoIme;     // proposed file name (may be empty)
    bool pitajZaPrepisivanje = false;  // save: ask before replacing a file
    bool moraPostojati = false;        // open: the file must exist
};

class TUpiti {
public:
    virtual ~TUpiti() = default;
    virtual QMessageBox::StandardButton Poruka(QWidget *roditelj, QMessageBox::Icon ikona,
                                               const QString &naslov, const QString &tekst,
                                               QMessageBox::StandardButtons gumbi) = 0;
    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<QString> Otvori(QWidget *roditelj, const TDatotecniDijalog &d) = 0;
    virtual std::optional<QString> Spremi(QWidget *roditelj, const TDatotecniDijalog &d) = 0;
    // The standard print and printer setup dialogs; whatever is chosen there,
    // nothing is printed.
    virtual void Ispis(QWidget *roditelj) = 0;
    virtual void PostavkeIspisa(QWidget *roditelj) = 0;
};

// The seam in force: the real dialogs unless a test installed its own.
TUpiti &Upiti();
// Installs another seam (nullptr restores the real dialogs).
void PostaviUpiti(TUpiti *upiti);
// The real dialogs (with the windows, in prozori/).
TUpiti &PraviUpiti();
