/*
 * Builds the main window's actions, menus and tool buttons, then keeps the edit and spell check
 * commands enabled or disabled to suit the focused control. The constructor works in a fixed
 * order: the menus need the actions, the tool buttons need the menus, and the editor's keys are
 * released last because they are read from finished shortcuts. After that, changes of focus, text,
 * selection or clipboard arm one zero-delay timer that ends in UpdateCommands, while an opening
 * menu calls it directly. The edit commands look up the focused control, act on it by its class or
 * identity, and refresh the enabling afterwards.
 */
#include "gui/main/Commands.h"

#include "gui/main/EntryPage.h"
#include "gui/widgets/Band.h"
#include "gui/widgets/BlogEditor.h"
#include "gui/widgets/Pictures.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// A command with caption, tooltip and description (the two halves of its hint), picture (by its
// theme name; empty: none) and shortcut.
QAction *MakeCommand(QObject *owner, const char *name, const QString &caption, const QString &tooltip,
                     const QString &description, const QString &picture, const QKeySequence &shortcut = {})
{
    // The owner becomes the QObject parent and deletes the action. Parenting alone does not make a
    // shortcut work: the action must also be added to a menu or band.
    auto *action = new QAction(caption, owner);
    action->setObjectName(QLatin1StringView(name));
    // Left unset, Qt makes the tooltip from the caption without its & marker, so commands that
    // pass {} here still show a hint.
    if (!tooltip.isEmpty())
        action->setToolTip(tooltip);
    action->setStatusTip(description);
    if (!picture.isEmpty())
        action->setIcon(Picture(picture));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

QMenu *MakeMenu(QWidget *owner, const char *name, const QString &caption, const QString &picture = {})
{
    // The menu has an owner but no place on screen yet; the caller adds it to another menu or
    // gives it to a button.
    auto *menu = new QMenu(caption, owner);
    menu->setObjectName(QLatin1StringView(name));
    if (!picture.isEmpty())
        menu->setIcon(Picture(picture));
    return menu;
}

// A tool button of the first band that opens a menu.
QToolButton *MakeMenuButton(QWidget *band, const char *name, const QString &caption, const QString &picture,
                            QMenu *menu, QToolButton::ToolButtonPopupMode mode)
{
    auto *button = new QToolButton(band);
    button->setObjectName(QLatin1StringView(name));
    button->setIcon(Picture(picture));
    button->setText(caption);
    // The caption is also the tooltip and the accessible name, so a button that shows only its
    // picture can still be identified by pointer and by screen reader.
    button->setToolTip(caption);
    button->setAccessibleName(caption);
    // setMenu does not take ownership. The menu stays with the owner given to MakeMenu, which lets
    // a menu serve both a button and the menu bar.
    button->setMenu(menu);
    button->setPopupMode(mode);
    button->setAutoRaise(true);
    return button;
}

} // namespace

TCommands::TCommands(QMainWindow &window, TEntryPage &page) : QObject(&window), m_window(window), m_page(page)
{
    // Single shot with an interval of 0 means the timeout comes once, when control is back in the
    // event loop. A burst of signals from one user action therefore costs one update, made after
    // all of them have taken effect.
    m_updateTimer = new QTimer(this);
    m_updateTimer->setSingleShot(true);
    m_updateTimer->setInterval(0);
    connect(m_updateTimer, &QTimer::timeout, this, &TCommands::UpdateCommands);

    CreateActions();
    CreateMenus();
    CreateToolButtons();
    ReleaseEditorKeys();

    // Commands whose enabling follows the focus, the selection and the clipboard are brought up
    // to date whenever one of these changes (the idle update of the commands).
    connect(qApp, &QApplication::focusChanged, this, &TCommands::ScheduleUpdate);
    // Read once by hand, because dataChanged reports only later changes and the flags would
    // otherwise stay false for what the clipboard already holds.
    ReadClipboard();
    // Connected ahead of ScheduleUpdate, and that update is deferred as well, so UpdateCommands
    // sees the flags of the new clipboard content.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TCommands::ReadClipboard);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TCommands::ScheduleUpdate);
    connect(page.txtBlog, &QsciScintilla::textChanged, this, &TCommands::ScheduleUpdate);
    connect(page.txtBlog, &QsciScintilla::selectionChanged, this, &TCommands::ScheduleUpdate);
    // A combo box has a line edit only while it is editable, so txtMood must have been made
    // editable before this constructor runs. The connections belong to that line edit and would
    // not carry over to a replacement.
    for (QLineEdit *edit : {page.txtTitle, page.txtMusic, page.txtMood->lineEdit()}) {
        connect(edit, &QLineEdit::textChanged, this, &TCommands::ScheduleUpdate);
        connect(edit, &QLineEdit::selectionChanged, this, &TCommands::ScheduleUpdate);
    }
}

