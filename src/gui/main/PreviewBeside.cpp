#include "gui/main/PreviewBeside.h"

#include "core/store/ConfigurationFile.h"
#include "gui/main/EntryPage.h"
#include "gui/publish/PreviewPane.h"
#include "gui/widgets/BlogEditor.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

TPreviewBeside::TPreviewBeside(TEntryPage &page, AppSettings &settings, QMenu &menu, QObject *parent)
    : QObject(parent), m_settings(settings)
{
    actPreviewBeside = new QAction(tr("Preview Beside the Editor"), this);
    actPreviewBeside->setObjectName(u"actPreviewBeside"_s);
    actPreviewBeside->setCheckable(true);
    actPreviewBeside->setStatusTip(tr("Show the preview beside the editor, following the typing"));
    menu.addSeparator();
    menu.addAction(actPreviewBeside);

    // The editor keeps its place in the page; the splitter takes it and holds the editor first.
    QWidget *editor = page.cbBlog->takeCentralWidget();
    splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName(u"splPreviewBeside"_s);
    splitter->setAccessibleName(tr("Editor and preview"));
    splitter->setChildrenCollapsible(true);
    splitter->addWidget(editor);
    pane = new TPreviewPane;
    pane->setObjectName(u"wbPreviewBeside"_s);
    pane->setAccessibleName(tr("Preview beside the editor"));
    splitter->addWidget(pane);
    // The editor never vanishes; the preview may be pushed to nothing, which stops its work.
    splitter->setCollapsible(0, false);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    pane->hide();
    page.cbBlog->setCentralWidget(splitter);
    pane->installEventFilter(this);

    pause = new QTimer(this);
    pause->setSingleShot(true);
    pause->setInterval(PauseMilliseconds);
    connect(pause, &QTimer::timeout, this, [this] { RunThrough(guard, [this] { PauseEnded(); }); });

    // Only the pause is restarted on a change: the page is written once the typing rests.
    connect(page.txtBlog, &QsciScintilla::textChanged, this, &TPreviewBeside::EntryChanged);
    connect(page.txtTitle, &QLineEdit::textChanged, this, &TPreviewBeside::EntryChanged);
    connect(page.txtMood, &QComboBox::editTextChanged, this, &TPreviewBeside::EntryChanged);
    connect(page.txtMusic, &QLineEdit::textChanged, this, &TPreviewBeside::EntryChanged);
    connect(&page, &TEntryPage::formatChanged, this, &TPreviewBeside::EntryChanged);
    // The band of further fields is built when first shown; an account's copy shows them.
    connect(&page, &TEntryPage::fieldsShownChanged, this, [this, &page](bool shown) {
        const TEntryFieldControls &fields = page.Fields();
        if (!shown || m_fieldsFollowed || !fields.fieldsbar)
            return;
        m_fieldsFollowed = true;
        connect(fields.txtCategories, &QLineEdit::textChanged, this, &TPreviewBeside::EntryChanged);
        connect(fields.txtTags, &QLineEdit::textChanged, this, &TPreviewBeside::EntryChanged);
        connect(fields.txtExcerpt, &QPlainTextEdit::textChanged, this, &TPreviewBeside::EntryChanged);
        connect(fields.chkPublishDate, &QCheckBox::toggled, this, &TPreviewBeside::EntryChanged);
        connect(fields.txtPublishDate, &QDateTimeEdit::dateTimeChanged, this, &TPreviewBeside::EntryChanged);
    });

    connect(actPreviewBeside, &QAction::triggered, this,
            [this](bool checked) { RunThrough(guard, [this, checked] { SetShown(checked); }); });
    connect(splitter, &QSplitter::splitterMoved, this, [this] {
        const QList<int> sizes = splitter->sizes();
        if (Shown() && sizes.size() == 2)
            m_settings.previewBesideSizes = sizes;
    });
}

void TPreviewBeside::SetShown(bool shown)
{
    actPreviewBeside->setChecked(shown);
    m_settings.previewBeside = shown;
    if (shown == Shown())
        return;
    if (!shown) {
        pause->stop();
        pane->hide();
        // Changes made while it is off are caught up when it is back.
        m_stale = true;
        return;
    }
    QList<int> sizes = m_settings.previewBesideSizes;
    // Asked for by the user: a pane pushed to nothing before comes back at half the width.
    if (sizes.size() != 2 || sizes[0] <= 0 || sizes[1] <= 0) {
        const int width = std::max(splitter->width(), 2);
        sizes = {width - width / 2, width / 2};
    }
    pane->show();
    splitter->setSizes(sizes);
}

bool TPreviewBeside::Shown() const
{
    return !pane->isHidden();
}

bool TPreviewBeside::Seen() const
{
    return pane->isVisible() && pane->width() > 0 && pane->height() > 0;
}

void TPreviewBeside::SettingsRead()
{
    // Before the window is laid out: the splitter scales them to its width once it has one.
    if (m_settings.previewBesideSizes.size() == 2)
        splitter->setSizes(m_settings.previewBesideSizes);
    SetShown(m_settings.previewBeside);
}

void TPreviewBeside::EntryChanged()
{
    m_stale = true;
    if (Seen())
        pause->start();
}

void TPreviewBeside::Hold(bool held)
{
    m_held = held;
    if (!held)
        QMetaObject::invokeMethod(
            this, [this] { RunThrough(guard, [this] { CameIntoSight(); }); }, Qt::QueuedConnection);
}

void TPreviewBeside::PauseEnded()
{
    if (m_held || !m_stale || !Seen() || !refresh)
        return;
    m_stale = false;
    ++m_refreshes;
    refresh(*pane);
}

void TPreviewBeside::RefreshNow()
{
    m_stale = true;
    pause->stop();
    PauseEnded();
}

void TPreviewBeside::CameIntoSight()
{
    if (m_stale && Seen() && !pause->isActive())
        PauseEnded();
}

bool TPreviewBeside::eventFilter(QObject *watched, QEvent *event)
{
    // Shown again (its tab, the command) or given width again (the divider): the pane catches up
    // in the next turn of the event loop, once its geometry is settled.
    if (watched == pane && m_stale && (event->type() == QEvent::Show || event->type() == QEvent::Resize))
        QMetaObject::invokeMethod(
            this, [this] { RunThrough(guard, [this] { CameIntoSight(); }); }, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}
