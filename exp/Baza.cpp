/*
 * Keeps an experiment, a grid or a tuning, in one SQLite file and reads it back. Stvori fills a
 * temporary file, renames it into place and hands over to Otvori, which checks the file's marker
 * and layout. Dodaj, PostaviCiljeve and ZapisiUtrku first go through ZaPisanje, which switches to
 * WAL and brings older tables up to date; the reading methods therefore have to cope with older
 * layouts. Writers of several statements work inside a Transakcija, which rolls back unless
 * committed. Failures come back as a non-empty text or through the pointer greska.
 */
#include "exp/Baza.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>
#include <utility>

#include "run/Brojevi.h"
#include "exp/DatotekeEksperimenta.h"
#include "exp/Prikupljanje.h"

namespace morvik::exp {

namespace fs = std::filesystem;

const char OpisIdentiteta[] =
    "an experiment is its base file's content, the varied keys with their values in order, "
    "the first seed and the number of runs";
const char OpisIdentitetaUtrke[] =
    "a tuning is its base file's content, its ranges, budget, first seed, tuner seed and alpha";

namespace {

// Marks a file as an experiment database ("MorE"), and the layout of its tables.
constexpr int32_t OznakaBaze = 0x4D6F7245;
// Stvori writes this number into a new file, and ZaPisanje takes it as reached after Nadogradi. A
// change of the tables therefore needs a new number here, a step there that ends with the same
// number, and matching tables for new files.
constexpr int32_t VerzijaSheme = 3;
constexpr int32_t PrvaShema = 1;  // it and those after it are still read, and taken to the current one for writing
// How long a statement waits for another program's lock on the database.
constexpr int CekanjeBraveMs = 10000;

// The table run is missing here because TablicaRuna makes it, under one name for a new file and
// another while an old table is rebuilt. The check on experiment.id keeps that table to a single
// row.
constexpr const char *Shema = R"(
CREATE TABLE experiment (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  base_file TEXT NOT NULL,
  base_content BLOB NOT NULL,
  first_seed INTEGER NOT NULL,
  runs INTEGER NOT NULL,
  target REAL,
  program_version TEXT NOT NULL,
  created TEXT NOT NULL
);
CREATE TABLE varied (
  position INTEGER PRIMARY KEY,
  key TEXT NOT NULL UNIQUE,
  vals TEXT NOT NULL
);
CREATE TABLE configuration (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE,
  settings TEXT NOT NULL,
  file TEXT NOT NULL,
  content BLOB NOT NULL
);
CREATE TABLE setting (
  configuration INTEGER NOT NULL REFERENCES configuration(id),
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  PRIMARY KEY (configuration, key)
) WITHOUT ROWID;
CREATE TABLE slurm_job (
  job_id TEXT PRIMARY KEY,
  submitted TEXT NOT NULL,
  runs INTEGER NOT NULL,
  script TEXT NOT NULL
);
)";

// A run's best value is NULL when it is no number (NaN), which SQLite does
// not keep as a REAL: a NaN bound is stored as NULL.
std::string TablicaRuna(const char *ime)
{
    // The primary key refuses a second record of the same configuration and seed, so a repeated
    // run makes Dodaj fail and undo its whole batch. NadogradnjaNa3 fills these 13 columns by
    // position: a column added, removed or moved here needs the same change in its SELECT.
    return std::string("CREATE TABLE ") + ime + R"( (
  configuration INTEGER NOT NULL REFERENCES configuration(id),
  seed INTEGER NOT NULL,
  ending TEXT NOT NULL,
  best REAL,
  best_generation INTEGER NOT NULL,
  generations INTEGER NOT NULL,
  max_generations INTEGER NOT NULL,
  seconds REAL NOT NULL,
  x TEXT NOT NULL,
  report TEXT NOT NULL,
  history TEXT,
  history_bytes INTEGER,
  history_hash INTEGER,
  PRIMARY KEY (configuration, seed)
) WITHOUT ROWID;
)";
}

// What came after the first databases of layouts 2 and 3: made with a new
// database, and added to an older one when it is first written.
constexpr const char *TablicaCiljeva = "CREATE TABLE target (position INTEGER PRIMARY KEY, value REAL NOT NULL);";
// The column may be NULL, which stands for a count that is not known: rows already in the table
// get NULL when it is added, and Runovi turns that into -1.
constexpr const char *StupacEvaluacija = "ALTER TABLE run ADD COLUMN evaluations INTEGER;";

// A tuning's tables, made with its database. The state is the tuner's own
// record; the other tables show it for queries and are rewritten from it.
constexpr const char *ShemaUtrke = R"(
CREATE TABLE tuning (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  ranges TEXT NOT NULL,
  budget INTEGER NOT NULL,
  tuner_seed INTEGER NOT NULL,
  alpha REAL NOT NULL,
  first_test INTEGER NOT NULL,
  first_candidates INTEGER NOT NULL,
  state TEXT NOT NULL,
  updated TEXT NOT NULL
);
CREATE TABLE tuning_candidate (
  configuration INTEGER PRIMARY KEY REFERENCES configuration(id),
  race INTEGER NOT NULL,
  parent INTEGER REFERENCES configuration(id),
  alive INTEGER NOT NULL
);
CREATE TABLE tuning_round (
  race INTEGER NOT NULL,
  round INTEGER NOT NULL,
  candidates INTEGER NOT NULL,
  chi_square REAL,
  p REAL,
  eliminated INTEGER NOT NULL,
  PRIMARY KEY (race, round)
) WITHOUT ROWID;
CREATE TABLE tuning_elimination (
  configuration INTEGER PRIMARY KEY REFERENCES configuration(id),
  race INTEGER NOT NULL,
  round INTEGER NOT NULL,
  reason TEXT NOT NULL,
  compared_with INTEGER NOT NULL REFERENCES configuration(id),
  p_friedman REAL,
  p_conover REAL,
  rank_sum_difference REAL,
  seeds INTEGER NOT NULL,
  description TEXT NOT NULL
);
)";

// From layout 1: the history rows stay where they are, for the runs that
// have them.
constexpr const char *NadogradnjaNa2 = R"(
ALTER TABLE run ADD COLUMN history TEXT;
ALTER TABLE run ADD COLUMN history_bytes INTEGER;
ALTER TABLE run ADD COLUMN history_hash INTEGER;
PRAGMA user_version = 2;
)";

// From layout 2: run.best was NOT NULL, which SQLite can only drop by
// making the table anew.
std::string NadogradnjaNa3()
{
    // The order matters: the rows are copied before the old table is dropped, and the new table
    // takes the name run only once that name is free. The new layout number comes last, in the
    // same transaction that Nadogradi opened, so a failure leaves both the old table and the old
    // number.
    return TablicaRuna("run_3") + R"(
INSERT INTO run_3 SELECT configuration, seed, ending, best, best_generation, generations, max_generations,
  seconds, x, report, history, history_bytes, history_hash FROM run;
DROP TABLE run;
ALTER TABLE run_3 RENAME TO run;
PRAGMA user_version = 3;
)";
}

