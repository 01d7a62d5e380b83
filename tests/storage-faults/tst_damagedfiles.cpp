// The main window started on stored files that are damaged, unreadable or not files at all: it
// says so, uses what it could read, and never writes over what it could not read.

#include "FifoProbe.h"
#include "TestFiles.h"
#include "TestSeams.h"
#include "core/store/AddressBook.h"
#include "core/store/BloggerAccount.h"
#include "core/store/ConfigurationFile.h"
#include "gui/main/MainWindow.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

using TestFiles::ReadBytes;
using TestFiles::Utf16LittleEndianWithoutBom;
using TestFiles::WriteBytes;

// A file of mode 0200 cannot be read, except by root, who reads everything. For root this thread
// gives up the two capabilities that let it, for as long as the object lives.
class WithoutReadOverride
{
public:
    WithoutReadOverride()
    {
        if (geteuid() != 0)
            return;
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0; // this thread
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            lowered[capability / 32].effective &= ~(1u << (capability % 32));
        m_lowered = syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~WithoutReadOverride()
    {
        if (m_lowered)
            syscall(SYS_capset, &m_header, m_saved);
    }
    WithoutReadOverride(const WithoutReadOverride &) = delete;
    WithoutReadOverride &operator=(const WithoutReadOverride &) = delete;

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
    bool m_lowered = false;
};

bool Readable(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly);
}

void MakeWriteOnly(const QString &fileName)
{
    QVERIFY(QFile::setPermissions(fileName, QFile::WriteOwner));
}

const QByteArray kFirstAccount = "<account>\r\n<name>First</name>\r\n<host port=\"80\">one.example</host>\r\n"
                                 "<uri>/api/</uri>\r\n<username>me</username>\r\n</account>\r\n";

QByteArray WithAccounts(const QByteArray &second, const QByteArray &prolog = {})
{
    return "<?xml version=\"1.0\"?>\r\n" + prolog +
           "<Quillstep>\r\n<Options logLevel=\"0\" loadOnStart=\"1\">\r\n"
           "</Options>\r\n<Accounts>\r\n" +
           kFirstAccount + second + "</Accounts>\r\n</Quillstep>\r\n";
}

QByteArray SecondAccount(const QByteArray &name)
{
    return "<account>\r\n<name>" + name +
           "</name>\r\n<host port=\"80\">two.example</host>\r\n"
           "<uri>/api/</uri>\r\n<username>me</username>\r\n</account>\r\n";
}

// A program folder (also the current folder, for the style sheet) and a window started on it.
struct Fixture
{
    TestFiles::ScratchCurrentFolder dir;
    RecordingPrompts prompts;
    NoCredentials credentials;
    std::unique_ptr<TfrmQuillstep> window;

    ~Fixture() { window.reset(); }
    QString path(const QString &name) const { return dir.filePath(name); }

    TfrmQuillstep &start()
    {
        window = std::make_unique<TfrmQuillstep>(dir.path(), RecordingSeams(prompts, credentials));
        return *window;
    }

    QStringList damagedCopies() const
    {
        return QDir(dir.path()).entryList({u"quillstep.xml.damaged-*"_s}, QDir::Files | QDir::System);
    }
};

} // namespace

