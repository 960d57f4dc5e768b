/*
 * Compares groups of run results by rank, larger values being better, and decides which groups
 * differ significantly. Usporedi drives it: it strips NaN, runs Kruskal-Wallis over all groups and
 * Friedman over the shared seeds, then a rank-sum test for each pair, whose p-values Holm corrects
 * together before a winner is named. Rangiraj supplies the midranks under all three tests. A pair
 * that cannot be tested gets a NaN p-value, which is below no alpha. TestConover stands apart,
 * working from the rank sums that a Friedman result keeps.
 */
#include "exp/Testovi.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <set>

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>

#include "exp/Statistika.h"

namespace morvik::exp {

namespace {

constexpr double Nema = std::numeric_limits<double>::quiet_NaN();
constexpr double Beskonacno = std::numeric_limits<double>::infinity();

// Below this size of both samples, and without ties, the exact
// distribution of U is used, as the standard references do.
constexpr std::size_t GranicaTocne = 50;

// The upper tail is computed directly because 1 - cdf would lose the digits of a very small
// p-value. df must be positive; both callers return early otherwise.
double RepHiKvadrat(double x, int df)
{
    return boost::math::cdf(boost::math::complement(boost::math::chi_squared(df), x));
}

// NaN must go before any ranking: it compares false with everything, which breaks the strict weak
// ordering that the sort in Rangiraj requires.
std::vector<double> BezNaN(const std::vector<Ishod> &ishodi)
{
    std::vector<double> v;
    for (const Ishod &i : ishodi)
        if (!std::isnan(i.Vrijednost))
            v.push_back(i.Vrijednost);
    return v;
}

// P(U = u) for u = 0 ... m n, U the count of the pairs in which one of m
// values beats one of n, all m + n values distinct and every order equally
// likely. The counting recursion, scaled to probabilities: the largest value
// belongs to the m with chance m / (m + n), and then beats all n.
std::vector<double> RaspodjelaU(std::size_t m, std::size_t n)
{
    // U runs from 0 to m n. Every row gets this full length, and the entries past its own i j stay
    // zero, which reading prije[i][u] beyond i (j - 1) relies on.
    const std::size_t duljina = m * n + 1;
    // prije[i]: the distribution for (i, j - 1); sada[i]: for (i, j).
    std::vector<std::vector<double>> prije(m + 1, std::vector<double>(duljina, 0.0));
    for (auto &p : prije)
        p[0] = 1.0;  // j = 0: nothing to beat
    std::vector<std::vector<double>> sada = prije;
    for (std::size_t j = 1; j <= n; ++j) {
        std::fill(sada[0].begin(), sada[0].end(), 0.0);
        sada[0][0] = 1.0;
        for (std::size_t i = 1; i <= m; ++i) {
            const double izM = static_cast<double>(i) / static_cast<double>(i + j);
            const double izN = static_cast<double>(j) / static_cast<double>(i + j);
            const std::size_t gornja = i * j;
            for (std::size_t u = 0; u <= gornja; ++u) {
                // For u < j the largest value cannot be one of the i, as it alone would win j
                // pairs. With m = n = 1, u = 0 gives 0.5 * 0 + 0.5 * 1 and u = 1 gives 0.5 * 1 +
                // 0.5 * 0.
                const double pobjede = u >= j ? sada[i - 1][u - j] : 0.0;
                sada[i][u] = izM * pobjede + izN * prije[i][u];
            }
        }
        std::swap(prije, sada);
    }
    return prije[m];
}

// Two-sided: twice the smaller tail. Both tails include P(U = u), so near the middle the double
// passes 1 and is capped. For m = n = 3 and u = 0 the lower tail is 1/20 and p = 0.1. Without ties
// u is whole, so the cast loses nothing.
double TocnaP(double u, std::size_t m, std::size_t n)
{
    const std::vector<double> f = RaspodjelaU(m, n);
    const std::size_t k = static_cast<std::size_t>(u);
    double donji = 0.0, gornji = 0.0;
    for (std::size_t i = 0; i <= k; ++i)
        donji += f[i];
    for (std::size_t i = k; i < f.size(); ++i)
        gornji += f[i];
    return std::min(1.0, 2.0 * std::min(donji, gornji));
}

// veze is the tie sum over both samples together and shrinks the variance: with all N values tied
// it is N^3 - N, the quotient becomes N + 1 and nothing is left. N is at least 2, as
// TestMannWhitney turns empty samples away.
double NormalnaP(double u, std::size_t m, std::size_t n, double veze)
{
    const double mn = static_cast<double>(m) * static_cast<double>(n);
    const double N = static_cast<double>(m + n);
    const double varijanca = mn / 12.0 * ((N + 1.0) - veze / (N * (N - 1.0)));
    if (!(varijanca > 0.0))
        return 1.0;  // every value the same: no sign of a difference
    // The 0.5 is the continuity correction; a U within that distance of its mean gives z <= 0 and
    // so p = 1.
    const double z = (std::abs(u - mn / 2.0) - 0.5) / std::sqrt(varijanca);
    if (z <= 0.0)
        return 1.0;
    return std::min(1.0, 2.0 * boost::math::cdf(boost::math::complement(boost::math::normal(), z)));
}

}  // namespace

// Sorts indices, not values, so that each rank can be written back to its value's place. {5, 3, 5}
// gives the ranks {2.5, 1, 2.5} and Veze = 2^3 - 2 = 6; a lone value adds 1 - 1 = 0, so Veze is
// exactly zero without ties.
Rangiranje Rangiraj(const std::vector<double> &x)
{
    std::vector<std::size_t> red(x.size());
    std::iota(red.begin(), red.end(), 0);
    std::stable_sort(red.begin(), red.end(), [&](std::size_t a, std::size_t b) { return x[a] < x[b]; });
    Rangiranje r;
    r.Rangovi.resize(x.size());
    for (std::size_t i = 0; i < red.size();) {
        std::size_t j = i;
        while (j + 1 < red.size() && x[red[j + 1]] == x[red[i]])
            ++j;
        // Ranks i + 1 ... j + 1 shared.
        const double rang = (static_cast<double>(i) + static_cast<double>(j)) / 2.0 + 1.0;
        for (std::size_t k = i; k <= j; ++k)
            r.Rangovi[red[k]] = rang;
        const double t = static_cast<double>(j - i + 1);
        r.Veze += t * t * t - t;
        i = j + 1;
    }
    return r;
}

KruskalWallis TestKruskalWallis(const std::vector<std::vector<double>> &skupine)
{
    KruskalWallis kw;
    std::vector<double> sve;
    std::vector<std::size_t> velicine;
    for (const auto &s : skupine)
        if (!s.empty()) {
            sve.insert(sve.end(), s.begin(), s.end());
            velicine.push_back(s.size());
        }
    kw.N = static_cast<int>(sve.size());
    kw.Df = std::max(0, static_cast<int>(velicine.size()) - 1);
    kw.H = kw.P = Nema;
    if (velicine.size() < 2)
        return kw;

    const Rangiranje r = Rangiraj(sve);
    const double N = static_cast<double>(sve.size());
    // Zero when all values are tied, Veze then being N^3 - N; H would be 0 / 0, so H and P keep
    // their NaN.
    const double korekcija = 1.0 - r.Veze / (N * N * N - N);
    if (!(korekcija > 0.0))
        return kw;
    // 12 / (N (N + 1)) times the sum of n_i (mean rank_i - (N + 1) / 2)^2.
    double zbroj = 0.0;
    // The ranks lie in the order in which the groups were joined into sve, so od walks through
    // them group by group.
    std::size_t od = 0;
    for (const std::size_t n : velicine) {
        double rangovi = 0.0;
        for (std::size_t i = od; i < od + n; ++i)
            rangovi += r.Rangovi[i];
        const double odmak = rangovi / static_cast<double>(n) - (N + 1.0) / 2.0;
        zbroj += static_cast<double>(n) * odmak * odmak;
        od += n;
    }
    kw.H = 12.0 / (N * (N + 1.0)) * zbroj / korekcija;
    kw.P = RepHiKvadrat(kw.H, kw.Df);
    return kw;
}

Friedman TestFriedman(const std::vector<std::vector<double>> &blokovi)
{
    Friedman f;
    f.Blokova = static_cast<int>(blokovi.size());
    const std::size_t k = blokovi.empty() ? 0 : blokovi.front().size();
    f.Df = std::max(0, static_cast<int>(k) - 1);
    f.ChiKvadrat = f.P = Nema;
    f.ZbrojeviRangova.assign(k, 0.0);
    // Ranking inside each block removes the differences between blocks. The sums are filled before
    // the early returns, so they are there even without a test. A block shorter than the first
    // would be read past its end.
    for (const auto &blok : blokovi) {
        const Rangiranje r = Rangiraj(blok);
        for (std::size_t j = 0; j < k; ++j) {
            f.ZbrojeviRangova[j] += r.Rangovi[j];
            f.ZbrojKvadrataRangova += r.Rangovi[j] * r.Rangovi[j];
        }
    }
    if (blokovi.size() < 2 || k < 2)
        return f;

    // Conover's form, which takes ties within blocks exactly: (k - 1) times
    // the squared deviations of the rank sums from b (k + 1) / 2, over
    // A - b k (k + 1)^2 / 4 with A the sum of the squared ranks. Without ties
    // it is the textbook 12 / (b k (k + 1)) sum R^2 - 3 b (k + 1).
    const double b = static_cast<double>(blokovi.size());
    const double kk = static_cast<double>(k);
    const double nazivnik = f.ZbrojKvadrataRangova - b * kk * (kk + 1.0) * (kk + 1.0) / 4.0;
    if (!(nazivnik > 0.0))
        return f;
    double brojnik = 0.0;
    for (const double R : f.ZbrojeviRangova)
        brojnik += (R - b * (kk + 1.0) / 2.0) * (R - b * (kk + 1.0) / 2.0);
    // For the blocks {1, 2} and {3, 4} the rank sums are 2 and 4 and the squared ranks add up to
    // 10, so nazivnik = 10 - 9 = 1, brojnik = 1 + 1 = 2 and ChiKvadrat = 2.
    f.ChiKvadrat = (kk - 1.0) * brojnik / nazivnik;
    f.P = RepHiKvadrat(f.ChiKvadrat, f.Df);
    return f;
}

PostHoc TestConover(const Friedman &f, std::size_t a, std::size_t b)
{
    PostHoc t;
    const double blokova = f.Blokova;
    const double k = static_cast<double>(f.ZbrojeviRangova.size());
    t.Df = (f.Blokova - 1) * (static_cast<int>(f.ZbrojeviRangova.size()) - 1);
    t.Razlika = f.ZbrojeviRangova[a] - f.ZbrojeviRangova[b];
    if (t.Df <= 0) {
        t.T = t.P = Nema;
        return t;
    }
    double kvadrati = 0.0;
    for (const double R : f.ZbrojeviRangova)
        kvadrati += R * R;
    // Ranks are halves, so this is exact, and zero only when every block
    // ranks the treatments alike.
    const double varijanca = 2.0 * (blokova * f.ZbrojKvadrataRangova - kvadrati) / ((blokova - 1.0) * (k - 1.0));
    // Two blocks that agree, with rank sums 2 and 4, give 2 * 10 - (4 + 16) = 0. Without any
    // variation unequal sums count as a certain difference (P = 0) and equal ones as none (P = 1).
    if (!(varijanca > 0.0)) {
        t.T = t.Razlika == 0.0 ? 0.0 : Beskonacno;
        t.P = t.Razlika == 0.0 ? 1.0 : 0.0;
        return t;
    }
    t.T = std::abs(t.Razlika) / std::sqrt(varijanca);
    t.P = std::min(1.0, 2.0 * boost::math::cdf(boost::math::complement(boost::math::students_t(t.Df), t.T)));
    return t;
}

std::string_view ImeMetode(MetodaP m)
{
    return m == MetodaP::Tocna ? "exact" : "normal approximation with tie and continuity corrections";
}

MannWhitney TestMannWhitney(const std::vector<double> &a, const std::vector<double> &b)
{
    MannWhitney t;
    if (a.empty() || b.empty()) {
        t.U = t.P = Nema;
        return t;
    }
    std::vector<double> sve = a;
    sve.insert(sve.end(), b.begin(), b.end());
    const Rangiranje r = Rangiraj(sve);
    const double na = static_cast<double>(a.size());
    // The rank sum of a, less the smallest sum that na values can have, leaves the pairs won. For
    // a = {1, 4} and b = {2, 3} it is 5 - 3 = 2: 4 beats both, 1 neither.
    t.U = std::accumulate(r.Rangovi.begin(), r.Rangovi.begin() + static_cast<std::ptrdiff_t>(a.size()), 0.0) -
          na * (na + 1.0) / 2.0;
    if (r.Veze == 0.0 && a.size() < GranicaTocne && b.size() < GranicaTocne) {
        t.Metoda = MetodaP::Tocna;
        t.P = TocnaP(t.U, a.size(), b.size());
    } else {
        t.Metoda = MetodaP::Normalna;
        t.P = NormalnaP(t.U, a.size(), b.size(), r.Veze);
    }
    return t;
}

std::vector<double> Holm(const std::vector<double> &p)
{
    std::vector<std::size_t> red;
    for (std::size_t i = 0; i < p.size(); ++i)
        if (!std::isnan(p[i]))
            red.push_back(i);
    std::stable_sort(red.begin(), red.end(), [&](std::size_t a, std::size_t b) { return p[a] < p[b]; });
    std::vector<double> h(p.size(), Nema);
    const double m = static_cast<double>(red.size());
    double najveca = 0.0;
    for (std::size_t i = 0; i < red.size(); ++i) {
        // The smallest p is multiplied by m, the next by m - 1 and so on; the running maximum
        // keeps a larger p from ending up below a smaller one. {0.01, 0.04, 0.03} becomes {0.03,
        // 0.06, 0.06}, the middle one lifted from 0.04.
        najveca = std::max(najveca, std::min(1.0, (m - static_cast<double>(i)) * p[red[i]]));
        h[red[i]] = najveca;
    }
    return h;
}

std::string_view ImeUcinka(Ucinak u)
{
    switch (u) {
    case Ucinak::Zanemariv:
        return "negligible";
    case Ucinak::Malen:
        return "small";
    case Ucinak::Srednji:
        return "medium";
    case Ucinak::Velik:
        break;
    }
    return "large";
}

Ucinak VelicinaUcinka(double a)
{
    // A is a ratio of small integers: a value meant to sit on a threshold
    // may lie a rounding below it, on either side of 0.5.
    constexpr double Tolerancija = 1e-12;
    // The distance treats both directions alike: 0.64 and 0.36 both give 0.14, medium. NaN fails
    // every comparison and comes out as Zanemariv.
    const double d = std::abs(a - 0.5) + Tolerancija;
    if (d >= 0.21)
        return Ucinak::Velik;
    if (d >= 0.14)
        return Ucinak::Srednji;
    if (d >= 0.06)
        return Ucinak::Malen;
    return Ucinak::Zanemariv;
}

namespace {

// The Friedman test over the seeds that every configuration has a value of.
void FriedmanPoSjemenima(const std::vector<Skupina> &skupine, Usporedba &u)
{
    std::vector<std::map<uint32_t, double>> poSjemenu(skupine.size());
    std::set<uint32_t> sva;
    for (std::size_t i = 0; i < skupine.size(); ++i)
        for (const Ishod &x : skupine[i].Ishodi) {
            // Entered even when the value is NaN, so that the seed counts as omitted. When a group
            // repeats a seed, emplace keeps the first value.
            sva.insert(x.Sjeme);
            if (!std::isnan(x.Vrijednost))
                poSjemenu[i].emplace(x.Sjeme, x.Vrijednost);
        }
    std::vector<std::vector<double>> blokovi;
    for (const uint32_t s : sva) {
        std::vector<double> blok;
        for (const auto &m : poSjemenu) {
            const auto it = m.find(s);
            if (it == m.end())
                break;
            blok.push_back(it->second);
        }
        // Shorter when some configuration lacks the seed. The values follow the order of skupine,
        // so treatment j is configuration j.
        if (blok.size() == skupine.size())
            blokovi.push_back(std::move(blok));
    }
    u.IzostavljenaSjemena = static_cast<int>(sva.size() - blokovi.size());
    if (skupine.size() >= 2 && blokovi.size() >= 2)
        u.F = TestFriedman(blokovi);
}

// Needs Vrijednosti already set in u.Skupine, as the ordering uses it. Rangiraj gives 1 to the
// smallest value, so N + 1 - rank turns the ranks round: of five values the largest goes from 5 to
// 1.
void Rangiranja(const std::vector<std::vector<double>> &vrijednosti, Usporedba &u)
{
    std::vector<double> sve;
    for (const auto &v : vrijednosti)
        sve.insert(sve.end(), v.begin(), v.end());
    const Rangiranje r = Rangiraj(sve);
    const double N = static_cast<double>(sve.size());
    std::size_t od = 0;
    for (std::size_t i = 0; i < vrijednosti.size(); ++i) {
        // Rank 1 for the largest value.
        std::vector<double> rangovi;
        for (std::size_t j = od; j < od + vrijednosti[i].size(); ++j)
            rangovi.push_back(N + 1.0 - r.Rangovi[j]);
        od += vrijednosti[i].size();
        std::sort(rangovi.begin(), rangovi.end());
        u.Skupine[i].MedijanRanga = Kvantil(rangovi, 0.5);
        u.Skupine[i].SrednjiRang =
            rangovi.empty() ? Nema : std::accumulate(rangovi.begin(), rangovi.end(), 0.0) / rangovi.size();
    }
    u.Poredak.resize(vrijednosti.size());
    std::iota(u.Poredak.begin(), u.Poredak.end(), 0);
    std::stable_sort(u.Poredak.begin(), u.Poredak.end(), [&](std::size_t a, std::size_t b) {
        const OpisSkupine &x = u.Skupine[a], &y = u.Skupine[b];
        // Decided before any ranks are compared, because a configuration without values has a NaN
        // mean rank, which cannot be ordered.
        if ((x.Vrijednosti == 0) != (y.Vrijednosti == 0))
            return y.Vrijednosti == 0;
        if (x.MedijanRanga != y.MedijanRanga)
            return x.MedijanRanga < y.MedijanRanga;
        return x.SrednjiRang < y.SrednjiRang;
    });
}

}  // namespace

Usporedba Usporedi(const std::vector<Skupina> &skupine, double alfa)
{
    Usporedba u;
    u.Alfa = alfa;
    std::vector<std::vector<double>> vrijednosti;
    for (const Skupina &s : skupine) {
        vrijednosti.push_back(BezNaN(s.Ishodi));
        OpisSkupine o;
        o.Vrijednosti = static_cast<int>(vrijednosti.back().size());
        o.BezBroja = static_cast<int>(s.Ishodi.size()) - o.Vrijednosti;
        u.Skupine.push_back(o);
    }
    u.KW = TestKruskalWallis(vrijednosti);
    FriedmanPoSjemenima(skupine, u);

    std::vector<double> p;
    for (std::size_t a = 0; a < skupine.size(); ++a)
        for (std::size_t b = a + 1; b < skupine.size(); ++b) {
            UsporedbaPara par;
            par.A = a;
            par.B = b;
            par.Test = TestMannWhitney(vrijednosti[a], vrijednosti[b]);
            par.VDA = par.Test.U / (static_cast<double>(vrijednosti[a].size()) * vrijednosti[b].size());
            par.Velicina = VelicinaUcinka(par.VDA);
            p.push_back(par.Test.P);
            u.Parovi.push_back(par);
        }
    // The correction needs every p-value at once, so winners are named in a second loop. holm[i]
    // belongs to Parovi[i], both being filled in the same order.
    const std::vector<double> holm = Holm(p);
    u.Pobjeduje.assign(skupine.size(), std::vector<bool>(skupine.size(), false));
    for (std::size_t i = 0; i < u.Parovi.size(); ++i) {
        UsporedbaPara &par = u.Parovi[i];
        par.PHolm = holm[i];
        if (par.PHolm < alfa && par.VDA != 0.5) {
            par.Bolja = par.VDA > 0.5 ? par.A : par.B;
            const std::size_t losija = par.VDA > 0.5 ? par.B : par.A;
            u.Pobjeduje[*par.Bolja][losija] = true;
        }
    }

    Rangiranja(vrijednosti, u);
    if (!u.Poredak.empty() && u.Skupine[u.Poredak.front()].Vrijednosti > 0) {
        const std::size_t prvi = u.Poredak.front();
        // Only the first one's row is consulted, so members of the group may still differ
        // significantly from one another. The first itself gets in, as Pobjeduje[prvi][prvi] stays
        // false.
        for (const std::size_t i : u.Poredak)
            if (u.Skupine[i].Vrijednosti > 0 && !u.Pobjeduje[prvi][i])
                u.NajboljaSkupina.push_back(i);
    }
    return u;
}

}  // namespace morvik::exp
