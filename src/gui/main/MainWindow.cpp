#include "gui/main/MainWindow.h"

#include "gui/main/AddressCompletion.h"
#include "gui/widgets/Band.h"
#include "gui/widgets/BlogEditor.h"
#include "gui/main/LogPane.h"
#include "gui/widgets/Pictures.h"
#include "gui/main/RecoveryDraft.h"
#include "gui/main/StoredFileNotices.h"
#include "gui/main/WindowPlacement.h"
#include "core/edit/NowPlaying.h"
#include "core/edit/SpellChecker.h"
#include "gui/edit/SpellEditor.h"
#include "gui/edit/SpellingDialog.h"
#include "gui/edit/InsertDialog.h"
#include "gui/edit/MarkupCommands.h"
#include "gui/options/OptionsContext.h"
#include "gui/options/OptionsDialog.h"
#include "core/publish/PreviewPage.h"
#include "gui/publish/PreviewPane.h"
#include "gui/main/PublishWindow.h"
#include "core/store/AddressBook.h"
#include "core/store/CredentialStore.h"
#include "core/store/DamagedCopy.h"
#include "core/store/DraftFile.h"
#include "core/common/FileError.h"
#include "core/common/TextFile.h"
#include "core/store/BloggerAccount.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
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

const QString DraftFilter = u"Quillstep Drafts (*.blog)"_s;

