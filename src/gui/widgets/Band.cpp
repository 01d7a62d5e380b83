#include "gui/widgets/Band.h"

TBand::TBand(const QString &title, QWidget *parent) : QToolBar(title, parent)
{
    setMovable(true);
    setFloatable(false);
    setAllowedAreas(Qt::TopToolBarArea);
}

QSize TBand::sizeHint() const
{
    QSize size = QToolBar::sizeHint();
    // A stored width narrower than the band's content would hide buttons behind the overflow
    // arrow; the content wins.
    if (bandWidth > 0)
        size.setWidth(qMax(bandWidth, size.width()));
    return size;
}
