#include "core/publish/Publisher.h"

#include "core/common/BackgroundWork.h"
#include "core/common/HtmlEntities.h"
#include "core/publish/ApplicationKey.h"
#include "core/publish/BlogInterface.h"
#include "core/publish/FailureReasons.h"
#include "core/publish/PublisherParts.h"
#include "core/publish/Rendering.h"
#include "core/store/AddressBook.h"
#include "core/xmlrpc/XmlRpcClient.h"
#include "core/xmlrpc/XmlRpcTypes.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <map>

using namespace Qt::StringLiterals;

namespace {

QString ErrorsCaption()
{
    return TPublisher::tr("An error occurred");
}
QString ErrorsText()
{
    return TPublisher::tr("One or more errors occurred, please check the log window for details");
}
QString SkippedStatus()
{
    return TPublisher::tr("Accounts without a password were skipped, please check the log window");
}
QString SkippedText()
{
    return TPublisher::tr("Blogs Posted, except to the accounts whose password was not given");
}

// A blog as the progress, the log and the closing box name it.
QString BlogTarget(const TBlog &blog, const tbloggeraccount &account)
{
    return TPublisher::tr("%1 in %2").arg(DecodeHtmlEntities(blog.blogName), account.name);
}

} // namespace

QString ApplicationKey()
{
    // The text comes from a macro defined outside this function and is read as UTF-8.
    return QString::fromUtf8(QUILLSTEP_APPLICATION_KEY_TEXT);
}

// Sets every connection field that depends on the account, so one caller can be pointed at account
// after account. The proxy fields are written only when the settings use a proxy; otherwise they
// keep what the caller held.
void PointCallerAt(TRpcCaller &caller, const tbloggeraccount &account, const AppSettings &settings,
                   const QString &rootCertFile)
{
    caller.Host = account.host;
    caller.Port = account.port;
    caller.Path = account.uri;
    // Port 443 is https with the server's certificate checked; certificate checks are never
    // switched off. Every other port is plain http.
    caller.UseSsl = account.port == 443;
    // Emptied for plain http, so a caller used for an https account before does not carry its
    // certificate file along.
    caller.SslRootCertFile = caller.UseSsl ? rootCertFile : QString();
    if (settings.proxyUse) {
        caller.ProxyBasicAuth = settings.basicAuthUse;
        caller.ProxyHost = settings.proxyHost;
        caller.ProxyPort = settings.proxyPort;
        caller.ProxyUser = settings.basicAuthUsername;
        caller.ProxyPassword = settings.basicAuthPassword;
    }
}

// How a chosen blog came out of a posting run, for the closing box.
struct TPublisher::TBlogResult
{
    enum class TKind
    {
        Published,
        Draft,
        Failed,
        NoPassword,
        Interrupted,      // stopped while its server had not answered yet
        NotReached,       // not tried, the run was stopped before
        UpdatedPublished, // its copy of the entry was updated, and is published
        UpdatedDraft,     // its copy of the entry was updated, and is a draft
        Skipped           // it holds a copy already and the user left it out
    };

    QString target;
    TKind kind;
    // Why a failed blog did not get the entry, in words; empty: not known.
    QString reason = {};
};

namespace {

// The lines below a closing box's first line: which blogs got the entry and which did not.
QString Summary(const std::vector<TPublisher::TBlogResult> &results)
{
    using TKind = TPublisher::TBlogResult::TKind;
    QString text;
    qsizetype shown = 0;
    for (const TPublisher::TBlogResult &result : results) {
        if (shown++ == SummaryLines) {
            text += u'\n' + TPublisher::tr("... and %1 more").arg(qsizetype(results.size()) - SummaryLines);
            break;
        }
        QString how;
        switch (result.kind) {
        case TKind::Published:
            how = TPublisher::tr("published");
            break;
        case TKind::Draft:
            how = TPublisher::tr("posted as a draft");
            break;
        case TKind::Failed:
            how = result.reason.isEmpty() ? TPublisher::tr("not posted, the post failed")
                                          : TPublisher::tr("not posted: %1").arg(ShownReason(result.reason));
            break;
        case TKind::NoPassword:
            how = TPublisher::tr("not posted, no password was given");
            break;
        case TKind::Interrupted:
            how = TPublisher::tr("stopped before its server answered");
            break;
        case TKind::NotReached:
            how = TPublisher::tr("not posted, the run was stopped");
            break;
        case TKind::UpdatedPublished:
            how = TPublisher::tr("its copy updated and published");
            break;
        case TKind::UpdatedDraft:
            how = TPublisher::tr("its copy updated as a draft");
            break;
        case TKind::Skipped:
            how = result.reason.isEmpty() ? TPublisher::tr("skipped, it holds this entry already")
                                          : TPublisher::tr("skipped: %1").arg(ShownReason(result.reason));
            break;
        }
        text += (shown == 1 ? u"\n\n"_s : u"\n"_s) + TPublisher::tr("%1: %2").arg(result.target, how);
    }
    return text;
}

// A chosen blog that did not get the entry, as the history keeps it.
TPostCopy UnpostedCopy(const TBlog &blog, const tbloggeraccount &account, bool publish, const QString &why)
{
    TPostCopy copy;
    copy.accountName = account.name;
    copy.account = IdentityOf(account);
    copy.blogName = blog.blogName;
    copy.blogId = blog.blogid;
    copy.published = publish;
    copy.status = TCopyStatus::Failed;
    copy.error = why;
    return copy;
}

// The history keeps these in English (and is searched for them); the window shows them through
// ShownReason.
const QString NoPasswordReason = QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "no password was given"));
const QString NotReachedReason = QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "the run was stopped"));
// Why a blog the user left out of a run for the entry's pictures was skipped.
const QString PicturesNotTakenReason =
    QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "it cannot take pictures: Blogger interface"));

bool AnyStopped(const std::vector<TPublisher::TBlogResult> &results)
{
    using TKind = TPublisher::TBlogResult::TKind;
    // Looks at results rather than at the stop flag, so a Stop after the last blog has answered
    // does not turn a finished run into a stopped one.
    return std::any_of(results.begin(), results.end(), [](const TPublisher::TBlogResult &result) {
        return result.kind == TKind::Interrupted || result.kind == TKind::NotReached;
    });
}

} // namespace

// What RecordUnfinishedRun needs of the posting run that is going on: the copies as the run
// stands (those handed on, then each other blog's as its call stands) and, for a run posted again,
// the history's copy ids beside them.
struct TPublisher::TOpenRun
{
    using TStanding = std::function<void(std::vector<TPostCopy> &copies, std::vector<qint64> &copyIds)>;
    TOpenRun(TPublisher &publisher, const TEntry &entry, bool again, qint64 joinedEntry, TStanding standing)
        : publisher(publisher), entry(entry), again(again), joinedEntry(joinedEntry),
          standing(std::move(standing))
    {
        publisher.m_openRun = this;
    }
    ~TOpenRun()
    {
        if (publisher.m_openRun == this)
            publisher.m_openRun = nullptr;
    }
    TOpenRun(const TOpenRun &) = delete;
    TOpenRun &operator=(const TOpenRun &) = delete;

    TPublisher &publisher;
    const TEntry &entry;
    bool again;
    // The editor's posted entry that the run's copies join (0: they make a new entry).
    qint64 joinedEntry;
    TStanding standing;
};

bool MayHaveArrived(const TPostCopy &copy)
{
    // Of the failed copies, those cut off in mid-call are the doubtful ones: the server may have
    // taken the post without its answer getting through. One that failed with "no password was
    // given" gives false, since nothing was sent.
    return copy.status == TCopyStatus::Failed && copy.postId.isEmpty() && copy.error == InterruptedReason;
}

