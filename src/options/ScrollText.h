#pragma once

#include <QStringList>
#include <QTimer>
#include <QWidget>

// A box of centred white text on black that scrolls upwards, round and round, while it is active.
class TScrollText : public QWidget
{
    Q_OBJECT

public:
    explicit TScrollText(QWidget *parent = nullptr);

    void SetLines(const QStringList &lines);
    QStringList Lines() const { return m_lines; }

    void Start();
    void Stop();
    bool Active() const { return m_timer.isActive(); }
    // Pixels the text has moved up from the bottom edge.
    int Offset() const { return m_offset; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Step();

    QStringList m_lines;
    QTimer m_timer;
    int m_offset = -1; // -1: not placed yet; the first line then starts at the top edge
};
