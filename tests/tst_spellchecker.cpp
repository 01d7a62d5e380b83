/*
 * Checks the spelling checker against small word lists written to a temporary folder, and at the
 * end against the shipped English list. A typical test writes the files, sets DictionaryPath and
 * UserDirectory, opens a dictionary by name and then asks about words; the paths have to be set
 * before opening. Added words live in memory until SpellShutdown, or a reopening through
 * SpellApplyOptions, writes them to the user list, while ignored words never reach the disk. The
 * set-up functions also take the configured name by reference and may replace it, so tests compare
 * the name as well as the options.
 */
#include "core/common/TextFile.h"
#include "core/edit/SpellChecker.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using TestFiles::ReadBytes;

// Creates missing parent folders and replaces an existing file. The bytes go out unchanged, as the
// file is not opened in text mode, so tests control line ends and encoding exactly. A failed open
// is recorded as a failure but leaves only this helper, not the calling test.
void WriteFile(const QString &fileName, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(fileName));
    file.write(bytes);
}

// An option set as the number it is stored as.
int N(TSpellCheckOptions options)
{
    // Plain ints let the data tables hold option sets in int columns and show readable numbers
    // when a comparison fails.
    return int(options.toInt());
}

} // namespace

// Qt Test runs a slot ending in _data first and then calls its namesake once per row. The tests
// build their own folder and checker, so rows do not influence one another.
class TestSpellChecker : public QObject
{
    Q_OBJECT

private slots:
    void optionSetsHaveTheirNumbers();
    void listDictionaries_data();
    void listDictionaries();
    void lastMatchingFileWinsAndCaseIsIgnored();
    void wordsAreLookedUpInLowerCase();
    void flags_data();
    void flags();
    void addWritesUserListOnlyWhenModified();
    void userDirectoryThatCannotBeCreated();
    void ignoreAllLastsForTheRun();
    void startUp_data();
    void startUp();
    void applyOptions_data();
    void applyOptions();
    void reopeningKeepsAddedWords();
    void findWords_data();
    void findWords();
    void suggestions();
    void suggestionsBuiltInTheBackground_data();
    void suggestionsBuiltInTheBackground();
    void shippedEnglishDictionary();
};

// Pins the numeric values, since a changed bit would give stored settings another meaning. The
// base set, 652, and the set the user can switch must not overlap: SpellApplyOptions combines the
// two, and a shared bit could then not be switched off.
void TestSpellChecker::optionSetsHaveTheirNumbers()
{
    QCOMPARE(N(DefaultSpellOptions), 701);
    QCOMPARE(N(NoDictionarySpellOptions), 668);
    QCOMPARE(N(BaseSpellOptions), 652);
    QCOMPARE(N(sscoTrimApostrophes), 1 << 10);
    QCOMPARE(UserSpellOptions & BaseSpellOptions, TSpellCheckOptions());
    QCOMPARE(TSpellChecker::Apostrophes, u"'`\u00B4"_s);
}

// A main list is named "name.x-x-x.dic", with a single character in each of the three places;
// letters do as well as digits. The listed name is the part before the first dot with its first
// letter capitalised.
void TestSpellChecker::listDictionaries_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("no files") << QStringList() << QStringList();
    QTest::newRow("only user lists") << QStringList{u"english.user.dic"_s, u"german.user.dic"_s}
                                     << QStringList();
    // The ending fits a main list, but the "user" part excludes the file, so a user list is never
    // offered as a dictionary.
    QTest::newRow("user list that looks like a main list")
        << QStringList{u"english.user.1-0-0.dic"_s} << QStringList();
    QTest::newRow("names capitalised and sorted")
        << QStringList{u"zulu.1-1-1.dic"_s, u"english.1-0-0.dic"_s, u"deutsch.a-b-c.dic"_s}
        << QStringList{u"Deutsch"_s, u"English"_s, u"Zulu"_s};
    // The digits differ as well as the case, so the three files can exist side by side even where
    // the file system ignores case.
    QTest::newRow("each name once, case ignored")
        << QStringList{u"english.1-0-0.dic"_s, u"English.2-0-0.dic"_s, u"ENGLISH.3-0-0.DIC"_s}
        << QStringList{u"English"_s};
    QTest::newRow("rest of the name as found")
        << QStringList{u"myWords.1-0-0.dic"_s} << QStringList{u"MyWords"_s};
    // The rest, "us.1-0-0.dic", still has the required ending, so the file counts, under the short
    // name "En".
    QTest::newRow("name ends at the first dot") << QStringList{u"en.us.1-0-0.dic"_s} << QStringList{u"En"_s};
    // Each file breaks one part of the pattern: no version, two places instead of three, two
    // characters in a place, another extension, and something after the extension.
    QTest::newRow("files that do not match the pattern")
        << QStringList{u"english.dic"_s, u"english.1-0.dic"_s, u"english.10-0-0.dic"_s,
                       u"english.1-0-0.txt"_s, u"english.1-0-0.dic.bak"_s}
        << QStringList();
}

