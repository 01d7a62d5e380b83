// Finding a blog's Blogger interface: the EditURI link of its home page, its RSD document and the
// choice of the Blogger entry turned into host, port and path.

#include "core/publish/EndpointDiscovery.h"
#include "peers/TestPeers.h"

#include <QProcess>
#include <QtTest>

using namespace Qt::StringLiterals;

// Checks a chain of functions in steps: FindEditUri takes HTML and the page's address and gives a
// link, ReadRsd turns XML into a document, and ChooseEndpoint picks one entry of its api list.
// InterfacesOfMethods and BestInterface are checked apart from that chain, on lists of method
// names. Most checks are tables: a slot ending in _data fills rows, and the slot of the same name
// runs once per row, fetching columns by name. Two tests join the steps, passing the address found
// in the page on to ReadRsd as its base. The last one does so against a running server, held in a
// member that its rows share.
Q_DECLARE_METATYPE(QList<TRsdApi>)

namespace {

// The page lies in a folder below the root, so the two kinds of relative link give different
// results: "rsd.xml" becomes /journal/rsd.xml, while "/rsd" becomes /rsd.
const QString Page = u"http://blog.example/journal/index.html"_s;

// The markup goes into the head unescaped, so a row can bring comments, a base element or several
// links and controls each character the search sees.
QString head(const QString &links)
{
    return u"<!DOCTYPE html>\n<html><head><title>My blog</title>\n"_s + links +
           u"\n</head><body><p>Hello</p></body></html>"_s;
}

// Both arguments are pasted in as raw XML. A caller must therefore write character references
// itself, and can break the document on purpose by passing unbalanced tags.
QByteArray rsd(const QByteArray &apis, const QByteArray &engine = "WordPress")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<rsd version=\"1.0\" xmlns=\"http://archipelago.phrasewise.com/rsd\">\n"
           "  <service>\n"
           "    <engineName>" +
           engine +
           "</engineName>\n"
           "    <engineLink>https://engine.example/</engineLink>\n"
           "    <homePageLink>http://blog.example/</homePageLink>\n"
           "    <apis>\n" +
           apis +
           "    </apis>\n"
           "  </service>\n"
           "</rsd>\n";
}

// The body of a GET of the address, fetched by Python's urllib; null when the server does not
// answer it with a page.
QByteArray fetch(const QString &url)
{
    // The address travels as a separate process argument, which Python sees as sys.argv[1], so its
    // characters need no quoting in the script. urlopen raises an exception on an HTTP error
    // status such as 404; Python then ends with a non-zero exit code, which becomes the null
    // result.
    QProcess python;
    python.start(u"python3"_s, {u"-c"_s,
                                u"import sys, urllib.request\n"
                                "sys.stdout.buffer.write(urllib.request.urlopen(sys.argv[1]).read())"_s,
                                url});
    // waitForFinished gives false when the process could not start as well as after 30 seconds.
    // The exit code means something only after a normal exit, so the exit status is tested before
    // it.
    if (!python.waitForFinished(30000) || python.exitStatus() != QProcess::NormalExit ||
        python.exitCode() != 0)
        return {};
    const QByteArray body = python.readAllStandardOutput();
    // An answered but empty page must stay distinct from a failed fetch, because testServerPages
    // tells them apart with isNull. QByteArray("") is empty but not null.
    return body.isNull() ? QByteArray("") : body;
}

// The parameters are ordered for short rows, with the flag after the link, whereas TRsdApi is
// filled with the flag second. The default blog id "1" is where the "1" expected in many
// chooseEndpoint rows comes from.
TRsdApi api(const QString &name, const QString &link, bool preferred = false, const QString &blogId = u"1"_s)
{
    return TRsdApi{name, preferred, link, blogId};
}

} // namespace

