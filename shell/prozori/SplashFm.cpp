/*
 * Paints the program's picture with QPainter and shows it above the name in a frameless window.
 * PrikaziSplash sets the wait cursor and forces the window onto the screen; the single-shot timer
 * started in the constructor later gives the cursor back, hides the window and has it deleted. The
 * cursor is set in one function and restored in the other, so the two calls must stay paired.
 */
#include "shell/prozori/SplashFm.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <cmath>

namespace {

// The curve on the picture: a landscape with many local maxima.
double Krivulja(double x)
{
    // The weights add up to 1, so the result stays within -1 and 1. SlikaPrograma relies on that
    // to keep the curve between y = 110 and y = 350, inside the picture.
    return 0.55 * std::sin(3.1 * x) + 0.3 * std::sin(7.3 * x + 1.0) + 0.15 * std::sin(17.0 * x);
}

}  // namespace

QPixmap SlikaPrograma()
{
    // A search landscape with a population on it and the best one marked,
    // in a few plain colours like the old 16-colour bitmaps.
    constexpr int Velicina = 400;
    QPixmap slika(Velicina, Velicina);
    slika.fill(QColor(0, 0, 128));
    QPainter p(&slika);
    p.setRenderHint(QPainter::Antialiasing);

    p.setPen(QPen(QColor(0, 128, 128), 1));
    for (int i = 20; i < Velicina; i += 40) {
        p.drawLine(i, 0, i, Velicina);
        p.drawLine(0, i, Velicina, i);
    }

    const auto tockaKrivulje = [](double x) {
        // Takes x from 0 to 1 across pixels 20 to 380. Pixel rows grow downwards, so the height is
        // subtracted.
        return QPointF(20.0 + x * 360.0, 230.0 - Krivulja(x * 2.0) * 120.0);
    };
    QPainterPath put(QPointF(20.0, 380.0));
    for (int i = 0; i <= 360; ++i)
        put.lineTo(tockaKrivulje(i / 360.0));
    put.lineTo(380.0, 380.0);
    put.closeSubpath();
    p.setPen(QPen(QColor(0, 255, 0), 3));
    p.setBrush(QColor(0, 128, 0));
    p.drawPath(put);

    // najboljiX is kept on the 0 to 1 scale of tockaKrivulje, which doubles it; i / 180 is that
    // same doubled value, so the mark lands on the drawn curve.
    double najboljiX = 0.0;
    for (int i = 0; i <= 360; ++i)
        if (Krivulja(i / 180.0) > Krivulja(najboljiX * 2.0))
            najboljiX = i / 360.0;

    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 0, 0));
    for (int i = 0; i < 14; ++i) {
        // Steps of the golden ratio's fraction, wrapped at 1, scatter the points evenly without a
        // random generator: 0.07, 0.688, 0.306 and so on.
        const double x = std::fmod(0.07 + i * 0.6180339887, 1.0);
        p.drawEllipse(tockaKrivulje(x), 7.0, 7.0);
    }
    p.setBrush(QColor(255, 255, 0));
    const QPointF vrh = tockaKrivulje(najboljiX);
    p.drawEllipse(vrh, 11.0, 11.0);
    p.setPen(QPen(QColor(255, 255, 0), 2));
    p.drawLine(vrh + QPointF(0, -18), vrh + QPointF(0, -60));
    p.drawLine(vrh + QPointF(0, -18), vrh + QPointF(-8, -30));
    p.drawLine(vrh + QPointF(0, -18), vrh + QPointF(8, -30));

    QFont f(QStringLiteral("Sans Serif"));
    f.setPixelSize(56);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRect(0, 14, Velicina, 80), Qt::AlignCenter, QStringLiteral("max f(x)"));
    return slika;
}

TSplash::TSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Splash"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(412, 459);
    QPalette bijela = palette();
    bijela.setColor(QPalette::Window, Qt::white);
    setPalette(bijela);
    setAutoFillBackground(true);

    auto *okvir = new QFrame(this);
    okvir->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    okvir->setLineWidth(3);
    okvir->setGeometry(rect());

    Slika = new QLabel(okvir);
    Slika->setPixmap(SlikaPrograma());
    Slika->setGeometry(3, 3, 406, 400);
    Slika->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    Naziv = new QLabel(QStringLiteral("Morvik"), okvir);
    // The label starts at y = 395 while the picture reaches down to 403. Created later, it lies on
    // top, and its filled background covers the overlap.
    Naziv->setGeometry(3, 459 - 3 - 61, 406, 61);
    Naziv->setAlignment(Qt::AlignCenter);
    Naziv->setAutoFillBackground(true);
    QFont pismo(QStringLiteral("URW Chancery L"));
    pismo.setStyleHint(QFont::Cursive);
    pismo.setItalic(true);
    pismo.setPixelSize(48);
    Naziv->setFont(pismo);
    QPalette crvena = Naziv->palette();
    crvena.setColor(QPalette::WindowText, Qt::red);
    crvena.setColor(QPalette::Window, Qt::white);
    Naziv->setPalette(crvena);

    if (const QScreen *zaslon = QGuiApplication::primaryScreen())
        move(zaslon->availableGeometry().center() - rect().center());

    TSplashFm = new QTimer(this);
    TSplashFm->setInterval(2000);
    TSplashFm->setSingleShot(true);
    connect(TSplashFm, &QTimer::timeout, this, &TSplash::TSplashFmTimer);
    TSplashFm->start();
}

void TSplash::TSplashFmTimer()
{
    QApplication::restoreOverrideCursor();
    TSplashFm->stop();
    hide();
    // The timer whose signal is being handled is a child of this window, so deletion has to wait
    // for the event loop.
    deleteLater();
}

TSplash *PrikaziSplash()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto *splash = new TSplash;
    splash->show();
    // show() alone leaves the painting to the event loop; without these two calls the window could
    // stay blank while the start-up work goes on.
    splash->repaint();
    QApplication::processEvents();
    return splash;
}
