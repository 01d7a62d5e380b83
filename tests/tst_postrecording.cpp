// Every posting run lands in the post history: the entry as typed and each copy with its blog, the
// post id the blog returned (string or integer) or the error, against a blog server on 127.0.0.1.
// The history is the program state's, opened at the first post.

#include "PublisherRig.h"
#include "peers/TestPeers.h"

#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString Password = u"pw"_s;

// One account whose three blogs answer a string id, an integer id and a fault.
QJsonObject ServerAccounts()
{
    using peers::blogJson;
    return QJsonObject{
        {u"users"_s, QJsonObject{{u"kim"_s, QJsonObject{{u"password"_s, Password},
                                                        {u"blogs"_s, QJsonArray{blogJson(5, u"Words"_s),
                                                                                blogJson(6, u"Numbers"_s),
                                                                                blogJson(7, u"Shut"_s)}}}}}},
        {u"newPost"_s, QJsonObject{{u"6"_s, QJsonObject{{u"answer"_s, u"int"_s}}},
                                   {u"7"_s, QJsonObject{{u"fault"_s, QJsonArray{7, u"Read-only blog"_s}}}}}}};
}

// The rig with one kind of account, and the notes the program state gives.
struct Rig : PublisherRig
{
    explicit Rig(const QString &folder) : PublisherRig(folder, 0)
    {
        state.onLogNote = [this](const QString &text) { notes << text; };
        // The test server numbers the posts in the order they arrive and these tests read them by
        // number, and a stopped run leaves the blogs after the silent one not reached: the runs
        // make one call at a time, one blog after another.
        state.settings.callsPerServer = 1;
    }

    void addAccount(int port, const QString &name = u"Kim"_s)
    {
        auto account = std::make_unique<tbloggeraccount>(u"127.0.0.1"_s, port, u"/RPC2"_s, u"kim"_s);
        account->name = name;
        account->password = Password;
        state.accounts.push_back(std::move(account));
    }
    TBlog *blog(const QString &name) const
    {
        for (const auto &account : state.accounts)
            for (const auto &held : account->blogs)
                if (held->blogName == name)
                    return held.get();
        return nullptr;
    }
    void check(const QString &name)
    {
        const QList<QTreeWidgetItem *> found =
            dialog.blogtree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        QVERIFY(!found.isEmpty());
        found.first()->setCheckState(0, Qt::Checked);
    }

    QStringList notes;
};

const TEntry Typed{u"Tuesday"_s, u"Calm"_s, u"Rain"_s, u"Hello <ab-Nobody>\r\nsecond line"_s};
const TEntry Changed{u"Tuesday"_s, u"Calm"_s, u"Rain"_s, u"Hello again"_s};

// One account with two blogs that take every post.
QJsonObject TwoBlogs()
{
    using peers::blogJson;
    return QJsonObject{
        {u"users"_s,
         QJsonObject{{u"kim"_s, QJsonObject{{u"password"_s, Password},
                                            {u"blogs"_s, QJsonArray{blogJson(5, u"Words"_s),
                                                                    blogJson(6, u"Numbers"_s)}}}}}}};
}

// The window's view of the editor: the posted entry it holds is the one recorded last.
void followRecordedEntry(TPublisher &publisher, qint64 &entryId)
{
    publisher.entryRecorded = [&entryId](qint64 id) { entryId = id; };
    publisher.postedEntry = [&entryId] { return entryId; };
}

} // namespace

Q_DECLARE_METATYPE(TCopyChoice)

class TestPostRecording : public QObject
{
    Q_OBJECT

    peers::BlogServer server;

private slots:
    void initTestCase() { QVERIFY2(server.startWithAccounts(ServerAccounts()), qPrintable(server.error())); }

