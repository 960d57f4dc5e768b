// The chart window: the run's course from its history (the best value with
// every improvement, the population's mean and worst), and for the curve
// functions the time-series points with the best individual's model curve.
// It shows the looks at a run that the run window's controller hands it.
#pragma once

#include <QDialog>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <array>

#include "shell/dokument/MorvikDllHeader.h"
#include "shell/dokument/UpravljacRuna.h"
#include "run/PovijestRuna.h"

class QCheckBox;
class QChart;
class QChartView;
class QLabel;
class QPainter;
class QLineSeries;
class QLogValueAxis;
class QPushButton;
class QScatterSeries;
class QSpinBox;
class QValueAxis;
class QWidget;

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

    // Cleared for a run of the given function and points; nothing to show
    // without podaci (another file, or a run refused before it ran).
    void Iznova(const TPodaciRuna *podaci);
    void Ocisti() { Iznova(nullptr); }
    bool ImaPodatke() const { return imaPodatke_; }
    // A look at the run: its history, and the model of its best.
    void Osvjezi(const TSnimkaRuna &snimka);
    // The last look shown again (the axes after a change of view).
    void Osvjezi() { Osvjezi(snimka_); }

    // Saves the charts as a PNG image (at the chosen size) or an SVG
    // drawing, by the chosen name's extension, asking for the name through
    // the dialog seam. True when written.
    bool SpremiSliku();
    // Writes the shown history as CSV, asking for the name; for a curve
    // model also its fit beside it (ImeCsvModela). True when written.
    bool IzveziCsv();
    // The fit of the shown model as CSV: a header "t,y,model,residual",
    // then a row per time-series point with its value, the model's value
    // there and y minus it, in the shortest form that reads back exactly
    // (a model value that is no finite number as written, "nan" or "inf").
    QByteArray CsvModela() const;
    // Where IzveziCsv writes the fit: "-model" before the extension.
    static QString ImeCsvModela(const QString &ime);
    // The shown charts drawn into the rectangle, one above the other (for a
    // printed page as for a saved image).
    void Nacrtaj(QPainter &p, const QRectF &kamo);
    // The charts as one image laid out at the given size, drawn finoca times
    // finer (its device pixel ratio), so that a print is sharp.
    QImage Slika(QSize velicina, int finoca = 1);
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
    bool event(QEvent *e) override;

private:
    void PrikaziPovijest();
    void PostaviOsi();
    void PostaviLog(bool log);
    // Rebuilds the model curve from the best individual.
    void IzgradiKrivulju();
    void PostaviOsiModela();
    void PrikaziVrijednost(const QPoint &uPogledu);

    TSnimkaRuna snimka_;
    bool imaPodatke_ = false;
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
    // Shown, and its frame not yet seen: the window manager's frame may
    // push it off the screen where it was placed without one.
    bool cekaOkvir_ = false;
};
