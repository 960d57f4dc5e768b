// The parameter file reader: line kinds, keys and their values, the bounds
// block, points, the template, line pieces, and the result codes.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "engine/MorvikDll.h"
#include "engine/Stanje.h"
#include "engine/tests/TestStroja.h"

namespace {

// Writes small parameter files into a temporary folder, loads them and compares what the shared
// block Param holds afterwards. The common path is the fixture's Ucitaj: it writes the text,
// stores the path through PostaviImeDat and calls ucitaj_parametre, whose result code comes back.
// An ordinary load keeps fields the file does not mention, so the table tests reset the block
// before each row and often plant a marker value to tell "ignored" from "read as 0".
// UcitajParametreIznova, which does clear old values, is compared with a load into a fresh block.
// The last tests carry a formula from the file to the parameter check and to a refused run.
class UcitajTest : public testing::Test {
protected:
    void SetUp() override
    {
        VratiPocetnoStanje();
        Mapa = NovaMapa("morvik-ucitaj-").string();
        // A fatal failure in SetUp keeps the test body from running, so no file is written under
        // an empty folder name.
        ASSERT_FALSE(Mapa.empty());
    }

    void TearDown() override
    {
        // With an error code, remove_all reports a file it cannot delete instead of throwing, so
        // clean-up does not fail the test.
        std::error_code greska;
        std::filesystem::remove_all(Mapa, greska);
        // Otherwise the block would keep the path of a folder that is gone.
        VratiPocetnoStanje();
    }

    // Writes the text under the test's folder and returns the full path. The stream is closed when
    // the function returns, so the content is on its way out before a loader opens the file. The
    // same name again replaces the earlier file.
    std::string Datoteka(const std::string &sadrzaj, const std::string &ime = "p.ul")
    {
        const std::string put = Mapa + "/" + ime;
        // Binary mode keeps the line ends as the test wrote them; in text mode Windows would turn
        // each line feed into CR LF and blur the tests that tell the two apart.
        std::ofstream f(put, std::ios::binary | std::ios::trunc);
        f << sadrzaj;
        return put;
    }

    // Loads the text as p.ul and returns the loader's code. Fields from an earlier load in the
    // same test stay in the block, which some tests rely on and others undo with
    // VratiPocetnoStanje.
    int32_t Ucitaj(const std::string &sadrzaj)
    {
        PostaviImeDat(Datoteka(sadrzaj).c_str());
        return ucitaj_parametre();
    }

    // This test's own folder, without a slash at the end.
    std::string Mapa;
};

const char KanonskaDatoteka[] =
    "#   /************/\r\n"
    "#  /*  ZADATAK */\r\n"
    "# /************/\r\n"
    "# ====================================================\r\n"
    "# A 0 /* 0 = Trunirska selekcija, 1 = Steady state */\r\n"
    "# FP (moze biti i BINARNA)\r\n"
    "# RBR_FJE 21 /* redni broj funkcije */\r\n"
    "# DIM 3 /* dimenzija problema */\r\n"
    "# \r\n"
    "# granice\r\n"
    "#########\r\n"
    "# G -5 5 /* donja i gornja granica */\r\n"
    "# G 0 10 /* donja i gornja granica */\r\n"
    "# G -100 -2 /* donja i gornja granica */\r\n"
    "# \r\n"
    "# parametri Morvik\r\n"
    "##############\r\n"
    "# VELPOP 50    /* velicina populacije */\r\n"
    "# M 20    /* broj jedinki za eliminaciju */\r\n"
    "# K_MUT 4    /* broj mutacija po iteraciji */\r\n"
    "# NB 12    /* broj bitova kod binarne reprezentacije */\r\n"
    "# I 1000    /* broj iteracija */\r\n"
    "# J 3    /* broj vrsta */\r\n"
    "# O 10    /* ispisi svakih % ili 0 samo na kraju */\r\n"
    "# \r\n"
    "# format ispisa\r\n"
    "###############\r\n"
    "# S Gen $G \xe8\x9a [$X ]2 greska\r\n"
    "  \r\n"
    "# vremenski niz: \r\n"
    "0 1\r\n"
    "1 3\r\n"
    "-2 -7\r\n";

TEST_F(UcitajTest, CanonicalLayoutLoadsEveryField)
{
    // Stops the test on a failed load, since the checks below would then only repeat that failure
    // field by field.
    ASSERT_EQ(Ucitaj(KanonskaDatoteka), MORVIK_UCITANO);
    EXPECT_EQ(VratiKako(), 0);
    EXPECT_EQ(VratiReprezent(), 1);
    EXPECT_EQ(VratiRbrFje(), 21);
    EXPECT_EQ(VratiDim(), 3);
    EXPECT_EQ(VratiVPop(), 50);
    EXPECT_EQ(VratiM(), 20);
    EXPECT_EQ(VratiBrMut(), 4);
    EXPECT_EQ(VratiBrB(), 12);
    EXPECT_EQ(VratiMaxGen(), 1000);
    EXPECT_EQ(VratiBrVrsta(), 3);
    EXPECT_EQ(VratiNisp(), 10);
    const double dg[] = {-5, 0, -100}, gg[] = {5, 10, -2};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(VratiDG()[i], dg[i]) << i;
        EXPECT_EQ(VratiGG()[i], gg[i]) << i;
    }
    // The blank after the key in front, the line feed behind, bytes as they are.
    EXPECT_STREQ(VratiIspForm(), " Gen $G \xe8\x9a [$X ]2 greska\n");
    ASSERT_EQ(VratiBrToc(), 3);
    const double tocke[] = {0, 1, 1, 3, -2, -7};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(VratiTocke()[i], tocke[i]) << i;
    // Next is not part of a parameter file, so it keeps its load-time value.
    EXPECT_EQ(VratiNext(), 1);
}

