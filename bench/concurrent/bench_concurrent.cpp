// How long the real main window's posting run takes when every answer of the server is 200 ms
// late: to one blog, to 20 blogs on 20 servers and to 20 blogs on one server, each with the
// default of 4 calls per server and with 1 (one blog after another, the reference). Then Stop
// during a run whose 20 blogs on 5 servers never answer (4 calls on the wire at each server).
// Then an entry with five pictures of the disk of 1 MB each, posted on the MetaWeblog interface to
// one blog and to 10 blogs on 10 servers (each blog uploads the five, then posts), at 4 calls per
// server; each round's pictures are new, so that every blog uploads them.
//
//   bench_concurrent BLOGSERVER_PY FAULTSERVER_PY ROUNDS
//
// Prints per round and case: "case=NAME calls=M blogs=N ms=..." (wall-clock time of the run, from
// the command to its closing box), "stop_ms=..." (from Stop to the end of the run), and
// "pictures=NAME blogs=N ms=..." for the pictures runs.

#include "TestSeams.h"
#include "core/store/BloggerAccount.h"
#include "core/store/CredentialStore.h"
#include "core/store/PictureFiles.h"
#include "gui/main/EntryPage.h"
#include "gui/main/MainWindow.h"
#include "gui/main/PostedEntryCommands.h"
#include "gui/main/PublishWindow.h"
#include "gui/publish/PostDialog.h"
#include "gui/widgets/BlogEditor.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int DelayMs = 200;

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "bench_concurrent: %s\n", qPrintable(what));
    std::exit(3);
}

// blogserver.py with one login "writer" of `blogs` blogs, answering each call 200 ms late, several
// at once.
struct Server
{
    QProcess process;
    int port = 0;

