// Runs that send to their blogs at once: the calls overlap, at most callsPerServer at a time to one
// server, while the log, the progress, the boxes and the history say what a run one blog after
// another says, in the same order; Stop and an unusable reply end calls under way on every server.

#include "PublisherRig.h"
#include "core/common/BackgroundWork.h"
#include "peers/TestPeers.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

const QString Password = u"pw"_s;

// One login "kim" with one blog of that id and name.
QJsonObject OneBlog(int id, const QString &name)
{
    return QJsonObject{
        {u"users"_s,
         QJsonObject{{u"kim"_s, QJsonObject{{u"password"_s, Password},
                                            {u"blogs"_s, QJsonArray{peers::blogJson(id, name)}}}}}}};
}

// The same blog whose new posts the server answers with `answer` instead of a post id.
QJsonObject OneBlogAnswering(int id, const QString &name, const QString &answer)
{
    QJsonObject accounts = OneBlog(id, name);
    accounts.insert(u"answers"_s,
                    QJsonObject{{u"blogger.newPost"_s, QJsonObject{{QString::number(id), answer}}}});
    return accounts;
}

const QString FaultAnswer = u"<?xml version=\"1.0\"?><methodResponse><fault><value><struct>"
                            "<member><name>faultCode</name><value><int>4</int></value></member>"
                            "<member><name>faultString</name><value><string>No room for it</string></value>"
                            "</member></struct></value></fault></methodResponse>"_s;
const QString StructAnswer = u"<?xml version=\"1.0\"?><methodResponse><params><param><value><struct>"
                             "<member><name>a</name><value><int>1</int></value></member>"
                             "</struct></value></param></params></methodResponse>"_s;

struct Rig : PublisherRig
{
    Rig(const QString &folder, int callsPerServer) : PublisherRig(folder, 1000)
    {
        state.settings.callsPerServer = callsPerServer;
        state.settings.logLevel = 1000;
    }
    tbloggeraccount &addAccount(const QString &name, int port, const QString &password = Password)
    {
        auto account = std::make_unique<tbloggeraccount>(u"127.0.0.1"_s, port, u"/RPC2"_s, u"kim"_s);
        account->name = name;
        account->password = password;
        state.accounts.push_back(std::move(account));
        return *state.accounts.back();
    }
    // The copies of the entry recorded last, one line each.
    QStringList copies()
    {
        QStringList lines;
        for (const TPostCopy &copy : history().CopiesOf(entryId))
            lines << copy.blogName + u" in "_s + copy.accountName + u": "_s +
                         QString::number(int(copy.status)) + u' ' + copy.postId + u' ' + copy.error;
        return lines;
    }
};

// Runs `then` once the server holds a post and the calls started beside it have had 300 ms more to
// reach their servers.
void AfterThePost(const peers::BlogServer &server, const std::function<void()> &then)
{
    auto *poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, &server, then] {
        if (server.posts().isEmpty())
            return;
        poll->stop();
        poll->deleteLater();
        QTimer::singleShot(300, then);
    });
    poll->start();
}

TEntry Entry(const QString &body)
{
    TEntry entry;
    entry.title = u"Monday"_s;
    entry.body = body;
    return entry;
}

// What a run showed and left.
struct Transcript
{
    QStringList log;
    QStringList statuses;
    QStringList progress;
    QStringList boxes;
    QStringList copies;
};

