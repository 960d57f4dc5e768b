/*
 * Answers the shell's questions to the user with Qt's own modal dialogs, behind the TUpiti
 * interface. Opening and saving both build a QFileDialog, give it the shared settings in pripremi,
 * set their own mode and let izvrsi turn the outcome into an optional path. Printing and printer
 * setup work on one printer object, so what is chosen in one dialog is there when the other opens.
 */
#include "shell/prozori/PraviUpiti.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// Poruka casts these values straight to Qt's enums and back, so numbers that drifted apart would
// show another icon or report another button. The build stops instead.
static_assert(int(TPoruka::Information) == QMessageBox::Information && int(TPoruka::Warning) == QMessageBox::Warning &&
              int(TPoruka::Critical) == QMessageBox::Critical && int(TPoruka::Question) == QMessageBox::Question);
static_assert(int(TPoruka::Ok) == QMessageBox::Ok && int(TPoruka::Yes) == QMessageBox::Yes &&
              int(TPoruka::No) == QMessageBox::No && int(TPoruka::Cancel) == QMessageBox::Cancel);

// The printer settings live as long as the program, as the platform's would;
// never destroyed, since that must not happen after the application object.
QPrinter &Pisac()
{
    static QPrinter *pisac = new QPrinter;
    return *pisac;
}

class TPraviUpiti final : public TUpiti {
public:
    TPoruka::StandardButton Poruka(QWidget *roditelj, TPoruka::Icon ikona, const QString &naslov,
                                   const QString &tekst, TPoruka::StandardButtons gumbi) override
    {
        QMessageBox box(static_cast<QMessageBox::Icon>(ikona), naslov, tekst,
                        QMessageBox::StandardButtons(gumbi.toInt()), roditelj);
        return static_cast<TPoruka::StandardButton>(box.exec());
    }

    std::optional<QString> Otvori(QWidget *roditelj, const TDatotecniDijalog &d) override
    {
        QFileDialog dlg(roditelj, d.naslov);
        pripremi(dlg, d);
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(d.moraPostojati ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        return izvrsi(dlg);
    }

    std::optional<QString> Spremi(QWidget *roditelj, const TDatotecniDijalog &d) override
    {
        QFileDialog dlg(roditelj, d.naslov);
        pripremi(dlg, d);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        // The option is a negative, hence the negation: with pitajZaPrepisivanje true it stays off
        // and the dialog asks before an existing file is taken.
        dlg.setOption(QFileDialog::DontConfirmOverwrite, !d.pitajZaPrepisivanje);
        return izvrsi(dlg);
    }

    QPrinter *Ispis(QWidget *roditelj) override
    {
        QPrintDialog dlg(&Pisac(), roditelj);
        // The printer remains Pisac's and must not be deleted by the caller; null means that the
        // user cancelled.
        return dlg.exec() == QDialog::Accepted ? &Pisac() : nullptr;
    }

    void PostavkeIspisa(QWidget *roditelj) override
    {
        QPageSetupDialog dlg(&Pisac(), roditelj);
        dlg.exec();
    }

private:
    static void pripremi(QFileDialog &dlg, const TDatotecniDijalog &d)
    {
        dlg.setOption(QFileDialog::HideNameFilterDetails, d.samoOpisi);
        dlg.setNameFilter(d.filter);
        if (!d.odabraniFilter.isEmpty())
            dlg.selectNameFilter(d.odabraniFilter);
        dlg.setDefaultSuffix(d.zadanaEkstenzija);
        // A name typed without an extension takes the chosen type's, so that
        // choosing "SVG (*.svg)" saves an SVG.
        QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg, [&dlg, d](const QString &filter) {
            // Matches only a filter ending in one plain pattern: "SVG (*.svg)" gives svg, while
            // "(*.png *.jpg)" and "(*)" do not match and bring back zadanaEkstenzija.
            static const QRegularExpression jedanUzorak(QStringLiteral("\\(\\*\\.(\\w+)\\)$"));
            const QRegularExpressionMatch m = jedanUzorak.match(filter);
            dlg.setDefaultSuffix(m.hasMatch() ? m.captured(1) : d.zadanaEkstenzija);
        });
        dlg.setOption(QFileDialog::ReadOnly, false);
        if (!d.predlozenoIme.isEmpty())
            dlg.selectFile(d.predlozenoIme);
    }

    static std::optional<QString> izvrsi(QFileDialog &dlg)
    {
        // Accepted with nothing selected counts as cancelled, since constFirst needs a list that
        // is not empty.
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return std::nullopt;
        return dlg.selectedFiles().constFirst();
    }
};

}  // namespace

TUpiti &PraviUpiti()
{
    static TPraviUpiti upiti;
    return upiti;
}
