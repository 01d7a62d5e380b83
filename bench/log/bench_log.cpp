// 100,000 lines written to the log pane of the real main window through WriteLog, as a long
// posting run writes them: progress, result and fault lines, and every 1,000th line a request
// document of about 10 KB (the level-1000 log of a post). The window is shown (offscreen) and
// repaints after every 100 lines, as a run lets it.
//
//   bench_log [CALLS [SLICE]]   CALLS: 100,000 and SLICE: 10,000 unless given
//
// Prints one "slice=N calls=... cpu_us_per_call=... wall_us_per_call=... rss_kb=..." line per 10,000
// calls, and "rss_start_kb=..." before the first.

#include "TestSeams.h"
#include "core/store/CredentialStore.h"
#include "gui/main/LogPane.h"
#include "gui/main/MainWindow.h"
#include "gui/widgets/UserPrompts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <ctime>

using namespace Qt::StringLiterals;

namespace {

// Nothing is asked: the run writes to the log only.
class SilentPrompts : public UserPrompts
{
public:
    void Message(QWidget *, const QString &, const QString &) override {}
    void Error(QWidget *, const QString &text) override
    {
        std::fprintf(stderr, "error: %s\n", qPrintable(text));
    }
    QMessageBox::StandardButton Question(QWidget *, const QString &, const QString &,
                                         QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        return QMessageBox::Cancel;
    }
    std::optional<QString> Input(QWidget *, const QString &, const QString &, const QString &, bool) override
    {
        return std::nullopt;
    }
    QString OpenFileName(QWidget *, const TFileDialogRequest &) override { return {}; }
    QString SaveFileName(QWidget *, const TFileDialogRequest &) override { return {}; }
};

long RssKb()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

double CpuUs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

double WallUs()
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A request document of about 10 KB in the writer's layout, with CR LF line ends.
QString RequestDocument(int call)
{
    QString content;
    while (content.size() < 10 * 1024)
        content +=
            u"&lt;p&gt;Entry %1: the quick brown fox jumps over the lazy dog.&lt;/p&gt;\r\n"_s.arg(call);
    return u"<?xml version=\"1.0\"?>\r\n\r\n<methodCall>\r\n\r\n   "
           u"<methodName>blogger.newPost</methodName>\r\n\r\n"
           u"   <params>\r\n\r\n   <param>\r\n\r\n<value><string>"_s +
           content +
           u"</string></value>\r\n\r\n   </param>\r\n\r\n   </params>\r\n\r\n</methodCall>\r\n\r\n"_s;
}

} // namespace

// Called after every slice; a place for an instruction-counting profiler to cut the run at
// (valgrind --tool=callgrind --dump-after=SliceDone), which shows growth free of machine noise.
extern "C" __attribute__((noinline)) void SliceDone(int slice)
{
    asm volatile("" : : "r"(slice) : "memory");
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path()); // the style sheet goes to the current folder
    SilentPrompts prompts;
    NoCredentials credentials;
    TMainWindowSeams seams;
    seams.prompts = &prompts;
    seams.credentials = &credentials;
    seams.showOptions = [](int) {};
    auto window = std::make_unique<TfrmQuillstep>(folder.path() + u'/', std::move(seams));
    window->settings.logLevel = 1000;
    window->show();
    QCoreApplication::processEvents();

    const TLogColour value1 = TLogColour::Value1, green = TLogColour::Green, red = TLogColour::Red;
    const QString request = RequestDocument(0);
    const int Calls = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int Slice = argc > 2 ? std::atoi(argv[2]) : 10000;
    std::printf("rss_start_kb=%ld\n", RssKb());
    for (int slice = 0; slice < Calls / Slice; ++slice) {
        const double cpu = CpuUs(), wall = WallUs();
        for (int i = slice * Slice; i < (slice + 1) * Slice; ++i) {
            const int blog = i / 4;
            switch (i % 4) {
            case 0:
                window->WriteLog(u"Posting to: Account %1 (Blog %2)"_s.arg(blog % 50).arg(blog), 0, value1);
                break;
            case 1:
                if (i % 1000 == 1)
                    window->WriteLog(request, 1000, TLogColour::Black);
                else
                    window->WriteLog(
                        u"Posted to Blog %1 in Account %2 with result %3"_s.arg(blog).arg(blog % 50).arg(i),
                        0, green);
                break;
            case 2:
                window->WriteLog(
                    u"Unable to post to blog: Blog %1 in account: Account %2"_s.arg(blog).arg(blog % 50), 0,
                    red);
                break;
            default:
                window->WriteLog(u"500 Internal Server Error"_s, 1, red);
                break;
            }
            if (i % 100 == 99)
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        std::printf("slice=%d calls=%d cpu_us_per_call=%.3f wall_us_per_call=%.3f rss_kb=%ld blocks=%d\n",
                    slice + 1, Slice, (CpuUs() - cpu) / Slice, (WallUs() - wall) / Slice, RssKb(),
                    window->txtLog->document()->blockCount());
        std::fflush(stdout);
        SliceDone(slice + 1);
    }
    window.reset();
    QDir::setCurrent(previous);
    return 0;
}
