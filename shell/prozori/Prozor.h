// Small window helpers shared by the workbench's windows.
#pragma once

#include <QMargins>
#include <QRect>

class QEvent;
class QWidget;

// The free area of the screen a window is on (or else of the primary
// screen); empty when there is no screen.
QRect Zaslon(const QWidget *prozor);

// A window's frame around its client area; before the window was first
// shown, the frame of the window it goes beside, which the window manager
// gives it too.
QMargins Okvir(const QWidget *prozor, const QWidget *uz);

// A rectangle moved in the least that puts it on the screen's free area
// (its top left corner first where it is larger than the area).
QRect UnutarZaslona(QRect r, const QRect &zaslon);

// Places a top-level window in the middle of its screen.
void CentrirajNaEkranu(QWidget *prozor);

// Places a top-level window beside another one where it hides least of it:
// in a free band around it, shrunk to fit the band when it must (never below
// its minimum size), or else in a corner of the screen at that size. On a
// screen smaller than its minimum, the minimum gives way to the screen.
void SmjestiUz(QWidget *prozor, const QWidget *uz);

// Keeps a window whole on its screen, frame and all: moved in, and made
// smaller (its minimum too) where the screen is smaller than it. For a
// window whose frame the window manager has just given it.
void NaZaslonu(QWidget *prozor);

// Hints are shown on the main window's status line: hands a status tip
// event that reached one of our own windows on to the main window. Returns
// true when the event was handed on.
bool ProslijediSavjet(QWidget *prozor, QEvent *e);

// Shows a window in front and gives it the input, also when the user has
// minimised it (show() alone leaves a minimised window where it is); a
// maximised window stays maximised.
void PrikaziNaVrhu(QWidget *prozor);
