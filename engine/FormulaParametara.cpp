// The parameter block's formula: compiled for the function number and Dim
// it is run with, the check of a text for the front ends, and the names of
// a formula's variables.
#include <cstring>
#include <memory>
#include <string>

#include "engine/Formula.h"
#include "engine/MorvikDll.h"
#include "engine/Stanje.h"

static_assert(FormulaUredu == MORVIK_FORMULA_U_REDU && FormulaPrazna == MORVIK_FORMULA_PRAZNA);

namespace {

int32_t VrstaZa(int32_t rbrFje) { return rbrFje == MORVIK_FORMULA_MODELA ? FormulaModela : FormulaCilja; }

void Prevedi(FORMULA_PARAMETARA &f, int32_t rbrFje, int32_t dim)
{
    f.Greska = {};
    try {
        f.Tekst = Param.Formula;
        if (MORVIK_JE_FORMULA(rbrFje) && Param.Formula[0] != '\0')
            PrevediFormulu(Param.Formula, VrstaZa(rbrFje), dim, f.F, f.Greska);
        else
            NulaFormula(f.F);
        f.Prevedena = true;
    } catch (...) {
        // Out of memory while compiling: refused as beyond the compiled form.
        NulaFormula(f.F);
        f.Greska.Kod = FormulaPreslozena;
        f.Prevedena = false;
    }
    f.RbrFje = rbrFje;
    f.Dim = dim;
}

}  // namespace

void PrevediFormuluParametara()
{
    FORMULA_PARAMETARA &f = FormulaParametara;
    std::lock_guard<std::mutex> brava(f.Brava);
    const int32_t rbrFje = Param.RbrFje, dim = Param.Dim;
    if (!(f.Prevedena && f.RbrFje == rbrFje && f.Dim == dim && f.Tekst == Param.Formula))
        Prevedi(f, rbrFje, dim);
    // The points may have changed though the formula has not; a run then
    // evaluates Radno as it is, with no check per evaluation.
    PripremiFormulu(f.F, f.Radno, Param.Tocke, BrojTocakaBloka());
}

// The formula's fault, for ProvjeriParametre: FormulaUredu when it compiled
// or there is none to run.
int32_t GreskaFormuleParametara()
{
    std::lock_guard<std::mutex> brava(FormulaParametara.Brava);
    return FormulaParametara.Greska.Kod;
}

double ModelFormuleParametara(const double *X, double t)
{
    FORMULA_PARAMETARA &f = FormulaParametara;
    std::lock_guard<std::mutex> brava(f.Brava);
    if (f.F.Vrsta != FormulaModela)
        return 0.0;
    return ModelFormule(f.F, f.Krivulja, X, t);
}

int32_t ProvjeriTekstFormule(const char *tekst, int32_t rbrFje, int32_t dim, int32_t jezik, int32_t *mjesto,
                             int32_t *duljina, char *poruka, int32_t velicina)
{
    GRESKA_FORMULE g;
    try {
        g = ProvjeriFormulu(tekst ? tekst : "", VrstaZa(rbrFje), dim);
    } catch (...) {
        g = {};
        g.Kod = FormulaPreslozena;
    }
    if (mjesto)
        *mjesto = g.Mjesto;
    if (duljina)
        *duljina = g.Duljina;
    if (poruka && velicina > 0)
        PorukaFormule(g, jezik == 1 ? PorukaHrvatski : PorukaEngleski, poruka, velicina);
    return g.Kod;
}

int32_t ImenaFormule(const char *tekst, int32_t rbrFje, int32_t dim, char *imena, int32_t velicina)
{
    std::string popis;
    int32_t n = 0;
    try {
        const auto f = std::make_unique<FORMULA>();
        GRESKA_FORMULE g;
        if (PrevediFormulu(tekst ? tekst : "", VrstaZa(rbrFje), dim, *f, g)) {
            n = f->BrojImena;
            for (int32_t i = 0; i < n; ++i)
                popis += (i ? " " : "") + std::string(ImeVarijableFormule(*f, i));
        }
    } catch (...) {
        n = 0;
        popis.clear();
    }
    if (imena && velicina > 0) {
        const size_t k = popis.size() < static_cast<size_t>(velicina - 1) ? popis.size() : velicina - 1;
        std::memcpy(imena, popis.data(), k);
        imena[k] = '\0';
    }
    return n;
}
