// The experiment window's logic without a person: the design's check as it
// is typed, experiments run through morvik-exp in the background, stopped,
// continued and opened again, and the window's own commands on them.
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTableWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <set>

#include "exp/Baza.h"
#include "exp/Brava.h"
#include "exp/DatotekeEksperimenta.h"
#include "exp/Tablice.h"
#include "run/Statusi.h"
#include "shell/tests/DatotekeTestova.h"
#include "shell/dokument/Dokument.h"
#include "shell/dokument/Eksperiment.h"
#include "shell/prozori/EksperimentFm.h"
#include "shell/tests/LazniUpiti.h"
#include "shell/dokument/MorvikDllHeader.h"
#include "shell/dokument/Naredbe.h"
#include "shell/kontrole/SpinEdit.h"

namespace mx = morvik::exp;

namespace {

// Stands in for the document window that TNaredbe needs. Roditelj gives no widget, so nothing here
// is parented to a real window, and RunInProgress is constantly false, so a command that asks is
// told that no run of the document is going on.
class TLazniProzor final : public TProzorDokumenta {
public:
    QWidget *Roditelj() override { return nullptr; }
    void PrikaziDokument() override {}
    bool RunInProgress() override { return false; }
    void PrikaziProzorVrste(const QString &) override {}
};

// What a window needs around it: the person, a document and its commands.
struct TOkolina {
    // The order of these four members matters twice. naredbe is initialised from dok and prozor,
    // so both must be declared before it, and the tests unpack the struct with a structured
    // binding that names the members by position.
    TLazniUpiti upiti;
    TDokument dok;
    TLazniProzor prozor;
    TNaredbe naredbe{dok, prozor};
};

// The example's problem, steady state with M = 50, cut to few generations.
TParametri Primjer(qint32 generacija)
{
    TParametri p;
    const qint32 r = LoadParamFile(QStringLiteral(MORVIK_PRIMJERI "/polynomial.ul"), p);
    // A helper that returns a value cannot fail a test with QVERIFY, which returns nothing, so a
    // base that does not load ends the whole program.
    if (r != MORVIK_UCITANO)
        qFatal("examples/polynomial.ul cannot be loaded");
    p.MaxGen = generacija;
    return p;
}

// A variation given as a list. The text is passed on exactly as a person would type it, unparsed
// and untrimmed, so that blanks, signs and wrong entries reach the check under test.
TVarijacija Popis(const QString &kljuc, const QString &popis)
{
    TVarijacija v;
    v.Kljuc = kljuc;
    v.Popis = popis;
    return v;
}

// A variation given as a range. The bounds and the step are not checked here: the rows below
// deliberately pass 100 to 60 and a step of 0. The underscore in do_ is there because do is a
// keyword.
TVarijacija Raspon(const QString &kljuc, qint32 od, qint32 do_, qint32 korak)
{
    TVarijacija v;
    v.Kljuc = kljuc;
    v.Raspon = true;
    v.Od = od;
    v.Do = do_;
    v.Korak = korak;
    return v;
}

// A tuning design with fixed seeds. 3 and 9 must stay equal to the --seed and --tune-seed given to
// the terminal program below, or the two tunings would no longer be comparable. The ranges are
// copied into d.Rasponi by position without a bounds check, so pass no more of them than it has
// places.
TNacrtEksperimenta Podesavanje(std::vector<TRasponPodesavanja> rasponi, qint64 budzet)
{
    TNacrtEksperimenta d;
    d.Podesavanje = true;
    for (std::size_t i = 0; i < rasponi.size(); ++i)
        d.Rasponi[i] = rasponi[i];
    d.Budzet = budzet;
    d.PrvoSjeme = 3;
    d.SjemeUtrke = 9;
    d.Poslova = 2;
    return d;
}

// An ordinary design of up to two variations; a default-made TVarijacija stands for a field left
// unused. The first seed, 5, is repeated as --seed 5 where the terminal program is run with the
// same design.
TNacrtEksperimenta Nacrt(TVarijacija a, TVarijacija b, quint32 runova, int poslova)
{
    TNacrtEksperimenta d;
    d.Varijacije = {a, b};
    d.Runova = runova;
    d.PrvoSjeme = 5;
    d.Poslova = poslova;
    return d;
}

// A database's content that does not depend on when, where or how fast it
// was made: the experiment but its creation time and base file's name, the
// configurations, and every run but its duration.
struct TSadrzajBaze {
    std::string Osnova;
    mx::Nacrt N;
    std::vector<double> Ciljevi;
    std::vector<std::tuple<int, std::string, std::string, std::string>> Konfiguracije;
    std::vector<mx::ZapisRuna> Runovi;

    // Compares member by member. Since a NaN is unequal to itself, a content with a NaN among
    // Ciljevi would not even equal its own copy; the designs compared with it use ordinary
    // targets.
    bool operator==(const TSadrzajBaze &) const = default;
};

// Reads a database into a form that can be compared. If it cannot be opened or holds no
// experiment, the result is an empty content and not an error, so two unreadable databases compare
// as equal. A caller must therefore check the number of runs as well, as the tests below do.
TSadrzajBaze Sadrzaj(const QString &put)
{
    mx::Baza b;
    TSadrzajBaze s;
    if (!b.Otvori(put.toStdString(), true).empty())
        return s;
    const auto e = b.CitajEksperiment();
    if (!e)
        return s;
    s.Osnova = e->Osnova;
    s.N = e->N;
    s.Ciljevi = e->Ciljevi;
    for (const mx::ZapisKonfiguracije &k : b.Konfiguracije())
        s.Konfiguracije.emplace_back(k.K.Broj, k.K.Ime, k.Datoteka, k.Sadrzaj);
    s.Runovi = b.Runovi(true);
    // Trajanje is measured time and differs between two executions of the same run, so it is set
    // to one value before records are compared.
    for (mx::ZapisRuna &r : s.Runovi)
        r.Trajanje = 0.0;
    return s;
}

// The finished runs as pairs of configuration and seed, which identify a run whatever order it
// finished in. A pair present twice would collapse into one, so comparing this set's size with the
// number of records in the database also shows that there are no duplicates.
std::set<mx::Run> Runovi(const TEksperiment &e)
{
    std::set<mx::Run> s;
    for (const mx::ZapisRuna &r : e.Rezultati().Runovi)
        s.insert({r.Konfiguracija, r.Sjeme});
    return s;
}

// Makes one string per row, with the cells joined by a bar, so that whole tables can be compared
// at once and a failure prints readable rows.
QStringList Tekst(const std::vector<std::vector<QVariant>> &redovi)
{
    QStringList t;
    for (const auto &red : redovi) {
        QStringList celije;
        for (const QVariant &c : red)
            celije << c.toString();
        t << celije.join(QLatin1Char('|'));
    }
    return t;
}

}  // namespace

// Lets a design be stored in a test's data table: addColumn and QFETCH carry it as a meta type. It
// has to stand outside the unnamed namespace, at global scope.
Q_DECLARE_METATYPE(TNacrtEksperimenta)

class TEksperimentTest : public QObject {
    Q_OBJECT

    QTemporaryDir mapa_;

    // The base file in a folder of its own, the document that holds it.
    QString Osnova(const QString &ime, const TParametri &p)
    {
        // Each experiment's database is made beside its base under a name derived from the base's,
        // such as osnova.exp.sqlite. As the tests share mapa_ and the file name, each use needs an
        // ime of its own, or it would find the database of another test.
        QDir(mapa_.path()).mkpath(ime);
        const QString put = mapa_.filePath(ime + QStringLiteral("/osnova.ul"));
        if (!SaveParamFile(put, p))
            return {};
        return put;
    }

