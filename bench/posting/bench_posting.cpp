// The program's own time per blog posted: the real main window posts an entry to 100 checked blogs
// (10 accounts of 10 blogs) on a local canned server (server.py), as the Post button's run does.
// A bare libcurl loop then POSTs the same request bodies, as the server received them, to the same
// server the same way (a fresh connection per POST and the same headers): the server's own time and
// the network's. The difference per blog is what the program adds.
//
//   bench_posting SERVER_PY ROUNDS [blogger|metaweblog|wordpress]
//
// The accounts speak the interface named (Blogger unless named); on the richer two the entry also
// carries 3 categories and 5 tags, which they send as fields.
//
// Prints per round: "round=N log_level=L ours_ms=... reference_ms=... ours_cpu_ms=... reference_cpu_ms=...
// blogs=100" (wall-clock time and CPU time of this process). Rounds take turns
// between the default log level and 1000 (request documents in the log).

#include "TestSeams.h"
#include "core/store/BloggerAccount.h"
#include "core/store/CredentialStore.h"
#include "gui/main/EntryPage.h"
#include "gui/main/MainWindow.h"
#include "gui/main/PostedEntryCommands.h"
#include "gui/main/PublishWindow.h"
#include "gui/publish/PostDialog.h"
#include "gui/widgets/BlogEditor.h"
#include "gui/widgets/UserPrompts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <ctime>

using namespace Qt::StringLiterals;

namespace {

constexpr int Accounts = 10;
constexpr int BlogsPerAccount = 10;

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "bench_posting: %s\n", qPrintable(what));
    std::exit(3);
}

size_t collect(char *data, size_t size, size_t count, void *user)
{
    static_cast<QByteArray *>(user)->append(data, qsizetype(size * count));
    return size * count;
}

