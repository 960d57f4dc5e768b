// The copy of the best individual and its export, read during a run from
// another thread, and the curve models' values through ModelVrijednost.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/FunkcijaCilja.h"
#include "engine/Kromosom.h"
#include "engine/Matematika.h"
#include "engine/MorvikDll.h"
#include "engine/Stanje.h"
#include "engine/tests/TestStroja.h"

namespace fs = std::filesystem;

namespace {

// While set, every value the record takes: the record before each
// evaluation, and each evaluation that beats it. Written by the run's thread
// only; read after the run.
std::set<double> *VrijednostiRekorda = nullptr;

}  // namespace

void (*Ocjenjivac)(double vrijednost) = nullptr;

// engine_tests is linked with --wrap for FunkcijaCilja (its C++ name is
// _Z13FunkcijaCiljaPKd), so that the engine's evaluations pass through here.
extern "C" double __real__Z13FunkcijaCiljaPKd(const double *X);
extern "C" double __wrap__Z13FunkcijaCiljaPKd(const double *X)
{
    const double v = __real__Z13FunkcijaCiljaPKd(X);
    if (Ocjenjivac)
        Ocjenjivac(v);
    if (VrijednostiRekorda) {
        const double rekord = Param.MaxV.load(std::memory_order_relaxed);
        VrijednostiRekorda->insert(rekord);
        if (v > rekord)
            VrijednostiRekorda->insert(v);
    }
    return v;
}

namespace {

struct Postavka {
    const char *ime;
    int32_t kako, reprezent, rbrFje, dim;
};

// A steady-state run on floating-point genes of the many-variable function,
// and a tournament on binary genes fitting a line to three points (negative
// values, so the record's comparisons meet both signs).
const Postavka Runovi[] = {
    {"SteadyStateFloat", 1, 1, 10, 5},
    {"TournamentBinaryFit", 0, 0, 21, 2},
};

class NajboljiTest : public TestStroja {
protected:
    void SetUp() override
    {
        TestStroja::SetUp();
    }
    void TearDown() override
    {
        VrijednostiRekorda = nullptr;
        TestStroja::TearDown();
    }
    // A freshly loaded library with the parameters of r, writing to ime.
    void Postavi(const Postavka &r, int32_t maxGen, const std::string &ime)
    {
        VratiPocetnoStanje();
        izlaz = mapa / ime;
        std::strcpy(Param.ImeIzlaz, izlaz.string().c_str());
        Param.Kako = r.kako;
        Param.Reprezent = r.reprezent;
        Param.RbrFje = r.rbrFje;
        Param.Dim = r.dim;
        for (int i = 0; i < r.dim; ++i) {
            Param.DG[i] = -10.0;
            Param.GG[i] = 10.0;
        }
        const double tocke[] = {0.0, 1.0, 1.0, 3.0, 2.0, 4.5};
        std::memcpy(Param.Tocke, tocke, sizeof tocke);
        Param.BrToc = 3;
        Param.VPop = 30;
        Param.M = 10;
        Param.BrMut = 3;
        Param.BrB = 16;
        Param.MaxGen = maxGen;
        Param.BrVrsta = 1;
        Param.Nisp = 0;
        std::strcpy(Param.IspForm, " R $2[V] F B.");
        Param.Next = 1;
    }

