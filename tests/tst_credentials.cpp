#include "core/store/ConfigurationFile.h"
#include "core/store/CredentialStore.h"
#include "core/store/KeychainModule.h"

#include "TestFiles.h"

#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Set in the child runs of this program that work without a reachable keyring.
const char kChildMarker[] = "QUILLSTEP_TEST_CREDENTIALS_CHILD";

using TestFiles::ReadBytes;

// The key of an account made by MakeAccount (or read from a file without port): port 80, "/api/".
TCredentialKey accountKey(const QString &host, const QString &username)
{
    return TCredentialKey::Account(host, 80, u"/api/"_s, username);
}

std::unique_ptr<tbloggeraccount> MakeAccount(const QString &name, const QString &host,
                                             const QString &username, const QString &password, bool save)
{
    auto account = std::make_unique<tbloggeraccount>(host, 80, u"/api/"_s, username);
    account->name = name;
    account->password = password;
    account->savePassword = save;
    account->type = 2;
    return account;
}

// This run's environment without a display and with a runtime folder of its own, for a child run;
// the session bus is at `busAddress`, or there is none when it is empty.
QProcessEnvironment ChildEnvironment(const QString &runtimeFolder, const QString &busAddress = QString())
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (busAddress.isEmpty())
        env.remove(u"DBUS_SESSION_BUS_ADDRESS"_s);
    else
        env.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, busAddress);
    env.remove(u"DISPLAY"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    env.insert(u"XDG_RUNTIME_DIR"_s, runtimeFolder);
    return env;
}

// Runs one test function of this program in a child process with `environment`; the child checks
// the behaviour of a store that cannot be reached, and the function has to pass there.
void RunChild(const char *function, const QProcessEnvironment &environment)
{
    QProcess child;
    QProcessEnvironment env = environment;
    env.insert(QString::fromLatin1(kChildMarker), u"1"_s);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(function)});
    QVERIFY(child.waitForFinished(120000));
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
    QVERIFY2(output.contains(QByteArray("PASS   : TestCredentials::") + function), output.constData());
}

// A Unix socket that takes connections into its backlog and never answers on them.
int ListenSilently(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof(address.sun_path))
        return -1;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A host name of this test row's own, so that the rows do not share keyring items.
QString rowHost()
{
    QString tag = QString::fromLatin1(QTest::currentDataTag());
    for (QChar &c : tag)
        if (!c.isLetterOrNumber())
            c = u'-';
    return tag + u".example"_s;
}

bool IsChild()
{
    return qEnvironmentVariableIsSet(kChildMarker);
}

} // namespace

Q_DECLARE_METATYPE(TCredentialKey)

