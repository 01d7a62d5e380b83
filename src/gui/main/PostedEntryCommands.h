#pragma once

#include "core/store/Entry.h"
#include "core/store/PostHistory.h"

#include <QObject>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QWidget;
class TfrmCopies;
class TfrmHistory;
class TfrmOpenPost;
class TProgramState;
class TPublisher;
class UserPrompts;

// What the commands on the editor's posted entry need of the main window.
struct TPostedEntryParts
{
    QWidget &window;
    UserPrompts &prompts;
    TProgramState &state;
    TPublisher &publisher;
    QAction &updateCopies;
    QAction &deleteCopies;
    QAction &postFailed;
    // The entry as the editor holds it now.
    std::function<TEntry()> entry;
    // Runs the copies dialog; empty: modally.
    std::function<int(TfrmCopies &dialog)> runDialog;
    // Asks about unsaved changes as Open does; false: the user cancelled.
    std::function<bool()> askToSave;
    // Puts an entry into the editor, unchanged.
    std::function<void(const TEntry &entry)> showEntry;
    std::function<void(const QString &text)> setStatus;
};

// The posted entry the editor holds (the one a posting run just recorded, or one opened from the
// history) and the commands on its copies: Update Posted Copies, Delete Posted Copies and Post
// Again to Failed Blogs.
class TPostedEntryCommands : public QObject
{
    Q_OBJECT

public:
    explicit TPostedEntryCommands(TPostedEntryParts parts);

    // The history's id of the entry in the editor; 0: the editor holds no posted entry.
    qint64 EntryId() const { return m_entryId; }
    void Remember(qint64 entryId);
    void Forget();
    // Enables the commands that need a posted entry.
    void UpdateCommands();
    // A run recorded something: an open history window shows it.
    void HistoryChanged();

    // Picks copies in the dialog and sends the entry as it is now to them.
    void UpdateCopiesExecute();
    // Picks copies in the dialog and, once the user confirms, deletes them at their blogs.
    void DeleteCopiesExecute();
    // Posts the entry to the blogs where its posting failed.
    void PostFailedExecute();
    // Blog > Open from Blog: picks a blog whose interface lists its posts (fetching the blogs first
    // when none are) and one of its recent posts; after asking about unsaved changes the editor
    // holds that post as a posted entry with one copy on that blog, so Update reaches it.
    void OpenFromBlogExecute();
    // Blog > History: shows the history window (made at the first call).
    void HistoryExecute();
    // Loads a posted entry into the editor (after asking about unsaved changes); false when the
    // user cancelled or the history no longer holds it.
    bool OpenEntry(qint64 entryId);

    TfrmHistory *frmHistory = nullptr; // owned by the window
    // Runs the Open from Blog dialog; empty: modally.
    std::function<int(TfrmOpenPost &dialog)> runOpenDialog;
    // How many recent posts of a blog Open from Blog lists.
    static constexpr int RecentPostCount = 20;

private:
    // The copies dialog over the entry's held copies; the ticked ones, or nothing when cancelled.
    // `withCategories`: each copy on a fetched blog with categories shows them to tick, starting
    // from the copy's own or, when those are not known, from the entry's words matched.
    std::optional<std::vector<TPostCopy>> PickHeldCopies(const QString &caption, const QString &action,
                                                         bool withCategories = false);
    // A run on the copies ended: the commands and an open history window show its outcome.
    void RunEnded();

    TPostedEntryParts m_parts;
    qint64 m_entryId = 0;
};