void TestSpellChecker::listDictionaries()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, expected);
    // The "dict" subfolder is made only by writing a file into it, so the row without files also
    // covers a folder that does not exist.
    QTemporaryDir dir;
    for (const QString &file : files)
        WriteFile(dir.filePath(u"dict/"_s + file), "word\r\n");
    TSpellChecker spellcheck;
    spellcheck.DictionaryPath = dir.filePath(u"dict"_s);
    QCOMPARE(spellcheck.ListDictionaries(), expected);
    // Names as listed must be accepted back, although their capitals differ from the file names.
    for (const QString &name : expected)
        QVERIFY(spellcheck.HasDictionary(name));
}

// Two main lists share one name and hold different words, which shows which file was read. The
// lists are not merged: "beta" from 2-0-0 is known and "alpha" from 1-0-0 is not.
void TestSpellChecker::lastMatchingFileWinsAndCaseIsIgnored()
{
    QTemporaryDir dir;
    WriteFile(dir.filePath(u"english.1-0-0.dic"_s), "alpha\r\n");
    WriteFile(dir.filePath(u"English.2-0-0.dic"_s), "beta\r\n");
    WriteFile(dir.filePath(u"english.user.dic"_s), "gamma\r\n");
    TSpellChecker spellcheck;
    spellcheck.DictionaryPath = dir.path();
    spellcheck.UserDirectory = dir.path();

    QVERIFY(spellcheck.HasDictionary(u"ENGLISH"_s));
    // The whole name must match; a mere beginning or an empty name finds nothing.
    QVERIFY(!spellcheck.HasDictionary(u"engl"_s));
    QVERIFY(!spellcheck.HasDictionary(QString()));
    QCOMPARE(QFileInfo(spellcheck.DictionaryFile(u"english"_s)).fileName(), u"English.2-0-0.dic"_s);

    // OpenDictionary() without a name reports whether a dictionary is open.
    QVERIFY(!spellcheck.OpenDictionary());
    QVERIFY(spellcheck.OpenDictionaryByName(u"English"_s));
    QVERIFY(spellcheck.OpenDictionary());
    QVERIFY(!spellcheck.IsUnknownWord(u"beta"_s));
    QVERIFY(spellcheck.IsUnknownWord(u"alpha"_s));
    QVERIFY(!spellcheck.IsUnknownWord(u"gamma"_s)); // the user list "english.user.dic" came with it

    // A failed open must not close what is already in use, so the state and the name are those of
    // the earlier dictionary.
    QVERIFY(!spellcheck.OpenDictionaryByName(u"missing"_s));
    QVERIFY(spellcheck.OpenDictionary());
    QCOMPARE(spellcheck.DictionaryName(), u"English"_s);
}

void TestSpellChecker::wordsAreLookedUpInLowerCase()
{
    QTemporaryDir dir;
    // The literal is split after \x9F because the following "e" is a hex digit and would be taken
    // into the escape. The content mixes a capital, an empty line, a non-ASCII letter, surrounding
    // blanks and a bare line feed.
    WriteFile(dir.filePath(u"words.a-b-c.dic"_s), "Paris\r\n\r\nStra\xC3\x9F"
                                                  "e\r\n  hello  \n");
    WriteFile(dir.filePath(u"words.user.dic"_s), "Quillstep\r\n");
    TSpellChecker spellcheck;
    spellcheck.DictionaryPath = dir.path();
    spellcheck.UserDirectory = dir.path();
    QVERIFY(spellcheck.OpenDictionaryByName(u"words"_s));
    // Loading the user list is not a change; otherwise each shut-down would rewrite it.
    QVERIFY(!spellcheck.Modified());
    for (const QString &word :
         {u"Paris"_s, u"paris"_s, u"PARIS"_s, u"stra\u00DFe"_s, u"Hello"_s, u"quillstep"_s})
        QVERIFY2(!spellcheck.IsUnknownWord(word), qPrintable(word));
    QVERIFY(spellcheck.IsUnknownWord(u"Pariss"_s));
    // Three words of the main list and one of the user list; the empty line is not counted.
    QCOMPARE(spellcheck.WordCount(), 4);

    // A list written by an old Windows version (Windows-1252) reads the same.
    WriteFile(dir.filePath(u"old.1-0-0.dic"_s), "caf\xE9\r\n");
    QVERIFY(spellcheck.OpenDictionaryByName(u"old"_s));
    QVERIFY(!spellcheck.IsUnknownWord(u"Caf\u00C9"_s));
}

