#include "core/store/ConfigurationFile.h"

#include "core/common/FileError.h"
#include "core/common/TextFile.h"
#include "core/store/CredentialStore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// ---- value conversions ------------------------------------------------------------------------

// A signed decimal integer; anything else counts as missing.
std::optional<int> ToInt(const QString &value)
{
    bool ok = false;
    const int number = value.toInt(&ok, 10);
    return ok ? std::optional<int>(number) : std::nullopt;
}

// "true"/"false" in any letter case, or a number (zero is false); anything else is no value.
std::optional<bool> ToBool(const QString &value)
{
    const QString text = value.trimmed();
    if (text.compare(u"true"_s, Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(u"false"_s, Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (ok && std::isfinite(number))
        return number != 0.0;
    return std::nullopt;
}

// Leading and trailing blanks, tabs and line breaks removed, inner runs of them made one blank.
QString NormaliseWhiteSpace(const QString &text)
{
    const auto isBlank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    QString result;
    result.reserve(text.size());
    bool pendingBlank = false;
    for (const QChar c : text) {
        if (isBlank(c)) {
            pendingBlank = !result.isEmpty();
            continue;
        }
        if (pendingBlank)
            result += u' ';
        pendingBlank = false;
        result += c;
    }
    return result;
}

// ---- reading ----------------------------------------------------------------------------------

// The account being read, between an <account> start tag and its end tag.
struct TPendingAccount
{
    QString name, host, uri, username, password;
    int port = 80;
    int moodSupport = 0, musicSupport = 0, titleSupport = 0;
    int type = 0;
    BlogInterface blogInterface = BlogInterface::Blogger;
    QString moodPrefix, moodSufix, musicPrefix, musicSufix, titlePrefix, titleSufix;
    bool save = false;
    TPasswordText passwordText; // the password element's text as stored, when it gave the password
};

class TConfigurationReader
{
public:
    explicit TConfigurationReader(TConfiguration &config) : m_config(config) {}

    // Reads the text; the saved passwords it does not hold end up in `config.passwordLookups`.
    void Read(const QString &text);

private:
    void Start(const QString &name, const QXmlStreamAttributes &attributes);
    void Text(const QString &text);
    void End(const QString &name);
    QString Parent() const { return m_stack.size() >= 2 ? m_stack.at(m_stack.size() - 2) : QString(); }

    TConfiguration &m_config;
    QStringList m_stack; // upper-cased names of the open elements, innermost last
    QString m_lastTag;   // upper-cased name of the tag read last (start or end)
    TPendingAccount m_pending;
    // The content of the password element that ends now, exactly as the file holds it, and whether
    // its text gave a password.
    QString m_passwordContent;
    bool m_passwordTextRead = false;
    bool m_proxyPasswordRead = false; // the file gave the proxy's password as text
};

// Minimal escaping for a password whose element's stored text could not be taken from the file
// (the reader stopped before its end tag): reads back as the same password.
QString PasswordElementText(const QString &password)
{
    QString text = password;
    return text.replace(u'&', u"&amp;"_s).replace(u'<', u"&lt;"_s).replace(u'>', u"&gt;"_s);
}

void TConfigurationReader::Read(const QString &text)
{
    QXmlStreamReader xml(text);
    xml.setNamespaceProcessing(false);

    // Text may arrive in several pieces; it is one text part until the next tag or other markup.
    QString pendingText;
    bool havePendingText = false;
    const auto flushText = [&] {
        if (!havePendingText)
            return;
        const QString normalised = NormaliseWhiteSpace(pendingText);
        pendingText.clear();
        havePendingText = false;
        if (!normalised.isEmpty())
            Text(normalised);
    };

    qint64 passwordContentStart = -1; // where the content of the open password element starts
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::Characters && !xml.isCDATA()) {
            pendingText += xml.text();
            havePendingText = true;
            continue;
        }
        flushText();
        if (token == QXmlStreamReader::StartElement) {
            const QString name = xml.qualifiedName().toString().trimmed().toUpper();
            if (name == u"PASSWORD")
                passwordContentStart = xml.characterOffset();
            Start(name, xml.attributes());
        } else if (token == QXmlStreamReader::EndElement) {
            const QString name = xml.qualifiedName().toString().trimmed().toUpper();
            if (name == u"PASSWORD" && passwordContentStart >= 0) {
                // The end tag is the last "<" before the reader's position.
                const qint64 endTag = text.lastIndexOf(u'<', xml.characterOffset() - 1);
                m_passwordContent = endTag >= passwordContentStart
                                        ? text.mid(passwordContentStart, endTag - passwordContentStart)
                                        : QString();
                passwordContentStart = -1;
            }
            End(name);
        } else if (token == QXmlStreamReader::Invalid) {
            break; // malformed from here on: what came before stays in effect
        }
    }
    flushText();
    // A file with nothing but blanks holds nothing that could be lost.
    if (xml.hasError() && !text.trimmed().isEmpty())
        m_config.readFault = QCoreApplication::translate("TConfiguration", "line %1, column %2: %3")
                                 .arg(QString::number(xml.lineNumber()), QString::number(xml.columnNumber()),
                                      xml.errorString());

    AppSettings &settings = m_config.settings;
    if (settings.basicAuthPassword.isEmpty() && !settings.basicAuthUsername.isEmpty())
        m_config.passwordLookups.push_back(
            {TCredentialKey::Proxy(settings.proxyHost, settings.basicAuthUsername),
             QCoreApplication::translate("TConfiguration", "the proxy"), nullptr});
    if (m_proxyPasswordRead && !settings.basicAuthPassword.isEmpty()) {
        TPasswordText &inFile = settings.basicAuthPasswordInFile;
        if (inFile.password != settings.basicAuthPassword)
            inFile = {settings.basicAuthPassword, PasswordElementText(settings.basicAuthPassword)};
        m_config.passwordsInFile.push_back(
            {TCredentialKey::Proxy(settings.proxyHost, settings.basicAuthUsername),
             QCoreApplication::translate("TConfiguration", "the proxy"), nullptr});
    }
}

void TConfigurationReader::Start(const QString &name, const QXmlStreamAttributes &attributes)
{
    m_stack.append(name);
    m_lastTag = name;

    const auto attribute = [&attributes](const QString &key) -> std::optional<QString> {
        if (!attributes.hasAttribute(key))
            return std::nullopt;
        return attributes.value(key).toString();
    };
    const auto intAttribute = [&](const QString &key) -> std::optional<int> {
        const auto value = attribute(key);
        return value ? ToInt(*value) : std::nullopt;
    };
    const auto boolAttribute = [&](const QString &key) -> std::optional<bool> {
        const auto value = attribute(key);
        return value ? ToBool(*value) : std::nullopt;
    };
    const auto setInt = [&](const QString &key, int &target) {
        if (const auto value = intAttribute(key))
            target = *value;
    };
    const auto setBool = [&](const QString &key, bool &target) {
        if (const auto value = boolAttribute(key))
            target = *value;
    };

    AppSettings &settings = m_config.settings;
    if (name == u"OPTIONS") {
        setInt(u"logLevel"_s, settings.logLevel);
        settings.loadOnStart = intAttribute(u"loadOnStart"_s) == 1;
        setBool(u"newOnPost"_s, settings.newOnPost);
        if (const auto calls = intAttribute(u"callsPerServer"_s); calls && *calls >= 1)
            settings.callsPerServer = *calls;
    } else if (name == u"GUI") {
        TWindowBounds &window = m_config.window;
        setInt(u"left"_s, window.left);
        setInt(u"top"_s, window.top);
        setInt(u"width"_s, window.width);
        setInt(u"height"_s, window.height);
        window.read = true;
    } else if (name == u"BUTTONSBAR" || name == u"TITLEBAR" || name == u"STUFFBAR") {
        TBandLayout &band = name == u"BUTTONSBAR" ? m_config.buttonsbar
                            : name == u"TITLEBAR" ? m_config.titlebar
                                                  : m_config.stuffbar;
        band.index = intAttribute(u"index"_s).value_or(0);
        band.width = intAttribute(u"width"_s).value_or(0);
        // An empty value is no value: like a missing one it gives no break.
        const auto breakValue = attribute(u"break"_s);
        if (!breakValue || breakValue->isEmpty()) {
            band.breakLine = false;
        } else if (const auto value = ToBool(*breakValue)) {
            band.breakLine = *value;
        }
        band.read = true;
    } else if (name == u"FIELDSBAR") {
        if (const auto shown = boolAttribute(u"shown"_s))
            m_config.fieldsbarShown = *shown;
    } else if (name == u"PROXY") {
        setBool(u"use"_s, settings.proxyUse);
    } else if (name == u"BASICAUTH") {
        setBool(u"use"_s, settings.basicAuthUse);
    } else if (name == u"ACCOUNT") {
        m_pending = TPendingAccount();
        if (const auto blogInterface = attribute(u"interface"_s))
            m_pending.blogInterface = InterfaceNamed(*blogInterface);
    } else if (name == u"HOST") {
        setInt(u"port"_s, Parent() == u"PROXY" ? settings.proxyPort : m_pending.port);
    } else if (name == u"MOOD") {
        m_pending.moodSupport = intAttribute(u"support"_s).value_or(0);
    } else if (name == u"MUSIC") {
        m_pending.musicSupport = intAttribute(u"support"_s).value_or(0);
    } else if (name == u"TITLE") {
        m_pending.titleSupport = intAttribute(u"support"_s).value_or(0);
    } else if (name == u"PASSWORD") {
        const auto save = attribute(u"save"_s);
        if (save && !save->isEmpty()) {
            if (const auto value = ToBool(*save))
                m_pending.save = *value;
        }
    } else if (name == u"PICTURES") {
        // Values out of range keep the defaults.
        if (const auto side = intAttribute(u"longestside"_s); side && *side > 0)
            settings.pictureLongestSide = *side;
        if (const auto quality = intAttribute(u"quality"_s); quality && *quality >= 0 && *quality <= 100)
            settings.pictureJpegQuality = *quality;
    } else if (name == u"EDITOR") {
        setInt(u"zoom"_s, settings.editorZoom);
    } else if (name == u"PREVIEWBESIDE") {
        settings.previewBeside = boolAttribute(u"shown"_s).value_or(false);
        // Two widths that are not negative, or none: anything else leaves the divider where it falls.
        QList<int> sizes;
        for (const QString &part : attribute(u"sizes"_s).value_or(QString()).split(u',')) {
            bool ok = false;
            const int size = part.trimmed().toInt(&ok);
            if (ok && size >= 0)
                sizes << size;
        }
        if (sizes.size() == 2)
            settings.previewBesideSizes = sizes;
    } else if (name == u"DICTIONARY") {
        m_config.dictionaryRead = true;
        TSpellFlags &flags = m_config.spelling;
        flags.autoSpellCheck = boolAttribute(u"auto"_s).value_or(false);
        flags.ignoreSingleChars = boolAttribute(u"ignoresingle"_s).value_or(false);
        flags.ignoreWordsWithNumbers = boolAttribute(u"ignorenumbers"_s).value_or(false);
        flags.trimApostrophes = boolAttribute(u"trim"_s).value_or(false);
    }
}

void TConfigurationReader::Text(const QString &text)
{
    const QString &element = m_lastTag;
    const QString parent = Parent();
    AppSettings &settings = m_config.settings;

    const auto inMoodMusicOrTitle = [&](QString &mood, QString &music, QString &title) -> QString * {
        if (parent == u"MOOD")
            return &mood;
        if (parent == u"MUSIC")
            return &music;
        if (parent == u"TITLE")
            return &title;
        return nullptr;
    };

    if (element == u"HOST") {
        if (parent == u"PROXY")
            settings.proxyHost = text;
        else if (parent == u"ACCOUNT")
            m_pending.host = text;
    } else if (element == u"USERNAME") {
        if (parent == u"BASICAUTH")
            settings.basicAuthUsername = text;
        else if (parent == u"ACCOUNT")
            m_pending.username = text;
    } else if (element == u"PASSWORD") {
        // Files written by earlier versions carry passwords as text; they still count.
        if (parent == u"BASICAUTH") {
            settings.basicAuthPassword = text;
            m_passwordTextRead = true;
            m_proxyPasswordRead = true;
        } else if (parent == u"ACCOUNT" && m_pending.save) {
            m_pending.password = text;
            m_passwordTextRead = true;
        }
    } else if (element == u"NAME") {
        m_pending.name = text;
    } else if (element == u"URI") {
        m_pending.uri = text;
    } else if (element == u"PREFIX") {
        if (QString *target =
                inMoodMusicOrTitle(m_pending.moodPrefix, m_pending.musicPrefix, m_pending.titlePrefix))
            *target = text;
    } else if (element == u"SUFIX") {
        if (QString *target =
                inMoodMusicOrTitle(m_pending.moodSufix, m_pending.musicSufix, m_pending.titleSufix))
            *target = text;
    } else if (element == u"TYPE") {
        m_pending.type = ToInt(text).value_or(0);
    } else if (element == u"DICTIONARY") {
        settings.dictionary = text;
    } else if (element == u"DRAFT" && parent == u"RECENTDRAFTS") {
        if (!text.isEmpty() && settings.recentDrafts.size() < AppSettings::MaxRecentDrafts)
            settings.recentDrafts += text;
    }
}

void TConfigurationReader::End(const QString &name)
{
    m_lastTag = name;
    if (name == u"PASSWORD") {
        // A password given as text is kept with its text as stored, to be written back unchanged.
        if (m_passwordTextRead && !m_passwordContent.isEmpty()) {
            if (Parent() == u"BASICAUTH")
                m_config.settings.basicAuthPasswordInFile = {m_config.settings.basicAuthPassword,
                                                             m_passwordContent};
            else if (Parent() == u"ACCOUNT")
                m_pending.passwordText = {m_pending.password, m_passwordContent};
        }
        m_passwordTextRead = false;
        m_passwordContent.clear();
    }
    if (name == u"ACCOUNT" && !m_pending.name.isEmpty() && !m_pending.host.isEmpty() &&
        !m_pending.uri.isEmpty() && !m_pending.username.isEmpty()) {
        const TPendingAccount &p = m_pending;
        auto account = std::make_unique<tbloggeraccount>(p.host, p.port, p.uri, p.username);
        account->SetMood(p.moodSupport, p.moodPrefix, p.moodSufix);
        account->SetMusic(p.musicSupport, p.musicPrefix, p.musicSufix);
        account->name = p.name;
        QString titlePrefix = p.titlePrefix;
        QString titleSufix = p.titleSufix;
        if (p.titleSupport == 1) {
            if (titlePrefix.isEmpty())
                titlePrefix = u"<title>"_s;
            if (titleSufix.isEmpty())
                titleSufix = u"</title>"_s;
        }
        account->SetTitle(p.titleSupport, titlePrefix, titleSufix);
        if (p.save) {
            // Text in the file wins; otherwise the password is looked up in the store.
            account->password = p.password;
            TPasswordLookup lookup{
                PasswordKey(*account),
                QCoreApplication::translate("TConfiguration", "account \"%1\"").arg(p.name), account.get()};
            if (p.password.isEmpty()) {
                m_config.passwordLookups.push_back(std::move(lookup));
            } else {
                account->passwordInFile = p.passwordText.password == p.password
                                              ? p.passwordText
                                              : TPasswordText{p.password, PasswordElementText(p.password)};
                m_config.passwordsInFile.push_back(std::move(lookup));
            }
            account->savePassword = true;
        }
        // The type is a picture index only; every account keeps its own, saved password or not.
        account->type = p.type;
        account->blogInterface = p.blogInterface;
        m_config.accounts.push_back(std::move(account));
    }
    if (!m_stack.isEmpty())
        m_stack.removeLast();
}

// ---- writing ----------------------------------------------------------------------------------

QString Flag(bool value)
{
    return value ? u"-1"_s : u"0"_s;
}

class TPasswordSaver
{
public:
    explicit TPasswordSaver(ICredentialStore *store) : m_store(store) {}

    // Whether the store took the password. `keptInFile`: the caller writes it back into the file
    // when not, so that is no problem to report.
    bool Save(const TCredentialKey &key, const QString &password, const QString &what,
              bool keptInFile = false)
    {
        if (m_store && m_reachable) {
            const TCredentialResult result = m_store->WritePassword(key, password);
            if (result.Ok())
                return true;
            m_reachable = false;
            m_reason = result.error;
        } else if (!m_store) {
            m_reason = QCoreApplication::translate("TConfiguration", "no keyring");
        }
        if (!keptInFile)
            m_problems.append(
                QCoreApplication::translate("TConfiguration",
                                            "The password of %1 could not be saved to the keyring: %2")
                    .arg(what, m_reason));
        return false;
    }

    // Removes the saved password of a deleted account.
    void Remove(const TCredentialKey &key)
    {
        if (m_store && m_reachable) {
            const TCredentialResult result = m_store->DeletePassword(key);
            if (result.status != TCredentialResult::Status::Unavailable)
                return;
            m_reachable = false;
            m_reason = result.error;
        }
        m_problems.append(
            QCoreApplication::translate("TConfiguration",
                                        "The saved password of a deleted account (user %1 at %2) could "
                                        "not be removed from the keyring: %3")
                .arg(key.username, key.host,
                     m_store ? m_reason : QCoreApplication::translate("TConfiguration", "no keyring")));
    }

    // An account that saves its password reads `shared` (the item earlier versions kept it in)
    // unless `moved`: it has its own item now.
    void NoteSharedItem(const TCredentialKey &shared, bool moved)
    {
        for (auto &[key, allMoved] : m_sharedItems) {
            if (key == shared) {
                allMoved = allMoved && moved;
                return;
            }
        }
        m_sharedItems.emplace_back(shared, moved);
    }

    // Removes the shared items no account reads any more. One that cannot be removed stays
    // without harm: it is only read for an account without an item of its own.
    void RemoveMovedSharedItems()
    {
        for (const auto &[key, allMoved] : m_sharedItems) {
            if (!allMoved || !m_store || !m_reachable)
                continue;
            if (m_store->DeletePassword(key).status == TCredentialResult::Status::Unavailable)
                m_reachable = false;
        }
    }

    QStringList problems() const { return m_problems; }

private:
    ICredentialStore *m_store;
    bool m_reachable = true;
    QString m_reason;
    QStringList m_problems;
    std::vector<std::pair<TCredentialKey, bool>> m_sharedItems; // and whether every reader moved
};

} // namespace

