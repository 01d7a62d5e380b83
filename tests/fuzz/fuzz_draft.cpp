// Fuzz target: the draft loader, fed the bytes of a draft file. The lines it reaches replace the
// entry's fields, the others stay; a file without the block of the further fields reads as the
// three lines and the body; and a loaded draft saved and loaded again is the same draft.

#include "FuzzTarget.h"

#include "core/common/FileError.h"
#include "core/common/TextFile.h"
#include "core/store/DraftFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList lines = TextFile::SplitLines(TextFile::Decode(bytes));

    const Draft before{u"title before"_s, u"mood before"_s, u"music before"_s, u"body\r\nbefore"_s};
    Draft draft = before;
    LoadDraftLines(lines, draft);
    FUZZ_CHECK(draft.title == (lines.size() >= 1 ? lines.at(0) : before.title));
    FUZZ_CHECK(draft.mood == (lines.size() >= 2 ? lines.at(1) : before.mood));
    FUZZ_CHECK(draft.music == (lines.size() >= 3 ? lines.at(2) : before.music));
    if (!lines.contains(u"<!-- quillstep entry fields"_s)) {
        FUZZ_CHECK(draft.body == (lines.size() >= 3 ? lines.mid(3).join(u"\r\n"_s) : before.body));
        FUZZ_CHECK(lines.size() < 3 ||
                   (draft.categories.isEmpty() && draft.tags.isEmpty() && draft.excerpt.isEmpty() &&
                    !draft.publishDate.isValid() && draft.format == EntryFormat::Html));
    } else if (lines.size() >= 3) {
        // The body is the lines after the third, less at most the block that ends the file.
        const QString allLines = lines.mid(3).join(u"\r\n"_s);
        FUZZ_CHECK(allLines.startsWith(draft.body));
    }

    // The same through a real file, and once more after saving what was loaded. Saving syncs the
    // file to disk: a memory file system keeps that quick where there is one.
    static QTemporaryDir folder(QDir(u"/dev/shm"_s).exists()
                                    ? u"/dev/shm/quillstep-fuzz-XXXXXX"_s
                                    : QDir::tempPath() + u"/quillstep-fuzz-XXXXXX"_s);
    FUZZ_CHECK(folder.isValid());
    const QString fileName = folder.filePath(u"draft.blog"_s);
    {
        QFile file(fileName);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(bytes) == bytes.size());
    }
    Draft fromFile = before;
    LoadDraft(fileName, fromFile);
    FUZZ_CHECK(fromFile.title == draft.title && fromFile.mood == draft.mood &&
               fromFile.music == draft.music && fromFile.body == draft.body &&
               fromFile.categories == draft.categories && fromFile.tags == draft.tags &&
               fromFile.excerpt == draft.excerpt && fromFile.publishDate == draft.publishDate &&
               fromFile.format == draft.format);

    if (lines.size() >= 3) {
        SaveDraft(fileName, draft);
        Draft reloaded;
        LoadDraft(fileName, reloaded);
        FUZZ_CHECK(reloaded.title == draft.title);
        FUZZ_CHECK(reloaded.mood == draft.mood);
        FUZZ_CHECK(reloaded.music == draft.music);
        FUZZ_CHECK(reloaded.body == draft.body);
        FUZZ_CHECK(reloaded.categories == draft.categories);
        FUZZ_CHECK(reloaded.tags == draft.tags);
        FUZZ_CHECK(reloaded.excerpt == draft.excerpt);
        FUZZ_CHECK(reloaded.publishDate == draft.publishDate);
        FUZZ_CHECK(reloaded.format == draft.format);
    }
    return 0;
}
