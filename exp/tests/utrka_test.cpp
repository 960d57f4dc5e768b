// The racing tuner on a synthetic objective with a known best setting and
// noisy results: what it keeps and eliminates, its budget, and that it makes
// the same decisions when repeated and when resumed from its written state.

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exp/Utrka.h"

namespace {

using namespace morvik::exp;

// The value Trci returns for a setting that cannot produce a number; the tuner has to cope with it
// as a result like the others.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(ProcitajRaspon, RangesAndChoices)
{
    struct Slucaj {
        const char *Argument;
        // Keys and values are normalised on reading: "v=+20..030" comes back as "VELPOP=20..30",
        // without the sign and the leading zero.
        const char *Tekst;  // as read back
        uint64_t Broj;
    };
    // Broj counts both ends of a range: 20..200 in steps of 10 gives (200 - 20) / 10 + 1 = 19, and
    // without a step 20..30 gives 11. A list counts its entries.
    for (const Slucaj &s : std::vector<Slucaj>{{"VELPOP=20..200:10", "VELPOP=20..200:10", 19},
                                               {"v=+20..030", "VELPOP=20..30", 11},
                                               {"M=-4..-4", "M=-4..-4", 1},
                                               {"K_MUT=1,2,5", "K_MUT=1,2,5", 3},
                                               {"p=f,b", "REPREZENTACIJA=FP,BINARNA", 2}}) {
        const ProcitaniRaspon r = ProcitajRaspon(s.Argument);
        ASSERT_EQ(r.Greska, "") << s.Argument;
        EXPECT_EQ(r.R.Tekst(), s.Tekst);
        EXPECT_EQ(r.R.Broj(), s.Broj);
        // The normalised text must itself be readable and give an equal range, so reading it again
        // changes nothing.
        EXPECT_EQ(ProcitajRaspon(r.R.Tekst()).R, r.R);
    }
    const Raspon r = ProcitajRaspon("VELPOP=20..200:10").R;
    // Indices run from 0 to Broj() - 1, so index 18 of the 19 values is 20 + 18 * 10 = 200, the
    // upper end.
    EXPECT_EQ(r.Vrijednost(0), "20");
    EXPECT_EQ(r.Vrijednost(18), "200");

    struct Greska {
        const char *Argument;
        const char *Poruka;  // a part of it
    };
    // Each argument breaks one rule, and only a part of the message is compared, so the wording
    // around it may change. 3000000000 consists of digits only but does not fit a signed 32-bit
    // integer, and it gets the same message as text that is no number.
    for (const Greska &g : std::vector<Greska>{{"VELPOP", "KEY=LOW..HIGH"},
                                               {"X=1..2", "cannot be tuned"},
                                               {"VELPOP=30..20", "ends below its start"},
                                               {"VELPOP=20..25:10", "25 is not 20 plus a multiple of the step 10"},
                                               {"VELPOP=20..30:0", "at least 1"},
                                               {"VELPOP=a..30", "'a' is no whole number"},
                                               {"VELPOP=1..3000000000", "'3000000000' is no whole number"},
                                               {"P=1..2", "has no range"},
                                               {"K_MUT=1,,2", "a value is missing"},
                                               {"K_MUT=1,1", "given twice"}}) {
        const ProcitaniRaspon r = ProcitajRaspon(g.Argument);
        EXPECT_NE(r.Greska.find(g.Poruka), std::string::npos) << g.Argument << ": " << r.Greska;
    }
}

// The settings most tests here start from: 29 values of VELPOP, 15 of M and 4 of K_MUT, 1740
// combinations, more than the budget of 1500 runs could try. The order of the ranges matters:
// Granica, Kvaliteta and Trci read VELPOP, M and K_MUT as p[0], p[1] and p[2].
PostavkeUtrke Osnovne()
{
    PostavkeUtrke p;
    for (const char *a : {"VELPOP=20..300:10", "M=2..30:2", "K_MUT=1,2,5,10"})
        p.Rasponi.push_back(ProcitajRaspon(a).R);
    p.Budzet = 1500;
    p.Sjeme = 7;
    return p;
}

TEST(ProvjeriPostavkeUtrke, RefusesWhatCannotTune)
{
    struct Slucaj {
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*Promjena)(PostavkeUtrke &);
        const char *Poruka;
    };
    // Every case changes a fresh copy of Osnovne() in one respect. The short key in "v=1..3"
    // collides with the VELPOP range already there, because duplicates are found by the normalised
    // key.
    for (const Slucaj &s : std::vector<Slucaj>{
             {[](PostavkeUtrke &p) { p.Rasponi.clear(); }, "at least one --tune range"},
             {[](PostavkeUtrke &p) { p.Rasponi.push_back(ProcitajRaspon("v=1..3").R); }, "VELPOP is tuned twice"},
             {[](PostavkeUtrke &p) { p.Rasponi = {ProcitajRaspon("v=5..5").R}; }, "a single setting"},
             {[](PostavkeUtrke &p) { p.Budzet = 9; }, "cannot take two candidates to their first test (10 runs)"},
             {[](PostavkeUtrke &p) { p.PrviTest = 1; }, "at least 2 rounds"},
             {[](PostavkeUtrke &p) { p.Alfa = 1.0; }, "alpha"},
             {[](PostavkeUtrke &p) { p.PrvoSjeme = UINT32_MAX - 100; }, "beyond 4294967295"}}) {
        PostavkeUtrke p = Osnovne();
        s.Promjena(p);
        EXPECT_NE(ProvjeriPostavkeUtrke(p).find(s.Poruka), std::string::npos) << ProvjeriPostavkeUtrke(p);
    }
    // The unchanged settings pass, so each refusal above comes from the one change made.
    EXPECT_EQ(ProvjeriPostavkeUtrke(Osnovne()), "");
}

