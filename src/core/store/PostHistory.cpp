#include "core/store/PostHistory.h"

#include "core/common/FileError.h"
#include "core/store/DamagedCopy.h"
#include "core/store/PostHistorySchema.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>
#include <future>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// SQLite's result codes for a file whose content is not a (sound) database.
constexpr int SqliteCorrupt = 11;
constexpr int SqliteNotADatabase = 26;

// Long enough for another copy of the program to finish a write, short enough not to hold the window.
const QString ConnectOptions = u"QSQLITE_BUSY_TIMEOUT=500"_s;

// Qt registers connections by name for the whole process, and adding a name again replaces the
// older connection. Counting up gives each object its own, beginning with "quillstep-history-1".
std::atomic<int> g_connectionCount{0};

// Binds a blog as the pictures table keys it: its account's identity, then its blog id.
void BindBlog(QSqlQuery &query, const TAccountIdentity &account, const QString &blogId)
{
    query.addBindValue(account.host);
    query.addBindValue(account.port);
    query.addBindValue(account.path);
    query.addBindValue(account.username);
    query.addBindValue(blogId);
}

// Decides whether the file may be moved aside. The extended code 267, for one, is 11 + 256, so
// masking leaves 11 and it counts as corruption. A busy database has code 5 and is not damage, so
// its file stays where it is.
bool IsDamage(const QSqlError &error)
{
    const int code = error.nativeErrorCode().toInt() & 0xFF; // the primary code of an extended one
    return code == SqliteCorrupt || code == SqliteNotADatabase;
}

QString Reason(const QSqlError &error)
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.isEmpty() ? QCoreApplication::translate("TPostHistory", "unknown error") : text;
}

// What a check of the file found: nothing (an empty reason), or why it cannot be used and whether
// that lies in the file's content.
struct TCheckOutcome
{
    QString reason;
    bool damaged = false;
};

// SQLite's quick check. It reads every page: a file cut short or overwritten in part is found here,
// not at a later write.
TCheckOutcome QuickCheck(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.exec(u"PRAGMA quick_check"_s))
        return {Reason(query.lastError()), IsDamage(query.lastError())};
    QStringList problems;
    while (query.next())
        problems << query.value(0).toString();
    if (problems != QStringList{u"ok"_s})
        return {QCoreApplication::translate("TPostHistory", "it failed the database check (%1)")
                    .arg(problems.value(0, QCoreApplication::translate("TPostHistory", "no answer"))),
                true};
    return {};
}

// The quick check on a connection of its own, for a thread of its own: the reason the file is
// damaged, empty when it is not. A check that could not run for another reason (the file out of
// reach for a moment) finds nothing: the history's own connection reports such trouble.
QString CheckedFileProblem(const QString &fileName, const QString &connectionName)
{
    TCheckOutcome outcome;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, connectionName);
        db.setDatabaseName(fileName);
        db.setConnectOptions(ConnectOptions);
        if (db.open())
            outcome = QuickCheck(db);
        else
            outcome = {Reason(db.lastError()), IsDamage(db.lastError())};
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    return outcome.damaged ? outcome.reason : QString();
}

// Runs an UPDATE of one row; empty when it changed that row, else why not (missing: the row is not
// there).
QString UpdateOneRow(QSqlQuery &query, const QString &missing)
{
    if (!query.exec())
        return Reason(query.lastError());
    // SQLite counts a matched row as changed even when the new values equal the old ones, so zero
    // here means that the id was not found.
    return query.numRowsAffected() == 1 ? QString() : missing;
}

// Times are stored as milliseconds since 1970 in UTC, which sort as plain integers whatever the
// time zone. An invalid time becomes the current one.
qint64 ToStored(const QDateTime &when)
{
    return (when.isValid() ? when : QDateTime::currentDateTimeUtc()).toMSecsSinceEpoch();
}

QDateTime FromStored(const QVariant &value)
{
    return QDateTime::fromMSecsSinceEpoch(value.toLongLong());
}

// A list of names as a JSON array, and back (anything else: no names).
QString NamesToStored(const QStringList &names)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(names)).toJson(QJsonDocument::Compact));
}

QStringList NamesFromStored(const QVariant &value)
{
    QStringList names;
    for (const QJsonValue &name : QJsonDocument::fromJson(value.toString().toUtf8()).array())
        if (name.isString())
            names += name.toString();
    return names;
}

