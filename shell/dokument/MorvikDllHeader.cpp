#include "shell/dokument/MorvikDllHeader.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "run/Ucitavanje.h"

void PostaviPocetneVrijednosti(TParametri &rec)
{
    rec.Kako = 1;
    rec.Reprezent = 0;
    rec.RbrFje = 1;
    rec.VPop = 1;
    rec.M = 1;
    rec.BrMut = 1;
    rec.BrVrsta = 1;
    rec.Dim = 1;
    rec.BrToc = 0;
    rec.BrB = 1;
    rec.MaxGen = 1;
    rec.Nisp = 0;
    rec.IspForm.clear();
}

namespace {

// A bound or coordinate as the file holds it. A whole number is written as
// one, as files always had it. Any other value (pasted or imported into the
// editors, or read from a file) is written in the shortest form that reads
// back exactly: rounding it would hand the run other data than the user's.
QByteArray VrijednostZapisa(double x)
{
    char buf[400];
    const bool cijeli = std::isfinite(x) && x == std::floor(x);
    const auto rez = cijeli ? std::to_chars(buf, buf + sizeof buf, x + 0.0, std::chars_format::fixed, 0)
                            : std::to_chars(buf, buf + sizeof buf, x);
    return QByteArray(buf, rez.ptr - buf);
}

QByteArray Broj(qint32 v) { return QByteArray::number(v); }

QByteArray KanonskiZapis(const TParametri &Rec)
{
    QByteArray z;
    const auto red = [&z](const QByteArray &tekst) { z += tekst + "\r\n"; };

    red("#   /************/");
    red("#  /*  ZADATAK */");
    red("# /************/");
    red("# ====================================================");
    red("# A " + Broj(Rec.Kako) + " /* 0 = Trunirska selekcija, 1 = Steady state */");
    if (Rec.Reprezent == 0)
        red("# BINARNA REPREZENTACIJA (moze biti i FP)");
    else if (Rec.Reprezent == 1)
        red("# FP (moze biti i BINARNA)");
    red("# RBR_FJE " + Broj(Rec.RbrFje) + " /* redni broj funkcije */");
    red("# DIM " + Broj(Rec.Dim) + " /* dimenzija problema */");
    red("# ");
    red("# granice");
    red("#########");
    for (int k = 1; k <= std::min(Rec.Dim, MaxVarijabli); ++k)
        red("# G " + VrijednostZapisa(Rec.DG[k]) + " " + VrijednostZapisa(Rec.GG[k])
            + " /* donja i gornja granica */");
    red("# ");
    red("# parametri Morvik");
    red("##############");
    red("# VELPOP " + Broj(Rec.VPop) + "    /* velicina populacije */");
    red("# M " + Broj(Rec.M) + "    /* broj jedinki za eliminaciju */");
    red("# K_MUT " + Broj(Rec.BrMut) + "    /* broj mutacija po iteraciji */");
    red("# NB " + Broj(Rec.BrB) + "    /* broj bitova kod binarne reprezentacije */");
    red("# I " + Broj(Rec.MaxGen) + "    /* broj iteracija */");
    red("# J " + Broj(Rec.BrVrsta) + "    /* broj vrsta */");
    red("# O " + Broj(Rec.Nisp) + "    /* ispisi svakih % ili 0 samo na kraju */");
    red("# ");
    red("# format ispisa");
    red("###############");
    red(("# S " + Rec.IspForm).left(MaxIspForm));
    if (Rec.BrToc >= 1) {
        red("  ");
        red("# vremenski niz: ");
        for (int k = 1; k <= std::min(Rec.BrToc, MaxTocaka); ++k)
            red(VrijednostZapisa(Rec.Tocke[k].x) + " " + VrijednostZapisa(Rec.Tocke[k].y));
    }
    return z;
}

}  // namespace

