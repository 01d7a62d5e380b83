/*
 * Finds the folder that holds the user guide, picks the guide page for a given window and shows it
 * in a browser window. An F1 press passes through an application-wide filter, which checks that
 * the window descends from the main window and hands it to ShowHelpFor. That looks up the folder,
 * creates or reuses the help window, and passes it the page HelpPageFor chose. The help window
 * deletes itself when closed, so the command object holds it through a QPointer that then turns
 * null.
 */
#include "gui/main/HelpWindow.h"

#include "core/common/AppFolder.h"
#include "gui/options/OptionsDialog.h"
#include "gui/widgets/HandlerGuard.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/ScreenFit.h"
#include "gui/widgets/ThemeColours.h"
#include "gui/widgets/UserPrompts.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPalette>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <iterator>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Makes the path absolute and resolves ".." in its text, so that two spellings of one folder
// become equal strings and removeDuplicates can match them. cleanPath drops a trailing slash, so
// the separator is added last.
QString CleanFolder(const QString &folder)
{
    return WithTrailingSeparator(QDir::cleanPath(QDir(folder).absolutePath()));
}

// The guide's page for each page of the options dialog, in tab order.
const char16_t *const OptionsHelpPages[] = {u"options.html#accounts", u"address-book.html",
                                            u"options.html#options", u"options.html#about"};

// The pages of the dialogs of the other folders, by class name (they are not needed here otherwise).
const std::pair<const char *, const char16_t *> DialogHelpPages[] = {
    {"TfrmHistory", u"posting.html#history"},
    {"TfrmBlogs", u"posting.html#post"},
    {"TfrmCopies", u"posting.html#update"},
    {"TfrmOpenPost", u"posting.html#open-from-blog"},
    {"TfrmInsert", u"pictures.html"},
    {"TfrmFindReplace", u"main-window.html#find"},
    {"TfrmSpelling", u"main-window.html#spelling"},
};

} // namespace

// The order of the list is the order of the search, so a guide next to the program wins over one
// in a data folder. Empty names are skipped, as there is no folder to look below.
QStringList HelpFolderCandidates(const QString &programFolder, const QStringList &dataFolders)
{
    QStringList folders;
    if (!programFolder.isEmpty()) {
        const QString program = WithTrailingSeparator(programFolder);
        folders << CleanFolder(program + u"help"_s) << CleanFolder(program + u"../share/quillstep/help"_s);
    }
    for (const QString &folder : dataFolders) {
        if (!folder.isEmpty())
            folders << CleanFolder(WithTrailingSeparator(folder) + u"quillstep/help"_s);
    }
    // The first of two equal folders stays, so the order holds. A program in /usr/bin gives
    // /usr/share/quillstep/help/ in second place, and a data folder /usr/share gives the same path
    // again, which is dropped here.
    folders.removeDuplicates();
    return folders;
}

QStringList HelpFolderCandidates()
{
    // applicationDirPath needs the application object, so this overload can be called only once
    // that exists.
    return HelpFolderCandidates(QCoreApplication::applicationDirPath(),
                                QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation));
}

QString FindHelpFolder(const QStringList &candidates)
{
    for (const QString &folder : candidates) {
        // The folder's existence is not enough: the contents page must be there as a file, or the
        // search goes on to the next candidate.
        if (QFileInfo(WithTrailingSeparator(folder) + QString::fromUtf16(HelpContentsPage)).isFile())
            return WithTrailingSeparator(folder);
    }
    return {};
}

QString HelpPageFor(const QWidget *window)
{
    if (!window)
        return QString::fromUtf16(HelpMainWindowPage);
    if (const auto *options = qobject_cast<const TfrmOptions *>(window)) {
        // currentIndex is -1 for a tab widget without tabs. Tab 1 gives address-book.html, while
        // an index outside the table, such as -1 or 4, falls back to the first page. The table
        // must follow the tab order, as only the position links them.
        const int tab = options->pcOptions ? options->pcOptions->currentIndex() : 0;
        return QString::fromUtf16(
            OptionsHelpPages[tab >= 0 && tab < int(std::size(OptionsHelpPages)) ? tab : 0]);
    }
    // inherits compares class names as text and also matches derived classes. The compiler does
    // not check these names: after a class is renamed without its row, its window gets the main
    // window's page.
    for (const auto &[className, page] : DialogHelpPages) {
        if (window->inherits(className))
            return QString::fromUtf16(page);
    }
    return QString::fromUtf16(HelpMainWindowPage);
}

