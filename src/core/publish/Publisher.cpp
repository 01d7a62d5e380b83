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

const QString ErrorsCaption = u"An error occurred"_s;
const QString ErrorsText = u"One or more errors occurred, please check the log window for details"_s;
const QString SkippedStatus = u"Accounts without a password were skipped, please check the log window"_s;
const QString SkippedText = u"Blogs Posted, except to the accounts whose password was not given"_s;

// A blog as the progress, the log and the closing box name it.
QString BlogTarget(const TBlog &blog, const tbloggeraccount &account)
{
    return DecodeHtmlEntities(blog.blogName) + u" in "_s + account.name;
}

} // namespace

QString ApplicationKey()
{
    return QString::fromUtf8(QUILLSTEP_APPLICATION_KEY_TEXT);
}

void PointCallerAt(TRpcCaller &caller, const tbloggeraccount &account, const AppSettings &settings,
                   const QString &rootCertFile)
{
    caller.Host = account.host;
    caller.Port = account.port;
    caller.Path = account.uri;
    // Port 443 is https with the server's certificate checked; certificate checks are never
    // switched off. Every other port is plain http.
    caller.UseSsl = account.port == 443;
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
            text += u"\n... and %1 more"_s.arg(qsizetype(results.size()) - SummaryLines);
            break;
        }
        QString how;
        switch (result.kind) {
        case TKind::Published:
            how = u"published"_s;
            break;
        case TKind::Draft:
            how = u"posted as a draft"_s;
            break;
        case TKind::Failed:
            how = result.reason.isEmpty() ? u"not posted, the post failed"_s
                                          : u"not posted: "_s + result.reason;
            break;
        case TKind::NoPassword:
            how = u"not posted, no password was given"_s;
            break;
        case TKind::Interrupted:
            how = u"stopped before its server answered"_s;
            break;
        case TKind::NotReached:
            how = u"not posted, the run was stopped"_s;
            break;
        case TKind::UpdatedPublished:
            how = u"its copy updated and published"_s;
            break;
        case TKind::UpdatedDraft:
            how = u"its copy updated as a draft"_s;
            break;
        case TKind::Skipped:
            how = result.reason.isEmpty() ? u"skipped, it holds this entry already"_s
                                          : u"skipped: "_s + result.reason;
            break;
        }
        text += (shown == 1 ? u"\n\n"_s : u"\n"_s) + result.target + u": "_s + how;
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

const QString NoPasswordReason = u"no password was given"_s;
const QString NotReachedReason = u"the run was stopped"_s;
const QString InterruptedReason = u"stopped before its server answered"_s;
// Why a blog the user left out of a run for the entry's pictures was skipped.
const QString PicturesNotTakenReason = u"it cannot take pictures: Blogger interface"_s;

bool AnyStopped(const std::vector<TPublisher::TBlogResult> &results)
{
    using TKind = TPublisher::TBlogResult::TKind;
    return std::any_of(results.begin(), results.end(), [](const TPublisher::TBlogResult &result) {
        return result.kind == TKind::Interrupted || result.kind == TKind::NotReached;
    });
}

} // namespace

// What RecordUnfinishedRun needs of the posting run that is going on: the copies done so far
// (one per target that has an account, in order) and the copy whose call is on the wire.
struct TPublisher::TOpenRun
{
    TOpenRun(TPublisher &publisher, const TEntry &entry, const std::vector<TRunTarget> &targets,
             const std::vector<TPostCopy> &copies, bool again)
        : publisher(publisher), entry(entry), targets(targets), copies(copies), again(again)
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
    const std::vector<TRunTarget> &targets;
    const std::vector<TPostCopy> &copies;
    bool again;
    const TPostCopy *sending = nullptr;
    // The editor's posted entry that the run's copies join (0: they make a new entry), and what the
    // user chose for each target that holds a copy of it (skipped and updated ones add no copy).
    qint64 joinedEntry = 0;
    const std::vector<std::optional<THeldCopy>> *held = nullptr;
};

