/*
 * Shows the posted entries in a tree, with their copies as child rows, and reports what the user
 * wants done through signals. Typing in the search field restarts a timer, which runs Reload; that
 * empties the tree, resets the paging state and calls FetchMore for the first page, and scrolling
 * to the end calls it again. Copies are read when an entry is first expanded. The constructor
 * loads nothing, so the list stays empty until Reload runs.
 */
#include "gui/main/HistoryWindow.h"

#include "gui/widgets/ScreenFit.h"

#include "core/common/HtmlEntities.h"
#include "core/publish/Publisher.h"
#include "core/publish/PublisherParts.h"
#include "core/store/PostHistory.h"
#include "gui/publish/CopiesDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The longest caption made from an entry's text.
constexpr qsizetype CaptionLength = 60;

} // namespace

QString HistoryCaption(const TEntry &entry)
{
    // Trimming serves only the test: a title of blanks counts as none, while a real one is
    // returned as it was written.
    if (!entry.title.trimmed().isEmpty())
        return entry.title;
    static const QRegularExpression markup(u"<[^>]*>"_s);
    QString text = entry.body;
    // Tags go before the text is split, since a tag may span lines. Each becomes a space so that
    // words stay apart: "one<br>two" gives "one two".
    text.replace(markup, u" "_s);
    for (const QString &line : text.split(u'\n')) {
        const QString words = line.simplified();
        if (words.isEmpty())
            continue;
        if (words.size() <= CaptionLength)
            return words;
        // 59 characters and the ellipsis make 60, the limit; a blank at the cut is trimmed, which
        // makes the caption one shorter.
        return words.left(CaptionLength - 1).trimmed() + u'\u2026';
    }
    // A free function has no tr of its own, so the window's translation context is named.
    return QCoreApplication::translate("TfrmHistory", "(no title)");
}

namespace {

// Where an item keeps the id of its entry.
constexpr int EntryIdRole = Qt::UserRole;
// Whether an entry item has its copies yet.
constexpr int FilledRole = Qt::UserRole + 1;

// A copy's state as the list shows it: the history keeps a failure's reason in English, the
// window shows it translated where it is one of the program's own.
QString ShownCopyState(const TPostCopy &copy)
{
    // Only a failure needs its own wording here; the other states are shown as CopyState gives
    // them.
    if (copy.status == TCopyStatus::Failed)
        return QCoreApplication::translate("TfrmHistory", "failed: %1").arg(ShownReason(copy.error));
    return CopyState(copy);
}

QString When(const QDateTime &when)
{
    return QLocale().toString(when.toLocalTime(), QLocale::ShortFormat);
}

} // namespace

