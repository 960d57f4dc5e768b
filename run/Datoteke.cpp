#include "Datoteke.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace morvik {

namespace {

std::string Razlog(int greska) { return std::strerror(greska); }

}  // namespace

std::string ZapisiAtomski(const std::string &putanja, const std::string &sadrzaj, bool naDisk)
{
    // Created with an ordinary file's permissions (as the report files have),
    // under a name no other writer uses.
    static std::atomic<unsigned> brojac{0};
    const std::string privremena =
        putanja + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(brojac++);
    const int fd = ::open(privremena.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return Razlog(errno);
    int greska = 0;
    for (std::size_t od = 0; od < sadrzaj.size() && greska == 0;) {
        const ssize_t n = ::write(fd, sadrzaj.data() + od, sadrzaj.size() - od);
        if (n < 0 && errno != EINTR)
            greska = errno;
        else if (n > 0)
            od += static_cast<std::size_t>(n);
    }
    if (greska == 0 && naDisk && ::fsync(fd) != 0)
        greska = errno;
    if (::close(fd) != 0 && greska == 0)
        greska = errno;
    if (greska == 0 && ::rename(privremena.c_str(), putanja.c_str()) != 0)
        greska = errno;
    if (greska != 0) {
        ::unlink(privremena.c_str());
        return Razlog(greska);
    }
    return {};
}

bool IstaDatoteka(const std::string &a, const std::string &b)
{
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec))
        return true;
    const auto na = std::filesystem::absolute(a, ec).lexically_normal();
    if (ec)
        return false;
    const auto nb = std::filesystem::absolute(b, ec).lexically_normal();
    return !ec && na == nb;
}

}  // namespace morvik
