/*
 * Callers append runs to red_ under brava_, and one thread in Radi swaps the whole queue out and
 * writes it as one batch. The lock is released during the write, so Dodaj need not wait for it.
 * After a failed batch later runs are dropped; kraj_ ends the thread only once the queue is empty
 * or a write has failed.
 */
#include "exp/Upisivanje.h"

namespace morvik::exp {

Upisivanje::Upisivanje(Baza &b, std::function<void(std::size_t)> upisano)
    : baza_(b), javi_(std::move(upisano)), nit_([this] { Radi(); })
{
}

Upisivanje::~Upisivanje() { Zavrsi(); }

void Upisivanje::Dodaj(std::vector<ZapisRuna> runovi)
{
    if (runovi.empty())
        return;
    {
        std::lock_guard<std::mutex> b(brava_);
        for (ZapisRuna &r : runovi)
            red_.push_back(std::move(r));
    }
    cv_.notify_one();
}

void Upisivanje::Zavrsi()
{
    {
        std::lock_guard<std::mutex> b(brava_);
        kraj_ = true;
    }
    cv_.notify_one();
    if (nit_.joinable())
        nit_.join();
}

std::optional<Upisivanje::Neuspjeh> Upisivanje::Greska() const
{
    std::lock_guard<std::mutex> b(brava_);
    return greska_;
}

std::size_t Upisivanje::Upisano() const
{
    std::lock_guard<std::mutex> b(brava_);
    return upisano_;
}

void Upisivanje::Radi()
{
    std::unique_lock<std::mutex> b(brava_);
    for (;;) {
        cv_.wait(b, [this] { return kraj_ || !red_.empty(); });
        if (red_.empty() || greska_) {
            if (kraj_)
                return;
            red_.clear();
            continue;
        }
        std::vector<ZapisRuna> runovi;
        runovi.swap(red_);
        b.unlock();
        const std::string g = baza_.Dodaj(runovi);
        b.lock();
        if (!g.empty()) {
            greska_ = Neuspjeh{{runovi.front().Konfiguracija, runovi.front().Sjeme}, runovi.size(), g};
            continue;
        }
        upisano_ += runovi.size();
        // Called with brava_ held, so the callback must not call Dodaj, Upisano or Greska, which
        // lock it again.
        if (javi_)
            javi_(upisano_);
    }
}

}  // namespace morvik::exp
