#pragma once

#include "core/common/LogColour.h"

#include <QColor>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <optional>

class QPaintEvent;

// The colour a log line is shown in on background: the documented colour on a light background; on
// a dark one the black kinds take the palette's text colour and red and green are lightened until
// they are readable.
QColor LogPaneColour(TLogColour colour, const QPalette &palette);
inline QColor LogPaneColour(TLogColour colour)
{
    return QColor::fromRgb(QRgb(LogColourRgb(colour)));
}

// The sign shown before a line of colour in the log's margin: a cross for failures (red), a tick for
// successes (green), none for the others. It is drawn, not part of the line's text.
QString LogLineSign(TLogColour colour);

// The log pane: coloured lines, newest last. It keeps the latest MaximumLines lines (older ones
// give way), keeps no undo history, so a long run neither slows down appending nor grows
// memory without bound. The user may select, copy and type in it. A margin on the left shows each
// failed line's cross and each successful line's tick, so that they are told apart without colour.
class TLogPane : public QPlainTextEdit
{
    Q_OBJECT

public:
    static constexpr int MaximumLines = 10000;

    explicit TLogPane(QWidget *parent = nullptr);

    // Drops the user's selection, appends message as a new last line in colour and scrolls to it.
    void AppendLine(const QString &message, const QColor &colour);
    // The same in the colour of the kind under the pane's palette; the lines follow a change of it.
    void AppendLine(const QString &message, TLogColour colour);

    // The kind of colour a line was appended with; none for a line appended with a plain colour.
    std::optional<TLogColour> LineColour(const QTextBlock &block) const;
    // The width of the sign margin.
    int SignMarginWidth() const;

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Append(const QString &message, const QColor &colour, int kind);
    void Recolour();
    void PaintSigns(QPaintEvent *event);

    QWidget *m_signs = nullptr;
    friend class TLogSignMargin;
};