TEST_F(UcitajTest, RepresentationLinesSetTheirValue)
{
    // The key letter alone decides: this line also mentions FP, yet gives 0.
    ASSERT_EQ(Ucitaj("# BINARNA REPREZENTACIJA (moze biti i FP)\n"), MORVIK_UCITANO);
    EXPECT_EQ(VratiReprezent(), 0);
    ASSERT_EQ(Ucitaj("# B\n# F 0\n"), MORVIK_UCITANO);
    EXPECT_EQ(VratiReprezent(), 1);  // the later line wins; F takes no value
    ASSERT_EQ(Ucitaj("# F\n# B 1\n"), MORVIK_UCITANO);
    EXPECT_EQ(VratiReprezent(), 0);
    // Not reset by a load that does not mention it.
    ASSERT_EQ(Ucitaj("# V 4\n"), MORVIK_UCITANO);
    EXPECT_EQ(VratiReprezent(), 0);
}

TEST_F(UcitajTest, EmptyFileResetsOnlyPointsSchemeAndSpecies)
{
    // Each value differs from what a load might reset it to, for example Kako 0 against 1 and
    // BrVrsta 9 against 1, so a reset and a kept value cannot look alike.
    const double dg[] = {-1, -2}, gg[] = {1, 2}, tocke[] = {5, 6, 7, 8};
    PostaviKako(0);
    PostaviBrVrsta(9);
    PostaviTocke(tocke, 2);
    PostaviDimG(2, dg, gg);
    PostaviReprezent(1);
    PostaviIspForm("forma");
    PostaviVPop(30);
    PostaviRbrFje(7);
    PostaviM(3);

    ASSERT_EQ(Ucitaj(""), MORVIK_UCITANO);
    EXPECT_EQ(VratiBrToc(), 0);
    EXPECT_EQ(VratiKako(), 1);
    EXPECT_EQ(VratiBrVrsta(), 1);
    EXPECT_EQ(VratiTocke()[2], 7.0);  // the stored points stay, out of use
    EXPECT_EQ(VratiDim(), 2);
    EXPECT_EQ(VratiGG()[1], 2.0);
    EXPECT_EQ(VratiReprezent(), 1);
    EXPECT_STREQ(VratiIspForm(), "forma");
    EXPECT_EQ(VratiVPop(), 30);
    EXPECT_EQ(VratiRbrFje(), 7);
    EXPECT_EQ(VratiM(), 3);
}

TEST_F(UcitajTest, FileThatCannotBeOpenedChangesNothing)
{
    const std::string mapa = Mapa;
    // Ways in which opening can fail. A folder has its own row because some systems let a folder
    // be opened for reading and fail only at the first read.
    struct Slucaj {
        const char *opis;
        std::string ime;
    } const slucajevi[] = {
        {"missing file", mapa + "/nema.ul"},
        {"empty name", ""},
        {"a folder", mapa},
        {"missing folder", mapa + "/nema/p.ul"},
    };
    for (const Slucaj &s : slucajevi) {
        const double tocke[] = {5, 6, 7, 8};
        PostaviKako(0);
        PostaviBrVrsta(9);
        PostaviTocke(tocke, 2);
        PostaviVPop(30);
        PostaviImeDat(s.ime.c_str());
        // Both loaders run on the same values without a reset between them. Clearing the points or
        // setting Kako and BrVrsta to 1 before the file is known to be readable would fail here.
        for (int32_t (*citac)() : {ucitaj_parametre, UcitajParametreIznova}) {
            EXPECT_EQ(citac(), MORVIK_NEMA_DATOTEKE) << s.opis;
            EXPECT_EQ(VratiKako(), 0) << s.opis;
            EXPECT_EQ(VratiBrVrsta(), 9) << s.opis;
            EXPECT_EQ(VratiBrToc(), 2) << s.opis;
            EXPECT_EQ(VratiVPop(), 30) << s.opis;
        }
    }
}

