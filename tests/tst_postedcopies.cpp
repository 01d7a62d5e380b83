// Runs on the copies of an entry the blogs already hold: each copy is updated at its blog, with one
// copy refusing, against blog servers on 127.0.0.1; what the servers hold afterwards and what the
// post history records are checked. Post ids of both types go back as the blog answered them.

#include "PublisherRig.h"
#include "peers/TestPeers.h"

#include <QFile>
#include <QMenu>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString Password = u"pw"_s;

// One account with three blogs.
QJsonObject ServerAccounts()
{
    using peers::blogJson;
    return QJsonObject{
        {u"users"_s,
         QJsonObject{{u"kim"_s,
                      QJsonObject{{u"password"_s, Password},
                                  {u"blogs"_s, QJsonArray{blogJson(5, u"Words"_s), blogJson(6, u"Numbers"_s),
                                                          blogJson(7, u"Third"_s)}}}}}}};
}

// The id the server gives the second post: "post-2", or 2 with integer ids.
QString SecondPostId(bool intIds)
{
    return intIds ? u"2"_s : u"post-2"_s;
}

// Starts the server with the accounts above, refusing every change to the second post.
bool StartRefusingSecond(peers::BlogServer &server, bool intIds)
{
    QStringList options{u"--fail-post-changes"_s, SecondPostId(intIds)};
    if (intIds)
        options << u"--int-post-ids"_s;
    return server.startWithAccounts(ServerAccounts(), options);
}

// The rig with one kind of account.
struct Rig : PublisherRig
{
    // The test server numbers the posts in the order they arrive and these tests read them by
    // number: the runs make one call at a time, one blog after another.
    explicit Rig(const QString &folder) : PublisherRig(folder, 1) { state.settings.callsPerServer = 1; }

    tbloggeraccount &addAccount(const QString &name, int port)
    {
        auto account = std::make_unique<tbloggeraccount>(u"127.0.0.1"_s, port, u"/RPC2"_s, u"kim"_s);
        account->name = name;
        account->password = Password;
        state.accounts.push_back(std::move(account));
        return *state.accounts.back();
    }
};

// An answer document around one XML-RPC value, or around a fault's value.
QString Answer(const QString &value)
{
    return u"<?xml version=\"1.0\"?>\n<methodResponse><params><param>"_s + value +
           u"</param></params></methodResponse>"_s;
}
QString FaultAnswer(const QString &value)
{
    return u"<?xml version=\"1.0\"?>\n<methodResponse><fault>"_s + value + u"</fault></methodResponse>"_s;
}

// The accounts above, with the answer to the second blog's post (blog 6) or to every change of
// the second post ("post-2") set as text.
QJsonObject AccountsAnswering(const QString &method, const QString &answer)
{
    QJsonObject accounts = ServerAccounts();
    const QString key = method == u"blogger.newPost"_s ? u"6"_s : u"post-2"_s;
    accounts.insert(u"answers"_s, QJsonObject{{method, QJsonObject{{key, answer}}}});
    return accounts;
}

const QString FaultWithoutDetails = u"0 The server answered a fault without a code or text"_s;

// Odd answers a blog may give to a call that changes a copy, and the reason its copy then fails
// with (a part of it), or empty when the answer says the change was made.
void oddChangeAnswers()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("reason");
    QTest::newRow("cut short") << u"<?xml version=\"1.0\"?>\n<methodResponse><params><param><value><boo"_s
                               << u"Invalid xml-rpc answer: "_s;
    QTest::newRow("malformed") << Answer(u"<value><boolean>1</value>"_s)
                               << u"Invalid xml-rpc answer: mismatched tag"_s;
    QTest::newRow("connection closed in the middle")
        << u"cut:<?xml version=\"1.0\"?>\n<methodResponse>"_s << u"transfer closed"_s;
    QTest::newRow("empty fault") << FaultAnswer(u"<value></value>"_s) << FaultWithoutDetails;
    QTest::newRow("fault struct without members")
        << FaultAnswer(u"<value><struct></struct></value>"_s) << FaultWithoutDetails;
    QTest::newRow("fault with a text and no code")
        << FaultAnswer(u"<value><struct><member><name>faultString</name><value><string>Locked</string>"
                       "</value></member></struct></value>"_s)
        << u"0 Locked"_s;
    QTest::newRow("int 0") << Answer(u"<value><int>0</int></value>"_s)
                           << u"the server answered <int>0</int> instead of true"_s;
    QTest::newRow("string false") << Answer(u"<value><string>false</string></value>"_s)
                                  << u"the server answered <string>false</string> instead of true"_s;
    QTest::newRow("struct")
        << Answer(u"<value><struct><member><name>ok</name><value><boolean>1</boolean></value></member>"
                  "</struct></value>"_s)
        << u"the server answered a struct of 1 member instead of true"_s;
    QTest::newRow("nil") << Answer(u"<value><nil/></value>"_s)
                         << u"the server answered no value instead of true"_s;
    QTest::newRow("false") << Answer(u"<value><boolean>0</boolean></value>"_s)
                           << u"the server answered false"_s;
    QTest::newRow("true") << Answer(u"<value><boolean>1</boolean></value>"_s) << QString();
}

