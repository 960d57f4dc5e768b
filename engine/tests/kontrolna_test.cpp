// A run's whole course: its history, a pause, and checkpoints that go on
// exactly where the run was, in a freshly loaded library.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/KontrolnaTocka.h"
#include "engine/Matematika.h"
#include "engine/MorvikDll.h"
#include "engine/Povijest.h"
#include "engine/Stanje.h"
#include "engine/tests/TestStroja.h"

namespace fs = std::filesystem;

namespace {

struct Slucaj {
    const char *ime;
    int32_t kako, reprezent, rbrFje, dim, nisp;
    const char *formula = "";
};

const Slucaj Runovi[] = {
    {"steady_fp", 1, 1, 10, 3, 0},
    {"steady_bin", 1, 0, 0, 1, 2},
    {"tournament_fp", 0, 1, 7, 1, 0},
    {"tournament_bin", 0, 0, 2, 1, 3},
    {"curve_steady", 1, 1, 22, 5, 0},
    {"pulse_tournament", 0, 1, 30, 4, 1},
    // A checkpoint keeps the formula's text, which is compiled again.
    {"formula_tournament_bin", 0, 0, MORVIK_FORMULA_CILJA, 2, 1, "-(x1 - 3)^2 - (x2 + 1)^2"},
    {"formula_model_steady", 1, 1, MORVIK_FORMULA_MODELA, 4, 0, "var a, b, c, d;\na*exp(-b*t)*sin(c*t + d)"},
};

void PrintTo(const Slucaj &r, std::ostream *os) { *os << r.ime; }

// Everything a caller can read of the engine once a run is over.
struct Getteri {
    int32_t max, rbrGen, next, brNajboljeg, imaSjeme;
    uint32_t sjeme;
    int64_t evaluacije;
    double maxV;
    std::string ispis;
    std::vector<double> najbolji;
    std::vector<int32_t> genNapredaka, genUzoraka;
    std::vector<double> napredci, uzorci;
    std::vector<int64_t> evaluacijeNapredaka;
    bool operator==(const Getteri &) const = default;
};

// Field by field, so that a failure says which.
void OcekujIste(const Getteri &a, const Getteri &b)
{
    EXPECT_EQ(a.max, b.max);
    EXPECT_EQ(a.rbrGen, b.rbrGen);
    EXPECT_EQ(a.next, b.next);
    EXPECT_EQ(a.maxV, b.maxV);
    EXPECT_EQ(a.ispis, b.ispis);
    EXPECT_EQ(a.brNajboljeg, b.brNajboljeg);
    EXPECT_EQ(a.imaSjeme, b.imaSjeme);
    EXPECT_EQ(a.sjeme, b.sjeme);
    EXPECT_EQ(a.evaluacije, b.evaluacije);
    EXPECT_EQ(a.najbolji, b.najbolji);
    EXPECT_EQ(a.genNapredaka, b.genNapredaka);
    EXPECT_EQ(a.napredci, b.napredci);
    EXPECT_EQ(a.evaluacijeNapredaka, b.evaluacijeNapredaka);
    EXPECT_EQ(a.genUzoraka, b.genUzoraka);
    EXPECT_EQ(a.uzorci, b.uzorci);
}

void PrintTo(const Getteri &g, std::ostream *os)
{
    *os << "max " << g.max << " rbrGen " << g.rbrGen << " next " << g.next << " maxV " << g.maxV << " ispis "
        << g.ispis << " najboljih " << g.brNajboljeg << " napredaka " << g.napredci.size() << " uzoraka "
        << g.genUzoraka.size() << " evaluacija " << g.evaluacije << " sjeme " << g.imaSjeme << "/" << g.sjeme;
}

Getteri Procitaj()
{
    Getteri g;
    g.max = VratiMax();
    g.rbrGen = VratiRbrGen();
    g.next = VratiNext();
    g.maxV = VratiMaxV();
    g.ispis = VratiMorvikIspis();
    g.najbolji.resize(40);
    g.brNajboljeg = VratiNajbolji(g.najbolji.data());
    g.sjeme = 0;
    g.imaSjeme = VratiSjemeRuna(&g.sjeme);
    g.evaluacije = VratiBrojEvaluacija();
    const int32_t n = VratiNapretke(nullptr, nullptr, 0);
    g.genNapredaka.resize(n);
    g.napredci.resize(n);
    g.evaluacijeNapredaka.resize(n);
    VratiNapretkeSEvaluacijama(g.genNapredaka.data(), g.napredci.data(), g.evaluacijeNapredaka.data(), n);
    const int32_t m = VratiUzorke(nullptr, nullptr, nullptr, nullptr, 0);
    g.genUzoraka.resize(m);
    g.uzorci.resize(3 * m);
    VratiUzorke(g.genUzoraka.data(), g.uzorci.data(), g.uzorci.data() + m, g.uzorci.data() + 2 * m, m);
    return g;
}

// The lowest value is not above the mean (which rounding can put a hair
// below it when all values are equal).
bool NeIznadSredine(double najlosija, double srednja)
{
    return najlosija <= srednja + 1e-12 * std::fabs(srednja);
}

class KontrolnaTest : public TestStroja {
protected:
    void Postavi(const Slucaj &r, int32_t maxGen)
    {
        Param.Kako = r.kako;
        Param.Reprezent = r.reprezent;
        Param.RbrFje = r.rbrFje;
        Param.Dim = r.dim;
        for (int i = 0; i < r.dim; ++i) {
            Param.DG[i] = i == 2 ? 0.0 : -5.0;
            Param.GG[i] = 5.0;
        }
        Param.VPop = 20;
        Param.M = 6;
        Param.BrMut = 3;
        Param.BrB = 20;
        Param.MaxGen = maxGen;
        Param.Nisp = r.nisp;
        const double tocke[] = {0, 1, 1, 3, 2, 4, 3, 3, 4, 1, 5, 0, 6, 1};
        std::memcpy(Param.Tocke, tocke, sizeof tocke);
        Param.BrToc = 7;
        std::strcpy(Param.IspForm, r.reprezent == 0 ? " R F B L $1[V]." : " R F VN.");
        std::strcpy(Param.Formula, r.formula);
        std::strcpy(Param.ImeDat, "zadatak.ul");
        SadrzajParametara.Bajtovi = "# sadrzaj\r\n";
    }
    void Izlaz(const std::string &ime) { std::strcpy(Param.ImeIzlaz, (mapa / ime).string().c_str()); }

