/*
 * Exercises THttpTransport::Post against local servers and checks both sides: the answer handed
 * back and the request that arrived. One blog server is started before the first test and shared,
 * so its request count keeps growing; tests that inspect requests note the count first and read
 * back number before + 1. Statuses, refused redirects and connection failures come back as a
 * THttpAnswer, while a close without an answer and a throwing progress hook surface as exceptions.
 * Environment variables and module search paths outlive a call, so they are put back before the
 * checks, because a failed check leaves the test function at once.
 */
#include "core/xmlrpc/HttpModule.h"
#include "core/xmlrpc/HttpTransport.h"
#include "peers/TestPeers.h"

#include <QtTest>

#include <stdexcept>

using namespace Qt::StringLiterals;

using Outcome = THttpAnswer::Outcome;

namespace {

// The last entry has a name but no value, which is libcurl's way to suppress a header it would
// otherwise add itself. Larger POST bodies could otherwise be announced with "Expect:
// 100-continue" and held back while waiting for a go-ahead.
const QList<QByteArray> rpcHeaders{"Accept: */*", "Content-Type: text/xml", "Connection: Keep-Alive",
                                   "Expect:"};

// Builds the same bytes on every call, so a test can send one copy and compare what the server
// received with another. Lines end in CRLF, and the body comparisons would notice if the transport
// changed even those.
QByteArray getUsersBlogsCall()
{
    return QByteArrayLiteral("<?xml version=\"1.0\"?>\r\n<methodCall>\r\n"
                             "<methodName>blogger.getUsersBlogs</methodName>\r\n<params>\r\n"
                             "<param><value><string>key</string></value></param>\r\n"
                             "<param><value><string>alice</string></value></param>\r\n"
                             "<param><value><string>secret</string></value></param>\r\n"
                             "</params>\r\n</methodCall>\r\n");
}

} // namespace

class TestHttpTransport : public QObject
{
    Q_OBJECT

private:
    // Shared by all rows and tests, so absolute request counts mean nothing here; only the
    // difference from a count taken just before the call does.
    peers::BlogServer server;

private slots:
    // Qt Test calls this once before the first test function. If the server does not start, the
    // failure is reported with its error text and the other tests are not run.
    void initTestCase() { QVERIFY2(server.start(), qPrintable(server.error())); }

    void postSendsBodyAndHeadersAndReturnsAnswer()
    {
        THttpTransport transport;
        // Requests are numbered from 1, so the one sent next is before + 1. With 7 earlier
        // requests, the call below becomes request 8.
        const int before = server.requestCount();
        const THttpAnswer answer = transport.Post(server.url(u"/RPC2"_s), getUsersBlogsCall(), rpcHeaders);
        QCOMPARE(answer.outcome, Outcome::Success);
        QCOMPARE(answer.statusCode, 200);
        QCOMPARE(answer.statusLine, u"HTTP/1.0 200 OK"_s);
        QVERIFY(answer.body.contains("<name>blogName</name>"));
        QVERIFY(answer.body.contains("Alice &amp; Friends"));

        QCOMPARE(server.requestCount(), before + 1);
        const QByteArray head = server.head(before + 1);
        // The request goes out as HTTP/1.1 even though this server answers with HTTP/1.0, as the
        // status line above shows.
        QVERIFY2(head.startsWith("POST /RPC2 HTTP/1.1\r\n"), head.constData());
        QCOMPARE(server.body(before + 1), getUsersBlogsCall());
        const QList<QByteArray> lines = server.headers(before + 1);
        QVERIFY(lines.contains("Accept: */*"));
        QVERIFY(lines.contains("Content-Type: text/xml"));
        QVERIFY(lines.contains("Connection: Keep-Alive"));
        // The length is taken from the call itself, so editing the XML needs no change here. It
        // must count bytes, which QByteArray::size() does.
        QVERIFY(lines.contains("Content-Length: " + QByteArray::number(getUsersBlogsCall().size())));
        // Adjacent string literals are joined by the compiler, so QUILLSTEP_VERSION must be
        // defined as a quoted string.
        QVERIFY(lines.contains("User-Agent: Quillstep/" QUILLSTEP_VERSION));
        // Proves that the value-less "Expect:" entry removed the header and did not send it empty.
        QVERIFY(!server.hasHeader(before + 1, "Expect"));
        QVERIFY(!server.hasHeader(before + 1, "Proxy-Authorization"));
    }

