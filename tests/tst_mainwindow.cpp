// The main window on the offscreen platform, with a temporary program folder and scripted answers
// to every question it asks.
#include "core/common/FileError.h"
#include "core/edit/SpellChecker.h"
#include "core/publish/PreviewPage.h"
#include "core/store/AddressBook.h"
#include "core/store/BloggerAccount.h"
#include "core/store/CredentialStore.h"
#include "core/store/Entry.h"
#include "gui/edit/InsertDialog.h"
#include "gui/edit/SpellEditor.h"
#include "gui/main/AddressCompletion.h"
#include "gui/main/EntryPage.h"
#include "gui/main/LogPane.h"
#include "gui/main/MainWindow.h"
#include "gui/main/ProgramState.h"
#include "gui/main/PublishWindow.h"
#include "gui/main/RecoveryDraft.h"
#include "gui/main/WindowPlacement.h"
#include "gui/options/OptionsDialog.h"
#include "gui/publish/PreviewPane.h"
#include "gui/widgets/Band.h"
#include "gui/widgets/BlogEditor.h"

#include "TestFiles.h"
#include "TestSeams.h"
#include "peers/TestPeers.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexermarkdown.h>

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

#include <atomic>
#include <deque>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// Answers the window's questions from scripts and records what it asked.
class ScriptedPrompts : public UserPrompts
{
public:
    // Taken from the front, one for each question. Once the queue is empty Question answers
    // Cancel, so a question the test did not expect does not let a command go on.
    std::deque<QMessageBox::StandardButton> answers;
    std::deque<QString> saveNames; // empty text: the user cancels
    std::deque<QString> openNames;
    // Each entry is "caption|text", so one comparison covers both and also shows how many
    // questions were asked.
    QStringList questions;
    QStringList errors;
    QStringList messages;
    QStringList inputs; // captions of the input boxes asked for
    // Counts the save dialogs opened, also those that were cancelled, so a test can tell "no
    // dialog" from "dialog cancelled".
    int saveDialogs = 0;
    int openDialogs = 0;
    // The latest request is kept whole, so that tests can check the title, the proposed name, the
    // filter and the default suffix after the command has run.
    TFileDialogRequest lastOpen;
    TFileDialogRequest lastSave;

    void Message(QWidget *, const QString &caption, const QString &text) override
    {
        messages << caption + u'|' + text;
    }
    void Error(QWidget *, const QString &text) override { errors << text; }
    QMessageBox::StandardButton Question(QWidget *, const QString &caption, const QString &text,
                                         QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        questions << caption + u'|' + text;
        if (answers.empty())
            return QMessageBox::Cancel;
        const auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<QString> Input(QWidget *, const QString &caption, const QString &, const QString &,
                                 bool) override
    {
        inputs << caption;
        if (inputAnswers.empty())
            return std::nullopt;
        const QString answer = inputAnswers.front();
        inputAnswers.pop_front();
        return answer;
    }
    std::deque<QString> inputAnswers; // typed into the next input boxes; then they are cancelled
    QString OpenFileName(QWidget *, const TFileDialogRequest &request) override
    {
        ++openDialogs;
        lastOpen = request;
        if (openNames.empty())
            return {};
        const QString name = openNames.front();
        openNames.pop_front();
        return name;
    }
    QString SaveFileName(QWidget *, const TFileDialogRequest &request) override
    {
        ++saveDialogs;
        lastSave = request;
        if (saveNames.empty())
            return {};
        const QString name = saveNames.front();
        saveNames.pop_front();
        return name;
    }
};

// A file that cannot be opened gives the text "<missing>" and not an empty array, so a test that
// expects an empty file fails when there is no file at all.
QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

// Opened without text translation, so the "\r\n" in the test data reaches the disk unchanged on
// every platform. The content is flushed when `file` goes out of scope. A failing QVERIFY2 returns
// from this helper but not from the test that called it.
void WriteFile(const QString &fileName, const QByteArray &content)
{
    QFile file(fileName);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(fileName));
    file.write(content);
}

// A configuration with one account, so that no options dialog is asked for at start.
QByteArray ConfigWithAccount(const QByteArray &options, const QByteArray &gui = {})
{
    // `options` has to hold the opening Options tag and may go on with child elements such as a
    // dictionary; `gui` follows inside the same element, and the closing tag is added here. A
    // caller that closed the tag itself would produce broken XML.
    return "<?xml version=\"1.0\"?>\r\n<Quillstep>\r\n" + options + "\r\n" + gui +
           "</Options>\r\n<Accounts>\r\n<account>\r\n<name>Mine</name>\r\n<host "
           "port=\"80\">blog.example</host>\r\n"
           "<uri>/api/</uri>\r\n<username>me</username>\r\n</account>\r\n</Accounts>\r\n</Quillstep>\r\n";
}

// A password store kept in memory under the keyring's keys. It records every call, and whether the
// main window was on screen (exposed) when a password was read; it can also act as a store that
// cannot be reached.
class MemoryCredentials : public ICredentialStore
{
public:
    QHash<QString, QString> passwords;
    // While false, reading and writing report Unavailable with a reason text. Tests flip it
    // between start and exit to play a keyring that comes back.
    bool reachable = true;
    // Set by Fixture::start, which knows the window. It is called at the moment of each read;
    // without it a read counts as off screen.
    std::function<bool()> onScreen;
    QStringList reads;  // key, then " on screen" or " off screen"
    QStringList writes; // key=password

    TCredentialResult ReadPassword(const TCredentialKey &item) override
    {
        const QString key = TKeychainStore::Key(item);
        reads << key + (onScreen && onScreen() ? u" on screen"_s : u" off screen"_s);
        if (!reachable)
            return {TCredentialResult::Status::Unavailable, {}, u"no keyring here"_s};
        if (!passwords.contains(key))
            return {TCredentialResult::Status::NotFound, {}, {}};
        return {TCredentialResult::Status::Ok, passwords.value(key), {}};
    }
    TCredentialResult WritePassword(const TCredentialKey &item, const QString &password) override
    {
        if (!reachable)
            return {TCredentialResult::Status::Unavailable, {}, u"no keyring here"_s};
        const QString key = TKeychainStore::Key(item);
        writes << key + u'=' + password;
        passwords.insert(key, password);
        return {TCredentialResult::Status::Ok, {}, {}};
    }
    TCredentialResult DeletePassword(const TCredentialKey &item) override
    {
        return {passwords.remove(TKeychainStore::Key(item)) ? TCredentialResult::Status::Ok
                                                            : TCredentialResult::Status::NotFound,
                {},
                {}};
    }
};

// Two accounts and the proxy with saved passwords that the file does not hold, all on 127.0.0.1 at
// `port`; the proxy is not switched on.
QByteArray ConfigWithSavedPasswords(int port)
{
    // The upper-case user name becomes the account's name, so "ann" gives the account "ANN" with
    // the user name "ann". The log messages use the first form, the store's keys the second.
    // save="-1" with an empty element marks a password that is saved but not held in the file.
    QByteArray accounts;
    for (const char *user : {"ann", "bob"})
        accounts += "<account>\r\n<name>" + QByteArray(user).toUpper() + "</name>\r\n<host port=\"" +
                    QByteArray::number(port) + "\">127.0.0.1</host>\r\n<uri>/api/</uri>\r\n<username>" +
                    user + "</username>\r\n<password save=\"-1\"></password>\r\n</account>\r\n";
    // The proxy is off (use="0") but its basicAuth is on, so its password still counts as a saved
    // one and makes a third read after the two accounts. logLevel 0 lets just the level-0 lines
    // through to the log.
    return "<?xml version=\"1.0\"?>\r\n<Quillstep>\r\n<Options logLevel=\"0\">\r\n<Proxy use=\"0\">\r\n"
           "<host port=\"8080\">proxy.example</host>\r\n<basicAuth use=\"-1\">\r\n<username>pu</username>\r\n"
           "<password></password>\r\n</basicAuth>\r\n</Proxy>\r\n</Options>\r\n<Accounts>\r\n" +
           accounts + "</Accounts>\r\n</Quillstep>\r\n";
}

// One account and the proxy whose saved passwords are held as text inside their password elements,
// as older versions wrote them; an empty text leaves the password to the store.
QByteArray ConfigWithPasswordText(const QByteArray &accountText, const QByteArray &proxyText)
{
    // Both texts are put in as they are, so the caller passes them already escaped: "p&lt;x&gt;"
    // stands for the password p<x>.
    return "<?xml version=\"1.0\"?>\r\n<Quillstep>\r\n<Options logLevel=\"0\">\r\n<Proxy use=\"0\">\r\n"
           "<host port=\"8080\">proxy.example</host>\r\n<basicAuth use=\"-1\">\r\n<username>pu</username>\r\n"
           "<password>" +
           proxyText +
           "</password>\r\n</basicAuth>\r\n</Proxy>\r\n</Options>\r\n<Accounts>\r\n<account>\r\n<name>Mine</"
           "name>\r\n"
           "<host port=\"80\">blog.example</host>\r\n<uri>/api/</uri>\r\n<username>me</username>\r\n"
           "<password save=\"-1\">" +
           accountText + "</password>\r\n</account>\r\n</Accounts>\r\n</Quillstep>\r\n";
}

// The keyring keys of ConfigWithSavedPasswords(port): the two accounts, then the proxy.
QStringList savedPasswordKeys(int port)
{
    return {u"account:ann@127.0.0.1:%1/api/"_s.arg(port), u"account:bob@127.0.0.1:%1/api/"_s.arg(port),
            u"proxy:pu@proxy.example"_s};
}

// One window in its own temporary program folder, which is also the current folder.
struct Fixture
{
    // Declared first and so destroyed last: the folder is removed after the window has written its
    // files and after the current folder has been moved elsewhere.
    QTemporaryDir dir;
    // Initialised before the constructor body runs, so it holds the folder that was current before
    // the fixture took over.
    QString previousCurrent = QDir::currentPath();
    ScriptedPrompts prompts;
    // Pages asked for through the showOptions hook, in order. The hook takes the place of the
    // dialog, so nothing modal opens and no settings are changed.
    QList<int> optionPages;
    // Starts as true so that a test expecting false passes only when the hook has really run.
    bool windowVisibleAtOptions = true;
    std::unique_ptr<TfrmQuillstep> window;
    // The address the insertDialog hook types before it accepts the dialog; the link row of
    // formatCommandsWrapTheSelection expects exactly this text.
    QString insertUrl = u"http://example.org/"_s;
    // Has to be set before start(), which passes the pointer on. The store must be declared before
    // the fixture in a test, because the window writes to it while the fixture is being destroyed.
    MemoryCredentials *credentials = nullptr; // null: the desktop's keyring

    Fixture() { QDir::setCurrent(dir.path()); }
    // The window goes first, while its folder still exists and is current, since destroying it
    // writes the stored files. Leaving the folder comes next, so that the temporary folder is not
    // the current one when it is removed.
    ~Fixture()
    {
        window.reset();
        QDir::setCurrent(previousCurrent);
    }
    QString path(const QString &name) const { return dir.filePath(name); }