void TCommands::CreateActions()
{
    QObject *owner = &m_window;
    FileNew = MakeCommand(owner, "FileNew", tr("New"), tr("New"), tr("Starts a new Blog entry"),
                          u"document-new"_s, QKeySequence(u"Ctrl+N"_s));
    FileOpen1 = MakeCommand(owner, "FileOpen1", tr("&Open..."), tr("Open"), tr("Opens an existing file"),
                            u"document-open"_s, QKeySequence(u"Ctrl+O"_s));
    fileSave = MakeCommand(owner, "fileSave", tr("Save"), tr("Save"), tr("Saves the current entry"),
                           u"document-save"_s, QKeySequence(u"Ctrl+S"_s));
    FileSaveAs1 = MakeCommand(owner, "FileSaveAs1", tr("Save &As..."), tr("Save As"),
                              tr("Saves the active file with a new name"), u"document-save-as"_s,
                              QKeySequence(u"F12"_s));
    FileExit1 = MakeCommand(owner, "FileExit1", tr("E&xit"), tr("Exit"), tr("Quits the application"),
                            u"application-exit"_s, QKeySequence(u"Ctrl+Q"_s));
    // On macOS the role moves the command to the application menu. Setting it explicitly spares Qt
    // from guessing it from the caption, which is translated.
    FileExit1->setMenuRole(QAction::QuitRole);

    EditCut1 = MakeCommand(owner, "EditCut1", tr("Cu&t"), tr("Cut"),
                           tr("Cuts the selection and puts it on the Clipboard"), u"edit-cut"_s,
                           QKeySequence(u"Ctrl+X"_s));
    EditCopy1 = MakeCommand(owner, "EditCopy1", tr("&Copy"), tr("Copy"),
                            tr("Copies the selection and puts it on the Clipboard"), u"edit-copy"_s,
                            QKeySequence(u"Ctrl+C"_s));
    EditPaste1 = MakeCommand(owner, "EditPaste1", tr("&Paste"), tr("Paste"), tr("Inserts Clipboard contents"),
                             u"edit-paste"_s, QKeySequence(u"Ctrl+V"_s));
    EditSelectAll1 = MakeCommand(owner, "EditSelectAll1", tr("Select &All"), tr("Select All"),
                                 tr("Selects the entire document"), {}, QKeySequence(u"Ctrl+A"_s));
    EditUndo1 = MakeCommand(owner, "EditUndo1", tr("&Undo"), tr("Undo"), tr("Reverts the last action"),
                            u"edit-undo"_s, QKeySequence(u"Ctrl+Z"_s));
    EditRedo1 = MakeCommand(owner, "EditRedo1", tr("&Redo"), tr("Redo"), tr("Reruns the last action"),
                            u"edit-redo"_s, QKeySequence(u"Ctrl+Y"_s));

    formatBold =
        MakeCommand(owner, "formatBold", tr("Bold"), tr("Bold"), tr("Format selected text in bold face"),
                    u"format-text-bold"_s, QKeySequence(u"Ctrl+B"_s));
    formatItalic = MakeCommand(owner, "formatItalic", tr("Italic"), tr("Italic"),
                               tr("Format selected text in italic face"), u"format-text-italic"_s,
                               QKeySequence(u"Ctrl+I"_s));
    formatUnderline =
        MakeCommand(owner, "formatUnderline", tr("Underline"), tr("Underline"), tr("Underline selected text"),
                    u"format-text-underline"_s, QKeySequence(u"Ctrl+U"_s));
    formatBullet =
        MakeCommand(owner, "formatBullet", tr("Bullet Points"), {},
                    tr("Makes the selected lines a list with bullet points"), u"format-list-unordered"_s);
    formatList = MakeCommand(owner, "formatList", tr("Numbered List"), {},
                             tr("Makes the selected lines a numbered list"), u"format-list-ordered"_s);
    alineLeft = MakeCommand(owner, "alineLeft", tr("Left"), {}, tr("Aligns the selection to the left"),
                            u"format-justify-left"_s);
    alineCenter = MakeCommand(owner, "alineCenter", tr("Center"), {}, tr("Centres the selection"),
                              u"format-justify-center"_s);
    alineRight = MakeCommand(owner, "alineRight", tr("Right"), {}, tr("Aligns the selection to the right"),
                             u"format-justify-right"_s);
    alineJustify = MakeCommand(owner, "alineJustify", tr("Justify"), {},
                               tr("Justifies the selection on both sides"), u"format-justify-fill"_s);
    // Pointers to the members, so that the loop can assign them. Both arrays must stay in level
    // order, since the position gives the caption and the level: i = 0 fills header1 with "H1" and
    // data 1, i = 7 fills header8 with "H8" and data 8.
    QAction **headers[] = {&header1, &header2, &header3, &header4, &header5, &Header6, &header7, &header8};
    const char *headerNames[] = {"header1", "header2", "header3", "header4",
                                 "header5", "Header6", "header7", "header8"};
    for (int i = 0; i < 8; ++i) {
        *headers[i] = MakeCommand(owner, headerNames[i],
                                  //: A heading command's caption; %1 is the level, 1 to 8
                                  tr("H%1").arg(i + 1), {},
                                  tr("Makes the selection a heading of level %1").arg(i + 1), {});
        (*headers[i])->setData(i + 1); // the heading level, as the command's tag
    }
    formatLink = MakeCommand(owner, "formatLink", tr("Link"), {},
                             tr("Inserts a link, or makes the selection one"), u"insert-link"_s);
    formatImage = MakeCommand(owner, "formatImage", tr("Image"), {},
                              tr("Inserts a picture from a file or a web address"), u"insert-image"_s);
    actSpellCheck =
        MakeCommand(owner, "actSpellCheck", tr("Spell Check"), tr("Spell Check Current Blog"),
                    tr("Spell Check Current Blog"), u"tools-check-spelling"_s, QKeySequence(u"Ctrl+K"_s));
    // Qt fires a shortcut only while its action is visible and enabled, so Esc keeps its usual
    // meaning in the window whenever this action is hidden or disabled.
    actStop = MakeCommand(owner, "actStop", tr("Stop"), tr("Stop the transfer (Esc)"),
                          tr("Stop the transfer and skip the blogs not posted yet"), u"process-stop"_s,
                          QKeySequence(Qt::Key_Escape));
    actOpenFromBlog = MakeCommand(owner, "actOpenFromBlog", tr("Open from Blog..."), {},
                                  tr("Open one of a blog's recent posts to change it there"), {});
    actUpdateCopies = MakeCommand(owner, "actUpdateCopies", tr("Update Posted Copies..."), {},
                                  tr("Send the entry as it is now to the blogs that hold it"), {});
    actDeleteCopies = MakeCommand(owner, "actDeleteCopies", tr("Delete Posted Copies..."), {},
                                  tr("Delete the entry at the blogs that hold it"), {});
    actPostFailed = MakeCommand(owner, "actPostFailed", tr("Post Again to Failed Blogs"), {},
                                tr("Post the entry to the blogs where posting it failed"), {});
    actHistory = MakeCommand(owner, "actHistory", tr("History..."), {},
                             tr("The entries posted so far and their copies"), u"document-open-recent"_s);
    actEntryFields = MakeCommand(owner, "actEntryFields", tr("Entry Fields"), {},
                                 tr("Show or hide the categories, tags, excerpt and publish date"), {});
    // For a checkable action Qt flips the tick before it sends triggered. Setting the tick from
    // code sends toggled but not triggered, which matters when choosing the signal to connect.
    actEntryFields->setCheckable(true);
    actMarkdown = MakeCommand(owner, "actMarkdown", tr("Markdown"), {},
                              tr("Write this entry in Markdown instead of HTML"), {});
    actMarkdown->setCheckable(true);
}