// Qt Test calls the private slots in the order they are declared. A failing QCOMPARE or QVERIFY
// leaves the slot at once, so later lines in a slot may rely on what earlier checks established.
class TestEndpointDiscovery : public QObject
{
    Q_OBJECT

private slots:
    void findEditUri_data()
    {
        // The values of a row must follow the order of these columns, and their types must match
        // exactly. An empty "found" means that the page has no usable link.
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("pageUrl");
        QTest::addColumn<QString>("found");
        const QString rsdHere = u"http://blog.example/xmlrpc.php?rsd"_s;

        QTest::newRow("double quotes, rel first")
            << head(
                   u"<link rel=\"EditURI\" type=\"application/rsd+xml\" title=\"RSD\" href=\"/xmlrpc.php?rsd\" />"_s)
            << Page << rsdHere;
        QTest::newRow("href first, single quotes")
            << head(u"<link href='/xmlrpc.php?rsd' type='application/rsd+xml' rel='EditURI'>"_s) << Page
            << rsdHere;
        // Besides the upper-case names, the value "edituri" differs in case from the usual
        // spelling, so the rel comparison must ignore case too. The unquoted href has to end at
        // the closing bracket.
        QTest::newRow("no quotes, upper-case tag and attributes")
            << head(u"<LINK REL=edituri HREF=/xmlrpc.php?rsd>"_s) << Page << rsdHere;
        QTest::newRow("attributes over several lines")
            << head(u"<link\n  rel = \"EditURI\"\n  href = \"/xmlrpc.php?rsd\"\n/>"_s) << Page << rsdHere;
        // The rel attribute is a list of words separated by white space; one matching word is
        // enough, wherever it stands.
        QTest::newRow("rel with several words")
            << head(u"<link rel=\"service EditURI\" href=\"/xmlrpc.php?rsd\">"_s) << Page << rsdHere;
        // Guards the comparison by whole words: a plain substring search would accept
        // "NotEditURI".
        QTest::newRow("a rel word that only contains the name")
            << head(u"<link rel=\"NotEditURI\" href=\"/xmlrpc.php?rsd\">"_s) << Page << QString();
        // Covers decimal, named and hexadecimal references: &#47; is "/", &amp; is "&" and &#x72;
        // is "r". They must be decoded before the address is resolved, or the "#" in them would
        // start a fragment.
        QTest::newRow("character references in the href")
            << head(u"<link rel=\"EditURI\" href=\"/api&#47;rsd?blog=1&amp;format=&#x72;sd\">"_s) << Page
            << u"http://blog.example/api/rsd?blog=1&format=rsd"_s;
        QTest::newRow("white space around the href")
            << head(u"<link rel=\"EditURI\" href=\"  /xmlrpc.php?rsd \n\">"_s) << Page << rsdHere;
        // Resolving replaces the last segment of the page's address, so index.html gives way to
        // rsd.xml and the folder /journal/ stays.
        QTest::newRow("relative to the page's folder") << head(u"<link rel=\"EditURI\" href=\"rsd.xml\">"_s)
                                                       << Page << u"http://blog.example/journal/rsd.xml"_s;
        QTest::newRow("relative, going up") << head(u"<link rel=\"EditURI\" href=\"../rsd.xml\">"_s) << Page
                                            << u"http://blog.example/rsd.xml"_s;
        // This row uses an https page in place of the shared http one, so that the result shows
        // the scheme being taken from the page.
        QTest::newRow("protocol-relative on an https page")
            << head(u"<link rel=\"EditURI\" href=\"//api.example/rsd\">"_s) << u"https://blog.example/"_s
            << u"https://api.example/rsd"_s;
        QTest::newRow("absolute, with a port")
            << head(u"<link rel=\"EditURI\" href=\"http://other.example:8080/rsd.xml\">"_s) << Page
            << u"http://other.example:8080/rsd.xml"_s;
        // A base element takes the place of the page's own address when relative links are
        // resolved, so neither the host nor the folder of the page appears in the result.
        QTest::newRow("the page's base address")
            << head(u"<base href=\"http://cdn.example/b/\"><link rel=\"EditURI\" href=\"rsd.xml\">"_s) << Page
            << u"http://cdn.example/b/rsd.xml"_s;
        QTest::newRow("other links before it")
            << head(u"<link rel=\"stylesheet\" href=\"style.css\"><link rel=\"alternate\" "
                    "type=\"application/rss+xml\" href=\"/feed\"><link rel=\"EditURI\" href=\"/rsd\">"_s)
            << Page << u"http://blog.example/rsd"_s;
        // A scan that ended the tag at the first ">" would stop inside the title and never reach
        // rel and href.
        QTest::newRow("a > inside a quoted attribute")
            << head(u"<link title=\"a > b\" rel=\"EditURI\" href=\"/rsd\">"_s) << Page
            << u"http://blog.example/rsd"_s;
        // The two links have different addresses, so the result shows which was taken: /old-rsd
        // would mean that the comment had been searched.
        QTest::newRow("a link inside a comment is passed over")
            << head(
                   u"<!-- <link rel=\"EditURI\" href=\"/old-rsd\"> -->\n<link rel=\"EditURI\" href=\"/rsd\">"_s)
            << Page << u"http://blog.example/rsd"_s;
        QTest::newRow("only a commented-out link")
            << head(u"<!--\n<link rel=\"EditURI\" href=\"/old-rsd\">\n-->"_s) << Page << QString();
        QTest::newRow("no link") << head(u"<link rel=\"stylesheet\" href=\"style.css\">"_s) << Page
                                 << QString();
        QTest::newRow("empty page") << QString() << Page << QString();
        QTest::newRow("a link without href") << head(u"<link rel=\"EditURI\">"_s) << Page << QString();
        // A matching link with an empty href does not end the search. Resolved as it stands, the
        // empty address would yield the page itself.
        QTest::newRow("an empty href, then a good one")
            << head(u"<link rel=\"EditURI\" href=\"\"><link rel=\"EditURI\" href=\"/rsd\">"_s) << Page
            << u"http://blog.example/rsd"_s;
        // The href is a complete address in its own right, but its scheme is not one for fetching
        // a document, so the result is empty.
        QTest::newRow("not a web address")
            << head(u"<link rel=\"EditURI\" href=\"javascript:alert(1)\">"_s) << Page << QString();
        // The element name has to match as a whole. "linkx" begins with the right letters and
        // would pass a test of the prefix alone.
        QTest::newRow("rel EditURI on another element than link")
            << head(u"<a rel=\"EditURI\" href=\"/rsd\">x</a><linkx rel=\"EditURI\" href=\"/rsd\">"_s) << Page
            << QString();
        QTest::newRow("spaces in the address are encoded")
            << head(u"<link rel=\"EditURI\" href=\"/my rsd.xml\">"_s) << Page
            << u"http://blog.example/my%20rsd.xml"_s;
    }

