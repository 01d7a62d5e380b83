// The pictures of the disk an entry refers to, uploaded to each blog of a run before its post,
// against the blog server on 127.0.0.1: each picture once per blog, the stored post referring to
// the blog's own addresses, updates and posts again sending only what a blog does not hold yet,
// Blogger-interface blogs left out or posted without the pictures, and failed uploads.

#include "PublisherRig.h"
#include "core/publish/BlogInterface.h"
#include "core/publish/PictureUploads.h"
#include "core/store/PictureFiles.h"
#include "peers/TestPeers.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString Password = u"pw"_s;

// Kim (blog 5) and Lee (blog 6) for the richer interfaces, Max (blog 7) for Blogger, Ned (blog 9).
QJsonObject ServerAccounts()
{
    using peers::blogJson;
    const auto login = [](const QJsonArray &blogs) {
        return QJsonObject{{u"password"_s, Password}, {u"blogs"_s, blogs}};
    };
    return QJsonObject{{u"users"_s, QJsonObject{{u"kim"_s, login({blogJson(5, u"Words"_s)})},
                                                {u"lee"_s, login({blogJson(6, u"Pictures"_s)})},
                                                {u"max"_s, login({blogJson(7, u"Sounds"_s)})},
                                                {u"ned"_s, login({blogJson(9, u"Full"_s)})}}}};
}

// The same accounts, Ned's blog answering every upload with a fault.
QJsonObject RefusingAccounts()
{
    QJsonObject accounts = ServerAccounts();
    QJsonObject users = accounts[u"users"_s].toObject();
    QJsonObject ned = users[u"ned"_s].toObject();
    QJsonObject blog = peers::blogJson(9, u"Full"_s);
    blog.insert(u"uploadFault"_s, QJsonArray{507, u"The upload folder is full"_s});
    ned.insert(u"blogs"_s, QJsonArray{blog});
    users.insert(u"ned"_s, ned);
    accounts.insert(u"users"_s, users);
    return accounts;
}

struct Rig : PublisherRig
{
    explicit Rig(const QString &folder, int logLevel = 1) : PublisherRig(folder, logLevel) {}

    tbloggeraccount &addAccount(const QString &name, const QString &user, int port,
                                BlogInterface blogInterface)
    {
        auto account = std::make_unique<tbloggeraccount>(u"127.0.0.1"_s, port, u"/RPC2"_s, user);
        account->name = name;
        account->password = Password;
        account->blogInterface = blogInterface;
        state.accounts.push_back(std::move(account));
        return *state.accounts.back();
    }
};

// A small PNG-looking file of its own content.
QString WritePicture(const QString &folder, const QString &name, const QByteArray &content)
{
    const QString path = folder + u'/' + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + content);
    return path;
}

QString Sha256Of(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
}

// Two pictures of the disk (the first one twice, once in capitals and single quotes) and one
// picture of the web, which stays as it is.
struct Pictures
{
    explicit Pictures(const QString &folder)
        : harbour(WritePicture(folder, u"harbour day.png"_s, "boats")),
          lights(WritePicture(folder, u"lights.png"_s, "night"))
    {
    }
    QString body() const
    {
        return u"<p>Harbour</p><img src=\"%1\" alt=\"a\"> and <IMG SRC='%2'>"
               "<img src=\"https://example.org/web.png\"> again <img alt=\"b\" src=\"%1\">"_s.arg(
                   LocalPictureAddress(harbour), LocalPictureAddress(lights));
    }
    TEntry entry() const { return TEntry{u"Harbour day"_s, QString(), QString(), body()}; }

    QString harbour;
    QString lights;
};

QString ContentOf(const QJsonObject &post)
{
    const QJsonObject fields = post[u"fields"_s].toObject();
    if (fields.contains(u"post_content"_s))
        return fields[u"post_content"_s].toString();
    if (fields.contains(u"description"_s))
        return fields[u"description"_s].toString();
    return post[u"content"_s].toString();
}

// The addresses of the img elements of a text, in order.
QStringList ImgSources(const QString &html)
{
    static const QRegularExpression src(u"<img\\b[^>]*\\bsrc\\s*=\\s*[\"']([^\"']*)"_s,
                                        QRegularExpression::CaseInsensitiveOption);
    QStringList sources;
    for (QRegularExpressionMatchIterator it = src.globalMatch(html); it.hasNext();)
        sources << it.next().captured(1);
    return sources;
}

// The uploaded files' names, in order.
QStringList MediaNames(const QJsonArray &media)
{
    QStringList names;
    for (const QJsonValue &file : media)
        names << file[u"name"_s].toString();
    return names;
}

// The uploads ordered by blog id, each blog's in the order they arrived.
QJsonArray ByBlog(const QJsonArray &media)
{
    std::vector<QJsonValue> files(media.begin(), media.end());
    std::stable_sort(files.begin(), files.end(), [](const QJsonValue &a, const QJsonValue &b) {
        return a[u"blogid"_s].toString() < b[u"blogid"_s].toString();
    });
    QJsonArray sorted;
    for (const QJsonValue &file : files)
        sorted.append(file);
    return sorted;
}

