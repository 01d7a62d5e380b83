#pragma once

#include "core/store/ConfigurationFile.h"

#include <QString>
#include <QStringList>

class QImage;
class QsciScintilla;
class QWidget;
class UserPrompts;

// What putting a picture into the entry needs: the folder of the pictures the program writes
// itself, the size over which a picture is offered to be scaled down, and where that question
// and a failure are shown.
struct TPictureContext
{
    QString picturesFolder;
    int longestSide = AppSettings::DefaultPictureLongestSide;
    int jpegQuality = AppSettings::DefaultPictureJpegQuality;
    UserPrompts *prompts = nullptr;
    QWidget *parent = nullptr;
};

// The filter of the file dialog that picks a picture.
QString PictureFileFilter();

// The tag that shows the picture at address.
QString PictureTag(const QString &address, const QString &alt = QString());

// The address to refer to the picture file at path by. A picture whose longest side is over the
// limit is offered to be scaled down: Yes writes a scaled JPEG copy into the pictures folder and
// gives the copy's address, No gives the file's own; the file itself is never changed. Throws
// EFileError when the picture cannot be read for scaling or the copy cannot be written.
QString PictureAddressForFile(const TPictureContext &context, const QString &path);

// Saves a pasted picture as a PNG under a new name in the pictures folder and gives the address
// to refer to it by, offering to scale it down as PictureAddressForFile does. Throws EFileError
// when it cannot be written.
QString PictureAddressForImage(const TPictureContext &context, const QImage &image);

// Puts one tag per picture file in place of the editor's selection, in one undo step, the caret
// after them. When a scaled copy cannot be written the error box tells why and nothing is put in.
// Pictures are encoded on a thread of their own while the window's events go on.
void InsertPictureFiles(QsciScintilla *editor, const TPictureContext &context, const QStringList &paths);
// The same for a pasted picture, saved as PictureAddressForImage does.
void InsertPastedPicture(QsciScintilla *editor, const TPictureContext &context, const QImage &image);
