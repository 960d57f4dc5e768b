// morvik-exp --tune as a user runs it: a tuning killed and resumed makes the
// decisions of one never interrupted, its runs are ordinary runs, its
// database tells every step, and what cannot tune is refused before
// anything runs.

#include <sys/stat.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "exp/tests/PomocTestova.h"

namespace {

namespace fs = std::filesystem;
using pomoc::Procitaj;

// The rows of a query, each as its columns joined by '|'.
std::vector<std::string> Upit(const fs::path &baza, const char *sql)
{
    // Stays empty when the database cannot be opened or the query cannot be prepared, for instance
    // before the tuner has made its tables. Callers cannot tell that from a query without rows and
    // must check where it matters.
    std::vector<std::string> redovi;
    sqlite3 *db = nullptr;
    // Opening read-only does not create a missing file, so polling cannot put an empty database in
    // the tuner's way. SQLite may hand back a handle even when opening fails, which is why it is
    // closed on that path too.
    if (sqlite3_open_v2(baza.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return redovi;
    }
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string red;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                // SQLite gives a null pointer for an SQL NULL, and a std::string cannot be built
                // from one, so the word NULL stands in for it.
                const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
                red += (i ? "|" : "") + std::string(t ? t : "NULL");
            }
            redovi.push_back(red);
        }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return redovi;
}

// GoogleTest makes a new fixture for each test, so each starts in its own folder with only b.ul in
// it. The ranges include settings that the engine refuses, such as M=20 with VELPOP=12, where M
// may be at most 10.
struct Podesavanje : ::testing::Test {
    pomoc::Mapa m;
    // Runs of a few milliseconds: a kill comes in the middle of the tuning.
    const std::vector<std::string> Naredba = {MORVIK_EXP,  "b.ul",   "--tune",   "VELPOP=12..60:4", "--tune",
                                              "M=2..20:2", "--tune", "K=0..6",   "--budget",        "400",
                                              "-j",        "2",      "--target", "0.999",           "--quiet"};

    void SetUp() override
    {
        pomoc::Parametri p;
        p.MaxGen = 1500;
        pomoc::Zapisi(m / "b.ul", pomoc::Kanonski(p));
    }

    std::size_t Runova(const fs::path &baza)
    {
        // An unreadable database counts as no runs, which the waiting loop needs while the tuner
        // has not yet created it.
        const auto r = Upit(baza, "SELECT count(*) FROM run");
        return r.empty() ? 0 : std::stoul(r.front());
    }
};

