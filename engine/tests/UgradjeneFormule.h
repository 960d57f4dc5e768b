// Each built-in objective function written out as a formula in the
// language, for the tests that hold the two to the same bits and the same
// runs. The models name their parameters p1, p2, ... in the built-in's slot
// order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ugradjene {

inline std::string X(int i) { return "x" + std::to_string(i + 1); }

inline std::string Funkcija10(int32_t dim)
{
    std::string s = "s = ";
    for (int i = 0; i < dim; ++i)
        s += (i ? " + " : "") + X(i) + "^2";
    return s + "; 0.5 - (sin(s^0.5)^2 - 0.5)/(0.001*s + 1)^2";
}

// The models name their parameters p1, p2, ... in the built-in's slot order.
inline std::string P(int k) { return "p" + std::to_string(k + 1); }
inline std::string Deklaracija(int32_t dim)
{
    std::string s = "var ";
    for (int k = 0; k < dim; ++k)
        s += (k ? ", " : "") + P(k);
    return s + "; ";
}

inline std::string ZbrojPotencija(int32_t dim)  // function 20
{
    std::string s = Deklaracija(dim) + "0";
    for (int i = 0; i < dim / 2; ++i)
        s += " + " + P(2 * i) + "*t^" + P(2 * i + 1);
    return s;
}

inline std::string Polinom(int32_t dim)  // 21
{
    std::string s = Deklaracija(dim) + "0";
    for (int i = 0; i < dim; ++i)
        s += " + t^" + std::to_string(i) + "*" + P(i);
    return s;
}

inline std::string Sinusi(std::string s, int32_t do_)
{
    for (int k = 2; k < do_; k += 3)
        s += " + sin(" + P(k + 1) + "*t + " + P(k + 2) + ")*" + P(k);
    return s;
}

inline std::string PravacISinusi(int32_t dim) { return Sinusi(Deklaracija(dim) + "p2*t + p1", dim); }  // 22

inline std::string PravacSinusiISekanse(int32_t dim)  // 25
{
    std::string s = Sinusi(Deklaracija(dim) + "p2*t + p1", dim - 9);
    for (int k = dim - 9; k <= dim - 3; k += 3)
        s += " + cosh(" + P(k + 1) + "*t + " + P(k + 2) + ")^-2*" + P(k);
    return s;
}

inline std::string Impulsi(int32_t dim)  // 30
{
    std::string s = Deklaracija(dim), r = "p1";
    for (int k = 1; k + 2 < dim; k += 3) {
        const std::string A = P(k), W = P(k + 1), S = P(k + 2), n = std::to_string(k);
        s += "u" + n + " = if(" + S + " <= t && t < " + S + " + " + W + ", " + r + " + " + A + ", " + r + "); ";
        s += "v" + n + " = if(" + S + " + " + W + " <= t && t < 2*" + W + " + " + S + ", u" + n + " - " + A +
             ", u" + n + "); ";
        r = "v" + n;
    }
    return s + r;
}

struct Ugradjena {
    int32_t rbrFje;
    std::vector<int32_t> dimenzije;
    std::function<std::string(int32_t)> formula;
    double raspon;  // the values are drawn from [-raspon, raspon], and some special ones
};

inline const Ugradjena Ugradjene[] = {
    {0, {1}, [](int32_t) { return "sin(31.41592653589793 * x1) * x1 + 1.0"; }, 2.0},
    {1, {1}, [](int32_t) { return "sin(31.41592653589793 * x1 * x1) / x1"; }, 2.0},
    {2, {1, 3}, [](int32_t) { return "sin(10*pi * x1 * x1) * (x1 * x1)"; }, 2.0},
    {3, {1}, [](int32_t) { return "x1 ^ sin(x1)"; }, 20.0},
    {4, {1}, [](int32_t) { return "cos(tan(x1)) * x1"; }, 10.0},
    {5, {1}, [](int32_t) { return "cos(tan(x1 ^ 0.5)) * x1"; }, 10.0},
    {6, {1}, [](int32_t) { return "sin((pi/2 - atan(x1)) * 30 / x1) * x1"; }, 3.0},
    {7, {1}, [](int32_t) { return "q = 0.001 * x1 * x1 + 1; 0.5 - ((sin(x1) * sin(x1) - 0.5) / q) / q"; }, 100.0},
    {10, {1, 2, 3, 10, 40}, Funkcija10, 100.0},
    {20, {2, 3, 6}, ZbrojPotencija, 3.0},
    {21, {1, 5, 10}, Polinom, 3.0},
    {22, {2, 5, 8}, PravacISinusi, 3.0},
    {25, {11, 14}, PravacSinusiISekanse, 3.0},
    {30, {1, 4, 7, 10}, Impulsi, 3.0},
};

}  // namespace ugradjene
