#pragma once

#include <functional>

// Runs work on a thread of its own and returns when it has finished, rethrowing what it threw.
// Meanwhile the calling thread's event loop handles every event (repaints, input, timers), so a
// window stays alive during a slow network call; the caller's own code does not go on until the
// work is done. Without an application object there is no event loop to keep, and work runs in
// place.
void RunWhileEventsFlow(const std::function<void()> &work);
