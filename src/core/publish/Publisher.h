#pragma once

// Blog discovery and the posting run, kept apart from the widgets: the publisher talks to the main
// window through IPublishView and to the post dialog and the two post submenus through
// IPostTargets, so the whole road can run without a window.

#include "core/common/LogColour.h"
#include "core/publish/BlogInterface.h"
#include "core/publish/LogSink.h"
#include "core/publish/PictureUploads.h"
#include "core/store/BloggerAccount.h"
#include "core/store/ConfigurationFile.h"
#include "core/store/Entry.h"
#include "core/store/PostHistory.h"
#include "core/xmlrpc/HttpTransport.h"

#include <QCoreApplication>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class TAddressBook;
struct TPostContent;
class TRpcCaller;
class TRpcResult;
using IRpcResult = std::shared_ptr<TRpcResult>;

// What a posting run does at a blog that holds a copy of the entry already.
enum class TCopyChoice
{
    Update,      // sends the entry to that copy (blogger.editPost)
    PostAnother, // posts a second copy, as to any other blog
    Skip         // leaves the blog out of the run
};

// What the publisher needs from the main window.
class IPublishView
{
public:
    virtual ~IPublishView() = default;

    // One log line, shown when level is at most the log level.
    virtual void WriteLog(const QString &message, int level, TLogColour colour) = 0;
    virtual void SetStatus(const QString &text) = 0;
    // Lets the window repaint; user input stays queued.
    virtual void ProcessEvents() = 0;
    // A run starts / ends: hourglass cursor and the commands that start a run disabled, then both
    // restored. Calls come in pairs, also when the run ends with an exception.
    virtual void BeginBusy() = 0;
    virtual void EndBusy() = 0;
    // What the run is doing, as step of steps (from 1), for the progress shown during a run.
    virtual void ShowProgress(const QString &text, int step, int steps) = 0;

    // The masked one-line input box; nullopt when cancelled.
    virtual std::optional<QString> InputPassword(const QString &caption, const QString &prompt) = 0;
    // A message box with a caption, a text and an OK button.
    virtual void Message(const QString &caption, const QString &text) = 0;
    // The same box with the error icon, for a run that ended with failures.
    virtual void ErrorMessage(const QString &caption, const QString &text) = 0;
    // The application's error box for an exception that ended a command.
    virtual void Error(const QString &text) = 0;
    // A blog of a posting run ("Blog in Account") holds a copy of the entry (published, or a draft
    // there); `publish` is the command given now. Asked before the run sends anything.
    virtual TCopyChoice AskAboutHeldCopy(const QString &target, bool published, bool publish) = 0;
    // The entry refers to pictures of the disk, and these blogs of a posting run ("Blog in Account"
    // each) speak the Blogger interface, which takes no pictures. true: post to them with those
    // pictures left out; false: leave them out of the run. Asked once per run, before it sends anything.
    virtual bool AskPostWithoutPictures(const QStringList &targets) = 0;

    // Empties title, body, mood, music and the draft file name; clears the changed flag last.
    virtual void ClearEntry() = 0;
    // The options dialog at a page (0 Accounts).
    virtual void ShowOptions(int page) = 0;
};

// The three places where the user picks post targets: the check tree of the post dialog and the
// "Post" and "Post and Publish" submenus. They refer to TBlog records without owning them.
class IPostTargets
{
public:
    virtual ~IPostTargets() = default;

    // Batch update of the tree.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    // A root node for the account, unchecked, with the picture of its service.
    virtual void AddAccount(const tbloggeraccount &account) = 0;
    // A blog node under the account node added last, and one item in each submenu.
    virtual void AddBlog(TBlog *blog, const tbloggeraccount &account) = 0;
    // Expands the account node added last by one level.
    virtual void ExpandAccount() = 0;
    // The account node added last says why its blogs could not be fetched; without blogs under it,
    // it is no post target.
    virtual void ShowAccountFailure(const QString &reason) = 0;
    // Removes every node and every blog item of both submenus.
    virtual void Clear() = 0;

