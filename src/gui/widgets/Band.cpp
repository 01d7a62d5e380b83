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

QSize TBand::minimumSizeHint() const
{
    QSize size = QToolBar::minimumSizeHint();
    if (keptField)
        size.setWidth(qMax(size.width(), NeededWidth()));
    return size;
}

int TBand::NeededWidth() const
{
    int width = QToolBar::sizeHint().width();
    if (keptField)
        width += keptField->minimumSizeHint().expandedTo(keptField->minimumSize()).width() -
                 keptField->sizeHint().width();
    return qMax(width, QToolBar::minimumSizeHint().width());
}
