// The engine's elementary functions against Java's StrictMath, which is
// defined to give the results of the same algorithms bit for bit. Over a
// million arguments per function, made here from a fixed seed: the ranges the
// objectives and the mutation scale use, random bit patterns over the whole
// double range, and the special values (zeros, subnormals, infinities, NaNs,
// the algorithms' own thresholds, multiples of pi/2 near and far, pow with
// integer, half and negative exponents and 0, 1 and negative bases, atan2,
// min and max with every pair of them). The
// arguments go to a small Java program through a pipe and its results come
// back the same way, as raw little-endian doubles.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;
#endif

#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/Matematika.h"

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double PiPola = 1.5707963267948966;

uint64_t Bitovi(double x) { return std::bit_cast<uint64_t>(x); }

std::string Hex(double x)
{
    char b[64];
    std::snprintf(b, sizeof b, "%a (%016" PRIx64 ")", x, Bitovi(x));
    return b;
}

// Results that the algorithms give exactly, checked without Java: signs of
// zeros, infinities and NaNs, and powers whose exact value is a double.
TEST(MatematikaTest, ExactResults)
{
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    struct Slucaj {
        const char *izraz;
        double dobiveno, ocekivano;
    } const slucajevi[] = {
        {"sin(-0)", Sinus(-0.0), -0.0},
        {"cos(-0)", Kosinus(-0.0), 1.0},
        {"tan(-0)", Tangens(-0.0), -0.0},
        {"atan(-0)", Arkustangens(-0.0), -0.0},
        {"atan(inf)", Arkustangens(Inf), PiPola},
        {"atan(-inf)", Arkustangens(-Inf), -PiPola},
        {"cosh(-inf)", KosinusHiperbolni(-Inf), Inf},
        {"cosh(0)", KosinusHiperbolni(0.0), 1.0},
        {"cosh(800)", KosinusHiperbolni(800.0), Inf},
        {"sin(inf)", Sinus(Inf), NaN},
        {"tan(NaN)", Tangens(NaN), NaN},
        {"3^20", Potencija(3.0, 20.0), 3486784401.0},
        {"(-2)^3", Potencija(-2.0, 3.0), -8.0},
        {"(-2)^-3", Potencija(-2.0, -3.0), -0.125},
        {"(-8)^(1/3)", Potencija(-8.0, 1.0 / 3.0), NaN},
        {"(-4)^0.5", Potencija(-4.0, 0.5), NaN},
        {"(-0)^0.5", Potencija(-0.0, 0.5), 0.0},
        {"(-inf)^0.5", Potencija(-Inf, 0.5), Inf},
        {"0^-1", Potencija(0.0, -1.0), Inf},
        {"(-0)^-3", Potencija(-0.0, -3.0), -Inf},
        {"(-0)^3", Potencija(-0.0, 3.0), -0.0},
        {"1^NaN", Potencija(1.0, NaN), NaN},
        {"NaN^0", Potencija(NaN, 0.0), 1.0},
        {"(-1)^inf", Potencija(-1.0, Inf), NaN},
        {"0.5^inf", Potencija(0.5, Inf), 0.0},
        {"2^-1074", Potencija(2.0, -1074.0), 0x1p-1074},
        {"2^1024", Potencija(2.0, 1024.0), Inf},
        {"(10^2)^0.5", Potencija(Potencija(10.0, 2.0), 0.5), 10.0},
        {"exp(0)", Eksponent(0.0), 1.0},
        {"exp(-inf)", Eksponent(-Inf), 0.0},
        {"exp(710)", Eksponent(710.0), Inf},
        {"log(1)", Logaritam(1.0), 0.0},
        {"log(-0)", Logaritam(-0.0), -Inf},
        {"log(-1)", Logaritam(-1.0), NaN},
        {"log10(1000)", DekadskiLogaritam(1000.0), 3.0},
        {"log10(1e-300)", DekadskiLogaritam(1e-300), -300.0},
        {"asin(-1)", Arkussinus(-1.0), -PiPola},
        {"asin(-0)", Arkussinus(-0.0), -0.0},
        {"asin(1.5)", Arkussinus(1.5), NaN},
        {"acos(1)", Arkuskosinus(1.0), 0.0},
        {"acos(0)", Arkuskosinus(0.0), PiPola},
        {"atan2(+0, -1)", Arkustangens2(0.0, -1.0), 2 * PiPola},
        {"atan2(-0, -1)", Arkustangens2(-0.0, -1.0), -2 * PiPola},
        {"atan2(-1, -0)", Arkustangens2(-1.0, -0.0), -PiPola},
        {"atan2(1, inf)", Arkustangens2(1.0, Inf), 0.0},
        {"sinh(-0)", SinusHiperbolni(-0.0), -0.0},
        {"sinh(-inf)", SinusHiperbolni(-Inf), -Inf},
        {"tanh(inf)", TangensHiperbolni(Inf), 1.0},
        {"tanh(-30)", TangensHiperbolni(-30.0), -1.0},
        {"sqrt(-0)", Korijen(-0.0), -0.0},
        {"sqrt(-1)", Korijen(-1.0), NaN},
        {"sqrt(2^-1074)", Korijen(0x1p-1074), 0x1p-537},
        {"floor(-0.5)", ZaokruziNadolje(-0.5), -1.0},
        {"floor(-0)", ZaokruziNadolje(-0.0), -0.0},
        {"floor(0.5)", ZaokruziNadolje(0.5), 0.0},
        {"floor(-2^-1074)", ZaokruziNadolje(-0x1p-1074), -1.0},
        {"floor(-2.5)", ZaokruziNadolje(-2.5), -3.0},
        {"floor(2^52 + 0.5)", ZaokruziNadolje(0x1p52 + 1.0), 0x1p52 + 1.0},
        {"min(+0, -0)", Minimum(0.0, -0.0), -0.0},
        {"min(-0, +0)", Minimum(-0.0, 0.0), -0.0},
        {"max(-0, +0)", Maksimum(-0.0, 0.0), 0.0},
        {"max(+0, -0)", Maksimum(0.0, -0.0), 0.0},
        {"min(1, NaN)", Minimum(1.0, NaN), NaN},
        {"max(NaN, 1)", Maksimum(NaN, 1.0), NaN},
        {"max(-inf, 3)", Maksimum(-Inf, 3.0), 3.0},
    };
    for (const Slucaj &c : slucajevi) {
        if (std::isnan(c.ocekivano))
            EXPECT_TRUE(std::isnan(c.dobiveno)) << c.izraz << " = " << Hex(c.dobiveno);
        else
            EXPECT_EQ(Bitovi(c.dobiveno), Bitovi(c.ocekivano)) << c.izraz << " = " << Hex(c.dobiveno);
    }
}

