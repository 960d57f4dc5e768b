#include "run/Ucitavanje.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>

#include "engine/MorvikDll.h"
#include "run/Parametri.h"

namespace morvik {

namespace {

// Why the engine could not open the file: the system's error number for it.
int ZastoNeOtvara(const std::string &datoteka)
{
    struct stat st {};
    // Opening a folder read-only succeeds, so only stat can tell this case.
    if (::stat(datoteka.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return EISDIR;
    // O_NONBLOCK keeps a FIFO without a writer from blocking the open.
    const int fd = ::open(datoteka.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno;
    ::close(fd);
    // The file opens now, so no errno explains the engine's failure.
    return EIO;
}

// What the engine holds from the last preparation: the file as it was when
// read, and the count of loads then.
struct Otisak {
    std::string Datoteka;
    dev_t Uredaj = 0;
    ino_t Cvor = 0;
    off_t Velicina = -1;
    struct timespec Promjena {};
    uint64_t Ucitavanje = 0;
};

std::atomic<uint64_t> brojUcitavanja{0};
std::mutex bravaOtiska;
std::optional<Otisak> zadnjiOtisak;
PripremaRuna zadnjaPriprema;

std::optional<Otisak> OtisakDatoteke(const std::string &datoteka)
{
    struct stat st {};
    if (::stat(datoteka.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    Otisak o;
    o.Datoteka = datoteka;
    o.Uredaj = st.st_dev;
    o.Cvor = st.st_ino;
    o.Velicina = st.st_size;
    o.Promjena = st.st_mtim;
    return o;
}

bool Isti(const Otisak &a, const Otisak &b)
{
    return a.Datoteka == b.Datoteka && a.Uredaj == b.Uredaj && a.Cvor == b.Cvor &&
           a.Velicina == b.Velicina && a.Promjena.tv_sec == b.Promjena.tv_sec &&
           a.Promjena.tv_nsec == b.Promjena.tv_nsec;
}

}  // namespace

void ParametriPromijenjeni() { ++brojUcitavanja; }

PripremaRuna PripremiRun(const std::string &datoteka)
{
    std::lock_guard<std::mutex> b(bravaOtiska);
    std::optional<Otisak> sada = OtisakDatoteke(datoteka);
    if (sada && zadnjiOtisak && zadnjiOtisak->Ucitavanje == brojUcitavanja && Isti(*sada, *zadnjiOtisak) &&
        std::strcmp(VratiImeDat(), datoteka.c_str()) == 0)
        return zadnjaPriprema;
    zadnjiOtisak.reset();
    PripremaRuna p;
    p.Ucitano = UcitajParametre(datoteka);
    if (p.Ucitano.Rezultat != Ucitavanje::Ucitano)
        return p;
    p.Prekrsaj = PrekrsajStroja();
    // The stamp taken before the read: a file saved while it was read
    // differs from it, and is read again next time.
    if (sada) {
        sada->Ucitavanje = brojUcitavanja;
        zadnjiOtisak = sada;
        zadnjaPriprema = p;
    }
    return p;
}

Ucitavanje UcitajParametre(const std::string &datoteka)
{
    if (datoteka.size() > MORVIK_NAJDULJE_IME)
        return {Ucitavanje::PredugoIme, ENAMETOOLONG};
    if (datoteka.empty())
        return {Ucitavanje::NemaDatoteke, ENOENT};
    ++brojUcitavanja;
    PostaviImeDat(datoteka.c_str());
    // The file's values alone: nothing of a file loaded before, which a
    // fresh process would not have either.
    switch (UcitajParametreIznova()) {
    case MORVIK_UCITANO:
        return {Ucitavanje::Ucitano, 0};
    case MORVIK_LOSA_DATOTEKA:
        return {Ucitavanje::Losa, 0};
    case MORVIK_RUN_U_TIJEKU:
        return {Ucitavanje::UTijeku, 0};
    default:
        return {Ucitavanje::NemaDatoteke, ZastoNeOtvara(datoteka)};
    }
}

void ImenujParametre(const std::string &datoteka) { PostaviImeDat(datoteka.c_str()); }

}  // namespace morvik