    // Runs the experiment to its end; its exit status.
    static int DoKraja(TEksperiment &e)
    {
        // The spy sees only signals emitted after it is made. Call this right after the start,
        // before anything else runs the event loop: if Zavrsen has already been emitted, the wait
        // lasts its full two minutes and gives -2, a value that none of the tests expects from the
        // runner.
        QSignalSpy kraj(&e, &TEksperiment::Zavrsen);
        if (!kraj.wait(120000))
            return -2;
        return kraj.front().front().toInt();
    }

private slots:
    void initTestCase()
    {
        // Qt Test calls this slot before all the others and skips them if it fails, so a missing
        // runner shows up as one clear message and not as a row of timeouts.
        QVERIFY(mapa_.isValid());
        QVERIFY2(!TEksperiment::Program().isEmpty(), "morvik-exp is not built");
    }

    // Each value's form, then the engine's limits with the document's values
    // as the base: the reason goes beside the value that takes part in it.
    void DesignIsCheckedAsItIsTyped_data()
    {
        QTest::addColumn<TNacrtEksperimenta>("nacrt");
        QTest::addColumn<QString>("razlog1");
        QTest::addColumn<QString>("razlog2");
        QTest::addColumn<QString>("opci");
        // An unused field: a variation without a key, which has to pass the check without a
        // reason.
        const TVarijacija nista;
        const QString m = PorukaProvjere(MORVIK_GRESKA_M);
        // The list mixes a comma and a semicolon as separators, and the range ends exactly on its
        // last step: 1, 5, 9. That is 3 x 3 configurations with 3 seeds each, 27 runs.
        QTest::newRow("sound list and range")
            << Nacrt(Popis("VELPOP", "60, 100;200"), Raspon("K_MUT", 1, 9, 4), 3, 1) << "" << "" << "";
        QTest::newRow("no number") << Nacrt(Popis("VELPOP", "60, x"), nista, 3, 1) << "„x“ nije cijeli broj." << ""
                                   << "";
        // Only a separator and blanks: the pieces between commas are empty once trimmed, so the
        // list counts as having no value, not as having a wrong one.
        QTest::newRow("empty list") << Nacrt(nista, Popis("M", " , "), 3, 1) << ""
                                    << "Upišite barem jednu vrijednost." << "";
        // Values are compared as numbers and not as text: +10 and 10 are written differently but
        // are the same setting. The reason quotes the number in its plain form.
        QTest::newRow("value twice") << Nacrt(Popis("M", "10, +10"), nista, 3, 1) << "10 je navedena dvaput." << ""
                                     << "";
        // The first use of a key stays valid; the reason goes to the second field, the one that
        // repeats it.
        QTest::newRow("key twice") << Nacrt(Popis("M", "10"), Popis("M", "20"), 3, 1) << ""
                                   << "M je već odabran." << "";
        QTest::newRow("step 0") << Nacrt(Raspon("VELPOP", 60, 100, 0), nista, 3, 1) << "Korak mora biti veći od 0."
                                << "" << "";
        QTest::newRow("from above to") << Nacrt(Raspon("VELPOP", 100, 60, 5), nista, 3, 1)
                                       << "Početna vrijednost je veća od završne." << "" << "";
        QTest::newRow("representation as a range")
            << Nacrt(Raspon("REPREZENTACIJA", 0, 1, 1), nista, 3, 1) << "Prikaz se zadaje popisom: BINARNA, FP."
            << "" << "";
        // Names of the representation are taken in small letters too, and F is enough for FP. The
        // next row shows that a digit is not taken.
        QTest::newRow("representation") << Nacrt(Popis("REPREZENTACIJA", "binarna, F"), nista, 3, 1) << "" << ""
                                        << "";
        QTest::newRow("bad representation") << Nacrt(Popis("REPREZENTACIJA", "FP, 3"), nista, 3, 1)
                                            << "„3“ nije BINARNA ni FP." << "" << "";
        // The base eliminates 50 a generation.
        QTest::newRow("population too small for M")
            << Nacrt(Popis("VELPOP", "100, 30, 51"), nista, 3, 1) << "VELPOP=30: " + m << "" << "";
        // Of the four combinations the reason names the pair 30 with 40, where the population is
        // smaller than the number eliminated. It stands beside M, the second field, and quotes the
        // other field's value too, since neither value is wrong by itself.
        QTest::newRow("M beside M when both vary")
            << Nacrt(Popis("VELPOP", "100, 30"), Popis("M", "40, 10"), 3, 1) << ""
            << "VELPOP=30 uz M=40: " + m << "";
        // Steady state with VELPOP=2 breaks M's limit first; the tournament's
        // of 3 goes beside the same field, which holds a reason already.
        QTest::newRow("population beside the scheme")
            << Nacrt(Popis("A", "1, 0"), Popis("VELPOP", "2, 60"), 3, 1) << ""
            << "A=1 uz VELPOP=2: " + m << "";
        // The reason follows the key and not the field's position: VELPOP is the first field here
        // and the second in the row above, and the reason is beside VELPOP both times. With A=0
        // the limit on M does not speak up, so the tournament's own limit is the one reported.
        QTest::newRow("the tournament needs 3")
            << Nacrt(Popis("VELPOP", "60, 2"), Popis("A", "0"), 3, 1)
            << "VELPOP=2 uz A=0: " + PorukaProvjere(MORVIK_GRESKA_TURNIR_VPOP) << "" << "";
        // The number of bits matters only for binary genes. NB=33 combined with FP is passed over,
        // and the reason names the combination with BINARNA, the one that breaks the limit.
        QTest::newRow("bits of the binary genes")
            << Nacrt(Popis("NB", "16, 33"), Popis("REPREZENTACIJA", "FP, BINARNA"), 3, 1)
            << "NB=33 uz REPREZENTACIJA=BINARNA: " + PorukaProvjere(MORVIK_GRESKA_BRB) << "" << "";
        QTest::newRow("no key of the limit varies")
            << Nacrt(Popis("I", "10, 20"), nista, 3, 1) << "" << "" << "";
        // Two runs from 4294967295 would need the seeds 4294967295 and 4294967296, and the second
        // no longer fits in 32 bits. The sum must be made in a wider type, or it would wrap round
        // to 0 and pass.
        QTest::newRow("seeds beyond 32 bits") << [] {
            TNacrtEksperimenta d = Nacrt(TVarijacija{}, TVarijacija{}, 2, 1);
            d.PrvoSjeme = 4294967295u;
            return d;
        }() << "" << "" << "Sjemena prelaze 4294967295.";
        QTest::newRow("more runs than an experiment holds")
            << Nacrt(Raspon("I", 1, 100, 1), nista, 10001, 1) << "" << "" << "Najviše 1000000 runova (konfiguracije × sjemena).";
        QTest::newRow("target no number") << [] {
            TNacrtEksperimenta d = Nacrt(TVarijacija{}, TVarijacija{}, 2, 1);
            d.Ciljevi = {0.5, std::nan("")};
            return d;
        }() << "" << "" << "Cilj mora biti broj.";
    }

    void DesignIsCheckedAsItIsTyped()
    {
        QFETCH(TNacrtEksperimenta, nacrt);
        QFETCH(QString, razlog1);
        QFETCH(QString, razlog2);
        QFETCH(QString, opci);
        // The base is the example with M = 50, on which the expected reasons of the rows rest. The
        // check takes only the design and the parameters, so no file or process is involved.
        const TProvjeraNacrta p = ProvjeriNacrtEksperimenta(nacrt, Primjer(40));
        QCOMPARE(p.Razlog[0], razlog1);
        QCOMPARE(p.Razlog[1], razlog2);
        QCOMPARE(p.Opci, opci);
        // URedu has to agree with the reasons in both directions: a reason anywhere forbids the
        // start, and a design without one must not be held back.
        QCOMPARE(p.URedu(), razlog1.isEmpty() && razlog2.isEmpty() && opci.isEmpty());
    }