    void findEditUri()
    {
        QFETCH(QString, html);
        QFETCH(QString, pageUrl);
        QFETCH(QString, found);
        QCOMPARE(FindEditUri(html, pageUrl), found);
    }

    void readRsd()
    {
        // The three entries differ on purpose. The second has child elements, which must not
        // disturb the reading of the third; the third spells its attributes blogid and apilink,
        // writes TRUE in capitals and has an empty id. The second argument is the document's own
        // address, against which "/atom?a=1&b=2" becomes an address on blog.example.
        const TRsdDocument document = ReadRsd(
            rsd("      <api name=\"WordPress\" blogID=\"1\" preferred=\"true\" "
                "apiLink=\"http://blog.example/xmlrpc.php\"/>\n"
                "      <api name=\"Blogger\" blogID=\"7\" preferred=\"false\" "
                "apiLink=\"http://blog.example/xmlrpc.php\">\n"
                "        <settings><docs>http://docs.example/</docs></settings>\n"
                "      </api>\n"
                "      <api name=\"Atom\" blogid=\"\" preferred=\"TRUE\" apilink=\"/atom?a=1&amp;b=2\"/>\n",
                "Caf&#xE9; &amp; Co"),
            u"http://blog.example/rsd/index.xml"_s);
        QVERIFY2(document.Ok(), qPrintable(document.error));
        QCOMPARE(document.engineName, u"Caf\u00E9 & Co"_s);
        QCOMPARE(document.homePageLink, u"http://blog.example/"_s);
        // The size is checked before the entries are indexed; on a mismatch the slot ends here and
        // no index can run past the end.
        QCOMPARE(document.apis.size(), size_t(3));
        QCOMPARE(document.apis[0].name, u"WordPress"_s);
        QVERIFY(document.apis[0].preferred);
        QCOMPARE(document.apis[1].name, u"Blogger"_s);
        QCOMPARE(document.apis[1].blogId, u"7"_s);
        QCOMPARE(document.apis[1].apiLink, u"http://blog.example/xmlrpc.php"_s);
        QVERIFY(!document.apis[1].preferred);
        // Attribute names in another letter case; a relative address made absolute.
        QCOMPARE(document.apis[2].apiLink, u"http://blog.example/atom?a=1&b=2"_s);
        QVERIFY(document.apis[2].preferred);
        QCOMPARE(document.apis[2].blogId, QString());
    }

