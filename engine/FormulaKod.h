// The compiled form of a formula, shared by its compiler and its evaluator:
// the operation codes and what each computes. The compiler folds operations
// on constants with these same functions, so a folded value has the bits the
// evaluator would have given.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/Formula.h"
#include "engine/Matematika.h"

namespace formula {

// a^0.5 as the power function takes it: a square root where the sign bit is
// clear (a NaN goes to the power function, which returns it).
inline double NaPola(double a) { return a >= 0.0 && !std::signbit(a) ? std::sqrt(a) : Potencija(a, 0.5); }
inline double Negacija(double a) { return -a; }
inline double Nije(double a) { return a == 0.0 ? 1.0 : 0.0; }
inline double Apsolutno(double a) { return std::fabs(a); }

inline double Zbroj(double a, double b) { return a + b; }
inline double Razlika(double a, double b) { return a - b; }
inline double Umnozak(double a, double b) { return a * b; }
inline double Kvocijent(double a, double b) { return a / b; }
inline double Na(double a, double b) { return Potencija(a, b); }
inline double Manje(double a, double b) { return a < b ? 1.0 : 0.0; }
inline double NajviseJednako(double a, double b) { return a <= b ? 1.0 : 0.0; }
inline double Vece(double a, double b) { return a > b ? 1.0 : 0.0; }
inline double NajmanjeJednako(double a, double b) { return a >= b ? 1.0 : 0.0; }
inline double Jednako(double a, double b) { return a == b ? 1.0 : 0.0; }
inline double Razlicito(double a, double b) { return a != b ? 1.0 : 0.0; }
inline double I(double a, double b) { return a != 0.0 && b != 0.0 ? 1.0 : 0.0; }
inline double Ili(double a, double b) { return a != 0.0 || b != 0.0 ? 1.0 : 0.0; }
inline double Ako(double uvjet, double a, double b) { return uvjet != 0.0 ? a : b; }

// The operations of one operand and of two: code and function.
#define FORMULA_JEDNOMJESNE(X)                                                                                \
    X(Neg, Negacija) X(Ne, Nije) X(NaPola, NaPola) X(Sin, Sinus) X(Cos, Kosinus)         \
    X(Tan, Tangens) X(Asin, Arkussinus) X(Acos, Arkuskosinus) X(Atan, Arkustangens) X(Sinh, SinusHiperbolni) \
    X(Cosh, KosinusHiperbolni) X(Tanh, TangensHiperbolni) X(Exp, Eksponent) X(Log, Logaritam)                \
    X(Log10, DekadskiLogaritam) X(Sqrt, Korijen) X(Abs, Apsolutno) X(Floor, ZaokruziNadolje)
#define FORMULA_DVOMJESNE(X)                                                                                  \
    X(Zbr, Zbroj) X(Odu, Razlika) X(Mno, Umnozak) X(Dij, Kvocijent) X(Pot, Na) X(Manje, Manje)               \
    X(NajviseJednako, NajviseJednako) X(Vece, Vece) X(NajmanjeJednako, NajmanjeJednako) X(Jednako, Jednako)  \
    X(Razlicito, Razlicito) X(I, I) X(Ili, Ili) X(Atan2, Arkustangens2) X(Min, Minimum) X(Max, Maksimum)

#define FORMULA_KOD(kod, funkcija) Kod##kod,
enum Kod : uint16_t {
    FORMULA_JEDNOMJESNE(FORMULA_KOD) KrajJednomjesnih,
    FORMULA_DVOMJESNE(FORMULA_KOD) KrajDvomjesnih,
    // D = if(A, B, C), C in the next word's A.
    KodIzbor,
    // D = the sum of A terms, one per following word: its code one of the
    // Clan... below, A and, for a product, B. The first term is added to
    // nothing: it is the sum's start.
    KodZbrajanja,
    // The same when every term is a product added (x1^2 + x2^2 + ...).
    KodZbrojaUmnozaka,
    BrojKodova
};
#undef FORMULA_KOD

// The terms of a sum: + A, - A, + A*B, - A*B.
enum Clan : uint16_t { ClanPlus = 0, ClanMinus = 1, ClanPlusUmnozak = 2, ClanMinusUmnozak = 3 };
constexpr uint16_t ClanOduzima = 1, ClanMnozi = 2;

// In the prelude and the vector program an operand with this bit is a
// column (its index in the low bits), one without it a value slot.
constexpr uint16_t Stupac = 0x8000;

inline bool JeJednomjesna(uint16_t kod) { return kod < KrajJednomjesnih; }
inline bool JeDvomjesna(uint16_t kod) { return kod > KrajJednomjesnih && kod < KrajDvomjesnih; }

inline double Jednomjesna(uint16_t kod, double a)
{
#define FORMULA_SLUCAJ(kod, funkcija) \
    case Kod##kod: return funkcija(a);
    switch (kod) {
        FORMULA_JEDNOMJESNE(FORMULA_SLUCAJ)
    default: return 0.0;
    }
#undef FORMULA_SLUCAJ
}

inline double Dvomjesna(uint16_t kod, double a, double b)
{
#define FORMULA_SLUCAJ(kod, funkcija) \
    case Kod##kod: return funkcija(a, b);
    switch (kod) {
        FORMULA_DVOMJESNE(FORMULA_SLUCAJ)
    default: return 0.0;
    }
#undef FORMULA_SLUCAJ
}

}  // namespace formula
