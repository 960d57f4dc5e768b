// Statistics per configuration, the table and CSV files, and the plots.

#include <array>
#include <cmath>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include "exp/Analiza.h"
#include "exp/Grafovi.h"
#include "exp/tests/PomocTestova.h"
#include "exp/Statistika.h"
#include "exp/Tablice.h"

namespace {

using namespace morvik::exp;

// Makes a finished run for the tests below; they change Kraj, Evaluacije or other fields where a
// case needs it. A best generation of -1 stands for unknown, and an empty history for a run that
// kept none.
ZapisRuna NoviRun(int k, uint32_t s, double najbolja, int32_t genNajbolje = -1, std::vector<RedPovijesti> povijest = {})
{
    ZapisRuna r;
    r.Konfiguracija = k;
    r.Sjeme = s;
    r.Kraj = "zavrsen";
    r.Najbolja = najbolja;
    r.GeneracijaNajbolje = genNajbolje;
    r.Generacije = 100;
    r.MaxGen = 100;
    r.Trajanje = 0.5;
    // Two variables derived from the best value, which gives the run CSV its x1 and x2 columns.
    r.X = {najbolja, -najbolja};
    r.Izvjestaj = "e/k0" + std::to_string(k) + "-s" + std::to_string(s) + ".out";
    r.Povijest = std::move(povijest);
    return r;
}

// The two configurations that most tests share. Their numbers 1 and 2 are what the runs refer to,
// while results are indexed from 0, so s[0] belongs to k01.
std::vector<ZapisKonfiguracije> DvijeKonfiguracije()
{
    return {{{1, "k01", {{"VELPOP", "50"}}}, "e/k01.ul", ""}, {{2, "k02", {{"VELPOP", "100"}}}, "e/k02.ul", ""}};
}

// Names the column that the tables and CSV files put beside each configuration; it has to agree
// with the values in DvijeKonfiguracije.
const std::vector<Variranje> Variranja = {{"VELPOP", {"50", "100"}}};

// The position is h = q * (n - 1), counted from 0 in the sorted values. For q = 0.75 and four
// values h is 2.25, so the result is 4 + 0.25 * (8 - 4) = 5.
TEST(Kvantil, LinearBetweenTheNearestOrderStatistics)
{
    const std::vector<double> x = {1, 2, 4, 8};
    EXPECT_EQ(Kvantil(x, 0.0), 1.0);
    EXPECT_EQ(Kvantil(x, 0.5), 3.0);
    EXPECT_EQ(Kvantil(x, 0.25), 1.75);  // h = 0.75
    EXPECT_EQ(Kvantil(x, 0.75), 5.0);   // h = 2.25
    EXPECT_EQ(Kvantil(x, 1.0), 8.0);
    // A single value is every quantile of itself, and an empty set has none, which is reported as
    // NaN.
    EXPECT_EQ(Kvantil({7}, 0.25), 7.0);
    EXPECT_TRUE(std::isnan(Kvantil({}, 0.5)));
}

TEST(Statistika, PerConfigurationAsComputedByHand)
{
    // k01: 1, 2, 4 and 9: median 3, mean 4, sample variance (9+4+0+25)/3.
    // k02: one run of 0.5 (no deviation), one that was stopped (no count).
    ZapisRuna zaustavljen = NoviRun(2, 2, 100.0);
    zaustavljen.Kraj = "zaustavljen";
    // The runs are mixed across configurations and not sorted by value, so the grouping and the
    // median cannot lean on the input order.
    const std::vector<ZapisRuna> runovi = {NoviRun(1, 4, 9.0), NoviRun(1, 1, 2.0), NoviRun(2, 1, 0.5), NoviRun(1, 2, 1.0),
                                           NoviRun(1, 3, 4.0), zaustavljen};
    const auto s = Statistika(DvijeKonfiguracije(), runovi, std::nullopt);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].Ime, "k01");
    EXPECT_EQ(s[0].Runova, 4);
    EXPECT_EQ(s[0].Medijan, 3.0);
    EXPECT_EQ(s[0].Srednja, 4.0);
    // The square root of a third is not exact in binary, so this comparison allows a few units in
    // the last place; the others are exact.
    EXPECT_DOUBLE_EQ(s[0].StdDev, std::sqrt(38.0 / 3.0));
    EXPECT_EQ(s[0].Min, 1.0);
    EXPECT_EQ(s[0].Max, 9.0);
    EXPECT_EQ(s[1].Runova, 1);
    EXPECT_EQ(s[1].Medijan, 0.5);
    EXPECT_EQ(s[1].Srednja, 0.5);
    // The sample variance divides by n - 1, which is zero for one run, so the deviation is NaN and
    // not 0.
    EXPECT_TRUE(std::isnan(s[1].StdDev));
    // The stopped run had a best value of 100; a maximum of 0.5 shows that it was left out.
    EXPECT_EQ(s[1].Max, 0.5);
}

