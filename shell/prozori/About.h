// The about box, with a small joke behind its picture.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);

    QFrame *Panel1;
    QLabel *ProgramIcon;
    QLabel *ProductName;
    QLabel *Version;
    QLabel *Copyright;
    QLabel *Comments;
    QPushButton *OKButton;

    void ProgramIconClick();

protected:
    bool eventFilter(QObject *objekt, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    // The version line as wide as its text (it is set after construction);
    // the box grows when the line needs more room than it has.
    void Smjesti();
};
