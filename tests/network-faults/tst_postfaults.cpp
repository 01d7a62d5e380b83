// The real main window posting to blog servers that misbehave: the run ends, the failure is
// reported as for any failed post, the entry stays as it was, and a post to a working blog server
// succeeds afterwards.

#include "TestFiles.h"
#include "TestSeams.h"
#include "core/store/BloggerAccount.h"
#include "core/store/CredentialStore.h"
#include "gui/main/LogPane.h"
#include "gui/main/MainWindow.h"
#include "gui/main/PublishWindow.h"
#include "gui/publish/PostDialog.h"
#include "gui/widgets/Band.h"
#include "gui/widgets/BlogEditor.h"
#include "peers/TestPeers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString ErrorsBox =
    u"An error occurred|One or more errors occurred, please check the log window for details"_s;

// The real main window in a temporary program folder (also the current folder, where the style
// sheet goes), with an account "Faulty" on the faulty server and an account "Good" (alice, whose
// first blog is "Alice & Friends") on a working blog server.
struct WindowRig
{
    TestFiles::ScratchCurrentFolder dir;
    RecordingPrompts prompts;
    NoCredentials credentials;
    std::unique_ptr<TfrmQuillstep> window; // goes first, while the folder is still current

    WindowRig(int faultyPort, int goodPort)
    {
        window = std::make_unique<TfrmQuillstep>(dir.path() + u'/', RecordingSeams(prompts, credentials));
        TfrmQuillstep &w = *window;
        w.publishing->publisher.timeouts = THttpTimeouts{2, 2};
        w.settings.logLevel = 1;
        w.settings.newOnPost = true;
        // One blog after another: a fault at the first blog is seen before the second is tried.
        w.settings.callsPerServer = 1;
        addAccount(u"Faulty"_s, faultyPort, u"faulty"_s, u"pw"_s);
        addAccount(u"Good"_s, goodPort, u"alice"_s, u"secret"_s);

        w.txtTitle->setText(u"Monday"_s);
        w.txtMood->setEditText(u"Happy"_s);
        w.txtMusic->setText(u"Song"_s);
        w.txtBlog->setText(u"Line one\r\nLine two"_s);
    }

    void addAccount(const QString &name, int port, const QString &user, const QString &password)
    {
        auto account = std::make_unique<tbloggeraccount>(u"127.0.0.1"_s, port, u"/RPC2"_s, user);
        account->name = name;
        account->password = password;
        account->SetTitle(1, QString(), QString());
        window->accounts.push_back(std::move(account));
    }

    QString logText() const { return window->txtLog->toPlainText(); }

    // Title, mood, music and body as the window holds them.
    QStringList entry() const
    {
        const TfrmQuillstep &w = *window;
        return {w.txtTitle->text(), w.txtMood->currentText(), w.txtMusic->text(), w.txtBlog->text()};
    }

    QAction *postItem(const QString &caption) const
    {
        for (QAction *item : window->mnuPost->actions())
            if (item->text() == caption)
                return item;
        return nullptr;
    }

    // The commands that start a run are usable again and the hourglass is gone.
    bool idle() const
    {
        const TfrmQuillstep &w = *window;
        return !QApplication::overrideCursor() && w.tbPost->isEnabled() && w.tbPandP->isEnabled() &&
               w.mnuPost->menuAction()->isEnabled();
    }

    // Posts the entry to a blog of the "Post" submenu (which discovers the blogs first when needed).
    void postThroughMenu(const QString &caption)
    {
        window->mnuPostandpublishClick();
        QAction *item = postItem(caption);
        QVERIFY2(item, qPrintable(caption));
        item->trigger();
    }
};

// Answers the next post dialog: once it shows, checks the named blogs and presses Post.
void AnswerPostDialog(TfrmBlogs &dialog, const QStringList &blogs, bool &seen)
{
    seen = false;
    auto *poll = new QTimer(&dialog);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, &dialog, [&dialog, &seen, poll, blogs] {
        if (!dialog.isVisible())
            return;
        poll->deleteLater();
        poll->stop();
        seen = true;
        for (const QString &blog : blogs)
            for (QTreeWidgetItem *node :
                 dialog.blogtree->findItems(blog, Qt::MatchExactly | Qt::MatchRecursive))
                node->setCheckState(0, Qt::Checked);
        dialog.Button1->click();
    });
    poll->start();
}

