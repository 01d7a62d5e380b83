#include "core/publish/Rendering.h"

#include "core/store/AddressBook.h"
#include "core/store/BloggerAccount.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <bit>
#include <optional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr char16_t lowerAsciiLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}

QString lowerAscii(QString text)
{
    for (QChar &c : text)
        c = QChar(lowerAsciiLetter(c.unicode()));
    return text;
}

// Case folding per code point, exactly as QString's case-insensitive search compares characters.
QString foldCase(QStringView text)
{
    QString folded;
    folded.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            i += 2;
        } else {
            ++i;
        }
        c = QChar::toCaseFolded(c);
        if (QChar::requiresSurrogates(c)) {
            folded.append(QChar(QChar::highSurrogate(c)));
            folded.append(QChar(QChar::lowSurrogate(c)));
        } else {
            folded.append(QChar(char16_t(c)));
        }
    }
    return folded;
}

// What the tag of one entry becomes on a host (already lowered), or nothing when it stays as typed.
std::optional<QString> tagReplacement(const TAddressBookEntry &entry, const QString &lowerHost,
                                      const TRenderSettings &settings)
{
    if (lowerHost.contains("livejournal"_L1) && !entry.liveJournal.isEmpty())
        return u"<lj user=\""_s + entry.liveJournal + u"\">"_s;
    if (lowerHost.contains("modblog"_L1) && !entry.modblog.isEmpty())
        return u"[u-"_s + entry.modblog + u"]"_s;
    if (!entry.url.isEmpty())
        return u"<a href=\""_s + entry.url + u"\">"_s + entry.name + u"</a>"_s;
    if (!entry.liveJournal.isEmpty())
        return u"<a href=\""_s + settings.liveJournalSite + u"/users/"_s + entry.liveJournal + u"\">"_s +
               entry.name + u"</a>"_s;
    if (!entry.modblog.isEmpty())
        return u"<a href=\"http://"_s + entry.modblog + u"."_s + settings.modblogDomain + u"/\">"_s +
               entry.name + u"</a>"_s;
    return std::nullopt;
}

bool hasAngle(QStringView text)
{
    return text.contains(u'<') || text.contains(u'>');
}

// The first code point of a text, case-folded.
char32_t firstFolded(QStringView text)
{
    char32_t c = text.front().unicode();
    if (QChar::isHighSurrogate(c) && text.size() > 1 && text[1].isLowSurrogate())
        c = QChar::surrogateToUcs4(text[0], text[1]);
    return QChar::toCaseFolded(c);
}

// A set of code points: a bitmap for the basic plane, a hash for the rest.
class TCodePointSet
{
public:
    void insert(char32_t c)
    {
        if (c < 0x10000) {
            if (m_bmp.empty())
                m_bmp.resize(0x10000 / 64);
            m_bmp[c / 64] |= uint64_t(1) << (c % 64);
        } else {
            m_astral.insert(c);
        }
    }
    bool contains(char32_t c) const
    {
        if (c < 0x10000)
            return !m_bmp.empty() && (m_bmp[c / 64] >> (c % 64)) & 1;
        return m_astral.contains(c);
    }
    bool isEmpty() const { return m_bmp.empty() && m_astral.isEmpty(); }

private:
    std::vector<uint64_t> m_bmp;
    QSet<char32_t> m_astral;
};

// Calls f for every code point of a text.
template <typename F> void forEachCodePoint(QStringView text, F f)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        f(c);
    }
}

struct TActiveEntry
{
    QString name;
    QString replacement;
};

// A group of consecutive book entries whose tags can all be expanded in one simultaneous pass with the
// same result as expanding them one after another. That holds when no expansion can create a new tag:
// - every name is free of "<" and ">", so tags never overlap one another;
// - every replacement either starts with "<", ends with ">" and holds no "<ab-" (no tag can straddle
//   its edge or sit inside it), or holds no angle bracket at all and no name of the group contains its
//   first character (so it cannot become part of a tag's name).
class TTagGroup
{
public:
    // Whether an entry could be part of any group at all.
    static bool fitsAlone(const TActiveEntry &e)
    {
        if (hasAngle(e.name))
            return false;
        const QString &r = e.replacement;
        if (r.isEmpty())
            return false;
        if (hasAngle(r))
            return r.startsWith(u'<') && r.endsWith(u'>') && !r.contains("<ab-"_L1, Qt::CaseInsensitive);
        const char32_t first = firstFolded(r);
        return first != U'a' && first != U'b' && first != U'-';
    }

