#pragma once

#include "gui/widgets/HandlerGuard.h"

#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QSplitter;
class QTimer;
class TEntryPage;
class TPreviewPane;
struct AppSettings;

// The preview beside the editor: the entry page's editor shares a splitter with a second preview
// pane, switched on and off by a checkable command. The pane follows the entry a pause after the
// last change: every change only restarts the pause, and the page is written and shown when the
// pause ends. While the pane is switched off, hidden (another tab is shown) or collapsed, nothing is
// written; it catches up once it is seen again. The switch and the splitter's sizes live in the
// settings.
class TPreviewBeside : public QObject
{
    Q_OBJECT

public:
    // Puts the splitter in place of the page's editor and the command into `menu`.
    TPreviewBeside(TEntryPage &page, AppSettings &settings, QMenu &menu, QObject *parent = nullptr);

    // How long the entry must rest before the pane follows it.
    static constexpr int PauseMilliseconds = 700;

    QAction *actPreviewBeside = nullptr;
    QSplitter *splitter = nullptr;
    TPreviewPane *pane = nullptr;
    // Restarted by every change of the entry while the pane is seen; single shot.
    QTimer *pause = nullptr;

    // Writes the page of the entry for the pane and shows it there (the window's own preview code).
    std::function<void(TPreviewPane &pane)> refresh;
    // Runs a handler's body through the window's guard.
    THandlerGuardHook guard;

    // Shows or hides the pane as the command does.
    void SetShown(bool shown);
    bool Shown() const;
    // Whether the pane is on screen with some width: only then is its page written.
    bool Seen() const;
    // How many times the pane's page was written and shown.
    int Refreshes() const { return m_refreshes; }
    // Applies the switch and the sizes read from the settings.
    void SettingsRead();
    // While held, nothing is written: the window holds it until its first frame is on screen, so
    // that starting the web view does not hold up that frame. Released, the pane catches up.
    void Hold(bool held);
    // Writes the page now when the pane is seen (the "Preview as" choice changed, for one);
    // otherwise the pane catches up once it is seen.
    void RefreshNow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Something in the entry changed.
    void EntryChanged();
    void PauseEnded();
    // The pane just came into sight: it catches up with the changes it missed.
    void CameIntoSight();

    AppSettings &m_settings;
    bool m_stale = true;
    bool m_held = false;
    bool m_fieldsFollowed = false;
    int m_refreshes = 0;
};
