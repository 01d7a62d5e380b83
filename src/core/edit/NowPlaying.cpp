/*
 * Asks the players on a bus, one after another, for their properties and turns the first playing
 * one into a line of text. The calls block, so silent players can add up to timeoutMs each to the
 * wait. Values pass through the unwrapping helpers first, because D-Bus may deliver them inside a
 * variant or still marshalled.
 */
#include "core/edit/NowPlaying.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QStringList>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace {

const QString PlayerPrefix = u"org.mpris.MediaPlayer2."_s;
const QString PlayerPath = u"/org/mpris/MediaPlayer2"_s;
const QString PlayerInterface = u"org.mpris.MediaPlayer2.Player"_s;

// A D-Bus value as Qt hands it over: plain, or still marshalled when it is a container.
QVariant Unwrap(QVariant value)
{
    if (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

QVariantMap ToMap(const QVariant &value)
{
    const QVariant v = Unwrap(value);
    // A marshalled map must be demarshalled with qdbus_cast; toMap alone would give an empty map
    // for it.
    if (v.userType() == qMetaTypeId<QDBusArgument>())
        return qdbus_cast<QVariantMap>(v.value<QDBusArgument>());
    return v.toMap();
}

// xesam:artist is a list of names; some players send a single string.
QString Artist(const QVariant &value)
{
    const QVariant v = Unwrap(value);
    if (v.userType() == qMetaTypeId<QDBusArgument>())
        return qdbus_cast<QStringList>(v.value<QDBusArgument>()).join(u", "_s);
    if (v.userType() == QMetaType::QStringList)
        return v.toStringList().join(u", "_s);
    return v.toString();
}

} // namespace

QString StripWinampSuffix(const QString &title)
{
    QString result = title;
    // Only the suffix itself goes: "Song - Winamp" becomes "Song " with its space kept.
    result.remove(u"- Winamp"_s, Qt::CaseSensitive);
    return result;
}

TNowPlaying QueryNowPlaying(const QDBusConnection &bus, int timeoutMs)
{
    TNowPlaying result;
    if (!bus.isConnected() || !bus.interface())
        return result;
    QStringList players;
    const QDBusReply<QStringList> names = bus.interface()->registeredServiceNames();
    if (names.isValid())
        for (const QString &name : names.value())
            if (name.startsWith(PlayerPrefix))
                players.append(name);
    if (players.isEmpty())
        return result;
    // Sorting makes the choice between several playing players independent of the order in which
    // the bus lists them.
    players.sort();

    // Players exist from here on, so even if none of them answers the result is NotPlaying, not
    // NotRunning.
    result.kind = TNowPlaying::NotPlaying;
    for (const QString &player : std::as_const(players)) {
        QDBusMessage call = QDBusMessage::createMethodCall(player, PlayerPath,
                                                           u"org.freedesktop.DBus.Properties"_s, u"GetAll"_s);
        call << PlayerInterface;
        const QDBusMessage reply = bus.call(call, QDBus::Block, timeoutMs);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            continue;
        const QVariantMap properties = ToMap(reply.arguments().constFirst());
        // A missing status reads as an empty string and so counts as not playing.
        if (Unwrap(properties.value(u"PlaybackStatus"_s)).toString() != u"Playing"_s)
            continue;
        const QVariantMap metadata = ToMap(properties.value(u"Metadata"_s));
        const QString artist = Artist(metadata.value(u"xesam:artist"_s));
        const QString title = Unwrap(metadata.value(u"xesam:title"_s)).toString();
        result.kind = TNowPlaying::Playing;
        QStringList parts;
        for (const QString &part : {artist, title})
            if (!part.isEmpty())
                parts.append(part);
        // Joining only the non-empty parts avoids a stray dash; with neither artist nor title, the
        // kind is still Playing but music is empty.
        result.music = StripWinampSuffix(parts.join(u" - "_s));
        return result;
    }
    return result;
}
