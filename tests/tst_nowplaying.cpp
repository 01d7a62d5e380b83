// Now-playing capture against small MPRIS players that the test puts on a private session bus
// (the test runs inside its own dbus-run-session).

#include "core/edit/NowPlaying.h"

#include "peers/MprisPlayer.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QtTest>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

// Describes one player for a data row: the bus name it takes, its playback status and its MPRIS
// metadata map.
struct PlayerSetup
{
    QString busName;
    QString status;
    QVariantMap metadata;
};
// Test columns are stored by meta-type, so the vector used as a column type in players_data() has
// to be declared as one.
Q_DECLARE_METATYPE(PlayerSetup)
Q_DECLARE_METATYPE(std::vector<PlayerSetup>)

class TestNowPlaying : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void winampRule_data();
    void winampRule();
    void players_data();
    void players();
};

// Qt Test runs this first and skips the other tests if it fails, so a missing bus is reported once
// here and not as a wrong result in each player row.
void TestNowPlaying::initTestCase()
{
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "the test needs a (private) session bus");
    // These checks pin the exact log level, colour and message texts, so changing one of those
    // constants has to be matched here.
    QCOMPARE(NowPlayingLogLevel, 255);
    QCOMPARE(LogColourRgb(NowPlayingLogColour), 0x010000u); // colour value 1
    QCOMPARE(NowPlayingNotRunningText, u"No media player is running"_s);
    QCOMPARE(NowPlayingNotPlayingText, u"The media player is not playing"_s);
}

// The rule cuts out "- Winamp" and leaves the blank before it, so "Song - Winamp" becomes "Song "
// with a trailing blank.
void TestNowPlaying::winampRule_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("music");
    QTest::newRow("suffix removed, blank kept") << u"Song - Winamp"_s << u"Song "_s;
    // Not only a suffix: both occurrences go. The blanks on either side of the first one remain,
    // hence two blanks between A and B.
    QTest::newRow("removed twice") << u"A - Winamp B - Winamp"_s << u"A  B "_s;
    QTest::newRow("case must match") << u"Song - WINAMP"_s << u"Song - WINAMP"_s;
    QTest::newRow("number in front stays") << u"12. Artist - Song - Winamp"_s << u"12. Artist - Song "_s;
    QTest::newRow("nothing to remove") << u"Artist - Song"_s << u"Artist - Song"_s;
}

void TestNowPlaying::winampRule()
{
    QFETCH(QString, title);
    QFETCH(QString, music);
    QCOMPARE(StripWinampSuffix(title), music);
}