QJsonObject PostOnBlog(const QJsonArray &posts, const QString &blogid)
{
    for (const QJsonValue &post : posts)
        if (post[u"blogid"_s].toString() == blogid)
            return post.toObject();
    return {};
}

// Kim's blog 5 of ServerAccounts, each of its uploads answered `delay` seconds late.
QJsonObject AccountsUploadingLate(double delay)
{
    QJsonObject accounts = ServerAccounts();
    QJsonObject users = accounts[u"users"_s].toObject();
    QJsonObject kim = users[u"kim"_s].toObject();
    QJsonObject slow = peers::blogJson(5, u"Words"_s);
    slow.insert(u"uploadDelay"_s, delay);
    kim.insert(u"blogs"_s, QJsonArray{slow});
    users.insert(u"kim"_s, kim);
    accounts.insert(u"users"_s, users);
    return accounts;
}

// What a run of the pictures entry over three servers showed and left, each server's address
// written as "server N" so that runs on different ports compare.
struct PictureTranscript
{
    QStringList log;
    QStringList progress;
    QStringList boxes;
    QStringList held;  // each blog's pictures in the history: hash, address, file address
    QStringList posts; // each server's stored posts' content
    QStringList media; // each server's uploads: blog, name, bytes' hash
};

// Kim's blog on three servers of their own that answer every call after different times, the
// second on the WordPress interface; posted to with `calls` calls per server.
PictureTranscript PicturesOverThreeServers(const Pictures &pictures, int calls)
{
    PictureTranscript seen;
    const int delays[] = {300, 0, 150};
    std::vector<std::unique_ptr<peers::BlogServer>> servers;
    for (int delay : delays) {
        auto server = std::make_unique<peers::BlogServer>();
        if (!server->startWithAccounts(ServerAccounts(), {u"--delay-ms"_s, QString::number(delay)}))
            qFatal("%s", qPrintable(server->error()));
        servers.push_back(std::move(server));
    }
    const auto named = [&](QString text) {
        for (size_t n = 0; n < servers.size(); ++n)
            text.replace(u"127.0.0.1:"_s + QString::number(servers[n]->port()), u"server %1"_s.arg(n + 1));
        return text;
    };
    QTemporaryDir folder;
    Rig rig(folder.path() + u'/', 10);
    rig.state.settings.callsPerServer = calls;
    std::vector<tbloggeraccount *> accounts;
    for (size_t n = 0; n < servers.size(); ++n)
        accounts.push_back(&rig.addAccount(u"Kim %1"_s.arg(n + 1), u"kim"_s, servers[n]->port(),
                                           n == 1 ? BlogInterface::WordPress : BlogInterface::MetaWeblog));
    rig.publisher.DiscoverBlogs();
    rig.checkAll();
    rig.view.log.clear();
    rig.publisher.PostToCheckedBlogs(pictures.entry(), true);

    for (const QString &line : rig.view.log)
        seen.log << named(line);
    seen.progress = rig.view.progress;
    for (qsizetype n = 0; n < rig.view.messages.size(); ++n)
        seen.boxes << rig.view.messages[n] + u'|' + named(rig.view.messageTexts.value(n));
    for (size_t n = 0; n < servers.size(); ++n) {
        for (const TPostHistory::TStoredPicture &picture :
             rig.history().PicturesOf(IdentityOf(*accounts[n]), u"5"_s))
            seen.held << u"%1: %2 %3 %4"_s.arg(n + 1).arg(picture.hash, named(picture.address),
                                                          picture.source);
        for (const QJsonValue &post : servers[n]->posts())
            seen.posts << u"%1: "_s.arg(n + 1) + named(ContentOf(post.toObject()));
        for (const QJsonValue &file : servers[n]->media())
            seen.media << u"%1: %2 %3 %4"_s.arg(n + 1).arg(
                file[u"blogid"_s].toString(), file[u"name"_s].toString(), file[u"sha256"_s].toString());
    }
    return seen;
}

} // namespace

