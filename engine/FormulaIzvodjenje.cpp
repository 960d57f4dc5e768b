// Evaluation of a compiled formula: the hot path of a formula run. It
// allocates nothing and writes only the caller's work area.
//
// The scalar program runs one operation per word. The prelude and the vector
// program run each operation over all the points at once, two lanes at a
// time where the operation is plain arithmetic: each lane computes exactly
// what a lone value would (Par.h), and the lanes of the padding past an odd
// count are computed and never read.
#include <cstring>

#include "engine/Formula.h"
#include "engine/FormulaKod.h"
#include "engine/Par.h"

namespace formula {
namespace {

// --- The scalar program -----------------------------------------------------

void Skalarni(const NAREDBA_FORMULE *n, const NAREDBA_FORMULE *kraj, double *F)
{
    while (n < kraj) {
        switch (n->Kod) {
#define FORMULA_SLUCAJ(kod, funkcija) \
    case Kod##kod: F[n->D] = funkcija(F[n->A]); ++n; break;
            FORMULA_JEDNOMJESNE(FORMULA_SLUCAJ)
#undef FORMULA_SLUCAJ
#define FORMULA_SLUCAJ(kod, funkcija) \
    case Kod##kod: F[n->D] = funkcija(F[n->A], F[n->B]); ++n; break;
            FORMULA_DVOMJESNE(FORMULA_SLUCAJ)
#undef FORMULA_SLUCAJ
        case KodIzbor:
            F[n->D] = Ako(F[n->A], F[n->B], F[n[1].A]);
            n += 2;
            break;
        case KodZbrajanja: {
            const NAREDBA_FORMULE *c = n + 1;
            const NAREDBA_FORMULE *zadnji = c + n->A;
            double s = c->Kod & ClanMnozi ? F[c->A] * F[c->B] : F[c->A];
            for (++c; c < zadnji; ++c) {
                switch (c->Kod) {
                case ClanPlus: s = s + F[c->A]; break;
                case ClanMinus: s = s - F[c->A]; break;
                case ClanPlusUmnozak: s = s + F[c->A] * F[c->B]; break;
                default: s = s - F[c->A] * F[c->B]; break;
                }
            }
            F[n->D] = s;
            n = zadnji;
            break;
        }
        case KodZbrojaUmnozaka: {
            const NAREDBA_FORMULE *c = n + 1;
            const NAREDBA_FORMULE *zadnji = c + n->A;
            double s = F[c->A] * F[c->B];
            for (++c; c < zadnji; ++c)
                s = s + F[c->A] * F[c->B];
            F[n->D] = s;
            n = zadnji;
            break;
        }
        default: return;  // no such word comes from the compiler
        }
    }
}

// --- The programs over the points -------------------------------------------

// An operand over the points: a column, or one value for all of them.
struct ULAZ {
    const double *p;
    bool stupac;
    double operator[](int32_t j) const { return stupac ? p[j] : *p; }
    Par Dva(int32_t j) const { return stupac ? UcitajPar(p + j) : ParIz(*p); }
};

class Tocke {
public:
    Tocke(RADNO_FORMULE &r, int32_t n) : r_(r), n_(n), n2_((n + 1) & ~1) {}

    void Izvrsi(const NAREDBA_FORMULE *n, const NAREDBA_FORMULE *kraj)
    {
        while (n < kraj) {
            if (JeJednomjesna(n->Kod)) {
                Jednomjesna(n->Kod, Izlaz(n->D), Ulaz(n->A));
                ++n;
            } else if (JeDvomjesna(n->Kod)) {
                Dvomjesna(n->Kod, Izlaz(n->D), Ulaz(n->A), Ulaz(n->B));
                ++n;
            } else if (n->Kod == KodIzbor) {
                double *d = Izlaz(n->D);
                const ULAZ u = Ulaz(n->A), a = Ulaz(n->B), b = Ulaz(n[1].A);
                for (int32_t j = 0; j < n_; ++j)
                    d[j] = Ako(u[j], a[j], b[j]);
                n += 2;
            } else {  // either kind of sum
                Zbroj(Izlaz(n->D), n + 1, n + 1 + n->A, false);
                n += 1 + n->A;
            }
        }
    }

    // The sum at n, a model's last operation, with its squared residuals.
    double ZbrojSOstatkom(const NAREDBA_FORMULE *n) { return Zbroj(Izlaz(n->D), n + 1, n + 1 + n->A, true); }

private:
    double *Izlaz(uint16_t o) { return r_.Stupci[o & ~Stupac]; }
    ULAZ Ulaz(uint16_t o) const
    {
        return o & Stupac ? ULAZ{r_.Stupci[o & ~Stupac], true} : ULAZ{&r_.F[o], false};
    }

    void Jednomjesna(uint16_t kod, double *d, const ULAZ &a)
    {
        for (int32_t j = 0; j < n_; ++j)
            d[j] = formula::Jednomjesna(kod, a[j]);
    }

