// The elementary functions of the runs, written after the fdlibm 5.3
// algorithms (argument reduction, kernels, constants and order of
// operations), so that every platform computes the same bits. The project's
// flags (no fast-math, no contraction into fused multiply-add) keep each
// operation as written here.
//
// The algorithms and constants come from fdlibm, which carries this notice:
//
// ====================================================
// Copyright (C) 1993 by Sun Microsystems, Inc. All rights reserved.
//
// Developed at SunSoft, a Sun Microsystems, Inc. business.
// Permission to use, copy, modify, and distribute this
// software is freely granted, provided that this notice
// is preserved.
// ====================================================
//
// ====================================================
// Copyright (C) 2004 by Sun Microsystems, Inc. All rights reserved.
//
// Permission to use, copy, modify, and distribute this
// software is freely granted, provided that this notice
// is preserved.
// ====================================================
#include "engine/Matematika.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/Par.h"  // UVIJEK_UMETNI

namespace {

// The two 32-bit halves of a double, as the algorithms read and write them.
inline int32_t Hi(double x) { return static_cast<int32_t>(std::bit_cast<uint64_t>(x) >> 32); }
inline uint32_t Lo(double x) { return static_cast<uint32_t>(std::bit_cast<uint64_t>(x)); }
inline double IzRijeci(int32_t hi, uint32_t lo)
{
    return std::bit_cast<double>((static_cast<uint64_t>(static_cast<uint32_t>(hi)) << 32) | lo);
}
inline double SaHi(double x, int32_t hi) { return IzRijeci(hi, Lo(x)); }
inline double SaLo(double x, uint32_t lo) { return IzRijeci(Hi(x), lo); }
// Adds k to the binary exponent of a normal x (no overflow, no underflow).
inline double DodajEksponent(double x, int32_t k)
{
    return SaHi(x, static_cast<int32_t>(static_cast<uint32_t>(Hi(x)) + (static_cast<uint32_t>(k) << 20)));
}

constexpr double Jedan = 1.0;
constexpr double Ogromno = 1.0e300;
constexpr double Sicusno = 1.0e-300;
constexpr double Dva24 = 1.67772160000000000000e+07;   // 0x41700000 00000000
constexpr double DvaM24 = 5.96046447753906250000e-08;  // 0x3E700000 00000000

// x * 2^n, rounded once when the result is subnormal.
double Skaliraj(double x, int32_t n)
{
    constexpr double Dva54 = 1.80143985094819840000e+16;   // 0x43500000 00000000
    constexpr double DvaM54 = 5.55111512312578270212e-17;  // 0x3C900000 00000000
    int32_t hx = Hi(x);
    const uint32_t lx = Lo(x);
    int32_t k = (hx & 0x7ff00000) >> 20;
    if (k == 0) {
        if ((lx | static_cast<uint32_t>(hx & 0x7fffffff)) == 0)
            return x;
        x *= Dva54;
        hx = Hi(x);
        k = ((hx & 0x7ff00000) >> 20) - 54;
        if (n < -50000)
            return Sicusno * x;
    }
    if (k == 0x7ff)
        return x + x;
    // In 64 bits, k + n cannot wrap round for any n.
    int64_t e = static_cast<int64_t>(k) + n;
    if (e > 0x7fe)
        return Ogromno * std::copysign(Ogromno, x);
    if (e > 0)
        return SaHi(x, static_cast<int32_t>((static_cast<uint32_t>(hx) & 0x800fffffu) | (static_cast<uint32_t>(e) << 20)));
    if (e <= -54)
        return Sicusno * std::copysign(Sicusno, x);
    e += 54;
    x = SaHi(x, static_cast<int32_t>((static_cast<uint32_t>(hx) & 0x800fffffu) | (static_cast<uint32_t>(e) << 20)));
    return x * DvaM54;
}

// --- Reduction by pi/2 ---------------------------------------------------

// 2/pi in 24-bit pieces, 396 hex digits.
constexpr int32_t DvaKrozPi[] = {
    0xA2F983, 0x6E4E44, 0x1529FC, 0x2757D1, 0xF534DD, 0xC0DB62, 0x95993C, 0x439041, 0xFE5163, 0xABDEBB, 0xC561B7,
    0x246E3A, 0x424DD2, 0xE00649, 0x2EEA09, 0xD1921C, 0xFE1DEB, 0x1CB129, 0xA73EE8, 0x8235F5, 0x2EBB44, 0x84E99C,
    0x7026B4, 0x5F7E41, 0x3991D6, 0x398353, 0x39F49C, 0x845F8B, 0xBDF928, 0x3B1FF8, 0x97FFDE, 0x05980F, 0xEF2F11,
    0x8B5A0A, 0x6D1F6D, 0x367ECF, 0x27CB09, 0xB74F46, 0x3F669E, 0x5FEA2D, 0x7527BA, 0xC7EBE5, 0xF17B3D, 0x0739F7,
    0x8A5292, 0xEA6BFB, 0x5FB11F, 0x8D5D08, 0x560330, 0x46FC7B, 0x6BABF0, 0xCFBC20, 0x9AF436, 0x1DA9E3, 0x91615E,
    0xE61B08, 0x659985, 0x5F14A0, 0x68408D, 0xFFD880, 0x4D7327, 0x310606, 0x1556CA, 0x73A8C9, 0x60E27B, 0xC08C6B,
};

// pi/2 in 24-bit pieces.
constexpr double PiPolaKomadi[] = {
    1.57079625129699707031e+00,  // 0x3FF921FB 40000000
    7.54978941586159635335e-08,  // 0x3E74442D 00000000
    5.39030252995776476554e-15,  // 0x3CF84698 80000000
    3.28200341580791294123e-22,  // 0x3B78CC51 60000000
    1.27065575308067607349e-29,  // 0x39F01B83 80000000
    1.22933308981111328932e-36,  // 0x387A2520 40000000
    2.73370053816464559624e-44,  // 0x36E38222 80000000
    2.16741683877804819444e-51,  // 0x3569F31D 00000000
};

// The remainder of a large x (given as nx 24-bit pieces, x[0] scaled by
// 2^e0) by pi/2, in y[0] + y[1]; returns the last three bits of the quotient.
// Works in 24-bit chunks of x * 2/pi and skips the part of the product that
// is a multiple of 8, so its cost does not grow with the exponent.
int32_t OstatakVelikog(const double *x, double *y, int32_t e0, int32_t nx)
{
    constexpr int32_t jk = 4;  // terms of 2/pi to start with, for 53-bit results
    constexpr int32_t jp = jk;
    int32_t iq[20];
    double f[20], q[20];
    double fq[20] = {};  // every entry used is set; the zeros only quiet the compiler

    const int32_t jx = nx - 1;
    int32_t jv = (e0 - 3) / 24;
    if (jv < 0)
        jv = 0;
    int32_t q0 = e0 - 24 * (jv + 1);

    int32_t j = jv - jx;
    const int32_t m = jx + jk;
    for (int32_t i = 0; i <= m; ++i, ++j)
        f[i] = j < 0 ? 0.0 : static_cast<double>(DvaKrozPi[j]);

    for (int32_t i = 0; i <= jk; ++i) {
        double fw = 0.0;
        for (j = 0; j <= jx; ++j)
            fw += x[j] * f[jx + i - j];
        q[i] = fw;
    }

    int32_t jz = jk;
    int32_t n, ih;
    double z;
    for (;;) {
        // Distil q[] into 24-bit integers, last first.
        int32_t i = 0;
        z = q[jz];
        for (j = jz; j > 0; ++i, --j) {
            const double fw = static_cast<double>(static_cast<int32_t>(DvaM24 * z));
            iq[i] = static_cast<int32_t>(z - Dva24 * fw);
            z = q[j - 1] + fw;
        }

        z = Skaliraj(z, q0);
        z -= 8.0 * std::floor(z * 0.125);
        n = static_cast<int32_t>(z);
        z -= static_cast<double>(n);
        ih = 0;
        if (q0 > 0) {
            i = iq[jz - 1] >> (24 - q0);
            n += i;
            iq[jz - 1] -= i << (24 - q0);
            ih = iq[jz - 1] >> (23 - q0);
        } else if (q0 == 0) {
            ih = iq[jz - 1] >> 23;
        } else if (z >= 0.5) {
            ih = 2;
        }

        if (ih > 0) {  // the fraction is at least 1/2: take 1 - it
            n += 1;
            int32_t carry = 0;
            for (i = 0; i < jz; ++i) {
                j = iq[i];
                if (carry == 0) {
                    if (j != 0) {
                        carry = 1;
                        iq[i] = 0x1000000 - j;
                    }
                } else {
                    iq[i] = 0xffffff - j;
                }
            }
            if (q0 > 0) {
                switch (q0) {
                case 1: iq[jz - 1] &= 0x7fffff; break;
                case 2: iq[jz - 1] &= 0x3fffff; break;
                }
            }
            if (ih == 2) {
                z = Jedan - z;
                if (carry != 0)
                    z -= Skaliraj(Jedan, q0);
            }
        }

        // A zero fraction so far may only mean too few terms: take more.
        if (z != 0.0)
            break;
        j = 0;
        for (i = jz - 1; i >= jk; --i)
            j |= iq[i];
        if (j != 0)
            break;
        int32_t k = 1;
        while (iq[jk - k] == 0)
            ++k;
        for (i = jz + 1; i <= jz + k; ++i) {
            f[jx + i] = static_cast<double>(DvaKrozPi[jv + i]);
            double fw = 0.0;
            for (j = 0; j <= jx; ++j)
                fw += x[j] * f[jx + i - j];
            q[i] = fw;
        }
        jz += k;
    }

    // Chop off zero terms, or split the last one into 24-bit pieces.
    if (z == 0.0) {
        jz -= 1;
        q0 -= 24;
        while (iq[jz] == 0) {
            --jz;
            q0 -= 24;
        }
    } else {
        z = Skaliraj(z, -q0);
        if (z >= Dva24) {
            const double fw = static_cast<double>(static_cast<int32_t>(DvaM24 * z));
            iq[jz] = static_cast<int32_t>(z - Dva24 * fw);
            jz += 1;
            q0 += 24;
            iq[jz] = static_cast<int32_t>(fw);
        } else {
            iq[jz] = static_cast<int32_t>(z);
        }
    }

    double fw = Skaliraj(Jedan, q0);
    for (int32_t i = jz; i >= 0; --i) {
        q[i] = fw * static_cast<double>(iq[i]);
        fw *= DvaM24;
    }

    for (int32_t i = jz; i >= 0; --i) {
        fw = 0.0;
        for (int32_t k = 0; k <= jp && k <= jz - i; ++k)
            fw += PiPolaKomadi[k] * q[i + k];
        fq[jz - i] = fw;
    }

    fw = 0.0;
    for (int32_t i = jz; i >= 0; --i)
        fw += fq[i];
    y[0] = ih == 0 ? fw : -fw;
    fw = fq[0] - fw;
    for (int32_t i = 1; i <= jz; ++i)
        fw += fq[i];
    y[1] = ih == 0 ? fw : -fw;
    return n & 7;
}

constexpr int32_t VisokeRijeciNPiPola[] = {
    0x3FF921FB, 0x400921FB, 0x4012D97C, 0x401921FB, 0x401F6A7A, 0x4022D97C, 0x4025FDBB, 0x402921FB,
    0x402C463A, 0x402F6A7A, 0x4031475C, 0x4032D97C, 0x40346B9C, 0x4035FDBB, 0x40378FDB, 0x403921FB,
    0x403AB41B, 0x403C463A, 0x403DD85A, 0x403F6A7A, 0x40407E4C, 0x4041475C, 0x4042106C, 0x4042D97C,
    0x4043A28C, 0x40446B9C, 0x404534AC, 0x4045FDBB, 0x4046C6CB, 0x40478FDB, 0x404858EB, 0x404921FB,
};

// x - n * pi/2 in y[0] + y[1], |y| <= pi/4 or so; returns n.
int32_t OstatakPiPola(double x, double *y)
{
    constexpr double Pola = 5.00000000000000000000e-01;
    constexpr double InvPiPola = 6.36619772367581382433e-01;  // 0x3FE45F30 6DC9C883, 53 bits of 2/pi
    constexpr double PiPola1 = 1.57079632673412561417e+00;    // 0x3FF921FB 54400000, first 33 bits of pi/2
    constexpr double PiPola1t = 6.07710050650619224932e-11;   // 0x3DD0B461 1A626331, pi/2 - PiPola1
    constexpr double PiPola2 = 6.07710050630396597660e-11;    // 0x3DD0B461 1A600000, second 33 bits
    constexpr double PiPola2t = 2.02226624879595063154e-21;   // 0x3BA3198A 2E037073, pi/2 - (PiPola1 + PiPola2)
    constexpr double PiPola3 = 2.02226624871116645580e-21;    // 0x3BA3198A 2E000000, third 33 bits
    constexpr double PiPola3t = 8.47842766036889956997e-32;   // 0x397B839A 252049C1, the rest

    const int32_t hx = Hi(x);
    const int32_t ix = hx & 0x7fffffff;
    if (ix <= 0x3fe921fb) {  // |x| ~<= pi/4
        y[0] = x;
        y[1] = 0;
        return 0;
    }
    if (ix < 0x4002d97c) {  // |x| < 3pi/4: n = +-1
        if (hx > 0) {
            double z = x - PiPola1;
            if (ix != 0x3ff921fb) {
                y[0] = z - PiPola1t;
                y[1] = (z - y[0]) - PiPola1t;
            } else {  // near pi/2: 33+33+53 bits of pi
                z -= PiPola2;
                y[0] = z - PiPola2t;
                y[1] = (z - y[0]) - PiPola2t;
            }
            return 1;
        }
        double z = x + PiPola1;
        if (ix != 0x3ff921fb) {
            y[0] = z + PiPola1t;
            y[1] = (z - y[0]) + PiPola1t;
        } else {
            z += PiPola2;
            y[0] = z + PiPola2t;
            y[1] = (z - y[0]) + PiPola2t;
        }
        return -1;
    }
    if (ix <= 0x413921fb) {  // |x| ~<= 2^19 * pi/2
        double t = std::fabs(x);
        const int32_t n = static_cast<int32_t>(t * InvPiPola + Pola);
        const double fn = static_cast<double>(n);
        double r = t - fn * PiPola1;
        double w = fn * PiPola1t;
        if (n < 32 && ix != VisokeRijeciNPiPola[n - 1]) {
            y[0] = r - w;  // no cancellation
        } else {
            const int32_t j = ix >> 20;
            y[0] = r - w;
            int32_t i = j - ((Hi(y[0]) >> 20) & 0x7ff);
            if (i > 16) {  // a second round, good to 118 bits
                t = r;
                w = fn * PiPola2;
                r = t - w;
                w = fn * PiPola2t - ((t - r) - w);
                y[0] = r - w;
                i = j - ((Hi(y[0]) >> 20) & 0x7ff);
                if (i > 49) {  // a third, 151 bits, covers every case
                    t = r;
                    w = fn * PiPola3;
                    r = t - w;
                    w = fn * PiPola3t - ((t - r) - w);
                    y[0] = r - w;
                }
            }
        }
        y[1] = (r - y[0]) - w;
        if (hx < 0) {
            y[0] = -y[0];
            y[1] = -y[1];
            return -n;
        }
        return n;
    }
    if (ix >= 0x7ff00000) {  // inf or NaN
        y[0] = y[1] = x - x;
        return 0;
    }
    // Large |x|: three 24-bit pieces of |x| scaled near 2^23.
    const int32_t e0 = (ix >> 20) - 1046;
    double z = IzRijeci(ix - (e0 << 20), Lo(x));
    double tx[3];
    for (int32_t i = 0; i < 2; ++i) {
        tx[i] = static_cast<double>(static_cast<int32_t>(z));
        z = (z - tx[i]) * Dva24;
    }
    tx[2] = z;
    int32_t nx = 3;
    while (tx[nx - 1] == 0.0)
        --nx;
    const int32_t n = OstatakVelikog(tx, y, e0, nx);
    if (hx < 0) {
        y[0] = -y[0];
        y[1] = -y[1];
        return -n;
    }
    return n;
}

// --- Kernels on [-pi/4, pi/4]; y is the tail of x -------------------------

// Sine by a polynomial of degree 13; iy = 0 when the tail is zero.
double JezgraSinusa(double x, double y, int32_t iy)
{
    constexpr double Pola = 5.00000000000000000000e-01;
    constexpr double S1 = -1.66666666666666324348e-01;  // 0xBFC55555 55555549
    constexpr double S2 = 8.33333333332248946124e-03;   // 0x3F811111 1110F8A6
    constexpr double S3 = -1.98412698298579493134e-04;  // 0xBF2A01A0 19C161D5
    constexpr double S4 = 2.75573137070700676789e-06;   // 0x3EC71DE3 57B1FE7D
    constexpr double S5 = -2.50507602534068634195e-08;  // 0xBE5AE5E6 8A2B9CEB
    constexpr double S6 = 1.58969099521155010221e-10;   // 0x3DE5D93A 5ACFD57C

    const int32_t ix = Hi(x) & 0x7fffffff;
    if (ix < 0x3e400000 && static_cast<int32_t>(x) == 0)  // |x| < 2^-27
        return x;
    const double z = x * x;
    const double v = z * x;
    const double r = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
    if (iy == 0)
        return x + v * (S1 + z * r);
    return x - ((z * (Pola * y - v * r) - y) - v * S1);
}

// Cosine by a polynomial of degree 14.
double JezgraKosinusa(double x, double y)
{
    constexpr double C1 = 4.16666666666666019037e-02;   // 0x3FA55555 5555554C
    constexpr double C2 = -1.38888888888741095749e-03;  // 0xBF56C16C 16C15177
    constexpr double C3 = 2.48015872894767294178e-05;   // 0x3EFA01A0 19CB1590
    constexpr double C4 = -2.75573143513906633035e-07;  // 0xBE927E4F 809C52AD
    constexpr double C5 = 2.08757232129817482790e-09;   // 0x3E21EE9E BDB4B1C4
    constexpr double C6 = -1.13596475577881948265e-11;  // 0xBDA8FAE9 BE8838D4

    const int32_t ix = Hi(x) & 0x7fffffff;
    if (ix < 0x3e400000 && static_cast<int32_t>(x) == 0)  // |x| < 2^-27
        return Jedan;
    const double z = x * x;
    const double r = z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
    if (ix < 0x3FD33333)  // |x| < 0.3
        return Jedan - (0.5 * z - (z * r - x * y));
    // 1 - qx and x*x/2 - qx are exact and keep the subtraction accurate.
    const double qx = ix > 0x3fe90000 ? 0.28125 : IzRijeci(ix - 0x00200000, 0);
    const double hz = 0.5 * z - qx;
    const double a = Jedan - qx;
    return a - (hz - (z * r - x * y));
}

// tan(x + y) when iy = 1, -1/tan(x + y) when iy = -1.
double JezgraTangensa(double x, double y, int32_t iy)
{
    constexpr double T[] = {
        3.33333333333334091986e-01,   // 3FD55555 55555563
        1.33333333333201242699e-01,   // 3FC11111 1110FE7A
        5.39682539762260521377e-02,   // 3FABA1BA 1BB341FE
        2.18694882948595424599e-02,   // 3F9664F4 8406D637
        8.86323982359930005737e-03,   // 3F8226E3 E96E8493
        3.59207910759131235356e-03,   // 3F6D6D22 C9560328
        1.45620945432529025516e-03,   // 3F57DBC8 FEE08315
        5.88041240820264096874e-04,   // 3F4344D8 F2F26501
        2.46463134818469906812e-04,   // 3F3026F7 1A8D1068
        7.81794442939557092300e-05,   // 3F147E88 A03792A6
        7.14072491382608190305e-05,   // 3F12B80F 32F0A7E9
        -1.85586374855275456654e-05,  // BEF375CB DB605373
        2.59073051863633712884e-05,   // 3EFB2A70 74BF7AD4
    };
    constexpr double PiCetvrt = 7.85398163397448278999e-01;    // 3FE921FB 54442D18
    constexpr double PiCetvrtLo = 3.06161699786838301793e-17;  // 3C81A626 33145C07

    // -1/(x + y) with the error of the division corrected.
    const auto MinusObrnuto = [](double w, double x, double r) {
        const double z = SaLo(w, 0);
        const double v = r - (z - x);  // z + v = x + r
        const double a = -1.0 / w;
        const double t = SaLo(a, 0);
        const double s = 1.0 + t * z;
        return t + a * (s + t * v);
    };

    const int32_t hx = Hi(x);
    const int32_t ix = hx & 0x7fffffff;
    if (ix < 0x3e300000 && static_cast<int32_t>(x) == 0) {  // |x| < 2^-28
        if (((static_cast<uint32_t>(ix) | Lo(x)) | static_cast<uint32_t>(iy + 1)) == 0)
            return Jedan / std::fabs(x);
        if (iy == 1)
            return x;
        return MinusObrnuto(x + y, x, y);
    }
    if (ix >= 0x3FE59428) {  // |x| >= 0.6744: tan(pi/4 - y) from tan(y)
        if (hx < 0) {
            x = -x;
            y = -y;
        }
        const double z = PiCetvrt - x;
        const double w = PiCetvrtLo - y;
        x = z + w;
        y = 0.0;
    }
    const double z = x * x;
    double w = z * z;
    // x^5 (T1 + x^2 T2 + ...) as an odd and an even polynomial in x^4.
    double r = T[1] + w * (T[3] + w * (T[5] + w * (T[7] + w * (T[9] + w * T[11]))));
    double v = z * (T[2] + w * (T[4] + w * (T[6] + w * (T[8] + w * (T[10] + w * T[12])))));
    const double s = z * x;
    r = y + z * (s * (r + v) + y);
    r += T[0] * s;
    w = x + r;
    if (ix >= 0x3FE59428) {
        v = static_cast<double>(iy);
        return static_cast<double>(1 - ((hx >> 30) & 2)) * (v - 2.0 * (x - (w * w / (w + v) - r)));
    }
    if (iy == 1)
        return w;
    return MinusObrnuto(w, x, r);
}

// --- Exponentials ---------------------------------------------------------

constexpr double Ln2Hi = 6.93147180369123816490e-01;  // 0x3fe62e42 fee00000
constexpr double Ln2Lo = 1.90821492927058770002e-10;  // 0x3dea39ef 35793c76
constexpr double InvLn2 = 1.44269504088896338700e+00;  // 0x3ff71547 652b82fe
constexpr double PragPreljeva = 7.09782712893383973096e+02;  // 0x40862E42 FEFA39EF

}  // namespace

