// Markdown entries: what md4c makes of each kind of Markdown, that cut sections and address-book
// tags survive the conversion, and that every interface renders a Markdown entry as it renders the
// HTML the entry stands for.

#include "core/publish/BlogInterface.h"
#include "core/publish/Markdown.h"
#include "core/store/AddressBook.h"
#include "core/store/BloggerAccount.h"

#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

// Works through Qt Test's data slots: a slot ending in _data fills a table, and the slot of the
// same name without the suffix then runs once per row. A row is a full statement of the rule it
// covers, so a new case needs only a new row. The private slots are found through the meta-object,
// which is why Q_OBJECT and the moc include at the end are both needed.
class TestMarkdown : public QObject
{
    Q_OBJECT

private slots:
    void markdownToHtml_data()
    {
        // QFETCH looks a column up by this name and type, so a rename here has to be repeated in
        // the test slot.
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("html");

        // Input lines end in CR LF as in the editor, while the expected HTML has bare LF. Each
        // block also ends with a line feed, and the comparison is exact, so both count.
        QTest::newRow("headings") << u"# One\r\n\r\n## Two\r\n###### Six"_s
                                  << u"<h1>One</h1>\n<h2>Two</h2>\n<h6>Six</h6>\n"_s;
        QTest::newRow("emphasis and strikethrough")
            << u"*a* **b** _c_ ~~d~~"_s
            << u"<p><em>a</em> <strong>b</strong> <em>c</em> <del>d</del></p>\n"_s;
        // Two spaces before a line end make the break a <br>; without them the line end stays a
        // plain newline inside the paragraph.
        QTest::newRow("paragraphs, soft and hard breaks")
            << u"one\r\ntwo  \r\nthree\r\n\r\nfour"_s << u"<p>one\ntwo<br>\nthree</p>\n<p>four</p>\n"_s;
        QTest::newRow("bullet list") << u"- one\r\n- two"_s << u"<ul>\n<li>one</li>\n<li>two</li>\n</ul>\n"_s;
        QTest::newRow("numbered list")
            << u"1. one\r\n2. two"_s << u"<ol>\n<li>one</li>\n<li>two</li>\n</ol>\n"_s;
        QTest::newRow("task list")
            << u"- [x] done\r\n- [ ] open"_s
            << u"<ul>\n<li class=\"task-list-item\"><input type=\"checkbox\" "
               u"class=\"task-list-item-checkbox\" "
               "disabled checked>done</li>\n<li class=\"task-list-item\"><input type=\"checkbox\" "
               "class=\"task-list-item-checkbox\" disabled>open</li>\n</ul>\n"_s;
        // The colon at the right of --: aligns the second column, and the attribute is repeated on
        // its th and td. The first column has no colon and so gets no attribute.
        QTest::newRow("table")
            << u"| a | b |\r\n|---|--:|\r\n| 1 | 2 |"_s
            << u"<table>\n<thead>\n<tr>\n<th>a</th>\n<th align=\"right\">b</th>\n</tr>\n</thead>\n<tbody>\n"
               "<tr>\n<td>1</td>\n<td align=\"right\">2</td>\n</tr>\n</tbody>\n</table>\n"_s;
        QTest::newRow("code span escapes its text")
            << u"`<b>` & `a*b*`"_s << u"<p><code>&lt;b&gt;</code> &amp; <code>a*b*</code></p>\n"_s;
        QTest::newRow("fenced code")
            << u"```html\r\n<i>x</i>\r\n```"_s
            << u"<pre><code class=\"language-html\">&lt;i&gt;x&lt;/i&gt;\n</code></pre>\n"_s;
        QTest::newRow("link, picture and autolinks")
            << u"[site](http://example.com/ \"Home\") ![a cat](cat.png) https://example.org www.example.net"_s
            << u"<p><a href=\"http://example.com/\" title=\"Home\">site</a> <img src=\"cat.png\" alt=\"a "
               u"cat\"> "
               "<a href=\"https://example.org\">https://example.org</a> "
               "<a href=\"http://www.example.net\">www.example.net</a></p>\n"_s;
        QTest::newRow("raw inline HTML passes through")
            << u"a <span style=\"color:red\">*b*</span> <u>c</u>"_s
            << u"<p>a <span style=\"color:red\"><em>b</em></span> <u>c</u></p>\n"_s;
        // Inside the div the asterisks stay literal, because a raw HTML block lasts until a blank
        // line. Markdown is read again after that.
        QTest::newRow("raw HTML block passes through")
            << u"<div align=\"center\">\r\n*as typed*\r\n</div>\r\n\r\n*after*"_s
            << u"<div align=\"center\">\n*as typed*\n</div>\n<p><em>after</em></p>\n"_s;
        QTest::newRow("entities stay as written")
            << u"&nbsp;&copy; &#8212; AT&T"_s << u"<p>&nbsp;&copy; &#8212; AT&amp;T</p>\n"_s;
        QTest::newRow("characters beyond ASCII") << u"Caf\u00e9 \u00fcber \u65e5\u672c \U0001F600"_s
                                                 << u"<p>Caf\u00e9 \u00fcber \u65e5\u672c \U0001F600</p>\n"_s;

        // Cut sections.
        QTest::newRow("cut inside a paragraph")
            << u"Intro <cut text=\"More\">the **rest**</cut> end"_s
            << u"<p>Intro <cut text=\"More\">the <strong>rest</strong></cut> end</p>\n"_s;
        // CommonMark alone would not give this: an unknown tag cannot interrupt a paragraph, and a
        // raw HTML block would run on to the next blank line. The markers must therefore stand as
        // blocks of their own, with the text between them still parsed, here into a paragraph and
        // a list.
        QTest::newRow("cut markers on their own lines")
            << u"Intro\r\n<cut text=\"Read on\">\r\nThe **rest**\r\n- a point\r\n</cut>\r\nAfter"_s
            << u"<p>Intro</p>\n<cut text=\"Read on\">\n<p>The <strong>rest</strong></p>\n<ul>\n<li>a "
               u"point</li>\n"
               "</ul>\n</cut>\n<p>After</p>\n"_s;
        QTest::newRow("plain cut, markers in any case, blank lines kept")
            << u"Intro\r\n\r\n<CUT>\r\n\r\n*more*\r\n\r\n</Cut>"_s
            << u"<p>Intro</p>\n<CUT>\n<p><em>more</em></p>\n</Cut>\n"_s;
        QTest::newRow("cut marker in fenced code is code")
            << u"~~~\r\n<cut>\r\nx\r\n</cut>\r\n~~~"_s
            << u"<pre><code>&lt;cut&gt;\nx\n&lt;/cut&gt;\n</code></pre>\n"_s;

        // Address-book tags.
        QTest::newRow("ab tag in a paragraph")
            << u"Hi <ab-Kim>, **you**"_s << u"<p>Hi <ab-Kim>, <strong>you</strong></p>\n"_s;
        QTest::newRow("ab tag on its own line") << u"<ab-Kim>\r\n\r\nText"_s << u"<ab-Kim>\n<p>Text</p>\n"_s;
        // A dot, an apostrophe, a space or a non-ASCII letter is not allowed in an HTML tag name,
        // so plain Markdown rules would escape these as text. They have to come out exactly as
        // typed, even the & and the quotes.
        QTest::newRow("ab tag whose name is no tag name")
            << u"With <ab-j.smith>, <AB-O'Brien>, <ab-Tom & \"Jerry\"> and <ab-\u00c9mile>"_s
            << u"<p>With <ab-j.smith>, <AB-O'Brien>, <ab-Tom & \"Jerry\"> and <ab-\u00c9mile></p>\n"_s;
        // The escaped bracket before ab- comes out as &#60; whichever case it was typed in, so it
        // remains distinct from a real tag, whose bracket is a bare <.
        QTest::newRow("ab tag typed as text stays text")
            << u"Type &lt;ab-Kim&gt; or &LT;AB-x&gt; for a friend"_s
            << u"<p>Type &#60;ab-Kim&gt; or &#60;AB-x&gt; for a friend</p>\n"_s;
        // Code shows its source literally, so each & typed there is escaped once more: &lt;
        // becomes &amp;lt;. Text that merely looks like the &#60; form, in code or outside it,
        // must not be taken for it.
        QTest::newRow("ab tag typed as text in code")
            << u"`&lt;ab-Kim&gt;`\r\n\r\n```\r\n&lt;ab-Kim&gt; &amp;#60;ab-x\r\n```\r\n\r\n&amp;#60;ab-y"_s
            << u"<p><code>&amp;lt;ab-Kim&amp;gt;</code></p>\n<pre><code>&amp;lt;ab-Kim&amp;gt; "
               u"&amp;amp;#60;ab-x\n</code></pre>\n"
               "<p>&amp;#60;ab-y</p>\n"_s;
        QTest::newRow("ab tag in code stays text")
            << u"`<ab-j.smith>`\r\n\r\n    <ab-j.smith>"_s
            << u"<p><code>&lt;ab-j.smith&gt;</code></p>\n<pre><code>&lt;ab-j.smith&gt;\n</code></pre>\n"_s;

        // Characters XML 1.0 cannot carry are left out; the others stay.
        QTest::newRow("characters XML cannot carry")
            << u"a\u0001b\u0000c\uFFFEd\uFFFFe\tf"_s << u"<p>abcde\tf</p>\n"_s;
        QTest::newRow("lone surrogates")
            << (u"x"_s + QChar(0xD800) + u"y"_s + QChar(0xDC00)) << u"<p>xy</p>\n"_s;
        QTest::newRow("empty") << QString() << QString();
    }

