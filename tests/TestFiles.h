#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>

// Reading and writing the raw bytes of files that tests prepare or inspect.
namespace TestFiles {

// The file's bytes; empty when it cannot be read.
inline QByteArray ReadBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the file with bytes; fails the running test when that is not possible.
inline void WriteBytes(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The text as UTF-16 with its byte order mark in front, as Windows editors save "Unicode" text.
inline QByteArray Utf16WithBom(const QString &text, bool littleEndian)
{
    QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}

// ASCII bytes as UTF-16 little-endian without a byte order mark: each byte followed by a zero byte.
inline QByteArray Utf16LittleEndianWithoutBom(const QByteArray &ascii)
{
    QByteArray bytes;
    for (const char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// A temporary folder that is the current folder (where the program keeps its style sheet) for as
// long as it lives; the previous current folder comes back afterwards.
struct ScratchCurrentFolder
{
    QTemporaryDir dir;
    QString previous = QDir::currentPath();
    bool entered = dir.isValid() && QDir::setCurrent(dir.path());

    ScratchCurrentFolder() = default;
    ~ScratchCurrentFolder() { QDir::setCurrent(previous); }
    ScratchCurrentFolder(const ScratchCurrentFolder &) = delete;
    ScratchCurrentFolder &operator=(const ScratchCurrentFolder &) = delete;
    // Whether the folder exists and became the current folder.
    bool isValid() const { return entered; }
    QString path() const { return dir.path(); }
    QString filePath(const QString &name) const { return dir.filePath(name); }
};

} // namespace TestFiles