// Loading anew: whatever was loaded or set before, a file gives the block
// the values a fresh library gets from it, and nothing else changes.
TEST_F(UcitajTest, LoadingAnewTakesTheFilesValuesAlone)
{
    // Sets every key that the loader reads, plus a formula and three points, so that a field the
    // second load forgets to clear still holds a value from here.
    const char prije[] =
        "# A 0\n# F\n# R 21\n# D 3\n# G -5 5\n# G 0 10\n# G -100 -2\n# V 50\n# M 20\n# K 4\n"
        "# N 12\n# I 1000\n# J 3\n# O 10\n# S forma\n#~fx\n0 1\n1 3\n-2 -7\n";
    struct Slucaj {
        const char *opis;
        const char *datoteka;
    } const slucajevi[] = {
        {"empty file", ""},
        {"no mutation count", "# V 9\n# D 1\n# G 1 2\n"},
        {"no population and no template", "# K 7\n# D 1\n# G 1 2\n5 6\n"},
        {"no dimension, no bounds, no representation", "# V 9\n# I 20\n"},
    };
    for (const Slucaj &s : slucajevi) {
        SCOPED_TRACE(s.opis);
        // The block is fresh at this point, so this load gives the reference that the later one
        // must match.
        ASSERT_EQ(Ucitaj(s.datoteka), MORVIK_UCITANO);
        const POSTAVKE svjeze = TrenutnePostavke();

        VratiPocetnoStanje();
        ASSERT_EQ(Ucitaj(prije), MORVIK_UCITANO);
        // Fills four bound slots, one more than the earlier file used, to leave old numbers beyond
        // any Dim the new files give.
        const double dg[] = {7, 7, 7, 7}, gg[] = {8, 8, 8, 8};
        PostaviDimG(4, dg, gg);
        // A known generator state, to show that a load neither draws nor seeds.
        PostaviSjeme(1234);
        const uint32_t generator = StanjeGeneratora;
        const std::string ime = Datoteka(s.datoteka, "drugi.ul");
        PostaviImeDat(ime.c_str());
        ASSERT_EQ(UcitajParametreIznova(), MORVIK_UCITANO);
        EXPECT_STREQ(VratiImeDat(), ime.c_str());
        EXPECT_TRUE(IstePostavke(TrenutnePostavke(), svjeze));
        EXPECT_EQ(VratiBrMut(), svjeze.BrMut);
        // No file in the table fills the third bound or the second point, so what stood there, 7
        // and 1, must have been cleared. ucitaj_parametre would have left both in storage.
        EXPECT_EQ(VratiDG()[2], 0.0);
        EXPECT_EQ(VratiTocke()[2], 0.0);
        EXPECT_EQ(StanjeGeneratora, generator);
        EXPECT_EQ(VratiNext(), 1);
        // The next row's reference load needs a fresh block again.
        VratiPocetnoStanje();
    }
}

#ifndef _WIN32
// The file is opened for reading only. A superuser may open any file for
// writing, so the load runs in a child process under an ordinary user.
TEST_F(UcitajTest, ReadOnlyFileLoads)
{
    const std::string put = Datoteka("# V 17\n", "samo-citanje.ul");
    // No write permission for anyone, so a loader that asked for write access would fail under an
    // ordinary user.
    ASSERT_EQ(chmod(put.c_str(), 0444), 0);
    // The child may change to another user, who must still be able to enter the folder.
    ASSERT_EQ(chmod(Mapa.c_str(), 0755), 0);
    // The name is set before the child starts, since the child only calls the loader. Its exit
    // code tells which step failed: 10 changing the user, 11 the load, 12 the value read, and 0
    // means all went well.
    PostaviImeDat(put.c_str());
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && setuid(65534) != 0)
                std::_Exit(10);
            if (ucitaj_parametre() != MORVIK_UCITANO)
                std::_Exit(11);
            std::_Exit(VratiVPop() == 17 ? 0 : 12);
        },
        testing::ExitedWithCode(0), "");
    // And in this process too.
    EXPECT_EQ(ucitaj_parametre(), MORVIK_UCITANO);
    EXPECT_EQ(VratiVPop(), 17);
}
#endif

// One file text, the getter to ask and the value it must give. The expected value separates two
// outcomes: -99 means the line was not taken as a key line at all, 0 means the key was recognised
// but no number followed. "#N 5" gives -99, because position 2 is a blank, while "# N x" gives 0.
// The keyword rows mark a length limit: N with 78 more characters still finds its 9, with 79 it
// does not.
struct CijeliRedak {
    const char *opis;
    std::string sadrzaj;
    int32_t (*vrati)();
    int32_t ocekivano;
};

// Every row starts from BrB, Kako and the others at -99.
const CijeliRedak CijeliRedci[] = {
    {"plain", "# N 5\n", VratiBrB, 5},
    {"negative", "# N -7\n", VratiBrB, -7},
    {"plus sign", "# N +3\n", VratiBrB, 3},
    {"canonical comment after it", "# NB 12    /* broj bitova */\n", VratiBrB, 12},
    {"white space before the digits", "# N  \t -12abc\n", VratiBrB, -12},
    {"fraction cut off", "# N 12.9\n", VratiBrB, 12},
    {"no digits", "# N x\n", VratiBrB, 0},
    {"sign without digits", "# N - 5\n", VratiBrB, 0},
    {"hexadecimal is not read", "# N 0x10\n", VratiBrB, 0},
    {"no blank", "# N\n", VratiBrB, 0},
    {"no blank, last line without line feed", "# N", VratiBrB, 0},
    {"tab is not a blank", "# N\t5\n", VratiBrB, 0},
    {"CR LF", "# N 5\r\n", VratiBrB, 5},
    {"a comment that looks like a key", "# Note 7\n", VratiBrB, 7},
    {"key after any two characters", "xyN 8\n", VratiBrB, -99},  // a point line, not a key line
    {"key after # and any character", "#xN 8\n", VratiBrB, 8},
    {"keyword of 79 characters", "# N" + std::string(78, 'x') + " 9\n", VratiBrB, 9},
    {"keyword of 80 characters", "# N" + std::string(79, 'x') + " 9\n", VratiBrB, 0},
    {"largest", "# N 2147483647\n", VratiBrB, INT32_MAX},
    {"smallest", "# N -2147483648\n", VratiBrB, INT32_MIN},
    {"too large saturates", "# N 99999999999999999999\n", VratiBrB, INT32_MAX},
    {"too small saturates", "# N -99999999999\n", VratiBrB, INT32_MIN},
    {"lower-case key is a comment", "# n 5\n", VratiBrB, -99},
    {"blank at position 2 is a comment", "#N 5\n", VratiBrB, -99},
    {"line starting with a blank is skipped", " # N 5\n", VratiBrB, -99},
    {"two characters only", "#N", VratiBrB, -99},
    {"later line wins", "# N 5\n# N 6\n", VratiBrB, 6},
    {"key A", "# A 0 /* 0 = tournament */\n", VratiKako, 0},
    {"key D", "# DIM 41\n", VratiDim, 41},
    {"key I", "# I 1000\n", VratiMaxGen, 1000},
    {"key J", "# J 4\n", VratiBrVrsta, 4},
    {"key K", "# K_MUT 3\n", VratiBrMut, 3},
    {"key M", "# M 20\n", VratiM, 20},
    {"key O", "# O 10\n", VratiNisp, 10},
    {"key R", "# RBR_FJE 21\n", VratiRbrFje, 21},
    {"key V", "# VELPOP 50\n", VratiVPop, 50},
    {"keys C E H L P Q T U are comments", "# C 1\n# E 1\n# H 1\n# L 1\n# P 1\n# Q 1\n# T 1\n# U 1\n", VratiRbrFje, -99},
};

