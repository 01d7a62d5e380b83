#pragma once

#include <QPlainTextEdit>

#include <QColor>

// The colours of log lines.
namespace LogColours {
inline QColor Black() { return QColor(0, 0, 0); }
inline QColor Red() { return QColor(255, 0, 0); }
inline QColor Green() { return QColor(0, 128, 0); }
inline QColor Value1() { return QColor(1, 0, 0); }   // looks black; posting progress, player notices
inline QColor Value10() { return QColor(10, 0, 0); } // looks black; draft files
} // namespace LogColours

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
};
