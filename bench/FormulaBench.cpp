#include "bench/FormulaBench.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Formula.h"
#include "engine/FunkcijaCilja.h"
#include "engine/Matematika.h"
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
        x = (static_cast<double>(s >> 11) * 0x1p-53 * 2.0 - 1.0) * granica;
    }
    return v;
}

// The points of 2 + 3t - t^2 at t = -3, -2.75, ...
std::vector<double> Tocke()
{
    std::vector<double> t;
    for (int32_t j = 0; j < BrojTocaka; ++j) {
        const double x = -3.0 + 0.25 * j;
        t.push_back(x);
        t.push_back(2.0 + 3.0 * x - x * x);
    }
    return t;
}

// The built-in polynomial model with its powers of t taken from a table made
// once, as the engine's own will be; the square through the power function
// as the engine takes it, or as the product it comes to.
class PolinomTablicom {
public:
    explicit PolinomTablicom(const std::vector<double> &tocke) : n_(static_cast<int32_t>(tocke.size() / 2))
    {
        for (int32_t j = 0; j < n_; ++j) {
            for (int32_t i = 0; i < DimModela; ++i)
                t_[j][i] = Potencija(tocke[2 * j], static_cast<double>(i));
            y_[j] = tocke[2 * j + 1];
        }
    }
    template <bool Umnozak>
    double Vrijednost(const double *X) const
    {
        double s = 0.0;
        for (int32_t j = 0; j < n_; ++j) {
            double m = 0.0;
            for (int32_t i = 0; i < DimModela; ++i)
                m += t_[j][i] * X[i];
            const double e = m - y_[j];
            s += Umnozak ? e * e : Potencija(e, 2.0);
        }
        return -s;
    }

private:
    int32_t n_;
    double t_[MORVIK_NAJVISE_TOCAKA][DimModela];
    double y_[MORVIK_NAJVISE_TOCAKA];
};

// Everything an evaluation of each kind needs, made once.
struct Priprema {
    std::vector<double> vektori10 = Vektori(100.0), vektoriModela = Vektori(10.0), tocke = Tocke();
    std::unique_ptr<FORMULA> f10 = std::make_unique<FORMULA>(), fModel = std::make_unique<FORMULA>();
    std::unique_ptr<RADNO_FORMULE> r10 = std::make_unique<RADNO_FORMULE>(), rModel = std::make_unique<RADNO_FORMULE>();
    std::unique_ptr<PolinomTablicom> tablica = std::make_unique<PolinomTablicom>(tocke);

    Priprema()
    {
        GRESKA_FORMULE g;
        if (!PrevediFormulu(Funkcija10Formulom().c_str(), FormulaCilja, Dim10, *f10, g) ||
            !PrevediFormulu(PolinomFormulom().c_str(), FormulaModela, DimModela, *fModel, g)) {
            std::fprintf(stderr, "morvik-bench: a formula does not compile (code %d at %d)\n", g.Kod, g.Mjesto);
            std::exit(1);
        }
        PripremiFormulu(*f10, *r10, nullptr, 0);
        PripremiFormulu(*fModel, *rModel, tocke.data(), BrojTocaka);
    }
};

Priprema &P()
{
    static Priprema p;
    return p;
}

// The engine's parameters for the built-in of kind: function 10 or 21.
void Postavi(int32_t rbrFje)
{
    double granice[MORVIK_NAJVISE_VARIJABLI] = {};
    PostaviRbrFje(rbrFje);
    PostaviDimG(rbrFje == 10 ? Dim10 : DimModela, granice, granice);
    PostaviTocke(P().tocke.data(), BrojTocaka);
}

enum class Vrsta { Funkcija10, Funkcija10Formulom, Polinom, PolinomTablicom, PolinomTablicomUmnozak, PolinomFormulom };

struct Zadatak {
    const char *ime;
    Vrsta vrsta;
};
constexpr Zadatak Zadaci[] = {
    {"function10_builtin", Vrsta::Funkcija10},
    {"function10_formula", Vrsta::Funkcija10Formulom},
    {"polynomial_builtin", Vrsta::Polinom},
    {"polynomial_table", Vrsta::PolinomTablicom},
    {"polynomial_table_product", Vrsta::PolinomTablicomUmnozak},
    {"polynomial_formula", Vrsta::PolinomFormulom},
};

