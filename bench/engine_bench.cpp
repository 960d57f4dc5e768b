// Engine benchmark: complete runs of both schemes against the cost of their
// objective evaluations alone. Function 10, Dim 10, bounds -100..100,
// floating point, VPop 100, M 50, BrMut 10, about 120,100 evaluations a run:
// 2000 generations of the steady state, 41,300 of the tournament (whose
// generations make 2.9 evaluations each on average). A run's cost per
// evaluation is taken net of its start-up: a run of no generation (the
// population made and evaluated, the closing line written) is timed too and
// taken away, with its evaluations. The same runs are
// also timed while a second thread polls the generation, the best value and
// the best individual, as a window drawing the run's progress does (every
// 100 ms) and, as a stress case, without pause. Steady-state runs of the
// curve fits are measured as well, on ten points of 2 + 3t - t^2 at t = 0
// ... 9 with Dim 10: the polynomial (function 21, bounds -10..10), whose
// powers of the abscissas are the same for every individual, and the power
// sum (function 20, bounds 0..3), whose logarithms of the abscissas are;
// both also as the objective computed them before it kept those per-point
// values in a table (_recomputed: the table made anew at every
// evaluation); and the other curve functions (22, 25, 30, bounds -3..3).
//
// The evaluations are counted exactly: the program is linked with
// --wrap for FunkcijaCilja, so every call, the engine's and this file's, goes
// through the counter below. A recording run captures the vectors that a run
// evaluates; the evaluation benchmark then evaluates exactly those vectors,
// as many as the run does, without the rest of the engine. Every timed run
// starts from the same generator state; runs still differ a little in their
// count, since the crossover's working child and the progress reference
// carry over from run to run, so the ratios are taken per evaluation.
//
// The same runs and evaluations are measured as a build with the C
// library's elementary functions makes them, in the same process: while a
// switch is set, the objective is FunkcijaCiljaCrt (the engine's source
// compiled with <cmath>'s functions, FunkcijaCiljaCrt.cpp) and the engine's
// own functions, wrapped at link time, pass on to <cmath>'s (which leaves
// the mutation scale's powers as such a build computes them). Each function
// is also timed alone, both ways, over the arguments that function 10 gives
// it (the power function also with a general exponent).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/FunkcijaCilja.h"
#include "engine/Matematika.h"
#include "engine/MorvikDll.h"
#include "engine/Stanje.h"
#include "bench/FormulaBench.h"

