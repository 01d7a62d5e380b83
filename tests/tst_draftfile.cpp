/*
 * Checks how a draft of title, mood, music and body becomes bytes on disk and comes back. The save
 * rows compare the file byte for byte and then load it again. The load rows start from a filled
 * draft, so a field that the file does not reach shows up as unchanged. The last test takes paths
 * that cannot be opened or created and expects an EFileError.
 */
#include "core/common/FileError.h"
#include "core/store/DraftFile.h"

#include "TestFiles.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using TestFiles::ReadBytes;
using TestFiles::WriteBytes;

// Every field holds text, so a field that was left alone can be told from one that was set to
// empty.
Draft Held()
{
    return Draft{u"old title"_s, u"old mood"_s, u"old music"_s, u"old\r\nbody"_s};
}

} // namespace

// Makes Draft usable as a test data column. The macro specialises a Qt template, so it has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Draft)

class TestDraftFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void saveWritesTheLines_data()
    {
        QTest::addColumn<Draft>("draft");
        QTest::addColumn<QByteArray>("file");
        // An empty body adds no fourth line, not even an empty one.
        QTest::newRow("empty body: exactly three lines")
            << Draft{u"Title"_s, u"happy"_s, u"Song"_s, QString()}
            << QByteArray("Title\r\nhappy\r\nSong\r\n");
        QTest::newRow("everything empty") << Draft{} << QByteArray("\r\n\r\n\r\n");
        // CR LF, a lone LF and a lone CR each count as one line break and are written as CR LF.
        // The blanks before "two" are kept.
        QTest::newRow("body lines, any line end")
            << Draft{u"T"_s, QString(), u"M"_s, u"<p>one</p>\r\n  two\nthree\rfour"_s}
            << QByteArray("T\r\n\r\nM\r\n<p>one</p>\r\n  two\r\nthree\r\nfour\r\n");
        // The body splits into "a" and an empty line, and each gets its own CR LF, which gives
        // "a\r\n\r\n". Loading drops one closing break and so returns "a\r\n".
        QTest::newRow("body ending in a line break keeps its empty last line")
            << Draft{u"T"_s, u"m"_s, u"M"_s, u"a\r\n"_s} << QByteArray("T\r\nm\r\nM\r\na\r\n\r\n");
        QTest::newRow("UTF-8")
            << Draft{u"\u00A3 \u20AC"_s, u"\u263A"_s, u"Bj\u00F6rk"_s, u"caf\u00E9"_s}
            << QByteArray("\xC2\xA3 \xE2\x82\xAC\r\n\xE2\x98\xBA\r\nBj\xC3\xB6rk\r\ncaf\xC3\xA9\r\n");
        // The file starts with EF BB BF twice: the first is a byte order mark, the second is the
        // title's own character. With only one, the reader would take the title's character for
        // the mark.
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
        // The target starts with old text in all fields, so the empty fields of a draft must
        // really be overwritten to match.
        LoadDraft(fileName, back);
        QCOMPARE(back.title, draft.title);
        QCOMPARE(back.mood, draft.mood);
        QCOMPARE(back.music, draft.music);
        QString body = draft.body;
        // CR LF has to shrink to LF first; otherwise the CR step would turn each pair into two
        // breaks.
        body.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n').replace(u"\n"_s, u"\r\n"_s);
        QCOMPARE(back.body, body);
    }

    void loadChangesOnlyTheFieldsItReaches_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Draft>("expected");
        QTest::newRow("empty file changes nothing") << QByteArray() << Held();
        QTest::newRow("one line") << QByteArray("New title\r\n")
                                  << Draft{u"New title"_s, u"old mood"_s, u"old music"_s, u"old\r\nbody"_s};
        // The second line has no line end and still counts as a line.
        QTest::newRow("two lines") << QByteArray("New title\r\nsad")
                                   << Draft{u"New title"_s, u"sad"_s, u"old music"_s, u"old\r\nbody"_s};
        // Once the third line is there the body is replaced, here by nothing, while two lines
        // leave the old body in place.
        QTest::newRow("three lines empty the body")
            << QByteArray("t\nm\nmu\n") << Draft{u"t"_s, u"m"_s, u"mu"_s, QString()};
        QTest::newRow("empty third line still empties the body")
            << QByteArray("t\r\nm\r\n\r\n") << Draft{u"t"_s, u"m"_s, QString(), QString()};
        QTest::newRow("body with blanks and mixed line ends")
            << QByteArray("t\rm\r\nmu\n  indented\r\n\r\n\tlast")
            << Draft{u"t"_s, u"m"_s, u"mu"_s, u"  indented\r\n\r\n\tlast"_s};
        QTest::newRow("UTF-16 little-endian with byte order mark")
            << TestFiles::Utf16WithBom(u"T\u00EFtle\r\n\U0001F600\r\nM\r\nline 1\r\nline 2\r\n"_s, true)
            << Draft{u"T\u00EFtle"_s, u"\U0001F600"_s, u"M"_s, u"line 1\r\nline 2"_s};
        QTest::newRow("UTF-16 big-endian with byte order mark")
            << TestFiles::Utf16WithBom(u"T\nm\nmu\nb\u20AC"_s, false)
            << Draft{u"T"_s, u"m"_s, u"mu"_s, u"b\u20AC"_s};
        // These bytes are not valid UTF-8 and carry no mark. 0x80 must become the euro sign and
        // 0x93 a curly quote, which Latin-1 would not give.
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

    void fileErrorsLeaveTheEntryAndTheOldFile()
    {
        Draft draft = Held();
        const QString missing = m_dir.filePath(u"missing.blog"_s);
        try {
            LoadDraft(missing, draft);
            QFAIL("no error for a missing file");
        } catch (const EFileError &error) {
            QVERIFY2(error.Message().startsWith(u"Cannot open file \"%1\". "_s.arg(missing)),
                     qPrintable(error.Message()));
        }
        // The failed load must not have touched the caller's draft.
        QCOMPARE(draft.title, Held().title);
        QCOMPARE(draft.body, Held().body);

        // The parent folder does not exist, so creating the file fails.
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

QTEST_GUILESS_MAIN(TestDraftFile)
#include "tst_draftfile.moc"
