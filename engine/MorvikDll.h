/* MorvikDll: the genetic algorithm engine's public interface.
 *
 * Every function works on the one process-wide parameter block of the loaded
 * library: no handles, no callbacks. Integers are 32-bit, reals are doubles,
 * texts are NUL-terminated single-byte strings.
 */
#ifndef MORVIKDLL_H
#define MORVIKDLL_H

#include <stdint.h>

/* On Windows the DLL's exports and their ordinals are listed in MorvikDll.def.
 * The project's own front ends reach the engine through its run layer alone:
 * built with MORVIK_PREKO_RUN_SLOJA, they use this header's limits and codes
 * but cannot call its functions. */
#if defined(MORVIK_BUILDING_DLL) && !defined(_WIN32)
#define MORVIK_API __attribute__((visibility("default")))
#elif defined(MORVIK_PREKO_RUN_SLOJA)
#define MORVIK_API __attribute__((unavailable("the front ends call the engine through the run layer")))
#else
#define MORVIK_API
#endif

/* The engine's limits: the sizes of its fields and what a run can work with. */
#define MORVIK_NAJVISE_VARIJABLI 40  /* Dim, and the bounds DG and GG */
#define MORVIK_NAJVISE_TOCAKA 40     /* BrToc, the time-series points */
#define MORVIK_NAJVISE_JEDINKI 300   /* VPop */
#define MORVIK_NAJVISE_BITOVA 32     /* BrB in the binary representation */
#define MORVIK_NAJDULJE_IME 299      /* ImeDat and ImeIzlaz, in bytes without the NUL */
#define MORVIK_NAJDULJA_FORMA 1023   /* IspForm, in bytes without the NUL */
#define MORVIK_NAJDULJA_FORMULA 16384  /* bytes of a formula's text that compile */
#define MORVIK_NAJDULJE_IME_FORMULE 31 /* bytes of a name in a formula */
#define MORVIK_NAJVECA_DUBINA_FORMULE 100 /* nesting of a formula's parentheses, calls,
                                             unary operators and powers */

/* The functions whose objective is the formula of the parameter block
 * (PostaviFormula): an objective in the variables, maximised as it is, and
 * a curve model in the abscissa t, fitted to the time-series points as the
 * built-in curve models are. Without a formula both give 0, as every number
 * that names no function does; any other function number keeps its own
 * objective whatever formula the block holds. */
#define MORVIK_FORMULA_CILJA 11
#define MORVIK_FORMULA_MODELA 31
#define MORVIK_JE_FORMULA(rbrFje) ((rbrFje) == MORVIK_FORMULA_CILJA || (rbrFje) == MORVIK_FORMULA_MODELA)

/* The layout of the variables that the built-in curve models are made
 * for: Dim = MORVIK_POCETAK_MODELA(rbrFje) + n * MORVIK_KORAK_MODELA(rbrFje)
 * for a whole n >= 0. Function 20 takes pairs (coefficient, exponent); 22 the
 * line X[0] + X[1] t, then sine triples (amplitude, angular frequency,
 * phase); 25 the line, sine triples and three closing triples of squared
 * hyperbolic secants (amplitude, rate, shift); 30 the base X[0], then pulse
 * triples (height, width, start). With another Dim a last variable takes no
 * part, or a term reads slots that no variable sets. Step 0: any Dim (the
 * polynomial 21, and every function that is no curve model). */
#define MORVIK_PRAVAC_MODELA 2     /* the line of 22 and 25 */
#define MORVIK_TROJKA_MODELA 3     /* a sine, secant or pulse triple */
#define MORVIK_SEKANSE_MODELA 9    /* the three closing triples of 25 */
#define MORVIK_POCETAK_MODELA(rbrFje)                            \
    ((rbrFje) == 22   ? MORVIK_PRAVAC_MODELA                     \
     : (rbrFje) == 25 ? MORVIK_PRAVAC_MODELA + MORVIK_SEKANSE_MODELA \
     : (rbrFje) == 30 ? 1                                        \
                      : 0)
#define MORVIK_KORAK_MODELA(rbrFje) \
    ((rbrFje) == 20 ? 2 : (rbrFje) == 22 || (rbrFje) == 25 || (rbrFje) == 30 ? MORVIK_TROJKA_MODELA : 0)

