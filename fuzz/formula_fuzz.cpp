// Fuzz target of the formula compiler: any bytes as a formula, of either
// kind, with any Dim. Besides surviving them, it checks what holds for
// every text: the check alone agrees with the compiler, a fault's place lies
// in the text, its message is whole in both languages and what it leaves
// is the objective 0; a compiled
// formula names no more variables than Dim, and a model's value over the
// points is minus the sum of squares of its values at each point alone.
//
// The formula lines of a parameter file too: the bytes taken for a file's
// lines, read into a formula as the engine's reader reads them, which
// always fits its field; written again by the canonical writer, every line
// is a comment to a reader of the keys alone and no longer than a piece it
// reads, and reads back as the same text; and that text then compiled.
//
// Input: 'm' for a model, 'p' for the lines of a file of an objective, 'q'
// of a model (anything else: an objective), two digits of Dim (each byte
// taken modulo 10, Dim modulo 41), then the text or the lines.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "engine/Formula.h"
#include "engine/Matematika.h"
#include "engine/RedoviTeksta.h"
#include "fuzz/Provjera.h"

namespace {

using morvik::fuzz::Isti;
using morvik::fuzz::Provjeri;

FORMULA F;
RADNO_FORMULE R, R1;

namespace polja = morvik::polja;

// The formula that the reader gathers from these bytes: pieces of a line up
// to its line feed or 1023 characters, a CR right before a line feed
// dropped, a NUL ending the piece's text.
std::string Formula(std::string_view datoteka)
{
    static char polje[polja::Formula.Duljina];
    polja::TekstIzRedova tekst(polja::Formula, polje, sizeof polje);
    for (size_t i = 0; i < datoteka.size();) {
        char linija[1024];
        size_t n = 0;
        while (n < 1023 && i < datoteka.size()) {
            char c = datoteka[i++];
            if (c == '\r' && i < datoteka.size() && datoteka[i] == '\n')
                c = datoteka[i++];
            linija[n++] = c;
            if (c == '\n')
                break;
        }
        linija[n] = '\0';
        tekst.Uzmi(linija, std::strlen(linija));
    }
    return polje;
}

// The writer's lines of the text, as a reader of the keys alone takes them.
void ProvjeriRedove(const std::string &tekst)
{
    const std::string redovi = polja::RedoviTeksta(polja::Formula, tekst);
    for (size_t od = 0; od < redovi.size();) {
        const size_t kraj = redovi.find("\r\n", od);
        Provjeri(kraj != std::string::npos);
        const std::string_view red(redovi.data() + od, kraj - od);
        Provjeri(red.size() >= 3 && red.size() <= polja::Formula.NajviseURedu && red[0] == '#');
        Provjeri(red[2] >= 'a' && red[2] <= 'z' && red.find('\n') == std::string_view::npos);
        od = kraj + 2;
    }
    Provjeri(Formula(redovi) == tekst);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *podaci, size_t n)
{
    if (n < 3)
        return 0;
    const int32_t vrsta = podaci[0] == 'm' || podaci[0] == 'q' ? FormulaModela : FormulaCilja;
    const int32_t dim = ((podaci[1] % 10) * 10 + podaci[2] % 10) % 41;
    std::string tekst(reinterpret_cast<const char *>(podaci) + 3, n - 3);
    if (podaci[0] == 'p' || podaci[0] == 'q') {
        tekst = Formula(tekst);
        Provjeri(tekst.size() < polja::Formula.Duljina);
        ProvjeriRedove(tekst);
    }
    const int32_t duljina = static_cast<int32_t>(std::strlen(tekst.c_str()));  // up to a NUL in it

    GRESKA_FORMULE g;
    const bool ok = PrevediFormulu(tekst.c_str(), vrsta, dim, F, g);
    const GRESKA_FORMULE provjera = ProvjeriFormulu(tekst.c_str(), vrsta, dim);
    Provjeri(provjera.Kod == g.Kod && provjera.Mjesto == g.Mjesto && provjera.Duljina == g.Duljina);
    if (!ok) {
        Provjeri(g.Kod > FormulaUredu && g.Kod < BrojKodovaGreskeFormule);
        Provjeri(g.Mjesto >= 0 && g.Duljina >= 0);
        Provjeri(g.Kod == FormulaPreduga || g.Mjesto + g.Duljina <= duljina);
        for (const int32_t jezik : {PorukaEngleski, PorukaHrvatski}) {
            char poruka[512];
            const int32_t m = PorukaFormule(g, jezik, poruka, sizeof poruka);
            Provjeri(m > 0);
            for (const char *oznaka : {"{ime}", "{1}", "{2}", "{h}"})
                Provjeri(std::strstr(poruka, oznaka) == nullptr);
        }
        // What a failed compilation leaves is the objective 0.
        PripremiFormulu(F, R, nullptr, 0);
        const double X[NajviseVarijabliFormule] = {1.0};
        Provjeri(std::bit_cast<uint64_t>(VrijednostFormule(F, R, X)) == 0);
        return 0;
    }
    Provjeri(F.BrojImena <= dim && F.BrojUlaza <= F.BrojImena);
    for (int32_t i = 0; i < F.BrojImena; ++i)
        Provjeri(ImeVarijableFormule(F, i)[0] != '\0');

    double tocke[2 * NajviseTocakaFormule];
    const int32_t brToc = 7;
    for (int32_t j = 0; j < brToc; ++j) {
        tocke[2 * j] = j * 0.75 - 2.0;
        tocke[2 * j + 1] = Sinus(j);
    }
    PripremiFormulu(F, R, tocke, brToc);
    double X[NajviseVarijabliFormule];
    for (const double v : {0.5, -1.25, 3.0, 0.0}) {
        for (int32_t i = 0; i < NajviseVarijabliFormule; ++i)
            X[i] = v * (i + 1);
        const double vrijednost = VrijednostFormule(F, R, X);
        if (vrsta != FormulaModela)
            continue;
        double s = 0.0;
        for (int32_t j = 0; j < brToc; ++j) {
            const double e = ModelFormule(F, R1, X, tocke[2 * j]) - tocke[2 * j + 1];
            s += e * e;
        }
        Provjeri(Isti(vrijednost, -s));
    }
    return 0;
}