// Reads the same tables as HelpPageFor, so a row added there turns up here without a further edit.
QStringList HelpPagesNamed()
{
    QStringList pages{QString::fromUtf16(HelpContentsPage), QString::fromUtf16(HelpMainWindowPage)};
    for (const char16_t *page : OptionsHelpPages)
        pages << QString::fromUtf16(page);
    for (const auto &[className, page] : DialogHelpPages)
        pages << QString::fromUtf16(page);
    return pages;
}

THelpWindow::THelpWindow(const QString &folder, QWidget *parent)
    : QWidget(parent, Qt::Window), m_folder(WithTrailingSeparator(folder))
{
    setObjectName(u"frmHelp"_s);
    setWindowTitle(tr("User Guide"));
    // Closing destroys the window, so a pointer kept elsewhere must notice that, as the QPointer
    // in THelpCommands does.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(720, 560);

    txtHelp = new QTextBrowser;
    txtHelp->setObjectName(u"txtHelp"_s);
    txtHelp->setAccessibleName(tr("User Guide"));
    txtHelp->setOpenLinks(true);
    // Links to pages on disk are followed inside the browser; web links go to the desktop's own
    // handler.
    txtHelp->setOpenExternalLinks(true);
    txtHelp->setSearchPaths({m_folder});
    // The links take a colour that reads on the page's paper when a page is shown (the palette is
    // final only then: a style sheet sets it at polish) and again when the palette changes.
    txtHelp->installEventFilter(this);

    tbHelp = new QToolBar;
    tbHelp->setObjectName(u"tbHelp"_s);
    tbHelp->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    actBack = tbHelp->addAction(Picture(u"go-previous"_s), tr("Back"));
    actBack->setObjectName(u"actBack"_s);
    actBack->setShortcut(QKeySequence::Back);
    actBack->setToolTip(
        tr("Back to the page shown before (%1)").arg(actBack->shortcut().toString(QKeySequence::NativeText)));
    actForward = tbHelp->addAction(Picture(u"go-next"_s), tr("Forward"));
    actForward->setObjectName(u"actForward"_s);
    actForward->setShortcut(QKeySequence::Forward);
    actForward->setToolTip(tr("Forward to the page shown after this one (%1)")
                               .arg(actForward->shortcut().toString(QKeySequence::NativeText)));
    actHome = tbHelp->addAction(Picture(u"go-home"_s), tr("Contents"));
    actHome->setObjectName(u"actHome"_s);
    actHome->setToolTip(tr("The guide's contents"));
    actClose = tbHelp->addAction(Picture(u"window-close"_s), tr("Close"));
    actClose->setObjectName(u"actClose"_s);
    actClose->setShortcut(QKeySequence(Qt::Key_Escape));
    actClose->setToolTip(
        tr("Close the guide (%1)").arg(actClose->shortcut().toString(QKeySequence::NativeText)));
    // A new browser has no history, and its availability signals come only once pages have been
    // shown, so both start disabled.
    actBack->setEnabled(false);
    actForward->setEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tbHelp);
    layout->addWidget(txtHelp, 1);
    KeepOnScreen(this);

    connect(actClose, &QAction::triggered, this, &QWidget::close);
    connect(actBack, &QAction::triggered, txtHelp, &QTextBrowser::backward);
    connect(actForward, &QAction::triggered, txtHelp, &QTextBrowser::forward);
    // Goes through ShowPage rather than straight to the browser, so the link colour is checked
    // here too.
    connect(actHome, &QAction::triggered, this, [this] { ShowPage(QString::fromUtf16(HelpContentsPage)); });
    connect(txtHelp, &QTextBrowser::backwardAvailable, actBack, &QAction::setEnabled);
    connect(txtHelp, &QTextBrowser::forwardAvailable, actForward, &QAction::setEnabled);
    // The signal comes after the new page is loaded, so documentTitle is already that page's. A
    // page titled "Posting" gives "Posting - User Guide"; a page without a title gives the plain
    // name.
    connect(txtHelp, &QTextBrowser::sourceChanged, this, [this](const QUrl &source) {
        const QString title = txtHelp->documentTitle();
        // The desktop adds the program's name to the title; the contents page is the guide itself.
        const bool contents =
            QFileInfo(source.toLocalFile()).fileName() == QString::fromUtf16(HelpContentsPage);
        setWindowTitle(title.isEmpty() || contents ? tr("User Guide") : tr("%1 - User Guide").arg(title));
    });
}

bool THelpWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed: the base class's answer is returned, so the browser still
    // handles its own palette change.
    if (watched == txtHelp && event->type() == QEvent::PaletteChange)
        KeepLinksReadable();
    return QWidget::eventFilter(watched, event);
}