    // A tuning: each range beside its key, the settings as a whole, and the
    // first race drawn against the engine's limits (the base eliminates 50).
    void ATuningIsCheckedAsItIsTyped_data()
    {
        QTest::addColumn<TNacrtEksperimenta>("nacrt");
        QTest::addColumn<QString>("razlog1");
        QTest::addColumn<QString>("opci");
        // A second range that is sound by itself, 1 to 5 by 1, used beside the range that a row is
        // about.
        const TRasponPodesavanja k{QStringLiteral("K_MUT"), 1, 5, 1};
        QTest::newRow("sound") << Podesavanje({{QStringLiteral("VELPOP"), 60, 200, 10}, k}, 200) << "" << "";
        // The representation has no numeric range: choosing the key means trying both forms. The
        // zeros in its bounds and step are therefore ignored, though a step of 0 is refused for a
        // number, as a row below shows.
        QTest::newRow("representation: both choices")
            << Podesavanje({{QStringLiteral("REPREZENTACIJA"), 0, 0, 0}, k}, 200) << "" << "";
        QTest::newRow("nothing tuned") << Podesavanje({}, 200) << ""
                                       << "Odaberite barem jedan parametar za podešavanje.";
        QTest::newRow("step 0") << Podesavanje({{QStringLiteral("VELPOP"), 60, 200, 0}}, 200)
                                << "Korak mora biti veći od 0." << "";
        // A range must reach its end exactly: (205 - 60) / 10 is 14.5, so no whole number of steps
        // leads from 60 to 205.
        QTest::newRow("no multiple of the step") << Podesavanje({{QStringLiteral("VELPOP"), 60, 205, 10}}, 200)
                                                 << "205 nije 60 uvećan za višekratnik koraka 10." << "";
        // Both columns are empty since they cover only the first range and the design as a whole.
        // The reason belongs to the second range, and the test's body checks it by this row's
        // name; renaming the row would lose that check.
        QTest::newRow("key twice") << Podesavanje({k, k}, 200) << "" << "";
        // Equal bounds are a valid range of one value, so no reason goes beside the field. It is
        // the product of all the ranges that comes to a single setting, and that concerns the
        // design as a whole.
        QTest::newRow("one setting") << Podesavanje({{QStringLiteral("VELPOP"), 60, 60, 1}}, 200) << ""
                                     << "Rasponi daju samo jednu postavku: nema se što podešavati.";
        QTest::newRow("budget") << Podesavanje({k}, 9) << ""
                                << "Proračun od 9 runova ne dostaje ni za prvi test dvaju kandidata (10 runova).";
        // Each population from 20 to 40 is below the 50 that the base eliminates, so no candidate
        // can run, whatever K_MUT is. The pair named in this text is only an example; the body
        // compares the message's beginning and end, not the pair.
        QTest::newRow("no setting runs")
            << Podesavanje({{QStringLiteral("VELPOP"), 20, 40, 2}, k}, 200) << ""
            << "Nijedna dva podešenja raspona ne mogu se izvesti. VELPOP=40 uz K_MUT=1: " +
                   PorukaProvjere(MORVIK_GRESKA_M);
    }

    void ATuningIsCheckedAsItIsTyped()
    {
        QFETCH(TNacrtEksperimenta, nacrt);
        QFETCH(QString, razlog1);
        QFETCH(QString, opci);
        const TProvjeraNacrta p = ProvjeriNacrtEksperimenta(nacrt, Primjer(40));
        QCOMPARE(p.RazlogRaspona[0], razlog1);
        // The tag is a plain C string. Comparing it with a QByteArray compares the characters,
        // where comparing two such pointers would compare addresses.
        if (QTest::currentDataTag() == QByteArray("key twice"))
            QCOMPARE(p.RazlogRaspona[1], QStringLiteral("K_MUT je već odabran."));
        else if (QTest::currentDataTag() != QByteArray("no setting runs"))
            QCOMPARE(p.Opci, opci);
        else
            QVERIFY2(p.Opci.startsWith(QStringLiteral("Nijedna dva podešenja raspona ne mogu se izvesti. VELPOP=")) &&
                         p.Opci.endsWith(PorukaProvjere(MORVIK_GRESKA_M)),
                     qPrintable(p.Opci));
        QCOMPARE(p.URedu(), p.RazlogRaspona[0].isEmpty() && p.RazlogRaspona[1].isEmpty() && p.Opci.isEmpty());
        // The first race is drawn only for a sound design, so code that reads Utrka has to ask
        // URedu, or the optional itself, first.
        QCOMPARE(p.Utrka.has_value(), p.URedu());
    }

    // The window's tuning and the terminal program's with the same settings
    // make the same decisions; the window shows its progress, survivors,
    // rounds and eliminations, and reopened, the tuning's design.
    void ATuningFromTheWindowIsTheTerminalProgramsTuning()
    {
        const TParametri p = Primjer(300);
        const QString osnova = Osnova(QStringLiteral("utrka"), p);
        const QString ruka = Osnova(QStringLiteral("utrka-ruka"), p);
        // 9 populations and 5 values of K_MUT give 45 settings. The budget of 120 runs is less
        // than three for each, so the race has to drop candidates early to get anywhere.
        TNacrtEksperimenta d = Podesavanje({{QStringLiteral("VELPOP"), 60, 140, 10}, {QStringLiteral("K_MUT"), 1, 9, 2}}, 120);
        // Only the window's tuning gets a target; the terminal's command below has none. The
        // states compared later must still be the same, so the target may serve the tables but
        // must not influence the race.
        d.Ciljevi = {-0.5};
        TEksperiment e;
        QCOMPARE(e.Pokreni(osnova, p, d, {}), QString());
        QCOMPARE(DoKraja(e), 0);
        const TRezultatiEksperimenta &r = e.Rezultati();
        QCOMPARE(r.Baza, mapa_.filePath(QStringLiteral("utrka/osnova.tune.sqlite")));
        QVERIFY(r.Utrka && r.Utrka->Gotova);
        // For a tuning the total is the budget and not configurations times seeds, while the
        // number done is what the race really spent, which may be less.
        QCOMPARE(r.Ukupno, 120);
        QCOMPARE(r.Gotovo, static_cast<int>(r.Utrka->Potroseno));
        QVERIFY(e.Poruka().startsWith(QStringLiteral("Podešavanje je završilo: ")));
        QCOMPARE(r.Usporedjene.size(), mx::PoredakZivih(*r.Utrka).size());
        QCOMPARE(RedoviPrezivjelih(r).size(), r.Usporedjene.size());
        QCOMPARE(RedoviKrugova(r).size(), r.Utrka->Krugovi.size());
        QCOMPARE(RedoviDoCilja(r).size(), r.Usporedjene.size());
        QCOMPARE(SazetakUtrke(r).size(), 3);
        // The tuned keys have their columns in the table, a candidate's state its own.
        const QStringList naslovi = NasloviTablice(r);
        // The tuned keys come right after the configuration's name, in the order of the design's
        // ranges. The loop below then holds each row to the same number of cells as there are
        // headings, or values would slide under the wrong ones.
        QCOMPARE(naslovi.mid(1, 2), (QStringList{"VELPOP", "K_MUT"}));
        QCOMPARE(naslovi.last(), QStringLiteral("Stanje"));
        for (const auto &red : RedoviTablice(r))
            QCOMPARE(red.size(), static_cast<std::size_t>(naslovi.size()));

        QProcess terminal;
        // The same tuning written as arguments, on a copy of the base in another folder so that
        // the two databases stay apart. No number of jobs is given, though the window used 2: the
        // decisions must not depend on how many runs go on at once.
        terminal.start(TEksperiment::Program(), {ruka, "--tune", "VELPOP=60..140:10", "--tune", "K_MUT=1..9:2",
                                                 "--budget", "120", "--seed", "3", "--tune-seed", "9", "--quiet"});
        QVERIFY(terminal.waitForFinished(120000));
        QCOMPARE(terminal.exitCode(), 0);
        mx::Baza a, b;
        QCOMPARE(a.Otvori(r.Baza.toStdString(), true), std::string());
        QCOMPARE(b.Otvori(mapa_.filePath(QStringLiteral("utrka-ruka/osnova.tune.sqlite")).toStdString(), true),
                 std::string());
        // The two races are compared through their written state, which covers the whole course of
        // the race and not just its winner.
        QCOMPARE(mx::ZapisiStanje(*a.CitajUtrku()), mx::ZapisiStanje(*b.CitajUtrku()));

        // A new object knows nothing of the tuning that has just run, so all that is checked from
        // here on has been read from the database.
        TEksperiment opet;
        QCOMPARE(opet.Otvori(r.Baza), QString());
        const TNacrtEksperimenta procitan = NacrtIzEksperimenta(*opet.Rezultati().E, 2);
        QVERIFY(procitan.Podesavanje);
        QCOMPARE(procitan.Rasponi[1].Kljuc, QStringLiteral("K_MUT"));
        QCOMPARE(procitan.Rasponi[1].Korak, 2);
        QCOMPARE(procitan.Budzet, 120);
        QCOMPARE(procitan.SjemeUtrke, quint64(9));
    }

