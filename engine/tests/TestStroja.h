// What the engine's tests share: every test starts from a freshly loaded
// library with an empty folder of its own, and reads report files back.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/Stanje.h"

// While set, called with the value of every evaluation of the objective
// that the engine makes (engine_tests wraps the objective at link time).
extern void (*Ocjenjivac)(double vrijednost);

// A new, empty folder of the test's own in the system's temporary folder,
// named from prefiks; empty when none can be made.
inline std::filesystem::path NovaMapa(const std::string &prefiks)
{
#ifdef _WIN32
    std::random_device izvor;
    for (int pokusaj = 0; pokusaj < 100; ++pokusaj) {
        const std::filesystem::path p =
            std::filesystem::temp_directory_path() / (prefiks + std::to_string(izvor()));
        std::error_code greska;
        if (std::filesystem::create_directory(p, greska))
            return p;
    }
    return {};
#else
    std::string predlozak = (std::filesystem::temp_directory_path() / (prefiks + "XXXXXX")).string();
    return mkdtemp(predlozak.data()) ? std::filesystem::path(predlozak) : std::filesystem::path();
#endif
}

class TestStroja : public ::testing::Test {
protected:
    void SetUp() override
    {
        VratiPocetnoStanje();
        mapa = NovaMapa("morvik-");
        ASSERT_FALSE(mapa.empty());
    }
    void TearDown() override
    {
        Ocjenjivac = nullptr;
        VratiPocetnoStanje();
        std::error_code greska;
        std::filesystem::remove_all(mapa, greska);
    }

    std::filesystem::path mapa;
};

// A whole file's bytes; empty when it cannot be read.
inline std::string Procitaj(const std::filesystem::path &p)
{
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The lines of a report, each without its CR LF; an unfinished last line
// is left out.
inline std::vector<std::string> Linije(const std::string &s)
{
    std::vector<std::string> v;
    std::size_t od = 0;
    for (std::size_t kraj; (kraj = s.find("\r\n", od)) != std::string::npos; od = kraj + 2)
        v.push_back(s.substr(od, kraj - od));
    return v;
}
