// The settings of the parameter block, one line each, and what is known of
// each: the one description from which the engine's block and its reader,
// its reset, the checkpoint's copy and codec (engine/), the run layer's
// record and the canonical writer (run/Parametri.h), the workbench's
// document record and the experiment runner's keys are made.
//
// A line of MORVIK_POLJA is P(Ime, Gdje, description...): the field's name
// (the same in the engine, the run layer and the document), whether a
// parameter file holds it (Datoteka) or only the engine does (Stroj: the
// file's own name), and the members of Opis that apply to it, by name.
//
// Adding a field: a line at the end of the list (the list's order is the
// order of the settings in a checkpoint, so a new line moves the checkpoint's
// version in KontrolnaTocka.cpp, and Od says from which version on it is
// there), then its getter Vrati<Ime> and its setter in MorvikDll.h,
// MorvikDll.cpp and MorvikDll.def, and what uses it. A field with a key is
// then read, reset, written, kept in checkpoints and in the document, and
// compared when a run is taken up again, without more.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include "engine/MorvikDll.h"

namespace morvik::polja {

enum class Oblik {
    Cijeli,  // a 32-bit integer: the number after the word of its key line
    Izbor,   // a 32-bit integer: each key letter a line of its own that sets its index
    Tekst,   // Duljina bytes, the NUL included: the rest of its key line
    Niz,     // Duljina doubles, read and written in blocks of their own: the
             // bounds (key G: Dim lines, DG and GG from each) and the points
             // (every line that is no key line)
};

enum class Gdje { Datoteka, Stroj };

// The parts of the canonical layout that hold key lines, in the layout's order.
enum class Dio { Nigdje, Zadatak, Parametri, Format };

struct Opis {
    const char *Ime;
    Gdje G;
    Oblik O;
    std::size_t Duljina = 1;   // Tekst: bytes with the NUL; Niz: doubles
    int Sirina = 1;            // Niz: doubles per entry (a point is x and y)
    const Opis *Brojac = nullptr;  // Niz: the field that counts the entries in use
    const char *Kljuc = "";    // the letters at position 2 of its key lines
    const char *Rijec = "";    // the word after "# " on its canonical line
    const char *Komentar = ""; // what follows the value on that line
    const char *Izbori[2] = {};       // Izbor: the canonical line of each value
    const char *Vrijednosti[2] = {};  // Izbor: each value's name (BINARNA, FP)
    // Tekst in lines of its own instead of a key line (engine/RedoviTeksta.h):
    // the prefix of each line of the text, and of each further piece of one.
    const char *Redak = "";
    const char *Nastavak = "";
    Dio D = Dio::Nigdje;
    std::size_t NajviseURedu = 0;     // Tekst: the canonical line is cut (its own lines split) to this (0: not cut)
    int32_t Pocetna = 0;       // the document's start-up value
    bool PriUcitavanju = false;       // every load of a file first sets it to Pocetna (a text: empty)
    int32_t Najmanje = std::numeric_limits<int32_t>::min();  // what a run takes
    int32_t Najvise = std::numeric_limits<int32_t>::max();
    int Pokus = 0;             // place among the keys an experiment varies (0: none)
    const char *Kratko = "";   // the experiment's short form when it is not the key
    uint32_t Od = 1;           // the first checkpoint version that holds it
};

// The formula keeps one byte more than a formula that compiles may have, so
// that a longer text is refused as too long, never cut into one that compiles.
// clang-format off
#define MORVIK_POLJA(P)                                                                                          \
    P(Kako, Datoteka, .O = Oblik::Cijeli, .Kljuc = "A", .Rijec = "A",                                          \
      .Komentar = " /* 0 = Trunirska selekcija, 1 = Steady state */", .D = Dio::Zadatak, .Pocetna = 1,          \
      .PriUcitavanju = true, .Pokus = 6)                                                                         \
    P(Reprezent, Datoteka, .O = Oblik::Izbor, .Kljuc = "BF", .Rijec = "REPREZENTACIJA",                        \
      .Izbori = {"# BINARNA REPREZENTACIJA (moze biti i FP)", "# FP (moze biti i BINARNA)"},                    \
      .Vrijednosti = {"BINARNA", "FP"}, .D = Dio::Zadatak, .Pokus = 9, .Kratko = "P")                          \
    P(RbrFje, Datoteka, .O = Oblik::Cijeli, .Kljuc = "R", .Rijec = "RBR_FJE",                                  \
      .Komentar = " /* redni broj funkcije */", .D = Dio::Zadatak, .Pocetna = 1, .Pokus = 7)                    \
    P(Dim, Datoteka, .O = Oblik::Cijeli, .Kljuc = "D", .Rijec = "DIM", .Komentar = " /* dimenzija problema */", \
      .D = Dio::Zadatak, .Pocetna = 1, .Najmanje = 1, .Najvise = MORVIK_NAJVISE_VARIJABLI)                      \
    P(VPop, Datoteka, .O = Oblik::Cijeli, .Kljuc = "V", .Rijec = "VELPOP",                                     \
      .Komentar = "    /* velicina populacije */", .D = Dio::Parametri, .Pocetna = 1, .Najmanje = 1,            \
      .Najvise = MORVIK_NAJVISE_JEDINKI, .Pokus = 1)                                                             \
    P(M, Datoteka, .O = Oblik::Cijeli, .Kljuc = "M", .Rijec = "M",                                             \
      .Komentar = "    /* broj jedinki za eliminaciju */", .D = Dio::Parametri, .Pocetna = 1, .Pokus = 2)       \
    P(BrMut, Datoteka, .O = Oblik::Cijeli, .Kljuc = "K", .Rijec = "K_MUT",                                     \
      .Komentar = "    /* broj mutacija po iteraciji */", .D = Dio::Parametri, .Pocetna = 1, .Pokus = 3)        \
    P(BrB, Datoteka, .O = Oblik::Cijeli, .Kljuc = "N", .Rijec = "NB",                                          \
      .Komentar = "    /* broj bitova kod binarne reprezentacije */", .D = Dio::Parametri, .Pocetna = 1,        \
      .Najmanje = 1, .Najvise = MORVIK_NAJVISE_BITOVA, .Pokus = 4)                                               \
    P(MaxGen, Datoteka, .O = Oblik::Cijeli, .Kljuc = "I", .Rijec = "I", .Komentar = "    /* broj iteracija */", \
      .D = Dio::Parametri, .Pocetna = 1, .Pokus = 5)                                                             \
    P(BrVrsta, Datoteka, .O = Oblik::Cijeli, .Kljuc = "J", .Rijec = "J", .Komentar = "    /* broj vrsta */",   \
      .D = Dio::Parametri, .Pocetna = 1, .PriUcitavanju = true)                                                  \
    P(Nisp, Datoteka, .O = Oblik::Cijeli, .Kljuc = "O", .Rijec = "O",                                          \
      .Komentar = "    /* ispisi svakih % ili 0 samo na kraju */", .D = Dio::Parametri, .Pokus = 8)             \
    P(DG, Datoteka, .O = Oblik::Niz, .Duljina = MORVIK_NAJVISE_VARIJABLI, .Brojac = &Dim, .Kljuc = "G")        \
    P(GG, Datoteka, .O = Oblik::Niz, .Duljina = MORVIK_NAJVISE_VARIJABLI, .Brojac = &Dim)                      \
    P(BrToc, Datoteka, .O = Oblik::Cijeli, .PriUcitavanju = true, .Najmanje = 0,                               \
      .Najvise = MORVIK_NAJVISE_TOCAKA)                                                                          \
    P(Tocke, Datoteka, .O = Oblik::Niz, .Duljina = 2 * MORVIK_NAJVISE_TOCAKA, .Sirina = 2, .Brojac = &BrToc)   \
    P(ImeDat, Stroj, .O = Oblik::Tekst, .Duljina = MORVIK_NAJDULJE_IME + 1)                                     \
    P(IspForm, Datoteka, .O = Oblik::Tekst, .Duljina = MORVIK_NAJDULJA_FORMA + 1, .Kljuc = "S", .Rijec = "S",  \
      .D = Dio::Format, .NajviseURedu = 255)                                                                    \
    P(Formula, Datoteka, .O = Oblik::Tekst, .Duljina = MORVIK_NAJDULJA_FORMULA + 2, .Redak = "#~f",           \
      .Nastavak = "#~n", .D = Dio::Zadatak, .NajviseURedu = 255, .PriUcitavanju = true, .Od = 2)
// clang-format on

#define MORVIK_OPIS_POLJA(ime, gdje, ...) \
    inline constexpr Opis ime{.Ime = #ime, .G = Gdje::gdje, __VA_ARGS__};
MORVIK_POLJA(MORVIK_OPIS_POLJA)
#undef MORVIK_OPIS_POLJA

// x for a field that a parameter file holds, nothing for the others: for
// records of a file's values, MORVIK_U_DATOTECI(gdje, member declaration).
#define MORVIK_U_DATOTECI(gdje, ...) MORVIK_U_DATOTECI_##gdje(__VA_ARGS__)
#define MORVIK_U_DATOTECI_Datoteka(...) __VA_ARGS__
#define MORVIK_U_DATOTECI_Stroj(...)

// Calls f(opis, s.field) for every field of the table, in its order.
template <class S, class F>
void ZaSvakoPolje(S &s, F &&f)
{
#define MORVIK_POZOVI(ime, gdje, ...) f(ime, s.ime);
    MORVIK_POLJA(MORVIK_POZOVI)
#undef MORVIK_POZOVI
}

// The same for the fields a parameter file holds, of a record that has
// only those.
template <class S, class F>
void ZaSvakoPoljeDatoteke(S &s, F &&f)
{
#define MORVIK_POZOVI(ime, gdje, ...) MORVIK_U_DATOTECI(gdje, f(ime, s.ime);)
    MORVIK_POLJA(MORVIK_POZOVI)
#undef MORVIK_POZOVI
}

// f(opis, a.field, b.field) for each field a parameter file holds, of two
// records (of other kinds, each with at least those fields).
template <class A, class B, class F>
void ZaSvakaDvaPolja(A &a, B &b, F &&f)
{
#define MORVIK_POZOVI(ime, gdje, ...) MORVIK_U_DATOTECI(gdje, f(ime, a.ime, b.ime);)
    MORVIK_POLJA(MORVIK_POZOVI)
#undef MORVIK_POZOVI
}

// The descriptions in the table's order.
inline constexpr const Opis *Sva[] = {
#define MORVIK_ADRESA(ime, gdje, ...) &ime,
    MORVIK_POLJA(MORVIK_ADRESA)
#undef MORVIK_ADRESA
};

}  // namespace morvik::polja
