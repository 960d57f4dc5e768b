// The report file before a run: which names are refused, and what happens
// to what the name already holds.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <thread>

#include "run/Datoteke.h"
#include "run/Izlaz.h"
#include "run/tests/Mapa.h"
#include "tests/podrska/Ostaci.h"
#include "engine/MorvikDll.h"

using namespace morvik;
namespace fs = std::filesystem;

namespace {

class IzlazTest : public SMapom {};

// The last dot of the file's own name starts the extension; a leading dot
// (a hidden file) or a dot in a folder's name does not.
TEST(ZadaniIzlaz, TheExtensionOfTheFilesOwnNameBecomesOut)
{
    const std::pair<const char *, const char *> slucajevi[] = {
        {"a.ul", "a.out"},           {"mapa/b.c.ul", "mapa/b.c.out"}, {"bez", "bez.out"},
        {".ul", ".ul.out"},          {"mapa/.ul", "mapa/.ul.out"},    {"mapa.x/f", "mapa.x/f.out"},
        {"../f.ul", "../f.out"},     {"f.", "f.out"},
    };
    for (const auto &[datoteka, izlaz] : slucajevi)
        EXPECT_EQ(ZadaniIzlaz(datoteka), izlaz) << datoteka;
}

TEST_F(IzlazTest, NamesThatCannotBeAReport)
{
    Pisi("p.ul", "# V 3\n");
    struct Slucaj {
        std::string izlaz;
        GreskaIzlaza::Uzrok razlog;
    };
    const Slucaj slucajevi[] = {
        {std::string(300, 'a'), GreskaIzlaza::PredugoIme},
        {"", GreskaIzlaza::ImeMape},
        {Put("mapa/"), GreskaIzlaza::ImeMape},
        {Put("TEMP.$$$"), GreskaIzlaza::ImeZadnjegZapisa},
        {"TEMP.$$$", GreskaIzlaza::ImeZadnjegZapisa},
        {Put("p.ul"), GreskaIzlaza::ParametarskaDatoteka},
        {Put("./x/../p.ul"), GreskaIzlaza::ParametarskaDatoteka},
        {Put("nema/izlaz.out"), GreskaIzlaza::NemaMape},
    };
    for (const Slucaj &s : slucajevi) {
        SCOPED_TRACE(s.izlaz);
        PripremljeniIzlaz p;
        const auto g = PripremiIzlaz(s.izlaz, Put("p.ul"), p);
        ASSERT_TRUE(g.has_value());
        EXPECT_EQ(g->Razlog, s.razlog);
    }
    // A parameter file named TEMP.$$$ would be overwritten by every record.
    Pisi("TEMP.$$$", "# V 3\n");
    PripremljeniIzlaz p;
    const auto g = PripremiIzlaz(Put("izlaz.out"), Put("TEMP.$$$"), p);
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->Razlog, GreskaIzlaza::ZadnjiJeParametarska);
    EXPECT_EQ(Procitaj(mapa / "p.ul"), "# V 3\n");
}

TEST_F(IzlazTest, ACheckBeforeTheRunRefusesWhatTheRunWouldAndTouchesNothing)
{
    Pisi("p.ul", "# V 3\n");
    Pisi("stari.out", "stari izvjestaj\r\n");
    fs::create_directory(mapa / "mapa.out");
    struct Slucaj {
        std::string izlaz;
        std::optional<GreskaIzlaza::Uzrok> razlog;
        int greska;
    };
    const Slucaj slucajevi[] = {
        {Put("novi.out"), {}, 0},
        {Put("stari.out"), {}, 0},
        {Put("p.ul"), GreskaIzlaza::ParametarskaDatoteka, 0},
        {Put("TEMP.$$$"), GreskaIzlaza::ImeZadnjegZapisa, 0},
        {Put("nema/izlaz.out"), GreskaIzlaza::NemaMape, ENOENT},
        {Put("p.ul/izlaz.out"), GreskaIzlaza::NemaMape, ENOTDIR},
        {Put("mapa.out"), GreskaIzlaza::NeMozeSePisati, EISDIR},
    };
    for (const Slucaj &s : slucajevi) {
        SCOPED_TRACE(s.izlaz);
        const auto g = ProvjeriIzlaz(s.izlaz, Put("p.ul"));
        ASSERT_EQ(g.has_value(), s.razlog.has_value());
        if (g) {
            EXPECT_EQ(g->Razlog, *s.razlog);
            EXPECT_EQ(g->Greska, s.greska);
        }
        // What the run itself finds agrees.
        if (s.razlog) {
            PripremljeniIzlaz p;
            const auto h = PripremiIzlaz(s.izlaz, Put("p.ul"), p);
            ASSERT_TRUE(h.has_value());
            EXPECT_EQ(h->Razlog, *s.razlog);
        }
    }
    EXPECT_FALSE(fs::exists(mapa / "novi.out"));
    EXPECT_EQ(Procitaj(mapa / "stari.out"), "stari izvjestaj\r\n");
}

