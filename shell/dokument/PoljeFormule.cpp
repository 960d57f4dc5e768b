/*
 * Translates between the formula as the field shows it, in UTF-16 characters, and as the engine
 * compiles it, in Windows-1250 bytes. Bajtovi converts the text and keeps a map back to the
 * characters, through which ProvjeriFormuluPolja turns the engine's byte position into a selection
 * in the field. The document's formula takes the same path after conversion to text, so both get
 * the same verdict. Names and messages from the run layer are converted here as well.
 */
#include "shell/dokument/PoljeFormule.h"

#include <QCoreApplication>
#include <QLocale>

#include <vector>

#include "run/ProvjeraFormule.h"
#include "shell/dokument/Cp1250.h"
#include "shell/dokument/MorvikDllHeader.h"

namespace {

// The bytes of the field's text and, for each byte, the character it comes
// from (a CR LF pair is one line break, a pair of surrogates one character).
struct TBajtovi {
    QByteArray bajtovi;
    std::vector<int> znak;
};

bool PrijelomRetka(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// The map works only if UCp1250 yields exactly one byte for each piece passed to it, because one
// entry is stored per piece. "a", CR, LF, "b+" gives the four bytes a, LF, b, + with the map 0, 1,
// 3, 4, 5.
TBajtovi Bajtovi(const QString &tekst)
{
    TBajtovi b;
    for (int i = 0; i < tekst.size(); ++i) {
        const int pocetak = i;
        QString znak(tekst.at(i));
        if (PrijelomRetka(tekst.at(i))) {
            if (tekst.at(i) == u'\r' && i + 1 < tekst.size() && tekst.at(i + 1) == u'\n')
                ++i;
            znak = QStringLiteral("\n");
        } else if (tekst.at(i).isHighSurrogate() && i + 1 < tekst.size() && tekst.at(i + 1).isLowSurrogate()) {
            znak += tekst.at(++i);
        }
        b.bajtovi += UCp1250(znak);
        b.znak.push_back(pocetak);
    }
    // One entry past the last byte, so that an error at the text's end, or a token reaching it,
    // has a character position too. It also keeps the map from being empty.
    b.znak.push_back(int(tekst.size()));
    return b;
}

// The workbench's language, as the language installed at its start set the
// default locale.
morvik::JezikPoruke Jezik()
{
    return QLocale().language() == QLocale::English ? morvik::JezikPoruke::Engleski : morvik::JezikPoruke::Hrvatski;
}

}  // namespace

bool ImaPoljeFormule(const TParametri &p) { return morvik::JeFormula(p.RbrFje); }

QByteArray FormulaIzTeksta(const QString &tekst) { return Bajtovi(tekst).bajtovi; }

QString TekstFormule(const TParametri &p) { return IzCp1250(p.Formula); }

TProvjeraFormule ProvjeriFormuluPolja(const QString &tekst, qint32 rbrFje, qint32 dim)
{
    const TBajtovi b = Bajtovi(tekst);
    const morvik::GreskaFormule g = morvik::ProvjeriFormulu(b.bajtovi.toStdString(), rbrFje, dim, Jezik());
    TProvjeraFormule p;
    if (g.Dobro())
        return p;
    p.Ispravna = false;
    p.Poruka = IzCp1250(QByteArray::fromStdString(g.Poruka));
    // Clamped to the map, so a position outside the text lands on its start or end.
    const auto znak = [&b](int bajt) { return b.znak[size_t(qBound(0, bajt, int(b.znak.size()) - 1))]; };
    p.Pocetak = znak(g.Mjesto);
    // Taken as a difference of character positions, since a line break can be two characters but
    // one byte. In the example at Bajtovi, a token at byte 2 of length 1 gives Pocetak 3 and
    // Duljina 4 - 3 = 1.
    p.Duljina = znak(g.Mjesto + g.Duljina) - p.Pocetak;
    return p;
}

TProvjeraFormule ProvjeriFormuluDokumenta(const TParametri &p)
{
    return ProvjeriFormuluPolja(TekstFormule(p), p.RbrFje, p.Dim);
}

namespace {

QString Poruka(const std::optional<morvik::GreskaFormule> &g)
{
    return g ? IzCp1250(QByteArray::fromStdString(g->Poruka)) : QString();
}

}  // namespace

QString PorukaFormuleStroja() { return Poruka(morvik::GreskaFormuleStroja(Jezik())); }

QString PorukaFormuleParametara(const morvik::Parametri &p) { return Poruka(morvik::GreskaFormuleParametara(p, Jezik())); }

QString PorukaNeispravneFormule(const QString &poruka)
{
    if (poruka.isEmpty())
        return QCoreApplication::translate("PoljeFormule", "Formula nije ispravna.");
    return QCoreApplication::translate("PoljeFormule", "Formula nije ispravna: %1").arg(poruka);
}

QStringList ImenaIzRuna(const std::vector<std::string> &imena)
{
    QStringList r;
    for (const std::string &ime : imena)
        r << QString::fromLatin1(ime);
    return r;
}

QStringList ImenaVarijabli(const TParametri &p)
{
    if (!ImaPoljeFormule(p))
        return {};
    return ImenaIzRuna(morvik::ImenaFormule(p.Formula.toStdString(), p.RbrFje, p.Dim));
}

// With the names a and b, k = 2 gives "b" and k = 3 gives "x3"; an empty list, as for the built-in
// functions, gives x<k> throughout.
QString OznakaVarijable(const QStringList &imena, int k)
{
    return k >= 1 && k <= imena.size() ? imena.at(k - 1) : QStringLiteral("x%1").arg(k);
}
