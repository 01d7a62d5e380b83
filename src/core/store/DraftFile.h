#pragma once

#include "core/store/Entry.h"

#include <QString>
#include <QStringList>

// The entry as a draft file holds it.
using Draft = TEntry;

// Writes title, mood and music as the first three lines, then one line per body line (none for an
// empty body), every line ended by CR LF; replaces the file atomically. Categories, tags, excerpt,
// publish date and a Markdown format, when the entry has any, follow as a comment block of their
// own lines (see DraftFile.cpp); an HTML entry without them is written exactly as the three fields
// and the body.
// Throws EFileError ("Cannot create file ...").
void SaveDraft(const QString &fileName, const Draft &draft);

// Reads the file into `draft`: line 1 is the title, 2 the mood, 3 the music and lines 4 and after
// the body (empty when there are none), less the block of the other fields when the file ends in
// one (without it they are empty and the entry is HTML). A file of fewer than three lines changes only the
// fields its lines reach. Throws EFileError ("Cannot open file ...") and then leaves `draft` unchanged.
void LoadDraft(const QString &fileName, Draft &draft);
// The same for the file's lines, already read.
void LoadDraftLines(const QStringList &lines, Draft &draft);
