// Finding an account's host, port and path from a blog's web address, through the program's own
// HTTP transport, against the discovery pages of the test blog server over http and https.

#include "core/publish/EndpointFinder.h"
#include "core/xmlrpc/XmlRpcClient.h"
#include "peers/TestPeers.h"

#include <QtTest>

#include <atomic>

using namespace Qt::StringLiterals;

// Runs address finding end to end: FindEndpoint takes what a user typed, fetches the blog's page
// and follows its RSD link, or treats the address as the endpoint itself, and the result is
// compared field by field. BlogPageAddress and AccountEndpointAddress are checked as plain string
// functions, while AskEndpointOffer is asked directly what an endpoint supports. The plain http
// cases share one server, started before them, and one settings object; the IPv6 and https cases
// start servers of their own. Most checks are table driven, with each _data slot filling the rows
// that the slot of the same name reads.
class TestEndpointFinder : public QObject
{
    Q_OBJECT

private:
    // The rows hold only paths on this server; the full address is built with url() once it runs,
    // and the expected port is read back from port().
    peers::BlogServer m_server;
    AppSettings m_settings;

private slots:
    // When this check fails, Qt Test runs none of the test slots, so they can rely on a running
    // server.
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.error())); }

    void typedAddresses_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("address");
        QTest::newRow("host and path") << u" blog.example/journal "_s << u"http://blog.example/journal"_s;
        QTest::newRow("https kept") << u"https://blog.example/"_s << u"https://blog.example/"_s;
        // By URL syntax "blog.example:" could be read as a scheme, just like "mailto:" below. Here
        // the part before the colon must be taken as a host, there the address must be refused.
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
        // An empty address means refused. QString compares null and empty as equal, so this does
        // not tell the two apart.
        QCOMPARE(BlogPageAddress(typed), address);
    }

    // Each page of the server, typed as a user would (without the scheme): a blog's page with its
    // RSD document, or the address of the endpoint itself.
    void overHttp_data()
    {
        QTest::addColumn<QString>("page");
        // A fragment of the expected message. When it is not empty the search has to fail with it,
        // and the path and blogInterface of that row are not looked at.
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("blogInterface");
        const int blogger = int(BlogInterface::Blogger);
        const int metaWeblog = int(BlogInterface::MetaWeblog);
        const int wordPress = int(BlogInterface::WordPress);
        QTest::newRow("absolute link: WordPress preferred")
            << u"/blog/"_s << QString() << u"/xmlrpc.php"_s << wordPress;
        QTest::newRow("relative link") << u"/relative/"_s << QString() << u"/xmlrpc.php"_s << wordPress;
        QTest::newRow("MetaWeblog preferred, no Blogger")
            << u"/noblogger/"_s << QString() << u"/RPC2"_s << metaWeblog;
        QTest::newRow("broken document") << u"/badrsd/"_s << u"could not be read"_s << QString() << 0;
        QTest::newRow("missing document")
            << u"/missingrsd/"_s << u"could not be fetched: the server answered"_s << QString() << 0;
        QTest::newRow("no link, no endpoint")
            << u"/norsd/"_s << u"it has no EditURI link"_s << QString() << 0;
        QTest::newRow("no such page") << u"/nothing-here/"_s << u"The blog's page"_s << QString() << 0;
        // The path itself names the methods offered. The page cannot be fetched, yet the search
        // must go on and try the same address as an endpoint, giving back the typed path
        // unchanged.
        QTest::newRow("the endpoint itself, a GET refused with 405")
            << u"/offers/blogger.newPost,metaWeblog.newPost,wp.newPost"_s << QString()
            << u"/offers/blogger.newPost,metaWeblog.newPost,wp.newPost"_s << wordPress;
        // Without wp.newPost the choice falls to MetaWeblog, even though blogger.newPost is named
        // first: preference decides, not the order of the list.
        QTest::newRow("the endpoint itself, Blogger and MetaWeblog")
            << u"/offers/blogger.newPost,metaWeblog.newPost"_s << QString()
            << u"/offers/blogger.newPost,metaWeblog.newPost"_s << metaWeblog;
        QTest::newRow("the endpoint itself, listed by mt.supportedMethods")
            << u"/offers-mt/metaWeblog.newPost"_s << QString() << u"/offers-mt/metaWeblog.newPost"_s
            << metaWeblog;
        // With no list to choose from, the search still succeeds and settles on Blogger.
        QTest::newRow("the endpoint itself, without a list of its methods")
            << u"/offers-none/"_s << QString() << u"/offers-none/"_s << blogger;
        // The test blog server answers the Blogger, MetaWeblog and WordPress methods alike.
        QTest::newRow("the server's own endpoint") << u"/RPC2"_s << QString() << u"/RPC2"_s << wordPress;
        // Both attempts fail here, and the expected fragment comes from the part of the message
        // about the second one.
        QTest::newRow("an address that answers neither page nor XML-RPC")
            << u"/status/405"_s << u"as the blog's interface itself it does not answer either"_s << QString()
            << 0;
    }

    void overHttp()
    {
        QFETCH(QString, page);
        QFETCH(QString, error);
        QFETCH(QString, path);
        QFETCH(int, blogInterface);
        QStringList steps;
        // In order: the settings, the CA file, the stop flag and the callback told of each step.
        // The callback holds a reference to steps, so steps is declared first and outlives the
        // search.
        TEndpointSearch search{m_settings, {}, nullptr, [&steps](const QString &step) { steps << step; }};
        const QString typed = m_server.url(page).mid(int(qstrlen("http://")));
        const TBloggerEndpoint endpoint = FindEndpoint(typed, search);
        // Checked before first(), which must not be called on an empty list.
        QVERIFY(!steps.isEmpty());
        QCOMPARE(steps.first(), u"Fetching "_s + m_server.url(page));
        if (!error.isEmpty()) {
            QVERIFY2(endpoint.error.contains(error), qPrintable(endpoint.error));
            return;
        }
        QVERIFY2(endpoint.Ok(), qPrintable(endpoint.error));
        QCOMPARE(endpoint.host, u"127.0.0.1"_s);
        QCOMPARE(endpoint.port, m_server.port());
        QCOMPARE(endpoint.path, path);
        QCOMPARE(int(endpoint.blogInterface), blogInterface);
        QVERIFY(!endpoint.secure);
    }

    // What an endpoint says it offers, as Check on the Accounts page asks it.
    void askEndpointOffer_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("answered");
        // Kept apart from the interfaces, because a list that names nothing usable (wp.getPosts)
        // and an endpoint that gives no list both end with no interfaces.
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QList<int>>("interfaces");
        const int blogger = int(BlogInterface::Blogger);
        const int metaWeblog = int(BlogInterface::MetaWeblog);
        const int wordPress = int(BlogInterface::WordPress);
        // The methods are offered in the reverse of the expected order, so the result must not
        // simply follow the server's list.
        QTest::newRow("all three") << u"/offers/wp.newPost,metaWeblog.newPost,blogger.newPost"_s << true
                                   << true << QList<int>{blogger, metaWeblog, wordPress};
        QTest::newRow("the test blog server")
            << u"/RPC2"_s << true << true << QList<int>{blogger, metaWeblog, wordPress};
        QTest::newRow("mt.supportedMethods")
            << u"/offers-mt/metaWeblog.newPost"_s << true << true << QList<int>{metaWeblog};
        QTest::newRow("none it speaks") << u"/offers/wp.getPosts"_s << true << true << QList<int>{};
        QTest::newRow("no list") << u"/offers-none/"_s << true << false << QList<int>{};
        QTest::newRow("not XML-RPC") << u"/html"_s << false << false << QList<int>{};
        QTest::newRow("a status") << u"/status/404"_s << false << false << QList<int>{};
    }

    void askEndpointOffer()
    {
        QFETCH(QString, path);
        QFETCH(bool, answered);
        QFETCH(bool, listed);
        QFETCH(QList<int>, interfaces);
        TEndpointSearch search{m_settings, {}, nullptr, {}};
        const TEndpointOffer offer = AskEndpointOffer(m_server.url(path), search);
        QCOMPARE(offer.answered, answered);
        QCOMPARE(offer.listed, listed);
        // An error text is present exactly when the endpoint did not answer; an answer without a
        // list is no error.
        QCOMPARE(offer.error.isEmpty(), answered);
        QList<int> got;
        for (BlogInterface blogInterface : offer.interfaces)
            got << int(blogInterface);
        QCOMPARE(got, interfaces);
    }

    // A blog on the IPv6 loopback address: the host is filled in with its brackets, and calls to
    // it work with the host in either form.
    void overIpv6()
    {
        peers::BlogServer server;
        QVERIFY2(server.start({u"--ipv6"_s}), qPrintable(server.error()));
        // The brackets keep the colons of the address apart from the one before the port.
        const QString base = u"http://[::1]:"_s + QString::number(server.port());
        TEndpointSearch search{m_settings, {}, nullptr, {}};
        const TBloggerEndpoint endpoint = FindEndpoint(base + u"/noblogger/"_s, search);
        QVERIFY2(endpoint.Ok(), qPrintable(endpoint.error));
        QCOMPARE(endpoint.host, u"[::1]"_s);
        QCOMPARE(endpoint.port, server.port());
        QCOMPARE(endpoint.path, u"/RPC2"_s);

        // The first form is what the search fills in, the second what a user may type by hand; the
        // caller must reach the same server with both.
        for (const QString &host : {endpoint.host, u"::1"_s}) {
            TRpcCaller caller;
            caller.Host = host;
            caller.Port = endpoint.port;
            caller.Path = endpoint.path;
            auto call = std::make_shared<TRpcFunction>();
            call->SetMethodName(u"system.listMethods"_s);
            const IRpcResult result = caller.Execute(call);
            // Looked at before the type, so that a failed call reports its own message rather than
            // just a result that is no array.
            if (result->IsError())
                QFAIL(qPrintable(result->GetErrorMessage()));
            QVERIFY(result->IsArray());
        }

        // The search above started from a blog's page, this one starts at the endpoint; the host
        // must keep its brackets on both routes.
        const TBloggerEndpoint itself = FindEndpoint(base + u"/RPC2"_s, search);
        QVERIFY2(itself.Ok(), qPrintable(itself.error));
        QCOMPARE(itself.host, u"[::1]"_s);
    }

    void accountEndpointAddress_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("address");
        QTest::newRow("http") << u"blog.example"_s << 80 << u"http://blog.example/xmlrpc.php"_s;
        // Port 443 selects https and stays in the address, whereas port 80 above gives http and is
        // left out. Any other port, such as 8080 below, is expected with http and written out.
        QTest::newRow("https on 443") << u"blog.example"_s << 443 << u"https://blog.example:443/xmlrpc.php"_s;
        QTest::newRow("IPv6 in brackets") << u"[::1]"_s << 8080 << u"http://[::1]:8080/xmlrpc.php"_s;
        QTest::newRow("IPv6 typed bare") << u"::1"_s << 80 << u"http://[::1]/xmlrpc.php"_s;
    }

    void accountEndpointAddress()
    {
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, address);
        QCOMPARE(AccountEndpointAddress(host, port, u"/xmlrpc.php"_s), address);
    }

    // A server whose certificate is checked against its authority; an untrusted one is refused.
    void overHttps()
    {
        // Declared before the server that is started with its files, so it is destroyed after it.
        peers::TestCertificates certificates;
        QVERIFY2(certificates.create(), qPrintable(certificates.error()));
        peers::BlogServer secure;
        QVERIFY2(secure.start(
                     {u"--cert"_s, certificates.serverCertFile(), u"--key"_s, certificates.serverKeyFile()}),
                 qPrintable(secure.error()));
        // The scheme is given in full, because an address typed without one is taken as http.
        const QString address = secure.url(u"/blog/"_s, u"https"_s);

        TEndpointSearch trusted{m_settings, certificates.caFile(), nullptr, {}};
        const TBloggerEndpoint endpoint = FindEndpoint(address, trusted);
        QVERIFY2(endpoint.Ok(), qPrintable(endpoint.error));
        QVERIFY(endpoint.secure);
        QCOMPARE(endpoint.host, u"127.0.0.1"_s);
        QCOMPARE(endpoint.port, secure.port());

        // Same server and same address, with only the authority changed, so the refusal comes from
        // the certificate check.
        TEndpointSearch untrusted{m_settings, certificates.otherCaFile(), nullptr, {}};
        const TBloggerEndpoint refused = FindEndpoint(address, untrusted);
        QVERIFY(!refused.Ok());
        // Only the start of the message is fixed; the reason after the colon is left open.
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
        QTest::newRow("nobody listens")
            << u"127.0.0.1:1/"_s << false << u"The blog's page http://127.0.0.1:1/ could not be fetched: "_s;
        QTest::newRow("port 0")
            << u"blog.example:0/xmlrpc.php"_s << false
            << u"http://blog.example:0/xmlrpc.php names port 0, which no server listens on"_s;
        // The empty address makes failures() use a page that can be found, so the stop flag is the
        // only cause of failure.
        QTest::newRow("stopped") << QString() << true << u"The call was stopped"_s;
    }

    void failures()
    {
        QFETCH(QString, typed);
        QFETCH(bool, stopped);
        QFETCH(QString, error);
        // Set before the search begins, so the stopped row covers a stop that is already requested
        // at the first call. The search gets a pointer to it, so it has to outlive the search.
        const std::atomic<bool> stop = stopped;
        TEndpointSearch search{m_settings, {}, &stop, {}};
        const TBloggerEndpoint endpoint =
            FindEndpoint(typed.isEmpty() ? m_server.url(u"/blog/"_s) : typed, search);
        // A search that succeeds by mistake fails here too, as an empty error contains none of the
        // expected texts.
        QVERIFY2(endpoint.error.contains(error), qPrintable(endpoint.error));
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestEndpointFinder)
#include "tst_endpointfinder.moc"