// The accounts and the address book are held through unique_ptr and are borrowed, not copied, so
// both must outlive the publisher. The book's pointer may be null; RenderFor copes with that.
TPublisher::TPublisher(std::vector<std::unique_ptr<tbloggeraccount>> &accounts, const AppSettings &settings,
                       const std::unique_ptr<TAddressBook> &addressBook, IPublishView &view,
                       IPostTargets &targets)
    : m_accounts(accounts), m_settings(settings), m_addressBook(addressBook), m_view(view), m_targets(targets)
{
}

void TPublisher::PostToChosenBlogs(const TEntry &entry, bool publish)
{
    RunCommand([this, &entry, publish] { PostCommand(entry, publish); });
}

void TPublisher::PostToBlog(const TEntry &entry, TBlog *blog, bool publish)
{
    RunCommand([this, &entry, blog, publish] { MenuCommand(entry, blog, publish); });
}

void TPublisher::DiscoverForPostMenu()
{
    RunCommand([this] {
        // A filled menu is left as it is, which spares a round of calls to the servers.
        if (m_targets.PostMenuEmpty())
            DiscoverBlogs();
    });
}

void TPublisher::PostCommand(const TEntry &entry, bool publish)
{
    if (entry.body.isEmpty()) {
        m_view.Message(tr("Nothing to post"), tr("You can not post an empty blog."));
        return;
    }
    if (m_accounts.empty()) {
        m_view.ShowOptions(0);
        return;
    }
    // Accounts that could not be asked last time (an error, a cancelled password) are asked again.
    if (m_targets.TreeEmpty() || m_discoveryIncomplete) {
        DiscoverBlogs();
        // Stop during discovery ends the whole command.
        if (m_stopRequested)
            return;
    }
    if (m_targets.ShowPostDialog())
        PostToCheckedBlogs(entry, publish);
    else
        m_view.SetStatus(tr("Editing blog."));
}

void TPublisher::MenuCommand(const TEntry &entry, TBlog *blog, bool publish)
{
    if (entry.body.isEmpty()) {
        m_view.Message(tr("Nothing to post"), tr("You can not post an empty blog."));
        return;
    }
    PostToMenuBlog(entry, blog, publish);
}

// Finds the owner of a blog, or null. The blog may be null, but otherwise must still exist,
// because its index is read first.
tbloggeraccount *TPublisher::AccountOf(const TBlog *blog) const
{
    if (!blog || blog->accountIndex < 0 || size_t(blog->accountIndex) >= m_accounts.size())
        return nullptr;
    tbloggeraccount *account = m_accounts[size_t(blog->accountIndex)].get();
    // The index alone is not enough: after accounts are removed or reordered it can lead to
    // another account. Comparing addresses makes sure that this account really holds the blog.
    const auto held = std::any_of(account->blogs.begin(), account->blogs.end(),
                                  [blog](const std::unique_ptr<TBlog> &own) { return own.get() == blog; });
    return held ? account : nullptr;
}

void TPublisher::PrepareCaller(TRpcCaller &caller, const tbloggeraccount &account, bool onWorker) const
{
    PointCallerAt(caller, account, m_settings, sslRootCertFile);
    caller.Timeouts = timeouts;
    // The transfer runs on a worker thread while the window goes on handling events (or in place
    // on a worker of its own); Stop ends it.
    caller.RunTransfer = onWorker ? nullptr : RunWhileEventsFlow;
    caller.StopRequested = &m_stopRequested;
}

QString TPublisher::ServerOf(const tbloggeraccount &account)
{
    return account.host.toLower() + u':' + QString::number(account.port);
}

void RunInOrder(const std::vector<std::function<void()>> &works, const std::vector<QString> &servers,
                int perServer, const std::function<void(size_t index, std::exception_ptr failure)> &handOn,
                const std::function<void(size_t index)> &waiting)
{
    const size_t count = works.size();
    std::vector<std::function<void()>> calls;
    std::vector<size_t> blogOf; // the blog of each call
    std::vector<size_t> groups;
    std::map<QString, size_t> groupOf;
    std::vector<bool> done(count, true);
    std::vector<std::exception_ptr> failures(count);
    for (size_t index = 0; index < count; ++index) {
        if (!works[index])
            continue;
        calls.push_back(works[index]);
        blogOf.push_back(index);
        groups.push_back(groupOf.try_emplace(servers[index], groupOf.size()).first->second);
        done[index] = false;
    }
    // Each blog with a call is shown as waited for once, in order, also when its call ended before
    // the blogs ahead of it.
    size_t next = 0;
    size_t waited = count;
    const auto wait = [&] {
        if (next < count && works[next] && waited != next) {
            waited = next;
            waiting(next);
        }
    };
    const auto handReady = [&] {
        while (next < count && done[next]) {
            wait();
            handOn(next, failures[next]);
            ++next;
        }
        wait();
    };
    handReady();
    RunGroupsWhileEventsFlow(calls, groups, perServer, perServer <= 1,
                             [&](size_t call, std::exception_ptr failure) {
                                 done[blogOf[call]] = true;
                                 failures[blogOf[call]] = failure;
                                 handReady();
                             });
    handReady();
}

void TPublisher::Stop()
{
    // Ignored when no command runs. Setting the flag does not wait for anything: the transfer sees
    // it through the pointer from PrepareCaller, and the loops see it at their next turn.
    if (Running())
        m_stopRequested = true;
}

void TPublisher::ShowErrorsBox(const QString &summary)
{
    m_view.ErrorMessage(ErrorsCaption(), ErrorsText() + summary);
}

void TPublisher::ReportStoppedPosting(const std::vector<TBlogResult> &results)
{
    for (const TBlogResult &result : results) {
        if (result.kind == TBlogResult::TKind::Interrupted)
            m_view.WriteLog(tr("Stopped while posting to %1; its server had not answered").arg(result.target),
                            0, TLogColour::Red);
        else if (result.kind == TBlogResult::TKind::NotReached)
            m_view.WriteLog(tr("Stopped: not posted to %1").arg(result.target), 0, TLogColour::Red);
    }
    m_view.SetStatus(tr("Posting stopped"));
    m_view.Message(StoppedCaption(), tr("Posting was stopped.") + Summary(results));
}

