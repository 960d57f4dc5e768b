// Runs recorded in the experiment's database on a thread of its own, so that
// the runner goes on reaping and starting runs while a commit waits for the
// disk; the runs handed over meanwhile are committed together.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "exp/Baza.h"

namespace morvik::exp {

class Upisivanje {
public:
    // Nothing else may use the database until Zavrsi. upisano, when given,
    // is called on the writer's thread after each commit with the number of
    // runs committed so far.
    explicit Upisivanje(Baza &b, std::function<void(std::size_t)> upisano = {});
    // Commits what is left.
    ~Upisivanje();
    Upisivanje(const Upisivanje &) = delete;
    Upisivanje &operator=(const Upisivanje &) = delete;

    void Dodaj(std::vector<ZapisRuna> runovi);
    // Waits until every run handed over is committed or refused; then the
    // thread ends.
    void Zavrsi();

    struct Neuspjeh {
        Run Prvi;            // the first run of the transaction refused
        std::size_t Runova;  // the runs in it
        std::string Razlog;
    };
    // The first commit refused (nothing is committed after it), or nothing.
    std::optional<Neuspjeh> Greska() const;
    std::size_t Upisano() const;

private:
    void Radi();

    Baza &baza_;
    std::function<void(std::size_t)> javi_;
    mutable std::mutex brava_;
    std::condition_variable cv_;
    std::vector<ZapisRuna> red_;           // under brava_
    bool kraj_ = false;                    // under brava_
    std::optional<Neuspjeh> greska_;       // under brava_
    std::size_t upisano_ = 0;              // under brava_
    std::thread nit_;                      // last: started once the rest is set
};

}  // namespace morvik::exp
