// The HTTP caller against servers that misbehave: each call ends, as an error result or as one of
// the caller's documented exceptions, and the same caller works normally afterwards. An answer as
// large as the size limit is still read in full.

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
    ErrorResult,  // Execute returns an error result
    HttpError,    // EHttpError leaves Execute
    ReadingError, // EXmlRpcError leaves Execute
    Answer        // Execute returns the server's answer, read completely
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

// The limits a call runs with.
struct TCallLimits
{
    THttpTimeouts timeouts;
    qint64 maxAnswerBytes = DefaultMaxAnswerBytes;
};

constexpr qint64 MiB = 1024 * 1024;
// The production answer size limit.
constexpr TCallLimits Usual{TestTimeouts, DefaultMaxAnswerBytes};
// Answers up to 1 MiB.
constexpr TCallLimits SmallAnswers{TestTimeouts, MiB};
// A call may take 3 s in all; the stall limit is long, so only the total time can end a slow one.
constexpr TCallLimits ShortCalls{{2, 30, 3}, DefaultMaxAnswerBytes};

} // namespace

Q_DECLARE_METATYPE(TCallLimits)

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

    // A call is stopped after two minutes however slowly the server keeps sending, and an answer
    // over 64 MiB is not read: far more than the blog list of an account with 10,000 blogs
    // (about 3 MB) needs.
    void defaultCallLimits()
    {
        const TRpcCaller caller;
        const THttpTransport transport;
        QCOMPARE(caller.Timeouts.totalSeconds, 120);
        QCOMPARE(transport.timeouts.totalSeconds, caller.Timeouts.totalSeconds);
        QCOMPARE(caller.MaxAnswerBytes, 64 * MiB);
        QCOMPARE(transport.maxAnswerBytes, caller.MaxAnswerBytes);
    }

    // A server that goes quiet is given up after stallSeconds without data, for a POST (whose
    // request body went out just before) as for a GET, and in the middle of an answer: well before
    // the total limit, which would end the call with a message of its own.
    void silenceEndsAtTheStallLimit_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("get");
        QTest::newRow("POST, no answer") << u"silent"_s << false;
        QTest::newRow("GET, no answer") << u"silent"_s << true;
        QTest::newRow("POST, silent in the middle of the answer") << u"stall"_s << false;
    }

    void silenceEndsAtTheStallLimit()
    {
        QFETCH(QString, mode);
        QFETCH(bool, get);
        peers::FaultServer faulty;
        QVERIFY2(faulty.start(mode), qPrintable(faulty.error()));
        THttpTransport transport;
        transport.timeouts = THttpTimeouts{2, 2, 6};
        const QString url = u"http://127.0.0.1:%1/RPC2"_s.arg(faulty.port());
        const THttpAnswer answer = get ? transport.Get(url)
                                       : transport.Post(url, getUsersBlogs()->GetRequestXml().toUtf8(),
                                                        {"Content-Type: text/xml", "Expect:"});
        QCOMPARE(answer.outcome, THttpAnswer::Outcome::ConnectionFailure);
        QCOMPARE(answer.errorMessage, u"Operation too slow: nothing was sent or received for 2 seconds"_s);
    }

    void faultyServer_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<Ends>("ends");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message"); // a part of the error result's message or the exception's,
                                              // or how the blog's name in an answer ends
        QTest::addColumn<TCallLimits>("limits");

        QTest::newRow("accepts and never answers")
            << u"silent"_s << QStringList() << Ends::ErrorResult << -1 << u"too slow"_s << Usual;
        QTest::newRow("falls silent in the middle of the answer")
            << u"stall"_s << QStringList() << Ends::ErrorResult << -1 << u"too slow"_s << Usual;
        QTest::newRow("never accepts the connection")
            << u"no-accept"_s << QStringList() << Ends::ErrorResult << -1 << u"Failed to connect"_s << Usual;
        QTest::newRow("closes in the middle of the answer")
            << u"cut"_s << QStringList() << Ends::HttpError << 0 << u"transfer closed"_s << Usual;
        QTest::newRow("50 MB of binary garbage")
            << u"garbage"_s << QStringList{u"--garbage"_s, u"binary"_s} << Ends::ErrorResult << 601
            << u"Invalid payload received from xml-rpc server"_s << Usual;
        QTest::newRow("50 MB of garbage after an XML start")
            << u"garbage"_s << QStringList{u"--garbage"_s, u"xml"_s} << Ends::ReadingError << 0 << QString()
            << Usual;
        QTest::newRow("redirects in a loop")
            << u"redirect"_s << QStringList() << Ends::ErrorResult << 302 << u"HTTP/1.1 302 Found"_s << Usual;
        QTest::newRow("a header line of 1 MiB")
            << u"big-header"_s << QStringList{u"--size"_s, u"1048576"_s} << Ends::HttpError << 0
            << u"The server's answer has a header too large to read"_s << Usual;

        const QString tooLarge = u"The answer from the server is larger than 1 MB; the call was stopped"_s;
        QTest::newRow("an endless answer, chunked") << u"endless"_s << QStringList{u"--chunked"_s}
                                                    << Ends::ErrorResult << -1 << tooLarge << SmallAnswers;
        QTest::newRow("an endless answer declaring a terabyte")
            << u"endless"_s << QStringList() << Ends::ErrorResult << -1 << tooLarge << SmallAnswers;
        QTest::newRow("an answer of exactly the size limit")
            << u"large"_s << QStringList{u"--size"_s, u"1048576"_s} << Ends::Answer << 0 << u"END"_s
            << SmallAnswers;
        QTest::newRow("an answer of exactly the size limit, chunked")
            << u"large"_s << QStringList{u"--size"_s, u"1048576"_s, u"--chunked"_s} << Ends::Answer << 0
            << u"END"_s << SmallAnswers;
        QTest::newRow("an answer one byte over the size limit")
            << u"large"_s << QStringList{u"--size"_s, u"1048577"_s} << Ends::ErrorResult << -1 << tooLarge
            << SmallAnswers;
        QTest::newRow("an answer one byte over the size limit, chunked")
            << u"large"_s << QStringList{u"--size"_s, u"1048577"_s, u"--chunked"_s} << Ends::ErrorResult << -1
            << tooLarge << SmallAnswers;
        QTest::newRow("drips a byte every 0.9 s")
            << u"drip"_s << QStringList() << Ends::ErrorResult << -1
            << u"The server did not finish its answer within 3 seconds; the call was stopped"_s << ShortCalls;
    }

    void faultyServer()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, options);
        QFETCH(Ends, ends);
        QFETCH(int, code);
        QFETCH(QString, message);
        QFETCH(TCallLimits, limits);

        peers::FaultServer faulty;
        QVERIFY2(faulty.start(mode, options), qPrintable(faulty.error()));

        TRpcCaller caller;
        caller.Host = u"127.0.0.1"_s;
        caller.Port = faulty.port();
        caller.Path = u"/RPC2"_s;
        caller.Timeouts = limits.timeouts;
        caller.MaxAnswerBytes = limits.maxAnswerBytes;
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
        case Ends::Answer: {
            const IRpcResult result = caller.Execute(call);
            if (result->IsError())
                QFAIL(qPrintable(result->GetErrorMessage()));
            const IRpcArray blogs = result->GetArray();
            QCOMPARE(blogs->GetCount(), 1);
            const QString name = blogs->GetItem(0)->GetStruct()->GetByKey(u"blogName"_s)->GetString();
            QVERIFY2(name.endsWith(message), qPrintable(name.right(40)));
            break;
        }
        }
        // The window repaints while the caller waits.
        QVERIFY(progress > 0);
        if (mode == u"garbage" || mode == u"endless")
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
