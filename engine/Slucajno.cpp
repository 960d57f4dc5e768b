#include "Slucajno.h"

#include <ctime>

#include "Stanje.h"

void PostaviSjeme(uint32_t sjeme) { StanjeGeneratora = sjeme; }

void InitMorvik() { PostaviSjeme(static_cast<uint32_t>(std::time(nullptr))); }

int32_t Slucajno15()
{
    StanjeGeneratora = StanjeGeneratora * 22695477u + 1u;
    return static_cast<int32_t>((StanjeGeneratora >> 16) & 0x7FFFu);
}

uint32_t Slucajno30()
{
    const uint32_t nizi = static_cast<uint32_t>(Slucajno15());
    const uint32_t visi = static_cast<uint32_t>(Slucajno15());
    return (visi << 15) | nizi;
}

uint32_t SlucajnoDo(uint32_t n) { return Slucajno30() % n; }

double SlucajnoIzmedu(double a, double b)
{
    const double d = Slucajno15();
    return d * (1.0 / 32767.0) * (b - a) + a;
}
