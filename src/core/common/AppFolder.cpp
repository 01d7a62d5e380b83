/*
 * Picks the program's own folder when it is not the installed one and accepts new files, otherwise
 * the user's data folder, comparing paths only once they are absolute and end in a slash.
 */
#include "core/common/AppFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

using namespace Qt::StringLiterals;

namespace {

bool CanCreateFilesIn(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    // Creating a real file also catches what permission bits do not show, such as a read-only
    // mount; the probe is deleted on return.
    QTemporaryFile probe(folder + u".quillstep-probe-XXXXXX"_s);
    return probe.open();
}

QString CleanFolder(const QString &folder)
{
    // An empty path stays empty, because QDir would turn it into the current folder; "/opt/x/../y"
    // becomes "/opt/y/".
    return folder.isEmpty() ? QString() : WithTrailingSeparator(QDir::cleanPath(QDir(folder).absolutePath()));
}

} // namespace

QString WithTrailingSeparator(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString ChooseAppFolder(const QString &programFolder, const QString &installedFolder,
                        const QString &userDataFolder)
{
    const QString program = CleanFolder(programFolder);
    const QString installed = CleanFolder(installedFolder);
    if (!program.isEmpty() && program != installed && CanCreateFilesIn(program))
        return program;
    const QString user = CleanFolder(userDataFolder);
    QDir().mkpath(user);
    return user;
}

QString DefaultAppFolder()
{
#ifdef QUILLSTEP_INSTALL_BINDIR
    const QString installed = QStringLiteral(QUILLSTEP_INSTALL_BINDIR);
#else
    const QString installed;
#endif
    return ChooseAppFolder(QCoreApplication::applicationDirPath(), installed,
                           QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString InstalledDataFolder()
{
#if defined(QUILLSTEP_INSTALL_BINDIR) && defined(QUILLSTEP_INSTALL_DATADIR)
    const QString program = CleanFolder(QCoreApplication::applicationDirPath());
    if (program == CleanFolder(QStringLiteral(QUILLSTEP_INSTALL_BINDIR)))
        return CleanFolder(QStringLiteral(QUILLSTEP_INSTALL_DATADIR));
#endif
    // Empty unless the build sets both folders and the program runs from the installed one.
    return {};
}
