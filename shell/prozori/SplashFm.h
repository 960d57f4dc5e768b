// The splash window shown while the program starts, and the program's picture.
#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;
class QTimer;

class TSplash : public QWidget {
    Q_OBJECT
public:
    explicit TSplash(QWidget *parent = nullptr);

    QLabel *Slika;
    QLabel *Naziv;
    QTimer *TSplashFm;

private:
    void TSplashFmTimer();
};

// Shows the busy cursor and the splash window before any other window exists.
// The window destroys itself at its timer's tick.
TSplash *PrikaziSplash();

// The program's picture, 400 by 400 pixels, drawn here.
QPixmap SlikaPrograma();
