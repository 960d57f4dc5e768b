// A folder of the fuzz target's own for the files it writes, made at its
// first use; its name ends in '/'.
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
    return mapa;
}
