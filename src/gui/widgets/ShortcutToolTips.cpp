/*
 * Makes one pass over the widgets below a root and writes key texts into the tooltips they have at
 * that moment.
 */
#include "gui/widgets/ShortcutToolTips.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

void AddKey(QWidget *control, const QKeySequence &key)
{
    if (!control || key.isEmpty() || control->toolTip().isEmpty())
        return;
    const QString text = key.toString(QKeySequence::NativeText);
    // A key already named is not added again, so a second call leaves "Save (Alt+S)" as it is.
    if (!control->toolTip().contains(text))
        control->setToolTip(u"%1 (%2)"_s.arg(control->toolTip(), text));
}

} // namespace

void ShowShortcutsInToolTips(QWidget &root)
{
    for (QAbstractButton *button : root.findChildren<QAbstractButton *>())
        AddKey(button, button->shortcut());
    for (QLabel *label : root.findChildren<QLabel *>()) {
        if (label->buddy())
            AddKey(label->buddy(), QKeySequence::mnemonic(label->text()));
    }
}
