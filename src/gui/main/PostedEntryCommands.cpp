#include "gui/main/PostedEntryCommands.h"

#include "core/common/HtmlEntities.h"
#include "core/publish/BlogInterface.h"
#include "core/publish/Publisher.h"
#include "core/store/PostHistory.h"
#include "gui/main/HistoryWindow.h"
#include "gui/main/ProgramState.h"
#include "gui/publish/CopiesDialog.h"
#include "gui/publish/OpenPostDialog.h"
#include "gui/widgets/UserPrompts.h"

#include <QAction>
#include <QCoreApplication>
#include <QWidget>

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

// The copies a blog still holds (or that failed there): a deleted copy can be neither updated nor
// deleted again.
std::vector<TPostCopy> HeldCopies(TPostHistory &history, qint64 entryId)
{
    std::vector<TPostCopy> copies = history.CopiesOf(entryId);
    copies.erase(std::remove_if(copies.begin(), copies.end(),
                                [](const TPostCopy &copy) {
                                    // A failed copy with a postId stays in the list. Of copies
                                    // with ids "17" (failed), "18" (deleted) and "" (failed), only
                                    // "17" is left.
                                    return copy.status == TCopyStatus::Deleted || copy.postId.isEmpty();
                                }),
                 copies.end());
    return copies;
}

// The copies with the current name of their account where it is found (it may have been renamed).
std::vector<TPostCopy> WithCurrentNames(std::vector<TPostCopy> copies, const TProgramState &state)
{
    for (TPostCopy &copy : copies)
        if (const tbloggeraccount *account = AccountForCopy(state.accounts, copy))
            copy.accountName = account->name;
    return copies;
}

// The failed copies that no blog holds: a copy whose update or delete failed is still held by its
// blog, and posting it again would make a second post there.
std::vector<TPostCopy> UnpostedCopies(TPostHistory &history, qint64 entryId)
{
    std::vector<TPostCopy> copies = history.FailedCopiesOf(entryId);
    copies.erase(std::remove_if(copies.begin(), copies.end(),
                                [](const TPostCopy &copy) { return !copy.postId.isEmpty(); }),
                 copies.end());
    return copies;
}

// The copies by name, a line each ("\nBlog in Account"), for a question that lists them.
QString CopyNames(const std::vector<TPostCopy> &copies)
{
    QString names;
    for (const TPostCopy &copy : copies)
        names += u"\n"_s + QCoreApplication::translate("TPostedEntryCommands", "%1 in %2")
                               .arg(DecodeHtmlEntities(copy.blogName), copy.accountName);
    return names;
}

// Whether the account's interface lists a blog's posts with their fields (the Blogger one does not).
bool ListsPosts(const tbloggeraccount &account)
{
    return InterfaceOf(account).RecentPostsCall(QString(), {}, 1) != nullptr;
}

// For each copy, the categories of its blog to tick, where the blog was fetched with its list of
// categories: those the copy keeps or, when not known, the entry's words matched to the list.
std::vector<std::optional<TCopyCategories>> CategoriesToTick(const std::vector<TPostCopy> &copies,
                                                             const TProgramState &state, const TEntry &entry)
{
    std::vector<std::optional<TCopyCategories>> lists;
    for (const TPostCopy &copy : copies) {
        std::optional<TCopyCategories> &list = lists.emplace_back();
        const tbloggeraccount *account = AccountForCopy(state.accounts, copy);
        if (!account || !FieldsOf(*account).categories)
            continue;
        const auto blog =
            std::find_if(account->blogs.begin(), account->blogs.end(), [&copy](const auto &held) {
                return held->blogid == copy.blogId && held->categoriesKnown;
            });
        if (blog == account->blogs.end())
            continue;
        const QStringList &names = (*blog)->categories;
        list = TCopyCategories{names, copy.categories ? *copy.categories
                                                      : MatchCategories(entry.categories, names).kept};
    }
    return lists;
}

} // namespace

// At this point m_entryId is 0, so UpdateCommands disables all three actions and does not touch
// the history.
TPostedEntryCommands::TPostedEntryCommands(TPostedEntryParts parts)
    : QObject(&parts.window), m_parts(std::move(parts))
{
    UpdateCommands();
}

// The id is stored first because UpdateCommands reads it. Whether the history knows the id is not
// checked here.
void TPostedEntryCommands::Remember(qint64 entryId)
{
    m_entryId = entryId;
    UpdateCommands();
}

void TPostedEntryCommands::Forget()
{
    Remember(0);
}

void TPostedEntryCommands::UpdateCommands()
{
    // Once every copy is deleted there is nothing left to update or delete.
    const bool held = m_entryId != 0 && !HeldCopies(*m_parts.state.History(), m_entryId).empty();
    m_parts.updateCopies.setEnabled(held);
    m_parts.deleteCopies.setEnabled(held);
    m_parts.postFailed.setEnabled(m_entryId != 0 &&
                                  !UnpostedCopies(*m_parts.state.History(), m_entryId).empty());
}

