#include "Prozor.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QStatusTipEvent>
#include <QWidget>

void CentrirajNaEkranu(QWidget *prozor)
{
    QScreen *ekran = prozor->screen();
    if (!ekran)
        ekran = QGuiApplication::primaryScreen();
    if (!ekran)
        return;
    QRect okvir = prozor->frameGeometry();
    okvir.moveCenter(ekran->availableGeometry().center());
    prozor->move(okvir.topLeft());
}

bool ProslijediSavjet(QWidget *prozor, QEvent *e)
{
    if (e->type() != QEvent::StatusTip)
        return false;
    QMainWindow *glavni = nullptr;
    if (prozor->parentWidget())
        glavni = qobject_cast<QMainWindow *>(prozor->parentWidget()->window());
    if (!glavni) {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if ((glavni = qobject_cast<QMainWindow *>(w)))
                break;
        }
    }
    if (!glavni)
        return false;
    QStatusTipEvent kopija(static_cast<QStatusTipEvent *>(e)->tip());
    QCoreApplication::sendEvent(glavni, &kopija);
    return true;
}
