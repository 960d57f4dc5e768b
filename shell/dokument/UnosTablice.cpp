/*
 * Moves bounds or time-series points between the document and text, by paste, CSV import and CSV
 * export. Paste and import both end in Primijeni, which parses and checks the whole text before it
 * changes anything, so a refused table leaves the document as it was. The Sadrzaj given at
 * construction selects the arrays and the count through Vrijednost and Broj, and the rest of the
 * code is the same for both kinds.
 */
#include "shell/dokument/UnosTablice.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>

#include "shell/dokument/Dokument.h"
#include "shell/dokument/Tablica.h"
#include "shell/dokument/Upiti.h"

namespace {

const char *const NaslovUvoza = QT_TRANSLATE_NOOP("TUnosTablice", "Uvoz");
const char *const Filter = QT_TRANSLATE_NOOP("TUnosTablice", "Tablice (*.csv *.txt);;Sve Datoteke (*)");

QString Popis(const QList<int> &brojevi)
{
    QStringList t;
    for (int b : brojevi)
        t << QString::number(b);
    return t.join(QStringLiteral(", "));
}

}  // namespace

TUnosTablice::TUnosTablice(TDokument &dok, Sadrzaj sadrzaj) : dok_(dok), sadrzaj_(sadrzaj) {}

QString TUnosTablice::SavjetUvoza()
{
    return tr(
        "Dva stupca brojeva iz CSV ili tekstualne datoteke (stupci odvojeni tabulatorom, "
        "točkom sa zarezom ili razmakom; decimalna točka ili zarez).");
}

QString TUnosTablice::SavjetIzvoza()
{
    return tr("Točke u CSV datoteku: x;y u retku, točne vrijednosti.");
}

// For bounds, column 1 is DG and column 2 GG; for points they are x and y. Rows count from 1 like
// the document's arrays, and nothing is checked here, so callers must keep row within the array.
// Any col other than 1 means the second column.
double &TUnosTablice::Vrijednost(Sadrzaj sadrzaj, TParametri &p, int col, int row)
{
    if (sadrzaj == Granice)
        return col == 1 ? p.DG[row] : p.GG[row];
    return col == 1 ? p.Tocke[row].x : p.Tocke[row].y;
}

double TUnosTablice::Vrijednost(Sadrzaj sadrzaj, const TParametri &p, int col, int row)
{
    if (sadrzaj == Granice)
        return col == 1 ? p.DG[row] : p.GG[row];
    return col == 1 ? p.Tocke[row].x : p.Tocke[row].y;
}

qint32 &TUnosTablice::Broj(Sadrzaj sadrzaj, TParametri &p) { return sadrzaj == Granice ? p.Dim : p.BrToc; }

qint32 TUnosTablice::Broj(Sadrzaj sadrzaj, const TParametri &p)
{
    return sadrzaj == Granice ? p.Dim : p.BrToc;
}

void TUnosTablice::Greska(QWidget *roditelj, const QString &tekst) const
{
    Upiti().Poruka(roditelj, TPoruka::Warning, tr(NaslovUvoza),
                   tr("%1\nNišta nije promijenjeno.").arg(tekst), TPoruka::Ok);
}

