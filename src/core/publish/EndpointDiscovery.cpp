/*
 * Turns the text a blog serves into an endpoint an account can use, without fetching anything
 * itself. FindEditUri takes the address of the RSD document from a page, ReadRsd turns that
 * document into a list of interfaces, and ChooseEndpoint ranks the list and passes each address to
 * EndpointAt until one is usable. When there is only a list of method names, InterfacesOfMethods
 * and BestInterface settle the interface instead. Readers and choosers report failure as text in
 * the error field of what they return, while FindEditUri returns an empty string.
 */
#include "core/publish/EndpointDiscovery.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

// HTML is not XML, so the page is not parsed as a whole: only its <link> and <base> start tags are
// picked out, with quoted attribute values that may hold ">" kept whole.
const QRegularExpression Comment(u"<!--.*?-->"_s, QRegularExpression::DotMatchesEverythingOption);
// Group 1 is the element name, group 2 its attribute text. The lookahead wants white space, "/" or
// ">" after the name, so <linked> does not pass for <link>. Quoted values are consumed whole, so
// title="a > b" does not end the tag early.
const QRegularExpression Tag(uR"re(<(link|base)(?=[\s/>])((?:[^>"']|"[^"]*"|'[^']*')*)>)re"_s,
                             QRegularExpression::CaseInsensitiveOption);
