// A run's history as the examples make it, and the run's count of
// evaluations, against every evaluation the engine makes (engine_tests wraps
// the objective at link time).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/MorvikDll.h"
#include "engine/Stanje.h"
#include "engine/tests/TestStroja.h"

namespace fs = std::filesystem;

namespace {

// The value of every evaluation of the run, in order, and whether it was
// made while the population was being created.
std::vector<double> Vrijednosti;
std::vector<bool> UStvaranjuPopulacije;

void Zapamti(double v)
{
    Vrijednosti.push_back(v);
    UStvaranjuPopulacije.push_back(UStvaranju);
}

struct Primjer {
    const char *ime;
    int32_t kako;
};

void PrintTo(const Primjer &p, std::ostream *os) { *os << p.ime << (p.kako ? " steady state" : " tournament"); }

// Every example in both schemes.
const Primjer Primjeri[] = {
    {"pulse", 0},  {"pulse", 1},  {"sine", 0},      {"sine", 1},
    {"schaffer", 0}, {"schaffer", 1}, {"polynomial", 0}, {"polynomial", 1},
};

class PovijestTest : public TestStroja, public ::testing::WithParamInterface<Primjer> {
protected:
    // The example loaded, in the scheme asked for, run to its end (at most
    // maxGen generations) with every evaluation kept.
    void Pokreni(const Primjer &p, int32_t maxGen)
    {
        const std::string datoteka = std::string(MORVIK_EXAMPLES) + "/" + p.ime + ".ul";
        PostaviImeDat(datoteka.c_str());
        ASSERT_EQ(ucitaj_parametre(), MORVIK_UCITANO);
        PostaviKako(p.kako);
        PostaviMaxGen(std::min(VratiMaxGen(), maxGen));
        PostaviImeIzlaz((mapa / "izlaz.out").string().c_str());
        Vrijednosti.clear();
        UStvaranjuPopulacije.clear();
        Ocjenjivac = Zapamti;
        PostaviNext(1);
        vrsta();
        Ocjenjivac = nullptr;
        ASSERT_EQ(VratiKraj(nullptr, nullptr), MORVIK_KRAJ_ZAVRSEN);
    }
};

// The population's creation starts the record again from its first
// individual; a sample still shows the population's best, never a value
// below its mean.
TEST_P(PovijestTest, EverySamplesBestIsThePopulationsBestOrTheRecord)
{
    Pokreni(GetParam(), 400);
    const int32_t m = VratiUzorke(nullptr, nullptr, nullptr, nullptr, 0);
    ASSERT_GT(m, 1);
    std::vector<int32_t> gen(m);
    std::vector<double> najbolja(m), srednja(m), najlosija(m);
    VratiUzorke(gen.data(), najbolja.data(), srednja.data(), najlosija.data(), m);
    const int32_t n = VratiNapretke(nullptr, nullptr, 0);
    std::vector<int32_t> genNapretka(n);
    std::vector<double> napredak(n);
    VratiNapretke(genNapretka.data(), napredak.data(), n);

    // Generation 0: the best of the population just made.
    double stvorena = -INFINITY;
    for (std::size_t i = 0; i < Vrijednosti.size(); ++i)
        if (UStvaranjuPopulacije[i])
            stvorena = std::max(stvorena, Vrijednosti[i]);
    ASSERT_EQ(gen[0], 0);
    EXPECT_EQ(najbolja[0], stvorena);
    std::size_t k = 0;
    double rekord = -INFINITY;
    for (int32_t i = 0; i < m; ++i) {
        SCOPED_TRACE(::testing::Message() << "sample of generation " << gen[i]);
        EXPECT_GE(najbolja[i], srednja[i] - 1e-12 * std::fabs(srednja[i]));
        EXPECT_GE(najbolja[i], najlosija[i]);
        // Not below the record the improvements made before it reached.
        for (; k < genNapretka.size() && genNapretka[k] < gen[i]; ++k)
            rekord = napredak[k];
        if (gen[i] > 0) {
            EXPECT_GE(najbolja[i], rekord);
        }
    }
}

// Every evaluation is counted, and each improvement carries the count at
// which it was made.
TEST_P(PovijestTest, TheRunCountsEveryEvaluationAndEachImprovementCarriesItsCount)
{
    Pokreni(GetParam(), 400);
    EXPECT_EQ(VratiBrojEvaluacija(), static_cast<int64_t>(Vrijednosti.size()));
    const int32_t n = VratiNapretke(nullptr, nullptr, 0);
    ASSERT_GT(n, 0);
    std::vector<int32_t> gen(n);
    std::vector<double> v(n);
    std::vector<int64_t> evaluacije(n);
    ASSERT_EQ(VratiNapretkeSEvaluacijama(gen.data(), v.data(), evaluacije.data(), n), n);
    const int64_t vpop = VratiVPop();
    for (int32_t i = 0; i < n; ++i) {
        SCOPED_TRACE(::testing::Message() << "improvement " << i << " at generation " << gen[i]);
        ASSERT_GE(evaluacije[i], 1);
        ASSERT_LE(evaluacije[i], static_cast<int64_t>(Vrijednosti.size()));
        // The evaluation that made it, or the creation's end starting the
        // record again from its first individual.
        const bool ponovo = evaluacije[i] == vpop && v[i] == Vrijednosti[0];
        EXPECT_TRUE(ponovo || Vrijednosti[static_cast<std::size_t>(evaluacije[i] - 1)] == v[i]);
        if (i > 0) {
            EXPECT_GE(evaluacije[i], evaluacije[i - 1]);
        }
    }
    // The other copy of the improvements is the same one.
    std::vector<int32_t> gen2(n);
    std::vector<double> v2(n);
    ASSERT_EQ(VratiNapretke(gen2.data(), v2.data(), n), n);
    EXPECT_EQ(gen2, gen);
    EXPECT_EQ(v2, v);
}

INSTANTIATE_TEST_SUITE_P(Primjeri, PovijestTest, ::testing::ValuesIn(Primjeri), [](const auto &info) {
    return std::string(info.param.ime) + (info.param.kako ? "_steady" : "_tournament");
});

class BrojEvaluacija : public TestStroja {};

// Steady state on floating-point genes never meets equal parents: a
// population, then M children and BrMut mutations a generation.
TEST_F(BrojEvaluacija, SteadyStateMakesItsKnownNumber)
{
    Param.Kako = 1;
    Param.Reprezent = 1;
    Param.RbrFje = 10;
    Param.Dim = 3;
    for (int i = 0; i < 3; ++i) {
        Param.DG[i] = -10.0;
        Param.GG[i] = 10.0;
    }
    Param.VPop = 40;
    Param.M = 13;
    Param.BrMut = 5;
    Param.MaxGen = 250;
    std::strcpy(Param.IspForm, "R F.");
    std::strcpy(Param.ImeIzlaz, (mapa / "izlaz.out").string().c_str());
    EXPECT_EQ(VratiBrojEvaluacija(), 0);
    PostaviNext(1);
    vrsta();
    EXPECT_EQ(VratiBrojEvaluacija(), 40 + 250 * (13 + 5));
    // A new run counts from none again.
    Param.MaxGen = 0;
    PostaviNext(1);
    vrsta();
    EXPECT_EQ(VratiBrojEvaluacija(), 40);
    ZaboraviRunove();
    EXPECT_EQ(VratiBrojEvaluacija(), 0);
}

}  // namespace
