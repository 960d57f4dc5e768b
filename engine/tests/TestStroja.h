// What the engine's tests share: every test starts from a freshly loaded
// library with an empty folder of its own, and reads report files back.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "Stanje.h"

class TestStroja : public ::testing::Test {
protected:
    void SetUp() override
    {
        VratiPocetnoStanje();
        std::string predlozak = (std::filesystem::temp_directory_path() / "morvik-XXXXXX").string();
        ASSERT_NE(mkdtemp(predlozak.data()), nullptr);
        mapa = predlozak;
    }
    void TearDown() override
    {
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
