#include "Statistika.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "Kraj.h"

namespace morvik::exp {

namespace {

constexpr double Nema = std::numeric_limits<double>::quiet_NaN();

}  // namespace

bool RunZavrsen(const ZapisRuna &r) { return r.Kraj == ImeKraja(Kraj::Zavrsen); }

double Kvantil(const std::vector<double> &x, double p)
{
    if (x.empty())
        return Nema;
    const double h = static_cast<double>(x.size() - 1) * p;
    const std::size_t i = static_cast<std::size_t>(std::floor(h));
    if (i + 1 >= x.size())
        return x.back();
    return x[i] + (h - static_cast<double>(i)) * (x[i + 1] - x[i]);
}

std::optional<int32_t> GeneracijaCilja(const ZapisRuna &r, double cilj)
{
    if (!r.Povijest.empty()) {
        for (const RedPovijesti &p : r.Povijest)
            if (p.Najbolja >= cilj)
                return p.Generacija;
        return std::nullopt;
    }
    if (r.Najbolja >= cilj)
        return r.GeneracijaNajbolje;
    return std::nullopt;
}

std::vector<double> NajboljeVrijednosti(const std::vector<ZapisRuna> &runovi, int konfiguracija)
{
    std::vector<double> v;
    for (const ZapisRuna &r : runovi)
        if (r.Konfiguracija == konfiguracija && RunZavrsen(r))
            v.push_back(r.Najbolja);
    std::sort(v.begin(), v.end());
    return v;
}

std::vector<StatistikaKonfiguracije> Statistika(const std::vector<ZapisKonfiguracije> &konfiguracije,
                                                const std::vector<ZapisRuna> &runovi, std::optional<double> cilj)
{
    std::vector<StatistikaKonfiguracije> rez;
    for (const ZapisKonfiguracije &k : konfiguracije) {
        StatistikaKonfiguracije s;
        s.Konfiguracija = k.K.Broj;
        s.Ime = k.K.Ime;
        s.Postavke = k.K.Postavke;

        // In the order of the seeds, so that the sums are always made alike.
        std::vector<const ZapisRuna *> svoji;
        for (const ZapisRuna &r : runovi)
            if (r.Konfiguracija == k.K.Broj)
                svoji.push_back(&r);
        std::sort(svoji.begin(), svoji.end(), [](auto *a, auto *b) { return a->Sjeme < b->Sjeme; });

        std::vector<double> vrijednosti;
        std::vector<double> generacije;
        for (const ZapisRuna *r : svoji) {
            if (!RunZavrsen(*r))
                continue;
            vrijednosti.push_back(r->Najbolja);
            if (cilj) {
                if (const auto g = GeneracijaCilja(*r, *cilj)) {
                    ++s.Dosegnulo;
                    if (*g >= 0)
                        generacije.push_back(*g);
                }
            }
        }
        s.Runova = static_cast<int>(vrijednosti.size());

        double zbroj = 0.0;
        for (double v : vrijednosti)
            zbroj += v;
        s.Srednja = s.Runova > 0 ? zbroj / s.Runova : Nema;
        double kvadrati = 0.0;
        for (double v : vrijednosti)
            kvadrati += (v - s.Srednja) * (v - s.Srednja);
        s.StdDev = s.Runova > 1 ? std::sqrt(kvadrati / (s.Runova - 1)) : Nema;

        std::sort(vrijednosti.begin(), vrijednosti.end());
        s.Medijan = Kvantil(vrijednosti, 0.5);
        s.Min = vrijednosti.empty() ? Nema : vrijednosti.front();
        s.Max = vrijednosti.empty() ? Nema : vrijednosti.back();

        std::sort(generacije.begin(), generacije.end());
        s.Udio = s.Runova > 0 ? static_cast<double>(s.Dosegnulo) / s.Runova : Nema;
        s.MedijanGeneracije = Kvantil(generacije, 0.5);
        rez.push_back(std::move(s));
    }
    return rez;
}

std::vector<TockaKonvergencije> Konvergencija(const std::vector<ZapisRuna> &runovi, int konfiguracija)
{
    std::map<int32_t, std::vector<double>> poGeneraciji;
    for (const ZapisRuna &r : runovi)
        if (r.Konfiguracija == konfiguracija && RunZavrsen(r))
            for (const RedPovijesti &p : r.Povijest)
                poGeneraciji[p.Generacija].push_back(p.Najbolja);

    std::vector<TockaKonvergencije> t;
    t.reserve(poGeneraciji.size());
    for (auto &[g, v] : poGeneraciji) {
        std::sort(v.begin(), v.end());
        t.push_back({g, Kvantil(v, 0.25), Kvantil(v, 0.5), Kvantil(v, 0.75)});
    }
    return t;
}

}  // namespace morvik::exp