// Builds the controls and connects them. The callbacks canPostAgain and accountNameOf are still
// unset here and are consulted later, when buttons are updated and copies listed.
TfrmHistory::TfrmHistory(TPostHistory &history, QWidget *parent) : QDialog(parent), m_history(history)
{
    setObjectName(u"frmHistory"_s);
    setWindowTitle(tr("History"));
    resize(640, 420);
    KeepOnScreen(this);

    lblSearch = new QLabel(tr("&Search:"), this);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(u"txtSearch"_s);
    txtSearch->setClearButtonEnabled(true);
    lblSearch->setBuddy(txtSearch);

    entryTree = new QTreeWidget(this);
    entryTree->setObjectName(u"entryTree"_s);
    entryTree->setAccessibleName(tr("Posted entries"));
    entryTree->setHeaderLabels({tr("Title / Blog"), tr("Account"), tr("When"), tr("Copies / State")});
    // The title takes the width the other columns leave.
    entryTree->header()->setStretchLastSection(false);
    // Column 0 stretches, so the fixed widths set below for columns 2 and 3 are taken from its
    // share.
    entryTree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Room for a whole date and time in this locale, with the header's margins.
    const QString longestWhen = When(QDateTime(QDate(2000, 12, 28), QTime(23, 58)));
    // The sample has two digits in its day, month, hour and minute, which makes it about as wide
    // as a short date gets.
    entryTree->header()->resizeSection(2, entryTree->fontMetrics().horizontalAdvance(longestWhen + u"MMM"_s));
    // And for an entry's whole state; a copy's failure reason may be longer, and its tip shows it.
    entryTree->header()->resizeSection(
        3, entryTree->fontMetrics().horizontalAdvance(
               //: Not shown: the longest state of an entry, with a margin, to size its column
               tr("999 copies, deleted MMM")));
    // Lets the view measure one row and use its height for the rest, which matters with hundreds
    // of rows; it requires that the rows really are equally high.
    entryTree->setUniformRowHeights(true);

    btnOpen = new QPushButton(tr("&Open"), this);
    btnOpen->setObjectName(u"btnOpen"_s);
    btnOpen->setDefault(true);
    btnPostFailed = new QPushButton(tr("Post Again to &Failed Blogs"), this);
    btnPostFailed->setObjectName(u"btnPostFailed"_s);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    btnClose = buttons->button(QDialogButtonBox::Close);
    btnClose->setText(tr("&Close"));
    // Buttons with the action role neither accept nor reject the dialog, so the list stays open
    // after a click.
    buttons->addButton(btnOpen, QDialogButtonBox::ActionRole);
    buttons->addButton(btnPostFailed, QDialogButtonBox::ActionRole);

    auto *search = new QHBoxLayout;
    search->addWidget(lblSearch);
    search->addWidget(txtSearch);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(entryTree);
    layout->addWidget(buttons);

    // A search runs once typing pauses.
    m_searchDelay = new QTimer(this);
    m_searchDelay->setSingleShot(true);
    m_searchDelay->setInterval(250);
    connect(m_searchDelay, &QTimer::timeout, this, &TfrmHistory::Reload);
    // Each change starts the 250 ms afresh, so keys pressed 100 ms apart lead to one search, 250
    // ms after the last. The text is not passed on, as Reload reads the field itself.
    connect(txtSearch, &QLineEdit::textChanged, m_searchDelay, qOverload<>(&QTimer::start));
    connect(entryTree, &QTreeWidget::itemExpanded, this, &TfrmHistory::FillCopies);
    // Adding a page raises the maximum, so the next fetch waits until the user reaches the new
    // end.
    connect(entryTree->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value == entryTree->verticalScrollBar()->maximum())
            FetchMore();
    });
    connect(entryTree, &QTreeWidget::currentItemChanged, this, &TfrmHistory::UpdateButtons);
    // A double click on a copy opens the entry it belongs to, because copy rows carry the entry's
    // id as well.
    connect(entryTree, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (const qint64 id = CurrentEntryId())
            emit openRequested(id);
    });
    connect(btnOpen, &QPushButton::clicked, this, [this] {
        if (const qint64 id = CurrentEntryId())
            emit openRequested(id);
    });
    connect(btnPostFailed, &QPushButton::clicked, this, [this] {
        if (const qint64 id = CurrentEntryId())
            emit postFailedRequested(id);
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    UpdateButtons();
}

void TfrmHistory::Reload()
{
    // Read before the tree is emptied, since the current row goes with it.
    const qint64 current = CurrentEntryId();
    // A search still waiting would only repeat this load, as the text is taken from the field now.
    m_searchDelay->stop();
    // A snapshot: later pages must use the same text as the first, or the offset m_fetched would
    // count rows of a different result, even while the user is already typing on.
    m_search = txtSearch->text();
    m_fetched = 0;
    m_more = true;
    entryTree->clear();
    FetchMore();
    // FetchMore has made the first row current; the earlier entry takes its place if it is on this
    // page. If a copy was current before, its entry's row is chosen.
    for (int row = 0; row < entryTree->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = entryTree->topLevelItem(row);
        if (item->data(0, EntryIdRole).toLongLong() == current) {
            entryTree->setCurrentItem(item);
            break;
        }
    }
}

void TfrmHistory::FetchMore()
{
    if (!m_more)
        return;
    const std::vector<TPostedEntry> entries = m_history.Entries(m_search, PageSize, m_fetched);
    // A full page means there may be more. With 230 entries the fetches bring 100, 100 and 30, and
    // the last ends it; with exactly 200 a third fetch brings none and ends it.
    m_more = entries.size() == size_t(PageSize);
    m_fetched += int(entries.size());
    for (const TPostedEntry &entry : entries) {
        const QString title = HistoryCaption(entry.entry);
        QString copies = entry.copyCount == 1 ? tr("1 copy") : tr("%1 copies").arg(entry.copyCount);
        // The count must be above 0, or an entry without copies would pass as deleted, 0 being
        // equal to 0. Three copies, all deleted, give "3 copies, deleted"; with one failed and not
        // all deleted, "3 copies, 1 failed".
        if (entry.copyCount > 0 && entry.deletedCount == entry.copyCount)
            copies = tr("%1, deleted").arg(copies);
        else if (entry.failedCount > 0)
            copies = tr("%1, %2 failed").arg(copies, QString::number(entry.failedCount));
        // Passing the tree as parent appends the row and gives the tree ownership. The account
        // column stays empty, as the account belongs to a copy.
        auto *item = new QTreeWidgetItem(entryTree, {title, QString(), When(entry.lastPosted), copies});
        item->setData(0, EntryIdRole, entry.id);
        // Copies are read when the entry is opened in the list.
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    // Only when there is no current row, so that fetching a further page does not move the user's
    // selection.
    if (!entryTree->currentItem() && entryTree->topLevelItemCount() > 0)
        entryTree->setCurrentItem(entryTree->topLevelItem(0));
    // With an empty result no row becomes current, so the buttons are brought up to date here.
    UpdateButtons();
}

void TfrmHistory::FillCopies(QTreeWidgetItem *entryItem)
{
    // Copy rows have a parent and are passed over. The filled flag keeps a second expansion from
    // adding the copies again; it goes with the row when Reload empties the tree, so the copies
    // are then read anew.
    if (!entryItem || entryItem->parent() || entryItem->data(0, FilledRole).toBool())
        return;
    entryItem->setData(0, FilledRole, true);
    for (const TPostCopy &copy : m_history.CopiesOf(entryItem->data(0, EntryIdRole).toLongLong())) {
        const QString account = accountNameOf ? accountNameOf(copy) : copy.accountName;
        auto *item = new QTreeWidgetItem(
            entryItem, {DecodeHtmlEntities(copy.blogName), account, When(copy.when), ShownCopyState(copy)});
        item->setData(0, EntryIdRole, copy.entryId);
        // A long failure reason is cut off by the column; the tip shows it whole.
        item->setToolTip(3, ShownCopyState(copy));
    }
    // The arrow was forced on before the copies were known; from now on it shows only if there are
    // some.
    entryItem->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

qint64 TfrmHistory::CurrentEntryId() const
{
    const QTreeWidgetItem *item = entryTree->currentItem();
    // 0 stands for no entry, and the click handlers and UpdateButtons test for it.
    return item ? item->data(0, EntryIdRole).toLongLong() : 0;
}

void TfrmHistory::UpdateButtons()
{
    const qint64 entryId = CurrentEntryId();
    btnOpen->setEnabled(entryId != 0);
    // Without a canPostAgain callback the button is enabled for whichever entry is current. The id
    // is tested first, so the callback is not asked about 0.
    btnPostFailed->setEnabled(entryId != 0 && (!canPostAgain || canPostAgain(entryId)));
}
