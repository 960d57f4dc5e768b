// The engine's process-wide state, all in one place: the parameter block,
// the random generator, and the run state that outlives a single call.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "engine/Formula.h"
#include "engine/Kromosom.h"
#include "engine/Matematika.h"
#include "engine/MorvikDll.h"
#include "engine/PoljaParametara.h"
#include "engine/Slucajno.h"

constexpr int MaxTocaka = MORVIK_NAJVISE_TOCAKA;
constexpr int DuljinaImena = MORVIK_NAJDULJE_IME + 1;   // with the NUL
constexpr int DuljinaForme = MORVIK_NAJDULJA_FORMA + 1;  // with the NUL

// How the engine keeps a field of the table: integers, texts of their
// length with the NUL, arrays of doubles.
template <morvik::polja::Oblik O, size_t N>
struct SPREMISTE {
    using Tip = int32_t;
};
template <size_t N>
struct SPREMISTE<morvik::polja::Oblik::Tekst, N> {
    using Tip = char[N];
};
template <size_t N>
struct SPREMISTE<morvik::polja::Oblik::Niz, N> {
    using Tip = double[N];
};
template <const morvik::polja::Opis &Polje>
using Spremiste = typename SPREMISTE<Polje.O, Polje.Duljina>::Tip;

// The settings of a run: every field of the table (engine/PoljaParametara.h).
struct POSTAVKE {
#define MORVIK_CLAN(ime, gdje, ...) Spremiste<morvik::polja::ime> ime;
    MORVIK_POLJA(MORVIK_CLAN)
#undef MORVIK_CLAN
};

// The parameter block: the settings, the output file's name, the last report
// line, the run control word and the run results.
struct PARAMETRI : POSTAVKE {
    char ImeIzlaz[DuljinaImena];
    char MorvikIspis[DuljinaForme];

    // Shared with the controlling thread: 1 run, 2 stop requested, 3 over.
    std::atomic<int32_t> Next{1};
    // Run results, written by the run and readable from any thread.
    std::atomic<int32_t> Max{0};
    std::atomic<double> MaxV{0.0};
    std::atomic<int32_t> RbrGen{0};
    // Every evaluation of the run so far, its population's included. Only
    // the run's thread counts, so a plain load and store suffice. Not known
    // (EvaluacijePoznate false) for a run taken up from a checkpoint that
    // kept no count.
    std::atomic<int64_t> BrEvaluacija{0};
    std::atomic<bool> EvaluacijePoznate{true};
    // The generator's state when the run began: the seed that repeats it;
    // -1 before any run, or for a run taken up from a checkpoint that kept
    // none.
    std::atomic<int64_t> SjemeRuna{-1};
};

// The one parameter block of the loaded library.
extern PARAMETRI Param;

// The block's time-series points as a run takes them: BrToc within 0..40.
inline int32_t BrojTocakaBloka()
{
    const int32_t n = Param.BrToc < MaxTocaka ? Param.BrToc : MaxTocaka;
    return n > 0 ? n : 0;
}

// The parameters of the run in progress or of the last run, taken at its
// start (or from a checkpoint): what a run taken up again must be run with.
extern POSTAVKE PostavkeRuna;
// The parameter block's now, its texts without what follows their NUL.
POSTAVKE TrenutnePostavke();
// The same run would come of a and b: equal bit for bit in every field a
// parameter file holds (the file's own name aside).
bool IstePostavke(const POSTAVKE &a, const POSTAVKE &b);

// The variables in use: Dim, never more than the 40 slots.
inline int32_t BrojVarijabli() { return Param.Dim < MaxVarijabli ? Param.Dim : MaxVarijabli; }

// The 15-bit generator's state; 1 when the library is loaded.
extern uint32_t StanjeGeneratora;

// Objective value of the last progress line: the progress rule's reference.
extern double ZadnjiIspis;

// The population of the run in progress, or of the last stopped run.
extern POPULACIJA *Populacija;

// A copy of the individual the best-so-far record stands for, readable from
// any thread while the run goes on. The lock is taken only when the record
// improves, which is rare next to the evaluations themselves.
struct NAJBOLJI {
    std::mutex Brava;
    int32_t Dim = 0;  // 0: no copy taken yet
    double X[MaxVarijabli] = {};
    double Dobrota = 0.0;
};
extern NAJBOLJI Najbolji;

// Who may change the parameter block. A run owns it from the start of vrsta
// to its return, the reader while it reads a parameter file (which may take
// long: a FIFO); a setter takes the lock only to look at the owner and write,
// so it never waits for either, and a run never reads a half-set block.
struct STRAZA {
    enum Vlasnik { Nitko, Run, Citac };
    std::mutex Brava;
    Vlasnik Drzi = Nitko;  // under Brava
    // How the last run ended (MORVIK_KRAJ_...), under Brava.
    int32_t Kraj = MORVIK_KRAJ_NEMA;
    int32_t Razlog = 0;
    int32_t Generacija = 0;
};
extern STRAZA Straza;

// Runs f on the parameter block unless a run owns it; false when refused.
template <class F>
bool PromijeniParametre(F &&f)
{
    std::lock_guard<std::mutex> brava(Straza.Brava);
    if (Straza.Drzi != STRAZA::Nitko)
        return false;
    f();
    return true;
}

// Takes the block for a run or the reader; false when someone holds it.
bool PreuzmiParametre(STRAZA::Vlasnik v);
void OtpustiParametre();

