#include "options/ScrollText.h"

#include <QPainter>

namespace {
constexpr int StepIntervalMs = 40;
}

TScrollText::TScrollText(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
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

void TScrollText::Step()
{
    if (m_offset < 0)
        m_offset = height() - fontMetrics().lineSpacing() / 2; // where paintEvent placed it
    const int textHeight = int(m_lines.size()) * fontMetrics().lineSpacing();
    // Once the last line has left the top edge, start again from the bottom.
    m_offset = m_offset >= height() + textHeight ? 0 : m_offset + 1;
    update();
}

void TScrollText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.setPen(Qt::white);
    const int lineHeight = fontMetrics().lineSpacing();
    // Until it first moves, the text stands at the top so the box never opens empty.
    int top = m_offset < 0 ? lineHeight / 2 : height() - m_offset;
    for (const QString &line : m_lines) {
        if (top + lineHeight > 0 && top < height())
            painter.drawText(QRect(0, top, width(), lineHeight), Qt::AlignHCenter | Qt::AlignVCenter, line);
        top += lineHeight;
    }
}
