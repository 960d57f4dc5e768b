#include "Vrsta.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <algorithm>

#include "Cp1250.h"
#include "Graf.h"
#include "MorvikDllHeader.h"
#include "Prozor.h"
#include "ThreadVrsta.h"
#include "Upiti.h"

namespace {

QFont Arial(int piksela)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(piksela);
    return f;
}

}  // namespace

TVrstaFm::TVrstaFm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Morvik"));
    setFixedSize(616, 325);

    STDat = new QLabel(QStringLiteral("&Datoteka:"), this);
    STDat->setGeometry(8, 10, 63, 22);
    STDat->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    STDat->setFont(Arial(12));
    STDat->setStatusTip(QString::fromUtf8("U koju datoteku će biti izlaz Morvik"));

    EDat = new QLineEdit(this);
    EDat->setGeometry(78, 12, 500, 22);
    EDat->setReadOnly(true);
    EDat->setFont(Arial(12));
    STDat->setBuddy(EDat);

    SBDat = new QPushButton(QStringLiteral("..."), this);
    SBDat->setGeometry(584, 10, 25, 25);
    SBDat->setAutoDefault(false);
    connect(SBDat, &QPushButton::clicked, this, [this] { SBDatClick(); });

    STIzlaz = new QLabel(QStringLiteral("&Izlaz:"), this);
    STIzlaz->setGeometry(8, 42, 63, 22);
    STIzlaz->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    STIzlaz->setFont(Arial(12));
    STIzlaz->setStatusTip(QStringLiteral("Izlaz Genetskog Algoritma"));

    MIzlaz = new QPlainTextEdit(this);
    MIzlaz->setGeometry(78, 42, 500, 161);
    MIzlaz->setReadOnly(true);
    MIzlaz->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MIzlaz->setFont(Arial(11));
    STIzlaz->setBuddy(MIzlaz);

    QStyle *s = style();
    BBStart = new QPushButton(s->standardIcon(QStyle::SP_MediaPlay), QStringLiteral("S&tart"), this);
    BBStart->setGeometry(78, 220, 75, 25);
    BBStart->setDefault(true);
    connect(BBStart, &QPushButton::clicked, this, [this] { BBStartClick(); });

    BBNext = new QPushButton(s->standardIcon(QStyle::SP_MediaSeekForward), QStringLiteral("&Next"),
                             this);
    BBNext->setGeometry(153, 220, 75, 25);
    connect(BBNext, &QPushButton::clicked, this, [this] { BBNextClick(); });

    BBStop = new QPushButton(s->standardIcon(QStyle::SP_MediaStop), QStringLiteral("&Stop"), this);
    BBStop->setGeometry(228, 220, 75, 25);
    connect(BBStop, &QPushButton::clicked, this, [this] { BBStopClick(); });

    BBClose = new QPushButton(s->standardIcon(QStyle::SP_DialogCancelButton),
                              QStringLiteral("Close"), this);
    BBClose->setGeometry(303, 220, 75, 25);
    connect(BBClose, &QPushButton::clicked, this, [this] { BBCloseClick(); });

    STPoruka = new QLabel(this);
    STPoruka->setGeometry(384, 206, 228, 46);
    STPoruka->setWordWrap(true);
    STPoruka->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    STPoruka->setFont(Arial(11));
    QPalette pl = STPoruka->palette();
    pl.setColor(QPalette::WindowText, QColor(128, 0, 0));
    STPoruka->setPalette(pl);

    PBNapredak = new QProgressBar(this);
    PBNapredak->setGeometry(78, 256, 420, 20);
    PBNapredak->setRange(0, 1);
    PBNapredak->setValue(0);

    BBGraf = new QPushButton(QStringLiteral("&Graf"), this);
    BBGraf->setGeometry(503, 253, 75, 25);
    BBGraf->setAutoDefault(false);
    connect(BBGraf, &QPushButton::clicked, this, [this] { BBGrafClick(); });

    STNapredak = new QLabel(this);
    STNapredak->setGeometry(78, 282, 531, 36);
    STNapredak->setWordWrap(true);
    STNapredak->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    STNapredak->setFont(Arial(12));

    TMNapredak = new QTimer(this);
    TMNapredak->setInterval(RazmakUzorka(0));
    connect(TMNapredak, &QTimer::timeout, this, &TVrstaFm::Osvjezi);

    GrafFm = new TGrafFm(this);

    BBStart->setEnabled(false);
    BBNext->setEnabled(false);
    BBStop->setEnabled(false);

    // The program may end while a run goes on: the run must leave the engine
    // before the library and the windows go away.
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                &TVrstaFm::StopAndWait);
}

TVrstaFm::~TVrstaFm() { StopAndWait(); }

bool TVrstaFm::RunInProgress() const { return Radnik && Radnik->isRunning(); }

void TVrstaFm::StopAndWait()
{
    if (!RunInProgress())
        return;
    PostaviNext(2);
    CekajRadnika();
}

