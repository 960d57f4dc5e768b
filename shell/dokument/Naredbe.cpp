/*
 * Carries out the file commands on the document: it asks before unsaved work is replaced or
 * closed, writes or loads the parameter file, and then updates the document's name and flags.
 * SpremiPrije gates New, both ways of opening from the window, and the opening of an experiment's
 * configuration; false from it ends the command. Zapisi and OtvoriDatoteku report their own
 * failures, so callers just return. Start works from the file on disk, not from the record in
 * memory, which is why it insists on a saved document first.
 */
#include "shell/dokument/Naredbe.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "shell/dokument/Dokument.h"
#include "shell/dokument/MorvikDllHeader.h"
#include "shell/dokument/PoljeFormule.h"
#include "run/Ucitavanje.h"
#include "shell/dokument/Upiti.h"

namespace {

const QString NaslovPrograma = QStringLiteral("Morvik V0.8");

// Settings shared by the open and save dialogs. Callers add what differs: an existing file for
// opening, a suggested name and the overwrite question for saving.
TDatotecniDijalog Dijalog(const QString &naslov)
{
    TDatotecniDijalog d;
    d.naslov = naslov;
    PostaviFilter(d, TNaredbe::tr("All Files (*.*)|*.*|Morvik Ulazna Datoteka (*.ul)|*.ul"), 1);
    d.zadanaEkstenzija = QStringLiteral("ul");
    return d;
}

}  // namespace

TKontrole KontroleDokumenta(const TDokument &dok)
{
    if (!dok.Otvoren())
        return {};
    // Filled by position in the member order Panel, EditMenu, Save, SaveAs, Start, so a member
    // added or moved in TKontrole must be matched here.
    return {true, true, dok.Modified(), true, true};
}

QString NaslovGlavnog(const TDokument &dok)
{
    if (!dok.Otvoren())
        return NaslovPrograma;
    return NaslovPrograma + QStringLiteral(" - ") + dok.CurrentFile();
}

TNaredbe::TNaredbe(TDokument &dok, TProzorDokumenta &prozor) : dok_(dok), prozor_(prozor) {}

void TNaredbe::Pocetak() { dok_.Pocetak(); }

// Writes the record and reports a failure, but leaves the document's name and modified flag alone.
// A caller that wants the document to take the path calls Spremljen after a true result.
bool TNaredbe::Zapisi(const QString &putanja)
{
    QString razlog;
    if (SaveParamFile(putanja, dok_.Parametri(), &razlog))
        return true;
    Upiti().Poruka(prozor_.Roditelj(), TPoruka::Critical, tr("Greska"),
                   tr("Datoteka se ne može snimiti (%1)!!!\n%2").arg(putanja, razlog),
                   TPoruka::Ok);
    return false;
}

// An empty result means the dialog was cancelled. What that means is up to the caller: replacing
// an untitled document goes on, while closing one stops.
std::optional<QString> TNaredbe::PitajImeZaSpremanje()
{
    TDatotecniDijalog d = Dijalog(tr("Sačuvaj Datoteku"));
    d.predlozenoIme = QFileInfo(dok_.CurrentFile()).fileName();
    d.pitajZaPrepisivanje = true;
    return Upiti().Spremi(prozor_.Roditelj(), d);
}

// True means the command was refused and the user told, so the caller must return at once. With no
// run in progress it shows nothing and returns false.
bool TNaredbe::Odbij(const QString &tekst)
{
    if (!prozor_.RunInProgress())
        return false;
    Upiti().Poruka(prozor_.Roditelj(), TPoruka::Information, tr("Obavijest"), tekst,
                   TPoruka::Ok);
    return true;
}