    void readRsdWithoutNamespaceOrApis()
    {
        // A document without a namespace and without an apis element still reads without error.
        // The empty list is reported later, by ChooseEndpoint, as "offers no interface at all".
        const TRsdDocument document = ReadRsd("<rsd version=\"1.0\"><service><engineName>X</engineName>"
                                              "</service></rsd>");
        QVERIFY2(document.Ok(), qPrintable(document.error));
        QCOMPARE(document.engineName, u"X"_s);
        QVERIFY(document.apis.empty());
    }

    void readRsdRefuses_data()
    {
        QTest::addColumn<QByteArray>("xml");
        // Holds a fragment of the expected message, since readRsdRefuses looks for it with
        // contains. The wording around it, such as the parser's own details, may vary.
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << QByteArray() << u"The blog's discovery document is"_s;
        // This page happens to be well-formed XML, so parsing succeeds and the refusal must come
        // from the check of the root element.
        QTest::newRow("an HTML page")
            << QByteArray("<!DOCTYPE html><html><head><title>x</title></head><body></body></html>")
            << u"is not an RSD document: its root element is <html>"_s;
        QTest::newRow("another XML document") << QByteArray("<?xml version=\"1.0\"?><methodResponse/>")
                                              << u"its root element is <methodResponse>"_s;
        // 150 bytes end inside the closing engineName tag: the text up to and including
        // "WordPress" takes 142, and 8 more give "</engine". The input thus stops before the api
        // list.
        QTest::newRow("cut off") << rsd("<api name=\"Blogger\" apiLink=\"http://b/x\"/>").left(150)
                                 << u"is not well-formed XML"_s;
        // The api element is still open when </apis> arrives, so the tags do not match. By then
        // the Blogger entry has been opened, which makes the check for an empty list in
        // readRsdRefuses matter: a failed document must not hand out entries met before the error.
        QTest::newRow("broken in the middle")
            << rsd("<api name=\"Blogger\" apiLink=\"http://b/x\"></apis>") << u"is not well-formed XML"_s;
        QTest::newRow("plain text") << QByteArray("Not found") << u"is not well-formed XML"_s;
    }

