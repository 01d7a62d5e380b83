#include "gui/widgets/BlogEditor.h"

#include "core/store/PictureFiles.h"
#include "gui/widgets/ThemeColours.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexermarkdown.h>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QMimeData>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

QFont EditorFont()
{
    QFont font;
    // Qt tries the families in order, so a system without the first still gets a fixed-width font.
    font.setFamilies({u"Courier New"_s, u"Liberation Mono"_s, u"DejaVu Sans Mono"_s, u"monospace"_s});
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(10); // 13 pixels at 96 dots per inch
    return font;
}

} // namespace

TBlogEditor::TBlogEditor(QWidget *parent) : QsciScintilla(parent)
{
    setUtf8(true);
    const QFont font = EditorFont();
    setFont(font);

    auto *lexer = new QsciLexerHTML(this);
    lexer->setDefaultFont(font);
    lexer->setFont(font);
    m_htmlLexer = lexer;
    ApplyPalette();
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
    setToolTip(tr("Enter your blog here."));
    setAccessibleName(tr("Blog"));
    setAccessibleDescription(tr("Enter your blog here."));
}

void TBlogEditor::SetFormat(EntryFormat format)
{
    if (format == m_format)
        return;
    m_format = format;
    if (format == EntryFormat::Markdown && !m_markdownLexer) {
        auto *lexer = new QsciLexerMarkdown(this);
        lexer->setDefaultFont(EditorFont());
        lexer->setFont(EditorFont());
        m_markdownLexer = lexer;
        ApplyPalette();
    }
    // Setting a lexer styles the text anew; the text itself, its undo steps and the caret stay.
    setLexer(format == EntryFormat::Markdown ? m_markdownLexer : m_htmlLexer);
}

QColor TBlogEditor::LightSchemeColour(const QsciLexer &lexer, int style)
{
    if (qobject_cast<const QsciLexerHTML *>(&lexer)) {
        switch (style) {
        case QsciLexerHTML::Tag:
        case QsciLexerHTML::UnknownTag:
        case QsciLexerHTML::XMLTagEnd:
        case QsciLexerHTML::OtherInTag:
        case QsciLexerHTML::SGMLDefault:
        case QsciLexerHTML::Entity:
            return TagColour;
        case QsciLexerHTML::Attribute:
        case QsciLexerHTML::UnknownAttribute:
        case QsciLexerHTML::HTMLDoubleQuotedString:
        case QsciLexerHTML::HTMLSingleQuotedString:
        case QsciLexerHTML::HTMLValue:
            return AttributeColour;
        default:
            break;
        }
    }
    return lexer.defaultColor(style);
}

void TBlogEditor::ApplyPalette()
{
    const TEditorColours colours = EditorColours(palette());
    // Each style of the highlighting keeps its light-scheme hue, made readable on the paper; the
    // styles that draw plain text take the palette's text colour.
    for (QsciLexer *lexer : {m_htmlLexer, m_markdownLexer}) {
        if (!lexer)
            continue;
        lexer->setDefaultPaper(colours.paper);
        lexer->setDefaultColor(colours.text);
        lexer->setPaper(colours.paper, -1);
        for (int style = 0; style < 128; ++style) {
            if (lexer->description(style).isEmpty())
                continue;
            const QColor light = LightSchemeColour(*lexer, style);
            const bool plain = light == QColor(Qt::black) || style == lexer->defaultStyle();
            lexer->setColor(plain ? colours.text : ReadableOn(light, colours.paper), style);
        }
    }
    // The editor's own setColor and setPaper would set the widget palette as well, which would then
    // no longer follow the application's: the lexers carry the text and paper colours.
    setCaretForegroundColor(colours.caret);
    setSelectionBackgroundColor(colours.selectionPaper);
    setSelectionForegroundColor(colours.selectionText);
    setMarginsBackgroundColor(colours.marginPaper);
    setMarginsForegroundColor(colours.marginText);
    setMatchedBraceBackgroundColor(colours.selectionPaper);
    setMatchedBraceForegroundColor(colours.selectionText);
    setUnmatchedBraceForegroundColor(colours.squiggle);
    setUnmatchedBraceBackgroundColor(colours.paper);
}

void TBlogEditor::changeEvent(QEvent *event)
{
    QsciScintilla::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        ApplyPalette();
}

QStringList TBlogEditor::Lines() const
{
    QString all = text();
    if (all.isEmpty())
        return {};
    // CR LF must go first: replacing lone CRs first would turn "a\r\nb" into three lines instead
    // of two.
    all.replace(u"\r\n"_s, u"\n"_s);
    all.replace(u'\r', u'\n');
    return all.split(u'\n');
}

void TBlogEditor::ReleaseKey(int key)
{
    for (QsciCommand *command : standardCommands()->commands()) {
        // A command can hold two bindings, so both are checked; 0 means no key.
        if (command->key() == key)
            command->setKey(0);
        if (command->alternateKey() == key)
            command->setAlternateKey(0);
    }
}

