/*
 * Every entry point takes a tuning state and returns a new one; nothing is kept between calls.
 * ZapocniUtrku and PrimiRezultate both end in Napreduj, a loop that makes the tests and opens
 * races until SljedeciRunovi has runs that the budget can pay, or Zavrsi closes the tuning.
 * Results are keyed by candidate and seed, which is how runs from earlier races count again.
 * Candidates are only marked as out, never removed, so a candidate's number always gives its place
 * in the list. The text form writes one record per line, and reading it repeats the checks made at
 * the start.
 */
#include "exp/Utrka.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <set>

#include "run/Brojevi.h"
#include "exp/Kljucevi.h"

namespace morvik::exp {

namespace {

// Replaces NaN in the test blocks, because NaN compares false with everything and so has no place
// in an order.
constexpr double MinusBeskonacno = -std::numeric_limits<double>::infinity();

// Draws of one new candidate around its parent, then over the whole
// ranges, before the drawing gives up (the ranges nearly exhausted, or the
// engine refusing most of them).
constexpr int NajviseProba = 100;
// Draws of an offset that falls outside its range before it is clamped.
constexpr int NajviseOdmaka = 10;

// The generator: splitmix64 of the seed and a counter, so that its whole
// state is the number of draws, and the same on every platform.
class Generator {
public:
    // Holds a reference to the state's counter, so a new Generator on the same state goes on where
    // the last one stopped. The state must outlive it.
    Generator(uint64_t sjeme, uint64_t &izvuceno) : sjeme_(sjeme), izvuceno_(izvuceno) {}

