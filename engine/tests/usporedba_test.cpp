// The engine's steady-state wheel, crossover and mutation scale against the
// reference in Referenca.h (the same operators as they were before they
// were made faster), bit for bit, on random cases: every chosen index, the
// survivors, the whole wheel, the generator's state, every gene of the
// individuals involved and of the working child, and the record. The cases
// lean on what a fast version gets wrong: wheel entries of exactly -1
// (chosen or not), entries that become -1, equal values, NaN and infinity,
// equal parents, a child that replaces one of its parents. Whole
// generations of both schemes are compared as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "engine/Operatori.h"
#include "engine/tests/Referenca.h"
#include "engine/Sheme.h"
#include "engine/Slucajno.h"
#include "engine/Stanje.h"
#include "engine/tests/TestStroja.h"

namespace {

// A million cases of each operator in the optimised build. The sanitizer
// and unoptimised builds run many times slower and take fewer, so that the
// whole test run stays quick.
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
constexpr int Slucajeva = 1'000'000;
#else
constexpr int Slucajeva = 20'000;
#endif

constexpr double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Random values that make a wheel or a blend interesting: small whole
// numbers (ties, and -1 itself), ordinary values, huge and tiny ones, NaN
// of both signs, infinities and signed zeros.
class Izvor {
public:
    explicit Izvor(uint64_t sjeme) : s_(sjeme) {}
    // splitmix64: quick, and all the cases need.
    uint64_t Rijec64()
    {
        uint64_t z = (s_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    uint32_t Rijec() { return static_cast<uint32_t>(Rijec64() >> 32); }
    uint32_t Broj(uint32_t n) { return static_cast<uint32_t>((Rijec64() >> 32) * n >> 32); }
    int32_t Izmedu(int32_t a, int32_t b) { return a + static_cast<int32_t>(Broj(static_cast<uint32_t>(b - a + 1))); }
    double Jedinicni() { return static_cast<double>(Rijec64() >> 11) * 0x1p-53; }
    bool Uz(double p) { return Jedinicni() < p; }
    // One word chooses (its low ten bits whether the value is special, the
    // next two which kind it is) and its upper bits give the number; the
    // huge and tiny ones are built from a second word's bits, the exponent
    // field drawn up to 2^1000 or down to the subnormals, no call of the
    // math library in the way. A million cases make tens of millions.
    double Vrijednost(double posebnih = 0.1)
    {
        const uint64_t r = Rijec64();
        if (static_cast<double>(r & 1023u) < posebnih * 1024.0) {
            const double posebne[] = {NaN, -NaN, Inf, -Inf, 0.0, -0.0, -1.0, std::numeric_limits<double>::denorm_min()};
            return posebne[(r >> 10) & 7u];
        }
        const uint64_t gornji = r >> 12;
        switch ((r >> 10) & 3u) {
        case 0: return static_cast<double>(static_cast<int32_t>(gornji % 7) - 3);
        case 1: return static_cast<double>(gornji) * 0x1p-52 * 200.0 - 100.0;
        default: {
            // Biased exponents 1063..2023 (2^40 up) or 0..1003 (below 2^-20).
            const uint64_t eksponent = ((r >> 10) & 3u) == 2 ? 1063 + gornji % 961 : gornji % 1004;
            const uint64_t w = Rijec64();
            return std::bit_cast<double>((w & 0x800FFFFFFFFFFFFFu) | eksponent << 52);
        }
        }
    }

private:
    uint64_t s_;
};

// Where the processor has AVX, the wheel and the blend take it in three
// cases of four and the two-lane way in the fourth, so that both are held
// to the reference; the choice goes back as it was at the end.
class ObjePutanje {
public:
    ~ObjePutanje() { SaAvx = saAvx_; }
    void Za(int slucaj) const { SaAvx = saAvx_ && slucaj % 4 != 0; }

private:
    const bool saAvx_ = SaAvx;
};

template <class T>
bool IstiBitovi(const T &a, const T &b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// ---------------------------------------------------------------- the wheel

class UsporedbaKolaTest : public TestStroja {
protected:
    void SetUp() override
    {
        TestStroja::SetUp();
        for (auto &c : jedinke_)
            c = std::make_unique<KROMOSOM>();
        baza_ = std::make_unique<POPULACIJA>();
        // Whatever lies beyond the population's size must stay as it is:
        // random at first, then what earlier cases left there.
        for (int i = 0; i < MaxJedinki; ++i) {
            baza_->Jedinke[i] = jedinke_[i].get();
            baza_->Prezivjeli[i] = izvor_.Izmedu(-5, 400);
            baza_->Eliminirani[i] = izvor_.Izmedu(-5, 400);
            baza_->Relativno[i] = izvor_.Vrijednost();
            baza_->Kum[i] = izvor_.Vrijednost();
        }
        ref_ = std::make_unique<POPULACIJA>(*baza_);
        nov_ = std::make_unique<POPULACIJA>(*baza_);
    }

    // The case's part of the population into p, the rest as p had it.
    void Prepisi(POPULACIJA &p) const
    {
        const POPULACIJA &b = *baza_;
        const size_t n = static_cast<size_t>(b.Vel);
        p.Vel = b.Vel;
        p.Najgori = b.Najgori;
        std::memcpy(p.Prezivjeli, b.Prezivjeli, n * sizeof b.Prezivjeli[0]);
        std::memcpy(p.Eliminirani, b.Eliminirani, n * sizeof b.Eliminirani[0]);
        std::memcpy(p.Relativno, b.Relativno, n * sizeof b.Relativno[0]);
        std::memcpy(p.Kum, b.Kum, n * sizeof b.Kum[0]);
    }

    // Mostly small populations, where every rule comes up often and a case
    // is quick; now and then one of any size up to the limit.
    int32_t Velicina()
    {
        const uint32_t r = izvor_.Broj(1000);
        if (r < 750)
            return izvor_.Izmedu(1, 16);
        if (r < 970)
            return izvor_.Izmedu(17, 64);
        if (r < 995)
            return izvor_.Izmedu(65, 128);
        return izvor_.Izmedu(129, MaxJedinki);
    }

    // A wheel as the statistics step builds it from the individuals' values.
    void IzVrijednosti(POPULACIJA &p)
    {
        const double posebnih = izvor_.Uz(0.5) ? 0.0 : 0.05;
        const bool jednake = izvor_.Uz(0.1);
        const double jedna = izvor_.Vrijednost(0.0);
        for (int32_t i = 0; i < p.Vel; ++i)
            p.Jedinke[i]->Dobrota = jednake ? jedna : izvor_.Vrijednost(posebnih);
        Statistika(p);
    }

    // A wheel of any values: entries of exactly -1, entries that one
    // slice or two turn into exactly -1, and NaN and infinities.
    void Proizvoljno(POPULACIJA &p)
    {
        const int32_t vel = p.Vel;
        for (int32_t i = 0; i < vel; ++i) {
            p.Jedinke[i]->Dobrota = izvor_.Vrijednost();
            p.Relativno[i] = izvor_.Uz(0.3) ? static_cast<double>(izvor_.Izmedu(0, 4)) : izvor_.Vrijednost();
        }
        p.Najgori = izvor_.Izmedu(0, vel - 1);
        Param.Max.store(izvor_.Izmedu(0, vel - 1));
        const double raspon = p.Jedinke[Param.Max.load()]->Dobrota - p.Jedinke[p.Najgori]->Dobrota;
        double kum = izvor_.Uz(0.5) ? 0.0 : izvor_.Vrijednost();
        for (int32_t j = 0; j < vel; ++j) {
            const uint32_t vrsta = izvor_.Broj(10);
            if (vrsta < 4) {
                kum += std::fabs(static_cast<double>(izvor_.Izmedu(0, 3)));
                p.Kum[j] = kum;
            } else if (vrsta < 6) {
                p.Kum[j] = -1.0;
            } else if (vrsta < 8 && j > 0) {
                // -1 once an earlier entry's slice (or two) has left.
                const int32_t i = izvor_.Izmedu(0, j - 1), i2 = izvor_.Izmedu(0, j - 1);
                p.Kum[j] = (raspon - p.Relativno[i]) - 1.0;
                if (izvor_.Uz(0.3))
                    p.Kum[j] = p.Kum[j] + (raspon - p.Relativno[i2]);
            } else {
                p.Kum[j] = izvor_.Vrijednost();
            }
        }
    }

    Izvor izvor_{20240601};
    std::unique_ptr<KROMOSOM> jedinke_[MaxJedinki];
    std::unique_ptr<POPULACIJA> baza_, ref_, nov_;
};

TEST_F(UsporedbaKolaTest, EliminationIsTheReferenceBitForBit)
{
    const ObjePutanje putanje;
    int64_t minusJedan = 0, nan = 0, ponovo = 0;
    for (int slucaj = 0; slucaj < Slucajeva; ++slucaj) {
        putanje.Za(slucaj);
        POPULACIJA &p = *baza_;
        p.Vel = Velicina();
        for (int32_t i = 0; i < p.Vel; ++i)
            p.Prezivjeli[i] = izvor_.Izmedu(-5, 400);  // stale from some other generation
        if (izvor_.Uz(0.5))
            IzVrijednosti(p);
        else
            Proizvoljno(p);
        const uint32_t r = izvor_.Broj(10);
        Param.M = r == 0 ? p.Vel : r == 1 ? p.Vel - 1 : izvor_.Izmedu(0, p.Vel);
        const uint32_t sjeme = izvor_.Rijec();
        for (int32_t j = 0; j < p.Vel; ++j) {
            minusJedan += p.Kum[j] == -1.0;
            nan += std::isnan(p.Kum[j]);
        }

        Prepisi(*ref_);
        StanjeGeneratora = sjeme;
        Referenca::Eliminacija(*ref_);
        const uint32_t generatorRef = StanjeGeneratora;

        Prepisi(*nov_);
        StanjeGeneratora = sjeme;
        Eliminacija(*nov_);

        ASSERT_EQ(StanjeGeneratora, generatorRef) << "case " << slucaj;
        if (!IstiBitovi(*nov_, *ref_)) {
            for (int32_t j = 0; j < MaxJedinki; ++j) {
                ASSERT_EQ(nov_->Eliminirani[j], ref_->Eliminirani[j]) << "case " << slucaj << " pick " << j;
                ASSERT_EQ(nov_->Prezivjeli[j], ref_->Prezivjeli[j]) << "case " << slucaj << " survivor " << j;
                ASSERT_EQ(std::bit_cast<uint64_t>(nov_->Kum[j]), std::bit_cast<uint64_t>(ref_->Kum[j]))
                    << "case " << slucaj << " entry " << j << ": " << nov_->Kum[j] << " != " << ref_->Kum[j];
            }
            FAIL() << "case " << slucaj << ": the populations differ";
        }
        // A chosen entry chosen again (a target of -1 or below).
        std::vector<bool> izabran(static_cast<size_t>(p.Vel));
        for (int32_t k = 0; k < Param.M && k < p.Vel; ++k) {
            const int32_t e = ref_->Eliminirani[k];
            if (e >= 0 && e < p.Vel) {
                ponovo += izabran[static_cast<size_t>(e)];
                izabran[static_cast<size_t>(e)] = true;
            }
        }
    }
    // The cases reach what they are meant to.
    EXPECT_GT(minusJedan, Slucajeva / 10);
    EXPECT_GT(nan, Slucajeva / 100);
    EXPECT_GT(ponovo, 0);
}

// ------------------------------------------------------------ the crossover

// Everything a crossover reads or changes, to run it twice from the same
// start: the three individuals (which may be one and the same), the
// working child, the generator and the record.
struct Krizanje {
    KROMOSOM jedinke[3];
    bool imaRadno;
    KROMOSOM radno;
    uint32_t generator;
    int32_t max;
    double maxV, zadnjiIspis;

    static Krizanje Sada(const KROMOSOM (&j)[3])
    {
        Krizanje k;  // every field set below (radno only when there is one)
        std::memcpy(k.jedinke, j, sizeof k.jedinke);
        k.imaRadno = RadnoDijete != nullptr;
        if (RadnoDijete)
            k.radno = *RadnoDijete;
        k.generator = StanjeGeneratora;
        k.max = Param.Max.load();
        k.maxV = Param.MaxV.load();
        k.zadnjiIspis = ZadnjiIspis;
        return k;
    }
    void Vrati(KROMOSOM (&j)[3]) const
    {
        std::memcpy(j, jedinke, sizeof jedinke);
        delete RadnoDijete;
        RadnoDijete = imaRadno ? new KROMOSOM(radno) : nullptr;
        StanjeGeneratora = generator;
        Param.Max.store(max);
        Param.MaxV.store(maxV);
        ZadnjiIspis = zadnjiIspis;
    }
    bool operator==(const Krizanje &o) const
    {
        return IstiBitovi(jedinke, o.jedinke) && imaRadno == o.imaRadno && (!imaRadno || IstiBitovi(radno, o.radno)) &&
               generator == o.generator && max == o.max && IstiBitovi(maxV, o.maxV) &&
               IstiBitovi(zadnjiIspis, o.zadnjiIspis);
    }
};

class UsporedbaKrizanjaTest : public TestStroja {
protected:
    void SetUp() override
    {
        TestStroja::SetUp();
        Param.Next.store(3);  // evaluations write no report line
    }

    void Postavke()
    {
        const uint32_t r = izvor_.Broj(20);
        Param.Reprezent = r < 9 ? 0 : r < 18 ? 1 : 2;
        Param.Dim = izvor_.Uz(0.8) ? izvor_.Izmedu(1, 12) : izvor_.Izmedu(-2, 44);
        Param.BrB = izvor_.Uz(0.8) ? izvor_.Izmedu(1, 31) : izvor_.Izmedu(-1, 34);
        Param.RbrFje = izvor_.Uz(0.5) ? 8 : 10;
        Param.Nisp = izvor_.Izmedu(-50, 50);
        Param.RbrGen.store(izvor_.Uz(0.2) ? 0 : izvor_.Izmedu(1, 1000));
        Param.Max.store(izvor_.Izmedu(-1, 3));
        Param.MaxV.store(izvor_.Vrijednost());
        ZadnjiIspis = izvor_.Vrijednost();
        for (int i = 0; i < Varijabli(); ++i) {
            const double a = izvor_.Vrijednost(0.02), b = izvor_.Vrijednost(0.02);
            Param.DG[i] = izvor_.Uz(0.9) ? std::fmin(a, b) : a;
            Param.GG[i] = izvor_.Uz(0.9) ? std::fmax(a, b) : b;
        }
    }

    // The variables a case sets: the operators' and one more. The rest keep
    // what earlier cases left there.
    static int32_t Varijabli() { return std::min(std::max(Param.Dim + 1, 1), MaxVarijabli); }

    void Jedinka(KROMOSOM &c, int32_t rbr)
    {
        c.BrBitova = izvor_.Uz(0.9) ? Param.BrB : izvor_.Izmedu(0, 33);
        c.Rbr = rbr;
        const bool uBitovima = izvor_.Uz(0.7) && Param.BrB > 0 && Param.BrB < 32;
        const double posebnih = izvor_.Uz(0.5) ? 0.0 : 0.1;
        for (int i = 0; i < Varijabli(); ++i) {
            c.Bin[i] = izvor_.Rijec();
            if (uBitovima)
                c.Bin[i] &= (1u << Param.BrB) - 1u;
            c.X[i] = izvor_.Vrijednost(posebnih);
        }
        c.Dobrota = izvor_.Vrijednost();
    }

    Izvor izvor_{977};
};

TEST_F(UsporedbaKrizanjaTest, CrossoverIsTheReferenceBitForBit)
{
    const ObjePutanje putanje;
    KROMOSOM j[3];
    int32_t jednakih = 0, uRoditelja = 0;
    for (int slucaj = 0; slucaj < Slucajeva; ++slucaj) {
        putanje.Za(slucaj);
        Postavke();
        for (int i = 0; i < 3; ++i)
            Jedinka(j[i], izvor_.Izmedu(0, 3));
        if (izvor_.Uz(0.3)) {
            // Equal parents, or parents equal but for one gene.
            std::memcpy(j[1].Bin, j[0].Bin, sizeof j[0].Bin);
            std::memcpy(j[1].X, j[0].X, sizeof j[0].X);
            if (izvor_.Uz(0.3)) {
                const int32_t i = izvor_.Izmedu(0, MaxVarijabli - 1);
                j[1].Bin[i] ^= 1u;
                j[1].X[i] = izvor_.Vrijednost();
            }
        }
        if (izvor_.Uz(0.05)) {
            delete RadnoDijete;
            RadnoDijete = nullptr;  // the first crossover of the process
        } else {
            if (!RadnoDijete)
                RadnoDijete = new KROMOSOM();
            Jedinka(*RadnoDijete, izvor_.Izmedu(0, 3));
        }
        StanjeGeneratora = izvor_.Rijec();

        // Who is who: a, b and the individual the child replaces, which may
        // be a parent; or the working child alone.
        const uint32_t raspored = izvor_.Broj(6);
        const int ia = 0, ib = raspored == 3 ? 0 : 1;
        const int iu = raspored == 1 ? ia : raspored == 2 ? ib : 2;
        const bool samoRadno = raspored == 4;
        jednakih += Referenca::JednakiRoditelji(j[ia], j[ib], BrojVarijabli());
        uRoditelja += iu != 2;

        const Krizanje pocetak = Krizanje::Sada(j);
        if (samoRadno)
            Referenca::Krizaj(j[ia], j[ib]);
        else
            Kopiraj(j[iu], Referenca::Krizaj(j[ia], j[ib]));
        const Krizanje ref = Krizanje::Sada(j);

        pocetak.Vrati(j);
        if (samoRadno)
            EXPECT_EQ(&Krizaj(j[ia], j[ib]), RadnoDijete);
        else
            Krizaj(j[ia], j[ib], j[iu]);
        const Krizanje nov = Krizanje::Sada(j);
        ASSERT_TRUE(nov == ref) << "case " << slucaj << ", Reprezent " << Param.Reprezent << ", Dim " << Param.Dim
                                << ", arrangement " << raspored;
    }
    EXPECT_GT(jednakih, Slucajeva / 10);
    EXPECT_GT(uRoditelja, Slucajeva / 10);
}

// ------------------------------------------------------- the mutation scale

TEST_F(UsporedbaKrizanjaTest, MutationScaleIsTheReferenceBitForBit)
{
    // A few generation counts and counters, so that calls repeat one
    // generation's exponent, move to another, and come back to it (as a
    // run taken up again from a checkpoint does).
    const int32_t maxGenovi[] = {0, 1, 3, 2000, -7, INT32_MAX, 41300};
    int32_t gen = 0, maxGen = 2000;
    for (int slucaj = 0; slucaj < Slucajeva; ++slucaj) {
        if (izvor_.Uz(0.3)) {
            maxGen = maxGenovi[izvor_.Broj(7)];
            const uint32_t r = izvor_.Broj(5);
            gen = r == 0 ? 0 : r == 1 ? maxGen : r == 2 ? INT32_MAX : izvor_.Izmedu(0, 50);
        } else if (izvor_.Uz(0.2) && gen < INT32_MAX) {
            ++gen;
        }
        Param.MaxGen = maxGen;
        Param.RbrGen.store(gen);
        const uint32_t sjeme = izvor_.Uz(0.5) ? izvor_.Rijec() : StanjeGeneratora;

        StanjeGeneratora = sjeme;
        const double ref = Referenca::SkalaMutacije();
        const uint32_t generatorRef = StanjeGeneratora;
        StanjeGeneratora = sjeme;
        const double nov = SkalaMutacije();
        ASSERT_EQ(std::bit_cast<uint64_t>(nov), std::bit_cast<uint64_t>(ref))
            << "case " << slucaj << ": RbrGen " << gen << ", MaxGen " << maxGen << ": " << nov << " != " << ref;
        ASSERT_EQ(StanjeGeneratora, generatorRef);
    }
}

// ------------------------------------------------------ whole generations

// A population and everything else a generation reads or changes.
struct Snimka {
    POPULACIJA p;
    std::vector<KROMOSOM> jedinke;
    KROMOSOM radno;
    uint32_t generator;
    int32_t max;
    double maxV, zadnjiIspis;

    static Snimka Sada()
    {
        Snimka s{};
        s.p = *Populacija;
        for (int32_t i = 0; i < Populacija->Vel; ++i)
            s.jedinke.push_back(*Populacija->Jedinke[i]);
        s.radno = *RadnoDijete;
        s.generator = StanjeGeneratora;
        s.max = Param.Max.load();
        s.maxV = Param.MaxV.load();
        s.zadnjiIspis = ZadnjiIspis;
        return s;
    }
    void Vrati() const
    {
        *Populacija = p;
        for (int32_t i = 0; i < p.Vel; ++i)
            *Populacija->Jedinke[i] = jedinke[i];
        *RadnoDijete = radno;
        StanjeGeneratora = generator;
        Param.Max.store(max);
        Param.MaxV.store(maxV);
        ZadnjiIspis = zadnjiIspis;
    }
};

void OcekujIste(const Snimka &a, const Snimka &b, int32_t gen)
{
    ASSERT_EQ(a.generator, b.generator) << "generation " << gen;
    ASSERT_TRUE(IstiBitovi(a.p, b.p)) << "generation " << gen << ": the population's arrays";
    for (size_t i = 0; i < a.jedinke.size(); ++i)
        ASSERT_TRUE(IstiBitovi(a.jedinke[i], b.jedinke[i])) << "generation " << gen << ", individual " << i;
    ASSERT_TRUE(IstiBitovi(a.radno, b.radno)) << "generation " << gen << ": the working child";
    ASSERT_EQ(a.max, b.max) << "generation " << gen;
    ASSERT_TRUE(IstiBitovi(a.maxV, b.maxV)) << "generation " << gen;
    ASSERT_TRUE(IstiBitovi(a.zadnjiIspis, b.zadnjiIspis)) << "generation " << gen;
}

struct Generacije {
    const char *ime;
    int32_t kako, reprezent, rbrFje, dim, vpop, m, brMut;
    bool posebne;  // NaN and infinities among the first values
};

void PrintTo(const Generacije &g, std::ostream *os) { *os << g.ime; }

class UsporedbaGeneracijaTest : public TestStroja, public ::testing::WithParamInterface<Generacije> {};

TEST_P(UsporedbaGeneracijaTest, GenerationsAreTheReferenceBitForBit)
{
    const Generacije &g = GetParam();
    Param.Kako = g.kako;
    Param.Reprezent = g.reprezent;
    Param.RbrFje = g.rbrFje;
    Param.Dim = g.dim;
    for (int i = 0; i < g.dim; ++i) {
        Param.DG[i] = -100.0;
        Param.GG[i] = 100.0;
    }
    Param.VPop = g.vpop;
    Param.M = g.m;
    Param.BrMut = g.brMut;
    Param.BrB = 12;
    Param.MaxGen = 60;
    Param.Next.store(3);  // no report lines
    StanjeGeneratora = 4242;
    Populacija = NovaPopulacija(g.vpop);
    KROMOSOM prvo{};
    Krizaj(*Populacija->Jedinke[0], *Populacija->Jedinke[1], prvo);  // the working child exists
    Izvor izvor(g.vpop);
    if (g.posebne)
        for (int32_t i = 0; i < g.vpop; i += 3)
            Populacija->Jedinke[i]->Dobrota = izvor.Vrijednost(0.7);

    for (int32_t gen = 0; gen < Param.MaxGen; ++gen) {
        Param.RbrGen.store(gen);
        const Snimka pocetak = Snimka::Sada();
        POPULACIJA &p = *Populacija;
        if (g.kako == 0) {
            for (int i = 0; i < 3; ++i)
                Referenca::Turnir(p);
            for (int i = 0; i < 2; ++i)
                Referenca::MutirajJednu(p);
        } else {
            Statistika(p);
            Referenca::Eliminacija(p);
            Referenca::Reprodukcija(p);
            Referenca::MutacijaSteadyState(p);
        }
        const Snimka ref = Snimka::Sada();

        pocetak.Vrati();
        if (g.kako == 0) {
            for (int i = 0; i < 3; ++i)
                Turnir(p);
            for (int i = 0; i < 2; ++i)
                MutirajJednu(p);
        } else {
            Statistika(p);
            Eliminacija(p);
            Reprodukcija(p);
            MutacijaSteadyState(p);
        }
        OcekujIste(Snimka::Sada(), ref, gen);
        if (HasFatalFailure())
            return;
    }
}

const Generacije Slucajevi[] = {
    {"steady_fp", 1, 1, 10, 10, 100, 50, 10, false},
    {"steady_fp_special", 1, 1, 10, 10, 100, 50, 10, true},
    {"steady_bin", 1, 0, 0, 3, 40, 20, 5, false},
    {"steady_all_equal", 1, 1, 8, 3, 30, 12, 4, false},
    {"steady_bin_all_equal", 1, 0, 8, 2, 30, 12, 4, false},
    {"steady_odd_dim", 1, 1, 10, 7, 41, 19, 3, true},
    {"tournament_fp", 0, 1, 10, 10, 100, 0, 0, false},
    {"tournament_bin", 0, 0, 0, 3, 20, 0, 0, false},
    {"tournament_all_equal", 0, 1, 8, 5, 10, 0, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Sheme, UsporedbaGeneracijaTest, ::testing::ValuesIn(Slucajevi),
                         [](const auto &info) { return std::string(info.param.ime); });

}  // namespace
