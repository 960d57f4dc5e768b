// morvik-exp: runs a parameter file many times, over a grid of parameter
// values and seeds, as processes of morvik-run on this machine or as a Slurm
// array job; keeps every run in an SQLite database and compares the
// configurations with statistics and plots.

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <QGuiApplication>

#include "run/Brojevi.h"
#include "run/Datoteke.h"
#include "exp/Analiza.h"
#include "exp/DatotekeEksperimenta.h"
#include "exp/Grafovi.h"
#include "exp/Izvodjac.h"
#include "exp/Kljucevi.h"
#include "exp/Prikupljanje.h"
#include "exp/Priprema.h"
#include "exp/Slurm.h"
#include "exp/Statistika.h"
#include "exp/Tablice.h"
#include "run/Statusi.h"
#include "run/TrakaNapretka.h"
#include "run/Budjenje.h"
#include "exp/Upisivanje.h"

namespace {

namespace fs = std::filesystem;
using namespace morvik::exp;

using morvik::StatusEksperimenta;

// Maps a signal to the exit status listed in StatusiTekst: 143 for SIGTERM, 129 for SIGHUP, 130
// for the default. The default stands for SIGINT, since main hands Signali just these three; a
// signal added there needs a case here and in ImeSignala, or it will be reported as Ctrl+C.
int StatusSignala(int s)
{
    switch (s) {
    case SIGTERM: return StatusEksperimenta::Sigterm;
    case SIGHUP: return StatusEksperimenta::Sighup;
    default: return StatusEksperimenta::Sigint;
    }
}

// The name used in messages to the user. It has to cover the same signals as StatusSignala,
// because Prekidivo uses both for one signal: the name in the message, the status for the exit.
const char *ImeSignala(int s)
{
    switch (s) {
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "Ctrl+C";
    }
}

// The time handed to izvodjac.Cekaj in each pass of IzvediRunove. It sets how often the bar and
// its time left are redrawn while no run ends: 1000 / 250, about four times a second.
constexpr int OsvjezavanjeMs = 250;
// The pause between two questions to squeue in CekajPoslove. A signal cuts it short, so a longer
// pause would ease the load on the cluster without making Ctrl+C slower.
constexpr int CekanjeSlurmaMs = 2000;

// The first part of what --help prints; Pomoc adds the rest. Limits and defaults are typed out as
// plain text, not built from the constants the parser uses, so a change to a default in Opcije
// (such as Alfa's 0.05) or to NajviseZadataka has to be repeated here by hand.
const char UpotrebaTekst[] =
    "Usage: morvik-exp BASE.ul --runs N [--seed FIRST] [--vary KEY=V1,V2,...]...\n"
    "                  [--target VALUE]... [--alpha A] [-j JOBS] [--db FILE]\n"
    "                  [--csv FILE] [--summary FILE] [--pairs FILE]\n"
    "                  [--plot FILE.png|FILE.svg] [--quiet] [--wait-lock]\n"
    "                  [--slurm [--partition P] [--time T] [--tasks K | --per-task N]\n"
    "                   [--wait]]\n"
    "       morvik-exp BASE.ul --tune KEY=LOW..HIGH[:STEP] ... --budget RUNS\n"
    "                  [--seed FIRST] [--tune-seed S] [--alpha A] [--best FILE]\n"
    "                  [--target VALUE]... [-j JOBS] [--db FILE] [outputs] [--quiet]\n"
    "                  [--wait-lock]\n"
    "                  [--slurm [--partition P] [--time T] [--tasks K | --per-task N]]\n"
    "       morvik-exp --report FILE.sqlite [--target VALUE]... [--alpha A]\n"
    "                  [--best FILE] [outputs]\n"
    "       morvik-exp --collect FILE.sqlite [--wait] [--wait-lock] [--target VALUE]...\n"
    "                  [--alpha A] [outputs] [--quiet]\n"
    "       morvik-exp --status FILE.sqlite\n"
    "\n"
    "Runs the search of the parameter file BASE.ul N times for every configuration\n"
    "of the design, each run a process of morvik-run with its own seed, keeps every\n"
    "run in an SQLite database and prints, per configuration, statistics of the\n"
    "best values the runs reached, rank tests of whether the configurations differ,\n"
    "and how soon their runs reach the targets. Or tunes the parameters by racing:\n"
    "see Tuning.\n"
    "\n"
    "Design:\n"
    "  --runs N        seeds per configuration (1 or more; an experiment holds at\n"
    "                  most 1000000 runs, its configurations times its seeds)\n"
    "  --seed FIRST    the first seed (default 1): the seeds are FIRST ... FIRST+N-1,\n"
    "                  so a configuration and a seed always make the same run\n"
    "  --vary KEY=V1,V2,...\n"
    "                  run a configuration for each value of the parameter file's\n"
    "                  key KEY: VELPOP (V), M, K_MUT (K), NB (N), I, A, RBR_FJE (R),\n"
    "                  O, or REPREZENTACIJA (P) with the values BINARNA (B) and\n"
    "                  FP (F); the key in any case. Given for two keys, the runs\n"
    "                  cover every pair of their values (the grid): k01 has the\n"
    "                  first values of both, the second key's value changes first.\n"
    "                  Without --vary the one configuration is the base file.\n"
    "  --target VALUE  also tell how soon the runs reached VALUE; may be given\n"
    "                  several times (kept in the database; with --report and\n"
    "                  --collect for that output only)\n"
    "  --alpha A       the level of the tests (default 0.05): a difference counts\n"
    "                  when its corrected p-value is below A\n"
    "\n"
    "Every configuration is checked by the engine before anything runs; one that\n"
    "breaks a limit is refused, named with its values.\n"
    "\n"
    "Files: the database (default: BASE.exp.sqlite beside BASE.ul, a tuning's\n"
    "BASE.tune.sqlite; --db FILE) and, beside it, the experiment's folder (the\n"
    "database's name without .sqlite, or with .d added), which holds a parameter\n"
    "file per configuration (k01.ul: BASE.ul followed by the lines of the varied\n"
    "keys) and per run its report (k01-s0001.out), result (k01-s0001.rez) and\n"
    "history (k01-s0001.csv). In that folder, 'morvik-run k01.ul --seed 1 -o\n"
    "k01-s0001.out' repeats a run byte for byte.\n"
    "\n"
    "Running:\n"
    "  -j, --jobs JOBS runs at once (default: the number of processors)\n"
    "  --db FILE       the database\n"
    "  -q, --quiet     no progress bar (it is drawn only while standard error is\n"
    "                  a terminal: runs done of all, runs in progress, time left)\n"
    "  --progress-lines\n"
    "                  print 'runs done: D of N, R in progress' on standard output\n"
    "                  whenever runs start or are recorded, for a program that\n"
    "                  follows the experiment\n"
    "  --wait-lock     when another morvik-exp has the experiment, wait until it\n"
    "                  ends instead of refusing at once\n"
    "\n"
    "An experiment belongs to one morvik-exp at a time (also --collect): another\n"
    "one is refused, naming the one that has it (process, host, command, since\n"
    "when), which the lock file NAME.sqlite.lock beside the database tells while\n"
    "it is held. The system lets go of the lock when its holder ends, however.\n"
    "\n"
    "Each run is committed to the database when it ends (those that end while a\n"
    "commit waits for the disk together, in the next); its history stays in its\n"
    "file, which the database names. Running the same command again goes on with\n"
    "the runs not done yet. A database is refused for another experiment: an\n"
    "experiment is its base file's content, the varied keys with their values in\n"
    "order, the first seed and the number of runs (the targets can change). Ctrl+C,\n"
    "SIGTERM or SIGHUP stops the runs in progress at the end of their generation\n"
    "(a second one ends them at once); they are not done and run again next time.\n"
    "Before the runs start (reading the base file, checking the design, writing\n"
    "the files) and while collecting, a signal ends morvik-exp at once. A run\n"
    "counts as done only once its result and history are written in full and\n"
    "it is in the database; else it is named and runs again.\n"
    "\n"
    "Tuning:\n"
    "  --tune KEY=LOW..HIGH[:STEP] or --tune KEY=A,B,...\n"
    "                  a key to tune (the keys of --vary) over whole numbers from\n"
    "                  LOW to HIGH by STEP (default 1), or over the choices given;\n"
    "                  as many keys as wanted\n"
    "  --budget RUNS   the runs the tuning may make in all\n"
    "  --tune-seed S   the seed of the tuner's own draws (default 1); the runs'\n"
    "                  seeds start at --seed\n"
    "  --best FILE     where the best configuration's parameter file goes\n"
    "                  (default: the database's name with .best.ul for .sqlite)\n"
    "  The tuner draws candidate settings over the ranges (each checked by the\n"
    "  engine: a setting that breaks a limit is drawn again), runs them on the same\n"
    "  seeds in rounds, and after each round from the fifth drops those that a\n"
    "  Friedman test with Conover's post-hoc comparison shows to be worse than the\n"
    "  best at --alpha; later races keep the best survivors and draw new candidates\n"
    "  around them, until the budget is spent. Every candidate is a configuration\n"
    "  (k01, ...) with its own parameter file, its runs ordinary runs; the tuner's\n"
    "  state is stored after every step, with each round's test and each\n"
    "  elimination and its reason, so the same command goes on with a tuning that\n"
    "  was stopped or killed, and makes the same decisions. At the end: the\n"
    "  survivors, best first, with their statistics, and the best one's parameter\n"
    "  file; --report shows every round and elimination too.\n"
    "\n"
    "Results, when the runs are over (also after --report and --collect):\n"
    "  a table on standard output: per configuration the runs done, the median,\n"
    "  mean, standard deviation (sample, divided by n-1), minimum and maximum of\n"
    "  their best values (a run whose best value is no number is counted in a\n"
    "  column NaN and left out of them); with a target, the share of runs that\n"
    "  reached the first target and the median of the generations at which they\n"
    "  did. A run reaches a target at its first generation whose best value is at\n"
    "  least the target; without a history, at the generation of its best value\n"
    "  when that is at least the target. Then the comparison: the Kruskal-Wallis\n"
    "  test, the Friedman test (over the seeds every configuration ran), the\n"
    "  configurations ranked with whom each beats, every pair's rank-sum test with\n"
    "  its method (exact or normal approximation), Holm's p-value and the\n"
    "  Vargha-Delaney A, and the best group; values that are no number are left\n"
    "  out and counted. With targets, per target and configuration the runs that\n"
    "  reached it and the ERT in evaluations and in generations (from the runs'\n"
    "  histories).\n"
    "  --summary FILE  the table as CSV, with each configuration's ranks, place,\n"
    "                  best group, whom it beats, and per target its reached runs\n"
    "                  and ERT\n"
    "  --pairs FILE    every pair's test as CSV\n"
    "  --csv FILE      every run as a CSV row: configuration, varied keys, seed,\n"
    "                  ending, best value, generation of the best (-1: not known),\n"
    "                  generations done and set, seconds, with a target the\n"
    "                  generation that reached it, report file, evaluations, the\n"
    "                  best individual's variables x1, x2, ...\n"
    "  --plot FILE     a box plot of the best values per configuration and, when\n"
    "                  the runs kept histories, the median best value by generation\n"
    "                  with its interquartile band and, with targets, the share of\n"
    "                  runs that had reached them by each number of evaluations (or\n"
    "                  generations); PNG or SVG by the extension\n"
    "  --report FILE.sqlite\n"
    "                  print the results of an existing database; runs nothing\n"
    "\n"
    "Slurm:\n"
    "  --slurm         instead of running here, write an array job script beside\n"
    "                  the database (its name with .sbatch for .sqlite) and submit it\n"
    "                  with sbatch. Its tasks share out the runs not done yet and run\n"
    "                  morvik-run with the same arguments in the experiment's folder\n"
    "                  (a file system the nodes share), writing only the runs' files.\n"
    "                  A tuning submits a job for every round and waits for it.\n"
    "  --partition P   the partition to submit to\n"
    "  --time T        the time limit of each task (as sbatch takes it); a task\n"
    "                  stopped by it loses only the run it was in\n"
    "  --per-task N    runs per task (default: as many as make about a minute of\n"
    "                  work, or half the time limit, by the runs' length: the runs\n"
    "                  done, or a short trial run here)\n"
    "  --tasks K       array tasks instead (at most 1000)\n"
    "  --wait          wait until the job has left the queue, then collect\n"
    "  --collect FILE.sqlite\n"
    "                  gather the results the tasks wrote into the database and\n"
    "                  name the runs still missing; the same --slurm command\n"
    "                  submits those again\n"
    "  --status FILE.sqlite\n"
    "                  the progress of the experiment's jobs from the files their\n"
    "                  tasks have written: tasks done, at work and waiting, runs\n"
    "                  finished, failed and in progress\n"
    "\n"
    "  -h, --help      show this help and exit\n"
    "\n";

// Kept apart from UpotrebaTekst because Pomoc puts the explanations of the statistics between the
// two. The numbers are typed out, so a new or changed member of StatusEksperimenta needs its line
// here as well.
const char StatusiTekst[] =
    "Exit status:\n"
    "    0  every run of the experiment is done, the tuning ended (--slurm without\n"
    "       --wait: submitted)\n"
    "    1  BASE.ul cannot be opened\n"
    "    2  BASE.ul is broken\n"
    "    3  a configuration breaks a limit of the engine, or no setting of the\n"
    "       tuning's ranges can run; nothing ran\n"
    "    4  runs failed (each is named); the others are kept, and the same\n"
    "       command runs the failed ones again\n"
    "    5  the database is another experiment's, no experiment database, or one\n"
    "       that does not hold together (its parts disagree)\n"
    "    6  runs are missing: still in the cluster's queue, or lost there; or a\n"
    "       job of this experiment is still in the queue (for --slurm, or a run\n"
    "       here, which would run the same runs as its tasks)\n"
    "    7  the experiment is in use: another morvik-exp has it (named), or\n"
    "       another program has held its database locked for more than 10 s\n"
    "   64  wrong usage\n"
    "   69  morvik-run, sbatch or squeue cannot be found or refused the job\n"
    "   70  an internal failure (the database could not record a run)\n"
    "   73  the database, the experiment's folder or an output file cannot be\n"
    "       created or written\n"
    "  130  stopped by Ctrl+C, 143 by SIGTERM, 129 by SIGHUP: finished runs are kept\n";

// The sentence broken into lines of at most 78 columns, indented by two.
std::string Odlomak(std::string_view tekst)
{
    std::string t;
    // A line starts as one space and each word brings a space of its own, which makes the indent
    // of two without a special case for the first word.
    std::string red = " ";
    while (!tekst.empty()) {
        // For the last word find returns npos, and substr(0, npos) then takes all that is left.
        const std::size_t razmak = tekst.find(' ');
        const std::string_view rijec = tekst.substr(0, razmak);
        // Counts the line so far, the joining space and the word. With 70 characters in red a word
        // of 7 still fits (70 + 1 + 7 = 78), while one of 8 would make 79 and goes to a new line.
        // Words are not split, so one longer than the limit stays whole and sticks out.
        if (red.size() + 1 + rijec.size() > 78) {
            t += red + "\n";
            red = " ";
        }
        red += " " + std::string(rijec);
        // The space goes together with the word before it. npos has to be handled apart: npos + 1
        // wraps to 0, nothing would be removed, and the loop would not end.
        tekst.remove_prefix(razmak == std::string_view::npos ? tekst.size() : razmak + 1);
    }
    // The last line is still in red when the words run out, so it is added here.
    return t + red + "\n";
}

std::string Pomoc()
{
    // The explanations are the same constants that come with the analysis code, each wrapped by
    // Odlomak into a paragraph, so the help and the other users of a constant cannot drift apart.
    // Exit statuses come last.
    std::string t = std::string(UpotrebaTekst) + "What the statistics mean:\n";
    for (const std::string_view o : {ObjasnjenjeKruskalWallis, ObjasnjenjeFriedman, ObjasnjenjeMannWhitney,
                                     ObjasnjenjeHolm, ObjasnjenjeVarghaDelaney, ObjasnjenjePobjeda,
                                     ObjasnjenjePoretka, ObjasnjenjeRld, ObjasnjenjeErt, ObjasnjenjeSkupneEcdf,
                                     ObjasnjenjeUtrke, ObjasnjenjePostHoca})
        t += Odlomak(o);
    return t + "\n" + StatusiTekst;
}

// ---------------------------------------------------------------------------
// Messages

void Pisi(std::string_view s)
{
    // Written by length, because a string_view need not end in a zero byte. Messages go to
    // standard error so that standard output holds just the tables, the --status report, the help
    // and the lines of --progress-lines, which other programs may read.
    std::fwrite(s.data(), 1, s.size(), stderr);
    std::fflush(stderr);
}

void Poruka(const std::string &s) { Pisi("morvik-exp: " + s + "\n"); }

// Ends the program with status 64 after a message about the command line. Being noreturn, it lets
// callers go on after the test without an else: CitajBroj dereferences its optional right after
// the check that calls this.
[[noreturn]] void Upotreba(const std::string &poruka)
{
    Poruka(poruka);
    Pisi("Try 'morvik-exp --help' for more information.\n");
    std::exit(StatusEksperimenta::Upotreba);
}

// Ends the program through std::exit, which does not unwind the stack: local objects of the
// callers, such as a progress bar, are not destroyed. Callers that have drawn a bar therefore
// clear it themselves before calling this.
[[noreturn]] void Prekini(int status, const std::string &poruka)
{
    Poruka(poruka);
    std::exit(status);
}

// Work outside the runs (reading the base file, checking the design, writing
// the files, collecting, reading the results) on a thread of its own, while
// this one takes the signals: one that comes ends the program at once, with
// the message "SIGNAL: " + sto. Nothing is left half done then: files are
// written whole or not at all, and a transaction cut short undoes itself.
// posao must not end the program itself.
template <class F>
auto Prekidivo(morvik::Signali &signali, const std::string &sto, F posao) -> decltype(posao())
{
    // The work runs on the second thread and reports through this object, whose descriptor can be
    // waited for together with that of the signals. posao has to return a value, even where the
    // caller cares just for its effect, since std::optional<void> does not exist.
    morvik::Budilica gotovo;
    std::optional<decltype(posao())> r;
    std::thread nit([&] {
        // The result is stored before the wake-up, and the waiting thread touches r only after
        // join, so the two threads need no lock for it.
        r.emplace(posao());
        gotovo.Probudi();
    });
    for (;;) {
        morvik::CekajCitljiv({signali.Fd(), gotovo.Fd()}, -1);
        // The end of the work is looked at before the signals. When both arrive together the
        // result wins, and the signal stays unread in signali, where the next reader (another
        // Prekidivo, IzvediRunove or CekajPoslove) finds it.
        if (gotovo.Ponisti())
            break;
        if (const std::vector<int> s = signali.Procitaj(); !s.empty()) {
            Pisi("\nmorvik-exp: " + std::string(ImeSignala(s.front())) + ": " + sto + "\n");
            // _exit and not std::exit: the worker thread is still running, and std::exit would
            // destroy static objects and run exit handlers under it. Buffered output is not
            // flushed either, which is why Pisi flushes on its own.
            _exit(StatusSignala(s.front()));
        }
    }
    // After the wake-up the thread has nothing left to do but return, so this wait is short. It
    // cannot be left out: destroying a std::thread that was not joined ends the program.
    nit.join();
    return std::move(*r);
}

// ---------------------------------------------------------------------------
// Command line

enum class Nacin { Eksperiment, Izvjestaj, Prikupljanje, Stanje };

// The command line as CitajOpcije returns it, with the combinations already checked. The rest of
// the program relies on that: for a grid Runova is set, and with Rasponi not empty Budzet is set,
// so main and Podesi dereference them without asking. An empty file name means the option was not
// given.
struct Opcije {
    Nacin N = Nacin::Eksperiment;
    std::string Osnova;
    std::string Baza;  // --db, --report or --collect
    // Has no default on purpose of the check in CitajOpcije: an empty value means --runs was not
    // given, which is an error for a grid and required for a tuning.
    std::optional<uint32_t> Runova;
    uint32_t PrvoSjeme = 1;
    std::vector<Variranje> Variranja;
    std::vector<Raspon> Rasponi;  // --tune
    std::optional<int64_t> Budzet;
    // Uses all 64 bits, unlike the runs' first seed, so it is parsed on its own and not through
    // CitajBroj, which returns 32 bits.
    uint64_t SjemeUtrke = 1;
    std::string Najbolja;  // --best
    std::vector<double> Ciljevi;
    double Alfa = 0.05;
    int Poslova = 0;  // 0: the processors
    std::string Csv;
    std::string Sazetak;
    std::string Parovi;
    std::string Graf;
    bool Tiho = false;
    bool Redovi = false;  // a line on standard output whenever runs start or are recorded
    bool Slurm = false;
    // Its Zadataka and PoZadatku exclude each other; 0 means not given. With both at 0, Predaj
    // looks for the expected length of a run and leaves the division into tasks to the job
    // script's code.
    SlurmOpcije S;
    bool Cekaj = false;
    bool CekajBravu = false;  // --wait-lock
};

// Reads a whole number in the range or ends the program with a message that names the option and
// the range. najvise must not be above UINT32_MAX, as the cast at the end would drop the high
// bits: 4294967296 would come out as 0.
uint32_t CitajBroj(std::string_view ime, std::string_view s, long long najmanje, long long najvise)
{
    const auto v = morvik::CitajCijeli(s, najmanje, najvise);
    if (!v)
        Upotreba(std::string(ime) + " takes a whole number from " + std::to_string(najmanje) + " to " +
                 std::to_string(najvise) + ", not '" + std::string(s) + "'");
    return static_cast<uint32_t>(*v);
}

Opcije CitajOpcije(int argc, char **argv)
{
    Opcije o;
    bool imaOsnovu = false;
    // Set by a lone "--". From then on every argument is a file name, so a base file whose name
    // begins with a dash can be given after it.
    bool samoDatoteke = false;
    std::vector<std::string> samoEksperiment;  // options that --report and --collect do not take
    bool izvjestaj = false;
    bool prikupljanje = false;
    bool stanje = false;
    // Options are collected by name while reading, and judged after the loop, because the mode may
    // become known from a later argument: "--runs 5 --report x.sqlite" is as wrong as the other
    // order. The order of the list is that of the command line, so messages name the first
    // offender.
    std::vector<std::string> slurmske;
    std::vector<std::string> mrezne;    // options of a grid only
    std::vector<std::string> utrkine;   // options of a tuning only

    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        std::optional<std::string> ugradjena;  // the value of --name=value
        // The split is at the first '=', so a value may hold further ones: "--vary=M=1,2" becomes
        // the option "--vary" with the value "M=1,2". A single dash is not split, and neither is
        // anything after "--".
        if (!samoDatoteke && a.starts_with("--") && a.find('=') != std::string::npos) {
            ugradjena = a.substr(a.find('=') + 1);
            a = a.substr(0, a.find('='));
        }
        // The value of the current option: the part after '=' or else the next argument. Taking
        // the next argument moves i, so the loop will not read it as an option, and a value may
        // begin with a dash, as in "--target -5". Call it once per option, or a second argument is
        // swallowed.
        auto vrijednost = [&]() -> std::string {
            if (ugradjena)
                return *ugradjena;
            if (i + 1 >= argc)
                Upotreba(a + " needs a value");
            return argv[++i];
        };
        // Refuses an empty name, as in "--csv=". Later code takes an empty string for an option
        // that was not given, and the output would be dropped without a word.
        auto ime = [&](const std::string &v) {
            if (v.empty())
                Upotreba(a + " needs a file name");
            return v;
        };
        // Anything that is not an option is the base file. A lone "-" is too short to be an option
        // and counts as a name as well; an empty argument lands here too and is refused after the
        // loop as no base file.
        if (samoDatoteke || a.size() < 2 || a[0] != '-') {
            if (imaOsnovu)
                Upotreba("only one base file can be given, but '" + a + "' follows '" + o.Osnova + "'");
            o.Osnova = a;
            imaOsnovu = true;
            continue;
        }
        // The test of ugradjena keeps "--=x", whose name part is also "--", from passing as the
        // end of the options; it ends up as an unknown option.
        if (!ugradjena && (a == "--" )) {
            samoDatoteke = true;
        } else if (a == "-h" || a == "--help") {
            std::fputs(Pomoc().c_str(), stdout);
            std::exit(StatusEksperimenta::Gotovo);
        } else if (a == "--runs") {
            // --runs goes on two lists: --report and --collect refuse it because the database
            // holds the experiment, and --tune refuses it because the race decides how many seeds
            // it uses. --seed below is on the first list alone, since a tuning takes it too.
            o.Runova = CitajBroj(a, vrijednost(), 1, UINT32_MAX);
            samoEksperiment.push_back(a);
            mrezne.push_back(a);
        } else if (a == "--seed") {
            o.PrvoSjeme = CitajBroj(a, vrijednost(), 0, UINT32_MAX);
            samoEksperiment.push_back(a);
        } else if (a == "--vary") {
            const ProcitanoVariranje v = ProcitajVariranje(vrijednost());
            if (!v.Greska.empty())
                Upotreba(v.Greska);
            o.Variranja.push_back(v.V);
            samoEksperiment.push_back(a);
            mrezne.push_back(a);
        } else if (a == "--tune") {
            const ProcitaniRaspon r = ProcitajRaspon(vrijednost());
            if (!r.Greska.empty())
                Upotreba(r.Greska);
            o.Rasponi.push_back(r.R);
            samoEksperiment.push_back(a);
        } else if (a == "--budget") {
            o.Budzet = CitajBroj(a, vrijednost(), 1, NajviseRunova);
            samoEksperiment.push_back(a);
            utrkine.push_back(a);
        } else if (a == "--tune-seed") {
            const std::string v = vrijednost();
            uint64_t sjeme = 0;
            // from_chars takes neither a sign nor leading blanks for an unsigned type and reports
            // overflow, so "-1" and 18446744073709551616 are refused. It stops quietly at the
            // first foreign character, though, so "12x" is caught just by the check that the whole
            // text was used.
            const auto r = std::from_chars(v.data(), v.data() + v.size(), sjeme);
            if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size())
                Upotreba("--tune-seed takes a whole number from 0 to 18446744073709551615, not '" + v + "'");
            o.SjemeUtrke = sjeme;
            samoEksperiment.push_back(a);
            utrkine.push_back(a);
        } else if (a == "--best") {
            o.Najbolja = ime(vrijednost());
        } else if (a == "--target") {
            const std::string v = vrijednost();
            const auto c = morvik::CitajRealni(v);
            // isfinite keeps out infinities and NaN: a target has to be a value that a run's best
            // can be compared with.
            if (!c || !std::isfinite(*c))
                Upotreba("--target takes a number, not '" + v + "'");
            // Compared as numbers, not as text, so 1.5 and 1.50 count as the same target.
            if (std::find(o.Ciljevi.begin(), o.Ciljevi.end(), *c) != o.Ciljevi.end())
                Upotreba("the target " + v + " is given twice");
            o.Ciljevi.push_back(*c);
        } else if (a == "--alpha") {
            const std::string v = vrijednost();
            const auto c = morvik::CitajRealni(v);
            // Written as a negated range so that NaN, for which both comparisons are false, is
            // refused too. 0 and 1 themselves are also out.
            if (!c || !(*c > 0.0 && *c < 1.0))
                Upotreba("--alpha takes a number between 0 and 1, not '" + v + "'");
            o.Alfa = *c;
        } else if (a == "-j" || a == "--jobs") {
            o.Poslova = static_cast<int>(CitajBroj(a, vrijednost(), 1, 1024));
            samoEksperiment.push_back(a);
        } else if (a.starts_with("-j") && !a.starts_with("--")) {
            // The short form with the number attached: "-j8" leaves "8" after the first two
            // characters. The branch for exactly "-j" has to stand before this one, since it would
            // match here with an empty number.
            o.Poslova = static_cast<int>(CitajBroj("-j", a.substr(2), 1, 1024));
            samoEksperiment.push_back("-j");
        } else if (a == "--db") {
            // --db, --report and --collect share the field Baza. Being on the list
            // samoEksperiment, --db is refused together with --report or --collect, so the order
            // in which they were given cannot decide which database is opened.
            o.Baza = ime(vrijednost());
            samoEksperiment.push_back(a);
        } else if (a == "--csv") {
            o.Csv = ime(vrijednost());
        } else if (a == "--summary") {
            o.Sazetak = ime(vrijednost());
        } else if (a == "--pairs") {
            o.Parovi = ime(vrijednost());
        } else if (a == "--plot") {
            o.Graf = ime(vrijednost());
            // The extension is judged while reading the options, since the plot is drawn last:
            // otherwise a wrong name would come to light after all the runs.
            if (!PodrzanGraf(o.Graf))
                Upotreba("--plot draws PNG or SVG: name a file ending in .png or .svg, not '" + o.Graf + "'");
        } else if (a == "--quiet" || a == "-q") {
            o.Tiho = true;
        } else if (a == "--progress-lines") {
            o.Redovi = true;
            samoEksperiment.push_back(a);
        } else if (a == "--report") {
            o.Baza = ime(vrijednost());
            izvjestaj = true;
        } else if (a == "--collect") {
            o.Baza = ime(vrijednost());
            prikupljanje = true;
        } else if (a == "--status") {
            o.Baza = ime(vrijednost());
            stanje = true;
        } else if (a == "--slurm") {
            o.Slurm = true;
            samoEksperiment.push_back(a);
        } else if (a == "--partition") {
            o.S.Particija = vrijednost();
            slurmske.push_back(a);
        } else if (a == "--time") {
            o.S.Vrijeme = vrijednost();
            slurmske.push_back(a);
        } else if (a == "--tasks") {
            o.S.Zadataka = static_cast<int>(CitajBroj(a, vrijednost(), 1, NajviseZadataka));
            slurmske.push_back(a);
        } else if (a == "--per-task") {
            o.S.PoZadatku = static_cast<int>(CitajBroj(a, vrijednost(), 1, INT32_MAX));
            slurmske.push_back(a);
        } else if (a == "--wait") {
            o.Cekaj = true;
        } else if (a == "--wait-lock") {
            o.CekajBravu = true;
        } else {
            Upotreba("unknown option '" + a + "'");
        }
    }

    // The flags count as 0 or 1 in the sum, so more than 1 means that two modes were asked for.
    // They share the field Baza, and one name would have replaced the other.
    if (izvjestaj + prikupljanje + stanje > 1)
        Upotreba("only one of --report, --collect and --status can be given");
    // Checked before the modes part, so later code can rely on at most one of the two being above
    // 0.
    if (o.S.Zadataka > 0 && o.S.PoZadatku > 0)
        Upotreba("--tasks and --per-task cannot be used together: the one follows from the other");
    if (stanje) {
        o.N = Nacin::Stanje;
        if (imaOsnovu || argc > 3)
            Upotreba("--status takes the database and nothing else");
        return o;
    }
    // Both modes work on a finished design read from the database, so options that would shape an
    // experiment are refused and not ignored. The return here also skips the checks for a base
    // file, --runs and --budget, which do not apply.
    if (izvjestaj || prikupljanje) {
        const std::string sto = izvjestaj ? "--report" : "--collect";
        o.N = izvjestaj ? Nacin::Izvjestaj : Nacin::Prikupljanje;
        if (imaOsnovu)
            Upotreba(sto + " reads the experiment from its database and takes no base file");
        if (!samoEksperiment.empty())
            Upotreba(sto + " takes no " + samoEksperiment.front() + ": the database holds the experiment");
        if (!slurmske.empty())
            Upotreba(slurmske.front() + " goes with --slurm");
        if (izvjestaj && o.Cekaj)
            Upotreba("--wait goes with --slurm or --collect");
        if (prikupljanje && !o.Najbolja.empty())
            Upotreba("--best goes with --tune or --report");
        if (izvjestaj && o.CekajBravu)
            Upotreba("--report only reads, and waits for no other morvik-exp: --wait-lock goes with a run or "
                     "--collect");
        return o;
    }
    if (!imaOsnovu || o.Osnova.empty())
        Upotreba("no base file given");
    if (!o.Slurm && !slurmske.empty())
        Upotreba(slurmske.front() + " goes with --slurm");
    // One --tune makes the whole experiment a race. The options of a grid are refused, and --wait
    // is too, because PodesiNaSlurmu waits after each round in any case.
    if (!o.Rasponi.empty()) {
        if (!mrezne.empty())
            Upotreba(mrezne.front() + " goes with a grid: a tuning draws its configurations and seeds itself");
        if (!o.Budzet)
            Upotreba("--budget RUNS is needed: how many runs the tuning may make");
        if (o.Cekaj)
            Upotreba("--wait goes with a grid's --slurm or --collect: a tuning on Slurm waits for each round");
        return o;
    }
    // From here on the experiment is a grid, so what belongs to a tuning is refused, --best among
    // it: only a tuning has one best configuration with a file to write.
    if (!utrkine.empty())
        Upotreba(utrkine.front() + " goes with --tune");
    if (!o.Najbolja.empty())
        Upotreba("--best goes with --tune or --report");
    if (!o.Runova)
        Upotreba("--runs N is needed: how many seeds each configuration runs with");
    if (!o.Slurm && o.Cekaj)
        Upotreba("--wait goes with --slurm or --collect");
    // A design made just for the check, so that a design refused by ProvjeriNacrt counts as wrong
    // usage before any file is read or made. main fills the same three fields again in its
    // ZahtjevEksperimenta.
    Nacrt n;
    n.Variranja = o.Variranja;
    n.PrvoSjeme = o.PrvoSjeme;
    n.BrojSjemena = *o.Runova;
    if (const std::string g = ProvjeriNacrt(n); !g.empty())
        Upotreba(g);
    return o;
}

