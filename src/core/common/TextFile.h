#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reading and writing the program's plain text files: UTF-8 on disk, CR LF after every line.
// Files written by older Windows versions of the program are Windows-1252; bytes that are not
// valid UTF-8 are therefore decoded as Windows-1252 instead of being replaced. Files saved as
// UTF-16 with a byte order mark (by a Windows editor) are read as such; writing is always UTF-8.
namespace TextFile {

// UTF-16 when the bytes start with its byte order mark (either byte order; the mark is dropped) and
// are well-formed UTF-16 after it; otherwise UTF-8 (a leading byte order mark is dropped), or
// Windows-1252 when the bytes are not valid UTF-8.
QString Decode(const QByteArray &bytes);

// Splits text into lines; CR, LF and CR LF each end a line. A line end at the very end does not
// start another line, so "" gives no lines and "a\r\n" gives one.
QStringList SplitLines(const QString &text);

// The file exists but is not a regular file (a folder, a named pipe, a device): such a file is
// never opened, since opening a named pipe would wait for a writer that may never come.
bool IsNotRegularFile(const QString &fileName);

// The file's bytes. Throws EFileError ("Cannot open file ...") when it cannot be read, also when
// it is not a regular file ("... It is not a regular file").
QByteArray ReadBytes(const QString &fileName);
// Whole file decoded as above. Throws EFileError as ReadBytes does.
QString ReadText(const QString &fileName);
QStringList ReadLines(const QString &fileName);

// Replaces the file atomically (the old file stays intact when anything fails).
// Throws EFileError ("Cannot create file ...") when it cannot be written, also when the name is
// taken by something that is not a regular file, which is left as it is.
void WriteText(const QString &fileName, const QString &text);
// The same for bytes written as they are.
void WriteBytes(const QString &fileName, const QByteArray &bytes);
// Every line followed by CR LF.
void WriteLines(const QString &fileName, const QStringList &lines);

} // namespace TextFile
