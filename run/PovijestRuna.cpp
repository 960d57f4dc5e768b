/*
 * Copies the engine's improvements and samples into a PovijestRuna, merges them into rows by
 * generation, and converts those rows to CSV and back. RedoviPovijesti fixes the row order that
 * CsvPovijesti writes, and CitajCsvPovijesti keeps the order it finds in the text. Values that a
 * row lacks become empty fields, and reading turns them back into nullopt or -1.
 */
#include "run/PovijestRuna.h"

#include <string_view>

#include "run/Brojevi.h"
#include "engine/MorvikDll.h"

namespace morvik {

PovijestRuna ProcitajPovijest()
{
    PovijestRuna p;
    // The buffers have the full capacity passed to the engine; only the n entries it reports are
    // copied out.
    std::vector<int32_t> gen(MORVIK_NAJVISE_NAPREDAKA);
    std::vector<double> v(MORVIK_NAJVISE_NAPREDAKA);
    std::vector<int64_t> evaluacije(MORVIK_NAJVISE_NAPREDAKA);
    const int32_t n = VratiNapretkeSEvaluacijama(gen.data(), v.data(), evaluacije.data(), MORVIK_NAJVISE_NAPREDAKA);
    for (int32_t i = 0; i < n; ++i)
        p.Napredci.push_back({gen[i], v[i], evaluacije[i]});

    // The generation buffer is reused, so it must be resized to the capacity of the samples before
    // the second call.
    gen.resize(MORVIK_NAJVISE_UZORAKA);
    std::vector<double> b(MORVIK_NAJVISE_UZORAKA), s(MORVIK_NAJVISE_UZORAKA), l(MORVIK_NAJVISE_UZORAKA);
    const int32_t m = VratiUzorke(gen.data(), b.data(), s.data(), l.data(), MORVIK_NAJVISE_UZORAKA);
    for (int32_t i = 0; i < m; ++i)
        p.Uzorci.push_back({gen[i], b[i], s[i], l[i]});
    return p;
}

int32_t GeneracijaNajbolje(const PovijestRuna &p)
{
    // Napredci is oldest first, so its last entry is the latest rise of the record.
    return p.Napredci.empty() ? -1 : p.Napredci.back().Generacija;
}

namespace {

constexpr char Zaglavlje[] = "generation,best,mean,worst,evaluations";
// Of the files written before the evaluations had their column: still read.
constexpr char StaroZaglavlje[] = "generation,best,mean,worst";

std::string Polje(const std::optional<double> &v) { return v ? TocanRealni(*v) : std::string(); }

// Keeps empty fields, also after a trailing comma: "7,1.5,,,240" gives five fields, the third and
// fourth empty. The views point into the caller's text and must not outlive it.
std::vector<std::string_view> Polja(std::string_view red)
{
    std::vector<std::string_view> p;
    for (;;) {
        const std::size_t z = red.find(',');
        p.push_back(red.substr(0, z));
        if (z == std::string_view::npos)
            return p;
        red.remove_prefix(z + 1);
    }
}

}  // namespace

std::vector<RedPovijesti> RedoviPovijesti(const PovijestRuna &p)
{
    std::vector<RedPovijesti> r;
    std::size_t i = 0, k = 0;
    while (i < p.Uzorci.size() || k < p.Napredci.size()) {
        // A merge of two ordered lists in which a sample wins a tie. Samples at 0 and 10 with
        // improvements at 0, 3 and 10 give sample 0, improvement 0, improvement 3, sample 10,
        // improvement 10.
        const bool uzorak =
            k == p.Napredci.size() || (i < p.Uzorci.size() && p.Uzorci[i].Generacija <= p.Napredci[k].Generacija);
        if (uzorak) {
            const Uzorak &u = p.Uzorci[i++];
            // Evaluacije keeps its default of -1, which CsvPovijesti writes as an empty field.
            r.push_back({u.Generacija, u.Najbolja, u.Srednja, u.Najlosija});
        } else {
            const TockaNapretka &n = p.Napredci[k++];
            r.push_back({n.Generacija, n.Vrijednost, std::nullopt, std::nullopt, n.Evaluacije});
        }
    }
    return r;
}

std::string CsvPovijesti(const PovijestRuna &p)
{
    std::string t = std::string(Zaglavlje) + "\n";
    for (const RedPovijesti &r : RedoviPovijesti(p))
        t += std::to_string(r.Generacija) + "," + TocanRealni(r.Najbolja) + "," + Polje(r.Srednja) + "," +
             Polje(r.Najlosija) + "," + (r.Evaluacije >= 0 ? std::to_string(r.Evaluacije) : std::string()) + "\n";
    return t;
}

std::optional<std::vector<RedPovijesti>> CitajCsvPovijesti(const std::string &tekst)
{
    std::vector<RedPovijesti> r;
    std::string_view ostatak = tekst;
    bool zaglavlje = true;
    std::size_t stupaca = 0;
    while (!ostatak.empty()) {
        const std::size_t kraj = ostatak.find('\n');
        std::string_view red = ostatak.substr(0, kraj);
        ostatak.remove_prefix(kraj == std::string_view::npos ? ostatak.size() : kraj + 1);
        if (!red.empty() && red.back() == '\r')
            red.remove_suffix(1);
        if (red.empty())
            continue;
        if (zaglavlje) {
            if (red != Zaglavlje && red != StaroZaglavlje)
                return std::nullopt;
            // The header sets the column count for the whole text, so four-column and five-column
            // rows cannot be mixed.
            stupaca = Polja(red).size();
            zaglavlje = false;
            continue;
        }
        const auto p = Polja(red);
        if (p.size() != stupaca)
            return std::nullopt;
        // An improvement's row has no mean and no worst, a sample's no evaluations.
        const auto g = CitajCijeli(p[0], INT32_MIN, INT32_MAX);
        const auto b = CitajRealni(p[1]);
        const auto m = p[2].empty() ? std::optional<double>() : CitajRealni(p[2]);
        const auto w = p[3].empty() ? std::optional<double>() : CitajRealni(p[3]);
        const bool imaEvaluacije = stupaca == 5 && !p[4].empty();
        // An absent or empty count becomes -1, while a written one must be zero or more, so a
        // literal "-1" is refused.
        const auto e = imaEvaluacije ? CitajCijeli(p[4], 0, INT64_MAX) : std::optional<long long>(-1);
        // An empty mean or worst is accepted, but one that holds text must parse; a single bad
        // field rejects the whole history.
        if (!g || !b || (!p[2].empty() && !m) || (!p[3].empty() && !w) || !e)
            return std::nullopt;
        r.push_back({static_cast<int32_t>(*g), *b, m, w, static_cast<int64_t>(*e)});
    }
    // Text with no header, including an empty one, is refused, whereas a header alone gives an
    // empty list.
    if (zaglavlje)
        return std::nullopt;
    return r;
}

}  // namespace morvik
