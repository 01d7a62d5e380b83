// The main window's commands on the posted entry the editor holds: after a posting run the editor
// holds that entry, Update Posted Copies sends its changed text to the copies ticked in the copies
// dialog, and New lets the entry go. Against a blog server on 127.0.0.1.

#include "TestFiles.h"
#include "TestSeams.h"
#include "core/publish/Publisher.h"
#include "core/store/PostHistory.h"
#include "gui/main/EntryPage.h"
#include "gui/main/LogPane.h"
#include "gui/main/MainWindow.h"
#include "gui/main/PostedEntryCommands.h"
#include "gui/main/ProgramState.h"
#include "gui/main/PublishWindow.h"
#include "gui/publish/CopiesDialog.h"
#include "gui/publish/PostDialog.h"
#include "gui/publish/PostTargets.h"
#include "gui/widgets/BlogEditor.h"
#include "peers/TestPeers.h"

#include <QAction>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A window on a scratch folder with one account at the server, its boxes recorded.
struct WindowRig
{
    explicit WindowRig(int port, QList<int> unticked = {}) : uncheck(std::move(unticked))
    {
        TMainWindowSeams seams = RecordingSeams(prompts, credentials);
        seams.copiesDialog = [this](TfrmCopies &dialog) {
            dialogRows.clear();
            for (int row = 0; row < dialog.copyTree->topLevelItemCount(); ++row) {
                QTreeWidgetItem *item = dialog.copyTree->topLevelItem(row);
                dialogRows << item->text(0) + u'|' + item->text(1) + u'|' + item->text(2);
                if (uncheck.contains(row))
                    item->setCheckState(0, Qt::Unchecked);
            }
            if (choose)
                choose(dialog);
            return int(QDialog::Accepted);
        };
        window = std::make_unique<TfrmQuillstep>(folder.path() + u'/', std::move(seams));
        auto account = std::make_unique<tbloggeraccount>(u"127.0.0.1"_s, port, u"/RPC2"_s, u"kim"_s);
        account->name = u"Kim"_s;
        account->password = u"pw"_s;
        window->accounts.push_back(std::move(account));
    }
    // Posts the editor's entry to every blog of the account, as the post dialog would.
    void postToAll()
    {
        TPublisher &publisher = window->publishing->publisher;
        publisher.DiscoverBlogs();
        for (QTreeWidgetItemIterator it(window->publishing->frmBlogs->blogtree); *it; ++it)
            if ((*it)->parent() && TPostTargets::BlogOf(*it))
                (*it)->setCheckState(0, Qt::Checked);
        publisher.PostToCheckedBlogs(window->entryPage.Entry(), true);
    }

    TestFiles::ScratchCurrentFolder folder;
    RecordingPrompts prompts;
    NoCredentials credentials;
    QStringList dialogRows;
    QList<int> uncheck;                             // the rows the copies dialog unticks
    std::function<void(TfrmCopies &dialog)> choose; // then sees the copies dialog, when set
    std::unique_ptr<TfrmQuillstep> window;
};

// The post the server took for that blog from the `from`th post on; the blogs of a run are sent
// to at once, so the server holds their posts in any order.
QJsonObject OnBlog(const QJsonArray &posts, int from, const QString &blogid)
{
    for (qsizetype index = from; index < posts.size(); ++index)
        if (posts[index][u"blogid"_s].toString() == blogid)
            return posts[index].toObject();
    return {};
}

} // namespace

class TestPostedEntry : public QObject
{
    Q_OBJECT

    peers::BlogServer server;

private slots:
    void initTestCase()
    {
        using peers::blogJson;
        const QJsonObject accounts{
            {u"users"_s,
             QJsonObject{{u"kim"_s, QJsonObject{{u"password"_s, u"pw"_s},
                                                {u"blogs"_s, QJsonArray{blogJson(5, u"Words"_s),
                                                                        blogJson(6, u"Numbers"_s)}}}}}}};
        QVERIFY2(server.startWithAccounts(accounts), qPrintable(server.error()));
    }