// The engine's limit that the candidates' settings can break here.
std::string Granica(const std::vector<Postavka> &p)
{
    // An empty string means accepted, anything else is the reason for refusal. With VELPOP 20, M
    // 18 passes and M 20 does not, so the ranges of Osnovne() do contain refused combinations.
    return std::stoi(p[1].Vrijednost) <= std::stoi(p[0].Vrijednost) - 2 ? "" : "M at most VELPOP - 2";
}

// Spreads a change in any input bit over the whole word, so that neighbouring seeds give unrelated
// noise. The arithmetic is unsigned and wraps by definition, which keeps the results the same on
// every platform.
uint64_t Mijesaj(uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The true quality of a setting: best at VELPOP 150, M 10, K_MUT 5.
double Kvaliteta(const std::vector<Postavka> &p)
{
    // Read into doubles, since (v - 150) / 100 in integers would cut most distances to 0. VELPOP
    // 200, M 20 and K_MUT 5 give -0.25 - 0.5 = -0.75; any other K_MUT costs a further 0.3.
    const double v = std::stoi(p[0].Vrijednost), m = std::stoi(p[1].Vrijednost);
    return -((v - 150) / 100) * ((v - 150) / 100) - 0.5 * ((m - 10) / 10) * ((m - 10) / 10) -
           (p[2].Vrijednost == "5" ? 0.0 : 0.3);
}

// A run: the quality with noise of spread about 0.05 that depends on the
// setting and the seed only, as a real run's result does; K_MUT 10 with
// a population under 60 gives no number.
double Trci(const std::vector<Postavka> &p, uint32_t sjeme)
{
    // Decided by the setting alone, before the seed comes in: such a setting fails with every
    // seed, which lets a test recognise it from a single run.
    if (p[2].Vrijednost == "10" && std::stoi(p[0].Vrijednost) < 60)
        return NaN;
    // The seed and then each character of the values go through the mixer in turn. No state
    // outlives the call, so a run repeated after a resume, or in another order, gives the same
    // result.
    uint64_t h = sjeme;
    for (const Postavka &x : p)
        for (const char c : x.Vrijednost)
            h = Mijesaj(h * 131 + static_cast<unsigned char>(c));
    double sum = 0.0;
    for (int i = 0; i < 4; ++i) {
        h = Mijesaj(h + i);
        // The upper 53 bits divided by 2^53 give a number in [0, 1), shifted here to be centred on
        // 0. Four of these sum to a standard deviation of sqrt(4 / 12), about 0.577, and times
        // 0.087 that is the spread of 0.05; the noise never exceeds 0.174 either way.
        sum += static_cast<double>(h >> 11) / 9007199254740992.0 - 0.5;
    }
    return Kvaliteta(p) + 0.087 * sum;
}

// Plays the part of the engine: one result for each task, in the order of the tasks. Candidate
// numbers start at 1, hence the - 1 when indexing Kandidati.
std::vector<RezultatRuna> Izvedi(const StanjeUtrke &s, const std::vector<ZadatakRuna> &z)
{
    std::vector<RezultatRuna> r;
    for (const ZadatakRuna &t : z)
        r.push_back({t.Kandidat, t.Sjeme, Trci(PostavkeKandidata(s.P, s.Kandidati[t.Kandidat - 1]), t.Sjeme)});
    return r;
}

// The whole tuning; with `prekini`, written and read back after every step
// and the batches given in two halves, as a tuning killed and resumed.
StanjeUtrke Ugodi(const PostavkeUtrke &p, bool prekini)
{
    KorakUtrke k = ZapocniUtrku(p, Granica);
    EXPECT_EQ(k.Greska, "");
    StanjeUtrke s = k.S;
    // Each pass asks for the open batch, runs it and hands the results back; the state returned
    // replaces the old one. The checks are EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    for (int korak = 0; !s.Gotova; ++korak) {
        if (prekini) {
            std::string greska;
            // From here on only the state read back is used, so anything the text fails to carry
            // shows up as a different outcome.
            const auto procitano = CitajStanje(ZapisiStanje(s), &greska);
            EXPECT_TRUE(procitano.has_value()) << greska;
            s = *procitano;
        }
        const std::vector<ZadatakRuna> z = SljedeciRunovi(s);
        EXPECT_FALSE(z.empty());
        std::vector<RezultatRuna> r = Izvedi(s, z);
        // A batch of one cannot be halved. An odd size rounds down: of 5 results, 2 go first and 3
        // follow.
        if (prekini && r.size() > 1) {
            const std::vector<RezultatRuna> prva(r.begin(), r.begin() + static_cast<std::ptrdiff_t>(r.size() / 2));
            k = PrimiRezultate(s, prva, Granica);
            EXPECT_EQ(k.Greska, "");
            // The batch still lacks the other half.
            EXPECT_EQ(SljedeciRunovi(k.S).size(), r.size() - prva.size());
            // A second round trip in the middle of a batch: the results already received must
            // survive in the text too.
            s = CitajStanje(ZapisiStanje(k.S)).value();
            r.erase(r.begin(), r.begin() + static_cast<std::ptrdiff_t>(prva.size()));
        }
        k = PrimiRezultate(s, r, Granica);
        EXPECT_EQ(k.Greska, "");
        s = k.S;
        // A guard against an endless loop. Every batch holds at least one run, so a budget of 1500
        // cannot need this many.
        if (korak > 10000) {
            ADD_FAILURE() << "the tuning does not end";
            break;
        }
    }
    return s;
}

