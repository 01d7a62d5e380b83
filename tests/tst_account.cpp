/*
 * Checks an account record and its XML text without files, network or windows. The tests build an
 * account through its four-argument constructor, fill the remaining fields by setter or direct
 * assignment, and compare the ToXml result with a whole literal, so a changed tab, line end or
 * element order fails. XmlEscape, whose rules show up inside that text, has its own table of
 * inputs and results. Each test makes its own objects, so the tests share no state and can run in
 * any order.
 */
#include "core/store/BloggerAccount.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestAccount : public QObject
{
    Q_OBJECT

private slots:
    void createSetsOnlyTheArguments()
    {
        tbloggeraccount account(u"www.blogger.com"_s, 80, u"/api/"_s, u"joe"_s);
        QCOMPARE(account.host, u"www.blogger.com"_s);
        QCOMPARE(account.port, 80);
        QCOMPARE(account.uri, u"/api/"_s);
        QCOMPARE(account.username, u"joe"_s);
        // The name is not a constructor argument, which is why the XML tests below assign it
        // separately.
        QVERIFY(account.name.isEmpty());
        QVERIFY(account.password.isEmpty());
        QCOMPARE(account.type, 0);
        QCOMPARE(account.titleSupport, 0);
        QCOMPARE(account.moodSupport, 0);
        QCOMPARE(account.musicSupport, 0);
        QVERIFY(!account.savePassword);
        QVERIFY(account.blogs.empty());
    }

    // Each setter takes the support value, the prefix and the suffix in that order. The three
    // calls use different values, so a setter that wrote into another group's fields would be
    // noticed.
    void settersSetTheirThreeFields()
    {
        tbloggeraccount account(u"h"_s, 80, u"/"_s, u"u"_s);
        account.SetMood(2, u"Mood: "_s, u"."_s);
        account.SetMusic(1, u"["_s, u"]"_s);
        account.SetTitle(1, QString(), QString());
        QCOMPARE(account.moodSupport, 2);
        QCOMPARE(account.moodPrefix, u"Mood: "_s);
        QCOMPARE(account.moodSufix, u"."_s);
        QCOMPARE(account.musicSupport, 1);
        QCOMPARE(account.musicPrefix, u"["_s);
        QCOMPARE(account.musicSufix, u"]"_s);
        // Title defaults belong to the configuration reader, never to the setter.
        QCOMPARE(account.titleSupport, 1);
        QVERIFY(account.titlePrefix.isEmpty());
        QVERIFY(account.titleSufix.isEmpty());
    }

    void toXmlOfAFreshAccountByteForByte()
    {
        tbloggeraccount account(u"www.blogger.com"_s, 80, u"/api/"_s, u"joe"_s);
        account.name = u"Blogger"_s;
        // The uneven indentation is part of the expected text: the title element, its prefix and
        // the type element start without a tab, while the title's suffix and closing tag have
        // theirs.
        const QString expected = u"<account>\r\n"
                                 "\t<name>Blogger</name>\r\n"
                                 "\t<host port=\"80\">www.blogger.com</host>\r\n"
                                 "\t<uri>/api/</uri>\r\n"
                                 "\t<username>joe</username>\r\n"
                                 "\t<password save=\"0\"/>\r\n"
                                 "\t<mood support=\"0\">\r\n"
                                 "\t\t<prefix></prefix>\r\n"
                                 "\t\t<sufix></sufix>\r\n"
                                 "\t</mood>\r\n"
                                 "\t<music support=\"0\">\r\n"
                                 "\t\t<prefix></prefix>\r\n"
                                 "\t\t<sufix></sufix>\r\n"
                                 "\t</music>\r\n"
                                 "<title support=\"0\">\r\n"
                                 "<prefix></prefix>\r\n"
                                 "\t\t<sufix></sufix>\r\n"
                                 "\t</title>\r\n"
                                 "<type>0</type>\r\n"
                                 "</account>\r\n"_s;
        QCOMPARE(account.ToXml(), expected);
    }

    void toXmlOfAFullAccountByteForByte()
    {
        // A negative port is written with its sign, and the ampersand in the user name shows that
        // element text goes through escaping.
        tbloggeraccount account(u"www.livejournal.com"_s, -8080, u"/interface/blogger/"_s, u"a&b"_s);
        account.name = u"My <LJ>"_s;
        account.password = u"secret"_s;
        // This flag changes the password element in two ways: save becomes -1 instead of 0, and an
        // empty pair of tags replaces the self-closing one.
        account.savePassword = true;
        account.type = 1;
        account.SetMood(2, u"Mood: "_s, u"\u00A3"_s);
        account.SetMusic(1, u"\"("_s, u"')"_s);
        account.SetTitle(1, u"<b>"_s, u"</b>"_s);
        const QString expected = u"<account>\r\n"
                                 "\t<name>My &lt;LJ&gt;</name>\r\n"
                                 "\t<host port=\"-8080\">www.livejournal.com</host>\r\n"
                                 "\t<uri>/interface/blogger/</uri>\r\n"
                                 "\t<username>a&amp;b</username>\r\n"
                                 "\t<password save=\"-1\"></password>\r\n"
                                 "\t<mood support=\"2\">\r\n"
                                 "\t\t<prefix>Mood: </prefix>\r\n"
                                 "\t\t<sufix>&amp;pound;</sufix>\r\n"
                                 "\t</mood>\r\n"
                                 "\t<music support=\"1\">\r\n"
                                 "\t\t<prefix>&quot;(</prefix>\r\n"
                                 "\t\t<sufix>&apos;)</sufix>\r\n"
                                 "\t</music>\r\n"
                                 "<title support=\"1\">\r\n"
                                 "<prefix>&lt;b&gt;</prefix>\r\n"
                                 "\t\t<sufix>&lt;/b&gt;</sufix>\r\n"
                                 "\t</title>\r\n"
                                 "<type>1</type>\r\n"
                                 "</account>\r\n"_s;
        QCOMPARE(account.ToXml(), expected);
        // The password never appears in the element.
        QVERIFY(!account.ToXml().contains(u"secret"_s));
    }

    void xmlEscape_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("plain") << u"plain text"_s << u"plain text"_s;
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("markup") << u"Tom & <Jerry>"_s << u"Tom &amp; &lt;Jerry&gt;"_s;
        // Escaping is not idempotent: the ampersand of text that already looks escaped is escaped
        // again, so a value must pass through once per write.
        QTest::newRow("already escaped") << u"&amp;"_s << u"&amp;amp;"_s;
        QTest::newRow("quotes") << u"\"it's\""_s << u"&quot;it&apos;s&quot;"_s;
        // The pound sign becomes the text &pound; with its ampersand escaped. XML does not
        // predefine that entity, so a bare reference would be an error; a parser hands back the
        // literal text &pound; instead of the sign.
        QTest::newRow("pound") << u"\u00A3"_s << u"&amp;pound;"_s;
        QTest::newRow("pound in text") << u"costs \u00A35 & more"_s << u"costs &amp;pound;5 &amp; more"_s;
        QTest::newRow("other non-ASCII unchanged") << u"caf\u00E9 \u20AC"_s << u"caf\u00E9 \u20AC"_s;
        // Characters XML 1.0 cannot carry, not even as references, are left out; all others stay.
        QTest::newRow("control characters left out")
            << u"a"_s + QChar(0) + u"\u0001b\u0008\u000B\u000C\u000E\u001Bc\u001F"_s << u"abc"_s;
        QTest::newRow("tab and line ends kept") << u"a\tb\r\nc"_s << u"a\tb\r\nc"_s;
        QTest::newRow("non-characters U+FFFE and U+FFFF left out")
            << u"a\uFFFEb\uFFFFc\uFFFD"_s << u"abc\uFFFD"_s;
        // U+D7FF and U+E000 lie on either side of the surrogates, and U+10000 and U+10FFFF need
        // surrogate pairs. U+1FFFE is a non-character too, yet XML 1.0 allows it, unlike U+FFFE.
        QTest::newRow("edges of the allowed ranges kept")
            << u" \u007F\u0080\uD7FF\uE000\U00010000\U0010FFFF\U0001FFFE"_s
            << u" \u007F\u0080\uD7FF\uE000\U00010000\U0010FFFF\U0001FFFE"_s;
        QTest::newRow("lone surrogates left out, pairs kept")
            << QString(QChar(0xD800)) + u"a\U0001F600"_s + QChar(0xDC00) + QChar(0xDBFF) + u"&"_s +
                   QChar(0xDFFF)
            << u"a\U0001F600&amp;"_s;
        // Dropped and replaced characters alternate, so a dropped one must not shift or lose its
        // neighbour.
        QTest::newRow("left out next to escaped characters")
            << u"\u0001<\u0002\u00A3\u0003>\u0004"_s << u"&lt;&amp;pound;&gt;"_s;
    }

    void xmlEscape()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(XmlEscape(text), escaped);
    }
};

// The guiless main creates a QCoreApplication, so this test runs without a display.
QTEST_GUILESS_MAIN(TestAccount)
#include "tst_account.moc"
