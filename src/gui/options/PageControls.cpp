/*
 * Stateless helpers for list selections and small fields; the widgets they create have no parent
 * until the caller places them.
 */
#include "gui/options/PageControls.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace PageControls {

int SelectedRow(const QListWidget *list)
{
    // The current row would not do: clearSelection leaves it set although nothing is selected.
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.constFirst());
}

void SelectRow(QListWidget *list, int row)
{
    // Blocks the list's signals for either branch and restores them on return.
    const QSignalBlocker blocker(list);
    if (row < 0)
        list->clearSelection();
    else
        list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

QLabel *BuddyLabel(const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

QLineEdit *MaskedEdit()
{
    auto *edit = new QLineEdit;
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(u"lineedit-password-character: 42"_s); // "*"
    return edit;
}

} // namespace PageControls
