/*
 * Searches and replaces text in a Scintilla editor and drives both from a window that stays open
 * beside it. The three editor functions turn away empty text and expressions that do not compile,
 * send the search flags, and then work through Scintilla's target: SearchRange() leaves a match
 * there, and TargetEnd() and ReplaceTarget() act on it, so no other search may come between. The
 * window gathers its fields into TSearchOptions, passes them on, and turns the outcome into a line
 * for `report`.
 */
#include "gui/edit/FindReplace.h"

#include "gui/edit/SearchExpression.h"
#include "gui/widgets/ScreenFit.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

using Base = QsciScintillaBase;

int SearchFlags(const TSearchOptions &options)
{
    int flags = 0;
    if (options.matchCase)
        flags |= Base::SCFIND_MATCHCASE;
    if (options.wholeWord)
        flags |= Base::SCFIND_WHOLEWORD;
    if (options.regularExpression)
        flags |= Base::SCFIND_REGEXP | Base::SCFIND_CXX11REGEX;
    return flags;
}

// Searches the text between `from` and `to` (backward when `to` is before `from`) for the
// pattern; the match is then the editor's target. Returns its start, -1 for none, -2 for an
// expression that is not valid.
long SearchRange(QsciScintilla &editor, const QByteArray &pattern, long from, long to)
{
    // The search flags are not set here. They are state kept in the editor, so a caller must send
    // SCI_SETSEARCHFLAGS first, or the search runs with whatever flags were left from before.
    editor.SendScintilla(Base::SCI_SETTARGETRANGE, static_cast<unsigned long>(from), to);
    return editor.SendScintilla(Base::SCI_SEARCHINTARGET, static_cast<uintptr_t>(pattern.size()),
                                pattern.constData());
}

long TargetEnd(QsciScintilla &editor)
{
    return editor.SendScintilla(Base::SCI_GETTARGETEND);
}

// Puts the replacement over the target; returns the target's new end.
long ReplaceTarget(QsciScintilla &editor, const TSearchOptions &options, const QByteArray &replacement)
{
    // SCI_REPLACETARGETRE fills \1 to \9 from the groups of the last regular expression search, so
    // the search that set the target must be the latest one. SCI_REPLACETARGET puts the text in
    // literally, backslashes included.
    editor.SendScintilla(options.regularExpression ? Base::SCI_REPLACETARGETRE : Base::SCI_REPLACETARGET,
                         static_cast<uintptr_t>(replacement.size()), replacement.constData());
    return TargetEnd(editor);
}

// Whether the selection is exactly a match; the match is then the editor's target.
bool SelectionIsMatch(QsciScintilla &editor, const QByteArray &pattern)
{
    const long start = editor.SendScintilla(Base::SCI_GETSELECTIONSTART);
    const long end = editor.SendScintilla(Base::SCI_GETSELECTIONEND);
    if (start == end)
        return false;
    // Both ends must agree, since the search may also match just a part of the selection. With
    // "cats" selected from 10 to 14 and the pattern "cat", the start is 10 but the target ends at
    // 13, so the result is false.
    return SearchRange(editor, pattern, start, end) == start && TargetEnd(editor) == end;
}

// The editor reports an expression it cannot compile as not found; it compiles them as the
// standard library's ECMAScript expressions over wide characters, so the same check tells them apart.
bool ValidExpression(const TSearchOptions &options)
{
    if (!options.regularExpression)
        return true;
    return CompilesAsSearchExpression(options.text.toStdWString());
}

} // namespace

TSearchResult FindInEditor(QsciScintilla &editor, const TSearchOptions &options, bool forward)
{
    if (options.text.isEmpty())
        return TSearchResult::Empty;
    if (!ValidExpression(options))
        return TSearchResult::InvalidExpression;
    const QByteArray pattern = options.text.toUtf8();
    editor.SendScintilla(Base::SCI_SETSEARCHFLAGS, SearchFlags(options));
    const long length = editor.SendScintilla(Base::SCI_GETLENGTH);
    const long start = editor.SendScintilla(Base::SCI_GETSELECTIONSTART);
    const long end = editor.SendScintilla(Base::SCI_GETSELECTIONEND);

    TSearchResult result = TSearchResult::Found;
    // The search starts at the edge of the selection that lies in its direction, so a match
    // already selected is not found again at once. With 4 to 7 selected in a text of length 20,
    // forward covers 7 to 20 and backward 4 down to 0.
    long found = forward ? SearchRange(editor, pattern, end, length) : SearchRange(editor, pattern, start, 0);
    if (found == -1) {
        result = TSearchResult::FoundAfterWrapping;
        // The second pass takes in the selection as well: in that example 0 to 7 forward, or 20
        // down to 4 backward. A sole match that is already selected is thus found again and counts
        // as found after wrapping.
        found = forward ? SearchRange(editor, pattern, 0, end) : SearchRange(editor, pattern, length, start);
    }
    if (found == -2)
        return TSearchResult::InvalidExpression;
    if (found < 0)
        return TSearchResult::NotFound;
    const long foundEnd = TargetEnd(editor);
    // Going backward the caret stands at the start, so the next search backward starts before it.
    if (forward)
        editor.SendScintilla(Base::SCI_SETSEL, static_cast<unsigned long>(found), foundEnd);
    else
        editor.SendScintilla(Base::SCI_SETSEL, static_cast<unsigned long>(foundEnd), found);
    editor.SendScintilla(Base::SCI_SCROLLCARET);
    return result;
}

