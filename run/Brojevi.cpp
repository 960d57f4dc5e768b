/*
 * Converts numbers with to_chars and from_chars, which ignore the locale, and rejects text that is
 * not wholly one number.
 */
#include "run/Brojevi.h"

#include <charconv>

namespace morvik {

std::string TocanRealni(double v)
{
    // The shortest form of a double takes at most 24 characters.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::optional<double> CitajRealni(std::string_view s)
{
    double v = 0.0;
    const char *kraj = s.data() + s.size();
    const auto r = std::from_chars(s.data(), kraj, v);
    // from_chars stops without an error at the x of "12x"; only the r.ptr test refuses it.
    if (s.empty() || r.ec != std::errc() || r.ptr != kraj)
        return std::nullopt;
    return v;
}

std::optional<long long> CitajCijeli(std::string_view s, long long najmanje, long long najvise)
{
    long long v = 0;
    const char *kraj = s.data() + s.size();
    const auto r = std::from_chars(s.data(), kraj, v);
    if (s.empty() || r.ec != std::errc() || r.ptr != kraj || v < najmanje || v > najvise)
        return std::nullopt;
    return v;
}

}  // namespace morvik
