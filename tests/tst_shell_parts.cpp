// The small parts of the program shell: version text, program folder choice, pictures.
#include "core/common/AppFolder.h"
#include "core/common/Version.h"
#include "gui/main/WindowPlacement.h"
#include "gui/widgets/Pictures.h"

#include <QFile>
#include <QPixmap>
#include <QtTest>

#include <limits>

using namespace Qt::StringLiterals;

class TestShellParts : public QObject
{
    Q_OBJECT

private slots:
    // Without stored bounds the window takes a good part of the screen, within sensible limits.
    void comfortableWindowSize_data()
    {
        // Width follows three quarters and height four fifths of the free area, so 1280 by 800
        // gives 960 by 640, with 1100 by 850 as the upper limit. Below a 32 pixel panel 1048 is
        // left, and four fifths of that, 838.4, is cut to 838.
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("1280 by 800") << QRect(0, 0, 1280, 800) << QSize(960, 640);
        QTest::newRow("1920 by 1080, panel on top") << QRect(0, 32, 1920, 1048) << QSize(1100, 838);
        QTest::newRow("4K") << QRect(0, 0, 3840, 2160) << QSize(1100, 850);
        // Four fifths of 480 would be 384; the taller 409 comes from a lower limit that replaces
        // the proportion.
        QTest::newRow("small screen") << QRect(0, 0, 800, 480) << QSize(600, 409);
        // The screen outranks the lower limits: the window fills 320 by 240 but must not grow past
        // it.
        QTest::newRow("tiny screen") << QRect(0, 0, 320, 240) << QSize(320, 240);
    }
    void comfortableWindowSize()
    {
        QFETCH(QRect, available);
        QFETCH(QSize, expected);
        QCOMPARE(ComfortableWindowSize(available), expected);
    }

    // Stored bounds that fit are kept; sizes beyond the screen shrink to it, places off every
    // screen move onto the primary one.
    void fitToScreens_data()
    {
        QTest::addColumn<QList<int>>("stored"); // left, top, width, height
        QTest::addColumn<QRect>("expected");
        const int big = std::numeric_limits<int>::max();
        QTest::newRow("fits") << QList<int>{40, 30, 700, 480} << QRect(40, 30, 700, 480);
        // The right edge is at 1000 + 700 = 1700, past the 1280 of the primary screen. A window
        // that is still partly visible keeps its place.
        QTest::newRow("partly off the right edge")
            << QList<int>{1000, 100, 700, 480} << QRect(1000, 100, 700, 480);
        QTest::newRow("on the second screen")
            << QList<int>{1400, 100, 700, 480} << QRect(1400, 100, 700, 480);
        QTest::newRow("100000 wide and high") << QList<int>{0, 0, 100000, 100000} << QRect(0, 0, 1280, 800);
        // Left plus width does not fit in an int here, so the right edge cannot be had from a
        // plain int sum.
        QTest::newRow("largest int") << QList<int>{big, big, big, big} << QRect(0, 0, 1280, 800);
        // The window is pushed back only as far as needed, into the lower right corner of the
        // primary screen: 1280 - 700 = 580 and 800 - 480 = 320.
        QTest::newRow("off every screen") << QList<int>{99999, 99999, 700, 480} << QRect(580, 320, 700, 480);
        QTest::newRow("far to the upper left") << QList<int>{-big, -99999, 700, 480} << QRect(0, 0, 700, 480);
        QTest::newRow("too small") << QList<int>{10, 10, 1, 0} << QRect(10, 10, 300, 200);
    }
    void fitToScreens()
    {
        QFETCH(QList<int>, stored);
        QFETCH(QRect, expected);
        // The first rectangle plays the primary screen, the second adjoins it on the right.
        // QSize(300, 200) is the smallest size allowed, which the "too small" row ends up with.
        const QList<QRect> screens{QRect(0, 0, 1280, 800), QRect(1280, 0, 1024, 768)};
        QCOMPARE(FitToScreens(stored[0], stored[1], stored[2], stored[3], screens, QSize(300, 200)),
                 expected);
    }

    void versionText_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("text");
        // The fourth part becomes the build number; absent parts count as 0. Text that is empty,
        // not numeric or longer than four parts gives an empty result.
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
        // Neither the folder nor its parent "data" exists yet, so choosing it has to create the
        // whole path.
        const QString userData = user.filePath(u"data/Quillstep"_s);
        // A writable program folder is used as it is, with a trailing "/".
        QCOMPARE(ChooseAppFolder(program.path(), {}, userData), program.path() + u'/');
        QVERIFY(!QFileInfo::exists(userData));
        // The installed program folder, or one in which no file can be made, gives the user folder.
        QCOMPARE(ChooseAppFolder(program.path(), program.path() + u'/', userData), userData + u'/');
        QVERIFY(QFileInfo(userData).isDir());
        // A path below a plain file can never become a folder, whatever rights the test runs with,
        // which makes this a dependable stand for an unwritable place.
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
        // An empty name marks an index without a picture. The count after the loop catches names
        // that get lost, which the loop alone would skip silently.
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
            // An existing resource may still fail to render, so the picture is really drawn at 16
            // by 16.
            const QPixmap pixmap = QIcon(file).pixmap(16, 16);
            QVERIFY2(!pixmap.isNull(), qPrintable(file));
        }
        QVERIFY(!ServicePicture(3).isNull());
        // Index 27 has a picture and 22 has none; the latter must give a null pixmap.
        QVERIFY(!MenuPicture(27).isNull());
        QVERIFY(MenuPicture(22).isNull());
    }
};

// Pixmaps need a GUI application object, which this macro creates before it runs the tests.
QTEST_MAIN(TestShellParts)
#include "tst_shell_parts.moc"
