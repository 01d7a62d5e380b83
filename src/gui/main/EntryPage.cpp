/*
 * Holds the entry being written in an editor, three movable bands above it and a band of further
 * fields below, and converts between these widgets and a TEntry. The fields band is built on first
 * need; until then m_fields keeps its values, and Entry and ShowFields work with either. Edits
 * reach EntryChanged, which sets the changed flag and tells the recovery copy; SetUnchanged undoes
 * both. Setting a widget from code fires the same signals as typing, so the methods that fill the
 * page settle the changed state last. The upper bands follow a stored layout plus extra row breaks
 * worked out from the width.
 */
#include "gui/main/EntryPage.h"

#include "core/store/AddressBook.h"
#include "core/store/DraftFile.h"
#include "gui/main/AddressCompletion.h"
#include "gui/main/RecoveryDraft.h"
#include "gui/widgets/Band.h"
#include "gui/widgets/BlogEditor.h"
#include "gui/widgets/Pictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Design layout of the bands: tool bar and title on the first row, mood and music on the second.
std::vector<TBandLayout> DesignBandLayouts()
{
    // The place in the vector says which band is meant (tool bar, title, mood and music); index
    // says where that band stands on screen. The code below relies on this pairing throughout.
    return {{0, 273, true, false}, {1, 305, false, false}, {2, 580, true, false}};
}

// Names typed as a comma-separated list: each one trimmed, empty ones left out.
QStringList SplitNames(const QString &text)
{
    // "a, ,b," gives "a" and "b"; a name typed twice is kept twice.
    QStringList names;
    for (const QString &part : text.split(u','))
        if (const QString name = part.trimmed(); !name.isEmpty())
            names += name;
    return names;
}

// The bands (0 to 2) in the order the layouts place them; bands of the same index keep theirs.
std::array<int, 3> StoredOrder(const std::vector<TBandLayout> &layouts)
{
    // The result leads from position to band, not the other way: stored indexes 2, 0, 1 give the
    // order 1, 2, 0. Needs at least three layouts, which ApplyBandLayouts ensures for the stored
    // ones.
    std::array<int, 3> order{0, 1, 2};
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return layouts[a].index < layouts[b].index; });
    return order;
}

// Tells whether an entry holds something that only the fields band can show; ShowFields opens the
// band in that case.
bool HasFurtherFields(const TEntry &entry)
{
    return !entry.categories.isEmpty() || !entry.tags.isEmpty() || !entry.excerpt.isEmpty() ||
           entry.publishDate.isValid();
}

} // namespace

TEntryPage::TEntryPage(const QString &recoveryFile, QWidget *parent)
    : QWidget(parent), m_bandLayouts(DesignBandLayouts())
{
    setObjectName(u"TabSheet1"_s);
    CreateBands();

    // Made after the bands, whose fields Entry reads, and before the connections below, because
    // EntryChanged uses it without a test for null.
    recovery = new TRecoveryDraft(
        recoveryFile, [this] { return Entry(); }, this);
    recovery->onError = [this](const QString &message) {
        emit logLine(tr("The recovery copy of the entry could not be written: %1").arg(message), 0,
                     TLogColour::Red);
    };

    // Connected only after CreateBands has filled its widgets, so setting up the page does not
    // mark the entry as changed. Whoever receives bodyEdited finds blogChanged already true.
    connect(txtBlog, &QsciScintilla::textChanged, this, [this] {
        EntryChanged();
        emit bodyEdited();
    });
    connect(txtTitle, &QLineEdit::textChanged, this, &TEntryPage::EntryChanged);
    // Covers typing as well as a choice from the list, since both change the edit text.
    connect(txtMood, &QComboBox::editTextChanged, this, &TEntryPage::EntryChanged);
    connect(txtMusic, &QLineEdit::textChanged, this, &TEntryPage::EntryChanged);
}

