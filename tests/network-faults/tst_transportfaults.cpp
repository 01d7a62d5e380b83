// The HTTP caller against servers that misbehave: each call ends, as an error result or as one of
// the caller's documented exceptions, and the same caller works normally afterwards.

#include "core/xmlrpc/HttpTransport.h"
#include "core/xmlrpc/XmlRpcClient.h"
#include "core/xmlrpc/XmlRpcTypes.h"
#include "peers/TestPeers.h"

#include <QtTest>

#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

// How a call against a faulty server ends.
enum class Ends
{
    ErrorResult, // Execute returns an error result
    HttpError,   // EHttpError leaves Execute
    ReadingError // EXmlRpcError leaves Execute
};

IRpcFunction getUsersBlogs()
{
    IRpcFunction call = std::make_shared<TRpcFunction>();
    call->SetMethodName(u"blogger.getUsersBlogs"_s);
    call->AddString(u"0123456789AB"_s);
    call->AddString(u"alice"_s);
    call->AddString(u"secret"_s);
    return call;
}

long peakMemoryMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Short limits so that a dead server is given up in seconds.
constexpr THttpTimeouts TestTimeouts{2, 2};

} // namespace

class TestTransportFaults : public QObject
{
    Q_OBJECT

private:
    peers::BlogServer good;

private slots:
    void initTestCase() { QVERIFY2(good.start(), qPrintable(good.error())); }

    // The production limits give up on a dead server within a minute: the connection within
    // connectSeconds, then an answer that stops for stallSeconds.
    void defaultLimits()
    {
        const TRpcCaller caller;
        const THttpTransport transport;
        QCOMPARE(caller.Timeouts.connectSeconds, 20);
        QCOMPARE(caller.Timeouts.stallSeconds, 30);
        QCOMPARE(transport.timeouts.connectSeconds, caller.Timeouts.connectSeconds);
        QCOMPARE(transport.timeouts.stallSeconds, caller.Timeouts.stallSeconds);
        QVERIFY(caller.Timeouts.connectSeconds + caller.Timeouts.stallSeconds <= 60);
    }

    void faultyServer_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<Ends>("ends");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message"); // a part of the error result's message or the exception's

        QTest::newRow("accepts and never answers")
            << u"silent"_s << QStringList() << Ends::ErrorResult << -1 << u"too slow"_s;
        QTest::newRow("falls silent in the middle of the answer")
            << u"stall"_s << QStringList() << Ends::ErrorResult << -1 << u"too slow"_s;
        QTest::newRow("never accepts the connection")
            << u"no-accept"_s << QStringList() << Ends::ErrorResult << -1 << u"Failed to connect"_s;
        QTest::newRow("closes in the middle of the answer")
            << u"cut"_s << QStringList() << Ends::HttpError << 0 << u"transfer closed"_s;
        QTest::newRow("50 MB of binary garbage")
            << u"garbage"_s << QStringList{u"--garbage"_s, u"binary"_s} << Ends::ErrorResult << 601
            << u"Invalid payload received from xml-rpc server"_s;
        QTest::newRow("50 MB of garbage after an XML start")
            << u"garbage"_s << QStringList{u"--garbage"_s, u"xml"_s} << Ends::ReadingError << 0 << QString();
        QTest::newRow("redirects in a loop")
            << u"redirect"_s << QStringList() << Ends::ErrorResult << 302 << u"HTTP/1.1 302 Found"_s;
        QTest::newRow("a header line of 1 MiB")
            << u"big-header"_s << QStringList{u"--size"_s, u"1048576"_s} << Ends::HttpError << 0
            << u"The server's answer has a header too large to read"_s;
    }

    void faultyServer()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, options);
        QFETCH(Ends, ends);
        QFETCH(int, code);
        QFETCH(QString, message);

        peers::FaultServer faulty;
        QVERIFY2(faulty.start(mode, options), qPrintable(faulty.error()));

        TRpcCaller caller;
        caller.Host = u"127.0.0.1"_s;
        caller.Port = faulty.port();
        caller.Path = u"/RPC2"_s;
        caller.Timeouts = TestTimeouts;
        int progress = 0;
        caller.OnProgress = [&progress] { ++progress; };

        const IRpcFunction call = getUsersBlogs();
        switch (ends) {
        case Ends::ErrorResult: {
            const IRpcResult result = caller.Execute(call);
            QVERIFY(result->IsError());
            QCOMPARE(result->GetErrorCode(), code);
            QVERIFY2(result->GetErrorMessage().contains(message), qPrintable(result->GetErrorMessage()));
            break;
        }
        case Ends::HttpError:
            try {
                caller.Execute(call);
                QFAIL("no exception");
            } catch (const EHttpError &error) {
                QVERIFY2(QString::fromUtf8(error.what()).contains(message), error.what());
            }
            break;
        case Ends::ReadingError:
            QVERIFY_THROWS_EXCEPTION(EXmlRpcError, caller.Execute(call));
            break;
        }
        // The window repaints while the caller waits.
        QVERIFY(progress > 0);
        if (mode == u"garbage")
            qInfo("peak memory after %s: %ld MiB", qPrintable(mode), peakMemoryMiB());

        // The same caller, pointed at a working server, reads its answer as if nothing had happened.
        caller.Port = good.port();
        const IRpcResult result = caller.Execute(getUsersBlogs());
        if (result->IsError())
            QFAIL(qPrintable(result->GetErrorMessage()));
        const IRpcArray blogs = result->GetArray();
        QCOMPARE(blogs->GetCount(), 2);
        QCOMPARE(blogs->GetItem(1)->GetStruct()->GetByKey(u"blogid"_s)->GetString(), u"notes-2"_s);
    }
};

QTEST_GUILESS_MAIN(TestTransportFaults)
#include "tst_transportfaults.moc"
