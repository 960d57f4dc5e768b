// Formulas: each built-in function written as a formula gives its bits;
// random formulas give what a plain evaluation of their tree gives; the
// language's rules, its names and slots, its limits; broken texts give their
// fault, place and message; evaluation allocates nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Formula.h"
#include "engine/FunkcijaCilja.h"
#include "engine/Matematika.h"
#include "engine/MorvikDll.h"
#include "engine/Stanje.h"
#include "engine/tests/UgradjeneFormule.h"

namespace {

// Shared by the special values below and by the overflow case in TheLanguagesRules, where 1e308 *
// 10 passes the largest double.
constexpr double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Comparing these instead of the doubles tells 0.0 from -0.0 and lets a NaN equal itself, neither
// of which == does.
uint64_t Bitovi(double x) { return std::bit_cast<uint64_t>(x); }

// Gives a double twice for failure output: as a hexadecimal float, which loses no digits, and as
// its raw bits, which also show the sign and payload of a NaN.
std::string Hex(double x)
{
    // The longest %a text of a double takes 24 characters, and the blank, the parentheses and
    // sixteen hex digits add 19, so 64 leaves room to spare.
    char b[64];
    std::snprintf(b, sizeof b, "%a (%016" PRIx64 ")", x, Bitovi(x));
    return b;
}

// A formula compiled on the heap (its storage is large), with its work area.
struct Prevedena {
    // The members sit behind pointers, so the const methods below can still hand out writable work
    // areas: constness of a unique_ptr does not reach what it points to.
    std::unique_ptr<FORMULA> f = std::make_unique<FORMULA>();
    std::unique_ptr<RADNO_FORMULE> r = std::make_unique<RADNO_FORMULE>();
    // Model() evaluates at one abscissa and is given its own area, so that it works apart from the
    // one PripremiFormulu filled with the points and Vrijednost() reads.
    std::unique_ptr<RADNO_FORMULE> r1 = std::make_unique<RADNO_FORMULE>();  // for single abscissas
    GRESKA_FORMULE g;
    bool ok = false;

