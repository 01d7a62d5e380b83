#pragma once

#include "core/store/DraftFile.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// A recovery copy of the entry while it has unsaved changes: written atomically (as a draft file)
// a short pause after the last change, removed when the entry is saved, cleared or posted. After a
// crash, a kill or a power cut the next start finds it and offers it back.
class TRecoveryDraft : public QObject
{
    Q_OBJECT

public:
    // readEntry: the entry as it stands now.
    TRecoveryDraft(const QString &fileName, std::function<Draft()> readEntry, QObject *parent = nullptr);

    // The entry changed: the copy is written once typing pauses.
    void Changed();
    // Writes the copy at once (a change is still waiting, or the program is ending).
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

private:
    QString m_fileName;
    std::function<Draft()> m_readEntry;
    QTimer m_timer;
    bool m_errorReported = false;
};