// e^x: x = k ln2 + r with |r| <= ln2/2, e^r by a rational approximation.
double Eksponent(double x)
{
    constexpr double PragPodljeva = -7.45133219101941108420e+02;  // 0xc0874910 D52D3051
    constexpr double DvaM1000 = 9.33263618503218878990e-302;      // 2^-1000
    constexpr double P1 = 1.66666666666666019037e-01;   // 0x3FC55555 5555553E
    constexpr double P2 = -2.77777777770155933842e-03;  // 0xBF66C16C 16BEBD93
    constexpr double P3 = 6.61375632143793436117e-05;   // 0x3F11566A AF25DE2C
    constexpr double P4 = -1.65339022054652515390e-06;  // 0xBEBBBD41 C5D26BF1
    constexpr double P5 = 4.13813679705723846039e-08;   // 0x3E663769 72BEA4D0
    constexpr double Polovina[2] = {0.5, -0.5};

    uint32_t hx = static_cast<uint32_t>(Hi(x));
    const int32_t xsb = static_cast<int32_t>((hx >> 31) & 1);
    hx &= 0x7fffffff;

    if (hx >= 0x40862E42) {  // |x| >= 709.78...
        if (hx >= 0x7ff00000) {
            if (((hx & 0xfffff) | Lo(x)) != 0)
                return x + x;  // NaN
            return xsb == 0 ? x : 0.0;
        }
        if (x > PragPreljeva)
            return Ogromno * Ogromno;
        if (x < PragPodljeva)
            return DvaM1000 * DvaM1000;
    }

    double hi = 0.0, lo = 0.0;
    int32_t k = 0;
    if (hx > 0x3fd62e42) {  // |x| > ln2/2
        if (hx < 0x3FF0A2B2) {  // and < 1.5 ln2
            hi = xsb == 0 ? x - Ln2Hi : x + Ln2Hi;
            lo = xsb == 0 ? Ln2Lo : -Ln2Lo;
            k = 1 - xsb - xsb;
        } else {
            k = static_cast<int32_t>(InvLn2 * x + Polovina[xsb]);
            const double t = k;
            hi = x - t * Ln2Hi;  // exact
            lo = t * Ln2Lo;
        }
        x = hi - lo;
    } else if (hx < 0x3e300000) {  // |x| < 2^-28
        if (Ogromno + x > Jedan)
            return Jedan + x;
    }

    const double t = x * x;
    const double c = x - t * (P1 + t * (P2 + t * (P3 + t * (P4 + t * P5))));
    if (k == 0)
        return Jedan - ((x * c) / (c - 2.0) - x);
    const double y = Jedan - ((lo - (x * c) / (2.0 - c)) - hi);
    if (k >= -1021)
        return DodajEksponent(y, k);
    return DodajEksponent(y, k + 1000) * DvaM1000;
}