void TEntryPage::CreateBands()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    cbBlog = new QMainWindow(this);
    cbBlog->setObjectName(u"cbBlog"_s);
    // A QMainWindow would otherwise open as a window of its own; as a plain widget it sits in the
    // page and still provides the tool bar area the bands are moved in.
    cbBlog->setWindowFlags(Qt::Widget);
    // Qt's own context menu there would let the user hide single bands.
    cbBlog->setContextMenuPolicy(Qt::PreventContextMenu);
    cbBlog->setAccessibleName(tr("Entry"));
    layout->addWidget(cbBlog);

    tbButtons = new TBand(tr("Formatting"), cbBlog);
    tbButtons->setObjectName(u"buttonsbar"_s);
    tbButtons->setIconSize(QSize(16, 16));
    tbButtons->setMinimumHeight(22);

    titleBand = new TBand(tr("Title"), cbBlog);
    titleBand->setObjectName(u"titlebar"_s);
    auto *titleLabel = new QLabel(tr("Title "), titleBand);
    txtTitle = new QLineEdit(titleBand);
    txtTitle->setObjectName(u"txtTitle"_s);
    txtTitle->setToolTip(
        tr("Enter your title here, this will only be sent to accounts that support titles."));
    txtTitle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Wide enough for a few words whatever the window's width: the band wraps before it shrinks more.
    txtTitle->setMinimumWidth(txtTitle->fontMetrics().averageCharWidth() * 12);
    titleBand->keptField = txtTitle;
    titleLabel->setBuddy(txtTitle);
    txtTitle->setAccessibleName(tr("Title"));
    titleBand->addWidget(titleLabel);
    titleBand->addWidget(txtTitle);

    stuffBand = new TBand(tr("Mood and Music"), cbBlog);
    stuffBand->setObjectName(u"stuffbar"_s);
    Panel1 = new QWidget(stuffBand);
    Panel1->setObjectName(u"Panel1"_s);
    Panel1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *panelLayout = new QHBoxLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    auto *moodLabel = new QLabel(tr("Mood  "), Panel1);
    txtMood = new QComboBox(Panel1);
    txtMood->setObjectName(u"txtMood"_s);
    txtMood->setEditable(true);
    // A mood typed by hand stays with the entry and does not join the list.
    txtMood->setInsertPolicy(QComboBox::NoInsert);
    txtMood->addItems({u"Angry"_s, u"Bored"_s, u"Concerned"_s, u"Confused"_s, u"Content"_s, u"Cool"_s,
                       u"Embarrassed"_s, u"Geeky"_s, u"Happy"_s, u"Quizical"_s, u"Sad"_s, u"Sarcastic"_s,
                       u"Sick"_s, u"Sleepy"_s, u"Surprised"_s, u"Wish"_s});
    // Adding items to an empty box selects the first one, so without this a new entry would start
    // out as "Angry".
    txtMood->setCurrentIndex(-1);
    txtMood->setEditText(QString());
    txtMood->setToolTip(tr("Either select, or type your mood here. Mood will automatically be sent in the "
                           "right format for each account."));
    txtMood->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    txtMood->setAccessibleName(tr("Mood"));
    txtMood->lineEdit()->setAccessibleName(txtMood->accessibleName());
    Panel1->setAccessibleName(tr("Mood and music"));
    moodLabel->setBuddy(txtMood);
    auto *musicLabel = new QLabel(tr("  Music  "), Panel1);
    txtMusic = new QLineEdit(Panel1);
    txtMusic->setObjectName(u"txtMusic"_s);
    txtMusic->setToolTip(
        tr("Enter your music here, this will automatically be sent in the right format to each account."));
    txtMusic->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    txtMusic->setAccessibleName(tr("Music"));
    musicLabel->setBuddy(txtMusic);
    btnMusic = new QToolButton(Panel1);
    btnMusic->setObjectName(u"btnMusic"_s);
    btnMusic->setAutoRaise(true);
    btnMusic->setIcon(Picture(u"audio-x-generic"_s));
    btnMusic->setToolTip(tr("Press here to get the music now playing in your media player."));
    btnMusic->setAccessibleName(tr("Now playing"));
    panelLayout->addWidget(moodLabel);
    // The stretch factors 1 and 2 give the music field about twice the width of the mood.
    panelLayout->addWidget(txtMood, 1);
    panelLayout->addWidget(musicLabel);
    panelLayout->addWidget(txtMusic, 2);
    panelLayout->addWidget(btnMusic);
    stuffBand->addWidget(Panel1);

    txtBlog = new TBlogEditor(cbBlog);
    txtBlog->setObjectName(u"txtBlog"_s);
    cbBlog->setCentralWidget(txtBlog);
    // Lets eventFilter see the resizes of cbBlog. Fitting the rows asks each band for its width,
    // so the bands have to exist by now.
    cbBlog->installEventFilter(this);
    synComplete = new TCompletionProposal(txtBlog, this);
    synComplete->setObjectName(u"synComplete"_s);
}

