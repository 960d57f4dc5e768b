/*
 * Writes configuration texts to a file in a temporary folder, loads them into the engine of this
 * process and turns the engine's verdict into messages. The engine holds one set of parameters,
 * which each load replaces, so a verdict must be read right after the load it belongs to. A
 * design's configurations are checked in one pass that collects the refusals, while a tuner's
 * draws go through a returned function that keeps its folder between calls. A separate route
 * applies the settings to values in memory and needs neither file nor engine state.
 */
#include "exp/Provjera.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "exp/Kljucevi.h"

#include "exp/DatotekeEksperimenta.h"
#include "engine/MorvikDll.h"
#include "run/Ogranicenja.h"
#include "run/Ucitavanje.h"

namespace morvik::exp {

namespace {

namespace fs = std::filesystem;

// A private folder for the files the engine reads, removed with the object.
class PrivremenaMapa {
public:
    PrivremenaMapa()
    {
        // mkdtemp writes the chosen name over the X's, so it needs a string it can change. When it
        // fails, put_ stays empty, and users of the folder test for that.
        std::string predlozak = (fs::temp_directory_path() / "morvik-exp-XXXXXX").string();
        if (mkdtemp(predlozak.data()))
            put_ = predlozak;
    }
    ~PrivremenaMapa()
    {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!put_.empty())
            fs::remove_all(put_, ec);
    }
    // A copy would remove the folder while the other object still uses it.
    PrivremenaMapa(const PrivremenaMapa &) = delete;
    PrivremenaMapa &operator=(const PrivremenaMapa &) = delete;

    const fs::path &Put() const { return put_; }

private:
    fs::path put_;
};

bool Zapisi(const fs::path &put, const std::string &tekst)
{
    // The same file is rewritten for one configuration after another, so the longer text of an
    // earlier one must not leave its tail behind.
    std::ofstream f(put, std::ios::binary | std::ios::trunc);
    f.write(tekst.data(), static_cast<std::streamsize>(tekst.size()));
    // Closing flushes the buffer, so a full disk shows in the stream's state before it is tested.
    f.close();
    return static_cast<bool>(f);
}

// Loads the text through the engine's reader.
Ucitavanje::Ishod Ucitaj(const fs::path &put, const std::string &tekst)
{
    // A failed write is given as a missing file, which neucitano reports as a file that cannot be
    // written.
    if (!Zapisi(put, tekst))
        return Ucitavanje::NemaDatoteke;
    return UcitajParametre(put.string()).Rezultat;
}

std::string Naziv(const Konfiguracija &k)
{
    if (k.Postavke.empty())
        return "the base file";
    std::string s;
    for (const Postavka &p : k.Postavke)
        s += (s.empty() ? "" : " with ") + p.Kljuc + "=" + p.Vrijednost;
    return s;
}

}  // namespace

Provjera ProvjeriKonfiguracije(const std::string &osnovaIme, const std::string &osnova,
                               const std::vector<Konfiguracija> &konfiguracije)
{
    Provjera p;
    PrivremenaMapa mapa;
    const fs::path put = mapa.Put() / "provjera.ul";
    // The path goes to the engine's reader as a name, so one above the engine's length limit is
    // refused before any load.
    if (mapa.Put().empty() || put.string().size() > MORVIK_NAJDULJE_IME) {
        p.Rezultat = Provjera::Ishod::Greska;
        p.Poruke.push_back("cannot make a temporary folder to check the configurations in");
        return p;
    }

    // Fills p and returns a copy of it. A failed load ends the whole check, and its result
    // replaces a Granica found earlier, though the messages gathered so far stay.
    auto neucitano = [&](Ucitavanje::Ishod kod, const std::string &sto) {
        if (kod == Ucitavanje::Losa) {
            p.Rezultat = Provjera::Ishod::LosaOsnova;
            p.Poruke.push_back(sto + " is broken: a bounds block is cut short, or it holds more than " +
                               std::to_string(MORVIK_NAJVISE_VARIJABLI) + " variables or more than " +
                               std::to_string(MORVIK_NAJVISE_TOCAKA) + " points");
        } else {
            p.Rezultat = Provjera::Ishod::Greska;
            p.Poruke.push_back(kod == Ucitavanje::UTijeku
                                   ? "the engine of this program is running a search; the configurations cannot be checked now"
                                   : "cannot write the temporary file '" + put.string() + "' to check " + sto);
        }
        return p;
    };

    // The base is loaded alone first, so that a broken one is reported under its own name and not
    // as the fault of the first configuration.
    if (const auto kod = Ucitaj(put, osnova); kod != Ucitavanje::Ucitano)
        return neucitano(kod, "the base file '" + osnovaIme + "'");
    for (const Konfiguracija &k : konfiguracije) {
        if (const auto kod = Ucitaj(put, TekstKonfiguracije(osnova, k)); kod != Ucitavanje::Ucitano)
            return neucitano(kod, "configuration " + k.Ime + " (" + OpisPostavki(k.Postavke) + ")");
        // A broken limit does not end the loop: the remaining configurations are still checked, so
        // one pass names all the refused ones.
        if (const int32_t kod = PrekrsajStroja(); kod != MORVIK_PARAMETRI_U_REDU) {
            p.Rezultat = Provjera::Ishod::Granica;
            p.Poruke.push_back(Naziv(k) + ": " + OpisPrekrsaja(kod));
        }
    }
    return p;
}

ProvjeraPostavki ProvjeraNaOsnovi(const std::string &osnova)
{
    // The returned function owns the folder through a shared pointer: its copies use the same
    // folder, which is removed with the last of them.
    auto mapa = std::make_shared<PrivremenaMapa>();
    return [mapa, osnova](const std::vector<Postavka> &postavke) -> std::string {
        const Konfiguracija k{0, "", postavke};
        const fs::path put = mapa->Put() / "provjera.ul";
        if (mapa->Put().empty() || Ucitaj(put, TekstKonfiguracije(osnova, k)) != Ucitavanje::Ucitano)
            return Naziv(k) + ": the engine cannot load these settings";
        const int32_t kod = PrekrsajStroja();
        return kod == MORVIK_PARAMETRI_U_REDU ? std::string() : Naziv(k) + ": " + OpisPrekrsaja(kod);
    };
}

Parametri SaPostavkama(Parametri v, const std::vector<Postavka> &postavke)
{
    // Settings are applied in order, so a later one for the same key wins. A key that NadjiKljuc
    // does not find is skipped.
    for (const Postavka &p : postavke)
        if (const Kljuc *k = NadjiKljuc(p.Kljuc))
            PostaviCijeli(v, *k->Polje, BrojVrijednosti(*k, p.Vrijednost));
    return v;
}

int32_t PrekrsajKonfiguracije(const Parametri &osnova, const Konfiguracija &k)
{
    return Prekrsaj(SaPostavkama(osnova, k.Postavke));
}

// The views point at string literals and stay valid after the return.
std::vector<std::string_view> KljuceviGranice(int32_t kod)
{
    switch (kod) {
    case MORVIK_GRESKA_VPOP: return {"VELPOP"};
    case MORVIK_GRESKA_BRB: return {"NB", "REPREZENTACIJA"};
    case MORVIK_GRESKA_M: return {"M", "VELPOP", "A"};
    case MORVIK_GRESKA_TURNIR_VPOP: return {"VELPOP", "A"};
    case MORVIK_GRESKA_MUTACIJA_VPOP: return {"VELPOP", "K_MUT", "A"};
    default: return {};  // the dimension: no key of an experiment
    }
}

}  // namespace morvik::exp
