#pragma once

#include "core/common/AppFolder.h"
#include "core/common/LogColour.h"
#include "core/store/ConfigurationFile.h"
#include "gui/main/Commands.h"
#include "gui/main/EntryPage.h"
#include "gui/widgets/UserPrompts.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class QShowEvent;
class QToolButton;
class ICredentialStore;
class TAddressBook;
class TBand;
class TBlogEditor;
class TCommands;
class TfrmAbout;
class THelpCommands;
class TEditorComforts;
class TCompletionProposal;
class TEntryPage;
class TLogPane;
class TProgramState;
class TPublishWindow;
class TRecoveryDraft;
class TfrmInsert;
class TfrmCopies;
class TfrmOpenPost;
class TPostedEntryCommands;
class TPreviewBeside;
class TPreviewPane;
class tbloggeraccount;
class TSpellChecker;
class TSpellEditor;
class TfrmQuillstep;
struct TPictureContext;
struct TWindowLayout;

// Hooks that let tests (and later parts of the program) stand in for what the window would
// otherwise do with real dialogs.
struct TMainWindowSeams
{
    // Message boxes, input boxes and file dialogs; null means the real ones.
    UserPrompts *prompts = nullptr;
    // Replaces the options dialog when set: called with the page index (0 Accounts,
    // 1 Address Book, 2 Options).
    std::function<void(int page)> showOptions;
    // Where saved passwords go; null means the desktop's keyring.
    ICredentialStore *credentials = nullptr;
    // Runs the link and image dialog; empty means modally.
    std::function<int(TfrmInsert &dialog)> insertDialog;
    // Runs the dialog that picks posted copies; empty means modally.
    std::function<int(TfrmCopies &dialog)> copiesDialog;
    // Runs the Open from Blog dialog; empty means modally.
    std::function<int(TfrmOpenPost &dialog)> openPostDialog;
    // Called once the window's parts exist, before the stored files are read and any start-up box
    // shows (the program binds its termination signals to the window here).
    std::function<void(TfrmQuillstep &window)> created;
    // The folders the user guide is looked for in; empty means where the program keeps it.
    QStringList helpFolders;
};

// The main window. It builds its parts (the program state, the entry page, the command set, the
// preview and log pages, the publishing) and connects them; its handlers run the commands. The
// controls of the entry page and of the command set are reachable through it by their names.
class TfrmQuillstep : public QMainWindow, public TEntryControls, public TCommandControls
{
    Q_OBJECT

    // Built before everything else: the references below point into them.
    std::unique_ptr<ICredentialStore> m_ownCredentials;
    std::unique_ptr<TProgramState> m_state;
    TEntryPage *m_page;

public:
    // appFolder: where the stored files live (ends in "/"); the program folder in production.
    explicit TfrmQuillstep(const QString &appFolder = DefaultAppFolder(), TMainWindowSeams seams = {},
                           QWidget *parent = nullptr);
    ~TfrmQuillstep() override;

    // What the program keeps between runs (ProgramState.h), and its parts by their names.
    TProgramState &state;
    AppSettings &settings;
    TSpellFlags &spellFlags;
    bool &dictionaryRead;
    QStringList &styleSheet;
    std::vector<std::unique_ptr<tbloggeraccount>> &accounts;
    std::unique_ptr<TAddressBook> &addressBook;
    ICredentialStore *&credentials;
    const QString &AppFolder;

    // The Blog Entry page (EntryPage.h); its controls are those of TEntryControls.
    TEntryPage &entryPage;
    bool &blogChanged;
    QString &draftFileName;

    // Page control, log, status line.
    QTabWidget *pcTabs = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    QWidget *TabSheet3 = nullptr;
    TPreviewPane *wbPreview = nullptr;
    // The preview beside the editor, when the user switches it on (PreviewBeside.h).
    TPreviewBeside *previewBeside = nullptr;
    TLogPane *txtLog = nullptr;
    QLabel *StatusBar1 = nullptr; // the status bar's single panel

    // The command set (Commands.h); its controls are those of TCommandControls.
    TCommands *commands = nullptr;
    // Find and Replace, the word count, zoom, recent drafts and the title (EditorComforts.h).
    TEditorComforts *comforts = nullptr;
    // Help > User Guide and F1 (HelpWindow.h), and the About window once opened.
    THelpCommands *help = nullptr;
    QPointer<TfrmAbout> aboutWindow;
    void ShowAbout();

    // Log and status line.
    void WriteLog(const QString &message, int level, TLogColour colour);
    void SetStatusText(const QString &text);
    QString StatusText() const;

    // Drafts.
    void LoadDraft(); // the file of the open dialog
    void New1Click();
    void FileOpen1Execute(); // the open dialog, then FileOpen1Accept
    void FileOpen1Accept();
    void fileSaveExecute();
    void FileSaveAs1Execute(); // the save dialog, then FileSaveAs1Accept
    void FileSaveAs1Accept();
    void ClearEntry();
    // Opens a draft named on the command line or chosen from the recent drafts, asking first about
    // a changed entry as Open does. A recent draft that no longer exists leaves the list.
    void OpenStartFile(const QString &fileName);
    void OpenRecentDraft(const QString &fileName);
    // The file name of the open dialog (the next one it starts with) and of the save dialog.
    QString openDialogFileName;
    QString saveDialogFileName;

