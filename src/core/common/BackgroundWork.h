#pragma once

#include <functional>

// Runs work on a thread of its own and returns when it has finished, rethrowing what it threw.
// Meanwhile the calling thread's event loop handles every event (repaints, input, timers), so a
// window stays alive during a slow network call; the caller's own code does not go on until the
// work is done. Without an application object there is no event loop to keep, and work runs in
// place.
void RunWhileEventsFlow(const std::function<void()> &work);

#include <cstddef>
#include <exception>
#include <vector>

// Runs each piece of work on a thread of its own, at most `atOnce` of them at a time, in the order
// given, and returns when all have finished. As each one finishes, `finished` runs on the calling
// thread with its position and what it threw (null when nothing); the calling thread's event loop
// goes on meanwhile, as with RunWhileEventsFlow. Pieces that have not started when the work ends
// early still run: stopping them is the work's own business (a flag it reads). Without an
// application object they run one after another in place.
void RunEachWhileEventsFlow(
    const std::vector<std::function<void()>> &works, int atOnce,
    const std::function<void(std::size_t index, std::exception_ptr failure)> &finished);

// The same with the pieces in groups (groups[i] is the group of works[i]): at most `atOnceInGroup`
// pieces of one group run at a time and any number of groups at once; each starts, in the order
// given, as soon as its group has room. `atOnceInGroup` 1 with `oneAtATime` runs one piece at a
// time in all.
void RunGroupsWhileEventsFlow(
    const std::vector<std::function<void()>> &works, const std::vector<std::size_t> &groups,
    int atOnceInGroup, bool oneAtATime,
    const std::function<void(std::size_t index, std::exception_ptr failure)> &finished);