namespace {

constexpr int32_t Dim = 10;
constexpr int32_t VPop = 100;
constexpr int32_t M = 50;
constexpr int32_t BrMut = 10;
constexpr int32_t MaxGen = 2000;
constexpr int32_t MaxGenTurnira = 41300;
constexpr int32_t Turnirska = 0;
constexpr int32_t SteadyState = 1;
constexpr int32_t Funkcija10 = 10;
constexpr int32_t ZbrojPotencija = 20;
constexpr int32_t Polinom = 21;
constexpr int32_t Sinusi = 22;
constexpr int32_t Sekanse = 25;
constexpr int32_t Impulsi = 30;

uint64_t BrojIzracuna = 0;
std::vector<double> *Zapis = nullptr;  // while set, every evaluated vector
bool CFunkcije = false;                // while set, the engine computes with the C library's functions
bool BezTablice = false;               // while set, every evaluation makes the objective's table anew

// Which functions a benchmark runs with: the engine's own, the C
// library's, or the engine's own recomputing the per-point values.
enum Matematika { Vlastita, IzCBiblioteke, Iznova };

// Sets the switches for the life of a benchmark.
class SaFunkcijama {
public:
    explicit SaFunkcijama(Matematika m)
    {
        CFunkcije = m == IzCBiblioteke;
        BezTablice = m == Iznova;
    }
    ~SaFunkcijama() { CFunkcije = BezTablice = false; }
};

std::filesystem::path Mapa;

int32_t Generacija(int32_t kako) { return kako == Turnirska ? MaxGenTurnira : MaxGen; }

void Postavi(int32_t kako, int32_t rbrFje, int32_t maxGen)
{
    const double granica = rbrFje == Polinom ? 10.0 : rbrFje >= ZbrojPotencija ? 3.0 : 100.0;
    double dg[Dim], gg[Dim];
    for (int i = 0; i < Dim; ++i) {
        // The power sum's exponents of 0 stay finite.
        dg[i] = rbrFje == ZbrojPotencija ? 0.0 : -granica;
        gg[i] = granica;
    }
    // Ten points of 2 + 3t - t^2.
    double tocke[20];
    for (int j = 0; j < 10; ++j) {
        tocke[2 * j] = j;
        tocke[2 * j + 1] = 2.0 + 3.0 * j - j * j;
    }
    PostaviTocke(tocke, 10);
    PostaviKako(kako);
    PostaviReprezent(1);
    PostaviRbrFje(rbrFje);
    PostaviDimG(Dim, dg, gg);
    PostaviVPop(VPop);
    PostaviM(M);
    PostaviBrMut(BrMut);
    PostaviBrB(16);
    PostaviMaxGen(maxGen);
    PostaviBrVrsta(1);
    // Function 10's values lie in (0, 1]: a 10001-fold improvement never
    // comes, so a run writes only its closing line; the polynomial's error
    // shrinks 10001-fold only a few times.
    PostaviNisp(1000000);
    PostaviIspForm(" R F.");
    PostaviImeIzlaz((Mapa / "bench.out").c_str());
}

void JedanRun()
{
    PostaviSjeme(1);
    PostaviNext(1);
    vrsta();
}

struct Snimka {
    std::vector<double> Vektori;  // Dim values per evaluation, back to back
    uint64_t Broj = 0;
};
std::map<std::tuple<int32_t, int32_t, Matematika>, Snimka> Snimke;

void Snimi(int32_t kako, int32_t rbrFje, Matematika m)
{
    const SaFunkcijama f(m);
    Snimka &s = Snimke[{kako, rbrFje, m}];
    Postavi(kako, rbrFje, Generacija(kako));
    JedanRun();  // a later run of the process, as every timed run is
    const uint64_t prije = BrojIzracuna;
    Zapis = &s.Vektori;
    JedanRun();
    Zapis = nullptr;
    s.Broj = BrojIzracuna - prije;
    // FunkcijaCilja may look at all 40 slots of its argument: pad the last.
    s.Vektori.resize(s.Vektori.size() + 40 - Dim, 0.0);
}

void BM_Run(benchmark::State &state, int32_t kako, int32_t rbrFje, Matematika m)
{
    const SaFunkcijama f(m);
    Postavi(kako, rbrFje, Generacija(kako));
    const uint64_t prije = BrojIzracuna;
    for (auto _ : state)
        JedanRun();
    const double izracuna = static_cast<double>(BrojIzracuna - prije);
    state.counters["evals/s"] = benchmark::Counter(izracuna, benchmark::Counter::kIsRate);
    state.counters["evals/run"] = izracuna / static_cast<double>(state.iterations());
    if (kako == SteadyState) {
        // VPop + MaxGen * (M + BrMut), plus one for each crossover of equal
        // parents, which mutates and re-evaluates the second parent.
        const double osnovno = VPop + static_cast<double>(MaxGen) * (M + BrMut);
        state.counters["equal-parent evals/run"] = izracuna / static_cast<double>(state.iterations()) - osnovno;
    }
}

// A run's start-up alone: the same run with no generation.
void BM_Start(benchmark::State &state, int32_t kako, int32_t rbrFje, Matematika m)
{
    const SaFunkcijama f(m);
    Postavi(kako, rbrFje, 0);
    const uint64_t prije = BrojIzracuna;
    for (auto _ : state)
        JedanRun();
    state.counters["evals/run"] = static_cast<double>(BrojIzracuna - prije) / static_cast<double>(state.iterations());
}

// A second thread that reads what a progress window shows, every `pauza`
// (zero: without pause), from its construction until Zaustavi.
class Citac {
public:
    explicit Citac(std::chrono::milliseconds pauza) : pauza_(pauza), nit_([this] { Radi(); }) {}
    Citac(const Citac &) = delete;
    Citac &operator=(const Citac &) = delete;
    ~Citac() { Zaustavi(); }

