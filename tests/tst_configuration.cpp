/*
 * Qt Test cases that check how a configuration is written to an XML file with a style sheet beside
 * it, how both are read back, and how a damaged file is copied aside. Many cases fill a
 * TConfiguration, write it into one temporary folder, compare the bytes on disk and read them into
 * a fresh object; others feed hand-made bytes to the reader and check what it takes over, what it
 * leaves alone and which faults it records. A function ending in _data supplies the rows for the
 * test of the same name, and QFETCH picks the columns by name. Files stay in the shared folder
 * from one test to the next, so a test that needs a path to be absent must use a name no other
 * test writes.
 */
#include "core/common/FileError.h"
#include "core/store/ConfigurationFile.h"
#include "core/store/DamagedCopy.h"

#include "TestFiles.h"

#include <QtTest>

#include <sys/resource.h>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

using TestFiles::ReadBytes;
using TestFiles::WriteBytes;

// Gives an account on port 80 with the path /api/. Cases that need another path overwrite uri
// afterwards, and the one that needs another port constructs the account itself. The name is
// assigned separately because the constructor call carries host, port, path and user name but not
// the name.
std::unique_ptr<tbloggeraccount> MakeAccount(const QString &name, const QString &host,
                                             const QString &username)
{
    auto account = std::make_unique<tbloggeraccount>(host, 80, u"/api/"_s, username);
    account->name = name;
    return account;
}

// A configuration with every setting away from its default.
TConfiguration FullConfiguration()
{
    // These values and the text in kFullConfigurationFile describe one configuration and must be
    // changed together, because writerProducesTheDocumentedLines compares them byte for byte.
    // Other cases depend on the content too: three accounts, the first two with the same name, and
    // the second told apart by its port 8080.
    TConfiguration config;
    AppSettings &s = config.settings;
    s.logLevel = 42;
    // The writer has two spellings for true: loadOnStart and newOnPost become "1", while the proxy
    // switches below become "-1". For loadOnStart the difference matters, since readRules shows
    // that "-1" reads as false there.
    s.loadOnStart = true;
    s.newOnPost = true;
    s.proxyUse = true;
    s.proxyHost = u"proxy.example.org"_s;
    s.proxyPort = 3128;
    s.basicAuthUse = true;
    s.basicAuthUsername = u"proxy user"_s;
    // The name holds characters that must be escaped in XML text; it appears in the file as
    // english &lt;GB&gt; &amp; more.
    s.dictionary = u"english <GB> & more"_s;
    // The four numbers are left, top, width and height. The writer puts height before width, so
    // 800, 600 ends up as height="600" width="800". The negative left checks that the sign
    // survives.
    config.window = {-20, 30, 800, 600, false};
    // A band starts with its index, its width and whether it begins a new line. The title band {0,
    // 400, true} is written as index="0" width="400" break="-1", and a band without a new line
    // gets break="0".
    config.buttonsbar = {1, 250, false, false};
    config.titlebar = {0, 400, true, false};
    config.stuffbar = {2, 300, true, false};
    // The order is automatic check, ignore single characters, ignore words with numbers, trim
    // apostrophes. A flag that is false leaves its attribute out, so the second one shows up in
    // the expected file as a missing attribute, not as "false".
    config.spelling = {true, false, true, true};
    // The empty string in the middle is a line of its own and must come out as a blank line in the
    // style sheet, not be dropped.
    config.styleSheet = {u"body { color: black; }"_s, QString(), u"p { margin: 0 }"_s};

    auto blogger = MakeAccount(u"Blogger"_s, u"www.blogger.com"_s, u"joe"_s);
    blogger->SetTitle(1, QString(), QString()); // comes back with the title defaults
    // The writer stores the prefix with its blanks, tab and line break untouched; it is the reader
    // that shortens it to "Mood: now". The pound sign is turned into the text &pound; and then
    // escaped once more, giving &amp;pound; in the file.
    blogger->SetMood(2, u"  Mood:\t \r\n now  "_s, u"\u00A3"_s);
    // Three blanks are written as they are but read back as an empty text.
    blogger->SetMusic(1, u"   "_s, u"[music]"_s);
    blogger->type = 0;
    config.accounts.push_back(std::move(blogger));

    // Built without MakeAccount because port and path differ from the ones that helper sets. The ö
    // in the user name checks that the file is written as UTF-8.
    auto lj = std::make_unique<tbloggeraccount>(u"www.livejournal.com"_s, 8080, u"/interface/blogger/"_s,
                                                u"J\u00F6rg & co"_s);
    lj->name = u"Blogger"_s; // the same name twice: both are kept
    // The counterpart of the first account: empty title texts again, but with support 0, so
    // reading must not fill in the defaults.
    lj->SetTitle(0, QString(), QString());
    lj->type = 1;
    config.accounts.push_back(std::move(lj));

    // Both kinds of quotation mark are escaped even in element text, as &quot; and &apos;, and the
    // expected bytes depend on that.
    auto custom = MakeAccount(u"Custom \"quoted\" 'name'"_s, u"blog.example.com"_s, u"me"_s);
    custom->uri = u"/?remote=yes&x=<1>"_s;
    // Support 1 with texts of its own: the title defaults must not replace them.
    custom->SetTitle(1, u"<h1>"_s, u"</h1>"_s);
    custom->type = 4;
    config.accounts.push_back(std::move(custom));
    // This flag brings the AddressBook element into the file. With the default value the element
    // is missing altogether, as writerOmitsOptionalLines expects.
    config.addressBookNotEmpty = true;
    return config;
}

// The exact bytes the writer must produce for FullConfiguration, including CRLF line ends and the
// uneven indentation: the title element and its prefix have no tab, while its sufix has two. Tests
// also search this text for "</account>", "<account>" and the UTF-8 bytes of "Jörg" to find places
// to cut or damage it. A letter from a to f straight after a \x escape would be taken into the
// escape, so take care when editing the user name.
const char kFullConfigurationFile[] = "<?xml version=\"1.0\"?>\r\n"
                                      "<Quillstep>\r\n"
                                      "<Options logLevel=\"42\" loadOnStart=\"1\" newOnPost=\"1\">\r\n"
                                      "<GUI left=\"-20\" top=\"30\" height=\"600\" width=\"800\">\r\n"
                                      "<buttonsbar index=\"1\" width=\"250\" break=\"0\"/>\r\n"
                                      "<titlebar index=\"0\" width=\"400\" break=\"-1\"/>\r\n"
                                      "<stuffbar index=\"2\" width=\"300\" break=\"-1\"/>\r\n"
                                      "</GUI>\r\n"
                                      "<Proxy use=\"-1\">\r\n"
                                      "<host port=\"3128\">proxy.example.org</host>\r\n"
                                      "<basicAuth use=\"-1\">\r\n"
                                      "<username>proxy user</username>\r\n"
                                      "</basicAuth>\r\n"
                                      "</Proxy>\r\n"
                                      "<dictionary auto=\"true\" ignorenumbers=\"true\" "
                                      "trim=\"true\">english &lt;GB&gt; &amp; more</dictionary>\r\n"
                                      "</Options>\r\n"
                                      "<Accounts>\r\n"
                                      "<account>\r\n"
                                      "\t<name>Blogger</name>\r\n"
                                      "\t<host port=\"80\">www.blogger.com</host>\r\n"
                                      "\t<uri>/api/</uri>\r\n"
                                      "\t<username>joe</username>\r\n"
                                      "\t<password save=\"0\"/>\r\n"
                                      "\t<mood support=\"2\">\r\n"
                                      "\t\t<prefix>  Mood:\t \r\n now  </prefix>\r\n"
                                      "\t\t<sufix>&amp;pound;</sufix>\r\n"
                                      "\t</mood>\r\n"
                                      "\t<music support=\"1\">\r\n"
                                      "\t\t<prefix>   </prefix>\r\n"
                                      "\t\t<sufix>[music]</sufix>\r\n"
                                      "\t</music>\r\n"
                                      "<title support=\"1\">\r\n"
                                      "<prefix></prefix>\r\n"
                                      "\t\t<sufix></sufix>\r\n"
                                      "\t</title>\r\n"
                                      "<type>0</type>\r\n"
                                      "</account>\r\n"
                                      "<account>\r\n"
                                      "\t<name>Blogger</name>\r\n"
                                      "\t<host port=\"8080\">www.livejournal.com</host>\r\n"
                                      "\t<uri>/interface/blogger/</uri>\r\n"
                                      "\t<username>J\xC3\xB6rg &amp; co</username>\r\n"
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
                                      "<type>1</type>\r\n"
                                      "</account>\r\n"
                                      "<account>\r\n"
                                      "\t<name>Custom &quot;quoted&quot; &apos;name&apos;</name>\r\n"
                                      "\t<host port=\"80\">blog.example.com</host>\r\n"
                                      "\t<uri>/?remote=yes&amp;x=&lt;1&gt;</uri>\r\n"
                                      "\t<username>me</username>\r\n"
                                      "\t<password save=\"0\"/>\r\n"
                                      "\t<mood support=\"0\">\r\n"
                                      "\t\t<prefix></prefix>\r\n"
                                      "\t\t<sufix></sufix>\r\n"
                                      "\t</mood>\r\n"
                                      "\t<music support=\"0\">\r\n"
                                      "\t\t<prefix></prefix>\r\n"
                                      "\t\t<sufix></sufix>\r\n"
                                      "\t</music>\r\n"
                                      "<title support=\"1\">\r\n"
                                      "<prefix>&lt;h1&gt;</prefix>\r\n"
                                      "\t\t<sufix>&lt;/h1&gt;</sufix>\r\n"
                                      "\t</title>\r\n"
                                      "<type>4</type>\r\n"
                                      "</account>\r\n"
                                      "</Accounts>\r\n"
                                      "<AddressBook>\r\n"
                                      "</AddressBook>\r\n"
                                      "</Quillstep>\r\n";

// The configuration file around one account element.
QByteArray WithAccount(const QByteArray &accountBody)
{
    // The body is pasted in without escaping, so a caller can pass references, comments or
    // single-byte text and has to supply well-formed markup itself. The account start tag carries
    // no attributes; the interface test therefore builds its own frame around the account.
    return "<?xml version=\"1.0\"?>\r\n<Quillstep><Accounts><account>" + accountBody +
           "</account></Accounts></Quillstep>\r\n";
}

// The elements an account has in the rows that expect it to be kept; without the user name it is
// dropped, as a row of readRules shows. Rows append just the element they are about, such as a
// password or a type.
const QByteArray kMinimalAccount = "<name>n</name><host>h</host><uri>/u</uri><username>user</username>";

} // namespace

