#pragma once

#include <QObject>
#include <QScrollArea>
#include <QSize>

// Keeping windows on small screens (a laptop at a scale factor of 2 leaves 640x400 pixels): a window
// that needs more room than its screen has is made smaller, and a page that cannot shrink scrolls.

// A scroll area that shows its page whole while it is given the page's size, and scrolls it when it
// is bounded to less (by FitIntoRoom). Without a bound it asks for the page's own size.
class TPageScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit TPageScrollArea(QWidget *page, QWidget *parent = nullptr);

    // The most the area asks for; an empty size: no bound.
    void SetBound(const QSize &bound);
    QSize Bound() const { return m_bound; }
    // The page's size with the area's frame.
    QSize WholeSize() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QSize m_bound;
};

// The room window has on its screen: the screen's available geometry less the window frame the
// window manager adds (when the window has been shown with one).
QSize ScreenRoom(const QWidget *window);

// Makes window fit room: the page scroll areas inside it are bounded so that its size hint fits
// (and unbounded where there is room), and its size and minimum size are bounded to room.
void FitIntoRoom(QWidget *window, const QSize &room);

// Fits window to the room on its screen now and each time it is shown (on whatever screen it is
// then), and keeps its frame inside the screen's available geometry.
void KeepOnScreen(QWidget *window);