    // Can be called again after stop() for a second run in the same folder, which then finds the
    // files the first run wrote. Call stop() in between: make_unique builds the new window before
    // the old one would be destroyed, so the old one would write its files after the new one had
    // read them.
    TfrmQuillstep &start()
    {
        TMainWindowSeams seams;
        seams.prompts = &prompts;
        // While the first window's constructor is running, `window` is still null, so a page asked
        // for during start-up records "not visible".
        seams.showOptions = [this](int page) {
            optionPages << page;
            windowVisibleAtOptions = window && window->isVisible();
        };
        seams.insertDialog = [this](TfrmInsert &dialog) {
            dialog.txtURL->setText(insertUrl);
            return int(QDialog::Accepted);
        };
        seams.credentials = credentials;
        if (credentials) {
            // Null is checked twice on purpose: `window` is unset while the constructor runs, and
            // windowHandle() is null until the native window has been created. A read in either
            // phase counts as off screen.
            credentials->onScreen = [this] {
                return window && window->windowHandle() && window->windowHandle()->isExposed();
            };
        }
        window = std::make_unique<TfrmQuillstep>(dir.path(), seams);
        return *window;
    }
    // Waits for activation and not merely for exposure, because keyboard focus, and with it the
    // state of the edit commands, needs an active window.
    void show()
    {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    // Destroys the window, which writes the stored files.
    void stop() { window.reset(); }
};

// Separators become "-", so a menu's order and its grouping can be compared as one list.
QStringList MenuTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << (action->isSeparator() ? u"-"_s : action->text());
    return texts;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void startWithNothing()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        QCOMPARE(w.windowTitle(), u"Quillstep"_s);
        // Without a configuration there is no account, so start-up asks for the options dialog on
        // page 0, once, before the window can be seen.
        QCOMPARE(f.optionPages, QList<int>{0});
        QVERIFY(!f.windowVisibleAtOptions);
        QCOMPARE(w.settings.logLevel, 0);
        QVERIFY(w.accounts.empty());
        QVERIFY(w.addressBook && w.addressBook->entries.empty());
        QVERIFY(w.styleSheet.isEmpty());
        QVERIFY(!w.blogChanged);
        QVERIFY(w.draftFileName.isEmpty());
        QVERIFY(w.StatusText().isEmpty());
        // Without stored bounds: a size that suits the screen, centred on it.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(w.size(), ComfortableWindowSize(screen));
        // The distance is the sum of the offsets in x and y. Centring an odd difference in whole
        // pixels can be off by one in each direction, which makes 2 in all.
        QVERIFY((w.geometry().center() - screen.center()).manhattanLength() <= 2);
        QVERIFY(f.prompts.errors.isEmpty());
        // The post buttons say what they do beside their pictures.
        QCOMPARE(w.tbPost->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        QCOMPARE(w.tbPandP->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        // The folder is stored absolute and with a final slash, so file names can be appended to
        // it directly.
        QCOMPARE(w.AppFolder, QDir(f.dir.path()).absolutePath() + u'/');
    }

    void startWithConfiguration()
    {
        Fixture f;
        // Flags come in several spellings here, loadOnStart="1", newOnPost="true" and break="-1",
        // and each has to be read as true. The band elements stand in an order that differs from
        // their index values, so the test shows that the index decides.
        WriteFile(f.path(u"quillstep.xml"_s),
                  ConfigWithAccount("<Options logLevel=\"11\" loadOnStart=\"1\" newOnPost=\"true\">",
                                    "<GUI left=\"40\" top=\"30\" height=\"480\" width=\"700\">\r\n"
                                    "<buttonsbar index=\"1\" width=\"300\" break=\"0\"/>\r\n"
                                    "<titlebar index=\"0\" width=\"250\" break=\"-1\"/>\r\n"
                                    "<stuffbar index=\"2\" width=\"600\" break=\"-1\"/>\r\n</GUI>\r\n"));
        WriteFile(f.path(u"style.css"_s), "body { color: red; }\r\np { margin: 0 }\r\n");
        // One entry a line, the name first, with "::-::" between the fields. The entries are out
        // of order so that the sorting can be seen below.
        WriteFile(f.path(u"addressbook"_s),
                  "bob::-::bobby::-::::-::::-::\r\nAlice::-::al::-::::-::::-::\r\n");
        // A draft is the title, the mood and the music on a line each, then the body. The line end
        // after the body belongs to the file and not to the text, so the editor is expected to
        // hold "<p>body</p>" alone.
        WriteFile(f.path(u"draft.blog"_s), "My title\r\nHappy\r\nSome song\r\n<p>body</p>\r\n");

        TfrmQuillstep &w = f.start();
        QVERIFY(f.optionPages.isEmpty());
        QVERIFY(f.prompts.errors.isEmpty());
        QCOMPARE(w.accounts.size(), size_t(1));
        QCOMPARE(w.accounts[0]->name, u"Mine"_s);
        QCOMPARE(w.settings.logLevel, 11);
        QVERIFY(w.settings.newOnPost);
        QCOMPARE(w.styleSheet, (QStringList{u"body { color: red; }"_s, u"p { margin: 0 }"_s}));
        QCOMPARE(w.pos(), QPoint(40, 30));
        QCOMPARE(w.size(), QSize(700, 480));

        // The address book, sorted, feeds the completion list.
        QCOMPARE(w.synComplete->itemList, (QStringList{u"Alice"_s, u"bob"_s}));
        QCOMPARE(w.synComplete->insertList, (QStringList{u"<ab-Alice>"_s, u"<ab-bob>"_s}));

        // The start draft was loaded as if opened by the user.
        QCOMPARE(w.txtTitle->text(), u"My title"_s);
        QCOMPARE(w.txtMood->currentText(), u"Happy"_s);
        QCOMPARE(w.txtMusic->text(), u"Some song"_s);
        QCOMPARE(w.txtBlog->text(), u"<p>body</p>"_s);
        QCOMPARE(w.draftFileName, f.path(u"draft.blog"_s));
        // Filling the fields while loading must not count as an edit; otherwise the next New or
        // Open would ask to save an entry nobody touched.
        QVERIFY(!w.blogChanged);
        QCOMPARE(w.StatusText(), u"Loaded blog from file"_s);
        QCOMPARE(w.txtLog->toPlainText(), u"Loaded blog from "_s + f.path(u"draft.blog"_s));

        // Bands: title first, then the tool bar on the same row, mood and music on a row of their own.
        f.show();
        // The list has a fixed order, tool bar, title, mood and music, while `index` tells where
        // each band is placed. So bands[1].index is 0 here because the title band comes first.
        const std::vector<TBandLayout> bands = w.BandLayouts();
        QCOMPARE(bands[1].index, 0);
        QCOMPARE(bands[0].index, 1);
        QCOMPARE(bands[2].index, 2);
        QVERIFY(!bands[0].breakLine);
        QVERIFY(bands[2].breakLine);
        QCOMPARE(w.titleBand->geometry().top(), w.tbButtons->geometry().top());
        QVERIFY(w.titleBand->geometry().left() < w.tbButtons->geometry().left());
        QVERIFY(w.stuffBand->geometry().top() > w.tbButtons->geometry().top());
        QCOMPARE(bands[1].width, 250);
    }

    // Builds its windows by hand in two scopes, because the end of a scope destroys the window,
    // and that is what writes the configuration the second window reads.
    void bandsSurviveARestart()
    {
        QTemporaryDir dir;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        WriteFile(dir.filePath(u"quillstep.xml"_s), ConfigWithAccount("<Options logLevel=\"0\">"));
        ScriptedPrompts prompts;
        TMainWindowSeams seams;
        seams.prompts = &prompts;
        seams.showOptions = [](int) {};
        {
            // The configuration file has an account but no GUI element, so this window starts with
            // the default layout before the bands are rearranged.
            TfrmQuillstep w(dir.path(), seams);
            // The title band moves to a row of its own, between tool bar and mood and music.
            w.ApplyBandLayouts({{0, 273, true, true}, {1, 305, true, true}, {2, 580, true, true}});
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            // Moved and resized after the window is exposed, so that the bounds set here, and not
            // those of the first showing, are the ones saved.
            w.move(15, 25);
            w.resize(640, 420);
        }
        const QByteArray written = ReadAll(dir.filePath(u"quillstep.xml"_s));
        QVERIFY2(written.contains("<titlebar index=\"1\" width=\""), written.constData());
        // The first check leaves the title band's width open; this one needs its row break to be
        // saved and the mood and music band to follow it directly with index 2.
        QVERIFY2(written.contains("\" break=\"-1\"/>\r\n<stuffbar index=\"2\""), written.constData());
        {
            // The second run has nothing but the file to go by, so equal bounds and bands prove
            // the whole way from window to file and back.
            TfrmQuillstep w(dir.path(), seams);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QCOMPARE(w.pos(), QPoint(15, 25));
            QCOMPARE(w.size(), QSize(640, 420));
            const auto bands = w.BandLayouts();
            QCOMPARE(bands[0].index, 0);
            QCOMPARE(bands[1].index, 1);
            QCOMPARE(bands[2].index, 2);
            QVERIFY(bands[1].breakLine);
            QVERIFY(bands[2].breakLine);
            QVERIFY(w.titleBand->geometry().top() > w.tbButtons->geometry().top());
            QVERIFY(w.stuffBand->geometry().top() > w.titleBand->geometry().top());
        }
        QVERIFY(prompts.errors.isEmpty());
        // The temporary folder is left before it is deleted at the end of the test.
        QDir::setCurrent(previous);
    }

    // Shown or hidden with its command, the band of entry fields comes back so at the next start;
    // until the user chooses, the configuration holds nothing about it.
    void fieldsBandSurvivesARestart()
    {
        const TestFiles::ScratchCurrentFolder dir;
        const QString file = dir.filePath(u"quillstep.xml"_s);
        WriteFile(file, ConfigWithAccount("<Options logLevel=\"0\">"));
        ScriptedPrompts prompts;
        NoCredentials credentials;
        TMainWindowSeams seams = RecordingSeams(prompts, credentials);
        const auto page = [](TfrmQuillstep &w) { return w.findChild<TEntryPage *>(); };
        {
            TfrmQuillstep w(dir.path(), seams);
            QVERIFY(!page(w)->FieldsShown());
            w.actEntryFields->trigger();
        }
        QVERIFY2(ReadAll(file).contains("\"/>\r\n<fieldsbar shown=\"-1\"/>\r\n</GUI>\r\n"),
                 ReadAll(file).constData());
        {
            TfrmQuillstep w(dir.path(), seams);
            QVERIFY(page(w)->FieldsShown());
            QVERIFY(w.actEntryFields->isChecked());
            w.actEntryFields->trigger();
        }
        QVERIFY2(ReadAll(file).contains("<fieldsbar shown=\"0\"/>\r\n"), ReadAll(file).constData());
        {
            TfrmQuillstep w(dir.path(), seams);
            QVERIFY(!page(w)->Fields().fieldsbar);
            QVERIFY(!w.actEntryFields->isChecked());
        }
        QVERIFY(prompts.errors.isEmpty());
    }

    // Start and exit with no change leave the configuration byte for byte as it was: the layout a
    // new configuration holds, and whatever the program wrote itself the time before.
    void unchangedConfigurationComesBackUnchanged()
    {
        const TestFiles::ScratchCurrentFolder dir;
        const QString file = dir.filePath(u"quillstep.xml"_s);
        WriteFile(file,
                  ConfigWithAccount("<Options logLevel=\"0\" loadOnStart=\"0\" newOnPost=\"0\">",
                                    "<GUI left=\"30\" top=\"20\" height=\"409\" width=\"600\">\r\n"
                                    "<buttonsbar index=\"0\" width=\"273\" break=\"0\"/>\r\n"
                                    "<titlebar index=\"1\" width=\"305\" break=\"0\"/>\r\n"
                                    "<stuffbar index=\"2\" width=\"580\" break=\"-1\"/>\r\n</GUI>\r\n"));
        ScriptedPrompts prompts;
        NoCredentials credentials;
        TMainWindowSeams seams = RecordingSeams(prompts, credentials);
        QByteArray before;
        for (int run = 0; run < 3; ++run) {
            before = ReadAll(file);
            {
                TfrmQuillstep w(dir.path(), seams);
                w.show();
                QVERIFY(QTest::qWaitForWindowExposed(&w));
            }
            const QByteArray after = ReadAll(file);
            if (run == 0) {
                QVERIFY2(after.contains("<buttonsbar index=\"0\" width=\"273\" break=\"0\"/>\r\n"
                                        "<titlebar index=\"1\" width=\"305\" break=\"0\"/>\r\n"
                                        "<stuffbar index=\"2\" width=\"580\" break=\"-1\"/>\r\n"),
                         after.constData());
                QVERIFY2(after.contains("<GUI left=\"30\" top=\"20\" height=\"409\" width=\"600\">"),
                         after.constData());
                QVERIFY2(!after.contains("fieldsbar"), after.constData());
            } else {
                QCOMPARE(after, before);
            }
        }
        QVERIFY(prompts.errors.isEmpty());
    }

    void startWithUnreadableFiles()
    {
        // A folder under a file's name is a portable way to make opening fail: it exists, so it is
        // not taken for a file that was never written, yet it cannot be read as one.
        Fixture f;
        // Folders where files are expected: they exist but cannot be read as files.
        QVERIFY(QDir(f.dir.path()).mkdir(u"addressbook"_s));
        QVERIFY(QDir(f.dir.path()).mkdir(u"style.css"_s));
        WriteFile(f.path(u"quillstep.xml"_s),
                  ConfigWithAccount("<Options logLevel=\"0\" loadOnStart=\"1\">"));
        QVERIFY(QDir(f.dir.path()).mkdir(u"draft.blog"_s));
        TfrmQuillstep &w = f.start();
        // The order of the errors shows the order of start-up: style sheet, address book, then the
        // start draft, with the configuration read before the draft because its loadOnStart asks
        // for it. One failure does not stop the steps that follow.
        QCOMPARE(f.prompts.errors.size(), 3);
        for (const QString &error : std::as_const(f.prompts.errors))
            QVERIFY2(error.startsWith(u"Cannot open file \""_s), qPrintable(error));
        QVERIFY(f.prompts.errors[0].contains(u"style.css"_s));
        QVERIFY(f.prompts.errors[1].contains(u"addressbook"_s));
        QVERIFY(f.prompts.errors[2].contains(u"draft.blog"_s));
        // Start-up went on: the configuration was read after the failed address book.
        QCOMPARE(w.accounts.size(), size_t(1));
        // The address book object exists even after a failed load, just empty, so code that uses
        // it later needs no null check.
        QVERIFY(w.addressBook && w.addressBook->entries.empty());
        QVERIFY(w.draftFileName.isEmpty());
    }

    // A start draft that does not exist is an ordinary case and not an error: no box, no draft
    // name, and nothing in the log even at level 100.
    void loadOnStartWithoutDraft()
    {
        Fixture f;
        WriteFile(f.path(u"quillstep.xml"_s),
                  ConfigWithAccount("<Options logLevel=\"100\" loadOnStart=\"1\">"));
        TfrmQuillstep &w = f.start();
        QVERIFY(w.settings.loadOnStart);
        QVERIFY(w.txtLog->toPlainText().isEmpty());
        QVERIFY(w.draftFileName.isEmpty());
        QVERIFY(f.prompts.errors.isEmpty());
    }

    void shutdownWritesStoredFiles()
    {
        Fixture f;
        f.start();
        f.window->styleSheet = {u"h1 { font-size: 2em }"_s};
        // The address book owns its entries through unique_ptr, so the new one is moved in.
        auto entry = std::make_unique<TAddressBookEntry>();
        entry->name = u"Zed"_s;
        entry->url = u"http://zed.example/"_s;
        f.window->addressBook->entries.push_back(std::move(entry));
        f.window->txtBlog->setText(u"unsaved"_s);
        // Destroys the window directly, without a close request. The save question belongs to
        // closing, so none is asked on this path although the entry has changed.
        f.stop();
        // Fields left empty are still written with their separators, so every line has the same
        // number of fields and the address stays in its place.
        QCOMPARE(ReadAll(f.path(u"addressbook"_s)),
                 QByteArray("Zed::-::::-::::-::http://zed.example/::-::\r\n"));
        QCOMPARE(ReadAll(f.path(u"style.css"_s)), QByteArray("h1 { font-size: 2em }\r\n"));
        const QByteArray config = ReadAll(f.path(u"quillstep.xml"_s));
        // The three attributes are written even though no configuration file existed, with false
        // as "0". The GUI element follows directly inside Options.
        QVERIFY2(config.startsWith("<?xml version=\"1.0\"?>\r\n<Quillstep>\r\n<Options logLevel=\"0\" "
                                   "loadOnStart=\"0\" newOnPost=\"0\">\r\n<GUI "),
                 config.constData());
        QVERIFY(config.contains("<AddressBook>\r\n</AddressBook>\r\n</Quillstep>\r\n"));
        // An unsaved entry is discarded without a question.
        QVERIFY(!QFile::exists(f.path(u"draft.blog"_s)));
        QVERIFY(f.prompts.questions.isEmpty());
    }

    // A run without a style sheet leaves none behind; one that had a file rewrites it, also emptied.
    void shutdownCreatesNoEmptyStyleSheet()
    {
        Fixture f;
        f.start();
        QVERIFY(f.window->styleSheet.isEmpty());
        f.stop();
        QVERIFY(!QFileInfo::exists(f.path(u"style.css"_s)));
        QVERIFY(QFileInfo(f.path(u"quillstep.xml"_s)).isFile());
        QVERIFY(f.prompts.errors.isEmpty());

        // The file is there before the second start, which makes this run one that had a style
        // sheet. Emptying the sheet must then empty the file; if the file were left alone, the old
        // rules would come back at the next start.
        WriteFile(f.path(u"style.css"_s), "p { margin: 0 }\r\n");
        f.start();
        QCOMPARE(f.window->styleSheet, QStringList{u"p { margin: 0 }"_s});
        f.window->styleSheet.clear();
        f.stop();
        QVERIFY(QFileInfo(f.path(u"style.css"_s)).isFile());
        // ReadAll returns "<missing>" for a file that is not there, so this also needs the file to
        // exist.
        QCOMPARE(ReadAll(f.path(u"style.css"_s)), QByteArray());
    }

    // The rows follow from the order in which shutdown writes: address book, style sheet,
    // configuration. Blocking the first leaves both others unwritten; blocking the second leaves
    // the address book written and the configuration not.
    void shutdownStopsAtFirstFailure_data()
    {
        QTest::addColumn<QString>("blocked");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<QStringList>("unwritten");
        QTest::newRow("address book")
            << u"addressbook"_s << QStringList{} << QStringList{u"style.css"_s, u"quillstep.xml"_s};
        QTest::newRow("style sheet") << u"style.css"_s << QStringList{u"addressbook"_s}
                                     << QStringList{u"quillstep.xml"_s};
    }
    void shutdownStopsAtFirstFailure()
    {
        QFETCH(QString, blocked);
        QFETCH(QStringList, written);
        QFETCH(QStringList, unwritten);
        Fixture f;
        f.start();
        // Cleared after start-up so that the count below covers shutdown alone. The blocking
        // folder is made after start for the same reason: it would otherwise be reported as an
        // unreadable file.
        f.prompts.errors.clear();
        // A non-empty folder in place of the file cannot be replaced by a file.
        QVERIFY(QDir(f.dir.path()).mkpath(blocked + u"/inside"_s));
        f.stop();
        QCOMPARE(f.prompts.errors.size(), 1);
        QVERIFY2(f.prompts.errors[0].startsWith(u"Cannot create file \""_s), qPrintable(f.prompts.errors[0]));
        QVERIFY(f.prompts.errors[0].contains(blocked));
        for (const QString &name : written)
            QVERIFY2(QFileInfo(f.path(name)).isFile(), qPrintable(name));
        // Checks for a plain file and not for mere existence, so a folder of that name would not
        // count as written.
        for (const QString &name : unwritten)
            QVERIFY2(!QFileInfo(f.path(name)).isFile(), qPrintable(name));
    }

    // A line is shown when its level is not above the log level: 10 at 10 appears, 11 at 10 does
    // not. A log level of -1 silences even level 0.
    void writeLogFiltersByLevel_data()
    {
        QTest::addColumn<int>("logLevel");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("shown");
        QTest::newRow("0 at 0") << 0 << 0 << true;
        QTest::newRow("1 at 0") << 0 << 1 << false;
        QTest::newRow("1 at 1") << 1 << 1 << true;
        QTest::newRow("10 at 10") << 10 << 10 << true;
        QTest::newRow("11 at 10") << 10 << 11 << false;
        QTest::newRow("255 at 100") << 100 << 255 << false;
        QTest::newRow("1000 at 1000") << 1000 << 1000 << true;
        QTest::newRow("0 at -1") << -1 << 0 << false;
    }
    void writeLogFiltersByLevel()
    {
        QFETCH(int, logLevel);
        QFETCH(int, level);
        QFETCH(bool, shown);
        Fixture f;
        TfrmQuillstep &w = f.start();
        w.settings.logLevel = logLevel;
        w.WriteLog(u"line"_s, level, TLogColour::Black);
        QCOMPARE(w.txtLog->toPlainText(), shown ? u"line"_s : QString());
    }

    void writeLogColoursLinesAndDropsSelection()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        w.WriteLog(u"Posted to blog"_s, 0, TLogColour::Green);
        w.WriteLog(u"Unable to post"_s, 0, TLogColour::Red);
        // The user selects text in the log; the next line still goes to the end.
        QTextCursor selection(w.txtLog->document());
        selection.setPosition(0);
        selection.setPosition(6, QTextCursor::KeepAnchor);
        w.txtLog->setTextCursor(selection);
        w.WriteLog(u"Saved blog to x"_s, 0, TLogColour::Value10);
        QVERIFY(!w.txtLog->textCursor().hasSelection());
        QCOMPARE(w.txtLog->toPlainText(), u"Posted to blog\nUnable to post\nSaved blog to x"_s);
        // The colours in the order of the lines. TLogColour::Value10 is a very dark red with just
        // 10 in the red channel, close to black but different from it.
        const QColor expected[] = {QColor(0, 128, 0), QColor(255, 0, 0), QColor(10, 0, 0)};
        QTextBlock block = w.txtLog->document()->firstBlock();
        for (const QColor &colour : expected) {
            QVERIFY(block.isValid());
            // Each log line is a text block of its own, and the colour is read from its first
            // piece of text, since it is set on the characters and not on the block.
            QCOMPARE(block.begin().fragment().charFormat().foreground().color(), colour);
            block = block.next();
        }
    }

