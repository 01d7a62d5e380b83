// Fuzz target: a blog's answer to the list of its categories (metaWeblog.getCategories,
// wp.getTerms), read as the posting run reads it before a post that carries categories. Reading
// never throws; the names it gives are never empty, and matching an entry's names to them keeps
// only the blog's own names and accounts for every name asked for.

#include "FuzzAnswers.h"
#include "FuzzTarget.h"

#include "core/common/HtmlEntities.h"
#include "core/publish/BlogInterface.h"
#include "core/xmlrpc/XmlRpcClient.h"

#include <QByteArray>

using namespace Qt::StringLiterals;

namespace {

void CheckNames(const TRpcResult &result)
{
    const std::optional<QStringList> names = ReadCategoryNames(result);
    if (result.IsError() || !result.IsArray()) {
        FUZZ_CHECK(!names);
        return;
    }
    FUZZ_CHECK(names.has_value());
    for (const QString &name : *names)
        FUZZ_CHECK(!name.isEmpty());

    // The entry asks for every name in another letter case, and one the blog may lack.
    QStringList wanted;
    for (const QString &name : *names)
        wanted << name.toUpper();
    wanted << u"no such category \u00e9"_s;
    const TCategoryMatch match = MatchCategories(wanted, *names);
    FUZZ_CHECK(match.kept.size() + match.missing.size() <= wanted.size());
    for (const QString &kept : match.kept)
        FUZZ_CHECK(names->contains(kept));
    for (const QString &name : wanted) {
        const bool isKept = std::any_of(match.kept.begin(), match.kept.end(), [&](const QString &kept) {
            return kept.compare(name, Qt::CaseInsensitive) == 0 ||
                   DecodeHtmlEntities(kept).compare(name, Qt::CaseInsensitive) == 0;
        });
        FUZZ_CHECK(isKept != match.missing.contains(name));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ForEachReadAnswer(data, size, [](const TRpcResult &result) { CheckNames(result); });
    return 0;
}
