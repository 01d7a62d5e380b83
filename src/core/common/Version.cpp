/*
 * Turns a dotted version into display text, giving an empty string for input it cannot read as one
 * to four non-negative numbers.
 */
#include "core/common/Version.h"

#include <QStringList>

QString VersionText(const QString &version)
{
    const QStringList parts = version.split(u'.');
    if (version.isEmpty() || parts.size() > 4)
        return {};
    // Parts not given stay 0: "2.5" becomes "2.5.0 Build: 0", while "2..5" fails on its empty
    // part.
    int numbers[4] = {0, 0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        numbers[i] = parts[i].toInt(&ok);
        if (!ok || numbers[i] < 0)
            return {};
    }
    return QStringLiteral("%1.%2.%3 Build: %4")
        .arg(numbers[0])
        .arg(numbers[1])
        .arg(numbers[2])
        .arg(numbers[3]);
}

QString GetVersionText()
{
#ifdef QUILLSTEP_VERSION
    return VersionText(QStringLiteral(QUILLSTEP_VERSION));
#else
    return {};
#endif
}
