#include "gui/main/MainWindow.h"

#include "core/common/FileError.h"
#include "core/common/TextFile.h"
#include "core/edit/NowPlaying.h"
#include "core/edit/SpellChecker.h"
#include "core/publish/Markdown.h"
#include "core/publish/PictureUploads.h"
#include "core/publish/PreviewPage.h"
#include "core/store/AddressBook.h"
#include "core/store/BloggerAccount.h"
#include "core/store/CredentialStore.h"
#include "core/store/PictureFiles.h"
#include "gui/edit/InsertDialog.h"
#include "gui/edit/MarkupCommands.h"
#include "gui/edit/PictureInsert.h"
#include "gui/edit/SpellEditor.h"
#include "gui/edit/SpellingDialog.h"
#include "gui/main/AboutDialog.h"
#include "gui/main/Commands.h"
#include "gui/main/EditorComforts.h"
#include "gui/main/EntryPage.h"
#include "gui/main/HelpWindow.h"
#include "gui/main/LogPane.h"
#include "gui/main/PostedEntryCommands.h"
#include "gui/main/PreviewBeside.h"
#include "gui/main/ProgramState.h"
#include "gui/main/PublishWindow.h"
#include "gui/main/RecoveryDraft.h"
#include "gui/main/StoredFileNotices.h"
#include "gui/main/WindowPlacement.h"
#include "gui/options/OptionsContext.h"
#include "gui/options/OptionsDialog.h"
#include "gui/publish/PostTargets.h"
#include "gui/publish/PreviewPane.h"
#include "gui/widgets/AccessibleNames.h"
#include "gui/widgets/BlogEditor.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/ScreenFit.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSizeGrip>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int DesignWidth = 600;
constexpr int DesignHeight = 409;

// What the file dialogs offer (a function: the translations are loaded after static start-up).
QString DraftFilter()
{
    return QCoreApplication::translate("TfrmQuillstep", "Quillstep Drafts (*.blog)");
}

