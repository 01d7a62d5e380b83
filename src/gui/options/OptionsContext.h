#pragma once

#include "core/store/AddressBook.h"
#include "core/store/BloggerAccount.h"
#include "core/store/ConfigurationFile.h"

#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

class UserPrompts;

// What the options dialog works on: the main window's data and the few things it asks the main
// window to do. Accounts and the address book are changed at once by the dialog's pages; the
// settings, style sheet and spelling flags only when the dialog closes with OK.
struct TOptionsContext
{
    std::vector<std::unique_ptr<tbloggeraccount>> &accounts;
    TAddressBook &addressBook;
    AppSettings &settings;
    QStringList &styleSheet;
    TSpellFlags &spelling;
    UserPrompts &prompts;

    // Drops every fetched blog and the post targets built from them; called after every change
    // to the account list. May be empty.
    std::function<void()> clearBlogs = {};
    // An account was deleted, or changed what its saved password is kept under: the password
    // saved under `key` is to be removed once no account uses that key. May be empty.
    std::function<void(const TCredentialKey &key)> forgetSavedPassword = {};
    // Rebuilds the editor's completion list from the address book; called on OK. May be empty.
    std::function<void()> fillAddressCompletion = {};

    // The dictionary names the spell checker offers, in the order to list them. Empty: none.
    std::function<QStringList()> listDictionaries = {};
    // On OK, with the dictionary selected in the list: when the spell checker has it, drop the
    // words it holds and open that dictionary (also when the selection did not change).
    std::function<void(const QString &name)> openDictionary = {};
    // Whether the spell checker has a dictionary open after that. Empty: none is open.
    std::function<bool()> dictionaryOpen = {};
    // On OK, after the dictionary and the four flags in `spelling` are settled: the spell
    // checker takes its base options plus these flags, and the Spell Check command is enabled
    // exactly when a dictionary is open.
    std::function<void(bool dictionaryOpen)> spellingApplied = {};

    // Opens a web address in the desktop's browser; empty: QDesktopServices::openUrl.
    std::function<bool(const QUrl &)> openUrl = {};
};