    // One run to three blogs: the entry as typed, a string id, an integer id and a refusal with
    // its error, all published, in the order posted; kept for the next start.
    void runRecorded()
    {
        QTemporaryDir folder;
        {
            Rig rig(folder.path() + u'/');
            rig.addAccount(server.port());
            rig.publisher.DiscoverBlogs();
            QVERIFY(!rig.state.HistoryOpened()); // not opened before the first post
            rig.check(u"Words"_s);
            rig.check(u"Numbers"_s);
            rig.check(u"Shut"_s);
            rig.publisher.PostToCheckedBlogs(Typed, true);
            QCOMPARE(rig.view.messages, QStringList{u"An error occurred"_s});
            QVERIFY(rig.view.errors.isEmpty());
            QVERIFY(rig.notes.isEmpty());
            QVERIFY(rig.view.log.filter(u"history"_s).isEmpty());
        }

        TPostHistory history(folder.path());
        const std::vector<TPostedEntry> entries = history.Entries();
        QCOMPARE(entries.size(), size_t(1));
        QCOMPARE(entries[0].entry.title, Typed.title);
        QCOMPARE(entries[0].entry.mood, Typed.mood);
        QCOMPARE(entries[0].entry.music, Typed.music);
        QCOMPARE(entries[0].entry.body, Typed.body); // as typed, not as rendered
        QCOMPARE(entries[0].copyCount, 3);
        QCOMPARE(entries[0].failedCount, 1);

        const std::vector<TPostCopy> copies = history.CopiesOf(entries[0].id);
        QCOMPARE(copies.size(), size_t(3));
        const QJsonArray held = server.posts();
        QCOMPARE(held.size(), 2);
        const QStringList names{u"Words"_s, u"Numbers"_s, u"Shut"_s};
        const QStringList ids{u"5"_s, u"6"_s, u"7"_s};
        for (size_t i = 0; i < copies.size(); ++i) {
            QCOMPARE(copies[i].accountName, u"Kim"_s);
            QCOMPARE(copies[i].blogName, names[qsizetype(i)]);
            QCOMPARE(copies[i].blogId, ids[qsizetype(i)]);
            QVERIFY(copies[i].published);
            QVERIFY(copies[i].when.isValid());
        }
        QCOMPARE(copies[0].status, TCopyStatus::Posted);
        QCOMPARE(copies[0].postId, held[0][u"postid"_s].toString());
        QVERIFY(copies[0].postId.startsWith(u"post-"_s));
        QCOMPARE(copies[1].status, TCopyStatus::Posted);
        QCOMPARE(copies[1].postId, held[1][u"postid"_s].toString());
        QCOMPARE(copies[1].postId, QString::number(copies[1].postId.toInt())); // the integer's digits
        QCOMPARE(copies[2].status, TCopyStatus::Failed);
        QVERIFY(copies[2].postId.isEmpty());
        QCOMPARE(copies[2].error, u"7 Read-only blog"_s);
    }

    // A post through a submenu is a run of one copy, a draft when not published.
    void submenuPostRecorded()
    {
        QTemporaryDir folder;
        Rig rig(folder.path() + u'/');
        rig.addAccount(server.port());
        rig.publisher.DiscoverBlogs();
        rig.publisher.PostToBlog(Typed, rig.blog(u"Numbers"_s), false);
        QCOMPARE(rig.view.messages, QStringList{u"Blog Posted"_s});

        TPostHistory *history = rig.state.History();
        QCOMPARE(history->EntryCount(), 1);
        const std::vector<TPostCopy> copies = history->CopiesOf(history->Entries()[0].id);
        QCOMPARE(copies.size(), size_t(1));
        QCOMPARE(copies[0].blogName, u"Numbers"_s);
        QCOMPARE(copies[0].status, TCopyStatus::Posted);
        QVERIFY(!copies[0].published);
        QVERIFY(!copies[0].postId.isEmpty());
    }

    void postedAgainAsks_data()
    {
        QTest::addColumn<TCopyChoice>("choice");
        QTest::newRow("update") << TCopyChoice::Update;
        QTest::newRow("second copy") << TCopyChoice::PostAnother;
        QTest::newRow("skip") << TCopyChoice::Skip;
    }