// Runs once, from SetFieldsShown. The order matters: make the controls, fill them from m_fields,
// apply the lock, and only then connect the signals.
void TEntryPage::CreateFieldsBand()
{
    TEntryFieldControls &c = m_fieldControls;
    c.fieldsbar = new QWidget(this);
    c.fieldsbar->setObjectName(u"fieldsbar"_s);
    c.fieldsbar->setAccessibleName(tr("Entry fields"));
    // As tall as its fields: the editor above keeps the rest of the page.
    c.fieldsbar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *grid = new QGridLayout(c.fieldsbar);
    grid->setContentsMargins(4, 2, 4, 2);
    const auto label = [&](const QString &text, QWidget *buddy, int row, int column) {
        auto *caption = new QLabel(text, c.fieldsbar);
        caption->setBuddy(buddy);
        grid->addWidget(caption, row, column);
    };

    c.txtCategories = new QLineEdit(c.fieldsbar);
    c.txtCategories->setObjectName(u"txtCategories"_s);
    c.txtCategories->setAccessibleName(tr("Categories"));
    c.txtCategories->setToolTip(
        tr("Categories, separated by commas; each blog's own categories of the same names are chosen."));
    c.txtTags = new QLineEdit(c.fieldsbar);
    c.txtTags->setObjectName(u"txtTags"_s);
    c.txtTags->setAccessibleName(tr("Tags"));
    c.txtTags->setToolTip(tr("Tags, separated by commas, for the blogs that take them."));
    c.txtExcerpt = new QPlainTextEdit(c.fieldsbar);
    c.txtExcerpt->setObjectName(u"txtExcerpt"_s);
    c.txtExcerpt->setAccessibleName(tr("Excerpt"));
    c.txtExcerpt->setToolTip(tr("A short summary the blog shows in lists of posts."));
    // Otherwise Tab would type a tab character here and the keyboard could not leave the field
    // that way.
    c.txtExcerpt->setTabChangesFocus(true);
    // Two lines of text and 12 pixels more: a line spacing of 15 gives a height of 42.
    c.txtExcerpt->setFixedHeight(c.txtExcerpt->fontMetrics().lineSpacing() * 2 + 12);
    c.chkPublishDate = new QCheckBox(tr("Publish on"), c.fieldsbar);
    c.chkPublishDate->setObjectName(u"chkPublishDate"_s);
    c.chkPublishDate->setAccessibleName(tr("Publish on a date"));
    c.chkPublishDate->setToolTip(tr("Unticked, the post is published when it is posted; ticked, at the date "
                                    "beside it (a date to come schedules it)."));
    c.txtPublishDate = new QDateTimeEdit(c.fieldsbar);
    c.txtPublishDate->setObjectName(u"txtPublishDate"_s);
    c.txtPublishDate->setAccessibleName(tr("Publish date"));
    c.txtPublishDate->setCalendarPopup(true);
    c.txtPublishDate->setDisplayFormat(u"yyyy-MM-dd HH:mm"_s);

    label(tr("Categories "), c.txtCategories, 0, 0);
    grid->addWidget(c.txtCategories, 0, 1);
    label(tr("  Tags "), c.txtTags, 0, 2);
    grid->addWidget(c.txtTags, 0, 3);
    grid->addWidget(c.chkPublishDate, 0, 4);
    grid->addWidget(c.txtPublishDate, 0, 5);
    label(tr("Excerpt "), c.txtExcerpt, 1, 0);
    grid->addWidget(c.txtExcerpt, 1, 1, 1, 5);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    qobject_cast<QVBoxLayout *>(layout())->addWidget(c.fieldsbar);
    // Below the editor, so after it for Tab.
    const QList<QWidget *> order{txtBlog,          c.txtCategories,  c.txtTags,
                                 c.chkPublishDate, c.txtPublishDate, c.txtExcerpt};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    // The values kept while the band did not exist.
    const TEntry fields = m_fields;
    // Filled before the signals are connected, so showing the kept values is not taken for an
    // edit.
    c.txtCategories->setText(fields.categories.join(u", "_s));
    c.txtTags->setText(fields.tags.join(u", "_s));
    c.txtExcerpt->setPlainText(fields.excerpt);
    c.chkPublishDate->setChecked(fields.publishDate.isValid());
    // Without a date the field shows the present time, but Entry ignores it while the box is
    // unticked.
    c.txtPublishDate->setDateTime(fields.publishDate.isValid() ? fields.publishDate.toLocalTime()
                                                               : QDateTime::currentDateTime());
    // The page may have been locked before these controls existed. This also greys out the date
    // field if its box is unticked.
    SetLocked(m_locked);

    connect(c.txtCategories, &QLineEdit::textChanged, this, &TEntryPage::EntryChanged);
    connect(c.txtTags, &QLineEdit::textChanged, this, &TEntryPage::EntryChanged);
    connect(c.txtExcerpt, &QPlainTextEdit::textChanged, this, &TEntryPage::EntryChanged);
    // With the box unticked the date is not part of the entry, so a change to it does not count.
    connect(c.txtPublishDate, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (m_fieldControls.chkPublishDate->isChecked())
            EntryChanged();
    });
    connect(c.chkPublishDate, &QCheckBox::toggled, this, [this](bool checked) {
        if (checked) {
            // From now on, to the minute: a date to come is then a small step away.
            QDateTime now = QDateTime::currentDateTime();
            // The field shows no seconds, so they are dropped: 14:37:25 becomes 14:37:00.
            now.setTime(QTime(now.time().hour(), now.time().minute()));
            m_fieldControls.txtPublishDate->setDateTime(now);
        }
        // Called for its last step, which enables the date field only while the box is ticked; the
        // lock itself stays as it was.
        SetLocked(m_locked);
        EntryChanged();
    });
}

