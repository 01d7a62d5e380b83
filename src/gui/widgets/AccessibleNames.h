#pragma once

class QDialogButtonBox;
class QTabWidget;

// Names for the parts of Qt's compound widgets that assistive tools would otherwise read as
// nameless: each page of a tab control is called after its tab, and the control and the stack
// that holds the pages "Pages" unless the control has a name of its own.
void NameTabPages(QTabWidget *tabs);

// The row of a dialog's buttons, read as "Dialog buttons".
void NameButtonRow(QDialogButtonBox *buttons);