    void ABaseThatBreaksALimitIsToldApart()
    {
        TParametri p = Primjer(40);
        p.VPop = 40;  // M 50
        const TProvjeraNacrta r = ProvjeriNacrtEksperimenta(Nacrt(Popis("I", "10"), {}, 2, 1), p);
        QCOMPARE(r.Opci, "I=10: " + PorukaProvjere(MORVIK_GRESKA_M));
        const TProvjeraNacrta bez = ProvjeriNacrtEksperimenta(Nacrt({}, {}, 2, 1), p);
        QCOMPARE(bez.Opci, "Osnovna datoteka: " + PorukaProvjere(MORVIK_GRESKA_M));
    }

    // A base whose formula does not compile says why, with the message of
    // its own formula; varying the function to a built-in one lets it run.
    void ABaseWhoseFormulaDoesNotCompileSaysWhy()
    {
        TParametri p = Primjer(40);
        p.RbrFje = MORVIK_FORMULA_CILJA;
        // x1 is a variable of the problem and y is not, so compilation stops at y and the message
        // can quote it.
        p.Formula = "x1 + y";
        const TProvjeraNacrta bez = ProvjeriNacrtEksperimenta(Nacrt({}, {}, 2, 1), p);
        QCOMPARE(bez.Opci, QString::fromUtf8("Osnovna datoteka: Formula nije ispravna: Nepoznato ime 'y'."));
        // Function 10 replaces the base's choice of its own formula, so in the one configuration
        // left the broken formula is not used and must not block the design.
        const TProvjeraNacrta r = ProvjeriNacrtEksperimenta(Nacrt(Popis("RBR_FJE", "10"), {}, 2, 1), p);
        QVERIFY2(r.Opci.isEmpty(), qPrintable(r.Opci));
    }

    void ADesignThatBreaksALimitCannotStartAndSaysWhy()
    {
        const QString osnova = Osnova(QStringLiteral("granica"), Primjer(40));
        TEksperiment e;
        // Pokreni repeats the check and does not rely on a disabled button. A refusal comes back
        // as its return value with the key in front, and since no process is started, neither a
        // running state nor a database may be left behind.
        const QString r = e.Pokreni(osnova, Primjer(40), Nacrt(Popis("VELPOP", "60, 30"), {}, 2, 1), {});
        QCOMPARE(r, "VELPOP: VELPOP=30: " + PorukaProvjere(MORVIK_GRESKA_M));
        QVERIFY(!e.UTijeku());
        QVERIFY(!QFileInfo::exists(mapa_.filePath(QStringLiteral("granica/osnova.exp.sqlite"))));
    }

    // The window's experiment and the terminal program's, with the same
    // design written out by hand, hold the same runs; opened again, the
    // database shows the same table.
    void SameDatabaseAsTheTerminalProgramAndTheSameTableReopened()
    {
        const TParametri p = Primjer(40);
        const QString osnova = Osnova(QStringLiteral("prozor"), p);
        const QString ruka = Osnova(QStringLiteral("ruka"), p);
        // The range 60 to 100 by 40 gives just 60 and 100, which the terminal's command writes as
        // a list. So 2 x 2 configurations with 3 seeds make 12 runs, and a range and a list of the
        // same values must be stored alike.
        TNacrtEksperimenta d = Nacrt(Raspon("VELPOP", 60, 100, 40), Popis("K_MUT", "5, 10"), 3, 2);
        d.Ciljevi = {-1.5};
        TEksperiment e;
        QCOMPARE(e.Pokreni(osnova, p, d, {}), QString());
        QVERIFY(e.UTijeku());
        QCOMPARE(DoKraja(e), 0);
        QCOMPARE(e.Rezultati().Gotovo, 12);
        QCOMPARE(e.Rezultati().Ukupno, 12);
        QCOMPARE(e.Rezultati().Statistika.size(), std::size_t(4));

        QProcess terminal;
        terminal.start(TEksperiment::Program(),
                       {ruka, "--runs", "3", "--seed", "5", "--vary", "VELPOP=60,100", "--vary", "K_MUT=5,10",
                        "--target", "-1.5", "-j", "2", "--quiet"});
        QVERIFY(terminal.waitForFinished(120000));
        QCOMPARE(terminal.exitCode(), 0);

        const QString baza = mapa_.filePath(QStringLiteral("prozor/osnova.exp.sqlite"));
        QCOMPARE(e.Rezultati().Baza, baza);
        const TSadrzajBaze izProzora = Sadrzaj(baza);
        // This count has to come before the comparison: Sadrzaj gives an empty content for a
        // database it cannot read, and two empty contents would pass as equal.
        QCOMPARE(izProzora.Runovi.size(), std::size_t(12));
        QVERIFY(izProzora == Sadrzaj(mapa_.filePath(QStringLiteral("ruka/osnova.exp.sqlite"))));

        // The comparison of four configurations: six pairs, the ranking
        // with whom each beats as the analysis says; the time to the target
        // per configuration.
        QCOMPARE(RedoviParova(e.Rezultati()).size(), std::size_t(6));
        const auto poredak = RedoviPoretka(e.Rezultati());
        QCOMPARE(poredak.size(), std::size_t(4));
        const mx::Usporedba &u = e.Rezultati().Analiza.U;
        QCOMPARE(poredak.front()[1].toString(), QString::fromStdString(e.Rezultati().Usporedjene[u.Poredak.front()].K.Ime));
        QCOMPARE(poredak.front().back().toString(),
                 QString::fromStdString(mx::KogaPobjeduje(u, e.Rezultati().Usporedjene, u.Poredak.front())));
        QCOMPARE(RedoviDoCilja(e.Rezultati()).size(), std::size_t(4));
        QVERIFY(SazetakUsporedbe(e.Rezultati())
                    .last()
                    .startsWith(QStringLiteral("Najbolja skupina (α = %1): ").arg(QLocale().toString(0.05))));
        // The level of significance belongs to the analysis and not to the runs, so it can be
        // changed on finished results, with no process started.
        e.PostaviAlfu(0.2);
        QCOMPARE(e.Rezultati().Analiza.U.Alfa, 0.2);

        TEksperiment opet;
        QCOMPARE(opet.Otvori(baza), QString());
        QCOMPARE(NasloviTablice(opet.Rezultati()), NasloviTablice(e.Rezultati()));
        // The two tables must match although e now has a level of 0.2 and opet was never given
        // one: the table shows statistics of the runs, which the level does not touch.
        QCOMPARE(Tekst(RedoviTablice(opet.Rezultati())), Tekst(RedoviTablice(e.Rezultati())));
        QCOMPARE(RedoviTablice(opet.Rezultati()).size(), std::size_t(4));
    }

