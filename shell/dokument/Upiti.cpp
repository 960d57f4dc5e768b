/*
 * Keeps two dialog objects, an installed one that takes precedence and the program's own, and
 * turns a piped list of file types into Qt's filter string.
 */
#include "shell/dokument/Upiti.h"

#include <QStringList>
#include <QtGlobal>

namespace {
TUpiti *trenutniUpiti = nullptr;
TUpiti *praviUpiti = nullptr;
}  // namespace

TUpiti &Upiti()
{
    TUpiti *upiti = trenutniUpiti ? trenutniUpiti : praviUpiti;
    if (!upiti)
        qFatal("A dialog was asked for, but no dialogs are installed (PostaviPraveUpite or PostaviUpiti)");
    return *upiti;
}

void PostaviUpiti(TUpiti *upiti) { trenutniUpiti = upiti; }

void PostaviPraveUpite(TUpiti *pravi) { praviUpiti = pravi; }

void PostaviFilter(TDatotecniDijalog &d, const QString &opis, int odabrani)
{
    const QStringList dijelovi = opis.split(u'|');
    QStringList unosi;
    // The bound skips a last part without a partner; "Text|*.a;*.*" gives the one entry "Text (*.a
    // *)".
    for (qsizetype i = 0; i + 1 < dijelovi.size(); i += 2) {
        QStringList uzorci = dijelovi.at(i + 1).split(u';', Qt::SkipEmptyParts);
        for (QString &u : uzorci)
            if (u == QLatin1String("*.*"))
                u = QStringLiteral("*");
        unosi << dijelovi.at(i) + QStringLiteral(" (") + uzorci.join(u' ') + u')';
    }
    d.filter = unosi.join(QStringLiteral(";;"));
    // An index outside the list gives an empty string.
    d.odabraniFilter = unosi.value(odabrani);
    d.samoOpisi = true;
}
