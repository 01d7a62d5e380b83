#pragma once

// Named pipes for tests of code that must never open them, watched without ever blocking the test:
// a reader that opened one is noticed and let go at once (the watcher opens and closes the writing
// end, so the reader sees an empty pipe instead of waiting for ever), and whatever is written into
// one lands in a reading end the test holds open without waiting.

#include <QByteArray>
#include <QFile>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class FifoProbe
{
public:
    FifoProbe() = default;
    FifoProbe(const FifoProbe &) = delete;
    FifoProbe &operator=(const FifoProbe &) = delete;
    ~FifoProbe()
    {
        StopWatchingReaders();
        for (int fd : m_readEnds)
            if (fd >= 0)
                ::close(fd);
    }

    // Makes a named pipe; false when that is not possible here.
    bool Make(const QString &path)
    {
        if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
            return false;
        m_paths << path;
        return true;
    }

    // From now on any reader of the pipes is noticed and released.
    void WatchReaders()
    {
        m_stop = false;
        m_watcher = std::thread([this] {
            while (!m_stop) {
                for (const QString &path : std::as_const(m_paths)) {
                    // Succeeds only while some reader has the pipe open (or waits in open()).
                    const int fd =
                        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                    if (fd >= 0) {
                        ::close(fd);
                        QMutexLocker lock(&m_mutex);
                        if (!m_opened.contains(path))
                            m_opened << path;
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }

    void StopWatchingReaders()
    {
        m_stop = true;
        if (m_watcher.joinable())
            m_watcher.join();
    }

    // Holds a reading end of every pipe open, so a writer neither waits nor goes unnoticed.
    void HoldReadEnds()
    {
        for (const QString &path : std::as_const(m_paths))
            m_readEnds.push_back(
                ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    }

    // The pipes some reader opened.
    QStringList Opened()
    {
        QMutexLocker lock(&m_mutex);
        return m_opened;
    }

    // The pipes something was written into, or that are no longer pipes (replaced by a file).
    QStringList WrittenOver()
    {
        QStringList result;
        for (qsizetype i = 0; i < m_paths.size(); ++i) {
            const QString &path = m_paths.at(i);
            struct stat status = {};
            bool touched =
                ::lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISFIFO(status.st_mode);
            if (size_t(i) < m_readEnds.size() && m_readEnds[size_t(i)] >= 0) {
                char byte = 0;
                if (::read(m_readEnds[size_t(i)], &byte, 1) > 0)
                    touched = true;
            }
            if (touched)
                result << path;
        }
        return result;
    }

private:
    QStringList m_paths;
    std::vector<int> m_readEnds;
    std::thread m_watcher;
    std::atomic<bool> m_stop{true};
    QMutex m_mutex;
    QStringList m_opened;
};