// A copy's categories: NULL when they are not known.
QVariant CategoriesToStored(const std::optional<QStringList> &names)
{
    return names ? QVariant(NamesToStored(*names)) : QVariant(QMetaType::fromType<QString>());
}

std::optional<QStringList> CategoriesFromStored(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return NamesFromStored(value);
}

QVariant DateToStored(const QDateTime &date)
{
    return date.isValid() ? QVariant(date.toMSecsSinceEpoch()) : QVariant(QMetaType::fromType<qint64>());
}

QDateTime DateFromStored(const QVariant &value)
{
    return value.isNull() ? QDateTime() : QDateTime::fromMSecsSinceEpoch(value.toLongLong());
}

// These words are what the status column holds. The SQL below also spells out 'failed' and
// 'deleted', so a changed word must be changed there too, and rows already stored would need
// converting.
QString StatusText(TCopyStatus status)
{
    switch (status) {
    case TCopyStatus::Posted:
        return u"posted"_s;
    case TCopyStatus::Failed:
        return u"failed"_s;
    case TCopyStatus::Deleted:
        return u"deleted"_s;
    }
    return u"failed"_s;
}

TCopyStatus StatusOf(const QString &text)
{
    if (text == u"posted"_s)
        return TCopyStatus::Posted;
    if (text == u"deleted"_s)
        return TCopyStatus::Deleted;
    // Text that is neither of the two words above reads as failed, the same fallback StatusText
    // has.
    return TCopyStatus::Failed;
}

// The search text as a LIKE pattern that matches it anywhere, its wildcards taken literally.
QString ContainsPattern(const QString &search)
{
    QString escaped = search;
    // The backslash must be escaped first, or the ones put before % and _ would be doubled in
    // turn. A search for 50%_a gives the pattern %50\%\_a%, whose outer signs alone act as
    // wildcards.
    escaped.replace(u'\\', u"\\\\"_s).replace(u'%', u"\\%"_s).replace(u'_', u"\\_"_s);
    return u'%' + escaped + u'%';
}

// The WHERE clause of a search that reads every entry: fixed text, the search itself is a bound
// parameter.
const QString SearchClause = uR"( WHERE (e.title LIKE ? ESCAPE '\' OR e.body LIKE ? ESCAPE '\'))"_s;
// The same for a search of three characters or more, which the full-text index answers: it finds the
// entries holding every three-character sequence of the text (their letter case folded beyond A-Z),
// and the LIKE keeps of those the ones a search of every entry finds.
const QString IndexedSearchClause =
    u" WHERE e.id IN (SELECT rowid FROM entries_text WHERE entries_text MATCH ?) AND "
    "(e.title LIKE ? ESCAPE '\\' OR e.body LIKE ? ESCAPE '\\')"_s;

// The index holds sequences of three characters: a shorter text is searched in every entry.
bool Indexed(const QString &search)
{
    return search.toUcs4().size() >= 3;
}

// The query of the index for the entries holding every three-character sequence of the search, each
// quoted so that everything in it is taken literally.
QString IndexQuery(const QString &search)
{
    const QList<uint> characters = search.toUcs4();
    QStringList sequences;
    for (qsizetype at = 0; at + 3 <= characters.size(); ++at) {
        QString sequence =
            QString::fromUcs4(reinterpret_cast<const char32_t *>(characters.constData() + at), 3);
        sequences << u'"' + sequence.replace(u'"', u"\"\""_s) + u'"';
    }
    sequences.removeDuplicates();
    return sequences.join(u" AND "_s);
}

QString SearchClauseFor(const QString &search)
{
    if (search.isEmpty())
        return {};
    return Indexed(search) ? IndexedSearchClause : SearchClause;
}

void BindSearch(QSqlQuery &query, const QString &search)
{
    if (search.isEmpty())
        return;
    if (Indexed(search))
        query.addBindValue(IndexQuery(search));
    query.addBindValue(ContainsPattern(search));
    query.addBindValue(ContainsPattern(search));
}

// The format column: 'html' or 'markdown'; anything else reads as HTML.
QString FormatToStored(EntryFormat format)
{
    return format == EntryFormat::Markdown ? u"markdown"_s : u"html"_s;
}