bool MayHaveArrived(const TPostCopy &copy)
{
    return copy.status == TCopyStatus::Failed && copy.postId.isEmpty() && copy.error == InterruptedReason;
}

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
        if (m_targets.PostMenuEmpty())
            DiscoverBlogs();
    });
}

void TPublisher::PostCommand(const TEntry &entry, bool publish)
{
    if (entry.body.isEmpty()) {
        m_view.Message(u"Nothing to post"_s, u"You can not post an empty blog."_s);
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
        m_view.SetStatus(u"Editing blog."_s);
}

void TPublisher::MenuCommand(const TEntry &entry, TBlog *blog, bool publish)
{
    if (entry.body.isEmpty()) {
        m_view.Message(u"Nothing to post"_s, u"You can not post an empty blog."_s);
        return;
    }
    PostToMenuBlog(entry, blog, publish);
}

tbloggeraccount *TPublisher::AccountOf(const TBlog *blog) const
{
    if (!blog || blog->accountIndex < 0 || size_t(blog->accountIndex) >= m_accounts.size())
        return nullptr;
    tbloggeraccount *account = m_accounts[size_t(blog->accountIndex)].get();
    const auto held = std::any_of(account->blogs.begin(), account->blogs.end(),
                                  [blog](const std::unique_ptr<TBlog> &own) { return own.get() == blog; });
    return held ? account : nullptr;
}

void TPublisher::PrepareCaller(TRpcCaller &caller, const tbloggeraccount &account) const
{
    PointCallerAt(caller, account, m_settings, sslRootCertFile);
    caller.Timeouts = timeouts;
    // The transfer runs on a worker thread while the window goes on handling events; Stop ends it.
    caller.RunTransfer = RunWhileEventsFlow;
    caller.StopRequested = &m_stopRequested;
}

void TPublisher::Stop()
{
    if (Running())
        m_stopRequested = true;
}

void TPublisher::ShowErrorsBox(const QString &summary)
{
    m_view.ErrorMessage(ErrorsCaption, ErrorsText + summary);
}

void TPublisher::ReportStoppedPosting(const std::vector<TBlogResult> &results)
{
    for (const TBlogResult &result : results) {
        if (result.kind == TBlogResult::TKind::Interrupted)
            m_view.WriteLog(u"Stopped while posting to "_s + result.target +
                                u"; its server had not answered"_s,
                            0, TLogColour::Red);
        else if (result.kind == TBlogResult::TKind::NotReached)
            m_view.WriteLog(u"Stopped: not posted to "_s + result.target, 0, TLogColour::Red);
    }
    m_view.SetStatus(u"Posting stopped"_s);
    m_view.Message(StoppedCaption, u"Posting was stopped."_s + Summary(results));
}

namespace {

// How many accounts are asked for their blogs at the same time.
constexpr int ConcurrentFetches = 4;

const QString StoppedFetchReason = u"getting the blogs was stopped"_s;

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
    m_view.SetStatus(u"Getting Blogs..."_s);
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
        } else {
            fetch->done = true;
        }
        fetches.push_back(std::move(fetch));
    }

    // Writes one account's lines, node and blogs, as the sequential run did.
    const auto showAccount = [&](size_t index) {
        tbloggeraccount &account = *m_accounts[index];
        TBlogListFetch &fetch = *fetches[index];
        m_view.WriteLog(u"Fetching blogs for: "_s + account.name, 11, TLogColour::Black);
        m_view.SetStatus(u"Getting Blogs: "_s + account.name);
        m_targets.AddAccount(account);

        if (fetch.skipped) {
            notAsked << account.name;
            failures << account.name + u": "_s + StoppedFetchReason;
            m_targets.ShowAccountFailure(StoppedFetchReason);
            return;
        }
        if (!fetch.passwordGiven) {
            incomplete = true;
            failures << account.name + u": "_s + NoPasswordReason;
            m_targets.ShowAccountFailure(NoPasswordReason);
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
            m_view.WriteLog(u"Exception handling fetch, "_s + fetch.call->GetFaultXml(), 0, TLogColour::Red);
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
            failures << account.name + u": "_s + StoppedFetchReason;
            m_targets.ShowAccountFailure(StoppedFetchReason);
            m_targets.ExpandAccount();
            return;
        }
        NoteLoginOutcome(account, result);
        if (result->IsError()) {
            m_view.WriteLog(u"Unable to get blogs from "_s + account.name + u": "_s, 0, TLogColour::Red);
            m_view.WriteLog(QString::number(result->GetErrorCode()) + u' ' + result->GetErrorMessage(), 1,
                            TLogColour::Red);
            QString reason = FailureReason(result->GetErrorCode(), result->GetErrorMessage());
            if (!unreadable.isEmpty())
                reason += u" ("_s + unreadable + u')';
            failures << account.name + u": "_s + reason;
            m_targets.ShowAccountFailure(reason);
            errors = true;
            return;
        }

        m_view.WriteLog(u"Retrieved blogs from: "_s + account.name, 10, TLogColour::Black);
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
                m_view.SetStatus(u"Getting Blogs: "_s + account.name + u'(' + shownName + u')');
                m_view.WriteLog(u'\t' + shownName, 11, TLogColour::Black);

                KeepFetchedCategories(fetch, *blog);
                TBlog *added = blog.get();
                account.blogs.push_back(std::move(blog));
                m_targets.AddBlog(added, account);
            }
        } catch (const std::exception &) {
            m_view.WriteLog(u"Unable to get blogs from "_s + account.name + u": "_s, 0, TLogColour::Red);
            const QString reason = u"its list of blogs could not be read"_s;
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
    RunEachWhileEventsFlow(transfers, ConcurrentFetches, [&](size_t transfer, std::exception_ptr failure) {
        TBlogListFetch &fetch = *fetches[transferAccount[transfer]];
        fetch.failure = failure;
        fetch.done = true;
        ++answered;
        m_view.ShowProgress(
            u"Getting blogs: %1 of %2 accounts answered"_s.arg(answered).arg(transfers.size()), answered,
            int(transfers.size()));
        showReady();
    });
    showReady();

    m_targets.EndUpdate();
    m_discoveryIncomplete = errors || incomplete || !notAsked.isEmpty();
    if (!notAsked.isEmpty()) {
        m_view.WriteLog(u"Stopped: no blogs fetched from "_s + notAsked.join(u", "_s), 0, TLogColour::Red);
        m_view.SetStatus(u"Getting blogs stopped"_s);
        busy.End();
        m_view.Message(StoppedCaption,
                       u"Getting the blogs was stopped; nothing was posted."_s + AccountsSummary(failures));
        return;
    }
    if (errors) {
        m_view.SetStatus(ErrorsStatus);
        busy.End();
        ShowErrorsBox(AccountsSummary(failures));
        return;
    }
    m_view.SetStatus(incomplete ? SkippedStatus : u"Blogs loaded."_s);
}