void TestSpellChecker::flags_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("options");
    QTest::addColumn<bool>("unknown");

    // The base set leaves the user's switches off, so a row adds just the flag it is about.
    const int none = N(BaseSpellOptions);
    QTest::newRow("known word") << u"apple"_s << none << false;
    QTest::newRow("unknown word") << u"appel"_s << none << true;
    QTest::newRow("single char reported") << u"q"_s << none << true;
    QTest::newRow("single char ignored") << u"q"_s << (none | sscoIgnoreSingleChars) << false;
    // The flag is about exactly one character; two are looked up as usual.
    QTest::newRow("two chars not ignored") << u"qq"_s << (none | sscoIgnoreSingleChars) << true;
    QTest::newRow("digits reported") << u"mp3"_s << none << true;
    QTest::newRow("digits ignored") << u"mp3"_s << (none | sscoIgnoreWordsWithNumbers) << false;
    QTest::newRow("apostrophe inside") << u"don't"_s << none << false;
    // The list holds "don't" with the straight apostrophe. The three apostrophe characters are not
    // treated as equal in a lookup.
    QTest::newRow("acute accent is its own apostrophe") << u"don\u00B4t"_s << none << true;
    QTest::newRow("apostrophes at the ends kept") << u"'apple'"_s << none << true;
    // The two ends carry different apostrophe characters, and both are removed.
    QTest::newRow("apostrophes at the ends trimmed") << u"'apple`"_s << (none | sscoTrimApostrophes) << false;
    QTest::newRow("trim keeps inner apostrophe") << u"'don't'"_s << (none | sscoTrimApostrophes) << false;
    // Trimming comes before the length check: "'q'" has three characters, becomes "q" and is then
    // ignored as a single one. In the other order it would be reported.
    QTest::newRow("trimmed to one char")
        << u"'q'"_s << (none | sscoTrimApostrophes | sscoIgnoreSingleChars) << false;
    // Automatic checking decides when words are checked, not whether they are known, so "appel"
    // stays unknown with the default set too.
    QTest::newRow("auto check does not change lookups") << u"appel"_s << N(DefaultSpellOptions) << true;
}

void TestSpellChecker::flags()
{
    QFETCH(QString, word);
    QFETCH(int, options);
    QFETCH(bool, unknown);
    QTemporaryDir dir;
    WriteFile(dir.filePath(u"test.1-0-0.dic"_s), "apple\r\ndon't\r\n");
    TSpellChecker spellcheck;
    spellcheck.DictionaryPath = dir.path();
    spellcheck.UserDirectory = dir.path();
    // Options are set before a dictionary is opened and must outlast the opening, as the last
    // comparison depends on them.
    spellcheck.SetOptions(TSpellCheckOptions::fromInt(options));
    QVERIFY(!spellcheck.IsUnknownWord(word)); // no dictionary open: nothing is unknown
    QVERIFY(spellcheck.OpenDictionaryByName(u"test"_s));
    QCOMPARE(spellcheck.IsUnknownWord(word), unknown);
}

