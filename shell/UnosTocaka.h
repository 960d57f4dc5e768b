// The points editor: the time-series points.
#pragma once

#include <QDialog>

class TUnosTocakaFm : public QDialog {
    Q_OBJECT
public:
    explicit TUnosTocakaFm(QWidget *parent = nullptr);
};

extern TUnosTocakaFm *UnosTocakaFm;