    // Posted as a draft to one blog, then changed and given Post and Publish to both: only the blog
    // with the copy is asked about. Update edits that copy (now published); a second copy is a new
    // post; skip leaves the draft alone and says so. The other blog is posted to in each case, and
    // the history keeps one entry with the text as it is now.
    void postedAgainAsks()
    {
        QFETCH(TCopyChoice, choice);
        peers::BlogServer blogs;
        QVERIFY2(blogs.startWithAccounts(TwoBlogs()), qPrintable(blogs.error()));
        QTemporaryDir folder;
        Rig rig(folder.path() + u'/');
        qint64 entryId = 0;
        followRecordedEntry(rig.publisher, entryId);
        rig.addAccount(blogs.port());
        rig.publisher.DiscoverBlogs();
        rig.check(u"Words"_s);
        rig.publisher.PostToCheckedBlogs(Typed, false);
        QVERIFY(entryId != 0);
        QVERIFY(rig.view.heldCopyQuestions.isEmpty());
        const qint64 first = entryId;

        rig.check(u"Numbers"_s);
        rig.view.heldCopyChoices.push_back(choice);
        rig.view.messages.clear();
        rig.view.log.clear();
        rig.publisher.PostToCheckedBlogs(Changed, true);

        QCOMPARE(rig.view.heldCopyQuestions, QStringList{u"Words in Kim|draft|publish"_s});
        QCOMPARE(rig.view.messages, QStringList{u"Blogs Posted"_s});
        const QJsonArray held = blogs.posts();
        QCOMPARE(held.size(), choice == TCopyChoice::PostAnother ? 3 : 2);
        // The draft at Words, then what the run made.
        QCOMPARE(held[0][u"blogid"_s].toVariant().toString(), u"5"_s);
        QCOMPARE(held[0][u"edits"_s].toInt(), choice == TCopyChoice::Update ? 1 : 0);
        QCOMPARE(held[0][u"publish"_s].toBool(), choice == TCopyChoice::Update);
        QCOMPARE(held[0][u"content"_s].toString().contains(u"again"_s), choice == TCopyChoice::Update);
        QCOMPARE(held.last()[u"blogid"_s].toVariant().toString(), u"6"_s);
        QVERIFY(held.last()[u"publish"_s].toBool());

        TPostHistory &history = *rig.state.History();
        QCOMPARE(entryId, first);
        QCOMPARE(history.EntryCount(), 1);
        const TPostedEntry entry = history.EntryById(first);
        QCOMPARE(entry.entry.body, Changed.body);
        QCOMPARE(entry.version, 2);
        const std::vector<TPostCopy> copies = history.CopiesOf(first);
        QCOMPARE(copies.size(), size_t(choice == TCopyChoice::PostAnother ? 3 : 2));
        QCOMPARE(copies[0].postId, held[0][u"postid"_s].toString());
        QCOMPARE(copies[0].published, choice == TCopyChoice::Update);
        QCOMPARE(copies[0].entryVersion, choice == TCopyChoice::Update ? 2 : 1);
        for (size_t i = 1; i < copies.size(); ++i) {
            QCOMPARE(copies[i].status, TCopyStatus::Posted);
            QVERIFY(copies[i].published);
            QCOMPARE(copies[i].entryVersion, 2);
        }
        QCOMPARE(copies.back().blogName, u"Numbers"_s);

        const QString text = rig.view.messageTexts.last();
        if (choice == TCopyChoice::Update) {
            QVERIFY(rig.view.log.contains(u"Updated Words in Kim"_s));
            QVERIFY2(text.contains(u"Words in Kim: its copy updated and published"_s), qPrintable(text));
        } else if (choice == TCopyChoice::Skip) {
            QVERIFY2(text.contains(u"Words in Kim: skipped, it holds this entry already"_s),
                     qPrintable(text));
        } else {
            QVERIFY2(text.contains(u"Words in Kim: published"_s), qPrintable(text));
        }
        QVERIFY2(text.contains(u"Numbers in Kim: published"_s), qPrintable(text));
    }

