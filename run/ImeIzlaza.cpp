// The default output name, apart from the rest of the output's rules: it
// needs no file system, and the Windows driver uses it too.
#include "run/Izlaz.h"

namespace morvik {

std::string ZadaniIzlaz(const std::string &datoteka)
{
#ifdef _WIN32
    const std::size_t kosa = datoteka.find_last_of("/\\:");
#else
    const std::size_t kosa = datoteka.rfind('/');
#endif
    const std::size_t pocetak = kosa == std::string::npos ? 0 : kosa + 1;
    const std::size_t tocka = datoteka.rfind('.');
    if (tocka != std::string::npos && tocka > pocetak)
        return datoteka.substr(0, tocka) + ".out";
    return datoteka + ".out";
}

}  // namespace morvik
