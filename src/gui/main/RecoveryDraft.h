#pragma once

#include "core/store/DraftFile.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <optional>

// A recovery copy of the entry while it has unsaved changes: written atomically (as a draft file)
// a short pause after the last change, removed when the entry is saved, cleared or posted. After a
// crash, a kill or a power cut the next start finds it and offers it back.
//
// The copy that follows typing is written on a thread of its own: writing a file through to the disk
// can take a noticeable moment, and typing must not wait for it. Copies are written in order, only
// the newest one waiting is kept, and Discard and WriteNow wait for a copy being written first, so
// none lands after them.
class TRecoveryDraft : public QObject
{
    Q_OBJECT

public:
    using Writer = std::function<void(const QString &fileName, const Draft &draft)>;

    // readEntry: the entry as it stands now.
    TRecoveryDraft(const QString &fileName, std::function<Draft()> readEntry, QObject *parent = nullptr);
    // Waits for a copy being written.
    ~TRecoveryDraft() override;

    // The entry changed: the copy is written once typing pauses.
    void Changed();
    // Writes the copy at once, before returning (a change is still waiting, or the program is ending).
    void WriteNow();
    // The entry is saved or empty: no copy is kept.
    void Discard();

    bool Exists() const;
    // The stored copy; throws EFileError when it cannot be read.
    Draft Load() const;
    QString FileName() const { return m_fileName; }

    // How long typing must pause before the copy is written.
    void SetPause(int milliseconds) { m_timer.setInterval(milliseconds); }
    // Called once per failure streak when the copy cannot be written, with the reason.
    std::function<void(const QString &message)> onError;
    // Writes one copy (SaveDraft); set before the first change. Runs on the writing thread for the
    // copies that follow typing.
    Writer write = SaveDraft;

private:
    void WriteInBackground();
    void WriteWaitingCopy();
    // Drops the copy waiting to be written and waits for the one being written.
    void Settle();
    // Empty: the copy was written.
    QString TryWrite(const Draft &draft) const;
    void Report(const QString &error);

    QString m_fileName;
    std::function<Draft()> m_readEntry;
    QTimer m_timer;
    bool m_errorReported = false;
    QMutex m_waitingLock;
    std::optional<Draft> m_waiting;
    QThreadPool m_writer;
};