    // key: the entry's name, case-folded.
    bool accepts(const TActiveEntry &e, const QString &key) const
    {
        bool clash = false;
        if (!m_plainFirsts.isEmpty())
            forEachCodePoint(key, [&](char32_t c) { clash = clash || m_plainFirsts.contains(c); });
        if (!clash && !hasAngle(e.replacement)) {
            const char32_t first = firstFolded(e.replacement);
            forEachCodePoint(key, [&](char32_t c) { clash = clash || c == first; });
            clash = clash || m_namePoints.contains(first);
        }
        return !clash;
    }

    void add(const TActiveEntry &e, const QString &key)
    {
        forEachCodePoint(key, [&](char32_t c) { m_namePoints.insert(c); });
        if (!hasAngle(e.replacement))
            m_plainFirsts.insert(firstFolded(e.replacement));
        m_maxNameLength = std::max({m_maxNameLength, key.size(), e.name.size()});
        // The first entry of equal names takes every occurrence; the later ones find none.
        if (!m_byName.contains(key))
            m_byName.insert(key, e.replacement);
    }

    bool isEmpty() const { return m_byName.isEmpty(); }

    QString expand(const QString &body) const
    {
        struct Hit
        {
            qsizetype at;
            qsizetype end;
            const QString *text;
        };
        std::vector<Hit> hits;
        const qsizetype n = body.size();
        const QChar *s = body.constData();
        qsizetype grown = 0;
        qsizetype i = 0;
        while ((i = body.indexOf(u'<', i)) >= 0) {
            if (i + 4 < n && QChar::toCaseFolded(s[i + 1].unicode()) == u'a' &&
                QChar::toCaseFolded(s[i + 2].unicode()) == u'b' && s[i + 3] == u'-') {
                // A tag's name holds no angle bracket: it ends at the first one.
                const qsizetype limit = std::min(n, i + 4 + m_maxNameLength + 1);
                qsizetype j = i + 4;
                while (j < limit && s[j] != u'<' && s[j] != u'>')
                    ++j;
                if (j < n && s[j] == u'>') {
                    const auto found = m_byName.constFind(foldCase(QStringView(s + i + 4, j - i - 4)));
                    if (found != m_byName.cend()) {
                        hits.push_back({i, j + 1, &*found});
                        grown += found->size() - (j + 1 - i);
                        i = j + 1;
                        continue;
                    }
                }
            }
            ++i;
        }
        if (hits.empty())
            return body;
        QString out;
        out.reserve(n + grown);
        qsizetype copied = 0;
        for (const Hit &hit : hits) {
            out.append(s + copied, hit.at - copied);
            out.append(*hit.text);
            copied = hit.end;
        }
        out.append(s + copied, n - copied);
        return out;
    }

private:
    QHash<QString, QString> m_byName;
    TCodePointSet m_namePoints;
    TCodePointSet m_plainFirsts;
    qsizetype m_maxNameLength = 0;
};

} // namespace

QString ExpandAddressBookTags(const QString &body, const QString &host, const TAddressBook &book,
                              const TRenderSettings &settings)
{
    const QString lowerHost = lowerAscii(host);
    std::vector<TActiveEntry> active;
    for (const auto &entry : book.entries) {
        if (auto replacement = tagReplacement(*entry, lowerHost, settings))
            active.push_back({entry->name, std::move(*replacement)});
    }

    QString result = body;
    TTagGroup group;
    for (const TActiveEntry &e : active) {
        if (!TTagGroup::fitsAlone(e)) {
            // An entry that could create or break other tags is expanded on its own, in its turn.
            if (!group.isEmpty())
                result = std::exchange(group, TTagGroup()).expand(result);
            result.replace(u"<ab-"_s + e.name + u">"_s, e.replacement, Qt::CaseInsensitive);
            continue;
        }
        const QString key = foldCase(e.name);
        if (!group.accepts(e, key))
            result = std::exchange(group, TTagGroup()).expand(result);
        group.add(e, key);
    }
    if (!group.isEmpty())
        result = group.expand(result);
    return result;
}

