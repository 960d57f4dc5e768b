// The parameter file reader on any bytes, and what it loads checked and, if
// it can run, run for a generation (stopped at its end: no line written).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/MorvikDll.h"
#include "engine/Stanje.h"
#include "fuzz/Mapa.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *podaci, size_t n)
{
    const std::string ime = MapaFuzza() + "p.ul";
    std::FILE *f = std::fopen(ime.c_str(), "wb");
    if (!f || std::fwrite(podaci, 1, n, f) != n || std::fclose(f) != 0)
        std::abort();
    VratiPocetnoStanje();
    PostaviImeDat(ime.c_str());
    if (ucitaj_parametre() != MORVIK_UCITANO || ProvjeriParametre() != MORVIK_PARAMETRI_U_REDU)
        return 0;
    PostaviImeIzlaz((MapaFuzza() + "p.out").c_str());
    PostaviNext(2);
    vrsta();
    return 0;
}
