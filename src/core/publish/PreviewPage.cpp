/*
 * Builds the HTML of two previews and writes either one to a file in the application folder. One
 * path shows the entry as typed: PreviewPageText puts the title and styles around a body in which
 * PreviewBody has turned friend tags into links. The other shows what a single account would get:
 * CopyPreviewPageText takes the output of RenderCopy, draws the cut markers as dividers and adds
 * notes on the fields carried and left out. The two Write functions only choose the path and save
 * the text. No state is kept between calls.
 */
#include "core/publish/PreviewPage.h"

#include "core/common/TextFile.h"
#include "core/publish/BlogInterface.h"
#include "core/store/AddressBook.h"
#include "core/store/BloggerAccount.h"
#include "core/store/Entry.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

QString PreviewBody(const QString &body, const TAddressBook &addressBook)
{
    // Names by their case-folded form; the first entry of the book wins, as if the book were
    // replaced entry by entry in its order. An empty name is a name too: its tag is "<ab->".
    QHash<QString, std::size_t> byName;
    // These two bound the search below: no name can close further on than the longest one, and
    // looking past the first ">" is needed only if some name contains one.
    qsizetype longestName = 0;
    bool nameWithBracket = false;
    const auto &entries = addressBook.entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto &entry = entries[i];
        if (!entry)
            continue;
        const QString key = entry->name.toCaseFolded();
        // QHash::insert would overwrite an equal key, so the check is what keeps the earliest
        // index.
        if (!byName.contains(key))
            byName.insert(key, i);
        longestName = std::max(longestName, entry->name.size());
        nameWithBracket = nameWithBracket || entry->name.contains(u'>');
    }

    // One pass over the body: copy it, replacing each known "<ab-name>" tag on the way.
    static const QString prefix = u"<ab-"_s;
    QString out;
    out.reserve(body.size() + body.size() / 8);
    // Everything in the body before this position has been dealt with, as copied text or as a
    // replaced tag.
    qsizetype done = 0;
    qsizetype at = byName.isEmpty() ? -1 : body.indexOf(prefix, 0, Qt::CaseInsensitive);
    while (at >= 0) {
        const qsizetype nameStart = at + prefix.size();
        std::optional<std::size_t> match;
        // Position of the ">" that ends the matched tag; it has meaning only once match is set.
        qsizetype close = nameStart;
        // The name ends at a ">"; only names that contain ">" themselves need a look further on.
        const qsizetype limit = std::min(body.size(), nameStart + longestName + 1);
        // With the names "a" and "a>b", the text "<ab-a>b>" offers both as candidates, and the one
        // with the lower index in the book is taken, not the longer one.
        for (qsizetype q = body.indexOf(u'>', nameStart); q >= 0 && q < limit;
             q = nameWithBracket ? body.indexOf(u'>', q + 1) : -1) {
            const auto found = byName.constFind(body.mid(nameStart, q - nameStart).toCaseFolded());
            if (found != byName.constEnd() && (!match || found.value() < *match)) {
                match = found.value();
                close = q;
            }
        }
        if (match) {
            out += QStringView(body).mid(done, at - done);
            // The link shows the name as the book spells it, whatever case the tag used.
            out += u"<a href=\"#\">"_s + entries[*match]->name + u"</a>"_s;
            done = close + 1;
        }
        // After a match the search resumes behind the tag; otherwise one character on, leaving the
        // unknown tag to be copied with the text around it. Only the body is searched, so a name
        // that itself looks like a tag is not replaced again.
        at = body.indexOf(prefix, match ? done : at + 1, Qt::CaseInsensitive);
    }
    out += QStringView(body).mid(done);
    out.replace(u"\r\n"_s, u"<br>"_s);
    return out;
}

QString PreviewPageText(const QString &title, const QString &body, const QStringList &styleSheet,
                        const TAddressBook &addressBook)
{
    // The lines enter the head as they stand, with no style element put around them, so the list
    // has to bring its own markup.
    QString styleText;
    for (const QString &line : styleSheet)
        styleText += line + u"\r\n"_s;
    return u"<html><head><title>"_s + title + u"</title>"_s + styleText + u"</head><body><h1>"_s + title +
           u"</h1>"_s + PreviewBody(body, addressBook) + u"</body>"_s;
}

QString WritePreviewPage(const QString &appFolder, const QString &title, const QString &body,
                         const QStringList &styleSheet, const TAddressBook &addressBook)
{
    // No separator is added, so appFolder must end with one.
    const QString path = appFolder + u"preview.html"_s;
    TextFile::WriteText(path, PreviewPageText(title, body, styleSheet, addressBook));
    return path;
}

