#include "core/common/Translations.h"
#include "core/publish/Publisher.h"
#include "core/publish/PublisherParts.h"

#include <QtTest>

#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTranslator>

using namespace Qt::StringLiterals;

// Which translation files the program installs for a locale, and that they then translate.
class TestTranslations : public QObject
{
    Q_OBJECT

private:
    static QStringList FilesOf(const QList<QTranslator *> &translators)
    {
        QStringList files;
        for (const QTranslator *translator : translators)
            files.append(translator->filePath());
        return files;
    }

private slots:
    void picksFilesForLocale_data()
    {
        const QString qt = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + u'/';
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("files");
        const QStringList german = {qt + u"qtbase_de.qm"_s, qt + u"qscintilla_de.qm"_s,
                                    u":/translations/quillstep_de.qm"_s};
        QTest::newRow("de_DE") << u"de_DE"_s << german;
        QTest::newRow("de_AT, a country with no file of its own") << u"de_AT"_s << german;
        QTest::newRow("de") << u"de"_s << german;
        // French: Qt and QScintilla have it, the program does not, so its texts stay English.
        QTest::newRow("fr_FR") << u"fr_FR"_s
                               << QStringList{qt + u"qtbase_fr.qm"_s, qt + u"qscintilla_fr.qm"_s};
        // English is the language of the program's texts and of Qt's: nothing to load.
        QTest::newRow("en_US") << u"en_US"_s << QStringList{};
        QTest::newRow("C") << u"C"_s << QStringList{};
        QTest::newRow("a language nobody has") << u"tlh"_s << QStringList{};
    }

    void picksFilesForLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, files);
        const QList<QTranslator *> installed =
            InstallTranslations(*QCoreApplication::instance(), QLocale(locale));
        const QStringList picked = FilesOf(installed);
        qDeleteAll(installed);
        QCOMPARE(picked, files);
    }

    void germanTranslatesProgramAndQtTexts()
    {
        const QList<QTranslator *> installed =
            InstallTranslations(*QCoreApplication::instance(), QLocale(u"de_DE"_s));
        const QString edit = QCoreApplication::translate("TCommands", "&Edit");
        const QString exit = QCoreApplication::translate("TCommands", "E&xit");
        const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
        const QString posted = QCoreApplication::translate("TPublisher", "Posting %1 of %2: %3");
        qDeleteAll(installed);
        QCOMPARE(edit, u"Be&arbeiten"_s);
        QCOMPARE(exit, u"&Beenden"_s);
        QCOMPARE(cancel, u"Abbrechen"_s);
        QCOMPARE(posted, u"Senden %1 von %2: %3"_s);
        // Deleting the translators took them out again.
        QCOMPARE(QCoreApplication::translate("TCommands", "&Edit"), u"&Edit"_s);
    }

    // The history keeps reasons in English; the window shows the fixed ones translated and any
    // other (a server's own words) as it came.
    void reasonsTranslatedWhereShown_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no password") << u"no password was given"_s << u"kein Passwort angegeben"_s;
        QTest::newRow("refused login") << u"the server refused the user name or password"_s
                                       << u"der Server hat Benutzername oder Passwort abgelehnt"_s;
        QTest::newRow("a server's words") << u"500 Internal Server Error"_s << u"500 Internal Server Error"_s;
        QTest::newRow("empty") << QString() << QString();
    }

    void reasonsTranslatedWhereShown()
    {
        QFETCH(QString, reason);
        QFETCH(QString, shown);
        const QList<QTranslator *> installed =
            InstallTranslations(*QCoreApplication::instance(), QLocale(u"de_DE"_s));
        const QString german = ShownReason(reason);
        qDeleteAll(installed);
        QCOMPARE(german, shown);
        QCOMPARE(ShownReason(reason), reason);
    }

    void englishShowsSourceTexts()
    {
        const QList<QTranslator *> installed =
            InstallTranslations(*QCoreApplication::instance(), QLocale(u"C"_s));
        QVERIFY(installed.isEmpty());
        QCOMPARE(QCoreApplication::translate("TCommands", "&Edit"), u"&Edit"_s);
    }

    // QScintilla's file is optional: a Qt folder without it still gives Qt's and the program's.
    void qtFolderWithoutEditorTranslations()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString qtbase = u"/qtbase_de.qm"_s;
        QVERIFY(
            QFile::copy(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + qtbase, folder.path() + qtbase));
        const QList<QTranslator *> installed =
            InstallTranslations(*QCoreApplication::instance(), QLocale(u"de"_s), {.qt = folder.path()});
        const QStringList picked = FilesOf(installed);
        qDeleteAll(installed);
        QCOMPARE(picked, (QStringList{folder.path() + qtbase, u":/translations/quillstep_de.qm"_s}));
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
