#pragma once

#include "gui/options/OptionsContext.h"
#include "gui/widgets/HandlerGuard.h"

#include <QWidget>

#include <utility>

// One page of the options dialog. It builds its own controls, fills them from the context when
// the dialog opens and, when the dialog closes with OK, applies what they hold to the context.
class TOptionsPage : public QWidget
{
    Q_OBJECT

public:
    explicit TOptionsPage(TOptionsContext &context, QWidget *parent = nullptr);

    // Copies the context's data into the page's controls.
    virtual void Fill() = 0;
    // Copies the page's settings back into the context; called when the dialog closed with OK.
    virtual void Apply() = 0;

protected:
    TOptionsContext &Context() const { return m_context; }

    // Runs a handler body; exceptions end in the error box over the dialog, never in the event loop.
    template <typename Body> void Guard(Body &&body)
    {
        RunGuarded(m_context.prompts, window(), std::forward<Body>(body));
    }

private:
    TOptionsContext &m_context;
};