// Offers to save a modified document before it is replaced or the window
// closes. False when the command must end there: the user cancelled, or the
// write failed (and was reported).
bool TNaredbe::SpremiPrije(TPovod povod)
{
    if (!dok_.Modified())
        return true;
    // A new document that is replaced goes straight to the save dialog, and
    // cancelling it drops the document.
    if (povod == TPovod::Zamjena && !dok_.HasFileName()) {
        const auto putanja = PitajImeZaSpremanje();
        // A cancelled dialog and a successful write both give true; a path whose write failed
        // gives false, so the document is not replaced after a failed save.
        return !putanja || Zapisi(*putanja);
    }
    const QString pitanje =
        povod == TPovod::Zamjena
            ? tr("Da li da snimim prijašnju datoteku?")
            : tr("Da li da snimim izmjene u datoteci %1?")
                  .arg(QFileInfo(dok_.CurrentFile()).fileName());
    const auto odgovor =
        Upiti().Poruka(prozor_.Roditelj(), TPoruka::Question, tr("Confirm"),
                       pitanje, TPoruka::Yes | TPoruka::No | TPoruka::Cancel);
    if (odgovor == TPoruka::No)
        return true;
    // What remains besides Yes is Cancel, which ends the command with the document untouched.
    if (odgovor != TPoruka::Yes)
        return false;
    // Before New and Open the replaced document keeps its name and flags
    // even when written; on closing it is saved as Save would.
    if (dok_.HasFileName()) {
        if (!Zapisi(dok_.CurrentFile()))
            return false;
        if (povod == TPovod::Zatvaranje)
            dok_.Spremljen(dok_.CurrentFile());
        return true;
    }
    // Closing a new document: it must really be saved, so a cancelled
    // dialog cancels the close.
    const auto putanja = PitajImeZaSpremanje();
    if (!putanja || !Zapisi(*putanja))
        return false;
    dok_.Spremljen(*putanja);
    return true;
}

void TNaredbe::FileNew()
{
    // Asked before Novi, which replaces the record that would have to be saved.
    if (!SpremiPrije(TPovod::Zamjena))
        return;
    dok_.Novi();
    prozor_.PrikaziDokument();
}

void TNaredbe::FileOpen()
{
    // Checked ahead of the save question, so a refused Open neither asks about the old document
    // nor writes it.
    if (Odbij(tr("Genetski Algoritam je u tijeku: zaustavite ga prije otvaranja druge datoteke!")))
        return;
    if (!SpremiPrije(TPovod::Zamjena))
        return;
    TDatotecniDijalog d = Dijalog(tr("Otvori Novu Datoteku"));
    d.moraPostojati = true;
    if (const auto putanja = Upiti().Otvori(prozor_.Roditelj(), d))
        OtvoriDatoteku(*putanja);
}

void TNaredbe::OtvoriPrevucenu(const QString &Putanja)
{
    if (Odbij(tr("Genetski Algoritam je u tijeku: zaustavite ga prije otvaranja druge datoteke!")))
        return;
    if (!SpremiPrije(TPovod::Zamjena))
        return;
    OtvoriDatoteku(Putanja);
}

// Every code but MORVIK_NEMA_DATOTEKE gets the text for a broken file, so this must be called with
// failures only.
void TNaredbe::PorukaUcitavanja(qint32 rezultat, const QString &putanja)
{
    const QString tekst = rezultat == MORVIK_NEMA_DATOTEKE
                              ? tr("Datoteka se ne može otvoriti (%1)!!!")
                              : tr("Greska u ulaznoj datoteci (%1)!!!");
    Upiti().Poruka(prozor_.Roditelj(), TPoruka::Critical, tr("Greska"), tekst.arg(putanja),
                   TPoruka::Ok);
}

bool TNaredbe::OtvoriDatoteku(const QString &Putanja)
{
    // Bounds and points beyond the loaded counts keep what they held.
    TParametri zapis = dok_.Parametri();
    // The load goes into the copy, so a file that fails leaves the open document, its name and its
    // flags as they were.
    if (const qint32 rezultat = LoadParamFile(Putanja, zapis); rezultat != MORVIK_UCITANO) {
        PorukaUcitavanja(rezultat, Putanja);
        return false;
    }
    dok_.Ucitaj(Putanja, zapis);
    prozor_.PrikaziDokument();
    // Must follow PrikaziDokument: filling the panel runs its change rules, and the document is to
    // end up recorded as saved under Putanja whatever those did.
    dok_.Spremljen(Putanja);
    return true;
}

