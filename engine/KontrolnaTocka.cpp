/*
 * Writes a paused or finished run to one checkpoint file and takes it up again. Saving gathers the
 * run's shared state through Pisac into one string, in a fixed order, with a header before it and
 * a CRC-32 after it, and hands the whole to an atomic write. Loading goes the other way: header,
 * length and checksum are tested first, Citac then fills a private STANJE, and Primijeni puts it
 * in place of the run's state once nothing can be refused any more. Datoteka and Procitaj must
 * name the same values in the same order, with older versions told apart in the reader. The report
 * is not stored, only its name, length and checksum, by which a later check tells whether the file
 * at hand begins with the same bytes.
 */
#include "engine/KontrolnaTocka.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/CijeleDatoteke.h"
#include "engine/MorvikDll.h"
#include "engine/Povijest.h"
#include "engine/Slucajno.h"

// The pointer is to Param's own buffer, not to a copy: loading a checkpoint changes the text under
// it.
char *VratiImeIzlaz(void) { return Param.ImeIzlaz; }
int64_t VratiDuljinuIzvjestaja(void) { return KontrolnaTocka.DuljinaIzvjestaja; }

namespace {

// Eight characters with no NUL after them, so it is compared and written by sizeof, never as a C
// string.
constexpr char Oznaka[8] = {'M', 'O', 'R', 'V', 'I', 'K', 'K', 'T'};
// The format's versions, each named for what it first holds (the fields of
// the parameter table say theirs with Od). Verzija is written; every older
// one is read as well.
enum : uint32_t {
    // The run, its population and its history.
    PrvaVerzija = 1,
    // The run's seed and evaluations, each improvement's evaluations, the
    // report's checksum and place from the checkpoint's folder, and the
    // formula's text (the parameter table's Formula).
    SaEvaluacijama = 2,
};
// Raising it takes a new name in the enum, that version as Od for each new table field, and a test
// of the version in Procitaj for each value added outside the table.
constexpr uint32_t Verzija = SaEvaluacijama;
// Mark, version and body length: 8 + 4 + 8 = 20 bytes. The body begins here, and the 4 bytes of
// the checksum follow it.
constexpr size_t Zaglavlje = sizeof Oznaka + 4 + 8;

// --- The report a checkpoint continues ---------------------------------------

#ifndef _WIN32
// The folder part of a name, without its last separator; "" for none.
std::string MapaImena(const std::string &ime)
{
    const size_t kosa = ime.rfind('/');
    // The root keeps its separator: "/a" gives "/", while "x/a" gives "x".
    return kosa == std::string::npos ? std::string() : ime.substr(0, kosa == 0 ? 1 : kosa);
}

// The components of an absolute name.
std::vector<std::string> Dijelovi(const std::string &ime)
{
    // Empty components are dropped, so "/" gives an empty list and "/a/b" gives a, b. The search
    // result is capped at the name's size, which makes the end of the name close its last
    // component.
    std::vector<std::string> d;
    for (size_t od = 0; od < ime.size();) {
        const size_t kosa = std::min(ime.find('/', od), ime.size());
        if (kosa > od)
            d.push_back(ime.substr(od, kosa - od));
        od = kosa + 1;
    }
    return d;
}

// The folder's place without links, "." and "..".
std::string StvarnaMapa(const std::string &mapa)
{
    // No folder part means the current folder. With a null second argument realpath allocates the
    // result, so it is freed here; an empty answer tells the caller that the folder could not be
    // resolved.
    char *p = ::realpath(mapa.empty() ? "." : mapa.c_str(), nullptr);
    if (!p)
        return {};
    std::string r = p;
    std::free(p);
    return r;
}
#endif

// The report's name as a checkpoint at ime keeps it: a relative name is
// made relative to the checkpoint's folder, so that a process in any
// current folder finds the report from the checkpoint. An absolute name,
// and one that cannot be made so, is kept as it is.
std::string IzvjestajOdStanja(const char *izvjestaj, const char *ime)
{
    const std::string dani = izvjestaj;
#ifdef _WIN32
    (void)ime;
    return dani;
#else
    const std::string mapaStanja = MapaImena(ime ? ime : "");
    // A checkpoint without a folder part lies in the current folder, and a relative report name
    // already starts from there.
    if (dani.empty() || dani[0] == '/' || mapaStanja.empty())
        return dani;
    const std::string od = StvarnaMapa(mapaStanja);
    const std::string mapaIzvjestaja = StvarnaMapa(MapaImena(dani));
    if (od.empty() || mapaIzvjestaja.empty())
        return dani;
    // Both folders are resolved before they are compared, since ".." steps over a link would lead
    // elsewhere. With the checkpoint in /r/stanja and the report izlaz/a.txt seen from /r, the
    // lists are r, stanja and r, izlaz: one component is shared, one "../" leaves stanja, and the
    // name kept is ../izlaz/a.txt.
    const std::vector<std::string> a = Dijelovi(od), b = Dijelovi(mapaIzvjestaja);
    size_t zajednicki = 0;
    while (zajednicki < a.size() && zajednicki < b.size() && a[zajednicki] == b[zajednicki])
        ++zajednicki;
    std::string r;
    for (size_t i = zajednicki; i < a.size(); ++i)
        r += "../";
    for (size_t i = zajednicki; i < b.size(); ++i)
        r += b[i] + "/";
    r += dani.substr(dani.rfind('/') + 1);
    if (r.size() <= MORVIK_NAJDULJE_IME)
        return r;
    // The steps up can make the name longer than the field allows. The absolute name also serves
    // from any current folder, so it is tried before falling back to the name as given.
    const std::string apsolutno = mapaIzvjestaja + (mapaIzvjestaja == "/" ? "" : "/") + dani.substr(dani.rfind('/') + 1);
    return apsolutno.size() <= MORVIK_NAJDULJE_IME ? apsolutno : dani;
#endif
}

// The name the checkpoint ime keeps, as the current folder sees it; false
// when it is too long for the name field.
bool IzvjestajIzStanja(const char *izvjestaj, const char *ime, char (&u)[DuljinaImena])
{
    std::string r = izvjestaj;
#ifndef _WIN32
    const std::string mapa = MapaImena(ime);
    // An empty name stays empty, as a prefix would turn it into the name of the folder. Absolute
    // names and checkpoints without a folder part need no change.
    if (!r.empty() && r[0] != '/' && !mapa.empty())
        r = mapa + (mapa == "/" ? "" : "/") + r;
#else
    (void)ime;
#endif
    if (r.size() > MORVIK_NAJDULJE_IME)
        return false;
    std::memcpy(u, r.c_str(), r.size() + 1);
    return true;
}

// Goes on with crc over the bytes od .. do_ of the open file; false when
// they cannot all be read.
bool ZbrojDijela(int fd, int64_t od, int64_t do_, uint32_t &crc)
{
    // The read starts at od whatever the descriptor's position was. An empty range succeeds and
    // leaves crc as it came in.
    if (::lseek(fd, od, SEEK_SET) != od)
        return false;
    unsigned char buf[65536];
    while (od < do_) {
        const size_t zeli = static_cast<size_t>(std::min<int64_t>(do_ - od, sizeof buf));
        const ssize_t n = ::read(fd, buf, zeli);
        if (n < 0 && errno == EINTR)
            continue;
        // An end of file before do_ counts as a failure too: the file became shorter after its
        // length was taken, and crc then covers only part of the range.
        if (n <= 0)
            return false;
        crc = Crc32(crc, buf, static_cast<size_t>(n));
        od += n;
    }
    return true;
}

#ifdef _WIN32
// Without O_BINARY line ends would be translated while reading, and the byte counts and the
// checksum would not be those of the file.
constexpr int Citanje = O_RDONLY | O_BINARY;
#else
// O_NONBLOCK matters when the name becomes a FIFO between the stat and the open: the open returns
// at once instead of waiting for a writer.
constexpr int Citanje = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
#endif

// Opens an ordinary file to read, with its status in st; a device or FIFO
// is never opened (it could wait, or change by being read). -1 with errno
// when it cannot be opened, EINVAL when it is no ordinary file.
int OtvoriObicnu(const char *ime, struct stat &st)
{
    // Looked at by name first, so that a device is refused without an open; the same test on the
    // open descriptor then covers a file swapped in between.
    if (::stat(ime, &st) != 0)
        return -1;
    if (!S_ISREG(st.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    const int fd = ::open(ime, Citanje);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {  // replaced meanwhile
        ::close(fd);
        // Set after the close, which may change errno itself.
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// The report's length now and the CRC-32 of its bytes: length 0 when there
// is none yet, -1 when it is no ordinary file or cannot be read. What the
// last checkpoint of the same file read is not read again.
int64_t StanjeIzvjestaja(const char *ime, uint32_t &crc)
{
    crc = 0;
    struct stat st {};
    const int fd = OtvoriObicnu(ime, st);
    // The zero left in crc is also the checksum of no bytes, so a missing report and an empty one
    // are recorded alike.
    if (fd < 0)
        return errno == ENOENT ? 0 : -1;
    int64_t duljina = -1;
    {
        auto &pisani = KontrolnaTocka.Pisani;
        const int64_t n = static_cast<int64_t>(st.st_size);
        // The same file is known by device and inode, not by name, and must not have become
        // shorter. If 1000 bytes were summed last time and it now has 1300, the kept checksum is
        // carried on over bytes 1000 to 1300. This rests on the report growing only at its end.
        const bool isti = pisani.Uredjaj == static_cast<uint64_t>(st.st_dev) &&
                          pisani.Cvor == static_cast<uint64_t>(st.st_ino) && pisani.Duljina >= 0 && pisani.Duljina <= n;
        int64_t od = 0;
        if (isti) {
            od = pisani.Duljina;
            crc = pisani.Zbroj;
        }
        if (ZbrojDijela(fd, od, n, crc)) {
            duljina = n;
            pisani = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), n, crc};
        } else {
            // After a failed read the checksum covers an unknown part, so nothing of it is kept
            // for the next call to go on from.
            pisani = {};
        }
    }
    ::close(fd);
    return duljina;
}

// --- Writing ---------------------------------------------------------------

class Pisac {
public:
    void U8(uint8_t v) { b_.push_back(static_cast<char>(v)); }
    void U32(uint32_t v)
    {
        // Lowest byte first, by shifts, so the file does not depend on the machine's byte order;
        // Citac puts the bytes together the same way.
        for (int i = 0; i < 4; ++i)
            U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void U64(uint64_t v)
    {
        for (int i = 0; i < 8; ++i)
            U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void I64(int64_t v) { U64(static_cast<uint64_t>(v)); }
    void F64(double v)
    {
        uint64_t bitovi;
        // The bits are copied as they are, so NaN, infinities and signed zero come back unchanged
        // and a continued run computes with exactly the same values.
        std::memcpy(&bitovi, &v, sizeof bitovi);
        U64(bitovi);
    }
    void F64(const double *v, size_t n)
    {
        for (size_t i = 0; i < n; ++i)
            F64(v[i]);
    }
    void Bajtovi(const void *p, size_t n) { b_.append(static_cast<const char *>(p), n); }
    // A field of the parameter table, as its form is kept.
    void Polje(int32_t v) { I32(v); }
    // The overload is picked by the field's type. A table field of a new type needs a Polje here
    // and a matching one in Citac.
    template <size_t N>
    void Polje(const double (&v)[N])
    {
        F64(v, N);
    }
    template <size_t N>
    void Polje(const char (&v)[N])
    {
        Bajtovi(v, N);
    }

    std::string &Sadrzaj() { return b_; }

private:
    std::string b_;
};

// All of Bin and all MaxVarijabli places of X are written, whatever the individual uses, so each
// record has the same size. CitajJedinku reads the same order; changing the size of either array
// changes the format.
void PisiJedinku(Pisac &p, const KROMOSOM &c)
{
    p.I32(c.BrBitova);
    p.I32(c.Rbr);
    for (uint32_t g : c.Bin)
        p.U32(g);
    p.F64(c.X, MaxVarijabli);
    p.F64(c.Dobrota);
}

void PisiPostavke(Pisac &p, const POSTAVKE &s)
{
    // Every field of the table is written, in the table's order. The reader takes those whose Od
    // is not above the file's version, so no Od may lie above Verzija, or the two would fall out
    // of step.
    morvik::polja::ZaSvakoPolje(s, [&](const morvik::polja::Opis &, const auto &v) { p.Polje(v); });
}

// Builds the whole file in memory, header and checksum included. Populacija must not be null. Any
// value added here needs its counterpart at the same place in Procitaj.
std::string Datoteka(const char *ime)
{
    Pisac p;
    p.Bajtovi(Oznaka, sizeof Oznaka);
    p.U32(Verzija);
    p.U64(0);  // the body's length, filled in below

    PisiPostavke(p, PostavkeRuna);
    p.U8(SadrzajParametara.Cijeli ? 1 : 0);
    p.U32(static_cast<uint32_t>(SadrzajParametara.Bajtovi.size()));
    p.Bajtovi(SadrzajParametara.Bajtovi.data(), SadrzajParametara.Bajtovi.size());

    p.Bajtovi(Param.MorvikIspis, sizeof Param.MorvikIspis);
    p.I32(Param.Max.load());
    p.F64(Param.MaxV.load());
    p.I32(Param.RbrGen.load());
    p.I32(SljedecaGeneracija);
    p.U32(StanjeGeneratora);
    p.F64(ZadnjiIspis);
    {
        char izvjestaj[DuljinaImena] = {};
        const std::string od = IzvjestajOdStanja(Param.ImeIzlaz, ime);
        // The buffer starts as zeros and at most its size less one is copied, so the NUL that
        // Tekst asks for on reading is there.
        std::memcpy(izvjestaj, od.c_str(), std::min(od.size(), sizeof izvjestaj - 1));
        p.Bajtovi(izvjestaj, sizeof izvjestaj);
        // How long the report was, and what it held: a run taken up again
        // continues it there, and only it. None yet is a report of no bytes.
        uint32_t zbroj = 0;
        const int64_t duljina = StanjeIzvjestaja(Param.ImeIzlaz, zbroj);
        // All ones stands for a report that could not be read. It lies above INT64_MAX, which
        // Procitaj turns back into -1, apart from a true length of 0.
        p.U64(duljina < 0 ? UINT64_MAX : static_cast<uint64_t>(duljina));
        p.U32(zbroj);
    }
    p.I64(Param.SjemeRuna.load());
    p.I64(PoznateEvaluacije());

    {
        double x[MaxVarijabli] = {}, dobrota = 0.0;
        const int32_t dim = KopirajNajboljeg(x, &dobrota);
        p.I32(dim);
        p.F64(x, MaxVarijabli);
        p.F64(dobrota);
    }

    // A byte of 0 or 1 says whether a working individual follows; the reader refuses any other
    // value.
    p.U8(RadnoDijete ? 1 : 0);
    if (RadnoDijete)
        PisiJedinku(p, *RadnoDijete);

    const POPULACIJA &pop = *Populacija;
    p.I32(pop.Vel);
    p.I32(pop.Najgori);
    // The two index arrays are written at full length, like Relativno and Kum; only the
    // individuals themselves stop at Vel.
    for (int32_t v : pop.Prezivjeli)
        p.I32(v);
    for (int32_t v : pop.Eliminirani)
        p.I32(v);
    p.F64(pop.Relativno, MaxJedinki);
    p.F64(pop.Kum, MaxJedinki);
    for (int32_t i = 0; i < pop.Vel; ++i)
        PisiJedinku(p, *pop.Jedinke[i]);

    p.I32(Povijest.Razmak);
    // The count is loaded once and used both as the number written and as the loop's limit, so the
    // two agree.
    const int32_t n = Povijest.BrNapredaka.load();
    p.I32(n);
    for (int32_t i = 0; i < n; ++i) {
        p.I32(Povijest.Napredci[i].Generacija.load());
        p.F64(Povijest.Napredci[i].Vrijednost.load());
        p.I64(Povijest.Napredci[i].Evaluacije.load());
    }
    const int32_t m = Povijest.BrUzoraka.load();
    p.I32(m);
    for (int32_t i = 0; i < m; ++i) {
        const UZORAK &u = Povijest.Uzorci[i];
        p.I32(u.Generacija.load());
        p.F64(u.Najbolja.load());
        p.F64(u.Srednja.load());
        p.F64(u.Najlosija.load());
    }

    std::string &s = p.Sadrzaj();
    // Taken before the checksum is appended, so the length excludes it. The length must be filled
    // in before the CRC is computed, because the CRC covers the header as well.
    const uint64_t tijelo = s.size() - Zaglavlje;
    for (int i = 0; i < 8; ++i)
        s[sizeof Oznaka + 4 + i] = static_cast<char>(tijelo >> (8 * i));
    const uint32_t crc = Crc32(0, reinterpret_cast<const unsigned char *>(s.data()), s.size());
    p.U32(crc);
    return s;
}

// --- Reading ---------------------------------------------------------------

class Citac {
public:
    // Reads from the caller's bytes without copying or owning them; they must outlive the reader.
    // The first failure sticks: from then on nothing is consumed and integers read as 0, so
    // callers can read a run of values and test Dobro() once, before using any as a size or an
    // index.
    Citac(const unsigned char *p, size_t n) : p_(p), kraj_(p + n) {}

    bool Dobro() const { return dobro_; }
    bool NaKraju() const { return p_ == kraj_; }
    void Lose() { dobro_ = false; }

    // Uzmi has already moved past the bytes it grants, so they lie just before p_.
    uint8_t U8() { return Uzmi(1) ? p_[-1] : 0; }
    uint32_t U32()
    {
        if (!Uzmi(4))
            return 0;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(p_[i - 4]) << (8 * i);
        return v;
    }
    uint64_t U64()
    {
        // The low half is read in a statement of its own, because the operands of | may be
        // evaluated in either order.
        const uint64_t nizi = U32();
        return nizi | static_cast<uint64_t>(U32()) << 32;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    // An integer that must lie in [od, do_].
    int32_t I32(int32_t od, int32_t do_)
    {
        // A value out of range is still returned, with the reader marked bad; only Dobro() tells
        // that it must not be used.
        const int32_t v = I32();
        if (v < od || v > do_)
            dobro_ = false;
        return v;
    }
    int64_t I64(int64_t od, int64_t do_)
    {
        const int64_t v = static_cast<int64_t>(U64());
        if (v < od || v > do_)
            dobro_ = false;
        return v;
    }
    double F64()
    {
        const uint64_t bitovi = U64();
        double v;
        std::memcpy(&v, &bitovi, sizeof v);
        return v;
    }
    void F64(double *v, size_t n)
    {
        for (size_t i = 0; i < n; ++i)
            v[i] = F64();
    }
    void Bajtovi(void *u, size_t n)
    {
        if (Uzmi(n))
            std::memcpy(u, p_ - n, n);
    }
    // A text field: its bytes must hold a NUL.
    void Tekst(char *u, size_t n)
    {
        Bajtovi(u, n);
        if (dobro_ && std::memchr(u, '\0', n) == nullptr)
            dobro_ = false;
    }
    // A field of the parameter table, as its form is kept.
    void Polje(int32_t &v) { v = I32(); }
    template <size_t N>
    void Polje(double (&v)[N])
    {
        F64(v, N);
    }
    template <size_t N>
    void Polje(char (&v)[N])
    {
        Tekst(v, N);
    }

private:
    bool Uzmi(size_t n)
    {
        // The bytes left are compared with n, rather than p_ + n with the end, so a huge n cannot
        // carry the pointer out of the buffer.
        if (!dobro_ || static_cast<size_t>(kraj_ - p_) < n) {
            dobro_ = false;
            return false;
        }
        p_ += n;
        return true;
    }

    const unsigned char *p_;
    const unsigned char *kraj_;
    bool dobro_ = true;
};

// What a run checks before it starts, and the points within their array.
bool MozeRun(const POSTAVKE &s)
{
    return ProvjeriVrijednosti(s.Kako, s.Reprezent, s.VPop, s.Dim, s.BrB, s.M, s.BrMut) ==
               MORVIK_PARAMETRI_U_REDU &&
           s.BrToc >= morvik::polja::BrToc.Najmanje && s.BrToc <= morvik::polja::BrToc.Najvise;
}

// The fields that the file's version holds; the others keep their start.
void CitajPostavke(Citac &c, POSTAVKE &s, uint32_t verzija)
{
    morvik::polja::ZaSvakoPolje(s, [&](const morvik::polja::Opis &o, auto &v) {
        // A field younger than the file takes no bytes from it: reading a file of version 1, a
        // field with Od 2 is skipped and keeps the value it had in s.
        if (o.Od <= verzija)
            c.Polje(v);
    });
    // Checked before anything else is read, because VPop and MaxGen set the limits for what
    // follows.
    if (c.Dobro() && !MozeRun(s))
        c.Lose();
}

void CitajJedinku(Citac &c, KROMOSOM &k)
{
    k.BrBitova = c.I32();
    k.Rbr = c.I32();
    for (uint32_t &g : k.Bin)
        g = c.U32();
    c.F64(k.X, MaxVarijabli);
    k.Dobrota = c.F64();
}

// Everything a checkpoint holds, read in full before any of it is used.
struct STANJE {
    POSTAVKE Postavke{};
    SADRZAJ_PARAMETARA Sadrzaj;
    char MorvikIspis[DuljinaForme] = {};
    int32_t Max = 0, RbrGen = 0, Sljedeca = 0;
    double MaxV = 0.0, ZadnjiIspis = 0.0;
    uint32_t Generator = 0;
    char ImeIzlaz[DuljinaImena] = {};
    int64_t DuljinaIzvjestaja = -1;
    bool ImaZbroj = false;
    uint32_t ZbrojIzvjestaja = 0;
    int64_t Sjeme = -1, Evaluacije = -1;  // -1: not kept
    int32_t NajboljiDim = 0;
    double NajboljiX[MaxVarijabli] = {}, NajboljiDobrota = 0.0;
    std::unique_ptr<KROMOSOM> Radno;
    std::unique_ptr<POPULACIJA> Pop;
    // The individuals are owned here, not through Pop, until Primijeni moves each into its place.
    // A file refused halfway therefore frees all that was read and leaves the current run as it
    // was.
    std::vector<std::unique_ptr<KROMOSOM>> Jedinke;
    int32_t Razmak = 1;
    struct Napredak {
        int32_t gen;
        double vrijednost;
        int64_t evaluacije;
    };
    std::vector<Napredak> Napredci;
    struct Uzorak {
        int32_t gen;
        double najbolja, srednja, najlosija;
    };
    std::vector<Uzorak> Uzorci;
};

// Reads the body in the order Datoteka writes it. False leaves s partly filled, to be thrown away.
bool Procitaj(Citac &c, STANJE &s, uint32_t verzija)
{
    CitajPostavke(c, s.Postavke, verzija);
    const POSTAVKE &p = s.Postavke;
    s.Sadrzaj.Cijeli = c.U8() != 0;
    const uint32_t duljina = c.U32();
    // Tested before the resize, so a damaged length cannot ask for an enormous block of memory.
    if (!c.Dobro() || duljina > NajviseSadrzaja)
        return false;
    s.Sadrzaj.Bajtovi.resize(duljina);
    c.Bajtovi(s.Sadrzaj.Bajtovi.data(), duljina);

    c.Tekst(s.MorvikIspis, sizeof s.MorvikIspis);
    s.Max = c.I32(0, p.VPop - 1);
    s.MaxV = c.F64();
    s.RbrGen = c.I32(0, INT32_MAX);
    // The next generation may equal MaxGen, the place of a run that is done; with a negative
    // MaxGen only 0 is accepted.
    s.Sljedeca = c.I32(0, p.MaxGen < 0 ? 0 : p.MaxGen);
    s.Generator = c.U32();
    s.ZadnjiIspis = c.F64();
    c.Tekst(s.ImeIzlaz, sizeof s.ImeIzlaz);
    const uint64_t izvjestaj = c.U64();
    s.DuljinaIzvjestaja = izvjestaj > static_cast<uint64_t>(INT64_MAX) ? -1 : static_cast<int64_t>(izvjestaj);
    if (verzija >= SaEvaluacijama) {
        s.ZbrojIzvjestaja = c.U32();
        // The checksum field is present even when the report could not be read, but then it says
        // nothing and is not to be compared.
        s.ImaZbroj = s.DuljinaIzvjestaja >= 0;
        s.Sjeme = c.I64(-1, UINT32_MAX);
        s.Evaluacije = c.I64(-1, INT64_MAX);
    }

    s.NajboljiDim = c.I32(0, MaxVarijabli);
    c.F64(s.NajboljiX, MaxVarijabli);
    s.NajboljiDobrota = c.F64();

    const uint8_t radno = c.U8();
    if (radno > 1)
        return false;
    if (radno) {
        s.Radno = std::make_unique<KROMOSOM>();
        CitajJedinku(c, *s.Radno);
    }

    s.Pop = std::make_unique<POPULACIJA>();
    POPULACIJA &pop = *s.Pop;
    // Both limits are VPop, so any other size is refused. The test of Dobro() below must come
    // before the loop that counts to Vel.
    pop.Vel = c.I32(p.VPop, p.VPop);
    pop.Najgori = c.I32(0, p.VPop - 1);
    for (int32_t &v : pop.Prezivjeli)
        v = c.I32(0, MaxJedinki - 1);
    for (int32_t &v : pop.Eliminirani)
        v = c.I32(0, MaxJedinki - 1);
    c.F64(pop.Relativno, MaxJedinki);
    c.F64(pop.Kum, MaxJedinki);
    if (!c.Dobro())
        return false;
    for (int32_t i = 0; i < pop.Vel; ++i) {
        auto k = std::make_unique<KROMOSOM>();
        CitajJedinku(c, *k);
        // An individual's Rbr must be its own index in the population.
        if (k->Rbr != i)
            c.Lose();
        s.Jedinke.push_back(std::move(k));
    }

    s.Razmak = c.I32(1, INT32_MAX);
    const int32_t n = c.I32(0, MORVIK_NAJVISE_NAPREDAKA);
    // A count out of range has already marked the reader bad, so the loop does not start; a body
    // that runs out stops it at the next step.
    for (int32_t i = 0; c.Dobro() && i < n; ++i) {
        STANJE::Napredak t{};
        t.gen = c.I32();
        t.vrijednost = c.F64();
        t.evaluacije = verzija >= SaEvaluacijama ? c.I64(-1, INT64_MAX) : -1;
        s.Napredci.push_back(t);
    }
    const int32_t m = c.I32(0, NajviseRedovnih);
    for (int32_t i = 0; c.Dobro() && i < m; ++i) {
        STANJE::Uzorak u;
        u.gen = c.I32();
        u.najbolja = c.F64();
        u.srednja = c.F64();
        u.najlosija = c.F64();
        s.Uzorci.push_back(u);
    }
    // Bytes left over mean that the body was not laid out as its version says, even if every value
    // passed.
    return c.Dobro() && c.NaKraju();
}

// Moves s into the run's globals and cannot refuse: all checks come before it. The caller holds
// the parameters meanwhile, and s is emptied of its pointers.
void Primijeni(STANJE &s)
{
    {
        // Under the lock: the getters read the block from any thread.
        std::lock_guard<std::mutex> brava(Straza.Brava);
        // Only the settings part of Param is assigned; its counters and the report's name are set
        // one by one. The formula is compiled after this, since it is made from the text just
        // assigned.
        static_cast<POSTAVKE &>(Param) = s.Postavke;
        // A checkpoint keeps the formula's text; what it compiles to is made here.
        PrevediFormuluParametara();
        std::memcpy(Param.ImeIzlaz, s.ImeIzlaz, sizeof Param.ImeIzlaz);
    }
    KontrolnaTocka.DuljinaIzvjestaja = s.DuljinaIzvjestaja;
    KontrolnaTocka.ImaZbrojIzvjestaja = s.ImaZbroj;
    KontrolnaTocka.ZbrojIzvjestaja = s.ZbrojIzvjestaja;
    PostavkeRuna = s.Postavke;
    SadrzajParametara = std::move(s.Sadrzaj);

    std::memcpy(Param.MorvikIspis, s.MorvikIspis, sizeof Param.MorvikIspis);
    Param.Max.store(s.Max);
    Param.MaxV.store(s.MaxV);
    Param.RbrGen.store(s.RbrGen);
    SljedecaGeneracija = s.Sljedeca;
    StanjeGeneratora = s.Generator;
    ZadnjiIspis = s.ZadnjiIspis;
    Param.SjemeRuna.store(s.Sjeme);
    // Evaluations not kept (-1) start again from 0, with EvaluacijePoznate false so that the count
    // is not taken for the run's total.
    Param.BrEvaluacija.store(s.Evaluacije < 0 ? 0 : s.Evaluacije);
    Param.EvaluacijePoznate.store(s.Evaluacije >= 0);
    {
        std::lock_guard<std::mutex> brava(Najbolji.Brava);
        Najbolji.Dim = s.NajboljiDim;
        std::memcpy(Najbolji.X, s.NajboljiX, sizeof Najbolji.X);
        Najbolji.Dobrota = s.NajboljiDobrota;
    }

    delete RadnoDijete;
    RadnoDijete = s.Radno.release();

    // The old population goes before the pointer is replaced. From the releases on, the globals
    // own the new population and its individuals.
    OslobodiPopulaciju(Populacija);
    Populacija = s.Pop.release();
    for (int32_t i = 0; i < Populacija->Vel; ++i)
        Populacija->Jedinke[i] = s.Jedinke[static_cast<size_t>(i)].release();

    PovijestIznova();
    for (const STANJE::Napredak &t : s.Napredci)
        ZapisiNapredak(t.gen, t.vrijednost, t.evaluacije);
    Povijest.Razmak = 1;  // samples are kept as they were written
    for (const STANJE::Uzorak &u : s.Uzorci) {
        const int32_t k = Povijest.BrUzoraka.load();
        Povijest.Uzorci[k].Generacija.store(u.gen);
        Povijest.Uzorci[k].Najbolja.store(u.najbolja);
        Povijest.Uzorci[k].Srednja.store(u.srednja);
        Povijest.Uzorci[k].Najlosija.store(u.najlosija);
        // The count rises only after the sample's fields are stored, so a thread that reads the
        // new count finds the sample complete.
        Povijest.BrUzoraka.store(k + 1);
    }
    Povijest.Razmak = s.Razmak;
}

}  // namespace

uint32_t Crc32(uint32_t crc, const unsigned char *podaci, size_t n)
{
    // The table is built at the first call, and the language makes that safe from several threads.
    // Each entry is the effect of eight single-bit steps on one byte value, so the loop below
    // needs one look-up per byte.
    static const auto Tablica = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // Inverting on the way in undoes the inversion on the way out, so a sum can be carried on:
    // Crc32(Crc32(0, a), b) equals the sum of a followed by b. StanjeIzvjestaja relies on this,
    // and no bytes give crc back unchanged.
    crc = ~crc;
    for (size_t i = 0; i < n; ++i)
        crc = Tablica[(crc ^ podaci[i]) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

// Makes none of SpremiStanje's checks: the caller must have a population and a state that stands
// still. Returns 0 or an error number.
int32_t ZapisiKontrolnuTocku(const char *ime) { return ZapisiAtomski(ime, Datoteka(ime)); }

int32_t SpremiStanje(const char *ime, int32_t *greska)
{
    if (greska)
        *greska = 0;
    {
        std::lock_guard<std::mutex> brava(Straza.Brava);
        // A run may be saved only while it stands in a pause, as Datoteka reads its state piece by
        // piece. A loader at work rules saving out altogether.
        if (Straza.Drzi == STRAZA::Citac || (Straza.Drzi == STRAZA::Run && !Pauza.Stoji.load()))
            return MORVIK_STANJE_RUN_U_TIJEKU;
    }
    if (!Populacija)
        return MORVIK_STANJE_NEMA_RUNA;
    // A negative next generation means there is no point to continue from; GeneracijaPrekinuta
    // tells a generation cut short from a run that never was.
    if (SljedecaGeneracija < 0)
        return GeneracijaPrekinuta ? MORVIK_STANJE_NEDOVRSENA : MORVIK_STANJE_NEMA_RUNA;
    if (!ime || !*ime) {
        if (greska)
            *greska = ENOENT;
        return MORVIK_STANJE_DATOTEKA;
    }
    const int32_t e = ZapisiKontrolnuTocku(ime);
    if (greska)
        *greska = e;
    return e == 0 ? MORVIK_STANJE_U_REDU : MORVIK_STANJE_DATOTEKA;
}

int32_t UcitajStanje(const char *ime, int32_t provjeri, int32_t *greska)
{
    if (greska)
        *greska = 0;
    std::string bajtovi;
    int32_t e = 0;
    if (!ime || !ProcitajCijelu(ime, bajtovi, e)) {
        if (greska)
            *greska = ime ? e : ENOENT;
        return MORVIK_STANJE_DATOTEKA;
    }
    return UcitajStanjeIz(bajtovi, ime, provjeri, greska);
}

// ime is not opened here: it gives the folder from which a kept relative report name is resolved.
// The tests run from cheap to dear, and the current run is touched only after the last of them.
int32_t UcitajStanjeIz(const std::string &bajtovi, const char *ime, int32_t provjeri, int32_t *greska)
{
    if (greska)
        *greska = 0;
    const auto *b = reinterpret_cast<const unsigned char *>(bajtovi.data());
    // The size comes first: with fewer than 24 bytes the unsigned subtractions below would wrap
    // around.
    if (bajtovi.size() < Zaglavlje + 4 || std::memcmp(b, Oznaka, sizeof Oznaka) != 0)
        return MORVIK_STANJE_OSTECENO;
    Citac zaglavlje(b + sizeof Oznaka, 12);
    const uint32_t verzija = zaglavlje.U32();
    const uint64_t tijelo = zaglavlje.U64();
    // Judged before length and checksum, so a file from a later version is reported as such and
    // not as damaged.
    if (verzija < 1 || verzija > Verzija)
        return MORVIK_STANJE_VERZIJA;
    // A file of 1024 bytes must state a body of 1000: 20 bytes go to the header and 4 to the
    // checksum.
    if (tijelo != bajtovi.size() - Zaglavlje - 4)
        return MORVIK_STANJE_OSTECENO;
    Citac crc(b + bajtovi.size() - 4, 4);
    if (crc.U32() != Crc32(0, b, bajtovi.size() - 4))
        return MORVIK_STANJE_OSTECENO;

    STANJE s;
    Citac c(b + Zaglavlje, static_cast<size_t>(tijelo));
    if (!Procitaj(c, s, verzija))
        return MORVIK_STANJE_OSTECENO;
    // Since the second version the report is named from the checkpoint's
    // folder; the first kept the name as its writer had it.
    if (verzija >= SaEvaluacijama) {
        char izvjestaj[DuljinaImena];
        if (!IzvjestajIzStanja(s.ImeIzlaz, ime, izvjestaj)) {
            if (greska)
                *greska = ENAMETOOLONG;
            return MORVIK_STANJE_DATOTEKA;
        }
        std::memcpy(s.ImeIzlaz, izvjestaj, sizeof izvjestaj);
    }

    if (!PreuzmiParametre(STRAZA::Citac))
        return MORVIK_STANJE_RUN_U_TIJEKU;
    // Releases the parameters on both ways out, the refusal for other settings and the success.
    struct Otpusti {
        ~Otpusti() { OtpustiParametre(); }
    } otpusti;
    // Compared while the parameters are held, so what is compared is what Primijeni replaces.
    if (provjeri && !IstePostavke(s.Postavke, TrenutnePostavke()))
        return MORVIK_STANJE_DRUGI_PARAMETRI;
    Primijeni(s);
    return MORVIK_STANJE_U_REDU;
}

// Compares the report at izlaz with what the last loaded checkpoint recorded. Only the recorded
// length counts: with 500 bytes recorded and 800 in the file, the first 500 are summed and the
// rest is ignored.
int32_t ProvjeriIzvjestajStanja(const char *izlaz, int32_t *greska)
{
    if (greska)
        *greska = 0;
    const int64_t duljina = KontrolnaTocka.DuljinaIzvjestaja;
    if (!izlaz || duljina < 0)
        return MORVIK_IZVJESTAJ_KRACI;
    struct stat st {};
    const int fd = OtvoriObicnu(izlaz, st);
    if (fd < 0) {
        // No file is the same as a recorded length of 0; for any other length the bytes are
        // missing.
        if (errno == ENOENT)
            return duljina == 0 ? MORVIK_IZVJESTAJ_ISTI : MORVIK_IZVJESTAJ_KRACI;
        if (errno == EINVAL)
            return MORVIK_IZVJESTAJ_KRACI;
        if (greska)
            *greska = errno;
        return MORVIK_IZVJESTAJ_DATOTEKA;
    }
    int32_t kod = MORVIK_IZVJESTAJ_KRACI;
    uint32_t crc = 0;
    if (static_cast<int64_t>(st.st_size) < duljina)
        kod = MORVIK_IZVJESTAJ_KRACI;
    else if (!KontrolnaTocka.ImaZbrojIzvjestaja)
        kod = MORVIK_IZVJESTAJ_BEZ_ZBROJA;
    else if (!ZbrojDijela(fd, 0, duljina, crc)) {
        kod = MORVIK_IZVJESTAJ_DATOTEKA;
        // A file that ends too early sets no errno, hence EIO when it is 0. It is read before the
        // close, which could change it.
        if (greska)
            *greska = errno ? errno : EIO;
    } else
        kod = crc == KontrolnaTocka.ZbrojIzvjestaja ? MORVIK_IZVJESTAJ_ISTI : MORVIK_IZVJESTAJ_DRUGI;
    ::close(fd);
    return kod;
}

void PostaviKontrolnuTocku(const char *ime, int32_t svakih)
{
    PromijeniParametre([&] {
        // Measured no further than the buffer allows, so a longer name is cut and the NUL has its
        // place. A null name counts as empty.
        const size_t n = ime ? strnlen(ime, sizeof KontrolnaTocka.Ime - 1) : 0;
        std::memcpy(KontrolnaTocka.Ime, ime ? ime : "", n);
        KontrolnaTocka.Ime[n] = '\0';
        // Above 0 only with both a name and a positive interval, so no interval is ever set
        // without a file to write to.
        KontrolnaTocka.Svakih = n > 0 && svakih > 0 ? svakih : 0;
    });
}

int32_t VratiGreskuKontrolneTocke(void) { return KontrolnaTocka.Greska.load(); }
