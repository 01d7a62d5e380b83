#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// Where mood and music go in a rendered entry; the numbers are stored in the configuration file.
enum class SupportLevel : int
{
    None = 0,
    InTheTitle = 1,
    InTheBody = 2
};

// The preset an account was created from; only used as a picture index.
enum class ServiceKind : int
{
    Blogger = 0,
    Livejournal = 1,
    Modblog = 2,
    Geeklog = 3,
    Custom = 4,
    Drupal = 5
};

// The XML-RPC interface an account's endpoint is spoken to with: the documented Blogger one, the
// MetaWeblog one with the Movable Type extensions, or WordPress's own. The configuration file
// holds it only when it is not Blogger, so older files read and write back unchanged.
enum class BlogInterface : int
{
    Blogger = 0,
    MetaWeblog = 1,
    WordPress = 2
};

// The interface's name as the configuration file holds it ("metaweblog", "wordpress"; Blogger's is
// never written), and back: a name that is none of them (any letter case) reads as Blogger.
QString InterfaceName(BlogInterface blogInterface);
BlogInterface InterfaceNamed(const QString &name);

// One blog of an account, as last fetched from the service.
class TBlog
{
public:
    QString blogid;
    QString blogName;
    QString url;
    int accountIndex = 0;
    // The blog's category names as fetched with the blog list, on an interface that has them;
    // categoriesKnown stays false when they were not fetched or could not be read.
    QStringList categories;
    bool categoriesKnown = false;
};

// A saved password that an older configuration file held as text inside its password element, with
// that text exactly as the file had it. While the keyring cannot take the password it goes back
// into the file in this form, so the next run still has it.
struct TPasswordText
{
    QString password; // the password the text gave
    QString text;     // the element's content as stored (entities and blanks untouched)

    // Whether `current` is still that password: a password changed during the run never goes
    // into the file.
    bool Holds(const QString &current) const
    {
        return !text.isEmpty() && !current.isEmpty() && current == password;
    }
};

// An entry's title and body with the account's mood and music placed in them, before the title
// prefix and suffix apply.
struct TFormattedParts
{
    QString title;
    QString body;
};

// One blog account on one service: endpoint, login and how title, mood and music are shaped.
class tbloggeraccount
{
public:
    tbloggeraccount(const QString &host, int port, const QString &uri, const QString &username);

    void SetMood(int support, const QString &prefix, const QString &sufix);
    void SetMusic(int support, const QString &prefix, const QString &sufix);
    void SetTitle(int support, const QString &prefix, const QString &sufix);

    // The account's <account> element for the configuration file. `passwordText` goes inside a saved
    // password's element as it is; empty (the usual case) leaves the element empty, the password
    // being in the keyring.
    QString ToXml(const QString &passwordText = QString()) const;

    // The content this account receives for an entry (see core/publish/Rendering.h).
    QString FormatEntry(const QString &title, const QString &body, const QString &mood,
                        const QString &music) const;
    // The same placing of mood and music, title and body kept apart and the title not wrapped: for
    // an interface that sends the title in a field of its own.
    TFormattedParts FormatParts(const QString &title, const QString &body, const QString &mood,
                                const QString &music) const;

    QString name;
    QString username;
    QString password;
    // Set when the saved password could not be read from the keyring this run: saving an empty
    // password then leaves the keyring's as it is instead of erasing it. Never stored.
    bool passwordUnread = false;
    // Set when the server refused the password: the next call asks for it again, and saving leaves
    // the keyring's password as it is until a call with the new one succeeds. Never stored.
    bool passwordRefused = false;
    // Set when the file held the saved password as text. Never written as it is; see TPasswordText.
    TPasswordText passwordInFile;
    QString host;
    QString uri;
    QString musicPrefix;
    QString musicSufix;
    QString moodPrefix;
    QString moodSufix;
    QString titlePrefix;
    QString titleSufix;
    int port = 0;
    int musicSupport = 0;
    int moodSupport = 0;
    int titleSupport = 0;
    int type = 0;
    BlogInterface blogInterface = BlogInterface::Blogger;
    bool savePassword = false;
    std::vector<std::unique_ptr<TBlog>> blogs;
};

// Entity escaping of text written into the program's XML files. Characters that XML 1.0 cannot
// carry (controls other than tab and line ends, lone surrogates, U+FFFE, U+FFFF) are left out.
QString XmlEscape(const QString &text);
// The text without the characters XML 1.0 cannot carry (not even as character references), which
// would make the whole file unreadable; a text without any comes back as it is.
QString WithoutUncarriedCharacters(const QString &text);
