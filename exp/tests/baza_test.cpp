// The experiment's database and the steps around it: creating, reopening,
// recognising another experiment, recording runs, gathering results.

#include <algorithm>
#include <cmath>
#include <future>
#include <thread>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "exp/Baza.h"
#include "exp/Brava.h"
#include "exp/DatotekeEksperimenta.h"
#include "exp/tests/PomocTestova.h"
#include "exp/Prikupljanje.h"
#include "exp/Priprema.h"
#include "run/Rezultat.h"
#include "exp/Upisivanje.h"

namespace {

using namespace morvik::exp;
namespace fs = std::filesystem;

// Baseline for the database tests. Two varied keys with two values each make four configurations,
// and three seeds counted from 5 (5, 6, 7) make twelve runs. The keys have different kinds of
// values, numbers and words, so both must survive storage as text.
Eksperiment Primjer()
{
    Eksperiment e;
    e.OsnovaIme = "b.ul";
    // The length is passed because a string built from the bare literal would end at the NUL,
    // after 8 bytes instead of 10. A store that treats the base file as C text would lose the last
    // two bytes.
    e.Osnova = std::string("# A 1\r\n\x9a\0x", 10);  // any bytes, a NUL too
    e.N = {{{"VELPOP", {"50", "100"}}, {"REPREZENTACIJA", {"FP", "BINARNA"}}}, 5, 3};
    e.Ciljevi = {0.5, -2.25};
    e.Verzija = "9.9";
    e.Stvoren = "2026-01-02T03:04:05Z";
    return e;
}

// Builds the rows that Stvori wants beside the experiment: each configuration with its file's name
// and full text. Nothing is written to disk here, so the b.exp/ paths are plain text to the
// database. pomoc::Zapisi is another function, which writes a file.
std::vector<ZapisKonfiguracije> Zapisi(const Eksperiment &e)
{
    std::vector<ZapisKonfiguracije> z;
    for (const Konfiguracija &k : Konfiguracije(e.N))
        z.push_back({k, "b.exp/" + k.Ime + ".ul", TekstKonfiguracije(e.Osnova, k)});
    return z;
}

// A finished run that differs from its siblings in configuration, seed and best value. The history
// stays empty, so a test that needs one fills in the rows, the file name, the size and the hash
// itself.
ZapisRuna NoviRun(int k, uint32_t s, double najbolja)
{
    ZapisRuna r;
    r.Konfiguracija = k;
    r.Sjeme = s;
    r.Kraj = "zavrsen";
    r.Najbolja = najbolja;
    r.GeneracijaNajbolje = 17;
    r.Generacije = 300;
    r.MaxGen = 300;
    r.Trajanje = 0.125;
    // Values that a short decimal rendering would damage: 0.1 has no exact binary form and -1e-300
    // would turn into zero with a fixed number of decimals. The equality checks on whole runs
    // therefore also check that X is stored with full precision.
    r.X = {0.1, -1e-300, 3.0};
    r.Izvjestaj = "b.exp/k0" + std::to_string(k) + "-s000" + std::to_string(s) + ".out";
    return r;
}

// The database of Primjer() with these runs.
void NapraviBazu(const fs::path &put, const std::vector<ZapisRuna> &runovi)
{
    // A failed ASSERT leaves just this helper and the calling test goes on, which is also why it
    // returns void. The database is closed when b goes out of scope, so callers can change the
    // file afterwards.
    const Eksperiment e = Primjer();
    Baza b;
    ASSERT_EQ(b.Stvori(put, e, Zapisi(e)), "");
    ASSERT_EQ(b.Dodaj(runovi), "");
}

// Changes a database as a user or an earlier version would; the reason
// SQLite refuses the change, empty when it is done.
std::string Izmijeni(const fs::path &baza, const char *sql)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(baza.c_str(), &db) != SQLITE_OK)
        return "cannot open";
    char *g = nullptr;
    // Runs all the statements in the text, one after another, and stops at the first that fails.
    // Outside an explicit transaction, those before it stay done.
    const int r = sqlite3_exec(db, sql, nullptr, nullptr, &g);
    // The message belongs to SQLite, so it is copied before sqlite3_free releases it. On success g
    // is still null, and a std::string must not be built from a null pointer.
    const std::string poruka = g ? g : "";
    sqlite3_free(g);
    sqlite3_close(db);
    return r == SQLITE_OK ? std::string() : poruka;
}

TEST(Baza, AnExperimentReadsBackAsItWasWritten)
{
    pomoc::Mapa m;
    const Eksperiment e = Primjer();
    {
        // This object is gone before the next one opens the file, so the comparison below sees
        // what reached the disk and not what the writer still held in memory.
        Baza b;
        ASSERT_EQ(b.Stvori(m / "b.sqlite", e, Zapisi(e)), "");
    }
    Baza b;
    // Throughout these tests the second argument is true where the database is just read and false
    // where something is then written to it.
    ASSERT_EQ(b.Otvori(m / "b.sqlite", true), "");
    const auto procitan = b.CitajEksperiment();
    ASSERT_TRUE(procitan);
    EXPECT_EQ(procitan->OsnovaIme, e.OsnovaIme);
    EXPECT_EQ(procitan->Osnova, e.Osnova);
    EXPECT_EQ(procitan->N, e.N);
    EXPECT_EQ(procitan->Ciljevi, e.Ciljevi);
    EXPECT_EQ(procitan->Verzija, e.Verzija);
    EXPECT_EQ(procitan->Stvoren, e.Stvoren);
    EXPECT_EQ(RazlikaEksperimenata(*procitan, e), "");

    const auto konf = b.Konfiguracije();
    const auto ocekivane = Zapisi(e);
    // Fatal on purpose: the loop indexes both lists with the same i, and a shorter list would be
    // read past its end.
    ASSERT_EQ(konf.size(), ocekivane.size());
    for (std::size_t i = 0; i < konf.size(); ++i) {
        EXPECT_EQ(konf[i].K.Broj, ocekivane[i].K.Broj);
        EXPECT_EQ(konf[i].K.Ime, ocekivane[i].K.Ime);
        EXPECT_EQ(konf[i].K.Postavke, ocekivane[i].K.Postavke);
        EXPECT_EQ(konf[i].Datoteka, ocekivane[i].Datoteka);
        EXPECT_EQ(konf[i].Sadrzaj, ocekivane[i].Sadrzaj);
    }
}

