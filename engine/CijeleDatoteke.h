// Files read and written in one piece: the checkpoint's, and (compiled into
// the run layer too) every file a front end writes beside a report.
#pragma once

#include <cstdint>
#include <string>

// Writes all of the bytes to the file ime names. An ordinary file, or a
// missing one, is written into a temporary file beside it, flushed to the
// disk (unless naDisk is false: a file whose durable record is kept
// elsewhere), then renamed over it (replacing it, on Windows too), so that a
// reader, or a crash, never sees half of it; nothing is left behind on
// failure. A link is followed: the file it points to is replaced, the link
// stays as it is. A device or FIFO is written as it is, never replaced (a
// FIFO that no process reads: ENXIO). The system's error number, 0 on
// success.
int32_t ZapisiAtomski(const char *ime, const std::string &bajtovi, bool naDisk = true);

// The file that ime stands for: links followed to the name they point to,
// which need not exist. The system's error number on failure (ELOOP).
int32_t KonacnoIme(const char *ime, std::string &cilj);

// Removes the temporary files that writers of ime (ZapisiAtomski) left
// beside the file it stands for when they died: those of this host whose
// process is no longer alive. Nothing on Windows.
void ObrisiOstatke(const char *ime);

// Appends the bytes of the ordinary file ime to bajtovi; false with the
// system's error number in greska when it cannot be read (EISDIR for a
// folder, EINVAL for what is no ordinary file).
bool ProcitajCijelu(const char *ime, std::string &bajtovi, int32_t &greska);
