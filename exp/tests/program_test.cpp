// morvik-exp as a user runs it: a separate process that starts morvik-run
// for every run. Checks its reports against morvik-run's own, its
// statistics against its per-run rows, resuming after a kill and a stop,
// and the refusals that must come before anything runs.

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <cmath>
#include <map>
#include <set>
#include <thread>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "exp/Baza.h"
#include "exp/Brava.h"
#include "run/Brojevi.h"
#include "exp/tests/PomocTestova.h"

namespace {

namespace fs = std::filesystem;
using pomoc::Procitaj;

// Each test runs on its own object of this fixture, so SetUp writes a new base file every time and
// no test sees another's changes to b.ul. Program output is expected with names relative to m,
// such as 'b.exp.sqlite', which works because the programs are started with m as their working
// folder.
struct Program : ::testing::Test {
    pomoc::Mapa m;

    void SetUp() override
    {
        pomoc::Parametri p;
        // The tests lean on this number: the full-disk test expects "finished after 400
        // generations", and the test of another experiment's database writes a base file with 401
        // to make its content differ. Tests that need long runs overwrite b.ul with 30000.
        p.MaxGen = 400;
        pomoc::Zapisi(m / "b.ul", pomoc::Kanonski(p));
    }

    // Puts the program's path before the arguments and returns once the program has ended. Tests
    // that must act while it runs, by a signal or a second runner, use pomoc::Proces instead.
    pomoc::Ishod Exp(std::vector<std::string> argumenti)
    {
        argumenti.insert(argumenti.begin(), MORVIK_EXP);
        return pomoc::Pokreni(argumenti, m.Put());
    }

    // Every file under the folder with its bytes.
    std::map<std::string, std::string> Sadrzaj()
    {
        // Keyed by relative path and compared as a whole, so a file that is new, gone or changed
        // by one byte makes two snapshots differ. Folders are not entered: an empty one does not
        // show, and a test that cares about one has to ask for it itself.
        std::map<std::string, std::string> s;
        for (const auto &e : fs::recursive_directory_iterator(m.Put()))
            if (e.is_regular_file())
                s[fs::relative(e.path(), m.Put()).string()] = Procitaj(e.path());
        return s;
    }

