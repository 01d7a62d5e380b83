#pragma once

#include <QString>

// Replaces HTML character references with the characters they stand for: the named ones of HTML 4
// (&eacute;, &pound;, &amp;, ...) and &apos;, and numeric ones (&#233;, &#xE9;). Nothing else is
// read as markup: tags stay text, and an ampersand that starts no known reference stays as it is.
// Decoded once only, so "&amp;eacute;" gives "&eacute;".
QString DecodeHtmlEntities(const QString &text);
