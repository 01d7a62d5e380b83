// GCC 12 warns of std::function members inside <regex> as maybe uninitialized when it builds with
// the sanitizers; the warning is about the library's own code. It is switched off before any
// header, in this file alone, since GCC judges a warning by where the code it names was written.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "gui/edit/SearchExpression.h"

#include <regex>

bool CompilesAsSearchExpression(const std::wstring &pattern)
{
    try {
        const std::wregex expression(pattern, std::regex_constants::ECMAScript);
        return true;
    } catch (const std::regex_error &) {
        return false;
    }
}