    // Stops the thread; returns how many times it read.
    uint64_t Zaustavi()
    {
        if (nit_.joinable()) {
            {
                std::lock_guard<std::mutex> l(m_);
                kraj_ = true;
            }
            cv_.notify_one();
            nit_.join();
        }
        return citanja_;
    }

private:
    void Radi()
    {
        double X[40];
        std::unique_lock<std::mutex> l(m_);
        while (!kraj_) {
            l.unlock();
            const int32_t gen = VratiRbrGen();
            const double maxV = VratiMaxV();
            const int32_t n = VratiNajbolji(X);
            benchmark::DoNotOptimize(gen);
            benchmark::DoNotOptimize(maxV);
            benchmark::DoNotOptimize(n);
            benchmark::DoNotOptimize(X);
            ++citanja_;
            l.lock();
            if (pauza_.count() > 0)
                cv_.wait_for(l, pauza_, [this] { return kraj_; });
        }
    }

    std::chrono::milliseconds pauza_;
    std::mutex m_;
    std::condition_variable cv_;
    bool kraj_ = false;
    uint64_t citanja_ = 0;  // the reader's own; read after the join
    std::thread nit_;       // last: started once the rest is set
};

void BM_RunPolled(benchmark::State &state, int32_t kako, int pauzaMs)
{
    Postavi(kako, Funkcija10, Generacija(kako));
    const uint64_t prije = BrojIzracuna;
    Citac citac{std::chrono::milliseconds(pauzaMs)};
    for (auto _ : state)
        JedanRun();
    const double citanja = static_cast<double>(citac.Zaustavi());
    const double izracuna = static_cast<double>(BrojIzracuna - prije);
    const double runova = static_cast<double>(state.iterations());
    state.counters["evals/s"] = benchmark::Counter(izracuna, benchmark::Counter::kIsRate);
    state.counters["evals/run"] = izracuna / runova;
    state.counters["reads/run"] = citanja / runova;
}

void BM_Evaluations(benchmark::State &state, int32_t kako, int32_t rbrFje, Matematika m)
{
    const SaFunkcijama f(m);
    Postavi(kako, rbrFje, Generacija(kako));
    const Snimka &s = Snimke[{kako, rbrFje, m}];
    const double *v = s.Vektori.data();
    const uint64_t prije = BrojIzracuna;
    for (auto _ : state) {
        double zbroj = 0.0;
        for (uint64_t i = 0; i < s.Broj; ++i)
            zbroj += FunkcijaCilja(v + i * Dim);
        benchmark::DoNotOptimize(zbroj);
    }
    const double izracuna = static_cast<double>(BrojIzracuna - prije);
    state.counters["evals/s"] = benchmark::Counter(izracuna, benchmark::Counter::kIsRate);
    state.counters["evals/run"] = izracuna / static_cast<double>(state.iterations());
}

// The arguments function 10 gives each elementary function, from the
// vectors a recorded steady-state run evaluated.
struct Argumenti {
    std::vector<double> Korijeni, Sinusi, Nazivnici;
};

Argumenti ArgumentiFunkcije10()
{
    Argumenti a;
    const Snimka &s = Snimke[{SteadyState, Funkcija10, Vlastita}];
    for (uint64_t i = 0; i < s.Broj; ++i) {
        double z = 0.0;
        for (int32_t k = 0; k < Dim; ++k)
            z += s.Vektori[i * Dim + k] * s.Vektori[i * Dim + k];
        a.Korijeni.push_back(z);
        a.Sinusi.push_back(Potencija(z, 0.5));
        a.Nazivnici.push_back(0.001 * z + 1.0);
    }
    return a;
}

// One elementary function over the arguments function 10 gives it, or, for
// cos, tan, atan and cosh, over the same values as the sine's arguments.
// (Function 10's squares are left out: a build with the C library's pow
// computes them as multiplications.)
template <class F>
void Funkcija(benchmark::State &state, Matematika m, const std::vector<double> &x, F f)
{
    const SaFunkcijama s(m);
    for (auto _ : state) {
        double zbroj = 0.0;
        for (const double v : x)
            zbroj += f(v);
        benchmark::DoNotOptimize(zbroj);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(x.size()));
}

void RegistrirajFunkcije()
{
    static const Argumenti a = ArgumentiFunkcije10();
    for (const Matematika m : {Vlastita, IzCBiblioteke}) {
        const std::string k = m == Vlastita ? "/own" : "/crt";
        benchmark::RegisterBenchmark(("BM_Function/pow_half" + k).c_str(), [m](benchmark::State &s) {
            Funkcija(s, m, a.Korijeni, [](double x) { return Potencija(x, 0.5); });
        });
        benchmark::RegisterBenchmark(("BM_Function/pow_general" + k).c_str(), [m](benchmark::State &s) {
            Funkcija(s, m, a.Nazivnici, [](double x) { return Potencija(x, 2.5); });
        });
        benchmark::RegisterBenchmark(("BM_Function/sin" + k).c_str(),
                                     [m](benchmark::State &s) { Funkcija(s, m, a.Sinusi, Sinus); });
        benchmark::RegisterBenchmark(("BM_Function/cos" + k).c_str(),
                                     [m](benchmark::State &s) { Funkcija(s, m, a.Sinusi, Kosinus); });
        benchmark::RegisterBenchmark(("BM_Function/tan" + k).c_str(),
                                     [m](benchmark::State &s) { Funkcija(s, m, a.Sinusi, Tangens); });
        benchmark::RegisterBenchmark(("BM_Function/atan" + k).c_str(),
                                     [m](benchmark::State &s) { Funkcija(s, m, a.Sinusi, Arkustangens); });
        benchmark::RegisterBenchmark(("BM_Function/cosh" + k).c_str(), [m](benchmark::State &s) {
            Funkcija(s, m, a.Sinusi, KosinusHiperbolni);
        });
    }
}

BENCHMARK_CAPTURE(BM_Run, steady_state, SteadyState, Funkcija10, Vlastita)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Start, steady_state, SteadyState, Funkcija10, Vlastita)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Evaluations, steady_state, SteadyState, Funkcija10, Vlastita)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Run, steady_state_crt, SteadyState, Funkcija10, IzCBiblioteke)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Start, steady_state_crt, SteadyState, Funkcija10, IzCBiblioteke)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Evaluations, steady_state_crt, SteadyState, Funkcija10, IzCBiblioteke)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RunPolled, steady_state_every_100ms, SteadyState, 100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RunPolled, steady_state_no_pause, SteadyState, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Run, tournament, Turnirska, Funkcija10, Vlastita)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Start, tournament, Turnirska, Funkcija10, Vlastita)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Evaluations, tournament, Turnirska, Funkcija10, Vlastita)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Run, tournament_crt, Turnirska, Funkcija10, IzCBiblioteke)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Start, tournament_crt, Turnirska, Funkcija10, IzCBiblioteke)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Evaluations, tournament_crt, Turnirska, Funkcija10, IzCBiblioteke)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RunPolled, tournament_every_100ms, Turnirska, 100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RunPolled, tournament_no_pause, Turnirska, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Run, polynomial, SteadyState, Polinom, Vlastita)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Start, polynomial, SteadyState, Polinom, Vlastita)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Evaluations, polynomial, SteadyState, Polinom, Vlastita)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Run, polynomial_crt, SteadyState, Polinom, IzCBiblioteke)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Start, polynomial_crt, SteadyState, Polinom, IzCBiblioteke)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Evaluations, polynomial_crt, SteadyState, Polinom, IzCBiblioteke)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Run, polynomial_recomputed, SteadyState, Polinom, Iznova)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Run, power_sum, SteadyState, ZbrojPotencija, Vlastita)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Run, power_sum_recomputed, SteadyState, ZbrojPotencija, Iznova)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Run, sines, SteadyState, Sinusi, Vlastita)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Run, secants, SteadyState, Sekanse, Vlastita)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Run, pulse, SteadyState, Impulsi, Vlastita)->Unit(benchmark::kMillisecond);

