#pragma once

#include "gui/widgets/UserPrompts.h"

#include <QCoreApplication>
#include <QString>

#include <exception>
#include <functional>
#include <utility>

class QWidget;

// Shows the error box for an exception that ended an event handler; never throws.
void ShowHandlerError(UserPrompts &prompts, QWidget *parent, const QString &text) noexcept;

// Runs the body of one command or event handler. Exceptions must not cross the Qt event loop:
// whatever the body throws is shown in the error box and the program goes on.
template <typename Body> void RunGuarded(UserPrompts &prompts, QWidget *parent, Body &&body) noexcept
{
    try {
        std::forward<Body>(body)();
    } catch (const std::exception &error) {
        ShowHandlerError(prompts, parent, QString::fromUtf8(error.what()));
    } catch (...) {
        ShowHandlerError(prompts, parent, QCoreApplication::translate("THandlerGuard", "Unknown error"));
    }
}

// The window's handler guard, handed to an object that makes commands and timers of its own; an
// object without one (alone in a test) runs a body as it is.
using THandlerGuardHook = std::function<void(const std::function<void()> &body)>;
inline void RunThrough(const THandlerGuardHook &guard, const std::function<void()> &body)
{
    if (guard)
        guard(body);
    else
        body();
}
