// The preview beside the editor, in the main window on the offscreen platform: switched on and
// off, remembered, following the typing only once the pause ends, and idle while it is not seen.
#include "core/store/BloggerAccount.h"
#include "gui/main/LogPane.h"
#include "gui/main/MainWindow.h"
#include "gui/main/PreviewBeside.h"
#include "gui/publish/PreviewPane.h"
#include "gui/widgets/BlogEditor.h"

#include "TestFiles.h"
#include "TestSeams.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

// A configuration with one account (so no options dialog is asked for) and the given lines in
// its options.
QByteArray Config(const QByteArray &options = {})
{
    return "<?xml version=\"1.0\"?>\r\n<Quillstep>\r\n<Options logLevel=\"0\">\r\n" + options +
           "</Options>\r\n<Accounts>\r\n<account>\r\n<name>Mine</name>\r\n<host "
           "port=\"80\">blog.example</host>"
           "\r\n<uri>/api/</uri>\r\n<username>me</username>\r\n</account>\r\n</Accounts>\r\n</Quillstep>\r\n";
}

// One window in its own program folder, on screen, with the plain preview (so its text can be read).
struct Fixture
{
    TestFiles::ScratchCurrentFolder folder;
    RecordingPrompts prompts;
    NoCredentials credentials;
    std::unique_ptr<TfrmQuillstep> window;

    explicit Fixture(const QByteArray &config = Config())
    {
        QFile file(path(u"quillstep.xml"_s));
        if (file.open(QIODevice::WriteOnly))
            file.write(config);
    }
    QString path(const QString &name) const { return folder.filePath(name); }

    TfrmQuillstep &start()
    {
        window = std::make_unique<TfrmQuillstep>(folder.path(), RecordingSeams(prompts, credentials));
        window->wbPreview->SetPluginSearchPaths({path(u"no-plugin-here"_s)});
        beside().pane->SetPluginSearchPaths({path(u"no-plugin-here"_s)});
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("the window was not exposed");
        return *window;
    }
    TPreviewBeside &beside() const { return *window->previewBeside; }
    // Destroys the window, which writes the stored files.
    void stop() { window.reset(); }

    // Ends the pause now, as its timer would: only when it runs.
    bool endPause() const
    {
        QTimer *pause = beside().pause;
        if (!pause->isActive())
            return false;
        pause->stop();
        return QMetaObject::invokeMethod(pause, "timeout");
    }
    // The text of the preview beside the editor, once its last load has been reported.
    QString besideText() const
    {
        QTextBrowser *plain = beside().pane->PlainView();
        return plain ? plain->toPlainText() : QString();
    }
};

// Drags the splitter's handle by dx pixels, as the user does with the mouse.
void DragHandle(QSplitter *splitter, int dx)
{
    QSplitterHandle *handle = splitter->handle(1);
    const QPoint start = handle->rect().center();
    const auto send = [handle](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, handle->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(handle, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(dx / 2, 0), Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(dx, 0), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, start + QPoint(dx, 0), Qt::NoButton);
}

} // namespace

class TestPreviewBeside : public QObject
{
    Q_OBJECT

private slots:
    // The command sits in the Tools menu; on, the preview stands beside the editor on the entry's
    // page while the Preview tab stays; off, the page is the editor alone again.
    void switchedOnAndOff()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        TPreviewBeside &beside = f.beside();
        QAction *command = beside.actPreviewBeside;
        QVERIFY(w.mnuTools->actions().contains(command));
        QVERIFY(command->isCheckable());
        QVERIFY(!command->isChecked());
        QVERIFY(!command->statusTip().isEmpty());
        QVERIFY(!beside.pane->isVisible());
        QVERIFY(!w.settings.previewBeside);

        command->trigger();
        QVERIFY(command->isChecked());
        QVERIFY(w.settings.previewBeside);
        QVERIFY(beside.pane->isVisible());
        QVERIFY(w.txtBlog->isVisible());
        QCOMPARE(beside.splitter->indexOf(w.txtBlog), 0);
        QCOMPARE(beside.splitter->indexOf(beside.pane), 1);
        QVERIFY(beside.pane->width() > 0);
        QVERIFY(w.txtBlog->width() > 0);
        QCOMPARE(w.pcTabs->count(), 3);
        QCOMPARE(w.pcTabs->tabText(1), u"Preview"_s);

