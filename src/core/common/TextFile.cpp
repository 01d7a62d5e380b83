#include "core/common/TextFile.h"

#include "core/common/FileError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString DecodeWindows1252(const QByteArray &bytes)
{
    // Qt's ICU-backed converter knows Windows-1252; without ICU, Latin-1 is the nearest.
    QStringDecoder cp1252("windows-1252");
    if (cp1252.isValid())
        return cp1252.decode(bytes);
    return QString::fromLatin1(bytes);
}

// UTF-16 behind its byte order mark, as Windows editors save "Unicode" text; nothing when the bytes
// carry no such mark or are not whole, well-formed UTF-16 after it.
std::optional<QString> DecodeUtf16WithBom(const QByteArray &bytes)
{
    if (bytes.size() < 2 || bytes.size() % 2 != 0)
        return std::nullopt;
    const auto first = uchar(bytes[0]);
    const auto second = uchar(bytes[1]);
    QStringDecoder::Encoding encoding;
    if (first == 0xFF && second == 0xFE)
        encoding = QStringDecoder::Utf16LE;
    else if (first == 0xFE && second == 0xFF)
        encoding = QStringDecoder::Utf16BE;
    else
        return std::nullopt;
    // The mark is dropped here; a second one right after it is a character of the text.
    QStringDecoder utf16(encoding, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf16.decode(QByteArrayView(bytes).sliced(2));
    if (utf16.hasError())
        return std::nullopt;
    // A half of a surrogate pair on its own could not be written back.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return std::nullopt;
    }
    return text;
}

} // namespace

namespace TextFile {

QString Decode(const QByteArray &bytes)
{
    if (auto text = DecodeUtf16WithBom(bytes))
        return std::move(*text);
    // Stateless: a sequence cut off at the end of the file is an error too, not silently held back.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return DecodeWindows1252(bytes);
}

QStringList SplitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

bool IsNotRegularFile(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.exists() && !info.isFile();
}

QByteArray ReadBytes(const QString &fileName)
{
    if (IsNotRegularFile(fileName))
        throw EFileError::CannotOpen(fileName, EFileError::NotRegularReason());
    // Opened without waiting, and checked again once open: a named pipe put in the file's place
    // after the check above must not hold the program.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw EFileError::CannotOpen(fileName, qt_error_string(errno));
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        throw EFileError::CannotOpen(fileName, EFileError::NotRegularReason());
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw EFileError::CannotOpen(fileName, file.errorString());
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EFileError::CannotOpen(fileName, file.errorString());
    return bytes;
}

QString ReadText(const QString &fileName)
{
    return Decode(ReadBytes(fileName));
}

QStringList ReadLines(const QString &fileName)
{
    return SplitLines(ReadText(fileName));
}

void WriteText(const QString &fileName, const QString &text)
{
    // Reading drops a leading byte order mark, so a text that itself starts with U+FEFF gets one
    // in front; otherwise that first character would be lost.
    WriteBytes(fileName,
               (text.startsWith(QChar(0xFEFF)) ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8());
}

void WriteBytes(const QString &fileName, const QByteArray &bytes)
{
    // Unbuffered: a buffered tail would only be written by commit(), which does not notice when
    // that write fails (a full disk) and would put the truncated file in place of the old one.
    // A named pipe or a device in the file's place would be written into or replaced.
    if (IsNotRegularFile(fileName))
        throw EFileError::CannotCreate(fileName, EFileError::NotRegularReason());
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw EFileError::CannotCreate(fileName, file.errorString());
    qsizetype written = 0;
    while (written < bytes.size()) {
        // A short write is followed by another one, which then reports the system's reason.
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            throw EFileError::CannotCreate(fileName, reason);
        }
        written += qsizetype(count);
    }
    if (!file.commit())
        throw EFileError::CannotCreate(fileName, file.errorString());
}

void WriteLines(const QString &fileName, const QStringList &lines)
{
    QString text;
    for (const QString &line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    WriteText(fileName, text);
}

} // namespace TextFile
