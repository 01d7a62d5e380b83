// The small parts of the program shell: version text, program folder choice, pictures.
#include "shell/AppFolder.h"
#include "shell/Pictures.h"
#include "shell/Version.h"

#include <QFile>
#include <QPixmap>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestShellParts : public QObject
{
    Q_OBJECT

private slots:
    void versionText_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("text");
        QTest::newRow("four parts") << u"2.0.3.17"_s << u"2.0.3 Build: 17"_s;
        QTest::newRow("three parts") << u"0.1.0"_s << u"0.1.0 Build: 0"_s;
        QTest::newRow("two parts") << u"1.2"_s << u"1.2.0 Build: 0"_s;
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("not numbers") << u"1.x.0"_s << QString();
        QTest::newRow("five parts") << u"1.2.3.4.5"_s << QString();
    }
    void versionText()
    {
        QFETCH(QString, version);
        QFETCH(QString, text);
        QCOMPARE(VersionText(version), text);
    }

    void programVersion() { QCOMPARE(GetVersionText(), VersionText(QStringLiteral(QUILLSTEP_VERSION))); }

    void appFolderChoice()
    {
        QTemporaryDir program;
        QTemporaryDir user;
        const QString userData = user.filePath(u"data/Quillstep"_s);
        // A writable program folder is used as it is, with a trailing "/".
        QCOMPARE(ChooseAppFolder(program.path(), {}, userData), program.path() + u'/');
        QVERIFY(!QFileInfo::exists(userData));
        // The installed program folder, or one in which no file can be made, gives the user folder.
        QCOMPARE(ChooseAppFolder(program.path(), program.path() + u'/', userData), userData + u'/');
        QVERIFY(QFileInfo(userData).isDir());
        QFile plain(program.filePath(u"file"_s));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QCOMPARE(ChooseAppFolder(program.filePath(u"file/sub"_s), {}, userData), userData + u'/');
        // Nothing is left behind by the test for writability.
        QCOMPARE(QDir(program.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                 QStringList{u"file"_s});
    }

    void fallbackPicturesDraw()
    {
        PrepareIconTheme();
        QStringList names;
        for (int index = 0; index < 44; ++index) {
            if (!MenuPictureName(index).isEmpty())
                names << MenuPictureName(index);
        }
        QCOMPARE(names.size(), 25);
        names << u"accessories-text-editor"_s << u"document-print-preview"_s << u"text-x-generic"_s
              << u"audio-x-generic"_s << u"quillstep"_s;
        for (int type = 0; type < 6; ++type)
            names << u"service-%1"_s.arg(type);
        for (const QString &name : std::as_const(names)) {
            const QString file = u":/quillstep/icons/"_s + name + u".svg"_s;
            QVERIFY2(QFile::exists(file), qPrintable(file));
            const QPixmap pixmap = QIcon(file).pixmap(16, 16);
            QVERIFY2(!pixmap.isNull(), qPrintable(file));
        }
        QVERIFY(!ServicePicture(3).isNull());
        QVERIFY(!MenuPicture(27).isNull());
        QVERIFY(MenuPicture(22).isNull());
    }
};

QTEST_MAIN(TestShellParts)
#include "tst_shell_parts.moc"