TEST(Utrka, KeepsTheBestAndEliminatesTheWorse)
{
    const PostavkeUtrke p = Osnovne();
    const StanjeUtrke s = Ugodi(p, false);
    EXPECT_LE(s.Potroseno, p.Budzet);
    EXPECT_EQ(static_cast<int64_t>(s.Rezultati.size()), s.Potroseno);
    // With 1500 runs this asks for more than 1350 spent.
    EXPECT_GT(s.Potroseno, p.Budzet * 9 / 10);  // the budget is used
    EXPECT_GT(s.Utrka, 1);

    // Covers eliminated candidates as well as survivors: none that the engine would refuse may
    // ever have been drawn.
    for (const Kandidat &k : s.Kandidati)
        EXPECT_EQ(Granica(PostavkeKandidata(p, k)), "") << ZapisiStanje(s);
    EXPECT_GT(s.Odbijeno, 0);

    // Candidate numbers, the best first.
    const std::vector<int> poredak = PoredakZivih(s);
    ASSERT_FALSE(poredak.empty());
    const std::vector<Postavka> najbolji = PostavkeKandidata(p, s.Kandidati[poredak.front() - 1]);
    EXPECT_EQ(najbolji[2].Vrijednost, "5") << ZapisiStanje(s);
    // Allows for the noise and the grid: VELPOP 170 with M 10 has -0.04 and passes, VELPOP 180 has
    // -0.09 and does not.
    EXPECT_GT(Kvaliteta(najbolji), -0.06) << ZapisiStanje(s);
    // No survivor is clearly worse than the best (by six times the noise).
    for (const int k : poredak)
        EXPECT_GT(Kvaliteta(PostavkeKandidata(p, s.Kandidati[k - 1])), Kvaliteta(najbolji) - 0.3);

    // Tests eliminated candidates, each worse than the best it was compared
    // with in its own runs; the candidates that give no number among them.
    int testom = 0;
    std::set<int> eliminirani;
    for (const Eliminacija &e : s.Eliminacije) {
        eliminirani.insert(e.Kandidat);
        EXPECT_FALSE(s.Kandidati[e.Kandidat - 1].Ziv);
        // The p-values and the difference are checked only for eliminations by test.
        if (e.Razlog != Eliminacija::Zasto::Test)
            continue;
        ++testom;
        EXPECT_LT(e.PConover, p.Alfa);
        EXPECT_LT(e.PFriedman, p.Alfa);
        EXPECT_LT(e.Razlika, 0.0);
        EXPECT_GE(e.Sjemena, p.PrviTest);
    }
    EXPECT_GT(testom, 0);
    for (const Kandidat &k : s.Kandidati) {
        // Holds in both directions: a living candidate has no elimination on record, and a dead
        // one has one.
        EXPECT_EQ(k.Ziv, !eliminirani.count(k.Broj));
        const std::vector<Postavka> x = PostavkeKandidata(p, k);
        if (std::isnan(Trci(x, p.PrvoSjeme))) {
            EXPECT_FALSE(k.Ziv) << ImeKandidata(k.Broj);
        }
    }
    const std::string opis = OpisEliminacije(s.Eliminacije.front());
    EXPECT_NE(opis.find(ImeKandidata(s.Eliminacije.front().Kandidat)), std::string::npos) << opis;

    // The survivors' runs, for the comparison statistics.
    const std::vector<Skupina> g = SkupineKandidata(s, poredak);
    // One group for each number passed in, in the same order, so the first is the best
    // candidate's.
    ASSERT_EQ(g.size(), poredak.size());
    EXPECT_EQ(g.front().Ime, ImeKandidata(poredak.front()));
    EXPECT_GE(g.front().Ishodi.size(), static_cast<std::size_t>(p.PrviTest));
}

