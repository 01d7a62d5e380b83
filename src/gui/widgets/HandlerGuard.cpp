/*
 * Reports a handler's error through the prompts and falls back to the log if that throws.
 */
#include "gui/widgets/HandlerGuard.h"

#include <QtGlobal>

void ShowHandlerError(UserPrompts &prompts, QWidget *parent, const QString &text) noexcept
{
    try {
        prompts.Error(parent, text);
    } catch (...) {
        qCritical("Error while reporting an error: %s", qUtf8Printable(text));
    }
}
