// An experiment's SQLite database: the experiment, its configurations and
// the runs done so far, any number of them in one transaction.
//
// Tables (every name also a column users may query), layout 3:
//   experiment     one row: base_file, base_content, first_seed, runs,
//                  target, program_version, created
//   varied         position, key, vals ("50,100,200")
//   configuration  id, name, settings, file, content
//   setting        configuration, key, value
//   run            configuration, seed, ending, best (NULL when it is no
//                  number, NaN), best_generation,
//                  generations, max_generations, seconds, x, report,
//                  history (its history file, NULL when it kept none),
//                  history_bytes and history_hash (that file's length and
//                  64-bit FNV-1a hash, as it was when the run was recorded)
//   slurm_job      job_id, submitted, runs, script
// File names are relative to the database's folder. A run's history stays
// in the CSV file morvik-run wrote (a row per sample and improvement, a
// database row only indexing it), which keeps the database small.
//
// Layout 1 kept every history row in a table history (configuration, seed,
// row, generation, best, mean, worst); layout 2 had no place for a best
// value that is no number (best NOT NULL). Such a database is read as it is
// and, opened for writing, taken to layout 3: the runs of layout 1 keep
// their rows in that table, new runs index their files.
//
// The database is in write-ahead-log mode while it is written (readers do
// not hold up the writer, and a commit costs one sync), and back in the
// ordinary mode, one file, when the writer closes it.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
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
    std::string DatotekaPovijesti;       // the history file, empty when the run kept none
    int64_t BajtovaPovijesti = 0;        // its length and hash when recorded
    int64_t OtisakPovijesti = 0;
    std::vector<RedPovijesti> Povijest;  // its rows, when read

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
    // reason on failure (no such file, no experiment database, ...);
    // zakljucana, when given, tells whether it was that another program held
    // the database locked for longer than the wait for it.
    std::string Otvori(const std::filesystem::path &put, bool samoCitanje, bool *zakljucana = nullptr);
    // Creates a new database for the experiment and its configurations. It
    // is made whole under another name beside put and then renamed to put,
    // so either all of it is there afterwards or no file is, also after a
    // kill; what a killed creation left beside put is removed first, and a
    // database not begun at put is replaced.
    std::string Stvori(const std::filesystem::path &put, const Eksperiment &e,
                       const std::vector<ZapisKonfiguracije> &konfiguracije);

    bool Otvorena() const { return db_ != nullptr; }

    std::optional<Eksperiment> CitajEksperiment(std::string *greska = nullptr);
    std::vector<ZapisKonfiguracije> Konfiguracije(std::string *greska = nullptr);
    std::string PostaviCilj(std::optional<double> cilj);

    std::set<Run> GotoviRunovi(std::string *greska = nullptr);
    // A recorded run that the design does not have (a configuration the
    // database does not hold, a seed outside the design's), if any.
    std::optional<Run> RunIzvanNacrta(const Nacrt &n, std::string *greska = nullptr);
    // Runs in one transaction: all of them are there afterwards or none.
    std::string Dodaj(std::span<const ZapisRuna> runovi);
    std::string Dodaj(const ZapisRuna &r) { return Dodaj(std::span(&r, 1)); }
    // Every run, ordered by configuration and seed; histories only when
    // asked. A history file that is missing or not as it was recorded leaves
    // its run without a history, and is named in izgubljene.
    std::vector<ZapisRuna> Runovi(bool sPovijesti, std::string *greska = nullptr,
                                  std::vector<std::string> *izgubljene = nullptr);
    // The history of a run read without it, the same way.
    void CitajPovijest(ZapisRuna &z, std::vector<std::string> *izgubljene = nullptr);

    std::string DodajPosao(const SlurmPosao &p);
    std::vector<SlurmPosao> Poslovi(std::string *greska = nullptr);

private:
    std::string Izvrsi(const char *sql);
    std::string Greska() const;
    void Zatvori();
    // After opening: the layout read.
    std::string Pripremi(const std::filesystem::path &put);
    // Before the first run is written: the log's mode, the current layout.
    std::string ZaPisanje();
    std::string Nadogradi();

    sqlite3 *db_ = nullptr;
    bool pise_ = false;           // in the log's mode, written
    int64_t verzija_ = 0;         // the layout
    std::filesystem::path mapa_;  // where the file names lead from
    bool stariRedovi_ = false;    // a table of layout 1's history rows is there
};

// The length and 64-bit FNV-1a hash of a file's bytes, as a run's history
// file is known by.
int64_t OtisakBajtova(std::string_view bajtovi);

// An empty ordinary file: a database whose creation was stopped before it
// began (an earlier version made the file first), taken for none.
bool NezapocetaBaza(const std::filesystem::path &put);

}  // namespace morvik::exp
