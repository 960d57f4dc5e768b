/*
 * Checks the plan of an experiment or a tuning, runs it through the external program morvik-exp,
 * and turns the database it fills into table rows, sentences and chart data. A plan passes
 * ProvjeriNacrtEksperimenta before Pokreni builds the command line from the checked result. While
 * the process runs, its progress lines trigger Osvjezi, which rereads the database into rez_; Kraj
 * does so a last time and words the outcome. The free functions that make headings and rows take
 * that result as an argument and keep no state. Headings and rows come from separate functions
 * that must agree on the columns and their order.
 */
#include "shell/dokument/Eksperiment.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "exp/DatotekeEksperimenta.h"
#include "exp/Kljucevi.h"
#include "exp/Priprema.h"
#include "exp/Provjera.h"
#include "exp/Tablice.h"
#include "exp/Utrka.h"
#include "run/Kraj.h"
#include "run/Statusi.h"
#include "shell/dokument/PoljeFormule.h"

namespace mx = morvik::exp;

namespace {

// Enough for any grid a person compares by eye; the runner takes more.
constexpr int NajviseVrijednosti = 100;

// The status of a runner that did not start or did not exit by itself.
constexpr int BezStatusa = -1;

// Both directions go through UTF-8, so names and paths with Croatian letters survive the passage
// between Qt and the mx functions.
QString Q(const std::string &s) { return QString::fromStdString(s); }
std::string S(const QString &s) { return s.toStdString(); }

// Carries either the values or a reason. Callers test Razlog first, since V is empty when a reason
// is given.
struct TVrijednosti {
    std::vector<std::string> V;  // canonical
    QString Razlog;
};

TVrijednosti VrijednostiRaspona(const mx::Kljuc &k, const TVarijacija &v)
{
    if (k.Reprezentacija)
        return {{}, TEksperiment::tr("Prikaz se zadaje popisom: BINARNA, FP.")};
    if (v.Korak <= 0)
        return {{}, TEksperiment::tr("Korak mora biti veći od 0.")};
    if (v.Od > v.Do)
        return {{}, TEksperiment::tr("Početna vrijednost je veća od završne.")};
    // The count is taken in 64 bits because the distance between two 32-bit ends can exceed 32
    // bits. The range 10 to 50 with step 20 gives 40 / 20 + 1 = 3 values. The step was checked
    // above, so there is no division by zero.
    if ((static_cast<qint64>(v.Do) - v.Od) / v.Korak + 1 > NajviseVrijednosti)
        return {{}, TEksperiment::tr("Najviše %1 vrijednosti.").arg(NajviseVrijednosti)};
    TVrijednosti r;
    // The counter is 64-bit so that the last addition can go past the largest qint32 and still end
    // the loop. The end need not be hit: 10 to 50 with step 15 gives 10, 25 and 40.
    for (qint64 x = v.Od; x <= v.Do; x += v.Korak)
        r.V.push_back(std::to_string(x));
    return r;
}

TVrijednosti VrijednostiPopisa(const mx::Kljuc &k, const TVarijacija &v)
{
    // A comma separates values here, unlike in CitajCiljeve, where it is a decimal sign. "30,
    // 50;70" gives three values, and repeated separators yield no empty ones.
    static const QRegularExpression razmak(QStringLiteral("[,;\\s]+"));
    const QStringList dijelovi = v.Popis.split(razmak, Qt::SkipEmptyParts);
    if (dijelovi.isEmpty())
        return {{}, TEksperiment::tr("Upišite barem jednu vrijednost.")};
    if (dijelovi.size() > NajviseVrijednosti)
        return {{}, TEksperiment::tr("Najviše %1 vrijednosti.").arg(NajviseVrijednosti)};
    TVrijednosti r;
    for (const QString &d : dijelovi) {
        // An empty result means that the text is no value of this key. Duplicates are then sought
        // among the canonical forms, so two spellings that share one form count as the same value;
        // letting them through would plan the same configuration twice.
        const std::string kanon = mx::KanonskaVrijednost(k, S(d));
        if (kanon.empty())
            return {{}, k.Reprezentacija ? TEksperiment::tr("„%1“ nije BINARNA ni FP.").arg(d)
                                         : TEksperiment::tr("„%1“ nije cijeli broj.").arg(d)};
        if (std::find(r.V.begin(), r.V.end(), kanon) != r.V.end())
            return {{}, TEksperiment::tr("%1 je navedena dvaput.").arg(Q(kanon))};
        r.V.push_back(kanon);
    }
    return r;
}

QString OpisKonfiguracije(const mx::Konfiguracija &k)
{
    // Two settings read as "M=5 uz BrMut=3". With no settings the text is empty, which is why
    // ProvjeriGranice words that case differently.
    QStringList dijelovi;
    for (const mx::Postavka &p : k.Postavke)
        dijelovi << Q(p.Kljuc) + QLatin1Char('=') + Q(p.Vrijednost);
    return dijelovi.join(TEksperiment::tr(" uz "));
}

// Every configuration against the engine's limits; each reason goes beside
// the first varied key that takes part in the limit it breaks.
void ProvjeriGranice(const mx::Nacrt &n, const std::array<int, NajviseVarijacija> &polje, const TParametri &osnova,
                     TIzvorOsnove izvor, TProvjeraNacrta &r)
{
    const morvik::Parametri v = UParametre(osnova);
    for (const mx::Konfiguracija &k : mx::Konfiguracije(n)) {
        const int32_t kod = mx::PrekrsajKonfiguracije(v, k);
        if (kod == MORVIK_PARAMETRI_U_REDU)
            continue;
        // The general reason is the fallback, used when none of the keys in the broken limit is
        // varied and so no field could cure it.
        QString *mjesto = &r.Opci;
        for (std::string_view kljuc : mx::KljuceviGranice(kod)) {
            const auto i = std::find_if(n.Variranja.begin(), n.Variranja.end(),
                                        [&](const mx::Variranje &x) { return x.Kljuc == kljuc; });
            if (i != n.Variranja.end()) {
                // The index within n.Variranja is not the index of the field, because empty fields
                // are skipped. With fields 0 and 2 filled, polje begins 0, 2, so the second
                // variation puts its reason beside field 2.
                mjesto = &r.Razlog[polje[static_cast<std::size_t>(i - n.Variranja.begin())]];
                break;
            }
        }
        // The first reason for a place stays. Later configurations that break a limit reported at
        // the same place do not overwrite it, but the loop goes on, since they may concern another
        // field.
        if (!mjesto->isEmpty())
            continue;
        // A formula's fault is the configuration's, not the engine's now.
        const QString razlog = kod == MORVIK_GRESKA_FORMULA
                                   ? PorukaNeispravneFormule(PorukaFormuleParametara(mx::SaPostavkama(v, k.Postavke)))
                                   : PorukaProvjere(kod);
        *mjesto = !k.Postavke.empty()                        ? OpisKonfiguracije(k) + QStringLiteral(": ") + razlog
                  : izvor == TIzvorOsnove::NesnimljeniDokument ? TEksperiment::tr("Nesnimljeni dokument: %1").arg(razlog)
                                                                : TEksperiment::tr("Osnovna datoteka: %1").arg(razlog);
    }
}

QString RazlogCiljaIPoslova(const TNacrtEksperimenta &d)
{
    if (d.Poslova < 1)
        return TEksperiment::tr("Barem jedan run istodobno.");
    // CitajCiljeve turns unreadable text into NaN, and this is where such an entry is reported.
    // Infinite goals are refused by the same test.
    if (std::any_of(d.Ciljevi.begin(), d.Ciljevi.end(), [](double c) { return !std::isfinite(c); }))
        return TEksperiment::tr("Cilj mora biti broj.");
    return {};
}

// One range as the tuner takes it; the reason beside it when it cannot be.
std::optional<mx::Raspon> RasponIzPolja(const mx::Kljuc &k, const TRasponPodesavanja &r, QString &razlog)
{
    const QString ime = Q(std::string(k.Ime));
    // The representation has no step or ends to choose: both values are raced, and the number
    // fields of r are not looked at.
    if (k.Reprezentacija)
        return mx::ProcitajRaspon(S(ime) + "=BINARNA,FP").R;
    // The checks write into razlog and the test below reads it back, so the caller must pass it in
    // empty; an old reason would refuse a good range.
    if (r.Korak <= 0)
        razlog = TEksperiment::tr("Korak mora biti veći od 0.");
    else if (r.Od > r.Do)
        razlog = TEksperiment::tr("Početna vrijednost je veća od završne.");
    else if ((static_cast<qint64>(r.Do) - r.Od) % r.Korak != 0)
        razlog = TEksperiment::tr("%1 nije %2 uvećan za višekratnik koraka %3.").arg(r.Do).arg(r.Od).arg(r.Korak);
    if (!razlog.isEmpty())
        return std::nullopt;
    // The range is built by writing it as text, for example "M=10..50:20", and reading it back, so
    // the tuner's own reader has the last word on it.
    const mx::ProcitaniRaspon p =
        mx::ProcitajRaspon(S(ime + QStringLiteral("=%1..%2:%3").arg(r.Od).arg(r.Do).arg(r.Korak)));
    if (!p.Greska.empty()) {
        razlog = Q(p.Greska);
        return std::nullopt;
    }
    return p.R;
}

// The settings of a tuning as a whole, in the window's words; the tuner's
// own check after them for what they do not cover.
QString RazlogPostavkiUtrke(const mx::PostavkeUtrke &p)
{
    if (p.Rasponi.empty())
        return TEksperiment::tr("Odaberite barem jedan parametar za podešavanje.");
    // Only the difference between one setting and several matters here, so the product is capped
    // after each range. Ranges of 3 and 4 values give 12 settings; ranges of a single value give 1
    // and are refused.
    uint64_t postavki = 1;
    for (const mx::Raspon &r : p.Rasponi)
        postavki = std::min<uint64_t>(postavki * r.Broj(), uint64_t{1} << 32);
    if (postavki < 2)
        return TEksperiment::tr("Rasponi daju samo jednu postavku: nema se što podešavati.");
    // The condition is written as a negation so that NaN, for which both comparisons are false, is
    // refused as well.
    if (!(p.Alfa > 0.0 && p.Alfa < 1.0))
        return TEksperiment::tr("Razina značajnosti mora biti između 0 i 1.");
    // The first test compares candidates after PrviTest runs each, so two of them need twice that
    // number. With PrviTest at 5, a budget of 9 is refused and 10 passes.
    if (p.Budzet < 2 * static_cast<qint64>(p.PrviTest))
        return TEksperiment::tr("Proračun od %1 runova ne dostaje ni za prvi test dvaju kandidata (%2 runova).")
            .arg(p.Budzet)
            .arg(2 * p.PrviTest);
    // The last seed is PrvoSjeme + Budzet - 1. Comparing Budzet - 1 with the room left above the
    // first seed avoids a sum that would wrap in 32 bits. From seed 4294967290 the room is 5, so 6
    // runs fit and 7 do not.
    if (static_cast<quint64>(p.Budzet) - 1 > std::numeric_limits<quint32>::max() - p.PrvoSjeme)
        return TEksperiment::tr("Sjemena prelaze %1.").arg(std::numeric_limits<quint32>::max());
    return Q(mx::ProvjeriPostavkeUtrke(p));
}

TProvjeraNacrta ProvjeriPodesavanje(const TNacrtEksperimenta &d, const TParametri &osnova)
{
    // Utrka is filled only at the very end, so a result without it means that some reason was
    // given. The checks run from the single fields to the whole, and the trial draw comes last
    // because it needs complete settings.
    TProvjeraNacrta r;
    mx::PostavkeUtrke p;
    p.Budzet = d.Budzet;
    p.PrvoSjeme = d.PrvoSjeme;
    p.Sjeme = d.SjemeUtrke;
    p.Alfa = d.Alfa;
    bool dobri = true;
    for (std::size_t i = 0; i < d.Rasponi.size(); ++i) {
        const TRasponPodesavanja &x = d.Rasponi[i];
        // An empty key marks an unused row, which is neither a fault nor a range.
        if (x.Kljuc.isEmpty())
            continue;
        QString &razlog = r.RazlogRaspona[i];
        // Duplicates are compared by the name in the key found, not by the text of the row. A
        // range with a reason is not added, so it does not block a later row with the same key.
        const mx::Kljuc *k = mx::NadjiKljuc(S(x.Kljuc));
        if (!k)
            razlog = TEksperiment::tr("%1 se ne može podešavati.").arg(x.Kljuc);
        else if (std::any_of(p.Rasponi.begin(), p.Rasponi.end(), [&](const mx::Raspon &y) { return y.Kljuc == k->Ime; }))
            razlog = TEksperiment::tr("%1 je već odabran.").arg(Q(std::string(k->Ime)));
        else if (const auto raspon = RasponIzPolja(*k, x, razlog))
            p.Rasponi.push_back(*raspon);
        // Bad rows do not end the loop, so the user sees the reasons of all rows at once.
        dobri = dobri && razlog.isEmpty();
    }
    r.Opci = RazlogCiljaIPoslova(d);
    if (!dobri || !r.Opci.isEmpty())
        return r;
    r.Opci = RazlogPostavkiUtrke(p);
    if (!r.Opci.isEmpty())
        return r;
    // The first race as morvik-exp draws it, each draw against the limits.
    const morvik::Parametri v = UParametre(osnova);
    QString odbijeno;
    // The callback answers for one drawn setting: an empty string accepts it, a text refuses it.
    // The latest refusal also stays in odbijeno, so that the message below can show a concrete
    // example when no race can be formed.
    const mx::KorakUtrke k = mx::ZapocniUtrku(p, [&](const std::vector<mx::Postavka> &postavke) {
        const mx::Konfiguracija c{0, "", postavke};
        const int32_t kod = mx::PrekrsajKonfiguracije(v, c);
        if (kod == MORVIK_PARAMETRI_U_REDU)
            return std::string();
        odbijeno = OpisKonfiguracije(c) + QStringLiteral(": ") + PorukaProvjere(kod);
        return S(odbijeno);
    });
    if (!k.Greska.empty()) {
        r.Opci = TEksperiment::tr("Nijedna dva podešenja raspona ne mogu se izvesti. %1").arg(odbijeno);
        return r;
    }
    // The draw served only as a test and is dropped. What is handed on are the settings
    // themselves, from which Pokreni writes the runner's options.
    r.Utrka = std::move(p);
    return r;
}

}  // namespace

