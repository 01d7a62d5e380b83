#pragma once

#include <QValidator>

// Keeps characters that the configuration file cannot carry (control characters, U+FFFE, lone
// surrogates) out of a text field: they are dropped as they are typed or pasted.
class TXmlTextValidator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};
