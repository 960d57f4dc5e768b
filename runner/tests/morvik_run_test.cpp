// Runs the morvik-run program on small parameter files and checks its exit
// statuses, messages, standard output and output file; also checks that the
// shipped example files are in the canonical layout and can run.

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/MorvikDll.h"
#include "tests/podrska/Ostaci.h"
#include "tests/podrska/Proces.h"

namespace fs = std::filesystem;

namespace {

// --- Parameter files in the canonical layout --------------------------------

struct Params {
    int Kako = 1;
    int Reprezent = 1;
    int RbrFje = 10;
    int Dim = 2;
    // One "G" line per entry; fewer entries than Dim make a broken block.
    std::vector<std::pair<long long, long long>> Bounds = {{-100, 100}, {-100, 100}};
    int VPop = 20;
    int M = 10;
    int BrMut = 2;
    int BrB = 16;
    int MaxGen = 50;
    int BrVrsta = 1;
    int Nisp = 0;
    std::string Form = "R $2[V] F.";
    std::vector<std::pair<long long, long long>> Points;
    // Written after the DIM line: "#~f" a line of it, "#~n" more of the
    // same line, at most 255 characters each.
    std::string Formula;
};

std::string Canonical(const Params &p)
{
    std::vector<std::string> rows = {
        "#   /************/",
        "#  /*  ZADATAK */",
        "# /************/",
        "# ====================================================",
        "# A " + std::to_string(p.Kako) + " /* 0 = Trunirska selekcija, 1 = Steady state */",
    };
    if (p.Reprezent == 0)
        rows.push_back("# BINARNA REPREZENTACIJA (moze biti i FP)");
    else if (p.Reprezent == 1)
        rows.push_back("# FP (moze biti i BINARNA)");
    rows.push_back("# RBR_FJE " + std::to_string(p.RbrFje) + " /* redni broj funkcije */");
    rows.push_back("# DIM " + std::to_string(p.Dim) + " /* dimenzija problema */");
    for (std::size_t od = 0; !p.Formula.empty();) {
        const std::size_t end = std::min(p.Formula.find('\n', od), p.Formula.size());
        const std::string line = p.Formula.substr(od, end - od);
        rows.push_back(line.empty() ? "#~f" : "#~f " + line.substr(0, 251));
        for (std::size_t k = 251; k < line.size(); k += 251)
            rows.push_back("#~n " + line.substr(k, 251));
        if (end == p.Formula.size())
            break;
        od = end + 1;
    }
    rows.push_back("# ");
    rows.push_back("# granice");
    rows.push_back("#########");
    for (auto [lo, hi] : p.Bounds)
        rows.push_back("# G " + std::to_string(lo) + " " + std::to_string(hi) + " /* donja i gornja granica */");
    rows.push_back("# ");
    rows.push_back("# parametri Morvik");
    rows.push_back("##############");
    rows.push_back("# VELPOP " + std::to_string(p.VPop) + "    /* velicina populacije */");
    rows.push_back("# M " + std::to_string(p.M) + "    /* broj jedinki za eliminaciju */");
    rows.push_back("# K_MUT " + std::to_string(p.BrMut) + "    /* broj mutacija po iteraciji */");
    rows.push_back("# NB " + std::to_string(p.BrB) + "    /* broj bitova kod binarne reprezentacije */");
    rows.push_back("# I " + std::to_string(p.MaxGen) + "    /* broj iteracija */");
    rows.push_back("# J " + std::to_string(p.BrVrsta) + "    /* broj vrsta */");
    rows.push_back("# O " + std::to_string(p.Nisp) + "    /* ispisi svakih % ili 0 samo na kraju */");
    rows.push_back("# ");
    rows.push_back("# format ispisa");
    rows.push_back("###############");
    rows.push_back(("# S " + p.Form).substr(0, 255));
    if (!p.Points.empty()) {
        rows.push_back("  ");
        rows.push_back("# vremenski niz: ");
        for (auto [x, y] : p.Points)
            rows.push_back(std::to_string(x) + " " + std::to_string(y));
    }
    std::string text;
    for (const auto &r : rows)
        text += r + "\r\n";
    return text;
}

// Returns the bytes unchanged, so that CR LF can be checked. A file that is missing or cannot be
// opened gives an empty string and no error; callers that need the file must check for that, and
// the trace test uses it to poll for a file that does not exist yet.
std::string ReadFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces any earlier content. ASSERT_TRUE returns from this function only, so after a failed
// write the test is marked as failed but its body goes on.
void WriteFile(const fs::path &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good()) << path;
}

