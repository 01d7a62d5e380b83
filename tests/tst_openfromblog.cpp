// Blog > Open from Blog in the main window, against the blog server on 127.0.0.1: a post written
// elsewhere is listed, opened into the editor with its fields, and a fix reaches it through Update
// Posted Copies; unsaved changes are asked about first, and a list that cannot be read is a box.

#include "TestFiles.h"
#include "TestSeams.h"
#include "core/publish/Publisher.h"
#include "core/store/PostHistory.h"
#include "gui/main/LogPane.h"
#include "gui/main/MainWindow.h"
#include "gui/main/PostedEntryCommands.h"
#include "gui/main/ProgramState.h"
#include "gui/main/PublishWindow.h"
#include "gui/publish/CopiesDialog.h"
#include "gui/publish/OpenPostDialog.h"
#include "gui/widgets/BlogEditor.h"
#include "peers/TestPeers.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString Password = u"pw"_s;

// The posts of blog 5 written elsewhere, oldest first: the newest has every field.
QJsonArray WrittenElsewhere()
{
    return QJsonArray{QJsonObject{{u"blogid"_s, 5},
                                  {u"title"_s, u"Older"_s},
                                  {u"content"_s, u"Old words"_s},
                                  {u"publish"_s, false}},
                      QJsonObject{{u"blogid"_s, 5},
                                  {u"title"_s, u"Harbour day"_s},
                                  {u"content"_s, u"Boats & sea"_s},
                                  {u"categories"_s, QJsonArray{u"Travel"_s}},
                                  {u"tags"_s, QJsonArray{u"boats"_s, u"summer"_s}},
                                  {u"excerpt"_s, u"A day at the harbour"_s},
                                  {u"date"_s, u"20260301T10:00:00"_s}}};
}

// One login with one blog and its posts; `more` adds members to the description (answers).
QJsonObject ServerAccounts(const QJsonObject &more = {})
{
    QJsonObject description{
        {u"users"_s,
         QJsonObject{{u"kim"_s, QJsonObject{{u"password"_s, Password},
                                            {u"blogs"_s, QJsonArray{peers::blogJson(5, u"Words"_s)}},
                                            {u"posts"_s, WrittenElsewhere()}}}}}};
    for (auto it = more.begin(); it != more.end(); ++it)
        description.insert(it.key(), it.value());
    return description;
}

// A window on a scratch folder with one account at the server; its boxes are recorded, the Open
// from Blog dialog picks the row `pick` (or is cancelled when it is negative) and the copies
// dialog takes every copy.
struct WindowRig
{
    WindowRig(int port, BlogInterface blogInterface)
    {
        TMainWindowSeams seams = RecordingSeams(prompts, credentials);
        seams.openPostDialog = [this](TfrmOpenPost &dialog) {
            ++dialogRuns;
            blogNames.clear();
            for (int row = 0; row < dialog.cbBlog->count(); ++row)
                blogNames << dialog.cbBlog->itemText(row);
            postRows.clear();
            for (int row = 0; row < dialog.postTree->topLevelItemCount(); ++row)
                postRows << dialog.postTree->topLevelItem(row)->text(0) + u'|' +
                                dialog.postTree->topLevelItem(row)->text(2);
            openEnabled = dialog.btnOpen->isEnabled();
            if (nextBlog) {
                // Another blog, picked with the keyboard: its posts replace the list.
                dialog.cbBlog->setFocus();
                QTest::keyClick(dialog.cbBlog, Qt::Key_Down);
                postRows.clear();
                for (int row = 0; row < dialog.postTree->topLevelItemCount(); ++row)
                    postRows << dialog.postTree->topLevelItem(row)->text(0) + u'|' +
                                    dialog.postTree->topLevelItem(row)->text(2);
            }
            if (pick < 0)
                return int(QDialog::Rejected);
            dialog.postTree->setCurrentItem(dialog.postTree->topLevelItem(pick));
            dialog.btnOpen->click();
            return dialog.result();
        };
        seams.copiesDialog = [](TfrmCopies &) { return int(QDialog::Accepted); };
        window = std::make_unique<TfrmQuillstep>(folder.path() + u'/', std::move(seams));
        auto account = std::make_unique<tbloggeraccount>(u"127.0.0.1"_s, port, u"/RPC2"_s, u"kim"_s);
        account->name = u"Kim"_s;
        account->password = Password;
        account->blogInterface = blogInterface;
        window->accounts.push_back(std::move(account));
    }

