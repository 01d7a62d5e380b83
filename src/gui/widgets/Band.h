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

    QSize sizeHint() const override;
};