// Follows the modified flag through its cycle: clear after opening, set by AddWord, cleared by a
// successful write. The files on disk show at each stage whether SpellShutdown really wrote.
void TestSpellChecker::addWritesUserListOnlyWhenModified()
{
    QTemporaryDir dir;
    const QString dictFolder = dir.filePath(u"dict"_s);
    const QString userFolder = dir.filePath(u"user/nested/dict"_s);
    WriteFile(dictFolder + u"/English.1-0-0.dic"_s, "apple\r\n");
    TSpellChecker spellcheck;
    spellcheck.DictionaryPath = dictFolder;
    spellcheck.UserDirectory = userFolder;
    QVERIFY(spellcheck.OpenDictionaryByName(u"English"_s));
    // The signal is counted to make sure that each added word announces itself once.
    QSignalSpy changed(&spellcheck, &TSpellChecker::wordsChanged);

    SpellShutdown(spellcheck);
    QVERIFY(!QFileInfo::exists(userFolder)); // nothing added: nothing written

    spellcheck.AddWord(u"Quillstep"_s);
    spellcheck.AddWord(u"Blogroll"_s);
    QCOMPARE(changed.count(), 2);
    QVERIFY(spellcheck.Modified());
    QVERIFY(!spellcheck.IsUnknownWord(u"QUILLSTEP"_s));
    // The user list is named in lower case although the dictionary was opened as "English", so
    // differently written names lead to one file.
    const QString userFile = userFolder + u"/english.user.dic"_s;
    QCOMPARE(spellcheck.UserWordsFile(u"English"_s), userFile);
    QVERIFY(!QFileInfo::exists(userFile)); // only written at shut-down

    SpellShutdown(spellcheck);
    QVERIFY(!spellcheck.Modified());
    // The words are stored in lower case and sorted, not in the order of adding, with Windows line
    // ends. The nested user folder was created on the way.
    QCOMPARE(ReadBytes(userFile), QByteArray("blogroll\r\nquillstep\r\n"));

    // With the file deleted, a needless second write would show itself by bringing the file back.
    QFile::remove(userFile);
    SpellShutdown(spellcheck);
    QVERIFY(!QFileInfo::exists(userFile)); // unchanged since the last write

    // The next run reads the words back.
    TSpellChecker next;
    next.DictionaryPath = dictFolder;
    next.UserDirectory = userFolder;
    // Adding a word that is already there still marks the list as modified, so the deleted file is
    // written anew. It holds the full list from memory, "quillstep" included, and "blogroll" only
    // once. This must happen before "next" opens the dictionary, as that is when the user list is
    // read.
    spellcheck.AddWord(u"Blogroll"_s);
    SpellShutdown(spellcheck);
    QCOMPARE(ReadBytes(userFile), QByteArray("blogroll\r\nquillstep\r\n"));
    QVERIFY(next.OpenDictionaryByName(u"english"_s));
    QVERIFY(!next.IsUnknownWord(u"blogroll"_s));
    QVERIFY(!next.IsUnknownWord(u"Quillstep"_s));
    QVERIFY(next.IsUnknownWord(u"blogrol"_s));
}

// A plain file sits where the parent folder would be, so creating the user folder must fail. The
// flag stays set because the word has not been saved, and a later shut-down could still try again.
void TestSpellChecker::userDirectoryThatCannotBeCreated()
{
    QTemporaryDir dir;
    WriteFile(dir.filePath(u"test.1-0-0.dic"_s), "apple\r\n");
    WriteFile(dir.filePath(u"blocker"_s), "a file where the folder would go");
    TSpellChecker spellcheck;
    spellcheck.DictionaryPath = dir.path();
    spellcheck.UserDirectory = dir.filePath(u"blocker/dict"_s);
    QVERIFY(spellcheck.OpenDictionaryByName(u"test"_s));
    spellcheck.AddWord(u"word"_s);
    SpellShutdown(spellcheck); // nothing written, nothing reported
    QVERIFY(spellcheck.Modified());
    QVERIFY(QFileInfo(dir.filePath(u"blocker"_s)).isFile());
}

// Ignored words are kept apart from the dictionary's words: they survive discarding and reopening,
// do not set the modified flag and leave no user list behind.
void TestSpellChecker::ignoreAllLastsForTheRun()
{
    QTemporaryDir dir;
    WriteFile(dir.filePath(u"test.1-0-0.dic"_s), "apple\r\n");
    TSpellChecker spellcheck;
    spellcheck.DictionaryPath = dir.path();
    spellcheck.UserDirectory = dir.path();
    QVERIFY(spellcheck.OpenDictionaryByName(u"test"_s));
    spellcheck.IgnoreWord(u"Zorp"_s);
    QVERIFY(!spellcheck.IsUnknownWord(u"zorp"_s));
    QVERIFY(!spellcheck.Modified());
    spellcheck.DiscardWords();
    QVERIFY(spellcheck.OpenDictionaryByName(u"test"_s));
    QVERIFY(!spellcheck.IsUnknownWord(u"ZORP"_s));
    SpellShutdown(spellcheck);
    QVERIFY(!QFileInfo::exists(spellcheck.UserWordsFile(u"test"_s)));

    // A new object stands for the next start of the program. It reads the same folder but knows
    // nothing of the ignored word.
    TSpellChecker nextRun;
    nextRun.DictionaryPath = dir.path();
    QVERIFY(nextRun.OpenDictionaryByName(u"test"_s));
    QVERIFY(nextRun.IsUnknownWord(u"zorp"_s));
}

