#include "shell/prozori/Prozor.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QStatusTipEvent>
#include <QStyle>
#include <QWidget>

void PrikaziNaVrhu(QWidget *prozor)
{
    if (prozor->isMinimized())
        prozor->setWindowState((prozor->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    prozor->show();
    prozor->raise();
    prozor->activateWindow();
}

void CentrirajNaEkranu(QWidget *prozor)
{
    const QRect zaslon = Zaslon(prozor);
    if (zaslon.isNull())
        return;
    QRect okvir = prozor->frameGeometry();
    okvir.moveCenter(zaslon.center());
    prozor->move(okvir.topLeft());
}

namespace {

// A rectangle of size s whose corner kut stands at p.
QRect Kutom(QSize s, Qt::Corner kut, QPoint p)
{
    QRect r(QPoint(0, 0), s);
    switch (kut) {
    case Qt::TopLeftCorner: r.moveTopLeft(p); break;
    case Qt::TopRightCorner: r.moveTopRight(p); break;
    case Qt::BottomLeftCorner: r.moveBottomLeft(p); break;
    case Qt::BottomRightCorner: r.moveBottomRight(p); break;
    }
    return r;
}

// A minimum that the screen cannot hold gives way to it.
void PopustiNajmanju(QWidget *prozor, QSize stane)
{
    const QSize najmanja = prozor->minimumSize();
    if (najmanja.width() > stane.width() || najmanja.height() > stane.height())
        prozor->setMinimumSize(najmanja.boundedTo(stane.expandedTo(QSize(1, 1))));
}

}  // namespace

QRect Zaslon(const QWidget *prozor)
{
    QScreen *ekran = prozor->screen();
    if (!ekran)
        ekran = QGuiApplication::primaryScreen();
    return ekran ? ekran->availableGeometry() : QRect();
}

QMargins Okvir(const QWidget *prozor, const QWidget *uz)
{
    const auto okvir = [](const QWidget *w) {
        const QRect g = w->geometry(), f = w->frameGeometry();
        return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    };
    const QMargins svoj = okvir(prozor);
    return !prozor->isVisible() && svoj.isNull() ? okvir(uz) : svoj;
}

QRect UnutarZaslona(QRect r, const QRect &zaslon)
{
    r.moveLeft(qMax(zaslon.left(), qMin(r.left(), zaslon.right() + 1 - r.width())));
    r.moveTop(qMax(zaslon.top(), qMin(r.top(), zaslon.bottom() + 1 - r.height())));
    return r;
}

void NaZaslonu(QWidget *prozor)
{
    const QRect zaslon = Zaslon(prozor);
    if (zaslon.isEmpty())
        return;
    const QRect okvir = prozor->frameGeometry();
    const QSize rub = okvir.size() - prozor->size();
    PopustiNajmanju(prozor, zaslon.size() - rub);
    const QSize velicina = okvir.size().boundedTo(zaslon.size());
    const QRect r = UnutarZaslona(QRect(okvir.topLeft(), velicina), zaslon);
    if (r == okvir)
        return;
    prozor->resize(velicina - rub);
    prozor->move(r.topLeft());
}

void SmjestiUz(QWidget *prozor, const QWidget *uz)
{
    const QRect zaslon = Zaslon(uz);
    if (zaslon.isEmpty())
        return;
    const QRect drugi = uz->frameGeometry();
    // A window never shown has no frame yet: the window manager will give it
    // one like the other window's, which must fit on the screen too.
    const QMargins rub = Okvir(prozor, uz);
    QSize okvir(rub.left() + rub.right(), rub.top() + rub.bottom());
    // Neither frame known yet (the other window just mapped): at least a
    // title bar will come, which must not push the window off the screen.
    if (!prozor->isVisible() && okvir.isNull())
        okvir = QSize(0, prozor->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, prozor));
    PopustiNajmanju(prozor, zaslon.size() - okvir);
    const QSize zeljena = prozor->size() + okvir;
    const QSize najmanja = (prozor->minimumSize() + okvir).boundedTo(zaslon.size());

    const auto velicinaZa = [&](const QRect &pojas) {
        return zeljena.boundedTo(pojas.size()).expandedTo(najmanja);
    };
    // Below, above, right and left of the other window, each as large as its
    // free band allows; then the screen's corners at the smallest size.
    const QRect ispod(QPoint(zaslon.left(), drugi.bottom() + 1), zaslon.bottomRight());
    const QRect iznad(zaslon.topLeft(), QPoint(zaslon.right(), drugi.top() - 1));
    const QRect desno(QPoint(drugi.right() + 1, zaslon.top()), zaslon.bottomRight());
    const QRect lijevo(zaslon.topLeft(), QPoint(drugi.left() - 1, zaslon.bottom()));
    const QRect mjesta[] = {
        Kutom(velicinaZa(ispod), Qt::TopLeftCorner, {drugi.left(), ispod.top()}),
        Kutom(velicinaZa(iznad), Qt::BottomLeftCorner, {drugi.left(), iznad.bottom()}),
        Kutom(velicinaZa(desno), Qt::TopLeftCorner, {desno.left(), drugi.top()}),
        Kutom(velicinaZa(lijevo), Qt::TopRightCorner, {lijevo.right(), drugi.top()}),
        Kutom(najmanja, Qt::TopLeftCorner, zaslon.topLeft()),
        Kutom(najmanja, Qt::TopRightCorner, zaslon.topRight()),
        Kutom(najmanja, Qt::BottomLeftCorner, zaslon.bottomLeft()),
        Kutom(najmanja, Qt::BottomRightCorner, zaslon.bottomRight()),
    };
    // The place that hides least of the other window; of equals, the largest.
    const auto povrsina = [](const QRect &p) { return qint64(p.width()) * p.height(); };
    QRect najbolje;
    qint64 najmanjePreklapanje = -1;
    for (const QRect &m : mjesta) {
        const QRect k = UnutarZaslona(m, zaslon);
        const qint64 preklapanje = povrsina(k.intersected(drugi));
        if (najmanjePreklapanje < 0 || preklapanje < najmanjePreklapanje
            || (preklapanje == najmanjePreklapanje && povrsina(k) > povrsina(najbolje))) {
            najmanjePreklapanje = preklapanje;
            najbolje = k;
        }
    }
    prozor->resize(najbolje.size() - okvir);
    prozor->move(najbolje.topLeft());
}

bool ProslijediSavjet(QWidget *prozor, QEvent *e)
{
    if (e->type() != QEvent::StatusTip)
        return false;
    QMainWindow *glavni = nullptr;
    if (prozor->parentWidget())
        glavni = qobject_cast<QMainWindow *>(prozor->parentWidget()->window());
    if (!glavni) {
        // Reached without a parent, or when the parent's window is no QMainWindow, such as a
        // dialog. The cast leaves glavni null after each miss, so it is still null if the loop
        // finds nothing.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if ((glavni = qobject_cast<QMainWindow *>(w)))
                break;
        }
    }
    if (!glavni)
        return false;
    // The event in hand belongs to whoever is delivering it, so a new one carries the text. It can
    // live on the stack because sendEvent returns only after delivery.
    QStatusTipEvent kopija(static_cast<QStatusTipEvent *>(e)->tip());
    QCoreApplication::sendEvent(glavni, &kopija);
    return true;
}
