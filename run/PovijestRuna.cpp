#include "run/PovijestRuna.h"

#include "run/Brojevi.h"
#include "engine/MorvikDll.h"

namespace morvik {

PovijestRuna ProcitajPovijest()
{
    PovijestRuna p;
    std::vector<int32_t> gen(MORVIK_NAJVISE_NAPREDAKA);
    std::vector<double> v(MORVIK_NAJVISE_NAPREDAKA);
    const int32_t n = VratiNapretke(gen.data(), v.data(), MORVIK_NAJVISE_NAPREDAKA);
    for (int32_t i = 0; i < n; ++i)
        p.Napredci.push_back({gen[i], v[i]});

    gen.resize(MORVIK_NAJVISE_UZORAKA);
    std::vector<double> b(MORVIK_NAJVISE_UZORAKA), s(MORVIK_NAJVISE_UZORAKA), l(MORVIK_NAJVISE_UZORAKA);
    const int32_t m = VratiUzorke(gen.data(), b.data(), s.data(), l.data(), MORVIK_NAJVISE_UZORAKA);
    for (int32_t i = 0; i < m; ++i)
        p.Uzorci.push_back({gen[i], b[i], s[i], l[i]});
    return p;
}

int32_t GeneracijaNajbolje(const PovijestRuna &p)
{
    return p.Napredci.empty() ? -1 : p.Napredci.back().Generacija;
}

std::string CsvPovijesti(const PovijestRuna &p)
{
    std::string t = "generation,best,mean,worst\n";
    std::size_t i = 0, k = 0;
    while (i < p.Uzorci.size() || k < p.Napredci.size()) {
        const bool uzorak =
            k == p.Napredci.size() || (i < p.Uzorci.size() && p.Uzorci[i].Generacija <= p.Napredci[k].Generacija);
        if (uzorak) {
            const Uzorak &u = p.Uzorci[i++];
            t += std::to_string(u.Generacija) + "," + TocanRealni(u.Najbolja) + "," + TocanRealni(u.Srednja) +
                 "," + TocanRealni(u.Najlosija) + "\n";
        } else {
            const TockaNapretka &n = p.Napredci[k++];
            t += std::to_string(n.Generacija) + "," + TocanRealni(n.Vrijednost) + ",,\n";
        }
    }
    return t;
}

}  // namespace morvik
