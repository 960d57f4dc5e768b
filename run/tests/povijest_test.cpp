// The history CSV: the rows a run's history makes, written and read back.
#include <gtest/gtest.h>

#include <cmath>

#include "run/PovijestRuna.h"

using namespace morvik;

namespace {

// A sample of generation g comes before the improvements made in g; what the
// writer writes, the reader gives back exactly, values of every kind too.
TEST(PovijestCsv, WhatIsWrittenReadsBackRowForRow)
{
    PovijestRuna p;
    p.Uzorci = {{0, 0.5, 0.25, 0.0}, {2, 1e-5, -2.0, -INFINITY}, {5, 3.0, 1.0 / 3.0, -0.0}};
    // The improvements with the evaluations at which they were made, the last not known.
    p.Napredci = {{0, 0.5, 30}, {2, 1e-5, 9007199254740993}, {3, 3.0}};
    const std::vector<RedPovijesti> redovi = {
        {0, 0.5, 0.25, 0.0},         {0, 0.5, std::nullopt, std::nullopt, 30},
        {2, 1e-5, -2.0, -INFINITY},  {2, 1e-5, std::nullopt, std::nullopt, 9007199254740993},
        {3, 3.0, std::nullopt, std::nullopt}, {5, 3.0, 1.0 / 3.0, -0.0},
    };
    EXPECT_EQ(RedoviPovijesti(p), redovi);
    const std::string csv = CsvPovijesti(p);
    EXPECT_EQ(csv.substr(0, csv.find("\n2,")), "generation,best,mean,worst,evaluations\n0,0.5,0.25,0,\n0,0.5,,,30");
    EXPECT_NE(csv.find("\n3,3,,,\n"), std::string::npos) << csv;
    EXPECT_EQ(CitajCsvPovijesti(csv), redovi);
    EXPECT_EQ(CsvPovijesti({}), "generation,best,mean,worst,evaluations\n");
}

// Also the files of the four columns written before the evaluations had theirs.
TEST(PovijestCsv, OnlyTheHistoryFormIsRead)
{
    EXPECT_EQ(CitajCsvPovijesti("generation,best,mean,worst\r\n3,1e-5,-2,-inf\r\n3,0.5,,\r\n"),
              (std::vector<RedPovijesti>{{3, 1e-5, -2, -INFINITY}, {3, 0.5, std::nullopt, std::nullopt}}));
    EXPECT_EQ(CitajCsvPovijesti("generation,best,mean,worst,evaluations\n3,1e-5,-2,-inf,\n3,0.5,,,12\n"),
              (std::vector<RedPovijesti>{{3, 1e-5, -2, -INFINITY}, {3, 0.5, std::nullopt, std::nullopt, 12}}));
    EXPECT_EQ(CitajCsvPovijesti("generation,best,mean,worst\n"), std::vector<RedPovijesti>{});
    for (const char *los : {"", "generation,best\n1,2\n", "generation,best,mean,worst\n1,2,3\n",
                            "generation,best,mean,worst\n1,x,3,4\n", "generation,best,mean,worst\n1,,3,4\n",
                            "generation,best,mean,worst\n1,2,,,5\n", "generation,best,mean,worst,evaluations\n1,2,,\n",
                            "generation,best,mean,worst,evaluations\n1,2,,,-1\n",
                            "generation,best,mean,worst,evaluations\n1,2,,,x\n"})
        EXPECT_FALSE(CitajCsvPovijesti(los)) << los;
}

}  // namespace
