// The result file and the numbers in it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "run/Brojevi.h"
#include "run/tests/Mapa.h"
#include "run/Rezultat.h"

using namespace morvik;

namespace {

// Every value goes out as text and comes back through the reader, and must be the same double, not
// merely a close one.
TEST(BrojeviTest, RealsReadBackExactly)
{
    // The edges of the double range are here: 4.9e-324 is the smallest subnormal and
    // 1.7976931348623157e308 the largest finite value. 0.1 and a third have no exact binary form,
    // so too few digits in the text would show.
    const double vrijednosti[] = {0.0, -0.0, 0.1, 1.0 / 3.0, -2.5e-308, 4.9e-324, 1.7976931348623157e308,
                                  std::numeric_limits<double>::infinity(), -12345.678};
    for (double v : vrijednosti) {
        SCOPED_TRACE(v);
        const auto procitano = CitajRealni(TocanRealni(v));
        ASSERT_TRUE(procitano.has_value());
        // -0.0 == 0.0 holds, so the comparison of values alone would let a lost sign through.
        EXPECT_EQ(std::signbit(*procitano), std::signbit(v));
        EXPECT_EQ(*procitano, v);
    }
    // NaN differs even from itself, so it cannot stand in the table above.
    EXPECT_TRUE(std::isnan(*CitajRealni(TocanRealni(std::nan("")))));
    // The whole text must be the number: "1.5x" is refused, not read as 1.5, and a decimal comma
    // is no substitute for the point.
    for (const char *los : {"", "1,5", "1.5x", " 1", "--1"})
        EXPECT_FALSE(CitajRealni(los).has_value()) << los;
    EXPECT_EQ(CitajCijeli("42", 0, 100), 42);
    // A number past the limit is refused, not clamped to 100.
    EXPECT_FALSE(CitajCijeli("101", 0, 100).has_value());
    EXPECT_FALSE(CitajCijeli("4 2", 0, 100).has_value());
}

class RezultatTest : public SMapom {};

Rezultat Primjer()
{
    Rezultat r;
    r.Datoteka = "a/b c.ul";
    r.Izlaz = "a/b c.out";
    // The largest unsigned 32-bit value, which a signed 32-bit reader could not hold.
    r.Sjeme = 4294967295u;
    r.KrajRuna = Kraj::Zapis;
    r.Razlog = 28;
    r.Generacije = 1999;
    r.MaxGen = 2000;
    r.Najbolja = -0.1;
    r.GeneracijaNajbolje = 17;
    r.Evaluacije = 9876543210123;  // beyond 32 bits
    r.Trajanje = 0.25;
    r.X = {1.0 / 3.0, -1e-300, 0.0};
    return r;
}

TEST_F(RezultatTest, WrittenAndReadBackUnchanged)
{
    const Rezultat r = Primjer();
    ASSERT_EQ(ZapisiRezultat(Put("r.rez"), r), "");
    const auto procitan = UcitajRezultat(Put("r.rez"));
    ASSERT_TRUE(procitan.has_value());
    EXPECT_EQ(*procitan, r);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mapa), {}), 1);
}

TEST_F(RezultatTest, WithoutValuesAndWithUnknownKeys)
{
    Rezultat r = Primjer();
    r.X.clear();
    // A key the reader does not know is skipped, whereas a line with no equals sign makes the
    // whole text invalid (see DamagedFilesAreNotResults).
    auto tekst = TekstRezultata(r) + "novi_kljuc=nesto\n";
    const auto procitan = CitajRezultat(tekst);
    ASSERT_TRUE(procitan.has_value());
    EXPECT_EQ(*procitan, r);
}

// A run that does not know its seed or its evaluations (taken up from an
// old checkpoint) says nothing of them, rather than a number.
TEST_F(RezultatTest, WhatIsNotKnownIsLeftOut)
{
    Rezultat r = Primjer();
    r.Sjeme.reset();
    r.Evaluacije.reset();
    const std::string tekst = TekstRezultata(r);
    EXPECT_EQ(tekst.find("sjeme="), std::string::npos) << tekst;
    EXPECT_EQ(tekst.find("evaluacije="), std::string::npos) << tekst;
    // A missing key must read back as an empty optional: a zero would make the records differ.
    EXPECT_EQ(CitajRezultat(tekst), r);
}

// A formula's names: a line for each named value, after x, read back; the
// values themselves are x's.
TEST_F(RezultatTest, NamedValuesHaveALineEach)
{
    Rezultat r = Primjer();
    // Two names for three values: the third gets no line of its own and appears only in x.
    r.Imena = {"a", "omega"};
    const std::string tekst = TekstRezultata(r);
    // The leading line break ties the match to the start of a line, and the last value, 0.0, is
    // written as plain 0.
    EXPECT_NE(tekst.find("\nx=" + TocanRealni(r.X[0]) + "," + TocanRealni(r.X[1]) + ",0\nx.a=" +
                         TocanRealni(r.X[0]) + "\nx.omega=" + TocanRealni(r.X[1]) + "\n"),
              std::string::npos)
        << tekst;
    const auto procitan = CitajRezultat(tekst);
    ASSERT_TRUE(procitan.has_value());
    EXPECT_EQ(*procitan, r);
    EXPECT_EQ(TekstRezultata(Primjer()).find("x."), std::string::npos);
}

TEST_F(RezultatTest, DamagedFilesAreNotResults)
{
    const std::string dobar = TekstRezultata(Primjer());
    // From the fifth text on, the header and ending are good, so only the last line can be the
    // cause of the refusal. 9223372036854775808 is one more than a signed 64-bit integer holds.
    const std::string losi[] = {
        "",
        "morvik-rezultat 2\nkraj=zavrsen\n",
        dobar.substr(0, dobar.find("kraj=")),  // cut before its ending
        "morvik-rezultat 1\nkraj=nepoznat\n",
        "morvik-rezultat 1\nkraj=zavrsen\nsjeme=-1\n",
        "morvik-rezultat 1\nkraj=zavrsen\nevaluacije=-1\n",
        "morvik-rezultat 1\nkraj=zavrsen\nevaluacije=9223372036854775808\n",
        "morvik-rezultat 1\nkraj=zavrsen\nnajbolja=1,5\n",
        "morvik-rezultat 1\nkraj=zavrsen\nx=1,,2\n",
        "morvik-rezultat 1\nkraj=zavrsen\nbez jednakosti\n",
        "morvik-rezultat 1\nkraj=zavrsen\nx.=1\n",
        "morvik-rezultat 1\nkraj=zavrsen\nx.a=jedan\n",
    };
    for (const std::string &t : losi)
        EXPECT_FALSE(CitajRezultat(t).has_value()) << t;
    EXPECT_FALSE(UcitajRezultat(Put("nema.rez")).has_value());
}

TEST_F(RezultatTest, AFailedWriteLeavesNothing)
{
    // The parent folder does not exist: the writer must report that and not create the folder
    // itself.
    EXPECT_NE(ZapisiRezultat(Put("nema/r.rez"), Primjer()), "");
    EXPECT_FALSE(std::filesystem::exists(mapa / "nema"));
}

}  // namespace
