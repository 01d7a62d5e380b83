// Fuzz target: the conversion of a Markdown entry into HTML, fed any text. What comes back holds no
// character XML 1.0 cannot carry and is valid UTF-16; the same text gives the same HTML; an entry in
// HTML comes back as it is; and a text of letters, digits and spaces alone is one paragraph of it.

#include "FuzzTarget.h"

#include "core/publish/Markdown.h"
#include "core/store/BloggerAccount.h"

#include <QByteArray>
#include <QString>

using namespace Qt::StringLiterals;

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

bool PlainWords(const QString &text)
{
    for (const QChar c : text) {
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != u' ')
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text =
        QString::fromUtf8(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QString html = MarkdownToHtml(text);
    FUZZ_CHECK(WithoutUncarriedCharacters(html) == html);
    FUZZ_CHECK(ValidUtf16(html));
    FUZZ_CHECK(MarkdownToHtml(text) == html);

    TEntry entry{u"T"_s, {}, {}, text};
    FUZZ_CHECK(BodyAsHtml(entry) == text);
    entry.format = EntryFormat::Markdown;
    FUZZ_CHECK(BodyAsHtml(entry) == html);

    // Four spaces or more in front make code, and a line of one word "ab" and so on is text; only a
    // text that starts and ends with a letter or digit is checked.
    if (PlainWords(text) && !text.isEmpty() && !text.front().isSpace() && !text.back().isSpace())
        FUZZ_CHECK(html == u"<p>"_s + text + u"</p>\n"_s);
    return 0;
}