// Keeps the time of one evaluation in every benchmark, real and CPU, for the
// ratios at the end.
class Biljeznik : public benchmark::ConsoleReporter {
public:
    struct Cijena {
        double Stvarno = 0.0, Procesor = 0.0;  // per evaluation
        // Per run (per pass over the recorded vectors), and its evaluations.
        double RunStvarno = 0.0, RunProcesor = 0.0, Izracuna = 0.0;
        int Broj = 0;
    };
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            if (r.error_occurred || r.run_type != Run::RT_Iteration)
                continue;
            if (r.benchmark_name().rfind("BM_Function/", 0) == 0) {
                const auto n = r.counters.find("items_per_second");
                if (n != r.counters.end() && n->second.value > 0.0)
                    PoPozivu[r.benchmark_name()] = 1e9 / n->second.value;
            }
            const auto n = r.counters.find("evals/run");
            if (n == r.counters.end() || n->second.value <= 0.0)
                continue;
            // With repetitions, the mean of them.
            Cijena &c = Cijene[r.benchmark_name()];
            const auto srednja = [&c](double dosad, double nova) { return (dosad * c.Broj + nova) / (c.Broj + 1); };
            c.Stvarno = srednja(c.Stvarno, r.GetAdjustedRealTime() / n->second.value);
            c.Procesor = srednja(c.Procesor, r.GetAdjustedCPUTime() / n->second.value);
            c.RunStvarno = srednja(c.RunStvarno, r.GetAdjustedRealTime());
            c.RunProcesor = srednja(c.RunProcesor, r.GetAdjustedCPUTime());
            c.Izracuna = srednja(c.Izracuna, n->second.value);
            ++c.Broj;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, Cijena> Cijene;
    std::map<std::string, double> PoPozivu;  // ns per call of an elementary function
};

