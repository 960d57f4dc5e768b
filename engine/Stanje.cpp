/*
 * Defines the engine's process-wide objects and the operations that guard, copy, compare and reset
 * them. Ownership of the parameter block is a flag in Straza: its mutex is held just long enough
 * to test or set the flag, so a long run blocks no one who asks. Settings are copied and compared
 * field by field through the table of fields. The two resets are layered: VratiPocetnoStanje first
 * calls ZaboraviStanjeRunova for what runs leave behind, then clears settings, checkpoint data,
 * caches and ownership.
 */
#include "engine/Stanje.h"

#include "engine/Kromosom.h"
#include "engine/Povijest.h"

#include <algorithm>
#include <cstring>

PARAMETRI Param;
POSTAVKE PostavkeRuna{};
uint32_t StanjeGeneratora = 1;
double ZadnjiIspis = 0.0;
POPULACIJA *Populacija = nullptr;
KROMOSOM *RadnoDijete = nullptr;
NAJBOLJI Najbolji;
STRAZA Straza;
int GreskaZapisa = 0;
PAUZA Pauza;
int32_t SljedecaGeneracija = -1;
bool GeneracijaPrekinuta = false;
bool UStvaranju = false;
KONTROLNA_TOCKA KontrolnaTocka;
SADRZAJ_PARAMETARA SadrzajParametara;
SKALA_MUTACIJE Skala;
TOCKE_CILJA TockeCilja;
FORMULA_PARAMETARA FormulaParametara;

void Probudi()
{
    // The counter must change before the notify: a thread waiting on the old value that wakes to
    // find it unchanged goes back to sleep.
    Pauza.Budilica.fetch_add(1);
    Pauza.Budilica.notify_all();
}

bool PreuzmiParametre(STRAZA::Vlasnik v)
{
    std::lock_guard<std::mutex> brava(Straza.Brava);
    // Ownership does not nest: a second request is refused even from the same kind of owner.
    if (Straza.Drzi != STRAZA::Nitko)
        return false;
    Straza.Drzi = v;
    return true;
}

void OtpustiParametre()
{
    std::lock_guard<std::mutex> brava(Straza.Brava);
    // The owner is not checked, so this is for the holder alone, after a successful
    // PreuzmiParametre.
    Straza.Drzi = STRAZA::Nitko;
}

namespace {

// A text without what its field holds after the NUL; other fields as they are.
template <size_t N>
void BezOstatka(char (&tekst)[N])
{
    // At most N - 1 characters are kept, so the last byte ends up zero even if the text had no
    // NUL. With N = 6 and "ab", NUL, "xyz", n is 2 and bytes 2 to 5 are cleared.
    const size_t n = strnlen(tekst, N - 1);
    std::memset(tekst + n, 0, N - n);
}
template <class T>
void BezOstatka(T &)
{
}

// Texts up to their NUL, everything else bit for bit.
template <size_t N>
bool Jednaki(const char (&a)[N], const char (&b)[N])
{
    return std::strcmp(a, b) == 0;
}
template <class T>
bool Jednaki(const T &a, const T &b)
{
    // Bits, not values: 0.0 and -0.0 differ, while a NaN equals its exact copy.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

POSTAVKE TrenutnePostavke()
{
    // Copies just the settings part of Param; its atomics and output texts stay out.
    POSTAVKE s = Param;
    morvik::polja::ZaSvakoPolje(s, [](const morvik::polja::Opis &, auto &v) { BezOstatka(v); });
    return s;
}

bool IstePostavke(const POSTAVKE &a, const POSTAVKE &b)
{
    bool isti = true;
    morvik::polja::ZaSvakaDvaPolja(a, b, [&](const morvik::polja::Opis &, const auto &x, const auto &y) {
        isti = isti && Jednaki(x, y);
    });
    return isti;
}

void ZaboraviStanjeRunova()
{
    OslobodiPopulaciju(Populacija);
    Populacija = nullptr;
    delete RadnoDijete;
    RadnoDijete = nullptr;
    std::memset(Param.MorvikIspis, 0, sizeof Param.MorvikIspis);
    Param.Max.store(0);
    Param.MaxV.store(0.0);
    Param.RbrGen.store(0);
    Param.BrEvaluacija.store(0);
    Param.EvaluacijePoznate.store(true);
    Param.SjemeRuna.store(-1);
    ZadnjiIspis = 0.0;
    SljedecaGeneracija = -1;
    GeneracijaPrekinuta = false;
    PovijestIznova();
    // Held to the end of the function, so a reader that locks it cannot see Dim, X and Dobrota
    // half cleared.
    std::lock_guard<std::mutex> brava(Najbolji.Brava);
    Najbolji.Dim = 0;
    std::memset(Najbolji.X, 0, sizeof Najbolji.X);
    Najbolji.Dobrota = 0.0;
}

void VratiPocetnoStanje()
{
    ZaboraviStanjeRunova();
    // Every setting back to zero, the atomics to their load-time values.
    static_cast<POSTAVKE &>(Param) = POSTAVKE{};
    PostavkeRuna = POSTAVKE{};
    std::memset(Param.ImeIzlaz, 0, sizeof Param.ImeIzlaz);
    Param.Next.store(1);

    StanjeGeneratora = 1;
    GreskaZapisa = 0;
    Pauza.Zahtjev.store(0);
    Pauza.Stoji.store(0);
    UStvaranju = false;
    KontrolnaTocka.Ime[0] = '\0';
    KontrolnaTocka.Svakih = 0;
    KontrolnaTocka.Greska.store(0);
    KontrolnaTocka.DuljinaIzvjestaja = -1;
    KontrolnaTocka.ImaZbrojIzvjestaja = false;
    KontrolnaTocka.ZbrojIzvjestaja = 0;
    KontrolnaTocka.Pisani = {};
    SadrzajParametara = {};
    Skala.Eksponent = {};
    std::fill(std::begin(Skala.LogBaze), std::end(Skala.LogBaze), LOGARITAM2{});
    // Clearing the flag is enough to mark the tables as not made; their old numbers stay in
    // memory.
    TockeCilja.Napravljene = false;
    {
        FORMULA_PARAMETARA &f = FormulaParametara;
        std::lock_guard<std::mutex> brava(f.Brava);
        f.Prevedena = false;
        f.Tekst.clear();
        f.RbrFje = f.Dim = 0;
        f.Greska = {};
        // The formula is emptied first, because Radno is then prepared from it, with no points.
        NulaFormula(f.F);
        PripremiFormulu(f.F, f.Radno, nullptr, 0);
    }
    // The formula's lock was released with its block above, so the two are not held together here.
    std::lock_guard<std::mutex> straza(Straza.Brava);
    Straza.Drzi = STRAZA::Nitko;
    Straza.Kraj = MORVIK_KRAJ_NEMA;
    Straza.Razlog = Straza.Generacija = 0;
}