    fs::path izlaz;
};

TEST_F(NajboljiTest, NoCopyBeforeAnyEvaluationOrIntoANullArray)
{
    double X[MaxVarijabli];
    std::fill(std::begin(X), std::end(X), -7.0);
    EXPECT_EQ(VratiNajbolji(X), 0);
    EXPECT_EQ(X[0], -7.0);

    Postavi(Runovi[0], 5, "izlaz.out");
    vrsta();
    ASSERT_EQ(VratiNext(), 3);
    EXPECT_EQ(VratiNajbolji(nullptr), 0);
    EXPECT_EQ(VratiNajbolji(X), 5);

    // A fresh start forgets it.
    VratiPocetnoStanje();
    std::fill(std::begin(X), std::end(X), -7.0);
    EXPECT_EQ(VratiNajbolji(X), 0);
    EXPECT_EQ(X[0], -7.0);
}

TEST_F(NajboljiTest, AfterARunTheCopyIsTheRunsBest)
{
    for (const Postavka &r : Runovi) {
        SCOPED_TRACE(r.ime);
        Postavi(r, 200, "izlaz.out");
        vrsta();
        ASSERT_EQ(VratiNext(), 3);

        double X[MaxVarijabli];
        std::fill(std::begin(X), std::end(X), -7.0);
        ASSERT_EQ(VratiNajbolji(X), r.dim);
        for (int i = r.dim; i < MaxVarijabli; ++i)
            EXPECT_EQ(X[i], -7.0) << "slot " << i << " is past Dim";
        // Evaluated afresh, the copied values give exactly the record.
        std::fill(X + r.dim, std::end(X), 0.0);
        EXPECT_EQ(FunkcijaCilja(X), VratiMaxV());
        double dobrota = 0.0;
        KopirajNajboljeg(nullptr, &dobrota);
        EXPECT_EQ(dobrota, VratiMaxV());
    }
}

// The record is reset to the first individual when the population is made,
// whatever the others are worth; the copy must follow it down.
TEST_F(NajboljiTest, TheCopyFollowsTheRecordsResetToTheFirstIndividual)
{
    Postavi(Runovi[0], 0, "izlaz.out");
    POPULACIJA *p = NovaPopulacija(Param.VPop);
    double najvise = p->Jedinke[0]->Dobrota;
    for (int32_t i = 1; i < p->Vel; ++i)
        najvise = std::max(najvise, p->Jedinke[i]->Dobrota);
    // The case only shows something when a later individual was better.
    EXPECT_GT(najvise, p->Jedinke[0]->Dobrota);

    double X[MaxVarijabli];
    double dobrota = 0.0;
    ASSERT_EQ(KopirajNajboljeg(X, &dobrota), Param.Dim);
    EXPECT_EQ(dobrota, p->Jedinke[0]->Dobrota);
    EXPECT_EQ(dobrota, VratiMaxV());
    for (int32_t i = 0; i < Param.Dim; ++i)
        EXPECT_EQ(X[i], p->Jedinke[0]->X[i]) << i;
    OslobodiPopulaciju(p);
}

struct Uzorak {
    int32_t rbrGen;     // read before the copy
    int32_t broj;       // what VratiNajbolji returned
    double X[MaxVarijabli];
    double maxV;        // read after the copy
};

TEST_F(NajboljiTest, AReaderDuringTheRunSeesOnlyWholeCopiesOfTheRecord)
{
    for (const Postavka &r : Runovi) {
        SCOPED_TRACE(r.ime);
        constexpr int32_t MaxGen = 3000;

        Postavi(r, MaxGen, "bez.out");
        PostaviSjeme(5);
        vrsta();
        ASSERT_EQ(VratiNext(), 3);
        const std::string bezCitaca = Procitaj(izlaz);

        Postavi(r, MaxGen, "s.out");
        PostaviSjeme(5);
        std::set<double> rekordi;
        VrijednostiRekorda = &rekordi;
        // Every read is checked, but only a read that differs from the one
        // before is kept, so that the whole run fits.
        std::vector<Uzorak> uzorci;
        uzorci.reserve(1 << 16);
        uint64_t citanja = 0;
        std::atomic<bool> gotovo{false}, krenuo{false};
        std::thread citac([&] {
            krenuo = true;
            while (!gotovo.load()) {
                Uzorak u{};
                u.rbrGen = VratiRbrGen();
                u.broj = VratiNajbolji(u.X);
                u.maxV = VratiMaxV();
                ++citanja;
                if (!uzorci.empty()) {
                    const Uzorak &z = uzorci.back();
                    if ((z.rbrGen >= 1) == (u.rbrGen >= 1) && z.broj == u.broj && z.maxV == u.maxV &&
                        std::memcmp(z.X, u.X, sizeof u.X) == 0)
                        continue;
                }
                if (uzorci.size() < uzorci.capacity())
                    uzorci.push_back(u);
            }
        });
        while (!krenuo.load())
            std::this_thread::yield();
        vrsta();
        gotovo = true;
        citac.join();
        VrijednostiRekorda = nullptr;
        rekordi.insert(VratiMaxV());
        ASSERT_EQ(VratiNext(), 3);

        EXPECT_EQ(Procitaj(izlaz), bezCitaca);
        ASSERT_FALSE(uzorci.empty());

        double prosli = -INFINITY, prosliMaxV = -INFINITY;
        size_t uRunu = 0;
        for (size_t i = 0; i < uzorci.size(); ++i) {
            const Uzorak &u = uzorci[i];
            if (u.broj == 0)
                continue;  // nothing evaluated yet
            ASSERT_EQ(u.broj, r.dim) << "sample " << i;
            double X[MaxVarijabli] = {};
            std::memcpy(X, u.X, sizeof(double) * r.dim);
            const double f = FunkcijaCilja(X);
            ASSERT_EQ(rekordi.count(f), 1u) << "sample " << i << ": " << f << " was never the record";
            ASSERT_EQ(rekordi.count(u.maxV), 1u) << "sample " << i;
            // From the first generation on the record only grows.
            if (u.rbrGen >= 1) {
                ++uRunu;
                EXPECT_GE(f, prosli) << "sample " << i;
                EXPECT_GE(u.maxV, prosliMaxV) << "sample " << i;
                // MaxV is read after the copy, so it is never behind it.
                EXPECT_GE(u.maxV, f) << "sample " << i;
                prosli = f;
                prosliMaxV = u.maxV;
            }
        }
        RecordProperty(std::string(r.ime) + "_reads", static_cast<int>(citanja));
        RecordProperty(std::string(r.ime) + "_samples", static_cast<int>(uzorci.size()));
        RecordProperty(std::string(r.ime) + "_samples_in_generations", static_cast<int>(uRunu));
    }
}

// The residual sum of a curve objective, rebuilt from ModelVrijednost in the
// objective's own order: a sum from 0.0 in point order, squares through the
// engine's power function, negated once at the end.
double IzModela(const double *X)
{
    double s = 0.0;
    for (int32_t j = 0; j < Param.BrToc; ++j)
        s += Potencija(ModelVrijednost(Param.Tocke[2 * j], X) - Param.Tocke[2 * j + 1], 2.0);
    return -s;
}

TEST_F(NajboljiTest, ModelValuesRebuildTheCurveObjectivesExactly)
{
    struct Slucaj {
        int32_t rbrFje, dim;
    };
    // Each model at the layout it is made for, and one odd Dim for the powers.
    const Slucaj slucajevi[] = {{20, 4}, {20, 5}, {21, 4}, {22, 8}, {25, 14}, {30, 7}};
    const double tocke[] = {0.0, 1.0, 0.37, -2.5, 1.0, 3.0, 1.9, 0.25, 2.6, 7.0, 3.3, -1.125};
    std::memcpy(Param.Tocke, tocke, sizeof tocke);
    Param.BrToc = 6;
    for (const Slucaj &s : slucajevi) {
        SCOPED_TRACE(s.rbrFje);
        SCOPED_TRACE(s.dim);
        Param.RbrFje = s.rbrFje;
        Param.Dim = s.dim;
        double X[MaxVarijabli] = {};
        for (int i = 0; i < s.dim; ++i)
            X[i] = 0.3 + 0.17 * i - (i % 3 == 1 ? 0.9 : 0.0);
        const double cilj = FunkcijaCilja(X);
        EXPECT_NE(cilj, 0.0);
        EXPECT_EQ(IzModela(X), cilj);
    }
}

TEST_F(NajboljiTest, ModelValuesAtKnownPoints)
{
    // Function 21, Dim 2: the line 1 + 2t.
    Param.RbrFje = 21;
    Param.Dim = 2;
    const double pravac[MaxVarijabli] = {1.0, 2.0};
    EXPECT_EQ(ModelVrijednost(0.0, pravac), 1.0);
    EXPECT_EQ(ModelVrijednost(1.5, pravac), 4.0);

    // Function 30, Dim 4: one pulse of height 1 on [0, 1), -1 on [1, 2).
    Param.RbrFje = 30;
    Param.Dim = 4;
    const double impuls[MaxVarijabli] = {0.0, 1.0, 1.0, 0.0};
    struct Tocka {
        double t, y;
    };
    for (const Tocka &p : {Tocka{-0.5, 0.0}, Tocka{0.0, 1.0}, Tocka{0.99, 1.0}, Tocka{1.0, -1.0},
                           Tocka{1.99, -1.0}, Tocka{2.0, 0.0}}) {
        EXPECT_EQ(ModelVrijednost(p.t, impuls), p.y) << "t = " << p.t;
    }
    EXPECT_EQ(ModelVrijednost(0.5, nullptr), 0.0);
}

TEST_F(NajboljiTest, ModelValueIsZeroForFunctionsThatAreNoCurve)
{
    // Values for which every curve model is far from zero at t = 0.5.
    double X[MaxVarijabli];
    std::fill(std::begin(X), std::end(X), 2.0);
    Param.Dim = 10;
    for (int32_t rbrFje : {0, 7, 10, 8, 23, 24, 26, 29, 31, 120, -1, -20}) {
        Param.RbrFje = rbrFje;
        EXPECT_EQ(ModelVrijednost(0.5, X), 0.0) << rbrFje;
    }
    // The same values under a curve function do give something.
    Param.RbrFje = 21;
    EXPECT_NE(ModelVrijednost(0.5, X), 0.0);
}

}  // namespace
