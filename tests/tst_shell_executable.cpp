// Starts the real program on a prepared folder and ends it the way a desktop session does
// (SIGTERM), then checks what it wrote on the way out. The executable is copied into the
// temporary folder, so that folder is its program folder and holds its stored files.
#include <QtTest>

#include <csignal>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

void WriteFile(const QString &fileName, const QByteArray &content)
{
    QFile file(fileName);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(fileName));
    file.write(content);
}

QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Whether the process has installed a handler for SIGTERM (its "SigCgt" mask in /proc).
bool CatchesTermination(qint64 pid)
{
    QFile status(u"/proc/%1/status"_s.arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:")) {
            bool ok = false;
            const quint64 mask = line.mid(7).trimmed().toULongLong(&ok, 16);
            return ok && (mask & (quint64(1) << (SIGTERM - 1)));
        }
    }
    return false;
}

// The names of the files that appeared or were completed in a folder, in order, first time only.
QStringList ReadFileEvents(int inotify)
{
    QStringList names;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t length = ::read(inotify, buffer, sizeof buffer);
        if (length <= 0)
            break;
        for (char *p = buffer; p < buffer + length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(p);
            if (event->len > 0) {
                const QString name = QString::fromUtf8(event->name);
                if (!names.contains(name))
                    names << name;
            }
            p += sizeof(inotify_event) + event->len;
        }
    }
    return names;
}

// Starts the program in `folder` and waits (at most 30 s) until it has set up its handler of the
// termination signals; false when it did not.
bool StartCatchingTermination(QProcess &process, const QString &program, const QString &folder,
                              const QStringList &arguments = {})
{
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return false;
    QDeadlineTimer ready(30000);
    while (!CatchesTermination(process.processId()) && !ready.hasExpired() &&
           process.state() == QProcess::Running)
        QTest::qWait(20);
    return CatchesTermination(process.processId());
}

} // namespace

class TestShellExecutable : public QObject
{
    Q_OBJECT

private slots:
    void runAndEnd()
    {
        QTemporaryDir dir;
        const QString program = dir.filePath(u"quillstep"_s);
        QVERIFY(QFile::copy(QStringLiteral(QUILLSTEP_EXECUTABLE), program));
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(QDir(dir.path()).mkdir(u"work"_s));
        const QString work = dir.filePath(u"work"_s);

        WriteFile(
            dir.filePath(u"quillstep.xml"_s),
            "<?xml version=\"1.0\"?>\r\n<Quillstep>\r\n"
            "<Options logLevel=\"7\" loadOnStart=\"1\" newOnPost=\"0\">\r\n"
            "<GUI left=\"20\" top=\"10\" height=\"400\" width=\"620\">\r\n"
            "<buttonsbar index=\"0\" width=\"273\" break=\"-1\"/>\r\n"
            "<titlebar index=\"1\" width=\"305\" break=\"0\"/>\r\n"
            "<stuffbar index=\"2\" width=\"580\" break=\"-1\"/>\r\n"
            "</GUI>\r\n<Proxy use=\"0\">\r\n<basicAuth use=\"0\"/>\r\n</Proxy>\r\n"
            "<dictionary>english</dictionary>\r\n</Options>\r\n"
            "<Accounts>\r\n<account>\r\n<name>Mine</name>\r\n<host port=\"80\">blog.example</host>\r\n"
            "<uri>/api/</uri>\r\n<username>me</username>\r\n</account>\r\n</Accounts>\r\n</Quillstep>\r\n");
        WriteFile(dir.filePath(u"addressbook"_s),
                  "zed::-::z::-::::-::::-::\nAnn::-::::-::::-::http://ann/::-::\n");
        WriteFile(dir.filePath(u"draft.blog"_s), "Title\r\nHappy\r\n\r\nBody\r\n");
        // The style sheet is read from and written to the current folder.
        WriteFile(work + u"/style.css"_s, "body {}\n");

        const int inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(inotify >= 0);
        const uint32_t watched = IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE;
        QVERIFY(inotify_add_watch(inotify, QFile::encodeName(dir.path()).constData(), watched) >= 0);
        QVERIFY(inotify_add_watch(inotify, QFile::encodeName(work).constData(), watched) >= 0);

        QProcess process;
        QVERIFY(StartCatchingTermination(process, program, work));
        QTest::qWait(300);
        ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);

