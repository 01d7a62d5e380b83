#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// Where the main window opens: a size that suits the screen when none is stored, and stored bounds
// kept within the screens (a damaged or foreign configuration must not make a window larger than
// every screen, or place it where no screen shows it).

// The size the window opens at without stored bounds, for a screen's available area.
QSize ComfortableWindowSize(const QRect &available);

// Stored bounds fitted to the available areas of the screens (the first one is the primary):
// no larger than the primary area, at least minimum, and moved onto the primary area when less than
// a strip of it would show on any screen. Bounds that fit are returned unchanged.
// The stored values are taken as plain numbers, since any of them may be as large as an int goes.
QRect FitToScreens(int left, int top, int width, int height, const QList<QRect> &available,
                   const QSize &minimum);