    // Posted, changed, updated with the second copy unticked: only the first blog takes the change.
    void updateTickedCopies()
    {
        WindowRig rig(server.port(), {1});
        TfrmQuillstep &w = *rig.window;
        QVERIFY(!w.actUpdateCopies->isEnabled());
        w.txtTitle->setText(u"Monday"_s);
        w.txtBlog->setText(u"first words"_s);
        const int before = int(server.posts().size());
        rig.postToAll();
        QCOMPARE(int(server.posts().size()), before + 2);
        QVERIFY(w.postedEntry->EntryId() != 0);
        QVERIFY(w.actUpdateCopies->isEnabled());

        w.txtBlog->setText(u"second words"_s);
        rig.prompts.messages.clear();
        w.actUpdateCopies->trigger();

        QCOMPARE(rig.dialogRows, QStringList({u"Words|Kim|published"_s, u"Numbers|Kim|published"_s}));
        QCOMPARE(rig.prompts.messages.size(), 1);
        QVERIFY2(
            rig.prompts.messages[0].startsWith(u"Copies Updated|Copies Updated\n\nWords in Kim: updated"_s),
            qPrintable(rig.prompts.messages[0]));
        const QJsonArray held = server.posts();
        QVERIFY(OnBlog(held, before, u"5"_s)[u"content"_s].toString().contains(u"second words"_s));
        QCOMPARE(OnBlog(held, before, u"5"_s)[u"edits"_s].toInt(), 1);
        QVERIFY(OnBlog(held, before, u"6"_s)[u"content"_s].toString().contains(u"first words"_s));
        QCOMPARE(OnBlog(held, before, u"6"_s)[u"edits"_s].toInt(), 0);
        QVERIFY(w.txtLog->toPlainText().contains(u"Updated Words in Kim"_s));
        QVERIFY(w.actUpdateCopies->isEnabled());

        // A new entry is not the posted one; the updated entry is in the history, so New does not
        // ask to save it.
        rig.prompts.questions.clear();
        w.FileNew->trigger();
        QCOMPARE(rig.prompts.questions, QStringList());
        QCOMPARE(w.postedEntry->EntryId(), 0);
        QVERIFY(!w.actUpdateCopies->isEnabled());
    }

    // On an account with categories, the copies dialog of Update shows each copy's blog's categories
    // ticked as the copy keeps them, not as the entry's words are now; a changed choice is sent to
    // that copy and kept for the next update, the other copy keeps its own.
    void updateWithChangedCategories()
    {
        WindowRig rig(server.port());
        TfrmQuillstep &w = *rig.window;
        w.accounts[0]->blogInterface = BlogInterface::MetaWeblog;
        w.actEntryFields->trigger();
        const TEntryFieldControls &fields = w.entryPage.Fields();
        fields.txtCategories->setText(u"travel"_s);
        w.txtBlog->setText(u"first words"_s);
        QCOMPARE(w.publishing->targets.entryCategories(), QStringList{u"travel"_s});
        const int before = int(server.posts().size());
        rig.postToAll();
        QCOMPARE(int(server.posts().size()), before + 2);
        const auto sent = [&](int index) {
            QStringList names;
            for (const QJsonValue &name :
                 OnBlog(server.posts(), before, index == 0 ? u"5"_s : u"6"_s)[u"fields"_s][u"categories"_s]
                     .toArray())
                names << name.toString();
            return names;
        };
        QCOMPARE(sent(0), QStringList{u"Travel"_s});
        QCOMPARE(sent(1), QStringList{u"Travel"_s});

        fields.txtCategories->setText(u"food"_s);
        w.txtBlog->setText(u"second words"_s);
        QStringList shown;
        rig.choose = [&shown](TfrmCopies &dialog) {
            shown.clear();
            for (QTreeWidgetItemIterator it(dialog.copyTree); *it; ++it)
                shown << ((*it)->parent() ? u"  "_s : QString()) + (*it)->text(0) +
                             ((*it)->checkState(0) == Qt::Checked ? u" +"_s : u" -"_s);
            QTreeWidgetItem *words = dialog.copyTree->topLevelItem(0);
            words->child(0)->setCheckState(0, Qt::Unchecked);
            words->child(1)->setCheckState(0, Qt::Checked);
        };
        w.actUpdateCopies->trigger();
        QCOMPARE(shown, QStringList({u"Words +"_s, u"  Travel +"_s, u"  Food -"_s, u"Numbers +"_s,
                                     u"  Travel +"_s, u"  Food -"_s}));
        QCOMPARE(OnBlog(server.posts(), before, u"5"_s)[u"edits"_s].toInt(), 1);
        QCOMPARE(sent(0), QStringList{u"Food"_s});
        QCOMPARE(sent(1), QStringList{u"Travel"_s});
        const std::vector<TPostCopy> copies = w.state.History()->CopiesOf(w.postedEntry->EntryId());
        QCOMPARE(copies[0].categories, std::optional<QStringList>(QStringList{u"Food"_s}));
        QCOMPARE(copies[1].categories, std::optional<QStringList>(QStringList{u"Travel"_s}));

        // The next update starts from the changed choice.
        w.txtBlog->setText(u"third words"_s);
        rig.choose = [&shown](TfrmCopies &dialog) {
            shown.clear();
            for (QTreeWidgetItemIterator it(dialog.copyTree); *it; ++it)
                if ((*it)->parent() && (*it)->checkState(0) == Qt::Checked)
                    shown << (*it)->parent()->text(0) + u": "_s + (*it)->text(0);
        };
        w.actUpdateCopies->trigger();
        QCOMPARE(shown, QStringList({u"Words: Food"_s, u"Numbers: Travel"_s}));
        QCOMPARE(OnBlog(server.posts(), before, u"5"_s)[u"edits"_s].toInt(), 2);
        QCOMPARE(sent(0), QStringList{u"Food"_s});
    }