void TEntryPage::SetFieldsShown(bool shown)
{
    if (shown == FieldsShown())
        return;
    if (shown && !m_fieldControls.fieldsbar)
        CreateFieldsBand();
    // Hiding keeps the controls and their contents, so Entry still reads the fields from a hidden
    // band.
    if (m_fieldControls.fieldsbar)
        m_fieldControls.fieldsbar->setVisible(shown);
    emit fieldsShownChanged(shown);
}

bool TEntryPage::FieldsShown() const
{
    // Asks whether the band itself was hidden, not whether it is on screen: isVisible would also
    // be false while the page or its window is not shown.
    return m_fieldControls.fieldsbar && !m_fieldControls.fieldsbar->isHidden();
}

// Shows the further fields of an entry and opens the band if there are some. It does not close the
// band for an entry without them.
void TEntryPage::ShowFields(const TEntry &entry)
{
    const TEntryFieldControls &c = m_fieldControls;
    if (!c.fieldsbar) {
        m_fields.categories = entry.categories;
        m_fields.tags = entry.tags;
        m_fields.excerpt = entry.excerpt;
        m_fields.publishDate = entry.publishDate;
        if (HasFurtherFields(entry)) {
            // Never hidden from the user: the band shows what the entry holds.
            EntryChanged();
            // Comes after m_fields is set, since the new band takes its contents from there. That
            // filling sends no signals, hence the explicit EntryChanged before it.
            SetFieldsShown(true);
        }
        return;
    }
    // Only what differs is set: every change counts as a change to the entry.
    const TEntry shown = Entry();
    // Compared as lists, not as typed: "a ,b" already reads as a and b, so the user's spacing is
    // left alone when the entry holds the same names.
    if (shown.categories != entry.categories)
        c.txtCategories->setText(entry.categories.join(u", "_s));
    if (shown.tags != entry.tags)
        c.txtTags->setText(entry.tags.join(u", "_s));
    if (shown.excerpt != entry.excerpt)
        c.txtExcerpt->setPlainText(entry.excerpt);
    if (shown.publishDate != entry.publishDate) {
        // The box goes first: ticking it puts the present time into the date field, which the
        // entry's own date then replaces. The other way round, that date would be lost.
        c.chkPublishDate->setChecked(entry.publishDate.isValid());
        if (entry.publishDate.isValid())
            c.txtPublishDate->setDateTime(entry.publishDate.toLocalTime());
    }
    if (HasFurtherFields(entry))
        SetFieldsShown(true);
}

