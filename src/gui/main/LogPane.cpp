/*
 * Shows coloured log lines in a length-limited text pane and draws a cross or tick beside those of
 * the red and green kinds. Both AppendLine forms go through Append, which inserts the text and
 * records the colour kind in the user state of the text blocks. Recolour reads that state back to
 * colour the lines again after a palette change, and PaintSigns reads it to choose the sign. The
 * strip of signs is a child widget that hands its painting back to the pane and follows the pane's
 * scrolling and resizing.
 */
#include "gui/main/LogPane.h"

#include "gui/widgets/ThemeColours.h"

#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

QColor LogPaneColour(TLogColour colour, const QPalette &palette)
{
    // The Active group is named outright, so the colours do not depend on whether the window has
    // the focus.
    const QColor background = palette.color(QPalette::Active, QPalette::Base);
    if (!IsDarkBackground(background))
        return LogPaneColour(colour);
    switch (colour) {
    case TLogColour::Red:
    case TLogColour::Green:
        return ReadableOn(LogPaneColour(colour), background);
    case TLogColour::Black:
    case TLogColour::Value1:
    case TLogColour::Value10:
        break;
    }
    return ReadableOn(palette.color(QPalette::Active, QPalette::Text), background);
}

QString LogLineSign(TLogColour colour)
{
    switch (colour) {
    case TLogColour::Red:
        return u"\u2717"_s; // ✗
    case TLogColour::Green:
        return u"\u2713"_s; // ✓
    case TLogColour::Black:
    case TLogColour::Value1:
    case TLogColour::Value10:
        break;
    }
    return {};
}

// The strip left of the lines where their signs are drawn.
class TLogSignMargin : public QWidget
{
public:
    explicit TLogSignMargin(TLogPane *pane) : QWidget(pane), m_pane(pane)
    {
        setAccessibleName(QCoreApplication::translate("TLogPane", "Line signs"));
        setAccessibleDescription(QCoreApplication::translate(
            "TLogPane", "A cross beside each failure, a tick beside each success"));
    }

protected:
    void paintEvent(QPaintEvent *event) override { m_pane->PaintSigns(event); }

private:
    TLogPane *m_pane;
};

namespace {

// A line's block state holds its colour kind plus one; ContinuedLine for the further lines of a
// message; -1 (Qt's default) for a line of a plain colour.
constexpr int ContinuedLine = 0;

// The plus one keeps a kind numbered 0 apart from ContinuedLine; LineColour takes it off again.
int KindState(TLogColour colour)
{
    return int(colour) + 1;
}

} // namespace

TLogPane::TLogPane(QWidget *parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A scroll bar that is always there keeps the text width constant, so lines do not wrap anew
    // once the log outgrows the pane.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setUndoRedoEnabled(false);
    document()->setMaximumBlockCount(MaximumLines);
    // Made before any resize or change event can arrive, as those handlers use m_signs without a
    // null check.
    m_signs = new TLogSignMargin(this);
    setViewportMargins(SignMarginWidth(), 0, 0, 0);
    // A scroll moves the strip's pixels by the same dy as the text; any other update repaints only
    // the rows that changed, across the strip's full width.
    connect(this, &QPlainTextEdit::updateRequest, m_signs, [this](const QRect &rect, int dy) {
        if (dy != 0)
            m_signs->scroll(0, dy);
        else
            m_signs->update(0, rect.y(), m_signs->width(), rect.height());
    });
}

int TLogPane::SignMarginWidth() const
{
    return fontMetrics().horizontalAdvance(u"\u2717 "_s) + 4;
}

void TLogPane::AppendLine(const QString &message, const QColor &colour)
{
    Append(message, colour, -1);
}

void TLogPane::AppendLine(const QString &message, TLogColour colour)
{
    Append(message, LogPaneColour(colour, palette()), KindState(colour));
}

// States -1 and 0 both give none, so the further lines of a message have no kind of their own. The
// upper bound relies on Value10 having the highest number of the kinds.
std::optional<TLogColour> TLogPane::LineColour(const QTextBlock &block) const
{
    const int state = block.userState();
    if (state < 1 || state > KindState(TLogColour::Value10))
        return std::nullopt;
    return TLogColour(state - 1);
}

void TLogPane::Append(const QString &message, const QColor &colour, int kind)
{
    QString text = message;
    // The pairs go first: with the single replacement first, "a\r\nb" would become "a\n\nb" and
    // show an empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');

    QTextCharFormat format;
    format.setForeground(colour);
    // One edit: the new line is laid out once, and the cursor is not placed on screen (which would
    // lay out the last line again) until the pane's own cursor moves after the line. That move also
    // drops any selection of the user.
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    // An empty document already has one block, which the first message fills; a new block would
    // leave a blank line on top.
    if (!document()->isEmpty())
        cursor.insertBlock(QTextBlockFormat(), format);
    const int first = cursor.blockNumber();
    cursor.insertText(text, format);
    // A message with line ends makes several lines; the sign goes before its first.
    const QTextBlock head = document()->findBlockByNumber(first);
    // The message is last in the document, so running to the end covers just its own blocks. A red
    // "a\nb" gets KindState(Red), then ContinuedLine.
    for (QTextBlock block = head; block.isValid(); block = block.next())
        block.setUserState(block == head ? kind : ContinuedLine);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

void TLogPane::Recolour()
{
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    std::optional<TLogColour> kind;
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        // The further lines of a message take the colour of its first.
        if (block.userState() != ContinuedLine)
            kind = LineColour(block);
        if (!kind)
            continue;
        QTextCharFormat format;
        format.setForeground(LogPaneColour(*kind, palette()));
        cursor.setPosition(block.position());
        // A block's length counts its separator, which is left out: "abc" at position 10 has
        // length 4, so 10 to 13 is selected.
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
    }
    cursor.endEditBlock();
}

void TLogPane::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        // The text formats hold fixed colours and must be rewritten; the signs look up theirs when
        // painted, so a repaint is enough.
        Recolour();
        m_signs->update();
    } else if (event->type() == QEvent::FontChange) {
        setViewportMargins(SignMarginWidth(), 0, 0, 0);
    }
}

void TLogPane::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    m_signs->setGeometry(area.left(), area.top(), SignMarginWidth(), area.height());
}

void TLogPane::PaintSigns(QPaintEvent *event)
{
    QPainter painter(m_signs);
    painter.fillRect(event->rect(), palette().color(QPalette::Base));
    painter.setFont(font());
    // Block positions are relative to the viewport, the painter's to the strip; this shifts one to
    // the other.
    const int offset = viewport()->geometry().top() - m_signs->geometry().top();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF bounds = blockBoundingGeometry(block).translated(contentOffset());
        const int top = int(bounds.top()) + offset;
        if (top > event->rect().bottom())
            break;
        if (!block.isVisible() || int(bounds.bottom()) + offset < event->rect().top())
            continue;
        const std::optional<TLogColour> kind = LineColour(block);
        if (!kind || LogLineSign(*kind).isEmpty())
            continue;
        painter.setPen(LogPaneColour(*kind, palette()));
        // The box is one text row high at the block's top, so a wrapped line has its sign beside
        // its first row only.
        painter.drawText(QRect(2, top, m_signs->width() - 2, fontMetrics().height()),
                         Qt::AlignLeft | Qt::AlignTop, LogLineSign(*kind));
    }
}