// The bytes take a detour through a temporary file that is removed with its folder on return. The
// document therefore never gets that path as its name: Novi takes the values alone, and a later
// Save asks for a name.
bool TNaredbe::OtvoriKaoNovi(const QByteArray &sadrzaj)
{
    if (Odbij(tr("Genetski Algoritam je u tijeku: zaustavite ga prije otvaranja druge datoteke!")))
        return false;
    if (!SpremiPrije(TPovod::Zamjena))
        return false;
    // The engine reads parameter files only by name.
    QTemporaryDir mapa;
    const QString put = mapa.filePath(QStringLiteral("konfiguracija.ul"));
    QFile f(put);
    // The byte count and the flush catch a write cut short before the engine could read a
    // truncated file. Any failure here is reported as a file that cannot be opened.
    if (!mapa.isValid() || !f.open(QIODevice::WriteOnly) || f.write(sadrzaj) != sadrzaj.size() || !f.flush()) {
        PorukaUcitavanja(MORVIK_NEMA_DATOTEKE, put);
        return false;
    }
    f.close();
    TParametri zapis = dok_.Parametri();
    if (const qint32 rezultat = LoadParamFile(put, zapis); rezultat != MORVIK_UCITANO) {
        PorukaUcitavanja(rezultat, put);
        return false;
    }
    dok_.Novi(zapis);
    prozor_.PrikaziDokument();
    return true;
}

void TNaredbe::FileSave()
{
    if (!dok_.Modified())
        return;
    if (dok_.HasFileName()) {
        if (Zapisi(dok_.CurrentFile()))
            dok_.Spremljen(dok_.CurrentFile());
        return;
    }
    // Spremljen is reached only after a path was chosen and written; a cancelled dialog or failed
    // write leaves the document modified and untitled.
    if (const auto putanja = PitajImeZaSpremanje(); putanja && Zapisi(*putanja))
        dok_.Spremljen(*putanja);
}

// Unlike Save it does not look at Modified, so an unchanged document can be written under another
// name, which it then takes as its own.
void TNaredbe::FileSaveAs()
{
    if (const auto putanja = PitajImeZaSpremanje(); putanja && Zapisi(*putanja))
        dok_.Spremljen(*putanja);
}

bool SpremljenZaRun(const TDokument &dok, QWidget *roditelj)
{
    if (!dok.Modified())
        return true;
    Upiti().Poruka(roditelj, TPoruka::Warning, TNaredbe::tr("Obavijest"),
                   TNaredbe::tr("Datoteku treba snimiti prije pokretanja Genetskog Algoritma!!"),
                   TPoruka::Ok);
    return false;
}

// The checks run from cheap to costly and the first failure ends the start: run in progress,
// formula, unsaved changes, loading, limits. The formula comes before the saved check, so a broken
// one is reported even while the document is still modified.
void TNaredbe::Start()
{
    if (Odbij(tr("Genetski Algoritam je u tijeku: zaustavite ga prije novog pokretanja!")))
        return;
    // The formula field marks where its formula breaks; this says why.
    if (ImaPoljeFormule(dok_.Parametri())) {
        if (const TProvjeraFormule f = ProvjeriFormuluDokumenta(dok_.Parametri()); !f.Ispravna) {
            Upiti().Poruka(prozor_.Roditelj(), TPoruka::Critical, tr("Greska"),
                           PorukaNeispravneFormule(f.Poruka), TPoruka::Ok);
            return;
        }
    }
    // The preparation below reads the file by name, so unsaved changes would be missing from the
    // run.
    if (!SpremljenZaRun(dok_, prozor_.Roditelj()))
        return;
    // Loaded and checked here once; the run window's Start takes the same
    // load while the file stays as it is.
    const morvik::PripremaRuna p = morvik::PripremiRun(QFile::encodeName(dok_.CurrentFile()).toStdString());
    // A file the engine finds broken is not announced here.
    if (p.Ucitano.Rezultat == morvik::Ucitavanje::Losa)
        return;
    if (p.Ucitano.Rezultat != morvik::Ucitavanje::Ucitano) {
        PorukaUcitavanja(MORVIK_NEMA_DATOTEKE, dok_.CurrentFile());
        return;
    }
    if (p.Prekrsaj != MORVIK_PARAMETRI_U_REDU) {
        Upiti().Poruka(prozor_.Roditelj(), TPoruka::Critical, tr("Greska"),
                       PorukaProvjere(p.Prekrsaj), TPoruka::Ok);
        return;
    }
    prozor_.PrikaziProzorVrste(dok_.CurrentFile());
}

// No and Cancel both keep the window open when the document is unmodified; for a modified one, No
// closes without saving.
bool TNaredbe::Zatvaranje()
{
    if (dok_.Modified())
        return SpremiPrije(TPovod::Zatvaranje);
    const auto odgovor = Upiti().Poruka(prozor_.Roditelj(), TPoruka::Question,
                                        tr("Confirm"), tr("Are you sure ?"),
                                        TPoruka::Yes | TPoruka::No | TPoruka::Cancel);
    return odgovor == TPoruka::Yes;
}
