// The messages of a formula that does not compile, in English for the
// terminal programs and in Croatian for the workbench: one table, so that
// the two say the same. In a text, {ime} stands for the name concerned, {1}
// and {2} for its numbers and {h} for the first in hexadecimal.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/Formula.h"

namespace {

// Builds the text for a formula fault by picking the fault's row from a table, filling the row's
// placeholders and copying the result into the caller's buffer. The fault's code selects the row
// and the language selects its column. Croatian text passes through a second table that turns
// two-byte letters into single bytes, while the name concerned is inserted as it stands. The
// tables are constants and the work is done in locals, so calls share no mutable state.
struct PORUKA {
    int32_t Kod;
    const char *Engleski;
    const char *Hrvatski;  // written here in UTF-8, given out in Windows-1250
};

// Rows are found by their code, so their order is free except for the first, which also serves a
// code that no row has.
constexpr PORUKA Poruke[] = {
    {FormulaUredu, "The formula is correct.", "Formula je ispravna."},
    {FormulaPrazna, "The formula is empty.", "Formula je prazna."},
    {FormulaPreduga, "The formula is longer than {1} characters.", "Formula je dulja od {1} znakova."},
    {FormulaNedopustenBajt,
     "The byte 0x{h} is not allowed: a formula is written in ASCII letters, digits, operators and spaces.",
     "Bajt 0x{h} nije dopušten: formula se piše ASCII slovima i znamenkama, operatorima i razmacima."},
    {FormulaNepoznatZnak, "'{ime}' is not part of the formula language.", "'{ime}' nije dio jezika formula."},
    {FormulaLosBroj, "A malformed number.", "Neispravno napisan broj."},
    {FormulaBrojIzvanOpsega, "The number is too large or too small for a double.",
     "Broj je prevelik ili premalen za realni broj."},
    {FormulaOcekivanIzraz, "A value was expected here.", "Ovdje se očekuje vrijednost."},
    {FormulaOcekivanOperator, "An operator was expected before '{ime}'.", "Ispred '{ime}' očekuje se operator."},
    {FormulaNezatvorenaZagrada, "This parenthesis is never closed.", "Ova zagrada nije zatvorena."},
    {FormulaNeotvorenaZagrada, "This closing parenthesis has no opening one.",
     "Ova zatvorena zagrada nema otvorene."},
    {FormulaPreduboka, "The formula is nested too deeply (more than {1} levels).",
     "Formula je preduboko ugniježđena (više od {1} razina)."},
    {FormulaPredugoIme, "The name '{ime}...' is longer than {1} characters.",
     "Ime '{ime}...' dulje je od {1} znakova."},
    {FormulaNepoznatoIme, "Unknown name '{ime}'.", "Nepoznato ime '{ime}'."},
    {FormulaNepoznataFunkcija, "'{ime}' is not a function.", "'{ime}' nije funkcija."},
    {FormulaBrojArgumenata, "{ime} takes {1} argument(s), not {2}.",
     "Funkcija {ime} prima argumenata: {1}, a zadano ih je {2}."},
    {FormulaFunkcijaBezZagrada, "{ime} is a function: write {ime}(...).", "{ime} je funkcija: piše se {ime}(...)."},
    {FormulaIzvanDim, "'{ime}' would be variable {1}, beyond Dim = {2}.",
     "'{ime}' bila bi varijabla {1}, a Dim je {2}."},
    {FormulaDvaput, "The name '{ime}' is already in use.", "Ime '{ime}' već je zauzeto."},
    {FormulaRezerviranoIme, "'{ime}' is a name of the language (a function, a constant, t or a variable).",
     "'{ime}' je ime samog jezika (funkcija, konstanta, t ili varijabla)."},
    {FormulaPogresnaDodjela, "'=' names a value and comes only after a name at the start of a statement; "
                             "to compare, write '=='.",
     "'=' imenuje vrijednost i dolazi samo iza imena na početku naredbe; za usporedbu piše se '=='."},
    {FormulaIzrazBezImena, "Only the last statement is the result: name this value (name = ...) or leave it out.",
     "Samo je zadnja naredba rezultat: ovu vrijednost imenujte (ime = ...) ili je izostavite."},
    {FormulaBezRezultata, "The formula has no result: it must end with an expression.",
     "Formula nema rezultata: mora završiti izrazom."},
    {FormulaLosaDeklaracija, "'var' comes first, followed by names separated by commas, and ';'.",
     "'var' dolazi na početku, a za njim imena odvojena zarezima i ';'."},
    {FormulaPreslozena, "The formula is too complex (too many operations, values or columns).",
     "Formula je presložena (previše operacija, vrijednosti ili stupaca)."},
};
// Adding an error code without a message stops the build here. Only the number of rows is checked,
// not that each code has its own.
static_assert(std::size(Poruke) == BrojKodovaGreskeFormule);

// UTF-8's two bytes of each Croatian letter, and its Windows-1250 byte.
struct SLOVO {
    // Two bytes and the terminating zero, which the comparison with a string_view needs to find
    // the end.
    char Utf8[3];
    char Cp1250;
};
constexpr SLOVO Slova[] = {
    {"\xC4\x8D", '\xE8'}, {"\xC4\x87", '\xE6'}, {"\xC5\xA1", '\x9A'}, {"\xC5\xBE", '\x9E'}, {"\xC4\x91", '\xF0'},
    {"\xC4\x8C", '\xC8'}, {"\xC4\x86", '\xC6'}, {"\xC5\xA0", '\x8A'}, {"\xC5\xBD", '\x8E'}, {"\xC4\x90", '\xD0'},
};

// Appends t to s, turning each listed pair of bytes into one byte and copying everything else
// unchanged.
void DodajCp1250(std::string &s, std::string_view t)
{
    for (size_t i = 0; i < t.size(); ++i) {
        bool nadjeno = false;
        // At the last byte substr gives a single byte, which equals no pair, so the lookup never
        // reads past the end.
        for (const SLOVO &l : Slova)
            if (t.substr(i, 2) == l.Utf8) {
                s += l.Cp1250;
                // Skips the pair's second byte; the loop's own step skips the first.
                ++i;
                nadjeno = true;
                break;
            }
        if (!nadjeno)
            s += t[i];
    }
}

}  // namespace

