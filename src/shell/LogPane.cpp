/*
 * Appends coloured messages to a wrapping log that keeps no undo history and drops its oldest
 * lines beyond MaximumLines.
 */
#include "shell/LogPane.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

TLogPane::TLogPane(QWidget *parent)
    : QPlainTextEdit(parent)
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
    // Each newline left in the text starts a new block, so a three-line message uses three of the
    // allowed lines.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');

    QTextCharFormat format;
    format.setForeground(colour);
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // Also drops any selection of the user.
    setTextCursor(cursor);
    // An empty document already has one block; another would leave a blank first line.
    if (!document()->isEmpty())
        cursor.insertBlock(QTextBlockFormat(), format);
    cursor.insertText(text, format);
    setTextCursor(cursor);
    ensureCursorVisible();
}
