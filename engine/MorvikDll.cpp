// The exported getters and setters of the parameter block, and the check
// that a run can work with what the block holds.
#include <cstring>

#include "engine/FunkcijaCilja.h"
#include "engine/MorvikDll.h"
#include "engine/Stanje.h"

namespace {

// Counts beyond the 40 slots would write past the arrays.
int32_t UGranicama(int32_t n, int32_t najvise)
{
    if (n < 0)
        return 0;
    return n > najvise ? najvise : n;
}

// Copies a caller's text into a field of `velicina` bytes, cut to fit and
// always terminated; a null text counts as empty.
void KopirajTekst(char *polje, size_t velicina, const char *tekst)
{
    if (!tekst) {
        polje[0] = '\0';
        return;
    }
    size_t n = 0;
    while (n < velicina - 1 && tekst[n] != '\0')
        ++n;
    // memmove: the caller may pass the field's own address back.
    std::memmove(polje, tekst, n);
    polje[n] = '\0';
}

// A setting read whole: a load, a setter or UcitajStanje on another thread
// writes the block under the same lock.
int32_t Procitano(const int32_t &polje)
{
    std::lock_guard<std::mutex> brava(Straza.Brava);
    return polje;
}

}  // namespace

// Every setter changes the block only when no run owns it.
void PostaviBrB(int32_t v) { PromijeniParametre([&] { Param.BrB = v; }); }
void PostaviBrMut(int32_t v) { PromijeniParametre([&] { Param.BrMut = v; }); }
void PostaviBrVrsta(int32_t v) { PromijeniParametre([&] { Param.BrVrsta = v; }); }

void PostaviDimG(int32_t dim, const double *dg, const double *gg)
{
    PromijeniParametre([&] {
        const int32_t n = UGranicama(dim, MaxVarijabli);
        Param.Dim = n;
        if (dg)
            std::memmove(Param.DG, dg, static_cast<size_t>(n) * sizeof(double));
        if (gg)
            std::memmove(Param.GG, gg, static_cast<size_t>(n) * sizeof(double));
        PrevediFormuluParametara();
    });
}

void PostaviImeDat(const char *ime)
{
    PromijeniParametre([&] { KopirajTekst(Param.ImeDat, sizeof Param.ImeDat, ime); });
}
void PostaviImeIzlaz(const char *ime)
{
    PromijeniParametre([&] { KopirajTekst(Param.ImeIzlaz, sizeof Param.ImeIzlaz, ime); });
}
void PostaviIspForm(const char *forma)
{
    PromijeniParametre([&] { KopirajTekst(Param.IspForm, sizeof Param.IspForm, forma); });
}
void PostaviKako(int32_t v) { PromijeniParametre([&] { Param.Kako = v; }); }
void PostaviM(int32_t v) { PromijeniParametre([&] { Param.M = v; }); }
void PostaviMaxGen(int32_t v) { PromijeniParametre([&] { Param.MaxGen = v; }); }
// The run control word is the one value meant to change during a run.
void PostaviNext(int32_t v)
{
    Param.Next.store(v);
    Probudi();  // a paused run looks at it too
}
void PostaviNisp(int32_t v) { PromijeniParametre([&] { Param.Nisp = v; }); }
void PostaviRbrFje(int32_t v)
{
    PromijeniParametre([&] {
        Param.RbrFje = v;
        PrevediFormuluParametara();
    });
}
void PostaviReprezent(int32_t v) { PromijeniParametre([&] { Param.Reprezent = v; }); }

void PostaviTocke(const double *tocke, int32_t count)
{
    PromijeniParametre([&] {
        const int32_t n = UGranicama(count, MaxTocaka);
        Param.BrToc = n;
        if (tocke)
            std::memmove(Param.Tocke, tocke, static_cast<size_t>(2 * n) * sizeof(double));
        PrevediFormuluParametara();
    });
}

void PostaviVPop(int32_t v) { PromijeniParametre([&] { Param.VPop = v; }); }

void PostaviFormula(const char *formula)
{
    PromijeniParametre([&] {
        KopirajTekst(Param.Formula, sizeof Param.Formula, formula);
        PrevediFormuluParametara();
    });
}

