// Test aids: a private folder, whole files, parameter files in the canonical
// layout, and programs run as child processes.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "run/Parametri.h"
#include "tests/podrska/Proces.h"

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

// Programs run as child processes.
using podrska::Ishod;
using podrska::OpcijeProcesa;
using podrska::Pokreni;
using podrska::Proces;

}  // namespace pomoc
