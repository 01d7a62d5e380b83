#include "core/store/CredentialStore.h"

#include "core/common/ProgramModule.h"
#include "core/common/TextPatterns.h"
#include "core/store/KeychainModule.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {

TProgramModule<TKeychainModule> &keychainModule()
{
    // A function-local static is built on first use, so search paths and loading act on the same
    // object. The check turns down a table with another version or a null run pointer, which lets
    // Run call it without testing.
    static TProgramModule<TKeychainModule> module(
        KeychainModuleFileName, KeychainModuleEntry, u"The keyring module"_s,
        [](const TKeychainModule &table) { return table.version == KeychainModuleVersion && table.run; });
    return module;
}

// Why the module could not be loaded, as the window shows it.
QString ShownLoadFailure(const QString &failure)
{
    static const TTextPattern texts[] = {
        {"TCredentialStore",
         QT_TRANSLATE_NOOP("TCredentialStore",
                           "The keyring module %1 could not be loaded (looked for in: %2)"),
         true},
        {"TCredentialStore",
         QT_TRANSLATE_NOOP("TCredentialStore", "The keyring module %1 could not be loaded (%2)")},
        {"TCredentialStore",
         QT_TRANSLATE_NOOP("TCredentialStore", "%1 belongs to another version of the program"), true},
    };
    return TranslatedByPatterns(failure, texts);
}

// Without the module the keyring cannot be reached, as when the keyring itself is missing.
TCredentialResult Run(TKeychainOperation operation, const QString &service, const QString &key,
                      const QString &password, std::chrono::milliseconds timeout)
{
    TCredentialResult result;
    QString failure;
    const TKeychainModule *module = keychainModule().Load(failure);
    if (!module) {
        result.status = TCredentialResult::Status::Unavailable;
        result.error = ShownLoadFailure(failure);
        return result;
    }
    module->run(operation, service, key, password, timeout, result);
    return result;
}

// `text` with "%" and each of `special` written as "%" and two hex digits of its code.
QString Escaped(const QString &text, const QString &special)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'%' || special.contains(c))
            escaped += u'%' + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            escaped += c;
    }
    return escaped;
}

} // namespace

QStringList DefaultKeychainModuleSearchPaths()
{
    return DefaultModuleSearchPaths();
}

void SetKeychainModuleSearchPaths(const QStringList &folders)
{
    keychainModule().SetSearchPaths(folders);
}

TKeychainStore::TKeychainStore(const QString &service, std::chrono::milliseconds timeout)
    : m_service(service), m_timeout(timeout)
{
}

QString TKeychainStore::Key(const TCredentialKey &key)
{
    switch (key.kind) {
    case CredentialKind::Proxy:
        return u"proxy:"_s + key.username + u'@' + key.host;
    case CredentialKind::SharedAccount:
        return u"account:"_s + key.username + u'@' + key.host;
    case CredentialKind::Account:
        break;
    }
    QString path = Escaped(key.path, {});
    if (!path.isEmpty() && path.front().isDigit())
        path = Escaped(path.left(1), path.left(1)) + path.mid(1);
    return u"account:"_s + Escaped(key.username, u"@"_s) + u'@' + Escaped(key.host, u":"_s) + u':' +
           QString::number(key.port) + path;
}

TCredentialResult TKeychainStore::ReadPassword(const TCredentialKey &key)
{
    return Run(TKeychainOperation::Read, m_service, Key(key), QString(), m_timeout);
}

TCredentialResult TKeychainStore::WritePassword(const TCredentialKey &key, const QString &password)
{
    return Run(TKeychainOperation::Write, m_service, Key(key), password, m_timeout);
}

TCredentialResult TKeychainStore::DeletePassword(const TCredentialKey &key)
{
    return Run(TKeychainOperation::Delete, m_service, Key(key), QString(), m_timeout);
}
