// The Slurm job script: the same runs and arguments as a local run, shared
// out among the array's tasks.

#include <gtest/gtest.h>

#include "exp/Izvodjac.h"
#include "exp/tests/PomocTestova.h"
#include "exp/Slurm.h"

namespace {

using namespace morvik::exp;

// Builds a script for two VELPOP values and three seeds, six runs in all, and checks it as text:
// the header lines first, then the quoted entries of the runs array against what ArgumentiRuna
// returns.
TEST(SlurmSkripta, TasksShareTheRunsWithTheLocalArguments)
{
    // Each RunZaSlurm holds a pointer into k, so k must outlive runovi and must not grow after
    // this point.
    const std::vector<Konfiguracija> k = Konfiguracije({{{"VELPOP", {"50", "100"}}}, 1, 3});
    std::vector<RunZaSlurm> runovi;
    // Configuration numbers in a run start at 1 while k is indexed from 0, hence the minus one in
    // the loop.
    for (const morvik::exp::Run &r : Runovi({{{"VELPOP", {"50", "100"}}}, 1, 3}))
        runovi.push_back({&k[static_cast<std::size_t>(r.Konfiguracija) - 1], r.Sjeme});

    SlurmOpcije o;
    o.Particija = "kratki";
    o.Vrijeme = "0:10:00";
    // Four tasks for six runs give the array 0-3 and a stride of 4: task 0 takes entries 0 and 4,
    // task 1 takes 1 and 5, and tasks 2 and 3 take one each.
    o.Zadataka = 4;
    const std::string s = SkriptaPosla("/opt/m v/morvik-run", "/data/b.exp", "/data/b.exp.sqlite", runovi, o);

    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test; bash has to be named on the first line.
    EXPECT_EQ(s.rfind("#!/bin/bash\n", 0), 0u);
    // The program path contains a space, so the expected line shows that it is quoted. Slurm
    // itself replaces %A with the job number and %a with the task index.
    for (const char *red : {"#SBATCH --array=0-3\n", "#SBATCH --partition=kratki\n", "#SBATCH --time=0:10:00\n",
                            "#SBATCH --output=/data/b.exp/slurm-%A_%a.log\n", "program='/opt/m v/morvik-run'\n",
                            "cd '/data/b.exp' || exit 1\n",
                            "for ((i = SLURM_ARRAY_TASK_ID; i < ${#runs[@]}; i += 4)); do\n"})
        EXPECT_NE(s.find(red), std::string::npos) << red;
    // Every run once, in order, with exactly the arguments of a local run.
    std::size_t od = s.find("runs=(\n");
    ASSERT_NE(od, std::string::npos);
    for (const RunZaSlurm &r : runovi) {
        std::string red;
        for (const std::string &a : ArgumentiRuna(*r.K, r.Sjeme))
            red += (red.empty() ? "" : " ") + a;
        const std::size_t i = s.find("  '" + red + "'\n", od);
        ASSERT_NE(i, std::string::npos) << red;
        // The next search starts behind this match, so an entry that stands too early in the list
        // is not found and the order is checked too.
        od = i + 1;
    }
    EXPECT_EQ(ArgumentiRuna(k[1], 3),
              (std::vector<std::string>{"k02.ul", "--seed", "3", "-o", "k02-s0003.out", "--quiet", "--result",
                                        "k02-s0003.rez", "--history", "k02-s0003.csv"}));
}

// Without a wish the count follows the runs up to NajviseZadataka. An explicit count is in turn
// limited by the runs: 7 stays 7 for 60 runs but becomes 3 for 3, so no task is left without work.
TEST(SlurmSkripta, OneTaskPerRunUpToTheLimit)
{
    SlurmOpcije o;
    EXPECT_EQ(BrojZadataka(1, o), 1);
    EXPECT_EQ(BrojZadataka(60, o), 60);
    EXPECT_EQ(BrojZadataka(5000, o), NajviseZadataka);
    o.Zadataka = 7;
    EXPECT_EQ(BrojZadataka(60, o), 7);
    EXPECT_EQ(BrojZadataka(3, o), 3);
    // Default options name neither partition nor time, and then the script must not carry those
    // lines at all. The empty run list is accepted here.
    const std::string s = SkriptaPosla("/p", "/m", "/m.sqlite", {}, SlurmOpcije{});
    EXPECT_EQ(s.find("--partition"), std::string::npos);
    EXPECT_EQ(s.find("--time"), std::string::npos);
}

// Short runs share tasks: as many per task as --per-task says, or about a
// minute of work (within half the time limit) by their length.
TEST(SlurmSkripta, RunsShareTasksByTheirLength)
{
    // One row of input and the expected task count. A zero PoZadatku means no wish, zero Sekundi
    // an unknown run length, and an empty Vrijeme no time limit.
    struct Slucaj {
        std::size_t Runova;
        int PoZadatku;
        double Sekundi;
        const char *Vrijeme;
        int Zadataka;
    };
    // The division rounds up: 60 s / 0.2 s is 300 runs a task, and 10000 / 300 gives 34 tasks.
    // Seven a task would need 1429 tasks, which the limit cuts to 1000.
    for (const Slucaj &c : std::vector<Slucaj>{
             {10000, 0, 0.2, "", 34},      // 300 runs a minute
             {10000, 0, 0.01, "", 2},       // 6000 a minute
             {10000, 0, 0.2, "0:40", 100},  // half of 40 seconds: 100 a task
             {10000, 0, 120.0, "", 1000},   // one each, at most 1000
             {5, 0, 0.01, "", 1},
             {5, 2, 0.0, "", 3},
             {10000, 7, 5.0, "", 1000},
             {3, 10, 0.0, "", 1},
         }) {
        SlurmOpcije o;
        o.PoZadatku = c.PoZadatku;
        o.SekundiRuna = c.Sekundi;
        o.Vrijeme = c.Vrijeme;
        EXPECT_EQ(BrojZadataka(c.Runova, o), c.Zadataka) << c.Runova << " " << c.PoZadatku << " " << c.Sekundi;
    }
    struct Rok {
        const char *Tekst;
        std::optional<double> Sekundi;
    };
    // A bare number is minutes, and a number before a dash is days: "2-12" is 2 * 86400 + 12 *
    // 3600 = 216000 seconds. Text that gives no finite limit yields nullopt, not zero.
    for (const Rok &r : std::vector<Rok>{{"30", 1800},
                                         {"10:30", 630},
                                         {"1:00:00", 3600},
                                         {"2-12", 216000},
                                         {"2-12:30", 217800},
                                         {"1-0:0:5", 86405},
                                         {"", std::nullopt},
                                         {"x", std::nullopt},
                                         {"1:2:3:4", std::nullopt},
                                         {"UNLIMITED", std::nullopt}})
        EXPECT_EQ(SekundeRoka(r.Tekst), r.Sekundi) << r.Tekst;
}

// --status reads a job's runs back from its script.
TEST(SlurmSkripta, TheScriptTellsItsRunsAndTasks)
{
    const std::vector<Konfiguracija> k = Konfiguracije({{{"VELPOP", {"50", "100"}}}, 1, 3});
    std::vector<RunZaSlurm> runovi;
    for (const morvik::exp::Run &r : Runovi({{{"VELPOP", {"50", "100"}}}, 1, 3}))
        runovi.push_back({&k[static_cast<std::size_t>(r.Konfiguracija) - 1], r.Sjeme});
    SlurmOpcije o;
    // Six runs at four a task round up to the two tasks expected below.
    o.PoZadatku = 4;
    const auto p = CitajSkriptu(SkriptaPosla("/p", "/m", "/m.sqlite", runovi, o));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Zadataka, 2);
    // The order is that of Runovi: all configurations for seed 1, then for seed 2, and so on.
    EXPECT_EQ(p->Runovi, (std::vector<std::string>{"k01-s0001", "k02-s0001", "k01-s0002", "k02-s0002", "k01-s0003",
                                                   "k02-s0003"}));
    // A script without a list of runs gives no result, which differs from a job with zero runs.
    EXPECT_FALSE(CitajSkriptu("#!/bin/bash\necho\n"));
}