/* The latest-record file: this name in the output file's folder. */
#define MORVIK_ZADNJI_ZAPIS "TEMP.$$$"

#ifdef __cplusplus
extern "C" {
#endif

/* While a run is in progress (from the start of vrsta to its return) the
 * parameter block belongs to the run: every setter, InitMorvik, PostaviSjeme
 * and ucitaj_parametre called then is refused and changes nothing. Only
 * PostaviNext acts during a run, and the getters may be called at any time,
 * from any thread: a getter of a number, ModelVrijednost and the checks
 * read the block whole, never half of a load, a setter or UcitajStanje in
 * progress on another thread. What the getters of arrays and texts point to
 * is the block itself: read through them only while no load, setter or
 * UcitajStanje runs (a run changes none of it but the last line). */

/* Seeds the random generator with the calendar time in whole seconds.
 * Without it a fresh process runs from generator state 1, reproducibly. */
MORVIK_API void InitMorvik(void);
/* Sets the random generator's state directly, for runs that must repeat. */
MORVIK_API void PostaviSjeme(uint32_t sjeme);
/* A run goes on from what the runs before it left: the counter and the
 * record (which decide the lines written while its population is built),
 * the last line, the crossover's working child, a stopped run's population
 * and the history. ZaboraviRunove forgets them, back to how the library was
 * loaded, the parameters aside, so that the next run with a given seed is
 * the run a fresh process makes with it. Refused during a run. */
MORVIK_API void ZaboraviRunove(void);

/* Setters store what they are given; counts are clamped to 0..40 and texts
 * are cut to their field (299 characters for names, 1023 for the template).
 * A null text is taken as empty; a null array copies nothing. */
MORVIK_API void PostaviBrB(int32_t v);
MORVIK_API void PostaviBrMut(int32_t v);
MORVIK_API void PostaviBrVrsta(int32_t v);
MORVIK_API void PostaviDimG(int32_t dim, const double *dg, const double *gg);
MORVIK_API void PostaviImeDat(const char *ime);
MORVIK_API void PostaviImeIzlaz(const char *ime);
MORVIK_API void PostaviIspForm(const char *forma);
MORVIK_API void PostaviKako(int32_t v);
MORVIK_API void PostaviM(int32_t v);
MORVIK_API void PostaviMaxGen(int32_t v);
MORVIK_API void PostaviNext(int32_t v);
MORVIK_API void PostaviNisp(int32_t v);
MORVIK_API void PostaviRbrFje(int32_t v);
MORVIK_API void PostaviReprezent(int32_t v);
/* tocke: count pairs of doubles, x then y of each point. */
MORVIK_API void PostaviTocke(const double *tocke, int32_t count);
MORVIK_API void PostaviVPop(int32_t v);
/* The formula of functions 11 and 31, as its text: NUL-terminated, line
 * breaks (LF) kept, cut to MORVIK_NAJDULJA_FORMULA + 1 bytes (a longer text
 * does not compile). It is compiled for the function number and Dim
 * whenever one of the three is set or a parameter file is read. */
MORVIK_API void PostaviFormula(const char *formula);

MORVIK_API int32_t VratiBrB(void);
MORVIK_API int32_t VratiBrMut(void);
MORVIK_API int32_t VratiBrToc(void);
MORVIK_API int32_t VratiBrVrsta(void);
/* Array and text getters return the engine's own storage (40 doubles for
 * DG and GG, 80 for Tocke); copy what you keep. */
MORVIK_API double *VratiDG(void);
MORVIK_API int32_t VratiDim(void);
MORVIK_API char *VratiMorvikIspis(void);
MORVIK_API double *VratiGG(void);
MORVIK_API char *VratiImeDat(void);
MORVIK_API char *VratiIspForm(void);
MORVIK_API int32_t VratiKako(void);
MORVIK_API int32_t VratiM(void);
/* Max, MaxV and RbrGen may be read from another thread during a run. */
MORVIK_API int32_t VratiMax(void);
/* The evaluations of the objective in the run in progress or the last run,
 * its population's included, counted exactly (also across a checkpoint);
 * -1 for a run taken up from a checkpoint of the first format, which kept
 * no count. Readable from another thread during a run. */
MORVIK_API int64_t VratiBrojEvaluacija(void);
/* The generator's state when the run in progress or the last run began:
 * the seed that repeats it (also for a run taken up from a checkpoint).
 * Returns 1 and writes it to *sjeme (when not null), or 0 before any run
 * and for a run taken up from a checkpoint of the first format. */
MORVIK_API int32_t VratiSjemeRuna(uint32_t *sjeme);
MORVIK_API int32_t VratiMaxGen(void);
MORVIK_API double VratiMaxV(void);
MORVIK_API int32_t VratiNext(void);
MORVIK_API int32_t VratiNisp(void);
MORVIK_API int32_t VratiRbrFje(void);
MORVIK_API int32_t VratiRbrGen(void);
MORVIK_API int32_t VratiReprezent(void);
MORVIK_API double *VratiTocke(void);
MORVIK_API int32_t VratiVPop(void);
MORVIK_API char *VratiFormula(void);

/* Compiles tekst as the formula of function rbrFje (31 a model, any other
 * number an objective) over dim variables, as a run would, and touches no
 * state: safe from any thread at any time. Returns 0 when it compiles, else
 * the code of its first fault (MORVIK_FORMULA_PRAZNA for a text of blanks
 * alone); then *mjesto is the byte offset of the wrong token and *duljina
 * its length in bytes (at the end of the text: its length, and 0), and
 * poruka, when not null, gets the message in English (jezik 0) or Croatian
 * in Windows-1250 (jezik 1), cut to velicina bytes with the NUL. */
#define MORVIK_FORMULA_U_REDU 0
#define MORVIK_FORMULA_PRAZNA 1
MORVIK_API int32_t ProvjeriTekstFormule(const char *tekst, int32_t rbrFje, int32_t dim, int32_t jezik,
                                        int32_t *mjesto, int32_t *duljina, char *poruka, int32_t velicina);
/* The names of the variables of tekst compiled as above, in slot order,
 * separated by one blank, into imena (cut to velicina bytes with the NUL;
 * 40 names of 31 bytes always fit in 1280). Returns how many there are
 * (the declared names or a model's parameters may be fewer than dim), 0
 * when the text does not compile. */
MORVIK_API int32_t ImenaFormule(const char *tekst, int32_t rbrFje, int32_t dim, char *imena, int32_t velicina);

/* Copies the values of the best individual so far (the one that VratiMaxV
 * stands for) into X, which must have room for 40 doubles, and returns how
 * many were copied: the Dim of the run that found it. Returns 0 before the
 * first run has evaluated anything, or when X is null. Safe to call from
 * any thread during a run; the copy is never torn. */
MORVIK_API int32_t VratiNajbolji(double *X);
/* The value at abscissa t of the curve model of the current RbrFje (20, 21,
 * 22, 25, 30 and the formula's 31), computed by the same code as the
 * objective, for values X (40 doubles). 0 for any other function and for a
 * null X. */
MORVIK_API double ModelVrijednost(double t, const double *X);

/* Results of ucitaj_parametre. */
#define MORVIK_UCITANO 0        /* the file was read to its end */
#define MORVIK_LOSA_DATOTEKA 1  /* broken bounds block, Dim above 40 at a bounds
                                   block, or more than 40 point lines */
#define MORVIK_NEMA_DATOTEKE 2  /* the file cannot be opened; nothing changed */
#define MORVIK_RUN_U_TIJEKU 3   /* refused: a run is in progress; nothing changed */

/* Reads the parameter file named by PostaviImeDat into the parameter block.
 * Each load first sets BrToc to 0, Kako and BrVrsta to 1 and the formula to
 * empty; whatever else the file does not set keeps its earlier value. */
MORVIK_API int32_t ucitaj_parametre(void);
/* The same, but what the file does not set is as the library had it when
 * loaded (zero or empty), whatever was loaded or set before: the file's
 * values alone. The name of the file stays. */
MORVIK_API int32_t UcitajParametreIznova(void);

/* Results of ProvjeriParametre: 0, or the first limit that the parameter
 * block breaks, checked in this order. */
#define MORVIK_PARAMETRI_U_REDU 0
#define MORVIK_GRESKA_VPOP 1        /* every run: 1 <= VPop <= 300 */
#define MORVIK_GRESKA_DIM 2         /* every run: 1 <= Dim <= 40 */
#define MORVIK_GRESKA_BRB 3         /* binary genes: 1 <= BrB <= 32 */
#define MORVIK_GRESKA_M 4           /* steady state with M >= 1: M <= VPop - 2 */
#define MORVIK_GRESKA_TURNIR_VPOP 5 /* tournament: VPop >= 3 */
#define MORVIK_GRESKA_MUTACIJA_VPOP 6 /* steady state with BrMut >= 1: VPop >= 2 */
/* Not from ProvjeriParametre: NastaviVrstu found no run to go on with, or
 * parameters other than those the run was made with. */
#define MORVIK_GRESKA_NASTAVAK 7
/* From ProvjeriParametre after the limits above: function 11 or 31 with a
 * formula that does not compile (ProvjeriTekstFormule tells why). */
#define MORVIK_GRESKA_FORMULA 8

MORVIK_API int32_t ProvjeriParametre(void);
/* The same check on the values given instead of the parameter block's: it
 * touches no state, so it may be called at any time, also during a run
 * (kako is Kako, reprezent Reprezent, and so on). */
MORVIK_API int32_t ProvjeriVrijednosti(int32_t kako, int32_t reprezent, int32_t vpop, int32_t dim,
                                       int32_t brB, int32_t m, int32_t brMut);

/* Runs one search with the current parameters and returns when it is over
 * (Next = 3) or stopped (Next = 2). When ProvjeriParametre is not 0 it
 * writes nothing, sets Next to 3 and returns at once. A call made while
 * another run is in progress returns at once and changes nothing.
 * A stop (Next = 2) takes effect at the end of the generation in progress;
 * in a generation of thousands of mutations it is also seen every 4096
 * mutations, so that it never waits long. */
MORVIK_API void vrsta(void);

/* How the last run ended: VratiKraj returns one of these, and fills razlog
 * and generacija when they are not null. generacija is RbrGen as the run
 * left it. */
#define MORVIK_KRAJ_NEMA 0        /* no run since the library was loaded */
#define MORVIK_KRAJ_U_TIJEKU 1    /* a run is in progress */
#define MORVIK_KRAJ_ZAVRSEN 2     /* ran all its generations */
#define MORVIK_KRAJ_ZAUSTAVLJEN 3 /* stopped on request (Next = 2) */
#define MORVIK_KRAJ_ODBIJEN 4     /* ran nothing; razlog: the ProvjeriParametre code */
#define MORVIK_KRAJ_ZAPIS 5       /* ran, but a report line could not be written in
                                     full to the output or latest-record file;
                                     razlog: the system's error number */
#define MORVIK_KRAJ_GRESKA 6      /* an error inside the run ended it early */

MORVIK_API int32_t VratiKraj(int32_t *razlog, int32_t *generacija);

/* The latest-record file that belongs to the output file izlaz: the folder
 * part of izlaz (up to its last '/', or '\\' and a drive colon on
 * Windows) followed by MORVIK_ZADNJI_ZAPIS. Writes at most velicina bytes,
 * NUL included, to odrediste (nothing when it is null or velicina is 0) and
 * returns the length of the whole name, as snprintf does. */
MORVIK_API int32_t ImeZadnjegZapisa(const char *izlaz, char *odrediste, int32_t velicina);

/* The history of the run in progress, or of the last run: every
 * improvement of the record (the generation in progress and the new value),
 * and samples of the population at generations spread evenly over the run
 * so far (the record, the population's mean and its lowest value). Each is
 * kept in a buffer of fixed size; when one is full, older entries are
 * thinned, so a run of any length keeps at most these many. */
#define MORVIK_NAJVISE_NAPREDAKA 4096
#define MORVIK_NAJVISE_UZORAKA 1024

/* Copy up to najvise entries, oldest first, into the arrays that are not
 * null and return how many were copied; with every array null, return how
 * many there are. Safe from any thread during a run; the copy is never torn
 * and the run never waits for it. */
MORVIK_API int32_t VratiNapretke(int32_t *generacije, double *vrijednosti, int32_t najvise);
/* The same, with each improvement's count of evaluations (VratiBrojEvaluacija
 * when it was made; -1 where not known). */
MORVIK_API int32_t VratiNapretkeSEvaluacijama(int32_t *generacije, double *vrijednosti, int64_t *evaluacije,
                                              int32_t najvise);
MORVIK_API int32_t VratiUzorke(int32_t *generacije, double *najbolje, double *srednje,
                               double *najlosije, int32_t najvise);

/* Pause: PostaviPauzu(1) makes the run wait at the end of the generation in
 * progress until PostaviPauzu(0) (or a stop, which ends it there). Waiting
 * changes nothing of the run: its report is that of a run never paused.
 * VratiPauzu: 0 going on, 1 a pause asked for, 2 the run waits. */
MORVIK_API void PostaviPauzu(int32_t pauza);
MORVIK_API int32_t VratiPauzu(void);

/* Checkpoints: the whole state of a run at the end of a generation
 * (parameters, population, generator, record, counters, history, the last
 * line and the bytes of the parameter file), so that the run can go on in
 * another process exactly as if it had never stopped.
 *
 * SpremiStanje writes the state of the run that waits in a pause, or of the
 * last run if it was stopped at the end of a generation, to the file ime
 * (a temporary file beside it, then renamed over it). UcitajStanje reads
 * one back: with provjeri 1 the parameters loaded now must be those of the
 * checkpoint (names aside); with 0 they are taken from it. NastaviVrstu
 * then goes on with the run it holds, as vrsta would have, and ends it as
 * vrsta does. The system's error number of a file that cannot be written
 * or read goes to *greska when it is not null. */
#define MORVIK_STANJE_U_REDU 0
#define MORVIK_STANJE_NEMA_RUNA 1         /* no stopped or paused run to save */
#define MORVIK_STANJE_NEDOVRSENA 2        /* the stop cut a generation short */
#define MORVIK_STANJE_RUN_U_TIJEKU 3      /* a run goes on, not paused */
#define MORVIK_STANJE_DATOTEKA 4          /* the file cannot be written or read */
#define MORVIK_STANJE_OSTECENO 5          /* not a checkpoint, damaged or cut short */
#define MORVIK_STANJE_VERZIJA 6           /* a checkpoint of another format version */
#define MORVIK_STANJE_DRUGI_PARAMETRI 7   /* made for other parameters */

MORVIK_API int32_t SpremiStanje(const char *ime, int32_t *greska);
/* A checkpoint also keeps the report file's name, its length when it was
 * written and a checksum of those bytes: a run taken up again continues that
 * report from there, and no other. The name is kept from the checkpoint's
 * folder: UcitajStanje takes it into ImeIzlaz as the current folder sees it
 * (a checkpoint of the first format, or one written on Windows, keeps it as
 * its writer named it); the
 * length of the checkpoint last read is VratiDuljinuIzvjestaja (-1 when the
 * report was no ordinary file). VratiImeIzlaz returns the ImeIzlaz buffer.
 * ProvjeriIzvjestajStanja tells whether the file izlaz is that report, as
 * the checkpoint last read saw it. */
MORVIK_API char *VratiImeIzlaz(void);
MORVIK_API int64_t VratiDuljinuIzvjestaja(void);
MORVIK_API int32_t UcitajStanje(const char *ime, int32_t provjeri, int32_t *greska);
MORVIK_API void NastaviVrstu(void);

/* Results of ProvjeriIzvjestajStanja. */
#define MORVIK_IZVJESTAJ_ISTI 0        /* it begins with the bytes the checkpoint saw */
#define MORVIK_IZVJESTAJ_BEZ_ZBROJA 1  /* long enough, but the checkpoint (of the first
                                          format) kept no checksum to compare */
#define MORVIK_IZVJESTAJ_KRACI 2       /* missing, shorter, or no ordinary file */
#define MORVIK_IZVJESTAJ_DRUGI 3       /* its bytes are not those the checkpoint saw */
#define MORVIK_IZVJESTAJ_DATOTEKA 4    /* it cannot be read: the error number to *greska */
MORVIK_API int32_t ProvjeriIzvjestajStanja(const char *izlaz, int32_t *greska);

/* A run writes a checkpoint to ime itself every svakih generations (0: none;
 * refused during a run, like a setter). VratiGreskuKontrolneTocke gives the
 * system's error number of the first one that could not be written in the
 * last run, 0 when all were. */
MORVIK_API void PostaviKontrolnuTocku(const char *ime, int32_t svakih);
MORVIK_API int32_t VratiGreskuKontrolneTocke(void);

#ifdef __cplusplus
}
#endif

#endif
