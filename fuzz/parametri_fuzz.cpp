// The parameter file reader on any bytes, and what it loads checked and, if
// it can run, run for a generation (stopped at its end: no line written).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/MorvikDll.h"
#include "engine/Stanje.h"

namespace {

const std::string &Mapa()
{
    static const std::string mapa = [] {
        std::string predlozak = (std::filesystem::temp_directory_path() / "morvik-fuzz-XXXXXX").string();
        if (!mkdtemp(predlozak.data()))
            std::abort();
        return predlozak + "/";
    }();
    return mapa;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *podaci, size_t n)
{
    const std::string ime = Mapa() + "p.ul";
    std::FILE *f = std::fopen(ime.c_str(), "wb");
    if (!f || std::fwrite(podaci, 1, n, f) != n || std::fclose(f) != 0)
        std::abort();
    VratiPocetnoStanje();
    PostaviImeDat(ime.c_str());
    if (ucitaj_parametre() != MORVIK_UCITANO || ProvjeriParametre() != MORVIK_PARAMETRI_U_REDU)
        return 0;
    PostaviImeIzlaz((Mapa() + "p.out").c_str());
    PostaviNext(2);
    vrsta();
    return 0;
}