// Pausing a run between generations. Zahtjev: 1 pause at the next
// generation's end, 0 go on. Stoji: 1 while the run waits. Budilica changes
// whenever something the waiting run looks at changes (the request, Next),
// and wakes it.
struct PAUZA {
    std::atomic<int32_t> Zahtjev{0};
    std::atomic<int32_t> Stoji{0};
    std::atomic<uint32_t> Budilica{0};
};
extern PAUZA Pauza;
// Wakes a waiting run to look again.
void Probudi();

// Where the run left its generation loop: the generation that comes next
// when it goes on, or -1 when it cannot go on from a generation's end (it
// ran to its end, or a stop cut a generation short). The run's thread
// writes it; it is read while the run waits or after it.
extern int32_t SljedecaGeneracija;
// A stop cut the last generation short: the run cannot go on from there.
extern bool GeneracijaPrekinuta;
// True while the population of a run is being made (its evaluations belong
// to no generation yet).
extern bool UStvaranju;

// Checkpoints that the run writes itself: every Svakih generations (0:
// none) to Ime. Greska: the system's error number of the first one that
// could not be written in the run in progress or the last one.
struct KONTROLNA_TOCKA {
    char Ime[DuljinaImena] = {};
    int32_t Svakih = 0;
    std::atomic<int32_t> Greska{0};
    // The report's length when the checkpoint last read was written; -1
    // unknown. Its CRC-32 of those bytes, when the checkpoint kept it.
    int64_t DuljinaIzvjestaja = -1;
    bool ImaZbrojIzvjestaja = false;
    uint32_t ZbrojIzvjestaja = 0;
    // The report's checksum as the last checkpoint written left it, so
    // that the next one reads only what the run has added since.
    struct {
        uint64_t Uredjaj = 0, Cvor = 0;
        int64_t Duljina = -1;
        uint32_t Zbroj = 0;
    } Pisani;
};
extern KONTROLNA_TOCKA KontrolnaTocka;

// The bytes of the parameter file last loaded (a checkpoint keeps them
// beside the parameters), up to NajviseSadrzaja; Cijeli is false when the
// file was longer.
constexpr size_t NajviseSadrzaja = 1 << 20;
struct SADRZAJ_PARAMETARA {
    std::string Bajtovi;
    bool Cijeli = true;
};
extern SADRZAJ_PARAMETARA SadrzajParametara;

// The first failed write of a report line in the run in progress (the
// system's error number), 0 while every line has reached both files. Only
// the run's thread touches it.
extern int GreskaZapisa;

// The crossover's working child, created at the first crossover and kept
// for the life of the process.
extern KROMOSOM *RadnoDijete;

// What the mutation scale 1 - u^e keeps of its powers, the same bits as
// computing them afresh: the exponent e = (1 - g/G)^5, the same for every
// mutation of a generation, with the generation counter and count it was
// computed from (a new generation, a new run or a run taken up again from
// a checkpoint computes it anew); and log2(u) of every base u = d/32767
// met so far, one per draw d, which is half the work of each u^e.
struct SKALA_MUTACIJE {
    struct {
        bool Izracunat = false;
        int32_t Gen = 0, MaxGen = 0;
        double Vrijednost = 0.0;
    } Eksponent;
    LOGARITAM2 LogBaze[BrojIzvlacenja];
};
extern SKALA_MUTACIJE Skala;

// Forgets what the runs before left: the population, the working child, the
// record and its copy, the last line, the counters and the history; the
// parameters aside. The caller holds the parameter block.
void ZaboraviStanjeRunova();

// What the curve functions compute of each time-series point alone, the
// same for every individual, so that a run computes it once: made from the
// parameter block by the first evaluation that finds the function, Dim or
// the points other than those it was made of (in a run, the first), and
// the same bits as computing it afresh.
struct TOCKE_CILJA {
    bool Napravljene = false;
    int32_t RbrFje = 0, Dim = 0, BrToc = 0;
    double Tocke[2 * MaxTocaka] = {};
    // Function 21: t_j^i of every point j and power i below Dim.
    double Potencije[MaxTocaka][MaxVarijabli] = {};
    // Function 20: log2|t_j| of every point, kept by the power function
    // where it needs it.
    LOGARITAM2 Log2[MaxTocaka] = {};
};
extern TOCKE_CILJA TockeCilja;

// The parameter block's formula compiled for its function number and Dim:
// for functions 11 and 31 with a formula, and otherwise (and for a formula
// that does not compile) the objective 0. A run evaluates it in Radno with
// no lock, for it is compiled and Radno prepared only while no run holds
// the block: after the reader, by the setters of the formula, the function
// number, Dim and the points, for a checkpoint taken up, and as a run
// starts. ModelVrijednost draws its curve from any thread in a work area of
// its own, Krivulja, under Brava, which every compilation takes too.
struct FORMULA_PARAMETARA {
    std::mutex Brava;
    // What it was compiled from.
    bool Prevedena = false;
    std::string Tekst;
    int32_t RbrFje = 0, Dim = 0;
    GRESKA_FORMULE Greska;  // Kod FormulaUredu: compiled, or no formula to compile
    FORMULA F;
    RADNO_FORMULE Radno;
    RADNO_FORMULE Krivulja;
};
extern FORMULA_PARAMETARA FormulaParametara;

// Compiles the block's formula anew unless it was compiled from the text,
// function number and Dim the block holds now, and prepares Radno for it
// and the block's points in either case. Only while no run holds the block.
void PrevediFormuluParametara();
// Its fault (FormulaUredu when it compiled or there is none to run).
int32_t GreskaFormuleParametara();

// Puts all of the above back to their load-time values and releases what
// they own; lets tests start each case from a freshly loaded library.
void VratiPocetnoStanje();