std::vector<double> CitajCiljeve(const QString &tekst)
{
    // The comma is not a separator, because it may be a decimal sign: "0,5; 1.5" gives 0.5 and
    // 1.5, whereas "1,2" is the single goal 1.2.
    static const QRegularExpression razmak(QStringLiteral("[;\\s]+"));
    std::vector<double> c;
    for (QString d : tekst.split(razmak, Qt::SkipEmptyParts)) {
        bool broj = false;
        // The C locale with a decimal point makes the reading independent of the language of the
        // workbench. Text that is no number is kept as NaN rather than dropped, so
        // RazlogCiljaIPoslova can refuse the plan instead of running it with a goal fewer.
        const double v = QLocale::c().toDouble(d.replace(QLatin1Char(','), QLatin1Char('.')), &broj);
        c.push_back(broj ? v : std::nan(""));
    }
    return c;
}

QString TekstCiljeva(const std::vector<double> &ciljevi)
{
    // Seventeen significant digits bring a double back exactly when it is read again, at the price
    // of 0.1 showing as 0.10000000000000001. The separator is one that CitajCiljeve splits at.
    QStringList t;
    for (const double c : ciljevi)
        t << QString::number(c, 'g', 17);
    return t.join(QStringLiteral("; "));
}

QStringList KljuceviVarijacije()
{
    QStringList r;
    for (const mx::Kljuc &k : mx::SviKljucevi())
        r << Q(std::string(k.Ime));
    return r;
}

TProvjeraNacrta ProvjeriNacrtEksperimenta(const TNacrtEksperimenta &d, const TParametri &osnova, TIzvorOsnove izvor)
{
    if (d.Podesavanje)
        return ProvjeriPodesavanje(d, osnova);
    // N is set only when neither a field nor the whole has a reason, so its presence means that
    // the plan passed. A tuning takes the other path above and fills Utrka instead.
    TProvjeraNacrta r;
    mx::Nacrt n;
    n.PrvoSjeme = d.PrvoSjeme;
    n.BrojSjemena = d.Runova;
    std::array<int, NajviseVarijacija> polje{};  // the field of each of n's variations
    for (int i = 0; i < NajviseVarijacija; ++i) {
        const TVarijacija &v = d.Varijacije[static_cast<std::size_t>(i)];
        if (v.Kljuc.isEmpty())
            continue;
        const mx::Kljuc *k = mx::NadjiKljuc(S(v.Kljuc));
        QString &razlog = r.Razlog[static_cast<std::size_t>(i)];
        if (!k) {
            razlog = TEksperiment::tr("%1 se ne može mijenjati.").arg(v.Kljuc);
            continue;
        }
        if (std::any_of(n.Variranja.begin(), n.Variranja.end(),
                        [&](const mx::Variranje &x) { return x.Kljuc == k->Ime; })) {
            razlog = TEksperiment::tr("%1 je već odabran.").arg(Q(std::string(k->Ime)));
            continue;
        }
        TVrijednosti vr = v.Raspon ? VrijednostiRaspona(*k, v) : VrijednostiPopisa(*k, v);
        if (!vr.Razlog.isEmpty()) {
            razlog = vr.Razlog;
            continue;
        }
        // The size before push_back is the index that the new variation is about to get, so this
        // line has to come first.
        polje[n.Variranja.size()] = i;
        n.Variranja.push_back({std::string(k->Ime), std::move(vr.V)});
    }
    // The seeds run from PrvoSjeme to PrvoSjeme + Runova - 1, summed in 64 bits. With the first
    // seed at 4294967295 one run passes and two are refused.
    if (d.Runova < 1)
        r.Opci = TEksperiment::tr("Barem jedno sjeme.");
    else if (static_cast<quint64>(d.PrvoSjeme) + d.Runova - 1 > std::numeric_limits<quint32>::max())
        r.Opci = TEksperiment::tr("Sjemena prelaze %1.").arg(std::numeric_limits<quint32>::max());
    else if (mx::PrevelikNacrt(n))
        r.Opci = TEksperiment::tr("Najviše %1 runova (konfiguracije × sjemena).").arg(mx::NajviseRunova);
    // A fault in the goals or the number of jobs replaces a reason about the seeds, since Opci
    // holds one text.
    if (const QString g = RazlogCiljaIPoslova(d); !g.isEmpty())
        r.Opci = g;
    // The limits are examined only for a plan without faults. A refused field is absent from n, so
    // its configurations would not be those the user asked for. The return also keeps a plan that
    // PrevelikNacrt refused from being expanded into all its configurations.
    if (std::any_of(r.Razlog.begin(), r.Razlog.end(), [](const QString &s) { return !s.isEmpty(); }) ||
        !r.Opci.isEmpty())
        return r;
    ProvjeriGranice(n, polje, osnova, izvor, r);
    if (std::all_of(r.Razlog.begin(), r.Razlog.end(), [](const QString &s) { return s.isEmpty(); }) &&
        r.Opci.isEmpty())
        r.N = std::move(n);
    return r;
}