void TBlogEditor::paste()
{
    if (PastePicture())
        return;
    // With word wrap on, the editor wraps every line up to the caret before it shows the end of a
    // paste, which takes seconds for megabytes of text. A long text goes in with the wrap off; set
    // on again, the wrap is done for the lines shown first and for the rest while the window is
    // idle, a little at a time, so that the window goes on answering.
    const WrapMode wrap = wrapMode();
    const bool unwrapped =
        wrap != WrapNone && !isReadOnly() && QGuiApplication::clipboard()->text().size() >= LongPasteChars;
    if (unwrapped)
        setWrapMode(WrapNone);
    QsciScintilla::paste();
    if (unwrapped)
        setWrapMode(wrap);
}

bool TBlogEditor::PastePicture()
{
    if (isReadOnly() || !isSignalConnected(QMetaMethod::fromSignal(&TBlogEditor::picturePasted)))
        return false;
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || data->hasText() || !data->hasImage())
        return false;
    const QImage image = qvariant_cast<QImage>(data->imageData());
    if (image.isNull())
        return false;
    emit picturePasted(image);
    return true;
}

QStringList TBlogEditor::DroppedPictures(const QDropEvent *event) const
{
    if (isReadOnly() || !isSignalConnected(QMetaMethod::fromSignal(&TBlogEditor::picturesDropped)))
        return {};
    return PictureFilesOf(event->mimeData());
}

void TBlogEditor::dragEnterEvent(QDragEnterEvent *event)
{
    QsciScintilla::dragEnterEvent(event);
    if (!DroppedPictures(event).isEmpty())
        event->acceptProposedAction();
}

void TBlogEditor::dragMoveEvent(QDragMoveEvent *event)
{
    // The editor's own handling draws the caret at the drop point.
    QsciScintilla::dragMoveEvent(event);
    if (!DroppedPictures(event).isEmpty())
        event->acceptProposedAction();
}

void TBlogEditor::dropEvent(QDropEvent *event)
{
    const QStringList pictures = DroppedPictures(event);
    if (pictures.isEmpty()) {
        QsciScintilla::dropEvent(event);
        return;
    }
    // Ends the editor's own drag state (and its drop caret), then puts the caret at the drop point.
    QDragLeaveEvent leave;
    QsciScintilla::dragLeaveEvent(&leave);
    const QPoint point = event->position().toPoint();
    const long position = SendScintilla(SCI_POSITIONFROMPOINT, point.x(), point.y());
    SendScintilla(SCI_GOTOPOS, position);
    event->acceptProposedAction();
    setFocus();
    // After the drop has ended: the drag's source waits for its end, and a box may be asked.
    QMetaObject::invokeMethod(
        this, [this, pictures] { emit picturesDropped(pictures); }, Qt::QueuedConnection);
}

bool TBlogEditor::focusNextPrevChild(bool next)
{
    if (isListActive())
        return false;
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void TBlogEditor::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers tabModifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
        (tabModifiers & Qt::ControlModifier) && !(tabModifiers & Qt::AltModifier)) {
        const bool back = event->key() == Qt::Key_Backtab || (tabModifiers & Qt::ShiftModifier);
        SendScintilla(back ? SCI_BACKTAB : SCI_TAB);
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        paste();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::ControlModifier) {
        emit completionRequested();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && isListActive())
        emit listEscaped();
    if (InsertSurrogateText(event)) {
        event->accept();
        return;
    }
    QsciScintilla::keyPressEvent(event);
}

bool TBlogEditor::InsertSurrogateText(QKeyEvent *event)
{
    // The base class inserts a key's text only when its first UTF-16 unit is printable, which a
    // surrogate never is, so emoji and other characters beyond the Basic Multilingual Plane would
    // be dropped. Such text takes the way of an input method's commit, which inserts whole
    // characters (replacing the selection, one undo step, like typing).
    QString text = event->text();
    // The stored half is cleared on every call, even for a key without text, so it can only join
    // the key press that directly follows it.
    const QChar pending = std::exchange(m_highSurrogate, QChar());
    if (text.isEmpty())
        return false;
    if (!pending.isNull() && text.front().isLowSurrogate())
        text.prepend(pending);
    if (text.size() == 1 && text.front().isHighSurrogate()) {
        m_highSurrogate = text.front(); // the other half follows with the next key
        return true;
    }
    if (!text.front().isSurrogate())
        return false;
    // Joins the halves into code points: D83D DE00 becomes the single value 1F600, which can be
    // tested for being printable.
    const QList<uint> characters = text.toUcs4();
    if (characters.isEmpty() || !QChar::isPrint(char32_t(characters.front())))
        return false;
    QInputMethodEvent commit;
    commit.setCommitString(text);
    inputMethodEvent(&commit);
    return true;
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