// Function codes of the Java program.
enum Funkcija : int32_t {
    Sin = 0, Cos = 1, Tan = 2, Atan = 3, Cosh = 4, Pow = 5, Exp = 6, Log = 7, Log10 = 8, Asin = 9, Acos = 10,
    Atan2 = 11, Sinh = 12, Tanh = 13, Sqrt = 14, Abs = 15, Floor = 16, Min = 17, Max = 18,
};

double IzBitova(uint64_t b) { return std::bit_cast<double>(b); }
double IzRijeci(uint32_t hi, uint32_t lo) { return IzBitova((static_cast<uint64_t>(hi) << 32) | lo); }

// splitmix64: a fixed, portable stream of arguments.
class Izvor {
public:
    explicit Izvor(uint64_t sjeme) : s_(sjeme) {}
    uint64_t Sljedeci()
    {
        uint64_t z = (s_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    // Uniform in [lo, hi).
    double Jednoliko(double lo, double hi) { return lo + (hi - lo) * (static_cast<double>(Sljedeci() >> 11) * 0x1p-53); }
    // Any bit pattern: every exponent equally likely, NaNs and infinities included.
    double BiloKoji() { return IzBitova(Sljedeci()); }
    // Random sign and mantissa, binary exponent uniform in [od, do_].
    double Magnituda(int od, int do_)
    {
        const uint64_t r = Sljedeci();
        const int e = od + static_cast<int>((r >> 1) % static_cast<uint64_t>(do_ - od + 1));
        const double m = 1.0 + static_cast<double>(Sljedeci() >> 12) * 0x1p-52;
        return (r & 1u ? -1.0 : 1.0) * std::ldexp(m, e);
    }
    int64_t Cijeli(int64_t od, int64_t do_)
    {
        return od + static_cast<int64_t>(Sljedeci() % static_cast<uint64_t>(do_ - od + 1));
    }

private:
    uint64_t s_;
};

// x and its neighbours up to k steps away on either side.
void SaSusjedima(std::vector<double> &v, double x, int k = 2)
{
    v.push_back(x);
    double d = x, g = x;
    for (int i = 0; i < k; ++i) {
        d = std::nextafter(d, -Inf);
        g = std::nextafter(g, Inf);
        v.push_back(d);
        v.push_back(g);
    }
}

// The high words at which the algorithms change course (pi/4, 3pi/4,
// 2^19 pi/2, the atan intervals, ln2/2, 22, the exp and cosh overflow
// bounds, the tiny-argument bounds, ...).
constexpr uint32_t Pragovi[] = {
    0x3c800000, 0x3c900000, 0x3e200000, 0x3e300000, 0x3e400000, 0x3fd33333, 0x3fd62e42, 0x3fd62e43,
    0x3fdc0000, 0x3fe59428, 0x3fe60000, 0x3fe90000, 0x3fe921fb, 0x3fefffff, 0x3ff00000, 0x3ff0a2b2,
    0x3ff30000, 0x3ff921fb, 0x4002d97c, 0x40038000, 0x40360000, 0x4043687a, 0x40862e42, 0x408633ce,
    0x413921fb, 0x41e00000, 0x43400000, 0x43f00000, 0x44100000, 0x7fefffff,
    // asin and acos (2^-57, 1/2, 0.975), log's intervals of the mantissa
    // (sqrt(2) and the two ends of its better-accuracy band), exp's and
    // sinh's thresholds near their overflow and underflow.
    0x3c600000, 0x3fe00000, 0x3fef3333, 0x3ff00001, 0x3fe6a09c, 0x3ff6a09c, 0x3ff6147a, 0x3ff6b851,
    0x40874910, 0x40862e43,
};

// Values every function meets: signed zeros, subnormals, the extremes,
// infinities and NaNs (quiet, with payloads and signalling), the
// thresholds, powers of two, and multiples of pi/2 near and far.
std::vector<double> PosebneVrijednosti()
{
    std::vector<double> v;
    for (const double x : {0.0, 0x1p-1074, 0x1p-1073, 0x0.fffffffffffffp-1022, 0x1p-1022, 0x1.0000000000001p-1022,
                           0x1.fffffffffffffp+1023, Inf, 0.5, 1.0, 2.0, 3.0, 10.0, 100.0})
        for (const double s : {1.0, -1.0})
            v.push_back(s * x);
    for (const uint64_t nan : {0x7ff8000000000000u, 0xfff8000000000000u, 0x7ff8000000000123u, 0x7ff0000000000001u,
                               0xfff4000000000000u, 0x7fffffffffffffffu})
        v.push_back(IzBitova(nan));
    for (int i = 1; i < 64; ++i) {
        const uint64_t m = (uint64_t{1} << (i - 1)) | 1u;  // subnormals of every width
        v.push_back(IzBitova(m));
        v.push_back(-IzBitova(m));
    }
    for (const uint32_t hi : Pragovi)
        for (const double s : {1.0, -1.0}) {
            SaSusjedima(v, s * IzRijeci(hi, 0), 3);
            v.push_back(s * IzRijeci(hi, 0xffffffffu));
            v.push_back(s * IzRijeci(hi, 0x80000000u));
        }
    SaSusjedima(v, IzRijeci(0x408633ce, 0x8fb9f87d), 3);  // cosh overflows just past this
    SaSusjedima(v, -IzRijeci(0x408633ce, 0x8fb9f87d), 3);
    for (int e = -1074; e <= 1023; ++e) {
        SaSusjedima(v, std::ldexp(1.0, e), 1);
        v.push_back(-std::ldexp(1.0, e));
    }
    // Near multiples of pi/2: k pi/2 as a double and its neighbours.
    for (int k = -3000; k <= 3000; ++k)
        SaSusjedima(v, k * PiPola, 2);
    // Far ones: large k, up to where doubles are sparse, and a value known
    // to lie extremely close to a multiple of pi/2.
    for (int e = 20; e <= 1000; e += 7)
        for (const double k : {1.0, 3.0, 5.0, 7.0})
            SaSusjedima(v, std::ldexp(k, e) * PiPola, 1);
    SaSusjedima(v, std::ldexp(6381956970095103.0, 797), 3);
    SaSusjedima(v, -std::ldexp(6381956970095103.0, 797), 3);
    return v;
}

// Arguments of a one-argument function: the special values, then values
// in the ranges given, then random bit patterns.
struct Raspon {
    double lo, hi;
};

std::vector<double> JedanArgument(uint64_t sjeme, std::initializer_list<Raspon> rasponi, int32_t uRasponu,
                                  int32_t sirokih)
{
    Izvor izvor(sjeme);
    std::vector<double> v = PosebneVrijednosti();
    const int32_t poRasponu = uRasponu / static_cast<int32_t>(rasponi.size());
    for (const Raspon &r : rasponi)
        for (int32_t i = 0; i < poRasponu; ++i)
            v.push_back(izvor.Jednoliko(r.lo, r.hi));
    for (int32_t i = 0; i < sirokih; ++i)
        v.push_back(i % 2 ? izvor.BiloKoji() : izvor.Magnituda(-60, 80));
    return v;
}

// Pairs (x, y) for pow, one after the other.
std::vector<double> ArgumentiPotencije()
{
    Izvor izvor(0x504F57);
    std::vector<double> v;
    const auto Par = [&v](double x, double y) {
        v.push_back(x);
        v.push_back(y);
    };

    // Bases and exponents that decide special cases, every one with every one.
    std::vector<double> baze = {0.0, -0.0, 1.0, -1.0, Inf, -Inf, 0x1p-1074, -0x1p-1074, 0x1p-1022, 2.0, -2.0, 0.5,
                                -0.5, 3.0, -3.0, 10.0, -10.0, 0x1.fffffp-1, 0x1.00001p0, 0x1.fffffffffffffp-1,
                                0x1.0000000000001p0, -0x1.0000000000001p0, 0x1.fffffffffffffp+1023,
                                IzBitova(0x7ff8000000000000u), IzBitova(0xfff8000000000123u)};
    std::vector<double> eksponenti = {0.0, -0.0, 0.5, -0.5, 1.0, -1.0, 2.0, -2.0, 3.0, -3.0, 1.5, -1.5, Inf, -Inf,
                                      0x1p-1074, 0x1p31, 0x1p31 + 1.0, -0x1p31 - 1.0, 0x1p52 + 1.0, -0x1p52 - 1.0,
                                      0x1p53, 0x1p53 + 2.0, 0x1p64, -0x1p64, 0x1p65, 1e300, -1e300,
                                      IzBitova(0x7ff8000000000000u), IzBitova(0x7ff0000000000001u)};
    for (int i = -40; i <= 40; ++i) {
        eksponenti.push_back(i);
        eksponenti.push_back(i + 0.5);
    }
    for (int i = 0; i < 200; ++i) {
        baze.push_back(izvor.Magnituda(-1074, 1023));
        baze.push_back(izvor.Jednoliko(-100.0, 100.0));
        baze.push_back(static_cast<double>(izvor.Cijeli(-100, 100)));
    }
    for (const double x : baze)
        for (const double y : eksponenti)
            Par(x, y);

    // The objectives' own pairs.
    for (int32_t i = 0; i < 100000; ++i) {
        const double x = izvor.Jednoliko(0.0, 100.0);
        Par(x, Sinus(x));                                 // x ^ sin(x)
        Par(izvor.Jednoliko(-100.0, 400000.0), 0.5);     // square roots
        Par(izvor.Jednoliko(-1.0, 1.0), 2.0);            // squares
        Par(izvor.Magnituda(-40, 40), 2.0);               // squared residuals
        const double t = i % 2 ? static_cast<double>(izvor.Cijeli(-100, 100)) : izvor.Jednoliko(-100.0, 100.0);
        Par(t, static_cast<double>(izvor.Cijeli(0, 39)));  // polynomial terms
        Par(t, izvor.Jednoliko(-10.0, 10.0));              // power terms
        Par(t, static_cast<double>(izvor.Cijeli(-20, 20)) * 0.5);
        Par(KosinusHiperbolni(izvor.Jednoliko(-720.0, 720.0)), -2.0);  // cosh^-2
        const double e = izvor.Jednoliko(0.0, 1.0);
        Par(e, 5.0);                                                    // mutation scale's exponent
        Par(static_cast<double>(izvor.Cijeli(0, 32767)) * (1.0 / 32767.0), Potencija(e, 5.0));  // and its power
    }
    // Near 1 with large exponents, where the series for log is used.
    for (int32_t i = 0; i < 50000; ++i)
        Par(1.0 + izvor.Jednoliko(-0x1p-20, 0x1p-20), izvor.Magnituda(31, 70));
    // Wide: random magnitudes and random bit patterns.
    for (int32_t i = 0; i < 150000; ++i) {
        Par(izvor.Magnituda(-1074, 1023), izvor.Magnituda(-60, 12));
        Par(izvor.BiloKoji(), izvor.BiloKoji());
        Par(-izvor.Magnituda(-30, 30), static_cast<double>(izvor.Cijeli(-2000, 2000)));
    }
    return v;
}

// The power that keeps each base's logarithm against the plain one, bit for
// bit, on every pair above and on each of the mutation scale's bases with
// the exponents that take the plain power's shortcuts and ones that do not.
// Each base has one kept logarithm for all its exponents, in an order that
// meets it both not yet known and known, so that one filled in where the
// plain power takes no logarithm, or filled in wrongly, shows up.
TEST(MatematikaTest, PowerWithAKeptLogarithmHasThePlainPowersBits)
{
    std::vector<double> parovi = ArgumentiPotencije();
    const double eksponenti[] = {1.0, -1.0, 2.0, 0.5, -0.5, 0.0, -0.0, 0x1p-155, 0x1p31, 0x1p31 + 0x1p10,
                                 Potencija(0.5, 5.0), Potencija(1.0 - 1.0 / 41300.0, 5.0), 0.2, 1.0 - 0x1p-53,
                                 Inf, IzBitova(0x7ff8000000000000u)};
    for (int32_t d = 0; d <= 32767; ++d)
        for (const double e : eksponenti) {
            parovi.push_back(d * (1.0 / 32767.0));
            parovi.push_back(e);
        }

    std::unordered_map<uint64_t, LOGARITAM2> logaritmi;
    size_t razlika = 0, zapamcenih = 0;
    for (int krug = 0; krug < 2; ++krug)
        for (size_t i = 0; i < parovi.size(); i += 2) {
            const double x = parovi[i], y = parovi[i + 1];
            LOGARITAM2 &log2x = logaritmi[Bitovi(x)];
            zapamcenih += log2x.Visi != 0.0;
            const double s = Potencija(x, y, log2x), bez = Potencija(x, y);
            if (Bitovi(s) != Bitovi(bez) && ++razlika <= 10)
                ADD_FAILURE() << "pow(" << Hex(x) << ", " << Hex(y) << ") = " << Hex(s) << " with the kept logarithm, "
                              << Hex(bez) << " without";
        }
    const size_t parova = parovi.size() / 2;
    EXPECT_EQ(razlika, 0u) << "of " << 2 * parova << " powers";
    EXPECT_GT(zapamcenih, parova / 2) << "the kept logarithms were hardly used";

    // Where the plain power takes no logarithm, none is kept.
    for (const double x : {1.0, 0.0, -0.5, Inf, IzBitova(0x7ff8000000000000u)}) {
        LOGARITAM2 log2x;
        Potencija(x, 0.75, log2x);
        EXPECT_EQ(Bitovi(log2x.Visi), 0u) << Hex(x);
    }
    // A logarithm once known is never taken for one not known yet: its high
    // part is never 0, even right next to 1 and at the ends of the range.
    for (const double x : {0x1.fffffffffffffp-1, 0x1.0000000000001p0, 0x1p-1074, 0x1.fffffffffffffp+1023,
                           1.0 / 32767.0, 32766.0 / 32767.0})
        for (const double y : {0.75, -3.5, 0x1p31}) {
            LOGARITAM2 log2x;
            Potencija(x, y, log2x);
            EXPECT_NE(log2x.Visi, 0.0) << Hex(x) << "^" << Hex(y);
        }
}

#ifndef _WIN32
// On Linux, against Java (the Windows build's functions are checked through
// whole runs, whose reports must equal the Linux build's).

// Pairs for atan2 (y, x), min and max: every special value with every one
// (zeros of both signs, infinities, NaNs with their payloads, equal values,
// x = 1, which atan2 takes to atan), ratios y/x around 2^60 and 2^-60,
// where atan2 stops dividing, and random magnitudes and bit patterns.
std::vector<double> ParoviPosebnih(uint64_t sjeme)
{
    Izvor izvor(sjeme);
    std::vector<double> v;
    const auto Par = [&v](double a, double b) {
        v.push_back(a);
        v.push_back(b);
    };
    std::vector<double> posebne = {0.0, -0.0, 1.0, -1.0, 2.0, -0.5, Inf, -Inf, 0x1p-1074, -0x1p-1074,
                                   0x1p-1022, 0x1.fffffffffffffp+1023, -0x1.fffffffffffffp+1023,
                                   0x1.0000000000001p0, 0x1.fffffffffffffp-1, 3.0, -3.0};
    for (const uint64_t nan : {0x7ff8000000000000u, 0xfff8000000000000u, 0x7ff8000000000123u, 0x7ff0000000000001u,
                               0xfff4000000000000u})
        posebne.push_back(IzBitova(nan));
    for (int i = 0; i < 40; ++i)
        posebne.push_back(izvor.Magnituda(-1074, 1023));
    for (const double a : posebne)
        for (const double b : posebne)
            Par(a, b);
    for (int32_t i = 0; i < 100000; ++i) {
        const double x = izvor.Magnituda(-900, 900);
        const int k = static_cast<int>(izvor.Cijeli(-63, 63));
        const double m = 1.0 + static_cast<double>(izvor.Sljedeci() >> 12) * 0x1p-52;
        Par(std::ldexp(m, std::ilogb(x) + k) * (izvor.Sljedeci() & 1 ? 1.0 : -1.0), x);
    }
    for (int32_t i = 0; i < 300000; ++i) {
        Par(izvor.Jednoliko(-10.0, 10.0), izvor.Jednoliko(-10.0, 10.0));
        Par(izvor.Magnituda(-1074, 1023), izvor.Magnituda(-1074, 1023));
        Par(izvor.BiloKoji(), izvor.BiloKoji());
        const double a = izvor.Jednoliko(-1.0, 1.0);
        Par(a, i % 2 ? a : -a);
    }
    return v;
}


struct Provjera {
    const char *ime;
    Funkcija funkcija;
    double (*jedan)(double);
    double (*dva)(double, double);
    std::vector<double> (*argumenti)();
};

const Provjera Provjere[] = {
    {"sin", Sin, Sinus, nullptr,
     [] { return JedanArgument(1, {{-1e3, 1e3}, {-3.2e5, 3.2e5}, {0.0, 640.0}, {-1e4, 1e4}, {-4.0, 4.0}}, 600000, 400000); }},
    {"cos", Cos, Kosinus, nullptr,
     [] { return JedanArgument(2, {{-1e3, 1e3}, {-10.0, 10.0}, {-1e8, 1e8}, {-4.0, 4.0}}, 600000, 400000); }},
    {"tan", Tan, Tangens, nullptr,
     [] { return JedanArgument(3, {{-100.0, 100.0}, {0.0, 10.0}, {-1e4, 1e4}, {-1.6, 1.6}}, 600000, 400000); }},
    {"atan", Atan, Arkustangens, nullptr,
     [] { return JedanArgument(4, {{-100.0, 100.0}, {-3.0, 3.0}, {-1e6, 1e6}}, 600000, 400000); }},
    {"cosh", Cosh, KosinusHiperbolni, nullptr,
     [] { return JedanArgument(5, {{-30.0, 30.0}, {-1.0, 1.0}, {-720.0, 720.0}}, 600000, 400000); }},
    {"pow", Pow, nullptr, Potencija, ArgumentiPotencije},
    {"exp", Exp, Eksponent, nullptr,
     [] { return JedanArgument(6, {{-746.0, 710.0}, {-1.0, 1.0}, {-0.35, 0.35}, {-40.0, 40.0}}, 600000, 400000); }},
    {"log", Log, Logaritam, nullptr,
     [] {
         return JedanArgument(7, {{0.0, 10.0}, {0.7, 1.5}, {1.0 - 0x1p-18, 1.0 + 0x1p-18}, {0.0, 1e6}}, 600000, 400000);
     }},
    {"log10", Log10, DekadskiLogaritam, nullptr,
     [] { return JedanArgument(8, {{0.0, 10.0}, {0.7, 1.5}, {0.0, 1e9}}, 600000, 400000); }},
    {"asin", Asin, Arkussinus, nullptr,
     [] { return JedanArgument(9, {{-1.0, 1.0}, {-0.5, 0.5}, {0.97, 1.0}, {-1.0, -0.97}}, 600000, 400000); }},
    {"acos", Acos, Arkuskosinus, nullptr,
     [] { return JedanArgument(10, {{-1.0, 1.0}, {-0.5, 0.5}, {0.97, 1.0}, {-1.0, -0.97}}, 600000, 400000); }},
    {"atan2", Atan2, nullptr, Arkustangens2, [] { return ParoviPosebnih(11); }},
    {"sinh", Sinh, SinusHiperbolni, nullptr,
     [] { return JedanArgument(12, {{-30.0, 30.0}, {-1.0, 1.0}, {-720.0, 720.0}}, 600000, 400000); }},
    {"tanh", Tanh, TangensHiperbolni, nullptr,
     [] { return JedanArgument(13, {{-25.0, 25.0}, {-1.0, 1.0}, {-0x1p-40, 0x1p-40}}, 600000, 400000); }},
    {"sqrt", Sqrt, Korijen, nullptr, [] { return JedanArgument(14, {{0.0, 1e6}, {-1.0, 4.0}}, 600000, 400000); }},
    {"abs", Abs, [](double x) { return std::fabs(x); }, nullptr,
     [] { return JedanArgument(15, {{-1e6, 1e6}}, 600000, 400000); }},
    {"floor", Floor, ZaokruziNadolje, nullptr,
     [] { return JedanArgument(16, {{-2.0, 2.0}, {-1e6, 1e6}, {-0x1p53, 0x1p53}}, 600000, 400000); }},
    {"min", Min, nullptr, Minimum, [] { return ParoviPosebnih(17); }},
    {"max", Max, nullptr, Maksimum, [] { return ParoviPosebnih(18); }},
};

// ---------------------------------------------------------------------------
// The Java side.

void PisiSve(int fd, const void *p, size_t n)
{
    const char *s = static_cast<const char *>(p);
    while (n > 0) {
        const ssize_t w = ::write(fd, s, n);
        if (w <= 0)
            return;  // the reader has gone; the results will be missing
        s += w;
        n -= static_cast<size_t>(w);
    }
}

bool CitajSve(int fd, void *p, size_t n)
{
    char *s = static_cast<char *>(p);
    while (n > 0) {
        const ssize_t r = ::read(fd, s, n);
        if (r <= 0)
            return false;
        s += r;
        n -= static_cast<size_t>(r);
    }
    return true;
}

struct Odgovor {
    std::vector<double> argumenti;
    std::vector<double> java;  // one result per value
    std::string greska;        // why there are no results
};

// One check's arguments through a run of the Java program.
Odgovor PitajJavu(const Provjera &p)
{
    Odgovor o;
    o.argumenti = p.argumenti();
    const int32_t arnost = p.dva ? 2 : 1;
    const size_t n = o.argumenti.size() / static_cast<size_t>(arnost);

    int uJavu[2], izJave[2];
    if (pipe2(uJavu, O_CLOEXEC) != 0 || pipe2(izJave, O_CLOEXEC) != 0) {
        o.greska = "pipe failed";
        return o;
    }
    posix_spawn_file_actions_t akcije;
    posix_spawn_file_actions_init(&akcije);
    posix_spawn_file_actions_adddup2(&akcije, uJavu[0], 0);
    posix_spawn_file_actions_adddup2(&akcije, izJave[1], 1);
    std::string java = MORVIK_JAVA, klase = MORVIK_JAVA_KLASE;
    // The arithmetic is native or interpreted the same either way; the quick
    // compiler and the serial collector only start faster.
    std::string c1 = "-XX:TieredStopAtLevel=1", gc = "-XX:+UseSerialGC", cp = "-cp", klasa = "StrogaMatematika";
    char *argv[] = {java.data(), c1.data(), gc.data(), cp.data(), klase.data(), klasa.data(), nullptr};
    pid_t pid;
    const int rez = posix_spawn(&pid, java.c_str(), &akcije, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&akcije);
    ::close(uJavu[0]);
    ::close(izJave[1]);
    if (rez != 0) {
        ::close(uJavu[1]);
        ::close(izJave[0]);
        o.greska = "cannot start " + java + ": " + std::strerror(rez);
        return o;
    }

    std::thread pisac([&o, &p, n, fd = uJavu[1]] {
        const int32_t zaglavlje[2] = {p.funkcija, static_cast<int32_t>(n)};
        PisiSve(fd, zaglavlje, sizeof zaglavlje);
        PisiSve(fd, o.argumenti.data(), o.argumenti.size() * sizeof(double));
        ::close(fd);
    });
    o.java.resize(n);
    if (!CitajSve(izJave[0], o.java.data(), n * sizeof(double)))
        o.greska = "the Java program gave too few results";
    pisac.join();
    ::close(izJave[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (o.greska.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        o.greska = "the Java program failed";
    return o;
}

class StrictMathTest : public testing::TestWithParam<size_t> {};

TEST_P(StrictMathTest, EveryResultHasTheSameBits)
{
    if (std::string(MORVIK_JAVA).empty())
        GTEST_SKIP() << "java was not found when the build was configured (scripts/deps.sh installs it)";
    const Provjera &p = Provjere[GetParam()];
    const Odgovor o = PitajJavu(p);
    ASSERT_TRUE(o.greska.empty()) << o.greska;
    const std::vector<double> &a = o.argumenti;
    const std::vector<double> &java = o.java;

    size_t razlika = 0;
    for (size_t i = 0; i < java.size(); ++i) {
        const double nasa = p.dva ? p.dva(a[2 * i], a[2 * i + 1]) : p.jedan(a[i]);
        if (Bitovi(nasa) == Bitovi(java[i]))
            continue;
        // Java keeps no NaN's payload the same between its interpreter and
        // its compiled code (a busy machine compiles at other moments): of a
        // NaN only that it is one is Java's answer.
        if (std::isnan(nasa) && std::isnan(java[i]))
            continue;
        if (++razlika <= 10)
            ADD_FAILURE() << p.ime << "(" << Hex(p.dva ? a[2 * i] : a[i])
                          << (p.dva ? ", " + Hex(a[2 * i + 1]) : std::string()) << ") = " << Hex(nasa)
                          << ", StrictMath gives " << Hex(java[i]);
    }
    EXPECT_EQ(razlika, 0u) << "of " << java.size() << " values";
    RecordProperty("values", static_cast<int>(java.size()));
}

INSTANTIATE_TEST_SUITE_P(Functions, StrictMathTest, testing::Range<size_t>(0, std::size(Provjere)),
                         [](const testing::TestParamInfo<size_t> &i) { return std::string(Provjere[i.param].ime); });
#endif

}  // namespace