TCredentialKey PasswordKey(const tbloggeraccount &account)
{
    return TCredentialKey::Account(account.host, account.port, account.uri, account.username);
}

void ReadConfigurationLeavingPasswords(const QString &fileName, TConfiguration &config)
{
    QString text;
    try {
        // A missing file is an empty one, not a damaged one.
        if (QFileInfo::exists(fileName))
            text = TextFile::ReadText(fileName);
    } catch (const EFileError &error) {
        // A file that cannot be read counts as empty.
        config.readFault = error.Message();
    }
    TConfigurationReader(config).Read(text);
}

QStringList FetchSavedPasswords(const std::vector<TPasswordLookup> &lookups, AppSettings &settings,
                                ICredentialStore *store)
{
    QStringList problems;
    if (!store)
        return problems;
    bool reachable = true;
    for (const TPasswordLookup &lookup : lookups) {
        if (!reachable) {
            // Do not wait for an unreachable store once per password.
            problems.append(QCoreApplication::translate(
                                "TConfiguration", "The password of %1 could not be read from the keyring")
                                .arg(lookup.what));
            (lookup.account ? lookup.account->passwordUnread : settings.basicAuthPasswordUnread) = true;
            continue;
        }
        TCredentialResult result = store->ReadPassword(lookup.key);
        if (result.status == TCredentialResult::Status::NotFound && lookup.key.HasSharedItem())
            result = store->ReadPassword(lookup.key.SharedItem());
        if (result.status == TCredentialResult::Status::Unavailable) {
            reachable = false;
            problems.append(QCoreApplication::translate(
                                "TConfiguration", "The password of %1 could not be read from the keyring: %2")
                                .arg(lookup.what, result.error));
        }
        QString &target = lookup.account ? lookup.account->password : settings.basicAuthPassword;
        target = result.Ok() ? result.password : QString();
        (lookup.account ? lookup.account->passwordUnread : settings.basicAuthPasswordUnread) = !reachable;
    }
    return problems;
}