TNacrtEksperimenta NacrtIzEksperimenta(const mx::Eksperiment &e, int poslova)
{
    // The way back from a stored experiment to the fields of the window. Values return as lists,
    // even where they were first given as a range, because the stored plan holds the values
    // themselves.
    TNacrtEksperimenta d;
    // Both bounds are needed: an experiment may vary more keys than the window has fields, and
    // those beyond the last field are not shown.
    for (std::size_t i = 0; i < e.N.Variranja.size() && i < d.Varijacije.size(); ++i) {
        TVarijacija &v = d.Varijacije[i];
        v.Kljuc = Q(e.N.Variranja[i].Kljuc);
        QStringList vrijednosti;
        for (const std::string &x : e.N.Variranja[i].Vrijednosti)
            vrijednosti << Q(x);
        v.Popis = vrijednosti.join(QStringLiteral(", "));
    }
    d.Runova = e.N.BrojSjemena;
    d.PrvoSjeme = e.N.PrvoSjeme;
    d.Ciljevi = e.Ciljevi;
    d.Poslova = poslova;
    if (e.Utrka) {
        d.Podesavanje = true;
        // ProvjeriPodesavanje plans with the budget and does not look at Runova, so the field gets
        // its default back instead of the number stored with the tuning.
        d.Runova = TNacrtEksperimenta{}.Runova;
        for (std::size_t i = 0; i < e.Utrka->Rasponi.size() && i < d.Rasponi.size(); ++i) {
            const mx::Raspon &r = e.Utrka->Rasponi[i];
            d.Rasponi[i] = {Q(r.Kljuc), static_cast<qint32>(r.Od), static_cast<qint32>(r.Do),
                            static_cast<qint32>(r.Korak)};
        }
        d.Budzet = e.Utrka->Budzet;
        d.SjemeUtrke = e.Utrka->Sjeme;
        d.Alfa = e.Utrka->Alfa;
    }
    return d;
}

namespace {

// A cell's number; none where it is no number.
QVariant Broj(double x) { return std::isnan(x) ? QVariant() : QVariant(x); }

// A setting's value: whole numbers sort as numbers, the representation as text.
QVariant VrijednostPostavke(const std::string &v)
{
    bool jeBroj = false;
    const int x = Q(v).toInt(&jeBroj);
    return jeBroj ? QVariant(x) : QVariant(Q(v));
}

QStringList NasloviKljuceva(const TRezultatiEksperimenta &r)
{
    // The keys come from StupciPostavki, as in DodajPostavke, which keeps headings and cells in
    // one order. Without an experiment there are no key columns.
    QStringList n;
    if (r.E)
        for (const mx::Variranje &v : mx::StupciPostavki(*r.E))
            n << Q(v.Kljuc);
    return n;
}

QString StanjeKandidata(const mx::StanjeUtrke &s, int broj)
{
    // A candidate without an elimination entry is still racing. The first entry with its number
    // decides the text.
    for (const mx::Eliminacija &e : s.Eliminacije)
        if (e.Kandidat == broj)
            return TEksperiment::tr("ispao u utrci %1, krug %2").arg(e.Utrka).arg(e.Krug);
    return TEksperiment::tr("u utrci");
}

}  // namespace

QStringList NasloviTablice(const TRezultatiEksperimenta &r)
{
    // The optional columns depend on the same three conditions as in RedoviTablice: values that
    // are no number, goals, and a race. Changing a condition or the order in one place alone would
    // shift cells under the wrong headings.
    QStringList n{TEksperiment::tr("Konfiguracija")};
    n << NasloviKljuceva(r);
    n << TEksperiment::tr("Runova");
    // Runs whose best value is no number, left out of the columns after.
    if (mx::ImaBezBroja(r.Statistika))
        n << TEksperiment::tr("Bez broja (NaN)");
    n << TEksperiment::tr("Medijan") << TEksperiment::tr("Srednja") << TEksperiment::tr("Std. dev.")
      << TEksperiment::tr("Min") << TEksperiment::tr("Max");
    if (r.E && !r.E->Ciljevi.empty())
        n << TEksperiment::tr("Dosegnulo cilj (%)") << TEksperiment::tr("Medijan gen. do cilja");
    if (r.Utrka)
        n << TEksperiment::tr("Stanje");
    return n;
}

std::vector<std::vector<QVariant>> RedoviTablice(const TRezultatiEksperimenta &r)
{
    std::vector<std::vector<QVariant>> redovi;
    for (const mx::StatistikaKonfiguracije &s : r.Statistika) {
        std::vector<QVariant> red{Q(s.Ime)};
        // The settings are taken in the order in which the statistics hold them, without a search
        // by key, so that order has to match NasloviKljuceva.
        for (const mx::Postavka &p : s.Postavke)
            red.push_back(VrijednostPostavke(p.Vrijednost));
        red.push_back(QVariant(s.Runova));
        // The question is put to the whole statistics, not to this row, so a row with no such runs
        // still gets its cell, a 0.
        if (mx::ImaBezBroja(r.Statistika))
            red.push_back(QVariant(s.BezBroja));
        red.insert(red.end(), {Broj(s.Medijan), Broj(s.Srednja), Broj(s.StdDev), Broj(s.Min), Broj(s.Max)});
        // Udio is a fraction: 0.25 is shown as 25. A configuration without runs gets an empty cell
        // rather than 0 %, which would read as a failure to reach the goal.
        if (r.E && !r.E->Ciljevi.empty())
            red.insert(red.end(), {Broj(s.Runova > 0 ? 100.0 * s.Udio : std::nan("")), Broj(s.MedijanGeneracije)});
        if (r.Utrka)
            red.push_back(StanjeKandidata(*r.Utrka, s.Konfiguracija));
        redovi.push_back(std::move(red));
    }
    return redovi;
}

namespace {

QString Postavka(const std::vector<mx::Postavka> &p, const std::string &kljuc)
{
    // A key that the configuration does not set gives an empty string, which ends up as an empty
    // text cell and keeps the columns aligned.
    for (const mx::Postavka &x : p)
        if (x.Kljuc == kljuc)
            return Q(x.Vrijednost);
    return {};
}

// The keys' columns of a configuration.
void DodajPostavke(std::vector<QVariant> &red, const TRezultatiEksperimenta &r, const mx::Konfiguracija &k)
{
    // r.E must be set, as it is dereferenced unchecked. RedoviPoretka and RedoviDoCilja test it
    // first; RedoviPrezivjelih tests only Utrka, which Osvjezi fills together with E.
    for (const mx::Variranje &v : mx::StupciPostavki(*r.E))
        red.push_back(VrijednostPostavke(S(Postavka(k.Postavke, v.Kljuc))));
}


// Four significant digits, in the workbench's language.
QString Kratko(double x) { return std::isnan(x) ? QStringLiteral("-") : QLocale().toString(x, 'g', 4); }

QString NazivUcinka(mx::Ucinak u)
{
    // The default covers the largest effect, so a new value of the enumeration would also be
    // called large until it gets its own case.
    switch (u) {
    case mx::Ucinak::Zanemariv: return TEksperiment::tr("zanemariv");
    case mx::Ucinak::Malen: return TEksperiment::tr("malen");
    case mx::Ucinak::Srednji: return TEksperiment::tr("srednji");
    default: return TEksperiment::tr("velik");
    }
}

// The tuner's reasons for ending, in the window's words.
QString KrajUtrke(const std::string &kraj)
{
    // The stored reasons are compared letter by letter. If the tuner's wording changes, the
    // comparison fails and the text appears untranslated through the last line.
    if (kraj == "the budget is spent")
        return TEksperiment::tr("proračun je potrošen");
    if (kraj == "the budget cannot pay the next round")
        return TEksperiment::tr("proračun ne dostaje za sljedeći krug");
    if (kraj == "no new candidate can be drawn")
        return TEksperiment::tr("ne može se izvući nijedan novi kandidat");
    return Q(kraj);
}

bool ImaBezBroja(const mx::Usporedba &u)
{
    // Looks at the compared groups, whereas mx::ImaBezBroja is asked about the statistics. In a
    // tuning the two can differ, because eliminated candidates are in the statistics but not in
    // the comparison.
    return std::any_of(u.Skupine.begin(), u.Skupine.end(), [](const mx::OpisSkupine &o) { return o.BezBroja > 0; });
}

}  // namespace