// One request with a fresh libcurl handle, as the program's transport makes it; the answer body.
QByteArray curlRequest(const QByteArray &url, const QByteArray *body)
{
    static const char *const headerLines[] = {"Accept: */*", "Content-Type: text/xml",
                                              "Connection: Keep-Alive", "Expect:"};
    CURL *curl = curl_easy_init();
    curl_slist *headers = nullptr;
    for (const char *line : headerLines)
        headers = curl_slist_append(headers, line);
    QByteArray answer;
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Quillstep/" QUILLSTEP_VERSION);
    if (body) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body->size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->constData());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
    if (result != CURLE_OK || status != 200)
        fail(u"request failed: %1 %2"_s.arg(int(result)).arg(status));
    return answer;
}

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// CPU time of this process in ms: the work of the program and of its HTTP client, without the
// server's and without waiting for a core on a busy machine.
double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// About 5 KB of entry: paragraphs, a link, an address-book tag and a cut section.
QString EntryBody()
{
    QStringList lines;
    for (int i = 0; i < 30; ++i)
        lines << u"<p>Paragraph %1 of today's entry, with <b>bold</b> words & a <a "
                 u"href=\"http://example.org/%1\">link</a>."
                 u" The quick brown fox jumps over the lazy dog.</p>"_s.arg(i);
    lines.insert(10, u"Thanks to <ab-Friend> for the idea."_s);
    lines.insert(20, u"<cut text=\"Read more\">"_s);
    lines << u"</cut>"_s;
    return lines.join(u'\n');
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        fail(u"usage: bench_posting SERVER_PY ROUNDS [blogger|metaweblog|wordpress]"_s);
    QApplication app(argc, argv);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const int rounds = std::atoi(argv[2]);
    const QString interfaceName = argc > 3 ? QString::fromLocal8Bit(argv[3]) : u"blogger"_s;
    BlogInterface blogInterface = BlogInterface::Blogger;
    if (interfaceName == u"metaweblog"_s)
        blogInterface = BlogInterface::MetaWeblog;
    else if (interfaceName == u"wordpress"_s)
        blogInterface = BlogInterface::WordPress;
    else if (interfaceName != u"blogger"_s)
        fail(u"unknown interface "_s + interfaceName);

    QProcess server;
    server.start(u"python3"_s,
                 {QString::fromLocal8Bit(argv[1]), u"--blogs"_s, QString::number(BlogsPerAccount)});
    if (!server.waitForReadyRead(15000))
        fail(u"the server did not start"_s);
    const int port = server.readLine().trimmed().toInt();
    const QByteArray base = "http://127.0.0.1:" + QByteArray::number(port);

    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path()); // the style sheet goes to the current folder
    RecordingPrompts prompts;
    NoCredentials credentials;
    TMainWindowSeams seams;
    seams.prompts = &prompts;
    seams.credentials = &credentials;
    seams.showOptions = [](int) {};
    auto window = std::make_unique<TfrmQuillstep>(folder.path() + u'/', std::move(seams));
    for (int a = 0; a < Accounts; ++a) {
        auto account =
            std::make_unique<tbloggeraccount>(u"127.0.0.1"_s, port, u"/RPC2"_s, u"writer%1"_s.arg(a));
        account->name = u"Account %1"_s.arg(a);
        account->password = u"pw%1"_s.arg(a);
        account->blogInterface = blogInterface;
        window->accounts.push_back(std::move(account));
    }
    window->settings.newOnPost = false;
    window->show();
    window->txtTitle->setText(u"A day out"_s);
    window->txtBlog->setText(EntryBody());
    window->txtMood->setCurrentText(u"happy"_s);
    window->txtMusic->setText(u"Some song"_s);
    QCoreApplication::processEvents();

    TPublisher &publisher = window->publishing->publisher;
    publisher.DiscoverBlogs();
    QTreeWidget *tree = window->publishing->frmBlogs->blogtree;
    int checked = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->parent()) {
            (*it)->setCheckState(0, Qt::Checked);
            ++checked;
        }
    }
    if (checked != Accounts * BlogsPerAccount)
        fail(u"discovery found %1 blogs"_s.arg(checked));
    const int defaultLevel = window->settings.logLevel;

    for (int round = -1; round < rounds; ++round) { // round -1 warms up
        const int level = round % 2 == 1 ? 1000 : defaultLevel;
        window->settings.logLevel = level;
        prompts.messages.clear();
        auto start = std::chrono::steady_clock::now();
        double cpu = cpuMs();
        // As the window's command does: the entry is read once, then posted to every chosen blog.
        TEntry entry = window->entryPage.Entry();
        if (blogInterface != BlogInterface::Blogger) {
            entry.categories = {u"Travel"_s, u"Food & drink"_s, u"Notes"_s};
            entry.tags = {u"summer"_s, u"sea"_s, u"caf\u00e9"_s, u"friends"_s, u"long read"_s};
        }
        publisher.PostToCheckedBlogs(entry, false);
        // Each round posts a new entry, as after New: the blogs holding this one are not asked about.
        window->postedEntry->Forget();
        const double ours = msSince(start);
        const double oursCpu = cpuMs() - cpu;
        if (prompts.messages.size() != 1 || !prompts.messages.first().startsWith(u"Blogs Posted|"_s) ||
            !prompts.errors.isEmpty())
            fail(u"the run did not end well: "_s + prompts.messages.join(u", "_s) +
                 prompts.errors.join(u", "_s));

        const QList<QByteArray> bodies = curlRequest(base + "/recorded", nullptr).split('\0');
        if (bodies.size() != checked || !bodies.front().contains("ewPost</methodName>"))
            fail(u"the server received %1 posts"_s.arg(bodies.size()));
        const QByteArray url = base + "/RPC2";
        start = std::chrono::steady_clock::now();
        cpu = cpuMs();
        for (const QByteArray &body : bodies)
            curlRequest(url, &body);
        const double reference = msSince(start);
        const double referenceCpu = cpuMs() - cpu;
        curlRequest(base + "/recorded", nullptr); // the reference's copies go

        if (round >= 0)
            std::printf(
                "round=%d log_level=%d ours_ms=%.3f reference_ms=%.3f ours_cpu_ms=%.3f reference_cpu_ms=%.3f "
                "blogs=%d\n",
                round + 1, level, ours, reference, oursCpu, referenceCpu, checked);
        std::fflush(stdout);
    }

    window.reset();
    QDir::setCurrent(previous);
    server.kill();
    server.waitForFinished();
    curl_global_cleanup();
    return 0;
}
