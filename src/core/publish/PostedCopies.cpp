// Runs on the copies of an entry that the blogs already hold: updating them with the entry as it is
// now, deleting them, or posting again to the blogs where they failed. Each copy is one call to its blog, in
// the style of the posting run: a log line before and after, the progress, the password box for an account
// without one, Stop, and a closing box.

#include "core/common/HtmlEntities.h"
#include "core/publish/BlogInterface.h"
#include "core/publish/FailureReasons.h"
#include "core/publish/Publisher.h"
#include "core/publish/PublisherParts.h"
#include "core/xmlrpc/XmlRpcClient.h"
#include "core/xmlrpc/XmlRpcTypes.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

// The words of one kind of run on posted copies, and which call it makes: the account's interface's
// edit or delete.
struct TPublisher::TCopyChange
{
    bool sendsContent; // the rendered entry goes with the call: an edit; without it, a delete
    // Its texts, one whole sentence each for translation (TPublisher::tr at the place of use).
    const char *caption;       // of the closing box: "Copies Updated"
    const char *except;        // the closing box when passwords were not given
    const char *doneReason;    // how a copy that took it appears in the closing box
    const char *failed;        // ... that did not, for no known reason
    const char *failedBecause; // ... for a reason, %1
    const char *noPassword;    // ... for want of its account's password
    const char *notReached;    // ... because the run was stopped first
    const char *noCopy;        // the status when no copy was chosen
    const char *progress;      // %1 of %2: %3
    const char *doing;         // the log and status line of a copy begun, %1
    const char *done;          // the log line of a copy changed, %1 in %2
    const char *doneStatus;    // its status line, %1
    const char *unable;        // the log line of a copy not changed, %1 in %2
    const char *noAccount;     // ... whose account is gone, %1 why, %2 the copy
    const char *stoppedWhile;  // the log line of a copy stopped while its server had not answered
    const char *stoppedBefore; // ... not reached
    const char *stoppedStatus; // the status of a stopped run
    const char *stoppedText;   // its box
};

namespace {

// How one copy came out of a run on posted copies.
enum class TCopyOutcome
{
    // The server accepted the call.
    Done,
    // The account no longer exists, or the server answered with an error or a plain false.
    Failed,
    // The password box was cancelled for this copy or for an earlier one of the same account; the
    // history is not touched.
    NoPassword,
    // Stop came during the call, so the blog may or may not have carried it out.
    Interrupted,
    // Stop came before this copy's turn, so nothing was sent.
    NotReached
};

struct TCopyLine
{
    QString target;
    TCopyOutcome outcome;
    // Why a failed copy was not changed, in words; empty: not known.
    QString reason = {};
};

// The lines below the closing box's first line, in the words of the change (a TCopyChange, which
// is the publisher's own type and so comes in as a template argument).
template <class TChange> QString CopySummary(const std::vector<TCopyLine> &lines, const TChange &change)
{
    QString text;
    qsizetype shown = 0;
    for (const TCopyLine &line : lines) {
        if (shown++ == SummaryLines) {
            text += u'\n' + TPublisher::tr("... and %1 more").arg(qsizetype(lines.size()) - SummaryLines);
            break;
        }
        QString how;
        switch (line.outcome) {
        case TCopyOutcome::Done:
            how = TPublisher::tr(change.doneReason);
            break;
        case TCopyOutcome::Failed:
            how = line.reason.isEmpty() ? TPublisher::tr(change.failed)
                                        : TPublisher::tr(change.failedBecause).arg(ShownReason(line.reason));
            break;
        case TCopyOutcome::NoPassword:
            how = TPublisher::tr(change.noPassword);
            break;
        case TCopyOutcome::Interrupted:
            how = TPublisher::tr("stopped before its server answered");
            break;
        case TCopyOutcome::NotReached:
            how = TPublisher::tr(change.notReached);
            break;
        }
        text += (shown == 1 ? u"\n\n"_s : u"\n"_s) + TPublisher::tr("%1: %2").arg(line.target, how);
    }
    return text;
}

} // namespace