// Lets std::optional<bool> travel through QVariant, which QTest::addColumn and QFETCH need. The
// macro has to stand outside any namespace and before the first use of the type in a column.
Q_DECLARE_METATYPE(std::optional<bool>)

class TestConfiguration : public QObject
{
    Q_OBJECT

private:
    // Shared by the tests of this object and removed with its content when the object is
    // destroyed.
    QTemporaryDir m_dir;

    // Only joins the names; it neither creates the file nor checks that it exists.
    QString Path(const QString &name) const { return m_dir.filePath(name); }

    // Reads `bytes` as a configuration file into `config`.
    void ReadFrom(const QByteArray &bytes, TConfiguration &config)
    {
        // The same file is overwritten on each call. `config` is not reset first, so values a test
        // put there before the call stay visible wherever the reader leaves them alone; readRules
        // is built on this.
        const QString fileName = Path(u"read.xml"_s);
        WriteBytes(fileName, bytes);
        // The returned list is separate from config.readFault, so a damaged file passes this check
        // as well and its fault has to be looked up in the configuration. A failing QVERIFY leaves
        // this helper but not the calling test, which goes on with whatever was read.
        QVERIFY(ReadConfiguration(fileName, config, nullptr).isEmpty());
    }

private slots:
    // Qt Test runs this slot before the others and skips them if it fails, so they can rely on the
    // folder being there.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void writerProducesTheDocumentedLines()
    {
        const TConfiguration config = FullConfiguration();
        const QString xmlFile = Path(u"quillstep.xml"_s);
        const QString cssFile = Path(u"style.css"_s);
        // The null argument, passed throughout these tests, means that no password store takes
        // part. The writer then has to cope with passwords alone, which
        // passwordTextStaysWhenNoStoreTakesIt looks at closely.
        WriteConfiguration(xmlFile, config, nullptr, cssFile);
        QCOMPARE(ReadBytes(xmlFile), QByteArray(kFullConfigurationFile));
        // Each line of the style sheet ends in CRLF, the last one included, and the empty middle
        // line leaves two line ends in a row.
        QCOMPARE(ReadBytes(cssFile), QByteArray("body { color: black; }\r\n\r\np { margin: 0 }\r\n"));
    }

    void writerOmitsOptionalLines()
    {
        TConfiguration config; // defaults: no proxy host, no proxy login, no accounts, empty book
        config.window = {10, 20, 640, 480, false};
        // The only spelling flag set, so the dictionary line must carry auto="true" and none of
        // the other attributes.
        config.spelling.autoSpellCheck = true;
        config.settings.dictionary = u"english"_s;
        const QString xmlFile = Path(u"minimal.xml"_s);
        WriteConfiguration(xmlFile, config, nullptr, Path(u"minimal.css"_s));
        // Comparing the whole file shows what is left out: the proxy host, the user name, the
        // false spelling flags, the accounts and the address book. The basicAuth element itself
        // stays, but closes at once because there is nothing to put in it.
        QCOMPARE(ReadBytes(xmlFile),
                 QByteArray("<?xml version=\"1.0\"?>\r\n"
                            "<Quillstep>\r\n"
                            "<Options logLevel=\"0\" loadOnStart=\"0\" newOnPost=\"0\">\r\n"
                            "<GUI left=\"10\" top=\"20\" height=\"480\" width=\"640\">\r\n"
                            "<buttonsbar index=\"0\" width=\"0\" break=\"0\"/>\r\n"
                            "<titlebar index=\"0\" width=\"0\" break=\"0\"/>\r\n"
                            "<stuffbar index=\"0\" width=\"0\" break=\"0\"/>\r\n"
                            "</GUI>\r\n"
                            "<Proxy use=\"0\">\r\n"
                            "<basicAuth use=\"0\"/>\r\n"
                            "</Proxy>\r\n"
                            "<dictionary auto=\"true\">english</dictionary>\r\n"
                            "</Options>\r\n"
                            "</Quillstep>\r\n"));
        // Without style sheet lines there are no bytes to find; whether a file comes into being at
        // all is checked in emptyStyleSheetCreatesNoFile.
        QCOMPARE(ReadBytes(Path(u"minimal.css"_s)), QByteArray());

        TConfiguration back;
        // A value other than the default, so that a port left alone can be told from one reset to
        // 80.
        back.settings.proxyPort = 1234;
        QVERIFY(ReadConfiguration(xmlFile, back, nullptr).isEmpty());
        QCOMPARE(back.settings.proxyPort, 1234); // no host line: the port keeps its value (80 by default)
        QVERIFY(back.spelling.autoSpellCheck);
        QVERIFY(!back.spelling.ignoreSingleChars);
        QVERIFY(!back.spelling.ignoreWordsWithNumbers);
        QVERIFY(!back.spelling.trimApostrophes);
        QVERIFY(back.accounts.empty());
    }

    // The band of entry fields is written after the other bands only once the user chose to show or
    // hide it, and read back as chosen.
    void fieldsBandOnlyOnceChosen_data()
    {
        // An optional has the three states this setting needs: empty for never chosen, otherwise
        // the choice itself. A plain bool could not tell "never chosen" from "hidden".
        QTest::addColumn<std::optional<bool>>("shown");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("never chosen") << std::optional<bool>() << QByteArray();
        QTest::newRow("shown") << std::optional<bool>(true) << QByteArray("<fieldsbar shown=\"-1\"/>\r\n");
        QTest::newRow("hidden") << std::optional<bool>(false) << QByteArray("<fieldsbar shown=\"0\"/>\r\n");
    }

    void fieldsBandOnlyOnceChosen()
    {
        QFETCH(std::optional<bool>, shown);
        QFETCH(QByteArray, line);
        TConfiguration config;
        config.fieldsbarShown = shown;
        const QString xmlFile = Path(u"fieldsbar.xml"_s);
        WriteConfiguration(xmlFile, config, nullptr, Path(u"fieldsbar.css"_s));
        const QByteArray written = ReadBytes(xmlFile);
        // The text before and after the line is part of the search. For the row with an empty line
        // this means that the end of GUI must follow the stuffbar directly, which proves that no
        // fieldsbar element was written.
        QVERIFY2(
            written.contains("<stuffbar index=\"0\" width=\"0\" break=\"0\"/>\r\n" + line + "</GUI>\r\n"),
            written.constData());
        TConfiguration back;
        QVERIFY(ReadConfiguration(xmlFile, back, nullptr).isEmpty());
        // An empty optional must come back empty, not as false; otherwise the next write would add
        // the element although nobody chose anything.
        QCOMPARE(back.fieldsbarShown, shown);
    }

