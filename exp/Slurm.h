// An experiment's runs on a Slurm cluster: an array job whose tasks share
// out the runs and start morvik-run with the same arguments as a local run,
// in the experiment's folder on a shared file system. The tasks write only
// the runs' files; the database is filled afterwards by collecting them.
// Job states are read with squeue (no accounting is needed).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "exp/Baza.h"
#include "exp/Nacrt.h"

namespace morvik::exp {

struct SlurmOpcije {
    std::string Particija;  // --partition; empty: the cluster's default
    std::string Vrijeme;    // --time; empty: the partition's default
    int Zadataka = 0;       // --tasks: array tasks; 0: from the runs per task
    int PoZadatku = 0;      // --per-task: runs per task; 0: from the runs' length
    double SekundiRuna = 0.0;  // a run's expected length; 0: not known
};

inline constexpr int NajviseZadataka = 1000;
// The work of a task when the runs per task are chosen from their length:
// enough that a task's start and its scheduler slot cost little beside it,
// little enough that the runs spread over the cluster.
inline constexpr double SekundiZadatka = 60.0;

struct RunZaSlurm {
    const Konfiguracija *K;
    uint32_t Sjeme;
};

// The job script. Task i runs the runs i, i + T, i + 2T, ... of the list,
// one after another; a task ended by the time limit loses the run it was in.
std::string SkriptaPosla(const std::string &program, const std::filesystem::path &mapa,
                         const std::string &baza, const std::vector<RunZaSlurm> &runovi, const SlurmOpcije &o);

// The number of array tasks for n runs: as many as --tasks says, or enough
// for --per-task runs each; else tasks of about SekundiZadatka of work
// (at most half the time limit), or one per run when their length is not
// known; never more than NajviseZadataka or n.
int BrojZadataka(std::size_t n, const SlurmOpcije &o);

// The seconds of an sbatch time limit ("30", "10:00", "1:00:00", "2-12",
// "2-12:30", "2-12:30:00"); nothing for another form.
std::optional<double> SekundeRoka(const std::string &vrijeme);

// The runs of a job script as it wrote them (their files' stem, k01-s0001),
// in order, with its number of tasks; nothing for a script of another form.
struct RunoviPosla {
    std::vector<std::string> Runovi;
    int Zadataka = 0;
};
std::optional<RunoviPosla> CitajSkriptu(const std::string &skripta);

// A job's progress as the files its tasks have written in the experiment's
// folder tell it: a run with a result file has ended (finished, or another
// way), one with a report written since the job was submitted and no
// result yet is in progress (or was lost, when the job has left the
// queue). A task is done when all its runs have ended, at work when some
// has begun. Nothing when the job's script cannot be read.
struct NapredakPosla {
    int Zadataka = 0;
    int Runova = 0;
    int Zavrsenih = 0;
    int Neuspjelih = 0;
    int UTijeku = 0;
    int ZadatakaGotovih = 0;
    int ZadatakaURadu = 0;
};
std::optional<NapredakPosla> NapredakIzDatoteka(const std::filesystem::path &mapa, const SlurmPosao &p);

// A run's expected length in seconds, measured: the configuration's file
// run here by morvik-run (program) for at most a few hundred generations in
// a temporary folder, and scaled to all its generations. 0 when it cannot
// be measured.
double ProcijeniTrajanje(const std::string &program, const std::string &konfiguracija, uint32_t sjeme);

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