namespace {

// e^x - 1, accurate near zero.
double EksponentMinusJedan(double x)
{
    constexpr double Q1 = -3.33333333333331316428e-02;  // BFA11111 111110F4
    constexpr double Q2 = 1.58730158725481460165e-03;   // 3F5A01A0 19FE5585
    constexpr double Q3 = -7.93650757867487942473e-05;  // BF14CE19 9EAADBB7
    constexpr double Q4 = 4.00821782732936239552e-06;   // 3ED0CFCA 86E65239
    constexpr double Q5 = -2.01099218183624371326e-07;  // BE8AFDB7 6E09C32D

    uint32_t hx = static_cast<uint32_t>(Hi(x));
    const bool negativan = (hx & 0x80000000u) != 0;
    hx &= 0x7fffffff;

    if (hx >= 0x4043687A) {  // |x| >= 56 ln2
        if (hx >= 0x40862E42) {  // |x| >= 709.78...
            if (hx >= 0x7ff00000) {
                if (((hx & 0xfffff) | Lo(x)) != 0)
                    return x + x;  // NaN
                return negativan ? -1.0 : x;
            }
            if (x > PragPreljeva)
                return Ogromno * Ogromno;
        }
        if (negativan && x + Sicusno < 0.0)
            return Sicusno - Jedan;  // -1
    }

    double c = 0.0;
    int32_t k = 0;
    if (hx > 0x3fd62e42) {  // |x| > ln2/2
        double hi, lo;
        if (hx < 0x3FF0A2B2) {  // and < 1.5 ln2
            if (!negativan) {
                hi = x - Ln2Hi;
                lo = Ln2Lo;
                k = 1;
            } else {
                hi = x + Ln2Hi;
                lo = -Ln2Lo;
                k = -1;
            }
        } else {
            k = static_cast<int32_t>(InvLn2 * x + (negativan ? -0.5 : 0.5));
            const double t = k;
            hi = x - t * Ln2Hi;  // exact
            lo = t * Ln2Lo;
        }
        x = hi - lo;
        c = (hi - x) - lo;
    } else if (hx < 0x3c900000) {  // |x| < 2^-54
        const double t = Ogromno + x;
        return x - (t - (Ogromno + x));
    }

    const double hfx = 0.5 * x;
    const double hxs = x * hfx;
    const double r1 = Jedan + hxs * (Q1 + hxs * (Q2 + hxs * (Q3 + hxs * (Q4 + hxs * Q5))));
    double t = 3.0 - r1 * hfx;
    double e = hxs * ((r1 - t) / (6.0 - x * t));
    if (k == 0)
        return x - (x * e - hxs);
    e = (x * (e - c) - c);
    e -= hxs;
    if (k == -1)
        return 0.5 * (x - e) - 0.5;
    if (k == 1) {
        if (x < -0.25)
            return -2.0 * (e - (x + 0.5));
        return Jedan + 2.0 * (x - e);
    }
    if (k <= -2 || k > 56) {
        const double y = DodajEksponent(Jedan - (e - x), k);
        return y - Jedan;
    }
    if (k < 20) {
        t = IzRijeci(0x3ff00000 - (0x200000 >> k), 0);  // 1 - 2^-k
        return DodajEksponent(t - (e - x), k);
    }
    t = IzRijeci((0x3ff - k) << 20, 0);  // 2^-k
    double y = x - (e + t);
    y += Jedan;
    return DodajEksponent(y, k);
}

}  // namespace

