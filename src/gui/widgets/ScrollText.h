#pragma once

#include <QStringList>
#include <QTimer>
#include <QWidget>

// A box of centred text, in the colours of an ordinary text area, that scrolls upwards round and
// round while it is active. Each round starts with the text at rest at the top, first line in
// view, for a moment; then it moves up and away, comes back in from the bottom and rests again.
class TScrollText : public QWidget
{
    Q_OBJECT

public:
    static constexpr int StepIntervalMs = 40;
    // Steps the text rests at the top before it moves: two seconds.
    static constexpr int RestSteps = 2000 / StepIntervalMs;

    explicit TScrollText(QWidget *parent = nullptr);

    void SetLines(const QStringList &lines);
    QStringList Lines() const { return m_lines; }

    void Start();
    void Stop();
    bool Active() const { return m_timer.isActive(); }
    // Pixels the text has moved up from its place at rest (negative while it comes back up from
    // below the box).
    int Offset() const { return m_offset; }

    // One step of the scrolling, as the timer makes it every StepIntervalMs.
    void Step();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Top of the first line at rest: half a line below the top edge.
    int RestTop() const;

    QStringList m_lines;
    QTimer m_timer;
    int m_offset = 0;
    int m_rest = RestSteps; // steps still to wait before the text moves
};
