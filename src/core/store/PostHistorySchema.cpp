#include "core/store/PostHistorySchema.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

// Times are milliseconds since 1970 (UTC). A copy's status is 'posted', 'failed' or 'deleted';
// entry_version is the version of the entry's text its blog last took.
const std::array Steps{
    // 0 -> 1: entries and their copies.
    QStringList{
        u"CREATE TABLE entries ("
        "id INTEGER PRIMARY KEY,"
        "title TEXT NOT NULL,"
        "mood TEXT NOT NULL,"
        "music TEXT NOT NULL,"
        "body TEXT NOT NULL,"
        "first_posted INTEGER NOT NULL,"
        "last_posted INTEGER NOT NULL,"
        "version INTEGER NOT NULL DEFAULT 1)"_s,
        // The list shows the newest entries first.
        u"CREATE INDEX entries_by_last_posted ON entries(last_posted)"_s,
        u"CREATE TABLE copies ("
        "id INTEGER PRIMARY KEY,"
        "entry_id INTEGER NOT NULL REFERENCES entries(id) ON DELETE CASCADE,"
        "account_name TEXT NOT NULL,"
        "blog_name TEXT NOT NULL,"
        "blog_id TEXT NOT NULL,"
        "post_id TEXT NOT NULL,"
        "published INTEGER NOT NULL,"
        "posted_at INTEGER NOT NULL,"
        "status TEXT NOT NULL CHECK (status IN ('posted', 'failed', 'deleted')),"
        "error TEXT NOT NULL,"
        "entry_version INTEGER NOT NULL)"_s,
        u"CREATE INDEX copies_by_entry ON copies(entry_id)"_s,
    },
    // 1 -> 2: the identity of a copy's account on its server (endpoint and user name). Copies
    // recorded before have an empty host: they are matched by account name until one is found.
    QStringList{
        u"ALTER TABLE copies ADD COLUMN host TEXT NOT NULL DEFAULT ''"_s,
        u"ALTER TABLE copies ADD COLUMN port INTEGER NOT NULL DEFAULT 0"_s,
        u"ALTER TABLE copies ADD COLUMN path TEXT NOT NULL DEFAULT ''"_s,
        u"ALTER TABLE copies ADD COLUMN user_name TEXT NOT NULL DEFAULT ''"_s,
    },
    // 2 -> 3: what the richer blog interfaces carry beside the text, kept and updated with it:
    // categories and tags as JSON arrays of names, the excerpt, and the publish date (NULL: when
    // it is posted). Entries recorded before have none.
    QStringList{
        u"ALTER TABLE entries ADD COLUMN categories TEXT NOT NULL DEFAULT '[]'"_s,
        u"ALTER TABLE entries ADD COLUMN tags TEXT NOT NULL DEFAULT '[]'"_s,
        u"ALTER TABLE entries ADD COLUMN excerpt TEXT NOT NULL DEFAULT ''"_s,
        u"ALTER TABLE entries ADD COLUMN publish_date INTEGER"_s,
    },
    // 3 -> 4: the categories each copy was posted with, in its blog's spelling, as a JSON array of
    // names; NULL: not known (copies recorded before, and copies on blogs without categories).
    QStringList{
        u"ALTER TABLE copies ADD COLUMN categories TEXT"_s,
    },
    // 4 -> 5: the format each version of an entry was written in, 'html' or 'markdown'. Entries
    // recorded before are HTML.
    QStringList{
        u"ALTER TABLE entries ADD COLUMN format TEXT NOT NULL DEFAULT 'html'"_s,
    },
    // 5 -> 6: the pictures each blog holds, by the SHA-256 of their content (hex), with the
    // address the blog serves each one from and the file address the entry named it by when it
    // was uploaded; a blog is its account's identity and its blog id.
    QStringList{
        u"CREATE TABLE pictures ("
        "host TEXT NOT NULL,"
        "port INTEGER NOT NULL,"
        "path TEXT NOT NULL,"
        "user_name TEXT NOT NULL,"
        "blog_id TEXT NOT NULL,"
        "hash TEXT NOT NULL,"
        "address TEXT NOT NULL,"
        "source TEXT NOT NULL,"
        "uploaded_at INTEGER NOT NULL,"
        "PRIMARY KEY (host, port, path, user_name, blog_id, hash))"_s,
        u"CREATE INDEX pictures_by_source ON pictures(host, port, path, user_name, blog_id, source)"_s,
    },
    // 6 -> 7: a full-text index of every entry's title and text by its sequences of three
    // characters, so that a search for a text of three characters or more reads the index instead of
    // every entry. It keeps no copy of the text (it reads it from entries when asked) and no
    // positions (which would make it larger than the text): it tells which entries hold every
    // sequence of a search. The triggers keep it in step with the entries, and the rebuild indexes
    // those recorded before.
    QStringList{
        u"CREATE VIRTUAL TABLE entries_text USING fts5(title, body, content='entries', content_rowid='id', "
        "tokenize='trigram', detail='none')"_s,
        u"CREATE TRIGGER entries_text_insert AFTER INSERT ON entries BEGIN "
        "INSERT INTO entries_text (rowid, title, body) VALUES (new.id, new.title, new.body); END"_s,
        u"CREATE TRIGGER entries_text_delete AFTER DELETE ON entries BEGIN "
        "INSERT INTO entries_text (entries_text, rowid, title, body) "
        "VALUES ('delete', old.id, old.title, old.body); END"_s,
        u"CREATE TRIGGER entries_text_update AFTER UPDATE OF title, body ON entries BEGIN "
        "INSERT INTO entries_text (entries_text, rowid, title, body) "
        "VALUES ('delete', old.id, old.title, old.body); "
        "INSERT INTO entries_text (rowid, title, body) VALUES (new.id, new.title, new.body); END"_s,
        u"INSERT INTO entries_text (entries_text) VALUES ('rebuild')"_s,
    },
};

} // namespace

namespace PostHistorySchema {

int LatestVersion()
{
    return int(Steps.size());
}

QStringList Step(int fromVersion)
{
    return Steps.at(size_t(fromVersion));
}

} // namespace PostHistorySchema
