// morvik-run: runs one search from a parameter file in a terminal, through
// the run layer. The parameter file is read, and the run goes, on threads of
// their own; the main thread takes the signals from the first moment on,
// follows the output file, draws the progress bar and samples the trace.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include "run/Brojevi.h"
#include "run/Datoteke.h"
#include "run/Izlaz.h"
#include "run/Izvodenje.h"
#include "engine/MorvikDll.h"
#include "run/Ogranicenja.h"
#include "run/Parametri.h"
#include "run/PovijestRuna.h"
#include "run/ProvjeraFormule.h"
#include "run/Rezultat.h"
#include "run/SpremljenoStanje.h"
#include "run/Statusi.h"
#include "run/TrakaNapretka.h"
#include "run/Ucitavanje.h"
#include "run/Budjenje.h"

namespace {

using morvik::StatusRuna;

constexpr int RazmakOsvjezavanjaMs = 200;  // five looks a second

const char *Program = "morvik-run";

const char UpotrebaTekst[] =
    "Usage: morvik-run FILE.ul [-o OUT] [--seed N | --clock-seed] [--quiet]\n"
    "                  [--trace CSV] [--history CSV] [--result FILE] [--no-sync]\n"
    "                  [--checkpoint STATE [--every N]]\n"
    "       morvik-run --resume STATE [FILE.ul] [-o OUT] [options as above]\n"
    "\n"
    "Runs the search that the parameter file FILE.ul describes and prints each\n"
    "report record to standard output as the engine writes it.\n"
    "\n"
    "  -o OUT         write the report to OUT (default: FILE with its extension\n"
    "                 replaced by .out). An ordinary file is emptied before the\n"
    "                 run (through a link, the file it points to); a device such\n"
    "                 as /dev/null or a FIFO is written as it is and never\n"
    "                 replaced. The engine keeps its latest record in TEMP.$$$\n"
    "                 beside an ordinary OUT.\n"
    "  --seed N       start the random generator from N (0 to 4294967295)\n"
    "  --clock-seed   start the random generator from the clock\n"
    "  --quiet        no progress bar\n"
    "  --trace CSV    write the best value so far to CSV five times a second and\n"
    "                 once when the run ends: a header line 'generation,best',\n"
    "                 then one row per sample\n"
    "  --history CSV  when the run has ended (also when it was stopped), write its\n"
    "                 history to CSV: 'generation,best,mean,worst,evaluations',\n"
    "                 a row for every improvement of the best value (with the\n"
    "                 evaluations made by then) and for the population at\n"
    "                 generations spread evenly over the run\n"
    "  --result FILE  when the run has ended, write how it ended, its seed, best\n"
    "                 value, evaluations and best individual to FILE (key=value\n"
    "                 lines)\n"
    "  --no-sync      write the result and history files without waiting for the\n"
    "                 disk (for a batch that keeps them elsewhere): each is still\n"
    "                 complete or absent, but a power cut may lose it\n"
    "  --checkpoint STATE\n"
    "                 when the run is stopped (Ctrl+C, SIGTERM, SIGHUP), let it\n"
    "                 finish its generation, save its whole state to STATE, then\n"
    "                 stop; with --every N also every N generations\n"
    "  --resume STATE go on with the run saved in STATE, exactly as if it had\n"
    "                 never stopped. Its parameters come from STATE (a FILE.ul\n"
    "                 given must hold the same ones); without -o its report\n"
    "                 continues in the report it was writing (found from STATE's\n"
    "                 folder), cut back to where the state was saved, and only\n"
    "                 if it is that report; with -o OUT the rest goes to OUT\n"
    "  -h, --help     show this help and exit\n"
    "\n"
    "The CSV, result and STATE files are checked before the run. An ordinary\n"
    "file is replaced at once when written (through a link, the file it points\n"
    "to); a device or a FIFO is written as it is, except as STATE, which must\n"
    "be an ordinary file.\n"
    "\n"
    "Without --seed or --clock-seed the generator starts from the engine's\n"
    "initial state (seed 1), so every run of the same file is the same. The\n"
    "progress bar is drawn only while standard error is a terminal. Ctrl+C,\n"
    "SIGTERM or SIGHUP stop the run at the end of its generation (the report is\n"
    "then complete up to there); a second one ends the program at once.\n"
    "\n"
    "The manual (in Croatian) opens from the Help menu of the Morvik workbench;\n"
    "in a browser, open share/morvik/prirucnik/html/index.html under the install\n"
    "prefix (build/doc/prirucnik/html/index.html in a build tree).\n"
    "\n"
    "Exit status:\n"
    "    0  the run finished\n"
    "    1  FILE cannot be opened\n"
    "    2  FILE is broken (its bounds or points), or its formula does not compile\n"
    "    3  the parameters in FILE cannot run\n"
    "    4  STATE cannot be read, is damaged or of another format version, or\n"
    "       belongs to other parameters; or the report to continue is shorter or\n"
    "       is not the report STATE was saved with\n"
    "   64  wrong usage\n"
    "   70  the run failed\n"
    "   73  OUT, a CSV, STATE or the result file cannot be created, or the\n"
    "       report, a CSV, STATE or the result could not be written in full\n"
    "   75  the run was stopped before its end by Ctrl+C, SIGTERM or SIGHUP\n"
    "  130  ended at once: a second signal, or a signal before the run started\n";

// ---------------------------------------------------------------------------
// Numbers, written the same in every locale.

std::string Broj(long long v)
{
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string Realni(double v)
{
    char buf[64];
    // Fixed notation like the report's own, but not hundreds of digits for
    // a huge value.
    const bool fiksno = !std::isfinite(v) || std::fabs(v) < 1e15;
    auto r = fiksno ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6)
                    : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 9);
    return std::string(buf, r.ptr);
}

