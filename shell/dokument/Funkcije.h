// What each function number means, in words for the panel.
#pragma once

#include <QString>
#include <QtGlobal>

// The objective function's formula or name for a function number; for a
// number that is no function, a warning that the objective is then always 0
// (a run is still possible).
QString OpisFunkcije(qint32 rbrFje);

// True for the numbers that name a function (0 to 7, 10, 11, 20, 21, 22, 25,
// 30, 31).
bool PostojiFunkcija(qint32 rbrFje);

// The layout of Dim that a curve model takes ("Dim = 2 + 3n: ..."), and
// whether dim has it; with a warning naming the nearest Dim that fit when
// it has not. Empty for a function that takes any Dim.
struct TRaspored {
    QString Opis;
    QString Upozorenje;
    bool Odgovara() const { return Upozorenje.isEmpty(); }
};
TRaspored RasporedFunkcije(qint32 rbrFje, qint32 dim);
