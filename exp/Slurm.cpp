/*
 * Shares runs out among the tasks of a Slurm array job as a bash script, submits it, and later
 * follows the job through the queue and the files its runs leave. The script is also the record of
 * which task has which run: progress is told by reading its text back, so the writer, the reader
 * and the modulo rule of the share-out must change together. Outside programs are started through
 * one function that captures both output streams. A short trial run can supply the run length from
 * which the number of tasks is chosen.
 */
#include "exp/Slurm.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>

#include "exp/DatotekeEksperimenta.h"
#include "exp/Izvodjac.h"
#include "exp/Kljucevi.h"
#include "run/Brojevi.h"
#include "run/Parametri.h"
#include "run/Rezultat.h"
#include "run/Ucitavanje.h"

namespace morvik::exp {

namespace fs = std::filesystem;

namespace {

// A word for the shell, in single quotes.
std::string Navodnici(const std::string &s)
{
    // Inside single quotes the shell expands nothing, but a quote cannot be escaped there. It
    // closes the word, adds an escaped quote and opens the word again: it's becomes 'it'\''s'.
    std::string q = "'";
    for (char c : s) {
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

// Drops line ends and blanks at the end, so that program output fits into a message or can be
// tested for being empty.
std::string Redak(std::string s)
{
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' '))
        s.pop_back();
    return s;
}

}  // namespace

// The options are tried in order: a given number of tasks, then runs per task, then the run
// length. With none of them each run gets its own task, up to the cap.
int BrojZadataka(std::size_t n, const SlurmOpcije &o)
{
    std::size_t zadataka = n;
    if (o.Zadataka > 0) {
        zadataka = static_cast<std::size_t>(o.Zadataka);
    } else if (o.PoZadatku > 0) {
        // Division rounded up: 10 runs at 3 per task give (10 + 2) / 3 = 4 tasks.
        zadataka = (n + static_cast<std::size_t>(o.PoZadatku) - 1) / static_cast<std::size_t>(o.PoZadatku);
    } else if (o.SekundiRuna > 0.0) {
        double rad = SekundiZadatka;
        // With the limit "1:00" the work is min(60, 30) = 30 s; runs of 7 s then go 4 to a task,
        // and 10 runs need 3 tasks. A limit that cannot be read leaves the work at SekundiZadatka.
        if (const auto rok = SekundeRoka(o.Vrijeme))
            rad = std::min(rad, *rok / 2.0);
        // At least one run per task, also when a run is longer than the task's work; this keeps
        // the next division from dividing by zero.
        const double poZadatku = std::max(1.0, std::floor(rad / o.SekundiRuna));
        zadataka = static_cast<std::size_t>(std::ceil(static_cast<double>(n) / poZadatku));
    }
    // The result is at least 1 even for no runs, so the array range stays valid and the number can
    // serve as a divisor.
    return static_cast<int>(std::max<std::size_t>(1, std::min({zadataka, n, std::size_t{NajviseZadataka}})));
}

std::optional<double> SekundeRoka(const std::string &vrijeme)
{
    // [days-]hours[:minutes[:seconds]] with a day, else
    // minutes[:seconds] or hours:minutes:seconds.
    std::vector<long> dijelovi;
    long dana = 0;
    std::string_view t = vrijeme;
    if (const std::size_t crtica = t.find('-'); crtica != std::string_view::npos) {
        const auto d = CitajCijeli(t.substr(0, crtica), 0, 365);
        if (!d)
            return std::nullopt;
        dana = static_cast<long>(*d);
        t.remove_prefix(crtica + 1);
    }
    while (true) {
        const std::size_t dvotocka = t.find(':');
        // Without a further colon substr takes the rest of the text, which is the last part.
        const auto v = CitajCijeli(t.substr(0, dvotocka), 0, 1000000);
        if (!v)
            return std::nullopt;
        dijelovi.push_back(static_cast<long>(*v));
        if (dvotocka == std::string_view::npos)
            break;
        t.remove_prefix(dvotocka + 1);
    }
    if (dijelovi.size() > 3)
        return std::nullopt;
    double s = 0.0;
    // The dash itself decides, not the number of days: "0-12" is twelve hours, 43200 s, while "12"
    // is twelve minutes, 720 s.
    if (dana > 0 || vrijeme.find('-') != std::string::npos) {
        // After a day the parts start at hours: "2-12:30" is 172800 + 43200 + 1800 = 217800 s.
        static constexpr double Mjere[] = {3600.0, 60.0, 1.0};
        for (std::size_t i = 0; i < dijelovi.size(); ++i)
            s += static_cast<double>(dijelovi[i]) * Mjere[i];
        return s + dana * 86400.0;
    }
    // The row is chosen by the number of parts, as the first part's unit depends on it: "10:00"
    // uses 60 and 1 and gives 600 s, "1:00:00" starts at 3600.
    static constexpr double Kratko[][3] = {{60.0}, {60.0, 1.0}, {3600.0, 60.0, 1.0}};
    for (std::size_t i = 0; i < dijelovi.size(); ++i)
        s += static_cast<double>(dijelovi[i]) * Kratko[dijelovi.size() - 1][i];
    return s;
}

std::string SkriptaPosla(const std::string &program, const fs::path &mapa, const std::string &baza,
                         const std::vector<RunZaSlurm> &runovi, const SlurmOpcije &o)
{
    // This number goes into both the array range and the step of the script's loop. If the two
    // differed, runs would be left out or run twice.
    const int zadataka = BrojZadataka(runovi.size(), o);
    std::string s = "#!/bin/bash\n"
                    "# The runs of the experiment in " + Navodnici(baza) + " that are not done yet, shared out\n"
                    "# among the tasks of a Slurm array job: task i runs the runs i, i + " + std::to_string(zadataka) +
                    ", ... of\n"
                    "# the list, one after another, in the experiment's folder. Written and\n"
                    "# submitted by morvik-exp --slurm; gather the results with\n"
                    "#   morvik-exp --collect " + Navodnici(baza) + "\n"
                    "#SBATCH --job-name=morvik-exp\n"
                    "#SBATCH --array=0-" + std::to_string(zadataka - 1) + "\n"
                    "#SBATCH --ntasks=1\n"
                    "#SBATCH --cpus-per-task=1\n"
                    "#SBATCH --output=" + (mapa / "slurm-%A_%a.log").string() + "\n";
    if (!o.Particija.empty())
        s += "#SBATCH --partition=" + o.Particija + "\n";
    if (!o.Vrijeme.empty())
        s += "#SBATCH --time=" + o.Vrijeme + "\n";
    // The :? form ends the script with this message when the task number is not set, as when it is
    // started without sbatch.
    s += "\n"
         ": \"${SLURM_ARRAY_TASK_ID:?submit this script with sbatch}\"\n"
         "program=" + Navodnici(program) + "\n"
         "cd " + Navodnici(mapa.string()) + " || exit 1\n"
         "# Each run's arguments: file names and numbers without blanks.\n"
         "runs=(\n";
    // One quoted line per run makes one array element. The loop expands it without quotes, so that
    // the shell splits it into arguments; a blank within an argument would break it in two.
    for (const RunZaSlurm &r : runovi) {
        std::string red;
        for (const std::string &a : ArgumentiRuna(*r.K, r.Sjeme))
            red += (red.empty() ? "" : " ") + a;
        s += "  '" + red + "'\n";
    }
    // With 7 runs and 3 tasks, task 0 takes runs 0, 3 and 6, task 1 takes 1 and 4, and task 2
    // takes 2 and 5. A failed run does not stop those after it; the task ends with the status of
    // the last one that failed.
    s += ")\n"
         "status=0\n"
         "for ((i = SLURM_ARRAY_TASK_ID; i < ${#runs[@]}; i += " + std::to_string(zadataka) + ")); do\n"
         "  \"$program\" ${runs[i]} || status=$?\n"
         "done\n"
         "exit $status\n";
    return s;
}

// Relies on the exact text that SkriptaPosla writes: the loop's step, the line that opens the list
// and the line that closes it.
std::optional<RunoviPosla> CitajSkriptu(const std::string &skripta)
{
    RunoviPosla p;
    const std::string_view korak = "; i += ";
    const std::size_t k = skripta.find(korak);
    const std::size_t od = skripta.find("\nruns=(\n");
    const std::size_t do_ = skripta.find("\n)\n", od == std::string::npos ? 0 : od);
    if (k == std::string::npos || od == std::string::npos || do_ == std::string::npos)
        return std::nullopt;
    // The number of tasks is what stands between the step's marker and the next closing bracket.
    const auto zadataka = CitajCijeli(std::string_view(skripta).substr(k + korak.size(), skripta.find(')', k) - k - korak.size()),
                                      1, NajviseZadataka);
    if (!zadataka)
        return std::nullopt;
    p.Zadataka = static_cast<int>(*zadataka);
    // Each run's line holds "-o STEM.out".
    std::string_view redovi = std::string_view(skripta).substr(od + 8, do_ - od - 7);
    // The view keeps the newline that ends the last run's line, and for an empty list its length
    // comes out as 0, not below.
    while (!redovi.empty()) {
        const std::string_view red = redovi.substr(0, redovi.find('\n'));
        // The min covers a last line without a newline, where one more character would reach past
        // the end.
        redovi.remove_prefix(std::min(redovi.size(), red.size() + 1));
        const std::size_t o = red.find(" -o ");
        const std::size_t out = red.find(".out", o);
        if (o == std::string_view::npos || out == std::string_view::npos)
            return std::nullopt;
        // Skips the four characters of " -o " and stops before ".out", leaving a stem such as
        // k01-s0001.
        p.Runovi.emplace_back(red.substr(o + 4, out - o - 4));
    }
    return p;
}

// Blocks until the program has closed its output and ended. The list must hold at least the
// program's name, which execvp looks up in PATH when it has no slash.
Ispis IzvrsiProgram(const std::vector<std::string> &argumenti)
{
    Ispis r;
    // execvp takes pointers to changeable characters, so they point into this copy, which must not
    // change until the child has started.
    std::vector<std::string> a = argumenti;
    std::vector<char *> argv;
    for (std::string &x : a)
        argv.push_back(x.data());
    argv.push_back(nullptr);

    int izlaz[2];
    int greske[2];
    // The pipe ends close by themselves when the program starts; the duplicates made by dup2 do
    // not carry the flag, so the program keeps just its output and error streams.
    if (pipe2(izlaz, O_CLOEXEC) != 0)
        return r;
    if (pipe2(greske, O_CLOEXEC) != 0) {
        close(izlaz[0]);
        close(izlaz[1]);
        return r;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(izlaz[1], STDOUT_FILENO);
        dup2(greske[1], STDERR_FILENO);
        execvp(argv[0], argv.data());
        // _exit leaves the child without running the parent's exit handlers or flushing its copied
        // buffers. 127 is the shell's status for a command not found.
        _exit(127);
    }
    // The parent's write ends must go, or its reads would never meet the end of the output.
    close(izlaz[1]);
    close(greske[1]);
    if (pid < 0) {
        close(izlaz[0]);
        close(greske[0]);
        return r;
    }
    // Both pipes are read together: were one drained first, a program filling the other would
    // block and neither side would go on.
    pollfd fds[2] = {{izlaz[0], POLLIN, 0}, {greske[0], POLLIN, 0}};
    std::string *kamo[2] = {&r.Izlaz, &r.Greske};
    int otvorenih = 2;
    while (otvorenih > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // A hang-up is also answered with a read, since data may still be in the pipe; the end
            // shows when read returns 0.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buf[4096];
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                kamo[i]->append(buf, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                // poll skips negative descriptors, so the closed pipe is left out while the other
                // is still read.
                fds[i].fd = -1;
                --otvorenih;
            }
        }
    }
    // Something is still open here only when poll itself failed.
    for (const pollfd &f : fds)
        if (f.fd >= 0)
            close(f.fd);
    int status = 0;
    // Collects the child so that it does not stay a zombie, and tries again when a signal
    // interrupts the wait.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Death by a signal is given as the shell gives it: signal 9 becomes 137.
    r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // A silent 127 is taken as the child's failed execvp. A program that ends with 127 after
    // printing something keeps its status.
    if (r.Status == 127 && r.Izlaz.empty() && r.Greske.empty())
        r.Status = -1;
    return r;
}

