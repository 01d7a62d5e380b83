#pragma once

// Local servers for network tests, each started on a free 127.0.0.1 port and stopped by its
// owner: the Python blog server (blogserver.py), tinyproxy with Basic authentication, and a
// certificate authority with a server and a client certificate made with openssl.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace peers {

// A port on 127.0.0.1 that was free a moment ago (nothing listens on it afterwards).
inline int freeLocalPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

inline QString peersFolder()
{
    return QStringLiteral(QUILLSTEP_TEST_PEERS);
}

// A local server in a child process, listening on a port of 127.0.0.1; killed when stopped or
// when its owner goes.
class ChildPeer
{
public:
    ChildPeer() = default;
    ChildPeer(const ChildPeer &) = delete;
    ChildPeer &operator=(const ChildPeer &) = delete;
    ~ChildPeer() { stop(); }

    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    int port() const { return m_port; }
    QString error() const { return m_error; }

protected:
    bool fail(const QString &why)
    {
        m_error = why;
        return false;
    }

    QProcess m_process;
    int m_port = 0;
    QString m_error;
};

// A test server written in Python, run in a child process: it prints the port it listens on as
// its first line.
class PythonPeer : public ChildPeer
{
public:
    QString url(const QString &path, const QString &scheme = QStringLiteral("http")) const
    {
        return scheme + QStringLiteral("://127.0.0.1:") + QString::number(m_port) + path;
    }

protected:
    // Starts peers/<script> with these arguments and waits up to `startMs` for its port; false
    // (with error() set) on failure.
    bool startScript(const QString &script, const QStringList &arguments, int startMs)
    {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty())
            return fail(QStringLiteral("python3 is missing"));
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        // -B: no compiled copies of the shared module are left in the source tree.
        m_process.start(python, QStringList{QStringLiteral("-B"), peersFolder() + u'/' + script} + arguments);
        QByteArray line;
        const QDeadlineTimer deadline(startMs);
        while (!line.contains('\n') && !deadline.hasExpired()) {
            if (!m_process.waitForReadyRead(int(deadline.remainingTime())))
                break;
            line += m_process.readAllStandardOutput();
        }
        m_port = line.trimmed().toInt();
        if (m_port <= 0) {
            m_error = script + QStringLiteral(" did not start: ") +
                      QString::fromLocal8Bit(m_process.readAllStandardError());
            stop();
            return false;
        }
        return true;
    }
};

// One blog of a login in blogserver.py's description of its accounts.
inline QJsonObject blogJson(int id, const QString &name)
{
    return QJsonObject{{QStringLiteral("blogid"), id},
                       {QStringLiteral("blogName"), name},
                       {QStringLiteral("url"), QStringLiteral("http://example.org/") + name}};
}

// blogserver.py in a child process. Every POST it receives is recorded in a temporary folder.
class BlogServer : public PythonPeer
{
public:
    ~BlogServer() { stop(); } // before the records folder goes

    // Starts the server with the logins and blogs of a JSON description (its --accounts file, kept
    // beside the records) and extra options; false (with error() set) on failure.
    bool startWithAccounts(const QJsonObject &accounts, const QStringList &options = {})
    {
        QFile file(m_records.filePath(QStringLiteral("accounts.json")));
        if (!m_records.isValid() || !file.open(QIODevice::WriteOnly) ||
            file.write(QJsonDocument(accounts).toJson()) < 0)
            return fail(QStringLiteral("cannot write the accounts file"));
        file.close();
        return start(QStringList{QStringLiteral("--accounts"), file.fileName()} + options);
    }

    // Starts the server with extra command-line options; false (with error() set) on failure.
    bool start(const QStringList &options = {})
    {
        if (!m_records.isValid())
            return fail(QStringLiteral("no temporary folder for the records"));
        return startScript(QStringLiteral("blogserver.py"),
                           QStringList{QStringLiteral("--record"), m_records.path()} + options, 15000);
    }

