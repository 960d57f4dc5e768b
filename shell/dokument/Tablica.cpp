/*
 * Turns pasted or imported text into rows of numbers and numbers back into text. ProcitajTablicu
 * splits the text into lines, Polja picks the separator for each line, and BrojPolja decides what
 * counts as a number, also when a header is recognised. Malformed lines are collected rather than
 * ending the reading, so the caller can name them all and must check losiRedovi before using the
 * rows.
 */
#include "shell/dokument/Tablica.h"

#include <QRegularExpression>

#include <cmath>

#include "run/Brojevi.h"

std::optional<double> BrojPolja(const QString &polje)
{
    static const QRegularExpression oblik(
        QStringLiteral(R"(^[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)([eE][+-]?[0-9]+)?$)"));
    QString tekst = polje.trimmed();
    if (!oblik.match(tekst).hasMatch())
        return std::nullopt;
    tekst.replace(u',', u'.');
    // QByteArray reads the C locale's point whatever the process locale is.
    bool ok = false;
    const double v = tekst.toLatin1().toDouble(&ok);
    // A well-formed number can still be out of range: "1e999" is refused here.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

namespace {

// A tab or semicolon wins over a comma even when commas separate, so "1,5;2" stays 1.5 and 2 in a
// .csv too. Empty fields between separators are kept and make the line malformed; runs of blanks
// count as one separator.
QStringList Polja(const QString &redak, bool zarezOdvaja)
{
    static const QRegularExpression znakovi(QStringLiteral("[\t;]"));
    static const QRegularExpression praznine(QStringLiteral("\\s+"));
    if (redak.contains(znakovi))
        return redak.split(znakovi);
    if (zarezOdvaja && redak.contains(u','))
        return redak.split(u',');
    return redak.split(praznine, Qt::SkipEmptyParts);
}

// A header names the columns: none of its fields is a number ("t, CO2").
bool Zaglavlje(const QStringList &polja)
{
    for (const QString &p : polja)
        if (BrojPolja(p))
            return false;
    return true;
}

}  // namespace

TTablica ProcitajTablicu(const QString &tekst, int najviseStupaca, bool zarezOdvaja)
{
    // CR LF stands first so that it ends one line, not two, and the reported line numbers stay
    // right.
    static const QRegularExpression krajRetka(QStringLiteral("\r\n|\r|\n"));
    TTablica t;
    const QStringList linije = tekst.split(krajRetka);
    bool prvi = true;
    for (int i = 0; i < linije.size(); ++i) {
        const QString redak = linije.at(i).trimmed();
        if (redak.isEmpty())
            continue;
        const QStringList polja = Polja(redak, zarezOdvaja);
        const bool zaglavlje = prvi && Zaglavlje(polja);
        prvi = false;
        if (zaglavlje)
            continue;
        QList<double> vrijednosti;
        for (const QString &p : polja) {
            const std::optional<double> v = BrojPolja(p);
            if (!v)
                break;
            vrijednosti << *v;
        }
        // Until a row has been accepted, a line is measured against itself, so a malformed first
        // line does not set the column count for the rest.
        const int ocekivano = t.redovi.isEmpty() ? int(polja.size()) : t.stupaca;
        if (vrijednosti.size() != polja.size() || polja.size() != ocekivano
            || polja.size() > najviseStupaca) {
            t.losiRedovi << i + 1;
            continue;
        }
        t.stupaca = ocekivano;
        t.redovi << vrijednosti;
    }
    return t;
}

QString TekstBroja(double v)
{
    // Up to 1e15 every whole number has all its digits exact; adding zero
    // turns -0 into 0.
    if (std::isfinite(v) && v == std::nearbyint(v) && std::fabs(v) < 1e15)
        return QString::number(v + 0.0, 'f', 0);
    return QString::fromStdString(morvik::TocanRealni(v));
}

QByteArray ZapisiTablicu(const QList<std::pair<double, double>> &parovi)
{
    const auto broj = [](double v) { return QByteArray::fromStdString(morvik::TocanRealni(v)); };
    QByteArray z;
    for (const auto &[x, y] : parovi)
        z += broj(x) + ';' + broj(y) + "\r\n";
    return z;
}