TEST_F(UcitajTest, IntegerValues)
{
    for (const CijeliRedak &r : CijeliRedci) {
        VratiPocetnoStanje();
        // Dim is written directly because PostaviDimG would turn -99 into 0. Kako and BrVrsta are
        // not in this list: a load sets both to 1 before it reads the lines, so a marker in them
        // would not survive.
        void (*const postavi[])(int32_t) = {PostaviBrB, PostaviMaxGen, PostaviBrMut, PostaviM, PostaviNisp,
                                            PostaviRbrFje, PostaviVPop, [](int32_t v) { Param.Dim = v; }};
        for (auto p : postavi)
            p(-99);
        ASSERT_EQ(Ucitaj(r.sadrzaj), MORVIK_UCITANO) << r.opis;
        EXPECT_EQ(r.vrati(), r.ocekivano) << r.opis;
    }
}

// A point line is split at its first blank: x is read from the start, y from behind that blank,
// and a missing number is 0. "1,5 2,5" gives 1 and 2, as each number stops at its comma, and
// "1\t2" gives 1 and 0, as a tab does not separate.
struct TockaRedak {
    const char *opis;
    std::string linija;
    double x, y;
};

const TockaRedak TockeRedci[] = {
    {"two numbers", "1 2\n", 1, 2},
    {"exponent and sign", "1.5e2 -3.25\n", 150, -3.25},
    {"no blank: y is 0", "-0.5\n", -0.5, 0},
    {"last line without line feed", "7", 7, 0},
    {"blank then nothing", "5 \n", 5, 0},
    {"two blanks", "3  4\n", 3, 4},
    {"tab first is a point line", "\t1 2\n", 1, 2},
    {"tab is not the separator", "1\t2\n", 1, 0},
    {"decimal comma stops the number", "1,5 2,5\n", 1, 2},
    {"leading point and plus", ".5 +.25\n", 0.5, 0.25},
    {"no numbers", "abc def\n", 0, 0},
    {"letters then a number", "x 3\n", 0, 3},
    {"CR LF", "1 2\r\n", 1, 2},
    {"comment after the numbers", "2 3 /* t, y */\n", 2, 3},
};

TEST_F(UcitajTest, PointLines)
{
    for (const TockaRedak &r : TockeRedci) {
        VratiPocetnoStanje();
        ASSERT_EQ(Ucitaj(r.linija), MORVIK_UCITANO) << r.opis;
        // Fatal, because with no point stored the two comparisons below would only look at
        // leftover slots.
        ASSERT_EQ(VratiBrToc(), 1) << r.opis;
        EXPECT_EQ(VratiTocke()[0], r.x) << r.opis;
        EXPECT_EQ(VratiTocke()[1], r.y) << r.opis;
    }
}

