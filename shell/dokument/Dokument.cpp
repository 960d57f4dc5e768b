/*
 * Applies edits, New, load and save to the one document. Field edits go through Izmijeni, while
 * the other commands replace the record, name or flags directly. Promijenjen is emitted last, so a
 * listener reads the finished state. ZapamtiSvojeBrojeve copies counts out of parametri_, so it
 * must run after the record is replaced.
 */
#include "shell/dokument/Dokument.h"

#include "shell/dokument/Cp1250.h"
#include "shell/dokument/PoljeFormule.h"

TDokument::TDokument(QObject *parent) : QObject(parent) {}

void TDokument::OznaciIzmjenu()
{
    modified_ = true;
    emit Promijenjen();
}

QString TDokument::JedanRed(const QString &tekst)
{
    QString jedanRed = tekst;
    // CR LF is one line end, so it becomes one blank like a lone CR or LF.
    jedanRed.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar &c : jedanRed) {
        if (c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return jedanRed;
}

QByteArray TDokument::IspFormIzTeksta(const QString &tekst)
{
    // The cut follows the encoding because the limit counts bytes; with one byte per character, no
    // character is split.
    return UCp1250(JedanRed(tekst)).left(MaxIspForm);
}

void TDokument::PostaviFormatIspisa(const QString &tekst)
{
    Izmijeni([&tekst](TParametri &p) { p.IspForm = IspFormIzTeksta(tekst); });
}

void TDokument::PostaviFormulu(const QString &tekst)
{
    Izmijeni([&tekst](TParametri &p) { p.Formula = FormulaIzTeksta(tekst); });
}

void TDokument::ZapamtiSvojeBrojeve()
{
    zeljeniM_ = parametri_.M;
    zeljeniBrMut_ = parametri_.BrMut;
}

void TDokument::Pocetak()
{
    currentFile_.clear();
    ZapamtiSvojeBrojeve();
    modified_ = false;
    hasFileName_ = false;
    emit Promijenjen();
}

void TDokument::Novi()
{
    // The copy carries over what PostaviPocetneVrijednosti leaves alone, so a fresh TParametri
    // here would lose the bounds and points.
    TParametri zapis = parametri_;
    PostaviPocetneVrijednosti(zapis);
    Novi(zapis);
}

void TDokument::Novi(const TParametri &zapis)
{
    currentFile_ = tr("Untitled") + QString::number(untitledCounter_) + QStringLiteral(".ul");
    parametri_ = zapis;
    ZapamtiSvojeBrojeve();
    modified_ = true;
    hasFileName_ = false;
    untitledCounter_ = untitledCounter_ == 65535 ? 1 : untitledCounter_ + 1;
    emit Promijenjen();
}

void TDokument::Ucitaj(const QString &put, const TParametri &zapis)
{
    parametri_ = zapis;
    currentFile_ = put;
    ZapamtiSvojeBrojeve();
    emit Promijenjen();
}

void TDokument::Spremljen(const QString &put)
{
    currentFile_ = put;
    hasFileName_ = true;
    modified_ = false;
    emit Promijenjen();
}
