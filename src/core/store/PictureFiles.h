#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QMimeData;

// The folder of the pictures the program writes itself (pasted pictures, scaled copies): the data
// folder's "pictures" folder, ending in "/".
QString PicturesFolder(const QString &appFolder);

// The address an entry refers to a picture on the disk by: its file URL, percent-encoded, so that
// spaces, quotes and other characters of the name never end the attribute it stands in.
QString LocalPictureAddress(const QString &path);
// The file an address names when it is a file URL of a file that exists; empty otherwise.
QString LocalPicturePath(const QString &address);

// The file is a picture by its name (a type the platform knows as an image).
bool IsPictureFileName(const QString &path);
// The local picture files among the dropped or pasted URLs, in their order; other URLs are left out.
QStringList PictureFilesOf(const QMimeData *data);

// A file name in folder that no file has yet: stem.suffix, else stem-2.suffix, stem-3.suffix ...
QString UniquePictureName(const QString &folder, const QString &stem, const QString &suffix);

// Writes the bytes into folder (created when missing) under a unique name made of stem and
// suffix, replacing nothing and atomically (no part-written file is left when it fails).
// Returns the file's path. Throws EFileError ("Cannot create file ...") when it cannot be written.
QString SavePictureBytes(const QString &folder, const QString &stem, const QString &suffix,
                         const QByteArray &bytes);
