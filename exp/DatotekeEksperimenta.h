// Where an experiment keeps its files, and what its configuration files hold.
//
// Beside the database BASE.exp.sqlite lies the experiment's folder BASE.exp/,
// with one parameter file per configuration (k01.ul, ...) and, per run, its
// report (k01-s0001.out), its result (k01-s0001.rez) and its history
// (k01-s0001.csv). Runs are started in that folder with names relative to
// it, so `morvik-run k01.ul --seed 1` there repeats a run byte for byte.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "exp/Nacrt.h"

namespace morvik::exp {

// BASE.exp.sqlite beside the base file BASE.ul; a tuning's BASE.tune.sqlite.
std::filesystem::path ZadanaBaza(const std::filesystem::path &osnova);
std::filesystem::path ZadanaBazaUtrke(const std::filesystem::path &osnova);
// The parameter file of a tuning's best configuration: the database's name
// with .best.ul for .sqlite (BASE.tune.best.ul).
std::filesystem::path PutNajboljeg(const std::filesystem::path &baza);
// The database's name without ".sqlite"; "NAME.d" for a database whose name
// does not end so.
std::filesystem::path MapaEksperimenta(const std::filesystem::path &baza);

std::string ImeParametara(const Konfiguracija &k);  // k01.ul
// k01-s0001: the stem of a run's files.
std::string ImeRuna(const std::string &konfiguracija, uint32_t sjeme);
inline std::string ImeIzvjestaja(const std::string &run) { return run + ".out"; }
inline std::string ImeRezultata(const std::string &run) { return run + ".rez"; }
inline std::string ImePovijesti(const std::string &run) { return run + ".csv"; }

// The configuration's parameter file: the base file's bytes, then a comment
// naming the experiment's settings and one line per varied key in the
// canonical layout's form, with the base file's own line ends. The reader
// takes the last value of a key, so these lines override the base. A
// configuration that varies nothing is the base file unchanged.
std::string TekstKonfiguracije(const std::string &osnova, const Konfiguracija &k);

}  // namespace morvik::exp

namespace morvik::exp {

// Writes a file that the user named (a CSV, a script): an ordinary file is
// replaced only once the new one is complete; a device or pipe is written
// as it is, never replaced; a link is followed. The reason on failure.
std::string ZapisiDatoteku(const std::string &put, const std::string &sadrzaj);

// The folder a file is in: "." for a bare name.
std::filesystem::path MapaOd(const std::filesystem::path &put);

// Whether the name is an ordinary file or does not exist yet (a link is
// followed): then a new file can take its place once complete.
bool ObicnaIliNova(const std::string &put);

}  // namespace morvik::exp