int32_t VratiBrB(void) { return Procitano(Param.BrB); }
int32_t VratiBrMut(void) { return Procitano(Param.BrMut); }
int32_t VratiBrToc(void) { return Procitano(Param.BrToc); }
int32_t VratiBrVrsta(void) { return Procitano(Param.BrVrsta); }
double *VratiDG(void) { return Param.DG; }
int32_t VratiDim(void) { return Procitano(Param.Dim); }
char *VratiMorvikIspis(void) { return Param.MorvikIspis; }
double *VratiGG(void) { return Param.GG; }
char *VratiImeDat(void) { return Param.ImeDat; }
char *VratiIspForm(void) { return Param.IspForm; }
int32_t VratiKako(void) { return Procitano(Param.Kako); }
int32_t VratiM(void) { return Procitano(Param.M); }
int32_t VratiMax(void) { return Param.Max.load(); }
int32_t VratiMaxGen(void) { return Procitano(Param.MaxGen); }
double VratiMaxV(void) { return Param.MaxV.load(); }
int32_t VratiNext(void) { return Param.Next.load(); }
int32_t VratiNisp(void) { return Procitano(Param.Nisp); }
int32_t VratiRbrFje(void) { return Procitano(Param.RbrFje); }
int32_t VratiRbrGen(void) { return Param.RbrGen.load(); }
int32_t VratiReprezent(void) { return Procitano(Param.Reprezent); }
double *VratiTocke(void) { return Param.Tocke; }
int32_t VratiVPop(void) { return Procitano(Param.VPop); }
char *VratiFormula(void) { return Param.Formula; }

int64_t VratiBrojEvaluacija(void) { return PoznateEvaluacije(); }

int32_t VratiSjemeRuna(uint32_t *sjeme)
{
    const int64_t s = Param.SjemeRuna.load();
    if (s < 0)
        return 0;
    if (sjeme)
        *sjeme = static_cast<uint32_t>(s);
    return 1;
}

int32_t VratiNajbolji(double *X)
{
    if (!X)
        return 0;
    return KopirajNajboljeg(X, nullptr);
}

double ModelVrijednost(double t, const double *X)
{
    if (!X)
        return 0.0;
    // Nothing may escape through the C interface; a failed value is 0, as
    // the objective's is. The model reads the function's settings whole.
    std::lock_guard<std::mutex> brava(Straza.Brava);
    try {
        switch (Param.RbrFje) {
        case 20:
        case 21:
        case 22:
        case 25: return ModelNiza(Param.RbrFje - 20, X, t);
        case 30: return ImpulsniModel(X, t);
        case MORVIK_FORMULA_MODELA: return ModelFormuleParametara(X, t);
        default: return 0.0;
        }
    } catch (...) {
        return 0.0;
    }
}

int32_t ProvjeriVrijednosti(int32_t kako, int32_t reprezent, int32_t vpop, int32_t dim, int32_t brB, int32_t m,
                            int32_t brMut)
{
    namespace polja = morvik::polja;
    const auto izvan = [](const polja::Opis &o, int32_t v) { return v < o.Najmanje || v > o.Najvise; };
    const bool steadyState = kako != 0;
    if (izvan(polja::VPop, vpop))
        return MORVIK_GRESKA_VPOP;
    if (izvan(polja::Dim, dim))
        return MORVIK_GRESKA_DIM;
    if (reprezent == 0 && izvan(polja::BrB, brB))
        return MORVIK_GRESKA_BRB;
    // The scheme limits below keep a run from dividing by zero or drawing
    // distinct individuals from too few.
    if (steadyState && m >= 1 && m > vpop - 2)
        return MORVIK_GRESKA_M;
    if (!steadyState && vpop < 3)
        return MORVIK_GRESKA_TURNIR_VPOP;
    if (steadyState && brMut >= 1 && vpop < 2)
        return MORVIK_GRESKA_MUTACIJA_VPOP;
    return MORVIK_PARAMETRI_U_REDU;
}

int32_t ProvjeriParametre(void)
{
    std::lock_guard<std::mutex> brava(Straza.Brava);
    if (const int32_t kod = ProvjeriVrijednosti(Param.Kako, Param.Reprezent, Param.VPop, Param.Dim, Param.BrB,
                                                Param.M, Param.BrMut);
        kod != MORVIK_PARAMETRI_U_REDU)
        return kod;
    return GreskaFormuleParametara() == FormulaUredu ? MORVIK_PARAMETRI_U_REDU : MORVIK_GRESKA_FORMULA;
}

int32_t VratiKraj(int32_t *razlog, int32_t *generacija)
{
    std::lock_guard<std::mutex> brava(Straza.Brava);
    if (razlog)
        *razlog = Straza.Razlog;
    if (generacija)
        *generacija = Straza.Generacija;
    return Straza.Kraj;
}