QStringList SazetakUsporedbe(const TRezultatiEksperimenta &r)
{
    // Builds one sentence for each finding, in a fixed order: the overall test, Friedman's test,
    // values left out, the best group. Groups are matched to names by position, so u must come
    // from an analysis of exactly this r.Usporedjene.
    const mx::Usporedba &u = r.Analiza.U;
    const auto &k = r.Usporedjene;
    if (!r.E || k.size() < 2)
        return {TEksperiment::tr("Za usporedbu trebaju barem dvije konfiguracije.")};
    QStringList t;
    // A p that is NaN marks a test that could not be computed; H and the degrees of freedom are
    // then left out of the text.
    t << (std::isnan(u.KW.P) ? TEksperiment::tr("Kruskal–Wallis: ne može se izračunati (trebaju dvije konfiguracije "
                                                "s runovima i dvije različite vrijednosti).")
                             : TEksperiment::tr("Kruskal–Wallisov test: H = %1 uz %2 stupnja slobode, p = %3 (%4 runova).")
                                   .arg(Kratko(u.KW.H))
                                   .arg(u.KW.Df)
                                   .arg(Kratko(u.KW.P))
                                   .arg(u.KW.N));
    // The comparison may come without a Friedman result, and then there is no sentence about it.
    // When there is one, NaN again means that it could not be computed, and the number of seeds is
    // given in both cases.
    if (u.F) {
        QString f = std::isnan(u.F->P)
                        ? TEksperiment::tr("Friedman po %1 sjemena koja su izvele sve konfiguracije: ne može se "
                                           "izračunati (svako je sjeme izjednačeno).")
                              .arg(u.F->Blokova)
                        : TEksperiment::tr("Friedman po %1 sjemena koja su izvele sve konfiguracije: χ² = %2 uz "
                                           "%3 stupnja slobode, p = %4.")
                              .arg(u.F->Blokova)
                              .arg(Kratko(u.F->ChiKvadrat))
                              .arg(u.F->Df)
                              .arg(Kratko(u.F->P));
        if (u.IzostavljenaSjemena > 0)
            f += TEksperiment::tr(" Izostavljena sjemena koja neke nemaju: %1.").arg(u.IzostavljenaSjemena);
        t << f;
    }
    if (ImaBezBroja(u)) {
        QStringList bez;
        for (std::size_t i = 0; i < k.size(); ++i)
            if (u.Skupine[i].BezBroja > 0)
                bez << QStringLiteral("%1: %2").arg(Q(k[i].K.Ime)).arg(u.Skupine[i].BezBroja);
        t << TEksperiment::tr("Izostavljene vrijednosti koje nisu broj: %1.").arg(bez.join(QStringLiteral(", ")));
    }
    if (u.NajboljaSkupina.empty()) {
        t << TEksperiment::tr("Najbolja skupina: nijedna konfiguracija nema završen run.");
    } else {
        // Of many, the first names and how many more.
        constexpr std::size_t Imena = 12;
        QStringList imena;
        // NajboljaSkupina holds indexes into k, not configuration numbers. A group of 15 shows 12
        // names followed by a note of 3 more.
        for (std::size_t j = 0; j < u.NajboljaSkupina.size() && j < Imena; ++j)
            imena << Q(k[u.NajboljaSkupina[j]].K.Ime);
        if (u.NajboljaSkupina.size() > Imena)
            imena << TEksperiment::tr("i još %1").arg(u.NajboljaSkupina.size() - Imena);
        // The note about further names is appended at the end, so the front is still the
        // configuration ranked first.
        const QString prva = imena.front();
        // A group of one means that the first configuration beats the others significantly, hence
        // the two wordings. Passing the three texts in one arg call replaces the places in a
        // single pass, so a percent sign with a digit inside a name is not taken for a place.
        t << (u.NajboljaSkupina.size() > 1
                  ? TEksperiment::tr("Najbolja skupina (α = %1): %2 — %3 je prva, a ostale ne nadmašuje značajno.")
                  : TEksperiment::tr("Najbolja skupina (α = %1): %2 — %3 je prva i značajno nadmašuje sve ostale."))
                 .arg(Kratko(u.Alfa), imena.join(QStringLiteral(", ")), prva);
    }
    return t;
}

QStringList NasloviPoretka(const TRezultatiEksperimenta &r)
{
    QStringList n{TEksperiment::tr("Mjesto"), TEksperiment::tr("Konfiguracija")};
    n << NasloviKljuceva(r) << TEksperiment::tr("Runova");
    if (ImaBezBroja(r.Analiza.U))
        n << TEksperiment::tr("Nije broj");
    n << TEksperiment::tr("Medijan ranga") << TEksperiment::tr("Srednji rang") << TEksperiment::tr("Nadmašuje");
    return n;
}

std::vector<std::vector<QVariant>> RedoviPoretka(const TRezultatiEksperimenta &r)
{
    std::vector<std::vector<QVariant>> redovi;
    const mx::Usporedba &u = r.Analiza.U;
    // Ranks and names are joined by position, so lists of different length would name the wrong
    // configuration or read past the end. No rows are shown then.
    if (!r.E || u.Skupine.size() != r.Usporedjene.size())
        return redovi;
    const bool bezBroja = ImaBezBroja(u);
    for (std::size_t m = 0; m < u.Poredak.size(); ++m) {
        // Poredak lists indexes from best to worst. With 2, 0, 1 the first row shows the
        // configuration at index 2, and the place in the first column is m + 1.
        const std::size_t i = u.Poredak[m];
        const mx::OpisSkupine &o = u.Skupine[i];
        std::vector<QVariant> red{static_cast<int>(m + 1), Q(r.Usporedjene[i].K.Ime)};
        DodajPostavke(red, r, r.Usporedjene[i].K);
        red.push_back(o.Vrijednosti);
        // The column exists only if some group has such values, by the same test as in
        // NasloviPoretka.
        if (bezBroja)
            red.push_back(o.BezBroja);
        red.insert(red.end(), {Broj(o.MedijanRanga), Broj(o.SrednjiRang),
                               Q(mx::KogaPobjeduje(u, r.Usporedjene, i))});
        redovi.push_back(std::move(red));
    }
    return redovi;
}

QStringList NasloviParova()
{
    return {TEksperiment::tr("Par"),    TEksperiment::tr("U"), TEksperiment::tr("p"),
            TEksperiment::tr("Metoda"), TEksperiment::tr("Holm p"), TEksperiment::tr("A"),
            TEksperiment::tr("Učinak"), TEksperiment::tr("Bolja")};
}

std::vector<std::vector<QVariant>> RedoviParova(const TRezultatiEksperimenta &r)
{
    std::vector<std::vector<QVariant>> redovi;
    const auto &k = r.Usporedjene;
    for (const mx::UsporedbaPara &p : r.Analiza.U.Parovi) {
        // A and B are indexes into the compared configurations; a pair that points outside them is
        // left out rather than read.
        if (p.A >= k.size() || p.B >= k.size())
            continue;
        // The cells follow NasloviParova one for one. Bolja is empty where neither side is the
        // better one, and the last cell is then blank.
        redovi.push_back({Q(k[p.A].K.Ime) + QStringLiteral(" – ") + Q(k[p.B].K.Ime), Broj(p.Test.U), Broj(p.Test.P),
                          p.Test.Metoda == mx::MetodaP::Tocna ? TEksperiment::tr("točna")
                                                              : TEksperiment::tr("normalna aproksimacija"),
                          Broj(p.PHolm), Broj(p.VDA), NazivUcinka(p.Velicina),
                          p.Bolja ? Q(k[*p.Bolja].K.Ime) : QString()});
    }
    return redovi;
}

QStringList NasloviDoCilja(const TRezultatiEksperimenta &r)
{
    QStringList n{TEksperiment::tr("Cilj"), TEksperiment::tr("Konfiguracija")};
    n << NasloviKljuceva(r) << TEksperiment::tr("Runova") << TEksperiment::tr("Dosegnulo")
      << TEksperiment::tr("Udio (%)") << TEksperiment::tr("ERT (evaluacije)") << TEksperiment::tr("ERT (generacije)")
      << TEksperiment::tr("Bez povijesti");
    return n;
}