    // A run of r stopped after some ten generations, its checkpoint saved
    // to ime.
    fs::path StaniISpremi(const Slucaj &r, const std::string &ime)
    {
        Postavi(r, INT_MAX);
        Izlaz("izlaz.out");
        PostaviNext(1);
        std::thread zaustavi = ZaustaviNakon(10);
        vrsta();
        zaustavi.join();
        const fs::path stanje = mapa / ime;
        EXPECT_EQ(SpremiStanje(stanje.string().c_str(), nullptr), MORVIK_STANJE_U_REDU);
        return stanje;
    }

    // Stops the run from another thread once it has done at least gen
    // generations (or has ended). The library is fresh: no run has ended yet.
    static std::thread ZaustaviNakon(int32_t gen)
    {
        return std::thread([gen] {
            while (VratiKraj(nullptr, nullptr) == MORVIK_KRAJ_NEMA)
                std::this_thread::yield();
            while (VratiRbrGen() < gen && VratiKraj(nullptr, nullptr) == MORVIK_KRAJ_U_TIJEKU)
                std::this_thread::yield();
            PostaviNext(2);
        });
    }
};

class KontrolnaRunovi : public KontrolnaTest, public ::testing::WithParamInterface<Slucaj> {};

// Paused anywhere, saved, stopped, and taken up again in a fresh library
// (what a front end does for "stop and save"): the report before the pause
// followed by the report after it is the report of the run that never
// stopped, and every getter ends the same. A plain stop loses the lines of
// the generation in which it was asked for, as a stop does, but the run it
// leaves goes on exactly as well.
TEST_P(KontrolnaRunovi, AStoppedRunSavedAndTakenUpAgainIsTheRunThatNeverStopped)
{
    const Slucaj &r = GetParam();
    constexpr int32_t MaxGen = 3000;
    const fs::path stanje = mapa / "stanje.mkt";

    Postavi(r, MaxGen);
    Izlaz("ravno.out");
    PostaviSjeme(12345);
    PostaviNext(1);
    vrsta();
    ASSERT_EQ(VratiKraj(nullptr, nullptr), MORVIK_KRAJ_ZAVRSEN);
    const std::string ravno = ::Procitaj(mapa / "ravno.out");
    const std::string ravnoZadnji = ::Procitaj(mapa / "TEMP.$$$");
    const Getteri ravnoGetteri = Procitaj();

    for (bool pauza : {true, false})
        for (int32_t stani : {0, 1, 700, 2999}) {
            SCOPED_TRACE(::testing::Message() << (pauza ? "paused at " : "stopped at ") << stani);
            VratiPocetnoStanje();
            for (const char *ime : {"prije.out", "poslije.out", "TEMP.$$$"})
                fs::remove(mapa / ime);
            Postavi(r, MaxGen);
            Izlaz("prije.out");
            PostaviSjeme(12345);
            PostaviNext(1);
            std::atomic<int32_t> spremljeno{-1};
            std::thread zaustavi = pauza ? std::thread([&] {
                while (VratiKraj(nullptr, nullptr) == MORVIK_KRAJ_NEMA)
                    std::this_thread::yield();
                while (VratiRbrGen() < stani && VratiKraj(nullptr, nullptr) == MORVIK_KRAJ_U_TIJEKU)
                    std::this_thread::yield();
                PostaviPauzu(1);
                while (VratiPauzu() != 2 && VratiKraj(nullptr, nullptr) == MORVIK_KRAJ_U_TIJEKU)
                    std::this_thread::yield();
                if (VratiPauzu() == 2)
                    spremljeno.store(SpremiStanje(stanje.string().c_str(), nullptr));
                PostaviNext(2);
                PostaviPauzu(0);
            })
                                         : ZaustaviNakon(stani);
            vrsta();
            zaustavi.join();
            if (VratiKraj(nullptr, nullptr) == MORVIK_KRAJ_ZAVRSEN)
                continue;  // the run ended before the stop
            ASSERT_EQ(VratiKraj(nullptr, nullptr), MORVIK_KRAJ_ZAUSTAVLJEN);
            if (pauza) {
                ASSERT_EQ(spremljeno.load(), MORVIK_STANJE_U_REDU);
            } else {
                int32_t greska = -1;
                ASSERT_EQ(SpremiStanje(stanje.string().c_str(), &greska), MORVIK_STANJE_U_REDU);
                EXPECT_EQ(greska, 0);
            }
            const std::string prije = ::Procitaj(mapa / "prije.out");

            VratiPocetnoStanje();
            ASSERT_EQ(UcitajStanje(stanje.string().c_str(), 0, nullptr), MORVIK_STANJE_U_REDU);
            EXPECT_STREQ(VratiImeDat(), "zadatak.ul");
            // It knows the report it continues: its name, and its length then.
            EXPECT_STREQ(VratiImeIzlaz(), (mapa / "prije.out").string().c_str());
            if (pauza) {
                EXPECT_EQ(VratiDuljinuIzvjestaja(), static_cast<int64_t>(prije.size()));
            }
            EXPECT_EQ(SadrzajParametara.Bajtovi, "# sadrzaj\r\n");
            Izlaz("poslije.out");
            PostaviNext(1);
            NastaviVrstu();
            ASSERT_EQ(VratiKraj(nullptr, nullptr), MORVIK_KRAJ_ZAVRSEN);
            const std::string poslije = ::Procitaj(mapa / "poslije.out");
            if (pauza)
                EXPECT_EQ(prije + poslije, ravno);
            else
                EXPECT_TRUE(ravno.ends_with(poslije) && ravno.starts_with(prije));
            EXPECT_EQ(::Procitaj(mapa / "TEMP.$$$"), ravnoZadnji);
            OcekujIste(Procitaj(), ravnoGetteri);
        }
}

// A checkpoint the run writes itself every so many generations continues the
// run as well: the rest of the report is the end of the straight report.
TEST_P(KontrolnaRunovi, APeriodicCheckpointContinuesTheRun)
{
    const Slucaj &r = GetParam();
    const fs::path stanje = mapa / "svakih.mkt";
    Postavi(r, 900);
    Izlaz("ravno.out");
    PostaviKontrolnuTocku(stanje.string().c_str(), 500);  // written once, after generation 500
    PostaviSjeme(777);
    PostaviNext(1);
    vrsta();
    ASSERT_EQ(VratiKraj(nullptr, nullptr), MORVIK_KRAJ_ZAVRSEN);
    EXPECT_EQ(VratiGreskuKontrolneTocke(), 0);
    const std::string ravno = ::Procitaj(mapa / "ravno.out");
    const Getteri ravnoGetteri = Procitaj();

    VratiPocetnoStanje();
    ASSERT_EQ(UcitajStanje(stanje.string().c_str(), 0, nullptr), MORVIK_STANJE_U_REDU);
    EXPECT_EQ(VratiRbrGen(), 500);
    Izlaz("poslije.out");
    PostaviNext(1);
    NastaviVrstu();
    const std::string poslije = ::Procitaj(mapa / "poslije.out");
    ASSERT_FALSE(poslije.empty());
    EXPECT_TRUE(ravno.ends_with(poslije));
    OcekujIste(Procitaj(), ravnoGetteri);
}

// A pause waits and changes nothing.
TEST_P(KontrolnaRunovi, APausedRunWritesTheReportOfARunNeverPaused)
{
    const Slucaj &r = GetParam();
    Postavi(r, 2000);
    Izlaz("ravno.out");
    PostaviSjeme(5);
    PostaviNext(1);
    vrsta();
    const std::string ravno = ::Procitaj(mapa / "ravno.out");

    VratiPocetnoStanje();
    Postavi(r, 2000);
    Izlaz("pauza.out");
    PostaviSjeme(5);
    PostaviNext(1);
    // The first pause is asked for before the run starts: it waits at the
    // end of its first generation at least.
    PostaviPauzu(1);
    std::atomic<int> pauza{0};
    std::thread pauziraj([&pauza] {
        for (int i = 0; i < 5; ++i) {
            PostaviPauzu(1);
            while (VratiPauzu() != 2 && VratiKraj(nullptr, nullptr) != MORVIK_KRAJ_ZAVRSEN)
                std::this_thread::yield();
            if (VratiPauzu() != 2)
                break;
            ++pauza;
            const int32_t gen = VratiRbrGen();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            EXPECT_EQ(VratiRbrGen(), gen);  // it waits
            PostaviPauzu(0);
        }
        PostaviPauzu(0);
    });
    vrsta();
    pauziraj.join();
    EXPECT_GE(pauza.load(), 1);
    EXPECT_EQ(VratiKraj(nullptr, nullptr), MORVIK_KRAJ_ZAVRSEN);
    EXPECT_EQ(::Procitaj(mapa / "pauza.out"), ravno);
}

INSTANTIATE_TEST_SUITE_P(Runs, KontrolnaRunovi, ::testing::ValuesIn(Runovi),
                         [](const auto &info) { return std::string(info.param.ime); });

TEST_F(KontrolnaTest, APausedRunCanBeSavedAndStoppedWhereItWaits)
{
    Postavi(Runovi[0], INT_MAX);
    Izlaz("izlaz.out");
    PostaviPauzu(1);
    PostaviNext(1);
    std::thread run([] { vrsta(); });
    while (VratiPauzu() != 2)
        std::this_thread::yield();
    const int32_t gen = VratiRbrGen();
    EXPECT_EQ(gen, 1);
    EXPECT_EQ(SpremiStanje((mapa / "pauza.mkt").string().c_str(), nullptr), MORVIK_STANJE_U_REDU);
    PostaviNext(2);  // a stop ends the wait and the run, there
    run.join();
    EXPECT_EQ(VratiKraj(nullptr, nullptr), MORVIK_KRAJ_ZAUSTAVLJEN);
    EXPECT_EQ(VratiRbrGen(), gen);
    // Saved while it waited, it goes on from the same generation.
    EXPECT_EQ(UcitajStanje((mapa / "pauza.mkt").string().c_str(), 1, nullptr), MORVIK_STANJE_U_REDU);
    EXPECT_EQ(SljedecaGeneracija, gen);
}

TEST_F(KontrolnaTest, WhatCannotBeSaved)
{
    const fs::path stanje = mapa / "s.mkt";
    int32_t greska = 0;
    EXPECT_EQ(SpremiStanje(stanje.string().c_str(), &greska), MORVIK_STANJE_NEMA_RUNA);

    Postavi(Runovi[0], 50);
    Izlaz("izlaz.out");
    PostaviNext(1);
    vrsta();  // finished: its population is gone
    EXPECT_EQ(SpremiStanje(stanje.string().c_str(), &greska), MORVIK_STANJE_NEMA_RUNA);

    // A stop inside a huge generation leaves no generation's end to go on from.
    Param.BrMut = 2000000000;
    Param.MaxGen = 3;
    PostaviNext(1);
    std::thread zaustavi([] {
        while (VratiKraj(nullptr, nullptr) != MORVIK_KRAJ_U_TIJEKU)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        PostaviNext(2);
    });
    vrsta();
    zaustavi.join();
    EXPECT_EQ(SpremiStanje(stanje.string().c_str(), &greska), MORVIK_STANJE_NEDOVRSENA);

    // A run that goes on cannot be saved, only one that waits.
    Param.BrMut = 3;
    Param.MaxGen = INT_MAX;
    PostaviNext(1);
    std::thread run([] { vrsta(); });
    while (VratiKraj(nullptr, nullptr) != MORVIK_KRAJ_U_TIJEKU)
        std::this_thread::yield();
    EXPECT_EQ(SpremiStanje(stanje.string().c_str(), &greska), MORVIK_STANJE_RUN_U_TIJEKU);
    EXPECT_EQ(UcitajStanje(stanje.string().c_str(), 0, &greska), MORVIK_STANJE_DATOTEKA);
    PostaviNext(2);
    run.join();
    EXPECT_FALSE(fs::exists(stanje));

    // A folder that is not there.
    EXPECT_EQ(SpremiStanje((mapa / "nema" / "s.mkt").string().c_str(), &greska), MORVIK_STANJE_DATOTEKA);
    EXPECT_EQ(greska, ENOENT);
    EXPECT_EQ(std::distance(fs::directory_iterator(mapa), {}), 2);  // the report and TEMP.$$$
}

// Files that are no checkpoint of these parameters are refused, and nothing
// of the engine changes.
TEST_F(KontrolnaTest, RefusesWhatIsNotACheckpointOfTheseParameters)
{
    const fs::path dobar = StaniISpremi(Runovi[0], "dobar.mkt");
    const std::string bajtovi = ::Procitaj(dobar);

    auto pisi = [&](const std::string &ime, const std::string &sadrzaj) {
        std::ofstream(mapa / ime, std::ios::binary) << sadrzaj;
        return (mapa / ime).string();
    };
    std::string okrenut = bajtovi;
    okrenut[okrenut.size() / 2] ^= 0x10;
    std::string verzija = bajtovi;
    verzija[8] = static_cast<char>(verzija[8] + 1);  // a version after this build's
    fs::create_directory(mapa / "mapa");
    struct Datoteka {
        std::string ime;
        int32_t rezultat;
    };
    const Datoteka slucajevi[] = {
        {pisi("prazan.mkt", ""), MORVIK_STANJE_OSTECENO},
        {pisi("odrezan.mkt", bajtovi.substr(0, bajtovi.size() - 100)), MORVIK_STANJE_OSTECENO},
        {pisi("produzen.mkt", bajtovi + "x"), MORVIK_STANJE_OSTECENO},
        {pisi("okrenut.mkt", okrenut), MORVIK_STANJE_OSTECENO},
        {pisi("strani.mkt", "# A 1\r\n# V 20\r\n"), MORVIK_STANJE_OSTECENO},
        {pisi("verzija.mkt", verzija), MORVIK_STANJE_VERZIJA},
        {(mapa / "mapa").string(), MORVIK_STANJE_DATOTEKA},
        {(mapa / "nema.mkt").string(), MORVIK_STANJE_DATOTEKA},
    };
    Param.VPop = 33;  // the block as the user has it now
    const Getteri prije = Procitaj();
    const uint32_t generator = StanjeGeneratora;
    for (const Datoteka &s : slucajevi) {
        SCOPED_TRACE(s.ime);
        EXPECT_EQ(UcitajStanje(s.ime.c_str(), 0, nullptr), s.rezultat);
        EXPECT_EQ(Procitaj(), prije);
        EXPECT_EQ(VratiVPop(), 33);
        EXPECT_EQ(StanjeGeneratora, generator);
    }
    // The right file, but other parameters loaded than it was made with.
    EXPECT_EQ(UcitajStanje(dobar.string().c_str(), 1, nullptr), MORVIK_STANJE_DRUGI_PARAMETRI);
    EXPECT_EQ(VratiVPop(), 33);
    Param.VPop = 20;
    EXPECT_EQ(UcitajStanje(dobar.string().c_str(), 1, nullptr), MORVIK_STANJE_U_REDU);
    // And a run goes on only with the parameters it was made with.
    Param.M = 7;
    PostaviNext(1);
    NastaviVrstu();
    int32_t razlog = 0;
    EXPECT_EQ(VratiKraj(&razlog, nullptr), MORVIK_KRAJ_ODBIJEN);
    EXPECT_EQ(razlog, MORVIK_GRESKA_NASTAVAK);
}

// A checkpoint knows the report it continues: where it is, seen from the
// checkpoint's own folder whatever the current folder, and what it held.
TEST_F(KontrolnaTest, ACheckpointKnowsTheReportItContinues)
{
    const fs::path prije = fs::current_path();
    struct Vrati {
        fs::path p;
        ~Vrati() { fs::current_path(p); }
    } vrati{prije};
    for (const char *m : {"izvjestaji", "stanja", "drugdje"})
        fs::create_directory(mapa / m);
    fs::current_path(mapa);
    Postavi(Runovi[0], INT_MAX);
    std::strcpy(Param.ImeIzlaz, "izvjestaji/r.out");
    PostaviNext(1);
    std::thread zaustavi = ZaustaviNakon(10);
    vrsta();
    zaustavi.join();
    ASSERT_EQ(SpremiStanje("stanja/s.mkt", nullptr), MORVIK_STANJE_U_REDU);
    const fs::path izvjestaj = mapa / "izvjestaji" / "r.out";
    const std::string bajtovi = ::Procitaj(izvjestaj);
    ASSERT_FALSE(bajtovi.empty());

    struct Odakle {
        fs::path mapa;
        std::string stanje;
    };
#ifdef _WIN32
    // Windows keeps the name as it was given.
    const Odakle odakle[] = {{mapa, "stanja/s.mkt"}};
#else
    const Odakle odakle[] = {
        {mapa / "stanja", "s.mkt"}, {mapa / "drugdje", (mapa / "stanja/s.mkt").string()}, {mapa, "stanja/s.mkt"}};
#endif
    for (const Odakle &o : odakle) {
        SCOPED_TRACE(o.mapa / o.stanje);
        fs::current_path(o.mapa);
        ASSERT_EQ(UcitajStanje(o.stanje.c_str(), 0, nullptr), MORVIK_STANJE_U_REDU);
        EXPECT_TRUE(fs::equivalent(VratiImeIzlaz(), izvjestaj)) << VratiImeIzlaz();
        EXPECT_EQ(VratiDuljinuIzvjestaja(), static_cast<int64_t>(bajtovi.size()));
    }

    std::string okrenut = bajtovi;
    okrenut[okrenut.size() / 2] ^= 0x01;
    struct Slucaj {
        const char *opis;
        std::function<void()> priredi;
        int32_t kod;
    };
    const std::string ime = izvjestaj.string();
    const Slucaj slucajevi[] = {
        {"as it was", [&] { std::ofstream(ime, std::ios::binary) << bajtovi; }, MORVIK_IZVJESTAJ_ISTI},
        {"with more after it", [&] { std::ofstream(ime, std::ios::binary) << bajtovi << "dalje\r\n"; },
         MORVIK_IZVJESTAJ_ISTI},
        {"a byte changed", [&] { std::ofstream(ime, std::ios::binary) << okrenut; }, MORVIK_IZVJESTAJ_DRUGI},
        {"another of its length", [&] { std::ofstream(ime, std::ios::binary) << std::string(bajtovi.size(), 'x'); },
         MORVIK_IZVJESTAJ_DRUGI},
        {"cut short", [&] { std::ofstream(ime, std::ios::binary) << bajtovi.substr(1); }, MORVIK_IZVJESTAJ_KRACI},
        {"missing", [&] { fs::remove(ime); }, MORVIK_IZVJESTAJ_KRACI},
        {"a folder", [&] { fs::create_directory(ime); }, MORVIK_IZVJESTAJ_KRACI},
    };
    for (const Slucaj &k : slucajevi) {
        SCOPED_TRACE(k.opis);
        std::error_code ec;
        fs::remove_all(ime, ec);
        k.priredi();
        int32_t greska = -1;
        EXPECT_EQ(ProvjeriIzvjestajStanja(ime.c_str(), &greska), k.kod);
        EXPECT_EQ(greska, 0);
    }
}

// A formula's checkpoint belongs to its formula: another text loaded is
// other parameters; taken up, the formula is compiled again at once (the
// chart's model curve needs no run for it).
TEST_F(KontrolnaTest, AFormulasCheckpointHoldsItsTextAndCompilesItAgain)
{
    const Slucaj &r = Runovi[std::size(Runovi) - 1];
    ASSERT_EQ(r.rbrFje, MORVIK_FORMULA_MODELA);
    const fs::path stanje = StaniISpremi(r, "formula.mkt");

    PostaviFormula("var a, b, c, d; a*exp(-b*t)*cos(c*t + d)");
    EXPECT_EQ(UcitajStanje(stanje.string().c_str(), 1, nullptr), MORVIK_STANJE_DRUGI_PARAMETRI);
    PostaviFormula(r.formula);
    EXPECT_EQ(UcitajStanje(stanje.string().c_str(), 1, nullptr), MORVIK_STANJE_U_REDU);

    VratiPocetnoStanje();
    ASSERT_EQ(UcitajStanje(stanje.string().c_str(), 0, nullptr), MORVIK_STANJE_U_REDU);
    EXPECT_STREQ(VratiFormula(), r.formula);
    const double X[MaxVarijabli] = {2.0, 0.5, 3.0, 0.25};
    EXPECT_EQ(ModelVrijednost(1.5, X), 2.0 * Eksponent(-0.5 * 1.5) * Sinus(3.0 * 1.5 + 0.25));
}

// Damaged checkpoints, also ones whose checksum was made to fit the damage,
// never make the reader or a run taken up from it read or write out of
// bounds (the sanitizer builds run this too).
TEST_F(KontrolnaTest, DamagedCheckpointsAreReadSafely)
{
    Postavi(Runovi[1], 100000);
    Izlaz("izlaz.out");
    PostaviNext(1);
    std::thread zaustavi = ZaustaviNakon(20);
    vrsta();
    zaustavi.join();
    const fs::path dobar = mapa / "dobar.mkt";
    ASSERT_EQ(SpremiStanje(dobar.string().c_str(), nullptr), MORVIK_STANJE_U_REDU);
    const std::string bajtovi = ::Procitaj(dobar);

    std::mt19937 slucajno(2024);
    const fs::path los = mapa / "los.mkt";
    int ucitanih = 0;
    for (int i = 0; i < 800; ++i) {
        std::string b = bajtovi;
        const int izmjena = static_cast<int>(slucajno() % 4);
        const std::size_t mjesto = slucajno() % b.size();
        if (izmjena == 0) {
            b[mjesto] = static_cast<char>(slucajno());
        } else if (izmjena == 1) {
            b.resize(mjesto);
        } else if (izmjena == 2) {
            // A 32-bit count or index somewhere: the worst kind of damage.
            const uint32_t v = slucajno() % 3 ? slucajno() % 400 : slucajno();
            std::memcpy(b.data() + std::min(mjesto, b.size() - 8), &v, 4);
        } else {
            b.insert(mjesto, 1, static_cast<char>(slucajno()));
        }
        // Most of the time the checksum is made to fit, so the damage reaches
        // the reader's own checks.
        if (b.size() > 16 && slucajno() % 4 != 0) {
            const uint32_t crc = Crc32(0, reinterpret_cast<const unsigned char *>(b.data()), b.size() - 4);
            std::memcpy(b.data() + b.size() - 4, &crc, 4);
        }
        std::ofstream(los, std::ios::binary | std::ios::trunc) << b;
        if (UcitajStanje(los.string().c_str(), 0, nullptr) != MORVIK_STANJE_U_REDU)
            continue;
        ++ucitanih;
        // Whatever was taken in must run: one generation.
        PostaviImeIzlaz((mapa / "fuzz.out").string().c_str());
        PostaviNext(2);
        NastaviVrstu();
    }
    EXPECT_GT(ucitanih, 0);  // some damage leaves a valid state
}

// --- History ---------------------------------------------------------------

TEST_F(KontrolnaTest, TheHistoryHoldsEveryImprovementTheReportShows)
{
    for (const Slucaj &r : Runovi) {
        SCOPED_TRACE(r.ime);
        VratiPocetnoStanje();
        Postavi(r, 400);
        std::strcpy(Param.IspForm, "R F.");
        Param.Nisp = 0;
        Izlaz("izlaz.out");
        fs::remove(mapa / "izlaz.out");
        PostaviNext(1);
        vrsta();
        const Getteri g = Procitaj();
        const std::vector<std::string> linije = Linije(::Procitaj(mapa / "izlaz.out"));
        ASSERT_FALSE(linije.empty());
        // Each progress line is an improvement of its generation and value;
        // the closing line repeats the record.
        for (std::size_t i = 0; i + 1 < linije.size(); ++i) {
            SCOPED_TRACE(linije[i]);
            const int32_t gen = std::stoi(linije[i].substr(0, 6));
            const std::string f = linije[i].substr(7);
            bool nadjen = false;
            for (std::size_t k = 0; k < g.napredci.size(); ++k) {
                char buf[64];
                std::snprintf(buf, sizeof buf, "%f", g.napredci[k]);
                nadjen |= g.genNapredaka[k] == gen && f == buf;
            }
            EXPECT_TRUE(nadjen);
        }
        // The last improvement is the record, and the samples run from the
        // start to the end, one per generation in a run this short.
        ASSERT_FALSE(g.napredci.empty());
        EXPECT_EQ(g.napredci.back(), VratiMaxV());
        ASSERT_EQ(g.genUzoraka.size(), 401u);
        for (int32_t k = 0; k <= 400; ++k)
            EXPECT_EQ(g.genUzoraka[k], k);
        const std::size_t m = g.genUzoraka.size();
        for (std::size_t k = 0; k < m; ++k)
            EXPECT_TRUE(NeIznadSredine(g.uzorci[2 * m + k], g.uzorci[m + k]));
    }
}

// Ten million generations of the tournament scheme; the sanitizer builds,
// ten times slower, take a million (the samples are thinned a few times less).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int32_t DugiRun = 1000000;
#else
constexpr int32_t DugiRun = 10000000;
#endif

TEST_F(KontrolnaTest, TheHistoryStaysWithinItsBoundForALongRun)
{
    Postavi(Runovi[2], DugiRun);
    Param.VPop = 3;
    Param.RbrFje = 8;  // a constant: the run is all bookkeeping
    Izlaz("izlaz.out");
    PostaviNext(1);
    vrsta();
    ASSERT_EQ(VratiKraj(nullptr, nullptr), MORVIK_KRAJ_ZAVRSEN);
    const Getteri g = Procitaj();
    EXPECT_LE(g.genUzoraka.size(), static_cast<std::size_t>(MORVIK_NAJVISE_UZORAKA));
    EXPECT_GE(g.genUzoraka.size(), 500u);
    EXPECT_EQ(g.genUzoraka.front(), 0);
    EXPECT_EQ(g.genUzoraka.back(), DugiRun);
    // Spread evenly: the same distance between all but the last.
    const int32_t razmak = g.genUzoraka[1] - g.genUzoraka[0];
    for (std::size_t k = 1; k + 1 < g.genUzoraka.size(); ++k)
        EXPECT_EQ(g.genUzoraka[k] - g.genUzoraka[k - 1], razmak);

    // Improvements beyond the buffer thin the older ones, keep the newest.
    PovijestIznova();
    for (int32_t i = 0; i < 3 * MORVIK_NAJVISE_NAPREDAKA; ++i)
        ZapisiNapredak(i, i * 0.5, i);
    const Getteri h = Procitaj();
    EXPECT_LE(h.napredci.size(), static_cast<std::size_t>(MORVIK_NAJVISE_NAPREDAKA));
    EXPECT_EQ(h.genNapredaka.front(), 0);
    EXPECT_EQ(h.genNapredaka.back(), 3 * MORVIK_NAJVISE_NAPREDAKA - 1);
    for (std::size_t k = 1; k < h.genNapredaka.size(); ++k)
        EXPECT_LT(h.genNapredaka[k - 1], h.genNapredaka[k]);
    // Each keeps its own count of evaluations through the thinning.
    EXPECT_EQ(h.evaluacijeNapredaka, std::vector<int64_t>(h.genNapredaka.begin(), h.genNapredaka.end()));
}

// The getters of numbers and the curve model may be called from any thread
// while another loads a checkpoint or a parameter file: each value read is
// one that a load left whole (the thread sanitizer build checks the reads
// themselves).
TEST_F(KontrolnaTest, GettersMeanwhileReadWholeValuesOfACheckpointOrAFileBeingLoaded)
{
    Postavi(Runovi[5], INT_MAX);  // the pulse model, function 30
    Izlaz("izlaz.out");
    PostaviNext(1);
    std::thread zaustavi = ZaustaviNakon(5);
    vrsta();
    zaustavi.join();
    const std::string stanje = (mapa / "s.mkt").string();
    ASSERT_EQ(SpremiStanje(stanje.c_str(), nullptr), MORVIK_STANJE_U_REDU);
    const std::string datoteka = (mapa / "drugi.ul").string();
    std::ofstream(datoteka, std::ios::binary) << "# A 1\r\n# R 21\r\n# D 3\r\n# V 35\r\n# I 77\r\n";

    std::atomic<bool> gotovo{false};
    std::set<int32_t> funkcije, velicine, generacije;
    std::thread citac([&] {
        const double X[MaxVarijabli] = {1.0, 2.0, 0.5, 1.0};
        while (!gotovo.load()) {
            funkcije.insert(VratiRbrFje());
            velicine.insert(VratiVPop());
            generacije.insert(VratiMaxGen());
            (void)ModelVrijednost(1.5, X);
            (void)ProvjeriParametre();
            (void)VratiDim();
        }
    });
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(UcitajStanje(stanje.c_str(), 0, nullptr), MORVIK_STANJE_U_REDU);
        PostaviImeDat(datoteka.c_str());
        ASSERT_EQ(ucitaj_parametre(), MORVIK_UCITANO);
        PostaviVPop(50);
    }
    gotovo = true;
    citac.join();
    for (int32_t f : funkcije)
        EXPECT_TRUE(f == 21 || f == 30) << f;
    for (int32_t v : velicine)
        EXPECT_TRUE(v == 20 || v == 35 || v == 50) << v;
    for (int32_t g : generacije)
        EXPECT_TRUE(g == INT_MAX || g == 77) << g;
}

