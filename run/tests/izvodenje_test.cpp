// A run through the run layer, and how it ended, for every way a run can end.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "run/Izlaz.h"
#include "run/Izvodenje.h"
#include "run/PovijestRuna.h"
#include "run/tests/Mapa.h"
#include "engine/MorvikDll.h"
#include "run/Ucitavanje.h"
#include "run/Budjenje.h"

// Called before each setting of MORVIK_PUN_DISK in the tests below.
extern "C" void MorvikPunDiskIznova(void);

using namespace morvik;
namespace fs = std::filesystem;

namespace {

// The tests change a setting by appending another line for it: "# V 0" after this text makes the
// population 0, so the later line wins.
const char OsnovnaDatoteka[] =
    "# A 1\r\n# F\r\n# R 10\r\n# D 2\r\n# G -10 10\r\n# G -10 10\r\n# V 20\r\n# M 5\r\n"
    "# K 3\r\n# I 300\r\n# O 0\r\n# S R F $2[V].\r\n";

class IzvodenjeTest : public SMapom {
protected:
    // The files a run may touch: everything else in the folder stays as it was.
    std::set<std::string> Datoteke() const
    {
        std::set<std::string> s;
        for (const auto &e : fs::directory_iterator(mapa))
            s.insert(e.path().filename().string());
        return s;
    }
};

struct Slucaj {
    const char *ime;
    std::string dodatak;   // lines appended to the parameter file
    const char *izlaz;     // relative to the folder
    Ucitavanje::Ishod ucitavanje;
    std::optional<GreskaIzlaza::Uzrok> greskaIzlaza;
    Kraj kraj;
    int32_t razlog;
    const char *punDisk;   // bytes before the disk is full, or null
};

const Slucaj Slucajevi[] = {
    {"finished", "", "izlaz.out", Ucitavanje::Ucitano, {}, Kraj::Zavrsen, 0, nullptr},
    {"refused population", "# V 0\r\n", "izlaz.out", Ucitavanje::Ucitano, {}, Kraj::Odbijen,
     MORVIK_GRESKA_VPOP, nullptr},
    {"refused dimension", "# D 0\r\n", "izlaz.out", Ucitavanje::Ucitano, {}, Kraj::Odbijen,
     MORVIK_GRESKA_DIM, nullptr},
    {"refused bits", "# B\r\n# N 33\r\n", "izlaz.out", Ucitavanje::Ucitano, {}, Kraj::Odbijen,
     MORVIK_GRESKA_BRB, nullptr},
    {"refused M", "# M 19\r\n", "izlaz.out", Ucitavanje::Ucitano, {}, Kraj::Odbijen, MORVIK_GRESKA_M,
     nullptr},
    {"refused tournament", "# A 0\r\n# V 2\r\n", "izlaz.out", Ucitavanje::Ucitano, {}, Kraj::Odbijen,
     MORVIK_GRESKA_TURNIR_VPOP, nullptr},
    {"refused mutation", "# V 1\r\n# M 0\r\n", "izlaz.out", Ucitavanje::Ucitano, {}, Kraj::Odbijen,
     MORVIK_GRESKA_MUTACIJA_VPOP, nullptr},
    {"refused formula", "# R 11\r\n#~f x1 + x3\r\n", "izlaz.out", Ucitavanje::Ucitano, {}, Kraj::Odbijen,
     MORVIK_GRESKA_FORMULA, nullptr},
    {"a formula", "# R 11\r\n#~f -(x1 - 3)^2 - (x2 + 1)^2\r\n", "izlaz.out", Ucitavanje::Ucitano, {},
     Kraj::Zavrsen, 0, nullptr},
    {"broken file", "# D 3\r\n# G 1 2\r\n", "izlaz.out", Ucitavanje::Losa, {}, Kraj::Nema, 0, nullptr},
    {"output folder missing", "", "nema/izlaz.out", Ucitavanje::Ucitano, GreskaIzlaza::NemaMape,
     Kraj::Nema, 0, nullptr},
    {"disk full during the run", "# O 0\r\n# S R F $2[V] $30[F].\r\n", "izlaz.out",
     Ucitavanje::Ucitano, {}, Kraj::Zapis, ENOSPC, "2000"},
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of Slucaj;
// failures then show the case's name and not its raw bytes.
void PrintTo(const Slucaj &s, std::ostream *os) { *os << s.ime; }

class KrajeviTest : public IzvodenjeTest, public ::testing::WithParamInterface<Slucaj> {};

TEST_P(KrajeviTest, TheRunLayerTellsHowItEnded)
{
    const Slucaj &s = GetParam();
    Pisi("p.ul", OsnovnaDatoteka + s.dodatak);
    Pisi("drugi.txt", "ne dirati\n");
    const auto prije = Datoteke();

    const Ucitavanje u = UcitajParametre(Put("p.ul"));
    ASSERT_EQ(u.Rezultat, s.ucitavanje);
    if (u.Rezultat != Ucitavanje::Ucitano)
        return;
    PripremljeniIzlaz izlaz;
    const auto g = PripremiIzlaz(Put(s.izlaz), Put("p.ul"), izlaz);
    ASSERT_EQ(g.has_value(), s.greskaIzlaza.has_value());
    if (g) {
        EXPECT_EQ(g->Razlog, *s.greskaIzlaza);
        EXPECT_EQ(Datoteke(), prije);
        return;
    }

    if (s.punDisk) {
        MorvikPunDiskIznova();
        setenv("MORVIK_PUN_DISK", (mapa.string() + "/:" + s.punDisk).c_str(), 1);
    }
    Izvodenje run;
    ASSERT_TRUE(run.Pokreni(7));
    const Ishod ishod = run.Cekaj();
    unsetenv("MORVIK_PUN_DISK");

    EXPECT_EQ(ishod.KrajRuna, s.kraj);
    EXPECT_EQ(ishod.Razlog, s.razlog);
    EXPECT_EQ(ishod.Sjeme, 7u);
    if (s.kraj == Kraj::Odbijen) {
        EXPECT_EQ(ishod.Generacija, 0);
    } else {
        EXPECT_EQ(ishod.Generacija, 300);
        EXPECT_EQ(ishod.MaxGen, 300);
        EXPECT_EQ(ishod.X.size(), 2u);
        EXPECT_EQ(ishod.Najbolja, VratiMaxV());
        // The run's count, and the history's improvements within it.
        EXPECT_EQ(ishod.Evaluacije, VratiBrojEvaluacija());
        const PovijestRuna povijest = ProcitajPovijest();
        ASSERT_FALSE(povijest.Napredci.empty());
        EXPECT_GT(povijest.Napredci.front().Evaluacije, 0);
        EXPECT_LE(povijest.Napredci.back().Evaluacije, ishod.Evaluacije);
    }
    // Nothing but the output and the latest-record file was touched.
    auto poslije = prije;
    poslije.insert("izlaz.out");
    if (s.kraj != Kraj::Odbijen)
        poslije.insert("TEMP.$$$");
    EXPECT_EQ(Datoteke(), poslije);
    EXPECT_EQ(Procitaj(mapa / "drugi.txt"), "ne dirati\n");
}

// A run in a child process: a copy of this process's engine state, so that
// runs made this way from the same state are the same run. True when the
// child's run ended as expected.
bool RunUProcesu(const std::string &parametri, const std::string &izlaz, uint32_t sjeme, Kraj ocekivano)
{
    // The child's loading and running change only its own copy of the engine, so the parent can
    // fork again from the same state.
    const pid_t dijete = fork();
    if (dijete == 0) {
        Izvodenje run;
        // The lambda keeps p alive until Cekaj has returned, so the prepared output is held for
        // the whole run; && skips it when loading failed.
        const bool dobro = UcitajParametre(parametri).Rezultat == Ucitavanje::Ucitano && [&] {
            PripremljeniIzlaz p;
            return !PripremiIzlaz(izlaz, parametri, p).has_value() && run.Pokreni(sjeme) &&
                   run.Cekaj().KrajRuna == ocekivano;
        }();
        // _exit leaves without the parent's exit handlers and without flushing copied stdio
        // buffers a second time.
        _exit(dobro ? 0 : 1);
    }
    int status = 0;
    // A failed fork gives -1 and counts as false, as does a child ended by a signal.
    return dijete > 0 && waitpid(dijete, &status, 0) == dijete && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

TEST_F(IzvodenjeTest, AFullDiskCutsTheReportWhereItFilled)
{
    Pisi("p.ul", std::string(OsnovnaDatoteka) + "# S R F $2[V] $30[F].\r\n");
    ASSERT_TRUE(RunUProcesu(Put("p.ul"), Put("cijeli.out"), 7, Kraj::Zavrsen));
    MorvikPunDiskIznova();
    // The path ends in "odrezan", the start of the second report's name, and the limit is 2000
    // bytes.
    setenv("MORVIK_PUN_DISK", (mapa.string() + "/odrezan:2000").c_str(), 1);
    // The outcome is kept and asserted only after unsetenv, because a failing ASSERT returns at
    // once and would leave the variable set for later tests.
    const bool odrezan = RunUProcesu(Put("p.ul"), Put("odrezan.out"), 7, Kraj::Zapis);
    unsetenv("MORVIK_PUN_DISK");
    ASSERT_TRUE(odrezan);
    // The start of the report the same run writes on a disk with room.
    const std::string cijeli = Procitaj(mapa / "cijeli.out"), dio = Procitaj(mapa / "odrezan.out");
    EXPECT_EQ(dio.size(), 2000u);
    // Makes sure the full report is really longer than the limit; otherwise the comparison below
    // would prove nothing about a cut.
    EXPECT_LT(dio.size(), cijeli.size());
    EXPECT_EQ(cijeli.substr(0, dio.size()), dio);
}

// Test names may not hold spaces, so "refused bits" becomes "refused_bits". Two cases must not end
// up with the same name.
INSTANTIATE_TEST_SUITE_P(Endings, KrajeviTest, ::testing::ValuesIn(Slucajevi), [](const auto &info) {
    std::string ime = info.param.ime;
    for (char &c : ime)
        if (c == ' ')
            c = '_';
    return ime;
});

TEST_F(IzvodenjeTest, AStoppedRunAndAStopInAHugeGeneration)
{
    // With 3 the run has many short generations. With 2000000000 a single generation is huge, so
    // the stop has to take effect inside it to meet the time limit below.
    for (const char *mutacije : {"3", "2000000000"}) {
        SCOPED_TRACE(mutacije);
        Pisi("p.ul", std::string(OsnovnaDatoteka) + "# I 2000000000\r\n# K " + mutacije + "\r\n");
        ASSERT_EQ(UcitajParametre(Put("p.ul")).Rezultat, Ucitavanje::Ucitano);
        PripremljeniIzlaz izlaz;
        ASSERT_FALSE(PripremiIzlaz(Put("izlaz.out"), Put("p.ul"), izlaz).has_value());

        // Declared before run, so they are destroyed after it: the callback holds references to
        // them. The mutex is there because the callback may come from another thread than the
        // waiting one.
        std::mutex m;
        std::condition_variable cv;
        bool gotov = false;
        Izvodenje run;
        ASSERT_TRUE(run.Pokreni(1, [&](const Ishod &) {
            std::lock_guard<std::mutex> b(m);
            gotov = true;
            cv.notify_all();
        }));
        EXPECT_TRUE(run.UTijeku());
        // A second start while the first run is going is refused and must not disturb it.
        EXPECT_FALSE(run.Pokreni(1));  // one run at a time
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        run.Zaustavi();
        {
            std::unique_lock<std::mutex> b(m);
            // The limit turns a stop that does not work into a failed test after 60 seconds. The
            // predicate also covers a callback that came before the wait began.
            ASSERT_TRUE(cv.wait_for(b, std::chrono::seconds(60), [&] { return gotov; }));
        }
        const Ishod ishod = run.Cekaj();
        EXPECT_EQ(ishod.KrajRuna, Kraj::Zaustavljen);
        EXPECT_FALSE(run.UTijeku());
        EXPECT_LT(ishod.Generacija, 2000000000);
        EXPECT_EQ(run.ZadnjiIshod()->KrajRuna, Kraj::Zaustavljen);
    }
}

// What a front end's main thread sleeps on while a run goes on: the run's
// end sets the waker once, so a wait with no time limit returns when it
// ends, also for a run that ends before the wait begins.
TEST_F(IzvodenjeTest, ARunsEndWakesAWaitWithoutATimeLimit)
{
    for (const char *generacija : {"0", "3000"}) {
        SCOPED_TRACE(generacija);
        Pisi("p.ul", std::string(OsnovnaDatoteka) + "# I " + generacija + "\r\n");
        ASSERT_EQ(UcitajParametre(Put("p.ul")).Rezultat, Ucitavanje::Ucitano);
        PripremljeniIzlaz izlaz;
        ASSERT_FALSE(PripremiIzlaz(Put("izlaz.out"), Put("p.ul"), izlaz).has_value());
        Budilica budilica;
        EXPECT_FALSE(budilica.Ponisti());
        std::atomic<int> budjenja{0};
        Izvodenje run;
        ASSERT_TRUE(run.Pokreni(1, [&](const Ishod &) {
            ++budjenja;
            budilica.Probudi();
        }));
        ASSERT_TRUE(CekajCitljiv({budilica.Fd()}, -1));
        EXPECT_EQ(run.Cekaj().KrajRuna, Kraj::Zavrsen);
        EXPECT_EQ(budjenja.load(), 1);
        EXPECT_TRUE(budilica.Ponisti());  // set until cleared
        // Nothing sets it now: a wait with a limit runs out.
        EXPECT_FALSE(CekajCitljiv({budilica.Fd()}, 0));
    }
}

TEST_F(IzvodenjeTest, LoadingTellsWhyAFileCannotBeRead)
{
    fs::create_directory(mapa / "mapa");
    struct Slucaj {
        std::string ime;
        Ucitavanje::Ishod ishod;
        int greska;
    };
    // A missing file, a folder, an empty name and a name of 300 characters, each with the errno a
    // caller would show. The last two are settled from the name alone, before the engine is asked.
    const Slucaj slucajevi[] = {
        {Put("nema.ul"), Ucitavanje::NemaDatoteke, ENOENT},
        {Put("mapa"), Ucitavanje::NemaDatoteke, EISDIR},
        {"", Ucitavanje::NemaDatoteke, ENOENT},
        {std::string(300, 'x'), Ucitavanje::PredugoIme, ENAMETOOLONG},
    };
    for (const Slucaj &s : slucajevi) {
        SCOPED_TRACE(s.ime);
        const Ucitavanje u = UcitajParametre(s.ime);
        EXPECT_EQ(u.Rezultat, s.ishod);
        EXPECT_EQ(u.Greska, s.greska);
    }
}

// A formula's run tells the names of its values; a built-in function's none.
TEST_F(IzvodenjeTest, AFormulasRunNamesItsValues)
{
    for (const auto &[dodatak, imena] :
         {std::pair<std::string, std::vector<std::string>>{"# R 31\r\n#~f var a, b; a + b*t\r\n0 1\r\n",
                                                           {"a", "b"}},
          {"# R 11\r\n#~f x2 - x1\r\n", {"x1", "x2"}},
          {"# R 10\r\n#~f var a, b; a + b*t\r\n", {}}}) {
        SCOPED_TRACE(dodatak);
        Pisi("p.ul", OsnovnaDatoteka + dodatak);
        ASSERT_EQ(UcitajParametre(Put("p.ul")).Rezultat, Ucitavanje::Ucitano);
        PripremljeniIzlaz izlaz;
        ASSERT_FALSE(PripremiIzlaz(Put("izlaz.out"), Put("p.ul"), izlaz).has_value());
        Izvodenje run;
        ASSERT_TRUE(run.Pokreni(3));
        const Ishod ishod = run.Cekaj();
        EXPECT_EQ(ishod.KrajRuna, Kraj::Zavrsen);
        EXPECT_EQ(ishod.X.size(), 2u);
        EXPECT_EQ(ishod.Imena, imena);
    }
}

TEST_F(IzvodenjeTest, TheSameSeedGivesTheSameReport)
{
    Pisi("p.ul", OsnovnaDatoteka);
    // Each run gets a process of its own, so all three start from the same engine state and only
    // the seed can make them differ.
    ASSERT_TRUE(RunUProcesu(Put("p.ul"), Put("a.out"), 99, Kraj::Zavrsen));
    ASSERT_TRUE(RunUProcesu(Put("p.ul"), Put("b.out"), 99, Kraj::Zavrsen));
    ASSERT_TRUE(RunUProcesu(Put("p.ul"), Put("c.out"), 98, Kraj::Zavrsen));
    const std::string a = Procitaj(mapa / "a.out");
    // Without this check two missing reports would both read as empty and pass as equal.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, Procitaj(mapa / "b.out"));
    // Another seed must change the report, which shows that the seed is really used.
    EXPECT_NE(a, Procitaj(mapa / "c.out"));
}

}  // namespace

TEST_F(IzvodenjeTest, ASeedRepeatsItsRunWhateverRanBeforeInTheProcess)
{
    Pisi("p.ul", OsnovnaDatoteka);
    Pisi("q.ul", std::string(OsnovnaDatoteka) + "# R 0\r\n# D 1\r\n# G -1 2\r\n");
    ASSERT_TRUE(RunUProcesu(Put("p.ul"), Put("svjez.out"), 99, Kraj::Zavrsen));
    const auto run = [&](const char *ul, const char *izlaz, uint32_t sjeme) {
        ASSERT_EQ(UcitajParametre(Put(ul)).Rezultat, Ucitavanje::Ucitano);
        PripremljeniIzlaz p;
        ASSERT_FALSE(PripremiIzlaz(Put(izlaz), Put(ul), p).has_value());
        Izvodenje r;
        ASSERT_TRUE(r.Pokreni(sjeme));
        EXPECT_EQ(r.Cekaj().KrajRuna, Kraj::Zavrsen);
    };
    run("q.ul", "q.out", 5);
    run("p.ul", "a.out", 99);
    run("q.ul", "q.out", 6);
    run("p.ul", "b.out", 99);
    const std::string svjez = Procitaj(mapa / "svjez.out");
    EXPECT_EQ(Procitaj(mapa / "a.out"), svjez);
    EXPECT_EQ(Procitaj(mapa / "b.out"), svjez);
}

namespace {

// The file's modification time set to the given second: a rewrite that
// keeps its size and time is one that a stamp cannot see.
void PostaviVrijeme(const std::string &put, time_t sekunda)
{
    const struct timespec t[2] = {{0, UTIME_NOW}, {sekunda, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, put.c_str(), t, 0), 0);
}

}  // namespace

// A run is prepared from its file once: the engine reads it again only when
// the file changed or other parameters were loaded since.
TEST_F(IzvodenjeTest, APreparedFileIsReadOnceWhileItStaysAsItIs)
{
    const std::string ul = Put("p.ul");
    const std::string s20 = std::string(OsnovnaDatoteka);
    std::string s30 = s20;
    s30.replace(s30.find("# V 20"), 6, "# V 30");
    time_t vrijeme = 1000000000;
    Pisi("p.ul", s20);
    PostaviVrijeme(ul, vrijeme);
    PripremaRuna p = PripremiRun(ul);
    ASSERT_TRUE(p.Spremna());
    ASSERT_EQ(VratiVPop(), 20);

    // Rewritten behind the stamp's back: the preparation stands, unread.
    Pisi("p.ul", s30);
    PostaviVrijeme(ul, vrijeme);
    EXPECT_TRUE(PripremiRun(ul).Spremna());
    EXPECT_EQ(VratiVPop(), 20);

    // Each of these makes the next preparation read the file (rewritten
    // with 30 behind the stamp's back): its time changed, another file
    // loaded, a checkpoint's parameters taken; or the engine loaded the
    // file by another road, and it was rewritten again (with 20).
    const struct {
        const char *ime;
        std::function<void()> promjena;
        int vPop;
    } slucajevi[] = {
        {"touched", [&] { PostaviVrijeme(ul, vrijeme + 1); }, 30},
        {"another file loaded", [&] {
             Pisi("q.ul", s20);
             ASSERT_EQ(UcitajParametre(Put("q.ul")).Rezultat, Ucitavanje::Ucitano);
         }, 30},
        {"the same file loaded by another road", [&] {
             ASSERT_EQ(UcitajParametre(ul).Rezultat, Ucitavanje::Ucitano);
             Pisi("p.ul", s20);
             PostaviVrijeme(ul, vrijeme);
         }, 20},
        {"parameters from a checkpoint", [&] { ParametriPromijenjeni(); }, 30},
    };
    for (const auto &s : slucajevi) {
        SCOPED_TRACE(s.ime);
        vrijeme += 10;
        Pisi("p.ul", s20);
        PostaviVrijeme(ul, vrijeme);
        ASSERT_TRUE(PripremiRun(ul).Spremna());
        ASSERT_EQ(VratiVPop(), 20);
        Pisi("p.ul", s30);
        PostaviVrijeme(ul, vrijeme);
        s.promjena();
        p = PripremiRun(ul);
        EXPECT_TRUE(p.Spremna());
        EXPECT_EQ(VratiVPop(), s.vPop);
    }
    // What breaks a limit is told by the preparation, and so on each time.
    std::string s0 = s20;
    s0.replace(s0.find("# V 20"), 6, "# V 0");
    Pisi("p.ul", s0);
    for (int i = 0; i < 2; ++i) {
        p = PripremiRun(ul);
        EXPECT_EQ(p.Ucitano.Rezultat, Ucitavanje::Ucitano);
        EXPECT_EQ(p.Prekrsaj, MORVIK_GRESKA_VPOP);
        EXPECT_FALSE(p.Spremna());
    }
    std::filesystem::remove(ul);
    EXPECT_EQ(PripremiRun(ul).Ucitano.Rezultat, Ucitavanje::NemaDatoteke);
}
