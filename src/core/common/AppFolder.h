#pragma once

#include <QString>
#include <QStringList>

// The folder every stored file lives in, ending in "/": the folder of the program file, or the
// per-user data folder (created on first use) when the program folder cannot be written or is
// the program folder of an installed copy.
QString DefaultAppFolder();

// The choice behind DefaultAppFolder, with its inputs given: programFolder is used when a file
// can be created in it, it is not installedFolder, it is not a "bin" folder and it has no
// "../share/quillstep" beside it (an installed copy under any prefix); else userDataFolder
// (created if missing).
QString ChooseAppFolder(const QString &programFolder, const QString &installedFolder,
                        const QString &userDataFolder);

// The folder the shipped read-only data (dictionaries under "dict/") is read from, ending in "/";
// empty when there is none.
QString ShippedDataFolder();

// The choice behind ShippedDataFolder, with its inputs given: programFolder itself when it holds
// "dict/" (the build folder, a copy of the program with its data beside it), else
// programFolder/../share/quillstep (an installed copy under any prefix), else the first of the
// dataFolders (the XDG data folders, in order) that holds "quillstep"; empty when none does.
QString ChooseShippedDataFolder(const QString &programFolder, const QStringList &dataFolders);

// The folder "style.css" is read from and written to, ending in "/": the current folder, as when
// the program is started from its own folder; but a copy that keeps its stored files in the
// per-user data folder keeps the style sheet there too, since a launcher starts the program in
// the home folder.
QString StyleSheetFolder(const QString &appFolder);

// The choice behind StyleSheetFolder, with its inputs given.
QString ChooseStyleSheetFolder(const QString &appFolder, const QString &userDataFolder,
                               const QString &currentFolder);

// Adds the trailing "/" that every AppFolder-relative name relies on.
QString WithTrailingSeparator(const QString &folder);