// One row per faulty server. raises: the call ends with an exception rather than an error result,
// whose text (containing `message`) the window shows in its error box; otherwise the error result's
// code and a part of its message are logged.
void faultRows(bool withDiscovery)
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("raises");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    // The start of the reason the closing box gives.
    QTest::addColumn<QString>("reason");

    QTest::newRow("accepts and never answers")
        << u"silent"_s << QStringList() << false << -1 << u"too slow"_s << u"no answer within 2 seconds"_s;
    QTest::newRow("falls silent in the middle of the answer")
        << u"stall"_s << QStringList() << false << -1 << u"too slow"_s << u"no answer within 2 seconds"_s;
    // Discovery is needed before a post, which a server that never accepts cannot give.
    if (withDiscovery)
        QTest::newRow("never accepts the connection")
            << u"no-accept"_s << QStringList() << false << -1 << u"Failed to connect"_s
            << u"could not connect to 127.0.0.1:"_s;
    QTest::newRow("closes in the middle of the answer")
        << u"cut"_s << QStringList() << true << 0 << u"transfer closed"_s
        << u"the server's answer could not be read (transfer closed"_s;
    QTest::newRow("50 MB of binary garbage")
        << u"garbage"_s << QStringList{u"--garbage"_s, u"binary"_s} << false << 601
        << u"Invalid payload received from xml-rpc server"_s
        << u"the server's answer was not an XML-RPC answer"_s;
    QTest::newRow("50 MB of garbage after an XML start")
        << u"garbage"_s << QStringList{u"--garbage"_s, u"xml"_s} << true << 0 << QString()
        << u"the server's answer could not be read (Invalid xml-rpc answer"_s;
    QTest::newRow("redirects in a loop")
        << u"redirect"_s << QStringList() << false << 302 << u"HTTP/1.1 302 Found"_s
        << u"the server answered HTTP 302 Found"_s;
    QTest::newRow("a header line of 1 MiB")
        << u"big-header"_s << QStringList{u"--size"_s, u"1048576"_s} << true << 0
        << u"The server's answer has a header too large to read"_s
        << u"the server's answer could not be read (The server's answer has a header too large"_s;
    QTest::newRow("an endless answer")
        << u"endless"_s << QStringList{u"--chunked"_s} << false << -1
        << u"The answer from the server is larger than 64 MB; the call was stopped"_s
        << u"the answer was larger than 64 MB"_s;
}

// The row of faultRows() that runs.
struct FaultRow
{
    QString mode;
    QStringList options;
    bool raises;
    int code;
    QString message;
    QString reason;
};

FaultRow fetchFaultRow()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, options);
    QFETCH(bool, raises);
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(QString, reason);
    return {mode, options, raises, code, message, reason};
}

} // namespace

class TestPostFaults : public QObject
{
    Q_OBJECT

private:
    peers::BlogServer good;

private slots:
    void initTestCase() { QVERIFY2(good.start(), qPrintable(good.error())); }

    void postToFaultyBlog_data() { faultRows(false); }

