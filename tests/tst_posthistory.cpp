// The post history: entries and their copies recorded, listed, searched (through the full-text
// index, as reading every entry would), updated and deleted; kept over a restart; older files
// indexed; damaged, cut-off and newer files moved aside once, also when the check runs on a thread;
// a read-only folder reported.

#include "TestFiles.h"
#include "core/store/DamagedCopy.h"
#include "core/store/PostHistory.h"
#include "core/store/PostHistorySchema.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

using TestFiles::ReadBytes;
using TestFiles::WriteBytes;

// The 890 milliseconds matter: tests compare stored times with Start for equality, so a store that
// kept whole seconds only would fail them.
const QDateTime Start(QDate(2026, 3, 4), QTime(5, 6, 7, 890));

// Fills the first four fields of TEntry by position (title, mood, music, body) and leaves the rest
// at their defaults, so such an entry has no categories, tags, excerpt or publish date. Every
// entry made without a body holds "<p>body</p>", which a search text in these tests must not match
// by accident.
TEntry entryNamed(const QString &title, const QString &body = u"<p>body</p>"_s)
{
    return TEntry{title, u"calm"_s, u"Song"_s, body};
}

// The blog id is the blog's name in lower case, so "Notes" gets "notes" and a test can tell the
// two fields apart. A failed copy is also unpublished; a posted draft has to have `published`
// cleared by the caller.
TPostCopy copyTo(const QString &blogName, const QString &postId, TCopyStatus status = TCopyStatus::Posted,
                 const QString &error = {})
{
    TPostCopy copy;
    copy.accountName = u"Account of "_s + blogName;
    copy.blogName = blogName;
    copy.blogId = blogName.toLower();
    copy.postId = postId;
    copy.published = status == TCopyStatus::Posted;
    // One second after Start, so a copy's own time can be told from the time of the run it is
    // recorded with.
    copy.when = Start.addSecs(1);
    copy.status = status;
    copy.error = error;
    return copy;
}

// Keeps the order of the entries, so comparing the result checks the sorting as well as the
// selection.
QStringList titlesOf(const std::vector<TPostedEntry> &entries)
{
    QStringList titles;
    for (const TPostedEntry &entry : entries)
        titles << entry.entry.title;
    return titles;
}

// A copy without a post id gives an empty string instead of being left out, so positions in the
// list match positions in `copies`.
QStringList postIdsOf(const std::vector<TPostCopy> &copies)
{
    QStringList ids;
    for (const TPostCopy &copy : copies)
        ids << copy.postId;
    return ids;
}

// Every name in the folder, hidden ones too.
QStringList namesIn(const QString &folder)
{
    // Hidden and system names are asked for so that any file left beside the history shows up in a
    // comparison; sorting by name makes two listings comparable.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Sets the schema version of an SQLite file (made when missing) with a connection of the test's own.
bool setSchemaVersion(const QString &fileName, int version)
{
    bool ok = false;
    {
        // The inner block ends the life of `db` and `query` before removeDatabase() is called. Qt
        // warns that the connection is still in use when a handle outlives it, and the name has to
        // be free again for the next call.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"test-schema"_s);
        db.setDatabaseName(fileName);
        if (db.open()) {
            QSqlQuery query(db);
            ok = query.exec(u"CREATE TABLE IF NOT EXISTS later (x)"_s) &&
                 query.exec(u"PRAGMA user_version = %1"_s.arg(version));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(u"test-schema"_s);
    return ok;
}

// A history file of some size, closed.
void fillHistory(const QString &folder, int entries)
{
    // Closed when the function returns, which lets the caller damage, cut or lock the file with no
    // connection of the history open on it.
    TPostHistory history(folder);
    QVERIFY(history.Available());
    for (int i = 0; i < entries; ++i) {
        // Each body is 400 characters long, so 300 entries bring 120,000 characters of text and a
        // file large enough for the tests that cut it in half or overwrite its middle. The times
        // lie one second apart, which makes the highest number the newest.
        const TRunRecord run = history.RecordRun(entryNamed(u"Entry %1"_s.arg(i), QString(400, u'x')),
                                                 {copyTo(u"One"_s, u"p%1"_s.arg(i))}, Start.addSecs(i));
        QVERIFY2(run.Ok(), qPrintable(run.error));
    }
}

// The titles of the entries whose title or body holds `search` (letter case ignored for A-Z),
// newest first, found by reading every entry with a connection of the test's own.
QStringList titlesByScan(const QString &fileName, const QString &search)
{
    QStringList titles;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"test-scan"_s);
        db.setDatabaseName(fileName);
        if (db.open()) {
            QString pattern = search;
            // The backslash has to be doubled first; done last, it would also double the ones just
            // put before % and _. The search 5%_x becomes 5\%\_x, and a\b becomes a\\b, so LIKE
            // takes each character literally.
            pattern.replace(u'\\', u"\\\\"_s).replace(u'%', u"\\%"_s).replace(u'_', u"\\_"_s);
            pattern = u'%' + pattern + u'%';
            QSqlQuery query(db);
            // LIKE in SQLite folds only the letters A-Z, which is the rule the history's own
            // search is held to. The id breaks ties between entries posted at the same moment, the
            // later one first.
            query.prepare(
                uR"(SELECT title FROM entries WHERE title LIKE ? ESCAPE '\' OR body LIKE ? ESCAPE '\')"
                " ORDER BY last_posted DESC, id DESC"_s);
            query.addBindValue(pattern);
            query.addBindValue(pattern);
            if (query.exec())
                while (query.next())
                    titles << query.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(u"test-scan"_s);
    return titles;
}

// A history file made by the steps before `version` only, holding one entry titled "Old entry" with
// the text "<p>an older text</p>".
bool makeOlderHistory(const QString &fileName, int version)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"test-older"_s);
        db.setDatabaseName(fileName);
        ok = db.open();
        QSqlQuery query(db);
        // Version 2, for example, runs steps 0 and 1. The first statement that fails clears `ok`,
        // and neither the remaining statements nor the insert are run after it.
        for (int step = 0; ok && step < version; ++step)
            for (const QString &statement : PostHistorySchema::Step(step))
                ok = ok && query.exec(statement);
        // Only the columns of the first step are named, so the insert works for every version from
        // 1 on. With last_posted at 2 the entry sorts behind anything recorded at Start.
        ok = ok &&
             query.exec(u"INSERT INTO entries (title, mood, music, body, first_posted, last_posted) "
                        "VALUES ('Old entry', 'm', 'M', '<p>an older text</p>', 1, 2)"_s) &&
             query.exec(u"PRAGMA user_version = %1"_s.arg(version));
        db.close();
    }
    QSqlDatabase::removeDatabase(u"test-older"_s);
    return ok;
}

