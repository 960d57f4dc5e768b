// The options dialog: where the run's output goes. Only the choice in force
// can be selected.
#pragma once

#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;

class TPropFm : public QDialog {
    Q_OBJECT
public:
    explicit TPropFm(QWidget *parent = nullptr);

    QGroupBox *GBIzlaz;
    QRadioButton *RBIsta;
    QRadioButton *RBRazlicita;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *Button3;

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    // The radio buttons as wide as their texts, the group and the dialog
    // grown to hold them.
    void Smjesti();
};