namespace {

QString StoppedFetchReason()
{
    return TPublisher::tr("getting the blogs was stopped");
}

// One account's blog list call during discovery: asked on a worker thread, read and shown on the
// interface thread once it and every account before it are done.
struct TBlogListFetch
{
    bool passwordGiven = false;
    TRpcCaller caller;
    IRpcFunction call;
    QString request;
    // Filled on the worker thread.
    QByteArray answer;
    // On an interface with categories: the answer to each listed blog's category call, by blog id,
    // asked on the same worker thread right after the blog list answered.
    const IBlogInterface *categoriesOf = nullptr;
    TBlogLogin login;
    std::map<QString, QByteArray> categoryAnswers;
    bool skipped = false; // not sent: the run was stopped before its password or its turn
    // Set on the interface thread when the transfer has ended.
    bool done = false;
    std::exception_ptr failure;
};

// The blog ids of a blog list answer, read apart from the interface thread's reading of it; an
// answer that is no such list gives none (the interface thread reports it).
QStringList ListedBlogIds(const QByteArray &answer, bool fixEmptyValues)
{
    QStringList ids;
    try {
        TRpcClientParser parser;
        parser.FixEmptyValues = fixEmptyValues;
        const IRpcResult result = parser.Parse(answer);
        if (result->IsError() || !result->IsArray())
            return ids;
        const IRpcArray list = result->GetArray();
        for (qsizetype item = 0; item < list->GetCount(); ++item) {
            const TRpcStructItem *blogid = list->GetItem(item)->GetStruct()->GetByKey(u"blogid"_s);
            ids << (blogid->IsInteger() ? QString::number(blogid->GetInteger()) : blogid->GetString());
        }
    } catch (const std::exception &) {
        return QStringList();
    }
    return ids;
}

// On the worker thread of a blog list: each listed blog's categories, one call after the other.
// A call that fails leaves its answer out, and that blog's categories are asked at post time.
void FetchCategoryLists(TBlogListFetch &fetch, const std::atomic<bool> &stopRequested)
{
    for (const QString &blogId : ListedBlogIds(fetch.answer, fetch.caller.FixEmptyValues)) {
        if (stopRequested)
            return;
        try {
            if (const IRpcFunction call = fetch.categoriesOf->CategoriesCall(blogId, fetch.login))
                fetch.categoryAnswers[blogId] = fetch.caller.PostRequest(call->GetRequestXml());
        } catch (const std::exception &) {
            // Left to the post-time call, which reports what went wrong.
        }
    }
}

// The categories fetched for `blog` with its account's blog list, when they could be read.
void KeepFetchedCategories(TBlogListFetch &fetch, TBlog &blog)
{
    const auto answer = fetch.categoryAnswers.find(blog.blogid);
    if (answer == fetch.categoryAnswers.end())
        return;
    try {
        const IRpcResult result = fetch.caller.Parse(answer->second);
        if (result->IsError())
            return;
        if (std::optional<QStringList> names = ReadCategoryNames(*result)) {
            blog.categories = *names;
            blog.categoriesKnown = true;
        }
    } catch (const std::exception &) {
        // Asked again at post time.
    }
}

// The lines below the error box's first line: each account that gave no blogs and why.
QString AccountsSummary(const QStringList &lines)
{
    QString text;
    for (qsizetype shown = 0; shown < lines.size(); ++shown) {
        if (shown == SummaryLines) {
            text += u"\n... and %1 more"_s.arg(lines.size() - SummaryLines);
            break;
        }
        text += (shown == 0 ? u"\n\n"_s : u"\n"_s) + lines[shown];
    }
    return text;
}

} // namespace

void TPublisher::DiscoverBlogs()
{
    if (m_accounts.empty()) {
        m_view.ShowOptions(0);
        return;
    }

    BusyScope busy(*this);
    // Account nodes left by an earlier discovery that found no blog go first, so that no account
    // appears twice.
    m_targets.Clear();
    for (const std::unique_ptr<tbloggeraccount> &account : m_accounts)
        account->blogs.clear();
    m_view.SetStatus(tr("Getting Blogs..."));
    m_targets.BeginUpdate();
    bool errors = false;
    bool incomplete = false;
    QStringList notAsked; // accounts left or cut short when the user stopped
    // "name: reason" of each account that gave no blogs (or not all), in list order, for the box.
    QStringList failures;
    const size_t count = m_accounts.size();

    // Every password is asked before the first call, so that no box waits behind a slow server.
    std::vector<std::unique_ptr<TBlogListFetch>> fetches;
    std::vector<std::function<void()>> transfers;
    std::vector<size_t> transferAccount; // the account of each transfer
    // Accounts on one server are asked at most callsPerServer at a time; the servers all at once.
    std::vector<size_t> transferServer;
    std::map<QString, size_t> servers;
    for (size_t index = 0; index < count; ++index) {
        tbloggeraccount &account = *m_accounts[index];
        auto fetch = std::make_unique<TBlogListFetch>();
        fetch->skipped = m_stopRequested;
        fetch->passwordGiven = !fetch->skipped && AskPasswordIfEmpty(account);
        if (fetch->passwordGiven) {
            PrepareCaller(fetch->caller, account);
            // Each transfer runs in place on its own worker thread.
            fetch->caller.RunTransfer = nullptr;
            fetch->login = {account.username, account.password};
            fetch->call = InterfaceOf(account).BlogListCall(fetch->login);
            fetch->request = fetch->call->GetRequestXml();
            if (FieldsOf(account).categories)
                fetch->categoriesOf = &InterfaceOf(account);
            TBlogListFetch *own = fetch.get();
            transfers.push_back([this, own] {
                if (m_stopRequested) {
                    own->skipped = true;
                    return;
                }
                own->answer = own->caller.PostRequest(own->request);
                if (own->categoriesOf)
                    FetchCategoryLists(*own, m_stopRequested);
            });
            transferAccount.push_back(index);
            transferServer.push_back(servers.try_emplace(ServerOf(account), servers.size()).first->second);
        } else {
            fetch->done = true;
        }
        fetches.push_back(std::move(fetch));
    }

    // Writes one account's lines, node and blogs, as the sequential run did.
    const auto showAccount = [&](size_t index) {
        tbloggeraccount &account = *m_accounts[index];
        TBlogListFetch &fetch = *fetches[index];
        m_view.WriteLog(tr("Fetching blogs for: %1").arg(account.name), 11, TLogColour::Black);
        m_view.SetStatus(tr("Getting Blogs: %1").arg(account.name));
        m_targets.AddAccount(account);

        if (fetch.skipped) {
            notAsked << account.name;
            failures << account.name + u": "_s + StoppedFetchReason();
            m_targets.ShowAccountFailure(StoppedFetchReason());
            return;
        }
        if (!fetch.passwordGiven) {
            incomplete = true;
            failures << account.name + u": "_s + ShownReason(NoPasswordReason);
            m_targets.ShowAccountFailure(ShownReason(NoPasswordReason));
            m_targets.ExpandAccount();
            return;
        }

        IRpcResult result;
        QString unreadable; // what raised while the answer was fetched or read
        try {
            if (fetch.failure)
                std::rethrow_exception(fetch.failure);
            result = fetch.caller.Parse(fetch.answer);
            fetch.call->Clear();
        } catch (const std::exception &error) {
            m_view.WriteLog(tr("Exception handling fetch, %1").arg(fetch.call->GetFaultXml()), 0,
                            TLogColour::Red);
            result = std::make_shared<TRpcResult>();
            result->SetError(-1, u"Error Parsing Response"_s);
            unreadable = QString::fromUtf8(error.what());
            errors = true;
        }

        // Only the calls Stop ended count as stopped: an account that answered before keeps its
        // answer, whatever it was.
        if (result->IsError() && m_stopRequested && result->GetErrorCode() == -1 &&
            result->GetErrorMessage() == QLatin1StringView(StoppedByUserText)) {
            notAsked << account.name;
            failures << account.name + u": "_s + StoppedFetchReason();
            m_targets.ShowAccountFailure(StoppedFetchReason());
            m_targets.ExpandAccount();
            return;
        }
        NoteLoginOutcome(account, result);
        if (result->IsError()) {
            m_view.WriteLog(tr("Unable to get blogs from %1: ").arg(account.name), 0, TLogColour::Red);
            m_view.WriteLog(QString::number(result->GetErrorCode()) + u' ' + result->GetErrorMessage(), 1,
                            TLogColour::Red);
            QString reason = FailureReason(result->GetErrorCode(), result->GetErrorMessage());
            if (!unreadable.isEmpty())
                reason += u" ("_s + unreadable + u')';
            failures << account.name + u": "_s + ShownReason(reason);
            m_targets.ShowAccountFailure(ShownReason(reason));
            errors = true;
            return;
        }

        m_view.WriteLog(tr("Retrieved blogs from: %1").arg(account.name), 10, TLogColour::Black);
        try {
            const IRpcArray list = result->GetArray();
            for (qsizetype item = 0; item < list->GetCount(); ++item) {
                auto blog = std::make_unique<TBlog>();
                blog->accountIndex = int(index);
                TListedBlog listed = ReadListedBlog(*list->GetItem(item));
                blog->url = std::move(listed.url);
                blog->blogName = std::move(listed.blogName);
                blog->blogid = std::move(listed.blogid);

                const QString shownName = DecodeHtmlEntities(blog->blogName);
                m_view.SetStatus(tr("Getting Blogs: %1(%2)").arg(account.name, shownName));
                m_view.WriteLog(u'\t' + shownName, 11, TLogColour::Black);

                KeepFetchedCategories(fetch, *blog);
                TBlog *added = blog.get();
                account.blogs.push_back(std::move(blog));
                m_targets.AddBlog(added, account);
            }
        } catch (const std::exception &) {
            m_view.WriteLog(tr("Unable to get blogs from %1: ").arg(account.name), 0, TLogColour::Red);
            const QString reason = tr("its list of blogs could not be read");
            failures << account.name + u": "_s + reason;
            m_targets.ShowAccountFailure(reason);
            errors = true;
        }
        m_targets.ExpandAccount();
    };

    // Accounts are shown in list order: each once it and every account before it are done.
    size_t shown = 0;
    const auto showReady = [&] {
        while (shown < count && fetches[shown]->done)
            showAccount(shown++);
        m_view.ProcessEvents();
    };
    showReady();
    // The progress counts the accounts whose server has answered, in whatever order they do.
    int answered = 0;
    const int perServer = m_settings.callsPerServer;
    RunGroupsWhileEventsFlow(
        transfers, transferServer, perServer, perServer <= 1,
        [&](size_t transfer, std::exception_ptr failure) {
            TBlogListFetch &fetch = *fetches[transferAccount[transfer]];
            fetch.failure = failure;
            fetch.done = true;
            ++answered;
            m_view.ShowProgress(
                tr("Getting blogs: %1 of %2 accounts answered").arg(answered).arg(transfers.size()), answered,
                int(transfers.size()));
            showReady();
        });
    showReady();

    m_targets.EndUpdate();
    m_discoveryIncomplete = errors || incomplete || !notAsked.isEmpty();
    if (!notAsked.isEmpty()) {
        m_view.WriteLog(tr("Stopped: no blogs fetched from %1").arg(notAsked.join(u", "_s)), 0,
                        TLogColour::Red);
        m_view.SetStatus(tr("Getting blogs stopped"));
        busy.End();
        m_view.Message(StoppedCaption(),
                       tr("Getting the blogs was stopped; nothing was posted.") + AccountsSummary(failures));
        return;
    }
    if (errors) {
        m_view.SetStatus(ErrorsStatus());
        busy.End();
        ShowErrorsBox(AccountsSummary(failures));
        return;
    }
    m_view.SetStatus(incomplete ? SkippedStatus() : tr("Blogs loaded."));
}

