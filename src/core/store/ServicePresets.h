#pragma once

#include <QString>
#include <QStringView>

#include <array>

// Default endpoint hosts of the presets. The hosted services are reached at their own API hosts;
// a server of the user's own (Geeklog, Custom) starts with a placeholder the user replaces.
namespace PresetHosts {
inline constexpr QStringView Blogger = u"plant.blogger.com";
inline constexpr QStringView LiveJournal = u"www.livejournal.com";
inline constexpr QStringView Modblog = u"www.modblog.com";
inline constexpr QStringView Drupal = u"drupal.org";
inline constexpr QStringView OwnServer = u"blog.example.com";
} // namespace PresetHosts

// What choosing a service in "Create New Account" puts into the account fields. The position in
// ServicePresets() is the preset number, which becomes the type of an account created from it.
struct TServicePreset
{
    QString listText; // the text of the preset in the list
    bool showsIcon;   // the list shows the service's picture next to it
    QString name;
    QString host;
    QString path;
    bool titleSupport;
    QString titlePrefix;
    QString titleSufix;
    int moodSupport; // SupportLevel
    QString moodPrefix;
    QString moodSufix;
    int musicSupport; // SupportLevel
    QString musicPrefix;
    QString musicSufix;
};

inline constexpr int PresetPort = 80;

// The six presets in list order: Blogger, Livejournal, Modblog, Geeklog, Custom, Drupal.
const std::array<TServicePreset, 6> &ServicePresets();
