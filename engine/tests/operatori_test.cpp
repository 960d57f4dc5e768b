// Crossover, the two mutations and the mutation scale. Expected values are
// worked out from the very draws the operator will make: the generator's
// state is saved, the draws are made by hand, and the state is put back.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/Matematika.h"
#include "engine/Operatori.h"
#include "engine/Slucajno.h"
#include "engine/Stanje.h"
#include "engine/tests/TestStroja.h"

namespace fs = std::filesystem;

namespace {

// Predicts each operator's result gene by gene, so a change in the number or order of draws fails
// as surely as a wrong formula. The tests share the engine's globals: Binarno and Realno fill
// Param, Jedinka builds parents outside any population, and StanjeGeneratora is rewound between
// the prediction and the call. Krizaj writes into the global RadnoDijete, whose creation takes
// draws of its own. A test therefore has to create it first or count those draws in.
class OperatoriTest : public TestStroja {
protected:
    void SetUp() override
    {
        TestStroja::SetUp();
        std::strcpy(Param.ImeIzlaz, (mapa / "izlaz.out").string().c_str());
        Param.RbrFje = 8;  // every value 0.0
        // Well above the 0.0 that each evaluation gives, so no evaluation here beats the record
        // value.
        Param.MaxV = 100.0;
        // The crossover tests number their individuals from 1, so neither parent counts as the
        // best until a test sets Max itself.
        Param.Max = 0;
    }
    void TearDown() override
    {
        TestStroja::TearDown();
    }
    // The range 0 to 1 keeps decoding simple: a gene of 10 bits stands for Bin / 1023.0.
    void Binarno(int32_t dim, int32_t brb)
    {
        Param.Reprezent = 0;
        Param.Dim = dim;
        Param.BrB = brb;
        for (int i = 0; i < dim; ++i) {
            Param.DG[i] = 0.0;
            Param.GG[i] = 1.0;
        }
    }
    void Realno(int32_t dim, double dg, double gg)
    {
        Param.Reprezent = 1;
        Param.Dim = dim;
        for (int i = 0; i < dim; ++i) {
            Param.DG[i] = dg;
            Param.GG[i] = gg;
        }
    }
    static KROMOSOM Jedinka(int32_t rbr, int32_t brb)
    {
        KROMOSOM c{};
        c.Rbr = rbr;
        c.BrBitova = brb;
        // The objective gives 0.0, so a Dobrota still at 5.0 shows an individual that was not
        // evaluated, and 0.0 one that was.
        c.Dobrota = 5.0;
        return c;
    }

};

TEST_F(OperatoriTest, BinaryChildInheritsAgreedBitsAndDrawsTheOthers)
{
    Binarno(3, 4);
    KROMOSOM A = Jedinka(1, 4), B = Jedinka(2, 4);
    // Gene 0 agrees in some bits, gene 1 in none of its four, gene 2 in all. One equal gene does
    // not make the parents equal, so this stays a plain crossover.
    const uint32_t a[] = {12, 0, 15}, b[] = {10, 15, 15};
    std::memcpy(A.Bin, a, sizeof a);
    std::memcpy(B.Bin, b, sizeof b);

    for (uint32_t sjeme : {1u, 2u, 77u, 123456789u}) {
        SCOPED_TRACE(sjeme);
        const bool prvi = RadnoDijete == nullptr;
        StanjeGeneratora = sjeme;
        if (prvi)
            for (int i = 0; i < 3; ++i)
                Slucajno30();  // the working child is created first, at random
        uint32_t ocekivano[3];
        for (int i = 0; i < 3; ++i) {
            // Each gene takes one draw, even where the parents agree. For 12 and 10 the common
            // part is 8 and the differing bits are 6, so the child's gene is 8, 10, 12 or 14.
            const uint32_t r = Slucajno30();
            ocekivano[i] = (a[i] & b[i]) | ((a[i] ^ b[i]) & r);
        }
        const uint32_t kraj = StanjeGeneratora;

        StanjeGeneratora = sjeme;
        const KROMOSOM &dijete = Krizaj(A, B);
        // Krizaj returns a reference to the shared working child, so the next crossover overwrites
        // what an earlier result refers to.
        EXPECT_EQ(&dijete, RadnoDijete);
        EXPECT_EQ(StanjeGeneratora, kraj);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(dijete.Bin[i], ocekivano[i]) << i;
        // 1100 x 1010: bit 3 agreed 1, bit 0 agreed 0.
        EXPECT_EQ(dijete.Bin[0] & 0b1001u, 0b1000u);
        EXPECT_EQ(B.Bin[0], 10u);  // the parents stay as they were
        EXPECT_EQ(B.Dobrota, 5.0);
    }
}

TEST_F(OperatoriTest, EqualBinaryParentsGiveAFreshChildAndShakeTheSecondUnlessBest)
{
    Binarno(2, 10);
    KROMOSOM A = Jedinka(1, 10), B = Jedinka(2, 10);
    A.Bin[0] = B.Bin[0] = 300;
    A.Bin[1] = B.Bin[1] = 5;
    {
        KROMOSOM C = Jedinka(3, 10), D = Jedinka(4, 10);
        // Makes this pair unequal, so the call takes the ordinary branch. Creating the child here
        // keeps its draws out of the sequence predicted below.
        D.Bin[0] = 1;
        Krizaj(C, D);  // creates the working child
    }

    for (int32_t max : {0, 2}) {
        SCOPED_TRACE(max);
        Param.Max = max;
        KROMOSOM B2 = B;
        const uint32_t sjeme = 4242u + static_cast<uint32_t>(max);
        StanjeGeneratora = sjeme;
        // B has Rbr 2, so the pass with Max 0 shakes it and the pass with Max 2 spares it and
        // spends no draws on it.
        const bool najbolji = max == B.Rbr;
        if (!najbolji)
            MutirajBinarno(B2, 6);
        uint32_t ocekivano[2];
        // The fresh genes come after the shake in the draw order. Ten bits hold 0 to 1023, hence
        // the remainder by 1024.
        for (uint32_t &g : ocekivano)
            g = Slucajno30() % 1024u;

        StanjeGeneratora = sjeme;
        KROMOSOM Bk = B;
        const KROMOSOM &dijete = Krizaj(A, Bk);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(dijete.Bin[i], ocekivano[i]);
            EXPECT_LT(dijete.Bin[i], 1024u);
            EXPECT_EQ(Bk.Bin[i], B2.Bin[i]);
        }
        if (najbolji) {
            EXPECT_EQ(Bk.Dobrota, 5.0);  // left alone, not evaluated
        } else {
            // Flips of the same bit cancel in pairs, so a difference is a property of this seed
            // and not of every seed.
            EXPECT_NE(std::memcmp(Bk.Bin, B.Bin, sizeof B.Bin), 0);
            EXPECT_EQ(Bk.Dobrota, 0.0);  // evaluated
            EXPECT_EQ(Bk.X[0], Bk.Bin[0] / 1023.0);
        }
    }
}