EntryFormat FormatFromStored(const QVariant &value)
{
    return value.toString() == u"markdown"_s ? EntryFormat::Markdown : EntryFormat::Html;
}

const QString InsertEntry =
    u"INSERT INTO entries (title, mood, music, body, first_posted, last_posted, version, categories, tags, "
    "excerpt, publish_date, format) VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?)"_s;
const QString InsertCopy =
    u"INSERT INTO copies (entry_id, account_name, blog_name, blog_id, post_id, published, posted_at, status, "
    "error, entry_version, host, port, path, user_name, categories) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, (SELECT version FROM entries WHERE id = ?), ?, ?, ?, ?, ?)"_s;

void BindEntry(QSqlQuery &query, const TEntry &entry, qint64 when)
{
    query.addBindValue(entry.title);
    query.addBindValue(entry.mood);
    query.addBindValue(entry.music);
    query.addBindValue(entry.body);
    query.addBindValue(when);
    query.addBindValue(when);
    query.addBindValue(NamesToStored(entry.categories));
    query.addBindValue(NamesToStored(entry.tags));
    query.addBindValue(entry.excerpt);
    query.addBindValue(DateToStored(entry.publishDate));
    query.addBindValue(FormatToStored(entry.format));
}

void BindCopy(QSqlQuery &query, qint64 entryId, const TPostCopy &copy, qint64 defaultWhen)
{
    query.addBindValue(entryId);
    query.addBindValue(copy.accountName);
    query.addBindValue(copy.blogName);
    query.addBindValue(copy.blogId);
    query.addBindValue(copy.postId);
    query.addBindValue(copy.published ? 1 : 0);
    query.addBindValue(copy.when.isValid() ? copy.when.toMSecsSinceEpoch() : defaultWhen);
    query.addBindValue(StatusText(copy.status));
    query.addBindValue(copy.error);
    query.addBindValue(entryId);
    query.addBindValue(copy.account.host);
    query.addBindValue(copy.account.port);
    query.addBindValue(copy.account.path);
    query.addBindValue(copy.account.username);
    query.addBindValue(CategoriesToStored(copy.categories));
}

// NOT NULL columns refuse a null QString; an empty text is stored as such.
QString NotNull(const QString &text)
{
    return text.isNull() ? u""_s : text;
}

TEntry NotNull(const TEntry &entry)
{
    TEntry result = entry;
    result.title = NotNull(entry.title);
    result.mood = NotNull(entry.mood);
    result.music = NotNull(entry.music);
    result.body = NotNull(entry.body);
    result.excerpt = NotNull(entry.excerpt);
    return result;
}

TAccountIdentity NotNull(TAccountIdentity identity)
{
    identity.host = NotNull(identity.host);
    identity.path = NotNull(identity.path);
    identity.username = NotNull(identity.username);
    return identity;
}

TPostCopy NotNull(TPostCopy copy)
{
    copy.accountName = NotNull(copy.accountName);
    copy.account = NotNull(copy.account);
    copy.blogName = NotNull(copy.blogName);
    copy.blogId = NotNull(copy.blogId);
    copy.postId = NotNull(copy.postId);
    copy.error = NotNull(copy.error);
    return copy;
}

} // namespace

struct TPostHistory::TCheck
{
    std::future<QString> problem; // why the file is damaged; empty when it is not
};

// A history that cannot be opened does not make construction fail: the caller learns of it from
// TakeNotice, and the object can still be called.
TPostHistory::TPostHistory(const QString &folder)
    : m_fileName(FileNameIn(folder)), m_connectionName(u"quillstep-history-%1"_s.arg(++g_connectionCount))
{
    Open();
}