const TPublisher::TCopyChange &TPublisher::UpdateChange()
{
    static const TCopyChange update{
        .sendsContent = true,
        .caption = QT_TRANSLATE_NOOP("TPublisher", "Copies Updated"),
        .except = QT_TRANSLATE_NOOP("TPublisher",
                                    "Copies Updated, except at the accounts whose password was not given"),
        .doneReason = QT_TRANSLATE_NOOP("TPublisher", "updated"),
        .failed = QT_TRANSLATE_NOOP("TPublisher", "not updated, the update failed"),
        .failedBecause = QT_TRANSLATE_NOOP("TPublisher", "not updated: %1"),
        .noPassword = QT_TRANSLATE_NOOP("TPublisher", "not updated, no password was given"),
        .notReached = QT_TRANSLATE_NOOP("TPublisher", "not updated, the run was stopped"),
        .noCopy = QT_TRANSLATE_NOOP("TPublisher", "No copy chosen: nothing was updated"),
        .progress = QT_TRANSLATE_NOOP("TPublisher", "Updating %1 of %2: %3"),
        .doing = QT_TRANSLATE_NOOP("TPublisher", "Updating: %1"),
        .done = QT_TRANSLATE_NOOP("TPublisher", "Updated %1 in %2"),
        .doneStatus = QT_TRANSLATE_NOOP("TPublisher", "Updated: %1"),
        .unable = QT_TRANSLATE_NOOP("TPublisher", "Unable to update blog: %1 in account: %2"),
        .noAccount = QT_TRANSLATE_NOOP("TPublisher", "Unable to update %1: %2"),
        .stoppedWhile =
            QT_TRANSLATE_NOOP("TPublisher", "Stopped while updating %1; its server had not answered"),
        .stoppedBefore = QT_TRANSLATE_NOOP("TPublisher", "Stopped: not updated %1"),
        .stoppedStatus = QT_TRANSLATE_NOOP("TPublisher", "Updating stopped"),
        .stoppedText = QT_TRANSLATE_NOOP("TPublisher", "Updating was stopped."),
    };
    return update;
}

void TPublisher::UpdateCopies(qint64 entryId, const TEntry &entry, const std::vector<TPostCopy> &copies)
{
    RunCommand([&] { ChangeCopies(UpdateChange(), entryId, entry, copies); });
}

std::optional<TPostCopy> TPublisher::HeldCopyOn(qint64 entryId, const TBlog &blog,
                                                const tbloggeraccount &account) const
{
    TPostHistory *store = entryId != 0 ? WritableHistory() : nullptr;
    if (!store)
        return std::nullopt;
    std::optional<TPostCopy> held;
    for (const TPostCopy &copy : store->CopiesOf(entryId))
        if (copy.status != TCopyStatus::Deleted && !copy.postId.isEmpty() && copy.blogId == blog.blogid &&
            BelongsTo(copy, account))
            held = copy;
    return held;
}

TPublisher::TPostOutcome TPublisher::UpdateHeldCopy(const TEntry &entry, tbloggeraccount &account,
                                                    const TPostCopy &copy, bool publish)
{
    // The copy takes the publish flag of the command given now: a draft posted again with Post and
    // Publish becomes published.
    TPostCopy target = copy;
    target.published = publish;
    QString error;
    std::optional<QStringList> sent;
    BusyScope busy(*this);
    TLogSink log(ViewLog(), ViewStatus());
    TBlogCall call(*this, log);
    call.pictures = PicturesHeldBy(entry, account, copy.blogId);
    const TPostOutcome outcome = ChangeCopy(UpdateChange(), entry, account, target, error, &sent, call);
    KeepUploads(call);
    NoteLoginOutcome(account, call.login);
    RecordHeldCopyUpdate(account, copy, publish, outcome, error, sent);
    return outcome;
}

