// How a run ended, the parameter block owned by the run while it goes on,
// report files that are not ordinary files, and stops in huge generations.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <future>
#include <string>
#include <thread>

#include "engine/MorvikDll.h"
#include "engine/Stanje.h"
#include "engine/tests/TestStroja.h"

namespace fs = std::filesystem;

namespace {

class KrajTest : public TestStroja {
protected:
    void SetUp() override
    {
        TestStroja::SetUp();
        izlaz = mapa / "izlaz.out";
        PostaviImeIzlaz(izlaz.string().c_str());
        PostaviKako(1);
        PostaviReprezent(1);
        PostaviRbrFje(10);
        const double dg[2] = {-10.0, -10.0}, gg[2] = {10.0, 10.0};
        PostaviDimG(2, dg, gg);
        PostaviVPop(10);
        PostaviM(4);
        PostaviBrMut(2);
        PostaviBrB(12);
        PostaviMaxGen(20);
        PostaviNisp(0);
        PostaviIspForm("R F.");
    }

    struct Kraj {
        int32_t kraj, razlog, generacija;
    };
    static Kraj Procitaj()
    {
        Kraj k{};
        k.kraj = VratiKraj(&k.razlog, &k.generacija);
        return k;
    }
    // Runs vrsta on its own thread; the test fails rather than hangs when
    // the run does not come back.
    static void VrstaNaNiti()
    {
        auto run = std::async(std::launch::async, [] { vrsta(); });
        ASSERT_EQ(run.wait_for(std::chrono::seconds(60)), std::future_status::ready)
            << "the run did not end";
    }
#ifndef _WIN32
    // A device node of our own in the test's folder (never the system's).
    fs::path Uredaj(const char *ime, unsigned glavni, unsigned sporedni)
    {
        const fs::path p = mapa / ime;
        if (mknod(p.c_str(), S_IFCHR | 0666, makedev(glavni, sporedni)) != 0)
            return {};
        return p;
    }
#endif