TEST(Statistika, TheTargetIsReachedAtTheFirstGenerationOfTheHistoryOrAtTheBest)
{
    // The best value rises at generations 5 and 9, and the row at 20 repeats it, so that row must
    // not be taken for the moment of reaching.
    const std::vector<RedPovijesti> povijest = {{0, 1.0, 0, 0}, {5, 2.5, 0, 0}, {9, 3.0, 0, 0}, {20, 3.0, 0, 0}};
    // Equality counts as reached: the row with exactly 2.5 answers the target 2.5, while 2.6 has
    // to wait for the row at generation 9.
    EXPECT_EQ(GeneracijaCilja(NoviRun(1, 1, 3.0, 20, povijest), 2.5), 5);
    EXPECT_EQ(GeneracijaCilja(NoviRun(1, 1, 3.0, 20, povijest), 2.6), 9);
    EXPECT_EQ(GeneracijaCilja(NoviRun(1, 1, 3.0, 20, povijest), 3.5), std::nullopt);
    // Without a history the generation of the best value stands in for the moment of reaching; it
    // may be later than the true one.
    EXPECT_EQ(GeneracijaCilja(NoviRun(1, 1, 3.0, 20), 2.5), 20);
    // Here -1 means reached at an unknown generation. It must stay apart from nullopt, which means
    // not reached.
    EXPECT_EQ(GeneracijaCilja(NoviRun(1, 1, 3.0, -1), 2.5), -1);
    EXPECT_EQ(GeneracijaCilja(NoviRun(1, 1, 3.0, 20), 3.5), std::nullopt);

    // k01: reached at 5 and 40, one not; k02: reached at an unknown generation.
    const std::vector<ZapisRuna> runovi = {NoviRun(1, 1, 3.0, 20, povijest), NoviRun(1, 2, 2.5, 40), NoviRun(1, 3, 1.0, 3),
                                           NoviRun(2, 1, 7.0, -1)};
    const auto s = Statistika(DvijeKonfiguracije(), runovi, 2.5);
    EXPECT_EQ(s[0].Dosegnulo, 2);
    EXPECT_DOUBLE_EQ(s[0].Udio, 2.0 / 3.0);
    // The median of 5 and 40; the run that missed the target lowers the share but adds no
    // generation.
    EXPECT_EQ(s[0].MedijanGeneracije, 22.5);
    EXPECT_EQ(s[1].Dosegnulo, 1);
    EXPECT_EQ(s[1].Udio, 1.0);
    // The unknown generation -1 counts as a success but is kept out of the median, which then has
    // no values.
    EXPECT_TRUE(std::isnan(s[1].MedijanGeneracije));
}

