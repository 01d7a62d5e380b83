#include "core/publish/Markdown.h"

#include "core/store/BloggerAccount.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

#include <md4c-html.h>
#include <md4c.h>

using namespace Qt::StringLiterals;

namespace {

constexpr unsigned ParserFlags = MD_FLAG_TABLES | MD_FLAG_STRIKETHROUGH | MD_FLAG_TASKLISTS |
                                 MD_FLAG_PERMISSIVEURLAUTOLINKS | MD_FLAG_PERMISSIVEEMAILAUTOLINKS |
                                 MD_FLAG_PERMISSIVEWWWAUTOLINKS;
// Entities stay as written ("&nbsp;" is sent as "&nbsp;", as in an HTML entry).
constexpr unsigned RendererFlags = MD_HTML_FLAG_VERBATIM_ENTITIES | MD_HTML_FLAG_SKIP_UTF8_BOM;

void AppendOutput(const MD_CHAR *text, MD_SIZE size, void *userData)
{
    static_cast<QByteArray *>(userData)->append(text, qsizetype(size));
}

bool IsBlank(const QString &line)
{
    return line.trimmed().isEmpty();
}

// A cut marker alone on its line is raw HTML to the parser, but a raw HTML line swallows the lines
// that follow it up to a blank one, and cannot break into a paragraph. So such a line gets a blank
// line before and after it (outside fenced code), and the section between the markers is Markdown.
QString WithCutMarkersApart(const QString &markdown)
{
    static const QRegularExpression lineBreak(u"\r\n|\r|\n"_s);
    static const QRegularExpression marker(u"^ {0,3}(?:<cut>|<cut text=\"[^\"]*\">|</cut>)[ \t]*$"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fence(u"^ {0,3}(`{3,}|~{3,})"_s);
    const QStringList lines = markdown.split(lineBreak);
    QStringList out;
    out.reserve(lines.size());
    QString openFence;
    bool blankNext = false;
    for (const QString &line : lines) {
        if (blankNext && !IsBlank(line))
            out += QString();
        blankNext = false;
        if (const QRegularExpressionMatch found = fence.match(line); found.hasMatch()) {
            const QString run = found.captured(1);
            if (openFence.isEmpty()) {
                // A backtick fence's info text holds no backtick.
                if (run.front() == u'~' || !line.mid(found.capturedEnd()).contains(u'`'))
                    openFence = run;
            } else if (run.front() == openFence.front() && run.size() >= openFence.size() &&
                       IsBlank(line.mid(found.capturedEnd()))) {
                openFence.clear();
            }
        } else if (openFence.isEmpty() && marker.match(line).hasMatch()) {
            if (!out.isEmpty() && !IsBlank(out.last()))
                out += QString();
            blankNext = true;
        }
        out += line;
    }
    return out.join(u'\n');
}

// "&lt;ab-" typed by the user shows the text of a tag; the parser's own escape of a tag looks the
// same, so the typed one is written as the equal "&#60;ab-" (inside code it is put back after).
QString WithTypedTagTextApart(const QString &markdown)
{
    static const QRegularExpression typed(u"&lt;(ab-)"_s, QRegularExpression::CaseInsensitiveOption);
    QString text = markdown;
    return text.replace(typed, u"&#60;\\1"_s);
}

QString UnescapedName(QStringView name)
{
    QString text = name.toString();
    text.replace(u"&quot;"_s, u"\""_s);
    text.replace(u"&amp;"_s, u"&"_s);
    return text;
}

// The parser escapes a tag that is no HTML tag ("<ab-j.smith>" gives "&lt;ab-j.smith&gt;"): such
// address-book tags become tags again, except in code, where the text is shown as written (and a
// typed "&lt;ab-" comes back as typed).
QString WithAddressBookTags(const QString &html)
{
    static const QRegularExpression found(
        u"<code[ >]|</code>|&amp;#60;(ab-)|&lt;ab-((?:(?!&lt;|&gt;)[^\n<>])*)&gt;"_s,
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    out.reserve(html.size());
    qsizetype done = 0;
    int codeDepth = 0;
    for (QRegularExpressionMatchIterator it = found.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString text = match.captured(0);
        if (text.startsWith(u"<c"_s, Qt::CaseInsensitive)) {
            ++codeDepth;
        } else if (text.startsWith(u"</"_s)) {
            codeDepth = std::max(0, codeDepth - 1);
        } else if (text.startsWith(u"&amp;"_s)) {
            if (codeDepth == 0)
                continue;
            // Code shows what was typed.
            out += QStringView(html).mid(done, match.capturedStart() - done);
            out += u"&amp;lt;"_s + match.captured(1);
            done = match.capturedEnd();
        } else if (codeDepth == 0) {
            out += QStringView(html).mid(done, match.capturedStart() - done);
            out += u"<"_s + text.mid(4, 3) + UnescapedName(match.capturedView(2)) + u">"_s;
            done = match.capturedEnd();
        }
    }
    out += QStringView(html).mid(done);
    return out;
}

} // namespace

QString MarkdownToHtml(const QString &markdown)
{
    const QByteArray source =
        WithCutMarkersApart(WithTypedTagTextApart(WithoutUncarriedCharacters(markdown))).toUtf8();
    QByteArray html;
    html.reserve(source.size() + source.size() / 4 + 16);
    if (md_html(source.constData(), MD_SIZE(source.size()), AppendOutput, &html, ParserFlags,
                RendererFlags) != 0)
        return markdown.toHtmlEscaped(); // only when the parser runs out of memory
    return WithAddressBookTags(QString::fromUtf8(html));
}

QString BodyAsHtml(const TEntry &entry)
{
    return entry.format == EntryFormat::Markdown ? MarkdownToHtml(entry.body) : entry.body;
}
