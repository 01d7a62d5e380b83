// Replays stored inputs through a fuzz target's entry point: every file named on the command line,
// and every file in a folder named there (hidden files aside). A folder or file that does not exist
// is skipped, so an empty set of regression inputs needs no placeholder.

#include "FuzzTarget.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

int main(int argc, char **argv)
{
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        const QFileInfo path(QString::fromLocal8Bit(argv[i]));
        if (path.isFile()) {
            files << path.filePath();
        } else if (path.isDir()) {
            QDirIterator it(path.filePath(), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                files << it.next();
        }
    }
    std::sort(files.begin(), files.end());

    int replayed = 0;
    for (const QString &name : std::as_const(files)) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(name));
            return 1;
        }
        const QByteArray bytes = file.readAll();
        std::fprintf(stderr, "replaying %s (%lld bytes)\n", qPrintable(name),
                     static_cast<long long>(bytes.size()));
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
        ++replayed;
    }
    std::fprintf(stderr, "%d inputs replayed without a fault\n", replayed);
    return replayed > 0 ? 0 : 1;
}
