// Morvik: the genetic algorithm workbench.
//   Morvik [FILE.ul]   opens FILE at start-up, as Open would.
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include "shell/prozori/About.h"
#include "shell/prozori/Jezik.h"
#include "shell/prozori/Main.h"
#include "shell/prozori/PraviUpiti.h"
#include "shell/prozori/SplashFm.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    PostaviPraveUpite(&PraviUpiti());
    UcitajPrijevodeQt(app);
    const QPointer<TSplash> splash = PrikaziSplash();
    QApplication::setApplicationName(QStringLiteral("Morvik V0.8"));
    // The desktop finds the menu entry of the windows by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(MORVIK_APP_ID));

    TMainForm glavni;
    glavni.setWindowTitle(QStringLiteral("Morvik V0.8"));
    glavni.AboutBox->Version->setText(QStringLiteral("Version 0.8 R1 Build 30"));

    // The program ends with its main window, whatever else is still shown.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&glavni, &TMainForm::Zatvoren, &app, &QApplication::quit,
                     Qt::QueuedConnection);

    glavni.show();
    // The splash window stays in front until its timer removes it.
    if (splash)
        splash->raise();
    const QStringList argumenti = QApplication::arguments();
    if (argumenti.size() >= 2) {
        const QString datoteka = argumenti.at(1);
        QTimer::singleShot(0, &glavni, [&glavni, datoteka] { glavni.OtvoriSaKomandneLinije(datoteka); });
    }

    return QApplication::exec();
}
