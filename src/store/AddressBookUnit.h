#pragma once

#include <QString>

#include <memory>
#include <vector>

// One friend: short name and identities on the services.
class TAddressBookEntry
{
public:
    TAddressBookEntry() = default;
    explicit TAddressBookEntry(const QString &line); // parses a "::-::" line

    QString ToLine() const;

    QString name;
    QString liveJournal;
    QString modblog;
    QString url;
};

// The address book: entries owned by the book, sorted by name after load and before save.
class TAddressBook
{
public:
    TAddressBook() = default;
    explicit TAddressBook(const QString &fileName); // loads the file; a missing file gives an empty book

    void Sort();
    void SaveToFile(const QString &fileName);

    std::vector<std::unique_ptr<TAddressBookEntry>> entries;
};