    // Delete asks first, naming the copies; No leaves the blogs alone, Yes deletes the ticked ones.
    void deleteAfterConfirmation()
    {
        WindowRig rig(server.port(), {0});
        TfrmQuillstep &w = *rig.window;
        w.txtBlog->setText(u"to be deleted"_s);
        const int before = int(server.posts().size());
        rig.postToAll();
        QCOMPARE(int(server.posts().size()), before + 2);
        QVERIFY(w.actDeleteCopies->isEnabled());

        rig.prompts.questionAnswers.push_back(QMessageBox::No);
        w.actDeleteCopies->trigger();
        QCOMPARE(rig.prompts.questions, QStringList{u"Delete the entry at these blogs?\n\nNumbers in Kim"_s});
        // Enter does not delete.
        QCOMPARE(rig.prompts.questionDefaults, std::vector<QMessageBox::StandardButton>{QMessageBox::No});
        QCOMPARE(int(server.posts().size()), before + 2);

        rig.prompts.messages.clear();
        rig.prompts.questionAnswers.push_back(QMessageBox::Yes);
        w.actDeleteCopies->trigger();
        QCOMPARE(int(server.posts().size()), before + 1);
        QCOMPARE(rig.prompts.messages.size(), 1);
        QVERIFY2(rig.prompts.messages[0].startsWith(u"Copies Deleted|"_s),
                 qPrintable(rig.prompts.messages[0]));
        // The deleted copy is offered no more.
        rig.uncheck.clear();
        rig.prompts.questionAnswers.push_back(QMessageBox::Yes);
        w.actDeleteCopies->trigger();
        QCOMPARE(rig.dialogRows, QStringList{u"Words|Kim|published"_s});
        QCOMPARE(int(server.posts().size()), before);
        // Every copy deleted: nothing is left to update or delete.
        QVERIFY(!w.actUpdateCopies->isEnabled());
        QVERIFY(!w.actDeleteCopies->isEnabled());
    }

