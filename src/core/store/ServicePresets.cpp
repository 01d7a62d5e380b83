/*
 * Holds the endpoints and the title, mood and music markup of the known services in one constant
 * table. It is built at the first call and handed out by reference, so callers share a single copy
 * that stays valid until the program ends.
 */
#include "core/store/ServicePresets.h"

#include "core/store/BloggerAccount.h"

using namespace Qt::StringLiterals;

const std::array<TServicePreset, 6> &ServicePresets()
{
    constexpr int none = int(SupportLevel::None);
    constexpr int inTitle = int(SupportLevel::InTheTitle);
    constexpr int inBody = int(SupportLevel::InTheBody);
    // The fields are filled by position: seven for the endpoint and title support, then title
    // markup, mood and music. Mood and music have the same three types, so swapping them still
    // compiles. Geeklog, for example, puts the mood in the title between two colons and has no
    // music.
    static const std::array<TServicePreset, 6> presets{{
        {u"Blogger"_s, true, u"blogger.com"_s, PresetHosts::Blogger.toString(), u"/api/"_s,
         false, {}, {}, none, {}, {}, none, {}, {}},
        {u"Livejournal"_s, true, u"livejournal.com"_s, PresetHosts::LiveJournal.toString(), u"/interface/blogger/"_s,
         true, u"<title>"_s, u"</title>"_s, inBody, u"lj-mood:"_s, {}, inBody, u"lj-music:"_s, {}},
        {u"Modblog"_s, true, u"modblog.com"_s, PresetHosts::Modblog.toString(), u"/?remote=yes"_s,
         true, u"<title>"_s, u"</title>"_s, inBody, u"[mood]"_s, u"[/mood]"_s, inBody, u"[listening]"_s,
         u"[/listening]"_s},
        {u"Geeklog"_s, true, u"New Account"_s, PresetHosts::OwnServer.toString(), u"/blog/"_s,
         true, u"<title>"_s, u"</title>"_s, inTitle, u":"_s, u":"_s, none, {}, {}},
        {u"Custom"_s, false, u"New Account"_s, PresetHosts::OwnServer.toString(), u"/path/to/api/"_s,
         false, {}, {}, none, {}, {}, none, {}, {}},
        {u"Drupal"_s, true, u"Drupal"_s, PresetHosts::Drupal.toString(), u"/xmlrpc.php"_s,
         true, u"<title>"_s, u"</title>"_s, none, {}, {}, none, {}, {}},
    }};
    return presets;
}