void TPostedEntryCommands::UpdateCopiesExecute()
{
    if (m_entryId == 0 || m_parts.publisher.Running())
        return;
    const std::optional<std::vector<TPostCopy>> chosen =
        PickHeldCopies(tr("Update Posted Copies"), tr("&Update"), true);
    if (!chosen)
        return;
    m_parts.publisher.UpdateCopies(m_entryId, m_parts.entry(), *chosen);
    RunEnded();
}

void TPostedEntryCommands::DeleteCopiesExecute()
{
    if (m_entryId == 0 || m_parts.publisher.Running())
        return;
    const std::optional<std::vector<TPostCopy>> chosen =
        PickHeldCopies(tr("Delete Posted Copies"), tr("&Delete"));
    if (!chosen || chosen->empty())
        return;
    // Deleting cannot be undone: the user confirms the copies by name.
    if (m_parts.prompts.Question(&m_parts.window, tr("Delete Posted Copies"),
                                 tr("Delete the entry at these blogs?\n%1").arg(CopyNames(*chosen)),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    m_parts.publisher.DeleteCopies(*chosen);
    RunEnded();
}

std::optional<std::vector<TPostCopy>>
TPostedEntryCommands::PickHeldCopies(const QString &caption, const QString &action, bool withCategories)
{
    TfrmCopies dialog(&m_parts.window, caption, action);
    const std::vector<TPostCopy> copies =
        WithCurrentNames(HeldCopies(*m_parts.state.History(), m_entryId), m_parts.state);
    dialog.SetCopies(copies, withCategories ? CategoriesToTick(copies, m_parts.state, m_parts.entry())
                                            : std::vector<std::optional<TCopyCategories>>());
    const int answer = m_parts.runDialog ? m_parts.runDialog(dialog) : dialog.exec();
    if (answer != QDialog::Accepted)
        return std::nullopt;
    return dialog.CheckedCopies();
}

void TPostedEntryCommands::PostFailedExecute()
{
    if (m_entryId == 0 || m_parts.publisher.Running())
        return;
    std::vector<TPostCopy> copies =
        WithCurrentNames(UnpostedCopies(*m_parts.state.History(), m_entryId), m_parts.state);
    std::vector<TPostCopy> mayHaveArrived;
    std::copy_if(copies.begin(), copies.end(), std::back_inserter(mayHaveArrived), MayHaveArrived);
    // A post stopped before its server answered may have arrived: the user decides whether to risk a
    // second post there.
    // The answer concerns only these blogs: the other failed ones are posted to either way.
    const QString others = copies.size() > mayHaveArrived.size()
                               ? tr("\n\nThe other failed blogs are posted to in either case.")
                               : QString();
    if (!mayHaveArrived.empty() &&
        m_parts.prompts.Question(&m_parts.window, tr("Post Again to Failed Blogs"),
                                 tr("The post to these blogs was stopped before their servers answered, so "
                                    "they may hold the entry already:\n%1\n\nPost to them again?%2")
                                     .arg(CopyNames(mayHaveArrived), others),
                                 QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        copies.erase(std::remove_if(copies.begin(), copies.end(), MayHaveArrived), copies.end());
        if (copies.empty())
            return;
    }
    m_parts.publisher.PostToFailedBlogs(m_parts.entry(), copies);
    RunEnded();
}

void TPostedEntryCommands::RunEnded()
{
    UpdateCommands();
    HistoryChanged();
}

void TPostedEntryCommands::HistoryChanged()
{
    // A hidden window is skipped because HistoryExecute reloads it before showing it again.
    if (frmHistory && frmHistory->isVisible())
        frmHistory->Reload();
}

void TPostedEntryCommands::OpenFromBlogExecute()
{
    TPublisher &publisher = m_parts.publisher;
    if (publisher.Running())
        return;
    const QString caption = tr("Open from Blog");
    m_parts.state.ReadSavedPasswords();
    // As Post does: the blogs are fetched first when none are.
    const bool discovered = publisher.PostMenuNeedsDiscovery();
    if (discovered) {
        publisher.DiscoverForPostMenu();
        if (publisher.StopRequested() || m_parts.state.accounts.empty())
            return;
    }
    std::vector<TBlog *> blogs;
    QStringList names;
    QStringList withoutList; // accounts with fetched blogs whose interface lists no posts
    // The blogs to offer; true when an account whose interface lists posts has no blogs fetched.
    const auto collect = [&] {
        blogs.clear();
        names.clear();
        withoutList.clear();
        bool unfetched = false;
        for (const std::unique_ptr<tbloggeraccount> &account : m_parts.state.accounts) {
            const bool listsPosts = ListsPosts(*account);
            unfetched = unfetched || (listsPosts && account->blogs.empty());
            if (account->blogs.empty())
                continue;
            if (!listsPosts) {
                withoutList << account->name;
                continue;
            }
            for (const std::unique_ptr<TBlog> &blog : account->blogs) {
                blogs.push_back(blog.get());
                names << tr("%1 in %2").arg(DecodeHtmlEntities(blog->blogName), account->name);
            }
        }
        return unfetched;
    };
    // Only blogs that list no posts were fetched, and an account that lists them was not asked
    // last time (a failure, a password not given): it is asked again, as Post asks again.
    if (collect() && blogs.empty() && !discovered) {
        publisher.DiscoverBlogs();
        if (publisher.StopRequested())
            return;
        collect();
    }
    // No blog at all: the discovery just made has said why (its box, or a password not given).
    if (blogs.empty() && withoutList.isEmpty())
        return;
    if (blogs.empty()) {
        m_parts.prompts.Message(
            &m_parts.window, caption,
            tr("No blog here lists its posts. These accounts speak the Blogger interface, "
               "which lists no posts with their fields:\n\n%1\n\n"
               "An account's interface is chosen on the Accounts page of the options.")
                .arg(withoutList.join(u"\n"_s)));
        return;
    }

    TfrmOpenPost dialog(&m_parts.window, m_parts.prompts);
    dialog.readPosts = [this, &dialog, &blogs, &names, &caption](TBlog &blog) {
        QString reason;
        std::optional<std::vector<TBlogPost>> posts =
            m_parts.publisher.RecentPostsOf(blog, RecentPostCount, &reason);
        // A password box that was cancelled has said enough.
        if (!posts && !reason.isEmpty()) {
            const auto at = std::find(blogs.begin(), blogs.end(), &blog);
            const QString name = at != blogs.end() ? names[int(at - blogs.begin())] : blog.blogName;
            QWidget *parent = dialog.isVisible() ? static_cast<QWidget *>(&dialog) : &m_parts.window;
            m_parts.prompts.ErrorMessage(parent, caption,
                                         tr("The recent posts of %1 could not be read:\n\n%2\n\n"
                                            "The log window has the details.")
                                             .arg(name, reason));
        }
        return posts;
    };
    dialog.SetBlogs(blogs, names);
    // A single blog whose posts could not be read leaves nothing to pick.
    if (blogs.size() == 1 && !dialog.PostsRead())
        return;
    const int answer = runOpenDialog ? runOpenDialog(dialog) : dialog.exec();
    TBlog *blog = dialog.ChosenBlog();
    const TBlogPost *chosen = dialog.ChosenPost();
    if (answer != QDialog::Accepted || !blog || !chosen)
        return;
    const TBlogPost post = *chosen;
    if (!m_parts.askToSave())
        return;
    // Recorded first: a history that cannot be written says so in the log, and the post is
    // opened all the same, only not as a posted entry.
    const qint64 entryId = publisher.RecordOpenedPost(*blog, post);
    m_parts.showEntry(post.entry);
    Remember(entryId);
    HistoryChanged();
    const QString title = post.entry.title.isEmpty() ? tr("(no title)") : post.entry.title;
    m_parts.setStatus(tr("Opened from the blog: %1").arg(title));
}

void TPostedEntryCommands::HistoryExecute()
{
    if (!frmHistory) {
        frmHistory = new TfrmHistory(*m_parts.state.History(), &m_parts.window);
        frmHistory->canPostAgain = [this](qint64 entryId) {
            return !UnpostedCopies(*m_parts.state.History(), entryId).empty();
        };
        frmHistory->accountNameOf = [this](const TPostCopy &copy) {
            const tbloggeraccount *account = AccountForCopy(m_parts.state.accounts, copy);
            return account ? account->name : copy.accountName;
        };
        connect(frmHistory, &TfrmHistory::openRequested, this, [this](qint64 entryId) {
            if (!m_parts.publisher.Running())
                OpenEntry(entryId);
        });
        connect(frmHistory, &TfrmHistory::postFailedRequested, this, [this](qint64 entryId) {
            if (m_parts.publisher.Running())
                return;
            if (entryId == m_entryId || OpenEntry(entryId))
                PostFailedExecute();
        });
    }
    frmHistory->Reload();
    frmHistory->show();
    frmHistory->raise();
    frmHistory->activateWindow();
}

bool TPostedEntryCommands::OpenEntry(qint64 entryId)
{
    const TPostedEntry posted = m_parts.state.History()->EntryById(entryId);
    if (posted.id == 0 || !m_parts.askToSave())
        return false;
    m_parts.showEntry(posted.entry);
    Remember(entryId);
    const QString title = posted.entry.title.isEmpty() ? tr("(no title)") : posted.entry.title;
    m_parts.setStatus(tr("Opened posted entry: %1").arg(title));
    return true;
}
