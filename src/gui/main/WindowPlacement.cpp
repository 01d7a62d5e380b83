/*
 * Works out window rectangles from plain numbers and screen areas, without touching a window. One
 * function derives a first size from the screen, the other limits a stored size first and then
 * checks its place, since the place test needs the final size.
 */
#include "gui/main/WindowPlacement.h"

#include <algorithm>

namespace {

constexpr int SmallestWidth = 600;
constexpr int SmallestHeight = 409;
constexpr int LargestWidth = 1100;
constexpr int LargestHeight = 850;
// How much of the window must show on some screen for the stored place to be kept.
constexpr int VisibleStrip = 48;

// A high below low is raised to low, because std::clamp needs an ordered range.
int Bounded(long long value, int low, int high)
{
    return int(std::clamp<long long>(value, low, std::max(low, high)));
}

} // namespace

QSize ComfortableWindowSize(const QRect &available)
{
    // A 1920 by 1040 area gives 1440 by 832, which the limits turn into 1100 by 832.
    const int width = Bounded(available.width() * 3LL / 4, SmallestWidth, LargestWidth);
    const int height = Bounded(available.height() * 4LL / 5, SmallestHeight, LargestHeight);
    // The smallest size can exceed a small screen: 500 wide gives 375, then 600, and is cut back
    // to 500 here.
    return {std::min(width, std::max(available.width(), 1)),
            std::min(height, std::max(available.height(), 1))};
}

QRect FitToScreens(int left, int top, int width, int height, const QList<QRect> &available,
                   const QSize &minimum)
{
    const QRect primary = available.isEmpty() ? QRect(0, 0, 1024, 768) : available.first();
    // A minimum larger than the primary area gives way to that area.
    width = Bounded(width, std::min(minimum.width(), primary.width()), primary.width());
    height = Bounded(height, std::min(minimum.height(), primary.height()), primary.height());
    // Far enough out that no screen shows it, near enough that no sum overflows.
    constexpr int Far = 1 << 24;
    QRect fitted(std::clamp(left, -Far, Far), std::clamp(top, -Far, Far), width, height);

    const bool shows = std::any_of(available.begin(), available.end(), [&fitted](const QRect &area) {
        const QRect common = area.intersected(fitted);
        return common.width() >= std::min(VisibleStrip, fitted.width()) &&
               common.height() >= std::min(VisibleStrip, fitted.height());
    });
    if (!shows) {
        // QRect::right() is left + width - 1, hence the + 1: an area 1920 wide from 0 lets a
        // window 800 wide start at 1120 at most.
        const int left = std::clamp(fitted.left(), primary.left(), primary.right() - width + 1);
        const int top = std::clamp(fitted.top(), primary.top(), primary.bottom() - height + 1);
        fitted.moveTo(left, top);
    }
    return fitted;
}
