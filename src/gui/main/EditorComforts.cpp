/*
 * Connects a main window's menus, status bar and title to the entry page's editor. The constructor
 * makes the commands and the count label, then connects to the page's signals: edited text
 * restarts a timer that ends in CountNow, and a change of the page's changed state rebuilds the
 * title. Zoom and recent drafts live in the shared settings object, which is updated in place but
 * not written to disk here. SettingsRead is to be called once those settings are filled, as the
 * constructor does not apply the stored zoom.
 */
#include "gui/main/EditorComforts.h"

#include "core/store/ConfigurationFile.h"
#include "gui/edit/FindReplace.h"
#include "gui/main/EntryPage.h"
#include "gui/widgets/BlogEditor.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The count follows typing once it pauses this long: counting a large entry on every keystroke
// would slow the typing down.
constexpr int CountDelayMs = 300;
// The zoom the editor takes from the settings, in its own steps.
constexpr int MinZoom = -10;
constexpr int MaxZoom = 20;

// The owner becomes the action's parent and deletes it. With several shortcuts, the first in the
// list is the one a menu shows.
QAction *MakeAction(QObject *owner, const char *name, const QString &caption, const QString &description,
                    const QList<QKeySequence> &shortcuts)
{
    auto *action = new QAction(caption, owner);
    action->setObjectName(QLatin1StringView(name));
    action->setStatusTip(description);
    action->setShortcuts(shortcuts);
    return action;
}

// One text for a count of one, another with %1 for every other count.
QString Plural(qsizetype count, const char *one, const char *many)
{
    return count == 1 ? QCoreApplication::translate("TEditorComforts", one)
                      : QCoreApplication::translate("TEditorComforts", many).arg(count);
}

} // namespace

// Goes once over the UTF-16 units, counting a word where a run of non-space begins. "a b", a line
// end and "c" give 3 words and 4 characters: the space counts as a character, the line end only
// ends the word.
TTextCount CountText(const QString &text)
{
    TTextCount count;
    bool inWord = false;
    const QChar *c = text.constData();
    const QChar *end = c + text.size();
    for (; c != end; ++c) {
        const char16_t u = c->unicode();
        if (u == u'\r' || u == u'\n') {
            inWord = false;
            continue;
        }
        // The second half of a surrogate pair belongs to the character the first half began.
        if (!QChar::isLowSurrogate(u))
            ++count.characters;
        // Plain ASCII is decided by comparison alone; isSpace is asked from 0x80 on, where it also
        // finds the no-break space. Half of a surrogate pair is no space, so an emoji standing
        // alone is one word.
        const bool space = u < 0x80 ? (u == u' ' || u == u'\t' || u == u'\f' || u == u'\v') : c->isSpace();
        if (space) {
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            ++count.words;
        }
    }
    return count;
}

// The NOOP macros only mark the texts for translation; Plural looks them up. An empty entry gives
// "0 words, 0 characters".
QString TextCountLine(const TTextCount &count)
{
    //: The count of words, then of characters: "12 words, 60 characters"
    return QCoreApplication::translate("TEditorComforts", "%1, %2")
        .arg(Plural(count.words, QT_TRANSLATE_NOOP("TEditorComforts", "1 word"),
                    QT_TRANSLATE_NOOP("TEditorComforts", "%1 words")),
             Plural(count.characters, QT_TRANSLATE_NOOP("TEditorComforts", "1 character"),
                    QT_TRANSLATE_NOOP("TEditorComforts", "%1 characters")));
}

TEditorComforts::TEditorComforts(QMainWindow &window, TEntryPage &page, AppSettings &settings,
                                 QMenu &editMenu, QMenu &blogMenu, QAction &insertRecentAfter)
    : QObject(&window), m_window(window), m_page(page), m_settings(settings)
{
    CreateActions(editMenu, blogMenu, insertRecentAfter);

    lblTextCount = new QLabel(&window);
    lblTextCount->setObjectName(u"lblTextCount"_s);
    lblTextCount->setAccessibleName(tr("Word count"));
    window.statusBar()->addPermanentWidget(lblTextCount);
    m_countTimer = new QTimer(this);
    m_countTimer->setSingleShot(true);
    m_countTimer->setInterval(CountDelayMs);
    connect(m_countTimer, &QTimer::timeout, this, &TEditorComforts::CountNow);
    // Starting a running timer begins its interval anew: edits at 0, 200 and 400 ms lead to one
    // count, at 700 ms.
    connect(m_page.txtBlog, &QsciScintilla::textChanged, m_countTimer, qOverload<>(&QTimer::start));
    // Needs the label and the timer made above, since it stops the one and writes to the other.
    CountNow();

    connect(m_page.txtBlog, &QsciScintillaBase::SCN_ZOOM, this, [this] {
        // Read back from the editor, so the setting follows a zoom from whichever source, the zoom
        // commands below included.
        m_settings.editorZoom = int(m_page.txtBlog->SendScintilla(QsciScintillaBase::SCI_GETZOOM));
    });
    // The page sets its draft name before it emits this on saving, loading and clearing, so the
    // title is built from the new name.
    connect(&m_page, &TEntryPage::changedStateChanged, this, &TEditorComforts::UpdateTitle);
}

