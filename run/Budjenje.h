// Waking a waiting thread without a timer: signals read from a descriptor
// and a waker that another thread (or a signal handler) sets, both waited
// for with poll beside any other descriptor.
#pragma once

#include <signal.h>

#include <initializer_list>
#include <vector>

namespace morvik {

// The given signals, blocked in this thread (so in every thread created
// after it) and read from a descriptor instead of being delivered. Make it
// before any thread exists.
class Signali {
public:
    explicit Signali(std::initializer_list<int> signali);
    ~Signali();
    Signali(const Signali &) = delete;
    Signali &operator=(const Signali &) = delete;

    int Fd() const { return fd_; }
    const sigset_t &Skup() const { return skup_; }
    // The signals that have come since the last call, oldest first.
    std::vector<int> Procitaj();

private:
    sigset_t skup_;
    int fd_ = -1;
};

// A flag on a descriptor: Probudi makes the descriptor readable until the
// next Ponisti. Safe from any thread and from a signal handler.
class Budilica {
public:
    Budilica();
    ~Budilica();
    Budilica(const Budilica &) = delete;
    Budilica &operator=(const Budilica &) = delete;

    int Fd() const { return fd_; }
    void Probudi();
    // Clears the flag; true when it was set.
    bool Ponisti();

private:
    int fd_ = -1;
};

// Waits until one of the descriptors is readable (or closed), at most ms
// milliseconds (-1: without a limit); an interrupted wait counts as woken.
// True when one is, false when the time ran out.
bool CekajCitljiv(std::initializer_list<int> fds, int ms);

}  // namespace morvik
