// An experiment's SQLite database: the experiment, its configurations and
// the runs done so far, each committed in its own transaction.
//
// Tables (every name also a column users may query):
//   experiment     one row: base_file, base_content, first_seed, runs,
//                  target, program_version, created
//   varied         position, key, vals ("50,100,200")
//   configuration  id, name, settings, file, content
//   setting        configuration, key, value
//   run            configuration, seed, ending, best, best_generation,
//                  generations, max_generations, seconds, x, report
//   history        configuration, seed, row, generation, best, mean, worst
//                  (mean and worst NULL in a row of an improvement)
//   slurm_job      job_id, submitted, runs, script
// File names are relative to the database's folder.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "exp/Nacrt.h"
#include "run/PovijestRuna.h"

namespace morvik::exp {

struct Eksperiment {
    std::string OsnovaIme;  // the base file as it was named
    std::string Osnova;     // its bytes
    Nacrt N;
    std::optional<double> Cilj;
    std::string Verzija;  // of the program that made the database
    std::string Stvoren;  // when, UTC, ISO 8601
};

// What identifies an experiment, for messages.
extern const char OpisIdentiteta[];

// The first part of a's identity that b does not share, as a phrase
// ("the base file's content differs"); empty when they are the same
// experiment.
std::string RazlikaEksperimenata(const Eksperiment &baza, const Eksperiment &naredba);

// A row of a run's history, as the run layer reads it from the run's CSV.
using morvik::RedPovijesti;

struct ZapisRuna {
    int Konfiguracija = 0;
    uint32_t Sjeme = 0;
    std::string Kraj;  // the run layer's name of the ending: zavrsen, greska, ...
    double Najbolja = 0.0;
    int32_t GeneracijaNajbolje = -1;
    int32_t Generacije = 0;
    int32_t MaxGen = 0;
    double Trajanje = 0.0;
    std::vector<double> X;
    std::string Izvjestaj;               // the report file
    std::vector<RedPovijesti> Povijest;  // empty when the run kept none

    bool operator==(const ZapisRuna &) const = default;
};

struct ZapisKonfiguracije {
    Konfiguracija K;
    std::string Datoteka;  // its parameter file
    std::string Sadrzaj;   // the file's bytes
};

struct SlurmPosao {
    std::string Id;
    std::string Predan;  // when, UTC
    int64_t Runova = 0;
    std::string Skripta;
};

class Baza {
public:
    Baza() = default;
    ~Baza();
    Baza(Baza &&o) noexcept;
    Baza &operator=(Baza &&o) noexcept;
    Baza(const Baza &) = delete;
    Baza &operator=(const Baza &) = delete;

    // Opens an existing database; for reading only when samoCitanje. The
    // reason on failure (no such file, no experiment database, ...).
    std::string Otvori(const std::filesystem::path &put, bool samoCitanje);
    // Creates a new database for the experiment and its configurations, in
    // one transaction: either all of it is there afterwards or no file is.
    std::string Stvori(const std::filesystem::path &put, const Eksperiment &e,
                       const std::vector<ZapisKonfiguracije> &konfiguracije);

    bool Otvorena() const { return db_ != nullptr; }

    std::optional<Eksperiment> CitajEksperiment(std::string *greska = nullptr);
    std::vector<ZapisKonfiguracije> Konfiguracije(std::string *greska = nullptr);
    std::string PostaviCilj(std::optional<double> cilj);

    std::set<Run> GotoviRunovi(std::string *greska = nullptr);
    // One run, with its history, in its own transaction.
    std::string Dodaj(const ZapisRuna &r);
    // Every run, ordered by configuration and seed; histories only when asked.
    std::vector<ZapisRuna> Runovi(bool sPovijesti, std::string *greska = nullptr);

    std::string DodajPosao(const SlurmPosao &p);
    std::vector<SlurmPosao> Poslovi(std::string *greska = nullptr);

private:
    std::string Izvrsi(const char *sql);
    std::string Greska() const;
    void Zatvori();

    sqlite3 *db_ = nullptr;
};

}  // namespace morvik::exp
