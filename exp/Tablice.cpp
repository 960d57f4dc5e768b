/*
 * Turns statistics, the comparison of configurations, times to targets and the state of a tuning
 * race into aligned text tables and CSV. Both kinds collect rows of strings with the header first;
 * Poravnaj pads them into columns, while Red quotes and joins them. An optional column depends on
 * one condition, tested for the header and again for each row, so the two must change together or
 * the cells shift. The analysis is addressed by position: index i in a.U and a.DoCilja has to be
 * the configuration at index i of the list passed along with it.
 */
#include "exp/Tablice.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>

#include "run/Brojevi.h"

namespace morvik::exp {

namespace {

// Six significant digits for the table: enough to tell runs apart, short
// enough to read.
std::string Kratko(double v)
{
    // Only NaN becomes a dash. Infinity goes on to std::to_chars and comes out as "inf", which the
    // legend in TekstDoCilja explains.
    if (std::isnan(v))
        return "-";
    char buf[64];
    // The general format turns to an exponent for large and very small values: 1234567 becomes
    // 1.23457e+06. Six digits with sign, point and exponent fit well within the buffer, so the
    // error code is not looked at.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
    return std::string(buf, r.ptr);
}

// In CSV a missing statistic is an empty field, not the dash of the text tables, so that a numeric
// column holds no words.
std::string Prazno(double v) { return std::isnan(v) ? std::string() : TocanRealni(v); }

// A CSV field, quoted when it holds a separator, quote or line break.
std::string Polje(const std::string &s)
{
    if (s.find_first_of(",\"\r\n") == std::string::npos)
        return s;
    std::string q = "\"";
    for (char c : s) {
        // A quote inside a quoted field is doubled: a"b is written as "a""b".
        if (c == '"')
            q += '"';
        q += c;
    }
    return q + "\"";
}

// The separating commas are added outside Polje, so only commas within a field cause quoting.
// Fields must come here raw, or they would be quoted twice.
std::string Red(const std::vector<std::string> &polja)
{
    std::string r;
    for (std::size_t i = 0; i < polja.size(); ++i)
        r += (i ? "," : "") + Polje(polja[i]);
    return r + "\n";
}

// The first entry with the key wins. A key that is not found gives an empty string, so the row
// still gets its cell and the columns after it stay in place.
std::string Vrijednost(const std::vector<Postavka> &postavke, const std::string &kljuc)
{
    for (const Postavka &p : postavke)
        if (p.Kljuc == kljuc)
            return p.Vrijednost;
    return {};
}

// Left-aligned first columns (names and settings), the numbers right-aligned;
// from column odDesnih on, left-aligned again (words after the numbers).
std::string Poravnaj(const std::vector<std::vector<std::string>> &redovi, std::size_t lijevih,
                     std::size_t odDesnih = SIZE_MAX)
{
    std::vector<std::size_t> sirine;
    // The widths need a pass over all rows before the first one is written, as a later row may
    // hold the widest cell.
    for (const auto &r : redovi) {
        // Taking the larger of the two sizes keeps a short row from cutting off the widths already
        // found for longer ones.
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
            // With lijevih = 2 and odDesnih = 5, columns 0 and 1 and those from 5 on are
            // left-aligned, and 2 to 4 right-aligned. The default odDesnih is beyond any column,
            // so nothing after the numbers is left-aligned.
            red += i < lijevih || i >= odDesnih ? r[i] + popuna : popuna + r[i];
        }
        // A left-aligned last column is padded to its full width, which would leave blanks at the
        // line ends.
        while (!red.empty() && red.back() == ' ')
            red.pop_back();
        t += red + "\n";
    }
    return t;
}

// Pairs in the report's table: those of ten configurations.
constexpr std::size_t NajviseParova = 45;

// Rounds to a tenth of a percent: 0.12345 becomes 123.45, then 123, then "12.3%". NaN would come
// out as "-%", so callers handle a missing share before calling.
std::string Postotak(double udio) { return Kratko(std::round(udio * 1000.0) / 10.0) + "%"; }

std::string KratkaMetoda(MetodaP m) { return m == MetodaP::Tocna ? "exact" : "normal"; }

// Each configuration's place in the ranking, from 1.
std::vector<std::size_t> Mjesta(const Usporedba &u)
{
    // Turns the ranking, a list of indices from best to worst, into a place per index: Poredak {2,
    // 0, 1} gives {2, 3, 1}. An index that is not in Poredak keeps 0.
    std::vector<std::size_t> m(u.Skupine.size(), 0);
    for (std::size_t i = 0; i < u.Poredak.size(); ++i)
        m[u.Poredak[i]] = i + 1;
    return m;
}

// The names of the marked ones, separated by blanks.
std::string Imena(const std::vector<bool> &oznaceni, const std::vector<std::string> &imena)
{
    std::string s;
    // Flag j belongs to name j, so imena needs at least as many entries as oznaceni.
    for (std::size_t j = 0; j < oznaceni.size(); ++j)
        if (oznaceni[j])
            s += (s.empty() ? "" : " ") + imena[j];
    return s;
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
    // Decided once over all configurations: a single NaN run anywhere adds the column to every
    // row, with 0 where there are none.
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
        // The same order as the five names in the header; nothing else ties a value to its column.
        for (double x : {k.Medijan, k.Srednja, k.StdDev, k.Min, k.Max})
            r.push_back(Kratko(x));
        if (cilj) {
            // The share is NaN for a configuration without finished runs, and Postotak would add a
            // percent sign to the dash.
            r.push_back(std::isnan(k.Udio) ? "-" : Postotak(k.Udio));
            r.push_back(Kratko(k.MedijanGeneracije));
        }
        redovi.push_back(std::move(r));
    }
    // The name and the varied settings are left-aligned, the statistics after them right-aligned.
    std::string t = Poravnaj(redovi, 1 + variranja.size());
    if (bezBroja)
        t += "NaN: runs whose best value is no number; median to max leave them out\n";
    if (cilj)
        t += "reached: share of runs whose best value came to at least " + Kratko(*cilj) +
             "; median gen: the median generation at which they did\n";
    return t;
}

