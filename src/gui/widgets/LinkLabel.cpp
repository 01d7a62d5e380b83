/*
 * Turns a label into a clickable link whose state shows only in its text colour. Mouse and
 * keyboard both end in Follow, which colours the link as visited and then emits clicked; entering
 * and leaving with the mouse overwrite that colour.
 */
#include "gui/widgets/LinkLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>

TLinkLabel::TLinkLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(text);
    SetColour(Normal());
}

void TLinkLabel::SetColour(const QColor &colour)
{
    QPalette coloured = palette();
    coloured.setColor(QPalette::WindowText, colour);
    setPalette(coloured);
}

void TLinkLabel::Follow()
{
    SetColour(Visited());
    emit clicked();
}

void TLinkLabel::enterEvent(QEnterEvent *event)
{
    SetColour(Hover());
    QLabel::enterEvent(event);
}

void TLinkLabel::leaveEvent(QEvent *event)
{
    SetColour(Normal());
    QLabel::leaveEvent(event);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing the button after dragging off the label does not follow the link.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Follow();
    QLabel::mouseReleaseEvent(event);
}

void TLinkLabel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        Follow();
        // Returning without the base call keeps the event accepted, so the key does not travel on
        // to the parent widget.
        return;
    }
    QLabel::keyPressEvent(event);
}