TPostHistory::~TPostHistory()
{
    // The check's thread ends before its receiver goes (which drops the news of its end).
    if (m_check)
        m_check->problem.wait();
    Close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

// "/a" and "/a/" both give "/a/history.sqlite". An empty folder gives the bare file name, relative
// to the working directory, rather than a file in the root.
QString TPostHistory::FileNameIn(const QString &folder)
{
    return (folder.endsWith(u'/') || folder.isEmpty() ? folder : folder + u'/') + u"history.sqlite"_s;
}

bool TPostHistory::Available()
{
    FinishCheck();
    return m_available;
}

QString TPostHistory::TakeNotice()
{
    FinishCheck();
    return std::exchange(m_notice, QString());
}

void TPostHistory::Open()
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_connectionName);
        if (!db.isValid()) {
            m_notice = QCoreApplication::translate(
                           "TPostHistory", "The post history \"%1\" could not be opened: %2. Posts are not "
                                           "remembered in this run.")
                           .arg(m_fileName, Reason(db.lastError()));
            return;
        }
    }
    QString reason;
    bool damaged = false;
    if (OpenFile(reason, damaged)) {
        m_available = true;
        if (m_checkLater)
            StartCheck();
        return;
    }
    Close();
    if (damaged)
        SetAside(reason);
    else
        m_notice = QCoreApplication::translate(
                       "TPostHistory", "The post history \"%1\" could not be opened: %2. Posts are not "
                                       "remembered in this run.")
                       .arg(m_fileName, reason);
}

bool TPostHistory::OpenFile(QString &reason, bool &damaged)
{
    damaged = false;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    db.setDatabaseName(m_fileName);
    db.setConnectOptions(ConnectOptions);
    const auto fail = [&](const QSqlError &error) {
        reason = Reason(error);
        damaged = IsDamage(error);
        return false;
    };
    if (!db.open())
        return fail(db.lastError());

    QSqlQuery query(db);
    if (!query.exec(u"PRAGMA user_version"_s) || !query.next())
        return fail(query.lastError());
    const int version = query.value(0).toInt();
    // A file that is up to date is checked on a thread of its own once it is open; one that takes a
    // step is checked before the step writes to it.
    m_checkLater = version == PostHistorySchema::LatestVersion() && version > 0;
    if (!m_checkLater) {
        const TCheckOutcome check = QuickCheck(db);
        if (!check.reason.isEmpty()) {
            reason = check.reason;
            damaged = check.damaged;
            return false;
        }
    }
    if (version < 0 || version > PostHistorySchema::LatestVersion()) {
        damaged = true;
        const QString known = QString::number(PostHistorySchema::LatestVersion());
        reason = version < 0 ? QCoreApplication::translate(
                                   "TPostHistory", "its schema version %1 is not one the program writes")
                                   .arg(version)
                             : QCoreApplication::translate("TPostHistory",
                                                           "it was written by a newer version of the program "
                                                           "(schema version %1; this version knows up to %2)")
                                   .arg(QString::number(version), known);
        return false;
    }

    // A new file gets pages of 16 KB: entries of a few kilobytes then share pages instead of half
    // filling one each, which makes the file about a third smaller and its quick check, which reads
    // every page, three times faster than with the default 4 KB.
    if (version == 0 && !query.exec(u"PRAGMA page_size = 16384"_s))
        return fail(query.lastError());
    // Write-ahead logging: a run's copies are one short append, and readers never wait for it.
    for (const QString &pragma :
         {u"PRAGMA journal_mode = WAL"_s, u"PRAGMA synchronous = NORMAL"_s, u"PRAGMA foreign_keys = ON"_s})
        if (!query.exec(pragma))
            return fail(query.lastError());

    for (int step = version; step < PostHistorySchema::LatestVersion(); ++step) {
        if (!db.transaction())
            return fail(db.lastError());
        QStringList statements = PostHistorySchema::Step(step);
        statements << u"PRAGMA user_version = %1"_s.arg(step + 1);
        for (const QString &statement : statements)
            if (!query.exec(statement)) {
                const QSqlError error = query.lastError();
                query.finish();
                db.rollback();
                return fail(error);
            }
        if (!db.commit()) {
            const QSqlError error = db.lastError();
            db.rollback();
            return fail(error);
        }
    }
    return true;
}

void TPostHistory::SetAside(const QString &reason)
{
    QString movedTo;
    try {
        movedTo = MoveDamagedFileAside(m_fileName);
    } catch (const EFileError &error) {
        m_notice = QCoreApplication::translate(
                       "TPostHistory", "The post history \"%1\" could not be used: %2. It could not be moved "
                                       "aside: %3. Posts are not remembered in this run.")
                       .arg(m_fileName, reason, error.Message());
        return;
    }
    // SQLite has folded a write-ahead log left beside the file into it, or dropped it, when the
    // connection closed: the new history starts without one.
    QString freshReason;
    bool damaged = false;
    if (!OpenFile(freshReason, damaged)) {
        Close();
        m_notice =
            QCoreApplication::translate(
                "TPostHistory", "The post history \"%1\" could not be used: %2. It was moved to \"%3\", "
                                "but a new post history could not be started: %4. "
                                "Posts are not remembered in this run.")
                .arg(m_fileName, reason, movedTo, freshReason);
        return;
    }
    m_available = true;
    m_notice = QCoreApplication::translate(
                   "TPostHistory", "The post history \"%1\" could not be used: %2. It was moved to \"%3\" "
                                   "and a new, empty post history was started.")
                   .arg(m_fileName, reason, movedTo);
}