    void logPaneIsBounded()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        // Three times the limit, so the pane has to drop old lines many times over. The last line
        // must be the newest one, numbered lines - 1, which shows that the dropping happens at the
        // top.
        const int lines = TLogPane::MaximumLines * 3;
        for (int i = 0; i < lines; ++i)
            w.WriteLog(u"line %1"_s.arg(i), 0, TLogColour::Black);
        QCOMPARE(w.txtLog->document()->blockCount(), TLogPane::MaximumLines);
        QCOMPARE(w.txtLog->document()->lastBlock().text(), u"line %1"_s.arg(lines - 1));
        // With undo recorded, the dropped lines would live on in the undo history and the limit
        // would not bound the memory used.
        QVERIFY(!w.txtLog->document()->isUndoAvailable());
    }

    void statusLineIsReadByAssistiveTools()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        w.SetStatusText(u"Blogs Posted"_s);
        // The interface is fetched once and asked again after each change, so the description has
        // to be computed from the current status and not copied at the first request.
        QAccessibleInterface *status = QAccessible::queryAccessibleInterface(w.StatusBar1);
        QVERIFY(status);
        QCOMPARE(status->text(QAccessible::Name), u"Status"_s);
        QCOMPARE(status->text(QAccessible::Description), u"Blogs Posted"_s);
        w.SetStatusText(QString());
        QCOMPARE(status->text(QAccessible::Description), QString());
    }

    // Each of the four fields marks the entry as changed, but only the body sets the status text.
    // The flag is set back between the steps so that every field has to raise it by itself.
    void changeEvents()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        w.txtTitle->setText(u"t"_s);
        QVERIFY(w.blogChanged);
        QVERIFY(w.StatusText().isEmpty());
        w.blogChanged = false;
        w.txtMood->setEditText(u"Sad"_s);
        QVERIFY(w.blogChanged);
        w.blogChanged = false;
        w.txtMusic->setText(u"m"_s);
        QVERIFY(w.blogChanged);
        QVERIFY(w.StatusText().isEmpty());
        w.blogChanged = false;
        w.txtBlog->setText(u"b"_s);
        QVERIFY(w.blogChanged);
        QCOMPARE(w.StatusText(), u"Editing Blog"_s);
    }

    // The save question before New and Open, answered each way.
    void draftGuard_data()
    {
        // The rows differ in whether the entry already has a file. With one, Yes saves straight to
        // it; without one, Yes has to go through the save dialog.
        QTest::addColumn<QString>("command"); // "new" or "open"
        QTest::addColumn<bool>("hasDraftName");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saveAs"); // name the save dialog returns ("" cancels)
        QTest::addColumn<bool>("savedToOld");
        QTest::addColumn<bool>("savedToNew");
        // True when the command went through and the fields hold something else afterwards. This
        // includes the row where Yes is followed by a cancelled save dialog: New goes on and
        // clears the entry, whereas closing the window stays put in that case.
        QTest::addColumn<bool>("replaced");
        QTest::newRow("new cancel") << u"new"_s << false << int(QMessageBox::Cancel) << QString() << false
                                    << false << false;
        QTest::newRow("new no") << u"new"_s << false << int(QMessageBox::No) << QString() << false << false
                                << true;
        QTest::newRow("new yes save as")
            << u"new"_s << false << int(QMessageBox::Yes) << u"saved"_s << false << true << true;
        QTest::newRow("new yes save as cancelled")
            << u"new"_s << false << int(QMessageBox::Yes) << QString() << false << false << true;
        QTest::newRow("new yes named")
            << u"new"_s << true << int(QMessageBox::Yes) << QString() << true << false << true;
        QTest::newRow("open cancel") << u"open"_s << true << int(QMessageBox::Cancel) << QString() << false
                                     << false << false;
        QTest::newRow("open no") << u"open"_s << true << int(QMessageBox::No) << QString() << false << false
                                 << true;
        QTest::newRow("open yes named")
            << u"open"_s << true << int(QMessageBox::Yes) << QString() << true << false << true;
        QTest::newRow("open yes save as")
            << u"open"_s << false << int(QMessageBox::Yes) << u"saved"_s << false << true << true;
    }
    void draftGuard()
    {
        QFETCH(QString, command);
        QFETCH(bool, hasDraftName);
        QFETCH(int, answer);
        QFETCH(QString, saveAs);
        QFETCH(bool, savedToOld);
        QFETCH(bool, savedToNew);
        QFETCH(bool, replaced);
        Fixture f;
        TfrmQuillstep &w = f.start();
        const QString oldName = f.path(u"old.blog"_s);
        WriteFile(oldName, "old\r\n\r\n\r\n");
        const QString otherName = f.path(u"other.blog"_s);
        WriteFile(otherName, "Other title\r\nSad\r\nOther music\r\nline 1\r\n  line 2\r\n");
        if (hasDraftName) {
            // Loads old.blog the way an open does after its dialog, which gives the entry a file
            // name and leaves it unchanged. The edits that follow then raise blogChanged.
            w.openDialogFileName = oldName;
            w.LoadDraft();
        }
        w.txtTitle->setText(u"Edited"_s);
        w.txtBlog->setText(u"edited body"_s);
        QVERIFY(w.blogChanged);

        f.prompts.answers.push_back(QMessageBox::StandardButton(answer));
        // A save name is queued just for the rows that should open the dialog, and the count of
        // save dialogs is checked below. The name has no suffix; the file is expected as
        // "saved.blog".
        if (answer == QMessageBox::Yes && !hasDraftName)
            f.prompts.saveNames.push_back(saveAs.isEmpty() ? QString() : f.path(saveAs));
        if (command == u"new")
            w.FileNew->trigger();
        else {
            f.prompts.openNames.push_back(otherName);
            w.FileOpen1->trigger();
        }

        // Both commands ask the same question under the same caption, "New blog", and ask it once.
        QCOMPARE(f.prompts.questions,
                 QStringList{u"New blog|Blog has changed, do you want to save changes?"_s});
        QCOMPARE(f.prompts.saveDialogs, answer == QMessageBox::Yes && !hasDraftName ? 1 : 0);
        // Compares two truth values, so a row that must not save also fails when old.blog was
        // overwritten.
        QCOMPARE(ReadAll(oldName) == "Edited\r\n\r\n\r\nedited body\r\n", savedToOld);
        QCOMPARE(QFile::exists(f.path(u"saved.blog"_s)), savedToNew);
        if (savedToNew)
            QCOMPARE(ReadAll(f.path(u"saved.blog"_s)), QByteArray("Edited\r\n\r\n\r\nedited body\r\n"));
        if (!replaced) {
            QCOMPARE(w.txtTitle->text(), u"Edited"_s);
            QVERIFY(w.blogChanged);
            QCOMPARE(w.draftFileName, hasDraftName ? oldName : QString());
        } else if (command == u"new") {
            QVERIFY(w.txtTitle->text().isEmpty());
            QVERIFY(w.txtBlog->text().isEmpty());
            QVERIFY(w.draftFileName.isEmpty());
            QVERIFY(!w.blogChanged);
        } else {
            QCOMPARE(w.txtTitle->text(), u"Other title"_s);
            QCOMPARE(w.txtMood->currentText(), u"Sad"_s);
            QCOMPARE(w.txtMusic->text(), u"Other music"_s);
            // Line ends inside the body stay "\r\n" and leading blanks are kept; just the line end
            // that closes the file is dropped.
            QCOMPARE(w.txtBlog->text(), u"line 1\r\n  line 2"_s);
            QCOMPARE(w.draftFileName, otherName);
            QVERIFY(!w.blogChanged);
            QCOMPARE(w.StatusText(), u"Loaded blog from file"_s);
        }
        QVERIFY(f.prompts.errors.isEmpty());
    }

    // Exit, the close button and Alt+F4 (all a close request) ask about a changed entry as New does;
    // the program ends only when the entry was saved or given up.
    void closeAsksAboutAChangedEntry_data()
    {
        QTest::addColumn<bool>("byExitCommand");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saveAs"); // name the save dialog returns ("" cancels)
        QTest::addColumn<bool>("closes");
        // Runs the same four answers through the Exit command and through a plain close request,
        // since both have to end in the same question.
        for (bool exit : {true, false}) {
            const char *how = exit ? "Exit" : "close request";
            QTest::addRow("%s, cancel", how) << exit << int(QMessageBox::Cancel) << QString() << false;
            QTest::addRow("%s, no", how) << exit << int(QMessageBox::No) << QString() << true;
            QTest::addRow("%s, yes, saved", how) << exit << int(QMessageBox::Yes) << u"kept"_s << true;
            // Unlike New, closing does not go on when the save dialog is cancelled: the user asked
            // for the text to be saved, and it was not, so the window stays open.
            QTest::addRow("%s, yes, save cancelled", how)
                << exit << int(QMessageBox::Yes) << QString() << false;
        }
    }
    void closeAsksAboutAChangedEntry()
    {
        QFETCH(bool, byExitCommand);
        QFETCH(int, answer);
        QFETCH(QString, saveAs);
        QFETCH(bool, closes);
        Fixture f;
        TfrmQuillstep &w = f.start();
        // The window has to be on screen, because whether it closed is read from its visibility.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.txtBlog->setText(u"typed"_s);
        f.prompts.answers.push_back(QMessageBox::StandardButton(answer));
        if (answer == QMessageBox::Yes)
            f.prompts.saveNames.push_back(saveAs.isEmpty() ? QString() : f.path(saveAs));
        if (byExitCommand)
            w.FileExit1->trigger();
        else
            w.close();
        // The caption is the program's name here, where New and Open use "New blog"; the text is
        // the same.
        QCOMPARE(f.prompts.questions,
                 QStringList{u"Quillstep|Blog has changed, do you want to save changes?"_s});
        QCOMPARE(w.isVisible(), !closes);
        // Closing does not clear the fields, whatever the answer was, as the window object lives
        // on until stop().
        QCOMPARE(w.txtBlog->text(), u"typed"_s);
        if (!saveAs.isEmpty())
            QCOMPARE(ReadAll(f.path(u"kept.blog"_s)), QByteArray("\r\n\r\n\r\ntyped\r\n"));
        f.stop();
        // Given up or saved: no recovery copy is left behind; still open: the entry is kept.
        QCOMPARE(QFile::exists(f.path(u"recovery.blog"_s)), !closes);
    }

    // An unchanged entry closes without a question.
    void closeWithoutChanges()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.FileExit1->trigger();
        QVERIFY(!w.isVisible());
        QVERIFY(f.prompts.questions.isEmpty());
    }

    // While the entry has unsaved changes a recovery copy follows it; saving or clearing removes it.
    void recoveryCopyFollowsTheEntry()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        const QString copy = f.path(u"recovery.blog"_s);
        // Shortens the wait after the last change to 20 ms, so that the copy appears quickly.
        w.recovery->SetPause(20);
        // Letters outside ASCII and an emoji beyond the 16-bit range, which QString holds as two
        // units, show that the copy is written as UTF-8.
        w.txtTitle->setText(u"Gr\u00fc\u00dfe \U0001F600"_s);
        w.txtBlog->setText(u"first line\r\nsecond"_s);
        QTRY_VERIFY(QFile::exists(copy));
        // The literal is split after \x9f because a hex escape takes in as many hex digits as
        // follow, and the "e" of the word is one.
        QTRY_COMPARE(ReadAll(copy), QByteArray("Gr\xc3\xbc\xc3\x9f"
                                               "e \xf0\x9f\x98\x80\r\n\r\n\r\nfirst line\r\nsecond\r\n"));

        f.prompts.saveNames.push_back(f.path(u"entry.blog"_s));
        w.fileSave->trigger();
        // Checked without waiting: the copy has to be gone by the time the save command returns.
        QVERIFY(!QFile::exists(copy));

        w.txtMusic->setText(u"Song"_s);
        QTRY_VERIFY(QFile::exists(copy));
        w.ClearEntry();
        QVERIFY(!QFile::exists(copy));
        // Three times the pause, so a write that was wrongly scheduled by the clearing would have
        // happened by now.
        QTest::qWait(60);
        QVERIFY(!QFile::exists(copy)); // clearing changed the fields, which must not write it again
    }

    // The copy that follows typing is written on a thread of its own, so a slow disk never holds
    // up the window: here the first write is held while typing goes on. Copies land in order and
    // only the newest of those waiting is written.
    void recoveryCopyIsWrittenWhileTypingGoesOn()
    {
        QTemporaryDir dir;
        const QString copy = dir.filePath(u"recovery.blog"_s);
        QString body = u"first"_s;
        // The draft is supplied by a callback that reads `body`, so a copy holds the text as it is
        // when the recovery object asks for it and not as it was when Changed() was called.
        TRecoveryDraft recovery(copy, [&body] { return Draft{{}, {}, {}, body}; });
        recovery.SetPause(10);
        // `started` counts the writes that have begun and `goOn` lets them finish, so the test
        // controls how long the disk seems to take.
        QSemaphore started, goOn;
        // Set on the writer's thread and read on the test's, hence atomic.
        std::atomic<QThread *> writerThread = nullptr;
        QStringList written; // read once the writer is done
        std::atomic<bool> heldTooLong = false;
        // Replaces the plain file write. It notes the thread, reports its start, waits for
        // permission and then saves for real, so that the file can be checked as well.
        recovery.write = [&](const QString &fileName, const Draft &draft) {
            writerThread = QThread::currentThread();
            started.release();
            // The limit of ten seconds keeps a broken test from hanging for good. The flag is
            // checked at the end, because a write that timed out would otherwise look like one
            // that was released.
            if (!goOn.tryAcquire(1, 10000))
                heldTooLong = true;
            written << draft.body;
            SaveDraft(fileName, draft);
        };

        recovery.Changed();
        QTRY_COMPARE(started.available(), 1);
        QVERIFY(writerThread.load() != QThread::currentThread());
        // The window's thread is free while the write is held: two more pauses in typing.
        body = u"second"_s;
        recovery.Changed();
        // 60 ms is well beyond the pause of 10 ms, so the copy with "second" is due and waits
        // behind the held one before the next change comes.
        QTest::qWait(60);
        body = u"third"_s;
        // The third text replaces the second, which is still waiting. Nothing is on disk yet,
        // since the first write is held before it saves.
        recovery.Changed();
        QTest::qWait(60);
        QVERIFY(!QFile::exists(copy));

        // Two permits, one for the held first write and one for the write of "third". With a
        // single one the second write would wait until its limit ran out.
        goOn.release(2);
        QTRY_COMPARE(ReadAll(copy), QByteArray("\r\n\r\n\r\nthird\r\n"));
        // `written` is filled on the writer's thread without a lock, so it may be read only after
        // the writer has finished, which Discard waits for.
        recovery.Discard(); // waits for the writer
        QCOMPARE(written, (QStringList{u"first"_s, u"third"_s}));
        QVERIFY(!heldTooLong);
    }

    // Discarding the copy (the entry saved or cleared) waits for a write under way and drops the
    // one waiting, so no stale copy reappears after it; WriteNow writes in place, after the
    // writer is done.
    void recoveryCopyDiscardWaitsForTheWriter()
    {
        QTemporaryDir dir;
        const QString copy = dir.filePath(u"recovery.blog"_s);
        QString body = u"typed"_s;
        TRecoveryDraft recovery(copy, [&body] { return Draft{{}, {}, {}, body}; });
        recovery.SetPause(10);
        QSemaphore started, goOn;
        std::atomic<int> writes = 0;
        recovery.write = [&](const QString &fileName, const Draft &draft) {
            // Only a write on the writer's thread is held. WriteNow calls the same function on
            // this thread, where nobody would be left to release it.
            if (QThread::currentThread() != qApp->thread()) {
                started.release();
                goOn.tryAcquire(1, 10000);
            }
            ++writes;
            SaveDraft(fileName, draft);
        };
        recovery.Changed();
        QTRY_COMPARE(started.available(), 1);
        body = u"more"_s;
        recovery.Changed();
        QTest::qWait(60); // a second copy waits behind the held one

        // Discard blocks this thread until the held write is done, so the release has to come from
        // another one. The 100 ms make it likely that Discard is already waiting by then.
        std::thread release([&goOn] {
            QThread::msleep(100);
            goOn.release();
        });
        recovery.Discard();
        release.join();
        QVERIFY(!QFile::exists(copy));
        // Gives a leftover timer or a waiting copy time to bring the file back, which must not
        // happen.
        QTest::qWait(60);
        QVERIFY(!QFile::exists(copy));
        // Just the held write ran. The copy with "more" was waiting and was dropped by Discard.
        QCOMPARE(writes.load(), 1);

        body = u"last words"_s;
        recovery.WriteNow();
        // Read straight after the call, with no waiting: WriteNow has finished the file when it
        // returns.
        QCOMPARE(ReadAll(copy), QByteArray("\r\n\r\n\r\nlast words\r\n"));
    }

    // A copy that cannot be written is reported on the window's thread, once per failure streak.
    void recoveryCopyFailuresAreReportedOnce()
    {
        QTemporaryDir dir;
        const QString copy = dir.filePath(u"recovery.blog"_s);
        TRecoveryDraft recovery(copy, [] { return Draft{{}, {}, {}, u"text"_s}; });
        recovery.SetPause(10);
        // Read by the writer's thread while the test changes it, hence atomic.
        std::atomic<bool> failing = true;
        recovery.write = [&failing](const QString &fileName, const Draft &draft) {
            if (failing)
                throw EFileError::CannotCreate(fileName, u"The disk is full"_s);
            SaveDraft(fileName, draft);
        };
        QStringList reports;
        QList<QThread *> reportThreads;
        // Collects the reports without a lock, which is sound because they arrive on this thread,
        // as the check of reportThreads confirms.
        recovery.onError = [&](const QString &message) {
            reports << message;
            reportThreads << QThread::currentThread();
        };
        recovery.Changed();
        QTRY_COMPARE(reports.size(), 1);
        QVERIFY(reports[0].contains(u"The disk is full"_s));
        QCOMPARE(reportThreads[0], QThread::currentThread());
        recovery.Changed();
        // Ten pauses long, so the second failing write has certainly been due. It belongs to the
        // same streak and must not be reported again.
        QTest::qWait(100);
        QCOMPARE(reports.size(), 1);

        // One successful write ends the streak, so the next failure counts as news.
        failing = false;
        recovery.Changed();
        QTRY_VERIFY(QFile::exists(copy));
        // The file can appear before the write function has returned, so a short wait lets the
        // success be taken in before the next write is made to fail.
        QTest::qWait(20);
        failing = true;
        recovery.Changed();
        QTRY_COMPARE(reports.size(), 2);
    }

    // A window destroyed with a changed entry (the program told to end) writes the copy at once,
    // with what was typed last; the next start offers it back.
    void recoveryAfterAnUnexpectedEnd_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("restore") << int(QMessageBox::Yes);
        QTest::newRow("give up") << int(QMessageBox::No);
    }
    void recoveryAfterAnUnexpectedEnd()
    {
        QFETCH(int, answer);
        Fixture f;
        TfrmQuillstep &w = f.start();
        // An hour, so the copy found below can come only from the destruction of the window.
        w.recovery->SetPause(60 * 60 * 1000); // never by the timer in this test
        w.txtTitle->setText(u"Title"_s);
        w.txtMood->setEditText(u"Happy"_s);
        w.txtBlog->setText(u"the last words"_s);
        // Stands for a program that is told to end: the window is destroyed without a close
        // request, so nobody is asked and the copy is all that remains.
        f.stop();
        const QString copy = f.path(u"recovery.blog"_s);
        QCOMPARE(ReadAll(copy), QByteArray("Title\r\nHappy\r\n\r\nthe last words\r\n"));

        // Queued before start(), because the question is asked while the window is being built.
        f.prompts.answers.push_back(QMessageBox::StandardButton(answer));
        TfrmQuillstep &again = f.start();
        QCOMPARE(f.prompts.questions.size(), 1);
        QVERIFY(f.prompts.questions[0].contains(u"restore"_s));
        if (answer == QMessageBox::Yes) {
            QCOMPARE(again.txtTitle->text(), u"Title"_s);
            QCOMPARE(again.txtMood->currentText(), u"Happy"_s);
            QCOMPARE(again.txtBlog->text(), u"the last words"_s);
            // A restored entry has not been saved to a file, so it counts as changed and its copy
            // stays on disk until it is saved or given up.
            QVERIFY(again.blogChanged);
            QVERIFY(QFile::exists(copy));
        } else {
            // Declining deletes the copy as well, otherwise the same question would come back at
            // every start.
            QVERIFY(again.txtBlog->text().isEmpty());
            QVERIFY(!again.blogChanged);
            QVERIFY(!QFile::exists(copy));
        }
    }

    // The recovery copy of a Markdown entry keeps its format, and the entry comes back as Markdown.
    void markdownEntryIsRecovered()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        w.recovery->SetPause(60 * 60 * 1000); // never by the timer in this test
        w.txtBlog->setText(u"*the* last words"_s);
        w.actMarkdown->trigger();
        f.stop();
        QCOMPARE(ReadAll(f.path(u"recovery.blog"_s)),
                 QByteArray("\r\n\r\n\r\n*the* last words\r\n<!-- quillstep entry fields\r\nformat: "
                            "markdown\r\n-->\r\n"));

        f.prompts.answers.push_back(QMessageBox::Yes);
        TfrmQuillstep &again = f.start();
        QCOMPARE(again.txtBlog->text(), u"*the* last words"_s);
        QVERIFY(again.actMarkdown->isChecked());
        QVERIFY(qobject_cast<QsciLexerMarkdown *>(again.txtBlog->lexer()));
        QVERIFY(again.blogChanged);
    }

    // OK in the options dialog writes the stored files at once, not only at the end of the run.
    void optionsOkWritesTheStoredFiles()
    {
        const TestFiles::ScratchCurrentFolder dir;
        ScriptedPrompts prompts;
        NoCredentials credentials;
        // showOptions is left unset, so the window opens its real dialog, which is what this test
        // needs.
        TMainWindowSeams seams;
        seams.prompts = &prompts;
        seams.credentials = &credentials;
        int accepted = 0;
        // A modal dialog blocks the code that opened it but runs an event loop of its own, and
        // this timer fires inside that loop. It therefore has to run before the window is built,
        // since the first dialog opens in the constructor.
        QTimer okPresser;
        okPresser.setInterval(10);
        connect(&okPresser, &QTimer::timeout, [&accepted] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                ++accepted;
                dialog->accept();
            }
        });
        okPresser.start();
        {
            // No account: the options dialog opens before the window and is answered with OK.
            TfrmQuillstep w(dir.path(), seams);
            QCOMPARE(accepted, 1);
            QVERIFY(QFile::exists(dir.filePath(u"quillstep.xml"_s)));
            QVERIFY(QFile::exists(dir.filePath(u"addressbook"_s)));

            // Removed so that finding it again proves that the second OK wrote it, rather than the
            // first one.
            QFile::remove(dir.filePath(u"quillstep.xml"_s));
            w.settings.newOnPost = true;
            w.ShowOptions(2);
            QCOMPARE(accepted, 2);
            QVERIFY(ReadAll(dir.filePath(u"quillstep.xml"_s)).contains("newOnPost=\"1\""));
            QVERIFY(prompts.errors.isEmpty());
        }
    }

    void saveAfterNewAsksForAName()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        // New on an untouched entry has nothing to lose and so asks nothing. It leaves the entry
        // without a file name, which is why the Save below has to ask for one.
        w.FileNew->trigger();
        QVERIFY(f.prompts.questions.isEmpty());
        w.txtTitle->setText(u"T"_s);
        // Typed without a suffix, to show that ".blog" is added both to the file on disk and to
        // the remembered name.
        f.prompts.saveNames.push_back(f.path(u"typed"_s));
        w.fileSave->trigger();
        QCOMPARE(f.prompts.saveDialogs, 1);
        QCOMPARE(f.prompts.lastSave.fileName, u"draft.blog"_s);
        QCOMPARE(f.prompts.lastSave.filter, u"Quillstep Drafts (*.blog)"_s);
        QCOMPARE(f.prompts.lastSave.defaultSuffix, u"blog"_s);
        // ".blog" is added to a name typed without one; an empty body gives exactly three lines.
        QCOMPARE(w.draftFileName, f.path(u"typed.blog"_s));
        QCOMPARE(ReadAll(f.path(u"typed.blog"_s)), QByteArray("T\r\n\r\n\r\n"));
        QCOMPARE(w.StatusText(), u"Saved blog to file"_s);
        QCOMPARE(w.txtLog->toPlainText(), u"Saved blog to "_s + f.path(u"typed.blog"_s));
        QCOMPARE(w.txtLog->document()->firstBlock().begin().fragment().charFormat().foreground().color(),
                 QColor(10, 0, 0));
        // Now named: Save writes there without a dialog, and the save dialog remembers the name.
        w.txtMusic->setText(u"M"_s);
        w.fileSave->trigger();
        QCOMPARE(f.prompts.saveDialogs, 1);
        QCOMPARE(ReadAll(f.path(u"typed.blog"_s)), QByteArray("T\r\n\r\nM\r\n"));
        // No save name is queued, so the dialog is cancelled. Only its request matters: it now
        // proposes the full path of the saved file.
        w.FileSaveAs1->trigger();
        QCOMPARE(f.prompts.lastSave.fileName, f.path(u"typed.blog"_s));
        // The open dialog's own settings.
        w.FileOpen1->trigger();
        QCOMPARE(f.prompts.lastOpen.title, u"Load Blog"_s);
        // The open dialog keeps its own proposal, "draft.blog", and does not take over the name
        // that was saved to.
        QCOMPARE(f.prompts.lastOpen.fileName, u"draft.blog"_s);
    }

    void loadShortDraftKeepsOtherFields()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        w.txtMusic->setText(u"Music"_s);
        w.txtBlog->setText(u"Body"_s);
        // Two lines, so the file supplies a title and a mood. Music and body have no line of their
        // own and must keep what they hold.
        WriteFile(f.path(u"two.blog"_s), "Title\r\nCool\r\n");
        WriteFile(f.path(u"empty.blog"_s), "");
        // Setting the fields raised the flag. Set back, it lets Open go ahead without the save
        // question.
        w.blogChanged = false;
        f.prompts.openNames = {f.path(u"two.blog"_s), f.path(u"empty.blog"_s)};
        w.FileOpen1->trigger();
        QCOMPARE(w.txtTitle->text(), u"Title"_s);
        QCOMPARE(w.txtMood->currentText(), u"Cool"_s);
        QCOMPARE(w.txtMusic->text(), u"Music"_s);
        QCOMPARE(w.txtBlog->text(), u"Body"_s);
        QVERIFY(!w.blogChanged);
        // An empty file changes no field, yet the load succeeds: the name is taken over and a
        // second line goes to the log.
        w.FileOpen1->trigger();
        QCOMPARE(w.txtTitle->text(), u"Title"_s);
        QCOMPARE(w.draftFileName, f.path(u"empty.blog"_s));
        QCOMPARE(w.txtLog->document()->blockCount(), 2);
    }

    // The band of categories, tags, excerpt and publish date: not built for the first frame of a
    // window without accounts on a richer interface, shown and hidden by its command, filling the
    // entry, counting as changes, kept by drafts and the recovery copy, read-only while posting.
    void entryFieldsBand()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        auto *page = w.findChild<TEntryPage *>();
        QVERIFY(page);
        QVERIFY(!page->Fields().fieldsbar);
        QVERIFY(!w.findChild<QWidget *>(u"fieldsbar"_s));
        QVERIFY(w.actEntryFields->isCheckable() && !w.actEntryFields->isChecked());

        w.actEntryFields->trigger();
        const TEntryFieldControls &c = page->Fields();
        QVERIFY(c.fieldsbar && !c.fieldsbar->isHidden());
        QVERIFY(w.actEntryFields->isChecked());
        QCOMPARE(c.txtCategories->accessibleName(), u"Categories"_s);
        QCOMPARE(c.txtTags->accessibleName(), u"Tags"_s);
        QCOMPARE(c.txtExcerpt->accessibleName(), u"Excerpt"_s);
        QCOMPARE(c.txtPublishDate->accessibleName(), u"Publish date"_s);
        QCOMPARE(c.chkPublishDate->accessibleName(), u"Publish on a date"_s);
        QVERIFY(!c.txtPublishDate->isEnabled()); // published when posted
        QVERIFY(!w.blogChanged);

        w.recovery->SetPause(20);
        c.txtCategories->setText(u" Travel, ,Food "_s);
        QVERIFY(w.blogChanged);
        w.blogChanged = false;
        c.txtTags->setText(u"beach,summer"_s);
        QVERIFY(w.blogChanged);
        w.blogChanged = false;
        c.txtExcerpt->setPlainText(u"Short\nsummary"_s);
        QVERIFY(w.blogChanged);
        w.blogChanged = false;
        c.chkPublishDate->setChecked(true);
        QVERIFY(w.blogChanged);
        QVERIFY(c.txtPublishDate->isEnabled());
        const QDateTime date(QDate(2031, 5, 4), QTime(9, 15));
        c.txtPublishDate->setDateTime(date);

        TEntry entry = page->Entry();
        QCOMPARE(entry.categories, (QStringList{u"Travel"_s, u"Food"_s}));
        QCOMPARE(entry.tags, (QStringList{u"beach"_s, u"summer"_s}));
        QCOMPARE(entry.excerpt, u"Short\nsummary"_s);
        QCOMPARE(entry.publishDate, date);
        const QString copy = f.path(u"recovery.blog"_s);
        QTRY_VERIFY(ReadAll(copy).contains("tags: beach, summer\r\n"));

        // Read-only during a run, like the other fields.
        page->SetLocked(true);
        QVERIFY(c.txtCategories->isReadOnly() && c.txtTags->isReadOnly() && c.txtExcerpt->isReadOnly());
        QVERIFY(!c.chkPublishDate->isEnabled() && !c.txtPublishDate->isEnabled());
        page->SetLocked(false);
        QVERIFY(!c.txtCategories->isReadOnly() && c.txtPublishDate->isEnabled());

        // Saved, cleared and opened again.
        f.prompts.saveNames.push_back(f.path(u"fields.blog"_s));
        w.fileSave->trigger();
        QVERIFY(ReadAll(f.path(u"fields.blog"_s)).contains("categories: Travel, Food\r\n"));
        w.FileNew->trigger();
        QVERIFY(c.txtCategories->text().isEmpty() && c.txtTags->text().isEmpty());
        QVERIFY(c.txtExcerpt->toPlainText().isEmpty() && !c.chkPublishDate->isChecked());
        QVERIFY(!page->Entry().publishDate.isValid());
        QVERIFY(!w.blogChanged);
        f.prompts.openNames = {f.path(u"fields.blog"_s)};
        w.FileOpen1->trigger();
        entry = page->Entry();
        QCOMPARE(entry.categories, (QStringList{u"Travel"_s, u"Food"_s}));
        QCOMPARE(entry.excerpt, u"Short\nsummary"_s);
        QCOMPARE(entry.publishDate, date);
        QVERIFY(!w.blogChanged);

        // Hidden, the fields keep their values.
        w.actEntryFields->trigger();
        QVERIFY(c.fieldsbar->isHidden() && !w.actEntryFields->isChecked());
        QCOMPARE(page->Entry().tags, (QStringList{u"beach"_s, u"summer"_s}));
    }

    // A draft with further fields opened while their band was never built shows the band, so
    // nothing the entry holds is out of sight; one without them leaves the window as it is.
    void bandAtStartFollowsTheAccounts_data()
    {
        QTest::addColumn<QByteArray>("accountElement");
        QTest::addColumn<bool>("shown");
        QTest::newRow("a Blogger account") << QByteArray("<account>") << false;
        QTest::newRow("a WordPress account") << QByteArray("<account interface=\"wordpress\">") << true;
        QTest::newRow("a MetaWeblog account") << QByteArray("<account interface=\"metaweblog\">") << true;
    }

    // The band of entry fields is shown at start when an account takes those fields; for Blogger
    // accounts the window starts as it always has, without the band being built.
    void bandAtStartFollowsTheAccounts()
    {
        QFETCH(QByteArray, accountElement);
        QFETCH(bool, shown);
        Fixture f;
        WriteFile(f.path(u"quillstep.xml"_s),
                  ConfigWithAccount("<Options logLevel=\"0\">").replace("<account>", accountElement));
        TfrmQuillstep &w = f.start();
        f.show();
        auto *page = w.findChild<TEntryPage *>();
        QVERIFY(page);
        QCOMPARE(w.accounts.size(), size_t(1));
        QCOMPARE(page->FieldsShown(), shown);
        QCOMPARE(w.actEntryFields->isChecked(), shown);
        if (!shown)
            QVERIFY(!page->Fields().fieldsbar);
    }

    void draftWithFieldsShowsTheBand()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        auto *page = w.findChild<TEntryPage *>();
        WriteFile(f.path(u"plain.blog"_s), "T\r\nm\r\nM\r\nbody\r\n");
        WriteFile(f.path(u"tagged.blog"_s),
                  "T\r\nm\r\nM\r\nbody\r\n<!-- quillstep entry fields\r\ntags: one, two\r\n-->\r\n");
        f.prompts.openNames = {f.path(u"plain.blog"_s), f.path(u"tagged.blog"_s)};
        w.FileOpen1->trigger();
        QCOMPARE(w.txtBlog->text(), u"body"_s);
        QVERIFY(!page->Fields().fieldsbar);
        w.FileOpen1->trigger();
        QCOMPARE(w.txtBlog->text(), u"body"_s);
        QVERIFY(page->FieldsShown());
        QVERIFY(w.actEntryFields->isChecked());
        QCOMPARE(page->Fields().txtTags->text(), u"one, two"_s);
        QVERIFY(!w.blogChanged);
    }

    void fileErrorsAreShownAndChangeNothing()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        w.txtTitle->setText(u"Kept"_s);
        // Save into a folder that does not exist.
        f.prompts.saveNames.push_back(f.path(u"missing/x.blog"_s));
        w.FileSaveAs1->trigger();
        QCOMPARE(f.prompts.errors.size(), 1);
        QVERIFY(f.prompts.errors[0].startsWith(u"Cannot create file \""_s));
        QVERIFY(w.draftFileName.isEmpty());
        QVERIFY(w.blogChanged);
        QVERIFY(w.txtLog->toPlainText().isEmpty());
        // New, answered Yes, whose save fails: the entry stays.
        f.prompts.answers.push_back(QMessageBox::Yes);
        f.prompts.saveNames.push_back(f.path(u"missing/y.blog"_s));
        w.FileNew->trigger();
        QCOMPARE(f.prompts.errors.size(), 2);
        QCOMPARE(w.txtTitle->text(), u"Kept"_s);
        // Opening a file that cannot be read.
        w.blogChanged = false;
        QVERIFY(QDir(f.dir.path()).mkdir(u"folder.blog"_s));
        f.prompts.openNames.push_back(f.path(u"folder.blog"_s));
        w.FileOpen1->trigger();
        QCOMPARE(f.prompts.errors.size(), 3);
        QVERIFY(f.prompts.errors[2].startsWith(u"Cannot open file \""_s));
        QCOMPARE(w.txtTitle->text(), u"Kept"_s);
        QVERIFY(w.draftFileName.isEmpty());
    }

    void guardShowsEscapedErrors()
    {
        ScriptedPrompts prompts;
        // RunGuarded turns an exception into an error box: the text of a std::exception is shown
        // as it is, and something without a text, like the thrown number, becomes "Unknown error".
        // A call that does not throw shows nothing.
        RunGuarded(prompts, nullptr, [] { throw std::runtime_error("Something broke"); });
        RunGuarded(prompts, nullptr, [] { throw 42; });
        bool ran = false;
        RunGuarded(prompts, nullptr, [&] { ran = true; });
        QVERIFY(ran);
        QCOMPARE(prompts.errors, (QStringList{u"Something broke"_s, u"Unknown error"_s}));
    }

    void undoRedoFollowTheFocus()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        f.show();

        w.txtTitle->setFocus();
        QTest::keyClicks(w.txtTitle, u"abc"_s);
        // The command states are refreshed a little after the change and not within the key press,
        // so they are waited for.
        QTRY_VERIFY(w.EditUndo1->isEnabled());
        QVERIFY(!w.EditRedo1->isEnabled());

        w.txtMood->setFocus();
        QTest::keyClicks(w.txtMood, u"x"_s);
        // The mood box offers no undo through the commands even after typing, so both go off
        // although the title box still has something to undo.
        QTRY_VERIFY(!w.EditUndo1->isEnabled());
        QVERIFY(!w.EditRedo1->isEnabled());

        w.txtLog->setFocus();
        QTRY_VERIFY(!w.EditUndo1->isEnabled());

        w.txtBlog->setFocus();
        // The editor has its own history, which is empty at this point, so the typing in the title
        // box must not show through.
        QTRY_VERIFY(!w.EditUndo1->isEnabled());
        QTest::keyClicks(w.txtBlog, u"hello world"_s);
        QCOMPARE(w.txtBlog->text(), u"hello world"_s);
        QTRY_VERIFY(w.EditUndo1->isEnabled());
        QVERIFY(!w.EditRedo1->isEnabled());
        // Typing is one undo step; Redo brings it back.
        w.EditUndo1->trigger();
        QCOMPARE(w.txtBlog->text(), QString());
        QTRY_VERIFY(w.EditRedo1->isEnabled());
        w.EditRedo1->trigger();
        QCOMPARE(w.txtBlog->text(), u"hello world"_s);

        // Undo in the title box through the command.
        w.txtTitle->setFocus();
        QTRY_VERIFY(w.EditUndo1->isEnabled());
        // With the focus back in the title box the same command works on that box's history again,
        // which survived the visits to the other fields.
        w.EditUndo1->trigger();
        QVERIFY(w.txtTitle->text().isEmpty());
    }

    void editCommandsActOnTheFocusedControl()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        f.show();
        w.txtMusic->setText(u"song"_s);
        w.txtMusic->setFocus();
        QTRY_VERIFY(w.EditSelectAll1->isEnabled());
        w.EditSelectAll1->trigger();
        QCOMPARE(w.txtMusic->selectedText(), u"song"_s);
        QTRY_VERIFY(w.EditCut1->isEnabled());
        w.EditCut1->trigger();
        QVERIFY(w.txtMusic->text().isEmpty());
        w.txtBlog->setFocus();
        QTRY_VERIFY(w.EditPaste1->isEnabled());
        QVERIFY(!w.EditCopy1->isEnabled());
        w.EditPaste1->trigger();
        QCOMPARE(w.txtBlog->text(), u"song"_s);
        // Paste follows what the clipboard holds as it changes.
        QGuiApplication::clipboard()->clear();
        QTRY_VERIFY(!w.EditPaste1->isEnabled());
        QGuiApplication::clipboard()->setText(u"again"_s);
        QTRY_VERIFY(w.EditPaste1->isEnabled());
    }

    void editorKeysAndLines()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        f.show();
        w.txtBlog->setFocus();
        QTest::keyClicks(w.txtBlog, u"A"_s);
        QTest::keyClick(w.txtBlog, Qt::Key_Return);
        QTest::keyClicks(w.txtBlog, u"B"_s);
        // The Return key puts in "\r\n", the same line end that drafts use, so typed and loaded
        // text look alike.
        QCOMPARE(w.txtBlog->text(), u"A\r\nB"_s);
        QCOMPARE(w.txtBlog->Lines(), (QStringList{u"A"_s, u"B"_s}));
        // Ctrl+U belongs to the window (underline), not to the editor's lower-case command.
        w.txtBlog->selectAll();
        // The editor component has a Ctrl+U of its own that makes the selection lower case. If it
        // won, the result would be "a" and "b" without the tags.
        QTest::keyClick(w.txtBlog, Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(w.txtBlog->text(), u"<u>A\r\nB</u>"_s);
        // A final line end leaves an empty last line.
        w.txtBlog->setText(u"x\r\n"_s);
        QCOMPARE(w.txtBlog->Lines(), (QStringList{u"x"_s, QString()}));
    }

    void addressCompletion()
    {
        Fixture f;
        WriteFile(f.path(u"addressbook"_s),
                  "Bob::-::::-::::-::::-::\r\nalice::-::::-::::-::::-::\r\nbobby::-::::-::::-::::-::\r\n");
        TfrmQuillstep &w = f.start();
        f.show();
        // No delay between typing and the list, which keeps the waits below short.
        w.synComplete->triggerDelayMs = 0;
        w.txtBlog->setFocus();
        // The list opens on the text "<ab-", the start of an address book tag. The items are
        // sorted without regard to case, so "alice" comes before "Bob".
        QTest::keyClicks(w.txtBlog, u"Hi <ab-"_s);
        QTRY_VERIFY(w.synComplete->IsShown());
        QTRY_VERIFY(w.txtBlog->isListActive());
        QCOMPARE(w.synComplete->ShownItems(), (QStringList{u"alice"_s, u"Bob"_s, u"bobby"_s}));
        // Typing narrows the list.
        QTest::keyClicks(w.txtBlog, u"bo"_s);
        QTRY_COMPARE(w.synComplete->ShownItems(), (QStringList{u"Bob"_s, u"bobby"_s}));
        // The list starts on its first item, "Bob". One step down reaches "bobby", and Return puts
        // "<ab-bobby>" in place of the "<ab-bo" typed so far.
        QTest::keyClick(w.txtBlog, Qt::Key_Down);
        QTest::keyClick(w.txtBlog, Qt::Key_Return);
        QTRY_COMPARE(w.txtBlog->text(), u"Hi <ab-bobby>"_s);
        QVERIFY(!w.synComplete->IsShown());

        // Ctrl+Space on a blank opens the whole list; a non-matching word closes it.
        QTest::keyClick(w.txtBlog, Qt::Key_Space);
        // Here the list is asked for by hand with no tag begun, so there is no text to narrow it
        // and all three names are shown.
        QTest::keyClick(w.txtBlog, Qt::Key_Space, Qt::ControlModifier);
        QTRY_VERIFY(w.txtBlog->isListActive());
        QCOMPARE(w.synComplete->ShownItems().size(), 3);
        QTest::keyClicks(w.txtBlog, u"x"_s);
        QTRY_VERIFY(!w.synComplete->IsShown());
        QTRY_VERIFY(!w.txtBlog->isListActive());

        // A hyphen inside a word offers nothing.
        QTest::keyClicks(w.txtBlog, u" well-"_s);
        QTest::qWait(20);
        QVERIFY(!w.txtBlog->isListActive());
    }

    void menusAndToolBarInOrder()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        QStringList menus;
        for (QAction *action : w.menuBar()->actions())
            menus << action->text();
        QCOMPARE(menus, (QStringList{u"&Blog"_s, u"&Edit"_s, u"&Format"_s, u"&Tools"_s, u"&Help"_s}));
        QCOMPARE(MenuTexts(w.mnuBlog),
                 (QStringList{u"New"_s, u"&Open..."_s, u"Save"_s, u"Save &As..."_s, u"Recent &Drafts"_s,
                              u"-"_s, u"Post"_s, u"Post and Publish"_s, u"-"_s, u"Open from Blog..."_s,
                              u"Update Posted Copies..."_s, u"Delete Posted Copies..."_s,
                              u"Post Again to Failed Blogs"_s, u"History..."_s, u"-"_s, u"E&xit"_s}));
        QCOMPARE(MenuTexts(w.mnuFormat),
                 (QStringList{u"Bold"_s, u"Italic"_s, u"Underline"_s, u"Bullet Points"_s, u"Numbered List"_s,
                              u"-"_s, u"Alignment"_s, u"Headings"_s, u"-"_s, u"Link"_s, u"Image"_s, u"-"_s,
                              u"Markdown"_s, u"Entry Fields"_s}));
        QCOMPARE(MenuTexts(w.mnuAlignment), (QStringList{u"Left"_s, u"Center"_s, u"Right"_s, u"Justify"_s}));
        QCOMPARE(MenuTexts(w.mnuHeadings),
                 (QStringList{u"H1"_s, u"H2"_s, u"H3"_s, u"H4"_s, u"H5"_s, u"H6"_s, u"H7"_s, u"H8"_s}));
        QCOMPARE(MenuTexts(w.mnuTools),
                 (QStringList{u"Accounts"_s, u"Address Book"_s, u"Options"_s, u"Spell Check"_s, u"-"_s,
                              u"Preview Beside the Editor"_s}));
        const QStringList editCommands{u"&Undo"_s, u"&Redo"_s,  u"-"_s, u"Cu&t"_s,
                                       u"&Copy"_s, u"&Paste"_s, u"-"_s, u"Select &All"_s};
        QCOMPARE(MenuTexts(w.mnuEdit),
                 (editCommands + QStringList{u"-"_s, u"&Find..."_s, u"R&eplace..."_s, u"Find &Next"_s,
                                             u"Find Pre&vious"_s, u"-"_s, u"Zoom &In"_s, u"Zoom &Out"_s,
                                             u"Normal &Size"_s}));
        QCOMPARE(MenuTexts(w.mnuHelp), (QStringList{u"&User Guide"_s, u"&About..."_s}));
        // The editor's own menu keeps the edit commands alone.
        QCOMPARE(MenuTexts(w.blogPop), editCommands);

        QStringList tools;
        for (QAction *action : w.tbButtons->actions()) {
            QWidget *button = w.tbButtons->widgetForAction(action);
            tools << (action->isSeparator()                 ? u"-"_s
                      : qobject_cast<QToolButton *>(button) ? qobject_cast<QToolButton *>(button)->text()
                                                            : action->text());
        }
        QCOMPARE(tools, (QStringList{u"Bold"_s, u"Italic"_s, u"Underline"_s, u"Bullet Points"_s,
                                     u"Numbered List"_s, u"Alignment"_s, u"Spell Check"_s, u"-"_s, u"Post"_s,
                                     u"Post and Publish"_s, u"Stop"_s}));
        // Stop shows only during a run.
        QVERIFY(!w.tbButtons->widgetForAction(w.actStop)->isVisibleTo(&w));
        QCOMPARE(w.actStop->shortcut(), QKeySequence(Qt::Key_Escape));
        QCOMPARE(w.tbPost->popupMode(), QToolButton::MenuButtonPopup);
        QCOMPARE(w.tbPost->menu(), w.mnuPost);
        QCOMPARE(w.tbPandP->menu(), w.mnuPostandpublish);
        QCOMPARE(w.tbAlignment->menu(), w.mnuAlignment);

        QCOMPARE(w.pcTabs->count(), 3);
        QCOMPARE(w.pcTabs->tabText(0), u"Blog Entry"_s);
        QCOMPARE(w.pcTabs->tabText(1), u"Preview"_s);
        QCOMPARE(w.pcTabs->tabText(2), u"Log Window"_s);
        QVERIFY(!w.pcTabs->tabIcon(0).isNull());
        // Pictures follow the icon theme (the dependency script installs one).
        QCOMPARE(w.formatBold->icon().name(), u"format-text-bold"_s);
        QCOMPARE(w.txtMood->count(), 16);
        QCOMPARE(w.txtMood->itemText(9), u"Quizical"_s);
        QVERIFY(!w.actSpellCheck->isEnabled());
    }

    void commandTable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("picture");
        QTest::newRow("new") << u"FileNew"_s << u"New"_s << u"New"_s << u"Starts a new Blog entry"_s
                             << u"Ctrl+N"_s << true;
        QTest::newRow("open") << u"FileOpen1"_s << u"&Open..."_s << u"Open"_s << u"Opens an existing file"_s
                              << u"Ctrl+O"_s << true;
        QTest::newRow("save") << u"fileSave"_s << u"Save"_s << u"Save"_s << u"Saves the current entry"_s
                              << u"Ctrl+S"_s << true;
        QTest::newRow("save as") << u"FileSaveAs1"_s << u"Save &As..."_s << u"Save As"_s
                                 << u"Saves the active file with a new name"_s << u"F12"_s << true;
        QTest::newRow("exit") << u"FileExit1"_s << u"E&xit"_s << u"Exit"_s << u"Quits the application"_s
                              << u"Ctrl+Q"_s << true;
        QTest::newRow("cut") << u"EditCut1"_s << u"Cu&t"_s << u"Cut"_s
                             << u"Cuts the selection and puts it on the Clipboard"_s << u"Ctrl+X"_s << true;
        QTest::newRow("copy") << u"EditCopy1"_s << u"&Copy"_s << u"Copy"_s
                              << u"Copies the selection and puts it on the Clipboard"_s << u"Ctrl+C"_s
                              << true;
        QTest::newRow("paste") << u"EditPaste1"_s << u"&Paste"_s << u"Paste"_s
                               << u"Inserts Clipboard contents"_s << u"Ctrl+V"_s << true;
        QTest::newRow("select all") << u"EditSelectAll1"_s << u"Select &All"_s << u"Select All"_s
                                    << u"Selects the entire document"_s << u"Ctrl+A"_s << false;
        QTest::newRow("undo") << u"EditUndo1"_s << u"&Undo"_s << u"Undo"_s << u"Reverts the last action"_s
                              << u"Ctrl+Z"_s << true;
        QTest::newRow("redo") << u"EditRedo1"_s << u"&Redo"_s << u"Redo"_s << u"Reruns the last action"_s
                              << u"Ctrl+Y"_s << true;
        QTest::newRow("bold") << u"formatBold"_s << u"Bold"_s << u"Bold"_s
                              << u"Format selected text in bold face"_s << u"Ctrl+B"_s << true;
        QTest::newRow("italic") << u"formatItalic"_s << u"Italic"_s << u"Italic"_s
                                << u"Format selected text in italic face"_s << u"Ctrl+I"_s << true;
        QTest::newRow("underline") << u"formatUnderline"_s << u"Underline"_s << u"Underline"_s
                                   << u"Underline selected text"_s << u"Ctrl+U"_s << true;
        QTest::newRow("bullets") << u"formatBullet"_s << u"Bullet Points"_s << u"Bullet Points"_s
                                 << u"Makes the selected lines a list with bullet points"_s << QString()
                                 << true;
        QTest::newRow("justify") << u"alineJustify"_s << u"Justify"_s << u"Justify"_s
                                 << u"Justifies the selection on both sides"_s << QString() << true;
        QTest::newRow("h6") << u"Header6"_s << u"H6"_s << u"H6"_s
                            << u"Makes the selection a heading of level 6"_s << QString() << false;
        QTest::newRow("image") << u"formatImage"_s << u"Image"_s << u"Image"_s
                               << u"Inserts a picture from a file or a web address"_s << QString() << true;
        QTest::newRow("spell") << u"actSpellCheck"_s << u"Spell Check"_s << u"Spell Check Current Blog"_s
                               << u"Spell Check Current Blog"_s << u"Ctrl+K"_s << true;
    }
    void commandTable()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, tooltip);
        QFETCH(QString, description);
        QFETCH(QString, shortcut);
        QFETCH(bool, picture);
        Fixture f;
        TfrmQuillstep &w = f.start();
        auto *action = w.findChild<QAction *>(name);
        QVERIFY(action);
        QCOMPARE(action->text(), caption);
        QCOMPARE(action->toolTip(), tooltip);
        QCOMPARE(action->statusTip(), description);
        QCOMPARE(action->shortcut(), QKeySequence(shortcut));
        QCOMPARE(!action->icon().isNull(), picture);
        if (name == u"Header6")
            QCOMPARE(action->data().toInt(), 6);
    }

    // Draws the window with an entry in it; the picture is kept only when QUILLSTEP_SCREENSHOT
    // names a file (for looking at the layout by eye).
    void drawsAnEntry()
    {
        Fixture f;
        WriteFile(f.path(u"addressbook"_s), "Bob::-::bob::-::::-::::-::\r\n");
        TfrmQuillstep &w = f.start();
        f.show();
        w.txtTitle->setText(u"A first entry"_s);
        w.txtMood->setEditText(u"Happy"_s);
        w.txtMusic->setText(u"Some song"_s);
        w.txtBlog->setText(u"<p>Hello <b>world</b>, this is <i>my</i> entry.</p>\r\n<ab-Bob> said hi.\r\n"_s);
        w.SetStatusText(u"Editing Blog"_s);
        // Gives the window time to lay out and paint the new texts before the picture is taken.
        QTest::qWait(50);
        const QPixmap picture = w.grab();
        QVERIFY(!picture.isNull());
        // The picture is measured in device pixels: at a ratio of 2, a window 700 wide gives a
        // picture 1400 wide.
        QCOMPARE(picture.size(), w.size() * picture.devicePixelRatio());
        const QString keep = qEnvironmentVariable("QUILLSTEP_SCREENSHOT");
        if (!keep.isEmpty())
            QVERIFY(picture.save(keep));
    }

    void formatCommandsWrapTheSelection_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("result");
        QTest::newRow("bold") << u"formatBold"_s << u"a <b>word</b>"_s;
        QTest::newRow("underline") << u"formatUnderline"_s << u"a <u>word</u>"_s;
        QTest::newRow("heading 6") << u"Header6"_s << u"a <H6>word</H6>"_s;
        QTest::newRow("link") << u"formatLink"_s << u"a <a href=\"http://example.org/\">word</a>"_s;
    }
    void formatCommandsWrapTheSelection()
    {
        QFETCH(QString, command);
        QFETCH(QString, result);
        Fixture f;
        TfrmQuillstep &w = f.start();
        w.txtBlog->setText(u"a word"_s);
        w.txtBlog->setSelection(0, 2, 0, 6);
        w.findChild<QAction *>(command)->trigger();
        QCOMPARE(w.txtBlog->text(), result);
        // Formatting runs under the guard that turns exceptions into error boxes, so an empty list
        // also means that nothing was thrown.
        QVERIFY(f.prompts.errors.isEmpty());
    }

    // The Markdown command turns the entry to Markdown: the editor's highlighting, the Format
    // commands, the preview and the draft follow it; a draft brings its format, a new entry is HTML.
    void markdownEntry()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        QVERIFY(w.actMarkdown->isCheckable() && !w.actMarkdown->isChecked());
        QCOMPARE(w.actMarkdown->statusTip(), u"Write this entry in Markdown instead of HTML"_s);
        QVERIFY(qobject_cast<QsciLexerHTML *>(w.txtBlog->lexer()));
        w.txtTitle->setText(u"T"_s);
        w.txtBlog->setText(u"# Head\r\n\r\na word"_s);
        w.blogChanged = false;

        w.actMarkdown->trigger();
        QVERIFY(w.actMarkdown->isChecked());
        QVERIFY(w.blogChanged);
        QVERIFY(qobject_cast<QsciLexerMarkdown *>(w.txtBlog->lexer()));
        QCOMPARE(w.txtBlog->text(), u"# Head\r\n\r\na word"_s);
        // The editor's own settings stay as they were.
        QCOMPARE(w.txtBlog->wrapMode(), QsciScintilla::WrapWord);
        QCOMPARE(w.txtBlog->eolMode(), QsciScintilla::EolWindows);
        QCOMPARE(w.txtBlog->lexer()->font(0), w.txtBlog->font());
        w.txtBlog->setSelection(2, 2, 2, 6);
        w.formatBold->trigger();
        QCOMPARE(w.txtBlog->text(), u"# Head\r\n\r\na **word**"_s);

        w.pcTabs->setCurrentWidget(w.TabSheet2);
        const QByteArray page = ReadAll(f.path(u"preview.html"_s));
        QVERIFY2(page.contains("<h1>Head</h1>\n<p>a <strong>word</strong></p>"), page.constData());
        w.pcTabs->setCurrentWidget(w.TabSheet1);

        f.prompts.saveNames.push_back(f.path(u"notes.blog"_s));
        w.fileSave->trigger();
        QCOMPARE(ReadAll(f.path(u"notes.blog"_s)),
                 QByteArray("T\r\n\r\n\r\n# Head\r\n\r\na **word**\r\n<!-- quillstep entry fields\r\n"
                            "format: markdown\r\n-->\r\n"));

        w.FileNew->trigger();
        QVERIFY(!w.actMarkdown->isChecked());
        QVERIFY(qobject_cast<QsciLexerHTML *>(w.txtBlog->lexer()));
        w.txtBlog->setText(u"x word"_s);
        w.txtBlog->setSelection(0, 2, 0, 6);
        w.formatBold->trigger();
        QCOMPARE(w.txtBlog->text(), u"x <b>word</b>"_s);

        w.blogChanged = false;
        f.prompts.openNames = {f.path(u"notes.blog"_s)};
        w.FileOpen1->trigger();
        QVERIFY(w.actMarkdown->isChecked());
        QVERIFY(qobject_cast<QsciLexerMarkdown *>(w.txtBlog->lexer()));
        QCOMPARE(w.txtBlog->text(), u"# Head\r\n\r\na **word**"_s);
        QVERIFY(!w.blogChanged);

        // Back to HTML: the draft is written as before the format existed.
        w.actMarkdown->trigger();
        QVERIFY(!w.actMarkdown->isChecked());
        QVERIFY(w.blogChanged);
        w.fileSave->trigger();
        QCOMPARE(ReadAll(f.path(u"notes.blog"_s)), QByteArray("T\r\n\r\n\r\n# Head\r\n\r\na **word**\r\n"));
        QVERIFY(f.prompts.errors.isEmpty());
    }

    void previewTabWritesThePage()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        w.styleSheet = {u"p { color: blue }"_s};
        w.txtTitle->setText(u"Preview title"_s);
        w.txtBlog->setText(u"line one\r\nline two"_s);
        // Switching to the preview tab is what writes the page; nothing else in this test asks for
        // it.
        w.pcTabs->setCurrentWidget(w.TabSheet2);
        const QByteArray page = ReadAll(f.path(u"preview.html"_s));
        QVERIFY2(page.contains("Preview title"), page.constData());
        QVERIFY(page.contains("p { color: blue }"));
        // HTML ignores plain line ends, so each one in the entry has to become a br element to be
        // seen in the preview.
        QVERIFY(page.contains("line one<br>line two"));
        QVERIFY(f.prompts.errors.isEmpty());
        // The web view (or, without its plugin, a message) is there once the page was shown.
        QVERIFY(w.wbPreview->View() || !w.wbPreview->ErrorText().isEmpty());
    }

    // "Preview as" is offered once an account speaks an interface with fields of its own; picking
    // an account shows the copy it gets, and the choice holds when the tab is shown again.
    void previewAsAnAccount()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        w.wbPreview->SetPluginSearchPaths({f.path(u"no-plugin-here"_s)});
        auto blogger = std::make_unique<tbloggeraccount>(u"blog.example.org"_s, 80, u"/RPC2"_s, u"ann"_s);
        blogger->name = u"Plain"_s;
        w.accounts.push_back(std::move(blogger));
        w.txtTitle->setText(u"Title"_s);
        w.txtBlog->setText(u"Before<cut text=\"Go on\">After</cut>"_s);
        QComboBox *choice = w.wbPreview->PreviewAsBox();

        w.pcTabs->setCurrentWidget(w.TabSheet2);
        QVERIFY(!choice->isVisibleTo(w.wbPreview));
        QCOMPARE(w.wbPreview->PreviewAccount(), -1);
        const QByteArray entryPage = ReadAll(f.path(u"preview.html"_s));
        QVERIFY2(entryPage.contains("<h1>Title</h1>Before<cut text=\"Go on\">"), entryPage.constData());

        auto press =
            std::make_unique<tbloggeraccount>(u"press.example.org"_s, 80, u"/xmlrpc.php"_s, u"ann"_s);
        press->name = u"Press"_s;
        press->blogInterface = BlogInterface::WordPress;
        const tbloggeraccount &pressAccount = *press;
        w.accounts.push_back(std::move(press));
        w.pcTabs->setCurrentWidget(w.TabSheet1);
        w.pcTabs->setCurrentWidget(w.TabSheet2);
        QVERIFY(choice->isVisibleTo(w.wbPreview));
        QCOMPARE(choice->count(), 3);
        QCOMPARE(choice->itemText(0), TPreviewPane::EntryChoiceText());
        QCOMPARE(choice->itemText(2), u"Press"_s);
        QCOMPARE(ReadAll(f.path(u"preview.html"_s)), entryPage);

        choice->setCurrentIndex(2);
        emit choice->activated(2);
        QCOMPARE(w.wbPreview->PreviewAccount(), 1);
        TEntry entry;
        entry.title = u"Title"_s;
        entry.body = w.txtBlog->text();
        const QString copyPage = CopyPreviewPageText(entry, pressAccount, w.styleSheet, *w.addressBook);
        QCOMPARE(QString::fromUtf8(ReadAll(f.path(u"preview.html"_s))), copyPage);
        QVERIFY2(copyPage.contains(u"<hr><p><i>Go on</i></p>After"_s), qPrintable(copyPage));
        QTRY_VERIFY(w.wbPreview->PlainView()->document()->toPlainText().contains(u"Go on"_s));

        w.pcTabs->setCurrentWidget(w.TabSheet1);
        w.pcTabs->setCurrentWidget(w.TabSheet2);
        QCOMPARE(w.wbPreview->PreviewAccount(), 1);
        QCOMPARE(QString::fromUtf8(ReadAll(f.path(u"preview.html"_s))), copyPage);
        QVERIFY(f.prompts.errors.isEmpty());
    }

    // When the web view cannot start, the page is shown plainly and the log says why, once, in red.
    void previewThatCannotStartIsLoggedOnce()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        // Points the search at a folder that does not exist, so the web view fails to start on
        // every machine, whether or not its plugin is installed. It has to be set before the tab
        // is shown for the first time.
        w.wbPreview->SetPluginSearchPaths({f.path(u"no-plugin-here"_s)});
        w.txtTitle->setText(u"Plain title"_s);
        w.txtBlog->setText(u"line one\r\nline two"_s);
        // Shown twice with a change of tab in between. The second showing must not put the reason
        // into the log again.
        w.pcTabs->setCurrentWidget(w.TabSheet2);
        w.pcTabs->setCurrentWidget(w.TabSheet1);
        w.pcTabs->setCurrentWidget(w.TabSheet2);
        QVERIFY(f.prompts.errors.isEmpty());
        QVERIFY(!w.wbPreview->View());
        // The failure brings no error box; a simple text view takes the place of the web view, so
        // the user still sees the entry.
        QVERIFY(w.wbPreview->PlainView());
        QCOMPARE(w.wbPreview->PlainView()->document()->toPlainText(), u"Plain title\nline one\nline two"_s);

        QStringList lines;
        for (QTextBlock block = w.txtLog->document()->firstBlock(); block.isValid(); block = block.next()) {
            // Only the lines about the preview are counted and checked for colour, so other log
            // lines do not disturb the test.
            if (!block.text().startsWith(u"The web preview cannot start: "_s))
                continue;
            lines << block.text();
            QCOMPARE(block.begin().fragment().charFormat().foreground().color(), QColor(255, 0, 0));
        }
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().endsWith(u"; showing a plain preview"_s), qPrintable(lines.first()));
    }

    void optionsMenuOpensPages()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        f.optionPages.clear();
        w.mnuAccounts->trigger();
        w.mnuAddressBook->trigger();
        w.mnuOptions->trigger();
        QCOMPARE(f.optionPages, (QList<int>{0, 1, 2}));
    }

    // The dictionary steps of start-up and shut-down: a configured dictionary that is missing
    // falls back to "english", whose name and the stored flags are written back at exit.
    void spellingFallsBackToEnglish()
    {
        Fixture f;
        QVERIFY(QDir(f.dir.path()).mkpath(u"dict"_s));
        // A dictionary is a word list in the "dict" folder, one word a line, whose file name
        // begins with the dictionary's name.
        WriteFile(f.path(u"dict/english.1-0-0.dic"_s), "hello\r\nworld\r\n");
        WriteFile(
            f.path(u"quillstep.xml"_s),
            ConfigWithAccount("<Options logLevel=\"1\">\r\n<dictionary trim=\"true\">missing</dictionary>"));
        TfrmQuillstep &w = f.start();
        // Succeeds although "missing" has no file, because "english" is opened in its place, and
        // the setting takes over that name.
        QVERIFY(w.spellcheck->OpenDictionary());
        QCOMPARE(w.settings.dictionary, u"english"_s);
        // The flags a user can set are first removed from the defaults, then those named in the
        // file are added, here trim alone. So a flag absent from the file is off even where the
        // default has it on.
        QCOMPARE(w.spellcheck->Options(), (DefaultSpellOptions & ~UserSpellOptions) | sscoTrimApostrophes);

        w.txtBlog->setText(u"hello wrld"_s);
        w.actSpellCheckUpdate();
        QVERIFY(w.actSpellCheck->isEnabled());
        // Added with a capital, and expected in lower case in the user's word list below.
        w.spellcheck->AddWord(u"Wrld"_s);
        f.stop();

        QFile config(f.path(u"quillstep.xml"_s));
        QVERIFY(config.open(QIODevice::ReadOnly));
        QVERIFY(config.readAll().contains("<dictionary trim=\"true\">english</dictionary>"));
        // The words a user adds go to a file of their own beside the dictionary, named after the
        // one that was really opened.
        QFile userWords(f.path(u"dict/english.user.dic"_s));
        QVERIFY(userWords.open(QIODevice::ReadOnly));
        QVERIFY(userWords.readAll().contains("wrld"));
    }

    // An entry loaded at start is checked for spelling only once the window has drawn itself:
    // reading the word list would otherwise hold up the first frame. Its unknown words are
    // underlined then, and the window manager gets the window's picture.
    void startEntryIsCheckedOnceTheWindowIsOnScreen()
    {
        Fixture f;
        QVERIFY(QDir(f.dir.path()).mkpath(u"dict"_s));
        WriteFile(f.path(u"dict/english.1-0-0.dic"_s), "hello\r\nworld\r\n");
        // The auto flag turns on checking of the text in the editor, and loadOnStart supplies a
        // text with one unknown word, "wrld".
        WriteFile(f.path(u"quillstep.xml"_s),
                  ConfigWithAccount("<Options logLevel=\"1\" loadOnStart=\"1\">\r\n"
                                    "<dictionary auto=\"true\">english</dictionary>"));
        WriteFile(f.path(u"draft.blog"_s), "Title\r\n\r\n\r\nhello wrld\r\n");
        TfrmQuillstep &w = f.start();
        QCOMPARE(w.txtBlog->text(), u"hello wrld"_s);
        // Every event the window has before it is shown is handled.
        QTest::qWait(200);
        QVERIFY(w.spellEditor->MarkedWords().isEmpty());
        // Qt sets this attribute when a window is given its own icon, so it tells whether the icon
        // has been set yet, which windowIcon() alone cannot, as that falls back to the
        // application's icon.
        QVERIFY(!w.testAttribute(Qt::WA_SetWindowIcon));

        f.show();
        QTRY_COMPARE(w.spellEditor->MarkedWords(), QStringList{u"wrld"_s});
        QVERIFY(w.testAttribute(Qt::WA_SetWindowIcon));
        QVERIFY(!w.windowIcon().isNull());
    }

    void noDictionaryDisablesSpellCheck()
    {
        Fixture f;
        // No "dict" folder is made, so neither the configured dictionary nor the fallback can be
        // opened.
        WriteFile(
            f.path(u"quillstep.xml"_s),
            ConfigWithAccount("<Options logLevel=\"1\">\r\n<dictionary auto=\"true\">english</dictionary>"));
        TfrmQuillstep &w = f.start();
        QVERIFY(!w.spellcheck->OpenDictionary());
        // Without a dictionary the options from the file are replaced by a fixed set, so auto is
        // off and the text below is not checked.
        QCOMPARE(w.spellcheck->Options(), NoDictionarySpellOptions);
        w.txtBlog->setText(u"some text"_s);
        w.actSpellCheckUpdate();
        QVERIFY(!w.actSpellCheck->isEnabled());
        f.stop();

        QFile config(f.path(u"quillstep.xml"_s));
        QVERIFY(config.open(QIODevice::ReadOnly));
        // The configured name survives although it could not be opened, so the dictionary is found
        // again once it is put back. The auto flag from the start is no longer there, and
        // ignoresingle stands in its place.
        QVERIFY(config.readAll().contains("<dictionary ignoresingle=\"true\">english</dictionary>"));
        QVERIFY(!QFile::exists(f.path(u"dict/english.user.dic"_s)));
    }

    // Saved passwords are read from the store only once the window is on screen, in file order
    // (accounts, then the proxy), and land where they belong; an unreachable store is asked once and
    // its red level-0 lines appear then.
    void savedPasswordsAreReadOnceTheWindowIsOnScreen_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::newRow("store answers") << true;
        QTest::newRow("store cannot be reached") << false;
    }

    void savedPasswordsAreReadOnceTheWindowIsOnScreen()
    {
        QFETCH(bool, reachable);
        MemoryCredentials store; // outlives the window, which writes to it when destroyed
        Fixture f;
        const int port = peers::freeLocalPort();
        const QStringList keys = savedPasswordKeys(port);
        store.reachable = reachable;
        store.passwords = {{keys[0], u"ann's secret"_s}, {keys[2], u"proxy secret"_s}};
        f.credentials = &store;
        WriteFile(f.path(u"quillstep.xml"_s), ConfigWithSavedPasswords(port));

        TfrmQuillstep &w = f.start();
        QCOMPARE(w.accounts.size(), size_t(2));
        QVERIFY(w.SavedPasswordsPending());
        QVERIFY(store.reads.isEmpty());
        QVERIFY(w.txtLog->toPlainText().isEmpty());

        f.show();
        QTRY_VERIFY(!w.SavedPasswordsPending());
        QVERIFY(f.prompts.errors.isEmpty());
        if (reachable) {
            // Bob has no item of his own, nor the one earlier versions shared by host and user name.
            QCOMPARE(store.reads,
                     (QStringList{keys[0] + u" on screen"_s, keys[1] + u" on screen"_s,
                                  u"account:bob@127.0.0.1 on screen"_s, keys[2] + u" on screen"_s}));
            QCOMPARE(w.accounts[0]->password, u"ann's secret"_s);
            QVERIFY(w.accounts[1]->password.isEmpty()); // none in the store
            QCOMPARE(w.settings.basicAuthPassword, u"proxy secret"_s);
            QVERIFY(w.txtLog->toPlainText().isEmpty());
        } else {
            QCOMPARE(store.reads, QStringList{keys[0] + u" on screen"_s});
            QCOMPARE(w.txtLog->toPlainText(),
                     u"The password of account \"ANN\" could not be read from the keyring: no keyring here\n"
                     "The password of account \"BOB\" could not be read from the keyring\n"
                     "The password of the proxy could not be read from the keyring"_s);
            for (QTextBlock line = w.txtLog->document()->firstBlock(); line.isValid(); line = line.next())
                QCOMPARE(line.begin().fragment().charFormat().foreground().color(), QColor(255, 0, 0));
        }
        // Read once: later commands do not ask again.
        const QStringList reads = store.reads;
        w.ShowOptions(0);
        QCOMPARE(store.reads, reads);
    }

    // A command that needs a password reads the saved ones first when the window has not drawn
    // itself yet: a post finds them in place instead of asking, and a window closed before it was
    // shown writes them back as they were, not empty.
    void commandsNeedingPasswordsReadThemFirst()
    {
        MemoryCredentials store; // outlives the window, which writes to it when destroyed
        Fixture f;
        const int port = peers::freeLocalPort();
        const QStringList keys = savedPasswordKeys(port);
        store.passwords = {
            {keys[0], u"ann's secret"_s}, {keys[1], u"bob's secret"_s}, {keys[2], u"proxy secret"_s}};
        f.credentials = &store;
        WriteFile(f.path(u"quillstep.xml"_s), ConfigWithSavedPasswords(port));
        TfrmQuillstep &w = f.start();
        QVERIFY(store.reads.isEmpty());

        // The Post menu fetches the blogs of every account; nothing listens on their port.
        w.mnuPostandpublishClick();
        QCOMPARE(store.reads.size(), 3);
        for (const QString &read : std::as_const(store.reads))
            QVERIFY2(read.endsWith(u" off screen"_s), qPrintable(read));
        QVERIFY2(f.prompts.inputs.isEmpty(), qPrintable(f.prompts.inputs.join(u", "_s)));
        QCOMPARE(w.accounts[0]->password, u"ann's secret"_s);
        QCOMPARE(w.accounts[1]->password, u"bob's secret"_s);
        QVERIFY2(w.txtLog->toPlainText().contains(u"Unable to get blogs from ANN: "_s),
                 qPrintable(w.txtLog->toPlainText()));
        QVERIFY(!w.SavedPasswordsPending());

        MemoryCredentials kept;
        Fixture g;
        kept.passwords = store.passwords;
        g.credentials = &kept;
        WriteFile(g.path(u"quillstep.xml"_s), ConfigWithSavedPasswords(port));
        g.start();
        g.stop();
        QCOMPARE(kept.reads.size(), 3);
        QCOMPARE(kept.writes, (QStringList{keys[2] + u"=proxy secret"_s, keys[0] + u"=ann's secret"_s,
                                           keys[1] + u"=bob's secret"_s}));
    }

    // A saved password the server refuses is asked for again, and the keyring keeps the saved one
    // until a typed one works: a cancelled box or a password refused again leaves it as it was.
    void refusedPasswordStaysOutOfTheKeyring_data()
    {
        QTest::addColumn<QStringList>("typed"); // into the box that asks again; none: cancelled
        QTest::addColumn<QString>("kept");      // ANN's password in the keyring after exit
        QTest::newRow("box cancelled") << QStringList() << u"ann's secret"_s;
        QTest::newRow("refused again") << QStringList{u"still wrong"_s} << u"ann's secret"_s;
        QTest::newRow("the new password works")
            << QStringList{u"ann's new secret"_s} << u"ann's new secret"_s;
    }

    void refusedPasswordStaysOutOfTheKeyring()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, kept);
        const auto login = [](const QString &password, const QString &blog) {
            return QJsonObject{{u"password"_s, password}, {u"blogs"_s, QJsonArray{peers::blogJson(1, blog)}}};
        };
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(QJsonObject{
                     {u"users"_s, QJsonObject{{u"ann"_s, login(u"ann's new secret"_s, u"Ann's"_s)},
                                              {u"bob"_s, login(u"bob's secret"_s, u"Bob's"_s)}}}}),
                 qPrintable(server.error()));
        MemoryCredentials store; // outlives the window, which writes to it when destroyed
        const QStringList keys = savedPasswordKeys(server.port());
        store.passwords = {
            {keys[0], u"ann's secret"_s}, {keys[1], u"bob's secret"_s}, {keys[2], u"proxy secret"_s}};
        Fixture f;
        f.credentials = &store;
        WriteFile(f.path(u"quillstep.xml"_s), ConfigWithSavedPasswords(server.port()));
        TfrmQuillstep &w = f.start();
        f.show();
        QTRY_VERIFY(!w.SavedPasswordsPending());

        w.publishing->publisher.DiscoverBlogs();
        QVERIFY(w.accounts[0]->passwordRefused);
        QVERIFY(f.prompts.inputs.isEmpty());
        f.prompts.inputAnswers.assign(typed.begin(), typed.end());
        w.publishing->publisher.DiscoverBlogs();
        QCOMPARE(f.prompts.inputs, QStringList{u"ANN"_s});
        QCOMPARE(w.accounts[0]->passwordRefused, kept == u"ann's secret"_s);

        f.stop();
        QCOMPARE(store.passwords.value(keys[0]), kept);
        QCOMPARE(store.passwords.value(keys[1]), u"bob's secret"_s);
        for (const QString &write : store.writes)
            QVERIFY2(!write.startsWith(keys[0] + u'=') || kept != u"ann's secret"_s, qPrintable(write));
    }

    // A keyring that cannot be reached at start but can at exit keeps the saved passwords: shutdown
    // writes only a password typed during the run, never the empty ones left by the failed read, and
    // the file still asks for every saved password at the next start.
    // A deleted account's saved password leaves the keyring when the stored files are written, and
    // only its own: the other account on the host, the proxy's and a twin with the same key stay.
    void deletedAccountsPasswordLeavesTheKeyring_data()
    {
        QTest::addColumn<bool>("twin"); // another account with ANN's host, port, path and user name
        QTest::newRow("only its own") << false;
        QTest::newRow("a twin still uses it") << true;
    }

    void deletedAccountsPasswordLeavesTheKeyring()
    {
        QFETCH(bool, twin);
        MemoryCredentials store; // outlives the window, which writes to it when destroyed
        const int port = peers::freeLocalPort();
        const QStringList keys = savedPasswordKeys(port);
        const QHash<QString, QString> saved{
            {keys[0], u"ann's secret"_s}, {keys[1], u"bob's secret"_s}, {keys[2], u"proxy secret"_s}};
        store.passwords = saved;
        Fixture f;
        f.credentials = &store;
        QByteArray config = ConfigWithSavedPasswords(port);
        if (twin) {
            const QByteArray ann = "<name>ANN</name>";
            const qsizetype start = config.indexOf("<account>");
            const qsizetype end = config.indexOf("</account>", start) + qsizetype(strlen("</account>\r\n"));
            config.insert(end, config.mid(start, end - start).replace(ann, "<name>ANN again</name>"));
        }
        WriteFile(f.path(u"quillstep.xml"_s), config);
        TfrmQuillstep &w = f.start();
        f.show();
        QTRY_VERIFY(!w.SavedPasswordsPending());
        QCOMPARE(w.accounts.size(), twin ? size_t(3) : size_t(2));
        QCOMPARE(w.accounts[0]->password, u"ann's secret"_s);

        // As the Accounts page's Delete does.
        w.state.ForgetSavedPassword(PasswordKey(*w.accounts[0]));
        w.accounts.erase(w.accounts.begin());
        f.stop();
        QHash<QString, QString> expected = saved;
        if (!twin)
            expected.remove(keys[0]);
        QCOMPARE(store.passwords, expected);
        QVERIFY(!ReadAll(f.path(u"quillstep.xml"_s)).contains("<name>ANN</name>"));
    }

    // A keyring that cannot be reached at start but can at exit keeps the saved passwords: shutdown
    // writes only a password typed during the run, never the empty ones left by the failed read, and
    // the file still asks for every saved password at the next start.
    void passwordsUnreadAtStartSurviveShutdown_data()
    {
        QTest::addColumn<QString>("typed"); // new password for ANN typed during the run; empty: none
        QTest::newRow("nothing typed") << QString();
        QTest::newRow("new password typed for one account") << u"ann's new secret"_s;
    }

    void passwordsUnreadAtStartSurviveShutdown()
    {
        QFETCH(QString, typed);
        MemoryCredentials store; // outlives the window, which writes to it when destroyed
        const int port = peers::freeLocalPort();
        const QStringList keys = savedPasswordKeys(port);
        const QHash<QString, QString> saved{
            {keys[0], u"ann's secret"_s}, {keys[1], u"bob's secret"_s}, {keys[2], u"proxy secret"_s}};
        store.passwords = saved;
        store.reachable = false;
        Fixture f;
        f.credentials = &store;
        WriteFile(f.path(u"quillstep.xml"_s), ConfigWithSavedPasswords(port));
        TfrmQuillstep &w = f.start();
        f.show();
        QTRY_VERIFY(!w.SavedPasswordsPending());
        QVERIFY(w.accounts[0]->password.isEmpty());
        if (!typed.isEmpty())
            w.accounts[0]->password = typed;

        store.reachable = true;
        f.stop();
        QHash<QString, QString> expected = saved;
        if (!typed.isEmpty())
            expected.insert(keys[0], typed);
        QCOMPARE(store.passwords, expected);
        QCOMPARE(store.writes, typed.isEmpty() ? QStringList() : QStringList{keys[0] + u'=' + typed});

        QFile file(f.path(u"quillstep.xml"_s));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        QCOMPARE(written.count("<password save=\"-1\"></password>"), 2);
        QVERIFY(written.contains("<username>pu</username>\r\n<password></password>"));
    }

    // Passwords an older file holds as text stay there, exactly as stored, while the keyring cannot
    // be reached (one box at start says so), and move into the keyring on the first run where it
    // answers. A password changed during the run never goes into the file.
    void passwordsInFileTextWaitForTheKeyring_data()
    {
        QTest::addColumn<bool>("accountInText");
        QTest::addColumn<bool>("proxyInText");
        QTest::addColumn<bool>("reachable"); // at start and at exit of the first run
        QTest::addColumn<QString>("typed");  // account password typed during the first run; empty: none
        QTest::newRow("account password, keyring unreachable") << true << false << false << QString();
        QTest::newRow("proxy password, keyring unreachable") << false << true << false << QString();
        QTest::newRow("both passwords, keyring unreachable") << true << true << false << QString();
        QTest::newRow("both passwords, keyring reachable") << true << true << true << QString();
        QTest::newRow("account password changed, keyring unreachable")
            << true << true << false << u"typed this run"_s;
    }

    void passwordsInFileTextWaitForTheKeyring()
    {
        QFETCH(bool, accountInText);
        QFETCH(bool, proxyInText);
        QFETCH(bool, reachable);
        QFETCH(QString, typed);
        // Entities, a character reference and inner blanks: the text goes back as it was.
        const QByteArray accountText = accountInText ? " it&apos;s &amp; &#163;  mine " : "";
        const QString accountPassword = accountInText ? u"it's & \u00A3 mine"_s : QString();
        const QByteArray proxyText = proxyInText ? "p&lt;x&gt;" : "";
        const QString proxyPassword = proxyInText ? u"p<x>"_s : QString();
        const QString accountKey = u"account:me@blog.example:80/api/"_s;
        const QString proxyKey = u"proxy:pu@proxy.example"_s;
        const QString box = u"Quillstep|The desktop keyring cannot be reached, so the passwords kept in "
                            "quillstep.xml stay there until it can."_s;

        MemoryCredentials store; // outlives the windows, which write to it when destroyed
        store.reachable = reachable;
        Fixture f;
        f.credentials = &store;
        WriteFile(f.path(u"quillstep.xml"_s), ConfigWithPasswordText(accountText, proxyText));
        TfrmQuillstep &w = f.start();
        f.show();
        QTRY_VERIFY(!w.SavedPasswordsPending());
        QCOMPARE(w.accounts[0]->password, accountPassword);
        QCOMPARE(w.settings.basicAuthPassword, proxyPassword);
        QCOMPARE(f.prompts.messages, reachable ? QStringList() : QStringList{box});
        if (!typed.isEmpty())
            w.accounts[0]->password = typed;
        f.stop();
        QCOMPARE(f.prompts.messages, reachable ? QStringList() : QStringList{box}); // once per run

        QByteArray written = ReadAll(f.path(u"quillstep.xml"_s));
        const bool accountKept = accountInText && !reachable && typed.isEmpty();
        const bool proxyKept = proxyInText && !reachable;
        QVERIFY2(written.contains("<password save=\"-1\">" + (accountKept ? accountText : QByteArray()) +
                                  "</password>"),
                 written.constData());
        QVERIFY2(written.contains("<username>pu</username>\r\n<password>" +
                                  (proxyKept ? proxyText : QByteArray()) + "</password>"),
                 written.constData());
        QVERIFY(!written.contains("typed"));
        if (reachable) {
            QCOMPARE(store.passwords.value(accountKey), accountPassword);
            QCOMPARE(store.passwords.value(proxyKey), proxyPassword);
        } else {
            QVERIFY(store.writes.isEmpty());
        }

        // The next run reaches the keyring: what the file still held moves into it and out of the file.
        store.reachable = true;
        f.prompts.messages.clear();
        TfrmQuillstep &next = f.start();
        f.show();
        QTRY_VERIFY(!next.SavedPasswordsPending());
        const QString accountNow = typed.isEmpty() ? accountPassword : QString(); // a typed one was not kept
        QCOMPARE(next.accounts[0]->password, accountNow);
        QCOMPARE(next.settings.basicAuthPassword, proxyPassword);
        f.stop();
        QVERIFY(f.prompts.messages.isEmpty());
        QCOMPARE(store.passwords.value(accountKey), accountNow);
        QCOMPARE(store.passwords.value(proxyKey), proxyPassword);
        written = ReadAll(f.path(u"quillstep.xml"_s));
        QVERIFY2(written.contains("<password save=\"-1\"></password>"), written.constData());
        QVERIFY2(written.contains("<username>pu</username>\r\n<password></password>") == proxyInText,
                 written.constData());
    }

    // Without the test hook the Tools items open the real options dialog on their page.
    void realOptionsDialogOpensOnItsPage()
    {
        Fixture f;
        WriteFile(f.path(u"quillstep.xml"_s), ConfigWithAccount("<Options logLevel=\"1\">"));
        TMainWindowSeams seams;
        seams.prompts = &f.prompts;
        TfrmQuillstep w(f.dir.path(), seams);
        QList<int> pages;
        const auto closeWhenOpen = [&pages] {
            QTimer::singleShot(0, [&pages] {
                auto *dialog = qobject_cast<TfrmOptions *>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                QCOMPARE(dialog->windowTitle(), u"Configure Quillstep"_s);
                pages << dialog->pcOptions->currentIndex();
                dialog->reject();
            });
        };
        for (QAction *item : {w.mnuAccounts, w.mnuAddressBook, w.mnuOptions}) {
            closeWhenOpen();
            item->trigger();
        }
        QCOMPARE(pages, (QList<int>{0, 1, 2}));
        QCOMPARE(w.accounts.size(), size_t(1));
    }
};

// Makes a main function with an application object for widgets and runs the slots above. The moc
// file has to be included after the class, because a class with Q_OBJECT defined in a source file
// has no header from which that code would be built.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