    // Stop keeps the runs that finished, as they were; Start again does the
    // rest.
    void StopKeepsFinishedRunsAndResumeCompletesTheRest()
    {
        // Runs of about a tenth of a second: the stop comes while most wait.
        const TParametri p = Primjer(20000);
        const QString osnova = Osnova(QStringLiteral("stop"), p);
        // One configuration with 12 seeds and one job: the runs go one after another, so a stop
        // after the first leaves the rest undone.
        const TNacrtEksperimenta d = Nacrt(Popis("VELPOP", "60"), {}, 12, 1);
        TEksperiment e;
        // The signal can come again while the runner is still ending, so Zaustavi may be called
        // more than once and has to bear it. The lambda refers to e, which is also the
        // connection's context, so it is not called after e is gone.
        connect(&e, &TEksperiment::Promijenjen, &e, [&e] {
            if (e.Rezultati().Gotovo >= 1)
                e.Zaustavi();
        });
        QCOMPARE(e.Pokreni(osnova, p, d, {}), QString());
        QCOMPARE(DoKraja(e), 143);
        const std::set<mx::Run> prije = Runovi(e);
        QVERIFY(!prije.empty());
        // If all 12 runs were done before the stop took effect, the rest of the test would show
        // nothing about continuing, so that case fails here.
        QVERIFY(static_cast<int>(prije.size()) < e.Rezultati().Ukupno);
        QVERIFY(e.Poruka().startsWith(QStringLiteral("Zaustavljeno: gotovo %1 od 12").arg(prije.size())));
        // The content is copied now because the continued experiment writes into the same
        // database.
        const TSadrzajBaze zaustavljeno = Sadrzaj(e.Rezultati().Baza);
        QCOMPARE(zaustavljeno.Runovi.size(), prije.size());

        // A new object with the same base and design finds the same database by its default name.
        // Nothing is passed on from the stopped experiment, so what is left to do is worked out
        // from the database alone.
        TEksperiment nastavak;
        QCOMPARE(nastavak.Pokreni(osnova, p, d, {}), QString());
        QCOMPARE(DoKraja(nastavak), 0);
        QCOMPARE(nastavak.Rezultati().Gotovo, 12);
        const TSadrzajBaze sve = Sadrzaj(nastavak.Rezultati().Baza);
        QCOMPARE(sve.Runovi.size(), std::size_t(12));
        // Whole records are compared, not just their configuration and seed: a run that was done
        // again or altered in any field but its duration would not be found.
        for (const mx::ZapisRuna &r : zaustavljeno.Runovi)
            QVERIFY(std::find(sve.Runovi.begin(), sve.Runovi.end(), r) != sve.Runovi.end());
    }

    // Runs whose best value is no number are counted in a column of their
    // own, and the statistics after it leave them out.
    void RunsWithoutANumberHaveAColumn()
    {
        TRezultatiEksperimenta r;
        // The results are put together by hand, without a runner or a database, so the NaN is
        // certain to be there. An empty experiment takes the place of the one that would have been
        // read.
        r.E = mx::Eksperiment{};
        r.Konfiguracije = {{{1, "k01", {}}, "e/k01.ul", ""}};
        for (const double v : {2.0, std::nan(""), 4.0}) {
            mx::ZapisRuna z;
            z.Konfiguracija = 1;
            // The size before the insertion plus one gives the seeds 1, 2, 3, so the three runs of
            // the one configuration differ.
            z.Sjeme = static_cast<uint32_t>(r.Runovi.size() + 1);
            z.Kraj = "zavrsen";
            z.Najbolja = v;
            r.Runovi.push_back(z);
        }
        r.Statistika = mx::Statistika(r.Konfiguracije, r.Runovi, std::nullopt);
        QCOMPARE(NasloviTablice(r), (QStringList{"Konfiguracija", "Runova", "Bez broja (NaN)", "Medijan", "Srednja",
                                                 "Std. dev.", "Min", "Max"}));
        // Three runs, one of them NaN, leave 2 and 4: median and mean 3, and a standard deviation
        // of sqrt((1 + 1) / (2 - 1)) = 1.414..., that is, with n - 1 in the divisor.
        QCOMPARE(Tekst(RedoviTablice(r)), QStringList{"k01|3|1|3|3|1.4142135623730951|2|4"});
        // Removes the NaN run, the second. The column appears only when some run has no number, so
        // the headings depend on the data and code must not rely on fixed column positions.
        r.Runovi.erase(r.Runovi.begin() + 1);
        r.Statistika = mx::Statistika(r.Konfiguracije, r.Runovi, std::nullopt);
        QVERIFY(!NasloviTablice(r).contains("Bez broja (NaN)"));
    }

    // An experiment that another runner has is refused at once, that runner
    // named, and told as a message; once it has let go, Start runs it.
    void AnExperimentInUseElsewhereIsToldAsAMessage()
    {
        const TParametri p = Primjer(40);
        const QString osnova = Osnova(QStringLiteral("zauzet"), p);
        const TNacrtEksperimenta d = Nacrt(Popis("VELPOP", "60"), {}, 2, 1);
        // The test itself plays the other runner by holding the lock on the very database that the
        // experiment would use by default. The lock is taken before the start, so the refusal does
        // not depend on timing.
        mx::Brava drugi;
        mx::Zauzimanje z;
        z.Naredba = "morvik-exp osnova.ul (u drugom terminalu)";
        std::string opis;
        QVERIFY(drugi.Uzmi(mx::ZadanaBaza(osnova.toStdString()), z, opis) == mx::Brava::Ishod::Uzeta);
        TEksperiment e;
        // Starting succeeds, as the design is sound and the process does run; that the experiment
        // is in use is learnt only from the runner's exit status and told through Poruka.
        QCOMPARE(e.Pokreni(osnova, p, d, {}), QString());
        QCOMPARE(DoKraja(e), 7);
        QVERIFY2(e.Poruka().startsWith(QStringLiteral("Eksperiment je zauzet: izvodi ga drugi morvik-exp")),
                 qPrintable(e.Poruka()));
        QVERIFY2(e.Poruka().contains(QStringLiteral(": morvik-exp osnova.ul (u drugom terminalu).")),
                 qPrintable(e.Poruka()));
        QVERIFY2(e.Poruka().contains(QStringLiteral("\nDrži ga proces ")) && !e.Poruka().contains(QStringLiteral("process")) &&
                     !e.Poruka().contains(QStringLiteral("in use")),
                 qPrintable(e.Poruka()));
        QVERIFY(!e.UTijeku());
        // The refused runner must stop before it creates anything, or an empty database would be
        // left beside the base.
        QVERIFY(!QFileInfo::exists(mapa_.filePath(QStringLiteral("zauzet/osnova.exp.sqlite"))));

        // The same object is started again: a refusal must leave no state in it that would block a
        // later start or linger in its results.
        drugi.Pusti();
        QCOMPARE(e.Pokreni(osnova, p, d, {}), QString());
        QCOMPARE(DoKraja(e), 0);
        QCOMPARE(e.Rezultati().Gotovo, 2);
    }