        const QStringList events = ReadFileEvents(inotify);
        ::close(inotify);
        QStringList stored;
        for (const QString &name : events) {
            if (name == u"addressbook"_s || name == u"style.css"_s || name == u"quillstep.xml"_s)
                stored << name;
        }
        QCOMPARE(stored, (QStringList{u"addressbook"_s, u"style.css"_s, u"quillstep.xml"_s}));
        // Nothing else was written: no draft, no stray files.
        QVERIFY2(!events.contains(u"draft.blog"_s), qPrintable(events.join(u", "_s)));

        QCOMPARE(ReadAll(dir.filePath(u"addressbook"_s)),
                 QByteArray("Ann::-::::-::::-::http://ann/::-::\r\nzed::-::z::-::::-::::-::\r\n"));
        QCOMPARE(ReadAll(work + u"/style.css"_s), QByteArray("body {}\r\n"));
        const QByteArray config = ReadAll(dir.filePath(u"quillstep.xml"_s));
        QVERIFY2(config.startsWith("<?xml version=\"1.0\"?>\r\n<Quillstep>\r\n"
                                   "<Options logLevel=\"7\" loadOnStart=\"1\" newOnPost=\"0\">\r\n"
                                   "<GUI left=\"20\" top=\"10\" height=\"400\" width=\"620\">\r\n"
                                   "<buttonsbar index=\"0\" width=\""),
                 config.constData());
        QVERIFY(config.contains("<titlebar index=\"1\" width=\""));
        QVERIFY(config.contains("\" break=\"0\"/>\r\n<stuffbar index=\"2\" width=\""));
        QVERIFY(config.contains("<Accounts>\r\n"));
        QVERIFY(config.contains("<name>Mine</name>"));
        QVERIFY(config.endsWith("</Accounts>\r\n<AddressBook>\r\n</AddressBook>\r\n</Quillstep>\r\n"));
        QCOMPARE(ReadAll(dir.filePath(u"draft.blog"_s)), QByteArray("Title\r\nHappy\r\n\r\nBody\r\n"));
    }

    // They answer without a window system too (a terminal with no display, a login over ssh), with
    // the window system's own options (which only a window would take) let pass.
    void helpAndVersionAnswerOnTheTerminal_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArrayList>("shown");
        QTest::newRow("--version") << QStringList{u"--version"_s}
                                   << QByteArrayList{"Quillstep " QUILLSTEP_VERSION "\n"};
        QTest::newRow("--help") << QStringList{u"--help"_s}
                                << QByteArrayList{"Usage: ", " [options] [draft]", "--help", "--version",
                                                  "A draft (.blog file) to open."};
        QTest::newRow("-h") << QStringList{u"-h"_s} << QByteArrayList{"Usage: ", "--version"};
        QTest::newRow("-v after a style") << QStringList{u"-style"_s, u"Fusion"_s, u"-v"_s}
                                          << QByteArrayList{"Quillstep " QUILLSTEP_VERSION "\n"};
        QTest::newRow("--help with a draft")
            << QStringList{u"notes.blog"_s, u"--help"_s} << QByteArrayList{"Usage: "};
    }

    void helpAndVersionAnswerOnTheTerminal()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArrayList, shown);
        QTemporaryDir dir;
        const QString program = dir.filePath(u"quillstep"_s);
        QVERIFY(QFile::copy(QStringLiteral(QUILLSTEP_EXECUTABLE), program));
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QProcess process;
        process.setWorkingDirectory(dir.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString &name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
            environment.remove(name);
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
        const QByteArray out = process.readAllStandardOutput();
        for (const QByteArray &part : shown)
            QVERIFY2(out.contains(part), out.constData());
        // No window started: it would have written its stored files on the way out.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"quillstep"_s});
    }

    // A draft named on the command line (relative to the current folder) is open once the window
    // is: the configuration written at the end lists it among the recent drafts.
    void draftNamedOnTheCommandLine()
    {
        QTemporaryDir dir;
        const QString program = dir.filePath(u"quillstep"_s);
        QVERIFY(QFile::copy(QStringLiteral(QUILLSTEP_EXECUTABLE), program));
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(QDir(dir.path()).mkdir(u"work"_s));
        const QString work = dir.filePath(u"work"_s);
        WriteFile(dir.filePath(u"quillstep.xml"_s),
                  "<?xml version=\"1.0\"?>\r\n<Quillstep>\r\n<Accounts>\r\n<account>\r\n<name>Mine</name>\r\n"
                  "<host port=\"80\">blog.example</host>\r\n<uri>/api/</uri>\r\n<username>me</username>\r\n"
                  "</account>\r\n</Accounts>\r\n</Quillstep>\r\n");
        const QByteArray draft = "Title\r\nHappy\r\n\r\nBody\r\n";
        WriteFile(work + u"/notes.blog"_s, draft);

        QProcess process;
        QVERIFY(StartCatchingTermination(process, program, work, {u"notes.blog"_s}));
        ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        const QByteArray config = ReadAll(dir.filePath(u"quillstep.xml"_s));
        QVERIFY2(config.contains("<recentdrafts>\r\n<draft>" + QFile::encodeName(work) +
                                 "/notes.blog</draft>\r\n</recentdrafts>\r\n</Options>"),
                 config.constData());
        QCOMPARE(ReadAll(work + u"/notes.blog"_s), draft);
    }

    // A request to end the program is met at once while a box of the start-up is open (the options
    // dialog of a first start, the offer of a recovered entry): the stored files are written and a
    // recovered entry is kept for the next start.
    void signalWhileABoxIsOpen_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("firstStart");
        for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
            QTest::addRow("%s, options dialog of a first start", strsignal(signal)) << signal << true;
            QTest::addRow("%s, offer of a recovered entry", strsignal(signal)) << signal << false;
        }
    }
    void signalWhileABoxIsOpen()
    {
        QFETCH(int, signal);
        QFETCH(bool, firstStart);
        QTemporaryDir dir;
        const QString program = dir.filePath(u"quillstep"_s);
        QVERIFY(QFile::copy(QStringLiteral(QUILLSTEP_EXECUTABLE), program));
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QByteArray recovered = "Title\r\n\r\n\r\nnot saved yet\r\n";
        if (!firstStart) {
            WriteFile(
                dir.filePath(u"quillstep.xml"_s),
                "<?xml version=\"1.0\"?>\r\n<Quillstep>\r\n<Accounts>\r\n<account>\r\n<name>Mine</name>\r\n"
                "<host port=\"80\">blog.example</host>\r\n<uri>/api/</uri>\r\n<username>me</username>\r\n"
                "</account>\r\n</Accounts>\r\n</Quillstep>\r\n");
            WriteFile(dir.filePath(u"recovery.blog"_s), recovered);
        }

        QProcess process;
        QVERIFY(StartCatchingTermination(process, program, dir.path()));
        QTest::qWait(1000); // the box is up by now
        QVERIFY(process.state() == QProcess::Running);
        ::kill(static_cast<pid_t>(process.processId()), signal);
        QVERIFY2(process.waitForFinished(10000), "the program did not end");
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);

        const QByteArray config = ReadAll(dir.filePath(u"quillstep.xml"_s));
        QVERIFY2(config.startsWith("<?xml version=\"1.0\"?>\r\n<Quillstep>\r\n<Options"), config.constData());
        QVERIFY(QFile::exists(dir.filePath(u"addressbook"_s)));
        if (!firstStart) {
            QVERIFY(config.contains("<name>Mine</name>"));
            QCOMPARE(ReadAll(dir.filePath(u"recovery.blog"_s)), recovered);
        }
    }
};

QTEST_GUILESS_MAIN(TestShellExecutable)
#include "tst_shell_executable.moc"
