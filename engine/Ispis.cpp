#include "engine/Ispis.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>

#include "engine/Stanje.h"

namespace {

// A line holds at most DuljinaForme - 1 characters. Its text is cut at
// KapacitetTeksta characters so that the closing CR LF always fits: a cut
// line still ends like every other line of the report.
constexpr int KapacitetTeksta = DuljinaForme - 3;

const char PorukaGreske[] = "greska u ispisu";
constexpr int DuljinaPoruke = sizeof PorukaGreske - 1;

// The line being built. Writes past the text's capacity are dropped, so the
// result is always the first KapacitetTeksta characters of the full line.
struct Linija {
    char tekst[DuljinaForme];
    int duljina = 0;

    void Pisi(const char *s, int n)
    {
        const int mjesta = KapacitetTeksta - duljina;
        if (n > mjesta)
            n = mjesta;
        if (n > 0) {
            std::memcpy(tekst + duljina, s, static_cast<size_t>(n));
            duljina += n;
        }
    }
    void Pisi(char z) { Pisi(&z, 1); }
    // n copies of z, however large n is.
    void Ponovi(char z, long long n)
    {
        const int mjesta = KapacitetTeksta - duljina;
        if (n > mjesta)
            n = mjesta;
        if (n > 0) {
            std::memset(tekst + duljina, z, static_cast<size_t>(n));
            duljina += static_cast<int>(n);
        }
    }
};

// "%f" in the C locale, whatever locale the process runs in.
void PisiRealni(Linija &l, double x)
{
    char buf[400];  // the longest fixed form of a double is about 320 characters
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, 6);
    l.Pisi(buf, static_cast<int>(r.ptr - buf));
}

// "%*d": right-aligned in at least sirina characters.
void PisiCijeli(Linija &l, int32_t n, int sirina)
{
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, n);
    const int duljina = static_cast<int>(r.ptr - buf);
    if (duljina < sirina)
        l.Ponovi(' ', sirina - duljina);
    l.Pisi(buf, duljina);
}

// The brb low bits of a gene, most significant first; bits above the
// gene's 32 print as 0.
void PisiBitove(Linija &l, uint32_t gen, int32_t brb)
{
    if (brb <= 0)
        return;
    if (brb > 32) {
        l.Ponovi('0', static_cast<long long>(brb) - 32);
        brb = 32;
    }
    for (int32_t b = brb - 1; b >= 0; --b)
        l.Pisi(((gen >> b) & 1u) ? '1' : '0');
}

// The repeat count after "$", read as atoi reads it; saturated rather than
// overflowing.
int32_t CitajBroj(const char *t, int i, int kraj)
{
    while (i < kraj && (t[i] == ' ' || (t[i] >= '\t' && t[i] <= '\r')))
        ++i;
    bool negativan = false;
    if (i < kraj && (t[i] == '+' || t[i] == '-')) {
        negativan = t[i] == '-';
        ++i;
    }
    long long n = 0;
    for (; i < kraj && t[i] >= '0' && t[i] <= '9'; ++i) {
        n = n * 10 + (t[i] - '0');
        if (n > INT_MAX)
            n = static_cast<long long>(INT_MAX) + 1;
    }
    if (negativan)
        n = -n;
    if (n > INT_MAX)
        n = INT_MAX;
    return static_cast<int32_t>(n);
}

