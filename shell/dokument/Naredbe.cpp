#include "Naredbe.h"

#include <QFileInfo>

#include "MorvikDllHeader.h"
#include "Upiti.h"

namespace {

const QString NaslovPrograma = QStringLiteral("Morvik V0.8");

TDatotecniDijalog Dijalog(const QString &naslov)
{
    TDatotecniDijalog d;
    d.naslov = naslov;
    d.filter = FilterDatoteka();
    d.odabraniFilter = FilterUlaznih();
    d.zadanaEkstenzija = QStringLiteral("ul");
    return d;
}

}  // namespace

QString FilterDatoteka()
{
    // "*" rather than "*.*": names without a dot are files too.
    return QStringLiteral("All Files (*);;") + FilterUlaznih();
}

QString FilterUlaznih() { return QStringLiteral("Morvik Ulazna Datoteka (*.ul)"); }

TNaredbe::TNaredbe(TProzorDokumenta &prozor) : prozor_(prozor) {}

QString TNaredbe::NaslovGlavnog() const
{
    return NaslovPrograma + QStringLiteral(" - ") + CurrentFile;
}

void TNaredbe::PostaviKontrole(const TKontrole &k)
{
    kontrole_ = k;
    prozor_.PrimijeniKontrole(k);
}

void TNaredbe::Pocetak()
{
    CurrentFile.clear();
    Modified = false;
    HasFileName = false;
    PostaviKontrole(TKontrole{});
}

void TNaredbe::Izmijenjeno()
{
    Modified = true;
    TKontrole k = kontrole_;
    k.Save = true;
    k.SaveAs = true;
    PostaviKontrole(k);
}

void TNaredbe::NakonUrednika()
{
    TKontrole k = kontrole_;
    k.Save = Modified;
    // Save As stays available while a document is open, even with nothing
    // changed in the editor.
    k.SaveAs = DokumentOtvoren();
    PostaviKontrole(k);
}

bool TNaredbe::Zapisi(const QString &putanja)
{
    QString razlog;
    if (SaveParamFile(putanja, Parametri, &razlog))
        return true;
    Upiti().Poruka(prozor_.Roditelj(), QMessageBox::Critical, QStringLiteral("Greska"),
                   QStringLiteral("Datoteka se ne može snimiti (") + putanja
                       + QStringLiteral(")!!!\n") + razlog,
                   QMessageBox::Ok);
    return false;
}

// Offers to save the document that is about to be replaced. False when a
// write failed: the command that asked ends there.
bool TNaredbe::SpremiPrethodni()
{
    if (!Modified)
        return true;
    if (HasFileName) {
        const auto odgovor = Upiti().Poruka(
            prozor_.Roditelj(), QMessageBox::Question, QStringLiteral("Confirm"),
            QStringLiteral("Da li da snimim prijašnju datoteku?"),
            QMessageBox::Yes | QMessageBox::No);
        if (odgovor == QMessageBox::Yes)
            return Zapisi(CurrentFile);
        return true;
    }
    TDatotecniDijalog d = Dijalog(QStringLiteral("Sačuvaj Datoteku"));
    d.predlozenoIme = QFileInfo(CurrentFile).fileName();
    d.pitajZaPrepisivanje = true;
    if (const auto putanja = Upiti().Spremi(prozor_.Roditelj(), d))
        return Zapisi(*putanja);
    return true;
}

void TNaredbe::FileNew()
{
    if (!SpremiPrethodni())
        return;
    CurrentFile = QStringLiteral("Untitled") + QString::number(UntitledCounter)
                  + QStringLiteral(".ul");
    PostaviPocetneVrijednosti(Parametri);
    prozor_.PrikaziDokument();
    prozor_.PostaviNaslov(NaslovGlavnog());
    Modified = true;
    HasFileName = false;
    // 65535 is followed by 1: 0 would name a document Untitled0.ul.
    UntitledCounter = UntitledCounter == 65535 ? 1 : UntitledCounter + 1;
    PostaviKontrole(TKontrole{true, true, true, true, true});
}

