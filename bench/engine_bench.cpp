// Engine benchmark: complete runs of both schemes against the cost of their
// objective evaluations alone. Function 10, Dim 10, bounds -100..100,
// floating point, VPop 100, M 50, BrMut 10, MaxGen 2000. The same runs are
// also timed while a second thread polls the generation, the best value and
// the best individual, as a window drawing the run's progress does (every
// 100 ms) and, as a stress case, without pause.
//
// The evaluations are counted exactly: the program is linked with
// --wrap for FunkcijaCilja, so every call, the engine's and this file's, goes
// through the counter below. A recording run captures the vectors that a run
// evaluates; the evaluation benchmark then evaluates exactly those vectors,
// as many as the run does, without the rest of the engine. Every timed run
// starts from the same generator state; runs still differ a little in their
// count, since the crossover's working child and the progress reference
// carry over from run to run, so the ratios are taken per evaluation.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "FunkcijaCilja.h"
#include "MorvikDll.h"

namespace {

constexpr int32_t Dim = 10;
constexpr int32_t VPop = 100;
constexpr int32_t M = 50;
constexpr int32_t BrMut = 10;
constexpr int32_t MaxGen = 2000;
constexpr int32_t Turnirska = 0;
constexpr int32_t SteadyState = 1;

uint64_t BrojIzracuna = 0;
std::vector<double> *Zapis = nullptr;  // while set, every evaluated vector

std::filesystem::path Mapa;

void Postavi(int32_t kako)
{
    double dg[Dim], gg[Dim];
    for (int i = 0; i < Dim; ++i) {
        dg[i] = -100.0;
        gg[i] = 100.0;
    }
    PostaviKako(kako);
    PostaviReprezent(1);
    PostaviRbrFje(10);
    PostaviDimG(Dim, dg, gg);
    PostaviVPop(VPop);
    PostaviM(M);
    PostaviBrMut(BrMut);
    PostaviBrB(16);
    PostaviMaxGen(MaxGen);
    PostaviBrVrsta(1);
    // The values lie in (0, 1]: a 10001-fold improvement never comes, so a
    // run writes only its closing line.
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
std::map<int32_t, Snimka> Snimke;

void Snimi(int32_t kako)
{
    Snimka &s = Snimke[kako];
    Postavi(kako);
    JedanRun();  // a later run of the process, as every timed run is
    const uint64_t prije = BrojIzracuna;
    Zapis = &s.Vektori;
    JedanRun();
    Zapis = nullptr;
    s.Broj = BrojIzracuna - prije;
    // FunkcijaCilja may look at all 40 slots of its argument: pad the last.
    s.Vektori.resize(s.Vektori.size() + 40 - Dim, 0.0);
}

void BM_Run(benchmark::State &state, int32_t kako)
{
    Postavi(kako);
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
    Postavi(kako);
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

void BM_Evaluations(benchmark::State &state, int32_t kako)
{
    Postavi(kako);
    const Snimka &s = Snimke[kako];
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

BENCHMARK_CAPTURE(BM_Run, steady_state, SteadyState)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Evaluations, steady_state, SteadyState)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RunPolled, steady_state_every_100ms, SteadyState, 100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RunPolled, steady_state_no_pause, SteadyState, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Run, tournament, Turnirska)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Evaluations, tournament, Turnirska)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RunPolled, tournament_every_100ms, Turnirska, 100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RunPolled, tournament_no_pause, Turnirska, 0)->Unit(benchmark::kMillisecond);

// Keeps the time of one evaluation in every benchmark, real and CPU, for the
// ratios at the end.
class Biljeznik : public benchmark::ConsoleReporter {
public:
    struct Cijena {
        double Stvarno = 0.0;
        double Procesor = 0.0;
        int Broj = 0;
    };
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            if (r.error_occurred || r.run_type != Run::RT_Iteration)
                continue;
            const auto n = r.counters.find("evals/run");
            if (n == r.counters.end() || n->second.value <= 0.0)
                continue;
            // With repetitions, the mean of them.
            Cijena &c = Cijene[r.benchmark_name()];
            c.Stvarno = (c.Stvarno * c.Broj + r.GetAdjustedRealTime() / n->second.value) / (c.Broj + 1);
            c.Procesor = (c.Procesor * c.Broj + r.GetAdjustedCPUTime() / n->second.value) / (c.Broj + 1);
            ++c.Broj;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, Cijena> Cijene;
};

}  // namespace

// The link-time wrapper of FunkcijaCilja (its C++ name is _Z13FunkcijaCiljaPKd).
extern "C" double __real__Z13FunkcijaCiljaPKd(const double *X);
extern "C" double __wrap__Z13FunkcijaCiljaPKd(const double *X)
{
    ++BrojIzracuna;
    if (Zapis)
        Zapis->insert(Zapis->end(), X, X + Dim);
    return __real__Z13FunkcijaCiljaPKd(X);
}

int main(int argc, char **argv)
{
    char predlozak[] = "/tmp/morvik-bench-XXXXXX";
    if (!mkdtemp(predlozak)) {
        std::perror("morvik-bench: temporary folder");
        return 1;
    }
    Mapa = predlozak;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    Snimi(SteadyState);
    Snimi(Turnirska);
    if (Snimke[SteadyState].Broj == 0 || Snimke[Turnirska].Broj == 0) {
        std::fprintf(stderr, "morvik-bench: no evaluation was counted; is FunkcijaCilja wrapped at link time?\n");
        return 1;
    }

    Biljeznik biljeznik;
    benchmark::RunSpecifiedBenchmarks(&biljeznik);
    benchmark::Shutdown();

    // The polled runs are compared in real time: the reader's own work is
    // on another thread, and what it may cost the run is the run's delay.
    std::printf("\nRun cost / evaluation cost, and polled run / unpolled run in real time, per evaluation:\n");
    for (const char *shema : {"steady_state", "tournament"}) {
        const auto &c = biljeznik.Cijene;
        const auto run = c.find(std::string("BM_Run/") + shema);
        const auto eval = c.find(std::string("BM_Evaluations/") + shema);
        if (run == c.end())
            continue;
        std::printf("  %-13s", shema);
        if (eval != c.end())
            std::printf(" %6.3f real time, %6.3f CPU time", run->second.Stvarno / eval->second.Stvarno,
                        run->second.Procesor / eval->second.Procesor);
        for (const char *nacin : {"every_100ms", "no_pause"}) {
            const auto polled = c.find(std::string("BM_RunPolled/") + shema + "_" + nacin);
            if (polled != c.end())
                std::printf("; polled %s %6.3f", nacin, polled->second.Stvarno / run->second.Stvarno);
        }
        std::printf("\n");
    }

    std::error_code ec;
    std::filesystem::remove_all(Mapa, ec);
    return 0;
}
