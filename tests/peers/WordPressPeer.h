#pragma once

// A real WordPress on 127.0.0.1 (wordpress.py in a child process): its own MariaDB and PHP's web
// server in a temporary folder, a fresh blog "Peer Blog" (blog id "1") with the administrator
// writer / s3cret-pass. What WordPress stored is read straight from its database.

#include "peers/TestPeers.h"

#include <QProcess>
#include <QTemporaryDir>

#include <signal.h>

namespace peers {

class WordPress : public PythonPeer
{
public:
    static inline const QString User = QStringLiteral("writer");
    static inline const QString Password = QStringLiteral("s3cret-pass");
    static inline const QString BlogName = QStringLiteral("Peer Blog");

    // The servers shut down cleanly before their folder goes.
    ~WordPress()
    {
        if (m_process.state() != QProcess::NotRunning) {
            ::kill(pid_t(m_process.processId()), SIGTERM);
            m_process.waitForFinished(30000);
        }
        stop();
    }

    // Starts WordPress; false (with error() set) on failure. A start that fails (its port taken
    // meanwhile by another server of a parallel test, say) is tried again in a fresh folder.
    bool start()
    {
        if (!m_folder.isValid())
            return fail(QStringLiteral("no temporary folder for WordPress"));
        QStringList errors;
        for (int attempt = 1; attempt <= 3; ++attempt) {
            m_instance = m_folder.filePath(QStringLiteral("wordpress-%1").arg(attempt));
            if (startScript(QStringLiteral("wordpress.py"), {m_instance}, 120000))
                return true;
            errors << m_error;
        }
        return fail(errors.join(u'\n'));
    }

    QString path() const { return QStringLiteral("/xmlrpc.php"); }
    // The folder of the running WordPress: its document root is www/ in it, the uploaded files
    // are in www/wp-content/uploads/.
    QString folder() const { return m_instance; }

    // The rows a query on WordPress's database gives, each a list of its columns (tab-separated
    // text as the mariadb client prints it, with its escapes: \n, \t, \\).
    QList<QStringList> query(const QString &sql) const
    {
        QProcess client;
        client.start(QStringLiteral("mariadb"),
                     {QStringLiteral("--no-defaults"),
                      QStringLiteral("--socket=") + QDir(m_instance).filePath(QStringLiteral("mysql.sock")),
                      QStringLiteral("--batch"), QStringLiteral("--skip-column-names"),
                      QStringLiteral("--default-character-set=utf8mb4"), QStringLiteral("wp"),
                      QStringLiteral("-e"), sql});
        QList<QStringList> rows;
        if (!client.waitForFinished(30000) || client.exitCode() != 0)
            return rows;
        const QString text = QString::fromUtf8(client.readAllStandardOutput());
        for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts))
            rows << line.split(u'\t');
        return rows;
    }

    // Title, content and status of one post, or an empty list when there is no such post.
    QStringList post(const QString &postId) const
    {
        bool number = false;
        const qlonglong id = postId.toLongLong(&number);
        if (!number)
            return {};
        const QList<QStringList> rows =
            query(QStringLiteral("SELECT post_title, post_content, post_status FROM wp_posts WHERE ID = %1")
                      .arg(id));
        return rows.isEmpty() ? QStringList() : rows.first();
    }

private:
    QTemporaryDir m_folder;
    QString m_instance; // the folder of the running WordPress, inside m_folder
};

} // namespace peers