// ---------------------------------------------------------------------------
// Messages

void Pisi(std::string_view s)
{
    std::fwrite(s.data(), 1, s.size(), stderr);
    std::fflush(stderr);
}

[[noreturn]] void Upotreba(const std::string &poruka)
{
    Pisi(std::string(Program) + ": " + poruka + "\nTry 'morvik-run --help' for more information.\n");
    std::exit(StatusRuna::Upotreba);
}

[[noreturn]] void Prekini(int status, const std::string &poruka)
{
    Pisi(std::string(Program) + ": " + poruka + "\n");
    std::exit(status);
}

void PisiOdmah(const char *s)
{
    // Only async-signal-safe calls on the way to _exit.
    const ssize_t n = write(STDERR_FILENO, s, std::strlen(s));
    (void)n;
}

// ---------------------------------------------------------------------------
// Command line

struct Opcije {
    std::string Datoteka;
    std::string Izlaz;
    bool ImaIzlaz = false;
    bool ImaSjeme = false;
    uint32_t Sjeme = 1;  // the engine's initial generator state
    bool SatSjeme = false;
    bool Tiho = false;
    std::string Trag;      // empty: no trace
    std::string Rezultat;  // empty: no result file
    std::string Povijest;  // empty: no history
    std::string Stanje;    // empty: no checkpoint
    int32_t Svakih = 0;    // checkpoints every this many generations (0: at a stop only)
    std::string Nastavak;  // empty: a new run; else the checkpoint to go on from
    bool NaDisk = true;    // the result and history flushed to the disk before the rename
};

uint32_t CitajSjeme(std::string_view s)
{
    const auto v = morvik::CitajCijeli(s, 0, UINT32_MAX);
    if (!v)
        Upotreba("--seed needs a whole number from 0 to 4294967295, not '" + std::string(s) + "'");
    return static_cast<uint32_t>(*v);
}

// Why a file cannot be written, in words; ime says which ("the result file
// 'r.rez'").
std::string OpisGreskeDatoteke(const morvik::GreskaIzlaza &g, const std::string &ime)
{
    switch (g.Razlog) {
    case morvik::GreskaIzlaza::NemaMape:
        return "cannot create " + ime + ": its folder does not exist";
    case morvik::GreskaIzlaza::NeMozeSePisati:
        return "cannot create " + ime + ": " + std::strerror(g.Greska);
    case morvik::GreskaIzlaza::CijevBezCitaca:
        return ime + " is a FIFO that no process reads";
    case morvik::GreskaIzlaza::NijeObicna:
        return ime + " is a device or a FIFO, but it is read back later: name an ordinary file";
    case morvik::GreskaIzlaza::KraciIzvjestaj:
        return ime + " is missing or shorter than when the state was saved";
    case morvik::GreskaIzlaza::DrugiIzvjestaj:
        return ime + " is not the report the state was saved with: its first bytes differ";
    default:
        return ime + " cannot be used";
    }
}