// A run's history is read from the file its row names, only as it was
// recorded; runs that end together are recorded together or not at all.
TEST(Baza, RunsWithTheirHistoriesReadBackExactly)
{
    pomoc::Mapa m;
    const Eksperiment e = Primjer();
    Baza b;
    ASSERT_EQ(b.Stvori(m / "b.sqlite", e, Zapisi(e)), "");
    fs::create_directory(m / "b");
    // Two rows of one generation, the improvement's without mean and worst.
    const std::string csv = "generation,best,mean,worst\n0,0.25,0.125,-1.5\n0,0.3,,\n1,0.3,0.2,-1\n";
    pomoc::Zapisi(m / "b" / "a.csv", csv);
    // In doubles 0.1 + 0.2 is 0.30000000000000004 and not 0.3, so a best value rounded on its way
    // through the database would fail the comparison.
    ZapisRuna a = NoviRun(2, 6, 0.1 + 0.2);
    // The rows that the text above must parse to. Empty fields become nullopt and not zero, and
    // the two rows of generation 0 stay separate and in order.
    a.Povijest = {{0, 0.25, 0.125, -1.5}, {0, 0.3, std::nullopt, std::nullopt}, {1, 0.3, 0.2, -1.0}};
    // The name is relative to the folder of the database. The lost-file check below expects it
    // back as the full path under m.
    a.DatotekaPovijesti = "b/a.csv";
    // The size and the hash tie the row to these exact bytes. They are what later tells a changed
    // file from the recorded one.
    a.BajtovaPovijesti = static_cast<int64_t>(csv.size());
    a.OtisakPovijesti = OtisakBajtova(csv);
    const ZapisRuna c = NoviRun(1, 5, -7.0);
    ASSERT_EQ(b.Dodaj(std::vector<ZapisRuna>{a, c}), "");
    // The same run twice is refused, with the rest of its group, and leaves
    // the first as it was.
    EXPECT_NE(b.Dodaj(std::vector<ZapisRuna>{NoviRun(3, 1, 1.0), NoviRun(2, 6, 9.0)}), "");

    // Run {3, 1} was new and valid, yet it is absent: the duplicate {2, 6} in the same call undid
    // the whole group.
    EXPECT_EQ(b.GotoviRunovi(), (std::set<morvik::exp::Run>{{1, 5}, {2, 6}}));
    std::vector<std::string> izgubljene;
    // Added as a, c but read back as c, a, so the order follows the run's key and not the order of
    // adding. That a still equals its first form also shows that the refused 9.0 did not overwrite
    // it.
    EXPECT_EQ(b.Runovi(true, nullptr, &izgubljene), (std::vector<ZapisRuna>{c, a}));
    EXPECT_TRUE(izgubljene.empty());
    ZapisRuna bezPovijesti = a;
    bezPovijesti.Povijest.clear();
    // Without histories the file name, size and hash are still filled in, since bezPovijesti had
    // just its rows cleared.
    EXPECT_EQ(b.Runovi(false), (std::vector<ZapisRuna>{c, bezPovijesti}));

    // A file changed since (one byte, the same length), or gone: the run
    // stays, without a history, and the file is named.
    for (const bool obrisana : {false, true}) {
        std::string drugi = csv;
        // The text ends in "-1" and a newline, so the last but one byte is the 1, and the row's
        // worst value becomes -2. The file still parses and has the recorded length, which leaves
        // the hash as the thing that gives it away.
        drugi[drugi.size() - 2] = '2';
        pomoc::Zapisi(m / "b" / "a.csv", drugi);
        if (obrisana)
            fs::remove(m / "b" / "a.csv");
        // Emptied for each pass, so that a name left from the first pass cannot stand in for one
        // the second pass failed to report.
        izgubljene.clear();
        EXPECT_EQ(b.Runovi(true, nullptr, &izgubljene), (std::vector<ZapisRuna>{c, bezPovijesti}));
        EXPECT_EQ(izgubljene, std::vector<std::string>{(m / "b" / "a.csv").string()});
    }
}

// A database of layout 1 kept every history row in a table: read as it
// is, and taken to the current layout when a run is first added, its old
// runs keeping their rows.
TEST(Baza, ADatabaseOfTheFirstLayoutIsReadAndContinued)
{
    pomoc::Mapa m;
    const ZapisRuna stari = NoviRun(1, 5, -7.0);
    NapraviBazu(m / "b.sqlite", {stari});
    // Turns a current database into layout 1: the three columns pointing to a history file go, the
    // table of rows comes, and user_version marks the layout. The two rows inserted belong to run
    // (1, 5), the one that NapraviBazu has just stored.
    ASSERT_EQ(Izmijeni(m / "b.sqlite",
                       "ALTER TABLE run DROP COLUMN history; ALTER TABLE run DROP COLUMN history_bytes; "
                       "ALTER TABLE run DROP COLUMN history_hash; "
                       "CREATE TABLE history (configuration INTEGER NOT NULL, seed INTEGER NOT NULL, "
                       "row INTEGER NOT NULL, generation INTEGER NOT NULL, best REAL NOT NULL, mean REAL, "
                       "worst REAL, PRIMARY KEY (configuration, seed, row)) WITHOUT ROWID; "
                       "INSERT INTO history VALUES (1, 5, 0, 0, -8, -9, -10), (1, 5, 1, 3, -7, NULL, NULL); "
                       "PRAGMA user_version = 1;"),
              "");
    ZapisRuna sRedovima = stari;
    // The inserted rows as they should be read: the row number orders them and is not part of the
    // result, so (1, 5, 1, 3, -7, NULL, NULL) becomes generation 3 with best -7 and no mean or
    // worst.
    sRedovima.Povijest = {{0, -8, -9, -10}, {3, -7, std::nullopt, std::nullopt}};

    // This reader is still open while b adds a run below, so a finished read must not hold a lock
    // that would stop the change of layout.
    Baza citac;
    ASSERT_EQ(citac.Otvori(m / "b.sqlite", true), "");
    EXPECT_EQ(citac.Runovi(true), std::vector<ZapisRuna>{sRedovima});

    Baza b;
    ASSERT_EQ(b.Otvori(m / "b.sqlite", false), "");
    const ZapisRuna novi = NoviRun(2, 5, 1.0);
    ASSERT_EQ(b.Dodaj(novi), "");
    // After the change one database holds both kinds of run: the old one with its rows from the
    // table, the new one with no history at all.
    EXPECT_EQ(b.Runovi(true), (std::vector<ZapisRuna>{sRedovima, novi}));
    // Replacing the object makes the next check read the file through a fresh opening, so it does
    // not depend on anything b remembered from the change of layout.
    b = Baza();
    ASSERT_EQ(b.Otvori(m / "b.sqlite", true), "");
    EXPECT_EQ(b.Runovi(true), (std::vector<ZapisRuna>{sRedovima, novi}));
}

