/*
 * Moves parameters between the document's form, the run layer's form and the file, and puts the
 * engine's check codes into words. Saving converts the record, takes its canonical text and
 * replaces the file through a temporary one, or writes in place where the folder allows none.
 * Loading goes through the engine: the run layer reads the file first, and the record is then
 * filled from the parameters the engine holds. Both conversions walk the same field list, with an
 * overload per field type doing the copying.
 */
#include "shell/dokument/MorvikDllHeader.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

#include "run/Ucitavanje.h"
#include "shell/dokument/PoljeFormule.h"

namespace polja = morvik::polja;

void PostaviPocetneVrijednosti(TParametri &rec)
{
    // Integers take their described initial value and byte strings become empty. Fields of other
    // types, the arrays among them, keep what they held.
    polja::ZaSvakoPoljeDatoteke(rec, [](const polja::Opis &o, auto &v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, qint32>)
            v = o.Pocetna;
        else if constexpr (std::is_same_v<T, QByteArray>)
            v.clear();
    });
}

namespace {

// One field between the run layer's form and the document's: the same
// integers and bytes; the arrays shifted by one, a point's x and y paired.
void UParametar(qint32 v, int32_t &p) { p = v; }
void UParametar(const QByteArray &v, std::string &p) { p = v.toStdString(); }
// Element 0 of the document's array has no counterpart: v[1] goes to p[0]. N is deduced from p,
// and the whole array is copied whatever its counter says.
template <std::size_t N>
void UParametar(const std::array<double, N + 1> &v, std::array<double, N> &p)
{
    std::copy(v.begin() + 1, v.end(), p.begin());
}
template <std::size_t N>
void UParametar(const std::array<TTocka, N / 2 + 1> &v, std::array<double, N> &p)
{
    // Point 1 fills p[0] and p[1], point 2 fills p[2] and p[3].
    for (std::size_t k = 0; k < N / 2; ++k) {
        p[2 * k] = v[k + 1].x;
        p[2 * k + 1] = v[k + 1].y;
    }
}

// The unnamed count matters only to arrays; it is here so that one call in UDokument fits every
// field type.
void UPolje(int32_t p, qint32 &v, int32_t) { v = p; }
void UPolje(const std::string &p, QByteArray &v, int32_t) { v = QByteArray::fromStdString(p); }
template <std::size_t N>
void UPolje(const std::array<double, N> &p, std::array<double, N + 1> &v, int32_t uporabi)
{
    // Copies just the values in use, clipped to the array's size. Elements past them keep their
    // earlier contents, and a count of 0 copies nothing.
    for (int32_t k = 0; k < std::min<int32_t>(uporabi, N); ++k)
        v[k + 1] = p[k];
}
template <std::size_t N>
void UPolje(const std::array<double, N> &p, std::array<TTocka, N / 2 + 1> &v, int32_t uporabi)
{
    // Here the count is of points, not numbers: 3 fills v[1] to v[3] from p[0] to p[5].
    for (int32_t k = 0; k < std::min<int32_t>(uporabi, N / 2); ++k)
        v[k + 1] = {p[2 * k], p[2 * k + 1]};
}

// The value of the integer o.
int32_t Cijeli(const morvik::Parametri &p, const polja::Opis &o)
{
    // The field is recognised by the address of its description, so o must be the very object the
    // walk hands out, not a copy. Without a match the result is 0.
    int32_t v = 0;
    polja::ZaSvakoPoljeDatoteke(p, [&](const polja::Opis &polje, const auto &x) {
        if constexpr (std::is_same_v<std::decay_t<decltype(x)>, int32_t>)
            if (&polje == &o)
                v = x;
    });
    return v;
}

}  // namespace

morvik::Parametri UParametre(const TParametri &rec)
{
    morvik::Parametri p;
    polja::ZaSvakaDvaPolja(rec, p, [](const polja::Opis &, const auto &v, auto &x) { UParametar(v, x); });
    return p;
}

void UDokument(const morvik::Parametri &p, TParametri &rec)
{
    // The count comes from p, not from rec, so it is right even when rec's own counter has not
    // been filled yet. An array without a Brojac gets 0 and is left alone.
    polja::ZaSvakaDvaPolja(p, rec, [&](const polja::Opis &o, const auto &x, auto &v) {
        UPolje(x, v, o.Brojac ? Cijeli(p, *o.Brojac) : 0);
    });
}

namespace {

// Writes zapis over the file itself, for a folder that takes no temporary
// file: the old bytes are read first, and put back when the new ones do not
// all go in.
bool ZapisiNaMjesto(const QString &FileName, const QByteArray &zapis, const QString &zastoNe,
                    QString *Razlog)
{
    QFile datoteka(FileName);
    // ReadWrite does not truncate on opening, which keeps the old bytes readable for the restore.
    if (!datoteka.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        *Razlog = QCoreApplication::translate(
                      "SaveParamFile",
                      "U mapi se ne može napraviti privremena datoteka (%1), a ni sama "
                      "datoteka ne može se otvoriti za pisanje (%2).")
                      .arg(zastoNe, datoteka.errorString());
        return false;
    }
    const QByteArray staro = datoteka.readAll();
    // Used for both the new bytes and the restore. The seek is needed because reading or an
    // earlier write left the position elsewhere; the resize cuts the old tail, as when 700 bytes
    // replace 900.
    const auto upisi = [&datoteka](const QByteArray &b) {
        return datoteka.seek(0) && datoteka.write(b) == b.size() && datoteka.resize(b.size())
               && datoteka.size() == b.size();
    };
    if (upisi(zapis))
        return true;
    // Taken before the restore, whose own file operations could change the error text.
    const QString greska = datoteka.errorString();
    *Razlog = (upisi(staro) ? QCoreApplication::translate(
                                  "SaveParamFile",
                                  "U mapi se ne može napraviti privremena datoteka, pa se pisalo "
                                  "u samu datoteku, i to nije uspjelo (%1). Prijašnji sadržaj "
                                  "datoteke je vraćen.")
                            : QCoreApplication::translate(
                                  "SaveParamFile",
                                  "U mapi se ne može napraviti privremena datoteka, pa se pisalo "
                                  "u samu datoteku, i to nije uspjelo (%1). Prijašnji sadržaj se "
                                  "nije mogao vratiti: datoteka je možda nepotpuna."))
                  .arg(greska);
    return false;
}

}  // namespace

