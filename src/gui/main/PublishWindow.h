#pragma once

#include "core/common/LogColour.h"
#include "core/publish/Publisher.h"
#include "gui/publish/PostTargets.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QStatusBar;
class QWidget;
class TfrmBlogs;
class TProgramState;
class UserPrompts;

// What the publishing needs of the main window: the window itself (parent of the post dialog and
// of the boxes), the prompts, the program state, the two post submenus, the commands that start a
// run, and the log, the status line and the entry.
struct TPublishWindowParts
{
    QWidget &window;
    UserPrompts &prompts;
    TProgramState &state;
    QMenu &postMenu;
    QMenu &postAndPublishMenu;
    // Disabled while a run is under way (each carries an "enabled" property).
    QList<QObject *> runCommands;
    // Shown and enabled only during a run; ends it.
    QAction &stopCommand;
    // Carries the run's progress during a run.
    QStatusBar &statusBar;
    // Makes the entry read-only for the run (true) and editable again (false).
    std::function<void(bool locked)> lockEntry;
    std::function<void(const QString &message, int level, TLogColour colour)> writeLog;
    std::function<void(const QString &text)> setStatus;
    std::function<void()> clearEntry;
    std::function<void(int page)> showOptions;
};

// Binds blog discovery and the posting run to the main window: the post dialog (created once and
// kept for the whole run), the blog items of the "Post" and "Post and Publish" submenus, and the
// window's log, status line, prompts and busy state. The window calls `publisher` for its post
// commands, and the options dialog calls publisher.ClearBlogs() after an account changes.
class TPublishWindow : public QObject, public IPublishView
{
    Q_OBJECT

public:
    explicit TPublishWindow(TPublishWindowParts parts);
    ~TPublishWindow() override;

    TfrmBlogs *frmBlogs = nullptr; // owned by the window (its Qt parent)
    TPostTargets targets;
    TPublisher publisher;

    // Discovery for a post submenu (the window's "Post and Publish" command); set by the window.
    std::function<void()> discoverForMenu;
    // A post submenu is about to open. Discovery may ask for a password in a modal box, which must
    // never run while a menu is being shown: the open menus are closed first and discovery runs
    // in a later event-loop turn; the submenu opens again where it was once it has blogs.
    void PostMenuAboutToShow(QMenu *menu);
    // A request to close the window arrived during a run (and was refused); it is carried out
    // when the command has ended.
    bool closeRequested = false;

    void WriteLog(const QString &message, int level, TLogColour colour) override;
    void SetStatus(const QString &text) override;
    void ProcessEvents() override;
    void BeginBusy() override;
    void EndBusy() override;
    void ShowProgress(const QString &text, int step, int steps) override;
    std::optional<QString> InputPassword(const QString &caption, const QString &prompt) override;
    void Message(const QString &caption, const QString &text) override;
    void ErrorMessage(const QString &caption, const QString &text) override;
    void Error(const QString &text) override;
    TCopyChoice AskAboutHeldCopy(const QString &target, bool published, bool publish) override;
    bool AskPostWithoutPictures(const QStringList &targets) override;
    void ClearEntry() override;
    void ShowOptions(int page) override;

private:
    void DiscoverForMenu(QPointer<QMenu> menu, QPoint position);

    bool m_menuDiscoveryQueued = false;
    // Made at the first run.
    QLabel *m_progressText = nullptr;
    QProgressBar *m_progressBar = nullptr;

    TPublishWindowParts m_parts;
    // Enabled state of the run-starting commands before the run, restored after it.
    std::vector<std::pair<QPointer<QObject>, bool>> m_disabled;
};
