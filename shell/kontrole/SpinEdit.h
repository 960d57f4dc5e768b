// A numeric field with up and down arrows. Unlike a spin box it keeps any
// typed number until the keyboard focus leaves, reads a text that is no whole
// number as its lower limit, and reports every change of its text.
#pragma once

#include <QAbstractSpinBox>

class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit TSpinEdit(QWidget *parent = nullptr);

    qint32 MinValue() const { return minValue_; }
    qint32 MaxValue() const { return maxValue_; }
    void SetMinValue(qint32 v) { minValue_ = v; }
    void SetMaxValue(qint32 v) { maxValue_ = v; }
    void SetMaxLength(int n);

    // The text read as a whole number, or the lower limit.
    qint32 Value() const;
    // Shows v, first brought within the limits unless the two are equal.
    // Showing the text the field already holds changes nothing.
    void SetValue(qint32 v);

    // v as SetValue would show it.
    qint32 UGranicama(qint32 v) const;

    QString Text() const;
    void SetText(const QString &tekst);

    QValidator::State validate(QString &input, int &pos) const override;
    void stepBy(int steps) override;
    // Wide enough for the longest text the field takes: its maximum number
    // of characters, or else the longer of its limits.
    QSize sizeHint() const override;

signals:
    // Every change of the text: typing, arrows or the program.
    void Change();

protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    qint32 minValue_ = 0;
    qint32 maxValue_ = 0;
};
