#pragma once

#include "gui/widgets/HandlerGuard.h"

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class QTimer;
struct AppSettings;
class TEntryPage;
class TfrmFindReplace;

// How many words (runs of characters other than white space) and characters (line ends left
// out) a text holds.
struct TTextCount
{
    qsizetype words = 0;
    qsizetype characters = 0;
};
TTextCount CountText(const QString &text);
// "1 word, 5 characters".
QString TextCountLine(const TTextCount &count);

// What the main window offers around its editor: Find and Replace, the word count in the status
// bar, the editor's zoom, the recent drafts of the Blog menu and the window title that names the
// draft and marks a changed entry.
class TEditorComforts : public QObject
{
    Q_OBJECT

public:
    // Adds the commands to the Edit menu and the recent drafts after Save As in the Blog menu.
    TEditorComforts(QMainWindow &window, TEntryPage &page, AppSettings &settings, QMenu &editMenu,
                    QMenu &blogMenu, QAction &insertRecentAfter);

    QAction *actFind = nullptr;
    QAction *actReplace = nullptr;
    QAction *actFindNext = nullptr;
    QAction *actFindPrevious = nullptr;
    QAction *actZoomIn = nullptr;
    QAction *actZoomOut = nullptr;
    QAction *actZoomReset = nullptr;
    QMenu *mnuRecentDrafts = nullptr;
    QLabel *lblTextCount = nullptr; // a permanent part of the status bar, on its right

    // The window's handling of a chosen recent draft, of a status line, and its handler guard.
    std::function<void(const QString &fileName)> openDraft;
    std::function<void(const QString &text)> status;
    THandlerGuardHook guard;

    // The settings were read: the editor takes the stored zoom.
    void SettingsRead();
    // A draft was opened or saved: it goes to the top of the recent drafts.
    void NoteDraft(const QString &fileName);
    // A recent draft that no longer exists is dropped from the list.
    void ForgetDraft(const QString &fileName);
    // The title names the draft, with a mark while the entry is changed; without a draft it is
    // the program's name alone.
    void UpdateTitle();
    // Counts the entry now (otherwise it is counted a moment after typing pauses).
    void CountNow();
    // The Find and Replace window; null until first opened.
    TfrmFindReplace *FindDialog() const { return m_findDialog; }

private:
    void CreateActions(QMenu &editMenu, QMenu &blogMenu, QAction &insertRecentAfter);
    void OpenFind(bool replacing);
    void FindAgain(bool forward);
    void FillRecentMenu();

    QMainWindow &m_window;
    TEntryPage &m_page;
    AppSettings &m_settings;
    TfrmFindReplace *m_findDialog = nullptr;
    QTimer *m_countTimer = nullptr;
};
