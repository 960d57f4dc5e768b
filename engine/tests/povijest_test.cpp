// A run's history as the examples make it, against every evaluation the
// engine makes (engine_tests wraps the objective at link time).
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
        if (gen[i] > 0)
            EXPECT_GE(najbolja[i], rekord);
    }
}

INSTANTIATE_TEST_SUITE_P(Primjeri, PovijestTest, ::testing::ValuesIn(Primjeri), [](const auto &info) {
    return std::string(info.param.ime) + (info.param.kako ? "_steady" : "_tournament");
});

}  // namespace
