// Time to a target: run-length distributions, ERT and the ECDF over
// targets, on runs whose figures are worked out by hand.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "exp/DoCilja.h"

namespace {

using namespace morvik::exp;

// Three runs. Against 0.9: the first reaches it at generation 10 (110
// evaluations), the second at 20 (210), the third never (900 evaluations in
// 80 generations). Against 0.5: 0 (10; the value is the target itself),
// 0 (7) and 50 (520).
std::vector<TijekRuna> TriRuna()
{
    return {
        {100, 1000, {{0, 10, 0.5}, {3, 40, 0.8}, {10, 110, 0.95}}},
        {100, 1000, {{0, 7, 0.6}, {20, 210, 0.9}}},
        {80, 900, {{0, 5, 0.3}, {50, 520, 0.7}}},
    };
}

bool Jednake(const std::vector<Stepenica> &a, const std::vector<Stepenica> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].X != b[i].X || a[i].Udio != b[i].Udio)
            return false;
    return true;
}

TEST(DoCilja, RunLengthsAndErt)
{
    const VrijemeDoCilja v = DoCilja(TriRuna(), 0.9);
    EXPECT_EQ(v.Runova, 3);
    EXPECT_EQ(v.Dosegnulo, 2);
    EXPECT_TRUE(Jednake(v.PoGeneracijama, {{10, 1.0 / 3}, {20, 2.0 / 3}}));
    EXPECT_TRUE(Jednake(v.PoEvaluacijama, {{110, 1.0 / 3}, {210, 2.0 / 3}}));
    // The successful runs until they reached it, the other to its end.
    EXPECT_EQ(v.Ert, (110.0 + 210.0 + 900.0) / 2);
    EXPECT_EQ(v.ErtGeneracija, (10.0 + 20.0 + 80.0) / 2);
    EXPECT_EQ(v.NajviseGeneracija, 100);
    EXPECT_EQ(v.NajviseEvaluacija, 1000);

    const VrijemeDoCilja nitko = DoCilja(TriRuna(), 0.99);
    EXPECT_EQ(nitko.Dosegnulo, 0);
    EXPECT_TRUE(nitko.PoGeneracijama.empty());
    EXPECT_TRUE(std::isinf(nitko.Ert));

    EXPECT_TRUE(std::isnan(DoCilja({}, 0.9).Ert));
}

TEST(DoCilja, EvaluationsNotKnown)
{
    std::vector<TijekRuna> r = TriRuna();
    r[1].Evaluacije = -1;
    const VrijemeDoCilja v = DoCilja(r, 0.9);
    EXPECT_TRUE(v.PoEvaluacijama.empty());
    EXPECT_TRUE(std::isnan(v.Ert));
    EXPECT_EQ(v.NajviseEvaluacija, -1);
    // The generations are still known.
    EXPECT_EQ(v.ErtGeneracija, 55.0);
    EXPECT_EQ(v.PoGeneracijama.size(), 2u);
}

TEST(Ecdf, AggregatedOverTargets)
{
    // Six pairs of a run and a target, five reached; by generations the two
    // at generation 0 make one step.
    EXPECT_TRUE(Jednake(Ecdf(TriRuna(), {0.5, 0.9}, Os::Evaluacije),
                        {{7, 1.0 / 6}, {10, 2.0 / 6}, {110, 3.0 / 6}, {210, 4.0 / 6}, {520, 5.0 / 6}}));
    EXPECT_TRUE(Jednake(Ecdf(TriRuna(), {0.5, 0.9}, Os::Generacije),
                        {{0, 2.0 / 6}, {10, 3.0 / 6}, {20, 4.0 / 6}, {50, 5.0 / 6}}));
}

}  // namespace