TEST_F(OperatoriTest, ThirtyTwoBitGenesCrossWithoutOverflow)
{
    Binarno(2, 32);
    KROMOSOM A = Jedinka(1, 32), B = Jedinka(2, 32);
    A.Bin[0] = B.Bin[0] = 0xFFFFFFFFu;
    A.Bin[1] = B.Bin[1] = 0x80000001u;
    Param.Max = 2;  // B is the best: only the fresh genes are drawn
    // Makes sure the working child exists, so the draws predicted next are those of the genes
    // alone.
    Krizaj(A, B);
    StanjeGeneratora = 31;
    const uint32_t r0 = Slucajno30(), r1 = Slucajno30();
    StanjeGeneratora = 31;
    const KROMOSOM &dijete = Krizaj(A, B);
    // The modulus for 32 bits would be 2^32, which a uint32_t cannot hold, so the draw is expected
    // whole, without a remainder.
    EXPECT_EQ(dijete.Bin[0], r0);
    EXPECT_EQ(dijete.Bin[1], r1);

    B.Bin[0] = 0x7FFFFFFFu;  // now unequal: the high bit differs
    StanjeGeneratora = 32;
    const uint32_t s0 = Slucajno30(), s1 = Slucajno30();
    StanjeGeneratora = 32;
    const KROMOSOM &drugo = Krizaj(A, B);
    EXPECT_EQ(drugo.Bin[0], 0x7FFFFFFFu | (0x80000000u & s0));
    // The parents agree on all of gene 1, so its draw is masked out completely.
    EXPECT_EQ(drugo.Bin[1], 0x80000001u | (0u & s1));
}

