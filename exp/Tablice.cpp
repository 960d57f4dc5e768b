#include "exp/Tablice.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "run/Brojevi.h"

namespace morvik::exp {

namespace {

// Six significant digits for the table: enough to tell runs apart, short
// enough to read.
std::string Kratko(double v)
{
    if (std::isnan(v))
        return "-";
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
    return std::string(buf, r.ptr);
}

std::string Prazno(double v) { return std::isnan(v) ? std::string() : TocanRealni(v); }

// A CSV field, quoted when it holds a separator, quote or line break.
std::string Polje(const std::string &s)
{
    if (s.find_first_of(",\"\r\n") == std::string::npos)
        return s;
    std::string q = "\"";
    for (char c : s) {
        if (c == '"')
            q += '"';
        q += c;
    }
    return q + "\"";
}

std::string Red(const std::vector<std::string> &polja)
{
    std::string r;
    for (std::size_t i = 0; i < polja.size(); ++i)
        r += (i ? "," : "") + Polje(polja[i]);
    return r + "\n";
}

std::string Vrijednost(const std::vector<Postavka> &postavke, const std::string &kljuc)
{
    for (const Postavka &p : postavke)
        if (p.Kljuc == kljuc)
            return p.Vrijednost;
    return {};
}

// Left-aligned first columns (names and settings), the numbers right-aligned.
std::string Poravnaj(const std::vector<std::vector<std::string>> &redovi, std::size_t lijevih)
{
    std::vector<std::size_t> sirine;
    for (const auto &r : redovi) {
        sirine.resize(std::max(sirine.size(), r.size()));
        for (std::size_t i = 0; i < r.size(); ++i)
            sirine[i] = std::max(sirine[i], r[i].size());
    }
    std::string t;
    for (const auto &r : redovi) {
        std::string red;
        for (std::size_t i = 0; i < r.size(); ++i) {
            const std::string popuna(sirine[i] - r[i].size(), ' ');
            if (i)
                red += "  ";
            red += i < lijevih ? r[i] + popuna : popuna + r[i];
        }
        while (!red.empty() && red.back() == ' ')
            red.pop_back();
        t += red + "\n";
    }
    return t;
}

}  // namespace

std::string TablicaStatistike(const std::vector<StatistikaKonfiguracije> &s, const std::vector<Variranje> &variranja,
                              std::optional<double> cilj)
{
    std::vector<std::vector<std::string>> redovi;
    std::vector<std::string> zaglavlje{"config"};
    for (const Variranje &v : variranja)
        zaglavlje.push_back(v.Kljuc);
    zaglavlje.push_back("runs");
    const bool bezBroja = ImaBezBroja(s);
    if (bezBroja)
        zaglavlje.push_back("NaN");
    for (const char *n : {"median", "mean", "sd", "min", "max"})
        zaglavlje.push_back(n);
    if (cilj) {
        zaglavlje.push_back("reached");
        zaglavlje.push_back("median gen");
    }
    redovi.push_back(zaglavlje);

    for (const StatistikaKonfiguracije &k : s) {
        std::vector<std::string> r{k.Ime};
        for (const Variranje &v : variranja)
            r.push_back(Vrijednost(k.Postavke, v.Kljuc));
        r.push_back(std::to_string(k.Runova));
        if (bezBroja)
            r.push_back(std::to_string(k.BezBroja));
        for (double x : {k.Medijan, k.Srednja, k.StdDev, k.Min, k.Max})
            r.push_back(Kratko(x));
        if (cilj) {
            r.push_back(std::isnan(k.Udio) ? "-" : Kratko(std::round(k.Udio * 1000.0) / 10.0) + "%");
            r.push_back(Kratko(k.MedijanGeneracije));
        }
        redovi.push_back(std::move(r));
    }
    std::string t = Poravnaj(redovi, 1 + variranja.size());
    if (bezBroja)
        t += "NaN: runs whose best value is no number; median to max leave them out\n";
    if (cilj)
        t += "reached: share of runs whose best value came to at least " + Kratko(*cilj) +
             "; median gen: the median generation at which they did\n";
    return t;
}

std::string CsvSazetka(const std::vector<StatistikaKonfiguracije> &s, const std::vector<Variranje> &variranja,
                       std::optional<double> cilj)
{
    std::vector<std::string> z{"configuration"};
    for (const Variranje &v : variranja)
        z.push_back(v.Kljuc);
    z.push_back("runs");
    const bool bezBroja = ImaBezBroja(s);
    if (bezBroja)
        z.push_back("nan_runs");
    for (const char *n : {"median", "mean", "sd", "min", "max"})
        z.push_back(n);
    if (cilj)
        for (const char *n : {"target", "reached", "share_reached", "median_generation_reached"})
            z.push_back(n);
    std::string t = Red(z);
    for (const StatistikaKonfiguracije &k : s) {
        std::vector<std::string> r{k.Ime};
        for (const Variranje &v : variranja)
            r.push_back(Vrijednost(k.Postavke, v.Kljuc));
        r.push_back(std::to_string(k.Runova));
        if (bezBroja)
            r.push_back(std::to_string(k.BezBroja));
        for (double x : {k.Medijan, k.Srednja, k.StdDev, k.Min, k.Max})
            r.push_back(Prazno(x));
        if (cilj) {
            r.push_back(TocanRealni(*cilj));
            r.push_back(std::to_string(k.Dosegnulo));
            r.push_back(Prazno(k.Udio));
            r.push_back(Prazno(k.MedijanGeneracije));
        }
        t += Red(r);
    }
    return t;
}

std::string CsvRunova(const std::vector<ZapisKonfiguracije> &konfiguracije, const std::vector<ZapisRuna> &runovi,
                      const std::vector<Variranje> &variranja, std::optional<double> cilj)
{
    std::map<int, const ZapisKonfiguracije *> poBroju;
    for (const ZapisKonfiguracije &k : konfiguracije)
        poBroju[k.K.Broj] = &k;
    std::size_t brojX = 0;
    for (const ZapisRuna &r : runovi)
        brojX = std::max(brojX, r.X.size());

    std::vector<std::string> z{"configuration"};
    for (const Variranje &v : variranja)
        z.push_back(v.Kljuc);
    for (const char *n : {"seed", "ending", "best", "best_generation", "generations", "max_generations", "seconds"})
        z.push_back(n);
    if (cilj)
        z.push_back("target_generation");
    z.push_back("report");
    for (std::size_t i = 1; i <= brojX; ++i)
        z.push_back("x" + std::to_string(i));
    std::string t = Red(z);

    for (const ZapisRuna &r : runovi) {
        const auto k = poBroju.find(r.Konfiguracija);
        std::vector<std::string> red{k != poBroju.end() ? k->second->K.Ime : std::to_string(r.Konfiguracija)};
        for (const Variranje &v : variranja)
            red.push_back(k != poBroju.end() ? Vrijednost(k->second->K.Postavke, v.Kljuc) : std::string());
        red.push_back(std::to_string(r.Sjeme));
        red.push_back(r.Kraj);
        red.push_back(TocanRealni(r.Najbolja));
        red.push_back(std::to_string(r.GeneracijaNajbolje));
        red.push_back(std::to_string(r.Generacije));
        red.push_back(std::to_string(r.MaxGen));
        red.push_back(TocanRealni(r.Trajanje));
        if (cilj) {
            const auto g = RunZavrsen(r) ? GeneracijaCilja(r, *cilj) : std::nullopt;
            red.push_back(g ? std::to_string(*g) : std::string());
        }
        red.push_back(r.Izvjestaj);
        for (std::size_t i = 0; i < brojX; ++i)
            red.push_back(i < r.X.size() ? TocanRealni(r.X[i]) : std::string());
        t += Red(red);
    }
    return t;
}

}  // namespace morvik::exp
