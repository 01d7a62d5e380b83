/*
 * Checks a number field on each edit and rewrites out-of-range input in place, so a wrong value is
 * corrected while typing; an empty field is left alone until editing ends.
 */
#include "gui/widgets/SpinEdit.h"

#include <QLineEdit>

TSpinEdit::TSpinEdit(int minimum, int maximum, QWidget *parent) : QSpinBox(parent)
{
    setRange(minimum, maximum);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

QValidator::State TSpinEdit::validate(QString &input, int &pos) const
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return QValidator::Intermediate; // fixup gives the lower bound when editing ends
    // A minus sign is accepted only when the range reaches below zero.
    const bool sign = text.front() == u'-' && minimum() < 0;
    for (qsizetype i = sign ? 1 : 0; i < text.size(); ++i) {
        if (!text[i].isDigit())
            return QValidator::Invalid;
    }
    if (sign && text.size() == 1)
        return QValidator::Intermediate;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    // With bounds 1 to 65535, typing 70000 gives 65535. A run of digits too long for 64 bits fails
    // the conversion and also ends at the maximum.
    if (!ok || value > maximum()) {
        input = QString::number(maximum());
        pos = int(input.size());
        return QValidator::Acceptable;
    }
    if (value < minimum()) {
        input = QString::number(minimum());
        pos = int(input.size());
        return QValidator::Acceptable;
    }
    return QValidator::Acceptable;
}

void TSpinEdit::fixup(QString &input) const
{
    if (input.trimmed().isEmpty())
        input = QString::number(minimum());
}
