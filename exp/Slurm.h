// An experiment's runs on a Slurm cluster: an array job whose tasks share
// out the runs and start morvik-run with the same arguments as a local run,
// in the experiment's folder on a shared file system. The tasks write only
// the runs' files; the database is filled afterwards by collecting them.
// Job states are read with squeue (no accounting is needed).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "exp/Nacrt.h"

namespace morvik::exp {

struct SlurmOpcije {
    std::string Particija;  // --partition; empty: the cluster's default
    std::string Vrijeme;    // --time; empty: the partition's default
    int Zadataka = 0;       // array tasks; 0: one per run, at most NajviseZadataka
};

inline constexpr int NajviseZadataka = 1000;

struct RunZaSlurm {
    const Konfiguracija *K;
    uint32_t Sjeme;
};

// The job script. Task i runs the runs i, i + T, i + 2T, ... of the list,
// one after another; a task ended by the time limit loses the run it was in.
std::string SkriptaPosla(const std::string &program, const std::filesystem::path &mapa,
                         const std::string &baza, const std::vector<RunZaSlurm> &runovi, const SlurmOpcije &o);

// The number of array tasks for n runs.
int BrojZadataka(std::size_t n, const SlurmOpcije &o);

// What a program printed and how it ended.
struct Ispis {
    int Status = -1;  // exit status; -1 when it could not be started
    std::string Izlaz;
    std::string Greske;
};
Ispis IzvrsiProgram(const std::vector<std::string> &argumenti);

// Submits the script with sbatch; the job's id, or the reason in greska.
std::string Predaj(const std::filesystem::path &skripta, std::string &greska);

// The jobs among ids that are still in the queue (pending, running, ...).
// The reason in greska when squeue could not tell.
std::vector<std::string> PosloviURedu(const std::vector<std::string> &ids, std::string &greska);

}  // namespace morvik::exp
