// The design: --vary arguments, the grid and the seeds, the configuration
// files and the engine's verdict on them.

#include <gtest/gtest.h>

#include "exp/DatotekeEksperimenta.h"
#include "exp/Kljucevi.h"
#include "engine/MorvikDll.h"
#include "exp/Nacrt.h"
#include "exp/tests/PomocTestova.h"
#include "exp/Provjera.h"
#include "run/Ucitavanje.h"

namespace {

using namespace morvik::exp;

// Sends each row through ProcitajVariranje and compares the canonical key and values. Letter case,
// the short names and blanks around a name or value make no difference, and a plus sign and
// leading zeros are dropped, so K=1,+2,003 becomes K_MUT with 1, 2, 3. The values keep the order
// in which they were given.
TEST(Variranje, KeysAndValuesInEveryAcceptedFormBecomeCanonical)
{
    struct Slucaj {
        std::string Argument;
        std::string Kljuc;
        std::vector<std::string> Vrijednosti;
    };
    // The row for M holds both ends of a signed 32-bit integer. The refusal test below tries
    // 2147483648, one past the upper end, so the two tables together fix the limit.
    const Slucaj slucajevi[] = {
        {"VELPOP=50,100,200", "VELPOP", {"50", "100", "200"}},
        {"v=50", "VELPOP", {"50"}},
        {"K=1,+2,003", "K_MUT", {"1", "2", "3"}},
        {"k_mut=5", "K_MUT", {"5"}},
        {"N=8,16", "NB", {"8", "16"}},
        {"NB=32", "NB", {"32"}},
        {"I=0,-1", "I", {"0", "-1"}},
        {"A=0,1", "A", {"0", "1"}},
        {"R=10,21", "RBR_FJE", {"10", "21"}},
        {"RBR_FJE=0", "RBR_FJE", {"0"}},
        {"O=0,5", "O", {"0", "5"}},
        {"M=2147483647,-2147483648", "M", {"2147483647", "-2147483648"}},
        {" M = 10 , 20 ", "M", {"10", "20"}},
        {"REPREZENTACIJA=B,F", "REPREZENTACIJA", {"BINARNA", "FP"}},
        {"p=fp,binarna", "REPREZENTACIJA", {"FP", "BINARNA"}},
    };
    for (const Slucaj &s : slucajevi) {
        const ProcitanoVariranje v = ProcitajVariranje(s.Argument);
        EXPECT_EQ(v.Greska, "") << s.Argument;
        EXPECT_EQ(v.V.Kljuc, s.Kljuc) << s.Argument;
        EXPECT_EQ(v.V.Vrijednosti, s.Vrijednosti) << s.Argument;
    }
}

TEST(Variranje, BadArgumentsAreRefusedNamingWhatIsWrong)
{
    struct Slucaj {
        // A part of the expected message, not the whole of it: some rows give only the words that
        // tell their case from the others.
        std::string Argument;
        std::string Poruka;
    };
    // The last two rows show that repeats are looked for after the values are made canonical: 050
    // and 50 are both 50, and B and BINARNA are both BINARNA. The message therefore names the
    // canonical value, not the one typed.
    const Slucaj slucajevi[] = {
        {"VELPOP", "--vary takes KEY=V1,V2,..., not 'VELPOP'"},
        {"DIM=3", "'DIM' cannot be varied; --vary takes VELPOP (V), M, K_MUT (K), NB (N), I, A, RBR_FJE (R), O, "
                  "REPREZENTACIJA (P)"},
        {"J=2", "'J' cannot be varied; --vary takes"},
        {"=5", "'' cannot be varied"},
        {"VELPOP=", "'VELPOP=': a value is missing"},
        {"VELPOP=50,,100", "'VELPOP=50,,100': a value is missing"},
        {"VELPOP=5x", "'VELPOP=5x': '5x' is no value of VELPOP; a value of VELPOP is a whole number"},
        {"M=1.5", "'1.5' is no value of M"},
        {"M=+-3", "'+-3' is no value of M"},
        {"M=2147483648", "'2147483648' is no value of M"},
        {"P=X", "'P=X': 'X' is no value of REPREZENTACIJA; the representation is BINARNA (B) or FP (F)"},
        {"VELPOP=50,050", "'VELPOP=50,050': VELPOP=50 is given twice"},
        {"P=B,BINARNA", "REPREZENTACIJA=BINARNA is given twice"},
    };
    for (const Slucaj &s : slucajevi) {
        const ProcitanoVariranje v = ProcitajVariranje(s.Argument);
        EXPECT_NE(v.Greska.find(s.Poruka), std::string::npos) << s.Argument << " gave: " << v.Greska;
    }
}

// ProvjeriNacrt answers with an empty string for a design that can run and with the reason
// otherwise. A Nacrt is written here as its variations, the first seed and the number of seeds.
TEST(Nacrt, TwoKeysAtMostEachOnceSeedsWithin32BitsAndRunsWithinTheLimit)
{
    const Variranje v{"VELPOP", {"50"}};
    const Variranje m{"M", {"10"}};
    const Variranje k{"K_MUT", {"1"}};
    // A thousand equal values serve as well as different ones here, because this check goes by how
    // many there are. Repeated values are refused earlier, when ProcitajVariranje reads the
    // argument.
    const Variranje tisucu{"VELPOP", std::vector<std::string>(1000, "1")};
    const Variranje stoTisuca{"M", std::vector<std::string>(100000, "1")};
    struct Slucaj {
        Nacrt N;
        std::string Greska;
    };
    // The last seed is the first plus the count less one: 4294967290 with 6 seeds ends at
    // 4294967295, the largest unsigned 32-bit number, and with 7 at 4294967296, which is refused.
    // The limit on runs is met exactly by 1000 configurations of 1000 seeds; 1001 seeds make
    // 1001000 runs and are too many.
    const Slucaj slucajevi[] = {
        {{{v, m}, 1, 5}, ""},
        {{{v, m, k}, 1, 5}, "at most 2 keys can be varied at once"},
        {{{v, v}, 1, 5}, "VELPOP is varied twice; give all its values in one --vary"},
        {{{}, 1, 0}, "--runs must be at least 1"},
        {{{}, 4294967290u, 6}, ""},
        {{{}, 4294967290u, 7}, "the seeds 4294967290 to 4294967296 go beyond 4294967295"},
        {{{}, 0, 1000000}, ""},
        {{{}, 0, 4294967295u},
         "the design has 1 configuration of 4294967295 seeds, more runs than an experiment holds (at most 1000000)"},
        {{{tisucu}, 1, 1000}, ""},
        {{{tisucu}, 1, 1001}, "the design has 1000 configurations of 1001 seeds, more runs than"},
        // A grid whose product, times the seeds, does not fit in 32 bits.
        {{{tisucu, stoTisuca}, 1, 4294967295u}, "the design has 100000000 configurations of 4294967295 seeds"},
    };
    for (const Slucaj &s : slucajevi) {
        const std::string g = ProvjeriNacrt(s.N);
        // An accepted design needs its own comparison: an empty text is a prefix of any message,
        // so the prefix test in the other branch would pass even for a refusal. That branch lets a
        // row stop early but not leave out the message's beginning.
        if (s.Greska.empty())
            EXPECT_EQ(g, "") << TekstVariranja(s.N.Variranja).size() << " " << s.N.BrojSjemena;
        else
            EXPECT_EQ(g.rfind(s.Greska, 0), 0u) << g;
    }
}

// With two values of M, configuration i takes VELPOP number i / 2 and M number i % 2, counted from
// 0. For i = 3 that is 100 and 20, which the description of k[3] below confirms.
TEST(Nacrt, GridHasEveryPairTheSecondKeyChangingFirst)
{
    const Nacrt n{{{"VELPOP", {"50", "100", "200"}}, {"M", {"10", "20"}}}, 7, 3};
    const auto k = Konfiguracije(n);
    ASSERT_EQ(k.size(), 6u);
    const std::vector<std::pair<std::string, std::string>> ocekivano = {
        {"50", "10"}, {"50", "20"}, {"100", "10"}, {"100", "20"}, {"200", "10"}, {"200", "20"}};
    for (std::size_t i = 0; i < k.size(); ++i) {
        EXPECT_EQ(k[i].Broj, static_cast<int>(i) + 1);
        EXPECT_EQ(k[i].Ime, "k0" + std::to_string(i + 1));
        // An ASSERT, because the next two lines index both settings and must not run on a shorter
        // list.
        ASSERT_EQ(k[i].Postavke.size(), 2u);
        EXPECT_EQ(k[i].Postavke[0], (Postavka{"VELPOP", ocekivano[i].first}));
        EXPECT_EQ(k[i].Postavke[1], (Postavka{"M", ocekivano[i].second}));
    }
    EXPECT_EQ(OpisPostavki(k[3].Postavke), "VELPOP=100, M=20");

    // Seeds 7, 8, 9 for each of the six, all configurations with one seed first.
    const auto r = Runovi(n);
    ASSERT_EQ(r.size(), 18u);
    // Run i has configuration i % 6 + 1 and seed 7 + i / 6, so i = 7 is configuration 2 with seed
    // 8. In this order the first 6n runs hold n whole seeds, with the same seeds for all six
    // configurations.
    for (std::size_t i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].Konfiguracija, static_cast<int>(i % 6) + 1);
        EXPECT_EQ(r[i].Sjeme, 7u + i / 6);
    }
}

