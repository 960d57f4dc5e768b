/*
 * Edits a whole number whose only store is the field's text: Value parses it at each call and
 * SetValue writes it back. Limits are applied by SetValue, by stepping and on losing focus, so
 * Value can lie outside them during typing or after SetText.
 */
#include "shell/kontrole/SpinEdit.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <algorithm>

TSpinEdit::TSpinEdit(QWidget *parent) : QAbstractSpinBox(parent)
{
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setAccelerated(false);
    // textChanged also fires when code sets the text, so Change follows SetValue and SetText as
    // well as typing.
    connect(lineEdit(), &QLineEdit::textChanged, this, &TSpinEdit::Change);
}

void TSpinEdit::SetMaxLength(int n) { lineEdit()->setMaxLength(n); }

qint32 TSpinEdit::Value() const
{
    bool ok = false;
    const qint32 v = lineEdit()->text().toInt(&ok, 10);
    // Empty text, a lone sign or a number too big for 32 bits, such as 3000000000, reads as the
    // minimum.
    return ok ? v : minValue_;
}

qint32 TSpinEdit::UGranicama(qint32 v) const
{
    // Equal limits mean no limit at all.
    if (minValue_ == maxValue_)
        return v;
    if (v < minValue_)
        return minValue_;
    if (v > maxValue_)
        return maxValue_;
    return v;
}

void TSpinEdit::SetValue(qint32 v) { SetText(QString::number(UGranicama(v))); }

QString TSpinEdit::Text() const { return lineEdit()->text(); }

void TSpinEdit::SetText(const QString &tekst)
{
    // Setting equal text again would needlessly move the cursor.
    if (lineEdit()->text() != tekst)
        lineEdit()->setText(tekst);
}

QValidator::State TSpinEdit::validate(QString &input, int &) const
{
    // Only what can be part of a whole number may be typed.
    for (QChar c : input)
        if ((c < u'0' || c > u'9') && c != u'-' && c != u'+')
            return QValidator::Invalid;
    return QValidator::Acceptable;
}

void TSpinEdit::stepBy(int steps)
{
    if (steps == 0)
        return;
    // One step is taken whatever the size of steps, and 64 bits keep 2147483647 + 1 from
    // overflowing before the clamp.
    const qint64 v = qint64(Value()) + (steps > 0 ? 1 : -1);
    SetValue(qint32(std::clamp<qint64>(v, INT32_MIN, INT32_MAX)));
}

QSize TSpinEdit::sizeHint() const
{
    ensurePolished();
    const QString dolje = QString::number(minValue_);
    const QString gore = QString::number(maxValue_);
    // Limits of -5 and 100 give room for three characters.
    qsizetype znakova = std::max(dolje.size(), gore.size());
    // A field that limits its typing takes as many digits as it allows.
    if (lineEdit()->maxLength() < 32767)
        znakova = lineEdit()->maxLength();
    const QFontMetrics fm(font());
    const QMargins rub = lineEdit()->textMargins();
    // The line edit's own margin and cursor take a few pixels more.
    const int sirina = fm.horizontalAdvance(QString(znakova, u'0')) + rub.left() + rub.right() + 6;
    QStyleOptionSpinBox opt;
    initStyleOption(&opt);
    return style()->sizeFromContents(QStyle::CT_SpinBox, &opt,
                                     QSize(sirina, lineEdit()->sizeHint().height()), this);
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const
{
    if (isReadOnly() || !isEnabled())
        return StepNone;
    return StepUpEnabled | StepDownEnabled;
}

void TSpinEdit::focusOutEvent(QFocusEvent *event)
{
    // Unreadable text reads as the minimum, so it is left as it stands. Correcting before the base
    // call lets editingFinished handlers see the corrected value.
    const qint32 v = Value();
    if (UGranicama(v) != v)
        SetValue(v);
    QAbstractSpinBox::focusOutEvent(event);
}