void TPublisher::RecordHeldCopyUpdate(const tbloggeraccount &account, const TPostCopy &copy, bool publish,
                                      TPostOutcome outcome, const QString &error,
                                      const std::optional<QStringList> &sent)
{
    TPostHistory *store = WritableHistory();
    QString written;
    if (store && outcome == TPostOutcome::Posted)
        written = store->SetCopyResult(copy.id,
                                       {TCopyStatus::Posted, {}, publish, {}, {}, IdentityOf(account), sent});
    else if (store && outcome == TPostOutcome::Failed)
        written = store->SetCopyResult(copy.id, {TCopyStatus::Failed, {}, false, error, {}});
    if (!written.isEmpty())
        m_view.WriteLog(tr("The post history could not be written: %1").arg(written), 0, TLogColour::Red);
}

void TPublisher::DeleteCopies(const std::vector<TPostCopy> &copies)
{
    static const TCopyChange remove{
        .sendsContent = false,
        .caption = QT_TRANSLATE_NOOP("TPublisher", "Copies Deleted"),
        .except = QT_TRANSLATE_NOOP("TPublisher",
                                    "Copies Deleted, except at the accounts whose password was not given"),
        .doneReason = QT_TRANSLATE_NOOP("TPublisher", "deleted"),
        .failed = QT_TRANSLATE_NOOP("TPublisher", "not deleted, the delete failed"),
        .failedBecause = QT_TRANSLATE_NOOP("TPublisher", "not deleted: %1"),
        .noPassword = QT_TRANSLATE_NOOP("TPublisher", "not deleted, no password was given"),
        .notReached = QT_TRANSLATE_NOOP("TPublisher", "not deleted, the run was stopped"),
        .noCopy = QT_TRANSLATE_NOOP("TPublisher", "No copy chosen: nothing was deleted"),
        .progress = QT_TRANSLATE_NOOP("TPublisher", "Deleting %1 of %2: %3"),
        .doing = QT_TRANSLATE_NOOP("TPublisher", "Deleting: %1"),
        .done = QT_TRANSLATE_NOOP("TPublisher", "Deleted %1 in %2"),
        .doneStatus = QT_TRANSLATE_NOOP("TPublisher", "Deleted: %1"),
        .unable = QT_TRANSLATE_NOOP("TPublisher", "Unable to delete blog: %1 in account: %2"),
        .noAccount = QT_TRANSLATE_NOOP("TPublisher", "Unable to delete %1: %2"),
        .stoppedWhile =
            QT_TRANSLATE_NOOP("TPublisher", "Stopped while deleting %1; its server had not answered"),
        .stoppedBefore = QT_TRANSLATE_NOOP("TPublisher", "Stopped: not deleted %1"),
        .stoppedStatus = QT_TRANSLATE_NOOP("TPublisher", "Deleting stopped"),
        .stoppedText = QT_TRANSLATE_NOOP("TPublisher", "Deleting was stopped."),
    };
    RunCommand([&] { ChangeCopies(remove, 0, TEntry(), copies); });
}

void TPublisher::PostToFailedBlogs(const TEntry &entry, const std::vector<TPostCopy> &failed)
{
    RunCommand([&] { FailedBlogsCommand(entry, failed); });
}

void TPublisher::FailedBlogsCommand(const TEntry &entry, const std::vector<TPostCopy> &failed)
{
    if (entry.body.isEmpty()) {
        m_view.Message(tr("Nothing to post"), tr("You can not post an empty blog."));
        return;
    }
    if (failed.empty())
        return;
    // The blogs are found among those the accounts list now.
    if (m_targets.TreeEmpty() || m_discoveryIncomplete) {
        DiscoverBlogs();
        if (m_stopRequested)
            return;
    }
    std::vector<TRunTarget> targets;
    for (const TPostCopy &copy : failed) {
        tbloggeraccount *account = AccountOfCopy(copy);
        const QString blogName = DecodeHtmlEntities(copy.blogName);
        if (!account) {
            m_view.WriteLog(tr("Not posted again to %1 in %2: the account no longer exists")
                                .arg(blogName, copy.accountName),
                            0, TLogColour::Red);
            continue;
        }
        const auto blog = std::find_if(account->blogs.begin(), account->blogs.end(),
                                       [&copy](const auto &held) { return held->blogid == copy.blogId; });
        if (blog == account->blogs.end()) {
            m_view.WriteLog(
                tr("Not posted again to %1 in %2: the blog no longer exists").arg(blogName, account->name), 0,
                TLogColour::Red);
            continue;
        }
        targets.push_back({blog->get(), copy.published, copy.id, copy.categories});
    }
    if (targets.empty()) {
        m_view.SetStatus(tr("No blog chosen: nothing was posted"));
        m_view.Message(tr("Nothing posted"),
                       tr("None of the failed blogs exists any more, so nothing was posted."));
        return;
    }
    PostRun(entry, targets, true);
}

