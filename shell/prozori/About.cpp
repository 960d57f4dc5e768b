/*
 * Draws the about box at fixed pixel positions, then fits it to its text when it is shown. The
 * constructor leaves Version empty, so the widths are measured in showEvent, through Smjesti, and
 * not at construction. A left click on the picture reaches ProgramIconClick by way of the event
 * filter and opens a question box.
 */
#include "shell/prozori/About.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

#include "shell/prozori/SplashFm.h"
#include "shell/dokument/Upiti.h"

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(tr("About"));
    setFixedSize(340, 258);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 324, 207);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(2);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(4, 4, 140, 150);
    ProgramIcon->setPixmap(SlikaPrograma());
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the dialog watches its events instead.
    ProgramIcon->installEventFilter(this);

    ProductName = new QLabel(QStringLiteral("Morvik"), Panel1);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    ProductName->setGeometry(148, 6, 168, 27);
    ProductName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont pismo(QStringLiteral("URW Chancery L"));
    pismo.setStyleHint(QFont::Cursive);
    pismo.setItalic(true);
    pismo.setBold(true);
    // Font sizes in pixels, like the geometry, keep the text matched to its box whatever the
    // screen's DPI.
    pismo.setPixelSize(21);
    ProductName->setFont(pismo);
    ProductName->setStyleSheet(QStringLiteral("color: red;"));

    Version = new QLabel(Panel1);
    Version->setObjectName(QStringLiteral("Version"));
    Version->setGeometry(155, 40, 130, 15);
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(12);
    arial.setBold(true);
    Version->setFont(arial);

    Copyright = new QLabel(tr("Razvojni tim Morvik"), Panel1);
    Copyright->setObjectName(QStringLiteral("Copyright"));
    Copyright->setGeometry(4, 160, 165, 13);

    Comments = new QLabel(tr("Alfa Build Not For Sale"), Panel1);
    Comments->setObjectName(QStringLiteral("Comments"));
    Comments->setGeometry(4, 182, 160, 13);
    Comments->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Comments->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));

    OKButton = new QPushButton(tr("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(129, 224, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

bool TAboutBox::eventFilter(QObject *objekt, QEvent *e)
{
    if (objekt == ProgramIcon && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        ProgramIconClick();
        // The release is consumed here and does not go on to the label.
        return true;
    }
    return QDialog::eventFilter(objekt, e);
}

// Widens the three labels, then the panel, then the dialog, and centres OK again. With a Version
// text 200 pixels wide, right() is 155 + 200 - 1 = 354, the panel becomes 360, the dialog 376 and
// OK moves to x = 150. Nothing here shrinks a label, so showing the box again keeps the earlier
// width.
void TAboutBox::Smjesti()
{
    for (QLabel *l : {Version, Copyright, Comments})
        l->resize(std::max(l->width(), l->sizeHint().width()), l->height());
    // 324 is the panel's width from the constructor, so short texts leave the box at 340.
    int desno = 324;
    for (QLabel *l : {Version, Copyright, Comments})
        desno = std::max(desno, l->geometry().right() + 6);
    Panel1->resize(desno, Panel1->height());
    setFixedSize(desno + 16, height());
    OKButton->move((width() - OKButton->width()) / 2, OKButton->y());
}

void TAboutBox::showEvent(QShowEvent *e)
{
    Smjesti();
    QDialog::showEvent(e);
}

void TAboutBox::ProgramIconClick()
{
    const auto odgovor = Upiti().Poruka(this, TPoruka::Question, tr("Feature"),
                                        tr("It is not a bug, it is a feature."),
                                        TPoruka::Yes | TPoruka::No);
    if (odgovor == TPoruka::No)
        Upiti().Poruka(this, TPoruka::Warning, tr("Answer"),
                       tr("Wrong answer !"), TPoruka::Ok);
}