// Read from another thread during runs: every point read is whole (the
// thread sanitizer build checks the reads themselves).
TEST_F(KontrolnaTest, AReaderDuringTheRunSeesOnlyWholePoints)
{
    Postavi(Runovi[0], 50000);
    Izlaz("izlaz.out");
    std::atomic<bool> gotovo{false};
    std::atomic<int> citanja{0};
    std::thread citac([&] {
        std::vector<int32_t> gen(MORVIK_NAJVISE_UZORAKA);
        std::vector<double> b(MORVIK_NAJVISE_UZORAKA), s(MORVIK_NAJVISE_UZORAKA), l(MORVIK_NAJVISE_UZORAKA);
        std::vector<int32_t> ng(MORVIK_NAJVISE_NAPREDAKA);
        std::vector<double> nv(MORVIK_NAJVISE_NAPREDAKA);
        while (!gotovo.load()) {
            const int32_t m = VratiUzorke(gen.data(), b.data(), s.data(), l.data(), MORVIK_NAJVISE_UZORAKA);
            for (int32_t k = 1; k < m; ++k)
                ASSERT_LT(gen[k - 1], gen[k]);
            for (int32_t k = 0; k < m; ++k)
                ASSERT_TRUE(NeIznadSredine(l[k], s[k]));
            const int32_t n = VratiNapretke(ng.data(), nv.data(), MORVIK_NAJVISE_NAPREDAKA);
            // After the record's restart at generation 0, improvements only rise.
            for (int32_t k = 1; k < n; ++k)
                if (ng[k] > 0) {
                    ASSERT_LE(ng[k - 1], ng[k]);
                    ASSERT_LT(nv[k - 1], nv[k]);
                }
            citanja.fetch_add(1);
        }
    });
    for (int32_t kako : {0, 1}) {
        Param.Kako = kako;
        PostaviNext(1);
        vrsta();
    }
    gotovo.store(true);
    citac.join();
    EXPECT_GT(citanja.load(), 0);
}

}  // namespace

