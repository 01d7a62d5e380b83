#include "core/store/DraftFile.h"

#include "core/common/TextFile.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The categories, tags, excerpt and publish date follow the body as an HTML comment on lines of
// their own, the last lines of the file:
//
//   <!-- quillstep entry fields
//   categories: Travel, Food
//   tags: summer, beach
//   excerpt: A short summary
//   publish date: 2027-01-03T10:00:00Z
//   format: markdown
//   -->
//
// The format line is there only for an entry written in Markdown: an HTML entry is what a draft
// without it holds.
// A file written before these fields existed never ends this way, and an older reader (which takes
// every line after the third as the body) shows the block at worst as the last lines of the body,
// where it is a comment that no blog page displays. Nothing else is added: an entry without these
// fields is written exactly as before. Only the form written here is read as the fields (the block
// read back and written again must give the same lines); any other ending stays body text, so
// nothing in a file is ever dropped. A body whose own last lines look like such a block is followed
// by an empty block, so that it is read back as body.
const QString FieldsOpener = u"<!-- quillstep entry fields"_s;
const QString FieldsCloser = u"-->"_s;
const QString CategoriesKey = u"categories: "_s;
const QString TagsKey = u"tags: "_s;
const QString ExcerptKey = u"excerpt: "_s;
const QString PublishDateKey = u"publish date: "_s;
const QString MarkdownLine = u"format: markdown"_s;

// Backslash escapes keep a value on one line (\n, \r), keep a name's commas apart from the list's
// (\,) and keep "--" out of the comment (-\-).
QString EscapeValue(const QString &value, bool inList)
{
    QString result;
    result.reserve(value.size());
    for (const QChar c : value) {
        if (c == u'\\')
            result += u"\\\\"_s;
        else if (c == u'\n')
            result += u"\\n"_s;
        else if (c == u'\r')
            result += u"\\r"_s;
        else if (c == u',' && inList)
            result += u"\\,"_s;
        else if (c == u'-' && result.endsWith(u'-'))
            result += u"\\-"_s;
        else
            result += c;
    }
    return result;
}

QString EscapeList(const QStringList &names)
{
    QStringList escaped;
    for (const QString &name : names)
        escaped += EscapeValue(name, true);
    return escaped.join(u", "_s);
}

QString UnescapeValue(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c == u'\\' && i + 1 < text.size()) {
            c = text[++i];
            if (c == u'n')
                c = u'\n';
            else if (c == u'r')
                c = u'\r';
        }
        result += c;
    }
    return result;
}

QStringList UnescapeList(QStringView text)
{
    QStringList names;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] == u'\\') {
            ++i;
            continue;
        }
        if (i == text.size() || text[i] == u',') {
            const QString name = UnescapeValue(text.mid(start, i - start)).trimmed();
            if (!name.isEmpty())
                names += name;
            start = i + 1;
        }
    }
    return names;
}

QStringList FieldLines(const Draft &draft)
{
    QStringList lines{FieldsOpener};
    if (!draft.categories.isEmpty())
        lines += CategoriesKey + EscapeList(draft.categories);
    if (!draft.tags.isEmpty())
        lines += TagsKey + EscapeList(draft.tags);
    if (!draft.excerpt.isEmpty())
        lines += ExcerptKey + EscapeValue(draft.excerpt, false);
    if (draft.publishDate.isValid()) {
        const QDateTime utc = draft.publishDate.toUTC();
        lines += PublishDateKey + utc.toString(utc.time().msec() ? Qt::ISODateWithMs : Qt::ISODate);
    }
    if (draft.format == EntryFormat::Markdown)
        lines += MarkdownLine;
    lines += FieldsCloser;
    return lines;
}

bool HasFields(const Draft &draft)
{
    return !draft.categories.isEmpty() || !draft.tags.isEmpty() || !draft.excerpt.isEmpty() ||
           draft.publishDate.isValid() || draft.format != EntryFormat::Html;
}

// The fields of a block that ends `lines`, at or after `firstBodyLine`; nothing when the lines do
// not end in one. `blockStart` is where the block begins.
std::optional<Draft> TrailingFields(const QStringList &lines, qsizetype firstBodyLine, qsizetype &blockStart)
{
    if (lines.size() - firstBodyLine < 2 || lines.last() != FieldsCloser)
        return std::nullopt;
    // At most the opener, five fields and the closer.
    const qsizetype earliest = std::max(firstBodyLine, lines.size() - 7);
    qsizetype opener = lines.size() - 2;
    while (opener >= earliest && lines.at(opener) != FieldsOpener)
        --opener;
    if (opener < earliest)
        return std::nullopt;

    Draft fields;
    for (qsizetype i = opener + 1; i < lines.size() - 1; ++i) {
        const QStringView line = lines.at(i);
        if (line.startsWith(CategoriesKey))
            fields.categories = UnescapeList(line.mid(CategoriesKey.size()));
        else if (line.startsWith(TagsKey))
            fields.tags = UnescapeList(line.mid(TagsKey.size()));
        else if (line.startsWith(ExcerptKey))
            fields.excerpt = UnescapeValue(line.mid(ExcerptKey.size()));
        else if (line.startsWith(PublishDateKey))
            fields.publishDate = QDateTime::fromString(line.mid(PublishDateKey.size()), Qt::ISODate);
        else if (line == MarkdownLine)
            fields.format = EntryFormat::Markdown;
        else
            return std::nullopt;
    }
    // Only the form this program writes counts as the fields.
    if (FieldLines(fields) != lines.mid(opener))
        return std::nullopt;
    blockStart = opener;
    return fields;
}

} // namespace

void SaveDraft(const QString &fileName, const Draft &draft)
{
    QStringList lines{draft.title, draft.mood, draft.music};
    if (!draft.body.isEmpty()) {
        // Every editor line, the last one included even when it is empty.
        static const QRegularExpression lineBreak(u"\r\n|\r|\n"_s);
        lines += draft.body.split(lineBreak);
    }
    qsizetype blockStart = 0;
    if (HasFields(draft) || TrailingFields(lines, 3, blockStart))
        lines += FieldLines(draft);
    TextFile::WriteLines(fileName, lines);
}

void LoadDraft(const QString &fileName, Draft &draft)
{
    LoadDraftLines(TextFile::ReadLines(fileName), draft);
}

void LoadDraftLines(const QStringList &lines, Draft &draft)
{
    if (lines.size() >= 1)
        draft.title = lines.at(0);
    if (lines.size() >= 2)
        draft.mood = lines.at(1);
    if (lines.size() >= 3) {
        draft.music = lines.at(2);
        qsizetype bodyEnd = lines.size();
        const std::optional<Draft> fields = TrailingFields(lines, 3, bodyEnd);
        draft.body = lines.mid(3, bodyEnd - 3).join(u"\r\n"_s);
        // A file of three lines or more holds the whole entry: fields it lacks are empty.
        draft.categories = fields ? fields->categories : QStringList();
        draft.tags = fields ? fields->tags : QStringList();
        draft.excerpt = fields ? fields->excerpt : QString();
        draft.publishDate = fields ? fields->publishDate : QDateTime();
        draft.format = fields ? fields->format : EntryFormat::Html;
    }
}
