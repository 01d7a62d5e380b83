#include "core/store/DamagedCopy.h"

#include "core/common/FileError.h"
#include "core/common/TextFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Enough for any number of runs within one second; a folder that refuses them all is broken.
constexpr int MaxAttempts = 1000;

QString BaseName(const QString &fileName, const QDateTime &when)
{
    return fileName + u".damaged-"_s + when.toString(u"yyyyMMdd-HHmmss"_s);
}

// The name tried at attempt 1, 2, ...: the base name, then "-2", "-3" and so on after it.
QString CandidateName(const QString &base, int attempt)
{
    return attempt == 1 ? base : base + u'-' + QString::number(attempt);
}

bool NameTaken(const QString &name)
{
    return QFileInfo::exists(name) || QFileInfo(name).isSymLink();
}

} // namespace

QString KeepDamagedCopy(const QString &fileName, const QDateTime &when)
{
    const QByteArray bytes = TextFile::ReadBytes(fileName);
    const QFileDevice::Permissions permissions = QFileInfo(fileName).permissions();
    const QString base = BaseName(fileName, when);
    for (int attempt = 1; attempt <= MaxAttempts; ++attempt) {
        const QString copyName = CandidateName(base, attempt);
        QFile copy(copyName);
        // NewOnly fails when the name is taken, so an earlier copy is never written over.
        if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly, permissions)) {
            if (NameTaken(copyName))
                continue;
            throw EFileError::CannotCreate(copyName, copy.errorString());
        }
        QString reason;
        if (copy.write(bytes) != bytes.size() || !copy.flush())
            reason = copy.errorString();
        else if (::fsync(copy.handle()) != 0) // on the disk before the original can be written over
            reason = qt_error_string(errno);
        if (!reason.isEmpty()) {
            copy.close();
            copy.remove();
            throw EFileError::CannotCreate(copyName, reason);
        }
        copy.close();
        if (copy.error() != QFileDevice::NoError) {
            reason = copy.errorString();
            copy.remove();
            throw EFileError::CannotCreate(copyName, reason);
        }
        return copyName;
    }
    throw EFileError::CannotCreate(
        base, QCoreApplication::translate("EFileError", "Every name for the copy is taken"));
}

QString MoveDamagedFileAside(const QString &fileName, const QDateTime &when)
{
    const QString base = BaseName(fileName, when);
    for (int attempt = 1; attempt <= MaxAttempts; ++attempt) {
        const QString newName = CandidateName(base, attempt);
        if (NameTaken(newName))
            continue;
        // QFile::rename never replaces an existing file; a name taken meanwhile is skipped.
        QFile file(fileName);
        if (file.rename(newName))
            return newName;
        if (NameTaken(newName))
            continue;
        throw EFileError::CannotCreate(newName, file.errorString());
    }
    throw EFileError::CannotCreate(
        base, QCoreApplication::translate("EFileError", "Every name for the copy is taken"));
}