// Design layout of the bands: tool bar and title on the first row, mood and music on the second.
std::vector<BandLayout> DesignBandLayouts()
{
    return {{0, 273, true, false}, {1, 305, false, false}, {2, 580, true, false}};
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

// A command with caption, tooltip and description (the two halves of its hint), picture and shortcut.
QAction *MakeCommand(QObject *owner, const char *name, const QString &caption, const QString &tooltip,
                     const QString &description, int picture, const QKeySequence &shortcut = {})
{
    auto *action = new QAction(caption, owner);
    action->setObjectName(QLatin1StringView(name));
    if (!tooltip.isEmpty())
        action->setToolTip(tooltip);
    action->setStatusTip(description);
    if (picture >= 0)
        action->setIcon(MenuPicture(picture));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

// The four stored spelling flags on top of the rest of an option set.
TSpellCheckOptions WithUserFlags(TSpellCheckOptions options, const SpellFlags &flags)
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

SpellFlags UserFlagsOf(TSpellCheckOptions options)
{
    return {options.testFlag(sscoAutoSpellCheck), options.testFlag(sscoIgnoreSingleChars),
            options.testFlag(sscoIgnoreWordsWithNumbers), options.testFlag(sscoTrimApostrophes)};
}

} // namespace

TfrmQuillstep::TfrmQuillstep(const QString &appFolder, MainWindowSeams seams, QWidget *parent)
    : QMainWindow(parent)
    , m_prompts(seams.prompts ? seams.prompts : &DefaultPrompts())
    , m_showOptions(std::move(seams.showOptions))
    , m_insertDialog(std::move(seams.insertDialog))
{
    if (seams.credentials) {
        credentials = seams.credentials;
    } else {
        m_ownCredentials = std::make_unique<TKeychainStore>();
        credentials = m_ownCredentials.get();
    }
    PrepareIconTheme();
    setObjectName(u"frmQuillstep"_s);
    setWindowTitle(u"Quillstep"_s);
    setWindowIcon(ProgramPicture());
    resize(DesignWidth, DesignHeight);

    m_updateTimer = new QTimer(this);
    m_updateTimer->setSingleShot(true);
    m_updateTimer->setInterval(0);
    connect(m_updateTimer, &QTimer::timeout, this, &TfrmQuillstep::UpdateCommands);

    CreateCommands();
    CreatePages();
    CreateMenus();
    ReleaseEditorKeys();
    ConnectChangeEvents();
    publishing = new TPublishWindow(*this);
    spellcheck = new TSpellChecker(this);
    spellEditor = new TSpellEditor(*spellcheck, this);

    AppFolder = WithTrailingSeparator(appFolder);
    recovery = new TRecoveryDraft(AppFolder + u"recovery.blog"_s, [this] { return CurrentDraft(); }, this);
    recovery->onError = [this](const QString &message) {
        WriteLog(u"The recovery copy of the entry could not be written: "_s + message, 0, LogColours::Red());
    };
    if (seams.created)
        seams.created(*this);
    FormCreate();
    UpdateCommands();
}

TfrmQuillstep::~TfrmQuillstep()
{
    FormDestroy();
    // Destroying the child widgets moves the focus; that must not reach this half-destroyed window.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Commands and menus

void TfrmQuillstep::CreateCommands()
{
    FileNew = MakeCommand(this, "FileNew", u"New"_s, u"New"_s, u"Starts a new Blog entry"_s, 0, QKeySequence(u"Ctrl+N"_s));
    FileOpen1 = MakeCommand(this, "FileOpen1", u"&Open..."_s, u"Open"_s, u"Opens an existing file"_s, 2, QKeySequence(u"Ctrl+O"_s));
    fileSave = MakeCommand(this, "fileSave", u"Save"_s, u"Save"_s, u"Saves the current entry"_s, 1, QKeySequence(u"Ctrl+S"_s));
    FileSaveAs1 = MakeCommand(this, "FileSaveAs1", u"Save &As..."_s, u"Save As"_s, u"Saves the active file with a new name"_s, 30, QKeySequence(u"F12"_s));
    FileExit1 = MakeCommand(this, "FileExit1", u"E&xit"_s, u"Exit"_s, u"Quits the application"_s, 43);
    FileExit1->setMenuRole(QAction::QuitRole);

    EditCut1 = MakeCommand(this, "EditCut1", u"Cu&t"_s, u"Cut"_s, u"Cuts the selection and puts it on the Clipboard"_s, 16, QKeySequence(u"Ctrl+X"_s));
    EditCopy1 = MakeCommand(this, "EditCopy1", u"&Copy"_s, u"Copy"_s, u"Copies the selection and puts it on the Clipboard"_s, 17, QKeySequence(u"Ctrl+C"_s));
    EditPaste1 = MakeCommand(this, "EditPaste1", u"&Paste"_s, u"Paste"_s, u"Inserts Clipboard contents"_s, 18, QKeySequence(u"Ctrl+V"_s));
    EditSelectAll1 = MakeCommand(this, "EditSelectAll1", u"Select &All"_s, u"Select All"_s, u"Selects the entire document"_s, -1, QKeySequence(u"Ctrl+A"_s));
    EditUndo1 = MakeCommand(this, "EditUndo1", u"&Undo"_s, u"Undo"_s, u"Reverts the last action"_s, 19, QKeySequence(u"Ctrl+Z"_s));
    EditRedo1 = MakeCommand(this, "EditRedo1", u"&Redo"_s, u"Redo"_s, u"Reruns the last action"_s, 20, QKeySequence(u"Ctrl+Y"_s));

    formatBold = MakeCommand(this, "formatBold", u"Bold"_s, u"Bold"_s, u"Format selected text in bold face"_s, 5, QKeySequence(u"Ctrl+B"_s));
    formatItalic = MakeCommand(this, "formatItalic", u"Italic"_s, u"Italic"_s, u"Format selected text in italic face"_s, 6, QKeySequence(u"Ctrl+I"_s));
    formatUnderline = MakeCommand(this, "formatUnderline", u"Underline"_s, u"Underline"_s, u"Underline selected text"_s, 7, QKeySequence(u"Ctrl+U"_s));
    formatBullet = MakeCommand(this, "formatBullet", u"Bullet Points"_s, {}, {}, 8);
    formatList = MakeCommand(this, "formatList", u"Numbered List"_s, {}, {}, 9);
    alineLeft = MakeCommand(this, "alineLeft", u"Left"_s, {}, {}, 10);
    alineCenter = MakeCommand(this, "alineCenter", u"Center"_s, {}, {}, 11);
    alineRight = MakeCommand(this, "alineRight", u"Right"_s, {}, {}, 12);
    alineJustify = MakeCommand(this, "alineJustify", u"Justify"_s, {}, {}, 13);
    QAction **headers[] = {&header1, &header2, &header3, &header4, &header5, &Header6, &header7, &header8};
    const char *headerNames[] = {"header1", "header2", "header3", "header4", "header5", "Header6", "header7", "header8"};
    for (int i = 0; i < 8; ++i) {
        *headers[i] = MakeCommand(this, headerNames[i], u"H%1"_s.arg(i + 1), {}, {}, -1);
        (*headers[i])->setData(i + 1); // the heading level, as the command's tag
    }
    formatLink = MakeCommand(this, "formatLink", u"Link"_s, {}, {}, 14);
    formatImage = MakeCommand(this, "formatImage", u"Image"_s, {}, {}, 15);
    actSpellCheck = MakeCommand(this, "actSpellCheck", u"Spell Check"_s, u"Spell Check Current Blog"_s,
                                u"Spell Check Current Blog"_s, 23, QKeySequence(u"Ctrl+K"_s));

    connect(FileNew, &QAction::triggered, this, [this] { Guard([this] { New1Click(); }); });
    connect(FileOpen1, &QAction::triggered, this, [this] { Guard([this] { FileOpen1Execute(); }); });
    connect(fileSave, &QAction::triggered, this, [this] { Guard([this] { fileSaveExecute(); }); });
    connect(FileSaveAs1, &QAction::triggered, this, [this] { Guard([this] { FileSaveAs1Execute(); }); });
    connect(FileExit1, &QAction::triggered, this, &QWidget::close);

    connect(EditUndo1, &QAction::triggered, this, [this] { Guard([this] { EditUndo1Execute(); }); });
    connect(EditRedo1, &QAction::triggered, this, [this] { Guard([this] { EditRedo1Execute(); }); });
    connect(EditCut1, &QAction::triggered, this, [this] { Guard([this] { EditCommand([](QWidget *w) {
        if (auto *e = qobject_cast<QsciScintilla *>(w)) e->cut();
        else if (auto *l = qobject_cast<QLineEdit *>(w)) l->cut();
        else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) p->cut();
    }); }); });
    connect(EditCopy1, &QAction::triggered, this, [this] { Guard([this] { EditCommand([](QWidget *w) {
        if (auto *e = qobject_cast<QsciScintilla *>(w)) e->copy();
        else if (auto *l = qobject_cast<QLineEdit *>(w)) l->copy();
        else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) p->copy();
    }); }); });
    connect(EditPaste1, &QAction::triggered, this, [this] { Guard([this] { EditCommand([](QWidget *w) {
        if (auto *e = qobject_cast<QsciScintilla *>(w)) e->paste();
        else if (auto *l = qobject_cast<QLineEdit *>(w)) l->paste();
        else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) p->paste();
    }); }); });
    connect(EditSelectAll1, &QAction::triggered, this, [this] { Guard([this] { EditCommand([](QWidget *w) {
        if (auto *e = qobject_cast<QsciScintilla *>(w)) e->selectAll();
        else if (auto *l = qobject_cast<QLineEdit *>(w)) l->selectAll();
        else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) p->selectAll();
    }); }); });

    for (QAction *command : {formatBold, formatItalic, formatUnderline, formatBullet, formatList, alineLeft,
                             alineCenter, alineRight, alineJustify})
        connect(command, &QAction::triggered, this, [this, command] { Guard([this, command] { FormatClick(command); }); });
    for (QAction **heading : headers) {
        QAction *command = *heading;
        connect(command, &QAction::triggered, this, [this, command] { Guard([this, command] { H11Click(command); }); });
    }
    connect(formatLink, &QAction::triggered, this,
            [this] { Guard([this] { formatLinkExecute(txtBlog, this, m_insertDialog); }); });
    connect(formatImage, &QAction::triggered, this,
            [this] { Guard([this] { formatImageExecute(txtBlog, this, m_insertDialog); }); });

    connect(actSpellCheck, &QAction::triggered, this, [this] { Guard([this] { actSpellCheckExecute(); }); });
    for (QAction *action : actions())
        addAction(action);
}

