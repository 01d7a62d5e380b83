// Fuzz target: the decoding of HTML character references in the names servers send, fed any text.
// A reference is never longer than the characters it stands for, so the text never grows; a text
// without an ampersand comes back as it is; and what comes back is valid UTF-16 whenever the text
// was (no reference makes a lone surrogate).

#include "FuzzTarget.h"

#include "core/common/HtmlEntities.h"

#include <QByteArray>
#include <QString>

namespace {

bool ValidUtf16(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate()) {
            if (i + 1 == text.size() || !text.at(i + 1).isLowSurrogate())
                return false;
            ++i;
        } else if (text.at(i).isLowSurrogate()) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text =
        QString::fromUtf8(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QString decoded = DecodeHtmlEntities(text);
    FUZZ_CHECK(decoded.size() <= text.size());
    if (!text.contains(u'&'))
        FUZZ_CHECK(decoded == text);
    if (ValidUtf16(text))
        FUZZ_CHECK(ValidUtf16(decoded));
    return 0;
}