// Returns the full length of the message in bytes even when the buffer holds less, so a null
// buffer or n = 0 just measures it.
int32_t PorukaFormule(const GRESKA_FORMULE &g, int32_t jezik, char *poruka, int32_t n)
{
    const PORUKA *p = &Poruke[0];
    for (const PORUKA &q : Poruke)
        if (q.Kod == g.Kod)
            p = &q;
    const bool hrvatski = jezik == PorukaHrvatski;
    const std::string_view predlozak = hrvatski ? p->Hrvatski : p->Engleski;
    // strnlen stops at the array's end, should the name fill it without a zero.
    const std::string_view ime(g.Ime, strnlen(g.Ime, sizeof g.Ime));
    std::string s;
    // Each pass copies the plain text up to the next '{', then the value for the tag. In "The
    // formula is longer than {1} characters." the brace is at 27, the tag is "1" and i moves on to
    // 30.
    for (size_t i = 0; i < predlozak.size();) {
        const size_t otvorena = predlozak.find('{', i);
        // With no brace left, the count is huge and substr cuts it to the rest of the text.
        const std::string_view dio = predlozak.substr(i, otvorena - i);
        if (hrvatski)
            DodajCp1250(s, dio);
        else
            s += dio;
        if (otvorena == std::string_view::npos)
            break;
        // Each '{' in the table needs its '}': without one, npos + 1 would wrap to 0 and the loop
        // would start over.
        const size_t zatvorena = predlozak.find('}', otvorena);
        const std::string_view oznaka = predlozak.substr(otvorena + 1, zatvorena - otvorena - 1);
        // Room for the longest 32-bit number, 11 characters with its sign, and the zero.
        char broj[16];
        if (oznaka == "ime")
            s += ime;
        else if (oznaka == "h")
            s += (std::snprintf(broj, sizeof broj, "%02X", static_cast<unsigned>(g.Broj1) & 0xffu), broj);
        else
            s += (std::snprintf(broj, sizeof broj, "%d", oznaka == "1" ? g.Broj1 : g.Broj2), broj);
        i = zatvorena + 1;
    }
    if (poruka && n > 0) {
        // One byte is kept for the zero: with n = 10, a 23-byte message gives its first 9 bytes.
        // The test for n > 0 keeps n - 1 from turning into a huge size.
        const size_t k = s.size() < static_cast<size_t>(n - 1) ? s.size() : static_cast<size_t>(n - 1);
        std::memcpy(poruka, s.data(), k);
        poruka[k] = '\0';
    }
    return static_cast<int32_t>(s.size());
}
