// The 15-bit generator: its first draws from the load-time state, the draws
// built on it, and seeding.
#include <gtest/gtest.h>

#include <ctime>

#include "engine/MorvikDll.h"
#include "engine/Slucajno.h"
#include "engine/Stanje.h"

namespace {

class GeneratorTest : public testing::Test {
protected:
    void SetUp() override { VratiPocetnoStanje(); }
};

// From state 1: 1 * 22695477 + 1 = 22695478, and 22695478 >> 16 = 346 (the
// 15 bits below bit 31 hold it unchanged); each later state is the last one
// times 22695477 plus 1, modulo 2^32.
TEST_F(GeneratorTest, FirstDrawsFromLoadState)
{
    const int32_t ocekivano[] = {346, 130, 10982, 1090, 11656, 7117};
    for (int32_t d : ocekivano)
        EXPECT_EQ(Slucajno15(), d);
    EXPECT_EQ(StanjeGeneratora, 2613937339u);
}

TEST_F(GeneratorTest, ThirtyBitsTakeTheFirstDrawAsLowBits)
{
    // Draws 346, 130 then 10982, 1090.
    EXPECT_EQ(Slucajno30(), (130u << 15) | 346u);
    EXPECT_EQ(Slucajno30(), (1090u << 15) | 10982u);
}

TEST_F(GeneratorTest, DrawBelowIsThirtyBitsModuloN)
{
    struct Slucaj {
        uint32_t n;
        uint32_t ocekivano;  // of (130 << 15 | 346) = 4260186
    } const slucajevi[] = {
        {1, 0},
        {1000, 186},
        {4260186, 0},
        {4260187, 4260186},
        {0xFFFFFFFFu, 4260186},
    };
    for (const Slucaj &s : slucajevi) {
        PostaviSjeme(1);
        EXPECT_EQ(SlucajnoDo(s.n), s.ocekivano) << "n = " << s.n;
    }
}

TEST_F(GeneratorTest, DrawBetweenReachesBothEnds)
{
    // 3604671459 * 22695477 + 1 is a multiple of 2^32: the next state is 0,
    // and its draw 0. From 1119742947 the next state is 0x7FFF0000: draw 32767.
    PostaviSjeme(3604671459u);
    EXPECT_EQ(SlucajnoIzmedu(-2.0, 6.0), -2.0);
    PostaviSjeme(1119742947u);
    EXPECT_EQ(SlucajnoIzmedu(-2.0, 6.0), 6.0);

    // Bounds the wrong way round still give a value between them (draw 346).
    PostaviSjeme(1);
    const double v = SlucajnoIzmedu(10.0, -10.0);
    EXPECT_NEAR(v, 10.0 - 20.0 * 346.0 / 32767.0, 1e-12);
}

TEST_F(GeneratorTest, SeedSetsTheState)
{
    // States 0, then 0 * 22695477 + 1 = 1 (draw 0), then the draws from state 1.
    PostaviSjeme(3604671459u);
    EXPECT_EQ(Slucajno15(), 0);
    EXPECT_EQ(StanjeGeneratora, 0u);
    EXPECT_EQ(Slucajno15(), 0);
    EXPECT_EQ(StanjeGeneratora, 1u);
    EXPECT_EQ(Slucajno15(), 346);
}

TEST_F(GeneratorTest, InitMorvikSeedsWithCalendarSeconds)
{
    // Repeat if a second boundary fell between the two readings of the clock.
    for (int pokusaj = 0; pokusaj < 5; ++pokusaj) {
        const std::time_t prije = std::time(nullptr);
        InitMorvik();
        const uint32_t prvo = StanjeGeneratora;
        InitMorvik();
        const uint32_t drugo = StanjeGeneratora;
        if (std::time(nullptr) != prije)
            continue;
        EXPECT_EQ(prvo, static_cast<uint32_t>(prije));
        EXPECT_EQ(drugo, prvo);
        return;
    }
    FAIL() << "the clock never held still for a second";
}

}  // namespace
