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

// A temporary folder that is the current folder (where the program keeps its style sheet) for as
// long as it lives; the previous current folder comes back afterwards.
struct ScratchCurrentFolder
{
    QTemporaryDir dir;
    QString previous = QDir::currentPath();

    ScratchCurrentFolder() { QDir::setCurrent(dir.path()); }
    ~ScratchCurrentFolder() { QDir::setCurrent(previous); }
    ScratchCurrentFolder(const ScratchCurrentFolder &) = delete;
    ScratchCurrentFolder &operator=(const ScratchCurrentFolder &) = delete;
    bool isValid() const { return dir.isValid(); }
    QString path() const { return dir.path(); }
    QString filePath(const QString &name) const { return dir.filePath(name); }
};

} // namespace TestFiles
