// Fuzz target: the address book loader, fed the bytes of an address book file. Every line becomes
// an entry, the book comes out sorted, and every entry survives being written as a line and read back.

#include "FuzzTarget.h"

#include "core/common/TextFile.h"
#include "core/store/AddressBook.h"

#include <QByteArray>
#include <QCollator>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList lines = TextFile::SplitLines(TextFile::Decode(bytes));

    TAddressBook book;
    book.LoadLines(lines);
    FUZZ_CHECK(book.entries.size() == size_t(lines.size()));

    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    for (size_t i = 0; i < book.entries.size(); ++i) {
        const TAddressBookEntry &entry = *book.entries[i];
        if (i > 0)
            FUZZ_CHECK(collator.compare(book.entries[i - 1]->name, entry.name) <= 0);
        const TAddressBookEntry again(entry.ToLine());
        FUZZ_CHECK(again.name == entry.name && again.liveJournal == entry.liveJournal &&
                   again.modblog == entry.modblog && again.url == entry.url);
    }
    return 0;
}
