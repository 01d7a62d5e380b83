/*
 * A toolbar kept to the top area; a positive bandWidth replaces its hinted width, down to the
 * minimum hint.
 */
#include "shell/Band.h"

TBand::TBand(const QString &title, QWidget *parent)
    : QToolBar(title, parent)
{
    setMovable(true);
    setFloatable(false);
    setAllowedAreas(Qt::TopToolBarArea);
}

QSize TBand::sizeHint() const
{
    QSize size = QToolBar::sizeHint();
    if (bandWidth > 0)
        size.setWidth(qMax(bandWidth, minimumSizeHint().width()));
    return size;
}
