// A stand-in for the person at the screen: answers message boxes and file
// dialogs from queues and records what was asked.
#pragma once

#include <QList>
#include <QQueue>
#include <QStringList>

#include "shell/dokument/Upiti.h"

struct TZapisPoruke {
    TPoruka::Icon ikona;
    QString naslov;
    QString tekst;
    TPoruka::StandardButtons gumbi;
};

class TLazniUpiti final : public TUpiti {
public:
    TLazniUpiti() { PostaviUpiti(this); }
    ~TLazniUpiti() override { PostaviUpiti(nullptr); }

    TPoruka::StandardButton Poruka(QWidget *, TPoruka::Icon ikona, const QString &naslov,
                                       const QString &tekst,
                                       TPoruka::StandardButtons gumbi) override
    {
        poruke.append({ikona, naslov, tekst, gumbi});
        if (!odgovori.isEmpty())
            return odgovori.dequeue();
        // Unasked-for boxes are closed with their only or first button.
        for (auto b : {TPoruka::Ok, TPoruka::Yes})
            if (gumbi.testFlag(b))
                return b;
        return TPoruka::NoButton;
    }

    std::optional<QString> Otvori(QWidget *, const TDatotecniDijalog &d) override
    {
        otvaranja.append(d);
        // An empty queue answers as a cancelled dialog. Opening and saving draw on the same queue,
        // so choices must be queued in the order the dialogs appear.
        return izbori.isEmpty() ? std::nullopt : izbori.dequeue();
    }

    std::optional<QString> Spremi(QWidget *, const TDatotecniDijalog &d) override
    {
        spremanja.append(d);
        // Cancelling by default also ends a caller's loop that offers the dialog again after a
        // refused name.
        return izbori.isEmpty() ? std::nullopt : izbori.dequeue();
    }

    QPrinter *Ispis(QWidget *) override
    {
        ++ispisa;
        return pisac;
    }
    void PostavkeIspisa(QWidget *) override { ++postavki; }

    QStringList tekstovi() const
    {
        QStringList t;
        for (const auto &p : poruke)
            t << p.tekst;
        return t;
    }

    // Drops unused answers too, so that they cannot reach a later question.
    void obrisi()
    {
        poruke.clear();
        otvaranja.clear();
        spremanja.clear();
        odgovori.clear();
        izbori.clear();
    }

    QQueue<TPoruka::StandardButton> odgovori;  // answers to message boxes
    QQueue<std::optional<QString>> izbori;         // answers to file dialogs
    QList<TZapisPoruke> poruke;
    QList<TDatotecniDijalog> otvaranja;
    QList<TDatotecniDijalog> spremanja;
    // The print dialog confirmed on this printer; cancelled while null.
    QPrinter *pisac = nullptr;
    int ispisa = 0;
    int postavki = 0;
};