// A prepared statement, finalised with the object.
class Naredba {
public:
    // A failed prepare leaves st_ null, which operator bool shows as false; the reason is then
    // read from the connection with Greska. Just the first statement of the text is compiled, so
    // scripts go through Izvrsi instead.
    Naredba(sqlite3 *db, const char *sql) { sqlite3_prepare_v2(db, sql, -1, &st_, nullptr); }
    // Finalising a null pointer does nothing, so a statement that was never prepared needs no
    // special case.
    ~Naredba() { sqlite3_finalize(st_); }
    // A copy would finalise the same statement a second time.
    Naredba(const Naredba &) = delete;
    Naredba &operator=(const Naredba &) = delete;

    explicit operator bool() const { return st_ != nullptr; }

    // Parameters are counted from 1, unlike the result columns below, which are counted from 0.
    // Callers cast int and uint32_t values to int64_t because a plain one would be ambiguous
    // between this overload and the one for double.
    void Vezi(int i, int64_t v) { sqlite3_bind_int64(st_, i, v); }
    void Vezi(int i, double v) { sqlite3_bind_double(st_, i, v); }
    void Vezi(int i, const std::string &v)
    {
        // SQLITE_TRANSIENT makes SQLite take its own copy at once, so a temporary such as the
        // result of TekstX may be gone before Korak runs. The length is passed, so the text is not
        // cut at a zero byte.
        sqlite3_bind_text(st_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    }
    void VeziBlob(int i, const std::string &v)
    {
        sqlite3_bind_blob(st_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    }
    void VeziNull(int i) { sqlite3_bind_null(st_, i); }

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Korak() { return sqlite3_step(st_); }
    // A stepped statement has to be reset before new values can be bound. Clearing the old values
    // matters as much: loops that skip a parameter count on it being NULL. Without that, a run
    // with no history would be stored with the file name of the run before it.
    void Ponovo()
    {
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
    }

    // A NULL column reads as 0 here and as 0.0 in Realni, so where the difference matters the
    // caller has to ask Null first.
    int64_t Cijeli(int i) const { return sqlite3_column_int64(st_, i); }
    double Realni(int i) const { return sqlite3_column_double(st_, i); }
    bool Null(int i) const { return sqlite3_column_type(st_, i) == SQLITE_NULL; }
    std::string Tekst(int i) const
    {
        // Reading as a blob serves TEXT and BLOB columns alike and keeps zero bytes. SQLite gives
        // a null pointer for NULL and for an empty blob, and both become an empty string. The byte
        // count is asked after the pointer, so that it belongs to the same form of the value.
        const auto *p = static_cast<const char *>(sqlite3_column_blob(st_, i));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(st_, i))) : std::string();
    }

private:
    sqlite3_stmt *st_ = nullptr;
};