// Five blogs, each on a server of its own that waits its own time before it answers; the third
// faults every new post and every change, the fourth's account has no password at posting time
// (the box is cancelled). The run of the row goes over all of them with `calls` calls per server.
Transcript RunOverFiveServers(const QString &what, int calls)
{
    Transcript seen;
    const int delays[] = {400, 0, 250, 100, 50};
    std::vector<std::unique_ptr<peers::BlogServer>> servers;
    for (int n = 0; n < 5; ++n) {
        auto server = std::make_unique<peers::BlogServer>();
        const QString name = u"Blog %1"_s.arg(n + 1);
        QStringList options{u"--delay-ms"_s, QString::number(delays[n])};
        if (n == 2)
            options << u"--fail-blog-changes"_s << QString::number(n + 1);
        const QJsonObject accounts =
            n == 2 ? OneBlogAnswering(n + 1, name, FaultAnswer) : OneBlog(n + 1, name);
        if (!server->startWithAccounts(accounts, options))
            qFatal("%s", qPrintable(server->error()));
        servers.push_back(std::move(server));
    }
    QTemporaryDir folder;
    Rig rig(folder.path() + u'/', calls);
    for (int n = 0; n < 5; ++n)
        rig.addAccount(u"Account %1"_s.arg(n + 1), servers[size_t(n)]->port());
    rig.publisher.DiscoverBlogs();
    rig.checkAll();
    // Asked at each run, the password box is cancelled.
    rig.state.accounts[3]->password.clear();
    const TEntry typed = Entry(u"First text"_s);
    rig.publisher.PostToCheckedBlogs(typed, true);
    if (what != u"post"_s) {
        const std::vector<TPostCopy> copies = rig.history().CopiesOf(rig.entryId);
        std::vector<TPostCopy> posted;
        std::vector<TPostCopy> failed;
        for (const TPostCopy &copy : copies)
            (copy.status == TCopyStatus::Posted ? posted : failed).push_back(copy);
        rig.view.log.clear();
        rig.view.statuses.clear();
        rig.view.progress.clear();
        rig.view.messages.clear();
        rig.view.messageTexts.clear();
        if (what == u"update"_s)
            rig.publisher.UpdateCopies(rig.entryId, Entry(u"Second text"_s), copies);
        else if (what == u"delete"_s)
            rig.publisher.DeleteCopies(copies);
        else
            rig.publisher.PostToFailedBlogs(typed, failed);
    }
    seen.log = rig.view.log;
    seen.statuses = rig.view.statuses;
    seen.progress = rig.view.progress;
    for (qsizetype n = 0; n < rig.view.messages.size(); ++n)
        seen.boxes << rig.view.messages[n] + u'|' + rig.view.messageTexts.value(n);
    seen.copies = rig.copies();
    return seen;
}

} // namespace