// The available areas of the screens, the primary one first.
QList<QRect> AvailableScreenAreas()
{
    QList<QRect> areas;
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        areas << primary->availableGeometry();
    for (const QScreen *screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            areas << screen->availableGeometry();
    return areas;
}

QString WithDraftSuffix(const QString &fileName)
{
    if (fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + u".blog"_s;
}

// The four stored spelling flags on top of the rest of an option set.
TSpellCheckOptions WithUserFlags(TSpellCheckOptions options, const TSpellFlags &flags)
{
    options &= ~UserSpellOptions;
    if (flags.autoSpellCheck)
        options |= sscoAutoSpellCheck;
    if (flags.ignoreSingleChars)
        options |= sscoIgnoreSingleChars;
    if (flags.ignoreWordsWithNumbers)
        options |= sscoIgnoreWordsWithNumbers;
    if (flags.trimApostrophes)
        options |= sscoTrimApostrophes;
    return options;
}

// The entry page is the first widget with pictures: the icon theme is chosen before it asks for
// one, or the desktop's default theme would be read first and then thrown away.
TEntryPage *CreateEntryPage(const QString &recoveryFile)
{
    PrepareIconTheme();
    return new TEntryPage(recoveryFile);
}

TSpellFlags UserFlagsOf(TSpellCheckOptions options)
{
    return {options.testFlag(sscoAutoSpellCheck), options.testFlag(sscoIgnoreSingleChars),
            options.testFlag(sscoIgnoreWordsWithNumbers), options.testFlag(sscoTrimApostrophes)};
}

} // namespace

TfrmQuillstep::TfrmQuillstep(const QString &appFolder, TMainWindowSeams seams, QWidget *parent)
    : QMainWindow(parent), m_ownCredentials(seams.credentials ? nullptr : std::make_unique<TKeychainStore>()),
      m_state(std::make_unique<TProgramState>(
          WithTrailingSeparator(appFolder), seams.credentials ? seams.credentials : m_ownCredentials.get())),
      m_page(CreateEntryPage(m_state->appFolder + u"recovery.blog"_s)), state(*m_state),
      settings(m_state->settings), spellFlags(m_state->spellFlags), dictionaryRead(m_state->dictionaryRead),
      styleSheet(m_state->styleSheet), accounts(m_state->accounts), addressBook(m_state->addressBook),
      credentials(m_state->credentials), AppFolder(m_state->appFolder), entryPage(*m_page),
      blogChanged(m_page->blogChanged), draftFileName(m_page->draftFileName),
      m_prompts(seams.prompts ? seams.prompts : &DefaultPrompts()),
      m_showOptions(std::move(seams.showOptions)), m_insertDialog(std::move(seams.insertDialog)),
      m_copiesDialog(std::move(seams.copiesDialog)), m_openPostDialog(std::move(seams.openPostDialog))
{
    setObjectName(u"frmQuillstep"_s);
    setWindowTitle(u"Quillstep"_s);
    resize(DesignWidth, DesignHeight);
    KeepOnScreen(this); // its frame too, once a window manager has added one

    CreatePages();
    commands = new TCommands(*this, *m_page);
    TakePartNames();
    help = new THelpCommands(*this, Prompts(), seams.helpFolders);
    ConnectCommands();
    CreateComforts();
    CreatePreviewBeside();
    CreatePublishing();
    spellcheck = new TSpellChecker(this);
    spellEditor = new TSpellEditor(*spellcheck, this);
    // The underlining starts once the window is on screen (FirstFrameDrawn).
    spellEditor->HoldContinuousCheck(true);
    m_state->spellChecker = spellcheck;
    // The spell check changes the entry, which is locked while it is being posted.
    commands->canSpellCheck = [this] {
        return spellEditor && spellEditor->CanCheck() && !(publishing && publishing->publisher.Running());
    };

    m_state->onLogNote = [this](const QString &note) { WriteLog(note, 0, TLogColour::Red); };
    m_state->onMessage = [this](const QString &text) { Prompts().Message(this, u"Quillstep"_s, text); };
    if (seams.created)
        seams.created(*this);
    FormCreate();
    comforts->SettingsRead();
    previewBeside->SettingsRead();
    commands->UpdateCommands();
}

TfrmQuillstep::~TfrmQuillstep()
{
    FormDestroy();
    // Destroying the child widgets moves the focus; that must not reach this half-destroyed window.
    disconnect(qApp, &QApplication::focusChanged, commands, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Building and wiring

void TfrmQuillstep::CreatePages()
{
    pcTabs = new QTabWidget(this);
    pcTabs->setObjectName(u"pcTabs"_s);
    pcTabs->setDocumentMode(true);
    TabSheet1 = m_page;
    pcTabs->addTab(TabSheet1, Picture(u"accessories-text-editor"_s), tr("Blog Entry"));

    // A tab page that one widget fills; the widget takes the tab's caption as its accessible name.
    const auto addTab = [this](const QString &name, QWidget *content, const QString &contentName,
                               const QString &picture, const QString &caption) {
        auto *sheet = new QWidget;
        sheet->setObjectName(name);
        auto *layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        content->setObjectName(contentName);
        content->setAccessibleName(caption);
        layout->addWidget(content);
        pcTabs->addTab(sheet, Picture(picture), caption);
        return sheet;
    };
    wbPreview = new TPreviewPane;
    connect(wbPreview, &TPreviewPane::logMessage, this,
            [this](const QString &message, int level, TLogColour colour) {
                if (!previewBeside || previewBeside->pane->ErrorText() != message)
                    WriteLog(message, level, colour);
            });
    connect(wbPreview, &TPreviewPane::previewAsChanged, this, [this] {
        Guard([this] {
            TabSheet2Show();
            // The preview beside the editor shows the same choice.
            previewBeside->pane->FollowChoiceOf(*wbPreview);
            previewBeside->RefreshNow();
        });
    });
    TabSheet2 = addTab(u"TabSheet2"_s, wbPreview, u"wbPreview"_s, u"document-print-preview"_s, tr("Preview"));
    txtLog = new TLogPane;
    TabSheet3 = addTab(u"TabSheet3"_s, txtLog, u"txtLog"_s, u"text-x-generic"_s, tr("Log Window"));
    setCentralWidget(pcTabs);

    connect(pcTabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (pcTabs->widget(index) == TabSheet2)
            Guard([this] { TabSheet2Show(); });
    });

    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    StatusBar1->setMinimumWidth(1);
    StatusBar1->setMaximumWidth(500);
    StatusBar1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    StatusBar1->setAccessibleName(tr("Status"));
    statusBar()->addWidget(StatusBar1, 1);
    statusBar()->setSizeGripEnabled(true);
    statusBar()->setAccessibleName(tr("Status bar"));
    if (auto *grip = statusBar()->findChild<QSizeGrip *>())
        grip->setAccessibleName(tr("Window size grip"));
    menuBar()->setAccessibleName(tr("Menu bar"));
    NameTabPages(pcTabs);

    connect(m_page, &TEntryPage::bodyEdited, this, [this] { SetStatusText(tr("Editing Blog")); });
    connect(m_page, &TEntryPage::logLine, this, &TfrmQuillstep::WriteLog);
    connect(m_page->btnMusic, &QToolButton::clicked, this, [this] { Guard([this] { btnMusicClick(); }); });
}

TPictureContext TfrmQuillstep::PictureContext()
{
    return {PicturesFolder(AppFolder), settings.pictureLongestSide, settings.pictureJpegQuality, m_prompts,
            this};
}

void TfrmQuillstep::TakePartNames()
{
    static_cast<TEntryControls &>(*this) = *m_page;
    static_cast<TCommandControls &>(*this) = *commands;
}

void TfrmQuillstep::ConnectCommands()
{
    connect(FileNew, &QAction::triggered, this, [this] { Guard([this] { New1Click(); }); });
    connect(FileOpen1, &QAction::triggered, this, [this] { Guard([this] { FileOpen1Execute(); }); });
    connect(fileSave, &QAction::triggered, this, [this] { Guard([this] { fileSaveExecute(); }); });
    connect(FileSaveAs1, &QAction::triggered, this, [this] { Guard([this] { FileSaveAs1Execute(); }); });
    connect(FileExit1, &QAction::triggered, this, &QWidget::close);

    connect(EditUndo1, &QAction::triggered, this, [this] { Guard([this] { EditUndo1Execute(); }); });
    connect(EditRedo1, &QAction::triggered, this, [this] { Guard([this] { EditRedo1Execute(); }); });
    connect(EditCut1, &QAction::triggered, this, [this] { Guard([this] { commands->Cut(); }); });
    connect(EditCopy1, &QAction::triggered, this, [this] { Guard([this] { commands->Copy(); }); });
    connect(EditPaste1, &QAction::triggered, this, [this] { Guard([this] { commands->Paste(); }); });
    connect(EditSelectAll1, &QAction::triggered, this, [this] { Guard([this] { commands->SelectAll(); }); });

    for (QAction *command : {formatBold, formatItalic, formatUnderline, formatBullet, formatList, alineLeft,
                             alineCenter, alineRight, alineJustify})
        connect(command, &QAction::triggered, this,
                [this, command] { Guard([this, command] { FormatClick(command); }); });
    for (QAction *command : {header1, header2, header3, header4, header5, Header6, header7, header8})
        connect(command, &QAction::triggered, this,
                [this, command] { Guard([this, command] { H11Click(command); }); });
    connect(formatLink, &QAction::triggered, this,
            [this] { Guard([this] { formatLinkExecute(txtBlog, this, m_insertDialog); }); });
    connect(formatImage, &QAction::triggered, this, [this] {
        Guard([this] {
            const TPictureContext pictures = PictureContext();
            formatImageExecute(txtBlog, this, m_insertDialog, &pictures);
        });
    });
    connect(txtBlog, &TBlogEditor::picturesDropped, this, [this](const QStringList &paths) {
        Guard([this, &paths] { InsertPictureFiles(txtBlog, PictureContext(), paths); });
    });
    connect(txtBlog, &TBlogEditor::picturePasted, this, [this](const QImage &image) {
        Guard([this, &image] { InsertPastedPicture(txtBlog, PictureContext(), image); });
    });
    connect(actSpellCheck, &QAction::triggered, this, [this] { Guard([this] { actSpellCheckExecute(); }); });
    connect(actEntryFields, &QAction::triggered, this, [this](bool checked) {
        Guard([this, checked] {
            m_page->SetFieldsShown(checked);
            m_fieldsShownChosen = checked;
        });
    });
    connect(m_page, &TEntryPage::fieldsShownChanged, actEntryFields, &QAction::setChecked);
    connect(actMarkdown, &QAction::triggered, this, [this](bool checked) {
        Guard([this, checked] { m_page->SetFormat(checked ? EntryFormat::Markdown : EntryFormat::Html); });
    });
    connect(m_page, &TEntryPage::formatChanged, actMarkdown,
            [this](EntryFormat format) { actMarkdown->setChecked(format == EntryFormat::Markdown); });

    connect(mnuPostandpublish->menuAction(), &QAction::triggered, this,
            [this] { Guard([this] { mnuPostandpublishClick(); }); });
    connect(tbPost, &QToolButton::clicked, this, [this] { Guard([this] { tbPostClick(); }); });
    connect(tbPandP, &QToolButton::clicked, this, [this] { Guard([this] { tbPandPClick(); }); });

    const std::pair<QAction *, int> optionPages[] = {{mnuAccounts, 0}, {mnuAddressBook, 1}, {mnuOptions, 2}};
    for (const auto &[action, page] : optionPages) {
        const int pageIndex = page;
        connect(action, &QAction::triggered, this,
                [this, pageIndex] { Guard([this, pageIndex] { ShowOptions(pageIndex); }); });
    }
    connect(mnuAbout, &QAction::triggered, this, [this] { Guard([this] { ShowAbout(); }); });
    connect(mnuUserGuide, &QAction::triggered, this, [this] { Guard([this] { help->ShowHelpFor(this); }); });
    connect(txtLog, &QPlainTextEdit::selectionChanged, commands, &TCommands::ScheduleUpdate);
}

void TfrmQuillstep::ShowAbout()
{
    if (!aboutWindow) {
        aboutWindow = new TfrmAbout(this);
        aboutWindow->setAttribute(Qt::WA_DeleteOnClose);
    }
    aboutWindow->show();
    aboutWindow->raise();
    aboutWindow->activateWindow();
}

void TfrmQuillstep::CreateComforts()
{
    comforts = new TEditorComforts(*this, *m_page, settings, *mnuEdit, *mnuBlog, *FileSaveAs1);
    comforts->openDraft = [this](const QString &fileName) { OpenRecentDraft(fileName); };
    comforts->status = [this](const QString &text) { SetStatusText(text); };
    comforts->guard = [this](const std::function<void()> &body) { Guard(body); };
}

void TfrmQuillstep::CreatePreviewBeside()
{
    previewBeside = new TPreviewBeside(*m_page, settings, *mnuTools, this);
    previewBeside->refresh = [this](TPreviewPane &pane) { ShowPreviewIn(pane); };
    previewBeside->guard = [this](const std::function<void()> &body) { Guard(body); };
    // Shown from the start, the preview beside the editor starts its web view after the first frame.
    previewBeside->Hold(true);
    TPreviewPane *pane = previewBeside->pane;
    // Why the web view cannot start is said once, by whichever preview tried first.
    connect(pane, &TPreviewPane::logMessage, this,
            [this](const QString &message, int level, TLogColour colour) {
                if (wbPreview->ErrorText() != message)
                    WriteLog(message, level, colour);
            });
    connect(pane, &TPreviewPane::previewAsChanged, this, [this] {
        Guard([this] {
            // The Preview tab shows the same choice the next time it is shown.
            wbPreview->FollowChoiceOf(*previewBeside->pane);
            previewBeside->RefreshNow();
        });
    });
}

void TfrmQuillstep::CreatePublishing()
{
    publishing = new TPublishWindow(
        {*this,
         Prompts(),
         *m_state,
         *mnuPost,
         *mnuPostandpublish,
         // The commands that start a run, or change the entry, the accounts or the address book
         // it works on.
         {tbPost, tbPandP, mnuPost->menuAction(), mnuPostandpublish->menuAction(), FileNew, FileOpen1,
          mnuAccounts, mnuAddressBook, mnuOptions, actSpellCheck, formatLink, formatImage, actOpenFromBlog,
          actUpdateCopies, actDeleteCopies, actPostFailed, actHistory, actMarkdown,
          comforts->mnuRecentDrafts->menuAction()},
         *actStop,
         *statusBar(),
         [this](bool locked) { m_page->SetLocked(locked); },
         [this](const QString &message, int level, TLogColour colour) { WriteLog(message, level, colour); },
         [this](const QString &text) { SetStatusText(text); },
         [this] { ClearEntry(); },
         [this](int page) { ShowOptions(page); }});
    publishing->discoverForMenu = [this] { mnuPostandpublishClick(); };
    publishing->targets.entryTitle = [this] { return txtTitle->text(); };
    publishing->targets.entryCategories = [this] { return m_page->Entry().categories; };
    publishing->targets.entryTags = [this] { return m_page->Entry().tags; };
    publishing->targets.entryHasPictures = [this] {
        return !LocalPictureAddresses(m_page->Entry().body).isEmpty();
    };
    publishing->targets.onBlogItem = [this](QAction *item, bool publish) {
        if (publish)
            mnuPostandPublishBlogClick(item);
        else
            mnuPostBlogClick(item);
    };
    for (QMenu *menu : {mnuPost, mnuPostandpublish})
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { publishing->PostMenuAboutToShow(menu); });

    postedEntry =
        new TPostedEntryCommands({*this, Prompts(), *m_state, publishing->publisher, *actUpdateCopies,
                                  *actDeleteCopies, *actPostFailed, [this] { return m_page->Entry(); },
                                  m_copiesDialog, [this] { return AskToSaveChanges(tr("New blog")); },
                                  [this](const TEntry &entry) {
                                      m_page->ShowPosted(entry);
                                      // The entry is no draft: saving it asks for a file.
                                      draftFileName.clear();
                                  },
                                  [this](const QString &text) { SetStatusText(text); }});
    // After a posting run the editor holds the entry just posted.
    publishing->publisher.entryRecorded = [this](qint64 entryId) {
        postedEntry->Remember(entryId);
        postedEntry->HistoryChanged();
    };
    // A post of the entry in the editor asks about the blogs that hold a copy of it already.
    publishing->publisher.postedEntry = [this] { return postedEntry->EntryId(); };
    // Once every blog has the entry as it is, New and Exit do not ask to save it.
    publishing->publisher.entryKept = [this] { m_page->DropChanges(); };
    postedEntry->runOpenDialog = m_openPostDialog;
    connect(actOpenFromBlog, &QAction::triggered, this, [this] {
        Guard([this] {
            postedEntry->OpenFromBlogExecute();
            CloseIfRequested();
        });
    });
    connect(actUpdateCopies, &QAction::triggered, this,
            [this] { Guard([this] { postedEntry->UpdateCopiesExecute(); }); });
    connect(actDeleteCopies, &QAction::triggered, this,
            [this] { Guard([this] { postedEntry->DeleteCopiesExecute(); }); });
    connect(actHistory, &QAction::triggered, this,
            [this] { Guard([this] { postedEntry->HistoryExecute(); }); });
    connect(actPostFailed, &QAction::triggered, this,
            [this] { Guard([this] { postedEntry->PostFailedExecute(); }); });
}

// ---------------------------------------------------------------------------------------------
// Start-up and shut-down

void TfrmQuillstep::FormCreate()
{
    openDialogFileName = u"draft.blog"_s;
    saveDialogFileName = u"draft.blog"_s;

    LoadStoredFiles();
    SpellCheckSetup();
    actSpellCheckUpdate();
    Guard([this] { OfferRecovery(); });

    if (accounts.empty())
        Guard([this] { ShowOptions(0); });
}

void TfrmQuillstep::SpellCheckSetup()
{
    // Without a dictionary element in the configuration the checker starts with the default
    // options; with one, the stored flags replace the four user flags of the default set.
    spellcheck->SetOptions(dictionaryRead ? WithUserFlags(DefaultSpellOptions, spellFlags)
                                          : DefaultSpellOptions);
    spellEditor->SetEditor(txtBlog);
    spellEditor->OnMessage = [this](const QString &text) {
        Prompts().Message(this, QGuiApplication::applicationDisplayName(), text);
    };
    // The shipped dictionaries are read from the shipped data folder (the program's own folder
    // when run from the build folder); the user word lists always live beside the stored files.
    const QString userFolder = AppFolder + u"dict/"_s;
    const QString shipped = ShippedDataFolder();
    const QString dictionaryFolder = shipped.isEmpty() ? userFolder : shipped + u"dict/"_s;
    SpellDictionarySetup(*spellcheck, dictionaryFolder, userFolder, settings.dictionary);
    spellFlags = UserFlagsOf(spellcheck->Options());
}

void TfrmQuillstep::LoadStoredFiles()
{
    // A stored file that cannot be read is left as it is for the run: written over at exit, it
    // would lose what it holds.
    Guard([this] { m_state->LoadStyleSheet(); });
    Guard([this] { m_state->LoadAddressBook(); });
    if (!addressBook)
        addressBook = std::make_unique<TAddressBook>();
    m_page->FillAddressCompletion(addressBook.get());

    // Without stored bounds the window opens centred at its design size.
    CentreOnScreen();
    TWindowLayout layout{{x(), y(), width(), height(), false}, m_page->BandLayouts(), {}};
    const QString configFile = m_state->ConfigurationFileName();
    if (TextFile::IsNotRegularFile(configFile)) {
        // Never opened: a named pipe would hold the start until something writes into it.
        m_state->KeepConfiguration();
        Prompts().Error(this, EFileError::CannotOpen(configFile, EFileError::NotRegularReason()).Message() +
                                  KeptFileNote(tr("The settings file"), tr("the settings and accounts")));
    } else if (QFileInfo::exists(configFile)) {
        Guard([&] { m_state->ReadConfiguration(layout); });
    }
    if (layout.bounds.read) {
        const QRect bounds = FitToScreens(layout.bounds.left, layout.bounds.top, layout.bounds.width,
                                          layout.bounds.height, AvailableScreenAreas(), minimumSizeHint());
        move(bounds.topLeft());
        resize(bounds.size());
        m_boundsRestored = true;
    }
    m_page->ApplyBandLayouts(layout.bands);
    // The band of categories, tags, excerpt and publish date: as the user last chose, or else
    // shown only when an account speaks an interface that carries them, so that for the others
    // the window is as it always was.
    m_fieldsShownChosen = layout.fieldsShown;
    if (m_fieldsShownChosen ? *m_fieldsShownChosen
                            : std::any_of(accounts.begin(), accounts.end(), [](const auto &account) {
                                  return account->blogInterface != BlogInterface::Blogger;
                              }))
        m_page->SetFieldsShown(true);

    m_state->MarkLoaded();

    const QString startDraft = AppFolder + u"draft.blog"_s;
    if (settings.loadOnStart && QFileInfo::exists(startDraft)) {
        openDialogFileName = startDraft;
        Guard([this] { LoadDraft(); });
    }
}

void TfrmQuillstep::FormDestroy()
{
    PrepareToEnd();
    Guard([this] { SaveStoredFiles(); });
}

void TfrmQuillstep::EndForSignal()
{
    // A post under way is recorded as it stands: its copy on the wire may reach the blog.
    if (publishing)
        publishing->publisher.RecordUnfinishedRun();
    // A desktop that is logging out follows up with SIGKILL: a keyring that does not answer at
    // once is not waited for (the passwords it would take stay where they are).
    if (credentials)
        credentials->LimitWait(std::chrono::milliseconds(1500));
    PrepareToEnd();
    if (!m_state->StoredFilesLoaded())
        return;
    try {
        SaveStoredFiles();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
}

void TfrmQuillstep::PrepareToEnd()
{
    // An entry still changed here was not given up by the user (the program was told to end, or
    // the window was destroyed without closing): its recovery copy is brought up to date.
    m_page->KeepRecoveryCopy();
    m_state->BeginEnding();
    // A window closed before its passwords were read must not save empty ones over them.
    m_state->ReadSavedPasswords();
}

TWindowLayout TfrmQuillstep::Layout() const
{
    return {{x(), y(), width(), height(), true},
            m_page->BandLayouts(),
            m_fieldsShownChosen ? std::optional<bool>(m_page->FieldsShown()) : std::nullopt};
}

void TfrmQuillstep::SaveStoredFiles()
{
    m_state->SaveStoredFiles(Layout());
}

bool TfrmQuillstep::SavedPasswordsPending() const
{
    return m_state->SavedPasswordsPending();
}

void TfrmQuillstep::OfferRecovery()
{
    if (!recovery->Exists())
        return;
    const auto answer = m_prompts->Question(
        this, u"Quillstep"_s,
        tr("An entry that was not saved was kept when the program last ended. Do you want to restore it?"),
        QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes) {
        recovery->Discard();
        return;
    }
    m_page->Restore(recovery->Load());
    SetStatusText(tr("Restored the unsaved entry"));
    WriteLog(tr("Restored the unsaved entry from %1").arg(recovery->FileName()), 0, TLogColour::Value10);
}

void TfrmQuillstep::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    m_page->SetLaidOut();
    // The work the first frame does not need is done in the event-loop turn after that frame was
    // drawn, which happens when the window system first exposes the window.
    if (!m_watchingFirstExpose) {
        m_watchingFirstExpose = true;
        if (QWindow *window = windowHandle())
            window->installEventFilter(this);
        else
            QMetaObject::invokeMethod(this, &TfrmQuillstep::FirstFrameDrawn, Qt::QueuedConnection);
    }
}

void TfrmQuillstep::FirstFrameDrawn()
{
    // The window manager's picture of the window: drawn from an SVG at several sizes, so it is
    // handed over once the window's own first frame is on screen.
    setWindowIcon(ProgramPicture());
    Guard([this] {
        // The entry's unknown words are underlined from now on (the first check reads the word
        // list). The spelling suggestions are built on a worker thread, so the first Spell Check
        // finds them ready; the saved passwords are read meanwhile.
        spellEditor->HoldContinuousCheck(false);
        previewBeside->Hold(false);
        spellcheck->PrepareSuggestionsInBackground();
        m_state->ReadSavedPasswords();
    });
}

bool TfrmQuillstep::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
        // Queued: the window draws its frame for this event first.
        QMetaObject::invokeMethod(this, &TfrmQuillstep::FirstFrameDrawn, Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmQuillstep::CentreOnScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen) {
        resize(DesignWidth, DesignHeight);
        return;
    }
    const QRect area = screen->availableGeometry();
    const QSize size = ComfortableWindowSize(area);
    resize(size);
    move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

std::vector<TBandLayout> TfrmQuillstep::BandLayouts() const
{
    return m_page->BandLayouts();
}

void TfrmQuillstep::ApplyBandLayouts(const std::vector<TBandLayout> &layouts)
{
    m_page->ApplyBandLayouts(layouts);
}

// ---------------------------------------------------------------------------------------------
// Log and status line

void TfrmQuillstep::WriteLog(const QString &message, int level, TLogColour colour)
{
    if (level > settings.logLevel)
        return;
    txtLog->AppendLine(message, colour);
}

void TfrmQuillstep::SetStatusText(const QString &text)
{
    // Every keystroke in the entry says "Editing Blog" again; only a change is shown.
    if (text == StatusBar1->text())
        return;
    StatusBar1->setText(text);
    // The panel's accessible name says what it is ("Status"); screen readers read what it says
    // from its description.
    StatusBar1->setAccessibleDescription(text);
}

QString TfrmQuillstep::StatusText() const
{
    return StatusBar1->text();
}

// ---------------------------------------------------------------------------------------------
// Drafts

void TfrmQuillstep::SaveDraft(const QString &fileName)
{
    m_page->SaveDraft(fileName);
    comforts->NoteDraft(draftFileName);
    SetStatusText(tr("Saved blog to file"));
    WriteLog(tr("Saved blog to %1").arg(draftFileName), 0, TLogColour::Value10);
}

void TfrmQuillstep::LoadDraft()
{
    m_page->LoadDraft(openDialogFileName);
    if (postedEntry)
        postedEntry->Forget();
    SetStatusText(tr("Loaded blog from file"));
    WriteLog(tr("Loaded blog from %1").arg(draftFileName), 0, TLogColour::Value10);
}

bool TfrmQuillstep::AskToSaveChanges(const QString &caption, bool onlyIfSaved)
{
    if (!blogChanged)
        return true;
    const auto answer =
        m_prompts->Question(this, caption, tr("Blog has changed, do you want to save changes?"),
                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Yes) {
        if (!draftFileName.isEmpty())
            fileSaveExecute();
        else
            FileSaveAs1Execute();
        // New and Open go on whether or not anything was saved; closing the window does not
        // throw away an entry whose save dialog was cancelled.
        return !onlyIfSaved || !blogChanged;
    }
    return true;
}

void TfrmQuillstep::New1Click()
{
    if (!AskToSaveChanges(tr("New blog")))
        return;
    ClearEntry();
}

void TfrmQuillstep::ClearEntry()
{
    m_page->Clear();
    if (postedEntry)
        postedEntry->Forget();
}

void TfrmQuillstep::FileOpen1Execute()
{
    const QString chosen =
        m_prompts->OpenFileName(this, {tr("Load Blog"), DraftFilter(), openDialogFileName, u"blog"_s});
    if (chosen.isEmpty())
        return;
    openDialogFileName = WithDraftSuffix(chosen);
    FileOpen1Accept();
}

void TfrmQuillstep::FileOpen1Accept()
{
    if (!AskToSaveChanges(tr("New blog")))
        return;
    LoadDraft();
    comforts->NoteDraft(draftFileName);
}

void TfrmQuillstep::OpenStartFile(const QString &fileName)
{
    Guard([this, &fileName] {
        openDialogFileName = QFileInfo(fileName).absoluteFilePath();
        FileOpen1Accept();
    });
}

void TfrmQuillstep::OpenRecentDraft(const QString &fileName)
{
    if (!QFileInfo::exists(fileName)) {
        comforts->ForgetDraft(fileName);
        SetStatusText(
            tr("The draft %1 no longer exists; it was removed from the recent drafts").arg(fileName));
        return;
    }
    openDialogFileName = fileName;
    FileOpen1Accept();
}

void TfrmQuillstep::fileSaveExecute()
{
    if (!draftFileName.isEmpty())
        SaveDraft(draftFileName);
    else
        FileSaveAs1Execute();
}

void TfrmQuillstep::FileSaveAs1Execute()
{
    const QString chosen =
        m_prompts->SaveFileName(this, {QString(), DraftFilter(), saveDialogFileName, u"blog"_s});
    if (chosen.isEmpty())
        return;
    saveDialogFileName = WithDraftSuffix(chosen);
    FileSaveAs1Accept();
}

void TfrmQuillstep::FileSaveAs1Accept()
{
    SaveDraft(saveDialogFileName);
}

void TfrmQuillstep::EditUndo1Execute()
{
    commands->Undo();
}

void TfrmQuillstep::EditRedo1Execute()
{
    commands->Redo();
}

// ---------------------------------------------------------------------------------------------
// Options, posting, preview, now playing, spelling

void TfrmQuillstep::ShowOptions(int page)
{
    m_state->ReadSavedPasswords();
    if (m_showOptions) {
        m_showOptions(page);
        return;
    }
    TOptionsContext context{accounts, *addressBook, settings, styleSheet, spellFlags, Prompts()};
    context.clearBlogs = [this] { ClearBlogs(); };
    context.forgetSavedPassword = [this](const TCredentialKey &key) { m_state->ForgetSavedPassword(key); };
    context.fillAddressCompletion = [this] { m_page->FillAddressCompletion(addressBook.get()); };
    context.listDictionaries = [this] { return spellcheck->ListDictionaries(); };
    context.openDictionary = [this](const QString &name) {
        if (!spellcheck->HasDictionary(name))
            return;
        // Words added since the last write would be lost with the open list.
        if (spellcheck->Modified())
            spellcheck->WriteUserWords();
        spellcheck->DiscardWords();
        spellcheck->OpenDictionaryByName(name);
    };
    context.dictionaryOpen = [this] { return spellcheck->OpenDictionary(); };
    context.spellingApplied = [this](bool) {
        spellcheck->SetOptions(WithUserFlags(BaseSpellOptions, spellFlags));
        actSpellCheckUpdate();
    };
    if (::ShowOptions(context, page, this) == QDialog::Accepted)
        SaveStoredFiles();
}

void TfrmQuillstep::tbPostClick()
{
    m_state->ReadSavedPasswords();
    publishing->publisher.PostToChosenBlogs(m_page->Entry(), false);
    CloseIfRequested();
}

void TfrmQuillstep::tbPandPClick()
{
    m_state->ReadSavedPasswords();
    publishing->publisher.PostToChosenBlogs(m_page->Entry(), true);
    CloseIfRequested();
}

void TfrmQuillstep::mnuPostandpublishClick()
{
    m_state->ReadSavedPasswords();
    publishing->publisher.DiscoverForPostMenu();
    CloseIfRequested();
}

void TfrmQuillstep::mnuPostBlogClick(QAction *item)
{
    publishing->publisher.PostToBlog(m_page->Entry(), TPostTargets::BlogOf(item), false);
    CloseIfRequested();
}

void TfrmQuillstep::mnuPostandPublishBlogClick(QAction *item)
{
    publishing->publisher.PostToBlog(m_page->Entry(), TPostTargets::BlogOf(item), true);
    CloseIfRequested();
}

void TfrmQuillstep::CloseIfRequested()
{
    if (!publishing->closeRequested || publishing->publisher.Running())
        return;
    publishing->closeRequested = false;
    close();
}

void TfrmQuillstep::ClearBlogs()
{
    publishing->publisher.ClearBlogs();
}

void TfrmQuillstep::closeEvent(QCloseEvent *event)
{
    if (publishing && publishing->publisher.Running()) {
        // Nothing is destroyed under a running transfer: the window closes once the run has
        // ended, which Stop makes quick.
        event->ignore();
        if (publishing->closeRequested)
            return;
        bool quit = false;
        Guard([this, &quit] {
            quit = Prompts().Question(this, u"Quillstep"_s, tr("A post is under way. Stop it and quit?"),
                                      QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
        });
        if (!quit)
            return;
        if (publishing->publisher.Running()) {
            publishing->closeRequested = true;
            actStop->trigger();
        } else {
            // The run ended while the question was open.
            QTimer::singleShot(0, this, &QWidget::close);
        }
        return;
    }
    // Exit, the close button and Alt+F4 ask about a changed entry as New does.
    bool proceed = false;
    Guard([this, &proceed] { proceed = AskToSaveChanges(u"Quillstep"_s, true); });
    if (!proceed) {
        event->ignore();
        return;
    }
    // The user chose not to keep the changes: no recovery copy either.
    m_page->DropChanges();
    QMainWindow::closeEvent(event);
}

void TfrmQuillstep::TabSheet2Show()
{
    ShowPreviewIn(*wbPreview);
}

void TfrmQuillstep::ShowPreviewIn(TPreviewPane &pane)
{
    const TEntry entry = m_page->Entry();
    // "Preview as" offers the accounts once one of them speaks an interface with fields of its own.
    QStringList accountNames;
    bool richer = false;
    for (const auto &account : accounts) {
        accountNames << account->name;
        richer = richer || account->blogInterface != BlogInterface::Blogger;
    }
    pane.SetPreviewChoices(accountNames, richer);
    const int chosen = pane.PreviewAccount();
    const QString path =
        chosen >= 0 && size_t(chosen) < accounts.size()
            ? WriteCopyPreviewPage(AppFolder, entry, *accounts[size_t(chosen)], styleSheet, *addressBook)
            : WritePreviewPage(AppFolder, entry.title, BodyAsHtml(entry), styleSheet, *addressBook);
    pane.ShowFile(path);
}

void TfrmQuillstep::FormatClick(QAction *command)
{
    if (const TMarkupCommand *markup = FindMarkupCommand(command->objectName()))
        ApplyMarkupCommand(txtBlog, *markup);
}

void TfrmQuillstep::H11Click(QAction *command)
{
    ApplyMarkupCommand(txtBlog, HeadingCommand(command->data().toInt()));
}

void TfrmQuillstep::btnMusicClick()
{
    const TNowPlaying playing = QueryNowPlaying();
    // The log line shows only at a high log level; the status line tells the user in any case.
    switch (playing.kind) {
    case TNowPlaying::NotRunning:
    case TNowPlaying::NotPlaying: {
        const QString text = QCoreApplication::translate("NowPlaying", playing.kind == TNowPlaying::NotRunning
                                                                           ? NowPlayingNotRunningSource
                                                                           : NowPlayingNotPlayingSource);
        WriteLog(text, NowPlayingLogLevel, NowPlayingLogColour);
        SetStatusText(text);
        break;
    }
    case TNowPlaying::Playing:
        txtMusic->setText(playing.music);
        break;
    }
}

void TfrmQuillstep::actSpellCheckExecute()
{
    ::actSpellCheckExecute(this, *spellEditor, [this](const QString &text) {
        Prompts().Message(this, QGuiApplication::applicationDisplayName(), text);
    });
    SetStatusText(tr("Spell check complete"));
}

void TfrmQuillstep::actSpellCheckUpdate()
{
    commands->UpdateSpellCheck();
}
