// The run driver: normal end, stop, refused parameters, runs in sequence in
// one process, and repeatable results.
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/MorvikDll.h"
#include "engine/Stanje.h"
#include "engine/tests/TestStroja.h"

namespace fs = std::filesystem;

namespace {

class VrstaTest : public TestStroja {
protected:
    void SetUp() override
    {
        TestStroja::SetUp();
        Postavke();
    }
    void TearDown() override
    {
        TestStroja::TearDown();
    }
    // A small run that reaches its end quickly.
    void Postavke()
    {
        Izlaz("izlaz.out");
        Param.Kako = 1;
        Param.Reprezent = 1;
        Param.RbrFje = 10;
        Param.Dim = 2;
        for (int i = 0; i < 2; ++i) {
            Param.DG[i] = -10.0;
            Param.GG[i] = 10.0;
        }
        Param.VPop = 10;
        Param.M = 4;
        Param.BrMut = 2;
        Param.BrB = 12;
        Param.MaxGen = 20;
        Param.BrVrsta = 1;
        Param.Nisp = 0;
        std::strcpy(Param.IspForm, "R F.");
    }
    void Izlaz(const std::string &ime)
    {
        izlaz = mapa / ime;
        std::strcpy(Param.ImeIzlaz, izlaz.string().c_str());
    }
    // Starts a run as a controlling program does.
    void Pokreni(int32_t next = 1)
    {
        Param.Next = next;
        vrsta();
    }
    static std::string Zatvaranje(int32_t gen, double f)
    {
        char buf[512];
        std::snprintf(buf, sizeof buf, "%6d %f", gen, f);
        return buf;
    }

