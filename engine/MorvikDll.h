/* MorvikDll: the genetic algorithm engine's public interface.
 *
 * Every function works on the one process-wide parameter block of the loaded
 * library: no handles, no callbacks. Integers are 32-bit, reals are doubles,
 * texts are NUL-terminated single-byte strings.
 */
#ifndef MORVIKDLL_H
#define MORVIKDLL_H

#include <stdint.h>

#if defined(MORVIK_BUILDING_DLL)
#define MORVIK_API __attribute__((visibility("default")))
#else
#define MORVIK_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Seeds the random generator with the calendar time in whole seconds.
 * Without it a fresh process runs from generator state 1, reproducibly. */
MORVIK_API void InitMorvik(void);
/* Sets the random generator's state directly, for runs that must repeat. */
MORVIK_API void PostaviSjeme(uint32_t sjeme);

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
MORVIK_API int32_t VratiMaxGen(void);
MORVIK_API double VratiMaxV(void);
MORVIK_API int32_t VratiNext(void);
MORVIK_API int32_t VratiNisp(void);
MORVIK_API int32_t VratiRbrFje(void);
MORVIK_API int32_t VratiRbrGen(void);
MORVIK_API int32_t VratiReprezent(void);
MORVIK_API double *VratiTocke(void);
MORVIK_API int32_t VratiVPop(void);

/* Copies the values of the best individual so far (the one that VratiMaxV
 * stands for) into X, which must have room for 40 doubles, and returns how
 * many were copied: the Dim of the run that found it. Returns 0 before the
 * first run has evaluated anything, or when X is null. Safe to call from
 * any thread during a run; the copy is never torn. */
MORVIK_API int32_t VratiNajbolji(double *X);
/* The value at abscissa t of the curve model of the current RbrFje (20, 21,
 * 22, 25 and 30), computed by the same code as the objective, for values X
 * (40 doubles). 0 for any other function and for a null X. */
MORVIK_API double ModelVrijednost(double t, const double *X);

/* Results of ucitaj_parametre. */
#define MORVIK_UCITANO 0        /* the file was read to its end */
#define MORVIK_LOSA_DATOTEKA 1  /* broken bounds block, Dim above 40 at a bounds
                                   block, or more than 40 point lines */
#define MORVIK_NEMA_DATOTEKE 2  /* the file cannot be opened; nothing changed */

/* Reads the parameter file named by PostaviImeDat into the parameter block. */
MORVIK_API int32_t ucitaj_parametre(void);

/* Results of ProvjeriParametre: 0, or the first limit that the parameter
 * block breaks, checked in this order. */
#define MORVIK_PARAMETRI_U_REDU 0
#define MORVIK_GRESKA_VPOP 1        /* every run: 1 <= VPop <= 300 */
#define MORVIK_GRESKA_DIM 2         /* every run: 1 <= Dim <= 40 */
#define MORVIK_GRESKA_BRB 3         /* binary genes: 1 <= BrB <= 32 */
#define MORVIK_GRESKA_M 4           /* steady state with M >= 1: M <= VPop - 2 */
#define MORVIK_GRESKA_TURNIR_VPOP 5 /* tournament: VPop >= 3 */
#define MORVIK_GRESKA_MUTACIJA_VPOP 6 /* steady state with BrMut >= 1: VPop >= 2 */

MORVIK_API int32_t ProvjeriParametre(void);

/* Runs one search with the current parameters and returns when it is over
 * (Next = 3) or stopped (Next = 2). When ProvjeriParametre is not 0 it
 * writes nothing, sets Next to 3 and returns at once. */
MORVIK_API void vrsta(void);

#ifdef __cplusplus
}
#endif

#endif