    // Number of POSTs received so far.
    int requestCount() const
    {
        return int(QDir(m_records.path()).entryList({QStringLiteral("*.body")}, QDir::Files).size());
    }
    // Request line and header lines of POST number n (1 = first), as received.
    QByteArray head(int n) const { return readRecord(n, QStringLiteral(".head")); }
    // Header lines of POST number n ("Name: value"), without the request line.
    QList<QByteArray> headers(int n) const
    {
        QList<QByteArray> lines = head(n).split('\n');
        if (!lines.isEmpty())
            lines.removeFirst();
        QList<QByteArray> result;
        for (const QByteArray &line : lines)
            if (!line.trimmed().isEmpty())
                result.append(line.trimmed());
        return result;
    }
    // Whether POST number n carried a header of that name (any letter case).
    bool hasHeader(int n, const QByteArray &name) const
    {
        for (const QByteArray &line : headers(n))
            if (line.toLower().startsWith(name.toLower() + ':'))
                return true;
        return false;
    }
    // Body bytes of POST number n, as received.
    QByteArray body(int n) const { return readRecord(n, QStringLiteral(".body")); }
    // The posts the server holds now (what test.posts answers), each as a JSON object: postid (as
    // text), blogid, user, content, publish, edits. Empty before the first post.
    QJsonArray posts() const
    {
        QFile file(m_records.filePath(QStringLiteral("posts.json")));
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).array()
                                              : QJsonArray();
    }
    // The files uploaded so far (what test.media answers), each as a JSON object: blogid, user,
    // method, name, type, size, sha256, url. Empty before the first upload.
    QJsonArray media() const
    {
        QFile file(m_records.filePath(QStringLiteral("media.json")));
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).array()
                                              : QJsonArray();
    }

private:
    QByteArray readRecord(int n, const QString &suffix) const
    {
        QFile file(m_records.filePath(QString::number(n).rightJustified(3, u'0') + suffix));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_records;
};

// faultserver.py in a child process: an HTTP server that misbehaves as its mode says (silent,
// stall, cut, garbage, redirect, no-accept; see the script).
class FaultServer : public PythonPeer
{
public:
    // Starts the server in that mode with extra options; false (with error() set) on failure.
    bool start(const QString &mode, const QStringList &options = {})
    {
        return startScript(QStringLiteral("faultserver.py"),
                           QStringList{QStringLiteral("--mode"), mode} + options, 60000);
    }
};

// tinyproxy on 127.0.0.1 that demands Basic credentials.
class TinyProxy : public ChildPeer
{
public:
    ~TinyProxy() { stop(); } // before its configuration folder goes

    bool start(const QString &user, const QString &password)
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("tinyproxy"));
        if (program.isEmpty() || !m_folder.isValid())
            return fail(QStringLiteral("tinyproxy or a temporary folder is missing"));
        // The port is picked before tinyproxy binds it; another process may take it in between,
        // so a failed start is retried with a new port.
        for (int attempt = 0; attempt < 5; ++attempt) {
            m_port = freeLocalPort();
            const QString config = m_folder.filePath(QStringLiteral("tinyproxy.conf"));
            QFile file(config);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                break;
            file.write(QStringLiteral("Port %1\nListen 127.0.0.1\nAllow 127.0.0.1\nBasicAuth %2 %3\n")
                           .arg(QString::number(m_port), user, password)
                           .toUtf8());
            file.close();
            m_process.setProcessChannelMode(QProcess::MergedChannels);
            m_process.start(program, {QStringLiteral("-d"), QStringLiteral("-c"), config});
            if (waitUntilListening())
                return true;
            m_error = QString::fromLocal8Bit(m_output);
            stop();
        }
        return false;
    }