// A grid over no keys still has one point. It gets the ordinary name k01 and an empty list of
// settings, and the runs differ only in their seed.
TEST(Nacrt, WithoutAVariedKeyTheBaseFileIsTheOneConfiguration)
{
    const Nacrt n{{}, 1, 4};
    const auto k = Konfiguracije(n);
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0].Ime, "k01");
    EXPECT_TRUE(k[0].Postavke.empty());
    EXPECT_EQ(OpisPostavki(k[0].Postavke), "base file");
    // The type is written with its namespace because inside a test body the bare name Run finds
    // the member function of testing::Test first. Its two numbers are the configuration and the
    // seed.
    EXPECT_EQ(Runovi(n), (std::vector<morvik::exp::Run>{{1, 1}, {1, 2}, {1, 3}, {1, 4}}));
}

// Numbers are padded to the width of the largest, with at least two digits: one configuration
// gives k01, a hundred give k001 to k100. The names then sort as text in the order of their
// numbers. Seeds are padded to four digits, and a longer one such as 123456 is kept whole.
TEST(Nacrt, NamesWidenWithTheNumberOfConfigurations)
{
    std::vector<std::string> sto;
    for (int i = 1; i <= 100; ++i)
        sto.push_back(std::to_string(i));
    const auto k = Konfiguracije({{{"I", sto}}, 1, 1});
    EXPECT_EQ(k.front().Ime, "k001");
    EXPECT_EQ(k.back().Ime, "k100");
    EXPECT_EQ(ImeRuna("k07", 3), "k07-s0003");
    EXPECT_EQ(ImeRuna("k07", 123456), "k07-s123456");
}

