#pragma once

#include "core/common/LogColour.h"

#include <QString>

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

// Where one blog's work in a run writes its log lines and status texts. Work that runs on a worker
// thread never reaches the window: its lines are kept here in order and written on the window's
// thread once that blog and every blog before it are done, so the log reads blog by blog. Made
// with writers, a sink passes each line on at once instead (work on the window's thread).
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

    // Writes what was kept, in order, and forgets it.
    void FlushTo(const TLogWriter &log, const TStatusWriter &status)
    {
        std::vector<TLine> lines;
        {
            const std::lock_guard lock(m_mutex);
            lines.swap(m_lines);
        }
        for (const TLine &line : lines) {
            if (line.status)
                status(line.text);
            else
                log(line.text, line.level, line.colour);
        }
    }

private:
    struct TLine
    {
        QString text;
        int level;
        TLogColour colour;
        bool status;
    };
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
        m_lines.push_back(std::move(line));
    }

    TLogWriter m_log;
    TStatusWriter m_status;
    std::mutex m_mutex;
    std::vector<TLine> m_lines;
};