// Undoes a transaction unless it was committed.
class Transakcija {
public:
    explicit Transakcija(sqlite3 *db) : db_(db)
    {
        // IMMEDIATE takes the write lock at the start, so waiting for another program happens
        // here, under the busy timeout, and not halfway through the statements. If it fails,
        // Pocela gives false and the destructor has nothing to undo.
        pocela_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Transakcija()
    {
        // This is what lets the writers return early on any error. Statements declared after the
        // transaction are finalised before this runs, since locals are destroyed in reverse order.
        if (pocela_)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Transakcija(const Transakcija &) = delete;
    Transakcija &operator=(const Transakcija &) = delete;

    bool Pocela() const { return pocela_; }
    bool Potvrdi()
    {
        // A failed COMMIT leaves pocela_ set, so the destructor still rolls the transaction back.
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
        pocela_ = false;
        return true;
    }

private:
    sqlite3 *db_;
    bool pocela_ = false;
};

// experiment.target holds the first target (NULL without any), as the
// layouts before the table target had it.
void VeziPrviCilj(Naredba &n, int i, const std::vector<double> &ciljevi)
{
    if (ciljevi.empty())
        n.VeziNull(i);
    else
        n.Vezi(i, ciljevi.front());
}

// The inverse of CitajX: values joined by commas with none at the end, and an empty vector gives
// an empty text.
std::string TekstX(const std::vector<double> &x)
{
    std::string s;
    for (std::size_t i = 0; i < x.size(); ++i)
        s += (i ? "," : "") + TocanRealni(x[i]);
    return s;
}

std::vector<double> CitajX(std::string_view s)
{
    std::vector<double> x;
    while (!s.empty()) {
        // For '1,2.5' the first pass finds the comma at 1, reads '1' and leaves '2.5'. The second
        // finds none, so substr takes the whole rest and the loop ends.
        const std::size_t zarez = s.find(',');
        if (const auto v = CitajRealni(s.substr(0, zarez)))
            x.push_back(*v);
        if (zarez == std::string_view::npos)
            break;
        s.remove_prefix(zarez + 1);
    }
    return x;
}

// The same comma-joined form that CitajEksperiment later puts after 'key=' to read the varied keys
// back.
std::string Vrijednosti(const std::vector<std::string> &v)
{
    std::string s;
    for (std::size_t i = 0; i < v.size(); ++i)
        s += (i ? "," : "") + v[i];
    return s;
}

}  // namespace

std::vector<Variranje> StupciPostavki(const Eksperiment &e)
{
    // A grid's columns are its varied keys with their values. A tuning draws its settings from
    // ranges, so its columns carry the keys with empty value lists.
    if (!e.Utrka)
        return e.N.Variranja;
    std::vector<Variranje> v;
    for (const Raspon &r : e.Utrka->Rasponi)
        v.push_back({r.Kljuc, {}});
    return v;
}

namespace {

// Names the first difference found between the stored tuning b and the command's n; an empty text
// means they agree. Later differences are not reported, so the order of the checks decides what
// the user reads.
std::string RazlikaUtrka(const PostavkeUtrke &b, const PostavkeUtrke &n)
{
    const auto tekst = [](const PostavkeUtrke &p) {
        std::string t;
        for (const Raspon &r : p.Rasponi)
            t += (t.empty() ? "" : " ") + r.Tekst();
        return t;
    };
    // Builds texts such as 'its budget is 500, this command's 600', with the database's value
    // first.
    const auto razlika = [](const std::string &sto, const std::string &a, const std::string &b) {
        return "its " + sto + " is " + a + ", this command's " + b;
    };
    // Ranges are compared as their joined text, so the same ranges in another order count as
    // different.
    if (tekst(b) != tekst(n))
        return razlika("ranges", tekst(b), tekst(n));
    if (b.Budzet != n.Budzet)
        return razlika("budget", std::to_string(b.Budzet), std::to_string(n.Budzet));
    if (b.PrvoSjeme != n.PrvoSjeme)
        return razlika("first seed", std::to_string(b.PrvoSjeme), std::to_string(n.PrvoSjeme));
    if (b.Sjeme != n.Sjeme)
        return razlika("tuner seed", std::to_string(b.Sjeme), std::to_string(n.Sjeme));
    if (b.Alfa != n.Alfa)
        return razlika("alpha", TocanRealni(b.Alfa), TocanRealni(n.Alfa));
    if (b.PrviTest != n.PrviTest || b.PrviKandidati != n.PrviKandidati)
        return "its first test or first candidates differ";
    return {};
}

}  // namespace

// An empty text means that the command belongs to the stored experiment. Base files are compared
// by content, with the names used just for the message, so a renamed or moved base file still
// matches. Targets, program version and creation time are not compared: they are not part of the
// experiment's identity, and PostaviCiljeve can change the targets later.
std::string RazlikaEksperimenata(const Eksperiment &baza, const Eksperiment &naredba)
{
    if (baza.Osnova != naredba.Osnova)
        return "its base file's content differs from '" + naredba.OsnovaIme + "' (it was made from '" +
               baza.OsnovaIme + "')";
    // Besides telling the two kinds apart, this check guards the next one: once it has passed, a
    // stored tuning means that naredba.Utrka holds a value as well and may be dereferenced.
    if (baza.Utrka.has_value() != naredba.Utrka.has_value())
        return baza.Utrka ? "it holds a tuning, this command runs a grid" : "it holds a grid, this command tunes";
    if (baza.Utrka)
        return RazlikaUtrka(*baza.Utrka, *naredba.Utrka);
    // Grids are compared by the text of their varied keys, so the order of keys and values counts,
    // and a grid that varies nothing has an empty text.
    const std::string vb = TekstVariranja(baza.N.Variranja);
    const std::string vn = TekstVariranja(naredba.N.Variranja);
    if (vb != vn)
        return "it varies " + (vb.empty() ? std::string("nothing") : vb) + ", this command " +
               (vn.empty() ? std::string("nothing") : vn);
    if (baza.N.PrvoSjeme != naredba.N.PrvoSjeme)
        return "its first seed is " + std::to_string(baza.N.PrvoSjeme) + ", this command's " +
               std::to_string(naredba.N.PrvoSjeme);
    if (baza.N.BrojSjemena != naredba.N.BrojSjemena)
        return "it has " + std::to_string(baza.N.BrojSjemena) + " runs per configuration, this command " +
               std::to_string(naredba.N.BrojSjemena);
    return {};
}

Baza::~Baza() { Zatvori(); }

Baza::Baza(Baza &&o) noexcept { *this = std::move(o); }

Baza &Baza::operator=(Baza &&o) noexcept
{
    // Without this check a move onto itself would close its own connection. What this object held
    // is closed first, and the exchange leaves the source without a connection, so its destructor
    // closes nothing.
    if (this != &o) {
        Zatvori();
        db_ = std::exchange(o.db_, nullptr);
        pise_ = std::exchange(o.pise_, false);
        verzija_ = o.verzija_;
        mapa_ = std::move(o.mapa_);
        stariRedovi_ = o.stariRedovi_;
    }
    return *this;
}

// Can be called at any time: without a connection it does nothing, which lets Otvori, Stvori and
// the destructor call it unconditionally. A connection that never went through ZaPisanje is closed
// without touching the journal mode.
void Baza::Zatvori()
{
    // Back to one file at rest; refused while a reader has it open, and then
    // the last one to close it leaves the log behind it.
    if (db_ && pise_)
        Izvrsi("PRAGMA journal_mode = DELETE");
    // The v2 form matters in Otvori, which closes while its statement oznaka is still alive:
    // SQLite then puts off the real closing until that statement is finalised, where the plain
    // form would refuse.
    if (db_)
        sqlite3_close_v2(db_);
    db_ = nullptr;
    pise_ = false;
}

// The last part of opening: learns the folder, the layout and whether layout 1's history rows are
// there. It returns a text when the layout cannot be used and leaves the closing to Otvori.
std::string Baza::Pripremi(const fs::path &put)
{
    // Names of history files are stored relative to the database's folder, and CitajPovijest joins
    // them to this path.
    mapa_ = put.parent_path();
    {
        // Finished before the mode can change.
        Naredba verzija(db_, "PRAGMA user_version");
        if (verzija && verzija.Korak() == SQLITE_ROW)
            verzija_ = verzija.Cijeli(0);
    }
    // Both ends are refused: with the current values 1, 2 and 3 pass, while 0 and 4 do not. A file
    // from a later layout is thus turned away and not misread.
    if (verzija_ < PrvaShema || verzija_ > VerzijaSheme)
        return "it was made by another version of morvik-exp, with another layout";
    stariRedovi_ = ImaTablicu("history");
    // SQLite keeps this setting per connection and not in the file, so it has to be made at each
    // opening.
    Izvrsi("PRAGMA foreign_keys = ON");
    return {};
}

// Called first by the methods that write runs, targets or the tuner's state; after the first time
// it returns at once.
std::string Baza::ZaPisanje()
{
    if (pise_)
        return {};
    // Durable at every commit, with one sync of the log for each; only now,
    // so that a database refused for another experiment stays untouched.
    if (std::string g = Izvrsi("PRAGMA journal_mode = WAL"); !g.empty())
        return g;
    pise_ = true;
    if (std::string g = Izvrsi("PRAGMA synchronous = FULL"); !g.empty())
        return g;
    // Older layouts are read as they are and rewritten just here, when something is about to be
    // written.
    if (verzija_ < VerzijaSheme) {
        if (std::string g = Nadogradi(); !g.empty())
            return "it cannot be taken to the current layout: " + g;
        verzija_ = VerzijaSheme;
    }
    // Has to follow Nadogradi: the table run it makes anew has no column evaluations until Dopuni
    // adds it, and the INSERT in Dodaj names that column. It also runs for files already at the
    // current number, since these additions did not raise it.
    if (std::string g = Dopuni(); !g.empty())
        return "it cannot be taken to the current layout: " + g;
    return {};
}

// False also when the statement cannot be prepared, so a caller cannot tell a failure from a
// missing table.
bool Baza::ImaTablicu(const char *ime)
{
    Naredba n(db_, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?");
    if (!n)
        return false;
    n.Vezi(1, std::string(ime));
    return n.Korak() == SQLITE_ROW;
}

bool Baza::ImaStupac(const char *tablica, const char *stupac)
{
    Naredba n(db_, "SELECT 1 FROM pragma_table_info(?) WHERE name = ?");
    if (!n)
        return false;
    n.Vezi(1, std::string(tablica));
    n.Vezi(2, std::string(stupac));
    return n.Korak() == SQLITE_ROW;
}

std::string Baza::Dopuni()
{
    // The table and the column are looked for separately, as an older file may have one without
    // the other. When both are there no transaction is begun, so an up-to-date file takes no write
    // lock here.
    const bool ciljevi = ImaTablicu("target");
    const bool evaluacije = ImaStupac("run", "evaluations");
    if (ciljevi && evaluacije)
        return {};
    Transakcija t(db_);
    if (!t.Pocela())
        return Greska();
    if (!ciljevi) {
        if (std::string g = Izvrsi(TablicaCiljeva); !g.empty())
            return g;
        // The one target the experiment row held.
        if (std::string g = Izvrsi("INSERT INTO target (position, value) SELECT 1, target FROM experiment "
                                   "WHERE target IS NOT NULL");
            !g.empty())
            return g;
    }
    if (!evaluacije)
        if (std::string g = Izvrsi(StupacEvaluacija); !g.empty())
            return g;
    return t.Potvrdi() ? std::string() : Greska();
}

std::string Baza::Nadogradi()
{
    // The table run is made anew: no foreign key may hold up its drop (the
    // history rows of layout 1 refer to it), and all are checked after.
    if (std::string g = Izvrsi("PRAGMA foreign_keys = OFF"); !g.empty())
        return g;
    auto nadogradi = [&]() -> std::string {
        Transakcija t(db_);
        if (!t.Pocela())
            return Greska();
        // Layout 1 takes both steps, 1 to 2 and then 2 to 3, while layout 2 takes just the second.
        // The second step copies the history columns that the first one adds, so they cannot
        // change places.
        if (verzija_ < 2)
            if (std::string g = Izvrsi(NadogradnjaNa2); !g.empty())
                return g;
        if (std::string g = Izvrsi(NadogradnjaNa3().c_str()); !g.empty())
            return g;
        // The check gives one row for each broken reference, so a first row is enough to refuse.
        // Returning without Potvrdi undoes the whole upgrade.
        Naredba provjera(db_, "PRAGMA foreign_key_check");
        if (provjera && provjera.Korak() == SQLITE_ROW)
            return "its runs refer to configurations it does not have";
        return t.Potvrdi() ? std::string() : Greska();
    };
    const std::string g = nadogradi();
    Izvrsi("PRAGMA foreign_keys = ON");
    return g;
}

// SQLite's message belongs to the latest call on the connection, so it has to be copied before
// anything else runs there, above all before Zatvori. Without a connection, the case left is that
// SQLite could not allocate one.
std::string Baza::Greska() const { return db_ ? sqlite3_errmsg(db_) : "out of memory"; }

// Runs one or more statements separated by semicolons and stops at the first that fails; an empty
// text means success. Statements before the failing one stay in effect unless the caller has a
// transaction open.
std::string Baza::Izvrsi(const char *sql)
{
    char *poruka = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &poruka) == SQLITE_OK)
        return {};
    // The message is copied first because the buffer is SQLite's and is freed on the next line.
    std::string s = poruka ? poruka : Greska();
    sqlite3_free(poruka);
    return s;
}

