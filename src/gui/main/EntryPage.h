#pragma once

#include "core/common/LogColour.h"
#include "core/store/ConfigurationFile.h"
#include "core/store/Entry.h"

#include <QString>
#include <QWidget>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QEvent;
class QLineEdit;
class QMainWindow;
class QPlainTextEdit;
class QToolButton;
class TAddressBook;
class TBand;
class TBlogEditor;
class TCompletionProposal;
class TRecoveryDraft;

// The controls of the Blog Entry page by their names. The page builds them; the window carries the
// same names for whoever reaches them through it.
struct TEntryControls
{
    // The bands live in the tool bar area of an inner main window whose centre is the editor.
    QMainWindow *cbBlog = nullptr;
    TBand *tbButtons = nullptr;
    TBand *titleBand = nullptr;
    TBand *stuffBand = nullptr;
    QWidget *Panel1 = nullptr;

    QLineEdit *txtTitle = nullptr;
    QComboBox *txtMood = nullptr;
    QLineEdit *txtMusic = nullptr;
    QToolButton *btnMusic = nullptr;
    TBlogEditor *txtBlog = nullptr;
    TCompletionProposal *synComplete = nullptr;
    TRecoveryDraft *recovery = nullptr;
};

// The band of the fields the richer blog interfaces carry (categories, tags, excerpt, publish
// date), below the editor. Built the first time it is shown.
struct TEntryFieldControls
{
    QWidget *fieldsbar = nullptr;
    QLineEdit *txtCategories = nullptr;
    QLineEdit *txtTags = nullptr;
    QPlainTextEdit *txtExcerpt = nullptr;
    // Unticked: the post is published when it is posted; ticked: at the date of txtPublishDate.
    QCheckBox *chkPublishDate = nullptr;
    QDateTimeEdit *txtPublishDate = nullptr;
};

// The Blog Entry page: the bands with the title, mood and music fields, the entry editor with its
// address completion, and the tracking of changes to the entry (the changed flag, the draft file
// it came from, its recovery copy).
class TEntryPage : public QWidget, public TEntryControls
{
    Q_OBJECT

public:
    // recoveryFile: where the recovery copy of an entry with unsaved changes is kept.
    explicit TEntryPage(const QString &recoveryFile, QWidget *parent = nullptr);

    // The entry was changed since it was last loaded, saved or cleared.
    bool blogChanged = false;
    // The draft file the entry was last loaded from or saved to; empty for a new entry.
    QString draftFileName;

    // The entry as it stands; the body is the editor's lines joined with CR LF.
    TEntry Entry() const;
    // Shows an entry restored from its recovery copy; it counts as changed.
    void Restore(const TEntry &entry);
    // Shows an entry opened from the post history: no draft file, nothing changed.
    void ShowPosted(const TEntry &entry);
    // Saves the entry as a draft file, which it then belongs to. Throws EFileError.
    void SaveDraft(const QString &fileName);
    // Loads a draft file (a short file changes only the fields it reaches). Throws EFileError.
    void LoadDraft(const QString &fileName);
    // Empties title, body, mood, music and the draft file name; clears the changed flag last.
    void Clear();
    // Read-only while the entry is being posted: it can be read, selected and copied, not changed.
    void SetLocked(bool locked);
    // The user let the changes go: no recovery copy either.
    void DropChanges();
    // The program is ending with the entry still changed: its recovery copy is brought up to date.
    void KeepRecoveryCopy();

    // The format the entry is written in: the editor's highlighting and the Format commands follow
    // it. The user's choice counts as a change to the entry; a new entry is HTML.
    void SetFormat(EntryFormat format);

    // The band of categories, tags, excerpt and publish date: shown or hidden. The fields keep
    // their values either way.
    void SetFieldsShown(bool shown);
    bool FieldsShown() const;
    // Its controls; all null until the band is first shown.
    const TEntryFieldControls &Fields() const { return m_fieldControls; }

    // Rebuilds the completion list from the address book (none: an empty list).
    void FillAddressCompletion(const TAddressBook *addressBook);

    // Band layout as stored, in the order buttonsbar, titlebar, stuffbar. Until the bands have been
    // placed on screen, the layout last applied. A band moved to a row of its own only because the
    // window is too narrow for its row counts as still in that row, until the user moves a band.
    std::vector<TBandLayout> BandLayouts() const;
    void ApplyBandLayouts(const std::vector<TBandLayout> &layouts);
    // The bands have been placed on screen.
    void SetLaidOut() { m_laidOut = true; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // The user typed in the editor (or the program set its text).
    void bodyEdited();
    // The entry's format changed (chosen, or that of an entry loaded, restored or cleared).
    void formatChanged(EntryFormat format);
    // The band of entry fields was shown or hidden.
    void fieldsShownChanged(bool shown);
    // The entry became changed, or was loaded, saved, cleared or given up (blogChanged and
    // draftFileName may differ now).
    void changedStateChanged();
    // A log line about the entry's recovery copy.
    void logLine(const QString &message, int level, TLogColour colour);

private:
    void CreateBands();
    void EntryChanged();
    void CreateFieldsBand();
    // Shows the four further fields of `entry`; a band still hidden is shown when it has any.
    void ShowFields(const TEntry &entry);
    // Shows the format of an entry put into the page.
    void ShowFormat(EntryFormat format);
    // The entry is as saved, loaded or given up: no longer changed, and its recovery copy is gone.
    void SetUnchanged();
    // Wraps a band that has no room left in its row onto a row of its own, and brings it back when
    // the row is wide enough again.
    void FitBandsToWidth();
    // Per band: whether it must start a row of its own in the page's width, the bands placed as
    // `layouts` says.
    std::array<bool, 3> WrapsFor(const std::vector<TBandLayout> &layouts) const;
    // Places the bands in the stored order and rows, with the wraps of FitBandsToWidth.
    void ArrangeBands();

    std::vector<TBandLayout> m_bandLayouts;
    bool m_laidOut = false; // the bands have been placed on screen at least once
    // Per band: starts a row of its own only for want of room, not as stored.
    std::array<bool, 3> m_wrapped{};
    bool m_fitting = false; // the bands are being rearranged for the window's width
    TEntryFieldControls m_fieldControls;
    TEntry m_fields;       // the further fields while their band has not been built
    bool m_locked = false; // read-only while the entry is posted
};
