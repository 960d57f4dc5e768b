// Individuals and the population: creation, decoding, copying, evaluation
// with the best-so-far record and the progress rule.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/Kromosom.h"
#include "engine/Slucajno.h"
#include "engine/Stanje.h"
#include "engine/tests/TestStroja.h"

namespace fs = std::filesystem;

namespace {

// Fixture for tests that set Param, ZadnjiIspis and StanjeGeneratora directly and then call the
// engine's functions on individuals. SetUp points the report at a file in the test's own folder
// and gives it a line format, so a test can tell through Izlaz whether an evaluation reported
// anything.
class KromosomTest : public TestStroja {
protected:
    void SetUp() override
    {
        TestStroja::SetUp();
        izlaz = (mapa / "izlaz.out").string();
        std::strcpy(Param.ImeIzlaz, izlaz.c_str());
        std::strcpy(Param.IspForm, "R F.");
    }
    void TearDown() override
    {
        TestStroja::TearDown();
    }
    // Reads in binary so that the \r\n line ends arrive unchanged. A report file that was never
    // created gives an empty string, which is what the tests for "no line" compare with.
    std::string Izlaz() const
    {
        std::ifstream f(izlaz, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    std::string izlaz;
};

// NoviKromosom hands over a raw pointer that the test must delete. Holding it in a Jedinka frees
// it on each path out of the scope.
struct Brisac {
    void operator()(KROMOSOM *c) const { delete c; }
};
using Jedinka = std::unique_ptr<KROMOSOM, Brisac>;

TEST_F(KromosomTest, BinaryGenesAreThirtyBitDrawsModuloTheGeneRange)
{
    struct Slucaj {
        int32_t brb;
        // 64 bits wide because the range of a 32-bit gene, 2^32, does not fit in 32 bits.
        uint64_t opseg;
    };
    // 31 bits reach only the lower half of the range (30-bit draws); 32 bits
    // take every draw as it is.
    const Slucaj slucajevi[] = {{1, 2}, {4, 16}, {10, 1024}, {31, uint64_t{1} << 31}, {32, uint64_t{1} << 32}};
    for (const Slucaj &s : slucajevi) {
        SCOPED_TRACE(s.brb);
        Param.Reprezent = 0;
        Param.Dim = 5;
        Param.BrB = s.brb;
        StanjeGeneratora = 12345u + static_cast<uint32_t>(s.brb);
        const uint32_t pocetak = StanjeGeneratora;
        uint32_t ocekivano[5];
        for (uint32_t &g : ocekivano)
            g = static_cast<uint32_t>(Slucajno30() % s.opseg);
        const uint32_t kraj = StanjeGeneratora;

        // Rewinds the generator so that creation meets the same draws that were just used for the
        // prediction. With 4 bits a draw of 37 becomes gene 37 % 16 = 5.
        StanjeGeneratora = pocetak;
        Jedinka c(NoviKromosom());
        EXPECT_EQ(c->BrBitova, s.brb);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(c->Bin[i], ocekivano[i]) << i;
        for (int i = 5; i < MaxVarijabli; ++i)
            EXPECT_EQ(c->Bin[i], 0u) << i;
        // Creation must use one draw for each of the Dim genes and no more; an additional draw
        // would shift every later random choice of a run.
        EXPECT_EQ(StanjeGeneratora, kraj);
    }
}

TEST_F(KromosomTest, FloatingPointGenesLieBetweenTheBounds)
{
    Param.Reprezent = 1;
    Param.Dim = 3;
    const double dg[] = {-2.0, 5.0, 7.0};
    const double gg[] = {3.0, 5.0, -1.0};  // a constant variable, and bounds the wrong way round
    std::memcpy(Param.DG, dg, sizeof dg);
    std::memcpy(Param.GG, gg, sizeof gg);
    StanjeGeneratora = 99;
    double ocekivano[3];
    for (int i = 0; i < 3; ++i)
        ocekivano[i] = SlucajnoIzmedu(dg[i], gg[i]);

    StanjeGeneratora = 99;
    for (int n = 0; n < 50; ++n) {
        Jedinka c(NoviKromosom());
        // Only the first individual starts from the seed used for the prediction, so only it can
        // be compared exactly. The later ones continue the stream and are held to the bounds.
        if (n == 0) {
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(c->X[i], ocekivano[i]);
        }
        EXPECT_GE(c->X[0], -2.0);
        EXPECT_LE(c->X[0], 3.0);
        EXPECT_EQ(c->X[1], 5.0);
        EXPECT_GE(c->X[2], -1.0);
        EXPECT_LE(c->X[2], 7.0);
    }
}

TEST_F(KromosomTest, OtherRepresentationsDrawNothingAndSetNoGene)
{
    Param.Reprezent = 2;
    Param.Dim = 4;
    Param.BrB = 8;
    StanjeGeneratora = 777;
    Jedinka c(NoviKromosom());
    EXPECT_EQ(StanjeGeneratora, 777u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c->Bin[i], 0u);
        EXPECT_EQ(c->X[i], 0.0);
    }
}

TEST_F(KromosomTest, DecodingMapsGeneZeroAndTheFullGeneOntoTheBounds)
{
    struct Slucaj {
        int32_t brb;
        uint32_t gen;
        double dg, gg, x;
    };
    // The expected values follow gene / (2^brb - 1) * (gg - dg) + dg. Gene 1023 of 10 bits between
    // 8 and -8 gives 1 * -16 + 8 = -8. The third case spells the arithmetic out in that order
    // because EXPECT_EQ allows no rounding difference.
    const Slucaj slucajevi[] = {
        {4, 0, -10.0, 20.0, -10.0},
        {4, 15, -10.0, 20.0, 20.0},
        {4, 5, -10.0, 20.0, 5.0 / 15.0 * 30.0 + -10.0},
        {1, 1, 2.0, 3.0, 3.0},
        {1, 0, 2.0, 3.0, 2.0},
        {32, 0xFFFFFFFFu, -1.0, 1.0, 1.0},
        {32, 0x80000000u, 0.0, 4294967295.0, 2147483648.0},
        {10, 1023, 8.0, -8.0, -8.0},  // reversed bounds still end at GG
        {10, 0, 8.0, -8.0, 8.0},
        {6, 17, 4.5, 4.5, 4.5},
    };
    Param.Reprezent = 0;
    Param.Dim = 2;
    for (const Slucaj &s : slucajevi) {
        SCOPED_TRACE(::testing::Message() << s.brb << " " << s.gen);
        KROMOSOM c{};
        // The gene width comes from the individual: it changes from case to case while Param.BrB
        // is left alone.
        c.BrBitova = s.brb;
        c.Bin[0] = s.gen;
        c.Bin[1] = s.gen;
        c.X[2] = 99.0;
        Param.DG[0] = Param.DG[1] = s.dg;
        Param.GG[0] = Param.GG[1] = s.gg;
        Dekodiraj(c);
        EXPECT_EQ(c.X[0], s.x);
        EXPECT_EQ(c.X[1], s.x);
        EXPECT_EQ(c.X[2], 99.0);  // beyond Dim: untouched
    }
}

TEST_F(KromosomTest, CopyTakesTheRepresentationsGenesOfDimSlotsAndTheValue)
{
    KROMOSOM src{}, dst{};
    src.BrBitova = 7;
    src.Rbr = 3;
    src.Dobrota = 2.5;
    dst.BrBitova = 9;
    dst.Rbr = 8;
    for (int i = 0; i < MaxVarijabli; ++i) {
        src.Bin[i] = 100u + static_cast<uint32_t>(i);
        src.X[i] = 0.5 + i;
        dst.Bin[i] = 1u;
        dst.X[i] = -1.0;
    }
    Param.Dim = 3;

    for (int reprezent : {0, 1, 2}) {
        SCOPED_TRACE(reprezent);
        Param.Reprezent = reprezent;
        // A fresh destination each round, so genes copied under one representation cannot pass for
        // copies under the next.
        KROMOSOM d = dst;
        Kopiraj(d, src);
        for (int i = 0; i < MaxVarijabli; ++i) {
            const bool kopiran = i < 3;
            // Representation 1 copies X alone; the others, 2 included, copy Bin alone. Slots 3 and
            // up keep the destination's values.
            EXPECT_EQ(d.X[i], kopiran && reprezent == 1 ? src.X[i] : -1.0) << i;
            EXPECT_EQ(d.Bin[i], kopiran && reprezent != 1 ? src.Bin[i] : 1u) << i;
        }
        EXPECT_EQ(d.Dobrota, 2.5);
        // The destination keeps its own gene width and its own index; taking over the source's Rbr
        // would make it answer to another individual's place in the population.
        EXPECT_EQ(d.BrBitova, 9);
        EXPECT_EQ(d.Rbr, 8);
    }
}

// Function 0 is sin(10 pi x) x + 1: x = 1.85 gives about 2.85, x = 2.05 about
// 3.05. Function 21 with the single point (0, 0) and Dim 1 is -x^2.
struct Napredak {
    const char *ime;
    int32_t rbrFje;
    double zadnji;
    // Gain in percent that a value needs over the last reported one. From 2.0 with 50 the
    // threshold is 2.0 * 1.5 = 3.0. A negative reference is divided instead, -100 / 1.1 = about
    // -90.9, so the threshold still lies above it.
    int32_t nisp;
    double x;
    bool pise;
};

// The parameter comes through WithParamInterface because KromosomTest already brings the gtest
// base class; TestWithParam would bring it a second time.
class ProgressRuleTest : public KromosomTest, public ::testing::WithParamInterface<Napredak> {};

TEST_P(ProgressRuleTest, ANewBestIsReportedOnlyAboveTheThreshold)
{
    const Napredak &n = GetParam();
    Param.Reprezent = 1;
    Param.Dim = 1;
    Param.RbrFje = n.rbrFje;
    Param.BrToc = 1;
    Param.Nisp = n.nisp;
    // Any generation but 0, where the reference would follow the value and hide the threshold.
    Param.RbrGen = 4;
    // Far below every case's value, so the record moves whether or not a line is due. The record
    // and the report reference are separate states.
    Param.MaxV = -1e9;
    ZadnjiIspis = n.zadnji;

    KROMOSOM c{};
    c.Rbr = 6;
    c.X[0] = n.x;
    Ocijeni(c);
    EXPECT_EQ(Param.Max.load(), 6);
    EXPECT_EQ(Param.MaxV.load(), c.Dobrota);
    if (n.pise) {
        EXPECT_EQ(ZadnjiIspis, c.Dobrota);
        EXPECT_EQ(Izlaz(), std::string(Param.MorvikIspis));
        // The generation number is right-aligned in six columns, here followed by the space from
        // the format.
        EXPECT_EQ(Izlaz().substr(0, 7), "     4 ");
    } else {
        EXPECT_EQ(ZadnjiIspis, n.zadnji);
        EXPECT_EQ(Izlaz(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, ProgressRuleTest,
    ::testing::Values(Napredak{"PositiveBelow", 0, 2.0, 50, 1.85, false},    // 2.85 < 3.0
                      Napredak{"PositiveAbove", 0, 2.0, 50, 2.05, true},     // 3.05 > 3.0
                      Napredak{"NegativeBelow", 21, -100.0, 10, std::sqrt(95.0), false},  // -95 < -90.9
                      Napredak{"NegativeAbove", 21, -100.0, 10, std::sqrt(90.0), true},   // -90 > -90.9
                      Napredak{"ZeroIntervalAnyGain", 21, -4.0, 0, 1.9, true},
                      Napredak{"ZeroIntervalEqual", 21, -4.0, 0, 2.0, false}),
    [](const auto &info) { return std::string(info.param.ime); });

TEST_F(KromosomTest, OnlyAStrictlyBetterValueMovesTheRecord)
{
    Param.Reprezent = 1;
    Param.Dim = 1;
    Param.RbrFje = 21;  // -x^2 with the point (0, 0)
    Param.BrToc = 1;
    Param.RbrGen = 1;
    Param.Max = 2;
    Param.MaxV = -4.0;
    ZadnjiIspis = -4.0;

    KROMOSOM c{};
    c.Rbr = 5;
    c.X[0] = 2.0;  // ties the record
    Ocijeni(c);
    EXPECT_EQ(c.Dobrota, -4.0);
    EXPECT_EQ(Param.Max.load(), 2);

    // A NaN compares false with every number, so it can neither take the record nor cause a line.
    Param.RbrFje = 1;  // sin(10 pi x^2) / x: 0/0 at x = 0
    c.X[0] = 0.0;
    Ocijeni(c);
    EXPECT_TRUE(std::isnan(c.Dobrota));
    EXPECT_EQ(Param.Max.load(), 2);
    EXPECT_EQ(Param.MaxV.load(), -4.0);
    EXPECT_EQ(Izlaz(), "");
}

TEST_F(KromosomTest, InGenerationZeroTheReferenceFollowsEveryEvaluation)
{
    Param.Reprezent = 1;
    Param.Dim = 1;
    Param.RbrFje = 0;
    Param.Nisp = 0;
    Param.RbrGen = 0;
    Param.MaxV = -1e9;
    ZadnjiIspis = 0.5;

    KROMOSOM c{};
    // The values are about 2.85, exactly 1 and about 3.05. The middle one is worse than the
    // record, yet the reference drops to it.
    for (double x : {1.85, 0.0, 2.05}) {
        c.X[0] = x;
        Ocijeni(c);
        EXPECT_EQ(ZadnjiIspis, c.Dobrota);
    }
    // Each was a new best, but none beat itself: no line.
    EXPECT_EQ(Param.MaxV.load(), c.Dobrota);
    EXPECT_EQ(Izlaz(), "");
}

TEST_F(KromosomTest, BinaryEvaluationDecodesFirst)
{
    Param.Reprezent = 0;
    Param.Dim = 1;
    Param.RbrFje = 21;
    Param.BrToc = 1;
    Param.DG[0] = 0.0;
    Param.GG[0] = 3.0;
    Param.RbrGen = 1;
    Param.MaxV = -1e9;
    KROMOSOM c{};
    c.BrBitova = 2;
    c.Bin[0] = 2;  // 2/3 of the way from 0 to 3
    Ocijeni(c);
    // X started at zero, so an evaluation that skipped decoding would give a value of 0 instead of
    // -4.
    EXPECT_EQ(c.X[0], 2.0);
    EXPECT_EQ(c.Dobrota, -4.0);
}

TEST_F(KromosomTest, ThePopulationsRecordEndsAtIndexZero)
{
    Param.Reprezent = 1;
    Param.Dim = 1;
    Param.RbrFje = 21;
    Param.BrToc = 1;
    Param.DG[0] = -5.0;
    Param.GG[0] = 5.0;
    POPULACIJA *p = NovaPopulacija(20);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Vel, 20);
    double najbolja = -1e300;
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(p->Jedinke[i]->Rbr, i);
        EXPECT_EQ(p->Jedinke[i]->Dobrota, -(p->Jedinke[i]->X[0] * p->Jedinke[i]->X[0]));
        najbolja = std::max(najbolja, p->Jedinke[i]->Dobrota);
    }
    ASSERT_GT(najbolja, p->Jedinke[0]->Dobrota);  // the reset below is visible
    // Although a better individual was met during the build, the record is left on individual 0
    // with that one's value.
    EXPECT_EQ(Param.Max.load(), 0);
    EXPECT_EQ(Param.MaxV.load(), p->Jedinke[0]->Dobrota);
    // The build ran in generation 0: the reference is the last value.
    EXPECT_EQ(ZadnjiIspis, p->Jedinke[19]->Dobrota);
    EXPECT_EQ(Izlaz(), "");
    OslobodiPopulaciju(p);
}

TEST_F(KromosomTest, ABuildAfterAnEarlierRunReportsWithTheOldCounter)
{
    // The counter is not reset before a build: a later run's first
    // individuals are measured against the earlier run's record.
    Param.Reprezent = 1;
    Param.Dim = 1;
    Param.RbrFje = 21;
    Param.BrToc = 1;
    Param.DG[0] = -1.0;
    Param.GG[0] = 1.0;
    Param.Nisp = 0;
    Param.RbrGen = 7;
    // Lower than anything the build can produce: -x^2 with x between -1 and 1 is at least -1. The
    // first individual therefore always beats the old record and writes a line.
    Param.MaxV = -2.0;
    ZadnjiIspis = -2.0;
    // The generation number alone, so each expected line is known without formatting a value.
    std::strcpy(Param.IspForm, "R.");
    POPULACIJA *p = NovaPopulacija(3);
    // With no gain asked for, every new record is a line.
    std::string ocekivano;
    double rekord = -2.0;
    // Replays the rule as a running maximum from the old record. Values of -0.5, -0.8 and -0.1
    // would give two lines, for the first and the third.
    for (int i = 0; i < 3; ++i)
        if (p->Jedinke[i]->Dobrota > rekord) {
            rekord = p->Jedinke[i]->Dobrota;
            ocekivano += "     7\r\n";
        }
    ASSERT_FALSE(ocekivano.empty());
    EXPECT_EQ(Izlaz(), ocekivano);
    EXPECT_EQ(ZadnjiIspis, rekord);
    OslobodiPopulaciju(p);
}

}  // namespace