    void markdownToHtml()
    {
        QFETCH(QString, markdown);
        QFETCH(QString, html);
        QCOMPARE(MarkdownToHtml(markdown), html);
    }

    // The same body gives two results: as it stands while the entry has its default format,
    // converted once the format is Markdown. The format is thus read at the time of the call.
    void bodyAsHtmlFollowsTheFormat()
    {
        TEntry entry{u"T"_s, {}, {}, u"*a* <b>b</b>"_s};
        QCOMPARE(BodyAsHtml(entry), u"*a* <b>b</b>"_s);
        entry.format = EntryFormat::Markdown;
        QCOMPARE(BodyAsHtml(entry), u"<p><em>a</em> <b>b</b></p>\n"_s);
    }

    // Each interface, on hosts where the address-book tag takes each of its forms: the copy of a
    // Markdown entry is the copy of the HTML it stands for, cut, tags and fields included.
    void renderingPerAccount_data()
    {
        QTest::addColumn<int>("blogInterface");
        QTest::addColumn<QString>("host");

        const QList<std::pair<BlogInterface, const char *>> interfaces{
            {BlogInterface::Blogger, "Blogger"},
            {BlogInterface::MetaWeblog, "MetaWeblog"},
            {BlogInterface::WordPress, "WordPress"}};
        for (const auto &[blogInterface, name] : interfaces) {
            for (const QString &host :
                 {u"www.livejournal.com"_s, u"www.modblog.com"_s, u"blog.example.org"_s})
                QTest::addRow("%s on %s", name, qPrintable(host)) << int(blogInterface) << host;
        }
    }

