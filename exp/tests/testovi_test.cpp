// The rank tests against values computed independently. Unless a case says
// otherwise, the reference values came from SciPy 1.10.1 (Debian 12's
// python3-scipy), run once when the test was written:
//   scipy.stats.mannwhitneyu(a, b, alternative='two-sided', method=...)
//   scipy.stats.kruskal(...), scipy.stats.friedmanchisquare(...)

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "exp/Testovi.h"

namespace {

using namespace morvik::exp;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Agreement to 1e-9 of the reference value.
void Blizu(double x, double ref)
{
    EXPECT_NEAR(x, ref, 1e-9 * std::max(1e-300, std::abs(ref))) << "reference " << ref;
}

std::vector<double> Niz(int od, int do_, int faktor, int modul, double pomak)
{
    std::vector<double> v;
    for (int i = od; i <= do_; ++i)
        v.push_back((i * faktor) % modul + pomak);
    return v;
}

TEST(Rangiraj, MidranksAndTieSum)
{
    const Rangiranje r = Rangiraj({3.0, 1.0, 3.0, 2.0, 3.0, -std::numeric_limits<double>::infinity()});
    EXPECT_EQ(r.Rangovi, (std::vector<double>{5.0, 2.0, 5.0, 3.0, 5.0, 1.0}));
    EXPECT_EQ(r.Veze, 24.0);  // one group of three: 27 - 3
}

TEST(MannWhitney, AgainstScipy)
{
    struct Slucaj {
        const char *Ime;
        std::vector<double> A, B;
        double U, P;
        MetodaP Metoda;
    };
    const std::vector<Slucaj> slucajevi = {
        // method='exact'
        {"small, no ties", {0.912, 0.874, 0.951, 0.889, 0.934, 0.902}, {0.861, 0.879, 0.842, 0.905, 0.858, 0.871, 0.866},
         38.0, 0.013986013986013986, MetodaP::Tocna},
        {"30 and 25", Niz(1, 30, 37, 101, 0.0), Niz(1, 25, 53, 103, 0.25), 412.0, 0.540239980931786, MetodaP::Tocna},
        {"49 and 45", Niz(1, 49, 37, 101, 0.0), Niz(1, 45, 53, 103, 0.5), 1177.0, 0.5770741365454106, MetodaP::Tocna},
        {"49 and 45, far tail", Niz(1, 49, 37, 101, 0.0), Niz(1, 45, 53, 103, -29.5), 1705.0, 2.527286037582203e-06,
         MetodaP::Tocna},
        // method='asymptotic', use_continuity=True
        {"ties", {1, 2, 2, 3, 3, 3, 5}, {2, 3, 4, 4, 5, 6}, 10.0, 0.12500621852933796, MetodaP::Normalna},
        {"50 and 20, no ties", Niz(1, 50, 37, 101, 0.0), Niz(1, 20, 53, 103, 0.5), 587.0, 0.2607811040175253,
         MetodaP::Normalna},
    };
    for (const Slucaj &s : slucajevi) {
        SCOPED_TRACE(s.Ime);
        const MannWhitney t = TestMannWhitney(s.A, s.B);
        EXPECT_EQ(t.U, s.U);
        EXPECT_EQ(t.Metoda, s.Metoda);
        Blizu(t.P, s.P);
        // The other way round: the complementary U, the same p.
        const MannWhitney o = TestMannWhitney(s.B, s.A);
        EXPECT_EQ(o.U, s.A.size() * s.B.size() - s.U);
        Blizu(o.P, s.P);
    }
}

TEST(MannWhitney, DegenerateSamples)
{
    EXPECT_TRUE(std::isnan(TestMannWhitney({}, {1.0}).P));
    // Every value the same: no sign of a difference (the normal
    // approximation's variance is zero).
    const MannWhitney t = TestMannWhitney({2.0, 2.0}, {2.0, 2.0, 2.0});
    EXPECT_EQ(t.U, 3.0);
    EXPECT_EQ(t.P, 1.0);
    // One value each, distinct: exact, both orders equally likely.
    EXPECT_EQ(TestMannWhitney({1.0}, {2.0}).P, 1.0);
}

TEST(KruskalWallis, AgainstScipyWithTies)
{
    const KruskalWallis kw =
        TestKruskalWallis({{2.9, 3.0, 2.5, 2.6, 3.2}, {}, {3.8, 2.7, 4.0, 2.4}, {2.8, 3.4, 3.7, 2.2, 2.0, 3.0, 2.5}});
    Blizu(kw.H, 0.8113147914032821);
    Blizu(kw.P, 0.6665384872617319);
    EXPECT_EQ(kw.Df, 2);  // the empty group takes no part
    EXPECT_EQ(kw.N, 16);

    EXPECT_TRUE(std::isnan(TestKruskalWallis({{1.0, 2.0}}).P));
    EXPECT_TRUE(std::isnan(TestKruskalWallis({{1.0, 1.0}, {1.0}}).P));  // all tied
}

// 8 blocks of 4 treatments, with ties within blocks.
const std::vector<std::vector<double>> BlokoviSVezama = {
    {1.0, 2.0, 3.0, 4.0}, {2.0, 2.0, 3.0, 1.0}, {1.5, 3.5, 3.5, 2.0}, {4.0, 3.0, 2.0, 1.0},
    {1.0, 3.0, 2.0, 4.0}, {2.0, 2.0, 2.0, 5.0}, {1.0, 4.0, 3.0, 2.0}, {0.5, 3.0, 4.0, 3.0},
};

TEST(Friedman, AgainstScipyWithTies)
{
    const Friedman f = TestFriedman(BlokoviSVezama);
    Blizu(f.ChiKvadrat, 5.013698630136974);
    Blizu(f.P, 0.17079680707785067);
    EXPECT_EQ(f.Df, 3);
    EXPECT_EQ(f.ZbrojeviRangova, (std::vector<double>{13.5, 22.5, 23.5, 20.5}));
    EXPECT_EQ(f.ZbrojKvadrataRangova, 236.5);

    EXPECT_TRUE(std::isnan(TestFriedman({{1.0, 2.0}}).P));              // one block
    EXPECT_TRUE(std::isnan(TestFriedman({{1.0, 1.0}, {3.0, 3.0}}).P));  // every block one tie
}

TEST(Conover, AgainstItsFormula)
{
    // Conover (1999): t = |R_i - R_j| / sqrt(2 (b A - sum R^2) / ((b - 1)(k - 1))),
    // two-sided p from Student's t with (b - 1)(k - 1) degrees of freedom;
    // computed in Python with scipy.stats.rankdata and scipy.stats.t.sf.
    const Friedman f = TestFriedman(BlokoviSVezama);
    struct Slucaj {
        std::size_t A, B;
        double T, P;
    };
    for (const Slucaj &s : std::vector<Slucaj>{{0, 1, 1.9188064472004938, 0.06870338546380109},
                                               {0, 2, 2.1320071635561044, 0.044977115386989154},
                                               {2, 3, 0.6396021490668313, 0.529347683626908},
                                               {1, 2, 0.21320071635561041, 0.8332265715040696}}) {
        const PostHoc t = TestConover(f, s.A, s.B);
        EXPECT_EQ(t.Df, 21);
        EXPECT_EQ(t.Razlika, f.ZbrojeviRangova[s.A] - f.ZbrojeviRangova[s.B]);
        Blizu(t.T, s.T);
        Blizu(t.P, s.P);
    }
    // Blocks that all rank alike leave no variation: any gap is certain.
    const Friedman slozni = TestFriedman({{1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}, {0.0, 1.0, 2.0}});
    EXPECT_EQ(TestConover(slozni, 2, 0).P, 0.0);
    EXPECT_TRUE(std::isinf(TestConover(slozni, 2, 0).T));
}

TEST(Holm, StepDownByHand)
{
    // m = 4 (the NaN not counted): 0.005 x 4, 0.01 x 3, 0.03 x 2 = 0.06,
    // 0.04 x 1 raised to the 0.06 before it.
    const std::vector<double> h = Holm({0.01, 0.04, NaN, 0.03, 0.005});
    Blizu(h[0], 0.03);
    Blizu(h[1], 0.06);
    EXPECT_TRUE(std::isnan(h[2]));
    Blizu(h[3], 0.06);
    Blizu(h[4], 0.02);
    EXPECT_EQ(Holm({0.5, 0.6})[1], 1.0);  // capped at 1
}

TEST(VarghaDelaney, Thresholds)
{
    struct Slucaj {
        double A;
        Ucinak U;
    };
    for (const Slucaj &s : std::vector<Slucaj>{{0.5, Ucinak::Zanemariv},
                                               {0.559, Ucinak::Zanemariv},
                                               {0.441, Ucinak::Zanemariv},
                                               {14.0 / 25.0, Ucinak::Malen},  // 0.56
                                               {11.0 / 25.0, Ucinak::Malen},  // 0.44
                                               {0.639, Ucinak::Malen},
                                               {16.0 / 25.0, Ucinak::Srednji},  // 0.64
                                               {9.0 / 25.0, Ucinak::Srednji},   // 0.36
                                               {0.7099, Ucinak::Srednji},
                                               {71.0 / 100.0, Ucinak::Velik},
                                               {29.0 / 100.0, Ucinak::Velik},
                                               {1.0, Ucinak::Velik},
                                               {0.0, Ucinak::Velik}})
        EXPECT_EQ(VelicinaUcinka(s.A), s.U) << s.A;
}

// A design with a known answer: k01 and k02 alike (U = 50 of 100), k03
// above both in every run. Seeds 1 to 10; k02 also has seed 11, with no
// number.
std::vector<Skupina> PoznatiNacrt()
{
    const std::vector<std::vector<double>> v = {
        {0.901, 0.912, 0.887, 0.934, 0.921, 0.895, 0.909, 0.928, 0.893, 0.915},
        {0.904, 0.898, 0.925, 0.911, 0.889, 0.930, 0.902, 0.918, 0.896, 0.913},
        {0.961, 0.972, 0.958, 0.981, 0.969, 0.975, 0.955, 0.988, 0.966, 0.979},
    };
    std::vector<Skupina> s;
    for (std::size_t k = 0; k < v.size(); ++k) {
        Skupina g;
        g.Ime = "k0" + std::to_string(k + 1);
        for (std::size_t i = 0; i < v[k].size(); ++i)
            g.Ishodi.push_back({static_cast<uint32_t>(i + 1), v[k][i]});
        s.push_back(std::move(g));
    }
    s[1].Ishodi.push_back({11, NaN});
    return s;
}

TEST(Usporedi, KnownAnswer)
{
    const Usporedba u = Usporedi(PoznatiNacrt());
    EXPECT_EQ(u.Skupine[1].Vrijednosti, 10);
    EXPECT_EQ(u.Skupine[1].BezBroja, 1);
    Blizu(u.KW.H, 19.354838709677423);
    Blizu(u.KW.P, 6.268305795836533e-05);
    ASSERT_TRUE(u.F.has_value());
    EXPECT_EQ(u.F->Blokova, 10);
    EXPECT_EQ(u.IzostavljenaSjemena, 1);
    Blizu(u.F->ChiKvadrat, 15.200000000000017);
    Blizu(u.F->P, 0.0005004514334406062);

    // Exact p of each pair; Holm's correction computed in Python by its
    // definition.
    ASSERT_EQ(u.Parovi.size(), 3u);
    const double p[] = {1.0, 1.082508822446903e-05, 1.082508822446903e-05};
    const double holm[] = {1.0, 3.247526467340709e-05, 3.247526467340709e-05};
    const double vda[] = {0.5, 0.0, 0.0};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(u.Parovi[i].Test.Metoda, MetodaP::Tocna);
        Blizu(u.Parovi[i].Test.P, p[i]);
        Blizu(u.Parovi[i].PHolm, holm[i]);
        EXPECT_EQ(u.Parovi[i].VDA, vda[i]);
    }
    EXPECT_EQ(u.Parovi[0].Velicina, Ucinak::Zanemariv);
    EXPECT_EQ(u.Parovi[1].Velicina, Ucinak::Velik);

