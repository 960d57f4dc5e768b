// A text field that a parameter file carries in lines of its own (the
// formula): every line of the text in one or more file lines, each begun
// with one of the field's two prefixes, so that a reader of the keys alone
// takes it for a comment ('#' first, a lower-case letter at position 2):
//
//   Redak " " piece       a line of the text (the prefix alone: an empty one)
//   Nastavak " " piece    more of the same line (a line longer than a file
//                         line holds)
//
// A file line is at most the field's NajviseURedu characters. What such a
// line holds after the prefix and its blank is the text's own bytes, every
// one but LF (which ends a line) and NUL: written and read back, the text
// is the same byte for byte. A file line longer than the reader's piece (a
// hand-made one) goes on in the next piece as the same line of the text.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/PoljaParametara.h"

namespace morvik::polja {

// The field's lines of tekst, each ending with CR LF; none for an empty text.
inline std::string RedoviTeksta(const Opis &o, std::string_view tekst)
{
    std::string z;
    if (tekst.empty())
        return z;
    const std::size_t uDijelu = o.NajviseURedu - std::strlen(o.Redak) - 1;
    for (std::size_t od = 0;;) {
        const std::size_t kraj = std::min(tekst.find('\n', od), tekst.size());
        const std::string_view red = tekst.substr(od, kraj - od);
        if (red.empty())
            z.append(o.Redak).append("\r\n");
        for (std::size_t d = 0; d < red.size(); d += uDijelu)
            z.append(d == 0 ? o.Redak : o.Nastavak).append(" ").append(red.substr(d, uDijelu)).append("\r\n");
        if (kraj == tekst.size())
            return z;
        od = kraj + 1;
    }
}

// Puts the text back together from the pieces of file lines that the reader
// reads, into a field of velicina bytes (the NUL included); what does not
// fit is dropped.
class TekstIzRedova {
public:
    TekstIzRedova(const Opis &o, char *polje, std::size_t velicina) : o_(o), polje_(polje), velicina_(velicina)
    {
        polje_[0] = '\0';
    }

    // Takes a piece of a file line when it is one of the field's lines or
    // the rest of one: true then, false for any other line.
    bool Uzmi(const char *linija, std::size_t n)
    {
        const bool ostatak = usredRetka_;
        const bool novi = !ostatak && JeRed(linija, n, o_.Redak);
        if (!ostatak && !novi && !(ima_ && JeRed(linija, n, o_.Nastavak)))
            return false;
        const bool cijeli = n > 0 && linija[n - 1] == '\n';
        usredRetka_ = !cijeli;
        if (cijeli)
            --n;
        std::size_t od = 0;
        if (!ostatak) {
            od = std::min(n, std::strlen(novi ? o_.Redak : o_.Nastavak) + 1);
            if (novi && ima_)
                Dodaj("\n", 1);
            ima_ = true;
        }
        Dodaj(linija + od, n - od);
        return true;
    }

private:
    // The prefix, then a blank, the line's end or nothing more.
    static bool JeRed(const char *linija, std::size_t n, const char *oznaka)
    {
        const std::size_t k = std::strlen(oznaka);
        return n >= k && std::memcmp(linija, oznaka, k) == 0 && (n == k || linija[k] == ' ' || linija[k] == '\n');
    }
    void Dodaj(const char *s, std::size_t n)
    {
        const std::size_t stane = std::min(n, velicina_ - 1 - duljina_);
        std::memcpy(polje_ + duljina_, s, stane);
        duljina_ += stane;
        polje_[duljina_] = '\0';
    }

    const Opis &o_;
    char *polje_;
    std::size_t velicina_;
    std::size_t duljina_ = 0;
    bool ima_ = false;         // a line of the field was met
    bool usredRetka_ = false;  // the last piece ended without its line's end
};

}  // namespace morvik::polja
