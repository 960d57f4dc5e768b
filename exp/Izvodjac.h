// Runs of an experiment as processes of the terminal runner morvik-run, at
// most a given number at a time. Each run is started in the experiment's
// folder with names relative to it, in a process group of its own (so that
// a Ctrl+C at the terminal reaches only this program, which stops the runs
// itself) and ends when this process dies.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "exp/Nacrt.h"

namespace morvik::exp {

// The arguments after the program's name for one run: the configuration's
// parameter file, the seed, the report, no progress bar, the result file and
// the history. The same for local and cluster runs, so their reports are
// the same byte for byte; a local run's files need not wait for the disk
// (bezCekanjaDiska), since the database this program commits is their
// durable record.
std::vector<std::string> ArgumentiRuna(const Konfiguracija &k, uint32_t sjeme, bool bezCekanjaDiska = false);

// morvik-run: beside this program's executable, else where the build put
// it, else on the PATH. Empty when none is found.
std::string NadjiMorvikRun(const std::string &ugradjeniPut);

class Izvodjac {
public:
    struct Zavrseni {
        Run R;
        int Status = 0;      // exit status, or 128 + the signal that ended it
        std::string Poruka;  // the last line the run wrote to standard error
    };

    Izvodjac(std::string program, std::filesystem::path mapa);
    // Runs still going are killed and waited for.
    ~Izvodjac();
    Izvodjac(const Izvodjac &) = delete;
    Izvodjac &operator=(const Izvodjac &) = delete;

    // Starts a run; the reason when it cannot be started.
    std::string Pokreni(const Konfiguracija &k, uint32_t sjeme);
    std::size_t UTijeku() const { return djeca_.size(); }

    // Waits at most ms milliseconds for a run to end or for the descriptor
    // dodatni (when not -1) to become readable; the runs that ended.
    std::vector<Zavrseni> Cekaj(int ms, int dodatni = -1);

    // Asks every run to stop at the end of its generation (SIGINT); asked
    // again, the runs end at once.
    void Zaustavi();

private:
    struct Dijete {
        Run R;
        pid_t Pid = -1;
        int Izlaz = -1;  // its standard output: read and dropped
        int Greske = -1;  // its standard error: the last lines kept
        std::string Poruke;
    };
    void Procitaj(Dijete &d, int &fd);

    std::string program_;
    std::filesystem::path mapa_;
    std::vector<Dijete> djeca_;
};

}  // namespace morvik::exp
