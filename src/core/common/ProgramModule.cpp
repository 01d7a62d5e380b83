/*
 * Builds the list of folders that may hold a module and loads the first file there whose entry
 * function the caller accepts. Reasons for rejected files pile up while the search goes on, and
 * reach the caller only if every folder fails.
 */
#include "core/common/ProgramModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

using namespace Qt::StringLiterals;

namespace {

QString ProgramFolder()
{
    // Modules may be needed before an application object exists (tools, benchmarks).
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Follows the link to the running executable and gives its folder; empty if the link can't be
    // resolved, which the caller checks for.
    return QFileInfo(u"/proc/self/exe"_s).canonicalPath();
}

} // namespace

QStringList DefaultModuleSearchPaths()
{
    const QString folder = ProgramFolder();
    QStringList paths;
    if (!folder.isEmpty()) {
        paths << folder;
#ifdef QUILLSTEP_MODULE_INSTALL_DIR
        // Relative to the installed program, e.g. bin/../lib/quillstep, wherever the prefix is.
        paths << QDir::cleanPath(folder + u'/' + QStringLiteral(QUILLSTEP_MODULE_INSTALL_DIR));
#endif
        paths << QDir::cleanPath(folder + u"/../lib/quillstep"_s);
    }
#ifdef QUILLSTEP_MODULE_BUILD_DIR
    paths << QStringLiteral(QUILLSTEP_MODULE_BUILD_DIR);
#endif
    // Keeps the first of equal paths, so search order holds.
    paths.removeDuplicates();
    return paths;
}

bool LoadProgramModule(const QStringList &folders, const QString &fileName, const char *entryName,
                       const std::function<bool(QFunctionPointer entry)> &accept, const QString &what,
                       QString &failure)
{
    QStringList failures;
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(fileName);
        // An absent file adds no reason, so an empty failures list below means no folder had one.
        if (!QFileInfo::exists(path))
            continue;
        // Destroying a QLibrary does not unload it, so entry stays valid after return.
        QLibrary library(path);
        const QFunctionPointer entry = library.resolve(entryName);
        if (!entry) {
            failures << library.errorString();
            continue;
        }
        if (!accept(entry)) {
            failures << u"%1 belongs to another version of the program"_s.arg(path);
            continue;
        }
        return true;
    }
    failure = u"%1 %2 could not be loaded"_s.arg(what, fileName);
    if (failures.isEmpty())
        failure += u" (looked for in: %1)"_s.arg(folders.join(u", "_s));
    else
        failure += u" ("_s + failures.join(u"; "_s) + u')';
    return false;
}
