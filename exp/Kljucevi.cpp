#include "exp/Kljucevi.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace morvik::exp {

namespace {

constexpr std::string_view ImeReprezentacije = "REPREZENTACIJA";
constexpr std::string_view Binarna = "BINARNA";
constexpr std::string_view Fp = "FP";

// The parameters of the search first, then the problem's.
constexpr std::array<Kljuc, 9> Kljucevi{{
    {"VELPOP", "V", false},
    {"M", "M", false},
    {"K_MUT", "K", false},
    {"NB", "N", false},
    {"I", "I", false},
    {"A", "A", false},
    {"RBR_FJE", "R", false},
    {"O", "O", false},
    {ImeReprezentacije, "P", true},
}};

// The comment that follows the value on the key's canonical line.
std::string_view Komentar(std::string_view ime)
{
    if (ime == "A")
        return " /* 0 = Trunirska selekcija, 1 = Steady state */";
    if (ime == "RBR_FJE")
        return " /* redni broj funkcije */";
    if (ime == "VELPOP")
        return "    /* velicina populacije */";
    if (ime == "M")
        return "    /* broj jedinki za eliminaciju */";
    if (ime == "K_MUT")
        return "    /* broj mutacija po iteraciji */";
    if (ime == "NB")
        return "    /* broj bitova kod binarne reprezentacije */";
    if (ime == "I")
        return "    /* broj iteracija */";
    return "    /* ispisi svakih % ili 0 samo na kraju */";  // O
}

std::string Velika(std::string_view s)
{
    std::string r(s);
    for (char &c : r)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return r;
}

}  // namespace

const Kljuc *NadjiKljuc(std::string_view ime)
{
    const std::string v = Velika(ime);
    for (const Kljuc &k : Kljucevi)
        if (v == k.Ime || v == k.Kratko)
            return &k;
    return nullptr;
}

std::string PopisKljuceva()
{
    std::string s;
    for (const Kljuc &k : Kljucevi) {
        if (!s.empty())
            s += ", ";
        s += k.Ime;
        if (k.Kratko != k.Ime)
            s += " (" + std::string(k.Kratko) + ")";
    }
    return s;
}

std::string KanonskaVrijednost(const Kljuc &k, std::string_view tekst)
{
    if (k.Reprezentacija) {
        const std::string v = Velika(tekst);
        if (v == Binarna || v == "B")
            return std::string(Binarna);
        if (v == Fp || v == "F")
            return std::string(Fp);
        return {};
    }
    // The engine reads a sign and digits; a "+" or leading zeros are the
    // same number, so they are the same configuration.
    std::string_view t = tekst;
    if (t.size() > 1 && t[0] == '+' && t[1] != '-')
        t.remove_prefix(1);
    int32_t broj = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), broj);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size())
        return {};
    return std::to_string(broj);
}

std::string RedKljuca(const Kljuc &k, const std::string &vrijednost)
{
    if (k.Reprezentacija)
        return vrijednost == Binarna ? "# BINARNA REPREZENTACIJA (moze biti i FP)" : "# FP (moze biti i BINARNA)";
    return "# " + std::string(k.Ime) + " " + vrijednost + std::string(Komentar(k.Ime));
}

}  // namespace morvik::exp
