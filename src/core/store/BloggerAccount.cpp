#include "core/store/BloggerAccount.h"

#include "core/common/XmlEscaping.h"

using namespace Qt::StringLiterals;

tbloggeraccount::tbloggeraccount(const QString &host, int port, const QString &uri, const QString &username)
    : username(username), host(host), uri(uri), port(port), type(0)
{
}

void tbloggeraccount::SetMood(int support, const QString &prefix, const QString &sufix)
{
    moodSupport = support;
    moodPrefix = prefix;
    moodSufix = sufix;
}

void tbloggeraccount::SetMusic(int support, const QString &prefix, const QString &sufix)
{
    musicSupport = support;
    musicPrefix = prefix;
    musicSufix = sufix;
}

void tbloggeraccount::SetTitle(int support, const QString &prefix, const QString &sufix)
{
    titleSupport = support;
    titlePrefix = prefix;
    titleSufix = sufix;
}

QString tbloggeraccount::ToXml(const QString &passwordText) const
{
    QString xml;
    const auto line = [&xml](int tabs, const QString &text) {
        xml += QString(tabs, u'\t');
        xml += text;
        xml += u"\r\n"_s;
    };
    const auto element = [](const QString &tag, const QString &text) {
        return u"<%1>%2</%1>"_s.arg(tag, XmlEscape(text));
    };
    const QString save = savePassword ? u"-1"_s : u"0"_s;

    // Only an interface other than Blogger is named, so that older files write back unchanged.
    line(0, blogInterface == BlogInterface::Blogger
                ? u"<account>"_s
                : u"<account interface=\"%1\">"_s.arg(InterfaceName(blogInterface)));
    line(1, element(u"name"_s, name));
    line(1, u"<host port=\"%1\">%2</host>"_s.arg(port).arg(XmlEscape(host)));
    line(1, element(u"uri"_s, uri));
    line(1, element(u"username"_s, username));
    // The password itself never goes into the file; a saved one lives in the credential store.
    // Only text an older file already held stays there, until the keyring can be reached.
    line(1, savePassword ? u"<password save=\""_s + save + u"\">"_s + passwordText + u"</password>"_s
                         : u"<password save=\"%1\"/>"_s.arg(save));
    line(1, u"<mood support=\"%1\">"_s.arg(moodSupport));
    line(2, element(u"prefix"_s, moodPrefix));
    line(2, element(u"sufix"_s, moodSufix));
    line(1, u"</mood>"_s);
    line(1, u"<music support=\"%1\">"_s.arg(musicSupport));
    line(2, element(u"prefix"_s, musicPrefix));
    line(2, element(u"sufix"_s, musicSufix));
    line(1, u"</music>"_s);
    // The uneven indentation of the title block is the established file layout; readers ignore it.
    line(0, u"<title support=\"%1\">"_s.arg(titleSupport));
    line(0, element(u"prefix"_s, titlePrefix));
    line(2, element(u"sufix"_s, titleSufix));
    line(1, u"</title>"_s);
    line(0, u"<type>%1</type>"_s.arg(type));
    line(0, u"</account>"_s);
    return xml;
}

QString InterfaceName(BlogInterface blogInterface)
{
    switch (blogInterface) {
    case BlogInterface::MetaWeblog:
        return u"metaweblog"_s;
    case BlogInterface::WordPress:
        return u"wordpress"_s;
    case BlogInterface::Blogger:
        break;
    }
    return u"blogger"_s;
}

BlogInterface InterfaceNamed(const QString &name)
{
    for (const BlogInterface known : {BlogInterface::MetaWeblog, BlogInterface::WordPress})
        if (name.compare(InterfaceName(known), Qt::CaseInsensitive) == 0)
            return known;
    return BlogInterface::Blogger;
}

namespace {

// Whether XML 1.0 can carry a UTF-16 unit that is not part of a surrogate pair: tab, line feed,
// carriage return and everything from the blank up, except the surrogates and U+FFFE and U+FFFF.
bool XmlCanCarry(char16_t c)
{
    if (c < 0x20)
        return c == 0x9 || c == 0xA || c == 0xD;
    return (c < 0xD800 || c > 0xDFFF) && c != 0xFFFE && c != 0xFFFF;
}

} // namespace

QString WithoutUncarriedCharacters(const QString &text)
{
    const qsizetype n = text.size();
    const QChar *s = text.constData();
    const auto keptAt = [&](qsizetype i) -> qsizetype {
        // Units kept from position i: a surrogate pair, one carried unit, or nothing.
        if (s[i].isHighSurrogate() && i + 1 < n && s[i + 1].isLowSurrogate())
            return 2;
        return XmlCanCarry(s[i].unicode()) ? 1 : 0;
    };
    qsizetype i = 0;
    while (i < n) {
        const qsizetype kept = keptAt(i);
        if (kept == 0)
            break;
        i += kept;
    }
    if (i == n)
        return text;
    QString result;
    result.reserve(n - 1);
    result.append(s, i);
    while (i < n) {
        const qsizetype kept = keptAt(i);
        result.append(s + i, kept);
        i += kept == 0 ? 1 : kept;
    }
    return result;
}

QString XmlEscape(const QString &text)
{
    // The configuration file escapes text exactly as XML-RPC documents do, pound sign included.
    return EscapeXmlText(WithoutUncarriedCharacters(text));
}

TFormattedParts tbloggeraccount::FormatParts(const QString &title, const QString &body, const QString &mood,
                                             const QString &music) const
{
    QString head = title;
    QString text = body;
    const QString moodText = mood.isEmpty() ? QString() : moodPrefix + mood + moodSufix;
    const QString musicText = music.isEmpty() ? QString() : musicPrefix + music + musicSufix;

    // Music first, then mood: in the title they read "title music mood", in the body the mood line
    // comes first.
    const auto place = [&](const QString &extra, int support) {
        if (extra.isEmpty())
            return;
        if (support == int(SupportLevel::InTheTitle))
            head += u" "_s + extra;
        else if (support == int(SupportLevel::InTheBody))
            text = extra + u"\r\n"_s + text;
    };
    place(musicText, musicSupport);
    place(moodText, moodSupport);
    return {head, text};
}

QString tbloggeraccount::FormatEntry(const QString &title, const QString &body, const QString &mood,
                                     const QString &music) const
{
    TFormattedParts parts = FormatParts(title, body, mood, music);
    QString &head = parts.title;
    if (titleSupport >= 1 && !head.isEmpty())
        head = titlePrefix + head + titleSufix;
    else
        head.clear();
    return head + u"\r\n"_s + parts.body;
}
