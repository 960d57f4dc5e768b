// The progress bar of the terminal programs: one line on standard error,
// drawn over itself, so a run's messages never mix with it.
#pragma once

#include <cstddef>
#include <string>

namespace morvik {

class TrakaNapretka {
public:
    // An unshown bar draws nothing (standard error is no terminal, or quiet).
    explicit TrakaNapretka(bool prikazana) : prikazana_(prikazana) {}

    // "[#####.......] " and the text after it; the bar is full at ukupno
    // (and when ukupno is 0).
    void Crtaj(std::size_t gotovo, std::size_t ukupno, const std::string &tekst);
    // Clears the line, so that what follows begins at its start.
    void Obrisi();

private:
    bool prikazana_;
    std::size_t duljina_ = 0;  // of the line on the screen
};

}  // namespace morvik
