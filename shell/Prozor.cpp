/*
 * Places windows on the screen and passes their status tips on to the main window. Both placing
 * functions use the available area of the window's screen, fall back to the primary screen and do
 * nothing if there is none. They work on frame geometry, so title bar and borders count.
 */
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

void SmjestiUz(QWidget *prozor, const QWidget *uz)
{
    QScreen *ekran = uz->screen();
    if (!ekran)
        ekran = QGuiApplication::primaryScreen();
    if (!ekran)
        return;
    const QRect zaslon = ekran->availableGeometry();
    const QRect drugi = uz->frameGeometry();
    const QSize zeljena = prozor->frameGeometry().size();
    // Width and height of the borders: resize() takes the size without them, while the sums below
    // include them.
    const QSize okvir = zeljena - prozor->size();

    enum Strana { Ispod, Iznad, Desno, Lijevo };
    const QRect pojas[] = {
        QRect(QPoint(zaslon.left(), drugi.bottom() + 1), zaslon.bottomRight()),
        QRect(zaslon.topLeft(), QPoint(zaslon.right(), drugi.top() - 1)),
        QRect(QPoint(drugi.right() + 1, zaslon.top()), zaslon.bottomRight()),
        QRect(zaslon.topLeft(), QPoint(drugi.left() - 1, zaslon.bottom())),
    };
    int strana = Ispod;
    qint64 najvise = -1;
    // The strip that shows most of the window wins, and a tie goes to the earlier side. On a
    // 1000x800 screen with the other window 400x300 at the top left, a 500x600 window gets 500x500
    // below but its full size to the right, so Desno is chosen. Strips without area are skipped.
    for (int i = Ispod; i <= Lijevo; ++i) {
        if (!pojas[i].isValid())
            continue;
        const QSize s = zeljena.boundedTo(pojas[i].size());
        if (qint64(s.width()) * s.height() > najvise) {
            najvise = qint64(s.width()) * s.height();
            strana = i;
        }
    }
    const QRect &p = pojas[strana];
    // Shrinks to fit the strip, but not below half the wanted size in either direction; the result
    // may then overlap the other window.
    QRect r(QPoint(0, 0), zeljena.boundedTo(p.size()).expandedTo(zeljena / 2));
    switch (strana) {
    case Ispod: r.moveTopLeft({drugi.left(), p.top()}); break;
    case Iznad: r.moveBottomLeft({drugi.left(), p.bottom()}); break;
    case Desno: r.moveTopLeft({p.left(), drugi.top()}); break;
    case Lijevo: r.moveTopRight({p.right(), drugi.top()}); break;
    }
    // Kept on the screen.
    r.moveLeft(qMax(zaslon.left(), qMin(r.left(), zaslon.right() + 1 - r.width())));
    // The outer qMax lets the top edge win when the window is taller than the screen.
    r.moveTop(qMax(zaslon.top(), qMin(r.top(), zaslon.bottom() + 1 - r.height())));
    prozor->resize(r.size() - okvir);
    prozor->move(r.topLeft());
}

bool ProslijediSavjet(QWidget *prozor, QEvent *e)
{
    if (e->type() != QEvent::StatusTip)
        return false;
    QMainWindow *glavni = nullptr;
    if (prozor->parentWidget())
        glavni = qobject_cast<QMainWindow *>(prozor->parentWidget()->window());
    // Without a main window among the parents, the first one among the top-level widgets is taken.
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
