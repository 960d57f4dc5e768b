/*
 * Wraps the engine's file functions for std::string, turning an error number into its message, and
 * compares two names first by file identity, then by spelling.
 */
#include "run/Datoteke.h"

#include "engine/CijeleDatoteke.h"

#include <cstring>
#include <filesystem>

namespace morvik {

namespace {

std::string Razlog(int greska) { return std::strerror(greska); }

}  // namespace

std::string ZapisiAtomski(const std::string &putanja, const std::string &sadrzaj, bool naDisk)
{
    const int32_t greska = ::ZapisiAtomski(putanja.c_str(), sadrzaj, naDisk);
    return greska == 0 ? std::string() : Razlog(greska);
}

// Without the leading :: this would call itself without end.
void ObrisiOstatke(const std::string &putanja) { ::ObrisiOstatke(putanja.c_str()); }

bool IstaDatoteka(const std::string &a, const std::string &b)
{
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec))
        return true;
    // Reached also when neither file exists, where equivalent cannot tell; links in the names are
    // not resolved here.
    const auto na = std::filesystem::absolute(a, ec).lexically_normal();
    if (ec)
        return false;
    const auto nb = std::filesystem::absolute(b, ec).lexically_normal();
    return !ec && na == nb;
}

}  // namespace morvik