    // The window: the reason beside the field and Start disabled; the table
    // of an opened database; a run's configuration as a new document; and a
    // close during an experiment asked about, then the runs stopped.
    void TheWindowShowsWhatTheLogicHolds()
    {
        TLazniUpiti upiti;
        TDokument dok;
        TLazniProzor prozor;
        TNaredbe naredbe(dok, prozor);
        // Runs long enough that the experiment is still going at the close.
        const TParametri p = Primjer(30000);
        const QString osnova = Osnova(QStringLiteral("prozor2"), p);
        QVERIFY(naredbe.OtvoriDatoteku(osnova));

        TEksperimentFm fm(dok, naredbe);
        // The key is found by the item's data and not by its visible text, so the wording in the
        // list can change without affecting the test.
        fm.CBParametar[0]->setCurrentIndex(fm.CBParametar[0]->findData(QStringLiteral("VELPOP")));
        fm.EVrijednosti[0]->setText(QStringLiteral("60, 30"));
        QCOMPARE(fm.STRazlog[0]->text(), "VELPOP=30: " + PorukaProvjere(MORVIK_GRESKA_M));
        QVERIFY(!fm.BBPokreni->isEnabled());
        fm.EVrijednosti[0]->setText(QStringLiteral("60, 80"));
        QCOMPARE(fm.STRazlog[0]->text(), QString());
        QVERIFY(fm.BBPokreni->isEnabled());

        // Closing during the experiment: No keeps it, Yes stops it.
        fm.SERunova->SetValue(6);
        fm.SEPoslova->SetValue(1);
        fm.BBPokreni->click();
        QVERIFY(fm.Eksperiment().UTijeku());
        // Two finished runs give the database something to show after the stop. The search for a
        // run of VELPOP=80 further down needs one of them to belong to that configuration.
        QTRY_VERIFY_WITH_TIMEOUT(fm.Eksperiment().Rezultati().Gotovo >= 2, 120000);
        // Each answer must be queued before the call that asks, because the question is answered
        // inside Zatvaranje. The first answer refuses the close and must leave the runs alone.
        upiti.odgovori.enqueue(TPoruka::No);
        QVERIFY(!fm.Zatvaranje());
        QVERIFY(fm.Eksperiment().UTijeku());
        upiti.odgovori.enqueue(TPoruka::Yes);
        QVERIFY(fm.Zatvaranje());
        // When Zatvaranje agrees to the close, the runner has already ended; the window may be
        // destroyed at once without leaving a process behind.
        QVERIFY(!fm.Eksperiment().UTijeku());
        QVERIFY(fm.Eksperiment().Poruka().startsWith(QStringLiteral("Zaustavljeno")));

        // The table of a database opened through the dialog.
        const QString baza = mapa_.filePath(QStringLiteral("prozor2/osnova.exp.sqlite"));
        upiti.izbori.enqueue(baza);
        fm.OtvoriEksperimentItem->trigger();
        // A second object reads the same database independently, so the widget's cells are
        // compared with the stored data and not with the window's own copy of it.
        TEksperiment e;
        QCOMPARE(e.Otvori(baza), QString());
        const auto redovi = RedoviTablice(e.Rezultati());
        QCOMPARE(fm.TBTablica->rowCount(), static_cast<int>(redovi.size()));
        for (int i = 0; i < fm.TBTablica->rowCount(); ++i)
            for (int j = 0; j < fm.TBTablica->columnCount(); ++j)
                QCOMPARE(fm.TBTablica->item(i, j)->data(Qt::DisplayRole),
                         redovi[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
        QCOMPARE(fm.EVrijednosti[0]->text(), QStringLiteral("60, 80"));
        // The stopped experiment still has runs to do, so the button offers to continue. The
        // fields have been filled from the opened database's design, which is what makes
        // continuing it possible.
        QCOMPARE(fm.BBPokreni->text(), QStringLiteral("Nastavi"));

        // The table as the runner writes its summary; the plots as a picture.
        const QString csv = mapa_.filePath(QStringLiteral("prozor2/tablica.csv"));
        upiti.izbori.enqueue(csv);
        fm.IzveziTablicuItem->trigger();
        const auto &r = e.Rezultati();
        // The exported file must match the runner's own summary character for character, so the
        // window has no CSV format of its own to keep in step.
        QCOMPARE(Procitaj(csv).toStdString(), mx::CsvSazetka(r.Statistika, r.Analiza, r.E->N.Variranja));
        const QString slika = mapa_.filePath(QStringLiteral("prozor2/grafovi.png"));
        upiti.izbori.enqueue(slika);
        fm.SpremiGrafItem->trigger();
        // Checks the signature that begins a PNG file, so a file of another format under that name
        // would fail. The hexadecimal escape ends before P, since P is no hexadecimal digit.
        QVERIFY(Procitaj(slika).startsWith("\x89PNG"));

        // A run of VELPOP=80 shown, and opened as a new document.
        QVERIFY(fm.TBRunovi->rowCount() > 0);
        // The row is looked up by its configuration because the finished runs depend on when the
        // stop came. If several match, the last one is taken, and -1 means that none did.
        int red = -1;
        for (int i = 0; i < fm.TBRunovi->rowCount(); ++i)
            if (fm.TBRunovi->item(i, 1)->text() == QStringLiteral("VELPOP=80"))
                red = i;
        QVERIFY(red >= 0);
        fm.TBRunovi->selectRow(red);
        QVERIFY(fm.MRun->toPlainText().contains(QStringLiteral("Najbolja jedinka:\n  x1 = ")));
        upiti.odgovori.enqueue(TPoruka::No);
        fm.BBOtvoriKaoDokument->click();
        // 80 comes from the run's configuration and 30000 from the base, so the new document is
        // the base with the varied values put in. It is modified and has no file name, so saving
        // cannot silently overwrite the base.
        QCOMPARE(dok.Parametri().VPop, 80);
        QCOMPARE(dok.Parametri().MaxGen, 30000);
        QVERIFY(dok.Modified());
        QVERIFY(!dok.HasFileName());
        QVERIFY(!fm.TCRezultati->isTabVisible(fm.TCRezultati->indexOf(fm.TSPodesavanje)));
    }

    // Shown the first time, the window fits its screen, frame and all.
    void TheWindowFitsItsScreen()
    {
        TOkolina o;
        // Binds references to the members and copies nothing. fm is made after o and so destroyed
        // before it, as it must be, since it works on o's document and commands.
        auto &[upiti, dok, prozor, naredbe] = o;
        TEksperimentFm fm(dok, naredbe);
        fm.show();
        // The frame is added by the window system, so frameGeometry is meaningful only once the
        // window has really been shown.
        QVERIFY(QTest::qWaitForWindowExposed(&fm));
        const QRect slobodno = fm.screen()->availableGeometry();
        QVERIFY2(slobodno.contains(fm.frameGeometry()),
                 qPrintable(QStringLiteral("%1x%2+%3+%4 on %5x%6")
                                .arg(fm.frameGeometry().width())
                                .arg(fm.frameGeometry().height())
                                .arg(fm.frameGeometry().x())
                                .arg(fm.frameGeometry().y())
                                .arg(slobodno.width())
                                .arg(slobodno.height())));
        // It can shrink to a screen of 1280 x 800 at twice the scale; its
        // fields scroll then.
        QVERIFY2(fm.minimumSizeHint().width() <= 620 && fm.minimumSizeHint().height() <= 360,
                 qPrintable(QStringLiteral("%1x%2").arg(fm.minimumSizeHint().width()).arg(fm.minimumSizeHint().height())));
    }

    // A long message of the runner beside the progress bar wraps there: the
    // window's fields stay as wide as before, with no scroll bar across.
    void ALongMessageWrapsInsteadOfWideningTheWindow()
    {
        TOkolina o;
        auto &[upiti, dok, prozor, naredbe] = o;
        TEksperimentFm fm(dok, naredbe);
        fm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fm));
        auto *rolanje = fm.findChild<QScrollArea *>(QStringLiteral("SCEksperiment"));
        QVERIFY(rolanje);
        // Measured before the long text is set, so the test compares the window with itself and
        // does not depend on fonts or style.
        const int sirina = rolanje->widget()->minimumSizeHint().width();
        // The 400 letters without a blank are the hard case: a label that wraps only between words
        // would ask for the width of the whole run of letters and push the fields apart.
        fm.STNapredak->setText(QString::fromUtf8("Baza pripada eksperimentu druge osnove; izaberi drugu bazu ") +
                               QString(400, QLatin1Char('x')));
        // Layouts are recalculated through posted events, so without this the old width would be
        // measured again and the check would pass whatever the label does.
        QCoreApplication::processEvents();
        QCOMPARE(rolanje->widget()->minimumSizeHint().width(), sirina);
        QVERIFY(rolanje->widget()->width() <= rolanje->viewport()->width());
    }