    // Compiles the text and, if that works, prepares r for the points. tocke holds brToc pairs t,
    // y one after another; the defaults mean no points, as for an objective formula. Callers check
    // ok before they evaluate.
    Prevedena(const std::string &tekst, int32_t vrsta, int32_t dim, const double *tocke = nullptr, int32_t brToc = 0)
    {
        ok = PrevediFormulu(tekst.c_str(), vrsta, dim, *f, g);
        // After a fault r stays unprepared. The test of broken formulas calls PripremiFormulu
        // itself before it evaluates.
        if (ok)
            PripremiFormulu(*f, *r, tocke, brToc);
    }
    // Puts the place before the English message, for the text a failed assertion prints. It has a
    // meaning when ok is false, since g describes the fault.
    std::string Poruka() const
    {
        char m[300];
        PorukaFormule(g, PorukaEngleski, m, sizeof m);
        return "at " + std::to_string(g.Mjesto) + ": " + m;
    }
    // The objective: for a model, minus the sum of squared residuals over the points r was
    // prepared for. X needs to be as long as the evaluation reads, so the tests pass MaxVarijabli
    // slots.
    double Vrijednost(const double *X) const { return VrijednostFormule(*f, *r, X); }
    // The model's own value at abscissa t, whether or not t is among the points.
    double Model(const double *X, double t) const { return ModelFormule(*f, *r1, X, t); }
};

// --- Each built-in function as a formula -----------------------------------

using namespace ugradjene;

// Mostly values in range; now and then zeros of both signs, huge and tiny
// values and infinities, from which the built-ins make NaNs of their own.
// (No NaN goes in: a run's values never are one, and where two NaNs of
// different signs meet in a sum or a product, which one comes out depends
// on the order in which the compiler put the operands, in a built-in as in
// the evaluator.)
double Vrijednost(std::mt19937_64 &g, double raspon)
{
    const double posebne[] = {0.0, -0.0, 1.0, -1.0, 1e-300, -1e300, 1e300, Inf, -Inf, 0.5, 2.0};
    // About one draw in 20 picks one of the eleven special values; the rest are uniform over the
    // range. With 3000 sets of values per case the special ones turn up in many combinations.
    if (g() % 20 == 0)
        return posebne[g() % std::size(posebne)];
    return std::uniform_real_distribution<double>(-raspon, raspon)(g);
}

// The engine keeps its function number, Param, points and formula text in global state, which some
// of these tests change. Resetting before and after keeps one test's settings from reaching the
// next, whatever order they run in.
class FormulaTest : public testing::Test {
protected:
    void SetUp() override { VratiPocetnoStanje(); }
    void TearDown() override { VratiPocetnoStanje(); }
};

// Sets up the same problem twice, in the engine's global state for the built-in and in a Prevedena
// for the formula, then feeds both the same random values and compares bits.
TEST_F(FormulaTest, EachBuiltInFunctionWrittenAsAFormulaGivesItsBits)
{
    // A fixed seed, so that a failure comes back with the same values on the next run.
    std::mt19937_64 g(20);
    // Functions numbered below 20 are compiled here as objectives and run once, without points.
    // The models run with several counts, among them none, one, and both odd and even ones.
    const std::vector<int32_t> bezTocaka = {0}, brojeviTocaka = {0, 1, 7, 30, 40};
    for (const Ugradjena &u : Ugradjene)
        for (const int32_t dim : u.dimenzije)
            for (const int32_t brToc : u.rbrFje < 20 ? bezTocaka : brojeviTocaka) {
                const std::string tekst = u.formula(dim);
                SCOPED_TRACE("function " + std::to_string(u.rbrFje) + ", Dim " + std::to_string(dim) + ", " +
                             std::to_string(brToc) + " points: " + tekst);
                // Points with whole and fractional abscissas, negative ones
                // included (where power terms of a non-whole exponent are NaN).
                std::vector<double> tocke;
                for (int32_t j = 0; j < brToc; ++j) {
                    // Every third abscissa is whole: j = 0, 3, 6 give -2, -1, 0. The integer
                    // division is exact there because j is a multiple of 3. The others are drawn
                    // from -2 to 8.
                    tocke.push_back(j % 3 == 0 ? j / 3 - 2.0 : std::uniform_real_distribution<double>(-2.0, 8.0)(g));
                    tocke.push_back(std::uniform_real_distribution<double>(-5.0, 5.0)(g));
                }
                // The two added zeros lie past brToc points, so neither side counts them as a
                // point.
                tocke.resize(tocke.size() + 2);  // never empty: the engine's setter copies from it
                const Prevedena f(tekst, u.rbrFje < 20 ? FormulaCilja : FormulaModela, dim, tocke.data(), brToc);
                ASSERT_TRUE(f.ok) << f.Poruka();
                // The built-in reads its number, Dim and points from the global state, so all
                // three must be set before FunkcijaCilja is called below. The formula has its own
                // copy of the setup in f.
                PostaviRbrFje(u.rbrFje);
                Param.Dim = dim;
                PostaviTocke(tocke.data(), brToc);

                // Counts differences for this combination of function, Dim and points. The loop
                // ends once there are five, so that one broken function does not flood the output.
                int razlika = 0;
                for (int n = 0; n < 3000 && razlika < 5; ++n) {
                    std::vector<double> X(MaxVarijabli, 0.0);  // the built-ins may read all 40 slots
                    for (int32_t i = 0; i < dim; ++i)
                        X[i] = Vrijednost(g, u.raspon);
                    // Both sides get the same array. The slots from dim on stay 0.
                    const double ugradjena = FunkcijaCilja(X.data()), formula = f.Vrijednost(X.data());
                    // Bits and not ==, so a zero of the wrong sign or a NaN with another payload
                    // counts as a difference too.
                    if (Bitovi(ugradjena) != Bitovi(formula)) {
                        ++razlika;
                        ADD_FAILURE() << "X[0] = " << Hex(X[0]) << ": built-in " << Hex(ugradjena) << ", formula "
                                      << Hex(formula);
                    }
                    // Objectives have no model to look at. For models one set of values in ten
                    // goes on to the check below, which costs a further evaluation of both sides
                    // per abscissa.
                    if (u.rbrFje < 20 || n % 10 != 0)
                        continue;
                    // The model itself, at the points and between them.
                    for (int32_t j = 0; j <= brToc; ++j) {
                        // The loop runs one step past the points, and that last step draws an
                        // abscissa from -3 to 9. With no points it is the only step, so the model
                        // is still compared once.
                        const double t = j < brToc ? tocke[2 * j] : std::uniform_real_distribution<double>(-3, 9)(g);
                        // Function 30 has a model function of its own. The others go through
                        // ModelNiza, numbered from 20: function 25 is passed as 5.
                        const double m =
                            u.rbrFje == 30 ? ImpulsniModel(X.data(), t) : ModelNiza(u.rbrFje - 20, X.data(), t);
                        const double mf = f.Model(X.data(), t);
                        // The count goes up only when the bits differ, because && stops before it
                        // otherwise. Within one set of values it may pass five, but then nothing
                        // more is printed.
                        if (Bitovi(m) != Bitovi(mf) && ++razlika <= 5)
                            ADD_FAILURE() << "model at t = " << t << ": built-in " << Hex(m) << ", formula " << Hex(mf);
                    }
                }
            }
}

// --- Random formulas against their own tree --------------------------------

// An expression tree, written out as a formula and evaluated directly: the
// compiled formula must give the same bits.
struct Cvor {
    // The kind decides which fields below mean something. The brace lists in SlucajnaFormula fill
    // the fields in their declared order, hence the zeros for unused ones; a new field in the
    // middle would shift them.
    enum Vrsta { Broj, Varijabla, Abscisa, Medjuvrijednost, Jednomjesna, Dvomjesna, Ako } vrsta;
    // For Jednomjesna the case number in Jednomjesna(), for Dvomjesna the index into Operatori.
    int op = 0;
    double broj = 0.0;
    // Which variable, or which earlier intermediate value, counted from 0.
    int indeks = 0;
    // Operands as indices into cvorovi_, -1 where there is none. For Ako, a is the condition, b
    // the value when it is true and c the value when it is false.
    int a = -1, b = -1, c = -1;
};

// The position here is the op that Jednomjesna() switches on, so the two must keep the same order.
// Ops 15 and 16, minus and !, are written as prefixes by Pisi and have no entry.
constexpr const char *JednomjesneFunkcije[] = {"sin",  "cos", "tan", "asin", "acos", "atan", "sinh", "cosh",
                                              "tanh", "exp", "log", "log10", "sqrt", "abs",  "floor"};
// Calls the engine's own mathematics where it can, not the standard library, since two correct
// sines may still differ in the last bit and the test compares bits.
double Jednomjesna(int op, double a)
{
    switch (op) {
    case 0: return Sinus(a);
    case 1: return Kosinus(a);
    case 2: return Tangens(a);
    case 3: return Arkussinus(a);
    case 4: return Arkuskosinus(a);
    case 5: return Arkustangens(a);
    case 6: return SinusHiperbolni(a);
    case 7: return KosinusHiperbolni(a);
    case 8: return TangensHiperbolni(a);
    case 9: return Eksponent(a);
    case 10: return Logaritam(a);
    case 11: return DekadskiLogaritam(a);
    case 12: return Korijen(a);
    case 13: return std::fabs(a);
    case 14: return ZaokruziNadolje(a);
    case 15: return -a;
    // A NaN is not equal to 0, so !NaN is 0, in keeping with the rule that NaN counts as true.
    default: return a == 0.0 ? 1.0 : 0.0;  // !
    }
}

// Binary operators (with their precedence) and then functions of two.
struct Operator {
    const char *tekst;
    // A higher number binds tighter. 7 is left free for the prefixes - and !, which lie between *
    // and ^: so -x1^2 is -(x1^2), while -x1*x2 is (-x1)*x2.
    int prednost;  // 0: a function
};
// The index is the op that Dvomjesna() switches on, and SlucajnaFormula uses some of these numbers
// directly (8 for +, 9 for -, 10 for *, 12 for ^), so an entry may not move without both
// following.
constexpr Operator Operatori[] = {{"||", 1}, {"&&", 2}, {"==", 3}, {"!=", 3}, {"<", 4}, {"<=", 4},
                                  {">", 4},  {">=", 4}, {"+", 5},  {"-", 5},  {"*", 6}, {"/", 6},
                                  {"^", 8},  {"atan2", 0}, {"min", 0}, {"max", 0}, {"pow", 0}};
double Dvomjesna(int op, double a, double b)
{
    switch (op) {
    // Truth is tested as != 0.0, which holds for NaN as well. Both operands are already computed
    // by the time they get here; nothing in a tree has side effects, so skipping one could not
    // change the result.
    case 0: return a != 0.0 || b != 0.0 ? 1.0 : 0.0;
    case 1: return a != 0.0 && b != 0.0 ? 1.0 : 0.0;
    case 2: return a == b ? 1.0 : 0.0;
    case 3: return a != b ? 1.0 : 0.0;
    case 4: return a < b ? 1.0 : 0.0;
    case 5: return a <= b ? 1.0 : 0.0;
    case 6: return a > b ? 1.0 : 0.0;
    case 7: return a >= b ? 1.0 : 0.0;
    case 8: return a + b;
    case 9: return a - b;
    case 10: return a * b;
    case 11: return a / b;
    case 12:
    // The function pow and the operator ^ are one operation written in two ways, and must give the
    // same bits.
    case 16: return Potencija(a, b);
    case 13: return Arkustangens2(a, b);
    case 14: return Minimum(a, b);
    default: return Maksimum(a, b);
    }
}

// Builds a random tree, writes it as text and evaluates it directly. The order of use is:
// construct, set deklaracija_, call Stvori() once, then Tekst() and Vrijednost(). Writing the text
// also draws random numbers, for spare parentheses, so two calls of Tekst() may differ in those
// though not in meaning.
class SlucajnaFormula {
public:
    SlucajnaFormula(std::mt19937_64 &g, bool model, int brojImena) : g_(g), model_(model), imena_(brojImena) {}

    // Intermediate values, then the result; the text and the tree's value.
    void Stvori()
    {
        // From none to three intermediate values. Each tree is finished before it is added to the
        // list, so it can refer only to the ones before it: m2 may use m0 and m1 but not itself.
        const int medju = static_cast<int>(g_() % 4);
        for (int m = 0; m < medju; ++m)
            medjuvrijednosti_.push_back(Stvori(0));
        rezultat_ = Stvori(0);
    }

    std::string Tekst() const
    {
        std::string s;
        // A declaration fixes the slots as a, b, c, d. Without one a model's names get slots in
        // the order they are first read, which is why the test looks the slots up by name.
        if (deklaracija_) {
            s = "var ";
            for (int i = 0; i < imena_; ++i)
                s += (i ? ", " : "") + Ime(i);
            s += "; ";
        }
        for (size_t m = 0; m < medjuvrijednosti_.size(); ++m)
            s += "m" + std::to_string(m) + " = " + Pisi(medjuvrijednosti_[m]) + ";\n";
        return s + Pisi(rezultat_);
    }

    // The value with the named variables' values (by name) and abscissa t.
    double Vrijednost(const std::vector<double> &vrijednosti, double t) const
    {
        // Filled in the order of the text. While m2 is computed the vector holds m0 and m1, which
        // are the only ones its tree can name.
        std::vector<double> medju;
        for (const int m : medjuvrijednosti_)
            medju.push_back(Racunaj(m, vrijednosti, medju, t));
        return Racunaj(rezultat_, vrijednosti, medju, t);
    }

