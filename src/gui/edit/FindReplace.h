#pragma once

#include "gui/widgets/HandlerGuard.h"

#include <QDialog>
#include <QString>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QsciScintilla;

// What a search looks for. A regular expression is ECMAScript-like (the editor's C++ regular
// expressions); its replacement may name groups as \1 to \9.
struct TSearchOptions
{
    QString text;
    bool matchCase = false;
    bool wholeWord = false;
    bool regularExpression = false;
};

enum class TSearchResult
{
    Found,
    FoundAfterWrapping, // found only by going on from the other end of the text
    NotFound,
    InvalidExpression,
    Empty, // nothing to search for
};

// Selects the next match after the selection (forward) or the previous one before it, going on
// from the other end of the text when there is none on that side.
TSearchResult FindInEditor(QsciScintilla &editor, const TSearchOptions &options, bool forward);
// Replaces the selection when it is a match, then selects the next match.
TSearchResult ReplaceInEditor(QsciScintilla &editor, const TSearchOptions &options,
                              const QString &replacement);
// Replaces every match in the text as one undo step. Returns how many were replaced, or -1 when
// the regular expression is not valid. An empty match is left as it is.
int ReplaceAllInEditor(QsciScintilla &editor, const TSearchOptions &options, const QString &replacement);

// The Find and Replace window: stays open beside the entry while the user goes on typing. What it
// finds is reported through `report` (a line for the status bar).
class TfrmFindReplace : public QDialog
{
    Q_OBJECT

public:
    TfrmFindReplace(QsciScintilla &editor, QWidget *parent = nullptr);

    QLineEdit *txtFind = nullptr;
    QLineEdit *txtReplace = nullptr;
    QCheckBox *chkMatchCase = nullptr;
    QCheckBox *chkWholeWord = nullptr;
    QCheckBox *chkRegularExpression = nullptr;
    QPushButton *btnFindNext = nullptr;
    QPushButton *btnFindPrevious = nullptr;
    QPushButton *btnReplace = nullptr;
    QPushButton *btnReplaceAll = nullptr;
    QLabel *lblReplace = nullptr;

    // Shows the window for finding only, or for finding and replacing; the text to find starts
    // as the editor's selection when it is on one line.
    void Open(bool replacing);
    TSearchOptions Options() const;

    // The commands, also behind F3 and Shift+F3 in the main window.
    void FindNext();
    void FindPrevious();
    void Replace();
    void ReplaceAll();

    // A line about what the last command found.
    std::function<void(const QString &)> report;
    // Runs a command's body through the window's handler guard.
    THandlerGuardHook guard;

private:
    void Report(TSearchResult result);
    // Whether the editor is read-only (the entry is being posted), said through report.
    bool RefusedWhileReadOnly();
    void Run(void (TfrmFindReplace::*command)());

    QsciScintilla &m_editor;
};