    uint64_t Sljedeci()
    {
        uint64_t z = sjeme_ + (++izvuceno_) * 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform over 0 ... n - 1, n > 0, without the bias of a plain modulo.
    uint64_t Do(uint64_t n)
    {
        // This is 2^64 mod n. Refusing the values below it leaves a multiple of n, so every
        // remainder is equally likely: for n = 10 it is 6, and 0 to 5 are drawn again. A refused
        // draw still advances the counter.
        const uint64_t najmanje = (0 - n) % n;
        for (;;)
            if (const uint64_t x = Sljedeci(); x >= najmanje)
                return x % n;
    }

private:
    uint64_t sjeme_;
    uint64_t &izvuceno_;
};

// 2 + floor(log2(number of ranges)): both the races planned and the
// candidates that end a race and go on to the next one as its elites.
int RazinaUtrke(const PostavkeUtrke &p)
{
    // 1 range gives 2; 4 or 5 ranges give 4, as n goes 4, 2, 1 or 5, 2, 1.
    int r = 2;
    for (std::size_t n = p.Rasponi.size(); n > 1; n /= 2)
        ++r;
    return r;
}

// Rounds count from 1: with PrvoSjeme 100, round 3 runs seed 102. ProvjeriPostavkeUtrke keeps the
// budget small enough for the seeds of payable rounds not to wrap.
uint32_t SjemeKruga(const PostavkeUtrke &p, int krug)
{
    return p.PrvoSjeme + static_cast<uint32_t>(krug - 1);
}

// Relies on Broj being the position plus one, which Izvuci and CitajRed both keep. The pointer is
// good only until a candidate is added.
Kandidat *NadjiKandidata(StanjeUtrke &s, int broj)
{
    return broj >= 1 && broj <= static_cast<int>(s.Kandidati.size()) ? &s.Kandidati[broj - 1] : nullptr;
}

// Ascending by number. The positions in this list are the columns of Blokovi and the indexes into
// the rank sums, so a caller must keep the same list for both.
std::vector<int> Zivi(const StanjeUtrke &s)
{
    std::vector<int> z;
    for (const Kandidat &k : s.Kandidati)
        if (k.Ziv)
            z.push_back(k.Broj);
    return z;
}

// The candidates' values on the first `sjemena` seeds, one block per seed;
// no number ranks below every number.
std::vector<std::vector<double>> Blokovi(const StanjeUtrke &s, const std::vector<int> &kandidati, int sjemena)
{
    std::vector<std::vector<double>> b;
    for (int r = 1; r <= sjemena; ++r) {
        std::vector<double> blok;
        for (const int k : kandidati) {
            // at() throws when a run is absent, so callers pass only rounds that every listed
            // candidate has completed.
            const double v = s.Rezultati.at({k, SjemeKruga(s.P, r)});
            blok.push_back(std::isnan(v) ? MinusBeskonacno : v);
        }
        b.push_back(std::move(blok));
    }
    return b;
}

// Of the leading seeds, how many every one of the candidates has run.
int ZajednickaSjemena(const StanjeUtrke &s, const std::vector<int> &kandidati)
{
    // Without this the loop below would never end, since no candidate could lack a seed.
    if (kandidati.empty())
        return 0;
    // If k01 has the seeds of rounds 1 to 6 and k02 those of rounds 1 to 5, the answer is 5; a gap
    // ends the count even when later seeds are there.
    for (int r = 1;; ++r)
        for (const int k : kandidati)
            if (!s.Rezultati.count({k, SjemeKruga(s.P, r)}))
                return r - 1;
}

// The draws are spent in the order of the ranges, so the same ranges given in another order yield
// other candidates from the same seed.
std::vector<uint64_t> Jednoliko(const PostavkeUtrke &p, Generator &g)
{
    std::vector<uint64_t> i;
    for (const Raspon &r : p.Rasponi)
        i.push_back(g.Do(r.Broj()));
    return i;
}

// Near the parent's values, nearer in later races: a range's index moves by
// a triangular offset over +-(values - 1) / 2^(race - 1); a choice changes
// with chance 1 / race, to any other.
std::vector<uint64_t> Oko(const PostavkeUtrke &p, const Kandidat &roditelj, int utrka, Generator &g)
{
    // Starts as a copy, so whatever is not moved below stays the parent's. The result can equal
    // the parent; Izvuci then rejects it as a duplicate.
    std::vector<uint64_t> idx = roditelj.Indeksi;
    for (std::size_t i = 0; i < p.Rasponi.size(); ++i) {
        const uint64_t n = p.Rasponi[i].Broj();
        // A single value cannot change, and for a list of choices g.Do(n - 1) would divide by
        // zero.
        if (n == 1)
            continue;
        if (!p.Rasponi[i].Uredjen()) {
            if (g.Do(static_cast<uint64_t>(utrka)) == 0) {
                // Draws among the n - 1 other choices and steps over the current one: with n = 4
                // and the parent at 1, the draws 0, 1, 2 become 0, 2, 3.
                const uint64_t drugi = g.Do(n - 1);
                idx[i] = drugi >= idx[i] ? drugi + 1 : drugi;
            }
            continue;
        }
        // For 101 values, race 3 gives 100 >> 2 = 25 and race 8 gives 0, raised to 1 so that a
        // neighbour can still be reached. The shift stops at 63, as shifting a 64-bit value by 64
        // is undefined.
        const uint64_t sirina = std::max<uint64_t>(1, (n - 1) >> std::min(utrka - 1, 63));
        int64_t novi = 0;
        for (int proba = 0; proba < NajviseOdmaka; ++proba) {
            // The difference of two uniform draws makes small offsets the likeliest: with sirina
            // 1, the offsets -1, 0 and 1 have chances 1/4, 1/2 and 1/4.
            const int64_t odmak = static_cast<int64_t>(g.Do(sirina + 1)) - static_cast<int64_t>(g.Do(sirina + 1));
            novi = static_cast<int64_t>(roditelj.Indeksi[i]) + odmak;
            if (novi >= 0 && novi < static_cast<int64_t>(n))
                break;
        }
        // Takes effect only when all the tries fell outside. Drawing again first keeps a parent at
        // the edge from piling its children onto the edge value.
        idx[i] = static_cast<uint64_t>(std::clamp<int64_t>(novi, 0, static_cast<int64_t>(n) - 1));
    }
    return idx;
}

// Eliminated candidates count too, so a setting that has lost is not tried again. Settings the
// engine refused are not stored and may come up again.
bool Postoji(const StanjeUtrke &s, const std::vector<uint64_t> &idx)
{
    return std::any_of(s.Kandidati.begin(), s.Kandidati.end(), [&](const Kandidat &k) { return k.Indeksi == idx; });
}

// Draws up to n new candidates for the race, around the elites (the better
// ones more often) when there are any; fewer when no more can be found. The
// last reason the engine gave for a refusal.
std::string Izvuci(StanjeUtrke &s, int n, const std::vector<int> &elite, const ProvjeraPostavki &provjera,
                   KorakUtrke &korak)
{
    Generator g(s.P.Sjeme, s.Izvuceno);
    std::string razlog;
    // The sum of the weights: 4 elites give 10. A draw of 5 is not below 4, leaves 1, and 1 < 3
    // picks the second elite. With no elites it is 0, which g.Do must not be given.
    const uint64_t tezine = static_cast<uint64_t>(elite.size()) * (elite.size() + 1) / 2;
    for (int novih = 0; novih < n; ++novih) {
        int roditelj = 0;
        if (!elite.empty()) {
            // Weights E, E - 1, ..., 1 for the elites in their order.
            uint64_t x = g.Do(tezine);
            for (std::size_t i = 0; i < elite.size(); ++i) {
                const uint64_t w = elite.size() - i;
                if (x < w) {
                    roditelj = elite[i];
                    break;
                }
                x -= w;
            }
        }
        bool nadjen = false;
        // With a parent, the first half of the tries goes around it and the second half over the
        // whole ranges; without one, all are uniform.
        for (int proba = 0; proba < 2 * NajviseProba && !nadjen; ++proba) {
            const bool okolo = roditelj != 0 && proba < NajviseProba;
            const std::vector<uint64_t> idx =
                okolo ? Oko(s.P, s.Kandidati[roditelj - 1], s.Utrka, g) : Jednoliko(s.P, g);
            // Comes before the engine's check, so that Odbijeno counts only the engine's refusals
            // and not repeats.
            if (Postoji(s, idx))
                continue;
            Kandidat k;
            k.Broj = static_cast<int>(s.Kandidati.size()) + 1;
            k.Indeksi = idx;
            k.Utrka = s.Utrka;
            k.Roditelj = okolo ? roditelj : 0;
            // A refused candidate never enters the list, so its number goes to the next one
            // accepted and the numbering has no gaps.
            if (std::string r = provjera(PostavkeKandidata(s.P, k)); !r.empty()) {
                ++s.Odbijeno;
                razlog = std::move(r);
                continue;
            }
            s.Kandidati.push_back(std::move(k));
            korak.Novi.push_back(s.Kandidati.back().Broj);
            nadjen = true;
        }
        // Uniform draws failed as well, so further candidates would most likely fail too; the race
        // makes do with those found.
        if (!nadjen)
            break;
    }
    return razlog;
}

// Nothing sets Gotova back. The reason is written as the rest of one line of the state, so it must
// be non-empty and hold no line feed.
void Zavrsi(StanjeUtrke &s, std::string kraj)
{
    s.Gotova = true;
    s.Kraj = std::move(kraj);
}

// The next race: the best survivors as its elites, new candidates around
// them. The reason when race 1 cannot start.
std::string NovaUtrka(StanjeUtrke &s, const ProvjeraPostavki &provjera, KorakUtrke &korak)
{
    const PostavkeUtrke &p = s.P;
    const int64_t preostalo = p.Budzet - s.Potroseno;
    // Less than this cannot take even one new candidate to its first test.
    if (preostalo < p.PrviTest) {
        Zavrsi(s, "the budget is spent");
        return {};
    }
    // The elites, and the others of the race that ended.
    std::vector<int> elite = PoredakZivih(s);
    // This must come before the race number and the round are changed below, since the records
    // name the race that ended. In race 1 nobody is alive yet, so the list is empty and nothing is
    // cut.
    if (elite.size() > static_cast<std::size_t>(RazinaUtrke(p))) {
        for (std::size_t i = static_cast<std::size_t>(RazinaUtrke(p)); i < elite.size(); ++i) {
            Eliminacija e;
            e.Razlog = Eliminacija::Zasto::Kraj;
            e.Kandidat = elite[i];
            e.Utrka = s.Utrka;
            e.Krug = s.Krug;
            e.Najbolji = elite.front();
            e.Sjemena = s.Krug;
            NadjiKandidata(s, elite[i])->Ziv = false;
            s.Eliminacije.push_back(e);
            korak.Eliminacije.push_back(e);
        }
        elite.resize(static_cast<std::size_t>(RazinaUtrke(p)));
    }

    // With 4 ranges, a budget of 1000 and PrviTest 5, race 1 gets 1000 / 4 = 250 runs and draws
    // 250 / (5 + 1) = 41 candidates.
    ++s.Utrka;
    const int j = s.Utrka;
    // Once the planned races are used up this stays 1, so any further race may spend everything
    // left.
    const int64_t utrkaPreostalo = std::max(1, RazinaUtrke(p) - j + 1);
    const int64_t budzet = preostalo / utrkaPreostalo;
    // The divisor grows with the race number up to 5, so later races plan more rounds for fewer
    // candidates. The elites take places out of the total.
    int64_t novih = j == 1 && p.PrviKandidati > 0
                        ? p.PrviKandidati
                        : budzet / (p.PrviTest + std::min(5, j)) - static_cast<int64_t>(elite.size());
    // The upper bound lets every new candidate be paid to its first test, and it also limits a
    // number set in PrviKandidati. It is at least 1 after the check above, and at least 2 in race
    // 1 because ProvjeriPostavkeUtrke asks for two first tests.
    novih = std::min(std::max<int64_t>(novih, j == 1 ? 2 : 1), preostalo / p.PrviTest);
    const std::size_t prije = s.Kandidati.size();
    const std::string razlog = Izvuci(s, static_cast<int>(novih), elite, provjera, korak);
    const int64_t izvuceno = static_cast<int64_t>(s.Kandidati.size() - prije);
    if (j == 1 && izvuceno < 2)
        return "no two settings of the ranges that the engine accepts" + (razlog.empty() ? "" : ": " + razlog);
    // Two or more elites can still be compared without new candidates, so the race goes on with
    // them alone. Otherwise the race never starts and its number is taken back.
    if (izvuceno == 0 && elite.size() < 2) {
        --s.Utrka;
        Zavrsi(s, "no new candidate can be drawn");
        return {};
    }
    // The elites' results stay in Rezultati, so the rounds they have already run cost nothing when
    // counted again from 1.
    s.Krug = 0;
    // The first batch consists of the new candidates' first tests, so the share is raised to cover
    // it. Otherwise Napreduj would find the batch too dear and open yet another race before any
    // run.
    s.BudzetUtrke = std::max(budzet, izvuceno * p.PrviTest);
    s.PotrosenoUtrke = 0;
    return {};
}

// After round s.Krug: the Friedman test of the candidates still in, and the
// post-hoc test of each against the best.
void Testiraj(StanjeUtrke &s, KorakUtrke &korak)
{
    const std::vector<int> zivi = Zivi(s);
    if (zivi.size() < 2)
        return;
    // The batch for round s.Krug is complete here, so every living candidate has a value for each
    // of its seeds.
    const Friedman f = TestFriedman(Blokovi(s, zivi, s.Krug));
    ZapisKruga z;
    z.Utrka = s.Utrka;
    z.Krug = s.Krug;
    z.Kandidata = static_cast<int>(zivi.size());
    z.ChiKvadrat = f.ChiKvadrat;
    z.P = f.P;
    // A higher rank sum is better. On a tie the lower number stays the best, since only a strictly
    // greater sum replaces it.
    if (f.P < s.P.Alfa) {
        std::size_t najbolji = 0;
        for (std::size_t i = 1; i < zivi.size(); ++i)
            if (f.ZbrojeviRangova[i] > f.ZbrojeviRangova[najbolji])
                najbolji = i;
        for (std::size_t i = 0; i < zivi.size(); ++i) {
            if (i == najbolji)
                continue;
            const PostHoc t = TestConover(f, i, najbolji);
            // Razlika is negative when the candidate ranks below the best. The negated condition
            // also keeps a candidate whose P is NaN.
            if (!(t.P < s.P.Alfa && t.Razlika < 0.0))
                continue;
            Eliminacija e;
            e.Kandidat = zivi[i];
            e.Utrka = s.Utrka;
            e.Krug = s.Krug;
            e.Najbolji = zivi[najbolji];
            e.PFriedman = f.P;
            e.PConover = t.P;
            e.Razlika = t.Razlika;
            e.Sjemena = s.Krug;
            // Only the flag changes; zivi is a copy, so its positions still match the rank sums
            // for the rest of the loop. The best is skipped, so at least one candidate survives
            // every test.
            NadjiKandidata(s, zivi[i])->Ziv = false;
            s.Eliminacije.push_back(e);
            korak.Eliminacije.push_back(e);
            ++z.Eliminirano;
        }
    }
    // Recorded even when nobody left, so the history has every test made.
    s.Krugovi.push_back(z);
}

// Tells a race with fresh candidates from one between elites alone. The latter starts with few
// enough to end at once, so it runs until one is left or the budget stops it.
bool UtrkaImaNove(const StanjeUtrke &s)
{
    return std::any_of(s.Kandidati.begin(), s.Kandidati.end(), [&](const Kandidat &k) { return k.Utrka == s.Utrka; });
}

// Goes on until a batch of runs is wanted or the tuning ends.
void Napreduj(StanjeUtrke &s, const ProvjeraPostavki &provjera, KorakUtrke &korak)
{
    while (!s.Gotova) {
        // An empty batch in an unfinished tuning means that all results of the round are in and it
        // can be tested.
        const std::vector<ZadatakRuna> serija = SljedeciRunovi(s);
        const int64_t trosak = static_cast<int64_t>(serija.size());
        if (trosak > 0) {
            // Checked when a batch is first wanted; results of part of it
            // shrink what it lacks and what is left alike, so it still fits.
            if (trosak > s.P.Budzet - s.Potroseno)
                Zavrsi(s, "the budget cannot pay the next round");
            else if (trosak > s.BudzetUtrke - s.PotrosenoUtrke)
                NovaUtrka(s, provjera, korak);
            else
                return;
            // The new race has a batch and a share of its own, so both are worked out again.
            continue;
        }
        // From 0 this jumps to PrviTest, then goes up by one. It must match the last round that
        // SljedeciRunovi hands out, or Testiraj would look for runs never made.
        s.Krug = std::max(s.Krug + 1, s.P.PrviTest);
        Testiraj(s, korak);
        const std::size_t zivih = Zivi(s).size();
        if (zivih == 1 || (zivih <= static_cast<std::size_t>(RazinaUtrke(s.P)) && UtrkaImaNove(s)))
            NovaUtrka(s, provjera, korak);
    }
}

// Two significant digits, for messages only: 0.01234 becomes 0.012. The state is written with
// TocanRealni instead.
std::string Kratko(double v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 2);
    return std::string(buf, r.ptr);
}

}  // namespace

// Both ends count: 20..200:10 has 180 / 10 + 1 = 19 values. The division is exact because
// ProcitajRaspon refuses a range whose end is off the step.
uint64_t Raspon::Broj() const
{
    return Uredjen() ? static_cast<uint64_t>((Do - Od) / Korak) + 1 : Izbori.size();
}

// The index must be below Broj(); it is not checked here. In 20..200:10, index 3 is 50.
std::string Raspon::Vrijednost(uint64_t i) const
{
    return Uredjen() ? std::to_string(Od + static_cast<int64_t>(i) * Korak) : Izbori[i];
}

// The state stores a range in this form and CitajRed reads it with ProcitajRaspon, so the two must
// agree. A step of 1 is left out because it is the reader's default.
std::string Raspon::Tekst() const
{
    std::string t = Kljuc + "=";
    if (Uredjen())
        return t + std::to_string(Od) + ".." + std::to_string(Do) + (Korak != 1 ? ":" + std::to_string(Korak) : "");
    for (std::size_t i = 0; i < Izbori.size(); ++i)
        t += (i ? "," : "") + Izbori[i];
    return t;
}

ProcitaniRaspon ProcitajRaspon(const std::string &argument)
{
    const std::size_t jednako = argument.find('=');
    if (jednako == std::string::npos)
        return {{}, "--tune takes KEY=LOW..HIGH[:STEP] or KEY=A,B,..., not '" + argument + "'"};
    const std::string ime = argument.substr(0, jednako);
    const Kljuc *k = NadjiKljuc(ime);
    if (!k)
        return {{}, "'" + ime + "' cannot be tuned; --tune takes " + PopisKljuceva()};
    const std::string vrijednosti = argument.substr(jednako + 1);
    const std::size_t tocke = vrijednosti.find("..");
    if (tocke == std::string::npos) {
        // The key is put in under its Ime, so a choice list goes through the same reader whatever
        // accepted name the user typed.
        const ProcitanoVariranje v = ProcitajVariranje(std::string(k->Ime) + "=" + vrijednosti);
        if (!v.Greska.empty())
            return {{}, v.Greska};
        Raspon r;
        r.Kljuc = v.V.Kljuc;
        r.Izbori = v.V.Vrijednosti;
        return {r, {}};
    }
    if (k->Reprezentacija)
        return {{}, "'" + argument + "': " + std::string(k->Ime) + " has no range; give its choices, BINARNA,FP"};

    // Searched for only after the dots, so a colon before them stays in the lower bound's text.
    const std::size_t dvotocka = vrijednosti.find(':', tocke);
    const std::string od = vrijednosti.substr(0, tocke);
    const std::string do_ =
        vrijednosti.substr(tocke + 2, dvotocka == std::string::npos ? std::string::npos : dvotocka - tocke - 2);
    const std::string korak = dvotocka == std::string::npos ? "1" : vrijednosti.substr(dvotocka + 1);
    Raspon r;
    r.Kljuc = std::string(k->Ime);
    // The step goes through the same check as the bounds, so all three are plain numbers before
    // the comparisons below.
    for (const auto &[tekst, cilj] : {std::pair{od, &r.Od}, std::pair{do_, &r.Do}, std::pair{korak, &r.Korak}}) {
        const std::string kanonski = KanonskaVrijednost(*k, tekst);
        if (kanonski.empty())
            return {{}, "'" + argument + "': '" + tekst + "' is no whole number from -2147483648 to 2147483647"};
        *cilj = std::stoll(kanonski);
    }
    // Comes before the remainder below, which would divide by zero for a step of 0.
    if (r.Korak < 1)
        return {{}, "'" + argument + "': the step must be at least 1"};
    if (r.Do < r.Od)
        return {{}, "'" + argument + "': the range ends below its start"};
    // 20..205:10 leaves 185 % 10 = 5 and is refused, so Do is always one of the values.
    if ((r.Do - r.Od) % r.Korak != 0)
        return {{},
                "'" + argument + "': " + std::to_string(r.Do) + " is not " + std::to_string(r.Od) +
                    " plus a multiple of the step " + std::to_string(r.Korak)};
    return {r, {}};
}

std::string ProvjeriPostavkeUtrke(const PostavkeUtrke &p)
{
    if (p.Rasponi.empty())
        return "a tuning needs at least one --tune range";
    uint64_t prostor = 1;
    for (std::size_t i = 0; i < p.Rasponi.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j)
            if (p.Rasponi[i].Kljuc == p.Rasponi[j].Kljuc)
                return p.Rasponi[i].Kljuc + " is tuned twice; give its range once";
        prostor = std::min<uint64_t>(prostor * p.Rasponi[i].Broj(), uint64_t{1} << 32);
    }
    if (prostor < 2)
        return "the ranges hold a single setting: nothing to tune";
    if (p.PrviTest < 2)
        return "the first test needs at least 2 rounds";
    // Written as a negation so that NaN, which fails both comparisons, is refused as well.
    if (!(p.Alfa > 0.0 && p.Alfa < 1.0))
        return "alpha must lie between 0 and 1";
    if (p.PrviKandidati == 1 || p.PrviKandidati < 0)
        return "the first race needs at least 2 candidates";
    if (p.Budzet < 2 * static_cast<int64_t>(p.PrviTest))
        return "a budget of " + std::to_string(p.Budzet) + " runs cannot take two candidates to their first test (" +
               std::to_string(2 * p.PrviTest) + " runs)";
    // A candidate runs a seed once at most and each run costs one, so the highest seed that can be
    // paid is PrvoSjeme + Budzet - 1. From 4294967291 a budget of 5 just fits and 6 does not.
    // Subtracting on the right avoids a sum that could wrap.
    if (static_cast<uint64_t>(p.Budzet) - 1 > UINT32_MAX - p.PrvoSjeme)
        return "the seeds from " + std::to_string(p.PrvoSjeme) + " on would go beyond 4294967295";
    return {};
}

