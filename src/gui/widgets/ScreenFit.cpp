#include "gui/widgets/ScreenFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {

// The least a bounded page is given: enough to show a few of its lines and to scroll the rest.
constexpr int SmallestPageWidth = 120;
constexpr int SmallestPageHeight = 80;

} // namespace

TPageScrollArea::TPageScrollArea(QWidget *page, QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // Tab goes through the page's controls, each scrolled into view, never to the area itself.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setWidget(page);
}

void TPageScrollArea::SetBound(const QSize &bound)
{
    if (bound == m_bound)
        return;
    m_bound = bound;
    updateGeometry();
}

QSize TPageScrollArea::WholeSize() const
{
    const QWidget *page = widget();
    if (!page)
        return QScrollArea::sizeHint();
    const int frame = 2 * frameWidth();
    return page->sizeHint().expandedTo(page->minimumSizeHint()) + QSize(frame, frame);
}

QSize TPageScrollArea::sizeHint() const
{
    const QSize whole = WholeSize();
    if (m_bound.isEmpty())
        return whole;
    QSize hint = whole.boundedTo(m_bound);
    // A dimension cut short scrolls, and its scroll bar takes room across the other.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (hint.height() < whole.height())
        hint.setWidth(std::min(hint.width() + bar, m_bound.width()));
    if (hint.width() < whole.width())
        hint.setHeight(std::min(hint.height() + bar, m_bound.height()));
    return hint;
}

QSize TPageScrollArea::minimumSizeHint() const
{
    return sizeHint().boundedTo(
        QScrollArea::minimumSizeHint().expandedTo(QSize(SmallestPageWidth, SmallestPageHeight)));
}

QSize ScreenRoom(const QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    QSize room = screen->availableGeometry().size();
    if (window->isVisible())
        room -= window->frameGeometry().size() - window->size();
    return room;
}

void FitIntoRoom(QWidget *window, const QSize &room)
{
    if (room.isEmpty())
        return;
    const QList<TPageScrollArea *> areas = window->findChildren<TPageScrollArea *>();
    for (TPageScrollArea *area : areas)
        area->SetBound({});
    if (QLayout *layout = window->layout())
        layout->activate();
    // What the window asks for beyond the room is taken from its pages.
    const QSize wanted = window->sizeHint().expandedTo(window->minimumSizeHint());
    if (wanted.width() > room.width() || wanted.height() > room.height()) {
        // Each page gets what it has plus the room's spare or less its excess, per dimension.
        const QSize slack = room - wanted;
        for (TPageScrollArea *area : areas) {
            const QSize whole = area->WholeSize();
            area->SetBound(QSize(std::max(whole.width() + slack.width(), SmallestPageWidth),
                                 std::max(whole.height() + slack.height(), SmallestPageHeight)));
        }
    }
    if (QLayout *layout = window->layout())
        layout->activate();
    if (window->minimumWidth() > room.width() || window->minimumHeight() > room.height())
        window->setMinimumSize(window->minimumSize().boundedTo(room));
    if (window->width() > room.width() || window->height() > room.height())
        window->resize(window->size().boundedTo(room));
}

namespace {

// Fits its window each time the window is shown, and moves a window that reaches past its screen
// back onto it. A window manager adds its frame only after the window is mapped: the first move or
// resize that shows the frame fits the window once more, with the frame counted.
class TScreenKeeper : public QObject
{
public:
    explicit TScreenKeeper(QWidget *window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window || m_fitting)
            return QObject::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::Show:
            m_frameSeen = false;
            Fit();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (!m_frameSeen && m_window->isVisible() && m_window->frameGeometry() != m_window->geometry()) {
                m_frameSeen = true;
                Fit();
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Fit()
    {
        m_fitting = true;
        FitIntoRoom(m_window, ScreenRoom(m_window));
        if (const QScreen *screen = m_window->screen()) {
            const QRect available = screen->availableGeometry();
            QRect frame = m_window->frameGeometry();
            frame.moveRight(std::min(frame.right(), available.right()));
            frame.moveBottom(std::min(frame.bottom(), available.bottom()));
            frame.moveLeft(std::max(frame.left(), available.left()));
            frame.moveTop(std::max(frame.top(), available.top()));
            if (frame.topLeft() != m_window->frameGeometry().topLeft())
                m_window->move(frame.topLeft());
        }
        m_fitting = false;
    }

    QWidget *m_window;
    bool m_fitting = false;
    bool m_frameSeen = false;
};

} // namespace

void KeepOnScreen(QWidget *window)
{
    window->installEventFilter(new TScreenKeeper(window));
    FitIntoRoom(window, ScreenRoom(window));
}