// Collects the entry from the widgets. The recovery copy, SaveDraft and LoadDraft all take it from
// here, so a new field has to be read here to be kept.
TEntry TEntryPage::Entry() const
{
    // The lines are joined with \r\n whatever line ends the editor uses, so the body's text may
    // differ from txtBlog->text().
    TEntry entry{txtTitle->text(), txtMood->currentText(), txtMusic->text(),
                 txtBlog->Lines().join(u"\r\n"_s)};
    entry.format = txtBlog->Format();
    const TEntryFieldControls &c = m_fieldControls;
    if (!c.fieldsbar) {
        entry.categories = m_fields.categories;
        entry.tags = m_fields.tags;
        entry.excerpt = m_fields.excerpt;
        entry.publishDate = m_fields.publishDate;
        return entry;
    }
    entry.categories = SplitNames(c.txtCategories->text());
    entry.tags = SplitNames(c.txtTags->text());
    entry.excerpt = c.txtExcerpt->toPlainText();
    // With the box unticked the date stays invalid, which stands for "no date" throughout this
    // class.
    if (c.chkPublishDate->isChecked())
        entry.publishDate = c.txtPublishDate->dateTime();
    return entry;
}

// For a format the user chooses, which counts as a change. Loading, restoring and clearing use
// ShowFormat, which does not mark the entry itself.
void TEntryPage::SetFormat(EntryFormat format)
{
    // Choosing the format already in use must not mark the entry as changed.
    if (format == txtBlog->Format())
        return;
    ShowFormat(format);
    EntryChanged();
}

void TEntryPage::ShowFormat(EntryFormat format)
{
    if (format == txtBlog->Format())
        return;
    txtBlog->SetFormat(format);
    emit formatChanged(format);
}

void TEntryPage::EntryChanged()
{
    // The exchange sets the flag and returns its old value, so changedStateChanged goes out for
    // the first edit only, while the recovery copy hears of each one.
    const bool wasChanged = std::exchange(blogChanged, true);
    recovery->Changed();
    if (!wasChanged)
        emit changedStateChanged();
}

void TEntryPage::SetUnchanged()
{
    blogChanged = false;
    recovery->Discard();
    // Sent even if the entry was unchanged before: loading a second draft alters the name in the
    // title but not the flag.
    emit changedStateChanged();
}

// Puts an entry into the page as unsaved work. The draft name is left as it was.
void TEntryPage::Restore(const TEntry &entry)
{
    txtTitle->setText(entry.title);
    txtMood->setEditText(entry.mood);
    txtMusic->setText(entry.music);
    txtBlog->setText(entry.body);
    ShowFields(entry);
    ShowFormat(entry.format);
    // Set outright, because the widgets send no signal when the restored text equals what they
    // already show.
    blogChanged = true;
    emit changedStateChanged();
}

void TEntryPage::ShowPosted(const TEntry &entry)
{
    // Also clears the draft name, so the posted entry is not tied to the draft that was open
    // before.
    Clear();
    Restore(entry);
    // Restore leaves the entry marked as changed; this takes the mark back and discards the
    // recovery copy.
    DropChanges();
}

void TEntryPage::SaveDraft(const QString &fileName)
{
    ::SaveDraft(fileName, Entry());
    // Follows the writing: should that throw, the page keeps its old name, its changed mark and
    // its recovery copy.
    draftFileName = fileName;
    SetUnchanged();
}