// On failure the id is empty and greska is set; on success greska is left as it was.
std::string Predaj(const fs::path &skripta, std::string &greska)
{
    const Ispis i = IzvrsiProgram({"sbatch", "--parsable", skripta.string()});
    if (i.Status < 0) {
        greska = "sbatch cannot be started: is Slurm installed here?";
        return {};
    }
    if (i.Status != 0) {
        greska = "sbatch refused the job: " + Redak(i.Greske.empty() ? i.Izlaz : i.Greske);
        return {};
    }
    // "ID" or "ID;CLUSTER".
    std::string id = Redak(i.Izlaz);
    id = id.substr(0, id.find(';'));
    // Only digits pass, because the id is later put into squeue's arguments: "1234;hpc" has become
    // "1234" by now.
    if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos) {
        greska = "sbatch gave no job id: '" + Redak(i.Izlaz) + "'";
        return {};
    }
    return id;
}

std::vector<std::string> PosloviURedu(const std::vector<std::string> &ids, std::string &greska)
{
    std::vector<std::string> uRedu;
    for (const std::string &id : ids) {
        // Each job is asked for on its own, so that an id no longer known affects no other. The
        // states listed are those of jobs that have not ended; on an error the jobs found so far
        // are returned along with greska.
        const Ispis i = IzvrsiProgram({"squeue", "--noheader", "--jobs=" + id, "--states=PD,R,CG,CF,S", "--format=%i"});
        if (i.Status < 0) {
            greska = "squeue cannot be started: is Slurm installed here?";
            return uRedu;
        }
        if (i.Status != 0) {
            // A job that has left the controller's memory is no longer known.
            if (i.Greske.find("Invalid job id") != std::string::npos)
                continue;
            greska = "squeue cannot tell the state of job " + id + ": " + Redak(i.Greske);
            return uRedu;
        }
        // squeue can succeed and print nothing, which means the job is in none of these states.
        if (!Redak(i.Izlaz).empty())
            uRedu.push_back(id);
    }
    return uRedu;
}

