#pragma once

#include <QObject>

#include <functional>

class QAction;
class QMainWindow;
class QMenu;
class QTimer;
class QToolButton;
class QWidget;
class TEntryPage;

// The actions, menus and tool buttons of the main window by their names. The command set builds
// them; the window carries the same names for whoever reaches them through it.
struct TCommandControls
{
    QAction *FileNew = nullptr;
    QAction *FileOpen1 = nullptr;
    QAction *fileSave = nullptr;
    QAction *FileSaveAs1 = nullptr;
    QAction *FileExit1 = nullptr;
    QAction *EditCut1 = nullptr;
    QAction *EditCopy1 = nullptr;
    QAction *EditPaste1 = nullptr;
    QAction *EditSelectAll1 = nullptr;
    QAction *EditUndo1 = nullptr;
    QAction *EditRedo1 = nullptr;
    QAction *formatBold = nullptr;
    QAction *formatItalic = nullptr;
    QAction *formatUnderline = nullptr;
    QAction *formatBullet = nullptr;
    QAction *formatList = nullptr;
    QAction *alineLeft = nullptr;
    QAction *alineCenter = nullptr;
    QAction *alineRight = nullptr;
    QAction *alineJustify = nullptr;
    QAction *header1 = nullptr;
    QAction *header2 = nullptr;
    QAction *header3 = nullptr;
    QAction *header4 = nullptr;
    QAction *header5 = nullptr;
    QAction *Header6 = nullptr;
    QAction *header7 = nullptr;
    QAction *header8 = nullptr;
    QAction *formatLink = nullptr;
    QAction *formatImage = nullptr;
    QAction *actSpellCheck = nullptr;
    // Ends a discovery or posting run; shown only while one is under way.
    QAction *actStop = nullptr;
    // Opens a recent post of a blog into the editor as a posted entry.
    QAction *actOpenFromBlog = nullptr;
    // Commands on the copies of the posted entry the editor holds.
    QAction *actUpdateCopies = nullptr;
    QAction *actDeleteCopies = nullptr;
    QAction *actPostFailed = nullptr;
    QAction *actHistory = nullptr;
    QAction *actEntryFields = nullptr; // shows or hides the band of categories, tags, excerpt and date
    QAction *actMarkdown = nullptr;    // ticked: the entry is written in Markdown, else in HTML

    QMenu *mnuBlog = nullptr;
    QMenu *mnuFormat = nullptr;
    QMenu *mnuAlignment = nullptr;
    QMenu *mnuHeadings = nullptr;
    QMenu *mnuTools = nullptr;
    QMenu *mnuEdit = nullptr;
    QMenu *mnuHelp = nullptr;
    QMenu *mnuPost = nullptr;
    QMenu *mnuPostandpublish = nullptr;
    QMenu *blogPop = nullptr;
    QAction *mnuAccounts = nullptr;
    QAction *mnuAddressBook = nullptr;
    QAction *mnuOptions = nullptr;
    QAction *mnuUserGuide = nullptr; // F1
    QAction *mnuAbout = nullptr;
    QToolButton *tbAlignment = nullptr;
    QToolButton *tbPost = nullptr;
    QToolButton *tbPandP = nullptr;
};

// The main window's command set: the actions, the menus, the editor's context menu and the tool
// buttons of the first band, and the enabling of the commands that follow the focus, the
// selection and the clipboard. What a command does is connected by the window.
class TCommands : public QObject, public TCommandControls
{
    Q_OBJECT

public:
    // Builds the actions on `window` (which takes their shortcuts), its menu bar, and the tool
    // buttons on the page's first band.
    TCommands(QMainWindow &window, TEntryPage &page);

    // Whether the entry can be spell checked now; empty: never.
    std::function<bool()> canSpellCheck;

    // The edit commands on the focused control (a combo box's line edit for the mood).
    void Undo();
    void Redo();
    void Cut();
    void Copy();
    void Paste();
    void SelectAll();

    // Brings the enabling of every command that depends on the focus up to date.
    void UpdateCommands();
    void UpdateUndo();
    void UpdateRedo();
    void UpdateSpellCheck();
    // The same, once the events of this turn are handled.
    void ScheduleUpdate();

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolButtons();
    void ReleaseEditorKeys();
    QWidget *Focused() const;
    void RunOnFocused(void (*run)(QWidget *));
    // Reads what the clipboard holds, once per change of it: asking another program for its text
    // at every keystroke would wait on that program each time.
    void ReadClipboard();

    QMainWindow &m_window;
    TEntryPage &m_page;
    QTimer *m_updateTimer = nullptr;
    bool m_clipboardHasText = false;
    bool m_clipboardHasPicture = false;
};
