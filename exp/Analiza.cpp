/*
 * Turns the stored records of configurations and runs into a comparison and time-to-target
 * figures. Analiziraj first groups the finished runs' best values per configuration and has
 * Usporedi compare them. With targets given, it then builds each run's course from its history and
 * passes the courses to DoCilja and Ecdf. Everything is worked out from the arguments, with no
 * state kept between calls.
 */
#include "exp/Analiza.h"

#include <algorithm>

#include "exp/Statistika.h"

namespace morvik::exp {

namespace {

// A configuration's finished runs, in the order of their seeds.
std::vector<const ZapisRuna *> ZavrseniRunovi(const std::vector<ZapisRuna> &runovi, int konfiguracija)
{
    std::vector<const ZapisRuna *> r;
    for (const ZapisRuna &z : runovi)
        if (z.Konfiguracija == konfiguracija && RunZavrsen(z))
            r.push_back(&z);
    std::sort(r.begin(), r.end(), [](const ZapisRuna *a, const ZapisRuna *b) { return a->Sjeme < b->Sjeme; });
    return r;
}

}  // namespace

std::vector<Skupina> SkupineRunova(const std::vector<ZapisKonfiguracije> &konfiguracije,
                                   const std::vector<ZapisRuna> &runovi)
{
    std::vector<Skupina> s;
    for (const ZapisKonfiguracije &k : konfiguracije) {
        Skupina g;
        g.Ime = k.K.Ime;
        for (const ZapisRuna *r : ZavrseniRunovi(runovi, k.K.Broj))
            g.Ishodi.push_back({r->Sjeme, r->Najbolja});
        s.push_back(std::move(g));
    }
    return s;
}

std::optional<TijekRuna> TijekIzPovijesti(const ZapisRuna &r)
{
    if (r.Povijest.empty())
        return std::nullopt;
    TijekRuna t;
    t.Generacije = r.Generacije;
    t.Evaluacije = r.Evaluacije;
    // Mean and worst are tested for presence, not for value: a row whose mean is 0.0 is still left
    // out.
    for (const RedPovijesti &p : r.Povijest)
        if (!p.Srednja && !p.Najlosija)
            t.Poboljsanja.push_back({p.Generacija, p.Evaluacije, p.Najbolja});
    return t;
}

Analiza Analiziraj(const std::vector<ZapisKonfiguracije> &konfiguracije, const std::vector<ZapisRuna> &runovi,
                   const std::vector<double> &ciljevi, double alfa)
{
    Analiza a;
    a.U = Usporedi(SkupineRunova(konfiguracije, runovi), alfa);
    a.Ciljevi = ciljevi;
    // Without targets DoCilja stays empty and EvaluacijePoznate false. This return also makes
    // front() below valid, since PoCilju gets one entry per target.
    if (ciljevi.empty())
        return a;
    a.EvaluacijePoznate = true;
    for (const ZapisKonfiguracije &k : konfiguracije) {
        CiljeviKonfiguracije c;
        std::vector<TijekRuna> tijekovi;
        for (const ZapisRuna *r : ZavrseniRunovi(runovi, k.K.Broj)) {
            if (auto t = TijekIzPovijesti(*r))
                tijekovi.push_back(std::move(*t));
            else
                ++c.BezPovijesti;
        }
        for (const double cilj : ciljevi)
            c.PoCilju.push_back(DoCilja(tijekovi, cilj));
        c.SkupnoPoGeneracijama = Ecdf(tijekovi, ciljevi, Os::Generacije);
        c.SkupnoPoEvaluacijama = Ecdf(tijekovi, ciljevi, Os::Evaluacije);
        c.NajviseGeneracija = c.PoCilju.front().NajviseGeneracija;
        c.NajviseEvaluacija = c.PoCilju.front().NajviseEvaluacija;
        // One configuration with courses but a negative count clears the flag for the whole
        // analysis; one without any course leaves it as it was.
        if (!tijekovi.empty() && c.NajviseEvaluacija < 0)
            a.EvaluacijePoznate = false;
        a.DoCilja.push_back(std::move(c));
    }
    return a;
}

}  // namespace morvik::exp