// An empty text means that the database is open; after any other result the object holds no
// connection. The optional flag zakljucana sets a lock by another program apart from the other
// failures, so a caller can treat it differently.
std::string Baza::Otvori(const fs::path &put, bool samoCitanje, bool *zakljucana)
{
    Zatvori();
    if (zakljucana)
        *zakljucana = false;
    std::error_code ec;
    if (!fs::exists(put, ec))
        return "there is no such file";
    if (fs::is_directory(put, ec))
        return "it is a folder";
    // SQLite would take an empty file for a new database without tables, so this case gets its own
    // message before the file is opened.
    if (NezapocetaBaza(put))
        return "it is empty: its making was stopped before it began (the experiment's command makes it anew)";
    // SQLITE_OPEN_CREATE is left out on purpose in both cases: opening must not make a file, which
    // is the work of Stvori.
    const int zastavice = samoCitanje ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (sqlite3_open_v2(put.c_str(), &db_, zastavice, nullptr) != SQLITE_OK) {
        // SQLite may hand back a connection even when opening fails. It carries the message and
        // still has to be closed.
        const std::string g = Greska();
        Zatvori();
        return g;
    }
    sqlite3_busy_timeout(db_, CekanjeBraveMs);
    int64_t id = 0;
    {
        // SQLite opens files lazily, so this is the first real read: a lock held by another
        // program or a file of another kind shows up here and not at sqlite3_open_v2.
        Naredba oznaka(db_, "PRAGMA application_id");
        if (!oznaka || oznaka.Korak() != SQLITE_ROW) {
            // Code and message are both saved before Zatvori, after which the connection can no
            // longer be asked.
            const int kod = sqlite3_errcode(db_);
            const std::string g = Greska();
            Zatvori();
            if (kod == SQLITE_BUSY || kod == SQLITE_LOCKED) {
                if (zakljucana)
                    *zakljucana = true;
                return "another program holds it locked, and has for more than " +
                       std::to_string(CekanjeBraveMs / 1000) + " s";
            }
            return g == "file is not a database" ? "it is no SQLite database" : g;
        }
        id = oznaka.Cijeli(0);
    }
    if (id != OznakaBaze) {
        Zatvori();
        return "it is no experiment database of morvik-exp";
    }
    if (std::string g = Pripremi(put); !g.empty()) {
        Zatvori();
        return g;
    }
    return {};
}

