#include "engine/CijeleDatoteke.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <windows.h>
#endif

#include <atomic>
#include <cerrno>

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
#else
constexpr int Zastavice = O_CLOEXEC;
int Sinkroniziraj(int fd) { return ::fsync(fd); }
int PreimenujPreko(const char *od, const char *u) { return ::rename(od, u) == 0 ? 0 : errno; }
#endif

}  // namespace

int32_t ZapisiAtomski(const char *ime, const std::string &bajtovi, bool naDisk)
{
    static std::atomic<unsigned> brojac{0};
    const std::string privremena =
        std::string(ime) + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(brojac++);
    const int fd = ::open(privremena.c_str(), O_WRONLY | O_CREAT | O_EXCL | Zastavice, 0666);
    if (fd < 0)
        return errno;
    int greska = 0;
    for (size_t od = 0; od < bajtovi.size() && greska == 0;) {
        const ssize_t n = ::write(fd, bajtovi.data() + od, bajtovi.size() - od);
        if (n < 0 && errno != EINTR)
            greska = errno;
        else if (n > 0)
            od += static_cast<size_t>(n);
    }
    if (greska == 0 && naDisk && Sinkroniziraj(fd) != 0)
        greska = errno;
    if (::close(fd) != 0 && greska == 0)
        greska = errno;
    if (greska == 0)
        greska = PreimenujPreko(privremena.c_str(), ime);
    if (greska != 0)
        ::unlink(privremena.c_str());
    return greska;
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

