// Checkpoints: the whole state of a run at a generation's end, in a file
// that another process reads to go on with the run exactly.
//
// The file, all numbers little-endian, reals as their IEEE 754 bits:
//
//   "MORVIKKT"              8 bytes, the mark of a checkpoint
//   verzija                 u32, 2 (1 is read as well)
//   duljina                 u64, bytes of the body that follows
//   body:
//     postavke              the run's parameters: the fields of the table
//                           (engine/PoljaParametara.h) in its order, each
//                           that the version holds (Od): integers i32,
//                           arrays f64 each, texts all of their bytes, the
//                           NUL within. Version 1: Kako, Reprezent, RbrFje,
//                           Dim, VPop, M, BrMut, BrB, MaxGen, BrVrsta, Nisp
//                           (i32 each), DG[40], GG[40] (f64), BrToc (i32),
//                           Tocke[80] (f64), ImeDat[300], IspForm[1024];
//                           version 2 adds Formula[16386], its text (what
//                           it compiles to is made again when it is read)
//     parametarska          u8 1 when the bytes are the whole parameter
//                           file, u32 length, the bytes of the file loaded
//     run                   MorvikIspis[1024], Max (i32), MaxV (f64), RbrGen
//                           (i32), the generation that comes next (i32), the
//                           generator's state (u32), ZadnjiIspis (f64),
//                           the report's name[300] (version 1: as the writer
//                           named it; 2: a relative name from the
//                           checkpoint's folder, on Windows as given),
//                           the report's length in
//                           bytes then (u64; all ones when it was no
//                           ordinary file or could not be read);
//                           version 2 also: the CRC-32 of those bytes (u32),
//                           the seed, the generator's state when the run
//                           began (i64; -1 not known), the run's
//                           evaluations (i64; -1 not known)
//     najbolji              Dim (i32), X[40], Dobrota (f64)
//     radno dijete          u8 0 when there is none, else 1 and an individual
//     populacija            Vel, Najgori (i32), Prezivjeli[300],
//                           Eliminirani[300] (i32), Relativno[300],
//                           Kum[300] (f64), then Vel individuals
//     povijest              Razmak, n (i32), n improvements (i32 generation,
//                           f64 value; version 2 also i64 evaluations, -1
//                           not known), m (i32), m samples (i32 generation,
//                           f64 best, mean, lowest)
//   crc                     u32, CRC-32 (the polynomial of zip and PNG) of
//                           everything before it
//
// An individual is BrBitova, Rbr (i32), Bin[40] (u32), X[40], Dobrota (f64).
// A reader refuses a file of another mark, of a version it does not know, of
// another length, with another CRC or with a value out of its range, and then
// changes nothing; of an older version it reads what that version holds (a
// run taken up from version 1 knows neither its seed nor its evaluations,
// and its report is checked by its length alone).
#pragma once

#include <cstdint>
#include <string>

#include "engine/Stanje.h"

// Writes the checkpoint of the state the engine holds now; the system's
// error number, 0 on success.
int32_t ZapisiKontrolnuTocku(const char *ime);

// UcitajStanje of the bytes of the checkpoint file ime, as read from it.
int32_t UcitajStanjeIz(const std::string &bajtovi, const char *ime, int32_t provjeri, int32_t *greska);

// CRC-32 of n bytes, going on from crc (0 to start).
uint32_t Crc32(uint32_t crc, const unsigned char *podaci, size_t n);