std::vector<Postavka> PostavkeKandidata(const PostavkeUtrke &p, const Kandidat &k)
{
    std::vector<Postavka> v;
    for (std::size_t i = 0; i < p.Rasponi.size(); ++i)
        v.push_back({p.Rasponi[i].Kljuc, p.Rasponi[i].Vrijednost(k.Indeksi[i])});
    return v;
}

// Pads to two digits: 7 gives k07, 12 gives k12 and 123 gives k123.
std::string ImeKandidata(int broj)
{
    const std::string b = std::to_string(broj);
    return "k" + std::string(b.size() < 2 ? 2 - b.size() : 0, '0') + b;
}

std::string OpisEliminacije(const Eliminacija &e)
{
    const std::string ko = ImeKandidata(e.Kandidat);
    const std::string kada = " of race " + std::to_string(e.Utrka);
    // A candidate cut at the end of a race has no test behind it and its p-values are still 0, so
    // they are not shown.
    if (e.Razlog == Eliminacija::Zasto::Kraj)
        return ko + " left when race " + std::to_string(e.Utrka) + " ended after round " + std::to_string(e.Krug) +
               ": not among the best candidates that go on to the next race";
    return ko + " eliminated after round " + std::to_string(e.Krug) + kada + ": worse than " +
           ImeKandidata(e.Najbolji) + " (rank sum " + Kratko(-e.Razlika) + " lower over " + std::to_string(e.Sjemena) +
           " seeds; Friedman p = " + Kratko(e.PFriedman) + ", Conover post-hoc p = " + Kratko(e.PConover) + ")";
}