    void readRsdRefuses()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, error);
        const TRsdDocument document = ReadRsd(xml);
        QVERIFY(!document.Ok());
        QVERIFY2(document.error.contains(error), qPrintable(document.error));
        QVERIFY(document.apis.empty());
    }

    void chooseEndpoint_data()
    {
        QTest::addColumn<QList<TRsdApi>>("apis");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("secure");
        QTest::addColumn<QString>("blogId");
        // The enum travels as int, so the table needs no meta type for it. Rows that expect an
        // error state Blogger here, along with an empty host, port 0 and an empty path, which is
        // what a refused choice leaves in the endpoint.
        QTest::addColumn<int>("blogInterface");
        QTest::addColumn<QString>("error");
        const int blogger = int(BlogInterface::Blogger);
        const int metaWeblog = int(BlogInterface::MetaWeblog);
        const int wordPress = int(BlogInterface::WordPress);

        QTest::newRow("http: port 80")
            << QList{api(u"Blogger"_s, u"http://blog.example/xmlrpc.php"_s)} << u"blog.example"_s << 80
            << u"/xmlrpc.php"_s << false << u"1"_s << blogger << QString();
        QTest::newRow("https: port 443")
            << QList{api(u"Blogger"_s, u"https://blog.example/api/"_s)} << u"blog.example"_s << 443
            << u"/api/"_s << true << u"1"_s << blogger << QString();
        QTest::newRow("an explicit port is kept")
            << QList{api(u"Blogger"_s, u"http://blog.example:8080/rpc"_s)} << u"blog.example"_s << 8080
            << u"/rpc"_s << false << u"1"_s << blogger << QString();
        // The query stays attached to the path, since host, port and path are the parts the
        // endpoint offers for an address; without it "/?remote=yes" would shrink to "/".
        QTest::newRow("the query belongs to the path")
            << QList{api(u"Blogger"_s, u"http://blog.example/?remote=yes"_s)} << u"blog.example"_s << 80
            << u"/?remote=yes"_s << false << u"1"_s << blogger << QString();
        // An address that ends after the host has an empty path, and the expected value is "/"
        // because an HTTP request needs a path.
        QTest::newRow("no path at all")
            << QList{api(u"Blogger"_s, u"http://blog.example"_s)} << u"blog.example"_s << 80 << u"/"_s
            << false << u"1"_s << blogger << QString();
        QTest::newRow("the fragment is dropped")
            << QList{api(u"Blogger"_s, u"http://blog.example/x#frag"_s)} << u"blog.example"_s << 80 << u"/x"_s
            << false << u"1"_s << blogger << QString();
        // The brackets set the colons of an IPv6 address apart from the colon before a port, so
        // the host must keep them to be joined with a port again.
        QTest::newRow("IPv6 host keeps its brackets")
            << QList{api(u"WordPress"_s, u"http://[::1]/xmlrpc.php"_s)} << u"[::1]"_s << 80
            << u"/xmlrpc.php"_s << false << u"1"_s << wordPress << QString();
        QTest::newRow("IPv6 host with a port")
            << QList{api(u"Blogger"_s, u"https://[2001:db8::7]:8443/rpc"_s)} << u"[2001:db8::7]"_s << 8443
            << u"/rpc"_s << true << u"1"_s << blogger << QString();
        // Port 0 is written out in the address, so it must not be mistaken for a port left out,
        // which would give 80. The full message is expected, with the interface and the offending
        // address named.
        QTest::newRow("port 0 is refused")
            << QList{api(u"MetaWeblog"_s, u"http://blog.example:0/xmlrpc.php"_s)} << QString() << 0
            << QString() << false << QString() << blogger
            << u"The MetaWeblog interface of this blog has no address an account can use: "
               u"http://blog.example:0/xmlrpc.php names port 0, which no server listens on"_s;
        // Being preferred does not save an entry whose address is refused: the choice moves on to
        // Blogger at port 8080.
        QTest::newRow("port 0 passed over for the next")
            << QList{api(u"WordPress"_s, u"http://[::1]:0/xmlrpc.php"_s, true),
                     api(u"Blogger"_s, u"http://[::1]:8080/xmlrpc.php"_s)}
            << u"[::1]"_s << 8080 << u"/xmlrpc.php"_s << false << u"1"_s << blogger << QString();
        // The blog id must come from the chosen entry: "1" belongs to MetaWeblog, "9" to the
        // Blogger entry that loses.
        QTest::newRow("the preferred one the program speaks")
            << QList{api(u"MetaWeblog"_s, u"http://blog.example/mw"_s, true),
                     api(u"blogger"_s, u"http://blog.example/b"_s, false, u"9"_s)}
            << u"blog.example"_s << 80 << u"/mw"_s << false << u"1"_s << metaWeblog << QString();
        // The four entries share one address and one id, so the blogInterface column alone shows
        // which was chosen.
        QTest::newRow("preferred WordPress, as WordPress lists them")
            << QList{api(u"WordPress"_s, u"http://blog.example/xmlrpc.php"_s, true),
                     api(u"Movable Type"_s, u"http://blog.example/xmlrpc.php"_s),
                     api(u"MetaWeblog"_s, u"http://blog.example/xmlrpc.php"_s),
                     api(u"Blogger"_s, u"http://blog.example/xmlrpc.php"_s)}
            << u"blog.example"_s << 80 << u"/xmlrpc.php"_s << false << u"1"_s << wordPress << QString();
        // The preferred flag outweighs the ranking of the interfaces; without the flag WordPress
        // would win, as in the row where none is preferred.
        QTest::newRow("preferred Blogger over richer ones")
            << QList{api(u"WordPress"_s, u"http://blog.example/wp"_s),
                     api(u"Blogger"_s, u"http://blog.example/b"_s, true)}
            << u"blog.example"_s << 80 << u"/b"_s << false << u"1"_s << blogger << QString();
        // Atom is preferred but not spoken, so the ranking decides among the rest. MovableType
        // counts as MetaWeblog and therefore beats Blogger, bringing its own id "4".
        QTest::newRow("preferred unspoken: the richest spoken")
            << QList{api(u"Atom"_s, u"http://blog.example/atom"_s, true),
                     api(u"Blogger"_s, u"http://blog.example/b"_s),
                     api(u"MovableType"_s, u"http://blog.example/mt"_s, false, u"4"_s)}
            << u"blog.example"_s << 80 << u"/mt"_s << false << u"4"_s << metaWeblog << QString();
        // WordPress stands last in the list, so position does not decide between different
        // interfaces. The mixed spellings show that names are compared without regard to case.
        QTest::newRow("none preferred: WordPress over the others")
            << QList{api(u"Blogger"_s, u"http://blog.example/b"_s),
                     api(u"metaweblog"_s, u"http://blog.example/m"_s),
                     api(u"WORDPRESS"_s, u"http://blog.example/w"_s)}
            << u"blog.example"_s << 80 << u"/w"_s << false << u"1"_s << wordPress << QString();
        QTest::newRow("the preferred one of several")
            << QList{api(u"Blogger"_s, u"http://one.example/b"_s, false, u"1"_s),
                     api(u"Blogger"_s, u"http://two.example/b"_s, true, u"2"_s)}
            << u"two.example"_s << 80 << u"/b"_s << false << u"2"_s << blogger << QString();
        // Between entries of the same interface, with no flag to decide, the order in the document
        // does.
        QTest::newRow("none preferred: the first")
            << QList{api(u"Blogger"_s, u"http://one.example/b"_s, false, u"1"_s),
                     api(u"Blogger"_s, u"http://two.example/b"_s, false, u"2"_s)}
            << u"one.example"_s << 80 << u"/b"_s << false << u"1"_s << blogger << QString();
        // The flag is on an entry with a mailto address, which has no host to connect to, so the
        // earlier Blogger entry is used.
        QTest::newRow("the preferred one without a usable address: the next")
            << QList{api(u"Blogger"_s, u"http://one.example/b"_s, false, u"1"_s),
                     api(u"Blogger"_s, u"mailto:me@example.org"_s, true, u"2"_s)}
            << u"one.example"_s << 80 << u"/b"_s << false << u"1"_s << blogger << QString();
        // The host comes out in its ASCII form, as name lookup needs it: "bücher" becomes
        // "xn--bcher-kva".
        QTest::newRow("a name with an international host")
            << QList{api(u"Blogger"_s, u"http://b\u00FCcher.example/api"_s)} << u"xn--bcher-kva.example"_s
            << 80 << u"/api"_s << false << u"1"_s << blogger << QString();
        // The message names each interface once: "atom" repeats "Atom" in another case and is left
        // out, and the first spelling is kept.
        QTest::newRow("no interface the program speaks")
            << QList{api(u"Atom"_s, u"http://b/a"_s), api(u"Micropub"_s, u"http://b/m"_s),
                     api(u"atom"_s, u"http://b/y"_s)}
            << QString() << 0 << QString() << false << QString() << blogger
            << u"This blog offers Atom, Micropub but none of the interfaces the program speaks "
               u"(Blogger, MetaWeblog, WordPress)"_s;
        QTest::newRow("no interface at all")
            << QList<TRsdApi>{} << QString() << 0 << QString() << false << QString() << blogger
            << u"This blog offers no interface at all"_s;
        // The entry is of a spoken kind, so the message is about the address, not about missing
        // interfaces. The quotes make the empty address visible.
        QTest::newRow("an interface without a web address")
            << QList{api(u"Blogger"_s, QString())} << QString() << 0 << QString() << false << QString()
            << blogger
            << u"The Blogger interface of this blog has no address an account can use: \"\" is not a web "
               u"address the program can use"_s;
    }

    void chooseEndpoint()
    {
        QFETCH(QList<TRsdApi>, apis);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, path);
        QFETCH(bool, secure);
        QFETCH(QString, blogId);
        QFETCH(int, blogInterface);
        QFETCH(QString, error);
        // The column holds a QList while the function takes a std::vector, so the entries are
        // copied over in their order.
        const TBloggerEndpoint endpoint = ChooseEndpoint(std::vector<TRsdApi>(apis.begin(), apis.end()));
        // Compared first, so that an unexpected refusal shows its message before the empty fields
        // make another check fail.
        QCOMPARE(endpoint.error, error);
        QCOMPARE(endpoint.host, host);
        QCOMPARE(endpoint.port, port);
        QCOMPARE(endpoint.path, path);
        QCOMPARE(endpoint.secure, secure);
        QCOMPARE(endpoint.blogId, blogId);
        QCOMPARE(int(endpoint.blogInterface), blogInterface);
    }

    void interfacesOfMethods_data()
    {
        QTest::addColumn<QStringList>("methods");
        QTest::addColumn<QList<int>>("interfaces");
        QTest::addColumn<int>("best");
        const int blogger = int(BlogInterface::Blogger);
        const int metaWeblog = int(BlogInterface::MetaWeblog);
        const int wordPress = int(BlogInterface::WordPress);
        // The result is ordered Blogger, MetaWeblog, WordPress, although the methods name wp first
        // and blogger last. The system and mt methods add no entry of their own.
        QTest::newRow("WordPress lists all three")
            << QStringList{u"system.listMethods"_s, u"wp.newPost"_s, u"metaWeblog.newPost"_s,
                           u"mt.getCategoryList"_s, u"blogger.newPost"_s}
            << QList<int>{blogger, metaWeblog, wordPress} << wordPress;
        QTest::newRow("Blogger only") << QStringList{u"blogger.newPost"_s, u"blogger.getUsersBlogs"_s}
                                      << QList<int>{blogger} << blogger;
        QTest::newRow("letter case is free")
            << QStringList{u"METAWEBLOG.NEWPOST"_s} << QList<int>{metaWeblog} << metaWeblog;
        // The prefix alone is not enough: wp.getPosts and metaWeblog.getPost leave the list empty,
        // while the newPost calls in the rows above count. For an empty list BestInterface falls
        // back to Blogger.
        QTest::newRow("reading calls alone do not post")
            << QStringList{u"wp.getPosts"_s, u"metaWeblog.getPost"_s} << QList<int>{} << blogger;
        QTest::newRow("nothing") << QStringList{} << QList<int>{} << blogger;
    }

    void interfacesOfMethods()
    {
        QFETCH(QStringList, methods);
        QFETCH(QList<int>, interfaces);
        QFETCH(int, best);
        const std::vector<BlogInterface> offered = InterfacesOfMethods(methods);
        // Converted to int in the order received, so the comparison covers order as well as
        // content.
        QList<int> got;
        for (BlogInterface blogInterface : offered)
            got << int(blogInterface);
        QCOMPARE(got, interfaces);
        QCOMPARE(int(BestInterface(offered)), best);
    }

    // The whole text road: page, document, endpoint.
    void fromPageToEndpoint()
    {
        const QString rsdUrl = FindEditUri(head(u"<link rel=\"EditURI\" href=\"rsd.xml\">"_s),
                                           u"http://blog.example:8000/relative/"_s);
        QCOMPARE(rsdUrl, u"http://blog.example:8000/relative/rsd.xml"_s);
        const TRsdDocument document =
            ReadRsd(rsd("<api name=\"Blogger\" blogID=\"3\" apiLink=\"/RPC2\"/>"), rsdUrl);
        const TBloggerEndpoint endpoint = ChooseEndpoint(document.apis);
        QVERIFY2(endpoint.Ok(), qPrintable(endpoint.error));
        QCOMPARE(endpoint.host, u"blog.example"_s);
        QCOMPARE(endpoint.port, 8000);
        QCOMPARE(endpoint.path, u"/RPC2"_s);
        QCOMPARE(endpoint.blogId, u"3"_s);
    }

    // The discovery pages of the test blog server, fetched as the program will fetch them.
    void testServerPages_data()
    {
        QTest::addColumn<QString>("page");
        // Tells testServerPages how far the row should get: "no link" and "no document" end it
        // early, "endpoint" goes through to the choice, and other text is a fragment of the error
        // expected from ReadRsd. Path and blogInterface matter just for "endpoint"; the other rows
        // fill them with an empty string and 0.
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("blogInterface");
        const int metaWeblog = int(BlogInterface::MetaWeblog);
        const int wordPress = int(BlogInterface::WordPress);
        QTest::newRow("absolute link") << u"/blog/"_s << u"endpoint"_s << u"/xmlrpc.php"_s << wordPress;
        QTest::newRow("relative link") << u"/relative/"_s << u"endpoint"_s << u"/xmlrpc.php"_s << wordPress;
        QTest::newRow("no Blogger interface")
            << u"/noblogger/"_s << u"endpoint"_s << u"/RPC2"_s << metaWeblog;
        QTest::newRow("broken document") << u"/badrsd/"_s << u"is not well-formed XML"_s << QString() << 0;
        QTest::newRow("missing document") << u"/missingrsd/"_s << u"no document"_s << QString() << 0;
        QTest::newRow("no link") << u"/norsd/"_s << u"no link"_s << QString() << 0;
    }

    void testServerPages()
    {
        QFETCH(QString, page);
        QFETCH(QString, outcome);
        QFETCH(QString, path);
        QFETCH(int, blogInterface);
        // A port of zero is taken as "not started yet". The rows run on the same test object, so
        // the first one starts the server and later ones find its port set.
        if (!m_server.port())
            QVERIFY2(m_server.start(), qPrintable(m_server.error()));
        const QString pageUrl = m_server.url(page);
        const QByteArray html = fetch(pageUrl);
        QVERIFY(!html.isNull());
        const QString rsdUrl = FindEditUri(QString::fromUtf8(html), pageUrl);
        if (outcome == u"no link"_s) {
            QCOMPARE(rsdUrl, QString());
            return;
        }
        // The link is absolute on one page and relative on another, yet the same address is
        // expected: rsd.xml in the page's own folder.
        QCOMPARE(rsdUrl, m_server.url(page + u"rsd.xml"_s));
        const QByteArray xml = fetch(rsdUrl);
        // Here the link is good but its target is not served, so fetch must give null; an empty
        // array would mean that the server had answered.
        if (outcome == u"no document"_s) {
            QVERIFY(xml.isNull());
            return;
        }
        const TRsdDocument document = ReadRsd(xml, rsdUrl);
        // A row that expects "endpoint" also comes here if its document is refused, and the
        // failure then prints the message of ReadRsd.
        if (!document.Ok()) {
            QVERIFY2(document.error.contains(outcome), qPrintable(document.error));
            return;
        }
        const TBloggerEndpoint endpoint = ChooseEndpoint(document.apis);
        QVERIFY2(endpoint.Ok(), qPrintable(endpoint.error));
        QCOMPARE(endpoint.host, u"127.0.0.1"_s);
        // The port is asked of the running server, as it is not a fixed number in this test; it
        // has to survive both the page and the document to arrive here.
        QCOMPARE(endpoint.port, m_server.port());
        QCOMPARE(endpoint.path, path);
        QCOMPARE(int(endpoint.blogInterface), blogInterface);
        QCOMPARE(endpoint.blogId, u"17"_s);
        QVERIFY(!endpoint.secure);
    }

private:
    // A member rather than a local of the slot, so the server lasts from one row to the next and
    // goes away with the test object.
    peers::BlogServer m_server;
};

// Supplies a main with a QCoreApplication and no GUI, so the test runs without a display. The moc
// file is included after it because the Q_OBJECT class is defined in this source file, not in a
// header.
QTEST_GUILESS_MAIN(TestEndpointDiscovery)
#include "tst_endpointdiscovery.moc"
