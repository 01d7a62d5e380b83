#pragma once

#include "core/store/Entry.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QObject;

// What became of one copy of an entry at one blog.
enum class TCopyStatus
{
    Posted,  // the blog holds it (post id known)
    Failed,  // the last post, edit or delete of it failed (the error says why)
    Deleted, // deleted at the blog
};

// What identifies an account on its server: the endpoint (host, port, path) and the user name.
// With a blog id it says which blog holds a copy, whatever the account is called now.
struct TAccountIdentity
{
    QString host;
    int port = 0;
    QString path;
    QString username;

    // Copies recorded before identities were kept have none: they are known by account name only.
    bool Known() const { return !host.isEmpty(); }
    bool operator==(const TAccountIdentity &) const = default;
};

// One copy of a posted entry: the blog it went to, the post id the blog returned and how it went.
// A copy belongs to the account with its identity; the account's name is kept as it was at posting
// time, for display and for copies without an identity.
struct TPostCopy
{
    qint64 id = 0;      // given by the history
    qint64 entryId = 0; // given by the history
    QString accountName;
    TAccountIdentity account;
    QString blogName;
    QString blogId;
    // As the blog returned it (blogs send a string or an integer); empty when it was never posted.
    QString postId;
    bool published = false; // published, or kept as a draft at the blog
    QDateTime when;         // of the last post, edit or delete; now when left invalid
    TCopyStatus status = TCopyStatus::Posted;
    QString error;        // why the last attempt failed
    int entryVersion = 1; // the version of the entry's text the blog last took
    // The categories the blog last took with the copy, in the blog's spelling; nullopt: not known.
    std::optional<QStringList> categories = std::nullopt;
};

// The outcome of a later attempt on a copy: a re-post, an edit, a delete.
struct TCopyResult
{
    TCopyStatus status = TCopyStatus::Posted;
    QString postId;         // a new post id (a re-post); empty keeps the one held
    bool published = false; // ignored for a failed attempt
    QString error;
    QDateTime when; // now when left invalid
    // The account that made the attempt; when known it becomes the copy's identity (a copy that had
    // none gets one once its account is found by name).
    TAccountIdentity account = {};
    // The categories sent with the attempt; when set (and the attempt went through) they become the
    // copy's.
    std::optional<QStringList> categories = std::nullopt;
};

// A posted entry as the history holds it, with the number of its copies.
struct TPostedEntry
{
    qint64 id = 0;
    TEntry entry; // the text as typed (before rendering per account)
    QDateTime firstPosted;
    QDateTime lastPosted; // of the first post or the last update
    int version = 1;      // grows by one with every update of the text
    int copyCount = 0;
    int failedCount = 0;
    int deletedCount = 0;
};

// The outcome of a write: the id of the row it made (when it makes one) or why it failed.
struct TWriteResult
{
    qint64 id = 0;
    QString error; // empty when the write succeeded

    bool Ok() const { return error.isEmpty(); }
};

// The outcome of recording a whole run: the entry's id and its copies' ids, in the given order.
struct TRunRecord
{
    qint64 entryId = 0;
    std::vector<qint64> copyIds;
    QString error; // empty when the run was recorded; nothing was recorded otherwise

    bool Ok() const { return error.isEmpty(); }
};

// The post history: every entry the program posted and each of its copies, so that they can be
// updated, deleted or posted again later. One SQLite file, "history.sqlite", in the given folder
// (the program's data folder beside the configuration).
//
// The history never stops the program from starting or posting. A file that is not a database,
// fails SQLite's quick check or was written by a newer version is moved aside ("history.sqlite.
// damaged-<time>") and a new history is started; a history that cannot be opened at all (a
// read-only folder) leaves the history unavailable for the run. Either is told once by
// TakeNotice(). Writes return an error text rather than throwing; reads give nothing on failure.
//
// The quick check reads every page of the file, which takes a while for a long history: for a file
// that is up to date it runs on a thread of its own, and the history is read meanwhile. Its outcome
// is taken, and a damaged file moved aside, before the first write, by Available() and
// TakeNotice(), or by the thread's event loop as soon as it is known (then onChecked runs). A file
// whose schema needs a step is checked before the step, at opening.
//
// An instance is used from the thread that made it (a Qt SQL connection of its own).
class TPostHistory
{
public:
    explicit TPostHistory(const QString &folder);
    ~TPostHistory();
    TPostHistory(const TPostHistory &) = delete;
    TPostHistory &operator=(const TPostHistory &) = delete;

