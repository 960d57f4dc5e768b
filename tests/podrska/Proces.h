// A program run as a child process by a test: its standard output on a pipe,
// its standard error on a pipe or on a pseudo-terminal, its standard input
// empty.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace podrska {

struct Ishod {
    bool Izasao = false;  // ended by exit, not by a signal
    int Status = -1;      // the exit status, or 128 + the signal
    std::string Izlaz;
    std::string Greske;
};

struct OpcijeProcesa {
    bool GreskeNaTerminalu = false;
    std::vector<std::string> Okolina;  // "NAME=VALUE" set in its environment
    std::string Preducitaj;            // a library loaded into the program first
    uid_t Korisnik = getuid();         // the user it runs as

    OpcijeProcesa &NaTerminalu(bool da = true) { GreskeNaTerminalu = da; return *this; }
    OpcijeProcesa &Uz(std::string varijabla) { Okolina.push_back(std::move(varijabla)); return *this; }
    OpcijeProcesa &SBibliotekom(std::string put) { Preducitaj = std::move(put); return *this; }
    OpcijeProcesa &Kao(uid_t korisnik) { Korisnik = korisnik; return *this; }
};

class Proces {
public:
    // argumenti[0] is the program's path; it runs in mapa.
    Proces(const std::vector<std::string> &argumenti, const std::filesystem::path &mapa,
           const OpcijeProcesa &opcije = {})
    {
        int izlaz[2];
        if (pipe2(izlaz, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe");
        const int greskePisanje = OtvoriGreske(opcije.GreskeNaTerminalu);
        izlaz_ = izlaz[0];

        std::vector<std::string> a = argumenti;
        std::vector<char *> argv;
        for (std::string &x : a)
            argv.push_back(x.data());
        argv.push_back(nullptr);
        const std::string gdje = mapa.string();
        std::vector<std::pair<std::string, std::string>> varijable;
        for (const std::string &v : opcije.Okolina)
            varijable.emplace_back(v.substr(0, v.find('=')), v.substr(v.find('=') + 1));
        if (!opcije.Preducitaj.empty()) {
            varijable.emplace_back("LD_PRELOAD", opcije.Preducitaj);
            // Under the address sanitizer its runtime must come first otherwise.
            const char *asan = getenv("ASAN_OPTIONS");
            varijable.emplace_back("ASAN_OPTIONS", std::string(asan ? asan : "") + ":verify_asan_link_order=0");
        }
        const uid_t korisnik = opcije.Korisnik;

        pid_ = fork();
        if (pid_ == 0) {
            for (const auto &[ime, vrijednost] : varijable)
                setenv(ime.c_str(), vrijednost.c_str(), 1);
            sigset_t sve;
            sigemptyset(&sve);
            sigprocmask(SIG_SETMASK, &sve, nullptr);
            signal(SIGINT, SIG_DFL);
            if (korisnik != getuid() && (setgroups(0, nullptr) != 0 || setgid(korisnik) != 0 || setuid(korisnik) != 0))
                _exit(122);
            if (chdir(gdje.c_str()) != 0)
                _exit(120);
            dup2(izlaz[1], STDOUT_FILENO);
            dup2(greskePisanje, STDERR_FILENO);
            const int prazan = open("/dev/null", O_RDONLY);
            dup2(prazan, STDIN_FILENO);
            execv(argv[0], argv.data());
            _exit(121);
        }
        close(izlaz[1]);
        close(greskePisanje);
        if (pid_ < 0)
            throw std::runtime_error("fork");
    }
    ~Proces()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (izlaz_ >= 0)
            close(izlaz_);
        if (greske_ >= 0)
            close(greske_);
    }
    Proces(const Proces &) = delete;
    Proces &operator=(const Proces &) = delete;

    pid_t Pid() const { return pid_; }
    void Signal(int s) { kill(pid_, s); }

    // Reads what the program writes for at most ms milliseconds.
    void Citaj(int ms)
    {
        const auto kraj = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            const auto ostalo = std::chrono::duration_cast<std::chrono::milliseconds>(
                kraj - std::chrono::steady_clock::now()).count();
            if (ostalo <= 0 || !CitajJednom(static_cast<int>(ostalo)))
                return;
        }
    }

    // Reads until the condition holds; false when both streams ended first.
    bool CitajDok(const std::function<bool(const Ishod &)> &gotovo)
    {
        while (!gotovo(ishod_))
            if (!CitajJednom(-1))
                return gotovo(ishod_);
        return true;
    }

    // Reads both streams to their end (ten minutes at most) and collects the
    // program.
    Ishod Cekaj()
    {
        Citaj(600000);
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        ishod_.Izasao = WIFEXITED(status);
        ishod_.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return ishod_;
    }

    const Ishod &DosadIshod() const { return ishod_; }

private:
    // The standard error's reading end in greske_; returns the writing end.
    int OtvoriGreske(bool terminal)
    {
        if (!terminal) {
            int g[2];
            if (pipe2(g, O_CLOEXEC) != 0)
                throw std::runtime_error("pipe");
            greske_ = g[0];
            return g[1];
        }
        greske_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (greske_ < 0 || grantpt(greske_) != 0 || unlockpt(greske_) != 0)
            throw std::runtime_error("pseudo-terminal");
        const int pisanje = open(ptsname(greske_), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (pisanje < 0)
            throw std::runtime_error("pseudo-terminal slave");
        termios t{};
        tcgetattr(pisanje, &t);
        cfmakeraw(&t);  // bytes as written, no LF to CR LF
        tcsetattr(pisanje, TCSANOW, &t);
        return pisanje;
    }

    // One wait of at most ms milliseconds (-1: no limit) for data on either
    // stream; false once both have ended.
    bool CitajJednom(int ms)
    {
        if (izlaz_ < 0 && greske_ < 0)
            return false;
        pollfd p[2] = {{izlaz_, POLLIN, 0}, {greske_, POLLIN, 0}};
        const int n = poll(p, 2, ms);
        if (n < 0)
            return errno == EINTR;
        Procitaj(izlaz_, p[0].revents, ishod_.Izlaz);
        Procitaj(greske_, p[1].revents, ishod_.Greske);
        return true;
    }

    static void Procitaj(int &fd, short revents, std::string &u)
    {
        if (fd < 0 || revents == 0)
            return;
        char buf[65536];
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0) {
            u.append(buf, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {  // a pseudo-terminal ends with EIO
            close(fd);
            fd = -1;
        }
    }

    pid_t pid_ = -1;
    int izlaz_ = -1;
    int greske_ = -1;
    Ishod ishod_;
};

inline Ishod Pokreni(const std::vector<std::string> &argumenti, const std::filesystem::path &mapa,
                     const OpcijeProcesa &opcije = {})
{
    Proces p(argumenti, mapa, opcije);
    return p.Cekaj();
}

}  // namespace podrska