bool TPublisher::AskPasswordIfEmpty(tbloggeraccount &account, TLogSink *log)
{
    if (!account.password.isEmpty() && !account.passwordRefused)
        return true;
    const QString prompt = account.passwordRefused
                               ? tr("The server refused the last password of this account.\nEnter Password")
                               : tr("Enter Password");
    const std::optional<QString> typed = m_view.InputPassword(account.name, prompt);
    if (!typed) {
        // Nothing is sent without the password the user declined to give.
        const QString line = tr("No password given for %1: the account is skipped").arg(account.name);
        if (log)
            (*log)(line, 0, TLogColour::Red);
        else
            m_view.WriteLog(line, 0, TLogColour::Red);
        return false;
    }
    account.password = *typed;
    return true;
}

void TPublisher::NoteLoginOutcome(tbloggeraccount &account, const IRpcResult &result)
{
    if (!result)
        return;
    if (!result->IsError())
        account.passwordRefused = false;
    else if (RefusesLogin(result->GetErrorCode(), result->GetErrorMessage()))
        account.passwordRefused = true;
}

void TPublisher::ClearBlogs()
{
    // The targets refer to the blogs, so they go first.
    m_targets.Clear();
    for (const std::unique_ptr<tbloggeraccount> &account : m_accounts)
        account->blogs.clear();
    // The emptied tree is reason enough for the next command to discover, so the flag is not
    // needed.
    m_discoveryIncomplete = false;
}

void TPublisher::PostToCheckedBlogs(const TEntry &entry, bool publish)
{
    const std::vector<TBlog *> chosen = m_targets.CheckedBlogs();
    if (chosen.empty()) {
        m_view.SetStatus(tr("No blog chosen: nothing was posted"));
        m_view.Message(tr("Nothing posted"), tr("No blog was chosen, so nothing was posted."));
        return;
    }
    std::vector<TRunTarget> targets;
    for (TBlog *blog : chosen)
        targets.push_back({blog, publish, 0, m_targets.ChosenCategories(blog)});
    PostRun(entry, targets, false);
}

