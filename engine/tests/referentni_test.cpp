// Whole runs pinned byte for byte: each case loads a small parameter file,
// runs from a fixed seed and compares its report with a reference file kept
// beside this test. Any change in a draw, an operation's order or a report
// rule shows here.
//
// After a change that is meant to alter reports, write the references anew
// with MORVIK_NOVE_REFERENCE=1 and look at the difference before committing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/MorvikDll.h"
#include "engine/tests/TestStroja.h"

namespace fs = std::filesystem;

namespace {

struct JedanRun {
    const char *datoteka;  // a parameter file of the examples or of this table
    uint32_t sjeme;
};

struct Slucaj {
    const char *ime;
    std::vector<JedanRun> runovi;  // run one after another in one process
};

// Parameter files of the table: every objective family, both schemes and
// both representations, templates with repeats, bits, N and R.
const char *const Datoteke[][2] = {
    {"ss_fp.ul",
     "# A 1\n# F\n# R 10\n# D 3\n# G -50 50\n# G -50 50\n# G -5 5\n# V 30\n# M 10\n# K 5\n# N 16\n"
     "# I 300\n# O 5\n# S  R $3[V] F.\n"},
    {"ss_bin.ul",
     "# A 1\n# B\n# R 0\n# D 2\n# G -1 2\n# G 0 1\n# V 20\n# M 6\n# K 3\n# N 22\n# I 200\n# O 0\n"
     "# S R W B L V F.\n"},
    {"t_fp.ul",
     "# A 0\n# F\n# R 7\n# D 1\n# G -10 10\n# V 15\n# N 8\n# I 2000\n# O 1\n# S R F V.\n"},
    {"t_bin.ul",
     "# A 0\n# B\n# R 2\n# D 1\n# G 0 3\n# V 12\n# N 20\n# I 1500\n# O 2\n# S R $1[B] F N  x = V.\n"},
    {"ss_bin32.ul",
     "# A 1\n# B\n# R 3\n# D 1\n# G 0 10\n# V 10\n# M 3\n# K 2\n# N 32\n# I 300\n# O 0\n# S R B L F.\n"},
    {"krivulja.ul",
     "# A 1\n# F\n# R 22\n# D 5\n# G -5 5\n# G -5 5\n# G 0 5\n# G 0 3\n# G -3 3\n# V 40\n# M 12\n"
     "# K 4\n# I 400\n# O 10\n# S R F $5[V].\n"
     "0 1\n1 3\n2 4\n3 3\n4 1\n5 0\n6 1\n"},
    {"potencije.ul",
     "# A 0\n# F\n# R 20\n# D 4\n# G 0 3\n# G 0 3\n# G 0 3\n# G 0 3\n# V 20\n# I 800\n# O 3\n"
     "# S R F $2[VV].\n1 1\n2 5\n3 11\n"},
    {"jednoliko.ul",
     "# A 1\n# F\n# R 12\n# D 2\n# G 0 1\n# G 0 1\n# V 8\n# M 2\n# K 2\n# I 50\n# O 0\n# S R $2[V] F.\n"},
};

const Slucaj Slucajevi[] = {
    {"schaffer", {{"EXAMPLES/schaffer.ul", 1}}},
    {"sine", {{"EXAMPLES/sine.ul", 7}}},
    {"polynomial", {{"EXAMPLES/polynomial.ul", 12345}}},
    {"pulse", {{"EXAMPLES/pulse.ul", 3}}},
    {"ss_fp", {{"ss_fp.ul", 1}}},
    {"ss_bin", {{"ss_bin.ul", 2}}},
    {"t_fp", {{"t_fp.ul", 3}}},
    {"t_bin", {{"t_bin.ul", 4}}},
    {"ss_bin32", {{"ss_bin32.ul", 5}}},
    {"krivulja", {{"krivulja.ul", 6}}},
    {"potencije", {{"potencije.ul", 7}}},
    {"jednoliko", {{"jednoliko.ul", 8}}},
    // The second run inherits the counter, the record and the working child.
    {"dva_runa", {{"t_bin.ul", 9}, {"ss_fp.ul", 0}}},
    {"tri_runa", {{"ss_fp.ul", 11}, {"t_fp.ul", 0}, {"ss_fp.ul", 0}}},
};

void PrintTo(const Slucaj &s, std::ostream *os) { *os << s.ime; }

class ReferentniTest : public TestStroja, public ::testing::WithParamInterface<Slucaj> {};

fs::path Reference(const char *ime) { return fs::path(MORVIK_REFERENCE) / (std::string(ime) + ".out"); }

TEST_P(ReferentniTest, ReportIsByteForByteTheReference)
{
    const Slucaj &s = GetParam();
    for (const auto &d : Datoteke)
        std::ofstream(mapa / d[0], std::ios::binary) << d[1];

    std::string izvjestaj;
    for (std::size_t i = 0; i < s.runovi.size(); ++i) {
        const JedanRun &r = s.runovi[i];
        std::string datoteka = r.datoteka;
        if (datoteka.rfind("EXAMPLES/", 0) == 0)
            datoteka = std::string(MORVIK_EXAMPLES) + datoteka.substr(8);
        else
            datoteka = (mapa / datoteka).string();
        PostaviImeDat(datoteka.c_str());
        ASSERT_EQ(ucitaj_parametre(), MORVIK_UCITANO) << datoteka;
        const fs::path izlaz = mapa / ("run" + std::to_string(i) + ".out");
        PostaviImeIzlaz(izlaz.string().c_str());
        if (r.sjeme != 0)
            PostaviSjeme(r.sjeme);
        PostaviNext(1);
        vrsta();
        EXPECT_EQ(VratiKraj(nullptr, nullptr), MORVIK_KRAJ_ZAVRSEN);
        const std::string jedan = Procitaj(izlaz);
        ASSERT_FALSE(jedan.empty());
        // The latest-record file holds the closing record alone.
        const std::string zadnji = Procitaj(mapa / "TEMP.$$$");
        EXPECT_FALSE(zadnji.empty());
        EXPECT_TRUE(jedan.ends_with(zadnji));
        izvjestaj += jedan;
    }

    if (std::getenv("MORVIK_NOVE_REFERENCE")) {
        std::ofstream(Reference(s.ime), std::ios::binary) << izvjestaj;
        GTEST_SKIP() << "reference written: " << Reference(s.ime);
    }
    const std::string ocekivano = Procitaj(Reference(s.ime));
    ASSERT_FALSE(ocekivano.empty()) << "no reference " << Reference(s.ime);
    EXPECT_EQ(izvjestaj, ocekivano);
}

INSTANTIATE_TEST_SUITE_P(Runs, ReferentniTest, ::testing::ValuesIn(Slucajevi),
                         [](const auto &info) { return std::string(info.param.ime); });

}  // namespace
