// What a writer that died leaves beside a file it writes atomically: a
// temporary file named for its host and process.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

// A process that has ended and been collected: its PID names no process.
inline pid_t ZavrseniProces()
{
    const pid_t p = fork();
    if (p == 0)
        _exit(0);
    if (p > 0)
        waitpid(p, nullptr, 0);
    return p;
}

// The end of the name of the n-th temporary file that process pid of this
// host writes beside a file: ".tmp.HOST.PID.N".
inline std::string Ostatak(pid_t pid, int n)
{
    char domacin[256] = {};
    gethostname(domacin, sizeof domacin - 1);
    return std::string(".tmp.") + domacin + "." + std::to_string(pid) + "." + std::to_string(n);
}
