#include "run/Ucitavanje.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/MorvikDll.h"

namespace morvik {

namespace {

// Why the engine could not open the file: the system's error number for it.
int ZastoNeOtvara(const std::string &datoteka)
{
    struct stat st {};
    if (::stat(datoteka.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return EISDIR;
    const int fd = ::open(datoteka.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno;
    ::close(fd);
    return EIO;
}

}  // namespace

Ucitavanje UcitajParametre(const std::string &datoteka)
{
    if (datoteka.size() > MORVIK_NAJDULJE_IME)
        return {Ucitavanje::PredugoIme, ENAMETOOLONG};
    if (datoteka.empty())
        return {Ucitavanje::NemaDatoteke, ENOENT};
    PostaviImeDat(datoteka.c_str());
    switch (ucitaj_parametre()) {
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
