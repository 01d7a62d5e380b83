#pragma once

// A small MPRIS media player for tests that run on a private session bus (dbus-run-session).

#include <QDBusConnection>
#include <QObject>
#include <QThread>
#include <QVariantMap>

#include <memory>

// The player side of MPRIS that the capture reads: org.mpris.MediaPlayer2.Player with its
// PlaybackStatus and Metadata properties.
class TestPlayer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ PlaybackStatus)
    Q_PROPERTY(QVariantMap Metadata READ Metadata)

public:
    TestPlayer(const QString &status, const QVariantMap &metadata) : m_status(status), m_metadata(metadata) {}
    QString PlaybackStatus() const { return m_status; }
    QVariantMap Metadata() const { return m_metadata; }

private:
    QString m_status;
    QVariantMap m_metadata;
};

// One player on its own bus connection, answering from its own thread (the capture's calls block
// the test's thread while they wait).
class RunningPlayer
{
public:
    RunningPlayer(const QString &busName, const QString &status, const QVariantMap &metadata)
        : m_connectionName(QStringLiteral("player-") + busName),
          m_connection(QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName)),
          m_player(std::make_unique<TestPlayer>(status, metadata))
    {
        m_thread.start();
        m_player->moveToThread(&m_thread);
        m_registered = m_connection.registerObject(QStringLiteral("/org/mpris/MediaPlayer2"), m_player.get(),
                                                   QDBusConnection::ExportAllProperties) &&
                       m_connection.registerService(busName);
    }
    ~RunningPlayer()
    {
        m_connection.unregisterObject(QStringLiteral("/org/mpris/MediaPlayer2"));
        QDBusConnection::disconnectFromBus(m_connectionName);
        m_thread.quit();
        m_thread.wait();
    }
    bool registered() const { return m_registered; }

private:
    QString m_connectionName;
    QDBusConnection m_connection;
    std::unique_ptr<TestPlayer> m_player;
    QThread m_thread;
    bool m_registered = false;
};