    // The Post button with "Faulty" and "Alice & Friends" checked, in that order. A failed post
    // lets the run go on to the next blog; a post that raises ends the run there. Either way the
    // entry is kept, and the next post, to the working server alone, succeeds.
    void postToFaultyBlog()
    {
        const auto [mode, options, raises, code, message, reason] = fetchFaultRow();
        peers::FaultServer faulty;
        QVERIFY2(faulty.start(mode, options + QStringList{u"--only-post"_s}), qPrintable(faulty.error()));
        WindowRig rig(faulty.port(), good.port());
        TfrmQuillstep &w = *rig.window;
        const QStringList entry = rig.entry();
        QVERIFY(w.blogChanged);

        w.mnuPostandpublishClick();
        QVERIFY(rig.postItem(u"Faulty"_s));
        QVERIFY(rig.postItem(u"Alice && Friends"_s));
        QVERIFY(rig.prompts.messages.isEmpty());
        const int goodCalls = good.requestCount();

        bool seen = false;
        AnswerPostDialog(*w.publishing->frmBlogs, {u"Faulty"_s, u"Alice & Friends"_s}, seen);
        w.tbPost->click();
        QVERIFY(seen);

        const QString log = rig.logText();
        QVERIFY(log.contains(u"Posting to: Faulty (Faulty)"_s));
        if (raises) {
            QCOMPARE(rig.prompts.errors.size(), 1);
            QVERIFY2(rig.prompts.errors.first().contains(message), qPrintable(rig.prompts.errors.first()));
            QVERIFY(rig.prompts.messages.isEmpty());
            QCOMPARE(good.requestCount(), goodCalls); // the run ended at the faulty blog
        } else {
            QVERIFY(rig.prompts.errors.isEmpty());
            QVERIFY(log.contains(u"Unable to post to blog: Faulty in account: Faulty\n"_s +
                                 QString::number(code) + u' '));
            QVERIFY2(log.contains(message), qPrintable(log));
            // Below its first line the box lists which blogs got the entry, and why not.
            QCOMPARE(rig.prompts.messages.size(), 1);
            const QString box = rig.prompts.messages.first();
            QVERIFY2(box.startsWith(ErrorsBox + u"\n\nFaulty in Faulty: not posted: "_s + reason),
                     qPrintable(box));
            QVERIFY2(box.endsWith(u"\nAlice & Friends in Good: posted as a draft"_s), qPrintable(box));
            QCOMPARE(box.count(u'\n'), 3);
            QCOMPARE(good.requestCount(), goodCalls + 1); // the run went on to the next blog
            QVERIFY(log.contains(u"Posted to Alice & Friends in Good with result post-"_s));
        }
        QVERIFY(rig.idle());
        QCOMPARE(rig.entry(), entry);
        QVERIFY(w.blogChanged);

        // The window goes on: a post to the working server alone succeeds and, with "New Blog on
        // Post" on, clears the entry. When the run got that far, that blog holds the entry already
        // and a second copy is asked for.
        rig.prompts.messages.clear();
        rig.prompts.questions.clear();
        if (!raises)
            rig.prompts.questionAnswers.push_back(QMessageBox::No);
        rig.postThroughMenu(u"Alice && Friends"_s);
        QCOMPARE(rig.prompts.questions.size(), raises ? 0 : 1);
        if (!raises)
            QVERIFY2(
                rig.prompts.questions[0].startsWith(u"Alice & Friends in Good holds this entry already"_s),
                qPrintable(rig.prompts.questions[0]));
        QCOMPARE(rig.prompts.messages,
                 QStringList{u"Blog Posted|Blog Posted\n\nAlice & Friends in Good: posted as a draft"_s});
        const QByteArray sent = good.body(good.requestCount());
        QVERIFY(sent.contains("Monday") && sent.contains("Line two"));
        QCOMPARE(rig.entry(), QStringList({QString(), QString(), QString(), QString()}));
        QVERIFY(rig.idle());
    }

    void discoverFromFaultyServer_data() { faultRows(true); }

