#pragma once

class QWidget;

// Adds the keys that reach a control to its tooltip, as "Save (Alt+S)": a button's own shortcut
// (its underlined letter) and the underlined letter of the label that names a field. Controls
// without a tooltip are left alone.
void ShowShortcutsInToolTips(QWidget &root);
