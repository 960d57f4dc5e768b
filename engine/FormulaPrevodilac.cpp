// The formula compiler. One pass over the text reads it and writes the
// programs at once: the depth of its recursion is the nesting of the text,
// limited before each step down, never the length of a chain of operations,
// which a loop takes. A broken text ends the pass with the first fault in
// reading order.
//
// Each value is of one of four classes: a constant, a value that depends on
// t alone (a model's prelude: once per point for the whole run), one that
// depends on the parameters alone (the scalar program: once per evaluation)
// and one that depends on both (the vector program: once per evaluation over
// all the points). An operation on constants is done here, with the
// evaluator's own functions. A product that only a sum takes waits, and
// becomes one of the sum's terms; a sum of several terms is one operation
// that adds them in their order, its leading part with less in it than the
// rest done apart in the program of its class.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Formula.h"
#include "engine/FormulaKod.h"

namespace formula {
namespace {

// --- Reading ---------------------------------------------------------------

enum class VrstaLeksema : uint8_t {
    Neispravan,  // a token that could not be read: its fault is thrown when it is reached
    Kraj, Broj, Ime, Plus, Minus, Puta, Kroz, Na, Otvorena, Zatvorena, Zarez, TockaZarez, Dodjela,
    Manje, NajviseJednako, Vece, NajmanjeJednako, Jednako, Razlicito, Ne, I, Ili,
};

struct LEKSEM {
    VrstaLeksema Vrsta = VrstaLeksema::Kraj;
    int32_t Mjesto = 0, Duljina = 0;
    double Broj = 0.0;
};

// The first fault ends the compilation: thrown, and caught at the top.
struct Prekid {
    GRESKA_FORMULE g;
};

[[noreturn]] void Greska(int32_t kod, int32_t mjesto, int32_t duljina, std::string_view ime = {}, int32_t broj1 = 0,
                         int32_t broj2 = 0)
{
    Prekid p;
    p.g.Kod = kod;
    p.g.Mjesto = mjesto;
    p.g.Duljina = duljina;
    p.g.Broj1 = broj1;
    p.g.Broj2 = broj2;
    const size_t n = ime.size() < sizeof p.g.Ime - 1 ? ime.size() : sizeof p.g.Ime - 1;
    std::copy_n(ime.begin(), n, p.g.Ime);
    p.g.Ime[n] = '\0';
    throw p;
}

inline bool Znamenka(char c) { return c >= '0' && c <= '9'; }
inline bool Slovo(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

class Citac {
public:
    Citac(const char *tekst, int32_t duljina) : t_(tekst), n_(duljina) { sad_ = Procitaj(0); }

    const LEKSEM &Sad() const { return sad_; }
    // The token after the current one. A fault in it waits until it is
    // reached, so that the first fault in reading order is the one told.
    const LEKSEM &Iduci()
    {
        if (!imaIduci_) {
            try {
                iduci_ = Procitaj(sad_.Mjesto + sad_.Duljina);
            } catch (const Prekid &p) {
                iduci_ = {VrstaLeksema::Neispravan, p.g.Mjesto, p.g.Duljina};
                greskaIduceg_ = p;
            }
            imaIduci_ = true;
        }
        return iduci_;
    }
    void Dalje()
    {
        if (imaIduci_ && iduci_.Vrsta == VrstaLeksema::Neispravan)
            throw greskaIduceg_;
        sad_ = imaIduci_ ? iduci_ : Procitaj(sad_.Mjesto + sad_.Duljina);
        imaIduci_ = false;
    }
    std::string_view Tekst(const LEKSEM &l) const { return {t_ + l.Mjesto, static_cast<size_t>(l.Duljina)}; }
    int32_t Duljina() const { return n_; }

private:
    LEKSEM Procitaj(int32_t p) const
    {
        while (p < n_ && (t_[p] == ' ' || t_[p] == '\t' || t_[p] == '\r' || t_[p] == '\n'))
            ++p;
        if (p == n_)
            return {VrstaLeksema::Kraj, n_, 0};
        const unsigned char c = static_cast<unsigned char>(t_[p]);
        if (c < 0x20 || c >= 0x7f)
            Greska(FormulaNedopustenBajt, p, 1, {}, c);
        if (Znamenka(t_[p]) || (t_[p] == '.' && p + 1 < n_ && Znamenka(t_[p + 1])))
            return Broj(p);
        if (Slovo(t_[p])) {
            int32_t q = p + 1;
            while (q < n_ && (Slovo(t_[q]) || Znamenka(t_[q])))
                ++q;
            if (q - p > NajduljeImeFormule)
                Greska(FormulaPredugoIme, p, q - p, {t_ + p, static_cast<size_t>(NajduljeImeFormule)},
                       NajduljeImeFormule);
            return {VrstaLeksema::Ime, p, q - p};
        }
        const char d = p + 1 < n_ ? t_[p + 1] : '\0';
        switch (t_[p]) {
        case '+': return {VrstaLeksema::Plus, p, 1};
        case '-': return {VrstaLeksema::Minus, p, 1};
        case '*': return {VrstaLeksema::Puta, p, 1};
        case '/': return {VrstaLeksema::Kroz, p, 1};
        case '^': return {VrstaLeksema::Na, p, 1};
        case '(': return {VrstaLeksema::Otvorena, p, 1};
        case ')': return {VrstaLeksema::Zatvorena, p, 1};
        case ',': return {VrstaLeksema::Zarez, p, 1};
        case ';': return {VrstaLeksema::TockaZarez, p, 1};
        case '=': return d == '=' ? LEKSEM{VrstaLeksema::Jednako, p, 2} : LEKSEM{VrstaLeksema::Dodjela, p, 1};
        case '<': return d == '=' ? LEKSEM{VrstaLeksema::NajviseJednako, p, 2} : LEKSEM{VrstaLeksema::Manje, p, 1};
        case '>': return d == '=' ? LEKSEM{VrstaLeksema::NajmanjeJednako, p, 2} : LEKSEM{VrstaLeksema::Vece, p, 1};
        case '!': return d == '=' ? LEKSEM{VrstaLeksema::Razlicito, p, 2} : LEKSEM{VrstaLeksema::Ne, p, 1};
        case '&':
            if (d == '&')
                return {VrstaLeksema::I, p, 2};
            break;
        case '|':
            if (d == '|')
                return {VrstaLeksema::Ili, p, 2};
            break;
        default: break;
        }
        Greska(FormulaNepoznatZnak, p, 1, {t_ + p, 1});
    }

    // Digits, a decimal point and digits, an exponent: as C writes a number.
    // Running on into a letter, a digit or another point, it is a malformed one.
    LEKSEM Broj(int32_t p) const
    {
        int32_t q = p;
        while (q < n_ && Znamenka(t_[q]))
            ++q;
        if (q < n_ && t_[q] == '.')
            for (++q; q < n_ && Znamenka(t_[q]);)
                ++q;
        if (q < n_ && (t_[q] == 'e' || t_[q] == 'E')) {
            int32_t r = q + 1;
            if (r < n_ && (t_[r] == '+' || t_[r] == '-'))
                ++r;
            if (r < n_ && Znamenka(t_[r])) {
                for (q = r; q < n_ && Znamenka(t_[q]);)
                    ++q;
            }
        }
        if (q < n_ && (Slovo(t_[q]) || Znamenka(t_[q]) || t_[q] == '.')) {
            while (q < n_ && (Slovo(t_[q]) || Znamenka(t_[q]) || t_[q] == '.'))
                ++q;
            Greska(FormulaLosBroj, p, q - p);
        }
        double v = 0.0;
        const auto r = std::from_chars(t_ + p, t_ + q, v);
        if (r.ec == std::errc::result_out_of_range)
            Greska(FormulaBrojIzvanOpsega, p, q - p);
        if (r.ec != std::errc() || r.ptr != t_ + q)
            Greska(FormulaLosBroj, p, q - p);
        return {VrstaLeksema::Broj, p, q - p, v};
    }

    const char *t_;
    int32_t n_;
    LEKSEM sad_, iduci_;
    bool imaIduci_ = false;
    Prekid greskaIduceg_;
};

// --- Values while compiling ------------------------------------------------

// The classes: bit 0 depends on t, bit 1 on the variables; an operation's
// class is its operands' joined.
enum Klasa : uint8_t { KlasaK = 0, KlasaT = 1, KlasaS = 2, KlasaV = 3 };

inline bool PoTockama(uint8_t klasa) { return (klasa & KlasaT) != 0; }

// A value the programs have (or, for a constant, will have where used).
struct GOTOVA {
    uint8_t Klasa = KlasaK;
    bool Privremena = false;  // an intermediate result, free again once used
    uint16_t Mjesto = 0;      // value slot (S), column (T, V)
    double Broj = 0.0;        // a constant's value
};

// What an expression gives its parent: a value, a product not made yet
// (a sum may take it as a term), or a sum whose terms are still coming.
enum class OblikIzraza : uint8_t { Gotov, Umnozak, Zbroj };
struct IZRAZ {
    OblikIzraza Oblik = OblikIzraza::Gotov;
    GOTOVA A, B;
    size_t PrviClan = 0;  // a sum's terms: from here to the end of the list
};

IZRAZ Izraz_(const GOTOVA &g)
{
    IZRAZ e;
    e.A = g;
    return e;
}

struct CLAN {
    bool Minus = false;
    bool Umnozak = false;
    GOTOVA A, B;
    uint8_t Klasa() const { return Umnozak ? static_cast<uint8_t>(A.Klasa | B.Klasa) : A.Klasa; }
};

struct FUNKCIJA {
    std::string_view Ime;
    int32_t Arnost;
    uint16_t Kod;
};

constexpr FUNKCIJA Funkcije[] = {
    {"sin", 1, KodSin},   {"cos", 1, KodCos},     {"tan", 1, KodTan},     {"asin", 1, KodAsin},   {"acos", 1, KodAcos},
    {"atan", 1, KodAtan}, {"atan2", 2, KodAtan2}, {"sinh", 1, KodSinh},   {"cosh", 1, KodCosh},   {"tanh", 1, KodTanh},
    {"exp", 1, KodExp},   {"log", 1, KodLog},     {"log10", 1, KodLog10}, {"sqrt", 1, KodSqrt},   {"abs", 1, KodAbs},
    {"floor", 1, KodFloor}, {"min", 2, KodMin},   {"max", 2, KodMax},     {"pow", 2, KodPot},     {"if", 3, KodIzbor},
};
constexpr int32_t NajvecaArnost = 3;

const FUNKCIJA *NadjiFunkciju(std::string_view ime)
{
    for (const FUNKCIJA &f : Funkcije)
        if (f.Ime == ime)
            return &f;
    return nullptr;
}

constexpr double Pi = 3.141592653589793;  // 0x400921FB 54442D18
constexpr double E = 2.718281828459045;   // 0x4005BF0A 8B145769

// A name of one's own: a variable (its slot) or a named value.
struct IME {
    bool Varijabla = false;
    GOTOVA Vrijednost;
};

// Binary operators by precedence, lowest first; 0 for any other token.
int32_t Prednost(VrstaLeksema v)
{
    switch (v) {
    case VrstaLeksema::Ili: return 1;
    case VrstaLeksema::I: return 2;
    case VrstaLeksema::Jednako:
    case VrstaLeksema::Razlicito: return 3;
    case VrstaLeksema::Manje:
    case VrstaLeksema::NajviseJednako:
    case VrstaLeksema::Vece:
    case VrstaLeksema::NajmanjeJednako: return 4;
    case VrstaLeksema::Plus:
    case VrstaLeksema::Minus: return 5;
    case VrstaLeksema::Puta:
    case VrstaLeksema::Kroz: return 6;
    default: return 0;
    }
}

uint16_t KodOperatora(VrstaLeksema v)
{
    switch (v) {
    case VrstaLeksema::Ili: return KodIli;
    case VrstaLeksema::I: return KodI;
    case VrstaLeksema::Jednako: return KodJednako;
    case VrstaLeksema::Razlicito: return KodRazlicito;
    case VrstaLeksema::Manje: return KodManje;
    case VrstaLeksema::NajviseJednako: return KodNajviseJednako;
    case VrstaLeksema::Vece: return KodVece;
    case VrstaLeksema::NajmanjeJednako: return KodNajmanjeJednako;
    case VrstaLeksema::Kroz: return KodDij;
    default: return KodMno;
    }
}

class Prevodilac {
public:
    Prevodilac(const char *tekst, int32_t duljina, int32_t vrsta, int32_t dim, FORMULA &f)
        : c_(tekst, duljina), model_(vrsta == FormulaModela), dim_(dim), f_(f)
    {
    }

    void Prevedi();

private:
    // --- Storage of values and programs ---

    [[noreturn]] void Preslozena() const { Greska(FormulaPreslozena, c_.Sad().Mjesto, c_.Sad().Duljina); }

    GOTOVA Konstanta(double v) const { return {KlasaK, false, 0, v}; }

    uint16_t MjestoKonstante(double v)
    {
        const uint64_t bitovi = std::bit_cast<uint64_t>(v);
        const auto k = konstante_.find(bitovi);
        if (k != konstante_.end())
            return k->second;
        if (prvaKonstanta_ - 1 < visinaVrijednosti_)
            Preslozena();
        const uint16_t m = static_cast<uint16_t>(--prvaKonstanta_);
        f_.Konstante[m] = v;
        konstante_.emplace(bitovi, m);
        return m;
    }

    GOTOVA Nova(uint8_t klasa)
    {
        GOTOVA g;
        g.Klasa = klasa;
        g.Privremena = true;
        std::vector<uint16_t> &slobodni = klasa == KlasaS ? slobodneVrijednosti_ : slobodniStupci_[klasa];
        if (!slobodni.empty()) {
            g.Mjesto = slobodni.back();
            slobodni.pop_back();
        } else if (klasa == KlasaS) {
            if (visinaVrijednosti_ + 1 > prvaKonstanta_)
                Preslozena();
            g.Mjesto = static_cast<uint16_t>(visinaVrijednosti_++);
        } else {
            if (brojStupaca_ >= NajviseStupacaFormule)
                Preslozena();
            g.Mjesto = static_cast<uint16_t>(brojStupaca_++);
        }
        return g;
    }

    // A result used in the program that made it is free after that use;
    // one that another program uses (a later one: the scalar program's or
    // the prelude's in the vector program) must keep its place for good.
    void Otpusti(const GOTOVA &g, uint8_t klasaPrograma)
    {
        if (!g.Privremena || g.Klasa != klasaPrograma)
            return;
        (g.Klasa == KlasaS ? slobodneVrijednosti_ : slobodniStupci_[g.Klasa]).push_back(g.Mjesto);
    }
    // Both operands of a product, which are one value in a^2.
    void Otpusti(const GOTOVA &a, const GOTOVA &b, uint8_t klasaPrograma)
    {
        Otpusti(a, klasaPrograma);
        if (!(b.Privremena && a.Privremena && a.Klasa == b.Klasa && a.Mjesto == b.Mjesto))
            Otpusti(b, klasaPrograma);
    }

    // The operand word of g in the program of class klasaPrograma.
    uint16_t Operand(const GOTOVA &g, uint8_t klasaPrograma)
    {
        if (g.Klasa == KlasaK)
            return MjestoKonstante(g.Broj);
        if (PoTockama(klasaPrograma) && PoTockama(g.Klasa))
            return static_cast<uint16_t>(g.Mjesto | Stupac);
        return g.Mjesto;
    }

    std::vector<NAREDBA_FORMULE> &Program(uint8_t klasa)
    {
        return klasa == KlasaT ? uvod_ : klasa == KlasaS ? skalarni_ : vektorski_;
    }

    // The first word of an operation: where the vector program's last starts.
    void Pocni(uint8_t klasa, NAREDBA_FORMULE n)
    {
        if (klasa == KlasaV)
            zadnjaVektorska_ = static_cast<int32_t>(vektorski_.size());
        Dodaj(klasa, n);
    }

    void Dodaj(uint8_t klasa, NAREDBA_FORMULE n)
    {
        if (++naredbi_ > NajviseNaredbiFormule)
            Preslozena();
        Program(klasa).push_back(n);
    }

    // --- Operations ---

    GOTOVA Jednomjesna(uint16_t kod, const GOTOVA &a)
    {
        if (a.Klasa == KlasaK)
            return Konstanta(formula::Jednomjesna(kod, a.Broj));
        const uint8_t k = a.Klasa;
        const uint16_t oa = Operand(a, k);
        const GOTOVA d = Nova(k);
        Pocni(k, {kod, Operand(d, k), oa, 0});
        Otpusti(a, k);
        return d;
    }

    GOTOVA Dvomjesna(uint16_t kod, const GOTOVA &a, const GOTOVA &b)
    {
        const uint8_t k = a.Klasa | b.Klasa;
        if (k == KlasaK)
            return Konstanta(formula::Dvomjesna(kod, a.Broj, b.Broj));
        const uint16_t oa = Operand(a, k), ob = Operand(b, k);
        const GOTOVA d = Nova(k);
        Pocni(k, {kod, Operand(d, k), oa, ob});
        Otpusti(a, b, k);
        return d;
    }

    // The power; the exponents 2 and 0.5 as the power function itself
    // takes them: a^2 is the product a*a, which a sum can take as a term.
    IZRAZ Potenciranje(const GOTOVA &a, const GOTOVA &b)
    {
        if (b.Klasa == KlasaK && std::bit_cast<uint64_t>(b.Broj) == std::bit_cast<uint64_t>(2.0))
            return Mnozenje(a, a);
        if (b.Klasa == KlasaK && std::bit_cast<uint64_t>(b.Broj) == std::bit_cast<uint64_t>(0.5))
            return Izraz_(Jednomjesna(KodNaPola, a));
        return Izraz_(Dvomjesna(KodPot, a, b));
    }

    GOTOVA Izaberi(const GOTOVA &uvjet, const GOTOVA &a, const GOTOVA &b)
    {
        const uint8_t k = uvjet.Klasa | a.Klasa | b.Klasa;
        if (k == KlasaK)
            return Konstanta(Ako(uvjet.Broj, a.Broj, b.Broj));
        const uint16_t ou = Operand(uvjet, k), oa = Operand(a, k), ob = Operand(b, k);
        const GOTOVA d = Nova(k);
        Pocni(k, {KodIzbor, Operand(d, k), ou, oa});
        Dodaj(k, {0, 0, ob, 0});
        Otpusti(uvjet, k);
        Otpusti(a, k);
        Otpusti(b, k);
        return d;
    }

    GOTOVA Gotova(const IZRAZ &e)
    {
        switch (e.Oblik) {
        case OblikIzraza::Umnozak: return Dvomjesna(KodMno, e.A, e.B);
        case OblikIzraza::Zbroj: return Zbroji(e.PrviClan);
        default: return e.A;
        }
    }

    // A term taken alone: a product whose class is not the sum's is made in
    // its own program first.
    CLAN SamostalanClan(const CLAN &c, uint8_t klasaZbroja)
    {
        if (!c.Umnozak || c.Klasa() == klasaZbroja)
            return c;
        CLAN g;
        g.Minus = c.Minus;
        g.A = Dvomjesna(KodMno, c.A, c.B);
        return g;
    }

    // Terms [od, do_) of the list, all of class at most klasa, as one value.
    GOTOVA ZbrojClanova(size_t od, size_t do_, uint8_t klasa)
    {
        if (klasa == KlasaK) {
            double s = clanovi_[od].A.Broj;
            for (size_t i = od + 1; i < do_; ++i)
                s = clanovi_[i].Minus ? s - clanovi_[i].A.Broj : s + clanovi_[i].A.Broj;
            return Konstanta(s);
        }
        if (do_ - od == 1)
            return Gotova({clanovi_[od].Umnozak ? OblikIzraza::Umnozak : OblikIzraza::Gotov, clanovi_[od].A,
                           clanovi_[od].B, 0});
        for (size_t i = od; i < do_; ++i)
            clanovi_[i] = SamostalanClan(clanovi_[i], klasa);
        if (do_ - od == 2 && !clanovi_[od].Umnozak && !clanovi_[od + 1].Umnozak)
            return Dvomjesna(clanovi_[od + 1].Minus ? KodOdu : KodZbr, clanovi_[od].A, clanovi_[od + 1].A);
        if (naredbi_ + 1 + (do_ - od) > NajviseNaredbiFormule || do_ - od > 0xffff)
            Preslozena();
        bool umnosci = true;
        for (size_t i = od; i < do_; ++i)
            umnosci = umnosci && clanovi_[i].Umnozak && !clanovi_[i].Minus;
        const GOTOVA d = Nova(klasa);
        const uint16_t kod = umnosci ? KodZbrojaUmnozaka : KodZbrajanja;
        Pocni(klasa, {kod, Operand(d, klasa), static_cast<uint16_t>(do_ - od), 0});
        for (size_t i = od; i < do_; ++i) {
            const CLAN &c = clanovi_[i];
            const uint16_t vrsta = static_cast<uint16_t>((c.Minus ? ClanOduzima : 0) | (c.Umnozak ? ClanMnozi : 0));
            const uint16_t oa = Operand(c.A, klasa);
            Dodaj(klasa, {vrsta, 0, oa, c.Umnozak ? Operand(c.B, klasa) : uint16_t{0}});
        }
        for (size_t i = od; i < do_; ++i) {
            if (clanovi_[i].Umnozak)
                Otpusti(clanovi_[i].A, clanovi_[i].B, klasa);
            else
                Otpusti(clanovi_[i].A, klasa);
        }
        return d;
    }

    // The sum of the terms from prvi to the end of the list, which it then
    // leaves. Where a term raises the class (a sum in the parameters meets
    // t, say), what comes before it is added up in its own program and
    // becomes the first term of the rest.
    GOTOVA Zbroji(size_t prvi)
    {
        size_t od = prvi;
        uint8_t klasa = clanovi_[od].Klasa();
        for (size_t i = od + 1; i < clanovi_.size(); ++i) {
            const uint8_t k = clanovi_[i].Klasa();
            if ((klasa | k) == klasa)
                continue;
            CLAN pocetak;
            pocetak.A = ZbrojClanova(od, i, klasa);
            od = i - 1;
            clanovi_[od] = pocetak;
            klasa |= k;
        }
        const GOTOVA s = ZbrojClanova(od, clanovi_.size(), klasa);
        clanovi_.resize(prvi);
        return s;
    }

    // a + b or a - b: b joins a's sum, or a and b start one.
    IZRAZ Zbrajanje(IZRAZ a, bool minus, const IZRAZ &b)
    {
        const auto Clan = [this](const IZRAZ &e, bool m) {
            CLAN c;
            c.Minus = m;
            if (e.Oblik == OblikIzraza::Umnozak) {
                c.Umnozak = true;
                c.A = e.A;
                c.B = e.B;
            } else {
                c.A = Gotova(e);
            }
            return c;
        };
        // b's own sum, in parentheses, lies on top of a's terms: made first.
        const CLAN c = Clan(b, minus);
        if (a.Oblik != OblikIzraza::Zbroj) {
            const CLAN prvi = Clan(a, false);
            a.Oblik = OblikIzraza::Zbroj;
            a.PrviClan = clanovi_.size();
            clanovi_.push_back(prvi);
        }
        clanovi_.push_back(c);
        return a;
    }

    IZRAZ Mnozenje(const GOTOVA &ga, const GOTOVA &gb)
    {
        if ((ga.Klasa | gb.Klasa) == KlasaK)
            return Izraz_(Konstanta(ga.Broj * gb.Broj));
        return {OblikIzraza::Umnozak, ga, gb, 0};
    }

    // --- Parsing ---

    // Counts one level down, refusing the one past the limit.
    class Dublje {
    public:
        explicit Dublje(Prevodilac &p) : p_(p)
        {
            if (++p_.dubina_ > NajvecaDubinaFormule)
                Greska(FormulaPreduboka, p_.c_.Sad().Mjesto, p_.c_.Sad().Duljina, {}, NajvecaDubinaFormule);
        }
        ~Dublje() { --p_.dubina_; }
        Dublje(const Dublje &) = delete;
        Dublje &operator=(const Dublje &) = delete;

    private:
        Prevodilac &p_;
    };

    // A token where it makes no sense: said as precisely as it can be.
    [[noreturn]] void Neocekivan() const
    {
        const LEKSEM &l = c_.Sad();
        switch (l.Vrsta) {
        case VrstaLeksema::Zatvorena: Greska(FormulaNeotvorenaZagrada, l.Mjesto, l.Duljina);
        case VrstaLeksema::Dodjela: Greska(FormulaPogresnaDodjela, l.Mjesto, l.Duljina);
        default: Greska(FormulaOcekivanOperator, l.Mjesto, l.Duljina, c_.Tekst(l));
        }
    }

    // Operators of precedence najmanje and above, left to right.
    IZRAZ Izraz(int32_t najmanje)
    {
        IZRAZ a = Unarni();
        for (;;) {
            const VrstaLeksema v = c_.Sad().Vrsta;
            const int32_t p = Prednost(v);
            if (p == 0 || p < najmanje)
                return a;
            c_.Dalje();
            if (v == VrstaLeksema::Plus || v == VrstaLeksema::Minus) {
                a = Zbrajanje(a, v == VrstaLeksema::Minus, Izraz(p + 1));
                continue;
            }
            // a made before b is read: any sum of b's is then the list's top.
            const GOTOVA ga = Gotova(a);
            const GOTOVA gb = Gotova(Izraz(p + 1));
            a = v == VrstaLeksema::Puta ? Mnozenje(ga, gb) : Izraz_(Dvomjesna(KodOperatora(v), ga, gb));
        }
    }

    // Prefix operators bind less tightly than ^: -x^2 is -(x^2).
    IZRAZ Unarni()
    {
        const VrstaLeksema v = c_.Sad().Vrsta;
        if (v != VrstaLeksema::Minus && v != VrstaLeksema::Plus && v != VrstaLeksema::Ne)
            return Potenciranje();
        const Dublje d(*this);
        c_.Dalje();
        const IZRAZ e = Unarni();
        if (v == VrstaLeksema::Plus)
            return e;
        return Izraz_(Jednomjesna(v == VrstaLeksema::Minus ? KodNeg : KodNe, Gotova(e)));
    }

    // a ^ b, right-associative, with b a unary expression (2^-1).
    IZRAZ Potenciranje()
    {
        const IZRAZ baza = Primarni();
        if (c_.Sad().Vrsta != VrstaLeksema::Na)
            return baza;
        const Dublje d(*this);
        const GOTOVA b = Gotova(baza);
        c_.Dalje();
        const GOTOVA eksponent = Gotova(Unarni());
        return Potenciranje(b, eksponent);
    }

    IZRAZ Primarni()
    {
        const LEKSEM l = c_.Sad();
        switch (l.Vrsta) {
        case VrstaLeksema::Broj: c_.Dalje(); return Izraz_(Konstanta(l.Broj));
        case VrstaLeksema::Ime:
            if (c_.Iduci().Vrsta == VrstaLeksema::Otvorena)
                return Poziv();
            {
                const GOTOVA g = Ime(l);  // before the next token, which may be a fault of its own
                c_.Dalje();
                return Izraz_(g);
            }
        case VrstaLeksema::Otvorena: {
            const Dublje d(*this);
            c_.Dalje();
            const IZRAZ e = Izraz(1);
            Zatvori(l);
            return e;
        }
        case VrstaLeksema::Kraj: Greska(FormulaOcekivanIzraz, l.Mjesto, 0);
        default: Greska(FormulaOcekivanIzraz, l.Mjesto, l.Duljina);
        }
    }

    // The ')' of the '(' at otvorena.
    void Zatvori(const LEKSEM &otvorena)
    {
        const LEKSEM &l = c_.Sad();
        if (l.Vrsta == VrstaLeksema::Zatvorena) {
            c_.Dalje();
            return;
        }
        if (l.Vrsta == VrstaLeksema::Kraj || l.Vrsta == VrstaLeksema::TockaZarez)
            Greska(FormulaNezatvorenaZagrada, otvorena.Mjesto, 1);
        Neocekivan();
    }

    IZRAZ Poziv()
    {
        const LEKSEM ime = c_.Sad();
        const std::string_view tekst = c_.Tekst(ime);
        const FUNKCIJA *f = NadjiFunkciju(tekst);
        if (!f)
            Greska(FormulaNepoznataFunkcija, ime.Mjesto, ime.Duljina, tekst);
        c_.Dalje();
        const LEKSEM otvorena = c_.Sad();
        const Dublje d(*this);
        c_.Dalje();
        GOTOVA a[NajvecaArnost];
        int32_t n = 0;
        if (c_.Sad().Vrsta != VrstaLeksema::Zatvorena)
            for (;;) {
                const GOTOVA g = Gotova(Izraz(1));
                if (n < NajvecaArnost)
                    a[n] = g;
                ++n;
                if (c_.Sad().Vrsta != VrstaLeksema::Zarez)
                    break;
                c_.Dalje();
            }
        const int32_t kraj = c_.Sad().Mjesto + c_.Sad().Duljina;
        Zatvori(otvorena);
        if (n != f->Arnost)
            Greska(FormulaBrojArgumenata, ime.Mjesto, kraj - ime.Mjesto, tekst, f->Arnost, n);
        if (f->Kod == KodIzbor)
            return Izraz_(Izaberi(a[0], a[1], a[2]));
        if (f->Kod == KodPot)
            return Potenciranje(a[0], a[1]);
        if (f->Arnost == 2)
            return Izraz_(Dvomjesna(f->Kod, a[0], a[1]));
        return Izraz_(Jednomjesna(f->Kod, a[0]));
    }

    // --- Names ---

    // The language's own names, which no value of the formula's may take:
    // the functions, var, in a model t, the constants and, in an objective
    // whose variables are not declared, x1, x2, ... A declared variable may
    // be called pi or e (a model's parameter e, say): it hides the constant.
    bool Rezervirano(std::string_view ime, bool zaVarijablu = false) const
    {
        return NadjiFunkciju(ime) || ime == "var" || (model_ && ime == "t") ||
               (!zaVarijablu && (ime == "pi" || ime == "e" || (!model_ && !deklarirano_ && RedniBrojX(ime) > 0)));
    }

    // k for xk (k >= 1 and no leading zero), else 0; a number past any Dim
    // counts as one past the largest.
    static int32_t RedniBrojX(std::string_view ime)
    {
        if (ime.size() < 2 || ime[0] != 'x' || ime[1] == '0')
            return 0;
        int32_t k = 0;
        for (size_t i = 1; i < ime.size(); ++i) {
            if (!Znamenka(ime[i]))
                return 0;
            if (k <= NajviseVarijabliFormule)
                k = k * 10 + (ime[i] - '0');
        }
        return k;
    }

    GOTOVA Varijabla(int32_t slot)
    {
        if (slot + 1 > f_.BrojUlaza)
            f_.BrojUlaza = slot + 1;
        return {KlasaS, false, static_cast<uint16_t>(slot), 0.0};
    }

    // A new variable slot for the name at l (a declared one or a model's
    // parameter).
    void NovaVarijabla(const LEKSEM &l)
    {
        const std::string_view ime = c_.Tekst(l);
        const int32_t slot = f_.BrojImena;
        if (slot >= dim_)
            Greska(FormulaIzvanDim, l.Mjesto, l.Duljina, ime, slot + 1, dim_);
        std::memcpy(f_.Imena[slot], ime.data(), ime.size());
        f_.Imena[slot][ime.size()] = '\0';
        ++f_.BrojImena;
        imena_[ime] = {true, {KlasaS, false, static_cast<uint16_t>(slot), 0.0}};
    }

    GOTOVA Ime(const LEKSEM &l)
    {
        const std::string_view ime = c_.Tekst(l);
        const auto n = imena_.find(ime);
        if (n != imena_.end())
            return n->second.Varijabla ? Varijabla(n->second.Vrijednost.Mjesto) : n->second.Vrijednost;
        if (model_ && ime == "t")
            return {KlasaT, false, 0, 0.0};
        if (ime == "pi")
            return Konstanta(Pi);
        if (ime == "e")
            return Konstanta(E);
        if (NadjiFunkciju(ime))
            Greska(FormulaFunkcijaBezZagrada, l.Mjesto, l.Duljina, ime);
        if (ime == "var")
            Greska(FormulaLosaDeklaracija, l.Mjesto, l.Duljina);
        if (!model_ && !deklarirano_) {
            const int32_t k = RedniBrojX(ime);
            if (k > dim_)
                Greska(FormulaIzvanDim, l.Mjesto, l.Duljina, ime, k, dim_);
            if (k > 0)
                return Varijabla(k - 1);
        }
        if (!model_ || deklarirano_)
            Greska(FormulaNepoznatoIme, l.Mjesto, l.Duljina, ime);
        NovaVarijabla(l);
        return Varijabla(f_.BrojImena - 1);
    }

    // var a, b, c;
    void Deklaracija()
    {
        deklarirano_ = true;
        c_.Dalje();
        for (;;) {
            const LEKSEM l = c_.Sad();
            if (l.Vrsta != VrstaLeksema::Ime)
                Greska(FormulaLosaDeklaracija, l.Mjesto, l.Duljina);
            const std::string_view ime = c_.Tekst(l);
            if (Rezervirano(ime, true))
                Greska(FormulaRezerviranoIme, l.Mjesto, l.Duljina, ime);
            if (imena_.count(ime))
                Greska(FormulaDvaput, l.Mjesto, l.Duljina, ime);
            NovaVarijabla(l);
            c_.Dalje();
            if (c_.Sad().Vrsta == VrstaLeksema::TockaZarez)
                break;
            if (c_.Sad().Vrsta != VrstaLeksema::Zarez)
                Greska(FormulaLosaDeklaracija, c_.Sad().Mjesto, c_.Sad().Duljina);
            c_.Dalje();
        }
        c_.Dalje();
    }

    // name = expression;
    void Dodjela()
    {
        const LEKSEM l = c_.Sad();
        const std::string_view ime = c_.Tekst(l);
        if (Rezervirano(ime))
            Greska(FormulaRezerviranoIme, l.Mjesto, l.Duljina, ime);
        if (imena_.count(ime))
            Greska(FormulaDvaput, l.Mjesto, l.Duljina, ime);
        c_.Dalje();
        c_.Dalje();
        GOTOVA g = Gotova(Izraz(1));
        g.Privremena = false;  // used any number of times from here on
        imena_[ime] = {false, g};
        if (c_.Sad().Vrsta == VrstaLeksema::Kraj)
            Greska(FormulaBezRezultata, c_.Sad().Mjesto, 0);
        if (c_.Sad().Vrsta != VrstaLeksema::TockaZarez)
            Neocekivan();
        c_.Dalje();
    }

    void Zavrsi(const GOTOVA &rezultat);

    Citac c_;
    bool model_;
    int32_t dim_;
    FORMULA &f_;
    bool deklarirano_ = false;
    int32_t dubina_ = 0;
    std::vector<NAREDBA_FORMULE> uvod_, skalarni_, vektorski_;
    int32_t naredbi_ = 0;
    int32_t zadnjaVektorska_ = -1;
    std::vector<CLAN> clanovi_;
    std::vector<uint16_t> slobodneVrijednosti_, slobodniStupci_[4];
    int32_t visinaVrijednosti_ = NajviseVarijabliFormule;  // slots below are the variables'
    int32_t prvaKonstanta_ = NajviseVrijednostiFormule;
    int32_t brojStupaca_ = 1;  // column 0 is t
    std::unordered_map<uint64_t, uint16_t> konstante_;
    std::unordered_map<std::string_view, IME> imena_;
};

void Prevodilac::Prevedi()
{
    if (c_.Sad().Vrsta == VrstaLeksema::Kraj)
        Greska(FormulaPrazna, 0, 0);
    if (c_.Sad().Vrsta == VrstaLeksema::Ime && c_.Tekst(c_.Sad()) == "var")
        Deklaracija();
    for (;;) {
        const LEKSEM &l = c_.Sad();
        if (l.Vrsta == VrstaLeksema::Kraj)
            Greska(FormulaBezRezultata, l.Mjesto, 0);
        if (l.Vrsta == VrstaLeksema::Ime && c_.Iduci().Vrsta == VrstaLeksema::Dodjela) {
            Dodjela();
            continue;
        }
        const int32_t pocetak = l.Mjesto;
        const GOTOVA rezultat = Gotova(Izraz(1));
        const int32_t kraj = c_.Sad().Mjesto;
        if (c_.Sad().Vrsta == VrstaLeksema::TockaZarez) {
            c_.Dalje();
            if (c_.Sad().Vrsta != VrstaLeksema::Kraj)
                Greska(FormulaIzrazBezImena, pocetak, kraj - pocetak);
        }
        if (c_.Sad().Vrsta != VrstaLeksema::Kraj)
            Neocekivan();
        Zavrsi(rezultat);
        return;
    }
}

// The programs one after the other into the FORMULA.
void Prevodilac::Zavrsi(const GOTOVA &rezultat)
{
    f_.Vrsta = model_ ? FormulaModela : FormulaCilja;
    if (!model_ && !deklarirano_) {
        for (int32_t i = 0; i < dim_; ++i)
            std::snprintf(f_.Imena[i], sizeof f_.Imena[i], "x%d", i + 1);
        f_.BrojImena = dim_;
    }
    f_.Rezultat = Operand(rezultat, PoTockama(rezultat.Klasa) ? KlasaV : KlasaS);
    f_.PrvaKonstanta = prvaKonstanta_;
    f_.BrojStupaca = brojStupaca_;
    f_.ZavrsniZbroj = -1;
    if (model_ && zadnjaVektorska_ >= 0) {
        const NAREDBA_FORMULE &n = vektorski_[static_cast<size_t>(zadnjaVektorska_)];
        if ((n.Kod == KodZbrajanja || n.Kod == KodZbrojaUmnozaka) && n.D == f_.Rezultat)
            f_.ZavrsniZbroj = static_cast<int32_t>(uvod_.size() + skalarni_.size()) + zadnjaVektorska_;
    }
    NAREDBA_FORMULE *n = f_.Naredbe;
    n = std::copy(uvod_.begin(), uvod_.end(), n);
    f_.PocetakSkalarnog = static_cast<int32_t>(n - f_.Naredbe);
    n = std::copy(skalarni_.begin(), skalarni_.end(), n);
    f_.PocetakVektorskog = static_cast<int32_t>(n - f_.Naredbe);
    n = std::copy(vektorski_.begin(), vektorski_.end(), n);
    f_.KrajVektorskog = static_cast<int32_t>(n - f_.Naredbe);
}

}  // namespace
}  // namespace formula

// What a FORMULA is before it holds a formula: no program, the result the
// last constant.
void NulaFormula(FORMULA &f)
{
    f.Vrsta = FormulaCilja;
    f.BrojImena = f.BrojUlaza = 0;
    f.PocetakSkalarnog = f.PocetakVektorskog = f.KrajVektorskog = 0;
    f.PrvaKonstanta = NajviseVrijednostiFormule - 1;
    f.BrojStupaca = 1;
    f.Rezultat = NajviseVrijednostiFormule - 1;
    f.ZavrsniZbroj = -1;
    f.Konstante[f.Rezultat] = 0.0;
}

bool PrevediFormulu(const char *tekst, int32_t vrsta, int32_t dim, FORMULA &f, GRESKA_FORMULE &g)
{
    g = GRESKA_FORMULE{};
    const size_t duljina = tekst ? strnlen(tekst, NajduljaFormula + 1) : 0;
    if (duljina > static_cast<size_t>(NajduljaFormula)) {
        g.Kod = FormulaPreduga;
        g.Mjesto = NajduljaFormula;
        g.Duljina = 1;
        g.Broj1 = NajduljaFormula;
        NulaFormula(f);
        return false;
    }
    if (dim < 0)
        dim = 0;
    if (dim > NajviseVarijabliFormule)
        dim = NajviseVarijabliFormule;
    f.BrojImena = 0;
    f.BrojUlaza = 0;
    try {
        formula::Prevodilac p(tekst ? tekst : "", static_cast<int32_t>(duljina), vrsta, dim, f);
        p.Prevedi();
        return true;
    } catch (const formula::Prekid &p) {
        g = p.g;
        NulaFormula(f);
        return false;
    }
}

GRESKA_FORMULE ProvjeriFormulu(const char *tekst, int32_t vrsta, int32_t dim)
{
    const auto f = std::make_unique<FORMULA>();
    GRESKA_FORMULE g;
    PrevediFormulu(tekst, vrsta, dim, *f, g);
    return g;
}

const char *ImeVarijableFormule(const FORMULA &f, int32_t i)
{
    return i >= 0 && i < f.BrojImena && i < NajviseVarijabliFormule ? f.Imena[i] : "";
}
