// Saves the passwords of the start-up benchmark's accounts ("writer<i>" at "blog<i>.example.org",
// i = 1..COUNT) in the desktop's keyring under the program's own keys, so that the program finds
// them at start; then reads the first one back to make sure the keyring answers.
//
//   startup_keyring_fill COUNT      (inside the D-Bus session of an unlocked keyring)

#include "core/store/CredentialStore.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// The benchmark's accounts all use port 80 and the path "/xmlrpc.php".
TCredentialKey AccountKey(const QString &host, const QString &user)
{
    return TCredentialKey::Account(host, 80, QStringLiteral("/xmlrpc.php"), user);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 0;
    TKeychainStore store;
    for (int i = 1; i <= count; ++i) {
        const QString host = QStringLiteral("blog%1.example.org").arg(i);
        const QString user = QStringLiteral("writer%1").arg(i);
        const TCredentialResult written =
            store.WritePassword(AccountKey(host, user), QStringLiteral("secret %1").arg(i));
        if (!written.Ok()) {
            std::fprintf(stderr, "cannot save a password: %s\n", qPrintable(written.error));
            return 1;
        }
    }
    if (count > 0) {
        const TCredentialResult back =
            store.ReadPassword(AccountKey(QStringLiteral("blog1.example.org"), QStringLiteral("writer1")));
        if (back.password != QStringLiteral("secret 1")) {
            std::fprintf(stderr, "the keyring did not give the password back\n");
            return 1;
        }
    }
    return 0;
}
