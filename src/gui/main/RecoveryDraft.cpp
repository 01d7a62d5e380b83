#include "gui/main/RecoveryDraft.h"

#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <exception>
#include <utility>

TRecoveryDraft::TRecoveryDraft(const QString &fileName, std::function<Draft()> readEntry, QObject *parent)
    : QObject(parent), m_fileName(fileName), m_readEntry(std::move(readEntry))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(2000);
    connect(&m_timer, &QTimer::timeout, this, &TRecoveryDraft::WriteInBackground);
    // One thread: the copies reach the disk in the order they were taken.
    m_writer.setMaxThreadCount(1);
}

TRecoveryDraft::~TRecoveryDraft()
{
    Settle();
}

void TRecoveryDraft::Changed()
{
    m_timer.start();
}

void TRecoveryDraft::WriteInBackground()
{
    // The entry is read here, on the window's thread; only the file work moves.
    Draft draft = m_readEntry();
    QMutexLocker lock(&m_waitingLock);
    const bool alreadyQueued = m_waiting.has_value();
    m_waiting = std::move(draft);
    if (!alreadyQueued)
        m_writer.start([this] { WriteWaitingCopy(); });
}

void TRecoveryDraft::WriteWaitingCopy()
{
    std::optional<Draft> draft;
    {
        QMutexLocker lock(&m_waitingLock);
        draft.swap(m_waiting);
    }
    if (!draft)
        return; // dropped by Discard or WriteNow
    const QString error = TryWrite(*draft);
    QMetaObject::invokeMethod(
        this, [this, error] { Report(error); }, Qt::QueuedConnection);
}

void TRecoveryDraft::WriteNow()
{
    m_timer.stop();
    Settle();
    Report(TryWrite(m_readEntry()));
}

void TRecoveryDraft::Discard()
{
    m_timer.stop();
    Settle();
    QFile::remove(m_fileName);
}

void TRecoveryDraft::Settle()
{
    {
        QMutexLocker lock(&m_waitingLock);
        m_waiting.reset();
    }
    m_writer.waitForDone();
}

QString TRecoveryDraft::TryWrite(const Draft &draft) const
{
    try {
        write(m_fileName, draft);
        return {};
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        // Nothing may leave the writing thread.
        return tr("Cannot create file %1.").arg(m_fileName);
    }
}

void TRecoveryDraft::Report(const QString &error)
{
    if (error.isEmpty()) {
        m_errorReported = false;
        return;
    }
    // A background copy must not interrupt typing with a box; one report per failure streak.
    if (!m_errorReported && onError)
        onError(error);
    m_errorReported = true;
}

bool TRecoveryDraft::Exists() const
{
    return QFileInfo(m_fileName).isFile();
}

Draft TRecoveryDraft::Load() const
{
    Draft draft;
    LoadDraft(m_fileName, draft);
    return draft;
}