void TfrmQuillstep::CreateMenus()
{
    QMenuBar *bar = menuBar();

    mnuPost = new QMenu(u"Post"_s, this);
    mnuPost->setObjectName(u"mnuPost"_s);
    mnuPost->setIcon(MenuPicture(3));
    mnuPostandpublish = new QMenu(u"Post and Publish"_s, this);
    mnuPostandpublish->setObjectName(u"mnuPostandpublish"_s);
    mnuPostandpublish->setIcon(MenuPicture(4));
    mnuPostandpublish->menuAction()->setShortcut(QKeySequence(u"Ctrl+P"_s));
    for (QMenu *menu : {mnuPost, mnuPostandpublish})
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { publishing->PostMenuAboutToShow(menu); });
    connect(mnuPostandpublish->menuAction(), &QAction::triggered, this,
            [this] { Guard([this] { mnuPostandpublishClick(); }); });

    mnuBlog = bar->addMenu(u"&Blog"_s);
    mnuBlog->addActions({FileNew, FileOpen1, fileSave, FileSaveAs1});
    mnuBlog->addSeparator();
    mnuBlog->addMenu(mnuPost);
    mnuBlog->addMenu(mnuPostandpublish);
    mnuBlog->addSeparator();
    mnuBlog->addAction(FileExit1);

    mnuAlignment = new QMenu(u"Alignment"_s, this);
    mnuAlignment->setObjectName(u"mnuAlignment"_s);
    mnuAlignment->setIcon(MenuPicture(10));
    mnuAlignment->addActions({alineLeft, alineCenter, alineRight, alineJustify});
    mnuHeadings = new QMenu(u"Headings"_s, this);
    mnuHeadings->setObjectName(u"mnuHeadings"_s);
    mnuHeadings->addActions({header1, header2, header3, header4, header5, Header6, header7, header8});

    mnuFormat = bar->addMenu(u"&Format"_s);
    mnuFormat->addActions({formatBold, formatItalic, formatUnderline, formatBullet, formatList});
    mnuFormat->addSeparator();
    mnuFormat->addMenu(mnuAlignment);
    mnuFormat->addMenu(mnuHeadings);
    mnuFormat->addSeparator();
    mnuFormat->addActions({formatLink, formatImage});

    mnuTools = bar->addMenu(u"&Tools"_s);
    mnuAccounts = mnuTools->addAction(u"Accounts"_s);
    mnuAddressBook = mnuTools->addAction(u"Address Book"_s);
    mnuOptions = mnuTools->addAction(u"Options"_s);
    mnuTools->addAction(actSpellCheck);

    mnuEdit = bar->addMenu(u"&Edit"_s);
    mnuEdit->addActions({EditUndo1, EditRedo1});
    mnuEdit->addSeparator();
    mnuEdit->addActions({EditCut1, EditCopy1, EditPaste1});
    mnuEdit->addSeparator();
    mnuEdit->addAction(EditSelectAll1);

    mnuHelp = bar->addMenu(u"&Help"_s);
    mnuAbout = mnuHelp->addAction(MenuPicture(21), u"&About..."_s);
    mnuAbout->setMenuRole(QAction::AboutRole);

    const std::pair<QAction *, int> optionPages[] = {{mnuAccounts, 0}, {mnuAddressBook, 1}, {mnuOptions, 2}, {mnuAbout, 3}};
    for (const auto &[action, page] : optionPages) {
        const int pageIndex = page;
        connect(action, &QAction::triggered, this, [this, pageIndex] { Guard([this, pageIndex] { ShowOptions(pageIndex); }); });
    }
    for (QMenu *menu : {mnuBlog, mnuFormat, mnuTools, mnuEdit, mnuHelp})
        connect(menu, &QMenu::aboutToShow, this, &TfrmQuillstep::UpdateCommands);

    // The editor's context menu.
    blogPop = new QMenu(this);
    blogPop->setObjectName(u"blogPop"_s);
    blogPop->addActions({EditUndo1, EditRedo1});
    blogPop->addSeparator();
    blogPop->addActions({EditCut1, EditCopy1, EditPaste1});
    blogPop->addSeparator();
    blogPop->addAction(EditSelectAll1);
    connect(blogPop, &QMenu::aboutToShow, this, &TfrmQuillstep::UpdateCommands);
    txtBlog->popupMenu = blogPop;

    // The tool bar of the first band.
    tbButtons->addActions({formatBold, formatItalic, formatUnderline, formatBullet, formatList});
    tbAlignment = new QToolButton(tbButtons);
    tbAlignment->setObjectName(u"tbAlignment"_s);
    tbAlignment->setIcon(MenuPicture(10));
    tbAlignment->setText(u"Alignment"_s);
    tbAlignment->setToolTip(u"Alignment"_s);
    tbAlignment->setAccessibleName(u"Alignment"_s);
    tbAlignment->setMenu(mnuAlignment);
    tbAlignment->setPopupMode(QToolButton::InstantPopup);
    tbAlignment->setAutoRaise(true);
    tbButtons->addWidget(tbAlignment);
    tbButtons->addAction(actSpellCheck);
    tbButtons->addSeparator();

    tbPost = new QToolButton(tbButtons);
    tbPost->setObjectName(u"tbPost"_s);
    tbPost->setIcon(MenuPicture(3));
    tbPost->setText(u"Post"_s);
    tbPost->setToolTip(u"Post"_s);
    tbPost->setAccessibleName(u"Post"_s);
    tbPost->setMenu(mnuPost);
    tbPost->setPopupMode(QToolButton::MenuButtonPopup);
    tbPost->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tbPost->setAutoRaise(true);
    connect(tbPost, &QToolButton::clicked, this, [this] { Guard([this] { tbPostClick(); }); });
    tbButtons->addWidget(tbPost);

    tbPandP = new QToolButton(tbButtons);
    tbPandP->setObjectName(u"tbPandP"_s);
    tbPandP->setIcon(MenuPicture(4));
    tbPandP->setText(u"Post and Publish"_s);
    tbPandP->setToolTip(u"Post and Publish"_s);
    tbPandP->setAccessibleName(u"Post and Publish"_s);
    tbPandP->setMenu(mnuPostandpublish);
    tbPandP->setPopupMode(QToolButton::MenuButtonPopup);
    tbPandP->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tbPandP->setAutoRaise(true);
    connect(tbPandP, &QToolButton::clicked, this, [this] { Guard([this] { tbPandPClick(); }); });
    tbButtons->addWidget(tbPandP);
}