    void postAgainAsksInTheWindow_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<int>("newPosts");
        QTest::addColumn<int>("edits");
        QTest::newRow("Yes updates") << QMessageBox::Yes << 0 << 1;
        QTest::newRow("No posts a second copy") << QMessageBox::No << 1 << 0;
        QTest::newRow("Cancel leaves the blog out") << QMessageBox::Cancel << 0 << 0;
    }

    // The window asks about a blog that holds the entry it posts again, Yes being the default; the
    // answer decides between an edit of that copy, a second post and nothing.
    void postAgainAsksInTheWindow()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(int, newPosts);
        QFETCH(int, edits);
        peers::BlogServer blogs;
        const QJsonObject accounts{
            {u"users"_s,
             QJsonObject{{u"kim"_s, QJsonObject{{u"password"_s, u"pw"_s},
                                                {u"blogs"_s, QJsonArray{peers::blogJson(5, u"Words"_s)}}}}}}};
        QVERIFY2(blogs.startWithAccounts(accounts), qPrintable(blogs.error()));
        WindowRig rig(blogs.port());
        TfrmQuillstep &w = *rig.window;
        w.txtBlog->setText(u"words once"_s);
        rig.postToAll();
        QCOMPARE(blogs.posts().size(), 1);
        QVERIFY(rig.prompts.questions.isEmpty());

        rig.prompts.questionAnswers.push_back(answer);
        rig.postToAll();
        QCOMPARE(rig.prompts.questions.size(), 1);
        QVERIFY2(rig.prompts.questions[0].startsWith(u"Words in Kim holds this entry already (published)"_s),
                 qPrintable(rig.prompts.questions[0]));
        QCOMPARE(rig.prompts.questionDefaults, std::vector<QMessageBox::StandardButton>{QMessageBox::Yes});
        const QJsonArray held = blogs.posts();
        QCOMPARE(held.size(), 1 + newPosts);
        QCOMPARE(held[0][u"edits"_s].toInt(), edits);
    }

    void bloggerBlogIsAskedAboutInTheWindow_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<int>("posts");
        QTest::newRow("Yes posts without the pictures") << QMessageBox::Yes << 1;
        QTest::newRow("No leaves the blog out") << QMessageBox::No << 0;
    }

    // An entry with a picture of the disk, and a blog whose account speaks the Blogger interface:
    // the post dialog marks the blog, and the window asks once, No being the default, whether to
    // post to it with the pictures left out.
    void bloggerBlogIsAskedAboutInTheWindow()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(int, posts);
        peers::BlogServer blogs;
        const QJsonObject accounts{
            {u"users"_s,
             QJsonObject{{u"kim"_s, QJsonObject{{u"password"_s, u"pw"_s},
                                                {u"blogs"_s, QJsonArray{peers::blogJson(5, u"Words"_s)}}}}}}};
        QVERIFY2(blogs.startWithAccounts(accounts), qPrintable(blogs.error()));
        WindowRig rig(blogs.port());
        TfrmQuillstep &w = *rig.window;
        QTemporaryDir pictures;
        const QString path = pictures.filePath(u"boat.png"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("\x89PNG\r\n\x1a\nboat") > 0);
        file.close();
        w.txtBlog->setText(
            u"Boats <img src=\"%1\"> here"_s.arg(QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded())));

        TPublisher &publisher = w.publishing->publisher;
        publisher.DiscoverBlogs();
        QTreeWidget &tree = *w.publishing->frmBlogs->blogtree;
        QString mark;
        QTimer::singleShot(0, &tree, [&] {
            for (QTreeWidgetItemIterator it(&tree); *it; ++it)
                if ((*it)->parent() && TPostTargets::BlogOf(*it))
                    mark = tree.columnCount() > 1 ? (*it)->text(1) : QString();
            w.publishing->frmBlogs->reject();
        });
        QVERIFY(!w.publishing->targets.ShowPostDialog());
        QCOMPARE(mark, u"cannot take pictures: Blogger interface"_s);

        rig.prompts.questionAnswers.push_back(answer);
        rig.postToAll();
        QCOMPARE(rig.prompts.questions.size(), 1);
        QVERIFY2(
            rig.prompts.questions[0].startsWith(
                u"These blogs cannot take pictures: their accounts speak the Blogger interface.\n\nWords in Kim\n"_s),
            qPrintable(rig.prompts.questions[0]));
        QCOMPARE(rig.prompts.questionDefaults, std::vector<QMessageBox::StandardButton>{QMessageBox::No});
        const QJsonArray held = blogs.posts();
        QCOMPARE(held.size(), posts);
        if (posts == 1) {
            const QString content = held[0][u"content"_s].toString();
            QVERIFY2(content.endsWith(u"Boats  here"_s) && !content.contains(u"<img"_s), qPrintable(content));
        }
        // The entry keeps its picture.
        QVERIFY(w.entryPage.Entry().body.contains(u"<img src=\"file://"_s));
    }

    void keptOnceEveryBlogHasIt_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("posted") << false;
        QTest::newRow("refused") << true;
    }

    // A post that reaches every blog leaves the entry unchanged (the history holds it): New asks
    // nothing. A refused post leaves it changed. Changed again, it asks until an update reaches
    // every copy.
    void keptOnceEveryBlogHasIt()
    {
        QFETCH(bool, refused);
        peers::BlogServer blogs;
        QJsonObject accounts{
            {u"users"_s,
             QJsonObject{{u"kim"_s, QJsonObject{{u"password"_s, u"pw"_s},
                                                {u"blogs"_s, QJsonArray{peers::blogJson(5, u"Words"_s)}}}}}}};
        if (refused)
            accounts.insert(
                u"newPost"_s,
                QJsonObject{{u"5"_s, QJsonObject{{u"fault"_s, QJsonArray{7, u"Read-only blog"_s}}}}});
        QVERIFY2(blogs.startWithAccounts(accounts), qPrintable(blogs.error()));
        WindowRig rig(blogs.port());
        TfrmQuillstep &w = *rig.window;
        w.txtBlog->setText(u"kept words"_s);
        QVERIFY(w.blogChanged);
        rig.postToAll();
        QCOMPARE(w.blogChanged, refused);
        if (refused)
            return;

        w.txtBlog->setText(u"changed words"_s);
        QVERIFY(w.blogChanged);
        w.actUpdateCopies->trigger();
        QVERIFY(blogs.posts()[0][u"content"_s].toString().contains(u"changed words"_s));
        QVERIFY(!w.blogChanged);
        rig.prompts.questions.clear();
        w.FileNew->trigger();
        QCOMPARE(rig.prompts.questions, QStringList());
    }
};

QTEST_MAIN(TestPostedEntry)
#include "tst_postedentry.moc"