void TVrstaFm::CekajRadnika()
{
    // After a stop request the engine leaves at the end of the generation in
    // progress, so this wait is short.
    if (Radnik)
        Radnik->wait();
}

void TVrstaFm::Odbij(const QString &razlog)
{
    Upiti().Poruka(this, QMessageBox::Information, QStringLiteral("Morvik"), razlog,
                   QMessageBox::Ok);
}

QString TVrstaFm::ImeZadnjegZapisa() const
{
    const QString izlaz = EDat->text();
    return izlaz.left(izlaz.lastIndexOf(QLatin1Char('/')) + 1) + QStringLiteral("TEMP.$$$");
}

void TVrstaFm::FormShow()
{
    BBStart->setEnabled(RunActive);
    BBNext->setEnabled(RunActive);
    BBStop->setEnabled(RunActive);
    BBClose->setEnabled(true);
    MIzlaz->clear();
    EDat->clear();
    STPoruka->clear();
    if (!RunInProgress()) {
        PBNapredak->setValue(0);
        STNapredak->clear();
    }
}

bool TVrstaFm::FormCloseQuery() { return CloseAllowed; }

void TVrstaFm::SBDatClick()
{
    if (RunInProgress()) {
        if (RunActive) {
            Odbij(QString::fromUtf8(
                "Morvik radi: izlazna datoteka ne može se mijenjati dok traje izvođenje. "
                "Najprije pritisnite Stop."));
            return;
        }
        // Stop was pressed; the worker is finishing its generation.
        CekajRadnika();
    }

    TDatotecniDijalog d;
    d.naslov = QStringLiteral("Izlazna Datoteka");
    d.filter = QStringLiteral("Morvik Izlazna Datoteka (*.out);;Sve Datoteke (*.*)");
    d.odabraniFilter = QStringLiteral("Morvik Izlazna Datoteka (*.out)");
    d.zadanaEkstenzija = QStringLiteral("out");
    d.predlozenoIme = ZadnjiIzbor;
    d.pitajZaPrepisivanje = true;

    std::optional<QString> izbor;
    for (;;) {
        izbor = Upiti().Spremi(this, d);
        if (!izbor)
            return;
        // A read-only file is refused and the dialog offered again; so is a
        // path longer than the engine keeps, which would send the report to
        // a file of a cut name.
        const QFileInfo fi(*izbor);
        QString razlog;
        if (QFile::encodeName(*izbor).size() > MaxImenaDatoteke)
            razlog = QString::fromUtf8("Put je predug: najviše %1 znakova.").arg(MaxImenaDatoteke);
        else if (fi.exists() && !fi.isWritable())
            razlog = QString::fromUtf8("Datoteka je samo za čitanje. Odaberite drugo ime.");
        if (razlog.isEmpty())
            break;
        Upiti().Poruka(this, QMessageBox::Warning, QStringLiteral("Izlazna Datoteka"),
                       *izbor + QLatin1Char('\n') + razlog, QMessageBox::Ok);
        d.predlozenoIme = *izbor;
    }
    ZadnjiIzbor = *izbor;

    RunActive = false;
    BBNext->setEnabled(false);
    BBStart->setEnabled(true);
    BBStop->setEnabled(false);
    EDat->setText(*izbor);
    PostaviImeIzlaz(QFile::encodeName(EDat->text()).constData());
    MIzlaz->clear();
    STPoruka->clear();
}

void TVrstaFm::BBStartClick()
{
    if (RunInProgress()) {
        if (RunActive) {
            Odbij(QString::fromUtf8("Morvik već radi: novo izvođenje može početi tek nakon Stop."));
            return;
        }
        // Stop was pressed and the worker may still be in its last
        // generation: the 1 posted below must not reach it.
        CekajRadnika();
    }

    RunActive = true;
    BBStart->setEnabled(false);
    BBNext->setEnabled(true);
    BBStop->setEnabled(true);
    if (!EDat->text().isEmpty())
        QFile::remove(EDat->text());
    PostaviNext(1);
    InitMorvik();
    STPoruka->clear();

    // Read while no run is in the engine; a run changes neither.
    MaxGenRuna = VratiMaxGen();
    PBNapredak->setRange(0, std::max(MaxGenRuna, 1));
    PBNapredak->setValue(0);
    STNapredak->clear();
    GrafFm->NoviRun();

    const int rbr = ++RbrStarta;
    Radnik = std::make_unique<TVrsta>();
    connect(Radnik.get(), &TVrsta::Gotov, this,
            [this, rbr](int ishod, const QString &opis) {
                if (rbr == RbrStarta)
                    RunGotov(ishod, opis);
            },
            Qt::QueuedConnection);
    Radnik->start(QThread::NormalPriority);
    PocetakRuna.start();
    TMNapredak->start(RazmakUzorka(0));
}