std::string CsvSazetka(const std::vector<StatistikaKonfiguracije> &s, const Analiza &a,
                       const std::vector<Variranje> &variranja)
{
    // The counts in s were made earlier with a target of the caller's choice, while the target
    // column is filled from here. The caller therefore has to compute s with this same first
    // target.
    const std::optional<double> cilj = PrviCilj(a.Ciljevi);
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
    for (const char *n : {"median_rank", "mean_rank", "place", "best_group", "beats"})
        z.push_back(n);
    // Four columns for each target, with its value in the name so that several targets give
    // distinct headers. The first target also has its own columns further left, whose counts come
    // from s and not from a.DoCilja.
    for (const double c : a.Ciljevi)
        for (const char *n : {"reached@", "share_reached@", "ert@", "ert_generations@"})
            z.push_back(n + TocanRealni(c));
    std::string t = Red(z);
    const std::vector<std::size_t> mjesto = Mjesta(a.U);
    // Collected before the rows are written, because the beats column of one row can name
    // configurations that come later.
    std::vector<std::string> imena;
    for (const StatistikaKonfiguracije &k : s)
        imena.push_back(k.Ime);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const StatistikaKonfiguracije &k = s[i];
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
        // Here i indexes s, Skupine, mjesto and Pobjeduje alike, so s must be in the order in
        // which the analysis was made.
        const OpisSkupine &o = a.U.Skupine[i];
        const auto &najbolji = a.U.NajboljaSkupina;
        r.push_back(Prazno(o.MedijanRanga));
        r.push_back(Prazno(o.SrednjiRang));
        r.push_back(std::to_string(mjesto[i]));
        // The best group is a list of indices, not of names, hence the search for i.
        r.push_back(std::find(najbolji.begin(), najbolji.end(), i) != najbolji.end() ? "1" : "0");
        r.push_back(Imena(a.U.Pobjeduje[i], imena));
        // Without targets there may be no DoCilja to index. With them, PoCilju must follow the
        // order of a.Ciljevi, since the cells land under the header's target names by position
        // alone.
        if (!a.DoCilja.empty())
            for (const VrijemeDoCilja &v : a.DoCilja[i].PoCilju) {
                r.push_back(std::to_string(v.Dosegnulo));
                // The cast keeps the division from being done in integers: 3 of 4 gives 0.75
                // rather than 0. Without runs the field stays empty instead of dividing by zero.
                r.push_back(v.Runova > 0 ? TocanRealni(static_cast<double>(v.Dosegnulo) / v.Runova) : std::string());
                r.push_back(Prazno(v.Ert));
                r.push_back(Prazno(v.ErtGeneracija));
            }
        t += Red(r);
    }
    return t;
}