// --- The functions --------------------------------------------------------

double Sinus(double x)
{
    const int32_t ix = Hi(x) & 0x7fffffff;
    if (ix <= 0x3fe921fb)
        return JezgraSinusa(x, 0.0, 0);
    if (ix >= 0x7ff00000)
        return x - x;
    double y[2];
    const int32_t n = OstatakPiPola(x, y);
    switch (n & 3) {
    case 0: return JezgraSinusa(y[0], y[1], 1);
    case 1: return JezgraKosinusa(y[0], y[1]);
    case 2: return -JezgraSinusa(y[0], y[1], 1);
    default: return -JezgraKosinusa(y[0], y[1]);
    }
}

double Kosinus(double x)
{
    const int32_t ix = Hi(x) & 0x7fffffff;
    if (ix <= 0x3fe921fb)
        return JezgraKosinusa(x, 0.0);
    if (ix >= 0x7ff00000)
        return x - x;
    double y[2];
    const int32_t n = OstatakPiPola(x, y);
    switch (n & 3) {
    case 0: return JezgraKosinusa(y[0], y[1]);
    case 1: return -JezgraSinusa(y[0], y[1], 1);
    case 2: return -JezgraKosinusa(y[0], y[1]);
    default: return JezgraSinusa(y[0], y[1], 1);
    }
}

double Tangens(double x)
{
    const int32_t ix = Hi(x) & 0x7fffffff;
    if (ix <= 0x3fe921fb)
        return JezgraTangensa(x, 0.0, 1);
    if (ix >= 0x7ff00000)
        return x - x;
    double y[2];
    const int32_t n = OstatakPiPola(x, y);
    return JezgraTangensa(y[0], y[1], 1 - ((n & 1) << 1));  // 1 for even n, -1 for odd
}

// atan(x) = -atan(-x); |x| is reduced to one of five intervals around
// 0, 1/2, 1, 3/2 and infinity, and atan(t) there by an odd polynomial.
double Arkustangens(double x)
{
    constexpr double AtanHi[] = {
        4.63647609000806093515e-01,  // atan(0.5) hi 0x3FDDAC67 0561BB4F
        7.85398163397448278999e-01,  // atan(1.0) hi 0x3FE921FB 54442D18
        9.82793723247329054082e-01,  // atan(1.5) hi 0x3FEF730B D281F69B
        1.57079632679489655800e+00,  // atan(inf) hi 0x3FF921FB 54442D18
    };
    constexpr double AtanLo[] = {
        2.26987774529616870924e-17,  // atan(0.5) lo 0x3C7A2B7F 222F65E2
        3.06161699786838301793e-17,  // atan(1.0) lo 0x3C81A626 33145C07
        1.39033110312309984516e-17,  // atan(1.5) lo 0x3C700788 7AF0CBBD
        6.12323399573676603587e-17,  // atan(inf) lo 0x3C91A626 33145C07
    };
    constexpr double aT[] = {
        3.33333333333329318027e-01,   // 0x3FD55555 5555550D
        -1.99999999998764832476e-01,  // 0xBFC99999 9998EBC4
        1.42857142725034663711e-01,   // 0x3FC24924 920083FF
        -1.11111104054623557880e-01,  // 0xBFBC71C6 FE231671
        9.09088713343650656196e-02,   // 0x3FB745CD C54C206E
        -7.69187620504482999495e-02,  // 0xBFB3B0F2 AF749A6D
        6.66107313738753120669e-02,   // 0x3FB10D66 A0D03D51
        -5.83357013379057348645e-02,  // 0xBFADDE2D 52DEFD9A
        4.97687799461593236017e-02,   // 0x3FA97B4B 24760DEB
        -3.65315727442169155270e-02,  // 0xBFA2B444 2C6A6C2F
        1.62858201153657823623e-02,   // 0x3F90AD3A E322DA11
    };

    const int32_t hx = Hi(x);
    const int32_t ix = hx & 0x7fffffff;
    int32_t id;
    if (ix >= 0x44100000) {  // |x| >= 2^66
        if (ix > 0x7ff00000 || (ix == 0x7ff00000 && Lo(x) != 0))
            return x + x;  // NaN
        return hx > 0 ? AtanHi[3] + AtanLo[3] : -AtanHi[3] - AtanLo[3];
    }
    if (ix < 0x3fdc0000) {  // |x| < 0.4375
        if (ix < 0x3e200000 && Ogromno + x > Jedan)  // |x| < 2^-29
            return x;
        id = -1;
    } else {
        x = std::fabs(x);
        if (ix < 0x3ff30000) {  // |x| < 1.1875
            if (ix < 0x3fe60000) {  // 7/16 <= |x| < 11/16
                id = 0;
                x = (2.0 * x - Jedan) / (2.0 + x);
            } else {  // 11/16 <= |x| < 19/16
                id = 1;
                x = (x - Jedan) / (x + Jedan);
            }
        } else if (ix < 0x40038000) {  // |x| < 2.4375
            id = 2;
            x = (x - 1.5) / (Jedan + 1.5 * x);
        } else {  // 2.4375 <= |x| < 2^66
            id = 3;
            x = -1.0 / x;
        }
    }
    double z = x * x;
    const double w = z * z;
    const double s1 = z * (aT[0] + w * (aT[2] + w * (aT[4] + w * (aT[6] + w * (aT[8] + w * aT[10])))));
    const double s2 = w * (aT[1] + w * (aT[3] + w * (aT[5] + w * (aT[7] + w * aT[9]))));
    if (id < 0)
        return x - x * (s1 + s2);
    z = AtanHi[id] - ((x * (s1 + s2) - AtanLo[id]) - x);
    return hx < 0 ? -z : z;
}

