#include "core/publish/PreviewPage.h"

#include "core/common/TextFile.h"
#include "core/store/AddressBook.h"

#include <QHash>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

QString PreviewBody(const QString &body, const TAddressBook &addressBook)
{
    // Names by their case-folded form; the first entry of the book wins, as if the book were
    // replaced entry by entry in its order. An empty name is a name too: its tag is "<ab->".
    QHash<QString, std::size_t> byName;
    qsizetype longestName = 0;
    bool nameWithBracket = false;
    const auto &entries = addressBook.entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto &entry = entries[i];
        if (!entry)
            continue;
        const QString key = entry->name.toCaseFolded();
        if (!byName.contains(key))
            byName.insert(key, i);
        longestName = std::max(longestName, entry->name.size());
        nameWithBracket = nameWithBracket || entry->name.contains(u'>');
    }

    // One pass over the body: copy it, replacing each known "<ab-name>" tag on the way.
    static const QString prefix = u"<ab-"_s;
    QString out;
    out.reserve(body.size() + body.size() / 8);
    qsizetype done = 0;
    qsizetype at = byName.isEmpty() ? -1 : body.indexOf(prefix, 0, Qt::CaseInsensitive);
    while (at >= 0) {
        const qsizetype nameStart = at + prefix.size();
        std::optional<std::size_t> match;
        qsizetype close = nameStart;
        // The name ends at a ">"; only names that contain ">" themselves need a look further on.
        const qsizetype limit = std::min(body.size(), nameStart + longestName + 1);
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
            out += u"<a href=\"#\">"_s + entries[*match]->name + u"</a>"_s;
            done = close + 1;
        }
        at = body.indexOf(prefix, match ? done : at + 1, Qt::CaseInsensitive);
    }
    out += QStringView(body).mid(done);
    out.replace(u"\r\n"_s, u"<br>"_s);
    return out;
}

QString PreviewPageText(const QString &title, const QString &body, const QStringList &styleSheet,
                        const TAddressBook &addressBook)
{
    QString styleText;
    for (const QString &line : styleSheet)
        styleText += line + u"\r\n"_s;
    return u"<html><head><title>"_s + title + u"</title>"_s + styleText + u"</head><body><h1>"_s + title +
           u"</h1>"_s + PreviewBody(body, addressBook) + u"</body>"_s;
}

QString WritePreviewPage(const QString &appFolder, const QString &title, const QString &body,
                         const QStringList &styleSheet, const TAddressBook &addressBook)
{
    const QString path = appFolder + u"preview.html"_s;
    TextFile::WriteText(path, PreviewPageText(title, body, styleSheet, addressBook));
    return path;
}