void TCommands::CreateMenus()
{
    QMenuBar *bar = m_window.menuBar();

    // Both posting menus are made before the menu bar is filled, because the Blog menu takes them
    // in below and CreateToolButtons hangs them on buttons later. Each is one object shown in two
    // places, so an entry added to it appears in both.
    mnuPost = MakeMenu(&m_window, "mnuPost", tr("Post"), u"mail-send"_s);
    mnuPostandpublish = MakeMenu(&m_window, "mnuPostandpublish", tr("Post and Publish"), u"document-send"_s);
    // The shortcut sits on the menu's own action and not on an entry inside it. ReleaseEditorKeys
    // reads it from the same place.
    mnuPostandpublish->menuAction()->setShortcut(QKeySequence(u"Ctrl+P"_s));
    mnuPost->menuAction()->setStatusTip(tr("Posts the entry as a draft to the blogs you choose"));
    mnuPostandpublish->menuAction()->setStatusTip(
        tr("Posts and publishes the entry on the blogs you choose"));

    mnuBlog = bar->addMenu(tr("&Blog"));
    mnuBlog->addActions({FileNew, FileOpen1, fileSave, FileSaveAs1});
    mnuBlog->addSeparator();
    mnuBlog->addMenu(mnuPost);
    mnuBlog->addMenu(mnuPostandpublish);
    mnuBlog->addSeparator();
    mnuBlog->addActions({actOpenFromBlog, actUpdateCopies, actDeleteCopies, actPostFailed, actHistory});
    mnuBlog->addSeparator();
    mnuBlog->addAction(FileExit1);

    // The menus stand in the order desktop programs use: Blog, Edit, Format, Tools, Help.
    mnuEdit = bar->addMenu(tr("&Edit"));
    mnuEdit->addActions({EditUndo1, EditRedo1});
    mnuEdit->addSeparator();
    mnuEdit->addActions({EditCut1, EditCopy1, EditPaste1});
    mnuEdit->addSeparator();
    mnuEdit->addAction(EditSelectAll1);

    mnuAlignment = MakeMenu(&m_window, "mnuAlignment", tr("Alignment"), u"format-justify-left"_s);
    // The same QAction objects may stand in several menus and on the band. Enabling or ticking one
    // changes it everywhere, so nothing has to be kept in step by hand.
    mnuAlignment->addActions({alineLeft, alineCenter, alineRight, alineJustify});
    mnuHeadings = MakeMenu(&m_window, "mnuHeadings", tr("Headings"));
    // A submenu's line in its parent menu is drawn from its menuAction, so the status tip has to
    // be set there.
    mnuAlignment->menuAction()->setStatusTip(tr("Aligns the selection"));
    mnuHeadings->menuAction()->setStatusTip(tr("Makes the selection a heading"));
    mnuHeadings->addActions({header1, header2, header3, header4, header5, Header6, header7, header8});

    mnuFormat = bar->addMenu(tr("&Format"));
    mnuFormat->addActions({formatBold, formatItalic, formatUnderline, formatBullet, formatList});
    mnuFormat->addSeparator();
    mnuFormat->addMenu(mnuAlignment);
    mnuFormat->addMenu(mnuHeadings);
    mnuFormat->addSeparator();
    mnuFormat->addActions({formatLink, formatImage});
    mnuFormat->addSeparator();
    mnuFormat->addAction(actMarkdown);
    mnuFormat->addAction(actEntryFields);

    mnuTools = bar->addMenu(tr("&Tools"));
    // Actions created through addAction on a menu belong to that menu, unlike those of
    // MakeCommand, which belong to the window.
    mnuAccounts = mnuTools->addAction(tr("Accounts"));
    mnuAccounts->setStatusTip(tr("Creates and changes the accounts the entry is posted to"));
    mnuAddressBook = mnuTools->addAction(tr("Address Book"));
    mnuAddressBook->setStatusTip(tr("The friends that <ab-name> tags name"));
    mnuOptions = mnuTools->addAction(tr("Options"));
    mnuOptions->setStatusTip(
        tr("Logging, pictures, spell checking, the proxy server and the preview's style sheet"));
    mnuTools->addAction(actSpellCheck);

    mnuHelp = bar->addMenu(tr("&Help"));
    mnuUserGuide = mnuHelp->addAction(Picture(u"help-contents"_s), tr("&User Guide"));
    mnuUserGuide->setObjectName(u"mnuUserGuide"_s);
    mnuUserGuide->setShortcut(QKeySequence(Qt::Key_F1));
    mnuUserGuide->setStatusTip(tr("Open the user guide at the page of this window"));
    mnuAbout = mnuHelp->addAction(Picture(u"help-about"_s), tr("&About..."));
    // Like the quit command, this one moves to the application menu on macOS.
    mnuAbout->setMenuRole(QAction::AboutRole);
    mnuAbout->setStatusTip(tr("The program's name, version and credits"));

    // Called directly and not through the timer, so that the entries are right when the menu is
    // first drawn. It also picks up changes for which no signal is connected, such as a new answer
    // from canSpellCheck.
    for (QMenu *menu : {mnuBlog, mnuEdit, mnuFormat, mnuTools, mnuHelp})
        connect(menu, &QMenu::aboutToShow, this, &TCommands::UpdateCommands);

    // The editor's context menu.
    blogPop = new QMenu(&m_window);
    blogPop->setObjectName(u"blogPop"_s);
    blogPop->addActions({EditUndo1, EditRedo1});
    blogPop->addSeparator();
    blogPop->addActions({EditCut1, EditCopy1, EditPaste1});
    blogPop->addSeparator();
    blogPop->addAction(EditSelectAll1);
    connect(blogPop, &QMenu::aboutToShow, this, &TCommands::UpdateCommands);
    // The editor is given the menu but the window owns it. Its entries are the Edit menu's own
    // actions, so both menus show the same enabling.
    m_page.txtBlog->popupMenu = blogPop;
}