// The configured dictionary is tried first, then "english". If neither exists the name is kept, so
// that the setting is not lost, and the options fall back to a fixed set.
void TestSpellChecker::startUp_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("configured");
    QTest::addColumn<int>("optionsBefore");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("dictionaryAfter");
    QTest::addColumn<int>("optionsAfter");

    // The extra trim flag makes the number 701 + 1024 = 1725, different from the defaults, so a
    // row can tell options that were kept from options that were reset.
    const int all = N(DefaultSpellOptions | sscoTrimApostrophes);
    QTest::newRow("configured dictionary") << QStringList{u"german.1-0-0.dic"_s, u"english.1-0-0.dic"_s}
                                           << u"German"_s << all << true << u"German"_s << all;
    QTest::newRow("configured missing, english present")
        << QStringList{u"english.1-0-0.dic"_s} << u"klingon"_s << all << true << u"english"_s << all;
    QTest::newRow("first start") << QStringList{u"english.1-0-0.dic"_s, u"german.1-0-0.dic"_s} << QString()
                                 << N(DefaultSpellOptions) << true << u"english"_s << N(DefaultSpellOptions);
    // The whole set is replaced, not just reduced by a flag: 1725 becomes 668, and the trim flag
    // goes with it.
    QTest::newRow("neither") << QStringList{u"german.1-0-0.dic"_s} << u"klingon"_s << all << false
                             << u"klingon"_s << N(NoDictionarySpellOptions);
    QTest::newRow("empty folder") << QStringList() << QString() << N(DefaultSpellOptions) << false
                                  << QString() << N(NoDictionarySpellOptions);
}

void TestSpellChecker::startUp()
{
    QFETCH(QStringList, files);
    QFETCH(QString, configured);
    QFETCH(int, optionsBefore);
    QFETCH(bool, open);
    QFETCH(QString, dictionaryAfter);
    QFETCH(int, optionsAfter);

    QTemporaryDir dir;
    const QString folder = dir.filePath(u"dict"_s);
    // Made by hand because the row without files would otherwise leave no folder at all.
    QDir().mkpath(folder);
    // Each list holds one word built from its own name, such as "germanword" in german.1-0-0.dic.
    // Knowing that word proves which file was opened.
    for (const QString &file : files)
        WriteFile(folder + u'/' + file, file.section(u'.', 0, 0).toUtf8() + "word\r\n");

    TSpellChecker spellcheck;
    spellcheck.SetOptions(TSpellCheckOptions::fromInt(optionsBefore));
    // Passed by reference: it goes in as the configured name and comes out as the one to store.
    QString dictionary = configured;
    QCOMPARE(SpellDictionarySetup(spellcheck, folder, folder, dictionary), open);
    // The folder was given without a final "/"; the set-up adds it to both paths.
    QCOMPARE(spellcheck.DictionaryPath, folder + u'/');
    QCOMPARE(spellcheck.UserDirectory, folder + u'/');
    QCOMPARE(spellcheck.OpenDictionary(), open);
    QCOMPARE(dictionary, dictionaryAfter);
    QCOMPARE(N(spellcheck.Options()), optionsAfter);
    if (open)
        QVERIFY(!spellcheck.IsUnknownWord(dictionaryAfter.toLower() + u"word"_s));
}