// Group 1 is the name; groups 2, 3 and 4 hold a double-quoted, single-quoted or unquoted value.
// The whole value part is optional, so a bare attribute matches with none of the three set.
const QRegularExpression
    Attribute(uR"re(([^\s"'=<>/]+)(?:\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'=<>`]+)))?)re"_s);
// The limits of 7 decimal and 6 hex digits keep each number inside what toUInt can hold. Other
// references, such as &nbsp;, do not match and stay in the text as written.
const QRegularExpression
    CharacterReference(uR"re(&(?:#([0-9]{1,7})|#[xX]([0-9a-fA-F]{1,6})|(amp|lt|gt|quot|apos));)re"_s);

// The value of an attribute of a tag's attribute text (the first one of that name, as in HTML);
// null when the tag has no such attribute.
QString AttributeValue(const QString &attributes, const QString &name)
{
    for (auto it = Attribute.globalMatch(attributes); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(1).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // capturedStart is -1 for a group that took no part in the match, so this test finds the
        // form the value was written in even when the quotes enclose nothing.
        for (int group = 2; group <= 4; ++group)
            if (match.capturedStart(group) >= 0)
                return match.captured(group);
        return u""_s;
    }
    return {};
}

QString DecodeCharacterReferences(const QString &text)
{
    QString result;
    qsizetype done = 0;
    // One pass over the source text: the stretch before each reference is copied, then its
    // character is added. Decoded output is not scanned again, so "&amp;lt;" becomes "&lt;" and
    // not "<".
    for (auto it = CharacterReference.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(text).mid(done, match.capturedStart() - done);
        done = match.capturedEnd();
        bool ok = false;
        char32_t code = 0;
        if (match.capturedStart(1) >= 0)
            code = char32_t(match.captured(1).toUInt(&ok, 10));
        else if (match.capturedStart(2) >= 0)
            code = char32_t(match.captured(2).toUInt(&ok, 16));
        if (ok) {
            // Zero, surrogates and numbers past the end of Unicode are no characters, so they
            // become U+FFFD: &#xD800; and &#9999999; both do.
            if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                code = 0xFFFD;
            result += QString::fromUcs4(&code, 1);
            continue;
        }
        // Only the named forms get here, because the digits the pattern lets through always
        // convert. The last branch below can therefore only be "apos".
        const QString name = match.captured(3);
        result += name == u"amp"_s    ? u"&"_s
                  : name == u"lt"_s   ? u"<"_s
                  : name == u"gt"_s   ? u">"_s
                  : name == u"quot"_s ? u"\""_s
                                      : u"'"_s;
    }
    result += QStringView(text).mid(done);
    return result;
}

// An href as a URL: references decoded, the white space HTML allows around it dropped.
QUrl HrefUrl(const QString &href)
{
    // Decoding comes before trimming, so white space written as a reference, such as &#32; at the
    // end, is dropped too.
    return QUrl(DecodeCharacterReferences(href).trimmed());
}

// A relative address fails here because it has no scheme, so callers resolve it first. The host
// test rejects addresses that name a scheme but no server.
bool IsWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http"_s || scheme == u"https"_s) && !url.host().isEmpty();
}

// Compares whole words: "alternate EditURI" qualifies, "EditURIs" does not. A tag without rel
// gives no words and so false.
bool HasEditUriRel(const QString &rel)
{
    const QStringList words = rel.split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
    for (const QString &word : words)
        if (word.compare(u"EditURI"_s, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

QString FindEditUri(const QString &html, const QString &pageUrl)
{
    QString page = html;
    // The space keeps the text on both sides of a comment from joining into a tag that the page
    // does not contain.
    page.replace(Comment, u" "_s);
    QUrl base(pageUrl);
    bool baseSeen = false;
    // Links are collected first and resolved after the loop, because a <base> may come later in
    // the page than the link it applies to.
    QStringList hrefs;
    for (auto it = Tag.globalMatch(page); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString attributes = match.captured(2);
        const QString href = AttributeValue(attributes, u"href"_s);
        // This also passes over a <base> that has only a target, so it does not use up the place
        // of the first <base href>.
        if (href.isNull())
            continue;
        if (match.captured(1).compare(u"base"_s, Qt::CaseInsensitive) == 0) {
            // The first <base href> of the page sets the address links are resolved against.
            if (!baseSeen)
                base = base.resolved(HrefUrl(href));
            baseSeen = true;
        } else if (HasEditUriRel(AttributeValue(attributes, u"rel"_s))) {
            hrefs << href;
        }
    }
    for (const QString &href : std::as_const(hrefs)) {
        const QUrl url = HrefUrl(href);
        // An empty href would resolve to the base address itself, and the page would be taken for
        // its own RSD document.
        if (url.isEmpty())
            continue;
        const QUrl absolute = base.resolved(url);
        if (IsWebAddress(absolute))
            return absolute.toString(QUrl::FullyEncoded);
    }
    return {};
}

namespace {

// Compares local names, ignoring prefix and letter case; the first match wins. The reader must
// stand on a start element, as attributes() belongs to the current token.
QString AttributeOf(const QXmlStreamReader &reader, const QString &name)
{
    for (const QXmlStreamAttribute &attribute : reader.attributes())
        if (attribute.name().compare(name, Qt::CaseInsensitive) == 0)
            return attribute.value().toString();
    return {};
}

bool Named(const QXmlStreamReader &reader, const QString &name)
{
    return reader.name().compare(name, Qt::CaseInsensitive) == 0;
}

QString NotWellFormed(const QXmlStreamReader &reader)
{
    // The three values go in with one arg call, so a "%2" inside the parser's message is not taken
    // for a place marker.
    return QCoreApplication::translate(
               "TEndpointFinder",
               "The blog's discovery document is not well-formed XML: %1 (line %2, column %3)")
        .arg(reader.errorString(), QString::number(reader.lineNumber()),
             QString::number(reader.columnNumber()));
}

} // namespace

TRsdDocument ReadRsd(const QByteArray &xml, const QString &rsdUrl)
{
    TRsdDocument document;
    QXmlStreamReader reader(xml);
    if (!reader.readNextStartElement()) {
        document.error =
            reader.hasError()
                ? NotWellFormed(reader)
                : QCoreApplication::translate("TEndpointFinder", "The blog's discovery document is empty");
        return document;
    }
    if (!Named(reader, u"rsd"_s)) {
        document.error = QCoreApplication::translate(
                             "TEndpointFinder",
                             "The blog's discovery document is not an RSD document: its root element is <%1>")
                             .arg(reader.name().toString());
        return document;
    }
    const QUrl base(rsdUrl);
    // Visits start elements at every depth, so <api> is found whatever elements enclose it, and
    // unknown elements are simply walked through.
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (Named(reader, u"engineName"_s)) {
            // IncludeChildElements joins the text of nested elements; by default a child element
            // here would raise a reader error and cost the whole document.
            document.engineName = reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (Named(reader, u"homePageLink"_s)) {
            document.homePageLink = reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (Named(reader, u"api"_s)) {
            TRsdApi api;
            api.name = AttributeOf(reader, u"name"_s).trimmed();
            api.preferred =
                AttributeOf(reader, u"preferred"_s).trimmed().compare(u"true"_s, Qt::CaseInsensitive) == 0;
            api.apiLink = AttributeOf(reader, u"apiLink"_s).trimmed();
            // An empty link must stay empty: resolved, it would become the address of the RSD
            // document and look usable to ChooseEndpoint.
            if (!api.apiLink.isEmpty() && !rsdUrl.isEmpty())
                api.apiLink = base.resolved(QUrl(api.apiLink)).toString(QUrl::FullyEncoded);
            api.blogId = AttributeOf(reader, u"blogID"_s);
            document.apis.push_back(api);
        }
    }
    // An error anywhere, even after the last <api>, discards what was read up to then, so callers
    // get either a complete list or an error.
    if (reader.hasError()) {
        const QString error = NotWellFormed(reader);
        document = TRsdDocument{};
        document.error = error;
    }
    return document;
}

namespace {

// The names of the interfaces offered, each once, in document order.
QStringList OfferedNames(const std::vector<TRsdApi> &apis)
{
    QStringList names;
    for (const TRsdApi &api : apis)
        if (!api.name.isEmpty() && !names.contains(api.name, Qt::CaseInsensitive))
            names << api.name;
    return names;
}

} // namespace

// The switch has no default label, which lets a compiler warn about an enumerator added later. A
// value without a case of its own is shown as Blogger.
QString InterfaceCaption(BlogInterface blogInterface)
{
    switch (blogInterface) {
    case BlogInterface::MetaWeblog:
        return u"MetaWeblog"_s;
    case BlogInterface::WordPress:
        return u"WordPress"_s;
    case BlogInterface::Blogger:
        break;
    }
    return u"Blogger"_s;
}

std::optional<BlogInterface> SpokenInterface(const QString &rsdName)
{
    // WordPress writes "Movable Type", others "MovableType".
    const QString name = rsdName.toLower().remove(u' ');
    if (name == u"blogger"_s)
        return BlogInterface::Blogger;
    if (name == u"metaweblog"_s || name == u"movabletype"_s)
        return BlogInterface::MetaWeblog;
    if (name == u"wordpress"_s)
        return BlogInterface::WordPress;
    return std::nullopt;
}

namespace {

// Ranks run from 0 to 2. ChooseEndpoint counts down from 2, so a higher rank added here needs a
// higher start there, or its interfaces would not be considered unless preferred.
int Richness(BlogInterface blogInterface)
{
    switch (blogInterface) {
    case BlogInterface::WordPress:
        return 2;
    case BlogInterface::MetaWeblog:
        return 1;
    case BlogInterface::Blogger:
        break;
    }
    return 0;
}

} // namespace

// Starts from the lowest rank and moves only to a strictly higher one, which is why an empty list
// gives Blogger.
BlogInterface BestInterface(const std::vector<BlogInterface> &offered)
{
    BlogInterface best = BlogInterface::Blogger;
    for (BlogInterface blogInterface : offered)
        if (Richness(blogInterface) > Richness(best))
            best = blogInterface;
    return best;
}

std::vector<BlogInterface> InterfacesOfMethods(const QStringList &methods)
{
    // Each interface by the call that posts with it.
    std::vector<BlogInterface> offered;
    // The order of this table is the order of the result. Only the posting method counts: a list
    // with wp.getPosts but no wp.newPost does not yield WordPress.
    const std::pair<QString, BlogInterface> posting[] = {{u"blogger.newPost"_s, BlogInterface::Blogger},
                                                         {u"metaWeblog.newPost"_s, BlogInterface::MetaWeblog},
                                                         {u"wp.newPost"_s, BlogInterface::WordPress}};
    for (const auto &[method, blogInterface] : posting)
        if (methods.contains(method, Qt::CaseInsensitive))
            offered.push_back(blogInterface);
    return offered;
}

TBloggerEndpoint EndpointAt(const QString &apiLink)
{
    TBloggerEndpoint endpoint;
    const QUrl url(apiLink);
    if (!IsWebAddress(url)) {
        endpoint.error =
            QCoreApplication::translate("TEndpointFinder", "\"%1\" is not a web address the program can use")
                .arg(apiLink);
        return endpoint;
    }
    endpoint.secure = url.scheme().toLower() == u"https"_s;
    // port(-1) gives -1 when the address names no port, so 0 means that it was written out.
    if (url.port(-1) == 0) {
        endpoint.error =
            QCoreApplication::translate("TEndpointFinder", "%1 names port 0, which no server listens on")
                .arg(apiLink);
        return endpoint;
    }
    endpoint.host = url.host(QUrl::FullyEncoded);
    // An IPv6 address keeps its brackets, without which the port could not be told from it.
    if (endpoint.host.contains(u':'))
        endpoint.host = u'[' + endpoint.host + u']';
    endpoint.port = url.port(endpoint.secure ? 443 : 80);
    endpoint.path = url.path(QUrl::FullyEncoded);
    if (endpoint.path.isEmpty())
        endpoint.path = u"/"_s;
    // The query is part of what a request must ask for, so it travels in the path: "/" with the
    // query "remote=yes" becomes "/?remote=yes".
    if (url.hasQuery())
        endpoint.path += u'?' + url.query(QUrl::FullyEncoded);
    return endpoint;
}

TBloggerEndpoint ChooseEndpoint(const std::vector<TRsdApi> &apis)
{
    // The preferred spoken interfaces first, then the others from the richest, each in document order.
    std::vector<std::pair<const TRsdApi *, BlogInterface>> candidates;
    // Several interfaces may be marked preferred; they keep document order here whatever their
    // rank. The candidates point into `apis`, which must stay unchanged while they are used.
    for (const TRsdApi &api : apis)
        if (const auto spoken = SpokenInterface(api.name); spoken && api.preferred)
            candidates.emplace_back(&api, *spoken);
    // One pass per rank keeps document order within it. With Blogger preferred, then MetaWeblog
    // and WordPress not preferred, the candidates are Blogger, WordPress, MetaWeblog.
    for (int richness = 2; richness >= 0; --richness)
        for (const TRsdApi &api : apis)
            if (const auto spoken = SpokenInterface(api.name);
                spoken && !api.preferred && Richness(*spoken) == richness)
                candidates.emplace_back(&api, *spoken);
    if (candidates.empty()) {
        TBloggerEndpoint endpoint;
        const QStringList offered = OfferedNames(apis);
        endpoint.error =
            offered.isEmpty()
                ? QCoreApplication::translate("TEndpointFinder", "This blog offers no interface at all")
                : QCoreApplication::translate("TEndpointFinder",
                                              "This blog offers %1 but none of the interfaces the program "
                                              "speaks (Blogger, MetaWeblog, WordPress)")
                      .arg(offered.join(u", "_s));
        return endpoint;
    }
    QString firstProblem;
    // A candidate whose address EndpointAt rejects gives way to the next. The first problem is the
    // one kept, as it concerns the highest-ranked candidate.
    for (const auto &[api, spoken] : candidates) {
        TBloggerEndpoint endpoint = EndpointAt(api->apiLink);
        if (!endpoint.Ok()) {
            if (firstProblem.isEmpty())
                firstProblem = QCoreApplication::translate(
                                   "TEndpointFinder",
                                   "The %1 interface of this blog has no address an account can use: %2")
                                   .arg(api->name, endpoint.error);
            continue;
        }
        // EndpointAt knows only the address, so the blog id and the interface are filled in from
        // the list here.
        endpoint.blogId = api->blogId;
        endpoint.blogInterface = spoken;
        return endpoint;
    }
    TBloggerEndpoint endpoint;
    endpoint.error = firstProblem;
    return endpoint;
}
