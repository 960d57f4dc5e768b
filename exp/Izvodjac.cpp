/*
 * Starts each run as a child process with two pipes and keeps it in djeca_ until it has ended.
 * Pokreni adds the child; Cekaj polls the pipes, has Procitaj drain them, and reaps a child once
 * both are closed. The caller has to keep calling Cekaj, because a child whose pipe is full stops
 * at its next write. Zaustavi only sends a signal, so stopped runs too come back through Cekaj.
 */
#include "exp/Izvodjac.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "exp/DatotekeEksperimenta.h"

namespace morvik::exp {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t ZadrzanoPoruka = 4096;  // bytes of a run's standard error kept

// Directories can carry the execute bit too, so the file type is checked as well; with the
// error_code a missing path gives false instead of an exception.
bool Izvrsiv(const fs::path &p)
{
    std::error_code ec;
    return fs::is_regular_file(p, ec) && access(p.c_str(), X_OK) == 0;
}

// Trailing line ends go first, or a text that ends in one would give an empty last line: "a\nb\n"
// gives "b".
std::string ZadnjiRed(std::string s)
{
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
        s.pop_back();
    const std::size_t i = s.rfind('\n');
    return i == std::string::npos ? s : s.substr(i + 1);
}

}  // namespace

std::vector<std::string> ArgumentiRuna(const Konfiguracija &k, uint32_t sjeme, bool bezCekanjaDiska)
{
    const std::string run = ImeRuna(k.Ime, sjeme);
    std::vector<std::string> a = {ImeParametara(k), "--seed", std::to_string(sjeme), "-o", ImeIzvjestaja(run),
                                  "--quiet", "--result", ImeRezultata(run), "--history", ImePovijesti(run)};
    if (bezCekanjaDiska)
        a.push_back("--no-sync");
    return a;
}

std::string NadjiMorvikRun(const std::string &ugradjeniPut)
{
    std::error_code ec;
    const fs::path ja = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && Izvrsiv(ja.parent_path() / "morvik-run"))
        return (ja.parent_path() / "morvik-run").string();
    if (!ugradjeniPut.empty() && Izvrsiv(ugradjeniPut))
        return ugradjeniPut;
    if (const char *path = std::getenv("PATH")) {
        std::string_view p = path;
        // An empty entry, as between the colons of "/usr/bin::/opt", is skipped; after the last
        // entry d is npos and substr takes the rest.
        while (true) {
            const std::size_t d = p.find(':');
            const fs::path mapa(std::string(p.substr(0, d)));
            if (!mapa.empty() && Izvrsiv(mapa / "morvik-run"))
                return (mapa / "morvik-run").string();
            if (d == std::string_view::npos)
                break;
            p.remove_prefix(d + 1);
        }
    }
    return {};
}

// The path is made absolute here because execv runs after the child's chdir, where a relative one
// would be looked up in the experiment's folder.
Izvodjac::Izvodjac(std::string program, fs::path mapa)
    : program_(fs::absolute(program).string()), mapa_(std::move(mapa))
{
}

