#pragma once

#include <QString>

// The entry as the user wrote it: title, mood, music and the body, whose lines are separated by
// CR LF. Drafts, the recovery copy and the posting run all carry it.
struct TEntry
{
    QString title;
    QString mood;
    QString music;
    QString body;
};