TEST(Statistika, ConvergenceCarriesEachRunsBestBetweenItsRows)
{
    // Histories of rows at different generations; the stopped run has no say.
    ZapisRuna zaustavljen = NoviRun(1, 9, 100.0, -1, {{0, 100.0, 0, 0}});
    zaustavljen.Kraj = "zaustavljen";
    const std::vector<ZapisRuna> runovi = {
        NoviRun(1, 1, 4.0, -1, {{0, 1.0, 0, 0}, {10, 4.0, 0, 0}}),
        NoviRun(1, 2, 3.0, -1, {{2, 2.0, 0, 0}, {5, 3.0, 0, 0}}),
        NoviRun(1, 3, 5.0, -1, {{0, 0.0, 0, 0}, {5, 5.0, 0, 0}}),
        NoviRun(2, 1, 7.0, -1, {{3, 7.0, 0, 0}}),
        NoviRun(2, 2, 7.0),
        zaustavljen,
    };
    // The curve has a point at each generation that occurs in some history of k01: 0, 2, 5 and 10.
    // A run joins from its first row on and keeps its last best value afterwards.
    const auto k1 = Konvergencija(runovi, 1);
    ASSERT_EQ(k1.size(), 4u);
    // Generation 0: runs 1 and 3 only (1 and 0); 2: 1, 2, 0; 5: 1, 3, 5; 10: 4, 3, 5.
    const std::vector<std::array<double, 4>> ocekivano = {
        {0, 0.25, 0.5, 0.75}, {2, 0.5, 1.0, 1.5}, {5, 2.0, 3.0, 4.0}, {10, 3.5, 4.0, 4.5}};
    // The quartiles follow the same rule as Kvantil. At generation 0 the values 0 and 1 give 0.25,
    // 0.5 and 0.75; at generation 10 the values 3, 4 and 5 give 3.5, 4 and 4.5.
    for (std::size_t i = 0; i < k1.size(); ++i) {
        EXPECT_EQ(k1[i].Generacija, ocekivano[i][0]);
        EXPECT_EQ(k1[i].Q1, ocekivano[i][1]) << i;
        EXPECT_EQ(k1[i].Medijan, ocekivano[i][2]) << i;
        EXPECT_EQ(k1[i].Q3, ocekivano[i][3]) << i;
    }
    const auto k2 = Konvergencija(runovi, 2);
    // The second run of k02 has no history and adds neither a point nor a value.
    ASSERT_EQ(k2.size(), 1u);
    EXPECT_EQ(k2[0].Medijan, 7.0);

    // A long history is drawn through 1000 generations spread over it.
    std::vector<RedPovijesti> duga;
    for (int32_t g = 0; g <= 5000; ++g)
        duga.push_back({g, static_cast<double>(g), 0, 0});
    const auto k3 = Konvergencija({NoviRun(3, 1, 5000.0, -1, duga)}, 3);
    // The 5001 generations are thinned to 1000 points, and the first and last must survive so that
    // the curve spans the whole run.
    ASSERT_EQ(k3.size(), 1000u);
    EXPECT_EQ(k3.front().Generacija, 0);
    EXPECT_EQ(k3.back().Generacija, 5000);
    // Each best value equals its generation, so a thinned point that took its value from another
    // row would show here.
    EXPECT_EQ(k3[500].Medijan, k3[500].Generacija);
}

TEST(Tablice, TheTableAndTheSummaryHoldTheStatistics)
{
    // Of k01's two runs only the one with 2.0 comes to the target 1.5, at generation 8; k02 stays
    // below it.
    const std::vector<ZapisRuna> runovi = {NoviRun(1, 1, 1.0, 3), NoviRun(1, 2, 2.0, 8), NoviRun(2, 1, 0.1)};
    const auto s = Statistika(DvijeKonfiguracije(), runovi, 1.5);
    // The target columns depend on the last argument and not on s, which was computed with a
    // target. The deviation of a single run is shown as a dash.
    EXPECT_EQ(TablicaStatistike(s, Variranja, std::nullopt),
              "config  VELPOP  runs  median  mean        sd  min  max\n"
              "k01     50         2     1.5   1.5  0.707107    1    2\n"
              "k02     100        1     0.1   0.1         -  0.1  0.1\n");
    EXPECT_EQ(TablicaStatistike(s, Variranja, 1.5),
              "config  VELPOP  runs  median  mean        sd  min  max  reached  median gen\n"
              "k01     50         2     1.5   1.5  0.707107    1    2      50%           8\n"
              "k02     100        1     0.1   0.1         -  0.1  0.1       0%           -\n"
              "reached: share of runs whose best value came to at least 1.5; median gen: the median generation "
              "at which they did\n");
    // The runs kept no history: the time to the target counts none of them.
    EXPECT_EQ(CsvSazetka(s, Analiziraj(DvijeKonfiguracije(), runovi, {1.5}, 0.05), Variranja),
              "configuration,VELPOP,runs,median,mean,sd,min,max,target,reached,share_reached,"
              "median_generation_reached,median_rank,mean_rank,place,best_group,beats,"
              "reached@1.5,share_reached@1.5,ert@1.5,ert_generations@1.5\n"
              "k01,50,2,1.5,1.5,0.7071067811865476,1,2,1.5,1,0.5,8,1.5,1.5,1,1,,0,,,\n"
              "k02,100,1,0.1,0.1,,0.1,0.1,1.5,0,0,,3,3,2,1,,0,,,\n");
    // The same s with no targets and no variations loses those columns. Ranks run over all values
    // with the largest first: 2, 1 and 0.1 get ranks 1, 2 and 3, so k01 has median rank 1.5 and
    // k02 has 3.
    EXPECT_EQ(CsvSazetka(s, Analiziraj(DvijeKonfiguracije(), runovi, {}, 0.05), {}),
              "configuration,runs,median,mean,sd,min,max,median_rank,mean_rank,place,best_group,beats\n"
              "k01,2,1.5,1.5,0.7071067811865476,1,2,1.5,1.5,1,1,\n"
              "k02,1,0.1,0.1,,0.1,0.1,3,3,2,1,\n");
}

