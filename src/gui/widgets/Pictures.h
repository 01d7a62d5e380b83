#pragma once

#include <QIcon>
#include <QString>

// Pictures of the menus, tool bar and tabs. Each comes from the user's icon theme by its
// freedesktop name, with a small picture of the program's own as fallback.

// A picture by its freedesktop name ("mail-send"; empty: none).
QIcon Picture(const QString &name);
// Picture of a command by its index in the documented menu picture list (-1: none).
QIcon MenuPicture(int index);
// Badge of an account kind (the service type of an account, 0 to 5).
QIcon ServicePicture(int type);
// The program's own picture.
QIcon ProgramPicture();

// Freedesktop name behind a menu picture index; empty when the index has no picture.
QString MenuPictureName(int index);

// Makes theme look-ups fall back to the icon theme the program is installed with when the
// desktop names none or one without these pictures.
void PrepareIconTheme();
