// The steady-state and tournament schemes, step by step on small populations
// with hand-set values, and their generation loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

#include "engine/Operatori.h"
#include "engine/Sheme.h"
#include "engine/Slucajno.h"
#include "engine/Stanje.h"
#include "engine/tests/TestStroja.h"

namespace fs = std::filesystem;

namespace {

// Sets the generator so that its next 15-bit draw is d.
void SljedeceIzvlacenje(uint32_t d)
{
    // The generator steps as state * a + 1 modulo 2^32, and the draw is read from bit 16 upward.
    // Solving for the state before the step needs the inverse of a, which exists because a is odd.
    const uint32_t a = 22695477u;
    uint32_t inverz = a;
    // An odd number is its own inverse modulo 8, so 3 low bits are right at the start. Each pass
    // doubles them, to 6, 12, 24 and 48, which covers the 32 needed.
    for (int i = 0; i < 5; ++i)
        inverz *= 2u - a * inverz;
    // For d = 0 the subtraction wraps to 0xFFFFFFFF, which is the value wanted modulo 2^32: the
    // step adds 1 and lands on 0.
    StanjeGeneratora = ((d << 16) - 1u) * inverz;
}

// Offers two ways to a population: Postavi sets values by hand, without evaluating, and Nova draws
// one from the generator. Both store it in the global Populacija, which SteadyState and Turnirska
// work on without being handed it. Both also release the population before, so a reference from an
// earlier call is dead after the next one.
class ShemeTest : public TestStroja {
protected:
    void SetUp() override
    {
        TestStroja::SetUp();
        std::strcpy(Param.ImeIzlaz, (mapa / "izlaz.out").string().c_str());
        Param.RbrFje = 8;  // every evaluation gives 0.0
        Param.Reprezent = 1;
        Param.Dim = 1;
        Param.DG[0] = -100.0;
        Param.GG[0] = 100.0;
        Param.MaxV = 1000.0;  // evaluations never move the record
    }
    void TearDown() override
    {
        TestStroja::TearDown();
    }
    // A population with the given values; individual i has X[0] = 10 i.
    POPULACIJA &Postavi(const std::vector<double> &dobrote)
    {
        OslobodiPopulaciju(Populacija);
        Populacija = new POPULACIJA();
        int i = 0;
        for (double f : dobrote) {
            KROMOSOM *c = new KROMOSOM();
            c->Rbr = i;
            c->BrBitova = 8;
            c->Dobrota = f;
            // Genes that differ between individuals let a test tell from the contents alone who
            // was replaced and whose genes a child carries.
            c->X[0] = 10.0 * i;
            c->Bin[0] = static_cast<uint32_t>(i);
            Populacija->Jedinke[i++] = c;
            Populacija->Vel = i;
        }
        return *Populacija;
    }
    // A random, evaluated population from the current parameters.
    POPULACIJA &Nova(int32_t vel)
    {
        OslobodiPopulaciju(Populacija);
        // Replaces the high record value of SetUp, so evaluations above 0.0 can take the record in
        // tests that use Nova.
        Param.MaxV = 0.0;
        Populacija = NovaPopulacija(vel);
        return *Populacija;
    }
    // Collects the genes in use, individual by individual, and not their Dobrota, so two runs or
    // two moments can be compared as a whole.
    std::vector<double> Vrijednosti(const POPULACIJA &p) const
    {
        std::vector<double> v;
        for (int i = 0; i < p.Vel; ++i)
            for (int j = 0; j < Param.Dim; ++j)
                v.push_back(Param.Reprezent == 1 ? p.Jedinke[i]->X[j] : p.Jedinke[i]->Bin[j]);
        return v;
    }

};

TEST_F(ShemeTest, StatisticsFindBestAndWorstAndBuildTheWheel)
{
    POPULACIJA &p = Postavi({3.0, 1.0, 5.0, 1.0, 5.0});
    Statistika(p);
    EXPECT_EQ(Param.Max.load(), 2);  // ties keep the lower index
    EXPECT_EQ(p.Najgori, 1);
    EXPECT_EQ(Param.MaxV.load(), 1000.0);
    // Each slice is the distance from the best value 5, so the wheel adds up 2, 4, 0, 4, 0 and the
    // best has no slice. Relativno is measured the other way, from the worst value 1.
    const double kum[] = {2.0, 6.0, 6.0, 10.0, 10.0};
    const double relativno[] = {2.0, 0.0, 4.0, 0.0, 4.0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(p.Kum[i], kum[i]) << i;
        EXPECT_EQ(p.Relativno[i], relativno[i]) << i;
    }

    // A lone individual is both best and worst, and its wheel has a total of zero.
    POPULACIJA &jedan = Postavi({-7.0});
    Statistika(jedan);
    EXPECT_EQ(Param.Max.load(), 0);
    EXPECT_EQ(jedan.Najgori, 0);
    EXPECT_EQ(jedan.Kum[0], 0.0);
}

struct Kolo {
    const char *ime;
    std::vector<double> dobrote;
    int32_t m;
    // The raw draw, scaled by the wheel's total. With a total of 15, 10922 gives about 4.9998 and
    // stays within the first slice, which ends at 5; 10923 gives about 5.0003 and falls to index
    // 2.
    uint32_t prvoIzvlacenje;
    std::vector<int32_t> eliminirani, prezivjeli;
};

class WheelTest : public ShemeTest, public ::testing::WithParamInterface<Kolo> {};

TEST_P(WheelTest, EliminatesFromTheWheel)
{
    const Kolo &k = GetParam();
    POPULACIJA &p = Postavi(k.dobrote);
    Param.M = k.m;
    // Eliminacija works on the wheel that this call builds, so it has to come first.
    Statistika(p);
    SljedeceIzvlacenje(k.prvoIzvlacenje);
    const uint32_t pocetak = StanjeGeneratora;
    for (int i = 0; i < k.m; ++i)
        Slucajno15();  // one draw per elimination
    const uint32_t kraj = StanjeGeneratora;
    StanjeGeneratora = pocetak;

    Eliminacija(p);
    EXPECT_EQ(StanjeGeneratora, kraj);
    // The eliminated are listed in the order they were picked, the survivors by rising index.
    EXPECT_EQ(std::vector<int32_t>(p.Eliminirani, p.Eliminirani + k.m), k.eliminirani);
    EXPECT_EQ(std::vector<int32_t>(p.Prezivjeli, p.Prezivjeli + k.prezivjeli.size()), k.prezivjeli);
    // Elimination marks an entry in the wheel itself; a running sum of distances from the best
    // never goes below zero, so -1.0 cannot be mistaken for one.
    for (int32_t e : k.eliminirani)
        EXPECT_EQ(p.Kum[e], -1.0);
}

// A NaN stays in every sum it enters and makes each ordered comparison false, which is how a
// target that no entry reaches is produced.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Values (5, 10, 0, 10): best index 1, worst 2, wheel (5, 5, 15, 15).
INSTANTIATE_TEST_SUITE_P(
    Picks, WheelTest,
    ::testing::Values(Kolo{"TargetZeroTakesTheFirst", {5, 10, 0, 10}, 1, 0, {0}, {1, 2, 3}},
                      Kolo{"FullTargetTakesTheWorst", {5, 10, 0, 10}, 1, 32767, {2}, {0, 1, 3}},
                      Kolo{"JustBelowTheFirstSliceEnd", {5, 10, 0, 10}, 1, 10922, {0}, {1, 2, 3}},
                      Kolo{"JustAboveTheFirstSliceEnd", {5, 10, 0, 10}, 1, 10923, {2}, {0, 1, 3}},
                      // After 2 leaves, the wheel is (5, 5, -, 5): any target takes 0.
                      Kolo{"TheWheelShrinks", {5, 10, 0, 10}, 2, 32767, {2, 0}, {1, 3}},
                      Kolo{"AllEqualTakesTheFirstM", {4, 4, 4, 4, 4}, 3, 20000, {0, 1, 2}, {3, 4}},
                      // A NaN value spoils the wheel: no entry reaches the
                      // target, and the last unmarked one but the best goes.
                      Kolo{"NoneReachesTheTarget", {1, NaN, 0}, 1, 5, {2}, {0, 1}},
                      Kolo{"FallbackSkipsTheBest", {0, NaN, 1}, 1, 5, {1}, {0, 2}},
                      Kolo{"NoElimination", {1, 2, 3}, 0, 5, {}, {0, 1, 2}}),
    [](const auto &info) { return std::string(info.param.ime); });

TEST_F(ShemeTest, ChildrenOfTwoSurvivorsReplaceTheEliminated)
{
    // Vel 4, M 2: every child has the same two parents, in either order.
    for (uint32_t sjeme : {1u, 2u, 3u, 99u}) {
        SCOPED_TRACE(sjeme);
        POPULACIJA &p = Postavi({0, 0, 0, 0});
        p.Jedinke[1]->X[0] = 1.0;
        p.Jedinke[3]->X[0] = 3.0;
        // The lists are filled by hand in place of an elimination, which lets the test fix both
        // parents and use an unsorted order of targets.
        p.Prezivjeli[0] = 1;
        p.Prezivjeli[1] = 3;
        p.Eliminirani[0] = 2;
        p.Eliminirani[1] = 0;
        // Any value but 0.0 would do: it has to differ from what the evaluation of a child gives.
        p.Jedinke[0]->Dobrota = p.Jedinke[2]->Dobrota = 7.0;
        Param.M = 2;
        StanjeGeneratora = sjeme;
        Reprodukcija(p);
        for (int t : {0, 2}) {
            // The replaced genes were 0 and 20, both outside 1 to 3, so a slot left unreplaced
            // would be noticed.
            EXPECT_GE(p.Jedinke[t]->X[0], 1.0);
            EXPECT_LE(p.Jedinke[t]->X[0], 3.0);
            EXPECT_EQ(p.Jedinke[t]->Dobrota, 0.0);  // evaluated
        }
        EXPECT_EQ(p.Jedinke[1]->X[0], 1.0);
        EXPECT_EQ(p.Jedinke[3]->X[0], 3.0);
    }
}

TEST_F(ShemeTest, SteadyStateMutationNeverTouchesTheBest)
{
    for (int32_t reprezent : {0, 1}) {
        SCOPED_TRACE(reprezent);
        POPULACIJA &p = Postavi({0, 0, 0});
        Param.Reprezent = reprezent;
        Param.BrB = 8;
        Param.MaxGen = 10;
        Param.RbrGen = 0;
        Param.Max = 1;
        // If the best were not spared, 40 picks among three individuals would all miss it about
        // once in ten million runs.
        Param.BrMut = 40;
        const KROMOSOM najbolji = *p.Jedinke[1];
        MutacijaSteadyState(p);
        EXPECT_EQ(std::memcmp(&najbolji, p.Jedinke[1], sizeof najbolji), 0);
        // One changed individual is enough, since repeated flips can restore a binary gene.
        const bool promijenjeni = reprezent == 0 ? p.Jedinke[0]->Bin[0] != 0u || p.Jedinke[2]->Bin[0] != 2u
                                                 : p.Jedinke[0]->X[0] != 0.0 || p.Jedinke[2]->X[0] != 20.0;
        EXPECT_TRUE(promijenjeni);
    }
}

TEST_F(ShemeTest, SteadyStateMutationOfOneBitPerGeneAndNoneWhenNotAsked)
{
    Param.Reprezent = 0;
    Param.Dim = 3;
    // With two individuals and index 0 the best, the mutation can fall on index 1 alone, so the
    // test knows where to look.
    POPULACIJA &p = Postavi({0, 0});
    Param.Max = 0;
    Param.BrMut = 1;
    const KROMOSOM prije = *p.Jedinke[1];
    MutacijaSteadyState(p);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(std::popcount(prije.Bin[i] ^ p.Jedinke[1]->Bin[i]), 1) << i;

    Param.BrMut = 0;
    const uint32_t stanje = StanjeGeneratora;
    MutacijaSteadyState(p);
    EXPECT_EQ(StanjeGeneratora, stanje);
}

TEST_F(ShemeTest, SteadyStateWithAllValuesEqualReplacesTheFirstM)
{
    // Equal values leave every slice empty, so the first two indices go, index 0 among them
    // although ties make it the best.
    POPULACIJA &p = Postavi({0, 0, 0, 0, 0});
    Param.Kako = 1;
    Param.M = 2;
    Param.BrMut = 0;
    Param.MaxGen = 1;
    SteadyState();
    EXPECT_EQ(Param.RbrGen.load(), 1);
    // Children of survivors 2, 3, 4 (values 20, 30, 40) replace 0 and 1.
    for (int t : {0, 1}) {
        EXPECT_GE(p.Jedinke[t]->X[0], 20.0);
        EXPECT_LE(p.Jedinke[t]->X[0], 40.0);
    }
    for (int s : {2, 3, 4})
        EXPECT_EQ(p.Jedinke[s]->X[0], 10.0 * s);
}

TEST_F(ShemeTest, SteadyStateWithoutEliminationOnlyMutates)
{
    Param.Dim = 2;
    Param.RbrFje = 10;
    POPULACIJA &p = Nova(6);
    Param.M = 0;
    Param.BrMut = 0;
    Param.MaxGen = 3;
    const std::vector<double> prije = Vrijednosti(p);
    const uint32_t stanje = StanjeGeneratora;
    SteadyState();
    EXPECT_EQ(Vrijednosti(p), prije);
    EXPECT_EQ(StanjeGeneratora, stanje);
    EXPECT_EQ(Param.RbrGen.load(), 3);
    // Elimination still runs with M at 0 and lists everyone as a survivor.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(p.Prezivjeli[i], i);

    Param.BrMut = 2;
    // The loop starts its count from 0 again, so three more generations run although RbrGen
    // already equals MaxGen.
    SteadyState();
    EXPECT_NE(Vrijednosti(p), prije);
}

TEST_F(ShemeTest, GenerationLoopsCountAndStop)
{
    struct Slucaj {
        int32_t kako, maxGen, next, rbrGen;
        bool crta;  // draws anything
    };
    // With Next at 2 the first generation still does its work and draws, but the loop ends before
    // it is counted, so RbrGen stays 0.
    const Slucaj slucajevi[] = {
        {1, 0, 1, 0, false}, {1, 5, 1, 5, true}, {1, 5, 2, 0, true},
        {0, 0, 1, 0, false}, {0, 5, 1, 5, true}, {0, 5, 2, 0, true},
    };
    Param.Dim = 2;
    Param.RbrFje = 10;
    Param.M = 2;
    Param.BrMut = 2;
    for (const Slucaj &s : slucajevi) {
        SCOPED_TRACE(::testing::Message() << s.kako << " " << s.maxGen << " " << s.next);
        Nova(8);
        Param.MaxGen = s.maxGen;
        Param.Next = s.next;
        // A stale count that matches none of the expected ones, to show that the loop resets it
        // even when it runs no generation.
        Param.RbrGen = 9;
        // Taken after Nova, whose own draws would otherwise count as the loop's.
        const uint32_t stanje = StanjeGeneratora;
        if (s.kako == 0)
            Turnirska();
        else
            SteadyState();
        EXPECT_EQ(Param.RbrGen.load(), s.rbrGen);
        EXPECT_EQ(StanjeGeneratora != stanje, s.crta);
        EXPECT_EQ(Param.Next.load(), s.next);
    }
}

struct Turnirski {
    const char *ime;
    double fa, fb, fc;
    // Letters name the parts in the order they are drawn. The order of the two parents matters,
    // because the child is blended from prvi toward drugi.
    char gubitnik, prvi, drugi;
};

class TournamentTest : public ShemeTest, public ::testing::WithParamInterface<Turnirski> {};

TEST_P(TournamentTest, TheLowestLosesToAChildOfTheOtherTwo)
{
    const Turnirski &t = GetParam();
    for (uint32_t sjeme : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(sjeme);
        POPULACIJA &p = Postavi({0, 0, 0});
        {
            // Crossing copies leaves the population as Postavi made it.
            KROMOSOM A = *p.Jedinke[0], B = *p.Jedinke[1];
            Krizaj(A, B);  // the working child exists before the draws below
        }
        // Which individual plays which part comes from the draws.
        StanjeGeneratora = sjeme;
        int32_t uloga[3];
        uloga[0] = static_cast<int32_t>(SlucajnoDo(3));
        // A part already taken is drawn again, so the number of draws varies with the seed and the
        // loops have to mirror the tournament's own.
        do
            uloga[1] = static_cast<int32_t>(SlucajnoDo(3));
        while (uloga[1] == uloga[0]);
        do
            uloga[2] = static_cast<int32_t>(SlucajnoDo(3));
        while (uloga[2] == uloga[0] || uloga[2] == uloga[1]);
        const double mijesanje = Slucajno15() * (1.0 / 32767.0);
        auto kojeg = [&](char u) { return uloga[u - 'a']; };
        // The values can be placed once the parts are known, since the picks do not depend on
        // them; the genes stay at 10 i.
        p.Jedinke[kojeg('a')]->Dobrota = t.fa;
        p.Jedinke[kojeg('b')]->Dobrota = t.fb;
        p.Jedinke[kojeg('c')]->Dobrota = t.fc;
        const double x1 = p.Jedinke[kojeg(t.prvi)]->X[0], x2 = p.Jedinke[kojeg(t.drugi)]->X[0];

        StanjeGeneratora = sjeme;
        Turnir(p);
        const int32_t gubitnik = kojeg(t.gubitnik);
        EXPECT_EQ(p.Jedinke[gubitnik]->X[0], mijesanje * (x2 - x1) + x1);
        // The cases use values from 1 to 3, so 0.0 can come from an evaluation alone, and the
        // other two must not show it.
        EXPECT_EQ(p.Jedinke[gubitnik]->Dobrota, 0.0);
        for (int i = 0; i < 3; ++i)
            if (i != gubitnik) {
                EXPECT_EQ(p.Jedinke[i]->X[0], 10.0 * i);
                EXPECT_NE(p.Jedinke[i]->Dobrota, 0.0);
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Losers, TournamentTest,
                         ::testing::Values(Turnirski{"ALowest", 1, 2, 3, 'a', 'c', 'b'},
                                           Turnirski{"BLowest", 3, 1, 2, 'b', 'a', 'c'},
                                           Turnirski{"CLowest", 2, 3, 1, 'c', 'a', 'b'},
                                           Turnirski{"AllEqual", 2, 2, 2, 'c', 'a', 'b'},
                                           Turnirski{"AAndBTieBelowC", 1, 1, 3, 'b', 'a', 'c'},
                                           Turnirski{"CTiesWithB", 3, 1, 1, 'c', 'a', 'b'},
                                           Turnirski{"CTiesWithA", 1, 3, 1, 'c', 'a', 'b'}),
                         [](const auto &info) { return std::string(info.param.ime); });

TEST_F(ShemeTest, TournamentMutationSparesTheRecordAndFlipsOneToThreeTimes)
{
    Param.Reprezent = 0;
    Param.Dim = 2;
    for (uint32_t sjeme = 1; sjeme <= 30; ++sjeme) {
        SCOPED_TRACE(sjeme);
        POPULACIJA &p = Postavi({1, 2, 3});
        // Index 2 has the highest value, yet index 1 is the one spared: the mutation goes by
        // Param.Max and not by Dobrota.
        Param.Max = 1;
        StanjeGeneratora = sjeme;
        int32_t j;
        do
            j = static_cast<int32_t>(SlucajnoDo(3));
        while (j == 1);
        // The count of flips, 1 to 3, is drawn after the individual and before the bits.
        const int32_t k = static_cast<int32_t>(SlucajnoDo(3)) + 1;
        KROMOSOM ocekivano = *p.Jedinke[j];
        MutirajBinarno(ocekivano, k);

        StanjeGeneratora = sjeme;
        const KROMOSOM najbolji = *p.Jedinke[1];
        MutirajJednu(p);
        EXPECT_EQ(std::memcmp(&najbolji, p.Jedinke[1], sizeof najbolji), 0);
        EXPECT_EQ(p.Jedinke[j]->Bin[0], ocekivano.Bin[0]);
        EXPECT_EQ(p.Jedinke[j]->Bin[1], ocekivano.Bin[1]);
        EXPECT_EQ(p.Jedinke[j]->Dobrota, 0.0);
    }
}

TEST_F(ShemeTest, TournamentIgnoresEliminationAndMutationCounts)
{
    Param.Dim = 3;
    Param.RbrFje = 10;
    Param.MaxGen = 20;
    std::vector<double> rezultati[2];
    for (int n = 0; n < 2; ++n) {
        // Each run from the same start: same seed, no working child yet.
        delete RadnoDijete;
        // With the pointer cleared, both runs create the child anew and spend the same draws on
        // it. A child left from the first run would shift every draw of the second.
        RadnoDijete = nullptr;
        StanjeGeneratora = 2024;
        Param.RbrGen = 0;
        // Must follow the seeding, so that both runs start from the same individuals.
        Nova(5);
        Param.M = n == 0 ? 0 : 3;
        Param.BrMut = n == 0 ? 0 : 50;
        Turnirska();
        rezultati[n] = Vrijednosti(*Populacija);
    }
    EXPECT_EQ(rezultati[0], rezultati[1]);
}

}  // namespace