bool TPublisher::AskPasswordIfEmpty(tbloggeraccount &account)
{
    if (!account.password.isEmpty() && !account.passwordRefused)
        return true;
    const QString prompt = account.passwordRefused
                               ? u"The server refused the last password of this account.\nEnter Password"_s
                               : u"Enter Password"_s;
    const std::optional<QString> typed = m_view.InputPassword(account.name, prompt);
    if (!typed) {
        // Nothing is sent without the password the user declined to give.
        m_view.WriteLog(u"No password given for "_s + account.name + u": the account is skipped"_s, 0,
                        TLogColour::Red);
        return false;
    }
    account.password = *typed;
    return true;
}

void TPublisher::NoteLoginOutcome(tbloggeraccount &account, const IRpcResult &result)
{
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
    m_discoveryIncomplete = false;
}

void TPublisher::PostToCheckedBlogs(const TEntry &entry, bool publish)
{
    const std::vector<TBlog *> chosen = m_targets.CheckedBlogs();
    if (chosen.empty()) {
        m_view.SetStatus(u"No blog chosen: nothing was posted"_s);
        m_view.Message(u"Nothing posted"_s, u"No blog was chosen, so nothing was posted."_s);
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

    bool errors = false;
    std::vector<const tbloggeraccount *> declined; // password boxes cancelled in this run
    std::vector<TBlogResult> results;
    std::vector<TPostCopy> copies; // for the history
    std::vector<qint64> copyIds;   // the copies posted again, beside them
    TOpenRun open(*this, entry, targets, copies, again);
    open.joinedEntry = postedId;
    open.held = &held;
    NameBlogsWithoutTheCategories(entry, targets);
    const int steps = int(targets.size());
    for (int step = 0; step < steps; ++step) {
        TBlog *blog = targets[size_t(step)].blog;
        const bool publish = targets[size_t(step)].publish;
        tbloggeraccount *account = AccountOf(blog);
        if (!account)
            continue;
        const QString target = BlogTarget(*blog, *account);
        const std::optional<THeldCopy> &heldCopy = held[size_t(step)];
        if (heldCopy && heldCopy->choice == TCopyChoice::Skip) {
            results.push_back({target, TKind::Skipped});
            continue;
        }
        // An update that is not sent leaves the copy as the history holds it.
        const bool updating = heldCopy && heldCopy->choice == TCopyChoice::Update;
        const auto unposted = [&](const QString &why) {
            if (!updating) {
                copyIds.push_back(targets[size_t(step)].copyId);
                copies.push_back(UnpostedCopy(*blog, *account, publish, why));
            }
        };
        if (m_stopRequested) {
            results.push_back({target, TKind::NotReached});
            unposted(NotReachedReason);
            continue;
        }
        if (std::find(declined.begin(), declined.end(), account) != declined.end()) {
            results.push_back({target, TKind::NoPassword});
            unposted(NoPasswordReason);
            continue;
        }
        m_view.ShowProgress(u"Posting %1 of %2: %3"_s.arg(step + 1).arg(steps).arg(target), step + 1, steps);
        if (!AskPasswordIfEmpty(*account)) {
            declined.push_back(account);
            results.push_back({target, TKind::NoPassword});
            unposted(NoPasswordReason);
            continue;
        }
        if (updating) {
            TPostOutcome outcome = TPostOutcome::Failed;
            try {
                // Categories ticked in the dialog replace those the copy holds.
                TPostCopy updated = heldCopy->copy;
                if (targets[size_t(step)].categories)
                    updated.categories = targets[size_t(step)].categories;
                outcome = UpdateHeldCopy(entry, *account, updated, publish);
            } catch (const std::exception &) {
                // The copies posted before are kept in the history all the same.
                record(copies, copyIds);
                throw;
            }
            switch (outcome) {
            case TPostOutcome::Posted:
                results.push_back({target, publish ? TKind::UpdatedPublished : TKind::UpdatedDraft});
                break;
            case TPostOutcome::Failed:
                errors = true;
                results.push_back({target, TKind::Failed});
                break;
            case TPostOutcome::Stopped:
                results.push_back({target, TKind::Interrupted});
                break;
            }
            continue;
        }
        copyIds.push_back(targets[size_t(step)].copyId);
        TPostCopy copy;
        TPostOutcome outcome = TPostOutcome::Failed;
        try {
            outcome = PostEntry(entry, publish, *account, *blog, &copy, targets[size_t(step)].categories);
        } catch (const std::exception &error) {
            // The copies posted before the unusable reply are kept in the history all the same.
            copies.push_back(UnpostedCopy(*blog, *account, publish, QString::fromUtf8(error.what())));
            record(copies, copyIds);
            throw;
        }
        copies.push_back(copy);
        switch (outcome) {
        case TPostOutcome::Posted:
            results.push_back({target, publish ? TKind::Published : TKind::Draft});
            break;
        case TPostOutcome::Failed:
            errors = true;
            results.push_back({target, TKind::Failed, FailureReasonOfRecord(copy.error)});
            break;
        case TPostOutcome::Stopped:
            // Stopped before the post was sent (while its categories were asked for), or on the wire.
            results.push_back(
                {target, copy.error == NotReachedReason ? TKind::NotReached : TKind::Interrupted});
            break;
        }
    }
    busy.End();
    record(copies, copyIds);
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
        m_view.SetStatus(u"No blog chosen: nothing was posted"_s);
        m_view.Message(u"Nothing posted"_s,
                       (skippedForPictures ? u"Every chosen blog was skipped, so "_s
                                           : u"Every chosen blog holds this entry already "
                                             "and was skipped, so "_s) +
                           u"nothing was posted."_s + summary);
        return;
    }
    if (errors) {
        m_view.SetStatus(ErrorsStatus);
        ShowErrorsBox(summary);
        return;
    }
    if (!declined.empty()) {
        // The entry stays: some chosen blogs have not received it.
        m_view.SetStatus(SkippedStatus);
        m_view.Message(u"Blogs Posted"_s, SkippedText + summary);
        return;
    }
    m_view.SetStatus(u"Blogs Posted"_s);
    m_view.Message(u"Blogs Posted"_s, u"Blogs Posted"_s + summary);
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
        m_view.SetStatus(u"No blog chosen: nothing was posted"_s);
        m_view.Message(u"Nothing posted"_s, u"The blog holds this entry already and was skipped, so nothing "
                                            "was posted."_s +
                                                Summary({{target, TKind::Skipped}}));
        return;
    }
    const std::vector<TRunTarget> targets{{blog, publish, 0}};
    if (std::vector<std::optional<THeldCopy>> leftOut(1);
        AskAboutBlogsWithoutPictures(entry, targets, leftOut)) {
        m_view.SetStatus(u"No blog chosen: nothing was posted"_s);
        m_view.Message(u"Nothing posted"_s, u"The blog cannot take the entry's pictures and was left out, so "
                                            "nothing was posted."_s +
                                                Summary({{target, TKind::Skipped, PicturesNotTakenReason}}));
        return;
    }
    BusyScope busy(*this);
    const std::vector<TPostCopy> none;
    // An update that does not finish leaves the copy as the history holds it: only a new post is an
    // open run.
    std::optional<TOpenRun> open;
    if (choice != TCopyChoice::Update) {
        open.emplace(*this, entry, targets, none, false);
        open->joinedEntry = postedId;
    }
    if (!AskPasswordIfEmpty(*account)) {
        busy.End();
        m_view.SetStatus(SkippedStatus);
        return;
    }
    m_view.ShowProgress(u"Posting 1 of 1: "_s + target, 1, 1);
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
            outcome = PostEntry(entry, publish, *account, *blog, &copy);
        } catch (const std::exception &error) {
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
        m_view.SetStatus(ErrorsStatus);
        ShowErrorsBox(Summary({{target, TKind::Failed, FailureReasonOfRecord(copy.error)}}));
        return;
    }
    const TKind done = choice == TCopyChoice::Update
                           ? (publish ? TKind::UpdatedPublished : TKind::UpdatedDraft)
                           : (publish ? TKind::Published : TKind::Draft);
    m_view.Message(u"Blog Posted"_s, u"Blog Posted"_s + Summary({{target, done}}));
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
    record = UnpostedCopy(blog, account, publish, QString());
    BusyScope busy(*this);
    TRpcCaller caller;
    const QString shownName = DecodeHtmlEntities(blog.blogName);
    const QString target = account.name + u" ("_s + shownName + u')';
    m_view.WriteLog(u"Posting to: "_s + target, 0, TLogColour::Value1);
    m_view.SetStatus(u"Posting to: "_s + target);
    m_view.ProcessEvents();

    PrepareCaller(caller, account);

    TPostContent post = RenderPost(entry, account);
    const IBlogInterface &blogInterface = InterfaceOf(account);
    const bool carriesCategories = FieldsOf(account).categories;
    if (categories && carriesCategories) {
        // The ticks of the post dialog decide; the entry's words the blog has no category for are
        // still named, as a run without the dialog names them.
        if (blog.categoriesKnown)
            LogMissingCategories(shownName + u" in "_s + account.name,
                                 MatchCategories(post.categories, blog.categories).missing);
        post.categories = *categories;
    } else {
        KeepBlogCategories(caller, account, blog.blogid, shownName, post);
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
            UploadPicturesOf(post, caller, account, blog.blogid, blog.blogName, ViewLog());
        uploads.outcome != TUploadOutcome::Done) {
        if (uploads.outcome == TUploadOutcome::Stopped) {
            record.error = NotReachedReason;
            return TPostOutcome::Stopped;
        }
        m_view.WriteLog(u"Unable to post to blog: "_s + shownName + u" in account: "_s + account.name, 0,
                        TLogColour::Red);
        record.error = uploads.error;
        m_view.WriteLog(record.error, 1, TLogColour::Red);
        return TPostOutcome::Failed;
    }

    const IRpcFunction call =
        blogInterface.NewPostCall(blog.blogid, {account.username, account.password}, post, publish);
    // The request with the password masked is logged at level 1000; it is built only when that
    // level is shown.
    if (m_settings.logLevel >= RequestLogLevel)
        m_view.WriteLog(
            blogInterface
                .NewPostCall(blog.blogid, {account.username, Asterisks(account.password)}, post, publish)
                ->GetRequestXml(),
            RequestLogLevel, TLogColour::Black);

    // While the call is on the wire, an end of the program records this copy as interrupted.
    struct TOnWire
    {
        TOpenRun *run;
        ~TOnWire()
        {
            if (run)
                run->sending = nullptr;
        }
    } onWire{m_openRun};
    if (m_openRun)
        m_openRun->sending = &record;
    const IRpcResult result = caller.Execute(call);
    if (!(result->IsError() && m_stopRequested))
        NoteLoginOutcome(account, result);
    if (result->IsError() && m_stopRequested) {
        record.error = InterruptedReason;
        return TPostOutcome::Stopped;
    }
    if (result->IsError()) {
        m_view.WriteLog(u"Unable to post to blog: "_s + shownName + u" in account: "_s + account.name, 0,
                        TLogColour::Red);
        record.error = QString::number(result->GetErrorCode()) + u' ' + result->GetErrorMessage();
        m_view.WriteLog(record.error, 1, TLogColour::Red);
        return TPostOutcome::Failed;
    }

    // An answer that holds no post id at all (an empty text, no value, an empty struct or array) is
    // no post: the blog may or may not hold one, and nothing could update or delete it.
    // Any other kind of answer raises here ("Item is not a string type").
    const std::optional<TNewPostId> postId = ReadNewPostId(*result);
    if (!postId) {
        m_view.WriteLog(u"Unable to post to blog: "_s + blog.blogName + u" in account: "_s + account.name, 0,
                        TLogColour::Red);
        record.error = u"the server answered "_s + AnswerText(*result) + u" instead of a post id"_s;
        m_view.WriteLog(record.error, 1, TLogColour::Red);
        return TPostOutcome::Failed;
    }

    const QString &logged = postId->kept;
    const QString &shown = postId->shown;
    m_view.WriteLog(u"Posted to "_s + shownName + u" in "_s + account.name + u" with result "_s + logged, 0,
                    TLogColour::Green);
    m_view.SetStatus(u"Posted to: "_s + target + u" with result "_s + shown);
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

