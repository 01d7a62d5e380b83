#pragma once

#include "core/store/Entry.h"

#include <QString>

// Markdown (CommonMark with tables, strikethrough, task lists and autolinks) as HTML, by md4c.
// Raw HTML passes through, so cut sections and "<ab-name>" tags keep working: a cut marker alone on
// its line is kept apart from the lines around it, so the Markdown inside a section is still
// converted, and an address-book tag whose name is no HTML tag name (a dot, an apostrophe, a letter
// outside A-Z) comes out as the tag again, except inside code. Characters XML 1.0 cannot carry are
// left out. Line ends of the result are LF.
QString MarkdownToHtml(const QString &markdown);

// The entry's body as HTML: the body itself for an HTML entry, converted for a Markdown one.
QString BodyAsHtml(const TEntry &entry);