TEST_F(IzlazTest, AnOldReportIsRemovedAndTheNameGoesToTheEngine)
{
    Pisi("izlaz.out", "stari izvjestaj\r\n");
    PripremljeniIzlaz p;
    ASSERT_FALSE(PripremiIzlaz(Put("izlaz.out"), "", p).has_value());
    EXPECT_TRUE(p.Obicna());
    // Procitaj gives an empty string for a missing file too, so this shows that the old text is
    // gone, not whether the file still exists.
    EXPECT_EQ(Procitaj(mapa / "izlaz.out"), "");
    EXPECT_EQ(ZadnjiZapisUz(Put("izlaz.out")), Put("TEMP.$$$"));
}

TEST_F(IzlazTest, ALinkStaysALinkAndItsFileIsEmptied)
{
    Pisi("cilj.out", "stari\r\n");
    fs::create_symlink(mapa / "cilj.out", mapa / "veza.out");
    PripremljeniIzlaz p;
    ASSERT_FALSE(PripremiIzlaz(Put("veza.out"), "", p).has_value());
    // The name must still be a link to the same target; only the target's content goes.
    EXPECT_TRUE(fs::is_symlink(mapa / "veza.out"));
    EXPECT_EQ(fs::read_symlink(mapa / "veza.out"), mapa / "cilj.out");
    EXPECT_EQ(Procitaj(mapa / "cilj.out"), "");
    EXPECT_TRUE(p.Obicna());
}