// The result is the base set plus those given flags that the user may switch. User flags that are
// not given end up off, so 0 leaves exactly the base set of 652.
void TestSpellChecker::applyOptions_data()
{
    QTest::addColumn<bool>("dictionaryPresent");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("dictionaryAfter");
    QTest::addColumn<int>("optionsAfter");

    const int base = N(BaseSpellOptions);
    QTest::newRow("all four flags") << true << u"English"_s << N(UserSpellOptions) << true << u"English"_s
                                    << N(BaseSpellOptions | UserSpellOptions);
    QTest::newRow("no flags") << true << u"English"_s << 0 << true << u"English"_s << base;
    QTest::newRow("only ignore numbers") << true << u"English"_s << int(sscoIgnoreWordsWithNumbers) << true
                                         << u"English"_s << (base | sscoIgnoreWordsWithNumbers);
    // sscoGoUp is not one of the user's flags and is dropped, while the trim flag given along with
    // it is taken.
    QTest::newRow("other flags are not taken") << true << u"English"_s << N(sscoGoUp | sscoTrimApostrophes)
                                               << true << u"English"_s << (base | sscoTrimApostrophes);
    // Without a dictionary automatic checking cannot stay on, but the other user flags are kept.
    // The empty selection leaves the configured name alone.
    QTest::newRow("no dictionary: auto dropped")
        << false << QString() << N(UserSpellOptions) << false << u"configured"_s
        << N(BaseSpellOptions | (UserSpellOptions & ~TSpellCheckOptions(sscoAutoSpellCheck)));
}

void TestSpellChecker::applyOptions()
{
    QFETCH(bool, dictionaryPresent);
    QFETCH(QString, selected);
    QFETCH(int, flags);
    QFETCH(bool, open);
    QFETCH(QString, dictionaryAfter);
    QFETCH(int, optionsAfter);

    QTemporaryDir dir;
    if (dictionaryPresent)
        WriteFile(dir.filePath(u"english.1-0-0.dic"_s), "apple\r\n");
    TSpellChecker spellcheck;
    QString dictionary = u"configured"_s;
    // With the English list present, "configured" is not found and the set-up turns the name into
    // "english"; the selection then replaces that. Without a list the name is still "configured"
    // when the options are applied.
    SpellDictionarySetup(spellcheck, dir.path(), dir.path(), dictionary);
    QCOMPARE(SpellApplyOptions(spellcheck, dictionary, selected, TSpellCheckOptions::fromInt(flags)), open);
    QCOMPARE(dictionary, dictionaryAfter);
    QCOMPARE(N(spellcheck.Options()), optionsAfter);
    QCOMPARE(spellcheck.OpenDictionary(), open);
}

// One checker goes through three rounds of the options dialog, and each round builds on the
// dictionary and words left by the one before.
void TestSpellChecker::reopeningKeepsAddedWords()
{
    QTemporaryDir dir;
    WriteFile(dir.filePath(u"english.1-0-0.dic"_s), "apple\r\n");
    WriteFile(dir.filePath(u"german.1-0-0.dic"_s), "apfel\r\n");
    TSpellChecker spellcheck;
    QString dictionary;
    QVERIFY(SpellDictionarySetup(spellcheck, dir.path(), dir.path(), dictionary));
    spellcheck.AddWord(u"Blogroll"_s);

    // OK in the options dialog with the same dictionary: reopened, the added word survives.
    QVERIFY(SpellApplyOptions(spellcheck, dictionary, u"English"_s, UserSpellOptions));
    // The word survives because it is written to the user list before the dictionary is read
    // again; the cleared flag and the file content show that write.
    QVERIFY(!spellcheck.Modified());
    QVERIFY(!spellcheck.IsUnknownWord(u"blogroll"_s));
    QCOMPARE(ReadBytes(dir.filePath(u"english.user.dic"_s)), QByteArray("blogroll\r\n"));

    // Switching dictionaries: the words of the new one, the added word stays with the old one.
    QVERIFY(SpellApplyOptions(spellcheck, dictionary, u"German"_s, UserSpellOptions));
    QCOMPARE(dictionary, u"German"_s);
    // The German words have replaced the English ones, the user's added word among them. That word
    // is not lost, as it stays in english.user.dic.
    QVERIFY(!spellcheck.IsUnknownWord(u"Apfel"_s));
    QVERIFY(spellcheck.IsUnknownWord(u"apple"_s));
    QVERIFY(spellcheck.IsUnknownWord(u"blogroll"_s));

    // A selected name that no longer exists: stored, the open dictionary stays.
    QVERIFY(SpellApplyOptions(spellcheck, dictionary, u"Gone"_s, {}));
    // The stored name and the open dictionary may differ from here on: the name says "Gone" while
    // German words are still known.
    QCOMPARE(dictionary, u"Gone"_s);
    QVERIFY(!spellcheck.IsUnknownWord(u"apfel"_s));
}