std::vector<std::vector<QVariant>> RedoviDoCilja(const TRezultatiEksperimenta &r)
{
    std::vector<std::vector<QVariant>> redovi;
    const mx::Analiza &a = r.Analiza;
    if (!r.E || a.DoCilja.size() != r.Usporedjene.size())
        return redovi;
    // Rows are grouped by goal, with the configurations in the same order within each. Two goals
    // and three configurations give six rows, the first three for the first goal.
    for (std::size_t c = 0; c < a.Ciljevi.size(); ++c)
        for (std::size_t i = 0; i < r.Usporedjene.size(); ++i) {
            const mx::VrijemeDoCilja &v = a.DoCilja[i].PoCilju[c];
            std::vector<QVariant> red{a.Ciljevi[c], Q(r.Usporedjene[i].K.Ime)};
            DodajPostavke(red, r, r.Usporedjene[i].K);
            // Three of four runs give 75. Without runs the share is left blank, which also avoids
            // dividing by zero. BezPovijesti belongs to the configuration, so it repeats for its
            // every goal.
            red.insert(red.end(), {v.Runova, v.Dosegnulo,
                                   Broj(v.Runova > 0 ? 100.0 * v.Dosegnulo / v.Runova : std::nan("")), Broj(v.Ert),
                                   Broj(v.ErtGeneracija), a.DoCilja[i].BezPovijesti});
            redovi.push_back(std::move(red));
        }
    return redovi;
}

QStringList SazetakUtrke(const TRezultatiEksperimenta &r)
{
    if (!r.Utrka)
        return {};
    const mx::StanjeUtrke &s = *r.Utrka;
    int testom = 0;
    // The comparison adds 1 for an elimination by test and 0 for another. The sentence below
    // counts the rest as dropped at the end of a race: of 10 eliminations with 7 by test, 3
    // remain.
    for (const mx::Eliminacija &e : s.Eliminacije)
        testom += e.Razlog == mx::Eliminacija::Zasto::Test;
    QStringList t;
    t << TEksperiment::tr("Utrka %1, nakon kruga %2; potrošeno %3 od %4 runova.")
             .arg(s.Utrka)
             .arg(s.Krug)
             .arg(s.Potroseno)
             .arg(s.P.Budzet);
    t << TEksperiment::tr("Izvučeno kandidata: %1 (još %2 podešenja odbila su ograničenja stroja); ispalo testom: %3, "
                          "na kraju utrke: %4; u utrci: %5.")
             .arg(s.Kandidati.size())
             .arg(s.Odbijeno)
             .arg(testom)
             .arg(static_cast<int>(s.Eliminacije.size()) - testom)
             .arg(r.Usporedjene.size());
    t << (s.Gotova ? TEksperiment::tr("Završeno: %1.").arg(KrajUtrke(s.Kraj)) : TEksperiment::tr("U tijeku."));
    return t;
}

QStringList NasloviKrugova()
{
    return {TEksperiment::tr("Utrka"), TEksperiment::tr("Krug"), TEksperiment::tr("Kandidata"),
            TEksperiment::tr("χ²"),    TEksperiment::tr("p"),    TEksperiment::tr("Ispalo")};
}

std::vector<std::vector<QVariant>> RedoviKrugova(const TRezultatiEksperimenta &r)
{
    std::vector<std::vector<QVariant>> redovi;
    // A round whose test gave no number has blank cells for the statistic and p, through Broj.
    // Without a race there are no rows.
    if (r.Utrka)
        for (const mx::ZapisKruga &z : r.Utrka->Krugovi)
            redovi.push_back({z.Utrka, z.Krug, z.Kandidata, Broj(z.ChiKvadrat), Broj(z.P), z.Eliminirano});
    return redovi;
}

QString RazlogIspadanja(const mx::Eliminacija &e)
{
    const QString ko = Q(mx::ImeKandidata(e.Kandidat));
    // A candidate dropped at the end of a race lost its place without a test, so the message
    // quotes no p-values. The other message needs the fields of the test.
    if (e.Razlog == mx::Eliminacija::Zasto::Kraj)
        return TEksperiment::tr("%1 ispao na kraju utrke %2 (nakon kruga %3): nije među najboljima koji idu u "
                                "sljedeću utrku.")
            .arg(ko)
            .arg(e.Utrka)
            .arg(e.Krug);
    // The sentence says by how much the rank sum is smaller, so the sign of Razlika is turned: -6
    // is printed as 6.
    return TEksperiment::tr("%1 ispao nakon kruga %2 utrke %3: lošiji od %4 (zbroj rangova manji za %5 na %6 sjemena; "
                            "Friedman p = %7, Conoverov p = %8).")
        .arg(ko)
        .arg(e.Krug)
        .arg(e.Utrka)
        .arg(Q(mx::ImeKandidata(e.Najbolji)))
        .arg(Kratko(-e.Razlika))
        .arg(e.Sjemena)
        .arg(Kratko(e.PFriedman))
        .arg(Kratko(e.PConover));
}

QStringList NasloviPrezivjelih(const TRezultatiEksperimenta &r)
{
    QStringList n{TEksperiment::tr("Mjesto"), TEksperiment::tr("Konfiguracija")};
    n << NasloviKljuceva(r) << TEksperiment::tr("Utrka") << TEksperiment::tr("Runova") << TEksperiment::tr("Medijan");
    return n;
}

std::vector<std::vector<QVariant>> RedoviPrezivjelih(const TRezultatiEksperimenta &r)
{
    std::vector<std::vector<QVariant>> redovi;
    // The rows follow r.Usporedjene, which Osvjezi puts in the order of the race's standing for a
    // tuning, so the place is simply the position plus one.
    if (!r.Utrka)
        return redovi;
    for (std::size_t i = 0; i < r.Usporedjene.size(); ++i) {
        const mx::Konfiguracija &k = r.Usporedjene[i].K;
        std::vector<QVariant> red{static_cast<int>(i + 1), Q(k.Ime)};
        DodajPostavke(red, r, k);
        // Candidates are numbered from 1 and stored from 0, so candidate 1 is at index 0. The cell
        // shows the race in which the candidate was drawn in, as held by its record, not the
        // current one.
        red.push_back(r.Utrka->Kandidati[static_cast<std::size_t>(k.Broj - 1)].Utrka);
        const std::vector<double> v = mx::NajboljeVrijednosti(r.Runovi, k.Broj);
        red.push_back(static_cast<int>(v.size()));
        red.push_back(Broj(mx::Kvantil(v, 0.5)));
        redovi.push_back(std::move(red));
    }
    return redovi;
}

QString ObjasnjenjaStatistike()
{
    // The texts are HTML: a literal less-than sign or ampersand in them or in a translation must
    // be escaped, and the bold tags must stay paired. The limits quoted for the effect size are
    // plain text, not taken from the code that sorts effects into classes.
    const QStringList o = {
        TEksperiment::tr("<b>Kruskal–Wallisov test</b>: svi se runovi rangiraju zajedno; kad bi sve konfiguracije "
                         "bile jednako dobre, svaka bi dobila otprilike jednak prosječni rang, a p-vrijednost je "
                         "vjerojatnost da samo slučajno prosječni rangovi budu barem ovoliko različiti (mali p: neka "
                         "se konfiguracija razlikuje)."),
        TEksperiment::tr("<b>Friedmanov test</b>: kad su sve konfiguracije izvedene s istim sjemenima, rangiraju se "
                         "unutar svakog sjemena; kad bi bile jednako dobre, zbrojevi rangova bili bi otprilike "
                         "jednaki, a p-vrijednost je vjerojatnost da samo slučajno budu barem ovoliko različiti."),
        TEksperiment::tr("<b>Wilcoxonov test zbroja rangova (Mann–Whitneyjev U)</b>: broji koliko često run jedne "
                         "konfiguracije nadmaši run druge; p-vrijednost je vjerojatnost da se broj samo slučajno "
                         "ovoliko udalji od podjele pola-pola. Za male uzorke bez izjednačenih vrijednosti računa se "
                         "točno, inače normalnom aproksimacijom s korekcijom za izjednačene vrijednosti i za "
                         "kontinuitet."),
        TEksperiment::tr("<b>Holmova korekcija</b>: među mnogo usporedbi neke p-vrijednosti ispadnu male slučajno; "
                         "Holmova metoda povećava svaku p-vrijednost prema broju usporedbi koje su još otvorene, tako "
                         "da su sve zajedno pogrešne s vjerojatnošću najviše α."),
        TEksperiment::tr("<b>Vargha–Delaneyjev A</b>: vjerojatnost da run prve konfiguracije nadmaši run druge "
                         "(izjednačenje se broji kao pola); 0,5 znači da razlike nema, a udaljenost od 0,5 čita se "
                         "kao zanemariv (manje od 0,06), malen (manje od 0,14), srednji (manje od 0,21) ili velik "
                         "učinak."),
        TEksperiment::tr("<b>Nadmašuje</b>: konfiguracije od kojih je ova bolja s Holmovom p-vrijednošću manjom od "
                         "α; za konfiguraciju koja nikoga ne nadmašuje i koju nitko ne nadmašuje nije pokazano da se "
                         "razlikuje."),
        TEksperiment::tr("<b>Poredak i najbolja skupina</b>: svi se runovi rangiraju zajedno, najbolja vrijednost "
                         "prva; mjesto konfiguracije određuje medijan rangova njezinih runova. Najbolju skupinu čine "
                         "konfiguracije koje prva ne nadmašuje značajno: svaka od njih može biti jednako dobra."),
        TEksperiment::tr("<b>Raspodjela duljine runa</b>: za svaki broj generacija (ili evaluacija funkcije cilja) "
                         "udio runova koji su do tada dosegli cilj; krivulja koja raste ranije i više pripada "
                         "konfiguraciji koja do cilja stiže brže i češće."),
        TEksperiment::tr("<b>Očekivano vrijeme do cilja (ERT)</b>: evaluacije koje su potrošili svi runovi, uspješni "
                         "do dosezanja cilja, a ostali do kraja, podijeljene brojem uspješnih runova: otprilike "
                         "koliko evaluacija treba da se cilj dosegne jednom, s ponovnim pokretanjima (beskonačno ako "
                         "ga nijedan run nije dosegnuo)."),
        TEksperiment::tr("<b>ECDF po ciljevima</b>: za svaki broj evaluacija udio svih parova runa i cilja u kojima "
                         "je run do tada dosegnuo cilj; jedna krivulja koja sažima lakše i teže ciljeve."),
        TEksperiment::tr("<b>Utrka (racing)</b>: kandidati za postavke izvode se s istim sjemenima u krugovima; "
                         "nakon svakog kruga od prvog testa Friedmanov test pita razlikuju li se, a oni koje "
                         "Conoverov naknadni test pokaže lošijima od najboljeg ispadaju, tako da proračun ide "
                         "postavkama o kojima se još odlučuje."),
        TEksperiment::tr("<b>Conoverov naknadni test</b>: nakon što Friedmanov test nađe razliku, dvije se "
                         "konfiguracije razlikuju kad su im zbrojevi rangova udaljeniji nego što dopušta kolebanje "
                         "rangova od sjemena do sjemena; p-vrijednost je vjerojatnost tako velikog razmaka samo "
                         "slučajno."),
    };
    return QStringLiteral("<p>") + o.join(QStringLiteral("</p><p>")) + QStringLiteral("</p>");
}

