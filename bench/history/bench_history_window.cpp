// Opening Blog > History on a history of years of use, as the user sees it.
//
//   bench_history_window DIR REPS
//
// DIR/history.sqlite must exist (bench_history fills it). Prints one line per repetition (wall time):
//   window_ms       with the history open (as after the first post of a session): the History window
//                   built and shown, until its first rows are in the list and it has been painted
//   window_cold_ms  the same plus opening the history file first (its quick check then goes on on a
//                   thread of its own), as when History is the first thing chosen after the start
//   rows            how many entries the list holds then

#include "core/store/PostHistory.h"
#include "gui/main/HistoryWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QTreeWidget>

#include <cstdio>

namespace {

// Counts the paints a widget receives.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(object, event);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3 ||
        !QFileInfo::exists(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/history.sqlite"))) {
        std::fprintf(stderr, "usage: bench_history_window DIR REPS (DIR holding history.sqlite)\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int repetitions = QString::fromLocal8Bit(argv[2]).toInt();
    for (int rep = 0; rep < repetitions; ++rep) {
        QElapsedTimer timer;
        timer.start();
        TPostHistory history(folder);
        const double openMilliseconds = double(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        TfrmHistory window(history, nullptr);
        PaintCounter counter;
        window.entryTree->viewport()->installEventFilter(&counter);
        // As Blog > History does.
        window.Reload();
        window.show();
        while (window.entryTree->topLevelItemCount() == 0 || counter.paints == 0) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            if (timer.elapsed() > 10000) {
                std::fprintf(stderr, "the History window showed no rows within 10 s\n");
                return 1;
            }
        }
        const double milliseconds = double(timer.nsecsElapsed()) / 1e6;
        std::printf("window_ms=%.2f window_cold_ms=%.2f rows=%d\n", milliseconds,
                    openMilliseconds + milliseconds, window.entryTree->topLevelItemCount());
    }
    return 0;
}