TEST(Utrka, SameSeedSameDecisionsAlsoWhenResumed)
{
    const PostavkeUtrke p = Osnovne();
    // The written state serves as the fingerprint of a tuning: equal texts mean the same
    // candidates, results and eliminations.
    const std::string cijela = ZapisiStanje(Ugodi(p, false));
    EXPECT_EQ(ZapisiStanje(Ugodi(p, false)), cijela);
    EXPECT_EQ(ZapisiStanje(Ugodi(p, true)), cijela);

    // Another seed must lead elsewhere; otherwise the equalities above would also hold for a tuner
    // that ignored its seed.
    PostavkeUtrke drugo = p;
    drugo.Sjeme = 8;
    EXPECT_NE(ZapisiStanje(Ugodi(drugo, false)), cijela);
}

TEST(Utrka, RefusesResultsNotAskedFor)
{
    const KorakUtrke k = ZapocniUtrku(Osnovne(), Granica);
    const std::vector<ZadatakRuna> z = SljedeciRunovi(k.S);
    ASSERT_FALSE(z.empty());
    const std::string prije = ZapisiStanje(k.S);
    // First a seed outside the batch, then the same run twice. In the second case the first entry
    // alone would be valid, so the unchanged state shows that a batch is refused as a whole and
    // not taken in part.
    for (const std::vector<RezultatRuna> &r :
         {std::vector<RezultatRuna>{{z[0].Kandidat, z[0].Sjeme + 1000, 1.0}},
          std::vector<RezultatRuna>{{z[0].Kandidat, z[0].Sjeme, 1.0}, {z[0].Kandidat, z[0].Sjeme, 2.0}}}) {
        const KorakUtrke n = PrimiRezultate(k.S, r, Granica);
        EXPECT_NE(n.Greska.find("was not asked for"), std::string::npos);
        EXPECT_EQ(ZapisiStanje(n.S), prije);
    }
}

