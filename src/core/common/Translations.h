#pragma once

#include <QList>
#include <QLocale>
#include <QString>

class QCoreApplication;
class QTranslator;

// Where the translations are looked for: the program's own (compiled into it) and Qt's (qtbase,
// and QScintilla's, which Debian puts beside them).
struct TTranslationFolders
{
    QString own = QStringLiteral(":/translations");
    QString qt; // empty: Qt's own folder (QLibraryInfo::TranslationsPath)
};

// Installs into app the translations for the languages of locale (its UI languages in order, as
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG give them for the system locale): Qt's, QScintilla's if
// there is one, and the program's. A language with no file of its own loads nothing, so an English
// or C locale shows the source texts. Returns the installed translators, owned by app (deleting one
// uninstalls it).
QList<QTranslator *> InstallTranslations(QCoreApplication &app, const QLocale &locale,
                                         const TTranslationFolders &folders = {});