    // The same text turned to Markdown and posted again as an update: the blog gets its HTML, and
    // the history a new version of the entry in Markdown.
    void formatChangeMakesANewVersion()
    {
        peers::BlogServer blogs;
        QVERIFY2(blogs.startWithAccounts(TwoBlogs()), qPrintable(blogs.error()));
        QTemporaryDir folder;
        Rig rig(folder.path() + u'/');
        qint64 entryId = 0;
        followRecordedEntry(rig.publisher, entryId);
        rig.addAccount(blogs.port());
        rig.publisher.DiscoverBlogs();
        rig.check(u"Words"_s);
        TEntry entry{u"Tuesday"_s, u"Calm"_s, u"Rain"_s, u"Hello *rain*"_s};
        rig.publisher.PostToCheckedBlogs(entry, false);
        QVERIFY(entryId != 0);

        entry.format = EntryFormat::Markdown;
        rig.view.heldCopyChoices.push_back(TCopyChoice::Update);
        rig.publisher.PostToCheckedBlogs(entry, false);
        const QJsonArray held = blogs.posts();
        QCOMPARE(held.size(), 1);
        QCOMPARE(held[0][u"edits"_s].toInt(), 1);
        QVERIFY2(held[0][u"content"_s].toString().contains(u"<p>Hello <em>rain</em></p>"_s),
                 qPrintable(held[0][u"content"_s].toString()));
        const TPostedEntry recorded = rig.state.History()->EntryById(entryId);
        QCOMPARE(recorded.version, 2);
        QCOMPARE(recorded.entry.body, entry.body);
        QCOMPARE(recorded.entry.format, EntryFormat::Markdown);
        QCOMPARE(rig.state.History()->CopiesOf(entryId).at(0).entryVersion, 2);
    }

    void fieldChangeMakesANewVersion_data()
    {
        QTest::addColumn<int>("field");
        QTest::newRow("categories") << 0;
        QTest::newRow("tags") << 1;
        QTest::newRow("excerpt") << 2;
        QTest::newRow("publish date") << 3;
    }

    // A further field changed alone and posted again as an update: the history takes a new
    // version of the entry with the field as it is now.
    void fieldChangeMakesANewVersion()
    {
        QFETCH(int, field);
        peers::BlogServer blogs;
        QVERIFY2(blogs.startWithAccounts(TwoBlogs()), qPrintable(blogs.error()));
        QTemporaryDir folder;
        Rig rig(folder.path() + u'/');
        qint64 entryId = 0;
        followRecordedEntry(rig.publisher, entryId);
        rig.addAccount(blogs.port());
        rig.publisher.DiscoverBlogs();
        rig.check(u"Words"_s);
        TEntry entry{u"Tuesday"_s, u"Calm"_s, u"Rain"_s, u"Hello"_s};
        entry.categories = {u"Weather"_s};
        rig.publisher.PostToCheckedBlogs(entry, false);
        QVERIFY(entryId != 0);

        switch (field) {
        case 0:
            entry.categories = {u"Weather"_s, u"Autumn"_s};
            break;
        case 1:
            entry.tags = {u"rain"_s};
            break;
        case 2:
            entry.excerpt = u"Wet"_s;
            break;
        default:
            entry.publishDate = QDateTime(QDate(2030, 5, 6), QTime(7, 8), QTimeZone::utc());
            break;
        }
        rig.view.heldCopyChoices.push_back(TCopyChoice::Update);
        rig.publisher.PostToCheckedBlogs(entry, false);
        const TPostedEntry recorded = rig.state.History()->EntryById(entryId);
        QCOMPARE(recorded.version, 2);
        QVERIFY(recorded.entry == entry);
        QCOMPARE(rig.state.History()->CopiesOf(entryId).at(0).entryVersion, 2);
    }

    // A post-menu blog that holds the entry is asked about too; skipped, nothing is posted and the
    // box says so. A blog without a copy is posted as always.
    void menuPostAsks()
    {
        peers::BlogServer blogs;
        QVERIFY2(blogs.startWithAccounts(TwoBlogs()), qPrintable(blogs.error()));
        QTemporaryDir folder;
        Rig rig(folder.path() + u'/');
        qint64 entryId = 0;
        followRecordedEntry(rig.publisher, entryId);
        rig.addAccount(blogs.port());
        rig.publisher.DiscoverBlogs();
        rig.publisher.PostToBlog(Typed, rig.blog(u"Words"_s), true);
        QCOMPARE(rig.view.messages, QStringList{u"Blog Posted"_s});

        rig.view.messages.clear();
        rig.publisher.PostToBlog(Typed, rig.blog(u"Words"_s), true);
        QCOMPARE(rig.view.heldCopyQuestions, QStringList{u"Words in Kim|published|publish"_s});
        QCOMPARE(rig.view.messages, QStringList{u"Nothing posted"_s});
        QCOMPARE(blogs.posts().size(), 1);
        QCOMPARE(blogs.posts()[0][u"edits"_s].toInt(), 0);

        rig.view.messages.clear();
        rig.publisher.PostToBlog(Typed, rig.blog(u"Numbers"_s), false);
        QCOMPARE(rig.view.heldCopyQuestions.size(), 1);
        QCOMPARE(rig.view.messages, QStringList{u"Blog Posted"_s});
        QCOMPARE(blogs.posts().size(), 2);
        QCOMPARE(rig.state.History()->CopiesOf(entryId).size(), size_t(2));
    }