namespace {

// The seconds since 1970 of the database's "2026-01-02T03:04:05Z"; 0 when
// it is not in that form.
std::time_t VrijemeUtc(const std::string &t)
{
    std::tm u{};
    const char *kraj = strptime(t.c_str(), "%Y-%m-%dT%H:%M:%SZ", &u);
    // The whole text must be used up, so trailing characters make it 0. timegm reads the fields as
    // UTC, where mktime would apply the local time zone.
    return kraj && *kraj == '\0' ? timegm(&u) : 0;
}

}  // namespace

std::optional<NapredakPosla> NapredakIzDatoteka(const fs::path &mapa, const SlurmPosao &p)
{
    const auto s = CitajSkriptu(p.Skripta);
    if (!s)
        return std::nullopt;
    NapredakPosla n;
    n.Zadataka = s->Zadataka;
    n.Runova = static_cast<int>(s->Runovi.size());
    // A second's margin: the file system's clock and this one's.
    const std::time_t predan = VrijemeUtc(p.Predan) - 1;
    std::vector<int> zavrsilo(static_cast<std::size_t>(n.Zadataka), 0), pocelo(static_cast<std::size_t>(n.Zadataka), 0),
        ukupno(static_cast<std::size_t>(n.Zadataka), 0);
    for (std::size_t i = 0; i < s->Runovi.size(); ++i) {
        // The same share-out as the script's loop: with 3 tasks, run 7 belongs to task 1.
        const std::size_t zadatak = i % static_cast<std::size_t>(n.Zadataka);
        ++ukupno[zadatak];
        const std::string &run = s->Runovi[i];
        struct stat st {};
        // The result is looked for first, as an ended run can have a report as well. A run that
        // ended in another way still counts towards its task being done.
        if (const auto r = UcitajRezultat((mapa / ImeRezultata(run)).string())) {
            (r->KrajRuna == Kraj::Zavrsen ? n.Zavrsenih : n.Neuspjelih)++;
            ++zavrsilo[zadatak];
            // An older report is from before this job and does not count as a start. When the
            // submission time could not be read, predan is -1 and practically any report counts.
            ++pocelo[zadatak];
        } else if (stat((mapa / ImeIzvjestaja(run)).c_str(), &st) == 0 && st.st_mtime >= predan) {
            ++n.UTijeku;
            ++pocelo[zadatak];
        }
    }
    for (std::size_t z = 0; z < ukupno.size(); ++z) {
        // A task without runs counts as done, since 0 equals 0.
        if (zavrsilo[z] == ukupno[z])
            ++n.ZadatakaGotovih;
        else if (pocelo[z] > 0)
            ++n.ZadatakaURadu;
    }
    return n;
}

