#pragma once

#include "core/store/ConfigurationFile.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ICredentialStore;
class TAddressBook;
class TPostHistory;
class TSpellChecker;

// Where the window and its bands stand, as the configuration file keeps it. The bands are in the
// order buttonsbar, titlebar, stuffbar.
struct TWindowLayout
{
    TWindowBounds bounds;
    std::vector<TBandLayout> bands;
    std::optional<bool> fieldsShown = {}; // the band of entry fields, as the user last chose
};

// What the program keeps between runs, without any widget: the settings, the accounts, the address
// book, the style sheet and the spelling flags, with their reading at start and their writing.
class TProgramState
{
public:
    // appFolder: where the stored files live (ends in "/"). credentials: where saved passwords go.
    TProgramState(const QString &appFolder, ICredentialStore *credentials);
    ~TProgramState();
    TProgramState(const TProgramState &) = delete;
    TProgramState &operator=(const TProgramState &) = delete;

    // The general settings (log level, drafts, proxy, dictionary name) and the stored spelling flags.
    AppSettings settings;
    TSpellFlags spellFlags;
    bool dictionaryRead = false;

    QStringList styleSheet;
    std::vector<std::unique_ptr<tbloggeraccount>> accounts;
    std::unique_ptr<TAddressBook> addressBook;
    ICredentialStore *credentials = nullptr;
    const QString appFolder;
    // Its user word list is written with the other stored files; may be null.
    TSpellChecker *spellChecker = nullptr;

    // A red level-0 log line (a password that could not be read or saved).
    std::function<void(const QString &text)> onLogNote;
    // A message box captioned with the program's name.
    std::function<void(const QString &text)> onMessage;

    // Reads "style.css" from StyleSheetFolder. Throws EFileError when it cannot be read; the file is
    // then left as it is for the run.
    void LoadStyleSheet();
    // Reads the address book (an empty one when it cannot be read). Throws when it cannot be read;
    // an unreadable file is then left as it is for the run.
    void LoadAddressBook();
    QString ConfigurationFileName() const;
    // The configuration file is left as it is for the run (it could not be opened).
    void KeepConfiguration() { m_keepConfiguration = true; }
    // Reads the configuration file: settings, accounts and the layout (which holds the current one
    // on the way in). The saved passwords are read later (ReadSavedPasswords).
    void ReadConfiguration(TWindowLayout &layout);
    // Reading at start is over: from now on saving writes what was read, not defaults.
    void MarkLoaded() { m_storedFilesLoaded = true; }
    bool StoredFilesLoaded() const { return m_storedFilesLoaded; }

    // Reads the saved passwords from the keyring; does nothing once they are read. When the file
    // holds saved passwords as text and the keyring cannot be reached, one message says that they
    // stay in the file (not while the program is ending).
    void ReadSavedPasswords();
    // Saved passwords wait to be read.
    bool HasPasswordsToRead() const { return !m_passwordLookups.empty() || !m_passwordsInFile.empty(); }
    bool SavedPasswordsPending() const { return HasPasswordsToRead() || m_readingPasswords; }
    // The stored files are about to be written for the last time.
    void BeginEnding() { m_ending = true; }
    // An account that saved its password under `key` was deleted, or its key changed: the password
    // is removed from the keyring when the stored files are written next, unless an account then
    // still uses that key.
    void ForgetSavedPassword(const TCredentialKey &key) { m_forgottenPasswordKeys.push_back(key); }

    // The post history of the app folder, opened at the first call; what opening it had to tell
    // (a damaged file set aside, a history that cannot be used) goes to onLogNote once. Never
    // null; a history that could not be opened is not Available().
    TPostHistory *History();
    // Whether the history has been opened yet (it is not opened at start).
    bool HistoryOpened() const { return m_history != nullptr; }

    // Writes the address book, the user word list, the style sheet and the configuration, in this
    // order; the first failure is raised and the later files stay as they were.
    void SaveStoredFiles(const TWindowLayout &layout);

private:
    // The settings, spelling flags, window and bands as the configuration file holds them.
    TConfiguration ConfigurationOf(const TWindowLayout &layout) const;
    void WriteConfiguration(const TWindowLayout &layout);

    std::vector<TPasswordLookup> m_passwordLookups; // saved passwords not read yet
    std::vector<TPasswordLookup> m_passwordsInFile; // saved passwords the file holds as text, not checked yet
    bool m_ending = false;                          // the stored files are being written for the last time
    std::vector<TCredentialKey> m_forgottenPasswordKeys; // see ForgetSavedPassword
    bool m_readingPasswords = false;
    bool m_storedFilesLoaded = false; // saving before would write defaults over the stored files
    // Stored files that could not be read at start (or, for the configuration, not copied before
    // being written over): each is left as it is for the whole run.
    bool m_keepStyleSheet = false;
    bool m_keepAddressBook = false;
    bool m_keepConfiguration = false;
    std::unique_ptr<TPostHistory> m_history;
};