void TPostHistory::StartCheck()
{
    if (!m_receiver)
        m_receiver = std::make_unique<QObject>();
    m_check = std::make_unique<TCheck>();
    m_check->problem = std::async(std::launch::async, [this, fileName = m_fileName,
                                                       connectionName = m_connectionName + u"-check"_s,
                                                       receiver = m_receiver.get()] {
        QString problem = CheckedFileProblem(fileName, connectionName);
        QMetaObject::invokeMethod(
            receiver, [this] { FinishCheck(); }, Qt::QueuedConnection);
        return problem;
    });
}

void TPostHistory::FinishCheck()
{
    if (!m_check)
        return;
    const QString problem = m_check->problem.get();
    m_check.reset();
    if (!problem.isEmpty()) {
        Close();
        SetAside(problem);
    }
    if (onChecked)
        onChecked();
}

// The connection stays registered under its name, which lets SetAside open it again on a new file.
// Calling this twice does no harm, as the destructor may do after a failed Open.
void TPostHistory::Close()
{
    m_available = false;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (db.isValid())
        db.close();
}

template <typename Body> QString TPostHistory::Write(Body &&body)
{
    const auto failed = [this](const QString &reason) {
        return QCoreApplication::translate("TPostHistory",
                                           "The post history \"%1\" could not be written: %2.")
            .arg(m_fileName, reason);
    };
    // Nothing is written to a file before it passed its check.
    FinishCheck();
    if (!m_available)
        return failed(u"it is not available in this run"_s);
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.transaction())
        return failed(Reason(db.lastError()));
    QString error = body(db);
    if (error.isEmpty() && !db.commit())
        error = Reason(db.lastError());
    if (!error.isEmpty()) {
        db.rollback();
        return failed(error);
    }
    return {};
}

TWriteResult TPostHistory::RecordEntry(const TEntry &entry, const QDateTime &when)
{
    TWriteResult result;
    result.error = Write([&](QSqlDatabase &db) {
        QSqlQuery query(db);
        query.prepare(InsertEntry);
        BindEntry(query, NotNull(entry), ToStored(when));
        if (!query.exec())
            return Reason(query.lastError());
        result.id = query.lastInsertId().toLongLong();
        return QString();
    });
    // The id was set before the commit. If that failed, the row is gone and its id must not reach
    // the caller.
    if (!result.Ok())
        result.id = 0;
    return result;
}

// Adds a copy to an entry recorded earlier, the argument entryId deciding which. A copy without a
// valid time gets the current one.
TWriteResult TPostHistory::RecordCopy(qint64 entryId, const TPostCopy &copy)
{
    TWriteResult result;
    result.error = Write([&](QSqlDatabase &db) {
        QSqlQuery query(db);
        query.prepare(InsertCopy);
        BindCopy(query, entryId, NotNull(copy), ToStored({}));
        if (!query.exec())
            return Reason(query.lastError());
        result.id = query.lastInsertId().toLongLong();
        return QString();
    });
    if (!result.Ok())
        result.id = 0;
    return result;
}