void TNaredbe::FileOpen()
{
    if (prozor_.RunInProgress()) {
        Upiti().Poruka(prozor_.Roditelj(), QMessageBox::Information, QStringLiteral("Obavijest"),
                       QStringLiteral("Genetski Algoritam je u tijeku: zaustavite ga prije "
                                      "otvaranja druge datoteke!"),
                       QMessageBox::Ok);
        return;
    }
    if (!SpremiPrethodni())
        return;
    TDatotecniDijalog d = Dijalog(QStringLiteral("Otvori Novu Datoteku"));
    d.moraPostojati = true;
    if (const auto putanja = Upiti().Otvori(prozor_.Roditelj(), d))
        OtvoriDatoteku(*putanja);
}

bool TNaredbe::OtvoriDatoteku(const QString &Putanja)
{
    if (!LoadParamFile(Putanja, Parametri))
        return false;
    CurrentFile = Putanja;
    TKontrole k = kontrole_;
    k.Panel = true;
    k.EditMenu = true;
    PostaviKontrole(k);
    prozor_.PrikaziDokument();
    prozor_.PostaviNaslov(NaslovGlavnog());
    Modified = false;
    HasFileName = true;
    PostaviKontrole(TKontrole{true, true, false, true, true});
    return true;
}

void TNaredbe::FileSave()
{
    if (!Modified)
        return;
    if (HasFileName) {
        if (!Zapisi(CurrentFile))
            return;
        Modified = false;
    } else {
        TDatotecniDijalog d = Dijalog(QStringLiteral("Sačuvaj Datoteku"));
        d.predlozenoIme = QFileInfo(CurrentFile).fileName();
        d.pitajZaPrepisivanje = true;
        const auto putanja = Upiti().Spremi(prozor_.Roditelj(), d);
        if (putanja) {
            if (!Zapisi(*putanja))
                return;
            CurrentFile = *putanja;
            prozor_.PostaviNaslov(NaslovGlavnog());
            HasFileName = true;
            Modified = false;
        }
    }
    TKontrole k = kontrole_;
    k.Save = Modified;
    // Save As stays available after a cancelled dialog as well.
    k.SaveAs = true;
    PostaviKontrole(k);
}

void TNaredbe::FileSaveAs()
{
    TDatotecniDijalog d = Dijalog(QStringLiteral("Sačuvaj Datoteku"));
    d.predlozenoIme = QFileInfo(CurrentFile).fileName();
    d.pitajZaPrepisivanje = true;
    const auto putanja = Upiti().Spremi(prozor_.Roditelj(), d);
    if (!putanja || !Zapisi(*putanja))
        return;
    CurrentFile = *putanja;
    HasFileName = true;
    Modified = false;
    TKontrole k = kontrole_;
    k.Save = false;
    k.SaveAs = true;
    PostaviKontrole(k);
    prozor_.PostaviNaslov(NaslovGlavnog());
}

void TNaredbe::Start()
{
    if (prozor_.RunInProgress()) {
        Upiti().Poruka(prozor_.Roditelj(), QMessageBox::Information, QStringLiteral("Obavijest"),
                       QStringLiteral("Genetski Algoritam je u tijeku: zaustavite ga prije "
                                      "novog pokretanja!"),
                       QMessageBox::Ok);
        return;
    }
    if (Modified) {
        Upiti().Poruka(prozor_.Roditelj(), QMessageBox::Warning, QStringLiteral("Obavijest"),
                       QStringLiteral("Datoteku treba snimiti prije pokretanja Genetskog "
                                      "Algoritma!!"),
                       QMessageBox::Ok);
        return;
    }
    const qint32 rezultat = UcitajUStroj(CurrentFile);
    if (rezultat == MORVIK_NEMA_DATOTEKE) {
        PorukaNemaDatoteke(CurrentFile);
        return;
    }
    if (rezultat != MORVIK_UCITANO)
        return;
    if (const qint32 kod = ProvjeriParametre(); kod != MORVIK_PARAMETRI_U_REDU) {
        Upiti().Poruka(prozor_.Roditelj(), QMessageBox::Critical, QStringLiteral("Greska"),
                       PorukaProvjere(kod), QMessageBox::Ok);
        return;
    }
    prozor_.PrikaziProzorVrste(QStringLiteral("Morvik - ") + CurrentFile);
}
