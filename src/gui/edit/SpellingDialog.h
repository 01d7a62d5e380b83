#pragma once

#include <QDialog>
#include <QRect>
#include <QStringList>

#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;
class TSpellEditor;

// The "Spelling" dialog: shows one unknown word with suggestions and returns the user's choice in
// SpellAction (a TSpellAction code). Closing it with its window button, like Escape, is Cancel.
class TfrmSpelling : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmSpelling(QWidget *parent = nullptr);

    QLineEdit *txtSpell;
    QLineEdit *txtChangeTo;
    QListWidget *lstSuggestions;
    QPushButton *btnIgnore;
    QPushButton *btnIgnoreAll;
    QPushButton *btnChange;
    QPushButton *btnAdd;
    QPushButton *btnCancel;

    // The action the user chose; keeps its value between the words of one check.
    int SpellAction = 0;

    // Shows a message ("You must enter correction text."); a plain message box when not set.
    std::function<void(const QString &text)> OnMessage;

    // Prepares the dialog for one word: the suggestions in their order, the word, and in "Change
    // To" the first suggestion or, without any, the word itself.
    void ShowWord(const QString &word, const QStringList &suggestions);

    void btnIgnoreClick();
    void btnIgnoreAllClick();
    void btnChangeClick();
    void btnAddClick();
    void btnCancelClick();
    void lstSuggestionsClick();

    void reject() override;

    // Moves the dialog where it leaves word (a rectangle on the screen) uncovered, within the
    // available area of the word's screen (see SpellingDialogPosition).
    void PlaceClearOf(const QRect &word);

private:
    void Choose(int action);
    bool m_filling = false;
};

// Where a window whose frame has frameSize goes so that it leaves word (its rectangle on a screen
// whose available area is screen) uncovered: just below the word's line when the window fits on the
// screen there, otherwise just above it, otherwise on the side with more room. Its left edge is at
// the word's, and the whole window is kept on the screen, which wins over leaving the word clear
// when the screen is too small for both.
QPoint SpellingDialogPosition(const QSize &frameSize, const QRect &word, const QRect &screen);

// The Spell Check command's handlers for the main window.
//
// actSpellCheckUpdate: enabled exactly when spellEditor.CanCheck().
// actSpellCheckExecute: creates the spelling dialog owned by owner, runs the check with
// spellcheckCheckWord as the check-word event, and frees the dialog. For each word the dialog is
// placed clear of the word, which the check has selected in the editor. message, when set, shows the
// messages of the check and of the dialog (the window passes its UserPrompts).
void actSpellCheckExecute(QWidget *owner, TSpellEditor &spellEditor,
                          const std::function<void(const QString &text)> &message = {});

// The check-word handler: shows the word in the dialog modally and hands back the dialog's
// action and its "Change To" text.
void spellcheckCheckWord(TfrmSpelling &dialog, const QString &word, const QStringList &suggestions,
                         QString &correctWord, int &action);