    // The decisions: k03 beats both, k01 and k02 do not differ.
    EXPECT_FALSE(u.Parovi[0].Bolja.has_value());
    EXPECT_EQ(u.Parovi[1].Bolja, std::optional<std::size_t>(2));
    EXPECT_EQ(u.Parovi[2].Bolja, std::optional<std::size_t>(2));
    const std::vector<std::vector<bool>> pobjeduje = {{false, false, false}, {false, false, false}, {true, true, false}};
    EXPECT_EQ(u.Pobjeduje, pobjeduje);
    EXPECT_EQ(u.Poredak.front(), 2u);
    EXPECT_EQ(u.NajboljaSkupina, (std::vector<std::size_t>{2}));
    // Ranks 1 ... 10 are k03's, all runs ranked together.
    EXPECT_EQ(u.Skupine[2].MedijanRanga, 5.5);
}

TEST(Usporedi, BestGroupHoldsWhatTheFirstDoesNotBeat)
{
    // At a level that k03's lead over the others does not reach, all three
    // are in the best group; a configuration without values is last and in
    // no group.
    std::vector<Skupina> s = PoznatiNacrt();
    s.push_back({"k04", {{1, NaN}, {2, NaN}}});
    const Usporedba u = Usporedi(s, 1e-6);
    EXPECT_EQ(u.Skupine[3].BezBroja, 2);
    EXPECT_EQ(u.Poredak.front(), 2u);
    EXPECT_EQ(u.Poredak.back(), 3u);
    ASSERT_EQ(u.NajboljaSkupina.size(), 3u);
    EXPECT_EQ(u.NajboljaSkupina.front(), 2u);
    // No seed has a value of every configuration: no Friedman test.
    EXPECT_FALSE(u.F.has_value());
}

}  // namespace