TEST_F(OperatoriTest, FloatingPointChildBlendsTheParentsInOrder)
{
    Realno(2, -10.0, 10.0);
    KROMOSOM A = Jedinka(1, 0), B = Jedinka(2, 0);
    // Both are still all zeros and so equal, which shakes B as well. That does no harm, since both
    // of its genes are set again in the loop.
    Krizaj(A, B);  // creates the working child
    struct Par {
        double a, b;
    };
    // The blend runs from the first parent to the second, so swapping them mirrors the result: a
    // draw near 0.25 gives about 1.5 for (1, 3) and about 2.5 for (3, 1).
    for (const Par &p : {Par{1.0, 3.0}, Par{3.0, 1.0}}) {
        SCOPED_TRACE(p.a);
        A.X[0] = p.a;
        B.X[0] = p.b;
        A.X[1] = -2.0;
        B.X[1] = -2.0;  // one equal variable does not make equal parents
        for (uint32_t sjeme : {5u, 6u, 1000u}) {
            StanjeGeneratora = sjeme;
            const double x0 = SlucajnoIzmedu(p.a, p.b);
            const double x1 = SlucajnoIzmedu(-2.0, -2.0);
            StanjeGeneratora = sjeme;
            const KROMOSOM &dijete = Krizaj(A, B);
            EXPECT_EQ(dijete.X[0], x0);
            EXPECT_GE(dijete.X[0], 1.0);
            EXPECT_LE(dijete.X[0], 3.0);
            EXPECT_EQ(dijete.X[1], x1);
            EXPECT_EQ(B.X[0], p.b);
        }
    }
}

TEST_F(OperatoriTest, EqualFloatingPointParentsShakeBothTheSecondAndTheWorkingChild)
{
    Realno(3, 0.0, 10.0);
    KROMOSOM A = Jedinka(1, 0), B = Jedinka(2, 0);
    for (int i = 0; i < 3; ++i)
        A.X[i] = B.X[i] = 2.0 + i;
    Param.Max = 2;  // unlike the binary branch, the best is not spared
    A.X[0] = 9.0;
    Krizaj(A, B);  // creates the working child, from a blend

    A.X[0] = B.X[0];
    for (uint32_t sjeme : {8u, 9u, 10u, 11u}) {
        SCOPED_TRACE(sjeme);
        // The child is shaken from whatever it held before, so the prediction has to start from a
        // copy of its present contents, which change with each pass.
        KROMOSOM B2 = B, R2 = *RadnoDijete;
        StanjeGeneratora = sjeme;
        // The second parent is shaken first, at scale 0.1, and the child after it at full scale.
        // The other order would give each of them the other's draws.
        MutirajRealno(B2, 0.1);
        MutirajRealno(R2, 1.0);
        const uint32_t kraj = StanjeGeneratora;

        StanjeGeneratora = sjeme;
        KROMOSOM Bk = B;
        const KROMOSOM &dijete = Krizaj(A, Bk);
        EXPECT_EQ(StanjeGeneratora, kraj);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Bk.X[i], B2.X[i]) << i;
            EXPECT_EQ(dijete.X[i], R2.X[i]) << i;
        }
        EXPECT_EQ(Bk.Dobrota, 0.0);  // evaluated
    }
}

TEST_F(OperatoriTest, TheWorkingChildIsMadeOnceAndKept)
{
    Realno(2, 0.0, 1.0);
    KROMOSOM A = Jedinka(1, 0), B = Jedinka(2, 0);
    A.X[0] = 0.25;
    B.X[0] = 0.75;
    const KROMOSOM &prvo = Krizaj(A, B);
    KROMOSOM *radno = RadnoDijete;
    ASSERT_NE(radno, nullptr);
    // An equal address alone would not prove that the object was kept, since a new allocation can
    // land in the same place; this mark does.
    RadnoDijete->X[30] = 123.0;  // a slot no crossover touches

    Param.Reprezent = 2;  // other representations leave the child alone
    const KROMOSOM prije = *RadnoDijete;
    const uint32_t stanje = StanjeGeneratora;
    const KROMOSOM &drugo = Krizaj(A, B);
    EXPECT_EQ(&prvo, &drugo);
    EXPECT_EQ(RadnoDijete, radno);
    EXPECT_EQ(StanjeGeneratora, stanje);
    EXPECT_EQ(std::memcmp(&prije, RadnoDijete, sizeof prije), 0);
    EXPECT_EQ(RadnoDijete->X[30], 123.0);
}

TEST_F(OperatoriTest, BinaryMutationFlipsDrawnBitsInEveryGene)
{
    struct Slucaj {
        int32_t brb, k;
    };
    // With one bit, two flips must cancel. A single flip must change exactly one bit, and 32 bits
    // cover the full word.
    const Slucaj slucajevi[] = {{1, 2}, {4, 1}, {4, 3}, {10, 6}, {32, 5}};
    Param.Dim = 3;
    for (const Slucaj &s : slucajevi) {
        SCOPED_TRACE(::testing::Message() << s.brb << " " << s.k);
        KROMOSOM c = Jedinka(0, s.brb);
        c.Bin[0] = 0;
        c.Bin[1] = 0xA5A5A5A5u;
        c.Bin[2] = 7;
        c.Bin[3] = 99;  // beyond Dim
        KROMOSOM ocekivano = c;
        StanjeGeneratora = 555;
        // The flips are drawn gene by gene, and a bit drawn twice returns to its old value.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < s.k; ++j)
                ocekivano.Bin[i] ^= 1u << (SlucajnoDo(static_cast<uint32_t>(s.brb)) & 31u);
        const uint32_t kraj = StanjeGeneratora;

        StanjeGeneratora = 555;
        MutirajBinarno(c, s.k);
        EXPECT_EQ(StanjeGeneratora, kraj);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(c.Bin[i], ocekivano.Bin[i]) << i;
        if (s.brb == 1) {
            EXPECT_EQ(c.Bin[0], 0u);  // both flips hit bit 0
        }
        if (s.k == 1) {
            EXPECT_EQ(std::popcount(c.Bin[0]), 1);
        }
        // Shifting a 32-bit 1 by 32 is undefined, so the full width is left out. Gene 0 started at
        // 0, so any bit at or above the width would show.
        if (s.brb < 32) {
            EXPECT_LT(c.Bin[0], 1u << s.brb);
        }
    }
}