TEST_F(IzlazTest, ADeviceIsWrittenAsItIsNeverReplaced)
{
    const fs::path uredaj = mapa / "prazan";
    // Making a device node usually needs privileges, so the test is skipped where mknod fails.
    if (mknod(uredaj.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make a device node here";
    PripremljeniIzlaz p;
    ASSERT_FALSE(PripremiIzlaz(uredaj.string(), "", p).has_value());
    EXPECT_FALSE(p.Obicna());
    EXPECT_TRUE(fs::is_character_file(uredaj));
}

TEST_F(IzlazTest, APipeNeedsAReaderAndIsHeldOpenForIt)
{
    const fs::path cijev = mapa / "cijev";
    ASSERT_EQ(mkfifo(cijev.c_str(), 0666), 0);
    {
        // The block ends the life of p before the next attempt, so nothing from the refused one
        // stays open.
        PripremljeniIzlaz p;
        const auto g = PripremiIzlaz(cijev.string(), "", p);
        ASSERT_TRUE(g.has_value());
        EXPECT_EQ(g->Razlog, GreskaIzlaza::CijevBezCitaca);
    }
    // O_NONBLOCK lets the reader open before there is a writer, and later makes a read on an empty
    // pipe return instead of waiting.
    const int citac = open(cijev.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(citac, 0);
    {
        // This p lives through the writes and reads below, and its hold on the pipe is what they
        // depend on.
        PripremljeniIzlaz p;
        ASSERT_FALSE(PripremiIzlaz(cijev.string(), "", p).has_value());
        EXPECT_FALSE(p.Obicna());
        EXPECT_TRUE(fs::is_fifo(cijev));
        // Lines written and closed one by one reach the reader as one stream.
        for (const char *linija : {"a\r\n", "b\r\n"}) {
            // Each line opens and closes its own descriptor, as separate appends would. Without
            // another writer, the reader could meet the end of the stream after the first close.
            const int fd = open(cijev.c_str(), O_WRONLY | O_APPEND);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(write(fd, linija, 3), 3);
            close(fd);
        }
        char buf[16] = {};
        // Two lines of 3 bytes each arrive in one read of 6.
        EXPECT_EQ(read(citac, buf, sizeof buf), 6);
        EXPECT_STREQ(buf, "a\r\nb\r\n");
        // While it is held, the reader sees no end.
        EXPECT_EQ(read(citac, buf, sizeof buf), -1);
        // EAGAIN means empty but still with a writer; without one, read would return 0.
        EXPECT_EQ(errno, EAGAIN);
    }
    char buf[4];
    // Leaving the block destroyed p and with it the last writer, so the same read now returns 0.
    EXPECT_EQ(read(citac, buf, sizeof buf), 0);  // released: the end
    close(citac);
}

// What writers that died left beside a file: only the temporary files of
// that file, of this host, of a process that is gone, are removed (also when
// the file is named through a link).
TEST_F(IzlazTest, OnlyWhatDeadWritersOfTheFileLeftIsRemoved)
{
    const pid_t mrtav = ZavrseniProces();
    ASSERT_GT(mrtav, 0);
    const std::string m = std::to_string(mrtav), bezBroja = Ostatak(mrtav, 0);
    const std::pair<std::string, bool> ostaci[] = {
        {"s.mkt" + Ostatak(mrtav, 3), false},
        {"s.mkt" + Ostatak(mrtav, 17), false},
        {"s.mkt" + Ostatak(getpid(), 1), true},        // this process: alive
        {"s.mkt.tmp.drugi-stroj." + m + ".4", true},   // another host's
        {"t.mkt" + Ostatak(mrtav, 5), true},           // another file's
        {"s.mkt" + bezBroja.substr(0, bezBroja.size() - 1) + "x", true},  // not a temporary name
        {"s.mkt" + bezBroja.substr(0, bezBroja.size() - 2), true},
        {"s.mkt.tmp." + m + ".6", true},               // no host: not known where
    };
    for (const auto &[ime, ostaje] : ostaci)
        Pisi(ime, "pola");
    Pisi("s.mkt", "cijela");
    fs::create_symlink("s.mkt", mapa / "veza.mkt");
    ObrisiOstatke(Put("veza.mkt"));
    for (const auto &[ime, ostaje] : ostaci)
        EXPECT_EQ(fs::exists(mapa / ime), ostaje) << ime;
    EXPECT_EQ(Procitaj(mapa / "s.mkt"), "cijela");
}

// A result, a history or a checkpoint, made ready before the run and
// written after it: an ordinary file replaced whole (the file a link points
// to, the link left), a device or FIFO written as it is where it may be one.
TEST_F(IzlazTest, ASideFileIsWrittenAsItsKindAllows)
{
    using Oblik = SporednaDatoteka::Oblik;
    Pisi("cilj", "staro");
    fs::create_symlink("cilj", mapa / "veza");
    fs::create_symlink("nema-je", mapa / "visi");
    fs::create_symlink("petlja", mapa / "petlja");
    ASSERT_EQ(mkfifo((mapa / "cijev").c_str(), 0666), 0);
    fs::create_directory(mapa / "mapa");
    struct Slucaj {
        const char *ime;
        Oblik oblik;
        std::optional<GreskaIzlaza::Uzrok> razlog;
        const char *procitaj;  // where the bytes end up
    };
    const Slucaj slucajevi[] = {
        {"nova", Oblik::Obicna, {}, "nova"},
        {"veza", Oblik::Obicna, {}, "cilj"},
        {"visi", Oblik::Tok, {}, "nema-je"},
        {"petlja", Oblik::Tok, GreskaIzlaza::NeMozeSePisati, nullptr},
        {"cijev", Oblik::Tok, GreskaIzlaza::CijevBezCitaca, nullptr},
        {"cijev", Oblik::Obicna, GreskaIzlaza::NijeObicna, nullptr},
        {"mapa", Oblik::Tok, GreskaIzlaza::NeMozeSePisati, nullptr},
        {"nema/r", Oblik::Tok, GreskaIzlaza::NemaMape, nullptr},
    };
    for (const Slucaj &k : slucajevi) {
        SCOPED_TRACE(std::string(k.ime) + (k.oblik == Oblik::Tok ? " (any kind)" : " (ordinary only)"));
        SporednaDatoteka d;
        const auto g = PripremiSporednu(Put(k.ime), k.oblik, d);
        ASSERT_EQ(g.has_value(), k.razlog.has_value());
        if (g) {
            EXPECT_EQ(g->Razlog, *k.razlog);
            continue;
        }
        EXPECT_EQ(d.Zapisi("novo\n"), "");
        EXPECT_EQ(Procitaj(mapa / k.procitaj), "novo\n");
    }
    EXPECT_TRUE(fs::is_symlink(mapa / "veza"));
    EXPECT_TRUE(fs::is_symlink(mapa / "visi"));
    EXPECT_TRUE(fs::is_fifo(mapa / "cijev"));

    // A FIFO with a reader is held from the start and takes the bytes at the end.
    const int citac = open((mapa / "cijev").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(citac, 0);
    SporednaDatoteka d;
    ASSERT_FALSE(PripremiSporednu(Put("cijev"), Oblik::Tok, d).has_value());
    EXPECT_EQ(d.Zapisi("kroz cijev\n"), "");
    char buf[32] = {};
    EXPECT_EQ(read(citac, buf, sizeof buf), 11);
    EXPECT_STREQ(buf, "kroz cijev\n");
    close(citac);

    const fs::path uredaj = mapa / "prazan";
    if (mknod(uredaj.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make a device node here";
    SporednaDatoteka u;
    ASSERT_TRUE(PripremiSporednu(uredaj.string(), Oblik::Obicna, u).has_value());
    ASSERT_FALSE(PripremiSporednu(uredaj.string(), Oblik::Tok, u).has_value());
    EXPECT_EQ(u.Zapisi("nikamo\n"), "");
    EXPECT_TRUE(fs::is_character_file(uredaj));
}

}  // namespace
