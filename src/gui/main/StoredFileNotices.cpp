/*
 * Builds message texts only; no file is touched and no box shown here, and the
 * damaged-configuration text closes with the general kept-file note when no copy was made.
 */
#include "gui/main/StoredFileNotices.h"

using namespace Qt::StringLiterals;

QString KeptFileNote(const QString &file, const QString &changes)
{
    // Both values go in through one arg call, so a "%2" inside a file name is not taken for a
    // marker.
    return u"\n\n%1 is left as it is and is not written in this run, so changes to %2 made in this run are "
           "not saved."_s.arg(file, changes);
}

QString DamagedConfigurationNotice(const QString &fileName, const QString &fault, const QString &copyName,
                                   const QString &copyError)
{
    QString text = u"The settings file \"%1\" could not be read to its end:\n%2\n\nThe settings and accounts "
                   "read before that point are used."_s.arg(fileName, fault);
    if (!copyName.isEmpty())
        return text + u" The original file was kept as \"%1\"; the settings file is written anew when the "
                      "program ends."_s.arg(copyName);
    return text + u"\n\nA copy of the original could not be made:\n%1"_s.arg(copyError) +
           KeptFileNote(u"The settings file \"%1\""_s.arg(fileName), u"the settings and accounts"_s);
}
