// Report lines: the template language, the line buffer's bounds, the two
// report files and locale-independent numbers.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Ispis.h"
#include "engine/Stanje.h"
#include "engine/tests/TestStroja.h"

namespace fs = std::filesystem;

namespace {

// Checks how an individual becomes a report line: Linija puts a template into the global Param,
// IspisiJedinku expands it for c into Param.MorvikIspis, and the tests compare that buffer with
// the two files written. The output file gathers lines while the latest-record file holds just the
// newest, so tests that repeat a line must allow for what the output already has. Param, the
// locale, the umask and the current folder are shared by the whole process, so tests that change
// the last three put them back.
class IspisTest : public TestStroja {
protected:
    void SetUp() override
    {
        // The base comes first because both paths below are built from its folder mapa.
        TestStroja::SetUp();
        izlaz = mapa / "izlaz.out";
        zadnji = mapa / "TEMP.$$$";
        std::strcpy(Param.ImeIzlaz, izlaz.string().c_str());
        std::strcpy(Param.ImeDat, "ulaz.ul");
        // Dim is 3 though c gets four values and four genes, so a case can raise Dim to 4 and
        // still find data.
        Param.Dim = 3;
        Param.BrB = 4;
        Param.RbrGen = 12;
        c.Dobrota = 0.5;
        const double x[] = {1.0, 2.0, 3.0, 4.0};
        std::memcpy(c.X, x, sizeof x);
        // At BrB 4 these genes read 0101, 1010, 1111 and 0111. The all-ones gene also shows that L
        // is signed: it gives -1.
        c.Bin[0] = 5;
        c.Bin[1] = 10;
        c.Bin[2] = 0xFFFFFFFFu;
        c.Bin[3] = 7;
    }
    void TearDown() override
    {
        TestStroja::TearDown();
    }
    // The line that the template gives for c.
    std::string Linija(const std::string &predlozak)
    {
        // Clearing the whole buffer first keeps the tail of an earlier, longer template from being
        // read after a shorter one. The copy stops one byte short, so a terminating zero remains
        // whatever the length of predlozak.
        std::memset(Param.IspForm, 0, sizeof Param.IspForm);
        std::memcpy(Param.IspForm, predlozak.data(), std::min(predlozak.size(), sizeof Param.IspForm - 1));
        // When IspisiJedinku writes nothing, the return value is whatever the buffer held before;
        // NoLineWhileTheRunIsStoppedOrOver relies on this.
        IspisiJedinku(c);
        return Param.MorvikIspis;
    }

