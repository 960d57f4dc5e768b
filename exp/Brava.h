// One runner at a time on an experiment. Its lock is a file beside the
// database (NAME.sqlite.lock) locked with flock: the system lets go of it
// with the process, however that ends, so a runner that died holds nothing.
// The holder writes into the file who it is (process, host, command, since
// when), for the runner it refuses. SQLite's own locks last a transaction
// only, and a runner's runs go on between its transactions.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace morvik::exp {

// How a runner takes an experiment.
struct Zauzimanje {
    std::string Naredba;  // the runner's command, for those it refuses
    bool Cekaj = false;   // wait until the holder lets go, instead of refusing
    // Told who holds the lock, once, before the wait.
    std::function<void(const std::string &drzatelj)> Ceka;
};

// The lock file of a database: beside the file a link leads to, so that two
// names of one database share it.
std::filesystem::path PutBrave(const std::filesystem::path &baza);

class Brava {
public:
    enum class Ishod { Uzeta, Zauzeta, Greska };

    Brava() = default;
    ~Brava();
    Brava(Brava &&o) noexcept;
    Brava &operator=(Brava &&o) noexcept;
    Brava(const Brava &) = delete;
    Brava &operator=(const Brava &) = delete;

    // Takes the lock of the database baza. Zauzeta: another runner holds it,
    // and opis names that runner ("process 4711 on host n1, since ...:
    // morvik-exp b.ul --runs 20"); Greska: the lock file cannot be made or
    // locked, and opis says why.
    Ishod Uzmi(const std::filesystem::path &baza, const Zauzimanje &z, std::string &opis);
    // Removes the lock file and lets go. Also done when the program ends
    // through exit(), which runs no destructor of a local object.
    void Pusti();
    bool Drzi() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    std::filesystem::path put_;
};

}  // namespace morvik::exp