void TfrmQuillstep::CreateEntryPage()
{
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(u"TabSheet1"_s);
    auto *layout = new QVBoxLayout(TabSheet1);
    layout->setContentsMargins(0, 0, 0, 0);

    // The bands live in the tool bar area of an inner main window whose centre is the editor.
    cbBlog = new QMainWindow(TabSheet1);
    cbBlog->setObjectName(u"cbBlog"_s);
    cbBlog->setWindowFlags(Qt::Widget);
    cbBlog->setContextMenuPolicy(Qt::PreventContextMenu);
    layout->addWidget(cbBlog);

    tbButtons = new TBand(u"Formatting"_s, cbBlog);
    tbButtons->setObjectName(u"buttonsbar"_s);
    tbButtons->setIconSize(QSize(16, 16));
    tbButtons->setMinimumHeight(22);

    titleBand = new TBand(u"Title"_s, cbBlog);
    titleBand->setObjectName(u"titlebar"_s);
    auto *titleLabel = new QLabel(u"Title "_s, titleBand);
    txtTitle = new QLineEdit(titleBand);
    txtTitle->setObjectName(u"txtTitle"_s);
    txtTitle->setToolTip(u"Enter your title here, this will only be sent to accounts that support titles."_s);
    txtTitle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    titleLabel->setBuddy(txtTitle);
    txtTitle->setAccessibleName(u"Title"_s);
    titleBand->addWidget(titleLabel);
    titleBand->addWidget(txtTitle);

    stuffBand = new TBand(u"Mood and Music"_s, cbBlog);
    stuffBand->setObjectName(u"stuffbar"_s);
    Panel1 = new QWidget(stuffBand);
    Panel1->setObjectName(u"Panel1"_s);
    Panel1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *panelLayout = new QHBoxLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    auto *moodLabel = new QLabel(u"Mood  "_s, Panel1);
    txtMood = new QComboBox(Panel1);
    txtMood->setObjectName(u"txtMood"_s);
    txtMood->setEditable(true);
    txtMood->setInsertPolicy(QComboBox::NoInsert);
    txtMood->addItems({u"Angry"_s, u"Bored"_s, u"Concerned"_s, u"Confused"_s, u"Content"_s, u"Cool"_s,
                       u"Embarrassed"_s, u"Geeky"_s, u"Happy"_s, u"Quizical"_s, u"Sad"_s, u"Sarcastic"_s,
                       u"Sick"_s, u"Sleepy"_s, u"Surprised"_s, u"Wish"_s});
    txtMood->setCurrentIndex(-1);
    txtMood->setEditText(QString());
    txtMood->setToolTip(u"Either select, or type your mood here. Mood will automatically be sent in the right format for each account."_s);
    txtMood->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    txtMood->setAccessibleName(u"Mood"_s);
    moodLabel->setBuddy(txtMood);
    auto *musicLabel = new QLabel(u"  Music  "_s, Panel1);
    txtMusic = new QLineEdit(Panel1);
    txtMusic->setObjectName(u"txtMusic"_s);
    txtMusic->setToolTip(u"Enter your music here, this will automatically be sent in the right format to each account."_s);
    txtMusic->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    txtMusic->setAccessibleName(u"Music"_s);
    musicLabel->setBuddy(txtMusic);
    btnMusic = new QToolButton(Panel1);
    btnMusic->setObjectName(u"btnMusic"_s);
    btnMusic->setAutoRaise(true);
    btnMusic->setIcon(QIcon::fromTheme(u"audio-x-generic"_s, QIcon(u":/quillstep/icons/audio-x-generic.svg"_s)));
    btnMusic->setToolTip(u"Press here to get the music now playing in your media player."_s);
    btnMusic->setAccessibleName(u"Now playing"_s);
    connect(btnMusic, &QToolButton::clicked, this, [this] { Guard([this] { btnMusicClick(); }); });
    panelLayout->addWidget(moodLabel);
    panelLayout->addWidget(txtMood, 1);
    panelLayout->addWidget(musicLabel);
    panelLayout->addWidget(txtMusic, 2);
    panelLayout->addWidget(btnMusic);
    stuffBand->addWidget(Panel1);

    txtBlog = new TBlogEditor(cbBlog);
    txtBlog->setObjectName(u"txtBlog"_s);
    cbBlog->setCentralWidget(txtBlog);
    synComplete = new TCompletionProposal(txtBlog, this);
    synComplete->setObjectName(u"synComplete"_s);
}

void TfrmQuillstep::CreatePages()
{
    CreateEntryPage();

    pcTabs = new QTabWidget(this);
    pcTabs->setObjectName(u"pcTabs"_s);
    pcTabs->setDocumentMode(true);
    pcTabs->addTab(TabSheet1, TabPicture(0), u"Blog Entry"_s);

    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(u"TabSheet2"_s);
    auto *previewLayout = new QVBoxLayout(TabSheet2);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    wbPreview = new PreviewPane(TabSheet2);
    wbPreview->setObjectName(u"wbPreview"_s);
    wbPreview->setAccessibleName(u"Preview"_s);
    previewLayout->addWidget(wbPreview);
    connect(wbPreview, &PreviewPane::logMessage, this, &TfrmQuillstep::WriteLog);
    pcTabs->addTab(TabSheet2, TabPicture(1), u"Preview"_s);

    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(u"TabSheet3"_s);
    auto *logLayout = new QVBoxLayout(TabSheet3);
    logLayout->setContentsMargins(0, 0, 0, 0);
    txtLog = new TLogPane(TabSheet3);
    txtLog->setObjectName(u"txtLog"_s);
    txtLog->setAccessibleName(u"Log Window"_s);
    logLayout->addWidget(txtLog);
    pcTabs->addTab(TabSheet3, TabPicture(2), u"Log Window"_s);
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
    StatusBar1->setAccessibleName(u"Status"_s);
    statusBar()->addWidget(StatusBar1, 1);
    statusBar()->setSizeGripEnabled(true);
}

