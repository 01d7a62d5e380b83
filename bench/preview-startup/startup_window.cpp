// A window like the main window (tabs, the editor, a Preview tab), built three ways to measure
// what the web engine costs at start-up: without it, with Qt WebEngine linked in, and with the
// preview pane that loads the web view plugin on first use. Prints, after the window is first
// exposed: the time since launch (QS_LAUNCH_NS, CLOCK_REALTIME nanoseconds set by the caller)
// and the resident memory. With --preview it then shows a page on the Preview tab and prints
// the same figures once it has loaded.

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <ctime>

#ifdef QS_LINK_WEBENGINE
#include <QWebEngineView>
#endif
#ifdef QS_WITH_PANE
#include "gui/publish/PreviewPane.h"
#endif

using namespace Qt::StringLiterals;

namespace {

qint64 NowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

qint64 g_launch = 0;

double MsSinceLaunch()
{
    return double(NowNs() - g_launch) / 1e6;
}

long RssKb()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Calls back once, when the window is first exposed.
class ExposeWatcher : public QObject
{
public:
    explicit ExposeWatcher(std::function<void()> shown) : m_shown(std::move(shown)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_shown && event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            auto shown = std::move(m_shown);
            m_shown = nullptr;
            QTimer::singleShot(0, shown);
        }
        return false;
    }

private:
    std::function<void()> m_shown;
};

} // namespace

int main(int argc, char *argv[])
{
    g_launch = qEnvironmentVariableIntValue("QS_LAUNCH_NS") ? qgetenv("QS_LAUNCH_NS").toLongLong() : NowNs();
    QApplication app(argc, argv);
    const bool preview = app.arguments().contains(u"--preview"_s);

    QMainWindow window;
    auto *tabs = new QTabWidget(&window);
    auto *editor = new QsciScintilla;
    editor->setText(u"<b>Hello</b>\r\nworld"_s);
    tabs->addTab(editor, u"Blog Entry"_s);
#ifdef QS_WITH_PANE
    auto *pane = new TPreviewPane;
    tabs->addTab(pane, u"Preview"_s);
#else
    tabs->addTab(new QWidget, u"Preview"_s);
#endif
#ifdef QS_LINK_WEBENGINE
    // The view is made only for --preview; without it the library is merely linked.
    QWebEngineView *view = nullptr;
#endif
    window.setCentralWidget(tabs);
    window.resize(600, 409);

    QTemporaryDir dir;
    const QString page = dir.path() + u"/preview.html"_s;
    QFile file(page);
    if (file.open(QIODevice::WriteOnly))
        file.write("<html><head><title>T</title></head><body><h1>T</h1>a<br>b</body>");
    file.close();

    ExposeWatcher watcher([&] {
        std::printf("shown_ms=%.1f rss_kb=%ld\n", MsSinceLaunch(), RssKb());
        // Memory once start-up work queued behind the first paint has run.
        QTimer::singleShot(500, &app, [&] {
            std::printf("idle_rss_kb=%ld\n", RssKb());
            std::fflush(stdout);
            if (!preview) {
                QApplication::quit();
                return;
            }
#ifdef QS_WITH_PANE
            const qint64 start = NowNs();
            QObject::connect(pane, &TPreviewPane::loadFinished, &app, [&, start](bool ok) {
                std::printf("preview_ok=%d preview_ms=%.1f preview_rss_kb=%ld\n", ok ? 1 : 0,
                            double(NowNs() - start) / 1e6, RssKb());
                std::fflush(stdout);
                QTimer::singleShot(500, &app, [] { QApplication::quit(); });
            });
            tabs->setCurrentIndex(1);
            pane->ShowFile(page);
#elif defined(QS_LINK_WEBENGINE)
            const qint64 start = NowNs();
            view = new QWebEngineView;
            QObject::connect(view, &QWebEngineView::loadFinished, &app, [&, start](bool ok) {
                std::printf("preview_ok=%d preview_ms=%.1f preview_rss_kb=%ld\n", ok ? 1 : 0,
                            double(NowNs() - start) / 1e6, RssKb());
                std::fflush(stdout);
                QTimer::singleShot(500, &app, [] { QApplication::quit(); });
            });
            tabs->insertTab(1, view, u"Preview"_s);
            tabs->setCurrentIndex(1);
            view->load(QUrl::fromLocalFile(page));
#else
            QApplication::quit();
#endif
        });
    });
    window.show();
    window.windowHandle()->installEventFilter(&watcher);
    return QApplication::exec();
}