// A database made before the targets had their table and the runs their
// evaluations: its one target is read from the experiment row, and both are
// added when it is first written.
TEST(Baza, AnEarlierDatabaseGainsTargetsAndEvaluations)
{
    pomoc::Mapa m;
    Eksperiment e = Primjer();
    // One target, because the experiment row can hold just one. With two, dropping the target
    // table below would lose the second.
    e.Ciljevi = {0.5};
    {
        Baza b;
        ASSERT_EQ(b.Stvori(m / "b.sqlite", e, Zapisi(e)), "");
    }
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open((m / "b.sqlite").c_str(), &db), SQLITE_OK);
    // user_version is left alone here. The layout number therefore does not reveal the difference,
    // and opening has to cope with the table and the column simply being absent.
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE target; ALTER TABLE run DROP COLUMN evaluations;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    Baza citac;
    ASSERT_EQ(citac.Otvori(m / "b.sqlite", true), "");
    EXPECT_EQ(citac.CitajEksperiment()->Ciljevi, std::vector<double>{0.5});
    Baza b;
    ASSERT_EQ(b.Otvori(m / "b.sqlite", false), "");
    ZapisRuna r = NoviRun(1, 5, 1.0);
    // Larger than 32 bits can hold (4294967295), so a count narrowed anywhere on the way to the
    // file and back would show.
    r.Evaluacije = 123456789012;
    ASSERT_EQ(b.Dodaj(r), "");
    EXPECT_EQ(b.Runovi(false), std::vector<ZapisRuna>{r});
    EXPECT_EQ(b.CitajEksperiment()->Ciljevi, std::vector<double>{0.5});
    // Replaces the targets instead of adding to them: 0.5 is gone afterwards. The pair is given in
    // descending order to show that the order of the command is kept and not sorted.
    ASSERT_EQ(b.PostaviCiljeve({0.75, 0.25}), "");
    EXPECT_EQ(b.CitajEksperiment()->Ciljevi, (std::vector<double>{0.75, 0.25}));
}

// A tuning's state and the candidates it drew are stored in one step; the
// tables shown from the state say what it holds.
TEST(Baza, ATuningKeepsItsStateAndShowsItInTables)
{
    pomoc::Mapa m;
    PostavkeUtrke p;
    // K is a short name. It reads back as K_MUT, as the expected columns further down show.
    p.Rasponi = {ProcitajRaspon("VELPOP=20..40:10").R, ProcitajRaspon("K=1,5").R};
    p.Budzet = 100;
    const auto bezGranica = [](const std::vector<Postavka> &) { return std::string(); };
    KorakUtrke k = ZapocniUtrku(p, bezGranica);
    ASSERT_EQ(k.Greska, "");

    Eksperiment e = Primjer();
    // A tuning varies no keys in the design and has zero seeds per configuration. Its
    // configurations come from the candidates drawn and its seeds from the tuning's own steps, so
    // just the first seed is set here.
    e.N = {{}, p.PrvoSjeme, 0};
    e.Utrka = p;
    // Candidates are numbered from 1 and stored from index 0, hence broj - 1. The same shift
    // appears wherever a candidate is looked up by its number.
    const auto konfiguracija = [&](const StanjeUtrke &s, int broj) {
        Konfiguracija c{broj, ImeKandidata(broj), PostavkeKandidata(p, s.Kandidati[broj - 1])};
        return ZapisKonfiguracije{c, "b/" + c.Ime + ".ul", TekstKonfiguracije(e.Osnova, c)};
    };
    std::vector<ZapisKonfiguracije> prvi;
    for (const int n : k.Novi)
        prvi.push_back(konfiguracija(k.S, n));
    {
        Baza b;
        // The state goes in together with the first candidates, so there is no moment at which the
        // file has one without the other.
        ASSERT_EQ(b.Stvori(m / "b.sqlite", e, prvi, &k.S), "");
    }
    // The first step: every run of the first test, better the larger K.
    std::vector<RezultatRuna> r;
    // Index 1 is the second range, K. The result is K plus a hundredth of the seed: with seed 1,
    // K=5 gives 5.01 and K=1 gives 1.01. The seed shifts all candidates alike, so each seed ranks
    // them the same way and the difference is clear enough to eliminate some.
    for (const ZadatakRuna &z : SljedeciRunovi(k.S))
        r.push_back({z.Kandidat, z.Sjeme, std::stod(PostavkeKandidata(p, k.S.Kandidati[z.Kandidat - 1])[1].Vrijednost) +
                                              z.Sjeme * 0.01});
    const KorakUtrke drugi = PrimiRezultate(k.S, r, bezGranica);
    ASSERT_EQ(drugi.Greska, "");
    std::vector<ZapisKonfiguracije> novi;
    for (const int n : drugi.Novi)
        novi.push_back(konfiguracija(drugi.S, n));
    {
        Baza b;
        // The second step is written by a new object on the existing file, as when a tuning is
        // continued by another process.
        ASSERT_EQ(b.Otvori(m / "b.sqlite", false), "");
        ASSERT_EQ(b.ZapisiUtrku(drugi.S, novi), "");
    }

    Baza b;
    ASSERT_EQ(b.Otvori(m / "b.sqlite", true), "");
    const auto procitan = b.CitajEksperiment();
    ASSERT_TRUE(procitan);
    ASSERT_TRUE(procitan->Utrka);
    EXPECT_EQ(*procitan->Utrka, p);
    EXPECT_EQ(StupciPostavki(*procitan), (std::vector<Variranje>{{"VELPOP", {}}, {"K_MUT", {}}}));
    const auto stanje = b.CitajUtrku();
    ASSERT_TRUE(stanje);
    // Compared through their written form, which covers whatever the state writes out without
    // naming its fields here.
    EXPECT_EQ(ZapisiStanje(*stanje), ZapisiStanje(drugi.S));
    const auto konf = b.Konfiguracije();
    ASSERT_EQ(konf.size(), drugi.S.Kandidati.size());
    for (const ZapisKonfiguracije &c : konf)
        EXPECT_EQ(c.K.Postavke, PostavkeKandidata(p, drugi.S.Kandidati[c.K.Broj - 1])) << "in the ranges' order";

    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open((m / "b.sqlite").c_str(), &db), SQLITE_OK);
    // Returns the first column of the first row, or -1 when the query gives no row. No count
    // equals -1, so a failed query cannot pass for an empty table.
    const auto broj = [&](const char *upit) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, upit, -1, &st, nullptr);
        const int64_t n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
        sqlite3_finalize(st);
        return n;
    };
    EXPECT_EQ(broj("SELECT count(*) FROM tuning_candidate"), static_cast<int64_t>(drugi.S.Kandidati.size()));
    EXPECT_EQ(broj("SELECT count(*) FROM tuning_candidate WHERE alive = 0"),
              static_cast<int64_t>(drugi.S.Eliminacije.size()));
    // Each underscore in LIKE stands for one character, so a description must begin with a
    // candidate's name such as k03 and a space. Equality with the number of eliminations means all
    // of them do.
    EXPECT_EQ(broj("SELECT count(*) FROM tuning_elimination WHERE description LIKE 'k__ %'"),
              static_cast<int64_t>(drugi.S.Eliminacije.size()));
    EXPECT_EQ(broj("SELECT count(*) FROM tuning_round"), static_cast<int64_t>(drugi.S.Krugovi.size()));
    EXPECT_EQ(broj("SELECT budget FROM tuning"), 100);
    sqlite3_close(db);
    // Guards the counts above: with no eliminations they would compare 0 with 0 and prove nothing.
    EXPECT_FALSE(drugi.S.Eliminacije.empty()) << "the test shows the larger K better";
}

