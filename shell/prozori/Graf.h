// The chart window: the run's course from the engine's history (the best
// value with every improvement, the population's mean and worst), and for
// the curve functions the time-series points with the best individual's
// model curve.
#pragma once

#include <QDialog>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <array>

#include "shell/dokument/MorvikDllHeader.h"
#include "run/PovijestRuna.h"

class QCheckBox;
class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class QLogValueAxis;
class QPainter;
class QPushButton;
class QScatterSeries;
class QSpinBox;
class QValueAxis;
class QWidget;

// The pause before the next look at a run, given the time since it started:
// short at first, where a short run ends before a second has passed, then
// growing to a quarter of a second.
int RazmakUzorka(qint64 msOdStarta);

// Functions whose value is a curve model's fit to the time-series points
// (the formula's 31 among them).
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

// The series drawn from a history.
namespace TNizovi {
// The record as a step: each improvement where it was made, held until the
// next, and up to generation doGeneracije (when that is further on).
QList<QPointF> Najbolja(const morvik::PovijestRuna &p, int doGeneracije);
// The population's mean or lowest value at each sample.
QList<QPointF> Srednja(const morvik::PovijestRuna &p);
QList<QPointF> Najlosija(const morvik::PovijestRuna &p);
// How far each point lies below najbolja; points at or above it (and values
// that are not finite) are left out, as a logarithmic axis cannot show them.
QList<QPointF> Udaljenosti(const QList<QPointF> &niz, double najbolja);
// The values at a generation, for the hover text: the record then, and the
// sample nearest to it.
QString Opis(const morvik::PovijestRuna &p, double generacija);
}  // namespace TNizovi

class TGrafFm : public QDialog {
    Q_OBJECT
public:
    explicit TGrafFm(QWidget *parent = nullptr);

    // Nothing to show: another file is open.
    void Ocisti();
    // A new run begins: cleared, and the function and the time-series
    // points taken from the engine. Call before the run starts.
    void NoviRun();
    // A run goes on (after a stop, or from a saved state): its history is
    // shown whole, with the function and points of the engine.
    void Nastavak();
    // Reads the engine's history and its best individual anew.
    void Osvjezi();
    // The run was refused and ran nothing: nothing to show.
    void Odbijen();

    // Saves the charts as a PNG image (at the chosen size) or an SVG
    // drawing, by the chosen name's extension, asking for the name through
    // the dialog seam. True when written.
    bool SpremiSliku();
    // Writes the shown history as CSV, asking for the name. True when written.
    bool IzveziCsv();
    // The charts as one image of the given size.
    QImage Slika(QSize velicina);
    // The charts laid out for the area's size and drawn into it.
    void Nacrtaj(QPainter &p, const QRectF &mjesto);
    bool ZapisiSvg(const QString &ime, QSize velicina);

    const morvik::PovijestRuna &Povijest() const { return povijest_; }
    bool ImaPovijest() const { return imaPovijest_; }
    // The values the shown curve was built from.
    const std::array<double, MaxVarijabli> &XKrivulje() const { return x_; }
    const QList<QPointF> &TockeModela() const { return tockeModela_; }
    const QList<QPointF> &TockeNiza() const { return tockeNiza_; }
    bool ImaKrivulju() const { return krivulja_; }
    // The model chart's title: with the curve's values, each named as the
    // formula names it (x1, x2, ... for a built-in model).
    static QString NaslovModela(const QString &vrijednosti = {});

    QChartView *CVNajbolji;
    QLineSeries *LSNajbolji;
    QLineSeries *LSSrednja;
    QLineSeries *LSNajlosija;
    QValueAxis *OsGeneracija;
    QValueAxis *OsDobrota;
    QLogValueAxis *OsUdaljenost;

    QChartView *CVModel;
    QScatterSeries *SSTocke;
    QLineSeries *LSModel;
    QValueAxis *OsT;
    QValueAxis *OsY;

    QCheckBox *CKSrednja;
    QCheckBox *CKNajlosija;
    QCheckBox *CKLog;
    QPushButton *BBPonistiZum;
    // The values under the mouse.
    QLabel *STVrijednost;
    QSpinBox *SESirina;
    QSpinBox *SEVisina;
    QPushButton *BBSpremi;
    QPushButton *BBCsv;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Iznova(bool izStroja);
    void PrikaziPovijest();
    void PostaviOsi();
    void PostaviLog(bool log);
    // Rebuilds the model curve from the best individual.
    void IzgradiKrivulju();
    void PostaviOsiModela();
    void PrikaziVrijednost(const QPoint &uPogledu);

    morvik::PovijestRuna povijest_;
    bool imaPovijest_ = false;
    int doGeneracije_ = 0;
    bool krivulja_ = false;
    QList<QPointF> tockeNiza_;
    QList<double> apscise_;
    QList<QPointF> tockeModela_;
    std::array<double, MaxVarijabli> x_{};
    // The names of the values (a formula's), taken with the points.
    QStringList imena_;
    // The record the curve was last built for.
    double zadnjaKrivulja_ = 0.0;
    bool imaZadnju_ = false;
    QWidget *okvir_;
};