// Writing and reading back must return equal variations, with keys and values in the same order. A
// blank parts the variations and a comma the values. The empty text has to give an empty list, not
// a list with one empty variation.
TEST(Nacrt, VariationsReadBackFromTheirText)
{
    const std::vector<Variranje> v = {{"VELPOP", {"50", "100"}}, {"REPREZENTACIJA", {"FP", "BINARNA"}}};
    EXPECT_EQ(TekstVariranja(v), "VELPOP=50,100 REPREZENTACIJA=FP,BINARNA");
    EXPECT_EQ(CitajTekstVariranja(TekstVariranja(v)), v);
    EXPECT_EQ(CitajTekstVariranja(""), std::vector<Variranje>{});
}

// The ending .ul is replaced for the database and .sqlite is dropped for the folder. A database
// with another ending gets .d added instead, so that the folder cannot have the same name as the
// database file beside it.
TEST(Datoteke, DatabaseAndFolderNames)
{
    EXPECT_EQ(ZadanaBaza("examples/schaffer.ul"), "examples/schaffer.exp.sqlite");
    EXPECT_EQ(ZadanaBaza("bez"), "bez.exp.sqlite");
    EXPECT_EQ(MapaEksperimenta("examples/schaffer.exp.sqlite"), "examples/schaffer.exp");
    EXPECT_EQ(MapaEksperimenta("rezultati.db"), "rezultati.db.d");
}

// --- Configuration files -----------------------------------------------------