void TEntryPage::LoadDraft(const QString &fileName)
{
    // The fields as they are, to tell which ones the file changes.
    TEntry before = Entry();
    // Entry joins the lines anew; the file's body is to be compared with the text exactly as the
    // editor holds it.
    before.body = txtBlog->text();
    TEntry draft = before;
    ::LoadDraft(fileName, draft);
    // A short file reaches only some fields; the others keep what the entry held.
    if (draft.title != before.title)
        txtTitle->setText(draft.title);
    if (draft.mood != before.mood)
        txtMood->setEditText(draft.mood);
    if (draft.music != before.music)
        txtMusic->setText(draft.music);
    // Equal text is not set again, so a file that does not reach the body leaves the editor
    // untouched.
    if (draft.body != before.body)
        txtBlog->setText(draft.body);
    ShowFields(draft);
    ShowFormat(draft.format);
    draftFileName = fileName;
    // Must stay last: the fields set above have marked the entry as changed through their signals.
    SetUnchanged();
}

void TEntryPage::SetLocked(bool locked)
{
    txtTitle->setReadOnly(locked);
    txtMusic->setReadOnly(locked);
    txtBlog->setReadOnly(locked);
    // A choice from the mood list would change the entry too.
    txtMood->setEnabled(!locked);
    btnMusic->setEnabled(!locked);
    // Remembered for the fields band, which may be built later and which applies the lock again
    // when its box is toggled.
    m_locked = locked;
    if (const TEntryFieldControls &c = m_fieldControls; c.fieldsbar) {
        c.txtCategories->setReadOnly(locked);
        c.txtTags->setReadOnly(locked);
        c.txtExcerpt->setReadOnly(locked);
        c.chkPublishDate->setEnabled(!locked);
        // Needs both an unlocked page and a ticked box; the box's own handler calls this method to
        // bring the field up to date.
        c.txtPublishDate->setEnabled(!locked && c.chkPublishDate->isChecked());
    }
}

void TEntryPage::Clear()
{
    txtTitle->clear();
    txtBlog->clear();
    txtMood->setEditText(QString());
    txtMusic->clear();
    // An empty entry empties the further fields and unticks the date; a band that is open stays
    // open.
    ShowFields(TEntry{});
    ShowFormat(EntryFormat::Html);
    // Before SetUnchanged, whose signal has the title rebuilt from this name.
    draftFileName.clear();
    SetUnchanged();
}

void TEntryPage::DropChanges()
{
    // An unchanged entry is left alone, so no recovery copy is discarded and no signal sent.
    if (!blogChanged)
        return;
    SetUnchanged();
}

void TEntryPage::KeepRecoveryCopy()
{
    // A saved or untouched entry needs no copy; writing one would leave behind a recovery file for
    // work that is not at risk.
    if (blogChanged)
        recovery->WriteNow();
}

void TEntryPage::FillAddressCompletion(const TAddressBook *addressBook)
{
    // Both lists are filled in step, one index for one address: the name "home" gives "home" here
    // and "<ab-home>" to insert. Without an address book both stay empty.
    synComplete->itemList.clear();
    synComplete->insertList.clear();
    if (!addressBook)
        return;
    for (const auto &entry : addressBook->entries) {
        synComplete->insertList.append(u"<ab-"_s + entry->name + u'>');
        synComplete->itemList.append(entry->name);
    }
    synComplete->Prepare();
}

// Works out the layout to store from where the bands are on screen, but gives back the stored one
// unless the user has moved a band.
std::vector<TBandLayout> TEntryPage::BandLayouts() const
{
    const TBand *bands[] = {tbButtons, titleBand, stuffBand};
    std::vector<TBandLayout> result = m_bandLayouts;
    // Until then the geometry of the bands says nothing about their order.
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
        // Bands with the same top share a row: tops of 0, 0 and 30 give breaks true, false, true.
        // The first band starts a row in any case.
        result[band].breakLine = position == 0 || geometry.top() != previousTop;
        previousTop = geometry.top();
    }
    // Bands still in the stored order and rows come back exactly as stored: the widths on screen
    // follow the window and the bands' content, and a row begun only for want of room follows the
    // window's width; neither is a change the user made. Once the user has moved a band, the rows
    // are those the user sees.
    const bool unchanged = std::all_of(order.begin(), order.end(), [&](int band) {
        const TBandLayout &stored = m_bandLayouts[band];
        // A break made only by wrapping counts as no change: stored false and wrapped true match a
        // new row on screen. The band stored first is exempt, since it begins a row whatever its
        // stored value.
        return stored.index == result[band].index &&
               (stored.index == 0 || (stored.breakLine || m_wrapped[band]) == result[band].breakLine);
    });
    return unchanged ? m_bandLayouts : result;
}

