#pragma once

#include "core/common/LogColour.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

// Where one blog's work in a run writes its log lines and status texts. Work that runs on a worker
// thread never reaches the window: its lines are kept here in order and written on the window's
// thread once that blog and every blog before it are done, so the log reads blog by blog. Made
// with writers, a sink passes each line on at once instead (work on the window's thread). The blog
// the run waits for next, every blog before it done, goes live: its lines so far are written and
// the later ones as they come, on the window's thread.
class TLogSink
{
public:
    using TLogWriter = std::function<void(const QString &text, int level, TLogColour colour)>;
    using TStatusWriter = std::function<void(const QString &text)>;

    TLogSink() = default;
    TLogSink(TLogWriter log, TStatusWriter status) : m_log(std::move(log)), m_status(std::move(status)) {}
    TLogSink(const TLogSink &) = delete;
    TLogSink &operator=(const TLogSink &) = delete;

    // One log line, as IPublishView::WriteLog takes it; a sink can be passed where such a writer
    // is asked for, through Writer().
    void operator()(const QString &text, int level, TLogColour colour) { Keep({text, level, colour, false}); }
    void Status(const QString &text) { Keep({text, 0, TLogColour::Black, true}); }
    TLogWriter Writer()
    {
        return [this](const QString &text, int level, TLogColour colour) { (*this)(text, level, colour); };
    }

    // Called on the window's thread: writes what was kept, then hands each later line from the
    // work's thread to this one as it comes (in order, before the work's end is handled there).
    void GoLive(const TLogWriter &log, const TStatusWriter &status)
    {
        std::vector<TLine> lines;
        {
            const std::lock_guard lock(m_mutex);
            if (m_live)
                return;
            lines.swap(m_lines);
            m_live = std::make_unique<QObject>();
            m_liveLog = log;
            m_liveStatus = status;
        }
        Write(lines, log, status);
    }

    // Writes what was kept, in order, and forgets it.
    void FlushTo(const TLogWriter &log, const TStatusWriter &status)
    {
        std::vector<TLine> lines;
        {
            const std::lock_guard lock(m_mutex);
            lines.swap(m_lines);
        }
        Write(lines, log, status);
    }

private:
    struct TLine
    {
        QString text;
        int level;
        TLogColour colour;
        bool status;
    };
    static void Write(const std::vector<TLine> &lines, const TLogWriter &log, const TStatusWriter &status)
    {
        for (const TLine &line : lines) {
            if (line.status)
                status(line.text);
            else
                log(line.text, line.level, line.colour);
        }
    }
    void Keep(TLine line)
    {
        if (line.status && m_status) {
            m_status(line.text);
            return;
        }
        if (!line.status && m_log) {
            m_log(line.text, line.level, line.colour);
            return;
        }
        const std::lock_guard lock(m_mutex);
        if (m_live) {
            // Queued to the window's thread; dropped if the sink is gone by then, which it is only
            // after the work's end, queued after these lines, has been handled.
            QMetaObject::invokeMethod(
                m_live.get(),
                [this, line = std::move(line)] {
                    if (line.status)
                        m_liveStatus(line.text);
                    else
                        m_liveLog(line.text, line.level, line.colour);
                },
                Qt::QueuedConnection);
            return;
        }
        m_lines.push_back(std::move(line));
    }

    TLogWriter m_log;
    TStatusWriter m_status;
    std::mutex m_mutex;
    std::vector<TLine> m_lines;
    // Set once live: receives the queued lines on the window's thread.
    std::unique_ptr<QObject> m_live;
    TLogWriter m_liveLog;
    TStatusWriter m_liveStatus;
};