// Razlog may be null and is written only on failure.
bool SaveParamFile(const QString &FileName, const TParametri &Rec, QString *Razlog)
{
    QString razlog;
    if (!Razlog)
        Razlog = &razlog;
    const QByteArray zapis = QByteArray::fromStdString(morvik::KanonskiZapis(UParametre(Rec)));
    QSaveFile datoteka(FileName);
    // Unbuffered: a write that does not all go in (a full disk) is seen at
    // once, and the file is not replaced by what did.
    if (!datoteka.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // A file marked read-only is refused here, before the in-place path is tried.
        const QFileInfo postojeca(FileName);
        if (postojeca.exists() && !postojeca.isWritable()) {
            *Razlog = QCoreApplication::translate("SaveParamFile", "Datoteka je samo za čitanje (%1).")
                          .arg(datoteka.errorString());
            return false;
        }
        // A file that may be written, in a folder that takes no new file
        // (read-only): written in place.
        return ZapisiNaMjesto(FileName, zapis, datoteka.errorString(), Razlog);
    }
    // A short write skips commit(), so the temporary file is discarded and the named file keeps
    // its contents.
    if (datoteka.write(zapis) != zapis.size() || !datoteka.commit()) {
        *Razlog = QCoreApplication::translate(
                      "SaveParamFile",
                      "Zapisivanje nije uspjelo (%1); datoteka je ostala kakva je bila.")
                      .arg(datoteka.errorString());
        return false;
    }
    return true;
}

namespace {

// The run layer's loading as the engine's result codes.
qint32 Ucitaj(const QString &FileName)
{
    // Any result without a case of its own is reported as a missing file.
    switch (morvik::UcitajParametre(QFile::encodeName(FileName).toStdString()).Rezultat) {
    case morvik::Ucitavanje::Ucitano:
        return MORVIK_UCITANO;
    case morvik::Ucitavanje::Losa:
        return MORVIK_LOSA_DATOTEKA;
    case morvik::Ucitavanje::UTijeku:
        return MORVIK_RUN_U_TIJEKU;
    default:
        return MORVIK_NEMA_DATOTEKE;
    }
}

}  // namespace

QString PorukaProvjere(qint32 kod)
{
    switch (kod) {
    case MORVIK_GRESKA_VPOP:
        return QCoreApplication::translate("PorukaProvjere",
                                           "Veličina populacije mora biti od 1 do %1!")
            .arg(MaxVPop);
    case MORVIK_GRESKA_DIM:
        return QCoreApplication::translate("PorukaProvjere",
                                           "Dimenzija problema mora biti od 1 do %1!")
            .arg(MaxVarijabli);
    case MORVIK_GRESKA_BRB:
        return QCoreApplication::translate("PorukaProvjere",
                                           "Broj bitova za binarni prikaz mora biti od 1 do %1!")
            .arg(MaxBrB);
    case MORVIK_GRESKA_M:
        return QCoreApplication::translate("PorukaProvjere",
                                           "Broj jedinki za eliminaciju smije biti najviše veličina "
                                           "populacije manje 2 (Steady State)!");
    case MORVIK_GRESKA_TURNIR_VPOP:
        return QCoreApplication::translate("PorukaProvjere",
                                           "Turnirska selekcija traži populaciju od barem 3 jedinke!");
    case MORVIK_GRESKA_MUTACIJA_VPOP:
        return QCoreApplication::translate("PorukaProvjere",
                                           "Mutacija traži populaciju od barem 2 jedinke!");
    // The code carries no detail about the formula; the wording is built from what
    // PorukaFormuleStroja() returns at the time of this call.
    case MORVIK_GRESKA_FORMULA:
        return PorukaNeispravneFormule(PorukaFormuleStroja());
    // An unknown code still yields a message, with its number in it.
    default:
        return QCoreApplication::translate("PorukaProvjere",
                                           "Parametri se ne mogu pokrenuti (greška %1)!")
            .arg(kod);
    }
}

// Rec changes only when loading succeeds. Even then, array elements beyond the loaded counts keep
// their old values: with 3 loaded values, v[4] onwards stays as it was.
qint32 LoadParamFile(const QString &FileName, TParametri &Rec)
{
    const qint32 rezultat = Ucitaj(FileName);
    if (rezultat != MORVIK_UCITANO)
        return rezultat;

    // Must follow a successful Ucitaj, since the values are taken from the engine and not from the
    // loading call's result.
    UDokument(morvik::ParametriStroja(), Rec);
    return MORVIK_UCITANO;
}
