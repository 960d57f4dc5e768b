#include "exp/Slurm.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "exp/Izvodjac.h"

namespace morvik::exp {

namespace fs = std::filesystem;

namespace {

// A word for the shell, in single quotes.
std::string Navodnici(const std::string &s)
{
    std::string q = "'";
    for (char c : s) {
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

std::string Redak(std::string s)
{
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' '))
        s.pop_back();
    return s;
}

}  // namespace

int BrojZadataka(std::size_t n, const SlurmOpcije &o)
{
    const std::size_t najvise = o.Zadataka > 0 ? static_cast<std::size_t>(o.Zadataka) : NajviseZadataka;
    return static_cast<int>(std::max<std::size_t>(1, std::min(n, najvise)));
}

std::string SkriptaPosla(const std::string &program, const fs::path &mapa, const std::string &baza,
                         const std::vector<RunZaSlurm> &runovi, const SlurmOpcije &o)
{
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
    s += "\n"
         ": \"${SLURM_ARRAY_TASK_ID:?submit this script with sbatch}\"\n"
         "program=" + Navodnici(program) + "\n"
         "cd " + Navodnici(mapa.string()) + " || exit 1\n"
         "# Each run's arguments: file names and numbers without blanks.\n"
         "runs=(\n";
    for (const RunZaSlurm &r : runovi) {
        std::string red;
        for (const std::string &a : ArgumentiRuna(*r.K, r.Sjeme))
            red += (red.empty() ? "" : " ") + a;
        s += "  '" + red + "'\n";
    }
    s += ")\n"
         "status=0\n"
         "for ((i = SLURM_ARRAY_TASK_ID; i < ${#runs[@]}; i += " + std::to_string(zadataka) + ")); do\n"
         "  \"$program\" ${runs[i]} || status=$?\n"
         "done\n"
         "exit $status\n";
    return s;
}

Ispis IzvrsiProgram(const std::vector<std::string> &argumenti)
{
    Ispis r;
    std::vector<std::string> a = argumenti;
    std::vector<char *> argv;
    for (std::string &x : a)
        argv.push_back(x.data());
    argv.push_back(nullptr);

    int izlaz[2];
    int greske[2];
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
        _exit(127);
    }
    close(izlaz[1]);
    close(greske[1]);
    if (pid < 0) {
        close(izlaz[0]);
        close(greske[0]);
        return r;
    }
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
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buf[4096];
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                kamo[i]->append(buf, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --otvorenih;
            }
        }
    }
    for (const pollfd &f : fds)
        if (f.fd >= 0)
            close(f.fd);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (r.Status == 127 && r.Izlaz.empty() && r.Greske.empty())
        r.Status = -1;
    return r;
}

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
        if (!Redak(i.Izlaz).empty())
            uRedu.push_back(id);
    }
    return uRedu;
}

}  // namespace morvik::exp