    virtual bool TreeEmpty() const = 0;
    // Whether the "Post" submenu has no blog items.
    virtual bool PostMenuEmpty() const = 0;
    // Shows the post dialog modally; true when the user pressed Post.
    virtual bool ShowPostDialog() = 0;
    // The checked blog nodes, in display order.
    virtual std::vector<TBlog *> CheckedBlogs() const = 0;
    // The categories ticked for a blog in the post dialog, in the blog's spelling; nullopt when the
    // dialog showed no list of categories for it.
    virtual std::optional<QStringList> ChosenCategories(const TBlog *blog) const = 0;
};

// The program's key for the Blogger interface, the first parameter of both methods.
QString ApplicationKey();

// Points a caller at an account's endpoint: host, port and path; https with certificate
// verification for port 443 (trusted roots from rootCertFile, empty: the system's), http otherwise;
// and the proxy of the general settings when it is switched on.
void PointCallerAt(TRpcCaller &caller, const tbloggeraccount &account, const AppSettings &settings,
                   const QString &rootCertFile = {});

// The identity of an account on its server, as a copy made through it keeps it.
TAccountIdentity IdentityOf(const tbloggeraccount &account);
// Whether a copy belongs to the account: it has the account's identity, or, recorded without one,
// the account's name.
bool BelongsTo(const TPostCopy &copy, const tbloggeraccount &account);
// The account a copy belongs to (the first one it BelongsTo); null when there is none.
tbloggeraccount *AccountForCopy(const std::vector<std::unique_ptr<tbloggeraccount>> &accounts,
                                const TPostCopy &copy);

// A failed copy whose post was stopped before its server answered: the blog may hold it all the
// same, and posting it again could make a second post there.
bool MayHaveArrived(const TPostCopy &copy);

// Blog discovery and the posting run.
class TPublisher
{
    Q_DECLARE_TR_FUNCTIONS(TPublisher)

public:
    TPublisher(std::vector<std::unique_ptr<tbloggeraccount>> &accounts, const AppSettings &settings,
               const std::unique_ptr<TAddressBook> &addressBook, IPublishView &view, IPostTargets &targets);

    // Commands of the main window, each with the entry as it was when the command was given.
    // They never throw: an exception that ends one is shown in the application's error box. While
    // a run is active they do nothing.
    // Posts to the blogs the user checks in the post dialog (discovering first when needed).
    void PostToChosenBlogs(const TEntry &entry, bool publish);
    // Posts to one blog of a post submenu.
    void PostToBlog(const TEntry &entry, TBlog *blog, bool publish);
    // Raised just before either post submenu opens: discovers when the "Post" submenu is empty.
    void DiscoverForPostMenu();

    // Whether opening a post submenu has to discover first: its "Post" submenu has no blogs.
    bool PostMenuNeedsDiscovery() const { return m_targets.PostMenuEmpty(); }

    // Fetches the blogs of every account and builds the post targets: every missing (or refused)
    // password is asked first, then the accounts are asked at once (at most the calls per server
    // to one server), and each is shown in list order once it and those before it are done.
    void DiscoverBlogs();
    // Drops every fetched blog and the post targets built from them.
    void ClearBlogs();

    void PostToCheckedBlogs(const TEntry &entry, bool publish);
    void PostToMenuBlog(const TEntry &entry, TBlog *blog, bool publish);
    // How one blog's post ended.
    enum class TPostOutcome
    {
        Posted,
        Failed,
        Stopped // the user stopped the run before the server had answered
    };
    // Sends the entry to one blog. Throws when the reply cannot be used. With `copy`, fills in
    // what the post history keeps of it: the blog, the post id returned or the error.
    // With `categories`, the post takes exactly those (in the blog's spelling) instead of the
    // entry's categories matched to the blog's; the copy keeps the categories the post was sent with.
    TPostOutcome PostEntry(const TEntry &entry, bool publish, tbloggeraccount &account, const TBlog &blog,
                           TPostCopy *copy = nullptr,
                           const std::optional<QStringList> &categories = std::nullopt);

    // The entry as it is sent to one account's blogs: address-book tags expanded, cut tags
    // converted and the account's template applied. Posting and updating share it.
    QString RenderFor(const TEntry &entry, const tbloggeraccount &account) const;
    // The same rendering with every field the account's interface carries (BlogInterface.h).
    TPostContent RenderPost(const TEntry &entry, const tbloggeraccount &account) const;