TEST_F(Podesavanje, KilledTwiceAndResumedItMakesTheDecisionsOfAnUninterruptedTuning)
{
    // The uninterrupted tuning runs in a folder of its own but with the same file names and the
    // same command, so that names stored in the two databases and printed in the two reports can
    // be compared as they are.
    fs::create_directory(m / "cijela");
    fs::copy_file(m / "b.ul", m / "cijela" / "b.ul");
    const pomoc::Ishod cijela = pomoc::Pokreni(Naredba, m / "cijela");
    ASSERT_EQ(cijela.Status, 0) << cijela.Greske;

    std::vector<std::size_t> ubijeno;
    // The first process is killed once 100 runs are stored. The second resumes from that database
    // and is killed at 250, and a third carries the budget of 400 to its end.
    for (const std::size_t kada : {100u, 250u}) {
        pomoc::Proces p(Naredba, m.Put());
        // The deadline keeps a tuning that makes no progress from hanging the test; the counts
        // checked after the loop then show it.
        const auto rok = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (Runova(m / "b.tune.sqlite") < kada && std::chrono::steady_clock::now() < rok)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // SIGKILL cannot be caught, so the tuner has no chance to tidy up and must resume from
        // what it had already stored. The status 128 + SIGKILL also proves that it had not
        // finished by itself before the signal.
        p.Signal(SIGKILL);
        EXPECT_EQ(p.Cekaj().Status, 128 + SIGKILL);
        ubijeno.push_back(Runova(m / "b.tune.sqlite"));
    }
    ASSERT_GE(ubijeno[0], 100u);
    // At least 11 runs of the budget must be left, or the third command would have next to nothing
    // to resume.
    ASSERT_LT(ubijeno[1], 390u) << "the tuning was too quick to be killed in the middle";
    const pomoc::Ishod nastavak = pomoc::Pokreni(Naredba, m.Put());
    ASSERT_EQ(nastavak.Status, 0) << nastavak.Greske;

    // The same decisions: the tuner's state, its tables and its report.
    for (const char *sql : {"SELECT state FROM tuning",
                            "SELECT configuration, race, round, reason, compared_with, description "
                            "FROM tuning_elimination ORDER BY configuration",
                            "SELECT * FROM tuning_round ORDER BY race, round",
                            "SELECT configuration, race, parent, alive FROM tuning_candidate ORDER BY configuration",
                            "SELECT id, name, settings, file, content FROM configuration ORDER BY id",
                            "SELECT configuration, seed, best, generations FROM run ORDER BY configuration, seed"}) {
        const auto a = Upit(m / "cijela" / "b.tune.sqlite", sql);
        // Upit returns nothing for a failed query, so two failures would compare as equal. This
        // check rules that out.
        EXPECT_FALSE(a.empty()) << sql;
        EXPECT_EQ(Upit(m / "b.tune.sqlite", sql), a) << sql;
    }
    EXPECT_EQ(nastavak.Izlaz, cijela.Izlaz);
    EXPECT_NE(cijela.Izlaz.find("Survivors, best first"), std::string::npos) << cijela.Izlaz;
    EXPECT_EQ(Procitaj(m / "b.tune.best.ul"), Procitaj(m / "cijela" / "b.tune.best.ul"));

    // Every elimination is there with its reason; the budget is kept.
    const auto stanje = Upit(m / "b.tune.sqlite", "SELECT budget, state FROM tuning");
    ASSERT_EQ(stanje.size(), 1u);
    // The line break in front makes sure that "ended " begins a line of the state and is not found
    // inside another one.
    EXPECT_NE(stanje.front().find("\nended "), std::string::npos);
    EXPECT_LE(Runova(m / "b.tune.sqlite"), 400u);
    EXPECT_FALSE(Upit(m / "b.tune.sqlite", "SELECT 1 FROM tuning_elimination WHERE reason = 'test' AND p_conover < 0.05")
                     .empty());

    // The best configuration's file is its configuration's, and a run of
    // the tuning is an ordinary run that morvik-run repeats byte for byte.
    const std::size_t od = nastavak.Greske.find("the best configuration, ") + 24;
    // The name lies between the phrase, whose 24 characters od has skipped, and the next " (".
    const std::string ime = nastavak.Greske.substr(od, nastavak.Greske.find(" (", od) - od);
    EXPECT_EQ(Procitaj(m / "b.tune.best.ul"), Procitaj(m / "b.tune" / (ime + ".ul")));
    for (const std::string &run :
         Upit(m / "b.tune.sqlite", "SELECT report, seed, name FROM run JOIN configuration ON configuration = id "
                                   "ORDER BY configuration DESC, seed LIMIT 3")) {
        // A row is report, seed and name joined by bars. The first bar ends the report and the
        // last begins the name: "r|7|k05" has them at 1 and 3, so the seed is the one character
        // from position 2.
        const std::string izvjestaj = run.substr(0, run.find('|'));
        const std::string sjeme = run.substr(run.find('|') + 1, run.rfind('|') - run.find('|') - 1);
        const std::string konf = run.substr(run.rfind('|') + 1);
        const pomoc::Ishod sam =
            pomoc::Pokreni({MORVIK_RUN, konf + ".ul", "--seed", sjeme, "-o", "sam.out", "--quiet"}, m / "b.tune");
        ASSERT_EQ(sam.Status, 0) << sam.Greske;
        EXPECT_EQ(Procitaj(m / izvjestaj), Procitaj(m / "b.tune" / "sam.out")) << izvjestaj;
    }

    // The report tells every round and elimination; --best writes the file again.
    const pomoc::Ishod izvjestaj = pomoc::Pokreni({MORVIK_EXP, "--report", "b.tune.sqlite", "--best", "x.ul"}, m.Put());
    ASSERT_EQ(izvjestaj.Status, 0) << izvjestaj.Greske;
    EXPECT_NE(izvjestaj.Izlaz.find("The Friedman test after each round\nrace  round"), std::string::npos);
    EXPECT_NE(izvjestaj.Izlaz.find(" eliminated after round "), std::string::npos);
    // The report is given only the database and a new file name, and must still write the same
    // bytes that the tuning itself wrote.
    EXPECT_EQ(Procitaj(m / "x.ul"), Procitaj(m / "b.tune.best.ul"));
}