TAccountIdentity IdentityOf(const tbloggeraccount &account)
{
    return {account.host, account.port, account.uri, account.username};
}

bool BelongsTo(const TPostCopy &copy, const tbloggeraccount &account)
{
    if (!copy.account.Known())
        return account.name == copy.accountName;
    // Host names are the same in any letter case.
    return copy.account.host.compare(account.host, Qt::CaseInsensitive) == 0 &&
           copy.account.port == account.port && copy.account.path == account.uri &&
           copy.account.username == account.username;
}

tbloggeraccount *AccountForCopy(const std::vector<std::unique_ptr<tbloggeraccount>> &accounts,
                                const TPostCopy &copy)
{
    const auto found = std::find_if(accounts.begin(), accounts.end(),
                                    [&copy](const auto &account) { return BelongsTo(copy, *account); });
    return found == accounts.end() ? nullptr : found->get();
}

tbloggeraccount *TPublisher::AccountOfCopy(const TPostCopy &copy) const
{
    return AccountForCopy(m_accounts, copy);
}

void TPublisher::ChangeCopies(const TCopyChange &change, qint64 entryId, const TEntry &entry,
                              const std::vector<TPostCopy> &copies)
{
    if (copies.empty()) {
        m_view.SetStatus(tr(change.noCopy));
        return;
    }
    BusyScope busy(*this);
    TPostHistory *store = WritableHistory();
    const auto note = [this](const QString &error) {
        if (!error.isEmpty())
            m_view.WriteLog(tr("The post history could not be written: %1").arg(error), 0, TLogColour::Red);
    };
    // The new version first, so that each copy that takes it is marked with it.
    if (store && change.sendsContent)
        note(store->UpdateEntryText(entryId, entry));

    // Each copy's place in the run; every missing password is asked before the first call, in
    // the order of the copies, and the calls then run at once.
    enum class TStep
    {
        NoAccount,
        NoPassword,
        NotReached,
        Send
    };
    struct TCopyRun
    {
        TStep step = TStep::Send;
        tbloggeraccount *account = nullptr;
        QString target;
        TLogSink log;
        std::unique_ptr<TBlogCall> call;
        bool notStarted = false;
        TPostOutcome outcome = TPostOutcome::Failed;
        QString error;
        std::optional<QStringList> sent;
    };
    bool errors = false;
    std::vector<const tbloggeraccount *> declined;
    std::vector<TCopyLine> lines;
    const size_t count = copies.size();
    std::vector<TCopyRun> runs(count);
    std::vector<std::function<void()>> works(count);
    std::vector<QString> servers(count);
    std::atomic<bool> halted = false;
    for (size_t index = 0; index < count; ++index) {
        TCopyRun &run = runs[index];
        const TPostCopy &copy = copies[index];
        run.account = AccountOfCopy(copy);
        run.target = DecodeHtmlEntities(copy.blogName) + u" in "_s +
                     (run.account ? run.account->name : copy.accountName);
        if (m_stopRequested)
            run.step = TStep::NotReached;
        else if (!run.account)
            run.step = TStep::NoAccount;
        else if (std::find(declined.begin(), declined.end(), run.account) != declined.end())
            run.step = TStep::NoPassword;
        else if (!AskPasswordIfEmpty(*run.account, &run.log)) {
            declined.push_back(run.account);
            run.step = TStep::NoPassword;
        }
        if (run.step != TStep::Send)
            continue;
        run.call = std::make_unique<TBlogCall>(*this, run.log, true);
        if (change.sendsContent)
            run.call->pictures = PicturesHeldBy(entry, *run.account, copy.blogId);
        servers[index] = ServerOf(*run.account);
        works[index] = [this, &change, &entry, &copy, &run, &halted] {
            if (m_stopRequested || halted) {
                run.notStarted = true;
                return;
            }
            try {
                run.outcome = ChangeCopy(change, entry, *run.account, copy, run.error, &run.sent, *run.call);
            } catch (...) {
                // No copy is started after an unusable reply.
                halted = true;
                throw;
            }
        };
    }

    std::exception_ptr unusable;
    const TLogSink::TLogWriter viewLog = ViewLog();
    const TLogSink::TStatusWriter viewStatus = ViewStatus();
    const auto handOn = [&](size_t index, std::exception_ptr failure) {
        TCopyRun &run = runs[index];
        const TPostCopy &copy = copies[index];
        run.log.FlushTo(viewLog, viewStatus);
        switch (run.step) {
        case TStep::NotReached:
            lines.push_back({run.target, TCopyOutcome::NotReached});
            return;
        case TStep::NoAccount: {
            const QString why =
                QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "the account %1 no longer exists"))
                    .arg(copy.accountName);
            m_view.WriteLog(tr(change.noAccount).arg(run.target, why), 0, TLogColour::Red);
            if (store)
                note(store->SetCopyResult(copy.id, {TCopyStatus::Failed, {}, false, why, {}}));
            errors = true;
            lines.push_back({run.target, TCopyOutcome::Failed, why});
            return;
        }
        case TStep::NoPassword:
            lines.push_back({run.target, TCopyOutcome::NoPassword});
            return;
        case TStep::Send:
            break;
        }
        KeepUploads(*run.call);
        if (failure) {
            // The run ends with that exception once the calls under way have ended (those not
            // started are not made); the copies changed meanwhile are recorded.
            if (!unusable)
                unusable = failure;
            halted = true;
            return;
        }
        if (run.notStarted) {
            lines.push_back({run.target, TCopyOutcome::NotReached});
            return;
        }
        NoteLoginOutcome(*run.account, run.call->login);
        switch (run.outcome) {
        case TPostOutcome::Posted:
            if (store)
                note(change.sendsContent ? store->SetCopyResult(copy.id, {TCopyStatus::Posted,
                                                                          {},
                                                                          copy.published,
                                                                          {},
                                                                          {},
                                                                          IdentityOf(*run.account),
                                                                          run.sent})
                                         : store->MarkCopyDeleted(copy.id));
            lines.push_back({run.target, TCopyOutcome::Done});
            break;
        case TPostOutcome::Failed:
            if (store)
                note(store->SetCopyResult(copy.id, {TCopyStatus::Failed, {}, false, run.error, {}}));
            errors = true;
            lines.push_back({run.target, TCopyOutcome::Failed, FailureReasonOfRecord(run.error)});
            break;
        case TPostOutcome::Stopped:
            // Whether the blog took it is unknown: the history keeps what it held.
            lines.push_back({run.target, TCopyOutcome::Interrupted});
            break;
        }
    };
    const int steps = int(count);
    RunInOrder(works, servers, m_settings.callsPerServer, handOn, [&](size_t index) {
        m_view.ShowProgress(
            tr(change.progress).arg(QString::number(index + 1), QString::number(steps), runs[index].target),
            int(index) + 1, steps);
        runs[index].log.GoLive(viewLog, viewStatus);
    });
    if (unusable)
        std::rethrow_exception(unusable);
    busy.End();

    const QString summary = CopySummary(lines, change);
    const bool stopped = std::any_of(lines.begin(), lines.end(), [](const TCopyLine &line) {
        return line.outcome == TCopyOutcome::Interrupted || line.outcome == TCopyOutcome::NotReached;
    });
    if (stopped) {
        for (const TCopyLine &line : lines) {
            if (line.outcome == TCopyOutcome::Interrupted)
                m_view.WriteLog(tr(change.stoppedWhile).arg(line.target), 0, TLogColour::Red);
            else if (line.outcome == TCopyOutcome::NotReached)
                m_view.WriteLog(tr(change.stoppedBefore).arg(line.target), 0, TLogColour::Red);
        }
        m_view.SetStatus(tr(change.stoppedStatus));
        m_view.Message(StoppedCaption(), tr(change.stoppedText) + summary);
        return;
    }
    if (errors) {
        m_view.SetStatus(ErrorsStatus());
        ShowErrorsBox(summary);
        return;
    }
    if (!declined.empty()) {
        // Some copies were not reached: the box says so rather than that all went well.
        m_view.SetStatus(tr("Accounts without a password were skipped, please check the log window"));
        m_view.Message(tr(change.caption), tr(change.except) + summary);
        return;
    }
    m_view.SetStatus(tr(change.caption));
    m_view.Message(tr(change.caption), tr(change.caption) + summary);
    if (change.sendsContent)
        EntryKept();
}