class TestConcurrentPosts : public QObject
{
    Q_OBJECT

private slots:
    void sameTranscriptAsOneAfterAnother_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("post") << u"post"_s;
        QTest::newRow("update") << u"update"_s;
        QTest::newRow("delete") << u"delete"_s;
        QTest::newRow("post again") << u"post again"_s;
    }

    // A run over five servers that answer after different times, one of them faulting and one
    // account without a password, says the same log lines, statuses, progress and boxes in the
    // same order, and leaves the same history, at once as one blog after another.
    void sameTranscriptAsOneAfterAnother()
    {
        QFETCH(QString, what);
        const Transcript alone = RunOverFiveServers(what, 1);
        const Transcript together = RunOverFiveServers(what, 4);
        QVERIFY(!alone.log.isEmpty());
        QVERIFY(together.log.contains(u"No password given for Account 4: the account is skipped"_s));
        QCOMPARE(together.log, alone.log);
        QCOMPARE(together.statuses, alone.statuses);
        QCOMPARE(together.progress, alone.progress);
        QCOMPARE(together.boxes, alone.boxes);
        QCOMPARE(together.copies, alone.copies);
        // The run did fail at one blog and skip another, so the order is put to the test.
        QCOMPARE(together.boxes.size(), 1);
        QVERIFY2(together.boxes.first().contains(u"Blog 3 in Account 3"_s),
                 qPrintable(together.boxes.first()));
        QVERIFY(together.log.contains(u"No password given for Account 4: the account is skipped"_s));
    }

    void groupsLimitTheirOwnPieces_data()
    {
        QTest::addColumn<int>("atOnce");
        QTest::addColumn<bool>("oneAtATime");
        QTest::newRow("two per group") << 2 << false;
        QTest::newRow("one per group") << 1 << false;
        QTest::newRow("one in all") << 1 << true;
    }

    // Pieces in two groups: never more than the limit of one group run at the same time, and
    // the other group's pieces run beside them (the first piece of each group waits, inside, until
    // a piece of the other group is inside too), unless one piece at a time runs in all.
    void groupsLimitTheirOwnPieces()
    {
        QFETCH(int, atOnce);
        QFETCH(bool, oneAtATime);
        const std::vector<size_t> groups{0, 0, 0, 0, 1, 1, 1};
        std::mutex mutex;
        std::condition_variable changed;
        int running[2] = {0, 0};
        int most[2] = {0, 0};
        int mostInAll = 0;
        bool inside[2] = {false, false};
        bool sawTheOther[2] = {false, false};
        std::vector<std::function<void()>> works;
        for (size_t index = 0; index < groups.size(); ++index) {
            const size_t group = groups[index];
            works.push_back([&, group] {
                std::unique_lock lock(mutex);
                ++running[group];
                most[group] = std::max(most[group], running[group]);
                mostInAll = std::max(mostInAll, running[0] + running[1]);
                inside[group] = true;
                changed.notify_all();
                if (!oneAtATime) {
                    // Long enough never to end a run that works; a run that does not overlap
                    // the groups fails the check below instead of hanging.
                    const size_t other = 1 - group;
                    if (changed.wait_for(lock, std::chrono::seconds(10), [&] { return inside[other]; }))
                        sawTheOther[group] = true;
                }
                --running[group];
            });
        }
        std::vector<size_t> order;
        RunGroupsWhileEventsFlow(works, groups, atOnce, oneAtATime,
                                 [&](size_t index, std::exception_ptr failure) {
                                     QVERIFY(!failure);
                                     order.push_back(index);
                                 });
        QCOMPARE(order.size(), groups.size());
        QVERIFY(most[0] <= atOnce);
        QVERIFY(most[1] <= atOnce);
        if (oneAtATime) {
            QCOMPARE(mostInAll, 1);
            QCOMPARE(order, (std::vector<size_t>{0, 1, 2, 3, 4, 5, 6}));
        } else {
            QVERIFY(sawTheOther[0]);
            QVERIFY(sawTheOther[1]);
            QVERIFY(mostInAll > 1);
        }
    }

    // Stop while three blogs' servers keep silent and a fourth on another server has answered:
    // meanwhile the log shows the lines of the blog the run waits for alone; every call under way ends, each
    // silent blog is stopped before its server answered, the one waiting for its turn at the same server is
    // not reached, and the blog that took the post is recorded as posted.
    void stopEndsEveryCallUnderWay()
    {
        peers::FaultServer silent;
        QVERIFY2(silent.start(u"silent"_s, {u"--only-post"_s}), qPrintable(silent.error()));
        peers::BlogServer good;
        QVERIFY2(good.startWithAccounts(OneBlog(5, u"Words"_s)), qPrintable(good.error()));
        QTemporaryDir folder;
        Rig rig(folder.path() + u'/', 3);
        for (int n = 1; n <= 4; ++n)
            rig.addAccount(u"Slow %1"_s.arg(n), silent.port());
        rig.addAccount(u"Kim"_s, good.port());
        rig.publisher.DiscoverBlogs();
        rig.checkAll();
        QStringList logAtStop;
        // Once, at the first progress; the handler is dropped as the last thing it does.
        rig.view.onProgress = [&rig, &good, &logAtStop] {
            AfterThePost(good, [&rig, &logAtStop] {
                logAtStop = rig.view.log;
                rig.publisher.Stop();
            });
            rig.view.onProgress = nullptr;
        };
        rig.publisher.PostToCheckedBlogs(Entry(u"Text"_s), true);

        // While the run waited, the log named the blog it waited for, and held back the lines of
        // the blog after it that had already answered.
        QVERIFY2(logAtStop.contains(u"Posting to: Slow 1 (Faulty)"_s), qPrintable(logAtStop.join(u'\n')));
        QVERIFY(!logAtStop.contains(u"Posting to: Slow 2 (Faulty)"_s));
        QVERIFY(!logAtStop.contains(u"Posting to: Kim (Words)"_s));
        QVERIFY(rig.view.log.contains(u"Posted to Words in Kim with result post-1"_s));
        QCOMPARE(rig.view.messages, QStringList{u"Stopped"_s});
        QCOMPARE(rig.view.messageTexts.first(), u"Posting was stopped.\n\n"
                                                "Faulty in Slow 1: stopped before its server answered\n"
                                                "Faulty in Slow 2: stopped before its server answered\n"
                                                "Faulty in Slow 3: stopped before its server answered\n"
                                                "Faulty in Slow 4: not posted, the run was stopped\n"
                                                "Words in Kim: published"_s);
        QCOMPARE(good.posts().size(), 1);
        const QStringList copies = rig.copies();
        QCOMPARE(copies.size(), 5);
        for (int n = 0; n < 3; ++n)
            QCOMPARE(copies[n], u"Faulty in Slow %1: 1  stopped before its server answered"_s.arg(n + 1));
        QCOMPARE(copies[3], u"Faulty in Slow 4: 1  the run was stopped"_s);
        QVERIFY2(copies[4].startsWith(u"Words in Kim: 0 post-1"_s), qPrintable(copies[4]));
        QVERIFY(!rig.publisher.Running());
    }

    // The program told to end while the first blog's server keeps silent and the others have
    // answered: the run records the blogs that took the post as posted, though they wait behind
    // the silent one to be written in the log.
    void unfinishedRunKeepsTheBlogsThatAnswered()
    {
        peers::FaultServer silent;
        QVERIFY2(silent.start(u"silent"_s, {u"--only-post"_s}), qPrintable(silent.error()));
        peers::BlogServer good;
        QVERIFY2(good.startWithAccounts(OneBlog(5, u"Words"_s)), qPrintable(good.error()));
        QTemporaryDir folder;
        Rig rig(folder.path() + u'/', 4);
        rig.addAccount(u"Slow"_s, silent.port());
        rig.addAccount(u"Kim"_s, good.port());
        rig.publisher.DiscoverBlogs();
        rig.checkAll();
        QStringList recorded;
        // Once, at the first progress; the handler is dropped as the last thing it does.
        rig.view.onProgress = [&rig, &good, &recorded] {
            AfterThePost(good, [&rig, &recorded] {
                rig.publisher.RecordUnfinishedRun();
                TPostHistory &history = rig.history();
                if (history.EntryCount() == 1)
                    for (const TPostCopy &copy : history.CopiesOf(history.Entries()[0].id))
                        recorded << copy.blogName + u": "_s +
                                        (copy.status == TCopyStatus::Posted ? copy.postId : copy.error);
                rig.publisher.Stop();
            });
            rig.view.onProgress = nullptr;
        };
        rig.publisher.PostToCheckedBlogs(Entry(u"Text"_s), true);

        QCOMPARE(recorded,
                 (QStringList{u"Faulty: stopped before its server answered"_s, u"Words: post-1"_s}));
        QCOMPARE(rig.view.messages, QStringList{u"Stopped"_s});
        QCOMPARE(good.posts().size(), 1);
    }

    // A reply that cannot be read as a post id ends the run with its exception (the command shows it
    // in the application's error box); the
    // blog on another server that took the post meanwhile is in the history as posted, and its
    // lines are in the log after the unusable one's.
    void unusableReplyKeepsTheOtherServersPosts()
    {
        peers::BlogServer odd;
        QVERIFY2(
            odd.startWithAccounts(OneBlogAnswering(1, u"Odd"_s, StructAnswer), {u"--delay-ms"_s, u"300"_s}),
            qPrintable(odd.error()));
        peers::BlogServer good;
        QVERIFY2(good.startWithAccounts(OneBlog(5, u"Words"_s)), qPrintable(good.error()));
        QTemporaryDir folder;
        Rig rig(folder.path() + u'/', 4);
        rig.addAccount(u"Odd"_s, odd.port());
        rig.addAccount(u"Kim"_s, good.port());
        rig.publisher.DiscoverBlogs();
        rig.checkAll();
        QString raised;
        try {
            rig.publisher.PostToCheckedBlogs(Entry(u"Text"_s), true);
        } catch (const std::exception &error) {
            raised = QString::fromUtf8(error.what());
        }

        QCOMPARE(raised, u"Item is not a string type"_s);
        QVERIFY(rig.view.messages.isEmpty());
        QCOMPARE(good.posts().size(), 1);
        QCOMPARE(rig.copies(),
                 (QStringList{u"Odd in Odd: 1  Item is not a string type"_s, u"Words in Kim: 0 post-1 "_s}));
        const qsizetype odds = rig.view.log.indexOf(u"Posting to: Odd (Odd)"_s);
        const qsizetype words = rig.view.log.indexOf(u"Posted to Words in Kim with result post-1"_s);
        QVERIFY(odds >= 0);
        QVERIFY(words > odds);
        QVERIFY(!rig.publisher.Running());
    }
};

QTEST_MAIN(TestConcurrentPosts)
#include "tst_concurrentposts.moc"
