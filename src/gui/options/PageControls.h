#pragma once

class QLabel;
class QLineEdit;
class QListWidget;
class QString;
class QWidget;

// Small control helpers shared by the pages of the options dialog.
namespace PageControls {

// The selected line of a single-selection list, or -1.
int SelectedRow(const QListWidget *list);

// Changes the selection of a list without running the list's click handler, which reacts to the
// user's selections only. A row below 0 clears the selection.
void SelectRow(QListWidget *list, int row);

// A label that names `buddy`, so that its text is the field's accessible name.
QLabel *BuddyLabel(const QString &text, QWidget *buddy);

// A text field that shows each character as "*".
QLineEdit *MaskedEdit();

} // namespace PageControls