TSearchResult ReplaceInEditor(QsciScintilla &editor, const TSearchOptions &options,
                              const QString &replacement)
{
    if (options.text.isEmpty())
        return TSearchResult::Empty;
    if (!ValidExpression(options))
        return TSearchResult::InvalidExpression;
    editor.SendScintilla(Base::SCI_SETSEARCHFLAGS, SearchFlags(options));
    // The flags must be sent before this test, as it searches too. When the selection is not a
    // match, nothing is replaced and the call only moves on to the next match, which a second call
    // can then replace.
    if (SelectionIsMatch(editor, options.text.toUtf8())) {
        const long end = ReplaceTarget(editor, options, replacement.toUtf8());
        // Collapsing the selection behind the new text makes the search that follows begin there.
        // Replacing "a" at 0 with "aa" gives an end of 2, so the search starts at 2 and not inside
        // the inserted text.
        editor.SendScintilla(Base::SCI_SETSEL, static_cast<unsigned long>(end), end);
    }
    return FindInEditor(editor, options, true);
}

int ReplaceAllInEditor(QsciScintilla &editor, const TSearchOptions &options, const QString &replacement)
{
    if (options.text.isEmpty())
        return 0;
    if (!ValidExpression(options))
        return -1;
    const QByteArray pattern = options.text.toUtf8();
    const QByteArray with = replacement.toUtf8();
    editor.SendScintilla(Base::SCI_SETSEARCHFLAGS, SearchFlags(options));
    int count = 0;
    long from = 0;
    long lastEnd = -1;
    // The loop is left by break alone, so endUndoAction() follows on each of those ways out and
    // the undo group is closed.
    editor.beginUndoAction();
    while (true) {
        // Read anew on each pass, because a replacement can change the length. Replacing "a" with
        // "aa" in "aXa" first gives "aaXa" with `from` at 2, then "aaXaa" with `from` at 5, the
        // length, where nothing more is found and the count is 2.
        const long length = editor.SendScintilla(Base::SCI_GETLENGTH);
        if (from > length)
            break;
        const long found = SearchRange(editor, pattern, from, length);
        if (found == -2) {
            count = -1;
            break;
        }
        if (found < 0)
            break;
        if (TargetEnd(editor) == found) {
            // An empty match (of "x*" or "^") is passed over by one character.
            if (found >= length)
                break;
            // SCI_POSITIONAFTER steps over a whole character, even one of several bytes. For "x*"
            // in "abxx", the empty matches at 0 and 1 move `from` to 1 and 2, and the match from 2
            // to 4 is replaced.
            from = editor.SendScintilla(Base::SCI_POSITIONAFTER, static_cast<unsigned long>(found));
            continue;
        }
        lastEnd = ReplaceTarget(editor, options, with);
        // Going on behind the inserted text keeps it from being searched itself, so a replacement
        // that contains the pattern does not feed the loop forever.
        from = lastEnd;
        ++count;
    }
    editor.endUndoAction();
    if (lastEnd >= 0)
        editor.SendScintilla(Base::SCI_SETSEL, static_cast<unsigned long>(lastEnd), lastEnd);
    return count;
}