void TEditorComforts::CreateActions(QMenu &editMenu, QMenu &blogMenu, QAction &insertRecentAfter)
{
    QObject *owner = &m_window;
    actFind = MakeAction(owner, "actFind", tr("&Find..."), tr("Finds text in the entry"),
                         {QKeySequence(u"Ctrl+F"_s)});
    actReplace = MakeAction(owner, "actReplace", tr("R&eplace..."),
                            tr("Finds text in the entry and replaces it"), {QKeySequence(u"Ctrl+H"_s)});
    actFindNext = MakeAction(owner, "actFindNext", tr("Find &Next"), tr("Finds the next match"),
                             {QKeySequence(u"F3"_s)});
    actFindPrevious = MakeAction(owner, "actFindPrevious", tr("Find Pre&vious"),
                                 tr("Finds the previous match"), {QKeySequence(u"Shift+F3"_s)});
    actZoomIn = MakeAction(owner, "actZoomIn", tr("Zoom &In"), tr("Shows the entry's text larger"),
                           {QKeySequence(u"Ctrl++"_s), QKeySequence(u"Ctrl+="_s)});
    actZoomOut = MakeAction(owner, "actZoomOut", tr("Zoom &Out"), tr("Shows the entry's text smaller"),
                            {QKeySequence(u"Ctrl+-"_s)});
    actZoomReset = MakeAction(owner, "actZoomReset", tr("Normal &Size"),
                              tr("Shows the entry's text at its normal size"), {QKeySequence(u"Ctrl+0"_s)});

    editMenu.addSeparator();
    editMenu.addActions({actFind, actReplace, actFindNext, actFindPrevious});
    editMenu.addSeparator();
    editMenu.addActions({actZoomIn, actZoomOut, actZoomReset});

    mnuRecentDrafts = new QMenu(tr("Recent &Drafts"), &m_window);
    mnuRecentDrafts->setObjectName(u"mnuRecentDrafts"_s);
    mnuRecentDrafts->menuAction()->setStatusTip(tr("The drafts opened or saved last"));
    const QList<QAction *> blogActions = blogMenu.actions();
    // A submenu can only be inserted before an action, hence the one that follows: found at 3 of
    // 6, the submenu goes before action 4. If the action is last or not in this menu (-1), the
    // submenu is appended.
    const qsizetype after = blogActions.indexOf(&insertRecentAfter);
    if (after >= 0 && after + 1 < blogActions.size())
        blogMenu.insertMenu(blogActions.at(after + 1), mnuRecentDrafts);
    else
        blogMenu.addMenu(mnuRecentDrafts);
    // Filled each time it opens, so NoteDraft and ForgetDraft need only change the list.
    connect(mnuRecentDrafts, &QMenu::aboutToShow, this,
            [this] { RunThrough(guard, [this] { FillRecentMenu(); }); });

    // The editor would otherwise take these keys for its own commands (Ctrl++ zooms there too,
    // without the zoom being remembered).
    for (QAction *action :
         {actFind, actReplace, actFindNext, actFindPrevious, actZoomIn, actZoomOut, actZoomReset})
        for (const QKeySequence &key : action->shortcuts())
            m_page.txtBlog->ReleaseKey(key[0].toCombined());

    // The handlers read guard when they run, not when they are connected, so the window may assign
    // it after construction.
    connect(actFind, &QAction::triggered, this, [this] { RunThrough(guard, [this] { OpenFind(false); }); });
    connect(actReplace, &QAction::triggered, this, [this] { RunThrough(guard, [this] { OpenFind(true); }); });
    connect(actFindNext, &QAction::triggered, this,
            [this] { RunThrough(guard, [this] { FindAgain(true); }); });
    connect(actFindPrevious, &QAction::triggered, this,
            [this] { RunThrough(guard, [this] { FindAgain(false); }); });
    connect(actZoomIn, &QAction::triggered, this,
            [this] { RunThrough(guard, [this] { m_page.txtBlog->zoomIn(); }); });
    connect(actZoomOut, &QAction::triggered, this,
            [this] { RunThrough(guard, [this] { m_page.txtBlog->zoomOut(); }); });
    connect(actZoomReset, &QAction::triggered, this,
            [this] { RunThrough(guard, [this] { m_page.txtBlog->zoomTo(0); }); });
}