std::string CrLfToLf(const std::string &s)
{
    std::string r;
    // Drops a CR only when an LF follows directly: "a\r\nb\rc" becomes "a\nb\rc". A lone CR stays,
    // so a stray one in a report still shows up in a comparison.
    for (std::size_t i = 0; i < s.size(); ++i)
        if (!(s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n'))
            r.push_back(s[i]);
    return r;
}

// --- Running the program ----------------------------------------------------

using Outcome = podrska::Ishod;

// One child process of morvik-run.
class Child : public podrska::Proces {
public:
    // preload: a library to load into the program first; user: the user to
    // run it as (the test's own when it is the same).
    Child(const std::vector<std::string> &args, const fs::path &dir, bool errOnTerminal,
          const std::string &preload = "", uid_t user = getuid())
        : Proces(WithProgram(args), dir, podrska::OpcijeProcesa().NaTerminalu(errOnTerminal).SBibliotekom(preload).Kao(user))
    {
    }

    bool ReadUntil(const std::function<bool(const Outcome &)> &done) { return CitajDok(done); }
    Outcome Finish() { return Cekaj(); }

private:
    static std::vector<std::string> WithProgram(const std::vector<std::string> &args)
    {
        std::vector<std::string> all = {MORVIK_RUN};
        all.insert(all.end(), args.begin(), args.end());
        return all;
    }
};

// Gives each test a folder of its own under /tmp, which is the working directory of the programs
// it starts. Arguments can therefore use bare names, while the test reaches the same files through
// Path.
class MorvikRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/morvik-run-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override
    {
        // With an error code remove_all does not throw, so a file that cannot be deleted does not
        // fail a test that passed.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path Path(const std::string &name) const { return dir_ / name; }
    void Write(const std::string &name, const std::string &text) { WriteFile(Path(name), text); }
    void Write(const std::string &name, const Params &p) { Write(name, Canonical(p)); }
    std::string Read(const std::string &name) const { return ReadFile(Path(name)); }

    // For runs that end by themselves. Tests that send signals, preload a library or change the
    // user create a Child directly.
    Outcome Run(const std::vector<std::string> &args, bool errOnTerminal = false)
    {
        Child c(args, dir_, errOnTerminal);
        return c.Finish();
    }

    fs::path dir_;
};

bool Contains(const std::string &s, const std::string &part) { return s.find(part) != std::string::npos; }

// --- Command line -------------------------------------------------------------

TEST_F(MorvikRun, RefusesWrongUsageWithoutTouchingAnyFile)
{
    Write("a.ul", Params{});
    Write("a.out", Params{});  // a parameter file whose default output is itself
    fs::create_directory(Path("k"));
    Write("k/TEMP.$$$", Params{});  // where the engine keeps its latest record
    const std::string params = Read("a.ul");
    const struct {
        std::vector<std::string> Args;
        std::string Message;
    } cases[] = {
        {{}, "no parameter file"},
        {{"a.ul", "b.ul"}, "only one parameter file"},
        {{"--bogus", "a.ul"}, "unknown option '--bogus'"},
        {{"a.ul", "-o"}, "-o needs a value"},
        {{"a.ul", "--seed"}, "--seed needs a value"},
        {{"a.ul", "--seed", "x7"}, "--seed needs a whole number"},
        {{"a.ul", "--seed", "-1"}, "--seed needs a whole number"},
        {{"a.ul", "--seed", "4294967296"}, "--seed needs a whole number"},
        {{"a.ul", "--seed", "3", "--clock-seed"}, "cannot be used together"},
        {{"a.ul", "-o", "a.ul"}, "is the parameter file itself"},
        {{"a.ul", "-o", "./a.ul"}, "is the parameter file itself"},
        {{"a.out"}, "is the parameter file itself"},
        {{"a.ul", "-o", "TEMP.$$$"}, "latest record"},
        {{"k/TEMP.$$$"}, "overwritten with the latest record"},
        {{"k/TEMP.$$$", "-o", "k/report.out"}, "overwritten with the latest record"},
        {{"a.ul", "--trace"}, "--trace needs a value"},
        {{"a.ul", "--trace="}, "trace file name is empty"},
        {{"a.ul", "--trace", "a.ul"}, "is the parameter file itself"},
        {{"a.ul", "--trace=./a.out"}, "is the output file"},
        {{"a.ul", "-o", "k/r.out", "--trace", "k/../k/TEMP.$$$"}, "latest record"},
        {{"a.ul", "-o", std::string(300, 'x')}, "longer than 299"},
        {{std::string(296, 'y') + ".ul"}, "longer than 299"},
    };
    for (const auto &c : cases) {
        std::string shown;
        for (const auto &a : c.Args)
            shown += a.substr(0, 40) + " ";
        SCOPED_TRACE(shown);
        const Outcome r = Run(c.Args);
        EXPECT_TRUE(r.Izasao);
        EXPECT_EQ(r.Status, 64);
        EXPECT_TRUE(Contains(r.Greske, c.Message)) << r.Greske;
        EXPECT_TRUE(Contains(r.Greske, "--help")) << r.Greske;
        EXPECT_EQ(r.Izlaz, "");
    }
    EXPECT_EQ(Read("a.ul"), params);
    EXPECT_EQ(Read("a.out"), params);
    EXPECT_EQ(Read("k/TEMP.$$$"), params);
    EXPECT_FALSE(fs::exists(Path("TEMP.$$$")));
}

TEST_F(MorvikRun, HelpNamesTheOptionsAndEveryExitStatus)
{
    const Outcome r = Run({"--help"});
    EXPECT_EQ(r.Status, 0);
    for (const char *part : {"Usage: morvik-run FILE.ul", "--seed N", "--clock-seed", "--quiet", "-o OUT", "--trace CSV", " 0 ",
                             " 1 ", " 2 ", " 3 ", "64 ", "Ctrl+C"})
        EXPECT_TRUE(Contains(r.Izlaz, part)) << part;
}

// --- Files that cannot be run -------------------------------------------------

TEST_F(MorvikRun, ReportsFilesThatCannotBeLoadedAndKeepsTheOldOutput)
{
    Params twoOfThree;
    twoOfThree.Dim = 3;  // the block ends after two "G" lines
    Params tooManyPoints;
    tooManyPoints.RbrFje = 21;
    for (int i = 0; i < 41; ++i)
        tooManyPoints.Points.push_back({i, 2 * i});
    Write("short.ul", twoOfThree);
    Write("points.ul", tooManyPoints);
    fs::create_directory(Path("folder.ul"));

    const struct {
        std::string File;
        int Status;
        std::string Message;
    } cases[] = {
        {"missing.ul", 1, "cannot open the parameter file 'missing.ul'"},
        {"folder.ul", 1, "cannot open the parameter file 'folder.ul'"},
        {"short.ul", 2, "'short.ul' is broken"},
        {"points.ul", 2, "'points.ul' is broken"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.File);
        Write("kept.out", "an earlier report\r\n");
        const Outcome r = Run({c.File, "-o", "kept.out"});
        EXPECT_TRUE(r.Izasao);
        EXPECT_EQ(r.Status, c.Status);
        EXPECT_TRUE(Contains(r.Greske, c.Message)) << r.Greske;
        EXPECT_EQ(r.Izlaz, "");
        EXPECT_EQ(Read("kept.out"), "an earlier report\r\n");
    }
}

TEST_F(MorvikRun, NamesTheLimitThatTheParametersBreak)
{
    const struct {
        std::string Name;
        std::function<void(Params &)> Change;
        std::string Message;
    } cases[] = {
        {"steady state eliminating too many", [](Params &p) { p.VPop = 10; p.M = 9; },
         "the number to eliminate (M = 9) must be at most the population size less 2 (VPop = 10) in the "
         "steady-state scheme"},
        {"population too large", [](Params &p) { p.VPop = 301; }, "population size (VPop = 301) must be from 1 to 300"},
        {"empty population", [](Params &p) { p.VPop = 0; p.M = 0; }, "(VPop = 0) must be from 1 to 300"},
        {"no variables", [](Params &p) { p.Dim = 0; p.Bounds.clear(); }, "dimension (Dim = 0) must be from 1 to 40"},
        {"too many bits", [](Params &p) { p.Reprezent = 0; p.BrB = 33; }, "(BrB = 33) must be from 1 to 32"},
        {"no bits", [](Params &p) { p.Reprezent = 0; p.BrB = 0; }, "(BrB = 0) must be from 1 to 32"},
        {"tournament of two", [](Params &p) { p.Kako = 0; p.VPop = 2; p.M = 0; },
         "(VPop = 2) must be at least 3 in the tournament scheme"},
        {"mutating a population of one", [](Params &p) { p.VPop = 1; p.M = 0; p.BrMut = 4; },
         "(VPop = 1) must be at least 2 for the mutations (BrMut = 4)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Params p;
        c.Change(p);
        Write("limits.ul", p);
        Write("limits.out", "an earlier report\r\n");
        const Outcome r = Run({"limits.ul"});
        EXPECT_TRUE(r.Izasao);
        EXPECT_EQ(r.Status, 3);
        EXPECT_TRUE(Contains(r.Greske, "'limits.ul' cannot run: " )) << r.Greske;
        EXPECT_TRUE(Contains(r.Greske, c.Message)) << r.Greske;
        EXPECT_EQ(Read("limits.out"), "an earlier report\r\n");
    }
}

// A formula that does not compile: the file is broken (status 2), the
// message says where (line and column, the wrong token marked) and what, and
// nothing is run.
TEST_F(MorvikRun, TellsWhereAndWhyAFormulaDoesNotCompile)
{
    std::string dugi = "x1";
    while (dugi.size() < 100000)
        dugi += " + x1";
    const struct {
        std::string Name;
        int RbrFje, Dim;
        std::string Formula, Where, Message, Marked;
    } cases[] = {
        {"unknown name", 11, 2, "x1 + y", "line 1, column 6", "Unknown name 'y'.", "    x1 + y\n         ^\n"},
        {"argument count", 11, 2, "s = x1;\n1 + sin(x1, x2)", "line 2, column 5", "sin takes 1 argument(s), not 2.",
         "    1 + sin(x1, x2)\n        ^^^^^^^^^^^\n"},
        {"unclosed parenthesis", 11, 2, "(x1 + 2", "line 1, column 1", "This parenthesis is never closed.",
         "    (x1 + 2\n    ^\n"},
        {"unopened parenthesis", 11, 2, "x1 + 2)", "line 1, column 7", "This closing parenthesis has no opening one.",
         ""},
        {"beyond Dim", 11, 2, "x1 + x3", "line 1, column 6", "'x3' would be variable 3, beyond Dim = 2.", ""},
        {"a model's parameter beyond Dim", 31, 2, "a + b*t + c", "line 1, column 11",
         "'c' would be variable 3, beyond Dim = 2.", ""},
        {"a name twice", 11, 2, "s = x1;\ns = x2;\ns", "line 2, column 1", "The name 's' is already in use.", ""},
        {"empty", 11, 2, "   ", "line 1, column 1", "The formula is empty.", ""},
        {"100,000 characters", 11, 2, dugi, "line 1, column 16385", "The formula is longer than 16384 characters.",
         ""},
        {"10,000 nested parentheses", 11, 2, std::string(10000, '(') + "x1" + std::string(10000, ')'),
         "line 1, column 16385", "The formula is longer than 16384 characters.", ""},
        {"too deep", 11, 2, std::string(101, '(') + "x1" + std::string(101, ')'), "line 1, column 101",
         "nested too deeply (more than 100 levels)", ""},
        {"a byte outside ASCII", 11, 2, "x1 + \xe8", "line 1, column 6",
         "The byte 0xE8 is not allowed", "    x1 + ?\n         ^\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Params p;
        p.RbrFje = c.RbrFje;
        p.Dim = c.Dim;
        p.Formula = c.Formula;
        if (c.RbrFje == 31)
            p.Points = {{0, 1}, {1, 3}};
        Write("f.ul", p);
        Write("f.out", "an earlier report\r\n");
        const Outcome r = Run({"f.ul"});
        EXPECT_TRUE(r.Izasao);
        EXPECT_EQ(r.Status, 2);
        EXPECT_TRUE(Contains(r.Greske, "the formula in 'f.ul' does not compile, at " + c.Where + ": ")) << r.Greske;
        EXPECT_TRUE(Contains(r.Greske, c.Message)) << r.Greske;
        EXPECT_TRUE(Contains(r.Greske, c.Marked)) << r.Greske;
        EXPECT_EQ(Read("f.out"), "an earlier report\r\n");
    }
    // The same formula under a built-in function number is not the run's.
    Params p;
    p.Formula = "x1 + y";
    Write("f.ul", p);
    EXPECT_EQ(Run({"f.ul"}).Status, 0);
}

// A formula model's result names each value by the formula's name.
TEST_F(MorvikRun, TheResultNamesAFormulasValues)
{
    Params p;
    p.RbrFje = 31;
    p.Dim = 3;
    p.Bounds = {{-10, 10}, {-10, 10}, {-10, 10}};
    p.Formula = "var rast, pocetak;\npocetak + rast*t";
    p.Points = {{0, 1}, {1, 3}, {2, 5}};
    p.MaxGen = 300;
    Write("m.ul", p);
    const Outcome r = Run({"m.ul", "--result", "m.rez"});
    ASSERT_EQ(r.Status, 0) << r.Greske;
    const std::string text = Read("m.rez");
    const std::size_t x = text.find("\nx=") + 3;
    const std::string values = text.substr(x, text.find('\n', x) - x);
    const std::string first = values.substr(0, values.find(','));
    const std::string second = values.substr(first.size() + 1, values.find(',', first.size() + 1) - first.size() - 1);
    EXPECT_TRUE(Contains(text, "\nx.rast=" + first + "\nx.pocetak=" + second + "\n")) << text;
    // Only the named values: the third slot has no name.
    std::size_t named = 0;
    for (std::size_t at = 0; (at = text.find("\nx.", at)) != std::string::npos; ++at)
        ++named;
    EXPECT_EQ(named, 2u) << text;
    // The line through the points: 1 + 2t.
    EXPECT_NEAR(std::stod(first), 2.0, 0.05) << text;
    EXPECT_NEAR(std::stod(second), 1.0, 0.05) << text;
}

TEST_F(MorvikRun, ReportsAnOutputFileThatCannotBeCreated)
{
    Write("run.ul", Params{});
    const Outcome r = Run({"run.ul", "-o", "no-such-folder/run.out"});
    EXPECT_EQ(r.Status, 73);
    EXPECT_TRUE(Contains(r.Greske, "cannot create the output file 'no-such-folder/run.out'")) << r.Greske;
}

TEST_F(MorvikRun, RefusesATraceFileItCannotCreateBeforeTheRun)
{
    Write("run.ul", Params{});
    fs::create_directory(Path("folder.csv"));
    for (const std::string trace : {"no-such-folder/t.csv", "folder.csv"}) {
        SCOPED_TRACE(trace);
        Write("run.out", "an earlier report\r\n");
        const Outcome r = Run({"run.ul", "--trace", trace});
        EXPECT_TRUE(r.Izasao);
        EXPECT_EQ(r.Status, 73);
        EXPECT_TRUE(Contains(r.Greske, "cannot create the trace file '" + trace + "'")) << r.Greske;
        EXPECT_EQ(r.Izlaz, "");
        // Refused before the run: the old report is still there, no record written.
        EXPECT_EQ(Read("run.out"), "an earlier report\r\n");
        EXPECT_FALSE(fs::exists(Path("TEMP.$$$")));
    }
}

// --- A run --------------------------------------------------------------------

TEST_F(MorvikRun, PrintsEveryRecordOfTheReportAsTheTerminalShowsIt)
{
    Params p;
    // Windows-1250 letters pass as they are; N puts CR LF inside a record.
    p.Form = "R \x8a\x9a $2[V]NF.";
    Write("run.ul", p);
    Write("run.out", "stale report of an earlier run\r\n");

    const Outcome r = Run({"run.ul"});
    ASSERT_TRUE(r.Izasao);
    ASSERT_EQ(r.Status, 0) << r.Greske;

    const std::string report = Read("run.out");
    ASSERT_FALSE(report.empty());
    EXPECT_FALSE(Contains(report, "stale"));
    EXPECT_EQ(report.substr(report.size() - 2), "\r\n");
    EXPECT_EQ(r.Izlaz, CrLfToLf(report));
    EXPECT_FALSE(Contains(r.Izlaz, "\r"));
    EXPECT_TRUE(Contains(r.Izlaz, "\x8a\x9a ")) << r.Izlaz;
    // Each record is two terminal lines: generation and values, then value.
    std::size_t lines = 0;
    for (char ch : r.Izlaz)
        lines += ch == '\n';
    EXPECT_EQ(lines % 2, 0u);
    EXPECT_TRUE(Contains(r.Greske, "finished after 50 generations, best value ")) << r.Greske;
    EXPECT_TRUE(Contains(r.Greske, "report in 'run.out'")) << r.Greske;
    EXPECT_FALSE(Contains(r.Greske, "\r")) << "no progress bar when standard error is not a terminal";
}

TEST_F(MorvikRun, NamesTheOutputFileAfterTheParameterFile)
{
    fs::create_directory(Path("v1.2"));
    const struct {
        std::vector<std::string> Args;
        std::string Output;
    } cases[] = {
        {{"run.ul"}, "run.out"},
        {{"plain"}, "plain.out"},
        {{"v1.2/plain"}, "v1.2/plain.out"},
        {{"v1.2/run.ul"}, "v1.2/run.out"},
        {{"run.ul", "-o", "report.txt"}, "report.txt"},
        {{"run.ul", "--output=v1.2/other"}, "v1.2/other"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Output);
        Write(c.Args[0], Params{});
        const Outcome r = Run(c.Args);
        ASSERT_EQ(r.Status, 0) << r.Greske;
        const std::string report = Read(c.Output);
        EXPECT_FALSE(report.empty());
        EXPECT_EQ(r.Izlaz, CrLfToLf(report));
        EXPECT_TRUE(Contains(r.Greske, "report in '" + c.Output + "'")) << r.Greske;
        fs::remove(Path(c.Output));
    }
}

TEST_F(MorvikRun, RunsRepeatablyFromTheGivenSeed)
{
    Write("run.ul", Params{});
    auto report = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = {"run.ul"};
        args.insert(args.end(), extra.begin(), extra.end());
        const Outcome r = Run(args);
        EXPECT_EQ(r.Status, 0) << r.Greske;
        EXPECT_EQ(r.Izlaz, CrLfToLf(Read("run.out")));
        return r.Izlaz;
    };
    const std::string unseeded = report({});
    EXPECT_FALSE(unseeded.empty());
    EXPECT_EQ(report({}), unseeded);
    // The engine's initial generator state is 1.
    EXPECT_EQ(report({"--seed", "1"}), unseeded);
    const std::string seven = report({"--seed", "7"});
    EXPECT_NE(seven, unseeded);
    EXPECT_EQ(report({"--seed=7"}), seven);
    EXPECT_NE(report({"--seed", "4294967295"}), "");
    EXPECT_NE(report({"--clock-seed", "--quiet"}), "");
}

TEST_F(MorvikRun, DrawsTheProgressBarOnlyOnATerminal)
{
    Write("run.ul", Params{});

    const Outcome bar = Run({"run.ul"}, true);
    ASSERT_EQ(bar.Status, 0) << bar.Greske;
    EXPECT_TRUE(Contains(bar.Greske, "\r[")) << bar.Greske;
    EXPECT_TRUE(Contains(bar.Greske, " of 50 ")) << bar.Greske;
    EXPECT_TRUE(Contains(bar.Greske, "%  best ")) << bar.Greske;
    // The bar is cleared before the summary: after the last carriage return
    // only the summary line is left.
    const std::string tail = bar.Greske.substr(bar.Greske.rfind('\r') + 1);
    EXPECT_EQ(tail.rfind("morvik-run: finished after 50 generations", 0), 0u) << tail;
    EXPECT_EQ(std::count(tail.begin(), tail.end(), '\n'), 1);
    EXPECT_EQ(bar.Izlaz, CrLfToLf(Read("run.out")));

    const Outcome quiet = Run({"run.ul", "--quiet"}, true);
    ASSERT_EQ(quiet.Status, 0) << quiet.Greske;
    EXPECT_FALSE(Contains(quiet.Greske, "\r")) << quiet.Greske;
    EXPECT_FALSE(Contains(quiet.Greske, " of 50 ")) << quiet.Greske;
    EXPECT_TRUE(Contains(quiet.Greske, "finished after 50 generations")) << quiet.Greske;
}

// --- The trace of the best value ----------------------------------------------

struct TraceRow {
    long long Generation = 0;
    double Best = 0.0;
};

// The rows of a trace file; every malformed line is a failure. A number must
// be written in full and in its shortest exact form.
std::vector<TraceRow> ParseTrace(const std::string &text)
{
    std::vector<TraceRow> rows;
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != "generation,best") {
        ADD_FAILURE() << "header is '" << line << "'";
        return rows;
    }
    // The header has been read, so the text is not empty and back() is allowed. A missing final
    // line feed would mean that the last row was cut.
    EXPECT_EQ(text.back(), '\n');
    while (std::getline(in, line)) {
        const std::size_t comma = line.find(',');
        TraceRow row;
        const char *end = line.data() + line.size();
        // Without a comma the range is empty and the parse fails. The next parse then starts at
        // the beginning of the line, because npos + 1 wraps to 0; its result does not matter, as
        // the check below rejects the row.
        const auto g = std::from_chars(line.data(), line.data() + (comma == std::string::npos ? 0 : comma),
                                       row.Generation);
        const auto b = std::from_chars(line.data() + comma + 1, end, row.Best);
        // Comparing the end pointers demands that the whole cell is a number: from_chars alone
        // would accept "12x" as 12. It also takes no leading blank or plus sign.
        if (comma == std::string::npos || g.ec != std::errc() || g.ptr != line.data() + comma ||
            b.ec != std::errc() || b.ptr != end) {
            ADD_FAILURE() << "row " << rows.size() + 1 << " is '" << line << "'";
            continue;
        }
        char shortest[64];
        // Without a precision to_chars gives the shortest text that reads back as exactly the same
        // double. A trace value 0.5 passes, while 0.50 is reported.
        const auto s = std::to_chars(shortest, shortest + sizeof shortest, row.Best);
        EXPECT_EQ(std::string(shortest, s.ptr), line.substr(comma + 1)) << "not the shortest form";
        rows.push_back(row);
    }
    return rows;
}

// Generations never go back; the best never falls once the population is
// made (the first sample may come while it is still being made).
void ExpectOrdered(const std::vector<TraceRow> &rows)
{
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_GE(rows[i].Generation, rows[i - 1].Generation) << "row " << i + 1;
        // The step from the first row to the second is left out for the reason given above, so a
        // fall of the best value is reported from the third row on.
        if (i >= 2) {
            EXPECT_GE(rows[i].Best, rows[i - 1].Best) << "row " << i + 1;
        }
    }
}

// Formats as the summary and the reports do, with six decimals, so values are compared as text:
// 0.1234567 gives "0.123457".
std::string Fixed(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%f", v);
    return buf;
}

TEST_F(MorvikRun, TraceEndsWithTheReportsBestAndLeavesTheReportAsItWas)
{
    Params p;
    p.MaxGen = 3000;
    p.Form = "R F.";  // the closing line: generation and best value
    Write("run.ul", p);
    const Outcome plain = Run({"run.ul", "--quiet"});
    ASSERT_EQ(plain.Status, 0) << plain.Greske;
    const std::string report = Read("run.out");

    const struct {
        std::string Name;
        std::vector<std::string> Args;
        bool Terminal;
    } cases[] = {
        {"quiet, no terminal", {"run.ul", "--trace", "t.csv", "--quiet"}, false},
        {"bar on a terminal", {"run.ul", "--trace=t.csv"}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Write("t.csv", "an old trace\n");
        const Outcome r = Run(c.Args, c.Terminal);
        ASSERT_EQ(r.Status, 0) << r.Greske;
        EXPECT_EQ(Read("run.out"), report);
        EXPECT_EQ(r.Izlaz, plain.Izlaz);

        const std::vector<TraceRow> rows = ParseTrace(Read("t.csv"));
        ASSERT_FALSE(rows.empty());
        ExpectOrdered(rows);
        EXPECT_EQ(rows.back().Generation, 3000);
        // The closing line (the template as read starts with a blank) shows
        // the best as "%f".
        const std::string closing = report.substr(report.rfind('\n', report.size() - 3) + 1);
        EXPECT_EQ(closing, "   3000 " + Fixed(rows.back().Best) + "\r\n");
        EXPECT_TRUE(Contains(r.Greske, "best value " + Fixed(rows.back().Best))) << r.Greske;
    }
}

TEST_F(MorvikRun, TraceSamplesALongRunUntilItIsStopped)
{
    Params p;
    p.MaxGen = 2147483647;
    p.Dim = 6;  // a slower climb, so the samples show it
    p.Bounds.assign(6, {-100, 100});
    Write("long.ul", p);
    Child c({"long.ul", "--trace", "t.csv"}, dir_, false);
    // Waits for the header and three samples; the test's own time limit
    // guards against a trace that never grows.
    for (;;) {
        const std::string text = Read("t.csv");
        if (std::count(text.begin(), text.end(), '\n') >= 4)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A batch scheduler's SIGTERM stops the run as Ctrl+C does, with a last row.
    c.Signal(SIGTERM);
    const Outcome r = c.Finish();
    ASSERT_TRUE(r.Izasao) << "status " << r.Status;
    ASSERT_EQ(r.Status, 75) << r.Greske;

    const std::vector<TraceRow> rows = ParseTrace(Read("t.csv"));
    ASSERT_GE(rows.size(), 4u);  // three looks and the end
    ExpectOrdered(rows);
    EXPECT_GT(rows.back().Generation, rows.front().Generation);
    EXPECT_TRUE(Contains(r.Greske, "SIGTERM: stopping at the end of this generation")) << r.Greske;
    EXPECT_TRUE(Contains(r.Greske, "stopped by SIGTERM after " + std::to_string(rows.back().Generation) +
                                    " generations, best value " + Fixed(rows.back().Best)))
        << r.Greske;
}

// The main thread sleeps until the threads it waits for end, not for slices
// of time: a run of no generation (a few milliseconds of work) is over long
// before a single look of a fifth of a second, or a 50 ms slice, could
// have run out. The best of a few tries, so that a busy machine does not
// decide it.
TEST_F(MorvikRun, ARunEndsWhenItsThreadsEndNotWhenATimerRunsOut)
{
    Params p;
    p.MaxGen = 0;
    Write("nula.ul", p);
    auto najkrace = std::chrono::steady_clock::duration::max();
    for (int i = 0; i < 5 && najkrace >= std::chrono::milliseconds(40); ++i) {
        const auto od = std::chrono::steady_clock::now();
        const Outcome r = Run({"nula.ul", "--quiet"});
        najkrace = std::min(najkrace, std::chrono::steady_clock::now() - od);
        ASSERT_TRUE(r.Izasao && r.Status == 0) << r.Greske;
    }
    EXPECT_LT(najkrace, std::chrono::milliseconds(40));
}

// --- Ctrl+C -------------------------------------------------------------------

TEST_F(MorvikRun, FirstInterruptStopsTheRunAtTheEndOfItsGeneration)
{
    Params p;
    p.MaxGen = 2147483647;
    Write("long.ul", p);
    Child c({"long.ul"}, dir_, false);
    // A record on standard output: the run is under way.
    ASSERT_TRUE(c.ReadUntil([](const Outcome &o) { return Contains(o.Izlaz, "\n"); }));
    c.Signal(SIGINT);
    const Outcome r = c.Finish();
    ASSERT_TRUE(r.Izasao) << "status " << r.Status;
    EXPECT_EQ(r.Status, 75) << r.Greske;
    EXPECT_TRUE(Contains(r.Greske, "stopping at the end of this generation")) << r.Greske;
    EXPECT_TRUE(Contains(r.Greske, "morvik-run: stopped by Ctrl+C after ")) << r.Greske;
    EXPECT_FALSE(Contains(r.Greske, "stopped after 2147483647 ")) << r.Greske;
    EXPECT_EQ(r.Izlaz, CrLfToLf(Read("long.out")));
}

TEST_F(MorvikRun, SecondInterruptEndsAtOnce)
{
    // A run that cannot reach the end of its generation: its report goes to
    // a FIFO whose reader never reads, so the engine waits in a write.
    Params p;
    p.Form = "R $2000[F].";
    p.MaxGen = 2147483647;
    Write("slow.ul", p);
    ASSERT_EQ(mkfifo(Path("cijev").c_str(), 0666), 0);
    const int reader = open(Path("cijev").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    Child c({"slow.ul", "-o", "cijev"}, dir_, true);
    // Until the FIFO's buffer is full, the run goes on.
    for (int pending = 0; pending < 60000;)
        if (ioctl(reader, FIONREAD, &pending) != 0)
            FAIL() << "FIONREAD";
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    c.Signal(SIGINT);
    ASSERT_TRUE(c.ReadUntil([](const Outcome &o) { return Contains(o.Greske, "again ends at once"); }));
    c.Signal(SIGINT);
    const Outcome r = c.Finish();
    close(reader);
    ASSERT_TRUE(r.Izasao) << "status " << r.Status;
    EXPECT_EQ(r.Status, 130);
    EXPECT_TRUE(Contains(r.Greske, "ended at once")) << r.Greske;
    EXPECT_FALSE(Contains(r.Greske, "stopped by")) << r.Greske;
}

TEST_F(MorvikRun, AnInterruptWhileTheParameterFileIsStillBeingReadEndsAtOnce)
{
    // A FIFO that nobody writes: the read waits for ever.
    ASSERT_EQ(mkfifo(Path("cijev.ul").c_str(), 0666), 0);
    for (int sig : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(sig);
        Child c({"cijev.ul", "-o", "x.out"}, dir_, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        c.Signal(sig);
        const Outcome r = c.Finish();
        ASSERT_TRUE(r.Izasao) << "status " << r.Status;
        EXPECT_EQ(r.Status, 130);
        EXPECT_TRUE(Contains(r.Greske, "before the run started; nothing was run")) << r.Greske;
        EXPECT_FALSE(fs::exists(Path("x.out")));
    }
}

// --- How a run ends ---------------------------------------------------------------

// Every way a run can end, with what the user is told and the exit status;
// nothing but the output and the latest-record file may be touched.
TEST_F(MorvikRun, TellsHowTheRunEnded)
{
    struct Case {
        const char *Name;
        std::function<void(Params &)> Change;
        std::vector<std::string> Args;
        const char *DiskBytes;  // a disk that fills after this many bytes, or null
        int Signal;             // sent once the run is under way, or 0
        int Status;
        std::string Message;
        bool Runs;  // output and latest-record file written
    };
    const Case cases[] = {
        {"finished", [](Params &) {}, {}, nullptr, 0, 0, "finished after 50 generations", true},
        {"population", [](Params &p) { p.VPop = 0; }, {}, nullptr, 0, 3,
         "the population size (VPop = 0) must be from 1 to 300", false},
        {"dimension", [](Params &p) { p.Dim = 0, p.Bounds.clear(); }, {}, nullptr, 0, 3,
         "the dimension (Dim = 0) must be from 1 to 40", false},
        {"bits", [](Params &p) { p.Reprezent = 0, p.BrB = 33; }, {}, nullptr, 0, 3,
         "(BrB = 33) must be from 1 to 32", false},
        {"eliminations", [](Params &p) { p.M = 19; }, {}, nullptr, 0, 3,
         "(M = 19) must be at most the population size less 2", false},
        {"tournament", [](Params &p) { p.Kako = 0, p.VPop = 2; }, {}, nullptr, 0, 3,
         "must be at least 3 in the tournament scheme", false},
        {"mutation", [](Params &p) { p.VPop = 1, p.M = 0; }, {}, nullptr, 0, 3,
         "must be at least 2 for the mutations", false},
        {"broken file", [](Params &p) { p.Bounds.pop_back(); }, {}, nullptr, 0, 2, "is broken", false},
        {"missing file", [](Params &) {}, {"nema.ul"}, nullptr, 0, 1,
         "cannot open the parameter file 'nema.ul': No such file or directory", false},
        {"output folder missing", [](Params &) {}, {"-o", "nema/r.out"}, nullptr, 0, 73,
         "cannot create the output file 'nema/r.out': its folder does not exist", false},
        {"output below a file", [](Params &) {}, {"-o", "drugi.txt/r.out"}, nullptr, 0, 73,
         "cannot create the output file 'drugi.txt/r.out'", false},
        {"disk full", [](Params &p) { p.Form = "R $40[F]."; }, {}, "3000", 0, 73,
         "the report could not be written in full (No space left on device); the run went on to "
         "generation 50",
         true},
        {"stopped in a huge generation",
         [](Params &p) { p.BrMut = 2000000000, p.MaxGen = 5; }, {}, nullptr, SIGINT, 75,
         "stopped by Ctrl+C after 0 generations", true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.Name);
        std::error_code ec;
        for (const auto &e : fs::directory_iterator(dir_))
            fs::remove_all(e.path(), ec);
        Params p;
        k.Change(p);
        Write("p.ul", p);
        Write("drugi.txt", "ne dirati\n");
        std::set<std::string> before;
        for (const auto &e : fs::directory_iterator(dir_))
            before.insert(e.path().filename().string());

        std::vector<std::string> args = k.Args;
        if (args.empty() || args[0] != "nema.ul")
            args.insert(args.begin(), "p.ul");
        if (k.DiskBytes)
            setenv("MORVIK_PUN_DISK", (dir_.string() + "/:" + k.DiskBytes).c_str(), 1);
        Child c(args, dir_, false, k.DiskBytes ? MORVIK_PUN_DISK_LIB : "");
        unsetenv("MORVIK_PUN_DISK");
        if (k.Signal) {
            while (!fs::exists(Path("p.out")))
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            c.Signal(k.Signal);
        }
        const Outcome r = c.Finish();
        ASSERT_TRUE(r.Izasao) << "status " << r.Status;
        EXPECT_EQ(r.Status, k.Status) << r.Greske;
        EXPECT_TRUE(Contains(r.Greske, k.Message)) << r.Greske;

        std::set<std::string> after;
        for (const auto &e : fs::directory_iterator(dir_))
            after.insert(e.path().filename().string());
        std::set<std::string> expected = before;
        if (k.Runs) {
            expected.insert("p.out");
            if (!k.Signal)
                expected.insert("TEMP.$$$");
        }
        if (k.Runs && k.Signal)
            after.erase("TEMP.$$$");  // whether a record was written before the stop is chance
        EXPECT_EQ(after, expected);
        EXPECT_EQ(Read("drugi.txt"), "ne dirati\n");
    }
}

TEST_F(MorvikRun, WritesTheResultOfTheRun)
{
    Write("p.ul", Params{});
    const Outcome r = Run({"p.ul", "--seed", "42", "--result", "p.rez"});
    ASSERT_EQ(r.Status, 0) << r.Greske;
    const std::string text = Read("p.rez");
    EXPECT_EQ(text.substr(0, text.find('\n')), "morvik-rezultat 1");
    for (const char *line : {"\nsjeme=42\n", "\nkraj=zavrsen\n", "\ngeneracije=50\n", "\nmaxgen=50\n",
                             "\ndatoteka=p.ul\n", "\nizlaz=p.out\n"})
        EXPECT_TRUE(Contains(text, line)) << line << " in\n" << text;
    // The best value in full: it prints as the summary's six decimals.
    const std::size_t at = text.find("\nnajbolja=") + 10;
    const double best = std::stod(text.substr(at, text.find('\n', at) - at));
    EXPECT_TRUE(Contains(r.Greske, "best value " + Fixed(best))) << r.Greske;
    const std::size_t x = text.find("\nx=") + 3;
    const std::string values = text.substr(x, text.find('\n', x) - x);
    EXPECT_EQ(std::count(values.begin(), values.end(), ','), 1) << values;
}

// --- Output files that are not ordinary files -------------------------------------

// An emptying device of the test's own (never the system's): the report goes
// nowhere, the device stays a device, and nothing is left beside it; also
// for a user who may not create files in the device's folder.
TEST_F(MorvikRun, AnEmptyingDeviceAsOutputWorksForEveryUser)
{
    fs::create_directory(Path("dev"));
    const fs::path device = Path("dev/prazan");
    if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make a device node here";
    fs::permissions(device, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
    Write("p.ul", Params{});
    fs::permissions(dir_, fs::perms::all);
    fs::permissions(Path("p.ul"), fs::perms::all);
    fs::permissions(Path("dev"), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    std::vector<uid_t> users = {getuid()};
    if (getuid() == 0)
        users.push_back(65534);  // nobody
    for (uid_t user : users) {
        SCOPED_TRACE(user);
        Child c({"p.ul", "-o", device.string()}, dir_, false, "", user);
        const Outcome r = c.Finish();
        EXPECT_EQ(r.Status, 0) << r.Greske;
        EXPECT_TRUE(Contains(r.Greske, "finished after 50 generations")) << r.Greske;
        EXPECT_EQ(r.Izlaz, "");
        EXPECT_TRUE(fs::is_character_file(device));
        EXPECT_FALSE(fs::exists(Path("dev/TEMP.$$$")));
    }
}

TEST_F(MorvikRun, ALinkAsOutputStillPointsWhereItPointed)
{
    Write("p.ul", Params{});
    Write("cilj.out", "staro\r\n");
    fs::create_symlink("cilj.out", Path("veza.out"));
    const Outcome r = Run({"p.ul", "-o", "veza.out"});
    ASSERT_EQ(r.Status, 0) << r.Greske;
    EXPECT_TRUE(fs::is_symlink(Path("veza.out")));
    EXPECT_EQ(fs::read_symlink(Path("veza.out")), "cilj.out");
    const std::string report = Read("cilj.out");
    EXPECT_FALSE(Contains(report, "staro"));
    EXPECT_EQ(CrLfToLf(report), r.Izlaz);
}

// The history, the result and the checkpoint, at every kind of name: an
// ordinary or missing file is written whole (through a link, the file it
// points to, the link left as it was); a device or a FIFO with a reader is
// written as it is, but never as a checkpoint, which is read back; what
// cannot be written is refused before the run, which then writes nothing.
TEST_F(MorvikRun, SideFilesAreCheckedBeforeTheRunAndWrittenAsTheirKindAllows)
{
    Params p;
    Write("p.ul", p);
    const bool device = mknod(Path("probe").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    fs::remove(Path("probe"));
    // Root writes into any folder: the read-only folder is tried as nobody.
    const uid_t user = getuid() == 0 ? 65534 : getuid();
    fs::permissions(dir_, fs::perms::all);
    fs::permissions(Path("p.ul"), fs::perms::all);

    // The refusal's words for a checkpoint and for the others; none: written.
    const std::string readBack = "is a device or a FIFO, but it is read back later";
    struct Kind {
        std::string Name;
        std::function<void()> Make;  // makes the target "t"
        std::string Holds;           // where what is written ends up
        std::string ForCheckpoint, ForOthers;
    };
    const Kind kinds[] = {
        {"regular", [&] { Write("t", "old\n"); }, "t", "", ""},
        {"missing", [] {}, "t", "", ""},
        {"link to a regular file", [&] { Write("target", "old\n"); fs::create_symlink("target", Path("t")); },
         "target", "", ""},
        {"dangling link", [&] { fs::create_symlink("nowhere", Path("t")); }, "nowhere", "", ""},
        {"FIFO without a reader", [&] { mkfifo(Path("t").c_str(), 0666); }, "", readBack,
         "is a FIFO that no process reads"},
        {"device", [&] { mknod(Path("t").c_str(), S_IFCHR | 0666, makedev(1, 3)); }, "", readBack, ""},
        {"folder", [&] { fs::create_directory(Path("t")); }, "", "Is a directory", "Is a directory"},
        {"missing folder", [] {}, "", "its folder does not exist", "its folder does not exist"},
        {"read-only folder",
         [&] {
             fs::create_directory(Path("ro"));
             fs::permissions(Path("ro"), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
         },
         "", "Permission denied", "Permission denied"},
    };
    struct Side {
        const char *Option;
        const char *Begins;  // what its file begins with
    };
    const Side sides[] = {{"--history", "generation,best,mean,worst,evaluations\n"}, {"--result", "morvik-rezultat 1\n"},
                          {"--checkpoint", "MORVIKKT"}};
    for (const Kind &k : kinds) {
        if (k.Name == "device" && !device)
            continue;
        for (const Side &side : sides) {
            SCOPED_TRACE(std::string(side.Option) + " at a " + k.Name);
            std::error_code ec;
            for (const auto &e : fs::directory_iterator(dir_))
                if (e.path().filename() != "p.ul")
                    fs::remove_all(e.path(), ec);
            k.Make();
            Write("p.out", "an earlier report\r\n");
            fs::permissions(Path("p.out"), fs::perms::all);
            const std::string name = k.Name == "missing folder" ? "none/t" : k.Name == "read-only folder" ? "ro/t" : "t";
            std::vector<std::string> args = {"p.ul", "--quiet", side.Option, name};
            const bool checkpoint = std::string(side.Option) == "--checkpoint";
            if (checkpoint)
                args.insert(args.end(), {"--every", "10"});
            Child c(args, dir_, false, "", k.Name == "read-only folder" ? user : getuid());
            const Outcome r = c.Finish();
            const std::string &refusal = checkpoint ? k.ForCheckpoint : k.ForOthers;
            if (!refusal.empty()) {
                EXPECT_EQ(r.Status, 73) << r.Greske;
                EXPECT_TRUE(Contains(r.Greske, refusal)) << r.Greske;
                // Refused before the run: the old report is as it was.
                EXPECT_EQ(Read("p.out"), "an earlier report\r\n");
                EXPECT_FALSE(fs::exists(Path("TEMP.$$$")));
            } else {
                EXPECT_EQ(r.Status, 0) << r.Greske;
                if (!k.Holds.empty()) {
                    EXPECT_TRUE(Read(k.Holds).starts_with(side.Begins)) << Read(k.Holds).substr(0, 40);
                }
            }
            // A link still points where it pointed; a device or FIFO stays one.
            if (Contains(k.Name, "link")) {
                EXPECT_TRUE(fs::is_symlink(Path("t")));
            } else if (k.Name == "device") {
                EXPECT_TRUE(fs::is_character_file(Path("t")));
            } else if (k.Name == "FIFO without a reader") {
                EXPECT_TRUE(fs::is_fifo(Path("t")));
            }
            // No temporary file is left beside it.
            for (const auto &e : fs::directory_iterator(dir_))
                EXPECT_FALSE(Contains(e.path().filename().string(), ".tmp.")) << e.path();
        }
    }
    // A FIFO with a reader takes the history or the result as a stream.
    for (const char *option : {"--history", "--result"}) {
        SCOPED_TRACE(option);
        fs::remove(Path("t"));
        ASSERT_EQ(mkfifo(Path("t").c_str(), 0666), 0);
        const int reader = open(Path("t").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        EXPECT_EQ(Run({"p.ul", "--quiet", option, "t"}).Status, 0);
        std::string got;
        char buf[4096];
        for (ssize_t n; (n = read(reader, buf, sizeof buf)) > 0;)
            got.append(buf, static_cast<std::size_t>(n));
        close(reader);
        EXPECT_TRUE(got.starts_with(std::string(option) == "--history" ? "generation,best" : "morvik-rezultat 1"))
            << got.substr(0, 40);
        EXPECT_TRUE(fs::is_fifo(Path("t")));
    }
}

// --- History and checkpoints ------------------------------------------------------

TEST_F(MorvikRun, WritesTheHistoryOfTheRun)
{
    Params p;
    p.MaxGen = 300;
    p.Form = "R F.";
    Write("p.ul", p);
    const Outcome r = Run({"p.ul", "--history", "h.csv"});
    ASSERT_EQ(r.Status, 0) << r.Greske;
    std::istringstream in(Read("h.csv"));
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "generation,best,mean,worst,evaluations");
    std::set<std::pair<long long, std::string>> improvements;
    long long lastSample = -1;
    long long lastEvaluations = 0;
    int samples = 0;
    while (std::getline(in, line)) {
        const auto cells = [&] {
            std::vector<std::string> c;
            std::size_t from = 0;
            for (std::size_t at; (at = line.find(',', from)) != std::string::npos; from = at + 1)
                c.push_back(line.substr(from, at - from));
            c.push_back(line.substr(from));
            return c;
        }();
        ASSERT_EQ(cells.size(), 5u) << line;
        const long long gen = std::stoll(cells[0]);
        if (cells[2].empty()) {
            EXPECT_TRUE(cells[3].empty()) << line;
            improvements.insert({gen, Fixed(std::stod(cells[1]))});
            // Each improvement with the evaluations made by then, more than the last's.
            ASSERT_FALSE(cells[4].empty()) << line;
            EXPECT_GT(std::stoll(cells[4]), lastEvaluations) << line;
            lastEvaluations = std::stoll(cells[4]);
        } else {
            EXPECT_TRUE(cells[4].empty()) << line;
            EXPECT_GT(gen, lastSample) << line;
            lastSample = gen;
            ++samples;
            EXPECT_LE(std::stod(cells[3]), std::stod(cells[2]) + 1e-9) << line;
        }
    }
    EXPECT_EQ(samples, 301);  // every generation of a short run, and the start
    // Every progress line of the report is an improvement of the history.
    const std::string report = Read("p.out");
    std::istringstream lines(report);
    std::vector<std::string> all;
    while (std::getline(lines, line))
        all.push_back(line.substr(0, line.size() - 1));
    ASSERT_GE(all.size(), 2u);
    for (std::size_t i = 0; i + 1 < all.size(); ++i)
        EXPECT_TRUE(improvements.count({std::stoll(all[i].substr(0, 7)), all[i].substr(8)})) << all[i];
}

// Interrupted by the batch system's SIGTERM, or killed outright, and taken
// up again in a new process: the report is the report of a run never
// interrupted, for both schemes, both representations and a curve function,
// with and without progress lines along the way.
TEST_F(MorvikRun, ARunTakenUpAgainFromItsCheckpointIsTheRunNeverInterrupted)
{
    struct Case {
        const char *Name;
        std::function<void(Params &)> Change;
        int Signal;
    };
    const Case cases[] = {
        {"steady state, floating point", [](Params &) {}, SIGTERM},
        {"steady state, binary", [](Params &p) { p.Reprezent = 0, p.RbrFje = 0, p.Dim = 1, p.Bounds = {{-1, 2}}; },
         SIGTERM},
        {"tournament, floating point, report every 3%", [](Params &p) { p.Kako = 0, p.Nisp = 3; }, SIGTERM},
        {"tournament, binary", [](Params &p) { p.Kako = 0, p.Reprezent = 0, p.RbrFje = 2, p.Dim = 1,
                                                p.Bounds = {{0, 3}}; },
         SIGKILL},
        {"curve, killed", [](Params &p) {
             p.RbrFje = 21, p.Dim = 3, p.Bounds = {{-5, 5}, {-5, 5}, {-5, 5}};
             p.Points = {{0, 2}, {1, 4}, {2, 4}, {3, 2}, {4, -2}};
             p.Form = "R F $3[V].";
         },
         SIGKILL},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.Name);
        std::error_code ec;
        for (const auto &e : fs::directory_iterator(dir_))
            fs::remove_all(e.path(), ec);
        Params p;
        p.MaxGen = 8000;
        k.Change(p);
        Write("p.ul", p);
        ASSERT_EQ(Run({"p.ul", "-o", "ravno.out", "--history", "ravno.csv"}).Status, 0);

        Child c({"p.ul", "--checkpoint", "p.mkt", "--every", "1000"}, dir_, false);
        // Under way, past its first checkpoint, but not at its end.
        while (!fs::exists(Path("p.mkt")))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        c.Signal(k.Signal);
        const Outcome first = c.Finish();
        // (A run that reached its end before the signal is taken up from its
        // last checkpoint all the same.)
        if (k.Signal == SIGTERM && first.Status != 0) {
            EXPECT_EQ(first.Status, 75) << first.Greske;
            EXPECT_TRUE(Contains(first.Greske, "its state is in 'p.mkt'")) << first.Greske;
        } else if (k.Signal == SIGKILL && first.Status != 0) {
            EXPECT_FALSE(first.Izasao);
        }
        const Outcome second = Run({"--resume", "p.mkt", "--history", "p.csv"});
        ASSERT_EQ(second.Status, 0) << second.Greske;
        EXPECT_EQ(Read("p.out"), Read("ravno.out"));
        EXPECT_EQ(Read("p.csv"), Read("ravno.csv"));
        EXPECT_TRUE(Contains(second.Greske, "finished after 8000 generations")) << second.Greske;
    }
}

// A run taken up again continues its own report and no other: not one the
// parameter file's next run wrote in its place, not a file of that name
// beside a copy of the checkpoint; and it finds it from the checkpoint's
// folder, whatever the current folder. Its result tells its seed and all
// its evaluations, as the run never interrupted does.
TEST_F(MorvikRun, ARunTakenUpAgainContinuesOnlyTheReportItWasSavedWith)
{
    Params p;
    p.MaxGen = 8000;
    Write("p.ul", p);
    ASSERT_EQ(Run({"p.ul", "--seed", "5", "-o", "ravno.out", "--result", "ravno.rez"}).Status, 0);
    const auto key = [](const std::string &text, const std::string &k) {
        const std::size_t at = text.find("\n" + k + "=");
        return at == std::string::npos ? std::string("(none)") : text.substr(at + 1, text.find('\n', at + 1) - at - 1);
    };
    const auto killedWithCheckpoint = [&] {
        fs::remove(Path("p.mkt"));
        Child c({"p.ul", "--seed", "5", "--checkpoint", "p.mkt", "--every", "1000"}, dir_, false);
        while (!fs::exists(Path("p.mkt")))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        c.Signal(SIGKILL);
        c.Finish();
    };

    // The file run again with another seed: the report is another run's.
    killedWithCheckpoint();
    ASSERT_EQ(Run({"p.ul", "--seed", "2"}).Status, 0);
    const std::string other = Read("p.out");
    Outcome r = Run({"--resume", "p.mkt"});
    EXPECT_EQ(r.Status, 4) << r.Greske;
    EXPECT_TRUE(Contains(r.Greske, "is not the report the state was saved with")) << r.Greske;
    EXPECT_EQ(Read("p.out"), other);

    // A copy of the checkpoint in another folder, beside another p.out or none.
    killedWithCheckpoint();
    const std::string saved = Read("p.out");
    fs::create_directory(Path("b"));
    fs::copy_file(Path("p.mkt"), Path("b/p.mkt"));
    const std::string unrelated(saved.size() + 100, 'x');
    Write("b/p.out", unrelated);
    for (const char *report : {"another", "none"}) {
        SCOPED_TRACE(report);
        Child c({"--resume", "p.mkt"}, Path("b"), false);
        r = c.Finish();
        EXPECT_EQ(r.Status, 4) << r.Greske;
        EXPECT_TRUE(Contains(r.Greske, "name a new report with -o")) << r.Greske;
        EXPECT_EQ(fs::exists(Path("b/p.out")) ? Read("b/p.out") : "", std::string(report) == "none" ? "" : unrelated);
        fs::remove(Path("b/p.out"));
    }
    EXPECT_EQ(Read("p.out"), saved);

    // From another folder, by the checkpoint's full name; and with the
    // parameter file named as well.
    fs::create_directory(Path("c"));
    for (bool withFile : {false, true}) {
        SCOPED_TRACE(withFile ? "with the parameter file" : "alone");
        killedWithCheckpoint();
        std::vector<std::string> args = {"--resume", Path("p.mkt").string(), "--result", Path("p.rez").string()};
        if (withFile)
            args.push_back(Path("p.ul").string());
        Child c(args, Path("c"), false);
        r = c.Finish();
        ASSERT_EQ(r.Status, 0) << r.Greske;
        EXPECT_EQ(Read("p.out"), Read("ravno.out"));
        EXPECT_TRUE(fs::is_empty(Path("c")));
        const std::string straight = Read("ravno.rez"), resumed = Read("p.rez");
        for (const char *k : {"sjeme", "evaluacije", "najbolja", "generacije", "x"})
            EXPECT_EQ(key(resumed, k), key(straight, k));
        EXPECT_EQ(key(resumed, "sjeme"), "sjeme=5");
    }
}

// What killed writers of the checkpoint and the result left beside them is
// removed when the next run starts; what a live one writes stays.
TEST_F(MorvikRun, TemporariesOfKilledWritersAreRemovedAtTheNextStart)
{
    const pid_t dead = ZavrseniProces();
    ASSERT_GT(dead, 0);
    Write("p.ul", Params{});
    const std::string ofDead = Ostatak(dead, 7), ofLive = Ostatak(getpid(), 1);
    for (const char *f : {"p.mkt", "p.rez"}) {
        Write(f + ofDead, "half");
        Write(f + ofLive, "half");
    }
    ASSERT_EQ(Run({"p.ul", "--checkpoint", "p.mkt", "--every", "10", "--result", "p.rez"}).Status, 0);
    for (const char *f : {"p.mkt", "p.rez"}) {
        EXPECT_FALSE(fs::exists(Path(f + ofDead))) << f;
        EXPECT_TRUE(fs::exists(Path(f + ofLive))) << f;
    }
    // And when a run is taken up from that checkpoint.
    Write("p.mkt" + ofDead, "half");
    ASSERT_EQ(Run({"--resume", "p.mkt", "-o", "nastavak.out"}).Status, 0);
    EXPECT_FALSE(fs::exists(Path("p.mkt" + ofDead)));
}

// A checkpoint of the first format, kept as a build of that time wrote it,
// still goes on to its report: by its length, with a word that nothing more
// could be checked, and a result without the seed and count it never kept.
TEST_F(MorvikRun, AFirstFormatCheckpointGoesOnByTheReportsLengthWithANote)
{
    fs::copy_file(fs::path(MORVIK_REFERENCE) / "pulse_v1.mkt", Path("pulse_v1.mkt"));
    const std::string reference = ReadFile(fs::path(MORVIK_REFERENCE) / "pulse.out");
    Write("pulse.out", reference);
    const Outcome r = Run({"--resume", "pulse_v1.mkt", "--result", "r.rez"});
    ASSERT_EQ(r.Status, 0) << r.Greske;
    EXPECT_TRUE(Contains(r.Greske, "kept no checksum of its report")) << r.Greske;
    EXPECT_TRUE(Contains(r.Greske, "the result file gives neither")) << r.Greske;
    EXPECT_EQ(Read("pulse.out"), reference);
    const std::string result = Read("r.rez");
    EXPECT_FALSE(Contains(result, "\nsjeme=")) << result;
    EXPECT_FALSE(Contains(result, "\nevaluacije=")) << result;
    EXPECT_TRUE(Contains(result, "\nkraj=zavrsen\n")) << result;
}

TEST_F(MorvikRun, RefusesACheckpointItCannotGoOnWith)
{
    Params p;
    p.MaxGen = 2147483647;
    Write("p.ul", p);
    Child c({"p.ul", "--checkpoint", "p.mkt"}, dir_, false);
    ASSERT_TRUE(c.ReadUntil([](const Outcome &o) { return Contains(o.Izlaz, "\n"); }));
    c.Signal(SIGINT);
    ASSERT_EQ(c.Finish().Status, 75);
    const std::string good = Read("p.mkt");
    ASSERT_FALSE(good.empty());

    Params other = p;
    other.VPop = 30;
    Write("other.ul", other);
    std::string flipped = good;
    flipped[good.size() / 3] ^= 0x01;
    Write("flipped.mkt", flipped);
    Write("cut.mkt", good.substr(0, good.size() - 7));
    Write("empty.mkt", "");
    fs::create_directory(Path("folder.mkt"));
    struct Case {
        std::vector<std::string> Args;
        std::string Message;
    };
    const Case cases[] = {
        {{"other.ul", "--resume", "p.mkt", "-o", "x.out"}, "belongs to other parameters than those loaded"},
        {{"--resume", "flipped.mkt", "-o", "x.out"}, "is not a checkpoint, or it is damaged or cut short"},
        {{"--resume", "cut.mkt", "-o", "x.out"}, "is not a checkpoint, or it is damaged or cut short"},
        {{"--resume", "empty.mkt", "-o", "x.out"}, "is not a checkpoint, or it is damaged or cut short"},
        {{"--resume", "folder.mkt", "-o", "x.out"}, "it is a folder"},
        {{"--resume", "none.mkt", "-o", "x.out"}, "No such file or directory"},
    };
    const std::string report = Read("p.out");
    for (const Case &k : cases) {
        SCOPED_TRACE(k.Args[k.Args.size() - 3]);
        const Outcome r = Run(k.Args);
        EXPECT_EQ(r.Status, 4) << r.Greske;
        EXPECT_TRUE(Contains(r.Greske, k.Message)) << r.Greske;
        EXPECT_FALSE(fs::exists(Path("x.out")));
        EXPECT_EQ(Read("p.mkt"), good);
        EXPECT_EQ(Read("p.out"), report);
    }
    // The report to continue was cut shorter than when the state was saved.
    Write("p.out", report.substr(0, report.size() / 2));
    const Outcome r = Run({"--resume", "p.mkt"});
    EXPECT_EQ(r.Status, 4) << r.Greske;
    EXPECT_TRUE(Contains(r.Greske, "shorter than when the state was saved")) << r.Greske;
}

// --- The example files ----------------------------------------------------------

std::string Whole(double v)
{
    // Canonical writes bounds and points as whole numbers, so a fraction would be lost in the
    // conversion below. It is reported here, and the test goes on with the truncated value.
    EXPECT_EQ(v, std::nearbyint(v)) << "not a whole number";
    return std::to_string(static_cast<long long>(v));
}

TEST(MorvikExamples, AreCanonicalParameterFilesThatCanRun)
{
    std::set<int> schemes, representations, families;
    int files = 0;
    for (const auto &entry : fs::directory_iterator(MORVIK_EXAMPLES)) {
        if (entry.path().extension() != ".ul")
            continue;
        ++files;
        const std::string name = entry.path().string();
        SCOPED_TRACE(name);
        PostaviImeDat(name.c_str());
        ASSERT_EQ(ucitaj_parametre(), MORVIK_UCITANO);
        EXPECT_EQ(ProvjeriParametre(), MORVIK_PARAMETRI_U_REDU);

        // Written back from what the engine loaded, the file must come out
        // byte for byte the same.
        Params p;
        p.Kako = VratiKako();
        p.Reprezent = VratiReprezent();
        p.RbrFje = VratiRbrFje();
        p.Dim = VratiDim();
        p.Bounds.clear();
        for (int i = 0; i < p.Dim; ++i)
            p.Bounds.push_back({std::stoll(Whole(VratiDG()[i])), std::stoll(Whole(VratiGG()[i]))});
        p.VPop = VratiVPop();
        p.M = VratiM();
        p.BrMut = VratiBrMut();
        p.BrB = VratiBrB();
        p.MaxGen = VratiMaxGen();
        p.BrVrsta = VratiBrVrsta();
        p.Nisp = VratiNisp();
        const std::string form = VratiIspForm();
        ASSERT_GE(form.size(), 2u);
        EXPECT_EQ(form.front(), ' ');
        EXPECT_EQ(form.back(), '\n');
        p.Form = form.substr(1, form.size() - 2);
        for (int i = 0; i < VratiBrToc(); ++i)
            p.Points.push_back({std::stoll(Whole(VratiTocke()[2 * i])), std::stoll(Whole(VratiTocke()[2 * i + 1]))});
        p.Formula = VratiFormula();
        // Notes for the reader ("#| ...", a comment to the engine, which a
        // save leaves out) aside.
        std::string file = ReadFile(entry.path());
        for (std::size_t at; (at = file.find("#|")) != std::string::npos;) {
            EXPECT_TRUE(at == 0 || file[at - 1] == '\n');
            EXPECT_EQ(file[at + 2], ' ');
            file.erase(at, file.find('\n', at) + 1 - at);
        }
        EXPECT_EQ(Canonical(p), file);

        schemes.insert(p.Kako);
        representations.insert(p.Reprezent);
        families.insert(p.RbrFje <= 7 ? 0 : p.RbrFje == 10 || p.RbrFje == 11 ? p.RbrFje : p.RbrFje == 31 ? 31 : 20);
    }
    EXPECT_GE(files, 3);
    EXPECT_EQ(schemes, (std::set<int>{0, 1}));
    EXPECT_EQ(representations, (std::set<int>{0, 1}));
    EXPECT_EQ(families, (std::set<int>{0, 10, 11, 20, 31}));
}

}  // namespace