// Why a name cannot be the output, in words.
std::string OpisGreskeIzlaza(const morvik::GreskaIzlaza &g, const Opcije &o)
{
    const std::string izlaz = "the output file '" + o.Izlaz + "'";
    switch (g.Razlog) {
    case morvik::GreskaIzlaza::PredugoIme:
        return "the output file name is longer than " + Broj(MORVIK_NAJDULJE_IME) + " bytes";
    case morvik::GreskaIzlaza::ImeMape:
        return izlaz + " names a folder";
    case morvik::GreskaIzlaza::ImeZadnjegZapisa:
        return "the output file cannot be named " MORVIK_ZADNJI_ZAPIS ": the engine keeps its latest record there";
    case morvik::GreskaIzlaza::ParametarskaDatoteka:
        return izlaz + " is the parameter file itself; name another with -o";
    case morvik::GreskaIzlaza::ZadnjiJeParametarska:
        return "the parameter file '" + o.Datoteka +
               "' would be overwritten with the latest record; rename it or name an output file in "
               "another folder with -o";
    case morvik::GreskaIzlaza::NeMozeSeObrisati:
        return "cannot delete the old output file '" + o.Izlaz + "': " + std::strerror(g.Greska);
    default:
        return OpisGreskeDatoteke(g, izlaz);
    }
}

// The name mistakes are mistakes of usage.
bool GreskaUpotrebe(const morvik::GreskaIzlaza &g)
{
    switch (g.Razlog) {
    case morvik::GreskaIzlaza::PredugoIme:
    case morvik::GreskaIzlaza::ImeMape:
    case morvik::GreskaIzlaza::ImeZadnjegZapisa:
    case morvik::GreskaIzlaza::ParametarskaDatoteka:
    case morvik::GreskaIzlaza::ZadnjiJeParametarska:
        return true;
    default:
        return false;
    }
}

// The files the run writes besides its report are written over: none may be
// a file the run reads or writes, nor another of them. What is wrong, or
// nothing.
std::optional<std::string> GreskaImena(const Opcije &o)
{
    if (const auto g = morvik::ProvjeriImeIzlaza(o.Izlaz, o.Datoteka))
        return OpisGreskeIzlaza(*g, o);
    const std::string zadnji = morvik::ZadnjiZapisUz(o.Izlaz);
    const std::pair<const char *, const std::string *> ostale[] = {
        {"trace", &o.Trag}, {"result", &o.Rezultat}, {"history", &o.Povijest}, {"checkpoint", &o.Stanje}};
    for (std::size_t i = 0; i < std::size(ostale); ++i) {
        const auto &[opcija, datoteka] = ostale[i];
        if (datoteka->empty())
            continue;
        const std::string ime = std::string("the ") + opcija + " file '" + *datoteka + "'";
        if (!o.Datoteka.empty() && morvik::IstaDatoteka(*datoteka, o.Datoteka))
            return ime + " is the parameter file itself";
        if (morvik::IstaDatoteka(*datoteka, o.Izlaz))
            return ime + " is the output file; name another";
        if (morvik::IstaDatoteka(*datoteka, zadnji))
            return ime + " is where the engine keeps its latest record; name another";
        for (std::size_t k = i + 1; k < std::size(ostale); ++k)
            if (!ostale[k].second->empty() && morvik::IstaDatoteka(*datoteka, *ostale[k].second))
                return std::string("the ") + opcija + " and the " + ostale[k].first + " cannot be the same file";
    }
    return std::nullopt;
}