// Each row lists the players to start, then the expected kind and text. The kind is stored as an
// int, which needs no meta-type declaration for the enum.
void TestNowPlaying::players_data()
{
    QTest::addColumn<std::vector<PlayerSetup>>("players");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("music");

    const QVariantMap song{{u"xesam:title"_s, u"Blue Monday"_s},
                           {u"xesam:artist"_s, QStringList{u"New Order"_s}}};
    const QVariantMap noArtist{{u"xesam:title"_s, u"Blue Monday"_s}};
    // An artist entry that is present but empty must give the same result as no entry: the title
    // alone, without a leading " - ".
    const QVariantMap emptyArtist{{u"xesam:title"_s, u"Blue Monday"_s}, {u"xesam:artist"_s, QStringList()}};
    const QVariantMap twoArtists{{u"xesam:title"_s, u"Under Pressure"_s},
                                 {u"xesam:artist"_s, QStringList{u"Queen"_s, u"David Bowie"_s}}};
    // The artist is normally a list of strings; this map holds a plain string, which must be
    // accepted too.
    const QVariantMap stringArtist{{u"xesam:title"_s, u"Song"_s}, {u"xesam:artist"_s, u"Solo"_s}};
    const QVariantMap winampTitle{{u"xesam:title"_s, u"Song - Winamp"_s}};

    QTest::newRow("absent") << std::vector<PlayerSetup>{} << int(TNowPlaying::NotRunning) << QString();
    // The status is "Playing" and the metadata is complete, so only the bus name, which lacks the
    // org.mpris.MediaPlayer2 prefix, can rule this service out.
    QTest::newRow("other services are no players")
        << std::vector<PlayerSetup>{{u"org.example.MediaPlayer2.fake"_s, u"Playing"_s, song}}
        << int(TNowPlaying::NotRunning) << QString();
    QTest::newRow("paused") << std::vector<PlayerSetup>{{u"org.mpris.MediaPlayer2.test"_s, u"Paused"_s, song}}
                            << int(TNowPlaying::NotPlaying) << QString();
    // Players exist but none is playing, which is reported differently from having no player at
    // all. The stopped one has no metadata.
    QTest::newRow("stopped and paused")
        << std::vector<PlayerSetup>{{u"org.mpris.MediaPlayer2.a"_s, u"Stopped"_s, {}},
                                    {u"org.mpris.MediaPlayer2.b"_s, u"Paused"_s, song}}
        << int(TNowPlaying::NotPlaying) << QString();
    QTest::newRow("playing") << std::vector<PlayerSetup>{{u"org.mpris.MediaPlayer2.test"_s, u"Playing"_s,
                                                          song}}
                             << int(TNowPlaying::Playing) << u"New Order - Blue Monday"_s;
    QTest::newRow("no artist") << std::vector<PlayerSetup>{{u"org.mpris.MediaPlayer2.test"_s, u"Playing"_s,
                                                            noArtist}}
                               << int(TNowPlaying::Playing) << u"Blue Monday"_s;
    QTest::newRow("empty artist list")
        << std::vector<PlayerSetup>{{u"org.mpris.MediaPlayer2.test"_s, u"Playing"_s, emptyArtist}}
        << int(TNowPlaying::Playing) << u"Blue Monday"_s;
    // Artists are joined with ", " in list order, and " - " separates them from the title.
    QTest::newRow("two artists") << std::vector<PlayerSetup>{{u"org.mpris.MediaPlayer2.test"_s, u"Playing"_s,
                                                              twoArtists}}
                                 << int(TNowPlaying::Playing) << u"Queen, David Bowie - Under Pressure"_s;
    QTest::newRow("artist as one string")
        << std::vector<PlayerSetup>{{u"org.mpris.MediaPlayer2.test"_s, u"Playing"_s, stringArtist}}
        << int(TNowPlaying::Playing) << u"Solo - Song"_s;
    // Shows that the query applies the Winamp rule to its result, trailing blank included.
    QTest::newRow("winamp rule applied")
        << std::vector<PlayerSetup>{{u"org.mpris.MediaPlayer2.test"_s, u"Playing"_s, winampTitle}}
        << int(TNowPlaying::Playing) << u"Song "_s;
    // The paused player is started first and also sorts first by name, so a query that looked only
    // at the first player would report NotPlaying.
    QTest::newRow("the playing one of two")
        << std::vector<PlayerSetup>{{u"org.mpris.MediaPlayer2.aaa"_s, u"Paused"_s, twoArtists},
                                    {u"org.mpris.MediaPlayer2.zzz"_s, u"Playing"_s, song}}
        << int(TNowPlaying::Playing) << u"New Order - Blue Monday"_s;
}

void TestNowPlaying::players()
{
    QFETCH(std::vector<PlayerSetup>, players);
    QFETCH(int, kind);
    QFETCH(QString, music);

    // Owns the players until the slot returns, so they are still there while the query runs.
    std::vector<std::unique_ptr<RunningPlayer>> running;
    for (const PlayerSetup &setup : players) {
        running.push_back(std::make_unique<RunningPlayer>(setup.busName, setup.status, setup.metadata));
        // Without this check, a player that failed to get on the bus would look like a wrong
        // answer from the query.
        QVERIFY2(running.back()->registered(), qPrintable(setup.busName));
    }
    // Must come after the loop, since the query reports on the players present at that moment.
    const TNowPlaying result = QueryNowPlaying();
    QCOMPARE(int(result.kind), kind);
    QCOMPARE(result.music, music);
}

// Runs with a QCoreApplication, so this test needs a session bus but no display.
QTEST_GUILESS_MAIN(TestNowPlaying)
#include "tst_nowplaying.moc"
