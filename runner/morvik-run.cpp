// morvik-run: runs one search from a parameter file in a terminal, through
// the engine's exports alone. The run goes on a worker thread; the main
// thread follows the output file, draws the progress bar, samples the trace
// and takes Ctrl+C.

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

#include "MorvikDll.h"

namespace {

// Exit statuses; 64, 70 and 73 are the usual ones for wrong usage, an
// internal failure and an output file that cannot be created or written.
constexpr int IzlazGotovo = 0;
constexpr int IzlazNemaDatoteke = 1;
constexpr int IzlazLosaDatoteka = 2;
constexpr int IzlazParametri = 3;
constexpr int IzlazUpotreba = 64;
constexpr int IzlazGreska = 70;
constexpr int IzlazIzlaznaDatoteka = 73;

// The engine keeps names in 300-byte fields; a longer one would be cut and
// name another file.
constexpr std::size_t NajduljeIme = 299;

// The engine writes its latest record here, in the output file's folder.
constexpr std::string_view ZadnjiZapis = "TEMP.$$$";

constexpr long RazmakOsvjezavanjaNs = 200'000'000;  // five looks a second

const char *Program = "morvik-run";

const char UpotrebaTekst[] =
    "Usage: morvik-run FILE.ul [-o OUT] [--seed N | --clock-seed] [--quiet]\n"
    "                           [--trace CSV]\n"
    "\n"
    "Runs the search that the parameter file FILE.ul describes and prints each\n"
    "report record to standard output as the engine writes it.\n"
    "\n"
    "  -o OUT         write the report to OUT (default: FILE with its extension\n"
    "                 replaced by .out); OUT is deleted before the run starts\n"
    "  --seed N       start the random generator from N (0 to 4294967295)\n"
    "  --clock-seed   start the random generator from the clock\n"
    "  --quiet        no progress bar\n"
    "  --trace CSV    write the best value so far to CSV five times a second and\n"
    "                 once when the run ends: a header line 'generation,best',\n"
    "                 then one row per sample\n"
    "  -h, --help     show this help and exit\n"
    "\n"
    "Without --seed or --clock-seed the generator starts from the engine's\n"
    "initial state, so every run of the same file is the same. The progress bar\n"
    "is drawn only while standard error is a terminal. Ctrl+C stops the run at\n"
    "the end of its generation; a second Ctrl+C ends the program at once.\n"
    "\n"
    "Exit status:\n"
    "    0  the run finished or was stopped with Ctrl+C\n"
    "    1  FILE cannot be opened\n"
    "    2  FILE is broken\n"
    "    3  the parameters in FILE cannot run\n"
    "   64  wrong usage\n"
    "   70  the run failed\n"
    "   73  OUT or CSV cannot be created, or CSV cannot be written\n"
    "  130  ended at once by a second Ctrl+C\n";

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

// The shortest text that reads back as exactly v.
std::string TocniRealni(double v)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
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
    std::exit(IzlazUpotreba);
}

[[noreturn]] void Prekini(int status, const std::string &poruka)
{
    Pisi(std::string(Program) + ": " + poruka + "\n");
    std::exit(status);
}

// The first limit that the loaded parameters break, in plain words, for the
// code that ProvjeriParametre returned.
std::string OpisGreske(int32_t kod)
{
    const std::string vpop = "(VPop = " + Broj(VratiVPop()) + ")";
    switch (kod) {
    case MORVIK_GRESKA_VPOP:
        return "the population size " + vpop + " must be from 1 to 300";
    case MORVIK_GRESKA_DIM:
        return "the dimension (Dim = " + Broj(VratiDim()) + ") must be from 1 to 40";
    case MORVIK_GRESKA_BRB:
        return "the number of bits per gene (BrB = " + Broj(VratiBrB()) +
               ") must be from 1 to 32 in the binary representation";
    case MORVIK_GRESKA_M:
        return "the number to eliminate (M = " + Broj(VratiM()) +
               ") must be at most the population size less 2 " + vpop + " in the steady-state scheme";
    case MORVIK_GRESKA_TURNIR_VPOP:
        return "the population size " + vpop + " must be at least 3 in the tournament scheme";
    case MORVIK_GRESKA_MUTACIJA_VPOP:
        return "the population size " + vpop + " must be at least 2 for the mutations (BrMut = " +
               Broj(VratiBrMut()) + ") of the steady-state scheme";
    default:
        return "the engine refuses them (check code " + Broj(kod) + ")";
    }
}

