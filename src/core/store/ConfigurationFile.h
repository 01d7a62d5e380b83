#pragma once

#include "core/store/BloggerAccount.h"
#include "core/store/CredentialStore.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// The general settings of the main window.
struct AppSettings
{
    int logLevel = 0;
    bool loadOnStart = false;
    bool newOnPost = false;
    bool proxyUse = false;
    QString proxyHost;
    int proxyPort = 80;
    bool basicAuthUse = false;
    QString basicAuthUsername;
    QString basicAuthPassword;
    // As tbloggeraccount::passwordUnread, for the proxy's password. Never stored.
    bool basicAuthPasswordUnread = false;
    // As tbloggeraccount::passwordInFile, for the proxy's password.
    TPasswordText basicAuthPasswordInFile;
    QString dictionary;
    // A picture put into the entry whose longest side is over pictureLongestSide pixels is offered
    // to be scaled down to it, as a JPEG copy of pictureJpegQuality (0 to 100).
    int pictureLongestSide = DefaultPictureLongestSide;
    int pictureJpegQuality = DefaultPictureJpegQuality;
    // How many calls of a run go to one server (host and port) at the same time; 1 also makes a
    // run talk to one server at a time, one blog after another.
    int callsPerServer = DefaultCallsPerServer;

    static constexpr int DefaultCallsPerServer = 4;
    static constexpr int DefaultPictureLongestSide = 2048;
    static constexpr int DefaultPictureJpegQuality = 85;

    // The editor's zoom in steps from its normal size (0), and the drafts last opened or saved,
    // newest first. Both are written only when they hold something.
    int editorZoom = 0;
    QStringList recentDrafts;
    static constexpr int MaxRecentDrafts = 10;
    // The preview shown beside the editor, and the widths of the editor and the preview there
    // (empty until the user moves the divider). Written only when on or moved.
    bool previewBeside = false;
    QList<int> previewBesideSizes;
};

// The main window's outer bounds in pixels. `read` tells whether a stored GUI element was found
// (the window is then shown at these bounds instead of centred at its design size).
struct TWindowBounds
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool read = false;
};

// One band of the editor's tool area: position among the bands, width, starts a new row.
// `read` tells whether the file held this band.
struct TBandLayout
{
    int index = 0;
    int width = 0;
    bool breakLine = false;
    bool read = false;
};

// The four stored flags of the spell checker.
struct TSpellFlags
{
    bool autoSpellCheck = false;         // "auto"
    bool ignoreSingleChars = false;      // "ignoresingle"
    bool ignoreWordsWithNumbers = false; // "ignorenumbers"
    bool trimApostrophes = false;        // "trim"
};

// The key an account's saved password is kept under: its host, port, path and user name.
TCredentialKey PasswordKey(const tbloggeraccount &account);

// A saved password the file did not hold as text: it is looked up in the credential store under
// `key`. `what` names its owner in messages ("account \"Mine\"", "the proxy").
struct TPasswordLookup
{
    TCredentialKey key;
    QString what;
    tbloggeraccount *account = nullptr; // whose password it is; null: the proxy's
};

// Everything the configuration file holds, as a plain value: the main window fills it before
// writing and applies it after reading.
struct TConfiguration
{
    AppSettings settings;
    TWindowBounds window;
    TBandLayout buttonsbar; // band of the tool bar
    TBandLayout titlebar;   // band of the title box
    TBandLayout stuffbar;   // band of the mood-and-music panel
    // The band of categories, tags, excerpt and publish date shown or hidden, as the user last
    // chose; unset (and not written) until the user chooses, so older files stay as they are.
    std::optional<bool> fieldsbarShown;
    TSpellFlags spelling;
    bool dictionaryRead = false;      // set by reading a dictionary element
    bool addressBookNotEmpty = false; // written as an empty AddressBook element
    QStringList styleSheet;           // lines of "style.css", written first by WriteConfiguration
    bool styleSheetKept = false;      // "style.css" is left as it is (it could not be read)
    // Set by reading: why the file could not be read to its end; empty when it was. What came
    // before the fault has taken effect.
    QString readFault;
    std::vector<std::unique_ptr<tbloggeraccount>> accounts;
    // Filled by ReadConfigurationLeavingPasswords only: the passwords still to be looked up.
    std::vector<TPasswordLookup> passwordLookups;
    // Filled by every reader: the saved passwords the file holds as text (accounts in file order,
    // then the proxy). They stay there until the keyring takes them.
    std::vector<TPasswordLookup> passwordsInFile;
    // For the writer: the keys of accounts deleted since the last write. Each saved password is
    // removed from the store unless an account written still uses its key.
    std::vector<TCredentialKey> deletedAccountKeys;
};

// Reads the configuration file into `config`. Values the file does not hold keep what `config`
// held (the defaults, or the window's current bounds); accounts are appended. A file that cannot
// be read counts as empty and malformed XML is not reported: everything before the fault takes
// effect, and `config.readFault` tells what stopped the reading. Saved passwords are fetched from `store`
// (may be null: no store). Returns messages about passwords that could not be fetched because the store could
// not be reached.
QStringList ReadConfiguration(const QString &fileName, TConfiguration &config, ICredentialStore *store);
// The same for the file's bytes, already read.
QStringList ReadConfigurationBytes(const QByteArray &bytes, TConfiguration &config, ICredentialStore *store);
// Reads the file as ReadConfiguration does, without asking any store: the saved passwords the file
// does not hold are listed in `config.passwordLookups` (accounts in file order, then the proxy), for
// FetchSavedPasswords to look up later.
void ReadConfigurationLeavingPasswords(const QString &fileName, TConfiguration &config);
// Looks the listed passwords up in `store` (null: no store, nothing is looked up): an account's
// goes to its `password`, the proxy's to `settings.basicAuthPassword`; none found leaves it empty.
// An account without an item of its own gets the one earlier versions shared among the accounts
// with its host and user name.
// Once the store cannot be reached it is not asked again. Returns a message per password that could
// not be fetched because the store could not be reached.
QStringList FetchSavedPasswords(const std::vector<TPasswordLookup> &lookups, AppSettings &settings,
                                ICredentialStore *store);

// Writes `styleSheetFileName` (the style sheet lines, unless `config.styleSheetKept`) and then the
// configuration file, each replaced atomically. An empty style sheet is written only where the file
// already exists. Saved passwords go to `store`, never into the file; only a password that the file
// read at start held as text, and that is unchanged, is written back as that text when `store`
// cannot take it (no message then: it is not lost). The item earlier versions shared among the
// accounts with one host and user name is removed once every such account that saves its password
// has its own item (it stays while one of them could not be written), and so are the items of
// `config.deletedAccountKeys` no account written uses. Throws EFileError
// ("Cannot create file ...") when a file cannot be written; when the style sheet fails, the
// configuration file is not written either. Returns messages about passwords that could not be
// saved (the store could not be reached, or `store` is null); they stay only in memory.
QStringList WriteConfiguration(const QString &fileName, const TConfiguration &config, ICredentialStore *store,
                               const QString &styleSheetFileName = QStringLiteral("style.css"));

// Writes the style sheet lines, replacing the file; an empty style sheet is written only where the
// file already exists. Throws EFileError ("Cannot create file ...").
void WriteStyleSheet(const QString &fileName, const QStringList &lines);

// The style sheet lines; a missing file gives no lines. Throws EFileError ("Cannot open file ...")
// when the file exists but cannot be read.
QStringList LoadStyleSheet(const QString &fileName = QStringLiteral("style.css"));