namespace {

// Cut conversion without rescanning. Every pass of the conversion turns the first remaining "<cut" into
// "<lj-cut", keeps or lower-cases a caption, replaces the character after the marker (or caption) by ">"
// and the next "</cut>" by "</lj-cut>" (or inserts "</lj-cut>" after that ">" when there is none). These
// changes never reorder the original characters and never create a new "<cut", "</cut>" or double
// quote, so the body is kept as the original text plus a set of edits, each replacing a range of
// original positions by a text; "the first X in the rest" becomes "the first original X at or after a
// position that no edit has touched", answered from precomputed position lists.
class TCutConverter
{
public:
    explicit TCutConverter(const QString &body) : m_body(body), m_s(body.constData()), m_n(body.size())
    {
        for (qsizetype i = 0; i < m_n; ++i) {
            const char16_t c = m_s[i].unicode();
            if (c == u'"') {
                m_quotes.push_back(i);
            } else if (c == u'<') {
                if (matchesAt(i, u"<cut"))
                    m_markers.push_back(i);
                else if (matchesAt(i, u"</cut>"))
                    m_closings.push_back(i);
            }
        }
    }

    QString convert()
    {
        if (m_markers.empty())
            return m_body;
        m_touched.assign(size_t(m_n) / 64 + 1, 0);
        m_editAt.reserve(qsizetype(m_markers.size()) * 4);
        m_edits.reserve(m_markers.size() * 4);
        m_nextClosing.resize(m_closings.size());
        for (size_t i = 0; i < m_closings.size(); ++i)
            m_nextClosing[i] = i;
        for (const qsizetype m : m_markers)
            if (markerAlive(m))
                convertOne(m);
        return materialize();
    }

private:
    struct Edit
    {
        qsizetype start; // the edit replaces original positions [start, end)
        qsizetype end;
        QString text;
    };

    bool matchesAt(qsizetype at, std::u16string_view lowerNeedle) const
    {
        if (at + qsizetype(lowerNeedle.size()) > m_n)
            return false;
        for (size_t k = 0; k < lowerNeedle.size(); ++k)
            if (lowerAsciiLetter(m_s[at + qsizetype(k)].unicode()) != lowerNeedle[k])
                return false;
        return true;
    }

    // UTF-16 units of the character at an original position: two for a surrogate pair, else one.
    qsizetype characterWidth(qsizetype pos) const
    {
        return pos + 1 < m_n && m_s[pos].isHighSurrogate() && m_s[pos + 1].isLowSurrogate() ? 2 : 1;
    }

    // Whether an edit starts at an original position (m_n is the end of the body).
    bool touched(qsizetype pos) const { return (m_touched[size_t(pos) / 64] >> (pos % 64)) & 1; }

    bool markerAlive(qsizetype m) const
    {
        return !touched(m) && !touched(m + 1) && !touched(m + 2) && !touched(m + 3);
    }

    void addEdit(qsizetype start, qsizetype end, QString text)
    {
        m_touched[size_t(start) / 64] |= uint64_t(1) << (start % 64);
        m_editAt.insert(start, m_edits.size());
        m_edits.push_back({start, end, std::move(text)});
    }

    // The first double quote at or after pos that is still in the body (quote queries only move forward).
    std::optional<qsizetype> quoteFrom(qsizetype pos)
    {
        while (m_quoteIndex < m_quotes.size() &&
               (m_quotes[m_quoteIndex] < pos || touched(m_quotes[m_quoteIndex])))
            ++m_quoteIndex;
        if (m_quoteIndex == m_quotes.size())
            return std::nullopt;
        return m_quotes[m_quoteIndex];
    }

    // The first "</cut>" at or after pos that is still in the body; consumed and broken ones are skipped
    // through path-compressed links.
    std::optional<qsizetype> closingFrom(qsizetype pos)
    {
        const size_t count = m_closings.size();
        const size_t start =
            size_t(std::lower_bound(m_closings.begin(), m_closings.end(), pos) - m_closings.begin());
        size_t r = start;
        while (r < count) {
            if (m_nextClosing[r] == r) {
                if (!touched(m_closings[r]))
                    break;
                m_nextClosing[r] = r + 1;
            }
            r = m_nextClosing[r];
        }
        for (size_t i = start; i < r;) {
            const size_t next = m_nextClosing[i];
            m_nextClosing[i] = r;
            i = next;
        }
        if (r == count)
            return std::nullopt;
        return m_closings[r];
    }