KorakUtrke ZapocniUtrku(const PostavkeUtrke &p, const ProvjeraPostavki &provjera)
{
    KorakUtrke k;
    if (std::string g = ProvjeriPostavkeUtrke(p); !g.empty()) {
        k.Greska = std::move(g);
        return k;
    }
    k.S.P = p;
    if (std::string g = NovaUtrka(k.S, provjera, k); !g.empty()) {
        // The half-built state is dropped, and the caller gets an empty one with the reason.
        KorakUtrke greska;
        greska.Greska = std::move(g);
        return greska;
    }
    // Race 1's first batch fits both the budget and the race's share, so this returns on its first
    // pass without a test.
    Napreduj(k.S, provjera, k);
    return k;
}

std::vector<ZadatakRuna> SljedeciRunovi(const StanjeUtrke &s)
{
    std::vector<ZadatakRuna> z;
    if (s.Gotova)
        return z;
    const std::vector<int> zivi = Zivi(s);
    // Before the first test no decision falls, so its rounds go at once.
    const int do_ = std::max(s.Krug + 1, s.P.PrviTest);
    for (int r = s.Krug + 1; r <= do_; ++r)
        for (const int k : zivi)
            if (!s.Rezultati.count({k, SjemeKruga(s.P, r)}))
                z.push_back({k, SjemeKruga(s.P, r)});
    return z;
}