void TPublisher::PostRun(const TEntry &entry, const std::vector<TRunTarget> &targets, bool again)
{
    BusyScope busy(*this);
    using TKind = TBlogResult::TKind;
    // Blogs that hold a copy of the editor's posted entry already: the user says first, for each,
    // whether to update that copy, post a second one or leave the blog out.
    const qint64 postedId = again ? 0 : JoinedEntry(entry);
    const bool joined = postedId != 0;
    std::vector<std::optional<THeldCopy>> held(targets.size());
    for (size_t step = 0; step < targets.size() && joined; ++step) {
        const tbloggeraccount *account = AccountOf(targets[step].blog);
        if (!account)
            continue;
        if (std::optional<TPostCopy> copy = HeldCopyOn(postedId, *targets[step].blog, *account))
            held[step] = THeldCopy{*copy, m_view.AskAboutHeldCopy(BlogTarget(*targets[step].blog, *account),
                                                                  copy->published, targets[step].publish)};
    }
    AskAboutBlogsWithoutPictures(entry, targets, held);
    const auto record = [&](const std::vector<TPostCopy> &copies, const std::vector<qint64> &copyIds) {
        if (joined)
            RecordCopies(postedId, copies);
        else
            RecordPosts(entry, copies, again ? copyIds : std::vector<qint64>());
    };

    // Where each chosen blog stands. The calls of the blogs run at once; what they write is kept
    // and handed on blog by blog, in the order of the run.
    enum class TStep
    {
        None,       // its account is gone: the run passes it over
        Skipped,    // it holds a copy and the user left it out
        NoPassword, // its account's password was not given
        NotReached, // the run was stopped before its turn
        Send        // its call is made
    };
    struct TBlogRun
    {
        TStep step = TStep::None;
        tbloggeraccount *account = nullptr;
        QString target;
        bool updating = false;
        TLogSink log;
        std::unique_ptr<TBlogCall> call;
        // Filled by the work.
        bool notStarted = false; // the run was stopped (or ended by an unusable reply) before it
        TPostCopy copy;
        TPostOutcome outcome = TPostOutcome::Failed;
        QString error;
        std::optional<QStringList> sent;
    };
    const size_t count = targets.size();
    std::vector<TBlogRun> runs(count);
    std::vector<const tbloggeraccount *> declined; // password boxes cancelled in this run
    // Every question comes before the first call: the held copies above, then each missing
    // password, in the order of the run.
    for (size_t index = 0; index < count; ++index) {
        TBlogRun &run = runs[index];
        run.account = AccountOf(targets[index].blog);
        if (!run.account)
            continue;
        run.target = BlogTarget(*targets[index].blog, *run.account);
        const std::optional<THeldCopy> &heldCopy = held[index];
        if (heldCopy && heldCopy->choice == TCopyChoice::Skip) {
            run.step = TStep::Skipped;
            continue;
        }
        run.updating = heldCopy && heldCopy->choice == TCopyChoice::Update;
        if (m_stopRequested)
            run.step = TStep::NotReached;
        else if (std::find(declined.begin(), declined.end(), run.account) != declined.end())
            run.step = TStep::NoPassword;
        else if (!AskPasswordIfEmpty(*run.account, &run.log)) {
            declined.push_back(run.account);
            run.step = TStep::NoPassword;
        } else {
            run.step = TStep::Send;
            run.call = std::make_unique<TBlogCall>(*this, run.log, true);
            run.call->pictures = PicturesHeldBy(
                entry, *run.account, run.updating ? heldCopy->copy.blogId : targets[index].blog->blogid);
        }
    }

    bool errors = false;
    std::vector<TBlogResult> results;
    std::vector<TPostCopy> copies; // for the history
    std::vector<qint64> copyIds;   // the copies posted again, beside them
    // An end of the program meanwhile records the run as it stands: the blogs handed on, then each
    // other one as its call stands (ended, on the wire, or not made).
    size_t handed = 0;
    TOpenRun open(
        *this, entry, again, postedId, [&](std::vector<TPostCopy> &standing, std::vector<qint64> &ids) {
            standing = copies;
            ids = copyIds;
            for (size_t index = handed; index < count; ++index) {
                TBlogRun &run = runs[index];
                if (run.step == TStep::None || run.step == TStep::Skipped || run.updating)
                    continue;
                const TRunTarget &target = targets[index];
                ids.push_back(target.copyId);
                std::optional<TPostCopy> ended;
                std::optional<TPostCopy> onWire;
                if (run.call) {
                    const std::lock_guard lock(run.call->mutex);
                    ended = run.call->ended;
                    onWire = run.call->onWire;
                }
                if (ended) {
                    standing.push_back(*ended);
                } else if (onWire) {
                    onWire->status = TCopyStatus::Failed;
                    onWire->error = InterruptedReason;
                    standing.push_back(*onWire);
                } else {
                    standing.push_back(
                        UnpostedCopy(*target.blog, *run.account, target.publish,
                                     run.step == TStep::NoPassword ? NoPasswordReason : NotReachedReason));
                }
            }
        });
    NameBlogsWithoutTheCategories(entry, targets);

    // A reply that cannot be used ends the run as it did one blog after another: the blogs not
    // started yet are left out, those whose call was made are recorded, and the exception goes on.
    std::atomic<bool> halted = false;
    std::exception_ptr unusable;
    std::vector<std::function<void()>> works(count);
    std::vector<QString> servers(count);
    for (size_t index = 0; index < count; ++index) {
        TBlogRun &run = runs[index];
        if (run.step != TStep::Send)
            continue;
        servers[index] = ServerOf(*run.account);
        works[index] = [this, &entry, &targets, &held, &run, &halted, index] {
            if (m_stopRequested || halted) {
                run.notStarted = true;
                return;
            }
            const TRunTarget &target = targets[index];
            try {
                if (run.updating) {
                    // Categories ticked in the dialog replace those the copy holds.
                    TPostCopy updated = held[index]->copy;
                    if (target.categories)
                        updated.categories = target.categories;
                    updated.published = target.publish;
                    run.outcome = ChangeCopy(UpdateChange(), entry, *run.account, updated, run.error,
                                             &run.sent, *run.call);
                } else {
                    run.outcome = SendEntry(entry, target.publish, *run.account, *target.blog, run.copy,
                                            target.categories, *run.call);
                    const std::lock_guard lock(run.call->mutex);
                    run.call->ended = run.copy;
                }
            } catch (...) {
                // No blog starts after an unusable reply.
                halted = true;
                throw;
            }
        };
    }

    const int steps = int(count);
    const TLogSink::TLogWriter viewLog = ViewLog();
    const TLogSink::TStatusWriter viewStatus = ViewStatus();
    // Hands one blog on: its lines, its result and its copy, as the run one blog after another did.
    const auto handOn = [&](size_t index, std::exception_ptr failure) {
        TBlogRun &run = runs[index];
        const TRunTarget &target = targets[index];
        const bool publish = target.publish;
        const auto unposted = [&](const QString &why) {
            if (!run.updating) {
                copyIds.push_back(target.copyId);
                copies.push_back(UnpostedCopy(*target.blog, *run.account, publish, why));
            }
        };
        run.log.FlushTo(viewLog, viewStatus);
        switch (run.step) {
        case TStep::None:
            return;
        case TStep::Skipped:
            results.push_back({run.target, TKind::Skipped});
            return;
        case TStep::NoPassword:
            results.push_back({run.target, TKind::NoPassword});
            unposted(NoPasswordReason);
            return;
        case TStep::NotReached:
            results.push_back({run.target, TKind::NotReached});
            unposted(NotReachedReason);
            return;
        case TStep::Send:
            break;
        }
        KeepUploads(*run.call);
        if (run.call->login)
            NoteLoginOutcome(*run.account, run.call->login);
        if (failure) {
            if (!unusable)
                unusable = failure;
            halted = true;
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception &error) {
                // The copies posted before the unusable reply are kept in the history all the same.
                if (!run.updating) {
                    copyIds.push_back(target.copyId);
                    copies.push_back(
                        UnpostedCopy(*target.blog, *run.account, publish, QString::fromUtf8(error.what())));
                }
            } catch (...) {
            }
            return;
        }
        if (run.notStarted) {
            // Left out after an unusable reply, as the run one blog after another never got there.
            if (unusable)
                return;
            results.push_back({run.target, TKind::NotReached});
            unposted(NotReachedReason);
            return;
        }
        if (unusable && !run.updating) {
            // Made while the unusable reply was read: recorded, though the run ends with the error.
            copyIds.push_back(target.copyId);
            copies.push_back(run.copy);
            return;
        }
        if (run.updating) {
            RecordHeldCopyUpdate(*run.account, held[index]->copy, publish, run.outcome, run.error, run.sent);
            switch (run.outcome) {
            case TPostOutcome::Posted:
                results.push_back({run.target, publish ? TKind::UpdatedPublished : TKind::UpdatedDraft});
                break;
            case TPostOutcome::Failed:
                errors = true;
                results.push_back({run.target, TKind::Failed});
                break;
            case TPostOutcome::Stopped:
                results.push_back({run.target, TKind::Interrupted});
                break;
            }
            return;
        }
        copyIds.push_back(target.copyId);
        copies.push_back(run.copy);
        switch (run.outcome) {
        case TPostOutcome::Posted:
            results.push_back({run.target, publish ? TKind::Published : TKind::Draft});
            break;
        case TPostOutcome::Failed:
            errors = true;
            results.push_back({run.target, TKind::Failed, FailureReasonOfRecord(run.copy.error)});
            break;
        case TPostOutcome::Stopped:
            // Stopped before the post was sent (while its categories were asked for), or on the wire.
            results.push_back(
                {run.target, run.copy.error == NotReachedReason ? TKind::NotReached : TKind::Interrupted});
            break;
        }
    };
    RunInOrder(
        works, servers, m_settings.callsPerServer,
        [&](size_t index, std::exception_ptr failure) {
            handOn(index, failure);
            handed = index + 1;
        },
        [&](size_t index) {
            m_view.ShowProgress(
                tr("Posting %1 of %2: %3")
                    .arg(QString::number(index + 1), QString::number(steps), runs[index].target),
                int(index) + 1, steps);
            runs[index].log.GoLive(viewLog, viewStatus);
        });
    busy.End();
    record(copies, copyIds);
    if (unusable)
        std::rethrow_exception(unusable);
    if (AnyStopped(results)) {
        // The entry stays: the user stopped before every chosen blog had it.
        ReportStoppedPosting(results);
        return;
    }
    const bool skippedForPictures = NameSkipsForPictures(targets, held, results);
    const QString summary = Summary(results);
    if (!results.empty() && std::all_of(results.begin(), results.end(), [](const TBlogResult &result) {
            return result.kind == TKind::Skipped;
        })) {
        m_view.SetStatus(tr("No blog chosen: nothing was posted"));
        m_view.Message(
            tr("Nothing posted"),
            (skippedForPictures
                 ? tr("Every chosen blog was skipped, so nothing was posted.")
                 : tr("Every chosen blog holds this entry already and was skipped, so nothing was posted.")) +
                summary);
        return;
    }
    if (errors) {
        m_view.SetStatus(ErrorsStatus());
        ShowErrorsBox(summary);
        return;
    }
    if (!declined.empty()) {
        // The entry stays: some chosen blogs have not received it.
        m_view.SetStatus(SkippedStatus());
        m_view.Message(tr("Blogs Posted"), SkippedText() + summary);
        return;
    }
    m_view.SetStatus(tr("Blogs Posted"));
    m_view.Message(tr("Blogs Posted"), tr("Blogs Posted") + summary);
    EntryKept();
    // Posted again to its failed blogs, the entry stays in the editor for what comes next.
    if (m_settings.newOnPost && !again)
        m_view.ClearEntry();
}

