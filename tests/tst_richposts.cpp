// Posting runs to accounts that speak the MetaWeblog or the WordPress interface, against the blog
// server on 127.0.0.1: the methods each interface calls, the fields that arrive (title, categories,
// tags, excerpt, date, the text after the cut), and Update and Delete through the copy's account.

#include "PublisherRig.h"
#include "core/publish/BlogInterface.h"
#include "core/xmlrpc/XmlRpcClient.h"
#include "peers/TestPeers.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString Password = u"pw"_s;

// Three logins with one blog each, one login per account.
QJsonObject ServerAccounts()
{
    using peers::blogJson;
    const auto login = [](int blogid, const QString &name) {
        return QJsonObject{{u"password"_s, Password}, {u"blogs"_s, QJsonArray{blogJson(blogid, name)}}};
    };
    return QJsonObject{{u"users"_s, QJsonObject{{u"kim"_s, login(5, u"Words"_s)},
                                                {u"lee"_s, login(6, u"Pictures"_s)},
                                                {u"max"_s, login(7, u"Sounds"_s)}}}};
}

struct Rig : PublisherRig
{
    // The test server keeps posts and calls in the order they arrive and these tests read them in
    // that order: the runs make one call at a time, one blog after another.
    explicit Rig(const QString &folder, int logLevel = 1) : PublisherRig(folder, logLevel)
    {
        state.settings.callsPerServer = 1;
    }

    tbloggeraccount &addAccount(const QString &name, const QString &user, int port,
                                BlogInterface blogInterface)
    {
        auto account = std::make_unique<tbloggeraccount>(u"127.0.0.1"_s, port, u"/RPC2"_s, user);
        account->name = name;
        account->password = Password;
        account->blogInterface = blogInterface;
        account->SetTitle(1, u"<title>"_s, u"</title>"_s);
        account->SetMood(2, u"Mood: "_s, QString());
        state.accounts.push_back(std::move(account));
        return *state.accounts.back();
    }

    // Kim's account of that interface, its blogs fetched and every one of them posted to.
    void postThroughKim(int port, BlogInterface blogInterface, const TEntry &entry, bool publish)
    {
        addAccount(u"Kim"_s, u"kim"_s, port, blogInterface);
        publisher.DiscoverBlogs();
        checkAll();
        publisher.PostToCheckedBlogs(entry, publish);
    }
};

// The entry every run posts: every field filled, a cut section in the body.
TEntry Typed()
{
    TEntry entry{u"Harbour day"_s, u"calm"_s, QString(),
                 u"Boats & sea\r\n<cut text=\"More\">The rest</cut>"_s};
    // The blog has "Travel" and "Food": "travel" is matched to its "Travel", "Sea" is left out.
    entry.categories = {u"travel"_s, u"Sea"_s};
    entry.tags = {u"boats"_s, u"harbour"_s, u"summer"_s};
    entry.excerpt = u"A day at the harbour"_s;
    // Two hours ahead of UTC: the date travels as 07:08:09 UTC.
    entry.publishDate = QDateTime(QDate(2031, 5, 6), QTime(9, 8, 9), Qt::OffsetFromUTC, 7200);
    return entry;
}

// The methods of the calls the server received, in order.
QStringList CalledMethods(const peers::BlogServer &server)
{
    static const QRegularExpression name(u"<methodName>([^<]*)</methodName>"_s);
    QStringList methods;
    for (int n = 1; n <= server.requestCount(); ++n)
        methods << name.match(QString::fromUtf8(server.body(n))).captured(1);
    return methods;
}

QStringList Strings(const QJsonValue &array)
{
    QStringList texts;
    for (const QJsonValue &value : array.toArray())
        texts << value.toString();
    return texts;
}

// Two accounts whose blogs have categories, each blog in its own spelling, and one account on the
// Blogger interface.
QJsonObject CategoryAccounts()
{
    const auto blog = [](int id, const QString &name, const QStringList &categories) {
        QJsonObject json = peers::blogJson(id, name);
        json.insert(u"categories"_s, QJsonArray::fromStringList(categories));
        return json;
    };
    const auto login = [](const QJsonArray &blogs) {
        return QJsonObject{{u"password"_s, Password}, {u"blogs"_s, blogs}};
    };
    return QJsonObject{
        {u"users"_s, QJsonObject{
                         {u"kim"_s, login({blog(5, u"Words"_s, {u"Travel"_s, u"Food &amp; Drink"_s}),
                                           blog(8, u"Notes"_s, {u"Poems"_s})})},
                         {u"lee"_s, login({blog(6, u"Pictures"_s, {u"TRAVEL"_s, u"Snaps"_s})})},
                         {u"max"_s, login({peers::blogJson(7, u"Sounds"_s)})},
                     }}};
}

// The accounts of CategoryAccounts: Kim on WordPress, Lee on MetaWeblog, Max on Blogger; the post
// dialog reads the entry's words from `entry`.
void AddCategoryAccounts(Rig &rig, int port, const TEntry &entry)
{
    rig.addAccount(u"Kim"_s, u"kim"_s, port, BlogInterface::WordPress);
    rig.addAccount(u"Lee"_s, u"lee"_s, port, BlogInterface::MetaWeblog);
    rig.addAccount(u"Max"_s, u"max"_s, port, BlogInterface::Blogger);
    rig.targets.entryCategories = [&entry] { return entry.categories; };
    rig.targets.entryTags = [&entry] { return entry.tags; };
}

// "travel" names each blog's Travel, the tag "food & drink" the category WordPress spells
// "Food &amp; Drink"; Notes has neither.
TEntry WordsEntry()
{
    TEntry entry{u"Day"_s, QString(), QString(), u"Body"_s};
    entry.categories = {u"travel"_s};
    entry.tags = {u"food & drink"_s};
    return entry;
}

// The tree as shown, two spaces deeper per level.
QStringList TreeLines(const QTreeWidget &tree)
{
    QStringList lines;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&tree)); *it; ++it) {
        int depth = 0;
        for (const QTreeWidgetItem *up = (*it)->parent(); up; up = up->parent())
            ++depth;
        lines << QString(depth * 2, u' ') + (*it)->text(0);
    }
    return lines;
}

// Each blog node with categories under it: "Blog: +ticked -not ticked".
QStringList Ticks(const QTreeWidget &tree)
{
    QStringList lines;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&tree)); *it; ++it) {
        const QTreeWidgetItem *node = *it;
        if (!TPostTargets::BlogOf(node) || node->childCount() == 0)
            continue;
        QString line = node->text(0) + u':';
        for (int index = 0; index < node->childCount(); ++index)
            line += (node->child(index)->checkState(0) == Qt::Checked ? u" +"_s : u" -"_s) +
                    node->child(index)->text(0);
        lines << line;
    }
    return lines;
}

// The nodes with a mark beside them: "Blog: mark".
QStringList Marks(const QTreeWidget &tree)
{
    QStringList lines;
    if (tree.columnCount() < 2)
        return lines;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&tree)); *it; ++it)
        if (!(*it)->text(1).isEmpty())
            lines << (*it)->text(0) + u": "_s + (*it)->text(1);
    return lines;
}