    void convertOne(qsizetype m)
    {
        addEdit(m, m + 4, u"<lj-cut"_s);
        qsizetype p = m + 4;

        // Caption: a blank and text=" in any letter case, up to and including the next double quote.
        // A position holding an edit starts with "<" or ">", which never matches here.
        static constexpr std::u16string_view caption = u" text=\"";
        bool isCaption = true;
        for (qsizetype k = 0; k < 7 && isCaption; ++k)
            isCaption = p + k < m_n && !touched(p + k) &&
                        lowerAsciiLetter(m_s[p + k].unicode()) == caption[size_t(k)];
        if (isCaption) {
            addEdit(p, p + 7, QString::fromUtf16(caption.data(), qsizetype(caption.size())));
            p += 7;
            if (const auto quote = quoteFrom(p))
                p = *quote + 1;
        }

        // The character after the marker is replaced by ">", whatever it is (a character outside the
        // basic plane is both its UTF-16 units); at the very end ">" is appended. rest continues after it.
        size_t dropEdit;
        qsizetype restAt;
        if (touched(p)) {
            dropEdit = m_editAt.value(p);
            Edit &e = m_edits[dropEdit];
            e.text = u">"_s + e.text.mid(1);
            restAt = e.end;
        } else if (p < m_n) {
            const qsizetype width = characterWidth(p);
            dropEdit = m_edits.size();
            addEdit(p, p + width, u">"_s);
            restAt = p + width;
        } else {
            dropEdit = m_edits.size();
            addEdit(p, p, u">"_s);
            restAt = p;
        }

        if (const auto closing = closingFrom(restAt))
            addEdit(*closing, *closing + 6, u"</lj-cut>"_s);
        else
            m_edits[dropEdit].text.insert(1, u"</lj-cut>"_s);
    }

    QString materialize() const
    {
        qsizetype size = m_n;
        for (const Edit &e : m_edits)
            size += e.text.size() - (e.end - e.start);
        QString out;
        out.reserve(size);
        qsizetype copied = 0;
        for (size_t word = 0; word < m_touched.size(); ++word) {
            for (uint64_t bits = m_touched[word]; bits != 0; bits &= bits - 1) {
                const qsizetype pos = qsizetype(word * 64) + std::countr_zero(bits);
                const Edit &e = m_edits[m_editAt.value(pos)];
                out.append(m_s + copied, pos - copied);
                out.append(e.text);
                copied = std::max(copied, e.end);
            }
        }
        if (copied < m_n)
            out.append(m_s + copied, m_n - copied);
        return out;
    }

    const QString &m_body;
    const QChar *m_s;
    const qsizetype m_n;
    std::vector<qsizetype> m_markers;
    std::vector<qsizetype> m_closings;
    std::vector<qsizetype> m_quotes;
    std::vector<uint64_t> m_touched;   // one bit per original position: an edit starts there
    QHash<qsizetype, size_t> m_editAt; // the edit starting at a position
    std::vector<Edit> m_edits;
    std::vector<size_t> m_nextClosing;
    size_t m_quoteIndex = 0;
};

} // namespace

QString ConvertCutTags(const QString &body)
{
    return TCutConverter(body).convert();
}

TMoreSplit SplitAtFirstCut(const QString &body)
{
    // Only the letters of the markers are matched without case; the caption is any text up to the
    // next double quote.
    static const QRegularExpression opening(u"<[cC][uU][tT](?: [tT][eE][xX][tT]=\"([^\"]*)\")?>"_s);
    static const QRegularExpression marker(
        u"<[cC][uU][tT](?: [tT][eE][xX][tT]=\"[^\"]*\")?>|</[cC][uU][tT]>"_s);
    const QRegularExpressionMatch first = opening.match(body);
    if (!first.hasMatch())
        return {body, {}, {}, false};
    TMoreSplit result;
    result.split = true;
    result.before = body.first(first.capturedStart());
    result.caption = first.captured(1);
    result.more = body.mid(first.capturedEnd());
    result.more.remove(marker);
    return result;
}