    // Runs on the posted copies of an entry (PostedCopies.cpp); commands like the post commands.
    // Sends the entry as it is now to each copy (blogger.editPost, published or draft as the copy
    // was posted); the history takes the entry's new version and each copy's result.
    void UpdateCopies(qint64 entryId, const TEntry &entry, const std::vector<TPostCopy> &copies);
    // Deletes each copy at its blog (blogger.deletePost); the history marks the deleted ones.
    void DeleteCopies(const std::vector<TPostCopy> &copies);
    // Posts the entry again to the blogs of failed copies (found by account identity and blog id,
    // discovering first when needed), as a posting run; each copy takes its new result. Copies
    // whose account or blog no longer exists are skipped with a log line.
    void PostToFailedBlogs(const TEntry &entry, const std::vector<TPostCopy> &failed);

    // The `count` most recent posts of one fetched blog, newest first, asking for a missing
    // password first. nullopt, with the reason in the log, when the account's interface lists no
    // posts, the password is not given, or the server answers no list of posts; with `reason`, that
    // line's reason is put there too (left empty when the password was not given). Never throws.
    std::optional<std::vector<TBlogPost>> RecentPostsOf(const TBlog &blog, int count,
                                                        QString *reason = nullptr);
    // Records a post opened from a blog as an entry with one copy on that blog, made through the
    // blog's account, so that Update reaches it. Its id in the history; 0 when it was not recorded
    // (a log line says why).
    qint64 RecordOpenedPost(const TBlog &blog, const TBlogPost &post);
    // How one chosen blog came out of a posting run (for the closing box).
    struct TBlogResult;

    // A discovery or a post is under way.
    bool Running() const { return m_busyDepth > 0; }
    // Ends the call on the wire within a second and skips the rest of the run; nothing while idle.
    void Stop();
    // Stop was given during the current run.
    bool StopRequested() const { return m_stopRequested; }
    // For a program told to end in the middle of a posting run: records the run as it stands, as
    // Stop would have left it (the copies on the wire stopped before their servers answered, those
    // whose call has ended as it ended, though not yet written in the log, the blogs not reached yet
    // not posted), so that the history knows of a copy that may have arrived.
    // Nothing when no posting run is open or it has been recorded already. The pictures the blogs
    // of any run under way have uploaded are recorded too.
    void RecordUnfinishedRun();

    // File of trusted root certificates for https accounts; empty: the system's.
    QString sslRootCertFile;
    // Connect, stall and total time limits of every call.
    THttpTimeouts timeouts;
    // Where every posting run is recorded, asked for when a run ends (so that it is opened at the
    // first post); unset or null: runs are not recorded.
    std::function<TPostHistory *()> history;
    // Told the entry's id in the history once a posting run has been recorded there.
    std::function<void(qint64 entryId)> entryRecorded;
    // The history's id of the entry in the editor (0 or unset: none). A posting run asks about the
    // blogs that hold a copy of it, and records its new copies under it rather than as a new entry.
    std::function<qint64()> postedEntry;
    // Told when a run has put the entry on every blog it was sent to (each post or update went
    // through): the history holds the entry as it is, so it no longer needs saving.
    std::function<void()> entryKept;

private:
    class BusyScope;

    void PostCommand(const TEntry &entry, bool publish);
    void MenuCommand(const TEntry &entry, TBlog *blog, bool publish);
    template <typename Body> void RunCommand(Body &&body) noexcept;
    // The account of a blog that is still held by one, or null.
    tbloggeraccount *AccountOf(const TBlog *blog) const;
    // `onWorker`: the transfer runs in place, on a worker thread of its own.
    void PrepareCaller(TRpcCaller &caller, const tbloggeraccount &account, bool onWorker = false) const;
    void ShowErrorsBox(const QString &summary = {});
    // Logs which blogs did not get the entry because the run was stopped, and says so in a box.
    void ReportStoppedPosting(const std::vector<TBlogResult> &results);
    // Asks for an account's password when it has none or its server refused the one it has; false
    // (and a log line, to `log` when given) when cancelled.
    bool AskPasswordIfEmpty(tbloggeraccount &account, TLogSink *log = nullptr);
    // After a call to the account: a refused login marks its password as refused, any answer that
    // is no error clears the mark.
    static void NoteLoginOutcome(tbloggeraccount &account, const IRpcResult &result);
    // Tells entryKept, when set.
    void EntryKept() const;
    // Records the entry and the copies of one run in the history; a failure is one log line.
    void RecordRun(const TEntry &entry, const std::vector<TPostCopy> &copies);
    // The history's id of the editor's posted entry when the history still holds it, its text
    // brought up to date (a new version when it changed), so that a run's copies join it; else 0.
    qint64 JoinedEntry(const TEntry &entry);
    // New copies of an entry the history holds, as one run made them.
    void RecordCopies(qint64 entryId, const std::vector<TPostCopy> &copies);
    // A new run's copies (copyIds empty) or the results of copies posted again (their ids).
    void RecordPosts(const TEntry &entry, const std::vector<TPostCopy> &copies,
                     const std::vector<qint64> &copyIds);