void THelpWindow::KeepLinksReadable()
{
    // Through the page's own style: a style sheet of the desktop keeps the palette's link colour
    // (Qt's blue) on a paper it darkens.
    txtHelp->ensurePolished();
    const QPalette palette = txtHelp->palette();
    const QColor readable = ReadableOn(palette.color(QPalette::Link), palette.color(QPalette::Base));
    const QString style = u"a { color: %1; }"_s.arg(readable.name());
    // With the colour unchanged there is nothing to do. This spares a reload each time a page is
    // shown and for palette changes that leave the links as they are.
    if (txtHelp->document()->defaultStyleSheet() == style)
        return;
    // A default style sheet affects only HTML that is set after it, so a page already on view has
    // to be loaded again. Before the first page the source is empty and there is nothing to
    // reload.
    txtHelp->document()->setDefaultStyleSheet(style);
    if (!txtHelp->source().isEmpty())
        txtHelp->reload();
}

void THelpWindow::ShowPage(const QString &page)
{
    // The part after "#" must be set as the URL's fragment, since fromLocalFile would take it as
    // part of the file name. In "posting.html#history" the sign is at 12: the first 12 characters
    // name the file and "history" is the fragment.
    const qsizetype hash = page.indexOf(u'#');
    QUrl url = QUrl::fromLocalFile(m_folder + (hash < 0 ? page : page.left(hash)));
    if (hash >= 0)
        url.setFragment(page.mid(hash + 1));
    // Done before setSource, so that the new page is laid out with the right link colour from the
    // start.
    KeepLinksReadable();
    txtHelp->setSource(url);
}

QString THelpWindow::Page() const
{
    // Undoes ShowPage: the folder is dropped and the fragment put back. Before a page has been
    // shown the result is empty.
    const QUrl url = txtHelp->source();
    QString page = QFileInfo(url.toLocalFile()).fileName();
    if (url.hasFragment())
        page += u'#' + url.fragment();
    return page;
}

THelpCommands::THelpCommands(QWidget &mainWindow, UserPrompts &prompts, QStringList folders)
    : QObject(&mainWindow), m_mainWindow(mainWindow), m_prompts(prompts), m_folders(std::move(folders))
{
    // A filter on the application sees events before the widget they are meant for, which is how
    // one object serves the dialogs as well.
    qApp->installEventFilter(this);
}

THelpCommands::~THelpCommands()
{
    // qApp is null if the application object is already gone.
    if (qApp)
        qApp->removeEventFilter(this);
}

void THelpCommands::ShowHelpFor(QWidget *window)
{
    if (!window)
        window = &m_mainWindow;
    // A help window asked for help shows its contents.
    if (auto *help = qobject_cast<THelpWindow *>(window)) {
        help->ShowPage(QString::fromUtf16(HelpContentsPage));
        return;
    }
    const QStringList candidates = m_folders.isEmpty() ? HelpFolderCandidates() : m_folders;
    const QString folder = FindHelpFolder(candidates);
    if (folder.isEmpty()) {
        m_prompts.ErrorMessage(
            window, tr("User Guide"),
            tr("The user guide was not found. It was looked for in:\n%1").arg(candidates.join(u'\n')));
        return;
    }
    // The help window belongs to the window it was asked from, so that a modal dialog does not
    // keep it from being used; one window is reused while it belongs to the same window.
    if (!m_helpWindow || m_helpWindow->parentWidget() != window || m_helpWindow->Folder() != folder) {
        // close hides the old window and leaves its deletion to the event loop; the pointer moves
        // on to the new one at once.
        if (m_helpWindow)
            m_helpWindow->close();
        m_helpWindow = new THelpWindow(folder, window);
    }
    m_helpWindow->ShowPage(HelpPageFor(window));
    // show does nothing for a reused window that is already visible, so it is also raised and
    // activated.
    m_helpWindow->show();
    m_helpWindow->raise();
    m_helpWindow->activateWindow();
}

bool THelpCommands::eventFilter(QObject *watched, QEvent *event)
{
    // Key presses also pass through here on their way to the native window object, which is not a
    // widget; skipping it keeps one press from being answered twice.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // F1 with Shift, Ctrl or Alt is left alone; the keypad flag is masked out as it is not a key
    // the user holds.
    if (key->key() != Qt::Key_F1 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    QWidget *window = static_cast<QWidget *>(watched)->window();
    // Only the main window and the windows it opened are answered.
    const QWidget *owner = window;
    // Climbs the parents, so a dialog opened from another dialog is found too. Without the main
    // window in the chain, owner ends as null and the key goes on to its widget.
    while (owner && owner != &m_mainWindow)
        owner = owner->parentWidget();
    if (!owner)
        return false;
    RunGuarded(m_prompts, window, [this, window] { ShowHelpFor(window); });
    // Consumes the key. Otherwise an unhandled press would travel on to the parent widgets,
    // passing this filter again for each.
    return true;
}
