/*
 * Gives tests an expected text to compare with the program's rendering, through two independent
 * passes over a post body. One swaps address book tags for links suited to the target host, the
 * other rewrites cut sections. Both take the body by value and share ASCII-only lowercasing for
 * their own matching.
 */
#pragma once

#include "core/publish/Rendering.h"
#include "core/store/AddressBook.h"

#include <QString>

// Direct transcriptions of the documented rendering steps: slow (they rescan the whole body per entry
// or per cut section) but obviously faithful. The program's fast versions must give the same text.
namespace reference {

using namespace Qt::StringLiterals;

// Changes only A to Z, so the length stays the same and other letters keep their case.
inline QString lowerAZ(QString text)
{
    for (QChar &c : text)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return text;
}

inline QString expandAddressBookTags(QString body, const QString &host, const TAddressBook &book,
                                     const TRenderSettings &settings)
{
    const QString h = lowerAZ(host);
    for (const auto &e : book.entries) {
        const QString tag = u"<ab-"_s + e->name + u">"_s;
        QString replacement;
        // The host's own markup wins over the url: an entry with both a liveJournal name and a url
        // gives the lj tag on a livejournal host and a plain link elsewhere.
        if (h.contains(u"livejournal"_s) && !e->liveJournal.isEmpty())
            replacement = u"<lj user=\""_s + e->liveJournal + u"\">"_s;
        else if (h.contains(u"modblog"_s) && !e->modblog.isEmpty())
            replacement = u"[u-"_s + e->modblog + u"]"_s;
        else if (!e->url.isEmpty())
            replacement = u"<a href=\""_s + e->url + u"\">"_s + e->name + u"</a>"_s;
        else if (!e->liveJournal.isEmpty())
            replacement = u"<a href=\""_s + settings.liveJournalSite + u"/users/"_s + e->liveJournal +
                          u"\">"_s + e->name + u"</a>"_s;
        else if (!e->modblog.isEmpty())
            replacement = u"<a href=\"http://"_s + e->modblog + u"."_s + settings.modblogDomain + u"/"_s +
                          u"\">"_s + e->name + u"</a>"_s;
        else
            continue;
        // Runs in book order on the already changed body, so a later entry also expands its tag
        // inside text inserted earlier.
        body.replace(tag, replacement, Qt::CaseInsensitive);
    }
    return body;
}

// The needle must already be lowercase, since only the text is folded.
inline qsizetype indexOfAZ(const QString &text, const QString &lowerNeedle)
{
    for (qsizetype i = 0; i + lowerNeedle.size() <= text.size(); ++i)
        if (lowerAZ(text.mid(i, lowerNeedle.size())) == lowerNeedle)
            return i;
    return -1;
}

inline QString convertCutTags(QString body)
{
    // Ends because each pass turns one "<cut" into "<lj-cut", which no longer matches.
    for (;;) {
        const qsizetype marker = indexOfAZ(body, u"<cut"_s);
        if (marker < 0)
            return body;
        QString head = body.left(marker) + u"<lj-cut"_s;
        QString rest = body.mid(marker + 4);
        if (lowerAZ(rest.left(7)) == u" text=\""_s) {
            head += u" text=\""_s;
            rest = rest.mid(7);
            const qsizetype quote = rest.indexOf(u'"');
            if (quote >= 0) {
                head += rest.left(quote + 1);
                rest = rest.mid(quote + 1);
            }
        }
        head += u">"_s;
        // One character, also when it is a surrogate pair.
        const bool pair = rest.size() > 1 && rest[0].isHighSurrogate() && rest[1].isLowSurrogate();
        rest = rest.mid(pair ? 2 : 1);
        const qsizetype closing = indexOfAZ(rest, u"</cut>"_s);
        if (closing >= 0) {
            head += rest.left(closing);
            rest = rest.mid(closing + 6);
        }
        // Without a closing tag the section is closed at once: "<cut>abc" becomes
        // "<lj-cut></lj-cut>abc".
        body = head + u"</lj-cut>"_s + rest;
    }
}

} // namespace reference