    // One blog of a posting run: the publish flag it is posted with, when it is posted again the
    // history's copy, and the categories chosen for it (nullopt: the entry's, matched to the blog's).
    struct TRunTarget
    {
        TBlog *blog;
        bool publish;
        qint64 copyId;
        std::optional<QStringList> categories = std::nullopt;
    };
    // A blog of a posting run that holds a copy of the editor's posted entry, and what the user
    // chose to do there.
    struct THeldCopy
    {
        TPostCopy copy;
        TCopyChoice choice;
    };
    // The copy of the editor's posted entry (entryId) that the blog holds, if any: the newest one
    // not deleted there.
    std::optional<TPostCopy> HeldCopyOn(qint64 entryId, const TBlog &blog,
                                        const tbloggeraccount &account) const;
    // Sends the entry to a held copy with the publish flag given and records the result on it.
    TPostOutcome UpdateHeldCopy(const TEntry &entry, tbloggeraccount &account, const TPostCopy &copy,
                                bool publish);
    // Records how the update of a held copy with the publish flag given ended.
    void RecordHeldCopyUpdate(const tbloggeraccount &account, const TPostCopy &copy, bool publish,
                              TPostOutcome outcome, const QString &error,
                              const std::optional<QStringList> &sent);
    // One blog's calls, made on the window's thread or on a worker: where its lines go, whether its
    // transfers run in place (on a worker) or while the window's events flow, the last answer (its
    // login outcome is noted on the window's thread), and, for the end of the program in the middle
    // of a run, its copy while the post is on the wire and once it has ended.
    // Its pictures the blog holds are read before the work starts; those it uploads are kept
    // until they are recorded on the window's thread (when the blog is handed on, when the call
    // ends, or by RecordUnfinishedRun).
    struct TBlogCall
    {
        TBlogCall(const TPublisher &owner, TLogSink &sink, bool worker = false)
            : publisher(owner), log(sink), onWorker(worker)
        {
            publisher.m_calls.push_back(this);
        }
        ~TBlogCall()
        {
            publisher.KeepUploads(*this);
            std::erase(publisher.m_calls, this);
        }
        TBlogCall(const TBlogCall &) = delete;
        TBlogCall &operator=(const TBlogCall &) = delete;
        const TPublisher &publisher;
        TLogSink &log;
        bool onWorker;
        IRpcResult login;
        TPicturesHeld pictures;
        std::mutex mutex;
        std::optional<TPostCopy> onWire;        // under mutex
        std::optional<TPostCopy> ended;         // under mutex
        std::vector<TUploadedPicture> uploaded; // under mutex
    };
    // PostEntry's work, writing to `call` and reading the publisher's state only.
    TPostOutcome SendEntry(const TEntry &entry, bool publish, const tbloggeraccount &account,
                           const TBlog &blog, TPostCopy &record, const std::optional<QStringList> &categories,
                           TBlogCall &call) const;
    // The server a blog's calls go to (host in lower case and port), which limits how many run at once.
    static QString ServerOf(const tbloggeraccount &account);
    // A posting run not yet recorded, while it goes on (Publisher.cpp).
    struct TOpenRun;
    // The posting run over these blogs; `again`: they are failed copies posted again.
    void PostRun(const TEntry &entry, const std::vector<TRunTarget> &targets, bool again);
    void FailedBlogsCommand(const TEntry &entry, const std::vector<TPostCopy> &failed);
    // The history when it can be written, else null.
    TPostHistory *WritableHistory() const;

