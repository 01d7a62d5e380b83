#include "core/store/DamagedCopy.h"

#include "core/common/FileError.h"
#include "core/common/TextFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Enough for any number of runs within one second; a folder that refuses them all is broken.
constexpr int MaxAttempts = 1000;

} // namespace

QString KeepDamagedCopy(const QString &fileName, const QDateTime &when)
{
    const QByteArray bytes = TextFile::ReadBytes(fileName);
    const QFileDevice::Permissions permissions = QFileInfo(fileName).permissions();
    const QString base = fileName + u".damaged-"_s + when.toString(u"yyyyMMdd-HHmmss"_s);
    for (int attempt = 1; attempt <= MaxAttempts; ++attempt) {
        const QString copyName = attempt == 1 ? base : base + u'-' + QString::number(attempt);
        QFile copy(copyName);
        // NewOnly fails when the name is taken, so an earlier copy is never written over.
        if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly, permissions)) {
            if (QFileInfo::exists(copyName) || QFileInfo(copyName).isSymLink())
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
    throw EFileError::CannotCreate(base, u"Every name for the copy is taken"_s);
}