KorakUtrke PrimiRezultate(const StanjeUtrke &s, const std::vector<RezultatRuna> &rezultati,
                          const ProvjeraPostavki &provjera)
{
    KorakUtrke k;
    // All changes go into this copy, so a refused result leaves the caller's state as it was, even
    // when others before it were accepted.
    k.S = s;
    const std::vector<ZadatakRuna> trazeni = SljedeciRunovi(s);
    std::set<std::pair<int, uint32_t>> ceka;
    for (const ZadatakRuna &z : trazeni)
        ceka.insert({z.Kandidat, z.Sjeme});
    for (const RezultatRuna &r : rezultati) {
        // Each expected run is struck off as it arrives, so a second copy fails here just like a
        // run never asked for.
        if (!ceka.erase({r.Kandidat, r.Sjeme})) {
            KorakUtrke greska;
            greska.S = s;
            greska.Greska = "the run of " + ImeKandidata(r.Kandidat) + " with seed " + std::to_string(r.Sjeme) +
                            " was not asked for, or is given twice";
            return greska;
        }
        k.S.Rezultati[{r.Kandidat, r.Sjeme}] = r.Vrijednost;
    }
    // Every accepted result is a new entry, which keeps Potroseno equal to the size of Rezultati;
    // CitajStanje relies on that.
    const int64_t n = static_cast<int64_t>(rezultati.size());
    k.S.Potroseno += n;
    k.S.PotrosenoUtrke += n;
    // While runs are still awaited no test is made, and SljedeciRunovi lists the remainder.
    if (ceka.empty())
        Napreduj(k.S, provjera, k);
    return k;
}