TfrmFindReplace::TfrmFindReplace(QsciScintilla &editor, QWidget *parent) : QDialog(parent), m_editor(editor)
{
    setObjectName(u"frmFindReplace"_s);
    setWindowTitle(tr("Find and Replace"));
    setModal(false);

    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    const auto field = [&](int row, const char *name, const QString &caption, QLabel **labelOut) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1StringView(name));
        // Assistive tools get the caption without its mnemonic and colon: "Fi&nd:" becomes "Find".
        // The copy is needed because remove() changes the string it is called on.
        edit->setAccessibleName(QString(caption).remove(u'&').remove(u':'));
        auto *label = new QLabel(caption, this);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        if (labelOut)
            *labelOut = label;
        return edit;
    };
    txtFind = field(0, "txtFind", tr("Fi&nd:"), nullptr);
    txtReplace = field(1, "txtReplace", tr("Replace &with:"), &lblReplace);

    const auto check = [&](const char *name, const QString &caption) {
        auto *box = new QCheckBox(caption, this);
        box->setObjectName(QLatin1StringView(name));
        layout->addWidget(box);
        return box;
    };
    chkMatchCase = check("chkMatchCase", tr("Match &case"));
    chkWholeWord = check("chkWholeWord", tr("Whole w&ord"));
    chkRegularExpression = check("chkRegularExpression", tr("Regular e&xpression"));

    auto *buttons = new QDialogButtonBox(this);
    const auto button = [&](const char *name, const QString &caption, void (TfrmFindReplace::*command)()) {
        auto *pushButton = buttons->addButton(caption, QDialogButtonBox::ActionRole);
        pushButton->setObjectName(QLatin1StringView(name));
        pushButton->setAutoDefault(false);
        connect(pushButton, &QPushButton::clicked, this, [this, command] { Run(command); });
        return pushButton;
    };
    btnFindNext = button("btnFindNext", tr("&Find Next"), &TfrmFindReplace::FindNext);
    btnFindPrevious = button("btnFindPrevious", tr("Find &Previous"), &TfrmFindReplace::FindPrevious);
    btnReplace = button("btnReplace", tr("&Replace"), &TfrmFindReplace::Replace);
    btnReplaceAll = button("btnReplaceAll", tr("Replace &All"), &TfrmFindReplace::ReplaceAll);
    btnFindNext->setDefault(true);
    buttons->addButton(QDialogButtonBox::Close)->setText(tr("C&lose"));
    // The Close button has the reject role. Hiding keeps the window with its texts and check boxes
    // for the next Open().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    layout->addWidget(buttons);
    // Enter in the fields finds the next match.
    connect(txtFind, &QLineEdit::returnPressed, this, [this] { Run(&TfrmFindReplace::FindNext); });
    connect(txtReplace, &QLineEdit::returnPressed, this, [this] { Run(&TfrmFindReplace::Replace); });
    KeepOnScreen(this);
}

void TfrmFindReplace::Open(bool replacing)
{
    for (QWidget *part : {static_cast<QWidget *>(lblReplace), static_cast<QWidget *>(txtReplace),
                          static_cast<QWidget *>(btnReplace), static_cast<QWidget *>(btnReplaceAll)})
        part->setVisible(replacing);
    setWindowTitle(replacing ? tr("Find and Replace") : tr("Find"));
    const QString selected = m_editor.selectedText();
    if (!selected.isEmpty() && !selected.contains(u'\n') && !selected.contains(u'\r'))
        txtFind->setText(selected);
    // Sized only after the replace parts are hidden or shown, so the window fits the layout it
    // will have.
    adjustSize();
    show();
    raise();
    activateWindow();
    txtFind->setFocus();
    txtFind->selectAll();
}

TSearchOptions TfrmFindReplace::Options() const
{
    return {txtFind->text(), chkMatchCase->isChecked(), chkWholeWord->isChecked(),
            chkRegularExpression->isChecked()};
}

void TfrmFindReplace::Run(void (TfrmFindReplace::*command)())
{
    RunThrough(guard, [this, command] { (this->*command)(); });
}

void TfrmFindReplace::Report(TSearchResult result)
{
    // Calling an empty std::function throws, so an unset `report` is passed over.
    if (!report)
        return;
    const QString text = txtFind->text();
    switch (result) {
    case TSearchResult::Found:
        report(tr("Found \"%1\"").arg(text));
        break;
    case TSearchResult::FoundAfterWrapping:
        report(tr("Found \"%1\" after going on from the other end of the entry").arg(text));
        break;
    case TSearchResult::NotFound:
        report(tr("\"%1\" was not found").arg(text));
        break;
    case TSearchResult::InvalidExpression:
        report(tr("\"%1\" is not a valid regular expression").arg(text));
        break;
    case TSearchResult::Empty:
        report(tr("Type what to find"));
        break;
    }
}

void TfrmFindReplace::FindNext()
{
    Report(FindInEditor(m_editor, Options(), true));
}

void TfrmFindReplace::FindPrevious()
{
    Report(FindInEditor(m_editor, Options(), false));
}

bool TfrmFindReplace::RefusedWhileReadOnly()
{
    // Asked at each replace command, since the state can change while the window stays open. The
    // find commands do not ask, as they change only the selection.
    if (!m_editor.isReadOnly())
        return false;
    if (report)
        report(tr("The entry cannot be changed while it is being posted"));
    return true;
}

void TfrmFindReplace::Replace()
{
    if (RefusedWhileReadOnly())
        return;
    Report(ReplaceInEditor(m_editor, Options(), txtReplace->text()));
}

void TfrmFindReplace::ReplaceAll()
{
    if (RefusedWhileReadOnly())
        return;
    // Zero stands both for an empty search text and for no replacement, so the field is looked at
    // again to choose the message. A count of -1 means an invalid expression.
    const int count = ReplaceAllInEditor(m_editor, Options(), txtReplace->text());
    if (count < 0)
        Report(TSearchResult::InvalidExpression);
    else if (count == 0)
        Report(txtFind->text().isEmpty() ? TSearchResult::Empty : TSearchResult::NotFound);
    else if (report)
        report(count == 1 ? tr("Replaced 1 match of \"%1\"").arg(txtFind->text())
                          : tr("Replaced %1 matches of \"%2\"").arg(count).arg(txtFind->text()));
}
