// Saving the configuration, the address book and a draft into a folder that cannot take them: a
// file size limit, a full disk (a small tmpfs) and a read-only folder. Each save fails with the
// file error, the previous file stays byte for byte, and nothing else is left in the folder.
// The same in the real main window: its shutdown and its Save command.

#include "TestFiles.h"
#include "TestSeams.h"
#include "core/common/AppFolder.h"
#include "core/common/FileError.h"
#include "core/store/AddressBook.h"
#include "core/store/BloggerAccount.h"
#include "core/store/ConfigurationFile.h"
#include "core/store/CredentialStore.h"
#include "core/store/DraftFile.h"
#include "gui/main/LogPane.h"
#include "gui/main/MainWindow.h"
#include "gui/widgets/BlogEditor.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

enum class Fault
{
    FileSizeLimit,  // RLIMIT_FSIZE: writing past a few kilobytes fails (EFBIG)
    FullDisk,       // a small tmpfs filled to the last page (ENOSPC)
    ReadOnlyFolder, // a read-only bind mount for root, a folder without write permission otherwise
};

constexpr rlim_t FileSizeLimit = 4096;
// Qt's write buffer of a file, in bytes.
constexpr qsizetype WriteBuffer = 16384;

// Root only: this thread gets a mount namespace of its own, so the mounts made here are seen by
// no other process and vanish with this one.
bool privateMounts()
{
    static const bool ok = [] {
        if (geteuid() != 0 || unshare(CLONE_NEWNS) != 0)
            return false;
        return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    return ok;
}

// A folder that takes files until arm() and refuses them (in the way of its fault) until disarm().
class FaultyFolder
{
public:
    explicit FaultyFolder(Fault fault) : m_fault(fault)
    {
        if (!m_dir.isValid()) {
            m_skip = u"no temporary folder"_s;
            return;
        }
        if (fault == Fault::FullDisk) {
            if (!privateMounts()) {
                m_skip = u"a tmpfs needs root and a mount namespace of its own"_s;
                return;
            }
            if (mount("tmpfs", native(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k,mode=0700") != 0) {
                m_skip = u"tmpfs could not be mounted"_s;
                return;
            }
            m_mounted = true;
        }
        if (fault == Fault::ReadOnlyFolder && geteuid() == 0 && !privateMounts())
            m_skip = u"a read-only folder for root needs a mount namespace of its own"_s;
    }

    ~FaultyFolder()
    {
        disarm();
        if (m_mounted)
            umount2(native(), MNT_DETACH);
    }

    // Empty when the fault can be made here.
    QString skipReason() const { return m_skip; }
    QString path() const { return m_dir.path() + u'/'; }

    bool arm()
    {
        switch (m_fault) {
        case Fault::FileSizeLimit: {
            std::signal(SIGXFSZ, SIG_IGN);
            if (getrlimit(RLIMIT_FSIZE, &m_oldLimit) != 0)
                return false;
            rlimit limit = m_oldLimit;
            limit.rlim_cur = FileSizeLimit;
            m_limited = setrlimit(RLIMIT_FSIZE, &limit) == 0;
            return m_limited;
        }
        case Fault::FullDisk: {
            QFile filler(path() + u"filler"_s);
            if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                return false;
            const QByteArray page(4096, 'f');
            while (filler.write(page) == page.size()) {
            }
            return true;
        }
        case Fault::ReadOnlyFolder:
            if (geteuid() != 0)
                return chmod(native(), 0555) == 0;
            if (mount(native(), native(), nullptr, MS_BIND, nullptr) != 0)
                return false;
            m_mounted = true;
            return mount(nullptr, native(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
        }
        return false;
    }

    void disarm()
    {
        if (m_limited) {
            setrlimit(RLIMIT_FSIZE, &m_oldLimit);
            m_limited = false;
        }
        if (m_fault == Fault::ReadOnlyFolder && geteuid() != 0)
            chmod(native(), 0700);
    }

    // Every name in the folder, hidden ones too.
    QStringList names() const
    {
        return QDir(m_dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

private:
    const char *native() const { return m_native.constData(); }

    Fault m_fault;
    QTemporaryDir m_dir;
    const QByteArray m_native = QFile::encodeName(m_dir.path());
    QString m_skip;
    bool m_mounted = false;
    bool m_limited = false;
    rlimit m_oldLimit{};
};

QByteArray readAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// "Cannot create file "<name>". <reason>" with a reason.
bool isCreateError(const QString &message, const QString &fileName)
{
    const QString start = u"Cannot create file \""_s + fileName + u"\". "_s;
    return message.startsWith(start) && message.size() > start.size();
}

// What is saved, with `count` items (accounts, friends, or ten body lines each). Returns the file's name.
QString save(const QString &what, const QString &folder, const QString &otherFolder, int count)
{
    if (what == u"configuration") {
        TConfiguration config;
        config.styleSheet = {u"body { color: black; }"_s};
        for (int i = 0; i < count; ++i) {
            auto account = std::make_unique<tbloggeraccount>(u"blog%1.example"_s.arg(i), 80, u"/RPC2"_s,
                                                             u"user%1"_s.arg(i));
            account->name = u"Account %1"_s.arg(i);
            config.accounts.push_back(std::move(account));
        }
        const QString fileName = folder + u"quillstep.xml"_s;
        WriteConfiguration(fileName, config, nullptr, otherFolder + u"style.css"_s);
        return fileName;
    }
    if (what == u"address book") {
        TAddressBook book;
        for (int i = 0; i < count; ++i) {
            auto entry = std::make_unique<TAddressBookEntry>();
            entry->name = u"friend%1"_s.arg(i);
            entry->liveJournal = u"lj%1"_s.arg(i);
            entry->url = u"http://friend%1.example/"_s.arg(i);
            book.entries.push_back(std::move(entry));
        }
        const QString fileName = folder + u"addressbook"_s;
        book.SaveToFile(fileName);
        return fileName;
    }
    QStringList lines;
    for (int i = 0; i < count * 10; ++i)
        lines << u"Line %1 of the entry, with some words in it."_s.arg(i);
    const QString fileName = folder + u"entry.blog"_s;
    SaveDraft(fileName, Draft{u"Title"_s, u"Happy"_s, u"Song"_s, lines.join(u"\r\n"_s)});
    return fileName;
}

const char *faultName(Fault fault)
{
    switch (fault) {
    case Fault::FileSizeLimit:
        return "file size limit";
    case Fault::FullDisk:
        return "full disk";
    case Fault::ReadOnlyFolder:
        return "read-only folder";
    }
    return "";
}

void faultColumn()
{
    QTest::addColumn<Fault>("fault");
}

} // namespace

class TestStorageFaults : public QObject
{
    Q_OBJECT

private slots:
    // A small first version is saved before the fault; the new version is larger than the file
    // size limit, and either fits in the file's write buffer (written out only when the file is
    // committed) or does not (written while the text goes out).
    void saveFails_data()
    {
        faultColumn();
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("buffered");
        struct Sizes
        {
            const char *what;
            int buffered;
            int large;
        };
        const Sizes sizes[] = {{"configuration", 40, 400}, {"address book", 150, 2000}, {"draft", 15, 400}};
        for (Fault fault : {Fault::FileSizeLimit, Fault::FullDisk, Fault::ReadOnlyFolder})
            for (const Sizes &size : sizes) {
                const QString what = QString::fromLatin1(size.what);
                QTest::addRow("%s, %s, within the write buffer", size.what, faultName(fault))
                    << fault << what << size.buffered << true;
                QTest::addRow("%s, %s, beyond the write buffer", size.what, faultName(fault))
                    << fault << what << size.large << false;
            }
    }

    void saveFails()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, what);
        QFETCH(int, count);
        QFETCH(bool, buffered);
        FaultyFolder folder(fault);
        if (!folder.skipReason().isEmpty())
            QSKIP(qPrintable(folder.skipReason()));
        QTemporaryDir other;
        QVERIFY(other.isValid());

        // The new version's size, saved where nothing is wrong.
        QTemporaryDir healthy;
        const qsizetype size = readAll(save(what, healthy.path() + u'/', other.path() + u'/', count)).size();
        QVERIFY2(size > qsizetype(FileSizeLimit) && (size < WriteBuffer) == buffered,
                 qPrintable(QString::number(size)));

        const QString fileName = save(what, folder.path(), other.path() + u'/', 2);
        const QByteArray previous = readAll(fileName);
        QVERIFY(previous.size() > 0);
        QVERIFY(previous.size() < qsizetype(FileSizeLimit));
        QVERIFY(folder.arm());
        const QStringList names = folder.names();

        QString message;
        try {
            save(what, folder.path(), other.path() + u'/', count);
        } catch (const EFileError &error) {
            message = error.Message();
        }
        folder.disarm();
        QVERIFY2(isCreateError(message, fileName), qPrintable(message));
        QCOMPARE(readAll(fileName), previous);
        QCOMPARE(folder.names(), names);
    }

    // A program folder that cannot be written is not used: the stored files go to the per-user
    // folder, and the probe leaves nothing behind.
    void readOnlyProgramFolder()
    {
        FaultyFolder program(Fault::ReadOnlyFolder);
        if (!program.skipReason().isEmpty())
            QSKIP(qPrintable(program.skipReason()));
        QTemporaryDir user;
        QVERIFY(user.isValid());
        QVERIFY(program.arm());
        const QString userFolder = user.path() + u"/data"_s;
        QCOMPARE(ChooseAppFolder(program.path(), QString(), userFolder), userFolder + u'/');
        QVERIFY(QFileInfo(userFolder).isDir());
        QVERIFY(program.names().isEmpty());
    }

    void shutdown_data()
    {
        faultColumn();
        QTest::addColumn<QString>("failing"); // the file whose error is shown
        QTest::newRow("read-only folder") << Fault::ReadOnlyFolder << u"addressbook"_s;
        QTest::newRow("full disk") << Fault::FullDisk << u"addressbook"_s;
        // The address book is small enough; the configuration with its many accounts is not.
        QTest::newRow("file size limit") << Fault::FileSizeLimit << u"quillstep.xml"_s;
    }

    // The window's shutdown writes the address book, then the style sheet (in the current
    // folder) and the configuration file. The first failure is shown and ends the shutdown: the
    // files not yet written are left alone, and no file is left half written.
    void shutdown()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, failing);
        FaultyFolder folder(fault);
        if (!folder.skipReason().isEmpty())
            QSKIP(qPrintable(folder.skipReason()));
        TestFiles::ScratchCurrentFolder current;
        QVERIFY(current.isValid());

        // The stored files of an earlier run: one friend, one account.
        {
            TAddressBook book;
            auto entry = std::make_unique<TAddressBookEntry>();
            entry->name = u"Bob"_s;
            book.entries.push_back(std::move(entry));
            book.SaveToFile(folder.path() + u"addressbook"_s);
            TConfiguration config;
            auto account = std::make_unique<tbloggeraccount>(u"blog.example"_s, 80, u"/RPC2"_s, u"bob"_s);
            account->name = u"Bob"_s;
            config.accounts.push_back(std::move(account));
            WriteConfiguration(folder.path() + u"quillstep.xml"_s, config, nullptr,
                               current.path() + u"/old-style.css"_s);
        }
        const QByteArray addressBook = readAll(folder.path() + u"addressbook"_s);
        const QByteArray configuration = readAll(folder.path() + u"quillstep.xml"_s);

        RecordingPrompts prompts;
        NoCredentials credentials;
        auto window = std::make_unique<TfrmQuillstep>(folder.path(), RecordingSeams(prompts, credentials));
        QCOMPARE(window->accounts.size(), size_t(1));
        // A style sheet to write, so that whether its step ran shows in the current folder.
        window->styleSheet = {u"p { margin: 0 }"_s};
        for (int i = 0; i < 200; ++i) {
            auto account =
                std::make_unique<tbloggeraccount>(u"blog%1.example"_s.arg(i), 80, u"/RPC2"_s, u"u"_s);
            account->name = u"Account %1"_s.arg(i);
            window->accounts.push_back(std::move(account));
        }
        QVERIFY(folder.arm());
        const QStringList names = folder.names();
        window.reset();
        folder.disarm();

        QCOMPARE(prompts.errors.size(), 1);
        QVERIFY2(isCreateError(prompts.errors.first(), folder.path() + failing),
                 qPrintable(prompts.errors.first()));
        QCOMPARE(readAll(folder.path() + u"quillstep.xml"_s), configuration);
        QCOMPARE(folder.names(), names);
        if (failing == u"addressbook") {
            QCOMPARE(readAll(folder.path() + u"addressbook"_s), addressBook);
            QVERIFY(!QFileInfo::exists(current.path() + u"/style.css"_s)); // skipped
        } else {
            QVERIFY(QFileInfo::exists(current.path() + u"/style.css"_s));
        }
    }

    // Save in the window onto a draft that can no longer be written: the error box, and the
    // entry, its file name, its changed flag and the file stay as they were; nothing is logged.
    void saveDraft_data()
    {
        faultColumn();
        QTest::newRow("file size limit") << Fault::FileSizeLimit;
        QTest::newRow("full disk") << Fault::FullDisk;
        QTest::newRow("read-only folder") << Fault::ReadOnlyFolder;
    }

    void saveDraft()
    {
        QFETCH(Fault, fault);
        FaultyFolder folder(fault);
        if (!folder.skipReason().isEmpty())
            QSKIP(qPrintable(folder.skipReason()));
        TestFiles::ScratchCurrentFolder program;
        QVERIFY(program.isValid());
        const QString fileName = folder.path() + u"entry.blog"_s;
        SaveDraft(fileName, Draft{u"Old title"_s, u"Calm"_s, u"Old song"_s, u"Old body"_s});
        const QByteArray previous = readAll(fileName);

        RecordingPrompts prompts;
        NoCredentials credentials;
        auto window =
            std::make_unique<TfrmQuillstep>(program.path() + u'/', RecordingSeams(prompts, credentials));
        TfrmQuillstep &w = *window;
        w.openDialogFileName = fileName;
        w.LoadDraft();
        QCOMPARE(w.draftFileName, fileName);
        QStringList body;
        for (int i = 0; i < 400; ++i)
            body << u"A new line of the entry, number %1."_s.arg(i);
        w.txtTitle->setText(u"New title"_s);
        w.txtBlog->setText(body.join(u"\r\n"_s));
        QVERIFY(w.blogChanged);
        const QString log = w.txtLog->toPlainText();

        QVERIFY(folder.arm());
        const QStringList names = folder.names();
        w.fileSave->trigger();
        folder.disarm();

        QCOMPARE(prompts.errors.size(), 1);
        QVERIFY2(isCreateError(prompts.errors.first(), fileName), qPrintable(prompts.errors.first()));
        QCOMPARE(readAll(fileName), previous);
        QCOMPARE(folder.names(), names);
        QCOMPARE(w.draftFileName, fileName);
        QVERIFY(w.blogChanged);
        QCOMPARE(w.txtTitle->text(), u"New title"_s);
        QCOMPARE(w.txtLog->toPlainText(), log);

        window.reset();
    }
};

QTEST_MAIN(TestStorageFaults)
#include "tst_storagefaults.moc"
