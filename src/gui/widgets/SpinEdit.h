#pragma once

#include <QSpinBox>

// The bounds of a port field: every TCP port.
inline constexpr int LowestPort = 1;
inline constexpr int HighestPort = 65535;

// A whole-number field that always holds a number within its bounds: a value typed beyond a
// bound is replaced by that bound as it is typed, and a field left empty holds the lower bound.
class TSpinEdit : public QSpinBox
{
    Q_OBJECT

public:
    TSpinEdit(int minimum, int maximum, QWidget *parent = nullptr);

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
};