    // The full status line is compared, not just the code, so the rows also pin down how the bytes
    // of the reason phrase become text.
    void statusOutsideSuccessRange_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("statusLine");
        QTest::newRow("404") << u"/status/404"_s << 404 << u"HTTP/1.0 404 Not Found"_s;
        QTest::newRow("500") << u"/status/500"_s << 500 << u"HTTP/1.0 500 Internal Server Error"_s;
        // A reason phrase in UTF-8 is read as UTF-8, one that is not valid UTF-8 as ISO-8859-1.
        QTest::newRow("UTF-8 reason with markup")
            << u"/status/503?reason=Wartung%20%26%20%3Cmehr%3E%20%E2%80%93%20%C3%A9t%C3%A9"_s << 503
            << u"HTTP/1.0 503 Wartung & <mehr> – été"_s;
        // %E9 puts the single byte E9 on the wire. In UTF-8 that byte must be followed by two
        // continuation bytes, and none follow, so the phrase falls back to ISO-8859-1, where E9 is
        // é.
        QTest::newRow("ISO-8859-1 reason")
            << u"/status/500?reason=Kaputt%20%E9"_s << 500 << u"HTTP/1.0 500 Kaputt é"_s;
        QTest::newRow("unknown path") << u"/nowhere"_s << 404 << u"HTTP/1.0 404 Not Found"_s;
    }

    void statusOutsideSuccessRange()
    {
        QFETCH(QString, path);
        QFETCH(int, code);
        QFETCH(QString, statusLine);
        THttpTransport transport;
        const THttpAnswer answer = transport.Post(server.url(path), getUsersBlogsCall(), rpcHeaders);
        // An error status is an ordinary return value, not an exception, and code and status line
        // are still filled in for the caller.
        QCOMPARE(answer.outcome, Outcome::StatusError);
        QCOMPARE(answer.statusCode, code);
        QCOMPARE(answer.statusLine, statusLine);
    }

    void emptyAndHtmlAnswersAreDelivered_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("empty");
        QTest::newRow("empty") << u"/empty"_s << true;
        QTest::newRow("html") << u"/html"_s << false;
    }

    // The transport does not judge the content of a 200 answer.
    void emptyAndHtmlAnswersAreDelivered()
    {
        QFETCH(QString, path);
        QFETCH(bool, empty);
        THttpTransport transport;
        const THttpAnswer answer = transport.Post(server.url(path), getUsersBlogsCall(), rpcHeaders);
        QCOMPARE(answer.outcome, Outcome::Success);
        QCOMPARE(answer.statusCode, 200);
        // One comparison serves both rows: the body must be empty for /empty and must not be for
        // /html. An empty body still counts as Success.
        QCOMPARE(answer.body.isEmpty(), empty);
        if (!empty)
            QVERIFY(answer.body.startsWith("<html>"));
    }

    void redirectKeepsPostAndBody_data()
    {
        QTest::addColumn<int>("code");
        // Each code becomes its own row, named after the number, so a failure report shows which
        // redirect status broke.
        for (int code : {301, 302, 303, 307, 308})
            QTest::addRow("%d", code) << code;
    }

    // Following a 301, 302 or 303 commonly turns a POST into a GET without a body, which would
    // lose an XML-RPC call. The same result is therefore demanded for all five codes: a second
    // POST with the same body and content type.
    void redirectKeepsPostAndBody()
    {
        QFETCH(int, code);
        THttpTransport transport;
        const int before = server.requestCount();
        const THttpAnswer answer = transport.Post(server.url(u"/redirect/"_s + QString::number(code)),
                                                  getUsersBlogsCall(), rpcHeaders);
        QCOMPARE(answer.outcome, Outcome::Success);
        QCOMPARE(answer.statusCode, 200);
        QVERIFY(answer.body.contains("<name>blogName</name>"));
        // Exactly two requests are expected: the one answered with the redirect, then the one to
        // the new location.
        QCOMPARE(server.requestCount(), before + 2);
        QVERIFY(server.head(before + 1).startsWith("POST /redirect/"));
        // curl speaks HTTP/1.0 to the new location after an HTTP/1.0 redirect answer.
        QVERIFY2(server.head(before + 2).startsWith("POST /RPC2 HTTP/1."),
                 server.head(before + 2).constData());
        QCOMPARE(server.body(before + 2), getUsersBlogsCall());
        QVERIFY(server.headers(before + 2).contains("Content-Type: text/xml"));
    }

    // Two addresses count as the same server when scheme, host and effective port agree, or when
    // http moves to https on port 443 or on the port already in use. The path plays no part. The
    // rows below mark the edges of that rule.
    void sameServerRedirect_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("same");
        const QString blog = u"http://blog.example/api/"_s;
        const QString blog8080 = u"http://blog.example:8080/api/"_s;
        // The port is written out although 443 is the https default, so the rows using it also
        // check that a written default equals an omitted one.
        const QString secure = u"https://blog.example:443/api/"_s;
        QTest::newRow("another path") << blog << u"http://blog.example/RPC2"_s << true;
        QTest::newRow("default port written") << blog << u"http://blog.example:80/RPC2"_s << true;
        QTest::newRow("host in capitals") << blog << u"http://BLOG.Example/RPC2"_s << true;
        QTest::newRow("same other port") << blog8080 << u"http://blog.example:8080/x"_s << true;
        QTest::newRow("another port") << blog8080 << u"http://blog.example:8081/api/"_s << false;
        // Leaving the port out means 80 for http, so this is a move from 8080 to 80.
        QTest::newRow("from another port to the default")
            << blog8080 << u"http://blog.example/api/"_s << false;
        QTest::newRow("another host") << blog << u"http://other.example/api/"_s << false;
        // The given host is only the beginning of a longer name. A plain prefix comparison of the
        // two addresses would wrongly accept it.
        QTest::newRow("host as a prefix") << blog << u"http://blog.example.other.test/api/"_s << false;
        // Everything before the @ is user information, so the real host is other.example although
        // the text starts with the familiar name.
        QTest::newRow("host as user name") << blog << u"http://blog.example@other.example/api/"_s << false;
        // Hosts are compared as written, without resolving names, so an address and a name do not
        // match even where both mean this machine.
        QTest::newRow("host name against address")
            << u"http://127.0.0.1:8080/"_s << u"http://localhost:8080/"_s << false;
        QTest::newRow("https on 443") << blog << u"https://blog.example/api/"_s << true;
        QTest::newRow("https on 443 written") << blog << u"https://blog.example:443/api/"_s << true;
        QTest::newRow("https on the same port") << blog8080 << u"https://blog.example:8080/api/"_s << true;
        // The upgrade to https may land on its default port from any http port in these rows: 8080
        // to 443 is accepted, just as 80 to 443 is above.
        QTest::newRow("https on 443 from another port") << blog8080 << u"https://blog.example/api/"_s << true;
        // 8443 is neither the https default nor the port used before (80), so the upgrade
        // exception does not cover it.
        QTest::newRow("https on a third port") << blog << u"https://blog.example:8443/api/"_s << false;
        QTest::newRow("https to https") << secure << u"https://blog.example/RPC2"_s << true;
        QTest::newRow("https to another https port")
            << secure << u"https://blog.example:8443/api/"_s << false;
        // The exception works in one direction only. Going from https to http would send the call
        // unencrypted, so it is refused even when the port number stays 443, as in the next row.
        QTest::newRow("https to http on 80") << secure << u"http://blog.example/api/"_s << false;
        QTest::newRow("https to http on the same port")
            << secure << u"http://blog.example:443/api/"_s << false;
        QTest::newRow("another scheme") << blog << u"ftp://blog.example/api/"_s << false;
        // Text that is no usable address must yield false, so a redirect to it counts as leaving
        // the server.
        QTest::newRow("not an address") << blog << u"::"_s << false;
    }

    void sameServerRedirect()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, same);
        QCOMPARE(IsSameServerRedirect(from, to), same);
    }

    // A redirect to another server is not followed, whatever its status: the answer says where it
    // pointed, and the other server receives nothing.
    void redirectToAnotherServerIsRefused_data()
    {
        QTest::addColumn<int>("code");
        for (int code : {301, 302, 303, 307, 308})
            QTest::addRow("%d", code) << code;
    }

    void redirectToAnotherServerIsRefused()
    {
        QFETCH(int, code);
        // A fresh server per row, so its request count starts at 0 and can be checked directly at
        // the end.
        peers::BlogServer other;
        QVERIFY2(other.start(), qPrintable(other.error()));
        const QString target = other.url(u"/RPC2"_s);
        THttpTransport transport;
        const int before = server.requestCount();
        const THttpAnswer answer = transport.Post(server.url(u"/redirect/%1?to=%2"_s.arg(code).arg(
                                                      QString::fromLatin1(QUrl::toPercentEncoding(target)))),
                                                  getUsersBlogsCall(), rpcHeaders);
        QCOMPARE(answer.outcome, Outcome::RefusedRedirect);
        QCOMPARE(answer.statusCode, code);
        QVERIFY2(answer.statusLine.startsWith(u"HTTP/1.0 %1 "_s.arg(code)), qPrintable(answer.statusLine));
        // The refused target comes back decoded and complete, so a caller can tell the user where
        // the server wanted to send the call.
        QCOMPARE(answer.redirectUrl, target);
        QCOMPARE(server.requestCount(), before + 1);
        // The outcome alone would not prove that nothing was sent; the untouched counter of the
        // second server does.
        QCOMPARE(other.requestCount(), 0);
    }

    void connectionFailures_data()
    {
        QTest::addColumn<QString>("url");
        // The port is picked while the rows are built and nothing is started on it, so the
        // connection attempt should be turned down.
        QTest::newRow("nothing listening")
            << u"http://127.0.0.1:"_s + QString::number(peers::freeLocalPort()) + u"/RPC2"_s;
        // The .invalid top-level domain is reserved and never resolves, so this row fails at the
        // name lookup, before any connection is tried.
        QTest::newRow("unknown host") << u"http://no-such-host.invalid/RPC2"_s;
    }

    void connectionFailures()
    {
        QFETCH(QString, url);
        THttpTransport transport;
        const THttpAnswer answer = transport.Post(url, getUsersBlogsCall(), rpcHeaders);
        QCOMPARE(answer.outcome, Outcome::ConnectionFailure);
        // 0 stands for "no status received", which keeps these failures apart from a StatusError.
        QCOMPARE(answer.statusCode, 0);
        QVERIFY(!answer.errorMessage.isEmpty());
    }

    // A connection closed without any answer is neither a status nor a refused connection.
    void closedWithoutAnswerRaises()
    {
        // Here the connection is made and then dropped, so there is no status to return, and Post
        // throws EHttpError instead of filling in an answer.
        THttpTransport transport;
        QVERIFY_THROWS_EXCEPTION(EHttpError,
                                 transport.Post(server.url(u"/close"_s), getUsersBlogsCall(), rpcHeaders));
    }

    // Without a usable network module a call ends as an ordinary error result naming the module,
    // and nothing is sent; once the module is where it is looked for, calls work again.
    void unusableNetworkModuleIsAnErrorResult_data()
    {
        QTest::addColumn<QByteArray>("fileInItsPlace"); // empty: no file at all
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not a library") << QByteArrayLiteral("not a shared object\n");
    }

    void unusableNetworkModuleIsAnErrorResult()
    {
        QFETCH(QByteArray, fileInItsPlace);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The missing-module row leaves the folder empty, while the other row places a text file
        // under the exact name that is looked for. The file object closes at the end of this
        // block, so its content is on disk before loading is tried.
        if (!fileInItsPlace.isEmpty()) {
            QFile file(folder.filePath(QString::fromLatin1(HttpModuleFileName)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(fileInItsPlace);
        }
        const int before = server.requestCount();
        // The search path applies to the whole process, not to one transport. With only the
        // temporary folder listed, a module in a default place cannot be picked up.
        SetHttpModuleSearchPaths({folder.path()});
        const THttpAnswer answer =
            THttpTransport().Post(server.url(u"/RPC2"_s), getUsersBlogsCall(), rpcHeaders);
        // The redirect check depends on the same module. Without it the answer is false even for
        // two paths on one server, so no redirect would be judged safe to follow.
        const bool sameServer = IsSameServerRedirect(server.url(u"/a"_s), server.url(u"/b"_s));
        // Restored before the first check: a failing QCOMPARE returns from the function, and later
        // tests would otherwise keep searching the temporary folder.
        SetHttpModuleSearchPaths(DefaultHttpModuleSearchPaths());

        QCOMPARE(answer.outcome, Outcome::ConnectionFailure);
        QCOMPARE(answer.statusCode, 0);
        QVERIFY2(answer.errorMessage.startsWith(
                     u"The network module libquillstep_http.so could not be loaded ("_s),
                 qPrintable(answer.errorMessage));
        // The message says where it looked, or why the file found could not be used.
        QVERIFY2(answer.errorMessage.contains(folder.path()), qPrintable(answer.errorMessage));
        QVERIFY(!sameServer);
        QCOMPARE(server.requestCount(), before);

        // A failed load must not be remembered for good. The same call and the same redirect check
        // have to succeed now that the default paths are back, without restarting the process.
        const THttpAnswer again =
            THttpTransport().Post(server.url(u"/RPC2"_s), getUsersBlogsCall(), rpcHeaders);
        QCOMPARE(again.outcome, Outcome::Success);
        QVERIFY(IsSameServerRedirect(server.url(u"/a"_s), server.url(u"/b"_s)));
    }

    void progressHookRunsAndItsExceptionStopsTheTransfer()
    {
        THttpTransport transport;
        int calls = 0;
        transport.onProgress = [&calls] { ++calls; };
        QCOMPARE(transport.Post(server.url(u"/RPC2"_s), getUsersBlogsCall(), rpcHeaders).outcome,
                 Outcome::Success);
        // How often the hook runs depends on timing, so only "at least once" is required.
        QVERIFY(calls > 0);

        // The exception thrown inside the hook has to reach the caller of Post with its own type,
        // which lets a hook abort a running transfer.
        transport.onProgress = [] { throw std::logic_error("stop"); };
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 transport.Post(server.url(u"/RPC2"_s), getUsersBlogsCall(), rpcHeaders));
    }

    // An http_proxy variable must not reroute a call made without a proxy.
    void environmentProxyIsIgnored()
    {
        const int deadPort = peers::freeLocalPort();
        // Both spellings point to a port where nothing is started, so a transport that honoured
        // either one would fail to connect instead of reaching the server.
        qputenv("http_proxy", "http://127.0.0.1:" + QByteArray::number(deadPort));
        qputenv("HTTP_PROXY", "http://127.0.0.1:" + QByteArray::number(deadPort));
        THttpTransport transport;
        const THttpAnswer answer = transport.Post(server.url(u"/RPC2"_s), getUsersBlogsCall(), rpcHeaders);
        // Cleared before the check, so a failure here cannot leave the variables set for the tests
        // that follow.
        qunsetenv("http_proxy");
        qunsetenv("HTTP_PROXY");
        QCOMPARE(answer.outcome, Outcome::Success);
    }

    // The blog server itself acts as the proxy here, so the request the proxy receives can be
    // read back: Basic credentials on the very first request only when switched on, and a
    // no_proxy variable does not bypass the configured proxy.
    void proxyCredentialsOnlyWhenBasicAuthIsOn_data()
    {
        QTest::addColumn<bool>("basicAuth");
        QTest::addColumn<QByteArray>("expected");
        // The row holds the complete header line. C3 A4 is the UTF-8 form of ä, matching the
        // password "päss" set in the test, so this also fixes the encoding used for credentials:
        // 10 bytes, giving 16 Base64 characters.
        QTest::newRow("on") << true
                            << QByteArray("Proxy-Authorization: Basic " +
                                          QByteArray("user:p\xC3\xA4ss").toBase64());
        QTest::newRow("off") << false << QByteArray();
    }

    void proxyCredentialsOnlyWhenBasicAuthIsOn()
    {
        QFETCH(bool, basicAuth);
        QFETCH(QByteArray, expected);
        qputenv("no_proxy", "127.0.0.1,localhost");
        THttpTransport transport;
        transport.proxyHost = u"127.0.0.1"_s;
        transport.proxyPort = server.port();
        transport.proxyBasicAuth = basicAuth;
        // User and password are set in both rows; only proxyBasicAuth differs, so the "off" row
        // shows that stored credentials alone are not sent.
        transport.proxyUser = u"user"_s;
        transport.proxyPassword = u"päss"_s;
        const int before = server.requestCount();
        // The host in this address is never contacted. The name goes to the proxy as part of the
        // request, and the server, acting as the proxy, answers it.
        const THttpAnswer answer =
            transport.Post(u"http://blog.example:8080/RPC2"_s, getUsersBlogsCall(), rpcHeaders);
        qunsetenv("no_proxy");
        QCOMPARE(answer.outcome, Outcome::Success);
        QCOMPARE(server.requestCount(), before + 1);
        const QByteArray head = server.head(before + 1);
        // A request to a proxy carries the whole address in its first line, where a direct one has
        // just the path. That shows the call really went through the proxy.
        QVERIFY2(head.startsWith("POST http://blog.example:8080/RPC2 HTTP/1.1\r\n"), head.constData());
        if (basicAuth)
            QVERIFY2(server.headers(before + 1).contains(expected), head.constData());
        else
            QVERIFY2(!server.hasHeader(before + 1, "Proxy-Authorization"), head.constData());
        QCOMPARE(server.body(before + 1), getUsersBlogsCall());
    }

    void tinyproxyWithBasicAuth_data()
    {
        QTest::addColumn<bool>("basicAuth");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("code");
        // Success needs Basic authentication switched on and the right password. The two failing
        // rows expect different codes, 407 when no credentials are sent and 401 when wrong ones
        // are.
        QTest::newRow("right credentials") << true << u"pass"_s << 200;
        // tinyproxy answers 407 and resets the connection while the body is still being sent.
        QTest::newRow("no credentials") << false << u"pass"_s << 407;
        QTest::newRow("wrong credentials") << true << u"wrong"_s << 401;
    }

    void tinyproxyWithBasicAuth()
    {
        QFETCH(bool, basicAuth);
        QFETCH(QString, password);
        QFETCH(int, code);
        peers::TinyProxy proxy;
        // The proxy accepts just this one user and password; the row's password goes to the
        // transport instead, so the two can differ.
        QVERIFY2(proxy.start(u"user"_s, u"pass"_s), qPrintable(proxy.error()));
        THttpTransport transport;
        transport.proxyHost = u"127.0.0.1"_s;
        transport.proxyPort = proxy.port();
        transport.proxyBasicAuth = basicAuth;
        transport.proxyUser = u"user"_s;
        transport.proxyPassword = password;
        // A body larger than the socket buffers, so the proxy's refusal arrives mid-upload.
        QByteArray call = getUsersBlogsCall();
        // Adds 512 * 1024 = 524288 filler bytes inside an XML comment just before the closing tag,
        // so the call stays well-formed and keeps its meaning.
        call.replace("</methodCall>", "<!--" + QByteArray(512 * 1024, 'x') + "--></methodCall>");
        const THttpAnswer answer = transport.Post(server.url(u"/RPC2"_s), call, rpcHeaders);
        QCOMPARE(answer.statusCode, code);
        // A refusal by the proxy is reported like any other error status. The connection reset
        // that may follow must not turn it into a ConnectionFailure and hide the code.
        QCOMPARE(answer.outcome, code == 200 ? Outcome::Success : Outcome::StatusError);
        if (code == 200)
            QVERIFY(answer.body.contains("<name>blogName</name>"));
        else
            QVERIFY2(answer.statusLine.startsWith(u"HTTP/1.") &&
                         answer.statusLine.contains(QString::number(code)),
                     qPrintable(answer.statusLine));
    }

    void https_data()
    {
        // trust: 0 the test CA, 1 the system's roots, 2 an unrelated CA, 3 a roots file that does
        // not exist (as the system's is on a machine without a CA store)
        QTest::addColumn<int>("trust");
        // This column makes the server demand a client certificate and the next one makes the
        // transport offer one, so the two can be combined independently of the trusted roots.
        QTest::addColumn<bool>("clientCertificateRequired");
        QTest::addColumn<bool>("presentClientCertificate");
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("trusted CA") << 0 << false << false << true;
        QTest::newRow("system roots only") << 1 << false << false << false;
        QTest::newRow("unrelated CA") << 2 << false << false << false;
        QTest::newRow("roots file missing") << 3 << false << false << false;
        QTest::newRow("client certificate presented") << 0 << true << true << true;
        QTest::newRow("client certificate missing") << 0 << true << false << false;
    }

    void https()
    {
        QFETCH(int, trust);
        QFETCH(bool, clientCertificateRequired);
        QFETCH(bool, presentClientCertificate);
        QFETCH(bool, succeeds);
        // Declared before the server and the transport that use its files, so it is destroyed
        // after them.
        peers::TestCertificates certificates;
        QVERIFY2(certificates.create(), qPrintable(certificates.error()));
        QStringList options{u"--cert"_s, certificates.serverCertFile(), u"--key"_s,
                            certificates.serverKeyFile()};
        // The server is told which CA must have signed client certificates only in the rows that
        // require one.
        if (clientCertificateRequired)
            options << u"--client-ca"_s << certificates.caFile();
        peers::BlogServer tlsServer;
        QVERIFY2(tlsServer.start(options), qPrintable(tlsServer.error()));

        THttpTransport transport;
        // Value 1 matches no branch here, so caFile keeps its default and the test CA is unknown
        // to the transport.
        if (trust == 0)
            transport.caFile = certificates.caFile();
        else if (trust == 2)
            transport.caFile = certificates.otherCaFile();
        // The CA file's own path with a suffix appended, and nothing is created there. The path is
        // kept in a variable because the error message is searched for it below.
        const QString missingRoots = certificates.caFile() + u".missing"_s;
        if (trust == 3)
            transport.caFile = missingRoots;
        if (presentClientCertificate) {
            transport.certFile = certificates.clientCertFile();
            transport.keyFile = certificates.clientKeyFile();
        }
        const THttpAnswer answer =
            transport.Post(tlsServer.url(u"/RPC2"_s, u"https"_s), getUsersBlogsCall(), rpcHeaders);
        if (succeeds) {
            QCOMPARE(answer.outcome, Outcome::Success);
            QVERIFY(answer.body.contains("<name>blogName</name>"));
        } else {
            // A failed TLS setup ends before any HTTP status exists, so it is reported as a
            // connection failure with a message, not as a StatusError.
            QCOMPARE(answer.outcome, Outcome::ConnectionFailure);
            QVERIFY(!answer.errorMessage.isEmpty());
            // libcurl's message names the file it could not use.
            if (trust == 3)
                QVERIFY2(answer.errorMessage.contains(missingRoots), qPrintable(answer.errorMessage));
        }
    }
};

// Starts the tests with a QCoreApplication only, so they need no display. The moc output is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestHttpTransport)
#include "tst_httptransport.moc"
