#include "ThreadVrsta.h"

#include <exception>

#include "MorvikDllHeader.h"

TVrsta::TVrsta(QObject *parent) : QThread(parent) {}

QString TVrsta::Opis(Ishod ishod, int kod, int rbrGen, int maxGen, const QString &iznimka)
{
    switch (ishod) {
    case Zaustavljen:
    case Zavrsen:
        return {};
    case Odbijen:
        return QString::fromUtf8("Morvik nije pokrenut: ") + PorukaProvjere(kod);
    case Prekinut:
        return QString::fromUtf8(
                   "Izvođenje je prekinuto greškom u generaciji %1 od %2; završni zapis nije upisan.")
            .arg(rbrGen)
            .arg(maxGen);
    case Iznimka:
        return iznimka.isEmpty()
                   ? QString::fromUtf8("Izvođenje je prekinuto nepoznatom greškom.")
                   : QString::fromUtf8("Izvođenje je prekinuto greškom: %1").arg(iznimka);
    }
    return {};
}

TVrsta::Ishod TVrsta::Razvrstaj(bool iznimka, int kod, int next, int rbrGen, int maxGen)
{
    if (iznimka)
        return Iznimka;
    if (kod != MORVIK_PARAMETRI_U_REDU)
        return Odbijen;
    if (next == 2)
        return Zaustavljen;
    // A run that was not stopped ends with Next = 3 after all its
    // generations; the engine catches a failure in the loop and also sets 3,
    // but earlier.
    if (next == 3 && rbrGen < maxGen)
        return Prekinut;
    return Zavrsen;
}

void TVrsta::run()
{
    // The engine refuses parameters without writing anything; ask first so
    // that such a refusal can be told apart from a run that failed.
    const int32_t kod = ProvjeriParametre();
    bool baceno = false;
    QString iznimka;
    try {
        vrsta();
    } catch (const std::exception &e) {
        baceno = true;
        iznimka = QString::fromLocal8Bit(e.what());
    } catch (...) {
        baceno = true;
    }

    const int32_t rbrGen = VratiRbrGen();
    const int32_t maxGen = VratiMaxGen();
    const Ishod ishod = Razvrstaj(baceno, kod, VratiNext(), rbrGen, maxGen);
    emit Gotov(ishod, Opis(ishod, kod, rbrGen, maxGen, iznimka));
}