    // Discovery with the faulty server first: its account fails as documented, the working
    // account's blogs are found, and a post to one of them succeeds.
    void discoverFromFaultyServer()
    {
        const auto [mode, options, raises, code, message, reason] = fetchFaultRow();
        peers::FaultServer faulty;
        QVERIFY2(faulty.start(mode, options), qPrintable(faulty.error()));
        WindowRig rig(faulty.port(), good.port());
        TfrmQuillstep &w = *rig.window;
        const QStringList entry = rig.entry();

        w.mnuPostandpublishClick();
        const QString log = rig.logText();
        QVERIFY(log.contains(u"Unable to get blogs from Faulty: \n"_s));
        if (raises) {
            QVERIFY(log.contains(u"Exception handling fetch, "_s));
            QVERIFY(log.contains(u"Unable to get blogs from Faulty: \n-1 Error Parsing Response"_s));
        } else {
            QVERIFY(log.contains(u"Unable to get blogs from Faulty: \n"_s + QString::number(code) + u' '));
            QVERIFY2(log.contains(message), qPrintable(log));
        }
        QVERIFY(rig.prompts.errors.isEmpty());
        // The box names the account and the reason; so does its node in the post dialog.
        QCOMPARE(rig.prompts.messages.size(), 1);
        QVERIFY2(rig.prompts.messages.first().startsWith(ErrorsBox + u"\n\nFaulty: "_s + reason),
                 qPrintable(rig.prompts.messages.first()));
        QVERIFY2(
            w.publishing->frmBlogs->blogtree->topLevelItem(0)->text(0).startsWith(u"Faulty: "_s + reason),
            qPrintable(w.publishing->frmBlogs->blogtree->topLevelItem(0)->text(0)));
        QCOMPARE(w.publishing->frmBlogs->blogtree->topLevelItemCount(), 2);
        QCOMPARE(w.publishing->frmBlogs->blogtree->topLevelItem(0)->childCount(), 0);
        QCOMPARE(w.mnuPost->actions().size(), 2); // alice's two blogs
        QVERIFY(rig.idle());
        QCOMPARE(rig.entry(), entry);

        rig.prompts.messages.clear();
        rig.postThroughMenu(u"Alice && Friends"_s);
        QCOMPARE(rig.prompts.messages,
                 QStringList{u"Blog Posted|Blog Posted\n\nAlice & Friends in Good: posted as a draft"_s});
        QVERIFY(rig.idle());
    }

