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
//   target         position, value: the targets, in order (the first also
//                  in experiment.target, where a database without this
//                  table keeps its one target)
// and for a tuning (experiment.runs 0: the tuner decides the runs):
//   tuning         one row: ranges ("VELPOP=20..200:10 M=2..30:2"), budget,
//                  tuner_seed, alpha, first_test, first_candidates, state
//                  (the tuner's whole state as text, after its last step),
//                  updated
//   tuning_candidate   configuration, race, parent, alive
//   tuning_round   race, round, candidates, chi_square, p, eliminated
//   tuning_elimination configuration, race, round, reason ("test" or "race
//                  end"), compared_with, p_friedman, p_conover,
//                  rank_sum_difference, seeds, description
// Each candidate is a configuration (k01, ...), its runs ordinary runs. The
// tuning tables are written from the state in the transaction that stores
// it, so they always tell what the state holds.
//
// A run's evaluations (run.evaluations, NULL when not known) and the
// target table came after the first databases of layouts 2 and 3: they are
// added to one that lacks them when it is first written, and readers take
// their absence as "not known" and "the one target of the experiment row".
//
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
#include "exp/Utrka.h"
#include "run/PovijestRuna.h"

namespace morvik::exp {

struct Eksperiment {
    std::string OsnovaIme;  // the base file as it was named
    std::string Osnova;     // its bytes
    Nacrt N;  // of a tuning: no variation, its first seed, no seeds
    std::vector<double> Ciljevi;  // targets, in order; none without
    std::optional<PostavkeUtrke> Utrka;  // a tuning's settings
    std::string Verzija;  // of the program that made the database
    std::string Stvoren;  // when, UTC, ISO 8601
};

// The keys that its configurations set, in order: the varied ones, or a
// tuning's (without values).
std::vector<Variranje> StupciPostavki(const Eksperiment &e);

// What identifies an experiment, and a tuning, for messages.
extern const char OpisIdentiteta[];
extern const char OpisIdentitetaUtrke[];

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
    int64_t Evaluacije = -1;  // the evaluations it made, -1 when not known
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
    // Creates a new database for the experiment and its configurations (a
    // tuning's with its first state). It is made whole under another name
    // beside put and then renamed to put, so either all of it is there
    // afterwards or no file is, also after a kill; what a killed creation
    // left beside put is removed first, and a database not begun at put is
    // replaced.
    std::string Stvori(const std::filesystem::path &put, const Eksperiment &e,
                       const std::vector<ZapisKonfiguracije> &konfiguracije, const StanjeUtrke *utrka = nullptr);

    bool Otvorena() const { return db_ != nullptr; }

    std::optional<Eksperiment> CitajEksperiment(std::string *greska = nullptr);
    std::vector<ZapisKonfiguracije> Konfiguracije(std::string *greska = nullptr);
    std::string PostaviCiljeve(const std::vector<double> &ciljevi);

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

    // A tuning: its state as stored after its last step, and a step
    // stored, with the candidates it drew as new configurations, in one
    // transaction.
    std::optional<StanjeUtrke> CitajUtrku(std::string *greska = nullptr);
    std::string ZapisiUtrku(const StanjeUtrke &s, std::span<const ZapisKonfiguracije> noveKonfiguracije);

private:
    std::string Izvrsi(const char *sql);
    std::string Greska() const;
    void Zatvori();
    // After opening: the layout read.
    std::string Pripremi(const std::filesystem::path &put);
    // Before the first run is written: the log's mode, the current layout.
    std::string ZaPisanje();
    std::string Nadogradi();
    // The columns and tables that layout 2 gained later.
    std::string Dopuni();
    bool ImaTablicu(const char *ime);
    bool ImaStupac(const char *tablica, const char *stupac);
    std::string DodajKonfiguracije(std::span<const ZapisKonfiguracije> konfiguracije);
    std::string UpisiCiljeve(const std::vector<double> &ciljevi);
    // The tuning row's state and the tables shown from it; the row itself
    // is made when nova.
    std::string UpisiUtrku(const StanjeUtrke &s, const std::string &vrijeme, bool nova);

    sqlite3 *db_ = nullptr;
    bool pise_ = false;           // in the log's mode, written
    int64_t verzija_ = 0;         // the layout
    std::filesystem::path mapa_;  // where the file names lead from
    bool stariRedovi_ = false;    // a table of layout 1's history rows is there
};

// Now, UTC, ISO 8601 ("2026-01-02T03:04:05Z"): the database's times.
std::string SadaUtc();

// The length and 64-bit FNV-1a hash of a file's bytes, as a run's history
// file is known by.
int64_t OtisakBajtova(std::string_view bajtovi);

// An empty ordinary file: a database whose creation was stopped before it
// began (an earlier version made the file first), taken for none.
bool NezapocetaBaza(const std::filesystem::path &put);

}  // namespace morvik::exp
