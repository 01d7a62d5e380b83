/*
 * Edits the selection of a QScintilla editor in character positions and holds the table of markup
 * texts for the Format commands. Scintilla counts in bytes, so ByteFromChar converts positions on
 * the way in and CharFromByte on the way out. WrapSelection does the work for single tags and
 * table commands alike: it reads the selection, replaces it and selects the original text again.
 */
#include "gui/edit/MarkupCommands.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// UTF-8 byte position -> character position.
int CharFromByte(const QsciScintilla *editor, long bytePos)
{
    // Counts the UTF-16 units before bytePos: "é" takes two bytes but one unit, an emoji outside
    // the basic plane four bytes and two units.
    return int(editor->SendScintilla(QsciScintillaBase::SCI_COUNTCODEUNITS, 0UL, bytePos));
}

// Character position -> UTF-8 byte position, clamped to the text.
long ByteFromChar(const QsciScintilla *editor, int charPos)
{
    if (charPos <= 0)
        return 0;
    const long length = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    // Positions at or past the end are settled here because Scintilla answers 0 for a move beyond
    // the document, which would put the caret at the start.
    if (charPos >= CharFromByte(editor, length))
        return length;
    return editor->SendScintilla(QsciScintillaBase::SCI_POSITIONRELATIVECODEUNITS, 0UL, long(charPos));
}

} // namespace

int SelStart(const QsciScintilla *editor)
{
    return CharFromByte(editor, editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART));
}

int SelEnd(const QsciScintilla *editor)
{
    return CharFromByte(editor, editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND));
}

void SetSelection(QsciScintilla *editor, int start, int end)
{
    // The clamping also matters because Scintilla gives negative positions in this message a
    // special meaning.
    editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, ByteFromChar(editor, start),
                          ByteFromChar(editor, end));
}

QString SelText(const QsciScintilla *editor)
{
    return editor->selectedText();
}

void SetSelText(QsciScintilla *editor, const QString &text)
{
    editor->replaceSelectedText(text);
}

void WrapSelection(QsciScintilla *editor, const QString &opening, const QString &closing)
{
    // Both ends are read first, since the replacement discards the old selection.
    const int s = SelStart(editor);
    const int e = SelEnd(editor);
    if (s == e)
        SetSelText(editor, opening + closing);
    else
        SetSelText(editor, opening + SelText(editor) + closing);
    // The opening text alone shifts the old range. Four characters at 5 to 9 behind a 3-character
    // opening are selected again at 8 to 12; an empty selection at 5 leaves the caret at 8.
    SetSelection(editor, s + int(opening.size()), e + int(opening.size()));
}

// The name goes into both tags as it is, so it has to be a bare tag name without attributes.
void WrapInTag(QsciScintilla *editor, const QString &name)
{
    WrapSelection(editor, u'<' + name + u'>', u"</"_s + name + u'>');
}

const std::vector<TMarkupCommand> &MarkupCommands()
{
    // Built once, on the first call, and not changed afterwards, so the pointers from
    // FindMarkupCommand stay valid as long as this static list exists.
    static const std::vector<TMarkupCommand> commands = [] {
        // The CR LF in the list commands counts as two characters: the opening of formatBullet is
        // 10 long, so the selection moves on by 10.
        std::vector<TMarkupCommand> list = {
            {u"formatBold"_s, u"<b>"_s, u"</b>"_s},
            {u"formatItalic"_s, u"<i>"_s, u"</i>"_s},
            {u"formatUnderline"_s, u"<u>"_s, u"</u>"_s},
            {u"formatBullet"_s, u"<ul>\r\n<li>"_s, u"</li>\r\n</ul>"_s},
            {u"formatList"_s, u"<ol>\r\n<li>"_s, u"</li>\r\n</ol>"_s},
            {u"alineLeft"_s, u"<div align=\"left\">"_s, u"</div>"_s},
            {u"alineCenter"_s, u"<center>"_s, u"</center>"_s},
            {u"alineRight"_s, u"<div align=\"right\">"_s, u"</div>"_s},
            {u"alineJustify"_s, u"<div align=\"justify\">"_s, u"</div>"_s},
        };
        for (int level = 1; level <= 8; ++level)
            list.push_back(HeadingCommand(level));
        return list;
    }();
    return commands;
}

const TMarkupCommand *FindMarkupCommand(const QString &action)
{
    const auto &commands = MarkupCommands();
    // The comparison is case-sensitive: "Header6" is found, "header6" is not.
    const auto it = std::find_if(commands.begin(), commands.end(),
                                 [&](const TMarkupCommand &command) { return command.action == action; });
    return it == commands.end() ? nullptr : &*it;
}

TMarkupCommand HeadingCommand(int level)
{
    const QString n = QString::number(level);
    // The sixth heading action is spelled with a capital H.
    return {(level == 6 ? u"Header"_s : u"header"_s) + n, u"<H"_s + n + u'>', u"</H"_s + n + u'>'};
}

void ApplyMarkupCommand(QsciScintilla *editor, const TMarkupCommand &command)
{
    WrapSelection(editor, command.opening, command.closing);
}