TEST_F(UcitajTest, PointsAnywhereInFileOrder)
{
    // Keys, comments and empty lines between the points neither end the list nor leave gaps in it.
    ASSERT_EQ(Ucitaj("1 10\n# V 5\n2 20\n\n  \n# komentar\n3 30\n# S x\n4 40\n"), MORVIK_UCITANO);
    EXPECT_EQ(VratiVPop(), 5);
    ASSERT_EQ(VratiBrToc(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(VratiTocke()[2 * i], i + 1.0);
        EXPECT_EQ(VratiTocke()[2 * i + 1], 10.0 * (i + 1));
    }

    // Three points after five: the fourth and fifth stay stored, out of use.
    ASSERT_EQ(Ucitaj("1 1\n2 2\n3 3\n4 4\n5 5\n"), MORVIK_UCITANO);
    ASSERT_EQ(Ucitaj("7 7\n8 8\n9 9\n"), MORVIK_UCITANO);
    EXPECT_EQ(VratiBrToc(), 3);
    // x of point i is in slot 2i and y in slot 2i + 1: slot 4 is the third x, now 9, while slots 6
    // and 9 still hold the fourth x and the fifth y of the longer file.
    EXPECT_EQ(VratiTocke()[4], 9.0);
    EXPECT_EQ(VratiTocke()[6], 4.0);
    EXPECT_EQ(VratiTocke()[9], 5.0);
}

TEST_F(UcitajTest, FortyPointsAtMost)
{
    std::string cetrdeset;
    // x and y have opposite signs, so storing them in the wrong order would be noticed.
    for (int i = 0; i < 40; ++i)
        cetrdeset += std::to_string(i) + " " + std::to_string(-i) + "\n";
    ASSERT_EQ(Ucitaj(cetrdeset), MORVIK_UCITANO);
    EXPECT_EQ(VratiBrToc(), 40);
    EXPECT_EQ(VratiTocke()[78], 39.0);
    EXPECT_EQ(VratiTocke()[79], -39.0);

    // A 41st is refused at once; what came before stays.
    ASSERT_EQ(Ucitaj("# V 8\n" + cetrdeset + "100 100\n# M 5\n"), MORVIK_LOSA_DATOTEKA);
    EXPECT_EQ(VratiBrToc(), 40);
    EXPECT_EQ(VratiVPop(), 8);
    // The M line stands after the refused point and is not read, so M keeps its load-time 0.
    EXPECT_EQ(VratiM(), 0);
    EXPECT_EQ(VratiTocke()[79], -39.0);
    // A 41st point would land on the file name stored after the points.
    EXPECT_EQ(std::string(VratiImeDat()), Mapa + "/p.ul");
}

// A bounds block begins at a G line and takes Dim lines in a row, each with G at position 2;
// anything else in between makes the file bad, but the bounds already read stay. The lower bound
// is read behind the first blank after G and the upper behind the second. In "# G  7 8" both
// blanks stand before the 7, so both bounds become 7; in "# G 7" there is no second blank and the
// upper bound is 0.
struct GraniceRedak {
    const char *opis;
    // Dim in effect before the load. It matters when a G line comes before any D line, as in the
    // row with 2, where the block takes two lines and the later "# D 3" does not reopen it.
    int32_t dimPrije;
    std::string sadrzaj;
    int32_t rezultat;
    double dg[4], gg[4];
};

// Before each row the bounds are -1..-4 and 1..4 and Dim is dimPrije.
const GraniceRedak GraniceRedci[] = {
    {"three lines", 0, "# D 3\n# G -5 5\n# G 0 10 /* c */\n# G -100 -2\n", MORVIK_UCITANO,
     {-5, 0, -100, -4}, {5, 10, -2, 4}},
    {"CR LF", 0, "# D 2\r\n# G 1.5 2.5\r\n# G 3 4\r\n", MORVIK_UCITANO, {1.5, 3, -3, -4}, {2.5, 4, 3, 4}},
    {"two of three lines, then a comment", 0, "# D 3\n# G 1 2\n# G 3 4\n# komentar\n# V 5\n",
     MORVIK_LOSA_DATOTEKA, {1, 3, -3, -4}, {2, 4, 3, 4}},
    {"file ends inside the block", 0, "# D 3\n# G 1 2\n# G 3 4\n", MORVIK_LOSA_DATOTEKA,
     {1, 3, -3, -4}, {2, 4, 3, 4}},
    {"last line without line feed ends the block", 0, "# D 2\n# G 1 2\n# G 3 4", MORVIK_UCITANO,
     {1, 3, -3, -4}, {2, 4, 3, 4}},
    {"empty line inside the block", 0, "# D 2\n# G 1 2\n\n# G 3 4\n", MORVIK_LOSA_DATOTEKA,
     {1, -2, -3, -4}, {2, 2, 3, 4}},
    {"block before the D line uses the Dim in effect", 2, "# G 1 2\n# G 3 4\n# D 3\n", MORVIK_UCITANO,
     {1, 3, -3, -4}, {2, 4, 3, 4}},
    {"two blanks after G: the same number twice", 0, "# D 1\n# G  7 8\n", MORVIK_UCITANO,
     {7, -2, -3, -4}, {7, 2, 3, 4}},
    {"no second number", 0, "# D 1\n# G 7\n", MORVIK_UCITANO, {7, -2, -3, -4}, {0, 2, 3, 4}},
    {"nothing after G", 0, "# D 1\n# G\n", MORVIK_UCITANO, {0, -2, -3, -4}, {0, 2, 3, 4}},
    {"a later line needs only G at position 2", 0, "# D 2\n# G 1 2\nx G 3 4\n", MORVIK_UCITANO,
     {1, 3, -3, -4}, {2, 4, 3, 4}},
    {"a later block starts again at entry 0", 0, "# D 2\n# G 1 2\n# G 3 4\n# V 5\n# G 5 6\n# G 7 8\n",
     MORVIK_UCITANO, {5, 7, -3, -4}, {6, 8, 3, 4}},
    {"Dim 0 reads no bounds", 0, "# G 1 2\n# G 3 4\n", MORVIK_UCITANO, {-1, -2, -3, -4}, {1, 2, 3, 4}},
    {"negative Dim reads no bounds", 0, "# D -2\n# G 1 2\n", MORVIK_UCITANO, {-1, -2, -3, -4}, {1, 2, 3, 4}},
    {"Dim above 40 is refused at once", 0, "# D 41\n# G 1 2\n# G 3 4\n", MORVIK_LOSA_DATOTEKA,
     {-1, -2, -3, -4}, {1, 2, 3, 4}},
};

TEST_F(UcitajTest, BoundsBlock)
{
    for (const GraniceRedak &r : GraniceRedci) {
        VratiPocetnoStanje();
        // Starting values that no row's file contains in the same slot, so a slot that was not
        // written can be told from one that was.
        for (int i = 0; i < 4; ++i) {
            Param.DG[i] = -(i + 1);
            Param.GG[i] = i + 1;
        }
        // Set past the setter, which would also need bounds arrays or null.
        Param.Dim = r.dimPrije;
        EXPECT_EQ(Ucitaj(r.sadrzaj), r.rezultat) << r.opis;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(VratiDG()[i], r.dg[i]) << r.opis << ", entry " << i;
            EXPECT_EQ(VratiGG()[i], r.gg[i]) << r.opis << ", entry " << i;
        }
    }
}

