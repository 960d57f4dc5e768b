#include "shell/prozori/Jezik.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool UcitajPrijevodeQt(QCoreApplication &app)
{
    // qt_hr loads qtbase_hr and the other modules' catalogues it names.
    auto *prijevod = new QTranslator(&app);
    if (!prijevod->load(QLocale(QLocale::Croatian, QLocale::Croatia), QStringLiteral("qt"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete prijevod;
        return false;
    }
    return QCoreApplication::installTranslator(prijevod);
}
