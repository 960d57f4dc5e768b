/*
 * Settles which of the two languages a start speaks and installs the translator and default locale
 * that go with it. The option taken from the arguments, the stored choice and the environment are
 * weighed by JezikPokretanja, and the resulting code goes to PostaviJezik, which needs a living
 * application object. The installed translators and the current code are file-level state without
 * a lock, so the calls belong on one thread.
 */
#include "shell/prozori/Jezik.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

namespace {

const QString Kljuc = QStringLiteral("jezik");
const QString PrijevodPrograma = QStringLiteral("morvik_en");

QString trenutni = QLatin1String(JezikHrvatski);
// What PostaviJezik installed, taken out again by its next call.
QTranslator *prijevodPrograma = nullptr;
QTranslator *prijevodQt = nullptr;

// Takes the pointer by reference and leaves it null, so a repeated call, or one before anything
// was installed, does nothing.
void Ukloni(QTranslator *&prijevod)
{
    if (!prijevod)
        return;
    QCoreApplication::removeTranslator(prijevod);
    delete prijevod;
    prijevod = nullptr;
}

// The user's settings of the workbench (~/.config/Morvik/Morvik.conf).
QSettings Postavke() { return QSettings(QStringLiteral("Morvik"), QStringLiteral("Morvik")); }

bool ImaPrijevod(const QString &mapa)
{
    // The test for an empty folder comes first, because otherwise the name would become
    // "/morvik_en.qm" and be looked for at the root.
    return !mapa.isEmpty() && QFileInfo::exists(mapa + QLatin1Char('/') + PrijevodPrograma + QStringLiteral(".qm"));
}

}  // namespace

QString KodJezika(const QString &naziv)
{
    // "en_GB.UTF-8" is cut at the underscore to "en"; "hr.UTF-8" has no underscore and is cut at
    // the dot to "hr".
    const QString jezik = naziv.trimmed().section(QLatin1Char('_'), 0, 0).section(QLatin1Char('.'), 0, 0).toLower();
    if (jezik == QLatin1String(JezikHrvatski) || jezik == QLatin1String(JezikEngleski))
        return jezik;
    return {};
}

QString JezikPokretanja(const QString &izNaredbe, const QString &izabran, const QString &okolina)
{
    // A name of neither language counts as not given: "--lang=de" falls through to the stored
    // choice.
    for (const QString &kod : {KodJezika(izNaredbe), KodJezika(izabran)})
        if (!kod.isEmpty())
            return kod;
    // LANGUAGE is a list of languages by preference, "en_GB:en".
    if (okolina.startsWith(QLatin1String(JezikEngleski)))
        return QLatin1String(JezikEngleski);
    return QLatin1String(JezikHrvatski);
}

std::optional<QString> JezikIzArgumenata(QStringList &argumenti)
{
    const QString opcija = QStringLiteral("--lang");
    // The first match ends the search, so removing entries inside the loop skips nothing; a second
    // "--lang" stays in the list.
    for (qsizetype i = 1; i < argumenti.size(); ++i) {
        const QString a = argumenti.at(i);
        if (a.startsWith(opcija + QLatin1Char('='))) {
            argumenti.removeAt(i);
            return a.mid(opcija.size() + 1);
        }
        if (a == opcija) {
            const bool imaVrijednost = i + 1 < argumenti.size();
            const QString jezik = imaVrijednost ? argumenti.at(i + 1) : QString();
            // The argument after "--lang" goes with it, whatever it is; as the last argument the
            // option goes alone and gives an empty value.
            argumenti.remove(i, imaVrijednost ? 2 : 1);
            return jezik;
        }
    }
    return std::nullopt;
}

QString IzabraniJezik() { return KodJezika(Postavke().value(Kljuc).toString()); }

void IzaberiJezik(const QString &kod)
{
    QSettings p = Postavke();
    // An unknown code is stored as empty text, which IzabraniJezik reads back as no choice.
    p.setValue(Kljuc, KodJezika(kod));
    p.sync();
}

bool PostaviJezik(QCoreApplication &app, const QString &kod)
{
    Ukloni(prijevodPrograma);
    Ukloni(prijevodQt);
    const bool engleski = KodJezika(kod) == QLatin1String(JezikEngleski);
    // Set before the load, so TrenutniJezik names the requested language even when this call
    // returns false.
    trenutni = QLatin1String(engleski ? JezikEngleski : JezikHrvatski);
    QLocale::setDefault(engleski ? QLocale(QLocale::English, QLocale::UnitedStates)
                                 : QLocale(QLocale::Croatian, QLocale::Croatia));

    // Qt's own texts are English; Croatian takes them from the system's Qt
    // translations (qt_hr names qtbase_hr and the other modules').
    auto *prijevod = new QTranslator(&app);
    const bool ucitano =
        engleski ? prijevod->load(PrijevodPrograma, MjestoPrijevoda())
                 : prijevod->load(QLocale(QLocale::Croatian, QLocale::Croatia), QStringLiteral("qt"),
                                  QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!ucitano) {
        // Deleted before either file-level pointer receives it, so both stay null and the next
        // call has nothing to remove.
        delete prijevod;
        return false;
    }
    QCoreApplication::installTranslator(prijevod);
    (engleski ? prijevodPrograma : prijevodQt) = prijevod;
    return true;
}

QString TrenutniJezik() { return trenutni; }

QString MjestoPrijevoda()
{
    const QString instalirano = QDir::cleanPath(
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral(MORVIK_PRIJEVODI_OD_PROGRAMA)));
    if (ImaPrijevod(instalirano))
        return instalirano;
    const QString gradnja = QStringLiteral(MORVIK_PRIJEVODI_GRADNJA);
    return ImaPrijevod(gradnja) ? gradnja : QString();
}