    fs::path izlaz;
};

TEST_F(KrajTest, NoRunYet)
{
    const Kraj k = Procitaj();
    EXPECT_EQ(k.kraj, MORVIK_KRAJ_NEMA);
    EXPECT_EQ(VratiKraj(nullptr, nullptr), MORVIK_KRAJ_NEMA);
}

TEST_F(KrajTest, EachWayARunEnds)
{
    struct Slucaj {
        const char *ime;
        void (*pripremi)(const fs::path &mapa);
        int32_t next;
        int32_t kraj, razlog, generacija;
    };
    const Slucaj slucajevi[] = {
        {"finished", [](const fs::path &) {}, 1, MORVIK_KRAJ_ZAVRSEN, 0, 20},
        {"started while stopped", [](const fs::path &) {}, 2, MORVIK_KRAJ_ZAUSTAVLJEN, 0, 0},
        {"started while over: runs, reports nothing", [](const fs::path &) {}, 3, MORVIK_KRAJ_ZAVRSEN,
         0, 20},
        {"refused: population", [](const fs::path &) { PostaviVPop(0); }, 1, MORVIK_KRAJ_ODBIJEN,
         MORVIK_GRESKA_VPOP, 0},
        {"refused: M", [](const fs::path &) { PostaviM(9); }, 1, MORVIK_KRAJ_ODBIJEN, MORVIK_GRESKA_M,
         0},
        {"refused: tournament", [](const fs::path &) { PostaviKako(0), PostaviVPop(2); }, 1,
         MORVIK_KRAJ_ODBIJEN, MORVIK_GRESKA_TURNIR_VPOP, 0},
        {"output folder missing",
         [](const fs::path &m) { PostaviImeIzlaz((m / "nema" / "izlaz.out").string().c_str()); }, 1,
         MORVIK_KRAJ_ZAPIS, ENOENT, 20},
        {"no output named", [](const fs::path &) { PostaviImeIzlaz(""); }, 1, MORVIK_KRAJ_ZAPIS,
         ENOENT, 20},
    };
    for (const Slucaj &s : slucajevi) {
        SCOPED_TRACE(s.ime);
        VratiPocetnoStanje();
        SetUp();
        s.pripremi(mapa);
        PostaviNext(s.next);
        vrsta();
        const Kraj k = Procitaj();
        EXPECT_EQ(k.kraj, s.kraj);
        EXPECT_EQ(k.razlog, s.razlog);
        EXPECT_EQ(k.generacija, s.generacija);
        std::error_code ec;
        fs::remove_all(mapa / "TEMP.$$$", ec);
        fs::remove_all(izlaz, ec);
    }
}

// Device nodes are a POSIX matter.
#ifndef _WIN32
TEST_F(KrajTest, AFullDeviceAsOutputIsAFailedReportAndLeavesNoLatestRecordBesideIt)
{
    const fs::path pun = Uredaj("pun", 1, 7);  // what the system calls /dev/full
    if (pun.empty())
        GTEST_SKIP() << "cannot make a device node here";
    PostaviImeIzlaz(pun.c_str());
    PostaviNext(1);
    vrsta();
    const Kraj k = Procitaj();
    EXPECT_EQ(k.kraj, MORVIK_KRAJ_ZAPIS);
    EXPECT_EQ(k.razlog, ENOSPC);
    EXPECT_EQ(k.generacija, 20);
    EXPECT_FALSE(fs::exists(mapa / "TEMP.$$$"));
    struct stat st {};
    ASSERT_EQ(stat(pun.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST_F(KrajTest, AnEmptyingDeviceAsOutputFinishesAndStaysADevice)
{
    const fs::path prazan = Uredaj("prazan", 1, 3);  // what the system calls /dev/null
    if (prazan.empty())
        GTEST_SKIP() << "cannot make a device node here";
    PostaviImeIzlaz(prazan.c_str());
    PostaviNext(1);
    vrsta();
    EXPECT_EQ(Procitaj().kraj, MORVIK_KRAJ_ZAVRSEN);
    EXPECT_FALSE(fs::exists(mapa / "TEMP.$$$"));
    struct stat st {};
    ASSERT_EQ(stat(prazan.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}
#endif

TEST_F(KrajTest, TheLatestRecordFileIsBesideTheOutput)
{
    struct Slucaj {
        const char *izlaz, *zadnji;
    };
    const Slucaj slucajevi[] = {
        {"izlaz.out", "TEMP.$$$"},
        {"", "TEMP.$$$"},
        {"/tmp/a/izlaz.out", "/tmp/a/TEMP.$$$"},
        {"a/", "a/TEMP.$$$"},
        {"/", "/TEMP.$$$"},
#ifdef _WIN32
        // A backslash and a drive's colon end a folder too.
        {"a\\b.out", "a\\TEMP.$$$"},
        {"C:\\x\\y.out", "C:\\x\\TEMP.$$$"},
        {"C:y.out", "C:TEMP.$$$"},
        {"C:/a\\b/c.out", "C:/a\\b/TEMP.$$$"},
        {"\\\\posluzitelj\\dio\\r.out", "\\\\posluzitelj\\dio\\TEMP.$$$"},
#else
        {"a\\b.out", "TEMP.$$$"},  // a backslash is part of a Linux file name
        {"C:y.out", "TEMP.$$$"},
#endif
    };
    for (const Slucaj &s : slucajevi) {
        SCOPED_TRACE(s.izlaz);
        char buf[400];
        const int32_t n = ImeZadnjegZapisa(s.izlaz, buf, sizeof buf);
        EXPECT_STREQ(buf, s.zadnji);
        EXPECT_EQ(n, static_cast<int32_t>(std::strlen(s.zadnji)));
    }
    // Cut to the room given, always terminated; the length is the whole name's.
    char malo[6];
    EXPECT_EQ(ImeZadnjegZapisa("ab/c", malo, sizeof malo), 11);
    EXPECT_STREQ(malo, "ab/TE");
    EXPECT_EQ(ImeZadnjegZapisa("ab/c", nullptr, 0), 11);
    EXPECT_EQ(ImeZadnjegZapisa(nullptr, malo, sizeof malo), 8);
    EXPECT_STREQ(malo, "TEMP.");
}

// A caller that changes parameters while a run goes on must not be able to
// make it read or write out of bounds: the run keeps the block it started
// with, and the setters are refused until it returns.
TEST_F(KrajTest, SettersFromAnotherThreadDuringARunChangeNothing)
{
    PostaviRbrFje(8);  // no progress lines: the run is all breeding
    PostaviMaxGen(INT_MAX);
    for (int32_t kako : {0, 1}) {
        SCOPED_TRACE(kako);
        PostaviKako(kako);
        PostaviVPop(300);
        PostaviM(298);
        PostaviBrMut(250);
        PostaviNext(1);
        // The run cannot end by itself: every setter below meets it running.
        std::thread ometac([&] {
            while (VratiKraj(nullptr, nullptr) != MORVIK_KRAJ_U_TIJEKU)
                std::this_thread::yield();
            for (int i = 0; i <= 20000; ++i) {
                PostaviM(i % 2 ? 10000 : -5);
                PostaviVPop(i % 2 ? 2 : 100000);
                const double dg[40] = {}, gg[40] = {};
                PostaviDimG(i % 2 ? 40 : 1, dg, gg);
                PostaviBrMut(i % 2 ? -1 : 1000000);
                PostaviReprezent(i % 3);
                PostaviImeIzlaz("");
                PostaviSjeme(static_cast<uint32_t>(i));
                EXPECT_EQ(ucitaj_parametre(), MORVIK_RUN_U_TIJEKU);
                EXPECT_EQ(UcitajParametreIznova(), MORVIK_RUN_U_TIJEKU);
            }
            PostaviNext(2);
        });
        VrstaNaNiti();
        ometac.join();
        EXPECT_EQ(Procitaj().kraj, MORVIK_KRAJ_ZAUSTAVLJEN);
        // Nothing reached the block.
        EXPECT_EQ(VratiVPop(), 300);
        EXPECT_EQ(VratiM(), 298);
        EXPECT_EQ(VratiBrMut(), 250);
        EXPECT_EQ(VratiDim(), 2);
        EXPECT_EQ(VratiReprezent(), 1);
        EXPECT_STREQ(Param.ImeIzlaz, izlaz.string().c_str());
        // After the run the setters work again.
        PostaviM(7);
        EXPECT_EQ(VratiM(), 7);
    }
}

TEST_F(KrajTest, ASecondRunWhileOneIsInProgressIsRefused)
{
    PostaviRbrFje(8);
    PostaviMaxGen(INT_MAX);
    PostaviNext(1);
    std::thread prvi([] { vrsta(); });
    while (VratiKraj(nullptr, nullptr) != MORVIK_KRAJ_U_TIJEKU)
        std::this_thread::yield();
    vrsta();  // returns at once
    EXPECT_EQ(VratiKraj(nullptr, nullptr), MORVIK_KRAJ_U_TIJEKU);
    PostaviNext(2);
    prvi.join();
    EXPECT_EQ(VratiKraj(nullptr, nullptr), MORVIK_KRAJ_ZAUSTAVLJEN);
}

// A generation of two billion mutations would take minutes; a stop must not.
TEST_F(KrajTest, AStopIsSeenInsideAHugeGeneration)
{
    PostaviBrMut(2000000000);
    PostaviMaxGen(10);
    PostaviNext(1);
    std::thread zaustavi([] {
        while (VratiKraj(nullptr, nullptr) != MORVIK_KRAJ_U_TIJEKU)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        PostaviNext(2);
    });
    VrstaNaNiti();
    zaustavi.join();
    const Kraj k = Procitaj();
    EXPECT_EQ(k.kraj, MORVIK_KRAJ_ZAUSTAVLJEN);
    EXPECT_EQ(k.generacija, 0);
    EXPECT_EQ(VratiNext(), 2);
}

// Ordinary generations are whole: a run started while a stop is pending
// runs its first generation to the end, every mutation included.
TEST_F(KrajTest, AnOrdinaryGenerationRunsWholeDespiteAPendingStop)
{
    PostaviBrMut(4095);
    PostaviVPop(300);
    PostaviNext(2);
    vrsta();
    const uint32_t stanjeNakonCijele = StanjeGeneratora;
    VratiPocetnoStanje();
    SetUp();
    PostaviBrMut(4095);
    PostaviVPop(300);
    PostaviMaxGen(1);
    PostaviNext(1);
    vrsta();
    // Both ran the same single generation (the finished one then wrote its
    // closing line, which draws nothing).
    EXPECT_EQ(StanjeGeneratora, stanjeNakonCijele);
}

}  // namespace
