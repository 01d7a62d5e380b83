// How the real main window answers while a post run hangs on a server that never answers, side by
// side with the same window idle, and how soon Stop ends such a run.
//
//   bench_responsiveness FAULTSERVER_PY SAMPLE_MS STOP_ROUNDS
//
// Event latency: for SAMPLE_MS, a 5 ms timer records how late each of its timeouts comes, and a
// second thread posts an event stamped with the time every 5 ms, measured when the window's thread
// delivers it. Once with the window idle, once while its post run waits on the silent server.
// Stop: the run is started again and again; after a varying wait the Stop command is triggered (a
// third of the rounds press Esc through the key path instead), and the time until the post
// command has returned, with the "Stopped" box asked for, is taken.
// Prints a table with medians, 99th percentiles and maxima against the aims.

#include "TestSeams.h"
#include "core/store/BloggerAccount.h"
#include "gui/main/EntryPage.h"
#include "gui/main/MainWindow.h"
#include "gui/main/PublishWindow.h"
#include "gui/publish/PostDialog.h"
#include "gui/widgets/BlogEditor.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds Period{5};

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "bench_responsiveness: %s\n", qPrintable(what));
    std::exit(3);
}

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double quantile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = size_t(q * double(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

// An event that carries the time it was posted at.
class StampEvent : public QEvent
{
public:
    static QEvent::Type Kind()
    {
        static const auto kind = QEvent::Type(QEvent::registerEventType());
        return kind;
    }
    explicit StampEvent(Clock::time_point posted) : QEvent(Kind()), posted(posted) {}
    const Clock::time_point posted;
};

// Lives on the window's thread and records how long each stamped event took to arrive.
class StampReceiver : public QObject
{
public:
    std::vector<double> delays;
    bool recording = false;

    bool event(QEvent *event) override
    {
        if (event->type() != StampEvent::Kind())
            return QObject::event(event);
        if (recording)
            delays.push_back(msBetween(static_cast<StampEvent *>(event)->posted, Clock::now()));
        return true;
    }
};

// Both probes of the window thread's event latency, switched on and off together.
class LatencyProbe
{
public:
    LatencyProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(Period);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const Clock::time_point now = Clock::now();
            if (m_lastTimeout)
                timerLateness.push_back(
                    std::max(0.0, msBetween(*m_lastTimeout, now) - double(Period.count())));
            m_lastTimeout = now;
        });
    }
    ~LatencyProbe() { Stop(); }

    void Start()
    {
        timerLateness.clear();
        m_receiver.delays.clear();
        m_receiver.recording = true;
        m_lastTimeout.reset();
        m_timer.start();
        m_posting = true;
        m_poster = std::thread([this] {
            while (m_posting) {
                std::this_thread::sleep_for(Period);
                QCoreApplication::postEvent(&m_receiver, new StampEvent(Clock::now()));
            }
        });
    }
    void Stop()
    {
        if (!m_poster.joinable())
            return;
        m_posting = false;
        m_poster.join();
        m_timer.stop();
        m_receiver.recording = false;
    }
    const std::vector<double> &EventDelays() const { return m_receiver.delays; }

    std::vector<double> timerLateness;

private:
    QTimer m_timer;
    StampReceiver m_receiver;
    std::optional<Clock::time_point> m_lastTimeout;
    std::atomic<bool> m_posting = false;
    std::thread m_poster;
};

