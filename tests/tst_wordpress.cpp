// The blog engine most users post to, for real: a private WordPress on 127.0.0.1 takes the
// program's discovery, posts, updates and deletes, and what it stored is read from its database,
// not from what the program sent.

#include "PublisherRig.h"
#include "core/publish/BlogInterface.h"
#include "core/publish/EndpointFinder.h"
#include "core/store/PictureFiles.h"
#include "core/xmlrpc/XmlRpcClient.h"
#include "peers/WordPressPeer.h"

#include <QCryptographicHash>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The rig with accounts of the WordPress blog.
struct Rig : PublisherRig
{
    explicit Rig(const QString &folder) : PublisherRig(folder, 1) {}

    // titleSupport 1 wraps the title in <title>, as WordPress's Blogger interface reads it.
    tbloggeraccount &addAccount(int port, int titleSupport,
                                const QString &password = peers::WordPress::Password,
                                BlogInterface blogInterface = BlogInterface::Blogger)
    {
        auto account =
            std::make_unique<tbloggeraccount>(u"127.0.0.1"_s, port, u"/xmlrpc.php"_s, peers::WordPress::User);
        account->name = u"WordPress"_s;
        account->password = password;
        account->SetTitle(titleSupport, u"<title>"_s, u"</title>"_s);
        account->blogInterface = blogInterface;
        state.accounts.push_back(std::move(account));
        return *state.accounts.back();
    }
    std::vector<TPostCopy> copies() { return history().CopiesOf(entryId); }
};

// The names of a post's terms in one taxonomy ("category", "post_tag"), sorted.
QStringList TermsOf(const peers::WordPress &wordpress, const QString &postId, const QString &taxonomy)
{
    QStringList names;
    for (const QStringList &row :
         wordpress.query(u"SELECT t.name FROM wp_terms t JOIN wp_term_taxonomy tt ON tt.term_id = t.term_id "
                         "JOIN wp_term_relationships r ON r.term_taxonomy_id = tt.term_taxonomy_id "
                         "WHERE r.object_id = %1 AND tt.taxonomy = '%2'"_s.arg(postId.toLongLong())
                             .arg(taxonomy)))
        names << row.value(0);
    names.sort();
    return names;
}

// Gives the blog a category of that name and slug, unless it has one already.
void AddCategory(const peers::WordPress &wordpress, const QString &name, const QString &slug)
{
    if (wordpress.query(u"SELECT COUNT(*) FROM wp_terms WHERE slug = '%1'"_s.arg(slug)).value(0).value(0) !=
        u"0"_s)
        return;
    wordpress.query(u"INSERT INTO wp_terms (name, slug, term_group) VALUES ('%1', '%2', 0); "
                    "INSERT INTO wp_term_taxonomy (term_id, taxonomy, description, parent, count) "
                    "VALUES (LAST_INSERT_ID(), 'category', '', 0, 0)"_s.arg(name, slug));
}

} // namespace