void TfrmQuillstep::ConnectChangeEvents()
{
    connect(txtBlog, &QsciScintilla::textChanged, this, [this] {
        EntryChanged();
        SetStatusText(u"Editing Blog"_s);
    });
    connect(txtTitle, &QLineEdit::textChanged, this, &TfrmQuillstep::EntryChanged);
    connect(txtMood, &QComboBox::editTextChanged, this, &TfrmQuillstep::EntryChanged);
    connect(txtMusic, &QLineEdit::textChanged, this, &TfrmQuillstep::EntryChanged);

    // Commands whose enabling follows the focus, the selection and the clipboard are brought up
    // to date whenever one of these changes (the idle update of the commands).
    connect(qApp, &QApplication::focusChanged, this, &TfrmQuillstep::ScheduleCommandUpdate);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TfrmQuillstep::ScheduleCommandUpdate);
    connect(txtBlog, &QsciScintilla::textChanged, this, &TfrmQuillstep::ScheduleCommandUpdate);
    connect(txtBlog, &QsciScintilla::selectionChanged, this, &TfrmQuillstep::ScheduleCommandUpdate);
    for (QLineEdit *edit : {txtTitle, txtMusic, txtMood->lineEdit()}) {
        connect(edit, &QLineEdit::textChanged, this, &TfrmQuillstep::ScheduleCommandUpdate);
        connect(edit, &QLineEdit::selectionChanged, this, &TfrmQuillstep::ScheduleCommandUpdate);
    }
    connect(txtLog, &QPlainTextEdit::selectionChanged, this, &TfrmQuillstep::ScheduleCommandUpdate);
}

void TfrmQuillstep::ReleaseEditorKeys()
{
    // The editor would otherwise take these keys for its own commands (Ctrl+U is lower case there).
    for (QAction *action : {FileNew, FileOpen1, fileSave, FileSaveAs1, formatBold, formatItalic,
                            formatUnderline, actSpellCheck, mnuPostandpublish->menuAction()}) {
        const QKeySequence key = action->shortcut();
        if (!key.isEmpty())
            txtBlog->ReleaseKey(key[0].toCombined());
    }
}

// ---------------------------------------------------------------------------------------------
// Start-up and shut-down

void TfrmQuillstep::FormCreate()
{
    styleSheet.clear();
    settings.logLevel = 0;
    blogChanged = false;
    draftFileName.clear();
    settings.proxyPort = 80;
    dictionaryRead = false;
    settings.newOnPost = false;
    accounts.clear();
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
    spellcheck->SetOptions(dictionaryRead ? WithUserFlags(DefaultSpellOptions, spellFlags) : DefaultSpellOptions);
    spellEditor->SetEditor(txtBlog);
    spellEditor->OnMessage = [this](const QString &text) {
        Prompts().Message(this, QGuiApplication::applicationDisplayName(), text);
    };
    // An installed copy reads its shipped dictionaries from its data folder; the user word
    // lists always live beside the other stored files.
    const QString userFolder = AppFolder + u"dict/"_s;
    const QString installed = InstalledDataFolder();
    const QString dictionaryFolder = installed.isEmpty() ? userFolder : WithTrailingSeparator(installed) + u"dict/"_s;
    SpellDictionarySetup(*spellcheck, dictionaryFolder, userFolder, settings.dictionary);
    spellFlags = UserFlagsOf(spellcheck->Options());
}

void TfrmQuillstep::LoadStoredFiles()
{
    // A stored file that cannot be read is left as it is for the run: written over at exit, it
    // would lose what it holds.
    Guard([this] {
        try {
            styleSheet = LoadStyleSheet(QDir::current().absoluteFilePath(u"style.css"_s));
        } catch (const EFileError &error) {
            m_keepStyleSheet = true;
            throw EFileError(error.message() + KeptFileNote(u"The style sheet"_s, u"the style sheet"_s));
        }
    });

    Guard([this] {
        try {
            addressBook = std::make_unique<TAddressBook>(AppFolder + u"addressbook"_s);
        } catch (const EFileError &error) {
            addressBook = std::make_unique<TAddressBook>();
            m_keepAddressBook = true;
            throw EFileError(error.message() + KeptFileNote(u"The address book"_s, u"the address book"_s));
        } catch (...) {
            addressBook = std::make_unique<TAddressBook>();
            throw;
        }
    });
    if (!addressBook)
        addressBook = std::make_unique<TAddressBook>();
    FillAddressCompletion();

    // Without stored bounds the window opens centred at its design size.
    CentreOnScreen();
    m_bandLayouts = DesignBandLayouts();
    const QString configFile = AppFolder + u"quillstep.xml"_s;
    if (TextFile::IsNotRegularFile(configFile)) {
        // Never opened: a named pipe would hold the start until something writes into it.
        m_keepConfiguration = true;
        Prompts().Error(this, EFileError::CannotOpen(configFile, EFileError::NotRegularReason()).message() +
                                  KeptFileNote(u"The settings file"_s, u"the settings and accounts"_s));
    } else if (QFileInfo::exists(configFile)) {
        Guard([&] { ReadConfiguration(configFile); });
    }
    ApplyBandLayouts(m_bandLayouts);

    m_storedFilesLoaded = true;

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
    // A desktop that is logging out follows up with SIGKILL: a keyring that does not answer at
    // once is not waited for (the passwords it would take stay where they are).
    if (credentials)
        credentials->LimitWait(std::chrono::milliseconds(1500));
    PrepareToEnd();
    if (!m_storedFilesLoaded)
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
    if (blogChanged)
        recovery->WriteNow();
    m_ending = true;
    // A window closed before its passwords were read must not save empty ones over them.
    ReadSavedPasswords();
}

void TfrmQuillstep::SaveStoredFiles()
{
    // Each step runs only when the ones before it succeeded.
    if (addressBook && !m_keepAddressBook)
        addressBook->SaveToFile(AppFolder + u"addressbook"_s);
    if (spellcheck)
        SpellShutdown(*spellcheck);
    WriteConfiguration();
}