namespace {

// PreviewPageText builds the same string in its own loop; a change to the line format has to be
// made in both places.
QString StyleText(const QStringList &styleSheet)
{
    QString styleText;
    for (const QString &line : styleSheet)
        styleText += line + u"\r\n"_s;
    return styleText;
}

// Where the cut is: a rule, and the caption the blog shows for the rest (or a plain "Read more").
QString MoreDivider(const QString &caption)
{
    return u"<hr><p><i>"_s +
           (caption.isEmpty() ? QCoreApplication::translate("TPreviewPage", "Read more") : caption) +
           u"</i></p>"_s;
}

// The cut markers of the content shown as the divider: the "more" marker and lj-cut sections.
QString ShowCuts(const QString &content)
{
    // Group 1 is the caption of a "more" marker, group 2 the text of an opening lj-cut. The dot
    // also matches line ends, so a caption may span lines.
    static const QRegularExpression marker(u"<!--more ?(.*?)-->|<lj-cut(?: text=\"([^\"]*)\")?>|</lj-cut>"_s,
                                           QRegularExpression::DotMatchesEverythingOption);
    QString out;
    qsizetype done = 0;
    for (QRegularExpressionMatchIterator it = marker.globalMatch(content); it.hasNext();) {
        const QRegularExpressionMatch found = it.next();
        out += QStringView(content).mid(done, found.capturedStart() - done);
        // A closing tag is dropped without a divider. At most one of the two groups is filled, so
        // joining them yields the caption, or nothing for a bare marker.
        if (!found.captured(0).startsWith(u"</"_s))
            out += MoreDivider((found.captured(1) + found.captured(2)).trimmed());
        done = found.capturedEnd();
    }
    out += QStringView(content).mid(done);
    return out;
}

} // namespace

QString CopyPreviewPageText(const TEntry &entry, const tbloggeraccount &account,
                            const QStringList &styleSheet, const TAddressBook &addressBook)
{
    const TPostContent post = RenderCopy(entry, account, addressBook);
    const TCarriedFields fields = FieldsOf(account);

    QString title = post.title;
    QString content = post.content;
    // A Blogger-interface blog takes a "<title>" wrapping at the start of the content as the title,
    // with the line it is on.
    if (!fields.title && content.startsWith(u"<title>"_s)) {
        // Without a closing tag the content stays whole and the rendered title is kept.
        if (const qsizetype end = content.indexOf(u"</title>"_s); end >= 0) {
            // 7 and 8 are the lengths of the opening and closing tags: for "<title>Hi</title>" end
            // is 9, the title is the 2 characters from 7, and the content goes on at 17.
            title = content.mid(7, end - 7);
            content = content.mid(end + 8);
            // The line end that follows the title line goes with it.
            if (content.startsWith(u"\r\n"_s))
                content.remove(0, 2);
        }
    }
    QString body = ShowCuts(content);
    if (!post.moreText.isEmpty())
        body += MoreDivider(QString()) + post.moreText;
    // This comes after the title line is cut off, which looks for a raw CR LF, and after moreText
    // is added, so that its line ends are converted too.
    body.replace(u"\r\n"_s, u"<br>"_s);

    QStringList lines;
    QStringList notSent;
    const auto line = [&](bool carried, const QString &name, const QString &value) {
        if (carried && !value.isEmpty())
            lines << name + u": "_s + value.toHtmlEscaped();
    };
    line(fields.categories, QCoreApplication::translate("TPreviewPage", "Categories"),
         post.categories.join(u", "_s));
    line(fields.tags, QCoreApplication::translate("TPreviewPage", "Tags"), post.tags.join(u", "_s));
    line(fields.excerpt, QCoreApplication::translate("TPreviewPage", "Excerpt"), post.excerpt);
    // An invalid date becomes an empty value, which the lambda drops.
    line(fields.publishDate, QCoreApplication::translate("TPreviewPage", "Publish date"),
         post.publishDate.isValid() ? post.publishDate.toLocalTime().toString(u"yyyy-MM-dd HH:mm"_s)
                                    : QString());
    // The fields the entry has that this interface has no room for.
    if (!fields.categories && !entry.categories.isEmpty())
        notSent << QCoreApplication::translate("TPreviewPage", "categories");
    if (!fields.tags && !entry.tags.isEmpty())
        notSent << QCoreApplication::translate("TPreviewPage", "tags");
    if (!fields.excerpt && !entry.excerpt.isEmpty())
        notSent << QCoreApplication::translate("TPreviewPage", "excerpt");
    if (!fields.publishDate && entry.publishDate.isValid())
        notSent << QCoreApplication::translate("TPreviewPage", "publish date");
    // Tested last but put first in the list. With titleSupport at 1 or more the title is not named
    // as left out, even though it has no field of its own.
    if (!fields.title && !entry.title.isEmpty() && account.titleSupport < 1)
        notSent.prepend(QCoreApplication::translate("TPreviewPage", "title"));

    QString page =
        u"<html><head><title>"_s + title + u"</title>"_s + StyleText(styleSheet) + u"</head><body>"_s;
    if (!title.isEmpty())
        page += u"<h1>"_s + title + u"</h1>"_s;
    page += body;
    if (!lines.isEmpty())
        page += u"<p>"_s + lines.join(u"<br>"_s) + u"</p>"_s;
    // The two-argument arg fills both places in one pass, so a "%2" inside an account name is left
    // alone.
    if (!notSent.isEmpty())
        page += u"<p><i>"_s +
                QCoreApplication::translate("TPreviewPage", "Not sent to %1: %2")
                    .arg(account.name.toHtmlEscaped(), notSent.join(u", "_s)) +
                u"</i></p>"_s;
    return page + u"</body>"_s;
}

QString WriteCopyPreviewPage(const QString &appFolder, const TEntry &entry, const tbloggeraccount &account,
                             const QStringList &styleSheet, const TAddressBook &addressBook)
{
    // The same path as in WritePreviewPage: both previews share one file.
    const QString path = appFolder + u"preview.html"_s;
    TextFile::WriteText(path, CopyPreviewPageText(entry, account, styleSheet, addressBook));
    return path;
}