int BrojProcesora()
{
    // Counts the processors this process may use, not those of the machine: under taskset or in a
    // batch job limited to 4 of 64 the default is 4 runs at once. The call fails on machines with
    // more processors than cpu_set_t can hold, hence the other way below, which may answer 0 when
    // it does not know and is raised to 1.
    cpu_set_t skup;
    if (sched_getaffinity(0, sizeof skup, &skup) == 0)
        return std::max(1, CPU_COUNT(&skup));
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// ---------------------------------------------------------------------------
// Progress bar on standard error

std::string RunovaGotovo(std::size_t gotovo, std::size_t ukupno)
{
    return std::to_string(gotovo) + " of " + std::to_string(ukupno) + " runs done";
}

std::string Trajanje(double sekunde)
{
    // Rounded to whole seconds before it is divided, so 59.6 gives "1:00" and not "0:60". Hours
    // appear just when needed: 3725.4 becomes 3725 s, that is 1 h, 3725 / 60 % 60 = 2 min and 3725
    // % 60 = 5 s, shown as "1:02:05".
    const long long s = std::llround(sekunde);
    char buf[32];
    if (s >= 3600)
        std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(buf, sizeof buf, "%lld:%02lld", s / 60, s % 60);
    return buf;
}

// ---------------------------------------------------------------------------
// Outputs

struct Izlazi {
    // The paths of the outputs; an empty one is skipped both by ProvjeriIzlaze and by
    // IspisiRezultate. main fills the members by position, so their order here has to match its
    // initializer.
    std::string Csv;
    std::string Sazetak;
    std::string Parovi;
    std::string Graf;
    std::string Najbolja;      // a tuning's best configuration
    double Alfa = 0.05;
    bool Pojedinosti = false;  // a tuning's every round and elimination
};

// Refuses, before anything runs, an output that cannot be written or that
// would replace a file the experiment needs.
void ProvjeriIzlaze(const Izlazi &iz, const std::vector<std::string> &zasticene)
{
    // Pairs of option and path, so one loop can check them all and each message can name the
    // option at fault.
    std::vector<std::pair<std::string, std::string>> izlazi;
    if (!iz.Csv.empty())
        izlazi.push_back({"--csv", iz.Csv});
    if (!iz.Sazetak.empty())
        izlazi.push_back({"--summary", iz.Sazetak});
    if (!iz.Parovi.empty())
        izlazi.push_back({"--pairs", iz.Parovi});
    if (!iz.Najbolja.empty())
        izlazi.push_back({"--best", iz.Najbolja});
    if (!iz.Graf.empty())
        izlazi.push_back({"--plot", iz.Graf});
    for (std::size_t i = 0; i < izlazi.size(); ++i) {
        // Each output is compared with the protected files first (the base file, the database) and
        // then with the outputs before it on the list, which looks at every pair once. Two outputs
        // with one path would otherwise replace each other in silence.
        const auto &[opcija, put] = izlazi[i];
        for (const std::string &z : zasticene)
            if (morvik::IstaDatoteka(put, z))
                Upotreba(opcija + " '" + put + "' would overwrite '" + z + "'");
        for (std::size_t j = 0; j < i; ++j)
            if (morvik::IstaDatoteka(put, izlazi[j].second))
                Upotreba(opcija + " and " + izlazi[j].first + " name the same file '" + put + "'");
        // The overloads with an error code do not throw; a path that cannot be examined counts as
        // no folder, and the checks that follow name the reason.
        std::error_code ec;
        if (fs::is_directory(put, ec))
            Prekini(StatusEksperimenta::NePise, "cannot write " + opcija + " '" + put + "': it is a folder");
        const fs::path mapa = MapaOd(put);
        if (!fs::is_directory(mapa, ec))
            Prekini(StatusEksperimenta::NePise, "cannot write " + opcija + " '" + put + "': the folder '" + mapa.string() +
                                     "' does not exist");
        // A regular or a new file is judged by the right to write in its folder; anything else,
        // such as /dev/stdout, by the right to write to the path itself. The check runs before the
        // experiment, so that hours of runs do not end in an output that cannot be written.
        if (ObicnaIliNova(put) ? access(mapa.c_str(), W_OK) != 0 : access(put.c_str(), W_OK) != 0)
            Prekini(StatusEksperimenta::NePise, "cannot write " + opcija + " '" + put + "': " + std::strerror(errno));
    }
}

// A tuning's candidates still in it, best first.
std::vector<ZapisKonfiguracije> Prezivjeli(const OtvoreniEksperiment &o)
{
    // The outer loop goes over the ranking and the inner one looks up the record, so the result
    // has the order of the ranking and not that of the numbers k01, k02, ... IspisiRezultate takes
    // the first one as the best. o.Utrka must be set; a grid has none.
    std::vector<ZapisKonfiguracije> z;
    for (const int k : PoredakZivih(*o.Utrka))
        for (const ZapisKonfiguracije &c : o.Konfiguracije)
            if (c.K.Broj == k)
                z.push_back(c);
    return z;
}

// The table on standard output and the files asked for.
void IspisiRezultate(OtvoreniEksperiment &o, const Izlazi &iz, const std::vector<double> &ciljevi,
                     morvik::Signali &signali)
{
    std::string greska;
    // Histories tell when a run reached a target, and draw the curves.
    std::vector<std::string> izgubljene;
    const std::vector<ZapisRuna> runovi = Prekidivo(signali, "stopped; the runs done are kept in the database", [&] {
        // The first argument asks for the histories. Without a target and without a plot nothing
        // uses them, and reading a file per run is left out.
        return o.B.Runovi(!ciljevi.empty() || !iz.Graf.empty(), &greska, &izgubljene);
    });
    if (!greska.empty())
        Prekini(StatusEksperimenta::Greska, "cannot read the runs of '" + o.PutBaze.string() + "': " + greska);
    for (const std::string &p : izgubljene)
        Poruka("the history '" + p + "' is missing or not as its run left it; the run counts without it");
    // The table and the CSV of the runs show just the first target; analiza below gets all of
    // them. It is empty when there is no target.
    const std::optional<double> cilj = PrviCilj(ciljevi);
    const std::vector<Variranje> stupci = StupciPostavki(o.E);
    // Of a tuning, its survivors, best first.
    const std::vector<ZapisKonfiguracije> konfiguracije = o.Utrka ? Prezivjeli(o) : o.Konfiguracije;
    // Statistics and tests use the same list of configurations, which for a tuning holds the
    // survivors alone: dropped candidates neither appear in the comparison nor add to its number
    // of pairs.
    const auto statistika = Statistika(konfiguracije, runovi, cilj);
    const Analiza analiza = Analiziraj(konfiguracije, runovi, ciljevi, iz.Alfa);
    std::string tablica = TablicaStatistike(statistika, stupci, cilj) + TekstUsporedbe(analiza, konfiguracije, stupci) +
                          TekstDoCilja(analiza, konfiguracije, stupci);
    // A tuning puts the story of its race first and gets all the candidates for it, so that
    // eliminated ones can be named; the tables of the survivors follow.
    if (o.Utrka)
        tablica = TekstUtrke(*o.Utrka, o.Konfiguracije, stupci, iz.Pojedinosti) + "\nTheir runs\n" + tablica;
    std::fwrite(tablica.data(), 1, tablica.size(), stdout);
    std::fflush(stdout);

    auto zapisi = [](const std::string &opcija, const std::string &put, const std::string &sadrzaj) {
        // An empty path means the output was not asked for. A failed write ends the program, but
        // the table is already out and the files written before it stay.
        if (put.empty())
            return;
        if (const std::string g = ZapisiDatoteku(put, sadrzaj); !g.empty())
            Prekini(StatusEksperimenta::NePise, "cannot write " + opcija + " '" + put + "': " + g);
    };
    zapisi("--summary", iz.Sazetak, CsvSazetka(statistika, analiza, stupci));
    zapisi("--pairs", iz.Parovi, CsvParova(analiza, konfiguracije));
    // Takes o.Konfiguracije and not the survivors: this file lists every run in the database, also
    // those of candidates that a tuning has dropped. The two files above hold just what was
    // compared.
    zapisi("--csv", iz.Csv, CsvRunova(o.Konfiguracije, runovi, stupci, cilj));
    // front() is the best because Prezivjeli sorts best first. A grid does not get here:
    // CitajOpcije refuses --best without --tune, and main refuses it with --report when the
    // database holds no tuning.
    if (!iz.Najbolja.empty() && !konfiguracije.empty()) {
        zapisi("--best", iz.Najbolja, konfiguracije.front().Sadrzaj);
        Poruka("the best configuration, " + konfiguracije.front().K.Ime + " (" +
               OpisPostavki(konfiguracije.front().K.Postavke) + "), is in '" + iz.Najbolja + "'");
    }
    if (!iz.Graf.empty()) {
        // Drawn offscreen: no display is needed.
        int argcQt = 3;
        // Arrays and not string literals, because argv is made of pointers to writable characters.
        // QGuiApplication keeps references to argcQt and argvQt, so they are declared before it
        // and outlive it.
        char ime[] = "morvik-exp";
        char opcija[] = "-platform";
        char platforma[] = "offscreen";
        char *argvQt[] = {ime, opcija, platforma, nullptr};
        // Qt's notes about the environment (no runtime folder, ...) are not
        // the user's concern; its real failures come back as the reason.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        // Qt needs this object before fonts can be used to draw text. The message handler is set
        // first, since the constructor is where the notes about the environment come from.
        QGuiApplication aplikacija(argcQt, argvQt);
        if (const std::string g = SpremiGraf(iz.Graf, PripremiGraf(konfiguracije, runovi, analiza)); !g.empty())
            Prekini(StatusEksperimenta::NePise, "cannot write --plot '" + iz.Graf + "': " + g);
    }
}

// ---------------------------------------------------------------------------

int StatusNeuspjeha(const Neuspjeh &n)
{
    // Turns the reason why an experiment could not be opened into an exit status. A bad design and
    // NemaBaze both count as wrong usage, since the command line is what has to change; a reason
    // without a case of its own becomes an internal failure (70).
    switch (n.V) {
    case Neuspjeh::LosNacrt:
        return StatusEksperimenta::Upotreba;
    case Neuspjeh::NemaOsnove:
        return StatusEksperimenta::NemaOsnove;
    case Neuspjeh::LosaOsnova:
        return StatusEksperimenta::LosaOsnova;
    case Neuspjeh::Granica:
        return StatusEksperimenta::Granica;
    case Neuspjeh::TudaBaza:
        return StatusEksperimenta::TudaBaza;
    case Neuspjeh::NePise:
        return StatusEksperimenta::NePise;
    case Neuspjeh::NemaBaze:
        return StatusEksperimenta::Upotreba;
    case Neuspjeh::Zauzeta:
        return StatusEksperimenta::Zauzeta;
    default:
        return StatusEksperimenta::Greska;
    }
}

// The end for every Pripremljeno that came back without an experiment; callers dereference its O
// right after, which holds because this does not return. Broken limits get one heading with the
// messages indented under it, as several configurations may be at fault; other messages stand on
// their own.
[[noreturn]] void Odbij(const Neuspjeh &n)
{
    if (n.V == Neuspjeh::Granica) {
        Poruka("the experiment cannot run; nothing ran:");
        for (const std::string &p : n.Poruke)
            Pisi("  " + p + "\n");
    } else {
        for (const std::string &p : n.Poruke)
            Poruka(p);
    }
    std::exit(StatusNeuspjeha(n));
}

// Reports what PrikupiRezultate found. The warnings are printed before the error is looked at, so
// they are not lost when the error ends the program. Each call of PrikupiRezultate is followed by
// this one.
void Upozori(const Prikupljeno &p, const std::string &baza)
{
    for (const std::string &u : p.Upozorenja)
        Poruka(u);
    if (!p.Greska.empty())
        Prekini(StatusEksperimenta::Greska, p.Greska + " (database '" + baza + "')");
}

// A list for a message, cut after najvise names: 12 runs give ten names and ", ...". With exactly
// 10 nothing is cut, and an empty list gives an empty string.
std::string Navedi(const OtvoreniEksperiment &o, const std::vector<Run> &runovi, std::size_t najvise = 10)
{
    std::string s;
    for (std::size_t i = 0; i < runovi.size() && i < najvise; ++i)
        s += (i ? ", " : "") + OpisRuna(o, runovi[i]);
    if (runovi.size() > najvise)
        s += ", ...";
    return s;
}

struct Lokalno {
    int Poslova = 1;
    bool Tiho = false;
    bool Redovi = false;  // a line on standard output whenever runs start or are recorded
};

// Settles the number of runs at once: 0 in the options means -j was not given and is replaced by
// the processors available, so Poslova is at least 1 from here on.
Lokalno LokalnoIz(const Opcije &o) { return {o.Poslova > 0 ? o.Poslova : BrojProcesora(), o.Tiho, o.Redovi}; }

// How the runs given ended: those recorded, those failed (each named), and
// the signal that stopped them (0 when none did).
struct IshodRunova {
    // Counts the runs committed to the database by this call, not those that merely ended, and not
    // those done before it. Runs that were stopped are in neither count.
    std::size_t Upisano = 0;
    std::size_t Neuspjelih = 0;
    int Zaustavio = 0;
};

// The runs given, each on this machine, at most l.Poslova at a time;
// prije of ukupno runs are done before them, for the progress shown.
IshodRunova IzvediRunove(OtvoreniEksperiment &o, const std::vector<Run> &runovi, const std::string &program,
                         const Lokalno &l, morvik::Signali &signali, std::size_t prije, std::size_t ukupno)
{
    // The runs not started yet. One is taken out when its start is tried and does not come back,
    // so a run that fails is tried once per call; the same command started later finds it still
    // missing.
    std::deque<Run> red(runovi.begin(), runovi.end());
    const bool tiho = l.Tiho;
    const bool redovi = l.Redovi;
    const int poslova = l.Poslova;
    // Runs done in all, the earlier ones included; it grows by what is committed and not by what
    // has ended, so the bar can lag a little but does not promise a run that is not recorded.
    std::size_t gotovo = prije;

    morvik::TrakaNapretka traka(!tiho && isatty(STDERR_FILENO));
    Izvodjac izvodjac(program, o.Mapa);
    // For a program that follows the experiment: a line whenever runs start
    // or are recorded.
    std::atomic<std::size_t> uTijeku{0};
    // Handed to upisivanje as well as called from the loop below. Commits happen on the writer's
    // thread, which is why the count it reads is atomic. The flush matters when standard output is
    // a pipe: it would hold the lines back in its buffer.
    auto javi = [&](std::size_t upisano) {
        if (!redovi)
            return;
        std::printf("runs done: %zu of %zu, %zu in progress\n", prije + upisano, ukupno, uTijeku.load());
        std::fflush(stdout);
    };
    // Declared after javi, uTijeku and the rest it refers to. Local objects are destroyed in
    // reverse order, so these outlive the writer; moving it above them would break that.
    Upisivanje upisivanje(o.B, javi);
    const auto pocetak = std::chrono::steady_clock::now();
    int zaustavljanja = 0;
    int zaustavio = 0;
    std::size_t neuspjelih = 0;

    // Clears the bar before a message, or the text would be written into the bar's line. The next
    // pass of the loop draws the bar again.
    auto poruka = [&](const std::string &s) {
        traka.Obrisi();
        Poruka(s);
    };
    auto crtaj = [&] {
        std::string dodatak = ", " + std::to_string(izvodjac.UTijeku()) + " in progress";
        const std::size_t sada = gotovo - prije;
        if (zaustavljanja > 0) {
            dodatak += ", stopping";
        } else if (sada > 0) {
            // The time left assumes that the rest goes at the average pace of this call. With
            // prije = 40, ukupno = 100 and gotovo = 50 after 20 s, 10 runs took 2 s each, so the
            // 50 left need 100 s, shown as "1:40 left". Runs done earlier are kept out of the
            // pace, and before the first commit there is no estimate, which also avoids a division
            // by 0.
            const double proteklo = std::chrono::duration<double>(std::chrono::steady_clock::now() - pocetak).count();
            dodatak += ", " + Trajanje(proteklo / static_cast<double>(sada) * static_cast<double>(ukupno - gotovo)) +
                       " left";
        }
        traka.Crtaj(gotovo, ukupno, RunovaGotovo(gotovo, ukupno) + dodatak);
    };

    // A commit refused ends the experiment: what came before it is kept.
    auto odbijeni = [&] {
        // A commit fails on the writer's thread, but the program is ended from this one, which
        // owns the bar. It is asked after every Dodaj and once more after Zavrsi, when the last
        // commit may have failed.
        const auto n = upisivanje.Greska();
        if (!n)
            return;
        traka.Obrisi();
        Prekini(StatusEksperimenta::Greska, "cannot record " + OpisRuna(o, n->Prvi) +
                                 (n->Runova > 1 ? " and the runs recorded with it" : "") + " in '" +
                                 o.PutBaze.string() + "': " + n->Razlog);
    };

    auto primiSignale = [&] {
        // The first signal decides the exit status, so Ctrl+C followed by SIGTERM still ends with
        // 130. Zaustavi is called for each one, as the second call is what ends the runs at once;
        // the message comes with the first alone.
        for (const int s : signali.Procitaj()) {
            ++zaustavljanja;
            if (zaustavio == 0)
                zaustavio = s;
            izvodjac.Zaustavi();
            if (zaustavljanja == 1)
                poruka(std::string(ImeSignala(s)) +
                       ": stopping: the runs in progress end with their generation (Ctrl+C again ends them at "
                       "once); finished runs are kept");
        }
    };

    // Once stopping, no new run starts: the loop waits for those in progress.
    while (izvodjac.UTijeku() > 0 || (zaustavljanja == 0 && !red.empty())) {
        primiSignale();
        // Taken before the free places are filled, so that a line is printed below only when runs
        // have started, and not on every redraw.
        const std::size_t uTijekuPrije = izvodjac.UTijeku();
        // Fills all free places in one go. The signals were read just before, so no run starts
        // after a stop has been seen.
        while (zaustavljanja == 0 && !red.empty() && izvodjac.UTijeku() < static_cast<std::size_t>(poslova)) {
            const Run r = red.front();
            red.pop_front();
            const Konfiguracija *k = NadjiKonfiguraciju(o, r.Konfiguracija);
            // Files of an earlier attempt have to go before the start. A run is judged by its
            // files in ProcitajRun, and old ones could be taken for the work of a process that
            // ended before writing its own.
            ObrisiTragoveRuna(o.Mapa, *k, r.Sjeme);
            // A run that cannot be started is counted as failed and the loop goes on with the
            // next, so one bad start does not stop the others.
            if (const std::string g = izvodjac.Pokreni(*k, r.Sjeme); !g.empty()) {
                poruka("cannot start morvik-run for " + OpisRuna(o, r) + ": " + g);
                ++neuspjelih;
            }
        }
        // Stored before javi is called, which reads it for the line it prints.
        uTijeku = izvodjac.UTijeku();
        if (izvodjac.UTijeku() > uTijekuPrije)
            javi(upisivanje.Upisano());
        crtaj();
        // Comes back when runs have ended, when a signal arrives or when the time is up; the list
        // may therefore be empty, and the pass then just redraws the bar.
        const auto zavrseni = izvodjac.Cekaj(OsvjezavanjeMs, signali.Fd());
        // Read again before the ended runs are judged: whether a run without a full result counts
        // as failed depends on zaustavljanja. Without this, runs ended by a signal that came
        // during the wait would be named as failures.
        primiSignale();
        // Committed on the writer's thread, together with the runs that end
        // while it waits for the disk.
        std::vector<ZapisRuna> gotovi;
        for (const Izvodjac::Zavrseni &z : zavrseni) {
            const Konfiguracija *k = NadjiKonfiguraciju(o, z.R.Konfiguracija);
            ProcitaniRun pr = ProcitajRun(o.Mapa, *k, z.R.Sjeme);
            // A run is done when morvik-run wrote all it was asked to.
            if (pr.S == ProcitaniRun::Gotov && z.Status != morvik::StatusRuna::Gotovo) {
                // The files alone can look complete although morvik-run reported that something
                // went wrong. Changing the state here sends the run to the default branch below,
                // so it is named, counted as failed and not recorded.
                pr.S = ProcitaniRun::Neuspio;
                pr.Opis = "morvik-run ended with status " + std::to_string(z.Status) + ", so the run is not done "
                          "and runs again";
            }
            switch (pr.S) {
            case ProcitaniRun::Gotov:
                gotovi.push_back(std::move(pr.Zapis));
                break;
            // A run that ended early because of a signal taken here is no failure; it stays undone
            // for the next time. When no stop was asked for here, something else stopped the
            // process, and it is reported.
            case ProcitaniRun::Zaustavljen:
                if (zaustavljanja == 0) {
                    poruka(OpisRuna(o, z.R) + ": " + pr.Opis);
                    ++neuspjelih;
                }
                break;
            case ProcitaniRun::NemaRezultata:
                // A run stopped before it began, or ended at once by a second
                // signal, leaves no result (morvik-run's 130).
                if (zaustavljanja == 0 || z.Status != morvik::StatusRuna::Odmah) {
                    poruka(OpisRuna(o, z.R) + ": morvik-run ended with status " + std::to_string(z.Status) +
                           (z.Poruka.empty() ? std::string() : ": " + z.Poruka));
                    ++neuspjelih;
                }
                break;
            // The run has left files that cannot be recorded, including the case changed to
            // Neuspio above. pr.Opis tells what is wrong with them, and what morvik-run itself
            // said is added when there is anything.
            default:
                poruka(OpisRuna(o, z.R) + ": " + pr.Opis + (z.Poruka.empty() ? std::string() : " (" + z.Poruka + ")"));
                ++neuspjelih;
                break;
            }
        }
        // Set before the finished runs are handed over, because the commit prints a line with this
        // count and the ended runs must no longer be in it.
        uTijeku = izvodjac.UTijeku();
        upisivanje.Dodaj(std::move(gotovi));
        odbijeni();
        gotovo = prije + upisivanje.Upisano();
    }
    // Waits until everything handed over is committed or refused. Upisano() is final just after
    // this, and the value returned below is what the callers report as kept.
    upisivanje.Zavrsi();
    odbijeni();
    traka.Obrisi();
    return {upisivanje.Upisano(), neuspjelih, zaustavio};
}

// The runs not done yet, to run here; the program ends when the database
// cannot tell them.
std::vector<Run> RunoviZaIzvesti(OtvoreniEksperiment &o)
{
    std::string greska;
    std::vector<Run> r = PreostaliRunovi(o, &greska);
    if (!greska.empty())
        Prekini(StatusEksperimenta::Greska, "cannot read the runs of '" + o.PutBaze.string() + "': " + greska);
    return r;
}

// The runs of the grid not done. The exit status.
int IzvediLokalno(OtvoreniEksperiment &o, const std::string &program, const Lokalno &l, morvik::Signali &signali)
{
    const std::vector<Run> red = RunoviZaIzvesti(o);
    // The total comes from the design and the number done before by subtraction: 2 configurations
    // with 30 seeds are 60 runs, and with 45 left to do 15 were done earlier.
    const std::size_t ukupno = Runovi(o.E.N).size();
    const std::size_t prije = ukupno - red.size();
    const IshodRunova i = IzvediRunove(o, red, program, l, signali, prije, ukupno);
    const std::size_t gotovo = prije + i.Upisano;

    const std::string baza = "'" + o.PutBaze.string() + "'";
    // A stop is looked at before the failures, so a signal decides the exit status even when some
    // runs had failed by then; those are already named and run again with the rest.
    if (i.Zaustavio != 0) {
        Poruka("stopped: " + RunovaGotovo(gotovo, ukupno) + ", kept in " +
               baza + "; the same command goes on with the rest");
        return StatusSignala(i.Zaustavio);
    }
    if (i.Neuspjelih > 0) {
        Poruka(std::to_string(i.Neuspjelih) + (i.Neuspjelih == 1 ? " run" : " runs") + " failed (named above); " +
               RunovaGotovo(gotovo, ukupno) + ", kept in " + baza +
               "; the same command runs the rest again");
        return StatusEksperimenta::NeuspjeliRunovi;
    }
    // Without a stop and without failures every run of the list was committed, so the total can
    // stand for the number done.
    Poruka(RunovaGotovo(ukupno, ukupno) + " (" + std::to_string(i.Upisano) +
           " now), database " + baza);
    return StatusEksperimenta::Gotovo;
}

fs::path PutSkripte(const fs::path &baza)
{
    // x.sqlite gives x.sbatch, while a database with another ending keeps its whole name:
    // results.db gives results.db.sbatch.
    fs::path s = baza;
    if (s.extension() == ".sqlite")
        s.replace_extension(".sbatch");
    else
        s += ".sbatch";
    return s;
}

std::vector<std::string> IdPoslova(OtvoreniEksperiment &o)
{
    // Every job ever recorded for the experiment, ended ones too; it is left to PosloviURedu to
    // tell which of them are still in the queue.
    std::vector<std::string> ids;
    for (const SlurmPosao &p : o.B.Poslovi())
        ids.push_back(p.Id);
    return ids;
}

// The tasks of a job of the experiment still in the queue run its runs, and
// nothing else may run them meanwhile: refused then. When squeue cannot
// tell, a submit is refused (strogo), a run here goes on with a word.
void NijedanPosaoURedu(OtvoreniEksperiment &o, bool strogo)
{
    std::string greska;
    const std::vector<std::string> uRedu = PosloviURedu(IdPoslova(o), greska);
    if (!greska.empty()) {
        // A submit has to be sure, since it would add a second writer for the same files. For a
        // run here a missing squeue is no reason to stop: the machine may have no Slurm at all.
        if (strogo)
            Prekini(StatusEksperimenta::NemaPrograma, greska);
        Poruka("cannot tell whether a job of this experiment is still in the queue (" + greska + "); going on");
        return;
    }
    if (!uRedu.empty())
        Prekini(StatusEksperimenta::Nedostaju, "job " + uRedu.front() + " of this experiment is still in the queue, and "
                                "its tasks run these runs; wait for it ('morvik-exp --collect " +
                                o.PutBaze.string() + " --wait') or cancel it (scancel " + uRedu.front() + ") first");
}

// Waits until no job of the experiment is in the queue; the signal that
// ended the wait, or 0.
int CekajPoslove(OtvoreniEksperiment &o, bool tiho, morvik::Signali &signali)
{
    morvik::TrakaNapretka traka(!tiho && isatty(STDERR_FILENO));
    // Read once, before the loop: this program has the experiment while it waits and submits
    // nothing meanwhile, so the list cannot grow.
    const std::vector<std::string> ids = IdPoslova(o);
    const std::vector<Run> svi = TrazeniRunovi(o);
    for (;;) {
        std::string greska;
        const std::vector<std::string> uRedu = PosloviURedu(ids, greska);
        // An error must not pass for an empty queue, which would end the wait and collect the runs
        // while the tasks are still writing them.
        if (!greska.empty()) {
            traka.Obrisi();
            Prekini(StatusEksperimenta::NemaPrograma, greska);
        }
        if (uRedu.empty())
            break;
        // Results present: those in the database and those the tasks wrote.
        const std::set<Run> uBazi = o.B.GotoviRunovi();
        // Tasks write just files, and nothing reaches the database before it is collected, so both
        // places are counted; a run found in both counts once. A file that cannot be examined
        // counts as absent, and the number serves the bar alone.
        std::size_t gotovo = 0;
        std::error_code ec;
        for (const Run &r : svi)
            if (uBazi.count(r) ||
                fs::exists(o.Mapa / ImeRezultata(ImeRuna(NadjiKonfiguraciju(o, r.Konfiguracija)->Ime, r.Sjeme)), ec))
                ++gotovo;
        traka.Crtaj(gotovo, svi.size(), RunovaGotovo(gotovo, svi.size()) + ", job " + uRedu.front() + " in the queue");
        pollfd p{signali.Fd(), POLLIN, 0};
        // Used as a sleep that a signal ends early. Its return value is not needed, as Procitaj
        // below tells whether one came.
        poll(&p, 1, CekanjeSlurmaMs);
        if (const std::vector<int> s = signali.Procitaj(); !s.empty()) {
            traka.Obrisi();
            Poruka("stopped waiting; the job goes on: collect its runs with 'morvik-exp --collect " +
                   o.PutBaze.string() + "'");
            // Ending the wait does not cancel the job: its tasks go on writing their files, and a
            // later --collect finds them. The caller turns the signal into the exit status.
            return s.front();
        }
    }
    traka.Obrisi();
    return 0;
}

// These two texts follow the name of the signal in Prekidivo's message, so which one is passed
// depends on what a stop at that point leaves behind. Here a transaction cut short undoes itself,
// and the tasks' files are still there to be collected again.
constexpr char StopPrikupljanja[] = "stopped collecting; nothing of it is kept, and the same command collects again";
constexpr char PrijeRunova[] = "stopped before any run started; nothing ran";

// Runs that ended after their program lost its database (a crash, a kill).
void PrikupiZaostale(OtvoreniEksperiment &e, morvik::Signali &signali)
{
    // Has to run before the list of runs to do is made: a run whose files are complete is then
    // recorded and not repeated. Later ObrisiTragoveRuna would delete those files for a run still
    // on the list.
    Upozori(Prekidivo(signali, PrijeRunova, [&] { return PrikupiRezultate(e); }), e.PutBaze.string());
}

// Gathers the tasks' results; the exit status (0 or StatusEksperimenta::Nedostaju).
int Prikupi(OtvoreniEksperiment &o, morvik::Signali &signali)
{
    const Prikupljeno p = Prekidivo(signali, StopPrikupljanja, [&] { return PrikupiRezultate(o); });
    Upozori(p, o.PutBaze.string());
    std::string greska;
    // Asked after the collecting, so the list holds just what neither the database nor the files
    // could supply.
    const std::vector<Run> nedostaju = PreostaliRunovi(o, &greska);
    const std::size_t ukupno = TrazeniRunovi(o).size();
    Poruka("collected " + std::to_string(p.Novih) + (p.Novih == 1 ? " run" : " runs") + "; " +
           RunovaGotovo(ukupno - nedostaju.size(), ukupno));
    if (nedostaju.empty())
        return StatusEksperimenta::Gotovo;
    // The queue is asked only when runs are missing, and it decides between two pieces of advice:
    // wait, while a job may still write them, or submit them again. The status is the same in both
    // cases.
    const std::vector<std::string> uRedu = PosloviURedu(IdPoslova(o), greska);
    if (!uRedu.empty())
        Poruka(std::to_string(nedostaju.size()) + " runs are missing; job " + uRedu.front() +
               " is still in the queue: collect again when it has left it (or add --wait)");
    else
        Poruka(std::to_string(nedostaju.size()) + " runs are missing (" + Navedi(o, nedostaju) +
               "); submit them again with the same command and --slurm, or run them here without it");
    // Does not end the program: the callers in main still print the results of the runs there are
    // and pass this status on.
    return StatusEksperimenta::Nedostaju;
}

// A run's expected length: the mean of the runs done, else measured on the
// first run to do.
double OcekivanoTrajanje(OtvoreniEksperiment &o, const std::string &program, const Run &prvi)
{
    double zbroj = 0.0;
    std::size_t n = 0;
    // false leaves the histories unread; just the durations are needed. Runs of 10, 20 and 30 s
    // give 20 s.
    for (const ZapisRuna &r : o.B.Runovi(false)) {
        zbroj += r.Trajanje;
        ++n;
    }
    if (n > 0)
        return zbroj / static_cast<double>(n);
    // Nothing has run yet, so a trial with the configuration's parameter text and the first run's
    // seed is timed on this machine, which takes a while.
    for (const ZapisKonfiguracije &k : o.Konfiguracije)
        if (k.K.Broj == prvi.Konfiguracija)
            return ProcijeniTrajanje(program, k.Sadrzaj, prvi.Sjeme);
    return 0.0;
}

// Submits the runs not done as an array job; the exit status when it does
// not go on to wait.
int Predaj(OtvoreniEksperiment &o, const std::string &program, const SlurmOpcije &so)
{
    // Comes first, because what follows deletes files that tasks in the queue might be writing.
    // Problems end the program inside this function, so it returns just one status, and its
    // callers do not look at it.
    NijedanPosaoURedu(o, true);
    std::string greska;
    const std::vector<Run> preostali = PreostaliRunovi(o, &greska);
    if (preostali.empty()) {
        Poruka("every run is done already; nothing to submit");
        return StatusEksperimenta::Gotovo;
    }
    // Made absolute because the script is run by Slurm on other nodes, where a relative path would
    // start from another folder.
    const fs::path mapa = fs::absolute(o.Mapa).lexically_normal();
    // An #SBATCH line cannot quote a name.
    if (mapa.string().find_first_of(" \t\n'\"\\%$`") != std::string::npos)
        Prekini(StatusEksperimenta::NePise, "the experiment's folder '" + mapa.string() +
                                 "' has a blank or quote in its name, which a job script cannot hold; "
                                 "name a database elsewhere with --db");
    std::vector<RunZaSlurm> runovi;
    for (const Run &r : preostali) {
        const Konfiguracija *k = NadjiKonfiguraciju(o, r.Konfiguracija);
        // Removes what earlier attempts left, so that the progress counted from files and the
        // later collecting see just what the new tasks write.
        ObrisiTragoveRuna(o.Mapa, *k, r.Sjeme);
        runovi.push_back({k, r.Sjeme});
    }
    // A copy, as the expected length is added to it; BrojZadataka below gets the same copy, so the
    // number of tasks in the message agrees with the script.
    SlurmOpcije opcije = so;
    // With --tasks or --per-task the division is already settled, and finding the length, which
    // may need a trial run, is left out.
    if (opcije.Zadataka == 0 && opcije.PoZadatku == 0)
        opcije.SekundiRuna = OcekivanoTrajanje(o, program, preostali.front());
    const fs::path skripta = PutSkripte(o.PutBaze);
    const std::string tekst =
        SkriptaPosla(program, mapa, fs::absolute(o.PutBaze).lexically_normal().string(), runovi, opcije);
    if (const std::string g = ZapisiDatoteku(skripta.string(), tekst); !g.empty())
        Prekini(StatusEksperimenta::NePise, "cannot write the job script '" + skripta.string() + "': " + g);

    // Qualified, because inside this function the plain name means the function itself, which
    // hides the one from morvik::exp.
    const std::string id = morvik::exp::Predaj(skripta, greska);
    if (id.empty())
        Prekini(StatusEksperimenta::NemaPrograma, greska);
    // The job can be recorded only now that sbatch has given its id. The text of the script is
    // stored with it, so the record tells which runs this job had even after the next submit
    // replaces the file.
    SlurmPosao p;
    p.Id = id;
    p.Predan = SadaUtc();
    p.Runova = static_cast<int64_t>(runovi.size());
    p.Skripta = tekst;
    // The job is already in the queue when this fails, so the message gives its id: the database
    // will not know of it, and neither will later checks of the queue.
    if (const std::string g = o.B.DodajPosao(p); !g.empty())
        Prekini(StatusEksperimenta::Greska, "job " + id + " is submitted, but '" + o.PutBaze.string() + "' cannot record it: " + g);
    const int zadataka = BrojZadataka(runovi.size(), opcije);
    Poruka("submitted job " + id + ": " + std::to_string(runovi.size()) + (runovi.size() == 1 ? " run" : " runs") +
           " in " + std::to_string(zadataka) + (zadataka == 1 ? " array task (" : " array tasks (") + skripta.string() +
           "); collect them with 'morvik-exp --collect " + o.PutBaze.string() + "'");
    return StatusEksperimenta::Gotovo;
}

// "race 2 after round 7, 1234 of 3000 runs": how far a tuning is.
std::string DokleUtrka(const StanjeUtrke &s)
{
    return "race " + std::to_string(s.Utrka) + " after round " + std::to_string(s.Krug) + ", " +
           std::to_string(s.Potroseno) + " of " + std::to_string(s.P.Budzet) + " runs";
}

// Takes the tuning one step on with the runs recorded so far. A fault here ends the program, since
// without the race's state nobody can say which runs come next.
void NapredujIliPrekini(OtvoreniEksperiment &e)
{
    if (const std::string g = NapredujUtrku(e); !g.empty())
        Prekini(StatusEksperimenta::Greska, g + " (database '" + e.PutBaze.string() + "')");
}

// A tuning's rounds on this machine until it ends; the exit status.
int PodesiLokalno(OtvoreniEksperiment &e, const std::string &program, const Lokalno &l, morvik::Signali &signali)
{
    const std::string baza = "'" + e.PutBaze.string() + "'";
    // The step stands both at the start and after each pass: it turns the finished runs into tests
    // and eliminations and settles the runs of the next round, which RunoviZaIzvesti then reads.
    // On a tuning that was stopped, the first step picks it up where it was.
    for (NapredujIliPrekini(e); !e.Utrka->Gotova; NapredujIliPrekini(e)) {
        const std::vector<Run> runovi = RunoviZaIzvesti(e);
        // Progress is shown against the budget: the runs already spent count as done before, and
        // the race may end with fewer than the budget.
        const std::size_t prije = static_cast<std::size_t>(e.Utrka->Potroseno);
        const IshodRunova i = IzvediRunove(e, runovi, program, l, signali, prije,
                                           static_cast<std::size_t>(e.Utrka->P.Budzet));
        if (i.Zaustavio != 0) {
            // One more step before the message, so that runs recorded before the stop are taken
            // into account and the place named is the current one. The same is done below for
            // failures.
            NapredujIliPrekini(e);
            Poruka("stopped at " + DokleUtrka(*e.Utrka) + "; the tuning is kept in " + baza +
                   " and the same command goes on with it");
            return StatusSignala(i.Zaustavio);
        }
        // A round cannot be judged with runs missing, so the tuning stops here and does not go on
        // with what it has; repeating the round at once could fail the same way without end.
        if (i.Neuspjelih > 0) {
            NapredujIliPrekini(e);
            Poruka(std::to_string(i.Neuspjelih) + (i.Neuspjelih == 1 ? " run" : " runs") +
                   " failed (named above) at " + DokleUtrka(*e.Utrka) +
                   "; the tuning needs them: the same command runs them again");
            return StatusEksperimenta::NeuspjeliRunovi;
        }
    }
    return StatusEksperimenta::Gotovo;
}

// A tuning's rounds as array jobs, each waited for and collected, until it
// ends; the exit status. A job of the tuning still in the queue (its
// program was stopped) is waited for first.
int PodesiNaSlurmu(OtvoreniEksperiment &e, const std::string &program, const SlurmOpcije &so, bool tiho,
                   morvik::Signali &signali)
{
    std::vector<Run> predani;  // the runs of the last job submitted here
    for (NapredujIliPrekini(e); !e.Utrka->Gotova; NapredujIliPrekini(e)) {
        // Nothing to wait for is the usual case in the first pass. It matters when the program was
        // stopped earlier while its job went on: that job's runs are collected before anything new
        // is submitted.
        if (const int s = CekajPoslove(e, tiho, signali))
            return StatusSignala(s);
        Upozori(Prekidivo(signali, StopPrikupljanja, [&] { return PrikupiRezultate(e); }), e.PutBaze.string());
        // A second step in the same pass, now with the runs just collected: it may finish the
        // round, open the next or end the tuning. Without it, the list below would be made from
        // the state before the collecting.
        NapredujIliPrekini(e);
        if (e.Utrka->Gotova)
            break;
        std::string greska;
        const std::vector<Run> preostali = PreostaliRunovi(e, &greska);
        // The same runs missing as were submitted last means that the job brought nothing, and
        // submitting them again could go on forever. If even one of them came in, the lists differ
        // and the rest is submitted again. predani starts empty, so the first pass cannot stop
        // here.
        if (!preostali.empty() && preostali == predani) {
            Poruka(std::to_string(preostali.size()) + " runs of the round are missing after its job (" +
                   Navedi(e, preostali) + "); the same command submits them again");
            return StatusEksperimenta::Nedostaju;
        }
        if (!preostali.empty())
            Predaj(e, program, so);
        predani = preostali;
    }
    return StatusEksperimenta::Gotovo;
}

int Podesi(const Opcije &o, Izlazi izlazi, const std::string &program, const Zauzimanje &zauzimanje,
           morvik::Signali &signali)
{
    // The request carries the parameters of the race. Budzet can be dereferenced because
    // CitajOpcije refuses --tune without --budget.
    ZahtjevUtrke z;
    z.Osnova = o.Osnova;
    z.P.Rasponi = o.Rasponi;
    z.P.Budzet = *o.Budzet;
    z.P.PrvoSjeme = o.PrvoSjeme;
    z.P.Sjeme = o.SjemeUtrke;
    z.P.Alfa = o.Alfa;
    z.Ciljevi = o.Ciljevi;
    z.PutBaze = o.Baza;
    z.Verzija = MORVIK_VERZIJA;
    z.Z = zauzimanje;
    // The path is worked out here for the checks of the outputs, while z.PutBaze keeps what the
    // user gave, which may be empty. The default used in PripremiUtrku has to be the same file, or
    // the wrong one would be protected.
    const fs::path baza = o.Baza.empty() ? ZadanaBazaUtrke(o.Osnova) : fs::path(o.Baza);
    // izlazi is a copy, so the default can be filled in. It is done before the checks, so the
    // default file is checked like one that was named.
    if (izlazi.Najbolja.empty())
        izlazi.Najbolja = PutNajboljeg(baza).string();
    ProvjeriIzlaze(izlazi, {o.Osnova, baza.string()});

    Pripremljeno p = Prekidivo(signali, PrijeRunova, [&] { return PripremiUtrku(z); });
    if (!p.O)
        Odbij(p.N);
    OtvoreniEksperiment &e = *p.O;
    PrikupiZaostale(e, signali);
    // Only for runs on this machine; PodesiNaSlurmu waits for such a job and does not refuse it.
    if (!o.Slurm)
        NijedanPosaoURedu(e, false);
    const int status = o.Slurm ? PodesiNaSlurmu(e, program, o.S, o.Tiho, signali)
                               : PodesiLokalno(e, program, LokalnoIz(o), signali);
    // A tuning that was stopped or failed shows no results, as its survivors are not final yet;
    // --report can show them meanwhile.
    if (status != StatusEksperimenta::Gotovo)
        return status;
    Poruka("the tuning ended (" + e.Utrka->Kraj + ") at " + DokleUtrka(*e.Utrka) + ", database '" +
           e.PutBaze.string() + "'");
    IspisiRezultate(e, izlazi, e.E.Ciljevi, signali);
    return StatusEksperimenta::Gotovo;
}

// The progress of an experiment on Slurm, from its database and the files
// its jobs' tasks have written.
int PrikaziStanje(const std::string &putBaze)
{
    // Opened as --report opens it, with true and without a Zauzimanje, while --collect passes
    // false and its own. Nothing is collected here; the files are just counted.
    Pripremljeno p = OtvoriEksperiment(putBaze, true);
    if (!p.O)
        Odbij(p.N);
    OtvoreniEksperiment &o = *p.O;
    std::string greska;
    const std::size_t uBazi = o.B.GotoviRunovi(&greska).size();
    if (o.Utrka)
        std::printf("tuning: %s%s\n", DokleUtrka(*o.Utrka).c_str(), o.Utrka->Gotova ? " (ended)" : "");
    else
        std::printf("experiment: %zu of %zu runs in the database\n", uBazi, Runovi(o.E.N).size());
    const std::vector<SlurmPosao> poslovi = o.B.Poslovi(&greska);
    if (poslovi.empty())
        std::printf("no Slurm job was submitted for it\n");
    // Kept apart from greska because a queue that cannot be asked is no error here: the files
    // still tell the progress, and just the wording below changes.
    std::string bezReda;
    const std::vector<std::string> uRedu = PosloviURedu(IdPoslova(o), bezReda);
    for (const SlurmPosao &posao : poslovi) {
        const auto n = NapredakIzDatoteka(o.Mapa, posao);
        if (!n) {
            std::printf("job %s (submitted %s): its script cannot be read\n", posao.Id.c_str(), posao.Predan.c_str());
            continue;
        }
        // The files show that a task began and did not finish, but not whether it is still alive;
        // the queue decides that. In the queue, or when it cannot be asked, the task is "at work";
        // after the job has left, it "ended before its last run".
        const bool cekaSe = std::find(uRedu.begin(), uRedu.end(), posao.Id) != uRedu.end();
        const std::string red = !bezReda.empty() ? "the queue cannot be asked"
                                : cekaSe         ? "in the queue"
                                                 : "no longer in the queue";
        // What is neither done nor at work: of 10 tasks with 4 done and 3 at work, 3 are waiting,
        // or never started once the job has left the queue. The runs are split the same way below:
        // 60 with 40 finished, 2 ended otherwise and 3 in progress leave 15 not begun.
        const int ostali = n->Zadataka - n->ZadatakaGotovih - n->ZadatakaURadu;
        std::printf("job %s (submitted %s, %s): %d tasks of %d runs: %d done, %d %s, %d %s\n", posao.Id.c_str(),
                    posao.Predan.c_str(), red.c_str(), n->Zadataka, n->Runova, n->ZadatakaGotovih, n->ZadatakaURadu,
                    cekaSe || !bezReda.empty() ? "at work" : "ended before their last run", ostali,
                    cekaSe || !bezReda.empty() ? "waiting" : "never started");
        std::printf("  runs: %d finished, %d ended otherwise, %d %s, %d not begun\n", n->Zavrsenih, n->Neuspjelih,
                    n->UTijeku, cekaSe || !bezReda.empty() ? "in progress" : "lost", 
                    n->Runova - n->Zavrsenih - n->Neuspjelih - n->UTijeku);
    }
    if (!poslovi.empty())
        std::printf("collect the runs written with 'morvik-exp --collect %s'\n", putBaze.c_str());
    return StatusEksperimenta::Gotovo;
}

}  // namespace