        command->trigger();
        QVERIFY(!command->isChecked());
        QVERIFY(!w.settings.previewBeside);
        QVERIFY(!beside.pane->isVisible());
        QVERIFY(w.txtBlog->isVisible());
        QVERIFY(f.prompts.errors.isEmpty());
    }

    // The switch and the divider's place are written to the settings file and read back at the
    // next start.
    void rememberedAcrossRuns()
    {
        Fixture f;
        QList<int> moved;
        {
            TfrmQuillstep &w = f.start();
            f.beside().actPreviewBeside->trigger();
            const QList<int> before = f.beside().splitter->sizes();
            DragHandle(f.beside().splitter, -60);
            moved = f.beside().splitter->sizes();
            QVERIFY2(moved[0] < before[0], qPrintable(u"%1 -> %2"_s.arg(before[0]).arg(moved[0])));
            QCOMPARE(w.settings.previewBesideSizes, moved);
            f.stop();
        }
        const QByteArray written = ReadAll(f.path(u"quillstep.xml"_s));
        const QByteArray line = "<previewbeside shown=\"true\" sizes=\"" + QByteArray::number(moved[0]) +
                                ',' + QByteArray::number(moved[1]) + "\"/>";
        QVERIFY2(written.contains(line), written.constData());

        TfrmQuillstep &again = f.start();
        QVERIFY(f.beside().actPreviewBeside->isChecked());
        QVERIFY(f.beside().pane->isVisible());
        QCOMPARE(again.settings.previewBesideSizes, moved);
        // The divider stands where it was, up to the pixel the page's own layout may take or give.
        const QList<int> restored = f.beside().splitter->sizes();
        const double share = double(restored[0]) / (restored[0] + restored[1]);
        QVERIFY2(qAbs(share - double(moved[0]) / (moved[0] + moved[1])) < 0.01,
                 qPrintable(u"%1,%2"_s.arg(restored[0]).arg(restored[1])));

        // Switched off, it stays off at the next start; the divider's place is kept for later.
        f.beside().actPreviewBeside->trigger();
        f.stop();
        QVERIFY(ReadAll(f.path(u"quillstep.xml"_s)).contains("<previewbeside shown=\"false\""));
        f.start();
        QVERIFY(!f.beside().actPreviewBeside->isChecked());
        QVERIFY(!f.beside().pane->isVisible());
    }

    // On in the settings, the pane shows the entry once the window is on screen; held, it waits.
    void shownAtStartAfterTheHold()
    {
        Fixture f(Config("<previewbeside shown=\"true\"/>\r\n"));
        f.start();
        TPreviewBeside &beside = f.beside();
        QVERIFY(beside.actPreviewBeside->isChecked());
        QTRY_COMPARE(beside.Refreshes(), 1);
        QVERIFY(ReadAll(f.path(u"preview.html"_s)).contains("<h1>"));

        beside.Hold(true);
        f.window->txtBlog->setText(u"held back"_s);
        QVERIFY(f.endPause());
        QTest::qWait(0);
        QCOMPARE(beside.Refreshes(), 1);
        beside.Hold(false);
        QTRY_COMPARE(beside.Refreshes(), 2);
        QTRY_VERIFY(f.besideText().contains(u"held back"_s));
    }

    // A settings file from before the preview beside the editor starts with it off.
    void oldSettingsFileReadsAsOff()
    {
        Fixture f(Config("<editor zoom=\"1\"/>\r\n"));
        TfrmQuillstep &w = f.start();
        QVERIFY(!w.settings.previewBeside);
        QVERIFY(!f.beside().actPreviewBeside->isChecked());
        QVERIFY(!f.beside().pane->isVisible());
        QCOMPARE(f.beside().Refreshes(), 0);
        f.stop();
        QVERIFY(!ReadAll(f.path(u"quillstep.xml"_s)).contains("previewbeside"));
    }

    // Keys only restart the pause; the page is written once, when it ends, with all of them.
    void typingShowsOnlyAfterThePause()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        TPreviewBeside &beside = f.beside();
        w.txtTitle->setText(u"Title"_s);
        beside.actPreviewBeside->trigger();
        // Switched on, it shows the entry as it is at once.
        QTRY_COMPARE(beside.Refreshes(), 1);
        QTRY_VERIFY(f.besideText().startsWith(u"Title"_s));
        QVERIFY(!beside.pause->isActive());

        w.txtBlog->setFocus();
        QTest::keyClicks(w.txtBlog, u"hello"_s);
        QCOMPARE(w.txtBlog->text(), u"hello"_s);
        QVERIFY(beside.pause->isActive());
        QCOMPARE(beside.pause->interval(), TPreviewBeside::PauseMilliseconds);
        QCOMPARE(beside.Refreshes(), 1);
        QVERIFY(!f.besideText().contains(u"hello"_s));

        QVERIFY(f.endPause());
        QCOMPARE(beside.Refreshes(), 2);
        QVERIFY(ReadAll(f.path(u"preview.html"_s)).contains("hello"));
        QTRY_VERIFY(f.besideText().contains(u"hello"_s));
        QVERIFY(!beside.pause->isActive());
        QVERIFY(!f.endPause());
        QCOMPARE(beside.Refreshes(), 2);

        // The title counts as typing too.
        QTest::keyClicks(w.txtTitle, u"d"_s);
        QCOMPARE(beside.Refreshes(), 2);
        QVERIFY(f.endPause());
        QCOMPARE(beside.Refreshes(), 3);
        QTRY_VERIFY(f.besideText().startsWith(u"Titled"_s));

        // So do the further fields, which an account's copy shows.
        w.actEntryFields->trigger();
        QTest::keyClicks(w.entryPage.Fields().txtTags, u"walks"_s);
        QCOMPARE(beside.Refreshes(), 3);
        QVERIFY(f.endPause());
        QCOMPARE(beside.Refreshes(), 4);
        QVERIFY(f.prompts.errors.isEmpty());
    }

    // Off, behind another tab or pushed to nothing by the divider, the pane writes no page while
    // the user types; it catches up once, when it is seen again.
    void unseenDoesNoWork_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("switched off") << u"off"_s;
        QTest::newRow("behind the Preview tab") << u"tab"_s;
        QTest::newRow("collapsed") << u"collapsed"_s;
    }

    void unseenDoesNoWork()
    {
        QFETCH(QString, how);
        Fixture f;
        TfrmQuillstep &w = f.start();
        TPreviewBeside &beside = f.beside();
        beside.actPreviewBeside->trigger();
        QTRY_COMPARE(beside.Refreshes(), 1);
        const QList<int> open = beside.splitter->sizes();

        if (how == u"off")
            beside.actPreviewBeside->trigger();
        else if (how == u"tab")
            w.pcTabs->setCurrentWidget(w.TabSheet2);
        else
            beside.splitter->setSizes({open[0] + open[1], 0});
        QVERIFY(!beside.Seen());
        const int tabPages = how == u"tab" ? 1 : 0;

        w.txtBlog->setText(u"first"_s);
        w.txtBlog->append(u" second"_s);
        w.txtTitle->setText(u"unseen"_s);
        QVERIFY(!beside.pause->isActive());
        QVERIFY(!f.endPause());
        QTest::qWait(0);
        QCOMPARE(beside.Refreshes(), 1);
        // The Preview tab itself is not held back.
        if (tabPages)
            QVERIFY(!ReadAll(f.path(u"preview.html"_s)).contains("unseen"));

        if (how == u"off")
            beside.actPreviewBeside->trigger();
        else if (how == u"tab")
            w.pcTabs->setCurrentWidget(w.TabSheet1);
        else
            beside.splitter->setSizes(open);
        QTRY_COMPARE(beside.Refreshes(), 2);
        QTRY_VERIFY(f.besideText().contains(u"first second"_s));
        QVERIFY(f.besideText().startsWith(u"unseen"_s));
        QTest::qWait(0);
        QCOMPARE(beside.Refreshes(), 2);
        QVERIFY(f.prompts.errors.isEmpty());
    }

    // Both previews show the same "Preview as" choice, whichever of them it was made in.
    void previewAsIsShared()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        TPreviewBeside &beside = f.beside();
        auto press =
            std::make_unique<tbloggeraccount>(u"press.example.org"_s, 80, u"/xmlrpc.php"_s, u"ann"_s);
        press->name = u"Press"_s;
        press->blogInterface = BlogInterface::WordPress;
        w.accounts.push_back(std::move(press));
        w.txtBlog->setText(u"Before<cut text=\"Go on\">After</cut>"_s);
        beside.actPreviewBeside->trigger();
        QTRY_COMPARE(beside.Refreshes(), 1);
        QComboBox *besideChoice = beside.pane->PreviewAsBox();
        QVERIFY(besideChoice->isVisibleTo(beside.pane));
        QCOMPARE(besideChoice->count(), 3);

        besideChoice->setCurrentIndex(2);
        emit besideChoice->activated(2);
        QCOMPARE(beside.Refreshes(), 2);
        QCOMPARE(beside.pane->PreviewAccount(), 1);
        QCOMPARE(w.wbPreview->PreviewAccount(), 1);
        QTRY_VERIFY(f.besideText().contains(u"Go on"_s));

        w.pcTabs->setCurrentWidget(w.TabSheet2);
        QCOMPARE(w.wbPreview->PreviewAccount(), 1);
        QTRY_VERIFY(w.wbPreview->PlainView()->toPlainText().contains(u"Go on"_s));
        QComboBox *tabChoice = w.wbPreview->PreviewAsBox();
        tabChoice->setCurrentIndex(0);
        emit tabChoice->activated(0);
        QCOMPARE(beside.pane->PreviewAccount(), -1);
        // Behind the tab the pane does not write its page; it does when its page is shown again.
        QCOMPARE(beside.Refreshes(), 2);
        w.pcTabs->setCurrentWidget(w.TabSheet1);
        QTRY_COMPARE(beside.Refreshes(), 3);
        QTRY_VERIFY(!f.besideText().contains(u"Go on"_s));
        QVERIFY(f.prompts.errors.isEmpty());
    }

    // When the web view cannot start, the log says why once, whichever preview was shown first.
    void webViewThatCannotStartIsLoggedOnce_data()
    {
        QTest::addColumn<bool>("besideFirst");
        QTest::newRow("beside the editor first") << true;
        QTest::newRow("the Preview tab first") << false;
    }

    void webViewThatCannotStartIsLoggedOnce()
    {
        QFETCH(bool, besideFirst);
        Fixture f;
        TfrmQuillstep &w = f.start();
        const auto showTab = [&] {
            w.pcTabs->setCurrentWidget(w.TabSheet2);
            w.pcTabs->setCurrentWidget(w.TabSheet1);
        };
        const auto showBeside = [&] {
            f.beside().actPreviewBeside->trigger();
            QTRY_COMPARE(f.beside().Refreshes(), 1);
        };
        if (besideFirst) {
            showBeside();
            showTab();
        } else {
            showTab();
            showBeside();
        }
        QVERIFY(w.wbPreview->PlainView());
        QVERIFY(f.beside().pane->PlainView());
        QCOMPARE(w.txtLog->toPlainText().count(u"The web preview cannot start: "_s), 1);
    }

    // A page shown again keeps the share of it that was scrolled past.
    void scrollPlaceKept()
    {
        Fixture f;
        TfrmQuillstep &w = f.start();
        TPreviewBeside &beside = f.beside();
        QStringList lines;
        for (int line = 0; line < 300; ++line)
            lines << u"line %1"_s.arg(line);
        w.txtBlog->setText(lines.join(u"\r\n"_s));
        beside.actPreviewBeside->trigger();
        QTRY_COMPARE(beside.Refreshes(), 1);
        QTRY_VERIFY(f.besideText().contains(u"line 299"_s));
        QScrollBar *bar = beside.pane->PlainView()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum() / 2);
        const double ratio = double(bar->value()) / bar->maximum();

        w.txtBlog->append(u"\r\nline 300"_s);
        QVERIFY(f.endPause());
        QTRY_VERIFY(f.besideText().contains(u"line 300"_s));
        QTRY_VERIFY(qAbs(double(bar->value()) / bar->maximum() - ratio) < 0.02);
    }
};

QTEST_MAIN(TestPreviewBeside)
#include "tst_previewbeside.moc"
