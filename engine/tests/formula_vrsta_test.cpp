// Runs of a formula: each built-in function written as a formula (11 for an
// objective, 31 for a model) runs as the built-in does, to the byte, in both
// schemes and both representations: the report, the latest record, the
// record and the best individual, the history.
#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cstring>
#include <thread>
#include <string>
#include <vector>

#include "engine/MorvikDll.h"
#include "engine/tests/TestStroja.h"
#include "engine/tests/UgradjeneFormule.h"

namespace fs = std::filesystem;

namespace {

struct SlucajRuna {
    int32_t rbrFje, dim, kako, reprezent;
    std::string formula;
    double raspon;
};

void PrintTo(const SlucajRuna &s, std::ostream *os)
{
    *os << "function " << s.rbrFje << ", Dim " << s.dim << (s.kako ? ", steady state" : ", tournament")
        << (s.reprezent ? ", floating point" : ", binary");
}

std::vector<SlucajRuna> Slucajevi()
{
    std::vector<SlucajRuna> v;
    for (const ugradjene::Ugradjena &u : ugradjene::Ugradjene)
        for (const int32_t dim : u.dimenzije)
            for (const int32_t kako : {0, 1})
                for (const int32_t reprezent : {0, 1})
                    v.push_back({u.rbrFje, dim, kako, reprezent, u.formula(dim), u.raspon});
    return v;
}

// Everything a run leaves that a user or a program reads.
struct TragRuna {
    std::string izvjestaj, zadnji;
    uint64_t maxV = 0;
    int32_t max = 0, rbrGen = 0;
    std::vector<uint64_t> najbolji;
    std::vector<int32_t> generacijeNapredaka, generacijeUzoraka;
    std::vector<uint64_t> napredci, uzorci;
    bool operator==(const TragRuna &) const = default;
};

std::vector<uint64_t> Bitovi(const double *x, int32_t n)
{
    std::vector<uint64_t> b;
    for (int32_t i = 0; i < n; ++i)
        b.push_back(std::bit_cast<uint64_t>(x[i]));
    return b;
}

class FormulaVrstaTest : public TestStroja, public ::testing::WithParamInterface<SlucajRuna> {
protected:
    // One run of function rbrFje (with the formula given) into the folder
    // ime, from the same seed and the same parameters otherwise.
    TragRuna Run(const std::string &ime, int32_t rbrFje, const std::string &formula)
    {
        const SlucajRuna &s = GetParam();
        ZaboraviRunove();
        PostaviKako(s.kako);
        PostaviReprezent(s.reprezent);
        std::vector<double> dg(s.dim, -s.raspon), gg(s.dim, s.raspon);
        PostaviDimG(s.dim, dg.data(), gg.data());
        PostaviVPop(30);
        PostaviM(10);
        PostaviBrMut(5);
        PostaviBrB(16);
        PostaviMaxGen(120);
        PostaviNisp(1);
        const std::string n = std::to_string(s.dim);
        PostaviIspForm((s.reprezent ? "R F $" + n + "[V]." : "R F $" + n + "[B V].").c_str());
        // Points with whole and fractional abscissas, a negative one among them.
        const double tocke[] = {-1, 0.5, 0, 1, 0.5, 2.25, 1, 3, 2, 4, 3.5, 2.5, 4, 1, 5, -0.75, 6.25, 1, 7, 2};
        PostaviTocke(tocke, 10);
        PostaviRbrFje(rbrFje);
        PostaviFormula(formula.c_str());
        fs::create_directory(mapa / ime);
        const fs::path izlaz = mapa / ime / "run.out";
        PostaviImeIzlaz(izlaz.string().c_str());
        PostaviSjeme(static_cast<uint32_t>(1000 + s.rbrFje * 7 + s.dim));
        PostaviNext(1);
        vrsta();
        EXPECT_EQ(VratiKraj(nullptr, nullptr), MORVIK_KRAJ_ZAVRSEN) << ime;

        TragRuna t;
        t.izvjestaj = Procitaj(izlaz);
        t.zadnji = Procitaj(mapa / ime / MORVIK_ZADNJI_ZAPIS);
        t.maxV = std::bit_cast<uint64_t>(VratiMaxV());
        t.max = VratiMax();
        t.rbrGen = VratiRbrGen();
        double x[MORVIK_NAJVISE_VARIJABLI];
        t.najbolji = Bitovi(x, VratiNajbolji(x));
        std::vector<int32_t> gen(MORVIK_NAJVISE_NAPREDAKA);
        std::vector<double> v(MORVIK_NAJVISE_NAPREDAKA);
        const int32_t brNapredaka = VratiNapretke(gen.data(), v.data(), MORVIK_NAJVISE_NAPREDAKA);
        t.generacijeNapredaka.assign(gen.begin(), gen.begin() + brNapredaka);
        t.napredci = Bitovi(v.data(), brNapredaka);
        std::vector<double> b(MORVIK_NAJVISE_UZORAKA), sr(MORVIK_NAJVISE_UZORAKA), l(MORVIK_NAJVISE_UZORAKA);
        const int32_t brUzoraka = VratiUzorke(gen.data(), b.data(), sr.data(), l.data(), MORVIK_NAJVISE_UZORAKA);
        t.generacijeUzoraka.assign(gen.begin(), gen.begin() + brUzoraka);
        for (const std::vector<double> *u : {&b, &sr, &l}) {
            const std::vector<uint64_t> bitovi = Bitovi(u->data(), brUzoraka);
            t.uzorci.insert(t.uzorci.end(), bitovi.begin(), bitovi.end());
        }
        return t;
    }
};

TEST_P(FormulaVrstaTest, RunsAsTheBuiltInFunctionItWritesOut)
{
    const SlucajRuna &s = GetParam();
    SCOPED_TRACE(s.formula);
    // The built-in function keeps its own objective though a formula is there.
    const TragRuna ugradjena = Run("ugradjena", s.rbrFje, s.formula);
    const TragRuna formula =
        Run("formula", s.rbrFje < 20 ? MORVIK_FORMULA_CILJA : MORVIK_FORMULA_MODELA, s.formula);
    ASSERT_GT(ugradjena.izvjestaj.size(), 0u);
    ASSERT_GT(ugradjena.napredci.size(), 0u);
    EXPECT_EQ(formula.izvjestaj, ugradjena.izvjestaj);
    EXPECT_EQ(formula.zadnji, ugradjena.zadnji);
    EXPECT_TRUE(formula == ugradjena) << "the record, the best individual or the history differ";
}

INSTANTIATE_TEST_SUITE_P(SvakaUgradjena, FormulaVrstaTest, ::testing::ValuesIn(Slucajevi()));

class VrstaFormuleTest : public TestStroja {};

// The chart's model curve, drawn from another thread while a formula
// model runs, works in a work area of its own: each value is the model's,
// and the run's report is that of a run never looked at.
TEST_F(VrstaFormuleTest, TheModelCurveDrawnDuringARunLeavesTheRunAsItIs)
{
    const auto run = [this](const std::string &ime, bool crtaj) {
        VratiPocetnoStanje();
        PostaviKako(1);
        PostaviReprezent(1);
        const double dg[] = {-5, -5}, gg[] = {5, 5};
        PostaviDimG(2, dg, gg);
        PostaviVPop(30);
        PostaviM(10);
        PostaviBrMut(5);
        PostaviMaxGen(3000);
        PostaviNisp(1);
        PostaviIspForm("R F $2[V].");
        const double tocke[] = {0, 1, 1, 3, 2, 5, 3, 7};
        PostaviTocke(tocke, 4);
        PostaviRbrFje(MORVIK_FORMULA_MODELA);
        PostaviFormula("var a, b; a + b*t");
        PostaviImeIzlaz((mapa / ime).string().c_str());
        PostaviSjeme(5);
        PostaviNext(1);
        std::atomic<bool> gotovo{false};
        int nacrtano = 0;
        std::thread nit([&] {
            vrsta();
            gotovo = true;
        });
        while (crtaj && !gotovo) {
            const double X[MORVIK_NAJVISE_VARIJABLI] = {0.5 * (nacrtano % 7), 2.0};
            const double t = 0.25 * (nacrtano % 13);
            EXPECT_EQ(ModelVrijednost(t, X), X[0] + X[1] * t);
            ++nacrtano;
        }
        nit.join();
        EXPECT_EQ(VratiKraj(nullptr, nullptr), MORVIK_KRAJ_ZAVRSEN);
        return Procitaj(mapa / ime);
    };
    const std::string ravno = run("ravno.out", false);
    ASSERT_FALSE(ravno.empty());
    EXPECT_EQ(run("crtano.out", true), ravno);
}

}  // namespace
