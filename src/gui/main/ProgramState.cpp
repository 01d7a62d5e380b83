/*
 * Loads the program's stored files into one object and writes them back. A load that fails sets a
 * keep flag, and the save path then skips that file, so contents that were never read are not
 * overwritten. ReadConfiguration fills the settings and accounts but only queues the password
 * lookups, which ReadSavedPasswords works through later. Saving runs address book, word list, then
 * style sheet and configuration, and an exception stops the chain.
 */
#include "gui/main/ProgramState.h"

#include "core/common/AppFolder.h"
#include "core/common/FileError.h"
#include "core/edit/SpellChecker.h"
#include "core/store/AddressBook.h"
#include "core/store/BloggerAccount.h"
#include "core/store/CredentialStore.h"
#include "core/store/DamagedCopy.h"
#include "core/store/PostHistory.h"
#include "gui/main/StoredFileNotices.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

QString StyleSheetFileName(const QString &appFolder)
{
    // Plain concatenation: the folder has to end in a separator.
    return StyleSheetFolder(appFolder) + u"style.css"_s;
}

} // namespace

TProgramState::TProgramState(const QString &appFolder, ICredentialStore *credentials)
    : credentials(credentials), appFolder(appFolder)
{
}

// Defined here, where TAddressBook and TPostHistory are complete types; the header only
// forward-declares them, and unique_ptr needs the full type to delete.
TProgramState::~TProgramState() = default;

void TProgramState::LoadStyleSheet()
{
    try {
        styleSheet = ::LoadStyleSheet(StyleSheetFileName(appFolder));
    } catch (const EFileError &error) {
        // The assignment never happened, so styleSheet still holds its earlier lines. The flag
        // stops WriteConfiguration from putting those over the unread file.
        m_keepStyleSheet = true;
        throw EFileError(error.Message() +
                         KeptFileNote(QCoreApplication::translate("TProgramState", "The style sheet"),
                                      QCoreApplication::translate("TProgramState", "the style sheet")));
    }
}

void TProgramState::LoadAddressBook()
{
    try {
        addressBook = std::make_unique<TAddressBook>(appFolder + u"addressbook"_s);
    } catch (const EFileError &error) {
        // The exception still reaches the caller, but addressBook is already an empty book rather
        // than null.
        addressBook = std::make_unique<TAddressBook>();
        m_keepAddressBook = true;
        throw EFileError(error.Message() +
                         KeptFileNote(QCoreApplication::translate("TProgramState", "The address book"),
                                      QCoreApplication::translate("TProgramState", "the address book")));
    } catch (...) {
        addressBook = std::make_unique<TAddressBook>();
        throw;
    }
}

QString TProgramState::ConfigurationFileName() const
{
    return appFolder + u"quillstep.xml"_s;
}

void TProgramState::ReadConfiguration(TWindowLayout &layout)
{
    const QString fileName = ConfigurationFileName();
    // ConfigurationOf reads bands 0 to 2 with at(), which throws on a shorter vector.
    layout.bands.resize(3);
    // The reader gets a configuration already filled with the current values, not a blank one.
    TConfiguration config = ConfigurationOf(layout);
    config.window.read = false;
    ::ReadConfigurationLeavingPasswords(fileName, config);
    if (!config.readFault.isEmpty()) {
        // What was read is used; the original is copied aside before anything writes over it.
        QString copyName;
        QString copyError;
        try {
            copyName = KeepDamagedCopy(fileName);
        } catch (const EFileError &error) {
            copyError = error.Message();
            // Without a copy, the damaged original is the only one left, so WriteConfiguration
            // must not touch it.
            m_keepConfiguration = true;
        }
        if (onMessage)
            onMessage(DamagedConfigurationNotice(fileName, config.readFault, copyName, copyError));
    }

    settings = config.settings;
    spellFlags = config.spelling;
    dictionaryRead = config.dictionaryRead;
    // Accounts are appended, so a second call would add them again. Moving the unique_ptr leaves
    // each account at its address, which keeps the raw account pointers in the password lookups
    // valid.
    for (auto &account : config.accounts)
        accounts.push_back(std::move(account));
    layout.bounds = config.window;
    layout.bands = {config.buttonsbar, config.titlebar, config.stuffbar};
    layout.fieldsShown = config.fieldsbarShown;
    m_passwordLookups = std::move(config.passwordLookups);
    m_passwordsInFile = std::move(config.passwordsInFile);
}

TConfiguration TProgramState::ConfigurationOf(const TWindowLayout &layout) const
{
    TConfiguration config;
    config.settings = settings;
    config.spelling = spellFlags;
    config.window = layout.bounds;
    config.buttonsbar = layout.bands.at(0);
    config.titlebar = layout.bands.at(1);
    config.stuffbar = layout.bands.at(2);
    config.fieldsbarShown = layout.fieldsShown;
    return config;
}

