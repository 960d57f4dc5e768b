// morvik-win: runs the search of one parameter file in a Windows console,
// with MorvikDll.dll alone, and leaves its report in the output file.
// Ctrl+C (or Ctrl+Break, or closing the console) stops the run at the end
// of its generation; a second one ends the program at once.
#include <windows.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/MorvikDll.h"
#include "run/Izlaz.h"
#include "run/Ogranicenja.h"
#include "run/ProvjeraFormule.h"
#include "run/Statusi.h"

namespace {

using morvik::StatusRuna;

// Shown on stdout with exit status 0 when help is asked for, and on stderr with status 64 when the
// usage is wrong. Options accepted in CitajOpcije and statuses returned by main are described here
// by hand, so a change there needs one here.
const char UpotrebaTekst[] =
    "Usage: morvik-win FILE.ul [-o OUT] [--seed N]\n"
    "\n"
    "Runs the search that the parameter file FILE.ul describes and writes its\n"
    "report to OUT (default: FILE with its extension replaced by .out), which\n"
    "is deleted first; the engine keeps its latest record in TEMP.$$$ beside\n"
    "it. --seed N starts the random generator from N (0 to 4294967295);\n"
    "without it the generator starts from the engine's initial state, so every\n"
    "run of the same file is the same. Ctrl+C stops the run at the end of its\n"
    "generation; a second Ctrl+C ends the program at once.\n"
    "\n"
    "Exit status: 0 finished, 1 FILE cannot be opened, 2 FILE is broken (or\n"
    "its formula does not compile),\n"
    "3 its parameters cannot run, 64 wrong usage, 70 the run failed, 73 the\n"
    "report could not be written in full, 75 stopped by Ctrl+C.\n";

// An empty Izlaz means that no -o was given, until CitajOpcije fills in the default. SaSjemenom is
// separate from Sjeme because 0 is a valid seed and cannot stand for "none".
struct Opcije {
    std::string Datoteka;
    std::string Izlaz;
    bool SaSjemenom = false;
    uint32_t Sjeme = 0;
};

// Accepts only a string that is a decimal number from end to end. "12x" stops the conversion
// before kraj, "4294967296" overflows uint32_t, and "-1" or an empty string holds no unsigned
// number, so all four give false. After "12x" sjeme already holds 12, so use it only on true.
bool CitajSjeme(const char *s, uint32_t &sjeme)
{
    const char *kraj = s + std::strlen(s);
    const auto r = std::from_chars(s, kraj, sjeme);
    return r.ec == std::errc() && r.ptr == kraj && r.ptr != s;
}

// 0 when the arguments are read, otherwise the exit status.
int CitajOpcije(int argc, char **argv, Opcije &o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "-h" || a == "--help") {
            std::fputs(UpotrebaTekst, stdout);
            // Negative because 0 would tell main to go on with the run; main turns it into the
            // status of success.
            return -1;
        }
        // As the last argument, -o has no value, so it falls through to the "unexpected argument"
        // branch; the same goes for --seed.
        if (a == "-o" && i + 1 < argc) {
            o.Izlaz = argv[++i];
        } else if (a == "--seed" && i + 1 < argc) {
            // The increment moves i onto the value, which the message below then prints.
            if (!CitajSjeme(argv[++i], o.Sjeme)) {
                std::fprintf(stderr, "morvik-win: --seed needs a number from 0 to 4294967295, not '%s'\n", argv[i]);
                return StatusRuna::Upotreba;
            }
            o.SaSjemenom = true;
        } else if (!a.empty() && a[0] != '-' && o.Datoteka.empty()) {
            // Only the first plain name lands here; a second one finds Datoteka filled and is
            // refused below.
            o.Datoteka = a;
        } else {
            std::fprintf(stderr, "morvik-win: unexpected argument '%s'\n\n%s", argv[i], UpotrebaTekst);
            return StatusRuna::Upotreba;
        }
    }
    if (o.Datoteka.empty()) {
        std::fputs(UpotrebaTekst, stderr);
        return StatusRuna::Upotreba;
    }
    // Done after the loop because -o may follow the file name.
    if (o.Izlaz.empty())
        o.Izlaz = morvik::ZadaniIzlaz(o.Datoteka);
    return 0;
}

