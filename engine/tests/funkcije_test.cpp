// The objective functions and the curve models, against values worked out
// by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/FunkcijaCilja.h"
#include "engine/MorvikDll.h"
#include "engine/Stanje.h"

namespace {

constexpr double Pi = 3.141592653589793;

class FunkcijeTest : public testing::Test {
protected:
    void SetUp() override { VratiPocetnoStanje(); }

    // Exactly 40 values on the heap, so that ASan catches any slot read
    // outside them.
    static std::vector<double> Vrijednosti(std::initializer_list<double> v)
    {
        std::vector<double> X(40, 0.0);
        std::copy(v.begin(), v.end(), X.begin());
        return X;
    }

    static void Tocke(std::initializer_list<double> xy)
    {
        const std::vector<double> t(xy);
        PostaviTocke(t.data(), static_cast<int32_t>(t.size() / 2));
    }

    static double Cilj(int32_t rbrFje, int32_t dim, const std::vector<double> &X)
    {
        PostaviRbrFje(rbrFje);
        Param.Dim = dim;
        return FunkcijaCilja(X.data());
    }
};

struct JednaVarijabla {
    int32_t rbrFje;
    double x;
    double ocekivano;
    const char *izvod;
};

const JednaVarijabla JedneVarijable[] = {
    {0, 0.05, 1.05, "sin(pi/2) * 0.05 + 1"},
    {0, 0.1, 1.0, "sin(pi) * 0.1 + 1"},
    {1, 0.5, 2.0, "sin(2.5 pi) / 0.5"},
    {2, 0.5, 0.25, "sin(2.5 pi) * 0.25"},
    {3, 1.0, 1.0, "1 ^ sin(1)"},
    {3, Pi / 6, 0.7236012545582676, "(pi/6) ^ 0.5"},
    {4, Pi / 4, 0.4243524387082433, "cos(tan(pi/4)) * pi/4 = cos(1) * pi/4"},
    {5, 0.6168502750680849, 0.33328562599468253, "x = (pi/4)^2: cos(1) * x"},
    {6, 1.0, -1.0, "sin((pi/2 - pi/4) * 30) * 1 = sin(7.5 pi)"},
    {7, 0.0, 1.0, "0.5 - (0 - 0.5), the global maximum"},
    {7, Pi / 2, 0.0024582989490123386, "q = 0.001 (pi/2)^2 + 1: 0.5 - (0.5 / q) / q"},
};

TEST_F(FunkcijeTest, OneVariableFunctions)
{
    for (const JednaVarijabla &j : JedneVarijable) {
        // Only X[0] takes part; the other slots hold something else.
        std::vector<double> X = Vrijednosti({j.x, 7.0, 7.0});
        EXPECT_NEAR(Cilj(j.rbrFje, 3, X), j.ocekivano, 1e-12) << "function " << j.rbrFje << ": " << j.izvod;
    }
}

TEST_F(FunkcijeTest, FunctionTenOverAllVariables)
{
    // s = 9 + 16 = 25: 0.5 - (sin(5)^2 - 0.5) / 1.025^2; X[2] is past Dim.
    EXPECT_NEAR(Cilj(10, 2, Vrijednosti({3, 4, 100})), 0.10067981959478767, 1e-12);
    // Dim 1 is function 7 at the same x.
    for (double x : {0.0, 0.3, -2.0, 17.5})
        EXPECT_NEAR(Cilj(10, 1, Vrijednosti({x})), Cilj(7, 1, Vrijednosti({x})), 1e-12) << x;
    // All forty slots, each 0.5: s = 10.
    std::vector<double> X(40, 0.5);
    EXPECT_NEAR(Cilj(10, 40, X), 0.5 - (std::pow(std::sin(std::sqrt(10.0)), 2) - 0.5) / (1.01 * 1.01), 1e-12);
}

TEST_F(FunkcijeTest, UnknownNumbersGiveZero)
{
    const std::vector<double> X = Vrijednosti({0.05, 1, 2, 3});
    Tocke({0, 1, 1, 5});
    for (int32_t n : {8, 9, 11, 19, 23, 24, 26, 29, 31, 3000, -1, -20, INT32_MIN, INT32_MAX})
        EXPECT_EQ(Cilj(n, 4, X), 0.0) << n;
}

TEST_F(FunkcijeTest, SeriesModels)
{
    struct Slucaj {
        int32_t kind, dim;
        std::vector<double> X;
        double t, ocekivano;
        const char *izvod;
    } const slucajevi[] = {
        {0, 3, Vrijednosti({2, 3, 99}), 2.0, 16.0, "2 * 2^3; the odd X[2] takes no part"},
        {0, 4, Vrijednosti({2, 3, 1, 0.5}), 4.0, 130.0, "2 * 4^3 + 1 * 4^0.5"},
        {1, 1, Vrijednosti({5, 9}), 0.0, 5.0, "t^0 is 1 even at t = 0"},
        {1, 3, Vrijednosti({1, 0, 1}), 2.0, 5.0, "1 + 0 * 2 + 1 * 4"},
        {2, 2, Vrijednosti({1, 2, 50}), Pi, 1 + 2 * Pi, "the line alone"},
        {2, 5, Vrijednosti({1, 2, 3, 0.5, 0}), Pi, 4 + 2 * Pi, "1 + 2 pi + 3 sin(pi/2)"},
        {2, 4, Vrijednosti({1, 0, 3, 0, Pi / 2}), 0.0, 4.0, "the phase comes from slot 4, past Dim"},
        {5, 2, Vrijednosti({1, 2, 9, 9, 9}), 1.0, 3.0, "Dim 2: every closing triple starts below 0"},
        {5, 8, Vrijednosti({1, 0, 10, 0, 0, 100, 0, 0}), 0.0, 111.0, "Dim 8: triples at -1 (dropped), 2 and 5"},
        {5, 11, Vrijednosti({0, 0, 4, 1, 0}), 1.0, 1.6798973664561043, "4 cosh(1)^-2"},
        {5, 14, Vrijednosti({1, 5, 2, 0, Pi / 2, 10, 0, 0, 100, 0, 0, 1000, 0, 0}), 0.0, 1113.0,
         "1 + 2 sin(pi/2) + 10 + 100 + 1000"},
        {3, 4, Vrijednosti({1, 2, 3, 4}), 1.0, 0.0, "kind 3 is no model"},
        {4, 4, Vrijednosti({1, 2, 3, 4}), 1.0, 0.0, "kind 4 is no model"},
        {-1, 4, Vrijednosti({1, 2, 3, 4}), 1.0, 0.0, "kind -1 is no model"},
    };
    for (const Slucaj &s : slucajevi) {
        Param.Dim = s.dim;
        EXPECT_NEAR(ModelNiza(s.kind, s.X.data(), s.t), s.ocekivano, 1e-12) << s.izvod;
    }
}

// Kind 2 with Dim 39 or 40 would read slot 40 for its last triple, kind 5
// with Dim above 40 likewise; such a term adds nothing.
TEST_F(FunkcijeTest, TermsOutsideTheFortySlotsAddNothing)
{
    std::vector<double> X(40);
    for (int i = 0; i < 40; ++i)
        X[i] = 0.1 * (i + 1);
    const double t = 0.7;

    Param.Dim = 38;  // triples at 2, 5, ..., 35
    const double do38 = ModelNiza(2, X.data(), t);
    for (int32_t dim : {39, 40, 41, 1000}) {
        Param.Dim = dim;
        EXPECT_EQ(ModelNiza(2, X.data(), t), do38) << dim;
    }

    // Pulse triples at 1, 4, ..., 37 all fit; Dim 41 would start one at 40.
    Param.Dim = 40;
    const double impulsi40 = ImpulsniModel(X.data(), t);
    Param.Dim = 41;
    EXPECT_EQ(ImpulsniModel(X.data(), t), impulsi40);

    // Kind 5, Dim 49: sines at 2 ... 35 (38 would pass 39), closing triples
    // at 40, 43, 46 all outside. Dim 40 has sines at 2 ... 29 and closing
    // triples at 31, 34, 37, so compare with a hand sum instead.
    Param.Dim = 49;
    double ocekivano = X[1] * t + X[0];
    for (int k = 2; k <= 35; k += 3)
        ocekivano += std::sin(X[k + 1] * t + X[k + 2]) * X[k];
    EXPECT_NEAR(ModelNiza(5, X.data(), t), ocekivano, 1e-12);

    Param.Dim = INT32_MIN;
    EXPECT_EQ(ModelNiza(5, X.data(), t), X[1] * t + X[0]);
    Param.Dim = INT32_MAX;
    EXPECT_NEAR(ModelNiza(5, X.data(), t), ocekivano, 1e-12);
}

TEST_F(FunkcijeTest, PulseModel)
{
    // One triple (1, 1, 0): 1 on [0, 1), -1 on [1, 2), the base 0.5 under it.
    Param.Dim = 4;
    const std::vector<double> X = Vrijednosti({0.5, 1, 1, 0});
    struct { double t, ocekivano; } const tocke[] = {
        {-0.5, 0.5}, {0.0, 1.5}, {0.5, 1.5}, {1.0, -0.5}, {1.5, -0.5}, {2.0, 0.5}, {3.0, 0.5},
    };
    for (const auto &p : tocke)
        EXPECT_EQ(ImpulsniModel(X.data(), p.t), p.ocekivano) << "t = " << p.t;

    // Two triples add up where they overlap.
    Param.Dim = 7;
    const std::vector<double> Y = Vrijednosti({0, 1, 2, 0, 10, 1, 1});
    EXPECT_EQ(ImpulsniModel(Y.data(), 1.5), 11.0);  // first pulse up, second up
    EXPECT_EQ(ImpulsniModel(Y.data(), 2.5), -11.0); // both down
    // Dim 1: the base alone.
    Param.Dim = 1;
    EXPECT_EQ(ImpulsniModel(Y.data(), 1.5), 0.0);
}

TEST_F(FunkcijeTest, CurveFitsAreNegatedSquaredErrors)
{
    struct Slucaj {
        int32_t rbrFje, dim;
        std::vector<double> X;
        std::vector<double> tocke;
        double ocekivano;
        const char *izvod;
    } const slucajevi[] = {
        {21, 2, Vrijednosti({1, 2}), {0, 1, 1, 3}, 0.0, "the line 1 + 2t through both points"},
        {21, 2, Vrijednosti({1, 1}), {0, 1, 1, 3, 2, 1}, -5.0, "residuals 0, -1, 2"},
        {20, 3, Vrijednosti({2, 3, 99}), {2, 10}, -36.0, "2 * 2^3 - 10 = 6"},
        {22, 5, Vrijednosti({1, 2, 3, 0.5, 0}), {0, 1, Pi, 6 + 2 * Pi}, -4.0, "on the curve, then 2 above"},
        {25, 11, Vrijednosti({1, 0, 2, 1, 0, 3, 1, 0, 4, 1, 0}), {0, 10, 5, 10}, -80.97058618735716,
         "10 at t = 0, then 1 + 9 cosh(5)^-2 at t = 5"},
        {30, 4, Vrijednosti({0, 1, 1, 0}), {0.5, 1, 1.5, 0, 5, 0}, -1.0, "residuals 0, -1, 0"},
    };
    for (const Slucaj &s : slucajevi) {
        PostaviTocke(s.tocke.data(), static_cast<int32_t>(s.tocke.size() / 2));
        EXPECT_NEAR(Cilj(s.rbrFje, s.dim, s.X), s.ocekivano, 1e-6) << s.rbrFje << ": " << s.izvod;
        // Without points each of them fits perfectly.
        PostaviTocke(nullptr, 0);
        EXPECT_EQ(Cilj(s.rbrFje, s.dim, s.X), 0.0) << s.rbrFje;
    }
}

}  // namespace

