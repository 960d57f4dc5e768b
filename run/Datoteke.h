// Files that a run's front ends write beside the report.
#pragma once

#include <string>

namespace morvik {

// Writes sadrzaj to putanja all at once: into a temporary file in the same
// folder, flushed to the disk (unless told not to: a caller that keeps what
// it needs elsewhere), then renamed over putanja, so a reader (or a crash)
// never sees half of it; through a link, the file it points to; a device or
// FIFO as it is. The reason on failure (nothing is left behind then), empty
// on success.
std::string ZapisiAtomski(const std::string &putanja, const std::string &sadrzaj, bool naDisk = true);

// Removes the temporary files that writers of putanja which died left
// beside it (those of this host whose process is gone).
void ObrisiOstatke(const std::string &putanja);

// Whether two names are the same file, also when spelt differently ("./a",
// "b/../a") or when neither exists yet.
bool IstaDatoteka(const std::string &a, const std::string &b);

}  // namespace morvik