void TProgramState::ReadSavedPasswords()
{
    if (!HasPasswordsToRead() || m_readingPasswords)
        return;
    // Both lists are emptied before the fetch, so each password is looked up once. Meanwhile
    // m_readingPasswords keeps SavedPasswordsPending true and turns away a nested call.
    std::vector<TPasswordLookup> lookups = std::exchange(m_passwordLookups, {});
    const std::vector<TPasswordLookup> inFile = std::exchange(m_passwordsInFile, {});
    // Only accounts still in the list get theirs.
    std::erase_if(lookups, [this](const TPasswordLookup &lookup) {
        // The pointer is only compared, never followed, since its account may have been deleted
        // since the file was read. A lookup without an account is kept.
        return lookup.account &&
               std::none_of(accounts.begin(), accounts.end(),
                            [&lookup](const auto &account) { return account.get() == lookup.account; });
    });
    m_readingPasswords = true;
    const QStringList notes = ::FetchSavedPasswords(lookups, settings, credentials);
    // Passwords the file holds as text move to the keyring when the stored files are written; until
    // the keyring can be reached they stay in the file, which the user is told once. Only an
    // unreachable store gives notes; without any lookup, the keyring is asked for one of the
    // passwords to find out.
    bool reachable = notes.isEmpty();
    // With no lookups and two passwords in the file, notes is empty and proves nothing, so the
    // first key is tried. Any status but Unavailable, even a missing entry, counts as reachable.
    if (reachable && lookups.empty() && !inFile.empty() && !m_ending) {
        const TPasswordLookup &first = inFile.front();
        reachable = credentials->ReadPassword(first.key).status != TCredentialResult::Status::Unavailable;
    }
    m_readingPasswords = false;
    for (const QString &note : notes)
        if (onLogNote)
            onLogNote(note);
    if (!reachable && !inFile.empty() && !m_ending && onMessage)
        onMessage(QCoreApplication::translate("TProgramState",
                                              "The desktop keyring cannot be reached, so the passwords kept "
                                              "in quillstep.xml stay there until it can."));
}

TPostHistory *TProgramState::History()
{
    if (!m_history) {
        // Stored before the notice is taken, because tell reads m_history and may run long after
        // this call returns.
        m_history = std::make_unique<TPostHistory>(appFolder);
        const auto tell = [this] {
            const QString notice = m_history->TakeNotice();
            if (!notice.isEmpty() && onLogNote)
                onLogNote(notice);
        };
        // The quick check of a long history goes on while the window reads it; a damaged file is
        // told when the check is over.
        if (m_history->Checking())
            m_history->onChecked = tell;
        else
            tell();
    }
    return m_history.get();
}

void TProgramState::SaveStoredFiles(const TWindowLayout &layout)
{
    // Each step runs only when the ones before it succeeded.
    if (addressBook && !m_keepAddressBook)
        addressBook->SaveToFile(appFolder + u"addressbook"_s);
    if (spellChecker)
        SpellShutdown(*spellChecker);
    WriteConfiguration(layout);
}

void TProgramState::WriteConfiguration(const TWindowLayout &layout)
{
    const QString styleSheetFile = StyleSheetFileName(appFolder);
    // The configuration writer also handles the style sheet, so skipping it means writing the
    // sheet here, unless that file is kept too.
    if (m_keepConfiguration) {
        if (!m_keepStyleSheet)
            WriteStyleSheet(styleSheetFile, styleSheet);
        return;
    }
    TConfiguration config = ConfigurationOf(layout);
    config.window.read = true;
    config.dictionaryRead = dictionaryRead;
    config.addressBookNotEmpty = addressBook && !addressBook->entries.empty();
    config.styleSheet = styleSheet;
    config.styleSheetKept = m_keepStyleSheet;

    // The writer takes the accounts by value; lend them and take them back whatever happens.
    config.accounts = std::move(accounts);
    // Declared after config, so it is destroyed first: the accounts return to the member before
    // config goes, even when the writer throws. Otherwise they would be deleted along with config.
    struct GiveBack
    {
        std::vector<std::unique_ptr<tbloggeraccount>> &from, &to;
        ~GiveBack() { to = std::move(from); }
    } giveBack{config.accounts, accounts};

    config.deletedAccountKeys = m_forgottenPasswordKeys;
    const QStringList notes =
        ::WriteConfiguration(ConfigurationFileName(), config, credentials, styleSheetFile);
    // Reached only when the write did not throw; after a failure the keys stay queued for the next
    // save.
    m_forgottenPasswordKeys.clear();
    for (const QString &note : notes)
        if (onLogNote)
            onLogNote(note);
}
