#include "gui/main/LogPane.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

TLogPane::TLogPane(QWidget *parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setUndoRedoEnabled(false);
    document()->setMaximumBlockCount(MaximumLines);
}

void TLogPane::AppendLine(const QString &message, const QColor &colour)
{
    QString text = message;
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
    if (!document()->isEmpty())
        cursor.insertBlock(QTextBlockFormat(), format);
    cursor.insertText(text, format);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}
