#include "gui/widgets/Pictures.h"

#include <QFile>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// The theme's picture, else the program's own. The own picture is made only when the theme has
// none: a picture made from an SVG file reads and checks the whole file at once.
QIcon Themed(const QString &name, const QString &fallback)
{
    QIcon themed = QIcon::fromTheme(name);
    if (!themed.isNull() && !themed.availableSizes().isEmpty())
        return themed;
    return QFile::exists(fallback) ? QIcon(fallback) : themed;
}

QIcon Themed(const QString &name)
{
    return Themed(name, u":/quillstep/icons/"_s + name + u".svg"_s);
}

} // namespace

QString MenuPictureName(int index)
{
    switch (index) {
    case 0:
        return u"document-new"_s;
    case 1:
        return u"document-save"_s;
    case 2:
        return u"document-open"_s;
    case 3:
        return u"mail-send"_s;
    case 4:
        return u"document-send"_s;
    case 5:
        return u"format-text-bold"_s;
    case 6:
        return u"format-text-italic"_s;
    case 7:
        return u"format-text-underline"_s;
    case 8:
        return u"format-list-unordered"_s;
    case 9:
        return u"format-list-ordered"_s;
    case 10:
        return u"format-justify-left"_s;
    case 11:
        return u"format-justify-center"_s;
    case 12:
        return u"format-justify-right"_s;
    case 13:
        return u"format-justify-fill"_s;
    case 14:
        return u"insert-link"_s;
    case 15:
        return u"insert-image"_s;
    case 16:
        return u"edit-cut"_s;
    case 17:
        return u"edit-copy"_s;
    case 18:
        return u"edit-paste"_s;
    case 19:
        return u"edit-undo"_s;
    case 20:
        return u"edit-redo"_s;
    case 21:
        return u"help-about"_s;
    case 23:
        return u"tools-check-spelling"_s;
    case 30:
        return u"document-save-as"_s;
    case 43:
        return u"application-exit"_s;
    default:
        return {};
    }
}

QIcon Picture(const QString &name)
{
    if (name.isEmpty())
        return {};
    // The two post pictures are the program's own: desktop themes draw them in grey, which reads
    // as a disabled command.
    if (name == u"mail-send"_s || name == u"document-send"_s)
        return QIcon(u":/quillstep/icons/"_s + name + u".svg"_s);
    return Themed(name);
}

QIcon MenuPicture(int index)
{
    if (index >= 24 && index <= 29)
        return ServicePicture(index - 24);
    return Picture(MenuPictureName(index));
}

QIcon ServicePicture(int type)
{
    if (type < 0 || type > 5)
        type = 4; // unknown kinds show as a custom server
    return QIcon(u":/quillstep/icons/service-%1.svg"_s.arg(type));
}

QIcon ProgramPicture()
{
    return Themed(u"quillstep"_s);
}

static void RegisterPictures()
{
    // The pictures live in the static GUI library; register them explicitly.
    Q_INIT_RESOURCE(quillstep);
}

void PrepareIconTheme()
{
    static const bool registered = (RegisterPictures(), true);
    Q_UNUSED(registered);
    // Some platform plugins (offscreen, for one) search no system folder for icon themes.
    QStringList searchPaths = QIcon::themeSearchPaths();
    const QStringList systemFolders = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                                u"icons"_s, QStandardPaths::LocateDirectory);
    for (const QString &folder : systemFolders) {
        if (!searchPaths.contains(folder))
            searchPaths.append(folder);
    }
    QIcon::setThemeSearchPaths(searchPaths);
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == u"hicolor"_s)
        QIcon::setFallbackThemeName(u"Adwaita"_s);
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(u"Adwaita"_s);
}