// cosh from expm1 near zero, from exp elsewhere, halving the argument where
// exp alone would overflow before cosh does.
double KosinusHiperbolni(double x)
{
    constexpr double Pola = 0.5;
    const int32_t ix = Hi(x) & 0x7fffffff;

    if (ix >= 0x7ff00000)  // inf or NaN
        return x * x;

    if (ix < 0x3fd62e43) {  // |x| < ln2/2: 1 + expm1(|x|)^2 / (2 exp(|x|))
        const double t = EksponentMinusJedan(std::fabs(x));
        const double w = Jedan + t;
        if (ix < 0x3c800000)
            return w;
        return Jedan + (t * t) / (w + w);
    }
    if (ix < 0x40360000) {  // |x| < 22: (exp(|x|) + 1/exp(|x|)) / 2
        const double t = Eksponent(std::fabs(x));
        return Pola * t + Pola / t;
    }
    if (ix < 0x40862E42)  // |x| < log(maxdouble)
        return Pola * Eksponent(std::fabs(x));
    const uint32_t lx = Lo(x);
    if (ix < 0x408633CE || (ix == 0x408633ce && lx <= 0x8fb9f87du)) {  // up to the overflow threshold
        const double w = Eksponent(Pola * std::fabs(x));
        const double t = Pola * w;
        return t * w;
    }
    return Ogromno * Ogromno;
}

// sinh from expm1 below 22, where e^-|x| still counts; above it from exp,
// halving the argument where exp alone would overflow before sinh does.
double SinusHiperbolni(double x)
{
    constexpr double Sogromno = 1.0e307;
    const int32_t jx = Hi(x);
    const int32_t ix = jx & 0x7fffffff;

    if (ix >= 0x7ff00000)  // inf or NaN
        return x + x;

    const double h = jx < 0 ? -0.5 : 0.5;
    if (ix < 0x40360000) {  // |x| < 22: sign(x) (E + E / (E + 1)) / 2, E = expm1(|x|)
        if (ix < 0x3e300000 && Sogromno + x > Jedan)  // |x| < 2^-28
            return x;
        const double t = EksponentMinusJedan(std::fabs(x));
        if (ix < 0x3ff00000)
            return h * (2.0 * t - t * t / (t + Jedan));
        return h * (t + t / (t + Jedan));
    }
    if (ix < 0x40862E42)  // |x| < log(maxdouble)
        return h * Eksponent(std::fabs(x));
    const uint32_t lx = Lo(x);
    if (ix < 0x408633CE || (ix == 0x408633ce && lx <= 0x8fb9f87du)) {  // up to the overflow threshold
        const double w = Eksponent(0.5 * std::fabs(x));
        const double t = h * w;
        return t * w;
    }
    return x * Sogromno;
}

// tanh from expm1 of 2|x| or -2|x|; 1 from 22 on.
double TangensHiperbolni(double x)
{
    constexpr double Sicusno1 = 1.0e-300;
    const int32_t jx = Hi(x);
    const int32_t ix = jx & 0x7fffffff;

    if (ix >= 0x7ff00000)  // tanh(+-inf) = +-1, tanh(NaN) is NaN
        return jx >= 0 ? Jedan / x + Jedan : Jedan / x - Jedan;

    double z;
    if (ix < 0x40360000) {  // |x| < 22
        if (ix < 0x3c800000)  // |x| < 2^-55
            return x * (Jedan + x);
        if (ix >= 0x3ff00000) {  // |x| >= 1
            const double t = EksponentMinusJedan(2.0 * std::fabs(x));
            z = Jedan - 2.0 / (t + 2.0);
        } else {
            const double t = EksponentMinusJedan(-2.0 * std::fabs(x));
            z = -t / (t + 2.0);
        }
    } else {
        z = Jedan - Sicusno1;
    }
    return jx >= 0 ? z : -z;
}

namespace {

// What both logarithms do first: +-0 gives -inf, a negative x NaN, an
// infinity or a NaN itself (true, the value in rezultat); a subnormal x is
// scaled up by 2^54, and k counts it.
inline bool PosebanLogaritam(double &x, int32_t &hx, int32_t &k, double &rezultat)
{
    constexpr double Dva54 = 1.80143985094819840000e+16;  // 43500000 00000000
    constexpr double Nula = 0.0;
    hx = Hi(x);
    k = 0;
    if (hx < 0x00100000) {  // x < 2^-1022
        if ((static_cast<uint32_t>(hx & 0x7fffffff) | Lo(x)) == 0) {
            rezultat = -Dva54 / Nula;  // log(+-0) = -inf
            return true;
        }
        if (hx < 0) {
            rezultat = (x - x) / Nula;  // log(-#) is NaN
            return true;
        }
        k -= 54;
        x *= Dva54;
        hx = Hi(x);
    }
    if (hx >= 0x7ff00000) {
        rezultat = x + x;
        return true;
    }
    return false;
}

// log(x) = k ln2 + log(1 + f), with sqrt(2)/2 < 1 + f < sqrt(2), log(1 + f)
// from s = f/(2 + f) by a polynomial of degree 14.
double LogaritamOd(double x)
{
    constexpr double Lg1 = 6.666666666666735130e-01;      // 3FE55555 55555593
    constexpr double Lg2 = 3.999999999940941908e-01;      // 3FD99999 9997FA04
    constexpr double Lg3 = 2.857142874366239149e-01;      // 3FD24924 94229359
    constexpr double Lg4 = 2.222219843214978396e-01;      // 3FCC71C5 1D8E78AF
    constexpr double Lg5 = 1.818357216161805012e-01;      // 3FC74664 96CB03DE
    constexpr double Lg6 = 1.531383769920937332e-01;      // 3FC39A09 D078C69F
    constexpr double Lg7 = 1.479819860511658591e-01;      // 3FC2F112 DF3E5244

    int32_t hx, k;
    double posebna;
    if (PosebanLogaritam(x, hx, k, posebna))
        return posebna;
    k += (hx >> 20) - 1023;
    hx &= 0x000fffff;
    int32_t i = (hx + 0x95f64) & 0x100000;
    x = SaHi(x, hx | (i ^ 0x3ff00000));  // x or x/2 normalised
    k += i >> 20;
    const double f = x - 1.0;
    if ((0x000fffff & (2 + hx)) < 3) {  // |f| < 2^-20
        if (f == 0.0) {
            if (k == 0)
                return 0.0;
            const double dk = k;
            return dk * Ln2Hi + dk * Ln2Lo;
        }
        const double R = f * f * (0.5 - 0.33333333333333333 * f);
        if (k == 0)
            return f - R;
        const double dk = k;
        return dk * Ln2Hi - ((R - dk * Ln2Lo) - f);
    }
    const double s = f / (2.0 + f);
    const double dk = k;
    const double z = s * s;
    i = hx - 0x6147a;
    const double w = z * z;
    const int32_t j = 0x6b851 - hx;
    const double t1 = w * (Lg2 + w * (Lg4 + w * Lg6));
    const double t2 = z * (Lg1 + w * (Lg3 + w * (Lg5 + w * Lg7)));
    i |= j;
    const double R = t2 + t1;
    if (i > 0) {
        const double hfsq = 0.5 * f * f;
        if (k == 0)
            return f - (hfsq - s * (hfsq + R));
        return dk * Ln2Hi - ((hfsq - (s * (hfsq + R) + dk * Ln2Lo)) - f);
    }
    if (k == 0)
        return f - s * (f - R);
    return dk * Ln2Hi - ((s * (f - R) - dk * Ln2Lo) - f);
}

// p and q of the rational approximation R(z) = p/q of (asin(x) - x)/x^3, z = x^2.
struct RacionalniArkus {
    double p, q;
};

inline RacionalniArkus ArkusPQ(double z)
{
    constexpr double pS0 = 1.66666666666666657415e-01;   // 3FC55555 55555555
    constexpr double pS1 = -3.25565818622400915405e-01;  // BFD4D612 03EB6F7D
    constexpr double pS2 = 2.01212532134862925881e-01;   // 3FC9C155 0E884455
    constexpr double pS3 = -4.00555345006794114027e-02;  // BFA48228 B5688F3B
    constexpr double pS4 = 7.91534994289814532176e-04;   // 3F49EFE0 7501B288
    constexpr double pS5 = 3.47933107596021167570e-05;   // 3F023DE1 0DFDF709
    constexpr double qS1 = -2.40339491173441421878e+00;  // C0033A27 1C8A2D4B
    constexpr double qS2 = 2.02094576023350569471e+00;   // 40002AE5 9C598AC8
    constexpr double qS3 = -6.88283971605453293030e-01;  // BFE6066C 1B8D0159
    constexpr double qS4 = 7.70381505559019352791e-02;   // 3FB3B8C5 B12E9282
    return {z * (pS0 + z * (pS1 + z * (pS2 + z * (pS3 + z * (pS4 + z * pS5))))),
            Jedan + z * (qS1 + z * (qS2 + z * (qS3 + z * qS4)))};
}

constexpr double PiPolaHi = 1.57079632679489655800e+00;  // 3FF921FB 54442D18
constexpr double PiPolaLo = 6.12323399573676603587e-17;  // 3C91A626 33145C07

}  // namespace