const TEntry Typed{u"Tuesday"_s, u"Calm"_s, u"Rain"_s, u"First text"_s};
const TEntry Changed{u"Wednesday"_s, u"Calm"_s, u"Rain"_s, u"Second text"_s};

// A history file as the first version of the program wrote it: the entry Typed with a copy at
// blog 5 of the account "Kim" (post "post-1") and a failed one at blog 6. False when it could not
// be written.
bool writeFirstVersionHistory(const QString &folder)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"first-version"_s);
        db.setDatabaseName(TPostHistory::FileNameIn(folder));
        if (db.open()) {
            QSqlQuery query(db);
            ok = true;
            for (
                const QString &statement :
                {u"CREATE TABLE entries (id INTEGER PRIMARY KEY, title TEXT NOT NULL, mood TEXT NOT NULL, "
                 "music TEXT NOT NULL, body TEXT NOT NULL, first_posted INTEGER NOT NULL, "
                 "last_posted INTEGER NOT NULL, version INTEGER NOT NULL DEFAULT 1)"_s,
                 u"CREATE INDEX entries_by_last_posted ON entries(last_posted)"_s,
                 u"CREATE TABLE copies (id INTEGER PRIMARY KEY, entry_id INTEGER NOT NULL REFERENCES "
                 "entries(id) ON DELETE CASCADE, account_name TEXT NOT NULL, blog_name TEXT NOT NULL, "
                 "blog_id TEXT NOT NULL, post_id TEXT NOT NULL, published INTEGER NOT NULL, "
                 "posted_at INTEGER NOT NULL, status TEXT NOT NULL CHECK (status IN ('posted', "
                 "'failed', 'deleted')), error TEXT NOT NULL, entry_version INTEGER NOT NULL)"_s,
                 u"CREATE INDEX copies_by_entry ON copies(entry_id)"_s,
                 u"INSERT INTO entries VALUES (1, 'Tuesday', 'Calm', 'Rain', 'First text', 1000, 1000, 1)"_s,
                 u"INSERT INTO copies VALUES (1, 1, 'Kim', 'Words', '5', 'post-1', 1, 1000, 'posted', '', 1)"_s,
                 u"INSERT INTO copies VALUES (2, 1, 'Kim', 'Numbers', '6', '', 1, 1000, 'failed', "
                 "'7 Read-only blog', 1)"_s,
                 u"PRAGMA user_version = 1"_s})
                ok = ok && query.exec(statement);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(u"first-version"_s);
    return ok;
}

} // namespace

class TestPostedCopies : public QObject
{
    Q_OBJECT

private slots:
    void updateEachCopy_data()
    {
        QTest::addColumn<bool>("intIds");
        QTest::addColumn<bool>("publish");
        QTest::newRow("string post ids, published") << false << true;
        QTest::newRow("integer post ids, drafts") << true << false;
    }