    void unfinishedRunRecorded_data()
    {
        QTest::addColumn<bool>("submenu");
        QTest::newRow("chosen blogs") << false;
        QTest::newRow("one blog of a submenu") << true;
    }

    // A run asked to record itself while its first blog's server keeps silent (as when the program
    // is told to end): that copy is recorded as stopped before its server answered and the blogs
    // after it as not reached, once however often it is asked.
    void unfinishedRunRecorded()
    {
        QFETCH(bool, submenu);
        peers::FaultServer silent;
        QVERIFY2(silent.start(u"silent"_s, {u"--only-post"_s}), qPrintable(silent.error()));
        QTemporaryDir folder;
        Rig rig(folder.path() + u'/');
        rig.addAccount(silent.port(), u"Slow"_s);
        rig.addAccount(server.port());
        rig.publisher.DiscoverBlogs();
        rig.check(u"Faulty"_s);
        rig.check(u"Words"_s);
        rig.check(u"Numbers"_s);

        std::vector<TPostCopy> recorded;
        int entries = 0;
        const auto recordAndStop = [&rig, &recorded, &entries] {
            rig.publisher.RecordUnfinishedRun();
            rig.publisher.RecordUnfinishedRun();
            TPostHistory *history = rig.state.History();
            entries = history->EntryCount();
            if (entries == 1)
                recorded = history->CopiesOf(history->Entries()[0].id);
            rig.publisher.Stop();
        };
        // Once, while the first call waits; the handler is dropped as the last thing it does.
        rig.view.onProgress = [&rig, &recordAndStop] {
            QTimer::singleShot(300, recordAndStop);
            rig.view.onProgress = nullptr;
        };
        if (submenu)
            rig.publisher.PostToBlog(Typed, rig.blog(u"Faulty"_s), true);
        else
            rig.publisher.PostToCheckedBlogs(Typed, true);

        QCOMPARE(rig.view.messages, QStringList{u"Stopped"_s});
        QCOMPARE(entries, 1);
        const QStringList expected =
            submenu ? QStringList{u"Faulty in Slow: stopped before its server answered"_s}
                    : QStringList{u"Faulty in Slow: stopped before its server answered"_s,
                                  u"Words in Kim: the run was stopped"_s,
                                  u"Numbers in Kim: the run was stopped"_s};
        QStringList got;
        for (const TPostCopy &copy : recorded) {
            QCOMPARE(copy.status, TCopyStatus::Failed);
            QVERIFY(copy.postId.isEmpty());
            QVERIFY(copy.published);
            got << copy.blogName + u" in "_s + copy.accountName + u": "_s + copy.error;
        }
        QCOMPARE(got, expected);
        QVERIFY(MayHaveArrived(recorded.front()));
    }

