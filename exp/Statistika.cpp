/*
 * Reduces stored runs to figures per configuration: a summary of the best values, how many runs
 * reached a target and when, and a convergence curve over the generations. RunZavrsen decides in
 * each of these which runs count, and NaN best values are dropped before any sorting, because NaN
 * has no place in the order std::sort relies on. Kvantil then reads medians and quartiles from the
 * sorted vectors. A statistic that cannot be computed is NaN, and the tables test for that.
 */
#include "exp/Statistika.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "run/Kraj.h"

namespace morvik::exp {

namespace {

constexpr double Nema = std::numeric_limits<double>::quiet_NaN();
constexpr std::size_t NajviseTocaka = 1000;  // of a convergence curve

}  // namespace

bool RunZavrsen(const ZapisRuna &r) { return r.Kraj == ImeKraja(Kraj::Zavrsen); }

// For x = {1, 2, 4, 8} and p = 0.25, h = 3 * 0.25 = 0.75 and i = 0, so the result is 1 + 0.75 * (2
// - 1) = 1.75.
double Kvantil(const std::vector<double> &x, double p)
{
    if (x.empty())
        return Nema;
    const double h = static_cast<double>(x.size() - 1) * p;
    const std::size_t i = static_cast<std::size_t>(std::floor(h));
    // With p = 1 or a single value, i is the last index and there is no x[i + 1] to interpolate
    // towards.
    if (i + 1 >= x.size())
        return x.back();
    return x[i] + (h - static_cast<double>(i)) * (x[i + 1] - x[i]);
}

std::optional<int32_t> GeneracijaCilja(const ZapisRuna &r, double cilj)
{
    if (!r.Povijest.empty()) {
        // The first hit is the earliest generation only because the rows are in order of
        // generation. A NaN value compares false and is passed over.
        for (const RedPovijesti &p : r.Povijest)
            if (p.Najbolja >= cilj)
                return p.Generacija;
        // When there is a history, it alone decides: the run's own Najbolja is not consulted.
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
        if (r.Konfiguracija == konfiguracija && RunZavrsen(r) && !std::isnan(r.Najbolja))
            v.push_back(r.Najbolja);
    std::sort(v.begin(), v.end());
    return v;
}

bool ImaBezBroja(const std::vector<StatistikaKonfiguracije> &s)
{
    return std::any_of(s.begin(), s.end(), [](const StatistikaKonfiguracije &k) { return k.BezBroja > 0; });
}

std::vector<StatistikaKonfiguracije> Statistika(const std::vector<ZapisKonfiguracije> &konfiguracije,
                                                const std::vector<ZapisRuna> &runovi, std::optional<double> cilj)
{
    std::vector<StatistikaKonfiguracije> rez;
    // A configuration without runs still gets its entry, with zero counts and NaN statistics, so
    // that entry i stays the configuration at index i.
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
            ++s.Runova;
            // A NaN run stays in Runova and so in the denominator of Udio: of 4 finished runs, one
            // NaN and two that reached the target, Udio is 2 / 4 = 0.5.
            if (std::isnan(r->Najbolja))
                ++s.BezBroja;
            else
                vrijednosti.push_back(r->Najbolja);
            if (cilj) {
                if (const auto g = GeneracijaCilja(*r, *cilj)) {
                    ++s.Dosegnulo;
                    // A generation of -1 means reached, but unknown when: the run counts in
                    // Dosegnulo and stays out of the median.
                    if (*g >= 0)
                        generacije.push_back(*g);
                }
            }
        }
        const std::size_t n = vrijednosti.size();

        double zbroj = 0.0;
        for (double v : vrijednosti)
            zbroj += v;
        s.Srednja = n > 0 ? zbroj / static_cast<double>(n) : Nema;
        double kvadrati = 0.0;
        for (double v : vrijednosti)
            kvadrati += (v - s.Srednja) * (v - s.Srednja);
        // For {1, 2, 6} the mean is 3 and the squares add up to 4 + 1 + 9 = 14, which gives
        // sqrt(14 / 2), about 2.65.
        s.StdDev = n > 1 ? std::sqrt(kvadrati / static_cast<double>(n - 1)) : Nema;

        // Sorted only after the sums, since floating-point addition depends on the order of its
        // terms.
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
    std::vector<const std::vector<RedPovijesti> *> povijesti;
    std::vector<int32_t> generacije;
    for (const ZapisRuna &r : runovi)
        if (r.Konfiguracija == konfiguracija && RunZavrsen(r) && !r.Povijest.empty()) {
            povijesti.push_back(&r.Povijest);
            for (const RedPovijesti &p : r.Povijest)
                generacije.push_back(p.Generacija);
        }
    std::sort(generacije.begin(), generacije.end());
    generacije.erase(std::unique(generacije.begin(), generacije.end()), generacije.end());
    // Enough points for a smooth curve, evenly over the generations.
    if (generacije.size() > NajviseTocaka) {
        const double od = generacije.front();
        const double do_ = generacije.back();
        generacije.clear();
        // Both ends are kept: i = 0 gives od and i = 999 gives do_. Generations 0 to 1998 become
        // 0, 2, 4 and so on up to 1998.
        for (std::size_t i = 0; i < NajviseTocaka; ++i)
            generacije.push_back(static_cast<int32_t>(
                std::llround(od + (do_ - od) * static_cast<double>(i) / static_cast<double>(NajviseTocaka - 1))));
        generacije.erase(std::unique(generacije.begin(), generacije.end()), generacije.end());
    }

    // A history holds the best value where it changed: between its rows it
    // keeps the value of the row before.
    std::vector<std::size_t> kazaljke(povijesti.size(), 0);
    std::vector<TockaKonvergencije> t;
    t.reserve(generacije.size());
    for (const int32_t g : generacije) {
        std::vector<double> v;
        for (std::size_t i = 0; i < povijesti.size(); ++i) {
            const auto &p = *povijesti[i];
            // The number of rows of this history up to g. As g only grows, the cursor never steps
            // back and each history is walked once for the whole curve.
            std::size_t &k = kazaljke[i];
            while (k < p.size() && p[k].Generacija <= g)
                ++k;
            // While k is 0 the run has no row yet and is left out. With rows at generations 0 and
            // 10, g = 7 stops at k = 1 and takes the row of generation 0; after its last row a run
            // keeps that row's value.
            if (k > 0 && !std::isnan(p[k - 1].Najbolja))
                v.push_back(p[k - 1].Najbolja);
        }
        std::sort(v.begin(), v.end());
        t.push_back({g, Kvantil(v, 0.25), Kvantil(v, 0.5), Kvantil(v, 0.75)});
    }
    return t;
}

}  // namespace morvik::exp