class TestPictureUploads : public QObject
{
    Q_OBJECT

private slots:
    void localPicturesOfAText_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QStringList>("local");
        QTest::newRow("none") << u"<p>text</p>"_s << QStringList();
        QTest::newRow("web") << u"<img src=\"https://example.org/a.png\">"_s << QStringList();
        QTest::newRow("file") << u"<img src=\"file:///tmp/a.png\">"_s << QStringList{u"file:///tmp/a.png"_s};
        QTest::newRow("single quotes, capitals")
            << u"<IMG alt='x' SRC='file:///tmp/a%20b.png'>"_s << QStringList{u"file:///tmp/a%20b.png"_s};
        QTest::newRow("once each")
            << u"<img src=\"file:///a.png\"><img src=\"file:///b.png\"><img src=\"file:///a.png\">"_s
            << QStringList{u"file:///a.png"_s, u"file:///b.png"_s};
        QTest::newRow("not in an img")
            << u"<a href=\"file:///a.png\">a</a> src=\"file:///b.png\""_s << QStringList();
        QTest::newRow("relative") << u"<img src=\"pictures/a.png\">"_s << QStringList();
    }

    // Only the src of an img that is a file URL names a picture of the disk.
    void localPicturesOfAText()
    {
        QFETCH(QString, html);
        QFETCH(QStringList, local);
        QCOMPARE(LocalPictureAddresses(html), local);
    }

    void addressesAreRewritten_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("address"); // for file:///a.png; empty: left out
        QTest::addColumn<QString>("expected");
        QTest::newRow("replaced") << u"x<img alt=\"a\" src=\"file:///a.png\" width=\"3\">y"_s
                                  << u"http://b/m/1/a.png"_s
                                  << u"x<img alt=\"a\" src=\"http://b/m/1/a.png\" width=\"3\">y"_s;
        QTest::newRow("escaped in the attribute")
            << u"<img src='file:///a.png'>"_s << u"http://b/m?1&2"_s << u"<img src='http://b/m?1&amp;2'>"_s;
        QTest::newRow("others stay") << u"<img src=\"http://w/x.png\"><img src=\"file:///c.png\">"_s
                                     << u"http://b/a.png"_s
                                     << u"<img src=\"http://w/x.png\"><img src=\"file:///c.png\">"_s;
        QTest::newRow("left out") << u"a<img src=\"file:///a.png\" alt=\"x\">b<img src=\"http://w/x.png\">"_s
                                  << QString() << u"ab<img src=\"http://w/x.png\">"_s;
    }

    void addressesAreRewritten()
    {
        QFETCH(QString, html);
        QFETCH(QString, address);
        QFETCH(QString, expected);
        QCOMPARE(WithPictureAddresses(html, {{u"file:///a.png"_s, address}}), expected);
    }

    void picturesAreUploadedOncePerBlog_data()
    {
        QTest::addColumn<int>("blogInterface");
        QTest::addColumn<QString>("method");
        QTest::newRow("metaweblog") << int(BlogInterface::MetaWeblog) << u"metaWeblog.newMediaObject"_s;
        QTest::newRow("wordpress") << int(BlogInterface::WordPress) << u"wp.uploadFile"_s;
    }

    // Each blog takes each picture once, by its interface's method, before its post; the stored
    // post refers to that blog's addresses; the picture of the web and the entry stay as they were.
    void picturesAreUploadedOncePerBlog()
    {
        QFETCH(int, blogInterface);
        QFETCH(QString, method);
        QTemporaryDir folder;
        const Pictures pictures(folder.path());
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(ServerAccounts()), qPrintable(server.error()));

        Rig rig(folder.path() + u'/', 10);
        rig.addAccount(u"Kim"_s, u"kim"_s, server.port(), BlogInterface(blogInterface));
        rig.addAccount(u"Lee"_s, u"lee"_s, server.port(), BlogInterface(blogInterface));
        rig.publisher.DiscoverBlogs();
        rig.checkAll();
        const TEntry entry = pictures.entry();
        rig.publisher.PostToCheckedBlogs(entry, true);
        QCOMPARE(rig.view.messages, QStringList{u"Blogs Posted"_s});

        // The two blogs are sent to at once: their uploads are compared blog by blog.
        const QJsonArray media = ByBlog(server.media());
        QCOMPARE(MediaNames(media),
                 (QStringList{u"harbour day.png"_s, u"lights.png"_s, u"harbour day.png"_s, u"lights.png"_s}));
        QStringList blogs;
        for (const QJsonValue &file : media) {
            blogs << file[u"blogid"_s].toString();
            QCOMPARE(file[u"method"_s].toString(), method);
            QCOMPARE(file[u"type"_s].toString(), u"image/png"_s);
        }
        QCOMPARE(blogs, (QStringList{u"5"_s, u"5"_s, u"6"_s, u"6"_s}));
        QCOMPARE(media[0][u"sha256"_s].toString(), Sha256Of(pictures.harbour));

        const QJsonArray posts = server.posts();
        QCOMPARE(posts.size(), 2);
        for (int index = 0; index < 2; ++index) {
            const QString content = ContentOf(PostOnBlog(posts, blogs[index * 2]));
            const QString harbour = media[index * 2][u"url"_s].toString();
            const QString lights = media[index * 2 + 1][u"url"_s].toString();
            QCOMPARE(ImgSources(content),
                     (QStringList{harbour, lights, u"https://example.org/web.png"_s, harbour}));
            QVERIFY(!content.contains(u"file:"_s));
        }
        // The request carries the file's bytes; WordPress is told to keep a file of the same name.
        static const QRegularExpression keep(u"<name>overwrite</name>\\s*<value><boolean>0</boolean>"_s);
        for (int n = 1; n <= server.requestCount(); ++n) {
            const QString request = QString::fromUtf8(server.body(n));
            if (!request.contains(u"<methodName>"_s + method))
                continue;
            QFile picture(request.contains(u"lights.png"_s) ? pictures.lights : pictures.harbour);
            QVERIFY(picture.open(QIODevice::ReadOnly));
            static const QRegularExpression bits(u"<base64>([^<]*)</base64>"_s);
            QCOMPARE(QByteArray::fromBase64(bits.match(request).captured(1).toLatin1()), picture.readAll());
            QCOMPARE(request.contains(keep), method == u"wp.uploadFile"_s);
        }
        QVERIFY(rig.view.log.contains(u"Uploaded picture: lights.png to Pictures in Lee as "_s +
                                      media[3][u"url"_s].toString()));
        // The history keeps the entry as it was typed, and what each blog holds.
        QCOMPARE(rig.history().EntryById(rig.entryId).entry.body, entry.body);
        const TAccountIdentity kim{u"127.0.0.1"_s, server.port(), u"/RPC2"_s, u"kim"_s};
        QCOMPARE(rig.history().PictureAddress(kim, u"5"_s, Sha256Of(pictures.lights)),
                 media[1][u"url"_s].toString());
        QCOMPARE(rig.history().PictureAddress(kim, u"6"_s, Sha256Of(pictures.lights)), QString());
    }

    // A run reads each file once, whichever blogs take it: the second blog gets the picture as
    // it was read for the first, even when the file is gone meanwhile.
    void aFileIsReadOncePerRun()
    {
        QTemporaryDir folder;
        const Pictures pictures(folder.path());
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(ServerAccounts()), qPrintable(server.error()));
        Rig rig(folder.path() + u'/');
        // One blog after another, so that the file is gone before the second blog's turn.
        rig.state.settings.callsPerServer = 1;
        rig.addAccount(u"Kim"_s, u"kim"_s, server.port(), BlogInterface::MetaWeblog);
        rig.addAccount(u"Lee"_s, u"lee"_s, server.port(), BlogInterface::WordPress);
        rig.publisher.DiscoverBlogs();
        rig.checkAll();
        const QString harbourHash = Sha256Of(pictures.harbour);
        rig.view.onProgress = [&] {
            if (rig.view.progress.last().startsWith(u"Posting 2 of 2"_s))
                QFile::remove(pictures.harbour);
        };
        rig.publisher.PostToCheckedBlogs(pictures.entry(), true);
        QCOMPARE(rig.view.messages, QStringList{u"Blogs Posted"_s});
        QVERIFY(!QFile::exists(pictures.harbour));
        const QJsonArray media = server.media();
        QCOMPARE(media.size(), 4);
        QCOMPARE(media[2][u"name"_s].toString(), u"harbour day.png"_s);
        QCOMPARE(media[2][u"sha256"_s].toString(), harbourHash);
    }

    // Update sends only pictures the blog does not hold yet: a second update none, a new picture
    // alone, and a picture whose content is one the blog holds under another name none either.
    void updatesUploadOnlyNewPictures()
    {
        QTemporaryDir folder;
        const Pictures pictures(folder.path());
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(ServerAccounts()), qPrintable(server.error()));

        Rig rig(folder.path() + u'/');
        rig.addAccount(u"Kim"_s, u"kim"_s, server.port(), BlogInterface::WordPress);
        rig.publisher.DiscoverBlogs();
        rig.checkAll();
        TEntry entry = pictures.entry();
        rig.publisher.PostToCheckedBlogs(entry, true);
        QCOMPARE(server.media().size(), 2);

        entry.body += u"<p>A word more</p>"_s;
        rig.publisher.UpdateCopies(rig.entryId, entry, rig.history().CopiesOf(rig.entryId));
        QCOMPARE(rig.view.messages.last(), u"Copies Updated"_s);
        QCOMPARE(server.media().size(), 2);
        rig.publisher.UpdateCopies(rig.entryId, entry, rig.history().CopiesOf(rig.entryId));
        QCOMPARE(server.media().size(), 2);
        QCOMPARE(ImgSources(ContentOf(server.posts()[0].toObject())).size(), 4);

        const QString sails = WritePicture(folder.path(), u"sails.png"_s, "sails");
        QVERIFY(QFile::copy(pictures.lights, folder.path() + u"/copy of lights.png"_s));
        entry.body += u"<img src=\"%1\"><img src=\"%2\">"_s.arg(
            LocalPictureAddress(sails), LocalPictureAddress(folder.path() + u"/copy of lights.png"_s));
        rig.publisher.UpdateCopies(rig.entryId, entry, rig.history().CopiesOf(rig.entryId));
        QCOMPARE(rig.view.messages.last(), u"Copies Updated"_s);
        const QJsonArray media = server.media();
        QCOMPARE(MediaNames(media), (QStringList{u"harbour day.png"_s, u"lights.png"_s, u"sails.png"_s}));
        const QStringList sources = ImgSources(ContentOf(server.posts()[0].toObject()));
        QCOMPARE(sources.mid(4), (QStringList{media[2][u"url"_s].toString(), media[1][u"url"_s].toString()}));
    }

    // A picture file gone after the post: an update keeps the picture the blog holds from that file
    // and uploads nothing; a blog that never took it fails, saying which file is missing.
    void updateKeepsAPictureWhoseFileIsGone()
    {
        QTemporaryDir folder;
        const Pictures pictures(folder.path());
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(ServerAccounts()), qPrintable(server.error()));
        Rig rig(folder.path() + u'/');
        rig.addAccount(u"Kim"_s, u"kim"_s, server.port(), BlogInterface::MetaWeblog);
        rig.publisher.DiscoverBlogs();
        rig.checkAll();
        TEntry entry = pictures.entry();
        rig.publisher.PostToCheckedBlogs(entry, true);
        QCOMPARE(server.media().size(), 2);
        QVERIFY(QFile::remove(pictures.harbour));

        entry.body += u"<p>Later</p>"_s;
        rig.publisher.UpdateCopies(rig.entryId, entry, rig.history().CopiesOf(rig.entryId));
        QCOMPARE(rig.view.messages.last(), u"Copies Updated"_s);
        QCOMPARE(server.media().size(), 2);
        const QString content = ContentOf(server.posts()[0].toObject());
        QVERIFY(content.endsWith(u"<p>Later</p>"_s));
        QCOMPARE(ImgSources(content).first(), server.media()[0][u"url"_s].toString());

        rig.addAccount(u"Lee"_s, u"lee"_s, server.port(), BlogInterface::WordPress);
        rig.publisher.DiscoverBlogs();
        rig.checkAll();
        rig.publisher.PostToCheckedBlogs(entry, true);
        const std::vector<TPostCopy> copies = rig.history().CopiesOf(rig.entryId);
        QCOMPARE(copies.back().blogId, u"6"_s);
        QCOMPARE(copies.back().status, TCopyStatus::Failed);
        QCOMPARE(copies.back().error, u"the picture file %1 does not exist"_s.arg(pictures.harbour));
    }

    // Posted again, the entry goes only to the blog whose copy failed, and only that blog's
    // pictures are uploaded.
    void postAgainUploadsOnlyToTheFailedBlog()
    {
        QTemporaryDir folder;
        const Pictures pictures(folder.path());
        peers::BlogServer first;
        peers::BlogServer second;
        QVERIFY2(first.startWithAccounts(ServerAccounts()), qPrintable(first.error()));
        QVERIFY2(second.startWithAccounts(ServerAccounts()), qPrintable(second.error()));
        const int secondPort = second.port();

        Rig rig(folder.path() + u'/');
        rig.addAccount(u"Kim"_s, u"kim"_s, first.port(), BlogInterface::MetaWeblog);
        rig.addAccount(u"Lee"_s, u"lee"_s, secondPort, BlogInterface::WordPress);
        rig.publisher.DiscoverBlogs();
        rig.checkAll();
        second.stop();
        const TEntry entry = pictures.entry();
        rig.publisher.PostToCheckedBlogs(entry, true);
        QCOMPARE(rig.view.errorBoxes.size(), 1);
        QCOMPARE(first.media().size(), 2);
        const std::vector<TPostCopy> failed = rig.history().FailedCopiesOf(rig.entryId);
        QCOMPARE(failed.size(), size_t(1));
        QCOMPARE(failed[0].blogId, u"6"_s);

        QVERIFY2(second.startWithAccounts(ServerAccounts(), {u"--port"_s, QString::number(secondPort)}),
                 qPrintable(second.error()));
        rig.publisher.PostToFailedBlogs(entry, failed);
        QCOMPARE(rig.view.messages.last(), u"Blogs Posted"_s);
        QCOMPARE(first.media().size(), 2);
        QCOMPARE(MediaNames(second.media()), (QStringList{u"harbour day.png"_s, u"lights.png"_s}));
        QCOMPARE(rig.history().FailedCopiesOf(rig.entryId).size(), size_t(0));
        const QString content = ContentOf(PostOnBlog(second.posts(), u"6"_s));
        QCOMPARE(ImgSources(content).first(), second.media()[0][u"url"_s].toString());
    }

    void bloggerBlogsAreAskedAbout_data()
    {
        QTest::addColumn<bool>("postWithout");
        QTest::newRow("left out of the run") << false;
        QTest::newRow("posted without the pictures") << true;
    }

    // A Blogger-interface blog cannot take pictures: the run names it before anything is sent and
    // either leaves it out or posts to it with the pictures of the disk left out (those of the web
    // stay); the other blogs get theirs.
    void bloggerBlogsAreAskedAbout()
    {
        QFETCH(bool, postWithout);
        QTemporaryDir folder;
        const Pictures pictures(folder.path());
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(ServerAccounts()), qPrintable(server.error()));

        Rig rig(folder.path() + u'/');
        rig.addAccount(u"Kim"_s, u"kim"_s, server.port(), BlogInterface::WordPress);
        rig.addAccount(u"Max"_s, u"max"_s, server.port(), BlogInterface::Blogger);
        rig.publisher.DiscoverBlogs();
        rig.checkAll();
        rig.view.postWithoutPictures = postWithout;
        rig.publisher.PostToCheckedBlogs(pictures.entry(), true);

        QCOMPARE(rig.view.picturesQuestions, QStringList{u"Sounds in Max"_s});
        QCOMPARE(MediaNames(server.media()), (QStringList{u"harbour day.png"_s, u"lights.png"_s}));
        const QJsonArray posts = server.posts();
        QCOMPARE(posts.size(), postWithout ? 2 : 1);
        QVERIFY(!PostOnBlog(posts, u"5"_s).isEmpty());
        const std::vector<TPostCopy> copies = rig.history().CopiesOf(rig.entryId);
        if (postWithout) {
            QCOMPARE(rig.view.messages, QStringList{u"Blogs Posted"_s});
            QCOMPARE(ImgSources(ContentOf(PostOnBlog(posts, u"7"_s))),
                     QStringList{u"https://example.org/web.png"_s});
            QCOMPARE(copies.size(), size_t(2));
        } else {
            QVERIFY(PostOnBlog(posts, u"7"_s).isEmpty());
            QCOMPARE(rig.view.messages, QStringList{u"Blogs Posted"_s});
            QVERIFY2(rig.view.messageTexts.last().endsWith(
                         u"\nSounds in Max: skipped: it cannot take pictures: Blogger interface"_s),
                     qPrintable(rig.view.messageTexts.last()));
            QCOMPARE(copies.size(), size_t(1));
            QCOMPARE(copies[0].blogId, u"5"_s);
        }
    }

    void postDialogMarksBloggerBlogs_data()
    {
        QTest::addColumn<bool>("pictures");
        QTest::newRow("pictures of the disk") << true;
        QTest::newRow("none") << false;
    }

    // With pictures of the disk in the entry, the post dialog names the Blogger-interface blogs
    // beside their names; without them it has its one column.
    void postDialogMarksBloggerBlogs()
    {
        QFETCH(bool, pictures);
        QTemporaryDir folder;
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(ServerAccounts()), qPrintable(server.error()));
        Rig rig(folder.path() + u'/');
        rig.addAccount(u"Kim"_s, u"kim"_s, server.port(), BlogInterface::WordPress);
        rig.addAccount(u"Max"_s, u"max"_s, server.port(), BlogInterface::Blogger)
            .SetTitle(1, u"<title>"_s, u"</title>"_s);
        rig.targets.entryTitle = [] { return u"Harbour day"_s; };
        rig.targets.entryHasPictures = [pictures] { return pictures; };
        QStringList marks;
        rig.answerDialog(
            [&](TfrmBlogs &dialog) {
                for (QTreeWidgetItemIterator it(dialog.blogtree); *it; ++it)
                    if ((*it)->parent() && TPostTargets::BlogOf(*it))
                        marks << (*it)->text(0) + u'|' +
                                     (dialog.blogtree->columnCount() > 1 ? (*it)->text(1) : u"-"_s);
            },
            false);
        rig.publisher.PostToChosenBlogs(TEntry{u"Harbour day"_s, QString(), QString(), u"b"_s}, false);
        QVERIFY(rig.dialogSeen);
        QCOMPARE(TPostTargets::PicturesNotTakenMark(), u"cannot take pictures: Blogger interface"_s);
        QCOMPARE(marks, pictures
                            ? QStringList({u"Words|"_s, u"Sounds|cannot take pictures: Blogger interface"_s})
                            : QStringList({u"Words|-"_s, u"Sounds|-"_s}));
    }

    // Left out from a post submenu, or as the only blog of a run, the Blogger blog makes a run that
    // posts nothing and says why.
    void onlyBloggerBlogLeftOut_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("post dialog") << false;
        QTest::newRow("post submenu") << true;
    }

    void onlyBloggerBlogLeftOut()
    {
        QFETCH(bool, fromMenu);
        QTemporaryDir folder;
        const Pictures pictures(folder.path());
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(ServerAccounts()), qPrintable(server.error()));
        Rig rig(folder.path() + u'/');
        rig.addAccount(u"Max"_s, u"max"_s, server.port(), BlogInterface::Blogger);
        rig.publisher.DiscoverBlogs();
        if (fromMenu) {
            rig.publisher.PostToMenuBlog(pictures.entry(), rig.state.accounts.front()->blogs.front().get(),
                                         true);
        } else {
            rig.checkAll();
            rig.publisher.PostToCheckedBlogs(pictures.entry(), true);
        }
        QCOMPARE(rig.view.picturesQuestions, QStringList{u"Sounds in Max"_s});
        QCOMPARE(server.posts().size(), 0);
        QCOMPARE(rig.view.messages, QStringList{u"Nothing posted"_s});
        QVERIFY2(
            rig.view.messageTexts.last().endsWith(
                u"so nothing was posted.\n\nSounds in Max: skipped: it cannot take pictures: Blogger interface"_s),
            qPrintable(rig.view.messageTexts.last()));
        QVERIFY(!rig.view.messageTexts.last().contains(u"holds this entry"_s));
    }

    // Stop during an upload ends the run before that blog's post: no blog holds a post, both
    // copies are recorded as not posted, and the history knows of no picture at the blog.
    void stopDuringAnUpload()
    {
        QTemporaryDir folder;
        const Pictures pictures(folder.path());
        QJsonObject accounts = ServerAccounts();
        QJsonObject users = accounts[u"users"_s].toObject();
        QJsonObject kim = users[u"kim"_s].toObject();
        QJsonObject slow = peers::blogJson(5, u"Words"_s);
        slow.insert(u"uploadDelay"_s, 5);
        kim.insert(u"blogs"_s, QJsonArray{slow});
        users.insert(u"kim"_s, kim);
        accounts.insert(u"users"_s, users);
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(accounts), qPrintable(server.error()));

        Rig rig(folder.path() + u'/');
        tbloggeraccount &account =
            rig.addAccount(u"Kim"_s, u"kim"_s, server.port(), BlogInterface::MetaWeblog);
        rig.addAccount(u"Lee"_s, u"lee"_s, server.port(), BlogInterface::WordPress);
        rig.publisher.DiscoverBlogs();
        rig.checkAll();
        rig.view.onProgress = [&rig] {
            rig.view.onProgress = nullptr;
            QTimer::singleShot(300, [&rig] { rig.publisher.Stop(); });
        };
        rig.publisher.PostToCheckedBlogs(pictures.entry(), true);

        QCOMPARE(rig.view.messages, QStringList{u"Stopped"_s});
        QCOMPARE(server.posts().size(), 0);
        QVERIFY2(rig.view.log.contains(u"Stopped: not posted to Words in Kim"_s),
                 qPrintable(rig.view.log.join(u'\n')));
        QVERIFY(rig.view.log.contains(u"Stopped: not posted to Pictures in Lee"_s));
        const std::vector<TPostCopy> copies = rig.history().CopiesOf(rig.entryId);
        QCOMPARE(copies.size(), size_t(2));
        for (const TPostCopy &copy : copies) {
            QCOMPARE(copy.status, TCopyStatus::Failed);
            QVERIFY(!MayHaveArrived(copy));
        }
        QCOMPARE(rig.history().PictureAddress(IdentityOf(account), u"5"_s, Sha256Of(pictures.harbour)),
                 QString());
    }

    // An entry without pictures of the disk asks nothing about Blogger blogs.
    void noQuestionWithoutPictures()
    {
        QTemporaryDir folder;
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(ServerAccounts()), qPrintable(server.error()));
        Rig rig(folder.path() + u'/');
        rig.addAccount(u"Max"_s, u"max"_s, server.port(), BlogInterface::Blogger);
        rig.publisher.DiscoverBlogs();
        rig.checkAll();
        rig.publisher.PostToCheckedBlogs(
            TEntry{u"T"_s, QString(), QString(), u"<img src=\"https://example.org/web.png\">"_s}, true);
        QCOMPARE(rig.view.picturesQuestions, QStringList());
        QCOMPARE(server.posts().size(), 1);
    }

    void failedUploadFailsThatBlog_data()
    {
        QTest::addColumn<bool>("missingFile");
        QTest::addColumn<QString>("reason");
        QTest::newRow("fault")
            << false
            << u"the picture harbour day.png was not uploaded: the server said \"The upload folder is full\""_s;
        QTest::newRow("missing file") << true << u"the picture file %1 does not exist"_s;
    }

    // A picture that cannot be read or uploaded fails that blog's copy with its reason, before its
    // post: the blog holds no post, the copy is recorded as failed, the other blog is posted.
    void failedUploadFailsThatBlog()
    {
        QFETCH(bool, missingFile);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        const Pictures pictures(folder.path());
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(RefusingAccounts()), qPrintable(server.error()));

        Rig rig(folder.path() + u'/');
        rig.addAccount(u"Kim"_s, u"kim"_s, server.port(), BlogInterface::MetaWeblog);
        rig.addAccount(u"Ned"_s, u"ned"_s, server.port(), BlogInterface::WordPress);
        rig.publisher.DiscoverBlogs();
        rig.checkAll();
        if (missingFile) {
            QVERIFY(QFile::remove(pictures.harbour));
            reason = reason.arg(pictures.harbour);
        }
        rig.publisher.PostToCheckedBlogs(pictures.entry(), true);

        QCOMPARE(rig.view.errorBoxes.size(), 1);
        const std::vector<TPostCopy> copies = rig.history().CopiesOf(rig.entryId);
        QCOMPARE(copies.size(), size_t(2));
        if (missingFile) {
            // No blog can take a picture that is not there.
            QCOMPARE(server.posts().size(), 0);
            QCOMPARE(copies[0].status, TCopyStatus::Failed);
            QCOMPARE(copies[0].error, reason);
        } else {
            QCOMPARE(server.posts().size(), 1);
            QVERIFY(!PostOnBlog(server.posts(), u"5"_s).isEmpty());
            QCOMPARE(copies[0].status, TCopyStatus::Posted);
        }
        QCOMPARE(copies[1].status, TCopyStatus::Failed);
        QCOMPARE(copies[1].error, reason);
        QVERIFY2(rig.view.errorTexts.last().contains(u"Full in Ned: not posted: "_s + reason),
                 qPrintable(rig.view.errorTexts.last()));
        QVERIFY(rig.view.log.contains(u"Unable to upload picture: harbour day.png to blog: Full in Ned"_s));
    }

    // Pictures uploaded to three servers at once leave the same log, progress, box, pictures in
    // the history, stored posts and uploads as the run one blog after another.
    void concurrentUploadsSayWhatOneAfterAnotherSays()
    {
        QTemporaryDir folder;
        const Pictures pictures(folder.path());
        const PictureTranscript alone = PicturesOverThreeServers(pictures, 1);
        const PictureTranscript together = PicturesOverThreeServers(pictures, 4);
        QCOMPARE(alone.boxes.size(), 1);
        QVERIFY2(alone.boxes.first().startsWith(u"Blogs Posted|"_s), qPrintable(alone.boxes.first()));
        QCOMPARE(alone.held.size(), 6);
        QCOMPARE(alone.media.size(), 6);
        QCOMPARE(alone.posts.size(), 3);
        QVERIFY(alone.log.contains(u"Uploaded picture: lights.png to Words in Kim 3 as "
                                   "http://server 3/media/2/lights.png"_s));
        QCOMPARE(together.log, alone.log);
        QCOMPARE(together.progress, alone.progress);
        QCOMPARE(together.boxes, alone.boxes);
        QCOMPARE(together.held, alone.held);
        QCOMPARE(together.posts, alone.posts);
        QCOMPARE(together.media, alone.media);
    }

    // The program told to end, then Stop, while two blogs' second uploads are on the wire and the
    // third blog, on a quick server, is done but waits for its turn: the history holds every
    // picture a blog took by then, both times, and nothing the run did not see taken.
    void stopDuringConcurrentUploadsKeepsWhatWasUploaded()
    {
        QTemporaryDir folder;
        const Pictures pictures(folder.path());
        std::vector<std::unique_ptr<peers::BlogServer>> servers;
        for (double delay : {2.0, 2.0, 0.0}) {
            auto server = std::make_unique<peers::BlogServer>();
            QVERIFY2(server->startWithAccounts(AccountsUploadingLate(delay)), qPrintable(server->error()));
            servers.push_back(std::move(server));
        }
        Rig rig(folder.path() + u'/', 10);
        rig.state.settings.callsPerServer = 4;
        std::vector<tbloggeraccount *> accounts;
        for (size_t n = 0; n < servers.size(); ++n)
            accounts.push_back(&rig.addAccount(u"Kim %1"_s.arg(n + 1), u"kim"_s, servers[n]->port(),
                                               BlogInterface::MetaWeblog));
        rig.publisher.DiscoverBlogs();
        rig.checkAll();
        const auto held = [&](size_t n) {
            QStringList addresses;
            for (const TPostHistory::TStoredPicture &picture :
                 rig.history().PicturesOf(IdentityOf(*accounts[n]), u"5"_s))
                addresses << picture.address;
            return addresses;
        };
        std::vector<QStringList> heldAtTheEnd;
        auto *poll = new QTimer;
        poll->setInterval(20);
        QObject::connect(poll, &QTimer::timeout, [&, poll] {
            for (const auto &server : servers)
                if (server->media().isEmpty())
                    return;
            poll->stop();
            poll->deleteLater();
            // The first uploads' answers have come back; the second ones of the slow servers wait.
            QTimer::singleShot(300, [&] {
                rig.publisher.RecordUnfinishedRun();
                for (size_t n = 0; n < servers.size(); ++n)
                    heldAtTheEnd.push_back(held(n));
                rig.publisher.Stop();
            });
        });
        poll->start();
        rig.publisher.PostToCheckedBlogs(pictures.entry(), true);

        QCOMPARE(rig.view.messages, QStringList{u"Stopped"_s});
        QCOMPARE(heldAtTheEnd.size(), size_t(3));
        const auto urls = [](const QJsonArray &media, qsizetype count) {
            QStringList addresses;
            for (qsizetype n = 0; n < count; ++n)
                addresses << media[n][u"url"_s].toString();
            return addresses;
        };
        // Each slow blog took the first picture; the quick one both, and its post.
        for (size_t n = 0; n < 2; ++n) {
            QCOMPARE(heldAtTheEnd[n], urls(servers[n]->media(), 1));
            QCOMPARE(held(n), heldAtTheEnd[n]);
            QCOMPARE(servers[n]->posts().size(), 0);
        }
        QCOMPARE(heldAtTheEnd[2], urls(servers[2]->media(), 2));
        QCOMPARE(held(2), heldAtTheEnd[2]);
        QCOMPARE(servers[2]->posts().size(), 1);
        for (const QString &address : held(0))
            QVERIFY2(
                rig.view.log.contains(u"Uploaded picture: harbour day.png to Words in Kim 1 as "_s + address),
                qPrintable(rig.view.log.join(u'\n')));
        const std::vector<TPostCopy> copies = rig.history().CopiesOf(rig.entryId);
        QCOMPARE(copies.size(), size_t(3));
        QCOMPARE(copies[0].status, TCopyStatus::Failed);
        QCOMPARE(copies[1].status, TCopyStatus::Failed);
        QCOMPARE(copies[2].status, TCopyStatus::Posted);
        QVERIFY(!rig.publisher.Running());
    }
};

QTEST_MAIN(TestPictureUploads)
#include "tst_pictureuploads.moc"