    // Models use single letters from a on. With the four names the test asks for these are a to d,
    // which stay clear of e, the constant, and t, the abscissa.
    std::string Ime(int i) const { return model_ ? std::string(1, static_cast<char>('a' + i)) : X(i); }
    // Whether Tekst() begins with a var declaration; it affects the text, not the tree or its
    // value.
    bool deklaracija_ = false;

private:
    // Adds a node and returns its index. Nodes refer to each other by index and not by pointer,
    // since the vector may move its contents as it grows. An operand is added before the node that
    // uses it.
    int Novi(Cvor c)
    {
        cvorovi_.push_back(c);
        return static_cast<int>(cvorovi_.size()) - 1;
    }

    // An expression in t alone: t, t^k, sin(t), ...
    int UT()
    {
        // One node for t is shared by whatever is built on it; t*t names it twice. Evaluation only
        // reads nodes, so sharing does no harm.
        const int t = Novi({Cvor::Abscisa});
        switch (g_() % 4) {
        case 0: return t;
        // The exponent is a whole number from 0 to 4, so t^0 and t^1 come up too.
        case 1: return Novi({Cvor::Dvomjesna, 12, 0.0, 0, t, Novi({Cvor::Broj, 0, static_cast<double>(g_() % 5)})});
        case 2: return Novi({Cvor::Jednomjesna, static_cast<int>(g_() % 15), 0.0, 0, t});
        default: return Novi({Cvor::Dvomjesna, 10, 0.0, 0, t, t});
        }
    }

    // Returns the root of a new random expression. dubina is its depth in the tree, 0 at the top,
    // and the recursion below passes one more each time.
    int Stvori(int dubina)
    {
        // A model linear in its parameters: a sum of terms in t times a parameter.
        if (model_ && dubina == 0 && g_() % 4 == 0) {
            // The first term takes the first parameter; the loop adds one to five more, for two to
            // six terms in all.
            int zbroj = Novi({Cvor::Dvomjesna, 10, 0.0, 0, UT(), Novi({Cvor::Varijabla, 0, 0.0, 0})});
            for (int k = 1, n = 2 + static_cast<int>(g_() % 5); k < n; ++k) {
                // Parameters are used in turn and start again when they run out: with four names
                // the fifth term, k = 4, uses the first parameter again, so one parameter may
                // stand in several terms.
                const int clan = Novi({Cvor::Dvomjesna, 10, 0.0, 0, UT(), Novi({Cvor::Varijabla, 0, 0.0, k % imena_})});
                // Joined with + two times in three, otherwise with -. The sum grows to the left,
                // as the text is read without parentheses.
                zbroj = Novi({Cvor::Dvomjesna, g_() % 3 ? 8 : 9, 0.0, 0, zbroj, clan});
            }
            return zbroj;
        }
        const int r = static_cast<int>(g_() % 100);
        // The chance of a leaf rises from 25 in 100 at the top to 65 at depth 4, and at depth 5 it
        // is certain, which is what ends the recursion.
        if (dubina >= 5 || r < 25 + 10 * dubina) {
            // Three leaves in ten are numbers. For a model two more are t; for an objective those
            // two fall through to the next test and become intermediate values if there are some.
            // What remains is a variable.
            const int l = static_cast<int>(g_() % 10);
            if (l < 3) {
                const double brojevi[] = {0.0, 1.0, 2.0, 0.5, 3.0, 10.0, 0.001, 2.5, 1e-3, 7.25, 1e300, 100.0};
                return Novi({Cvor::Broj, 0, brojevi[g_() % std::size(brojevi)]});
            }
            if (l < 5 && model_)
                return Novi({Cvor::Abscisa});
            if (l < 6 && !medjuvrijednosti_.empty())
                return Novi({Cvor::Medjuvrijednost, 0, 0.0, static_cast<int>(g_() % medjuvrijednosti_.size())});
            return Novi({Cvor::Varijabla, 0, 0.0, static_cast<int>(g_() % imena_)});
        }
        // The leaf limit above reaches 45 at depth 2, so functions of one operand come up only at
        // depths 0 and 1, though their operands may be of other kinds deeper down.
        if (r < 45) {
            const int a = Stvori(dubina + 1);
            return Novi({Cvor::Jednomjesna, static_cast<int>(g_() % 17), 0.0, 0, a});
        }
        if (r < 95) {
            // Sums and products most often, powers with 2 and 0.5 among them.
            static constexpr int cesti[] = {8, 8, 9, 10, 10, 11, 12};
            // Two times in three one of the common operators, otherwise one of all seventeen, so
            // comparisons, logic and the functions of two also appear.
            const int op = g_() % 3 ? cesti[g_() % std::size(cesti)] : static_cast<int>(g_() % std::size(Operatori));
            const int a = Stvori(dubina + 1);
            // Half of the powers get the constant exponent 2 or 0.5, the square and the root; the
            // other half get a random expression.
            const int b = op == 12 && g_() % 2 ? Novi({Cvor::Broj, 0, g_() % 2 ? 2.0 : 0.5}) : Stvori(dubina + 1);
            return Novi({Cvor::Dvomjesna, op, 0.0, 0, a, b});
        }
        // The five draws in a hundred that are left make an if. As separate declarators the three
        // parts are built in a fixed order; as arguments of one call their order would be up to
        // the compiler, and the seed would not repeat the same formula.
        const int u = Stvori(dubina + 1), a = Stvori(dubina + 1), b = Stvori(dubina + 1);
        return Novi({Cvor::Ako, 0, 0.0, 0, u, a, b});
    }

    // How tightly the text of node n holds together, on the scale of Operatori. Names, numbers and
    // calls get 9, the top, since they need no parentheses anywhere; a function of two has 0 in
    // the table and is raised to 9 here.
    int Prednost(int n) const
    {
        const Cvor &c = cvorovi_[n];
        if (c.vrsta == Cvor::Jednomjesna)
            return c.op >= 15 ? 7 : 9;
        if (c.vrsta == Cvor::Dvomjesna)
            return Operatori[c.op].prednost ? Operatori[c.op].prednost : 9;
        if (c.vrsta == Cvor::Broj && c.broj < 0.0)
            return 7;
        return 9;
    }

    // n in parentheses where the grammar needs them (and now and then where
    // it does not).
    std::string Pisi(int n, int najmanje) const
    {
        const std::string s = Pisi(n);
        // Parentheses go on when the node binds more weakly than najmanje, the least its
        // surroundings accept. Otherwise they go on one time in twelve, which must not change the
        // value.
        return Prednost(n) < najmanje || (g_() % 12 == 0) ? "(" + s + ")" : s;
    }

    std::string Pisi(int n) const
    {
        const Cvor &c = cvorovi_[n];
        char b[64];
        switch (c.vrsta) {
        // Seventeen significant digits are enough for a double to be read back as exactly the same
        // one.
        case Cvor::Broj: std::snprintf(b, sizeof b, "%.17g", c.broj); return b;
        case Cvor::Varijabla: return Ime(c.indeks);
        case Cvor::Abscisa: return "t";
        case Cvor::Medjuvrijednost: return "m" + std::to_string(c.indeks);
        case Cvor::Jednomjesna:
            // The operand needs at least 7: a power is written bare, as in -a^b, while a sum gets
            // parentheses, as in -(a + b). A prefix may follow a prefix, as in --a.
            if (c.op >= 15)
                return (c.op == 15 ? "-" : "!") + Pisi(c.a, 7);
            return std::string(JednomjesneFunkcije[c.op]) + "(" + Pisi(c.a) + ")";
        case Cvor::Ako: return "if(" + Pisi(c.a) + ", " + Pisi(c.b) + ", " + Pisi(c.c) + ")";
        default: break;
        }
        const Operator &o = Operatori[c.op];
        if (o.prednost == 0)
            return std::string(o.tekst) + "(" + Pisi(c.a) + ", " + Pisi(c.b) + ")";
        // The left side needs 9, so a power there is put in parentheses: (a^b)^c. The right side
        // needs 7, so a^(b^c) is written a^b^c, and a^-b needs none.
        if (o.prednost == 8)  // right-associative, a unary expression on the right
            return Pisi(c.a, 9) + "^" + Pisi(c.b, 7);
        // The right side must bind tighter than the operator itself. For minus that is 6: a - (b -
        // c) keeps its parentheses, as the right side has 5, while (a - b) - c is written a - b -
        // c. Without the + 1 the text would mean another tree.
        return Pisi(c.a, o.prednost) + " " + o.tekst + " " + Pisi(c.b, o.prednost + 1);
    }

