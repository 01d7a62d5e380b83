/*
 * Puts markup into the editor text. A command is looked up by its action name in a fixed table,
 * and ApplyMarkupCommand chooses between its HTML pair and, in a Markdown entry, the form
 * MarkdownFormOf gives. WrapSelection then surrounds the selection, or PrefixSelectedLines
 * rewrites the touched lines for Markdown lists and headings. Both work through the selection
 * helpers, which translate between the UTF-16 positions used here and the editor's UTF-8 byte
 * positions. Apart from the command table nothing is kept between calls: the state is the editor's
 * own text and selection.
 */
#include "gui/edit/MarkupCommands.h"

#include "gui/widgets/BlogEditor.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// UTF-8 byte position -> character position.
int CharFromByte(const QsciScintilla *editor, long bytePos)
{
    // Counts UTF-16 units from the start of the text: after a leading "é" the byte position 2
    // gives 1, while a character outside the basic plane adds two, just as in QString.
    return int(editor->SendScintilla(QsciScintillaBase::SCI_COUNTCODEUNITS, 0UL, bytePos));
}

// Character position -> UTF-8 byte position, clamped to the text.
long ByteFromChar(const QsciScintilla *editor, int charPos)
{
    if (charPos <= 0)
        return 0;
    // The far end is handled here because the relative-position message answers 0 for a target
    // past the end, which would send the caret to the start of the text.
    const long length = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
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
    // Both ends are read before the replacement, which moves the caret. They then shift by the
    // length of the opening text alone: with "<b>", a selection from 3 to 7 becomes 6 to 10, and a
    // bare caret at 3 ends up at 6.
    const int s = SelStart(editor);
    const int e = SelEnd(editor);
    if (s == e)
        SetSelText(editor, opening + closing);
    else
        SetSelText(editor, opening + SelText(editor) + closing);
    SetSelection(editor, s + int(opening.size()), e + int(opening.size()));
}

void WrapInTag(QsciScintilla *editor, const QString &name)
{
    WrapSelection(editor, u'<' + name + u'>', u"</"_s + name + u'>');
}

const std::vector<TMarkupCommand> &MarkupCommands()
{
    // Built on the first call and not changed afterwards, so the pointers FindMarkupCommand hands
    // out stay valid.
    static const std::vector<TMarkupCommand> commands = [] {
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
    if (IsMarkdownEditor(editor)) {
        if (const std::optional<TMarkdownMarkup> markdown = MarkdownFormOf(command.action)) {
            // A numbered list has an empty line prefix too, so the prefix alone cannot tell a pair
            // of marks from a line mark.
            if (markdown->linePrefix.isEmpty() && !markdown->numbered)
                WrapSelection(editor, markdown->opening, markdown->closing);
            else
                PrefixSelectedLines(editor, markdown->linePrefix, markdown->numbered);
            return;
        }
    }
    WrapSelection(editor, command.opening, command.closing);
}

std::optional<TMarkdownMarkup> MarkdownFormOf(const QString &action)
{
    if (action == u"formatBold"_s)
        return TMarkdownMarkup{u"**"_s, u"**"_s, {}};
    if (action == u"formatItalic"_s)
        return TMarkdownMarkup{u"*"_s, u"*"_s, {}};
    if (action == u"formatBullet"_s)
        return TMarkdownMarkup{{}, {}, u"- "_s};
    if (action == u"formatList"_s)
        return TMarkdownMarkup{{}, {}, {}, true};
    // Compared through HeadingCommand so that the odd spelling of the sixth action stays in one
    // place. "header3" gives "### ".
    for (int level = 1; level <= 6; ++level) {
        if (action == HeadingCommand(level).action)
            return TMarkdownMarkup{{}, {}, QString(level, u'#') + u' '};
    }
    return std::nullopt;
}

QString MarkdownDestination(const QString &address)
{
    static const QString special = u" \t()<>"_s;
    if (std::none_of(address.begin(), address.end(), [](QChar c) { return special.contains(c); }))
        return address;
    QString escaped = address;
    // Backslashes are doubled first; done later, this step would also double the ones put before
    // the brackets. The address a<b comes out as <a\<b>.
    escaped.replace(u'\\', u"\\\\"_s).replace(u'<', u"\\<"_s).replace(u'>', u"\\>"_s);
    return u'<' + escaped + u'>';
}

bool IsMarkdownEditor(const QsciScintilla *editor)
{
    // The cast gives null for a null pointer and for another kind of editor, and both count as not
    // Markdown.
    const auto *entryEditor = qobject_cast<const TBlogEditor *>(editor);
    return entryEditor && entryEditor->Format() == EntryFormat::Markdown;
}

void PrefixSelectedLines(QsciScintilla *editor, const QString &prefix, bool numbered)
{
    const int s = SelStart(editor);
    const int e = SelEnd(editor);
    const QString text = editor->text();
    const auto isBreak = [](QChar c) { return c == u'\n' || c == u'\r'; };
    // A selection that begins in mid-line still gets its mark at the start of that line.
    int lineStart = s;
    while (lineStart > 0 && !isBreak(text.at(lineStart - 1)))
        --lineStart;
    // A selection that ends just after a line break leaves the next line alone.
    int blockEnd = e;
    // With "ab\r\ncd" selected from 0 to 4, blockEnd goes back from 4 to 2 and only "ab" is
    // marked. Several trailing breaks are dropped together, so blank lines at the end of the
    // selection get no mark.
    if (e > s && e > lineStart && isBreak(text.at(e - 1)))
        while (blockEnd > lineStart && isBreak(text.at(blockEnd - 1)))
            --blockEnd;
    const QString block = text.mid(lineStart, blockEnd - lineStart);
    int number = 0;
    // Counts up when numbered, so it must be called once per line, in text order.
    const auto nextPrefix = [&] { return numbered ? QString::number(++number) + u". "_s : prefix; };
    QString marked = nextPrefix();
    // The prefix waits for the LF of a CR LF pair: "a\r\nb" becomes "1. a\r\n2. b", with the line
    // end kept whole.
    for (qsizetype i = 0; i < block.size(); ++i) {
        marked += block.at(i);
        // After CR LF, or a lone CR or LF: the next line starts.
        const bool endsLine = block.at(i) == u'\n' ||
                              (block.at(i) == u'\r' && (i + 1 == block.size() || block.at(i + 1) != u'\n'));
        if (endsLine)
            marked += nextPrefix();
    }
    SetSelection(editor, lineStart, blockEnd);
    SetSelText(editor, marked);
    // With a bare caret the block is only the part of the line before it, so the growth is the
    // prefix length: for "- " a caret at 5 moves to 7.
    if (e > s)
        SetSelection(editor, lineStart, lineStart + int(marked.size()));
    else
        SetSelection(editor, s + int(marked.size() - block.size()), s + int(marked.size() - block.size()));
}
