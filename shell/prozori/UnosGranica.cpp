/*
 * Gives the shared dialog its bounds texts, its column headers and row labels with variable names.
 * Painting asks Imena for the names, which are worked out again only when the function number,
 * dimension or formula has changed.
 */
#include "shell/prozori/UnosGranica.h"

#include <QLabel>
#include <QPushButton>

#include "shell/dokument/Dokument.h"
#include "shell/dokument/MorvikDllHeader.h"
#include "shell/dokument/PoljeFormule.h"

TUnosGranicaFm::TUnosGranicaFm(TDokument &dok, QWidget *parent)
    : TUnosFm(dok, {tr("Unos Granica"), tr("&Unos Granica:"), 85, 65,
                    TUnosTablice::Granice, false}, parent),
      SGGranice(Mreza), BtnReset(Reset), Bevel2(Crta)
{
    Label1->setToolTip(tr("Unos donjih i gornjih granica"));
    // The label sizes itself to its text.
    Label1->adjustSize();
    BtnReset->setStatusTip(tr("Postavi obje granice na nulu"));
    connect(BtnReset, &QPushButton::clicked, this, [this] { BtnResetClick(); });
    FormActivate();
}

// Cells not handled here fall through to the shared drawing, so a row without a name shows its
// bare number.
TCrtez TUnosGranicaFm::SGGraniceDrawCell(int col, int row) const
{
    if (row == 0 && col == 1)
        return {tr("Donje"), 2, 2};
    if (row == 0 && col == 2)
        return {tr("Gornje"), 2, 2};
    // A formula's variable: its number and its name.
    if (col == 0 && row >= 1 && row <= Imena().size())
        return {QString::number(row) + QLatin1Char(' ') + Imena().at(row - 1), 4, 2};
    return CrtezBrojaIVrijednosti(col, row);
}

const QStringList &TUnosGranicaFm::Imena() const
{
    const TParametri &p = dok_.Parametri();
    // The blanks keep the numbers apart: function 1 with Dim 12 and function 11 with Dim 2 would
    // otherwise both begin with 112.
    const QByteArray kljuc = QByteArray::number(p.RbrFje) + ' ' + QByteArray::number(p.Dim) + ' ' + p.Formula;
    if (kljuc != kljucImena_) {
        kljucImena_ = kljuc;
        imena_ = ImenaVarijabli(p);
    }
    return imena_;
}