    // A limit that only the document's unsaved changes break is the
    // document's, not the file's: the file on disk runs as it is.
    void TheWindowBlamesTheUnsavedDocumentNotTheFile()
    {
        TOkolina o;
        auto &[upiti, dok, prozor, naredbe] = o;
        QVERIFY(naredbe.OtvoriDatoteku(Osnova(QStringLiteral("nesnimljen"), Primjer(40))));
        TEksperimentFm fm(dok, naredbe);
        QCOMPARE(fm.STOpci->text(), QString());
        // The change is made on the document only and nothing is called on fm: the window has to
        // notice it by itself and check the design anew.
        dok.Izmijeni([](TParametri &p) { p.VPop = 40; });  // M 50
        QCOMPARE(fm.STOpci->text(), "Nesnimljeni dokument: " + PorukaProvjere(MORVIK_GRESKA_M));
        // Saving changes no value, yet the blame moves: the file now holds VELPOP 40 as well, so
        // the same limit is reported as the base file's.
        naredbe.FileSave();
        QVERIFY(!dok.Modified());
        QCOMPARE(fm.STOpci->text(), "Osnovna datoteka: " + PorukaProvjere(MORVIK_GRESKA_M));
    }

    // Another file opened: the experiment of the one before is no longer
    // shown, nor its database offered; an experiment opened through the
    // dialog names its own base file, and the file it was made from shows
    // it as its own again.
    void TheWindowFollowsTheDocument()
    {
        TOkolina o;
        auto &[upiti, dok, prozor, naredbe] = o;
        const QString a = Osnova(QStringLiteral("prati-a"), Primjer(40));
        const QString b = Osnova(QStringLiteral("prati-b"), Primjer(40));
        // Made before any document, as the workbench makes it.
        TEksperimentFm fm(dok, naredbe);
        QVERIFY(naredbe.OtvoriDatoteku(a));
        fm.SERunova->SetValue(2);
        fm.BBPokreni->click();
        // Waits on the window's own experiment, so the checks of its widgets below see the final
        // state.
        QCOMPARE(DoKraja(fm.Eksperiment()), morvik::StatusEksperimenta::Gotovo);
        const QString bazaA = mapa_.filePath(QStringLiteral("prati-a/osnova.exp.sqlite"));
        QCOMPARE(fm.EBaza->text(), bazaA);
        QCOMPARE(fm.TBRunovi->rowCount(), 2);
        QCOMPARE(fm.TBRunovi->item(0, 3)->text(), QString::fromUtf8("završen"));
        QCOMPARE(fm.STOsnova->text(), QStringLiteral("Osnova: ") + a);

        QVERIFY(naredbe.OtvoriDatoteku(b));
        // The results are emptied along with the widgets. Had the old database stayed in the Baza
        // field, Start would aim the new document's design at an experiment of another base.
        QVERIFY(!fm.Eksperiment().Rezultati().E);
        QCOMPARE(fm.EBaza->text(), QString());
        QCOMPARE(fm.TBTablica->rowCount(), 0);
        QCOMPARE(fm.TBRunovi->rowCount(), 0);
        QCOMPARE(fm.STOsnova->text(), QStringLiteral("Osnova: ") + b);

        upiti.izbori.enqueue(bazaA);
        fm.OtvoriEksperimentItem->trigger();
        // The experiment's base comes from its database, while the document is still b. The label
        // therefore has to name both: whose results are shown and what Start would run.
        QCOMPARE(fm.Eksperiment().Osnova(), a);
        QCOMPARE(fm.STOsnova->text(),
                 QStringLiteral("Osnova: %1 (prikazan je drugi eksperiment, baza %2)\nPokreni izvodi dokument: %3")
                     .arg(a, bazaA, b));

        // Returning to a makes the shown experiment the document's own again, so the note about
        // another experiment goes away while the runs stay.
        QVERIFY(naredbe.OtvoriDatoteku(a));
        QCOMPARE(fm.TBRunovi->rowCount(), 2);
        QCOMPARE(fm.STOsnova->text(), QStringLiteral("Osnova: ") + a);

        // A configuration opened as a new document keeps the experiment
        // shown, told as another's.
        fm.TBRunovi->selectRow(0);
        upiti.odgovori.enqueue(TPoruka::No);
        fm.BBOtvoriKaoDokument->click();
        // A new document has no file and so cannot be the base of the shown experiment. The
        // results are still kept here, unlike when another file is opened, because the document
        // was made from them.
        QVERIFY(!dok.HasFileName());
        QCOMPARE(fm.TBRunovi->rowCount(), 2);
        QVERIFY2(fm.STOsnova->text().startsWith(QStringLiteral("Osnova: %1 (prikazan je drugi eksperiment").arg(a)),
                 qPrintable(fm.STOsnova->text()));
    }

    // A base named relative to the runner's folder is found beside the
    // database.
    void ARelativeBaseIsTakenBesideTheDatabase()
    {
        const QString osnova = Osnova(QStringLiteral("relativna"), Primjer(40));
        QProcess terminal;
        // The runner is started inside the base's folder and given only a file name. The test
        // works in a different folder, so the base can be found later only by starting from the
        // database's place.
        terminal.setWorkingDirectory(QFileInfo(osnova).absolutePath());
        terminal.start(TEksperiment::Program(), {"osnova.ul", "--runs", "1", "--quiet"});
        QVERIFY(terminal.waitForFinished(120000));
        QCOMPARE(terminal.exitCode(), morvik::StatusEksperimenta::Gotovo);
        TEksperiment e;
        QCOMPARE(e.Otvori(mapa_.filePath(QStringLiteral("relativna/osnova.exp.sqlite"))), QString());
        QCOMPARE(e.Osnova(), osnova);
        QVERIFY(e.IzDatoteke(osnova));
        // A file in the same folder under another name is not the base, so the match is on the
        // whole path and not on the folder.
        QVERIFY(!e.IzDatoteke(mapa_.filePath(QStringLiteral("relativna/druga.ul"))));
    }