// Builds the line for c from the template.
//
// The template ends at its first ".", its NUL or the end of its buffer.
// Malformed repeats are read this way, which always ends:
// - a count below 1 gives one pass;
// - "$" with no "[" after it ends the template;
// - there is one count and one start mark: a "$" met inside a repeat starts
//   a new one, and "[" always moves the mark;
// - "]" when no repeat is open (none started, or its count used up) writes
//   nothing.
// A pass that leaves the line, the variable cursor and the mark exactly as
// the pass before it did will do so again, so the remaining passes but the
// last are skipped; that bounds the work even for counts in the billions.
void Gradi(Linija &l, const KROMOSOM &c)
{
    const char *t = Param.IspForm;
    int kraj = 0;
    while (kraj < DuljinaForme && t[kraj] != '\0' && t[kraj] != '.')
        ++kraj;

    int dim = Param.Dim;
    if (dim < 0)
        dim = 0;
    if (dim > MaxVarijabli)
        dim = MaxVarijabli;
    const int32_t brb = Param.BrB;

    int v = 0;
    int32_t broj = 0;  // passes left in the open repeat; 0 when none is open
    int oznaka = 0;    // where a pass starts
    // State at the last jump back, to see a pass that changes nothing.
    int proslaDuljina = -1, proslaV = -1, proslaOznaka = -1;

    for (int i = 0; i < kraj; ++i) {
        switch (t[i]) {
        case 'N':
            l.Pisi("\r\n", 2);
            break;
        case 'D':
            l.Pisi(Param.ImeDat, static_cast<int>(strnlen(Param.ImeDat, DuljinaImena)));
            break;
        case 'F':
            PisiRealni(l, c.Dobrota);
            break;
        case 'V':
            if (v < dim) {
                PisiRealni(l, c.X[v]);
                ++v;
            } else {
                // No value to give: the line so far becomes the message.
                std::memcpy(l.tekst, PorukaGreske, DuljinaPoruke);
                l.duljina = DuljinaPoruke;
            }
            break;
        case 'W':
            if (v < dim) {
                PisiBitove(l, c.Bin[v], brb);
                ++v;
            }
            break;
        case 'B':
            if (v < dim)
                PisiBitove(l, c.Bin[v], brb);
            break;
        case 'L':
            if (v < dim)
                PisiCijeli(l, static_cast<int32_t>(c.Bin[v]), 0);
            break;
        case 'R':
            PisiCijeli(l, Param.RbrGen.load(std::memory_order_relaxed), 6);
            break;
        case '$': {
            int j = i + 1;
            while (j < kraj && t[j] != '[')
                ++j;
            if (j >= kraj)
                return;
            broj = CitajBroj(t, i + 1, kraj);
            if (broj < 1)
                broj = 1;
            proslaDuljina = proslaV = proslaOznaka = -1;
            i = j - 1;  // the "[" is read next and sets the mark
            break;
        }
        case '[':
            oznaka = i + 1;
            break;
        case ']':
            if (broj == 0)
                break;
            --broj;
            if (broj == 0)
                break;
            l.Pisi('+');
            if (l.duljina == proslaDuljina && v == proslaV && oznaka == proslaOznaka)
                broj = 1;  // every pass left would repeat this one: do the last only
            proslaDuljina = l.duljina;
            proslaV = v;
            proslaOznaka = oznaka;
            i = oznaka - 1;
            break;
        default:
            l.Pisi(t[i]);
            break;
        }
    }
}

// Writes all of n bytes; the system's error number when it cannot, 0 when
// every byte went out.
int PisiSve(int fd, const char *s, size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, s, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        s += w;
        n -= static_cast<size_t>(w);
    }
    return 0;
}

// Writes a line to an open file and closes it; the first error, or 0.
int PisiIZatvori(int fd, const char *s, size_t n)
{
    const int greska = PisiSve(fd, s, n);
    // A full disk may only show when the data leave on close.
    if (::close(fd) != 0 && greska == 0 && errno != EINTR)
        return errno;
    return greska;
}

#ifndef _WIN32
// Makes the line the file's whole content and closes it; the first error,
// or 0. Not by emptying the file first: ext4 flushes a file emptied by a
// truncation when it is closed, so that every line of the latest record
// waited for the disk, and runs sharing a folder (and its latest-record
// file) for each other. Cut to the line's length first, so that a reader
// meanwhile sees at most part of a record, as with an emptied file.
int ZamijeniIZatvori(int fd, const char *s, size_t n)
{
    struct stat st {};
    int greska = 0;
    if (::fstat(fd, &st) != 0 || (st.st_size > static_cast<off_t>(n) && ::ftruncate(fd, static_cast<off_t>(n)) != 0))
        greska = errno;
    const int zatvaranje = PisiIZatvori(fd, s, greska == 0 ? n : 0);
    return greska != 0 ? greska : zatvaranje;
}
#endif

