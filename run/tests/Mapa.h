// A fresh folder of the test's own, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Base fixture: each test gets its own folder, so tests running side by side do not meet.
class SMapom : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string predlozak = (std::filesystem::temp_directory_path() / "morvik-run-XXXXXX").string();
        // mkdtemp replaces the X's inside predlozak itself, hence the writable string copied to
        // mapa afterwards.
        ASSERT_NE(mkdtemp(predlozak.data()), nullptr);
        mapa = predlozak;
    }
    void TearDown() override
    {
        // With an error code, a failed removal does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(mapa, ec);
    }
    std::string Put(const std::string &ime) const { return (mapa / ime).string(); }
    void Pisi(const std::string &ime, const std::string &sadrzaj) const
    {
        // The temporary stream closes at the end of the statement, so the content is readable at
        // once.
        std::ofstream(mapa / ime, std::ios::binary) << sadrzaj;
    }
    static std::string Procitaj(const std::filesystem::path &p)
    {
        std::ifstream f(p, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    std::filesystem::path mapa;
};