    // d = a op b, lane by lane.
    template <class Op>
    void Parovi(double *d, const ULAZ &a, const ULAZ &b, Op op)
    {
        if (a.stupac && b.stupac) {
            for (int32_t j = 0; j < n2_; j += 2)
                SpremiPar(d + j, op(UcitajPar(a.p + j), UcitajPar(b.p + j)));
        } else if (a.stupac) {
            const Par bb = ParIz(*b.p);
            for (int32_t j = 0; j < n2_; j += 2)
                SpremiPar(d + j, op(UcitajPar(a.p + j), bb));
        } else {
            const Par aa = ParIz(*a.p);
            for (int32_t j = 0; j < n2_; j += 2)
                SpremiPar(d + j, op(aa, UcitajPar(b.p + j)));
        }
    }

    void Dvomjesna(uint16_t kod, double *d, const ULAZ &a, const ULAZ &b)
    {
        switch (kod) {
        case KodZbr: Parovi(d, a, b, [](Par x, Par y) { return x + y; }); break;
        case KodOdu: Parovi(d, a, b, [](Par x, Par y) { return x - y; }); break;
        case KodMno: Parovi(d, a, b, [](Par x, Par y) { return x * y; }); break;
        case KodDij: Parovi(d, a, b, [](Par x, Par y) { return x / y; }); break;
        default:
            for (int32_t j = 0; j < n_; ++j)
                d[j] = formula::Dvomjesna(kod, a[j], b[j]);
            break;
        }
    }

    // d = the first term, then each further term added to it in turn. With
    // ostatak the last sweep also adds up the squared residuals (returned).
    double Zbroj(double *d, const NAREDBA_FORMULE *c, const NAREDBA_FORMULE *kraj, bool ostatak)
    {
        {
            const ULAZ a = Ulaz(c->A);
            if (c->Kod & ClanMnozi)
                Parovi(d, a, Ulaz(c->B), [](Par x, Par y) { return x * y; });
            else
                for (int32_t j = 0; j < n2_; j += 2)
                    SpremiPar(d + j, a.Dva(j));
        }
        double s = 0.0;
        for (++c; c < kraj;) {
            const bool dva = c + 1 < kraj && StupacPutaBroj(c[0]) && StupacPutaBroj(c[1]);
            const NAREDBA_FORMULE *iduci = c + (dva ? 2 : 1);
            if (ostatak && iduci == kraj)
                s = Clan<true>(d, c, dva);
            else
                Clan<false>(d, c, dva);
            c = iduci;
        }
        return s;
    }

    // A term that is a column times one value (t^2 * a, say).
    static bool StupacPutaBroj(const NAREDBA_FORMULE &c)
    {
        return (c.Kod & ClanMnozi) && (c.A & Stupac) && !(c.B & Stupac);
    }

    // d[j] = novo(d[j], j) over the points, two lanes at a time. With Ostatak,
    // the sum in point order from 0 of (d[j] - y[j])^2, the power function's
    // square being the product; the padding lane is left out of it.
    template <bool Ostatak, class Novo>
    double Prolaz(double *d, Novo novo)
    {
        double s = 0.0;
        for (int32_t j = 0; j < n2_; j += 2) {
            const Par v = novo(UcitajPar(d + j), j);
            SpremiPar(d + j, v);
            if constexpr (Ostatak) {
                const Par e = v - UcitajPar(r_.Y + j);
                const Par q = e * e;
                s += q[0];
                if (j + 1 < n_)
                    s += q[1];
            }
        }
        return s;
    }

    // One term added to d, or two that are columns times one value each.
    template <bool Ostatak>
    double Clan(double *d, const NAREDBA_FORMULE *c, bool dva)
    {
        const auto Plus = [](Par x, Par y) { return x + y; };
        const auto Minus = [](Par x, Par y) { return x - y; };
        if (dva) {
            const double *a1 = r_.Stupci[c[0].A & ~Stupac], *a2 = r_.Stupci[c[1].A & ~Stupac];
            const Par b1 = ParIz(r_.F[c[0].B]), b2 = ParIz(r_.F[c[1].B]);
            const auto Oba = [&](auto prvi, auto drugi) {
                return Prolaz<Ostatak>(d, [&](Par x, int32_t j) {
                    return drugi(prvi(x, UcitajPar(a1 + j) * b1), UcitajPar(a2 + j) * b2);
                });
            };
            switch ((c[0].Kod & ClanOduzima) * 2 + (c[1].Kod & ClanOduzima)) {
            case 0: return Oba(Plus, Plus);
            case 1: return Oba(Plus, Minus);
            case 2: return Oba(Minus, Plus);
            default: return Oba(Minus, Minus);
            }
        }
        const ULAZ a = Ulaz(c->A);
        const auto Dodaj = [&](auto vrijednost) {
            if (c->Kod & ClanOduzima)
                return Prolaz<Ostatak>(d, [&](Par x, int32_t j) { return Minus(x, vrijednost(j)); });
            return Prolaz<Ostatak>(d, [&](Par x, int32_t j) { return Plus(x, vrijednost(j)); });
        };
        if (!(c->Kod & ClanMnozi))
            return Dodaj([&](int32_t j) { return a.Dva(j); });
        const ULAZ b = Ulaz(c->B);
        if (a.stupac && b.stupac)
            return Dodaj([&](int32_t j) { return UcitajPar(a.p + j) * UcitajPar(b.p + j); });
        if (a.stupac)
            return Dodaj([&, bb = ParIz(*b.p)](int32_t j) { return UcitajPar(a.p + j) * bb; });
        return Dodaj([&, aa = ParIz(*a.p)](int32_t j) { return aa * b.Dva(j); });
    }