// A blog node by name, or the node of one of its categories ("Blog/Category").
QTreeWidgetItem *NodeAt(const QTreeWidget &tree, const QString &path)
{
    const QStringList parts = path.split(u'/');
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&tree)); *it; ++it) {
        QTreeWidgetItem *node = *it;
        if (!TPostTargets::BlogOf(node) || node->text(0) != parts[0])
            continue;
        if (parts.size() == 1)
            return node;
        for (int index = 0; index < node->childCount(); ++index)
            if (node->child(index)->text(0) == parts[1])
                return node->child(index);
    }
    return nullptr;
}

// The categories a held post was sent with, in either interface's member.
QStringList SentCategories(const QJsonValue &post)
{
    const QJsonObject fields = post[u"fields"_s].toObject();
    return Strings(fields.contains(u"terms_names"_s) ? fields[u"terms_names"_s][u"category"_s]
                                                     : fields[u"categories"_s]);
}

// Each held post of a richer interface: "blog id: category, category".
QStringList SentPerBlog(const QJsonArray &held)
{
    QStringList lines;
    for (const QJsonValue &post : held)
        if (post.toObject().contains(u"fields"_s))
            lines << post[u"blogid"_s].toString() + u": "_s + SentCategories(post).join(u", "_s);
    return lines;
}

} // namespace

class TestRichPosts : public QObject
{
    Q_OBJECT

private slots:
    void postCarriesTheFields_data()
    {
        QTest::addColumn<int>("blogInterface");
        QTest::addColumn<bool>("publish");
        QTest::newRow("metaweblog, published") << int(BlogInterface::MetaWeblog) << true;
        QTest::newRow("metaweblog, draft") << int(BlogInterface::MetaWeblog) << false;
        QTest::newRow("wordpress, published") << int(BlogInterface::WordPress) << true;
        QTest::newRow("wordpress, draft") << int(BlogInterface::WordPress) << false;
    }

    // The blog list and the post go through the account's interface; every field arrives, in the
    // interface's own members. The log and the history read as on any account.
    void postCarriesTheFields()
    {
        QFETCH(int, blogInterface);
        QFETCH(bool, publish);
        const bool wordPress = blogInterface == int(BlogInterface::WordPress);
        QTemporaryDir folder;
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(ServerAccounts()), qPrintable(server.error()));

        Rig rig(folder.path() + u'/');
        rig.postThroughKim(server.port(), BlogInterface(blogInterface), Typed(), publish);

        QCOMPARE(CalledMethods(server),
                 wordPress ? QStringList({u"wp.getUsersBlogs"_s, u"wp.getTerms"_s, u"wp.newPost"_s})
                           : QStringList({u"blogger.getUsersBlogs"_s, u"metaWeblog.getCategories"_s,
                                          u"metaWeblog.newPost"_s}));
        QCOMPARE(rig.view.messages, QStringList{u"Blogs Posted"_s});
        QVERIFY(rig.view.log.contains(
            u"Categories left out at Words in Kim, which has none of these names: Sea"_s));
        QVERIFY(rig.view.log.contains(u"Posted to Words in Kim with result post-1"_s));

        const QJsonArray held = server.posts();
        QCOMPARE(held.size(), 1);
        const QJsonObject post = held[0].toObject();
        QCOMPARE(post[u"blogid"_s].toString(), u"5"_s);
        QCOMPARE(post[u"publish"_s].toBool(), publish);
        const QJsonObject fields = post[u"fields"_s].toObject();
        // The server's XML parser reads line ends as LF.
        if (wordPress) {
            QCOMPARE(post[u"method"_s].toString(), u"wp.newPost"_s);
            QCOMPARE(fields[u"post_title"_s].toString(), u"Harbour day"_s);
            QCOMPARE(fields[u"post_content"_s].toString(),
                     u"Mood: calm\nBoats & sea\n<!--more More-->The rest"_s);
            QCOMPARE(fields[u"post_status"_s].toString(), publish ? u"publish"_s : u"draft"_s);
            QCOMPARE(fields[u"post_excerpt"_s].toString(), u"A day at the harbour"_s);
            QCOMPARE(fields[u"post_date_gmt"_s].toString(), u"20310506T07:08:09"_s);
            const QJsonObject terms = fields[u"terms_names"_s].toObject();
            QCOMPARE(Strings(terms[u"category"_s]), QStringList{u"Travel"_s});
            QCOMPARE(Strings(terms[u"post_tag"_s]), Typed().tags);
        } else {
            QCOMPARE(post[u"method"_s].toString(), u"metaWeblog.newPost"_s);
            QCOMPARE(fields[u"title"_s].toString(), u"Harbour day"_s);
            QCOMPARE(fields[u"description"_s].toString(), u"Mood: calm\nBoats & sea\n"_s);
            QCOMPARE(fields[u"mt_text_more"_s].toString(), u"The rest"_s);
            QCOMPARE(Strings(fields[u"categories"_s]), QStringList{u"Travel"_s});
            QCOMPARE(fields[u"mt_keywords"_s].toString(), u"boats,harbour,summer"_s);
            QCOMPARE(fields[u"mt_excerpt"_s].toString(), u"A day at the harbour"_s);
            QCOMPARE(fields[u"dateCreated"_s].toString(), u"20310506T07:08:09"_s);
            QCOMPARE(fields[u"date_created_gmt"_s].toString(), u"20310506T07:08:09"_s);
        }

