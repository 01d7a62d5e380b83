#include "options/XmlTextValidator.h"

#include "store/bloggeraccount.h"

QValidator::State TXmlTextValidator::validate(QString &input, int &pos) const
{
    const QString kept = WithoutUncarriedCharacters(input);
    if (kept.size() != input.size()) {
        // The caret stays behind what was typed before it.
        pos -= int(input.left(pos).size() - WithoutUncarriedCharacters(input.left(pos)).size());
        input = kept;
    }
    return Acceptable;
}
