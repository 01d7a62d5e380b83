#include "core/common/BackgroundWork.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <atomic>
#include <exception>
#include <map>
#include <thread>

void RunWhileEventsFlow(const std::function<void()> &work)
{
    if (!QCoreApplication::instance()) {
        work();
        return;
    }
    QEventLoop loop;
    std::atomic<bool> done = false;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
        // Wakes the loop below; queued, so it runs on the waiting thread even if the loop has not
        // started yet.
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    // A quit of the whole application also ends this loop early; the work is still waited for,
    // since it refers to the caller's data.
    if (!done)
        loop.exec();
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

void RunEachWhileEventsFlow(
    const std::vector<std::function<void()>> &works, int atOnce,
    const std::function<void(std::size_t index, std::exception_ptr failure)> &finished)
{
    RunGroupsWhileEventsFlow(works, std::vector<std::size_t>(works.size(), 0), atOnce, false, finished);
}

void RunGroupsWhileEventsFlow(
    const std::vector<std::function<void()>> &works, const std::vector<std::size_t> &groups,
    int atOnceInGroup, bool oneAtATime,
    const std::function<void(std::size_t index, std::exception_ptr failure)> &finished)
{
    const auto runCaught = [&works](std::size_t index) {
        std::exception_ptr failure;
        try {
            works[index]();
        } catch (...) {
            failure = std::current_exception();
        }
        return failure;
    };
    if (!QCoreApplication::instance() || works.empty()) {
        for (std::size_t index = 0; index < works.size(); ++index)
            finished(index, runCaught(index));
        return;
    }

    // Each piece's thread and what it threw; the loop below learns of an ending through a queued
    // call, so `finished` always runs on this thread, one at a time.
    struct TPiece
    {
        std::thread worker;
        std::exception_ptr failure;
    };
    std::vector<TPiece> pieces(works.size());
    QEventLoop loop;
    std::size_t ended = 0;
    std::size_t running = 0;
    const std::size_t limit = std::size_t(std::max(atOnceInGroup, 1));
    // How many pieces of each group are running.
    std::map<std::size_t, std::size_t> runningIn;
    std::vector<bool> begun(works.size(), false);
    // The ends that were delivered while `finished` was still busy with an earlier one.
    std::vector<std::size_t> waiting;
    bool inFinished = false;
    // After the loop: endings still queued are left to the code below.
    bool draining = false;
    std::vector<bool> reported(works.size(), false);

    std::function<void()> startMore;
    const auto onEnded = [&](std::size_t index) {
        if (draining)
            return;
        waiting.push_back(index);
        // `finished` may run an event loop of its own (a box); an ending delivered meanwhile is
        // handled when the one before returns.
        if (inFinished)
            return;
        inFinished = true;
        while (!waiting.empty()) {
            const std::size_t next = waiting.front();
            waiting.erase(waiting.begin());
            pieces[next].worker.join();
            --running;
            --runningIn[groups[next]];
            ++ended;
            reported[next] = true;
            finished(next, pieces[next].failure);
        }
        inFinished = false;
        if (draining)
            return;
        startMore();
        if (ended == works.size())
            loop.quit();
    };
    startMore = [&] {
        for (std::size_t index = 0; index < works.size(); ++index) {
            if (oneAtATime && running > 0)
                return;
            if (begun[index] || runningIn[groups[index]] >= limit)
                continue;
            begun[index] = true;
            ++running;
            ++runningIn[groups[index]];
            pieces[index].worker = std::thread([&, index] {
                pieces[index].failure = runCaught(index);
                QMetaObject::invokeMethod(
                    &loop, [&onEnded, index] { onEnded(index); }, Qt::QueuedConnection);
            });
        }
    };

    startMore();
    // A quit of the whole application also ends this loop early; what has started is still waited
    // for, since it refers to the caller's data, and the rest runs in place.
    if (ended < works.size())
        loop.exec();
    draining = true;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        if (reported[index])
            continue;
        if (pieces[index].worker.joinable())
            pieces[index].worker.join();
        else
            pieces[index].failure = runCaught(index);
        reported[index] = true;
        finished(index, pieces[index].failure);
    }
}