void TCommands::CreateToolButtons()
{
    TBand *band = m_page.tbButtons;
    band->addActions({formatBold, formatItalic, formatUnderline, formatBullet, formatList});
    // InstantPopup opens the menu on a press anywhere on the button, as alignment has no default
    // action of its own. The two posting buttons use MenuButtonPopup, where only the arrow opens
    // the menu and the rest of the button gives an ordinary click.
    tbAlignment = MakeMenuButton(band, "tbAlignment", tr("Alignment"), u"format-justify-left"_s, mnuAlignment,
                                 QToolButton::InstantPopup);
    band->addWidget(tbAlignment);
    band->addAction(actSpellCheck);
    band->addSeparator();

    tbPost =
        MakeMenuButton(band, "tbPost", tr("Post"), u"mail-send"_s, mnuPost, QToolButton::MenuButtonPopup);
    tbPost->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    band->addWidget(tbPost);

    tbPandP = MakeMenuButton(band, "tbPandP", tr("Post and Publish"), u"document-send"_s, mnuPostandpublish,
                             QToolButton::MenuButtonPopup);
    tbPandP->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    band->addWidget(tbPandP);

    band->addAction(actStop);
    // The band creates the button for a plain action itself, so it can be looked up only after
    // addAction. The cast gives null if the action is represented by some other widget, and then
    // the styling is skipped.
    if (auto *stopButton = qobject_cast<QToolButton *>(band->widgetForAction(actStop))) {
        stopButton->setObjectName(u"tbStop"_s);
        stopButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }

    // Tab goes through the entry as it is laid out: the buttons of the first band that open
    // menus, the title beside them, mood, music and its button, then the editor.
    const QList<QWidget *> order{tbAlignment,    tbPost,          tbPandP,         m_page.txtTitle,
                                 m_page.txtMood, m_page.txtMusic, m_page.btnMusic, m_page.txtBlog};
    // Each call places the second widget right after the first, so the chain must be built from
    // front to back. Eight widgets give seven links: i = 1 joins tbAlignment to tbPost and i = 7
    // joins btnMusic to txtBlog. Qt refuses a link between widgets of different windows.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TCommands::ReleaseEditorKeys()
{
    // The editor would otherwise take these keys for its own commands (Ctrl+U is lower case there).
    for (QAction *action : {FileNew, FileOpen1, fileSave, FileSaveAs1, FileExit1, formatBold, formatItalic,
                            formatUnderline, actSpellCheck, mnuPostandpublish->menuAction()}) {
        // Read once, during construction: a shortcut assigned later is not released by this loop.
        // A command with a new key that should win over the editor has to be added to the list
        // above.
        const QKeySequence key = action->shortcut();
        if (!key.isEmpty())
            m_page.txtBlog->ReleaseKey(key[0].toCombined());
    }
}

QWidget *TCommands::Focused() const
{
    // The window's focusWidget still names the control while a menu is open or another window is
    // active, which the application-wide focus would not. Without this, a command chosen from a
    // menu could lose its target. It is null when no child has had the focus.
    QWidget *focused = m_window.focusWidget();
    // An editable combo box holds the focus for its line edit, and the edit commands know only the
    // latter. A combo box without a line edit is returned as it is and matches none of the casts
    // made by the callers.
    if (auto *combo = qobject_cast<QComboBox *>(focused); combo && combo->lineEdit())
        focused = combo->lineEdit();
    return focused;
}

void TCommands::Undo()
{
    QWidget *focused = m_window.focusWidget();
    // Comparing with the page's own pointers settles the type, so static_cast needs no check.
    // UpdateUndo tests the same controls; a control added to one must be added to the other, or
    // the command is enabled without effect or the reverse.
    if (focused == m_page.txtBlog)
        m_page.txtBlog->undo();
    else if (focused == m_page.txtTitle || focused == m_page.txtMusic)
        static_cast<QLineEdit *>(focused)->undo();
    UpdateCommands();
}

void TCommands::Redo()
{
    // Redo is offered for the entry editor alone, and UpdateRedo applies the same condition.
    if (m_window.focusWidget() == m_page.txtBlog)
        m_page.txtBlog->redo();
    UpdateCommands();
}

void TCommands::RunOnFocused(void (*run)(QWidget *))
{
    // With no focused control nothing is run, but the enabling is still refreshed. The parameter
    // is a plain function pointer, so the lambdas passed in may not capture anything.
    if (QWidget *focused = Focused())
        run(focused);
    UpdateCommands();
}

void TCommands::Cut()
{
    RunOnFocused([](QWidget *w) {
        // Chosen by class and not by identity, so any control of these kinds in the window is
        // served. None of the three classes derives from another, so the order of the tests does
        // not matter; other widgets fall through without effect.
        if (auto *e = qobject_cast<QsciScintilla *>(w))
            e->cut();
        else if (auto *l = qobject_cast<QLineEdit *>(w))
            l->cut();
        else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
            p->cut();
    });
}

void TCommands::Copy()
{
    RunOnFocused([](QWidget *w) {
        if (auto *e = qobject_cast<QsciScintilla *>(w))
            e->copy();
        else if (auto *l = qobject_cast<QLineEdit *>(w))
            l->copy();
        else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
            p->copy();
    });
}

void TCommands::Paste()
{
    // Whether the control may be changed is not asked here. UpdateCommands covers it by disabling
    // EditPaste1 for a read-only control, and a disabled action does not trigger.
    RunOnFocused([](QWidget *w) {
        if (auto *e = qobject_cast<QsciScintilla *>(w))
            e->paste();
        else if (auto *l = qobject_cast<QLineEdit *>(w))
            l->paste();
        else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
            p->paste();
    });
}

void TCommands::SelectAll()
{
    // The constructor connects the selection signals of the editor and of three line edits. For a
    // QPlainTextEdit it is the refresh at the end of RunOnFocused that enables Cut and Copy after
    // this.
    RunOnFocused([](QWidget *w) {
        if (auto *e = qobject_cast<QsciScintilla *>(w))
            e->selectAll();
        else if (auto *l = qobject_cast<QLineEdit *>(w))
            l->selectAll();
        else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
            p->selectAll();
    });
}

void TCommands::UpdateUndo()
{
    QWidget *focused = m_window.focusWidget();
    // Starts as false, so Undo is disabled when the focus is anywhere but in the controls tested
    // below, or nowhere.
    bool enabled = false;
    if (focused == m_page.txtBlog)
        enabled = m_page.txtBlog->isUndoAvailable();
    else if (focused == m_page.txtTitle || focused == m_page.txtMusic)
        enabled = static_cast<QLineEdit *>(focused)->isUndoAvailable();
    EditUndo1->setEnabled(enabled);
}

void TCommands::UpdateRedo()
{
    EditRedo1->setEnabled(m_window.focusWidget() == m_page.txtBlog && m_page.txtBlog->isRedoAvailable());
}

void TCommands::UpdateSpellCheck()
{
    // Calling an empty std::function throws, so it is tested first. It is a public member filled
    // in after construction, and until then the command stays disabled.
    actSpellCheck->setEnabled(canSpellCheck && canSpellCheck());
}

void TCommands::ScheduleUpdate()
{
    // Starting a running timer would begin its wait anew. With this test the first change sets the
    // time: typing over a selection sends both a text and a selection signal, yet leads to one
    // update.
    if (!m_updateTimer->isActive())
        m_updateTimer->start();
}

void TCommands::UpdateCommands()
{
    UpdateUndo();
    UpdateRedo();
    UpdateSpellCheck();

    QWidget *focused = Focused();
    bool isText = false, hasSelection = false, editable = false;
    // The casts accept null and return null, so without a focused control all three flags stay
    // false and the four commands below are disabled.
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
        // QPlainTextEdit has no selection query of its own; textCursor returns a copy of its
        // cursor, which can be asked.
        hasSelection = plain->textCursor().hasSelection();
        editable = !plain->isReadOnly();
    }
    // The entry editor also takes a picture (image data) from the clipboard.
    const bool clipboardHasPicture = focused == m_page.txtBlog && m_clipboardHasPicture;
    // Cutting changes the text and copying does not: with a selection in a read-only control, Copy
    // is enabled and Cut is disabled.
    EditCut1->setEnabled(hasSelection && editable);
    EditCopy1->setEnabled(hasSelection);
    // With only a picture on the clipboard, Paste is enabled in the entry editor but disabled in
    // the title, because clipboardHasPicture is true for txtBlog alone.
    EditPaste1->setEnabled(isText && editable && (m_clipboardHasText || clipboardHasPicture));
    EditSelectAll1->setEnabled(isText);
}

void TCommands::ReadClipboard()
{
    // Qt may return null here, so each flag tests the pointer first and becomes false without
    // data.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // A text format can be announced and still hold an empty string, which would leave nothing to
    // paste, so the text itself is fetched too. This is the costly step, and the stored flag lets
    // UpdateCommands run often without repeating it.
    m_clipboardHasText = data && data->hasText() && !data->text().isEmpty();
    m_clipboardHasPicture = data && data->hasImage();
}
