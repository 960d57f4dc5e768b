// The plots of an experiment, drawn with QPainter on any paint device: a box
// plot of the best value per configuration and, when the runs kept their
// histories, the median best value by generation with its interquartile
// band and, with targets, the share of runs that had reached them by each
// number of evaluations (or generations, when the evaluations are not
// known). The drawing needs a QGuiApplication (its fonts), not a display:
// the offscreen platform will do.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QColor>
#include <QRectF>
#include <QSize>

#include "exp/Analiza.h"
#include "exp/Baza.h"
#include "exp/Statistika.h"

class QPainter;

namespace morvik::exp {

struct PodaciGrafa {
    // The plots' words; the terminal program's are these, the workbench
    // sets its own language's.
    struct Natpisi {
        std::string Kutije = "Best value of each run, per configuration";
        std::string Konvergencija = "Median best value by generation (band: quartiles)";
        std::string Vrijednost = "best value";
        std::string Generacija = "generation";
        std::string Cilj = "target";
        std::string DoCilja = "Share of runs that reached the target";
        std::string DoCiljeva = "Share of (run, target) pairs reached, over the targets";
        std::string Udio = "share of runs";
        std::string Evaluacija = "evaluations";
    } N;

    struct Konfiguracija {
        std::string Ime;                               // k01
        std::string Opis;                              // VELPOP=50
        std::vector<double> Vrijednosti;               // best values, sorted
        std::vector<TockaKonvergencije> Konvergencija;  // empty without histories
        // With targets: the share reached by each X, and the largest X of a
        // run, to which the last share holds.
        std::vector<Stepenica> DoCilja;
        double NajviseX = 0.0;
    };
    std::vector<Konfiguracija> Konfiguracije;
    std::vector<double> Ciljevi;
    Os OsDoCilja = Os::Generacije;

    bool ImaKonvergenciju() const;
    // Targets, and runs whose course is known.
    bool ImaDoCilja() const;
};

// The analysis gives the targets and the distributions over them.
PodaciGrafa PripremiGraf(const std::vector<ZapisKonfiguracije> &konfiguracije, const std::vector<ZapisRuna> &runovi,
                         const Analiza &a);

// The colour of the i-th configuration, the same in both plots.
QColor BojaKonfiguracije(std::size_t i);

// Each into its rectangle, title, axes and labels included.
void NacrtajKutije(QPainter &p, const QRectF &okvir, const PodaciGrafa &g);
void NacrtajKonvergenciju(QPainter &p, const QRectF &okvir, const PodaciGrafa &g);
void NacrtajDoCilja(QPainter &p, const QRectF &okvir, const PodaciGrafa &g);

// The whole picture: the box plot, and beside it the curves when there are
// any: the convergence, then the distributions to the targets.
QSize VelicinaGrafa(const PodaciGrafa &g);
void NacrtajGraf(QPainter &p, const QRectF &okvir, const PodaciGrafa &g);

// Writes the picture as PNG or SVG, chosen by the name's extension (.png or
// .svg in any case), replacing the file only once it is complete. The
// reason on failure, empty on success.
std::string SpremiGraf(const std::string &put, const PodaciGrafa &g);

// Whether the name ends in .png or .svg.
bool PodrzanGraf(const std::string &put);

}  // namespace morvik::exp
