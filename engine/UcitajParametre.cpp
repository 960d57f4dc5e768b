// The parameter file reader: loads the file named by ImeDat into Param.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <type_traits>

#include "engine/MorvikDll.h"
#include "engine/RedoviTeksta.h"
#include "engine/Stanje.h"

namespace {

constexpr int DuljinaLinije = 1024;  // a piece of a line: 1023 characters and the NUL

// The open parameter file and its line buffer, kept together so that the
// file is closed on every way out of the reader.
class Text_file {
public:
    explicit Text_file(const char *ime)
    {
        // Binary mode: line ends are translated below, the same on every platform.
        Datoteka = std::fopen(ime, "rb");
        if (!Datoteka)
            return;
        // A name that opens but cannot be read (a folder) is no parameter file.
        const int c = std::getc(Datoteka);
        if (c == EOF && std::ferror(Datoteka)) {
            std::fclose(Datoteka);
            Datoteka = nullptr;
            return;
        }
        if (c != EOF)
            std::ungetc(c, Datoteka);
    }
    ~Text_file()
    {
        if (Datoteka)
            std::fclose(Datoteka);
    }
    Text_file(const Text_file &) = delete;
    Text_file &operator=(const Text_file &) = delete;

    bool Otvorena() const { return Datoteka != nullptr; }

    // Reads the next piece of a line into Linija: up to and including its
    // line feed, or 1023 characters of it. Text mode as on Windows: a
    // carriage return right before a line feed is dropped, a lone one stays.
    // False at the end of the file.
    bool CitajLiniju()
    {
        int n = 0;
        while (n < DuljinaLinije - 1) {
            int c = Znak();
            if (c == EOF)
                break;
            if (c == '\r') {
                const int iza = Znak();
                if (iza == '\n')
                    c = '\n';
                else if (iza != EOF)
                    Vrati(iza);
            }
            Linija[n++] = static_cast<char>(c);
            if (c == '\n')
                break;
        }
        Linija[n] = '\0';
        // A NUL byte read from the file ends the text there, as for any C string.
        Duljina = static_cast<int>(std::strlen(Linija));
        return n > 0;
    }

    char Linija[DuljinaLinije];
    int Duljina = 0;
    // The file's bytes as read so far (a checkpoint keeps them), up to the
    // limit; Cijeli is false once the file was longer.
    SADRZAJ_PARAMETARA Sadrzaj;

private:
    int Znak()
    {
        const int c = std::getc(Datoteka);
        if (c != EOF) {
            if (Sadrzaj.Bajtovi.size() < NajviseSadrzaja)
                Sadrzaj.Bajtovi.push_back(static_cast<char>(c));
            else
                Sadrzaj.Cijeli = false;
        }
        return c;
    }
    void Vrati(int c)
    {
        std::ungetc(c, Datoteka);
        if (Sadrzaj.Cijeli && !Sadrzaj.Bajtovi.empty())
            Sadrzaj.Bajtovi.pop_back();
    }