    TestFiles::ScratchCurrentFolder folder;
    RecordingPrompts prompts;
    NoCredentials credentials;
    int pick = 0;
    bool nextBlog = false; // the dialog picks the second blog before the post
    int dialogRuns = 0;
    bool openEnabled = false;
    QStringList blogNames;
    QStringList postRows; // "title|state"
    std::unique_ptr<TfrmQuillstep> window;
};

} // namespace

class TestOpenFromBlog : public QObject
{
    Q_OBJECT

private slots:
    void openFixAndUpdate_data()
    {
        QTest::addColumn<int>("blogInterface");
        QTest::addColumn<QString>("listMethod");
        QTest::addColumn<QString>("titleField");
        QTest::newRow("MetaWeblog") << int(BlogInterface::MetaWeblog) << u"metaWeblog.getRecentPosts"_s
                                    << u"title"_s;
        QTest::newRow("WordPress") << int(BlogInterface::WordPress) << u"wp.getPosts"_s << u"post_title"_s;
    }

    // The blogs are fetched first, the newest post is listed first and opened with its fields, and
    // the fixed title reaches the same post at the blog.
    void openFixAndUpdate()
    {
        QFETCH(int, blogInterface);
        QFETCH(QString, listMethod);
        QFETCH(QString, titleField);
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(ServerAccounts()), qPrintable(server.error()));
        WindowRig rig(server.port(), BlogInterface(blogInterface));
        TfrmQuillstep &w = *rig.window;
        QVERIFY(w.actOpenFromBlog->isEnabled());
        QVERIFY(!w.actOpenFromBlog->statusTip().isEmpty());
        w.draftFileName = u"old.blog"_s;

        // While the blogs and the posts are read, the command is disabled like the other run commands.
        int busySamples = 0;
        bool enabledWhileBusy = false;
        QTimer sampler;
        sampler.setInterval(0);
        QObject::connect(&sampler, &QTimer::timeout, [&] {
            if (w.publishing->publisher.Running()) {
                ++busySamples;
                enabledWhileBusy = enabledWhileBusy || w.actOpenFromBlog->isEnabled();
            }
        });
        sampler.start();
        w.actOpenFromBlog->trigger();
        sampler.stop();
        QVERIFY(busySamples > 0);
        QVERIFY(!enabledWhileBusy);
        QVERIFY(w.actOpenFromBlog->isEnabled());
        QCOMPARE(rig.dialogRuns, 1);
        QVERIFY2(rig.prompts.messages.isEmpty(), qPrintable(rig.prompts.messages.join(u'\n')));
        QCOMPARE(rig.blogNames, QStringList{u"Words in Kim"_s});
        QCOMPARE(rig.postRows, (QStringList{u"Harbour day|published"_s, u"Older|draft"_s}));
        QVERIFY(rig.openEnabled);
        QVERIFY(server.body(server.requestCount()).contains(listMethod.toUtf8()));