    void stopWhileTheServerNeverAnswers_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Stop button") << u"button"_s;
        QTest::newRow("Esc key in the editor") << u"escape"_s;
        QTest::newRow("closing the window") << u"close"_s;
    }

    // The Post button with "Faulty" (a server that never answers) and "Alice & Friends" checked, and
    // limits long enough that only the user ends the call. While the call hangs the window is
    // alive: the progress shows, Stop is offered and the entry is locked. Stop ends the run: the
    // log and the box say which blogs did not get the entry, the entry and the accounts stay.
    void stopWhileTheServerNeverAnswers()
    {
        QFETCH(QString, how);
        peers::FaultServer faulty;
        QVERIFY2(faulty.start(u"silent"_s, {u"--only-post"_s}), qPrintable(faulty.error()));
        WindowRig rig(faulty.port(), good.port());
        TfrmQuillstep &w = *rig.window;
        w.publishing->publisher.timeouts = THttpTimeouts{20, 300, 600};
        const QStringList entry = rig.entry();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.txtBlog->setFocus();

        w.mnuPostandpublishClick();
        const int goodCalls = good.requestCount();
        QCOMPARE(w.accounts[1]->blogs.size(), size_t(2));

        auto *progress = w.statusBar()->findChild<QLabel *>(u"runProgressText"_s);
        QString progressSeen;
        bool lockedDuringCall = false;
        int ticksDuringCall = 0;
        QTimer watcher;
        watcher.setInterval(10);
        QObject::connect(&watcher, &QTimer::timeout, &w, [&] {
            progress = progress ? progress : w.statusBar()->findChild<QLabel *>(u"runProgressText"_s);
            if (!progress || !progress->isVisible() || !progress->text().startsWith(u"Posting 1 of 2"_s))
                return;
            progressSeen = progress->text();
            lockedDuringCall = w.txtBlog->isReadOnly() && w.txtTitle->isReadOnly() &&
                               !w.tbPost->isEnabled() && !w.FileNew->isEnabled() &&
                               !w.mnuAccounts->isEnabled() && w.actStop->isVisible();
            // The timer keeps firing while the call hangs; after a while the user stops.
            if (++ticksDuringCall < 30)
                return;
            watcher.stop();
            if (how == u"button"_s) {
                qobject_cast<QToolButton *>(w.tbButtons->widgetForAction(w.actStop))->click();
            } else if (how == u"escape"_s) {
                // The post dialog was the active window last; offscreen nothing hands the
                // activation back.
                QApplication::setActiveWindow(&w);
                QTest::keyClick(w.txtBlog, Qt::Key_Escape);
            } else {
                rig.prompts.questionAnswers = {QMessageBox::Yes, QMessageBox::No};
                w.close();
            }
        });
        watcher.start();
        bool seen = false;
        AnswerPostDialog(*w.publishing->frmBlogs, {u"Faulty"_s, u"Alice & Friends"_s}, seen);
        w.tbPostClick();
        QVERIFY(seen);

        QCOMPARE(progressSeen, u"Posting 1 of 2: Faulty in Faulty"_s);
        QVERIFY(lockedDuringCall);
        QVERIFY(ticksDuringCall >= 30);
        QCOMPARE(rig.prompts.messages,
                 QStringList{u"Stopped|Posting was stopped.\n\nFaulty in Faulty: stopped before its server "
                             u"answered\nAlice & Friends in Good: not posted, the run was stopped"_s});
        const QString log = rig.logText();
        QVERIFY2(log.contains(u"Stopped while posting to Faulty in Faulty; its server had not answered\n"
                              u"Stopped: not posted to Alice & Friends in Good"_s),
                 qPrintable(log));
        QVERIFY(!log.contains(u"Unable to post"_s));
        QCOMPARE(good.requestCount(), goodCalls); // the second blog was skipped
        QCOMPARE(rig.entry(), entry);
        QCOMPARE(w.accounts.size(), size_t(2));
        QCOMPARE(w.accounts[1]->blogs.size(), size_t(2));
        QVERIFY(rig.idle());
        QVERIFY(!w.actStop->isVisible());
        QVERIFY(!w.txtBlog->isReadOnly());

        if (how == u"close"_s) {
            QCOMPARE(rig.prompts.questions,
                     QStringList({u"A post is under way. Stop it and quit?"_s,
                                  u"Blog has changed, do you want to save changes?"_s}));
            QVERIFY(!w.isVisible());
            return;
        }
        QVERIFY(rig.prompts.questions.isEmpty());
        QVERIFY(w.isVisible());
        QVERIFY(w.blogChanged);
        // The next run starts afresh.
        rig.prompts.messages.clear();
        rig.postThroughMenu(u"Alice && Friends"_s);
        QCOMPARE(rig.prompts.messages,
                 QStringList{u"Blog Posted|Blog Posted\n\nAlice & Friends in Good: posted as a draft"_s});
    }

    // Closing the window during a run and answering No lets the run go on to its end.
    void closeDuringARunAnsweredNo()
    {
        peers::FaultServer faulty;
        QVERIFY2(faulty.start(u"silent"_s, {u"--only-post"_s}), qPrintable(faulty.error()));
        WindowRig rig(faulty.port(), good.port());
        TfrmQuillstep &w = *rig.window;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.mnuPostandpublishClick();

        bool closedDuringRun = true;
        QTimer::singleShot(300, &w, [&] {
            rig.prompts.questionAnswers = {QMessageBox::No};
            w.close();
            closedDuringRun = !w.isVisible();
        });
        bool seen = false;
        AnswerPostDialog(*w.publishing->frmBlogs, {u"Faulty"_s, u"Alice & Friends"_s}, seen);
        w.tbPostClick();
        QVERIFY(seen);
        QVERIFY(!closedDuringRun);
        QVERIFY(w.isVisible());
        QCOMPARE(rig.prompts.questions, QStringList{u"A post is under way. Stop it and quit?"_s});
        // The silent server ran into the stall limit; the good blog got the entry.
        QCOMPARE(rig.prompts.messages,
                 QStringList{ErrorsBox + u"\n\nFaulty in Faulty: not posted: no answer within 2 seconds\n"
                                         u"Alice & Friends in Good: posted as a draft"_s});
        QCOMPARE(rig.prompts.errorBoxes, QStringList{u"An error occurred"_s});
    }
};

QTEST_MAIN(TestPostFaults)
#include "tst_postfaults.moc"
