/*
 * Runs an XML-RPC blog client against local test servers and checks what goes over the wire as
 * well as what comes back. A test builds a call with one of the helpers, aims a fresh caller at a
 * server, runs Execute and inspects the result, which is either a value or an error with a code
 * and message. The plain http server is started once and shared, so tests that count requests
 * compare with a reading taken just before the call. Tests that need special server options or a
 * known set of posts start a server of their own. Execute empties the call it is given when it
 * returns a result, so request text needed for comparison has to be taken beforehand.
 */
#include "core/xmlrpc/HttpTransport.h"
#include "core/xmlrpc/XmlRpcClient.h"
#include "core/xmlrpc/XmlRpcTypes.h"
#include "peers/TestPeers.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Goes out as the first argument of the blogger calls built below, ahead of the ids and the login.
const QString appKey = u"0123456789AB"_s;

// The arguments are positional: key, user, password. The test for a kept call expects exactly
// these three to be still there, so adding one here means changing that count.
IRpcFunction getUsersBlogs(const QString &user, const QString &password)
{
    IRpcFunction call = std::make_shared<TRpcFunction>();
    call->SetMethodName(u"blogger.getUsersBlogs"_s);
    call->AddString(appKey);
    call->AddString(user);
    call->AddString(password);
    return call;
}

// Sends key, blog id, user, password, content and publish flag in that order. The login is fixed
// to the one the test servers accept, so a fault from this call comes from the blog id or the
// server's options and not from the password.
IRpcFunction newPost(const QString &blogid, const QString &content, bool publish)
{
    IRpcFunction call = std::make_shared<TRpcFunction>();
    call->SetMethodName(u"blogger.newPost"_s);
    call->AddString(appKey);
    call->AddString(blogid);
    call->AddString(u"alice"_s);
    call->AddString(u"secret"_s);
    call->AddString(content);
    call->AddBoolean(publish);
    return call;
}

// blogger.editPost (with content) or blogger.deletePost (without) as alice.
IRpcFunction changePost(const QString &method, const QString &postid, const QString &content, bool publish)
{
    IRpcFunction call = std::make_shared<TRpcFunction>();
    call->SetMethodName(method);
    call->AddString(appKey);
    call->AddString(postid);
    call->AddString(u"alice"_s);
    call->AddString(u"secret"_s);
    // Content sits between the password and the publish flag, so it has to be added at this point
    // or left out altogether. An edit carries six arguments and a delete five; for a delete the
    // content parameter is ignored, which is why callers pass {}.
    if (method == u"blogger.editPost"_s)
        call->AddString(content);
    call->AddBoolean(publish);
    return call;
}

// A post id as text, whether the server sent a string or an integer.
QString postIdOf(const IRpcResult &result)
{
    // The text form lets one test body handle both kinds of id: it can be sent back as a string
    // argument and compared with the keys that heldPosts returns.
    return result->IsInteger() ? QString::number(result->GetInteger()) : result->GetString();
}

// Also serves as a starting point for calls whose arguments are added afterwards, as the fault
// test does.
IRpcFunction noArguments(const QString &method)
{
    IRpcFunction call = std::make_shared<TRpcFunction>();
    call->SetMethodName(method);
    return call;
}

// Sets just the address. SSL and proxy settings stay as they were, so tests set those separately.
// The server must already be running, because its port is read here and copied into the caller.
void pointAt(TRpcCaller &caller, const peers::BlogServer &server, const QString &path = u"/RPC2"_s)
{
    caller.Host = u"127.0.0.1"_s;
    caller.Port = server.port();
    caller.Path = path;
}