mx::PodaciGrafa GrafEksperimenta(const TRezultatiEksperimenta &r)
{
    if (!r.E)
        return {};
    // The chart is made from the compared configurations, so in a tuning the eliminated candidates
    // are not among those passed on. The captions are set afterwards because they are in the
    // language of the workbench, which this call is not given.
    mx::PodaciGrafa g = mx::PripremiGraf(r.Usporedjene, r.Runovi, r.Analiza);
    g.N.Kutije = TEksperiment::tr("Najbolja vrijednost svakog runa, po konfiguraciji").toStdString();
    g.N.Konvergencija =
        TEksperiment::tr("Medijan najbolje vrijednosti po generaciji (pojas: kvartili)").toStdString();
    g.N.Vrijednost = TEksperiment::tr("najbolja vrijednost").toStdString();
    g.N.Generacija = TEksperiment::tr("generacija").toStdString();
    g.N.Cilj = TEksperiment::tr("cilj").toStdString();
    g.N.DoCilja = TEksperiment::tr("Udio runova koji su dosegli cilj").toStdString();
    g.N.DoCiljeva = TEksperiment::tr("Udio parova (run, cilj) koji su dosegnuti, po svim ciljevima").toStdString();
    g.N.Udio = TEksperiment::tr("udio runova").toStdString();
    g.N.Evaluacija = TEksperiment::tr("evaluacije").toStdString();
    return g;
}

QString TekstTrajanja(double sekunde)
{
    // Rounding comes before the choice of unit, so 59.7 seconds become 60 and read "1 min 0 s"
    // instead of "60 s". A negative time counts as 0. From an hour on the seconds are dropped:
    // 3725 gives "1 h 2 min".
    const qint64 s = std::llround(std::max(0.0, sekunde));
    if (s < 60)
        return TEksperiment::tr("%1 s").arg(s);
    if (s < 3600)
        return TEksperiment::tr("%1 min %2 s").arg(s / 60).arg(s % 60);
    return TEksperiment::tr("%1 h %2 min").arg(s / 3600).arg(s % 3600 / 60);
}

QString KrajZaPrikaz(const std::string &kraj)
{
    switch (morvik::KrajIzImena(kraj)) {
    case morvik::Kraj::UTijeku: return TEksperiment::tr("u tijeku");
    case morvik::Kraj::Zavrsen: return TEksperiment::tr("završen");
    case morvik::Kraj::Zaustavljen: return TEksperiment::tr("zaustavljen");
    case morvik::Kraj::Odbijen: return TEksperiment::tr("odbijen");
    case morvik::Kraj::Zapis: return TEksperiment::tr("izvještaj nepotpun");
    case morvik::Kraj::Greska: return TEksperiment::tr("greška");
    // An ending that has no wording here is shown as it was recorded.
    default: return Q(kraj);
    }
}

// --- TEksperiment ---

TEksperiment::TEksperiment(QObject *parent) : QObject(parent) {}

TEksperiment::~TEksperiment()
{
    if (!proces_)
        return;
    // The runner gets up to a minute to end its runs and record them, and is killed only after
    // that. The second look at proces_ is needed because Kraj, called during the wait, sets it to
    // null.
    Zaustavi();
    if (!CekajKraj(60000) && proces_)
        proces_->kill();
}

QString TEksperiment::Program()
{
    // The program beside the workbench comes first, so the two stay a matching pair even if
    // another one is on PATH. An empty result means that none was found, which Pokreni reports.
    const QString uz = QCoreApplication::applicationDirPath() + QStringLiteral("/morvik-exp");
    if (QFileInfo(uz).isExecutable())
        return uz;
#ifdef MORVIK_EXP_U_GRADNJI
    if (QFileInfo(QStringLiteral(MORVIK_EXP_U_GRADNJI)).isExecutable())
        return QStringLiteral(MORVIK_EXP_U_GRADNJI);
#endif
    return QStandardPaths::findExecutable(QStringLiteral("morvik-exp"));
}

// The pointer itself is the sign of a run in progress, so whatever ends the process must set it to
// null, as Kraj does.
bool TEksperiment::UTijeku() const { return proces_ != nullptr; }

QString TEksperiment::Pokreni(const QString &osnova, const TParametri &parametri, const TNacrtEksperimenta &d,
                              const QString &baza)
{
    if (UTijeku())
        return tr("Eksperiment je već u tijeku.");
    // The plan is checked again here even if the window did so, because the command line is built
    // from the checked result: Utrka for a tuning, N otherwise. An empty return value means that
    // the process was started.
    const TProvjeraNacrta p = ProvjeriNacrtEksperimenta(d, parametri);
    if (!p.URedu()) {
        QStringList razlozi;
        // The reasons are joined to the key of the field they stand beside, one to a line, since a
        // single text has to serve for all fields.
        for (std::size_t i = 0; i < p.Razlog.size(); ++i)
            if (!p.Razlog[i].isEmpty())
                razlozi << d.Varijacije[i].Kljuc + QStringLiteral(": ") + p.Razlog[i];
        for (std::size_t i = 0; i < p.RazlogRaspona.size(); ++i)
            if (!p.RazlogRaspona[i].isEmpty())
                razlozi << d.Rasponi[i].Kljuc + QStringLiteral(": ") + p.RazlogRaspona[i];
        if (!p.Opci.isEmpty())
            razlozi << p.Opci;
        return razlozi.join(QLatin1Char('\n'));
    }
    const QString program = Program();
    if (program.isEmpty())
        return tr("Program morvik-exp nije pronađen ni uz Morvik ni na PATH-u.");

    QStringList argumenti{osnova, QStringLiteral("--seed"), QString::number(d.PrvoSjeme)};
    if (p.Utrka) {
        // The ranges are passed on in the text form that the tuner writes itself. Alpha goes with
        // 17 digits, so the runner works with exactly the value that was checked.
        for (const mx::Raspon &r : p.Utrka->Rasponi)
            argumenti << QStringLiteral("--tune") << Q(r.Tekst());
        argumenti << QStringLiteral("--budget") << QString::number(p.Utrka->Budzet) << QStringLiteral("--tune-seed")
                  << QString::number(p.Utrka->Sjeme) << QStringLiteral("--alpha")
                  << QString::number(p.Utrka->Alfa, 'g', 17);
    } else {
        argumenti << QStringLiteral("--runs") << QString::number(d.Runova);
        // Each variation becomes its own option, so the function that writes several of them is
        // given a list of one.
        for (const mx::Variranje &v : p.N->Variranja)
            argumenti << QStringLiteral("--vary") << Q(mx::TekstVariranja({v}));
    }
    for (const double c : d.Ciljevi)
        argumenti << QStringLiteral("--target") << QString::number(c, 'g', 17);
    // With no database named, the name is derived from the base file, by a separate rule for a
    // tuning.
    const QString put = !baza.isEmpty() ? baza
                        : p.Utrka       ? Q(mx::ZadanaBazaUtrke(S(osnova)).string())
                                        : Q(mx::ZadanaBaza(S(osnova)).string());
    argumenti << QStringLiteral("-j") << QString::number(d.Poslova) << QStringLiteral("--db") << put
              << QStringLiteral("--quiet") << QStringLiteral("--progress-lines");

    // The old results go before Osvjezi runs, so if the database does not exist yet the counts
    // start from zero rather than from the experiment shown before.
    rez_ = {};
    rez_.Baza = put;
    poruka_.clear();
    osnova_ = osnova;
    zaustavlja_ = false;
    // What a database continued holds already; the time left counts the
    // runs of this start only.
    Osvjezi();
    // Taken before the process starts, as the baseline for the time estimate. If the database
    // already holds 20 runs, those 20 are not credited to the speed of this start.
    gotovoNaPocetku_ = rez_.Gotovo;
    proces_ = new QProcess(this);
    proces_->setProgram(program);
    proces_->setArguments(argumenti);
    // A line on standard output whenever runs start or are recorded (the
    // final table follows them there); the window reads the database then.
    connect(proces_, &QProcess::readyReadStandardOutput, this, &TEksperiment::ProcitajRedove);
    // A crash carries no usable exit status, so it is turned into BezStatusa, which has a message
    // of its own.
    connect(proces_, &QProcess::finished, this,
            [this](int status, QProcess::ExitStatus kako) { Kraj(kako == QProcess::NormalExit ? status : BezStatusa); });
    // A process that fails to start does not emit finished, so Kraj has to be called from here.
    // Other errors are left to finished; handling them here would end the experiment while the
    // process may still be running.
    connect(proces_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            Kraj(BezStatusa);
    });
    // The clock starts before the process because RunovaUTijeku and the time estimate both count
    // from it.
    proteklo_.start();
    proces_->start();
    emit Promijenjen();
    // Normally empty, as it was cleared above. If the failure is reported while start() is still
    // running, Kraj has already set the message and the caller gets it here.
    return poruka_;
}

