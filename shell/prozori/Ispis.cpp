/*
 * Prints the open document and, when its run window is visible, that run's report and chart. Data
 * goes one way: the main window's widgets and document are copied into a plain TSadrzajIspisa,
 * that is turned into HTML in a QTextDocument, and the pages are painted from it onto the printer.
 * Only the first step reads the windows, so the later two work from the copy alone. Text reaches
 * the HTML escaped, through small helpers that build cells, tables, headings and preformatted
 * blocks.
 */
#include "shell/prozori/Ispis.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>

#include "run/Brojevi.h"
#include "shell/dokument/PoljeFormule.h"
#include "shell/dokument/Upiti.h"
#include "shell/kontrole/SpinEdit.h"
#include "shell/prozori/Graf.h"
#include "shell/prozori/Main.h"
#include "shell/prozori/Vrsta.h"

namespace {

// Carries the translation context for this code's free functions, which have no QObject class to
// take tr() from.
struct TIspis {
    Q_DECLARE_TR_FUNCTIONS(TIspis)
};

// Names the chart picture inside the text document: the image is registered under this address and
// the img tag refers to it, so both must use the same constant.
const QUrl AdresaGrafa(QStringLiteral("morvik-ispis:graf"));

// A caption as it reads: "&&" is one "&", any other "&" only marks the key.
QString BezOznakePrecaca(QString natpis)
{
    // The match takes the character after "&" too, so "&&" is consumed as one pair and leaves "&":
    // "&Dim" becomes "Dim" and "A && B" becomes "A & B". An "&" at the very end has nothing after
    // it and stays.
    static const QRegularExpression oznaka(QStringLiteral("&(.)"));
    return natpis.replace(oznaka, QStringLiteral("\\1"));
}

QString Broj(double v) { return QString::fromStdString(morvik::TocanRealni(v)); }

// Blanks kept as they are: a template's or formula's spacing is the user's.
QString Celija(const QString &tekst, const char *oznaka = "td")
{
    // Both texts go in through one arg() call, so a "%1" typed by the user inside the cell is not
    // taken for a placeholder.
    return QStringLiteral("<%1 style=\"white-space: pre-wrap\">%2</%1>").arg(QLatin1String(oznaka), tekst.toHtmlEscaped());
}

// Rows are written as they come; nothing pads or checks them against the header, so the caller
// must give each row as many cells as zaglavlje has.
QString Tablica(const QStringList &zaglavlje, const QList<QStringList> &redovi)
{
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>");
    for (const QString &z : zaglavlje)
        html += Celija(z, "th");
    html += QStringLiteral("</tr>");
    for (const QStringList &red : redovi) {
        html += QStringLiteral("<tr>");
        for (const QString &c : red)
            html += Celija(c);
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

QString Naslov(const QString &tekst) { return QStringLiteral("<h2>%1</h2>").arg(tekst.toHtmlEscaped()); }

QString Predformatirano(const QString &tekst)
{
    return QStringLiteral("<pre>%1</pre>").arg(tekst.toHtmlEscaped());
}

// The charts drawn finer than their layout, so that the print is sharp.
QImage SlikaGrafa(TGrafFm &graf)
{
    // With a model curve the picture is square, otherwise its height is five eighths of the width.
    // The multiplication stands first because 5 / 8 alone is 0 in integers.
    const QSize velicina(SirinaGrafa, graf.ImaKrivulju() ? SirinaGrafa : SirinaGrafa * 5 / 8);
    return graf.Slika(velicina, FinoceGrafa);
}

}  // namespace

// Field values are taken as the widgets show them, while the formula, bounds and points come from
// the document's parameters. Parts that do not apply stay empty, and DokumentIspisa decides by
// that what to leave out.
TSadrzajIspisa SadrzajIspisa(TMainForm &f)
{
    TSadrzajIspisa s;
    s.naslov = f.windowTitle();
    const TDokument &dok = f.Dokument();
    s.datoteka = dok.CurrentFile();
    s.izmijenjen = dok.Modified();
    s.naslovPolja = f.GBParametri->title();
    const auto polje = [&s](const QLabel *natpis, const QString &vrijednost) {
        s.polja << TRedIspisa{BezOznakePrecaca(natpis->text()), vrijednost};
    };
    polje(f.STKako, f.CBKako->currentText());
    polje(f.STReprezent, f.CBReprezent->currentText());
    polje(f.STRBrFje, f.SERBrFje->Text() + QStringLiteral(": ") + f.STOpisFje->text());
    // The first element is spelled std::pair because the list's type is deduced from it; the bare
    // braces after it convert to that type, so every label and field must fit the same pair of
    // pointer types.
    for (const auto &[natpis, broj] : {std::pair{f.STVelPop, f.SEVelPop}, {f.STM, f.SEM}, {f.STBrMut, f.SEBrMut},
                                       {f.STBrojVrsta, f.SEBrojVrsta}, {f.STMaxGen, f.SEMaxGen},
                                       {f.STNIspis, f.SENIspis}, {f.STBrB, f.SEBrB}, {f.STDim, f.SEDim},
                                       {f.STBrToc, f.SEBrToc}})
        polje(natpis, broj->Text());
    polje(f.STFIspis, f.EFIspis->text());

    const TParametri &p = dok.Parametri();
    if (ImaPoljeFormule(p))
        s.formula = TekstFormule(p);
    const QStringList imena = ImenaVarijabli(p);
    // Bounds are indexed from 1. The clamp keeps k inside the arrays whatever Dim holds, and a
    // zero or negative Dim gives no rows.
    for (int k = 1; k <= std::clamp(p.Dim, 0, MaxVarijabli); ++k)
        s.granice << TGranicaIspisa{OznakaVarijable(imena, k), p.DG[k], p.GG[k]};
    for (int k = 1; k <= std::clamp(p.BrToc, 0, MaxTocaka); ++k)
        s.tocke << p.Tocke[k];

    // A run window that was never made or is hidden leaves the run out entirely. The chart window
    // need not be visible itself; it is enough that it has a history to draw.
    if (f.VrstaFm && f.VrstaFm->isVisible()) {
        s.run = true;
        s.stanjeRuna = f.VrstaFm->STNapredak->text();
        s.izvjestaj = f.VrstaFm->TekstIzvjestaja();
        if (f.VrstaFm->GrafFm && f.VrstaFm->GrafFm->ImaPovijest())
            s.graf = SlikaGrafa(*f.VrstaFm->GrafFm);
    }
    return s;
}

// The width sirina is in HTML pixels, the unit of the picture's width and height attributes, and
// it limits only the picture; the text is laid out later by the page size.
std::unique_ptr<QTextDocument> DokumentIspisa(const TSadrzajIspisa &s, qreal sirina)
{
    QString html = QStringLiteral("<h1>%1</h1>").arg(s.naslov.toHtmlEscaped());
    if (s.izmijenjen)
        html += QStringLiteral("<p><i>%1</i></p>")
                    .arg(TIspis::tr("Dokument ima izmjene koje još nisu spremljene u datoteku.").toHtmlEscaped());

    html += Naslov(s.naslovPolja);
    QList<QStringList> redovi;
    for (const TRedIspisa &r : s.polja)
        redovi << QStringList{r.natpis, r.vrijednost};
    html += Tablica({TIspis::tr("Polje"), TIspis::tr("Vrijednost")}, redovi);

    if (!s.formula.isEmpty())
        html += Naslov(TIspis::tr("Formula")) + Predformatirano(s.formula);

    html += Naslov(TIspis::tr("Granice"));
    redovi.clear();
    for (const TGranicaIspisa &g : s.granice)
        redovi << QStringList{g.varijabla, Broj(g.donja), Broj(g.gornja)};
    html += Tablica({TIspis::tr("Varijabla"), TIspis::tr("Donja"), TIspis::tr("Gornja")}, redovi);

    if (!s.tocke.isEmpty()) {
        html += Naslov(TIspis::tr("Točke vremenskog niza"));
        redovi.clear();
        for (qsizetype i = 0; i < s.tocke.size(); ++i)
            redovi << QStringList{QString::number(i + 1), Broj(s.tocke[i].x), Broj(s.tocke[i].y)};
        html += Tablica({TIspis::tr("Točka"), QStringLiteral("t"), QStringLiteral("y")}, redovi);
    }

    if (s.run) {
        html += Naslov(TIspis::tr("Izvođenje"));
        if (!s.stanjeRuna.isEmpty())
            html += QStringLiteral("<p>%1</p>").arg(s.stanjeRuna.toHtmlEscaped());
        html += Predformatirano(s.izvjestaj.isEmpty() ? TIspis::tr("(izvješće je prazno)") : s.izvjestaj);
    }

    auto dok = std::make_unique<QTextDocument>();
    if (!s.graf.isNull()) {
        // Scaled down to the page's width, never up.
        const QSizeF velicina = s.graf.deviceIndependentSize();
        // The size used is the layout size, without the finer pixels. A picture 800 wide on a
        // width of 600 gets the factor 0.75, and one 500 wide keeps 1.0.
        const qreal mjerilo = std::min<qreal>(1.0, sirina / velicina.width());
        dok->addResource(QTextDocument::ImageResource, AdresaGrafa, s.graf);
        html += QStringLiteral("<p><img src=\"%1\" width=\"%2\" height=\"%3\"></p>")
                    .arg(AdresaGrafa.toString())
                    .arg(qRound(velicina.width() * mjerilo))
                    .arg(qRound(velicina.height() * mjerilo));
    }
    dok->setHtml(html);
    dok->setMetaInformation(QTextDocument::DocumentTitle, s.naslov);
    return dok;
}

// Returns false when the printer cannot be started or a new page cannot be begun; pages already
// drawn by then are not taken back.
bool Ispisi(const TSadrzajIspisa &s, QPrinter &pisac)
{
    // A page without margins would print to its edges.
    if (pisac.pageLayout().margins().isNull())
        pisac.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    // HTML pixels are counted at 96 to the inch: a printable width of 170 mm is about 6.69 inches,
    // so some 642 pixels, and the picture may take 626 of them.
    const qreal sirinaTeksta = pisac.pageLayout().paintRect(QPageLayout::Inch).width() * 96.0;
    std::unique_ptr<QTextDocument> dok = DokumentIspisa(s, sirinaTeksta - 16);

    QPainter p;
    if (!p.begin(&pisac))
        return false;
    // Laid out for the printer: its fonts, the pictures scaled to its resolution.
    QAbstractTextDocumentLayout *raspored = dok->documentLayout();
    // Must come before the page size is set and the pages are counted, since line heights and page
    // breaks depend on the printer's metrics.
    raspored->setPaintDevice(&pisac);
    const QFontMetricsF mjera(dok->defaultFont(), &pisac);
    // Two lines are kept for the foot: half a line of space, the foot's own line, and half a line
    // below it.
    const qreal podnozje = 2 * mjera.height();
    const QSizeF stranica(pisac.width(), pisac.height() - podnozje);
    dok->setPageSize(stranica);

    // A page number of 0 means that no range was chosen. With 5 pages, a range of 3 to 9 prints 3
    // to 5, and the foot still says "of 5".
    const int stranica0 = pisac.fromPage() > 0 ? pisac.fromPage() : 1;
    const int broj = dok->pageCount();
    const int stranicaN = pisac.toPage() > 0 ? std::min(pisac.toPage(), broj) : broj;
    const QString ime = QFileInfo(s.datoteka).fileName();
    for (int i = stranica0; i <= stranicaN; ++i) {
        // The printer already stands on a fresh page when painting begins, so a new one is asked
        // for only from the second printed page on.
        if (i > stranica0 && !pisac.newPage())
            return false;
        // Only this page's part of the text, kept off the page's foot.
        p.save();
        // The clip is set before the shift and so is in page coordinates, while okvir.clip below
        // is the same area in document coordinates. With pages 1000 high, page 3 is drawn by
        // moving the text up 2000.
        p.setClipRect(QRectF(QPointF(0, 0), stranica));
        p.translate(0, -(i - 1) * stranica.height());
        QAbstractTextDocumentLayout::PaintContext okvir;
        okvir.clip = QRectF(QPointF(0, (i - 1) * stranica.height()), stranica);
        raspored->draw(&p, okvir);
        // Drops the clip and the shift; the foot lies below the clipped area and would not appear
        // otherwise.
        p.restore();
        p.setFont(dok->defaultFont());
        const QRectF dno(0, stranica.height() + mjera.height() / 2, stranica.width(), mjera.height());
        p.drawText(dno, Qt::AlignLeft, ime);
        p.drawText(dno, Qt::AlignRight, TIspis::tr("Stranica %1 od %2").arg(i).arg(broj));
    }
    return p.end();
}

// Asks for a printer, prints, and reports the outcome: success in the status line, failure in a
// warning. Without an open document it only says so, before any printer dialog.
void IspisiDokument(TMainForm &f)
{
    if (!f.Dokument().Otvoren()) {
        Upiti().Poruka(&f, TPoruka::Information, TIspis::tr("Ispis"),
                       TIspis::tr("Nema otvorenog dokumenta: otvorite ili napravite dokument pa ga ispišite."),
                       TPoruka::Ok);
        return;
    }
    // A null printer ends the command without a message. The pointer is only borrowed and is not
    // deleted here.
    QPrinter *pisac = Upiti().Ispis(&f);
    if (!pisac)
        return;
    // Chooses the wording for both outcomes: a PDF is reported by its file name, anything else by
    // the printer's name.
    const bool uDatoteku = pisac->outputFormat() == QPrinter::PdfFormat;
    // The content is gathered only after the printer has been chosen, so it shows the windows as
    // they are at that moment.
    if (Ispisi(SadrzajIspisa(f), *pisac)) {
        f.StatusLine->showMessage(uDatoteku ? TIspis::tr("Ispisano u datoteku %1.")
                                                  .arg(QDir::toNativeSeparators(pisac->outputFileName()))
                                            : TIspis::tr("Ispis je poslan na pisač %1.").arg(pisac->printerName()));
        return;
    }
    Upiti().Poruka(&f, TPoruka::Warning, TIspis::tr("Ispis"),
                   uDatoteku ? TIspis::tr("Datoteka %1 ne može se zapisati: ispis nije napravljen.")
                                   .arg(QDir::toNativeSeparators(pisac->outputFileName()))
                             : TIspis::tr("Pisač %1 ne može se pokrenuti: ispis nije napravljen.")
                                   .arg(pisac->printerName()),
                   TPoruka::Ok);
}
