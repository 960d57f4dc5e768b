// Files read and written in one piece: the checkpoint's, and (compiled into
// the run layer too) every file a front end writes beside a report.
#pragma once

#include <cstdint>
#include <string>

// Writes all of the bytes into a temporary file beside ime, flushed to the
// disk (unless naDisk is false: a file whose durable record is kept
// elsewhere), then renames it over ime (replacing it, on Windows too), so
// that a reader, or a crash, never sees half of it; nothing is left behind
// on failure. The system's error number, 0 on success.
int32_t ZapisiAtomski(const char *ime, const std::string &bajtovi, bool naDisk = true);

// Appends the bytes of the ordinary file ime to bajtovi; false with the
// system's error number in greska when it cannot be read (EISDIR for a
// folder, EINVAL for what is no ordinary file).
bool ProcitajCijelu(const char *ime, std::string &bajtovi, int32_t &greska);
