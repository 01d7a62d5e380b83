#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QAction;
class QTextBrowser;
class QToolBar;
class UserPrompts;

// The folders the user guide is looked for in, in order: "help/" beside the program (the build
// folder), ../share/quillstep/help beside it (an installed copy under any prefix), then
// quillstep/help in each of the dataFolders (the XDG data folders). Each ends in "/".
QStringList HelpFolderCandidates(const QString &programFolder, const QStringList &dataFolders);
// The same for the running program.
QStringList HelpFolderCandidates();
// The first of the folders that holds the guide's contents page; empty when none does.
QString FindHelpFolder(const QStringList &candidates);

// The guide's contents page and the page of the main window.
inline constexpr char16_t HelpContentsPage[] = u"index.html";
inline constexpr char16_t HelpMainWindowPage[] = u"main-window.html";

// The page of the guide (a file name, maybe with a "#" part) that tells about a window of the
// program: the options dialog's page for its current tab, the post dialog's, the History
// window's, and so on; the main window's page for any other window.
QString HelpPageFor(const QWidget *window);
// Every page HelpPageFor names.
QStringList HelpPagesNamed();

// The user guide in a window of its own: the pages in a browser whose links move between them,
// with Back, Forward, Home (the contents page) and Close.
class THelpWindow : public QWidget
{
    Q_OBJECT

public:
    // folder holds the guide's pages, ending in "/".
    THelpWindow(const QString &folder, QWidget *parent);

    // Shows a page of the guide, e.g. "posting.html#history".
    void ShowPage(const QString &page);
    // The page shown, as ShowPage takes it.
    QString Page() const;
    QString Folder() const { return m_folder; }

    QToolBar *tbHelp = nullptr;
    QAction *actBack = nullptr;
    QAction *actForward = nullptr;
    QAction *actHome = nullptr;
    QAction *actClose = nullptr; // Esc
    QTextBrowser *txtHelp = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The links in a colour that reads on the page's paper, whatever the palette (a dark one too).
    void KeepLinksReadable();

    QString m_folder;
};

// Help > User Guide and F1: opens the guide at the page of the window F1 was pressed in, in a
// help window of that window (a help window of the main window cannot be used while a modal
// dialog is open). F1 is caught for every window of the program, dialogs included. A guide that
// is not found brings a box that names the folders looked in.
class THelpCommands : public QObject
{
    Q_OBJECT

public:
    // folders: where the guide is looked for; empty means HelpFolderCandidates().
    THelpCommands(QWidget &mainWindow, UserPrompts &prompts, QStringList folders = {});
    ~THelpCommands() override;

    // Opens the guide at the page for the window (the main window when null).
    void ShowHelpFor(QWidget *window);
    // The help window last opened, or null.
    THelpWindow *HelpWindow() const { return m_helpWindow; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_mainWindow;
    UserPrompts &m_prompts;
    QStringList m_folders;
    QPointer<THelpWindow> m_helpWindow;
};