TEST_F(UcitajTest, BoundsBlockEndsAndReadingGoesOn)
{
    // Everything before a broken block stays; nothing after it is read.
    ASSERT_EQ(Ucitaj("# V 9\n# A 0\n# D 2\n# G 1 2\n# M 4\n# J 7\n"), MORVIK_LOSA_DATOTEKA);
    EXPECT_EQ(VratiVPop(), 9);
    EXPECT_EQ(VratiKako(), 0);
    // The M line came where the second G line was due. It ends the load and is not applied as a
    // key either.
    EXPECT_EQ(VratiM(), 0);
    // 1 is what the load sets before reading; the J line after the broken block was not reached.
    EXPECT_EQ(VratiBrVrsta(), 1);

    // After a whole block, the next line is read as any other.
    ASSERT_EQ(Ucitaj("# D 1\n# G 1 2\n# V 5\n3 4\n"), MORVIK_UCITANO);
    EXPECT_EQ(VratiVPop(), 5);
    EXPECT_EQ(VratiBrToc(), 1);

    // Forty variables fill every slot.
    std::string blok = "# D 40\n";
    // Lower bounds go down to -39 and upper ones up to 39, so the last slot shows both that it was
    // filled and from which line.
    for (int i = 0; i < 40; ++i)
        blok += "# G " + std::to_string(-i) + " " + std::to_string(i) + "\n";
    ASSERT_EQ(Ucitaj(blok), MORVIK_UCITANO);
    EXPECT_EQ(VratiDG()[39], -39.0);
    EXPECT_EQ(VratiGG()[39], 39.0);
}

// The template is the line from position 3 on, with its blank and line feed: "# S prvi" gives a
// blank, "prvi" and a line feed. brToc shows what became of a line that is too long, since its
// tail may be read as a point.
struct FormaRedak {
    const char *opis;
    std::string sadrzaj;
    std::string forma;
    int32_t brToc;
};

// The rows with 1019 letters put the CR exactly at the end of a piece: 3 + 1019 + 1 = 1023. If the
// next byte is a line feed, the two still become one line feed; if it is not, the CR stays in the
// template and the rest is a line of its own.
const FormaRedak FormeRedci[] = {
    {"the later line wins", "# S prvi\n# S drugi\n", " drugi\n", 0},
    {"key alone", "# S\n", "\n", 0},
    {"key alone, last line without line feed", "# S", "", 0},
    {"CR LF is read as a line feed", "# S a\r\n", " a\n", 0},
    {"a lone CR stays", "# S a\rb\r\r\n", " a\rb\r\n", 0},
    {"single-byte text passes as it is", "# S \xe8\x9a\x8a\xbe\xff\n", " \xe8\x9a\x8a\xbe\xff\n", 0},
    // 1023 characters are one piece: positions 3 to 1022, and the rest of
    // the line is a line of its own (here a point).
    {"longer than a piece", "# S" + std::string(1020, 'a') + "7 8\n", std::string(1020, 'a'), 1},
    {"CR LF at the end of a full piece", "# S" + std::string(1019, 'b') + "\r\n",
     std::string(1019, 'b') + "\n", 0},
    {"CR alone at the end of a full piece", "# S" + std::string(1019, 'b') + "\r5 6\n",
     std::string(1019, 'b') + "\r", 1},
    {"line feed just past a full piece", "# S" + std::string(1020, 'c') + "\n", std::string(1020, 'c'), 0},
};

TEST_F(UcitajTest, Template)
{
    for (const FormaRedak &r : FormeRedci) {
        VratiPocetnoStanje();
        // An old template, so that the row expecting an empty text proves the field was replaced
        // and not left alone.
        PostaviIspForm("stara");
        ASSERT_EQ(Ucitaj(r.sadrzaj), MORVIK_UCITANO) << r.opis;
        EXPECT_EQ(std::string(VratiIspForm()), r.forma) << r.opis;
        EXPECT_EQ(VratiBrToc(), r.brToc) << r.opis;
    }
}

// Line kinds that change nothing: empty lines and comments.
TEST_F(UcitajTest, EmptyLinesAndComments)
{
    // Lines that come close to a point or a key: " 1 2" starts with a blank, and "## N 5" has a
    // blank at position 2.
    const std::string redci[] = {"\n", " 1 2\n", "  \n", "#\n", "#", "# \n", "#########\n", "# granice\n",
                                 "# = 5\n", "# / 5\n", "## N 5\n", "# 1 2\n", "\r\n"};
    for (const std::string &r : redci) {
        VratiPocetnoStanje();
        PostaviBrB(-99);
        // The line is written twice to try it both first and after another. A text without a line
        // feed simply joins itself, so "#" is tested as "##".
        ASSERT_EQ(Ucitaj(r + r), MORVIK_UCITANO) << r;
        EXPECT_EQ(VratiBrToc(), 0) << r;
        EXPECT_EQ(VratiBrB(), -99) << r;
    }
}