    // The runner's refusals in the window's own words: what it was, named
    // with the files and the experiment it concerns, and none of the
    // runner's English.
    void TheRunnersRefusalsAreToldInTheWindowsWords_data()
    {
        QTest::addColumn<QString>("osnova");
        QTest::addColumn<QString>("baza");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("poruka");
        const TParametri p = Primjer(40);
        TParametri druga = p;
        // One generation more is enough to make this another base: both files have the same name,
        // so the difference must be found in their content.
        druga.MaxGen = 41;
        const QString a = Osnova(QStringLiteral("odbij-a"), p);
        const QString b = Osnova(QStringLiteral("odbij-b"), druga);
        const QString bazaA = mapa_.filePath(QStringLiteral("odbij-a/osnova.exp.sqlite"));
        {
            // This function runs once before all its rows, so the experiment is run a single time
            // and the rows share its database. The block ends the object's life before the rows
            // use the file.
            TEksperiment e;
            if (!e.Pokreni(a, p, Nacrt(Popis("VELPOP", "60"), {}, 2, 1), {}).isEmpty() || DoKraja(e) != 0)
                qFatal("the experiment of odbij-a did not run");
        }
        const QString tekst = mapa_.filePath(QStringLiteral("odbij-a/tekst.sqlite"));
        QFile f(tekst);
        if (!f.open(QIODevice::WriteOnly) || f.write("nije baza\n") < 0)
            qFatal("cannot write %s", qPrintable(tekst));
        // Closing writes out what is still buffered; without it the runner could meet an empty
        // file in place of the text.
        f.close();
        const QString nema = mapa_.filePath(QStringLiteral("odbij-a/nema.ul"));
        const QString uputa = QStringLiteral(" Za ovaj nacrt ostavite polje Baza prazno ili upišite ime nove baze.");
        using St = morvik::StatusEksperimenta;
        QTest::newRow("no base file") << nema << QString() << St::NemaOsnove
                                      << QStringLiteral("Osnovna datoteka %1 ne može se pročitati.").arg(nema);
        QTest::newRow("another base's database")
            << b << bazaA << St::TudaBaza
            << QStringLiteral("Baza %1 pripada eksperimentu druge osnove (%2).").arg(bazaA, a) + uputa;
        // The database holds the design VELPOP=60, while the test's body always asks for 60 and
        // 80. The base agrees and the design does not, which must be told apart from the row
        // above.
        QTest::newRow("another design's database")
            << a << bazaA << St::TudaBaza
            << QStringLiteral("Baza %1 pripada drugom nacrtu iste osnove.").arg(bazaA) + uputa;
        QTest::newRow("no database") << a << tekst << St::TudaBaza
                                     << QStringLiteral("%1 nije baza eksperimenta ili se ne može pročitati.").arg(tekst);
    }

    void TheRunnersRefusalsAreToldInTheWindowsWords()
    {
        QFETCH(QString, osnova);
        QFETCH(QString, baza);
        QFETCH(int, status);
        QFETCH(QString, poruka);
        TEksperiment e;
        // The design is sound in each row, so Pokreni returns no reason even when the base file
        // does not exist. The refusal comes from the runner, through its exit status, and the
        // message is made from that.
        QCOMPARE(e.Pokreni(osnova, Primjer(40), Nacrt(Popis("VELPOP", "60, 80"), {}, 2, 1), baza), QString());
        QCOMPARE(DoKraja(e), status);
        QCOMPARE(e.Poruka(), poruka);
    }

    // Opening what is no experiment's database says so in the window's words.
    void OpeningWhatIsNoDatabaseSaysSo()
    {
        const QString nema = mapa_.filePath(QStringLiteral("nema.exp.sqlite"));
        TEksperiment e;
        // A missing file gets its own message, apart from a file that exists but is no database,
        // which is checked next.
        QCOMPARE(e.Otvori(nema), QStringLiteral("Baza %1 ne postoji.").arg(nema));
        const QString tekst = mapa_.filePath(QStringLiteral("tekst.sqlite"));
        QFile f(tekst);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.write("nije baza\n") > 0);
        f.close();
        QCOMPARE(e.Otvori(tekst), QStringLiteral("%1 nije baza eksperimenta ili se ne može pročitati.").arg(tekst));
        // A failed opening must leave no experiment behind, since an empty E is how the rest of
        // the code tells that there is nothing to show.
        QVERIFY(!e.Rezultati().E);
    }

    // A tuning in the window: the ranges beside their reasons, its progress
    // on its page, and the best configuration as a new document.
    void TheWindowTunesAndShowsTheRace()
    {
        TLazniUpiti upiti;
        TDokument dok;
        TLazniProzor prozor;
        TNaredbe naredbe(dok, prozor);
        const QString osnova = Osnova(QStringLiteral("utrka-prozor"), Primjer(300));
        QVERIFY(naredbe.OtvoriDatoteku(osnova));
        TEksperimentFm fm(dok, naredbe);
        fm.RBPodesavanje->setChecked(true);
        // The window is never shown in this test, so isVisible would be false for each of its
        // widgets; isVisibleTo asks whether the group would be visible if fm were.
        QVERIFY(fm.GBPodesavanje->isVisibleTo(&fm));
        QVERIFY(!fm.GBParametri->isVisibleTo(&fm));
        QCOMPARE(fm.STOpci->text(), QStringLiteral("Odaberite barem jedan parametar za podešavanje."));
        fm.CBRaspon[0]->setCurrentIndex(fm.CBRaspon[0]->findData(QStringLiteral("VELPOP")));
        fm.SERasponOd[0]->SetValue(60);
        // (145 - 60) / 10 is 8.5, so the end is not reached by whole steps. The value 140 set
        // below gives 8 steps and clears the reason.
        fm.SERasponDo[0]->SetValue(145);
        fm.SERasponKorak[0]->SetValue(10);
        QCOMPARE(fm.STRazlogRaspona[0]->text(), QStringLiteral("145 nije 60 uvećan za višekratnik koraka 10."));
        QVERIFY(!fm.BBPokreni->isEnabled());
        fm.SERasponDo[0]->SetValue(140);
        fm.CBRaspon[1]->setCurrentIndex(fm.CBRaspon[1]->findData(QStringLiteral("K_MUT")));
        fm.SERasponOd[1]->SetValue(1);
        fm.SERasponDo[1]->SetValue(9);
        fm.SERasponKorak[1]->SetValue(2);
        fm.SEBudzet->SetValue(100);
        fm.SEPoslova->SetValue(2);
        QCOMPARE(fm.STRazlogRaspona[0]->text(), QString());
        QCOMPARE(fm.STOpci->text(), QString());
        QVERIFY(fm.BBPokreni->isEnabled());
        fm.BBPokreni->click();
        QCOMPARE(DoKraja(fm.Eksperiment()), 0);
        QCOMPARE(fm.EBaza->text(), mapa_.filePath(QStringLiteral("utrka-prozor/osnova.tune.sqlite")));
        QVERIFY(fm.TCRezultati->isTabVisible(fm.TCRezultati->indexOf(fm.TSPodesavanje)));
        // The race has finished, so the button offers a new start and not a continuation, as it
        // did for the stopped experiment in the earlier window test.
        QCOMPARE(fm.BBPokreni->text(), QStringLiteral("Pokreni"));
        const TRezultatiEksperimenta &r = fm.Eksperiment().Rezultati();
        QVERIFY(fm.STUtrka->text().contains(QStringLiteral("Završeno: ")));
        QCOMPARE(fm.TBPrezivjeli->rowCount(), static_cast<int>(r.Usporedjene.size()));
        QCOMPARE(fm.TBKrugovi->rowCount(), static_cast<int>(r.Utrka->Krugovi.size()));
        // The text has one entry for each elimination, so counting the word that each one contains
        // gives their number without fixing the rest of the wording.
        QCOMPARE(fm.MEliminacije->toPlainText().count(QStringLiteral(" ispao ")),
                 static_cast<qsizetype>(r.Utrka->Eliminacije.size()));
        QCOMPARE(fm.TBPoredak->rowCount(), static_cast<int>(r.Usporedjene.size()));

        upiti.odgovori.enqueue(TPoruka::No);
        fm.BBOtvoriNajbolju->click();
        // The settings keep the order in which the ranges were chosen: VELPOP first, K_MUT second.
        // Their values are text, hence the conversion before they are compared with the document's
        // numbers.
        const auto najbolja = r.Usporedjene.front().K.Postavke;
        QCOMPARE(dok.Parametri().VPop, std::stoi(najbolja[0].Vrijednost));
        QCOMPARE(dok.Parametri().BrMut, std::stoi(najbolja[1].Vrijednost));
    }
};

// Makes a main with a QApplication, which the widgets in these tests need. The class with Q_OBJECT
// is defined in a source file, so its generated code has to be included after it, at the end.
QTEST_MAIN(TEksperimentTest)
#include "eksperiment_test.moc"
