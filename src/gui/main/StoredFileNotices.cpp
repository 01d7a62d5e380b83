/*
 * Builds the message texts for a stored file that could not be read fully.
 * DamagedConfigurationNotice starts from the fault and then takes one of two endings, chosen by
 * whether a copy of the original exists; the ending without a copy closes with KeptFileNote.
 */
#include "gui/main/StoredFileNotices.h"

#include <QCoreApplication>

QString KeptFileNote(const QString &file, const QString &changes)
{
    return QCoreApplication::translate("StoredFileNotices",
                                       "\n\n%1 is left as it is and is not written in this run, so changes "
                                       "to %2 made in this run are not saved.")
        .arg(file, changes);
}

QString DamagedConfigurationNotice(const QString &fileName, const QString &fault, const QString &copyName,
                                   const QString &copyError)
{
    // Both values go in with one arg call, so a "%2" inside the file name is not taken for the
    // place of the fault.
    QString text = QCoreApplication::translate(
                       "StoredFileNotices", "The settings file \"%1\" could not be read to its end:\n%2\n\n"
                                            "The settings and accounts read before that point are used.")
                       .arg(fileName, fault);
    if (!copyName.isEmpty())
        return text + QCoreApplication::translate(
                          "StoredFileNotices", " The original file was kept as \"%1\"; the settings file is "
                                               "written anew when the program ends.")
                          .arg(copyName);
    // With an empty copyName the reason in copyError is shown instead.
    return text +
           QCoreApplication::translate("StoredFileNotices",
                                       "\n\nA copy of the original could not be made:\n%1")
               .arg(copyError) +
           KeptFileNote(
               QCoreApplication::translate("StoredFileNotices", "The settings file \"%1\"").arg(fileName),
               QCoreApplication::translate("StoredFileNotices", "the settings and accounts"));
}