    Server(const QString &script, const QString &folder, int index, int blogs)
    {
        QJsonArray list;
        for (int b = 0; b < blogs; ++b)
            list.append(QJsonObject{{u"blogid"_s, b + 1},
                                    {u"blogName"_s, u"Blog %1.%2"_s.arg(index).arg(b + 1)},
                                    {u"url"_s, u"http://example.org/%1"_s.arg(b + 1)}});
        const QJsonObject accounts{
            {u"users"_s,
             QJsonObject{{u"writer"_s, QJsonObject{{u"password"_s, u"pw"_s}, {u"blogs"_s, list}}}}}};
        const QString file = folder + u"/accounts%1.json"_s.arg(index);
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(accounts).toJson()) < 0)
            fail(u"cannot write "_s + file);
        out.close();
        process.start(u"python3"_s, {u"-B"_s, script, u"--accounts"_s, file, u"--delay-ms"_s,
                                     QString::number(DelayMs), u"--threaded"_s});
        if (!process.waitForReadyRead(15000))
            fail(u"the server did not start"_s);
        port = process.readLine().trimmed().toInt();
    }
    ~Server()
    {
        process.kill();
        process.waitForFinished();
    }
};

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4)
        fail(u"usage: bench_concurrent BLOGSERVER_PY FAULTSERVER_PY ROUNDS"_s);
    QApplication app(argc, argv);
    const QString script = QString::fromLocal8Bit(argv[1]);
    const QString faultScript = QString::fromLocal8Bit(argv[2]);
    const int rounds = std::atoi(argv[3]);

    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path()); // the style sheet goes to the current folder

    struct Case
    {
        const char *name;
        int servers;
        int blogsPerServer;
    };
    const Case cases[] = {
        {"one blog", 1, 1}, {"20 blogs on 20 servers", 20, 1}, {"20 blogs on one server", 1, 20}};
    for (const Case &one : cases) {
        std::vector<std::unique_ptr<Server>> servers;
        for (int s = 0; s < one.servers; ++s)
            servers.push_back(std::make_unique<Server>(script, folder.path(), s, one.blogsPerServer));

        RecordingPrompts prompts;
        NoCredentials credentials;
        TMainWindowSeams seams;
        seams.prompts = &prompts;
        seams.credentials = &credentials;
        seams.showOptions = [](int) {};
        auto window = std::make_unique<TfrmQuillstep>(folder.path() + u'/', std::move(seams));
        for (int s = 0; s < one.servers; ++s) {
            auto account = std::make_unique<tbloggeraccount>(u"127.0.0.1"_s, servers[size_t(s)]->port,
                                                             u"/RPC2"_s, u"writer"_s);
            account->name = u"Account %1"_s.arg(s);
            account->password = u"pw"_s;
            window->accounts.push_back(std::move(account));
        }
        window->settings.newOnPost = false;
        window->show();
        window->txtTitle->setText(u"A day out"_s);
        window->txtBlog->setText(u"<p>Today's entry.</p>"_s);
        QCoreApplication::processEvents();

        TPublisher &publisher = window->publishing->publisher;
        publisher.DiscoverBlogs();
        int checked = 0;
        for (QTreeWidgetItemIterator it(window->publishing->frmBlogs->blogtree); *it; ++it) {
            if ((*it)->parent()) {
                (*it)->setCheckState(0, Qt::Checked);
                ++checked;
            }
        }
        if (checked != one.servers * one.blogsPerServer)
            fail(u"discovery found %1 blogs"_s.arg(checked));

        for (int round = -1; round < rounds; ++round) { // round -1 warms up
            for (const int calls : {4, 1}) {
                window->settings.callsPerServer = calls;
                prompts.messages.clear();
                const TEntry entry = window->entryPage.Entry();
                const auto start = std::chrono::steady_clock::now();
                publisher.PostToCheckedBlogs(entry, false);
                const double ms = msSince(start);
                window->postedEntry->Forget();
                if (prompts.messages.size() != 1 ||
                    !prompts.messages.first().startsWith(u"Blogs Posted|"_s) || !prompts.errors.isEmpty())
                    fail(u"the run did not end well: "_s + prompts.messages.join(u", "_s) +
                         prompts.errors.join(u", "_s));
                if (round >= 0)
                    std::printf("case=%s calls=%d blogs=%d ms=%.1f\n",
                                QByteArray(one.name).replace(' ', '_').constData(), calls, checked, ms);
                std::fflush(stdout);
            }
        }
        window.reset();
    }

    // Stop with 20 calls on the wire: 5 silent servers, each listing one blog to 4 accounts.
    {
        std::vector<std::unique_ptr<QProcess>> silent;
        std::vector<int> ports;
        for (int s = 0; s < 5; ++s) {
            auto process = std::make_unique<QProcess>();
            process->start(u"python3"_s, {u"-B"_s, faultScript, u"--mode"_s, u"silent"_s, u"--only-post"_s});
            if (!process->waitForReadyRead(60000))
                fail(u"the silent server did not start"_s);
            ports.push_back(process->readLine().trimmed().toInt());
            silent.push_back(std::move(process));
        }
        RecordingPrompts prompts;
        NoCredentials credentials;
        TMainWindowSeams seams;
        seams.prompts = &prompts;
        seams.credentials = &credentials;
        seams.showOptions = [](int) {};
        auto window = std::make_unique<TfrmQuillstep>(folder.path() + u'/', std::move(seams));
        for (int a = 0; a < 20; ++a) {
            auto account = std::make_unique<tbloggeraccount>(u"127.0.0.1"_s, ports[size_t(a % 5)], u"/RPC2"_s,
                                                             u"writer%1"_s.arg(a));
            account->name = u"Silent %1"_s.arg(a);
            account->password = u"pw"_s;
            window->accounts.push_back(std::move(account));
        }
        window->show();
        window->txtBlog->setText(u"<p>Today's entry.</p>"_s);
        TPublisher &publisher = window->publishing->publisher;
        publisher.DiscoverBlogs();
        for (QTreeWidgetItemIterator it(window->publishing->frmBlogs->blogtree); *it; ++it)
            if ((*it)->parent())
                (*it)->setCheckState(0, Qt::Checked);
        for (int round = 0; round < rounds; ++round) {
            prompts.messages.clear();
            std::chrono::steady_clock::time_point stopped;
            QTimer::singleShot(500, [&] {
                stopped = std::chrono::steady_clock::now();
                publisher.Stop();
            });
            publisher.PostToCheckedBlogs(window->entryPage.Entry(), false);
            const double ms = msSince(stopped);
            window->postedEntry->Forget();
            if (prompts.messages.size() != 1 || !prompts.messages.first().startsWith(u"Stopped|"_s))
                fail(u"the run did not stop: "_s + prompts.messages.join(u", "_s));
            std::printf("stop_ms=%.1f\n", ms);
            std::fflush(stdout);
        }
        window.reset();
        for (const auto &process : silent) {
            process->kill();
            process->waitForFinished();
        }
    }
    // Five pictures of 1 MB each to one blog, and to 10 blogs on 10 servers.
    const Case pictureCases[] = {{"one blog", 1, 1}, {"10 blogs on 10 servers", 10, 1}};
    for (const Case &one : pictureCases) {
        std::vector<std::unique_ptr<Server>> servers;
        for (int s = 0; s < one.servers; ++s)
            servers.push_back(std::make_unique<Server>(script, folder.path(), 100 + s, one.blogsPerServer));
        RecordingPrompts prompts;
        NoCredentials credentials;
        TMainWindowSeams seams;
        seams.prompts = &prompts;
        seams.credentials = &credentials;
        seams.showOptions = [](int) {};
        // A folder of its own: the runs before kept their accounts and blogs in theirs.
        QTemporaryDir own;
        auto window = std::make_unique<TfrmQuillstep>(own.path() + u'/', std::move(seams));
        for (int s = 0; s < one.servers; ++s) {
            auto account = std::make_unique<tbloggeraccount>(u"127.0.0.1"_s, servers[size_t(s)]->port,
                                                             u"/RPC2"_s, u"writer"_s);
            account->name = u"Account %1"_s.arg(s);
            account->password = u"pw"_s;
            account->blogInterface = BlogInterface::MetaWeblog;
            window->accounts.push_back(std::move(account));
        }
        window->settings.newOnPost = false;
        window->settings.callsPerServer = 4;
        window->show();
        window->txtTitle->setText(u"Pictures of a day out"_s);
        QCoreApplication::processEvents();
        TPublisher &publisher = window->publishing->publisher;
        publisher.DiscoverBlogs();
        int checked = 0;
        for (QTreeWidgetItemIterator it(window->publishing->frmBlogs->blogtree); *it; ++it) {
            // Blogs under their accounts (a MetaWeblog blog lists its categories under it).
            if ((*it)->parent() && !(*it)->parent()->parent()) {
                (*it)->setCheckState(0, Qt::Checked);
                ++checked;
            }
        }
        if (checked != one.servers)
            fail(u"discovery found %1 blogs"_s.arg(checked));
        for (int round = -1; round < rounds; ++round) { // round -1 warms up
            QString body = u"<p>The day's pictures.</p>"_s;
            for (int n = 0; n < 5; ++n) {
                const QString path = own.path() + u"/picture-%1-%2.png"_s.arg(round + 1).arg(n);
                QByteArray bytes(1024 * 1024, Qt::Uninitialized);
                QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()),
                                                      bytes.size() / 4);
                bytes.replace(0, 8, QByteArray("\x89PNG\r\n\x1a\n", 8));
                QFile picture(path);
                if (!picture.open(QIODevice::WriteOnly) || picture.write(bytes) != bytes.size())
                    fail(u"cannot write "_s + path);
                body += u"<img src=\"%1\">"_s.arg(LocalPictureAddress(path));
            }
            window->txtBlog->setText(body);
            prompts.messages.clear();
            const TEntry entry = window->entryPage.Entry();
            const auto start = std::chrono::steady_clock::now();
            publisher.PostToCheckedBlogs(entry, false);
            const double ms = msSince(start);
            window->postedEntry->Forget();
            if (prompts.messages.size() != 1 || !prompts.messages.first().startsWith(u"Blogs Posted|"_s) ||
                !prompts.errors.isEmpty())
                fail(u"the pictures run did not end well: "_s + prompts.messages.join(u", "_s) +
                     prompts.errors.join(u", "_s));
            if (round >= 0)
                std::printf("pictures=%s blogs=%d ms=%.1f\n",
                            QByteArray(one.name).replace(' ', '_').constData(), checked, ms);
            std::fflush(stdout);
        }
        window.reset();
    }
    QDir::setCurrent(previous);
    return 0;
}