// Runs on a thread of its own, which the console starts for each event.
volatile LONG Prekida = 0;
// Runs while main is inside vrsta(), so it only counts the event and passes a request to the
// engine. Returning TRUE for Ctrl+C keeps the default handler from ending the process.
BOOL WINAPI Prekid(DWORD dogadaj)
{
    (void)dogadaj;
    // The increment is atomic and returns the new count, so even with two events at once exactly
    // one sees 1 and asks for a stop; the other sees 2 and exits.
    if (InterlockedIncrement(&Prekida) > 1)
        ExitProcess(StatusRuna::Odmah);
    PostaviNext(2);
    return TRUE;
}

}  // namespace

int main(int argc, char **argv)
{
    Opcije o;
    const int procitano = CitajOpcije(argc, argv, o);
    if (procitano != 0)
        return procitano < 0 ? StatusRuna::Gotovo : procitano;
    // Checked after the default output name is made, so that name is covered too.
    if (o.Datoteka.size() > MORVIK_NAJDULJE_IME || o.Izlaz.size() > MORVIK_NAJDULJE_IME) {
        std::fprintf(stderr, "morvik-win: file names may have at most %d characters\n", MORVIK_NAJDULJE_IME);
        return StatusRuna::Upotreba;
    }

    // ucitaj_parametre() takes no argument: the name must be set first.
    PostaviImeDat(o.Datoteka.c_str());
    switch (ucitaj_parametre()) {
    case MORVIK_UCITANO: break;
    case MORVIK_NEMA_DATOTEKE:
        std::fprintf(stderr, "morvik-win: cannot open '%s'\n", o.Datoteka.c_str());
        return StatusRuna::NemaDatoteke;
    default:
        std::fprintf(stderr, "morvik-win: '%s' is broken (its bounds or points)\n", o.Datoteka.c_str());
        return StatusRuna::LosaDatoteka;
    }
    if (const auto opis = morvik::OpisGreskeFormuleDatoteke(o.Datoteka)) {
        std::fprintf(stderr, "morvik-win: %s\n", opis->c_str());
        return StatusRuna::LosaDatoteka;
    }
    // Checks the parameters loaded above, so it must follow ucitaj_parametre(). Up to here the old
    // report is untouched, and a refused file leaves it in place.
    if (const int32_t greska = ProvjeriParametre(); greska != MORVIK_PARAMETRI_U_REDU) {
        std::fprintf(stderr, "morvik-win: '%s' cannot run: %s\n", o.Datoteka.c_str(),
                     morvik::OpisPrekrsaja(greska).c_str());
        return StatusRuna::Parametri;
    }

    // A report from an earlier run must not stay in front of this one.
    if (!DeleteFileA(o.Izlaz.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) {
        std::fprintf(stderr, "morvik-win: cannot delete the old report '%s'\n", o.Izlaz.c_str());
        return StatusRuna::IzlaznaDatoteka;
    }
    PostaviImeIzlaz(o.Izlaz.c_str());
    // Without --seed the generator is left alone, which makes unseeded runs repeatable.
    if (o.SaSjemenom)
        PostaviSjeme(o.Sjeme);
    SetConsoleCtrlHandler(Prekid, TRUE);
    PostaviNext(1);
    vrsta();
    // From here Ctrl+C has its default effect again.
    SetConsoleCtrlHandler(Prekid, FALSE);

    // razlog is read only when writing the report failed, as an errno value for strerror.
    int32_t razlog = 0, generacija = 0;
    const int32_t kraj = VratiKraj(&razlog, &generacija);
    switch (kraj) {
    case MORVIK_KRAJ_ZAVRSEN:
        std::fprintf(stderr, "morvik-win: finished after %d generations, best value %f, report in '%s'\n",
                     static_cast<int>(generacija), VratiMaxV(), o.Izlaz.c_str());
        return StatusRuna::Gotovo;
    case MORVIK_KRAJ_ZAUSTAVLJEN:
        std::fprintf(stderr, "morvik-win: stopped after %d generations, best value %f, report in '%s'\n",
                     static_cast<int>(generacija), VratiMaxV(), o.Izlaz.c_str());
        return StatusRuna::Zaustavljen;
    case MORVIK_KRAJ_ZAPIS:
        std::fprintf(stderr, "morvik-win: the report '%s' could not be written in full (%s)\n", o.Izlaz.c_str(),
                     std::strerror(razlog));
        return StatusRuna::IzlaznaDatoteka;
    default:
        std::fprintf(stderr, "morvik-win: the run failed\n");
        return StatusRuna::Greska;
    }
}