std::string CsvParova(const Analiza &a, const std::vector<ZapisKonfiguracije> &konfiguracije)
{
    std::string t = Red({"a", "b", "u", "p", "method", "p_holm", "a12", "effect", "better"});
    // A, B and Bolja are positions in konfiguracije, not configuration numbers. Bolja is empty
    // when neither of the pair is marked as better, and so is the last field then.
    for (const UsporedbaPara &p : a.U.Parovi)
        t += Red({konfiguracije[p.A].K.Ime, konfiguracije[p.B].K.Ime, Prazno(p.Test.U), Prazno(p.Test.P),
                  KratkaMetoda(p.Test.Metoda), Prazno(p.PHolm), Prazno(p.VDA), std::string(ImeUcinka(p.Velicina)),
                  p.Bolja ? konfiguracije[*p.Bolja].K.Ime : std::string()});
    return t;
}

std::string TekstUtrke(const StanjeUtrke &s, const std::vector<ZapisKonfiguracije> &konfiguracije,
                       const std::vector<Variranje> &stupci, bool sPojedinostima)
{
    const PostavkeUtrke &p = s.P;
    std::size_t testom = 0;
    // Each comparison adds 0 or 1, so this counts the eliminations made by a test. The summary
    // gives the remainder as those made when a race ended, so a further kind of reason would be
    // counted there too.
    for (const Eliminacija &e : s.Eliminacije)
        testom += e.Razlog == Eliminacija::Zasto::Test;
    // The reason for the ending, s.Kraj, is written only once the race is marked as finished.
    std::string t = "Tuning (tuner seed " + std::to_string(p.Sjeme) + ", alpha " + Kratko(p.Alfa) + "): " +
                    std::to_string(s.Potroseno) + " of " + std::to_string(p.Budzet) + " runs, race " +
                    std::to_string(s.Utrka) + " after round " + std::to_string(s.Krug) +
                    (s.Gotova ? "; ended: " + s.Kraj : std::string("; in progress")) + "\n";
    t += std::to_string(s.Kandidati.size()) + " candidates drawn (" + std::to_string(s.Odbijeno) +
         " settings refused by the engine's limits and drawn again), " + std::to_string(testom) +
         " eliminated by the tests, " + std::to_string(s.Eliminacije.size() - testom) + " when their race ended\n";

    if (sPojedinostima) {
        std::vector<std::vector<std::string>> redovi{{"race", "round", "candidates", "chi-square", "p", "eliminated"}};
        for (const ZapisKruga &z : s.Krugovi)
            redovi.push_back({std::to_string(z.Utrka), std::to_string(z.Krug), std::to_string(z.Kandidata),
                              Kratko(z.ChiKvadrat), Kratko(z.P), std::to_string(z.Eliminirano)});
        // With lijevih = 0 every column is right-aligned, as all of them hold numbers.
        t += "\nThe Friedman test after each round\n" + Poravnaj(redovi, 0);
        if (!s.Eliminacije.empty())
            t += "\nEliminations\n";
        for (const Eliminacija &e : s.Eliminacije)
            t += OpisEliminacije(e) + "\n";
    }

    std::vector<std::vector<std::string>> redovi;
    std::vector<std::string> zaglavlje{"place", "config"};
    for (const Variranje &v : stupci)
        zaglavlje.push_back(v.Kljuc);
    for (const char *n : {"race", "runs"})
        zaglavlje.push_back(n);
    redovi.push_back(zaglavlje);
    const std::vector<int> zivi = PoredakZivih(s);
    for (std::size_t i = 0; i < zivi.size(); ++i) {
        // PoredakZivih gives candidate numbers, which start from 1, while Kandidati is indexed
        // from 0: number 1 is at index 0. This holds only while Kandidati stays in the order of
        // its numbers.
        const Kandidat &k = s.Kandidati[static_cast<std::size_t>(zivi[i] - 1)];
        std::vector<std::string> r{std::to_string(i + 1), ImeKandidata(k.Broj)};
        // The settings are taken from the stored configuration with the candidate's number. Unlike
        // the indexing above, this does not depend on the order of konfiguracije.
        const auto c = std::find_if(konfiguracije.begin(), konfiguracije.end(),
                                    [&](const ZapisKonfiguracije &z) { return z.K.Broj == k.Broj; });
        // A candidate without a stored configuration gets empty cells, so its race and runs still
        // stand under their headers.
        for (const Variranje &v : stupci)
            r.push_back(c != konfiguracije.end() ? Vrijednost(c->K.Postavke, v.Kljuc) : "");
        r.push_back(std::to_string(k.Utrka));
        // Asks for the group of this one candidate only, so the first group is its own, and the
        // number of its outcomes is the number of runs shown.
        r.push_back(std::to_string(SkupineKandidata(s, {k.Broj}).front().Ishodi.size()));
        redovi.push_back(std::move(r));
    }
    t += "\n" + std::string(s.Gotova ? "Survivors" : "Candidates still in the race") +
         ", best first (by their rank sums over the seeds of the last race)\n" + Poravnaj(redovi, 2);
    return t;
}