// Each mode is a branch that returns on its own: --status, --report and --collect come first, then
// the tuning, then the grid on Slurm or here. The order matters for what each one needs: the first
// three work without morvik-run, which is looked up after them.
int main(int argc, char **argv)
{
    // Before any thread or child exists, so that every signal is read here.
    morvik::Signali signali{SIGINT, SIGTERM, SIGHUP};
    const Opcije o = CitajOpcije(argc, argv);
    // Filled by position in the order of the members of Izlazi. The last one asks for every round
    // and elimination of a tuning, which just --report shows.
    const Izlazi izlazi{o.Csv, o.Sazetak, o.Parovi, o.Graf, o.Najbolja, o.Alfa, o.N == Nacin::Izvjestaj};
    // For the runner that this one keeps waiting or refuses.
    Zauzimanje zauzimanje;
    // The command as another morvik-exp will show it to its user. The first argument is replaced
    // by the plain name, so a long path does not appear; the others are joined by blanks without
    // quotes, for reading and not for running again.
    for (int i = 0; i < argc; ++i)
        zauzimanje.Naredba += (i ? " " : "") + std::string(i ? argv[i] : "morvik-exp");
    zauzimanje.Cekaj = o.CekajBravu;
    zauzimanje.Ceka = [](const std::string &drzatelj) {
        Poruka("waiting for the experiment: another morvik-exp has it (" + drzatelj + ")");
    };

    if (o.N == Nacin::Stanje)
        return PrikaziStanje(o.Baza);

    if (o.N == Nacin::Izvjestaj) {
        Pripremljeno p = Prekidivo(signali, PrijeRunova, [&] { return OtvoriEksperiment(o.Baza, true); });
        if (!p.O)
            Odbij(p.N);
        // Only the open database tells whether it holds a tuning, so this check cannot be made in
        // CitajOpcije with the others.
        if (!o.Najbolja.empty() && !p.O->Utrka)
            Upotreba("--best goes with a tuning's database; '" + o.Baza + "' holds a grid");
        ProvjeriIzlaze(izlazi, {o.Baza});
        // Targets given on the command line replace the stored ones for this output; the database
        // is not changed.
        IspisiRezultate(*p.O, izlazi, o.Ciljevi.empty() ? p.O->E.Ciljevi : o.Ciljevi, signali);
        return StatusEksperimenta::Gotovo;
    }

    if (o.N == Nacin::Prikupljanje) {
        Pripremljeno p =
            Prekidivo(signali, StopPrikupljanja, [&] { return OtvoriEksperiment(o.Baza, false, zauzimanje); });
        if (!p.O)
            Odbij(p.N);
        ProvjeriIzlaze(izlazi, {o.Baza});
        if (!o.Ciljevi.empty()) {
            if (const std::string g = p.O->B.PostaviCiljeve(o.Ciljevi); !g.empty())
                Prekini(StatusEksperimenta::NePise, "cannot write the targets into '" + o.Baza + "': " + g);
            p.O->E.Ciljevi = o.Ciljevi;
        }
        if (o.Cekaj)
            if (const int s = CekajPoslove(*p.O, o.Tiho, signali))
                return StatusSignala(s);
        // The results are printed even when runs are missing, so the tables show what there is,
        // and the exit status tells that it is not all.
        const int status = Prikupi(*p.O, signali);
        IspisiRezultate(*p.O, izlazi, p.O->E.Ciljevi, signali);
        return status;
    }

    const std::string program = NadjiMorvikRun(MORVIK_RUN_U_GRADNJI);
    if (program.empty())
        Prekini(StatusEksperimenta::NemaPrograma, "morvik-run is neither beside morvik-exp nor on the PATH");
    if (!o.Rasponi.empty())
        return Podesi(o, izlazi, program, zauzimanje, signali);

    ZahtjevEksperimenta z;
    z.Osnova = o.Osnova;
    z.N.Variranja = o.Variranja;
    z.N.PrvoSjeme = o.PrvoSjeme;
    z.N.BrojSjemena = *o.Runova;
    z.Ciljevi = o.Ciljevi;
    z.PutBaze = o.Baza;
    z.Verzija = MORVIK_VERZIJA;
    z.Z = zauzimanje;
    {
        // Worked out just for the check, as in Podesi: z.PutBaze keeps the user's value, and an
        // empty one means the default beside the base file.
        const fs::path baza = o.Baza.empty() ? ZadanaBaza(o.Osnova) : fs::path(o.Baza);
        ProvjeriIzlaze(izlazi, {o.Osnova, baza.string()});
    }

    Pripremljeno p = Prekidivo(signali, PrijeRunova, [&] { return PripremiEksperiment(z); });
    if (!p.O)
        Odbij(p.N);
    OtvoreniEksperiment &e = *p.O;
    // Before either way of running, so that runs which an interrupted program left finished in the
    // folder are neither submitted nor run again.
    PrikupiZaostale(e, signali);

    if (o.Slurm) {
        // When every run is done already, nothing is submitted and the program still goes on: with
        // --wait the wait finds no job and the results are printed, without it the program ends
        // here.
        Predaj(e, program, o.S);
        if (!o.Cekaj)
            return StatusEksperimenta::Gotovo;
        if (const int s = CekajPoslove(e, o.Tiho, signali))
            return StatusSignala(s);
        const int status = Prikupi(e, signali);
        IspisiRezultate(e, izlazi, e.E.Ciljevi, signali);
        return status;
    }

    NijedanPosaoURedu(e, false);
    const int status = IzvediLokalno(e, program, LokalnoIz(o), signali);
    // After a signal the program ends without the tables, since the user asked it to stop. After
    // failed runs it does not: the results of the others are printed and the status tells of the
    // failures.
    if (status == StatusEksperimenta::Sigint || status == StatusEksperimenta::Sigterm ||
        status == StatusEksperimenta::Sighup)
        return status;
    IspisiRezultate(e, izlazi, e.E.Ciljevi, signali);
    return status;
}