    // Undo and Redo of the focused control.
    void EditUndo1Execute();
    void EditRedo1Execute();

    // The options dialog at a page (0 Accounts, 1 Address Book, 2 Options, 3 About). After OK the
    // stored files are written at once, so a crash later in the run loses none of it.
    void ShowOptions(int page);
    // The program is told to end by a signal: keeps a changed entry in its recovery copy and writes
    // the stored files as on Exit, with no question or box; errors go to the standard error.
    void EndForSignal();
    // Writes the address book, the user word list, the style sheet and the configuration, in this
    // order; the first failure is raised and the later files stay as they were.
    void SaveStoredFiles();

    // Saved passwords are read from the keyring just after the window's first frame is on screen,
    // not while it is being built (one keyring round trip per account). Everything that needs a
    // password (options, posting, blog discovery, saving the configuration) reads them first, so
    // it never sees them missing.
    bool SavedPasswordsPending() const;

    // Band layout as stored, in the order buttonsbar, titlebar, stuffbar.
    std::vector<TBandLayout> BandLayouts() const;
    void ApplyBandLayouts(const std::vector<TBandLayout> &layouts);

    // Posting: the tool buttons post to the blogs chosen in the post dialog, the submenu items to
    // one blog; opening a submenu discovers the blogs when it has none.
    void tbPostClick();
    void tbPandPClick();
    void mnuPostandpublishClick();
    void mnuPostBlogClick(QAction *item);
    void mnuPostandPublishBlogClick(QAction *item);
    // Blog discovery, the post dialog and the posting run (PublishWindow.h).
    TPublishWindow *publishing = nullptr;
    // The posted entry the editor holds and the commands on its copies (PostedEntryCommands.h).
    TPostedEntryCommands *postedEntry = nullptr;
    void TabSheet2Show();
    // Writes the page of the entry as the pane's "Preview as" choice asks and shows it there.
    void ShowPreviewIn(TPreviewPane &pane);
    // Markup commands of the Format menu (bold to justify) and the headings, which read their level
    // from the command's data.
    void FormatClick(QAction *command);
    void H11Click(QAction *command);
    void btnMusicClick();
    void actSpellCheckExecute();
    void actSpellCheckUpdate();
    // The spell checker of the entry and its link to the editor (squiggles, interactive check).
    TSpellChecker *spellcheck = nullptr;
    TSpellEditor *spellEditor = nullptr;

    UserPrompts &Prompts() const { return *m_prompts; }

    // Runs an event handler's body: an exception is shown in the error box and the program goes on.
    template <typename Body> void Guard(Body &&body);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Runs once, in the event-loop turn after the first frame: starts what the frame did not need.
    void FirstFrameDrawn();
    // A close request during a discovery or a post waits for the run to end.
    void closeEvent(QCloseEvent *event) override;

private:
    void CreatePages();
    void TakePartNames();
    void ConnectCommands();
    void CreateComforts();
    void CreatePreviewBeside();
    // Where pictures put into the entry go, their size limit, and the window's boxes.
    TPictureContext PictureContext();
    void CreatePublishing();
    void FormCreate();
    void SpellCheckSetup();
    void LoadStoredFiles();
    void FormDestroy();
    // What every end of the run does before the stored files are written: the recovery copy
    // follows the entry, and saved passwords not read yet are read.
    void PrepareToEnd();
    void CentreOnScreen();
    // Where the window and its bands stand now.
    TWindowLayout Layout() const;
    void SaveDraft(const QString &fileName);
    // Drops every fetched blog and the post targets; the options dialog calls it after an
    // account is saved or deleted.
    void ClearBlogs();
    // Carries out a close request that arrived during the command that just ended.
    void CloseIfRequested();

    // The guard of New, Open and closing the window: false when the user cancels, and with
    // onlyIfSaved also when the user chose to save and the entry was not saved.
    bool AskToSaveChanges(const QString &caption, bool onlyIfSaved = false);
    // A recovery copy left by a run that did not end normally is offered back.
    void OfferRecovery();

    UserPrompts *m_prompts;
    std::function<void(int)> m_showOptions;
    std::function<int(TfrmInsert &)> m_insertDialog;
    std::function<int(TfrmCopies &)> m_copiesDialog;
    std::function<int(TfrmOpenPost &)> m_openPostDialog;
    bool m_boundsRestored = false;
    // The band of entry fields as the user chose it (in the file or with its command); unset:
    // it follows the accounts.
    std::optional<bool> m_fieldsShownChosen;
    bool m_watchingFirstExpose = false;
};

#include "gui/widgets/HandlerGuard.h"

template <typename Body> void TfrmQuillstep::Guard(Body &&body)
{
    RunGuarded(*m_prompts, this, std::forward<Body>(body));
}
