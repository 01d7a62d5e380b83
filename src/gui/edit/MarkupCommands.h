#pragma once

#include <QString>

#include <optional>
#include <vector>

class QsciScintilla;

// Positions used here are character positions (UTF-16 code units of the text, as QString counts
// them) from the start of the editor text; the editor keeps CR LF line ends, so a line break
// counts as two characters. The editor itself works in UTF-8 byte positions; these helpers
// convert, so callers never see bytes.
int SelStart(const QsciScintilla *editor);
int SelEnd(const QsciScintilla *editor);
// Selects from start to end (the caret goes to end); both are clamped to the text.
void SetSelection(QsciScintilla *editor, int start, int end);
QString SelText(const QsciScintilla *editor);
// Replaces the selection by text (inserts at the caret when nothing is selected); the caret
// ends up after the inserted text.
void SetSelText(QsciScintilla *editor, const QString &text);

// Puts opening before and closing after the selection. Afterwards the formerly selected text is
// selected again inside the markup; with no selection the caret stands between the two texts.
void WrapSelection(QsciScintilla *editor, const QString &opening, const QString &closing);
// WrapSelection with "<name>" and "</name>".
void WrapInTag(QsciScintilla *editor, const QString &name);

// The texts one Format command puts around the selection.
struct TMarkupCommand
{
    QString action; // the command's action name, e.g. "formatBold"
    QString opening;
    QString closing;
};

// Every markup command of the Format menu, in menu order: formatBold, formatItalic,
// formatUnderline, formatBullet, formatList, alineLeft, alineCenter, alineRight, alineJustify,
// header1 … header8 (the sixth is spelled Header6).
const std::vector<TMarkupCommand> &MarkupCommands();
// The command with that action name; nullptr when there is none.
const TMarkupCommand *FindMarkupCommand(const QString &action);
// The heading command of level n (1 to 8): "<Hn>" and "</Hn>".
TMarkupCommand HeadingCommand(int level);
// Runs a command on the editor: in a Markdown entry its Markdown form, when it has one.
void ApplyMarkupCommand(QsciScintilla *editor, const TMarkupCommand &command);

// What a command puts into a Markdown entry: marks around the selection (bold, italic), or a mark at
// the start of every line the selection touches (lists, headings 1 to 6; a numbered list counts up
// from "1. "). Nothing for a command without a Markdown form (underline, alignment, headings 7 and
// 8), which keeps its HTML.
struct TMarkdownMarkup
{
    QString opening;
    QString closing;
    QString linePrefix;
    bool numbered = false;
};
std::optional<TMarkdownMarkup> MarkdownFormOf(const QString &action);
// An address as the destination of a Markdown link or picture: as it is, or in angle brackets
// (its own brackets escaped) when it has a space, a parenthesis or an angle bracket.
QString MarkdownDestination(const QString &address);
// Whether the editor is the entry editor holding a Markdown entry.
bool IsMarkdownEditor(const QsciScintilla *editor);
// Puts prefix (or "1. ", "2. ", ... when numbered) at the start of every line the selection touches
// (the caret's line when nothing is selected). A selection that ends at the start of a line leaves
// that line alone. Afterwards those lines are selected; with no selection the caret keeps its place in
// the text.
void PrefixSelectedLines(QsciScintilla *editor, const QString &prefix, bool numbered = false);
