// The formula of functions 11 and 31 as the front ends see it: the engine's
// own check of a text (a front end accepts exactly what a run accepts), the
// names of its variables, and its fault in words for a terminal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/MorvikDll.h"
#include "run/Parametri.h"

namespace morvik {

// The function numbers whose objective is the formula.
bool JeFormula(int32_t rbrFje);

enum class JezikPoruke { Engleski = 0, Hrvatski = 1 };

// Why a text does not compile: the engine's code, the wrong token's byte
// offset and length (at the text's end: its length and 0), the message
// (English, or Croatian in Windows-1250).
struct GreskaFormule {
    int32_t Kod = MORVIK_FORMULA_U_REDU;
    int32_t Mjesto = 0;
    int32_t Duljina = 0;
    std::string Poruka;
    bool Dobro() const { return Kod == MORVIK_FORMULA_U_REDU; }
};

// The text compiled as the formula of function rbrFje over dim variables
// (touches no engine state: safe at any time, also during a run).
GreskaFormule ProvjeriFormulu(const std::string &tekst, int32_t rbrFje, int32_t dim,
                              JezikPoruke jezik = JezikPoruke::Engleski);
// Its variables' names in slot order; none when it does not compile.
std::vector<std::string> ImenaFormule(const std::string &tekst, int32_t rbrFje, int32_t dim);

// The fault of the formula that a run of these parameters would compile:
// nothing for a function that is no formula's, for no formula at all (the
// objective is then 0) and for one that compiles.
std::optional<GreskaFormule> GreskaFormuleParametara(const Parametri &p,
                                                     JezikPoruke jezik = JezikPoruke::Engleski);
// The same of the parameters the engine holds now.
std::optional<GreskaFormule> GreskaFormuleStroja(JezikPoruke jezik = JezikPoruke::Engleski);

// The names of the values of the problem the engine holds (the best
// individual's, a result's): a formula's, in slot order; none for the
// built-in functions, whose variables are numbered x1, x2, ...
std::vector<std::string> ImenaVarijabliStroja();

// Where a byte offset lies in the text as a person counts: line and column
// from 1 (a column is a byte).
struct MjestoUTekstu {
    int Redak = 1;
    int Stupac = 1;
};
MjestoUTekstu MjestoGreske(const std::string &tekst, int32_t mjesto);

// The fault for a terminal, in English: where it is, the line with the
// wrong token marked under it, and the message, e.g.
//   line 1, column 6: Unknown name 'y'.
//     x1 + y
//          ^
std::string OpisGreskeFormule(const std::string &tekst, const GreskaFormule &g);
// The same of the formula the engine holds now; nothing when it has no
// fault (GreskaFormuleStroja).
std::optional<std::string> OpisGreskeFormuleStroja();
// That fault as a terminal program tells it of the parameter file the
// formula came from: "the formula in 'datoteka' does not compile, at ...".
std::optional<std::string> OpisGreskeFormuleDatoteke(const std::string &datoteka);

}  // namespace morvik