// A checkpoint of the first format version, written by morvik-run
// ("morvik-run pulse.ul --seed 3 --checkpoint pulse.mkt --every 1700 -o
// pulse.out" on the example) and kept as it was: later builds still read it,
// against the example's parameters and taking its own, and the run it holds
// goes on to the rest of the example's reference report.
TEST_F(KontrolnaTest, AFirstVersionCheckpointIsStillReadAndGoesOnToTheReport)
{
    const std::string stanje = (fs::path(MORVIK_REFERENCE) / "pulse_v1.mkt").string();
    const std::string ocekivano = ::Procitaj(fs::path(MORVIK_REFERENCE) / "pulse.out");
    ASSERT_FALSE(ocekivano.empty());

    const std::string primjer = std::string(MORVIK_EXAMPLES) + "/pulse.ul";
    PostaviImeDat(primjer.c_str());
    ASSERT_EQ(ucitaj_parametre(), MORVIK_UCITANO);
    EXPECT_EQ(UcitajStanje(stanje.c_str(), 1, nullptr), MORVIK_STANJE_U_REDU);

    VratiPocetnoStanje();
    ASSERT_EQ(UcitajStanje(stanje.c_str(), 0, nullptr), MORVIK_STANJE_U_REDU);
    EXPECT_STREQ(VratiImeDat(), "pulse.ul");
    EXPECT_STREQ(VratiImeIzlaz(), "pulse.out");
    EXPECT_EQ(VratiKako(), 0);
    EXPECT_EQ(VratiRbrFje(), 30);
    EXPECT_EQ(VratiVPop(), 100);
    EXPECT_EQ(VratiMaxGen(), 3000);
    EXPECT_EQ(VratiBrToc(), 12);
    EXPECT_EQ(VratiRbrGen(), 1700);
    EXPECT_EQ(SadrzajParametara.Bajtovi, ::Procitaj(primjer));
    const int64_t duljina = VratiDuljinuIzvjestaja();
    ASSERT_GT(duljina, 0);
    ASSERT_LT(duljina, static_cast<int64_t>(ocekivano.size()));

    // It kept no seed, no count of evaluations and no checksum of its
    // report: a report long enough is all that can be told.
    EXPECT_EQ(VratiSjemeRuna(nullptr), 0);
    EXPECT_EQ(VratiBrojEvaluacija(), -1);
    std::ofstream(mapa / "pulse.out", std::ios::binary) << ocekivano;
    EXPECT_EQ(ProvjeriIzvjestajStanja((mapa / "pulse.out").string().c_str(), nullptr), MORVIK_IZVJESTAJ_BEZ_ZBROJA);

    Izlaz("nastavak.out");
    PostaviNext(1);
    NastaviVrstu();
    ASSERT_EQ(VratiKraj(nullptr, nullptr), MORVIK_KRAJ_ZAVRSEN);
    EXPECT_EQ(::Procitaj(mapa / "nastavak.out"), ocekivano.substr(static_cast<size_t>(duljina)));
    EXPECT_EQ(VratiBrojEvaluacija(), -1);
    std::vector<int64_t> evaluacije(static_cast<size_t>(VratiNapretke(nullptr, nullptr, 0)));
    VratiNapretkeSEvaluacijama(nullptr, nullptr, evaluacije.data(), static_cast<int32_t>(evaluacije.size()));
    EXPECT_EQ(evaluacije, std::vector<int64_t>(evaluacije.size(), -1));
}
