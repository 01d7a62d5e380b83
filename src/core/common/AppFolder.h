#pragma once

#include <QString>

// The folder every stored file lives in, ending in "/": the folder of the program file, or the
// per-user data folder (created on first use) when the program folder cannot be written or is
// the system's program folder of an installed copy.
QString DefaultAppFolder();

// The choice behind DefaultAppFolder, with its inputs given: programFolder is used when a file
// can be created in it and it is not installedFolder, else userDataFolder (created if missing).
QString ChooseAppFolder(const QString &programFolder, const QString &installedFolder,
                        const QString &userDataFolder);

// Where an installed copy keeps its read-only data (shipped dictionaries); empty when the
// program runs from its build folder.
QString InstalledDataFolder();

// Adds the trailing "/" that every AppFolder-relative name relies on.
QString WithTrailingSeparator(const QString &folder);
