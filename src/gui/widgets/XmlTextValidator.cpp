#include "gui/widgets/XmlTextValidator.h"

#include "core/store/BloggerAccount.h"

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
