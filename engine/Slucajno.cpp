#include "engine/Slucajno.h"

#include <ctime>

#include "engine/Stanje.h"

// The generator is the run's while a run is in progress.
void PostaviSjeme(uint32_t sjeme)
{
    PromijeniParametre([&] { StanjeGeneratora = sjeme; });
}

void InitMorvik() { PostaviSjeme(static_cast<uint32_t>(std::time(nullptr))); }