// Stores a whole run or nothing: if the third copy is refused, the entry and the first two copies
// are rolled back as well. An empty list of copies records the entry alone.
TRunRecord TPostHistory::RecordRun(const TEntry &entry, const std::vector<TPostCopy> &copies,
                                   const QDateTime &when)
{
    TRunRecord record;
    // Taken once, so that the entry and its copies without a time of their own share the same
    // millisecond.
    const qint64 stamp = ToStored(when);
    record.error = Write([&](QSqlDatabase &db) {
        QSqlQuery query(db);
        query.prepare(InsertEntry);
        BindEntry(query, NotNull(entry), stamp);
        if (!query.exec())
            return Reason(query.lastError());
        record.entryId = query.lastInsertId().toLongLong();
        // One statement prepared once for every copy.
        QSqlQuery copyQuery(db);
        if (!copyQuery.prepare(InsertCopy))
            return Reason(copyQuery.lastError());
        for (const TPostCopy &copy : copies) {
            // After an exec, Qt starts again at the first placeholder, so the ten values replace
            // those of the previous copy.
            BindCopy(copyQuery, record.entryId, NotNull(copy), stamp);
            if (!copyQuery.exec())
                return Reason(copyQuery.lastError());
            // Ids are added in the order of the input: copyIds[i] belongs to copies[i].
            record.copyIds.push_back(copyQuery.lastInsertId().toLongLong());
        }
        return QString();
    });
    if (!record.Ok()) {
        record.entryId = 0;
        record.copyIds.clear();
    }
    return record;
}

QString TPostHistory::UpdateEntryText(qint64 entryId, const TEntry &entry, const QDateTime &when)
{
    return Write([&](QSqlDatabase &db) {
        const TEntry text = NotNull(entry);
        QSqlQuery query(db);
        query.prepare(u"UPDATE entries SET title = ?, mood = ?, music = ?, body = ?, last_posted = ?, "
                      "version = version + 1, categories = ?, tags = ?, excerpt = ?, publish_date = ?, "
                      "format = ? WHERE id = ?"_s);
        query.addBindValue(text.title);
        query.addBindValue(text.mood);
        query.addBindValue(text.music);
        query.addBindValue(text.body);
        query.addBindValue(ToStored(when));
        query.addBindValue(NamesToStored(text.categories));
        query.addBindValue(NamesToStored(text.tags));
        query.addBindValue(text.excerpt);
        query.addBindValue(DateToStored(text.publishDate));
        query.addBindValue(FormatToStored(text.format));
        query.addBindValue(entryId);
        return UpdateOneRow(query, u"there is no entry %1"_s.arg(entryId));
    });
}

QString TPostHistory::SetCopyResult(qint64 copyId, const TCopyResult &result)
{
    return Write([&](QSqlDatabase &db) {
        QSqlQuery query(db);
        // A failed attempt keeps what the blog holds: post id, published state and version.
        if (result.status == TCopyStatus::Failed) {
            query.prepare(u"UPDATE copies SET status = ?, error = ?, posted_at = ? WHERE id = ?"_s);
            query.addBindValue(StatusText(result.status));
            query.addBindValue(NotNull(result.error));
        } else {
            query.prepare(u"UPDATE copies SET status = ?, error = '', posted_at = ?, published = ?, "
                          "post_id = CASE WHEN ? = '' THEN post_id ELSE ? END, "
                          "entry_version = (SELECT version FROM entries WHERE entries.id = copies.entry_id) "
                          "WHERE id = ?"_s);
            query.addBindValue(StatusText(result.status));
        }
        query.addBindValue(ToStored(result.when));
        if (result.status != TCopyStatus::Failed) {
            query.addBindValue(result.published ? 1 : 0);
            query.addBindValue(NotNull(result.postId));
            query.addBindValue(NotNull(result.postId));
        }
        query.addBindValue(copyId);
        const QString error = UpdateOneRow(query, u"there is no copy %1"_s.arg(copyId));
        if (!error.isEmpty())
            return error;
        // A failed attempt leaves the blog's categories as they were.
        if (result.categories && result.status != TCopyStatus::Failed) {
            QSqlQuery categorize(db);
            categorize.prepare(u"UPDATE copies SET categories = ? WHERE id = ?"_s);
            categorize.addBindValue(CategoriesToStored(result.categories));
            categorize.addBindValue(copyId);
            const QString written = UpdateOneRow(categorize, u"there is no copy %1"_s.arg(copyId));
            if (!written.isEmpty())
                return written;
        }
        if (!result.account.Known())
            return error;
        const TAccountIdentity identity = NotNull(result.account);
        QSqlQuery identify(db);
        identify.prepare(u"UPDATE copies SET host = ?, port = ?, path = ?, user_name = ? WHERE id = ?"_s);
        identify.addBindValue(identity.host);
        identify.addBindValue(identity.port);
        identify.addBindValue(identity.path);
        identify.addBindValue(identity.username);
        identify.addBindValue(copyId);
        return UpdateOneRow(identify, u"there is no copy %1"_s.arg(copyId));
    });
}

