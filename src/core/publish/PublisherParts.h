#pragma once

// What the publisher's source files share: the busy scope of a run, the running of a command and
// the texts of a run's endings. Included after core/publish/Publisher.h, which it completes.

#include "core/publish/BlogInterface.h"
#include "core/publish/FailureReasons.h"
#include "core/xmlrpc/XmlRpcTypes.h"

#include <QString>

#include <cstddef>
#include <exception>
#include <functional>
#include <vector>

inline QString ErrorsStatus()
{
    return TPublisher::tr("Errors occurred, please check the log window");
}
inline QString StoppedCaption()
{
    return TPublisher::tr("Stopped");
}

// Why a copy failed whose call was stopped before its server answered: the blog may hold it. Kept
// in the history in English (and looked for there); the window shows it through ShownReason.
inline const QString InterruptedReason =
    QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "stopped before its server answered"));

// A reason a blog or copy did not get the change, as the window shows it (TranslatedReason).
inline QString ShownReason(const QString &reason)
{
    return TranslatedReason(reason);
}

// A closing box lists at most this many blogs or copies, then how many more there were.
constexpr qsizetype SummaryLines = 20;

// The log level of the request documents sent, with the password masked.
constexpr int RequestLogLevel = 1000;

// One asterisk per character as typed (a character outside the basic plane counts once).
inline QString Asterisks(const QString &password)
{
    return QString(qsizetype(password.toUcs4().size()), u'*');
}

// Hourglass and disabled run commands for as long as it lives; nested scopes count once.
class TPublisher::BusyScope
{
public:
    explicit BusyScope(TPublisher &publisher) : m_publisher(publisher)
    {
        if (m_publisher.m_busyDepth++ == 0) {
            m_publisher.m_stopRequested = false;
            m_publisher.m_pictureReads.Clear();
            m_publisher.m_view.BeginBusy();
        }
    }
    ~BusyScope() { End(); }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

    // Ends the busy state early (before a closing message box); the destructor then does nothing.
    void End()
    {
        if (m_ended)
            return;
        m_ended = true;
        if (--m_publisher.m_busyDepth == 0) {
            m_publisher.m_pictureReads.Clear();
            m_publisher.m_view.EndBusy();
        }
    }

private:
    TPublisher &m_publisher;
    bool m_ended = false;
};

// Runs the work of a run's blogs at once (an empty work: that blog makes no call), at most
// `perServer` at a time to one server (servers[i] is the server of works[i]) and any number of
// servers at once; 1 makes one call at a time in all. `handOn` runs on this thread for each blog in
// the run's order, once it and every blog before it are done, with what its work threw; `waiting`
// is told of each blog with a call when the run comes to wait for it.
void RunInOrder(const std::vector<std::function<void()>> &works, const std::vector<QString> &servers,
                int perServer,
                const std::function<void(std::size_t index, std::exception_ptr failure)> &handOn,
                const std::function<void(std::size_t index)> &waiting);

template <typename Body> void TPublisher::RunCommand(Body &&body) noexcept
{
    // A command arriving while a run repaints the window waits for nothing: it is dropped.
    if (Running())
        return;
    try {
        body();
    } catch (const std::exception &error) {
        m_view.Error(QString::fromUtf8(error.what()));
    } catch (...) {
        m_view.Error(TPublisher::tr("Unknown error"));
    }
}