private:
    bool waitUntilListening()
    {
        m_output.clear();
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            if (m_output.contains("listening on fd"))
                return true;
            if (m_process.state() == QProcess::NotRunning)
                return false;
            m_process.waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), 200)));
            m_output += m_process.readAll();
        }
        return false;
    }

    QTemporaryDir m_folder;
    QByteArray m_output;
};

// A certificate authority made for the test, a server certificate for 127.0.0.1 and a client
// certificate, both issued by it, and a second authority that issued neither.
class TestCertificates
{
public:
    bool create()
    {
        if (!m_folder.isValid())
            return fail(QStringLiteral("no temporary folder"));
        QFile extensions(path(QStringLiteral("server.ext")));
        if (!extensions.open(QIODevice::WriteOnly))
            return fail(QStringLiteral("cannot write server.ext"));
        extensions.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n"
                         "basicConstraints=CA:FALSE\n"
                         "extendedKeyUsage=serverAuth\n");
        extensions.close();
        QFile clientExtensions(path(QStringLiteral("client.ext")));
        if (!clientExtensions.open(QIODevice::WriteOnly))
            return fail(QStringLiteral("cannot write client.ext"));
        clientExtensions.write("basicConstraints=CA:FALSE\nextendedKeyUsage=clientAuth\n");
        clientExtensions.close();

        return makeAuthority(QStringLiteral("ca"), QStringLiteral("/CN=Quillstep Test CA")) &&
               makeAuthority(QStringLiteral("other-ca"), QStringLiteral("/CN=Unrelated Test CA")) &&
               issue(QStringLiteral("server"), QStringLiteral("/CN=127.0.0.1"),
                     QStringLiteral("server.ext")) &&
               issue(QStringLiteral("client"), QStringLiteral("/CN=Quillstep Client"),
                     QStringLiteral("client.ext"));
    }

    QString caFile() const { return path(QStringLiteral("ca.pem")); }
    QString otherCaFile() const { return path(QStringLiteral("other-ca.pem")); }
    QString serverCertFile() const { return path(QStringLiteral("server.pem")); }
    QString serverKeyFile() const { return path(QStringLiteral("server.key")); }
    QString clientCertFile() const { return path(QStringLiteral("client.pem")); }
    QString clientKeyFile() const { return path(QStringLiteral("client.key")); }
    QString error() const { return m_error; }

private:
    QString path(const QString &name) const { return m_folder.filePath(name); }

    bool fail(const QString &message)
    {
        m_error = message;
        return false;
    }

    bool openssl(const QStringList &arguments)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setWorkingDirectory(m_folder.path());
        process.start(QStringLiteral("openssl"), arguments);
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0)
            return fail(QStringLiteral("openssl ") + arguments.join(u' ') + QStringLiteral(": ") +
                        QString::fromLocal8Bit(process.readAll()));
        return true;
    }

    bool makeAuthority(const QString &name, const QString &subject)
    {
        return openssl({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                        QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                        QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                        QStringLiteral("-keyout"), name + QStringLiteral(".key"), QStringLiteral("-out"),
                        name + QStringLiteral(".pem"), QStringLiteral("-days"), QStringLiteral("2"),
                        QStringLiteral("-subj"), subject, QStringLiteral("-addext"),
                        QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                        QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
    }

    bool issue(const QString &name, const QString &subject, const QString &extensionFile)
    {
        return openssl({QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                        QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                        QStringLiteral("-nodes"), QStringLiteral("-keyout"), name + QStringLiteral(".key"),
                        QStringLiteral("-out"), name + QStringLiteral(".csr"), QStringLiteral("-subj"),
                        subject}) &&
               openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                        name + QStringLiteral(".csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
                        QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial"),
                        QStringLiteral("-out"), name + QStringLiteral(".pem"), QStringLiteral("-days"),
                        QStringLiteral("2"), QStringLiteral("-extfile"), extensionFile});
    }

    QTemporaryDir m_folder;
    QString m_error;
};

} // namespace peers
