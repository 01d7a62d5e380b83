#pragma once

#include "core/common/LogColour.h"
#include "core/store/ConfigurationFile.h"
#include "core/store/Entry.h"

#include <QString>
#include <QWidget>

#include <vector>

class QComboBox;
class QLineEdit;
class QMainWindow;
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

    // Rebuilds the completion list from the address book (none: an empty list).
    void FillAddressCompletion(const TAddressBook *addressBook);

    // Band layout as stored, in the order buttonsbar, titlebar, stuffbar. Until the bands have been
    // placed on screen, the layout last applied.
    std::vector<TBandLayout> BandLayouts() const;
    void ApplyBandLayouts(const std::vector<TBandLayout> &layouts);
    // The bands have been placed on screen.
    void SetLaidOut() { m_laidOut = true; }

signals:
    // The user typed in the editor (or the program set its text).
    void bodyEdited();
    // A log line about the entry's recovery copy.
    void logLine(const QString &message, int level, TLogColour colour);

private:
    void CreateBands();
    void EntryChanged();

    std::vector<TBandLayout> m_bandLayouts;
    bool m_laidOut = false; // the bands have been placed on screen at least once
};