TEST(Utrka, EndsWhenNoNewCandidateCanBeDrawn)
{
    // Two settings, one clearly better: the other goes, and nothing is left
    // to draw long before the budget is spent.
    PostavkeUtrke p;
    p.Rasponi = {ProcitajRaspon("K_MUT=1,5").R};
    p.Budzet = 1000;
    const auto provjera = [](const std::vector<Postavka> &) { return std::string(); };
    KorakUtrke k = ZapocniUtrku(p, provjera);
    ASSERT_EQ(k.Greska, "");
    while (!k.S.Gotova) {
        std::vector<RezultatRuna> r;
        // No noise here: with every seed, 5 lies exactly 1.0 above 1, so all rounds rank the two
        // alike. The seed's share only moves both by the same amount.
        for (const ZadatakRuna &z : SljedeciRunovi(k.S))
            r.push_back({z.Kandidat, z.Sjeme,
                         PostavkeKandidata(p, k.S.Kandidati[z.Kandidat - 1])[0].Vrijednost == "5" ? 1.0 + z.Sjeme * 1e-3
                                                                                                  : z.Sjeme * 1e-3});
        k = PrimiRezultate(k.S, r, provjera);
        ASSERT_EQ(k.Greska, "");
    }
    EXPECT_EQ(k.S.Kraj, "no new candidate can be drawn");
    EXPECT_LT(k.S.Potroseno, 100);
    ASSERT_EQ(PoredakZivih(k.S).size(), 1u);
    EXPECT_EQ(PostavkeKandidata(p, k.S.Kandidati[PoredakZivih(k.S).front() - 1])[0].Vrijednost, "5");
    // A finished tuning asks for no more runs, although most of the budget is left.
    EXPECT_TRUE(SljedeciRunovi(k.S).empty());
}

TEST(Utrka, StartRefusedWhenTheEngineAcceptsTooLittle)
{
    // The engine's own reason must reach the user as part of the message.
    const KorakUtrke k =
        ZapocniUtrku(Osnovne(), [](const std::vector<Postavka> &) { return std::string("M too large"); });
    EXPECT_EQ(k.Greska, "no two settings of the ranges that the engine accepts: M too large");
}

TEST(CitajStanje, RefusesDamagedText)
{
    const StanjeUtrke pocetak = ZapocniUtrku(Osnovne(), Granica).S;
    // One batch of results is taken in first, so that the text has the result lines that the cases
    // below damage.
    const std::string t = ZapisiStanje(PrimiRezultate(pocetak, Izvedi(pocetak, SljedeciRunovi(pocetak)), Granica).S);
    ASSERT_TRUE(CitajStanje(t).has_value());
    struct Slucaj {
        std::string Tekst;
        const char *Poruka;
    };
    // The space after the 1 keeps the search from matching candidate 10 and the like.
    const std::size_t kandidat = t.find("candidate 1 ");
    // Each case does one kind of damage: a changed first line, an empty line at the end, a result
    // for a candidate that does not exist, a candidate number out of sequence (the 11 skipped
    // characters are "candidate 1"), an unknown keyword, and the first result line cut out whole,
    // which leaves every line readable but the contents inconsistent.
    for (const Slucaj &s : std::vector<Slucaj>{
             {"morvik-tuning 2\n" + t.substr(t.find('\n') + 1), "line 1"},
             {t + "\n", "empty line"},
             {t + "result 999 1 0.5\n", "'result 999 1 0.5' cannot be read"},
             {t.substr(0, kandidat) + "candidate 2" + t.substr(kandidat + 11), "cannot be read"},
             {t + "bogus 1\n", "'bogus 1' cannot be read"},
             {t.substr(0, t.find("result ")) + t.substr(t.find('\n', t.find("result ")) + 1), "do not match"}}) {
        std::string greska;
        EXPECT_FALSE(CitajStanje(s.Tekst, &greska).has_value());
        EXPECT_NE(greska.find(s.Poruka), std::string::npos) << greska;
    }
}

}  // namespace