class TestWordPress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(m_wordpress.start(), qPrintable(m_wordpress.error())); }

    void findFromAddress_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("the blog's home page, its RSD marking WordPress preferred") << u"/"_s;
        QTest::newRow("the endpoint's own address, which refuses a GET") << u"/xmlrpc.php"_s;
    }

    // Find from Address on a real WordPress: its own interface at /xmlrpc.php, from its home page or
    // from the endpoint's address as users paste it.
    void findFromAddress()
    {
        QFETCH(QString, path);
        const AppSettings settings;
        const TEndpointSearch search{settings, {}, nullptr, {}};
        const TBloggerEndpoint endpoint =
            FindEndpoint(u"127.0.0.1:%1%2"_s.arg(QString::number(m_wordpress.port()), path), search);
        QVERIFY2(endpoint.Ok(), qPrintable(endpoint.error));
        QCOMPARE(endpoint.host, u"127.0.0.1"_s);
        QCOMPARE(endpoint.port, m_wordpress.port());
        QCOMPARE(endpoint.path, m_wordpress.path());
        QCOMPARE(endpoint.blogInterface, BlogInterface::WordPress);
    }

    // Check's question: WordPress lists the methods of all three interfaces.
    void offersAllThreeInterfaces()
    {
        const AppSettings settings;
        const TEndpointSearch search{settings, {}, nullptr, {}};
        const TEndpointOffer offer = AskEndpointOffer(
            AccountEndpointAddress(u"127.0.0.1"_s, m_wordpress.port(), m_wordpress.path()), search);
        QVERIFY2(offer.answered && offer.listed, qPrintable(offer.error));
        QCOMPARE(offer.interfaces,
                 (std::vector<BlogInterface>{BlogInterface::Blogger, BlogInterface::MetaWeblog,
                                             BlogInterface::WordPress}));
    }

    // Discovery lists WordPress's one blog with the id it sends as a string.
    void discoveryFindsTheBlog()
    {
        QTemporaryDir folder;
        Rig rig(folder.path() + u'/');
        rig.addAccount(m_wordpress.port(), 1);
        rig.publisher.DiscoverBlogs();
        QVERIFY2(rig.view.messages.isEmpty(), qPrintable(rig.view.log.join(u'\n')));
        const tbloggeraccount &account = *rig.state.accounts.front();
        QCOMPARE(account.blogs.size(), size_t(1));
        QCOMPARE(account.blogs.front()->blogName, peers::WordPress::BlogName);
        QCOMPARE(account.blogs.front()->blogid, u"1"_s);
    }

    void postIsStoredAsWritten_data()
    {
        QTest::addColumn<int>("titleSupport");
        QTest::addColumn<bool>("publish");
        QTest::addColumn<QString>("storedTitle");
        QTest::addColumn<QString>("storedStatus");
        QTest::newRow("title element, draft") << 1 << false << u"Tea & toast"_s << u"draft"_s;
        QTest::newRow("no title, published") << 0 << true << QString() << u"publish"_s;
    }

    // The post WordPress keeps has the title the account's template carries, the body with its
    // markup and characters as typed (a pound sign travels as the HTML entity "&pound;"), and the
    // status the command asked for; the history holds the post id WordPress returned (an integer
    // on the wire).
    void postIsStoredAsWritten()
    {
        QFETCH(int, titleSupport);
        QFETCH(bool, publish);
        QFETCH(QString, storedTitle);
        QFETCH(QString, storedStatus);
        QTemporaryDir folder;
        Rig rig(folder.path() + u'/');
        rig.addAccount(m_wordpress.port(), titleSupport);
        rig.publisher.DiscoverBlogs();
        rig.checkAll();
        const TEntry entry{u"Tea & toast"_s, QString(), QString(),
                           u"Caf\u00e9 with & and \u00a3 <b>bold</b>"_s};
        const QString storedBody = u"Caf\u00e9 with & and &pound; <b>bold</b>"_s;
        rig.publisher.PostToCheckedBlogs(entry, publish);

        QCOMPARE(rig.view.messages, QStringList{u"Blogs Posted"_s});
        const std::vector<TPostCopy> copies = rig.copies();
        QCOMPARE(copies.size(), size_t(1));
        QCOMPARE(copies[0].status, TCopyStatus::Posted);
        QCOMPARE(m_wordpress.post(copies[0].postId), QStringList({storedTitle, storedBody, storedStatus}));
    }

    // An update replaces the text WordPress holds and keeps the post a draft; a delete moves it
    // to WordPress's trash, and the history marks the copy deleted.
    void updateThenDelete()
    {
        QTemporaryDir folder;
        Rig rig(folder.path() + u'/');
        rig.addAccount(m_wordpress.port(), 1);
        rig.publisher.DiscoverBlogs();
        rig.checkAll();
        rig.publisher.PostToCheckedBlogs({u"Monday"_s, QString(), QString(), u"A quick borwn fox"_s}, false);
        const QString postId = rig.copies().at(0).postId;
        QCOMPARE(m_wordpress.post(postId).value(1), u"A quick borwn fox"_s);

        const TEntry fixed{u"Monday"_s, QString(), QString(), u"A quick brown fox"_s};
        rig.publisher.UpdateCopies(rig.entryId, fixed, rig.copies());
        QCOMPARE(rig.view.messages.last(), u"Copies Updated"_s);
        QCOMPARE(m_wordpress.post(postId), QStringList({u"Monday"_s, fixed.body, u"draft"_s}));

        rig.publisher.DeleteCopies(rig.copies());
        QCOMPARE(rig.view.messages.last(), u"Copies Deleted"_s);
        QCOMPARE(m_wordpress.post(postId).value(2), u"trash"_s);
        QCOMPARE(rig.copies().at(0).status, TCopyStatus::Deleted);
    }

    void richPostIsStoredWithItsFields_data()
    {
        QTest::addColumn<int>("blogInterface");
        QTest::addColumn<bool>("publish");
        QTest::addColumn<int>("daysAhead"); // of the publish date; 0: none
        QTest::addColumn<QString>("storedContent");
        QTest::addColumn<QString>("storedStatus");
        // MetaWeblog's text after the cut becomes WordPress's own more marker, after the body that
        // WordPress trims.
        QTest::newRow("metaweblog, published, date ahead")
            << int(BlogInterface::MetaWeblog) << true << 400 << u"Boats & sea<!--more-->The rest"_s
            << u"future"_s;
        QTest::newRow("metaweblog, draft") << int(BlogInterface::MetaWeblog) << false << 0
                                           << u"Boats & sea<!--more-->The rest"_s << u"draft"_s;
        QTest::newRow("wordpress, published, date ahead")
            << int(BlogInterface::WordPress) << true << 400 << u"Boats & sea\\n<!--more More-->The rest"_s
            << u"future"_s;
        QTest::newRow("wordpress, published, date past")
            << int(BlogInterface::WordPress) << true << -30 << u"Boats & sea\\n<!--more More-->The rest"_s
            << u"publish"_s;
        QTest::newRow("wordpress, draft") << int(BlogInterface::WordPress) << false << 0
                                          << u"Boats & sea\\n<!--more More-->The rest"_s << u"draft"_s;
    }

    // What WordPress stores from the richer interfaces: the title as a field (no <title> wrapping),
    // the body split at the cut, the excerpt, the status (a published post with a date ahead is
    // scheduled), the date in UTC, the categories and the tags.
    void richPostIsStoredWithItsFields()
    {
        QFETCH(int, blogInterface);
        QFETCH(bool, publish);
        QFETCH(int, daysAhead);
        QFETCH(QString, storedContent);
        QFETCH(QString, storedStatus);
        QTemporaryDir folder;
        Rig rig(folder.path() + u'/');
        rig.addAccount(m_wordpress.port(), 1, peers::WordPress::Password, BlogInterface(blogInterface));
        rig.publisher.DiscoverBlogs();
        rig.checkAll();
        TEntry entry{u"Harbour day"_s, QString(), QString(),
                     u"Boats & sea\r\n<cut text=\"More\">The rest</cut>"_s};
        // A category WordPress does not have is left out: wp.newPost would make it, and
        // metaWeblog.newPost would drop it without a word.
        entry.categories = {u"uncategorized"_s, u"Nowhere"_s};
        entry.tags = {u"boats"_s, u"harbour town"_s};
        entry.excerpt = u"A day at the harbour"_s;
        const QDateTime when = QDateTime::currentDateTimeUtc().addDays(daysAhead);
        if (daysAhead != 0)
            entry.publishDate =
                QDateTime(when.date(), QTime(when.time().hour(), when.time().minute()), Qt::UTC)
                    .toOffsetFromUtc(3600);
        rig.publisher.PostToCheckedBlogs(entry, publish);

        QCOMPARE(rig.view.messages, QStringList{u"Blogs Posted"_s});
        const QString postId = rig.copies().at(0).postId;
        const QList<QStringList> rows = m_wordpress.query(
            u"SELECT post_title, post_content, post_excerpt, post_status, post_date_gmt FROM wp_posts "
            "WHERE ID = %1"_s.arg(postId.toLongLong()));
        QCOMPARE(rows.size(), 1);
        const QStringList &stored = rows.first();
        QCOMPARE(stored.value(0), u"Harbour day"_s);
        QCOMPARE(stored.value(1), storedContent);
        QCOMPARE(stored.value(2), entry.excerpt);
        QCOMPARE(stored.value(3), storedStatus);
        if (daysAhead != 0)
            QCOMPARE(stored.value(4), entry.publishDate.toUTC().toString(u"yyyy-MM-dd HH:mm:ss"_s));
        QCOMPARE(TermsOf(m_wordpress, postId, u"category"_s), QStringList{u"Uncategorized"_s});
        QCOMPARE(TermsOf(m_wordpress, postId, u"post_tag"_s), (QStringList{u"boats"_s, u"harbour town"_s}));
        QCOMPARE(
            m_wordpress.query(u"SELECT COUNT(*) FROM wp_terms WHERE name = 'Nowhere'"_s).value(0).value(0),
            u"0"_s);
        QVERIFY2(
            rig.view.log.contains(
                u"Categories left out at Peer Blog in WordPress, which has none of these names: Nowhere"_s),
            qPrintable(rig.view.log.join(u'\n')));
    }

    // A Markdown entry with a table and a cut is stored as the HTML it stands for, typed as HTML.
    void markdownPostIsStoredAsItsHtml_data()
    {
        QTest::addColumn<int>("blogInterface");
        QTest::newRow("metaweblog") << int(BlogInterface::MetaWeblog);
        QTest::newRow("wordpress") << int(BlogInterface::WordPress);
    }

    void markdownPostIsStoredAsItsHtml()
    {
        QFETCH(int, blogInterface);
        QTemporaryDir folder;
        Rig rig(folder.path() + u'/');
        rig.addAccount(m_wordpress.port(), 1, peers::WordPress::Password, BlogInterface(blogInterface));
        rig.publisher.DiscoverBlogs();
        rig.checkAll();
        TEntry markdown{u"Harbour day"_s, QString(), QString(),
                        u"Boats & **sea**\r\n\r\n| boat | crew |\r\n|---|---|\r\n| Ada | 3 |\r\n\r\n"
                        "<cut text=\"More\">\r\nThe *rest*\r\n</cut>"_s};
        markdown.format = EntryFormat::Markdown;
        TEntry html = markdown;
        html.format = EntryFormat::Html;
        html.body = u"<p>Boats &amp; <strong>sea</strong></p>\n<table>\n<thead>\n<tr>\n<th>boat</th>\n"
                    "<th>crew</th>\n</tr>\n</thead>\n<tbody>\n<tr>\n<td>Ada</td>\n<td>3</td>\n</tr>\n"
                    "</tbody>\n</table>\n<cut text=\"More\">\n<p>The <em>rest</em></p>\n</cut>\n"_s;

        QStringList stored;
        for (const TEntry &entry : {markdown, html}) {
            rig.view.messages.clear();
            rig.publisher.PostToCheckedBlogs(entry, true);
            QCOMPARE(rig.view.messages, QStringList{u"Blogs Posted"_s});
            const QString postId = rig.copies().at(0).postId;
            stored << m_wordpress
                          .query(
                              u"SELECT post_content FROM wp_posts WHERE ID = %1"_s.arg(postId.toLongLong()))
                          .value(0)
                          .value(0);
        }
        QCOMPARE(stored.value(0), stored.value(1));
        QVERIFY2(stored.value(0).contains(u"<td>Ada</td>"_s) && stored.value(0).contains(u"<!--more"_s) &&
                     stored.value(0).contains(u"<em>rest</em>"_s),
                 qPrintable(stored.value(0)));
    }

    // Update and Delete of a copy posted through WordPress's own interface: the new title and tags
    // replace the old, the excerpt stays, and the delete moves the post to the trash.
    void richCopyIsUpdatedThenDeleted_data()
    {
        QTest::addColumn<int>("blogInterface");
        QTest::newRow("metaweblog") << int(BlogInterface::MetaWeblog);
        QTest::newRow("wordpress") << int(BlogInterface::WordPress);
    }

    void richCopyIsUpdatedThenDeleted()
    {
        QFETCH(int, blogInterface);
        QTemporaryDir folder;
        Rig rig(folder.path() + u'/');
        rig.addAccount(m_wordpress.port(), 1, peers::WordPress::Password, BlogInterface(blogInterface));
        rig.publisher.DiscoverBlogs();
        rig.checkAll();
        TEntry entry{u"Monday"_s, QString(), QString(), u"A quick borwn fox"_s};
        entry.tags = {u"fox"_s};
        entry.excerpt = u"Quick"_s;
        rig.publisher.PostToCheckedBlogs(entry, false);
        const QString postId = rig.copies().at(0).postId;

        TEntry fixed = entry;
        fixed.title = u"Tuesday"_s;
        fixed.body = u"A quick brown fox"_s;
        fixed.tags = {u"brown fox"_s};
        fixed.excerpt.clear();
        rig.publisher.UpdateCopies(rig.entryId, fixed, rig.copies());
        QCOMPARE(rig.view.messages.last(), u"Copies Updated"_s);
        QCOMPARE(m_wordpress.post(postId), QStringList({u"Tuesday"_s, fixed.body, u"draft"_s}));
        QCOMPARE(TermsOf(m_wordpress, postId, u"post_tag"_s), QStringList{u"brown fox"_s});
        QCOMPARE(
            m_wordpress.query(u"SELECT post_excerpt FROM wp_posts WHERE ID = %1"_s.arg(postId.toLongLong()))
                .value(0)
                .value(0),
            u"Quick"_s);

        rig.publisher.DeleteCopies(rig.copies());
        QCOMPARE(rig.view.messages.last(), u"Copies Deleted"_s);
        QCOMPARE(m_wordpress.post(postId).value(2), u"trash"_s);
        QCOMPARE(rig.copies().at(0).status, TCopyStatus::Deleted);
    }

    void tickedCategoriesAreStoredPerPost_data() { richCopyIsUpdatedThenDeleted_data(); }

    // The post dialog ticks the blog's categories that the entry's words name; WordPress files the
    // post under exactly those the user left ticked, and an update after the entry's words changed
    // keeps them.
    void tickedCategoriesAreStoredPerPost()
    {
        QFETCH(int, blogInterface);
        AddCategory(m_wordpress, u"Harbours"_s, u"harbours"_s);
        AddCategory(m_wordpress, u"Lighthouses"_s, u"lighthouses"_s);
        QTemporaryDir folder;
        Rig rig(folder.path() + u'/');
        rig.addAccount(m_wordpress.port(), 1, peers::WordPress::Password, BlogInterface(blogInterface));
        TEntry entry{u"Harbour lights"_s, QString(), QString(), u"Boats"_s};
        entry.categories = {u"harbours"_s};
        entry.tags = {u"lighthouses"_s};
        rig.targets.entryCategories = [&entry] { return entry.categories; };
        rig.targets.entryTags = [&entry] { return entry.tags; };
        QStringList shown;
        rig.answerDialog([&shown](TfrmBlogs &dialog) {
            for (QTreeWidgetItemIterator it(dialog.blogtree); *it; ++it) {
                QTreeWidgetItem *node = *it;
                if (TPostTargets::BlogOf(node)) {
                    node->setCheckState(0, Qt::Checked);
                } else if (node->parent()) {
                    shown << node->text(0) + (node->checkState(0) == Qt::Checked ? u" +"_s : u" -"_s);
                    // The user takes Harbours off.
                    if (node->text(0) == u"Harbours"_s)
                        node->setCheckState(0, Qt::Unchecked);
                }
            }
        });
        rig.publisher.PostToChosenBlogs(entry, false);
        QVERIFY(rig.dialogSeen);
        shown.sort();
        QCOMPARE(shown, QStringList({u"Harbours +"_s, u"Lighthouses +"_s, u"Uncategorized -"_s}));
        QCOMPARE(rig.view.messages, QStringList{u"Blogs Posted"_s});
        const QString postId = rig.copies().at(0).postId;
        QCOMPARE(TermsOf(m_wordpress, postId, u"category"_s), QStringList{u"Lighthouses"_s});

        TEntry changed = entry;
        changed.body = u"Boats at night"_s;
        changed.categories = {u"uncategorized"_s};
        changed.tags.clear();
        rig.publisher.UpdateCopies(rig.entryId, changed, rig.copies());
        QCOMPARE(rig.view.messages.last(), u"Copies Updated"_s);
        QCOMPARE(m_wordpress.post(postId).value(1), changed.body);
        QCOMPARE(TermsOf(m_wordpress, postId, u"category"_s), QStringList{u"Lighthouses"_s});
    }

    void recentPostIsOpenedAndFixed_data() { richCopyIsUpdatedThenDeleted_data(); }

    // A post made beforehand comes back from WordPress's list of recent posts with its fields;
    // recorded as a copy in a history of its own, it is fixed by Update.
    void recentPostIsOpenedAndFixed()
    {
        QFETCH(int, blogInterface);
        QTemporaryDir folder;
        QTemporaryDir otherFolder;
        Rig before(otherFolder.path() + u'/');
        before.addAccount(m_wordpress.port(), 1, peers::WordPress::Password, BlogInterface::WordPress);
        before.publisher.DiscoverBlogs();
        before.checkAll();
        TEntry written{u"Harbour dya"_s, QString(), QString(), u"Boats & sea\r\n<cut>The rest</cut>"_s};
        written.categories = {u"Uncategorized"_s};
        written.tags = {u"boats"_s, u"harbour town"_s};
        written.excerpt = u"A day at the harbour"_s;
        before.publisher.PostToCheckedBlogs(written, true);
        const QString postId = before.copies().at(0).postId;
        QVERIFY(!postId.isEmpty());

        Rig rig(folder.path() + u'/');
        tbloggeraccount &account =
            rig.addAccount(m_wordpress.port(), 1, peers::WordPress::Password, BlogInterface(blogInterface));
        TRpcCaller caller;
        caller.Host = u"127.0.0.1"_s;
        caller.Port = m_wordpress.port();
        caller.Path = u"/xmlrpc.php"_s;
        const IRpcResult answer = caller.Execute(
            InterfaceOf(account).RecentPostsCall(u"1"_s, {account.username, account.password}, 20));
        const std::optional<std::vector<TBlogPost>> posts = ReadRecentPosts(*answer);
        QVERIFY2(posts, qPrintable(answer->IsError() ? answer->GetErrorMessage() : QString()));
        const auto found = std::find_if(posts->begin(), posts->end(),
                                        [&](const TBlogPost &post) { return post.postId == postId; });
        QVERIFY(found != posts->end());
        QCOMPARE(found->published, true);
        QCOMPARE(found->entry.title, u"Harbour dya"_s);
        QVERIFY2(found->entry.body.startsWith(u"Boats & sea"_s), qPrintable(found->entry.body));
        QVERIFY2(found->entry.body.endsWith(u"<cut>The rest</cut>"_s), qPrintable(found->entry.body));
        QCOMPARE(found->entry.categories, QStringList{u"Uncategorized"_s});
        QStringList tags = found->entry.tags;
        tags.sort();
        QCOMPARE(tags, written.tags);
        QCOMPARE(found->entry.excerpt, written.excerpt);
        QVERIFY(found->entry.publishDate.isValid());

        TPostCopy copy;
        copy.accountName = account.name;
        copy.account = IdentityOf(account);
        copy.blogName = u"Peer Blog"_s;
        copy.blogId = u"1"_s;
        copy.postId = found->postId;
        copy.published = found->published;
        const TRunRecord record = rig.history().RecordRun(found->entry, {copy});
        QVERIFY2(record.error.isEmpty(), qPrintable(record.error));
        TEntry fixed = found->entry;
        fixed.title = u"Harbour day"_s;
        rig.publisher.UpdateCopies(record.entryId, fixed, rig.history().CopiesOf(record.entryId));
        QCOMPARE(rig.view.messages.last(), u"Copies Updated"_s);
        const QStringList stored = m_wordpress.post(postId);
        QCOMPARE(stored.value(0), u"Harbour day"_s);
        QVERIFY2(stored.value(1).contains(u"<!--more-->The rest"_s), qPrintable(stored.value(1)));
        QCOMPARE(stored.value(2), u"publish"_s);
        QCOMPARE(TermsOf(m_wordpress, postId, u"post_tag"_s), written.tags);
    }

    void pictureIsUploadedBeforeThePost_data() { richCopyIsUpdatedThenDeleted_data(); }

    // A picture of the disk goes to WordPress before the post: the stored post refers to the file's
    // address there, WordPress keeps it as an attachment and the file is in its uploads folder. An
    // update of the text uploads nothing more.
    void pictureIsUploadedBeforeThePost()
    {
        QFETCH(int, blogInterface);
        QTemporaryDir folder;
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        const QString path = folder.filePath(u"harbour day.png"_s);
        QVERIFY(image.save(path, "PNG"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const QString hash =
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());

        Rig rig(folder.path() + u'/');
        tbloggeraccount &account =
            rig.addAccount(m_wordpress.port(), 1, peers::WordPress::Password, BlogInterface(blogInterface));
        rig.publisher.DiscoverBlogs();
        rig.checkAll();
        const QString attachments = u"SELECT COUNT(*) FROM wp_posts WHERE post_type = 'attachment'"_s;
        const QString attachmentsBefore = m_wordpress.query(attachments).value(0).value(0);
        TEntry entry{u"Harbour"_s, QString(), QString(),
                     u"<p>Boats</p><img src=\"%1\" alt=\"boats\">"_s.arg(LocalPictureAddress(path))};
        rig.publisher.PostToCheckedBlogs(entry, true);
        QCOMPARE(rig.view.messages, QStringList{u"Blogs Posted"_s});

        const QString url = rig.history().PictureAddress(IdentityOf(account), u"1"_s, hash);
        const QString uploads = u"http://127.0.0.1:%1/wp-content/uploads/"_s.arg(m_wordpress.port());
        QVERIFY2(url.startsWith(uploads), qPrintable(url));
        const QString postId = rig.copies().at(0).postId;
        QCOMPARE(m_wordpress.post(postId).value(1), u"<p>Boats</p><img src=\"%1\" alt=\"boats\">"_s.arg(url));
        const QList<QStringList> attachment = m_wordpress.query(
            u"SELECT post_mime_type FROM wp_posts WHERE post_type = 'attachment' AND guid = '%1'"_s.arg(url));
        QCOMPARE(attachment, QList<QStringList>{QStringList{u"image/png"_s}});
        QFile stored(m_wordpress.folder() + u"/www/wp-content/uploads/"_s + url.mid(uploads.size()));
        QVERIFY2(stored.open(QIODevice::ReadOnly), qPrintable(stored.fileName()));
        QCOMPARE(stored.readAll(), bytes);

        entry.body += u"<p>And sails.</p>"_s;
        rig.publisher.UpdateCopies(rig.entryId, entry, rig.copies());
        QCOMPARE(rig.view.messages.last(), u"Copies Updated"_s);
        QCOMPARE(m_wordpress.query(attachments).value(0).value(0),
                 QString::number(attachmentsBefore.toInt() + 1));
        QVERIFY(m_wordpress.post(postId).value(1).endsWith(u"<p>And sails.</p>"_s));
        QVERIFY(m_wordpress.post(postId).value(1).contains(url));
    }

    // A wrong password: WordPress answers fault 403, which the log shows with its code and text,
    // and nothing is listed or posted.
    void wrongPasswordIsRefused()
    {
        QTemporaryDir folder;
        Rig rig(folder.path() + u'/');
        rig.addAccount(m_wordpress.port(), 1, u"not the password"_s);
        const QString postsBefore = m_wordpress.query(u"SELECT COUNT(*) FROM wp_posts"_s).value(0).value(0);
        rig.publisher.DiscoverBlogs();

        QCOMPARE(rig.view.messages, QStringList{u"An error occurred"_s});
        QVERIFY2(rig.view.log.contains(u"403 Incorrect username or password."_s),
                 qPrintable(rig.view.log.join(u'\n')));
        QVERIFY(rig.state.accounts.front()->blogs.empty());
        // The error box says why, and the password counts as refused, so the next call asks again.
        QCOMPARE(rig.view.errorBoxes, QStringList{u"An error occurred"_s});
        QVERIFY2(rig.view.errorTexts.first().endsWith(u": the server refused the user name or password"_s),
                 qPrintable(rig.view.errorTexts.first()));
        QVERIFY(rig.state.accounts.front()->passwordRefused);
        QCOMPARE(m_wordpress.query(u"SELECT COUNT(*) FROM wp_posts"_s).value(0).value(0), postsBefore);
    }

private:
    peers::WordPress m_wordpress;
};

QTEST_MAIN(TestWordPress)
#include "tst_wordpress.moc"