class TestDamagedFiles : public QObject
{
    Q_OBJECT

private slots:
    void damagedConfiguration_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("accounts"); // read before the fault
        QTest::newRow("raw ampersand in an account name") << WithAccounts(SecondAccount("Tom & Jerry")) << 1;
        QTest::newRow("NUL byte") << WithAccounts(SecondAccount(QByteArray("Sec\0ond", 7))) << 1;
        QTest::newRow("entity bomb") << WithAccounts(SecondAccount("&e;"),
                                                     "<!DOCTYPE Quillstep [<!ENTITY a \"aaaaaaaaaa\">"
                                                     "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY "
                                                     "c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                                                     "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY "
                                                     "e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]>\r\n")
                                     << 1;
        QTest::newRow("binary garbage")
            << WithAccounts(QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\xFF\xFE\x01\x02", 20) +
                            SecondAccount("Second"))
            << 1;
        QTest::newRow("cut short")
            << WithAccounts(SecondAccount("Second")).left(WithAccounts({}).indexOf("</Accounts>") + 30) << 1;
        QTest::newRow("UTF-16 without byte order mark")
            << Utf16LittleEndianWithoutBom(WithAccounts(SecondAccount("Second"))) << 0;
    }

    // What was read is used, the original is copied aside and the box names both files; the file is
    // written anew at exit (after OK in the options dialog too) and the copy stays as it was.
    void damagedConfiguration()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, accounts);
        Fixture f;
        const QString configFile = f.path(u"quillstep.xml"_s);
        WriteBytes(configFile, bytes);
        TfrmQuillstep &w = f.start();

        QCOMPARE(w.accounts.size(), size_t(accounts));
        if (accounts > 0)
            QCOMPARE(w.accounts[0]->name, u"First"_s);
        QCOMPARE(f.damagedCopies().size(), 1);
        const QString copy = f.path(f.damagedCopies().first());
        QVERIFY2(QRegularExpression(u"^quillstep\\.xml\\.damaged-\\d{8}-\\d{6}$"_s)
                     .match(QFileInfo(copy).fileName())
                     .hasMatch(),
                 qPrintable(copy));
        QCOMPARE(ReadBytes(copy), bytes);
        QCOMPARE(f.prompts.messages.size(), 1);
        const QString message = f.prompts.messages.first();
        QVERIFY2(message.contains(u'"' + configFile + u'"') && message.contains(u'"' + copy + u'"'),
                 qPrintable(message));
        QVERIFY(f.prompts.errors.isEmpty());

        w.SaveStoredFiles(); // as after OK in the options dialog
        f.window.reset();
        const QByteArray written = ReadBytes(configFile);
        QVERIFY(written != bytes);
        TConfiguration back;
        ReadConfiguration(configFile, back, nullptr);
        QVERIFY2(back.readFault.isEmpty(), qPrintable(back.readFault));
        QCOMPARE(back.accounts.size(), size_t(accounts));
        QCOMPARE(ReadBytes(copy), bytes);
        QCOMPARE(f.damagedCopies().size(), 1);
    }

    // A settings file that cannot be read cannot be copied either: it is not written in this run.
    void unreadableConfigurationIsNeverWritten()
    {
        Fixture f;
        const QString configFile = f.path(u"quillstep.xml"_s);
        const QByteArray bytes = WithAccounts({});
        WriteBytes(configFile, bytes);
        MakeWriteOnly(configFile);
        {
            WithoutReadOverride noOverride;
            if (Readable(configFile))
                QSKIP("a file of mode 0200 stays readable here (root without a way to give that up)");
            TfrmQuillstep &w = f.start();
            QVERIFY(w.accounts.empty());
            QCOMPARE(f.prompts.messages.size(), 1);
            const QString message = f.prompts.messages.first();
            QVERIFY2(message.contains(u'"' + configFile + u'"') && message.contains(u"not saved"_s),
                     qPrintable(message));
            QVERIFY(f.damagedCopies().isEmpty());
            w.settings.logLevel = 7;
            w.SaveStoredFiles();
            f.window.reset();
        }
        QVERIFY(QFile::setPermissions(configFile, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(ReadBytes(configFile), bytes);
        QVERIFY(f.damagedCopies().isEmpty());
    }

    void unreadableAddressBook_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("writeOnly");
        const QByteArray book =
            "Bob::-::bobby::-::::-::http://bob.example/::-::\r\nAnn::-::::-::::-::::-::\r\n";
        QTest::newRow("mode 0200") << book << true;
        QTest::newRow("binary data") << QByteArray("Bob::-::\0\0\0\x01\xFF::-::\r\n", 19) + book << false;
        QTest::newRow("UTF-16 without byte order mark") << Utf16LittleEndianWithoutBom(book) << false;
    }

    // The box says the book could not be read and that changes to it are not saved; the book is
    // never written in that run, while the other stored files are.
    void unreadableAddressBook()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, writeOnly);
        Fixture f;
        const QString bookFile = f.path(u"addressbook"_s);
        WriteBytes(bookFile, bytes);
        WriteBytes(f.path(u"quillstep.xml"_s), WithAccounts({}));
        if (writeOnly)
            MakeWriteOnly(bookFile);
        {
            WithoutReadOverride noOverride;
            if (writeOnly && Readable(bookFile))
                QSKIP("a file of mode 0200 stays readable here (root without a way to give that up)");
            TfrmQuillstep &w = f.start();
            QCOMPARE(f.prompts.errors.size(), 1);
            const QString error = f.prompts.errors.first();
            QVERIFY2(error.startsWith(u"Cannot open file \"%1\". "_s.arg(bookFile)), qPrintable(error));
            QVERIFY2(error.contains(u"not saved"_s), qPrintable(error));
            QVERIFY(w.addressBook && w.addressBook->entries.empty());
            auto entry = std::make_unique<TAddressBookEntry>();
            entry->name = u"Zed"_s;
            w.addressBook->entries.push_back(std::move(entry));
            w.settings.logLevel = 7;
            w.SaveStoredFiles(); // as after OK in the options dialog
            f.window.reset();
        }
        QVERIFY(QFile::setPermissions(bookFile, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(ReadBytes(bookFile), bytes);
        QVERIFY(ReadBytes(f.path(u"quillstep.xml"_s)).contains("<Options logLevel=\"7\""));
        QCOMPARE(f.prompts.errors.size(), 1);
    }

    void nonRegularFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("keptNote"); // the file would be written at exit
        QTest::newRow("addressbook") << u"addressbook"_s << true;
        QTest::newRow("quillstep.xml") << u"quillstep.xml"_s << true;
        QTest::newRow("style.css") << u"style.css"_s << true;
        QTest::newRow("draft.blog") << u"draft.blog"_s << false;
    }

    // A named pipe in place of a stored file: reported, never opened, never written over; the start
    // goes on and the other files are written at exit. Readers of the pipe are let go by the probe,
    // so a failure here fails the test instead of holding it.
    void nonRegularFile()
    {
        QFETCH(QString, name);
        QFETCH(bool, keptNote);
        Fixture f;
        const QString fileName = f.path(name);
        if (name != u"quillstep.xml")
            WriteBytes(f.path(u"quillstep.xml"_s), WithAccounts({})); // loadOnStart is on
        FifoProbe probe;
        if (!probe.Make(fileName))
            QSKIP("named pipes cannot be made here");
        probe.WatchReaders();
        TfrmQuillstep &w = f.start();
        probe.StopWatchingReaders();
        QCOMPARE(probe.Opened(), QStringList());

        QCOMPARE(f.prompts.errors.size(), 1);
        const QString error = f.prompts.errors.first();
        QVERIFY2(error.startsWith(u"Cannot open file \"%1\". It is not a regular file"_s.arg(fileName)),
                 qPrintable(error));
        QCOMPARE(error.contains(u"not saved"_s), keptNote);
        QVERIFY(f.prompts.messages.isEmpty());
        QCOMPARE(w.accounts.size(), size_t(name == u"quillstep.xml" ? 0 : 1));

        w.styleSheet = {u"p { margin: 0 }"_s};
        auto entry = std::make_unique<TAddressBookEntry>();
        entry->name = u"Zed"_s;
        w.addressBook->entries.push_back(std::move(entry));
        probe.HoldReadEnds();
        w.SaveStoredFiles(); // as after OK in the options dialog
        f.window.reset();
        QCOMPARE(probe.WrittenOver(), QStringList());
        QCOMPARE(f.prompts.errors.size(), 1);
        for (const QString &other : {u"addressbook"_s, u"quillstep.xml"_s, u"style.css"_s})
            if (other != name)
                QVERIFY2(QFileInfo(f.path(other)).isFile(), qPrintable(other));
    }
};

QTEST_MAIN(TestDamagedFiles)
#include "tst_damagedfiles.moc"