int Otvori(const char *ime, int zastavice)
{
#ifdef _WIN32
    // Binary: the line's CR LF as it is, not CR CR LF. Windows has no
    // close-on-exec flag for open.
    zastavice |= O_WRONLY | O_BINARY;
#else
    zastavice |= O_WRONLY | O_CLOEXEC;
#endif
    // An existing file is opened without O_CREAT, which would lock its
    // folder: runs writing their reports in one folder took turns for it.
    const int fd = ::open(ime, zastavice);
    if (fd >= 0 || errno != ENOENT)
        return fd;
    return ::open(ime, zastavice | O_CREAT, 0666);
}

// The first failed write of the run is kept for the run's ending; the line
// is still tried on the other file, and the run goes on.
void ZapamtiGresku(int greska)
{
    if (greska != 0 && GreskaZapisa == 0)
        GreskaZapisa = greska;
}

}  // namespace

int32_t ImeZadnjegZapisa(const char *izlaz, char *odrediste, int32_t velicina)
{
    static const char Ime[] = MORVIK_ZADNJI_ZAPIS;
    const size_t duljina = izlaz ? std::strlen(izlaz) : 0;
    size_t mapa = 0;
    for (size_t k = 0; k < duljina; ++k) {
#ifdef _WIN32
        if (izlaz[k] == '/' || izlaz[k] == '\\' || izlaz[k] == ':')
            mapa = k + 1;
#else
        if (izlaz[k] == '/')
            mapa = k + 1;
#endif
    }
    const size_t ukupno = mapa + sizeof Ime - 1;
    if (odrediste && velicina > 0) {
        const size_t mjesta = static_cast<size_t>(velicina) - 1;
        const size_t izMape = mapa < mjesta ? mapa : mjesta;
        if (izMape > 0)  // izlaz may be null, with no folder to copy
            std::memcpy(odrediste, izlaz, izMape);
        const size_t izImena = std::min(sizeof Ime - 1, mjesta - izMape);
        std::memcpy(odrediste + izMape, Ime, izImena);
        odrediste[izMape + izImena] = '\0';
    }
    return ukupno > INT32_MAX ? INT32_MAX : static_cast<int32_t>(ukupno);
}

bool IspisiJedinku(const KROMOSOM &c)
{
    const int32_t next = Param.Next.load();
    if (next == 2 || next == 3)
        return false;

    Linija l;
    Gradi(l, c);
    l.tekst[l.duljina++] = '\r';
    l.tekst[l.duljina++] = '\n';
    l.tekst[l.duljina] = '\0';
    std::memcpy(Param.MorvikIspis, l.tekst, static_cast<size_t>(l.duljina) + 1);
    const size_t n = static_cast<size_t>(l.duljina);

    char izlaz[DuljinaImena];
    const size_t duljinaImena = strnlen(Param.ImeIzlaz, DuljinaImena - 1);
    std::memcpy(izlaz, Param.ImeIzlaz, duljinaImena);
    izlaz[duljinaImena] = '\0';

    // The output is opened first to learn what it is: the latest-record file
    // belongs beside an ordinary report file, not beside a device or a pipe
    // (an output of /dev/null must not leave a file in /dev). It is still
    // written first, so that it never lags behind the report.
    const int fd = Otvori(izlaz, O_APPEND);
    struct stat st {};
    const bool obicna = fd < 0 || (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode));
    if (obicna) {
        char zadnji[DuljinaImena + sizeof MORVIK_ZADNJI_ZAPIS];
        ImeZadnjegZapisa(izlaz, zadnji, sizeof zadnji);
#ifdef _WIN32
        const int fdZadnji = Otvori(zadnji, O_TRUNC);
        ZapamtiGresku(fdZadnji < 0 ? errno : PisiIZatvori(fdZadnji, l.tekst, n));
#else
        const int fdZadnji = Otvori(zadnji, 0);
        ZapamtiGresku(fdZadnji < 0 ? errno : ZamijeniIZatvori(fdZadnji, l.tekst, n));
#endif
    }
    ZapamtiGresku(fd < 0 ? errno : PisiIZatvori(fd, l.tekst, n));
    return true;
}