    fs::path izlaz;
};

TEST_F(VrstaTest, ANormalRunEndsWithOneClosingLine)
{
    struct Slucaj {
        int32_t kako, brVrsta;
    };
    // Function 8 is 0.0 everywhere: no value ever beats the record, so the
    // closing line is the only one.
    Param.RbrFje = 8;
    for (const Slucaj &s : {Slucaj{1, 1}, Slucaj{0, 1}, Slucaj{7, 1}, Slucaj{1, 5}}) {
        SCOPED_TRACE(::testing::Message() << s.kako << " " << s.brVrsta);
        Izlaz("izlaz" + std::to_string(s.kako) + std::to_string(s.brVrsta) + ".out");
        Param.Kako = s.kako;
        Param.BrVrsta = s.brVrsta;
        Pokreni();
        const std::string ocekivano = Zatvaranje(20, 0.0) + "\r\n";
        EXPECT_EQ(Procitaj(izlaz), ocekivano);
        EXPECT_EQ(Procitaj(mapa / "TEMP.$$$"), ocekivano);
        EXPECT_STREQ(VratiMorvikIspis(), ocekivano.c_str());
        EXPECT_EQ(VratiNext(), 3);
        EXPECT_EQ(VratiRbrGen(), 20);
        EXPECT_EQ(Populacija, nullptr);
    }
}

TEST_F(VrstaTest, ProgressLinesComeBeforeTheSingleClosingLine)
{
    for (int32_t kako : {0, 1}) {
        SCOPED_TRACE(kako);
        VratiPocetnoStanje();
        Postavke();
        Izlaz("izlaz" + std::to_string(kako) + ".out");
        Param.Kako = kako;
        Param.MaxGen = 50;
        Pokreni();
        const std::vector<std::string> linije = Linije(Procitaj(izlaz));
        ASSERT_GE(linije.size(), 2u);
        int zatvaranja = 0;
        for (const std::string &l : linije)
            zatvaranja += std::stoi(l.substr(0, 6)) == 50;
        EXPECT_EQ(zatvaranja, 1);
        EXPECT_EQ(std::stoi(linije.back().substr(0, 6)), 50);
        EXPECT_EQ(linije.back() + "\r\n", Procitaj(mapa / "TEMP.$$$"));
        EXPECT_EQ(VratiNext(), 3);
    }
}

TEST_F(VrstaTest, WithNoGenerationsTheClosingLineShowsCounterZeroAndTheFirstIndividual)
{
    Param.MaxGen = 0;
    Pokreni();
    EXPECT_EQ(VratiRbrGen(), 0);
    EXPECT_EQ(VratiMax(), 0);
    EXPECT_EQ(Procitaj(izlaz), Zatvaranje(0, VratiMaxV()) + "\r\n");
    EXPECT_EQ(VratiNext(), 3);
}

// Steady state with M of 0 or less eliminates and breeds nothing: only the
// mutations change the population, the same for the most negative M (a
// parameter file's number saturates there) as for 0.
TEST_F(VrstaTest, ANegativeNumberOfEliminationsBreedsNothingAsNone)
{
    std::string nula;
    for (int32_t m : {0, -1, INT32_MIN}) {
        SCOPED_TRACE(m);
        VratiPocetnoStanje();
        Postavke();
        Izlaz("m" + std::to_string(m) + ".out");
        Param.M = m;
        Param.MaxGen = 200;
        Pokreni();
        ASSERT_EQ(VratiKraj(nullptr, nullptr), MORVIK_KRAJ_ZAVRSEN);
        const std::string izvjestaj = Procitaj(izlaz);
        if (m == 0)
            nula = izvjestaj;
        EXPECT_EQ(izvjestaj, nula);
        EXPECT_EQ(VratiBrojEvaluacija(), Param.VPop + 200 * Param.BrMut);
    }
}

TEST_F(VrstaTest, RefusedParametersWriteNothingAndEndTheRun)
{
    struct Slucaj {
        const char *ime;
        int32_t kako, reprezent, vpop, dim, brb, m, brMut;
    };
    const Slucaj slucajevi[] = {
        {"NoPopulation", 1, 1, 0, 2, 12, 0, 0},
        {"PopulationTooLarge", 1, 1, 301, 2, 12, 4, 2},
        {"NoDimension", 1, 1, 10, 0, 12, 4, 2},
        {"DimensionTooLarge", 1, 1, 10, 41, 12, 4, 2},
        {"NoBits", 1, 0, 10, 2, 0, 4, 2},
        {"TooManyBits", 1, 0, 10, 2, 33, 4, 2},
        {"TooManyEliminated", 1, 1, 10, 2, 12, 9, 2},
        {"TournamentOfTwo", 0, 1, 2, 2, 12, 0, 0},
        {"MutationWithOne", 1, 1, 1, 2, 12, 0, 1},
    };
    std::strcpy(Param.MorvikIspis, "prije\r\n");
    for (const Slucaj &s : slucajevi) {
        SCOPED_TRACE(s.ime);
        Param.Kako = s.kako;
        Param.Reprezent = s.reprezent;
        Param.VPop = s.vpop;
        Param.Dim = s.dim;
        Param.BrB = s.brb;
        Param.M = s.m;
        Param.BrMut = s.brMut;
        Param.RbrGen = 4;
        const uint32_t stanje = StanjeGeneratora;
        Pokreni();
        EXPECT_NE(ProvjeriParametre(), 0);
        EXPECT_EQ(VratiNext(), 3);
        EXPECT_EQ(VratiRbrGen(), 4);
        EXPECT_EQ(StanjeGeneratora, stanje);
        EXPECT_EQ(Populacija, nullptr);
        EXPECT_STREQ(VratiMorvikIspis(), "prije\r\n");
        EXPECT_FALSE(fs::exists(izlaz));
        EXPECT_FALSE(fs::exists(mapa / "TEMP.$$$"));
    }
}

TEST_F(VrstaTest, ARunStartedWhileStoppedOrOverWritesNothingAndKeepsItsPopulation)
{
    struct Slucaj {
        int32_t next, rbrGen;
    };
    // With 2 the first generation sees the stop; with 3 every generation runs.
    for (const Slucaj &s : {Slucaj{2, 0}, Slucaj{3, 20}}) {
        SCOPED_TRACE(s.next);
        Pokreni(s.next);
        EXPECT_EQ(VratiNext(), s.next);
        EXPECT_EQ(VratiRbrGen(), s.rbrGen);
        EXPECT_NE(Populacija, nullptr);
        EXPECT_FALSE(fs::exists(izlaz));
        EXPECT_FALSE(fs::exists(mapa / "TEMP.$$$"));
    }
    // The next proper run replaces (and releases) the population left behind.
    Pokreni();
    EXPECT_EQ(VratiNext(), 3);
    EXPECT_EQ(Populacija, nullptr);
    const std::vector<std::string> linije = Linije(Procitaj(izlaz));
    ASSERT_FALSE(linije.empty());
    EXPECT_EQ(linije.back().substr(0, 6), "    20");
}

TEST_F(VrstaTest, AnotherThreadStopsTheRun)
{
    // Function 8 writes no progress line; the run would go on for ever.
    Param.RbrFje = 8;
    Param.MaxGen = INT_MAX;
    for (int32_t kako : {0, 1}) {
        SCOPED_TRACE(kako);
        Param.Kako = kako;
        Param.Next = 1;
        std::thread nit([] {
            while (VratiRbrGen() < 3)
                std::this_thread::yield();
            PostaviNext(2);
        });
        vrsta();
        nit.join();
        EXPECT_EQ(VratiNext(), 2);
        EXPECT_GE(VratiRbrGen(), 3);
        EXPECT_LT(VratiRbrGen(), INT_MAX);
        EXPECT_NE(Populacija, nullptr);
        EXPECT_FALSE(fs::exists(izlaz));
        Param.RbrGen = 0;
    }
}

TEST_F(VrstaTest, RunsInSequenceShareTheRecordTheCounterAndTheWorkingChild)
{
    // A first run with every value 0.0, ending at generation 5.
    Param.RbrFje = 8;
    Param.MaxGen = 5;
    Pokreni();
    ASSERT_EQ(VratiNext(), 3);
    KROMOSOM *const radno = RadnoDijete;
    ASSERT_NE(radno, nullptr);

    // A stopped run keeps its population and leaves the counter at 0...
    Izlaz("zaustavljen.out");
    Pokreni(2);
    ASSERT_NE(Populacija, nullptr);
    EXPECT_EQ(VratiRbrGen(), 0);
    EXPECT_FALSE(fs::exists(izlaz));

    // ...until the next run, which releases it and again ends at 5.
    Izlaz("drugi.out");
    Pokreni();
    ASSERT_EQ(VratiRbrGen(), 5);
    EXPECT_EQ(Populacija, nullptr);

    // The next build is measured against the old record (0.0) under the old
    // counter: function 0 is positive on [0.5, 0.95], so its first individual
    // already beats the record and is reported with counter 5.
    Izlaz("treci.out");
    Param.RbrFje = 0;
    Param.Dim = 1;
    Param.DG[0] = 0.5;
    Param.GG[0] = 0.95;
    std::strcpy(Param.IspForm, "R.");
    Pokreni();
    const std::vector<std::string> linije = Linije(Procitaj(izlaz));
    ASSERT_GE(linije.size(), 2u);
    EXPECT_EQ(linije.front(), "     5");
    EXPECT_EQ(linije.back(), "     5");  // the closing line of this run
    EXPECT_EQ(RadnoDijete, radno);       // never made again
    EXPECT_EQ(Populacija, nullptr);
}

TEST_F(VrstaTest, RunsFromTheSameStartGiveTheSameReport)
{
    struct Slucaj {
        int32_t kako, reprezent, brb;
    };
    std::strcpy(Param.IspForm, " R $2[V] F W B L.");
    for (const Slucaj &s : {Slucaj{1, 1, 12}, Slucaj{0, 1, 12}, Slucaj{1, 0, 12}, Slucaj{0, 0, 32}}) {
        SCOPED_TRACE(::testing::Message() << s.kako << " " << s.reprezent << " " << s.brb);
        std::string izvjestaji[2];
        for (int n = 0; n < 2; ++n) {
            // A freshly loaded library: generator state 1, no working child.
            VratiPocetnoStanje();
            Postavke();
            Izlaz("izlaz" + std::to_string(n) + ".out");
            std::strcpy(Param.IspForm, " R $2[V] F W B L.");
            Param.Kako = s.kako;
            Param.Reprezent = s.reprezent;
            Param.BrB = s.brb;
            Param.MaxGen = 200;
            Pokreni();
            EXPECT_EQ(VratiNext(), 3);
            izvjestaji[n] = Procitaj(izlaz);
            fs::remove(izlaz);
        }
        EXPECT_GE(Linije(izvjestaji[0]).size(), 2u);
        EXPECT_EQ(izvjestaji[0], izvjestaji[1]);
    }
}

TEST_F(VrstaTest, ARunAfterThePastRunsAreForgottenIsTheFirstRunOfAFreshLibrary)
{
    const auto zadatak = [this](const std::string &ime) {
        Postavke();
        Izlaz(ime);
        std::strcpy(Param.IspForm, " R $2[V] F.");
        Param.MaxGen = 200;
    };
    VratiPocetnoStanje();
    zadatak("svjez.out");
    PostaviSjeme(11);
    Pokreni();
    const std::string svjez = Procitaj(izlaz);
    ASSERT_GE(Linije(svjez).size(), 2u);

    // Other runs leave their record, counter and working child, and a
    // stopped one its population.
    Param.RbrFje = 0;
    Param.Dim = 1;
    Izlaz("drugi.out");
    Pokreni();
    Izlaz("zaustavljen.out");
    Pokreni(2);
    ASSERT_NE(Populacija, nullptr);

    ZaboraviRunove();
    EXPECT_EQ(Populacija, nullptr);
    EXPECT_EQ(RadnoDijete, nullptr);
    EXPECT_EQ(VratiRbrGen(), 0);
    EXPECT_EQ(VratiMaxV(), 0.0);
    EXPECT_EQ(VratiNapretke(nullptr, nullptr, 0), 0);
    zadatak("ponovo.out");
    PostaviSjeme(11);
    Pokreni();
    EXPECT_EQ(Procitaj(izlaz), svjez);
}

}  // namespace