Opcije CitajOpcije(int argc, char **argv)
{
    Opcije o;
    bool imaDatoteku = false;
    bool samoDatoteke = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        auto vrijednost = [&](std::string_view ime) -> std::string {
            if (i + 1 >= argc)
                Upotreba(std::string(ime) + " needs a value");
            return argv[++i];
        };
        auto ime = [&](std::string_view opcija, std::string v) {
            if (v.empty())
                Upotreba("the " + std::string(opcija) + " file name is empty");
            return v;
        };
        if (!samoDatoteke && a.size() > 1 && a[0] == '-') {
            if (a == "--") {
                samoDatoteke = true;
            } else if (a == "-h" || a == "--help") {
                std::fputs(UpotrebaTekst, stdout);
                std::exit(StatusRuna::Gotovo);
            } else if (a == "-o" || a == "--output") {
                o.Izlaz = vrijednost(a);
                o.ImaIzlaz = true;
            } else if (a.starts_with("-o")) {
                o.Izlaz = std::string(a.substr(2));
                o.ImaIzlaz = true;
            } else if (a.starts_with("--output=")) {
                o.Izlaz = std::string(a.substr(9));
                o.ImaIzlaz = true;
            } else if (a == "--seed") {
                o.Sjeme = CitajSjeme(vrijednost(a));
                o.ImaSjeme = true;
            } else if (a.starts_with("--seed=")) {
                o.Sjeme = CitajSjeme(a.substr(7));
                o.ImaSjeme = true;
            } else if (a == "--clock-seed") {
                o.SatSjeme = true;
            } else if (a == "--quiet" || a == "-q") {
                o.Tiho = true;
            } else if (a == "--no-sync") {
                o.NaDisk = false;
            } else if (a == "--trace") {
                o.Trag = ime("trace", vrijednost(a));
            } else if (a.starts_with("--trace=")) {
                o.Trag = ime("trace", std::string(a.substr(8)));
            } else if (a == "--result") {
                o.Rezultat = ime("result", vrijednost(a));
            } else if (a.starts_with("--result=")) {
                o.Rezultat = ime("result", std::string(a.substr(9)));
            } else if (a == "--history") {
                o.Povijest = ime("history", vrijednost(a));
            } else if (a.starts_with("--history=")) {
                o.Povijest = ime("history", std::string(a.substr(10)));
            } else if (a == "--checkpoint") {
                o.Stanje = ime("checkpoint", vrijednost(a));
            } else if (a.starts_with("--checkpoint=")) {
                o.Stanje = ime("checkpoint", std::string(a.substr(13)));
            } else if (a == "--every" || a.starts_with("--every=")) {
                const std::string v = a == "--every" ? vrijednost(a) : std::string(a.substr(8));
                const auto n = morvik::CitajCijeli(v, 1, INT32_MAX);
                if (!n)
                    Upotreba("--every needs a number of generations from 1 to 2147483647, not '" + v + "'");
                o.Svakih = static_cast<int32_t>(*n);
            } else if (a == "--resume") {
                o.Nastavak = ime("resume", vrijednost(a));
            } else if (a.starts_with("--resume=")) {
                o.Nastavak = ime("resume", std::string(a.substr(9)));
            } else {
                Upotreba("unknown option '" + std::string(a) + "'");
            }
            continue;
        }
        if (imaDatoteku)
            Upotreba("only one parameter file can be run, but '" + std::string(a) + "' follows '" +
                     o.Datoteka + "'");
        o.Datoteka = std::string(a);
        imaDatoteku = true;
    }
    if ((!imaDatoteku || o.Datoteka.empty()) && o.Nastavak.empty())
        Upotreba("no parameter file given");
    if (o.ImaSjeme && o.SatSjeme)
        Upotreba("--seed and --clock-seed cannot be used together");
    if (!o.Nastavak.empty() && (o.ImaSjeme || o.SatSjeme))
        Upotreba("a run taken up again goes on with its own generator: no --seed or --clock-seed");
    if (o.Svakih > 0 && o.Stanje.empty())
        Upotreba("--every needs --checkpoint");
    if (o.ImaIzlaz && o.Izlaz.empty())
        Upotreba("the output file name is empty");
    if (o.Datoteka.size() > MORVIK_NAJDULJE_IME)
        Upotreba("the parameter file name is longer than " + Broj(MORVIK_NAJDULJE_IME) + " bytes");
    if (!o.ImaIzlaz && !o.Datoteka.empty() && o.Nastavak.empty())
        o.Izlaz = morvik::ZadaniIzlaz(o.Datoteka);
    if (!o.Izlaz.empty())
        if (const auto g = GreskaImena(o))
            Upotreba(*g);
    return o;
}

// ---------------------------------------------------------------------------
// Following the output file

// Prints the records that the engine appends to the output file: only
// complete lines (ending in CR LF), with CR LF turned into LF and every other
// byte as it is.
class Pratitelj {
public:
    explicit Pratitelj(int fd) : fd_(fd) {}
    Pratitelj(const Pratitelj &) = delete;
    Pratitelj &operator=(const Pratitelj &) = delete;
    ~Pratitelj() { close(fd_); }

    // Reads what is new; returns true when something was printed.
    bool Procitaj()
    {
        char buf[65536];
        for (;;) {
            const ssize_t n = read(fd_, buf, sizeof buf);
            if (n > 0) {
                cekaju_.append(buf, static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            break;
        }
        const std::size_t kraj = cekaju_.rfind("\r\n");
        if (kraj == std::string::npos)
            return false;
        Ispisi(std::string_view(cekaju_).substr(0, kraj + 2));
        cekaju_.erase(0, kraj + 2);
        return true;
    }

    // After the run: a last line without its CR LF (possible only when the
    // engine cut an over-long line) is printed as well.
    void Zavrsi()
    {
        Procitaj();
        if (!cekaju_.empty()) {
            Ispisi(cekaju_);
            std::fputc('\n', stdout);
            cekaju_.clear();
        }
        std::fflush(stdout);
    }

private:
    void Ispisi(std::string_view s)
    {
        std::string van;
        van.reserve(s.size());
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')
                continue;
            van.push_back(s[i]);
        }
        std::fwrite(van.data(), 1, van.size(), stdout);
        std::fflush(stdout);
    }

    int fd_;
    std::string cekaju_;
};

// ---------------------------------------------------------------------------
// Progress bar on standard error

class Napredak {
public:
    explicit Napredak(bool prikazan) : traka_(prikazan) {}