// ---------------------------------------------------------------------------
// Command line

struct Opcije {
    std::string Datoteka;
    std::string Izlaz;
    bool ImaIzlaz = false;
    bool ImaSjeme = false;
    uint32_t Sjeme = 0;
    bool SatSjeme = false;
    bool Tiho = false;
    std::string Trag;  // empty: no trace
};

// The same path spelt another way ("./a", "b/../a"); the file need not exist.
bool IstaPutanja(const std::string &a, const std::string &b)
{
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec))
        return true;
    const auto na = std::filesystem::absolute(a, ec).lexically_normal();
    const auto nb = std::filesystem::absolute(b, ec).lexically_normal();
    return !ec && na == nb;
}

uint32_t CitajSjeme(std::string_view s)
{
    uint64_t v = 0;
    const char *kraj = s.data() + s.size();
    auto r = std::from_chars(s.data(), kraj, v);
    if (s.empty() || r.ec != std::errc() || r.ptr != kraj || v > UINT32_MAX)
        Upotreba("--seed needs a whole number from 0 to 4294967295, not '" + std::string(s) + "'");
    return static_cast<uint32_t>(v);
}

// FILE with its extension replaced by .out, or .out appended when the file
// name has none (a leading dot does not start an extension).
std::string ZadaniIzlaz(const std::string &datoteka)
{
    const std::size_t kosa = datoteka.rfind('/');
    const std::size_t pocetak = kosa == std::string::npos ? 0 : kosa + 1;
    const std::size_t tocka = datoteka.rfind('.');
    if (tocka != std::string::npos && tocka > pocetak)
        return datoteka.substr(0, tocka) + ".out";
    return datoteka + ".out";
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
        if (!samoDatoteke && a.size() > 1 && a[0] == '-') {
            if (a == "--") {
                samoDatoteke = true;
            } else if (a == "-h" || a == "--help") {
                std::fputs(UpotrebaTekst, stdout);
                std::exit(IzlazGotovo);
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
            } else if (a == "--trace") {
                o.Trag = vrijednost(a);
                if (o.Trag.empty())
                    Upotreba("the trace file name is empty");
            } else if (a.starts_with("--trace=")) {
                o.Trag = std::string(a.substr(8));
                if (o.Trag.empty())
                    Upotreba("the trace file name is empty");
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
    if (!imaDatoteku || o.Datoteka.empty())
        Upotreba("no parameter file given");
    if (o.ImaSjeme && o.SatSjeme)
        Upotreba("--seed and --clock-seed cannot be used together");
    if (o.ImaIzlaz && o.Izlaz.empty())
        Upotreba("the output file name is empty");
    if (!o.ImaIzlaz)
        o.Izlaz = ZadaniIzlaz(o.Datoteka);

    if (o.Datoteka.size() > NajduljeIme)
        Upotreba("the parameter file name is longer than 299 characters");
    if (o.Izlaz.size() > NajduljeIme)
        Upotreba("the output file name is longer than 299 characters");
    if (o.Izlaz.back() == '/')
        Upotreba("the output file name '" + o.Izlaz + "' names a folder");
    // A report kept in the latest-record file would be truncated by every
    // new record.
    const std::size_t kosa = o.Izlaz.rfind('/');
    if (std::string_view(o.Izlaz).substr(kosa == std::string::npos ? 0 : kosa + 1) == ZadnjiZapis)
        Upotreba("the output file cannot be named " + std::string(ZadnjiZapis) +
                 ": the engine keeps its latest record there");
    // The output file is deleted before the run and the latest-record file
    // is overwritten by every record: neither may be the parameter file.
    if (IstaPutanja(o.Datoteka, o.Izlaz))
        Upotreba("the output file '" + o.Izlaz + "' is the parameter file itself; name another with -o");
    const std::string zadnji = o.Izlaz.substr(0, kosa == std::string::npos ? 0 : kosa + 1) + std::string(ZadnjiZapis);
    if (IstaPutanja(o.Datoteka, zadnji))
        Upotreba("the parameter file '" + o.Datoteka + "' would be overwritten with the latest record; "
                 "rename it or name an output file in another folder with -o");
    // The trace is truncated before the run: it may not be any file the run
    // reads or writes.
    if (!o.Trag.empty()) {
        if (IstaPutanja(o.Trag, o.Datoteka))
            Upotreba("the trace file '" + o.Trag + "' is the parameter file itself");
        if (IstaPutanja(o.Trag, o.Izlaz))
            Upotreba("the trace file '" + o.Trag + "' is the output file; name another");
        if (IstaPutanja(o.Trag, zadnji))
            Upotreba("the trace file '" + o.Trag + "' is where the engine keeps its latest record; name another");
    }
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
    explicit Napredak(bool ukljucen) : ukljucen_(ukljucen) {}

    void Crtaj()
    {
        if (!ukljucen_)
            return;
        const long long gen = VratiRbrGen();
        const long long maxGen = VratiMaxGen();
        long long posto = maxGen > 0 ? gen * 100 / maxGen : 100;
        if (posto < 0)
            posto = 0;
        if (posto > 100)
            posto = 100;
        constexpr int Sirina = 24;
        const int puno = static_cast<int>(posto * Sirina / 100);
        std::string red = "\r[" + std::string(puno, '#') + std::string(Sirina - puno, '.') + "] generation " +
                          Broj(gen) + " of " + Broj(maxGen) + "  " + Broj(posto) + "%  best " +
                          Realni(VratiMaxV());
        const std::size_t duljina = red.size() - 1;
        if (duljina < duljina_)
            red += std::string(duljina_ - duljina, ' ');
        duljina_ = duljina;
        Pisi(red);
    }

    void Obrisi()
    {
        if (!ukljucen_ || duljina_ == 0)
            return;
        Pisi("\r" + std::string(duljina_, ' ') + "\r");
        duljina_ = 0;
    }

private:
    bool ukljucen_;
    std::size_t duljina_ = 0;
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
        const int32_t gen = VratiRbrGen();
        const double najbolja = VratiMaxV();
        Pisi(Broj(gen) + "," + TocniRealni(najbolja) + "\n");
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

void PisiOdmah(const char *s)
{
    // Only async-signal-safe calls on the way to _exit.
    const ssize_t n = write(STDERR_FILENO, s, std::strlen(s));
    (void)n;
}

}  // namespace

int main(int argc, char **argv)
{
    // Ctrl+C is taken by sigtimedwait on the main thread alone: blocked here,
    // before any thread exists, so that every thread inherits the mask.
    sigset_t signali;
    sigemptyset(&signali);
    sigaddset(&signali, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signali, nullptr);

    const Opcije o = CitajOpcije(argc, argv);

    struct stat st {};
    if (stat(o.Datoteka.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        Prekini(IzlazNemaDatoteke, "cannot open the parameter file '" + o.Datoteka + "': it is a folder");

    PostaviImeDat(o.Datoteka.c_str());
    switch (ucitaj_parametre()) {
    case MORVIK_UCITANO:
        break;
    case MORVIK_NEMA_DATOTEKE: {
        std::string razlog;
        const int fd = open(o.Datoteka.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            razlog = std::string(": ") + std::strerror(errno);
        else
            close(fd);
        Prekini(IzlazNemaDatoteke, "cannot open the parameter file '" + o.Datoteka + "'" + razlog);
    }
    case MORVIK_LOSA_DATOTEKA:
        Prekini(IzlazLosaDatoteka, "the parameter file '" + o.Datoteka +
                                       "' is broken: a bounds block is cut short, or it holds more than "
                                       "40 variables or more than 40 points");
    default:
        Prekini(IzlazLosaDatoteka, "the parameter file '" + o.Datoteka + "' cannot be read");
    }

    if (const int32_t kod = ProvjeriParametre(); kod != MORVIK_PARAMETRI_U_REDU)
        Prekini(IzlazParametri, "the parameters in '" + o.Datoteka + "' cannot run: " + OpisGreske(kod));

    // Refused before anything of the old report is touched.
    Trag trag;
    if (const std::string razlog = trag.Otvori(o.Trag); !razlog.empty())
        Prekini(IzlazIzlaznaDatoteka, "cannot create the trace file '" + o.Trag + "': " + razlog);

    // The engine appends: start from an empty output file, created here so
    // that a file that cannot be written is reported before the run.
    if (unlink(o.Izlaz.c_str()) != 0 && errno != ENOENT)
        Prekini(IzlazIzlaznaDatoteka,
                "cannot delete the old output file '" + o.Izlaz + "': " + std::strerror(errno));
    const int fd = open(o.Izlaz.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        Prekini(IzlazIzlaznaDatoteka, "cannot create the output file '" + o.Izlaz + "': " + std::strerror(errno));
    if (access(o.Izlaz.c_str(), W_OK) != 0)
        Prekini(IzlazIzlaznaDatoteka, "cannot write the output file '" + o.Izlaz + "': " + std::strerror(errno));
    PostaviImeIzlaz(o.Izlaz.c_str());

    if (o.ImaSjeme)
        PostaviSjeme(o.Sjeme);
    else if (o.SatSjeme)
        InitMorvik();

    Pratitelj pratitelj(fd);
    Napredak napredak(!o.Tiho && isatty(STDERR_FILENO));

    std::atomic<bool> gotovo{false};
    int32_t nextNaKraju = 0;
    std::string greska;
    PostaviNext(1);
    std::thread radnik([&] {
        try {
            vrsta();
        } catch (const std::exception &e) {
            greska = e.what();
            if (greska.empty())
                greska = "an exception";
        } catch (...) {
            greska = "an unknown exception";
        }
        nextNaKraju = VratiNext();
        gotovo.store(true);
    });

    napredak.Crtaj();
    int prekida = 0;
    while (!gotovo.load()) {
        timespec cekaj{0, RazmakOsvjezavanjaNs};
        if (sigtimedwait(&signali, nullptr, &cekaj) == SIGINT) {
            if (++prekida >= 2) {
                PisiOdmah("\nmorvik-run: ended at once\n");
                _exit(130);
            }
            if (!gotovo.load()) {
                PostaviNext(2);
                napredak.Obrisi();
                Pisi("morvik-run: stopping at the end of this generation (Ctrl+C again ends at once)\n");
            }
        }
        napredak.Obrisi();
        pratitelj.Procitaj();
        // A run that ended during the wait has its row written after the join.
        if (!gotovo.load())
            trag.Uzorak();
        napredak.Crtaj();
    }
    radnik.join();
    trag.Uzorak();
    const bool tragZapisan = trag.Zatvori();

    napredak.Obrisi();
    pratitelj.Zavrsi();

    const std::string gen = Broj(VratiRbrGen());
    const std::string najbolja = Realni(VratiMaxV());
    if (!greska.empty())
        Prekini(IzlazGreska, "the run failed after " + gen + " generations: " + greska);
    if (!tragZapisan)
        Prekini(IzlazIzlaznaDatoteka, "the run " + std::string(nextNaKraju == 2 ? "stopped" : "finished") +
                                          " after " + gen + " generations, but the trace file '" + o.Trag +
                                          "' could not be written in full");
    const char *kako = nextNaKraju == 2 ? "stopped" : "finished";
    Pisi(std::string(Program) + ": " + kako + " after " + gen + " generations, best value " + najbolja +
         ", report in '" + o.Izlaz + "'\n");
    return IzlazGotovo;
}
