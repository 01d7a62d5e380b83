// Fuzz target: a blog's answer to the list of its recent posts (metaWeblog.getRecentPosts,
// wp.getPosts), read as Open from Blog reads it. Reading never throws; every post it gives has a
// post id, and no category or tag is empty.

#include "FuzzAnswers.h"
#include "FuzzTarget.h"

#include "core/publish/BlogInterface.h"
#include "core/xmlrpc/XmlRpcClient.h"

#include <QByteArray>

namespace {

void CheckPosts(const TRpcResult &result)
{
    const std::optional<std::vector<TBlogPost>> posts = ReadRecentPosts(result);
    if (result.IsError() || !result.IsArray()) {
        FUZZ_CHECK(!posts);
        return;
    }
    FUZZ_CHECK(posts.has_value());
    for (const TBlogPost &post : *posts) {
        FUZZ_CHECK(!post.postId.isEmpty());
        for (const QString &name : post.entry.categories + post.entry.tags)
            FUZZ_CHECK(!name.isEmpty());
        FUZZ_CHECK(!post.entry.publishDate.isValid() || post.entry.publishDate.timeSpec() == Qt::UTC);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ForEachReadAnswer(data, size, [](const TRpcResult &result) { CheckPosts(result); });
    return 0;
}