    // The same for a run of the editor's posted entry: recorded while the first blog's server keeps
    // silent, its copies join that entry, and the blog that was left out adds none.
    void unfinishedRunJoinsThePostedEntry()
    {
        peers::FaultServer silent;
        QVERIFY2(silent.start(u"silent"_s, {u"--only-post"_s}), qPrintable(silent.error()));
        QTemporaryDir folder;
        Rig rig(folder.path() + u'/');
        qint64 entryId = 0;
        followRecordedEntry(rig.publisher, entryId);
        rig.addAccount(silent.port(), u"Slow"_s);
        rig.addAccount(server.port());
        rig.publisher.DiscoverBlogs();
        rig.check(u"Words"_s);
        rig.publisher.PostToCheckedBlogs(Typed, true);
        QVERIFY(entryId != 0);
        rig.check(u"Faulty"_s);
        rig.check(u"Numbers"_s);

        // What the history holds once the run has recorded itself (the program would end then).
        int entries = 0;
        QStringList got;
        const auto recordAndStop = [&] {
            rig.publisher.RecordUnfinishedRun();
            TPostHistory &history = *rig.state.History();
            entries = history.EntryCount();
            for (const TPostCopy &copy : history.CopiesOf(entryId))
                got << copy.blogName + u": "_s +
                           (copy.status == TCopyStatus::Posted ? u"posted"_s : copy.error);
            rig.publisher.Stop();
        };
        rig.view.heldCopyChoices.push_back(TCopyChoice::Skip);
        rig.view.onProgress = [&rig, &recordAndStop] {
            QTimer::singleShot(300, recordAndStop);
            rig.view.onProgress = nullptr;
        };
        rig.view.messages.clear();
        rig.publisher.PostToCheckedBlogs(Typed, true);

        QCOMPARE(rig.view.heldCopyQuestions, QStringList{u"Words in Kim|published|publish"_s});
        QCOMPARE(rig.view.messages, QStringList{u"Stopped"_s});
        QCOMPARE(entries, 1);
        QCOMPARE(got, (QStringList{u"Words: posted"_s, u"Faulty: stopped before its server answered"_s,
                                   u"Numbers: the run was stopped"_s}));
    }

    // A history file that is not a database is set aside and reported once, in the log; posting
    // goes on and the new history records every run.
    void damagedHistoryReportedOnce()
    {
        QTemporaryDir folder;
        QFile damaged(TPostHistory::FileNameIn(folder.path()));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(4096, 'x'));
        damaged.close();

        Rig rig(folder.path() + u'/');
        rig.addAccount(server.port());
        rig.publisher.DiscoverBlogs();
        rig.publisher.PostToBlog(Typed, rig.blog(u"Words"_s), true);
        rig.publisher.PostToBlog(Typed, rig.blog(u"Numbers"_s), true);

        QCOMPARE(rig.view.messages, QStringList({u"Blog Posted"_s, u"Blog Posted"_s}));
        QVERIFY(rig.view.errors.isEmpty());
        QCOMPARE(rig.notes.size(), 1);
        QVERIFY2(rig.notes[0].contains(u"history.sqlite"_s), qPrintable(rig.notes[0]));
        QCOMPARE(rig.state.History()->EntryCount(), 2);
        QCOMPARE(rig.notes.size(), 1);
    }

    // A history that opens well but whose check, on its thread, finds a page overwritten: the
    // program state tells it in the log once the check is over, and the next run is recorded in
    // the new history.
    void damageFoundByTheLaterCheckReportedOnce()
    {
        QTemporaryDir folder;
        const QString fileName = TPostHistory::FileNameIn(folder.path());
        {
            TPostHistory history(folder.path());
            for (int i = 0; i < 300; ++i)
                QVERIFY(history.RecordRun(TEntry{u"Old %1"_s.arg(i), {}, {}, QString(400, u'x')}, {}).Ok());
        }
        {
            QFile file(fileName);
            QVERIFY(file.open(QIODevice::ReadWrite));
            constexpr qint64 Page = 16384;
            QVERIFY(file.size() > 8 * Page);
            QVERIFY(file.seek(file.size() / 2 / Page * Page));
            QCOMPARE(file.write(QByteArray(Page, 'Z')), Page);
        }

        Rig rig(folder.path() + u'/');
        QVERIFY(rig.state.History()->Checking());
        QVERIFY(rig.notes.isEmpty());
        QTRY_COMPARE(rig.notes.size(), 1);
        QVERIFY2(rig.notes[0].contains(fileName) && rig.notes[0].contains(u"moved to"_s),
                 qPrintable(rig.notes[0]));
        rig.addAccount(server.port());
        rig.publisher.DiscoverBlogs();
        rig.publisher.PostToBlog(Typed, rig.blog(u"Words"_s), true);
        QCOMPARE(rig.view.messages, QStringList{u"Blog Posted"_s});
        QCOMPARE(rig.state.History()->EntryCount(), 1);
        QCOMPARE(rig.notes.size(), 1);
    }
};

QTEST_MAIN(TestPostRecording)
#include "tst_postrecording.moc"