// The formula's lines: each "#~f" line a line of the text, "#~n" more of the
// line before, the text after the prefix and its blank byte for byte (a CR
// before the line end aside, as in every line); only these exact prefixes.
struct FormulaRedovi {
    const char *opis;
    // The expected text has line feeds between its lines but none after the last, so two empty
    // lines give a single line feed.
    std::string sadrzaj, formula;
};
// Unlike the template, a formula line longer than a piece goes on into the next one. In the last
// row the prefix, its blank and 1019 more blanks fill 1023 characters, so "1 2" opens a new piece;
// it must join the formula and not count as a point. A "#~n" with no line before it is dropped.
const FormulaRedovi FormuleRedovi[] = {
    {"one line", "#~f x1 + 1\r\n", "x1 + 1"},
    {"lines, an empty one, blanks kept", "#~f s = x1^2;\r\n#~f\r\n#~f  \t 1 - s \r\n", "s = x1^2;\n\n \t 1 - s "},
    {"a line in pieces", "#~f a*exp(-b*t)*\n#~n sin(c*t\n#~n  + d)\n#~f + e\n", "a*exp(-b*t)*sin(c*t + d)\n+ e"},
    {"a CR in the text", "#~f a\rb\r\r\n#~f c\n", "a\rb\r\nc"},
    {"at the end without a line end", "#~f x1\n#~f x2", "x1\nx2"},
    {"the prefix alone, then a blank", "#~f\n#~f \n", "\n"},
    {"a continuation before any line", "#~n x1\n#~f x2\n", "x2"},
    {"other prefixes are comments", "#~fx 1\n#~ f 1\n# ~f 1\n#f 1\n#~F 1\n #~f 1\n#~c 1\n", ""},
    {"between the keys", "# D 1\n#~f x1\n# G 0 1\n#~f  + 2\n# N 5\n", "x1\n + 2"},
    {"a hand-made line longer than a piece", "#~f " + std::string(3000, 'x') + "\n#~f 1\n",
     std::string(3000, 'x') + "\n1"},
    {"the rest of a long line that looks like a point",
     "#~f " + std::string(1019, ' ') + "1 2\n", std::string(1019, ' ') + "1 2"},
};

TEST_F(UcitajTest, FormulaLines)
{
    for (const FormulaRedovi &r : FormuleRedovi) {
        VratiPocetnoStanje();
        // A formula from before must not survive, not even in the row whose lines are all comments
        // and which expects an empty text.
        PostaviFormula("stara");
        PostaviBrB(-99);
        ASSERT_EQ(Ucitaj(r.sadrzaj), MORVIK_UCITANO) << r.opis;
        EXPECT_EQ(std::string(VratiFormula()), r.formula) << r.opis;
        EXPECT_EQ(VratiBrToc(), 0) << r.opis;
        // One row carries a real N line between its formula lines and must give 5; elsewhere the
        // marker -99 stays, also where a comment holds a digit.
        EXPECT_EQ(VratiBrB(), r.sadrzaj.find("# N 5") == std::string::npos ? -99 : 5) << r.opis;
    }
}

// The other fields come out of a file with formula lines as out of the same
// file without them, comments and points among them; and a file without
// them clears the formula of the one before.
TEST_F(UcitajTest, FormulaLinesChangeNothingElse)
{
    const std::string bez = KanonskaDatoteka;
    std::string sa;
    // Walks the text line by line, keeping each line feed with its line. Text behind the last line
    // feed would be lost, so the canonical file has to end with one.
    for (size_t od = 0, kraj; (kraj = bez.find('\n', od)) != std::string::npos; od = kraj + 1) {
        const std::string red = bez.substr(od, kraj + 1 - od);
        sa += red;
        // Not inside the bounds block, which a comment breaks too.
        if (red.rfind("# G", 0) != 0 && red.rfind("# DIM", 0) != 0)
            sa += "#~f 7 8 # N 3\r\n#~n 9 10\r\n";
    }
    ASSERT_EQ(Ucitaj(bez), MORVIK_UCITANO);
    const POSTAVKE prije = TrenutnePostavke();
    ASSERT_EQ(Ucitaj(sa), MORVIK_UCITANO);
    POSTAVKE poslije = TrenutnePostavke();
    // Each inserted pair gives "7 8 # N 3" with "9 10" joined to it, 13 characters; a line feed
    // and the start of the next pair, "7 8 #", make 19. The numbers and the key inside must stay
    // plain text.
    EXPECT_EQ(std::string(poslije.Formula).substr(0, 19), "7 8 # N 39 10\n7 8 #");
    // With the formula blanked in the copy, the rest must match byte for byte. memcmp also sees
    // what lies behind the end of a text, so this holds only if the loader leaves no remains
    // there.
    std::memset(poslije.Formula, 0, sizeof poslije.Formula);
    EXPECT_TRUE(IstePostavke(prije, poslije));
    EXPECT_EQ(std::memcmp(&prije, &poslije, sizeof prije), 0);
    ASSERT_EQ(Ucitaj(bez), MORVIK_UCITANO);
    EXPECT_STREQ(VratiFormula(), "");
}

