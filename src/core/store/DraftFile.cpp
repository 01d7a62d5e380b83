/*
 * Turns an entry into the lines of a text file and back, the title, mood and music at fixed
 * positions and the body as the rest.
 */
#include "core/store/DraftFile.h"

#include "core/common/TextFile.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

void SaveDraft(const QString &fileName, const Draft &draft)
{
    QStringList lines{draft.title, draft.mood, draft.music};
    if (!draft.body.isEmpty()) {
        // Every editor line, the last one included even when it is empty.
        static const QRegularExpression lineBreak(u"\r\n|\r|\n"_s);
        // CR LF stands first in the pattern, so it counts as one break; lone CR or LF breaks come
        // back from loading as CR LF.
        lines += draft.body.split(lineBreak);
    }
    TextFile::WriteLines(fileName, lines);
}

void LoadDraft(const QString &fileName, Draft &draft)
{
    LoadDraftLines(TextFile::ReadLines(fileName), draft);
}

void LoadDraftLines(const QStringList &lines, Draft &draft)
{
    if (lines.size() >= 1)
        draft.title = lines.at(0);
    if (lines.size() >= 2)
        draft.mood = lines.at(1);
    if (lines.size() >= 3) {
        draft.music = lines.at(2);
        draft.body = lines.mid(3).join(u"\r\n"_s);
    }
}
