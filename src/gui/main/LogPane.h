#pragma once

#include "core/common/LogColour.h"

#include <QColor>
#include <QPlainTextEdit>

// The colour a log line is shown in.
inline QColor LogPaneColour(TLogColour colour)
{
    return QColor::fromRgb(QRgb(LogColourRgb(colour)));
}

// The log pane: coloured lines, newest last. It keeps the latest MaximumLines lines (older ones
// give way), keeps no undo history, so a long run neither slows down appending nor grows
// memory without bound. The user may select, copy and type in it.
class TLogPane : public QPlainTextEdit
{
    Q_OBJECT

public:
    static constexpr int MaximumLines = 10000;

    explicit TLogPane(QWidget *parent = nullptr);

    // Drops the user's selection, appends message as a new last line in colour and scrolls to it.
    void AppendLine(const QString &message, const QColor &colour);
    void AppendLine(const QString &message, TLogColour colour) { AppendLine(message, LogPaneColour(colour)); }
};