void TPublisher::PostToMenuBlog(const TEntry &entry, TBlog *blog, bool publish)
{
    tbloggeraccount *account = AccountOf(blog);
    if (!account)
        return;
    using TKind = TBlogResult::TKind;
    const QString target = BlogTarget(*blog, *account);
    // Posted again from the editor, the entry gets one more copy in the history; a blog that holds
    // a copy of it already is asked about first.
    const qint64 postedId = JoinedEntry(entry);
    const std::optional<TPostCopy> held = HeldCopyOn(postedId, *blog, *account);
    const TCopyChoice choice =
        held ? m_view.AskAboutHeldCopy(target, held->published, publish) : TCopyChoice::PostAnother;
    if (choice == TCopyChoice::Skip) {
        m_view.SetStatus(tr("No blog chosen: nothing was posted"));
        m_view.Message(tr("Nothing posted"),
                       tr("The blog holds this entry already and was skipped, so nothing was posted.") +
                           Summary({{target, TKind::Skipped}}));
        return;
    }
    const std::vector<TRunTarget> targets{{blog, publish, 0}};
    if (std::vector<std::optional<THeldCopy>> leftOut(1);
        AskAboutBlogsWithoutPictures(entry, targets, leftOut)) {
        m_view.SetStatus(tr("No blog chosen: nothing was posted"));
        m_view.Message(
            tr("Nothing posted"),
            tr("The blog cannot take the entry's pictures and was left out, so nothing was posted.") +
                Summary({{target, TKind::Skipped, PicturesNotTakenReason}}));
        return;
    }
    BusyScope busy(*this);
    TLogSink log(ViewLog(), ViewStatus());
    TBlogCall call(*this, log);
    call.pictures = PicturesHeldBy(entry, *account, blog->blogid);
    // An update that does not finish leaves the copy as the history holds it: only a new post is an
    // open run.
    std::optional<TOpenRun> open;
    if (choice != TCopyChoice::Update) {
        open.emplace(*this, entry, false, postedId,
                     [&](std::vector<TPostCopy> &standing, std::vector<qint64> &) {
                         const std::lock_guard lock(call.mutex);
                         if (call.onWire) {
                             TPostCopy interrupted = *call.onWire;
                             interrupted.status = TCopyStatus::Failed;
                             interrupted.error = InterruptedReason;
                             standing.push_back(interrupted);
                         } else {
                             standing.push_back(UnpostedCopy(*blog, *account, publish, NotReachedReason));
                         }
                     });
    }
    if (!AskPasswordIfEmpty(*account)) {
        busy.End();
        m_view.SetStatus(SkippedStatus());
        return;
    }
    m_view.ShowProgress(tr("Posting 1 of 1: %1").arg(target), 1, 1);
    const auto record = [&](const TPostCopy &copy) {
        if (postedId != 0)
            RecordCopies(postedId, {copy});
        else
            RecordRun(entry, {copy});
    };
    TPostCopy copy;
    TPostOutcome outcome = TPostOutcome::Failed;
    if (choice == TCopyChoice::Update) {
        outcome = UpdateHeldCopy(entry, *account, *held, publish);
        if (entryRecorded)
            entryRecorded(postedId);
    } else {
        try {
            outcome = SendEntry(entry, publish, *account, *blog, copy, std::nullopt, call);
            KeepUploads(call);
            NoteLoginOutcome(*account, call.login);
        } catch (const std::exception &error) {
            KeepUploads(call);
            record(UnpostedCopy(*blog, *account, publish, QString::fromUtf8(error.what())));
            throw;
        }
        record(copy);
    }
    busy.End();
    if (outcome == TPostOutcome::Stopped) {
        ReportStoppedPosting({{target, TKind::Interrupted}});
        return;
    }
    if (outcome == TPostOutcome::Failed) {
        m_view.SetStatus(ErrorsStatus());
        ShowErrorsBox(Summary({{target, TKind::Failed, FailureReasonOfRecord(copy.error)}}));
        return;
    }
    const TKind done = choice == TCopyChoice::Update
                           ? (publish ? TKind::UpdatedPublished : TKind::UpdatedDraft)
                           : (publish ? TKind::Published : TKind::Draft);
    m_view.Message(tr("Blog Posted"), tr("Blog Posted") + Summary({{target, done}}));
    EntryKept();
    if (m_settings.newOnPost)
        m_view.ClearEntry();
}

QString TPublisher::RenderFor(const TEntry &entry, const tbloggeraccount &account) const
{
    return RenderPost(entry, account).content;
}

TPostContent TPublisher::RenderPost(const TEntry &entry, const tbloggeraccount &account) const
{
    static const TAddressBook noAddressBook;
    const TAddressBook &book = m_addressBook ? *m_addressBook : noAddressBook;
    return RenderCopy(entry, account, book);
}

TPublisher::TPostOutcome TPublisher::PostEntry(const TEntry &entry, bool publish, tbloggeraccount &account,
                                               const TBlog &blog, TPostCopy *copy,
                                               const std::optional<QStringList> &categories)
{
    TPostCopy unused;
    TPostCopy &record = copy ? *copy : unused;
    BusyScope busy(*this);
    TLogSink log(ViewLog(), ViewStatus());
    TBlogCall call(*this, log);
    call.pictures = PicturesHeldBy(entry, account, blog.blogid);
    const TPostOutcome outcome = SendEntry(entry, publish, account, blog, record, categories, call);
    KeepUploads(call);
    NoteLoginOutcome(account, call.login);
    return outcome;
}