std::vector<int> PoredakZivih(const StanjeUtrke &s)
{
    std::vector<int> zivi = Zivi(s);
    // Counts what has actually been run rather than s.Krug, so the order can be asked for in the
    // middle of a batch. If a new candidate has no run yet, the count is 0 and the order is by
    // number.
    const int sjemena = ZajednickaSjemena(s, zivi);
    if (zivi.size() < 2 || sjemena == 0)
        return zivi;
    const Friedman f = TestFriedman(Blokovi(s, zivi, sjemena));
    std::vector<std::size_t> red(zivi.size());
    for (std::size_t i = 0; i < red.size(); ++i)
        red[i] = i;
    // Stable, so equal rank sums stay in the order of the numbers.
    std::stable_sort(red.begin(), red.end(),
                     [&](std::size_t a, std::size_t b) { return f.ZbrojeviRangova[a] > f.ZbrojeviRangova[b]; });
    std::vector<int> poredak;
    for (const std::size_t i : red)
        poredak.push_back(zivi[i]);
    return poredak;
}

std::vector<Skupina> SkupineKandidata(const StanjeUtrke &s, const std::vector<int> &kandidati)
{
    std::vector<Skupina> g;
    for (const int k : kandidati) {
        Skupina x;
        x.Ime = ImeKandidata(k);
        // The map is sorted by candidate and then seed, so one candidate's results lie together in
        // ascending seed order. Runs from all races are included, and NaN is passed on as it is.
        for (auto it = s.Rezultati.lower_bound({k, 0}); it != s.Rezultati.end() && it->first.first == k; ++it)
            x.Ishodi.push_back({it->first.second, it->second});
        g.push_back(std::move(x));
    }
    return g;
}

namespace {

constexpr std::string_view ZaglavljeStanja = "morvik-tuning 1";

std::string Indeksi(const std::vector<uint64_t> &idx)
{
    std::string t;
    for (std::size_t i = 0; i < idx.size(); ++i)
        t += (i ? "," : "") + std::to_string(idx[i]);
    return t;
}

// A separator at the very end adds no empty word, so a text ending in a line feed has no extra
// line; two separators in a row do give an empty word. The views point into the caller's text.
std::vector<std::string_view> Rijeci(std::string_view red, char znak = ' ')
{
    std::vector<std::string_view> r;
    while (!red.empty()) {
        const std::size_t i = red.find(znak);
        r.push_back(red.substr(0, i));
        if (i == std::string_view::npos)
            break;
        red.remove_prefix(i + 1);
    }
    return r;
}

// A word of a line read into its field: a whole number within bounds, a
// real, or a 64-bit seed.
struct Polje {
    // Holds a reference to the target, so a Polje must not outlive the field it fills.
    std::function<bool(std::string_view)> Citaj;

