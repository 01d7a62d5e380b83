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

// The data folder an installed copy has beside its program folder (prefix/bin ->
// prefix/share/quillstep).
QString DataFolderBeside(const QString &programFolder)
{
    return CleanFolder(programFolder + u"../share/quillstep"_s);
}

// A folder the stored files must not go into although it may be writable: a "bin" folder holds
// programs only, and a program folder with its installed data beside it belongs to an installed
// copy, whose stored files belong to the user.
bool IsInstalledProgramFolder(const QString &programFolder)
{
    return QDir(programFolder).dirName() == u"bin"_s || QFileInfo(DataFolderBeside(programFolder)).isDir();
}

QString UserDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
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
    if (!program.isEmpty() && program != installed && !IsInstalledProgramFolder(program) &&
        CanCreateFilesIn(program))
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
    return ChooseAppFolder(QCoreApplication::applicationDirPath(), installed, UserDataFolder());
}

QString ChooseShippedDataFolder(const QString &programFolder, const QStringList &dataFolders)
{
    const QString program = CleanFolder(programFolder);
    if (!program.isEmpty()) {
        if (QFileInfo(program + u"dict"_s).isDir())
            return program;
        const QString beside = DataFolderBeside(program);
        if (QFileInfo(beside).isDir())
            return beside;
    }
    for (const QString &folder : dataFolders) {
        const QString candidate = CleanFolder(WithTrailingSeparator(folder) + u"quillstep"_s);
        if (!folder.isEmpty() && QFileInfo(candidate).isDir())
            return candidate;
    }
    return {};
}

QString ShippedDataFolder()
{
    QStringList dataFolders = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
#ifdef QUILLSTEP_INSTALL_DATAROOTDIR
    // The data folder this build installs into, in case XDG_DATA_DIRS leaves it out.
    dataFolders << QStringLiteral(QUILLSTEP_INSTALL_DATAROOTDIR);
#endif
    return ChooseShippedDataFolder(QCoreApplication::applicationDirPath(), dataFolders);
}

QString ChooseStyleSheetFolder(const QString &appFolder, const QString &userDataFolder,
                               const QString &currentFolder)
{
    const QString app = CleanFolder(appFolder);
    if (!app.isEmpty() && app == CleanFolder(userDataFolder))
        return app;
    return CleanFolder(currentFolder);
}

QString StyleSheetFolder(const QString &appFolder)
{
    return ChooseStyleSheetFolder(appFolder, UserDataFolder(), QDir::currentPath());
}
