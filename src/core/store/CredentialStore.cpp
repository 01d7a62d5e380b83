/*
 * Turns each password read, write or delete into one call of a run function taken from a
 * separately loaded module. The store methods build an entry key from kind, user name and host,
 * then pass it with the store's service name and timeout to one shared helper. That helper obtains
 * the module's function table and returns its outcome, or the load failure as an ordinary result.
 */
#include "core/store/CredentialStore.h"

#include "core/common/ProgramModule.h"
#include "core/store/KeychainModule.h"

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

// Without the module the keyring cannot be reached, as when the keyring itself is missing.
TCredentialResult Run(TKeychainOperation operation, const QString &service, const QString &key,
                      const QString &password, std::chrono::milliseconds timeout)
{
    TCredentialResult result;
    QString failure;
    const TKeychainModule *module = keychainModule().Load(failure);
    if (!module) {
        result.status = TCredentialResult::Status::Unavailable;
        result.error = failure;
        return result;
    }
    // The result still has its initial status Unavailable here, so a call that leaves it untouched
    // counts as a failure.
    module->run(operation, service, key, password, timeout, result);
    return result;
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

QString TKeychainStore::Key(CredentialKind kind, const QString &host, const QString &username)
{
    // The prefix keeps a proxy and an account with equal host and user name apart: "ann" at
    // "example" gives "proxy:ann@example" or "account:ann@example". Changing this format would
    // leave passwords already saved under the old keys unfound.
    const QString prefix = kind == CredentialKind::Proxy ? u"proxy:"_s : u"account:"_s;
    return prefix + username + u'@' + host;
}

TCredentialResult TKeychainStore::ReadPassword(CredentialKind kind, const QString &host,
                                               const QString &username)
{
    return Run(TKeychainOperation::Read, m_service, Key(kind, host, username), QString(), m_timeout);
}

TCredentialResult TKeychainStore::WritePassword(CredentialKind kind, const QString &host,
                                                const QString &username, const QString &password)
{
    return Run(TKeychainOperation::Write, m_service, Key(kind, host, username), password, m_timeout);
}

TCredentialResult TKeychainStore::DeletePassword(CredentialKind kind, const QString &host,
                                                 const QString &username)
{
    return Run(TKeychainOperation::Delete, m_service, Key(kind, host, username), QString(), m_timeout);
}