// A best value that is no number is kept as a run's result (NULL in the
// table, NaN read back). A database of layout 2, whose best values could not
// be NULL, is read as it is and taken to layout 3 when a run is added.
TEST(Baza, ARunWithoutANumberIsKeptAlsoInADatabaseOfTheSecondLayout)
{
    pomoc::Mapa m;
    const ZapisRuna stari = NoviRun(1, 5, -7.0);
    NapraviBazu(m / "b.sqlite", {stari});
    // The order matters. INSERT ... SELECT * matches columns by position, so evaluations must be
    // dropped before the copy for run to have the same 13 columns as run_2. Only then can the old
    // table go and the new one take its name.
    ASSERT_EQ(Izmijeni(m / "b.sqlite", "CREATE TABLE run_2 (configuration INTEGER NOT NULL REFERENCES configuration(id), "
                     "seed INTEGER NOT NULL, ending TEXT NOT NULL, best REAL NOT NULL, best_generation INTEGER NOT "
                     "NULL, generations INTEGER NOT NULL, max_generations INTEGER NOT NULL, seconds REAL NOT NULL, "
                     "x TEXT NOT NULL, report TEXT NOT NULL, history TEXT, history_bytes INTEGER, history_hash "
                     "INTEGER, PRIMARY KEY (configuration, seed)) WITHOUT ROWID; "
                     "ALTER TABLE run DROP COLUMN evaluations; DROP TABLE target; "
                     "INSERT INTO run_2 SELECT * FROM run; DROP TABLE run; ALTER TABLE run_2 RENAME TO run; "
                     "PRAGMA user_version = 2;"),
              "");
    // Proves that the rebuilt table really refuses NULL as a best value. Seed 6 is unused, so the
    // refusal cannot come from a duplicate key. Without this check the test could pass on a table
    // that never needed changing.
    ASSERT_NE(Izmijeni(m / "b.sqlite", "INSERT INTO run SELECT configuration, 6, ending, NULL, best_generation, "
                                       "generations, max_generations, seconds, x, report, NULL, NULL, NULL FROM run"),
              "")
        << "not the second layout";

    Baza b;
    ASSERT_EQ(b.Otvori(m / "b.sqlite", false), "");
    EXPECT_EQ(b.Runovi(true), std::vector<ZapisRuna>{stari});
    // A negative NaN, since the sign must not matter: NULL in the table carries none, and any NaN
    // may come back.
    ZapisRuna bezBroja = NoviRun(2, 5, -std::nan(""));
    // NaN also has to survive inside X, which is stored as text and not as a number, beside an
    // ordinary value that must stay in its place.
    bezBroja.X = {std::nan(""), 1.0};
    ASSERT_EQ(b.Dodaj(bezBroja), "");
    b = Baza();
    ASSERT_EQ(b.Otvori(m / "b.sqlite", true), "");
    const auto runovi = b.Runovi(true);
    ASSERT_EQ(runovi.size(), 2u);
    EXPECT_EQ(runovi[0], stari);
    EXPECT_TRUE(std::isnan(runovi[1].Najbolja));
    EXPECT_TRUE(std::isnan(runovi[1].X[0]));
    EXPECT_EQ(runovi[1].X[1], 1.0);
    // The rest as it was, NaN being equal to nothing.
    ZapisRuna procitan = runovi[1];
    // NaN compares unequal even to itself, so the fields already checked with isnan are set to
    // zero on both sides. The comparison of the whole run then covers all the others.
    procitan.Najbolja = bezBroja.Najbolja = 0.0;
    procitan.X[0] = bezBroja.X[0] = 0.0;
    EXPECT_EQ(procitan, bezBroja);

    sqlite3 *db = nullptr;
    // Opened read-only, so looking at the layout number cannot itself change the file.
    ASSERT_EQ(sqlite3_open_v2((m / "b.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt *st = nullptr;
    // One row with two answers: the layout after the change, and how many runs have NULL as their
    // best value. Just the run added with NaN should.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT (SELECT user_version FROM pragma_user_version), "
                                     "(SELECT count(*) FROM run WHERE best IS NULL)",
                                 -1, &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 3);
    EXPECT_EQ(sqlite3_column_int(st, 1), 1);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// The writer's thread: every run handed over is committed by Zavrsi; a
// refused commit is told with its first run, and nothing is committed
// after it.
TEST(Baza, TheWriterCommitsEveryRunHandedOverAndStopsAtARefusal)
{
    pomoc::Mapa m;
    const Eksperiment e = Primjer();
    Baza b;
    ASSERT_EQ(b.Stvori(m / "b.sqlite", e, Zapisi(e)), "");
    std::vector<std::size_t> javljeno;
    {
        // The callback gets the running total of committed runs. The list it fills is read after
        // Zavrsi and after u is gone, so no lock is needed around it.
        Upisivanje u(b, [&](std::size_t n) { javljeno.push_back(n); });
        // The seed alone keeps the twenty runs distinct, and the configuration alternates: seed 1
        // goes to configuration 2, seed 2 to 1, seed 3 to 2. That last one, {2, 3}, is the run
        // repeated further down.
        for (uint32_t s = 1; s <= 20; ++s)
            u.Dodaj({NoviRun(1 + s % 2, s, 0.5)});
        u.Zavrsi();
        EXPECT_EQ(u.Upisano(), 20u);
        EXPECT_FALSE(u.Greska());
    }
    EXPECT_EQ(b.GotoviRunovi().size(), 20u);
    ASSERT_FALSE(javljeno.empty());
    // Several groups may be committed at once, so the number of calls is left open. What must hold
    // is that the totals do not fall and that the last one is the full 20.
    EXPECT_EQ(javljeno.back(), 20u);
    EXPECT_TRUE(std::is_sorted(javljeno.begin(), javljeno.end()));

    Upisivanje u(b);
    u.Dodaj({NoviRun(2, 3, 0.5)});  // recorded already
    u.Zavrsi();
    ASSERT_TRUE(u.Greska());
    EXPECT_EQ(u.Greska()->Prvi, (morvik::exp::Run{2, 3}));
    // The count belongs to this writer, not to the database, which still has its 20 runs.
    EXPECT_EQ(u.Upisano(), 0u);
    EXPECT_EQ(b.GotoviRunovi().size(), 20u);
}

TEST(Baza, EachPartOfTheIdentityIsToldWhenItDiffers)
{
    const Eksperiment e = Primjer();
    Eksperiment drugi = e;
    // These three may change between commands on the same experiment, for instance when a user
    // sets a new target, so they must not count as a difference.
    drugi.Ciljevi = {9.0};
    drugi.Verzija = "1.0";
    drugi.OsnovaIme = "elsewhere/b.ul";
    EXPECT_EQ(RazlikaEksperimenata(e, drugi), "") << "the target, version and base file's name do not identify";

    drugi = e;
    drugi.Osnova += " ";
    EXPECT_EQ(RazlikaEksperimenata(e, drugi), "its base file's content differs from 'b.ul' (it was made from 'b.ul')");
    drugi = e;
    // The same two values in another order make another experiment, because configurations are
    // numbered in the order of the values: k01 would mean 100 instead of 50, and recorded runs
    // would be attributed to the wrong settings.
    drugi.N.Variranja[0].Vrijednosti = {"100", "50"};
    EXPECT_EQ(RazlikaEksperimenata(e, drugi),
              "it varies VELPOP=50,100 REPREZENTACIJA=FP,BINARNA, this command VELPOP=100,50 REPREZENTACIJA=FP,BINARNA");
    drugi = e;
    drugi.N.Variranja.clear();
    EXPECT_EQ(RazlikaEksperimenata(e, drugi), "it varies VELPOP=50,100 REPREZENTACIJA=FP,BINARNA, this command nothing");
    drugi = e;
    drugi.N.PrvoSjeme = 1;
    EXPECT_EQ(RazlikaEksperimenata(e, drugi), "its first seed is 5, this command's 1");
    drugi = e;
    drugi.N.BrojSjemena = 4;
    EXPECT_EQ(RazlikaEksperimenata(e, drugi), "it has 3 runs per configuration, this command 4");
}

TEST(Baza, OtherFilesAreNoExperimentDatabase)
{
    pomoc::Mapa m;
    // Long enough that it is turned down for its content and not merely for being short.
    pomoc::Zapisi(m / "tekst.sqlite", "hello, not a database at all, but long enough to look at");
    Baza b;
    EXPECT_EQ(b.Otvori(m / "tekst.sqlite", true), "it is no SQLite database");
    EXPECT_EQ(b.Otvori(m / "nema.sqlite", true), "there is no such file");
    EXPECT_EQ(b.Otvori(m.Put(), true), "it is a folder");
    // A genuine SQLite database with a foreign table, made by the sqlite3 program, which must be
    // installed at this path. It gets past the first check and has to be refused for what it
    // contains.
    ASSERT_EQ(pomoc::Pokreni({"/usr/bin/sqlite3", (m / "druga.sqlite").string(), "CREATE TABLE t (a);"}, m.Put()).Status,
              0);
    EXPECT_EQ(b.Otvori(m / "druga.sqlite", true), "it is no experiment database of morvik-exp");
}

TEST(Baza, ACreationThatFailsLeavesNoFile)
{
    pomoc::Mapa m;
    const Eksperiment e = Primjer();
    auto z = Zapisi(e);
    z.push_back(z.front());  // a configuration twice breaks the transaction
    Baza b;
    EXPECT_NE(b.Stvori(m / "b.sqlite", e, z), "");
    // The whole folder must be empty, so a journal or a temporary file left beside the database
    // would fail here too.
    EXPECT_TRUE(fs::is_empty(m.Put())) << "a file is left";
    EXPECT_FALSE(b.Otvorena());
}

// One holder at a time, also for one that waits while the holder lets go
// (and removes the file): it then holds the name, not the removed file.
TEST(Brava, OneHolderAtATimeNamedToTheOneRefused)
{
    pomoc::Mapa m;
    const fs::path baza = m / "b.sqlite";
    // Builds a request: the command's name shown to others, whether to wait for the lock, and a
    // function called with the holder's description when waiting begins.
    const auto kao = [](const char *naredba, bool cekaj = false, std::function<void(const std::string &)> ceka = {}) {
        return Zauzimanje{naredba, cekaj, std::move(ceka)};
    };
    std::string opis;
    Brava a;
    ASSERT_EQ(a.Uzmi(baza, kao("prvi"), opis), Brava::Ishod::Uzeta) << opis;
    Brava b;
    // Both holders live in one process, so the lock has to tell objects apart. A lock owned by the
    // process as a whole would let the second one in.
    EXPECT_EQ(b.Uzmi(baza, kao("drugi"), opis), Brava::Ishod::Zauzeta);
    // rfind with position 0 matches only at the start, so this tests for a prefix. The end is
    // tested separately, with 6 being the length of ": prvi"; the host name between them is not
    // checked.
    EXPECT_EQ(opis.rfind("process " + std::to_string(getpid()) + " on ", 0), 0u) << opis;
    EXPECT_EQ(opis.substr(opis.size() - 6), ": prvi") << opis;

    // Signals that the thread has found the lock taken and is waiting. A promise can be set just
    // once, so a second call of the callback would throw.
    std::promise<std::string> ceka;
    const Zauzimanje cekaj = kao("treci", true, [&](const std::string &d) { ceka.set_value(d); });
    // Starts as an error, so the check after join cannot pass unless the thread has stored a
    // result.
    Brava::Ishod ishod = Brava::Ishod::Greska;
    std::string opisTreceg;
    std::thread t([&] { ishod = b.Uzmi(baza, cekaj, opisTreceg); });
    // Blocks until the waiting has begun. Without it a could let go before the thread tried, and
    // the test would not cover waiting at all.
    EXPECT_EQ(ceka.get_future().get(), opis);
    a.Pusti();
    t.join();
    EXPECT_EQ(ishod, Brava::Ishod::Uzeta) << opisTreceg;
    Brava c;
    // Shows that b holds the file now at the lock's name. Had it locked the one that a removed, c
    // would find no file there, create its own and succeed.
    EXPECT_EQ(c.Uzmi(baza, kao("cetvrti"), opis), Brava::Ishod::Zauzeta);
    EXPECT_EQ(opis.substr(opis.size() - 7), ": treci") << opis;
    b.Pusti();
    EXPECT_FALSE(fs::exists(PutBrave(baza)));
    EXPECT_EQ(c.Uzmi(baza, kao("cetvrti"), opis), Brava::Ishod::Uzeta);
    c.Pusti();

    // A link at the lock's name is not followed.
    fs::create_symlink("drugdje", m / "l.sqlite.lock");
    EXPECT_EQ(c.Uzmi(m / "l.sqlite", kao(""), opis), Brava::Ishod::Greska);
    EXPECT_NE(opis.find("Too many levels of symbolic links"), std::string::npos) << opis;
    EXPECT_FALSE(fs::exists(m / "drugdje"));
}

// --- Preparing an experiment ----------------------------------------------------

struct Priprema : ::testing::Test {
    pomoc::Mapa m;
    ZahtjevEksperimenta z;
    // gtest builds a new fixture for each test, so each one starts in an empty folder with just
    // the base file. The design is two configurations with seeds 1 and 2, four runs in all.
    void SetUp() override
    {
        pomoc::Zapisi(m / "b.ul", pomoc::Kanonski({}));
        z.Osnova = (m / "b.ul").string();
        z.N = {{{"VELPOP", {"20", "30"}}}, 1, 2};
        z.Verzija = "t";
    }
};

TEST_F(Priprema, ANewExperimentGetsItsDatabaseAndConfigurationFiles)
{
    const Pripremljeno p = PripremiEksperiment(z);
    ASSERT_TRUE(p.O) << p.N.Poruke.front();
    EXPECT_TRUE(p.O->Nov);
    // The names come from the base file: b.ul gives b.exp.sqlite and the folder b.exp beside it.
    EXPECT_EQ(p.O->PutBaze, m / "b.exp.sqlite");
    EXPECT_EQ(p.O->Mapa, m / "b.exp");
    for (const ZapisKonfiguracije &k : p.O->Konfiguracije)
        EXPECT_EQ(pomoc::Procitaj(m / "b.exp" / (k.K.Ime + ".ul")), k.Sadrzaj);
    EXPECT_EQ(p.O->Konfiguracije[1].Datoteka, "b.exp/k02.ul");
}

TEST_F(Priprema, TheSameExperimentReopensAndAnotherIsRefusedUntouched)
{
    {
        // Scoped so that the database is closed before its bytes are read below, as the
        // comparisons are of the whole file.
        Pripremljeno p = PripremiEksperiment(z);
        ASSERT_TRUE(p.O);
        ASSERT_EQ(p.O->B.Dodaj(NoviRun(1, 1, 0.5)), "");
    }
    const std::string prije = pomoc::Procitaj(m / "b.exp.sqlite");
    z.Ciljevi = {0.75};  // a new target is no new experiment
    {
        Pripremljeno p = PripremiEksperiment(z);
        ASSERT_TRUE(p.O);
        EXPECT_FALSE(p.O->Nov);
        EXPECT_EQ(p.O->E.Ciljevi, std::vector<double>{0.75});
        // One of the four runs is recorded, so three remain. They are ordered by seed first and
        // configuration second, so each seed is run across all configurations before the next
        // begins.
        EXPECT_EQ(PreostaliRunovi(*p.O), (std::vector<morvik::exp::Run>{{2, 1}, {1, 2}, {2, 2}}));
    }
    z.N.Variranja[0].Vrijednosti = {"20", "40"};
    // Taken after the new target was stored, so the later comparison concerns the refused command
    // alone. The inequality with prije shows that an accepted change does alter the bytes.
    const std::string sCiljem = pomoc::Procitaj(m / "b.exp.sqlite");
    const Pripremljeno p = PripremiEksperiment(z);
    ASSERT_FALSE(p.O);
    EXPECT_EQ(p.N.V, Neuspjeh::TudaBaza);
    EXPECT_EQ(p.N.Poruke.front(),
              "the database '" + (m / "b.exp.sqlite").string() +
                  "' was made for another experiment: it varies VELPOP=20,30, this command VELPOP=20,40 (an "
                  "experiment is its base file's content, the varied keys with their values in order, the first "
                  "seed and the number of runs); name another database with --db");
    EXPECT_EQ(pomoc::Procitaj(m / "b.exp.sqlite"), sCiljem);
    EXPECT_NE(prije, sCiljem);
    EXPECT_FALSE(fs::exists(m / "b.exp" / "k03.ul"));
}

// The database is a file a user can edit: one whose parts disagree is
// refused with what disagrees, never followed.
TEST_F(Priprema, ADatabaseThatDoesNotHoldTogetherIsRefusedSayingWhy)
{
    {
        Pripremljeno p = PripremiEksperiment(z);
        ASSERT_TRUE(p.O);
        ASSERT_EQ(p.O->B.Dodaj(NoviRun(2, 1, 0.5)), "");
    }
    const fs::path baza = m / "b.exp.sqlite";
    fs::copy_file(baza, m / "izvorna.sqlite");
    // Each case breaks one relation that the reader must check. Some slip past simpler tests:
    // adding M with the single value 10 still makes 2 x 1 = 2 configurations, so the count agrees
    // and only the settings differ. Seed 3 is refused because two seeds from 1 are 1 and 2.
    const struct {
        const char *Izmjena;
        std::string Razlog;
    } slucajevi[] = {
        {"DELETE FROM setting WHERE configuration = 2; DELETE FROM configuration WHERE id = 2",
         "does not hold together: its varied keys (VELPOP=20,30) make 2 configurations, and its table of them holds 1"},
        {"UPDATE setting SET value = '40' WHERE configuration = 2",
         "does not hold together: its configuration 2 is k02 (VELPOP=40), where its varied keys make 2 k02 "
         "(VELPOP=30)"},
        {"UPDATE configuration SET name = '../../k01' WHERE id = 1",
         "does not hold together: its configuration 1 is ../../k01 (VELPOP=20), where its varied keys make 1 k01"},
        {"UPDATE configuration SET id = 7 WHERE id = 2; UPDATE setting SET configuration = 7 WHERE configuration = 2",
         "does not hold together: its configuration 7 is k02"},
        {"UPDATE run SET configuration = 9", "it records a run of configuration 9 with seed 1, which its design"},
        {"UPDATE run SET seed = 3", "it records a run of configuration 2 with seed 3, which its design does not have"},
        {"UPDATE experiment SET first_seed = 0, runs = 4294967295",
         "does not hold together: its design is unsound: the design has 2 configurations of 4294967295 seeds"},
        {"UPDATE experiment SET runs = 0", "its seeds, from 1 on, 0 per configuration, are no seeds of an experiment"},
        {"UPDATE experiment SET first_seed = -1", "its seeds, from -1 on, 2 per configuration"},
        {"UPDATE varied SET vals = '20,20'", "its varied keys cannot be read: 'VELPOP=20,20'"},
        {"UPDATE varied SET key = 'DIM'", "its varied keys cannot be read: 'DIM=20,30'"},
        {"INSERT INTO varied VALUES (2, 'M', '10')",
         "its configuration 1 is k01 (VELPOP=20), where its varied keys make 1 k01 (VELPOP=20, M=10)"},
    };
    for (const auto &s : slucajevi) {
        // Starts again from the intact copy, so each refusal is due to its own change and not to
        // an earlier one.
        fs::copy_file(m / "izvorna.sqlite", baza, fs::copy_options::overwrite_existing);
        ASSERT_EQ(Izmijeni(baza, s.Izmjena), "") << s.Izmjena;
        // Reading alone must refuse as well, since a report drawn from such a file would be as
        // wrong as a continued experiment.
        for (const bool samoCitanje : {true, false}) {
            const Pripremljeno p = OtvoriEksperiment(baza, samoCitanje);
            ASSERT_FALSE(p.O) << s.Izmjena;
            EXPECT_EQ(p.N.V, Neuspjeh::TudaBaza) << s.Izmjena;
            // Searched for inside the message and not compared whole, because some of the expected
            // reasons are just the beginning of what is said.
            EXPECT_NE(p.N.Poruke.front().find(s.Razlog), std::string::npos) << p.N.Poruke.front();
        }
        EXPECT_FALSE(PripremiEksperiment(z).O) << s.Izmjena;
    }
}

// A tuning's configurations are its state's candidates and its runs of its
// rounds' seeds; a database where they disagree is refused too.
TEST_F(Priprema, ATuningThatDoesNotHoldTogetherIsRefusedSayingWhy)
{
    ZahtjevUtrke u;
    u.Osnova = z.Osnova;
    u.P.Rasponi = {ProcitajRaspon("VELPOP=20..40:10").R, ProcitajRaspon("K_MUT=1,5").R};
    // The budget of 60 matters to the cases below: one moves a run to seed 61, beyond any seed
    // that such a tuning can reach.
    u.P.Budzet = 60;
    u.Verzija = "t";
    {
        Pripremljeno p = PripremiUtrku(u);
        ASSERT_TRUE(p.O) << p.N.Poruke.front();
        ASSERT_TRUE(p.O->Utrka);
        EXPECT_EQ(p.O->PutBaze, m / "b.tune.sqlite");
        ASSERT_EQ(p.O->B.Dodaj(NoviRun(1, 1, 0.5)), "");
    }
    const fs::path baza = m / "b.tune.sqlite";
    // Establishes that the unchanged file opens, so the refusals below come from the changes and
    // not from the way the database was made.
    ASSERT_TRUE(OtvoriEksperiment(baza, true).O) << "as it was made";
    fs::copy_file(baza, m / "izvorna.sqlite");
    const struct {
        const char *Izmjena;
        const char *Razlog;
    } slucajevi[] = {
        {"UPDATE setting SET value = '999' WHERE configuration = 1 AND key = 'VELPOP'",
         "does not hold together: its configuration 1 is k01 (VELPOP=999"},
        {"DELETE FROM setting WHERE configuration = 2; DELETE FROM configuration WHERE id = 2",
         "does not hold together: its tuning has drawn"},
        {"UPDATE run SET seed = 61", "it records a run of configuration 1 with seed 61, which its tuning cannot"},
        {"UPDATE tuning SET state = 'x'", "its tuning cannot be read"},
    };
    for (const auto &s : slucajevi) {
        fs::copy_file(m / "izvorna.sqlite", baza, fs::copy_options::overwrite_existing);
        ASSERT_EQ(Izmijeni(baza, s.Izmjena), "") << s.Izmjena;
        const Pripremljeno p = OtvoriEksperiment(baza, true);
        ASSERT_FALSE(p.O) << s.Izmjena;
        EXPECT_EQ(p.N.V, Neuspjeh::TudaBaza) << s.Izmjena;
        EXPECT_NE(p.N.Poruke.front().find(s.Razlog), std::string::npos) << p.N.Poruke.front();
        EXPECT_FALSE(PripremiUtrku(u).O) << s.Izmjena;
    }
}

TEST_F(Priprema, ResultsWithoutADatabaseAreNotTakenForANewExperiment)
{
    fs::create_directory(m / "b.exp");
    // A result file alone is enough evidence of earlier work. Starting a new experiment here would
    // mix its runs with results of unknown settings.
    pomoc::Zapisi(m / "b.exp" / "k01-s0001.rez", "morvik-rezultat 1\n");
    const Pripremljeno p = PripremiEksperiment(z);
    ASSERT_FALSE(p.O);
    EXPECT_EQ(p.N.V, Neuspjeh::TudaBaza);
    EXPECT_NE(p.N.Poruke.front().find("holds results of runs that no database records"), std::string::npos);
    EXPECT_FALSE(fs::exists(m / "b.exp.sqlite"));
}

TEST_F(Priprema, FinishedResultsAreGatheredAndOthersTold)
{
    // Three seeds for two configurations give six runs: one gathered properly and five that each
    // fail to count for a different reason.
    z.N.BrojSjemena = 3;
    Pripremljeno p = PripremiEksperiment(z);
    ASSERT_TRUE(p.O);
    // Writes a run's result file as the run itself would leave it. The configuration file is
    // passed separately from the run's name so that a result can claim to come from another one.
    // An ASSERT that fails in here leaves the lambda, not the test.
    auto rezultat = [&](const std::string &run, uint32_t sjeme, morvik::Kraj kraj, const std::string &datoteka) {
        morvik::Rezultat r;
        r.Datoteka = datoteka;
        r.Izlaz = run + ".out";
        r.Sjeme = sjeme;
        r.KrajRuna = kraj;
        // A run that did not finish has 120 of its 300 generations, the numbers that the warning
        // about the error repeats.
        r.Generacije = kraj == morvik::Kraj::Zavrsen ? 300 : 120;
        r.MaxGen = 300;
        r.Najbolja = 0.875;
        r.GeneracijaNajbolje = 99;
        r.Trajanje = 1.5;
        r.X = {1.0, 2.0};
        ASSERT_EQ(morvik::ZapisiRezultat((m / "b.exp" / (run + ".rez")).string(), r), "");
    };
    rezultat("k01-s0001", 1, morvik::Kraj::Zavrsen, "k01.ul");
    pomoc::Zapisi(m / "b.exp" / "k01-s0001.csv", "generation,best,mean,worst\n0,0.5,0.25,0\n1,0.875,,\n");
    // A stopped run is no fault: it gets no warning in the list below and simply stays among the
    // runs still to do.
    rezultat("k02-s0001", 1, morvik::Kraj::Zaustavljen, "k02.ul");
    rezultat("k01-s0002", 2, morvik::Kraj::Greska, "k01.ul");
    rezultat("k02-s0002", 2, morvik::Kraj::Zavrsen, "k01.ul");  // names another configuration
    // Finished, but the history was not written (a full disk), or is broken.
    rezultat("k01-s0003", 3, morvik::Kraj::Zavrsen, "k01.ul");
    rezultat("k02-s0003", 3, morvik::Kraj::Zavrsen, "k02.ul");
    // Breaks off in the middle of a row, without the worst value and the newline, as when writing
    // was cut short.
    pomoc::Zapisi(m / "b.exp" / "k02-s0003.csv", "generation,best,mean,worst\n0,0.5,0.2");

    const Prikupljeno pr = PrikupiRezultate(*p.O);
    EXPECT_EQ(pr.Greska, "");
    EXPECT_EQ(pr.Novih, 1);
    EXPECT_EQ(pr.Upozorenja,
              (std::vector<std::string>{
                  "k01 seed 2: an error inside the run ended it after 120 of 300 generations",
                  "k02 seed 2: the result file '" + (m / "b.exp" / "k02-s0002.rez").string() +
                      "' belongs to another run",
                  "k01 seed 3: its history '" + (m / "b.exp" / "k01-s0003.csv").string() +
                      "' is missing, so the run is not done and runs again",
                  "k02 seed 3: its history '" + (m / "b.exp" / "k02-s0003.csv").string() +
                      "' cannot be read, so the run is not done and runs again",
              }));
    const auto runovi = p.O->B.Runovi(true);
    ASSERT_EQ(runovi.size(), 1u);
    EXPECT_EQ(runovi[0].Konfiguracija, 1);
    EXPECT_EQ(runovi[0].Sjeme, 1u);
    EXPECT_EQ(runovi[0].Kraj, "zavrsen");
    EXPECT_EQ(runovi[0].Najbolja, 0.875);
    EXPECT_EQ(runovi[0].GeneracijaNajbolje, 99);
    EXPECT_EQ(runovi[0].X, (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(runovi[0].Izvjestaj, "b.exp/k01-s0001.out");
    EXPECT_EQ(runovi[0].Povijest, (std::vector<RedPovijesti>{{0, 0.5, 0.25, 0}, {1, 0.875, std::nullopt, std::nullopt}}));
    // All five runs that were not gathered are still to do, including the two that finished
    // without a usable history. Their result files do not make them count as done.
    EXPECT_EQ(PreostaliRunovi(*p.O), (std::vector<morvik::exp::Run>{{2, 1}, {1, 2}, {2, 2}, {1, 3}, {2, 3}}));

    // Gathered once only.
    EXPECT_EQ(PrikupiRezultate(*p.O).Novih, 0);
}

}  // namespace
