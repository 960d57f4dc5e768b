/*
 * Draws a one-line progress bar over itself on standard error, with duligina_ carrying the drawn
 * length from one call to the next.
 */
#include "run/TrakaNapretka.h"

#include <algorithm>
#include <cstdio>

namespace morvik {

namespace {

void Pisi(const std::string &s)
{
    std::fwrite(s.data(), 1, s.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

void TrakaNapretka::Crtaj(std::size_t gotovo, std::size_t ukupno, const std::string &tekst)
{
    if (!prikazana_)
        return;
    constexpr std::size_t Sirina = 24;
    // Rounds down to whole cells, with gotovo cut to ukupno: 5 of 10 fills 12 of the 24.
    const std::size_t puno = ukupno ? std::min(gotovo, ukupno) * Sirina / ukupno : Sirina;
    std::string red = "\r[" + std::string(puno, '#') + std::string(Sirina - puno, '.') + "] " + tekst;
    // Blanks over the rest of a longer line drawn before.
    const std::size_t duljina = red.size() - 1;
    if (duljina < duljina_)
        red += std::string(duljina_ - duljina, ' ');
    // The length without the padding, since blanks need no clearing later.
    duljina_ = duljina;
    Pisi(red);
}

void TrakaNapretka::Obrisi()
{
    if (!prikazana_ || duljina_ == 0)
        return;
    Pisi("\r" + std::string(duljina_, ' ') + "\r");
    // A second call in a row then writes nothing.
    duljina_ = 0;
}

}  // namespace morvik