Izvodjac::~Izvodjac()
{
    for (Dijete &d : djeca_) {
        kill(d.Pid, SIGKILL);
        int status = 0;
        while (waitpid(d.Pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (d.Izlaz >= 0)
            close(d.Izlaz);
        if (d.Greske >= 0)
            close(d.Greske);
    }
}

std::string Izvodjac::Pokreni(const Konfiguracija &k, uint32_t sjeme)
{
    // Everything the child needs is made before vfork: after it the child
    // shares this memory until it execs, so it makes only system calls.
    std::vector<std::string> argumenti = ArgumentiRuna(k, sjeme, true);
    argumenti.insert(argumenti.begin(), program_);
    std::vector<char *> argv;
    for (std::string &a : argumenti)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string mapa = mapa_.string();

    int izlaz[2];
    int greske[2];
    // Close-on-exec keeps runs started later from holding these ends, which would delay the end of
    // file that tells Cekaj this run is over. The copies dup2 makes in the child lose the flag and
    // survive execv.
    if (pipe2(izlaz, O_CLOEXEC) != 0)
        return std::strerror(errno);
    if (pipe2(greske, O_CLOEXEC) != 0) {
        const int e = errno;
        close(izlaz[0]);
        close(izlaz[1]);
        return std::strerror(e);
    }
    const pid_t roditelj = getpid();
    // vfork: copying this program's page tables would cost more than the
    // run it starts when that run is short.
    const pid_t pid = vfork();
    if (pid < 0) {
        const int e = errno;
        for (int fd : {izlaz[0], izlaz[1], greske[0], greske[1]})
            close(fd);
        return std::strerror(e);
    }
    if (pid == 0) {
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The death signal covers only a parent that dies after prctl; if it died earlier, the
        // parent's id has already changed and the child gives up.
        if (getppid() != roditelj)
            _exit(127);
        // The signal mask and ignored signals pass through execv; with SIGINT still blocked, the
        // one from Zaustavi would stay pending.
        sigset_t sve;
        sigemptyset(&sve);
        sigprocmask(SIG_SETMASK, &sve, nullptr);
        for (int s : {SIGINT, SIGTERM, SIGPIPE, SIGCHLD})
            signal(s, SIG_DFL);
        dup2(izlaz[1], STDOUT_FILENO);
        dup2(greske[1], STDERR_FILENO);
        if (chdir(mapa.c_str()) != 0) {
            const char poruka[] = "morvik-exp: cannot enter the experiment's folder\n";
            [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, poruka, sizeof poruka - 1);
            _exit(127);
        }
        execv(argv[0], argv.data());
        const char poruka[] = "morvik-exp: cannot start morvik-run\n";
        [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, poruka, sizeof poruka - 1);
        _exit(127);
    }
    // Also from here, so that a signal sent before the child's own call
    // already finds the group.
    setpgid(pid, pid);
    // While this process held a write end, the read end would never report end of file and Cekaj
    // would never reap the run.
    close(izlaz[1]);
    close(greske[1]);
    djeca_.push_back({{k.Broj, sjeme}, pid, izlaz[0], greske[0], {}});
    return {};
}

void Izvodjac::Procitaj(Dijete &d, int &fd)
{
    char buf[16384];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) {
        if (fd == d.Greske) {
            d.Poruke.append(buf, static_cast<std::size_t>(n));
            // 4000 bytes held and 300 read make 4300, so the oldest 204 go.
            if (d.Poruke.size() > ZadrzanoPoruka)
                d.Poruke.erase(0, d.Poruke.size() - ZadrzanoPoruka);
        }
        return;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    // End of file or a lasting error: the -1 written through the reference marks the pipe as
    // closed for Cekaj.
    close(fd);
    fd = -1;
}

std::vector<Izvodjac::Zavrseni> Izvodjac::Cekaj(int ms, int dodatni)
{
    std::vector<pollfd> fds;
    for (const Dijete &d : djeca_)
        for (int fd : {d.Izlaz, d.Greske})
            if (fd >= 0)
                fds.push_back({fd, POLLIN, 0});
    // This one only wakes the poll; reading it is left to the caller.
    if (dodatni >= 0)
        fds.push_back({dodatni, POLLIN, 0});
    if (poll(fds.data(), fds.size(), ms) > 0) {
        for (const pollfd &p : fds) {
            // A pipe with no writer and no data left reports POLLHUP without POLLIN; it must still
            // be read, since reading 0 bytes is what closes it.
            if (!(p.revents & (POLLIN | POLLHUP | POLLERR)) || p.fd == dodatni)
                continue;
            for (Dijete &d : djeca_) {
                if (d.Izlaz == p.fd)
                    Procitaj(d, d.Izlaz);
                else if (d.Greske == p.fd)
                    Procitaj(d, d.Greske);
            }
        }
    }

    // A run has ended once both its pipes are closed; then it is reaped.
    std::vector<Zavrseni> gotovi;
    for (auto i = djeca_.begin(); i != djeca_.end();) {
        if (i->Izlaz >= 0 || i->Greske >= 0) {
            ++i;
            continue;
        }
        int status = 0;
        while (waitpid(i->Pid, &status, 0) < 0 && errno == EINTR) {
        }
        // An exit with 3 gives 3; an end by SIGINT, signal 2, gives 130.
        const int kod = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        gotovi.push_back({i->R, kod, ZadnjiRed(i->Poruke)});
        i = djeca_.erase(i);
    }
    return gotovi;
}

void Izvodjac::Zaustavi()
{
    for (const Dijete &d : djeca_)
        kill(d.Pid, SIGINT);
}

}  // namespace morvik::exp
