#pragma once

#include "core/common/AppFolder.h"
#include "gui/widgets/UserPrompts.h"
#include "core/store/ConfigurationFile.h"
#include "core/store/DraftFile.h"

#include <QColor>
#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class QToolBar;
class QShowEvent;
class QTimer;
class QToolButton;
class ICredentialStore;
class TAddressBook;
class TBand;
class TBlogEditor;
class TCompletionProposal;
class TLogPane;
class TPublishWindow;
class TRecoveryDraft;
class TfrmInsert;
class PreviewPane;
class tbloggeraccount;
class TSpellChecker;
class TSpellEditor;
class TfrmQuillstep;

// Hooks that let tests (and later parts of the program) stand in for what the window would
// otherwise do with real dialogs.
struct MainWindowSeams
{
    // Message boxes, input boxes and file dialogs; null means the real ones.
    UserPrompts *prompts = nullptr;
    // Replaces the options dialog when set: called with the page index (0 Accounts,
    // 1 Address Book, 2 Options, 3 About).
    std::function<void(int page)> showOptions;
    // Where saved passwords go; null means the desktop's keyring.
    ICredentialStore *credentials = nullptr;
    // Runs the link and image dialog; empty means modally.
    std::function<int(TfrmInsert &dialog)> insertDialog;
    // Called once the window's parts exist, before the stored files are read and any start-up box
    // shows (the program binds its termination signals to the window here).
    std::function<void(TfrmQuillstep &window)> created;
};

// The main window: the entry (title, mood, music, body), every command, the log and the status line.
class TfrmQuillstep : public QMainWindow
{
    Q_OBJECT

public:
    // appFolder: where the stored files live (ends in "/"); the program folder in production.
    explicit TfrmQuillstep(const QString &appFolder = DefaultAppFolder(), MainWindowSeams seams = {},
                           QWidget *parent = nullptr);
    ~TfrmQuillstep() override;

    // The general settings (log level, drafts, proxy, dictionary name) and the stored spelling flags.
    AppSettings settings;
    SpellFlags spellFlags;
    bool dictionaryRead = false;

    QStringList styleSheet;
    std::vector<std::unique_ptr<tbloggeraccount>> accounts;
    std::unique_ptr<TAddressBook> addressBook;
    ICredentialStore *credentials = nullptr;
    QString draftFileName;
    bool blogChanged = false;
    QString AppFolder;

    // Entry controls.
    QLineEdit *txtTitle = nullptr;
    QComboBox *txtMood = nullptr;
    QLineEdit *txtMusic = nullptr;
    QToolButton *btnMusic = nullptr;
    TBlogEditor *txtBlog = nullptr;
    TCompletionProposal *synComplete = nullptr;

    // Page control, log, status line.
    QTabWidget *pcTabs = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    QWidget *TabSheet3 = nullptr;
    PreviewPane *wbPreview = nullptr;
    TLogPane *txtLog = nullptr;
    QLabel *StatusBar1 = nullptr; // the status bar's single panel

    // The bands above the editor and what they carry.
    QMainWindow *cbBlog = nullptr;
    TBand *tbButtons = nullptr;
    TBand *titleBand = nullptr;
    TBand *stuffBand = nullptr;
    QWidget *Panel1 = nullptr;

    // Commands.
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

    // Menus.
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
    QAction *mnuAbout = nullptr;
    QToolButton *tbAlignment = nullptr;
    QToolButton *tbPost = nullptr;
    QToolButton *tbPandP = nullptr;

    // Log and status line.
    void WriteLog(const QString &message, int level, const QColor &colour);
    void SetStatusText(const QString &text);
    QString StatusText() const;

    // Address book completion list.
    void FillAddressCompletion();

    // Drafts.
    void SaveDraft(const QString &fileName);
    void LoadDraft();
    void New1Click();
    void FileOpen1Execute();  // the open dialog, then FileOpen1Accept
    void FileOpen1Accept();
    void fileSaveExecute();
    void FileSaveAs1Execute(); // the save dialog, then FileSaveAs1Accept
    void FileSaveAs1Accept();
    void ClearEntry();
    // The file name of the open dialog (the next one it starts with) and of the save dialog.
    QString openDialogFileName;
    QString saveDialogFileName;

    // Undo and Redo, and the enabling of every command that depends on the focus.
    void EditUndo1Update();
    void EditUndo1Execute();
    void EditRedo1Update();
    void EditRedo1Execute();
    void UpdateCommands();

