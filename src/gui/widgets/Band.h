#pragma once

#include <QToolBar>

// One movable band above the editor: a tool bar whose preferred width is the band width kept
// in the configuration file, or its content's width when that is wider (0: as wide as its
// content asks). The last band of a row takes
// the rest of the row.
class TBand : public QToolBar
{
    Q_OBJECT

public:
    explicit TBand(const QString &title, QWidget *parent = nullptr);

    int bandWidth = 0;
    // A field of the band that never gives way to the overflow arrow: the band is never narrower
    // than all it holds with this field at the field's minimum width (null: none).
    QWidget *keptField = nullptr;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The width the band needs to show all it holds, its kept field at that field's minimum width.
    int NeededWidth() const;
};
