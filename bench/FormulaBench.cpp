/*
 * Each benchmark here first puts the engine into the state for one kind of objective, then sums
 * that objective over vectors prepared once, so a formula and its built-in twin get the same
 * input. One table of names and kinds feeds the benchmark registration and the command-line run,
 * and the ratio report looks its results up by those names. The engine's parameters are shared by
 * the whole process, so Postavi has to come before Izracunaj. Compile and check times of a long
 * formula are measured separately.
 */
#include "bench/FormulaBench.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Formula.h"
#include "engine/MorvikDll.h"

// The engine's objective without the benchmark's counting wrapper.
extern "C" double __real__Z13FunkcijaCiljaPKd(const double *X);

namespace {

constexpr int32_t Dim10 = 10;
constexpr int32_t DimModela = 5;
constexpr int32_t BrojTocaka = 30;
constexpr int32_t BrojVektora = 4096;

std::string Funkcija10Formulom()
{
    std::string s = "s = ";
    for (int32_t i = 1; i <= Dim10; ++i)
        s += (i > 1 ? " + x" : "x") + std::to_string(i) + "^2";
    return s + "; 0.5 - (sin(s^0.5)^2 - 0.5)/(0.001*s + 1)^2";
}

// The built-in polynomial exactly: from 0, t^i times the i-th coefficient.
std::string PolinomFormulom()
{
    // The 0 lets every term start with " + ". For five coefficients the text is "var c0, c1, c2,
    // c3, c4; 0 + t^0*c0 + ... + t^4*c4".
    std::string s = "var c0", z = "0";
    for (int32_t i = 0; i < DimModela; ++i) {
        if (i)
            s += ", c" + std::to_string(i);
        z += " + t^" + std::to_string(i) + "*c" + std::to_string(i);
    }
    return s + "; " + z;
}

// Vectors from a fixed stream, in [-granica, granica]; 40 slots each, as
// FunkcijaCilja may read them all.
std::vector<double> Vektori(double granica)
{
    std::vector<double> v(static_cast<size_t>(BrojVektora) * MORVIK_NAJVISE_VARIJABLI, 0.0);
    uint64_t s = 0x5EED;
    for (double &x : v) {
        s = s * 6364136223846793005u + 1442695040888963407u;
        // The top 53 bits times 2^-53 give a fraction in [0, 1), stretched to [-1, 1) and then
        // scaled: a fraction of 0.75 with granica 100 becomes 50.
        x = (static_cast<double>(s >> 11) * 0x1p-53 * 2.0 - 1.0) * granica;
    }
    return v;
}

// The points of 2 + 3t - t^2 at t = -3, -2.75, ...
std::vector<double> Tocke()
{
    std::vector<double> t;
    for (int32_t j = 0; j < BrojTocaka; ++j) {
        // Steps of 0.25 are exact in binary; the last t is -3 + 0.25*29 = 4.25. Each point takes
        // two neighbouring slots, t and then its value, so 30 points fill 60 doubles.
        const double x = -3.0 + 0.25 * j;
        t.push_back(x);
        t.push_back(2.0 + 3.0 * x - x * x);
    }
    return t;
}

// The vectors and points, made once.
struct Priprema {
    std::vector<double> vektori10 = Vektori(100.0), vektoriModela = Vektori(10.0), tocke = Tocke();
};

Priprema &P()
{
    // Built at the first call, which Postavi makes, so generating the data stays outside the timed
    // loop.
    static Priprema p;
    return p;
}

enum class Vrsta { Funkcija10, Funkcija10Formulom, Polinom, PolinomFormulom };

bool Deset(Vrsta v) { return v == Vrsta::Funkcija10 || v == Vrsta::Funkcija10Formulom; }

// The engine's parameters for a kind: function 10 or 21, or the formula
// objective or model with the formula that writes it out, as a parameter
// file would give them.
void Postavi(Vrsta v)
{
    double granice[MORVIK_NAJVISE_VARIJABLI] = {};
    const bool formula = v == Vrsta::Funkcija10Formulom || v == Vrsta::PolinomFormulom;
    PostaviRbrFje(Deset(v) ? (formula ? MORVIK_FORMULA_CILJA : 10) : (formula ? MORVIK_FORMULA_MODELA : 21));
    PostaviDimG(Deset(v) ? Dim10 : DimModela, granice, granice);
    PostaviTocke(P().tocke.data(), BrojTocaka);
    // The formula's text is a temporary that lasts until the end of this statement, so the pointer
    // is good only during the call.
    PostaviFormula(formula ? (Deset(v) ? Funkcija10Formulom() : PolinomFormulom()).c_str() : "");
    if (ProvjeriParametre() == MORVIK_GRESKA_FORMULA) {
        std::fprintf(stderr, "morvik-bench: a formula does not compile\n");
        std::exit(1);
    }
}

struct Zadatak {
    const char *ime;
    Vrsta vrsta;
};
// IspisiOmjereFormula spells these names out again, so a renamed entry must be renamed there too.
constexpr Zadatak Zadaci[] = {
    {"function10_builtin", Vrsta::Funkcija10},
    {"function10_formula", Vrsta::Funkcija10Formulom},
    {"polynomial_builtin", Vrsta::Polinom},
    {"polynomial_formula", Vrsta::PolinomFormulom},
};

// n evaluations of one kind over the vectors in turn, each through the
// engine's objective as a run makes it; their sum.
double Izracunaj(Vrsta v, int64_t n)
{
    Priprema &p = P();
    const double *vektori = Deset(v) ? p.vektori10.data() : p.vektoriModela.data();
    double s = 0.0;
    // The vectors repeat after 4096, and the step is the full 40 slots whatever the dimension: k =
    // 4097 reads vector 1, at offset 40.
    for (int64_t k = 0; k < n; ++k)
        s += __real__Z13FunkcijaCiljaPKd(vektori + (k % BrojVektora) * MORVIK_NAJVISE_VARIJABLI);
    return s;
}

void BM_Formula(benchmark::State &state, Vrsta v)
{
    Postavi(v);
    for (auto _ : state)
        benchmark::DoNotOptimize(Izracunaj(v, BrojVektora));
    // The calls bypass the counting wrapper, so the count is given here. Biljeznik divides the
    // time by it and keeps no per-evaluation cost for a benchmark without it.
    state.counters["evals/run"] = BrojVektora;
}

// Compiling a formula of some 4,000 characters, and checking one (which
// makes its FORMULA on the heap).
std::string DugaFormula()
{
    std::string s = "s = 0";
    // Length, not a number of terms, ends the loop. The first term is " + x1*sin(0.5*x4)", the
    // tenth " + x10*sin(9.5*x3)".
    for (int32_t i = 0; s.size() < 3900; ++i)
        s += " + x" + std::to_string(i % Dim10 + 1) + "*sin(" + std::to_string(i) + ".5*x" +
             std::to_string((i + 3) % Dim10 + 1) + ")";
    return s + "; 0.5 - (sin(s^0.5)^2 - 0.5)/(0.001*s + 1)^2";
}

void BM_FormulaPrevodjenje(benchmark::State &state, bool samoProvjera)
{
    const std::string tekst = DugaFormula();
    // Allocated once and reused, so the compile timing leaves out making this object.
    const auto f = std::make_unique<FORMULA>();
    for (auto _ : state) {
        GRESKA_FORMULE g;
        if (samoProvjera)
            g = ProvjeriFormulu(tekst.c_str(), FormulaCilja, Dim10);
        else
            PrevediFormulu(tekst.c_str(), FormulaCilja, Dim10, *f, g);
        benchmark::DoNotOptimize(g);
    }
    state.SetLabel(std::to_string(tekst.size()) + " characters");
}

}  // namespace