void TestSpellChecker::findWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("mask"); // one character per text character: x checkable, . not; empty: all
    QTest::addColumn<QStringList>("words");

    QTest::newRow("plain") << u"Hello, world!"_s << QString() << QStringList{u"Hello"_s, u"world"_s};
    // Apostrophes at the ends stay part of the word here; removing them is left to the lookup and
    // its trim option.
    QTest::newRow("apostrophes are letters")
        << u"don't 'quote' `x\u00B4"_s << QString() << QStringList{u"don't"_s, u"'quote'"_s, u"`x\u00B4"_s};
    // A run needs something besides apostrophes to count as a word.
    QTest::newRow("apostrophes alone are no word") << u"a '' b"_s << QString() << QStringList{u"a"_s, u"b"_s};
    // Figures alone make a word, whereas a hyphen separates, so "x-ray" gives two.
    QTest::newRow("digits belong to words")
        << u"mp3 2005 x-ray"_s << QString() << QStringList{u"mp3"_s, u"2005"_s, u"x"_s, u"ray"_s};
    // The second word ends in a separate combining accent. It must stay attached, or the word
    // would be cut to "cafe".
    QTest::newRow("accents and combining marks")
        << u"na\u00EFve cafe\u0301"_s << QString() << QStringList{u"na\u00EFve"_s, u"cafe\u0301"_s};
    // The mask covers the 16 characters one by one: 3 for the opening tag, 4 checkable, 4 for the
    // closing tag, 5 checkable. "bold" thus starts at 3 and "text" at 12, after the blank.
    QTest::newRow("tags masked") << u"<b>bold</b> text"_s << u"...xxxx....xxxxx"_s
                                 << QStringList{u"bold"_s, u"text"_s};
    // Positions 2 and 3 are masked, so the run ends at 2 and a new word starts at 4; the parts are
    // not joined across the gap.
    QTest::newRow("mask splits a run") << u"abcdef"_s << u"xx..xx"_s << QStringList{u"ab"_s, u"ef"_s};
}

void TestSpellChecker::findWords()
{
    QFETCH(QString, text);
    QFETCH(QString, mask);
    QFETCH(QStringList, words);
    // An empty mask gives an empty vector, which means that the whole text may be checked.
    std::vector<bool> checkable;
    for (QChar c : mask)
        checkable.push_back(c == u'x');
    QStringList found;
    // Start and length count UTF-16 units of the original text, so cutting them out with mid()
    // must give the word back.
    for (const TTextWord &w : FindWords(text, checkable))
        found.append(text.mid(w.start, w.length));
    QCOMPARE(found, words);
}

// Asks for membership, not for an exact list, because several words may be close: "helo" is near
// both "hello" and "help". The entry with a slash must not disturb the others.
void TestSpellChecker::suggestions()
{
    QTemporaryDir dir;
    WriteFile(dir.filePath(u"test.1-0-0.dic"_s), "hello\r\nhelp\r\nworld\r\nParis\r\nsemi/colon\r\n");
    TSpellChecker spellcheck;
    spellcheck.DictionaryPath = dir.path();
    spellcheck.UserDirectory = dir.path();
    QVERIFY(spellcheck.Suggestions(u"helo"_s).isEmpty()); // nothing open
    QVERIFY(spellcheck.OpenDictionaryByName(u"test"_s));
    QVERIFY(spellcheck.Suggestions(u"helo"_s).contains(u"hello"_s));
    QVERIFY(spellcheck.Suggestions(u"wrold"_s).contains(u"world"_s));
    // Lookups use lower case, yet the suggestion follows the capital of the word asked about.
    QVERIFY(spellcheck.Suggestions(u"Pariss"_s).contains(u"Paris"_s));
    // Both halves are in the list, but a suggestion made of two words is not wanted.
    const QStringList split = spellcheck.Suggestions(u"helloworld"_s);
    QVERIFY2(!split.contains(u"hello world"_s), qPrintable(split.join(u'|')));

    // Added words are suggested too.
    QVERIFY(spellcheck.Suggestions(u"quillstap"_s).isEmpty());
    // Suggestions have been requested before this point, so the new word must also reach what was
    // already prepared. It is offered in lower case because the word asked about is.
    spellcheck.AddWord(u"Quillstep"_s);
    QVERIFY(spellcheck.Suggestions(u"quillstap"_s).contains(u"quillstep"_s));
}

