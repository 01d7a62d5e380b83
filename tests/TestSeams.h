#pragma once

// Stand-ins for the main window's seams that tests and benchmarks share.

#include "store/CredentialStore.h"

// A password store that keeps nothing, so that the window never reaches the desktop's keyring.
class NoCredentials : public ICredentialStore
{
public:
    CredentialResult ReadPassword(CredentialKind, const QString &, const QString &) override
    {
        return {CredentialResult::Status::NotFound, {}, {}};
    }
    CredentialResult WritePassword(CredentialKind, const QString &, const QString &, const QString &) override
    {
        return {CredentialResult::Status::Ok, {}, {}};
    }
    CredentialResult DeletePassword(CredentialKind, const QString &, const QString &) override
    {
        return {CredentialResult::Status::NotFound, {}, {}};
    }
};
