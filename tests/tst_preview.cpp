/*
 * Tests the preview of a blog entry from page text to widget. The first tests feed titles, bodies,
 * style sheets and small address books to the page builders and compare whole strings; the next
 * write the page into a temporary folder and compare its bytes. The remaining ones mostly hand
 * such a written page to a TPreviewPane and look at which view it picked, its signals and its
 * error text. The pane tests share the process environment and the one web engine start of the
 * process, so the order in which they are declared matters. Spies are attached before ShowFile,
 * because the log message is already expected when that call returns.
 */
#include "core/common/FileError.h"
#include "core/publish/PreviewPage.h"
#include "core/store/AddressBook.h"
#include "core/store/BloggerAccount.h"
#include "core/store/Entry.h"
#include "core/store/PictureFiles.h"
#include "gui/publish/PreviewPane.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTextBrowser>
#include <QtTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Keeps the order of the names and lets empty or repeated ones through, since several rows depend
// on which entry comes first. The book owns the entries. The entry's own page links friends to
// "#", while an account's copy uses the url set here, so the two kinds of page can be told apart.
TAddressBook Book(const QStringList &names)
{
    TAddressBook book;
    for (const QString &name : names) {
        auto entry = std::make_unique<TAddressBookEntry>();
        entry->name = name;
        entry->liveJournal = u"lj_"_s + name;
        entry->url = u"http://example.org/"_s + name;
        book.entries.push_back(std::move(entry));
    }
    return book;
}

// With titleSupport 0 the expected copy lists the title as not sent; with 1 the prefix and suffix
// are put around it in the way the interface allows.
tbloggeraccount Account(BlogInterface blogInterface, int titleSupport, const QString &prefix,
                        const QString &suffix)
{
    tbloggeraccount account(u"blog.example.org"_s, 80, u"/xmlrpc.php"_s, u"ann"_s);
    // The apostrophe turns up unescaped in the expected "Not sent to Ann's" line.
    account.name = u"Ann's"_s;
    account.blogInterface = blogInterface;
    account.SetTitle(titleSupport, prefix, suffix);
    return account;
}

// A file that cannot be opened gives empty bytes, which then fail the comparison with the
// non-empty page text. The file is not opened in text mode, so "\r\n" arrives unchanged.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot once per row of
// the function with the same name plus "_data". Moving a slot can therefore change what the web
// engine has already done when it runs.
class TestPreview : public QObject
{
    Q_OBJECT

private slots:
    // The column names and types must match the QFETCH lines in pageText, which look them up by
    // name at run time.
    void pageText_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("styleSheet");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("expected");

