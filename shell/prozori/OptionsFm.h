// The options dialog: where the run's output goes (only the choice in force
// can be selected) and the language of the windows.
#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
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
    // The language of the windows and the manual, kept with the user's
    // settings when the dialog is confirmed; it takes effect at the next
    // start.
    QGroupBox *GBJezik;
    QRadioButton *RBHrvatski;
    QRadioButton *RBEngleski;
    QLabel *STJezik;

    // OK: the language chosen is kept.
    void accept() override;

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    // The radio buttons as wide as their texts, the group and the dialog
    // grown to hold them.
    void Smjesti();
};