// Executes the generated script with real bash, once per task index, and compares the calls that
// the program received.
TEST(SlurmSkripta, TheScriptRunsItsShareOfTheRunsInBash)
{
    // A stand-in for morvik-run that notes its arguments; two tasks.
    pomoc::Mapa m;
    // The log goes to the working directory. Bash is started in "/" below, so finding the file in
    // m also proves that the script changed directory.
    pomoc::Zapisi(m / "prog", "#!/bin/sh\necho \"$SLURM_ARRAY_TASK_ID $*\" >> \"$(pwd)/poziv\"\n");
    std::filesystem::permissions(m / "prog", std::filesystem::perms::owner_all);
    // With nothing varied there is still one configuration, k01.
    const std::vector<Konfiguracija> k = Konfiguracije({{}, 1, 3});
    std::vector<RunZaSlurm> runovi;
    for (uint32_t s = 1; s <= 3; ++s)
        runovi.push_back({&k[0], s});
    SlurmOpcije o;
    o.Zadataka = 2;
    pomoc::Zapisi(m / "posao.sbatch", SkriptaPosla((m / "prog").string(), m.Put(), "x", runovi, o));
    // The tasks run one after the other, so the lines they append to the shared log have a fixed
    // order: entries 0 and 2 (seeds 1 and 3) from task 0, then entry 1 from task 1.
    for (const char *zadatak : {"0", "1"})
        ASSERT_EQ(pomoc::Pokreni({"/usr/bin/env", std::string("SLURM_ARRAY_TASK_ID=") + zadatak, "/bin/bash",
                                  (m / "posao.sbatch").string()},
                                 "/")
                      .Status,
                  0);
    EXPECT_EQ(pomoc::Procitaj(m / "poziv"),
              "0 k01.ul --seed 1 -o k01-s0001.out --quiet --result k01-s0001.rez --history k01-s0001.csv\n"
              "0 k01.ul --seed 3 -o k01-s0003.out --quiet --result k01-s0003.rez --history k01-s0003.csv\n"
              "1 k01.ul --seed 2 -o k01-s0002.out --quiet --result k01-s0002.rez --history k01-s0002.csv\n");
}

}  // namespace
