/*
 * Pins down how text files are decoded, split into lines, written, read back and refused. Decoding
 * starts from raw bytes: UTF-16 counts only behind its byte order mark, UTF-8 must be valid
 * throughout, and Windows-1252 takes whatever fits neither. Writing is compared both as bytes on
 * disk and as text read back, so a matching error in the two directions cannot hide. Qt Test runs
 * a slot once for each row of the slot of the same name ending in _data. The refusal test depends
 * on its order: the probe watches during the read and is set up anew before the write.
 */
#include "core/common/FileError.h"
#include "core/common/TextFile.h"

#include "FifoProbe.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestTextFile : public QObject
{
    Q_OBJECT

private slots:
    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII") << QByteArray("plain") << u"plain"_s;
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80")
                               << u"caf\u00E9 \u20AC \U0001F600"_s;
        QTest::newRow("UTF-8 with byte order mark") << QByteArray("\xEF\xBB\xBFx") << u"x"_s;
        // Bytes 80 to 9F are where Windows-1252 departs from Latin-1, which has control characters
        // there: 80 is the euro sign and 85 the ellipsis.
        QTest::newRow("Windows-1252") << QByteArray("\x80 \x85 \x8A \x93q\x94 \x99 \x9F")
                                      << u"\u20AC \u2026 \u0160 \u201Cq\u201D \u2122 \u0178"_s;
        QTest::newRow("Latin-1 range") << QByteArray("\xA3\xE9\xFF") << u"\u00A3\u00E9\u00FF"_s;
        // A single-byte letter at the very end looks like the start of a UTF-8 sequence.
        QTest::newRow("Windows-1252 ending in an accented letter") << QByteArray("Caf\xE9") << u"Caf\u00E9"_s;
        // E2 82 could begin the three bytes of a euro sign, E2 82 AC, but the last is missing. The
        // text is therefore read byte by byte, E2 as â and 82 as a low quotation mark.
        QTest::newRow("Windows-1252 ending in a lead byte pair")
            << QByteArray("x\xE2\x82") << u"x\u00E2\u201A"_s;
        // The choice is made for the whole text: the lone E9 also turns the valid pair C3 A9 into
        // two characters instead of é.
        QTest::newRow("mostly UTF-8 with one stray byte")
            << QByteArray("\xC3\xA9 \xE9") << u"\u00C3\u00A9 \u00E9"_s;
        // UTF-16 behind its byte order mark, in either byte order.
        QTest::newRow("UTF-16 little-endian") << QByteArray("\xFF\xFE"
                                                            "a\0\xE9\0\xAC\x20\r\0\n\0\x3D\xD8\x00\xDE",
                                                            16)
                                              << u"a\u00E9\u20AC\r\n\U0001F600"_s;
        // The length is given because the data holds zero bytes, at which a plain C string would
        // end: two bytes of mark and seven units of two bytes make 16. The last two units, D83D
        // and DE00, form one emoji.
        QTest::newRow("UTF-16 big-endian") << QByteArray("\xFE\xFF"
                                                         "\0a\0\xE9\x20\xAC\0\r\0\n\xD8\x3D\xDE\x00",
                                                         16)
                                           << u"a\u00E9\u20AC\r\n\U0001F600"_s;
        QTest::newRow("UTF-16, only the byte order mark") << QByteArray("\xFF\xFE") << QString();
        // Only the first mark is dropped; the next one stays in the text as U+FEFF.
        QTest::newRow("UTF-16, a second mark is a character")
            << QByteArray("\xFF\xFE\xFF\xFEx\0", 6) << u"\uFEFFx"_s;
        QTest::newRow("UTF-16 with NUL characters")
            << QByteArray("\xFF\xFE\0\0a\0", 6) << QString(QChar(0)) + u"a"_s;
        // Not UTF-16 after all: an odd number of bytes or a lone half of a surrogate pair.
        QTest::newRow("mark and an odd byte count is Windows-1252") << QByteArray("\xFF\xFE"
                                                                                  "abc")
                                                                    << u"\u00FF\u00FEabc"_s;
        // 3D D8 is the first half of a surrogate pair with nothing after it, so all six bytes
        // become single characters, the zero byte included. The literal is split after FE because
        // the a that follows is a hex digit and would join the escape.
        QTest::newRow("mark and a lone surrogate is Windows-1252")
            << QByteArray("\xFF\xFE"
                          "a\0\x3D\xD8",
                          6)
            << u"\u00FF\u00FEa"_s + QChar(0) + u"=\u00D8"_s;
    }

    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(TextFile::Decode(bytes), text);
    }

    void splitLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("one line, no end") << u"a"_s << QStringList{u"a"_s};
        // A line end closes a line and does not open another, so there is no empty entry after the
        // last one.
        QTest::newRow("one line ended") << u"a\r\n"_s << QStringList{u"a"_s};
        QTest::newRow("only a line end") << u"\r\n"_s << QStringList{QString()};
        QTest::newRow("CR, LF, CR LF") << u"a\rb\nc\r\nd"_s << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
        // Only CR followed by LF counts as one end. In the reverse order each ends a line, which
        // leaves an empty line between a and b.
        QTest::newRow("LF CR is two line ends") << u"a\n\rb"_s << QStringList{u"a"_s, QString(), u"b"_s};
        // Four line ends give four entries, three of them empty; the last end again adds none.
        QTest::newRow("empty lines kept")
            << u"\r\n\r\nx\r\n\r\n"_s << QStringList{QString(), QString(), u"x"_s, QString()};
    }

    void splitLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(TextFile::SplitLines(text), lines);
    }

    void writeThenRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("plain") << u"a\r\n"_s << QByteArray("a\r\n");
        // Reading drops one byte order mark, so the one that is part of the text gets a second.
        QTest::newRow("text starting with U+FEFF") << u"\uFEFFa\r\n"_s
                                                   << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                                                                 "a\r\n");
        QTest::newRow("U+FEFF inside") << u"a\uFEFF"_s << QByteArray("a\xEF\xBB\xBF");
    }

    void writeThenRead()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, file);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString fileName = dir.filePath(u"text.txt"_s);
        TextFile::WriteText(fileName, text);
        QFile written(fileName);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // Checked as bytes first, because reading back alone would not show a missing second mark.
        QCOMPARE(written.readAll(), file);
        QCOMPARE(TextFile::ReadText(fileName), text);
    }

    void writeLinesEndsEveryLineWithCrLf()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString fileName = dir.filePath(u"lines.txt"_s);
        // The last line gets its CR LF too, and reading must not turn that into a fourth line. The
        // pound sign is stored as the UTF-8 bytes C2 A3.
        TextFile::WriteLines(fileName, {u"\u00A3"_s, QString(), u"last"_s});
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("\xC2\xA3\r\n\r\nlast\r\n"));
        QCOMPARE(TextFile::ReadLines(fileName), QStringList({u"\u00A3"_s, QString(), u"last"_s}));
    }

    // A named pipe or a folder in place of a file is refused by name, without being opened (a pipe
    // would hold the reader until something writes into it) and without being replaced.
    void notRegularFilesAreRefused_data()
    {
        QTest::addColumn<bool>("pipe");
        QTest::newRow("named pipe") << true;
        QTest::newRow("folder") << false;
    }

    void notRegularFilesAreRefused()
    {
        QFETCH(bool, pipe);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString fileName = dir.filePath(u"stored"_s);
        FifoProbe probe;
        if (pipe) {
            // Not every system or file system can make named pipes, so this row is skipped there;
            // the folder row still runs.
            if (!probe.Make(fileName))
                QSKIP("named pipes cannot be made here");
        } else {
            QVERIFY(QDir().mkdir(fileName));
        }
        QVERIFY(TextFile::IsNotRegularFile(fileName));
        // A missing path is not refused, otherwise writing could never create a new file.
        QVERIFY(!TextFile::IsNotRegularFile(dir.filePath(u"missing"_s)));

        // Watching covers just the read, so that an opening of the pipe by ReadText is what gets
        // recorded.
        probe.WatchReaders();
        // Stays empty if nothing is thrown, so a read that went through fails at the message
        // comparison below.
        QString readError;
        try {
            TextFile::ReadText(fileName);
        } catch (const EFileError &error) {
            readError = error.Message();
        }
        probe.StopWatchingReaders();
        QCOMPARE(probe.Opened(), QStringList());
        QCOMPARE(readError, u"Cannot open file \"%1\". It is not a regular file"_s.arg(fileName));

        // Opening a pipe for writing normally waits until someone has it open for reading, so the
        // write attempt gets a different arrangement from the read.
        probe.HoldReadEnds();
        QString writeError;
        try {
            TextFile::WriteText(fileName, u"text"_s);
        } catch (const EFileError &error) {
            writeError = error.Message();
        }
        QCOMPARE(writeError, u"Cannot create file \"%1\". It is not a regular file"_s.arg(fileName));
        QCOMPARE(probe.WrittenOver(), QStringList());
        // The pipe or folder is still in place: the refused write did not put a regular file where
        // it was.
        QVERIFY(TextFile::IsNotRegularFile(fileName));
    }
};

// No widgets are used, so this macro creates only a QCoreApplication and the tests run without a
// display.
QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