// A run's cost per evaluation with its start-up's time and evaluations
// taken away (all of it when there is no start-up measured).
double NetoPoIzracunu(const Biljeznik::Cijena &run, const Biljeznik::Cijena *start, bool procesor)
{
    if (!start)
        return procesor ? run.Procesor : run.Stvarno;
    const double vrijeme = procesor ? run.RunProcesor - start->RunProcesor : run.RunStvarno - start->RunStvarno;
    return vrijeme / (run.Izracuna - start->Izracuna);
}

// --single-run=NAME: one run of a scheme below and nothing else, for
// measuring it under a profiler (bench/callgrind.sh); NAME/start: the same
// run with no generation, its start-up alone.
int JedanRunZa(std::string ime)
{
    const std::string samoStart = "/start";
    const bool start = ime.size() > samoStart.size() && ime.ends_with(samoStart);
    if (start)
        ime.resize(ime.size() - samoStart.size());
    const std::map<std::string, std::pair<int32_t, int32_t>> sheme = {
        {"steady_state", {SteadyState, Funkcija10}},
        {"tournament", {Turnirska, Funkcija10}},
        {"polynomial", {SteadyState, Polinom}},
    };
    const auto shema = sheme.find(ime);
    if (shema == sheme.end()) {
        std::fprintf(stderr, "morvik-bench: --single-run takes steady_state, tournament or polynomial, "
                             "each alone or followed by /start\n");
        return 2;
    }
    const auto [kako, rbrFje] = shema->second;
    Postavi(kako, rbrFje, start ? 0 : Generacija(kako));
    JedanRun();
    std::printf("%s: %llu evaluations\n", ime.c_str(), static_cast<unsigned long long>(BrojIzracuna));
    return 0;
}

}  // namespace