// The engine built on a worker thread gives what the one built on request gives; words added, and
// a dictionary opened, while it is being built are honoured.
void TestSpellChecker::suggestionsBuiltInTheBackground_data()
{
    QTest::addColumn<QString>("meanwhile"); // what happens while the engine is being built
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("suggested"); // empty: no suggestion
    QTest::newRow("nothing") << QString() << u"helo"_s << u"hello"_s;
    QTest::newRow("a word added") << u"add"_s << u"quillstap"_s << u"quillstep"_s;
    QTest::newRow("another dictionary opened") << u"reopen"_s << u"gardn"_s << u"garden"_s;
    // "helo" would find "hello" in the first list. An empty answer proves that the engine built
    // for that list is not used after the switch.
    QTest::newRow("words of the first dictionary are gone") << u"reopen"_s << u"helo"_s << QString();
}

void TestSpellChecker::suggestionsBuiltInTheBackground()
{
    QFETCH(QString, meanwhile);
    QFETCH(QString, word);
    QFETCH(QString, suggested);
    QTemporaryDir dir;
    WriteFile(dir.filePath(u"test.1-0-0.dic"_s), "hello\r\nhelp\r\nworld\r\n");
    WriteFile(dir.filePath(u"other.1-0-0.dic"_s), "garden\r\ngate\r\n");
    TSpellChecker spellcheck;
    spellcheck.DictionaryPath = dir.path();
    spellcheck.UserDirectory = dir.path();
    // Without an open dictionary the call must simply do nothing.
    spellcheck.PrepareSuggestionsInBackground(); // nothing open: nothing to build
    QVERIFY(spellcheck.OpenDictionaryByName(u"test"_s));
    // Nothing waits for the build here: the word is added, or the other dictionary opened, right
    // away. Suggestions must therefore give a complete answer whether or not the worker has
    // finished.
    spellcheck.PrepareSuggestionsInBackground();
    if (meanwhile == u"add"_s)
        spellcheck.AddWord(u"Quillstep"_s);
    else if (meanwhile == u"reopen"_s)
        QVERIFY(spellcheck.OpenDictionaryByName(u"other"_s));
    const QStringList suggestions = spellcheck.Suggestions(word);
    if (suggested.isEmpty())
        QVERIFY2(suggestions.isEmpty(), qPrintable(suggestions.join(u'|')));
    else
        QVERIFY2(suggestions.contains(suggested), qPrintable(suggestions.join(u'|')));
}

// Checks the real list, whose path comes in as a macro from the build: its line ends, its size and
// a few words.
void TestSpellChecker::shippedEnglishDictionary()
{
    const QFileInfo english(QStringLiteral(QUILLSTEP_ENGLISH_DIC));
    QVERIFY2(english.isFile(), qPrintable(english.filePath()));
    // The first 200 bytes are enough to see the line ends: Windows ones, and no line feed directly
    // after another.
    const QByteArray head = ReadBytes(english.filePath()).left(200);
    QVERIFY(head.contains("\r\n"));
    QVERIFY(!head.contains("\n\n"));

    TSpellChecker spellcheck;
    QString dictionary;
    // The temporary folder object lives only until the call returns, and its folder is removed
    // with it. No user list is found there, and since no word is added nothing has to be written
    // later.
    QVERIFY(SpellDictionarySetup(spellcheck, english.absolutePath(), QTemporaryDir().path(), dictionary));
    QCOMPARE(dictionary, u"english"_s);
    QVERIFY(spellcheck.ListDictionaries().contains(u"English"_s));
    // A lower bound, so the list may grow, while one that is cut short or misread fails.
    QVERIFY(spellcheck.WordCount() > 90000);
    // The samples cover a capital, a possessive with an apostrophe and a letter outside ASCII,
    // which would fail if the encoding were read wrongly.
    for (const QString &word : {u"The"_s, u"web"_s, u"receive"_s, u"aardvark's"_s, u"Atat\u00FCrk"_s})
        QVERIFY2(!spellcheck.IsUnknownWord(word), qPrintable(word));
    QVERIFY(spellcheck.IsUnknownWord(u"recieve"_s));
    QVERIFY(spellcheck.Suggestions(u"recieve"_s).contains(u"receive"_s));
}

// Needs no screen: only a core application object is created, which is enough as nothing is drawn
// here.
QTEST_GUILESS_MAIN(TestSpellChecker)
#include "tst_spellchecker.moc"