Konfiguracija Konf(std::vector<Postavka> p) { return {3, "k03", std::move(p)}; }

// The base is copied unchanged, even its own VELPOP line, and the varied keys follow it under a
// comment line that names the configuration. This works because the engine lets a later line
// override an earlier one, which a test below checks with its reader. The k03 in the expected
// texts comes from Konf.
TEST(Konfiguracija, BaseBytesThenTheVariedKeysInTheCanonicalForm)
{
    const std::string osnova = "# A 1 /* x */\r\n# VELPOP 10    /* velicina populacije */\r\n";
    EXPECT_EQ(TekstKonfiguracije(osnova, Konf({{"VELPOP", "100"}, {"REPREZENTACIJA", "BINARNA"}})),
              osnova +
                  "# morvik-exp k03: VELPOP=100, REPREZENTACIJA=BINARNA\r\n"
                  "# VELPOP 100    /* velicina populacije */\r\n"
                  "# BINARNA REPREZENTACIJA (moze biti i FP)\r\n");

    // Each key's line as the canonical layout writes it.
    const std::pair<Postavka, std::string> redovi[] = {
        {{"A", "0"}, "# A 0 /* 0 = Trunirska selekcija, 1 = Steady state */"},
        {{"REPREZENTACIJA", "FP"}, "# FP (moze biti i BINARNA)"},
        {{"RBR_FJE", "21"}, "# RBR_FJE 21 /* redni broj funkcije */"},
        {{"M", "-4"}, "# M -4    /* broj jedinki za eliminaciju */"},
        {{"K_MUT", "7"}, "# K_MUT 7    /* broj mutacija po iteraciji */"},
        {{"NB", "12"}, "# NB 12    /* broj bitova kod binarne reprezentacije */"},
        {{"I", "500"}, "# I 500    /* broj iteracija */"},
        {{"O", "0"}, "# O 0    /* ispisi svakih % ili 0 samo na kraju */"},
    };
    // RedKljuca returns the line without a line end; TekstKonfiguracije adds the one that suits
    // the base. The result of NadjiKljuc is dereferenced at once, so a row may only use a key that
    // it finds.
    for (const auto &[p, red] : redovi)
        EXPECT_EQ(RedKljuca(*NadjiKljuc(p.Kljuc), p.Vrijednost), red);
}

TEST(Konfiguracija, LineEndsFollowTheBaseAndALastLineIsEnded)
{
    EXPECT_EQ(TekstKonfiguracije("# A 1\n", Konf({{"I", "5"}})),
              "# A 1\n# morvik-exp k03: I=5\n# I 5    /* broj iteracija */\n");
    // The base's last line has no end of its own. It must get one first, or the appended comment
    // line would run on from "# A 0" and become part of that line.
    EXPECT_EQ(TekstKonfiguracije("# A 1\r\n# A 0", Konf({{"I", "5"}})),
              "# A 1\r\n# A 0\r\n# morvik-exp k03: I=5\r\n# I 5    /* broj iteracija */\r\n");
    // An empty base shows no line end to follow, so CRLF is used. With no varied key, as in the
    // check after this one, nothing is appended, not even the comment line.
    EXPECT_EQ(TekstKonfiguracije("", Konf({{"I", "5"}})), "# morvik-exp k03: I=5\r\n# I 5    /* broj iteracija */\r\n");
    EXPECT_EQ(TekstKonfiguracije("# A 1\r\n", Konf({})), "# A 1\r\n");
}