void RegistrirajFormule()
{
    for (const Zadatak &z : Zadaci)
        benchmark::RegisterBenchmark((std::string("BM_Formula/") + z.ime).c_str(),
                                     [v = z.vrsta](benchmark::State &s) { BM_Formula(s, v); });
    benchmark::RegisterBenchmark("BM_FormulaCompile/4000_characters",
                                 [](benchmark::State &s) { BM_FormulaPrevodjenje(s, false); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_FormulaCompile/4000_characters_check",
                                 [](benchmark::State &s) { BM_FormulaPrevodjenje(s, true); })
        ->Unit(benchmark::kMicrosecond);
}

void IspisiOmjereFormula(const std::map<std::string, double> &cpu)
{
    // A benchmark that did not run, for instance because a filter left it out, counts as 0.
    const auto C = [&cpu](const char *ime) {
        const auto c = cpu.find(std::string("BM_Formula/") + ime);
        return c == cpu.end() ? 0.0 : c->second;
    };
    // Both built-in times are divisors below, so without either one nothing is printed.
    if (C("function10_builtin") <= 0.0 || C("polynomial_builtin") <= 0.0)
        return;
    std::printf("\nA formula (functions 11 and 31) / the built-in function it writes out, CPU time per\n"
                "evaluation through the engine's objective:\n");
    std::printf("  function 10, Dim 10                   %6.3f  (goal: at most 1.5)\n",
                C("function10_formula") / C("function10_builtin"));
    std::printf("  polynomial model, Dim 5, 30 points    %6.3f  (goal: at most 1.2)\n",
                C("polynomial_formula") / C("polynomial_builtin"));
}

int IzracunajFormule(const std::string &zadatak)
{
    const std::string::size_type dvotocka = zadatak.find(':');
    const std::string ime = zadatak.substr(0, dvotocka);
    // Without a colon the whole text is the name and n is 0; "polynomial_formula:1000" gives 1000.
    const int64_t n = dvotocka == std::string::npos ? 0 : std::atoll(zadatak.c_str() + dvotocka + 1);
    for (const Zadatak &z : Zadaci)
        if (ime == z.ime) {
            Postavi(z.vrsta);
            // Seventeen significant digits identify a double exactly, so two sums can be compared
            // to the last bit.
            std::printf("%s: %lld evaluations, sum %.17g\n", z.ime, static_cast<long long>(n), Izracunaj(z.vrsta, n));
            return 0;
        }
    std::fprintf(stderr, "morvik-bench: --formula-evaluations takes NAME:N, NAME one of");
    for (const Zadatak &z : Zadaci)
        std::fprintf(stderr, " %s", z.ime);
    std::fprintf(stderr, "\n");
    return 2;
}