TEST_F(OperatoriTest, BinaryMutationWithNoFlipsDrawsNothing)
{
    Param.Dim = 3;
    for (int32_t k : {0, -4}) {
        KROMOSOM c = Jedinka(0, 8);
        c.Bin[0] = 17;
        StanjeGeneratora = 9;
        MutirajBinarno(c, k);
        EXPECT_EQ(StanjeGeneratora, 9u);
        EXPECT_EQ(c.Bin[0], 17u);
    }
}

TEST_F(OperatoriTest, RealMutationRedrawsAThirdWithinTheScaledRange)
{
    Realno(4, 0.0, 10.0);
    struct Granice {
        double x, lo, hi;  // for s = 0.1
    };
    // At scale 0.1 the range of 10 gives a window of 1 to either side, cut at the bounds: 9.8
    // yields 8.8 to 10.0 and not 10.8.
    const Granice g[] = {{0.5, 0.0, 1.5}, {9.8, 8.8, 10.0}, {5.0, 4.0, 6.0}, {0.0, 0.0, 1.0}};
    int pomaknutih = 0;
    for (uint32_t sjeme = 1; sjeme <= 20; ++sjeme) {
        for (double s : {0.1, 1.0}) {
            KROMOSOM c = Jedinka(0, 0);
            for (int i = 0; i < 4; ++i)
                c.X[i] = g[i].x;
            double ocekivano[4];
            StanjeGeneratora = sjeme;
            for (int i = 0; i < 4; ++i) {
                ocekivano[i] = g[i].x;
                // One draw decides whether the gene moves, and a second follows at once if it
                // does, so the two kinds of draw interleave.
                if (SlucajnoDo(3) == 0)
                    ocekivano[i] = s == 1.0 ? SlucajnoIzmedu(0.0, 10.0) : SlucajnoIzmedu(g[i].lo, g[i].hi);
            }
            StanjeGeneratora = sjeme;
            MutirajRealno(c, s);
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(c.X[i], ocekivano[i]) << sjeme << " " << s << " " << i;
                pomaknutih += c.X[i] != g[i].x;
            }
        }
    }
    // The comparisons above would also pass if no gene were ever chosen; this makes sure that some
    // were.
    EXPECT_GT(pomaknutih, 0);
}

TEST_F(OperatoriTest, MutationScaleShrinksTowardTheLastGeneration)
{
    Param.MaxGen = 100;
    for (uint32_t sjeme : {3u, 4u, 5u, 6u}) {
        StanjeGeneratora = sjeme;
        // Both ends can occur: a draw of 0 gives 0.0 and a draw of 32767 gives 1.0.
        const double u = Slucajno15() * (1.0 / 32767.0);
        const uint32_t kraj = StanjeGeneratora;

        Param.RbrGen = 0;
        StanjeGeneratora = sjeme;
        EXPECT_EQ(SkalaMutacije(), 1.0 - u);
        EXPECT_EQ(StanjeGeneratora, kraj);

        Param.RbrGen = 50;
        StanjeGeneratora = sjeme;
        // Halfway through, the exponent is 0.5^5 = 0.03125. For u = 0.5 the scale falls from 0.5
        // at generation 0 to about 0.021.
        EXPECT_EQ(SkalaMutacije(), 1.0 - Potencija(u, Potencija(0.5, 5.0)));

        Param.RbrGen = 99;
        StanjeGeneratora = sjeme;
        const double kasno = SkalaMutacije();
        EXPECT_GE(kasno, 0.0);
        // At u = 0 and u = 1 the power leaves u as it is, so the scale does not shrink there and a
        // strict comparison would fail.
        if (u > 0.0 && u < 1.0) {
            EXPECT_LT(kasno, 1.0 - u);
        }
    }
}

}  // namespace