    // Three copies updated, the second refusing: the other two blogs hold the changed entry,
    // rendered as a post would be, with the publish flag they were posted with; the refusing one
    // keeps the first text. The history holds the new version and each copy's result.
    void updateEachCopy()
    {
        QFETCH(bool, intIds);
        QFETCH(bool, publish);
        QTemporaryDir folder;
        peers::BlogServer server;
        const QString refusing = SecondPostId(intIds);
        QVERIFY2(StartRefusingSecond(server, intIds), qPrintable(server.error()));

        Rig rig(folder.path() + u'/');
        tbloggeraccount &account = rig.addAccount(u"Kim"_s, server.port());
        rig.publisher.DiscoverBlogs();
        rig.checkAll();
        rig.publisher.PostToCheckedBlogs(Typed, publish);
        QVERIFY(rig.entryId != 0);
        const std::vector<TPostCopy> posted = rig.history().CopiesOf(rig.entryId);
        QCOMPARE(posted.size(), size_t(3));
        QCOMPARE(posted[1].postId, refusing);

        rig.view.log.clear();
        rig.view.messages.clear();
        rig.view.progress.clear();
        rig.publisher.UpdateCopies(rig.entryId, Changed, posted);

        QCOMPARE(rig.view.messages, QStringList{u"An error occurred"_s});
        // With the error icon, and the reason of the failed copy.
        QCOMPARE(rig.view.errorBoxes, rig.view.messages);
        QVERIFY2(rig.view.errorTexts.first().contains(
                     u"\nNumbers in Kim: not updated: the server said \"This post cannot be changed\"\n"_s),
                 qPrintable(rig.view.errorTexts.first()));
        QVERIFY(rig.view.errors.isEmpty());
        QCOMPARE(rig.view.progress,
                 QStringList({u"Updating 1 of 3: Words in Kim"_s, u"Updating 2 of 3: Numbers in Kim"_s,
                              u"Updating 3 of 3: Third in Kim"_s}));
        QCOMPARE(rig.view.log,
                 QStringList(
                     {u"Updating: Kim (Words)"_s, u"Updated Words in Kim"_s, u"Updating: Kim (Numbers)"_s,
                      u"Unable to update blog: Numbers in account: Kim"_s, u"8 This post cannot be changed"_s,
                      u"Updating: Kim (Third)"_s, u"Updated Third in Kim"_s}));

        const QJsonArray held = server.posts();
        QCOMPARE(held.size(), 3);
        // As rendered for a post; the server's XML parser reads line ends as LF.
        const QString rendered = rig.publisher.RenderFor(Changed, account).replace(u"\r\n"_s, u"\n"_s);
        const QString first = rig.publisher.RenderFor(Typed, account).replace(u"\r\n"_s, u"\n"_s);
        for (int i : {0, 2}) {
            QCOMPARE(held[i][u"content"_s].toString(), rendered);
            QCOMPARE(held[i][u"edits"_s].toInt(), 1);
            QCOMPARE(held[i][u"publish"_s].toBool(), publish);
        }
        QCOMPARE(held[1][u"content"_s].toString(), first);
        QCOMPARE(held[1][u"edits"_s].toInt(), 0);

        const TPostedEntry entry = rig.history().EntryById(rig.entryId);
        QCOMPARE(entry.version, 2);
        QCOMPARE(entry.entry.title, Changed.title);
        QCOMPARE(entry.entry.body, Changed.body);
        const std::vector<TPostCopy> copies = rig.history().CopiesOf(rig.entryId);
        QCOMPARE(copies[0].status, TCopyStatus::Posted);
        QCOMPARE(copies[0].entryVersion, 2);
        QCOMPARE(copies[0].published, publish);
        QCOMPARE(copies[1].status, TCopyStatus::Failed);
        QCOMPARE(copies[1].error, u"8 This post cannot be changed"_s);
        QCOMPARE(copies[1].postId, refusing);
        QCOMPARE(copies[1].entryVersion, 1);
        QCOMPARE(copies[2].status, TCopyStatus::Posted);
        QCOMPARE(copies[2].entryVersion, 2);
    }

    void deleteEachCopy_data() { updateEachCopy_data(); }

    // Three copies deleted, the second refusing: the server holds only that one afterwards; the
    // history marks the other two deleted and keeps the refusal on the second.
    void deleteEachCopy()
    {
        QFETCH(bool, intIds);
        QFETCH(bool, publish);
        QTemporaryDir folder;
        peers::BlogServer server;
        const QString refusing = SecondPostId(intIds);
        QVERIFY2(StartRefusingSecond(server, intIds), qPrintable(server.error()));

        Rig rig(folder.path() + u'/');
        rig.addAccount(u"Kim"_s, server.port());
        rig.publisher.DiscoverBlogs();
        rig.checkAll();
        rig.publisher.PostToCheckedBlogs(Typed, publish);
        QCOMPARE(server.posts().size(), 3);

        rig.view.log.clear();
        rig.view.messages.clear();
        rig.publisher.DeleteCopies(rig.history().CopiesOf(rig.entryId));

        QCOMPARE(rig.view.messages, QStringList{u"An error occurred"_s});
        QCOMPARE(rig.view.progress.last(), u"Deleting 3 of 3: Third in Kim"_s);
        QCOMPARE(rig.view.log,
                 QStringList(
                     {u"Deleting: Kim (Words)"_s, u"Deleted Words in Kim"_s, u"Deleting: Kim (Numbers)"_s,
                      u"Unable to delete blog: Numbers in account: Kim"_s, u"8 This post cannot be changed"_s,
                      u"Deleting: Kim (Third)"_s, u"Deleted Third in Kim"_s}));
        const QJsonArray held = server.posts();
        QCOMPARE(held.size(), 1);
        QCOMPARE(held[0][u"postid"_s].toString(), refusing);

        const std::vector<TPostCopy> copies = rig.history().CopiesOf(rig.entryId);
        QCOMPARE(copies[0].status, TCopyStatus::Deleted);
        QCOMPARE(copies[1].status, TCopyStatus::Failed);
        QCOMPARE(copies[1].error, u"8 This post cannot be changed"_s);
        QCOMPARE(copies[2].status, TCopyStatus::Deleted);
        QCOMPARE(rig.history().EntryById(rig.entryId).version, 1); // the text is untouched
    }