void TVrstaFm::RunGotov(int ishod, const QString &opis)
{
    TMNapredak->stop();
    if (!opis.isEmpty())
        STPoruka->setText(opis);
    if (ishod == TVrsta::Odbijen) {
        // Nothing ran: the engine's counter and record are an earlier run's.
        PBNapredak->setValue(0);
        GrafFm->Odbijen();
        STNapredak->setText(TekstKraja(ishod, opis, 0.0, 0));
        return;
    }
    // The worker has left the engine: these are the run's final values.
    const int gen = VratiRbrGen();
    const double najbolja = VratiMaxV();
    PostaviTraku(gen);
    GrafFm->Kraj(gen, najbolja);
    STNapredak->setText(TekstKraja(ishod, opis, najbolja, gen));
}

void TVrstaFm::PostaviTraku(int gen)
{
    // With no generations to run, a finished run shows a full bar.
    if (MaxGenRuna <= 0)
        gen = gen >= MaxGenRuna ? 1 : 0;
    PBNapredak->setValue(std::clamp(gen, 0, PBNapredak->maximum()));
}

void TVrstaFm::Osvjezi()
{
    if (TMNapredak->isActive())
        TMNapredak->setInterval(RazmakUzorka(PocetakRuna.elapsed()));
    const int gen = VratiRbrGen();
    const double najbolja = VratiMaxV();
    PostaviTraku(gen);
    STNapredak->setText(TekstNapretka(najbolja, gen));
    GrafFm->Dodaj(gen, najbolja);
}

QString TVrstaFm::TekstNapretka(double najbolja, int gen)
{
    return QStringLiteral("Najbolja dobrota: %1  Generacija: %2")
        .arg(QString::number(najbolja, 'g', 10), QString::number(gen));
}

QString TVrstaFm::TekstKraja(int ishod, const QString &opis, double najbolja, int gen)
{
    switch (ishod) {
    case TVrsta::Zavrsen:
        return QString::fromUtf8("Završeno.  ") + TekstNapretka(najbolja, gen);
    case TVrsta::Zaustavljen:
        return QString::fromUtf8("Zaustavljeno.  ") + TekstNapretka(najbolja, gen);
    default:
        return opis.isEmpty() ? QString::fromUtf8("Izvođenje je prekinuto.") : opis;
    }
}

void TVrstaFm::BBGrafClick()
{
    // Before any run the chart shows the loaded parameters' points.
    if (RbrStarta == 0)
        GrafFm->NoviRun();
    // The first time beside this window, so that its buttons stay in sight;
    // afterwards where the user left it.
    if (!GrafFm->testAttribute(Qt::WA_Moved))
        SmjestiUz(GrafFm, this);
    GrafFm->show();
    GrafFm->raise();
    GrafFm->activateWindow();
}

void TVrstaFm::BBNextClick()
{
    const QString ime = ImeZadnjegZapisa();
    if (ime.isEmpty())
        return;
    QFile f(ime);
    if (!f.open(QIODevice::ReadOnly))
        return;
    QByteArray sve = f.readAll();
    f.close();

    // Read as text: CR LF ends a line as LF does; a final line end closes
    // the last line rather than opening an empty one.
    sve.replace("\r\n", "\n");
    QList<QByteArray> linije = sve.split('\n');
    if (sve.isEmpty() || sve.endsWith('\n'))
        linije.removeLast();
    QStringList tekst;
    tekst.reserve(linije.size());
    for (const QByteArray &l : linije)
        tekst << IzCp1250(l);
    MIzlaz->setPlainText(tekst.join(QLatin1Char('\n')));
}

void TVrstaFm::BBStopClick()
{
    CloseAllowed = true;
    RunActive = false;
    BBStart->setEnabled(true);
    BBNext->setEnabled(false);
    PostaviNext(2);
}

void TVrstaFm::BBCloseClick()
{
    CloseAllowed = true;
    RunActive = false;
    PostaviNext(2);
    // Wait before the record is deleted and before anything can reuse the
    // engine: the run ends after its generation in progress.
    CekajRadnika();
    QFile::remove(ImeZadnjegZapisa());
    close();
}

void TVrstaFm::reject()
{
    if (BBClose->isEnabled())
        BBCloseClick();
}

bool TVrstaFm::event(QEvent *e)
{
    if (ProslijediSavjet(this, e))
        return true;
    return QDialog::event(e);
}

void TVrstaFm::showEvent(QShowEvent *e)
{
    if (!e->spontaneous()) {
        FormShow();
        CentrirajNaEkranu(this);
    }
    QDialog::showEvent(e);
}

void TVrstaFm::closeEvent(QCloseEvent *e)
{
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    if (RunInProgress()) {
        // A close request after an earlier Stop, while a later run goes on:
        // the run is stopped, not left running unseen.
        RunActive = false;
        PostaviNext(2);
        CekajRadnika();
    }
    e->accept();
}
