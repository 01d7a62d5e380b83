#include "gui/main/RecoveryDraft.h"

#include <QFile>
#include <QFileInfo>

#include <exception>
#include <utility>

TRecoveryDraft::TRecoveryDraft(const QString &fileName, std::function<Draft()> readEntry, QObject *parent)
    : QObject(parent), m_fileName(fileName), m_readEntry(std::move(readEntry))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(2000);
    connect(&m_timer, &QTimer::timeout, this, &TRecoveryDraft::WriteNow);
}

void TRecoveryDraft::Changed()
{
    m_timer.start();
}

void TRecoveryDraft::WriteNow()
{
    m_timer.stop();
    try {
        SaveDraft(m_fileName, m_readEntry());
        m_errorReported = false;
    } catch (const std::exception &error) {
        // A background copy must not interrupt typing with a box; one report per failure streak.
        if (!m_errorReported && onError)
            onError(QString::fromUtf8(error.what()));
        m_errorReported = true;
    }
}

void TRecoveryDraft::Discard()
{
    m_timer.stop();
    QFile::remove(m_fileName);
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