void TEntryPage::ApplyBandLayouts(const std::vector<TBandLayout> &layouts)
{
    m_bandLayouts = layouts;
    // The arrays here are read at 0 to 2 without a check, so a short list is filled up with
    // default layouts and a longer one is cut.
    m_bandLayouts.resize(3);
    // Before the page is shown its width means nothing; the first resize fits the bands.
    m_wrapped = cbBlog->isVisible() ? WrapsFor(m_bandLayouts) : std::array<bool, 3>{};
    ArrangeBands();
}

void TEntryPage::ArrangeBands()
{
    TBand *bands[] = {tbButtons, titleBand, stuffBand};
    for (int band = 0; band < 3; ++band) {
        // The break is found through the band it stands before, so it is removed while that band
        // is still in place.
        cbBlog->removeToolBarBreak(bands[band]);
        cbBlog->removeToolBar(bands[band]);
    }
    const std::array<int, 3> order = StoredOrder(m_bandLayouts);
    for (int position = 0; position < 3; ++position) {
        const int band = order[position];
        // A stored break and one made for want of room look the same on screen; they are kept
        // apart so that only the first is saved. The first band needs neither.
        if (position > 0 && (m_bandLayouts[band].breakLine || m_wrapped[band]))
            cbBlog->addToolBarBreak(Qt::TopToolBarArea);
        bands[band]->bandWidth = m_bandLayouts[band].width;
        cbBlog->addToolBar(Qt::TopToolBarArea, bands[band]);
        // Removing a tool bar from a QMainWindow also hides it, so it has to be shown again.
        bands[band]->show();
    }
    // The bands are placed at once, so that their rows on screen are the rows arranged here.
    if (cbBlog->isVisible())
        cbBlog->layout()->activate();
}

void TEntryPage::FitBandsToWidth()
{
    // Arranging the bands activates the layout, which can resize cbBlog and lead back here through
    // the event filter.
    if (m_fitting)
        return;
    // The bands as they are placed: as stored, or as the user has moved them since.
    const std::vector<TBandLayout> layouts = BandLayouts();
    const std::array<bool, 3> wrapped = WrapsFor(layouts);
    // Most steps of dragging the window's edge leave the rows as they are, and the bands are then
    // not taken out and put back.
    if (wrapped == m_wrapped)
        return;
    m_fitting = true;
    // Replaced only now, together with m_wrapped: BandLayouts compares the screen with the old
    // pair, so changing either one earlier would make a wrapped row look like the user's doing.
    m_bandLayouts = layouts;
    m_wrapped = wrapped;
    ArrangeBands();
    m_fitting = false;
}

// Fills rows from the left and wraps a band that no longer fits. With room for 600 and bands
// needing 200, 300 and 250 without stored breaks, the first two use 500; the third would reach
// 750, so it alone is wrapped.
std::array<bool, 3> TEntryPage::WrapsFor(const std::vector<TBandLayout> &layouts) const
{
    const TBand *bands[] = {tbButtons, titleBand, stuffBand};
    const std::array<int, 3> order = StoredOrder(layouts);
    const int room = cbBlog->width();
    std::array<bool, 3> wrapped{};
    int used = 0;
    for (int position = 0; position < 3; ++position) {
        const int band = order[position];
        const int needed = bands[band]->NeededWidth();
        // A stored break starts an empty row and is not reported as wrapped. A band that begins a
        // row stays there even if it is wider than the room.
        if (position == 0 || layouts[band].breakLine) {
            used = 0;
        } else if (used + needed > room) {
            wrapped[band] = true;
            used = 0;
        }
        used += needed;
    }
    return wrapped;
}

bool TEntryPage::eventFilter(QObject *watched, QEvent *event)
{
    // The bands' rows follow the width the window gives the page.
    if (watched == cbBlog && event->type() == QEvent::Resize)
        FitBandsToWidth();
    // The resize is passed on, as cbBlog still has to lay itself out; its width was already the
    // new one when the bands were fitted.
    return QWidget::eventFilter(watched, event);
}
