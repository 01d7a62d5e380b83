// Blog discovery, the post dialog and the posting run, end to end against blog servers on
// 127.0.0.1, with the post dialog, the two post submenus and a window stand-in that records what
// the user would see.

#include "TestFiles.h"
#include "TestSeams.h"
#include "core/common/BackgroundWork.h"
#include "core/common/HtmlEntities.h"
#include "core/publish/FailureReasons.h"
#include "core/publish/Publisher.h"
#include "core/store/AddressBook.h"
#include "core/store/CredentialStore.h"
#include "core/xmlrpc/XmlRpcClient.h"
#include "core/xmlrpc/XmlRpcTypes.h"
#include "gui/main/LogPane.h"
#include "gui/main/MainWindow.h"
#include "gui/main/PublishWindow.h"
#include "gui/publish/PostDialog.h"
#include "gui/publish/PostTargets.h"
#include "gui/widgets/BlogEditor.h"
#include "peers/TestPeers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>
#include <stdexcept>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

struct LogLine
{
    QString message;
    int level;
    TLogColour colour;
};

// The main window as the publisher sees it: every line, status text, box and prompt is recorded,
// prompts are answered from a queue, and busy runs set the real hourglass cursor.
class RecordingView : public IPublishView
{
public:
    explicit RecordingView(const AppSettings &settings) : m_settings(settings) {}

    void WriteLog(const QString &message, int level, TLogColour colour) override
    {
        if (level <= m_settings.logLevel)
            log.push_back({message, level, colour});
    }
    void SetStatus(const QString &text) override { statuses << text; }
    void ShowProgress(const QString &text, int step, int steps) override
    {
        progress << u"%1 [%2/%3]"_s.arg(text).arg(step).arg(steps);
        if (onProgress)
            onProgress();
    }
    void ProcessEvents() override
    {
        ++processed;
        if (busyDepth > 0)
            ++processedWhileBusy;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    void BeginBusy() override
    {
        ++busyDepth;
        ++busyRuns;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    void EndBusy() override
    {
        --busyDepth;
        QApplication::restoreOverrideCursor();
    }
    std::optional<QString> InputPassword(const QString &caption, const QString &prompt) override
    {
        prompts << caption + u'|' + prompt;
        if (onPrompt)
            onPrompt();
        if (passwords.empty())
            return std::nullopt;
        std::optional<QString> answer = passwords.front();
        passwords.pop_front();
        return answer;
    }
    void Message(const QString &caption, const QString &text) override
    {
        messages << caption + u'|' + text;
        busyAtMessage = busyAtMessage || busyDepth > 0;
    }
    // Recorded among the messages, and once more among the error boxes.
    void ErrorMessage(const QString &caption, const QString &text) override
    {
        Message(caption, text);
        errorBoxes << caption + u'|' + text;
    }
    void Error(const QString &text) override
    {
        errors << text;
        busyAtMessage = busyAtMessage || busyDepth > 0;
    }
    TCopyChoice AskAboutHeldCopy(const QString &, bool, bool) override { return TCopyChoice::Skip; }
    bool AskPostWithoutPictures(const QStringList &) override { return false; }
    void ClearEntry() override
    {
        entry = {};
        ++cleared;
    }
    void ShowOptions(int page) override { optionPages << page; }

    QStringList messagesOf(int minimumLevel = 0) const
    {
        QStringList lines;
        for (const LogLine &line : log)
            if (line.level >= minimumLevel)
                lines << line.message;
        return lines;
    }

    std::vector<LogLine> log;
    QStringList statuses;
    QStringList progress;
    QStringList prompts;
    std::deque<std::optional<QString>> passwords;
    QStringList messages;
    QStringList errorBoxes;
    QStringList errors;
    TEntry entry;
    int cleared = 0;
    QList<int> optionPages;
    // Run at each progress step and each password box, during the run.
    std::function<void()> onProgress;
    std::function<void()> onPrompt;
    int busyDepth = 0;
    int busyRuns = 0;
    int processed = 0;
    int processedWhileBusy = 0;
    bool busyAtMessage = false;

private:
    const AppSettings &m_settings;
};

// Answers the next post dialog: once it shows, runs `choose` on it and presses Post (or Cancel).
// Timers also run while discovery repaints the window, so it waits for the dialog to appear.
void AnswerPostDialog(TfrmBlogs &dialog, std::function<void(TfrmBlogs &)> choose, bool post, bool &seen)
{
    seen = false;
    auto *poll = new QTimer(&dialog);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, &dialog, [&dialog, &seen, poll, choose, post] {
        if (!dialog.isVisible())
            return;
        poll->deleteLater();
        poll->stop();
        seen = true;
        if (choose)
            choose(dialog);
        (post ? dialog.Button1 : dialog.Button2)->click();
    });
    poll->start();
}

// Everything a post needs, as the main window holds it.
struct Rig
{
    Rig()
        : view(settings), targets(dialog, postMenu, postAndPublishMenu),
          publisher(accounts, settings, addressBook, view, targets)
    {
        targets.servicePicture = [this](int type) {
            servicePictures << type;
            QPixmap picture(16, 16);
            picture.fill(Qt::blue);
            return QIcon(picture);
        };
        targets.menuPicture = [this](int index) {
            menuPictures << index;
            QPixmap picture(16, 16);
            picture.fill(Qt::red);
            return QIcon(picture);
        };
        targets.onBlogItem = [this](QAction *item, bool publish) {
            if (publish)
                publisher.PostToBlog(view.entry, TPostTargets::BlogOf(item), true);
            else
                publisher.PostToBlog(view.entry, TPostTargets::BlogOf(item), false);
        };
        addressBook = std::make_unique<TAddressBook>();
        settings.logLevel = 11;
    }

    tbloggeraccount &addAccount(const QString &name, const QString &host, int port, const QString &uri,
                                const QString &user, const QString &password, int type = 4)
    {
        auto account = std::make_unique<tbloggeraccount>(host, port, uri, user);
        account->name = name;
        account->password = password;
        account->type = type;
        accounts.push_back(std::move(account));
        return *accounts.back();
    }

    QStringList treeText() const
    {
        QStringList lines;
        for (QTreeWidgetItemIterator it(dialog.blogtree); *it; ++it)
            lines << ((*it)->parent() ? u"  "_s : QString()) + (*it)->text(0);
        return lines;
    }
    static QStringList captions(const QMenu &menu)
    {
        QStringList list;
        for (const QAction *item : menu.actions())
            list << item->text();
        return list;
    }
    QTreeWidgetItem *node(const QString &text) const
    {
        const QList<QTreeWidgetItem *> found =
            dialog.blogtree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    std::vector<TBlog *> allBlogs() const
    {
        std::vector<TBlog *> blogs;
        for (const auto &account : accounts)
            for (const auto &blog : account->blogs)
                blogs.push_back(blog.get());
        return blogs;
    }

    void answerDialog(std::function<void(TfrmBlogs &)> choose, bool post = true)
    {
        AnswerPostDialog(dialog, std::move(choose), post, dialogSeen);
    }

    std::vector<std::unique_ptr<tbloggeraccount>> accounts;
    AppSettings settings;
    std::unique_ptr<TAddressBook> addressBook;
    RecordingView view;
    TfrmBlogs dialog;
    QMenu postMenu{u"Post"_s};
    QMenu postAndPublishMenu{u"Post and Publish"_s};
    TPostTargets targets;
    TPublisher publisher;
    QList<int> servicePictures;
    QList<int> menuPictures;
    bool dialogSeen = false;
};

// One blogger.* call as the server decoded it.
struct ReceivedCall
{
    QString method;
    QStringList strings;  // every string parameter, in order
    bool publish = false; // the boolean parameter of newPost
    int count = 0;        // number of parameters
};

// A blog server with the logins and blogs of a JSON description.
class Server
{
public:
    bool start(const QJsonObject &accounts, const QStringList &options = {})
    {
        return m_server.startWithAccounts(accounts, options);
    }
    void stop() { m_server.stop(); }
    int port() const { return m_server.port(); }
    QString error() const { return m_server.error(); }
    int requestCount() const { return m_server.requestCount(); }

    // The blogger.* calls received so far, decoded by the server itself.
    std::vector<ReceivedCall> calls(const QString &caFile = {}) const
    {
        TRpcCaller caller;
        caller.Host = u"127.0.0.1"_s;
        caller.Port = m_server.port();
        caller.Path = u"/RPC2"_s;
        caller.UseSsl = !caFile.isEmpty();
        caller.SslRootCertFile = caFile;
        IRpcFunction call = std::make_shared<TRpcFunction>();
        call->SetMethodName(u"test.calls"_s);
        const IRpcResult result = caller.Execute(call);
        std::vector<ReceivedCall> list;
        const IRpcArray items = result->GetArray();
        for (qsizetype i = 0; i < items->GetCount(); ++i) {
            const IRpcStruct fields = items->GetItem(i)->GetStruct();
            ReceivedCall received;
            received.method = fields->GetByKey(u"method"_s)->GetString();
            const IRpcArray params = fields->GetByKey(u"params"_s)->GetArray();
            received.count = int(params->GetCount());
            for (qsizetype p = 0; p < params->GetCount(); ++p) {
                const TRpcArrayItem *param = params->GetItem(p);
                if (param->IsBoolean())
                    received.publish = param->GetBoolean();
                else
                    received.strings << param->GetString();
            }
            list.push_back(received);
        }
        return list;
    }
    std::vector<ReceivedCall> posts() const
    {
        std::vector<ReceivedCall> list;
        for (const ReceivedCall &call : calls())
            if (call.method == u"blogger.newPost"_s)
                list.push_back(call);
        return list;
    }

private:
    peers::BlogServer m_server;
};

QJsonObject blog(const QJsonValue &id, const QString &name)
{
    return QJsonObject{{u"blogid"_s, id}, {u"blogName"_s, name}, {u"url"_s, u"http://example.org/"_s + name}};
}

QJsonObject user(const QString &password, const QJsonArray &blogs)
{
    return QJsonObject{{u"password"_s, password}, {u"blogs"_s, blogs}};
}

// A blog name with markup and non-ASCII letters. Like every string value, a pound sign comes back
// from the reader as the HTML entity "&pound;".
const QString NotesSent = u"Notes <Caf\u00e9> \u00a3"_s;
const QString Notes = u"Notes <Caf\u00e9> &pound;"_s;
// As menus, the tree, boxes and the log show it: entities decoded, the markup left as text.
const QString NotesShown = NotesSent;

// Alice has an integer blog id and a string one whose name needs escaping; posts to notes-2 fail.
QJsonObject aliceServer()
{
    return QJsonObject{
        {u"users"_s, QJsonObject{{u"alice"_s, user(u"s3cr3t-Alpha"_s, {blog(17, u"Alice & Friends"_s),
                                                                       blog(u"notes-2"_s, NotesSent)})}}},
        {u"newPost"_s,
         QJsonObject{{u"notes-2"_s, QJsonObject{{u"fault"_s, QJsonArray{7, u"Read-only blog"_s}}}}}}};
}

// Bob's password is typed at discovery; his blog answers posts with an integer id.
const QString BobPassword = u"h\U0001F600nter2"_s; // seven characters, eight UTF-16 units

QJsonObject bobServer()
{
    return QJsonObject{{u"users"_s, QJsonObject{{u"bob"_s, user(BobPassword, {blog(5, u"Bob Blog"_s)})},
                                                {u"carol"_s, user(u"pw"_s, {})}}},
                       {u"newPost"_s, QJsonObject{{u"5"_s, QJsonObject{{u"answer"_s, u"int"_s}}}}}};
}

const QString AlicePassword = u"s3cr3t-Alpha"_s;

// Answers the main window's prompts: passwords from a queue; records every box.
class ScriptedPrompts : public UserPrompts
{
public:
    std::deque<QString> passwords;
    QStringList inputs;
    QStringList messages;
    QStringList errors;
    QStringList questions;
    QMessageBox::StandardButton questionAnswer = QMessageBox::Cancel;
    // Answers to the next questions, before questionAnswer.
    std::deque<QMessageBox::StandardButton> questionAnswers;

