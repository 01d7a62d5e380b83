#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// How the body is written: HTML, sent as typed, or Markdown, turned into HTML before it is rendered
// for an account.
enum class EntryFormat
{
    Html,
    Markdown,
};

// The entry as the user wrote it: title, mood, music and the body, whose lines are separated by
// CR LF. Drafts, the recovery copy and the posting run all carry it.
struct TEntry
{
    QString title;
    QString mood;
    QString music;
    QString body;
    // What the richer blog interfaces carry beside the content (the Blogger interface has no room
    // for them); empty for an entry that has none.
    QStringList categories = {}; // names, matched to each blog's own categories by name
    QStringList tags = {};       // free words
    QString excerpt = {};
    QDateTime publishDate = {}; // invalid: when it is posted; in the future: the post is scheduled
    EntryFormat format = EntryFormat::Html;

    bool operator==(const TEntry &other) const = default;
};