// Root only: the process gets a mount namespace of its own, so a read-only bind mount made here is
// seen by no other process.
bool privateMounts()
{
    // A static local runs the lambda once; later calls get the remembered answer. The process must
    // not unshare again for each folder, since one private namespace serves all the mounts made
    // here.
    static const bool ok = [] {
        if (geteuid() != 0 || unshare(CLONE_NEWNS) != 0)
            return false;
        // A new namespace starts with the propagation settings of the old one. Where "/" is
        // shared, a mount made here would still spread to the other namespaces until the whole
        // tree is marked private.
        return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    return ok;
}

// Makes a folder read-only for as long as it lives: a read-only bind mount for root, the write
// permission taken away otherwise.
class ReadOnlyFolder
{
public:
    // Construction can fail quietly, so a test has to ask armed() before it relies on the folder
    // being read-only.
    explicit ReadOnlyFolder(const QString &folder) : m_native(QFile::encodeName(folder))
    {
        // Permission bits do not stop root from writing, which is why chmod is used only for other
        // users and root goes through the mount below.
        if (geteuid() != 0) {
            m_armed = chmod(m_native.constData(), 0555) == 0;
            return;
        }
        // Binding the folder onto itself gives it a mount of its own, which can then be made
        // read-only without touching the rest of the file system.
        if (!privateMounts() ||
            mount(m_native.constData(), m_native.constData(), nullptr, MS_BIND, nullptr) != 0)
            return;
        // Set before the second mount call, so the destructor removes the bind mount even when
        // turning it read-only fails and `m_armed` stays false.
        m_mounted = true;
        // Linux ignores MS_RDONLY on the call that creates a bind mount; it takes effect only
        // through a remount of that mount.
        m_armed =
            mount(nullptr, m_native.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    // Must run before the temporary folder is deleted, or its files could not be removed. The
    // tests get this order by declaring the QTemporaryDir first, then this object, then the
    // history, as locals are destroyed in reverse.
    ~ReadOnlyFolder()
    {
        // A mount is undone by unmounting, whatever `m_armed` says; permissions are restored only
        // where chmod had taken them away. MNT_DETACH takes the mount out of the tree at once,
        // even while something in it is still open.
        if (m_mounted)
            umount2(m_native.constData(), MNT_DETACH);
        else if (m_armed)
            chmod(m_native.constData(), 0700);
    }
    // A copy would unmount the folder or restore its permissions a second time, possibly while the
    // other object still relies on them.
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    bool armed() const { return m_armed; }

private:
    // The path in the file system's encoding, kept because the destructor needs the same bytes the
    // constructor used.
    QByteArray m_native;
    // True once the bind mount exists, read-only or not; it decides how the destructor cleans up.
    bool m_mounted = false;
    // True only when the folder really has become read-only.
    bool m_armed = false;
};

} // namespace

// Lets a whole TEntry be a column of a test data table, as furtherFieldsFollowEachVersion uses it.
// The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(TEntry)

class TestPostHistory : public QObject
{
    Q_OBJECT

private slots:
    void runIsRecordedWithPostIdsOfBothKinds()
    {
        QTemporaryDir dir;
        TPostHistory history(dir.path());
        QVERIFY(history.Available());
        // A history made in an empty folder is nothing to report, so the notice is empty.
        QCOMPARE(history.TakeNotice(), QString());
        QCOMPARE(history.FileName(), dir.filePath(u"history.sqlite"_s));

        // A blog that answers a string id, one that answers an integer (kept as its decimal text),
        // and one that failed.
        TPostCopy draft = copyTo(u"Drafts"_s, u"42"_s);
        // Still has the status Posted: whether a copy went through and whether it is publicly
        // visible are kept as two separate facts.
        draft.published = false;
        // Accented letters in three fields and a CR LF in the body: the comparisons below need
        // them back unchanged, so neither re-encoding nor line-end conversion may happen on the
        // way.
        const TEntry entry{u"Caf\u00E9 \u00A3 title"_s, u"happy"_s, u"Bj\u00F6rk"_s, u"line 1\r\nline 2"_s};
        const TRunRecord run =
            history.RecordRun(entry,
                              {copyTo(u"Notes"_s, u"post-1"_s), draft,
                               copyTo(u"Broken"_s, QString(), TCopyStatus::Failed, u"4 No such blog"_s)},
                              Start);
        QVERIFY2(run.Ok(), qPrintable(run.error));
        QVERIFY(run.entryId > 0);
        // The ids come back in the order the copies were passed in; the checks of copies[0] and
        // copies[1] below rely on it.
        QCOMPARE(run.copyIds.size(), size_t(3));

        const TPostedEntry stored = history.EntryById(run.entryId);
        QCOMPARE(stored.id, run.entryId);
        QCOMPARE(stored.entry.title, entry.title);
        QCOMPARE(stored.entry.mood, entry.mood);
        QCOMPARE(stored.entry.music, entry.music);
        QCOMPARE(stored.entry.body, entry.body);
        QCOMPARE(stored.firstPosted, Start);
        QCOMPARE(stored.lastPosted, Start);
        QCOMPARE(stored.version, 1);
        // Failed copies count as copies too: three in all, one of them failed.
        QCOMPARE(stored.copyCount, 3);
        QCOMPARE(stored.failedCount, 1);

        const std::vector<TPostCopy> copies = history.CopiesOf(run.entryId);
        QCOMPARE(postIdsOf(copies), (QStringList{u"post-1"_s, u"42"_s, QString()}));
        QCOMPARE(copies[0].id, run.copyIds[0]);
        QCOMPARE(copies[1].id, run.copyIds[1]);
        QCOMPARE(copies[0].entryId, run.entryId);
        QCOMPARE(copies[0].accountName, u"Account of Notes"_s);
        QCOMPARE(copies[0].blogName, u"Notes"_s);
        QCOMPARE(copies[0].blogId, u"notes"_s);
        // The copy keeps the time it was given, one second after Start, and does not take over the
        // time of the run.
        QCOMPARE(copies[0].when, Start.addSecs(1));
        QVERIFY(copies[0].published);
        QVERIFY(!copies[1].published);
        QCOMPARE(copies[0].status, TCopyStatus::Posted);
        QCOMPARE(copies[2].status, TCopyStatus::Failed);
        QCOMPARE(copies[2].error, u"4 No such blog"_s);
        // A new copy carries the version of the entry it was recorded with, and a new entry starts
        // at version 1.
        QCOMPARE(copies[0].entryVersion, 1);
    }

    void entryAndCopiesOneByOne()
    {
        QTemporaryDir dir;
        TPostHistory history(dir.path());
        // An entry with every field empty is accepted; nothing requires a title or a text.
        const TWriteResult entry = history.RecordEntry(TEntry{}, Start);
        QVERIFY2(entry.Ok(), qPrintable(entry.error));
        const TWriteResult copy = history.RecordCopy(entry.id, copyTo(u"Notes"_s, u"7"_s));
        QVERIFY2(copy.Ok(), qPrintable(copy.error));
        QCOMPARE(postIdsOf(history.CopiesOf(entry.id)), QStringList{u"7"_s});
        QCOMPARE(history.EntryById(entry.id).entry.body, QString());

        // A copy of an entry that does not exist is refused with a reason, and nothing is kept.
        const TWriteResult orphan = history.RecordCopy(entry.id + 100, copyTo(u"Notes"_s, u"8"_s));
        QVERIFY(!orphan.Ok());
        // Zero stands for "nothing recorded"; ids of real rows are above zero, as
        // runIsRecordedWithPostIdsOfBothKinds checks.
        QCOMPARE(orphan.id, 0);
        QVERIFY2(orphan.error.contains(history.FileName()), qPrintable(orphan.error));
        QVERIFY(history.CopiesOf(entry.id + 100).empty());
    }

    void newestFirstInPages()
    {
        QTemporaryDir dir;
        TPostHistory history(dir.path());
        for (int i = 0; i < 5; ++i)
            QVERIFY(history.RecordRun(entryNamed(u"E%1"_s.arg(i)), {}, Start.addSecs(i * 60)).Ok());
        QCOMPARE(history.EntryCount(), 5);
        QCOMPARE(titlesOf(history.Entries()), (QStringList{u"E4"_s, u"E3"_s, u"E2"_s, u"E1"_s, u"E0"_s}));
        // The arguments are search text, page size and offset. With E4 to E0 in the list, size 2
        // gives E4 and E3 at offset 0, E2 and E1 at offset 2, and a last page with only E0 at
        // offset 4.
        QCOMPARE(titlesOf(history.Entries({}, 2, 0)), (QStringList{u"E4"_s, u"E3"_s}));
        QCOMPARE(titlesOf(history.Entries({}, 2, 2)), (QStringList{u"E2"_s, u"E1"_s}));
        QCOMPARE(titlesOf(history.Entries({}, 2, 4)), (QStringList{u"E0"_s}));
        // Entries posted at the same moment: the one recorded last comes first.
        QVERIFY(history.RecordRun(entryNamed(u"Same A"_s), {}, Start.addDays(1)).Ok());
        QVERIFY(history.RecordRun(entryNamed(u"Same B"_s), {}, Start.addDays(1)).Ok());
        // Both entries share last_posted, so only the id decides, and without that second sort key
        // pages could repeat or skip entries.
        QCOMPARE(titlesOf(history.Entries({}, 2)), (QStringList{u"Same B"_s, u"Same A"_s}));
    }

    void searchTitleAndBody_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("a word of a title") << u"percent"_s << QStringList{u"100 percent"_s};
        QTest::newRow("a word of a body only") << u"hidden"_s << QStringList{u"Plain"_s};
        QTest::newRow("letter case ignored") << u"PLAIN"_s << QStringList{u"Plain"_s};
        // Used as a LIKE pattern without escaping, "0%" would also find "100 percent", since %
        // would stand for any text after the 0.
        QTest::newRow("percent sign taken literally") << u"0%"_s << QStringList{u"50% off"_s};
        QTest::newRow("a lone percent sign") << u"%"_s << QStringList{u"50% off"_s};
        // An unescaped underscore stands for any one character, so "snakeXcase" would be found as
        // well; it is among the titles for this reason.
        QTest::newRow("underscore taken literally") << u"e_c"_s << QStringList{u"snake_case"_s};
        QTest::newRow("backslash taken literally") << u"k\\s"_s << QStringList{u"back\\slash"_s};
        // The search reaches the database as data. Were it pasted into the statement, the quote
        // would end the string and the condition would hold for every entry.
        QTest::newRow("quotes and SQL are just text") << u"' OR 1=1 --"_s << QStringList{};
        QTest::newRow("nothing matches") << u"absent"_s << QStringList{};
        // The expected order is newest first: "Plain" is recorded 10 seconds after Start, the
        // other titles 0 to 4 seconds after it in the order of their list.
        QTest::newRow("empty search: everything")
            << QString() << QStringList{u"Plain"_s,      u"back\\slash"_s, u"snakeXcase"_s,
                                        u"snake_case"_s, u"100 percent"_s, u"50% off"_s};
    }

    void searchTitleAndBody()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, found);
        QTemporaryDir dir;
        TPostHistory history(dir.path());
        const QStringList titles{u"50% off"_s, u"100 percent"_s, u"snake_case"_s, u"snakeXcase"_s,
                                 u"back\\slash"_s};
        for (int i = 0; i < titles.size(); ++i)
            QVERIFY(history.RecordRun(entryNamed(titles[i]), {}, Start.addSecs(i)).Ok());
        // The only entry whose body differs from the standard one, so a hit for "hidden" must come
        // from the body and not from a title.
        QVERIFY(
            history.RecordRun(entryNamed(u"Plain"_s, u"<p>a hidden word</p>"_s), {}, Start.addSecs(10)).Ok());
        QCOMPARE(titlesOf(history.Entries(search)), found);
        // The count has to apply the same filter as the list, since a caller who pages through a
        // search depends on both agreeing.
        QCOMPARE(history.EntryCount(search), found.size());
    }

    // Searches of every length and kind against a history of varied entries: the history finds
    // exactly the entries, in the same order, that reading every entry finds.
    void searchFindsWhatReadingEveryEntryFinds_data()
    {
        QTest::addColumn<QString>("search");
        // The rows go from one letter to two and then three, so a search that picks its method by
        // length is compared with the plain scan on both sides of such a limit.
        QTest::newRow("one letter") << u"e"_s;
        QTest::newRow("two letters") << u"ca"_s;
        QTest::newRow("two letters, other case") << u"CA"_s;
        QTest::newRow("three letters") << u"caf"_s;
        QTest::newRow("a word") << u"garden"_s;
        QTest::newRow("a word in capitals") << u"GARDEN"_s;
        QTest::newRow("inside a word") << u"arde"_s;
        QTest::newRow("across words") << u"rain gar"_s;
        QTest::newRow("markup") << u"<b>"_s;
        QTest::newRow("accented letter") << u"caf\u00E9"_s;
        // É is outside A-Z and is not folded to é: this search finds entries holding "CAFÉ" but
        // none that hold only "café".
        QTest::newRow("accented letter in capitals: only A-Z fold") << u"CAF\u00C9"_s;
        // The emoji takes two UTF-16 units in a QString but is one character to SQLite, so a
        // length counted in the wrong unit would show here.
        QTest::newRow("letters beyond the basic plane") << u"\U0001F600 smile"_s;
        QTest::newRow("double quotes") << u"\"quoted\""_s;
        QTest::newRow("a lone double quote and more") << u"d\" t"_s;
        // Read as a query of the full-text index this would find entries with either word. As
        // plain text it has to appear in this exact form, which no entry offers.
        QTest::newRow("index query words") << u"rain OR garden"_s;
        // The open parenthesis would make a broken index query; the text must be looked up
        // literally instead of ending in an error.
        QTest::newRow("index query syntax") << u"NEAR(rain*"_s;
        QTest::newRow("percent and underscore") << u"5%_x"_s;
        QTest::newRow("backslash") << u"a\\b"_s;
        QTest::newRow("spaces only") << u"   "_s;
        QTest::newRow("title and text do not join") << u"endstart"_s;
        QTest::newRow("nothing matches") << u"zzzzzz"_s;
    }

    void searchFindsWhatReadingEveryEntryFinds()
    {
        QFETCH(QString, search);
        QTemporaryDir dir;
        const QStringList words{
            u"rain"_s,       u"garden"_s, u"caf\u00E9"_s,        u"CAF\u00C9"_s, u"<b>bold</b>"_s, u"cat"_s,
            u"\"quoted\""_s, u"d\" t"_s,  u"\U0001F600 smile"_s, u"5%_x"_s,      u"a\\b"_s,        u"   "_s};
        {
            TPostHistory history(dir.path());
            // Titles and bodies mix the twelve words by arithmetic, so each run builds the same
            // history. For i = 8 the title is the smile with " 8", and the body takes 8 % 5 = 3
            // words from position 24 % 12 = 0: rain, garden, café. That body is one that "rain
            // gar" finds across two words.
            for (int i = 0; i < 60; ++i) {
                const QString title = (i % 7 == 0 ? u"end"_s : words[i % words.size()]) + u" %1"_s.arg(i);
                QString body = i % 7 == 0 ? u"start of it"_s : QString();
                for (int w = 0; w < i % 5; ++w)
                    body += u' ' + words[(i * 3 + w) % words.size()];
                // Only 13 different times for 60 entries: those of i = 0, 13, 26, 39 and 52 all
                // lie at Start. The order within such a group rests on the id alone, which puts
                // the second sort key to the test.
                QVERIFY(history.RecordRun(entryNamed(title, body), {}, Start.addSecs(i % 13)).Ok());
            }
            // An update changes what is found.
            QCOMPARE(history.UpdateEntryText(2, entryNamed(u"renamed"_s, u"a garden at last"_s)), QString());
        }
        // Read after the block has closed the first history, so the scan sees the finished file,
        // including the update of entry 2. A second history is opened on the same file for the
        // comparison.
        const QStringList expected = titlesByScan(TPostHistory::FileNameIn(dir.path()), search);
        TPostHistory history(dir.path());
        // The limit of 1000 is above the 60 entries, so this is the full result and not a page of
        // it.
        QCOMPARE(titlesOf(history.Entries(search, 1000)), expected);
        QCOMPARE(history.EntryCount(search), expected.size());
        // Pages follow one another as in the whole list, also pages too small for the newest entries
        // read first to hold them.
        QCOMPARE(titlesOf(history.Entries(search, 3, 2)), expected.mid(2, 3));
        QStringList paged;
        // Running up to and including the size asks for one page past the end when the number of
        // hits is even, and for one page when there are none; such a page has to be empty.
        for (int offset = 0; offset <= expected.size(); offset += 2)
            paged += titlesOf(history.Entries(search, 2, offset));
        QCOMPARE(paged, expected);
        QCOMPARE(titlesOf(history.Entries(search, 1, 0)), expected.mid(0, 1));
    }

    // A text updated or replaced is found by its new words only.
    void searchFollowsUpdates()
    {
        QTemporaryDir dir;
        TPostHistory history(dir.path());
        const TRunRecord run = history.RecordRun(entryNamed(u"Before"_s, u"<p>first words</p>"_s), {}, Start);
        QVERIFY(run.Ok());
        // Checked before the update, so that the zero afterwards shows the old words were removed
        // and not that they were never found.
        QCOMPARE(history.EntryCount(u"first words"_s), 1);
        QCOMPARE(history.UpdateEntryText(run.entryId, entryNamed(u"After"_s, u"<p>second words</p>"_s)),
                 QString());
        // An index that only gained the new text would still answer with this entry for the old
        // words, in the body as well as in the title below.
        QCOMPARE(history.EntryCount(u"first words"_s), 0);
        QCOMPARE(history.EntryCount(u"Before"_s), 0);
        QCOMPARE(titlesOf(history.Entries(u"second words"_s)), QStringList{u"After"_s});
        QCOMPARE(titlesOf(history.Entries(u"after"_s)), QStringList{u"After"_s});
    }

    void failedCopiesAreListed()
    {
        QTemporaryDir dir;
        TPostHistory history(dir.path());
        const TRunRecord run = history.RecordRun(
            entryNamed(u"T"_s),
            {copyTo(u"A"_s, u"1"_s), copyTo(u"B"_s, {}, TCopyStatus::Failed, u"-1 Connection refused"_s),
             copyTo(u"C"_s, u"3"_s),
             copyTo(u"D"_s, {}, TCopyStatus::Failed, u"3 Wrong user name or password"_s)});
        QVERIFY(run.Ok());
        // The failed copies keep the order in which they were recorded, B before D.
        const std::vector<TPostCopy> failed = history.FailedCopiesOf(run.entryId);
        QCOMPARE(failed.size(), size_t(2));
        QCOMPARE(failed[0].blogName, u"B"_s);
        QCOMPARE(failed[0].error, u"-1 Connection refused"_s);
        QCOMPARE(failed[1].blogName, u"D"_s);

        // Posted again: the copy takes its new post id and leaves the failed list.
        TCopyResult again;
        // The status is left at the default of TCopyResult, which has to count as posted, since
        // the copy is expected to leave the failed list.
        again.postId = u"post-9"_s;
        again.published = true;
        QCOMPARE(history.SetCopyResult(failed[0].id, again), QString());
        QCOMPARE(history.FailedCopiesOf(run.entryId).size(), size_t(1));
        // The copy is changed in place: it stays second in the list and no new row is added for
        // the repeated attempt.
        QCOMPARE(postIdsOf(history.CopiesOf(run.entryId)),
                 (QStringList{u"1"_s, u"post-9"_s, u"3"_s, QString()}));
        QCOMPARE(history.EntryById(run.entryId).failedCount, 1);
    }

    void updateMakesANewVersion()
    {
        QTemporaryDir dir;
        TPostHistory history(dir.path());
        const TRunRecord run = history.RecordRun(entryNamed(u"First"_s),
                                                 {copyTo(u"A"_s, u"1"_s), copyTo(u"B"_s, u"2"_s)}, Start);
        // Recorded 60 seconds after the first entry, so it is the newest until the update at 120
        // seconds moves the first one ahead of it.
        QVERIFY(history.RecordRun(entryNamed(u"Later"_s), {}, Start.addSecs(60)).Ok());

        const TEntry changed{u"First, corrected"_s, u"glad"_s, u"Other song"_s, u"<p>new body</p>"_s};
        QCOMPARE(history.UpdateEntryText(run.entryId, changed, Start.addSecs(120)), QString());
        // The edit of copy A went through; that of B failed and B keeps what its blog holds.
        QCOMPARE(history.SetCopyResult(run.copyIds[0], TCopyResult{TCopyStatus::Posted, {}, true, {}, {}}),
                 QString());
        QCOMPARE(history.SetCopyResult(run.copyIds[1],
                                       TCopyResult{TCopyStatus::Failed, {}, false, u"8 Locked"_s, {}}),
                 QString());

        const TPostedEntry updated = history.EntryById(run.entryId);
        QCOMPARE(updated.version, 2);
        QCOMPARE(updated.entry.title, changed.title);
        QCOMPARE(updated.entry.body, changed.body);
        QCOMPARE(updated.entry.music, changed.music);
        // An update moves lastPosted only; the time of the first posting stays with the entry for
        // good.
        QCOMPARE(updated.firstPosted, Start);
        QCOMPARE(updated.lastPosted, Start.addSecs(120));
        // The updated entry is now the newest.
        QCOMPARE(titlesOf(history.Entries()), (QStringList{changed.title, u"Later"_s}));

        const std::vector<TPostCopy> copies = history.CopiesOf(run.entryId);
        QCOMPARE(copies[0].entryVersion, 2);
        QCOMPARE(copies[0].status, TCopyStatus::Posted);
        // Version 1 beside an entry at version 2 is how one can tell that blog B still shows the
        // old text.
        QCOMPARE(copies[1].entryVersion, 1);
        QCOMPARE(copies[1].status, TCopyStatus::Failed);
        QCOMPARE(copies[1].postId, u"2"_s);
        // The failed result said `published` false and gave no post id, yet both stay as they
        // were: a failed edit says nothing about the post that is already on the blog.
        QVERIFY(copies[1].published);
        QCOMPARE(copies[1].error, u"8 Locked"_s);

        // An unknown id is reported as an error text; an empty string would mean that the update
        // succeeded.
        QVERIFY(!history.UpdateEntryText(run.entryId + 100, changed).isEmpty());
    }

    // Categories, tags, excerpt and publish date are kept with the entry's text: recorded with the
    // run, replaced with every update (emptied too), read back by the list and by id.
    void furtherFieldsFollowEachVersion_data()
    {
        QTest::addColumn<TEntry>("posted");
        QTest::addColumn<TEntry>("updated");
        TEntry plain = entryNamed(u"Plain"_s);
        TEntry full = entryNamed(u"Full"_s);
        // Names with a comma, quotes and a backslash, so a list stored by simply joining names
        // would come back wrong: "Food, Drink" has to stay one category.
        full.categories = {u"Travel"_s, u"Food, Drink"_s, u"\"quoted\" \\ names"_s};
        full.tags = {u"beach"_s, u"caf\u00e9"_s};
        full.excerpt = u"Two\nlines"_s;
        // Given in UTC while `other` below uses a local time; the comparison of two QDateTime
        // values is by the moment they stand for.
        full.publishDate = QDateTime(QDate(2031, 5, 4), QTime(9, 15), Qt::UTC);
        TEntry other = full;
        other.categories = {u"Work"_s};
        // Emptied fields have to replace the old values. An update that skipped empty ones would
        // leave the tags of `full` in place.
        other.tags.clear();
        other.excerpt.clear();
        other.publishDate = Start.addDays(1);
        QTest::newRow("fields given later") << plain << full;
        QTest::newRow("fields changed and emptied") << full << other;
        QTest::newRow("fields taken away") << full << plain;
        TEntry markdown = full;
        markdown.body = u"# Head\r\n\r\n*a*"_s;
        markdown.format = EntryFormat::Markdown;
        QTest::newRow("turned to Markdown") << plain << markdown;
        QTest::newRow("turned back to HTML") << markdown << plain;
        // The same text before and after: the update still counts, as the test expects version 2
        // for this row too.
        QTest::newRow("Markdown kept") << markdown << markdown;
    }

    void furtherFieldsFollowEachVersion()
    {
        QFETCH(TEntry, posted);
        QFETCH(TEntry, updated);
        QTemporaryDir dir;
        // Declared outside the block because the id is needed again after the first history has
        // been closed.
        qint64 entryId = 0;
        {
            TPostHistory history(dir.path());
            const TRunRecord run = history.RecordRun(posted, {copyTo(u"A"_s, u"1"_s)}, Start);
            QVERIFY2(run.Ok(), qPrintable(run.error));
            entryId = run.entryId;
            const TEntry first = history.EntryById(entryId).entry;
            QCOMPARE(first.categories, posted.categories);
            QCOMPARE(first.tags, posted.tags);
            QCOMPARE(first.excerpt, posted.excerpt);
            QCOMPARE(first.publishDate, posted.publishDate);
            QCOMPARE(first.format, posted.format);
            QCOMPARE(history.UpdateEntryText(entryId, updated, Start.addSecs(60)), QString());
        }
        // A second history on the same folder, so the updated fields are read from the file and
        // not from anything the first object still held.
        TPostHistory history(dir.path());
        const std::vector<TPostedEntry> listed = history.Entries();
        QCOMPARE(listed.size(), size_t(1));
        // The list and the lookup by id are checked against the same values, so a field left out
        // of one of the two queries is noticed.
        for (const TEntry &entry : {listed[0].entry, history.EntryById(entryId).entry}) {
            QCOMPARE(entry.title, updated.title);
            QCOMPARE(entry.categories, updated.categories);
            QCOMPARE(entry.tags, updated.tags);
            QCOMPARE(entry.excerpt, updated.excerpt);
            QCOMPARE(entry.publishDate, updated.publishDate);
            QCOMPARE(entry.body, updated.body);
            QCOMPARE(entry.format, updated.format);
        }
        QCOMPARE(listed[0].version, 2);
    }

    // A history written before these fields existed opens with its entries and copies as they were,
    // the entries without further fields, and takes them from then on.
    void olderHistoryGainsTheFields()
    {
        QTemporaryDir dir;
        const QString fileName = dir.filePath(u"history.sqlite"_s);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"test-older"_s);
            db.setDatabaseName(fileName);
            QVERIFY(db.open());
            QSqlQuery query(db);
            // Runs steps 0 and 1 only, which gives the tables their form from before the further
            // fields.
            for (int step = 0; step < 2; ++step)
                for (const QString &statement : PostHistorySchema::Step(step))
                    QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
            QVERIFY(query.exec(u"INSERT INTO entries (title, mood, music, body, first_posted, last_posted) "
                               "VALUES ('Old', 'm', 'M', 'b', 1, 2)"_s));
            QVERIFY(query.exec(u"INSERT INTO copies (entry_id, account_name, blog_name, blog_id, post_id, "
                               "published, posted_at, status, error, entry_version) "
                               "VALUES (1, 'A', 'Blog', '7', 'p-1', 1, 2, 'posted', '', 1)"_s));
            // The version tells how many steps the file has behind it. With 2 stored, opening it
            // has to go on with step 2; a wrong number would repeat steps or leave some out.
            QVERIFY(query.exec(u"PRAGMA user_version = 2"_s));
            db.close();
        }
        QSqlDatabase::removeDatabase(u"test-older"_s);

        TPostHistory history(dir.path());
        QVERIFY(history.Available());
        // An upgrade is part of normal opening and gives the user no notice.
        QCOMPARE(history.TakeNotice(), QString());
        const TPostedEntry old = history.EntryById(1);
        QCOMPARE(old.entry.title, u"Old"_s);
        QVERIFY(old.entry.categories.isEmpty() && old.entry.tags.isEmpty() && old.entry.excerpt.isEmpty());
        // An invalid QDateTime means that no publish date was set.
        QVERIFY(!old.entry.publishDate.isValid());
        QCOMPARE(old.entry.format, EntryFormat::Html);
        QCOMPARE(postIdsOf(history.CopiesOf(1)), QStringList{u"p-1"_s});

        // Starts from the entry as read, so the update changes the tags and the format and hands
        // everything else back as it was.
        TEntry changed = old.entry;
        changed.tags = {u"now"_s};
        changed.format = EntryFormat::Markdown;
        QCOMPARE(history.UpdateEntryText(1, changed), QString());
        QCOMPARE(history.EntryById(1).entry.tags, QStringList{u"now"_s});
        QCOMPARE(history.EntryById(1).entry.format, EntryFormat::Markdown);
    }

    void olderHistoryIsSearchedThroughItsIndex_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("the first version") << 1;
        QTest::newRow("before the further fields") << 2;
        // Counted back from the newest version instead of written as a number. The row fits its
        // name as long as the last step is the one that adds the index.
        QTest::newRow("the version before the index") << PostHistorySchema::LatestVersion() - 1;
    }

    // An older file gains the index at opening: its entries are found by searches the index
    // answers, and entries recorded from then on too.
    void olderHistoryIsSearchedThroughItsIndex()
    {
        QFETCH(int, version);
        QTemporaryDir dir;
        const QString fileName = TPostHistory::FileNameIn(dir.path());
        QVERIFY(makeOlderHistory(fileName, version));
        {
            TPostHistory history(dir.path());
            QVERIFY(history.Available());
            QCOMPARE(history.TakeNotice(), QString());
            // Spans two words and ends inside the second, so the index has to find parts of a text
            // and not just whole words.
            QCOMPARE(titlesOf(history.Entries(u"older tex"_s)), QStringList{u"Old entry"_s});
            QCOMPARE(titlesOf(history.Entries(u"OLD ENTRY"_s)), QStringList{u"Old entry"_s});
            QVERIFY(history.RecordRun(entryNamed(u"New entry"_s, u"<p>a newer text</p>"_s), {}, Start).Ok());
            // The older entry has last_posted 2, far before Start, so the new one comes first.
            QCOMPARE(titlesOf(history.Entries(u" entry"_s)), (QStringList{u"New entry"_s, u"Old entry"_s}));
        }
        // Opened only after the history has been closed, to look at the file as it was left on
        // disk.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"test-index"_s);
        {
            db.setDatabaseName(fileName);
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(u"PRAGMA user_version"_s) && query.next());
            QCOMPARE(query.value(0).toInt(), PostHistorySchema::LatestVersion());
            // The index answers the search by itself.
            QVERIFY(query.exec(u"SELECT count(*) FROM entries_text WHERE entries_text MATCH 'ewe'"_s) &&
                    query.next());
            QCOMPARE(query.value(0).toInt(), 1);
            // Found in the entry that was there before the index existed, which shows that the
            // upgrade filled the index from the rows already in the file.
            QVERIFY(query.exec(u"SELECT count(*) FROM entries_text WHERE entries_text MATCH 'old'"_s) &&
                    query.next());
            QCOMPARE(query.value(0).toInt(), 1);
            db.close();
        }
        // `db` lives outside the inner block, so it is replaced by an empty handle first; removing
        // the connection while a handle still refers to it draws a warning from Qt.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(u"test-index"_s);
    }

    // A history written before copies kept their categories reads its copies with none known; from
    // then on a copy keeps the categories it was posted with, an empty list apart from none known,
    // and a later attempt that went through replaces them.
    void copiesKeepTheirCategories()
    {
        QTemporaryDir dir;
        const QString fileName = dir.filePath(u"history.sqlite"_s);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"test-categories"_s);
            db.setDatabaseName(fileName);
            QVERIFY(db.open());
            QSqlQuery query(db);
            for (int step = 0; step < 3; ++step)
                for (const QString &statement : PostHistorySchema::Step(step))
                    QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
            // The entry itself has the category "Travel", so the check below can show that the old
            // copy does not simply inherit it.
            QVERIFY(query.exec(u"INSERT INTO entries (title, mood, music, body, first_posted, last_posted, "
                               "categories) VALUES ('Old', '', '', 'b', 1, 2, '[\"Travel\"]')"_s));
            QVERIFY(query.exec(u"INSERT INTO copies (entry_id, account_name, blog_name, blog_id, post_id, "
                               "published, posted_at, status, error, entry_version) "
                               "VALUES (1, 'A', 'Blog', '7', 'p-1', 1, 2, 'posted', '', 1)"_s));
            QVERIFY(query.exec(u"PRAGMA user_version = 3"_s));
            db.close();
        }
        QSqlDatabase::removeDatabase(u"test-categories"_s);

        TPostHistory history(dir.path());
        QVERIFY(history.Available());
        QCOMPARE(history.TakeNotice(), QString());
        const std::vector<TPostCopy> old = history.CopiesOf(1);
        QCOMPARE(postIdsOf(old), QStringList{u"p-1"_s});
        // No value at all means that it is not known which categories the copy was posted with,
        // which is different from a copy posted with none.
        QVERIFY(!old[0].categories);

        TPostCopy named = copyTo(u"B"_s, u"p-2"_s);
        // The "&amp;" has to come back as it is: the names are kept as given, without decoding.
        named.categories = QStringList{u"Food &amp; Drink"_s, u"Sea"_s};
        TPostCopy none = copyTo(u"C"_s, u"p-3"_s);
        // Sets the optional to an empty list. Storing this the same way as an unset value would
        // lose the difference that the last check in this test depends on.
        none.categories = QStringList();
        QVERIFY(history.RecordCopy(1, named).Ok());
        QVERIFY(history.RecordCopy(1, none).Ok());
        std::vector<TPostCopy> copies = history.CopiesOf(1);
        QCOMPARE(copies.size(), size_t(3));
        QCOMPARE(copies[1].categories, named.categories);
        QVERIFY(copies[2].categories && copies[2].categories->isEmpty());

        // A failed attempt and one that names no categories leave them; one that went through with
        // categories replaces them, also on a copy that had none known.
        QCOMPARE(history.SetCopyResult(
                     copies[1].id, {TCopyStatus::Failed, {}, false, u"nope"_s, {}, {}, QStringList{u"X"_s}}),
                 QString());
        // Names no categories, so the empty list known from the first posting stays instead of
        // turning back into an unknown one.
        QCOMPARE(history.SetCopyResult(copies[2].id, {TCopyStatus::Posted, {}, true, {}, {}}), QString());
        QCOMPARE(history.SetCopyResult(copies[0].id,
                                       {TCopyStatus::Posted, {}, true, {}, {}, {}, QStringList{u"Travel"_s}}),
                 QString());
        copies = history.CopiesOf(1);
        QCOMPARE(copies[0].categories, std::optional<QStringList>(QStringList{u"Travel"_s}));
        QCOMPARE(copies[1].categories, named.categories);
        QCOMPARE(copies[1].status, TCopyStatus::Failed);
        QVERIFY(copies[2].categories && copies[2].categories->isEmpty());
    }

    // A history written before pictures were kept upgrades with its copies whole and knows of no
    // picture; from then on each blog, by its account's identity and blog id, holds its own
    // pictures by content hash, and a new address for a hash replaces the one kept. The pictures
    // are there after a restart, also found by the file they were uploaded from.
    void blogsKeepTheirPictures()
    {
        QTemporaryDir dir;
        const QString fileName = dir.filePath(u"history.sqlite"_s);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"test-pictures"_s);
            db.setDatabaseName(fileName);
            QVERIFY(db.open());
            QSqlQuery query(db);
            for (int step = 0; step < 4; ++step)
                for (const QString &statement : PostHistorySchema::Step(step))
                    QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
            QVERIFY(query.exec(u"INSERT INTO entries (title, mood, music, body, first_posted, last_posted) "
                               "VALUES ('Old', '', '', 'b', 1, 2)"_s));
            QVERIFY(query.exec(u"INSERT INTO copies (entry_id, account_name, blog_name, blog_id, post_id, "
                               "published, posted_at, status, error, entry_version) "
                               "VALUES (1, 'A', 'Blog', '7', 'p-1', 1, 2, 'posted', '', 1)"_s));
            QVERIFY(query.exec(u"PRAGMA user_version = 4"_s));
            db.close();
        }
        QSqlDatabase::removeDatabase(u"test-pictures"_s);

        // Host, port, path and user name together identify the account; the variants made below
        // change one of the last three at a time.
        const TAccountIdentity kim{u"blog.example"_s, 80, u"/xmlrpc.php"_s, u"kim"_s};
        // Only a text of 64 equal characters: the history compares hashes as given, and no picture
        // is needed here.
        const QString hash(64, u'a');
        {
            TPostHistory history(dir.path());
            QVERIFY(history.Available());
            QCOMPARE(history.TakeNotice(), QString());
            QCOMPARE(postIdsOf(history.CopiesOf(1)), QStringList{u"p-1"_s});
            // An empty address is the answer for a picture the blog is not known to hold.
            QCOMPARE(history.PictureAddress(kim, u"7"_s, hash), QString());

            QCOMPARE(
                history.RecordPicture(kim, u"7"_s, hash, u"http://blog.example/a.png"_s, u"file:///a.png"_s),
                QString());
            // The same hash and source file for blog 8. Without the blog id in the key this would
            // overwrite the address kept for blog 7.
            QCOMPARE(history.RecordPicture(kim, u"8"_s, hash, u"http://blog.example/8/a.png"_s,
                                           u"file:///a.png"_s),
                     QString());
            QCOMPARE(history.PictureAddress(kim, u"7"_s, hash), u"http://blog.example/a.png"_s);
            QCOMPARE(history.PictureAddress(kim, u"8"_s, hash), u"http://blog.example/8/a.png"_s);
            QCOMPARE(history.PictureAddress(kim, u"7"_s, QString(64, u'b')), QString());
            // The same blog id through another port, path or user is another blog.
            TAccountIdentity otherPort = kim;
            otherPort.port = 8080;
            TAccountIdentity otherPath = kim;
            otherPath.path = u"/other.php"_s;
            TAccountIdentity otherUser = kim;
            otherUser.username = u"lee"_s;
            for (const TAccountIdentity &other : {otherPort, otherPath, otherUser})
                QCOMPARE(history.PictureAddress(other, u"7"_s, hash), QString());
            // Same blog and hash as before, so the kept record is replaced in its address and in
            // its source file, now b.png.
            QCOMPARE(history.RecordPicture(kim, u"7"_s, hash, u"http://blog.example/again.png"_s,
                                           u"file:///b.png"_s),
                     QString());
        }
        TPostHistory reopened(dir.path());
        QCOMPARE(reopened.PictureAddress(kim, u"7"_s, hash), u"http://blog.example/again.png"_s);
        QCOMPARE(reopened.PictureAddress(kim, u"8"_s, hash), u"http://blog.example/8/a.png"_s);
        // By the file it came from: the newest picture taken from that file.
        QCOMPARE(reopened.PictureAddressOfSource(kim, u"7"_s, u"file:///b.png"_s),
                 u"http://blog.example/again.png"_s);
        // Blog 7 has one picture, whose source became b.png, so a.png leads nowhere there, while
        // blog 8 still answers for the same file.
        QCOMPARE(reopened.PictureAddressOfSource(kim, u"7"_s, u"file:///a.png"_s), QString());
        QCOMPARE(reopened.PictureAddressOfSource(kim, u"8"_s, u"file:///a.png"_s),
                 u"http://blog.example/8/a.png"_s);
        // A different hash from the same file, as after the picture was edited. The time is set a
        // minute ahead so that this record is clearly the newest and the lookup by source has to
        // choose it over the first one.
        QCOMPARE(reopened.RecordPicture(kim, u"8"_s, QString(64, u'c'), u"http://blog.example/8/new.png"_s,
                                        u"file:///a.png"_s, QDateTime::currentDateTimeUtc().addSecs(60)),
                 QString());
        QCOMPARE(reopened.PictureAddressOfSource(kim, u"8"_s, u"file:///a.png"_s),
                 u"http://blog.example/8/new.png"_s);
    }

    void deleteMarksCopies()
    {
        QTemporaryDir dir;
        TPostHistory history(dir.path());
        const TRunRecord run =
            history.RecordRun(entryNamed(u"T"_s), {copyTo(u"A"_s, u"1"_s), copyTo(u"B"_s, u"2"_s)});
        QCOMPARE(history.MarkCopyDeleted(run.copyIds[1], Start.addDays(2)), QString());
        const std::vector<TPostCopy> copies = history.CopiesOf(run.entryId);
        QCOMPARE(copies[0].status, TCopyStatus::Posted);
        QCOMPARE(copies[1].status, TCopyStatus::Deleted);
        // For a deleted copy `when` is the time of the deletion; it replaces the time of posting.
        QCOMPARE(copies[1].when, Start.addDays(2));
        // The post id stays, so the record still says which post was deleted.
        QCOMPARE(copies[1].postId, u"2"_s);
        // Deleted is a status of its own and does not put the copy among those to be tried again.
        QVERIFY(history.FailedCopiesOf(run.entryId).empty());

        // An id that no copy has must give an error and not pass as a change of zero rows.
        const QString error = history.MarkCopyDeleted(run.copyIds[1] + 100);
        QVERIFY2(error.contains(u"no copy"_s), qPrintable(error));
    }

    void survivesARestart()
    {
        QTemporaryDir dir;
        qint64 entryId = 0;
        {
            TPostHistory history(dir.path());
            const TRunRecord run =
                history.RecordRun(entryNamed(u"Kept"_s), {copyTo(u"A"_s, u"x-1"_s)}, Start);
            QVERIFY(run.Ok());
            entryId = run.entryId;
            QCOMPARE(history.MarkCopyDeleted(run.copyIds[0]), QString());
        }
        // Only the history file is left after a clean close.
        QCOMPARE(namesIn(dir.path()), QStringList{u"history.sqlite"_s});
        TPostHistory history(dir.path());
        QVERIFY(history.Available());
        QCOMPARE(history.TakeNotice(), QString());
        QCOMPARE(titlesOf(history.Entries()), QStringList{u"Kept"_s});
        QCOMPARE(history.EntryById(entryId).firstPosted, Start);
        const std::vector<TPostCopy> copies = history.CopiesOf(entryId);
        QCOMPARE(postIdsOf(copies), QStringList{u"x-1"_s});
        QCOMPARE(copies[0].status, TCopyStatus::Deleted);
    }

    void twoHistoriesOpenAtOnce()
    {
        QTemporaryDir dir;
        TPostHistory first(dir.path());
        TPostHistory second(dir.path());
        QVERIFY(first.Available() && second.Available());
        QVERIFY(first.RecordRun(entryNamed(u"From the first"_s), {}).Ok());
        // The second history was open before the entry was written, so it has to read the file
        // anew and not answer from what it saw at opening.
        QCOMPARE(titlesOf(second.Entries()), QStringList{u"From the first"_s});
    }

    void damagedFileIsMovedAsideOnce_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        // The texts are pieces of the reason the notice must give, so each row checks that its own
        // kind of damage was recognised.
        QTest::newRow("garbage bytes") << u"garbage"_s << u"file is not a database"_s;
        QTest::newRow("cut off in the middle") << u"truncated"_s << u"malformed"_s;
        QTest::newRow("written by a newer version") << u"newer"_s << u"newer version"_s;
        QTest::newRow("garbage with a log beside it") << u"garbage with log"_s << u"not a database"_s;
    }

    void damagedFileIsMovedAsideOnce()
    {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString fileName = TPostHistory::FileNameIn(dir.path());
        if (damage.startsWith(u"garbage"_s)) {
            // 36 bytes 200 times make 7200, well past the 100 bytes of an SQLite header, so the
            // file is refused for its content and not for being too short.
            WriteBytes(fileName, QByteArray("this is no database, just some text\n").repeated(200));
            if (damage.endsWith(u"log"_s))
                WriteBytes(fileName + u"-wal"_s, "a log that belongs to the damaged file");
        } else if (damage == u"truncated"_s) {
            fillHistory(dir.path(), 300);
            QFile file(fileName);
            // Makes sure that half the file is still many pages long. The start then reads as a
            // real database and the damage is the missing rest.
            QVERIFY(file.size() > 64 * 1024);
            QVERIFY(file.resize(file.size() / 2));
        } else {
            // One version above the newest known: a sound file that this program cannot interpret,
            // which has to be kept aside in the same way as a damaged one.
            QVERIFY(setSchemaVersion(fileName, PostHistorySchema::LatestVersion() + 1));
        }
        // Taken before any history opens the file, to prove later that the moved copy was not
        // altered by the attempt to open it.
        const QByteArray original = ReadBytes(fileName);

        {
            TPostHistory history(dir.path());
            const QString notice = history.TakeNotice();
            QVERIFY2(notice.contains(fileName) && notice.contains(reason) && notice.contains(u"moved to"_s),
                     qPrintable(notice));
            QCOMPARE(history.TakeNotice(), QString()); // told once
            // The original, byte for byte, under the damaged-copy name the notice gives.
            const QStringList aside =
                QDir(dir.path()).entryList({u"history.sqlite.damaged-*"_s}, QDir::Files);
            QVERIFY(!aside.isEmpty());
            // The list is sorted by name. If a log was moved along under a longer name that starts
            // the same way, the database itself still comes first.
            const QString movedTo = dir.filePath(aside.first());
            QVERIFY2(notice.contains(movedTo), qPrintable(notice));
            QCOMPARE(ReadBytes(movedTo), original);

            // A fresh history that works.
            QVERIFY(history.Available());
            QCOMPARE(history.EntryCount(), 0);
            QVERIFY(history.RecordRun(entryNamed(u"After"_s), {copyTo(u"A"_s, u"1"_s)}).Ok());
        }
        // Opened again: nothing more to tell, the new history is kept.
        TPostHistory again(dir.path());
        // The fresh file carries no trace of the damage, so the second opening must neither report
        // nor move anything.
        QCOMPARE(again.TakeNotice(), QString());
        QCOMPARE(titlesOf(again.Entries()), QStringList{u"After"_s});
    }

    // A file that is up to date is read while its check runs on another thread; the end of the
    // check is told through the event loop, once, and a sound file has nothing to tell.
    void soundFileIsReadWhileItIsChecked()
    {
        QTemporaryDir dir;
        fillHistory(dir.path(), 300);
        TPostHistory history(dir.path());
        QVERIFY(history.Checking());
        int told = 0;
        // Can be set after construction because the end of the check arrives through the event
        // loop, which has not run since.
        history.onChecked = [&told] { ++told; };
        QCOMPARE(history.Entries({}, 5).size(), size_t(5));
        // "Entry 29" is part of "Entry 29" and of "Entry 290" to "Entry 299", which makes 11; the
        // bodies hold nothing but the letter x.
        QCOMPARE(history.EntryCount(u"Entry 29"_s), 11);
        // QTRY_VERIFY keeps processing events while it waits; a plain wait would never let the
        // result of the check be delivered.
        QTRY_VERIFY(!history.Checking());
        QCOMPARE(told, 1);
        QCOMPARE(history.TakeNotice(), QString());
        QVERIFY(history.Available());
        QCOMPARE(history.EntryCount(), 300);
        // Gives a second call of onChecked the chance to arrive before the counter is compared
        // again.
        QCoreApplication::processEvents();
        QCOMPARE(told, 1);
    }

    void damagedFileFoundByTheCheckIsMovedAside_data()
    {
        QTest::addColumn<bool>("writeFirst");
        QTest::newRow("told by the event loop") << false;
        QTest::newRow("a write before the check is over") << true;
    }

    // A file that is up to date with a page overwritten in the middle opens (its schema reads well)
    // and is checked on another thread; the damage found is told as at opening, the file moved
    // aside, and writes go to the new history only.
    void damagedFileFoundByTheCheckIsMovedAside()
    {
        QFETCH(bool, writeFirst);
        QTemporaryDir dir;
        const QString fileName = TPostHistory::FileNameIn(dir.path());
        fillHistory(dir.path(), 300);
        {
            QFile file(fileName);
            QVERIFY(file.open(QIODevice::ReadWrite));
            constexpr qint64 Page = 16384;
            QVERIFY(file.size() > 8 * Page);
            // Rounds the middle of the file down to a multiple of 16384. With 21 such blocks, half
            // the size is 172032, and 172032 / 16384 * 16384 gives 163840, the start of block 10.
            // The first block, with the header and the schema, stays whole.
            QVERIFY(file.seek(file.size() / 2 / Page * Page));
            QCOMPARE(file.write(QByteArray(Page, 'Z')), Page);
        }
        // Read after the overwriting, so it is the damaged content that has to turn up again in
        // the file moved aside.
        const QByteArray original = ReadBytes(fileName);
        TPostHistory history(dir.path());
        QVERIFY(history.Checking());
        QString notice;
        // The notice is taken inside the callback, which shows that it is ready by the time
        // onChecked is called.
        history.onChecked = [&] { notice = history.TakeNotice(); };
        // Writes while the check may still be running. The entry has to end up in the new history,
        // and the comparison with `original` further down shows that it did not reach the damaged
        // file.
        if (writeFirst)
            QVERIFY(history.RecordRun(entryNamed(u"Written"_s), {copyTo(u"A"_s, u"1"_s)}).Ok());
        // In the row that does not write first, nothing but the event loop brings the result of
        // the check.
        QTRY_VERIFY(!history.Checking());
        QVERIFY2(notice.contains(fileName) && notice.contains(u"failed the database check"_s) &&
                     notice.contains(u"moved to"_s),
                 qPrintable(notice));
        QCOMPARE(history.TakeNotice(), QString());
        const QStringList aside = QDir(dir.path()).entryList({u"history.sqlite.damaged-*"_s}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(ReadBytes(dir.filePath(aside.first())), original);
        QVERIFY(history.Available());
        QCOMPARE(titlesOf(history.Entries()), writeFirst ? QStringList{u"Written"_s} : QStringList{});
    }

    void readOnlyFolderIsReported_data()
    {
        QTest::addColumn<bool>("holdsAHistory");
        QTest::newRow("empty folder") << false;
        QTest::newRow("folder holding a history") << true;
    }

    // Nothing can be written: the history says so once, refuses writes with a reason, and leaves a
    // sound history file as it is (it is not damaged, only out of reach).
    void readOnlyFolderIsReported()
    {
        QFETCH(bool, holdsAHistory);
        QTemporaryDir dir;
        if (holdsAHistory)
            fillHistory(dir.path(), 3);
        // Names and bytes are noted while the folder is still writable, for comparison once the
        // history has tried to open it.
        const QStringList names = namesIn(dir.path());
        const QByteArray original = ReadBytes(TPostHistory::FileNameIn(dir.path()));
        ReadOnlyFolder readOnly(dir.path());
        if (!readOnly.armed())
            QSKIP("a read-only folder cannot be made here");
        TPostHistory history(dir.path());
        QVERIFY(!history.Available());
        const QString notice = history.TakeNotice();
        QVERIFY2(notice.contains(history.FileName()) && notice.contains(u"not remembered"_s),
                 qPrintable(notice));
        // Failing to write is not damage: a notice about a moved file would send the user looking
        // for a copy that does not exist.
        QVERIFY(!notice.contains(u"moved"_s));
        QCOMPARE(history.TakeNotice(), QString());
        const TRunRecord run = history.RecordRun(entryNamed(u"T"_s), {copyTo(u"A"_s, u"1"_s)});
        QVERIFY(!run.Ok());
        QVERIFY2(run.error.contains(history.FileName()), qPrintable(run.error));
        QVERIFY(!history.RecordEntry(entryNamed(u"T"_s)).Ok());
        // Entry 1 exists in the row with a filled history, so the refusal comes from the history
        // being unavailable and not from an unknown id.
        QVERIFY(!history.UpdateEntryText(1, entryNamed(u"T"_s)).isEmpty());
        QVERIFY(!history.MarkCopyDeleted(1).isEmpty());
        // Holds for the filled folder too: an unavailable history answers with an empty list even
        // though the file contains three entries.
        QVERIFY(history.Entries().empty());
        QCOMPARE(history.EntryCount(), 0);
        // No file may have been added or renamed by the attempts to write.
        QCOMPARE(namesIn(dir.path()), names);
        QCOMPARE(ReadBytes(history.FileName()), original);
    }

    void damagedFileInAReadOnlyFolderStays()
    {
        QTemporaryDir dir;
        const QString fileName = TPostHistory::FileNameIn(dir.path());
        WriteBytes(fileName, "not a database at all, but longer than a header would be..............."
                             "....................................................................");
        const QByteArray original = ReadBytes(fileName);
        ReadOnlyFolder readOnly(dir.path());
        if (!readOnly.armed())
            QSKIP("a read-only folder cannot be made here");
        TPostHistory history(dir.path());
        QVERIFY(!history.Available());
        const QString notice = history.TakeNotice();
        // Moving the file needs write access to the folder. The notice has to say that this
        // failed, and the damaged file keeps its name and content.
        QVERIFY2(notice.contains(u"could not be moved aside"_s), qPrintable(notice));
        QCOMPARE(ReadBytes(fileName), original);
        QCOMPARE(namesIn(dir.path()), QStringList{u"history.sqlite"_s});
    }

    void damagedFileMovedUnderAFreeName()
    {
        QTemporaryDir dir;
        const QString fileName = dir.filePath(u"history.sqlite"_s);
        // A fixed time makes the new name predictable: 4 March 2026, 05:06:07 becomes the ending
        // 20260304-050607.
        const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
        const QString base = fileName + u".damaged-20260304-050607"_s;
        WriteBytes(base, "older copy");
        WriteBytes(fileName, "damaged");
        // The plain name is taken by the older copy, so the next free one gets "-2". The function
        // returns the name it really used, which callers need for telling the user.
        QCOMPARE(MoveDamagedFileAside(fileName, when), base + u"-2"_s);
        QVERIFY(!QFile::exists(fileName));
        // The earlier damaged copy may be the only one left of its data, so it must never be
        // overwritten.
        QCOMPARE(ReadBytes(base), QByteArray("older copy"));
        QCOMPARE(ReadBytes(base + u"-2"_s), QByteArray("damaged"));
    }
};

// Provides a QCoreApplication without a display; the tests of the check on another thread need its
// event loop. The moc file is included below because the class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestPostHistory)
#include "tst_posthistory.moc"
