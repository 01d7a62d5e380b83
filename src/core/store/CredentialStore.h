#pragma once

#include "core/store/CredentialResult.h"

#include <QString>

#include <algorithm>
#include <chrono>

// What a saved password belongs to: a blog account, or the HTTP proxy.
enum class CredentialKind
{
    Account,
    Proxy,
    // An account's item as earlier versions named it, by host and user name only: accounts that
    // differ only by port or path shared it. Read when an account's own item is missing.
    SharedAccount
};

// Names one saved password: the kind, and for an account everything that tells accounts apart
// (host, port, path and user name); the proxy's and the shared item use host and user name only.
struct TCredentialKey
{
    CredentialKind kind = CredentialKind::Account;
    QString host;
    int port = 0;
    QString path;
    QString username;

    static TCredentialKey Account(const QString &host, int port, const QString &path, const QString &username)
    {
        return {CredentialKind::Account, host, port, path, username};
    }
    static TCredentialKey Proxy(const QString &host, const QString &username)
    {
        return {CredentialKind::Proxy, host, 0, QString(), username};
    }
    // Whether an earlier version's item is looked at for this account. Not with a ":" in the host or
    // the user name: that item's name could then be another account's own.
    bool HasSharedItem() const
    {
        return kind == CredentialKind::Account && !host.contains(u':') && !username.contains(u':');
    }
    // The item an earlier version kept this account's password in.
    TCredentialKey SharedItem() const
    {
        return {CredentialKind::SharedAccount, host, 0, QString(), username};
    }

    bool operator==(const TCredentialKey &) const = default;
};

// The per-user store of saved passwords, one per key. Kept behind this small interface so that
// the configuration reader and writer can be handed any store.
class ICredentialStore
{
public:
    virtual ~ICredentialStore() = default;

    virtual TCredentialResult ReadPassword(const TCredentialKey &key) = 0;
    virtual TCredentialResult WritePassword(const TCredentialKey &key, const QString &password) = 0;
    virtual TCredentialResult DeletePassword(const TCredentialKey &key) = 0;
    // The program is ending and must not wait long for the store: later calls give up after at
    // most `wait`.
    virtual void LimitWait(std::chrono::milliseconds) {}
};

// The desktop's keyring through QtKeychain (Secret Service on Linux). Each call waits for its job
// in a local event loop, at most `timeout`: a locked keyring may otherwise wait forever on a prompt.
// Never falls back to storing passwords in a plain file.
class TKeychainStore : public ICredentialStore
{
public:
    explicit TKeychainStore(const QString &service = QStringLiteral("Quillstep"),
                            std::chrono::milliseconds timeout = std::chrono::seconds(30));

    TCredentialResult ReadPassword(const TCredentialKey &key) override;
    TCredentialResult WritePassword(const TCredentialKey &key, const QString &password) override;
    TCredentialResult DeletePassword(const TCredentialKey &key) override;

    // The keyring entry's name. An account's: "account:" user "@" host ":" port path; "%" is
    // written as %25 in all three texts, and "@" in the user name, ":" in the host and a digit at
    // the start of the path in the same way (%40, %3A, %3x), so no two accounts share a name. The
    // proxy's: "proxy:" user "@" host; the shared item of earlier versions: "account:" user "@" host.
    static QString Key(const TCredentialKey &key);

    void LimitWait(std::chrono::milliseconds wait) override { m_timeout = std::min(m_timeout, wait); }

private:
    QString m_service;
    std::chrono::milliseconds m_timeout;
};
