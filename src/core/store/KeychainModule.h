#pragma once

#include "core/store/CredentialResult.h"

#include <QString>
#include <QStringList>

#include <chrono>

// The QtKeychain side of TKeychainStore is a module of its own, libquillstep_keychain.so, loaded
// when the first password is read or written: starting the program then loads neither QtKeychain
// nor what it brings (libsecret and its GLib libraries). The saved passwords are first read after
// the window's first frame. The module exports one function, KeychainModuleEntry, returning its
// TKeychainModule.

inline constexpr char KeychainModuleFileName[] = "libquillstep_keychain.so";
inline constexpr char KeychainModuleEntry[] = "QuillstepKeychainModule";
// Raised whenever TKeychainModule or TCredentialResult change, so that a module of another build is
// refused instead of called.
inline constexpr int KeychainModuleVersion = 1;

enum class TKeychainOperation
{
    Read,
    Write,
    Delete
};

struct TKeychainModule
{
    int version = KeychainModuleVersion;
    // Runs one job on the keyring entry `key` of `service` and waits for it at most `timeout` in a
    // local event loop. Anything that goes wrong, an exception included, comes back as an
    // Unavailable result instead of crossing the module's boundary.
    void (*run)(TKeychainOperation operation, const QString &service, const QString &key,
                const QString &password, std::chrono::milliseconds timeout,
                TCredentialResult &result) noexcept;
};

using TKeychainModuleEntry = const TKeychainModule *(*)();

// The folders the module is looked for in: the same as for the network module.
QStringList DefaultKeychainModuleSearchPaths();

// Replaces the folders searched and forgets a module found before, so that the next call looks
// again (a module already loaded stays in memory). For tests.
void SetKeychainModuleSearchPaths(const QStringList &folders);
