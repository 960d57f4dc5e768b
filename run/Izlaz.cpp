/*
 * Checks and prepares the places a run writes to: its report and the files beside it. A new run
 * goes through PripremiIzlaz, which removes or empties an old report, and a resumed one through
 * NastaviIzlaz, which cuts it back to the length the engine gives; both start with
 * ProvjeriImeIzlaza and end by naming the output to the engine. ProvjeriIzlaz only looks and
 * changes nothing. PripremiSporednu readies a side file before SporednaDatoteka::Zapisi writes it.
 * An empty optional means success, and the caller's object is assigned only then.
 */
#include "run/Izlaz.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "run/Datoteke.h"
#include "engine/CijeleDatoteke.h"
#include "engine/MorvikDll.h"

namespace morvik {

namespace {

// The folder part of a name, "" for the current folder.
std::string MapaOd(const std::string &ime)
{
    // The slash stays in, so "/a.out" gives "/" and not the empty text that stands for the current
    // folder.
    const std::size_t kosa = ime.rfind('/');
    return kosa == std::string::npos ? std::string() : ime.substr(0, kosa + 1);
}

std::optional<GreskaIzlaza> Greska(GreskaIzlaza::Uzrok v, int e = 0) { return GreskaIzlaza{v, e}; }

// The folder a file is named in exists (a bare name: the current one).
std::optional<GreskaIzlaza> MapaPostoji(const std::string &ime)
{
    const std::string mapa = MapaOd(ime);
    struct stat st {};
    if (!mapa.empty() && ::stat(mapa.c_str(), &st) != 0)
        return Greska(GreskaIzlaza::NemaMape, errno);
    if (!mapa.empty() && !S_ISDIR(st.st_mode))
        return Greska(GreskaIzlaza::NemaMape, ENOTDIR);
    return std::nullopt;
}

// The folder of a file to be made anew in it exists and can be written.
std::optional<GreskaIzlaza> MapaZaPisanje(const std::string &ime)
{
    if (auto g = MapaPostoji(ime))
        return g;
    const std::string mapa = MapaOd(ime);
    // Making or removing an entry in a folder needs both write and search permission, hence the
    // two flags together.
    if (::access(mapa.empty() ? "." : mapa.c_str(), W_OK | X_OK) != 0)
        return Greska(GreskaIzlaza::NeMozeSePisati, errno);
    return std::nullopt;
}

}  // namespace

void ImenujIzlaz(const std::string &izlaz) { PostaviImeIzlaz(izlaz.c_str()); }

std::string ZadnjiZapisUz(const std::string &izlaz)
{
    // The first call, with no buffer, only asks for the length; the one byte more holds the
    // closing NUL.
    const int32_t n = ImeZadnjegZapisa(izlaz.c_str(), nullptr, 0);
    std::vector<char> buf(static_cast<std::size_t>(n) + 1);
    ImeZadnjegZapisa(izlaz.c_str(), buf.data(), static_cast<int32_t>(buf.size()));
    return std::string(buf.data());
}

std::optional<GreskaIzlaza> ProvjeriImeIzlaza(const std::string &izlaz, const std::string &parametarska)
{
    if (izlaz.size() > MORVIK_NAJDULJE_IME)
        return Greska(GreskaIzlaza::PredugoIme, ENAMETOOLONG);
    if (izlaz.empty() || izlaz.back() == '/')
        return Greska(GreskaIzlaza::ImeMape);
    // A report kept in the latest-record file would be cut by every record.
    if (izlaz.substr(MapaOd(izlaz).size()) == MORVIK_ZADNJI_ZAPIS)
        return Greska(GreskaIzlaza::ImeZadnjegZapisa);
    if (!parametarska.empty()) {
        // PripremiIzlaz removes an old regular file of this name, so a report named as the
        // parameter file would destroy the run's input.
        if (IstaDatoteka(izlaz, parametarska))
            return Greska(GreskaIzlaza::ParametarskaDatoteka);
        if (IstaDatoteka(ZadnjiZapisUz(izlaz), parametarska))
            return Greska(GreskaIzlaza::ZadnjiJeParametarska);
    }
    return std::nullopt;
}

std::optional<GreskaIzlaza> ProvjeriIzlaz(const std::string &izlaz, const std::string &parametarska)
{
    if (auto g = ProvjeriImeIzlaza(izlaz, parametarska))
        return g;
    if (auto g = MapaPostoji(izlaz))
        return g;
    struct stat st {};
    if (::stat(izlaz.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode))
            return Greska(GreskaIzlaza::NeMozeSePisati, EISDIR);
        // A device or FIFO is written as it is.
        if (::access(izlaz.c_str(), W_OK) != 0)
            return Greska(GreskaIzlaza::NeMozeSePisati, errno);
        return std::nullopt;
    }
    // A new file, or an old report removed and made anew: the folder is written.
    return MapaZaPisanje(izlaz);
}

