// What the fuzz targets check with: a failed check stops the program where
// the fuzzer (or the replay of the seeds) sees it.
#pragma once

#include <bit>
#include <cstdint>

namespace morvik::fuzz {

inline void Provjeri(bool uvjet)
{
    if (!uvjet)
        __builtin_trap();
}

// The same bits, or both NaN (whatever their payloads).
inline bool Isti(double a, double b)
{
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b) || (a != a && b != b);
}

}  // namespace morvik::fuzz