namespace {

// Whether a model at Dim reads its variables exactly: every one below Dim
// changes its value at some of the abscissae, and no slot at or past Dim
// does.
bool ReadsExactlyItsVariables(int32_t rbrFje, int32_t dim, const std::vector<double> &X)
{
    const auto model = [rbrFje](const std::vector<double> &x, double t) {
        return rbrFje == 30 ? ImpulsniModel(x.data(), t) : ModelNiza(rbrFje - 20, x.data(), t);
    };
    Param.Dim = dim;
    for (int32_t i = 0; i < 40; ++i) {
        std::vector<double> y = X;
        y[static_cast<std::size_t>(i)] += 0.37;
        bool mijenja = false;
        for (const double t : {0.3, 1.1, 1.9, 2.2})
            mijenja = mijenja || model(y, t) != model(X, t);
        if (mijenja != (i < dim))
            return false;
    }
    return true;
}

}  // namespace

// The layout the engine publishes for each curve model is the one its code
// reads: a Dim of the layout uses every variable and nothing past them,
// any other leaves one out or reads past them (of function 25, whose
// closing triples may overlap its sines, the first half only).
TEST_F(FunkcijeTest, ThePublishedLayoutIsTheOneTheModelsRead)
{
    std::vector<double> X(40);
    for (std::size_t i = 0; i < X.size(); ++i)
        X[i] = 0.5 + 0.1 * static_cast<double>(i);
    // Pulses of height 1 and width 1 from 0, so that each slot shows.
    std::vector<double> impulsi(40, 0.0);
    impulsi[0] = 0.5;
    for (std::size_t k = 1; k + 2 < impulsi.size(); k += 3)
        impulsi[k] = impulsi[k + 1] = 1.0;
    for (const int32_t rbr : {20, 22, 25, 30}) {
        EXPECT_GT(MORVIK_KORAK_MODELA(rbr), 0) << rbr;
        for (int32_t dim = 1; dim <= MORVIK_NAJVISE_VARIJABLI; ++dim) {
            const bool raspored = dim >= MORVIK_POCETAK_MODELA(rbr) &&
                                  (dim - MORVIK_POCETAK_MODELA(rbr)) % MORVIK_KORAK_MODELA(rbr) == 0;
            const bool tocno = ReadsExactlyItsVariables(rbr, dim, rbr == 30 ? impulsi : X);
            if (rbr != 25 || raspored) {
                EXPECT_EQ(tocno, raspored) << "function " << rbr << ", Dim " << dim;
            }
        }
    }
    for (const int32_t rbr : {0, 10, 21, 31})
        EXPECT_EQ(MORVIK_KORAK_MODELA(rbr), 0) << rbr;
}