Opisnik::Opisnik(Opisnik &&o) noexcept : fd_(std::exchange(o.fd_, -1)) {}

Opisnik &Opisnik::operator=(Opisnik &&o) noexcept
{
    if (this != &o) {
        Zatvori();
        fd_ = std::exchange(o.fd_, -1);
    }
    return *this;
}

void Opisnik::Zatvori()
{
    // fd_ becomes -1 before the close, so a second Zatvori, or one on a moved-from object, does
    // nothing.
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
}

std::optional<GreskaIzlaza> PripremiIzlaz(const std::string &izlaz, const std::string &parametarska,
                                          PripremljeniIzlaz &pripremljeni)
{
    if (auto g = ProvjeriImeIzlaza(izlaz, parametarska))
        return g;
    if (auto g = MapaPostoji(izlaz))
        return g;
    struct stat st {};

    PripremljeniIzlaz p;
    p.ime_ = izlaz;
    struct stat link {};
    // lstat looks at the name itself: a link is not removed, so it stays and the file it points to
    // is emptied further down.
    const bool postoji = ::lstat(izlaz.c_str(), &link) == 0;
    if (postoji && S_ISREG(link.st_mode)) {
        // An old report: the engine appends, so each run starts afresh.
        if (::unlink(izlaz.c_str()) != 0)
            return Greska(GreskaIzlaza::NeMozeSeObrisati, errno);
    }
    const bool cilj = ::stat(izlaz.c_str(), &st) == 0;
    if (cilj && S_ISFIFO(st.st_mode)) {
        p.obicna_ = false;
        // Without a reader a non-blocking open fails at once with ENXIO, where a blocking one
        // would wait. The descriptor is kept in cijev_, so the FIFO has a writer for as long as
        // the prepared output lives.
        p.cijev_ = Opisnik(::open(izlaz.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
        if (p.cijev_.Fd() < 0)
            return Greska(errno == ENXIO ? GreskaIzlaza::CijevBezCitaca : GreskaIzlaza::NeMozeSePisati, errno);
    } else if (cilj && !S_ISREG(st.st_mode)) {
        // A device: written as it is.
        p.obicna_ = false;
        // Opened only to learn whether it can be written; a folder comes here too and fails with
        // EISDIR.
        const int fd = ::open(izlaz.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return Greska(GreskaIzlaza::NeMozeSePisati, errno);
        ::close(fd);
    } else {
        // A new file, or the file a link points to: created or emptied now,
        // so that one that cannot be written is told before the run.
        const int fd = ::open(izlaz.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        // MapaPostoji has already passed, so ENOENT here can come from a link whose target lies in
        // a folder that does not exist.
        if (fd < 0)
            return Greska(errno == ENOENT ? GreskaIzlaza::NemaMape : GreskaIzlaza::NeMozeSePisati, errno);
        ::close(fd);
    }
    // The engine gets the name only when no step can fail any more, so a refused output leaves its
    // earlier name in place.
    PostaviImeIzlaz(izlaz.c_str());
    pripremljeni = std::move(p);
    return std::nullopt;
}

}  // namespace morvik

namespace morvik {

std::optional<GreskaIzlaza> NastaviIzlaz(const std::string &izlaz, const std::string &parametarska,
                                         PripremljeniIzlaz &pripremljeni, bool *bezZbroja)
{
    if (auto g = ProvjeriImeIzlaza(izlaz, parametarska))
        return g;
    int32_t greska = 0;
    const int32_t kod = ProvjeriIzvjestajStanja(izlaz.c_str(), &greska);
    switch (kod) {
    case MORVIK_IZVJESTAJ_ISTI:
    case MORVIK_IZVJESTAJ_BEZ_ZBROJA:
        break;
    case MORVIK_IZVJESTAJ_DRUGI:
        return Greska(GreskaIzlaza::DrugiIzvjestaj);
    case MORVIK_IZVJESTAJ_DATOTEKA:
        return Greska(GreskaIzlaza::NeMozeSePisati, greska);
    default:
        return Greska(GreskaIzlaza::KraciIzvjestaj);
    }
    // MORVIK_IZVJESTAJ_BEZ_ZBROJA does not stop the run; a caller that passes a pointer learns of
    // it, even when a later step fails.
    if (bezZbroja)
        *bezZbroja = kod == MORVIK_IZVJESTAJ_BEZ_ZBROJA;
    // Bytes past this length are cut, because the engine appends: with a length of 700, a report
    // of 900 bytes loses its last 200.
    const int64_t duljina = VratiDuljinuIzvjestaja();
    struct stat st {};
    // A report of no bytes yet may be missing: it is begun now.
    if (::stat(izlaz.c_str(), &st) != 0 && duljina == 0) {
        const int fd = ::open(izlaz.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0)
            return Greska(errno == ENOENT ? GreskaIzlaza::NemaMape : GreskaIzlaza::NeMozeSePisati, errno);
        ::close(fd);
    } else if (::truncate(izlaz.c_str(), duljina) != 0) {
        return Greska(GreskaIzlaza::NeMozeSePisati, errno);
    }
    PripremljeniIzlaz p;
    p.ime_ = izlaz;
    PostaviImeIzlaz(izlaz.c_str());
    pripremljeni = std::move(p);
    return std::nullopt;
}

}  // namespace morvik

namespace morvik {

std::string SporednaDatoteka::Zapisi(const std::string &sadrzaj, bool naDisk)
{
    if (cijev_.Fd() < 0)
        return ZapisiAtomski(ime_, sadrzaj, naDisk);
    std::string razlog;
    // write may take only a part: if it accepts 60 of 100 bytes, the next turn starts at 60. EINTR
    // leaves od alone and tries again; another error ends the loop through razlog.
    for (std::size_t od = 0; od < sadrzaj.size() && razlog.empty();) {
        const ssize_t n = ::write(cijev_.Fd(), sadrzaj.data() + od, sadrzaj.size() - od);
        if (n < 0 && errno != EINTR)
            razlog = std::strerror(errno);
        else if (n > 0)
            od += static_cast<std::size_t>(n);
    }
    // Closing lets the reader see the end of the text. The object then holds no pipe, so it writes
    // to this descriptor in one call only.
    cijev_.Zatvori();
    return razlog;
}

std::optional<GreskaIzlaza> PripremiSporednu(const std::string &ime, SporednaDatoteka::Oblik oblik,
                                             SporednaDatoteka &pripremljena)
{
    std::string cilj;
    if (const int32_t e = KonacnoIme(ime.c_str(), cilj); e != 0)
        return Greska(GreskaIzlaza::NeMozeSePisati, e);
    SporednaDatoteka p;
    p.ime_ = ime;
    struct stat st {};
    if (::stat(cilj.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode))
            return Greska(GreskaIzlaza::NeMozeSePisati, EISDIR);
        if (oblik == SporednaDatoteka::Oblik::Obicna)
            return Greska(GreskaIzlaza::NijeObicna);
        const int fd = ::open(cilj.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return Greska(errno == ENXIO && S_ISFIFO(st.st_mode) ? GreskaIzlaza::CijevBezCitaca
                                                                 : GreskaIzlaza::NeMozeSePisati,
                          errno);
        // O_NONBLOCK served the open only. Left on, a full pipe would make write fail with EAGAIN,
        // which Zapisi takes for a failure, giving up half way.
        if (S_ISFIFO(st.st_mode)) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            p.cijev_ = Opisnik(fd);
        } else {
            ::close(fd);  // a device: opened again when written
        }
    } else {
        // ZapisiAtomski makes a temporary file beside the target and renames it, so the folder
        // must be writable even where the file already exists.
        if (auto g = MapaZaPisanje(cilj))
            return g;
        ObrisiOstatke(cilj);
    }
    pripremljena = std::move(p);
    return std::nullopt;
}

}  // namespace morvik
