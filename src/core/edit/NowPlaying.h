#pragma once

#include "core/common/LogColour.h"

#include <QDBusConnection>
#include <QString>

// What the media player is doing, as far as the music field cares.
struct TNowPlaying
{
    enum Kind
    {
        NotRunning, // no media player on the session bus
        NotPlaying, // players found, none of them playing
        Playing,    // music holds the text for the music field
    };
    Kind kind = NotRunning;
    QString music;
};

// The log lines of the music button (level NowPlayingLogLevel, colour NowPlayingLogColour), in
// English; the window shows them translated (context "NowPlaying").
inline constexpr const char *NowPlayingNotRunningSource =
    QT_TRANSLATE_NOOP("NowPlaying", "No media player is running");
inline constexpr const char *NowPlayingNotPlayingSource =
    QT_TRANSLATE_NOOP("NowPlaying", "The media player is not playing");
inline const QString NowPlayingNotRunningText = QString::fromLatin1(NowPlayingNotRunningSource);
inline const QString NowPlayingNotPlayingText = QString::fromLatin1(NowPlayingNotPlayingSource);
inline constexpr int NowPlayingLogLevel = 255;
inline constexpr TLogColour NowPlayingLogColour = TLogColour::Value1;

// The player's title with every "- Winamp" removed (exact case); nothing else changes.
QString StripWinampSuffix(const QString &title);

// Asks the media players on the bus (MPRIS: the names "org.mpris.MediaPlayer2.*") what they are
// playing. The first player, in name order, whose PlaybackStatus is "Playing" gives the music:
// "Artist - Title" (or the title alone when it names no artist), passed through StripWinampSuffix.
// Each player gets timeoutMs to answer; one that does not answer counts as not playing.
TNowPlaying QueryNowPlaying(const QDBusConnection &bus = QDBusConnection::sessionBus(), int timeoutMs = 1000);
