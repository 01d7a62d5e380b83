#pragma once

#include <QString>

#include <span>

// An English text the program keeps as it is (in the post history, in a failure it passes on) and
// translates only where the window shows it: its source text, marked with QT_TRANSLATE_NOOP in
// its context, with %1, %2 ... where the values go.
struct TTextPattern
{
    const char *context;
    const char *source;
    bool verbatim = false; // the values are shown as they came (a server's own words)
};

// text in the session's language: the translation of the first pattern that matches the whole
// text, with the values the text held put into it. Each value is translated in turn when it is
// itself such a text (a libcurl failure inside "the call failed: %1"), unless the pattern keeps
// its values verbatim. text unchanged when no pattern matches.
QString TranslatedByPatterns(const QString &text, std::span<const TTextPattern> patterns);