void printRow(const char *what, const std::vector<double> &values, const char *aim, bool met)
{
    std::printf("  %-42s %6zu  %8.2f  %8.2f  %8.2f   %-9s %s\n", what, values.size(), quantile(values, 0.5),
                quantile(values, 0.99),
                values.empty() ? 0.0 : *std::max_element(values.begin(), values.end()), aim,
                *aim ? (met ? "met" : "MISSED") : "");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4)
        fail(u"usage: bench_responsiveness FAULTSERVER_PY SAMPLE_MS STOP_ROUNDS"_s);
    QApplication app(argc, argv);
    const int sampleMs = std::atoi(argv[2]);
    const int stopRounds = std::atoi(argv[3]);

    // Blogs are found; every post then waits for an answer that never comes.
    QProcess server;
    server.start(u"python3"_s, {QString::fromLocal8Bit(argv[1]), u"--mode"_s, u"silent"_s, u"--only-post"_s});
    if (!server.waitForReadyRead(60000))
        fail(u"the server did not start"_s);
    const int port = server.readLine().trimmed().toInt();

    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path()); // the style sheet goes to the current folder
    RecordingPrompts prompts;
    NoCredentials credentials;
    auto window = std::make_unique<TfrmQuillstep>(folder.path() + u'/', RecordingSeams(prompts, credentials));
    auto account = std::make_unique<tbloggeraccount>(u"127.0.0.1"_s, port, u"/RPC2"_s, u"writer"_s);
    account->name = u"Silent"_s;
    account->password = u"pw"_s;
    window->accounts.push_back(std::move(account));
    window->settings.newOnPost = false;
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        fail(u"the window did not become active"_s);
    window->txtTitle->setText(u"A day out"_s);
    window->txtBlog->setText(u"Some words for a server that never answers."_s);

    TPublisher &publisher = window->publishing->publisher;
    publisher.DiscoverBlogs();
    QTreeWidget *tree = window->publishing->frmBlogs->blogtree;
    int checked = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->parent()) {
            (*it)->setCheckState(0, Qt::Checked);
            ++checked;
        }
    }
    if (checked != 1 || !prompts.messages.isEmpty())
        fail(u"discovery found %1 blogs: %2"_s.arg(checked).arg(prompts.messages.join(u", "_s)));
    const auto *progress = window->findChild<QLabel *>(u"runProgressText"_s);

    // Idle: the window's own event loop and nothing else, after a second for whatever the window
    // still does once after it is shown and a run has ended.
    LatencyProbe probe;
    QEventLoop idle;
    QTimer::singleShot(1000, &idle, &QEventLoop::quit);
    idle.exec();
    probe.Start();
    QTimer::singleShot(sampleMs, &idle, &QEventLoop::quit);
    idle.exec();
    probe.Stop();
    const std::vector<double> idleTimer = probe.timerLateness;
    const std::vector<double> idleEvents = probe.EventDelays();

    // During the transfer: the probes start once the call is on the wire and run for as long as
    // in the idle case; then Stop ends the run.
    bool measuredStuck = false;
    QTimer::singleShot(200, [&] {
        measuredStuck =
            publisher.Running() && progress && progress->text() == u"Posting 1 of 1: Faulty in Silent"_s;
        probe.Start();
        QTimer::singleShot(sampleMs, [&] {
            probe.Stop();
            window->actStop->trigger();
        });
    });
    publisher.PostToCheckedBlogs(window->entryPage.Entry(), false);
    if (!measuredStuck || prompts.messages.size() != 1 ||
        !prompts.messages.first().startsWith(u"Stopped|Posting was stopped."_s))
        fail(u"the measured run did not hang and stop: "_s + prompts.messages.join(u", "_s));
    const std::vector<double> busyTimer = probe.timerLateness;
    const std::vector<double> busyEvents = probe.EventDelays();

    // Stop rounds: a varying wait, so that Stop falls at every point of the transport's polling.
    std::vector<double> byCommand;
    std::vector<double> byEsc;
    int escMissed = 0;
    QByteArray escFocus; // the class of the widget the last Esc went to
    // An Esc that did not reach the command is counted, and the run stopped anyway.
    QTimer escFallback;
    escFallback.setSingleShot(true);
    escFallback.setInterval(5000);
    QObject::connect(&escFallback, &QTimer::timeout, [&] {
        if (publisher.Running() && !publisher.StopRequested()) {
            ++escMissed;
            window->actStop->trigger();
        }
    });
    for (int round = 0; round < stopRounds; ++round) {
        const bool esc = round % 3 == 2;
        const int missedBefore = escMissed;
        prompts.messages.clear();
        Clock::time_point stoppedAt;
        bool stuck = false;
        QTimer::singleShot(300 + (round * 37) % 100, [&] {
            stuck = publisher.Running();
            stoppedAt = Clock::now();
            if (esc) {
                QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
                escFocus = target->metaObject()->className();
                QTest::keyClick(target, Qt::Key_Escape);
                escFallback.start();
            } else {
                window->actStop->trigger();
            }
        });
        publisher.PostToCheckedBlogs(window->entryPage.Entry(), false);
        escFallback.stop();
        const double ms = msBetween(stoppedAt, Clock::now());
        if (!stuck || prompts.messages.size() != 1 ||
            !prompts.messages.first().startsWith(u"Stopped|Posting was stopped."_s))
            fail(u"stop round %1 (%2) did not end as stopped: %3"_s.arg(round + 1).arg(
                esc ? u"Esc"_s : u"command"_s, prompts.messages.join(u", "_s)));
        if (!esc)
            byCommand.push_back(ms);
        else if (escMissed == missedBefore)
            byEsc.push_back(ms);
    }

    std::printf("Event latency of the main window (ms), %d ms sampled each; 5 ms probes\n", sampleMs);
    std::printf("  %-42s %6s  %8s  %8s  %8s   %s\n", "", "count", "median", "p99", "max", "aim");
    printRow("idle: timer lateness", idleTimer, "", true);
    printRow("idle: posted event delay", idleEvents, "", true);
    printRow("transfer hung: timer lateness", busyTimer, "p99 < 50", quantile(busyTimer, 0.99) < 50);
    printRow("transfer hung: posted event delay", busyEvents, "p99 < 50", quantile(busyEvents, 0.99) < 50);
    std::printf("Stop to the end of the post command (ms), \"Stopped\" box asked for\n");
    std::printf("  %-42s %6s  %8s  %8s  %8s   %s\n", "", "rounds", "median", "p99", "max", "aim");
    const auto worst = [](const std::vector<double> &v) {
        return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
    };
    printRow("Stop command (actStop)", byCommand, "max < 1000", worst(byCommand) < 1000);
    printRow("Esc key (through the shortcut)", byEsc, "max < 1000", worst(byEsc) < 1000);
    if (escMissed)
        std::printf("  Esc did not reach the Stop command in %d rounds (it went to a %s)\n", escMissed,
                    escFocus.constData());
    std::fflush(stdout);

    window.reset();
    QDir::setCurrent(previous);
    server.kill();
    server.waitForFinished();
    return 0;
}
