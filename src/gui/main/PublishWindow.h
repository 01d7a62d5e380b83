#pragma once

#include "gui/publish/PostTargets.h"
#include "core/publish/Publisher.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <utility>
#include <vector>

class QMenu;
class TfrmBlogs;
class TfrmQuillstep;

// Binds blog discovery and the posting run to the main window: the post dialog (created once and
// kept for the whole run), the blog items of the "Post" and "Post and Publish" submenus, and the
// window's log, status line, prompts and entry. The window forwards its post commands to
// `publisher`, and the options dialog calls publisher.ClearBlogs() after an account changes.
class TPublishWindow : public QObject, public IPublishView
{
    Q_OBJECT

public:
    explicit TPublishWindow(TfrmQuillstep &window);
    ~TPublishWindow() override;

    TfrmBlogs *frmBlogs = nullptr; // owned by the window (its Qt parent)
    TPostTargets targets;
    TPublisher publisher;

    // The window's post commands. A request to close the window that arrived during the run
    // (and was refused) is carried out when the command has ended.
    void tbPostClick();
    void tbPandPClick();
    void mnuPostandpublishClick();
    // A post submenu is about to open. Discovery may ask for a password in a modal box, which must
    // never run while a menu is being shown: the open menus are closed first and discovery runs
    // in a later event-loop turn; the submenu opens again where it was once it has blogs.
    void PostMenuAboutToShow(QMenu *menu);
    void mnuPostBlogClick(QAction *item);
    void mnuPostandPublishBlogClick(QAction *item);
    bool closeRequested = false;

    void WriteLog(const QString &message, int level, quint32 rgb) override;
    void SetStatus(const QString &text) override;
    void ProcessEvents() override;
    void BeginBusy() override;
    void EndBusy() override;
    std::optional<QString> InputPassword(const QString &caption, const QString &prompt) override;
    void Message(const QString &caption, const QString &text) override;
    void Error(const QString &text) override;
    TEntry Entry() const override;
    void ClearEntry() override;
    void ShowOptions(int page) override;

private:
    void CloseIfRequested();
    void DiscoverForMenu(QPointer<QMenu> menu, QPoint position);

    bool m_menuDiscoveryQueued = false;

    TfrmQuillstep &m_window;
    // Enabled state of the run-starting commands before the run, restored after it.
    std::vector<std::pair<QPointer<QObject>, bool>> m_disabled;
};
