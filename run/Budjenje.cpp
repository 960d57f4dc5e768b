/*
 * Turns signals and wake-ups from other threads into readable descriptors, so that one poll in
 * CekajCitljiv can wait for both. The descriptors are non-blocking, so emptying them does not hang
 * the caller.
 */
#include "run/Budjenje.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace morvik {

Signali::Signali(std::initializer_list<int> signali)
{
    sigemptyset(&skup_);
    for (const int s : signali)
        sigaddset(&skup_, s);
    // A signal left unblocked would still be delivered in the usual way instead of waiting to be
    // read from fd_.
    pthread_sigmask(SIG_BLOCK, &skup_, nullptr);
    fd_ = signalfd(-1, &skup_, SFD_CLOEXEC | SFD_NONBLOCK);
    if (fd_ < 0)
        throw std::system_error(errno, std::generic_category(), "signalfd");
}

Signali::~Signali() { close(fd_); }

std::vector<int> Signali::Procitaj()
{
    std::vector<int> s;
    signalfd_siginfo info;
    // Each read takes one signal; with none left it fails at once, which ends the loop.
    while (read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info))
        s.push_back(static_cast<int>(info.ssi_signo));
    return s;
}

Budilica::Budilica() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (fd_ < 0)
        throw std::system_error(errno, std::generic_category(), "eventfd");
}

Budilica::~Budilica() { close(fd_); }

void Budilica::Probudi()
{
    // Only a counter at its limit refuses the write, and it is set then too.
    const uint64_t jedan = 1;
    [[maybe_unused]] const ssize_t n = write(fd_, &jedan, sizeof jedan);
}

bool Budilica::Ponisti()
{
    uint64_t n = 0;
    // One read takes the whole counter and resets it to 0, so three calls of Probudi need one
    // Ponisti.
    return read(fd_, &n, sizeof n) == static_cast<ssize_t>(sizeof n);
}

bool CekajCitljiv(std::initializer_list<int> fds, int ms)
{
    std::vector<pollfd> p;
    p.reserve(fds.size());
    for (const int fd : fds)
        p.push_back({fd, POLLIN, 0});
    return poll(p.data(), p.size(), ms) != 0;
}

}  // namespace morvik
