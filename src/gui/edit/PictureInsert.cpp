/*
 * Turns picture files or a pasted image into image tags in the editor. The two Insert functions
 * first get the addresses, which may involve a question to the user and a scaled copy on the disk,
 * and only then touch the text through PutTags. A pasted image is saved as a PNG and from there
 * takes the same path as a file. Failures travel as EFileError up to the Insert functions, which
 * show them and leave the text as it is.
 */
#include "gui/edit/PictureInsert.h"

#include "core/common/BackgroundWork.h"
#include "core/common/FileError.h"
#include "core/store/PictureFiles.h"
#include "gui/edit/MarkupCommands.h"
#include "gui/widgets/UserPrompts.h"

#include <Qsci/qsciscintilla.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The picture as a JPEG of the given quality; transparent parts become white, since JPEG has no
// transparency.
QByteArray JpegBytes(const QImage &image, int quality)
{
    // A new QImage holds undefined pixels, so the white fill must come before the drawing.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved; an image should not be used
        // elsewhere while a painter is still active on it.
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!flat.save(&buffer, "JPEG", std::clamp(quality, 0, 100)))
        return {};
    return bytes;
}

QByteArray PngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

// The size with its longest side brought to longest, the other side in proportion, rounded.
QSize ScaledSize(QSize size, int longest)
{
    // A 4000 x 3000 picture with a limit of 1600 has the factor 0.4 and becomes 1600 x 1200. The
    // lower bound of 1 matters for very thin pictures: 5000 x 1 would otherwise round to a height
    // of 0, which is an empty image.
    const double factor = double(longest) / std::max(size.width(), size.height());
    return {std::max(1, int(std::lround(size.width() * factor))),
            std::max(1, int(std::lround(size.height() * factor)))};
}

bool AskToScale(const TPictureContext &context, const QString &path, QSize size)
{
    // With nobody to ask, the answer is No and the picture is used at its own size.
    if (!context.prompts)
        return false;
    const QString text =
        QCoreApplication::translate("PictureInsert",
                                    "The picture \"%1\" is %2 x %3 pixels. Scale it down to %4 pixels on its "
                                    "longest side? A scaled copy is made; the picture itself stays as it is.")
            .arg(QFileInfo(path).fileName())
            .arg(size.width())
            .arg(size.height())
            .arg(context.longestSide);
    return context.prompts->Question(
               context.parent, QCoreApplication::translate("PictureInsert", "Insert Picture"), text,
               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

void ShowFailure(const TPictureContext &context, const EFileError &error)
{
    if (context.prompts)
        context.prompts->Error(context.parent, error.Message());
}

void PutTags(QsciScintilla *editor, const QStringList &addresses)
{
    // The tags are joined into one text, since a second SetSelText would need its own replacement;
    // the undo group makes removal of the selection and insertion a single step.
    QString tags;
    for (const QString &address : addresses)
        tags += PictureTag(address);
    editor->beginUndoAction();
    SetSelText(editor, tags);
    editor->endUndoAction();
}

} // namespace

QString PictureFileFilter()
{
    return QCoreApplication::translate(
        "PictureInsert", "Pictures (*.png *.jpg *.jpeg *.gif *.webp *.bmp *.svg);;All Files (*)");
}

QString PictureTag(const QString &address, const QString &alt)
{
    return u"<img src=\""_s + address + u"\" alt=\""_s + alt + u"\">"_s;
}

QString PictureAddressForFile(const TPictureContext &context, const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // The size is asked of the reader without decoding the picture. A file whose size it cannot
    // tell counts as not over the limit and keeps its own address, and so does one exactly at the
    // limit. A limit of 0 or less turns the offer off.
    const QSize size = reader.size();
    // An animation would lose all but its first frame.
    const bool over = size.isValid() && context.longestSide > 0 &&
                      std::max(size.width(), size.height()) > context.longestSide && reader.imageCount() <= 1;
    if (!over || !AskToScale(context, path, size))
        return LocalPictureAddress(path);

    // Reading, scaling and writing a large photo takes a moment the window must not wait for.
    QByteArray bytes;
    QString readFailure;
    // The work only records a read failure in a local variable; the exception is thrown after the
    // call has returned, in the caller's own flow.
    RunWhileEventsFlow([&] {
        QImageReader full(path);
        full.setAutoTransform(true);
        const QImage image = full.read();
        if (image.isNull()) {
            readFailure = full.errorString();
            return;
        }
        // ScaledSize has already worked out the proportions, from the size after the automatic
        // rotation, so the scaling takes that size exactly.
        bytes = JpegBytes(image.scaled(ScaledSize(image.size(), context.longestSide), Qt::IgnoreAspectRatio,
                                       Qt::SmoothTransformation),
                          context.jpegQuality);
    });
    // Tested before the empty bytes, because a failed read leaves those empty too and would be
    // reported as a failure to write.
    if (!readFailure.isEmpty())
        throw EFileError::CannotOpen(path, readFailure);
    // "beach.png" scaled to 1600 gives the stem "beach-1600"; only the last extension is cut off,
    // so "my.trip.png" gives "my.trip-1600".
    const QString stem = QFileInfo(path).completeBaseName() + u'-' + QString::number(context.longestSide);
    if (bytes.isEmpty())
        throw EFileError::CannotCreate(
            QDir(context.picturesFolder).filePath(stem + u".jpg"_s),
            QCoreApplication::translate("PictureInsert", "The picture cannot be written as JPEG."));
    return LocalPictureAddress(SavePictureBytes(context.picturesFolder, stem, u"jpg"_s, bytes));
}

QString PictureAddressForImage(const TPictureContext &context, const QImage &image)
{
    const QString stem = u"pasted-"_s + QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s);
    QByteArray bytes;
    RunWhileEventsFlow([&] { bytes = PngBytes(image); });
    // A null image also ends here, since it cannot be saved and leaves the bytes empty.
    if (bytes.isEmpty())
        throw EFileError::CannotCreate(
            QDir(context.picturesFolder).filePath(stem + u".png"_s),
            QCoreApplication::translate("PictureInsert", "The picture cannot be written as PNG."));

    // The PNG is written before the question about scaling is asked, so it stays in the folder
    // beside a scaled JPEG copy.
    return PictureAddressForFile(context, SavePictureBytes(context.picturesFolder, stem, u"png"_s, bytes));
}

void InsertPictureFiles(QsciScintilla *editor, const TPictureContext &context, const QStringList &paths)
{
    const QPointer<QsciScintilla> target(editor); // the window goes on while a picture is written
    QStringList addresses;
    try {
        // The addresses are gathered completely before the text changes: if the third of four
        // pictures fails, no tag goes in, though copies already written for the first two remain.
        for (const QString &path : paths)
            addresses << PictureAddressForFile(context, path);
    } catch (const EFileError &error) {
        ShowFailure(context, error);
        return;
    }
    if (target)
        PutTags(target, addresses);
}

void InsertPastedPicture(QsciScintilla *editor, const TPictureContext &context, const QImage &image)
{
    const QPointer<QsciScintilla> target(editor); // the window goes on while a picture is written
    QString address;
    try {
        address = PictureAddressForImage(context, image);
    } catch (const EFileError &error) {
        ShowFailure(context, error);
        return;
    }
    if (target)
        PutTags(target, {address});
}
