/*
 * Builds the points editor on TUnosFm, adding its own numbered captions over the two value columns
 * and leaving the other cells to the base.
 */
#include "shell/prozori/UnosTocaka.h"

#include <QPushButton>

#include "shell/dokument/MorvikDllHeader.h"

TUnosTocakaFm::TUnosTocakaFm(TDokument &dok, QWidget *parent)
    : TUnosFm(dok, {tr("Unos Točaka"), tr("&Unos Točaka :"), 117, 75,
               TUnosTablice::Tocke, true},
              parent),
      SGTocke(Mreza), BBReset(Reset), Bevel1(Crta)
{
    connect(BBReset, &QPushButton::clicked, this, [this] { BBResetClick(); });
    FormActivate();
}

TCrtez TUnosTocakaFm::SGTockeDrawCell(int col, int row) const
{
    // Row 0 shows the column's own number, 1 or 2.
    if (row == 0 && (col == 1 || col == 2))
        return {QString::number(col), 10, 2};
    return CrtezBrojaIVrijednosti(col, row);
}
