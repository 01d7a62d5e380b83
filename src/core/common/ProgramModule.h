#pragma once

#include <QFunctionPointer>
#include <QString>
#include <QStringList>

#include <functional>

// Parts of the program that pull in large libraries (libcurl, the keyring's) are modules loaded at
// their first use, so that starting the program loads none of those libraries.

// The folders a module is looked for in, in order: the program's own folder, the installed copy's
// module folder (lib/quillstep beside bin/) and the build folder.
QStringList DefaultModuleSearchPaths();

// Looks for fileName in folders, in order, and resolves entryName in each file found; accept gets
// the entry function and says whether it belongs to this build of the program (it calls the entry
// and checks the version of what it returns). True at the first accepted one, which stays loaded;
// false otherwise, with the reason in failure, "<what> <fileName> could not be loaded (...)".
bool LoadProgramModule(const QStringList &folders, const QString &fileName, const char *entryName,
                       const std::function<bool(QFunctionPointer entry)> &accept, const QString &what,
                       QString &failure);