    // Polled while another process is still making or filling the database, so each call opens it
    // anew and sees what has been recorded by then.
    std::size_t RunovaUBazi(const fs::path &baza)
    {
        morvik::exp::Baza b;
        // Otvori gives back a text that is empty on success. A database that is not there yet or
        // cannot be opened counts as 0 runs, so a polling loop can start before the program has
        // made the file.
        if (!b.Otvori(baza, true).empty())
            return 0;
        return b.GotoviRunovi().size();
    }
};

// Splits on every newline and comma and knows no quoting, so it suits only files whose fields hold
// neither. Each line must end in a newline, since the next line's start is counted from the one
// found. Empty fields are kept: "a,,b" gives "a", "" and "b".
std::vector<std::vector<std::string>> Csv(const std::string &tekst)
{
    std::vector<std::vector<std::string>> redovi;
    std::size_t od = 0;
    while (od < tekst.size()) {
        const std::size_t kraj = tekst.find('\n', od);
        std::vector<std::string> polja;
        std::string red = tekst.substr(od, kraj - od);
        std::size_t p = 0;
        // The last field has no comma after it: z is npos then, and substr cuts the oversized
        // length at the end of the line. An empty line therefore gives one empty field, never
        // none.
        for (;;) {
            const std::size_t z = red.find(',', p);
            polja.push_back(red.substr(p, z - p));
            if (z == std::string::npos)
                break;
            p = z + 1;
        }
        redovi.push_back(polja);
        od = kraj + 1;
    }
    return redovi;
}

// The processes whose working folder is mapa: the runs started there.
std::vector<std::string> ProcesiU(const fs::path &mapa)
{
    std::vector<std::string> p;
    std::error_code ec;
    for (const auto &e : fs::directory_iterator("/proc", ec)) {
        // A process can end between the listing and this read, some entries of /proc are no
        // processes, and the links of other users' processes may be unreadable. All of these set
        // ec and are passed over.
        const fs::path cwd = fs::read_symlink(e.path() / "cwd", ec);
        if (!ec && cwd == mapa)
            p.push_back(e.path().filename().string());
    }
    return p;
}

// Throws on a text that is no number, so that a malformed cell fails the test instead of passing
// as some value. "NaN" has to be readable here, since the test of an objective without numbers
// looks for it with isnan.
double Broj(const std::string &s)
{
    const auto v = morvik::CitajRealni(s);
    if (!v)
        throw std::runtime_error("not a number: '" + s + "'");
    return *v;
}

TEST_F(Program, EachReportIsByteForByteTheOneMorvikRunMakesWithTheSeed)
{
    // Two values of P by two of K make four configurations, the key given last changing fastest:
    // k01 and k02 are FP with K=1 and 4, k03 and k04 are B with K=1 and 4. With the seeds 41 and
    // 42 that is 8 runs.
    const pomoc::Ishod r = Exp({"b.ul", "--runs", "2", "--seed", "41", "--vary", "P=FP,B", "--vary", "K=1,4", "-j", "3"});
    ASSERT_EQ(r.Status, 0) << r.Greske;
    EXPECT_NE(r.Greske.find("8 of 8 runs done (8 now)"), std::string::npos) << r.Greske;
    for (const std::string k : {"k01", "k02", "k03", "k04"})
        for (const std::string s : {"41", "42"}) {
            // The seed is padded to four digits in the file names: k01 with seed 41 is k01-s0041.
            const std::string run = k + "-s00" + s;
            // The lone run starts in b.exp and takes the same k0x.ul by its bare name. The report
            // repeats that name, so a run from another folder with a longer path would differ in
            // every line.
            const pomoc::Ishod sam = pomoc::Pokreni(
                {MORVIK_RUN, k + ".ul", "--seed", s, "-o", "sam.out", "--quiet"}, m / "b.exp");
            ASSERT_EQ(sam.Status, 0) << sam.Greske;
            const std::string izvjestaj = Procitaj(m / "b.exp" / (run + ".out"));
            EXPECT_EQ(izvjestaj, Procitaj(m / "b.exp" / "sam.out")) << run;
            // The template writes the parameter file's name into every line.
            EXPECT_NE(izvjestaj.find(k + ".ul"), std::string::npos) << run;
        }
    // The binary configurations ran with binary genes.
    EXPECT_NE(Procitaj(m / "b.exp" / "k03.ul").find("\r\n# BINARNA REPREZENTACIJA (moze biti i FP)\r\n"),
              std::string::npos);
}

TEST_F(Program, TheStatisticsAreThoseOfItsPerRunRows)
{
    // Three jobs are done by one command: the rows of runs.csv are the data, summary.csv is what
    // gets checked against them, and the table on standard output is compared with --report at the
    // end.
    const pomoc::Ishod r = Exp({"b.ul", "--runs", "5", "--vary", "VELPOP=15,40", "--target", "0.99", "--csv",
                                "runs.csv", "--summary", "summary.csv", "-j", "2", "--quiet"});
    ASSERT_EQ(r.Status, 0) << r.Greske;

    // The best values of each configuration's rows, in the order of the seeds.
    const auto runovi = Csv(Procitaj(m / "runs.csv"));
    // Two configurations of five seeds make ten rows, and the header is the eleventh.
    ASSERT_EQ(runovi.size(), 11u);
    // The rows are read by column number below, so the names of the columns used are pinned first.
    // A moved column then fails here and not as a wrong statistic.
    ASSERT_EQ(runovi[0][0], "configuration");
    ASSERT_EQ(runovi[0][2], "seed");
    ASSERT_EQ(runovi[0][4], "best");
    ASSERT_EQ(runovi[0][9], "target_generation");
    ASSERT_EQ(runovi[0][10], "report");
    ASSERT_EQ(runovi[0][11], "evaluations");
    std::map<std::string, std::vector<std::pair<long, double>>> poKonf;
    std::map<std::string, std::vector<double>> generacijeCilja;
    // The evaluations that the runs spent to the target or, failing, in all:
    // the expected running time's sum, and the runs that reached it.
    std::map<std::string, std::pair<double, int>> ert;
    for (std::size_t i = 1; i < runovi.size(); ++i) {
        poKonf[runovi[i][0]].push_back({std::stol(runovi[i][2]), Broj(runovi[i][4])});
        // The generation that reached the target is the first row of the
        // run's history whose best value is at least the target.
        std::string izvjestaj = runovi[i][10];
        // The history lies beside the report under the same name, with the four characters of
        // ".out" replaced: k01-s0001.out leads to k01-s0001.csv.
        const auto povijest = Csv(Procitaj(m / (izvjestaj.substr(0, izvjestaj.size() - 4) + ".csv")));
        ASSERT_EQ(povijest[0], (std::vector<std::string>{"generation", "best", "mean", "worst", "evaluations"}));
        std::string prva, evaluacije;
        // The loop ends with the first row that reaches the target, because prva is filled then.
        // If none does, prva and evaluacije both stay empty, which stands for a run that missed
        // the target.
        for (std::size_t j = 1; j < povijest.size() && prva.empty(); ++j)
            if (Broj(povijest[j][1]) >= 0.99) {
                prva = povijest[j][0];
                evaluacije = povijest[j][4];
            }
        // For a run that missed the target both sides are empty, so this also checks that the
        // program leaves the cell blank and writes no 0.
        EXPECT_EQ(runovi[i][9], prva) << izvjestaj;
        ASSERT_FALSE(runovi[i][11].empty()) << "the run's evaluations are known";
        if (!prva.empty())
            generacijeCilja[runovi[i][0]].push_back(Broj(prva));
        // Broj is called on evaluacije below, so a row that reached the target without an
        // evaluation count has to stop the test here.
        ASSERT_EQ(prva.empty(), evaluacije.empty()) << izvjestaj << ": the improvement that reached it has its count";
        // A run that reached the target adds what it had spent up to then, one that missed it adds
        // all it spent. Say two runs reach it after 3000 and 5000 evaluations and a third fails
        // after 8000: the sum is 16000, and divided by the 2 successes the expected running time
        // is 8000.
        ert[runovi[i][0]].first += Broj(prva.empty() ? runovi[i][11] : evaluacije);
        // Adds 1 for a success and 0 for a failure.
        ert[runovi[i][0]].second += !prva.empty();
        if (!prva.empty()) {
            // What was spent up to the target is a part of what the run spent in all, so it can
            // equal the total but not pass it.
            EXPECT_LE(Broj(evaluacije), Broj(runovi[i][11])) << izvjestaj;
        }
    }

    const auto sazetak = Csv(Procitaj(m / "summary.csv"));
    ASSERT_EQ(sazetak.size(), 3u);
    EXPECT_EQ(sazetak[0],
              (std::vector<std::string>{"configuration", "VELPOP", "runs", "median", "mean", "sd", "min", "max", "target",
                                        "reached", "share_reached", "median_generation_reached", "median_rank",
                                        "mean_rank", "place", "best_group", "beats", "reached@0.99",
                                        "share_reached@0.99", "ert@0.99", "ert_generations@0.99"}));
    for (std::size_t i = 1; i < sazetak.size(); ++i) {
        auto v = poKonf[sazetak[i][0]];
        ASSERT_EQ(v.size(), 5u);
        // The pairs sort by seed first. The mean and the deviation are compared for exact
        // equality, and a floating-point sum depends on the order of its terms, so they have to be
        // added here in the order of the seeds.
        std::sort(v.begin(), v.end());
        double zbroj = 0;
        int dosegnulo = 0;
        for (const auto &[s, x] : v) {
            zbroj += x;
            dosegnulo += x >= 0.99;
        }
        const double srednja = zbroj / 5;
        double kvadrati = 0;
        for (const auto &[s, x] : v)
            kvadrati += (x - srednja) * (x - srednja);
        // The median and the extremes need the values by size, not by seed, so they get a sorted
        // copy of their own.
        std::vector<double> x;
        for (const auto &p : v)
            x.push_back(p.second);
        std::sort(x.begin(), x.end());
        EXPECT_EQ(sazetak[i][2], "5");
        // With five runs the median is x[2], the middle one. The equalities here are exact, so the
        // CSV has to carry enough digits for each number to read back as the same double.
        EXPECT_EQ(Broj(sazetak[i][3]), x[2]) << "median";
        EXPECT_EQ(Broj(sazetak[i][4]), srednja) << "mean";
        // The divisor is 4, the number of runs less one.
        EXPECT_EQ(Broj(sazetak[i][5]), std::sqrt(kvadrati / 4)) << "sample standard deviation";
        EXPECT_EQ(Broj(sazetak[i][6]), x.front());
        EXPECT_EQ(Broj(sazetak[i][7]), x.back());
        EXPECT_EQ(std::stoi(sazetak[i][9]), dosegnulo);
        EXPECT_EQ(Broj(sazetak[i][10]), dosegnulo / 5.0);
        // A configuration with no successful run has no entry yet; the lookup makes an empty one,
        // which matches dosegnulo being 0.
        auto g = generacijeCilja[sazetak[i][0]];
        ASSERT_EQ(g.size(), static_cast<std::size_t>(dosegnulo));
        std::sort(g.begin(), g.end());
        // No success leaves the cell empty. An even number of successes takes the mean of the two
        // in the middle: generations 10, 20, 30 and 40 give 25.
        if (g.empty())
            EXPECT_EQ(sazetak[i][11], "");
        else
            EXPECT_EQ(Broj(sazetak[i][11]), g.size() % 2 ? g[g.size() / 2] : (g[g.size() / 2 - 1] + g[g.size() / 2]) / 2)
                << "median generation";
        const auto [zbrojEvaluacija, uspjesnih] = ert[sazetak[i][0]];
        // Without a success there is nothing to divide by, and the expected running time is
        // written as "inf".
        if (uspjesnih == 0)
            EXPECT_EQ(sazetak[i][19], "inf");
        else
            EXPECT_EQ(Broj(sazetak[i][19]), zbrojEvaluacija / uspjesnih) << "ERT";
    }

    // --report gives the same table from the database alone.
    const pomoc::Ishod izvjestaj = Exp({"--report", "b.exp.sqlite"});
    EXPECT_EQ(izvjestaj.Status, 0) << izvjestaj.Greske;
    // No --target is given to --report here, so the tables can only be equal if the database
    // itself keeps the target. The first command ran with --quiet, which therefore must not
    // silence the table.
    EXPECT_EQ(izvjestaj.Izlaz, r.Izlaz);
    EXPECT_NE(r.Izlaz.find("reached"), std::string::npos);
}

// A design whose answer is known: the report interval O changes no run,
// the generations I change every one. So the two configurations of each I
// are one pair that does not differ (every seed ties), and both of I=400
// beat both of I=2: the decisions in the report, the summary and the pairs.
TEST_F(Program, TheComparisonOfADesignWithAKnownAnswerGivesItsDecisions)
{
    const pomoc::Ishod r = Exp({"b.ul", "--runs", "8", "--vary", "I=2,400", "--vary", "O=0,1", "--summary", "s.csv",
                                "--pairs", "p.csv", "--quiet"});
    ASSERT_EQ(r.Status, 0) << r.Greske;
    EXPECT_NE(r.Izlaz.find("Friedman over the 8 seeds that every configuration ran: chi-square = "), std::string::npos)
        << r.Izlaz;
    // k03 and k04 have the same values for every seed, so neither can beat the other and both are
    // in the best group. No --alpha is given, so 0.05 is the default.
    EXPECT_NE(r.Izlaz.find("best group: k03, k04 (k03 ranks first and does not beat the others significantly at "
                           "alpha 0.05)"),
              std::string::npos)
        << r.Izlaz;
    const auto kw = r.Izlaz.find("Kruskal-Wallis: H = ");
    ASSERT_NE(kw, std::string::npos);
    // Takes the text from after "p = " up to the next " (", both searched from the Kruskal-Wallis
    // heading on, so that the p-value of the Friedman line before it is not read by mistake.
    EXPECT_LT(Broj(r.Izlaz.substr(r.Izlaz.find("p = ", kw) + 4, r.Izlaz.find(" (", kw) - r.Izlaz.find("p = ", kw) - 4)),
              1e-4);

    const auto parovi = Csv(Procitaj(m / "p.csv"));
    // Four configurations make 4 * 3 / 2 = 6 pairs, and the header is the seventh row.
    ASSERT_EQ(parovi.size(), 7u);
    ASSERT_EQ(parovi[0], (std::vector<std::string>{"a", "b", "u", "p", "method", "p_holm", "a12", "effect", "better"}));
    for (std::size_t i = 1; i < parovi.size(); ++i) {
        const auto &p = parovi[i];
        const bool istiI = (p[0] == "k01" && p[1] == "k02") || (p[0] == "k03" && p[1] == "k04");
        if (istiI) {
            // Equal samples are no evidence of a difference: p is 1, each side wins half of the
            // comparisons, so a12 is 0.5, and nobody is named as better.
            EXPECT_EQ(p[3], "1") << p[0] << " " << p[1];
            EXPECT_EQ(p[6], "0.5");
            EXPECT_EQ(p[7], "negligible");
            EXPECT_EQ(p[8], "");
        } else {
            // a12 is the share of comparisons won by the first of the pair. The configuration with
            // the lower number comes first, which in these four pairs is the one with I=2, so the
            // share is 0 and the better one is p[1].
            EXPECT_EQ(p[6], "0") << p[0] << " " << p[1] << ": every run of I=400 beats every run of I=2";
            EXPECT_EQ(p[7], "large");
            EXPECT_EQ(p[8], p[1]);
            // With 8 runs on each side and no overlap, the exact two-sided p is 2 / 12870, about
            // 0.00016. Even multiplied by 6, the largest Holm factor for six pairs, it stays near
            // 0.001.
            EXPECT_LT(Broj(p[5]), 0.05);
        }
        // Ties, at least within the pairs of one I: the normal approximation.
        EXPECT_EQ(p[4], istiI ? "normal" : p[4]);
    }
    const auto sazetak = Csv(Procitaj(m / "s.csv"));
    ASSERT_EQ(sazetak.size(), 5u);
    // Two varied keys move the columns to the right, so they are looked up by name. A name that is
    // not there gives the size of the header, which the assertion below catches for "beats".
    const std::size_t beats = std::find(sazetak[0].begin(), sazetak[0].end(), "beats") - sazetak[0].begin();
    const std::size_t grupa = std::find(sazetak[0].begin(), sazetak[0].end(), "best_group") - sazetak[0].begin();
    ASSERT_LT(beats, sazetak[0].size());
    EXPECT_EQ(sazetak[1][beats], "");
    EXPECT_EQ(sazetak[2][beats], "");
    // The beaten configurations are listed in one cell, with a space between them.
    EXPECT_EQ(sazetak[3][beats], "k01 k02");
    EXPECT_EQ(sazetak[4][beats], "k01 k02");
    // The four flags joined in the order k01 to k04: only the two with I=400 are in the best
    // group.
    EXPECT_EQ(sazetak[1][grupa] + sazetak[2][grupa] + sazetak[3][grupa] + sazetak[4][grupa], "0011");

    // --report at another alpha: the same decisions (the p-values are far from it).
    const pomoc::Ishod izvjestaj = Exp({"--report", "b.exp.sqlite", "--alpha", "0.01"});
    EXPECT_EQ(izvjestaj.Status, 0) << izvjestaj.Greske;
    EXPECT_NE(izvjestaj.Izlaz.find("Comparison of the best values (alpha 0.01)"), std::string::npos);
    EXPECT_NE(izvjestaj.Izlaz.find("best group: k03, k04"), std::string::npos);
}

TEST_F(Program, AKilledExperimentResumesWithoutRepeatingFinishedRuns)
{
    pomoc::Parametri p;
    // Long runs leave time to look into the database, send the kill and still have runs to do.
    // With the 400 generations of SetUp all eight could be over before the signal came.
    p.MaxGen = 30000;
    pomoc::Zapisi(m / "b.ul", pomoc::Kanonski(p));
    // Two values of V by four seeds are 8 runs, done one at a time so that they reach the database
    // one after another.
    const std::vector<std::string> naredba = {MORVIK_EXP, "b.ul", "--runs", "4", "--vary", "V=20,30", "-j", "1"};

    std::size_t prijeUbijanja = 0;
    {
        pomoc::Proces prvi(naredba, m.Put());
        const auto rok = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        // Each turn stores the count and compares it. Two recorded runs are enough to have
        // something to lose; the deadline only keeps a stuck program from holding the test
        // forever.
        while ((prijeUbijanja = RunovaUBazi(m / "b.exp.sqlite")) < 2 && std::chrono::steady_clock::now() < rok)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // SIGKILL cannot be caught, so the program gets no chance to close the database, stop its
        // run or remove its lock file.
        prvi.Signal(SIGKILL);
        EXPECT_EQ(prvi.Cekaj().Status, 128 + SIGKILL);
    }
    // Counted again after the death of the program, because it may have recorded more runs between
    // the last poll and the signal.
    const std::size_t uBazi = RunovaUBazi(m / "b.exp.sqlite");
    ASSERT_GE(uBazi, 2u);
    ASSERT_LT(uBazi, 8u) << "the runs were too quick to be killed in the middle";

    // The database, its log as the kill left it, is whole.
    {
        sqlite3 *db = nullptr;
        // Looked at through SQLite directly, so that the verdict does not rest on the program's
        // own class. A sound database answers the check with a single row, "ok".
        ASSERT_EQ(sqlite3_open_v2((m / "b.exp.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt *st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), "ok");
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    // The reports of the runs recorded so far, as files, and their histories.
    morvik::exp::Baza b;
    ASSERT_EQ(b.Otvori(m / "b.exp.sqlite", true), "");
    std::map<std::string, struct stat> zapisani;
    std::vector<std::string> izgubljene;
    for (const auto &run : b.Runovi(true, nullptr, &izgubljene)) {
        struct stat st {};
        ASSERT_EQ(stat((m / run.Izvjestaj).c_str(), &st), 0);
        // The inode and the modification time are kept to be compared after the second command,
        // which must leave these files untouched.
        zapisani[run.Izvjestaj] = st;
        EXPECT_FALSE(run.Povijest.empty()) << run.Izvjestaj;
    }
    EXPECT_EQ(izgubljene, std::vector<std::string>{});
    ASSERT_EQ(zapisani.size(), uBazi);
    // The run that was in progress died with the program.
    const auto rok = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The end of the killed program and that of its run are not one event, so the run gets up to
    // ten seconds to disappear.
    while (!ProcesiU(m / "b.exp").empty() && std::chrono::steady_clock::now() < rok)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ProcesiU(m / "b.exp"), std::vector<std::string>{});

    const pomoc::Ishod drugi = pomoc::Pokreni(naredba, m.Put());
    ASSERT_EQ(drugi.Status, 0) << drugi.Greske;
    // A run the killed program finished but had not recorded is gathered, not run again.
    std::size_t sada = 0;
    // Reads the number of runs done by this command out of its closing line: "8 of 8 runs done (5
    // now)" gives 5. An assignment count other than 1 means that the line was not in the expected
    // form.
    ASSERT_EQ(std::sscanf(drugi.Greske.c_str() + drugi.Greske.find("8 of 8 runs done ("), "8 of 8 runs done (%zu now)",
                          &sada),
              1)
        << drugi.Greske;
    // An upper bound and no equality: with 3 runs recorded at most 5 are left, but one that had
    // finished just before the kill is taken from its files and need not be counted as run.
    EXPECT_LE(sada, 8u - uBazi);
    for (const auto &[ime, st] : zapisani) {
        struct stat poslije {};
        ASSERT_EQ(stat((m / ime).c_str(), &poslije), 0);
        // A file replaced by a new one has another inode, and one rewritten in place has another
        // time. The nanoseconds are compared too, since two writes can fall in the same second.
        EXPECT_EQ(poslije.st_ino, st.st_ino) << ime << " was written again";
        EXPECT_EQ(poslije.st_mtim.tv_nsec, st.st_mtim.tv_nsec) << ime << " was written again";
        EXPECT_EQ(poslije.st_mtim.tv_sec, st.st_mtim.tv_sec) << ime << " was written again";
    }

    // The same table as an experiment that was never interrupted.
    fs::create_directory(m / "cijeli");
    fs::copy_file(m / "b.ul", m / "cijeli" / "b.ul");
    // Run in a folder of its own and without -j 1, so the table and the reports must depend
    // neither on the interruption nor on how many runs went side by side.
    const pomoc::Ishod cijeli = pomoc::Pokreni({MORVIK_EXP, "b.ul", "--runs", "4", "--vary", "V=20,30"}, m / "cijeli");
    ASSERT_EQ(cijeli.Status, 0) << cijeli.Greske;
    EXPECT_EQ(drugi.Izlaz, cijeli.Izlaz);
    for (const auto &[ime, st] : zapisani)
        EXPECT_EQ(Procitaj(m / ime), Procitaj(m / "cijeli" / ime)) << ime;
}

// Two runners on one experiment: the one that has it does every run, the
// other is refused at once, naming it; asked to, a third waits for it and
// finds nothing left to do. No report holds the lines of two writers.
TEST_F(Program, AnExperimentBelongsToOneRunnerAtATime)
{
    pomoc::Parametri p;
    // The first runner has to be still at work while the second is refused and the third begins to
    // wait.
    p.MaxGen = 30000;
    pomoc::Zapisi(m / "b.ul", pomoc::Kanonski(p));
    const std::vector<std::string> naredba = {MORVIK_EXP, "b.ul", "--runs", "6", "--vary", "V=20,30", "-j", "2"};
    pomoc::Proces prvi(naredba, m.Put());
    const pid_t pid = prvi.Pid();
    const auto rok = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The lock file is the sign that the first runner has the experiment. Starting the second
    // earlier would leave open which of the two gets it.
    while (!fs::exists(m / "b.exp.sqlite.lock") && std::chrono::steady_clock::now() < rok)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Waited for on the spot, while the first still runs, so its refusal cannot come from the
    // first having finished.
    const pomoc::Ishod drugi = pomoc::Pokreni(naredba, m.Put());
    std::vector<std::string> cekaj = naredba;
    cekaj.push_back("--wait-lock");
    pomoc::Proces treci(cekaj, m.Put());
    // The first is waited for before the third, in the order in which they can end: the third goes
    // on only after the first lets the experiment go.
    const pomoc::Ishod a = prvi.Cekaj();
    const pomoc::Ishod c = treci.Cekaj();

    ASSERT_EQ(a.Status, 0) << a.Greske;
    // Two configurations of six seeds, all done by the first runner.
    EXPECT_NE(a.Greske.find("12 of 12 runs done (12 now)"), std::string::npos) << a.Greske;
    EXPECT_EQ(drugi.Status, 7) << drugi.Greske;
    // rfind from position 0 can match only at the very start, so nothing may be printed before
    // this message. The process number in it must be the first runner's.
    EXPECT_EQ(drugi.Greske.rfind("morvik-exp: the experiment of 'b.exp.sqlite' is in use by another morvik-exp "
                                 "(process " + std::to_string(pid) + " on ",
                                 0),
              0u)
        << drugi.Greske;
    // The refusal repeats the command line of the runner that has the experiment, so that the user
    // can tell which of his own it is.
    EXPECT_NE(drugi.Greske.find(": morvik-exp b.ul --runs 6 --vary V=20,30 -j 2); it belongs to one runner at a time"),
              std::string::npos)
        << drugi.Greske;
    EXPECT_EQ(drugi.Izlaz, "");
    ASSERT_EQ(c.Status, 0) << c.Greske;
    EXPECT_NE(c.Greske.find("waiting for the experiment: another morvik-exp has it (process "), std::string::npos)
        << c.Greske;
    EXPECT_NE(c.Greske.find("12 of 12 runs done (0 now)"), std::string::npos) << c.Greske;
    EXPECT_EQ(c.Izlaz, a.Izlaz);
    EXPECT_FALSE(fs::exists(m / "b.exp.sqlite.lock")) << "the lock is left behind";

    for (const std::string k : {"k01", "k02"})
        for (int s = 1; s <= 6; ++s) {
            // Six seeds need one digit each, and three zeros fill the name up to four: k02-s0006.
            const std::string run = k + "-s000" + std::to_string(s);
            const pomoc::Ishod sam = pomoc::Pokreni(
                {MORVIK_RUN, k + ".ul", "--seed", std::to_string(s), "-o", "sam.out", "--quiet"}, m / "b.exp");
            ASSERT_EQ(sam.Status, 0) << sam.Greske;
            EXPECT_EQ(Procitaj(m / "b.exp" / (run + ".out")), Procitaj(m / "b.exp" / "sam.out")) << run;
        }
}

// What a database can be left as, by a kill, a crash, another program or a
// user, against each command that takes it: each is told for what it is,
// and what can go on does.
TEST_F(Program, EachStateOfADatabaseIsToldForWhatItIs)
{
    // Two configurations of two seeds, finished once here. Every case below starts from a copy of
    // this complete experiment, so "(0 now)" there means that the finished runs were recognised.
    const std::vector<std::string> pokus = {"b.ul", "--runs", "2", "--vary", "V=20,30"};
    {
        pomoc::Proces p([&] {
            std::vector<std::string> a = pokus;
            a.insert(a.begin(), MORVIK_EXP);
            return a;
        }(), m.Put());
        ASSERT_EQ(p.Cekaj().Status, 0);
    }
    // The exit status and a text that must occur somewhere in what the program writes to standard
    // error.
    struct Ocekivano {
        int Status;
        std::string Poruka;
    };
    // Pripremi brings a folder holding a copy of the experiment into the state named by Ime. The
    // three expectations belong to the three commands that take a database: the experiment itself,
    // --collect and --report.
    struct Slucaj {
        std::string Ime;
        std::function<void(const fs::path &)> Pripremi;
        Ocekivano Pokus, Prikupljanje, Izvjestaj;
    };
    // Held by this process while the commands run.
    std::vector<morvik::exp::Brava> brave;
    // Each connection keeps an open exclusive transaction and with it the lock on its copy. They
    // are closed at the end of the test, after every command has been waited for.
    std::vector<sqlite3 *> zakljucane;
    const Slucaj slucajevi[] = {
        {"killed while it was made",
         [](const fs::path &d) {
             // An earlier version made the file first; this one builds it
             // under another name.
             for (const auto &e : fs::directory_iterator(d / "b.exp"))
                 if (e.path().extension() != ".ul")
                     fs::remove(e.path());
             // The reports were removed above because finished runs found in the folder would be
             // gathered. Without them all four have to run again, hence "(4 now)". The leftovers
             // with 4242 in their names must be gone after the experiment command, which is
             // checked at the end.
             pomoc::Zapisi(d / "b.exp.sqlite", "");
             pomoc::Zapisi(d / "b.exp.sqlite.tmp.4242", "SQLite format 3");
             pomoc::Zapisi(d / "b.exp.sqlite.tmp.4242-journal", "x");
             pomoc::Zapisi(d / "b.exp" / "k02.ul.tmp.4242.0", "# A 1");
         },
         {0, "4 of 4 runs done (4 now)"},
         {5, "cannot use the database 'b.exp.sqlite': it is empty: its making was stopped before it began"},
         {5, "cannot use the database 'b.exp.sqlite': it is empty"}},
        {"its runner died",
         [](const fs::path &d) {
             // The file names a process, but nobody holds the lock. The text alone must stop no
             // command, and the experiment command has to clear the file away.
             pomoc::Zapisi(d / "b.exp.sqlite.lock", "process 1 on elsewhere, since 2026-01-01T00:00:00Z: morvik-exp\n");
         },
         {0, "4 of 4 runs done (0 now)"},
         {0, "collected 0 runs; 4 of 4 runs done"},
         {0, ""}},
        {"another runner has it",
         [&](const fs::path &d) {
             // Taken by the test's own process through the same class the program uses, so the
             // refusals must name getpid() and the command text set here. --report gets its table
             // all the same, because it starts no runs and records none.
             morvik::exp::Zauzimanje z;
             z.Naredba = "morvik-exp b.ul --runs 2 (another terminal)";
             std::string opis;
             brave.emplace_back();
             ASSERT_EQ(brave.back().Uzmi(d / "b.exp.sqlite", z, opis), morvik::exp::Brava::Ishod::Uzeta) << opis;
         },
         {7, "in use by another morvik-exp (process " + std::to_string(getpid()) + " on "},
         {7, "--runs 2 (another terminal)); it belongs to one runner at a time"},
         {0, ""}},
        {"another program holds it locked",
         [&](const fs::path &d) {
             sqlite3 *db = nullptr;
             ASSERT_EQ(sqlite3_open((d / "b.exp.sqlite").c_str(), &db), SQLITE_OK);
             // This lock is SQLite's own and not the program's: while it lasts nobody else can
             // even read, so --report is refused here although it passes when another runner has
             // the experiment.
             ASSERT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
             zakljucane.push_back(db);
         },
         {7, "cannot use the database 'b.exp.sqlite': another program holds it locked, and has for more than 10 s"},
         {7, "another program holds it locked"},
         {7, "another program holds it locked"}},
        {"tables that disagree",
         [](const fs::path &d) {
             sqlite3 *db = nullptr;
             ASSERT_EQ(sqlite3_open((d / "b.exp.sqlite").c_str(), &db), SQLITE_OK);
             // Takes configuration 2 out of every table but leaves the list of varied keys, which
             // still says VELPOP=20,30. The design then makes two configurations where the table
             // has one.
             ASSERT_EQ(sqlite3_exec(db,
                                    "DELETE FROM run WHERE configuration = 2; DELETE FROM setting WHERE configuration "
                                    "= 2; DELETE FROM configuration WHERE id = 2",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
             // Closed at once, unlike in the case before, so that the commands meet the damage and
             // not a lock.
             sqlite3_close(db);
         },
         {5, "the database 'b.exp.sqlite' does not hold together: its varied keys (VELPOP=20,30) make 2 "
             "configurations, and its table of them holds 1"},
         {5, "does not hold together"},
         {5, "does not hold together"}},
        {"a link that leads nowhere",
         [](const fs::path &d) {
             fs::remove(d / "b.exp.sqlite");
             // The name exists but its target does not. The experiment command fails at creating
             // the database (73), while the other two need one that is there and treat this as a
             // wrong argument (64).
             fs::create_symlink("gone.sqlite", d / "b.exp.sqlite");
         },
         {73, "cannot create the database 'b.exp.sqlite': it is a symbolic link to 'gone.sqlite', which does not exist"},
         {64, "there is no database 'b.exp.sqlite': it is a symbolic link to 'gone.sqlite', which does not exist"},
         {64, "there is no database 'b.exp.sqlite': it is a symbolic link to 'gone.sqlite'"}},
        {"a loop of links",
         [](const fs::path &d) {
             fs::remove(d / "b.exp.sqlite");
             // A link to itself can never be resolved, so the message cannot name a missing target
             // as in the case before.
             fs::create_symlink("b.exp.sqlite", d / "b.exp.sqlite");
         },
         {73, "cannot create the database 'b.exp.sqlite': it is a loop of symbolic links"},
         {64, "there is no database 'b.exp.sqlite': it is a loop of symbolic links"},
         {64, "there is no database 'b.exp.sqlite': it is a loop of symbolic links"}},
    };
    // Each state in a copy of its own for each command, all at once: a wait
    // for a lock costs its time once.
    struct Pokrenut {
        const Slucaj *S;
        const Ocekivano *O;
        fs::path Mapa;
        // Held by pointer so that the process object stays where it is when the vector grows.
        std::unique_ptr<pomoc::Proces> P;
    };
    std::vector<Pokrenut> pokrenuti;
    // Seven states by three commands are 21 processes side by side. One after another, the three
    // that wait more than ten seconds for SQLite's lock would add up.
    for (const Slucaj &s : slucajevi) {
        const std::pair<const Ocekivano *, std::vector<std::string>> naredbe[] = {
            {&s.Pokus, pokus},
            {&s.Prikupljanje, {"--collect", "b.exp.sqlite"}},
            {&s.Izvjestaj, {"--report", "b.exp.sqlite"}}};
        for (const auto &[o, argumenti] : naredbe) {
            // The number of commands started so far makes the folder's name unique: stanje0 to
            // stanje20.
            const fs::path d = m / ("stanje" + std::to_string(pokrenuti.size()));
            fs::create_directory(d);
            for (const char *ime : {"b.ul", "b.exp.sqlite", "b.exp"})
                fs::copy(m / ime, d / ime, fs::copy_options::recursive);
            // The state must be complete, with its locks taken, before the command starts, or the
            // command could still see the sound copy.
            s.Pripremi(d);
            std::vector<std::string> a = argumenti;
            a.insert(a.begin(), MORVIK_EXP);
            pokrenuti.push_back({&s, o, d, std::make_unique<pomoc::Proces>(a, d)});
        }
    }
    for (Pokrenut &p : pokrenuti) {
        const pomoc::Ishod r = p.P->Cekaj();
        EXPECT_EQ(r.Status, p.O->Status) << p.S->Ime << ": " << r.Greske;
        EXPECT_NE(r.Greske.find(p.O->Poruka), std::string::npos) << p.S->Ime << ": " << r.Greske;
        // For a refusal the status and the message are all there is to check.
        if (r.Status != 0)
            continue;
        // Each command that succeeds, --collect and --report included, begins its standard output
        // with the table's header.
        EXPECT_EQ(r.Izlaz.rfind("config", 0), 0u) << p.S->Ime << ": " << r.Izlaz;
        // What a killed creation or a dead runner left is gone.
        if (p.O != &p.S->Pokus)
            continue;
        // Looked for only after the experiment command. In the states that lack one of these files
        // the check holds by itself.
        for (const char *ostatak : {"b.exp.sqlite.tmp.4242", "b.exp.sqlite.tmp.4242-journal", "b.exp/k02.ul.tmp.4242.0",
                                    "b.exp.sqlite.lock"})
            EXPECT_FALSE(fs::exists(p.Mapa / ostatak)) << p.S->Ime << ": " << ostatak;
    }
    for (sqlite3 *db : zakljucane)
        sqlite3_close(db);
}

// An objective that gives no number (function 3 on negative bounds): its
// runs are results, kept and shown as NaN, and left out of the statistics.
TEST_F(Program, AnObjectiveWithoutNumbersStillMakesAnExperiment)
{
    pomoc::Parametri p;
    p.RbrFje = 3;
    p.Dim = 1;
    p.DG[0] = -2;
    p.GG[0] = -1;
    p.MaxGen = 50;
    pomoc::Zapisi(m / "b.ul", pomoc::Kanonski(p));
    // The target is 0, but a comparison with NaN is false, so no run counts as having reached it
    // and the table says 0%.
    const pomoc::Ishod r = Exp({"b.ul", "--runs", "3", "--csv", "runs.csv", "--summary", "summary.csv", "--plot",
                                "p.svg", "--target", "0"});
    ASSERT_EQ(r.Status, 0) << r.Greske;
    // Cuts out the first two lines: the inner find gives the end of the first, the outer one the
    // end of the second, and the last + 1 keeps its newline.
    EXPECT_EQ(r.Izlaz.substr(0, r.Izlaz.find('\n', r.Izlaz.find('\n') + 1) + 1),
              "config  runs  NaN  median  mean  sd  min  max  reached  median gen\n"
              "k01        3    3       -     -   -    -    -       0%           -\n")
        << r.Izlaz;
    EXPECT_NE(r.Izlaz.find("NaN: runs whose best value is no number"), std::string::npos);
    const auto sazetak = Csv(Procitaj(m / "summary.csv"));
    // No key is varied, so "runs" is at index 1 and the count of NaN runs follows it. The header
    // of the statistics test has no such column, as its runs all give numbers.
    EXPECT_EQ(sazetak[0][2], "nan_runs");
    EXPECT_EQ(sazetak[1][2], "3");
    const auto runovi = Csv(Procitaj(m / "runs.csv"));
    ASSERT_EQ(runovi.size(), 4u);
    // The best value is in column 3 here and not 4 as in the statistics test, because there is no
    // column of a varied key before it.
    for (std::size_t i = 1; i < runovi.size(); ++i)
        EXPECT_TRUE(std::isnan(Broj(runovi[i][3]))) << runovi[i][3];
    EXPECT_EQ(Exp({"--report", "b.exp.sqlite", "--target", "0"}).Izlaz, r.Izlaz);
}

// A run whose history could not be written (a full disk) is no run done,
// though its result said finished: it is named, not recorded, and the same
// command runs it again.
TEST_F(Program, ARunIsDoneOnlyOnceAllItKeepsIsWritten)
{
    // The same words are used for both commands, since the second has to be recognised as the same
    // experiment. Only the first is started with the library that makes the disk look full.
    const std::vector<std::string> naredba = {MORVIK_EXP, "b.ul", "--runs", "2", "--vary", "V=20,30", "-j", "1"};
    // Only the history of k01 seed 2 finds the disk full.
    pomoc::Proces punDisk(naredba, m.Put(),
                          pomoc::OpcijeProcesa()
                              .Uz("MORVIK_PUN_DISK=" + (m / "b.exp" / "k01-s0002.csv").string() + ":0")
                              .SBibliotekom(MORVIK_PUN_DISK_LIB));
    const pomoc::Ishod prvi = punDisk.Cekaj();
    EXPECT_EQ(prvi.Status, 4) << prvi.Greske;
    // The program's own verdict comes first and the reason given by morvik-run follows in
    // brackets, so both the consequence and the cause reach the user. The 400 generations come
    // from SetUp.
    EXPECT_NE(prvi.Greske.find("k01 seed 2: its history 'b.exp/k01-s0002.csv' is missing, so the run is not done and "
                               "runs again (morvik-run: the run finished after 400 generations, but the history "
                               "file 'k01-s0002.csv' could not be written: No space left on device)"),
              std::string::npos)
        << prvi.Greske;
    EXPECT_NE(prvi.Greske.find("1 run failed (named above); 3 of 4 runs done"), std::string::npos) << prvi.Greske;
    // Three runs are recorded, so the failure of one does not stop those that come after it.
    EXPECT_EQ(RunovaUBazi(m / "b.exp.sqlite"), 3u);

    const pomoc::Ishod drugi = pomoc::Pokreni(naredba, m.Put());
    ASSERT_EQ(drugi.Status, 0) << drugi.Greske;
    // Only the run that failed is done again; the three recorded ones count as they are.
    EXPECT_NE(drugi.Greske.find("4 of 4 runs done (1 now)"), std::string::npos) << drugi.Greske;
    morvik::exp::Baza b;
    ASSERT_EQ(b.Otvori(m / "b.exp.sqlite", true), "");
    std::vector<std::string> izgubljene;
    for (const auto &r : b.Runovi(true, nullptr, &izgubljene))
        EXPECT_FALSE(r.Povijest.empty()) << r.Izvjestaj;
    EXPECT_EQ(izgubljene, std::vector<std::string>{});
}

// Ctrl+C, SIGTERM and SIGHUP alike: the runs in progress end with their
// generation, the finished are kept, and the same command goes on.
TEST_F(Program, ASignalStopsTheRunsKeepsTheFinishedAndTheSameCommandGoesOn)
{
    pomoc::Parametri p;
    p.MaxGen = 30000;
    // The status is 128 plus the signal's number: 2 for SIGINT gives 130, 15 for SIGTERM 143, 1
    // for SIGHUP 129. Ime serves both as the folder's name and as the start of the expected
    // message.
    const struct {
        int Signal;
        int Status;
        std::string Ime;
    } signali[] = {{SIGINT, 130, "Ctrl+C"}, {SIGTERM, 143, "SIGTERM"}, {SIGHUP, 129, "SIGHUP"}};
    for (const auto &s : signali) {
        const fs::path d = m / s.Ime;
        fs::create_directory(d);
        pomoc::Zapisi(d / "b.ul", pomoc::Kanonski(p));
        const std::vector<std::string> naredba = {MORVIK_EXP, "b.ul", "--runs", "4", "--vary", "V=20,30", "-j", "2"};
        pomoc::Ishod prvi;
        {
            pomoc::Proces proces(naredba, d);
            const auto rok = std::chrono::steady_clock::now() + std::chrono::seconds(120);
            // At least one run must be recorded before the signal, or there would be nothing
            // finished to keep.
            while (RunovaUBazi(d / "b.exp.sqlite") < 1 && std::chrono::steady_clock::now() < rok)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            proces.Signal(s.Signal);
            prvi = proces.Cekaj();
        }
        // Read only after the program has ended, because runs may still be recorded between the
        // signal and the exit. The message below has to give this same count.
        const std::size_t uBazi = RunovaUBazi(d / "b.exp.sqlite");
        ASSERT_LT(uBazi, 8u) << "the runs were too quick to be stopped in the middle";
        EXPECT_EQ(prvi.Status, s.Status) << s.Ime << ": " << prvi.Greske;
        EXPECT_NE(prvi.Greske.find(s.Ime + ": stopping: the runs in progress end with their generation"),
                  std::string::npos)
            << prvi.Greske;
        EXPECT_NE(prvi.Greske.find("stopped: " + std::to_string(uBazi) + " of 8 runs done, kept in 'b.exp.sqlite'; "
                                                                         "the same command goes on with the rest"),
                  std::string::npos)
            << prvi.Greske;
        EXPECT_EQ(prvi.Izlaz, "") << "no table for a stopped experiment";
        // Runs cut short by the stop are not failures and must not be reported as such.
        EXPECT_EQ(prvi.Greske.find("failed"), std::string::npos) << prvi.Greske;

        const pomoc::Ishod drugi = pomoc::Pokreni(naredba, d);
        ASSERT_EQ(drugi.Status, 0) << drugi.Greske;
        // An exact number, unlike after a kill: a stopped program records what had finished, so
        // with 3 runs in the database the second command does exactly 5.
        EXPECT_NE(drugi.Greske.find("8 of 8 runs done (" + std::to_string(8 - uBazi) + " now)"), std::string::npos)
            << drugi.Greske;
        EXPECT_EQ(RunovaUBazi(d / "b.exp.sqlite"), 8u);
    }
}

// Before the runs a signal ends the program at once, however long what it
// is doing would take: reading a FIFO nobody writes, checking a grid of
// 24,900 configurations.
TEST_F(Program, ASignalBeforeTheRunsEndsTheProgramAtOnce)
{
    std::string i = "I=1", o = "O=0";
    for (int v = 2; v <= 166; ++v)
        i += "," + std::to_string(v);
    for (int v = 1; v < 150; ++v)
        o += "," + std::to_string(v);
    // Opening a FIFO for reading blocks until somebody opens it for writing, which never happens
    // here. The program hangs in reading its base file until the signal comes.
    ASSERT_EQ(mkfifo((m / "fifo.ul").c_str(), 0600), 0);
    const struct {
        std::vector<std::string> Argumenti;
        int Signal;
        int Status;
        std::string Poruka;
    } slucajevi[] = {
        {{"fifo.ul", "--runs", "2"}, SIGTERM, 143, "SIGTERM: stopped before any run started; nothing ran"},
        {{"fifo.ul", "--runs", "2"}, SIGHUP, 129, "SIGHUP: stopped before any run started; nothing ran"},
        {{"b.ul", "--runs", "1", "--vary", i, "--vary", o}, SIGINT, 130,
         "Ctrl+C: stopped before any run started; nothing ran"},
    };
    for (const auto &s : slucajevi) {
        std::vector<std::string> a = s.Argumenti;
        a.insert(a.begin(), MORVIK_EXP);
        pomoc::Proces p(a, m.Put());
        // Once the work has its thread, the signal comes in the middle of it.
        const auto rok = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Every thread of a process has an entry in its task folder. A second entry means that the
        // work has begun beside the main thread; a signal sent earlier could hit the program
        // before it was ready for it.
        while (std::distance(fs::directory_iterator("/proc/" + std::to_string(p.Pid()) + "/task"),
                             fs::directory_iterator()) < 2 &&
               std::chrono::steady_clock::now() < rok)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        p.Signal(s.Signal);
        p.Citaj(30000);
        // If the message has not come by now the program is killed, so that Cekaj returns and the
        // test fails on the status, 137 in place of the expected one, instead of hanging.
        if (p.DosadIshod().Greske.find(s.Poruka) == std::string::npos)
            p.Signal(SIGKILL);
        const pomoc::Ishod r = p.Cekaj();
        EXPECT_EQ(r.Status, s.Status) << r.Greske;
        EXPECT_NE(r.Greske.find(s.Poruka), std::string::npos) << r.Greske;
        // Neither base file may have led to a database: b.ul would give the first name and fifo.ul
        // the second.
        EXPECT_FALSE(fs::exists(m / "b.exp.sqlite"));
        EXPECT_FALSE(fs::exists(m / "fifo.exp.sqlite"));
    }
}

TEST_F(Program, BadDesignsAreRefusedBeforeAnythingRuns)
{
    // Two dimensions are announced, but the bounds block ends after one pair.
    pomoc::Zapisi(m / "losa.ul", "# D 2\r\n# G 1 2\r\n");
    // 1001 values with 1000 seeds make 1001000 runs, just over the limit of 1000000.
    std::string tisucuJedna = "VELPOP=1";
    for (int v = 2; v <= 1001; ++v)
        tisucuJedna += "," + std::to_string(v);
    struct Slucaj {
        std::vector<std::string> Argumenti;
        int Status;
        std::string Poruka;
    };
    // Status 64 is for a wrong command line, 3 for a design that cannot run, 1 and 2 for a base
    // file that cannot be opened or read. Some cases sit right at a limit: three seeds from
    // 4294967294 end at 4294967296, one past the largest. With M=60 only VELPOP=50 is named, since
    // 60 is over 50 - 2 but within 100 - 2.
    const Slucaj slucajevi[] = {
        {{"b.ul", "--runs", "2", "--vary", "FOO=1"}, 64, "'FOO' cannot be varied; --vary takes VELPOP (V), M,"},
        {{"b.ul", "--runs", "2", "--vary", "VELPOP=5x"}, 64, "'5x' is no value of VELPOP"},
        {{"b.ul", "--runs", "2", "--vary", "VELPOP=20", "--vary", "v=30"}, 64, "VELPOP is varied twice"},
        {{"b.ul", "--runs", "2", "--vary", "VELPOP=20", "--vary", "M=1", "--vary", "I=3"}, 64,
         "at most 2 keys can be varied at once"},
        {{"b.ul", "--runs", "2", "--vary", "M=60,10", "--vary", "VELPOP=50,100"}, 3,
         "the experiment cannot run; nothing ran:\n  M=60 with VELPOP=50: the number to eliminate (M = 60) must be "
         "at most the population size less 2 (VPop = 50) in the steady-state scheme\n"},
        {{"b.ul", "--runs", "2", "--vary", "VELPOP=0"}, 3, "VELPOP=0: the population size (VPop = 0) must be from 1 to 300"},
        {{"b.ul", "--vary", "VELPOP=20"}, 64, "--runs N is needed"},
        {{"b.ul", "--runs", "0"}, 64, "--runs takes a whole number from 1 to 4294967295, not '0'"},
        {{"b.ul", "--runs", "3", "--seed", "4294967294"}, 64, "the seeds 4294967294 to 4294967296 go beyond 4294967295"},
        {{"b.ul", "--runs", "4294967295", "--seed", "0"}, 64,
         "the design has 1 configuration of 4294967295 seeds, more runs than an experiment holds (at most 1000000)"},
        {{"b.ul", "--runs", "1000", "--vary", tisucuJedna}, 64, "the design has 1001 configurations of 1000 seeds"},
        {{"b.ul", "--runs", "2", "--plot", "x.jpg"}, 64, "--plot draws PNG or SVG"},
        {{"b.ul", "--runs", "2", "--csv", "b.ul"}, 64, "--csv 'b.ul' would overwrite 'b.ul'"},
        {{"b.ul", "--runs", "2", "--partition", "p"}, 64, "--partition goes with --slurm"},
        {{"nema.ul", "--runs", "2"}, 1, "cannot open the base file 'nema.ul': No such file or directory"},
        {{"losa.ul", "--runs", "2"}, 2, "the base file 'losa.ul' is broken: a bounds block is cut short"},
        {{"--report", "nema.sqlite"}, 64, "there is no database 'nema.sqlite'"},
        {{"--report", "x.sqlite", "--runs", "2"}, 64, "--report takes no --runs"},
        {{"--collect", "x.sqlite", "b.ul"}, 64, "--collect reads the experiment from its database and takes no base file"},
    };
    const auto prije = Sadrzaj();
    for (const Slucaj &s : slucajevi) {
        const pomoc::Ishod r = Exp(s.Argumenti);
        EXPECT_EQ(r.Status, s.Status) << s.Argumenti.back() << ": " << r.Greske;
        EXPECT_NE(r.Greske.find(s.Poruka), std::string::npos) << r.Greske;
        EXPECT_EQ(r.Izlaz, "");
        // Compared after every case with the one snapshot from before the loop, so a file made by
        // one case is noticed there and not blamed on a later one.
        EXPECT_EQ(Sadrzaj(), prije) << "something was made for " << s.Argumenti.back();
    }
}

TEST_F(Program, ADatabaseOfAnotherExperimentIsRefusedAndNothingOfItIsLost)
{
    ASSERT_EQ(Exp({"b.ul", "--runs", "2", "--quiet"}).Status, 0);
    pomoc::Zapisi(m / "ne.sqlite", "not a database, but some bytes of a user's file");
    // Taken once the first experiment is complete and the foreign file is in place; all three
    // refusals below must leave both exactly as they are.
    const auto prije = Sadrzaj();

    const pomoc::Ishod vise = Exp({"b.ul", "--runs", "3"});
    EXPECT_EQ(vise.Status, 5);
    EXPECT_NE(vise.Greske.find("the database 'b.exp.sqlite' was made for another experiment: it has 2 runs per "
                               "configuration, this command 3 (an experiment is its base file's content, the varied "
                               "keys with their values in order, the first seed and the number of runs)"),
              std::string::npos)
        << vise.Greske;

    pomoc::Parametri drugi;
    // One generation more is enough: an experiment is recognised by its base file's content, while
    // keys, seeds and number of runs are the same here.
    drugi.MaxGen = 401;
    pomoc::Zapisi(m / "c.ul", pomoc::Kanonski(drugi));
    // --db leads the second experiment to the first one's database, which it would not find by its
    // own name, c.exp.sqlite.
    const pomoc::Ishod osnova = Exp({"c.ul", "--runs", "2", "--db", "b.exp.sqlite"});
    EXPECT_EQ(osnova.Status, 5);
    EXPECT_NE(osnova.Greske.find("its base file's content differs from 'c.ul' (it was made from 'b.ul')"),
              std::string::npos)
        << osnova.Greske;

    const pomoc::Ishod tudja = Exp({"b.ul", "--runs", "2", "--db", "ne.sqlite"});
    EXPECT_EQ(tudja.Status, 5);
    EXPECT_NE(tudja.Greske.find("cannot use the database 'ne.sqlite': it is no SQLite database"), std::string::npos)
        << tudja.Greske;

    auto poslije = Sadrzaj();
    // c.ul was written by the test after the snapshot, so it is taken out before the comparison.
    // Anything else that is new counts against the program.
    poslije.erase("c.ul");
    EXPECT_EQ(poslije, prije);
}

TEST_F(Program, AnUnwritableDatabaseFolderIsToldBeforeAnythingRuns)
{
    fs::create_directory(m / "ro");
    const std::vector<std::string> naredba = {MORVIK_EXP, "b.ul", "--runs", "2", "--db", "ro/e.sqlite"};
    std::vector<std::string> kako = naredba;
    std::string razlog = "Permission denied";
    // Permission bits do not stop root, so the folder is made unwritable in another way for it,
    // and the reason expected in the message changes with it.
    if (geteuid() == 0) {
        // Root writes in any folder: the folder is made read-only in a
        // mount namespace of the program's own.
        kako = {"/usr/bin/unshare", "-m", "/bin/sh", "-c",
                "mount --bind ro ro && mount -o remount,bind,ro ro || exit 99; exec \"$@\"", "sh"};
        // The words after "sh" become "$@" of the script, so the shell ends by turning into the
        // program itself and the status seen is the program's own.
        kako.insert(kako.end(), naredba.begin(), naredba.end());
        razlog = "Read-only file system";
    } else {
        fs::permissions(m / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    }
    const auto prije = Sadrzaj();
    const pomoc::Ishod r = pomoc::Pokreni(kako, m.Put());
    // Status 99 is the script's sign that a mount failed. A message that starts with "unshare" and
    // status 1 means that the namespace itself was refused. Neither says anything about the
    // program, so the test is skipped.
    if (r.Status == 99 || (geteuid() == 0 && r.Status == 1 && r.Izlaz.empty() && r.Greske.find("unshare") == 0))
        GTEST_SKIP() << "no mount namespace here: " << r.Greske;
    EXPECT_EQ(r.Status, 73) << r.Greske;
    // The whole of standard error is compared: one line and nothing before it, so the refusal came
    // before any run was announced.
    EXPECT_EQ(r.Greske, "morvik-exp: cannot create the database 'ro/e.sqlite': the folder 'ro' cannot be written: " +
                            razlog + "\n");
    EXPECT_EQ(Sadrzaj(), prije);
    // The snapshot lists files only, so an empty folder for the runs of e.sqlite would slip
    // through it.
    EXPECT_FALSE(fs::exists(m / "ro" / "e"));
}

TEST_F(Program, CollectGathersTheRunsLeftInTheFolderAndNamesTheMissing)
{
    ASSERT_EQ(Exp({"b.ul", "--runs", "2", "--vary", "VELPOP=20,30"}).Status, 0);
    // A second experiment whose runs were done by hand, as cluster tasks do.
    pomoc::Parametri p;
    // Short runs are enough, because the test is about the files they leave. The stop comes as
    // soon as the database exists, so usually little has been done by then.
    p.MaxGen = 100;
    pomoc::Zapisi(m / "c.ul", pomoc::Kanonski(p));
    {
        // Stopped as soon as its database is there.
        pomoc::Proces proces({MORVIK_EXP, "c.ul", "--runs", "2", "--vary", "VELPOP=20,30", "-j", "1"}, m.Put());
        const auto rok = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!fs::exists(m / "c.exp.sqlite") && std::chrono::steady_clock::now() < rok)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        proces.Signal(SIGINT);
        proces.Cekaj();
    }
    ASSERT_TRUE(fs::exists(m / "c.exp.sqlite"));
    // How many runs were recorded before the stop depends on timing, so the later checks use
    // counts read from the database or ranges and no fixed numbers.
    const std::size_t uBazi = RunovaUBazi(m / "c.exp.sqlite");
    for (const std::string run : {"k01-s0001", "k02-s0001"}) {
        const std::string k = run.substr(0, 3);
        if (fs::exists(m / "c.exp" / (run + ".rez")) && RunovaUBazi(m / "c.exp.sqlite") > uBazi)
            continue;
        // Done as the program would have done it: in the experiment's folder, with its parameter
        // file, and with the report, the result and the history under the names it looks for.
        ASSERT_EQ(pomoc::Pokreni({MORVIK_RUN, k + ".ul", "--seed", "1", "-o", run + ".out", "--quiet", "--result",
                                  run + ".rez", "--history", run + ".csv"},
                                 m / "c.exp")
                      .Status,
                  0);
    }
    const pomoc::Ishod r = Exp({"--collect", "c.exp.sqlite", "--csv", "c.csv"});
    // What is there is gathered, but status 6 tells that the experiment is still not complete.
    EXPECT_EQ(r.Status, 6) << r.Greske;
    const std::size_t poslije = RunovaUBazi(m / "c.exp.sqlite");
    // The two runs with seed 1 are there at least. All four would leave nothing missing, and the
    // message looked for below could not come.
    EXPECT_GE(poslije, 2u);
    EXPECT_LT(poslije, 4u);
    // With 2 runs recorded the message has to begin with "2 runs are missing (".
    EXPECT_NE(r.Greske.find(std::to_string(4 - poslije) + " runs are missing ("), std::string::npos) << r.Greske;
    EXPECT_NE(r.Greske.find("seed 2"), std::string::npos) << r.Greske;
    // One row for each recorded run and the header: the missing ones get no empty rows.
    EXPECT_EQ(Csv(Procitaj(m / "c.csv")).size(), 1 + poslije);
}

TEST_F(Program, TheProgressBarIsDrawnOnATerminalUnlessQuiet)
{
    {
        // The program's output goes to a terminal here, which is what brings the bar out. With one
        // run at a time the first state is always "0 of 3 runs done, 1 in progress".
        pomoc::Proces p({MORVIK_EXP, "b.ul", "--runs", "3", "-j", "1"}, m.Put(), pomoc::OpcijeProcesa().NaTerminalu());
        const pomoc::Ishod r = p.Cekaj();
        EXPECT_EQ(r.Status, 0);
        EXPECT_NE(r.Greske.find("] 0 of 3 runs done, 1 in progress"), std::string::npos) << r.Greske;
        // The carriage return takes the cursor back to the start of the line, so the closing
        // message is written over the bar.
        EXPECT_NE(r.Greske.find("\rmorvik-exp: 3 of 3 runs done"), std::string::npos) << r.Greske;
    }
    // Both the database and the folder have to go. Runs left in either would be taken as done, and
    // the last line expected below says that all three ran now.
    fs::remove(m / "b.exp.sqlite");
    fs::remove_all(m / "b.exp");
    pomoc::Proces p({MORVIK_EXP, "b.ul", "--runs", "3", "--quiet"}, m.Put(), pomoc::OpcijeProcesa().NaTerminalu());
    const pomoc::Ishod r = p.Cekaj();
    EXPECT_EQ(r.Status, 0);
    // Compared as a whole: on the same kind of terminal, --quiet leaves the closing line and no
    // trace of the bar.
    EXPECT_EQ(r.Greske, "morvik-exp: 3 of 3 runs done (3 now), database 'b.exp.sqlite'\n");
}

}  // namespace