double Logaritam(double x) { return LogaritamOd(x); }

// log10(x) = n log10(2) + log10(x / 2^n), the second from the natural
// logarithm; log10(10^n) = n exactly for the powers that are doubles.
double DekadskiLogaritam(double x)
{
    constexpr double InvLn10 = 4.34294481903251816668e-01;  // 3FDBCB7B 1526E50E
    constexpr double Log10Od2Hi = 3.01029995663611771306e-01;  // 3FD34413 509F6000
    constexpr double Log10Od2Lo = 3.69423907715893078616e-13;  // 3D59FEF3 11F12B36

    int32_t hx, k;
    double posebna;
    if (PosebanLogaritam(x, hx, k, posebna))
        return posebna;
    k += (hx >> 20) - 1023;
    const int32_t i = static_cast<int32_t>((static_cast<uint32_t>(k) & 0x80000000u) >> 31);
    hx = (hx & 0x000fffff) | ((0x3ff - i) << 20);
    const double y = k + i;
    x = SaHi(x, hx);
    const double z = y * Log10Od2Lo + InvLn10 * LogaritamOd(x);
    return z + y * Log10Od2Hi;
}

// asin(x) = x + x^3 R(x^2) below 1/2; above, pi/2 - 2 asin(sqrt((1 - |x|)/2)),
// with the square root split in two halves from 0.975 down.
double Arkussinus(double x)
{
    constexpr double PiCetvrtHi = 7.85398163397448278999e-01;  // 3FE921FB 54442D18

    const int32_t hx = Hi(x);
    const int32_t ix = hx & 0x7fffffff;
    if (ix >= 0x3ff00000) {  // |x| >= 1
        if ((static_cast<uint32_t>(ix - 0x3ff00000) | Lo(x)) == 0)
            return x * PiPolaHi + x * PiPolaLo;  // asin(+-1) = +-pi/2
        return (x - x) / (x - x);  // |x| > 1, NaN
    }
    if (ix < 0x3fe00000) {  // |x| < 0.5
        if (ix < 0x3e400000 && Ogromno + x > Jedan)  // |x| < 2^-27
            return x;
        const RacionalniArkus r = ArkusPQ(x * x);
        const double w = r.p / r.q;
        return x + x * w;
    }
    double t = (Jedan - std::fabs(x)) * 0.5;
    const RacionalniArkus r = ArkusPQ(t);
    const double s = std::sqrt(t);
    if (ix >= 0x3FEF3333) {  // |x| > 0.975
        const double w = r.p / r.q;
        t = PiPolaHi - (2.0 * (s + s * w) - PiPolaLo);
    } else {
        const double w = SaLo(s, 0);
        const double c = (t - w * w) / (s + w);
        const double q = r.p / r.q;
        const double p = 2.0 * s * q - (PiPolaLo - 2.0 * c);
        t = PiCetvrtHi - (p - (PiCetvrtHi - 2.0 * w));
    }
    return hx > 0 ? t : -t;
}

// acos(x) = pi/2 - asin(x), from the same rational approximation: near 0
// directly, above 1/2 as 2 asin(sqrt((1 - x)/2)), below -1/2 as
// pi - 2 asin(sqrt((1 + x)/2)).
double Arkuskosinus(double x)
{
    constexpr double Pi = 3.14159265358979311600e+00;  // 400921FB 54442D18

    const int32_t hx = Hi(x);
    const int32_t ix = hx & 0x7fffffff;
    if (ix >= 0x3ff00000) {  // |x| >= 1
        if ((static_cast<uint32_t>(ix - 0x3ff00000) | Lo(x)) == 0) {
            if (hx > 0)
                return 0.0;  // acos(1) = 0
            return Pi + 2.0 * PiPolaLo;  // acos(-1) = pi
        }
        return (x - x) / (x - x);  // |x| > 1, NaN
    }
    if (ix < 0x3fe00000) {  // |x| < 0.5
        if (ix <= 0x3c600000)  // |x| <= 2^-57
            return PiPolaHi + PiPolaLo;
        const RacionalniArkus r = ArkusPQ(x * x);
        const double q = r.p / r.q;
        return PiPolaHi - (x - (PiPolaLo - x * q));
    }
    if (hx < 0) {  // x < -0.5
        const double z = (Jedan + x) * 0.5;
        const RacionalniArkus r = ArkusPQ(z);
        const double s = std::sqrt(z);
        const double q = r.p / r.q;
        const double w = q * s - PiPolaLo;
        return Pi - 2.0 * (s + w);
    }
    const double z = (Jedan - x) * 0.5;  // x > 0.5
    const double s = std::sqrt(z);
    const double df = SaLo(s, 0);
    const double c = (z - df * df) / (s + df);
    const RacionalniArkus r = ArkusPQ(z);
    const double q = r.p / r.q;
    const double w = q * s + c;
    return 2.0 * (df + w);
}