void TPublisher::KeepBlogCategories(TRpcCaller &caller, tbloggeraccount &account, const QString &blogId,
                                    const QString &blogName, TPostContent &post)
{
    if (post.categories.isEmpty())
        return;
    const IRpcFunction call =
        InterfaceOf(account).CategoriesCall(blogId, {account.username, account.password});
    if (!call)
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
            const IRpcResult result = caller.Execute(call);
            if (result->IsError())
                reason = QString::number(result->GetErrorCode()) + u' ' + result->GetErrorMessage();
            else if (!(names = ReadCategoryNames(*result)))
                reason =
                    u"the server answered "_s + AnswerText(*result) + u" instead of a list of categories"_s;
        } catch (const std::exception &unreadable) {
            reason = QString::fromUtf8(unreadable.what());
        }
    }
    if (!names) {
        m_view.WriteLog(u"The categories of "_s + target + u" could not be read, it gets none: "_s + reason,
                        0, TLogColour::Red);
        post.categories.clear();
        return;
    }
    const TCategoryMatch match = MatchCategories(post.categories, *names);
    LogMissingCategories(target, match.missing);
    post.categories = match.kept;
}

void TPublisher::LogMissingCategories(const QString &target, const QStringList &missing)
{
    if (!missing.isEmpty())
        m_view.WriteLog(u"Categories left out at "_s + target + u", which has none of these names: "_s +
                            missing.join(u", "_s),
                        0, TLogColour::Red);
}

