// The worker thread of a run: calls the engine's vrsta and nothing else,
// then tells the run window how the run ended.
#pragma once

#include <QString>
#include <QThread>

class TVrsta : public QThread {
    Q_OBJECT
public:
    // How a run ended, as far as the worker can tell.
    enum Ishod {
        Zaustavljen,  // stopped on request (Next was 2)
        Zavrsen,      // ran all its generations and wrote its closing line
        Odbijen,      // the engine refused the parameters and ran nothing
        Prekinut,     // ended early without its closing line
        Iznimka,      // an exception escaped the engine
    };
    Q_ENUM(Ishod)

    explicit TVrsta(QObject *parent = nullptr);

    // How a run ended, from what the engine shows after vrsta returned: the
    // parameter check made before the run, the run control word, and the
    // generation counter against MaxGen.
    static Ishod Razvrstaj(bool iznimka, int kod, int next, int rbrGen, int maxGen);

    // The text the run window shows for an ending; empty for the ordinary
    // ones (stopped or finished), which the window does not announce.
    static QString Opis(Ishod ishod, int kod, int rbrGen, int maxGen, const QString &iznimka);

signals:
    // Emitted on the worker thread just before it ends; connect it queued.
    void Gotov(int ishod, const QString &opis);

protected:
    void run() override;
};