        const std::vector<TPostCopy> copies = rig.history().CopiesOf(rig.entryId);
        QCOMPARE(copies.size(), size_t(1));
        QCOMPARE(copies[0].postId, u"post-1"_s);
        QCOMPARE(copies[0].published, publish);
    }

    // An entry without the extra fields sends only title and content: nothing empty that an edit
    // would write over what the blog holds.
    void emptyFieldsAreNotSent_data()
    {
        QTest::addColumn<int>("blogInterface");
        QTest::addColumn<QStringList>("members");
        QTest::newRow("metaweblog") << int(BlogInterface::MetaWeblog)
                                    << QStringList{u"description"_s, u"title"_s};
        QTest::newRow("wordpress") << int(BlogInterface::WordPress)
                                   << QStringList{u"post_content"_s, u"post_status"_s, u"post_title"_s};
    }

    void emptyFieldsAreNotSent()
    {
        QFETCH(int, blogInterface);
        QFETCH(QStringList, members);
        QTemporaryDir folder;
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(ServerAccounts()), qPrintable(server.error()));

        Rig rig(folder.path() + u'/');
        rig.postThroughKim(server.port(), BlogInterface(blogInterface),
                           TEntry{u"T"_s, QString(), QString(), u"Body"_s}, true);

        const QJsonArray held = server.posts();
        QCOMPARE(held.size(), 1);
        QStringList keys = held[0][u"fields"_s].toObject().keys();
        keys.sort();
        QCOMPARE(keys, members);
        // The blog's categories are asked once, with the blog list; a post without categories asks
        // nothing more.
        const QStringList methods = CalledMethods(server);
        QCOMPARE(methods.size(), 3);
        QVERIFY(methods[1].endsWith(u"getCategories"_s) || methods[1].endsWith(u"getTerms"_s));
    }

    void categoriesAreAskedWithTheBlogList_data()
    {
        QTest::addColumn<int>("blogInterface");
        QTest::addColumn<bool>("listRefused");
        QTest::addColumn<QStringList>("methods"); // every call the server received, in order
        const QString metaList = u"blogger.getUsersBlogs"_s;
        const QString metaCategories = u"metaWeblog.getCategories"_s;
        const QString metaPost = u"metaWeblog.newPost"_s;
        const QString wpList = u"wp.getUsersBlogs"_s;
        const QString wpCategories = u"wp.getTerms"_s;
        const QString wpPost = u"wp.newPost"_s;
        QTest::newRow("metaweblog: once per blog, at discovery")
            << int(BlogInterface::MetaWeblog) << false
            << QStringList{metaList, metaCategories, metaCategories, metaPost, metaPost, metaPost, metaPost};
        QTest::newRow("wordpress: once per blog, at discovery")
            << int(BlogInterface::WordPress) << false
            << QStringList{wpList, wpCategories, wpCategories, wpPost, wpPost, wpPost, wpPost};
        // A list that could not be read at discovery is asked at each post, which goes out all the same.
        QTest::newRow("list refused: asked again at each post")
            << int(BlogInterface::MetaWeblog) << true
            << QStringList{metaList, metaCategories, metaCategories, metaCategories, metaPost, metaCategories,
                           metaPost, metaCategories, metaPost,       metaCategories, metaPost};
    }

    // Discovery fetches each blog's categories right after the blog list; the posts of later runs
    // use that list instead of asking again, and a blog that has none of the entry's categories is
    // named before the first post.
    void categoriesAreAskedWithTheBlogList()
    {
        QFETCH(int, blogInterface);
        QFETCH(bool, listRefused);
        QFETCH(QStringList, methods);
        QJsonObject words = peers::blogJson(5, u"Words"_s);
        words.insert(u"categories"_s, QJsonArray{u"Travel"_s});
        QJsonObject notes = peers::blogJson(8, u"Notes"_s);
        notes.insert(u"categories"_s, QJsonArray{u"Poems"_s});
        QJsonObject accounts{
            {u"users"_s, QJsonObject{{u"kim"_s, QJsonObject{{u"password"_s, Password},
                                                            {u"blogs"_s, QJsonArray{words, notes}}}}}}};
        if (listRefused)
            accounts.insert(
                u"answers"_s,
                QJsonObject{
                    {u"metaWeblog.getCategories"_s,
                     QJsonObject{{u"kim"_s, u"<?xml version=\"1.0\"?><methodResponse><fault><value><struct>"
                                            "<member><name>faultCode</name><value><int>9</int></value>"
                                            "</member><member><name>faultString</name><value><string>Nope"
                                            "</string></value></member></struct></value></fault>"
                                            "</methodResponse>"_s}}}});
        QTemporaryDir folder;
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(accounts), qPrintable(server.error()));

        Rig rig(folder.path() + u'/');
        rig.addAccount(u"Kim"_s, u"kim"_s, server.port(), BlogInterface(blogInterface));
        rig.publisher.DiscoverBlogs();
        rig.checkAll();
        TEntry first{u"T"_s, QString(), QString(), u"Body"_s};
        first.categories = {u"travel"_s};
        rig.publisher.PostToCheckedBlogs(first, true);
        const QStringList firstLog = rig.view.log;
        TEntry second{u"U"_s, QString(), QString(), u"Other body"_s};
        second.categories = {u"travel"_s};
        rig.publisher.PostToCheckedBlogs(second, true);

        QCOMPARE(CalledMethods(server), methods);
        const QJsonArray held = server.posts();
        QCOMPARE(held.size(), 4);
        const QString named = u"Notes in Kim has none of the entry's categories: travel"_s;
        const qsizetype namedAt = firstLog.indexOf(named);
        if (listRefused) {
            QCOMPARE(namedAt, -1);
        } else {
            QVERIFY2(namedAt >= 0, qPrintable(firstLog.join(u'\n')));
            QVERIFY(namedAt < firstLog.indexOf(u"Posting to: Kim (Words)"_s));
            QCOMPARE(firstLog.count(named), 1);
            // Words still gets its own spelling of the matched category.
            const QJsonObject fields = held[0][u"fields"_s].toObject();
            const QJsonValue sent = blogInterface == int(BlogInterface::WordPress)
                                        ? fields[u"terms_names"_s][u"category"_s]
                                        : fields[u"categories"_s];
            QCOMPARE(Strings(sent), QStringList{u"Travel"_s});
        }
    }

    void categoriesAreMatchedToTheBlogs_data()
    {
        QTest::addColumn<int>("blogInterface");
        QTest::addColumn<QStringList>("blogCategories");
        QTest::addColumn<QString>("categoriesAnswer"); // the whole answer to the list, when set
        QTest::addColumn<QStringList>("wanted");
        QTest::addColumn<QStringList>("sent"); // none: the member is left out
        QTest::addColumn<QString>("logLine");  // the line about the categories left out, if any

        const int metaWeblog = int(BlogInterface::MetaWeblog);
        const int wordPress = int(BlogInterface::WordPress);
        const QStringList blog{u"Travel"_s, u"Food & Drink"_s, u"\u00c9t\u00e9"_s};
        QTest::newRow("letter case ignored, the blog's spelling sent")
            << metaWeblog << blog << QString()
            << QStringList{u"TRAVEL"_s, u"food & drink"_s, u"\u00e9t\u00e9"_s} << blog << QString();
        QTest::newRow("names the blog lacks are left out and named")
            << metaWeblog << blog << QString() << QStringList{u"Sea"_s, u"Travel"_s, u"Sky"_s}
            << QStringList{u"Travel"_s}
            << u"Categories left out at Words in Kim, which has none of these names: Sea, Sky"_s;
        QTest::newRow("wordpress terms as well")
            << wordPress << blog << QString() << QStringList{u"Sea"_s, u"travel"_s}
            << QStringList{u"Travel"_s}
            << u"Categories left out at Words in Kim, which has none of these names: Sea"_s;
        QTest::newRow("a name with a character reference, sent as the blog spells it")
            << wordPress << QStringList{u"Food &amp; Drink"_s} << QString() << QStringList{u"food & drink"_s}
            << QStringList{u"Food &amp; Drink"_s} << QString();
        QTest::newRow("one match sent once")
            << metaWeblog << blog << QString() << QStringList{u"travel"_s, u"Travel"_s}
            << QStringList{u"Travel"_s} << QString();
        QTest::newRow("no match at all")
            << wordPress << QStringList{} << QString() << QStringList{u"Sea"_s} << QStringList{}
            << u"Categories left out at Words in Kim, which has none of these names: Sea"_s;
        QTest::newRow("list refused")
            << metaWeblog << blog
            << u"<?xml version=\"1.0\"?><methodResponse><fault><value><struct><member><name>faultCode</name>"
               "<value><int>9</int></value></member><member><name>faultString</name><value><string>Nope"
               "</string></value></member></struct></value></fault></methodResponse>"_s
            << QStringList{u"Travel"_s} << QStringList{}
            << u"The categories of Words in Kim could not be read, it gets none: 9 Nope"_s;
        QTest::newRow("list of another shape")
            << metaWeblog << blog
            << u"<?xml version=\"1.0\"?><methodResponse><params><param><value><string>Travel</string></value>"
               "</param></params></methodResponse>"_s
            << QStringList{u"Travel"_s} << QStringList{}
            << u"The categories of Words in Kim could not be read, it gets none: the server answered "
               "<string>Travel</string> instead of a list of categories"_s;
        QTest::newRow("items without a name are passed over")
            << metaWeblog << blog
            << u"<?xml version=\"1.0\"?><methodResponse><params><param><value><array><data>"
               "<value><struct><member><name>categoryName</name><value><int>3</int></value></member></struct>"
               "</value><value><string>Sea</string></value><value><struct><member><name>categoryName</name>"
               "<value><string>Travel</string></value></member></struct></value></data></array></value>"
               "</param></params></methodResponse>"_s
            << QStringList{u"Sea"_s, u"Travel"_s} << QStringList{u"Travel"_s}
            << u"Categories left out at Words in Kim, which has none of these names: Sea"_s;
    }

    // The entry's categories go to each blog as the blog names them; the ones it lacks are named in
    // the log rather than made anew or dropped without a word, and an unreadable list sends none.
    void categoriesAreMatchedToTheBlogs()
    {
        QFETCH(int, blogInterface);
        QFETCH(QStringList, blogCategories);
        QFETCH(QString, categoriesAnswer);
        QFETCH(QStringList, wanted);
        QFETCH(QStringList, sent);
        QFETCH(QString, logLine);
        const bool wordPress = blogInterface == int(BlogInterface::WordPress);
        QJsonObject accounts = ServerAccounts();
        QJsonObject users = accounts[u"users"_s].toObject();
        QJsonObject kim = users[u"kim"_s].toObject();
        QJsonObject words = kim[u"blogs"_s].toArray().at(0).toObject();
        words.insert(u"categories"_s, QJsonArray::fromStringList(blogCategories));
        kim.insert(u"blogs"_s, QJsonArray{words});
        users.insert(u"kim"_s, kim);
        accounts.insert(u"users"_s, users);
        if (!categoriesAnswer.isEmpty())
            accounts.insert(u"answers"_s, QJsonObject{{u"metaWeblog.getCategories"_s,
                                                       QJsonObject{{u"kim"_s, categoriesAnswer}}}});
        QTemporaryDir folder;
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(accounts), qPrintable(server.error()));

        Rig rig(folder.path() + u'/');
        rig.addAccount(u"Kim"_s, u"kim"_s, server.port(), BlogInterface(blogInterface));
        rig.publisher.DiscoverBlogs();
        rig.checkAll();
        TEntry entry{u"T"_s, QString(), QString(), u"Body"_s};
        entry.categories = wanted;
        rig.publisher.PostToCheckedBlogs(entry, true);

        // The post goes out all the same.
        QCOMPARE(rig.view.messages, QStringList{u"Blogs Posted"_s});
        const QJsonArray held = server.posts();
        QCOMPARE(held.size(), 1);
        const QJsonObject fields = held[0][u"fields"_s].toObject();
        const QJsonValue categories =
            wordPress ? fields[u"terms_names"_s][u"category"_s] : fields[u"categories"_s];
        QCOMPARE(categories.isUndefined(), sent.isEmpty());
        QCOMPARE(Strings(categories), sent);
        QStringList lines = rig.view.log.filter(u"Categories left out at"_s);
        lines << rig.view.log.filter(u"The categories of"_s);
        QCOMPARE(lines, logLine.isEmpty() ? QStringList() : QStringList{logLine});
    }

    void updateAndDeleteUseTheCopysInterface_data()
    {
        QTest::addColumn<int>("blogInterface");
        QTest::addColumn<QStringList>("methods"); // of the update and of the delete
        QTest::newRow("metaweblog") << int(BlogInterface::MetaWeblog)
                                    << QStringList{u"metaWeblog.editPost"_s, u"blogger.deletePost"_s};
        QTest::newRow("wordpress") << int(BlogInterface::WordPress)
                                   << QStringList{u"wp.editPost"_s, u"wp.deletePost"_s};
    }

    // Update sends the entry as it is now with its fields, published as the copy was; Delete
    // removes the copy; both answer true and the history follows.
    void updateAndDeleteUseTheCopysInterface()
    {
        QFETCH(int, blogInterface);
        QFETCH(QStringList, methods);
        const bool wordPress = blogInterface == int(BlogInterface::WordPress);
        QTemporaryDir folder;
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(ServerAccounts()), qPrintable(server.error()));

        Rig rig(folder.path() + u'/');
        rig.postThroughKim(server.port(), BlogInterface(blogInterface), Typed(), false);
        QVERIFY(rig.entryId != 0);

        TEntry changed = Typed();
        changed.title = u"Harbour night"_s;
        changed.body = u"Lights"_s;
        changed.tags = {u"night"_s};
        rig.view.messages.clear();
        rig.publisher.UpdateCopies(rig.entryId, changed, rig.history().CopiesOf(rig.entryId));
        QCOMPARE(rig.view.messages, QStringList{u"Copies Updated"_s});
        QCOMPARE(CalledMethods(server).last(), methods[0]);

        QJsonArray held = server.posts();
        QCOMPARE(held.size(), 1);
        QCOMPARE(held[0][u"edits"_s].toInt(), 1);
        QCOMPARE(held[0][u"publish"_s].toBool(), false);
        const QJsonObject fields = held[0][u"fields"_s].toObject();
        if (wordPress) {
            QCOMPARE(fields[u"post_title"_s].toString(), u"Harbour night"_s);
            QCOMPARE(fields[u"post_content"_s].toString(), u"Mood: calm\nLights"_s);
            QCOMPARE(fields[u"post_status"_s].toString(), u"draft"_s);
            QCOMPARE(Strings(fields[u"terms_names"_s][u"post_tag"_s]), QStringList{u"night"_s});
        } else {
            QCOMPARE(fields[u"title"_s].toString(), u"Harbour night"_s);
            QCOMPARE(fields[u"description"_s].toString(), u"Mood: calm\nLights"_s);
            QVERIFY(!fields.contains(u"mt_text_more"_s));
            QCOMPARE(fields[u"mt_keywords"_s].toString(), u"night"_s);
        }
        std::vector<TPostCopy> copies = rig.history().CopiesOf(rig.entryId);
        QCOMPARE(copies[0].status, TCopyStatus::Posted);
        QCOMPARE(copies[0].entryVersion, 2);

        rig.view.messages.clear();
        rig.publisher.DeleteCopies(copies);
        QCOMPARE(rig.view.messages, QStringList{u"Copies Deleted"_s});
        QCOMPARE(CalledMethods(server).last(), methods[1]);
        QVERIFY(server.posts().isEmpty());
        QCOMPARE(rig.history().CopiesOf(rig.entryId)[0].status, TCopyStatus::Deleted);
    }

    void postAgainUsesTheCopysInterface_data() { updateAndDeleteUseTheCopysInterface_data(); }

    // A copy that failed is posted again through its account's interface, with every field.
    void postAgainUsesTheCopysInterface()
    {
        QFETCH(int, blogInterface);
        const bool wordPress = blogInterface == int(BlogInterface::WordPress);
        QTemporaryDir folder;
        QJsonObject refusing = ServerAccounts();
        refusing.insert(u"newPost"_s,
                        QJsonObject{{u"5"_s, QJsonObject{{u"fault"_s, QJsonArray{7, u"Read-only blog"_s}}}}});
        peers::BlogServer first;
        QVERIFY2(first.startWithAccounts(refusing), qPrintable(first.error()));

        Rig rig(folder.path() + u'/');
        rig.addAccount(u"Kim"_s, u"kim"_s, first.port(), BlogInterface(blogInterface));
        rig.publisher.DiscoverBlogs();
        rig.checkAll();
        rig.publisher.PostToCheckedBlogs(Typed(), true);
        QCOMPARE(rig.history().FailedCopiesOf(rig.entryId).size(), size_t(1));

        // The same endpoint, now served by a server that takes every post.
        const int port = first.port();
        first.stop();
        peers::BlogServer second;
        QVERIFY2(second.startWithAccounts(ServerAccounts(), {u"--port"_s, QString::number(port)}),
                 qPrintable(second.error()));
        rig.publisher.ClearBlogs();
        rig.view.messages.clear();
        rig.publisher.PostToFailedBlogs(Typed(), rig.history().FailedCopiesOf(rig.entryId));

        QCOMPARE(rig.view.messages, QStringList{u"Blogs Posted"_s});
        const QJsonArray held = second.posts();
        QCOMPARE(held.size(), 1);
        QCOMPARE(held[0][u"method"_s].toString(), wordPress ? u"wp.newPost"_s : u"metaWeblog.newPost"_s);
        const QJsonObject fields = held[0][u"fields"_s].toObject();
        QCOMPARE(fields[wordPress ? u"post_title"_s : u"title"_s].toString(), u"Harbour day"_s);
        QCOMPARE(fields[wordPress ? u"post_excerpt"_s : u"mt_excerpt"_s].toString(), Typed().excerpt);
        const std::vector<TPostCopy> copies = rig.history().CopiesOf(rig.entryId);
        QCOMPARE(copies.size(), size_t(1));
        QCOMPARE(copies[0].status, TCopyStatus::Posted);
        QCOMPARE(copies[0].postId, held[0][u"postid"_s].toString());
    }

    void loggedRequestMasksThePassword_data() { updateAndDeleteUseTheCopysInterface_data(); }

    // At log level 1000 the post's request is logged with the password as asterisks, whichever
    // place the interface gives the login.
    void loggedRequestMasksThePassword()
    {
        QFETCH(int, blogInterface);
        QTemporaryDir folder;
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(ServerAccounts()), qPrintable(server.error()));

        Rig rig(folder.path() + u'/', 1000);
        rig.state.settings.logLevel = 1000;
        rig.postThroughKim(server.port(), BlogInterface(blogInterface), Typed(), true);
        QCOMPARE(server.posts().size(), 1);

        const QStringList requests = rig.view.log.filter(u"<methodName>"_s);
        QCOMPARE(requests.size(), 1);
        const QString &request = requests.first();
        QVERIFY2(request.contains(u"<string>kim</string>"_s) && request.contains(u"<string>**</string>"_s),
                 qPrintable(request));
        QVERIFY(!request.contains(u"<string>"_s + Password + u"</string>"_s));
        QVERIFY(request.contains(u"Harbour day"_s));
    }

    // One run over a Blogger, a MetaWeblog and a WordPress account: each gets the entry in its own
    // form, the Blogger one exactly as before (title in the content, lj-cut markup).
    void recentPostsOpenAndUpdate_data()
    {
        QTest::addColumn<int>("blogInterface");
        QTest::addColumn<bool>("publish");
        QTest::addColumn<QString>("method");
        QTest::newRow("metaweblog, published")
            << int(BlogInterface::MetaWeblog) << true << u"metaWeblog.getRecentPosts"_s;
        QTest::newRow("wordpress, draft") << int(BlogInterface::WordPress) << false << u"wp.getPosts"_s;
        QTest::newRow("wordpress, published") << int(BlogInterface::WordPress) << true << u"wp.getPosts"_s;
    }

    // A blog's recent posts come back with their fields as an entry, the text after the cut as a
    // cut section; recorded as a copy on that blog, the post is reached by Update.
    void recentPostsOpenAndUpdate()
    {
        QFETCH(int, blogInterface);
        QFETCH(bool, publish);
        QFETCH(QString, method);
        const bool wordPress = blogInterface == int(BlogInterface::WordPress);
        QTemporaryDir folder;
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(ServerAccounts()), qPrintable(server.error()));

        Rig rig(folder.path() + u'/');
        tbloggeraccount &account =
            rig.addAccount(u"Kim"_s, u"kim"_s, server.port(), BlogInterface(blogInterface));
        rig.publisher.DiscoverBlogs();
        rig.checkAll();
        TEntry older = Typed();
        older.title = u"Older"_s;
        older.categories.clear();
        older.tags.clear();
        older.excerpt.clear();
        older.publishDate = {};
        rig.publisher.PostToCheckedBlogs(older, true);
        rig.publisher.PostToCheckedBlogs(Typed(), publish);

        TRpcCaller caller;
        caller.Host = u"127.0.0.1"_s;
        caller.Port = server.port();
        caller.Path = u"/RPC2"_s;
        const IRpcFunction call = InterfaceOf(account).RecentPostsCall(u"5"_s, {u"kim"_s, Password}, 10);
        QVERIFY(call);
        const IRpcResult answer = caller.Execute(call);
        QCOMPARE(CalledMethods(server).last(), method);
        const std::optional<std::vector<TBlogPost>> posts = ReadRecentPosts(*answer);
        QVERIFY(posts);
        QCOMPARE(posts->size(), size_t(2));
        QCOMPARE((*posts)[1].entry.title, u"Older"_s);
        QVERIFY((*posts)[1].entry.categories.isEmpty());
        QVERIFY(!(*posts)[1].entry.publishDate.isValid());

        const TBlogPost &newest = (*posts)[0];
        QCOMPARE(newest.postId, u"post-2"_s);
        QCOMPARE(newest.published, publish);
        QCOMPARE(newest.entry.title, u"Harbour day"_s);
        QCOMPARE(newest.entry.body, wordPress
                                        ? u"Mood: calm\nBoats & sea\n<cut text=\"More\">The rest</cut>"_s
                                        : u"Mood: calm\nBoats & sea\n<cut>The rest</cut>"_s);
        QCOMPARE(newest.entry.categories, QStringList{u"Travel"_s});
        QCOMPARE(newest.entry.tags, Typed().tags);
        QCOMPARE(newest.entry.excerpt, u"A day at the harbour"_s);
        QCOMPARE(newest.entry.publishDate, Typed().publishDate);

        // Opened into a history of its own, as a post written elsewhere would be.
        QTemporaryDir otherFolder;
        Rig opened(otherFolder.path() + u'/');
        tbloggeraccount &same =
            opened.addAccount(u"Kim"_s, u"kim"_s, server.port(), BlogInterface(blogInterface));
        opened.publisher.DiscoverBlogs();
        QCOMPARE(same.blogs.size(), size_t(1));
        const std::optional<std::vector<TBlogPost>> again =
            opened.publisher.RecentPostsOf(*same.blogs.front(), 1);
        QVERIFY2(again, qPrintable(opened.view.log.join(u'\n')));
        QCOMPARE(again->size(), size_t(1));
        QCOMPARE(again->front().entry.title, newest.entry.title);
        const qint64 entryId = opened.publisher.RecordOpenedPost(*same.blogs.front(), again->front());
        QVERIFY(entryId != 0);
        const std::vector<TPostCopy> copies = opened.history().CopiesOf(entryId);
        QCOMPARE(copies.size(), size_t(1));
        QCOMPARE(copies[0].postId, u"post-2"_s);
        QCOMPARE(copies[0].blogId, u"5"_s);
        QCOMPARE(copies[0].published, publish);

        TEntry fixed = newest.entry;
        fixed.title = u"Harbour day, fixed"_s;
        opened.publisher.UpdateCopies(entryId, fixed, copies);
        QCOMPARE(opened.view.messages, QStringList{u"Copies Updated"_s});
        const QJsonObject held = server.posts()[1].toObject();
        QCOMPARE(held[u"postid"_s].toString(), u"post-2"_s);
        QCOMPARE(held[u"edits"_s].toInt(), 1);
        QCOMPARE(held[u"publish"_s].toBool(), publish);
        const QJsonObject fields = held[u"fields"_s].toObject();
        QCOMPARE(fields[wordPress ? u"post_title"_s : u"title"_s].toString(), u"Harbour day, fixed"_s);
        // The cut section goes back as it came.
        if (wordPress)
            QCOMPARE(fields[u"post_content"_s].toString(),
                     u"Mood: calm\nBoats & sea\n<!--more More-->The rest"_s);
        else
            QCOMPARE(fields[u"mt_text_more"_s].toString(), u"The rest"_s);
    }

    // The Blogger interface lists no posts with their fields: nothing is asked, the log says why.
    void bloggerAccountListsNoRecentPosts()
    {
        QTemporaryDir folder;
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(ServerAccounts()), qPrintable(server.error()));
        Rig rig(folder.path() + u'/');
        tbloggeraccount &account = rig.addAccount(u"Kim"_s, u"kim"_s, server.port(), BlogInterface::Blogger);
        rig.publisher.DiscoverBlogs();
        QCOMPARE(account.blogs.size(), size_t(1));
        const int calls = server.requestCount();
        QVERIFY(!rig.publisher.RecentPostsOf(*account.blogs.front(), 10));
        QCOMPARE(server.requestCount(), calls);
        QVERIFY(
            rig.view.log.contains(u"The recent posts of Words in Kim could not be read: its account speaks "
                                  "the Blogger interface, which lists no posts with their fields"_s));
    }

    // Under each blog of an account with categories, the post dialog shows the blog's categories,
    // ticked where the entry's category and tag words name them. Their ticks leave the blogs' own
    // ticks alone; a blog with none of the words is marked. The user's ticks stay while the entry's
    // words stay; other words tick the categories anew.
    void dialogTicksTheEntrysWords()
    {
        QTemporaryDir folder;
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(CategoryAccounts()), qPrintable(server.error()));
        Rig rig(folder.path() + u'/');
        TEntry entry = WordsEntry();
        AddCategoryAccounts(rig, server.port(), entry);

        QStringList tree;
        QStringList ticks;
        QStringList marks;
        std::vector<TBlog *> checked;
        bool openedExpanded = false;
        bool tickExpanded = false;
        QSize frame;
        const auto look = [&](TfrmBlogs &dialog) {
            tree = TreeLines(*dialog.blogtree);
            ticks = Ticks(*dialog.blogtree);
            marks = Marks(*dialog.blogtree);
            checked = rig.targets.CheckedBlogs();
            frame = dialog.size();
            QTreeWidgetItem *words = NodeAt(*dialog.blogtree, u"Words"_s);
            openedExpanded = words && words->isExpanded();
        };
        rig.answerDialog(look, false);
        rig.publisher.PostToChosenBlogs(entry, false);
        QVERIFY(rig.dialogSeen);
        QCOMPARE(tree, QStringList({u"Kim"_s, u"  Words"_s, u"    Travel"_s, u"    Food & Drink"_s,
                                    u"  Notes"_s, u"    Poems"_s, u"Lee"_s, u"  Pictures"_s, u"    TRAVEL"_s,
                                    u"    Snaps"_s, u"Max"_s, u"  Sounds"_s}));
        QCOMPARE(ticks, QStringList({u"Words: +Travel +Food & Drink"_s, u"Notes: -Poems"_s,
                                     u"Pictures: +TRAVEL -Snaps"_s}));
        QCOMPARE(marks, QStringList{u"Notes: no category matches"_s});
        QCOMPARE(TPostTargets::NoCategoryMatchMark(), u"no category matches"_s);
        QVERIFY(checked.empty());
        QVERIFY(!openedExpanded);
        QCOMPARE(frame, QSize(305, 302));
        QCOMPARE(rig.dialog.blogtree->topLevelItem(0)->checkState(0), Qt::Unchecked);
        TBlog *words = rig.state.accounts[0]->blogs.front().get();
        TBlog *sounds = rig.state.accounts[2]->blogs.front().get();
        QCOMPARE(rig.targets.ChosenCategories(words),
                 std::optional<QStringList>(QStringList{u"Travel"_s, u"Food &amp; Drink"_s}));
        QVERIFY(!rig.targets.ChosenCategories(sounds));

        // The user ticks Words, which opens, takes Travel off it and ticks Notes' Poems.
        rig.answerDialog(
            [&](TfrmBlogs &dialog) {
                QTreeWidgetItem *blog = NodeAt(*dialog.blogtree, u"Words"_s);
                blog->setCheckState(0, Qt::Checked);
                tickExpanded = blog->isExpanded();
                blog->setExpanded(false);
                NodeAt(*dialog.blogtree, u"Words/Travel"_s)->setCheckState(0, Qt::Unchecked);
                NodeAt(*dialog.blogtree, u"Notes/Poems"_s)->setCheckState(0, Qt::Checked);
            },
            false);
        rig.publisher.PostToChosenBlogs(entry, false);
        QVERIFY(tickExpanded);

        // Opened again for the same words: as the user left it, the ticked blog open.
        rig.answerDialog(look, false);
        rig.publisher.PostToChosenBlogs(entry, false);
        QCOMPARE(ticks, QStringList({u"Words: -Travel +Food & Drink"_s, u"Notes: +Poems"_s,
                                     u"Pictures: +TRAVEL -Snaps"_s}));
        QCOMPARE(checked, std::vector<TBlog *>{words});
        QVERIFY(openedExpanded);
        QCOMPARE(rig.targets.ChosenCategories(words),
                 std::optional<QStringList>(QStringList{u"Food &amp; Drink"_s}));

        // Other words: the categories are ticked from them; the blogs keep their ticks.
        entry.categories = {u"snaps"_s};
        entry.tags.clear();
        rig.answerDialog(look, false);
        rig.publisher.PostToChosenBlogs(entry, false);
        QCOMPARE(ticks, QStringList({u"Words: -Travel -Food & Drink"_s, u"Notes: -Poems"_s,
                                     u"Pictures: -TRAVEL +Snaps"_s}));
        QCOMPARE(marks, QStringList({u"Words: no category matches"_s, u"Notes: no category matches"_s}));
        QCOMPARE(checked, std::vector<TBlog *>{words});
        QVERIFY(server.posts().isEmpty());
    }

    void postSendsTheTickedCategories_data()
    {
        QTest::addColumn<QStringList>("toggled"); // category nodes the user ticks or unticks
        QTest::addColumn<QStringList>("sent");    // per blog id, in posting order
        QTest::newRow("as the entry's words tick them")
            << QStringList() << QStringList({u"5: Travel, Food &amp; Drink"_s, u"8: "_s, u"6: TRAVEL"_s});
        QTest::newRow("a tick taken off")
            << QStringList{u"Words/Travel"_s}
            << QStringList({u"5: Food &amp; Drink"_s, u"8: "_s, u"6: TRAVEL"_s});
        QTest::newRow("ticks where none matched, one taken off")
            << QStringList({u"Notes/Poems"_s, u"Pictures/TRAVEL"_s, u"Pictures/Snaps"_s})
            << QStringList({u"5: Travel, Food &amp; Drink"_s, u"8: Poems"_s, u"6: Snaps"_s});
    }

    // Each blog gets exactly the categories ticked under it, in its own spelling, and its copy in
    // the history keeps them; the blog without a match is still named in the log before posting.
    void postSendsTheTickedCategories()
    {
        QFETCH(QStringList, toggled);
        QFETCH(QStringList, sent);
        QTemporaryDir folder;
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(CategoryAccounts()), qPrintable(server.error()));
        Rig rig(folder.path() + u'/');
        const TEntry entry = WordsEntry();
        AddCategoryAccounts(rig, server.port(), entry);

        rig.answerDialog([&](TfrmBlogs &dialog) {
            rig.checkAll();
            for (const QString &path : toggled)
                if (QTreeWidgetItem *node = NodeAt(*dialog.blogtree, path))
                    node->setCheckState(0, node->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        });
        rig.publisher.PostToChosenBlogs(entry, true);
        QVERIFY(rig.dialogSeen);
        QCOMPARE(rig.view.messages, QStringList{u"Blogs Posted"_s});

        const QJsonArray held = server.posts();
        QCOMPARE(held.size(), 4);
        QCOMPARE(SentPerBlog(held), sent);
        // The Blogger account's post has its content alone.
        QCOMPARE(held[3][u"blogid"_s].toString(), u"7"_s);
        QVERIFY(!held[3].toObject().contains(u"fields"_s));
        QVERIFY(rig.view.log.contains(u"Notes in Kim has none of the entry's categories: travel"_s));
        // Whatever is ticked, the entry's words a blog has no category for are named as it is posted.
        QCOMPARE(
            rig.view.log.filter(u"Categories left out at"_s),
            QStringList{u"Categories left out at Notes in Kim, which has none of these names: travel"_s});

        const std::vector<TPostCopy> copies = rig.history().CopiesOf(rig.entryId);
        QCOMPARE(copies.size(), size_t(4));
        QStringList kept;
        for (size_t index = 0; index < 3; ++index) {
            QVERIFY(copies[index].categories);
            kept << copies[index].blogId + u": "_s + copies[index].categories->join(u", "_s);
        }
        QCOMPARE(kept, sent);
        QVERIFY(!copies[3].categories);
    }

    // Update sends each copy the categories it was posted with, whatever the entry's words are now;
    // a copy whose categories are not known (opened from its blog) gets the entry's words matched,
    // and keeps those from then on.
    void updateKeepsEachCopysCategories()
    {
        QTemporaryDir folder;
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(CategoryAccounts()), qPrintable(server.error()));
        Rig rig(folder.path() + u'/');
        const TEntry entry = WordsEntry();
        AddCategoryAccounts(rig, server.port(), entry);
        rig.answerDialog([&](TfrmBlogs &dialog) {
            rig.checkAll();
            NodeAt(*dialog.blogtree, u"Words/Travel"_s)->setCheckState(0, Qt::Unchecked);
        });
        rig.publisher.PostToChosenBlogs(entry, true);
        const qint64 posted = rig.entryId;
        QVERIFY(posted != 0);
        const QStringList first{u"5: Food &amp; Drink"_s, u"8: "_s, u"6: TRAVEL"_s};
        QCOMPARE(SentPerBlog(server.posts()), first);

        TEntry changed = entry;
        changed.body = u"Changed"_s;
        changed.categories = {u"snaps"_s, u"poems"_s};
        changed.tags.clear();
        rig.view.messages.clear();
        rig.publisher.UpdateCopies(posted, changed, rig.history().CopiesOf(posted));
        QCOMPARE(rig.view.messages, QStringList{u"Copies Updated"_s});
        const QJsonArray held = server.posts();
        QCOMPARE(held[2][u"edits"_s].toInt(), 1);
        QCOMPARE(held[2][u"content"_s].toString(), u"Changed"_s);
        QCOMPARE(SentPerBlog(held), first);
        QStringList kept;
        for (const TPostCopy &copy : rig.history().CopiesOf(posted))
            if (copy.categories)
                kept << copy.blogId + u": "_s + copy.categories->join(u", "_s);
        QCOMPARE(kept, first);

        // The Pictures post opened from its blog is a copy without known categories.
        TBlog &pictures = *rig.state.accounts[1]->blogs.front();
        const std::optional<std::vector<TBlogPost>> recent = rig.publisher.RecentPostsOf(pictures, 1);
        QVERIFY(recent && recent->size() == 1);
        const qint64 opened = rig.publisher.RecordOpenedPost(pictures, recent->front());
        QVERIFY(opened != 0);
        QVERIFY(!rig.history().CopiesOf(opened).front().categories);
        rig.publisher.UpdateCopies(opened, changed, rig.history().CopiesOf(opened));
        QCOMPARE(server.posts()[2][u"edits"_s].toInt(), 2);
        QCOMPARE(SentCategories(server.posts()[2]), QStringList{u"Snaps"_s});
        QCOMPARE(rig.history().CopiesOf(opened).front().categories,
                 std::optional<QStringList>(QStringList{u"Snaps"_s}));
    }

    // A post that failed keeps the categories ticked for it: Post Again sends those, whatever the
    // entry's words are now.
    void postAgainSendsTheTickedCategories()
    {
        QTemporaryDir folder;
        QJsonObject refusing = CategoryAccounts();
        refusing.insert(u"newPost"_s,
                        QJsonObject{{u"6"_s, QJsonObject{{u"fault"_s, QJsonArray{7, u"Read-only blog"_s}}}}});
        peers::BlogServer first;
        QVERIFY2(first.startWithAccounts(refusing), qPrintable(first.error()));
        Rig rig(folder.path() + u'/');
        TEntry entry = WordsEntry();
        AddCategoryAccounts(rig, first.port(), entry);
        rig.answerDialog([&](TfrmBlogs &dialog) {
            NodeAt(*dialog.blogtree, u"Pictures"_s)->setCheckState(0, Qt::Checked);
            NodeAt(*dialog.blogtree, u"Pictures/TRAVEL"_s)->setCheckState(0, Qt::Unchecked);
            NodeAt(*dialog.blogtree, u"Pictures/Snaps"_s)->setCheckState(0, Qt::Checked);
        });
        rig.publisher.PostToChosenBlogs(entry, true);
        QVERIFY(rig.dialogSeen);
        const std::vector<TPostCopy> failed = rig.history().FailedCopiesOf(rig.entryId);
        QCOMPARE(failed.size(), size_t(1));
        QCOMPARE(failed[0].categories, std::optional<QStringList>(QStringList{u"Snaps"_s}));

        // The same endpoint, now served by a server that takes every post.
        const int port = first.port();
        first.stop();
        peers::BlogServer second;
        QVERIFY2(second.startWithAccounts(CategoryAccounts(), {u"--port"_s, QString::number(port)}),
                 qPrintable(second.error()));
        rig.publisher.ClearBlogs();
        entry.categories = {u"travel"_s};
        entry.tags.clear();
        rig.view.messages.clear();
        rig.publisher.PostToFailedBlogs(entry, failed);
        QCOMPARE(rig.view.messages, QStringList{u"Blogs Posted"_s});
        QCOMPARE(SentPerBlog(second.posts()), QStringList{u"6: Snaps"_s});
        QCOMPARE(rig.history().CopiesOf(rig.entryId).front().categories,
                 std::optional<QStringList>(QStringList{u"Snaps"_s}));
    }

    void oneRunOverEveryInterface()
    {
        QTemporaryDir folder;
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(ServerAccounts()), qPrintable(server.error()));

        Rig rig(folder.path() + u'/');
        rig.addAccount(u"Kim"_s, u"kim"_s, server.port(), BlogInterface::Blogger);
        rig.addAccount(u"Lee"_s, u"lee"_s, server.port(), BlogInterface::MetaWeblog);
        rig.addAccount(u"Max"_s, u"max"_s, server.port(), BlogInterface::WordPress);
        rig.publisher.DiscoverBlogs();
        rig.checkAll();
        rig.publisher.PostToCheckedBlogs(Typed(), true);
        QCOMPARE(rig.view.messages, QStringList{u"Blogs Posted"_s});

        const QJsonArray held = server.posts();
        QCOMPARE(held.size(), 3);
        QCOMPARE(held[0][u"blogid"_s].toString(), u"5"_s);
        QVERIFY(!held[0].toObject().contains(u"fields"_s));
        QCOMPARE(
            held[0][u"content"_s].toString(),
            u"<title>Harbour day</title>\nMood: calm\nBoats & sea\n<lj-cut text=\"More\">The rest</lj-cut>"_s);
        QCOMPARE(held[1][u"method"_s].toString(), u"metaWeblog.newPost"_s);
        QCOMPARE(held[1][u"fields"_s][u"title"_s].toString(), u"Harbour day"_s);
        QCOMPARE(held[2][u"method"_s].toString(), u"wp.newPost"_s);
        QCOMPARE(held[2][u"fields"_s][u"post_title"_s].toString(), u"Harbour day"_s);
        QCOMPARE(rig.history().CopiesOf(rig.entryId).size(), size_t(3));
    }

    // A Markdown entry with a table and a cut, posted to a MetaWeblog and a WordPress blog: both
    // hold the same HTML, split at the cut each in its own way; the history keeps the Markdown.
    void markdownEntryArrivesAsHtml()
    {
        QTemporaryDir folder;
        peers::BlogServer server;
        QVERIFY2(server.startWithAccounts(ServerAccounts()), qPrintable(server.error()));

        Rig rig(folder.path() + u'/');
        rig.addAccount(u"Lee"_s, u"lee"_s, server.port(), BlogInterface::MetaWeblog);
        rig.addAccount(u"Max"_s, u"max"_s, server.port(), BlogInterface::WordPress);
        rig.publisher.DiscoverBlogs();
        rig.checkAll();
        TEntry entry{u"Harbour day"_s, QString(), QString(),
                     u"Boats & **sea**:\r\n\r\n| boat | crew |\r\n|---|---|\r\n| Ada | 3 |\r\n\r\n"
                     "<cut text=\"The rest\">\r\nA *long* day.\r\n</cut>"_s};
        entry.format = EntryFormat::Markdown;
        rig.publisher.PostToCheckedBlogs(entry, true);
        QCOMPARE(rig.view.messages, QStringList{u"Blogs Posted"_s});

        const QString before =
            u"<p>Boats &amp; <strong>sea</strong>:</p>\n<table>\n<thead>\n<tr>\n<th>boat</th>\n"
            "<th>crew</th>\n</tr>\n</thead>\n<tbody>\n<tr>\n<td>Ada</td>\n<td>3</td>\n</tr>\n"
            "</tbody>\n</table>\n"_s;
        // The line ends after the cut's markers stay, as in an HTML entry.
        const QString more = u"\n<p>A <em>long</em> day.</p>\n\n"_s;
        const QJsonArray held = server.posts();
        QCOMPARE(held.size(), 2);
        const QJsonObject metaWeblog = held[0][u"fields"_s].toObject();
        QCOMPARE(metaWeblog[u"description"_s].toString(), before);
        QCOMPARE(metaWeblog[u"mt_text_more"_s].toString(), more);
        QCOMPARE(held[1][u"fields"_s][u"post_content"_s].toString(),
                 before + u"<!--more The rest-->"_s + more);

        const TEntry recorded = rig.history().EntryById(rig.entryId).entry;
        QCOMPARE(recorded.body, entry.body);
        QCOMPARE(recorded.format, EntryFormat::Markdown);
    }
};

QTEST_MAIN(TestRichPosts)
#include "tst_richposts.moc"