    void oddUpdateAnswer_data() { oddChangeAnswers(); }

    // Three copies updated, the second's blog answering oddly: only true counts as updated, any
    // other answer fails that copy alone with its reason in the history, and the third is still
    // updated.
    void oddUpdateAnswer()
    {
        QFETCH(QString, answer);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(AccountsAnswering(u"blogger.editPost"_s, answer)),
                 qPrintable(server.error()));
        Rig rig(folder.path() + u'/');
        rig.addAccount(u"Kim"_s, server.port());
        rig.publisher.DiscoverBlogs();
        rig.checkAll();
        rig.publisher.PostToCheckedBlogs(Typed, true);
        rig.view.messages.clear();
        rig.publisher.UpdateCopies(rig.entryId, Changed, rig.history().CopiesOf(rig.entryId));

        QVERIFY2(rig.view.errors.isEmpty(), qPrintable(rig.view.errors.join(u'\n')));
        QCOMPARE(rig.view.messages,
                 QStringList{reason.isEmpty() ? u"Copies Updated"_s : u"An error occurred"_s});
        const QJsonArray held = server.posts();
        QCOMPARE(held[0][u"edits"_s].toInt(), 1);
        QCOMPARE(held[2][u"edits"_s].toInt(), 1); // tried after the odd answer
        const std::vector<TPostCopy> copies = rig.history().CopiesOf(rig.entryId);
        QCOMPARE(copies[0].status, TCopyStatus::Posted);
        QCOMPARE(copies[0].entryVersion, 2);
        QCOMPARE(copies[2].status, TCopyStatus::Posted);
        QCOMPARE(copies[2].entryVersion, 2);
        if (reason.isEmpty()) {
            QCOMPARE(copies[1].status, TCopyStatus::Posted);
            QCOMPARE(copies[1].entryVersion, 2);
        } else {
            QCOMPARE(copies[1].status, TCopyStatus::Failed);
            QVERIFY2(copies[1].error.startsWith(reason), qPrintable(copies[1].error));
            QCOMPARE(copies[1].entryVersion, 1);
            QVERIFY(rig.view.log.contains(u"Unable to update blog: Numbers in account: Kim"_s));
            QVERIFY(rig.view.log.contains(copies[1].error));
        }
    }

    void oddDeleteAnswer_data() { oddChangeAnswers(); }

    // The same for deleting: the second copy is marked deleted only when its blog answered true;
    // the third copy is deleted all the same.
    void oddDeleteAnswer()
    {
        QFETCH(QString, answer);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(AccountsAnswering(u"blogger.deletePost"_s, answer)),
                 qPrintable(server.error()));
        Rig rig(folder.path() + u'/');
        rig.addAccount(u"Kim"_s, server.port());
        rig.publisher.DiscoverBlogs();
        rig.checkAll();
        rig.publisher.PostToCheckedBlogs(Typed, true);
        rig.view.messages.clear();
        rig.publisher.DeleteCopies(rig.history().CopiesOf(rig.entryId));

        QVERIFY2(rig.view.errors.isEmpty(), qPrintable(rig.view.errors.join(u'\n')));
        QCOMPARE(rig.view.messages,
                 QStringList{reason.isEmpty() ? u"Copies Deleted"_s : u"An error occurred"_s});
        // The server deleted the first and the third; the second's answer changed nothing there.
        const QJsonArray held = server.posts();
        QCOMPARE(held.size(), 1);
        QCOMPARE(held[0][u"postid"_s].toString(), u"post-2"_s);
        const std::vector<TPostCopy> copies = rig.history().CopiesOf(rig.entryId);
        QCOMPARE(copies[0].status, TCopyStatus::Deleted);
        QCOMPARE(copies[2].status, TCopyStatus::Deleted);
        if (reason.isEmpty()) {
            QCOMPARE(copies[1].status, TCopyStatus::Deleted);
        } else {
            QCOMPARE(copies[1].status, TCopyStatus::Failed);
            QVERIFY2(copies[1].error.startsWith(reason), qPrintable(copies[1].error));
        }
    }

    void newPostWithoutPostId_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty fault") << FaultAnswer(u"<value></value>"_s) << FaultWithoutDetails;
        QTest::newRow("fault struct without members")
            << FaultAnswer(u"<value><struct></struct></value>"_s) << FaultWithoutDetails;
        QTest::newRow("empty string") << Answer(u"<value><string></string></value>"_s)
                                      << u"the server answered <string></string> instead of a post id"_s;
        QTest::newRow("blank value") << Answer(u"<value> </value>"_s)
                                     << u"the server answered <string> </string> instead of a post id"_s;
        QTest::newRow("nil") << Answer(u"<value><nil/></value>"_s)
                             << u"the server answered no value instead of a post id"_s;
        QTest::newRow("empty struct") << Answer(u"<value><struct></struct></value>"_s)
                                      << u"the server answered a struct of 0 members instead of a post id"_s;
        QTest::newRow("empty array") << Answer(u"<value><array><data></data></array></value>"_s)
                                     << u"the server answered an array of 0 values instead of a post id"_s;
    }

    // Three blogs posted to, the second answering without a post id: that post failed, with its
    // reason in the history, and the third blog still gets the entry.
    void newPostWithoutPostId()
    {
        QFETCH(QString, answer);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(AccountsAnswering(u"blogger.newPost"_s, answer)),
                 qPrintable(server.error()));
        Rig rig(folder.path() + u'/');
        rig.addAccount(u"Kim"_s, server.port());
        rig.publisher.DiscoverBlogs();
        rig.checkAll();
        rig.publisher.PostToCheckedBlogs(Typed, true);

        QVERIFY2(rig.view.errors.isEmpty(), qPrintable(rig.view.errors.join(u'\n')));
        QCOMPARE(rig.view.messages, QStringList{u"An error occurred"_s});
        QVERIFY(rig.view.log.contains(u"Unable to post to blog: Numbers in account: Kim"_s));
        QVERIFY(rig.view.log.contains(reason));
        QCOMPARE(server.posts().size(), 2); // the first and the third blog
        const std::vector<TPostCopy> copies = rig.history().CopiesOf(rig.entryId);
        QCOMPARE(copies.size(), size_t(3));
        QCOMPARE(copies[0].status, TCopyStatus::Posted);
        QCOMPARE(copies[1].status, TCopyStatus::Failed);
        QCOMPARE(copies[1].error, reason);
        QVERIFY(copies[1].postId.isEmpty());
        QCOMPARE(copies[2].status, TCopyStatus::Posted);
        QCOMPARE(copies[2].postId, u"post-2"_s); // the server's second post
    }

    // The third blog refused the first post; posted again once its server takes posts, only that blog gets
    // the entry, as a draft as before, and its copy takes the new post id. Copies of an account or
    // a blog that no longer exists are skipped with a log line.
    void postAgainToFailedBlogs()
    {
        QTemporaryDir folder;
        QJsonObject refusing = ServerAccounts();
        refusing.insert(u"newPost"_s,
                        QJsonObject{{u"7"_s, QJsonObject{{u"fault"_s, QJsonArray{7, u"Read-only blog"_s}}}}});
        peers::BlogServer first;
        QVERIFY2(first.startWithAccounts(refusing), qPrintable(first.error()));

        Rig rig(folder.path() + u'/');
        rig.addAccount(u"Kim"_s, first.port());
        rig.publisher.DiscoverBlogs();
        rig.checkAll();
        rig.publisher.PostToCheckedBlogs(Typed, false);
        QCOMPARE(first.posts().size(), 2);
        QCOMPARE(rig.history().FailedCopiesOf(rig.entryId).size(), size_t(1));
        // Two failed copies whose account or blog is gone.
        TPostCopy gone;
        gone.accountName = u"Gone"_s;
        gone.blogName = u"Old"_s;
        gone.blogId = u"5"_s;
        gone.status = TCopyStatus::Failed;
        QVERIFY(rig.history().RecordCopy(rig.entryId, gone).Ok());
        gone.accountName = u"Kim"_s;
        gone.blogId = u"99"_s;
        QVERIFY(rig.history().RecordCopy(rig.entryId, gone).Ok());

        // The same endpoint, now served by a server that takes every post and holds none yet.
        const int port = first.port();
        first.stop();
        peers::BlogServer second;
        QVERIFY2(second.startWithAccounts(ServerAccounts(),
                                          {u"--int-post-ids"_s, u"--port"_s, QString::number(port)}),
                 qPrintable(second.error()));
        rig.publisher.ClearBlogs();
        rig.view.log.clear();
        rig.view.messages.clear();
        rig.view.progress.clear();
        const qint64 entryId = rig.entryId;
        rig.publisher.PostToFailedBlogs(Typed, rig.history().FailedCopiesOf(entryId));

        QCOMPARE(rig.view.messages, QStringList{u"Blogs Posted"_s});
        QVERIFY(rig.view.log.contains(u"Not posted again to Old in Gone: the account no longer exists"_s));
        QVERIFY(rig.view.log.contains(u"Not posted again to Old in Kim: the blog no longer exists"_s));
        QCOMPARE(rig.view.progress.filter(u"Posting"_s), QStringList{u"Posting 1 of 1: Third in Kim"_s});
        const QJsonArray held = second.posts();
        QCOMPARE(held.size(), 1);
        QCOMPARE(held[0][u"blogid"_s].toVariant().toString(), u"7"_s);
        QCOMPARE(held[0][u"publish"_s].toBool(), false);

        QCOMPARE(rig.entryId, entryId); // no new entry in the history
        QCOMPARE(rig.history().EntryCount(), 1);
        const std::vector<TPostCopy> copies = rig.history().CopiesOf(entryId);
        QCOMPARE(copies.size(), size_t(5));
        QCOMPARE(copies[2].status, TCopyStatus::Posted);
        QCOMPARE(copies[2].postId, held[0][u"postid"_s].toString());
        QVERIFY(!copies[2].published);
        QCOMPARE(copies[3].status, TCopyStatus::Failed);
        QCOMPARE(copies[4].status, TCopyStatus::Failed);
    }

    // Without the password of the copies' account nothing is sent; the status line says the
    // account was skipped rather than that the copies were updated.
    void updateWithoutPassword()
    {
        QTemporaryDir folder;
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(ServerAccounts()), qPrintable(server.error()));
        Rig rig(folder.path() + u'/');
        rig.addAccount(u"Kim"_s, server.port());
        rig.publisher.DiscoverBlogs();
        rig.checkAll();
        rig.publisher.PostToCheckedBlogs(Typed, true);
        rig.state.accounts.front()->password.clear();
        rig.view.statuses.clear();
        rig.publisher.UpdateCopies(rig.entryId, Changed, rig.history().CopiesOf(rig.entryId));
        QCOMPARE(rig.view.statuses.last(),
                 u"Accounts without a password were skipped, please check the log window"_s);
        for (const QJsonValue &post : server.posts())
            QCOMPARE(post[u"edits"_s].toInt(), 0);
    }

    // Every copy updated: the closing box says so.
    void updateAllCopies()
    {
        QTemporaryDir folder;
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(ServerAccounts()), qPrintable(server.error()));
        Rig rig(folder.path() + u'/');
        rig.addAccount(u"Kim"_s, server.port());
        rig.publisher.DiscoverBlogs();
        rig.checkAll();
        rig.publisher.PostToCheckedBlogs(Typed, true);
        rig.view.messages.clear();
        rig.publisher.UpdateCopies(rig.entryId, Changed, rig.history().CopiesOf(rig.entryId));
        QCOMPARE(rig.view.messages, QStringList{u"Copies Updated"_s});
        QCOMPARE(rig.history().FailedCopiesOf(rig.entryId).size(), size_t(0));
    }

    void copyFollowsItsAccount_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("update"); // else delete
        QTest::addColumn<bool>("found");
        for (const bool update : {true, false}) {
            const char *command = update ? "update" : "delete";
            QTest::addRow("renamed, %s", command) << u"rename"_s << update << true;
            QTest::addRow("other port, %s", command) << u"port"_s << update << false;
            QTest::addRow("other user, %s", command) << u"user"_s << update << false;
            QTest::addRow("deleted, %s", command) << u"delete"_s << update << false;
        }
    }

    // A copy belongs to the account with its endpoint and user name, whatever it is called now: a
    // renamed account updates or deletes it under its new name; an account that now points at
    // another port or user, or is gone, leaves it alone ("no longer exists") and the blog's post
    // as it was.
    void copyFollowsItsAccount()
    {
        QFETCH(QString, change);
        QFETCH(bool, update);
        QFETCH(bool, found);
        QTemporaryDir folder;
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(ServerAccounts()), qPrintable(server.error()));
        Rig rig(folder.path() + u'/');
        tbloggeraccount &account = rig.addAccount(u"WordPress"_s, server.port());
        rig.publisher.DiscoverBlogs();
        rig.publisher.PostToBlog(Typed, account.blogs.front().get(), true);
        QVERIFY(rig.entryId != 0);

        if (change == u"rename"_s)
            account.name = u"My WordPress"_s;
        else if (change == u"port"_s)
            account.port = server.port() + 1;
        else if (change == u"user"_s)
            account.username = u"lee"_s;
        else
            rig.state.accounts.clear();
        rig.publisher.ClearBlogs();
        rig.view.log.clear();
        rig.view.messages.clear();
        const std::vector<TPostCopy> copies = rig.history().CopiesOf(rig.entryId);
        if (update)
            rig.publisher.UpdateCopies(rig.entryId, Changed, copies);
        else
            rig.publisher.DeleteCopies(copies);

        const QJsonArray held = server.posts();
        const TPostCopy copy = rig.history().CopiesOf(rig.entryId).front();
        if (found) {
            const QString done = update ? u"Updated"_s : u"Deleted"_s;
            QCOMPARE(rig.view.messages, QStringList{u"Copies "_s + done});
            QVERIFY2(rig.view.log.contains(done + u" Words in My WordPress"_s),
                     qPrintable(rig.view.log.join(u'\n')));
            if (update) {
                QCOMPARE(held[0][u"edits"_s].toInt(), 1);
                QCOMPARE(copy.status, TCopyStatus::Posted);
                QCOMPARE(copy.entryVersion, 2);
            } else {
                QCOMPARE(held.size(), 0);
                QCOMPARE(copy.status, TCopyStatus::Deleted);
            }
            return;
        }
        const QString verb = update ? u"update"_s : u"delete"_s;
        QCOMPARE(rig.view.messages, QStringList{u"An error occurred"_s});
        QVERIFY2(rig.view.errorTexts.value(0).endsWith(
                     u"\n\nWords in WordPress: not %1d: the account WordPress no longer exists"_s.arg(verb)),
                 qPrintable(rig.view.errorTexts.value(0)));
        QCOMPARE(rig.view.log,
                 QStringList{u"Unable to %1 Words in WordPress: the account WordPress no longer "
                             "exists"_s.arg(verb)});
        QCOMPARE(held.size(), 1);
        QCOMPARE(held[0][u"edits"_s].toInt(), 0);
        QCOMPARE(copy.status, TCopyStatus::Failed);
        QCOMPARE(copy.error, u"the account WordPress no longer exists"_s);
        QCOMPARE(copy.postId, held[0][u"postid"_s].toString());
    }

    // Post Again finds a failed copy's blog through the account's identity too: renamed, the
    // account gets the post; pointed at another user, it is skipped as gone.
    void postAgainFollowsItsAccount_data()
    {
        QTest::addColumn<bool>("renamed");
        QTest::newRow("renamed") << true;
        QTest::newRow("other user") << false;
    }

    void postAgainFollowsItsAccount()
    {
        QFETCH(bool, renamed);
        QTemporaryDir folder;
        QJsonObject refusing = ServerAccounts();
        refusing.insert(u"newPost"_s,
                        QJsonObject{{u"5"_s, QJsonObject{{u"fault"_s, QJsonArray{7, u"Read-only blog"_s}}}}});
        peers::BlogServer first;
        QVERIFY2(first.startWithAccounts(refusing), qPrintable(first.error()));
        Rig rig(folder.path() + u'/');
        tbloggeraccount &account = rig.addAccount(u"WordPress"_s, first.port());
        rig.publisher.DiscoverBlogs();
        rig.publisher.PostToBlog(Typed, account.blogs.front().get(), true);
        QCOMPARE(rig.history().FailedCopiesOf(rig.entryId).size(), size_t(1));

        const int port = first.port();
        first.stop();
        peers::BlogServer second;
        QVERIFY2(second.startWithAccounts(ServerAccounts(), {u"--port"_s, QString::number(port)}),
                 qPrintable(second.error()));
        if (renamed)
            account.name = u"My WordPress"_s;
        else
            account.username = u"lee"_s;
        rig.publisher.ClearBlogs();
        rig.view.log.clear();
        rig.view.messages.clear();
        rig.publisher.PostToFailedBlogs(Typed, rig.history().FailedCopiesOf(rig.entryId));

        if (renamed) {
            QCOMPARE(rig.view.messages, QStringList{u"Blogs Posted"_s});
            QCOMPARE(second.posts().size(), 1);
            QCOMPARE(rig.history().CopiesOf(rig.entryId).front().status, TCopyStatus::Posted);
        } else {
            QVERIFY(rig.view.log.contains(
                u"Not posted again to Words in WordPress: the account no longer exists"_s));
            QCOMPARE(second.posts().size(), 0);
            QCOMPARE(rig.history().CopiesOf(rig.entryId).front().status, TCopyStatus::Failed);
        }
    }

    // A history of the first version keeps its entry and both copies. They have no identity and
    // are found by the account's name; once one is updated there, it belongs to that account and
    // follows it through a rename. The failed one is posted again by name.
    void firstVersionHistoryStaysUsable()
    {
        QTemporaryDir serverFolder;
        QTemporaryDir folder;
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(ServerAccounts()), qPrintable(server.error()));
        {
            // Makes "post-1" at blog 5, as the old program did.
            Rig earlier(serverFolder.path() + u'/');
            tbloggeraccount &account = earlier.addAccount(u"Kim"_s, server.port());
            earlier.publisher.DiscoverBlogs();
            earlier.publisher.PostToBlog(Typed, account.blogs.front().get(), true);
            QCOMPARE(server.posts()[0][u"postid"_s].toString(), u"post-1"_s);
        }
        QVERIFY(writeFirstVersionHistory(folder.path() + u'/'));

        Rig rig(folder.path() + u'/');
        QVERIFY(rig.history().Available());
        QCOMPARE(rig.history().EntryCount(), 1);
        const TPostedEntry entry = rig.history().EntryById(1);
        QCOMPARE(entry.entry.body, Typed.body);
        QCOMPARE(entry.copyCount, 2);
        QCOMPARE(entry.failedCount, 1);
        std::vector<TPostCopy> copies = rig.history().CopiesOf(1);
        QCOMPARE(copies.size(), size_t(2));
        QCOMPARE(copies[0].accountName, u"Kim"_s);
        QCOMPARE(copies[0].postId, u"post-1"_s);
        QCOMPARE(copies[1].error, u"7 Read-only blog"_s);
        QVERIFY(!copies[0].account.Known());

        tbloggeraccount &account = rig.addAccount(u"Kim"_s, server.port());
        rig.publisher.UpdateCopies(1, Changed, {copies[0]});
        QCOMPARE(rig.view.messages, QStringList{u"Copies Updated"_s});
        QCOMPARE(server.posts()[0][u"edits"_s].toInt(), 1);
        copies = rig.history().CopiesOf(1);
        QCOMPARE(copies[0].account.host, u"127.0.0.1"_s);
        QCOMPARE(copies[0].account.port, server.port());
        QCOMPARE(copies[0].account.path, u"/RPC2"_s);
        QCOMPARE(copies[0].account.username, u"kim"_s);

        // The failed copy, still without identity, is found by name; its blog now takes posts.
        rig.view.messages.clear();
        rig.publisher.PostToFailedBlogs(Typed, rig.history().FailedCopiesOf(1));
        QCOMPARE(rig.view.messages, QStringList{u"Blogs Posted"_s});
        QCOMPARE(server.posts().size(), 2);
        copies = rig.history().CopiesOf(1);
        QCOMPARE(copies[1].status, TCopyStatus::Posted);
        QVERIFY(copies[1].account.Known());

        account.name = u"Renamed"_s;
        rig.view.messages.clear();
        rig.publisher.UpdateCopies(1, Changed, copies);
        QCOMPARE(rig.view.messages, QStringList{u"Copies Updated"_s});
        QCOMPARE(server.posts()[0][u"edits"_s].toInt(), 2);
        QCOMPARE(server.posts()[1][u"edits"_s].toInt(), 1);
    }

    // Stop while the first copy's server keeps silent: that copy is told as interrupted, the next
    // is not reached, the other blog still holds the first text and the history keeps both copies
    // as they were.
    void stopDuringUpdate()
    {
        QTemporaryDir folder;
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(ServerAccounts()), qPrintable(server.error()));
        peers::FaultServer silent;
        QVERIFY2(silent.start(u"silent"_s, {u"--only-post"_s}), qPrintable(silent.error()));

        Rig rig(folder.path() + u'/');
        rig.addAccount(u"Slow"_s, silent.port());
        rig.addAccount(u"Kim"_s, server.port());
        rig.publisher.DiscoverBlogs();
        rig.publisher.PostToBlog(Typed, rig.state.accounts.back()->blogs.front().get(), true);
        QVERIFY(rig.entryId != 0);
        // A copy at the silent server, as an earlier run would have left it.
        TPostCopy slow;
        slow.accountName = u"Slow"_s;
        slow.blogName = u"Faulty"_s;
        slow.blogId = u"1"_s;
        slow.postId = u"p1"_s;
        slow.published = true;
        QVERIFY(rig.history().RecordCopy(rig.entryId, slow).Ok());
        std::vector<TPostCopy> copies = rig.history().CopiesOf(rig.entryId);
        std::reverse(copies.begin(), copies.end()); // the silent one first

        rig.view.onProgress = [&rig] {
            rig.view.onProgress = nullptr;
            QTimer::singleShot(300, [&rig] { rig.publisher.Stop(); });
        };
        rig.view.log.clear();
        rig.view.messages.clear();
        rig.publisher.UpdateCopies(rig.entryId, Changed, copies);

        QCOMPARE(rig.view.messages, QStringList{u"Stopped"_s});
        QVERIFY2(
            rig.view.log.contains(u"Stopped while updating Faulty in Slow; its server had not answered"_s),
            qPrintable(rig.view.log.join(u'\n')));
        QVERIFY(rig.view.log.contains(u"Stopped: not updated Words in Kim"_s));
        QCOMPARE(server.posts()[0][u"edits"_s].toInt(), 0);
        for (const TPostCopy &copy : rig.history().CopiesOf(rig.entryId)) {
            QCOMPARE(copy.status, TCopyStatus::Posted);
            QCOMPARE(copy.entryVersion, 1);
        }
    }
};

QTEST_MAIN(TestPostedCopies)
#include "tst_postedcopies.moc"