    template <typename T>
    Polje(T &cilj, long long od, long long do_)
        : Citaj([&cilj, od, do_](std::string_view t) {
              // The bounds are checked before the cast, which lets this also fill a bool or an
              // enum from 0 and 1.
              const auto v = CitajCijeli(t, od, do_);
              if (v)
                  cilj = static_cast<T>(*v);
              return v.has_value();
          })
    {
    }
    Polje(double &cilj)
        : Citaj([&cilj](std::string_view t) {
              const auto v = CitajRealni(t);
              if (v)
                  cilj = *v;
              return v.has_value();
          })
    {
    }
    // Apart from the bounded form because a 64-bit seed can exceed what long long holds. The whole
    // word must be used up, so trailing characters fail.
    Polje(uint64_t &cilj)
        : Citaj([&cilj](std::string_view t) {
              const auto r = std::from_chars(t.data(), t.data() + t.size(), cilj);
              return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size();
          })
    {
    }
};

// The words after the line's first, one to each field.
bool CitajPolja(const std::vector<std::string_view> &rijeci, std::initializer_list<Polje> polja)
{
    // Missing and surplus words both fail. Fields before a bad one have already been set, so a
    // state that failed to read must be thrown away.
    if (rijeci.size() != polja.size() + 1)
        return false;
    std::size_t i = 1;
    for (const Polje &p : polja)
        if (!p.Citaj(rijeci[i++]))
            return false;
    return true;
}

constexpr long long NajviseInt = std::numeric_limits<int32_t>::max();
constexpr long long NajviseBroj = std::numeric_limits<long long>::max();

// One line of a written state into s; false when it cannot be read, with
// the reason when there is more to say than that.
bool CitajRed(std::string_view red, StanjeUtrke &s, std::string &zasto)
{
    const std::vector<std::string_view> w = Rijeci(red);
    if (w.empty()) {
        zasto = "an empty line";
        return false;
    }
    PostavkeUtrke &p = s.P;
    // Results and eliminations may name only candidates read so far, and a candidate's indexes are
    // checked against the ranges read so far. The order of lines that ZapisiStanje writes is
    // therefore part of the format.
    const long long kandidata = static_cast<long long>(s.Kandidati.size());
    const std::string_view rijec = w.front();
    if (rijec == "range" && w.size() == 2) {
        ProcitaniRaspon r = ProcitajRaspon(std::string(w[1]));
        zasto = r.Greska;
        p.Rasponi.push_back(std::move(r.R));
        return zasto.empty();
    }
    if (rijec == "budget")
        return CitajPolja(w, {{p.Budzet, 0, NajviseBroj}});
    if (rijec == "first_seed")
        return CitajPolja(w, {{p.PrvoSjeme, 0, UINT32_MAX}});
    if (rijec == "seed")
        return CitajPolja(w, {{p.Sjeme}});
    if (rijec == "alpha")
        return CitajPolja(w, {{p.Alfa}});
    if (rijec == "first_test")
        return CitajPolja(w, {{p.PrviTest, 0, NajviseInt}});
    if (rijec == "first_candidates")
        return CitajPolja(w, {{p.PrviKandidati, 0, NajviseInt}});
    if (rijec == "draws")
        return CitajPolja(w, {{s.Izvuceno}});
    if (rijec == "race")
        return CitajPolja(w, {{s.Utrka, 0, NajviseInt},
                              {s.Krug, 0, NajviseInt},
                              {s.BudzetUtrke, 0, NajviseBroj},
                              {s.PotrosenoUtrke, 0, NajviseBroj}});
    if (rijec == "spent")
        return CitajPolja(w, {{s.Potroseno, 0, NajviseBroj}});
    if (rijec == "refused")
        return CitajPolja(w, {{s.Odbijeno, 0, NajviseInt}});
    if (rijec == "candidate" && w.size() == 6) {
        Kandidat k;
        // The indexes are one word with commas, so only the first five words are read as plain
        // fields.
        bool dobro =
            CitajPolja(std::vector<std::string_view>(w.begin(), w.begin() + 5),
                       {{k.Broj, 1, NajviseInt}, {k.Utrka, 1, NajviseInt}, {k.Roditelj, 0, NajviseInt}, {k.Ziv, 0, 1}});
        for (const std::string_view i : Rijeci(w[5], ',')) {
            const std::size_t r = k.Indeksi.size();
            uint64_t v = 0;
            // The test of r comes before p.Rasponi[r] is used, so a list longer than the ranges
            // fails instead of reading past the end.
            dobro =
                dobro && r < p.Rasponi.size() && Polje(v, 0, static_cast<long long>(p.Rasponi[r].Broj()) - 1).Citaj(i);
            k.Indeksi.push_back(v);
        }
        // Numbers must run 1, 2, 3 without gaps, as lookups by number need. A parent must come
        // before its child, or be 0.
        dobro = dobro && k.Broj == kandidata + 1 && k.Roditelj < k.Broj && k.Indeksi.size() == p.Rasponi.size();
        s.Kandidati.push_back(std::move(k));
        return dobro;
    }
    if (rijec == "result") {
        int k = 0;
        uint32_t sjeme = 0;
        double v = 0.0;
        // A second result for the same candidate and seed is refused rather than replacing the
        // first.
        return CitajPolja(w, {{k, 1, kandidata}, {sjeme, 0, UINT32_MAX}, {v}}) &&
               s.Rezultati.emplace(std::pair{k, sjeme}, v).second;
    }
    if (rijec == "elimination") {
        Eliminacija &n = s.Eliminacije.emplace_back();
        return CitajPolja(w, {{n.Razlog, 0, 1},
                              {n.Kandidat, 1, kandidata},
                              {n.Utrka, 1, NajviseInt},
                              {n.Krug, 0, NajviseInt},
                              {n.Najbolji, 1, kandidata},
                              {n.PFriedman},
                              {n.PConover},
                              {n.Razlika},
                              {n.Sjemena, 0, NajviseInt}});
    }
    if (rijec == "round") {
        ZapisKruga &z = s.Krugovi.emplace_back();
        return CitajPolja(w, {{z.Utrka, 1, NajviseInt},
                              {z.Krug, 1, NajviseInt},
                              {z.Kandidata, 0, NajviseInt},
                              {z.ChiKvadrat},
                              {z.P},
                              {z.Eliminirano, 0, NajviseInt}});
    }
    if (rijec == "ended" && w.size() > 1) {
        s.Gotova = true;
        // Taken from the line and not from the words, because the reason contains spaces.
        s.Kraj = std::string(red.substr(rijec.size() + 1));
        return true;
    }
    return false;
}

}  // namespace