// The link-time wrapper of FunkcijaCilja (its C++ name is _Z13FunkcijaCiljaPKd).
extern "C" double __real__Z13FunkcijaCiljaPKd(const double *X);
double FunkcijaCiljaCrt(const double *X);
extern "C" double __wrap__Z13FunkcijaCiljaPKd(const double *X)
{
    ++BrojIzracuna;
    if (Zapis)
        Zapis->insert(Zapis->end(), X, X + Dim);
    if (BezTablice)
        TockeCilja.Napravljene = false;
    return CFunkcije ? FunkcijaCiljaCrt(X) : __real__Z13FunkcijaCiljaPKd(X);
}

// The engine's elementary functions, or the C library's while CFunkcije is set.
#define OMOTAJ1(ime, c)                                   \
    extern "C" double __real_##ime(double x);             \
    extern "C" double __wrap_##ime(double x)              \
    {                                                     \
        return CFunkcije ? c(x) : __real_##ime(x);        \
    }
OMOTAJ1(_Z5Sinusd, std::sin)
OMOTAJ1(_Z7Kosinusd, std::cos)
OMOTAJ1(_Z7Tangensd, std::tan)
OMOTAJ1(_Z12Arkustangensd, std::atan)
OMOTAJ1(_Z17KosinusHiperbolnid, std::cosh)
#undef OMOTAJ1
extern "C" double __real__Z9Potencijadd(double x, double y);
extern "C" double __wrap__Z9Potencijadd(double x, double y)
{
    return CFunkcije ? std::pow(x, y) : __real__Z9Potencijadd(x, y);
}
// The mutation scale's powers, which keep each base's logarithm.
extern "C" double __real__Z9PotencijaddR10LOGARITAM2(double x, double y, LOGARITAM2 &log2x);
extern "C" double __wrap__Z9PotencijaddR10LOGARITAM2(double x, double y, LOGARITAM2 &log2x)
{
    return CFunkcije ? std::pow(x, y) : __real__Z9PotencijaddR10LOGARITAM2(x, y, log2x);
}