TPublisher::TPostOutcome TPublisher::ChangeCopy(const TCopyChange &change, const TEntry &entry,
                                                const tbloggeraccount &account, const TPostCopy &copy,
                                                QString &error, std::optional<QStringList> *sentCategories,
                                                TBlogCall &call) const
{
    TLogSink &log = call.log;
    TRpcCaller caller;
    const QString target = account.name + u" ("_s + DecodeHtmlEntities(copy.blogName) + u')';
    log(tr(change.doing).arg(target), 0, TLogColour::Value1);
    log.Status(tr(change.doing).arg(target));
    PrepareCaller(caller, account, call.onWorker);

    TPostContent post = change.sendsContent ? RenderPost(entry, account) : TPostContent();
    const IBlogInterface &blogInterface = InterfaceOf(account);
    const bool carriesCategories = change.sendsContent && FieldsOf(account).categories;
    // A copy keeps the categories it was posted with, whatever the entry's words say now.
    if (carriesCategories && copy.categories)
        post.categories = *copy.categories;
    else
        KeepBlogCategories(caller, account, copy.blogId, DecodeHtmlEntities(copy.blogName), post, call);
    if (sentCategories && carriesCategories)
        *sentCategories = post.categories;
    if (m_stopRequested) {
        error = InterruptedReason;
        return TPostOutcome::Stopped;
    }
    // The post id goes back as text, whichever type the blog answered it in.
    const auto makeCall = [&](const QString &password) {
        const TBlogLogin login{account.username, password};
        return change.sendsContent
                   ? blogInterface.EditPostCall(copy.blogId, copy.postId, login, post, copy.published)
                   : blogInterface.DeletePostCall(copy.blogId, copy.postId, login, copy.published);
    };
    if (m_settings.logLevel >= RequestLogLevel)
        log(makeCall(Asterisks(account.password))->GetRequestXml(), RequestLogLevel, TLogColour::Black);

    const auto failed = [&](const QString &why) {
        log(tr(change.unable).arg(DecodeHtmlEntities(copy.blogName), account.name), 0, TLogColour::Red);
        error = why;
        log(ShownReason(error), 1, TLogColour::Red);
        return TPostOutcome::Failed;
    };
    // The blog's own addresses for the entry's pictures of the disk it does not hold yet.
    if (change.sendsContent) {
        const TUploadResult uploads =
            UploadPicturesOf(post, caller, account, copy.blogId, copy.blogName, call);
        if (uploads.outcome == TUploadOutcome::Stopped) {
            error = InterruptedReason;
            return TPostOutcome::Stopped;
        }
        if (uploads.outcome == TUploadOutcome::Failed)
            return failed(uploads.error);
    }
    IRpcResult result;
    try {
        result = caller.Execute(makeCall(account.password));
    } catch (const std::exception &unreadable) {
        // An answer cut short or not readable fails this copy alone; the run goes on.
        return failed(QString::fromUtf8(unreadable.what()));
    }
    if (!(result->IsError() && m_stopRequested))
        call.login = result;
    if (result->IsError() && m_stopRequested) {
        error = InterruptedReason;
        return TPostOutcome::Stopped;
    }
    // Only true says the change was made; a plain false is a refusal without a fault, and any
    // other answer is quoted.
    switch (ReadChangeAnswer(*result)) {
    case ChangeAnswer::Fault:
        return failed(QString::number(result->GetErrorCode()) + u' ' + result->GetErrorMessage());
    case ChangeAnswer::NotABoolean:
        return failed(
            QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "the server answered %1 instead of true"))
                .arg(AnswerText(*result)));
    case ChangeAnswer::Refused:
        return failed(QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "the server answered false")));
    case ChangeAnswer::Made:
        break;
    }
    log(tr(change.done).arg(DecodeHtmlEntities(copy.blogName), account.name), 0, TLogColour::Green);
    log.Status(tr(change.doneStatus).arg(target));
    return TPostOutcome::Posted;
}

