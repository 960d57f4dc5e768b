// The run window: output file, start, latest record, stop.
#pragma once

#include <QDialog>

class TVrstaFm : public QDialog {
    Q_OBJECT
public:
    explicit TVrstaFm(QWidget *parent = nullptr);
    ~TVrstaFm() override;

    // True while a worker is inside the engine's run.
    bool RunInProgress() const;
    // Asks a run in progress to stop and waits until its worker has left the
    // engine; returns at once when no run is in progress.
    void StopAndWait();
};

extern TVrstaFm *VrstaFm;
