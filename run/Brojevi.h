// Numbers as the files of a run write them: the same in every locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvik {

// The shortest text that reads back as exactly v ("0.1", "1e+300", "nan", "inf").
std::string TocanRealni(double v);
// Reads a whole text written by TocanRealni (or any plain decimal); nothing
// when the text is not one number.
std::optional<double> CitajRealni(std::string_view s);
// A whole text as a decimal integer within [najmanje, najvise].
std::optional<long long> CitajCijeli(std::string_view s, long long najmanje, long long najvise);

}  // namespace morvik