void TPublisher::RecordUnfinishedRun()
{
    if (!m_openRun)
        return;
    const TOpenRun &run = *m_openRun;
    std::vector<TPostCopy> copies = run.copies;
    std::vector<qint64> copyIds;
    size_t done = 0; // targets with an account, whose copies are among run.copies
    for (size_t index = 0; index < run.targets.size(); ++index) {
        const TRunTarget &target = run.targets[index];
        const tbloggeraccount *account = AccountOf(target.blog);
        if (!account)
            continue; // the run skips it as well
        // A blog left out or whose held copy is updated adds no copy.
        if (run.held && index < run.held->size() && (*run.held)[index] &&
            (*run.held)[index]->choice != TCopyChoice::PostAnother)
            continue;
        copyIds.push_back(target.copyId);
        if (done++ < run.copies.size())
            continue;
        if (run.sending && copies.size() == run.copies.size()) {
            TPostCopy interrupted = *run.sending;
            interrupted.status = TCopyStatus::Failed;
            interrupted.error = InterruptedReason;
            copies.push_back(interrupted);
        } else {
            copies.push_back(UnpostedCopy(*target.blog, *account, target.publish, NotReachedReason));
        }
    }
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
        m_view.WriteLog(u"The post history could not be written: "_s + record.error, 0, TLogColour::Red);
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
    const TEntry &text = stored.entry;
    if (text.title != entry.title || text.mood != entry.mood || text.music != entry.music ||
        text.body != entry.body || text.format != entry.format) {
        const QString error = store->UpdateEntryText(entryId, entry);
        if (!error.isEmpty())
            m_view.WriteLog(u"The post history could not be written: "_s + error, 0, TLogColour::Red);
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
            m_view.WriteLog(u"The post history could not be written: "_s + written.error, 0, TLogColour::Red);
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
            m_view.WriteLog(u"The post history could not be written: "_s + error, 0, TLogColour::Red);
    }
}