void TEditorComforts::SettingsRead()
{
    // The limited value is stored back: 50 becomes 20 and -40 becomes -10. A stored 0 sends
    // nothing to the editor.
    m_settings.editorZoom = std::clamp(m_settings.editorZoom, MinZoom, MaxZoom);
    if (m_settings.editorZoom != 0)
        m_page.txtBlog->zoomTo(m_settings.editorZoom);
}

void TEditorComforts::NoteDraft(const QString &fileName)
{
    // Made absolute so that one file, named once relative and once in full, takes a single place
    // in the list.
    const QString path = QFileInfo(fileName).absoluteFilePath();
    QStringList &drafts = m_settings.recentDrafts;
    // Removed before it is added, so a known draft moves up instead of appearing twice: noting C
    // in A, B, C gives C, A, B.
    drafts.removeAll(path);
    drafts.prepend(path);
    while (drafts.size() > AppSettings::MaxRecentDrafts)
        drafts.removeLast();
}

// Compares the text as given, without making it absolute as NoteDraft does: pass the path as the
// list holds it, which is what openDraft receives.
void TEditorComforts::ForgetDraft(const QString &fileName)
{
    m_settings.recentDrafts.removeAll(fileName);
}

void TEditorComforts::FillRecentMenu()
{
    // Also deletes the old items, which the menu owns, and their connections with them.
    mnuRecentDrafts->clear();
    // The submenu stays enabled (a posting run disables and restores it): an empty list says so.
    if (m_settings.recentDrafts.isEmpty()) {
        QAction *none = mnuRecentDrafts->addAction(tr("No recent drafts"));
        none->setEnabled(false);
        none->setStatusTip(tr("No draft has been opened or saved yet"));
    }
    int number = 0;
    for (const QString &path : m_settings.recentDrafts) {
        ++number;
        // Alt and the number picks one of the first ten.
        const QString key = number < 10 ? u"&%1"_s.arg(number) : u"1&0"_s;
        QAction *item = mnuRecentDrafts->addAction(key + u' ' + QDir::toNativeSeparators(path));
        item->setData(path);
        item->setStatusTip(path);
        // The handler keeps its own copy of the path, because opening a draft may reorder or
        // shorten the list this loop reads from.
        connect(item, &QAction::triggered, this, [this, path] {
            RunThrough(guard, [this, &path] {
                if (openDraft)
                    openDraft(path);
            });
        });
    }
}

// A changed draft notes.txt shows as "notes.txt*" before the program's name. An entry without a
// draft gets no mark, even when changed.
void TEditorComforts::UpdateTitle()
{
    QString title = u"Quillstep"_s;
    if (!m_page.draftFileName.isEmpty())
        title = QFileInfo(m_page.draftFileName).fileName() + (m_page.blogChanged ? u"*"_s : QString()) +
                u" \u2014 Quillstep"_s;
    // The page also reports its state when nothing about it changed, so the same title can come up
    // again.
    if (m_window.windowTitle() != title)
        m_window.setWindowTitle(title);
}

void TEditorComforts::CountNow()
{
    // A direct call makes a count still waiting needless; when the timer itself calls, it has
    // already run out.
    m_countTimer->stop();
    const QString line = TextCountLine(CountText(m_page.txtBlog->text()));
    lblTextCount->setText(line);
    lblTextCount->setAccessibleDescription(line);
}

void TEditorComforts::OpenFind(bool replacing)
{
    // Made on first use and then kept, so the text searched for is still there for Find Next after
    // the window is closed.
    if (!m_findDialog) {
        m_findDialog = new TfrmFindReplace(*m_page.txtBlog, &m_window);
        m_findDialog->report = [this](const QString &text) {
            if (status)
                status(text);
        };
        // Handed over only here, so guard has to be assigned before the first search.
        m_findDialog->guard = guard;
        // F3 and Shift+F3 work in the window as well.
        m_findDialog->addActions({actFindNext, actFindPrevious});
    }
    m_findDialog->Open(replacing);
}

void TEditorComforts::FindAgain(bool forward)
{
    // Without a text to look for, F3 opens the Find window instead. The null test comes first
    // because the field belongs to the dialog.
    if (!m_findDialog || m_findDialog->txtFind->text().isEmpty()) {
        OpenFind(false);
        return;
    }
    if (forward)
        m_findDialog->FindNext();
    else
        m_findDialog->FindPrevious();
}
