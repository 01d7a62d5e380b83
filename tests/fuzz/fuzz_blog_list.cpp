// Fuzz target: an account's answer to the list of its blogs (blogger.getUsersBlogs,
// wp.getUsersBlogs), read blog by blog as discovery reads it. An item raises only the reader's
// error; an item read is a struct with the three members, whose name reads as the blog tree shows
// it.

#include "FuzzAnswers.h"
#include "FuzzTarget.h"

#include "core/common/HtmlEntities.h"
#include "core/publish/BlogInterface.h"
#include "core/xmlrpc/XmlRpcClient.h"

using namespace Qt::StringLiterals;

namespace {

void CheckBlogs(const TRpcResult &result)
{
    if (result.IsError() || !result.IsArray() || !result.GetArray())
        return;
    const IRpcArray list = result.GetArray();
    for (qsizetype index = 0; index < list->GetCount(); ++index) {
        const TRpcArrayItem *item = list->GetItem(index);
        FUZZ_CHECK(item != nullptr);
        TListedBlog blog;
        try {
            blog = ReadListedBlog(*item);
        } catch (const EXmlRpcError &) {
            continue;
        }
        FUZZ_CHECK(item->IsStruct());
        const IRpcStruct fields = item->GetStruct();
        for (const QString &key : {u"blogid"_s, u"url"_s, u"blogName"_s})
            FUZZ_CHECK(fields->KeyExists(key));
        FUZZ_CHECK(blog.url == fields->GetByKey(u"url"_s)->GetString());
        (void)DecodeHtmlEntities(blog.blogName);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ForEachReadAnswer(data, size, [](const TRpcResult &result) { CheckBlogs(result); });
    return 0;
}