// What a file's formula gives a run: compiled when the file is read, for its
// function and Dim; one that does not compile refuses the run (the check
// says why); none at all, or a built-in function's, runs as before.
TEST_F(UcitajTest, AFormulaIsCompiledWhenItsFileIsRead)
{
    // A file and the verdict expected after loading it. The same text is judged by function and
    // Dim: x2 is fine with Dim 2 but not with Dim 1, and "a + b*t" suits function 31 but not 11. A
    // bare "#~f" leaves an empty text, which counts as no formula, while "#~f" with three blanks
    // leaves two of them, which is a formula that does not compile. Function 10 ignores even a
    // broken one.
    struct Slucaj {
        std::string sadrzaj;
        int32_t provjera;
    } const slucajevi[] = {
        {"# R 11\n# D 2\n#~f -(x1 - 3)^2 - (x2 + 1)^2\n", MORVIK_PARAMETRI_U_REDU},
        {"# R 11\n# D 1\n#~f -(x1 - 3)^2 - (x2 + 1)^2\n", MORVIK_GRESKA_FORMULA},
        {"# R 31\n# D 2\n#~f a + b*t\n", MORVIK_PARAMETRI_U_REDU},
        {"# R 11\n# D 2\n#~f a + b*t\n", MORVIK_GRESKA_FORMULA},
        {"# R 11\n# D 2\n", MORVIK_PARAMETRI_U_REDU},
        {"# R 31\n# D 2\n#~f\n", MORVIK_PARAMETRI_U_REDU},
        {"# R 31\n# D 2\n#~f   \n", MORVIK_GRESKA_FORMULA},
        {"# R 10\n# D 2\n#~f x1 +\n", MORVIK_PARAMETRI_U_REDU},
        {"# R 11\n# D 1\n" + std::string(100, '#') + "\n" + std::string(20, ' ') + "\n", MORVIK_PARAMETRI_U_REDU},
    };
    for (const Slucaj &c : slucajevi) {
        VratiPocetnoStanje();
        // With these values the other limits hold, for example M 2 of 10 leaves eight, so a
        // refusal can only come from the formula.
        PostaviVPop(10);
        PostaviM(2);
        PostaviBrB(8);
        PostaviMaxGen(3);
        ASSERT_EQ(Ucitaj(c.sadrzaj), MORVIK_UCITANO) << c.sadrzaj;
        EXPECT_EQ(ProvjeriParametre(), c.provjera) << c.sadrzaj;
    }
    // A formula longer than compiles is kept one byte longer, never cut to
    // one that would.
    std::string duga;
    // 2000 lines of 9 characters with 1999 line feeds between them make 19999 characters, which
    // has to stay above MORVIK_NAJDULJA_FORMULA for this part to test anything.
    for (int i = 0; i < 2000; ++i)
        duga += "#~f x1 + 1.25\n";
    ASSERT_EQ(Ucitaj("# R 11\n# D 1\n" + duga), MORVIK_UCITANO);
    EXPECT_EQ(std::strlen(VratiFormula()), static_cast<size_t>(MORVIK_NAJDULJA_FORMULA + 1));
    // Starts at a value that is no position, so the check below proves that the call wrote it.
    int32_t mjesto = -1;
    EXPECT_EQ(ProvjeriTekstFormule(VratiFormula(), 11, 1, 0, &mjesto, nullptr, nullptr, 0),
              FormulaPreduga);
    // Positions count from 0, so this is the first character beyond the limit.
    EXPECT_EQ(mjesto, MORVIK_NAJDULJA_FORMULA);
    EXPECT_EQ(ProvjeriParametre(), MORVIK_GRESKA_FORMULA);
    // Keeps any output of the run inside the test's folder, which is removed afterwards.
    PostaviImeIzlaz((Mapa + "/run.out").c_str());
    PostaviNext(1);
    vrsta();
    int32_t razlog = 0;
    // The run ends as refused and hands back the same code that ProvjeriParametre gave, so a
    // caller can learn the reason without checking first.
    EXPECT_EQ(VratiKraj(&razlog, nullptr), MORVIK_KRAJ_ODBIJEN);
    EXPECT_EQ(razlog, MORVIK_GRESKA_FORMULA);
}

// Numbers are read the same whatever the process's locale: a decimal comma
// locale must not change them.
TEST_F(UcitajTest, NumbersIgnoreTheLocale)
{
    // Copied into a string because a later setlocale call may overwrite the text that the returned
    // pointer leads to.
    const std::string staraLokalizacija = std::setlocale(LC_ALL, nullptr);
    bool zarez = false;
    // Locale names differ between systems, so several spellings are tried until one is installed
    // and uses a comma.
    for (const char *ime : {"hr_HR.UTF-8", "hr_HR.utf8", "hr_HR", "hr_HR.ISO-8859-2", "de_DE.UTF-8",
                            "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8",
                            "Croatian_Croatia.1250", "German_Germany.1252"}) {
        // setlocale returns null for a name it does not know and leaves the locale as it was; only
        // after a success does localeconv describe the new one.
        if (std::setlocale(LC_ALL, ime) && std::localeconv()->decimal_point[0] == ',') {
            zarez = true;
            break;
        }
    }
    if (!zarez) {
        // A locale without a comma may have been set on the way, so the old one is restored even
        // when the test is skipped.
        std::setlocale(LC_ALL, staraLokalizacija.c_str());
        GTEST_SKIP() << "no decimal comma locale on this machine";
    }
    const int32_t rezultat = Ucitaj("# D 1\n# G -1.5 2.25e1\n0.5 1,5\n");
    // Restored before the first ASSERT, which would leave the function on failure and pass the
    // comma locale on to later tests.
    std::setlocale(LC_ALL, staraLokalizacija.c_str());
    ASSERT_EQ(rezultat, MORVIK_UCITANO);
    // A reader that followed the locale would stop at the point and give -1 here, and 1.5 for the
    // "1,5" in the point line, where 1 is expected.
    EXPECT_EQ(VratiDG()[0], -1.5);
    EXPECT_EQ(VratiGG()[0], 22.5);
    EXPECT_EQ(VratiTocke()[0], 0.5);
    EXPECT_EQ(VratiTocke()[1], 1.0);
}

}  // namespace