bool SaveParamFile(const QString &FileName, const TParametri &Rec, QString *Razlog)
{
    QSaveFile datoteka(FileName);
    const QByteArray zapis = KanonskiZapis(Rec);
    if (!datoteka.open(QIODevice::WriteOnly) || datoteka.write(zapis) != zapis.size()
        || !datoteka.commit()) {
        if (Razlog)
            *Razlog = datoteka.errorString();
        return false;
    }
    return true;
}

namespace {

// The run layer's loading as the engine's result codes.
qint32 Ucitaj(const QString &FileName)
{
    switch (morvik::UcitajParametre(QFile::encodeName(FileName).toStdString()).Rezultat) {
    case morvik::Ucitavanje::Ucitano:
        return MORVIK_UCITANO;
    case morvik::Ucitavanje::Losa:
        return MORVIK_LOSA_DATOTEKA;
    case morvik::Ucitavanje::UTijeku:
        return MORVIK_RUN_U_TIJEKU;
    default:
        return MORVIK_NEMA_DATOTEKE;
    }
}

}  // namespace

QString PorukaProvjere(qint32 kod)
{
    switch (kod) {
    case MORVIK_GRESKA_VPOP:
        return QCoreApplication::translate("PorukaProvjere",
                                           "Veličina populacije mora biti od 1 do %1!")
            .arg(MaxVPop);
    case MORVIK_GRESKA_DIM:
        return QCoreApplication::translate("PorukaProvjere",
                                           "Dimenzija problema mora biti od 1 do %1!")
            .arg(MaxVarijabli);
    case MORVIK_GRESKA_BRB:
        return QCoreApplication::translate("PorukaProvjere",
                                           "Broj bitova za binarni prikaz mora biti od 1 do %1!")
            .arg(MaxBrB);
    case MORVIK_GRESKA_M:
        return QCoreApplication::translate("PorukaProvjere",
                                           "Broj jedinki za eliminaciju smije biti najviše veličina "
                                           "populacije manje 2 (Steady State)!");
    case MORVIK_GRESKA_TURNIR_VPOP:
        return QCoreApplication::translate("PorukaProvjere",
                                           "Turnirska selekcija traži populaciju od barem 3 jedinke!");
    case MORVIK_GRESKA_MUTACIJA_VPOP:
        return QCoreApplication::translate("PorukaProvjere",
                                           "Mutacija traži populaciju od barem 2 jedinke!");
    default:
        return QCoreApplication::translate("PorukaProvjere",
                                           "Parametri se ne mogu pokrenuti (greška %1)!")
            .arg(kod);
    }
}

qint32 LoadParamFile(const QString &FileName, TParametri &Rec)
{
    const qint32 rezultat = Ucitaj(FileName);
    if (rezultat != MORVIK_UCITANO)
        return rezultat;

    Rec.Kako = VratiKako();
    Rec.Reprezent = VratiReprezent();
    Rec.RbrFje = VratiRbrFje();
    Rec.VPop = VratiVPop();
    Rec.M = VratiM();
    Rec.BrMut = VratiBrMut();
    Rec.BrVrsta = VratiBrVrsta();
    Rec.Dim = VratiDim();
    const double *dg = VratiDG();
    const double *gg = VratiGG();
    for (int k = 1; k <= std::min(Rec.Dim, MaxVarijabli); ++k) {
        Rec.DG[k] = dg[k - 1];
        Rec.GG[k] = gg[k - 1];
    }
    Rec.BrToc = VratiBrToc();
    const double *tocke = VratiTocke();
    for (int k = 1; k <= std::min(Rec.BrToc, MaxTocaka); ++k) {
        Rec.Tocke[k].x = tocke[2 * (k - 1)];
        Rec.Tocke[k].y = tocke[2 * (k - 1) + 1];
    }
    Rec.BrB = VratiBrB();
    Rec.MaxGen = VratiMaxGen();
    Rec.Nisp = VratiNisp();

    // The engine keeps the template as the file's line held it: the blank
    // after the key in front, the line feed behind.
    QByteArray forma(VratiIspForm());
    forma.chop(1);
    forma = forma.left(MaxIspForm);
    forma.remove(0, 1);
    Rec.IspForm = forma;
    return MORVIK_UCITANO;
}