        const TEntry opened = w.entryPage.Entry();
        QCOMPARE(opened.title, u"Harbour day"_s);
        QCOMPARE(opened.body, u"Boats & sea"_s);
        QCOMPARE(opened.categories, QStringList{u"Travel"_s});
        QCOMPARE(opened.tags, (QStringList{u"boats"_s, u"summer"_s}));
        QCOMPARE(opened.excerpt, u"A day at the harbour"_s);
        QCOMPARE(opened.publishDate.toUTC(), QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC));
        QVERIFY(w.entryPage.FieldsShown());
        QVERIFY(w.draftFileName.isEmpty());
        QVERIFY(!w.blogChanged);
        QVERIFY(w.postedEntry->EntryId() != 0);
        QVERIFY(w.actUpdateCopies->isEnabled());

        w.txtTitle->setText(u"Harbour day, fixed"_s);
        rig.prompts.messages.clear();
        w.actUpdateCopies->trigger();
        QCOMPARE(rig.prompts.messages.size(), 1);
        QVERIFY2(rig.prompts.messages[0].startsWith(u"Copies Updated|"_s),
                 qPrintable(rig.prompts.messages[0]));
        const QJsonArray held = server.posts();
        QCOMPARE(held.size(), 2);
        const QJsonObject fixed = held[1].toObject();
        QCOMPARE(fixed[u"postid"_s].toString(), u"post-2"_s);
        QCOMPARE(fixed[u"edits"_s].toInt(), 1);
        QCOMPARE(fixed[u"fields"_s].toObject()[titleField].toString(), u"Harbour day, fixed"_s);
        QVERIFY(fixed[u"content"_s].toString().contains(u"Boats & sea"_s));
        QCOMPARE(held[0].toObject()[u"edits"_s].toInt(), 0);
    }

    void unsavedChangesAreAskedAbout_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("opened");
        QTest::newRow("Cancel keeps the entry") << int(QMessageBox::Cancel) << false;
        QTest::newRow("No opens the post") << int(QMessageBox::No) << true;
    }

    // A changed entry is asked about after the post is picked, as File > Open asks; Cancel keeps
    // every word typed and nothing is recorded.
    void unsavedChangesAreAskedAbout()
    {
        QFETCH(int, answer);
        QFETCH(bool, opened);
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(ServerAccounts()), qPrintable(server.error()));
        WindowRig rig(server.port(), BlogInterface::WordPress);
        TfrmQuillstep &w = *rig.window;
        w.txtTitle->setText(u"My own title"_s);
        w.txtBlog->setText(u"words not saved"_s);
        QVERIFY(w.blogChanged);
        rig.pick = 1;
        rig.prompts.questionAnswers.push_back(QMessageBox::StandardButton(answer));

        w.actOpenFromBlog->trigger();
        QCOMPARE(rig.dialogRuns, 1);
        QCOMPARE(rig.prompts.questions, QStringList{u"Blog has changed, do you want to save changes?"_s});
        if (opened) {
            QCOMPARE(w.txtTitle->text(), u"Older"_s);
            QCOMPARE(w.txtBlog->text(), u"Old words"_s);
            QVERIFY(w.postedEntry->EntryId() != 0);
        } else {
            QCOMPARE(w.txtTitle->text(), u"My own title"_s);
            QCOMPARE(w.txtBlog->text(), u"words not saved"_s);
            QVERIFY(w.blogChanged);
            QCOMPARE(w.postedEntry->EntryId(), 0);
            QVERIFY(!w.actUpdateCopies->isEnabled());
        }
    }

    // Cancel in the dialog changes nothing and asks nothing.
    void cancelledDialogOpensNothing()
    {
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(ServerAccounts()), qPrintable(server.error()));
        WindowRig rig(server.port(), BlogInterface::MetaWeblog);
        TfrmQuillstep &w = *rig.window;
        w.txtBlog->setText(u"words not saved"_s);
        rig.pick = -1;
        w.actOpenFromBlog->trigger();
        QCOMPARE(rig.dialogRuns, 1);
        QVERIFY(rig.prompts.questions.isEmpty());
        QCOMPARE(w.txtBlog->text(), u"words not saved"_s);
        QCOMPARE(w.postedEntry->EntryId(), 0);
    }

    void failedListIsABox_data()
    {
        QTest::addColumn<bool>("serverGone");
        QTest::addColumn<QString>("reason");
        QTest::newRow("password refused") << false << u"403 Incorrect username or password."_s;
        QTest::newRow("no server") << true << QString();
    }

    // The blogs were fetched, but their posts cannot be read: a box gives the reason, the log has
    // it too, and the editor keeps what it holds.
    void failedListIsABox()
    {
        QFETCH(bool, serverGone);
        QFETCH(QString, reason);
        const QString refusal =
            u"<?xml version=\"1.0\"?><methodResponse><fault><value><struct>"
            u"<member><name>faultCode</name><value><int>403</int></value></member>"
            u"<member><name>faultString</name><value><string>Incorrect username or "
            u"password.</string></value></member></struct></value></fault></methodResponse>"_s;
        peers::BlogServer server;
        const QJsonObject answers{
            {u"answers"_s, QJsonObject{{u"metaWeblog.getRecentPosts"_s, QJsonObject{{u"kim"_s, refusal}}}}}};
        QVERIFY2(server.startWithAccounts(ServerAccounts(serverGone ? QJsonObject() : answers)),
                 qPrintable(server.error()));
        WindowRig rig(server.port(), BlogInterface::MetaWeblog);
        TfrmQuillstep &w = *rig.window;
        w.publishing->publisher.DiscoverBlogs();
        QCOMPARE(w.accounts.front()->blogs.size(), size_t(1));
        if (serverGone)
            server.stop();
        w.txtBlog->setText(u"words not saved"_s);

        w.actOpenFromBlog->trigger();
        QCOMPARE(rig.dialogRuns, 0);
        QCOMPARE(rig.prompts.errorBoxes, QStringList{u"Open from Blog"_s});
        QCOMPARE(rig.prompts.messages.size(), 1);
        const QString box = rig.prompts.messages[0];
        QVERIFY2(box.startsWith(u"Open from Blog|The recent posts of Words in Kim could not be read:\n\n"_s),
                 qPrintable(box));
        QVERIFY2(box.endsWith(u"\n\nThe log window has the details."_s), qPrintable(box));
        if (!reason.isEmpty())
            QVERIFY2(box.contains(reason), qPrintable(box));
        QVERIFY(w.txtLog->toPlainText().contains(u"The recent posts of Words in Kim could not be read: "_s));
        QCOMPARE(w.txtBlog->text(), u"words not saved"_s);
        QVERIFY(w.blogChanged);
        QCOMPARE(w.postedEntry->EntryId(), 0);
        QVERIFY(rig.prompts.questions.isEmpty());
    }

    // No server at all: the blogs cannot be fetched, the discovery's box says so, and nothing
    // else is asked or shown.
    void deadServerEndsWithTheDiscoveryBox()
    {
        WindowRig rig(peers::freeLocalPort(), BlogInterface::WordPress);
        TfrmQuillstep &w = *rig.window;
        w.txtBlog->setText(u"words not saved"_s);
        w.actOpenFromBlog->trigger();
        QCOMPARE(rig.dialogRuns, 0);
        QCOMPARE(rig.prompts.messages.size(), 1);
        QCOMPARE(rig.prompts.errorBoxes.size(), 1);
        QVERIFY2(!rig.prompts.messages[0].startsWith(u"Open from Blog|"_s),
                 qPrintable(rig.prompts.messages[0]));
        QVERIFY(rig.prompts.questions.isEmpty());
        QCOMPARE(w.txtBlog->text(), u"words not saved"_s);
        QCOMPARE(w.postedEntry->EntryId(), 0);
    }

    // Every blog of the accounts that list posts is offered (those of a Blogger-interface account
    // are not); picking another blog lists its posts, and the post opened is recorded as a copy
    // on the blog it came from.
    void anotherBlogListsItsPosts()
    {
        using peers::blogJson;
        const QJsonObject accounts{
            {u"users"_s,
             QJsonObject{
                 {u"kim"_s,
                  QJsonObject{{u"password"_s, Password},
                              {u"blogs"_s, QJsonArray{blogJson(5, u"Words"_s), blogJson(6, u"Numbers"_s)}},
                              {u"posts"_s, WrittenElsewhere()}}},
                 {u"lee"_s, QJsonObject{{u"password"_s, Password},
                                        {u"blogs"_s, QJsonArray{blogJson(7, u"Sounds"_s)}},
                                        {u"posts"_s, QJsonArray{QJsonObject{{u"blogid"_s, 7},
                                                                            {u"title"_s, u"Hum"_s}}}}}}}}};
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(accounts), qPrintable(server.error()));
        WindowRig rig(server.port(), BlogInterface::MetaWeblog);
        TfrmQuillstep &w = *rig.window;
        auto blogger = std::make_unique<tbloggeraccount>(u"127.0.0.1"_s, server.port(), u"/RPC2"_s, u"lee"_s);
        blogger->name = u"Lee"_s;
        blogger->password = Password;
        w.accounts.insert(w.accounts.begin(), std::move(blogger));
        w.publishing->publisher.DiscoverBlogs();
        // The newest post of the second blog is made here, then the editor is emptied.
        w.txtTitle->setText(u"Counting"_s);
        w.txtBlog->setText(u"one two three"_s);
        w.publishing->publisher.PostToBlog(w.entryPage.Entry(), w.accounts.back()->blogs.back().get(), true);
        QCOMPARE(server.posts().size(), 4);
        w.FileNew->trigger();
        QVERIFY(!w.blogChanged);

        rig.nextBlog = true;
        w.actOpenFromBlog->trigger();
        QCOMPARE(rig.dialogRuns, 1);
        QCOMPARE(rig.blogNames, (QStringList{u"Words in Kim"_s, u"Numbers in Kim"_s}));
        QCOMPARE(rig.postRows, QStringList{u"Counting|published"_s});
        QCOMPARE(w.txtTitle->text(), u"Counting"_s);
        const std::vector<TPostCopy> copies = w.state.History()->CopiesOf(w.postedEntry->EntryId());
        QCOMPARE(copies.size(), size_t(1));
        QCOMPARE(copies[0].blogId, u"6"_s);
        QCOMPARE(copies[0].accountName, u"Kim"_s);
        QCOMPARE(copies[0].postId, u"post-4"_s);
    }

    // Only the blogs of a Blogger-interface account were fetched, since the password of the other
    // account was not given: Open from Blog asks that account again and offers its blog.
    void accountNotAskedIsAskedAgain()
    {
        using peers::blogJson;
        const QJsonObject accounts{
            {u"users"_s,
             QJsonObject{{u"kim"_s, QJsonObject{{u"password"_s, Password},
                                                {u"blogs"_s, QJsonArray{blogJson(5, u"Words"_s)}},
                                                {u"posts"_s, WrittenElsewhere()}}},
                         {u"lee"_s, QJsonObject{{u"password"_s, Password},
                                                {u"blogs"_s, QJsonArray{blogJson(7, u"Sounds"_s)}}}}}}};
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(accounts), qPrintable(server.error()));
        WindowRig rig(server.port(), BlogInterface::WordPress);
        TfrmQuillstep &w = *rig.window;
        w.accounts.front()->password.clear();
        auto blogger = std::make_unique<tbloggeraccount>(u"127.0.0.1"_s, server.port(), u"/RPC2"_s, u"lee"_s);
        blogger->name = u"Lee"_s;
        blogger->password = Password;
        w.accounts.push_back(std::move(blogger));
        w.publishing->publisher.DiscoverBlogs(); // the password box of Kim is cancelled
        QVERIFY(w.accounts.front()->blogs.empty());
        QCOMPARE(w.accounts.back()->blogs.size(), size_t(1));

        w.accounts.front()->password = Password;
        w.actOpenFromBlog->trigger();
        QCOMPARE(rig.dialogRuns, 1);
        QCOMPARE(rig.blogNames, QStringList{u"Words in Kim"_s});
        QCOMPARE(w.txtTitle->text(), u"Harbour day"_s);
    }

    void dialogWithoutPosts_data()
    {
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("label");
        QTest::newRow("no posts yet") << true << u"&Recent posts: none"_s;
        QTest::newRow("list not read") << false << u"&Recent posts: could not be read"_s;
    }

    // A blog without posts, or whose posts could not be read, leaves nothing to open: the list
    // says so and Open is disabled.
    void dialogWithoutPosts()
    {
        QFETCH(bool, readable);
        QFETCH(QString, label);
        TBlog blog;
        blog.blogid = u"5"_s;
        blog.blogName = u"Words"_s;
        RecordingPrompts prompts;
        TfrmOpenPost dialog(nullptr, prompts);
        int reads = 0;
        dialog.readPosts = [&](TBlog &asked) -> std::optional<std::vector<TBlogPost>> {
            ++reads;
            if (&asked != &blog || !readable)
                return std::nullopt;
            return std::vector<TBlogPost>();
        };
        dialog.SetBlogs({&blog}, {u"Words in Kim"_s});
        QCOMPARE(reads, 1);
        QCOMPARE(dialog.PostsRead(), readable);
        QCOMPARE(dialog.lblPosts->text(), label);
        QCOMPARE(dialog.postTree->topLevelItemCount(), 0);
        QVERIFY(!dialog.btnOpen->isEnabled());
        QCOMPARE(dialog.ChosenBlog(), &blog);
        QVERIFY(!dialog.ChosenPost());
    }

    // Blogs of a Blogger-interface account are not offered; with no other blog, a box says why.
    void bloggerBlogsAreNotOffered()
    {
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(ServerAccounts()), qPrintable(server.error()));
        WindowRig rig(server.port(), BlogInterface::Blogger);
        TfrmQuillstep &w = *rig.window;
        w.actOpenFromBlog->trigger();
        QCOMPARE(w.accounts.front()->blogs.size(), size_t(1));
        QCOMPARE(rig.dialogRuns, 0);
        QCOMPARE(rig.prompts.messages.size(), 1);
        QVERIFY2(rig.prompts.messages[0].startsWith(u"Open from Blog|No blog here lists its posts."_s),
                 qPrintable(rig.prompts.messages[0]));
        QVERIFY(rig.prompts.messages[0].contains(u"\n\nKim\n\n"_s));
    }
};

QTEST_MAIN(TestOpenFromBlog)
#include "tst_openfromblog.moc"
