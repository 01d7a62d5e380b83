#pragma once

#include <string>

// Whether the editor's search engine compiles this regular expression: it compiles them as the
// standard library's ECMAScript expressions over wide characters.
bool CompilesAsSearchExpression(const std::wstring &pattern);