std::string ZapisiStanje(const StanjeUtrke &s)
{
    const PostavkeUtrke &p = s.P;
    std::string t = std::string(ZaglavljeStanja) + "\n";
    for (const Raspon &r : p.Rasponi)
        t += "range " + r.Tekst() + "\n";
    t += "budget " + std::to_string(p.Budzet) + "\n";
    t += "first_seed " + std::to_string(p.PrvoSjeme) + "\n";
    t += "seed " + std::to_string(p.Sjeme) + "\n";
    t += "alpha " + TocanRealni(p.Alfa) + "\n";
    t += "first_test " + std::to_string(p.PrviTest) + "\n";
    t += "first_candidates " + std::to_string(p.PrviKandidati) + "\n";
    t += "draws " + std::to_string(s.Izvuceno) + "\n";
    t += "race " + std::to_string(s.Utrka) + " " + std::to_string(s.Krug) + " " + std::to_string(s.BudzetUtrke) + " " +
         std::to_string(s.PotrosenoUtrke) + "\n";
    t += "spent " + std::to_string(s.Potroseno) + "\n";
    t += "refused " + std::to_string(s.Odbijeno) + "\n";
    for (const Kandidat &k : s.Kandidati)
        t += "candidate " + std::to_string(k.Broj) + " " + std::to_string(k.Utrka) + " " + std::to_string(k.Roditelj) +
             " " + (k.Ziv ? "1" : "0") + " " + Indeksi(k.Indeksi) + "\n";
    // The map's order makes the text the same for equal results, in whatever order they arrived.
    for (const auto &[kljuc, v] : s.Rezultati)
        t += "result " + std::to_string(kljuc.first) + " " + std::to_string(kljuc.second) + " " + TocanRealni(v) + "\n";
    for (const Eliminacija &e : s.Eliminacije)
        t += "elimination " + std::to_string(static_cast<int>(e.Razlog)) + " " + std::to_string(e.Kandidat) + " " +
             std::to_string(e.Utrka) + " " + std::to_string(e.Krug) + " " + std::to_string(e.Najbolji) + " " +
             TocanRealni(e.PFriedman) + " " + TocanRealni(e.PConover) + " " + TocanRealni(e.Razlika) + " " +
             std::to_string(e.Sjemena) + "\n";
    for (const ZapisKruga &z : s.Krugovi)
        t += "round " + std::to_string(z.Utrka) + " " + std::to_string(z.Krug) + " " + std::to_string(z.Kandidata) +
             " " + TocanRealni(z.ChiKvadrat) + " " + TocanRealni(z.P) + " " + std::to_string(z.Eliminirano) + "\n";
    // The absence of this line is what marks a tuning still in progress.
    if (s.Gotova)
        t += "ended " + s.Kraj + "\n";
    return t;
}

std::optional<StanjeUtrke> CitajStanje(std::string_view tekst, std::string *greska)
{
    const auto los = [&](std::size_t red, const std::string &zasto) -> std::optional<StanjeUtrke> {
        if (greska)
            *greska = "line " + std::to_string(red) + " of the tuning's state: " + zasto;
        return std::nullopt;
    };
    // One line feed ends every line; an empty line is damage.
    const std::vector<std::string_view> redovi = Rijeci(tekst, '\n');
    if (redovi.empty() || redovi.front() != ZaglavljeStanja)
        return los(1, "not a tuning's state of this version");

    StanjeUtrke s;
    for (std::size_t n = 1; n < redovi.size(); ++n) {
        std::string zasto;
        if (!CitajRed(redovi[n], s, zasto))
            return los(n + 1, zasto.empty() ? "'" + std::string(redovi[n]) + "' cannot be read" : zasto);
    }
    const PostavkeUtrke &p = s.P;
    // Waits for the last line, since the settings can be judged only together.
    if (std::string g = ProvjeriPostavkeUtrke(p); !g.empty())
        return los(redovi.size(), g);
    // What the tests of the next round will read must be there.
    const std::vector<int> zivi = Zivi(s);
    // One result per run spent, somebody alive unless the tuning has ended, and all rounds done
    // for everyone alive. Without the last, Blokovi would throw at the next test.
    if (s.Potroseno != static_cast<int64_t>(s.Rezultati.size()) || (!s.Gotova && zivi.empty()) ||
        ZajednickaSjemena(s, zivi) < (zivi.empty() ? 0 : s.Krug))
        return los(redovi.size(), "its runs do not match its rounds");
    return s;
}

}  // namespace morvik::exp