void TEksperiment::Zaustavi()
{
    // A second request is ignored while the first takes effect. The flag holds until Kraj resets
    // it, and proces_ stays set meanwhile, since the runner still has to finish.
    if (!proces_ || zaustavlja_)
        return;
    zaustavlja_ = true;
    // The runner takes SIGTERM as Ctrl+C: the runs end at their generation.
    proces_->terminate();
    emit Promijenjen();
}

bool TEksperiment::CekajKraj(int ms)
{
    if (!proces_)
        return true;
    // Kraj runs inside waitForFinished and sets proces_ to null, so the call goes through a local
    // pointer. The object outlives the call because Kraj only schedules its deletion. A null
    // member afterwards also counts as the end, even if the wait returned false.
    QProcess *p = proces_;
    return p->waitForFinished(ms) || !proces_;
}

void TEksperiment::Kraj(int status)
{
    // Two signals lead here, and only the first call may act; a later one finds no process.
    if (!proces_)
        return;
    // The error text must be taken before the process object is given up, as PorukaKraja needs it
    // for the lock holder and for unknown statuses.
    const QString greske = QString::fromLocal8Bit(proces_->readAllStandardError());
    // This runs within a signal of the process, so deleting it at once would destroy the sender
    // under its own call. Clearing the pointer before Osvjezi makes the last reading show no runs
    // in progress and no time left.
    proces_->deleteLater();
    proces_ = nullptr;
    zaustavlja_ = false;
    Osvjezi();
    // The message quotes the counts and the best configuration from rez_, so it comes after the
    // refresh. Osvjezi has by then announced the data without the message; the Promijenjen at the
    // end brings it to the windows.
    poruka_ = PorukaKraja(status, greske);
    emit Zavrsen(status);
    emit Promijenjen();
}

namespace {

QString NijeBaza(const QString &baza)
{
    return TEksperiment::tr("%1 nije baza eksperimenta ili se ne može pročitati.").arg(baza);
}

// Who holds an experiment, from the runner's refusal: the lock's record
// "process PID on HOST, since WHEN: COMMAND"; empty when it names none.
QString DrzateljBrave(const QString &greske)
{
    // The pattern depends on the exact wording of the refusal, including the closing words after
    // the command. The command is matched greedily up to them, so parentheses inside it do not cut
    // it short. If the wording differs, the result is empty and the message omits the holder.
    static const QRegularExpression zapis(
        QStringLiteral("process (\\d+) on (.+?), since (\\S+): (.*)\\); it belongs"));
    const QRegularExpressionMatch m = zapis.match(greske);
    if (!m.hasMatch())
        return {};
    return TEksperiment::tr("proces %1 na računalu %2, od %3 (UTC): %4")
        .arg(m.captured(1), m.captured(2), m.captured(3), m.captured(4));
}

// Why a database is not this experiment's: the experiment it holds, read
// here, against the base file about to run.
QString TudaBaza(const QString &baza, const QString &osnova)
{
    const mx::Pripremljeno p = mx::OtvoriEksperiment(S(baza), true);
    if (!p.O)
        return NijeBaza(baza);
    // The experiment stores the contents of its base file, so the comparison is by bytes, not by
    // name: an edited file under the same name counts as another base. So does a file that cannot
    // be read.
    QFile f(osnova);
    const bool istaOsnova = f.open(QIODevice::ReadOnly) && f.readAll().toStdString() == p.O->E.Osnova;
    const QString cija = istaOsnova ? TEksperiment::tr("Baza %1 pripada drugom nacrtu iste osnove.").arg(baza)
                                    : TEksperiment::tr("Baza %1 pripada eksperimentu druge osnove (%2).")
                                          .arg(baza, Q(p.O->E.OsnovaIme));
    return cija + QLatin1Char(' ') +
           TEksperiment::tr("Za ovaj nacrt ostavite polje Baza prazno ili upišite ime nove baze.");
}

}  // namespace

QString TEksperiment::PorukaKraja(int status, const QString &greske) const
{
    using St = morvik::StatusEksperimenta;
    switch (status) {
    case St::Gotovo:
        // A tuning may end before its budget is spent, so both numbers are given. The winner is
        // the front of Usporedjene, which Osvjezi orders by the race's standing; the list is
        // tested first because front() of an empty one is undefined.
        if (rez_.Utrka && !rez_.Usporedjene.empty())
            return tr("Podešavanje je završilo: %1 od %2 runova; najbolja je %3.")
                .arg(rez_.Gotovo)
                .arg(rez_.Ukupno)
                .arg(Q(rez_.Usporedjene.front().K.Ime));
        return tr("Gotovo: svih %1 runova.").arg(rez_.Ukupno);
    case St::Sigint:
    case St::Sigterm:
    case St::Sighup:
        return tr("Zaustavljeno: gotovo %1 od %2 runova; Nastavi izvodi ostale.").arg(rez_.Gotovo).arg(rez_.Ukupno);
    case St::NeuspjeliRunovi:
        return tr("Neki runovi nisu uspjeli: u bazi je %1 od %2 runova.\nPokreni ponavlja one koji nedostaju.")
            .arg(rez_.Gotovo)
            .arg(rez_.Ukupno);
    case St::Zauzeta: {
        // The holder is added as a second line only if it could be read from the error text; the
        // first sentence stands without it.
        const QString drzi = DrzateljBrave(greske);
        return tr("Eksperiment je zauzet: izvodi ga drugi morvik-exp ili drugi program drži njegovu bazu; "
                  "pokrenite ga ponovo kad završi.") +
               (drzi.isEmpty() ? QString() : QLatin1Char('\n') + tr("Drži ga %1.").arg(drzi));
    }
    case St::TudaBaza: return TudaBaza(rez_.Baza, osnova_);
    case St::NemaOsnove: return tr("Osnovna datoteka %1 ne može se pročitati.").arg(osnova_);
    case St::LosaOsnova: return tr("Osnovna datoteka %1 nije ispravna datoteka parametara.").arg(osnova_);
    case St::Granica: return tr("Konfiguracija eksperimenta krši ograničenje stroja; ništa nije izvedeno.");
    case St::Nedostaju: return tr("Nakon prikupljanja u bazi nedostaju runovi.");
    case St::NePise:
        return tr("Baza ili mapa eksperimenta ne može se stvoriti ili pisati:\n%1")
            .arg(Q(mx::MapaEksperimenta(S(rez_.Baza)).string()));
    case St::NemaPrograma: return tr("Program morvik-run, koji izvodi runove, nije pronađen uz morvik-exp ni na PATH-u.");
    case BezStatusa: return tr("Izvođač eksperimenata %1 nije se mogao pokrenuti ili je prekinut.").arg(Program());
    default:
        // A failure the workbench has no words for: the runner's own, as a detail.
        return tr("morvik-exp je završio sa statusom %1.").arg(status) + QLatin1Char('\n') +
               tr("Pojedinosti (poruka programa): %1").arg(greske.trimmed());
    }
}