TPublisher::TPostOutcome
TPublisher::SendEntry(const TEntry &entry, bool publish, const tbloggeraccount &account, const TBlog &blog,
                      TPostCopy &record, const std::optional<QStringList> &categories, TBlogCall &call) const
{
    record = UnpostedCopy(blog, account, publish, QString());
    TLogSink &log = call.log;
    TRpcCaller caller;
    const QString shownName = DecodeHtmlEntities(blog.blogName);
    const QString target = account.name + u" ("_s + shownName + u')';
    log(tr("Posting to: %1").arg(target), 0, TLogColour::Value1);
    log.Status(tr("Posting to: %1").arg(target));

    PrepareCaller(caller, account, call.onWorker);

    TPostContent post = RenderPost(entry, account);
    const IBlogInterface &blogInterface = InterfaceOf(account);
    const bool carriesCategories = FieldsOf(account).categories;
    if (categories && carriesCategories) {
        // The ticks of the post dialog decide; the entry's words the blog has no category for are
        // still named, as a run without the dialog names them.
        if (blog.categoriesKnown)
            LogMissingCategories(log, shownName + u" in "_s + account.name,
                                 MatchCategories(post.categories, blog.categories).missing);
        post.categories = *categories;
    } else {
        KeepBlogCategories(caller, account, blog.blogid, shownName, post, call);
    }
    if (carriesCategories)
        record.categories = post.categories;
    if (m_stopRequested) {
        // Stopped while the categories were asked for: the post itself was never sent.
        record.error = NotReachedReason;
        return TPostOutcome::Stopped;
    }
    // The blog's own addresses for the entry's pictures of the disk; the post is sent after them.
    if (const TUploadResult uploads =
            UploadPicturesOf(post, caller, account, blog.blogid, blog.blogName, call);
        uploads.outcome != TUploadOutcome::Done) {
        if (uploads.outcome == TUploadOutcome::Stopped) {
            record.error = NotReachedReason;
            return TPostOutcome::Stopped;
        }
        log(tr("Unable to post to blog: %1 in account: %2").arg(shownName, account.name), 0, TLogColour::Red);
        record.error = uploads.error;
        log(ShownReason(record.error), 1, TLogColour::Red);
        return TPostOutcome::Failed;
    }

    const IRpcFunction newPost =
        blogInterface.NewPostCall(blog.blogid, {account.username, account.password}, post, publish);
    // The request with the password masked is logged at level 1000; it is built only when that
    // level is shown.
    if (m_settings.logLevel >= RequestLogLevel)
        log(blogInterface
                .NewPostCall(blog.blogid, {account.username, Asterisks(account.password)}, post, publish)
                ->GetRequestXml(),
            RequestLogLevel, TLogColour::Black);

    // While the call is on the wire, an end of the program records this copy as interrupted.
    {
        const std::lock_guard lock(call.mutex);
        call.onWire = record;
    }
    IRpcResult result;
    try {
        result = caller.Execute(newPost);
    } catch (...) {
        const std::lock_guard lock(call.mutex);
        call.onWire.reset();
        throw;
    }
    {
        const std::lock_guard lock(call.mutex);
        call.onWire.reset();
    }
    if (!(result->IsError() && m_stopRequested))
        call.login = result;
    if (result->IsError() && m_stopRequested) {
        record.error = InterruptedReason;
        return TPostOutcome::Stopped;
    }
    if (result->IsError()) {
        log(tr("Unable to post to blog: %1 in account: %2").arg(shownName, account.name), 0, TLogColour::Red);
        record.error = QString::number(result->GetErrorCode()) + u' ' + result->GetErrorMessage();
        log(record.error, 1, TLogColour::Red);
        return TPostOutcome::Failed;
    }

    // An answer that holds no post id at all (an empty text, no value, an empty struct or array) is
    // no post: the blog may or may not hold one, and nothing could update or delete it.
    // Any other kind of answer raises here ("Item is not a string type").
    const std::optional<TNewPostId> postId = ReadNewPostId(*result);
    if (!postId) {
        log(tr("Unable to post to blog: %1 in account: %2").arg(blog.blogName, account.name), 0,
            TLogColour::Red);
        record.error =
            QString::fromUtf8(QT_TRANSLATE_NOOP("TPublisher", "the server answered %1 instead of a post id"))
                .arg(AnswerText(*result));
        log(ShownReason(record.error), 1, TLogColour::Red);
        return TPostOutcome::Failed;
    }

    const QString &logged = postId->kept;
    const QString &shown = postId->shown;
    log(tr("Posted to %1 in %2 with result %3").arg(shownName, account.name, logged), 0, TLogColour::Green);
    log.Status(tr("Posted to: %1 with result %2").arg(target, shown));
    record.status = TCopyStatus::Posted;
    record.postId = logged;
    return TPostOutcome::Posted;
}

void TPublisher::NameBlogsWithoutTheCategories(const TEntry &entry, const std::vector<TRunTarget> &targets)
{
    for (const TRunTarget &target : targets) {
        const tbloggeraccount *account = AccountOf(target.blog);
        if (!account || !target.blog->categoriesKnown || !FieldsOf(*account).categories)
            continue;
        const QStringList wanted = RenderPost(entry, *account).categories;
        if (!wanted.isEmpty() && MatchCategories(wanted, target.blog->categories).kept.isEmpty())
            m_view.WriteLog(BlogTarget(*target.blog, *account) + u" has none of the entry's categories: "_s +
                                wanted.join(u", "_s),
                            0, TLogColour::Red);
    }
}

void TPublisher::KeepBlogCategories(TRpcCaller &caller, const tbloggeraccount &account, const QString &blogId,
                                    const QString &blogName, TPostContent &post, TBlogCall &call) const
{
    if (post.categories.isEmpty())
        return;
    const IRpcFunction categoriesCall =
        InterfaceOf(account).CategoriesCall(blogId, {account.username, account.password});
    if (!categoriesCall)
        return;
    const QString target = blogName + u" in "_s + account.name;
    std::optional<QStringList> names;
    QString reason;
    // The list fetched with the blogs serves every post; a blog whose list was not read then is
    // asked now.
    const auto known = std::find_if(account.blogs.begin(), account.blogs.end(), [&](const auto &blog) {
        return blog->blogid == blogId && blog->categoriesKnown;
    });
    if (known != account.blogs.end()) {
        names = (*known)->categories;
    } else {
        try {
            const IRpcResult result = caller.Execute(categoriesCall);
            if (result->IsError())
                reason = QString::number(result->GetErrorCode()) + u' ' + result->GetErrorMessage();
            else if (!(names = ReadCategoryNames(*result)))
                reason = QString::fromUtf8(
                             QT_TRANSLATE_NOOP("TPublisher",
                                               "the server answered %1 instead of a list of categories"))
                             .arg(AnswerText(*result));
        } catch (const std::exception &unreadable) {
            reason = QString::fromUtf8(unreadable.what());
        }
    }
    if (!names) {
        call.log(
            tr("The categories of %1 could not be read, it gets none: %2").arg(target, ShownReason(reason)),
            0, TLogColour::Red);
        post.categories.clear();
        return;
    }
    const TCategoryMatch match = MatchCategories(post.categories, *names);
    LogMissingCategories(call.log, target, match.missing);
    post.categories = match.kept;
}

void TPublisher::LogMissingCategories(TLogSink &log, const QString &target, const QStringList &missing)
{
    if (!missing.isEmpty())
        log(tr("Categories left out at %1, which has none of these names: %2")
                .arg(target, missing.join(u", "_s)),
            0, TLogColour::Red);
}

void TPublisher::RecordUnfinishedRun()
{
    // The pictures the blogs under way have taken so far, whichever run they belong to.
    for (TBlogCall *call : std::vector<TBlogCall *>(m_calls))
        KeepUploads(*call);
    if (!m_openRun)
        return;
    const TOpenRun &run = *m_openRun;
    std::vector<TPostCopy> copies;
    std::vector<qint64> copyIds;
    run.standing(copies, copyIds);
    if (run.joinedEntry != 0)
        RecordCopies(run.joinedEntry, copies);
    else
        RecordPosts(run.entry, copies, run.again ? copyIds : std::vector<qint64>());
}

