#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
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

} // namespace TestFiles