    // What a run on posted copies does, in words and in its call (PostedCopies.cpp).
    struct TCopyChange;
    // Update Posted Copies: blogger.editPost with the entry.
    static const TCopyChange &UpdateChange();
    void ChangeCopies(const TCopyChange &change, qint64 entryId, const TEntry &entry,
                      const std::vector<TPostCopy> &copies);
    // A copy whose categories are known is sent those; else the entry's, matched to the blog's.
    // `sentCategories` takes what an edit sent on an interface with categories (else nullopt).
    TPostOutcome ChangeCopy(const TCopyChange &change, const TEntry &entry, const tbloggeraccount &account,
                            const TPostCopy &copy, QString &error, std::optional<QStringList> *sentCategories,
                            TBlogCall &call) const;
    // The account a copy belongs to (AccountForCopy over this publisher's accounts), or null.
    tbloggeraccount *AccountOfCopy(const TPostCopy &copy) const;
    // Keeps of the post's categories those the blog has, in the blog's spelling, by the list
    // fetched with the blogs or, when that was not read, by asking the blog now; the others are left out with
    // a log line, so that no blog makes new categories or drops them without a word. Nothing when the post
    // has no categories. One log line for each chosen blog whose fetched categories hold none of the entry's,
    // before the first post.
    void NameBlogsWithoutTheCategories(const TEntry &entry, const std::vector<TRunTarget> &targets);
    // The log line naming the entry's categories a blog ("Blog in Account") has no category for.
    static void LogMissingCategories(TLogSink &log, const QString &target, const QStringList &missing);
    void KeepBlogCategories(TRpcCaller &caller, const tbloggeraccount &account, const QString &blogId,
                            const QString &blogName, TPostContent &post, TBlogCall &call) const;
    // Asks once about the run's blogs that cannot take the entry's pictures (AskPostWithoutPictures);
    // those the user leaves out are marked Skip in `held`. True when they are to be left out.
    bool AskAboutBlogsWithoutPictures(const TEntry &entry, const std::vector<TRunTarget> &targets,
                                      std::vector<std::optional<THeldCopy>> &held);
    // Gives the results of the blogs AskAboutBlogsWithoutPictures left out their reason; true when there
    // was one.
    bool NameSkipsForPictures(const std::vector<TRunTarget> &targets,
                              const std::vector<std::optional<THeldCopy>> &held,
                              std::vector<TBlogResult> &results) const;
    // Uploads the pictures of one blog's copy before it is sent (PictureUploads.h), by what
    // `call.pictures` says the blog holds, writing its lines to `call.log` and keeping each upload in
    // `call.uploaded`. The last answer is left in `call.login`.
    TUploadResult UploadPicturesOf(TPostContent &post, TRpcCaller &caller, const tbloggeraccount &account,
                                   const QString &blogId, const QString &blogName, TBlogCall &call) const;
    // What the history says the blog holds, read on the window's thread before its work starts.
    // Nothing when the entry names no file addresses at all.
    TPicturesHeld PicturesHeldBy(const TEntry &entry, const tbloggeraccount &account,
                                 const QString &blogId) const;
    // Records in the history the pictures `call` uploaded that it does not hold yet; on the
    // window's thread.
    void KeepUploads(TBlogCall &call) const;
    // Writers that pass a sink's lines and status texts on to the view.
    TLogSink::TLogWriter ViewLog() const;
    TLogSink::TStatusWriter ViewStatus() const;

    std::vector<std::unique_ptr<tbloggeraccount>> &m_accounts;
    const AppSettings &m_settings;
    const std::unique_ptr<TAddressBook> &m_addressBook;
    IPublishView &m_view;
    IPostTargets &m_targets;
    int m_busyDepth = 0;
    // Read by the transfer's thread.
    std::atomic<bool> m_stopRequested = false;
    // The last discovery could not ask every account (a failure or a cancelled password): the next
    // post command discovers again.
    bool m_discoveryIncomplete = false;
    TOpenRun *m_openRun = nullptr;
    // The picture files read in the current run, each once whichever blogs take it; safe to use
    // from the workers.
    mutable TPictureReads m_pictureReads;
    // The blog calls that exist, on the window's thread.
    mutable std::vector<TBlogCall *> m_calls;
};