Draft TfrmQuillstep::CurrentDraft() const
{
    return Draft{txtTitle->text(), txtMood->currentText(), txtMusic->text(), txtBlog->text()};
}

void TfrmQuillstep::EntryChanged()
{
    blogChanged = true;
    recovery->Changed();
}

void TfrmQuillstep::OfferRecovery()
{
    if (!recovery->Exists())
        return;
    const auto answer = m_prompts->Question(
        this, u"Quillstep"_s,
        u"An entry that was not saved was kept when the program last ended. Do you want to restore it?"_s,
        QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes) {
        recovery->Discard();
        return;
    }
    const Draft draft = recovery->Load();
    txtTitle->setText(draft.title);
    txtMood->setEditText(draft.mood);
    txtMusic->setText(draft.music);
    txtBlog->setText(draft.body);
    blogChanged = true;
    SetStatusText(u"Restored the unsaved entry"_s);
    WriteLog(u"Restored the unsaved entry from "_s + recovery->FileName(), 0, LogColours::Value10());
}

void TfrmQuillstep::ReadConfiguration(const QString &fileName)
{
    Configuration config;
    config.settings = settings;
    config.window = {x(), y(), width(), height(), false};
    config.buttonsbar = m_bandLayouts[0];
    config.titlebar = m_bandLayouts[1];
    config.stuffbar = m_bandLayouts[2];
    config.spelling = spellFlags;
    // The saved passwords are read once the window is on screen (ReadSavedPasswords).
    ::ReadConfigurationLeavingPasswords(fileName, config);
    if (!config.readFault.isEmpty()) {
        // What was read is used; the original is copied aside before anything writes over it.
        QString copyName;
        QString copyError;
        try {
            copyName = KeepDamagedCopy(fileName);
        } catch (const EFileError &error) {
            copyError = error.message();
            m_keepConfiguration = true;
        }
        Prompts().Message(this, u"Quillstep"_s,
                          DamagedConfigurationNotice(fileName, config.readFault, copyName, copyError));
    }

    settings = config.settings;
    spellFlags = config.spelling;
    dictionaryRead = config.dictionaryRead;
    for (auto &account : config.accounts)
        accounts.push_back(std::move(account));
    if (config.window.read) {
        const QRect bounds = FitToScreens(config.window.left, config.window.top, config.window.width,
                                          config.window.height, AvailableScreenAreas(), minimumSizeHint());
        move(bounds.topLeft());
        resize(bounds.size());
        m_boundsRestored = true;
    }
    m_bandLayouts = {config.buttonsbar, config.titlebar, config.stuffbar};
    m_passwordLookups = std::move(config.passwordLookups);
    m_passwordsInFile = std::move(config.passwordsInFile);
}

void TfrmQuillstep::ReadSavedPasswords()
{
    if ((m_passwordLookups.empty() && m_passwordsInFile.empty()) || m_readingPasswords)
        return;
    std::vector<PasswordLookup> lookups = std::exchange(m_passwordLookups, {});
    const std::vector<PasswordLookup> inFile = std::exchange(m_passwordsInFile, {});
    // Only accounts still in the list get theirs.
    std::erase_if(lookups, [this](const PasswordLookup &lookup) {
        return lookup.account && std::none_of(accounts.begin(), accounts.end(), [&lookup](const auto &account) {
                   return account.get() == lookup.account;
               });
    });
    m_readingPasswords = true;
    const QStringList notes = ::FetchSavedPasswords(lookups, settings, credentials);
    // Passwords the file holds as text move to the keyring when the stored files are written; until
    // the keyring can be reached they stay in the file, which the user is told once. Only an
    // unreachable store gives notes; without any lookup, the keyring is asked for one of the
    // passwords to find out.
    bool reachable = notes.isEmpty();
    if (reachable && lookups.empty() && !inFile.empty() && !m_ending) {
        const PasswordLookup &first = inFile.front();
        reachable = credentials->ReadPassword(first.kind, first.host, first.username).status !=
                    CredentialResult::Status::Unavailable;
    }
    m_readingPasswords = false;
    for (const QString &note : notes)
        WriteLog(note, 0, LogColours::Red());
    if (!reachable && !inFile.empty() && !m_ending)
        m_prompts->Message(
            this, u"Quillstep"_s,
            u"The desktop keyring cannot be reached, so the passwords kept in quillstep.xml stay "
            "there until it can."_s);
}

void TfrmQuillstep::WriteConfiguration()
{
    const QString styleSheetFile = QDir::current().absoluteFilePath(u"style.css"_s);
    if (m_keepConfiguration) {
        if (!m_keepStyleSheet)
            WriteStyleSheet(styleSheetFile, styleSheet);
        return;
    }
    Configuration config;
    config.settings = settings;
    config.window = {x(), y(), width(), height(), true};
    const std::vector<BandLayout> bands = BandLayouts();
    config.buttonsbar = bands[0];
    config.titlebar = bands[1];
    config.stuffbar = bands[2];
    config.spelling = spellFlags;
    config.dictionaryRead = dictionaryRead;
    config.addressBookNotEmpty = addressBook && !addressBook->entries.empty();
    config.styleSheet = styleSheet;
    config.styleSheetKept = m_keepStyleSheet;

    // The writer takes the accounts by value; lend them and take them back whatever happens.
    config.accounts = std::move(accounts);
    struct GiveBack
    {
        std::vector<std::unique_ptr<tbloggeraccount>> &from, &to;
        ~GiveBack() { to = std::move(from); }
    } giveBack{config.accounts, accounts};

    const QStringList notes =
        ::WriteConfiguration(AppFolder + u"quillstep.xml"_s, config, credentials, styleSheetFile);
    for (const QString &note : notes)
        WriteLog(note, 0, LogColours::Red());
}

