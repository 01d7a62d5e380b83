#pragma once

#include <QString>
#include <QStringList>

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
    // Loads the file and sorts it; a missing file gives an empty book. Throws EFileError
    // ("Cannot open file ...") when the file exists but cannot be read: the system refuses it, it
    // is not a regular file, or it is not text (it holds a NUL character).
    explicit TAddressBook(const QString &fileName);

    // Appends one entry per line, empty lines included, then sorts.
    void LoadLines(const QStringList &lines);

    // By name, locale-aware and without regard to letter case.
    void Sort();
    // Sorts, then replaces the file atomically. Throws EFileError ("Cannot create file ...").
    void SaveToFile(const QString &fileName);

    std::vector<std::unique_ptr<TAddressBookEntry>> entries;
};
