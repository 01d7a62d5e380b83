// Finding an account's host, port and path from a blog's web address, through the program's own
// HTTP transport, against the discovery pages of the test blog server over http and https.

#include "core/publish/EndpointFinder.h"
#include "peers/TestPeers.h"

#include <QtTest>

#include <atomic>

using namespace Qt::StringLiterals;

// Runs FindBloggerEndpoint against real local servers and checks the host, port, path and error
// text it returns. One plain http server is started before the tests and shared by the http and
// failure cases, while the https test starts its own with fresh certificates. A function ending in
// _data supplies the rows, and Qt Test calls the function of the same name once for each row. Each
// search is built from the shared settings, an optional authority file, an optional stop flag and
// an optional step callback.
class TestEndpointFinder : public QObject
{
    Q_OBJECT

private:
    // Its address is known only once initTestCase has started it, so the rows hold page paths and
    // the tests turn them into addresses with url().
    peers::BlogServer m_server;
    AppSettings m_settings;

private slots:
    // If the server does not start, Qt Test runs none of the tests, so they need not check for it
    // again.
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.error())); }

    void typedAddresses_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("address");
        QTest::newRow("host and path") << u" blog.example/journal "_s << u"http://blog.example/journal"_s;
        QTest::newRow("https kept") << u"https://blog.example/"_s << u"https://blog.example/"_s;
        // A host with a port has the same shape as mailto: in the row below. Here the part before
        // the colon must be taken as a host and given http, there as a scheme and refused.
        QTest::newRow("port kept") << u"blog.example:8080/x"_s << u"http://blog.example:8080/x"_s;
        QTest::newRow("not the web") << u"ftp://blog.example/"_s << QString();
        QTest::newRow("another scheme") << u"mailto:me@blog.example"_s << QString();
        QTest::newRow("empty") << u"  "_s << QString();
        QTest::newRow("no host") << u"http:///path"_s << QString();
    }

    void typedAddresses()
    {
        QFETCH(QString, typed);
        QFETCH(QString, address);
        // A refused address may come back null or empty, since QCOMPARE treats the two as equal.
        QCOMPARE(BlogPageAddress(typed), address);
    }

    // Each page of the server, typed as a user would (without the scheme).
    void overHttp_data()
    {
        QTest::addColumn<QString>("page");
        // An empty error marks a page whose search must succeed.
        QTest::addColumn<QString>("error");
        QTest::newRow("absolute link") << u"/blog/"_s << QString();
        QTest::newRow("relative link") << u"/relative/"_s << QString();
        QTest::newRow("no Blogger interface")
            << u"/noblogger/"_s << u"This blog offers MetaWeblog, Atom but not the Blogger interface"_s;
        QTest::newRow("broken document") << u"/badrsd/"_s << u"could not be read"_s;
        QTest::newRow("missing document")
            << u"/missingrsd/"_s << u"could not be fetched: the server answered"_s;
        QTest::newRow("no link") << u"/norsd/"_s << u"it has no EditURI link"_s;
        QTest::newRow("no such page") << u"/nothing-here/"_s << u"The blog's page"_s;
    }

    void overHttp()
    {
        QFETCH(QString, page);
        QFETCH(QString, error);
        QStringList steps;
        // The callback holds a reference to steps, so the list has to outlive the search.
        TEndpointSearch search{m_settings, {}, nullptr, [&steps](const QString &step) { steps << step; }};
        const QString typed = m_server.url(page).mid(int(qstrlen("http://")));
        const TBloggerEndpoint endpoint = FindBloggerEndpoint(typed, search);
        QVERIFY(!steps.isEmpty());
        QCOMPARE(steps.first(), u"Fetching "_s + m_server.url(page));
        if (!error.isEmpty()) {
            QVERIFY2(endpoint.error.contains(error), qPrintable(endpoint.error));
            return;
        }
        QVERIFY2(endpoint.Ok(), qPrintable(endpoint.error));
        QCOMPARE(endpoint.host, u"127.0.0.1"_s);
        // Absolute and relative links must both lead to the page's own server.
        QCOMPARE(endpoint.port, m_server.port());
        QCOMPARE(endpoint.path, u"/RPC2"_s);
        QVERIFY(!endpoint.secure);
    }

    // A server whose certificate is checked against its authority; an untrusted one is refused.
    void overHttps()
    {
        peers::TestCertificates certificates;
        QVERIFY2(certificates.create(), qPrintable(certificates.error()));
        peers::BlogServer secure;
        QVERIFY2(secure.start(
                     {u"--cert"_s, certificates.serverCertFile(), u"--key"_s, certificates.serverKeyFile()}),
                 qPrintable(secure.error()));
        // The scheme is given here because an address without one is taken as http.
        const QString address = secure.url(u"/blog/"_s, u"https"_s);

        TEndpointSearch trusted{m_settings, certificates.caFile(), nullptr, {}};
        const TBloggerEndpoint endpoint = FindBloggerEndpoint(address, trusted);
        QVERIFY2(endpoint.Ok(), qPrintable(endpoint.error));
        QVERIFY(endpoint.secure);
        QCOMPARE(endpoint.host, u"127.0.0.1"_s);
        QCOMPARE(endpoint.port, secure.port());

        // Only the authority file differs from the search above, so the refusal can come only from
        // the certificate check.
        TEndpointSearch untrusted{m_settings, certificates.otherCaFile(), nullptr, {}};
        const TBloggerEndpoint refused = FindBloggerEndpoint(address, untrusted);
        QVERIFY(!refused.Ok());
        QVERIFY2(refused.error.startsWith(u"The blog's page "_s + address + u" could not be fetched: "_s),
                 qPrintable(refused.error));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<QString>("error");
        QTest::newRow("not a web address")
            << u"mailto:me@blog.example"_s << false
            << u"\"mailto:me@blog.example\" is not the web address of a blog"_s;
        // Relies on nothing listening on port 1 of the local machine.
        QTest::newRow("nobody listens")
            << u"127.0.0.1:1/"_s << false << u"The blog's page http://127.0.0.1:1/ could not be fetched: "_s;
        // The empty address stands for the server's good /blog/ page, so the stop flag alone can
        // make this row fail.
        QTest::newRow("stopped") << QString() << true << u"The call was stopped"_s;
    }

    void failures()
    {
        QFETCH(QString, typed);
        QFETCH(bool, stopped);
        QFETCH(QString, error);
        // Set before the search begins, so this covers a call already stopped, not one interrupted
        // midway. The search gets a pointer to it, so it must outlive the call.
        const std::atomic<bool> stop = stopped;
        TEndpointSearch search{m_settings, {}, &stop, {}};
        const TBloggerEndpoint endpoint =
            FindBloggerEndpoint(typed.isEmpty() ? m_server.url(u"/blog/"_s) : typed, search);
        QVERIFY2(endpoint.error.contains(error), qPrintable(endpoint.error));
    }
};

// Runs without a display: the application object it makes still gives the network code an event
// loop.
QTEST_GUILESS_MAIN(TestEndpointFinder)
#include "tst_endpointfinder.moc"
