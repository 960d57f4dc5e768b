/*
 * Measures how soon runs reach a target value, in generations or in evaluations. Dosezanje finds
 * the improvement that reaches it in one run; Ecdf gathers these points over runs and targets into
 * a step curve, and DoCilja adds the expected cost of one success. Evaluations are used for a set
 * of runs only when every count in it is known.
 */
#include "exp/DoCilja.h"

#include <algorithm>

namespace morvik::exp {

namespace {

constexpr double Nema = std::numeric_limits<double>::quiet_NaN();
constexpr double Beskonacno = std::numeric_limits<double>::infinity();

// One unknown count makes the whole set unknown, so that no sum mixes real counts with -1; an
// empty set counts as known.
bool EvaluacijePoznate(const std::vector<TijekRuna> &runovi)
{
    for (const TijekRuna &r : runovi) {
        if (r.Evaluacije < 0)
            return false;
        for (const Poboljsanje &p : r.Poboljsanja)
            if (p.Evaluacija < 0)
                return false;
    }
    return true;
}

double Polozaj(const Poboljsanje &p, Os os)
{
    return os == Os::Generacije ? static_cast<double>(p.Generacija) : static_cast<double>(p.Evaluacija);
}

double Trosak(const TijekRuna &r, double cilj, Os os)
{
    if (const auto d = Dosezanje(r, cilj))
        return Polozaj(*d, os);
    return os == Os::Generacije ? static_cast<double>(r.Generacije) : static_cast<double>(r.Evaluacije);
}

}  // namespace

std::optional<Poboljsanje> Dosezanje(const TijekRuna &r, double cilj)
{
    for (const Poboljsanje &p : r.Poboljsanja)
        if (p.Vrijednost >= cilj)
            return p;
    return std::nullopt;
}

std::vector<Stepenica> Ecdf(const std::vector<TijekRuna> &runovi, const std::vector<double> &ciljevi, Os os)
{
    if (os == Os::Evaluacije && !EvaluacijePoznate(runovi))
        return {};
    std::vector<double> x;
    for (const TijekRuna &r : runovi)
        for (const double c : ciljevi)
            if (const auto d = Dosezanje(r, c))
                x.push_back(Polozaj(*d, os));
    std::sort(x.begin(), x.end());
    const double parova = static_cast<double>(runovi.size() * ciljevi.size());
    std::vector<Stepenica> s;
    // Of equal positions only the last makes a step, with the count up to it. Two runs and two
    // targets, reached at 10, 10 and 30, give (10, 0.5) and (30, 0.75); the pair never reached
    // keeps the curve below 1.
    for (std::size_t i = 0; i < x.size(); ++i)
        if (i + 1 == x.size() || x[i + 1] != x[i])
            s.push_back({x[i], static_cast<double>(i + 1) / parova});
    return s;
}

VrijemeDoCilja DoCilja(const std::vector<TijekRuna> &runovi, double cilj)
{
    VrijemeDoCilja v;
    v.Runova = static_cast<int>(runovi.size());
    const bool saEvaluacijama = EvaluacijePoznate(runovi);
    double evaluacije = 0.0, generacije = 0.0;
    for (const TijekRuna &r : runovi) {
        if (Dosezanje(r, cilj))
            ++v.Dosegnulo;
        generacije += Trosak(r, cilj, Os::Generacije);
        if (saEvaluacijama)
            evaluacije += Trosak(r, cilj, Os::Evaluacije);
        v.NajviseGeneracija = std::max(v.NajviseGeneracija, r.Generacije);
        v.NajviseEvaluacija = std::max(v.NajviseEvaluacija, r.Evaluacije);
    }
    if (!saEvaluacijama)
        v.NajviseEvaluacija = -1;
    v.PoGeneracijama = Ecdf(runovi, {cilj}, Os::Generacije);
    v.PoEvaluacijama = Ecdf(runovi, {cilj}, Os::Evaluacije);
    // Runs that reach the target at 100 and 300, and one that ends at 500 without it, give (100 +
    // 300 + 500) / 2 = 450.
    const auto ert = [&](double trosak) {
        if (runovi.empty())
            return Nema;
        return v.Dosegnulo == 0 ? Beskonacno : trosak / v.Dosegnulo;
    };
    v.ErtGeneracija = ert(generacije);
    v.Ert = saEvaluacijama ? ert(evaluacije) : Nema;
    return v;
}

}  // namespace morvik::exp