    void Crtaj()
    {
        const morvik::Napredak n = morvik::Izvodenje::Procitaj();
        const long long gen = n.Generacija;
        const long long maxGen = n.MaxGen;
        const long long posto = std::clamp(maxGen > 0 ? gen * 100 / maxGen : 100, 0LL, 100LL);
        traka_.Crtaj(static_cast<std::size_t>(posto), 100,
                     "generation " + Broj(gen) + " of " + Broj(maxGen) + "  " + Broj(posto) + "%  best " +
                         Realni(n.Najbolja));
    }

    void Obrisi() { traka_.Obrisi(); }

private:
    morvik::TrakaNapretka traka_;
};

// ---------------------------------------------------------------------------
// Trace of the best value: CSV rows of the generation and the best so far

class Trag {
public:
    Trag() = default;
    Trag(const Trag &) = delete;
    Trag &operator=(const Trag &) = delete;
    ~Trag()
    {
        if (f_)
            std::fclose(f_);
    }

    // Creates (or empties) the file and writes the header; the reason on
    // failure, empty on success. Without a name there is no trace.
    std::string Otvori(const std::string &ime)
    {
        if (ime.empty())
            return {};
        const int fd = open(ime.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0)
            return std::strerror(errno);
        f_ = fdopen(fd, "w");
        if (!f_) {
            const int e = errno;
            close(fd);
            return std::strerror(e);
        }
        Pisi("generation,best\n");
        return {};
    }

    // One row; flushed so that the file can be followed while the run goes on.
    void Uzorak()
    {
        if (!f_)
            return;
        const morvik::Napredak n = morvik::Izvodenje::Procitaj();
        Pisi(Broj(n.Generacija) + "," + morvik::TocanRealni(n.Najbolja) + "\n");
    }

    // Closes the file; false when anything failed to reach it.
    bool Zatvori()
    {
        if (!f_)
            return true;
        const bool dobro = !greska_ && std::ferror(f_) == 0;
        const bool zatvoreno = std::fclose(f_) == 0;
        f_ = nullptr;
        return dobro && zatvoreno;
    }

private:
    void Pisi(const std::string &s)
    {
        if (std::fwrite(s.data(), 1, s.size(), f_) != s.size() || std::fflush(f_) != 0)
            greska_ = true;
    }