TEST(Konfiguracija, TheEngineReadsTheAppendedValuesOverTheBase)
{
    pomoc::Mapa mapa;
    pomoc::Parametri p;
    // The base gets 1 because BINARNA reads back as 0: the 0 expected below can then come only
    // from the appended line.
    p.Reprezent = 1;
    const std::string osnova = pomoc::Kanonski(p);
    const auto k = Konf({{"VELPOP", "77"}, {"M", "5"}, {"K_MUT", "9"}, {"NB", "11"}, {"I", "123"}, {"A", "0"},
                         {"RBR_FJE", "3"}, {"O", "4"}, {"REPREZENTACIJA", "BINARNA"}});
    pomoc::Zapisi(mapa / "k.ul", TekstKonfiguracije(osnova, k));
    // The getters below take no argument and read what the engine holds at the moment, so they say
    // something about this file only if it was loaded.
    ASSERT_EQ(morvik::UcitajParametre((mapa / "k.ul").string()).Rezultat, morvik::Ucitavanje::Ucitano);
    EXPECT_EQ(VratiVPop(), 77);
    EXPECT_EQ(VratiM(), 5);
    EXPECT_EQ(VratiBrMut(), 9);
    EXPECT_EQ(VratiBrB(), 11);
    EXPECT_EQ(VratiMaxGen(), 123);
    EXPECT_EQ(VratiKako(), 0);
    EXPECT_EQ(VratiRbrFje(), 3);
    EXPECT_EQ(VratiNisp(), 4);
    EXPECT_EQ(VratiReprezent(), 0);
    // The rest as the base has it.
    EXPECT_EQ(VratiDim(), 2);
    EXPECT_EQ(VratiDG()[1], -100.0);
}

// --- The engine's verdict ------------------------------------------------------

TEST(Provjera, EveryConfigurationThatBreaksALimitIsNamedWithItsValues)
{
    pomoc::Parametri p;  // steady state
    const std::string osnova = pomoc::Kanonski(p);
    // M is the first key, so the three sizes are tried with 60 and then with 10, and the messages
    // keep that order. M may be at most VELPOP less 2: 60 fails against 48 and 0 but passes
    // against 98, while 10 passes against 48 and 98 and fails against 0. Three of the six are
    // reported.
    const Nacrt n{{{"M", {"60", "10"}}, {"VELPOP", {"50", "100", "2"}}}, 1, 1};
    const Provjera r = ProvjeriKonfiguracije("b.ul", osnova, Konfiguracije(n));
    EXPECT_EQ(r.Rezultat, Provjera::Ishod::Granica);
    EXPECT_EQ(r.Poruke, (std::vector<std::string>{
                            "M=60 with VELPOP=50: the number to eliminate (M = 60) must be at most the population "
                            "size less 2 (VPop = 50) in the steady-state scheme",
                            "M=60 with VELPOP=2: the number to eliminate (M = 60) must be at most the population "
                            "size less 2 (VPop = 2) in the steady-state scheme",
                            "M=10 with VELPOP=2: the number to eliminate (M = 10) must be at most the population "
                            "size less 2 (VPop = 2) in the steady-state scheme",
                        }));
}

TEST(Provjera, LimitsOfEachKindAndOfTheBaseItself)
{
    pomoc::Parametri p;
    struct Slucaj {
        pomoc::Parametri Osnova;
        Nacrt N;
        std::string Poruka;  // empty: it can run
    };
    pomoc::Parametri turnir = p;
    turnir.Kako = 0;
    pomoc::Parametri losaOsnova = p;
    losaOsnova.VPop = 400;
    // The settings of the configuration decide which limits apply, not the base alone. NB=33 is
    // refused only once the representation is binary, and A=0 turns the steady-state base into a
    // tournament, so VELPOP=2 then meets the tournament's minimum of 3. A message opens with the
    // varied values, or with "the base file" when there are none.
    const Slucaj slucajevi[] = {
        {p, {{{"VELPOP", {"30", "300"}}}, 1, 1}, ""},
        {p, {{{"VELPOP", {"301"}}}, 1, 1}, "VELPOP=301: the population size (VPop = 301) must be from 1 to 300"},
        {p, {{{"REPREZENTACIJA", {"BINARNA"}}, {"NB", {"33"}}}, 1, 1},
         "REPREZENTACIJA=BINARNA with NB=33: the number of bits per gene (BrB = 33) must be from 1 to 32 in the "
         "binary representation"},
        {p, {{{"NB", {"33"}}}, 1, 1}, ""},  // floating point genes have no bits
        {turnir, {{{"VELPOP", {"2"}}}, 1, 1},
         "VELPOP=2: the population size (VPop = 2) must be at least 3 in the tournament scheme"},
        {p, {{{"A", {"0"}}, {"VELPOP", {"2"}}}, 1, 1},
         "A=0 with VELPOP=2: the population size (VPop = 2) must be at least 3 in the tournament scheme"},
        {losaOsnova, {{}, 1, 1}, "the base file: the population size (VPop = 400) must be from 1 to 300"},
    };
    for (const Slucaj &s : slucajevi) {
        const Provjera r = ProvjeriKonfiguracije("b.ul", pomoc::Kanonski(s.Osnova), Konfiguracije(s.N));
        if (s.Poruka.empty()) {
            EXPECT_EQ(r.Rezultat, Provjera::Ishod::URedu) << TekstVariranja(s.N.Variranja);
            EXPECT_TRUE(r.Poruke.empty());
        } else {
            EXPECT_EQ(r.Rezultat, Provjera::Ishod::Granica) << TekstVariranja(s.N.Variranja);
            // The whole list is compared, so a second message for the same configuration would
            // fail the test as well.
            EXPECT_EQ(r.Poruke, std::vector<std::string>{s.Poruka});
        }
    }
}