    void Message(QWidget *, const QString &caption, const QString &text) override
    {
        messages << caption + u'|' + text;
    }
    void Error(QWidget *, const QString &text) override { errors << text; }
    QMessageBox::StandardButton Question(QWidget *, const QString &, const QString &text,
                                         QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        questions << text;
        if (questionAnswers.empty())
            return questionAnswer;
        const QMessageBox::StandardButton answer = questionAnswers.front();
        questionAnswers.pop_front();
        return answer;
    }
    std::optional<QString> Input(QWidget *, const QString &caption, const QString &prompt, const QString &,
                                 bool masked) override
    {
        inputs << caption + u'|' + prompt + (masked ? u"|masked"_s : u"|plain"_s);
        if (passwords.empty())
            return std::nullopt;
        const QString answer = passwords.front();
        passwords.pop_front();
        return answer;
    }
    QString OpenFileName(QWidget *, const TFileDialogRequest &) override { return {}; }
    QString SaveFileName(QWidget *, const TFileDialogRequest &) override { return {}; }
};

// The real boxes of the program, answered by a timer once each one is up: the password box with
// the next password of the queue (or cancelled when it is empty), every message box with OK.
class RealBoxPrompts : public TQtUserPrompts
{
public:
    std::deque<QString> passwords;
    QStringList inputs;
    QStringList messages;

    void Message(QWidget *parent, const QString &caption, const QString &text) override
    {
        messages << caption + u'|' + text;
        AnswerWhenShown([](QWidget *box) {
            if (auto *message = qobject_cast<QMessageBox *>(box))
                message->button(QMessageBox::Ok)->click();
        });
        TQtUserPrompts::Message(parent, caption, text);
    }
    // Recorded like a message; the box's icon is recorded as well.
    void ErrorMessage(QWidget *parent, const QString &caption, const QString &text) override
    {
        messages << caption + u'|' + text;
        AnswerWhenShown([this](QWidget *box) {
            if (auto *message = qobject_cast<QMessageBox *>(box)) {
                icons << message->icon();
                message->button(QMessageBox::Ok)->click();
            }
        });
        TQtUserPrompts::ErrorMessage(parent, caption, text);
    }
    QList<QMessageBox::Icon> icons;
    std::optional<QString> Input(QWidget *parent, const QString &caption, const QString &prompt,
                                 const QString &defaultText, bool masked) override
    {
        inputs << caption + u'|' + prompt;
        std::optional<QString> answer;
        if (!passwords.empty()) {
            answer = passwords.front();
            passwords.pop_front();
        }
        AnswerWhenShown([answer](QWidget *box) {
            auto *dialog = qobject_cast<QInputDialog *>(box);
            if (!dialog)
                return;
            if (answer) {
                dialog->setTextValue(*answer);
                dialog->accept();
            } else {
                dialog->reject();
            }
        });
        return TQtUserPrompts::Input(parent, caption, prompt, defaultText, masked);
    }

private:
    static void AnswerWhenShown(std::function<void(QWidget *)> answer)
    {
        auto *poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, [poll, answer] {
            QWidget *box = QApplication::activeModalWidget();
            if (!box || !box->isVisible())
                return;
            poll->stop();
            poll->deleteLater();
            answer(box);
        });
        poll->start();
    }
};

// The real main window in a temporary program folder (also the current folder, where the style
// sheet goes), with the publishing bound to it.
struct WindowRig
{
    QTemporaryDir dir;
    QString previousCurrent = QDir::currentPath();
    ScriptedPrompts prompts;
    NoCredentials credentials;
    QList<int> optionPages;
    std::unique_ptr<TfrmQuillstep> window;
    TPublishWindow *publishing = nullptr;

    WindowRig()
    {
        QDir::setCurrent(dir.path());
        TMainWindowSeams seams;
        seams.prompts = &prompts;
        seams.credentials = &credentials;
        seams.showOptions = [this](int page) { optionPages << page; };
        window = std::make_unique<TfrmQuillstep>(dir.path() + u'/', std::move(seams));
        publishing = window->publishing;
    }
    ~WindowRig()
    {
        window.reset();
        QDir::setCurrent(previousCurrent);
    }
    QString logText() const { return window->txtLog->toPlainText(); }
};

} // namespace

Q_DECLARE_METATYPE(BlogInterface)

class TestPublish : public QObject
{
    Q_OBJECT

private:
    Server alice;
    Server bob;

    // Alice over a LiveJournal-like host name (*.localhost is always the loopback address),
    // Bob and Carol on the second server.
    void addAliceBobCarol(Rig &rig)
    {
        tbloggeraccount &a = rig.addAccount(u"Alice"_s, u"www.livejournal.localhost"_s, alice.port(),
                                            u"/RPC2"_s, u"alice"_s, AlicePassword, 1);
        a.SetTitle(1, QString(), QString());
        a.SetMood(2, u"lj-mood:"_s, QString());
        a.SetMusic(2, u"lj-music:"_s, QString());
        tbloggeraccount &b =
            rig.addAccount(u"Bob"_s, u"127.0.0.1"_s, bob.port(), u"/api/"_s, u"bob"_s, QString(), 0);
        b.SetTitle(1, u"<title>"_s, u"</title>"_s);
        b.SetMood(1, u"("_s, u")"_s);
        b.SetMusic(0, u"lj-music:"_s, QString());
        rig.addAccount(u"Carol"_s, u"127.0.0.1"_s, bob.port(), u"/RPC2"_s, u"carol"_s, u"pw"_s, 5);
        rig.view.passwords.push_back(BobPassword);
    }

    static void fillEntry(Rig &rig)
    {
        rig.view.entry = {u"Monday"_s, u"Happy"_s, u"Song"_s,
                          u"Hi <ab-Friend>\r\n<cut text=\"More\">hidden</cut>"_s};
        auto entry = std::make_unique<TAddressBookEntry>();
        entry->name = u"Friend"_s;
        entry->liveJournal = u"friendlj"_s;
        entry->url = u"http://friend.example/"_s;
        rig.addressBook->entries.push_back(std::move(entry));
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(alice.start(aliceServer()), qPrintable(alice.error()));
        QVERIFY2(bob.start(bobServer()), qPrintable(bob.error()));
        QCOMPARE(ApplicationKey().size(), 12);
    }

    // Discovery over three accounts on two servers: tree and submenus in order, blog ids of both
    // kinds, an empty blog list, a password asked for and sent, every line and status text.
    void discovery()
    {
        Rig rig;
        addAliceBobCarol(rig);
        const int bobCalls = int(bob.calls().size());

        rig.publisher.DiscoverBlogs();

        QCOMPARE(rig.view.progress, QStringList({u"Getting blogs: 1 of 3 accounts answered [1/3]"_s,
                                                 u"Getting blogs: 2 of 3 accounts answered [2/3]"_s,
                                                 u"Getting blogs: 3 of 3 accounts answered [3/3]"_s}));
        QCOMPARE(rig.treeText(), QStringList({u"Alice"_s, u"  Alice & Friends"_s, u"  "_s + NotesShown,
                                              u"Bob"_s, u"  Bob Blog"_s, u"Carol"_s}));
        const QStringList captions{u"Alice && Friends"_s, QString(NotesShown).replace(u'&', u"&&"_s),
                                   u"Bob Blog"_s};
        QCOMPARE(Rig::captions(rig.postMenu), captions);
        QCOMPARE(Rig::captions(rig.postAndPublishMenu), captions);
        QCOMPARE(rig.servicePictures, QList<int>({1, 0, 5}));
        QCOMPARE(rig.menuPictures, QList<int>({25, 25, 25, 25, 24, 24}));
        QVERIFY(!rig.node(u"Alice"_s)->icon(0).isNull());
        QVERIFY(rig.node(u"Bob Blog"_s)->icon(0).isNull());
        QVERIFY(rig.node(u"Alice"_s)->isExpanded());
        QCOMPARE(rig.node(u"Carol"_s)->childCount(), 0);

        // The records, and every node and item refers to them in the same order.
        const std::vector<TBlog *> blogs = rig.allBlogs();
        QCOMPARE(blogs.size(), size_t(3));
        QCOMPARE(blogs[0]->blogid, u"17"_s);
        QCOMPARE(blogs[1]->blogid, u"notes-2"_s);
        QCOMPARE(blogs[1]->blogName, Notes);
        QCOMPARE(blogs[1]->url, u"http://example.org/"_s + Notes);
        QCOMPARE(blogs[2]->blogid, u"5"_s);
        QCOMPARE(blogs[0]->accountIndex, 0);
        QCOMPARE(blogs[2]->accountIndex, 1);
        for (size_t i = 0; i < blogs.size(); ++i) {
            QCOMPARE(TPostTargets::BlogOf(rig.postMenu.actions().at(qsizetype(i))), blogs[i]);
            QCOMPARE(TPostTargets::BlogOf(rig.postAndPublishMenu.actions().at(qsizetype(i))), blogs[i]);
        }
        QCOMPARE(TPostTargets::BlogOf(rig.node(u"Bob Blog"_s)), blogs[2]);
        QCOMPARE(TPostTargets::BlogOf(rig.node(u"Bob"_s)), nullptr);

        // Bob's password was asked for once, kept in memory and sent.
        QCOMPARE(rig.view.prompts, QStringList{u"Bob|Enter Password"_s});
        QCOMPARE(rig.accounts[1]->password, BobPassword);
        const std::vector<ReceivedCall> calls = bob.calls();
        QCOMPARE(int(calls.size()), bobCalls + 2);
        // Bob's and Carol's calls go out at the same time, so either may arrive first.
        const auto bobCall =
            std::find_if(calls.begin() + bobCalls, calls.end(),
                         [](const ReceivedCall &call) { return call.strings.value(1) == u"bob"_s; });
        QVERIFY(bobCall != calls.end());
        QCOMPARE(bobCall->method, u"blogger.getUsersBlogs"_s);
        QCOMPARE(bobCall->strings, QStringList({ApplicationKey(), u"bob"_s, BobPassword}));

        QCOMPARE(rig.view.messagesOf(),
                 QStringList({u"Fetching blogs for: Alice"_s, u"Retrieved blogs from: Alice"_s,
                              u"\tAlice & Friends"_s, u"\t"_s + NotesShown, u"Fetching blogs for: Bob"_s,
                              u"Retrieved blogs from: Bob"_s, u"\tBob Blog"_s, u"Fetching blogs for: Carol"_s,
                              u"Retrieved blogs from: Carol"_s}));
        QCOMPARE(rig.view.log[0].level, 11);
        QCOMPARE(rig.view.log[1].level, 10);
        QCOMPARE(rig.view.log[2].level, 11);
        for (const LogLine &line : rig.view.log)
            QCOMPARE(line.colour, TLogColour::Black);
        QCOMPARE(rig.view.statuses, QStringList({u"Getting Blogs..."_s, u"Getting Blogs: Alice"_s,
                                                 u"Getting Blogs: Alice(Alice & Friends)"_s,
                                                 u"Getting Blogs: Alice("_s + NotesShown + u")"_s,
                                                 u"Getting Blogs: Bob"_s, u"Getting Blogs: Bob(Bob Blog)"_s,
                                                 u"Getting Blogs: Carol"_s, u"Blogs loaded."_s}));
        QVERIFY(rig.view.messages.isEmpty());
        QVERIFY(rig.view.errors.isEmpty());
        QCOMPARE(rig.view.busyDepth, 0);
        QVERIFY(rig.view.processedWhileBusy > 0);
        QVERIFY(!QApplication::overrideCursor());

        // The submenus are filled, so opening one sends nothing; after ClearBlogs it discovers again.
        const int requests = alice.requestCount();
        rig.publisher.DiscoverForPostMenu();
        QCOMPARE(alice.requestCount(), requests);
        rig.publisher.ClearBlogs();
        QVERIFY(rig.targets.TreeEmpty());
        QVERIFY(rig.postMenu.actions().isEmpty());
        QVERIFY(rig.postAndPublishMenu.actions().isEmpty());
        QVERIFY(rig.allBlogs().empty());
        rig.publisher.DiscoverForPostMenu();
        QCOMPARE(alice.requestCount(), requests + 1);
        QCOMPARE(Rig::captions(rig.postMenu), captions);
        QCOMPARE(rig.view.prompts.size(), 1); // the typed password was kept
    }

