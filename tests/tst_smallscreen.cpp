// Windows shown on a small screen: 1280x800 at a scale factor of 2 leaves 640x400 pixels. The
// offscreen platform is given such a screen (with window frames) before the application starts.
#include "ProgramWindows.h"
#include "TestSeams.h"
#include "core/store/PostHistory.h"
#include "gui/edit/FindReplace.h"
#include "gui/edit/InsertDialog.h"
#include "gui/edit/SpellingDialog.h"
#include "gui/main/AboutDialog.h"
#include "gui/main/HelpWindow.h"
#include "gui/main/HistoryWindow.h"
#include "gui/options/OptionsContext.h"
#include "gui/options/OptionsDialog.h"
#include "gui/publish/CopiesDialog.h"
#include "gui/publish/OpenPostDialog.h"
#include "gui/publish/PostDialog.h"
#include "gui/widgets/ScreenFit.h"
#include "gui/widgets/SpinEdit.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

// Shows each program window named in a table on a simulated 640x400 screen and checks that its
// frame and its push buttons fit. The screen comes from a JSON file that main writes and names in
// the environment before the application object exists, so the slots depend on that start. One
// slot confirms the screen size on which the others rest. The options dialog is then examined by
// itself: its content must scroll, and a walk with the Tab key must bring what it reaches into
// view.
class TestSmallScreen : public QObject
{
    Q_OBJECT

private slots:
    void screenIsSmall()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(640, 400));
    }

    void dialogOnScreen_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QSize>("documented"); // the size kept where there is room; empty: none
        QTest::newRow("options") << u"options"_s << QSize();
        QTest::newRow("post") << u"post"_s << QSize(305, 302);
        QTest::newRow("copies") << u"copies"_s << QSize(420, 300);
        QTest::newRow("open from blog") << u"open from blog"_s << QSize(460, 320);
        QTest::newRow("insert") << u"insert"_s << QSize();
        QTest::newRow("find") << u"find"_s << QSize();
        QTest::newRow("spelling") << u"spelling"_s << QSize(380, 260);
        QTest::newRow("history") << u"history"_s << QSize();
        QTest::newRow("user guide") << u"user guide"_s << QSize();
        QTest::newRow("about") << u"about"_s << QSize();
    }
    void dialogOnScreen()
    {
        QFETCH(QString, dialog);
        QFETCH(QSize, documented);
        TProgramWindows windows;
        // Declared after windows, so the window is destroyed first, while windows still exists.
        const std::unique_ptr<QWidget> window = windows.Make(dialog);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QRect available = window->screen()->availableGeometry();
        // The frame counts too: a client area 400 pixels high would fit by itself, but not with a
        // title bar added.
        QVERIFY2(available.contains(window->frameGeometry()),
                 qPrintable(u"%1,%2 %3x%4"_s.arg(window->frameGeometry().x())
                                .arg(window->frameGeometry().y())
                                .arg(window->frameGeometry().width())
                                .arg(window->frameGeometry().height())));
        // QSize() is -1x-1 and therefore empty, so rows such as "options" skip this. size() leaves
        // out the frame.
        if (!documented.isEmpty())
            QCOMPARE(window->size(), documented);
        // The buttons that end or drive the dialog are on the screen (a page that scrolls brings its
        // own into view).
        for (QPushButton *button : window->findChildren<QPushButton *>()) {
            // Climbs from the button through its parents; one inside a scrolling page may lie out
            // of view and is exempt.
            bool onPage = false;
            for (QWidget *up = button; up && !onPage; up = up->parentWidget())
                onPage = qobject_cast<TPageScrollArea *>(up) != nullptr;
            if (!button->isVisible() || onPage)
                continue;
            const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
            QVERIFY2(available.contains(place), qPrintable(button->text()));
        }
    }

    void optionsPagesScroll()
    {
        TProgramWindows windows;
        TfrmOptions dialog(windows.context);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *area = dialog.findChild<TPageScrollArea *>();
        QVERIFY(area);
        // Without overflow the walk below would prove nothing about scrolling.
        QVERIFY(area->WholeSize().height() > area->height());
        QVERIFY(area->verticalScrollBar()->isVisible());
        QCOMPARE(area->focusPolicy(), Qt::NoFocus);
        // Tab through the Options page: each control it reaches is scrolled into view.
        dialog.pcOptions->setCurrentIndex(GeneralOptionsPage);
        // focusWidget() returns null while no window of the application is active.
        dialog.activateWindow();
        dialog.txtLogLevel->setFocus();
        QSet<QWidget *> seen;
        bool belowFold = false;
        // Forty steps bound the walk; it ends earlier when focus leaves the page control or comes
        // back to a control already seen.
        for (int i = 0; i < 40; ++i) {
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused);
            if (!dialog.pcOptions->isAncestorOf(focused) || seen.contains(focused))
                break;
            seen.insert(focused);
            // Page coordinates, which scrolling does not change: a 20-pixel control at y 420 has
            // its bottom at 439, below the fold of a 300-pixel viewport.
            const QRect place(focused->mapTo(area->widget(), QPoint(0, 0)), focused->size());
            belowFold = belowFold || place.bottom() > area->viewport()->height();
            // Viewport coordinates, which do move with scrolling; a partly shown control passes.
            const QRect shown(focused->mapTo(area->viewport(), QPoint(0, 0)), focused->size());
            QVERIFY2(area->viewport()->rect().intersects(shown), qPrintable(focused->objectName()));
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        QVERIFY(belowFold); // the walk reached controls that had to be scrolled to
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    }
};

int main(int argc, char **argv)
{
    // A 640x400 screen whose windows get frames, as a window manager adds.
    QTemporaryDir folder;
    const QString config = folder.filePath(u"screen.json"_s);
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 2;
    file.write(R"({"windowFrameMargins": true,
                   "screens": [{"name": "small", "x": 0, "y": 0, "width": 640, "height": 400,
                                "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    // Flushes the buffered text, which the platform plugin reads while QApplication is
    // constructed.
    file.close();
    // Has to precede QApplication, whose constructor picks the platform plugin. The folder
    // outlives app because it is declared first.
    qputenv("QT_QPA_PLATFORM", (u"offscreen:configfile="_s + config).toLocal8Bit());
    QApplication app(argc, argv);
    TestSmallScreen test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_smallscreen.moc"