double ProcijeniTrajanje(const std::string &program, const std::string &konfiguracija, uint32_t sjeme)
{
    // A few hundred generations tell the cost of one; the process's start
    // is part of every run's.
    constexpr int32_t Proba = 300;
    std::string mapa = (fs::temp_directory_path() / "morvik-exp-XXXXXX").string();
    if (!mkdtemp(mapa.data()))
        return 0.0;
    const fs::path m = mapa;
    double sekundi = 0.0;
    const auto zapisi = [&](const std::string &ime, const std::string &tekst) {
        std::ofstream f(m / ime, std::ios::binary);
        f << tekst;
        return static_cast<bool>(f);
    };
    // This loads the configuration into the engine of the calling process, to learn its number of
    // generations. A load that does not succeed leaves the estimate at 0.
    if (zapisi("p.ul", konfiguracija) && UcitajParametre((m / "p.ul").string()).Rezultat == Ucitavanje::Ucitano) {
        const int32_t generacija = ParametriStroja().MaxGen;
        // A run shorter than the trial is measured whole, and the trial has at least one
        // generation.
        const int32_t proba = std::clamp(generacija, 1, Proba);
        const std::string krajReda = konfiguracija.find("\r\n") != std::string::npos ? "\r\n" : "\n";
        std::string kratka = konfiguracija;
        // Without a final line end the added key would run on from the last line. The added line
        // uses the line ending already found in the text.
        if (!kratka.empty() && kratka.back() != '\n')
            kratka += krajReda;
        // The shorter number of generations is appended rather than edited in, since the reader
        // lets a later line for the same key take over.
        kratka += RedKljuca(*NadjiKljuc("I"), std::to_string(proba)) + krajReda;
        if (zapisi("p.ul", kratka)) {
            const Ispis i = IzvrsiProgram({program, (m / "p.ul").string(), "--seed", std::to_string(sjeme), "-o",
                                           (m / "p.out").string(), "--quiet", "--no-sync", "--result",
                                           (m / "p.rez").string()});
            // Scales by the generations really run, not by those asked for, so a trial that
            // stopped early still counts properly: 3 s for 300 generations of 10000 give 100 s. A
            // run of no generations is left out, as it would divide by zero.
            if (const auto r = UcitajRezultat((m / "p.rez").string()); i.Status == 0 && r && r->Generacije > 0)
                sekundi = r->Trajanje * generacija / r->Generacije;
        }
    }
    // The folder goes whether or not the trial succeeded, and a failed removal does not spoil the
    // estimate.
    std::error_code ec;
    fs::remove_all(m, ec);
    return sekundi;
}

}  // namespace morvik::exp
