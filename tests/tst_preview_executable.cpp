// Starts the real program on a private X server, the way a person starts it, without the variable
// that switches the web engine's sandbox off, shows the Preview tab with the keyboard and checks
// that the program is still there afterwards: as root the web engine refuses to start with its
// sandbox on, and that must not end the program. The executable is copied into a temporary
// folder, so that folder is its program folder and receives its preview page.
#include <QtTest>

#include <csignal>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

void WriteFile(const QString &fileName, const QByteArray &content)
{
    QFile file(fileName);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(fileName));
    QCOMPARE(file.write(content), content.size());
}

// Runs a short helper program to its end; its standard output, or nothing when it failed.
std::optional<QByteArray> RunTool(const QString &program, const QStringList &arguments,
                                  const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

// An X server of its own on a display number it picks itself; stopped with the test.
class PrivateDisplay
{
public:
    ~PrivateDisplay()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }

    // The display name such as ":42", or an empty text when the server did not start.
    QString start()
    {
        m_server.setProcessChannelMode(QProcess::SeparateChannels);
        m_server.start(u"Xvfb"_s, {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"1024x768x24"_s,
                                   u"-nolisten"_s, u"tcp"_s});
        if (!m_server.waitForStarted(10000))
            return {};
        QDeadlineTimer deadline(30000);
        while (!m_server.canReadLine() && !deadline.hasExpired() && m_server.state() == QProcess::Running)
            m_server.waitForReadyRead(100);
        const QByteArray number = m_server.readLine().trimmed();
        return number.isEmpty() ? QString() : u':' + QString::fromLatin1(number);
    }

private:
    QProcess m_server;
};

} // namespace

class TestPreviewExecutable : public QObject
{
    Q_OBJECT

private slots:
    void previewTabKeepsTheProgramRunning()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString program = dir.filePath(u"quillstep"_s);
        QVERIFY(QFile::copy(QStringLiteral(QUILLSTEP_EXECUTABLE), program));
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(QDir(dir.path()).mkdir(u"home"_s));
        // A configuration with an account, so that the window opens without the options dialog.
        WriteFile(
            dir.filePath(u"quillstep.xml"_s),
            "<?xml version=\"1.0\"?>\r\n<Quillstep>\r\n"
            "<Options logLevel=\"0\" loadOnStart=\"0\" newOnPost=\"0\">\r\n"
            "<GUI left=\"0\" top=\"0\" height=\"400\" width=\"620\">\r\n"
            "<buttonsbar index=\"0\" width=\"273\" break=\"-1\"/>\r\n"
            "<titlebar index=\"1\" width=\"305\" break=\"0\"/>\r\n"
            "<stuffbar index=\"2\" width=\"580\" break=\"-1\"/>\r\n"
            "</GUI>\r\n"
            "<Proxy use=\"0\">\r\n<basicAuth use=\"0\"/>\r\n</Proxy>\r\n"
            "<dictionary>english</dictionary>\r\n</Options>\r\n"
            "<Accounts>\r\n<account>\r\n<name>Mine</name>\r\n<host port=\"80\">blog.example</host>\r\n"
            "<uri>/api/</uri>\r\n<username>me</username>\r\n</account>\r\n</Accounts>\r\n</Quillstep>\r\n");

        PrivateDisplay display;
        const QString displayName = display.start();
        QVERIFY2(!displayName.isEmpty(), "Xvfb did not start");

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(u"QTWEBENGINE_DISABLE_SANDBOX"_s);
        environment.remove(u"QTWEBENGINE_CHROMIUM_FLAGS"_s);
        environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        environment.insert(u"DISPLAY"_s, displayName);
        environment.insert(u"HOME"_s, dir.filePath(u"home"_s));
        environment.remove(u"XAUTHORITY"_s);

        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(dir.path());
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(program, {});
        QVERIFY(process.waitForStarted());
        const auto stop = qScopeGuard([&process] {
            if (process.state() != QProcess::NotRunning) {
                process.kill();
                process.waitForFinished(5000);
            }
        });

        // The main window, once mapped; then the keyboard focus on it and Ctrl+Tab to the next tab.
        const std::optional<QByteArray> windows =
            RunTool(u"xdotool"_s,
                    {u"search"_s, u"--sync"_s, u"--onlyvisible"_s, u"--pid"_s,
                     QString::number(process.processId()), u"--name"_s, u"^Quillstep$"_s},
                    environment);
        QVERIFY2(windows && !windows->trimmed().isEmpty(), "the main window did not appear");
        const QString window = QString::fromLatin1(windows->trimmed().split('\n').first());
        QVERIFY(RunTool(u"xdotool"_s, {u"windowfocus"_s, u"--sync"_s, window}, environment));
        QVERIFY(RunTool(u"xdotool"_s, {u"key"_s, u"--clearmodifiers"_s, u"ctrl+Tab"_s}, environment));

        // The Preview tab writes its page and then creates its view, in one go.
        const QString page = dir.filePath(u"preview.html"_s);
        QDeadlineTimer shown(60000);
        while (!QFileInfo::exists(page) && !shown.hasExpired() && process.state() == QProcess::Running)
            QTest::qWait(50);
        QVERIFY2(QFileInfo::exists(page), "the Preview tab was not shown");

        // Ended like a desktop session ends it: a program that had gone on its own reports its
        // exit code instead.
        QCOMPARE(process.state(), QProcess::Running);
        ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPreviewExecutable)
#include "tst_preview_executable.moc"
