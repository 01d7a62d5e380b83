// Fuzz target: a blog's answer to a new post (blogger.newPost, metaWeblog.newPost, wp.newPost), read
// as the posting run reads its post id. A text or an integer with something in it gives an id that
// is not blank; an answer without one gives none; any other answer raises only the reader's error,
// and the failure reason that quotes an answer never throws.

#include "FuzzAnswers.h"
#include "FuzzTarget.h"

#include "core/publish/BlogInterface.h"
#include "core/xmlrpc/XmlRpcClient.h"

#include <optional>

namespace {

void CheckPostId(const TRpcResult &result)
{
    (void)AnswerText(result);
    std::optional<TNewPostId> postId;
    try {
        postId = ReadNewPostId(result);
    } catch (const EXmlRpcError &) {
        FUZZ_CHECK(!result.IsString() && !result.IsInteger());
        return;
    }
    if (!postId) {
        FUZZ_CHECK(!result.IsInteger());
        return;
    }
    FUZZ_CHECK(!postId->kept.trimmed().isEmpty());
    if (result.IsInteger()) {
        FUZZ_CHECK(postId->kept == QString::number(result.GetInteger()));
        FUZZ_CHECK(postId->shown == postId->kept);
    } else {
        FUZZ_CHECK(result.IsString());
        FUZZ_CHECK(postId->kept == result.GetRawString());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ForEachReadAnswer(data, size, [](const TRpcResult &result) { CheckPostId(result); });
    return 0;
}
