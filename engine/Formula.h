// Objectives and curve models written as formulas.
//
// A formula is compiled once (PrevediFormulu) into a FORMULA: straight-line
// programs in fixed-size storage, with no pointer in them. Evaluating it
// (VrijednostFormule) allocates nothing, takes no lock and touches only the
// FORMULA, the caller's values and a work area of the caller's (RADNO_FORMULE),
// which PripremiFormulu sets up once for the formula and the points.
//
// Every operation is one IEEE double operation in the order written, with
// the engine's own elementary functions, so a formula gives the same bits on
// every platform, and the same bits as a built-in function that computes the
// same thing. The compiler rewrites only where the result is provably the
// same: a^2 is a*a and a^0.5 a square root, as the power function itself
// takes them; an operation on constants alone is done once, here; for a
// model, what depends only on t and constants is done once per point for the
// whole run, and what depends only on the parameters once per evaluation.
//
// The language (both kinds):
//   numbers as in C (1, 2.5, .5, 1e-3); the constants pi and e;
//   + - * / and ^ (the power, right-associative; -x^2 is -(x^2), 2^-1 is 0.5);
//   < <= > >= == != giving 1 or 0; && || ! taking any value other than 0 as
//   true (a NaN too, as in C); parentheses;
//   sin cos tan asin acos atan atan2(y, x) sinh cosh tanh exp log log10 sqrt
//   abs floor min(a, b) max(a, b) pow(a, b) and if(condition, a, b), which
//   both computes a and b and takes a where the condition is true;
//   intermediate values, each named once, before the result:
//     s = x1^2 + x2^2; 0.5 - s/4
//   and, first of all, an optional declaration of the variables' names in
//   slot order: var a, b, c; ... (a declared name may be pi or e, and then
//   hides the constant).
// An objective's variables are x1 ... xDim unless declared. A model's free
// names (other than t, the constants, the functions and the intermediate
// values) are its parameters, in the order of their first appearance unless
// declared. In both kinds at most Dim variables: a variable beyond Dim is an
// error. A model is fitted as the built-in curve models are: its value is
// minus the sum over the points, in order, of (model - y)^2.
#pragma once

#include <cstdint>

#include "engine/MorvikDll.h"

// Limits of the language and of the compiled form.
constexpr int32_t NajduljaFormula = MORVIK_NAJDULJA_FORMULA;  // bytes of text, without the NUL
constexpr int32_t NajvecaDubinaFormule = MORVIK_NAJVECA_DUBINA_FORMULE;
constexpr int32_t NajduljeImeFormule = MORVIK_NAJDULJE_IME_FORMULE;  // bytes of a name
constexpr int32_t NajviseNaredbiFormule = 8192;
constexpr int32_t NajviseVrijednostiFormule = 4096;  // variables, constants and intermediate results
constexpr int32_t NajviseStupacaFormule = 256;       // a model's values over the points
constexpr int32_t NajviseVarijabliFormule = MORVIK_NAJVISE_VARIJABLI;
constexpr int32_t NajviseTocakaFormule = MORVIK_NAJVISE_TOCAKA;

enum VrstaFormule : int32_t {
    FormulaCilja = 0,   // an objective in x1 ... xDim
    FormulaModela = 1,  // a curve model in t, fitted to the time-series points
};

// Why a text does not compile. Each has its English and its Croatian message
// (PorukaFormule); GRESKA_FORMULE says where and what.
enum KodGreskeFormule : int32_t {
    FormulaUredu = 0,
    FormulaPrazna,               // no formula at all
    FormulaPreduga,              // more than NajduljaFormula bytes
    FormulaNedopustenBajt,       // a byte outside printable ASCII (other than tab, CR and LF)
    FormulaNepoznatZnak,         // an ASCII character the language has no use for
    FormulaLosBroj,              // a number that is not written as in C
    FormulaBrojIzvanOpsega,      // a number too large or too small for a double
    FormulaOcekivanIzraz,        // a value was expected
    FormulaOcekivanOperator,     // an operator or the end was expected
    FormulaNezatvorenaZagrada,   // a '(' without its ')'
    FormulaNeotvorenaZagrada,    // a ')' without its '('
    FormulaPreduboka,            // nested deeper than NajvecaDubinaFormule
    FormulaPredugoIme,           // a name longer than NajduljeImeFormule
    FormulaNepoznatoIme,         // a name that is nothing in an objective (x0, y, ...)
    FormulaNepoznataFunkcija,    // a name called with ( ) that is no function
    FormulaBrojArgumenata,       // a function called with the wrong number of arguments
    FormulaFunkcijaBezZagrada,   // a function's name without ( )
    FormulaIzvanDim,             // a variable beyond Dim
    FormulaDvaput,               // a name given a meaning twice
    FormulaRezerviranoIme,       // a function's, a constant's or t's name taken for one's own
    FormulaPogresnaDodjela,      // '=' not right after a name at the start of a statement
    FormulaIzrazBezImena,        // a bare expression that is not the last statement
    FormulaBezRezultata,         // only named values, no result
    FormulaLosaDeklaracija,      // var not first, or not followed by names
    FormulaPreslozena,           // beyond the compiled form's storage
    BrojKodovaGreskeFormule
};