void TfrmQuillstep::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    m_laidOut = true;
    // The saved passwords are read in the event-loop turn after the first frame was drawn, which
    // happens when the window system first exposes the window.
    if (!m_watchingFirstExpose && (!m_passwordLookups.empty() || !m_passwordsInFile.empty())) {
        m_watchingFirstExpose = true;
        if (QWindow *window = windowHandle())
            window->installEventFilter(this);
        else
            QMetaObject::invokeMethod(this, &TfrmQuillstep::ReadSavedPasswords, Qt::QueuedConnection);
    }
}

bool TfrmQuillstep::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
        // Queued: the window draws its frame for this event first.
        QMetaObject::invokeMethod(
            this, [this] { Guard([this] { ReadSavedPasswords(); }); }, Qt::QueuedConnection);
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

// ---------------------------------------------------------------------------------------------
// Log and status line

void TfrmQuillstep::WriteLog(const QString &message, int level, const QColor &colour)
{
    if (level > settings.logLevel)
        return;
    txtLog->AppendLine(message, colour);
}

void TfrmQuillstep::SetStatusText(const QString &text)
{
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
// Address book completion

void TfrmQuillstep::FillAddressCompletion()
{
    synComplete->itemList.clear();
    synComplete->insertList.clear();
    if (!addressBook)
        return;
    for (const auto &entry : addressBook->entries) {
        synComplete->insertList.append(u"<ab-"_s + entry->name + u'>');
        synComplete->itemList.append(entry->name);
    }
}

// ---------------------------------------------------------------------------------------------
// Drafts

void TfrmQuillstep::SaveDraft(const QString &fileName)
{
    ::SaveDraft(fileName, CurrentDraft());
    draftFileName = fileName;
    blogChanged = false;
    recovery->Discard();
    SetStatusText(u"Saved blog to file"_s);
    WriteLog(u"Saved blog to "_s + draftFileName, 0, LogColours::Value10());
}

void TfrmQuillstep::LoadDraft()
{
    const QString fileName = openDialogFileName;
    const Draft before{txtTitle->text(), txtMood->currentText(), txtMusic->text(), txtBlog->text()};
    Draft draft = before;
    ::LoadDraft(fileName, draft);
    // A short file reaches only some fields; the others keep what the entry held.
    if (draft.title != before.title)
        txtTitle->setText(draft.title);
    if (draft.mood != before.mood)
        txtMood->setEditText(draft.mood);
    if (draft.music != before.music)
        txtMusic->setText(draft.music);
    if (draft.body != before.body)
        txtBlog->setText(draft.body);
    blogChanged = false;
    recovery->Discard();
    draftFileName = fileName;
    SetStatusText(u"Loaded blog from file"_s);
    WriteLog(u"Loaded blog from "_s + draftFileName, 0, LogColours::Value10());
}

bool TfrmQuillstep::AskToSaveChanges(const QString &caption, bool onlyIfSaved)
{
    if (!blogChanged)
        return true;
    const auto answer = m_prompts->Question(this, caption, u"Blog has changed, do you want to save changes?"_s,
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
    if (!AskToSaveChanges(u"New blog"_s))
        return;
    ClearEntry();
}

void TfrmQuillstep::ClearEntry()
{
    txtTitle->clear();
    txtBlog->clear();
    txtMood->setEditText(QString());
    txtMusic->clear();
    draftFileName.clear();
    blogChanged = false;
    recovery->Discard();
}

void TfrmQuillstep::FileOpen1Execute()
{
    const QString chosen = m_prompts->OpenFileName(this, {u"Load Blog"_s, DraftFilter, openDialogFileName, u"blog"_s});
    if (chosen.isEmpty())
        return;
    openDialogFileName = WithDraftSuffix(chosen);
    FileOpen1Accept();
}

void TfrmQuillstep::FileOpen1Accept()
{
    if (!AskToSaveChanges(u"New blog"_s))
        return;
    LoadDraft();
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
    const QString chosen = m_prompts->SaveFileName(this, {QString(), DraftFilter, saveDialogFileName, u"blog"_s});
    if (chosen.isEmpty())
        return;
    saveDialogFileName = WithDraftSuffix(chosen);
    FileSaveAs1Accept();
}

void TfrmQuillstep::FileSaveAs1Accept()
{
    SaveDraft(saveDialogFileName);
}

// ---------------------------------------------------------------------------------------------
// Undo, Redo and the focus-dependent commands

void TfrmQuillstep::EditUndo1Update()
{
    QWidget *focused = focusWidget();
    bool enabled = false;
    if (focused == txtBlog)
        enabled = txtBlog->isUndoAvailable();
    else if (focused == txtTitle || focused == txtMusic)
        enabled = static_cast<QLineEdit *>(focused)->isUndoAvailable();
    EditUndo1->setEnabled(enabled);
}

void TfrmQuillstep::EditUndo1Execute()
{
    QWidget *focused = focusWidget();
    if (focused == txtBlog)
        txtBlog->undo();
    else if (focused == txtTitle || focused == txtMusic)
        static_cast<QLineEdit *>(focused)->undo();
    UpdateCommands();
}

void TfrmQuillstep::EditRedo1Update()
{
    EditRedo1->setEnabled(focusWidget() == txtBlog && txtBlog->isRedoAvailable());
}

void TfrmQuillstep::EditRedo1Execute()
{
    if (focusWidget() == txtBlog)
        txtBlog->redo();
    UpdateCommands();
}

void TfrmQuillstep::EditCommand(void (*run)(QWidget *))
{
    QWidget *focused = focusWidget();
    if (auto *combo = qobject_cast<QComboBox *>(focused); combo && combo->lineEdit())
        focused = combo->lineEdit();
    if (focused)
        run(focused);
    UpdateCommands();
}

void TfrmQuillstep::ScheduleCommandUpdate()
{
    if (!m_updateTimer->isActive())
        m_updateTimer->start();
}

void TfrmQuillstep::UpdateCommands()
{
    EditUndo1Update();
    EditRedo1Update();
    actSpellCheckUpdate();

    QWidget *focused = focusWidget();
    if (auto *combo = qobject_cast<QComboBox *>(focused); combo && combo->lineEdit())
        focused = combo->lineEdit();
    bool isText = false, hasSelection = false, editable = false;
    if (auto *editor = qobject_cast<QsciScintilla *>(focused)) {
        isText = true;
        hasSelection = editor->hasSelectedText();
        editable = !editor->isReadOnly();
    } else if (auto *line = qobject_cast<QLineEdit *>(focused)) {
        isText = true;
        hasSelection = line->hasSelectedText();
        editable = !line->isReadOnly();
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(focused)) {
        isText = true;
        hasSelection = plain->textCursor().hasSelection();
        editable = !plain->isReadOnly();
    }
    const bool clipboardHasText = !QGuiApplication::clipboard()->text().isEmpty();
    EditCut1->setEnabled(hasSelection && editable);
    EditCopy1->setEnabled(hasSelection);
    EditPaste1->setEnabled(isText && editable && clipboardHasText);
    EditSelectAll1->setEnabled(isText);
}

// ---------------------------------------------------------------------------------------------
// Options, posting, preview, now playing, spelling

void TfrmQuillstep::ShowOptions(int page)
{
    ReadSavedPasswords();
    if (m_showOptions) {
        m_showOptions(page);
        return;
    }
    OptionsContext context{accounts, *addressBook, settings, styleSheet, spellFlags, Prompts()};
    context.clearBlogs = [this] { ClearBlogs(); };
    context.fillAddressCompletion = [this] { FillAddressCompletion(); };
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
    ReadSavedPasswords();
    publishing->tbPostClick();
}

void TfrmQuillstep::tbPandPClick()
{
    ReadSavedPasswords();
    publishing->tbPandPClick();
}

void TfrmQuillstep::mnuPostandpublishClick()
{
    ReadSavedPasswords();
    publishing->mnuPostandpublishClick();
}

void TfrmQuillstep::DiscoverBlogs()
{
    ReadSavedPasswords();
    publishing->publisher.DiscoverBlogs();
}

void TfrmQuillstep::ClearBlogs()
{
    publishing->publisher.ClearBlogs();
}

void TfrmQuillstep::closeEvent(QCloseEvent *event)
{
    if (publishing && publishing->publisher.Running()) {
        publishing->closeRequested = true;
        event->ignore();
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
    if (blogChanged) {
        blogChanged = false;
        recovery->Discard();
    }
    QMainWindow::closeEvent(event);
}

void TfrmQuillstep::TabSheet2Show()
{
    const QString body = txtBlog->Lines().join(u"\r\n"_s);
    const QString path = WritePreviewPage(AppFolder, txtTitle->text(), body, styleSheet, *addressBook);
    wbPreview->showFile(path);
}

void TfrmQuillstep::FormatClick(QAction *command)
{
    if (const MarkupCommand *markup = FindMarkupCommand(command->objectName()))
        ApplyMarkupCommand(txtBlog, *markup);
}

void TfrmQuillstep::H11Click(QAction *command)
{
    ApplyMarkupCommand(txtBlog, HeadingCommand(command->data().toInt()));
}

void TfrmQuillstep::btnMusicClick()
{
    const TNowPlaying playing = QueryNowPlaying();
    const QColor colourValue1(NowPlayingLogColour, 0, 0);
    // The log line shows only at a high log level; the status line tells the user in any case.
    switch (playing.kind) {
    case TNowPlaying::NotRunning:
        WriteLog(NowPlayingNotRunningText, NowPlayingLogLevel, colourValue1);
        SetStatusText(NowPlayingNotRunningText);
        break;
    case TNowPlaying::NotPlaying:
        WriteLog(NowPlayingNotPlayingText, NowPlayingLogLevel, colourValue1);
        SetStatusText(NowPlayingNotPlayingText);
        break;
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
    SetStatusText(u"Spell check complete"_s);
}

void TfrmQuillstep::actSpellCheckUpdate()
{
    actSpellCheck->setEnabled(spellEditor && spellEditor->CanCheck());
}

// ---------------------------------------------------------------------------------------------
// Bands

std::vector<BandLayout> TfrmQuillstep::BandLayouts() const
{
    const TBand *bands[] = {tbButtons, titleBand, stuffBand};
    std::vector<BandLayout> result = m_bandLayouts;
    if (!m_laidOut)
        return result;

    // The visual order: rows top to bottom, bands left to right within a row.
    std::vector<int> order{0, 1, 2};
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const QRect ra = bands[a]->geometry(), rb = bands[b]->geometry();
        if (ra.top() != rb.top())
            return ra.top() < rb.top();
        return ra.left() < rb.left();
    });
    int previousTop = -1;
    for (int position = 0; position < 3; ++position) {
        const int band = order[position];
        const QRect geometry = bands[band]->geometry();
        result[band].index = position;
        result[band].width = geometry.width();
        result[band].breakLine = position == 0 || geometry.top() != previousTop;
        previousTop = geometry.top();
    }
    // Bands still in the stored order and rows come back exactly as stored: the widths on screen
    // follow the window and the bands' content, which is no change the user made.
    const bool unchanged = std::all_of(order.begin(), order.end(), [&](int band) {
        const BandLayout &stored = m_bandLayouts[band];
        return stored.index == result[band].index &&
               (stored.index == 0 || stored.breakLine == result[band].breakLine);
    });
    return unchanged ? m_bandLayouts : result;
}

void TfrmQuillstep::ApplyBandLayouts(const std::vector<BandLayout> &layouts)
{
    TBand *bands[] = {tbButtons, titleBand, stuffBand};
    m_bandLayouts = layouts;
    m_bandLayouts.resize(3);
    for (int band = 0; band < 3; ++band) {
        cbBlog->removeToolBarBreak(bands[band]);
        cbBlog->removeToolBar(bands[band]);
    }
    std::vector<int> order{0, 1, 2};
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return m_bandLayouts[a].index < m_bandLayouts[b].index; });
    for (int position = 0; position < 3; ++position) {
        const int band = order[position];
        if (position > 0 && m_bandLayouts[band].breakLine)
            cbBlog->addToolBarBreak(Qt::TopToolBarArea);
        bands[band]->bandWidth = m_bandLayouts[band].width;
        cbBlog->addToolBar(Qt::TopToolBarArea, bands[band]);
        bands[band]->show();
    }
}