QStringList ReadConfiguration(const QString &fileName, TConfiguration &config, ICredentialStore *store)
{
    ReadConfigurationLeavingPasswords(fileName, config);
    const std::vector<TPasswordLookup> lookups = std::exchange(config.passwordLookups, {});
    return FetchSavedPasswords(lookups, config.settings, store);
}

QStringList ReadConfigurationBytes(const QByteArray &bytes, TConfiguration &config, ICredentialStore *store)
{
    TConfigurationReader(config).Read(TextFile::Decode(bytes));
    const std::vector<TPasswordLookup> lookups = std::exchange(config.passwordLookups, {});
    return FetchSavedPasswords(lookups, config.settings, store);
}

QStringList WriteConfiguration(const QString &fileName, const TConfiguration &config, ICredentialStore *store,
                               const QString &styleSheetFileName)
{
    if (!config.styleSheetKept)
        WriteStyleSheet(styleSheetFileName, config.styleSheet);

    const AppSettings &s = config.settings;
    TPasswordSaver passwords(store);
    QString xml;
    const auto line = [&xml](const QString &text) {
        xml += text;
        xml += u"\r\n"_s;
    };
    const auto band = [](const QString &tag, const TBandLayout &b) {
        return u"<%1 index=\"%2\" width=\"%3\" break=\"%4\"/>"_s.arg(
            tag, QString::number(b.index), QString::number(b.width), Flag(b.breakLine));
    };

    line(u"<?xml version=\"1.0\"?>"_s);
    line(u"<Quillstep>"_s);
    // The calls per server are written only when they are not the default.
    const QString calls = s.callsPerServer == AppSettings::DefaultCallsPerServer
                              ? QString()
                              : u" callsPerServer=\"%1\""_s.arg(s.callsPerServer);
    line(u"<Options logLevel=\"%1\" loadOnStart=\"%2\" newOnPost=\"%3\"%4>"_s.arg(
        QString::number(s.logLevel), s.loadOnStart ? u"1"_s : u"0"_s, s.newOnPost ? u"1"_s : u"0"_s, calls));
    line(u"<GUI left=\"%1\" top=\"%2\" height=\"%3\" width=\"%4\">"_s.arg(
        QString::number(config.window.left), QString::number(config.window.top),
        QString::number(config.window.height), QString::number(config.window.width)));
    line(band(u"buttonsbar"_s, config.buttonsbar));
    line(band(u"titlebar"_s, config.titlebar));
    line(band(u"stuffbar"_s, config.stuffbar));
    if (config.fieldsbarShown)
        line(u"<fieldsbar shown=\"%1\"/>"_s.arg(Flag(*config.fieldsbarShown)));
    line(u"</GUI>"_s);
    line(u"<Proxy use=\"%1\">"_s.arg(Flag(s.proxyUse)));
    if (!s.proxyHost.isEmpty())
        line(u"<host port=\"%1\">%2</host>"_s.arg(QString::number(s.proxyPort), XmlEscape(s.proxyHost)));
    if (s.basicAuthUsername.isEmpty() && s.basicAuthPassword.isEmpty()) {
        line(u"<basicAuth use=\"%1\"/>"_s.arg(Flag(s.basicAuthUse)));
    } else {
        line(u"<basicAuth use=\"%1\">"_s.arg(Flag(s.basicAuthUse)));
        if (!s.basicAuthUsername.isEmpty())
            line(u"<username>%1</username>"_s.arg(XmlEscape(s.basicAuthUsername)));
        // A saved password that could not be read this run stays saved: the file keeps asking for
        // it and the keyring keeps it, unless a new one was typed. One the file held as text stays
        // there while the keyring cannot take it.
        QString passwordText;
        if (!s.basicAuthPassword.isEmpty()) {
            const bool inFile = s.basicAuthPasswordInFile.Holds(s.basicAuthPassword);
            if (!passwords.Save(TCredentialKey::Proxy(s.proxyHost, s.basicAuthUsername), s.basicAuthPassword,
                                QCoreApplication::translate("TConfiguration", "the proxy"), inFile) &&
                inFile)
                passwordText = s.basicAuthPasswordInFile.text;
        }
        if (!s.basicAuthPassword.isEmpty() || s.basicAuthPasswordUnread)
            line(u"<password>"_s + passwordText + u"</password>"_s);
        line(u"</basicAuth>"_s);
    }
    line(u"</Proxy>"_s);

    QString flags;
    if (config.spelling.autoSpellCheck)
        flags += u" auto=\"true\""_s;
    if (config.spelling.ignoreSingleChars)
        flags += u" ignoresingle=\"true\""_s;
    if (config.spelling.ignoreWordsWithNumbers)
        flags += u" ignorenumbers=\"true\""_s;
    if (config.spelling.trimApostrophes)
        flags += u" trim=\"true\""_s;
    // Escaped like every other text: a raw "<" or "&" in the name would break the rest of the file.
    line(u"<dictionary%1>%2</dictionary>"_s.arg(flags, XmlEscape(s.dictionary)));
    // Written only when changed, so a file with the defaults stays as older versions wrote it.
    if (s.pictureLongestSide != AppSettings::DefaultPictureLongestSide ||
        s.pictureJpegQuality != AppSettings::DefaultPictureJpegQuality)
        line(u"<pictures longestside=\"%1\" quality=\"%2\"/>"_s.arg(s.pictureLongestSide)
                 .arg(s.pictureJpegQuality));
    if (s.editorZoom != 0)
        line(u"<editor zoom=\"%1\"/>"_s.arg(s.editorZoom));
    if (!s.recentDrafts.isEmpty()) {
        line(u"<recentdrafts>"_s);
        for (const QString &draft : s.recentDrafts)
            line(u"<draft>%1</draft>"_s.arg(XmlEscape(draft)));
        line(u"</recentdrafts>"_s);
    }
    if (s.previewBeside || s.previewBesideSizes.size() == 2) {
        QString sizes;
        if (s.previewBesideSizes.size() == 2)
            sizes = u" sizes=\"%1,%2\""_s.arg(s.previewBesideSizes[0]).arg(s.previewBesideSizes[1]);
        line(u"<previewbeside shown=\"%1\"%2/>"_s.arg(s.previewBeside ? u"true"_s : u"false"_s, sizes));
    }
    line(u"</Options>"_s);

    if (!config.accounts.empty()) {
        line(u"<Accounts>"_s);
        for (const auto &account : config.accounts) {
            QString passwordText;
            bool ownItem = false; // the store holds the password under the account's own key now
            if (account->savePassword && !(account->passwordUnread && account->password.isEmpty()) &&
                !account->passwordRefused) {
                const bool inFile = account->passwordInFile.Holds(account->password);
                ownItem = passwords.Save(
                    PasswordKey(*account), account->password,
                    QCoreApplication::translate("TConfiguration", "account \"%1\"").arg(account->name),
                    inFile);
                if (!ownItem && inFile)
                    passwordText = account->passwordInFile.text;
            }
            if (const TCredentialKey key = PasswordKey(*account);
                account->savePassword && key.HasSharedItem())
                passwords.NoteSharedItem(key.SharedItem(), ownItem);
            xml += account->ToXml(passwordText);
        }
        line(u"</Accounts>"_s);
    }
    if (config.addressBookNotEmpty) {
        line(u"<AddressBook>"_s);
        line(u"</AddressBook>"_s);
    }
    line(u"</Quillstep>"_s);

    TextFile::WriteText(fileName, xml);

    // Only now that the file no longer lists them do the deleted accounts' passwords go.
    for (const TCredentialKey &key : config.deletedAccountKeys) {
        const bool used =
            std::any_of(config.accounts.begin(), config.accounts.end(), [&key](const auto &account) {
                return account->savePassword && PasswordKey(*account) == key;
            });
        if (used)
            continue;
        passwords.Remove(key);
        if (key.HasSharedItem())
            passwords.NoteSharedItem(key.SharedItem(), true);
    }
    passwords.RemoveMovedSharedItems();
    return passwords.problems();
}

void WriteStyleSheet(const QString &fileName, const QStringList &lines)
{
    // An empty style sheet is written only over an existing file (the user emptied it); where there
    // is none, none is created.
    if (!lines.isEmpty() || QFileInfo::exists(fileName))
        TextFile::WriteLines(fileName, lines);
}

QStringList LoadStyleSheet(const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        return {};
    return TextFile::ReadLines(fileName);
}