QString TEksperiment::Otvori(const QString &baza)
{
    if (UTijeku())
        return tr("Eksperiment je u tijeku: zaustavite ga prije otvaranja drugog.");
    const mx::Pripremljeno p = mx::OtvoriEksperiment(S(baza), true);
    // Nothing has been changed up to here, so a database that cannot be opened leaves the
    // experiment shown so far in place.
    if (!p.O) {
        switch (p.N.V) {
        case mx::Neuspjeh::NemaBaze: return tr("Baza %1 ne postoji.").arg(baza);
        case mx::Neuspjeh::Zauzeta: return tr("Baza %1 je zaključana: drugi program upravo piše u nju.").arg(baza);
        default: return NijeBaza(baza);
        }
    }
    rez_ = {};
    rez_.Baza = baza;
    poruka_.clear();
    osnova_.clear();
    Osvjezi();
    if (rez_.E) {
        // Named as the runner was given it; a relative name is beside the
        // database, as the runner puts a database by default.
        const QDir mapa = QFileInfo(baza).absoluteDir();
        const QString ime = Q(rez_.E->OsnovaIme);
        // An absolute name stays as it is, a relative one is resolved from the folder of the
        // database. With the database in /rad/baze, "../ulazi/a.ul" becomes /rad/ulazi/a.ul; if no
        // such file exists, /rad/baze/a.ul is taken.
        osnova_ = QDir::cleanPath(mapa.absoluteFilePath(ime));
        if (QFileInfo(ime).isRelative() && !QFileInfo::exists(osnova_))
            osnova_ = mapa.absoluteFilePath(QFileInfo(ime).fileName());
    }
    emit Promijenjen();
    return {};
}

void TEksperiment::Zaboravi()
{
    // During a run rez_.Baza and osnova_ are still needed by Osvjezi and by the final message, so
    // the request is ignored.
    if (UTijeku())
        return;
    rez_ = {};
    poruka_.clear();
    osnova_.clear();
    emit Promijenjen();
}

bool TEksperiment::IzDatoteke(const QString &datoteka) const
{
    // With no base known there is nothing to contradict, so the answer is yes for any file.
    if (osnova_.isEmpty())
        return true;
    const QFileInfo a(osnova_), b(datoteka);
    // The canonical path resolves symbolic links, so two names of one file are equal. It is empty
    // for a file that does not exist; if the base is gone, the absolute paths are compared as text
    // instead.
    const QString ka = a.canonicalFilePath(), kb = b.canonicalFilePath();
    return !ka.isEmpty() ? ka == kb : a.absoluteFilePath() == b.absoluteFilePath();
}

void TEksperiment::ProcitajRedove()
{
    // The flag is tested last so that the output is read out of the process even when a refresh is
    // already due.
    if (!proces_ || !proces_->readAllStandardOutput().contains("runs done: ") || osvjezavanjeNaRedu_)
        return;
    // Several progress lines that arrive before the timer fires lead to one reading of the
    // database. The process may end in between; Kraj has then refreshed already, hence the test of
    // proces_ inside.
    osvjezavanjeNaRedu_ = true;
    QTimer::singleShot(0, this, [this] {
        osvjezavanjeNaRedu_ = false;
        if (proces_)
            Osvjezi();
    });
}

int TEksperiment::RunovaUTijeku() const
{
    // A run that began since the runner started has its report in the
    // experiment's folder and is not in the database yet.
    QSet<QString> gotovi;
    // Only file names are compared, because the stored path and the folder listed here may be
    // written differently.
    for (const mx::ZapisRuna &r : rez_.Runovi)
        gotovi.insert(QFileInfo(Q(r.Izvjestaj)).fileName());
    // The start is worked out from the running clock and set one second earlier, so a report
    // stamped slightly before it still counts. Older reports without a record, such as those of an
    // earlier stopped start, fall outside.
    const QDateTime pocetak = QDateTime::currentDateTime().addMSecs(-proteklo_.elapsed() - 1000);
    const QDir mapa(Q(mx::MapaEksperimenta(S(rez_.Baza)).string()));
    int n = 0;
    for (const QFileInfo &f : mapa.entryInfoList({QStringLiteral("*.out")}, QDir::Files))
        if (!gotovi.contains(f.fileName()) && f.lastModified() >= pocetak)
            ++n;
    return n;
}

void TEksperiment::PostaviAlfu(double alfa)
{
    if (alfa == alfa_)
        return;
    // A new level changes only the analysis, so it is computed again from the runs in memory
    // without reading the database.
    alfa_ = alfa;
    Analiziraj();
    emit Promijenjen();
}

void TEksperiment::Analiziraj()
{
    // Works on Usporedjene and Runovi as they stand in rez_, so both must be up to date before the
    // call. The level is kept outside rez_ and so survives the change to another experiment.
    if (rez_.E)
        rez_.Analiza = mx::Analiziraj(rez_.Usporedjene, rez_.Runovi, rez_.E->Ciljevi, alfa_);
}

void TEksperiment::Osvjezi()
{
    // The database need not exist yet: at the first start of an experiment Pokreni calls this
    // before the runner has created it.
    if (rez_.Baza.isEmpty() || !QFileInfo::exists(rez_.Baza))
        return;
    mx::Pripremljeno p = mx::OtvoriEksperiment(S(rez_.Baza), true);
    // This return and the one after reading the runs come before any change to rez_, so a database
    // that is locked for a moment leaves the previous results whole.
    if (!p.O)
        return;
    std::string greska;
    std::vector<mx::ZapisRuna> runovi = p.O->B.Runovi(false, &greska);
    if (!greska.empty())
        return;
    // A recorded run does not change: only the histories of runs new since
    // the last look are read.
    std::map<mx::Run, std::vector<mx::RedPovijesti>> procitane;
    // The histories are moved out of rez_.Runovi, not copied, which leaves the old records without
    // them. From here on the function must go through to the assignment of the new runs; an early
    // return would lose the histories.
    for (mx::ZapisRuna &r : rez_.Runovi)
        procitane[{r.Konfiguracija, r.Sjeme}] = std::move(r.Povijest);
    for (mx::ZapisRuna &r : runovi) {
        // Configuration and seed together identify a run. A known run gets its history back from
        // memory, a new one has it read from the database.
        const auto i = procitane.find({r.Konfiguracija, r.Sjeme});
        if (i != procitane.end())
            r.Povijest = std::move(i->second);
        else
            p.O->B.CitajPovijest(r);
    }
    rez_.E = p.O->E;
    rez_.Konfiguracije = p.O->Konfiguracije;
    rez_.Utrka = p.O->Utrka;
    rez_.Runovi = std::move(runovi);
    rez_.Statistika = mx::Statistika(rez_.Konfiguracije, rez_.Runovi, mx::PrviCilj(rez_.E->Ciljevi));
    rez_.Usporedjene = rez_.Konfiguracije;
    // In a tuning only the candidates still racing are compared, in the order of their standing.
    // If PoredakZivih gives 4, 1, candidate 4 comes first, then 1. The inner search is by number,
    // since the position in Konfiguracije is not relied on.
    if (rez_.Utrka) {
        rez_.Usporedjene.clear();
        for (const int k : mx::PoredakZivih(*rez_.Utrka))
            for (const mx::ZapisKonfiguracije &c : rez_.Konfiguracije)
                if (c.K.Broj == k)
                    rez_.Usporedjene.push_back(c);
    }
    // Has to follow the choice of Usporedjene, because the indexes in the analysis refer to
    // exactly that list.
    Analiziraj();
    // For a tuning the total is the budget, which is an upper limit; for a plain experiment it is
    // the number of planned runs, one for each configuration and seed.
    rez_.Ukupno = rez_.Utrka ? static_cast<int>(rez_.Utrka->P.Budzet) : static_cast<int>(mx::Runovi(rez_.E->N).size());
    rez_.Gotovo = static_cast<int>(rez_.Runovi.size());
    rez_.UTijeku = 0;
    rez_.PreostaloSekundi.reset();
    if (proces_) {
        // Reports are counted from files and may include some that will not be recorded, so the
        // number is capped by the runs still outstanding.
        rez_.UTijeku = std::min(RunovaUTijeku(), rez_.Ukupno - rez_.Gotovo);
        // The estimate is the average time per run recorded since this start, times the runs left.
        // With 20 runs at the start, 30 now, 100 in all and 50 seconds gone, it is 50 / 10 * 70 =
        // 350 seconds. Until a first new run is recorded there is no estimate, which also avoids
        // dividing by zero.
        if (const int sada = rez_.Gotovo - gotovoNaPocetku_; sada > 0)
            rez_.PreostaloSekundi = proteklo_.elapsed() / 1000.0 / sada * (rez_.Ukupno - rez_.Gotovo);
    }
    emit Promijenjen();
}