// The row stays, with its post id and entry version, and still counts in the entry's copyCount.
// Its posted_at now holds the time of the deletion.
QString TPostHistory::MarkCopyDeleted(qint64 copyId, const QDateTime &when)
{
    return Write([&](QSqlDatabase &db) {
        QSqlQuery query(db);
        query.prepare(u"UPDATE copies SET status = 'deleted', error = '', posted_at = ? WHERE id = ?"_s);
        query.addBindValue(ToStored(when));
        query.addBindValue(copyId);
        return UpdateOneRow(query, u"there is no copy %1"_s.arg(copyId));
    });
}

namespace {

const QString SelectColumns =
    u"SELECT e.id, e.title, e.mood, e.music, e.body, e.first_posted, e.last_posted, e.version, "
    "(SELECT count(*) FROM copies c WHERE c.entry_id = e.id), "
    "(SELECT count(*) FROM copies c WHERE c.entry_id = e.id AND c.status = 'failed'), "
    "(SELECT count(*) FROM copies c WHERE c.entry_id = e.id AND c.status = 'deleted'), "
    "e.categories, e.tags, e.excerpt, e.publish_date, e.format"_s;
const QString SelectEntries = SelectColumns + u" FROM entries e"_s;
// Only the newest entries, as many as the bound parameter says.
const QString SelectNewestEntries =
    SelectColumns + u" FROM (SELECT * FROM entries ORDER BY last_posted DESC, id DESC LIMIT ?) e"_s;
const QString NewestFirst = u" ORDER BY e.last_posted DESC, e.id DESC LIMIT ? OFFSET ?"_s;

// How many of the newest entries a search reads first, for a page of `limit` from `offset`.
int NewestToRead(int limit, int offset)
{
    return offset + 20 * limit;
}

TPostedEntry EntryOf(const QSqlQuery &query)
{
    TPostedEntry entry;
    entry.id = query.value(0).toLongLong();
    entry.entry = TEntry{query.value(1).toString(), query.value(2).toString(), query.value(3).toString(),
                         query.value(4).toString()};
    entry.firstPosted = FromStored(query.value(5));
    entry.lastPosted = FromStored(query.value(6));
    entry.version = query.value(7).toInt();
    entry.copyCount = query.value(8).toInt();
    entry.failedCount = query.value(9).toInt();
    entry.deletedCount = query.value(10).toInt();
    entry.entry.categories = NamesFromStored(query.value(11));
    entry.entry.tags = NamesFromStored(query.value(12));
    entry.entry.excerpt = query.value(13).toString();
    entry.entry.publishDate = DateFromStored(query.value(14));
    entry.entry.format = FormatFromStored(query.value(15));
    return entry;
}

} // namespace

std::vector<TPostedEntry> TPostHistory::Entries(const QString &search, int limit, int offset) const
{
    std::vector<TPostedEntry> entries;
    if (!m_available)
        return entries;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.setForwardOnly(true);
    // A text that many entries hold fills the page from the newest entries before the index could
    // list every entry that holds it: the newest are read first, and when they fill the page it is
    // the page of the whole history.
    if (!search.isEmpty() && limit > 0) {
        query.prepare(SelectNewestEntries + SearchClause + NewestFirst);
        query.addBindValue(NewestToRead(limit, offset));
        query.addBindValue(ContainsPattern(search));
        query.addBindValue(ContainsPattern(search));
        query.addBindValue(limit);
        query.addBindValue(offset);
        if (query.exec())
            while (query.next())
                entries.push_back(EntryOf(query));
        if (entries.size() == size_t(limit))
            return entries;
        entries.clear();
    }
    query.prepare(SelectEntries + SearchClauseFor(search) + NewestFirst);
    BindSearch(query, search);
    query.addBindValue(limit);
    query.addBindValue(offset);
    if (!query.exec())
        return entries;
    while (query.next())
        entries.push_back(EntryOf(query));
    return entries;
}

qint64 TPostHistory::EntryCount(const QString &search) const
{
    if (!m_available)
        return 0;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.prepare(u"SELECT count(*) FROM entries e"_s + SearchClauseFor(search));
    BindSearch(query, search);
    return query.exec() && query.next() ? query.value(0).toLongLong() : 0;
}