    std::FILE *f_ = nullptr;
    bool greska_ = false;
};


// ---------------------------------------------------------------------------
// Before the run: reading the parameter file (which may wait on a FIFO for a
// long time) and making the files ready, on a thread of its own so that the
// main thread answers signals meanwhile.

struct Priprema {
    std::atomic<bool> Gotova{false};
    int Status = StatusRuna::Gotovo;  // not 0: the program ends with this and Poruka
    std::string Poruka;
    morvik::PripremljeniIzlaz Izlaz;
    morvik::SporednaDatoteka Povijest, Rezultat;
};

// The files beside the report, checked and made ready before the run (a
// checkpoint must be an ordinary file: it is read back); false after an
// error.
bool PripremiSporedne(const Opcije &o, Priprema &p, const std::function<void(int, std::string)> &greska)
{
    using Oblik = morvik::SporednaDatoteka::Oblik;
    morvik::SporednaDatoteka stanje;
    const std::tuple<const char *, const std::string &, Oblik, morvik::SporednaDatoteka &> sporedne[] = {
        {"checkpoint", o.Stanje, Oblik::Obicna, stanje},
        {"history", o.Povijest, Oblik::Tok, p.Povijest},
        {"result", o.Rezultat, Oblik::Tok, p.Rezultat},
    };
    for (const auto &[opcija, ime, oblik, datoteka] : sporedne) {
        if (ime.empty())
            continue;
        if (const auto g = morvik::PripremiSporednu(ime, oblik, datoteka)) {
            greska(StatusRuna::IzlaznaDatoteka,
                   OpisGreskeDatoteke(*g, std::string("the ") + opcija + " file '" + ime + "'"));
            return false;
        }
    }
    return true;
}

// Loads the parameter file named on the command line; false after an error.
bool UcitajDatoteku(const Opcije &o, const std::function<void(int, std::string)> &greska)
{
    const std::string datoteka = "the parameter file '" + o.Datoteka + "'";
    const morvik::Ucitavanje u = morvik::UcitajParametre(o.Datoteka);
    switch (u.Rezultat) {
    case morvik::Ucitavanje::Ucitano:
        return true;
    case morvik::Ucitavanje::Losa:
        greska(StatusRuna::LosaDatoteka, datoteka + " is broken: a bounds block is cut short, or it holds more than " +
                                      Broj(MORVIK_NAJVISE_VARIJABLI) + " variables or more than " +
                                      Broj(MORVIK_NAJVISE_TOCAKA) + " points");
        return false;
    case morvik::Ucitavanje::NemaDatoteke:
        greska(StatusRuna::NemaDatoteke, "cannot open " + datoteka +
                                      (u.Greska == EISDIR ? std::string(": it is a folder")
                                                          : ": " + std::string(std::strerror(u.Greska))));
        return false;
    default:
        greska(StatusRuna::NemaDatoteke, "cannot open " + datoteka);
        return false;
    }
}

// Everything before the run: the parameters (from the file, or from the
// checkpoint the run goes on from), the checks, and the files made ready.
void Pripremi(Opcije &o, Trag &trag, Priprema &p)
{
    const auto greska = [&p](int status, std::string poruka) {
        p.Status = status;
        p.Poruka = std::move(poruka);
    };
    if (!o.Datoteka.empty() && !UcitajDatoteku(o, greska))
        return;
    morvik::RezultatStanja stanje;
    if (!o.Nastavak.empty()) {
        // Against the file given, or taking the checkpoint's own parameters.
        stanje = morvik::UcitajStanje(o.Nastavak, !o.Datoteka.empty());
        if (!stanje.Dobro())
            return greska(StatusRuna::KontrolnaTocka, "cannot go on: " + morvik::OpisStanja(stanje, o.Nastavak));
        // Writers of it that died (a kill while one was written) left these.
        morvik::ObrisiOstatke(o.Nastavak);
        if (o.Datoteka.empty())
            o.Datoteka = stanje.Datoteka;
        if (!o.ImaIzlaz)
            o.Izlaz = stanje.Izlaz;
        if (const auto g = GreskaImena(o))
            return greska(StatusRuna::Upotreba, *g);
    }
    // A formula that does not compile is a broken file, told where it breaks.
    if (const auto opis = morvik::OpisGreskeFormuleDatoteke(o.Datoteka))
        return greska(StatusRuna::LosaDatoteka, *opis);
    if (const int32_t kod = morvik::PrekrsajStroja(); kod != MORVIK_PARAMETRI_U_REDU)
        return greska(StatusRuna::Parametri,
                      "the parameters in '" + o.Datoteka + "' cannot run: " + morvik::OpisPrekrsaja(kod));
    // Refused before anything of the old report is touched.
    if (!PripremiSporedne(o, p, greska))
        return;
    if (const std::string razlog = trag.Otvori(o.Trag); !razlog.empty())
        return greska(StatusRuna::IzlaznaDatoteka, "cannot create the trace file '" + o.Trag + "': " + razlog);
    const bool nastavlja = !o.Nastavak.empty() && !o.ImaIzlaz;
    bool bezZbroja = false;
    const auto g = nastavlja ? morvik::NastaviIzlaz(o.Izlaz, o.Datoteka, p.Izlaz, &bezZbroja)
                             : morvik::PripremiIzlaz(o.Izlaz, o.Datoteka, p.Izlaz);
    if (g && (g->Razlog == morvik::GreskaIzlaza::KraciIzvjestaj || g->Razlog == morvik::GreskaIzlaza::DrugiIzvjestaj))
        return greska(StatusRuna::KontrolnaTocka, "cannot continue: " +
                                                      OpisGreskeDatoteke(*g, "the report '" + o.Izlaz + "'") +
                                                      "; name a new report with -o");
    if (bezZbroja)
        Pisi(std::string(Program) + ": note: '" + o.Nastavak +
             "' is a checkpoint of an older format, which kept no checksum of its report: '" + o.Izlaz +
             "' is continued as long as it is long enough\n");
    if (!o.Nastavak.empty() && !stanje.Sjeme && !o.Rezultat.empty())
        Pisi(std::string(Program) + ": note: '" + o.Nastavak +
             "' is a checkpoint of an older format, which kept neither the run's seed nor its count of "
             "evaluations: the result file gives neither\n");
    if (g)
        return greska(GreskaUpotrebe(*g) ? StatusRuna::Upotreba : StatusRuna::IzlaznaDatoteka, OpisGreskeIzlaza(*g, o));
    morvik::PostaviKontrolneTocke(o.Svakih > 0 ? o.Stanje : "", o.Svakih);
}

// The signal that asks the run to stop, in words.
const char *ImeSignala(int signal)
{
    switch (signal) {
    case SIGINT: return "Ctrl+C";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
    }
}

}  // namespace