    std::FILE *Datoteka = nullptr;
};

// atoi-like: white space, an optional sign, then digits up to the first
// other character. Values beyond 32 bits saturate instead of wrapping.
int32_t CijeliBroj(const char *s)
{
    while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\v' || *s == '\f' || *s == '\r')
        ++s;
    bool negativan = false;
    if (*s == '+' || *s == '-') {
        negativan = *s == '-';
        ++s;
    }
    const int64_t granica = static_cast<int64_t>(INT32_MAX) + 1;
    int64_t v = 0;
    for (; *s >= '0' && *s <= '9'; ++s) {
        v = v * 10 + (*s - '0');
        if (v > granica)
            v = granica;
    }
    if (negativan)
        return static_cast<int32_t>(-v);
    return static_cast<int32_t>(v > INT32_MAX ? INT32_MAX : v);
}

// strtod, but in the "C" locale whatever locale the process has set: a
// decimal comma locale must not change the numbers of a parameter file.
double RealanBroj(const char *s)
{
#ifdef _WIN32
    static const _locale_t CLocale = _create_locale(LC_ALL, "C");
    return CLocale ? _strtod_l(s, nullptr, CLocale) : std::strtod(s, nullptr);
#else
    static const locale_t CLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return CLocale ? strtod_l(s, nullptr, CLocale) : std::strtod(s, nullptr);
#endif
}

// The value of a key line: the integer after the first blank among the 80
// characters that begin at the key (position 2); no blank there gives 0.
int32_t VrijednostKljuca(const Text_file &f)
{
    const int do_ = f.Duljina < 82 ? f.Duljina : 82;
    for (int i = 2; i < do_; ++i)
        if (f.Linija[i] == ' ')
            return CijeliBroj(f.Linija + i);
    return 0;
}

// The second number of a point or bounds line starts at the first blank
// at position od or later; without such a blank it is 0.
double DrugiBroj(const Text_file &f, int od)
{
    if (od >= f.Duljina)
        return 0.0;
    const char *praznina = std::strchr(f.Linija + od, ' ');
    return praznina ? RealanBroj(praznina) : 0.0;
}

bool JeLinijaGranica(const Text_file &f) { return f.Duljina > 2 && f.Linija[2] == 'G'; }

// The bounds block, starting at the current line: Dim lines with "G" at
// position 2, each giving DG[i] from position 4 and GG[i] from the blank
// after it. False when the block is broken or longer than the arrays.
bool CitajGranice(Text_file &f, POSTAVKE &s)
{
    const int32_t dim = s.Dim;
    if (dim > MaxVarijabli)
        return false;
    for (int32_t i = 0; i < dim; ++i) {
        s.DG[i] = f.Duljina > 4 ? RealanBroj(f.Linija + 4) : 0.0;
        s.GG[i] = DrugiBroj(f, 4);
        if (i < dim - 1) {
            if (!f.CitajLiniju() || !JeLinijaGranica(f))
                return false;
        }
    }
    return true;
}

namespace polja = morvik::polja;

// What a key line sets, as the field's form reads it: an integer value, the
// index of the key letter among the field's (the representation's B and F),
// the text from position 3 to the end of the piece, line feed included (cut
// to the field; the template's always fits), and for the one array with a
// key, the bounds block. False when the bounds block is broken.
bool Citaj(Text_file &f, POSTAVKE &, const polja::Opis &o, int32_t &v, int32_t slovo)
{
    v = o.O == polja::Oblik::Izbor ? slovo : VrijednostKljuca(f);
    return true;
}
template <size_t N>
bool Citaj(Text_file &f, POSTAVKE &, const polja::Opis &, char (&v)[N], int32_t)
{
    const size_t n = std::min(static_cast<size_t>(f.Duljina - 3), N - 1);
    std::memcpy(v, f.Linija + 3, n);
    v[n] = '\0';
    return true;
}
template <size_t N>
bool Citaj(Text_file &f, POSTAVKE &s, const polja::Opis &, double (&)[N], int32_t)
{
    return CitajGranice(f, s);
}

// A key line: the field whose key letters hold the character at position 2;
// any other character makes the line a comment.
bool CitajKljuc(Text_file &f, POSTAVKE &s)
{
    const char kljuc = f.Linija[2];
    bool nadjen = false, dobro = true;
    polja::ZaSvakoPolje(s, [&](const polja::Opis &o, auto &v) {
        const char *slovo = nadjen || kljuc == '\0' ? nullptr : std::strchr(o.Kljuc, kljuc);
        if (!slovo)
            return;
        nadjen = true;
        dobro = Citaj(f, s, o, v, static_cast<int32_t>(slovo - o.Kljuc));
    });
    return dobro;
}

// Every load starts from these fields' start-up values (a text's is empty).
void PonistiPriUcitavanju(POSTAVKE &s)
{
    polja::ZaSvakoPolje(s, [](const polja::Opis &o, auto &v) {
        using T = std::remove_reference_t<decltype(v)>;
        if (!o.PriUcitavanju)
            return;
        if constexpr (std::is_same_v<T, int32_t>)
            v = o.Pocetna;
        else if constexpr (std::is_same_v<std::remove_extent_t<T>, char>)
            v[0] = '\0';
    });
}

// Reads the file named by ImeDat into s, which starts as the block was.
int32_t Ucitaj(POSTAVKE &s)
{
    Text_file f(Param.ImeDat);
    if (!f.Otvorena())
        return MORVIK_NEMA_DATOTEKE;
    SadrzajParametara = {};

    PonistiPriUcitavanju(s);
    // The formula's lines are comments to a reader of the keys alone, and
    // only they are read here; every other line as before.
    polja::TekstIzRedova formula(polja::Formula, s.Formula, sizeof s.Formula);

    while (f.CitajLiniju()) {
        if (formula.Uzmi(f.Linija, static_cast<size_t>(f.Duljina)))
            continue;
        const char prvi = f.Linija[0];
        if (prvi == ' ' || prvi == '\n')
            continue;
        if (prvi != '#') {
            // A point line: x from position 0, y after the first later blank.
            if (s.BrToc >= MaxTocaka)
                return MORVIK_LOSA_DATOTEKA;
            double *tocka = s.Tocke + 2 * s.BrToc;
            tocka[0] = RealanBroj(f.Linija);
            tocka[1] = DrugiBroj(f, 1);
            ++s.BrToc;
            continue;
        }
        if (f.Duljina < 3)
            continue;  // no key position: a comment
        if (!CitajKljuc(f, s))
            return MORVIK_LOSA_DATOTEKA;
    }
    SadrzajParametara = std::move(f.Sadrzaj);
    return MORVIK_UCITANO;
}

// The fields a parameter file holds as the library had them when loaded:
// zero or empty. The file's own name stays.
void BezVrijednostiDatoteke(POSTAVKE &s)
{
    polja::ZaSvakoPolje(s, [](const polja::Opis &o, auto &v) {
        if (o.G == polja::Gdje::Datoteka)
            std::memset(&v, 0, sizeof v);
    });
}

// Reads the file named by ImeDat into the block, starting from its values
// now or, iznova, from none of them.
int32_t Procitaj(bool iznova)
{
    // The reader holds the block while it reads: a parameter file can be a
    // FIFO that takes its time, and no run may start on a half-read block.
    if (!PreuzmiParametre(STRAZA::Citac))
        return MORVIK_RUN_U_TIJEKU;
    struct Otpusti {
        ~Otpusti() { OtpustiParametre(); }
    } otpusti;
    // Read into a copy, which takes the block's place at once (a broken
    // file's as far as it was read): the getters, on any thread, see the
    // block before the load or after it.
    POSTAVKE s = Param;
    if (iznova)
        BezVrijednostiDatoteke(s);
    const int32_t rezultat = Ucitaj(s);
    if (rezultat != MORVIK_NEMA_DATOTEKE) {
        std::lock_guard<std::mutex> brava(Straza.Brava);
        static_cast<POSTAVKE &>(Param) = s;
    }
    PrevediFormuluParametara();
    return rezultat;
}

}  // namespace

int32_t ucitaj_parametre(void) { return Procitaj(false); }

int32_t UcitajParametreIznova(void) { return Procitaj(true); }
