/*
 * Checks the installing of translators for a locale and the texts that then come out, from menu
 * entries to the reasons given for failed calls. The tests install translators on the running
 * application, copy out the texts or file paths they need, and delete the translators before
 * comparing. That order matters because the application is shared: a failed comparison leaves the
 * function at once, and a translator left behind would change the results of later tests. Reasons
 * are worded in English first and translated only when shown, so many cases are checked both with
 * the German files and without any.
 */
#include "core/common/Translations.h"
#include "core/publish/FailureReasons.h"
#include "core/publish/Publisher.h"
#include "core/publish/PublisherParts.h"
#include "core/store/CredentialStore.h"
#include "core/store/KeychainModule.h"

#include <QtTest>

#include <QLibraryInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

// A kept reason as the window shows it under a German locale; the translators go again after.
QString ShownInGerman(const QString &reason)
{
    // The caller owns the translators in the returned list. Deleting one also takes it out of the
    // application.
    const QList<QTranslator *> installed =
        InstallTranslations(*QCoreApplication::instance(), QLocale(u"de_DE"_s));
    // Has to run while the translators are installed; the string it returns keeps its text after
    // they are gone.
    const QString german = ShownReason(reason);
    qDeleteAll(installed);
    return german;
}

} // namespace

// Which translation files the program installs for a locale, and that they then translate.
class TestTranslations : public QObject
{
    Q_OBJECT

private:
    // Keeps the order of the list, which the tests compare too. It reads from the translators, so
    // it must be called before they are deleted.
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
        // Qt's own folder on the machine running the tests, so the German and French files named
        // below have to be installed there.
        const QString qt = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + u'/';
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("files");
        // Qt asks the translator installed last first, so with this order the program's own file
        // is searched before the other two.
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
        // A language without files gives an empty list, just like English, and is not treated as a
        // failure.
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
        // Each text is looked up at the moment of the call, so all four are fetched before the
        // translators are deleted.
        const QString edit = QCoreApplication::translate("TCommands", "&Edit");
        const QString exit = QCoreApplication::translate("TCommands", "E&xit");
        // This text comes from Qt's file, the other three from the program's, so both files are
        // shown to be in use.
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
        // No reason stays no reason: nothing is put in its place.
        QTest::newRow("empty") << QString() << QString();
        // Reasons with values in them, as the run and the history keep them.
        QTest::newRow("the kind of a wrong answer")
            << u"the server answered a struct of 2 members instead of a post id"_s
            << u"der Server hat statt einer Beitragskennung geantwortet: eine Struktur mit 2 Elementen"_s;
        // Only the frame is translated. The value between "answered" and "instead of" is moved to
        // its German place unchanged.
        QTest::newRow("an answer's own value stays")
            << u"the server answered <string>ok</string> instead of true"_s
            << u"der Server hat statt true geantwortet: <string>ok</string>"_s;
        // The inner reason after the last colon is translated too. The file name holds a colon and
        // a space itself, so splitting at the first one would cut the name in two.
        QTest::newRow("a picture's reason in a reason")
            << u"the picture a: b.png was not uploaded: the blog takes no pictures"_s
            << u"das Bild a: b.png wurde nicht hochgeladen: das Blog nimmt keine Bilder an"_s;
        QTest::newRow("the answer reader's message")
            << u"Invalid xml-rpc answer: mismatched tag (line 3, column 14)"_s
            << u"Ungültige XML-RPC-Antwort: mismatched tag (Zeile 3, Spalte 14)"_s;
        QTest::newRow("a value read as the wrong kind")
            << u"Item is not a string type"_s << u"Element ist keine Zeichenkette"_s;
        // The account name holds "%1", which must come out as written and not be filled in as a
        // placeholder.
        QTest::newRow("an account gone")
            << u"the account Home %1 no longer exists"_s << u"das Konto Home %1 gibt es nicht mehr"_s;
    }

    void reasonsTranslatedWhereShown()
    {
        QFETCH(QString, reason);
        QFETCH(QString, shown);
        QCOMPARE(ShownInGerman(reason), shown);
        // Without translators the reason comes back unchanged, which also shows that the German
        // ones were removed.
        QCOMPARE(ShownReason(reason), reason);
    }

    // What a failed call's fault says, as the boxes show it: the reason FailureReason words in
    // English, in German, with the values in their places.
    void failureReasonsShownTranslated_data()
    {
        // Each row gives a fault's code and message, from which the test first has the English
        // reason made. The expected text is the German form of that reason, not of the raw
        // message.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no connection")
            << -1 << u"Failed to connect to 127.0.0.1 port 8765 after 0 ms: Couldn't connect to server"_s
            << u"keine Verbindung zu 127.0.0.1:8765 möglich"_s;
        // The message counts in milliseconds and the reason in seconds: 5000 becomes 5.
        QTest::newRow("milliseconds as seconds") << -1 << u"Connection timed out after 5000 milliseconds"_s
                                                 << u"keine Verbindung innerhalb von 5 Sekunden"_s;
        // The host name contains "%2". If the values were filled in one after another, that part
        // could be taken for the next placeholder.
        QTest::newRow("a value holding a placeholder")
            << -1 << u"Could not resolve host: a%2b"_s << u"der Server a%2b wurde nicht gefunden"_s;
        QTest::newRow("HTTP status") << 404 << u"HTTP/1.1 404 Not Found"_s
                                     << u"der Server hat mit HTTP 404 Not Found geantwortet"_s;
        QTest::newRow("empty answer") << 600 << u"The xml-rpc server returned a empty response"_s
                                      << u"die Antwort des Servers war leer"_s;
        QTest::newRow("no network module")
            << -1 << u"The network module libquillstep_http.so could not be loaded (looked for in: /a, /b)"_s
            << u"der Aufruf ist fehlgeschlagen: Das Netzwerkmodul libquillstep_http.so konnte nicht geladen "
               u"werden (gesucht in: /a, /b)"_s;
        QTest::newRow("the transport's own failure")
            << -1 << u"The server's answer has a header too large to read (a header line over 100 KB)"_s
            << u"der Aufruf ist fehlgeschlagen: Die Antwort des Servers hat einen zu großen Kopf (eine "
               u"Kopfzeile über 100 KB)"_s;
        QTest::newRow("libcurl's words stay")
            << -1 << u"SSL connect error"_s << u"der Aufruf ist fehlgeschlagen: SSL connect error"_s;
        // A server's words are shown as they came, even when they read like the program's own.
        QTest::newRow("a server's words")
            << 500 << u"Item is not a string type"_s << u"der Server meldete „Item is not a string type“"_s;
        // With no message to quote, the reason falls back on the code, here 7.
        QTest::newRow("a fault without text")
            << 7 << QString() << u"der Server hat mit Fehler 7 ohne Text geantwortet"_s;
    }

    void failureReasonsShownTranslated()
    {
        QFETCH(int, code);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        // The code takes part in the wording along with the message, so both are passed on.
        const QString reason = FailureReason(code, message);
        QCOMPARE(ShownInGerman(reason), shown);
        QCOMPARE(ShownReason(reason), reason);
    }

    // The keyring's problems are only shown, never kept: its module's failure comes translated.
    void keyringModuleFailureTranslated()
    {
        // An empty folder as the only search path makes loading fail in a known way, whatever is
        // installed on the machine.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        SetKeychainModuleSearchPaths({folder.path()});
        // The search paths are shared by the whole process. The guard puts them back on every way
        // out, a failed check included.
        const auto restore =
            qScopeGuard([] { SetKeychainModuleSearchPaths(DefaultKeychainModuleSearchPaths()); });
        const QList<QTranslator *> installed =
            InstallTranslations(*QCoreApplication::instance(), QLocale(u"de_DE"_s));
        // The error text is made during this call, so the translators have to be installed before
        // it.
        const TCredentialResult read =
            TKeychainStore(u"Quillstep test"_s)
                .ReadPassword(TCredentialKey::Proxy(u"proxy.example"_s, u"user"_s));
        qDeleteAll(installed);
        QCOMPARE(read.status, TCredentialResult::Status::Unavailable);
        // The folder searched is named in the message, which shows that the replaced path was the
        // one used.
        QCOMPARE(read.error, u"Das Schlüsselbundmodul libquillstep_keychain.so konnte nicht geladen werden "
                             u"(gesucht in: %1)"_s.arg(folder.path()));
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
        // Stands in for a Qt folder that holds just the one file copied into it below.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString qtbase = u"/qtbase_de.qm"_s;
        // The copy is checked, since without the file the test would fail later for a misleading
        // reason.
        QVERIFY(
            QFile::copy(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + qtbase, folder.path() + qtbase));
        // Only the Qt folder is replaced; the program's own file still comes from its resources.
        const QList<QTranslator *> installed =
            InstallTranslations(*QCoreApplication::instance(), QLocale(u"de"_s), {.qt = folder.path()});
        const QStringList picked = FilesOf(installed);
        qDeleteAll(installed);
        // The missing file is skipped and the order of the other two stays. The extra parentheses
        // keep the macro from splitting the list at its comma.
        QCOMPARE(picked, (QStringList{folder.path() + qtbase, u":/translations/quillstep_de.qm"_s}));
    }
};

// A core application is enough here, as no test creates a widget, so no display is needed.
QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