std::string KogaPobjeduje(const Usporedba &u, const std::vector<ZapisKonfiguracije> &konfiguracije, std::size_t i)
{
    // The names are gathered in the order of konfiguracije, because the flags in Pobjeduje[i] are
    // matched to them by position.
    std::vector<std::string> imena;
    for (const ZapisKonfiguracije &k : konfiguracije)
        imena.push_back(k.K.Ime);
    return Imena(u.Pobjeduje[i], imena);
}

std::string TekstUsporedbe(const Analiza &a, const std::vector<ZapisKonfiguracije> &konfiguracije,
                           const std::vector<Variranje> &variranja)
{
    const Usporedba &u = a.U;
    // A comparison needs two configurations. The empty text lets a caller append the result
    // without a test of its own.
    if (konfiguracije.size() < 2)
        return {};
    std::string t = "\nComparison of the best values (alpha " + Kratko(u.Alfa) + ")\n";
    // A NaN p is the sign that the test could not be made; H and the degrees of freedom are then
    // not shown.
    if (std::isnan(u.KW.P))
        t += "Kruskal-Wallis: cannot be made (it needs two configurations with runs and two different values)\n";
    else
        t += "Kruskal-Wallis: H = " + Kratko(u.KW.H) + ", df = " + std::to_string(u.KW.Df) + ", p = " +
             Kratko(u.KW.P) + " (" + std::to_string(u.KW.N) + " runs)\n";
    // Three cases: without u.F nothing is written about this test, with a NaN p the reason is
    // given, and otherwise the result.
    if (u.F) {
        t += "Friedman over the " + std::to_string(u.F->Blokova) + " seeds that every configuration ran";
        if (u.IzostavljenaSjemena > 0)
            t += " (" + std::to_string(u.IzostavljenaSjemena) + " seeds that some lack left out)";
        t += std::isnan(u.F->P) ? std::string(": cannot be made (every seed a tie)\n")
                                : ": chi-square = " + Kratko(u.F->ChiKvadrat) + ", df = " + std::to_string(u.F->Df) +
                                      ", p = " + Kratko(u.F->P) + "\n";
    }

    const bool bezBroja = std::any_of(u.Skupine.begin(), u.Skupine.end(), [](auto &o) { return o.BezBroja > 0; });
    std::vector<std::vector<std::string>> redovi;
    std::vector<std::string> zaglavlje{"place", "config"};
    for (const Variranje &v : variranja)
        zaglavlje.push_back(v.Kljuc);
    zaglavlje.push_back("runs");
    if (bezBroja)
        zaglavlje.push_back("no number");
    for (const char *n : {"median rank", "mean rank", "beats"})
        zaglavlje.push_back(n);
    redovi.push_back(zaglavlje);
    for (std::size_t m = 0; m < u.Poredak.size(); ++m) {
        // The rows follow the ranking, so m + 1 is the place, while i is the configuration's
        // index, used for everything else in the row.
        const std::size_t i = u.Poredak[m];
        const OpisSkupine &o = u.Skupine[i];
        std::vector<std::string> r{std::to_string(m + 1), konfiguracije[i].K.Ime};
        for (const Variranje &v : variranja)
            r.push_back(Vrijednost(konfiguracije[i].K.Postavke, v.Kljuc));
        r.push_back(std::to_string(o.Vrijednosti));
        if (bezBroja)
            r.push_back(std::to_string(o.BezBroja));
        r.push_back(Kratko(o.MedijanRanga));
        r.push_back(Kratko(o.SrednjiRang));
        const std::string koga = KogaPobjeduje(u, konfiguracije, i);
        // The dash shows that the configuration beats none; an empty last cell would look like a
        // missing one.
        r.push_back(koga.empty() ? "-" : koga);
        redovi.push_back(std::move(r));
    }
    // The last column, beats, holds names and is left-aligned. Its index is taken from the
    // header's length, so it stays right with or without the optional column and for any number of
    // settings.
    t += "\n" + Poravnaj(redovi, 2 + variranja.size(), redovi.front().size() - 1);

    redovi.clear();
    redovi.push_back({"pair", "U", "p", "method", "Holm p", "A", "effect", "better"});
    // Of many configurations, the pairs of the first with the others: they
    // decide the best group.
    const bool svi = u.Parovi.size() <= NajviseParova;
    // 10 configurations make 10 * 9 / 2 = 45 pairs and all are written; 11 make 55, and only the
    // 10 pairs with the first of the ranking remain. The first may stand on either side of a pair,
    // so both A and B are tested.
    for (const UsporedbaPara &p : u.Parovi)
        if (svi || p.A == u.Poredak.front() || p.B == u.Poredak.front())
            redovi.push_back({konfiguracije[p.A].K.Ime + " " + konfiguracije[p.B].K.Ime, Kratko(p.Test.U),
                          Kratko(p.Test.P), KratkaMetoda(p.Test.Metoda), Kratko(p.PHolm), Kratko(p.VDA),
                          std::string(ImeUcinka(p.Velicina)), p.Bolja ? konfiguracije[*p.Bolja].K.Ime : "-"});
    t += "\n";
    if (!svi)
        t += "The pairs of " + konfiguracije[u.Poredak.front()].K.Ime + ", the first, with the others (" +
             std::to_string(u.Parovi.size()) + " pairs in all; --pairs writes each)\n";
    // Only columns 1 and 2, U and p, are right-aligned; from method on everything is left-aligned.
    t += Poravnaj(redovi, 1, 3);
    t += "method: exact = the exact distribution of U (samples under 50, no ties); normal = "
         "the normal approximation with tie and continuity corrections. A: the chance that a run of "
         "the first beats one of the second (0.5: no difference).\n";

    if (u.NajboljaSkupina.empty()) {
        t += "\nbest group: none (no configuration has a finished run)\n";
    } else {
        std::string imena;
        for (const std::size_t i : u.NajboljaSkupina)
            imena += (imena.empty() ? "" : ", ") + konfiguracije[i].K.Ime;
        // The sentence below presents the front of NajboljaSkupina as the first in the ranking, so
        // the group has to begin with it. A group of one means that no other configuration stayed
        // level with it, hence the second wording.
        const std::string &prvi = konfiguracije[u.NajboljaSkupina.front()].K.Ime;
        t += "\nbest group: " + imena + " (" + prvi + " ranks first" +
             (u.NajboljaSkupina.size() > 1 ? " and does not beat the others significantly"
                                           : " and beats every other significantly") +
             " at alpha " + Kratko(u.Alfa) + ")\n";
    }
    return t;
}

