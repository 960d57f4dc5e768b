#include "exp/Brava.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <utility>
#include <vector>

namespace morvik::exp {

namespace fs = std::filesystem;

namespace {

// The lock files this process holds: exit() removes them too.
std::mutex drzaneBrava;

void UkloniDrzane();

std::vector<std::string> &Drzane()
{
    static std::vector<std::string> d;
    // Registered after d is made, so called before d is destroyed.
    [[maybe_unused]] static const bool prijavljeno = std::atexit(UkloniDrzane) == 0;
    return d;
}

void UkloniDrzane()
{
    std::lock_guard<std::mutex> b(drzaneBrava);
    for (const std::string &p : Drzane())
        unlink(p.c_str());
    Drzane().clear();
}

std::string OpisSebe(const std::string &naredba)
{
    char racunalo[256] = {};
    if (gethostname(racunalo, sizeof racunalo - 1) != 0)
        std::strcpy(racunalo, "?");
    const std::time_t t = std::time(nullptr);
    std::tm u{};
    gmtime_r(&t, &u);
    char kada[32];
    std::strftime(kada, sizeof kada, "%Y-%m-%dT%H:%M:%SZ", &u);
    return "process " + std::to_string(getpid()) + " on " + racunalo + ", since " + kada + ": " +
           (naredba.empty() ? std::string("morvik-exp") : naredba);
}

std::string ProcitajDrzatelja(int fd)
{
    char buf[4096];
    const ssize_t n = pread(fd, buf, sizeof buf, 0);
    std::string s(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
        s.pop_back();
    std::replace_if(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; }, ' ');
    // Between its lock and its line the holder has not said who it is.
    return s.empty() ? "a morvik-exp that is just starting" : s;
}

std::string Razlog(const std::string &sto, const fs::path &put, int e)
{
    return "cannot " + sto + " the lock file '" + put.string() + "': " + std::strerror(e);
}

}  // namespace

fs::path PutBrave(const fs::path &baza)
{
    std::error_code ec;
    fs::path p = fs::weakly_canonical(baza, ec);
    if (ec)
        p = fs::absolute(baza, ec);
    p += ".lock";
    return p;
}

Brava::~Brava() { Pusti(); }

Brava::Brava(Brava &&o) noexcept { *this = std::move(o); }

Brava &Brava::operator=(Brava &&o) noexcept
{
    if (this != &o) {
        Pusti();
        fd_ = std::exchange(o.fd_, -1);
        put_ = std::move(o.put_);
    }
    return *this;
}

Brava::Ishod Brava::Uzmi(const fs::path &baza, const Zauzimanje &z, std::string &opis)
{
    Pusti();
    const fs::path put = PutBrave(baza);
    bool rekao = false;
    for (;;) {
        // Never through a link, and only an ordinary file: its bytes are
        // replaced by the holder's line.
        const int fd = open(put.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
        if (fd < 0) {
            opis = Razlog("make", put, errno);
            return Ishod::Greska;
        }
        struct stat st {};
        if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            opis = "the lock file '" + put.string() + "' is no ordinary file";
            close(fd);
            return Ishod::Greska;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int e = errno;
            if (e != EWOULDBLOCK) {
                close(fd);
                opis = Razlog("lock", put, e);
                return Ishod::Greska;
            }
            opis = ProcitajDrzatelja(fd);
            if (!z.Cekaj) {
                close(fd);
                return Ishod::Zauzeta;
            }
            if (z.Ceka && !rekao)
                z.Ceka(opis);
            rekao = true;
            int r;
            while ((r = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
            }
            if (r != 0) {
                const int e2 = errno;
                close(fd);
                opis = Razlog("lock", put, e2);
                return Ishod::Greska;
            }
        }
        // The holder before removed the file as it let go: a lock of that
        // file is no lock of the name, which a new file may hold by now.
        struct stat sada {};
        if (fstat(fd, &st) != 0 || lstat(put.c_str(), &sada) != 0 || st.st_ino != sada.st_ino ||
            st.st_dev != sada.st_dev) {
            close(fd);
            continue;
        }
        // Who holds it, for those refused; the lock holds without it.
        const std::string ja = OpisSebe(z.Naredba) + "\n";
        if (ftruncate(fd, 0) == 0) {
            [[maybe_unused]] const ssize_t n = pwrite(fd, ja.data(), ja.size(), 0);
        }
        fd_ = fd;
        put_ = put;
        std::lock_guard<std::mutex> b(drzaneBrava);
        Drzane().push_back(put_.string());
        opis.clear();
        return Ishod::Uzeta;
    }
}

void Brava::Pusti()
{
    if (fd_ < 0)
        return;
    {
        std::lock_guard<std::mutex> b(drzaneBrava);
        auto &d = Drzane();
        if (const auto i = std::find(d.begin(), d.end(), put_.string()); i != d.end())
            d.erase(i);
    }
    // Removed while still held: one waiting for it then finds it gone.
    unlink(put_.c_str());
    close(fd_);
    fd_ = -1;
}

}  // namespace morvik::exp
