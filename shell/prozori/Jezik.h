// The workbench's languages: Croatian, its own (the texts in the code are the
// Croatian ones), and English, from the program's translation. One place
// picks the language of a start and installs it: the program's translator,
// Qt's own translations for its dialogs and buttons, and the locale whose
// numbers the windows show. Windows made afterwards speak it; a language
// chosen in the options takes effect at the next start.
//
// A new text: write it in Croatian inside tr() (or QCoreApplication::
// translate() / QT_TRANSLATE_NOOP() outside a class), then run
//   cmake --build build --target update_translations
// and give its English in shell/prijevodi/morvik_en.ts (Qt Linguist, or by
// hand: the entry's <translation> without type="unfinished").
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QCoreApplication;

inline constexpr char JezikHrvatski[] = "hr";
inline constexpr char JezikEngleski[] = "en";

// "hr" or "en" for a language named as a person or the environment names it
// ("en", "EN", "en_GB.UTF-8", "hr_HR"); empty for any other.
QString KodJezika(const QString &naziv);

// The language of a start: the one asked for on the command line; else the
// one chosen in the options; else English when the environment's LANGUAGE
// begins with "en"; else Croatian.
QString JezikPokretanja(const QString &izNaredbe, const QString &izabran, const QString &okolina);

// Takes "--lang X" or "--lang=X" out of the program's arguments (the first
// of them is the program) and returns X, as it stands (empty when the value
// is missing), so that the caller can tell one that names no language;
// nothing when the option is not there.
std::optional<QString> JezikIzArgumenata(QStringList &argumenti);

// The language chosen in the options, kept with the user's settings; empty
// while none was chosen.
QString IzabraniJezik();
void IzaberiJezik(const QString &kod);

// Installs the language (Croatian for any code but "en"): the program's
// translation, Qt's translations (Croatian ones for Croatian, none for
// English) and the default locale. Replaces what an earlier call installed.
// False when a translation it needs is missing; the texts concerned then
// stay as written (the program's in Croatian, Qt's in English).
bool PostaviJezik(QCoreApplication &app, const QString &kod);

// The language installed last ("hr" before any).
QString TrenutniJezik();

// The folder that holds the program's compiled translations: installed
// beside the program, or else the build's; empty when neither holds them.
QString MjestoPrijevoda();