// The posts the server holds: post id -> content.
QMap<QString, QString> heldPosts(TRpcCaller &caller)
{
    // A map orders the posts by id, so comparisons do not depend on the order in which the server
    // lists them. Reading the posts is itself a request through the given caller, which must
    // therefore point at the path that answers calls.
    QMap<QString, QString> posts;
    const IRpcResult result = caller.Execute(noArguments(u"test.posts"_s));
    const IRpcArray array = result->GetArray();
    for (qsizetype i = 0; i < array->GetCount(); ++i) {
        const IRpcStruct post = array->GetItem(i)->GetStruct();
        posts.insert(post->GetByKey(u"postid"_s)->GetString(), post->GetByKey(u"content"_s)->GetString());
    }
    return posts;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot with the suffix _data supplies the rows for
// the slot of the same name. Callers are local to each test, so proxy, SSL and path settings do
// not leak from one test or row into the next.
class TestRpcCaller : public QObject
{
    Q_OBJECT

private:
    // Shared by many tests for the whole run. Its request count and stored posts keep growing, so
    // tests must not assume absolute counts or particular post ids here.
    peers::BlogServer server;
    // For the redirect tests, started by the first one: an https blog server and a second http one.
    peers::TestCertificates redirectCertificates;
    // Kept as members rather than locals so that the certificates and both servers are set up once
    // and reused by every row of the redirect test.
    peers::BlogServer redirectTlsServer;
    peers::BlogServer redirectOtherServer;

    // Safe to call before every row: a port other than 0 marks a server as started, and when both
    // have one nothing is done. On failure it returns false and the caller joins the error texts
    // of the three objects, since any of the steps may have failed.
    bool startRedirectServers()
    {
        if (redirectTlsServer.port() != 0 && redirectOtherServer.port() != 0)
            return true;
        // The order matters: the certificate files must exist before the TLS server is given their
        // paths, and && stops at the first step that fails.
        return redirectCertificates.create() &&
               redirectTlsServer.start({u"--cert"_s, redirectCertificates.serverCertFile(), u"--key"_s,
                                        redirectCertificates.serverKeyFile()}) &&
               redirectOtherServer.start();
    }

private slots:
    // Qt Test calls this before the first test and runs none of them if it fails, so the tests can
    // rely on the shared server having a port.
    void initTestCase() { QVERIFY2(server.start(), qPrintable(server.error())); }

    // The rows pin down two rules. Port 80 is left out for http, while https spells out its port
    // even when it is 443. An IPv6 host gets brackets if it has none and is not bracketed twice,
    // so both ::1 and [::1] end up as [::1] in the URL.
    void url_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("useSsl");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("url");
        const QString name = u"blog.example"_s;
        QTest::newRow("http on 80") << name << false << 80 << u"http://blog.example/api/"_s;
        QTest::newRow("http on 8080") << name << false << 8080 << u"http://blog.example:8080/api/"_s;
        QTest::newRow("https on 443") << name << true << 443 << u"https://blog.example:443/api/"_s;
        QTest::newRow("https on 8443") << name << true << 8443 << u"https://blog.example:8443/api/"_s;
        QTest::newRow("IPv6 in brackets") << u"[::1]"_s << false << 8080 << u"http://[::1]:8080/api/"_s;
        QTest::newRow("IPv6 without brackets") << u"::1"_s << false << 80 << u"http://[::1]/api/"_s;
        QTest::newRow("IPv6 over https") << u"fe80::1"_s << true << 443 << u"https://[fe80::1]:443/api/"_s;
        QTest::newRow("IPv4") << u"127.0.0.1"_s << false << 8080 << u"http://127.0.0.1:8080/api/"_s;
    }

    // Nothing is sent here; Url is checked as a pure function of the host, port, path and SSL
    // fields.
    void url()
    {
        QFETCH(QString, host);
        QFETCH(bool, useSsl);
        QFETCH(int, port);
        QFETCH(QString, url);
        TRpcCaller caller;
        caller.Host = host;
        caller.Port = port;
        caller.Path = u"/api/"_s;
        caller.UseSsl = useSsl;
        QCOMPARE(caller.Url(), url);
    }

    // The other tests lean on these values: a caller without a proxy host connects directly, and
    // the unknown host test sets no port and so uses 80.
    void defaults()
    {
        TRpcCaller caller;
        QCOMPARE(caller.Port, 80);
        QCOMPARE(caller.ProxyPort, 0);
        QVERIFY(caller.Host.isEmpty() && caller.Path.isEmpty() && caller.ProxyHost.isEmpty());
        QVERIFY(!caller.UseSsl && !caller.ProxyBasicAuth);
    }

    // The blog server stands in for the proxy, so the request line shows the URL sent and the
    // headers show the credentials.
    void requestThroughProxyCarriesUrlHeadersAndCredentials_data()
    {
        QTest::addColumn<bool>("basicAuth");
        QTest::newRow("basic auth on") << true;
        QTest::newRow("basic auth off") << false;
    }

    void requestThroughProxyCarriesUrlHeadersAndCredentials()
    {
        QFETCH(bool, basicAuth);
        TRpcCaller caller;
        // This host does not have to resolve: with a proxy set, the client connects to the proxy
        // and passes the full URL on to it.
        caller.Host = u"blog.example"_s;
        caller.Port = 80;
        caller.Path = u"/api/"_s;
        caller.ProxyHost = u"127.0.0.1"_s;
        caller.ProxyPort = server.port();
        caller.ProxyUser = u"user"_s;
        caller.ProxyPassword = u"pass"_s;
        caller.ProxyBasicAuth = basicAuth;
        IRpcFunction call = getUsersBlogs(u"alice"_s, u"secret"_s);
        // Must be taken before Execute, which empties the call; afterwards there would be nothing
        // left to compare the received body with.
        const QByteArray request = call->GetRequestXml().toUtf8();
        // Requests are numbered from 1, so after one more request the new one has the number
        // before + 1. With 4 requests so far, the call below is number 5.
        const int before = server.requestCount();
        const IRpcResult result = caller.Execute(call);
        QVERIFY(result->IsArray());
        QCOMPARE(server.requestCount(), before + 1);
        const QByteArray head = server.head(before + 1);
        // A proxy is sent the absolute URL in the request line where a server would be sent just
        // the path. The port is missing because it is 80 over http.
        QVERIFY2(head.startsWith("POST http://blog.example/api/ HTTP/1.1\r\n"), head.constData());
        const QList<QByteArray> headers = server.headers(before + 1);
        QVERIFY(headers.contains("Accept: */*"));
        QVERIFY(headers.contains("Content-Type: text/xml"));
        QVERIFY(headers.contains("Connection: Keep-Alive"));
        // The length counts UTF-8 bytes, not characters, so it is taken from the encoded request.
        QVERIFY(headers.contains("Content-Length: " + QByteArray::number(request.size())));
        // With an Expect header the client would hold back the body until an interim answer came.
        QVERIFY(!server.hasHeader(before + 1, "Expect"));
        // The first check fixes the exact header value. The second looks for the header by name,
        // so with basic auth off no other form of it may go out either.
        QCOMPARE(headers.contains("Proxy-Authorization: Basic dXNlcjpwYXNz"), basicAuth);
        QCOMPARE(server.hasHeader(before + 1, "Proxy-Authorization"), basicAuth);
        QCOMPARE(server.body(before + 1), request);
    }

    void getUsersBlogsReadsIntegerAndStringBlogIds()
    {
        TRpcCaller caller;
        pointAt(caller, server);
        const IRpcResult result = caller.Execute(getUsersBlogs(u"alice"_s, u"secret"_s));
        QVERIFY(!result->IsError());
        QVERIFY(result->IsArray());
        const IRpcArray blogs = result->GetArray();
        QCOMPARE(blogs->GetCount(), 2);

        IRpcStruct first = blogs->GetItem(0)->GetStruct();
        // The type is checked before the value because servers differ here: one blog has an
        // integer id and the other a string id, in the same answer.
        QVERIFY(first->GetByKey(u"blogid"_s)->IsInteger());
        QCOMPARE(first->GetByKey(u"blogid"_s)->GetInteger(), 17);
        QCOMPARE(first->GetByKey(u"blogName"_s)->GetString(), u"Alice & Friends"_s);
        QCOMPARE(first->GetByKey(u"url"_s)->GetString(), u"http://example.org/alice/"_s);

        IRpcStruct second = blogs->GetItem(1)->GetStruct();
        QVERIFY(second->GetByKey(u"blogid"_s)->IsString());
        QCOMPARE(second->GetByKey(u"blogid"_s)->GetString(), u"notes-2"_s);
        // A pound sign read into a struct member comes back as the entity text.
        QCOMPARE(second->GetByKey(u"blogName"_s)->GetString(), u"Notes <Café> &pound;"_s);
    }

    // Text goes out as UTF-8 (escaped, a pound sign as "&amp;pound;") and the answer is read by
    // the encoding it declares.
    void postRoundTripsText_data()
    {
        QTest::addColumn<QString>("answerEncoding");
        QTest::addColumn<QString>("blogid");
        QTest::newRow("utf-8 answers, integer blog id") << u"utf-8"_s << u"17"_s;
        QTest::newRow("iso-8859-1 answers, string blog id") << u"iso-8859-1"_s << u"notes-2"_s;
    }

    void postRoundTripsText()
    {
        QFETCH(QString, answerEncoding);
        QFETCH(QString, blogid);
        // A separate server is needed because the answer encoding is a start option, and because
        // the expected id post-1 holds only for a server that has stored nothing yet.
        peers::BlogServer blogServer;
        QVERIFY2(blogServer.start({u"--encoding"_s, answerEncoding}), qPrintable(blogServer.error()));
        TRpcCaller caller;
        pointAt(caller, blogServer);

        // Mixes markup characters, both kinds of quote, a pound sign and accents. The long dash
        // and the cup have no code in ISO-8859-1, so the second row also covers text that the
        // declared encoding cannot hold directly.
        const QString content = u"Fish & Chips <b>£5</b> at the café — naïve ☕ \"quoted\" 'single'"_s;
        const IRpcResult posted = caller.Execute(newPost(blogid, content, true));
        // The message argument can be evaluated even when the check passes, so the error text is
        // asked for only if the result is an error. The same pattern recurs in later checks.
        QVERIFY2(!posted->IsError(), qPrintable(posted->IsError() ? posted->GetErrorMessage() : QString()));
        QCOMPARE(posted->GetRawString(), u"post-1"_s);

        // On the wire: UTF-8, XML-escaped, the pound sign as an escaped entity.
        const QByteArray sent = blogServer.body(blogServer.requestCount());
        // The declaration names no encoding, and XML then defaults to UTF-8, which matches the
        // bytes checked next.
        QVERIFY(sent.startsWith("<?xml version=\"1.0\"?>"));
        QVERIFY2(
            sent.contains("Fish &amp; Chips &lt;b&gt;&amp;pound;5&lt;/b&gt; at the caf\xC3\xA9 \xE2\x80\x94 "
                          "na\xC3\xAFve \xE2\x98\x95 &quot;quoted&quot; &apos;single&apos;"),
            sent.constData());

        // What the server stored, read back through a struct member.
        const IRpcResult last = caller.Execute(noArguments(u"test.lastPost"_s));
        QVERIFY(last->IsStruct());
        const IRpcStruct post = last->GetStruct();
        // The pound sign does not survive the round trip as a character. £5 is sent as
        // &amp;pound;5, and undoing one level of escaping gives &pound;5, so that is the text to
        // expect here.
        const QString expected = u"Fish & Chips <b>&pound;5</b> at the café — naïve ☕ \"quoted\" 'single'"_s;
        QCOMPARE(post->GetByKey(u"content"_s)->GetString(), expected);
        QCOMPARE(post->GetByKey(u"blogid"_s)->GetString(), blogid);
        QCOMPARE(post->GetByKey(u"publish"_s)->GetBoolean(), true);
    }

    // Editing and deleting posts at the test server, with post ids of either kind, and the faults
    // for a post whose changes fail and for one the server does not hold.
    void editAndDeletePost_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("string post ids") << QStringList{};
        QTest::newRow("integer post ids") << QStringList{u"--int-post-ids"_s};
    }

    void editAndDeletePost()
    {
        QFETCH(QStringList, options);
        peers::BlogServer blogServer;
        // Edits and deletes in the blog notes-2 are made to fail, while new posts there still
        // succeed. A fresh server also lets the test compare the complete set of held posts.
        QVERIFY2(blogServer.start(options + QStringList{u"--fail-blog-changes"_s, u"notes-2"_s}),
                 qPrintable(blogServer.error()));
        TRpcCaller caller;
        pointAt(caller, blogServer);
        const IRpcResult first = caller.Execute(newPost(u"17"_s, u"first"_s, false));
        // The first row passes no extra option and must get a string id; the second passes one and
        // must get an integer.
        QCOMPARE(first->IsInteger(), !options.isEmpty());
        const QString postId = postIdOf(first);
        // This post exists but cannot be changed, which sets it apart from an id the server does
        // not know.
        const QString lockedId = postIdOf(caller.Execute(newPost(u"notes-2"_s, u"second"_s, true)));

        const IRpcResult edited =
            caller.Execute(changePost(u"blogger.editPost"_s, postId, u"first, edited"_s, true));
        QVERIFY(edited->IsBoolean() && edited->GetBoolean());
        // Comparing the whole map shows both that the edit took effect and that the other post was
        // left alone.
        QCOMPARE(heldPosts(caller),
                 (QMap<QString, QString>{{postId, u"first, edited"_s}, {lockedId, u"second"_s}}));

        // A post that is held but refuses changes gives fault 8; an id that is not held gives
        // fault 6, as the next call shows.
        const IRpcResult refused = caller.Execute(changePost(u"blogger.editPost"_s, lockedId, u"x"_s, true));
        QVERIFY(refused->IsError());
        QCOMPARE(refused->GetErrorCode(), 8);
        const IRpcResult unknown =
            caller.Execute(changePost(u"blogger.editPost"_s, u"post-99"_s, u"x"_s, true));
        QVERIFY(unknown->IsError());
        QCOMPARE(unknown->GetErrorCode(), 6);

        const IRpcResult deleted = caller.Execute(changePost(u"blogger.deletePost"_s, postId, {}, true));
        QVERIFY(deleted->IsBoolean() && deleted->GetBoolean());
        QCOMPARE(heldPosts(caller), (QMap<QString, QString>{{lockedId, u"second"_s}}));
        // Deleting the same id again yields the code for an unknown post, which confirms that the
        // first delete removed it. The locked post still answers with 8.
        QCOMPARE(caller.Execute(changePost(u"blogger.deletePost"_s, postId, {}, true))->GetErrorCode(), 6);
        QCOMPARE(caller.Execute(changePost(u"blogger.deletePost"_s, lockedId, {}, true))->GetErrorCode(), 8);
    }

    void serverFaults_data()
    {
        QTest::addColumn<QString>("blogid");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // The id is neither of the two blogs that getUsersBlogs lists.
        QTest::newRow("unknown blog") << u"999"_s << 4 << u"No such blog"_s;
    }

    void serverFaults()
    {
        QFETCH(QString, blogid);
        QFETCH(int, code);
        QFETCH(QString, message);
        TRpcCaller caller;
        pointAt(caller, server);
        const IRpcResult result = caller.Execute(newPost(blogid, u"text"_s, false));
        QVERIFY(result->IsError());
        QCOMPARE(result->GetErrorCode(), code);
        QCOMPARE(result->GetErrorMessage(), message);
    }

    // The server's fault is built from the two arguments, the code first and then the text. What
    // comes back has therefore been escaped, sent, parsed, sent again as a fault and parsed once
    // more, without a change.
    void faultTextWithMarkupAndAccents()
    {
        TRpcCaller caller;
        pointAt(caller, server);
        IRpcFunction call = noArguments(u"test.fault"_s);
        call->AddInteger(7);
        call->AddString(u"Geschlossen & <zu> – été"_s);
        const IRpcResult result = caller.Execute(call);
        QVERIFY(result->IsError());
        QCOMPARE(result->GetErrorCode(), 7);
        QCOMPARE(result->GetErrorMessage(), u"Geschlossen & <zu> – été"_s);
    }

    // A refused login arrives as an ordinary error result with the server's code, not as an
    // exception.
    void wrongLoginIsAFault()
    {
        TRpcCaller caller;
        pointAt(caller, server);
        const IRpcResult result = caller.Execute(getUsersBlogs(u"alice"_s, u"wrong"_s));
        QVERIFY(result->IsError());
        QCOMPARE(result->GetErrorCode(), 3);
        QCOMPARE(result->GetErrorMessage(), u"Wrong user name or password"_s);
    }

    // Failures below the XML-RPC level get codes too. An HTTP status is used as the code, with the
    // status line as the message; a failed connection gives -1, an empty body 600 and a body that
    // is not an XML-RPC answer 601.
    void transportOutcomes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("listening");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message"); // empty: only checked for being non-empty
        QTest::newRow("404") << u"/status/404"_s << true << 404 << u"HTTP/1.0 404 Not Found"_s;
        QTest::newRow("500") << u"/status/500"_s << true << 500 << u"HTTP/1.0 500 Internal Server Error"_s;
        // The caller's own fault document must carry these characters through unchanged.
        QTest::newRow("status line with markup and non-ASCII text")
            << u"/status/503?reason=Wartung%20%26%20%3Cmehr%3E%20%E2%80%93%20%C3%A9t%C3%A9"_s << true << 503
            << u"HTTP/1.0 503 Wartung & <mehr> – été"_s;
        // The byte E9 on its own is not valid UTF-8, yet it must be read as é. The row above sends
        // the same letter as the UTF-8 pair C3 A9, so both readings of a status line are covered.
        QTest::newRow("status line in ISO-8859-1")
            << u"/status/500?reason=Kaputt%20%E9"_s << true << 500 << u"HTTP/1.0 500 Kaputt é"_s;
        QTest::newRow("nothing listening") << u"/RPC2"_s << false << -1 << QString();
        QTest::newRow("empty answer")
            << u"/empty"_s << true << 600 << u"The xml-rpc server returned a empty response"_s;
        QTest::newRow("html page") << u"/html"_s << true << 601
                                   << u"Invalid payload received from xml-rpc server"_s;
    }

    void transportOutcomes()
    {
        QFETCH(QString, path);
        QFETCH(bool, listening);
        QFETCH(int, code);
        QFETCH(QString, message);
        TRpcCaller caller;
        pointAt(caller, server, path);
        // Replaces the port set by pointAt with one that nobody listens on, so the connection is
        // refused.
        if (!listening)
            caller.Port = peers::freeLocalPort();
        const IRpcResult result = caller.Execute(getUsersBlogs(u"alice"_s, u"secret"_s));
        QVERIFY(result->IsError());
        QCOMPARE(result->GetErrorCode(), code);
        // The wording of a connection failure is not fixed, so that row requires just some text.
        if (message.isEmpty())
            QVERIFY(!result->GetErrorMessage().isEmpty());
        else
            QCOMPARE(result->GetErrorMessage(), message);
    }

    // The document that stands for a status error, byte for byte.
    void statusErrorFaultDocument()
    {
        TRpcCaller caller;
        pointAt(caller, server, u"/status/404"_s);
        // PostRequest returns the answer as bytes, before it is read into a result. An HTTP error
        // is already dressed up as a fault document at this stage, so it can be read in the same
        // way as a fault from the server.
        const QByteArray document =
            caller.PostRequest(getUsersBlogs(u"alice"_s, u"secret"_s)->GetRequestXml());
        QCOMPARE(document, QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n"
                                             "<methodResponse>\n<fault>\n<value>\n<struct>\n<member>\n"
                                             "<name>faultCode</name>\n<value><int>404</int></value>\n"
                                             "</member>\n<member>\n<name>faultString</name>\n"
                                             "<value><string>HTTP/1.0 404 Not Found</string></value>\n"
                                             "</member>\n</struct>\n</value>\n</fault>\n</methodResponse>"));
    }

    void unknownHostIsSocketFailure()
    {
        TRpcCaller caller;
        // The .invalid domain is reserved and never resolves, so the call fails at the name
        // lookup. It gives the same code as a refused connection.
        caller.Host = u"no-such-host.invalid"_s;
        caller.Path = u"/RPC2"_s;
        const IRpcResult result = caller.Execute(getUsersBlogs(u"alice"_s, u"secret"_s));
        QVERIFY(result->IsError());
        QCOMPARE(result->GetErrorCode(), -1);
        QVERIFY(!result->GetErrorMessage().isEmpty());
    }

    // HTTP clients commonly turn a POST into a GET on a 301, while 308 forbids that. For this
    // caller both must repeat the POST with its body.
    void redirectsAreFollowedWithTheBody_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("301") << 301;
        QTest::newRow("308") << 308;
    }

    void redirectsAreFollowedWithTheBody()
    {
        QFETCH(int, code);
        TRpcCaller caller;
        pointAt(caller, server, u"/redirect/"_s + QString::number(code));
        IRpcFunction call = getUsersBlogs(u"alice"_s, u"secret"_s);
        const QByteArray request = call->GetRequestXml().toUtf8();
        const int before = server.requestCount();
        const IRpcResult result = caller.Execute(call);
        QVERIFY(result->IsArray());
        QCOMPARE(result->GetArray()->GetCount(), 2);
        // The redirect points back to the same server, which therefore sees two requests: the one
        // it redirected and the one that followed.
        QCOMPARE(server.requestCount(), before + 2);
        QCOMPARE(server.body(before + 1), request);
        QVERIFY(server.head(before + 2).startsWith("POST /RPC2 "));
        QCOMPARE(server.body(before + 2), request);
    }

    // The request carries the password: a redirect is followed only to the blog's own server
    // (the same host, and the same scheme and port or http upgraded to https on 443 or the same
    // port). Any other ends the call as an error result naming where it pointed, and nothing is
    // sent there.
    void redirectsOnlyToTheBlogsServer_data()
    {
        QTest::addColumn<bool>("startOverHttps");
        QTest::addColumn<int>("code");
        // %http: the blog's http port, %https: the blog's https port, %other: another server's port
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("follows");
        QTest::newRow("same server, full address")
            << false << 302 << u"http://127.0.0.1:%http/RPC2"_s << true;
        QTest::newRow("same https server, full address")
            << true << 307 << u"https://127.0.0.1:%https/RPC2"_s << true;
        QTest::newRow("another port, 301") << false << 301 << u"http://127.0.0.1:%other/RPC2"_s << false;
        QTest::newRow("another port, 302") << false << 302 << u"http://127.0.0.1:%other/RPC2"_s << false;
        QTest::newRow("another port, 307") << false << 307 << u"http://127.0.0.1:%other/RPC2"_s << false;
        QTest::newRow("another port, 308") << false << 308 << u"http://127.0.0.1:%other/RPC2"_s << false;
        // Both names lead to the same machine, but hosts are compared by name and not by the
        // address they resolve to, so this counts as another server.
        QTest::newRow("another host name") << false << 302 << u"http://localhost:%http/RPC2"_s << false;
        QTest::newRow("another host name, no port") << false << 302 << u"http://localhost/RPC2"_s << false;
        // The upgrade to https does not apply here, because the TLS server's port is neither 443
        // nor the port the blog was called on.
        QTest::newRow("https on another port") << false << 302 << u"https://127.0.0.1:%https/RPC2"_s << false;
        // Going down to plain http would expose the password, so a matching host and port are not
        // enough.
        QTest::newRow("https to http, same port")
            << true << 302 << u"http://127.0.0.1:%https/RPC2"_s << false;
        QTest::newRow("https to http, another port")
            << true << 301 << u"http://127.0.0.1:%http/RPC2"_s << false;
    }

    void redirectsOnlyToTheBlogsServer()
    {
        QFETCH(bool, startOverHttps);
        QFETCH(int, code);
        QFETCH(QString, target);
        QFETCH(bool, follows);

        QVERIFY2(startRedirectServers(), qPrintable(redirectCertificates.error() + redirectTlsServer.error() +
                                                    redirectOtherServer.error()));
        const peers::BlogServer &tlsServer = redirectTlsServer;
        const peers::BlogServer &other = redirectOtherServer;
        // %https has to be replaced before %http, which is a prefix of it. The other way round,
        // with http on port 8080, %https would turn into 8080s.
        target.replace(u"%https"_s, QString::number(tlsServer.port()))
            .replace(u"%http"_s, QString::number(server.port()))
            .replace(u"%other"_s, QString::number(other.port()));

        TRpcCaller caller;
        // The target is percent-encoded so that it travels as a single query value. It is inserted
        // last because sequences in it such as %2F would otherwise be taken for place markers by a
        // later arg call.
        pointAt(caller, startOverHttps ? tlsServer : server,
                u"/redirect/%1?to=%2"_s.arg(code).arg(QString::fromLatin1(QUrl::toPercentEncoding(target))));
        caller.UseSsl = startOverHttps;
        // The https rows need this to accept the test server; without it they would end with a
        // certificate failure before any redirect was seen.
        caller.SslRootCertFile = redirectCertificates.caFile();
        // All three servers are counted, so a request that went to the wrong place shows up
        // wherever it landed.
        const int before = server.requestCount();
        const int tlsBefore = tlsServer.requestCount();
        const int otherBefore = other.requestCount();
        const IRpcResult result = caller.Execute(getUsersBlogs(u"alice"_s, u"secret"_s));
        if (follows) {
            QVERIFY2(result->IsArray(),
                     qPrintable(result->IsError() ? result->GetErrorMessage() : QString()));
            QCOMPARE(result->GetArray()->GetCount(), 2);
            // The redirecting request and the followed one, both at the blog's server.
            QCOMPARE(server.requestCount() + tlsServer.requestCount(), before + tlsBefore + 2);
            return;
        }
        QVERIFY(result->IsError());
        QCOMPARE(result->GetErrorCode(), code);
        // The message quotes the target with its real port number, exactly as the server sent it.
        QCOMPARE(result->GetErrorMessage(),
                 u"Redirected to "_s + target + u", which is not the blog's address"_s);
        // Only the redirecting request arrived anywhere.
        QCOMPARE(other.requestCount(), otherBefore);
        QCOMPARE(server.requestCount() + tlsServer.requestCount(), before + tlsBefore + 1);
    }

    // Once Execute returns a result, the method name and the arguments are gone from the shared
    // call object. Whoever wants to send the same call again has to fill it anew.
    void executeEmptiesTheCall()
    {
        TRpcCaller caller;
        pointAt(caller, server);
        IRpcFunction call = getUsersBlogs(u"alice"_s, u"secret"_s);
        QVERIFY(caller.Execute(call)->IsArray());
        QVERIFY(call->GetMethodName().isEmpty());
        QCOMPARE(call->GetCount(), 0);

        // Sent again, the emptied call names no method, which the server refuses as a fault.
        const int before = server.requestCount();
        const IRpcResult again = caller.Execute(call);
        QVERIFY(again->IsError());
        QVERIFY(server.body(before + 1).contains("<methodName></methodName>"));
    }

    // A connection closed without an answer is not turned into a fault: it leaves Execute, and
    // the call is kept.
    void otherTransportFailureRaisesAndKeepsTheCall()
    {
        TRpcCaller caller;
        pointAt(caller, server, u"/close"_s);
        IRpcFunction call = getUsersBlogs(u"alice"_s, u"secret"_s);
        // This passes only if an EHttpError, or a type derived from it, leaves Execute; an error
        // result would fail the test.
        QVERIFY_THROWS_EXCEPTION(EHttpError, caller.Execute(call));
        QCOMPARE(call->GetMethodName(), u"blogger.getUsersBlogs"_s);
        // Key, user and password are still in place, so a caller that catches the exception can
        // send the same call again.
        QCOMPARE(call->GetCount(), 3);
    }

    void progressHookRunsDuringTheCall()
    {
        TRpcCaller caller;
        pointAt(caller, server);
        int calls = 0;
        // The hook captures a local by reference, which works because Execute finishes before the
        // variable goes out of scope. How often it runs depends on the transfer, so the test asks
        // for at least one call.
        caller.OnProgress = [&calls] { ++calls; };
        QVERIFY(caller.Execute(getUsersBlogs(u"alice"_s, u"secret"_s))->IsArray());
        QVERIFY(calls > 0);
    }

    void tinyproxyWithBasicAuth_data()
    {
        QTest::addColumn<bool>("basicAuth");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("code"); // 0: success
        QTest::newRow("right credentials") << true << u"pass"_s << 0;
        // tinyproxy answers 407 and resets the connection while the body is still being sent;
        // the status that arrived still decides.
        QTest::newRow("basic auth off") << false << u"pass"_s << 407;
        QTest::newRow("wrong credentials") << true << u"wrong"_s << 401;
    }

    void tinyproxyWithBasicAuth()
    {
        QFETCH(bool, basicAuth);
        QFETCH(QString, password);
        QFETCH(int, code);
        peers::TinyProxy proxy;
        // The proxy expects this login in all rows; the rows vary what the caller sends.
        QVERIFY2(proxy.start(u"user"_s, u"pass"_s), qPrintable(proxy.error()));
        TRpcCaller caller;
        // The target stays the shared blog server. The proxy fields below add the detour, so a
        // successful post has passed through tinyproxy.
        pointAt(caller, server);
        caller.ProxyHost = u"127.0.0.1"_s;
        caller.ProxyPort = proxy.port();
        caller.ProxyUser = u"user"_s;
        caller.ProxyPassword = password;
        caller.ProxyBasicAuth = basicAuth;
        // A long entry, so the refusal arrives while the body is still being sent.
        const IRpcResult result = caller.Execute(newPost(u"17"_s, QString(256 * 1024, u'x'), false));
        if (code == 0) {
            QVERIFY2(!result->IsError(),
                     qPrintable(result->IsError() ? result->GetErrorMessage() : QString()));
            // The shared server has stored posts from other tests, so the number in the id is not
            // predictable.
            QVERIFY(result->GetRawString().startsWith(u"post-"_s));
        } else {
            QVERIFY(result->IsError());
            // The message says what came instead when the code differs.
            QVERIFY2(result->GetErrorCode() == code,
                     qPrintable(u"%1 %2"_s.arg(result->GetErrorCode()).arg(result->GetErrorMessage())));
            // The message is the status line of the refusal, which shows that an HTTP answer was
            // read rather than a broken connection reported.
            QVERIFY2(result->GetErrorMessage().startsWith(u"HTTP/1."_s),
                     qPrintable(result->GetErrorMessage()));
        }
    }

    void https_data()
    {
        QTest::addColumn<bool>("trusted");
        QTest::newRow("trusted through SslRootCertFile") << true;
        QTest::newRow("untrusted") << false;
    }

    void https()
    {
        QFETCH(bool, trusted);
        peers::TestCertificates certificates;
        QVERIFY2(certificates.create(), qPrintable(certificates.error()));
        peers::BlogServer tlsServer;
        // The server is also given the CA that issued the client certificate, so the caller has to
        // bring its own certificate and key as well as check the server's.
        QVERIFY2(tlsServer.start({u"--cert"_s, certificates.serverCertFile(), u"--key"_s,
                                  certificates.serverKeyFile(), u"--client-ca"_s, certificates.caFile()}),
                 qPrintable(tlsServer.error()));
        TRpcCaller caller;
        pointAt(caller, tlsServer);
        caller.UseSsl = true;
        // Set in both rows, so the root certificate file is the one thing that differs between
        // success and failure.
        caller.SslCertFile = certificates.clientCertFile();
        caller.SslKeyFile = certificates.clientKeyFile();
        // Without this file the caller has no reason to trust the CA created for the test, and the
        // connection must fail before an answer is read.
        if (trusted)
            caller.SslRootCertFile = certificates.caFile();
        const IRpcResult result = caller.Execute(getUsersBlogs(u"alice"_s, u"secret"_s));
        if (trusted) {
            QVERIFY2(!result->IsError(),
                     qPrintable(result->IsError() ? result->GetErrorMessage() : QString()));
            QVERIFY(result->IsArray());
        } else {
            QVERIFY(result->IsError());
            // A rejected certificate is reported with the same code as a failed connection, as an
            // error result and not as an exception.
            QCOMPARE(result->GetErrorCode(), -1);
            QVERIFY(!result->GetErrorMessage().isEmpty());
        }
    }

    // Without trusted roots to check the server with (a machine without a CA store, or a roots
    // file that is not there) the call ends as an error result with libcurl's message.
    void httpsWithoutRootCertificates()
    {
        peers::TestCertificates certificates;
        QVERIFY2(certificates.create(), qPrintable(certificates.error()));
        peers::BlogServer tlsServer;
        QVERIFY2(tlsServer.start(
                     {u"--cert"_s, certificates.serverCertFile(), u"--key"_s, certificates.serverKeyFile()}),
                 qPrintable(tlsServer.error()));
        TRpcCaller caller;
        pointAt(caller, tlsServer);
        caller.UseSsl = true;
        // Adding a suffix to a real path gives a file name that does not exist.
        caller.SslRootCertFile = certificates.caFile() + u".missing"_s;
        IRpcFunction call = getUsersBlogs(u"alice"_s, u"secret"_s);
        const IRpcResult result = caller.Execute(call);
        QVERIFY(result->IsError());
        QCOMPARE(result->GetErrorCode(), -1);
        // The message must contain the path, so that a user can tell which setting is wrong.
        QVERIFY2(result->GetErrorMessage().contains(caller.SslRootCertFile),
                 qPrintable(result->GetErrorMessage()));
        // An error result empties the call just as a success does; the call is kept only when an
        // exception leaves Execute.
        QVERIFY(call->GetMethodName().isEmpty());

        // The same caller, given the roots, reaches the server.
        caller.SslRootCertFile = certificates.caFile();
        const IRpcResult answer = caller.Execute(getUsersBlogs(u"alice"_s, u"secret"_s));
        QVERIFY2(answer->IsArray(), qPrintable(answer->IsError() ? answer->GetErrorMessage() : QString()));
    }
};

// Creates the main function with a core application and no GUI, so the tests run without a
// display. The include after it is needed because the Q_OBJECT class is defined in this source
// file and its generated code must be compiled along with it.
QTEST_GUILESS_MAIN(TestRpcCaller)
#include "tst_rpccaller.moc"
