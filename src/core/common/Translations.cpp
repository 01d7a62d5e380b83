/*
 * Tries one translator per catalogue and keeps those that both load and install, so a missing
 * catalogue shows only as a shorter returned list.
 */
#include "core/common/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::StringLiterals;

QList<QTranslator *> InstallTranslations(QCoreApplication &app, const QLocale &locale,
                                         const TTranslationFolders &folders)
{
    const QString qtFolder =
        folders.qt.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folders.qt;
    // The order matters: Qt searches the translator installed last first, so for the same context
    // and source text the quillstep catalogue wins over the other two.
    const std::pair<QString, QString> files[] = {
        {u"qtbase"_s, qtFolder}, {u"qscintilla"_s, qtFolder}, {u"quillstep"_s, folders.own}};
    QList<QTranslator *> installed;
    for (const auto &[name, folder] : files) {
        auto *translator = new QTranslator(&app);
        // Tries name_de_DE.qm, then name_de.qm, for each UI language of the locale in turn.
        if (translator->load(locale, name, u"_"_s, folder) && QCoreApplication::installTranslator(translator))
            installed.append(translator);
        else
            delete translator;
    }
    return installed;
}
