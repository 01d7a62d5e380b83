/*
 * Converts between picture paths and the file URLs that stand for them, picks picture files out of
 * dropped or pasted data, and stores picture bytes under a free name. Saving first makes the
 * folder, then looks for the name, then writes. Between calls only the MIME database is kept, so
 * whether a file exists is looked up on the disk each time.
 */
#include "core/store/PictureFiles.h"

#include "core/common/FileError.h"
#include "core/common/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QMimeDatabase>
#include <QUrl>

using namespace Qt::StringLiterals;

QString PicturesFolder(const QString &appFolder)
{
    QString folder = appFolder;
    // An empty folder gets no slash, so the result is the relative "pictures/" and not
    // "/pictures/" at the root.
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder + u"pictures/"_s;
}

QString LocalPictureAddress(const QString &path)
{
    return QString::fromLatin1(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded());
}

QString LocalPicturePath(const QString &address)
{
    const QUrl url(address.trimmed());
    if (!url.isValid() || !url.isLocalFile())
        return {};
    const QString path = url.toLocalFile();
    return QFileInfo(path).isFile() ? path : QString();
}

bool IsPictureFileName(const QString &path)
{
    static const QMimeDatabase database;
    // Matches by extension alone without reading the content, which is why PictureFilesOf also
    // checks that the file exists.
    const QMimeType type = database.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    return type.isValid() && type.name().startsWith(u"image/"_s);
}

QStringList PictureFilesOf(const QMimeData *data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl &url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (IsPictureFileName(path) && QFileInfo(path).isFile())
            files << path;
    }
    return files;
}

QString UniquePictureName(const QString &folder, const QString &stem, const QString &suffix)
{
    const QDir dir(folder);
    QString name = stem + u'.' + suffix;
    // With a.png and a-2.png present, the loop tries both and stops at a-3.png.
    for (int number = 2; QFileInfo::exists(dir.filePath(name)); ++number)
        name = u"%1-%2.%3"_s.arg(stem).arg(number).arg(suffix);
    return dir.filePath(name);
}

QString SavePictureBytes(const QString &folder, const QString &stem, const QString &suffix,
                         const QByteArray &bytes)
{
    if (!QDir().mkpath(folder))
        throw EFileError::CannotCreate(
            QDir(folder).filePath(stem + u'.' + suffix),
            QCoreApplication::translate("EFileError", "The folder \"%1\" cannot be created.")
                .arg(QDir::toNativeSeparators(folder)));
    const QString path = UniquePictureName(folder, stem, suffix);
    TextFile::WriteBytes(path, bytes);
    return path;
}
