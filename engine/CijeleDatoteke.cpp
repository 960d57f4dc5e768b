#include "engine/CijeleDatoteke.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <windows.h>
#else
#include <dirent.h>
#include <signal.h>
#endif

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

namespace {

#ifdef _WIN32
// Binary: the bytes as they are. Windows has no close-on-exec flag for open.
constexpr int Zastavice = O_BINARY;
int Sinkroniziraj(int fd) { return ::_commit(fd); }
// Windows's rename refuses an existing target; this one replaces it. The
// system's error number as errno has it, 0 on success.
int PreimenujPreko(const char *od, const char *u)
{
    if (MoveFileExA(od, u, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return EACCES;
    case ERROR_DISK_FULL: return ENOSPC;
    default: return EIO;
    }
}
// A temporary file's name tells which writer made it: ".tmp.PID.N".
std::string Pisac() { return std::to_string(::getpid()) + "."; }
#else
constexpr int Zastavice = O_CLOEXEC;
int Sinkroniziraj(int fd) { return ::fsync(fd); }
int PreimenujPreko(const char *od, const char *u) { return ::rename(od, u) == 0 ? 0 : errno; }

// This host's name, as temporary files carry it.
const std::string &Domacin()
{
    static const std::string domacin = [] {
        char ime[256] = {};
        if (::gethostname(ime, sizeof ime - 1) != 0)
            return std::string("?");
        for (char *c = ime; *c; ++c)
            if (*c == '/')
                *c = '_';
        return std::string(ime);
    }();
    return domacin;
}

// A temporary file's name tells which writer made it, where (folders that
// several hosts share hold those of each): ".tmp.HOST.PID.N".
std::string Pisac() { return Domacin() + "." + std::to_string(::getpid()) + "."; }

// Whether the process pid is alive: not gone, nor a zombie that only its
// parent has yet to collect (a killed writer whose parent went first).
bool Zivi(long long pid)
{
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        return false;
    char stanje[512] = {};
    const int fd = ::open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true;
    const ssize_t n = ::read(fd, stanje, sizeof stanje - 1);
    ::close(fd);
    // "pid (name) S ...": the state follows the name's last parenthesis.
    const char *zagrada = n > 0 ? std::strrchr(stanje, ')') : nullptr;
    return !(zagrada && zagrada[1] == ' ' && (zagrada[2] == 'Z' || zagrada[2] == 'X'));
}

std::string MapaOd(const std::string &ime)
{
    const size_t kosa = ime.rfind('/');
    return kosa == std::string::npos ? std::string() : ime.substr(0, kosa + 1);
}
#endif

// All of the bytes to an open file; the system's error number, 0 when all
// were written.
int PisiSve(int fd, const std::string &bajtovi)
{
    for (size_t od = 0; od < bajtovi.size();) {
        const ssize_t n = ::write(fd, bajtovi.data() + od, bajtovi.size() - od);
        if (n < 0 && errno != EINTR)
            return errno;
        if (n > 0)
            od += static_cast<size_t>(n);
    }
    return 0;
}

// A device or FIFO: written as it is. A FIFO is opened without waiting for
// a reader (none: ENXIO), then written with waits.
int32_t PisiKakoJest(const char *ime, const std::string &bajtovi)
{
#ifdef _WIN32
    const int fd = ::open(ime, O_WRONLY | Zastavice);
#else
    const int fd = ::open(ime, O_WRONLY | O_NONBLOCK | Zastavice);
    if (fd >= 0)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
#endif
    if (fd < 0)
        return errno;
    int greska = PisiSve(fd, bajtovi);
    if (::close(fd) != 0 && greska == 0)
        greska = errno;
    return greska;
}

}  // namespace

int32_t KonacnoIme(const char *ime, std::string &cilj)
{
    cilj = ime;
#ifndef _WIN32
    for (int koraka = 0; koraka < 40; ++koraka) {
        struct stat st {};
        if (::lstat(cilj.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return 0;  // what is not there is made where the name says
        char veza[PATH_MAX];
        const ssize_t n = ::readlink(cilj.c_str(), veza, sizeof veza - 1);
        if (n < 0)
            return errno;
        const std::string kamo(veza, static_cast<size_t>(n));
        cilj = kamo[0] == '/' ? kamo : MapaOd(cilj) + kamo;
    }
    return ELOOP;
#else
    return 0;
#endif
}

int32_t ZapisiAtomski(const char *ime, const std::string &bajtovi, bool naDisk)
{
    std::string cilj;
    if (const int32_t e = KonacnoIme(ime, cilj); e != 0)
        return e;
    struct stat st {};
    if (::stat(cilj.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return S_ISDIR(st.st_mode) ? EISDIR : PisiKakoJest(cilj.c_str(), bajtovi);

    static std::atomic<unsigned> brojac{0};
    const std::string privremena = cilj + ".tmp." + Pisac() + std::to_string(brojac++);
    const int fd = ::open(privremena.c_str(), O_WRONLY | O_CREAT | O_EXCL | Zastavice, 0666);
    if (fd < 0)
        return errno;
    int greska = PisiSve(fd, bajtovi);
    if (greska == 0 && naDisk && Sinkroniziraj(fd) != 0)
        greska = errno;
    if (::close(fd) != 0 && greska == 0)
        greska = errno;
    if (greska == 0)
        greska = PreimenujPreko(privremena.c_str(), cilj.c_str());
    if (greska != 0)
        ::unlink(privremena.c_str());
    return greska;
}

void ObrisiOstatke(const char *ime)
{
#ifndef _WIN32
    std::string cilj;
    if (KonacnoIme(ime, cilj) != 0)
        return;
    const std::string mapa = MapaOd(cilj);
    const std::string pocetak = cilj.substr(mapa.size()) + ".tmp." + Domacin() + ".";
    DIR *d = ::opendir(mapa.empty() ? "." : mapa.c_str());
    if (!d)
        return;
    while (const dirent *e = ::readdir(d)) {
        if (std::strncmp(e->d_name, pocetak.c_str(), pocetak.size()) != 0)
            continue;
        // PID.N, both in digits.
        const char *c = e->d_name + pocetak.size();
        const char *od = c;
        long long pid = 0;
        while (*c >= '0' && *c <= '9' && pid <= INT_MAX)
            pid = pid * 10 + (*c++ - '0');
        if (c == od || *c != '.' || pid <= 0 || pid > INT_MAX)
            continue;
        od = ++c;
        while (*c >= '0' && *c <= '9')
            ++c;
        if (c == od || *c != '\0' || pid == ::getpid())
            continue;
        if (Zivi(pid))
            continue;
        const std::string ostaci = mapa + e->d_name;
        struct stat st {};
        if (::lstat(ostaci.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(ostaci.c_str());
    }
    ::closedir(d);
#else
    (void)ime;
#endif
}

bool ProcitajCijelu(const char *ime, std::string &bajtovi, int32_t &greska)
{
    const int fd = ::open(ime, O_RDONLY | Zastavice);
    if (fd < 0) {
        greska = errno;
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        greska = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        return false;
    }
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            greska = errno;
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        bajtovi.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

