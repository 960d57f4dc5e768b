// The engine's limits in words, for the terminal programs (the workbench
// words them in its own language).
#pragma once

#include <cstdint>
#include <string>

namespace morvik {

// The limit that a ProvjeriParametre code names, with the values of the
// parameters now loaded, e.g. "the population size (VPop = 2) must be at
// least 3 in the tournament scheme".
std::string OpisPrekrsaja(int32_t kod);

}  // namespace morvik