std::optional<std::vector<TBlogPost>> TPublisher::RecentPostsOf(const TBlog &blog, int count, QString *reason)
{
    if (reason)
        reason->clear();
    tbloggeraccount *account = AccountOf(&blog);
    if (!account)
        return std::nullopt;
    const QString target = tr("%1 in %2").arg(DecodeHtmlEntities(blog.blogName), account->name);
    const auto failed = [&](const QString &why) {
        m_view.WriteLog(tr("The recent posts of %1 could not be read: %2").arg(target, why), 0,
                        TLogColour::Red);
        if (reason)
            *reason = why;
        return std::nullopt;
    };
    const IBlogInterface &blogInterface = InterfaceOf(*account);
    if (!blogInterface.RecentPostsCall(blog.blogid, {}, count))
        return failed(tr("its account speaks the Blogger interface, which lists no posts with their fields"));
    if (!AskPasswordIfEmpty(*account))
        return std::nullopt;
    BusyScope busy(*this);
    m_view.SetStatus(tr("Reading the recent posts of %1").arg(target));
    m_view.ProcessEvents();
    try {
        TRpcCaller caller;
        PrepareCaller(caller, *account);
        const IRpcResult result = caller.Execute(
            blogInterface.RecentPostsCall(blog.blogid, {account->username, account->password}, count));
        NoteLoginOutcome(*account, result);
        if (result->IsError())
            return failed(QString::number(result->GetErrorCode()) + u' ' + result->GetErrorMessage());
        std::optional<std::vector<TBlogPost>> posts = ReadRecentPosts(*result);
        if (!posts)
            return failed(tr("the server answered %1 instead of a list of posts").arg(AnswerText(*result)));
        m_view.SetStatus(QString());
        return posts;
    } catch (const std::exception &unreadable) {
        return failed(QString::fromUtf8(unreadable.what()));
    }
}

qint64 TPublisher::RecordOpenedPost(const TBlog &blog, const TBlogPost &post)
{
    const tbloggeraccount *account = AccountOf(&blog);
    TPostHistory *store = account ? WritableHistory() : nullptr;
    if (!store)
        return 0;
    TPostCopy copy;
    copy.accountName = account->name;
    copy.account = IdentityOf(*account);
    copy.blogName = blog.blogName;
    copy.blogId = blog.blogid;
    copy.postId = post.postId;
    copy.published = post.published;
    const TRunRecord record = store->RecordRun(post.entry, {copy});
    if (!record.Ok()) {
        m_view.WriteLog(tr("The post history could not be written: %1").arg(record.error), 0,
                        TLogColour::Red);
        return 0;
    }
    return record.entryId;
}