int main(int argc, char **argv)
{
    char predlozak[] = "/tmp/morvik-bench-XXXXXX";
    if (!mkdtemp(predlozak)) {
        std::perror("morvik-bench: temporary folder");
        return 1;
    }
    Mapa = predlozak;

    const std::string formule = "--formula-evaluations=";
    if (argc == 2 && std::string(argv[1]).rfind(formule, 0) == 0) {
        std::filesystem::remove_all(Mapa);
        return IzracunajFormule(std::string(argv[1]).substr(formule.size()));
    }
    const std::string jedan = "--single-run=";
    if (argc == 2 && std::string(argv[1]).rfind(jedan, 0) == 0) {
        const int izlaz = JedanRunZa(std::string(argv[1]).substr(jedan.size()));
        std::error_code ec;
        std::filesystem::remove_all(Mapa, ec);
        return izlaz;
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    for (const Matematika m : {Vlastita, IzCBiblioteke}) {
        Snimi(SteadyState, Funkcija10, m);
        Snimi(Turnirska, Funkcija10, m);
        Snimi(SteadyState, Polinom, m);
    }
    if (Snimke[{SteadyState, Funkcija10, Vlastita}].Broj == 0) {
        std::fprintf(stderr, "morvik-bench: no evaluation was counted; is FunkcijaCilja wrapped at link time?\n");
        return 1;
    }
    RegistrirajFunkcije();
    RegistrirajFormule();

    Biljeznik biljeznik;
    benchmark::RunSpecifiedBenchmarks(&biljeznik);
    benchmark::Shutdown();

    // The polled runs are compared in real time: the reader's own work is
    // on another thread, and what it may cost the run is the run's delay.
    const auto &c = biljeznik.Cijene;
    std::printf("\nRun cost / evaluation cost per evaluation, the run net of its start-up, and polled run /\n"
                "unpolled run in real time:\n");
    for (const char *shema :
         {"steady_state", "tournament", "polynomial", "steady_state_crt", "tournament_crt", "polynomial_crt"}) {
        const auto run = c.find(std::string("BM_Run/") + shema);
        const auto eval = c.find(std::string("BM_Evaluations/") + shema);
        const auto start = c.find(std::string("BM_Start/") + shema);
        if (run == c.end())
            continue;
        std::printf("  %-17s", shema);
        const Biljeznik::Cijena *s = start != c.end() ? &start->second : nullptr;
        if (eval != c.end())
            std::printf(" %6.3f real time, %6.3f CPU time%s",
                        NetoPoIzracunu(run->second, s, false) / eval->second.Stvarno,
                        NetoPoIzracunu(run->second, s, true) / eval->second.Procesor,
                        s ? "" : " (start-up not measured: gross)");
        for (const char *nacin : {"every_100ms", "no_pause"}) {
            const auto polled = c.find(std::string("BM_RunPolled/") + shema + "_" + nacin);
            if (polled != c.end())
                std::printf("; polled %s %6.3f", nacin, polled->second.Stvarno / run->second.Stvarno);
        }
        std::printf("\n");
    }

    std::printf("\nCurve fits, a run recomputing the per-point values / the run with their table, in CPU time\n"
                "per evaluation (goal: at least 4 for the polynomial, at least 1 for the power sum):\n");
    for (const char *shema : {"polynomial", "power_sum"}) {
        const auto tablica = c.find(std::string("BM_Run/") + shema);
        const auto iznova = c.find(std::string("BM_Run/") + shema + "_recomputed");
        if (tablica != c.end() && iznova != c.end())
            std::printf("  %-17s %6.3f\n", shema, iznova->second.Procesor / tablica->second.Procesor);
    }

    std::printf("\nThe engine's own functions / the C library's, in CPU time per evaluation:\n");
    for (const char *shema : {"steady_state", "tournament", "polynomial"}) {
        std::printf("  %-17s", shema);
        for (const char *sto : {"BM_Run/", "BM_Evaluations/"}) {
            const auto vlastita = c.find(std::string(sto) + shema);
            const auto crt = c.find(std::string(sto) + shema + "_crt");
            if (vlastita != c.end() && crt != c.end())
                std::printf(" %s %6.3f", sto[3] == 'R' ? "run" : "evaluation",
                            vlastita->second.Procesor / crt->second.Procesor);
        }
        std::printf("\n");
    }
    std::map<std::string, double> poIzracunu;
    for (const auto &[ime, cijena] : c)
        if (ime.rfind("BM_Formula/", 0) == 0)
            poIzracunu[ime] = cijena.Procesor;
    IspisiOmjereFormula(poIzracunu);

    std::printf("\nEach function alone, ns per call, own / C library's:\n");
    for (const auto &[ime, ns] : biljeznik.PoPozivu) {
        const std::string::size_type kraj = ime.rfind("/own");
        if (kraj == std::string::npos)
            continue;
        const auto crt = biljeznik.PoPozivu.find(ime.substr(0, kraj) + "/crt");
        if (crt != biljeznik.PoPozivu.end())
            std::printf("  %-16s %7.2f / %7.2f = %6.3f\n", ime.substr(12, kraj - 12).c_str(), ns, crt->second,
                        ns / crt->second);
    }

    std::error_code ec;
    std::filesystem::remove_all(Mapa, ec);
    return 0;
}