// Makes the whole database in one transaction and leaves it open through Otvori, which also sets
// the folder and layout. The pointer utrka is null for a grid; with a tuning its tables and first
// state are added. An existing file is refused unless it is empty.
std::string Baza::Stvori(const fs::path &put, const Eksperiment &e, const std::vector<ZapisKonfiguracije> &konfiguracije,
                         const StanjeUtrke *utrka)
{
    Zatvori();
    std::error_code ec;
    if (fs::exists(put, ec) && !NezapocetaBaza(put))
        return "the file exists already";
    // Made whole under another name, then renamed: a kill leaves nothing
    // that a later start would take for a database.
    const std::string privremeni = put.filename().string() + ".tmp.";
    const fs::path mapa = MapaOd(put);
    for (fs::directory_iterator i(mapa, ec), kraj; !ec && i != kraj; i.increment(ec))
        if (i->path().filename().string().starts_with(privremeni))
            fs::remove(i->path(), ec);
    const fs::path nova = mapa / (privremeni + std::to_string(getpid()));
    // SQLite names its side files by adding these endings to the database's name. Files that are
    // not there do no harm, as the error goes into ec.
    auto ukloniNovu = [&] {
        for (const char *dodatak : {"", "-journal", "-wal", "-shm"})
            fs::remove(fs::path(nova.string() + dodatak), ec);
    };
    if (sqlite3_open_v2(nova.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const std::string g = Greska();
        Zatvori();
        ukloniNovu();
        return g;
    }
    sqlite3_busy_timeout(db_, CekanjeBraveMs);

    // Every early return below rolls back, and the caller then removes the file, so a half-filled
    // database never reached its final name.
    auto popuni = [&]() -> std::string {
        Transakcija t(db_);
        if (!t.Pocela())
            return Greska();
        // Both numbers are kept in the file and take part in the transaction. Otvori later checks
        // the first and Pripremi the second.
        const std::string pragme = "PRAGMA application_id = " + std::to_string(OznakaBaze) +
                                   "; PRAGMA user_version = " + std::to_string(VerzijaSheme) + ";";
        if (std::string g = Izvrsi(pragme.c_str()); !g.empty())
            return g;
        if (std::string g = Izvrsi((Shema + TablicaRuna("run")).c_str()); !g.empty())
            return g;
        // The same statements Dopuni uses on older files, so both ways end with the same table and
        // column.
        for (const char *dodatak : {TablicaCiljeva, StupacEvaluacija})
            if (std::string g = Izvrsi(dodatak); !g.empty())
                return g;

        Naredba eks(db_, "INSERT INTO experiment (id, base_file, base_content, first_seed, runs, target, "
                         "program_version, created) VALUES (1, ?, ?, ?, ?, ?, ?, ?)");
        if (!eks)
            return Greska();
        eks.Vezi(1, e.OsnovaIme);
        eks.VeziBlob(2, e.Osnova);
        eks.Vezi(3, static_cast<int64_t>(e.N.PrvoSjeme));
        eks.Vezi(4, static_cast<int64_t>(e.N.BrojSjemena));
        // Just the first target fits in this row; UpisiCiljeve below stores the full list in its
        // own table.
        VeziPrviCilj(eks, 5, e.Ciljevi);
        eks.Vezi(6, e.Verzija);
        eks.Vezi(7, e.Stvoren);
        if (eks.Korak() != SQLITE_DONE)
            return Greska();
        if (std::string g = UpisiCiljeve(e.Ciljevi); !g.empty())
            return g;

        Naredba var(db_, "INSERT INTO varied (position, key, vals) VALUES (?, ?, ?)");
        if (!var)
            return Greska();
        for (std::size_t i = 0; i < e.N.Variranja.size(); ++i) {
            var.Ponovo();
            // Positions start at 1 and keep the order of the varied keys, by which
            // CitajEksperiment and Konfiguracije sort.
            var.Vezi(1, static_cast<int64_t>(i + 1));
            var.Vezi(2, e.N.Variranja[i].Kljuc);
            var.Vezi(3, Vrijednosti(e.N.Variranja[i].Vrijednosti));
            if (var.Korak() != SQLITE_DONE)
                return Greska();
        }
        if (std::string g = DodajKonfiguracije(konfiguracije); !g.empty())
            return g;
        // After the configurations, because the tuning's candidates and eliminations refer to
        // their rows.
        if (utrka) {
            if (std::string g = Izvrsi(ShemaUtrke); !g.empty())
                return g;
            if (std::string g = UpisiUtrku(*utrka, e.Stvoren, true); !g.empty())
                return g;
        }
        return t.Potvrdi() ? std::string() : Greska();
    };

    std::string g = popuni();
    // Closed before the rename, so that no connection is left on the temporary name.
    Zatvori();
    // The rename replaces an empty file left at put in one step, so another program finds either
    // that or the finished database.
    if (g.empty() && std::rename(nova.c_str(), put.c_str()) != 0)
        g = std::strerror(errno);
    if (!g.empty()) {
        ukloniNovu();
        return g;
    }
    return Otvori(put, false);
}

// Opens no transaction of its own: popuni and ZapisiUtrku call it inside theirs, so a failure here
// undoes the rows already added. Each configuration goes in before its settings, which refer to
// it.
std::string Baza::DodajKonfiguracije(std::span<const ZapisKonfiguracije> konfiguracije)
{
    Naredba konf(db_, "INSERT INTO configuration (id, name, settings, file, content) VALUES (?, ?, ?, ?, ?)");
    Naredba post(db_, "INSERT INTO setting (configuration, key, value) VALUES (?, ?, ?)");
    if (!konf || !post)
        return Greska();
    for (const ZapisKonfiguracije &k : konfiguracije) {
        konf.Ponovo();
        konf.Vezi(1, static_cast<int64_t>(k.K.Broj));
        konf.Vezi(2, k.K.Ime);
        konf.Vezi(3, OpisPostavki(k.K.Postavke));
        konf.Vezi(4, k.Datoteka);
        konf.VeziBlob(5, k.Sadrzaj);
        if (konf.Korak() != SQLITE_DONE)
            return Greska();
        for (const Postavka &p : k.K.Postavke) {
            post.Ponovo();
            post.Vezi(1, static_cast<int64_t>(k.K.Broj));
            post.Vezi(2, p.Kljuc);
            post.Vezi(3, p.Vrijednost);
            if (post.Korak() != SQLITE_DONE)
                return Greska();
        }
    }
    return {};
}

// Replaces the whole list: targets 0.1 and 0.01 become the rows (1, 0.1) and (2, 0.01), and an
// empty list leaves the table empty. The caller has to hold a transaction, or a failure after the
// DELETE would lose the old targets.
std::string Baza::UpisiCiljeve(const std::vector<double> &ciljevi)
{
    if (std::string g = Izvrsi("DELETE FROM target"); !g.empty())
        return g;
    Naredba n(db_, "INSERT INTO target (position, value) VALUES (?, ?)");
    if (!n)
        return Greska();
    for (std::size_t i = 0; i < ciljevi.size(); ++i) {
        n.Ponovo();
        n.Vezi(1, static_cast<int64_t>(i + 1));
        n.Vezi(2, ciljevi[i]);
        if (n.Korak() != SQLITE_DONE)
            return Greska();
    }
    return {};
}

// Gives nothing as soon as one part cannot be read, with the reason in greska when that is not
// null. Also reads older layouts, since opening a file does not upgrade it.
std::optional<Eksperiment> Baza::CitajEksperiment(std::string *greska)
{
    Naredba n(db_, "SELECT base_file, base_content, first_seed, runs, target, program_version, created "
                   "FROM experiment WHERE id = 1");
    if (!n || n.Korak() != SQLITE_ROW) {
        if (greska)
            *greska = n ? "it holds no experiment" : Greska();
        return std::nullopt;
    }
    // A file a user can edit: numbers outside their range are refused, not cut.
    const int64_t prvo = n.Cijeli(2);
    const int64_t broj = n.Cijeli(3);
    // A tuning's runs are the tuner's: it has no seeds per configuration.
    const int64_t najmanjeSjemena = ImaTablicu("tuning") ? 0 : 1;
    // The casts below would cut silently: 4294967296 would become 0, while 4294967295 still fits.
    if (prvo < 0 || prvo > UINT32_MAX || broj < najmanjeSjemena || broj > UINT32_MAX) {
        if (greska)
            *greska = "its seeds, from " + std::to_string(prvo) + " on, " + std::to_string(broj) +
                      " per configuration, are no seeds of an experiment";
        return std::nullopt;
    }
    Eksperiment e;
    e.OsnovaIme = n.Tekst(0);
    e.Osnova = n.Tekst(1);
    e.N.PrvoSjeme = static_cast<uint32_t>(prvo);
    e.N.BrojSjemena = static_cast<uint32_t>(broj);
    // A file not yet written by Dopuni has no such table; its one target is then taken from the
    // experiment row, where NULL means none.
    if (ImaTablicu("target")) {
        Naredba c(db_, "SELECT value FROM target ORDER BY position");
        while (c && c.Korak() == SQLITE_ROW)
            e.Ciljevi.push_back(c.Realni(0));
    } else if (!n.Null(4)) {
        e.Ciljevi.push_back(n.Realni(4));
    }
    e.Verzija = n.Tekst(5);
    e.Stvoren = n.Tekst(6);
    if (ImaTablicu("tuning")) {
        std::string g;
        const auto s = CitajUtrku(&g);
        if (!s) {
            if (greska)
                *greska = g;
            return std::nullopt;
        }
        // The tuning's settings come from the stored state and not from the separate columns of
        // the table tuning.
        e.Utrka = s->P;
    }

    Naredba v(db_, "SELECT key, vals FROM varied ORDER BY position");
    if (!v) {
        if (greska)
            *greska = Greska();
        return std::nullopt;
    }
    // The rows are put back into one text for the parser: the key M with '4,6' and the key VPop
    // with '50,100' give 'M=4,6 VPop=50,100'. A grid without varied keys gives an empty text.
    std::string tekst;
    while (v.Korak() == SQLITE_ROW)
        tekst += (tekst.empty() ? "" : " ") + v.Tekst(0) + "=" + v.Tekst(1);
    auto variranja = CitajTekstVariranja(tekst);
    if (!variranja) {
        if (greska)
            *greska = "its varied keys cannot be read: '" + tekst + "'";
        return std::nullopt;
    }
    e.N.Variranja = std::move(*variranja);
    return e;
}

// For a tuning, settings are sorted by where ' key=' stands in the stored ranges. The leading
// space and the '=' keep a key from matching inside another: ' M=' is not found in ' MaxGen='. The
// space put before ranges lets the first key match too. This counts on each range's text beginning
// with its key and '='.
std::vector<ZapisKonfiguracije> Baza::Konfiguracije(std::string *greska)
{
    std::vector<ZapisKonfiguracije> r;
    Naredba n(db_, "SELECT id, name, file, content FROM configuration ORDER BY id");
    // In the order of the varied keys, or of a tuning's ranges.
    Naredba p(db_, ImaTablicu("tuning")
                       ? "SELECT key, value FROM setting WHERE configuration = ? "
                         "ORDER BY (SELECT instr(' ' || ranges, ' ' || setting.key || '=') FROM tuning)"
                       : "SELECT key, value FROM setting WHERE configuration = ? "
                         "ORDER BY (SELECT position FROM varied WHERE varied.key = setting.key)");
    if (!n || !p) {
        if (greska)
            *greska = Greska();
        return r;
    }
    while (n.Korak() == SQLITE_ROW) {
        ZapisKonfiguracije k;
        k.K.Broj = static_cast<int>(n.Cijeli(0));
        k.K.Ime = n.Tekst(1);
        k.Datoteka = n.Tekst(2);
        k.Sadrzaj = n.Tekst(3);
        // One statement serves all configurations, so it is reset before each.
        p.Ponovo();
        p.Vezi(1, static_cast<int64_t>(k.K.Broj));
        while (p.Korak() == SQLITE_ROW)
            k.K.Postavke.push_back({p.Tekst(0), p.Tekst(1)});
        r.push_back(std::move(k));
    }
    return r;
}

// The first target in the experiment row and the list in the table target change in one
// transaction, so the two cannot disagree after a failure.
std::string Baza::PostaviCiljeve(const std::vector<double> &ciljevi)
{
    if (std::string g = ZaPisanje(); !g.empty())
        return g;
    Transakcija t(db_);
    if (!t.Pocela())
        return Greska();
    Naredba n(db_, "UPDATE experiment SET target = ? WHERE id = 1");
    if (!n)
        return Greska();
    VeziPrviCilj(n, 1, ciljevi);
    if (n.Korak() != SQLITE_DONE)
        return Greska();
    if (std::string g = UpisiCiljeve(ciljevi); !g.empty())
        return g;
    return t.Potvrdi() ? std::string() : Greska();
}

// An empty set can mean either no runs or a failure; greska tells them apart.
std::set<Run> Baza::GotoviRunovi(std::string *greska)
{
    std::set<Run> r;
    Naredba n(db_, "SELECT configuration, seed FROM run");
    if (!n) {
        if (greska)
            *greska = Greska();
        return r;
    }
    while (n.Korak() == SQLITE_ROW)
        r.insert({static_cast<int>(n.Cijeli(0)), static_cast<uint32_t>(n.Cijeli(1))});
    return r;
}

// Looks for one stored run that the plan does not contain: of an unknown configuration, or with a
// seed outside the planned span. Nothing is returned both when there is none and when the search
// fails, so the caller has to look at greska.
std::optional<Run> Baza::RunIzvanNacrta(const Nacrt &n, std::string *greska)
{
    Naredba u(db_, "SELECT configuration, seed FROM run WHERE configuration NOT IN (SELECT id FROM configuration) "
                   "OR seed < ? OR seed >= ? LIMIT 1");
    if (!u) {
        if (greska)
            *greska = Greska();
        return std::nullopt;
    }
    u.Vezi(1, static_cast<int64_t>(n.PrvoSjeme));
    // The end is exclusive: first seed 1 with 30 runs allows 1 to 30, and 31 is refused. The sum
    // is made in 64 bits, so a span near the top of uint32_t does not wrap round.
    u.Vezi(2, static_cast<int64_t>(n.PrvoSjeme) + n.BrojSjemena);
    const int k = u.Korak();
    if (k == SQLITE_ROW)
        return Run{static_cast<int>(u.Cijeli(0)), static_cast<uint32_t>(u.Cijeli(1))};
    if (k != SQLITE_DONE && greska)
        *greska = Greska();
    return std::nullopt;
}

// Stores all the given runs or none of them: the first row refused, for example one already
// stored, undoes those before it.
std::string Baza::Dodaj(std::span<const ZapisRuna> runovi)
{
    if (std::string g = ZaPisanje(); !g.empty())
        return g;
    Transakcija t(db_);
    if (!t.Pocela())
        return Greska();
    Naredba n(db_, "INSERT INTO run (configuration, seed, ending, best, best_generation, generations, "
                   "max_generations, seconds, x, report, history, history_bytes, history_hash, evaluations) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    if (!n)
        return Greska();
    for (const ZapisRuna &r : runovi) {
        n.Ponovo();
        n.Vezi(1, static_cast<int64_t>(r.Konfiguracija));
        n.Vezi(2, static_cast<int64_t>(r.Sjeme));
        n.Vezi(3, r.Kraj);
        if (std::isnan(r.Najbolja))
            n.VeziNull(4);
        else
            n.Vezi(4, r.Najbolja);
        n.Vezi(5, static_cast<int64_t>(r.GeneracijaNajbolje));
        n.Vezi(6, static_cast<int64_t>(r.Generacije));
        n.Vezi(7, static_cast<int64_t>(r.MaxGen));
        n.Vezi(8, r.Trajanje);
        n.Vezi(9, TekstX(r.X));
        n.Vezi(10, r.Izvjestaj);
        // Without a history file the three parameters stay unbound, and Ponovo has made them NULL.
        if (!r.DatotekaPovijesti.empty()) {
            n.Vezi(11, r.DatotekaPovijesti);
            n.Vezi(12, r.BajtovaPovijesti);
            n.Vezi(13, r.OtisakPovijesti);
        }
        // A negative count means not known and is stored as NULL, which Runovi reads back as -1.
        if (r.Evaluacije >= 0)
            n.Vezi(14, r.Evaluacije);
        if (n.Korak() != SQLITE_DONE)
            return Greska();
    }
    return t.Potvrdi() ? std::string() : Greska();
}

// Gives the runs sorted by configuration and seed. With sPovijesti each run's history is loaded
// too, which opens a file for each run that names one; histories that cannot be used are listed in
// izgubljene and do not make the call fail.
std::vector<ZapisRuna> Baza::Runovi(bool sPovijesti, std::string *greska, std::vector<std::string> *izgubljene)
{
    std::vector<ZapisRuna> r;
    // Layout 1, read as it is, has no history columns; an early layout 2
    // no evaluations.
    const std::string upit = std::string("SELECT configuration, seed, ending, best, best_generation, generations, "
                                         "max_generations, seconds, x, report, ") +
                             (ImaStupac("run", "history") ? "history, history_bytes, history_hash"
                                                          : "NULL, NULL, NULL") +
                             (ImaStupac("run", "evaluations") ? ", evaluations" : ", NULL") +
                             " FROM run ORDER BY configuration, seed";
    Naredba n(db_, upit.c_str());
    if (!n) {
        if (greska)
            *greska = Greska();
        return r;
    }
    while (n.Korak() == SQLITE_ROW) {
        ZapisRuna z;
        z.Konfiguracija = static_cast<int>(n.Cijeli(0));
        z.Sjeme = static_cast<uint32_t>(n.Cijeli(1));
        z.Kraj = n.Tekst(2);
        z.Najbolja = n.Null(3) ? std::numeric_limits<double>::quiet_NaN() : n.Realni(3);
        z.GeneracijaNajbolje = static_cast<int32_t>(n.Cijeli(4));
        z.Generacije = static_cast<int32_t>(n.Cijeli(5));
        z.MaxGen = static_cast<int32_t>(n.Cijeli(6));
        z.Trajanje = n.Realni(7);
        z.X = CitajX(n.Tekst(8));
        z.Izvjestaj = n.Tekst(9);
        // Where the history columns are NULL these read as an empty name, 0 and 0, and
        // CitajPovijest takes the empty name to mean that there is no file.
        z.DatotekaPovijesti = n.Tekst(10);
        z.BajtovaPovijesti = n.Cijeli(11);
        z.OtisakPovijesti = n.Cijeli(12);
        z.Evaluacije = n.Null(13) ? -1 : n.Cijeli(13);
        r.push_back(std::move(z));
    }
    if (sPovijesti)
        for (ZapisRuna &z : r)
            CitajPovijest(z, izgubljene);
    return r;
}

void Baza::CitajPovijest(ZapisRuna &z, std::vector<std::string> *izgubljene)
{
    // From its file, or from layout 1's rows.
    if (z.DatotekaPovijesti.empty()) {
        // Without layout 1's table the run simply has no history: Povijest stays empty and nothing
        // is listed as lost. An upgraded file keeps that table, so its old runs still find their
        // rows below.
        if (!stariRedovi_)
            return;
        Naredba h(db_, "SELECT generation, best, mean, worst FROM history WHERE configuration = ? AND seed = ? "
                       "ORDER BY row");
        h.Vezi(1, static_cast<int64_t>(z.Konfiguracija));
        h.Vezi(2, static_cast<int64_t>(z.Sjeme));
        while (h && h.Korak() == SQLITE_ROW)
            z.Povijest.push_back({static_cast<int32_t>(h.Cijeli(0)), h.Realni(1),
                                  h.Null(2) ? std::nullopt : std::optional(h.Realni(2)),
                                  h.Null(3) ? std::nullopt : std::optional(h.Realni(3))});
        return;
    }
    // Only the file as it was recorded: a changed one would make the
    // experiment's statistics say what its runs did not.
    const fs::path put = mapa_ / z.DatotekaPovijesti;
    std::ifstream f(put, std::ios::binary);
    std::ostringstream tekst;
    tekst << f.rdbuf();
    const std::string bajtovi = tekst.str();
    // Stays empty if the file cannot be read, its length or hash differs from the record, or its
    // text cannot be parsed. The cheap length check comes before the hash. The run itself is kept
    // with an empty Povijest, and TijekIzPovijesti then gives no course for it.
    std::optional<std::vector<RedPovijesti>> p;
    if (f && static_cast<int64_t>(bajtovi.size()) == z.BajtovaPovijesti &&
        OtisakBajtova(bajtovi) == z.OtisakPovijesti)
        p = morvik::CitajCsvPovijesti(bajtovi);
    if (p)
        z.Povijest = std::move(*p);
    else if (izgubljene)
        izgubljene->push_back(put.string());
}

// The fields have a fixed width and run from year to second, so these texts sort in the order of
// time.
std::string SadaUtc()
{
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm u{};
    gmtime_r(&t, &u);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &u);
    return buf;
}

// A 64-bit FNV-1a hash. Databases store its result beside each history file, so any change to the
// calculation would make CitajPovijest reject the histories already recorded. The unsigned product
// wraps by definition, and the result is cast because SQLite's integers are signed.
int64_t OtisakBajtova(std::string_view bajtovi)
{
    uint64_t h = 14695981039346656037ull;
    // Bytes are taken as unsigned: as a signed char, 0x80 would be widened with ones and change
    // the upper 56 bits of h too.
    for (const unsigned char b : bajtovi) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return static_cast<int64_t>(h);
}

// True just for an existing regular file of length 0. A symbolic link is not followed and gives
// false, as do a missing file and a size that cannot be read; ec is checked last so that it covers
// the size as well.
bool NezapocetaBaza(const fs::path &put)
{
    std::error_code ec;
    return fs::symlink_status(put, ec).type() == fs::file_type::regular && fs::file_size(put, ec) == 0 && !ec;
}

std::string Baza::DodajPosao(const SlurmPosao &p)
{
    // A job id already stored has its row replaced and not refused. A single statement is a
    // transaction of its own, so none is opened here.
    Naredba n(db_, "INSERT OR REPLACE INTO slurm_job (job_id, submitted, runs, script) VALUES (?, ?, ?, ?)");
    if (!n)
        return Greska();
    n.Vezi(1, p.Id);
    n.Vezi(2, p.Predan);
    n.Vezi(3, p.Runova);
    n.Vezi(4, p.Skripta);
    return n.Korak() == SQLITE_DONE ? std::string() : Greska();
}

std::vector<SlurmPosao> Baza::Poslovi(std::string *greska)
{
    std::vector<SlurmPosao> r;
    Naredba n(db_, "SELECT job_id, submitted, runs, script FROM slurm_job ORDER BY submitted, job_id");
    if (!n) {
        if (greska)
            *greska = Greska();
        return r;
    }
    while (n.Korak() == SQLITE_ROW)
        r.push_back({n.Tekst(0), n.Tekst(1), n.Cijeli(2), n.Tekst(3)});
    return r;
}

// Reads just the tuner's own record; the tables of candidates, rounds and eliminations are not
// read back.
std::optional<StanjeUtrke> Baza::CitajUtrku(std::string *greska)
{
    Naredba n(db_, "SELECT state FROM tuning WHERE id = 1");
    if (!n || n.Korak() != SQLITE_ROW) {
        if (greska)
            *greska = n ? "it holds no tuning" : Greska();
        return std::nullopt;
    }
    std::string g;
    auto s = CitajStanje(n.Tekst(0), &g);
    if (!s && greska)
        *greska = "its tuning cannot be read: " + g;
    return s;
}

// With nova the tuning's row is inserted, otherwise updated. Both statements take the same eight
// values in the same order, so the bindings below serve either. The caller has to hold a
// transaction, as the other tables are emptied and filled again.
std::string Baza::UpisiUtrku(const StanjeUtrke &s, const std::string &vrijeme, bool nova)
{
    const PostavkeUtrke &p = s.P;
    std::string rasponi;
    for (const Raspon &r : p.Rasponi)
        rasponi += (rasponi.empty() ? "" : " ") + r.Tekst();
    Naredba u(db_, nova ? "INSERT INTO tuning (id, ranges, budget, tuner_seed, alpha, first_test, first_candidates, "
                          "state, updated) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?)"
                        : "UPDATE tuning SET ranges = ?, budget = ?, tuner_seed = ?, alpha = ?, first_test = ?, "
                          "first_candidates = ?, state = ?, updated = ? WHERE id = 1");
    if (!u)
        return Greska();
    u.Vezi(1, rasponi);
    u.Vezi(2, p.Budzet);
    // The seed's 64 bits as SQLite's signed integer.
    u.Vezi(3, static_cast<int64_t>(p.Sjeme));
    u.Vezi(4, p.Alfa);
    u.Vezi(5, static_cast<int64_t>(p.PrviTest));
    u.Vezi(6, static_cast<int64_t>(p.PrviKandidati));
    u.Vezi(7, ZapisiStanje(s));
    u.Vezi(8, vrijeme);
    if (u.Korak() != SQLITE_DONE)
        return Greska();

    // Rewriting everything from the state spares working out what changed, and keeps rows of an
    // earlier state from staying behind.
    for (const char *t : {"DELETE FROM tuning_elimination", "DELETE FROM tuning_round", "DELETE FROM tuning_candidate"})
        if (std::string g = Izvrsi(t); !g.empty())
            return g;
    Naredba k(db_, "INSERT INTO tuning_candidate (configuration, race, parent, alive) VALUES (?, ?, ?, ?)");
    Naredba r(db_, "INSERT INTO tuning_round (race, round, candidates, chi_square, p, eliminated) "
                   "VALUES (?, ?, ?, ?, ?, ?)");
    Naredba e(db_, "INSERT INTO tuning_elimination (configuration, race, round, reason, compared_with, p_friedman, "
                   "p_conover, rank_sum_difference, seeds, description) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    if (!k || !r || !e)
        return Greska();
    for (const Kandidat &c : s.Kandidati) {
        k.Ponovo();
        k.Vezi(1, static_cast<int64_t>(c.Broj));
        k.Vezi(2, static_cast<int64_t>(c.Utrka));
        // A candidate without a parent gets NULL: the column refers to configuration ids, and a 0
        // would be taken for one.
        if (c.Roditelj > 0)
            k.Vezi(3, static_cast<int64_t>(c.Roditelj));
        k.Vezi(4, static_cast<int64_t>(c.Ziv));
        if (k.Korak() != SQLITE_DONE)
            return Greska();
    }
    for (const ZapisKruga &z : s.Krugovi) {
        r.Ponovo();
        r.Vezi(1, static_cast<int64_t>(z.Utrka));
        r.Vezi(2, static_cast<int64_t>(z.Krug));
        r.Vezi(3, static_cast<int64_t>(z.Kandidata));
        r.Vezi(4, z.ChiKvadrat);
        r.Vezi(5, z.P);
        r.Vezi(6, static_cast<int64_t>(z.Eliminirano));
        if (r.Korak() != SQLITE_DONE)
            return Greska();
    }
    for (const Eliminacija &x : s.Eliminacije) {
        const bool test = x.Razlog == Eliminacija::Zasto::Test;
        e.Ponovo();
        e.Vezi(1, static_cast<int64_t>(x.Kandidat));
        e.Vezi(2, static_cast<int64_t>(x.Utrka));
        e.Vezi(3, static_cast<int64_t>(x.Krug));
        e.Vezi(4, std::string(test ? "test" : "race end"));
        e.Vezi(5, static_cast<int64_t>(x.Najbolji));
        // An elimination at a race's end has no test figures, so these three parameters stay NULL
        // after Ponovo.
        if (test) {
            e.Vezi(6, x.PFriedman);
            e.Vezi(7, x.PConover);
            e.Vezi(8, x.Razlika);
        }
        e.Vezi(9, static_cast<int64_t>(x.Sjemena));
        e.Vezi(10, OpisEliminacije(x));
        if (e.Korak() != SQLITE_DONE)
            return Greska();
    }
    return {};
}

// Saves one step of the tuner whole. New configurations go in before the state because the
// candidate rows refer to them, and one transaction for both means that a stored state never names
// a configuration the file lacks.
std::string Baza::ZapisiUtrku(const StanjeUtrke &s, std::span<const ZapisKonfiguracije> noveKonfiguracije)
{
    if (std::string g = ZaPisanje(); !g.empty())
        return g;
    Transakcija t(db_);
    if (!t.Pocela())
        return Greska();
    if (std::string g = DodajKonfiguracije(noveKonfiguracije); !g.empty())
        return g;
    if (std::string g = UpisiUtrku(s, SadaUtc(), false); !g.empty())
        return g;
    return t.Potvrdi() ? std::string() : Greska();
}

}  // namespace morvik::exp