        const QString head = u"<html><head><title>"_s;
        // A null title still leaves both the title element and the heading in the page, only
        // empty.
        QTest::newRow("empty title") << QString() << u"x"_s << QStringList() << QStringList()
                                     << head + u"</title></head><body><h1></h1>x</body>"_s;
        QTest::newRow("two lines") << u"T"_s << u"a\r\nb"_s << QStringList() << QStringList()
                                   << head + u"T</title></head><body><h1>T</h1>a<br>b</body>"_s;
        // A closing line break is kept as "<br>" even though no text follows it.
        QTest::newRow("ends in empty line") << u"T"_s << u"a\r\n"_s << QStringList() << QStringList()
                                            << head + u"T</title></head><body><h1>T</h1>a<br></body>"_s;
        // Each style sheet line is followed by "\r\n", the last one too, and these breaks do not
        // become "<br>" as those of the body do.
        QTest::newRow("style sheet lines")
            << u"T"_s << QString() << QStringList{u"<style>"_s, u"p {color: red}"_s, u"</style>"_s}
            << QStringList()
            << head + u"T</title><style>\r\np {color: red}\r\n</style>\r\n</head><body><h1>T</h1></body>"_s;
        // The title goes into the head and the heading as it stands, so markup in it reaches the
        // page as markup.
        QTest::newRow("title not escaped")
            << u"<i>A & B</i>"_s << QString() << QStringList() << QStringList()
            << head + u"<i>A & B</i></title></head><body><h1><i>A & B</i></h1></body>"_s;
        // The link text is the name as spelled in the book, not as typed in the tag: both
        // "<AB-friend>" and "<ab-FRIEND>" give "Friend".
        QTest::newRow("friend tag any case")
            << u"T"_s << u"hi <AB-friend> and <ab-FRIEND>!"_s << QStringList() << QStringList{u"Friend"_s}
            << head +
                   u"T</title></head><body><h1>T</h1>hi <a href=\"#\">Friend</a> and <a href=\"#\">Friend</a>!</body>"_s;
        // Text that only resembles a tag stays: a name not in the book, another tag, an empty name
        // when no entry has one, and a known name without its closing bracket.
        QTest::newRow("unknown names and other markup stay")
            << u"T"_s << u"<ab-nobody> <lj-cut> <ab-> <ab-bob"_s << QStringList() << QStringList{u"bob"_s}
            << head + u"T</title></head><body><h1>T</h1><ab-nobody> <lj-cut> <ab-> <ab-bob</body>"_s;
        // In "<ab-<ab-ann>>" the outer "<ab-" starts no known tag and stays as text; the inner tag
        // is replaced and the last ">" is left over.
        QTest::newRow("several friends, adjacent tags")
            << u"T"_s << u"<ab-ann><ab-bob>\r\n<ab-<ab-ann>>"_s << QStringList()
            << QStringList{u"ann"_s, u"bob"_s}
            << head +
                   u"T</title></head><body><h1>T</h1><a href=\"#\">ann</a><a href=\"#\">bob</a><br><ab-<a href=\"#\">ann</a>></body>"_s;
        // Both entries match when case is ignored; the first in the book supplies the spelling
        // "Ann".
        QTest::newRow("same name twice, first entry wins")
            << u"T"_s << u"<ab-ANN>"_s << QStringList() << QStringList{u"Ann"_s, u"ann"_s}
            << head + u"T</title></head><body><h1>T</h1><a href=\"#\">Ann</a></body>"_s;
        // A name may hold ">", so the tag cannot simply end at the first bracket. "<ab-x>y>"
        // matches both "x>y" and "x"; the earlier entry wins, otherwise the result would be a link
        // "x" followed by "y>".
        QTest::newRow("name with bracket, book order")
            << u"T"_s << u"<ab-x>y> <ab-x>"_s << QStringList() << QStringList{u"x>y"_s, u"x"_s}
            << head + u"T</title></head><body><h1>T</h1><a href=\"#\">x>y</a> <a href=\"#\">x</a></body>"_s;
        // With an empty name in the book "<ab->" becomes a link without text, while a bare "<ab-"
        // at the end is still no tag.
        QTest::newRow("entry with an empty name")
            << u"T"_s << u"<ab->x<AB->\r\n<ab-bob> <ab-"_s << QStringList()
            << QStringList{QString(), u"bob"_s}
            << head +
                   u"T</title></head><body><h1>T</h1><a href=\"#\"></a>x<a href=\"#\"></a><br><a href=\"#\">bob</a> <ab-</body>"_s;
        // "<ab->y>" begins with the empty name's whole tag "<ab->". The entry ">y" stands first
        // and takes it, and the second tag is left for the empty name.
        QTest::newRow("empty name beside a name holding a bracket")
            << u"T"_s << u"<ab->y> <ab->"_s << QStringList() << QStringList{u">y"_s, QString()}
            << head + u"T</title></head><body><h1>T</h1><a href=\"#\">>y</a> <a href=\"#\"></a></body>"_s;
        // Ignoring case has to work beyond ASCII, so É finds é, and a character made of two UTF-16
        // units must come through whole.
        QTest::newRow("non-ascii")
            << u"Grüße"_s << u"<AB-ÉLODIE> 😀"_s << QStringList() << QStringList{u"élodie"_s}
            << head + u"Grüße</title></head><body><h1>Grüße</h1><a href=\"#\">élodie</a> 😀</body>"_s;
    }

    void pageText()
    {
        QFETCH(QString, title);
        QFETCH(QString, body);
        QFETCH(QStringList, styleSheet);
        QFETCH(QStringList, names);
        QFETCH(QString, expected);

        const TAddressBook book = Book(names);
        QCOMPARE(PreviewPageText(title, body, styleSheet, book), expected);
    }

    // The copy one account gets, as posting renders it: the title as that blog takes it, the cut
    // in the engine's form shown as a rule with the caption the blog shows, and the fields the
    // interface carries (or a line naming those it does not).
    void copyPageText_data()
    {
        QTest::addColumn<int>("blogInterface");
        QTest::addColumn<int>("titleSupport");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("withFields");
        QTest::addColumn<QString>("expected");

        const QString cutBody = u"Before\r\n<cut text=\"Read -- on\">After</cut> end"_s;
        const QString plainBody = u"One\r\ntwo"_s;
        // The page shows local time, so the same UTC moment that copyPageText sets is converted
        // here too; a fixed "09:30" would hold only where local time equals UTC.
        const QString date =
            QDateTime(QDate(2027, 1, 5), QTime(9, 30), Qt::UTC).toLocalTime().toString(u"yyyy-MM-dd HH:mm"_s);
        // Unlike the title, the field values are escaped: "&" becomes "&amp;" and "<one>" becomes
        // "&lt;one&gt;".
        const QString fieldLines = u"<p>Categories: Travel, Food &amp; Drink<br>Tags: sea, sun<br>"
                                   "Excerpt: Short &lt;one&gt;<br>Publish date: "_s +
                                   date + u"</p>"_s;
        const int blogger = int(BlogInterface::Blogger);
        const int metaWeblog = int(BlogInterface::MetaWeblog);
        const int wordPress = int(BlogInterface::WordPress);

        // Title tags as prefix and suffix make the text between them the page title and heading.
        // The cut's caption keeps its double hyphen here, unlike in the WordPress row.
        QTest::newRow("Blogger, title wrapping, lj-cut")
            << blogger << 1 << u"<title>"_s << u"</title>"_s << cutBody << false
            << u"<html><head><title>T</title></head><body><h1>T</h1>Before<br>"
               "<hr><p><i>Read -- on</i></p>After end</body>"_s;
        // Bold tags mark no title, so the title element stays empty and the wrapped text opens the
        // body, followed by "<br>".
        QTest::newRow("Blogger, title in bold, no cut")
            << blogger << 1 << u"<b>"_s << u"</b>"_s << plainBody << false
            << u"<html><head><title></title></head><body><b>T</b><br>One<br>two</body>"_s;
        // The title is first in the list of what is not sent, and the body starts with a bare
        // "<br>" where the title would have been.
        QTest::newRow("Blogger without title support, fields not sent")
            << blogger << 0 << u"<title>"_s << u"</title>"_s << plainBody << true
            << u"<html><head><title></title></head><body><br>One<br>two<p><i>Not sent to Ann's: title, "
               "categories, tags, excerpt, publish date</i></p></body>"_s;
        // The caption "Read -- on" does not travel with the separately sent part, so the standard
        // "Read more" appears in its place.
        QTest::newRow("MetaWeblog, the rest sent apart without its caption")
            << metaWeblog << 1 << QString() << QString() << cutBody << true
            << u"<html><head><title>T</title></head><body><h1>T</h1>Before<br>"
               "<hr><p><i>Read more</i></p>After end"_s +
                   fieldLines + u"</body>"_s;
        // Here prefix and suffix become part of the title itself, in the head as well as in the
        // heading.
        QTest::newRow("MetaWeblog, title prefix and suffix")
            << metaWeblog << 1 << u"["_s << u"]"_s << plainBody << false
            << u"<html><head><title>[T]</title></head><body><h1>[T]</h1>One<br>two</body>"_s;
        // The more marker is an HTML comment, in which a double hyphen may not stand, so "Read --
        // on" comes back as "Read - on".
        QTest::newRow("WordPress, the more marker with its caption")
            << wordPress << 1 << QString() << QString() << cutBody << true
            << u"<html><head><title>T</title></head><body><h1>T</h1>Before<br>"
               "<hr><p><i>Read - on</i></p>After end"_s +
                   fieldLines + u"</body>"_s;
        // The title travels in a field of its own, so wrapping it in title tags would only put
        // markup into it; the plain "T" is expected.
        QTest::newRow("WordPress, title wrapping left off the field")
            << wordPress << 1 << u"<title>"_s << u"</title>"_s << plainBody << false
            << u"<html><head><title>T</title></head><body><h1>T</h1>One<br>two</body>"_s;
        QTest::newRow("WordPress, a cut without caption")
            << wordPress << 1 << QString() << QString() << u"A<cut>B</cut>"_s << false
            << u"<html><head><title>T</title></head><body><h1>T</h1>A<hr><p><i>Read more</i></p>B</body>"_s;
    }

    void copyPageText()
    {
        QFETCH(int, blogInterface);
        QFETCH(int, titleSupport);
        QFETCH(QString, prefix);
        QFETCH(QString, suffix);
        QFETCH(QString, body);
        QFETCH(bool, withFields);
        QFETCH(QString, expected);

        const tbloggeraccount account = Account(BlogInterface(blogInterface), titleSupport, prefix, suffix);
        TEntry entry;
        entry.title = u"T"_s;
        entry.body = body;
        // Without this the fields stay empty, and the expected text then has neither field lines
        // nor a line about fields not sent.
        if (withFields) {
            entry.categories = QStringList{u"Travel"_s, u"Food & Drink"_s};
            entry.tags = QStringList{u"sea"_s, u"sun"_s};
            entry.excerpt = u"Short <one>"_s;
            entry.publishDate = QDateTime(QDate(2027, 1, 5), QTime(9, 30), Qt::UTC);
        }
        // Style sheet and address book are empty here; copyPageFile covers both for a copy.
        QCOMPARE(CopyPreviewPageText(entry, account, {}, TAddressBook()), expected);
    }

    // The copy's address-book tags take the account's form, and the style sheet goes into the head
    // as on the entry's page; the file is the one the entry's page is written to.
    void copyPageFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The closing slash is needed, since the page's file name is appended directly to the
        // folder.
        const QString folder = dir.path() + u'/';
        const tbloggeraccount account = Account(BlogInterface::WordPress, 1, QString(), QString());
        TEntry entry;
        entry.title = u"Tï"_s;
        entry.body = u"hi <ab-friend>"_s;
        const TAddressBook book = Book({u"Friend"_s});

        const QString path = WriteCopyPreviewPage(folder, entry, account, {u"<style></style>"_s}, book);
        // This call overwrites the copy with the entry's page, so the next line writes the copy
        // again before the bytes are read. Its equal path proves that both share one file.
        QCOMPARE(path, WritePreviewPage(folder, entry.title, entry.body, {}, book));
        QCOMPARE(WriteCopyPreviewPage(folder, entry, account, {u"<style></style>"_s}, book), path);
        // The friend link holds the entry's url instead of "#", and "ï" is the two bytes C3 AF.
        QCOMPARE(ReadAll(path),
                 QByteArray(
                     "<html><head><title>T\xc3\xaf</title><style></style>\r\n</head><body><h1>T\xc3\xaf</h1>"
                     "hi <a href=\"http://example.org/Friend\">Friend</a></body>"));
    }

    // The file holds exactly the page text in UTF-8, without a byte order mark, and is rewritten
    // in full every time.
    void writesFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.path() + u'/';
        const TAddressBook book = Book({u"Friend"_s});
        const QString body = u"ça <ab-friend>\r\nline two, a longer line than before"_s;

        const QString path = WritePreviewPage(folder, u"Tï"_s, body, {u"<style></style>"_s}, book);
        QCOMPARE(path, folder + u"preview.html"_s);
        // The expected bytes come from PreviewPageText, so this part checks only encoding and
        // writing; the page text itself is pinned down in pageText.
        const QByteArray expected = PreviewPageText(u"Tï"_s, body, {u"<style></style>"_s}, book).toUtf8();
        QCOMPARE(ReadAll(path), expected);
        // A byte order mark would stand before "<html>" and make this fail.
        QVERIFY(expected.startsWith("<html><head><title>T\xc3\xaf</title>"));

        // The second page is shorter than the first, so any remains of the old text would show up
        // behind it.
        QCOMPARE(WritePreviewPage(folder, u"T"_s, u"x"_s, {}, book), path);
        QCOMPARE(ReadAll(path), QByteArray("<html><head><title>T</title></head><body><h1>T</h1>x</body>"));
    }

    void writeFailure()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // This folder does not exist, so creating the file fails; the writer is expected to report
        // that and not to create the folder.
        const QString folder = dir.path() + u"/missing/"_s;
        try {
            WritePreviewPage(folder, u"T"_s, u"x"_s, {}, TAddressBook());
            QFAIL("no error raised");
        } catch (const EFileError &error) {
            // Only the start of the message is compared; what follows the file name is left open.
            QVERIFY2(error.Message().startsWith(u"Cannot create file \""_s + folder + u"preview.html\". "_s),
                     qPrintable(error.Message()));
        }
    }

    // A long body full of tags with a large address book.
    void manyTags()
    {
        // Replacing name by name would go through the long body 2000 times. Each name occurs ten
        // times, as i % 2000 sends 2001 back to "name1", and the upper-case tags must still give
        // the book's lower-case spelling.
        QStringList names;
        for (int i = 0; i < 2000; ++i)
            names << u"name%1"_s.arg(i);
        const TAddressBook book = Book(names);
        QString body;
        QString expected;
        for (int i = 0; i < 20000; ++i) {
            body += u"<AB-NAME%1> "_s.arg(i % 2000);
            expected += u"<a href=\"#\">name%1</a> "_s.arg(i % 2000);
        }
        QCOMPARE(PreviewBody(body, book), expected);
    }

    // Random books and bodies against the plain form: every entry in book order replaces its tag,
    // then line breaks become "<br>".
    void generatedBodiesMatchPlainReplacement()
    {
        // Chosen to collide: names that differ only in case, an empty one, and names holding ">".
        // A \U escape takes exactly eight digits, so "\U00010428d" is one character followed by
        // the letter d.
        const QStringList names{QString(),       u"bob"_s,         u"Bob"_s,      u"ann"_s,
                                u"x>y"_s,        u">y"_s,          u"\u00e9lo"_s, u"Σοφια"_s,
                                u"\U0001F600"_s, u"\U00010428d"_s, u"a b"_s};
        // Fragments that can join into open, nested or upper-case tags, for instance "<AB-",
        // "ΣΟΦΙΑ" and ">" in a row.
        const QStringList pieces{u"<ab-"_s, u"<AB-"_s, u">"_s,          u"<"_s,           u"y"_s,
                                 u" "_s,    u"\r\n"_s, u"\U0001F600"_s, u"\U00010400D"_s, u"ΣΟΦΙΑ"_s};
        // The fixed seed gives the same rounds on each run, so a reported round can be reproduced.
        QRandomGenerator random(4404);
        for (int round = 0; round < 3000; ++round) {
            // Draws zero to five names with repetition, so empty books and duplicate entries
            // occur.
            QStringList bookNames;
            for (int i = random.bounded(6); i > 0; --i)
                bookNames << names.at(random.bounded(names.size()));
            const TAddressBook book = Book(bookNames);
            QString body;
            // Up to 24 parts, about half of them complete tags. Their names come from the full
            // list and not from this round's book, so unknown friends occur as well.
            for (int i = random.bounded(25); i > 0; --i) {
                body += random.bounded(2) == 0 ? u"<ab-"_s + names.at(random.bounded(names.size())) + u">"_s
                                               : pieces.at(random.bounded(pieces.size()));
            }
            QString expected = body;
            // Going through the book in order gives earlier entries precedence where tags overlap.
            // No name holds "<", so text inserted for one entry can never become part of a later
            // entry's tag. Keep that in mind when adding names to the list.
            for (const QString &name : bookNames)
                expected.replace(u"<ab-"_s + name + u">"_s, u"<a href=\"#\">"_s + name + u"</a>"_s,
                                 Qt::CaseInsensitive);
            expected.replace(u"\r\n"_s, u"<br>"_s);
            const QString actual = PreviewBody(body, book);
            if (actual != expected)
                QFAIL(qPrintable(
                    u"round %1, book [%2], body [%3]\n got      [%4]\n expected [%5]"_s.arg(round).arg(
                        bookNames.join(u'|'), body, actual, expected)));
        }
    }

    void sandboxProblem_data()
    {
        QTest::addColumn<uint>("effectiveUserId");
        QTest::addColumn<QStringList>("variables"); // NAME=value
        QTest::addColumn<bool>("problem");
        QTest::newRow("ordinary user") << 1000u << QStringList() << false;
        QTest::newRow("ordinary user, flags without --no-sandbox")
            << 1000u << QStringList{u"QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu"_s} << false;
        QTest::newRow("root") << 0u << QStringList() << true;
        // Either way of switching the sandbox off removes the problem for root.
        QTest::newRow("root, sandbox disabled")
            << 0u << QStringList{u"QTWEBENGINE_DISABLE_SANDBOX=1"_s} << false;
        // The web engine only asks whether the variable is there.
        QTest::newRow("root, sandbox variable empty")
            << 0u << QStringList{u"QTWEBENGINE_DISABLE_SANDBOX="_s} << false;
        // The two spaces leave an empty part between the flags, which must not hide the second
        // one.
        QTest::newRow("root, --no-sandbox among the flags")
            << 0u << QStringList{u"QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu  --no-sandbox"_s} << false;
        // "--no-sandboxing" begins with the wanted flag but is another word, so flags have to be
        // compared whole.
        QTest::newRow("root, other flags")
            << 0u << QStringList{u"QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu --no-sandboxing"_s} << true;
        QTest::newRow("root, --no-sandbox in another variable")
            << 0u << QStringList{u"QTWEBENGINE_OTHER=--no-sandbox"_s} << true;
    }

    void sandboxProblem()
    {
        QFETCH(uint, effectiveUserId);
        QFETCH(QStringList, variables);
        QFETCH(bool, problem);
        // Starts empty, so the variables of the machine running the tests have no influence on the
        // rows.
        QProcessEnvironment environment;
        // The value is all that follows the first "=", so it may hold further ones; "NAME=" still
        // inserts the variable, with an empty value.
        for (const QString &variable : variables)
            environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        // An empty reason means the web engine can start; otherwise the text has to name root as
        // the cause.
        const QString reason = TPreviewPane::SandboxProblem(effectiveUserId, environment);
        QCOMPARE(!reason.isEmpty(), problem);
        if (problem)
            QVERIFY2(reason.contains(u"root"_s), qPrintable(reason));
    }

    // The pane decides by this process's own user and environment, without the variable the
    // tests normally set. As root the web engine would end the whole program, so the page must
    // come up in the plain view instead. Runs before any web view exists in this process: once
    // the web engine has started, it no longer checks.
    void paneFollowsTheProcessUser()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path =
            WritePreviewPage(dir.path() + u'/', u"Grüße"_s, u"first\r\nsecond"_s, {}, Book({u"Friend"_s}));

        const QByteArray saved = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        // Worked out while the variable is unset, the same state in which ShowFile decides below;
        // moved above qunsetenv it could give a different answer from the pane's.
        const QString expected =
            TPreviewPane::SandboxProblem(::geteuid(), QProcessEnvironment::systemEnvironment());
        TPreviewPane pane;
        pane.resize(400, 300);
        pane.show();
        QSignalSpy loaded(&pane, &TPreviewPane::loadFinished);
        QSignalSpy logged(&pane, &TPreviewPane::logMessage);
        // The choice between web and plain view is made inside this call, so the variable may be
        // put back only after it.
        pane.ShowFile(path);
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", saved);

        // With nothing against the web engine the pane must have a web view and an empty log;
        // whether the page loads is left to paneShowsPage.
        if (expected.isEmpty()) {
            QVERIFY(pane.View());
            QVERIFY(!pane.PlainView());
            QCOMPARE(logged.count(), 0);
            return;
        }
        QVERIFY(!pane.View());
        QVERIFY(pane.PlainView());
        QVERIFY(pane.PlainView()->isVisible());
        QVERIFY(loaded.wait(10000));
        QCOMPARE(loaded.takeFirst().at(0).toBool(), true);
        // The heading is a block of its own and "<br>" counts as a line break, so the plain text
        // has three lines.
        QCOMPARE(pane.PlainView()->document()->toPlainText(), u"Grüße\nfirst\nsecond"_s);
        QCOMPARE(logged.count(), 1);
        QVERIFY2(logged.at(0).at(0).toString().contains(expected), qPrintable(logged.at(0).at(0).toString()));
    }

    // Without the plugin the page is shown as rich text, the reason is said in the log once, at
    // level 0 in red, and shown above the page.
    void plainPreviewWithoutPlugin()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.path() + u'/';
        const QString path = WritePreviewPage(folder, u"Grüße"_s, u"<b>bold</b> <ab-friend>\r\nnext"_s,
                                              {u"<style>h1 { color: red }</style>"_s}, Book({u"Friend"_s}));

        TPreviewPane pane;
        // The temporary folder holds only the page, so the web view module is not found there.
        // This has to be set before ShowFile, which looks for the module.
        pane.SetPluginSearchPaths({dir.path()});
        pane.resize(400, 300);
        pane.show();
        QSignalSpy loaded(&pane, &TPreviewPane::loadFinished);
        QSignalSpy logged(&pane, &TPreviewPane::logMessage);
        pane.ShowFile(path);
        QVERIFY(!pane.View());
        QVERIFY(pane.PlainView());
        QVERIFY(pane.PlainView()->isVisible());
        // The wait counts only signals arriving after it begins, so the plain view too has to
        // report its load from the event loop and not from within ShowFile.
        QVERIFY(loaded.wait(10000));
        // Taking the signal out empties the spy, so the check after the second ShowFile sees the
        // second load.
        QCOMPARE(loaded.takeFirst().at(0).toBool(), true);
        QTextDocument *page = pane.PlainView()->document();
        // The style sheet must not turn up as text, and the friend link is reduced to its name.
        QCOMPARE(page->toPlainText(), u"Grüße\nbold Friend\nnext"_s);
        QCOMPARE(page->metaInformation(QTextDocument::DocumentTitle), u"Grüße"_s);

        QCOMPARE(logged.count(), 1);
        // The arguments of logMessage are the text, the level and the colour, in that order.
        const QString message = logged.at(0).at(0).toString();
        QVERIFY2(
            message.startsWith(u"The web preview cannot start: the web view module \"quillstep_webview\""_s),
            qPrintable(message));
        QVERIFY2(message.endsWith(u"; showing a plain preview"_s), qPrintable(message));
        QCOMPARE(logged.at(0).at(1).toInt(), 0);
        QCOMPARE(LogColourRgb(logged.at(0).at(2).value<TLogColour>()), 0xFF0000u); // red
        QCOMPARE(pane.ErrorText(), message);

        // Shown again after a change: the same view reads the rewritten file; nothing more is logged.
        QTextBrowser *view = pane.PlainView();
        // Writes to the same folder and so to the same path, which lets the pane be given an
        // unchanged path with new contents.
        WritePreviewPage(folder, u"Again"_s, u"changed"_s, {}, TAddressBook());
        pane.ShowFile(path);
        QCOMPARE(pane.PlainView(), view);
        QVERIFY(loaded.wait(10000));
        QCOMPARE(loaded.takeFirst().at(0).toBool(), true);
        QCOMPARE(view->document()->toPlainText(), u"Again\nchanged"_s);
        QCOMPARE(logged.count(), 1);
    }

    void paneShowsPage()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path =
            WritePreviewPage(dir.path() + u'/', u"Grüße"_s, u"a\r\nb"_s, {}, Book({u"Friend"_s}));

        TPreviewPane pane;
        pane.resize(400, 300);
        pane.show();
        // The web view is created by the first ShowFile and not with the pane.
        QVERIFY(!pane.View());
        QSignalSpy loaded(&pane, &TPreviewPane::loadFinished);
        pane.ShowFile(path);
        QVERIFY2(pane.View(), qPrintable(pane.ErrorText()));
        QVERIFY(loaded.wait(30000));
        QCOMPARE(loaded.takeFirst().at(0).toBool(), true);
        // The view is known here only as a widget, so its address and title are read as properties
        // by name.
        QCOMPARE(pane.View()->property("url").toUrl(), QUrl::fromLocalFile(path));
        // The title comes back as written: the UTF-8 file is read as UTF-8.
        QTRY_COMPARE_WITH_TIMEOUT(pane.View()->property("title").toString(), u"Grüße"_s, 10000);

        // Shown again after a change: the same view reloads the rewritten file.
        QWidget *view = pane.View();
        WritePreviewPage(dir.path() + u'/', u"Again"_s, u"b"_s, {}, TAddressBook());
        pane.ShowFile(path);
        QCOMPARE(pane.View(), view);
        QVERIFY(loaded.wait(30000));
        QCOMPARE(loaded.takeFirst().at(0).toBool(), true);
        QTRY_COMPARE_WITH_TIMEOUT(pane.View()->property("title").toString(), u"Again"_s, 10000);
    }

    // The choice row shows only when asked to, keeps the chosen account by its name while the list
    // changes, and falls back to the entry when that account is gone or the row is hidden.
    void previewAsChoice()
    {
        TPreviewPane pane;
        pane.show();
        QComboBox *box = pane.PreviewAsBox();
        QSignalSpy changed(&pane, &TPreviewPane::previewAsChanged);
        QVERIFY(!box->isVisible());
        // -1 stands for the entry itself; accounts count from 0.
        QCOMPARE(pane.PreviewAccount(), -1);

        pane.SetPreviewChoices({u"Ann"_s, u"Bob"_s}, true);
        QVERIFY(box->isVisible());
        QCOMPARE(box->accessibleName(), u"Preview as"_s);
        QCOMPARE(box->count(), 3);
        QCOMPARE(pane.PreviewAccount(), -1);
        box->setCurrentIndex(2);
        // Setting the index from code does not emit activated, which a combo box sends only for a
        // user's choice, so the test emits it itself.
        emit box->activated(2);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(pane.PreviewAccount(), 1);

        // Bob moves from account 1 to account 0 and stays chosen, since the choice is kept by name
        // and not by position.
        pane.SetPreviewChoices({u"Bob"_s, u"Cy"_s, u"Ann"_s}, true);
        QCOMPARE(pane.PreviewAccount(), 0);
        QCOMPARE(box->currentText(), u"Bob"_s);
        // Bob is no longer in the list, so the choice returns to the entry and does not pass to
        // Ann.
        pane.SetPreviewChoices({u"Ann"_s}, true);
        QCOMPARE(pane.PreviewAccount(), -1);
        // Selects Ann so that hiding the row has a choice to drop; the list itself stays the same.
        box->setCurrentIndex(1);
        pane.SetPreviewChoices({u"Ann"_s}, false);
        QVERIFY(!box->isVisible());
        QCOMPARE(pane.PreviewAccount(), -1);
        // Refilling is not a choice of the user's.
        QCOMPARE(changed.count(), 1);
    }

    // The "Preview as" row keeps its own height above the web view, which takes the rest.
    void choiceRowKeepsItsHeight()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = WritePreviewPage(dir.path() + u'/', u"T"_s, u"b"_s, {}, TAddressBook());
        TPreviewPane pane;
        pane.resize(600, 500);
        pane.show();
        pane.SetPreviewChoices({u"Ann"_s}, true);
        pane.ShowFile(path);
        QVERIFY2(pane.View(), qPrintable(pane.ErrorText()));
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        // The row is the widget that holds the box, so its height includes whatever else stands in
        // it.
        const QWidget *row = pane.PreviewAsBox()->parentWidget();
        QVERIFY(row->isVisible());
        // The layout may settle late, hence the repeated check. If row and view shared the 500
        // pixels evenly, the view would get only about 250.
        QTRY_COMPARE_GT(pane.View()->height(), 400);
        QCOMPARE_LE(row->height(), row->sizeHint().height());
    }

    // A picture of another folder, referred to by its file address, is loaded by the page: the
    // page's own script puts the picture's width into the title once it has loaded.
    void paneShowsPictureFromTheDisk()
    {
        // The picture lies outside the page's folder, so only its full file address can lead to
        // it.
        QTemporaryDir dir, pictures;
        QVERIFY(dir.isValid() && pictures.isValid());
        QImage image(37, 21, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        // The space and the "é" make sure the address is encoded in a form the page can resolve.
        const QString picture = pictures.filePath(u"my photo é.png"_s);
        QVERIFY(image.save(picture));
        // The body is not escaped, so the handlers reach the page as written. A picture that fails
        // to load sets "not loaded", which tells this case apart from a page still at "waiting".
        const QString body = u"<img src=\""_s + LocalPictureAddress(picture) +
                             u"\" alt=\"\" onload=\"document.title = 'width ' + this.naturalWidth\" "
                             u"onerror=\"document.title = 'not loaded'\">"_s;
        const QString path = WritePreviewPage(dir.path() + u'/', u"waiting"_s, body, {}, TAddressBook());

        TPreviewPane pane;
        pane.resize(400, 300);
        pane.show();
        pane.ShowFile(path);
        QVERIFY2(pane.View(), qPrintable(pane.ErrorText()));
        QTRY_COMPARE_WITH_TIMEOUT(pane.View()->property("title").toString(), u"width 37"_s, 30000);
    }

    void plainPreviewShowsPictureFromTheDisk()
    {
        QTemporaryDir dir, pictures;
        QVERIFY(dir.isValid() && pictures.isValid());
        QImage image(37, 21, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString picture = pictures.filePath(u"my photo é.png"_s);
        QVERIFY(image.save(picture));
        const QString address = LocalPictureAddress(picture);
        const QString path = WritePreviewPage(dir.path() + u'/', u"T"_s,
                                              u"<img src=\""_s + address + u"\">"_s, {}, TAddressBook());

        TPreviewPane pane;
        pane.SetPluginSearchPaths({dir.path()});
        pane.resize(400, 300);
        pane.show();
        QSignalSpy loaded(&pane, &TPreviewPane::loadFinished);
        pane.ShowFile(path);
        QVERIFY(pane.PlainView());
        QVERIFY(loaded.wait(10000));
        const QVariant shown =
            pane.PlainView()->document()->resource(QTextDocument::ImageResource, QUrl(address));
        QVERIFY(shown.isValid());
        QCOMPARE(qvariant_cast<QImage>(shown).size(), QSize(37, 21));
    }

    void paneWithoutPlugin()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        TPreviewPane pane;
        pane.SetPluginSearchPaths({dir.path()});
        pane.show();
        // No page was written to this folder. The missing module alone has to give the error text
        // and a visible label.
        pane.ShowFile(dir.path() + u"/preview.html"_s);
        QVERIFY(!pane.View());
        QVERIFY(pane.ErrorText().contains(u"quillstep_webview"_s));
        QVERIFY(pane.findChild<QLabel *>()->isVisible());
    }
};

// Creates the application object that widgets need before running the slots. The include after it
// brings in the meta-object code, which a Q_OBJECT class declared in a source file requires.
QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