    fs::path izlaz, zadnji;
    // Value-initialised, so slots that SetUp leaves alone are zero. GoogleTest builds a new
    // fixture for each test, so changes to c do not carry over.
    KROMOSOM c{};
};

// One template with the Dim and BrB it runs under; linija is the expected text without the closing
// CR LF. V, W, B and L share one cursor over the variables: V and W step it, B and L leave it, so
// "VVB." prints two values and then the third gene. A V past Dim replaces all the text so far with
// the message, and later text follows it: "aVbVcVd." at Dim 2 ends as the message and "d".
struct Predlozak {
    const char *ime;
    const char *forma;
    int32_t dim;
    int32_t brb;
    const char *linija;
};

class TemplateTest : public IspisTest, public ::testing::WithParamInterface<Predlozak> {};

// Repeats keep a single count and a single start, which explains the odd cases. In "$2[a$2[b]c]d."
// the inner $2 restarts the count and its mark moves the start to b, giving "ab+b"; the last
// bracket then finds no repeat left, so "cd" follows once.
TEST_P(TemplateTest, BuildsTheLine)
{
    const Predlozak &p = GetParam();
    Param.Dim = p.dim;
    Param.BrB = p.brb;
    const std::string linija = Linija(p.forma);
    // CR LF is added to every line, even that of an empty template. The output can equal one line
    // because the file does not exist before the call.
    EXPECT_EQ(linija, std::string(p.linija) + "\r\n");
    EXPECT_EQ(Procitaj(izlaz), linija);
    EXPECT_EQ(Procitaj(zadnji), linija);
}

// c: X = (1, 2, 3, 4), Dobrota 0.5, Bin = (5, 10, all ones, 7), RbrGen 12,
// ImeDat "ulaz.ul".
INSTANTIATE_TEST_SUITE_P(
    Language, TemplateTest,
    ::testing::Values(
        Predlozak{"Example", " R $3[V] F.", 3, 4, "     12 1.000000+2.000000+3.000000 0.500000"},
        Predlozak{"FullStopOnly", ".", 3, 4, ""},
        Predlozak{"Empty", "", 3, 4, ""},
        Predlozak{"StopsAtFirstFullStop", "F.F", 3, 4, "0.500000"},
        Predlozak{"LoadedWithoutFullStop", " R\n", 3, 4, "     12\n"},
        Predlozak{"NewLineAndFileName", "N D", 3, 4, "\r\n ulaz.ul"},
        Predlozak{"OtherCharactersAsThemselves", "abc QTUZ 09 +-*/(),;:\xE8\x9A", 3, 4,
                  "abc QTUZ 09 +-*/(),;:\xE8\x9A"},
        Predlozak{"BitsMoveTheCursor", "W W W.", 3, 4, "0101 1010 1111"},
        Predlozak{"BitsKeepTheCursor", "B B.", 3, 4, "0101 0101"},
        Predlozak{"SignedDecimal", "L W L W L.", 3, 4, "5 0101 10 1010 -1"},
        Predlozak{"AllThirtyTwoBits", "VVB.", 3, 32, "1.0000002.00000011111111111111111111111111111111"},
        Predlozak{"BitsAboveThirtyTwoAreZero", "B.", 3, 34, "0000000000000000000000000000000101"},
        Predlozak{"NoBits", "[B]x.", 3, 0, "x"},
        Predlozak{"NegativeBits", "Bx.", 3, -5, "x"},
        Predlozak{"RepeatPairs", "$2[VV].", 4, 4, "1.0000002.000000+3.0000004.000000"},
        Predlozak{"TwoRepeats", "$3[x]y$2[z].", 3, 4, "x+x+xyz+z"},
        Predlozak{"CountWithBlanksAndSign", "$ +2[x].", 3, 4, "x+x"},
        Predlozak{"MissingValue", "VVV.", 2, 4, "greska u ispisu"},
        Predlozak{"NothingStandsForTheMissingValue", "aVbVcVd.", 2, 4, "greska u ispisud"},
        Predlozak{"GenesBeyondDimWriteNothing", "WWWB L.", 2, 4, "01011010 "},
        Predlozak{"NoGeneAfterAMissingValue", "VVVW B L x.", 2, 4, "greska u ispisu   x"},
        Predlozak{"CountZeroIsOnePass", "$0[a].", 3, 4, "a"},
        Predlozak{"NegativeCountIsOnePass", "$-3[a].", 3, 4, "a"},
        Predlozak{"NoCountIsOnePass", "$[a]b.", 3, 4, "ab"},
        Predlozak{"CloseWithoutRepeat", "a]b.", 3, 4, "ab"},
        Predlozak{"MarkWithoutRepeat", "[a]b.", 3, 4, "ab"},
        Predlozak{"CloseAfterTheRepeatEnded", "$3[x]].", 3, 4, "x+x+x"},
        Predlozak{"RepeatWithoutMarkEnds", "x$3a.", 3, 4, "x"},
        Predlozak{"MarkBeyondTheFullStopEnds", "x$3.[a]", 3, 4, "x"},
        Predlozak{"NestedRepeatRestartsTheCount", "$2[a$2[b]c]d.", 3, 4, "ab+bcd"},
        Predlozak{"SecondMarkMovesTheStart", "$3[a[b].", 3, 4, "ab+b+b"},
        Predlozak{"HugeCountOfMissingValues", "$2147483647[V].", 1, 4, "greska u ispisu"},
        Predlozak{"HugeCountAfterTheLastValue", "$2000000000[V]x.", 2, 4, "greska u ispisux"}),
    [](const auto &info) { return std::string(info.param.ime); });

// The width is a minimum: 7 gets five blanks before it, 999999 fills the field, and 1234567 takes
// seven places and is not cut.
TEST_F(IspisTest, CounterIsRightAlignedInSixPlaces)
{
    for (int32_t n : {0, 7, 999999, 1234567}) {
        Param.RbrGen = n;
        char ocekivano[32];
        std::snprintf(ocekivano, sizeof ocekivano, "%6d\r\n", n);
        EXPECT_EQ(Linija("R."), ocekivano);
    }
}

// A line holds 1023 characters: its text is cut at 1021 so that CR LF still
// ends it.
TEST_F(IspisTest, LongLinesAreCutAtTheBufferEnd)
{
    // With the 1023 characters named above this is 1021, so abPlus is 340 whole "ab+" and a final
    // "a": the cut may fall inside a repeated body.
    constexpr size_t Tekst = DuljinaForme - 3;
    std::string abPlus;
    while (abPlus.size() < Tekst)
        abPlus += "ab+";
    abPlus.resize(Tekst);

    struct Slucaj {
        const char *ime;
        std::string forma;
        int32_t brb;
        std::string linija;
    };
    // A cut does not end the reading of the template. In MessageAfterACut the repeat alone would
    // need 1799 characters, yet the V after it still replaces the full line with the message. In
    // BodyAfterHugeCount the second pass lacks a value, finishes its body and ends the repeat, so
    // the huge count is not run out.
    const Slucaj slucajevi[] = {
        {"HugeRepeat", "$2147483647[ab].", 4, abPlus},
        {"LongTemplate", std::string(1023, 'x'), 4, std::string(Tekst, 'x')},
        {"HugeBitCount", "B.", INT_MAX, std::string(Tekst, '0')},
        {"MessageAfterACut", "V$600[xx]V.", 4, "greska u ispisu"},
        {"TextAfterACut", std::string(1030, 'y') + "Vz.", 4, std::string(Tekst, 'y')},
        {"BodyAfterHugeCount", "$2147483647[V" + std::string(900, 'q') + "].", 4,
         "greska u ispisu" + std::string(900, 'q')},
    };
    Param.Dim = 1;
    for (const Slucaj &s : slucajevi) {
        SCOPED_TRACE(s.ime);
        Param.BrB = s.brb;
        // The output is appended to, so without this it would also hold the lines of the cases
        // before.
        fs::remove(izlaz);
        const std::string linija = Linija(s.forma);
        EXPECT_EQ(linija, s.linija + "\r\n");
        EXPECT_LE(linija.size(), static_cast<size_t>(DuljinaForme - 1));
        EXPECT_EQ(Procitaj(izlaz), linija);
    }
}

// With neither a full stop nor a zero in the template, only the buffer's size can stop the
// reading.
TEST_F(IspisTest, ATemplateWithoutTerminatorIsReadToItsBufferEnd)
{
    std::memset(Param.IspForm, 'y', sizeof Param.IspForm);
    IspisiJedinku(c);
    EXPECT_EQ(std::string(Param.MorvikIspis), std::string(DuljinaForme - 3, 'y') + "\r\n");
}

TEST_F(IspisTest, NumbersAreWrittenAsInTheCLocaleWhateverTheProcessLocale)
{
#ifdef _WIN32
    // Only a trial of whether such a locale exists. The C locale is put back because the expected
    // texts below must be made with a decimal point.
    if (!std::setlocale(LC_ALL, "Croatian_Croatia.1250") && !std::setlocale(LC_ALL, "German_Germany.1252"))
        GTEST_SKIP() << "no decimal comma locale here";
    std::setlocale(LC_ALL, "C");
#else
    // Build a Croatian locale (decimal comma) of our own, so the check does
    // not depend on what the machine has installed.
    const fs::path lokaliteti = mapa / "locale";
    fs::create_directory(lokaliteti);
    const std::string naredba =
        "localedef -i hr_HR -f UTF-8 '" + (lokaliteti / "hr_HR.UTF-8").string() + "' >/dev/null 2>&1";
    // A failing exit status alone does not skip the test: if the locale folder exists all the
    // same, it is used.
    if (std::system(naredba.c_str()) != 0 && !fs::exists(lokaliteti / "hr_HR.UTF-8"))
        GTEST_SKIP() << "no Croatian locale can be built here";
#endif

    // The longest pair is the negative maximum and its negation, 317 and 316 characters; with the
    // blank that is 634, well under the cut.
    const double vrijednosti[] = {
        0.5, -0.0, 0.0, -1.5, 2.5e-7, 123456.789, 1e300, -std::numeric_limits<double>::max(),
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::denorm_min()};
    // "%f" in the C locale as glibc writes it, every digit and a NaN with its
    // sign, which the report has on every platform (on Windows through
    // mingw's own printf, and with the NaN's sign that every printf there
    // drops).
    const auto Fiksno = [](double x) {
        if (std::isnan(x))
            return std::string(std::signbit(x) ? "-nan" : "nan");
        char buf[DuljinaForme];
#ifdef _WIN32
        __mingw_snprintf(buf, sizeof buf, "%f", x);
#else
        std::snprintf(buf, sizeof buf, "%f", x);
#endif
        return std::string(buf);
    };
    // Filled before the locale changes, since snprintf follows the locale and would otherwise put
    // the comma into the expected texts too.
    std::vector<std::string> ocekivano;
    for (double x : vrijednosti)
        ocekivano.push_back(Fiksno(x) + " " + Fiksno(-x) + "\r\n");

#ifdef _WIN32
    if (!std::setlocale(LC_ALL, "Croatian_Croatia.1250"))
        std::setlocale(LC_ALL, "German_Germany.1252");
#else
    // glibc looks for locales in LOCPATH, so it must be set before setlocale is called.
    setenv("LOCPATH", lokaliteti.c_str(), 1);
    ASSERT_NE(std::setlocale(LC_ALL, "hr_HR.UTF-8"), nullptr);
#endif
    char zarez[32];
    // Without this check a locale with a decimal point would let the test pass and prove nothing.
    std::snprintf(zarez, sizeof zarez, "%f", 0.5);
    EXPECT_STREQ(zarez, "0,500000");  // the locale is in force

    Param.Dim = 1;
    // F prints the value and V its negation, so each number goes through both letters and both
    // signs.
    for (size_t i = 0; i < std::size(vrijednosti); ++i) {
        c.Dobrota = vrijednosti[i];
        c.X[0] = -vrijednosti[i];
        EXPECT_EQ(Linija("F V."), ocekivano[i]) << i;
    }
    // The locale belongs to the process, and later tests would otherwise print and compare with a
    // comma.
    std::setlocale(LC_ALL, "C");
#ifndef _WIN32
    unsetenv("LOCPATH");
#endif
}

TEST_F(IspisTest, TheLatestRecordFileHoldsTheNewestLineAndTheOutputAllLines)
{
    {
        std::ofstream f(izlaz, std::ios::binary);
        // Earlier content must survive, which shows that the output is appended to and not started
        // anew.
        f << "earlier\r\n";
    }
    Param.Dim = 1;
    Linija("F.");
    c.Dobrota = 1.25;
    Linija("F.");
    EXPECT_EQ(Procitaj(zadnji), "1.250000\r\n");
    EXPECT_EQ(Procitaj(izlaz), "earlier\r\n0.500000\r\n1.250000\r\n");
    // A longer record, then a shorter one: nothing of the longer is left.
    const std::string dulja = Linija("F F F.");
    EXPECT_EQ(Procitaj(zadnji), dulja);
    Linija("F.");
    EXPECT_EQ(Procitaj(zadnji), "1.250000\r\n");
}

#ifndef _WIN32
TEST_F(IspisTest, CreatedReportFilesAreOrdinaryFilesUnderTheUmask)
{
    // Files created with mode 0666 under the mask 027 come out as 0640, the mode expected below.
    // The old mask returns before any check can leave the test.
    const mode_t stari = umask(027);
    Linija("F.");
    umask(stari);
    for (const fs::path &p : {izlaz, zadnji}) {
        struct stat s {};
        ASSERT_EQ(stat(p.c_str(), &s), 0) << p;
        EXPECT_TRUE(S_ISREG(s.st_mode));
        EXPECT_EQ(s.st_mode & 0777, 0640u) << p;
    }
}
#endif

TEST_F(IspisTest, WithoutAFolderTheLatestRecordGoesToTheCurrentFolder)
{
    const fs::path prije = fs::current_path();
    // A bare file name resolves against the current folder, so the test moves into mapa and both
    // files land there. The move back comes before the checks.
    fs::current_path(mapa);
    std::strcpy(Param.ImeIzlaz, "samo.out");
    const std::string linija = Linija("F.");
    fs::current_path(prije);
    EXPECT_EQ(Procitaj(mapa / "samo.out"), linija);
    EXPECT_EQ(Procitaj(zadnji), linija);
}

TEST_F(IspisTest, AFileThatCannotBeOpenedIsSkipped)
{
    // The output name is a folder: the latest record is still written.
    fs::create_directory(mapa / "mapa.out");
    std::strcpy(Param.ImeIzlaz, (mapa / "mapa.out").string().c_str());
    EXPECT_EQ(Linija("F."), "0.500000\r\n");
    EXPECT_EQ(Procitaj(zadnji), "0.500000\r\n");

    // The latest-record name is a folder: the output is still written.
    fs::remove(zadnji);
    fs::create_directory(zadnji);
    std::strcpy(Param.ImeIzlaz, izlaz.string().c_str());
    EXPECT_EQ(Linija("F."), "0.500000\r\n");
    // Exactly one line: the earlier call wrote to another name, so izlaz is first created here.
    EXPECT_EQ(Procitaj(izlaz), "0.500000\r\n");
    EXPECT_TRUE(fs::is_directory(zadnji));

    // Neither can be opened: the line still stands in the buffer.
    std::strcpy(Param.ImeIzlaz, (mapa / "nema" / "izlaz.out").string().c_str());
    // A new value tells a freshly built line from the "0.500000" still in the buffer.
    c.Dobrota = 2.0;
    EXPECT_EQ(Linija("F."), "2.000000\r\n");
}

TEST_F(IspisTest, NoLineWhileTheRunIsStoppedOrOver)
{
    // A marker text in the buffer shows that it is left alone as well, not just the files.
    std::strcpy(Param.MorvikIspis, "prije\r\n");
    for (int32_t next : {2, 3}) {
        Param.Next = next;
        EXPECT_EQ(Linija("F."), "prije\r\n") << next;
        EXPECT_FALSE(fs::exists(izlaz));
        EXPECT_FALSE(fs::exists(zadnji));
    }
    Param.Next = 7;  // any other value lets the line through
    EXPECT_EQ(Linija("F."), "0.500000\r\n");
}

}  // namespace