    void renderingPerAccount()
    {
        QFETCH(int, blogInterface);
        QFETCH(QString, host);

        tbloggeraccount account(host, 80, u"/RPC2"_s, u"kim"_s);
        account.name = u"Account"_s;
        account.blogInterface = BlogInterface(blogInterface);
        account.SetTitle(1, u"<title>"_s, u"</title>"_s);
        account.SetMood(2, u"Mood: "_s, QString());
        TAddressBook book;
        // The first part, j.smith, is the name that the ab tag in the body below asks for.
        book.entries.push_back(
            std::make_unique<TAddressBookEntry>(u"j.smith::-::js::-::jsm::-::http://js.example/::-::"_s));

        TEntry markdown{
            u"Harbour day"_s, u"calm"_s, u"waves"_s,
            u"# Boats\r\n\r\nWith <ab-j.smith> & **friends**:\r\n\r\n| boat | crew |\r\n|---|---|\r\n"
            "| Ada | 3 |\r\n\r\n<cut text=\"The rest\">\r\nA *long* day.\r\n</cut>"_s};
        markdown.format = EntryFormat::Markdown;
        markdown.categories = {u"Travel"_s};
        markdown.tags = {u"sea"_s};
        markdown.excerpt = u"A day"_s;

        // Copied only after every shared field is set, so the two entries differ in format and
        // body alone. A field set on the Markdown entry after this point would be missing here and
        // upset the comparisons.
        TEntry html = markdown;
        html.format = EntryFormat::Html;
        html.body =
            u"<h1>Boats</h1>\n<p>With <ab-j.smith> &amp; <strong>friends</strong>:</p>\n<table>\n<thead>\n"
            "<tr>\n<th>boat</th>\n<th>crew</th>\n</tr>\n</thead>\n<tbody>\n<tr>\n<td>Ada</td>\n<td>3</td>\n"
            "</tr>\n</tbody>\n</table>\n<cut text=\"The rest\">\n<p>A <em>long</em> day.</p>\n</cut>\n"_s;

        const TPostContent fromMarkdown = RenderCopy(markdown, account, book);
        const TPostContent fromHtml = RenderCopy(html, account, book);
        QCOMPARE(fromMarkdown.content, fromHtml.content);
        QCOMPARE(fromMarkdown.title, fromHtml.title);
        QCOMPARE(fromMarkdown.moreText, fromHtml.moreText);
        QCOMPARE(fromMarkdown.categories, fromHtml.categories);
        QCOMPARE(fromMarkdown.tags, fromHtml.tags);
        QCOMPARE(fromMarkdown.excerpt, fromHtml.excerpt);
        // The tag and the cut were taken as such, not sent as text.
        const QString all = fromMarkdown.content + fromMarkdown.moreText;
        // Equal copies prove little if both still hold the raw markers, hence these checks on the
        // text itself. Content and moreText are searched together, so it does not matter which of
        // them holds the part after the cut.
        QVERIFY2(!all.contains(u"ab-j.smith"_s), qPrintable(all));
        QVERIFY2(!all.contains(u"<cut"_s), qPrintable(all));
        // The table comes from before the cut and the emphasis from inside it, so both parts are
        // seen to be converted.
        QVERIFY2(all.contains(u"<table>"_s) && all.contains(u"<em>long</em>"_s), qPrintable(all));
    }
};

// Starts a QCoreApplication without any GUI, so tests added here cannot create widgets.
QTEST_GUILESS_MAIN(TestMarkdown)
#include "tst_markdown.moc"