std::string TekstDoCilja(const Analiza &a, const std::vector<ZapisKonfiguracije> &konfiguracije,
                         const std::vector<Variranje> &variranja)
{
    if (a.Ciljevi.empty())
        return {};
    std::string t;
    // Looked up over all configurations before the loop, so that the table of each target has the
    // same columns and the closing note appears just when the column does.
    const bool bezPovijesti =
        std::any_of(a.DoCilja.begin(), a.DoCilja.end(), [](const CiljeviKonfiguracije &c) { return c.BezPovijesti > 0; });
    for (std::size_t c = 0; c < a.Ciljevi.size(); ++c) {
        t += "\nTime to the target " + Kratko(a.Ciljevi[c]) + "\n";
        std::vector<std::vector<std::string>> redovi;
        std::vector<std::string> zaglavlje{"config"};
        for (const Variranje &v : variranja)
            zaglavlje.push_back(v.Kljuc);
        for (const char *n : {"runs", "reached", "share", "ERT evaluations", "ERT generations"})
            zaglavlje.push_back(n);
        if (bezPovijesti)
            zaglavlje.push_back("no history");
        redovi.push_back(zaglavlje);
        for (std::size_t i = 0; i < konfiguracije.size(); ++i) {
            // Two positions meet here: i is the configuration, c the target, so each PoCilju needs
            // an entry for every target in a.Ciljevi.
            const VrijemeDoCilja &v = a.DoCilja[i].PoCilju[c];
            std::vector<std::string> r{konfiguracije[i].K.Ime};
            for (const Variranje &x : variranja)
                r.push_back(Vrijednost(konfiguracije[i].K.Postavke, x.Kljuc));
            r.push_back(std::to_string(v.Runova));
            r.push_back(std::to_string(v.Dosegnulo));
            r.push_back(v.Runova > 0 ? Postotak(static_cast<double>(v.Dosegnulo) / v.Runova) : "-");
            r.push_back(Kratko(v.Ert));
            r.push_back(Kratko(v.ErtGeneracija));
            // This count belongs to the configuration and not to the target, so it repeats
            // unchanged in each table.
            if (bezPovijesti)
                r.push_back(std::to_string(a.DoCilja[i].BezPovijesti));
            redovi.push_back(std::move(r));
        }
        t += Poravnaj(redovi, 1 + variranja.size());
    }
    // With a single target a pair is just a run, and the share in the table above already says it.
    if (a.Ciljevi.size() > 1) {
        t += "\nOver the " + std::to_string(a.Ciljevi.size()) + " targets: the share of all pairs of a run and a "
             "target in which the run reached the target\n";
        std::vector<std::vector<std::string>> redovi{{"config", "share"}};
        for (std::size_t i = 0; i < konfiguracije.size(); ++i) {
            // The last point of the curve holds the share reached by the end; an empty curve
            // counts as 0%.
            const auto &s = a.DoCilja[i].SkupnoPoGeneracijama;
            redovi.push_back({konfiguracije[i].K.Ime, Postotak(s.empty() ? 0.0 : s.back().Udio)});
        }
        t += Poravnaj(redovi, 1);
    }
    t += "ERT: the evaluations (or generations) that all runs spent, the successful ones until they reached "
         "the target, over the runs that reached it; inf: none did; -: the evaluations are not known.\n";
    if (bezPovijesti)
        t += "no history: finished runs whose history is missing, left out of these tables.\n";
    return t;
}

