#include "core/store/CredentialStore.h"

#include "core/common/ProgramModule.h"
#include "core/store/KeychainModule.h"

#include <mutex>

using namespace Qt::StringLiterals;

namespace {

struct TModuleState
{
    std::mutex lock;
    QStringList searchPaths = DefaultKeychainModuleSearchPaths();
    const TKeychainModule *module = nullptr;
};

TModuleState &moduleState()
{
    static TModuleState state;
    return state;
}

// The module, loaded at the first use; nullptr with the reason in failure when none of the folders
// holds a usable one. A module once found stays loaded.
const TKeychainModule *loadModule(QString &failure)
{
    TModuleState &state = moduleState();
    const std::lock_guard guard(state.lock);
    if (state.module)
        return state.module;
    const TKeychainModule *found = nullptr;
    const auto accept = [&found](QFunctionPointer entry) {
        const TKeychainModule *module = reinterpret_cast<TKeychainModuleEntry>(entry)();
        if (!module || module->version != KeychainModuleVersion || !module->run)
            return false;
        found = module;
        return true;
    };
    if (LoadProgramModule(state.searchPaths, QString::fromLatin1(KeychainModuleFileName), KeychainModuleEntry,
                          accept, u"The keyring module"_s, failure))
        state.module = found;
    return state.module;
}

// Without the module the keyring cannot be reached, as when the keyring itself is missing.
TCredentialResult Run(TKeychainOperation operation, const QString &service, const QString &key,
                      const QString &password, std::chrono::milliseconds timeout)
{
    TCredentialResult result;
    QString failure;
    const TKeychainModule *module = loadModule(failure);
    if (!module) {
        result.status = TCredentialResult::Status::Unavailable;
        result.error = failure;
        return result;
    }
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
    TModuleState &state = moduleState();
    const std::lock_guard guard(state.lock);
    state.searchPaths = folders;
    state.module = nullptr;
}

TKeychainStore::TKeychainStore(const QString &service, std::chrono::milliseconds timeout)
    : m_service(service), m_timeout(timeout)
{
}

QString TKeychainStore::Key(CredentialKind kind, const QString &host, const QString &username)
{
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