// The check on given values reaches the verdict that loading each
// configuration file through the engine's reader does.
TEST(Provjera, GivenValuesAgreeWithTheFilesTheEngineReads)
{
    pomoc::Mapa mapa;
    pomoc::Parametri stalno;  // steady state, floating point
    pomoc::Parametri turnir = stalno;
    turnir.Kako = 0;
    turnir.Reprezent = 0;
    const struct {
        pomoc::Parametri Osnova;
        Nacrt N;
    } slucajevi[] = {
        {stalno, {{{"M", {"60", "10", "0"}}, {"VELPOP", {"50", "2", "1", "301", "-3"}}}, 1, 1}},
        {stalno, {{{"REPREZENTACIJA", {"BINARNA", "FP"}}, {"NB", {"0", "16", "33"}}}, 1, 1}},
        {stalno, {{{"A", {"0", "1", "7"}}, {"VELPOP", {"2", "3"}}}, 1, 1}},
        {stalno, {{{"K_MUT", {"0", "1"}}, {"VELPOP", {"1"}}}, 1, 1}},
        {turnir, {{{"NB", {"40", "8"}}, {"I", {"5"}}}, 1, 1}},
        {turnir, {{{"RBR_FJE", {"3"}}, {"O", {"0"}}}, 1, 1}},
    };
    for (const auto &s : slucajevi) {
        const std::string osnova = pomoc::Kanonski(s.Osnova);
        pomoc::Zapisi(mapa / "b.ul", osnova);
        ASSERT_EQ(morvik::UcitajParametre((mapa / "b.ul").string()).Rezultat, morvik::Ucitavanje::Ucitano);
        // Taken after the base is loaded and before the loop, since loading k.ul replaces what the
        // engine holds. All configurations of the row are then judged from these base values.
        const morvik::Parametri v = morvik::ParametriStroja();
        for (const Konfiguracija &k : Konfiguracije(s.N)) {
            pomoc::Zapisi(mapa / "k.ul", TekstKonfiguracije(osnova, k));
            ASSERT_EQ(morvik::UcitajParametre((mapa / "k.ul").string()).Rezultat, morvik::Ucitavanje::Ucitano);
            // ProvjeriParametre judges what the engine holds, so it depends on the load just
            // above. The other side gets the base's values and the settings and needs no file. The
            // test asks only that both agree, not which verdict is right.
            EXPECT_EQ(PrekrsajKonfiguracije(v, k), ProvjeriParametre()) << OpisPostavki(k.Postavke);
        }
    }
}

TEST(Provjera, ABrokenBaseFileIsTold)
{
    // The text to cut out must match the canonical layout exactly: if find does not meet it, erase
    // throws and the test fails there, not at the verdict.
    std::string osnova = pomoc::Kanonski({});
    // The second bounds line of two is missing.
    osnova.erase(osnova.find("# G -100 100 /* donja i gornja granica */\r\n"),
                 std::string("# G -100 100 /* donja i gornja granica */\r\n").size());
    const Provjera r = ProvjeriKonfiguracije("b.ul", osnova, Konfiguracije({{}, 1, 1}));
    EXPECT_EQ(r.Rezultat, Provjera::Ishod::LosaOsnova);
    ASSERT_EQ(r.Poruke.size(), 1u);
    EXPECT_EQ(r.Poruke[0], "the base file 'b.ul' is broken: a bounds block is cut short, or it holds more than 40 "
                           "variables or more than 40 points");
}

}  // namespace