std::string CsvRunova(const std::vector<ZapisKonfiguracije> &konfiguracije, const std::vector<ZapisRuna> &runovi,
                      const std::vector<Variranje> &variranja, std::optional<double> cilj)
{
    // Runs name their configuration by number, so this saves a search for each run. The pointers
    // lead into konfiguracije, which must not change while the map is in use.
    std::map<int, const ZapisKonfiguracije *> poBroju;
    for (const ZapisKonfiguracije &k : konfiguracije)
        poBroju[k.K.Broj] = &k;
    // Every row gets as many x columns as the longest X needs. With runs of 3 and 5 variables the
    // header goes up to x5, and the shorter run ends in two empty fields.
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
    z.push_back("evaluations");
    for (std::size_t i = 1; i <= brojX; ++i)
        z.push_back("x" + std::to_string(i));
    std::string t = Red(z);

    for (const ZapisRuna &r : runovi) {
        const auto k = poBroju.find(r.Konfiguracija);
        // A run whose configuration is not in the list is still written, under its bare number and
        // with empty settings.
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
            // Unfinished runs have a row too, but no target generation, in line with Statistika,
            // which does not count them. An empty field thus means not finished or not reached,
            // and -1 means reached at an unknown generation.
            const auto g = RunZavrsen(r) ? GeneracijaCilja(r, *cilj) : std::nullopt;
            red.push_back(g ? std::to_string(*g) : std::string());
        }
        red.push_back(r.Izvjestaj);
        // A negative count stands for unknown evaluations and becomes an empty field, so it cannot
        // slip into sums made from the column.
        red.push_back(r.Evaluacije >= 0 ? std::to_string(r.Evaluacije) : std::string());
        for (std::size_t i = 0; i < brojX; ++i)
            red.push_back(i < r.X.size() ? TocanRealni(r.X[i]) : std::string());
        t += Red(red);
    }
    return t;
}

}  // namespace morvik::exp
