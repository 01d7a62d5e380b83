/*
 * Scrolls lines of text by one pixel per timer tick. Step alone changes the offset and the rest
 * counter, and paintEvent derives each line's position from that offset. Stopping keeps both
 * values, so a later Start resumes where the text stood.
 */
#include "gui/widgets/ScrollText.h"

#include <QPainter>

TScrollText::TScrollText(QWidget *parent) : QWidget(parent)
{
    // Qt no longer clears the background, so paintEvent must fill the whole box itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setBackgroundRole(QPalette::Base);
    setForegroundRole(QPalette::Text);
    m_timer.setInterval(StepIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &TScrollText::Step);
}

void TScrollText::SetLines(const QStringList &lines)
{
    m_lines = lines;
    setAccessibleDescription(lines.join(u'\n'));
    update();
}

void TScrollText::Start()
{
    m_timer.start();
}

void TScrollText::Stop()
{
    m_timer.stop();
}

QSize TScrollText::sizeHint() const
{
    return {fontMetrics().averageCharWidth() * 40, fontMetrics().lineSpacing() * 6};
}

int TScrollText::RestTop() const
{
    return fontMetrics().lineSpacing() / 2;
}

void TScrollText::Step()
{
    if (m_rest > 0) {
        --m_rest;
        return;
    }
    // Example: height 100, line spacing 20 and five lines give a rest top of 10. At offset 110 the
    // text is gone, the offset becomes -90, and the first line is drawn at 100, just below the
    // box.
    const int textHeight = int(m_lines.size()) * fontMetrics().lineSpacing();
    ++m_offset;
    // Once the last line has left the top edge, the text comes back in from the bottom edge.
    if (RestTop() + textHeight - m_offset <= 0)
        m_offset = RestTop() - height();
    if (m_offset == 0)
        m_rest = RestSteps;
    update();
}

void TScrollText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(backgroundRole()));
    painter.setPen(palette().color(foregroundRole()));
    const int lineHeight = fontMetrics().lineSpacing();
    int top = RestTop() - m_offset;
    for (const QString &line : m_lines) {
        if (top + lineHeight > 0 && top < height())
            painter.drawText(QRect(0, top, width(), lineHeight), Qt::AlignHCenter | Qt::AlignVCenter, line);
        top += lineHeight;
    }
}