int main(int argc, char **argv)
{
    // The signals are read from a descriptor on the main thread alone:
    // blocked here, before any thread exists, so that every thread inherits
    // the mask. The main thread sleeps until a signal comes, a thread it
    // waits for ends (each wakes it as it ends), or it is time to look.
    morvik::Signali signali{SIGINT, SIGTERM, SIGHUP};
    morvik::Budilica budilica;

    Opcije o = CitajOpcije(argc, argv);

    Trag trag;
    Priprema priprema;
    std::thread pripremna([&] {
        Pripremi(o, trag, priprema);
        priprema.Gotova.store(true);
        budilica.Probudi();
    });
    // Signals that came as the preparation ended stop the run instead.
    std::vector<int> stigli;
    while (!priprema.Gotova.load()) {
        morvik::CekajCitljiv({signali.Fd(), budilica.Fd()}, -1);
        budilica.Ponisti();
        stigli = signali.Procitaj();
        if (!stigli.empty() && !priprema.Gotova.load()) {
            // Nothing has started that could be stopped in order.
            Pisi(std::string(Program) + ": " + ImeSignala(stigli.front()) +
                 " before the run started; nothing was run\n");
            _exit(StatusRuna::Odmah);
        }
    }
    pripremna.join();
    if (priprema.Status != StatusRuna::Gotovo) {
        if (priprema.Status == StatusRuna::Upotreba)
            Upotreba(priprema.Poruka);
        Prekini(priprema.Status, priprema.Poruka);
    }

    // The records are printed from the output file as the engine appends
    // them; a device or a FIFO is not read back.
    std::optional<Pratitelj> pratitelj;
    if (priprema.Izlaz.Obicna()) {
        const int fd = open(o.Izlaz.c_str(), O_RDONLY | O_CLOEXEC);
        // A report that goes on: only what the run adds now is printed.
        if (fd >= 0 && lseek(fd, 0, SEEK_END) >= 0)
            pratitelj.emplace(fd);
    }
    Napredak napredak(!o.Tiho && isatty(STDERR_FILENO));

    morvik::Izvodenje run;
    const auto kraj = [&budilica](const morvik::Ishod &) { budilica.Probudi(); };
    if (!o.Nastavak.empty())
        run.Nastavi(kraj);
    else
        run.Pokreni(o.SatSjeme ? std::nullopt : std::optional<uint32_t>(o.Sjeme), kraj);

    napredak.Crtaj();
    int zaustavio = 0;  // the signal that asked the run to stop
    bool cekaStanje = false;  // paused, to be saved and then stopped
    std::optional<morvik::RezultatStanja> spremljeno;
    while (run.UTijeku()) {
        if (stigli.empty()) {
            // The engine tells nobody that its run has come to the pause:
            // while one is awaited, it is looked for every millisecond.
            morvik::CekajCitljiv({signali.Fd(), budilica.Fd()}, cekaStanje ? 1 : RazmakOsvjezavanjaMs);
            budilica.Ponisti();
            stigli = signali.Procitaj();
        }
        for (const int signal : stigli) {
            if (zaustavio != 0) {
                PisiOdmah("\nmorvik-run: ended at once\n");
                _exit(StatusRuna::Odmah);
            }
            zaustavio = signal;
            if (run.UTijeku()) {
                napredak.Obrisi();
                if (o.Stanje.empty()) {
                    run.Zaustavi();
                    Pisi(std::string(Program) + ": " + ImeSignala(signal) +
                         ": stopping at the end of this generation (again ends at once)\n");
                } else {
                    // The generation ends with its report lines written (a
                    // stop would hold them back), then the state is saved.
                    morvik::Izvodenje::Pauziraj(true);
                    cekaStanje = true;
                    Pisi(std::string(Program) + ": " + ImeSignala(signal) +
                         ": saving the run's state at the end of this generation, then stopping (again ends "
                         "at once)\n");
                }
            }
        }
        stigli.clear();
        if (cekaStanje && morvik::Izvodenje::UPauzi()) {
            spremljeno = morvik::SpremiStanje(o.Stanje);
            cekaStanje = false;
            run.Zaustavi();
            morvik::Izvodenje::Pauziraj(false);
        }
        napredak.Obrisi();
        if (pratitelj)
            pratitelj->Procitaj();
        // A run that ended during the wait has its row written after it.
        if (run.UTijeku())
            trag.Uzorak();
        napredak.Crtaj();
    }
    const morvik::Ishod ishod = run.Cekaj();
    morvik::Izvodenje::Pauziraj(false);
    trag.Uzorak();
    const bool tragZapisan = trag.Zatvori();
    napredak.Obrisi();
    if (pratitelj)
        pratitelj->Zavrsi();

    std::string povijestGreska;
    if (!o.Povijest.empty())
        povijestGreska =
            priprema.Povijest.Zapisi(morvik::CsvPovijesti(morvik::ProcitajPovijest()), o.NaDisk);

    std::string rezultatGreska;
    if (!o.Rezultat.empty()) {
        morvik::Rezultat r;
        r.Datoteka = o.Datoteka;
        r.Izlaz = o.Izlaz;
        if (ishod.SjemePoznato)
            r.Sjeme = ishod.Sjeme;
        r.KrajRuna = ishod.KrajRuna;
        r.Razlog = ishod.Razlog;
        r.Generacije = ishod.Generacija;
        r.MaxGen = ishod.MaxGen;
        r.Najbolja = ishod.Najbolja;
        r.GeneracijaNajbolje = ishod.GeneracijaNajbolje;
        if (ishod.Evaluacije >= 0)
            r.Evaluacije = ishod.Evaluacije;
        r.Trajanje = ishod.Trajanje;
        r.X = ishod.X;
        r.Imena = ishod.Imena;
        rezultatGreska = priprema.Rezultat.Zapisi(morvik::TekstRezultata(r), o.NaDisk);
    }

    const std::string gen = Broj(ishod.Generacija);
    const std::string najbolja = Realni(ishod.Najbolja);
    const std::string izvjestaj = "report in '" + o.Izlaz + "'";
    switch (ishod.KrajRuna) {
    case morvik::Kraj::Greska:
        Prekini(StatusRuna::Greska, "the run failed after " + gen + " generations" +
                                 (ishod.Iznimka.empty() ? std::string() : ": " + ishod.Iznimka));
    case morvik::Kraj::Odbijen:
        Prekini(StatusRuna::Parametri, "the parameters cannot run: " + morvik::OpisPrekrsaja(ishod.Razlog));
    case morvik::Kraj::Zapis:
        Prekini(StatusRuna::IzlaznaDatoteka, "the report could not be written in full (" +
                                          std::string(std::strerror(ishod.Razlog)) + "); the run " +
                                          (zaustavio ? "stopped" : "went on") + " to generation " + gen +
                                          ", best value " + najbolja + ", but the " + izvjestaj +
                                          " is incomplete");
    default:
        break;
    }
    const bool zaustavljen = ishod.KrajRuna == morvik::Kraj::Zaustavljen;
    const std::string kako = zaustavljen ? "stopped by " + std::string(ImeSignala(zaustavio)) : "finished";
    if (!tragZapisan)
        Prekini(StatusRuna::IzlaznaDatoteka, "the run " + kako + " after " + gen + " generations, but the trace file '" +
                                          o.Trag + "' could not be written in full");
    if (!rezultatGreska.empty())
        Prekini(StatusRuna::IzlaznaDatoteka, "the run " + kako + " after " + gen + " generations, but the result file '" +
                                          o.Rezultat + "' could not be written: " + rezultatGreska);
    if (!povijestGreska.empty())
        Prekini(StatusRuna::IzlaznaDatoteka, "the run " + kako + " after " + gen + " generations, but the history file '" +
                                          o.Povijest + "' could not be written: " + povijestGreska);
    if (const int32_t e = morvik::GreskaKontrolnihTocaka(); e != 0)
        Prekini(StatusRuna::IzlaznaDatoteka, "the run " + kako + " after " + gen + " generations, but a checkpoint in '" +
                                          o.Stanje + "' could not be written: " + std::strerror(e));
    if (spremljeno && !spremljeno->Dobro())
        Prekini(StatusRuna::IzlaznaDatoteka, "the run " + kako + " after " + gen + " generations, but its state could not be "
                                          "saved: " + morvik::OpisStanja(*spremljeno, o.Stanje));
    std::string stanje;
    if (spremljeno)
        stanje = "; its state is in '" + o.Stanje + "': morvik-run --resume '" + o.Stanje + "' goes on with it";
    Pisi(std::string(Program) + ": " + kako + " after " + gen + " generations, best value " + najbolja + ", " +
         izvjestaj + stanje + "\n");
    return zaustavljen ? StatusRuna::Zaustavljen : StatusRuna::Gotovo;
}
