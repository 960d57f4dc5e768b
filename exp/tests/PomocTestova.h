// Test aids: a private folder, whole files, parameter files in the canonical
// layout, and programs run as child processes.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "run/Parametri.h"

namespace pomoc {

namespace fs = std::filesystem;

// A folder of the test's own, removed with the object.
class Mapa {
public:
    Mapa()
    {
        std::string p = (fs::temp_directory_path() / "morvik-exp-test-XXXXXX").string();
        if (!mkdtemp(p.data()))
            throw std::runtime_error("mkdtemp");
        put_ = p;
    }
    ~Mapa()
    {
        std::error_code ec;
        fs::permissions(put_, fs::perms::owner_all, fs::perm_options::add, ec);
        for (auto &e : fs::recursive_directory_iterator(put_, ec))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(put_, ec);
    }
    Mapa(const Mapa &) = delete;
    Mapa &operator=(const Mapa &) = delete;
    const fs::path &Put() const { return put_; }
    fs::path operator/(const std::string &ime) const { return put_ / ime; }

private:
    fs::path put_;
};

inline std::string Procitaj(const fs::path &p)
{
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

inline void Zapisi(const fs::path &p, const std::string &tekst)
{
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << tekst;
    if (!f)
        throw std::runtime_error("cannot write " + p.string());
}

// The tests' base values: steady state, function 10 in two variables on
// -100..100, floating point.
struct Parametri : morvik::Parametri {
    Parametri()
    {
        Reprezent = 1;
        RbrFje = 10;
        Dim = 2;
        DG[0] = DG[1] = -100;
        GG[0] = GG[1] = 100;
        VPop = 30;
        M = 10;
        BrMut = 3;
        BrB = 16;
        MaxGen = 300;
        Nisp = 1;
        IspForm = "R D F $2[V].";
    }
};

// The parameter file of the values, in the canonical layout.
inline std::string Kanonski(const Parametri &p) { return morvik::KanonskiZapis(p); }

struct Ishod {
    int Status = -1;  // exit status, or 128 + signal
    std::string Izlaz;
    std::string Greske;
};

// A program run as a child process, its standard output and error on pipes
// (or its standard error on a pseudo-terminal), with the variables of
// okolina ("NAME=VALUE") set in its environment.
class Proces {
public:
    Proces(const std::vector<std::string> &argumenti, const fs::path &mapa, bool terminal = false,
           const std::vector<std::string> &okolina = {})
    {
        int izlaz[2];
        if (pipe2(izlaz, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe");
        int greskePisanje = -1;
        if (terminal) {
            greske_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
            if (greske_ < 0 || grantpt(greske_) != 0 || unlockpt(greske_) != 0)
                throw std::runtime_error("pseudo-terminal");
            greskePisanje = open(ptsname(greske_), O_RDWR | O_NOCTTY | O_CLOEXEC);
            termios t{};
            tcgetattr(greskePisanje, &t);
            cfmakeraw(&t);
            tcsetattr(greskePisanje, TCSANOW, &t);
        } else {
            int g[2];
            if (pipe2(g, O_CLOEXEC) != 0)
                throw std::runtime_error("pipe");
            greske_ = g[0];
            greskePisanje = g[1];
        }
        izlaz_ = izlaz[0];
        std::vector<std::string> a = argumenti;
        std::vector<char *> argv;
        for (std::string &x : a)
            argv.push_back(x.data());
        argv.push_back(nullptr);
        const std::string gdje = mapa.string();
        std::vector<std::pair<std::string, std::string>> varijable;
        for (const std::string &v : okolina)
            varijable.emplace_back(v.substr(0, v.find('=')), v.substr(v.find('=') + 1));
        pid_ = fork();
        if (pid_ == 0) {
            for (const auto &[ime, vrijednost] : varijable)
                setenv(ime.c_str(), vrijednost.c_str(), 1);
            sigset_t sve;
            sigemptyset(&sve);
            sigprocmask(SIG_SETMASK, &sve, nullptr);
            if (chdir(gdje.c_str()) != 0)
                _exit(120);
            dup2(izlaz[1], STDOUT_FILENO);
            dup2(greskePisanje, STDERR_FILENO);
            execv(argv[0], argv.data());
            _exit(121);
        }
        close(izlaz[1]);
        close(greskePisanje);
    }
    ~Proces()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            Cekaj();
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
        while (izlaz_ >= 0 || greske_ >= 0) {
            const int ostalo = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(kraj - std::chrono::steady_clock::now()).count());
            if (ostalo <= 0)
                return;
            pollfd p[2] = {{izlaz_, POLLIN, 0}, {greske_, POLLIN, 0}};
            if (poll(p, 2, ostalo) <= 0)
                continue;
            Procitaj(izlaz_, p[0].revents, ishod_.Izlaz);
            Procitaj(greske_, p[1].revents, ishod_.Greske);
        }
    }

    Ishod Cekaj()
    {
        Citaj(600000);
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        ishod_.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return ishod_;
    }

    const Ishod &DosadIshod() const { return ishod_; }

private:
    static void Procitaj(int &fd, short revents, std::string &u)
    {
        if (fd < 0 || !(revents & (POLLIN | POLLHUP | POLLERR)))
            return;
        char buf[65536];
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0) {
            u.append(buf, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            close(fd);
            fd = -1;
        }
    }

    pid_t pid_ = -1;
    int izlaz_ = -1;
    int greske_ = -1;
    Ishod ishod_;
};

inline Ishod Pokreni(const std::vector<std::string> &argumenti, const fs::path &mapa)
{
    Proces p(argumenti, mapa);
    return p.Cekaj();
}

}  // namespace pomoc
