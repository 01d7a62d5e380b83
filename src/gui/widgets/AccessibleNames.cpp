/*
 * Sets accessible names once, at the call, so pages added to a tab control later stay unnamed
 * until another call.
 */
#include "gui/widgets/AccessibleNames.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QStackedWidget>
#include <QTabWidget>

void NameTabPages(QTabWidget *tabs)
{
    for (int i = 0; i < tabs->count(); ++i) {
        QWidget *page = tabs->widget(i);
        // Keeps a name already set; otherwise "&General" gives "General".
        if (page->accessibleName().isEmpty())
            page->setAccessibleName(QString(tabs->tabText(i)).remove(u'&'));
    }
    if (tabs->accessibleName().isEmpty())
        tabs->setAccessibleName(QCoreApplication::translate("TAccessibleNames", "Pages"));
    // Must follow the fallback above to copy its result; stacks nested inside pages are not
    // searched.
    if (auto *stack = tabs->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly); stack)
        stack->setAccessibleName(tabs->accessibleName());
}

void NameButtonRow(QDialogButtonBox *buttons)
{
    buttons->setAccessibleName(QCoreApplication::translate("TAccessibleNames", "Dialog buttons"));
}
