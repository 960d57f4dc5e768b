// The worker thread of a run: calls the engine's vrsta and nothing else.
#pragma once

#include <QString>
#include <QThread>

class TVrsta : public QThread {
    Q_OBJECT
public:
    explicit TVrsta(QObject *parent = nullptr);

protected:
    void run() override;
};
