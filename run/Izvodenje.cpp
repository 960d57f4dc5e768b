/*
 * Drives one engine run on a worker thread and gathers its result. Pokreni and Nastavi claim the
 * object through Zapocni, set up the engine on the caller's thread and start Radi, which fills an
 * Ishod from the engine's getters. The ending and the in-progress flag change together under
 * brava_, and only then is the callback called. Stopping and pausing go through the engine's
 * control calls, so they need no lock here.
 */
#include "run/Izvodenje.h"

#include <chrono>
#include <ctime>
#include <exception>

#include "engine/MorvikDll.h"
#include "run/PovijestRuna.h"
#include "run/ProvjeraFormule.h"

namespace morvik {

std::vector<double> NajboljiSada()
{
    double x[MORVIK_NAJVISE_VARIJABLI];
    const int32_t n = VratiNajbolji(x);
    return std::vector<double>(x, x + n);
}

double VrijednostModela(double t, const double *X) { return ModelVrijednost(t, X); }

Izvodenje::~Izvodenje()
{
    // A finished thread stays joinable until joined, and destroying a joinable std::thread
    // terminates the process.
    if (nit_.joinable()) {
        Zaustavi();
        nit_.join();
    }
}

bool Izvodenje::Zapocni()
{
    {
        // Test and set share one lock, so of two simultaneous starts only one gets true.
        std::lock_guard<std::mutex> b(brava_);
        if (uTijeku_)
            return false;
        uTijeku_ = true;
    }
    // The last run's thread may still be in its callback. The join is made without brava_, since
    // that callback may ask for ZadnjiIshod.
    if (nit_.joinable())
        nit_.join();
    return true;
}

bool Izvodenje::Pokreni(std::optional<uint32_t> sjeme, Obavijest kraj)
{
    if (!Zapocni())
        return false;
    // Written before the thread is created, so Radi reads the seed without a lock.
    sjeme_ = sjeme ? *sjeme : static_cast<uint32_t>(std::time(nullptr));
    sjemePoznato_ = true;
    ZaboraviRunove();
    PostaviNext(1);
    PostaviSjeme(sjeme_);
    nit_ = std::thread(&Izvodenje::Radi, this, std::move(kraj), false);
    return true;
}

bool Izvodenje::Nastavi(Obavijest kraj)
{
    if (!Zapocni())
        return false;
    sjeme_ = 0;
    sjemePoznato_ = VratiSjemeRuna(&sjeme_) != 0;
    PostaviNext(1);
    nit_ = std::thread(&Izvodenje::Radi, this, std::move(kraj), true);
    return true;
}

void Izvodenje::Pauziraj(bool pauza) { PostaviPauzu(pauza ? 1 : 0); }

bool Izvodenje::UPauzi() { return VratiPauzu() == 2; }

void Izvodenje::Radi(Obavijest kraj, bool nastavak)
{
    const auto pocetak = std::chrono::steady_clock::now();
    Ishod ishod;
    try {
        if (nastavak)
            NastaviVrstu();
        else
            vrsta();
    } catch (const std::exception &e) {
        ishod.Iznimka = e.what();
        if (ishod.Iznimka.empty())
            ishod.Iznimka = "an exception";
    } catch (...) {
        ishod.Iznimka = "an unknown exception";
    }
    ishod.KrajRuna = static_cast<Kraj>(VratiKraj(&ishod.Razlog, &ishod.Generacija));
    if (!ishod.Iznimka.empty())
        ishod.KrajRuna = Kraj::Greska;
    ishod.MaxGen = VratiMaxGen();
    ishod.Najbolja = VratiMaxV();
    ishod.X = NajboljiSada();
    ishod.Imena = ImenaVarijabliStroja();
    ishod.GeneracijaNajbolje = GeneracijaNajbolje(ProcitajPovijest());
    ishod.Sjeme = sjeme_;
    ishod.SjemePoznato = sjemePoznato_;
    ishod.Evaluacije = VratiBrojEvaluacija();
    ishod.Trajanje = std::chrono::duration<double>(std::chrono::steady_clock::now() - pocetak).count();
    {
        std::lock_guard<std::mutex> b(brava_);
        zadnji_ = ishod;
        uTijeku_ = false;
    }
    // Called outside the lock, so kraj may query this object; it must not call Cekaj, which would
    // join its own thread.
    if (kraj)
        kraj(ishod);
}

void Izvodenje::Zaustavi() { PostaviNext(2); }

Ishod Izvodenje::Cekaj()
{
    if (nit_.joinable())
        nit_.join();
    std::lock_guard<std::mutex> b(brava_);
    return zadnji_.value_or(Ishod{});
}

bool Izvodenje::UTijeku() const
{
    std::lock_guard<std::mutex> b(brava_);
    return uTijeku_;
}

std::optional<Ishod> Izvodenje::ZadnjiIshod() const
{
    std::lock_guard<std::mutex> b(brava_);
    return zadnji_;
}

Napredak Izvodenje::Procitaj() { return {VratiRbrGen(), VratiMaxGen(), VratiMaxV()}; }

}  // namespace morvik