    // Walks the tree from node n and works out its value. v holds the variables by name order, not
    // by slot, and medju the intermediate values computed so far.
    double Racunaj(int n, const std::vector<double> &v, const std::vector<double> &medju, double t) const
    {
        const Cvor &c = cvorovi_[n];
        switch (c.vrsta) {
        case Cvor::Broj: return c.broj;
        case Cvor::Varijabla: return v[c.indeks];
        case Cvor::Abscisa: return t;
        case Cvor::Medjuvrijednost: return medju[c.indeks];
        case Cvor::Jednomjesna: return Jednomjesna(c.op, Racunaj(c.a, v, medju, t));
        case Cvor::Dvomjesna: {
            const double a = Racunaj(c.a, v, medju, t);
            return Dvomjesna(c.op, a, Racunaj(c.b, v, medju, t));
        }
        default: {
            // The first branch is worked out in either case and the second when the condition is
            // 0. A NaN condition takes the first.
            const double u = Racunaj(c.a, v, medju, t), a = Racunaj(c.b, v, medju, t);
            return u != 0.0 ? a : Racunaj(c.c, v, medju, t);
        }
        }
    }

    // The test's own generator, by reference: shape, parentheses, points and values come from one
    // sequence, so the seed fixes the whole run. It must outlive this object.
    std::mt19937_64 &g_;
    bool model_;
    int imena_;
    std::vector<Cvor> cvorovi_;
    // The roots of m0, m1 and so on, as indices into cvorovi_.
    std::vector<int> medjuvrijednosti_;
    // The root of the result, -1 until Stvori() has run.
    int rezultat_ = -1;
};

// Same bits, or NaN both: the tree's own NaNs may pick either operand's.
bool Isti(double a, double b) { return Bitovi(a) == Bitovi(b) || (std::isnan(a) && std::isnan(b)); }

// Makes a random tree, compiles its text and compares the two at twenty sets of values. The tree
// applies plain C++ arithmetic node by node, so a rewrite in the compiled formula that changed a
// rounding would show.
TEST_F(FormulaTest, RandomFormulasGiveTheBitsOfTheirTree)
{
    std::mt19937_64 g(2024);
    int modela = 0, ciljeva = 0;
    for (int n = 0; n < 4000; ++n) {
        // Objectives and models take turns, 2000 of each.
        const bool model = n % 2 == 1;
        SlucajnaFormula s(g, model, 4);
        // Objectives declare x1 to x4. About half the models declare their names, and the rest
        // leave the slots to the order of reading.
        s.deklaracija_ = !model || g() % 2;
        s.Stvori();
        const std::string tekst = s.Tekst();
        // Odd and even point counts: the padding lane must not show.
        const int32_t brToc = model ? static_cast<int32_t>(g() % 12) : 0;
        std::vector<double> tocke;
        for (int32_t j = 0; j < brToc; ++j) {
            tocke.push_back(std::uniform_real_distribution<double>(-3.0, 3.0)(g));
            tocke.push_back(std::uniform_real_distribution<double>(-2.0, 2.0)(g));
        }
        const Prevedena f(tekst, model ? FormulaModela : FormulaCilja, 4, tocke.data(), brToc);
        ASSERT_TRUE(f.ok) << tekst << "\n" << f.Poruka();
        (model ? modela : ciljeva)++;

        for (int k = 0; k < 20; ++k) {
            // Values by name; X in the formula's slot order.
            std::vector<double> poImenu(4), X(MaxVarijabli, 0.0);
            // About one value in ten comes from Vrijednost, which may in turn give a zero, an
            // infinity or a huge number.
            for (double &v : poImenu)
                v = g() % 10 ? std::uniform_real_distribution<double>(-3.0, 3.0)(g) : Vrijednost(g, 3.0);
            // Copies each value to the slot the compiled formula gave its name. In an undeclared
            // model that starts with c, the value of c goes to X[0]; a name the text does not use
            // has no slot, and its value is left out.
            for (int32_t i = 0; i < f.f->BrojImena; ++i)
                for (int j = 0; j < 4; ++j)
                    if (s.Ime(j) == ImeVarijableFormule(*f.f, i))
                        X[i] = poImenu[j];
            if (!model) {
                // The abscissa 0.0 is a filler: t enters the trees of models only.
                const double o = s.Vrijednost(poImenu, 0.0), v = f.Vrijednost(X.data());
                ASSERT_TRUE(Isti(o, v)) << tekst << "\ntree " << Hex(o) << ", formula " << Hex(v);
                continue;
            }
            // The objective of a model worked out by hand. Squares are added in the order of the
            // points, since another order could round differently. Without points the sum stays
            // 0.0 and its negative, -0.0, is expected.
            double zbroj = 0.0;
            for (int32_t j = 0; j < brToc; ++j) {
                const double m = s.Vrijednost(poImenu, tocke[2 * j]);
                zbroj += Potencija(m - tocke[2 * j + 1], 2.0);
                // Checking the model at the point first tells a wrong model value from a wrong sum
                // over the points.
                const double mf = f.Model(X.data(), tocke[2 * j]);
                ASSERT_TRUE(Isti(m, mf)) << tekst << "\nt = " << tocke[2 * j] << ": tree " << Hex(m) << ", formula "
                                         << Hex(mf);
            }
            const double v = f.Vrijednost(X.data());
            ASSERT_TRUE(Isti(-zbroj, v)) << tekst << "\ntree " << Hex(-zbroj) << ", formula " << Hex(v);
        }
    }
    // Guards against a change to the loop that would leave one of the two kinds nearly untested.
    EXPECT_GT(modela, 1500);
    EXPECT_GT(ciljeva, 1500);
}

// --- The language --------------------------------------------------------

struct Jezik {
    // A formula, the values of its first two slots and the result to expect.
    const char *tekst;
    double x1, x2;
    double ocekivano;
};

TEST_F(FormulaTest, TheLanguagesRules)
{
    // Rows without variables give 0 for both. Comparisons chain to the left: 1 < 2 < 3 is (1 < 2)
    // < 3, so 1 < 3, which is 1; 3 > 2 > 1 becomes 1 > 1, which is 0.
    const Jezik slucajevi[] = {
        // Precedence and associativity.
        {"-x1^2", 3, 0, -9},
        {"-2^2", 0, 0, -4},
        {"(-2)^2", 0, 0, 4},
        {"2^-1", 0, 0, 0.5},
        {"2^3^2", 0, 0, 512},
        {"2*3^2", 0, 0, 18},
        {"1 + 2 * 3 - 4 / 2", 0, 0, 5},
        {"x1 - x2 - 1", 10, 3, 6},
        {"x1 / x2 / 2", 12, 3, 2},
        {"2 - -1", 0, 0, 3},
        {"+x1 - +x2", 5, 2, 3},
        // No reassociation and no folding across a variable: (1 + 1e16) - 1e16.
        {"x1 + 1e16 - 1e16", 1, 0, 0},
        {"1e16 + x1 - 1e16", 1, 0, 0},
        {"x1 + (1e16 - 1e16)", 1, 0, 1},
        {"1e16 + 1 - 1e16", 0, 0, 0},
        {"x1 * 1e308 * 10 / 10", 1, 0, Inf},
        // Comparisons and logic give 1 or 0; any value but 0 is true, NaN too.
        {"1 < 2", 0, 0, 1},
        {"2 <= 1", 0, 0, 0},
        {"1 < 2 < 3", 0, 0, 1},
        {"3 > 2 > 1", 0, 0, 0},
        {"x1 == x2", 2, 2, 1},
        {"x1 != x2", 2, 2, 0},
        {"x1 < x2 + 1 && x2 >= 0", 1, 1, 1},
        {"0 || x1", 0, 0, 0},
        {"!x1 + !0", 3, 0, 1},
        {"x1 == x1", NaN, 0, 0},
        {"if(x1, 10, 20)", NaN, 0, 10},
        {"if(x1 > x2, x1, x2)", 2, 5, 5},
        {"if(0, 1, 2) + if(-3, 4, 5)", 0, 0, 6},
        // Numbers, constants, functions.
        {"1.5e3 + .5 + 5. + 2E-1", 0, 0, 1505.7},
        {"pi", 0, 0, 3.141592653589793},
        {"e", 0, 0, 2.718281828459045},
        {"atan2(1, -1)", 0, 0, 2.356194490192345},
        {"pow(2, 10) + floor(-1.5) + abs(-3) + sqrt(16)", 0, 0, 1029},
        {"log10(1000) + log(1) + exp(0)", 0, 0, 4},
        {"min(x1, x2) - max(x1, x2)", 2, 7, -5},
        // Intermediate values.
        {"s = x1 + 1; q = s * s; q - s", 2, 0, 6},
        {"s = x1; s; ", 4, 0, 4},
        {"k = 2 * pi; k / pi", 0, 0, 2},
        // Declared names, in their slots.
        {"var p, q; p - q", 5, 3, 2},
        {"var q, p; p - q", 5, 3, -2},
        {"var e; e * 2", 4, 0, 8},
    };
    for (const Jezik &c : slucajevi) {
        const Prevedena f(c.tekst, FormulaCilja, 2);
        ASSERT_TRUE(f.ok) << c.tekst << ": " << f.Poruka();
        // The values go in by slot, whatever the names: for var q, p the 5 is q and the 3 is p, so
        // p - q is -2.
        const double X[MaxVarijabli] = {c.x1, c.x2};
        const double v = f.Vrijednost(X);
        if (std::isnan(c.ocekivano))
            EXPECT_TRUE(std::isnan(v)) << c.tekst;
        else
            EXPECT_EQ(v, c.ocekivano) << c.tekst << " = " << Hex(v);
    }
    // Signs of zeros survive: 0 + -0 is +0, -(+0) is -0, min takes -0.
    const struct {
        // A list apart from the one above, because == takes 0.0 and -0.0 for equal; here the bits
        // are compared.
        const char *tekst;
        double x1, ocekivano;
    } nule[] = {{"0 + x1", -0.0, 0.0}, {"-x1", 0.0, -0.0}, {"x1", -0.0, -0.0}, {"min(0, x1)", -0.0, -0.0},
                {"x1^2", -0.0, 0.0}, {"x1^0.5", -0.0, 0.0}, {"sqrt(x1)", -0.0, -0.0}};
    for (const auto &c : nule) {
        const Prevedena f(c.tekst, FormulaCilja, 1);
        ASSERT_TRUE(f.ok) << c.tekst;
        const double X[MaxVarijabli] = {c.x1};
        EXPECT_EQ(Bitovi(f.Vrijednost(X)), Bitovi(c.ocekivano)) << c.tekst;
    }
}

TEST_F(FormulaTest, NamesAndTheirSlots)
{
    // imena are the names expected, in slot order. An undeclared objective has x1 up to Dim, used
    // or not. A model has those it reads, in order: k = b*t; c + k*a + b gives b, c, a, since k is
    // an intermediate value. An undeclared e is the constant and takes no slot; a declared one
    // does.
    struct Slucaj {
        const char *tekst;
        int32_t vrsta, dim;
        std::vector<std::string> imena;
    } const slucajevi[] = {
        {"x2 - x1", FormulaCilja, 4, {"x1", "x2", "x3", "x4"}},
        {"var a, b; a*b", FormulaCilja, 4, {"a", "b"}},
        {"a*exp(-b*t)*sin(c*t + d) + e", FormulaModela, 5, {"a", "b", "c", "d"}},
        {"var a, b, c, d, e; a*exp(-b*t)*sin(c*t + d) + e", FormulaModela, 5, {"a", "b", "c", "d", "e"}},
        {"k = b*t; c + k*a + b", FormulaModela, 3, {"b", "c", "a"}},
        {"var amp, w; amp*sin(w*t)", FormulaModela, 40, {"amp", "w"}},
        {"t", FormulaModela, 3, {}},
    };
    for (const Slucaj &c : slucajevi) {
        const Prevedena f(c.tekst, c.vrsta, c.dim);
        ASSERT_TRUE(f.ok) << c.tekst << ": " << f.Poruka();
        // Must stop here on a mismatch, as the loop below goes by the expected count.
        ASSERT_EQ(f.f->BrojImena, static_cast<int32_t>(c.imena.size())) << c.tekst;
        std::string popis;
        for (size_t i = 0; i < c.imena.size(); ++i) {
            EXPECT_EQ(ImeVarijableFormule(*f.f, static_cast<int32_t>(i)), c.imena[i]) << c.tekst;
            popis += (i ? " " : "") + c.imena[i];
        }
        // The export gives them in one text, a blank between.
        char imena[1280];
        // The exports take the function number where the engine's own calls take the kind of
        // formula.
        const int32_t rbrFje = c.vrsta == FormulaModela ? MORVIK_FORMULA_MODELA : MORVIK_FORMULA_CILJA;
        EXPECT_EQ(ImenaFormule(c.tekst, rbrFje, c.dim, imena, sizeof imena), static_cast<int32_t>(c.imena.size()));
        EXPECT_EQ(imena, popis);
    }
    // Forty names of the longest fit in the room the header promises; a
    // text that does not compile has none.
    std::string deklaracija = "var ";
    // The names are alike but for the last two letters, which count in base 26: aa for i = 0, az
    // for 25, ba for 26 and bn for 39. So they are distinct and still of full length.
    for (int i = 0; i < MaxVarijabli; ++i)
        deklaracija += (i ? ", " : "") + std::string(NajduljeImeFormule - 2, 'a') + static_cast<char>('a' + i / 26) +
                       static_cast<char>('a' + i % 26);
    char imena[1280];
    ASSERT_EQ(ImenaFormule((deklaracija + "; 0").c_str(), MORVIK_FORMULA_CILJA, MaxVarijabli, imena, sizeof imena),
              MaxVarijabli);
    // The text fills the buffer to the last byte: forty names of 31 characters, 39 blanks between
    // them and the closing null make 1280.
    EXPECT_EQ(std::strlen(imena), sizeof imena - 1);
    EXPECT_EQ(ImenaFormule("x1 +", MORVIK_FORMULA_CILJA, 3, imena, sizeof imena), 0);
    EXPECT_STREQ(imena, "");
    // The slots are where the values are read: b, c, a.
    const double tocke[] = {2.0, 0.0};
    const Prevedena f("k = b*t; c + k*a + b", FormulaModela, 3, tocke, 1);
    const double X[MaxVarijabli] = {10.0, 100.0, 1000.0};
    // By slot b = 10, c = 100 and a = 1000, so at t = 2 k is 20 and the model 100 + 20000 + 10 =
    // 20110. Another order of slots would give another number.
    EXPECT_EQ(f.Model(X, 2.0), 100.0 + 10.0 * 2.0 * 1000.0 + 10.0);
    // The three names fill slots 0 to 2; asking past them gives an empty text.
    EXPECT_STREQ(ImeVarijableFormule(*f.f, 3), "");
}

// --- Broken formulas ---------------------------------------------------------

struct Slomljena {
    // A text with the fault it must give: its code, the place as a byte offset from 0, and the
    // length of the faulty stretch. Length 0 marks the end of the text, where something is
    // missing. A place of -1 means that place and length are not checked.
    std::string tekst;
    int32_t vrsta, dim;
    int32_t kod, mjesto, duljina;
};

std::vector<Slomljena> SlomljeneFormule()
{
    // Blanks alone, yet the fault expected is the length and not an empty formula, so the length
    // has to be checked first.
    std::string duga(100000, ' ');
    std::string gnijezdo = std::string(10000, '(') + "x1" + std::string(10000, ')');  // too long first
    // 16002 characters, short enough to pass the length check, so this one is stopped by the
    // nesting limit.
    std::string gnijezdo8000 = std::string(8000, '(') + "x1" + std::string(8000, ')');
    std::string sto = std::string(100, '(') + "x1" + std::string(100, ')');  // the deepest allowed
    std::string stoJedna = std::string(101, '(') + "x1" + std::string(101, ')');
    std::string minusi = std::string(101, '-') + "x1";
    // A chain of powers nests to the right without a parenthesis. The fault is expected at the
    // 101st ^: the first is at 2 and each further one 3 bytes on, so 2 + 3 * 100.
    std::string potencije = "x1";
    for (int i = 0; i < 101; ++i)
        potencije += "^x1";
    // Too many values kept over the points: each sin(t + k) is one column.
    std::string stupci = "a";
    for (int k = 0; k < 300; ++k)
        stupci += " + a*sin(t + " + std::to_string(k) + ")";
    // The places follow what the message is about: a wrong number of arguments covers the whole
    // call, 0 and 9 for atan2(x1), while an unclosed parenthesis points at the one that was
    // opened. In the last row the end lies at 202 + 3 = 205.
    return {
        {"", FormulaCilja, 2, FormulaPrazna, 0, 0},
        {" \t\r\n ", FormulaCilja, 2, FormulaPrazna, 0, 0},
        {duga, FormulaCilja, 2, FormulaPreduga, NajduljaFormula, 1},
        {gnijezdo, FormulaCilja, 2, FormulaPreduga, NajduljaFormula, 1},
        {gnijezdo8000, FormulaCilja, 2, FormulaPreduboka, 100, 1},
        {stoJedna, FormulaCilja, 2, FormulaPreduboka, 100, 1},
        {minusi, FormulaCilja, 2, FormulaPreduboka, 100, 1},
        {potencije, FormulaCilja, 2, FormulaPreduboka, 2 + 3 * 100, 1},
        {"x1 + \xC4\x8D", FormulaCilja, 2, FormulaNedopustenBajt, 5, 1},  // UTF-8
        {"x1 + \xE8", FormulaCilja, 2, FormulaNedopustenBajt, 5, 1},      // Windows-1250
        {"x1 +\x01 x2", FormulaCilja, 2, FormulaNedopustenBajt, 4, 1},
        {"x1 $ x2", FormulaCilja, 2, FormulaNepoznatZnak, 3, 1},
        {"x1 & x2", FormulaCilja, 2, FormulaNepoznatZnak, 3, 1},
        {"x1 ? 1 : 2", FormulaCilja, 2, FormulaNepoznatZnak, 3, 1},
        {"2x1", FormulaCilja, 2, FormulaLosBroj, 0, 3},
        {"1.2.3 + x1", FormulaCilja, 2, FormulaLosBroj, 0, 5},
        {"x1 + 1e", FormulaCilja, 2, FormulaLosBroj, 5, 2},
        {"x1 * 1e400", FormulaCilja, 2, FormulaBrojIzvanOpsega, 5, 5},
        {"y + x1", FormulaCilja, 2, FormulaNepoznatoIme, 0, 1},
        {"x0 + x1", FormulaCilja, 2, FormulaNepoznatoIme, 0, 2},
        {"t * x1", FormulaCilja, 2, FormulaNepoznatoIme, 0, 1},
        {"var a; a + b", FormulaCilja, 2, FormulaNepoznatoIme, 11, 1},
        {"x1 + x5", FormulaCilja, 4, FormulaIzvanDim, 5, 2},
        {"var a, b, c; a", FormulaCilja, 2, FormulaIzvanDim, 10, 1},
        {"a + b*t + c", FormulaModela, 2, FormulaIzvanDim, 10, 1},
        {"sinus(x1)", FormulaCilja, 2, FormulaNepoznataFunkcija, 0, 5},
        {"x1(2)", FormulaCilja, 2, FormulaNepoznataFunkcija, 0, 2},
        {"1 + sin(x1, x2)", FormulaCilja, 2, FormulaBrojArgumenata, 4, 11},
        {"atan2(x1)", FormulaCilja, 2, FormulaBrojArgumenata, 0, 9},
        {"if(x1, 2)", FormulaCilja, 2, FormulaBrojArgumenata, 0, 9},
        {"sin() + 1", FormulaCilja, 2, FormulaBrojArgumenata, 0, 5},
        {"a*sin + b", FormulaModela, 3, FormulaFunkcijaBezZagrada, 2, 3},
        {"(x1 + 2", FormulaCilja, 2, FormulaNezatvorenaZagrada, 0, 1},
        {"sin(x1 + (x2 * 2)", FormulaCilja, 2, FormulaNezatvorenaZagrada, 3, 1},
        {"s = (x1; s", FormulaCilja, 2, FormulaNezatvorenaZagrada, 4, 1},
        {"x1 + 2)", FormulaCilja, 2, FormulaNeotvorenaZagrada, 6, 1},
        {"sin(x1))", FormulaCilja, 2, FormulaNeotvorenaZagrada, 7, 1},
        {"x1 +", FormulaCilja, 2, FormulaOcekivanIzraz, 4, 0},
        {"* x1", FormulaCilja, 2, FormulaOcekivanIzraz, 0, 1},
        {"()", FormulaCilja, 2, FormulaOcekivanIzraz, 1, 1},
        {"sin(x1, ) ", FormulaCilja, 2, FormulaOcekivanIzraz, 8, 1},
        {"x1 x2", FormulaCilja, 2, FormulaOcekivanOperator, 3, 2},
        {"(x1 x2)", FormulaCilja, 2, FormulaOcekivanOperator, 4, 2},
        {"s = 1; s = 2; s", FormulaCilja, 2, FormulaDvaput, 7, 1},
        {"a = t; a = b; a", FormulaModela, 2, FormulaDvaput, 7, 1},
        {"k = b*t + c; c = 2; k", FormulaModela, 3, FormulaDvaput, 13, 1},
        {"var a, a; a", FormulaModela, 3, FormulaDvaput, 7, 1},
        {"var a, sin; a", FormulaModela, 3, FormulaRezerviranoIme, 7, 3},
        {"var a, t; a", FormulaModela, 3, FormulaRezerviranoIme, 7, 1},
        {"pi = 3; pi", FormulaCilja, 2, FormulaRezerviranoIme, 0, 2},
        {"e = 1; e*t", FormulaModela, 2, FormulaRezerviranoIme, 0, 1},
        {"x1 = 3; x1", FormulaCilja, 2, FormulaRezerviranoIme, 0, 2},
        {"if(x1 = 2, 1, 0)", FormulaCilja, 2, FormulaPogresnaDodjela, 6, 1},
        {"x1 + 1 = 2", FormulaCilja, 2, FormulaPogresnaDodjela, 7, 1},
        {"x1; x2", FormulaCilja, 2, FormulaIzrazBezImena, 0, 2},
        {"s = x1^2;", FormulaCilja, 2, FormulaBezRezultata, 9, 0},
        {"s = x1^2", FormulaCilja, 2, FormulaBezRezultata, 8, 0},
        {"x1 + var", FormulaCilja, 2, FormulaLosaDeklaracija, 5, 3},
        {"s = 1; var a; a", FormulaCilja, 2, FormulaLosaDeklaracija, 7, 3},
        {"var a b; a", FormulaCilja, 2, FormulaLosaDeklaracija, 6, 1},
        {"var ; x1", FormulaCilja, 2, FormulaLosaDeklaracija, 4, 1},
        {"a + " + std::string(32, 'b'), FormulaModela, 3, FormulaPredugoIme, 4, 32},
        {stupci, FormulaModela, 1, FormulaPreslozena, -1, -1},
        // The first fault in reading order, though the next token is read ahead.
        {"foo$", FormulaCilja, 2, FormulaNepoznatoIme, 0, 3},
        {sto + " + ", FormulaCilja, 2, FormulaOcekivanIzraz, 205, 0},
    };
}

// Takes each broken text through the compiler, the check alone and the export, and expects the
// same fault from all three.
TEST_F(FormulaTest, BrokenFormulasGiveTheirFaultAndPlace)
{
    for (const Slomljena &c : SlomljeneFormule()) {
        const std::string prikaz = c.tekst.size() > 60 ? c.tekst.substr(0, 60) + "..." : c.tekst;
        // A formula compiled before, then a broken text: the objective 0 is left.
        Prevedena f("x1 + 1", FormulaCilja, 1);
        ASSERT_TRUE(f.ok);
        // Compiles into the same FORMULA that held x1 + 1. With X[0] = 5 the old formula would
        // give 6, so the 0 expected below shows that nothing of it is left.
        f.ok = PrevediFormulu(c.tekst.c_str(), c.vrsta, c.dim, *f.f, f.g);
        ASSERT_FALSE(f.ok) << prikaz;
        // The work area was prepared for the old formula, so it is prepared again before the
        // evaluation.
        PripremiFormulu(*f.f, *f.r, nullptr, 0);
        const double X[MaxVarijabli] = {5.0};
        EXPECT_EQ(Bitovi(f.Vrijednost(X)), Bitovi(0.0)) << prikaz;
        EXPECT_EQ(f.g.Kod, c.kod) << prikaz << " " << f.Poruka();
        if (c.mjesto >= 0) {
            EXPECT_EQ(f.g.Mjesto, c.mjesto) << prikaz << " " << f.Poruka();
            EXPECT_EQ(f.g.Duljina, c.duljina) << prikaz << " " << f.Poruka();
        }
        // The check alone says the same, and so does the export that the
        // front ends call, in either language.
        const GRESKA_FORMULE g = ProvjeriFormulu(c.tekst.c_str(), c.vrsta, c.dim);
        EXPECT_EQ(g.Kod, f.g.Kod);
        EXPECT_EQ(g.Mjesto, f.g.Mjesto);
        for (const int32_t jezik : {PorukaEngleski, PorukaHrvatski}) {
            // Starts at -1, which is not a place or a length in the table's checked rows, so an
            // output the export left unset would not pass for a real 0.
            int32_t mjesto = -1, duljina = -1;
            char izvoz[400], poruka[400];
            const int32_t rbrFje = c.vrsta == FormulaModela ? MORVIK_FORMULA_MODELA : MORVIK_FORMULA_CILJA;
            EXPECT_EQ(ProvjeriTekstFormule(c.tekst.c_str(), rbrFje, c.dim, jezik, &mjesto, &duljina, izvoz,
                                           sizeof izvoz),
                      f.g.Kod);
            EXPECT_EQ(mjesto, f.g.Mjesto);
            EXPECT_EQ(duljina, f.g.Duljina);
            PorukaFormule(f.g, jezik, poruka, sizeof poruka);
            EXPECT_STREQ(izvoz, poruka);
        }
        // Every fault has its message in both languages, and each message
        // names what it is about.
        for (const int32_t jezik : {PorukaEngleski, PorukaHrvatski}) {
            char m[400];
            // The return value is the length of the full message. It equals strlen as long as the
            // message fits the buffer, so the check also shows that nothing was cut.
            const int32_t n = PorukaFormule(f.g, jezik, m, sizeof m);
            EXPECT_GT(n, 10);
            EXPECT_EQ(std::strlen(m), static_cast<size_t>(n));
            // Marks that stand for a name or a number in the message templates; one left in the
            // text means it was not filled in.
            for (const char *oznaka : {"{ime}", "{1}", "{2}", "{h}"})
                EXPECT_EQ(std::strstr(m, oznaka), nullptr) << m;
            // Ime is empty for faults that concern no name.
            if (f.g.Ime[0]) {
                EXPECT_NE(std::strstr(m, f.g.Ime), nullptr) << m;
            }
        }
    }
    // The deepest nesting allowed and the longest text allowed do compile.
    EXPECT_TRUE(Prevedena(std::string(100, '(') + "x1" + std::string(100, ')'), FormulaCilja, 1).ok);
    std::string najdulja = "x1";
    // Adds five characters at a time while they fit, then the resize fills the last few with
    // blanks, so the text has exactly the longest length allowed and is still a sum.
    while (najdulja.size() + 5 <= static_cast<size_t>(NajduljaFormula))
        najdulja += " + x1";
    najdulja.resize(NajduljaFormula, ' ');
    EXPECT_TRUE(Prevedena(najdulja, FormulaCilja, 1).ok);
}

TEST_F(FormulaTest, MessagesInEnglishAndCroatian)
{
    GRESKA_FORMULE g = ProvjeriFormulu("1 + sin(x1, x2)", FormulaCilja, 2);
    char m[200];
    PorukaFormule(g, PorukaEngleski, m, sizeof m);
    EXPECT_STREQ(m, "sin takes 1 argument(s), not 2.");
    PorukaFormule(g, PorukaHrvatski, m, sizeof m);
    EXPECT_STREQ(m, "Funkcija sin prima argumenata: 1, a zadano ih je 2.");
    g = ProvjeriFormulu("x1 + x5", FormulaCilja, 4);
    PorukaFormule(g, PorukaEngleski, m, sizeof m);
    EXPECT_STREQ(m, "'x5' would be variable 5, beyond Dim = 4.");
    // Croatian letters in Windows-1250, one byte each.
    g = ProvjeriFormulu("s = x1; s = 1; s", FormulaCilja, 4);
    PorukaFormule(g, PorukaHrvatski, m, sizeof m);
    // \xE6 is one byte in Windows-1250. The blank after it ends the escape, which would otherwise
    // take in further hex digits.
    EXPECT_STREQ(m, "Ime 's' ve\xE6 je zauzeto.");
    g = ProvjeriFormulu("x1 + \xE8", FormulaCilja, 4);
    PorukaFormule(g, PorukaEngleski, m, sizeof m);
    EXPECT_STREQ(m, "The byte 0xE8 is not allowed: a formula is written in ASCII letters, digits, operators and "
                    "spaces.");
    // Cut to the room given, the full length returned.
    char kratko[8];
    // Eight bytes hold seven characters and the closing null. The returned length lets a caller
    // see that the text was cut.
    EXPECT_EQ(PorukaFormule(g, PorukaEngleski, kratko, sizeof kratko), static_cast<int32_t>(std::strlen(m)));
    EXPECT_STREQ(kratko, "The byt");
}

// --- Runs ------------------------------------------------------------------

// A long formula (over 4,000 characters) gives what the same sum in C++ gives.
TEST_F(FormulaTest, ALongFormulaComputesItsSum)
{
    std::string tekst = "0";
    // Terms run x1*0.5, x2*1.5 and so on, starting over at x1 after forty, so each variable comes
    // up ten times.
    for (int i = 0; i < 400; ++i)
        tekst += " + x" + std::to_string(i % 40 + 1) + "*" + std::to_string(i) + ".5";
    ASSERT_GT(tekst.size(), 4000u);
    const Prevedena f(tekst, FormulaCilja, 40);
    ASSERT_TRUE(f.ok) << f.Poruka();
    double X[MaxVarijabli];
    // Values such as 1/3 are not exact in binary, so a sum taken in another order would be likely
    // to differ in the last bits.
    for (int i = 0; i < MaxVarijabli; ++i)
        X[i] = 1.0 / (i + 3);
    double s = 0.0;
    // Starts from 0 and adds from left to right, as the text does. The factor i + 0.5 is exact, so
    // it is the same double as the number written in the formula.
    for (int i = 0; i < 400; ++i)
        s = s + X[i % 40] * (i + 0.5);
    EXPECT_EQ(Bitovi(f.Vrijednost(X)), Bitovi(s));
}

// A work area prepared again follows its formula and its points.
TEST_F(FormulaTest, AWorkAreaFollowsWhatItWasPreparedFor)
{
    const double tocke[] = {0.0, 1.0, 1.0, 3.0, 2.0, 5.0};  // y = 1 + 2t exactly
    Prevedena f("a + b*t", FormulaModela, 2, tocke, 3);
    ASSERT_TRUE(f.ok);
    const double X[MaxVarijabli] = {1.0, 2.0};
    EXPECT_EQ(f.Vrijednost(X), -0.0);
    const double Y[MaxVarijabli] = {0.0, 2.0};
    // With a = 0 the line lies 1 too low at each of the three points, so the objective is -(1 + 1
    // + 1).
    EXPECT_EQ(f.Vrijednost(Y), -3.0);
    // Another formula and other points in the same work area.
    Prevedena g("c*t^2", FormulaModela, 1);
    ASSERT_TRUE(g.ok);
    const double druge[] = {3.0, 18.0};
    // The area that served f now serves g's formula and one new point. g's own area is not used in
    // this test.
    PripremiFormulu(*g.f, *f.r, druge, 1);
    const double Z[MaxVarijabli] = {2.0};
    EXPECT_EQ(VrijednostFormule(*g.f, *f.r, Z), -0.0);
    // X[0] = 1 is now c: 1 * 3^2 - 18 = -9, and minus its square is -81. For Z, c = 2 meets the
    // point exactly.
    EXPECT_EQ(VrijednostFormule(*g.f, *f.r, X), -81.0);
    // No points: the value of an empty sum.
    PripremiFormulu(*f.f, *f.r, nullptr, 0);
    EXPECT_EQ(Bitovi(f.Vrijednost(X)), Bitovi(-0.0));
}

// The block's formula model, its text unchanged, follows the points set
// after it: the objective is minus the squared residuals of the new points.
TEST_F(FormulaTest, TheBlocksFormulaModelFollowsNewPoints)
{
    // The text is set once, before the points. The later calls change the points alone, so a
    // result left over from the old ones would show.
    PostaviRbrFje(MORVIK_FORMULA_MODELA);
    PostaviDimG(2, nullptr, nullptr);
    PostaviFormula("a + b*t");
    const double X[MaxVarijabli] = {1.0, 2.0};  // 1 + 2t
    const double prve[] = {0.0, 1.0, 1.0, 3.0, 2.0, 5.0};
    PostaviTocke(prve, 3);
    EXPECT_EQ(FunkcijaCilja(X), -0.0);
    const double druge[] = {0.0, 2.0, 1.0, 3.0, 3.0, 10.0};  // residuals -1, 0, -3
    PostaviTocke(druge, 3);
    EXPECT_EQ(FunkcijaCilja(X), -10.0);
    // The same array with a count of 1: the first point alone counts, with residual -1.
    PostaviTocke(druge, 1);
    EXPECT_EQ(FunkcijaCilja(X), -1.0);
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__) && !defined(_WIN32)
// Raised only around the loops being measured. The operator new at the end of the file reads it on
// every call it gets, whoever makes it.
std::atomic<bool> BrojiAlokacije{false};
std::atomic<int> Alokacija{0};
#endif

TEST_F(FormulaTest, EvaluationAllocatesNothing)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(_WIN32)
    // The condition is the same as the one around the replaced operators; without them the count
    // would stay 0 and the test would prove nothing.
    GTEST_SKIP() << "counted only where the test replaces operator new";
#else
    double tocke[2 * MaxTocaka];
    for (int j = 0; j < MaxTocaka; ++j) {
        tocke[2 * j] = j * 0.25;
        tocke[2 * j + 1] = std::sin(j * 0.25);
    }
    // Compiled and prepared before counting starts, since building these objects allocates. The
    // second formula's last parameter is f, as e would be the constant.
    const Prevedena cilj(Funkcija10(10), FormulaCilja, 10);
    const Prevedena model("a*exp(-b*t)*sin(c*t + d) + f", FormulaModela, 5, tocke, MaxTocaka);
    ASSERT_TRUE(cilj.ok && model.ok);
    double X[MaxVarijabli] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    double s = 0.0;
    Alokacija = 0;
    BrojiAlokacije = true;
    for (int i = 0; i < 1000; ++i) {
        // Changes one value per round, so that no round repeats the one before.
        X[i % 10] += 0.001;
        // Summed and checked afterwards, so the compiler cannot drop the calls as unused.
        s += cilj.Vrijednost(X) + model.Vrijednost(X);
    }
    // Lowered before the checks, because the test library may allocate for its own needs.
    BrojiAlokacije = false;
    EXPECT_EQ(Alokacija.load(), 0);
    EXPECT_TRUE(std::isfinite(s));
    // Nor does the engine's objective, functions 11 and 31 with the
    // formulas as a parameter file would give them.
    PostaviTocke(tocke, MaxTocaka);
    // The texts are built with the list, before counting begins. Setting the formula below may
    // allocate too, so it also stays outside the counted part.
    for (const auto &[rbrFje, dim, tekst] :
         {std::tuple{MORVIK_FORMULA_CILJA, 10, Funkcija10(10)},
          std::tuple{MORVIK_FORMULA_MODELA, 5, std::string("a*exp(-b*t)*sin(c*t + d) + f")}}) {
        PostaviRbrFje(rbrFje);
        PostaviDimG(dim, nullptr, nullptr);
        PostaviFormula(tekst.c_str());
        Alokacija = 0;
        BrojiAlokacije = true;
        for (int i = 0; i < 1000; ++i) {
            X[i % 10] += 0.001;
            s += FunkcijaCilja(X);
        }
        BrojiAlokacije = false;
        EXPECT_EQ(Alokacija.load(), 0) << rbrFje;
        // A text that failed to compile would leave the objective 0, and would allocate nothing
        // either. A value other than 0 shows that the formula was really evaluated.
        EXPECT_NE(FunkcijaCilja(X), 0.0) << rbrFje;
    }
#endif
}

}  // namespace

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__) && !defined(_WIN32)
// Every allocation of the test program, counted while the test above asks.
// (GCC takes free on what this operator new returns for a mismatch.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void *operator new(std::size_t n)
{
    // Adding to an atomic does not allocate, so counting cannot call this operator again.
    if (BrojiAlokacije)
        ++Alokacija;
    // malloc(0) may return null, which would be taken for a failure below, so at least one byte is
    // asked for.
    if (void *p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
// Passes through the single form, so an array is counted once and comes from malloc as well.
void *operator new[](std::size_t n) { return operator new(n); }
// What new returns here comes from malloc, so delete must give it to free. The sized and array
// forms are replaced with it, to keep the pairs matched whichever one the compiler picks; the size
// is not needed.
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }
#endif