// n evaluations of one kind over the vectors in turn; their sum.
double Izracunaj(Vrsta v, int64_t n)
{
    Priprema &p = P();
    const bool deset = v == Vrsta::Funkcija10 || v == Vrsta::Funkcija10Formulom;
    const double *vektori = deset ? p.vektori10.data() : p.vektoriModela.data();
    double s = 0.0;
    for (int64_t k = 0; k < n; ++k) {
        const double *X = vektori + (k % BrojVektora) * MORVIK_NAJVISE_VARIJABLI;
        switch (v) {
        case Vrsta::Funkcija10:
        case Vrsta::Polinom: s += __real__Z13FunkcijaCiljaPKd(X); break;
        case Vrsta::Funkcija10Formulom: s += VrijednostFormule(*p.f10, *p.r10, X); break;
        case Vrsta::PolinomTablicom: s += p.tablica->Vrijednost<false>(X); break;
        case Vrsta::PolinomTablicomUmnozak: s += p.tablica->Vrijednost<true>(X); break;
        case Vrsta::PolinomFormulom: s += VrijednostFormule(*p.fModel, *p.rModel, X); break;
        }
    }
    return s;
}

void BM_Formula(benchmark::State &state, Vrsta v)
{
    Postavi(v == Vrsta::Funkcija10 || v == Vrsta::Funkcija10Formulom ? 10 : 21);
    for (auto _ : state)
        benchmark::DoNotOptimize(Izracunaj(v, BrojVektora));
    state.counters["evals/run"] = BrojVektora;
}

// Compiling a formula of some 4,000 characters, and checking one (which
// makes its FORMULA on the heap).
std::string DugaFormula()
{
    std::string s = "s = 0";
    for (int32_t i = 0; s.size() < 3900; ++i)
        s += " + x" + std::to_string(i % Dim10 + 1) + "*sin(" + std::to_string(i) + ".5*x" +
             std::to_string((i + 3) % Dim10 + 1) + ")";
    return s + "; 0.5 - (sin(s^0.5)^2 - 0.5)/(0.001*s + 1)^2";
}

void BM_FormulaPrevodjenje(benchmark::State &state, bool samoProvjera)
{
    const std::string tekst = DugaFormula();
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
    const auto C = [&cpu](const char *ime) {
        const auto c = cpu.find(std::string("BM_Formula/") + ime);
        return c == cpu.end() ? 0.0 : c->second;
    };
    if (C("function10_builtin") <= 0.0 || C("polynomial_table") <= 0.0)
        return;
    std::printf("\nA formula / the built-in function it writes out, CPU time per evaluation:\n");
    std::printf("  function 10, Dim 10                         %6.3f\n",
                C("function10_formula") / C("function10_builtin"));
    std::printf("  polynomial model, Dim 5, 30 points:\n");
    std::printf("    against the engine's function             %6.3f\n",
                C("polynomial_formula") / C("polynomial_builtin"));
    std::printf("    against it with a table of the powers of t %6.3f\n",
                C("polynomial_formula") / C("polynomial_table"));
    std::printf("    and with the square as a product           %6.3f\n",
                C("polynomial_formula") / C("polynomial_table_product"));
}

int IzracunajFormule(const std::string &zadatak)
{
    const std::string::size_type dvotocka = zadatak.find(':');
    const std::string ime = zadatak.substr(0, dvotocka);
    const int64_t n = dvotocka == std::string::npos ? 0 : std::atoll(zadatak.c_str() + dvotocka + 1);
    for (const Zadatak &z : Zadaci)
        if (ime == z.ime) {
            Postavi(z.vrsta == Vrsta::Funkcija10 || z.vrsta == Vrsta::Funkcija10Formulom ? 10 : 21);
            std::printf("%s: %lld evaluations, sum %.17g\n", z.ime, static_cast<long long>(n), Izracunaj(z.vrsta, n));
            return 0;
        }
    std::fprintf(stderr, "morvik-bench: --formula-evaluations takes NAME:N, NAME one of");
    for (const Zadatak &z : Zadaci)
        std::fprintf(stderr, " %s", z.ime);
    std::fprintf(stderr, "\n");
    return 2;
}