    // folder + "history.sqlite".
    static QString FileNameIn(const QString &folder);
    QString FileName() const { return m_fileName; }

    // The history was opened (or started) and takes writes. Waits for the quick check.
    bool Available();
    // What the user should be told about opening the history (a file set aside, a history that
    // could not be opened), once: empty afterwards, and empty when there was nothing to tell. Waits
    // for the quick check.
    QString TakeNotice();
    // The quick check is still running on its thread.
    bool Checking() const { return m_check != nullptr; }
    // Runs on the thread that made the history when a quick check that was still running after the
    // history was made has been taken (its notice, if any, then waits in TakeNotice()).
    std::function<void()> onChecked;

    // A new entry, first posted (and last posted) at `when`.
    TWriteResult RecordEntry(const TEntry &entry, const QDateTime &when = {});
    // A copy of an existing entry; copy.id and copy.entryId are ignored.
    TWriteResult RecordCopy(qint64 entryId, const TPostCopy &copy);
    // The entry and every copy of one run, in one transaction; copies' id and entryId are ignored.
    TRunRecord RecordRun(const TEntry &entry, const std::vector<TPostCopy> &copies,
                         const QDateTime &when = {});
    // The entry's text after an update run: a new version, last posted at `when`.
    QString UpdateEntryText(qint64 entryId, const TEntry &entry, const QDateTime &when = {});
    // A later attempt on a copy. A copy that is posted again takes the entry's current version; a
    // known result.account becomes the copy's identity.
    QString SetCopyResult(qint64 copyId, const TCopyResult &result);
    // The copy was deleted at its blog.
    QString MarkCopyDeleted(qint64 copyId, const QDateTime &when = {});

    // Entries newest first (by last posted), `limit` of them from `offset`; with a search text
    // only those whose title or body contains it (letter case ignored for A-Z).
    std::vector<TPostedEntry> Entries(const QString &search = {}, int limit = 100, int offset = 0) const;
    qint64 EntryCount(const QString &search = {}) const;
    // The entry with that id; id 0 when there is none.
    TPostedEntry EntryById(qint64 entryId) const;
    // An entry's copies in the order they were recorded.
    std::vector<TPostCopy> CopiesOf(qint64 entryId) const;
    std::vector<TPostCopy> FailedCopiesOf(qint64 entryId) const;

    // The address a blog (its account's identity and blog id) serves a picture from, by the
    // picture's content hash; empty when the blog is not known to hold it.
    QString PictureAddress(const TAccountIdentity &account, const QString &blogId, const QString &hash) const;
    // The address of the picture the blog took last from the file the entry names by `source` (its
    // file address), whatever its content; empty when there is none. For a file that is gone.
    QString PictureAddressOfSource(const TAccountIdentity &account, const QString &blogId,
                                   const QString &source) const;
    // Every picture the history knows the blog holds, in the order they were taken: content hash,
    // address and the file address it was uploaded from.
    struct TStoredPicture
    {
        QString hash;
        QString address;
        QString source;
    };
    std::vector<TStoredPicture> PicturesOf(const TAccountIdentity &account, const QString &blogId) const;
    // The blog holds the picture at that address (replacing an address kept before), uploaded from
    // the file the entry names by `source`.
    QString RecordPicture(const TAccountIdentity &account, const QString &blogId, const QString &hash,
                          const QString &address, const QString &source, const QDateTime &when = {});

private:
    void Open();
    // Opens the file and brings its schema up to date; on failure the reason, and whether it
    // lies in the file's content (damaged or newer) rather than in reaching it.
    bool OpenFile(QString &reason, bool &damaged);
    void SetAside(const QString &reason);
    void Close();
    // Starts the quick check on a thread of its own.
    void StartCheck();
    // Waits for the quick check, when one runs, and moves a damaged file aside.
    void FinishCheck();
    // Runs body(database) in one transaction, committed when it returns no error text.
    template <typename Body> QString Write(Body &&body);
    std::vector<TPostCopy> Copies(qint64 entryId, bool failedOnly) const;

    QString m_fileName;
    QString m_connectionName;
    bool m_available = false;
    QString m_notice;
    bool m_checkLater = false; // set by OpenFile: the file opened is checked on a thread
    struct TCheck;
    std::unique_ptr<TCheck> m_check; // the quick check running, null when none
    // Lives on the thread that made the history: the check's end is told through its event queue.
    std::unique_ptr<QObject> m_receiver;
};
