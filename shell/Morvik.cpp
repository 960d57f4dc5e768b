// Morvik: the genetic algorithm workbench.
//   Morvik [--lang hr|en] [FILE.ul]   opens FILE at start-up, as Open would;
//   --lang chooses the language of this start.
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <cstdio>

#include "shell/prozori/About.h"
#include "shell/prozori/Jezik.h"
#include "shell/prozori/Main.h"
#include "shell/prozori/PraviUpiti.h"
#include "shell/prozori/SplashFm.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    PostaviPraveUpite(&PraviUpiti());
    QStringList argumenti = QApplication::arguments();
    const std::optional<QString> jezik = JezikIzArgumenata(argumenti);
    if (jezik && KodJezika(*jezik).isEmpty())
        std::fprintf(stderr, "Morvik: --lang takes hr (Croatian) or en (English), not \"%s\"\n",
                     qPrintable(*jezik));
    const QString kod =
        JezikPokretanja(jezik.value_or(QString()), IzabraniJezik(), qEnvironmentVariable("LANGUAGE"));
    if (!PostaviJezik(app, kod))
        std::fprintf(stderr, "Morvik: translations for \"%s\" are missing; their texts stay untranslated\n",
                     qPrintable(kod));
    const QPointer<TSplash> splash = PrikaziSplash();
    QApplication::setApplicationName(QStringLiteral("Morvik V0.8"));
    // The desktop finds the menu entry of the windows by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(MORVIK_APP_ID));

    TMainForm glavni;
    glavni.setWindowTitle(QStringLiteral("Morvik V0.8"));
    glavni.AboutBox->Version->setText(
        QCoreApplication::translate("TAboutBox", "Version 0.8 R1 Build 30"));

    // The program ends with its main window, whatever else is still shown.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&glavni, &TMainForm::Zatvoren, &app, &QApplication::quit,
                     Qt::QueuedConnection);

    glavni.show();
    // The splash window stays in front until its timer removes it.
    if (splash)
        splash->raise();
    if (argumenti.size() >= 2) {
        const QString datoteka = argumenti.at(1);
        QTimer::singleShot(0, &glavni, [&glavni, datoteka] { glavni.OtvoriSaKomandneLinije(datoteka); });
    }

    return QApplication::exec();
}
