// The chart window: the best value so far against the generation, and for
// the curve functions the time-series points with the best individual's
// model curve.
#pragma once

#include <QDialog>
#include <QList>
#include <QPointF>

#include <array>

#include "MorvikDllHeader.h"

class QChart;
class QChartView;
class QLineSeries;
class QPushButton;
class QScatterSeries;
class QValueAxis;
class QWidget;

// The best value so far against the generation, as sampled while a run goes
// on. Within one run neither the generation nor the best value ever falls,
// so a sample that is lower in either was taken before the run's population
// was built (the engine still showed the previous run's counter and record):
// such a sample starts the series anew.
class TNizNajboljih {
public:
    enum Ishod {
        Isti,     // same generation and best as the last sample: not kept
        Dodan,    // appended
        Iznova,   // the series was cleared and starts with this sample
    };

    // A sample whose best value is not a finite number is not kept: the
    // chart could not place it.
    Ishod Dodaj(int gen, double najbolja);
    void Obrisi() { tocke_.clear(); }

    const QList<QPointF> &Tocke() const { return tocke_; }
    bool Prazan() const { return tocke_.isEmpty(); }

private:
    QList<QPointF> tocke_;
};

// The pause before the next sample, given the time since the run started:
// short at first, where most progress happens and where a short run ends
// before a second has passed, then growing to a quarter of a second, so that
// a long run adds at most four points a second.
int RazmakUzorka(qint64 msOdStarta);

// Functions whose value is a curve model's fit to the time-series points.
bool JeFunkcijaKrivulje(int rbrFje);

// Abscissae at which the model curve is drawn: n evenly spaced over the
// points' range, and each point's own abscissa, so that the drawn curve
// meets the model exactly where it is compared with the points (the pulse
// model jumps). Sorted, without repeats; empty without points. A range of
// zero width is widened by one on each side.
QList<double> ApscisePrikaza(const double *tocke, int brToc, int n = 200);

// The current function's model for values X at the given abscissae; values
// that are not finite numbers are left out.
QList<QPointF> KrivuljaModela(const QList<double> &apscise, const double *X);

class TGrafFm : public QDialog {
    Q_OBJECT
public:
    explicit TGrafFm(QWidget *parent = nullptr);

    // A new run begins: clears both series and takes the function and the
    // time-series points from the engine. Call before the run starts.
    void NoviRun();
    // One sample of the run's progress; when the best value changed, the
    // curve of the best individual is built anew.
    void Dodaj(int gen, double najbolja);
    // The run is over: a last sample, and the curve rebuilt from the best
    // individual whatever the samples saw (a sample can see a new record a
    // moment before the engine has copied its individual).
    void Kraj(int gen, double najbolja);
    // The run was refused and ran nothing: nothing to show.
    void Odbijen();

    // Saves the chart or charts as a PNG image, asking for the file through
    // the dialog seam. True when an image was written.
    bool SpremiSliku();
    // The chart or charts as one image.
    QImage Slika();

    const TNizNajboljih &Niz() const { return niz_; }
    // The values the shown curve was built from.
    const std::array<double, MaxVarijabli> &XKrivulje() const { return x_; }
    // The points of the shown curve and of the time series.
    const QList<QPointF> &TockeModela() const { return tockeModela_; }
    const QList<QPointF> &TockeNiza() const { return tockeNiza_; }
    bool ImaKrivulju() const { return krivulja_; }

    QChartView *CVNajbolji;
    QLineSeries *LSNajbolji;
    QValueAxis *OsGeneracija;
    QValueAxis *OsDobrota;

    QChartView *CVModel;
    QScatterSeries *SSTocke;
    QLineSeries *LSModel;
    QValueAxis *OsT;
    QValueAxis *OsY;

    QPushButton *BBSpremi;

private:
    void PrikaziNiz();
    // Rebuilds the model curve from the best individual, for the record najbolja.
    void IzgradiKrivulju(double najbolja);
    void PostaviOsiModela();

    TNizNajboljih niz_;
    bool krivulja_ = false;
    QList<QPointF> tockeNiza_;
    QList<double> apscise_;
    QList<QPointF> tockeModela_;
    std::array<double, MaxVarijabli> x_{};
    // The best value the curve was last built for.
    double zadnjaKrivulja_ = 0.0;
    bool imaZadnju_ = false;
    QWidget *okvir_;
};