    void pictureLimitsOnlyWhenChanged_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("quality");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("defaults") << 2048 << 85 << QByteArray();
        // One changed value is enough to write both attributes: a side of 1024 with the unchanged
        // quality still gives quality="85".
        QTest::newRow("side changed")
            << 1024 << 85 << QByteArray("<pictures longestside=\"1024\" quality=\"85\"/>\r\n");
        QTest::newRow("quality changed")
            << 2048 << 60 << QByteArray("<pictures longestside=\"2048\" quality=\"60\"/>\r\n");
    }

    void pictureLimitsOnlyWhenChanged()
    {
        QFETCH(int, side);
        QFETCH(int, quality);
        QFETCH(QByteArray, line);
        TConfiguration config;
        // Pins the defaults the rows are built on. If either of them changed, the "defaults" row
        // would no longer stand for the case in which the element is left out.
        QCOMPARE(config.settings.pictureLongestSide, 2048);
        QCOMPARE(config.settings.pictureJpegQuality, 85);
        config.settings.pictureLongestSide = side;
        config.settings.pictureJpegQuality = quality;
        const QString xmlFile = Path(u"pictures.xml"_s);
        WriteConfiguration(xmlFile, config, nullptr, Path(u"pictures.css"_s));
        const QByteArray written = ReadBytes(xmlFile);
        // The element belongs between the dictionary and the end of Options. With an empty line
        // the two must touch, so an element written needlessly fails here.
        QVERIFY2(written.contains("</dictionary>\r\n" + line + "</Options>\r\n"), written.constData());
        TConfiguration back;
        QVERIFY(ReadConfiguration(xmlFile, back, nullptr).isEmpty());
        QCOMPARE(back.settings.pictureLongestSide, side);
        QCOMPARE(back.settings.pictureJpegQuality, quality);
    }

    void editorZoomAndRecentDraftsOnlyWhenSet_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QStringList>("drafts");
        QTest::addColumn<QByteArray>("lines");
        // Zero is the zoom that needs no element, and an empty list writes no recentdrafts element
        // either.
        QTest::newRow("defaults") << 0 << QStringList() << QByteArray();
        QTest::newRow("zoomed in") << 3 << QStringList() << QByteArray("<editor zoom=\"3\"/>\r\n");
        // The zoom is a signed step, so zooming out must keep its minus sign.
        QTest::newRow("zoomed out") << -2 << QStringList() << QByteArray("<editor zoom=\"-2\"/>\r\n");
        // File names may hold & and <, which have to be escaped like other text or the file could
        // not be read again.
        QTest::newRow("recent drafts, escaped")
            << 0 << QStringList{u"/home/a/notes & more.blog"_s, u"/home/a/<old>.blog"_s}
            << QByteArray("<recentdrafts>\r\n<draft>/home/a/notes &amp; more.blog</draft>\r\n"
                          "<draft>/home/a/&lt;old&gt;.blog</draft>\r\n</recentdrafts>\r\n");
        // With both set, the order in the file is fixed: the editor element first, then the list
        // of drafts.
        QTest::newRow("both") << 1 << QStringList{u"/d.blog"_s}
                              << QByteArray("<editor zoom=\"1\"/>\r\n<recentdrafts>\r\n<draft>/d.blog</draft>"
                                            "\r\n</recentdrafts>\r\n");
    }

    void editorZoomAndRecentDraftsOnlyWhenSet()
    {
        QFETCH(int, zoom);
        QFETCH(QStringList, drafts);
        QFETCH(QByteArray, lines);
        TConfiguration config;
        config.settings.editorZoom = zoom;
        config.settings.recentDrafts = drafts;
        const QString xmlFile = Path(u"comforts.xml"_s);
        WriteConfiguration(xmlFile, config, nullptr, Path(u"comforts.css"_s));
        const QByteArray written = ReadBytes(xmlFile);
        // Anchored on both sides, as for the picture limits, so that the "defaults" row proves
        // that neither element is there.
        QVERIFY2(written.contains("</dictionary>\r\n" + lines + "</Options>\r\n"), written.constData());
        TConfiguration back;
        QVERIFY(ReadConfiguration(xmlFile, back, nullptr).isEmpty());
        QCOMPARE(back.settings.editorZoom, zoom);
        // The comparison includes the order of the drafts as well as their names.
        QCOMPARE(back.settings.recentDrafts, drafts);
    }

    // The preview beside the editor: a file without the element reads as off, with no widths.
    void previewBesideWrittenAndReadBack_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QList<int>>("sizes");
        QTest::addColumn<QByteArray>("lines");
        // Switched off and without widths is the state that needs no element; either one of the
        // two is enough to write it.
        QTest::newRow("defaults") << false << QList<int>() << QByteArray();
        // With no widths stored the sizes attribute is left out instead of being written empty.
        QTest::newRow("on") << true << QList<int>() << QByteArray("<previewbeside shown=\"true\"/>\r\n");
        QTest::newRow("on, moved") << true << QList<int>{420, 380}
                                   << QByteArray("<previewbeside shown=\"true\" sizes=\"420,380\"/>\r\n");
        // The widths are kept in the file while the preview is off. The zero shows that a side
        // with no width counts as valid, unlike the negative number in
        // previewBesideBadSizesIgnored.
        QTest::newRow("off, moved") << false << QList<int>{500, 0}
                                    << QByteArray("<previewbeside shown=\"false\" sizes=\"500,0\"/>\r\n");
    }

    void previewBesideWrittenAndReadBack()
    {
        QFETCH(bool, shown);
        QFETCH(QList<int>, sizes);
        QFETCH(QByteArray, lines);
        TConfiguration config;
        config.settings.previewBeside = shown;
        config.settings.previewBesideSizes = sizes;
        const QString xmlFile = Path(u"beside.xml"_s);
        WriteConfiguration(xmlFile, config, nullptr, Path(u"beside.css"_s));
        const QByteArray written = ReadBytes(xmlFile);
        QVERIFY2(written.contains("</dictionary>\r\n" + lines + "</Options>\r\n"), written.constData());
        TConfiguration back;
        QVERIFY(ReadConfiguration(xmlFile, back, nullptr).isEmpty());
        QCOMPARE(back.settings.previewBeside, shown);
        // An empty list must come back empty, so a file without sizes does not bring made-up
        // widths with it.
        QCOMPARE(back.settings.previewBesideSizes, sizes);
    }

    // Widths that are not two numbers of zero or more are left out; the switch is still read.
    void previewBesideBadSizesIgnored_data()
    {
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<bool>("shown");
        // The list needs exactly two numbers. One is too few and the next row has one too many,
        // yet in both cases shown="true" still counts.
        QTest::newRow("one width") << QByteArray("<previewbeside shown=\"true\" sizes=\"300\"/>") << true;
        QTest::newRow("three widths")
            << QByteArray("<previewbeside shown=\"true\" sizes=\"1,2,3\"/>") << true;
        // One bad number spoils the pair: with -4,300 the 300 is not kept on its own.
        QTest::newRow("negative") << QByteArray("<previewbeside shown=\"false\" sizes=\"-4,300\"/>") << false;
        QTest::newRow("words") << QByteArray("<previewbeside shown=\"true\" sizes=\"wide,narrow\"/>") << true;
        // Without the shown attribute the setting stays at its default, which is off.
        QTest::newRow("no switch") << QByteArray("<previewbeside sizes=\"x\"/>") << false;
    }

    void previewBesideBadSizesIgnored()
    {
        QFETCH(QByteArray, element);
        QFETCH(bool, shown);
        TConfiguration config;
        // Parses the bytes directly, without a file in between and without an XML declaration in
        // front.
        ReadConfigurationBytes("<Quillstep><Options>" + element + "</Options></Quillstep>", config, nullptr);
        QCOMPARE(config.settings.previewBeside, shown);
        QVERIFY(config.settings.previewBesideSizes.isEmpty());
    }

    void recentDraftsReadAtMostTen()
    {
        QByteArray list;
        // Two more than the reader keeps, named /d0.blog to /d11.blog so that the result shows
        // which ones were chosen.
        for (int i = 0; i < 12; ++i)
            list += "<draft>/d" + QByteArray::number(i) + ".blog</draft>";
        TConfiguration config;
        ReadConfigurationBytes(
            "<Quillstep><Options><recentdrafts>" + list +
                "<draft></draft></recentdrafts><draft>/outside.blog</draft></Options></Quillstep>",
            config, nullptr);
        // The first ten in file order stay, /d0 to /d9. The last two, the empty entry and the
        // draft element outside the list do not get in.
        QCOMPARE(config.settings.recentDrafts.size(), 10);
        QCOMPARE(config.settings.recentDrafts.front(), u"/d0.blog"_s);
        QCOMPARE(config.settings.recentDrafts.back(), u"/d9.blog"_s);
    }

    void pictureLimitsOutOfRangeKeepDefaults_data()
    {
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("quality");
        // Both values lie just outside their range: a side must be at least 1, and 101 is one more
        // than the highest quality. Each falls back to its default.
        QTest::newRow("zero side, quality over 100")
            << QByteArray("<pictures longestside=\"0\" quality=\"101\"/>") << 2048 << 85;
        // A negative number and a word are treated alike: the defaults of 2048 and 85 remain.
        QTest::newRow("negative, not numbers")
            << QByteArray("<pictures longestside=\"-5\" quality=\"good\"/>") << 2048 << 85;
        // Quality 0 is the low end of the range and is taken over, so a check for "not set" must
        // not be made by comparing with zero. The capital letters show that the element name is
        // matched without regard to case.
        QTest::newRow("quality 0 and 100 are fine")
            << QByteArray("<PICTURES longestside=\"800\" quality=\"0\"/>") << 800 << 0;
        // The two attributes are judged separately: the side is taken over although the quality is
        // missing and keeps its default.
        QTest::newRow("missing quality") << QByteArray("<pictures longestside=\"4000\"/>") << 4000 << 85;
    }

    void pictureLimitsOutOfRangeKeepDefaults()
    {
        QFETCH(QByteArray, element);
        QFETCH(int, side);
        QFETCH(int, quality);
        TConfiguration config;
        ReadConfigurationBytes("<Quillstep><Options>" + element + "</Options></Quillstep>", config, nullptr);
        QCOMPARE(config.settings.pictureLongestSide, side);
        QCOMPARE(config.settings.pictureJpegQuality, quality);
    }

    void callsPerServerOnlyWhenChanged_data()
    {
        // The attribute column begins with a blank because the text is placed right behind
        // newOnPost="0" in the expected start tag.
        QTest::addColumn<int>("calls");
        QTest::addColumn<QByteArray>("attribute");
        QTest::newRow("default") << 4 << QByteArray();
        QTest::newRow("one after another") << 1 << QByteArray(" callsPerServer=\"1\"");
        QTest::newRow("more") << 10 << QByteArray(" callsPerServer=\"10\"");
    }

    // The calls per server are written into the Options element only when they are not the
    // default of 4, and read back.
    void callsPerServerOnlyWhenChanged()
    {
        QFETCH(int, calls);
        QFETCH(QByteArray, attribute);
        TConfiguration config;
        // The number 4 is spelled out in the "default" row and in the fallback test, so a changed
        // default is reported here first.
        QCOMPARE(config.settings.callsPerServer, 4);
        config.settings.callsPerServer = calls;
        const QString xmlFile = Path(u"calls.xml"_s);
        WriteConfiguration(xmlFile, config, nullptr, Path(u"calls.css"_s));
        const QByteArray written = ReadBytes(xmlFile);
        // The closing bracket is part of the search; for the default row it must follow newOnPost
        // directly, which proves that the attribute is missing.
        QVERIFY2(written.contains("<Options logLevel=\"0\" loadOnStart=\"0\" newOnPost=\"0\"" + attribute +
                                  ">\r\n"),
                 written.constData());
        TConfiguration back;
        QVERIFY(ReadConfiguration(xmlFile, back, nullptr).isEmpty());
        QCOMPARE(back.settings.callsPerServer, calls);
    }

    void callsPerServerBelowOneKeepsTheDefault_data()
    {
        QTest::addColumn<QByteArray>("value");
        // At least one call must be possible, so 0 is refused along with negative numbers and
        // words. A refused value leaves the 4 the configuration began with.
        QTest::newRow("zero") << QByteArray("0");
        QTest::newRow("negative") << QByteArray("-2");
        QTest::newRow("not a number") << QByteArray("many");
    }

    void callsPerServerBelowOneKeepsTheDefault()
    {
        QFETCH(QByteArray, value);
        TConfiguration config;
        ReadConfigurationBytes("<Quillstep><Options callsPerServer=\"" + value + "\"/></Quillstep>", config,
                               nullptr);
        QCOMPARE(config.settings.callsPerServer, 4);
    }

    void roundTripRestoresEverything()
    {
        // The same configuration as in writerProducesTheDocumentedLines, now followed all the way
        // back. Where an expected value below differs from FullConfiguration, the difference is a
        // rule of the reader and not a loss in the file.
        const TConfiguration config = FullConfiguration();
        const QString xmlFile = Path(u"roundtrip.xml"_s);
        WriteConfiguration(xmlFile, config, nullptr, Path(u"roundtrip.css"_s));

        TConfiguration back;
        QVERIFY(ReadConfiguration(xmlFile, back, nullptr).isEmpty());
        const AppSettings &s = back.settings;
        QCOMPARE(s.logLevel, 42);
        QVERIFY(s.loadOnStart);
        QVERIFY(s.newOnPost);
        QVERIFY(s.proxyUse);
        QCOMPARE(s.proxyHost, u"proxy.example.org"_s);
        QCOMPARE(s.proxyPort, 3128);
        QVERIFY(s.basicAuthUse);
        QCOMPARE(s.basicAuthUsername, u"proxy user"_s);
        // FullConfiguration sets no proxy password, and the writer puts no password element into
        // basicAuth, so nothing may turn up here.
        QVERIFY(s.basicAuthPassword.isEmpty());
        QCOMPARE(s.dictionary, u"english <GB> & more"_s);
        // The read flags are set by the reader. They tell that the element was present in the
        // file, which the values alone cannot show.
        QVERIFY(back.dictionaryRead);
        QVERIFY(back.window.read);
        QCOMPARE(back.window.left, -20);
        QCOMPARE(back.window.top, 30);
        QCOMPARE(back.window.width, 800);
        QCOMPARE(back.window.height, 600);
        // QVERIFY and QCOMPARE return from the lambda only, so after a failed band the remaining
        // bands and accounts are still checked; the test is marked as failed all the same.
        const auto checkBand = [](const TBandLayout &band, int index, int width, bool breakLine) {
            QVERIFY(band.read);
            QCOMPARE(band.index, index);
            QCOMPARE(band.width, width);
            QCOMPARE(band.breakLine, breakLine);
        };
        checkBand(back.buttonsbar, 1, 250, false);
        checkBand(back.titlebar, 0, 400, true);
        checkBand(back.stuffbar, 2, 300, true);
        QVERIFY(back.spelling.autoSpellCheck);
        // The attribute is missing from the file because the flag was false, and a missing
        // attribute reads as false.
        QVERIFY(!back.spelling.ignoreSingleChars);
        QVERIFY(back.spelling.ignoreWordsWithNumbers);
        QVERIFY(back.spelling.trimApostrophes);

        // QCOMPARE needs the same type on both sides, hence size_t(3). It also ends the test here
        // if an account is missing, before the indexing below could run past the end.
        QCOMPARE(back.accounts.size(), size_t(3));
        const tbloggeraccount &a = *back.accounts[0];
        QCOMPARE(a.name, u"Blogger"_s);
        QCOMPARE(a.host, u"www.blogger.com"_s);
        QCOMPARE(a.port, 80);
        QCOMPARE(a.uri, u"/api/"_s);
        QCOMPARE(a.username, u"joe"_s);
        QCOMPARE(a.titleSupport, 1);
        // The file holds an empty prefix and sufix with support="1"; the reader replaces them with
        // the HTML title tags.
        QCOMPARE(a.titlePrefix, u"<title>"_s);
        QCOMPARE(a.titleSufix, u"</title>"_s);
        QCOMPARE(a.moodSupport, 2);
        QCOMPARE(a.moodPrefix, u"Mood: now"_s); // blanks trimmed, inner runs made one blank
        QCOMPARE(a.moodSufix, u"&pound;"_s);    // the pound sign comes back as its HTML entity
        QCOMPARE(a.musicSupport, 1);
        QVERIFY(a.musicPrefix.isEmpty()); // only blanks: empty
        QCOMPARE(a.musicSufix, u"[music]"_s);
        QCOMPARE(a.type, 0);
        QVERIFY(!a.savePassword);

        // The second account has the same name as the first, so the reader must not merge accounts
        // by name or look them up that way. Order is what identifies them.
        const tbloggeraccount &b = *back.accounts[1];
        QCOMPARE(b.name, u"Blogger"_s);
        QCOMPARE(b.host, u"www.livejournal.com"_s);
        QCOMPARE(b.port, 8080);
        QCOMPARE(b.username, u"J\u00F6rg & co"_s);
        QCOMPARE(b.titleSupport, 0);
        QVERIFY(b.titlePrefix.isEmpty()); // no defaults without title support, whatever came before
        QVERIFY(b.titleSufix.isEmpty());
        QCOMPARE(b.type, 1); // read back although the password is not saved

        const tbloggeraccount &c = *back.accounts[2];
        QCOMPARE(c.name, u"Custom \"quoted\" 'name'"_s);
        QCOMPARE(c.uri, u"/?remote=yes&x=<1>"_s);
        // Support is 1 as for the first account, but the texts are not empty, so they win over the
        // defaults.
        QCOMPARE(c.titlePrefix, u"<h1>"_s);
        QCOMPARE(c.titleSufix, u"</h1>"_s);
        QCOMPARE(c.type, 4);
    }

    // Characters XML 1.0 cannot carry are left out of every text the writer puts in the file, so
    // the file stays readable: every setting and every account comes back, without those characters.
    void charactersXmlCannotCarryAreLeftOut_data()
    {
        // Each row is a text of one or two characters that XML 1.0 does not allow, not even as a
        // numeric reference.
        QTest::addColumn<QString>("bad");
        QTest::newRow("U+0001") << u"\u0001"_s;
        QTest::newRow("U+001B") << u"\u001B"_s;
        // A string of length one that holds a zero character, which is not the same as an empty
        // string.
        QTest::newRow("U+0000") << QString(QChar(0));
        QTest::newRow("U+000B and U+000C") << u"\u000B\u000C"_s;
        QTest::newRow("U+FFFE") << u"\uFFFE"_s;
        QTest::newRow("U+FFFF") << u"\uFFFF"_s;
        // Half of a surrogate pair. The two halves in this row and the next would form U+1F600 if
        // they stood together, the very character that ends the account name in the test, so that
        // pair has to be kept while a single half is removed.
        QTest::newRow("lone high surrogate") << QString(QChar(0xD83D));
        QTest::newRow("lone low surrogate") << QString(QChar(0xDE00));
    }

    void charactersXmlCannotCarryAreLeftOut()
    {
        QFETCH(QString, bad);
        // Puts the unwanted characters at the start, after the first character and at the end.
        // "pu" becomes bad p bad u bad, and "pu" is what has to come back.
        const auto with = [&bad](const QString &text) {
            return bad + text.left(1) + bad + text.mid(1) + bad;
        };

        TConfiguration config;
        AppSettings &s = config.settings;
        s.logLevel = 9;
        s.proxyHost = with(u"proxy.example"_s);
        s.basicAuthUsername = with(u"pu"_s);
        s.dictionary = with(u"english"_s);
        // With the high surrogate as the bad text, the name ends in a complete pair followed by a
        // lone half. The writer has to look at pairs, not at single units, to drop the last unit
        // and keep the two before it.
        auto account = MakeAccount(with(u"Mine\U0001F600"_s), with(u"h.example"_s), with(u"joe"_s));
        account->uri = with(u"/api"_s);
        // These texts combine the removal with escaping: <, > and & must still be escaped, and the
        // pound sign below must still become its entity.
        account->SetMood(2, with(u"m<"_s), with(u"m>"_s));
        account->SetMusic(1, with(u"s&"_s), with(u"s\u00A3"_s));
        account->SetTitle(1, with(u"[t"_s), with(u"t]"_s));
        config.accounts.push_back(std::move(account));
        // An ordinary account behind the troubled one. It comes back only if the reader got past
        // all the texts before it without stopping.
        config.accounts.push_back(MakeAccount(u"After"_s, u"a.example"_s, u"ann"_s));

        const QString xmlFile = Path(u"uncarried.xml"_s);
        WriteConfiguration(xmlFile, config, nullptr, Path(u"uncarried.css"_s));
        TConfiguration back;
        QVERIFY(ReadConfiguration(xmlFile, back, nullptr).isEmpty());
        QCOMPARE(back.settings.logLevel, 9);
        QCOMPARE(back.settings.proxyHost, u"proxy.example"_s);
        QCOMPARE(back.settings.basicAuthUsername, u"pu"_s);
        QCOMPARE(back.settings.dictionary, u"english"_s);
        QCOMPARE(back.accounts.size(), size_t(2));
        const tbloggeraccount &a = *back.accounts[0];
        QCOMPARE(a.name, u"Mine\U0001F600"_s);
        QCOMPARE(a.host, u"h.example"_s);
        QCOMPARE(a.username, u"joe"_s);
        QCOMPARE(a.uri, u"/api"_s);
        // Compares the six texts at once; a failure shows the first one that differs. The pound
        // sign returns as the text &pound;, as in the round trip.
        QCOMPARE(QStringList(
                     {a.moodPrefix, a.moodSufix, a.musicPrefix, a.musicSufix, a.titlePrefix, a.titleSufix}),
                 QStringList({u"m<"_s, u"m>"_s, u"s&"_s, u"s&pound;"_s, u"[t"_s, u"t]"_s}));
        QCOMPARE(back.accounts[1]->name, u"After"_s);
        // Neither written raw nor replaced by a question mark, after the XML declaration.
        const QByteArray bytes = ReadBytes(xmlFile);
        // The XML declaration contains question marks itself, so the search begins at the end of
        // its line.
        const QByteArray elements = bytes.mid(bytes.indexOf('\n'));
        QVERIFY(!elements.contains(bad.toUtf8()));
        QVERIFY(!elements.contains('?'));
    }

    void readRules_data()
    {
        // The `check` column names just the values a row is about. readRules sets logLevel to 7,
        // newOnPost to true, left to 111, and the title band to width 99 with a line break before
        // reading; a row that expects one of these shows that the reader left it alone.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("check");

        // loadOnStart is true for "1" but neither for "-1" nor for "true", while newOnPost also
        // accepts "true" in any letter case. logLevel is missing here and so stays at 7.
        QTest::newRow("loadOnStart -1 is false")
            << QByteArray("<Quillstep><Options loadOnStart=\"-1\" newOnPost=\"true\"/></Quillstep>")
            << u"loadOnStart=0 newOnPost=1 logLevel=7"_s;
        QTest::newRow("loadOnStart true is false")
            << QByteArray(
                   "<Quillstep><Options loadOnStart=\"true\" newOnPost=\"TRUE\" logLevel=\"3\"/></Quillstep>")
            << u"loadOnStart=0 newOnPost=1 logLevel=3"_s;
        // The text "x" is not a number, so the log level keeps the 7 it had before reading.
        QTest::newRow("loadOnStart 1, newOnPost 0")
            << QByteArray(
                   "<Quillstep><Options loadOnStart=\"1\" newOnPost=\"0\" logLevel=\"x\"/></Quillstep>")
            << u"loadOnStart=1 newOnPost=0 logLevel=7"_s;
        // The preset is true. If the reader took unreadable text for false, this row would give 0.
        QTest::newRow("unreadable Boolean keeps the value")
            << QByteArray("<Quillstep><Options newOnPost=\"maybe\"/></Quillstep>") << u"newOnPost=1"_s;
        // The root element is called x, so its name is not checked either.
        QTest::newRow("element names ignore case")
            << QByteArray("<x><OPTIONS logLevel=\"9\"><proxy use=\"1\"><HOST port=\"81\">p</HOST></proxy>"
                          "</OPTIONS></x>")
            << u"logLevel=9 proxyUse=1 proxyHost=p proxyPort=81"_s;
        // The window counts as read although left is missing, and left keeps its preset 111. The
        // GUI element also works straight below the root, without Options around it.
        QTest::newRow("gui without left keeps left")
            << QByteArray("<Quillstep><GUI top=\"5\" width=\"300\" height=\"200\"></GUI></Quillstep>")
            << u"left=111 top=5 width=300 height=200 guiRead=1"_s;
        // Unlike left above, a missing attribute of a band resets its value: the preset width of
        // 99 becomes 0 and the preset line break becomes false.
        QTest::newRow("band without break or width")
            << QByteArray("<Quillstep><GUI><titlebar index=\"2\"/></GUI></Quillstep>") << u"titlebar=2,0,0"_s;
        QTest::newRow("band with an empty break reads as without one")
            << QByteArray("<Quillstep><GUI><titlebar index=\"1\" width=\"5\" break=\"\"/></GUI></Quillstep>")
            << u"titlebar=1,5,0"_s;
        // Text that cannot be understood differs from a missing or empty attribute: the break
        // keeps its preset true, while the missing width still becomes 0.
        QTest::newRow("band with an unreadable break keeps its own")
            << QByteArray("<Quillstep><GUI><titlebar index=\"1\" break=\"maybe\"/></GUI></Quillstep>")
            << u"titlebar=1,0,1"_s;
        // A password stored as text in the proxy element is taken over even with no password store
        // given.
        QTest::newRow("old proxy password text")
            << QByteArray("<Quillstep><Proxy><basicAuth use=\"true\"><username>u</username>"
                          "<password>old secret</password></basicAuth></Proxy></Quillstep>")
            << u"basicAuthUse=1 basicAuthUsername=u basicAuthPassword=old secret"_s;
        // The digits stand for auto, ignoresingle, ignorenumbers and trim. auto="false" gives 0,
        // ignoresingle="1" gives 1, the missing ignorenumbers gives 0 and trim="no" gives 0, hence
        // 0100.
        QTest::newRow("dictionary flags")
            << QByteArray(
                   "<Quillstep><dictionary ignoresingle=\"1\" trim=\"no\" auto=\"false\">en</dictionary>"
                   "</Quillstep>")
            << u"dictionary=en dictionaryRead=1 spelling=0100"_s;
        // The name is empty but the flag is set, so a caller can tell an empty dictionary from a
        // file without the element.
        QTest::newRow("empty dictionary still read")
            << QByteArray("<Quillstep><dictionary/></Quillstep>") << u"dictionary= dictionaryRead=1"_s;
        // The text is dropped because save is 0, and the element after it is read as usual.
        QTest::newRow("save 0 with text gives no password")
            << WithAccount(kMinimalAccount + "<password save=\"0\">plain</password><type>3</type>")
            << u"accounts=1 password= save=0 type=3"_s;
        // Blanks around the password are removed, as for other texts: "  plain  " becomes "plain".
        QTest::newRow("save -1 with text keeps it")
            << WithAccount(kMinimalAccount + "<password save=\"-1\">  plain  </password><type>2</type>")
            << u"accounts=1 password=plain save=1 type=2"_s;
        // An empty attribute does not change the flag, which is false in a new account, so the
        // text is not kept either.
        QTest::newRow("empty save attribute keeps the flag")
            << WithAccount(kMinimalAccount + "<password save=\"\">plain</password>")
            << u"accounts=1 password= save=0 type=0"_s;
        // The type stays 0 and the account is kept; an unreadable type is no reason to drop it.
        QTest::newRow("type not an integer")
            << WithAccount(kMinimalAccount + "<type>two</type>") << u"accounts=1 type=0"_s;
        // The reader looks through an element it does not know and takes the name inside as if it
        // stood directly in the account.
        QTest::newRow("unknown element wrapping name")
            << WithAccount("<extra><name>wrapped</name></extra><host port=\"81\">h</host><uri>/u</uri>"
                           "<username>user</username>")
            << u"accounts=1 name=wrapped port=81"_s;
        QTest::newRow("missing username drops the account")
            << WithAccount("<name>n</name><host>h</host><uri>/u</uri>") << u"accounts=0"_s;
        // Texts given in the file are kept with support 1. The defaults come in only when they are
        // empty, and with other support values not at all, as the row with support 2 shows by its
        // two empty texts.
        QTest::newRow("title support 1 with texts keeps them")
            << WithAccount(kMinimalAccount +
                           "<title support=\"1\"><prefix>[</prefix><sufix>]</sufix></title>")
            << u"accounts=1 title=1,[,]"_s;
        QTest::newRow("title support 2 gets no defaults")
            << WithAccount(kMinimalAccount + "<title support=\"2\"/>") << u"accounts=1 title=2,,"_s;
        // A prefix counts for the group it stands in. The lone one has no group and is lost, and
        // the mood without a support attribute keeps support 0 but takes its prefix.
        QTest::newRow("prefix outside mood, music and title is ignored")
            << WithAccount(kMinimalAccount + "<prefix>lost</prefix><mood><prefix>m</prefix></mood>")
            << u"accounts=1 mood=0,m,"_s;
        // A comment splits the text of the name in two, and the later part replaces the earlier
        // one, so "n" is lost and "m" remains. The CDATA section does not count as text, which
        // leaves "h" as the host.
        QTest::newRow("comments, CDATA and processing instructions are skipped")
            << WithAccount("<!-- c --><name>n<!-- x -->m</name><?pi x?><host><![CDATA[cdata]]>h</host>"
                           "<uri>/u</uri><username>user</username>")
            << u"accounts=1 name=m host=h"_s;
        // Decimal and hexadecimal references both give their character: 163 is the pound sign and
        // 20AC the euro sign. In a name the pound sign is not turned into an entity, unlike in the
        // mood, music and title texts.
        QTest::newRow("character references")
            << WithAccount("<name>&#163;&#x20AC; &lt;&gt;</name><host>h</host><uri>/u</uri>"
                           "<username>user</username>")
            << u"accounts=1 name=\u00A3\u20AC <>"_s;
    }

    void readRules()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, check);

        TConfiguration config;
        // Values set before reading, each different from the default, so that the rows can tell
        // "left alone" from "set back". The expected numbers in readRules_data depend on them.
        config.settings.logLevel = 7;
        config.settings.newOnPost = true;
        config.window.left = 111;
        config.titlebar.breakLine = true;
        config.titlebar.width = 99;
        ReadFrom(file, config);

        const AppSettings &s = config.settings;
        const auto flag = [](bool value) { return value ? u"1"_s : u"0"_s; };
        // Rows look at the first account alone. The pointer stays null when the file gave none.
        const tbloggeraccount *account = config.accounts.empty() ? nullptr : config.accounts.front().get();
        // Everything a row may ask about, as text under the name used in the `check` column. A new
        // rule needs its value entered here before a row can name it.
        QMap<QString, QString> actual{
            {u"loadOnStart"_s, flag(s.loadOnStart)},
            {u"newOnPost"_s, flag(s.newOnPost)},
            {u"logLevel"_s, QString::number(s.logLevel)},
            {u"proxyUse"_s, flag(s.proxyUse)},
            {u"proxyHost"_s, s.proxyHost},
            {u"proxyPort"_s, QString::number(s.proxyPort)},
            {u"basicAuthUse"_s, flag(s.basicAuthUse)},
            {u"basicAuthUsername"_s, s.basicAuthUsername},
            {u"basicAuthPassword"_s, s.basicAuthPassword},
            {u"dictionary"_s, s.dictionary},
            {u"dictionaryRead"_s, flag(config.dictionaryRead)},
            {u"spelling"_s, flag(config.spelling.autoSpellCheck) + flag(config.spelling.ignoreSingleChars) +
                                flag(config.spelling.ignoreWordsWithNumbers) +
                                flag(config.spelling.trimApostrophes)},
            {u"left"_s, QString::number(config.window.left)},
            {u"top"_s, QString::number(config.window.top)},
            {u"width"_s, QString::number(config.window.width)},
            {u"height"_s, QString::number(config.window.height)},
            {u"guiRead"_s, flag(config.window.read)},
            {u"titlebar"_s, u"%1,%2,%3"_s.arg(config.titlebar.index)
                                .arg(config.titlebar.width)
                                .arg(flag(config.titlebar.breakLine))},
            {u"accounts"_s, QString::number(config.accounts.size())},
        };
        // The account values are entered only when there is an account. A row that asks for one of
        // them without having any then fails at the lookup below instead of reading through a null
        // pointer.
        if (account) {
            actual.insert(u"name"_s, account->name);
            actual.insert(u"host"_s, account->host);
            actual.insert(u"port"_s, QString::number(account->port));
            actual.insert(u"password"_s, account->password);
            actual.insert(u"save"_s, flag(account->savePassword));
            actual.insert(u"type"_s, QString::number(account->type));
            actual.insert(u"title"_s, u"%1,%2,%3"_s.arg(QString::number(account->titleSupport),
                                                        account->titlePrefix, account->titleSufix));
            actual.insert(u"mood"_s, u"%1,%2,%3"_s.arg(QString::number(account->moodSupport),
                                                       account->moodPrefix, account->moodSufix));
        }
        // `check` is a list of key=value pairs; a value may hold blanks up to the next " key=".
        static const QRegularExpression pair(u"(\\w+)=(.*?)(?= \\w+=|$)"_s);
        // The value is matched as short as possible, up to the next key or the end. In
        // "basicAuthUsername=u basicAuthPassword=old secret" the last value is "old secret",
        // because " secret" is not followed by an equals sign; in "dictionary= dictionaryRead=1"
        // the first value is empty.
        auto it = pair.globalMatch(check);
        // A `check` text without any pair would otherwise pass without comparing anything.
        QVERIFY(it.hasNext());
        while (it.hasNext()) {
            const auto match = it.next();
            const QString key = match.captured(1);
            // QMap::value would give an empty string for a misspelt key, and a row expecting an
            // empty value would then pass by mistake.
            QVERIFY2(actual.contains(key), qPrintable(key));
            // The key stands on both sides so that a failure report names the value that was
            // wrong.
            QCOMPARE(u"%1=%2"_s.arg(key, actual.value(key)), u"%1=%2"_s.arg(key, match.captured(2)));
        }
    }

    // The account element names its interface only when it is not Blogger: a file that has none
    // reads every account as Blogger and writes back byte for byte.
    void fileWithoutInterfacesWritesBackUnchanged()
    {
        // The first writing settles what the reader normalises (blanks, title defaults); from then on
        // a file reads and writes back as it is.
        const QString first = Path(u"unchanged-1.xml"_s);
        WriteConfiguration(first, FullConfiguration(), nullptr, Path(u"unchanged.css"_s));
        QString previous = first;
        // File 2 is written from what was read out of file 1, and file 3 from file 2. Only the
        // last two are compared, since the first still holds the blanks and empty title texts that
        // reading changes.
        for (const QString &name : {u"unchanged-2.xml"_s, u"unchanged-3.xml"_s}) {
            TConfiguration back;
            QVERIFY(ReadConfiguration(previous, back, nullptr).isEmpty());
            for (const auto &account : back.accounts)
                QCOMPARE(int(account->blogInterface), int(BlogInterface::Blogger));
            const QString next = Path(name);
            WriteConfiguration(next, back, nullptr, Path(u"unchanged.css"_s));
            // No account here has another interface, so the attribute must not appear at all, not
            // even with the name of the default.
            QVERIFY(!ReadBytes(next).contains("interface="));
            previous = next;
        }
        // After the loop `previous` is the third file, so this compares it with the second.
        QCOMPARE(ReadBytes(previous), ReadBytes(Path(u"unchanged-2.xml"_s)));
    }

    void interfaceIsReadFromTheAccountElement_data()
    {
        QTest::addColumn<QByteArray>("startTag");
        QTest::addColumn<int>("expected");

        QTest::newRow("none") << QByteArray("<account>") << int(BlogInterface::Blogger);
        QTest::newRow("metaweblog") << QByteArray("<account interface=\"metaweblog\">")
                                    << int(BlogInterface::MetaWeblog);
        QTest::newRow("wordpress") << QByteArray("<account interface=\"wordpress\">")
                                   << int(BlogInterface::WordPress);
        // The value of the attribute is matched without regard to case, like the element names.
        QTest::newRow("letter case ignored")
            << QByteArray("<account interface=\"WordPress\">") << int(BlogInterface::WordPress);
        QTest::newRow("blogger named")
            << QByteArray("<account interface=\"blogger\">") << int(BlogInterface::Blogger);
        // A name the reader does not know gives Blogger and keeps the account; an empty attribute
        // is handled the same way.
        QTest::newRow("unknown") << QByteArray("<account interface=\"atom\">") << int(BlogInterface::Blogger);
        QTest::newRow("empty") << QByteArray("<account interface=\"\">") << int(BlogInterface::Blogger);
    }

    void interfaceIsReadFromTheAccountElement()
    {
        QFETCH(QByteArray, startTag);
        QFETCH(int, expected);

        TConfiguration config;
        // WithAccount writes a plain account tag, so the surrounding elements are repeated here
        // with the start tag of the row.
        ReadFrom("<?xml version=\"1.0\"?>\r\n<Quillstep><Accounts>" + startTag + kMinimalAccount +
                     "</account></Accounts></Quillstep>\r\n",
                 config);
        QCOMPARE(config.accounts.size(), size_t(1));
        QCOMPARE(int(config.accounts.front()->blogInterface), expected);
    }

    void interfaceOtherThanBloggerIsWrittenAndReadBack_data()
    {
        QTest::addColumn<int>("blogInterface");
        QTest::addColumn<QByteArray>("startTag");

        // For the default interface the start tag must stay bare, as in files that know nothing of
        // the attribute.
        QTest::newRow("blogger") << int(BlogInterface::Blogger) << QByteArray("<account>\r\n");
        QTest::newRow("metaweblog") << int(BlogInterface::MetaWeblog)
                                    << QByteArray("<account interface=\"metaweblog\">\r\n");
        QTest::newRow("wordpress") << int(BlogInterface::WordPress)
                                   << QByteArray("<account interface=\"wordpress\">\r\n");
    }

    void interfaceOtherThanBloggerIsWrittenAndReadBack()
    {
        QFETCH(int, blogInterface);
        QFETCH(QByteArray, startTag);

        TConfiguration config = FullConfiguration();
        // The middle account is changed, so a value that spilled over to the account before or
        // after it would be noticed.
        config.accounts[1]->blogInterface = BlogInterface(blogInterface);
        const QString xmlFile = Path(u"interface.xml"_s);
        WriteConfiguration(xmlFile, config, nullptr, Path(u"interface.css"_s));
        const QByteArray written = ReadBytes(xmlFile);
        // Counts over the whole file: one attribute for the changed account and none for its
        // neighbours, or none at all in the Blogger row.
        QCOMPARE(written.count("<account interface="), blogInterface == int(BlogInterface::Blogger) ? 0 : 1);
        // The first two accounts share their name, so the port 8080 is needed to be sure that the
        // tag belongs to the second.
        QVERIFY(written.contains("</account>\r\n" + startTag +
                                 "\t<name>Blogger</name>\r\n"
                                 "\t<host port=\"8080\">"));

        TConfiguration back;
        QVERIFY(ReadConfiguration(xmlFile, back, nullptr).isEmpty());
        QCOMPARE(back.accounts.size(), size_t(3));
        QCOMPARE(int(back.accounts[0]->blogInterface), int(BlogInterface::Blogger));
        QCOMPARE(int(back.accounts[1]->blogInterface), blogInterface);
        QCOMPARE(int(back.accounts[2]->blogInterface), int(BlogInterface::Blogger));
        // The rest of the account must be unaffected by the added attribute.
        QCOMPARE(back.accounts[1]->username, u"J\u00F6rg & co"_s);
    }

    void malformedFileKeepsWhatCameBefore_data()
    {
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("accounts");
        // The places to cut are searched for in the text instead of being given as numbers, so
        // they stay right when lines are added to the file.
        const QByteArray full(kFullConfigurationFile);
        // Cut inside the second account's username: the first account is complete, the second is not.
        QTest::newRow("truncated in second account") << int(full.indexOf("J\xC3\xB6rg")) << 1;
        // Cut just after the first account's end tag.
        QTest::newRow("truncated after first account")
            << int(full.indexOf("</account>") + int(qstrlen("</account>"))) << 1;
    }

    void malformedFileKeepsWhatCameBefore()
    {
        QFETCH(int, cut);
        QFETCH(int, accounts);
        TConfiguration config;
        // Keeps the first `cut` bytes, which leaves the open elements without their end tags, as
        // in a file whose writing broke off.
        ReadFrom(QByteArray(kFullConfigurationFile).left(cut), config);
        // The settings stand before the accounts in the file, so they have been read in full by
        // the time the reader meets the cut.
        QCOMPARE(config.settings.logLevel, 42);
        QCOMPARE(config.settings.proxyHost, u"proxy.example.org"_s);
        QCOMPARE(config.settings.dictionary, u"english <GB> & more"_s);
        QCOMPARE(config.titlebar.width, 400);
        // The account that was still open at the cut is not counted, although its name and host
        // had been read.
        QCOMPARE(config.accounts.size(), size_t(accounts));
        QCOMPARE(config.accounts[0]->name, u"Blogger"_s);
    }

    void brokenMarkupMidwayKeepsEarlierElements()
    {
        // An unescaped "<" in a dictionary name, as older versions wrote it: everything up to the
        // fault still counts, the accounts after it are lost.
        TConfiguration config;
        ReadFrom("<?xml version=\"1.0\"?>\r\n<Quillstep>\r\n<Options logLevel=\"5\">\r\n"
                 "<dictionary auto=\"true\">a<b</dictionary>\r\n</Options>\r\n"
                 "<Accounts>\r\n<account><name>n</name><host>h</host><uri>/u</uri><username>x</username>"
                 "</account></Accounts></Quillstep>\r\n",
                 config);
        QCOMPARE(config.settings.logLevel, 5);
        // The start tag was complete, so the flag and the automatic check are already set when the
        // fault in the text stops the reader.
        QVERIFY(config.dictionaryRead);
        QVERIFY(config.spelling.autoSpellCheck);
        QVERIFY(config.accounts.empty());

        // Written by this version the same name survives, and so do the accounts after it.
        TConfiguration written;
        written.settings.dictionary = u"a<b & c"_s;
        written.accounts.push_back(MakeAccount(u"n"_s, u"h"_s, u"x"_s));
        const QString xmlFile = Path(u"dictionary.xml"_s);
        WriteConfiguration(xmlFile, written, nullptr, Path(u"dictionary.css"_s));
        TConfiguration back;
        QVERIFY(ReadConfiguration(xmlFile, back, nullptr).isEmpty());
        QCOMPARE(back.settings.dictionary, u"a<b & c"_s);
        QCOMPARE(back.accounts.size(), size_t(1));
    }

    // Whether the file was read to its end: every fault that stops the reader is told, with what
    // was read before it kept; a file read to its end, or one with nothing in it, is not.
    void readFaultIsTold_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("accounts");
        QTest::addColumn<bool>("fault");
        const QByteArray full(kFullConfigurationFile);
        // Taken from the text itself, three for the file as it stands.
        const int accounts = int(full.count("</account>"));
        // The start of the second account: the search begins at the end tag of the first, which
        // skips the first start tag.
        const qsizetype second = full.indexOf("<account>", full.indexOf("</account>"));
        // Puts the damage between the first and the second account. One complete account comes
        // before it, which is why the rows built with it expect exactly 1.
        const auto damaged = [&](const QByteArray &inserted) {
            return full.left(second) + inserted + full.mid(second);
        };
        QTest::newRow("whole file") << full << accounts << false;
        QTest::newRow("empty file") << QByteArray() << 0 << false;
        QTest::newRow("only blanks") << QByteArray(" \r\n\t") << 0 << false;
        // The inserted account is not counted, because the reader stops at the ampersand inside
        // its name.
        QTest::newRow("raw ampersand") << damaged("<account><name>Tom & Jerry</name></account>") << 1 << true;
        // The length has to be given; without it QByteArray would take the zero byte for the end
        // and insert nothing. The same holds for the ten bytes of the next row.
        QTest::newRow("NUL byte") << damaged(QByteArray("\0", 1)) << 1 << true;
        QTest::newRow("binary garbage")
            << damaged(QByteArray("\x89PNG\x1A\n\0\xFF\xFE\x01", 10)) << 1 << true;
        // Forty bytes into the second account is past its name and inside the start tag of its
        // host, so the name alone does not make an account.
        QTest::newRow("cut short") << full.left(second + 40) << 1 << true;
        // Everything was read before the stray element, so all accounts are there and the fault is
        // still recorded: the two results do not exclude each other.
        QTest::newRow("text after the end") << full + "<Quillstep/>" << accounts << true;
        // The text contains one complete account, yet none may be found, because without the mark
        // the bytes are not recognised as UTF-16.
        QTest::newRow("UTF-16 without byte order mark")
            << TestFiles::Utf16LittleEndianWithoutBom(full.left(second)) << 0 << true;
        // Nested entities that grow by a factor of ten at each level: a stands for 10 characters,
        // b for 100, c for 1,000, d for 10,000 and e for 100,000. Using e once must end in a fault
        // instead of a name of that length.
        const QByteArray bomb =
            "<!DOCTYPE Quillstep [<!ENTITY a \"aaaaaaaaaa\">"
            "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
            "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]>";
        // A document type has to stand after the XML declaration and before the root element; the
        // 2 skips the CRLF behind the declaration.
        const qsizetype afterDeclaration = full.indexOf("\r\n") + 2;
        QByteArray bombed = full.left(afterDeclaration) + bomb + full.mid(afterDeclaration);
        // The position is searched again because the added document type has moved everything
        // behind it, so `second` no longer fits.
        bombed.insert(bombed.indexOf("<account>", bombed.indexOf("</account>")),
                      "<account><name>&e;</name></account>");
        QTest::newRow("entity bomb") << bombed << 1 << true;
    }

    void readFaultIsTold()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, accounts);
        QFETCH(bool, fault);
        TConfiguration config;
        ReadFrom(bytes, config);
        // Passes when exactly one of the two holds: an empty message with no fault expected, or a
        // message with one expected. The message itself is printed if the check fails.
        QVERIFY2(config.readFault.isEmpty() != fault, qPrintable(config.readFault));
        QCOMPARE(config.accounts.size(), size_t(accounts));
        // Rows with no accounts must not index the empty list.
        if (accounts > 0)
            QCOMPARE(config.accounts[0]->name, u"Blogger"_s);
    }

    void unreadableFileIsAFault()
    {
        TConfiguration config;
        // A path that exists but is no regular file gives a fault with a message, whereas a
        // missing file below gives none.
        ReadConfiguration(m_dir.path(), config, nullptr); // a folder
        QCOMPARE(config.readFault, u"Cannot open file \"%1\". It is not a regular file"_s.arg(m_dir.path()));
        TConfiguration missing;
        ReadConfiguration(Path(u"no such file.xml"_s), missing, nullptr);
        QVERIFY(missing.readFault.isEmpty());
    }

    // The copy of a damaged file holds its bytes and permissions; an earlier copy of the same second
    // is never written over.
    void damagedCopyNeverReplacesAnother()
    {
        // A folder of its own, so that files left by other tests cannot take the names the copies
        // are expected to get.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString fileName = dir.filePath(u"quillstep.xml"_s);
        // The length 48 is that of the literal without its closing zero byte. The raw ampersand
        // makes this a file the XML reader could not finish, but copying works on bytes and does
        // not parse them.
        const QByteArray bytes("<Quillstep><Accounts><account><name>A & B</name>", 48);
        WriteBytes(fileName, bytes);
        // Narrower than what a new file usually gets, so that the check of the permissions below
        // can tell copied ones from default ones.
        QVERIFY(QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner));
        const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
        // The time is passed in rather than taken from the clock, which makes the suffix of the
        // copy predictable.
        const QString base = fileName + u".damaged-20260304-050607"_s;
        // Only the second name is taken beforehand. The first copy gets the plain name, and the
        // second finds that and "-2" in use and goes on to "-3".
        WriteBytes(base + u"-2"_s, "older copy");

        QCOMPARE(KeepDamagedCopy(fileName, when), base);
        QCOMPARE(KeepDamagedCopy(fileName, when), base + u"-3"_s);
        QCOMPARE(ReadBytes(base), bytes);
        QCOMPARE(ReadBytes(base + u"-2"_s), QByteArray("older copy"));
        QCOMPARE(ReadBytes(base + u"-3"_s), bytes);
        // Besides the bits stored for owner, group and others, Qt reports what the current user
        // may do. Those flags repeat the owner's here and are masked out before comparing.
        const QFile::Permissions userFlags = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
        QCOMPARE(QFileInfo(base).permissions() & ~userFlags, QFile::ReadOwner | QFile::WriteOwner);
        // The damaged file itself must stay in place unchanged, since this makes a copy and does
        // not move it.
        QCOMPARE(ReadBytes(fileName), bytes);
    }

    void damagedCopyOfAFolderOrBesideOne()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
        // A folder cannot be copied; nothing is left behind.
        const QString folder = dir.filePath(u"folder.xml"_s);
        QVERIFY(QDir().mkdir(folder));
        try {
            // If this returned normally, QFAIL would end the test, so passing depends on the
            // exception. Only the beginning of its message is compared; the reason that follows is
            // left open.
            KeepDamagedCopy(folder, when);
            QFAIL("a folder was copied");
        } catch (const EFileError &error) {
            QVERIFY2(error.Message().startsWith(u"Cannot open file \"%1\". "_s.arg(folder)),
                     qPrintable(error.Message()));
        }
        // The one entry is the folder made above, so no empty or partial copy has been left beside
        // it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);
        // A name taken by a folder is skipped like one taken by a file.
        const QString fileName = dir.filePath(u"quillstep.xml"_s);
        WriteBytes(fileName, "<Quillstep");
        QVERIFY(QDir().mkdir(fileName + u".damaged-20260304-050607"_s));
        // The plain name exists as a folder, so the copy moves on to "-2", the first number used.
        QCOMPARE(KeepDamagedCopy(fileName, when), fileName + u".damaged-20260304-050607-2"_s);
        QCOMPARE(ReadBytes(fileName + u".damaged-20260304-050607-2"_s), QByteArray("<Quillstep"));
    }

    void unreadableOrMissingFileCountsAsEmpty()
    {
        TConfiguration config;
        // Set beforehand to show that a read which finds nothing leaves the configuration as it
        // was.
        config.settings.logLevel = 3;
        // No problems are returned in either case. The folder is still recorded in readFault, as
        // unreadableFileIsAFault checks, so an empty list alone does not mean that a file was
        // read.
        QVERIFY(ReadConfiguration(Path(u"no such file.xml"_s), config, nullptr).isEmpty());
        QVERIFY(ReadConfiguration(m_dir.path(), config, nullptr).isEmpty()); // a directory
        QCOMPARE(config.settings.logLevel, 3);
        QVERIFY(config.accounts.empty());
        QVERIFY(!config.window.read);
    }

    void windows1252FileIsRead()
    {
        // Written by an older Windows version: single-byte text, not valid UTF-8.
        TConfiguration config;
        // The bytes 0x93, 0x94 and 0x80 are quotation marks and the euro sign in Windows-1252 but
        // control characters in Latin-1. They show which of the two encodings the reader falls
        // back to when the bytes are not UTF-8.
        ReadFrom(WithAccount("<name>Caf\xE9 \x93quotes\x94 \x80</name><host>h</host><uri>/u</uri>"
                             "<username>Andr\xE9</username>"),
                 config);
        QCOMPARE(config.accounts.size(), size_t(1));
        QCOMPARE(config.accounts[0]->name, u"Caf\u00E9 \u201Cquotes\u201D \u20AC"_s);
        QCOMPARE(config.accounts[0]->username, u"Andr\u00E9"_s);
    }

    // Saved as UTF-16 with a byte order mark by a Windows editor, in either byte order.
    void utf16FilesAreRead_data()
    {
        QTest::addColumn<bool>("littleEndian");
        QTest::newRow("little-endian") << true;
        QTest::newRow("big-endian") << false;
    }

    void utf16FilesAreRead()
    {
        QFETCH(bool, littleEndian);
        const QString xmlFile = Path(u"utf16.xml"_s);
        // The declaration names UTF-16, and the name contains a character outside the basic plane,
        // so a surrogate pair has to survive in both byte orders.
        WriteBytes(xmlFile,
                   TestFiles::Utf16WithBom(
                       u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<Quillstep>\r\n"
                       "<Options logLevel=\"12\"><dictionary>fran\u00E7ais</dictionary></Options>\r\n"
                       "<Accounts><account><name>M\u00EEne \U0001F600</name><host>h</host><uri>/u</uri>"
                       "<username>J\u00F6rg</username></account></Accounts></Quillstep>\r\n"_s,
                       littleEndian));
        TConfiguration config;
        QVERIFY(ReadConfiguration(xmlFile, config, nullptr).isEmpty());
        QCOMPARE(config.settings.logLevel, 12);
        QCOMPARE(config.settings.dictionary, u"fran\u00E7ais"_s);
        QCOMPARE(config.accounts.size(), size_t(1));
        QCOMPARE(config.accounts[0]->name, u"M\u00EEne \U0001F600"_s);
        QCOMPARE(config.accounts[0]->username, u"J\u00F6rg"_s);

        const QString cssFile = Path(u"utf16.css"_s);
        WriteBytes(cssFile, TestFiles::Utf16WithBom(u"h1 { font-family: \"Caf\u00E9\" }\r\np { }\r\n"_s,
                                                    littleEndian));
        // The style sheet loader recognises the mark as well. The line end after the last line
        // does not add an empty line to the list.
        QCOMPARE(LoadStyleSheet(cssFile), QStringList({u"h1 { font-family: \"Caf\u00E9\" }"_s, u"p { }"_s}));
    }

    void styleSheetRoundTrip()
    {
        // A missing style sheet reads as no lines and is not an error.
        QVERIFY(LoadStyleSheet(Path(u"missing.css"_s)).isEmpty());
        const QString cssFile = Path(u"lines.css"_s);
        // A lone CR, a lone LF and CRLF each end a line. The pair counts once, so the CRLF CRLF
        // before "d" gives just one empty line, and "d" counts although nothing ends it.
        WriteBytes(cssFile, "a { }\rb { }\nc { }\r\n\r\nd");
        QCOMPARE(LoadStyleSheet(cssFile),
                 QStringList({u"a { }"_s, u"b { }"_s, u"c { }"_s, QString(), u"d"_s}));
    }

    void styleSheetDefaultsToTheCurrentDirectory()
    {
        // The current directory belongs to the whole process. It is put back before the results
        // are compared, because a failing QCOMPARE returns at once and would leave later tests in
        // the wrong folder.
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.path()));
        TConfiguration config;
        config.styleSheet = {u"h1 { }"_s};
        // The path of the style sheet is left out on purpose, here and in the load below, so both
        // fall back to style.css in the current directory.
        WriteConfiguration(Path(u"cwd.xml"_s), config, nullptr);
        QStringList lines = LoadStyleSheet();
        QVERIFY(QDir::setCurrent(previous));
        // The content is what shows that this write arrived: writerProducesTheDocumentedLines puts
        // a file of the same name with other lines into the same folder.
        QCOMPARE(lines, QStringList({u"h1 { }"_s}));
        QVERIFY(QFile::exists(Path(u"style.css"_s)));
    }

    // An empty style sheet creates no file where there was none; an existing file is rewritten,
    // also when the lines were all removed.
    void emptyStyleSheetCreatesNoFile()
    {
        TConfiguration config;
        const QString cssFile = Path(u"empty.css"_s);
        const QString xmlFile = Path(u"empty.xml"_s);
        WriteConfiguration(xmlFile, config, nullptr, cssFile);
        QVERIFY(!QFileInfo::exists(cssFile));
        QVERIFY(ReadBytes(xmlFile).startsWith("<?xml version=\"1.0\"?>\r\n"));

        // A folder that does not exist is no reason to fail when there is nothing to write.
        const QString nowhere = Path(u"no such folder/style.css"_s);
        // Must not throw, although the same kind of path makes writeFailures fail. The difference
        // is that no style sheet lines are set here.
        WriteConfiguration(xmlFile, config, nullptr, nowhere);
        QVERIFY(!QFileInfo::exists(nowhere));

        WriteBytes(cssFile, "p { }\r\n");
        WriteConfiguration(xmlFile, config, nullptr, cssFile);
        QVERIFY(QFileInfo(cssFile).isFile());
        // The old rule has to go. If the empty list were skipped here too, removed lines would
        // come back at the next start.
        QCOMPARE(ReadBytes(cssFile), QByteArray());

        // One empty line is not the same as no lines: the file is created and holds a single line
        // end.
        config.styleSheet = {QString()};
        const QString oneEmptyLine = Path(u"one empty line.css"_s);
        WriteConfiguration(xmlFile, config, nullptr, oneEmptyLine);
        QCOMPARE(ReadBytes(oneEmptyLine), QByteArray("\r\n"));
    }

    void emptyStyleSheetLeavesTheCurrentDirectoryAlone()
    {
        // A folder known to be empty; m_dir already holds files from other tests. The XML path is
        // absolute, so only a style sheet written to the default place could end up here.
        QTemporaryDir start;
        QVERIFY(start.isValid());
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(start.path()));
        WriteConfiguration(Path(u"cwd-empty.xml"_s), TConfiguration(), nullptr);
        QVERIFY(QDir::setCurrent(previous));
        // Hidden entries are listed too, so a temporary file left behind would also be noticed.
        QCOMPARE(QDir(start.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    void writeFailures()
    {
        const QString xmlFile = Path(u"keep.xml"_s);
        WriteBytes(xmlFile, "previous");
        TConfiguration config;
        // Needed for the first failure below: with no lines the writer would skip the style sheet
        // and raise no error.
        config.styleSheet = {u"x"_s};

        // The style sheet cannot be created: the configuration file is not written either.
        const QString badCss = Path(u"no such folder/style.css"_s);
        try {
            WriteConfiguration(xmlFile, config, nullptr, badCss);
            QFAIL("no error for an uncreatable style sheet");
        } catch (const EFileError &error) {
            QVERIFY2(error.Message().startsWith(u"Cannot create file \"%1\". "_s.arg(badCss)),
                     qPrintable(error.Message()));
        }
        // Shows the order the writer has to keep: the style sheet must have failed before the
        // configuration file is touched, so the earlier settings are still there.
        QCOMPARE(ReadBytes(xmlFile), QByteArray("previous"));

        // The configuration file cannot be created.
        const QString badXml = Path(u"no such folder/quillstep.xml"_s);
        // The style sheet can be written this time, so the error must come from the configuration
        // file and has to name that path.
        try {
            WriteConfiguration(badXml, config, nullptr, Path(u"ok.css"_s));
            QFAIL("no error for an uncreatable configuration file");
        } catch (const EFileError &error) {
            QVERIFY2(error.Message().startsWith(u"Cannot create file \"%1\". "_s.arg(badXml)),
                     qPrintable(error.Message()));
        }
    }

    void interruptedWriteKeepsThePreviousFile()
    {
        // A file size limit makes the write fail part-way, as a full disk would.
        const QString xmlFile = Path(u"interrupted.xml"_s);
        WriteConfiguration(xmlFile, FullConfiguration(), nullptr, Path(u"interrupted.css"_s));
        const QByteArray previous = ReadBytes(xmlFile);

        TConfiguration bigger = FullConfiguration();
        // Fifty more accounts add far more than the 100 bytes of room granted below, so the write
        // is bound to hit the limit.
        for (int i = 0; i < 50; ++i)
            bigger.accounts.push_back(MakeAccount(u"extra %1"_s.arg(i), u"h"_s, u"u"_s));

        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Going over the limit raises SIGXFSZ, which ends the process by default. When it is
        // ignored, the write call returns an error instead, which is what the writer is meant to
        // handle.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        // Only the soft limit is lowered; the hard limit stays, so the old value can be restored
        // without special rights. The size leaves room for the short style sheet, which is written
        // as well.
        limited.rlim_cur = rlim_t(previous.size() + 100);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        // The message is only stored while the limit is in force. A check inside the catch block
        // could return early and leave the limit and the ignored signal in place for the rest of
        // the process.
        QString message;
        try {
            WriteConfiguration(xmlFile, bigger, nullptr, Path(u"interrupted.css"_s));
        } catch (const EFileError &error) {
            message = error.Message();
        }
        // Both process-wide settings are restored before the first check. If no exception came,
        // the message is empty and the check of its beginning fails.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY2(message.startsWith(u"Cannot create file \"%1\". "_s.arg(xmlFile)), qPrintable(message));
        QCOMPARE(ReadBytes(xmlFile), previous);
        // The pattern also matches names that continue after .xml, so a partly written temporary
        // file of that kind would be found.
        QCOMPARE(QDir(m_dir.path()).entryList({u"interrupted.xml*"_s}, QDir::Files | QDir::Hidden),
                 QStringList{u"interrupted.xml"_s});
    }
    // Saved passwords that a file holds as text go back into it exactly as stored when no store
    // takes them; a password the file did not hold as text, or one changed since, never does.
    void passwordTextStaysWhenNoStoreTakesIt_data()
    {
        QTest::addColumn<QByteArray>("proxyElement");
        QTest::addColumn<QByteArray>("accountElement");
        QTest::addColumn<QString>("changedPassword"); // the account's, before writing; empty: unchanged
        QTest::addColumn<QByteArray>("proxyLine");
        QTest::addColumn<QByteArray>("accountLine");
        QTest::addColumn<int>("problems");
        const QByteArray proxy = "<password>p&lt;x&gt;</password>";
        // Blanks at both ends, a doubled blank, &apos; and a numeric reference: decoding this text
        // and escaping it again would give different bytes, so the row passes only if the stored
        // text itself is reused.
        const QByteArray account = "<password save=\"-1\"> it&apos;s &amp; &#163;  mine </password>";
        // The writer indents the elements of an account with a tab but not the proxy password,
        // hence the tab in front of the account line.
        QTest::newRow("texts as stored") << proxy << account << QString() << proxy << "\t" + account << 0;
        // The new password has no place to go. The element keeps save="-1" but loses its text, and
        // the writer returns one problem; the unchanged proxy password still goes back as it was.
        QTest::newRow("account password changed") << proxy << account << u"new one"_s << proxy
                                                  << QByteArray("\t<password save=\"-1\"></password>") << 1;
        // With save="0" there is nothing to keep, so dropping the text is not counted as a
        // problem.
        QTest::newRow("account password not saved")
            << proxy << QByteArray("<password save=\"0\">plain</password>") << QString() << proxy
            << QByteArray("\t<password save=\"0\"/>") << 0;
        // The reader stops at the mismatched end tag; the password before it still counts.
        QTest::newRow("proxy password before malformed end tag")
            << QByteArray("<password>p&#38;q</Password>") << account << QString()
            << QByteArray("<password>p&amp;q</password>") << QByteArray() << 0;
    }

    void passwordTextStaysWhenNoStoreTakesIt()
    {
        QFETCH(QByteArray, proxyElement);
        QFETCH(QByteArray, accountElement);
        QFETCH(QString, changedPassword);
        QFETCH(QByteArray, proxyLine);
        QFETCH(QByteArray, accountLine);
        QFETCH(int, problems);
        TConfiguration config;
        ReadFrom(
            "<?xml version=\"1.0\"?>\r\n<Quillstep><Options><Proxy><host>proxy</host><basicAuth use=\"-1\">"
            "<username>pu</username>" +
                proxyElement +
                "</basicAuth></Proxy></Options><Accounts><account><name>Mine</name><host>h</host>"
                "<uri>/api/</uri><username>me</username>" +
                accountElement + "</account></Accounts></Quillstep>\r\n",
            config);
        // An empty text in this column means "leave it", so a row cannot express a change to an
        // empty password.
        if (!changedPassword.isEmpty()) {
            QCOMPARE(config.accounts.size(), size_t(1));
            config.accounts[0]->password = changedPassword;
        }
        const QString xmlFile = Path(u"passwordtext.xml"_s);
        // The returned list has one entry for a password that could not be kept, and is empty when
        // nothing was lost.
        QCOMPARE(WriteConfiguration(xmlFile, config, nullptr, Path(u"passwordtext.css"_s)).size(), problems);
        const QByteArray written = ReadBytes(xmlFile);
        // The proxy password is expected in every row. In the row with the mismatched end tag,
        // &#38; comes back as &amp;, so there the value is kept but not its spelling.
        QVERIFY2(written.contains("<username>pu</username>\r\n" + proxyLine + "\r\n</basicAuth>"),
                 written.constData());
        // An empty account line stands for the row in which the reader stopped inside the proxy
        // element and never reached the accounts.
        if (!accountLine.isEmpty())
            QVERIFY2(written.contains("<username>me</username>\r\n" + accountLine + "\r\n"),
                     written.constData());
        // Neither the changed password nor the one marked as not saved may appear anywhere in the
        // file, not just outside its own element.
        QVERIFY(!written.contains("new one"));
        QVERIFY(!written.contains("plain"));

        // Read back, the file gives the same passwords.
        TConfiguration back;
        ReadFrom(written, back);
        QCOMPARE(back.settings.basicAuthPassword, config.settings.basicAuthPassword);
        // A changed password is in memory but not in the file, so comparing it would fail by
        // design; without an account there is nothing to index.
        if (!accountLine.isEmpty() && changedPassword.isEmpty())
            QCOMPARE(back.accounts[0]->password, config.accounts[0]->password);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file has to be included
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestConfiguration)
#include "tst_configuration.moc"
