/*
 * Checks how address book lines are split into fields, sorted, saved and read back. Lines go in as
 * strings or as bytes put into a file, and come out as entry fields, as the order of Names, or as
 * the exact bytes that SaveToFile leaves. Most tests share one temporary folder and keep apart by
 * file name. The expected sort orders rest on the French default locale that initTestCase sets
 * before any test runs. Tests with several cases take their rows from the slot of the same name
 * ending in _data.
 */
#include "core/common/FileError.h"
#include "core/store/AddressBook.h"

#include "FifoProbe.h"
#include "TestFiles.h"

#include <QtTest>

#include <numeric>

using namespace Qt::StringLiterals;

namespace {

using TestFiles::ReadBytes;
using TestFiles::WriteBytes;

// Gives the names in the order the entries have at the moment, so one comparison checks both the
// sorting and the number of entries. An entry without a name yields an empty string and is not
// skipped.
QStringList Names(const TAddressBook &book)
{
    QStringList names;
    for (const auto &entry : book.entries)
        names.append(entry->name);
    return names;
}

} // namespace

// Qt Test runs the private slots as tests in the order they are declared. A failing QVERIFY or
// QCOMPARE returns from its slot, so the checks after it do not run and anything a test changes
// globally needs a guard.
class TestAddressBook : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object and is removed with its contents. Names such as "no such
    // file" must never be created in it, as emptyAndMissingFiles relies on their absence.
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // When initTestCase fails, Qt Test runs none of the tests, so they need not check the
        // folder again.
        QVERIFY(m_dir.isValid());
        // Sorting follows the user's locale; fix one so that accented names have a known place.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }

    // Each row gives a line, the four fields read from it and the line written from those fields.
    // The written form has a separator after each of the four fields, however many the input had.
    void parseLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields"); // name, liveJournal, modblog, url
        QTest::addColumn<QString>("written");

        QTest::newRow("four fields, third empty") << u"Bob::-::bobby::-::::-::site::-::"_s
                                                  << QStringList{u"Bob"_s, u"bobby"_s, QString(), u"site"_s}
                                                  << u"Bob::-::bobby::-::::-::site::-::"_s;
        // A line with fewer separators keeps every field it has, the last one without a separator too.
        QTest::newRow("last field without separator")
            << u"Bob::-::bobby"_s << QStringList{u"Bob"_s, u"bobby"_s, QString(), QString()}
            << u"Bob::-::bobby::-::::-::::-::"_s;
        // No separator is found, so the whole line becomes the name and the other three fields
        // stay empty.
        QTest::newRow("no separator: a name alone")
            << u"Carol"_s << QStringList{u"Carol"_s, QString(), QString(), QString()}
            << u"Carol::-::::-::::-::::-::"_s;
        QTest::newRow("third field without separator")
            << u"Bob::-::bobby::-::bm"_s << QStringList{u"Bob"_s, u"bobby"_s, u"bm"_s, QString()}
            << u"Bob::-::bobby::-::bm::-::::-::"_s;
        QTest::newRow("url without separator")
            << u"Ann::-::::-::::-::http://ann.example/"_s
            << QStringList{u"Ann"_s, QString(), QString(), u"http://ann.example/"_s}
            << u"Ann::-::::-::::-::http://ann.example/::-::"_s;
        QTest::newRow("two separators, then nothing")
            << u"Bob::-::bobby::-::"_s << QStringList{u"Bob"_s, u"bobby"_s, QString(), QString()}
            << u"Bob::-::bobby::-::::-::::-::"_s;
        // The line ends in "::-", three of the five characters of a separator. That tail is
        // dropped, so the field is "boblj" and not "boblj::-".
        QTest::newRow("separator cut short at the end")
            << u"Bob::-::boblj::-"_s << QStringList{u"Bob"_s, u"boblj"_s, QString(), QString()}
            << u"Bob::-::boblj::-::::-::::-::"_s;
        QTest::newRow("separator cut short by one character")
            << u"Bob::-::boblj::-:"_s << QStringList{u"Bob"_s, u"boblj"_s, QString(), QString()}
            << u"Bob::-::boblj::-::::-::::-::"_s;
        // A single colon at the end is not taken for a separator cut short. Written, "http:" and
        // its separator join to "http:::-::"; the first full separator in that starts at the
        // second colon, so the field reads back as "http:".
        QTest::newRow("colons ending the last field stay")
            << u"Ann::-::::-::::-::http:"_s << QStringList{u"Ann"_s, QString(), QString(), u"http:"_s}
            << u"Ann::-::::-::::-::http:::-::"_s;
        // The line starts with a separator, so the text before it, the name, is empty and "lj" is
        // the second field.
        QTest::newRow("empty name, then a field without separator")
            << u"::-::lj"_s << QStringList{QString(), u"lj"_s, QString(), QString()}
            << u"::-::lj::-::::-::::-::"_s;
        // QCOMPARE treats a null QString and an empty one as equal, so these rows do not say which
        // of the two an empty field holds.
        QTest::newRow("empty line") << QString() << QStringList{QString(), QString(), QString(), QString()}
                                    << u"::-::::-::::-::::-::"_s;
        // "e" and "f" are lost for good: they are in no field, so they are missing from the
        // written line too.
        QTest::newRow("text after the fourth separator is ignored")
            << u"a::-::b::-::c::-::d::-::e::-::f"_s << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}
            << u"a::-::b::-::c::-::d::-::"_s;
        // The characters & < > are stored as they are, since this format has no escaping.
        QTest::newRow("only name and url")
            << u"Ann::-::::-::::-::http://ann.example/?a=1&b=<2>::-::"_s
            << QStringList{u"Ann"_s, QString(), QString(), u"http://ann.example/?a=1&b=<2>"_s}
            << u"Ann::-::::-::::-::http://ann.example/?a=1&b=<2>::-::"_s;
        QTest::newRow("blanks kept") << u" Bob ::-:: b ::-::::-::::-::"_s
                                     << QStringList{u" Bob "_s, u" b "_s, QString(), QString()}
                                     << u" Bob ::-:: b ::-::::-::::-::"_s;
        // "::-b" begins like a separator but does not finish as one, so the search goes on to the
        // next full one and the name is "a::-b". Only at the end of the line is such a piece
        // dropped.
        QTest::newRow("partial separator stays in the field")
            << u"a::-b::-::c::-::"_s << QStringList{u"a::-b"_s, u"c"_s, QString(), QString()}
            << u"a::-b::-::c::-::::-::::-::"_s;
    }

    void parseLine()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, fields);
        QFETCH(QString, written);
        const TAddressBookEntry entry(line);
        QCOMPARE(QStringList({entry.name, entry.liveJournal, entry.modblog, entry.url}), fields);
        QCOMPARE(entry.ToLine(), written);
        // What is written reads back as the same entry.
        const TAddressBookEntry again(written);
        // Comparing with the same expected fields shows that adding the missing separators did not
        // change the meaning of the line.
        QCOMPARE(QStringList({again.name, again.liveJournal, again.modblog, again.url}), fields);
    }

    // An entry made without a line writes the same four separators as one made from an empty line.
    void emptyEntry()
    {
        const TAddressBookEntry entry;
        QCOMPARE(entry.ToLine(), u"::-::::-::::-::::-::"_s);
    }

    void loadSortsAndKeepsEveryLine()
    {
        const QString fileName = m_dir.filePath(u"addressbook"_s);
        // Mixed line ends, an empty line, names differing only in case, and no line end at the end.
        WriteBytes(fileName,
                   "bob::-::b::-::::-::::-::\r\nAlice::-::a::-::::-::::-::\n\rZed::-::::-::::-::::-::\r"
                   "\xC3\xA9mile::-::::-::::-::::-::\r\nBOB::-::B2::-::::-::::-::");
        const TAddressBook book(fileName);
        // The lines are bob, Alice, an empty one, Zed, émile and BOB. "\r\n" counts as one line
        // end, whereas in "\n\r" the "\n" ends Alice's line and the "\r" ends an empty one.
        QCOMPARE(book.entries.size(), size_t(6));
        const QStringList names = Names(book);
        QCOMPARE(names.first(), QString()); // the empty line stays, as an entry without a name
        QCOMPARE(names.at(1), u"Alice"_s);
        // Either order of the two passes, but both spellings must be there once each: the expected
        // pair is chosen by which one came first. The order of names that collate alike is pinned
        // down in sortFollowsTheLocaleCollation.
        QCOMPARE(QStringList({names.at(2), names.at(3)}).join(u','),
                 names.at(2) == u"bob"_s ? u"bob,BOB"_s : u"BOB,bob"_s);
        QCOMPARE(names.at(4), u"\u00E9mile"_s); // locale-aware: é sorts with e, before z
        QCOMPARE(names.at(5), u"Zed"_s);
        // Index 1 because the nameless entry comes first. This shows that the other fields moved
        // along with the name.
        QCOMPARE(book.entries[1]->liveJournal, u"a"_s);
    }

    // The book's order is that of the locale's case-insensitive collation, names that collate alike
    // keeping their order in the file, in the C locale as well as in others.
    void sortFollowsTheLocaleCollation_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("C") << QLocale(QLocale::C);
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::France);
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany);
        // Swedish places å and ö after z, while French and German keep them near a and o, so the
        // same names need a different order here.
        QTest::newRow("Swedish") << QLocale(QLocale::Swedish, QLocale::Sweden);
    }

    // Each line carries its original index in the second field. After sorting, the indexes show
    // where every name came from, even among names that collate alike.
    void sortFollowsTheLocaleCollation()
    {
        QFETCH(QLocale, locale);
        // A default-constructed QLocale is a copy of the current default, so this must come before
        // setDefault.
        const QLocale previous;
        QLocale::setDefault(locale);
        // Puts the default back on every way out, including the early return of a failing check;
        // otherwise the later tests would sort by this row's locale.
        const auto restore = qScopeGuard([&previous] { QLocale::setDefault(previous); });

        QStringList names{
            u"zed"_s,  u"Bob"_s, u"bob"_s,         u"BOB"_s,     u"\u00C9mile"_s, u"emile"_s, u"\u00E9mile"_s,
            QString(), u"Zed"_s, u"stra\u00DFe"_s, u"strasse"_s, u"\u00E5sa"_s,   u"asa"_s,   u"10"_s,
            u"9"_s,    u"a b"_s, u"a-b"_s,         u"ab"_s,      u"\u00D6rn"_s,   u"orn"_s,   u"Zoe"_s};
        // 37 and 60 share no factor, so i * 37 % 60 gives each number from 0 to 59 once, out of
        // order: friend000, friend037, friend014, friend051 and so on.
        for (int i = 0; i < 60; ++i)
            names.append(u"friend%1"_s.arg((i * 37) % 60, 3, 10, QChar(u'0')));
        // The name at index 2, for example, becomes "bob::-::2::-::::-::::-::".
        QStringList lines;
        for (int i = 0; i < names.size(); ++i)
            lines.append(names.at(i) + u"::-::"_s + QString::number(i) + u"::-::::-::::-::"_s);
        TAddressBook book;
        book.LoadLines(lines);

        QCollator collator(locale);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        QList<int> expected(names.size());
        std::iota(expected.begin(), expected.end(), 0);
        // Sorts indexes instead of names. The sort must be stable: where the collator finds Bob,
        // bob and BOB equal, their indexes 1, 2 and 3 stay in that order, and the book must do the
        // same.
        std::stable_sort(expected.begin(), expected.end(),
                         [&](int a, int b) { return collator.compare(names.at(a), names.at(b)) < 0; });
        QList<int> actual;
        for (const auto &entry : book.entries)
            actual.append(entry->liveJournal.toInt());
        QCOMPARE(actual, expected);
    }

    void saveSortsAndWritesLines()
    {
        TAddressBook book;
        // Adds straight to the entries without sorting, so the book is out of order until it is
        // saved.
        const auto add = [&book](const QString &line) {
            book.entries.push_back(std::make_unique<TAddressBookEntry>(line));
        };
        add(u"Zed::-::z::-::::-::::-::"_s);
        add(u"bob::-::::-::mb::-::::-::"_s);
        add(u"Aaron::-::::-::::-::http://a.example::-::"_s); // appended last, as the page does
        const QString fileName = m_dir.filePath(u"saved"_s);
        book.SaveToFile(fileName);
        // Saving sorts the book in memory as well as the file, so positions of entries held from
        // before the save may no longer fit.
        QCOMPARE(Names(book), QStringList({u"Aaron"_s, u"bob"_s, u"Zed"_s}));
        // Every line ends in "\r\n", the last one too.
        QCOMPARE(ReadBytes(fileName), QByteArray("Aaron::-::::-::::-::http://a.example::-::\r\n"
                                                 "bob::-::::-::mb::-::::-::\r\n"
                                                 "Zed::-::z::-::::-::::-::\r\n"));

        const TAddressBook back(fileName);
        QCOMPARE(Names(back), Names(book));
        QCOMPARE(back.entries[2]->liveJournal, u"z"_s);
    }

    void emptyAndMissingFiles()
    {
        // A missing file is no error: the constructor throws nothing and the book is empty.
        const TAddressBook missing(m_dir.filePath(u"no such file"_s));
        QVERIFY(missing.entries.empty());

        // An empty book still creates its file, with no bytes in it. Reading no bytes gives no
        // entries, unlike an empty line in a file with text, which gives a nameless entry.
        TAddressBook empty;
        const QString fileName = m_dir.filePath(u"empty"_s);
        empty.SaveToFile(fileName);
        QVERIFY(QFile::exists(fileName));
        QCOMPARE(ReadBytes(fileName), QByteArray());
        QVERIFY(TAddressBook(fileName).entries.empty());
    }

    void nonAsciiIsUtf8AndOldFilesAreWindows1252()
    {
        const QString fileName = m_dir.filePath(u"utf8"_s);
        TAddressBook book;
        book.entries.push_back(
            std::make_unique<TAddressBookEntry>(u"J\u00F6rg \u20AC::-::j::-::::-::::-::"_s));
        book.SaveToFile(fileName);
        // ö takes two bytes and the euro sign three in UTF-8, and no byte order mark is written in
        // front.
        QCOMPARE(ReadBytes(fileName), QByteArray("J\xC3\xB6rg \xE2\x82\xAC::-::j::-::::-::::-::\r\n"));

        const QString oldFile = m_dir.filePath(u"cp1252"_s);
        // 0xF6 followed by "r" is not valid UTF-8. The bytes 0x80, 0x93 and 0x94 are the euro sign
        // and curly quotes in Windows-1252 but control characters in Latin-1, so they tell these
        // two apart.
        WriteBytes(oldFile, "J\xF6rg \x80 \x93q\x94::-::j::-::::-::::-::\r\n");
        const TAddressBook old(oldFile);
        QCOMPARE(old.entries.size(), size_t(1));
        QCOMPARE(old.entries[0]->name, u"J\u00F6rg \u20AC \u201Cq\u201D"_s);
    }

    // UTF-16 files with a byte order mark, as Windows editors save "Unicode" text, in both byte orders.
    void utf16FilesAreRead_data()
    {
        QTest::addColumn<bool>("littleEndian");
        QTest::newRow("little-endian") << true;
        QTest::newRow("big-endian") << false;
    }

    void utf16FilesAreRead()
    {
        QFETCH(bool, littleEndian);
        const QString fileName = m_dir.filePath(u"utf16"_s);
        // Covers a character outside the basic plane, which needs a surrogate pair in UTF-16, and
        // a line holding only a name.
        WriteBytes(fileName,
                   TestFiles::Utf16WithBom(u"Zo\u00EB::-::zoe::-::::-::http://zo\u00EB.example/::-::\r\n"
                                           "Carol\r\n\U0001F600::-::smile::-::::-::::-::\r\n"_s,
                                           littleEndian));
        TAddressBook book(fileName);
        QCOMPARE(Names(book), QStringList({u"\U0001F600"_s, u"Carol"_s, u"Zo\u00EB"_s}));
        QCOMPARE(book.entries[0]->liveJournal, u"smile"_s);
        QCOMPARE(book.entries[2]->url, u"http://zo\u00EB.example/"_s);

        // Saved again in the program's own format.
        book.SaveToFile(fileName);
        // The bytes are the same for both byte orders: UTF-8 without a mark, with Carol's line
        // filled up to four separators.
        QCOMPARE(ReadBytes(fileName),
                 QByteArray("\xF0\x9F\x98\x80::-::smile::-::::-::::-::\r\n"
                            "Carol::-::::-::::-::::-::\r\n"
                            "Zo\xC3\xAB::-::zoe::-::::-::http://zo\xC3\xAB.example/::-::\r\n"));
    }

    // Files that cannot be read as an address book: the error names the file and says why; a
    // named pipe is never opened.
    void unreadableFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: a named pipe
        QTest::addColumn<QString>("reason");
        // The length is passed because a plain string would end at the NUL. The 14 bytes reach
        // past the NUL, 0x01 and 0xFF.
        QTest::newRow("binary data") << QByteArray("Bob::-::\0\x01\xFF::-::\r\n", 14)
                                     << u"It is not a text file"_s;
        // Ten characters in little-endian order, so every second byte is NUL. Without a mark the
        // text is not recognised as UTF-16 and counts as binary.
        QTest::newRow("UTF-16 without byte order mark")
            << QByteArray("B\0o\0b\0:\0:\0-\0:\0:\0\r\0\n\0", 20) << u"It is not a text file"_s;
        QTest::newRow("named pipe") << QByteArray() << u"It is not a regular file"_s;
    }

    // Runs the same steps for plain files and for a pipe. The folder is new for each row, so the
    // path is free when the pipe or file is made.
    void unreadableFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString fileName = dir.filePath(u"addressbook"_s);
        FifoProbe probe;
        if (bytes.isEmpty()) {
            if (!probe.Make(fileName))
                QSKIP("named pipes cannot be made here");
        } else {
            WriteBytes(fileName, bytes);
        }
        // Watching must start before the book is constructed and stop after it, so that an opening
        // of the pipe in between is noticed.
        probe.WatchReaders();
        // Stays empty when nothing is thrown, so the comparison below also fails if the file is
        // accepted.
        QString message;
        try {
            TAddressBook book(fileName);
        } catch (const EFileError &error) {
            message = error.Message();
        }
        probe.StopWatchingReaders();
        // Passing both values in one arg call replaces them together, so a percent sign in the
        // path cannot be taken for a placeholder.
        QCOMPARE(message, u"Cannot open file \"%1\". %2"_s.arg(fileName, reason));
        QCOMPARE(probe.Opened(), QStringList());
    }

    void fileErrors()
    {
        // A folder in place of the file: it exists but cannot be read.
        const QString folder = m_dir.filePath(u"folder"_s);
        QVERIFY(QDir().mkpath(folder));
        try {
            TAddressBook book(folder);
            // Reached only when the constructor did not throw.
            QFAIL("no error for an unreadable file");
        } catch (const EFileError &error) {
            QVERIFY2(error.Message().startsWith(u"Cannot open file \"%1\". "_s.arg(folder)),
                     qPrintable(error.Message()));
        }

        TAddressBook book;
        // The parent folder is missing, and SaveToFile must report that instead of creating it.
        const QString uncreatable = m_dir.filePath(u"no such folder/addressbook"_s);
        try {
            book.SaveToFile(uncreatable);
            QFAIL("no error for an uncreatable file");
        } catch (const EFileError &error) {
            QVERIFY2(error.Message().startsWith(u"Cannot create file \"%1\". "_s.arg(uncreatable)),
                     qPrintable(error.Message()));
        }
    }
};

// Runs on a QCoreApplication, so no display is needed. The .moc include after it is required
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestAddressBook)
#include "tst_addressbook.moc"
