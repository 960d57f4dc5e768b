#include "Slucajno.h"

#include <ctime>

#include "Stanje.h"

void PostaviSjeme(uint32_t sjeme) { StanjeGeneratora = sjeme; }

void InitMorvik() { PostaviSjeme(static_cast<uint32_t>(std::time(nullptr))); }