class TestCredentials : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // The unreachable-store checks shared by both child runs: the password stays in memory and the
    // caller learns that it was not saved; reading gives empty passwords and says why.
    void CheckUnreachableStore(std::chrono::milliseconds timeout)
    {
        TKeychainStore store(u"Quillstep test"_s, timeout);
        const TCredentialResult write = store.WritePassword(accountKey(u"h"_s, u"u"_s), u"pw"_s);
        QCOMPARE(write.status, TCredentialResult::Status::Unavailable);
        QVERIFY(!write.error.isEmpty());
        QCOMPARE(store.ReadPassword(accountKey(u"h"_s, u"u"_s)).status,
                 TCredentialResult::Status::Unavailable);

        TConfiguration config;
        config.settings.proxyHost = u"proxy"_s;
        config.settings.basicAuthUsername = u"pu"_s;
        config.settings.basicAuthPassword = u"proxy secret"_s;
        config.accounts.push_back(MakeAccount(u"First"_s, u"a.example"_s, u"ann"_s, u"secret one"_s, true));
        config.accounts.push_back(MakeAccount(u"Second"_s, u"b.example"_s, u"bob"_s, u"secret two"_s, true));
        const QString xmlFile = m_dir.filePath(u"unreachable.xml"_s);
        const QStringList problems = WriteConfiguration(xmlFile, config, &store, m_dir.filePath(u"u.css"_s));
        QCOMPARE(problems.size(), 3);
        QVERIFY(problems.at(0).contains(u"proxy"_s));
        QVERIFY(problems.at(1).contains(u"\"First\""_s));
        QVERIFY(problems.at(2).contains(u"\"Second\""_s));
        QCOMPARE(config.accounts[0]->password, u"secret one"_s); // still there for this run
        const QByteArray written = ReadBytes(xmlFile);
        QVERIFY(!written.isEmpty());
        QVERIFY(!written.contains("secret"));

        TConfiguration back;
        const QStringList readProblems = ReadConfiguration(xmlFile, back, &store);
        QCOMPARE(back.accounts.size(), size_t(2));
        QVERIFY(back.accounts[0]->password.isEmpty());
        QVERIFY(back.accounts[0]->savePassword);
        QCOMPARE(back.accounts[1]->type, 2);
        QVERIFY(back.settings.basicAuthPassword.isEmpty());
        QCOMPARE(readProblems.size(), 3);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        if (!IsChild())
            QVERIFY2(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"),
                     "run inside a D-Bus session with an unlocked keyring");
    }

    void keyringStoresReadsAndDeletes()
    {
        if (IsChild())
            QSKIP("parent only");
        TKeychainStore store(u"Quillstep test"_s);
        const QString host = u"www.example.com"_s;
        QCOMPARE(store.ReadPassword(accountKey(host, u"nobody"_s)).status,
                 TCredentialResult::Status::NotFound);

        QVERIFY(store.WritePassword(accountKey(host, u"joe"_s), u"p\u00E4ss w\u00F6rd"_s).Ok());
        QVERIFY(store.WritePassword(TCredentialKey::Proxy(host, u"joe"_s), u"proxy pass"_s).Ok());
        QVERIFY(store.WritePassword(accountKey(host, u"ann"_s), u"ann pass"_s).Ok());

        // Keyed by kind, host and user name.
        const TCredentialResult joe = store.ReadPassword(accountKey(host, u"joe"_s));
        QCOMPARE(joe.status, TCredentialResult::Status::Ok);
        QCOMPARE(joe.password, u"p\u00E4ss w\u00F6rd"_s);
        QCOMPARE(store.ReadPassword(TCredentialKey::Proxy(host, u"joe"_s)).password, u"proxy pass"_s);
        QCOMPARE(store.ReadPassword(accountKey(host, u"ann"_s)).password, u"ann pass"_s);
        QCOMPARE(store.ReadPassword(accountKey(u"other.example.com"_s, u"joe"_s)).status,
                 TCredentialResult::Status::NotFound);

        // Writing again replaces.
        QVERIFY(store.WritePassword(accountKey(host, u"joe"_s), u"new"_s).Ok());
        QCOMPARE(store.ReadPassword(accountKey(host, u"joe"_s)).password, u"new"_s);

        QVERIFY(store.DeletePassword(accountKey(host, u"joe"_s)).Ok());
        QCOMPARE(store.ReadPassword(accountKey(host, u"joe"_s)).status, TCredentialResult::Status::NotFound);
    }

    void configurationPasswordsGoToTheKeyring()
    {
        if (IsChild())
            QSKIP("parent only");
        TKeychainStore store(u"Quillstep"_s);
        TConfiguration config;
        config.settings.proxyUse = true;
        config.settings.proxyHost = u"proxy.example.org"_s;
        config.settings.basicAuthUse = true;
        config.settings.basicAuthUsername = u"proxy user"_s;
        config.settings.basicAuthPassword = u"proxy <secret>"_s;
        config.accounts.push_back(
            MakeAccount(u"Saved"_s, u"www.blogger.com"_s, u"joe"_s, u"joe's secret"_s, true));
        config.accounts.push_back(
            MakeAccount(u"Not saved"_s, u"www.blogger.com"_s, u"ann"_s, u"ann secret"_s, false));
        config.accounts.push_back(MakeAccount(u"Same key, other kind"_s, u"proxy.example.org"_s,
                                              u"proxy user"_s, u"account secret"_s, true));

        const QString xmlFile = m_dir.filePath(u"quillstep.xml"_s);
        QVERIFY(WriteConfiguration(xmlFile, config, &store, m_dir.filePath(u"style.css"_s)).isEmpty());

        const QByteArray written = ReadBytes(xmlFile);
        QVERIFY(written.contains("<password></password>"));
        QVERIFY(written.contains("<password save=\"-1\"></password>"));
        QVERIFY(written.contains("<password save=\"0\"/>"));
        QVERIFY(!written.contains("secret"));
        // Nothing is kept for the account whose password is not to be saved.
        QCOMPARE(store.ReadPassword(accountKey(u"www.blogger.com"_s, u"ann"_s)).status,
                 TCredentialResult::Status::NotFound);

        TConfiguration back;
        QVERIFY(ReadConfiguration(xmlFile, back, &store).isEmpty());
        QCOMPARE(back.settings.basicAuthPassword, u"proxy <secret>"_s);
        QCOMPARE(back.accounts.size(), size_t(3));
        QCOMPARE(back.accounts[0]->password, u"joe's secret"_s);
        QVERIFY(back.accounts[0]->savePassword);
        QVERIFY(back.accounts[1]->password.isEmpty());
        QVERIFY(!back.accounts[1]->savePassword);
        QCOMPARE(back.accounts[2]->password, u"account secret"_s);
        for (const auto &account : back.accounts)
            QCOMPARE(account->type, 2);

        // Text in a file written by an older version still wins over the keyring.
        QFile old(m_dir.filePath(u"old.xml"_s));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(
            "<?xml version=\"1.0\"?>\r\n<Quillstep><Options><Proxy><basicAuth use=\"-1\">"
            "<username>proxy user</username><password>old proxy</password></basicAuth></Proxy>"
            "</Options><Accounts><account><name>Saved</name><host>www.blogger.com</host><uri>/api/</uri>"
            "<username>joe</username><password save=\"-1\">old text</password></account>"
            "</Accounts></Quillstep>\r\n");
        old.close();
        TConfiguration fromOld;
        QVERIFY(ReadConfiguration(old.fileName(), fromOld, &store).isEmpty());
        QCOMPARE(fromOld.settings.basicAuthPassword, u"old proxy"_s);
        QCOMPARE(fromOld.accounts.size(), size_t(1));
        QCOMPARE(fromOld.accounts[0]->password, u"old text"_s);

        // No keyring handed in: the caller learns that the password was not saved.
        TConfiguration one;
        one.accounts.push_back(MakeAccount(u"Saved"_s, u"h"_s, u"u"_s, u"pw"_s, true));
        const QStringList problems = WriteConfiguration(m_dir.filePath(u"nostore.xml"_s), one, nullptr,
                                                        m_dir.filePath(u"nostore.css"_s));
        QCOMPARE(problems.size(), 1);
        QVERIFY(problems.at(0).contains(u"\"Saved\""_s));
    }

    // The names of the items: every account field that tells accounts apart gives another name,
    // also where a field's text holds the separators of the name.
    void keyNamesTellAccountsApart_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        const auto name = [](const QString &host, int port, const QString &path, const QString &user) {
            return TKeychainStore::Key(TCredentialKey::Account(host, port, path, user));
        };
        QTest::newRow("plain") << name(u"blog.example"_s, 8080, u"/xmlrpc.php"_s, u"joe"_s)
                               << u"account:joe@blog.example:8080/xmlrpc.php"_s;
        QTest::newRow("user with @") << name(u"wordpress.com"_s, 443, u"/xmlrpc.php"_s, u"me@example.com"_s)
                                     << u"account:me%40example.com@wordpress.com:443/xmlrpc.php"_s;
        QTest::newRow("path starting with a digit")
            << name(u"h"_s, 80, u"8api"_s, u"u"_s) << u"account:u@h:80%38api"_s;
        QTest::newRow("percent") << name(u"h"_s, 80, u"/%40"_s, u"a%b"_s) << u"account:a%25b@h:80/%2540"_s;
        QTest::newRow("proxy") << TKeychainStore::Key(TCredentialKey::Proxy(u"proxy.example"_s, u"pu"_s))
                               << u"proxy:pu@proxy.example"_s;
        QTest::newRow("shared item of earlier versions")
            << TKeychainStore::Key(TCredentialKey::Account(u"h"_s, 81, u"/x/"_s, u"joe"_s).SharedItem())
            << u"account:joe@h"_s;
    }

    void keyNamesTellAccountsApart()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(name, expected);
    }

    void keyNamesOfLookalikeAccountsDiffer_data()
    {
        QTest::addColumn<TCredentialKey>("first");
        QTest::addColumn<TCredentialKey>("second");
        const auto account = TCredentialKey::Account;
        QTest::newRow("@ in user or host")
            << account(u"c"_s, 80, u"/p"_s, u"a@b"_s) << account(u"b@c"_s, 80, u"/p"_s, u"a"_s);
        QTest::newRow("port digits or path digits")
            << account(u"h"_s, 80, u"8api"_s, u"u"_s) << account(u"h"_s, 808, u"api"_s, u"u"_s);
        QTest::newRow("user and path holding the rest")
            << account(u"h"_s, 80, u"/a@h:80/b"_s, u"x"_s) << account(u"h"_s, 80, u"/b"_s, u"x@h:80/a"_s);
        QTest::newRow(": in host or path")
            << account(u"h:1"_s, 2, u"/p"_s, u"u"_s) << account(u"h"_s, 1, u":2/p"_s, u"u"_s);
    }

    // An account's own name always holds a ":" after the host, and an earlier version's shared
    // item is looked at only where its name has none, so the two never meet.
    void sharedItemOnlyWithoutColons_data()
    {
        QTest::addColumn<TCredentialKey>("key");
        QTest::addColumn<bool>("shared");
        const auto account = TCredentialKey::Account;
        QTest::newRow("plain") << account(u"h"_s, 80, u"/p"_s, u"me@example.com"_s) << true;
        QTest::newRow(": in host") << account(u"h:80/p"_s, 80, u"/p"_s, u"u"_s) << false;
        QTest::newRow(": in user") << account(u"h"_s, 80, u"/p"_s, u"x@h:80/p@q"_s) << false;
        QTest::newRow("proxy") << TCredentialKey::Proxy(u"h"_s, u"u"_s) << false;
    }

    void sharedItemOnlyWithoutColons()
    {
        QFETCH(TCredentialKey, key);
        QFETCH(bool, shared);
        QCOMPARE(key.HasSharedItem(), shared);
        if (shared) // no ":" but the one after "account"
            QCOMPARE(TKeychainStore::Key(key.SharedItem()).lastIndexOf(u':'), qsizetype(qstrlen("account")));
    }

    void keyNamesOfLookalikeAccountsDiffer()
    {
        QFETCH(TCredentialKey, first);
        QFETCH(TCredentialKey, second);
        QVERIFY(first != second);
        QVERIFY2(TKeychainStore::Key(first) != TKeychainStore::Key(second),
                 qPrintable(TKeychainStore::Key(first)));
    }

    // Two accounts with one user name on one host that differ only by port, or only by path, keep
    // their own passwords through a write and a fresh read of the stored files.
    void accountsOnOneHostKeepTheirOwnPasswords_data()
    {
        QTest::addColumn<int>("secondPort");
        QTest::addColumn<QString>("secondPath");
        QTest::newRow("other port") << 8080 << u"/api/"_s;
        QTest::newRow("other path") << 80 << u"/second/api/"_s;
    }

    void accountsOnOneHostKeepTheirOwnPasswords()
    {
        if (IsChild())
            QSKIP("parent only");
        QFETCH(int, secondPort);
        QFETCH(QString, secondPath);
        TKeychainStore store(u"Quillstep"_s);
        const QString host = u"apart-"_s + rowHost();
        TConfiguration config;
        config.accounts.push_back(MakeAccount(u"First"_s, host, u"joe"_s, u"first secret"_s, true));
        config.accounts.push_back(MakeAccount(u"Second"_s, host, u"joe"_s, u"second secret"_s, true));
        config.accounts[1]->port = secondPort;
        config.accounts[1]->uri = secondPath;
        const QString xmlFile = m_dir.filePath(host + u".xml"_s);
        QVERIFY(WriteConfiguration(xmlFile, config, &store, m_dir.filePath(host + u".css"_s)).isEmpty());
        QVERIFY(!ReadBytes(xmlFile).contains("secret"));

        TConfiguration back;
        QVERIFY(ReadConfiguration(xmlFile, back, &store).isEmpty());
        QCOMPARE(back.accounts.size(), size_t(2));
        QCOMPARE(back.accounts[0]->password, u"first secret"_s);
        QCOMPARE(back.accounts[1]->password, u"second secret"_s);

        // Written again as read, and read once more: still each its own.
        QVERIFY(WriteConfiguration(xmlFile, back, &store, m_dir.filePath(host + u".css"_s)).isEmpty());
        TConfiguration again;
        QVERIFY(ReadConfiguration(xmlFile, again, &store).isEmpty());
        QCOMPARE(again.accounts[0]->password, u"first secret"_s);
        QCOMPARE(again.accounts[1]->password, u"second secret"_s);
        QCOMPARE(store.ReadPassword(PasswordKey(*again.accounts[1])).password, u"second secret"_s);
    }

    // The item earlier versions shared among the accounts with one host and user name: every such
    // account reads it until it has its own, and it is removed only once none reads it any more.
    void sharedItemMovesToEachAccount_data()
    {
        QTest::addColumn<bool>("secondUnread");  // the second account's password could not be read
        QTest::addColumn<QString>("firstTyped"); // a new password typed for the first; empty: none
        QTest::newRow("both move") << false << QString();
        QTest::newRow("both move, one with a new password") << false << u"typed"_s;
        QTest::newRow("one left on the shared item") << true << QString();
        QTest::newRow("one left, the other with a new password") << true << u"typed"_s;
    }

    void sharedItemMovesToEachAccount()
    {
        if (IsChild())
            QSKIP("parent only");
        QFETCH(bool, secondUnread);
        QFETCH(QString, firstTyped);
        TKeychainStore store(u"Quillstep"_s);
        const QString host = u"shared-"_s + rowHost();
        const TCredentialKey sharedItem = accountKey(host, u"joe"_s).SharedItem();
        QVERIFY(store.WritePassword(sharedItem, u"old secret"_s).Ok());
        const QString xmlFile = m_dir.filePath(host + u".xml"_s);
        const QString cssFile = m_dir.filePath(host + u".css"_s);
        TestFiles::WriteBytes(
            xmlFile, "<?xml version=\"1.0\"?>\r\n<Quillstep><Accounts><account><name>First</name>"
                     "<host port=\"80\">" +
                         host.toUtf8() +
                         "</host><uri>/api/</uri><username>joe</username><password save=\"-1\"></password>"
                         "</account><account><name>Second</name><host port=\"8080\">" +
                         host.toUtf8() +
                         "</host><uri>/api/</uri><username>joe</username><password save=\"-1\"></password>"
                         "</account></Accounts></Quillstep>\r\n");

        TConfiguration config;
        QVERIFY(ReadConfiguration(xmlFile, config, &store).isEmpty());
        QCOMPARE(config.accounts.size(), size_t(2));
        QCOMPARE(config.accounts[0]->password, u"old secret"_s);
        QCOMPARE(config.accounts[1]->password, u"old secret"_s);
        if (!firstTyped.isEmpty())
            config.accounts[0]->password = firstTyped;
        if (secondUnread) {
            // As after a read that could not reach the keyring.
            config.accounts[1]->password.clear();
            config.accounts[1]->passwordUnread = true;
        }
        QVERIFY(WriteConfiguration(xmlFile, config, &store, cssFile).isEmpty());
        const QString firstNow = firstTyped.isEmpty() ? u"old secret"_s : firstTyped;
        QCOMPARE(store.ReadPassword(PasswordKey(*config.accounts[0])).password, firstNow);
        const TCredentialResult second = store.ReadPassword(PasswordKey(*config.accounts[1]));
        QCOMPARE(store.ReadPassword(sharedItem).status,
                 secondUnread ? TCredentialResult::Status::Ok : TCredentialResult::Status::NotFound);
        if (secondUnread) {
            QCOMPARE(second.status, TCredentialResult::Status::NotFound);
            QCOMPARE(store.ReadPassword(sharedItem).password, u"old secret"_s);
        } else {
            QCOMPARE(second.password, u"old secret"_s);
        }

        // The next run: both find their password; the shared item goes once the second has moved too.
        TConfiguration next;
        QVERIFY(ReadConfiguration(xmlFile, next, &store).isEmpty());
        QCOMPARE(next.accounts[0]->password, firstNow);
        QCOMPARE(next.accounts[1]->password, u"old secret"_s);
        QVERIFY(WriteConfiguration(xmlFile, next, &store, cssFile).isEmpty());
        QCOMPARE(store.ReadPassword(sharedItem).status, TCredentialResult::Status::NotFound);
        QCOMPARE(store.ReadPassword(PasswordKey(*next.accounts[1])).password, u"old secret"_s);
    }

    // Deleting an account removes its own item, not another account's or the proxy's, and not one
    // an account still written uses.
    void deletedAccountLosesOnlyItsOwnItem_data()
    {
        QTest::addColumn<bool>("twinKept"); // an account with the same host, port, path and user stays
        QTest::newRow("only its own item") << false;
        QTest::newRow("an account with the same key stays") << true;
    }

    void deletedAccountLosesOnlyItsOwnItem()
    {
        if (IsChild())
            QSKIP("parent only");
        QFETCH(bool, twinKept);
        TKeychainStore store(u"Quillstep"_s);
        const QString host = twinKept ? u"delete-twin.example"_s : u"delete-own.example"_s;
        const QString xmlFile = m_dir.filePath(host + u".xml"_s);
        const QString cssFile = m_dir.filePath(host + u".css"_s);
        TConfiguration config;
        config.settings.proxyHost = host;
        config.settings.basicAuthUsername = u"joe"_s;
        config.settings.basicAuthPassword = u"proxy secret"_s;
        config.accounts.push_back(MakeAccount(u"Gone"_s, host, u"joe"_s, u"gone secret"_s, true));
        config.accounts.push_back(MakeAccount(u"Other port"_s, host, u"joe"_s, u"other secret"_s, true));
        config.accounts[1]->port = 8080;
        if (twinKept)
            config.accounts.push_back(MakeAccount(u"Twin"_s, host, u"joe"_s, u"gone secret"_s, true));
        QVERIFY(WriteConfiguration(xmlFile, config, &store, cssFile).isEmpty());
        const TCredentialKey goneKey = PasswordKey(*config.accounts[0]);
        QCOMPARE(store.ReadPassword(goneKey).password, u"gone secret"_s);

        config.accounts.erase(config.accounts.begin());
        config.deletedAccountKeys = {goneKey};
        QVERIFY(WriteConfiguration(xmlFile, config, &store, cssFile).isEmpty());
        QCOMPARE(store.ReadPassword(goneKey).status,
                 twinKept ? TCredentialResult::Status::Ok : TCredentialResult::Status::NotFound);
        QCOMPARE(store.ReadPassword(PasswordKey(*config.accounts[0])).password, u"other secret"_s);
        QCOMPARE(store.ReadPassword(TCredentialKey::Proxy(host, u"joe"_s)).password, u"proxy secret"_s);

        TConfiguration back;
        QVERIFY(ReadConfiguration(xmlFile, back, &store).isEmpty());
        QCOMPARE(back.accounts.size(), twinKept ? size_t(2) : size_t(1));
        QCOMPARE(back.accounts[0]->password, u"other secret"_s);
        if (twinKept)
            QCOMPARE(back.accounts[1]->password, u"gone secret"_s);
    }

    // Passwords an older file holds as text stay in it, exactly as stored, through a run without a
    // keyring (a child without a session bus), and move into the real keyring at the next write.
    void passwordTextWaitsForTheKeyring()
    {
        const QByteArray proxyLine = "<password>old &amp; proxy</password>";
        const QByteArray accountLine = "<password save=\"-1\"> old&#32;text </password>";
        const QString xmlFile =
            IsChild() ? qEnvironmentVariable("QUILLSTEP_TEST_OLD_FILE") : m_dir.filePath(u"older.xml"_s);
        if (!IsChild()) {
            TestFiles::WriteBytes(
                xmlFile, "<?xml version=\"1.0\"?>\r\n<Quillstep><Options><Proxy><host>old.example.org</host>"
                         "<basicAuth use=\"-1\"><username>pu</username>" +
                             proxyLine +
                             "</basicAuth></Proxy></Options><Accounts><account><name>Old</name>"
                             "<host>old.example.org</host><uri>/api/</uri><username>joe</username>" +
                             accountLine + "</account></Accounts></Quillstep>\r\n");
            QTemporaryDir runtime;
            QVERIFY(runtime.isValid());
            QProcessEnvironment env = ChildEnvironment(runtime.path());
            env.insert(u"QUILLSTEP_TEST_OLD_FILE"_s, xmlFile);
            RunChild("passwordTextWaitsForTheKeyring", env);
            if (QTest::currentTestFailed())
                return;
        }

        TKeychainStore store(u"Quillstep"_s, 30s);
        TConfiguration config;
        QVERIFY(ReadConfiguration(xmlFile, config, &store).isEmpty());
        QCOMPARE(config.settings.basicAuthPassword, u"old & proxy"_s);
        QCOMPARE(config.accounts.size(), size_t(1));
        QCOMPARE(config.accounts[0]->password, u"old text"_s);
        QVERIFY(WriteConfiguration(xmlFile, config, &store, m_dir.filePath(u"older.css"_s)).isEmpty());
        const QByteArray written = ReadBytes(xmlFile);
        if (IsChild()) {
            // No keyring: both stay where they were.
            QVERIFY2(written.contains("<username>pu</username>\r\n" + proxyLine), written.constData());
            QVERIFY2(written.contains("<username>joe</username>\r\n\t" + accountLine), written.constData());
            return;
        }
        QVERIFY2(written.contains("<username>pu</username>\r\n<password></password>"), written.constData());
        QVERIFY2(written.contains("<username>joe</username>\r\n\t<password save=\"-1\"></password>"),
                 written.constData());
        QVERIFY(!written.contains("old text") && !written.contains("old&#32;text"));
        QCOMPARE(store.ReadPassword(TCredentialKey::Proxy(u"old.example.org"_s, u"pu"_s)).password,
                 u"old & proxy"_s);
        QCOMPARE(store.ReadPassword(accountKey(u"old.example.org"_s, u"joe"_s)).password, u"old text"_s);
    }

    // Without a usable keyring module the store is one that cannot be reached, with a reason that
    // names the module, even though the keyring itself works; once the module is where it is
    // looked for, passwords are saved again.
    void unusableKeyringModuleIsUnreachable_data()
    {
        QTest::addColumn<QByteArray>("fileInItsPlace"); // empty: no file at all
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not a library") << QByteArrayLiteral("not a shared object\n");
    }

    void unusableKeyringModuleIsUnreachable()
    {
        if (IsChild())
            QSKIP("parent only");
        QFETCH(QByteArray, fileInItsPlace);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        if (!fileInItsPlace.isEmpty()) {
            QFile file(folder.filePath(QString::fromLatin1(KeychainModuleFileName)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(fileInItsPlace);
        }
        SetKeychainModuleSearchPaths({folder.path()});
        const auto restore =
            qScopeGuard([] { SetKeychainModuleSearchPaths(DefaultKeychainModuleSearchPaths()); });

        TKeychainStore store(u"Quillstep test"_s);
        const TCredentialResult read = store.ReadPassword(accountKey(u"h"_s, u"u"_s));
        QCOMPARE(read.status, TCredentialResult::Status::Unavailable);
        QVERIFY2(
            read.error.startsWith(u"The keyring module libquillstep_keychain.so could not be loaded ("_s),
            qPrintable(read.error));
        // The reason says where it looked, or why the file found could not be used.
        QVERIFY2(read.error.contains(folder.path()), qPrintable(read.error));
        CheckUnreachableStore(30s);
        if (QTest::currentTestFailed())
            return;

        SetKeychainModuleSearchPaths(DefaultKeychainModuleSearchPaths());
        QVERIFY(store.WritePassword(accountKey(u"h"_s, u"u"_s), u"pw"_s).Ok());
        QCOMPARE(store.ReadPassword(accountKey(u"h"_s, u"u"_s)).password, u"pw"_s);
        QVERIFY(store.DeletePassword(accountKey(u"h"_s, u"u"_s)).Ok());
    }

    void noSessionBus()
    {
        if (!IsChild()) {
            // No D-Bus session at all, as when the program runs outside a desktop session.
            QTemporaryDir runtime;
            QVERIFY(runtime.isValid());
            RunChild("noSessionBus", ChildEnvironment(runtime.path()));
            return;
        }
        CheckUnreachableStore(30s);
    }

    void sessionBusThatNeverAnswers()
    {
        if (!IsChild()) {
            // A bus socket that accepts connections and then says nothing, like a hung daemon:
            // every job must give up after its time limit.
            QTemporaryDir runtime;
            QVERIFY(runtime.isValid());
            const QString socketPath = runtime.filePath(u"bus"_s);
            const int listener = ListenSilently(socketPath);
            QVERIFY(listener >= 0);
            const auto closeListener = qScopeGuard([listener] { ::close(listener); });
            RunChild("sessionBusThatNeverAnswers",
                     ChildEnvironment(runtime.path(), u"unix:path="_s + socketPath));
            return;
        }
        CheckUnreachableStore(1s);
    }
};

QTEST_GUILESS_MAIN(TestCredentials)
#include "tst_credentials.moc"