    RADNO_FORMULE &r_;
    int32_t n_, n2_;
};

void Varijable(const FORMULA &f, RADNO_FORMULE &r, const double *X)
{
    std::memcpy(r.F, X, static_cast<size_t>(f.BrojUlaza) * sizeof(double));
}

// Runs the per-evaluation programs over the prepared points.
void IzvrsiPoTockama(const FORMULA &f, RADNO_FORMULE &r)
{
    Skalarni(f.Naredbe + f.PocetakSkalarnog, f.Naredbe + f.PocetakVektorskog, r.F);
    Tocke(r, r.BrToc).Izvrsi(f.Naredbe + f.PocetakVektorskog, f.Naredbe + f.KrajVektorskog);
}

}  // namespace
}  // namespace formula

void PripremiFormulu(const FORMULA &f, RADNO_FORMULE &r, const double *tocke, int32_t brToc)
{
    if (brToc < 0 || !tocke)
        brToc = 0;
    if (brToc > NajviseTocakaFormule)
        brToc = NajviseTocakaFormule;
    r.BrToc = brToc;
    std::memcpy(r.F + f.PrvaKonstanta, f.Konstante + f.PrvaKonstanta,
                static_cast<size_t>(NajviseVrijednostiFormule - f.PrvaKonstanta) * sizeof(double));
    // Every lane a two-lane step reads has a value, the padding's included.
    for (int32_t s = 0; s < f.BrojStupaca; ++s)
        std::memset(r.Stupci[s], 0, sizeof r.Stupci[s]);
    for (int32_t j = 0; j < brToc; ++j) {
        r.Stupci[0][j] = tocke[2 * j];
        r.Y[j] = tocke[2 * j + 1];
    }
    formula::Tocke(r, brToc).Izvrsi(f.Naredbe, f.Naredbe + f.PocetakSkalarnog);
}

double VrijednostFormule(const FORMULA &f, RADNO_FORMULE &r, const double *X)
{
    formula::Varijable(f, r, X);
    if (f.Vrsta != FormulaModela) {
        formula::Skalarni(f.Naredbe + f.PocetakSkalarnog, f.Naredbe + f.PocetakVektorskog, r.F);
        return r.F[f.Rezultat];
    }
    // As the built-in curve models: (m - y)^2 through the power function,
    // which squares as m*m, summed in point order from 0, negated once.
    // Where the model ends in a sum, its last sweep over the points adds up
    // the squares as it goes.
    if (f.ZavrsniZbroj >= 0) {
        formula::Skalarni(f.Naredbe + f.PocetakSkalarnog, f.Naredbe + f.PocetakVektorskog, r.F);
        formula::Tocke tocke(r, r.BrToc);
        tocke.Izvrsi(f.Naredbe + f.PocetakVektorskog, f.Naredbe + f.ZavrsniZbroj);
        return -tocke.ZbrojSOstatkom(f.Naredbe + f.ZavrsniZbroj);
    }
    formula::IzvrsiPoTockama(f, r);
    double s = 0.0;
    if (f.Rezultat & formula::Stupac) {
        const double *m = r.Stupci[f.Rezultat & ~formula::Stupac];
        for (int32_t j = 0; j < r.BrToc; ++j) {
            const double e = m[j] - r.Y[j];
            s += e * e;
        }
    } else {
        const double m = r.F[f.Rezultat];
        for (int32_t j = 0; j < r.BrToc; ++j) {
            const double e = m - r.Y[j];
            s += e * e;
        }
    }
    return -s;
}

double ModelFormule(const FORMULA &f, RADNO_FORMULE &r, const double *X, double t)
{
    const double tocka[2] = {t, 0.0};
    PripremiFormulu(f, r, tocka, 1);
    formula::Varijable(f, r, X);
    formula::IzvrsiPoTockama(f, r);
    return f.Rezultat & formula::Stupac ? r.Stupci[f.Rezultat & ~formula::Stupac][0] : r.F[f.Rezultat];
}