// With cijela the text replaces the whole table and must have two columns; otherwise it is laid
// over the table from the given cell. All refusals come before Izmijeni, which makes the closing
// sentence of Greska true.
bool TUnosTablice::Primijeni(QWidget *roditelj, const QString &tekst, int col, int row,
                             bool cijela, bool zarezOdvaja)
{
    const int najvise = sadrzaj_ == Granice ? MaxVarijabli : MaxTocaka;
    const TTablica t = ProcitajTablicu(tekst, 2, zarezOdvaja);
    if (!t.losiRedovi.isEmpty()) {
        Greska(roditelj, tr("Neispravni reci: %1. Svaki redak treba imati "
                            "jednako mnogo brojeva (%2), odvojenih %3.")
                             .arg(Popis(t.losiRedovi))
                             .arg(cijela ? 2 : qMax(t.stupaca, 1))
                             .arg(zarezOdvaja ? tr("zarezom, tabulatorom ili točkom sa zarezom")
                                              : tr("tabulatorom, točkom sa zarezom ili razmakom")));
        return false;
    }
    if (t.redovi.isEmpty()) {
        Greska(roditelj, tr("Nema brojeva."));
        return false;
    }
    if (cijela && t.stupaca != 2) {
        Greska(roditelj, tr("Potrebna su dva stupca brojeva."));
        return false;
    }
    // Two columns fill both value columns; one goes where the cursor is.
    if (t.stupaca == 2 || col < 1 || col > 2)
        col = 1;
    row = qMax(row, 1);
    // The last row written, counted from 1: four rows pasted at row 3 end at row 6. Entry najvise
    // still exists because the arrays have an unused entry 0, so only a larger zadnji is refused.
    const int zadnji = row + int(t.redovi.size()) - 1;
    if (zadnji > najvise) {
        Greska(roditelj, tr("Najviše %1 redaka (do retka %2 ih treba %3).")
                             .arg(najvise)
                             .arg(zadnji)
                             .arg(t.redovi.size()));
        return false;
    }

    // The values and the count change within one Izmijeni call, so the whole table is one change
    // of the document.
    dok_.Izmijeni([&](TParametri &p) {
        for (int i = 0; i < t.redovi.size(); ++i) {
            for (int k = 0; k < t.stupaca; ++k) {
                const double v = t.redovi[i][k];
                Vrijednost(sadrzaj_, p, col + k, row + i) = v;
            }
        }
        qint32 &broj = Broj(sadrzaj_, p);
        // An import sets the count to its own number of rows, even if that is smaller. A paste can
        // only raise it: ending at row 6, it leaves a count of 10 alone and turns 4 into 6.
        broj = cijela ? zadnji : qMax(broj, zadnji);
    });
    return true;
}

// A comma in pasted text is a decimal comma, never a separator.
bool TUnosTablice::Zalijepi(QWidget *roditelj, const QString &tekst, int col, int row)
{
    return Primijeni(roditelj, tekst, col, row, false);
}

// False covers a cancelled dialog, which shows no message, as well as a failure, which has already
// been reported.
bool TUnosTablice::Uvezi(QWidget *roditelj)
{
    TDatotecniDijalog d;
    d.naslov = tr(NaslovUvoza);
    d.filter = tr(Filter);
    d.moraPostojati = true;
    const std::optional<QString> put = Upiti().Otvori(roditelj, d);
    if (!put)
        return false;
    QFile f(*put);
    if (!f.open(QIODevice::ReadOnly)) {
        Greska(roditelj, tr("Datoteka se ne može otvoriti (%1): %2")
                             .arg(*put, f.errorString()));
        return false;
    }
    // Numbers, separators and line ends are ASCII; any other byte is in a
    // header or makes its line malformed either way.
    const bool csv = put->endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
    return Primijeni(roditelj, QString::fromLatin1(f.readAll()), 1, 1, true, csv);
}

bool TUnosTablice::Izvezi(QWidget *roditelj)
{
    TDatotecniDijalog d;
    d.naslov = tr("Izvoz");
    d.filter = tr(Filter);
    d.zadanaEkstenzija = QStringLiteral("csv");
    d.pitajZaPrepisivanje = true;
    const std::optional<QString> put = Upiti().Spremi(roditelj, d);
    if (!put)
        return false;
    const TParametri &p = dok_.Parametri();
    QList<std::pair<double, double>> parovi;
    for (int i = 1; i <= qBound(0, Broj(sadrzaj_, p), MaxTocaka); ++i)
        parovi.append({Vrijednost(sadrzaj_, p, 1, i), Vrijednost(sadrzaj_, p, 2, i)});
    const QByteArray zapis = ZapisiTablicu(parovi);
    // The data goes to a temporary file that takes the chosen name at commit, so an existing file
    // survives a failed export.
    QSaveFile f(*put);
    // Unbuffered: a write cut short (a full disk) fails here and does not
    // replace the file.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || f.write(zapis) != zapis.size() || !f.commit()) {
        Upiti().Poruka(roditelj, TPoruka::Critical, tr("Izvoz"),
                       tr("Datoteka se ne može snimiti (%1)!!!\n%2")
                           .arg(*put, f.errorString()),
                       TPoruka::Ok);
        return false;
    }
    return true;
}