// Where a text fails: the byte offset and length of the wrong token (at the
// end of the text: offset = its length, length 0), and what the message
// names: a name and up to two numbers.
struct GRESKA_FORMULE {
    int32_t Kod = FormulaUredu;
    int32_t Mjesto = 0;
    int32_t Duljina = 0;
    int32_t Broj1 = 0, Broj2 = 0;
    char Ime[NajduljeImeFormule + 1] = {};
};

// One word of a compiled program (the codes are FormulaKod.h's).
struct NAREDBA_FORMULE {
    uint16_t Kod, D, A, B;
};

// A compiled formula. Its programs run in this order: the prelude once per
// point when the work area is prepared (a model's parts in t and constants),
// the scalar program once per evaluation (an objective, or a model's parts in
// its parameters), the vector program once per evaluation over all the
// points (the rest of a model). As made, and after a text that does not
// compile, it is the objective 0.
struct FORMULA {
    int32_t Vrsta = FormulaCilja;
    int32_t BrojImena = 0;  // named variables, slots 0 ... BrojImena-1
    char Imena[NajviseVarijabliFormule][NajduljeImeFormule + 1] = {};
    int32_t BrojUlaza = 0;  // variable slots the programs read
    int32_t PocetakSkalarnog = 0, PocetakVektorskog = 0, KrajVektorskog = 0;  // the prelude starts at 0
    int32_t PrvaKonstanta = NajviseVrijednostiFormule - 1;  // constants fill the value slots from here to the end
    int32_t BrojStupaca = 1;  // per-point columns in use, column 0 being t
    uint16_t Rezultat = NajviseVrijednostiFormule - 1;  // the result's value slot, or column with the column bit
    int32_t ZavrsniZbroj = -1;  // a model's last operation, where it is a sum that gives the result
    NAREDBA_FORMULE Naredbe[NajviseNaredbiFormule] = {};
    double Konstante[NajviseVrijednostiFormule] = {};
};

// What an evaluation works in: the values of one formula, and its columns
// over the points they were prepared for.
struct RADNO_FORMULE {
    double F[NajviseVrijednostiFormule] = {};
    alignas(16) double Stupci[NajviseStupacaFormule][NajviseTocakaFormule] = {};
    double Y[NajviseTocakaFormule] = {};
    int32_t BrToc = 0;
};

// Compiles tekst (NUL-terminated) as an objective over dim variables or as a
// model with at most dim parameters. Depends on nothing else: the same text,
// kind and dim give the same result anywhere. On failure g says why, and f
// is the objective 0.
bool PrevediFormulu(const char *tekst, int32_t vrsta, int32_t dim, FORMULA &f, GRESKA_FORMULE &g);
// The same check without a FORMULA of the caller's (for the workbench's field,
// at every key press).
GRESKA_FORMULE ProvjeriFormulu(const char *tekst, int32_t vrsta, int32_t dim);

// Makes f the objective 0, as a FORMULA is made.
void NulaFormula(FORMULA &f);

// The name of variable slot i (0 ... f.BrojImena-1): x1 ..., the declared
// names, or a model's parameters in the order of their first appearance.
const char *ImeVarijableFormule(const FORMULA &f, int32_t i);

// Sets r up for f and the time-series points (tocke: t and y of each in turn,
// brToc of them, at most 40; for an objective none are needed, and tocke may
// be null). Again whenever f or the points change.
void PripremiFormulu(const FORMULA &f, RADNO_FORMULE &r, const double *tocke, int32_t brToc);
// The objective value of X (the first f.BrojUlaza values are read): the
// objective's value, or a model's minus sum of squared residuals over the
// points r was prepared for.
double VrijednostFormule(const FORMULA &f, RADNO_FORMULE &r, const double *X);
// A model's value at abscissa t (for a curve drawn through the points).
// Prepares r for that one point: prepare it again before evaluating over
// the points.
double ModelFormule(const FORMULA &f, RADNO_FORMULE &r, const double *X, double t);

// The message of g in English (jezik 0) or Croatian (1, Windows-1250), in
// poruka, cut to n bytes with the NUL; returns the message's full length.
enum JezikPoruke : int32_t { PorukaEngleski = 0, PorukaHrvatski = 1 };
int32_t PorukaFormule(const GRESKA_FORMULE &g, int32_t jezik, char *poruka, int32_t n);
