#include "core/store/AddressBook.h"

#include "core/common/FileError.h"
#include "core/common/TextFile.h"

#include <QCollator>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace {
const QString kSeparator = QStringLiteral("::-::");
}

TAddressBookEntry::TAddressBookEntry(const QString &line)
{
    // Fields in order, each ended by a separator; a line with fewer separators keeps the text after
    // its last one as the next field. Whatever follows the fourth separator is ignored.
    QString *const fields[] = {&name, &liveJournal, &modblog, &url};
    QStringView rest(line);
    for (QString *field : fields) {
        if (rest.isEmpty())
            break;
        const qsizetype at = rest.indexOf(kSeparator);
        if (at < 0) {
            // A separator cut short at the very end ("::-" or "::-:") is no part of the field: a field
            // ending so would be split elsewhere when written back.
            if (rest.endsWith(u"::-"))
                rest.chop(3);
            else if (rest.endsWith(u"::-:"))
                rest.chop(4);
            *field = rest.toString();
            break;
        }
        *field = rest.first(at).toString();
        rest = rest.sliced(at + kSeparator.size());
    }
}

QString TAddressBookEntry::ToLine() const
{
    return name + kSeparator + liveJournal + kSeparator + modblog + kSeparator + url + kSeparator;
}

TAddressBook::TAddressBook(const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        return;
    const QString text = TextFile::ReadText(fileName);
    // No text file holds a NUL character: this is binary data, or UTF-16 saved without its byte
    // order mark. Read as lines it would be garbled, and written back so.
    if (text.contains(QChar(0)))
        throw EFileError::CannotOpen(fileName,
                                     QCoreApplication::translate("EFileError", "It is not a text file"));
    LoadLines(TextFile::SplitLines(text));
}

void TAddressBook::LoadLines(const QStringList &lines)
{
    entries.reserve(entries.size() + size_t(lines.size()));
    for (const QString &line : lines)
        entries.push_back(std::make_unique<TAddressBookEntry>(line));
    Sort();
}

void TAddressBook::Sort()
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The C locale's sort keys ignore the case setting, and its comparison is a plain one anyway.
    if (collator.locale().language() == QLocale::C) {
        std::stable_sort(entries.begin(), entries.end(), [&collator](const auto &a, const auto &b) {
            return collator.compare(a->name, b->name) < 0;
        });
        return;
    }
    // One sort key per entry instead of a collation per comparison; keys compare as the names do.
    struct Keyed
    {
        QCollatorSortKey key;
        std::unique_ptr<TAddressBookEntry> entry;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(entries.size());
    for (auto &entry : entries) {
        QCollatorSortKey key = collator.sortKey(entry->name);
        keyed.push_back({std::move(key), std::move(entry)});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed &a, const Keyed &b) { return a.key.compare(b.key) < 0; });
    for (size_t i = 0; i < keyed.size(); ++i)
        entries[i] = std::move(keyed[i].entry);
}

void TAddressBook::SaveToFile(const QString &fileName)
{
    Sort();
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(entries.size()));
    for (const auto &entry : entries)
        lines.append(entry->ToLine());
    TextFile::WriteLines(fileName, lines);
}
