// A folder of the fuzz target's own for the files it writes, made at its
// first use and removed at the end; its name ends in '/'.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

inline const std::string &MapaFuzza()
{
    static const std::string mapa = [] {
        std::string predlozak = (std::filesystem::temp_directory_path() / "morvik-fuzz-XXXXXX").string();
        if (!mkdtemp(predlozak.data()))
            std::abort();
        return predlozak + "/";
    }();
    // Removed when the fuzzer ends its run (kept after a crash).
    static const int pospremi = std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(mapa, ec);
    });
    (void)pospremi;
    return mapa;
}
