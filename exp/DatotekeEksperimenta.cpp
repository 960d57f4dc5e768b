/*
 * Derives the names of an experiment's files from its base file or database, builds the text of a
 * configuration's parameter file, and writes files that the user named. The name functions only
 * compute and create nothing on disk. ZapisiDatoteku asks ObicnaIliNova whether the target may be
 * replaced or must be written in place, and returns an empty string on success.
 */
#include "exp/DatotekeEksperimenta.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "run/Datoteke.h"
#include "exp/Kljucevi.h"

namespace morvik::exp {

namespace fs = std::filesystem;

fs::path ZadanaBaza(const fs::path &osnova)
{
    fs::path baza = osnova;
    baza.replace_extension(".exp.sqlite");
    return baza;
}

fs::path ZadanaBazaUtrke(const fs::path &osnova)
{
    fs::path baza = osnova;
    baza.replace_extension(".tune.sqlite");
    return baza;
}

fs::path PutNajboljeg(const fs::path &baza)
{
    // b.tune.sqlite gives b.tune.best.ul; another ending is kept, so x.db gives x.db.best.ul.
    fs::path p = baza;
    if (p.extension() == ".sqlite")
        p.replace_extension();
    p += ".best.ul";
    return p;
}

fs::path MapaEksperimenta(const fs::path &baza)
{
    fs::path mapa = baza;
    // The added .d keeps the folder from having the database's own name.
    if (mapa.extension() == ".sqlite")
        mapa.replace_extension();
    else
        mapa += ".d";
    return mapa;
}

std::string ImeParametara(const Konfiguracija &k) { return k.Ime + ".ul"; }

std::string ImeRuna(const std::string &konfiguracija, uint32_t sjeme)
{
    // Seed 7 becomes 0007; a longer one such as 12345 stays whole.
    std::string s = std::to_string(sjeme);
    if (s.size() < 4)
        s.insert(0, 4 - s.size(), '0');
    return konfiguracija + "-s" + s;
}

std::string TekstKonfiguracije(const std::string &osnova, const Konfiguracija &k)
{
    if (k.Postavke.empty())
        return osnova;
    // A file without any CR LF but with bare line feeds keeps to them.
    const bool samoLf = osnova.find("\r\n") == std::string::npos && osnova.find('\n') != std::string::npos;
    const std::string krajReda = samoLf ? "\n" : "\r\n";

    std::string t = osnova;
    // Without a line end here the comment would run on from the base's last line.
    if (!t.empty() && t.back() != '\n')
        t += krajReda;
    t += "# morvik-exp " + k.Ime + ": " + OpisPostavki(k.Postavke) + krajReda;
    for (const Postavka &p : k.Postavke)
        t += RedKljuca(*NadjiKljuc(p.Kljuc), p.Vrijednost) + krajReda;
    return t;
}

}  // namespace morvik::exp

namespace morvik::exp {

fs::path MapaOd(const fs::path &put) { return put.has_parent_path() ? put.parent_path() : fs::path("."); }

bool ObicnaIliNova(const std::string &put)
{
    std::error_code ec;
    const auto s = fs::status(put, ec);
    return s.type() == fs::file_type::not_found || s.type() == fs::file_type::regular;
}

std::string ZapisiDatoteku(const std::string &put, const std::string &sadrzaj)
{
    std::error_code ec;
    if (fs::is_directory(put, ec))
        return "it is a folder";
    if (ObicnaIliNova(put)) {
        // A link is resolved first, so the write aims at the file behind it; when that fails, as
        // for a link to nothing, put is used as given.
        const fs::path cilj = fs::is_symlink(put, ec) ? fs::canonical(put, ec) : fs::path(put);
        return ZapisiAtomski(ec ? put : cilj.string(), sadrzaj);
    }
    const int fd = open(put.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return std::strerror(errno);
    int greska = 0;
    // write may take only part of the bytes, so od advances by what it took; after EINTR the same
    // part is tried again.
    for (std::size_t od = 0; od < sadrzaj.size() && greska == 0;) {
        const ssize_t n = write(fd, sadrzaj.data() + od, sadrzaj.size() - od);
        if (n < 0 && errno != EINTR)
            greska = errno;
        else if (n > 0)
            od += static_cast<std::size_t>(n);
    }
    if (close(fd) != 0 && greska == 0)
        greska = errno;
    return greska ? std::strerror(greska) : std::string();
}

}  // namespace morvik::exp
