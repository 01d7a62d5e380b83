#pragma once

#include "core/store/CredentialResult.h"

#include <QString>

#include <algorithm>
#include <chrono>

// What a saved password belongs to: a blog account, or the HTTP proxy.
enum class CredentialKind
{
    Account,
    Proxy
};

// The per-user store of saved passwords, keyed by host and user name. Kept behind this small
// interface so that the configuration reader and writer can be handed any store.
class ICredentialStore
{
public:
    virtual ~ICredentialStore() = default;

    virtual TCredentialResult ReadPassword(CredentialKind kind, const QString &host,
                                           const QString &username) = 0;
    virtual TCredentialResult WritePassword(CredentialKind kind, const QString &host, const QString &username,
                                            const QString &password) = 0;
    virtual TCredentialResult DeletePassword(CredentialKind kind, const QString &host,
                                             const QString &username) = 0;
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

    TCredentialResult ReadPassword(CredentialKind kind, const QString &host,
                                   const QString &username) override;
    TCredentialResult WritePassword(CredentialKind kind, const QString &host, const QString &username,
                                    const QString &password) override;
    TCredentialResult DeletePassword(CredentialKind kind, const QString &host,
                                     const QString &username) override;

    // The keyring entry's key: "account:" or "proxy:", then user name "@" host.
    static QString Key(CredentialKind kind, const QString &host, const QString &username);

    void LimitWait(std::chrono::milliseconds wait) override { m_timeout = std::min(m_timeout, wait); }

private:
    QString m_service;
    std::chrono::milliseconds m_timeout;
};