// atan2(y, x) from atan(|y/x|), placed in its quadrant; the signs of zeros
// and the infinities decide the special cases.
double Arkustangens2(double y, double x)
{
    constexpr double Sicusno1 = 1.0e-300;
    constexpr double PiCetvrt = 7.8539816339744827900E-01;  // 3FE921FB 54442D18
    constexpr double PiPola = 1.5707963267948965580E+00;    // 3FF921FB 54442D18
    constexpr double Pi = 3.1415926535897931160E+00;        // 400921FB 54442D18
    constexpr double PiLo = 1.2246467991473531772E-16;      // 3CA1A626 33145C07

    const int32_t hx = Hi(x);
    const int32_t ix = hx & 0x7fffffff;
    const uint32_t lx = Lo(x);
    const int32_t hy = Hi(y);
    const int32_t iy = hy & 0x7fffffff;
    const uint32_t ly = Lo(y);
    // A low word other than zero counts as one bit in the high word's test.
    if ((static_cast<uint32_t>(ix) | ((lx | (0u - lx)) >> 31)) > 0x7ff00000u ||
        (static_cast<uint32_t>(iy) | ((ly | (0u - ly)) >> 31)) > 0x7ff00000u)  // x or y is NaN
        return x + y;
    if (((static_cast<uint32_t>(hx) - 0x3ff00000u) | lx) == 0)  // x = 1 (in unsigned: hx may be negative)
        return Arkustangens(y);
    const int32_t m = ((hy >> 31) & 1) | ((hx >> 30) & 2);  // 2 sign(x) + sign(y)

    if ((static_cast<uint32_t>(iy) | ly) == 0) {  // y = +-0
        switch (m) {
        case 0:
        case 1: return y;              // atan2(+-0, +anything) = +-0
        case 2: return Pi + Sicusno1;  // atan2(+0, -anything) = pi
        default: return -Pi - Sicusno1;  // atan2(-0, -anything) = -pi
        }
    }
    if ((static_cast<uint32_t>(ix) | lx) == 0)  // x = +-0
        return hy < 0 ? -PiPola - Sicusno1 : PiPola + Sicusno1;

    if (ix == 0x7ff00000) {  // x is +-inf
        if (iy == 0x7ff00000) {
            switch (m) {
            case 0: return PiCetvrt + Sicusno1;           // atan2(+inf, +inf)
            case 1: return -PiCetvrt - Sicusno1;          // atan2(-inf, +inf)
            case 2: return 3.0 * PiCetvrt + Sicusno1;     // atan2(+inf, -inf)
            default: return -3.0 * PiCetvrt - Sicusno1;   // atan2(-inf, -inf)
            }
        }
        switch (m) {
        case 0: return 0.0;               // atan2(+finite, +inf)
        case 1: return -0.0;              // atan2(-finite, +inf)
        case 2: return Pi + Sicusno1;     // atan2(+finite, -inf)
        default: return -Pi - Sicusno1;   // atan2(-finite, -inf)
        }
    }
    if (iy == 0x7ff00000)  // y is +-inf
        return hy < 0 ? -PiPola - Sicusno1 : PiPola + Sicusno1;

    const int32_t k = (iy - ix) >> 20;
    double z;
    if (k > 60)  // |y/x| > 2^60
        z = PiPola + 0.5 * PiLo;
    else if (hx < 0 && k < -60)  // |y|/x < -2^60
        z = 0.0;
    else
        z = Arkustangens(std::fabs(y / x));
    switch (m) {
    case 0: return z;                  // atan2(+, +)
    case 1: return -z;                 // atan2(-, +)
    case 2: return Pi - (z - PiLo);    // atan2(+, -)
    default: return (z - PiLo) - Pi;   // atan2(-, -)
    }
}

double Korijen(double x)
{
    if (x != x)
        return x + x;
    if (x < 0.0)
        return (x - x) / (x - x);
    return std::sqrt(x);
}

// Clears the fraction bits below the binary point, and steps down by one
// for a negative x that had any.
double ZaokruziNadolje(double x)
{
    const uint64_t b = std::bit_cast<uint64_t>(x);
    const int32_t e = static_cast<int32_t>((b >> 52) & 0x7ff) - 1023;
    if (e < 0)  // |x| < 1, zeros and subnormals included
        return x == 0.0 ? x : (x < 0.0 ? -1.0 : 0.0);
    if (e >= 52)  // integral already, or inf or NaN
        return x;
    const uint64_t razlomak = 0x000fffffffffffffu >> e;
    if ((b & razlomak) == 0)
        return x;
    const double r = std::bit_cast<double>(b & ~razlomak);
    return x < 0.0 ? r - 1.0 : r;
}

double Minimum(double a, double b)
{
    if (a != a)
        return a;
    if (a == 0.0 && b == 0.0 && std::signbit(b))
        return b;  // -0 against +0
    return a <= b ? a : b;
}

double Maksimum(double a, double b)
{
    if (a != a)
        return a;
    if (a == 0.0 && b == 0.0 && std::signbit(a))
        return b;
    return a >= b ? a : b;
}

