// The checkpoint reader on any bytes: what it takes in must run a
// generation and be written again. The first byte of an input is not part
// of the checkpoint: its bit 0 makes the body's length fit the bytes, its
// bit 1 the checksum, so that most inputs get past them to the reader's own
// checks.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/KontrolnaTocka.h"
#include "engine/MorvikDll.h"
#include "engine/Stanje.h"
#include "fuzz/Mapa.h"

namespace {

constexpr size_t Zaglavlje = 8 + 4 + 8;  // the mark, the version, the body's length

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *podaci, size_t n)
{
    if (n == 0)
        return 0;
    std::string b(reinterpret_cast<const char *>(podaci) + 1, n - 1);
    if ((podaci[0] & 1) && b.size() >= Zaglavlje + 4) {
        const uint64_t tijelo = b.size() - Zaglavlje - 4;
        for (int i = 0; i < 8; ++i)
            b[12 + i] = static_cast<char>(tijelo >> (8 * i));
    }
    if ((podaci[0] & 2) && b.size() >= 4) {
        const uint32_t crc = Crc32(0, reinterpret_cast<const unsigned char *>(b.data()), b.size() - 4);
        for (int i = 0; i < 4; ++i)
            b[b.size() - 4 + i] = static_cast<char>(crc >> (8 * i));
    }
    VratiPocetnoStanje();
    const std::string stanje = MapaFuzza() + "s.mkt";
    if (UcitajStanjeIz(b, stanje.c_str(), 0, nullptr) != MORVIK_STANJE_U_REDU)
        return 0;
    ProvjeriIzvjestajStanja((MapaFuzza() + "nema.out").c_str(), nullptr);
    // One generation, stopped at its end (no line written), then saved.
    PostaviImeIzlaz((MapaFuzza() + "r.out").c_str());
    PostaviNext(2);
    NastaviVrstu();
    SpremiStanje(stanje.c_str(), nullptr);
    return 0;
}
