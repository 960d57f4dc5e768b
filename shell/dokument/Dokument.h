// The one parameter document that the shell edits: the record, the file it
// belongs to and whether it has unsaved changes. Every change goes through
// here and is announced by Promijenjen, so the windows follow the document
// instead of each command setting them.
#pragma once

#include <QObject>
#include <QString>

#include "shell/dokument/MorvikDllHeader.h"

class TDokument : public QObject {
    Q_OBJECT
public:
    explicit TDokument(QObject *parent = nullptr);

    const TParametri &Parametri() const { return parametri_; }
    // Full path, or "UntitledN.ul" for a new document; empty before the
    // first New or Open.
    const QString &CurrentFile() const { return currentFile_; }
    // Changes not yet written to the file.
    bool Modified() const { return modified_; }
    // Opened from or saved to a file the user chose.
    bool HasFileName() const { return hasFileName_; }
    // Number of the next new document.
    quint16 UntitledCounter() const { return untitledCounter_; }
    // A document is open from the first New or Open on; there is no Close.
    bool Otvoren() const { return !currentFile_.isEmpty(); }

    // An edit in the panel or a grid editor: promjena changes the record and
    // the document is modified, also when the record ends as it was.
    template <class F>
    void Izmijeni(F &&promjena)
    {
        promjena(parametri_);
        OznaciIzmjenu();
    }
    void OznaciIzmjenu();

    // What the user last chose for M and BrMut while this document is
    // edited: the population cap pulls a count down, and the count comes
    // back up to this as the population grows again. Every New and every
    // load starts from the document's own counts.
    qint32 ZeljeniM() const { return zeljeniM_; }
    qint32 ZeljeniBrMut() const { return zeljeniBrMut_; }
    void ZapamtiZeljeniM(qint32 m) { zeljeniM_ = m; }
    void ZapamtiZeljeniBrMut(qint32 brMut) { zeljeniBrMut_ = brMut; }

    // The format field's text as the template: Windows-1250 bytes, a line
    // break turned into one blank (the field is one line, and the file's
    // template ends at the first line end), cut to MaxIspForm bytes.
    void PostaviFormatIspisa(const QString &tekst);
    static QByteArray IspFormIzTeksta(const QString &tekst);
    // The text with each line break (CR LF, CR, LF, a line or paragraph
    // separator) turned into one blank.
    static QString JedanRed(const QString &tekst);

    // The formula field's text as the formula (PoljeFormule.h): Windows-1250
    // bytes, each line break one LF.
    void PostaviFormulu(const QString &tekst);

    // The state without a document, as the program starts.
    void Pocetak();
    // New: the next generated name, the start-up values of the scalar fields
    // and the format (bounds and points stay), modified and without a file
    // name; the counter goes on (65535 is followed by 1, never by 0).
    void Novi();
    // New with the values of zapis (an experiment's configuration).
    void Novi(const TParametri &zapis);
    // A file was loaded: its record and path. The flags stay until Spremljen.
    void Ucitaj(const QString &put, const TParametri &zapis);
    // The document now is the file put: named, not modified.
    void Spremljen(const QString &put);

signals:
    // Any change of the record, the file name or the flags.
    void Promijenjen();

private:
    void ZapamtiSvojeBrojeve();

    TParametri parametri_;
    QString currentFile_;
    bool modified_ = false;
    bool hasFileName_ = false;
    quint16 untitledCounter_ = 1;
    qint32 zeljeniM_ = parametri_.M;
    qint32 zeljeniBrMut_ = parametri_.BrMut;
};