void TPublisher::EntryKept() const
{
    // Without a history nothing holds the entry but the editor.
    if (entryKept && WritableHistory())
        entryKept();
}

TPostHistory *TPublisher::WritableHistory() const
{
    if (!history)
        return nullptr;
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
    m_view.WriteLog(u"Left out, they cannot take pictures: "_s + names.join(u", "_s), 0, TLogColour::Red);
    return true;
}

TUploadLog TPublisher::ViewLog()
{
    return [this](const QString &message, int level, TLogColour colour) {
        m_view.WriteLog(message, level, colour);
    };
}

TUploadResult TPublisher::UploadPicturesOf(TPostContent &post, TRpcCaller &caller, tbloggeraccount &account,
                                           const QString &blogId, const QString &blogName,
                                           const TUploadLog &log)
{
    const TPictureUploadRun run{caller,
                                InterfaceOf(account),
                                blogId,
                                DecodeHtmlEntities(blogName) + u" in "_s + account.name,
                                {account.username, account.password},
                                IdentityOf(account),
                                WritableHistory(),
                                m_pictureReads,
                                log,
                                &m_stopRequested,
                                !FieldsOf(account).pictures};
    TUploadResult uploads = UploadPictures(post, run);
    if (uploads.lastAnswer && uploads.outcome != TUploadOutcome::Stopped)
        NoteLoginOutcome(account, uploads.lastAnswer);
    return uploads;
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
