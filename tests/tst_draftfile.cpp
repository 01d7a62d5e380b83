/*
 * Checks how an entry draft is written to and read from a text file, by calling SaveDraft and
 * LoadDraft on files in one temporary folder. The file holds title, mood and music on a line each,
 * then the body, then a block for further fields when one is needed. Save tests compare the bytes
 * on disk and then load them back; load tests write raw bytes first. Loads go into a draft already
 * filled by Held(), so a field that the load leaves alone shows its old text. Qt Test runs each
 * _data method first to supply the rows for the test of the same name.
 */
#include "core/common/FileError.h"
#include "core/store/DraftFile.h"

#include "TestFiles.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using TestFiles::ReadBytes;
using TestFiles::WriteBytes;

// Gives all four texts a value, so that a field emptied by a load can be told from one it never
// touched. The CR LF inside the body shows that an untouched body keeps its line ends.
Draft Held()
{
    return Draft{u"old title"_s, u"old mood"_s, u"old music"_s, u"old\r\nbody"_s};
}

} // namespace

// Test table columns store their values by meta-type, which needs these declarations for Draft and
// EntryFormat. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Draft)
Q_DECLARE_METATYPE(EntryFormat)

class TestDraftFile : public QObject
{
    Q_OBJECT

private:
    // Shared by the tests, which use different file names so that they do not disturb each other.
    // Rows of one test overwrite the same file in turn.
    QTemporaryDir m_dir;

private slots:
    // Qt Test runs this slot first and skips the tests if it fails, so none of them works with
    // paths in a folder that was not created.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void saveWritesTheLines_data()
    {
        QTest::addColumn<Draft>("draft");
        QTest::addColumn<QByteArray>("file");
        // An empty body adds no fourth line.
        QTest::newRow("empty body: exactly three lines")
            << Draft{u"Title"_s, u"happy"_s, u"Song"_s, QString()}
            << QByteArray("Title\r\nhappy\r\nSong\r\n");
        // Empty fields still take up their lines, because a load tells title, mood and music apart
        // by position.
        QTest::newRow("everything empty") << Draft{} << QByteArray("\r\n\r\n\r\n");
        // The body mixes CR LF, LF and a lone CR. Each is written as CR LF, one more closes the
        // last line, and the blanks before "two" stay.
        QTest::newRow("body lines, any line end")
            << Draft{u"T"_s, QString(), u"M"_s, u"<p>one</p>\r\n  two\nthree\rfour"_s}
            << QByteArray("T\r\n\r\nM\r\n<p>one</p>\r\n  two\r\nthree\r\nfour\r\n");
        // The body "a\r\n" is two lines, "a" and an empty one, so the file gets a line end for
        // each. With a single one it would load back as plain "a".
        QTest::newRow("body ending in a line break keeps its empty last line")
            << Draft{u"T"_s, u"m"_s, u"M"_s, u"a\r\n"_s} << QByteArray("T\r\nm\r\nM\r\na\r\n\r\n");
        // The expected bytes are spelled out, so U+20AC has to come out as E2 82 AC. No byte order
        // mark is put before an ordinary title.
        QTest::newRow("UTF-8")
            << Draft{u"\u00A3 \u20AC"_s, u"\u263A"_s, u"Bj\u00F6rk"_s, u"caf\u00E9"_s}
            << QByteArray("\xC2\xA3 \xE2\x82\xAC\r\n\xE2\x98\xBA\r\nBj\xC3\xB6rk\r\ncaf\xC3\xA9\r\n");
        // Addresses pass through unaltered: %20, %C3%A9 and %22 stay escaped, while the plain é in
        // the alt text becomes the bytes C3 A9.
        QTest::newRow("pictures by their file addresses")
            << Draft{u"T"_s, u"m"_s, u"M"_s,
                     u"<img src=\"file:///home/me/My%20Pictures/caf%C3%A9%22.png\" alt=\"\">\r\n"
                     u"<img "
                     u"src=\"file:///home/me/.local/share/quillstep/pictures/pasted-20270103-010203-2.png\" "
                     u"alt=\"été\">"_s}
            << QByteArray(
                   "T\r\nm\r\nM\r\n<img src=\"file:///home/me/My%20Pictures/caf%C3%A9%22.png\" alt=\"\">\r\n"
                   "<img "
                   "src=\"file:///home/me/.local/share/quillstep/pictures/pasted-20270103-010203-2.png\" "
                   "alt=\"\xC3\xA9t\xC3\xA9\">\r\n");
        // At the start of a file U+FEFF reads as a byte order mark and would be lost. The file
        // therefore begins with EF BB BF twice, once as the mark and once as the title's own
        // character.
        QTest::newRow("title starting with a zero-width no-break space")
            << Draft{u"\uFEFFTitle"_s, u"m"_s, u"M"_s, QString()}
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFTitle\r\nm\r\nM\r\n");
    }

