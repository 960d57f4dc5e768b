// The report file of a run and the files written beside it: the checks made
// before a run, and the one rule for what happens to what a name holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace morvik {

struct GreskaIzlaza {
    enum Uzrok {
        PredugoIme,         // longer than the engine's name field
        ImeMape,            // the name ends in a folder separator
        ImeZadnjegZapisa,   // the output would be the latest-record file itself
        ParametarskaDatoteka,  // the output is the parameter file
        ZadnjiJeParametarska,  // the latest-record file beside it is the parameter file
        NemaMape,           // its folder does not exist (Greska: errno)
        NeMozeSePisati,     // cannot be created or written (Greska: errno)
        NeMozeSeObrisati,   // the old report cannot be removed (Greska: errno)
        CijevBezCitaca,     // a FIFO that no process reads
        KraciIzvjestaj,     // the report to continue is missing or shorter than it was
        DrugiIzvjestaj,     // the report to continue is not the one the checkpoint saw
        NijeObicna,         // a device or FIFO where only an ordinary file will do
    };
    Uzrok Razlog;
    int Greska = 0;
};

// The output file of a parameter file when none is named: its name with the
// extension (from the last dot of the file's own name, but not a leading
// one) replaced by .out, or .out added when it has none.
std::string ZadaniIzlaz(const std::string &datoteka);

// The latest-record file that belongs to an output file.
std::string ZadnjiZapisUz(const std::string &izlaz);

// Only names: the checks that need no file system (length, the folder
// form, the latest-record name, the parameter file). Nothing when the name
// can be used.
std::optional<GreskaIzlaza> ProvjeriImeIzlaza(const std::string &izlaz, const std::string &parametarska);

// What PripremiIzlaz would find, without touching anything: the name, the
// folder, and whether the file can be created or written as it would be
// (an ordinary file removed and made anew, a device or FIFO opened as it
// is). Nothing when the name can be used. For choosing a name long before
// the run; PripremiIzlaz checks again at the start.
std::optional<GreskaIzlaza> ProvjeriIzlaz(const std::string &izlaz, const std::string &parametarska);

// A file descriptor held open by the objects below, closed with them.
class Opisnik {
public:
    Opisnik() = default;
    explicit Opisnik(int fd) : fd_(fd) {}
    Opisnik(Opisnik &&o) noexcept;
    Opisnik &operator=(Opisnik &&o) noexcept;
    Opisnik(const Opisnik &) = delete;
    Opisnik &operator=(const Opisnik &) = delete;
    ~Opisnik() { Zatvori(); }

    int Fd() const { return fd_; }
    void Zatvori();

private:
    int fd_ = -1;
};

// An output file made ready for a run. An ordinary file is emptied (an old
// report removed, a file behind a link truncated); a device is written as
// it is, never replaced; a FIFO is held open for writing while this object
// lives, so its reader sees one stream and the engine, which opens the
// output for every line, never waits for a reader.
class PripremljeniIzlaz {
public:
    PripremljeniIzlaz() = default;

    const std::string &Ime() const { return ime_; }
    // An ordinary file (also behind a link): the report can be read back.
    bool Obicna() const { return obicna_; }

private:
    friend std::optional<GreskaIzlaza> PripremiIzlaz(const std::string &, const std::string &,
                                                     PripremljeniIzlaz &);
    friend std::optional<GreskaIzlaza> NastaviIzlaz(const std::string &, const std::string &, PripremljeniIzlaz &,
                                                    bool *);
    std::string ime_;
    bool obicna_ = true;
    Opisnik cijev_;
};

// Names the output to the engine as it is, for a report that goes on where
// the run left it.
void ImenujIzlaz(const std::string &izlaz);

// Checks the output file and makes it ready as above; nothing on success.
// Names it to the engine too (PostaviImeIzlaz).
std::optional<GreskaIzlaza> PripremiIzlaz(const std::string &izlaz, const std::string &parametarska,
                                          PripremljeniIzlaz &pripremljeni);

// For a run taken up from the checkpoint last read: the report it
// continues, cut back to the length it had when the checkpoint was written
// (lines written after it are written again, the same), so that the file
// becomes the report of a run that never stopped. Refused when the file is
// no ordinary file, is shorter, or its bytes are not those the checkpoint
// saw. A checkpoint of the first format kept no checksum: its report is
// taken by its length alone, and BezZbroja says so.
std::optional<GreskaIzlaza> NastaviIzlaz(const std::string &izlaz, const std::string &parametarska,
                                         PripremljeniIzlaz &pripremljeni, bool *bezZbroja = nullptr);

// A file written beside the report (a history, a result, a checkpoint),
// made ready before the run, so that one that cannot be written is told
// before the run and not after it. Its name stands for the file a link
// points to; an ordinary or a missing file is written atomically (the link
// left as it is), a device is written as it is, a FIFO is held open from
// the start (a reader sees one stream, and the end never waits for one).
class SporednaDatoteka {
public:
    // Tok: a device or FIFO will do (what is written once, at the end).
    // Obicna: only an ordinary file, which is read back (a checkpoint).
    enum class Oblik { Tok, Obicna };

    SporednaDatoteka() = default;

    // Writes all of sadrzaj, once (an ordinary file flushed to the disk
    // unless naDisk is false); the reason on failure, empty on success.
    std::string Zapisi(const std::string &sadrzaj, bool naDisk = true);

private:
    friend std::optional<GreskaIzlaza> PripremiSporednu(const std::string &, SporednaDatoteka::Oblik,
                                                        SporednaDatoteka &);
    std::string ime_;
    Opisnik cijev_;
};

// Checks the file and makes it ready as above: its folder exists and can be
// written (for an ordinary or missing file), a FIFO has a reader, a device
// can be written, what must be an ordinary file is one; and removes what
// writers of it that died left behind. Nothing on success.
std::optional<GreskaIzlaza> PripremiSporednu(const std::string &ime, SporednaDatoteka::Oblik oblik,
                                             SporednaDatoteka &pripremljena);

}  // namespace morvik
