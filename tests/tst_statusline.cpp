// What the main window's status line says when the Spell Check command ends and when the music
// button finds no music. Runs on a private session bus (dbus-run-session) with the test's own
// media players.
#include "core/edit/NowPlaying.h"
#include "gui/edit/SpellingDialog.h"
#include "gui/main/MainWindow.h"
#include "gui/widgets/BlogEditor.h"

#include "TestSeams.h"
#include "peers/MprisPlayer.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The main window in a temporary program folder whose dictionary folder holds an "english"
// dictionary of a few words.
struct WindowRig
{
    // Declared before the window, so destroyed after it: the folder, the prompts and the
    // credentials are still there while the window shuts down.
    QTemporaryDir dir;
    RecordingPrompts prompts;
    NoCredentials credentials;
    std::unique_ptr<TfrmQuillstep> window;

    // The dictionary is written before the window is made, so it is already in place when the
    // window starts. The folder is passed with a trailing slash, which QTemporaryDir::path() does
    // not supply.
    WindowRig()
    {
        QDir(dir.path()).mkpath(u"dict"_s);
        QFile words(dir.filePath(u"dict/english.1-0-0.dic"_s));
        if (words.open(QIODevice::WriteOnly))
            words.write("hello\r\nworld\r\n");
        TMainWindowSeams seams = RecordingSeams(prompts, credentials);
        window = std::make_unique<TfrmQuillstep>(dir.path() + u'/', std::move(seams));
    }
};

// Answers each spelling dialog shown with the next button; records the words asked about.
class SpellingAnswers : public QObject
{
public:
    explicit SpellingAnswers(QList<QPushButton * TfrmSpelling::*> buttons) : m_buttons(std::move(buttons))
    {
        // Polls from a timer because the command is still running while its modal dialog is open.
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *dialog = qobject_cast<TfrmSpelling *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            // Recorded before the click closes the dialog. Once the buttons run out Cancel is
            // pressed, so a surplus dialog shows up as an extra word in asked and does not hang
            // the test.
            asked << dialog->txtSpell->text();
            (dialog->*(m_buttons.isEmpty() ? &TfrmSpelling::btnCancel : m_buttons.takeFirst()))->click();
        });
        m_timer.start(5);
    }
    QStringList asked;

private:
    QList<QPushButton * TfrmSpelling::*> m_buttons;
    QTimer m_timer;
};

} // namespace

using Buttons = QList<QPushButton * TfrmSpelling::*>;

class TestStatusLine : public QObject
{
    Q_OBJECT

private slots:
    void spellCheckSaysWhenItEnds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Buttons>("answers");
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("no unknown word") << u"hello world"_s << Buttons{} << QStringList{};
        QTest::newRow("every word answered")
            << u"helo world wrld"_s << Buttons{&TfrmSpelling::btnIgnore, &TfrmSpelling::btnIgnoreAll}
            << QStringList{u"helo"_s, u"wrld"_s};
        // Cancelling at helo ends the check, so wrld is never asked about.
        QTest::newRow("cancelled") << u"helo wrld"_s << Buttons{&TfrmSpelling::btnCancel}
                                   << QStringList{u"helo"_s};
    }

    void spellCheckSaysWhenItEnds()
    {
        QFETCH(QString, text);
        QFETCH(Buttons, answers);
        QFETCH(QStringList, asked);
        WindowRig rig;
        TfrmQuillstep &w = *rig.window;
        w.txtBlog->setText(text);
        // Brings the action's state up to date with the text just set, so that it is enabled
        // before it is triggered.
        w.actSpellCheckUpdate();
        QVERIFY(w.actSpellCheck->isEnabled());
        // A known starting text, so the one compared after the command can only have come from it.
        QCOMPARE(w.StatusText(), u"Editing Blog"_s);

        SpellingAnswers answering(answers);
        // Runs the whole check, dialogs included, before it returns.
        w.actSpellCheck->trigger();
        QCOMPARE(answering.asked, asked);
        // The same words whether nothing was found, everything was answered or the check was
        // cancelled, and no message box besides.
        QCOMPARE(w.StatusText(), u"Spell check complete"_s);
        QVERIFY(rig.prompts.messages.isEmpty());
        QVERIFY(rig.prompts.errors.isEmpty());
    }

    void musicButtonWithoutMusic_data()
    {
        QTest::addColumn<QString>("player"); // empty: none on the bus
        QTest::addColumn<QString>("status");
        QTest::newRow("no media player") << QString() << NowPlayingNotRunningText;
        QTest::newRow("player paused") << u"Paused"_s << NowPlayingNotPlayingText;
        QTest::newRow("player stopped") << u"Stopped"_s << NowPlayingNotPlayingText;
    }

    // Whatever the log level, the status line says why the music field stayed as it was.
    void musicButtonWithoutMusic()
    {
        QFETCH(QString, player);
        QFETCH(QString, status);
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "the test needs a (private) session bus");
        // Keeps the player on the bus until the test ends; it stays null in the row without a
        // player.
        std::unique_ptr<RunningPlayer> running;
        if (!player.isEmpty()) {
            // The player offers a title even though it is not playing, so the test would notice if
            // that title were copied into the field.
            running = std::make_unique<RunningPlayer>(u"org.mpris.MediaPlayer2.test"_s, player,
                                                      QVariantMap{{u"xesam:title"_s, u"Song"_s}});
            QVERIFY(running->registered());
        }
        WindowRig rig;
        TfrmQuillstep &w = *rig.window;
        // Stands for the user's own entry, which a press of the button without music must leave
        // alone.
        w.txtMusic->setText(u"what I typed"_s);
        w.btnMusic->click();
        QCOMPARE(w.StatusText(), status);
        QCOMPARE(w.txtMusic->text(), u"what I typed"_s);
        QVERIFY(rig.prompts.errors.isEmpty());
    }

    void musicButtonHint()
    {
        WindowRig rig;
        QCOMPARE(rig.window->btnMusic->toolTip(),
                 u"Press here to get the music now playing in your media player."_s);
    }

    void musicButtonWithMusic()
    {
        // Registered before the button is pressed. The artist is a list, as MPRIS metadata has it,
        // and ends up in front of the title with a dash between them.
        RunningPlayer running(
            u"org.mpris.MediaPlayer2.test"_s, u"Playing"_s,
            {{u"xesam:title"_s, u"Blue Monday"_s}, {u"xesam:artist"_s, QStringList{u"New Order"_s}}});
        QVERIFY(running.registered());
        WindowRig rig;
        TfrmQuillstep &w = *rig.window;
        // Set by hand so that the last comparison shows that a successful press leaves the status
        // line alone.
        w.SetStatusText(u"Editing Blog"_s);
        w.btnMusic->click();
        QCOMPARE(w.txtMusic->text(), u"New Order - Blue Monday"_s);
        QCOMPARE(w.StatusText(), u"Editing Blog"_s);
    }
};

// The window needs a QApplication, which this macro creates before it runs the slots.
QTEST_MAIN(TestStatusLine)
#include "tst_statusline.moc"