void TPublisher::RecordRun(const TEntry &entry, const std::vector<TPostCopy> &copies)
{
    m_openRun = nullptr; // the run is recorded now, once
    if (copies.empty())
        return;
    TPostHistory *store = WritableHistory();
    if (!store)
        return;
    const TRunRecord record = store->RecordRun(entry, copies);
    if (!record.Ok())
        m_view.WriteLog(tr("The post history could not be written: %1").arg(record.error), 0,
                        TLogColour::Red);
    else if (entryRecorded)
        entryRecorded(record.entryId);
}

qint64 TPublisher::JoinedEntry(const TEntry &entry)
{
    const qint64 entryId = postedEntry ? postedEntry() : 0;
    TPostHistory *store = entryId != 0 ? WritableHistory() : nullptr;
    const TPostedEntry stored = store ? store->EntryById(entryId) : TPostedEntry{};
    if (stored.id == 0)
        return 0;
    if (stored.entry != entry) {
        const QString error = store->UpdateEntryText(entryId, entry);
        if (!error.isEmpty())
            m_view.WriteLog(tr("The post history could not be written: %1").arg(error), 0, TLogColour::Red);
    }
    return entryId;
}

void TPublisher::RecordCopies(qint64 entryId, const std::vector<TPostCopy> &copies)
{
    m_openRun = nullptr; // the run is recorded now, once
    TPostHistory *store = WritableHistory();
    if (!store)
        return;
    for (const TPostCopy &copy : copies) {
        const TWriteResult written = store->RecordCopy(entryId, copy);
        if (!written.Ok())
            m_view.WriteLog(tr("The post history could not be written: %1").arg(written.error), 0,
                            TLogColour::Red);
    }
    if (entryRecorded)
        entryRecorded(entryId);
}

void TPublisher::RecordPosts(const TEntry &entry, const std::vector<TPostCopy> &copies,
                             const std::vector<qint64> &copyIds)
{
    m_openRun = nullptr; // the run is recorded now, once
    if (copyIds.empty()) {
        RecordRun(entry, copies);
        return;
    }
    TPostHistory *store = WritableHistory();
    if (!store)
        return;
    for (size_t i = 0; i < copies.size() && i < copyIds.size(); ++i) {
        const TPostCopy &copy = copies[i];
        const QString error = store->SetCopyResult(
            copyIds[i],
            {copy.status, copy.postId, copy.published, copy.error, {}, copy.account, copy.categories});
        if (!error.isEmpty())
            m_view.WriteLog(tr("The post history could not be written: %1").arg(error), 0, TLogColour::Red);
    }
}

void TPublisher::EntryKept() const
{
    // Without a history nothing holds the entry but the editor.
    if (entryKept && WritableHistory())
        entryKept();
}

// Null stands for every reason not to write, so callers need a single test.
TPostHistory *TPublisher::WritableHistory() const
{
    if (!history)
        return nullptr;
    // The store is asked for at each use and not kept between runs.
    TPostHistory *store = history();
    // A history that could not be opened was told about when it was opened.
    return store && store->Available() ? store : nullptr;
}

bool TPublisher::AskAboutBlogsWithoutPictures(const TEntry &entry, const std::vector<TRunTarget> &targets,
                                              std::vector<std::optional<THeldCopy>> &held)
{
    QStringList names;
    std::vector<size_t> steps;
    for (size_t step = 0; step < targets.size(); ++step) {
        const tbloggeraccount *account = AccountOf(targets[step].blog);
        if (!account || FieldsOf(*account).pictures ||
            (held[step] && held[step]->choice == TCopyChoice::Skip))
            continue;
        if (!HasLocalPictures(RenderPost(entry, *account)))
            continue;
        names << BlogTarget(*targets[step].blog, *account);
        steps.push_back(step);
    }
    if (names.isEmpty() || m_view.AskPostWithoutPictures(names))
        return false;
    // A skip without a held copy; its error says why, for the closing box.
    TPostCopy none;
    none.error = PicturesNotTakenReason;
    for (size_t step : steps)
        held[step] = THeldCopy{none, TCopyChoice::Skip};
    m_view.WriteLog(tr("Left out, they cannot take pictures: %1").arg(names.join(u", "_s)), 0,
                    TLogColour::Red);
    return true;
}

TUploadResult TPublisher::UploadPicturesOf(TPostContent &post, TRpcCaller &caller,
                                           const tbloggeraccount &account, const QString &blogId,
                                           const QString &blogName, TBlogCall &call) const
{
    const TPictureUploadRun run{caller,
                                InterfaceOf(account),
                                blogId,
                                DecodeHtmlEntities(blogName) + u" in "_s + account.name,
                                {account.username, account.password},
                                IdentityOf(account),
                                &call.pictures,
                                [&call](const TUploadedPicture &picture) {
                                    const std::lock_guard lock(call.mutex);
                                    call.uploaded.push_back(picture);
                                },
                                m_pictureReads,
                                call.log.Writer(),
                                &m_stopRequested,
                                !FieldsOf(account).pictures};
    TUploadResult uploads = UploadPictures(post, run);
    if (uploads.lastAnswer && uploads.outcome != TUploadOutcome::Stopped)
        call.login = uploads.lastAnswer;
    return uploads;
}

TPicturesHeld TPublisher::PicturesHeldBy(const TEntry &entry, const tbloggeraccount &account,
                                         const QString &blogId) const
{
    TPicturesHeld held;
    // Pictures of the disk are file addresses: an entry without one needs no look-up.
    if (!entry.body.contains(u"file:"_s, Qt::CaseInsensitive) &&
        !entry.excerpt.contains(u"file:"_s, Qt::CaseInsensitive))
        return held;
    const TPostHistory *store = WritableHistory();
    if (!store)
        return held;
    for (const TPostHistory::TStoredPicture &picture : store->PicturesOf(IdentityOf(account), blogId)) {
        held.byHash.insert(picture.hash, picture.address);
        if (!picture.source.isEmpty())
            held.bySource.insert(picture.source, picture.address);
    }
    return held;
}

TLogSink::TLogWriter TPublisher::ViewLog() const
{
    return
        [this](const QString &text, int level, TLogColour colour) { m_view.WriteLog(text, level, colour); };
}

TLogSink::TStatusWriter TPublisher::ViewStatus() const
{
    return [this](const QString &text) { m_view.SetStatus(text); };
}

void TPublisher::KeepUploads(TBlogCall &call) const
{
    std::vector<TUploadedPicture> uploaded;
    {
        const std::lock_guard lock(call.mutex);
        uploaded.swap(call.uploaded);
    }
    if (uploaded.empty())
        return;
    TPostHistory *store = WritableHistory();
    if (!store)
        return;
    for (const TUploadedPicture &picture : uploaded)
        if (const QString error = store->RecordPicture(picture.account, picture.blogId, picture.hash,
                                                       picture.address, picture.source);
            !error.isEmpty())
            m_view.WriteLog(tr("The post history could not be written: %1").arg(error), 0, TLogColour::Red);
}

bool TPublisher::NameSkipsForPictures(const std::vector<TRunTarget> &targets,
                                      const std::vector<std::optional<THeldCopy>> &held,
                                      std::vector<TBlogResult> &results) const
{
    bool named = false;
    for (size_t step = 0; step < targets.size() && step < held.size(); ++step) {
        const tbloggeraccount *account = AccountOf(targets[step].blog);
        if (!account || !held[step] || held[step]->choice != TCopyChoice::Skip ||
            held[step]->copy.error != PicturesNotTakenReason)
            continue;
        const QString target = BlogTarget(*targets[step].blog, *account);
        for (TBlogResult &result : results)
            if (result.target == target && result.kind == TBlogResult::TKind::Skipped &&
                result.reason.isEmpty()) {
                result.reason = PicturesNotTakenReason;
                named = true;
                break;
            }
    }
    return named;
}