TEST_F(Podesavanje, WhatCannotTuneIsRefusedBeforeAnythingRuns)
{
    struct Slucaj {
        std::vector<std::string> Argumenti;
        int Status;
        const char *Poruka;  // a part of it
    };
    // A command that contradicts itself ends with 64, and ranges without two settings that can run
    // end with 3. V and VELPOP are one key, so giving both counts as tuning it twice.
    const std::vector<Slucaj> slucajevi = {
        {{"--tune", "V=20..30"}, 64, "--budget RUNS is needed"},
        {{"--tune", "V=20..30", "--budget", "50", "--runs", "3"}, 64, "--runs goes with a grid"},
        {{"--budget", "50", "--runs", "3"}, 64, "--budget goes with --tune"},
        {{"--tune", "V=20..30", "--budget", "9"}, 64, "cannot take two candidates to their first test"},
        {{"--tune", "V=20..30", "--tune", "VELPOP=40..50", "--budget", "50"}, 64, "VELPOP is tuned twice"},
        {{"--tune", "X=1..2", "--budget", "50"}, 64, "'X' cannot be tuned"},
        // M at least 40 needs VELPOP at least 42: no setting can run.
        {{"--tune", "M=40..60:2", "--tune", "V=20..30", "--budget", "50"},
         3,
         "the tuning cannot start: no two settings of the ranges that the engine accepts: M="},
    };
    for (const Slucaj &s : slucajevi) {
        std::vector<std::string> a = {MORVIK_EXP, "b.ul"};
        a.insert(a.end(), s.Argumenti.begin(), s.Argumenti.end());
        const pomoc::Ishod r = pomoc::Pokreni(a, m.Put());
        EXPECT_EQ(r.Status, s.Status) << s.Poruka << ": " << r.Greske;
        EXPECT_NE(r.Greske.find(s.Poruka), std::string::npos) << r.Greske;
        // The rows share one folder, so a refusal must leave neither a database nor a run folder,
        // which the next row would otherwise find.
        EXPECT_FALSE(fs::exists(m / "b.tune.sqlite")) << s.Poruka;
        EXPECT_FALSE(fs::exists(m / "b.tune")) << s.Poruka;
    }

    // Another tuning into the database of one is refused, and it stays.
    std::vector<std::string> mala = {MORVIK_EXP, "b.ul", "--tune", "V=20..40:10", "--budget", "20", "--quiet"};
    ASSERT_EQ(pomoc::Pokreni(mala, m.Put()).Status, 0);
    const std::string prije = Procitaj(m / "b.tune.sqlite");
    // Element 5 is the number after --budget. Only it changes, so the refusal can rest on nothing
    // but the budget.
    mala[5] = "30";
    const pomoc::Ishod druga = pomoc::Pokreni(mala, m.Put());
    EXPECT_EQ(druga.Status, 5) << druga.Greske;
    EXPECT_NE(druga.Greske.find("was made for another tuning: its budget is 20, this command's 30"), std::string::npos)
        << druga.Greske;
    // The file is compared byte for byte, so the refusal has to come before anything is written to
    // the database.
    EXPECT_EQ(Procitaj(m / "b.tune.sqlite"), prije);
}

}  // namespace