    // The options dialog at a page (0 Accounts, 1 Address Book, 2 Options, 3 About). After OK the
    // stored files are written at once, so a crash later in the run loses none of it.
    void ShowOptions(int page);
    // The program is told to end by a signal: keeps a changed entry in its recovery copy and writes
    // the stored files as on Exit, with no question or box; errors go to the standard error.
    void EndForSignal();
    // Writes the address book, the user word list, the style sheet and the configuration, in this
    // order; the first failure is raised and the later files stay as they were.
    void SaveStoredFiles();

    // The recovery copy of an entry with unsaved changes ("recovery.blog" in the program folder).
    TRecoveryDraft *recovery = nullptr;

    // Saved passwords are read from the keyring just after the window's first frame is on screen,
    // not while it is being built (one keyring round trip per account). Everything that needs a
    // password (options, posting, blog discovery, saving the configuration) calls
    // ReadSavedPasswords first, so it never sees them missing. Does nothing once they are read.
    // When the file holds saved passwords as text and the keyring cannot be reached, one message box
    // says that they stay in the file (not while the window is being destroyed).
    void ReadSavedPasswords();
    bool SavedPasswordsPending() const
    {
        return !m_passwordLookups.empty() || !m_passwordsInFile.empty() || m_readingPasswords;
    }

    // Band layout as stored, in the order buttonsbar, titlebar, stuffbar.
    std::vector<BandLayout> BandLayouts() const;
    void ApplyBandLayouts(const std::vector<BandLayout> &layouts);

    // Posting, preview, now playing and spelling entry points.
    void tbPostClick();
    void tbPandPClick();
    void mnuPostandpublishClick();
    // Blog discovery, the post dialog and the posting run (publish/PublishWindow.h).
    TPublishWindow *publishing = nullptr;
    void DiscoverBlogs();
    // Drops every fetched blog and the post targets; the options dialog calls it after an
    // account is saved or deleted.
    void ClearBlogs();
    void TabSheet2Show();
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
    template <typename Body>
    void Guard(Body &&body);

private:
    void FormCreate();
    void SpellCheckSetup();
    void LoadStoredFiles();
    void FormDestroy();
    // What every end of the run does before the stored files are written: the recovery copy
    // follows the entry, and saved passwords not read yet are read.
    void PrepareToEnd();
    // The configuration file: settings, window bounds, bands and accounts in; style sheet and
    // configuration file out.
    void ReadConfiguration(const QString &fileName);
    void WriteConfiguration();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A close request during a discovery or a post waits for the run to end.
    void closeEvent(QCloseEvent *event) override;

private:

    void CreateCommands();
    void CreateMenus();
    void CreateEntryPage();
    void CreatePages();
    void ConnectChangeEvents();
    void ReleaseEditorKeys();
    void CentreOnScreen();

    // The guard of New, Open and closing the window: false when the user cancels, and with
    // onlyIfSaved also when the user chose to save and the entry was not saved.
    bool AskToSaveChanges(const QString &caption, bool onlyIfSaved = false);
    // The entry was changed by the user or by the program.
    void EntryChanged();
    // A recovery copy left by a run that did not end normally is offered back.
    void OfferRecovery();
    Draft CurrentDraft() const;
    void EditCommand(void (*run)(QWidget *));
    void ScheduleCommandUpdate();

    UserPrompts *m_prompts;
    std::function<void(int)> m_showOptions;
    std::unique_ptr<ICredentialStore> m_ownCredentials;
    std::function<int(TfrmInsert &)> m_insertDialog;
    QTimer *m_updateTimer = nullptr;
    bool m_boundsRestored = false;
    bool m_laidOut = false; // the bands have been placed on screen at least once
    std::vector<BandLayout> m_bandLayouts;
    std::vector<PasswordLookup> m_passwordLookups; // saved passwords not read yet
    std::vector<PasswordLookup> m_passwordsInFile; // saved passwords the file holds as text, not checked yet
    bool m_ending = false;                         // the stored files are being written for the last time
    bool m_readingPasswords = false;
    bool m_watchingFirstExpose = false;
    bool m_storedFilesLoaded = false; // saving before would write defaults over the stored files
    // Stored files that could not be read at start (or, for the configuration, not copied before
    // being written over): each is left as it is for the whole run.
    bool m_keepStyleSheet = false;
    bool m_keepAddressBook = false;
    bool m_keepConfiguration = false;
};

#include "gui/widgets/HandlerGuard.h"

template <typename Body>
void TfrmQuillstep::Guard(Body &&body)
{
    RunGuarded(*m_prompts, this, std::forward<Body>(body));
}