    void saveWritesTheLines()
    {
        QFETCH(Draft, draft);
        QFETCH(QByteArray, file);
        const QString fileName = m_dir.filePath(u"save.blog"_s);
        SaveDraft(fileName, draft);
        QCOMPARE(ReadBytes(fileName), file);

        // Loading it back gives the same entry, the body with CR LF line ends.
        Draft back = Held();
        LoadDraft(fileName, back);
        QCOMPARE(back.title, draft.title);
        QCOMPARE(back.mood, draft.mood);
        QCOMPARE(back.music, draft.music);
        QString body = draft.body;
        // CR LF is folded to LF first, or its CR would count as a line end of its own in the next
        // step. "a\r\nb\rc" becomes "a\nb\rc", then "a\nb\nc", then "a\r\nb\r\nc".
        body.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n').replace(u"\n"_s, u"\r\n"_s);
        QCOMPARE(back.body, body);
        QCOMPARE(back.format, EntryFormat::Html);
    }

    // A file without the format line is an HTML entry, whatever the entry held before; a file too
    // short to hold the body leaves the format as it was.
    void formatOfAFileWithoutTheLine_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<EntryFormat>("expected");
        QTest::newRow("three fields and a body") << QByteArray("T\r\nm\r\nM\r\n*a*\r\n") << EntryFormat::Html;
        // Three lines without a fourth count as an entry with an empty body, so the format is set
        // here too.
        QTest::newRow("three fields") << QByteArray("T\r\nm\r\nM\r\n") << EntryFormat::Html;
        // The block is well formed but names no format, which also means HTML.
        QTest::newRow("fields without the format")
            << QByteArray("T\r\nm\r\nM\r\n<!-- quillstep entry fields\r\ntags: a\r\n-->\r\n")
            << EntryFormat::Html;
        // The file ends after the mood, so the Markdown set before the load has to stay.
        QTest::newRow("two lines") << QByteArray("T\r\nm\r\n") << EntryFormat::Markdown;
    }

    void formatOfAFileWithoutTheLine()
    {
        QFETCH(QByteArray, file);
        QFETCH(EntryFormat, expected);
        const QString fileName = m_dir.filePath(u"format.blog"_s);
        WriteBytes(fileName, file);
        Draft draft = Held();
        // Starts from Markdown, so an HTML result can only come from the load.
        draft.format = EntryFormat::Markdown;
        LoadDraft(fileName, draft);
        QCOMPARE(draft.format, expected);
    }

    void loadChangesOnlyTheFieldsItReaches_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Draft>("expected");
        QTest::newRow("empty file changes nothing") << QByteArray() << Held();
        QTest::newRow("one line") << QByteArray("New title\r\n")
                                  << Draft{u"New title"_s, u"old mood"_s, u"old music"_s, u"old\r\nbody"_s};
        // The last line needs no line end to count: "sad" is taken as the mood.
        QTest::newRow("two lines") << QByteArray("New title\r\nsad")
                                   << Draft{u"New title"_s, u"sad"_s, u"old music"_s, u"old\r\nbody"_s};
        // Once the music line is there the body counts as reached, and it becomes empty instead of
        // keeping the old text.
        QTest::newRow("three lines empty the body")
            << QByteArray("t\nm\nmu\n") << Draft{u"t"_s, u"m"_s, u"mu"_s, QString()};
        QTest::newRow("empty third line still empties the body")
            << QByteArray("t\r\nm\r\n\r\n") << Draft{u"t"_s, u"m"_s, QString(), QString()};
        // A lone CR, a CR LF and an LF each end one of the first three lines. The rest is joined
        // with CR LF, keeping its blanks, its tab and the empty line.
        QTest::newRow("body with blanks and mixed line ends")
            << QByteArray("t\rm\r\nmu\n  indented\r\n\r\n\tlast")
            << Draft{u"t"_s, u"m"_s, u"mu"_s, u"  indented\r\n\r\n\tlast"_s};
        QTest::newRow("UTF-16 little-endian with byte order mark")
            << TestFiles::Utf16WithBom(u"T\u00EFtle\r\n\U0001F600\r\nM\r\nline 1\r\nline 2\r\n"_s, true)
            << Draft{u"T\u00EFtle"_s, u"\U0001F600"_s, u"M"_s, u"line 1\r\nline 2"_s};
        QTest::newRow("UTF-16 big-endian with byte order mark")
            << TestFiles::Utf16WithBom(u"T\nm\nmu\nb\u20AC"_s, false)
            << Draft{u"T"_s, u"m"_s, u"mu"_s, u"b\u20AC"_s};
        // These bytes are not valid UTF-8 and have no byte order mark, so they are read as
        // Windows-1252, where 80 is the euro sign and 93 and 94 are curly quotes.
        QTest::newRow("Windows-1252 from an older version")
            << QByteArray("\x80 \xA3\r\n\x93quoted\x94\r\nM\xFCller\r\ncaf\xE9\r\n")
            << Draft{u"\u20AC \u00A3"_s, u"\u201Cquoted\u201D"_s, u"M\u00FCller"_s, u"caf\u00E9"_s};
    }

    void loadChangesOnlyTheFieldsItReaches()
    {
        QFETCH(QByteArray, file);
        QFETCH(Draft, expected);
        const QString fileName = m_dir.filePath(u"load.blog"_s);
        WriteBytes(fileName, file);
        Draft draft = Held();
        LoadDraft(fileName, draft);
        QCOMPARE(draft.title, expected.title);
        QCOMPARE(draft.mood, expected.mood);
        QCOMPARE(draft.music, expected.music);
        QCOMPARE(draft.body, expected.body);
    }

    void furtherFieldsFollowTheBodyAsABlock_data()
    {
        QTest::addColumn<Draft>("draft");
        QTest::addColumn<QByteArray>("file");
        Draft all{u"T"_s, u"m"_s, u"M"_s, u"<p>body</p>"_s};
        // A comma separates names in the file, so the one inside "Food, Drink" is written as "\,"
        // to keep it a single name.
        all.categories = {u"Travel"_s, u"Food, Drink"_s};
        all.tags = {u"summer"_s, u"beach"_s};
        // Holds what could break a one-line field in a comment. The line break is written as "\n",
        // "-->" as "-\->" so that it does not end the block, and the backslash is doubled so that
        // the other two can be undone.
        all.excerpt = u"two\nlines --> \\ end"_s;
        // 11:00 at an offset of 3600 seconds is written as 10:00 UTC. QDateTime compares moments
        // in time, so the UTC value loaded back still equals this one.
        all.publishDate = QDateTime(QDate(2027, 1, 3), QTime(11, 0), Qt::OffsetFromUTC, 3600);
        QTest::newRow("every field")
            << all
            << QByteArray(
                   "T\r\nm\r\nM\r\n<p>body</p>\r\n<!-- quillstep entry fields\r\n"
                   "categories: Travel, Food\\, Drink\r\ntags: summer, beach\r\n"
                   "excerpt: two\\nlines -\\-> \\\\ end\r\npublish date: 2027-01-03T10:00:00Z\r\n-->\r\n");
        Draft tagsOnly{u"T"_s, u"m"_s, u"M"_s, QString()};
        tagsOnly.tags = {u"one"_s};
        QTest::newRow("empty body, one field")
            << tagsOnly << QByteArray("T\r\nm\r\nM\r\n<!-- quillstep entry fields\r\ntags: one\r\n-->\r\n");
        Draft dated{u"T"_s, u"m"_s, u"M"_s, u"a\r\n"_s};
        // The 250 milliseconds are written as ".250"; the whole seconds of the first row are
        // written without a fraction.
        dated.publishDate = QDateTime(QDate(2030, 6, 1), QTime(8, 30, 15, 250), Qt::UTC);
        QTest::newRow("body ending in an empty line, date with milliseconds")
            << dated
            << QByteArray("T\r\nm\r\nM\r\na\r\n\r\n<!-- quillstep entry fields\r\n"
                          "publish date: 2030-06-01T08:30:15.250Z\r\n-->\r\n");
        // A body whose own last lines read like the block gets an empty block after them.
        QTest::newRow("body ending like a block")
            << Draft{u"T"_s, u"m"_s, u"M"_s, u"x\r\n<!-- quillstep entry fields\r\ntags: own\r\n-->"_s}
            << QByteArray("T\r\nm\r\nM\r\nx\r\n<!-- quillstep entry fields\r\ntags: own\r\n-->\r\n"
                          "<!-- quillstep entry fields\r\n-->\r\n");
        // Being Markdown is reason enough for a block, even when no other further field is set.
        Draft markdown{u"T"_s, u"m"_s, u"M"_s, u"# Head\r\n\r\n*a* <cut>b</cut>"_s};
        markdown.format = EntryFormat::Markdown;
        QTest::newRow("Markdown entry without other fields")
            << markdown
            << QByteArray("T\r\nm\r\nM\r\n# Head\r\n\r\n*a* <cut>b</cut>\r\n<!-- quillstep entry fields\r\n"
                          "format: markdown\r\n-->\r\n");
        Draft allMarkdown = all;
        allMarkdown.format = EntryFormat::Markdown;
        QTest::newRow("Markdown entry with every field")
            << allMarkdown
            << QByteArray("T\r\nm\r\nM\r\n<p>body</p>\r\n<!-- quillstep entry fields\r\n"
                          "categories: Travel, Food\\, Drink\r\ntags: summer, beach\r\n"
                          "excerpt: two\\nlines -\\-> \\\\ end\r\npublish date: 2027-01-03T10:00:00Z\r\n"
                          "format: markdown\r\n-->\r\n");
        Draft emptyMarkdown{u"T"_s, u"m"_s, u"M"_s, QString()};
        emptyMarkdown.format = EntryFormat::Markdown;
        QTest::newRow("empty Markdown entry")
            << emptyMarkdown
            << QByteArray("T\r\nm\r\nM\r\n<!-- quillstep entry fields\r\nformat: markdown\r\n-->\r\n");
        // The format here stays HTML although the body ends in lines that say Markdown. Without
        // the empty block after them, a load would take those lines for the real block, cut them
        // from the body and switch the format.
        Draft markdownLikeBlock{u"T"_s, u"m"_s, u"M"_s,
                                u"x\r\n<!-- quillstep entry fields\r\nformat: markdown\r\n-->"_s};
        QTest::newRow("HTML body ending like a Markdown block")
            << markdownLikeBlock
            << QByteArray("T\r\nm\r\nM\r\nx\r\n<!-- quillstep entry fields\r\nformat: markdown\r\n-->\r\n"
                          "<!-- quillstep entry fields\r\n-->\r\n");
        // A save puts a blank after the comma between names, so "tags: a,b" cannot be mistaken for
        // a written block and no empty block has to follow.
        QTest::newRow("body with a comment unlike the block is written as it is")
            << Draft{u"T"_s, u"m"_s, u"M"_s, u"<!-- quillstep entry fields\r\ntags: a,b\r\n-->"_s}
            << QByteArray("T\r\nm\r\nM\r\n<!-- quillstep entry fields\r\ntags: a,b\r\n-->\r\n");
    }

    void furtherFieldsFollowTheBodyAsABlock()
    {
        QFETCH(Draft, draft);
        QFETCH(QByteArray, file);
        const QString fileName = m_dir.filePath(u"fields.blog"_s);
        SaveDraft(fileName, draft);
        QCOMPARE(ReadBytes(fileName), file);

        Draft back = Held();
        // Held() fills only the four texts. Old values here show that a load clears further fields
        // which the file does not name.
        back.tags = {u"old"_s};
        back.excerpt = u"old"_s;
        LoadDraft(fileName, back);
        QCOMPARE(back.title, draft.title);
        // Compared without folding line ends, because the bodies in these rows use CR LF
        // throughout.
        QCOMPARE(back.body, draft.body);
        QCOMPARE(back.categories, draft.categories);
        QCOMPARE(back.tags, draft.tags);
        QCOMPARE(back.excerpt, draft.excerpt);
        QCOMPARE(back.publishDate, draft.publishDate);
        QCOMPARE(back.format, draft.format);
    }

    // Only the block as it is written counts; anything else after the body stays body text.
    void anotherEndingStaysBody_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("no closing line") << QByteArray("T\nm\nM\n<!-- quillstep entry fields\ntags: a\n");
        QTest::newRow("unknown line") << QByteArray("T\nm\nM\n<!-- quillstep entry fields\nmood: a\n-->\n");
        // A save writes categories before tags, so the reversed order is not taken for a block.
        QTest::newRow("fields out of order")
            << QByteArray("T\nm\nM\n<!-- quillstep entry fields\ntags: a\ncategories: b\n-->\n");
        QTest::newRow("names not as written")
            << QByteArray("T\nm\nM\n<!-- quillstep entry fields\ntags: a,b\n-->\n");
        QTest::newRow("a date that is no date")
            << QByteArray("T\nm\nM\n<!-- quillstep entry fields\npublish date: soon\n-->\n");
        // The opening line is read as the mood and "-->" as the music, which leaves an empty body.
        // A block can only begin after the first three lines.
        QTest::newRow("block in place of the music") << QByteArray("T\n<!-- quillstep entry fields\n-->\n");
        // HTML is expressed by leaving the format line out, so a line that names it is not in the
        // written form.
        QTest::newRow("another format")
            << QByteArray("T\nm\nM\n<!-- quillstep entry fields\nformat: html\n-->\n");
        // The format comes last in a written block, after the tags.
        QTest::newRow("format before the other fields")
            << QByteArray("T\nm\nM\n<!-- quillstep entry fields\nformat: markdown\ntags: a\n-->\n");
        QTest::newRow("format in other letters")
            << QByteArray("T\nm\nM\n<!-- quillstep entry fields\nformat: Markdown\n-->\n");
        // The block has to be the very end of the file; one more line turns all of it into body
        // text.
        QTest::newRow("lines after the block")
            << QByteArray("T\nm\nM\n<!-- quillstep entry fields\ntags: a\n-->\nmore\n");
    }

    void anotherEndingStaysBody()
    {
        QFETCH(QByteArray, file);
        const QString fileName = m_dir.filePath(u"other.blog"_s);
        WriteBytes(fileName, file);
        Draft draft = Held();
        LoadDraft(fileName, draft);
        QStringList lines = QString::fromUtf8(file).split(u'\n');
        // The rows end in LF, so the split leaves an empty last piece that is no line.
        // "T\nm\nM\nx\n" gives five pieces, four lines and the body "x".
        lines.removeLast();
        QCOMPARE(draft.body, lines.mid(3).join(u"\r\n"_s));
        QVERIFY(draft.tags.isEmpty());
        QVERIFY(draft.categories.isEmpty());
        QVERIFY(!draft.publishDate.isValid());
        QCOMPARE(draft.format, EntryFormat::Html);

        // Saved again, the file is the same lines.
        SaveDraft(fileName, draft);
        // With fewer than three lines the draft would keep texts from Held() and save them as
        // well, so the bytes could not match.
        if (lines.size() >= 3)
            QCOMPARE(ReadBytes(fileName), file.replace("\n", "\r\n"));
    }

    void fileErrorsLeaveTheEntryAndTheOldFile()
    {
        Draft draft = Held();
        const QString missing = m_dir.filePath(u"missing.blog"_s);
        try {
            LoadDraft(missing, draft);
            // QFAIL returns from the test, so a load that does not throw cannot pass unnoticed.
            QFAIL("no error for a missing file");
        } catch (const EFileError &error) {
            QVERIFY2(error.Message().startsWith(u"Cannot open file \"%1\". "_s.arg(missing)),
                     qPrintable(error.Message()));
        }
        // A failed load must not leave the draft half changed.
        QCOMPARE(draft.title, Held().title);
        QCOMPARE(draft.body, Held().body);

        // The parent folder does not exist, and a save is expected to fail instead of creating it.
        const QString uncreatable = m_dir.filePath(u"no such folder/draft.blog"_s);
        try {
            SaveDraft(uncreatable, draft);
            QFAIL("no error for an uncreatable file");
        } catch (const EFileError &error) {
            QVERIFY2(error.Message().startsWith(u"Cannot create file \"%1\". "_s.arg(uncreatable)),
                     qPrintable(error.Message()));
        }

        // A folder where the file should go: the save fails and the folder is untouched.
        const QString folder = m_dir.filePath(u"folder.blog"_s);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY_THROWS_EXCEPTION(EFileError, SaveDraft(folder, draft));
        QVERIFY(QFileInfo(folder).isDir());
    }
};

// No window is needed here, so the tests run on a plain QCoreApplication. The .moc file is
// included because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestDraftFile)
#include "tst_draftfile.moc"