// An unknown id gives a default TPostedEntry, as does a query that fails.
TPostedEntry TPostHistory::EntryById(qint64 entryId) const
{
    if (!m_available)
        return {};
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.prepare(SelectEntries + u" WHERE e.id = ?"_s);
    query.addBindValue(entryId);
    return query.exec() && query.next() ? EntryOf(query) : TPostedEntry{};
}

std::vector<TPostCopy> TPostHistory::CopiesOf(qint64 entryId) const
{
    return Copies(entryId, false);
}

// Goes by the stored status, so a copy leaves this list once a later attempt succeeds or it is
// marked deleted.
std::vector<TPostCopy> TPostHistory::FailedCopiesOf(qint64 entryId) const
{
    return Copies(entryId, true);
}

std::vector<TPostCopy> TPostHistory::Copies(qint64 entryId, bool failedOnly) const
{
    std::vector<TPostCopy> copies;
    if (!m_available)
        return copies;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.setForwardOnly(true);
    query.prepare(
        u"SELECT id, entry_id, account_name, blog_name, blog_id, post_id, published, posted_at, status, "
        "error, entry_version, host, port, path, user_name, categories FROM copies WHERE entry_id = ?"_s +
        (failedOnly ? u" AND status = 'failed'"_s : QString()) + u" ORDER BY id"_s);
    query.addBindValue(entryId);
    if (!query.exec())
        return copies;
    while (query.next()) {
        TPostCopy copy;
        copy.id = query.value(0).toLongLong();
        copy.entryId = query.value(1).toLongLong();
        copy.accountName = query.value(2).toString();
        copy.blogName = query.value(3).toString();
        copy.blogId = query.value(4).toString();
        copy.postId = query.value(5).toString();
        copy.published = query.value(6).toInt() != 0;
        copy.when = FromStored(query.value(7));
        copy.status = StatusOf(query.value(8).toString());
        copy.error = query.value(9).toString();
        copy.entryVersion = query.value(10).toInt();
        copy.account = {query.value(11).toString(), query.value(12).toInt(), query.value(13).toString(),
                        query.value(14).toString()};
        copy.categories = CategoriesFromStored(query.value(15));
        copies.push_back(std::move(copy));
    }
    return copies;
}

QString TPostHistory::PictureAddress(const TAccountIdentity &account, const QString &blogId,
                                     const QString &hash) const
{
    for (const TStoredPicture &picture : PicturesOf(account, blogId))
        if (picture.hash == hash)
            return picture.address;
    return {};
}

QString TPostHistory::PictureAddressOfSource(const TAccountIdentity &account, const QString &blogId,
                                             const QString &source) const
{
    // Taken in order of upload: the last one from the file counts.
    QString address;
    for (const TStoredPicture &picture : PicturesOf(account, blogId))
        if (picture.source == source)
            address = picture.address;
    return address;
}

std::vector<TPostHistory::TStoredPicture> TPostHistory::PicturesOf(const TAccountIdentity &account,
                                                                   const QString &blogId) const
{
    std::vector<TStoredPicture> pictures;
    if (!m_available)
        return pictures;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.prepare(u"SELECT hash, address, source FROM pictures WHERE host = ? AND port = ? AND path = ? "
                  "AND user_name = ? AND blog_id = ? ORDER BY uploaded_at, rowid"_s);
    BindBlog(query, account, blogId);
    if (!query.exec())
        return pictures;
    while (query.next())
        pictures.push_back({query.value(0).toString(), query.value(1).toString(), query.value(2).toString()});
    return pictures;
}

QString TPostHistory::RecordPicture(const TAccountIdentity &account, const QString &blogId,
                                    const QString &hash, const QString &address, const QString &source,
                                    const QDateTime &when)
{
    return Write([&](QSqlDatabase &db) {
        QSqlQuery query(db);
        query.prepare(
            u"INSERT OR REPLACE INTO pictures (host, port, path, user_name, blog_id, hash, address, source, "
            "uploaded_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
        BindBlog(query, account, blogId);
        query.addBindValue(hash);
        query.addBindValue(address);
        query.addBindValue(source);
        query.addBindValue(ToStored(when));
        if (!query.exec())
            return Reason(query.lastError());
        return QString();
    });
}