// Only finished runs take part, NaN kept out with its count; the decisions
// of a design whose answer is known: k01 and k02 alike, k03 above both.
TEST(Analiza, TheComparisonOfADesignWithAKnownAnswer)
{
    std::vector<ZapisKonfiguracije> konf = DvijeKonfiguracije();
    konf.push_back({{3, "k03", {{"VELPOP", "200"}}}, "e/k03.ul", ""});
    std::vector<ZapisRuna> runovi;
    // The values of k01 and k02 interleave (0.1, 0.11, 0.2, 0.21 and so on), so neither can win,
    // while the smallest of k03, 11, lies above all of them. No value occurs twice.
    for (uint32_t s = 1; s <= 8; ++s) {
        runovi.push_back(NoviRun(1, s, 0.1 * s));
        runovi.push_back(NoviRun(2, s, 0.1 * s + 0.01));
        runovi.push_back(NoviRun(3, s, 10.0 + s));
    }
    runovi.push_back(NoviRun(2, 9, std::nan("")));
    // With 1000 this run would be the largest value of all, so counting it would change the
    // ranking.
    ZapisRuna stao = NoviRun(1, 9, 1000.0);
    stao.Kraj = "zaustavljen";
    runovi.push_back(stao);

    const Analiza a = Analiziraj(konf, runovi, {}, 0.05);
    ASSERT_EQ(a.U.Skupine.size(), 3u);
    EXPECT_EQ(a.U.Skupine[0].Vrijednosti, 8);
    EXPECT_EQ(a.U.Skupine[1].Vrijednosti, 8);
    EXPECT_EQ(a.U.Skupine[1].BezBroja, 1);
    // Groups are numbered from 0 in the order of konf, so 2 is k03.
    EXPECT_EQ(a.U.Poredak.front(), 2u);
    EXPECT_EQ(a.U.NajboljaSkupina, std::vector<std::size_t>{2});
    // Row i, column j tells whether group i is significantly better than group j; a group does not
    // beat itself.
    EXPECT_EQ(a.U.Pobjeduje[2], (std::vector<bool>{true, true, false}));
    EXPECT_EQ(a.U.Pobjeduje[0], (std::vector<bool>{false, false, false}));
    EXPECT_EQ(a.U.Pobjeduje[1], (std::vector<bool>{false, false, false}));
    // Over the eight seeds all three ran; the ninth is k02's NaN.
    ASSERT_TRUE(a.U.F);
    // A seed forms a block when every configuration has a number for it. Seed 9 has none from k01
    // or k03 that counts, so eight remain.
    EXPECT_EQ(a.U.F->Blokova, 8);

    const std::string t = TekstUsporedbe(a, konf, Variranja);
    EXPECT_NE(t.find("place  config  VELPOP  runs  no number  median rank  mean rank  beats\n"
                     "1      k03     200        8          0"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("k02 k03"), std::string::npos);
    // The word names the method behind the p values; the distinct values of this design make the
    // exact one possible.
    EXPECT_NE(t.find("exact"), std::string::npos) << "8 and 8 values without ties";
    EXPECT_NE(t.find("best group: k03 (k03 ranks first and beats every other significantly at alpha 0.05)"),
              std::string::npos)
        << t;
    const std::string parovi = CsvParova(a, konf);
    EXPECT_EQ(parovi.substr(0, parovi.find('\n')), "a,b,u,p,method,p_holm,a12,effect,better");
    // U counts the pairs in which k01 is above k03. There are none, so U is 0, and so is the
    // effect measure a12 checked at the end of the row.
    EXPECT_NE(parovi.find("\nk01,k03,0,"), std::string::npos) << parovi;
    EXPECT_NE(parovi.find(",exact,"), std::string::npos) << parovi;
    EXPECT_NE(parovi.find(",0,large,k03\n"), std::string::npos) << parovi;
}

// A run's course is its history's improvement rows; the samples between
// them tell no new record. Runs without a history are counted apart.
TEST(Analiza, TheTimeToATargetReadsTheImprovements)
{
    // The second and fourth rows have no population statistics but an evaluation number: these are
    // the improvements. The first and third are samples.
    std::vector<RedPovijesti> p = {{0, 1.0, 0.5, 0.0}, {0, 1.5, std::nullopt, std::nullopt, 7},
                                   {10, 1.5, 1.0, 0.5}, {12, 3.0, std::nullopt, std::nullopt, 130}};
    ZapisRuna r = NoviRun(1, 1, 3.0, 12, p);
    r.Evaluacije = 1000;
    const auto t = TijekIzPovijesti(r);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Generacije, 100);
    // Four rows shrink to two improvements; the samples at generations 0 and 10 are dropped.
    ASSERT_EQ(t->Poboljsanja.size(), 2u);
    EXPECT_EQ(t->Poboljsanja[1].Generacija, 12);
    EXPECT_EQ(t->Poboljsanja[1].Evaluacija, 130);
    EXPECT_EQ(t->Poboljsanja[1].Vrijednost, 3.0);
    EXPECT_EQ(t->Evaluacije, 1000);
    // No history gives no course at all, not an empty one, so that such runs can be counted apart.
    EXPECT_FALSE(TijekIzPovijesti(NoviRun(1, 2, 3.0)));

    // k02's run ended at 1.5 after 400 evaluations: it reached 1.2 only.
    ZapisRuna neuspio = NoviRun(2, 1, 1.5, 0, {p[0], p[1]});
    neuspio.Evaluacije = 400;
    const std::vector<ZapisRuna> runovi = {r, NoviRun(1, 2, 3.0), neuspio};
    // The targets are given in falling order and PoCilju keeps it: index 0 is 2.0 and index 1 is
    // 1.2.
    const Analiza a = Analiziraj(DvijeKonfiguracije(), runovi, {2.0, 1.2}, 0.05);
    ASSERT_EQ(a.DoCilja.size(), 2u);
    EXPECT_TRUE(a.EvaluacijePoznate);
    EXPECT_EQ(a.DoCilja[0].BezPovijesti, 1);
    EXPECT_EQ(a.DoCilja[0].PoCilju[0].Dosegnulo, 1);
    // The run first comes to 2.0 with its improvement to 3.0, at generation 12 and evaluation 130.
    // The run without a history is left out, so one success divides the cost and the figures stay
    // 12 and 130.
    EXPECT_EQ(a.DoCilja[0].PoCilju[0].ErtGeneracija, 12.0);
    EXPECT_EQ(a.DoCilja[0].PoCilju[0].Ert, 130.0);
    // With no success there is nothing to divide by, and the expected time is infinite.
    EXPECT_EQ(a.DoCilja[1].PoCilju[0].Ert, INFINITY) << "k02 never reached 2";
    EXPECT_EQ(a.DoCilja[1].PoCilju[1].Ert, 7.0);
    // The steps give the share of run and target pairs reached so far. The one run with a history
    // meets 1.2 at evaluation 7 (1 of 2) and 2.0 at evaluation 130 (2 of 2).
    EXPECT_EQ(a.DoCilja[0].SkupnoPoEvaluacijama, (std::vector<Stepenica>{{7.0, 0.5}, {130.0, 1.0}}));
    // k02 misses the target 2.0, so its curve stops at one half and gets no closing step.
    EXPECT_EQ(a.DoCilja[1].SkupnoPoEvaluacijama, (std::vector<Stepenica>{{7.0, 0.5}}));
    // Over both targets: 1.2 in generation 0, 2.0 in generation 12.
    EXPECT_EQ(a.DoCilja[0].SkupnoPoGeneracijama,
              (std::vector<Stepenica>{{0.0, 0.5}, {12.0, 1.0}}));
    const std::string t2 = TekstDoCilja(a, DvijeKonfiguracije(), Variranja);
    EXPECT_NE(t2.find("Time to the target 2\n"), std::string::npos) << t2;
    EXPECT_NE(t2.find("no history"), std::string::npos) << t2;
    EXPECT_NE(t2.find("Over the 2 targets"), std::string::npos) << t2;
}