namespace {

// The power function's steps: x = 2^n (1 + f), log2(x) in two pieces,
// y log2(x) = n + y' with |y'| <= 1/2 in simulated extra precision, then
// 2^n e^(y' ln2).

// log2(ax) = t1 + t2, t1 with 32 low zero bits, for a positive finite ax
// whose high word is ix (the path of every |y| up to 2^31).
UVIJEK_UMETNI LOGARITAM2 LogaritamDvaOd(double ax, int32_t ix)
{
    constexpr double bp[] = {1.0, 1.5};
    constexpr double dp_h[] = {0.0, 5.84962487220764160156e-01};  // 0x3FE2B803 40000000
    constexpr double dp_l[] = {0.0, 1.35003920212974897128e-08};  // 0x3E4CFDEB 43CFD006
    constexpr double Dva53 = 9007199254740992.0;                    // 0x43400000 00000000
    // Polynomial for (3/2)(log(x) - 2s - 2/3 s^3).
    constexpr double L1 = 5.99999999999994648725e-01;  // 0x3FE33333 33333303
    constexpr double L2 = 4.28571428578550184252e-01;  // 0x3FDB6DB6 DB6FABFF
    constexpr double L3 = 3.33333329818377432918e-01;  // 0x3FD55555 518F264D
    constexpr double L4 = 2.72728123808534006489e-01;  // 0x3FD17460 A91D4101
    constexpr double L5 = 2.30660745775561754067e-01;  // 0x3FCD864A 93C9DB65
    constexpr double L6 = 2.06975017800338417784e-01;  // 0x3FCA7E28 4A454EEF
    constexpr double cp = 9.61796693925975554329e-01;     // 0x3FEEC709 DC3A03FD = 2/(3 ln2)
    constexpr double cp_h = 9.61796700954437255859e-01;   // 0x3FEEC709 E0000000 = (float)cp
    constexpr double cp_l = -7.02846165095275826516e-09;  // 0xBE3E2FE0 145B01F5 = tail of cp_h

    int32_t n = 0;
    if (ix < 0x00100000) {  // subnormal x
        ax *= Dva53;
        n -= 53;
        ix = Hi(ax);
    }
    n += (ix >> 20) - 0x3ff;
    const int32_t j = ix & 0x000fffff;
    int32_t k;
    ix = j | 0x3ff00000;  // normalised
    if (j <= 0x3988E) {  // |x| < sqrt(3/2)
        k = 0;
    } else if (j < 0xBB67A) {  // |x| < sqrt(3)
        k = 1;
    } else {
        k = 0;
        n += 1;
        ix -= 0x00100000;
    }
    ax = SaHi(ax, ix);

    // ss = s_h + s_l = (x - 1)/(x + 1) or (x - 1.5)/(x + 1.5)
    double u = ax - bp[k];
    double v = Jedan / (ax + bp[k]);
    const double ss = u * v;
    const double s_h = SaLo(ss, 0);
    // t_h = ax + bp[k], high part
    double t_h = IzRijeci(((ix >> 1) | 0x20000000) + 0x00080000 + (k << 18), 0);
    double t_l = ax - (t_h - bp[k]);
    const double s_l = v * ((u - s_h * t_h) - s_h * t_l);
    // log(ax)
    double s2 = ss * ss;
    double r = s2 * s2 * (L1 + s2 * (L2 + s2 * (L3 + s2 * (L4 + s2 * (L5 + s2 * L6)))));
    r += s_l * (s_h + ss);
    s2 = s_h * s_h;
    t_h = SaLo(3.0 + s2 + r, 0);
    t_l = r - ((t_h - 3.0) - s2);
    // u + v = ss (1 + ...)
    u = s_h * t_h;
    v = s_l * t_h + t_l * ss;
    // 2/(3 log2) (ss + ...)
    const double p_h = SaLo(u + v, 0);
    const double p_l = v - (p_h - u);
    const double z_h = cp_h * p_h;  // cp_h + cp_l = 2/(3 log2)
    const double z_l = cp_l * p_h + p_l * cp + dp_l[k];
    // log2(ax) = (ss + ...) 2/(3 log2) = n + dp_h + z_h + z_l
    const double t = static_cast<double>(n);
    const double t1 = SaLo(((z_h + z_l) + dp_h[k]) + t, 0);
    const double t2 = z_l - (((t1 - t) - dp_h[k]) - z_h);
    return {t1, t2};
}

// s 2^(y (t1 + t2)): overflow, underflow and the exponential itself.
UVIJEK_UMETNI double DvaNaUmnozak(double y, LOGARITAM2 log2x, double s)
{
    constexpr double P1 = 1.66666666666666019037e-01;   // 0x3FC55555 5555553E
    constexpr double P2 = -2.77777777770155933842e-03;  // 0xBF66C16C 16BEBD93
    constexpr double P3 = 6.61375632143793436117e-05;   // 0x3F11566A AF25DE2C
    constexpr double P4 = -1.65339022054652515390e-06;  // 0xBEBBBD41 C5D26BF1
    constexpr double P5 = 4.13813679705723846039e-08;   // 0x3E663769 72BEA4D0
    constexpr double lg2 = 6.93147180559945286227e-01;     // 0x3FE62E42 FEFA39EF
    constexpr double lg2_h = 6.93147182464599609375e-01;   // 0x3FE62E43 00000000
    constexpr double lg2_l = -1.90465429995776804525e-09;  // 0xBE205C61 0CA86C39
    constexpr double ovt = 8.0085662595372944372e-17;      // -(1024 - log2(overflow + 0.5 ulp))
    const double t1 = log2x.Visi, t2 = log2x.Nizi;

    // (y1 + y2)(t1 + t2), y split into y1 + y2
    const double y1 = SaLo(y, 0);
    const double p_l = (y - y1) * t1 + y * t2;
    double p_h = y1 * t1;
    double z = p_l + p_h;
    int32_t j = Hi(z);
    int32_t i = static_cast<int32_t>(Lo(z));
    if (j >= 0x40900000) {  // z >= 1024
        if (((j - 0x40900000) | i) != 0)
            return s * Ogromno * Ogromno;  // overflow
        if (p_l + ovt > z - p_h)
            return s * Ogromno * Ogromno;
    } else if ((j & 0x7fffffff) >= 0x4090cc00) {  // z <= -1075
        if (((static_cast<uint32_t>(j) - 0xc090cc00u) | static_cast<uint32_t>(i)) != 0)
            return s * Sicusno * Sicusno;  // underflow
        if (p_l <= z - p_h)
            return s * Sicusno * Sicusno;
    }

    // 2^(p_h + p_l)
    i = j & 0x7fffffff;
    int32_t k = (i >> 20) - 0x3ff;
    int32_t n = 0;
    if (i > 0x3fe00000) {  // |z| > 1/2: n = [z + 1/2]
        n = j + (0x00100000 >> (k + 1));
        k = ((n & 0x7fffffff) >> 20) - 0x3ff;  // new k for n
        const double t = IzRijeci(n & ~(0x000fffff >> k), 0);
        n = ((n & 0x000fffff) | 0x00100000) >> (20 - k);
        if (j < 0)
            n = -n;
        p_h -= t;
    }
    double t = SaLo(p_l + p_h, 0);
    const double u = t * lg2_h;
    const double v = (p_l - (t - p_h)) * lg2 + t * lg2_l;
    z = u + v;
    const double w = v - (z - u);
    t = z * z;
    const double t1e = z - t * (P1 + t * (P2 + t * (P3 + t * (P4 + t * P5))));
    const double r = (z * t1e) / (t1e - 2.0) - (w + z * w);
    z = Jedan - (r - z);
    j = static_cast<int32_t>(static_cast<uint32_t>(Hi(z)) + (static_cast<uint32_t>(n) << 20));
    if ((j >> 20) <= 0)
        z = Skaliraj(z, n);  // subnormal result
    else
        z = SaHi(z, j);
    return s * z;
}

// x^y; log2|x| taken from *zapamcen where it is known there and kept
// there where it is not, when zapamcen is not null.
UVIJEK_UMETNI double PotencijaOd(double x, double y, LOGARITAM2 *zapamcen)
{
    constexpr double ivln2 = 1.44269504088896338700e+00;    // 0x3FF71547 652B82FE = 1/ln2
    constexpr double ivln2_h = 1.44269502162933349609e+00;  // 0x3FF71547 60000000 = 24 bits of 1/ln2
    constexpr double ivln2_l = 1.92596299112661746887e-08;  // 0x3E54AE0B F85DDF44 = 1/ln2 tail

    const int32_t hx = Hi(x);
    const uint32_t lx = Lo(x);
    const int32_t hy = Hi(y);
    const uint32_t ly = Lo(y);
    const int32_t ix = hx & 0x7fffffff;
    const int32_t iy = hy & 0x7fffffff;

    if ((static_cast<uint32_t>(iy) | ly) == 0)  // x^0 = 1
        return Jedan;

    if (ix > 0x7ff00000 || (ix == 0x7ff00000 && lx != 0) || iy > 0x7ff00000 || (iy == 0x7ff00000 && ly != 0))
        return x + y;  // NaN

    // For x < 0: 0 when y is no integer, 1 when it is odd, 2 when even.
    int32_t yisint = 0;
    if (hx < 0) {
        if (iy >= 0x43400000) {
            yisint = 2;
        } else if (iy >= 0x3ff00000) {
            const int32_t k = (iy >> 20) - 0x3ff;
            if (k > 20) {
                const uint32_t j = ly >> (52 - k);
                if ((j << (52 - k)) == ly)
                    yisint = 2 - static_cast<int32_t>(j & 1);
            } else if (ly == 0) {
                const int32_t j = iy >> (20 - k);
                if ((j << (20 - k)) == iy)
                    yisint = 2 - (j & 1);
            }
        }
    }

    if (ly == 0) {
        if (iy == 0x7ff00000) {  // y is +-inf
            if (((ix - 0x3ff00000) | static_cast<int32_t>(lx)) == 0)
                return y - y;  // (+-1)^+-inf is NaN
            if (ix >= 0x3ff00000)  // (|x| > 1)^+-inf = inf, 0
                return hy >= 0 ? y : 0.0;
            return hy < 0 ? -y : 0.0;  // (|x| < 1)^-+inf = inf, 0
        }
        if (iy == 0x3ff00000)  // y is +-1
            return hy < 0 ? Jedan / x : x;
        if (hy == 0x40000000)  // y is 2
            return x * x;
        if (hy == 0x3fe00000 && hx >= 0)  // y is 1/2, x >= +0
            return std::sqrt(x);
    }

    const double ax = std::fabs(x);
    if (lx == 0 && (ix == 0x7ff00000 || ix == 0 || ix == 0x3ff00000)) {  // x is +-0, +-inf, +-1
        double z = ax;
        if (hy < 0)
            z = Jedan / z;
        if (hx < 0) {
            if (((ix - 0x3ff00000) | yisint) == 0)
                z = (z - z) / (z - z);  // (-1)^non-integer is NaN
            else if (yisint == 1)
                z = -z;  // (x < 0)^odd = -(|x|^odd)
        }
        return z;
    }

    const int32_t n = (hx >> 31) + 1;
    if ((n | yisint) == 0)  // (x < 0)^non-integer is NaN
        return (x - x) / (x - x);

    double s = Jedan;  // the sign of the result
    if ((n | (yisint - 1)) == 0)
        s = -Jedan;  // (x < 0)^odd

    if (iy <= 0x41e00000) {  // |y| <= 2^31
        if (!zapamcen)
            return DvaNaUmnozak(y, LogaritamDvaOd(ax, ix), s);
        // Here log2|x| is never 0 (|x| is not 1), nor is its high part: a
        // zero one is one not computed yet.
        if (zapamcen->Visi == 0.0)
            *zapamcen = LogaritamDvaOd(ax, ix);
        return DvaNaUmnozak(y, *zapamcen, s);
    }

    // |y| > 2^31
    if (iy > 0x43f00000) {  // |y| > 2^64: over- or underflows
        if (ix <= 0x3fefffff)
            return hy < 0 ? Ogromno * Ogromno : Sicusno * Sicusno;
        if (ix >= 0x3ff00000)
            return hy > 0 ? Ogromno * Ogromno : Sicusno * Sicusno;
    }
    if (ix < 0x3fefffff)  // over- or underflows unless x is near 1
        return hy < 0 ? s * Ogromno * Ogromno : s * Sicusno * Sicusno;
    if (ix > 0x3ff00000)
        return hy > 0 ? s * Ogromno * Ogromno : s * Sicusno * Sicusno;
    // |1 - x| <= 2^-20: log(x) by x - x^2/2 + x^3/3 - x^4/4.
    const double t = ax - Jedan;  // 20 trailing zeros
    const double w = (t * t) * (0.5 - t * (0.3333333333333333333333 - t * 0.25));
    const double u = ivln2_h * t;  // ivln2_h has 21 significant bits
    const double v = t * ivln2_l - w * ivln2;
    const double t1 = SaLo(u + v, 0);
    const double t2 = v - (t1 - u);
    return DvaNaUmnozak(y, {t1, t2}, s);
}

}  // namespace

double Potencija(double x, double y) { return PotencijaOd(x, y, nullptr); }

double Potencija(double x, double y, LOGARITAM2 &log2x) { return PotencijaOd(x, y, &log2x); }