    // The first account fails, the second succeeds: one error box, the log says why, the failing
    // account keeps its node with what was read before the failure, the submenus hold the rest.
    void discoveryWithAFailingAccount_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("children");
        QTest::addColumn<QStringList>("lines");
        // What the account's node and the box say (%1: the server's port).
        QTest::addColumn<QString>("reason");
        QTest::newRow("server not running")
            << u"down"_s << QStringList() << QStringList{u"Unable to get blogs from First: "_s}
            << u"could not connect to 127.0.0.1:%1"_s;
        QTest::newRow("wrong password")
            << u"password"_s << QStringList()
            << QStringList{u"Unable to get blogs from First: "_s, u"3 Wrong user name or password"_s}
            << u"the server refused the user name or password"_s;
        QTest::newRow("connection closed without an answer")
            << u"close"_s << QStringList()
            << QStringList{u"Unable to get blogs from First: "_s, u"-1 Error Parsing Response"_s}
            << u"the server's answer could not be read ("_s;
        QTest::newRow("a blog without url")
            << u"shape"_s << QStringList{u"Whole"_s} << QStringList{u"Unable to get blogs from First: "_s}
            << u"its list of blogs could not be read"_s;
    }

    void discoveryWithAFailingAccount()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, children);
        QFETCH(QStringList, lines);
        QFETCH(QString, reason);

        Server broken;
        QJsonArray shaped{blog(1, u"Whole"_s), QJsonObject{{u"blogid"_s, 2}, {u"blogName"_s, u"No url"_s}}};
        QVERIFY2(broken.start(QJsonObject{{u"users"_s, QJsonObject{{u"first"_s, user(u"pw"_s, shaped)}}}}),
                 qPrintable(broken.error()));
        const int port = broken.port();
        if (how == u"down"_s)
            broken.stop();

        Rig rig;
        rig.settings.logLevel = 1;
        rig.addAccount(u"First"_s, u"127.0.0.1"_s, port, how == u"close"_s ? u"/close"_s : u"/RPC2"_s,
                       u"first"_s, how == u"password"_s ? u"wrong"_s : u"pw"_s);
        rig.addAccount(u"Alice"_s, u"127.0.0.1"_s, alice.port(), u"/RPC2"_s, u"alice"_s, AlicePassword);
        rig.publisher.DiscoverBlogs();

        // The failed account's node says why; without blogs it is no post target.
        reason = reason.arg(port);
        const QTreeWidgetItem *first = rig.dialog.blogtree->topLevelItem(0);
        QVERIFY2(first->text(0).startsWith(u"First: "_s + reason), qPrintable(first->text(0)));
        QCOMPARE(first->data(0, Qt::CheckStateRole).isValid(), !children.isEmpty());
        QStringList tree{first->text(0)};
        for (const QString &child : children)
            tree << u"  "_s + child;
        tree << u"Alice"_s << u"  Alice & Friends"_s << u"  "_s + NotesShown;
        QCOMPARE(rig.treeText(), tree);
        QStringList captions;
        for (const QString &child : children)
            captions << child;
        captions << u"Alice && Friends"_s << QString(NotesShown).replace(u'&', u"&&"_s);
        QCOMPARE(Rig::captions(rig.postMenu), captions);
        QCOMPARE(Rig::captions(rig.postAndPublishMenu), captions);
        QCOMPARE(rig.accounts[0]->blogs.size(), size_t(children.size()));

        QStringList logged = rig.view.messagesOf();
        if (how == u"close"_s) {
            QVERIFY(logged.first().startsWith(u"Exception handling fetch, <?xml version=\"1.0\"?>"_s));
            QVERIFY(logged.first().contains(u"<name>faultCode</name>"_s));
            QCOMPARE(rig.view.log[0].colour, TLogColour::Red);
            logged.removeFirst();
        }
        if (how == u"down"_s) {
            QCOMPARE(logged.size(), 2);
            QVERIFY2(logged[1].startsWith(u"-1 "_s), qPrintable(logged[1]));
            logged.removeLast();
        }
        QCOMPARE(logged, lines);
        for (const LogLine &line : rig.view.log)
            QCOMPARE(line.colour, TLogColour::Red);
        // One error box: its first line, then the account and the reason.
        QCOMPARE(rig.view.messages.size(), 1);
        QCOMPARE(rig.view.errorBoxes, rig.view.messages);
        QVERIFY2(rig.view.messages[0].startsWith(
                     u"An error occurred|One or more errors occurred, please check the "
                     u"log window for details\n\nFirst: "_s +
                     reason),
                 qPrintable(rig.view.messages[0]));
        QCOMPARE(rig.view.messages[0].count(u'\n'), 2);
        QCOMPARE(rig.view.statuses.last(), u"Errors occurred, please check the log window"_s);
        QVERIFY(!rig.view.statuses.contains(u"Blogs loaded."_s));
        QVERIFY(!rig.view.busyAtMessage);
        QCOMPARE(rig.view.busyDepth, 0);
    }

    // A cancelled password box skips the account for this run: nothing is sent for it, a red line
    // says so, and no error box follows. The next post asks again.
    void cancelledPassword()
    {
        Rig rig;
        rig.settings.logLevel = 1;
        rig.addAccount(u"Bob"_s, u"127.0.0.1"_s, bob.port(), u"/RPC2"_s, u"bob"_s, QString());
        rig.view.entry.body = u"Text"_s;
        const size_t callsBefore = bob.calls().size();
        rig.answerDialog({}, false);
        rig.publisher.PostToChosenBlogs(rig.view.entry, false);
        QCOMPARE(rig.view.prompts, QStringList{u"Bob|Enter Password"_s});
        QCOMPARE(bob.calls().size(), callsBefore);
        QCOMPARE(rig.view.messagesOf(), QStringList{u"No password given for Bob: the account is skipped"_s});
        QCOMPARE(rig.view.log[0].colour, TLogColour::Red);
        QVERIFY(rig.view.messages.isEmpty());
        QCOMPARE(rig.dialog.blogtree->topLevelItemCount(), 1);
        QCOMPARE(rig.treeText(), QStringList{u"Bob: no password was given"_s});

        // The next post asks again; this time the password is given and the blog appears.
        rig.view.passwords.push_back(BobPassword);
        rig.answerDialog({}, false);
        rig.publisher.PostToChosenBlogs(rig.view.entry, false);
        QCOMPARE(rig.view.prompts, QStringList({u"Bob|Enter Password"_s, u"Bob|Enter Password"_s}));
        QCOMPARE(bob.calls().back().strings, QStringList({ApplicationKey(), u"bob"_s, BobPassword}));
        QCOMPARE(Rig::captions(rig.postMenu), QStringList{u"Bob Blog"_s});
        QCOMPARE(rig.dialog.blogtree->topLevelItemCount(), 1);
    }

    // Posting to an account whose password is still empty asks for it; Cancel skips the account's
    // blogs (asked once per run), and the entry stays.
    void cancelledPasswordWhilePosting()
    {
        Rig rig;
        rig.settings.newOnPost = true;
        rig.addAccount(u"Bob"_s, u"127.0.0.1"_s, bob.port(), u"/RPC2"_s, u"bob"_s, QString());
        rig.view.passwords.push_back(BobPassword);
        rig.publisher.DiscoverBlogs();
        rig.accounts[0]->password.clear();
        rig.view.entry.body = u"Text"_s;
        rig.view.messages.clear();
        const size_t postsBefore = bob.posts().size();
        rig.node(u"Bob"_s)->setCheckState(0, Qt::Checked);
        rig.publisher.PostToCheckedBlogs(rig.view.entry, false);
        QCOMPARE(rig.view.prompts.size(), 2);
        QCOMPARE(bob.posts().size(), postsBefore);
        QVERIFY(rig.view.messagesOf().contains(u"No password given for Bob: the account is skipped"_s));
        QCOMPARE(rig.view.cleared, 0);
        QCOMPARE(rig.view.statuses.last(),
                 u"Accounts without a password were skipped, please check the log window"_s);
    }

    // An account whose discovery failed is asked again by the next post command.
    void failedDiscoveryIsRetried()
    {
        Rig rig;
        rig.settings.logLevel = 1;
        rig.addAccount(u"Alice"_s, u"127.0.0.1"_s, alice.port(), u"/RPC2"_s, u"alice"_s, u"wrong"_s);
        rig.addAccount(u"Bob"_s, u"127.0.0.1"_s, bob.port(), u"/RPC2"_s, u"bob"_s, BobPassword);
        rig.view.entry.body = u"Text"_s;
        rig.answerDialog({}, false);
        rig.publisher.PostToChosenBlogs(rig.view.entry, false);
        QCOMPARE(rig.view.messages.size(), 1); // the error box of the failed account
        QCOMPARE(Rig::captions(rig.postMenu), QStringList{u"Bob Blog"_s});

        // The refused password is asked for again, saying so.
        rig.view.passwords.push_back(AlicePassword);
        const size_t aliceCalls = alice.calls().size();
        rig.answerDialog({}, false);
        rig.publisher.PostToChosenBlogs(rig.view.entry, false);
        QCOMPARE(
            rig.view.prompts,
            QStringList{u"Alice|The server refused the last password of this account.\nEnter Password"_s});
        QCOMPARE(alice.calls().size(), aliceCalls + 1);
        QVERIFY(!rig.accounts[0]->passwordRefused);
        QCOMPARE(Rig::captions(rig.postMenu).size(), 3);
        QCOMPARE(rig.dialog.blogtree->topLevelItemCount(), 2);

        // Once every account answered, the tree is kept: no further call.
        rig.answerDialog({}, false);
        rig.publisher.PostToChosenBlogs(rig.view.entry, false);
        QCOMPARE(alice.calls().size(), aliceCalls + 1);
    }

    // The tree of the post dialog: checking an account checks its blogs, the space bar toggles the
    // current node, only checked blog nodes are targets.
    void postDialogChecks()
    {
        Rig rig;
        addAliceBobCarol(rig);
        rig.publisher.DiscoverBlogs();
        QTreeWidget *tree = rig.dialog.blogtree;
        QCOMPARE(tree->indentation(), 19);
        QCOMPARE(rig.dialog.windowTitle(), u"Post Blog"_s);
        QVERIFY(rig.targets.CheckedBlogs().empty());

        rig.node(u"Alice"_s)->setCheckState(0, Qt::Checked);
        QCOMPARE(rig.node(u"Alice & Friends"_s)->checkState(0), Qt::Checked);
        QCOMPARE(rig.node(NotesShown)->checkState(0), Qt::Checked);
        rig.node(u"Alice & Friends"_s)->setCheckState(0, Qt::Unchecked);
        QCOMPARE(rig.targets.CheckedBlogs(), std::vector<TBlog *>{rig.allBlogs()[1]});

        rig.dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.dialog));
        tree->setFocus();
        tree->setCurrentItem(rig.node(u"Bob Blog"_s));
        QTest::keyClick(tree, Qt::Key_Space);
        QCOMPARE(rig.node(u"Bob Blog"_s)->checkState(0), Qt::Checked);
        tree->setCurrentItem(rig.node(u"Alice"_s));
        QTest::keyClick(tree, Qt::Key_Space); // partly checked -> checked: both blogs
        QCOMPARE(rig.node(u"Alice & Friends"_s)->checkState(0), Qt::Checked);
        QCOMPARE(rig.targets.CheckedBlogs(), rig.allBlogs());
        QTest::keyClick(tree, Qt::Key_Space);
        QCOMPARE(rig.targets.CheckedBlogs(), std::vector<TBlog *>{rig.allBlogs()[2]});
        QTest::keyClick(&rig.dialog, Qt::Key_Escape);
        QCOMPARE(rig.dialog.result(), int(QDialog::Rejected));
    }

    // A Blogger-interface account with Title Support off drops a typed title: the post dialog says
    // so beside each of its blogs, and only while the entry has a title.
    void postDialogMarksBlogsWithoutTheTitle_data()
    {
        QTest::addColumn<int>("titleSupport");
        QTest::addColumn<BlogInterface>("blogInterface");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("marked");
        QTest::newRow("title support off, a title") << 0 << BlogInterface::Blogger << u"Monday"_s << true;
        QTest::newRow("title support off, no title") << 0 << BlogInterface::Blogger << QString() << false;
        QTest::newRow("title support off, blanks") << 0 << BlogInterface::Blogger << u"  "_s << false;
        QTest::newRow("title in the content") << 1 << BlogInterface::Blogger << u"Monday"_s << false;
        QTest::newRow("title field of a richer interface")
            << 0 << BlogInterface::MetaWeblog << u"Monday"_s << false;
    }

    void postDialogMarksBlogsWithoutTheTitle()
    {
        QFETCH(int, titleSupport);
        QFETCH(BlogInterface, blogInterface);
        QFETCH(QString, title);
        QFETCH(bool, marked);
        Rig rig;
        tbloggeraccount &a = rig.addAccount(u"Alice"_s, u"www.livejournal.localhost"_s, alice.port(),
                                            u"/RPC2"_s, u"alice"_s, AlicePassword, 1);
        a.SetTitle(titleSupport, QString(), QString());
        a.blogInterface = blogInterface;
        rig.targets.entryTitle = [&rig] { return rig.view.entry.title; };
        rig.view.entry = {title, QString(), QString(), u"body"_s};

        QStringList shown;
        QStringList marks;
        const auto look = [&](TfrmBlogs &dialog) {
            shown.clear();
            marks.clear();
            // Accounts and blogs; the categories under a richer interface's blogs are left out here.
            for (QTreeWidgetItemIterator it(dialog.blogtree); *it; ++it) {
                if ((*it)->parent() && !TPostTargets::BlogOf(*it))
                    continue;
                shown << ((*it)->parent() ? u"  "_s : QString()) + (*it)->text(0);
                marks << (dialog.blogtree->columnCount() > 1 ? (*it)->text(1) : u"-"_s);
            }
        };
        rig.answerDialog(look, false);
        rig.publisher.PostToChosenBlogs(rig.view.entry, false);
        QVERIFY(rig.dialogSeen);
        // The blogs' names stay as they are; the mark is beside them.
        const QStringList names{u"Alice"_s, u"  Alice & Friends"_s, u"  "_s + NotesShown};
        QCOMPARE(shown, names);
        const QString mark = u"the title is not sent"_s;
        QCOMPARE(TPostTargets::TitleNotSentMark(), mark);
        QCOMPARE(marks,
                 marked ? QStringList({QString(), mark, mark}) : QStringList({u"-"_s, u"-"_s, u"-"_s}));

        // Without the title the next time, the tree has its one column again.
        rig.view.entry.title.clear();
        rig.dialogSeen = false;
        rig.answerDialog(look, false);
        rig.publisher.PostToChosenBlogs(rig.view.entry, false);
        QVERIFY(rig.dialogSeen);
        QCOMPARE(shown, names);
        QCOMPARE(marks, QStringList({u"-"_s, u"-"_s, u"-"_s}));
        QCOMPARE(rig.dialog.blogtree->columnCount(), 1);
    }

    // Three checked blogs on two servers, the second answering a fault: the first and third are
    // posted, the closing box is the error box and the entry stays. The servers received the six
    // parameters with the entry rendered for each account; the request log hides the password.
    void postToCheckedBlogs()
    {
        Rig rig;
        addAliceBobCarol(rig);
        fillEntry(rig);
        rig.settings.newOnPost = true;
        rig.settings.logLevel = 1000;
        // The server's posts are read below in the order they arrived: one call at a time.
        rig.settings.callsPerServer = 1;
        const size_t alicePosts = alice.posts().size();
        const size_t bobPosts = bob.posts().size();

        rig.answerDialog([&rig](TfrmBlogs &) {
            rig.node(u"Alice"_s)->setCheckState(0, Qt::Checked);
            rig.node(u"Bob Blog"_s)->setCheckState(0, Qt::Checked);
        });
        rig.publisher.PostToChosenBlogs(rig.view.entry,
                                        false); // the tree is empty: discovers first, then shows the dialog
        QVERIFY(rig.dialogSeen);

        QCOMPARE(rig.view.progress.filter(u"Posting"_s),
                 QStringList({u"Posting 1 of 3: Alice & Friends in Alice [1/3]"_s,
                              u"Posting 2 of 3: Notes <Caf\u00E9> \u00A3 in Alice [2/3]"_s,
                              u"Posting 3 of 3: Bob Blog in Bob [3/3]"_s}));
        // Below its first line, the box lists which blogs got the entry.
        QCOMPARE(
            rig.view.messages,
            QStringList{u"An error occurred|One or more errors occurred, please check the log window for "
                        u"details\n\nAlice & Friends in Alice: posted as a draft\n"
                        u"Notes <Caf\u00E9> \u00A3 in Alice: not posted: the server said \"Read-only blog\"\n"
                        u"Bob Blog in Bob: posted as a draft"_s});
        QCOMPARE(rig.view.errorBoxes, rig.view.messages);
        QVERIFY(rig.view.errors.isEmpty());
        QCOMPARE(rig.view.cleared, 0);
        QCOMPARE(rig.view.entry.title, u"Monday"_s);
        QCOMPARE(rig.view.statuses.last(), u"Errors occurred, please check the log window"_s);
        QVERIFY(rig.view.statuses.contains(u"Posted to: Bob (Bob Blog) with result 1"_s));
        QCOMPARE(rig.view.statuses.filter(u"Posted to: Alice (Alice & Friends) with result post-"_s).size(),
                 1);

        // The posting lines (level 0 and 1), in order and colour.
        std::vector<LogLine> posting;
        for (const LogLine &line : rig.view.log)
            if (line.level <= 1)
                posting.push_back(line);
        QCOMPARE(posting.size(), size_t(7));
        QCOMPARE(posting[0].message, u"Posting to: Alice (Alice & Friends)"_s);
        QCOMPARE(posting[0].colour, TLogColour::Value1);
        QVERIFY(posting[1].message.startsWith(u"Posted to Alice & Friends in Alice with result post-"_s));
        QCOMPARE(posting[1].colour, TLogColour::Green);
        QCOMPARE(posting[2].message, u"Posting to: Alice ("_s + NotesShown + u")"_s);
        QCOMPARE(posting[3].message, u"Unable to post to blog: "_s + NotesShown + u" in account: Alice"_s);
        QCOMPARE(posting[3].colour, TLogColour::Red);
        QCOMPARE(posting[4].message, u"7 Read-only blog"_s);
        QCOMPARE(posting[4].level, 1);
        QCOMPARE(posting[4].colour, TLogColour::Red);
        QCOMPARE(posting[5].message, u"Posting to: Bob (Bob Blog)"_s);
        QCOMPARE(posting[6].message, u"Posted to Bob Blog in Bob with result 1"_s);

        // What the servers received. XML turns CR LF into LF on reading, hence the comparison in LF.
        const QString aliceContent =
            u"Monday\nlj-mood:Happy\nlj-music:Song\nHi <lj user=\"friendlj\">\n<lj-cut text=\"More\">hidden</lj-cut>"_s;
        const QString bobContent =
            u"<title>Monday (Happy)</title>\nHi <a href=\"http://friend.example/\">Friend</a>\n"
            u"<lj-cut text=\"More\">hidden</lj-cut>"_s;
        const std::vector<ReceivedCall> toAlice = alice.posts();
        QCOMPARE(toAlice.size(), alicePosts + 2);
        QCOMPARE(toAlice[alicePosts].count, 6);
        QCOMPARE(toAlice[alicePosts].strings,
                 QStringList({ApplicationKey(), u"17"_s, u"alice"_s, AlicePassword, aliceContent}));
        QCOMPARE(toAlice[alicePosts].publish, false);
        QCOMPARE(toAlice[alicePosts + 1].strings[1], u"notes-2"_s);
        const std::vector<ReceivedCall> toBob = bob.posts();
        QCOMPARE(toBob.size(), bobPosts + 1);
        QCOMPARE(toBob[bobPosts].count, 6);
        QCOMPARE(toBob[bobPosts].strings,
                 QStringList({ApplicationKey(), u"5"_s, u"bob"_s, BobPassword, bobContent}));
        QCOMPARE(toBob[bobPosts].publish, false);

        // The request documents at level 1000: one per blog, asterisks for the password.
        const QStringList requests = rig.view.messagesOf(1000);
        QCOMPARE(requests.size(), 3);
        for (const QString &request : requests) {
            QVERIFY(request.contains(u"<methodName>blogger.newPost</methodName>"_s));
            QVERIFY(!request.contains(AlicePassword));
            QVERIFY(!request.contains(BobPassword));
            QVERIFY(!request.contains(u"nter2"_s));
        }
        QVERIFY(requests[0].contains(u"<string>************</string>"_s)); // twelve characters
        QVERIFY(requests[2].contains(u"<string>*******</string>"_s));      // seven characters
        QVERIFY(!requests[2].contains(u"<string>********</string>"_s));
        QVERIFY(requests[0].contains(u"<boolean>0</boolean>"_s));
        QCOMPARE(rig.view.busyDepth, 0);
        QVERIFY(!rig.view.busyAtMessage);
        QVERIFY(!QApplication::overrideCursor());

        // The dialog keeps its checks: the next run offers the same selection.
        QCOMPARE(rig.targets.CheckedBlogs(), rig.allBlogs());
    }

    // A post through a submenu item: "Blog Posted", the status line with the post id, the publish
    // flag of the submenu, the entry cleared with "New Blog on Post".
    void postThroughSubmenu_data()
    {
        QTest::addColumn<bool>("publish");
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("newOnPost");
        QTest::addColumn<QString>("status");
        QTest::newRow("Post, string id")
            << false << 0 << true << u"Posted to: Alice (Alice & Friends) with result "_s;
        QTest::newRow("Post and Publish, integer id")
            << true << 2 << false << u"Posted to: Bob (Bob Blog) with result "_s;
    }

    void postThroughSubmenu()
    {
        QFETCH(bool, publish);
        QFETCH(int, item);
        QFETCH(bool, newOnPost);
        QFETCH(QString, status);

        Rig rig;
        addAliceBobCarol(rig);
        fillEntry(rig);
        rig.settings.newOnPost = newOnPost;
        rig.publisher.DiscoverForPostMenu(); // opening a submenu discovers
        Server &server = item == 2 ? bob : alice;
        const size_t before = server.posts().size();

        QMenu &menu = publish ? rig.postAndPublishMenu : rig.postMenu;
        menu.actions().at(item)->trigger();

        const QString target = item == 2 ? u"Bob Blog in Bob"_s : u"Alice & Friends in Alice"_s;
        QCOMPARE(rig.view.messages, QStringList{u"Blog Posted|Blog Posted\n\n"_s + target +
                                                (publish ? u": published"_s : u": posted as a draft"_s)});
        QVERIFY2(rig.view.statuses.last().startsWith(status), qPrintable(rig.view.statuses.last()));
        const QString id = rig.view.statuses.last().mid(status.size());
        QVERIFY(!id.isEmpty());
        if (item == 2)
            QCOMPARE(id, QString::number(id.toInt())); // decimal digits of the integer id
        else
            QVERIFY(id.startsWith(u"post-"_s));
        QVERIFY(rig.view.log.back().message.endsWith(u" with result "_s + id));
        const std::vector<ReceivedCall> posts = server.posts();
        QCOMPARE(posts.size(), before + 1);
        QCOMPARE(posts.back().publish, publish);
        QCOMPARE(rig.view.cleared, newOnPost ? 1 : 0);
        QCOMPARE(rig.view.entry.body.isEmpty(), newOnPost);
        QCOMPARE(rig.view.busyDepth, 0);
    }

    // Refused posts, a cancelled dialog and an empty selection.
    void refusals()
    {
        Rig rig;
        rig.view.entry.title = u"Only a title"_s;
        rig.publisher.PostToChosenBlogs(rig.view.entry, false);
        rig.publisher.PostToChosenBlogs(rig.view.entry, true);
        QCOMPARE(rig.view.messages, QStringList(2, u"Nothing to post|You can not post an empty blog."_s));
        QVERIFY(rig.view.optionPages.isEmpty());

        rig.view.messages.clear();
        rig.view.entry.body = u"\r\n"_s; // blank lines are something to post
        rig.publisher.PostToChosenBlogs(rig.view.entry, false);
        QCOMPARE(rig.view.optionPages, QList<int>{0}); // no account
        QVERIFY(rig.view.messages.isEmpty());

        addAliceBobCarol(rig);
        rig.publisher.DiscoverBlogs();
        const int aliceRequests = alice.requestCount();
        rig.view.entry.body.clear();
        rig.postMenu.actions().at(0)->trigger();
        QCOMPARE(rig.view.messages, QStringList{u"Nothing to post|You can not post an empty blog."_s});

        rig.view.messages.clear();
        rig.view.entry.body = u"Text"_s;
        rig.answerDialog({}, false);
        rig.publisher.PostToChosenBlogs(rig.view.entry, true);
        QVERIFY(rig.dialogSeen);
        QCOMPARE(rig.view.statuses.last(), u"Editing blog."_s);
        QVERIFY(rig.view.messages.isEmpty());
        QCOMPARE(alice.requestCount(), aliceRequests);

        // Nothing checked and Post pressed: nothing is sent, the status line and the box say that no
        // blog was chosen, and the entry stays even with "New Blog on Post".
        rig.settings.newOnPost = true;
        rig.answerDialog({});
        rig.publisher.PostToChosenBlogs(rig.view.entry, false);
        QCOMPARE(rig.view.statuses.last(), u"No blog chosen: nothing was posted"_s);
        QCOMPARE(rig.view.messages,
                 QStringList{u"Nothing posted|No blog was chosen, so nothing was posted."_s});
        QCOMPARE(rig.view.cleared, 0);
        QCOMPARE(rig.view.entry.body, u"Text"_s);
        QCOMPARE(alice.requestCount(), aliceRequests);
    }

    // A successful reply whose value cannot be a post id ends the run at that blog: no closing box,
    // the error box of the application, later blogs untried, the cursor restored.
    void replyThatRaises_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("struct") << u"struct"_s;
        QTest::newRow("array") << u"array"_s;
    }

    void replyThatRaises()
    {
        QFETCH(QString, answer);
        Server server;
        QVERIFY2(server.start(QJsonObject{
                     {u"users"_s, QJsonObject{{u"dan"_s, user(u"pw"_s, {blog(1, u"One"_s), blog(2, u"Two"_s),
                                                                        blog(3, u"Three"_s)})}}},
                     {u"newPost"_s, QJsonObject{{u"2"_s, QJsonObject{{u"answer"_s, answer}}}}}}),
                 qPrintable(server.error()));
        Rig rig;
        rig.settings.newOnPost = true;
        rig.settings.logLevel = 0;
        // One blog after another: the blog after the raising one is never tried.
        rig.settings.callsPerServer = 1;
        rig.view.entry.body = u"Text"_s;
        rig.addAccount(u"Dan"_s, u"127.0.0.1"_s, server.port(), u"/RPC2"_s, u"dan"_s, u"pw"_s);
        rig.answerDialog([&rig](TfrmBlogs &) { rig.node(u"Dan"_s)->setCheckState(0, Qt::Checked); });
        rig.publisher.PostToChosenBlogs(rig.view.entry, true);

        QCOMPARE(rig.view.errors, QStringList{u"Item is not a string type"_s});
        QVERIFY(rig.view.messages.isEmpty());
        QCOMPARE(rig.view.cleared, 0);
        QCOMPARE(int(server.posts().size()), 2);
        QCOMPARE(rig.view.messagesOf().last(), u"Posting to: Dan (Two)"_s);
        QCOMPARE(rig.view.busyDepth, 0);
        QVERIFY(!rig.view.busyAtMessage);
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!rig.publisher.Running());

        // The same through a submenu item.
        rig.view.errors.clear();
        rig.postMenu.actions().at(1)->trigger();
        QCOMPARE(rig.view.errors, QStringList{u"Item is not a string type"_s});
        QVERIFY(rig.view.messages.isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    // The request document is logged only from log level 1000 on.
    void requestLogLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("requests");
        QTest::newRow("999") << 999 << 0;
        QTest::newRow("1000") << 1000 << 1;
    }

    void requestLogLevel()
    {
        QFETCH(int, level);
        QFETCH(int, requests);
        Rig rig;
        rig.settings.logLevel = level;
        rig.view.entry.body = u"Text"_s;
        rig.addAccount(u"Alice"_s, u"127.0.0.1"_s, alice.port(), u"/RPC2"_s, u"alice"_s, AlicePassword);
        rig.publisher.DiscoverBlogs();
        rig.postAndPublishMenu.actions().at(0)->trigger();
        const QStringList logged = rig.view.messagesOf(1000);
        QCOMPARE(logged.size(), requests);
        if (requests) {
            QVERIFY(logged[0].contains(u"<string>************</string>"_s));
            QVERIFY(logged[0].contains(u"<boolean>1</boolean>"_s));
            QVERIFY(logged[0].contains(u"<string>"_s + ApplicationKey() + u"</string>"_s));
        }
        for (const LogLine &line : rig.view.log)
            QVERIFY(!line.message.contains(AlicePassword));
    }

    // How a caller is pointed at an account: https on port 443, the proxy only when switched on.
    void pointCallerAt_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("proxyUse");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("ssl");
        QTest::newRow("80") << 80 << false << u"http://blog.example/api/"_s << false;
        QTest::newRow("8080 with proxy") << 8080 << true << u"http://blog.example:8080/api/"_s << false;
        QTest::newRow("443") << 443 << false << u"https://blog.example:443/api/"_s << true;
    }

    void pointCallerAt()
    {
        QFETCH(int, port);
        QFETCH(bool, proxyUse);
        QFETCH(QString, url);
        QFETCH(bool, ssl);
        tbloggeraccount account(u"blog.example"_s, port, u"/api/"_s, u"u"_s);
        AppSettings settings;
        settings.proxyUse = proxyUse;
        settings.proxyHost = u"proxy.example"_s;
        settings.proxyPort = 3128;
        settings.basicAuthUse = true;
        settings.basicAuthUsername = u"pu"_s;
        settings.basicAuthPassword = u"pp"_s;
        TRpcCaller caller;
        PointCallerAt(caller, account, settings);
        QCOMPARE(caller.Url(), url);
        QCOMPARE(caller.UseSsl, ssl);
        QCOMPARE(caller.ProxyHost, proxyUse ? u"proxy.example"_s : QString());
        QCOMPARE(caller.ProxyPort, proxyUse ? 3128 : 0);
        QCOMPARE(caller.ProxyBasicAuth, proxyUse);
        QCOMPARE(caller.ProxyUser, proxyUse ? u"pu"_s : QString());
        QCOMPARE(caller.ProxyPassword, proxyUse ? u"pp"_s : QString());
    }

    // Through tinyproxy with Basic authentication: with the credentials switched on discovery and a
    // post go through; switched off, the proxy's 407 arrives as the account's fault.
    void throughProxy_data()
    {
        QTest::addColumn<bool>("basicAuth");
        QTest::newRow("Basic authentication on") << true;
        QTest::newRow("Basic authentication off") << false;
    }

    void throughProxy()
    {
        QFETCH(bool, basicAuth);
        peers::TinyProxy proxy;
        if (!proxy.start(u"proxyuser"_s, u"proxy-pass"_s))
            QSKIP(qPrintable(u"tinyproxy: "_s + proxy.error()));
        Rig rig;
        rig.settings.logLevel = 1;
        rig.settings.proxyUse = true;
        rig.settings.proxyHost = u"127.0.0.1"_s;
        rig.settings.proxyPort = proxy.port();
        rig.settings.basicAuthUse = basicAuth;
        rig.settings.basicAuthUsername = u"proxyuser"_s;
        rig.settings.basicAuthPassword = u"proxy-pass"_s;
        rig.view.entry.body = u"Through the proxy"_s;
        rig.addAccount(u"Alice"_s, u"127.0.0.1"_s, alice.port(), u"/RPC2"_s, u"alice"_s, AlicePassword);
        const size_t before = alice.posts().size();
        rig.publisher.DiscoverBlogs();

        if (basicAuth) {
            QVERIFY(rig.view.messages.isEmpty());
            QCOMPARE(Rig::captions(rig.postMenu).size(), 2);
            rig.postMenu.actions().at(0)->trigger();
            QCOMPARE(
                rig.view.messages,
                QStringList{u"Blog Posted|Blog Posted\n\nAlice & Friends in Alice: posted as a draft"_s});
            QCOMPARE(alice.posts().size(), before + 1);
            QCOMPARE(alice.posts().back().strings.last(), u"\nThrough the proxy"_s);
        } else {
            QCOMPARE(rig.view.messagesOf().size(), 2);
            QCOMPARE(rig.view.messagesOf()[0], u"Unable to get blogs from Alice: "_s);
            QVERIFY2(rig.view.messagesOf()[1].startsWith(u"407 "_s), qPrintable(rig.view.messagesOf()[1]));
            QCOMPARE(rig.view.messages.size(), 1);
            QVERIFY(rig.postMenu.actions().isEmpty());
        }
    }

    // The whole road in the real main window: the password box, the submenus, the log pane, the
    // status line, the closing box and the cleared entry.
    void inTheMainWindow()
    {
        WindowRig rig;
        TfrmQuillstep &w = *rig.window;
        QCOMPARE(rig.publishing->frmBlogs->parent(), &w);
        w.settings.logLevel = 1000;
        w.settings.newOnPost = true;
        auto account =
            std::make_unique<tbloggeraccount>(u"127.0.0.1"_s, alice.port(), u"/RPC2"_s, u"alice"_s);
        account->name = u"Alice"_s;
        account->type = 1;
        account->SetTitle(1, QString(), QString());
        w.accounts.push_back(std::move(account));
        rig.prompts.passwords.push_back(AlicePassword);
        w.txtTitle->setText(u"Monday"_s);
        w.txtBlog->setText(u"Line one\nLine two"_s);

        w.mnuPostandpublishClick();
        QCOMPARE(rig.prompts.inputs, QStringList{u"Alice|Enter Password|masked"_s});
        QCOMPARE(Rig::captions(*w.mnuPost),
                 QStringList({u"Alice && Friends"_s, QString(NotesShown).replace(u'&', u"&&"_s)}));
        QCOMPARE(Rig::captions(*w.mnuPostandpublish).size(), 2);
        QCOMPARE(rig.publishing->frmBlogs->blogtree->topLevelItemCount(), 1);
        QCOMPARE(w.StatusBar1->text(), u"Blogs loaded."_s);
        QVERIFY(rig.logText().contains(
            u"Fetching blogs for: Alice\nRetrieved blogs from: Alice\n\tAlice & Friends"_s));
        QVERIFY(rig.prompts.messages.isEmpty());

        const size_t before = alice.posts().size();
        w.mnuPostandpublish->actions().at(0)->trigger();
        QCOMPARE(rig.prompts.messages,
                 QStringList{u"Blog Posted|Blog Posted\n\nAlice & Friends in Alice: published"_s});
        // Clearing the entry changed the editor text, whose change event owns the status line.
        QCOMPARE(w.StatusBar1->text(), u"Editing Blog"_s);
        const QString log = rig.logText();
        QVERIFY(log.contains(u"Posting to: Alice (Alice & Friends)"_s));
        QVERIFY(log.contains(u"Posted to Alice & Friends in Alice with result post-"_s));
        QVERIFY(log.contains(u"<methodName>blogger.newPost</methodName>"_s));
        QVERIFY(log.contains(u"<string>************</string>"_s));
        QVERIFY(!log.contains(AlicePassword));
        const std::vector<ReceivedCall> posts = alice.posts();
        QCOMPARE(posts.size(), before + 1);
        QCOMPARE(posts.back().strings, QStringList({ApplicationKey(), u"17"_s, u"alice"_s, AlicePassword,
                                                    u"Monday\nLine one\nLine two"_s}));
        QCOMPARE(posts.back().publish, true);
        // "New Blog on Post": the entry is empty and unchanged.
        QVERIFY(w.txtBlog->text().isEmpty());
        QVERIFY(w.txtTitle->text().isEmpty());
        QVERIFY(!w.blogChanged);
        QVERIFY(!QApplication::overrideCursor());

        // The tool button: the post dialog, then the checked blog.
        w.txtBlog->setText(u"Second"_s);
        bool seen = false;
        AnswerPostDialog(
            *rig.publishing->frmBlogs,
            [](TfrmBlogs &dialog) {
                dialog.blogtree->findItems(u"Alice & Friends"_s, Qt::MatchExactly | Qt::MatchRecursive)
                    .first()
                    ->setCheckState(0, Qt::Checked);
            },
            true, seen);
        w.tbPost->click();
        QVERIFY(seen);
        QCOMPARE(rig.prompts.messages.last(),
                 u"Blogs Posted|Blogs Posted\n\nAlice & Friends in Alice: posted as a draft"_s);
        QCOMPARE(alice.posts().size(), before + 2);
        QCOMPARE(alice.posts().back().publish, false);

        // ClearBlogs (after an account changed) empties tree and submenus.
        rig.publishing->publisher.ClearBlogs();
        QVERIFY(w.mnuPost->actions().isEmpty());
        QCOMPARE(rig.publishing->frmBlogs->blogtree->topLevelItemCount(), 0);
    }

    // Opening Blog > Post with the mouse asks the servers for blogs; the password box that opens then
    // is answered (or cancelled, then the error box confirmed) and the program goes on: the submenu
    // lists the blogs of every account that answered.
    void blogMenuAsksForPassword_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("password given") << true;
        QTest::newRow("cancelled") << false;
    }
    void blogMenuAsksForPassword()
    {
        QFETCH(bool, answer);
        const TestFiles::ScratchCurrentFolder dir;
        RealBoxPrompts prompts;
        NoCredentials credentials;
        TMainWindowSeams seams = RecordingSeams(prompts, credentials);
        {
            TfrmQuillstep w(dir.path() + u'/', std::move(seams));
            auto withPassword =
                std::make_unique<tbloggeraccount>(u"127.0.0.1"_s, bob.port(), u"/RPC2"_s, u"carol"_s);
            withPassword->name = u"Carol"_s;
            withPassword->password = u"pw"_s;
            w.accounts.push_back(std::move(withPassword));
            auto without =
                std::make_unique<tbloggeraccount>(u"127.0.0.1"_s, alice.port(), u"/RPC2"_s, u"alice"_s);
            without->name = u"Alice"_s;
            w.accounts.push_back(std::move(without));
            if (answer)
                prompts.passwords.push_back(AlicePassword);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));

            w.mnuBlog->popup(w.mapToGlobal(QPoint(10, 10)));
            QTRY_VERIFY(w.mnuBlog->isVisible());
            w.mnuBlog->setActiveAction(w.mnuPost->menuAction());
            QTRY_COMPARE(prompts.inputs, QStringList{u"Alice|Enter Password"_s});
            QTRY_VERIFY(!QApplication::activeModalWidget());
            QTRY_VERIFY(!QApplication::overrideCursor());
            if (answer) {
                QTRY_COMPARE(
                    Rig::captions(*w.mnuPost),
                    QStringList({u"Alice && Friends"_s, QString(NotesShown).replace(u'&', u"&&"_s)}));
                QVERIFY(prompts.messages.isEmpty());
            } else {
                QVERIFY(w.mnuPost->actions().isEmpty());
                QVERIFY(w.txtLog->toPlainText().contains(u"Alice"_s));
            }
            QVERIFY(w.isVisible());
            while (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
        }
    }

    // While a run is on the wire the window repaints (timers run), the cursor is the hourglass and
    // the post commands are disabled; all is restored afterwards, also when a reply raises.
    void busyWindow()
    {
        Server server;
        QVERIFY2(
            server.start(QJsonObject{
                {u"users"_s, QJsonObject{{u"dan"_s, user(u"pw"_s, {blog(1, u"One"_s), blog(2, u"Two"_s)})}}},
                {u"newPost"_s, QJsonObject{{u"2"_s, QJsonObject{{u"answer"_s, u"struct"_s}}}}}}),
            qPrintable(server.error()));
        WindowRig rig;
        TfrmQuillstep &w = *rig.window;
        auto account = std::make_unique<tbloggeraccount>(u"127.0.0.1"_s, server.port(), u"/RPC2"_s, u"dan"_s);
        account->name = u"Dan"_s;
        account->password = u"pw"_s;
        w.accounts.push_back(std::move(account));
        w.txtBlog->setText(u"Text"_s);

        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        int samples = 0;
        int busySamples = 0;
        bool closeAsked = false;
        bool visibleAfterClose = false;
        QTimer sampler;
        sampler.setInterval(0);
        QObject::connect(&sampler, &QTimer::timeout, [&] {
            ++samples;
            const QCursor *cursor = QApplication::overrideCursor();
            if (cursor && cursor->shape() == Qt::BusyCursor && !w.tbPost->isEnabled() &&
                !w.tbPandP->isEnabled() && !w.mnuPost->menuAction()->isEnabled() &&
                !w.mnuPostandpublish->menuAction()->isEnabled() && w.actStop->isVisible() &&
                w.actStop->isEnabled() && w.txtBlog->isReadOnly() && w.txtTitle->isReadOnly())
                ++busySamples;
            // Closing the window in the middle of a run asks whether to stop it; the window
            // closes once the run is over.
            if (cursor && !closeAsked) {
                closeAsked = true;
                w.close();
                visibleAfterClose = w.isVisible();
            }
        });
        sampler.start();
        rig.prompts.questionAnswers = {QMessageBox::Yes}; // stop the run and quit
        rig.prompts.questionAnswer = QMessageBox::No;     // the changed entry is given up
        w.mnuPostandpublishClick();
        QVERIFY(closeAsked);
        QVERIFY(visibleAfterClose);
        QVERIFY(!w.isVisible()); // closed once the run was over
        QCOMPARE(rig.prompts.questions, QStringList({u"A post is under way. Stop it and quit?"_s,
                                                     u"Blog has changed, do you want to save changes?"_s}));
        QCOMPARE(rig.prompts.messages,
                 QStringList{u"Stopped|Getting the blogs was stopped; nothing was posted.\n\n"
                             u"Dan: getting the blogs was stopped"_s});
        QVERIFY(rig.logText().contains(u"Stopped: no blogs fetched from Dan"_s));
        rig.prompts.messages.clear();

        w.mnuPostandpublishClick(); // the blogs, this time to the end
        w.mnuPost->actions().at(0)->trigger();
        QVERIFY(busySamples > 0);
        QCOMPARE(rig.prompts.messages,
                 QStringList{u"Blog Posted|Blog Posted\n\nOne in Dan: posted as a draft"_s});

        w.mnuPost->actions().at(1)->trigger();
        sampler.stop();
        QCOMPARE(rig.prompts.errors, QStringList{u"Item is not a string type"_s});
        QCOMPARE(rig.prompts.messages.size(), 1);
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(w.tbPost->isEnabled());
        QVERIFY(w.tbPandP->isEnabled());
        QVERIFY(w.mnuPost->menuAction()->isEnabled());
        QVERIFY(w.mnuPostandpublish->menuAction()->isEnabled());
        QVERIFY(!w.actStop->isVisible());
        QVERIFY(!w.txtBlog->isReadOnly());
        QCOMPARE(w.StatusBar1->text(), u"Posting to: Dan (Two)"_s);
    }

    // An account on port 443 goes over https and the server's certificate is checked: a server
    // whose authority is not trusted fails, the same server with its authority trusted succeeds.
    void httpsOnPort443()
    {
        peers::TestCertificates certificates;
        QVERIFY2(certificates.create(), qPrintable(certificates.error()));
        Server server;
        const QJsonObject accounts{
            {u"users"_s, QJsonObject{{u"eve"_s, user(u"pw"_s, {blog(9, u"Secure"_s)})}}}};
        if (!server.start(accounts, {u"--port"_s, u"443"_s, u"--cert"_s, certificates.serverCertFile(),
                                     u"--key"_s, certificates.serverKeyFile()}))
            QSKIP("port 443 cannot be bound here");

        Rig rig;
        rig.settings.logLevel = 1;
        rig.addAccount(u"Eve"_s, u"127.0.0.1"_s, 443, u"/RPC2"_s, u"eve"_s, u"pw"_s);
        rig.publisher.sslRootCertFile = certificates.otherCaFile();
        rig.publisher.DiscoverBlogs();
        QCOMPARE(rig.view.messages.size(), 1);
        QVERIFY2(rig.view.messagesOf().value(1).startsWith(u"-1 "_s),
                 qPrintable(rig.view.messagesOf().value(1)));
        QVERIFY(rig.postMenu.actions().isEmpty());

        // Without trusted roots (a machine without a CA store) the account fails with libcurl's
        // message in the log, in red.
        rig.view.messages.clear();
        rig.view.log.clear();
        rig.publisher.ClearBlogs();
        const QString missingRoots = certificates.caFile() + u".missing"_s;
        rig.publisher.sslRootCertFile = missingRoots;
        rig.publisher.DiscoverBlogs();
        QCOMPARE(rig.view.messages.size(), 1);
        QVERIFY(rig.postMenu.actions().isEmpty());
        const auto detail = std::find_if(rig.view.log.begin(), rig.view.log.end(), [](const LogLine &line) {
            return line.message.startsWith(u"-1 "_s);
        });
        QVERIFY(detail != rig.view.log.end());
        QVERIFY2(detail->message.contains(missingRoots), qPrintable(detail->message));
        QCOMPARE(detail->level, 1);
        QCOMPARE(detail->colour, TLogColour::Red);

        rig.view.messages.clear();
        rig.publisher.ClearBlogs();
        rig.publisher.sslRootCertFile = certificates.caFile();
        rig.publisher.DiscoverBlogs();
        QVERIFY(rig.view.messages.isEmpty());
        QCOMPARE(Rig::captions(rig.postMenu), QStringList{u"Secure"_s});
        QCOMPARE(int(server.calls(certificates.caFile()).size()), 1);
    }

    // What a failed call means to a person, and whether it is a refused login.
    void failureReasons_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("refusesLogin");
        const QString refused = u"the server refused the user name or password"_s;
        QTest::newRow("test server's refusal") << 3 << u"Wrong user name or password"_s << refused << true;
        QTest::newRow("WordPress refusal") << 403 << u"Incorrect username or password."_s << refused << true;
        QTest::newRow("HTTP 401") << 401 << u"HTTP/1.1 401 Unauthorized"_s << refused << true;
        QTest::newRow("HTTP 403") << 403 << u"HTTP/1.1 403 Forbidden"_s << refused << true;
        QTest::newRow("WordPress lacking rights, fault 401")
            << 401 << u"Sorry, you are not allowed to publish posts on this site."_s
            << u"the server said \"Sorry, you are not allowed to publish posts on this site.\""_s << false;
        QTest::newRow("HTTP 404") << 404 << u"HTTP/1.1 404 Not Found"_s
                                  << u"the server answered HTTP 404 Not Found"_s << false;
        QTest::newRow("HTTP/2 without a reason phrase")
            << 500 << u"HTTP/2 500"_s << u"the server answered HTTP 500"_s << false;
        QTest::newRow("refused connection")
            << -1 << u"Failed to connect to 127.0.0.1 port 8765 after 0 ms: Couldn't connect to server"_s
            << u"could not connect to 127.0.0.1:8765"_s << false;
        QTest::newRow("refused connection, host text with a place marker")
            << -1 << u"Failed to connect to blog.exa%1mple port 80 after 3 ms"_s
            << u"could not connect to blog.exa%1mple:80"_s << false;
        QTest::newRow("unknown host") << -1 << u"Could not resolve host: blog.invalid"_s
                                      << u"could not find the server blog.invalid"_s << false;
        QTest::newRow("connect limit") << -1 << u"Connection timed out after 20001 milliseconds"_s
                                       << u"no connection within 20 seconds"_s << false;
        QTest::newRow("stall limit") << -1
                                     << u"Operation too slow: nothing was sent or received for 30 seconds"_s
                                     << u"no answer within 30 seconds"_s << false;
        QTest::newRow("libcurl's low-speed limit")
            << -1 << u"Operation too slow. Less than 1 bytes/sec transferred the last 30 seconds"_s
            << u"no answer within 30 seconds"_s << false;
        QTest::newRow("total limit")
            << -1 << u"The server did not finish its answer within 120 seconds; the call was stopped"_s
            << u"no complete answer within 120 seconds"_s << false;
        QTest::newRow("size limit")
            << -1 << u"The answer from the server is larger than 64 MB; the call was stopped"_s
            << u"the answer was larger than 64 MB"_s << false;
        QTest::newRow("stopped") << -1 << QString::fromUtf8(StoppedByUserText) << u"the call was stopped"_s
                                 << false;
        QTest::newRow("redirect elsewhere")
            << 301 << u"Redirected to http://elsewhere.example/x, which is not the blog's address"_s
            << u"the server sent the call on to http://elsewhere.example/x, which is not the blog's address"_s
            << false;
        QTest::newRow("empty answer") << 600 << u"The xml-rpc server returned a empty response"_s
                                      << u"the server's answer was empty"_s << false;
        QTest::newRow("no XML") << 601 << u"Invalid payload received from xml-rpc server"_s
                                << u"the server's answer was not an XML-RPC answer"_s << false;
        QTest::newRow("unreadable answer")
            << -1 << u"Error Parsing Response"_s << u"the server's answer could not be read"_s << false;
        QTest::newRow("fault the mapping does not know")
            << 7 << u"Read-only blog"_s << u"the server said \"Read-only blog\""_s << false;
        QTest::newRow("fault without text")
            << 0 << QString() << u"the server answered with fault 0 and no text"_s << false;
        QTest::newRow("transport text the mapping does not know")
            << -1 << u"Something odd"_s << u"the call failed: Something odd"_s << false;
    }

    void failureReasons()
    {
        QFETCH(int, code);
        QFETCH(QString, message);
        QFETCH(QString, reason);
        QFETCH(bool, refusesLogin);
        QCOMPARE(FailureReason(code, message), reason);
        QCOMPARE(RefusesLogin(code, message), refusesLogin);
        // The same from the error as a run records it.
        QCOMPARE(FailureReasonOfRecord(QString::number(code) + u' ' + message), reason);
    }

    // Blog names as servers send them, HTML-escaped or not, and as they are shown.
    void htmlEntities_data()
    {
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << u"Bob Blog"_s << u"Bob Blog"_s;
        QTest::newRow("named") << u"Caf&eacute; &pound;"_s << u"Caf\u00e9 \u00a3"_s;
        QTest::newRow("first and last of the table") << u"&AElig;&zwnj;"_s << u"\u00c6\u200c"_s;
        QTest::newRow("XML ones and apos") << u"&lt;&gt;&amp;&quot;&apos;"_s << u"<>&\"'"_s;
        QTest::newRow("numeric") << u"&#233;&#xE9;&#XE9;&#x1F600;"_s << u"\u00e9\u00e9\u00e9\U0001F600"_s;
        QTest::newRow("markup stays text") << u"<b>Bold</b> &lt;i&gt;"_s << u"<b>Bold</b> <i>"_s;
        QTest::newRow("decoded once") << u"&amp;eacute;"_s << u"&eacute;"_s;
        QTest::newRow("names are case-sensitive") << u"&Eacute;&EACUTE;"_s << u"\u00c9&EACUTE;"_s;
        QTest::newRow("unknown and lone ampersands")
            << u"&nosuch; Tom & Jerry &"_s << u"&nosuch; Tom & Jerry &"_s;
        QTest::newRow("without a semicolon") << u"&eacute &#233"_s << u"&eacute &#233"_s;
        QTest::newRow("numbers that are no character")
            << u"&#0;&#xD800;&#x110000;&#;&#x;&#12a;"_s << u"&#0;&#xD800;&#x110000;&#;&#x;&#12a;"_s;
        QTest::newRow("a semicolon far away") << u"&eacute and so on;"_s << u"&eacute and so on;"_s;
    }

    void htmlEntities()
    {
        QFETCH(QString, sent);
        QFETCH(QString, shown);
        QCOMPARE(DecodeHtmlEntities(sent), shown);
    }

    // Several pieces of work on their own threads, at most two at a time: each one's end is told on
    // the calling thread as it happens, in the order they end, with what it threw; the event loop
    // goes on meanwhile.
    void severalTransfersAtOnce()
    {
        constexpr int count = 6;
        std::atomic<int> running = 0;
        std::atomic<int> peak = 0;
        std::atomic<int> started = 0;
        std::atomic<bool> released[count] = {};
        std::vector<std::function<void()>> works;
        for (int index = 0; index < count; ++index)
            works.push_back([&, index] {
                const int now = ++running;
                int seen = peak;
                while (now > seen && !peak.compare_exchange_weak(seen, now)) {
                }
                ++started;
                while (!released[index])
                    std::this_thread::yield();
                --running;
                if (index == 3)
                    throw std::runtime_error("piece 3 failed");
            });
        // Ends the running piece started last, once two run (or every piece has started), every
        // piece ended so far has been told of, and the next one has begun.
        std::vector<int> order;
        size_t releasedCount = 0;
        QTimer releaser;
        releaser.setInterval(1);
        connect(&releaser, &QTimer::timeout, this, [&] {
            if (releasedCount != order.size() || int(order.size()) + running != started ||
                (running != 2 && started != count))
                return;
            for (int index = started - 1; index >= 0; --index)
                if (!released[index]) {
                    released[index] = true;
                    ++releasedCount;
                    break;
                }
        });
        releaser.start();
        const auto mainThread = std::this_thread::get_id();
        bool onCallingThread = true;
        QStringList failures;
        RunEachWhileEventsFlow(works, 2, [&](size_t index, std::exception_ptr failure) {
            onCallingThread = onCallingThread && std::this_thread::get_id() == mainThread;
            order.push_back(int(index));
            try {
                if (failure)
                    std::rethrow_exception(failure);
            } catch (const std::exception &error) {
                failures << QString::fromUtf8(error.what());
            }
        });
        QCOMPARE(order, std::vector<int>({1, 2, 3, 4, 5, 0}));
        QVERIFY(onCallingThread);
        QCOMPARE(peak.load(), 2);
        QCOMPARE(failures, QStringList{u"piece 3 failed"_s});

        // Nothing to do returns at once.
        bool called = false;
        RunEachWhileEventsFlow({}, 4, [&](size_t, std::exception_ptr) { called = true; });
        QVERIFY(!called);
    }

    // A server that never answers does not hold the others: their blog lists are asked at the same
    // time, and each account is shown in list order once it and those before it are done. Stop,
    // given once both working accounts have answered, ends only the silent call; the answered
    // accounts keep their blogs. Every password is asked before the first call.
    void silentServerBesideWorkingOnes_data()
    {
        QTest::addColumn<int>("silentAt");
        QTest::newRow("silent account first") << 0;
        QTest::newRow("silent account in the middle") << 1;
        QTest::newRow("silent account last") << 2;
    }

    void silentServerBesideWorkingOnes()
    {
        QFETCH(int, silentAt);
        peers::FaultServer silent;
        QVERIFY2(silent.start(u"silent"_s), qPrintable(silent.error()));
        Rig rig;
        rig.settings.logLevel = 11;
        // Limits long enough that only Stop ends the silent call.
        rig.publisher.timeouts = THttpTimeouts{20, 120, 240};
        QStringList order{u"Alice"_s, u"Bob"_s};
        order.insert(silentAt, u"Silent"_s);
        for (const QString &name : order) {
            if (name == u"Silent"_s)
                rig.addAccount(name, u"127.0.0.1"_s, silent.port(), u"/RPC2"_s, u"silent"_s, u"pw"_s);
            else if (name == u"Alice"_s)
                rig.addAccount(name, u"127.0.0.1"_s, alice.port(), u"/RPC2"_s, u"alice"_s, AlicePassword);
            else
                rig.addAccount(name, u"127.0.0.1"_s, bob.port(), u"/RPC2"_s, u"bob"_s, QString());
        }
        // Carol's password box is cancelled: her account says so, also after Stop.
        rig.addAccount(u"Carol"_s, u"127.0.0.1"_s, bob.port(), u"/RPC2"_s, u"carol"_s, QString());
        rig.view.passwords.push_back(BobPassword);
        const int aliceRequests = alice.requestCount();
        const int bobRequests = bob.requestCount();
        bool callBeforePassword = false;
        rig.view.onPrompt = [&] {
            callBeforePassword = alice.requestCount() != aliceRequests || bob.requestCount() != bobRequests;
        };
        rig.view.onProgress = [&] {
            if (rig.view.progress.size() == 2)
                rig.publisher.Stop();
        };

        rig.publisher.DiscoverBlogs();

        QCOMPARE(rig.view.prompts, QStringList({u"Bob|Enter Password"_s, u"Carol|Enter Password"_s}));
        QVERIFY(!callBeforePassword);
        QCOMPARE(rig.view.progress, QStringList({u"Getting blogs: 1 of 3 accounts answered [1/3]"_s,
                                                 u"Getting blogs: 2 of 3 accounts answered [2/3]"_s,
                                                 u"Getting blogs: 3 of 3 accounts answered [3/3]"_s}));
        QCOMPARE(alice.requestCount(), aliceRequests + 1);
        QCOMPARE(bob.requestCount(), bobRequests + 1);

        // Tree, menus and log in account order, as a run one account after another writes them.
        QStringList tree;
        QStringList captions;
        QStringList lines{u"No password given for Carol: the account is skipped"_s};
        for (const QString &name : order) {
            lines << u"Fetching blogs for: "_s + name;
            if (name == u"Silent"_s) {
                tree << u"Silent: getting the blogs was stopped"_s;
            } else if (name == u"Alice"_s) {
                tree << name << u"  Alice & Friends"_s << u"  "_s + NotesShown;
                captions << u"Alice && Friends"_s << NotesShown;
                lines << u"Retrieved blogs from: Alice"_s << u"\tAlice & Friends"_s << u"\t"_s + NotesShown;
            } else {
                tree << name << u"  Bob Blog"_s;
                captions << u"Bob Blog"_s;
                lines << u"Retrieved blogs from: Bob"_s << u"\tBob Blog"_s;
            }
        }
        tree << u"Carol: no password was given"_s;
        lines << u"Fetching blogs for: Carol"_s << u"Stopped: no blogs fetched from Silent"_s;
        QCOMPARE(rig.treeText(), tree);
        QCOMPARE(Rig::captions(rig.postMenu), captions);
        QCOMPARE(Rig::captions(rig.postAndPublishMenu), captions);
        QCOMPARE(rig.view.messagesOf(), lines);
        QCOMPARE(rig.view.messages,
                 QStringList{u"Stopped|Getting the blogs was stopped; nothing was posted.\n\n"
                             u"Silent: getting the blogs was stopped\nCarol: no password was given"_s});
        QCOMPARE(rig.view.statuses.last(), u"Getting blogs stopped"_s);
        QVERIFY(!rig.view.statuses.contains(u"Blogs loaded."_s));
        QCOMPARE(rig.view.busyDepth, 0);
    }

    // After the server refuses the user name or password, the next call asks for the password
    // again and says the last one was refused; a fault that is no refusal asks nothing.
    void refusedPasswordIsAskedAgain_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonArray>("refusal"); // the server's fault for a wrong password
        QTest::addColumn<bool>("asksAgain");
        QTest::newRow("test server's fault 3") << u"/RPC2"_s << QJsonArray() << true;
        QTest::newRow("WordPress fault 403")
            << u"/RPC2"_s << QJsonArray{403, u"Incorrect username or password."_s} << true;
        QTest::newRow("HTTP 401") << u"/status/401"_s << QJsonArray() << true;
        QTest::newRow("HTTP 403") << u"/status/403"_s << QJsonArray() << true;
        QTest::newRow("WordPress fault 401 for missing rights")
            << u"/RPC2"_s
            << QJsonArray{401, u"Sorry, you are not allowed to access details about this site."_s} << false;
    }

    void refusedPasswordIsAskedAgain()
    {
        QFETCH(QString, path);
        QFETCH(QJsonArray, refusal);
        QFETCH(bool, asksAgain);
        QJsonObject login = user(u"right"_s, {blog(9, u"Dana's"_s)});
        if (!refusal.isEmpty())
            login.insert(u"refusal"_s, refusal);
        Server server;
        QVERIFY2(server.start(QJsonObject{{u"users"_s, QJsonObject{{u"dana"_s, login}}}}),
                 qPrintable(server.error()));
        Rig rig;
        rig.settings.logLevel = 1;
        tbloggeraccount &account =
            rig.addAccount(u"Dana"_s, u"127.0.0.1"_s, server.port(), path, u"dana"_s, u"stored"_s);

        rig.publisher.DiscoverBlogs();
        QCOMPARE(account.passwordRefused, asksAgain);
        QVERIFY(rig.view.prompts.isEmpty());
        QCOMPARE(rig.view.errorBoxes.size(), 1);
        QCOMPARE(rig.view.errorBoxes[0].contains(u"Dana: the server refused the user name or password"_s),
                 asksAgain);

        rig.view.passwords.push_back(u"right"_s);
        const int requests = server.requestCount();
        rig.publisher.DiscoverBlogs();
        QCOMPARE(server.requestCount(), requests + 1);
        if (!asksAgain) {
            QVERIFY(rig.view.prompts.isEmpty());
            QCOMPARE(account.password, u"stored"_s);
            return;
        }
        QCOMPARE(
            rig.view.prompts,
            QStringList{u"Dana|The server refused the last password of this account.\nEnter Password"_s});
        QCOMPARE(account.password, u"right"_s);
        if (path == u"/RPC2"_s) {
            // The new password works: the mark goes, and the next discovery asks nothing.
            QCOMPARE(server.calls().back().strings, QStringList({ApplicationKey(), u"dana"_s, u"right"_s}));
            QVERIFY(!account.passwordRefused);
            QCOMPARE(Rig::captions(rig.postMenu), QStringList{u"Dana's"_s});
            rig.publisher.ClearBlogs();
            rig.publisher.DiscoverBlogs();
            QCOMPARE(rig.view.prompts.size(), 1);
        } else {
            QVERIFY(account.passwordRefused);
        }
    }

    // A post refused for its password asks again at the next post, and Cancel there skips the
    // account without sending anything.
    void refusedPasswordWhilePosting()
    {
        Server server;
        QVERIFY2(server.start(QJsonObject{
                     {u"users"_s, QJsonObject{{u"dana"_s, user(u"right"_s, {blog(9, u"D"_s)})}}}}),
                 qPrintable(server.error()));
        Rig rig;
        rig.settings.logLevel = 1;
        tbloggeraccount &account =
            rig.addAccount(u"Dana"_s, u"127.0.0.1"_s, server.port(), u"/RPC2"_s, u"dana"_s, u"right"_s);
        rig.publisher.DiscoverBlogs();
        QCOMPARE(Rig::captions(rig.postMenu), QStringList{u"D"_s});
        rig.view.entry.body = u"Text"_s;

        // The password changes on the server's side: the post is refused.
        account.password = u"stale"_s;
        rig.publisher.PostToBlog(rig.view.entry, rig.allBlogs()[0], false);
        QVERIFY(account.passwordRefused);
        QCOMPARE(rig.view.errorBoxes.size(), 1);
        QVERIFY2(rig.view.errorBoxes[0].endsWith(
                     u"D in Dana: not posted: the server refused the user name or password"_s),
                 qPrintable(rig.view.errorBoxes[0]));

        const int requests = server.requestCount();
        rig.publisher.PostToBlog(rig.view.entry, rig.allBlogs()[0], false);
        QCOMPARE(
            rig.view.prompts,
            QStringList{u"Dana|The server refused the last password of this account.\nEnter Password"_s});
        QCOMPARE(server.requestCount(), requests);

        rig.view.passwords.push_back(u"right"_s);
        rig.publisher.PostToBlog(rig.view.entry, rig.allBlogs()[0], false);
        QCOMPARE(server.requestCount(), requests + 1);
        QVERIFY(!account.passwordRefused);
        QCOMPARE(rig.view.messages.last(), u"Blog Posted|Blog Posted\n\nD in Dana: posted as a draft"_s);
    }

    // The platform's box for a run that ended with failures shows the error icon.
    void errorBoxHasTheErrorIcon()
    {
        RealBoxPrompts prompts;
        QWidget window;
        prompts.ErrorMessage(&window, u"An error occurred"_s, u"One or more errors occurred"_s);
        QCOMPARE(prompts.icons, QList<QMessageBox::Icon>{QMessageBox::Critical});
        QCOMPARE(prompts.messages, QStringList{u"An error occurred|One or more errors occurred"_s});
    }
};

QTEST_MAIN(TestPublish)
#include "tst_publish.moc"