// A run whose best value is NaN is a result: counted, shown, and left out
// of the statistics of the values, of the quantiles and of the curves.
TEST(Statistika, RunsWithoutANumberAreCountedApartAndShown)
{
    const double nan = std::nan("");
    // NaN appears with both signs and also inside a history, so the final values and the
    // convergence curve both have to filter it.
    const std::vector<ZapisRuna> runovi = {
        NoviRun(1, 1, 1.0, 3, {{0, nan, nan, nan}, {3, 1.0, std::nullopt, std::nullopt}}), NoviRun(1, 2, nan),
        NoviRun(1, 3, 3.0, 5, {{0, 0.5, 0.5, 0.5}, {5, 3.0, std::nullopt, std::nullopt}}), NoviRun(1, 4, -nan),
        NoviRun(2, 1, nan)};
    const auto s = Statistika(DvijeKonfiguracije(), runovi, 2.0);
    EXPECT_EQ(s[0].Runova, 4);
    EXPECT_EQ(s[0].BezBroja, 2);
    // The numbers left are 1 and 3: median and mean are 2, and the deviation is sqrt((1 + 1) / 1).
    EXPECT_EQ(s[0].Medijan, 2.0);
    EXPECT_EQ(s[0].Srednja, 2.0);
    EXPECT_DOUBLE_EQ(s[0].StdDev, std::sqrt(2.0));
    EXPECT_EQ(s[0].Min, 1.0);
    EXPECT_EQ(s[0].Max, 3.0);
    EXPECT_EQ(s[0].Dosegnulo, 1);
    // The share divides by all four finished runs, including the two without a number.
    EXPECT_EQ(s[0].Udio, 0.25) << "a run without a number did not reach the target";
    EXPECT_EQ(s[1].Runova, 1);
    EXPECT_EQ(s[1].BezBroja, 1);
    EXPECT_TRUE(std::isnan(s[1].Medijan));
    EXPECT_EQ(NajboljeVrijednosti(runovi, 1), (std::vector<double>{1.0, 3.0}));
    // Generation 0: run 3 alone has a number.
    const auto k = Konvergencija(runovi, 1);
    // Points at generations 0, 3 and 5. Run 1 joins at 3 with its first number, and at 5 the
    // values 1 and 3 give the median 2.
    ASSERT_EQ(k.size(), 3u);
    EXPECT_EQ(k[0].Medijan, 0.5);
    EXPECT_EQ(k[2].Medijan, 2.0);

    // The NaN column and its footnote appear because some run has no number; the tables of the
    // earlier test have neither.
    EXPECT_EQ(TablicaStatistike(s, Variranja, std::nullopt),
              "config  VELPOP  runs  NaN  median  mean       sd  min  max\n"
              "k01     50         4    2       2     2  1.41421    1    3\n"
              "k02     100        1    1       -     -        -    -    -\n"
              "NaN: runs whose best value is no number; median to max leave them out\n");
    // The comparison leaves them out too: k02 has no value to rank.
    EXPECT_EQ(CsvSazetka(s, Analiziraj(DvijeKonfiguracije(), runovi, {}, 0.05), Variranja),
              "configuration,VELPOP,runs,nan_runs,median,mean,sd,min,max,median_rank,mean_rank,place,best_group,"
              "beats\n"
              "k01,50,4,2,2,2,1.4142135623730951,1,3,1.5,1.5,1,1,\n"
              "k02,100,1,1,,,,,,,,2,0,\n");
    // The run file keeps such runs as rows with the value as it is, sign included, so nothing is
    // lost between the raw data and the summary.
    const std::string csv = CsvRunova(DvijeKonfiguracije(), runovi, Variranja, std::nullopt);
    EXPECT_NE(csv.find("\nk01,50,2,zavrsen,nan,-1,"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\nk01,50,4,zavrsen,-nan,-1,"), std::string::npos) << csv;
}

TEST(Tablice, EveryRunIsARowWithItsVariables)
{
    ZapisRuna cudnoIme = NoviRun(2, 1, 0.1);
    // A comma and quotes force the CSV quoting: the field is wrapped in quotes and each inner
    // quote is doubled.
    cudnoIme.Izvjestaj = "a,\"b\".out";
    // One variable against two in the other run: the header follows the longest list, and the
    // shorter row ends in an empty field.
    cudnoIme.X = {0.25};
    const std::vector<ZapisRuna> runovi = {NoviRun(1, 1, 1.0, 3), cudnoIme};
    // With the target 0.5 the first run shows generation 3, and the second, at 0.1, leaves the
    // field empty. The evaluations are empty because NoviRun does not set them.
    EXPECT_EQ(CsvRunova(DvijeKonfiguracije(), runovi, Variranja, 0.5),
              "configuration,VELPOP,seed,ending,best,best_generation,generations,max_generations,seconds,"
              "target_generation,report,evaluations,x1,x2\n"
              "k01,50,1,zavrsen,1,3,100,100,0.5,3,e/k01-s1.out,,1,-1\n"
              "k02,100,1,zavrsen,0.1,-1,100,100,0.5,,\"a,\"\"b\"\".out\",,0.25,\n");
}

// --- Plots ---------------------------------------------------------------------

struct Graf : ::testing::Test {
    // Runs once before the tests of this fixture. QGuiApplication keeps references to argc and
    // argv, so they are static and outlive this function. The offscreen platform lets Qt draw
    // fonts and images without a display.
    static void SetUpTestSuite()
    {
        static int argc = 3;
        static char ime[] = "t", opcija[] = "-platform", platforma[] = "offscreen";
        static char *argv[] = {ime, opcija, platforma, nullptr};
        // Qt allows one application object per process, so an existing one is used as it is.
        if (!QGuiApplication::instance())
            new QGuiApplication(argc, argv);
    }

    // How many pixels have about the colour c.
    static int Pikseli(const QImage &slika, QColor c)
    {
        // The conversion makes each pixel one 32-bit QRgb, which the cast of the scan line below
        // relies on.
        const QImage s = slika.convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = 0; y < s.height(); ++y) {
            const auto *red = reinterpret_cast<const QRgb *>(s.constScanLine(y));
            // Each channel may differ by at most 7, which lets in slight rounding of the colour
            // but not edge pixels blended strongly with the background.
            for (int x = 0; x < s.width(); ++x)
                if (std::abs(qRed(red[x]) - c.red()) < 8 && std::abs(qGreen(red[x]) - c.green()) < 8 &&
                    std::abs(qBlue(red[x]) - c.blue()) < 8)
                    ++n;
        }
        return n;
    }
};

TEST_F(Graf, ABoxPerConfigurationAndCurvesOnlyWithHistories)
{
    pomoc::Mapa m;
    std::vector<ZapisRuna> runovi;
    for (uint32_t s = 1; s <= 5; ++s) {
        // k01 gets the values 2 to 6 and k02 the values 5 to 9; the shares and medians below rest
        // on these.
        runovi.push_back(NoviRun(1, s, 1.0 + s));
        runovi.push_back(NoviRun(2, s, 4.0 + s));
    }
    const PodaciGrafa bezPovijesti = PripremiGraf(DvijeKonfiguracije(), runovi, Analiziraj(DvijeKonfiguracije(), runovi, {3.0}, 0.05));
    // A target was given, but without histories no time to it can be told, so that plot is absent
    // as well.
    EXPECT_FALSE(bezPovijesti.ImaDoCilja());
    EXPECT_FALSE(bezPovijesti.ImaKonvergenciju());
    // SpremiGraf returns an error text, and an empty one means success.
    ASSERT_EQ(SpremiGraf((m / "kutije.png").string(), bezPovijesti), "");
    const QImage kutije(QString::fromStdString((m / "kutije.png").string()));
    ASSERT_FALSE(kutije.isNull());
    EXPECT_EQ(kutije.size(), VelicinaGrafa(bezPovijesti));

    for (ZapisRuna &r : runovi)
        r.Povijest = {{0, r.Najbolja / 2, 0, 0}, {50, r.Najbolja, 0, 0}};
    const PodaciGrafa sPovijesti = PripremiGraf(DvijeKonfiguracije(), runovi, {});
    ASSERT_TRUE(sPovijesti.ImaKonvergenciju());
    EXPECT_EQ(sPovijesti.Konfiguracije[1].Konvergencija.size(), 2u);
    // The median of the final values 5 to 9.
    EXPECT_EQ(sPovijesti.Konfiguracije[1].Konvergencija[1].Medijan, 7.0);
    ASSERT_EQ(SpremiGraf((m / "oba.PNG").string(), sPovijesti), "");
    // The format is named for the reader, so the test rests on the file's content and not on its
    // upper-case ending.
    const QImage oba(QString::fromStdString((m / "oba.PNG").string()), "PNG");
    ASSERT_FALSE(oba.isNull());
    EXPECT_GT(oba.width(), kutije.width());
    // Each configuration's boxes and curves in its own colour.
    for (std::size_t i = 0; i < 2; ++i) {
        // The curves add to the colour of the boxes, so each colour must cover more pixels here
        // than in the picture with boxes alone.
        EXPECT_GT(Pikseli(oba, BojaKonfiguracije(i)), 200) << i;
        EXPECT_GT(Pikseli(oba, BojaKonfiguracije(i)), Pikseli(kutije, BojaKonfiguracije(i))) << i;
    }

    ASSERT_EQ(SpremiGraf((m / "oba.svg").string(), sPovijesti), "");
    const std::string svg = pomoc::Procitaj(m / "oba.svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    // The names can be found in the SVG because its labels are written as text and not as
    // outlines.
    EXPECT_NE(svg.find("k02"), std::string::npos);
    EXPECT_NE(svg.find("VELPOP=100"), std::string::npos);

    // Curves that start far below the axis stay inside the frame, in SVG
    // too: nothing of a configuration's colour under the plot.
    for (ZapisRuna &r : runovi)
        r.Povijest = {{0, -1000.0, 0, 0}, {2, r.Najbolja / 2, 0, 0}, {100, r.Najbolja, 0, 0}};
    const PodaciGrafa strmo = PripremiGraf(DvijeKonfiguracije(), runovi, {});
    for (const std::string ime : {"strmo.png", "strmo.svg"}) {
        ASSERT_EQ(SpremiGraf((m / ime).string(), strmo), "");
        // Both formats end up as an image of the same size, so the pixel checks below serve for
        // either.
        QImage slika(VelicinaGrafa(strmo), QImage::Format_RGB32);
        if (ime.ends_with(".svg")) {
            // A new QImage has undefined content, and the unpainted parts would otherwise give
            // random counts.
            slika.fill(Qt::white);
            QSvgRenderer svg(QString::fromStdString((m / ime).string()));
            // The painter ends with this block, before the image is copied and counted.
            QPainter p(&slika);
            svg.render(&p);
        } else {
            slika.load(QString::fromStdString((m / ime).string()));
        }
        // The lowest 50 pixels lie under the plot frame; a curve that is not clipped would run
        // down into them from -1000.
        const QImage ispod = slika.copy(0, slika.height() - 50, slika.width(), 50);
        for (std::size_t i = 0; i < 2; ++i)
            EXPECT_EQ(Pikseli(ispod, BojaKonfiguracije(i)), 0) << ime << " " << i;
        // Guards the zero counts above: an empty picture would pass them too.
        EXPECT_GT(Pikseli(slika, BojaKonfiguracije(1)), 200) << ime;
    }

    // With a target, a third plot: one step curve per configuration, in
    // its colour, right of the other two.
    for (ZapisRuna &r : runovi)
        r.Povijest = {{0, r.Najbolja / 2, std::nullopt, std::nullopt}, {50, r.Najbolja, std::nullopt, std::nullopt}};
    const PodaciGrafa doCilja = PripremiGraf(DvijeKonfiguracije(), runovi, Analiziraj(DvijeKonfiguracije(), runovi, {5.5}, 0.05));
    ASSERT_TRUE(doCilja.ImaDoCilja());
    // The runs carry no evaluation numbers, so the axis falls back to generations.
    EXPECT_EQ(doCilja.OsDoCilja, Os::Generacije);
    // k01 (2 ... 6) reaches 5.5 once in five runs, k02 (5 ... 9) in four.
    EXPECT_EQ(doCilja.Konfiguracije[0].DoCilja, (std::vector<Stepenica>{{50.0, 0.2}}));
    // The halved values at generation 0 reach at most 4.5, so the successes all fall at generation
    // 50: 6, 7, 8 and 9 out of five runs make 0.8.
    EXPECT_EQ(doCilja.Konfiguracije[1].DoCilja, (std::vector<Stepenica>{{50.0, 0.8}}));
    ASSERT_EQ(SpremiGraf((m / "tri.png").string(), doCilja), "");
    const QImage tri(QString::fromStdString((m / "tri.png").string()));
    ASSERT_EQ(tri.size(), VelicinaGrafa(doCilja));
    EXPECT_GT(tri.width(), oba.width());
    // Cuts off the width of the picture with two plots, which leaves the third plot alone to be
    // searched for both colours.
    const QImage treci = tri.copy(oba.width(), 0, tri.width() - oba.width(), tri.height());
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_GT(Pikseli(treci, BojaKonfiguracije(i)), 200) << i;

    // The folder does not exist, so saving must report an error text.
    EXPECT_NE(SpremiGraf((m / "nema" / "x.png").string(), sPovijesti), "");
    // The ending is compared without regard to case.
    EXPECT_TRUE(PodrzanGraf("a.Svg"));
    EXPECT_FALSE(PodrzanGraf("a.jpg"));

    // A name is its bytes, UTF-8 or not.
    for (const std::string ime : {"p\xff.png", "\xe8" "a\xb9.SVG"}) {
        // Both names hold bytes that are not valid UTF-8. The second literal is split because the
        // letter a would otherwise be read as a further hex digit of the escape before it.
        EXPECT_TRUE(PodrzanGraf(ime));
        ASSERT_EQ(SpremiGraf((m / ime).string(), strmo), "");
        EXPECT_TRUE(std::filesystem::is_regular_file(m / ime)) << ime;
        // The first four bytes tell the format: the PNG signature, or the start of an XML
        // declaration for SVG.
        EXPECT_EQ(pomoc::Procitaj(m / ime).substr(0, 4), ime.ends_with(".png") ? "\x89PNG" : "<?xm") << ime;
    }

}

}  // namespace
