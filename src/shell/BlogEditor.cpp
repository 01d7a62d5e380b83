/*
 * Sets up a Scintilla editor for HTML text and intercepts some of its events. The constructor
 * fixes the font, lexer colours and layout. Afterwards Ctrl+Space becomes a signal instead of
 * reaching the base class, Escape in an open list is signalled and then passed on, and a
 * popupMenu, once set, replaces the built-in context menu.
 */
#include "shell/BlogEditor.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexerhtml.h>

#include <QContextMenuEvent>
#include <QFont>
#include <QKeyEvent>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

QFont EditorFont()
{
    QFont font;
    font.setFamilies({u"Courier New"_s, u"Liberation Mono"_s, u"DejaVu Sans Mono"_s, u"monospace"_s});
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(10); // 13 pixels at 96 dots per inch
    return font;
}

} // namespace

TBlogEditor::TBlogEditor(QWidget *parent)
    : QsciScintilla(parent)
{
    setUtf8(true);
    const QFont font = EditorFont();
    setFont(font);

    auto *lexer = new QsciLexerHTML(this);
    // The lexer brings its own font for each style, which would otherwise replace the widget's
    // font in styled text.
    lexer->setDefaultFont(font);
    lexer->setFont(font);
    const QColor blue(0, 0, 255);
    const QColor green(0, 128, 0);
    for (int style : {QsciLexerHTML::Tag, QsciLexerHTML::UnknownTag, QsciLexerHTML::XMLTagEnd,
                      QsciLexerHTML::OtherInTag, QsciLexerHTML::SGMLDefault, QsciLexerHTML::Entity})
        lexer->setColor(blue, style);
    for (int style : {QsciLexerHTML::Attribute, QsciLexerHTML::UnknownAttribute,
                      QsciLexerHTML::HTMLDoubleQuotedString, QsciLexerHTML::HTMLSingleQuotedString,
                      QsciLexerHTML::HTMLValue})
        lexer->setColor(green, style);
    setLexer(lexer);

    setEolMode(EolWindows);
    setWrapMode(WrapWord);
    setMarginWidth(0, 0);
    setMarginWidth(1, 0);
    setMarginWidth(2, 0);
    setEdgeMode(EdgeNone);
    setIndentationsUseTabs(false);
    setTabWidth(8);
    setAutoCompletionSource(AcsNone);
    SendScintilla(SCI_SETHSCROLLBAR, 0L);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setToolTip(u"Enter your blog here."_s);
    setAccessibleName(u"Blog"_s);
    setAccessibleDescription(u"Enter your blog here."_s);
}

QStringList TBlogEditor::Lines() const
{
    QString all = text();
    // Splitting an empty string would give one empty line; an empty editor gives no lines.
    if (all.isEmpty())
        return {};
    // Pairs go first: otherwise the text a, CR, LF, b would become three lines, with an empty one
    // in the middle.
    all.replace(u"\r\n"_s, u"\n"_s);
    all.replace(u'\r', u'\n');
    return all.split(u'\n');
}

void TBlogEditor::ReleaseKey(int key)
{
    // A command can hold two bindings, so both are compared; setting 0 unbinds the key.
    for (QsciCommand *command : standardCommands()->commands()) {
        if (command->key() == key)
            command->setKey(0);
        if (command->alternateKey() == key)
            command->setAlternateKey(0);
    }
}

void TBlogEditor::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::ControlModifier) {
        emit completionRequested();
        event->accept();
        return;
    }
    // Checked before the base class sees the key, because its handling of Escape closes the list.
    if (event->key() == Qt::Key_Escape && isListActive())
        emit listEscaped();
    QsciScintilla::keyPressEvent(event);
}

void TBlogEditor::contextMenuEvent(QContextMenuEvent *event)
{
    if (!popupMenu) {
        QsciScintilla::contextMenuEvent(event);
        return;
    }
    popupMenu->exec(event->globalPos());
    event->accept();
}
